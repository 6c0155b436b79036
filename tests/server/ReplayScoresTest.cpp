// Scores sent as replays of real games, on both databases: a replay whose
// game bears out its claim is stored, listed and given back; one whose claim
// it does not bear out, whose name is wrong or whose ranked or daily deal is
// not the server's is refused with its reason; boards and ranks follow.
#include "server/ScoreApi.h"

#include "replay/DealCode.h"
#include "replay/Verify.h"
#include "tests/server/RecordedGames.h"
#include "tests/server/TestDatabases.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using server::HttpRequest;
using server::HttpResponse;
using server_test::Engine;
using Json = nlohmann::json;

// The server's clock stands still at noon (UTC) of a fixed day: the day's
// deal is the same on every run, and no midnight falls between the test's
// reading of the date and the server's.
constexpr std::int64_t NOON = 1798200000;
static_assert(NOON % 86400 == 43200);

HttpRequest Post(const std::string& body)
{
    HttpRequest request;
    request.method = "POST";
    request.path = "/api/v1/scores";
    request.contentType = "application/octet-stream";
    request.body = body;
    request.clientAddress = "127.0.0.1";
    return request;
}

HttpRequest Get(const std::string& path, std::multimap<std::string, std::string> query = {})
{
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    request.query = std::move(query);
    request.clientAddress = "127.0.0.1";
    return request;
}

// Two games on the clock's deal, played once for the whole program.
const Replay& Game(int which)
{
    static const Replay games[] = {RecordedGame(1798200000, 11), RecordedGame(1798200777, 12)};
    return games[which];
}

Replay Named(Replay replay, const std::string& name)
{
    replay.name = name;
    return replay;
}

// The replay with one of the player's inputs changed so that its game scores
// differently, its claim kept.
Replay WithOneInputChanged(const Replay& replay)
{
    for (size_t i = 0; i < replay.events.size(); ++i) {
        if (static_cast<int>(replay.events[i].input) > static_cast<int>(ReplayInput::Drop)) continue;
        Replay changed = replay;
        changed.events[i].input = changed.events[i].input == ReplayInput::Drop ? ReplayInput::Left : ReplayInput::Drop;
        ReplayVerdict verdict = VerifyReplay(changed);
        if (verdict.outcome == ReplayVerdict::Mismatch && verdict.score != replay.score) return changed;
    }
    ADD_FAILURE() << "no single input changes this game's score";
    return replay;
}

class ReplayScoresTest : public testing::TestWithParam<Engine> {
protected:
    server::ScoreStore store{server_test::FreshDatabase(GetParam()), 2};
    std::int64_t clockOffset = 0;
    server::ScoreApi api{store, Options()};

    server::ApiOptions Options()
    {
        server::ApiOptions options;
        options.submissionsPerMinute = 0;
        options.unixNow = [this] { return NOON + clockOffset; };
        return options;
    }
    Json Body(const HttpResponse& response) { return Json::parse(response.body); }
};

TEST_P(ReplayScoresTest, AReplayThatBearsOutItsScoreIsStoredListedAndGivenBack)
{
    Replay replay = Named(Game(0), "Zo\xEB");
    ASSERT_GT(replay.score, 0);
    std::string bytes = ReplayBytes(replay);
    HttpResponse created = api.Handle(Post(bytes));
    ASSERT_EQ(created.status, 201) << created.body;
    Json answer = Body(created);
    EXPECT_EQ(answer["score"], replay.score);
    EXPECT_EQ(answer["rank"], 1);
    EXPECT_EQ(answer["board"], "all");
    std::int64_t id = answer["id"];

    HttpResponse again = api.Handle(Post(bytes));
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(Body(again)["id"], id);

    Json rows = Body(api.Handle(Get("/api/v1/scores", {{"board", "all"}})));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], id);
    EXPECT_EQ(rows[0]["name"], "Zoë");
    EXPECT_EQ(rows[0]["score"], replay.score);
    EXPECT_EQ(rows[0]["level"], replay.level);
    EXPECT_EQ(rows[0]["deal"], DealCodeOf(replay.seed));
    EXPECT_EQ(Body(api.Handle(Get("/api/v1/scores", {{"board", "ranked"}}))).size(), 0u);

    HttpResponse file = api.Handle(Get("/api/v1/replays/" + std::to_string(id)));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.contentType, "application/octet-stream");
    EXPECT_EQ(file.body, bytes);

    // A second, lower game ranks below.
    Replay other = Named(Game(1), "Ann");
    HttpResponse second = api.Handle(Post(ReplayBytes(other)));
    ASSERT_EQ(second.status, 201) << second.body;
    EXPECT_EQ(Body(second)["rank"], other.score > replay.score ? 1 : 2);
}

