// The API's routes and what each checks. A replay is believed only once the
// engine has played it again; a ranked deal only with this server's MAC on
// its ticket; a day's deal only on its day's seed.
#include "server/ScoreApi.h"

#include "server/DealTicket.h"
#include "server/PlayerName.h"
#include "server/ReplayCheck.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <chrono>

namespace server {
namespace {

using Json = nlohmann::json;

// Answers the score server's requests. Handle wraps Route, so that a failure thrown further down
// becomes a 503 or 500 answer, and Route picks the handler by path and method. A submission meets
// the cheap checks first (rate, size, type, empty body), then the digest lookup, the engine's
// replay, and the ticket and date checks. The store's Insert comes after them, so a refused replay
// is not written. Scores and the ticket key live in the store; the API itself keeps just its
// options and the rate limiter.
constexpr int MAX_LIMIT = 100;
constexpr std::int64_t SECONDS_PER_DAY = 86400;

HttpResponse JsonResponse(int status, const Json& body)
{
    HttpResponse response;
    response.status = status;
    // A path or id echoed in an error may hold bytes that are not UTF-8.
    response.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return response;
}

HttpResponse Error(int status, const std::string& reason)
{
    return JsonResponse(status, Json{{"error", reason}});
}

// Each byte gives two digits, high half first: 0xAF becomes "af". SHA-256 yields 32 bytes, so the
// result is 64 lowercase characters. The store looks replays up by this text, so a change of its
// form would stop old rows from being found.
std::string Sha256Hex(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 15];
    }
    return out;
}

// YYYY-MM-DD of a Unix day number, and back (nullopt for a date that is not one).
std::string DateOfDay(std::int64_t day)
{
    using namespace std::chrono;
    // Day 0 is 1970-01-01, so day 1 gives "1970-01-02". The calendar arithmetic takes negative day
    // numbers too.
    year_month_day date{sys_days{days{day}}};
    char text[16];
    std::snprintf(text,
                  sizeof text,
                  "%04d-%02u-%02u",
                  static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

// The inverse of DateOfDay, strict about form: ten characters, zero-padded, dashes at 4 and 7.
// "1970-01-02" gives 1, while "1970-1-2" gives nullopt.
std::optional<std::int64_t> DayOfDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int y = 0;
    unsigned m = 0, d = 0;
    // The digits are checked first because from_chars alone is too lenient: it would take a minus
    // sign for the year, and would read "1a" as 1 and report success.
    auto number = [](std::string_view part, auto& out) {
        for (char c : part)
            if (c < '0' || c > '9') return false;
        return std::from_chars(part.data(), part.data() + part.size(), out).ec == std::errc();
    };
    if (!number(text.substr(0, 4), y) || !number(text.substr(5, 2), m) || !number(text.substr(8, 2), d)) return std::nullopt;
    using namespace std::chrono;
    year_month_day date{year{y}, month{m}, day{d}};
    // Digits in the right places can still name no day: "2023-02-30" gets this far and is refused
    // here.
    if (!date.ok()) return std::nullopt;
    return sys_days{date}.time_since_epoch().count();
}

std::string IsoTime(std::int64_t unix)
{
    // Rounds down, where plain division would round toward zero. For -1 this gives (-1 - 86400 +
    // 1) / 86400 = -1, so the rest below is 86399 and the time 23:59:59 of the day before. The
    // rest thus stays within 0 to 86399.
    std::int64_t day = unix >= 0 ? unix / SECONDS_PER_DAY : (unix - SECONDS_PER_DAY + 1) / SECONDS_PER_DAY;
    std::int64_t rest = unix - day * SECONDS_PER_DAY;
    char text[16];
    std::snprintf(text,
                  sizeof text,
                  "T%02d:%02d:%02dZ",
                  static_cast<int>(rest / 3600),
                  static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return DateOfDay(day) + text;
}

std::optional<Board> ParseBoard(std::string_view name)
{
    if (name == "all") return Board{Board::ALL, ""};
    if (name == "ranked") return Board{Board::RANKED, ""};
    // The prefix is 6 characters long and what follows must be a real date, so a daily Board made
    // here holds a well-formed date. An unknown name or a bad date gives nullopt, which GetScores
    // answers with 400.
    if (name.starts_with("daily-") && DayOfDate(name.substr(6))) return Board{Board::DAILY, std::string(name.substr(6))};
    return std::nullopt;
}

// A positive decimal number of at most `digits` digits.
std::optional<std::int64_t> ParseCount(std::string_view text, size_t digits)
{
    if (text.empty() || text.size() > digits) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Nothing here checks for overflow: the digit limit does that. The longest limit passed,
        // 18 digits, stays below the 64-bit maximum of about 9.2e18, but 19 digits could exceed
        // it.
        value = value * 10 + (c - '0');
    }
    return value;
}

// The pointer refers into the request, so it is good only while the request lives. Null means the
// key is absent, which differs from a key given with an empty value.
const std::string* QueryValue(const HttpRequest& request, const std::string& key)
{
    auto it = request.query.find(key);
    return it == request.query.end() ? nullptr : &it->second;
}

}  // namespace

