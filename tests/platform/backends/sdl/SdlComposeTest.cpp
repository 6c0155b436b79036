// The input method's own compose table: every accented letter of Latin-1 can
// be typed, by dead key where keyboards have one, and each line is one a
// Compose file parser takes. Under any file size limit the program starts:
// a table it cannot write is left to the locale's own, with one line said.
#include "platform/backends/sdl/SdlCompose.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The Latin-1 byte of a one-character UTF-8 string; -1 otherwise.
int Latin1Of(const std::string& utf8)
{
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x80) return static_cast<unsigned char>(utf8[0]);
    if (utf8.size() == 2 && (static_cast<unsigned char>(utf8[0]) & 0xE0) == 0xC0) {
        return ((static_cast<unsigned char>(utf8[0]) & 0x1F) << 6) | (static_cast<unsigned char>(utf8[1]) & 0x3F);
    }
    return -1;
}

TEST(SdlCompose, EveryAccentedLetterCanBeTyped)
{
    const std::regex line(R"re(^((?:<[A-Za-z_]+> )+): "((?:\\.|[^"\\])+)"$)re");
    std::map<std::string, int> results;  // key sequence -> Latin-1 byte
    std::set<int> reachable;
    std::istringstream table(LatinComposeTable());
    std::string text;
    while (std::getline(table, text)) {
        if (text.empty() || text[0] == '#') continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        std::string result = match[2];
        if (result.size() == 2 && result[0] == '\\') result.erase(0, 1);
        const int byte = Latin1Of(result);
        ASSERT_GE(byte, 0x20) << text;
        EXPECT_TRUE(results.emplace(match[1], byte).second) << "twice: " << text;
        reachable.insert(byte);
    }
    for (int byte = 0xC0; byte <= 0xFF; ++byte) EXPECT_EQ(reachable.count(byte), 1u) << std::hex << byte;
    struct Case {
        const char* keys;
        int byte;
    };
    for (Case c : {Case{"<dead_acute> <e> ", 0xE9},
                   Case{"<dead_diaeresis> <u> ", 0xFC},
                   Case{"<dead_grave> <A> ", 0xC0},
                   Case{"<dead_tilde> <n> ", 0xF1},
                   Case{"<dead_cedilla> <c> ", 0xE7},
                   Case{"<dead_circumflex> <space> ", '^'},
                   Case{"<Multi_key> <apostrophe> <e> ", 0xE9},
                   Case{"<Multi_key> <s> <s> ", 0xDF}}) {
        auto found = results.find(c.keys);
        ASSERT_NE(found, results.end()) << c.keys;
        EXPECT_EQ(found->second, c.byte) << c.keys;
    }
}

// In a child process under the file size limit (bytes; RLIM_INFINITY for
// none): how it ended (0: XCOMPOSEFILE names the whole table, 1: it is not
// set) and what it said on stderr (a pipe, which no limit covers).
struct LimitedStart {
    int status = -1;
    std::string said;
};

LimitedStart StartUnder(rlim_t bytes)
{
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 2);
        close(out[0]);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        unsetenv("XCOMPOSEFILE");
        setenv("HOME", "/nonexistent", 1);
        unsetenv("XDG_CONFIG_HOME");
        const rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        UseLatinComposeTable();
        const char* named = std::getenv("XCOMPOSEFILE");
        if (named == nullptr) _exit(1);
        std::ifstream file(named, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        _exit(text == LatinComposeTable() ? 0 : 2);
    }
    close(out[1]);
    LimitedStart result;
    char buffer[512];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) result.said.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    waitpid(child, &result.status, 0);
    return result;
}

TEST(SdlCompose, AnyFileSizeLimitLetsTheProgramStart)
{
    const rlim_t size = LatinComposeTable().size();
    struct Case {
        const char* what;
        rlim_t limit;
        bool written;
    };
    for (const Case& c : {Case{"no limit", RLIM_INFINITY, true},
                          Case{"just enough", size, true},
                          Case{"a byte short", size - 1, false},
                          Case{"4 KB", 4096, false},
                          Case{"zero", 0, false}}) {
        const LimitedStart start = StartUnder(c.limit);
        ASSERT_TRUE(WIFEXITED(start.status)) << c.what << ": ended by signal " << WTERMSIG(start.status);
        EXPECT_EQ(WEXITSTATUS(start.status), c.written ? 0 : 1) << c.what;
        if (c.written) {
            EXPECT_EQ(start.said, "") << c.what;
        } else {
            EXPECT_EQ(start.said,
                      "handstack: the input method's compose table cannot be written (file size limit); the locale's own is used\n")
                << c.what;
        }
    }
}

}  // namespace