TEST_P(ReplayScoresTest, AClaimTheGameDoesNotBearOutOrAWrongNameIsRefusedWithItsReason)
{
    Replay forged = Game(0);
    forged.score += 20;
    Replay tooLong = Named(Game(0), "Ten chars!");
    Replay empty = Named(Game(0), "");
    Replay control = Named(Game(0), "tab\there");
    std::string unknownRules = ReplayBytes(Game(0));
    struct Case {
        const char* what;
        std::string body;
        const char* reason;
    };
    const Case cases[] = {
        {"a forged claimed score", ReplayBytes(forged), "does not bear out its score"},
        {"one input changed", ReplayBytes(WithOneInputChanged(Game(0))), "does not bear out its score"},
        {"a name of 10 characters", ReplayBytes(tooLong), "longer than 9"},
        {"an empty name", ReplayBytes(empty), "the name is empty"},
        {"a control character", ReplayBytes(control), "control character"},
        {"a truncated file", ReplayBytes(Game(0)).substr(0, 40), "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponse response = api.Handle(Post(c.body));
        EXPECT_EQ(response.status, 422);
        EXPECT_NE(Body(response)["error"].get<std::string>().find(c.reason), std::string::npos) << response.body;
    }
    EXPECT_EQ(Body(api.Handle(Get("/api/v1/scores"))).size(), 0u);
}

TEST_P(ReplayScoresTest, ARankedGameNeedsATicketThisServerIssuedForItsDealAndSpendsIt)
{
    Json deal = Body(api.Handle(Get("/api/v1/deal")));
    std::uint16_t seed = deal["seed"];
    std::string ticket = deal["ticket"];
    Replay ranked = Named(RecordedDeal(seed, 21, false, 0, ticket), "Ranked");
    ASSERT_EQ(std::string(ranked.ticket.begin(), ranked.ticket.end()), ticket);

    // Tickets the server did not sign, or signed for another deal.
    Replay forged = ranked;
    forged.ticket.back() = forged.ticket.back() == '0' ? '1' : '0';
    Replay otherDeal = Named(RecordedDeal(static_cast<std::uint16_t>(seed + 1), 21, false, 0, ticket), "Other");
    for (const auto& [replay, reason] : {std::pair{forged, "did not issue"}, std::pair{otherDeal, "not the one its ticket"}}) {
        HttpResponse refused = api.Handle(Post(ReplayBytes(replay)));
        EXPECT_EQ(refused.status, 422);
        EXPECT_NE(refused.body.find(reason), std::string::npos) << refused.body;
    }

    HttpResponse created = api.Handle(Post(ReplayBytes(ranked)));
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(Body(created)["board"], "ranked");
    EXPECT_EQ(Body(created)["rank"], 1);
    Json rows = Body(api.Handle(Get("/api/v1/scores", {{"board", "ranked"}})));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "Ranked");

    // A second game on the same ticket enters all only.
    HttpResponse spent = api.Handle(Post(ReplayBytes(Named(RecordedDeal(seed, 22, false, 0, ticket), "Again"))));
    ASSERT_EQ(spent.status, 201) << spent.body;
    EXPECT_EQ(Body(spent)["board"], "all");
    EXPECT_NE(Body(spent)["note"].get<std::string>().find("spent"), std::string::npos);

    // A ticket held for hours before its game arrives: all only.
    Json late = Body(api.Handle(Get("/api/v1/deal")));
    Replay held = Named(RecordedDeal(late["seed"], 23, false, 0, late["ticket"]), "Late");
    clockOffset = 3 * 3600;
    HttpResponse expired = api.Handle(Post(ReplayBytes(held)));
    ASSERT_EQ(expired.status, 201) << expired.body;
    EXPECT_EQ(Body(expired)["board"], "all");
    EXPECT_NE(Body(expired)["note"].get<std::string>().find("expired"), std::string::npos);
    EXPECT_EQ(Body(api.Handle(Get("/api/v1/scores", {{"board", "ranked"}}))).size(), 1u);
}

TEST_P(ReplayScoresTest, TheDaysDealEntersItsDaysBoardOnItsDayAndTheNext)
{
    std::uint32_t today = UtcDateOf(NOON);
    char date[16];
    std::snprintf(date, sizeof date, "%04u-%02u-%02u", today / 10000, today / 100 % 100, today % 100);
    Replay daily = Named(RecordedDeal(DailySeed(today), 31, true, today), "Daily");
    ASSERT_TRUE(daily.daily);

    clockOffset = -86400;  // the server's clock a day behind: the deal's day has not begun
    HttpResponse early = api.Handle(Post(ReplayBytes(daily)));
    EXPECT_EQ(early.status, 422);
    EXPECT_NE(early.body.find("has not begun"), std::string::npos) << early.body;

    clockOffset = 86400;  // the next day still counts
    HttpResponse created = api.Handle(Post(ReplayBytes(daily)));
    ASSERT_EQ(created.status, 201) << created.body;
    EXPECT_EQ(Body(created)["board"], std::string("daily-") + date);
    Json rows = Body(api.Handle(Get("/api/v1/scores", {{"board", std::string("daily-") + date}})));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["name"], "Daily");

    clockOffset = 3 * 86400;  // closed: all only
    HttpResponse closed = api.Handle(Post(ReplayBytes(Named(daily, "Closed"))));
    ASSERT_EQ(closed.status, 201) << closed.body;
    EXPECT_EQ(Body(closed)["board"], "all");
    EXPECT_NE(Body(closed)["note"].get<std::string>().find("closed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Databases, ReplayScoresTest, testing::Values(Engine::SQLITE, Engine::POSTGRESQL),
                         [](const auto& info) { return std::string(server_test::EngineName(info.param)); });

}  // namespace