// submissions_ reads options_, not the parameter, which has been moved from by then. This relies
// on options_ being declared before submissions_ in the class.
ScoreApi::ScoreApi(ScoreStore& store, ApiOptions options)
    : store_(store), options_(std::move(options)), submissions_(options_.submissionsPerMinute)
{
    // Clocks left unset get the system's own. Calendar time dates tickets and scores; the rate
    // limiter gets the steady clock, which does not jump when the system time is set.
    if (!options_.unixNow)
        options_.unixNow = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
    if (!options_.steadyMs)
        options_.steadyMs = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

HttpResponse ScoreApi::Handle(const HttpRequest& request)
{
    try {
        return Route(request);
    } catch (const StoreUnavailable&) {
        // The database being away or busy is passing trouble, so the client is told to come back
        // in 5 seconds. Other exceptions become a 500 whose text gives away none of the details.
        HttpResponse response = Error(503, "the score database cannot be reached now; try again later");
        response.headers.emplace_back("Retry-After", "5");
        return response;
    } catch (const std::exception&) {
        return Error(500, "the server failed to answer this request");
    }
}

HttpResponse ScoreApi::Route(const HttpRequest& request)
{
    const std::string& path = request.path;
    // Gives nullopt when the method is allowed, or the finished 405 answer with its Allow header.
    // HEAD passes wherever GET does.
    auto only = [&](const char* method) -> std::optional<HttpResponse> {
        if (request.method == method || (std::string_view(method) == "GET" && request.method == "HEAD")) return std::nullopt;
        HttpResponse response = Error(405, "use " + std::string(method) + " for " + path);
        response.headers.emplace_back("Allow", method);
        return response;
    };
    if (path == "/healthz") return only("GET").value_or(Health());
    if (path == "/api/v1/deal") {
        if (auto refused = only("GET")) return *refused;
        return GetDeal();
    }
    if (path == "/api/v1/scores") {
        if (request.method == "POST") return PostScore(request);
        if (request.method == "GET" || request.method == "HEAD") return GetScores(request);
        HttpResponse response = Error(405, "use GET or POST for /api/v1/scores");
        response.headers.emplace_back("Allow", "GET, POST");
        return response;
    }
    constexpr std::string_view REPLAYS = "/api/v1/replays/";
    if (path.starts_with(REPLAYS)) {
        if (auto refused = only("GET")) return *refused;
        return GetReplay(path.substr(REPLAYS.size()));
    }
    // The path is the client's own text, so at most its first 200 characters are echoed.
    return Error(404, "no such address: " + path.substr(0, 200));
}

HttpResponse ScoreApi::PostScore(const HttpRequest& request)
{
    // Comes before the hashing and the replay, so a client over its limit costs little. A
    // submission refused further down, or sent twice, has still passed through this count.
    if (!submissions_.Admit(request.clientAddress, options_.steadyMs())) {
        HttpResponse response =
            Error(429, "too many scores from this address: at most " + std::to_string(submissions_.PerMinute()) + " a minute");
        response.headers.emplace_back("Retry-After", "60");
        return response;
    }
    if (request.body.size() > options_.maxBodyBytes)
        return Error(413, "a replay is at most " + std::to_string(options_.maxBodyBytes / 1024) + " KB");
    if (!request.contentType.empty() && request.contentType != "application/octet-stream")
        return Error(415, "send the replay file's bytes as application/octet-stream");
    if (request.body.empty()) return Error(422, "the replay is empty");

    std::string digest = Sha256Hex(request.body);
    // Shared by the new and the already stored outcomes. The rank is taken on the narrowest board
    // the row belongs to: its day's board first, then ranked, then all. It queries the store, so
    // the row must be stored already.
    auto answer = [&](int status, const StoredScore& stored, const std::string& note) {
        Board board{Board::ALL, ""};
        if (stored.daily)
            board = Board{Board::DAILY, *stored.daily};
        else if (stored.ranked)
            board = Board{Board::RANKED, ""};
        Json body = {{"id", stored.id}, {"score", stored.score}, {"rank", store_.Rank(board, stored)}, {"board", board.Name()}};
        if (!note.empty()) body["note"] = note;
        HttpResponse response = JsonResponse(status, body);
        response.headers.emplace_back("Location", "/api/v1/replays/" + std::to_string(stored.id));
        return response;
    };
    // A replay sent again (a retry after a lost answer) is not played again.
    if (auto stored = store_.Find(digest)) return answer(200, *stored, "");

    // A view of the request's body, not a copy, so the body must stay unchanged while the replay
    // is checked.
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(request.body.data()), request.body.size());
    CheckedReplay replay = CheckReplay(bytes);
    if (replay.verdict == CheckedReplay::UNREADABLE) return Error(422, "the replay cannot be read: " + replay.reason);
    if (replay.verdict == CheckedReplay::MISMATCH) return Error(422, "the replay does not bear out its score: " + replay.reason);
    if (auto problem = NameProblem(replay.name)) return Error(422, *problem);

    std::int64_t now = options_.unixNow();
    std::string note;
    NewScore score;
    score.digest = digest;
    // The replay holds the name in Windows-1252, while the store and the JSON answers use UTF-8.
    // NameProblem has judged the unconverted name above.
    score.name = NameToUtf8(replay.name);
    score.score = replay.score;
    score.level = replay.level;
    score.hands = replay.hands;
    score.deal = replay.deal;
    score.submitted = IsoTime(now);
    score.replay = request.body;

    if (!replay.ticket.empty()) {
        // Reading the ticket with the server's key comes first, since its seed and issue time mean
        // nothing until the ticket is known to be this server's.
        auto ticket = ReadTicket(store_.Secret(), replay.ticket);
        if (!ticket) return Error(422, "the replay claims a ranked deal this server did not issue");
        // Ties the ticket to the deal actually played, so a ticket for one seed cannot rank a game
        // on another.
        if (ticket->seed != replay.seed) return Error(422, "the replay's deal is not the one its ticket was issued for");
        // Allows the clock that issued the ticket to run up to 60 seconds ahead of this one.
        if (ticket->issued > now + 60) return Error(422, "the deal ticket is dated in the future");
        // A ticket is good for the game played right after it was taken: one
        // held for longer could be a deal played over and over in advance.
        if (now - ticket->issued > replay.elapsedSeconds + options_.ticketGraceSeconds)
            note = "the deal ticket had expired: the game enters the board all only";
        else
            score.ticket = replay.ticket;
    }
    if (replay.dailyDate) {
        auto day = DayOfDate(*replay.dailyDate);
        // The date is parsed first, so DailySeed is not called with text that is no date.
        if (!day || DailySeed(*replay.dailyDate) != replay.seed)
            return Error(422, "the replay is not on the day's deal of " + replay.dailyDate->substr(0, 10));
        std::int64_t today = now / SECONDS_PER_DAY;
        if (*day > today) return Error(422, "the day's deal of " + *replay.dailyDate + " has not begun");
        // A game begun before midnight still counts for its day.
        if (*day < today - 1)
            note = "the day's board of " + *replay.dailyDate + " is closed: the game enters the board all only";
        else
            score.daily = replay.dailyDate;
    }
    // Everything that can refuse the replay is behind us. The row is committed once this returns,
    // so if ranking it fails afterwards, sending the replay again finds it by its digest.
    auto [outcome, stored] = store_.Insert(score);
    if (outcome == ScoreStore::Outcome::DUPLICATE) return answer(200, stored, "");
    // A ticket was offered but the row came back unranked, which is how Insert shows that the
    // ticket was already spent.
    if (score.ticket && !stored.ranked) note = "the deal ticket was spent by an earlier game: this one does not enter the board ranked";
    return answer(201, stored, note);
}

