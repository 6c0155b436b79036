// The test databases: folders, the PostgreSQL server's start and stop.
#include "tests/server/TestDatabases.h"

#include "server/Database.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace server_test {
namespace {

std::string Run(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
    if (pclose(pipe.release()) != 0) throw std::runtime_error(command + " failed");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

struct Folders {
    std::vector<std::string> made;
    std::string postgresFolder, postgresAddress;
    ~Folders()
    {
        if (!postgresFolder.empty() && std::system(("bash " TEST_POSTGRES_SCRIPT " stop " + postgresFolder).c_str()) != 0)
            std::fprintf(stderr, "the test's PostgreSQL server in %s did not stop\n", postgresFolder.c_str());
        for (const auto& folder : made) std::filesystem::remove_all(folder);
    }
};
Folders folders;

}  // namespace

const char* EngineName(Engine engine)
{
    return engine == Engine::SQLITE ? "SQLite" : "PostgreSQL";
}

std::string TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "handstack-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folders.made.push_back(pattern);
    return pattern;
}

std::string PostgresFolder()
{
    // The folder itself is given to the server's user (postgres.sh).
    if (folders.postgresFolder.empty()) {
        std::string folder = TemporaryFolder();
        folders.postgresFolder = folder;
        folders.postgresAddress = Run("bash " TEST_POSTGRES_SCRIPT " start " + folder + " fsync=off");
    }
    if (folders.postgresAddress.empty()) throw std::runtime_error("the test's PostgreSQL server did not start");
    return folders.postgresFolder;
}

std::string FreshDatabase(Engine engine)
{
    static std::atomic<int> count{0};
    int number = ++count;
    if (engine == Engine::SQLITE) return "sqlite:" + TemporaryFolder() + "/scores.db";
    PostgresFolder();
    // CREATE DATABASE is our own statement on the test server, not client data.
    auto admin = server::ConnectDatabase(folders.postgresAddress);
    std::string name = "test" + std::to_string(number);
    admin->ExecuteScript("CREATE DATABASE " + name);
    std::string address = folders.postgresAddress;
    return address.substr(0, address.rfind('/') + 1) + name;
}

}  // namespace server_test
