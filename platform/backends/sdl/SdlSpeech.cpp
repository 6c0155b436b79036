// The speech thread: texts queued by the program's thread are sent to
// speech-dispatcher through libspeechd, loaded at the first text so that a
// game without speech never loads it. The program's thread only ever takes a
// lock for a moment; a speech service that is slow, missing or hung costs it
// nothing.
#include "platform/backends/sdl/SdlSpeech.h"

#include "platform/encoding/Cp1252.h"

#include <libspeechd.h>

#include <dlfcn.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace {

// Texts waiting beyond this many mean the service does not keep up (or hangs):
// the oldest go, the newest are the ones that matter.
constexpr std::size_t MAX_WAITING = 32;
constexpr auto STOP_WAIT = std::chrono::milliseconds(300);
constexpr const char* SCREEN_READER_KEY = "screen-reader-enabled";

struct Text {
    std::string utf8;
    bool urgent;
};

// The few calls the game makes of libspeechd, found at run time.
struct SpeechLibrary {
    void* handle = nullptr;
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_close) close = nullptr;

    bool Load(std::string& problem)
    {
        handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            problem = why != nullptr ? why : "libspeechd.so.2 cannot be loaded";
            return false;
        }
        open = reinterpret_cast<decltype(open)>(dlsym(handle, "spd_open2"));
        say = reinterpret_cast<decltype(say)>(dlsym(handle, "spd_say"));
        close = reinterpret_cast<decltype(close)>(dlsym(handle, "spd_close"));
        if (open == nullptr || say == nullptr || close == nullptr) {
            problem = "libspeechd.so.2 lacks spd_open2, spd_say or spd_close";
            return false;
        }
        return true;
    }
};

// The dconf database of the user's desktop settings. GNOME keeps the screen
// reader's switch there once it has been set; without the key in the file
// the switch has its default, off, and the desktop need not be asked.
bool ScreenReaderKeyMayBeSet()
{
    std::string path;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
        path = std::string(config) + "/dconf/user";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        path = std::string(home) + "/.config/dconf/user";
    } else {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes.find(SCREEN_READER_KEY) != std::string::npos;
}

// GNOME's switch for its screen reader, as gsettings prints it.
bool AskScreenReaderSwitch()
{
    FILE* pipe = popen("gsettings get org.gnome.desktop.a11y.applications screen-reader-enabled 2>/dev/null", "r");
    if (pipe == nullptr) return false;
    char line[32] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read && std::strncmp(line, "true", 4) == 0;
}

}  // namespace

struct SdlSpeech::Shared {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable done;
    std::deque<Text> waiting;
    bool stop = false;
    bool finished = false;
    bool failed = false;
    bool askScreenReader = false;
    int socket = -1;  // the connection's, so that a stop can cut a hung exchange short
    std::atomic<bool> screenReader{false};
    std::atomic<bool> screenReaderChanged{false};
};

namespace {

void Fail(SdlSpeech::Shared& shared, const std::string& why)
{
    std::fprintf(stderr, "handstack: no speech (%s); the game goes on silently\n", why.c_str());
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.failed = true;
    shared.waiting.clear();
}

void RunSpeech(std::shared_ptr<SdlSpeech::Shared> shared)
{
    // Signals are the program's thread's: a broken connection makes a write
    // fail here instead of ending the program with SIGPIPE.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);

    bool ask = false;
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        ask = shared->askScreenReader;
    }
    if (ask && AskScreenReaderSwitch()) {
        shared->screenReader = true;
        shared->screenReaderChanged = true;
    }

    SpeechLibrary library;
    SPDConnection* connection = nullptr;
    for (;;) {
        Text text;
        {
            std::unique_lock<std::mutex> hold(shared->lock);
            shared->wake.wait(hold, [&] { return shared->stop || !shared->waiting.empty(); });
            if (shared->stop) break;
            text = std::move(shared->waiting.front());
            shared->waiting.pop_front();
        }
        if (connection == nullptr) {
            std::string problem;
            if (!library.Load(problem)) {
                Fail(*shared, problem);
                break;
            }
            char* error = nullptr;
            // The address: SPEECHD_ADDRESS, else the user's usual socket, where
            // speech-dispatcher is started when it does not run yet.
            connection = library.open("handstack", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
            if (connection == nullptr) {
                Fail(*shared, error != nullptr ? error : "speech-dispatcher cannot be reached");
                std::free(error);
                break;
            }
            std::lock_guard<std::mutex> hold(shared->lock);
            shared->socket = connection->socket;
            if (shared->stop) break;
        }
        // Urgent texts replace each other (speech-dispatcher's "text"
        // priority) and wait for the polite ones ("message"), which are said
        // whole and in order.
        if (library.say(connection, text.urgent ? SPD_TEXT : SPD_MESSAGE, text.utf8.c_str()) < 0) {
            Fail(*shared, "speech-dispatcher refused a text or went away");
            break;
        }
    }
    // The socket is forgotten before it is closed, so that a stop never cuts
    // a descriptor the process has since given to something else.
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        shared->socket = -1;
    }
    if (connection != nullptr) library.close(connection);
    // The library stays loaded: a thread of it may still be ending.
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->finished = true;
    shared->done.notify_all();
}

}  // namespace

SdlSpeech::SdlSpeech() : shared(std::make_shared<Shared>())
{
    if (ScreenReaderKeyMayBeSet()) {
        shared->askScreenReader = true;
        StartThread();
    }
}

SdlSpeech::~SdlSpeech()
{
    if (!threadStarted) return;
    std::unique_lock<std::mutex> hold(shared->lock);
    shared->stop = true;
    // A speech service that stopped answering holds the thread in a read:
    // cutting the connection ends it.
    if (shared->socket >= 0) shutdown(shared->socket, SHUT_RDWR);
    shared->wake.notify_all();
    // The thread owns a share of the state, so that one still caught in a
    // connect may be left to end with the process.
    shared->done.wait_for(hold, STOP_WAIT, [&] { return shared->finished; });
}

void SdlSpeech::StartThread()
{
    threadStarted = true;
    std::thread(RunSpeech, shared).detach();
}

void SdlSpeech::Say(const std::string& text, bool urgent)
{
    {
        std::lock_guard<std::mutex> hold(shared->lock);
        if (shared->failed || shared->stop) return;
        if (urgent) {
            // A newer urgent text makes the waiting ones stale.
            std::erase_if(shared->waiting, [](const Text& t) { return t.urgent; });
        }
        if (shared->waiting.size() >= MAX_WAITING) shared->waiting.pop_front();
        shared->waiting.push_back({Cp1252ToUtf8(text), urgent});
    }
    shared->wake.notify_one();
    if (!threadStarted) StartThread();
}

bool SdlSpeech::ScreenReaderRunning() const
{
    return shared->screenReader;
}

bool SdlSpeech::TakeScreenReaderChange()
{
    return shared->screenReaderChanged.exchange(false);
}
