// Reading handstack-server's options.
#include "server/ServerOptions.h"

#include <charconv>
#include <string_view>

namespace server {

// Turns the command line into a ServerOptions, or into nullopt with a one-line message in error.
// ParseServerOptions walks the arguments once, checks each name before taking its value, and has
// ParseInt hold numbers to their range. Options not given keep the defaults of ServerOptions, and
// one given twice keeps its last value. The defaults and ranges in the help text are written by
// hand, so they must be changed together with the code.
const char* const SERVER_USAGE =
    "Usage: handstack-server [OPTION]...\n"
    "The shared Hall of Fame of Handstack: takes a score only by replaying its game.\n"
    "\n"
    "  --listen HOST:PORT   the address to serve HTTP on (default 127.0.0.1:8470;\n"
    "                       port 0 takes any free port and prints it)\n"
    "  --database ADDRESS   sqlite:PATH (default sqlite:handstack-scores.db) or\n"
    "                       postgresql://USER@HOST:PORT/DBNAME\n"
    "  --site DIR           also serve the browser build's folder at /\n"
    "  --threads N          request threads, each serving one connection at a\n"
    "                       time (default 64)\n"
    "  --db-connections N   connections to the database (default 8)\n"
    "  --rate-limit N       scores taken per client address a minute (default 30,\n"
    "                       0 for no limit)\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "The API is under /api/v1 (docs/server-api.md); GET /healthz tells whether\n"
    "the database answers.\n";

namespace {

// The whole text must be a number: "80x", " 80", "+80" and an empty text are refused, as is a
// value too large for an int. On failure out is left as it was.
bool ParseInt(std::string_view text, int low, int high, int& out)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error)
{
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // Takes the value from either form. "--threads=8" is split at the first '=', so
        // "--site=a=b" gives "a=b"; "--threads 8" uses the next argument and moves i past it.
        // False means that the arguments ran out.
        auto takeValue = [&]() {
            if (size_t eq = arg.find('='); eq != std::string_view::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                return true;
            }
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        // Only noted here; main acts on it after parsing. A wrong option later on the line is
        // therefore still reported as an error.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        // The name without any "=value" part. An unknown option is refused before takeValue, so it
        // does not swallow the argument after it.
        std::string name(arg.substr(0, arg.find('=')));
        if (name != "--listen" && name != "--database" && name != "--site" && name != "--threads" && name != "--db-connections" &&
            name != "--rate-limit") {
            error = "unknown option " + std::string(arg) + " (see --help)";
            return std::nullopt;
        }
        if (!takeValue()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        if (name == "--listen") {
            // Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8470"
            // gives "[::1]" and 8470. An empty host or port is refused; port 0 is allowed and
            // leaves the choice to the system.
            size_t colon = value.rfind(':');
            if (colon == std::string_view::npos || colon == 0 || !ParseInt(value.substr(colon + 1), 0, 65535, options.port)) {
                error = "--listen takes HOST:PORT, such as 127.0.0.1:8470";
                return std::nullopt;
            }
            options.host = value.substr(0, colon);
            // [::1]:8470 names an IPv6 address.
            if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
                options.host = options.host.substr(1, options.host.size() - 2);
        } else if (name == "--database") {
            options.database = value;
        } else if (name == "--site") {
            options.siteDir = value;
        } else if (name == "--threads") {
            if (!ParseInt(value, 1, 1024, options.threads)) {
                error = "--threads takes a number from 1 to 1024";
                return std::nullopt;
            }
        } else if (name == "--db-connections") {
            if (!ParseInt(value, 1, 256, options.databaseConnections)) {
                error = "--db-connections takes a number from 1 to 256";
                return std::nullopt;
            }
        } else if (!ParseInt(value, 0, 1000000, options.submissionsPerMinute)) {
            // The name check above leaves only --rate-limit for this last branch. An option added
            // to that list needs its own branch before this one, or its value would be read as the
            // rate limit.
            error = "--rate-limit takes a number of scores a minute (0 for no limit)";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace server
