// The store on both databases: the schema made once and kept, the same
// replay stored once, boards ordered with their ranks, a ticket spent once,
// a replay's bytes kept as sent, and a PostgreSQL restart lived through.
#include "server/ScoreStore.h"

#include "tests/server/TestDatabases.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using server::Board;
using server::NewScore;
using server::ScoreStore;
using server_test::Engine;

NewScore Score(const std::string& digest, std::int64_t points, std::optional<std::string> ticket = {},
               std::optional<std::string> daily = {})
{
    NewScore score;
    score.digest = digest;
    score.name = "Zoë";
    score.score = points;
    score.level = 3;
    score.hands = 12;
    score.deal = "K7QF";
    score.ticket = std::move(ticket);
    score.daily = std::move(daily);
    score.submitted = "2026-12-25T10:00:00Z";
    score.replay = "HSR" + digest;
    return score;
}

class ScoreStoreTest : public testing::TestWithParam<Engine> {
protected:
    std::string address = server_test::FreshDatabase(GetParam());
};

TEST_P(ScoreStoreTest, SchemaIsMadeOnceAndRowsAndKeyOutliveTheStore)
{
    std::string secret;
    std::int64_t id = 0;
    {
        ScoreStore store(address, 2);
        id = store.Insert(Score("a", 100)).second.id;
        secret = store.Secret();
        EXPECT_EQ(secret.size(), 32u);
    }
    // A second server on the same database migrates nothing and shares the key.
    ScoreStore again(address, 2);
    EXPECT_EQ(again.Secret(), secret);
    ASSERT_TRUE(again.Find("a"));
    EXPECT_EQ(again.Find("a")->id, id);
    EXPECT_FALSE(again.Find("b"));
}

TEST_P(ScoreStoreTest, TheSameReplayIsStoredOnce)
{
    ScoreStore store(address, 2);
    auto [first, stored] = store.Insert(Score("same", 500));
    EXPECT_EQ(first, ScoreStore::Outcome::INSERTED);
    auto [second, again] = store.Insert(Score("same", 500));
    EXPECT_EQ(second, ScoreStore::Outcome::DUPLICATE);
    EXPECT_EQ(again.id, stored.id);
    EXPECT_EQ(store.Top(Board{}, 100).size(), 1u);
}

TEST_P(ScoreStoreTest, BoardsAreBestFirstEarlierAboveEqualAndRanked)
{
    ScoreStore store(address, 3);
    struct Entry {
        const char* digest;
        std::int64_t score;
        std::optional<std::string> ticket, daily;
    };
    const Entry entries[] = {
        {"p", 300, {}, {}},
        {"q", 900, "t1", {}},
        {"r", 300, {}, "2026-12-25"},
        {"s", 50, "t2", "2026-12-25"},
        {"t", 900, {}, "2026-12-24"},
        {"u", -5, {}, {}},
    };
    std::map<std::string, server::StoredScore> stored;
    for (const Entry& e : entries) stored[e.digest] = store.Insert(Score(e.digest, e.score, e.ticket, e.daily)).second;

    struct Case {
        Board board;
        std::vector<std::string> order;  // by digest
    };
    const Case cases[] = {
        {{Board::ALL, ""}, {"q", "t", "p", "r", "s", "u"}},
        {{Board::RANKED, ""}, {"q", "s"}},
        {{Board::DAILY, "2026-12-25"}, {"r", "s"}},
        {{Board::DAILY, "2026-12-24"}, {"t"}},
        {{Board::DAILY, "2026-01-01"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board.Name());
        auto rows = store.Top(c.board, 100);
        ASSERT_EQ(rows.size(), c.order.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& expected = stored[c.order[i]];
            EXPECT_EQ(rows[i].id, expected.id);
            EXPECT_EQ(rows[i].score, expected.score);
            EXPECT_EQ(rows[i].name, "Zoë");
            EXPECT_EQ(rows[i].deal, "K7QF");
            EXPECT_EQ(rows[i].level, 3);
            EXPECT_EQ(rows[i].date, "2026-12-25T10:00:00Z");
            EXPECT_EQ(store.Rank(c.board, expected), static_cast<std::int64_t>(i + 1));
        }
    }
    EXPECT_EQ(store.Top(Board{}, 2).size(), 2u);
}

TEST_P(ScoreStoreTest, ATicketEntersTheRankedBoardOnce)
{
    ScoreStore store(address, 2);
    EXPECT_TRUE(store.Insert(Score("first", 10, "ticket")).second.ranked);
    auto [outcome, second] = store.Insert(Score("second", 20, "ticket"));
    EXPECT_EQ(outcome, ScoreStore::Outcome::INSERTED);
    EXPECT_FALSE(second.ranked);
    EXPECT_EQ(store.Top(Board{Board::RANKED, ""}, 10).size(), 1u);
    EXPECT_EQ(store.Top(Board{}, 10).size(), 2u);
}

TEST_P(ScoreStoreTest, AReplaysBytesComeBackAsSent)
{
    ScoreStore store(address, 2);
    NewScore score = Score("bytes", 1);
    score.replay.clear();
    for (int i = 0; i < 64 * 1024; ++i) score.replay += static_cast<char>(i * 7 % 256);
    auto id = store.Insert(score).second.id;
    EXPECT_EQ(store.Replay(id), score.replay);
    EXPECT_FALSE(store.Replay(id + 1000));
}

INSTANTIATE_TEST_SUITE_P(Databases, ScoreStoreTest, testing::Values(Engine::SQLITE, Engine::POSTGRESQL),
                         [](const auto& info) { return std::string(server_test::EngineName(info.param)); });

TEST(PostgresStoreTest, AStoppedServerIsUnavailableAndTheStoreReconnectsAfterItsRestart)
{
    std::string address = server_test::FreshDatabase(Engine::POSTGRESQL);
    ScoreStore store(address, 2);
    auto id = store.Insert(Score("kept", 77)).second.id;
    std::string script = "bash " TEST_POSTGRES_SCRIPT " ";
    ASSERT_EQ(std::system((script + "stop " + server_test::PostgresFolder()).c_str()), 0);
    EXPECT_THROW(store.Ping(), server::StoreUnavailable);
    EXPECT_THROW(store.Top(Board{}, 10), server::StoreUnavailable);
    ASSERT_EQ(std::system((script + "restart " + server_test::PostgresFolder()).c_str()), 0);
    store.Ping();
    EXPECT_EQ(store.Find("kept")->id, id);
}

TEST(SqliteStoreTest, AFolderThatCannotHoldTheFileIsUnavailable)
{
    EXPECT_THROW(ScoreStore("sqlite:/nonexistent-folder/scores.db", 1), server::StoreUnavailable);
    EXPECT_THROW(ScoreStore("mysql://x", 1), server::StoreError);
}

}  // namespace
