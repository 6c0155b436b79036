// The game in a web page: the web backend, the files kept in the page's
// storage, the compiled resources, and the program's own entry.
#include "platform/Platform.h"
#include "platform/backends/web/WebBackend.h"
#include "platform/backends/web/WebFiles.h"
#include "platform/backends/web/WebNet.h"
#include "resources/HandstackResources.h"
#include "shell/MainWindow.h"

#include <string>

int main()
{
    auto backend = CreateWebBackend();
    UseBackend(backend.get());
    // The page's live region is always there, silent without a screen reader.
    EnableAnnouncements(TRUE);
    RestoreStoredFiles();
    UseFiles(WebFiles());
    UseNet(WebNet());
    // The page's address may ask for a replay, a deal or the day's deal; the
    // page shares its games with the server it came from, when it is one.
    std::string commandLine = WebStartCommand();
    const std::string origin = PageOrigin();
    if (!origin.empty()) commandLine = "--home-server " + origin + (commandLine.empty() ? "" : " " + commandLine);
    const int code = AppMain(CreateModuleInstance(&HandstackResources()), nullptr, commandLine.data(), SW_SHOWNORMAL);
    UseBackend(nullptr);
    ShowProgramEnded();
    return code;
}