HttpResponse ScoreApi::GetScores(const HttpRequest& request)
{
    Board board{Board::ALL, ""};
    if (const std::string* name = QueryValue(request, "board")) {
        auto parsed = ParseBoard(*name);
        if (!parsed) return Error(400, "board must be all, ranked or daily-YYYY-MM-DD");
        board = *parsed;
    }
    int limit = 10;
    if (const std::string* text = QueryValue(request, "limit")) {
        // Three digits are enough for MAX_LIMIT. ParseCount accepts "0", so the lower bound is
        // checked as well.
        auto parsed = ParseCount(*text, 3);
        if (!parsed || *parsed < 1 || *parsed > MAX_LIMIT)
            return Error(400, "limit must be a number from 1 to " + std::to_string(MAX_LIMIT));
        limit = static_cast<int>(*parsed);
    }
    // Starts as an array so that a board without scores answers [] and not null.
    Json rows = Json::array();
    for (const ScoreRow& row : store_.Top(board, limit))
        rows.push_back(
            {{"id", row.id}, {"name", row.name}, {"score", row.score}, {"level", row.level}, {"date", row.date}, {"deal", row.deal}});
    return JsonResponse(200, rows);
}

HttpResponse ScoreApi::GetReplay(const std::string& id)
{
    auto number = ParseCount(id, 18);
    // An id that is no number gets the same 404 as an unknown one. It may be of any length here,
    // hence the cut to 40 characters.
    if (!number) return Error(404, "no replay has the id " + id.substr(0, 40));
    auto bytes = store_.Replay(*number);
    if (!bytes) return Error(404, "no replay has the id " + id);
    HttpResponse response;
    response.contentType = "application/octet-stream";
    response.body = std::move(*bytes);
    // The id has passed ParseCount, so it holds only digits and cannot break out of the quoted
    // file name.
    response.headers.emplace_back("Content-Disposition", "attachment; filename=\"handstack-" + id + ".hsr\"");
    return response;
}

HttpResponse ScoreApi::GetDeal()
{
    unsigned char random[2];
    if (RAND_bytes(random, 2) != 1) return Error(500, "no random deal can be drawn now");
    // Two random bytes make a seed from 0 to 65535: 0x12 and 0x34 give 0x1234, which is 4660.
    // PostScore later compares this seed and issue time with the replay.
    DealTicket ticket{random[0] << 8 | random[1], options_.unixNow()};
    return JsonResponse(200,
                        Json{{"seed", ticket.seed},
                             {"deal", DealCode(ticket.seed)},
                             {"ticket", IssueTicket(store_.Secret(), ticket)},
                             {"issued", IsoTime(ticket.issued)},
                             {"graceSeconds", options_.ticketGraceSeconds}});
}

HttpResponse ScoreApi::Health()
{
    // Throws when the database does not answer, and Handle turns that into an error status, so
    // "ok" is sent only after a query has succeeded.
    store_.Ping();
    return JsonResponse(200, Json{{"status", "ok"}});
}

}  // namespace server
