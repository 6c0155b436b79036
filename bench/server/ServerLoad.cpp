// Load on a running handstack-server over loopback: CLIENTS threads send the
// replays of a folder (each once) as fast as they are answered, READERS
// threads read a board meanwhile; bounded by a count and a time. Prints the
// scores stored per second and the boards' p50/p99, and can log every 201's id
// and check later that each is still stored.
//   handstack_server_load --port P --replays DIR [--clients 16] [--readers 4]
//                         [--seconds 20] [--log FILE]
//   handstack_server_load --port P --check FILE
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Port 0 and empty strings mean "not given". A non-empty check selects the later check of a log;
// otherwise replays names the folder to send.
struct Options {
    int port = 0;
    std::string replays, log, check;
    int clients = 16, readers = 4;
    double seconds = 20;
};

// Binary mode keeps the replay's bytes exact, as they are both posted and compared with the
// server's copy. A file that can't be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The number after "id": in a JSON answer (the load tool parses no more).
long long IdOf(const std::string& body)
{
    // The match is five characters long, so at + 5 is where the number starts: in {"id":42} at is
    // 1 and atoll reads "42}" as 42. Without a match the result is -1.
    size_t at = body.find("\"id\":");
    return at == std::string::npos ? -1 : std::atoll(body.c_str() + at + 5);
}

int Check(const Options& options)
{
    httplib::Client client("127.0.0.1", options.port);
    std::ifstream in(options.check);
    long long id;
    std::string file;
    int kept = 0, lost = 0;
    // Reads the pairs Load logs, an id and the path of the file that was sent. The replay files
    // must still be there unchanged, since each stored replay is compared with its file byte for
    // byte.
    while (in >> id >> file) {
        auto result = client.Get("/api/v1/replays/" + std::to_string(id));
        if (result && result->status == 200 && result->body == ReadFile(file)) {
            ++kept;
        } else {
            ++lost;
            std::fprintf(stderr, "LOST: id %lld (%s)\n", id, file.c_str());
        }
    }
    std::printf("accepted scores checked: %d kept, %d lost\n", kept, lost);
    // An empty or unreadable log keeps nothing and so fails too, rather than passing with no score
    // checked.
    return lost == 0 && kept > 0 ? 0 : 1;
}

// Takes a copy to sort, so the caller's samples keep their order. The index is p times the size,
// rounded down: of 200 values, p 0.99 picks index 198. The min keeps p = 1 inside the array, and
// no values give 0.
double Percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

int Load(const Options& options)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(options.replays))
        if (entry.path().extension() == ".hsr") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes every run over the same folder hand out the
    // replays in the same order.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no .hsr files in %s\n", options.replays.c_str());
        return 2;
    }
    // Read before the clock starts, so that disk reads don't count in the rate. bodies[i] belongs
    // to files[i], which the log relies on.
    std::vector<std::string> bodies;
    for (const auto& file : files) bodies.push_back(ReadFile(file));

    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    // Guards statuses, readMs, readFailures and the log while the threads run; after the joins
    // they are read without it.
    std::mutex mutex;
    std::map<int, long> statuses;  // -1: no answer (connection refused or reset)
    std::vector<double> readMs;
    long readFailures = 0;
    std::ofstream log;
    if (!options.log.empty()) log.open(options.log);
    auto started = Clock::now();
    auto deadline = started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));

    std::vector<std::thread> threads;
    for (int c = 0; c < options.clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", options.port);
            client.set_keep_alive(true);
            client.set_read_timeout(30);
            while (!stop && Clock::now() < deadline) {
                // The atomic increment gives each index to one thread only, so no replay is sent
                // twice, even when its request got no answer. next may run past the end, once per
                // client, which ends that client.
                size_t i = next++;
                if (i >= bodies.size()) break;
                auto result = client.Post("/api/v1/scores", bodies[i], "application/octet-stream");
                int status = result ? result->status : -1;
                std::lock_guard lock(mutex);
                ++statuses[status];
                // Flushed at each line, so the ids already accepted are in the file even if this
                // process is killed. Without --log the stream is never opened and nothing is
                // written.
                if (status == 201 && log) log << IdOf(result->body) << ' ' << files[i].string() << '\n' << std::flush;
                if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a server being restarted
            }
        });
    }
    for (int r = 0; r < options.readers; ++r) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", options.port);
            client.set_keep_alive(true);
            // Readers stop once the last replay has been handed out, so nearly all samples are
            // taken while scores are being sent.
            while (!stop && Clock::now() < deadline && next < bodies.size()) {
                auto sent = Clock::now();
                auto result = client.Get("/api/v1/scores?board=all&limit=10");
                // Taken before the lock, so that waiting for other threads is not counted as the
                // server's time.
                double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
                std::lock_guard lock(mutex);
                if (result && result->status == 200)
                    readMs.push_back(ms);
                else
                    ++readFailures;
                if (!result) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    for (auto& thread : threads) thread.join();
    double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    // Indexing adds a 201 entry of 0 when nothing was stored, so the list of answers below shows
    // 201 in any case.
    long stored = statuses[201];
    std::printf("%d clients sending, %d reading, %.1f s: %ld replays verified and stored (%.0f a second)\n",
                options.clients,
                options.readers,
                elapsed,
                stored,
                stored / elapsed);
    std::printf("answers:");
    for (const auto& [status, count] : statuses) std::printf(" %s %ld", status < 0 ? "none" : std::to_string(status).c_str(), count);
    std::printf("\nGET /api/v1/scores under that load: %zu reads, p50 %.2f ms, p99 %.2f ms\n",
                readMs.size(),
                Percentile(readMs, 0.5),
                Percentile(readMs, 0.99));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    // Arguments are taken two at a time, a key and its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--port")
            options.port = std::stoi(value);
        else if (key == "--replays")
            options.replays = value;
        else if (key == "--clients")
            options.clients = std::stoi(value);
        else if (key == "--readers")
            options.readers = std::stoi(value);
        else if (key == "--seconds")
            options.seconds = std::stod(value);
        else if (key == "--log")
            options.log = value;
        else if (key == "--check")
            options.check = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (options.port <= 0 || (options.replays.empty() && options.check.empty())) {
        std::fprintf(stderr, "usage: handstack_server_load --port P (--replays DIR | --check FILE) [...]\n");
        return 2;
    }
    return options.check.empty() ? Load(options) : Check(options);
}
