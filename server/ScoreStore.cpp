// The store's operations over the shared queries, and its connection pool.
#include "server/ScoreStore.h"
#include "server/Queries.h"

#include <openssl/rand.h>

#include <chrono>

namespace server {

// Runs the score queries on a bounded pool of database connections. Each operation hands its work
// to With, which borrows a connection through Take, runs the work and returns the connection, or
// just its slot, through Give. The mutex guards the pool and the cached key, and is not held while
// queries run. Work must use the connection it was lent: calling another store operation from
// inside would need a second one, and with a pool of one would wait for itself.
std::string Board::Name() const
{
    switch (kind) {
    case ALL:
        return "all";
    case RANKED:
        return "ranked";
    case DAILY:
        return "daily-" + date;
    }
    return "all";
}

std::unique_ptr<Database> ScoreStore::Take()
{
    std::unique_lock lock(mutex_);
    // A request waits a while for a connection rather than failing at once.
    if (!returned_.wait_for(lock, std::chrono::seconds(10), [this] { return free_ > 0; }))
        throw StoreUnavailable("every database connection is busy");
    // Claims a slot before the lock is let go. Open and lent connections together thus stay within
    // the limit, and idle_ never holds more than free_ counts.
    --free_;
    if (!idle_.empty()) {
        auto db = std::move(idle_.back());
        idle_.pop_back();
        return db;
    }
    // Connecting can be slow, so it happens without the lock and other requests can take and
    // return connections meanwhile.
    lock.unlock();
    try {
        return ConnectDatabase(address_);
    } catch (...) {
        // Gives back the slot alone. Without this, each failed connect would shrink the pool for
        // good.
        Give(nullptr);
        throw;
    }
}

void ScoreStore::Give(std::unique_ptr<Database> database)
{
    {
        std::lock_guard lock(mutex_);
        if (database) idle_.push_back(std::move(database));
        ++free_;
    }
    // One returned slot can serve one waiter. The lock is released first, so the woken thread need
    // not wait for it.
    returned_.notify_one();
}

// Work must return a value, since it is kept in a variable while the connection goes back. The
// value must own its data, because another request may be using the connection by the time the
// caller reads it.
template <class Work>
auto ScoreStore::With(Work&& work)
{
    std::unique_ptr<Database> db = Take();
    try {
        auto result = work(*db);
        Give(std::move(db));
        return result;
    } catch (const StoreUnavailable&) {
        // The connection is closed as db leaves scope, and only the slot returns. After other
        // exceptions the connection itself is kept for reuse.
        Give(nullptr);
        throw;
    } catch (...) {
        Give(std::move(db));
        throw;
    }
}

// At least one slot is kept, as with none Take could only time out. Migrating here also makes the
// first connection, and the 0 is there because With needs a result.
ScoreStore::ScoreStore(std::string address, int connections) : address_(std::move(address)), free_(connections < 1 ? 1 : connections)
{
    With([](Database& db) {
        Migrate(db);
        return 0;
    });
}

namespace {

// Columns arrive as optional text. A null, a missing column or text that is no number throws
// rather than passing for 0.
std::int64_t Number(const Row& row, size_t column)
{
    return std::stoll(row.at(column).value());
}

// Takes the connection as a parameter so that Insert can call it while holding one. The columns
// are id, score, ranked and daily date, and a null date stays nullopt.
std::optional<StoredScore> FindOn(Database& db, const std::string& digest)
{
    Param param = std::string_view(digest);
    auto rows = db.Run(QueryId::FIND_DIGEST, {&param, 1});
    if (rows.empty()) return std::nullopt;
    const Row& row = rows.front();
    return StoredScore{Number(row, 0), Number(row, 1), Number(row, 2) == 1, row.at(3)};
}

}  // namespace

std::pair<ScoreStore::Outcome, StoredScore> ScoreStore::Insert(const NewScore& score)
{
    return With([&](Database& db) {
        // At most two passes. A game with a ticket is tried as ranked; if no row comes back and
        // its digest is not stored, the ticket is spent, and the second pass stores it with ranked
        // 0 and a null ticket.
        bool ranked = score.ticket.has_value();
        for (;;) {
            // The order must match the query's parameters. The texts are views into score, which
            // outlives the call.
            std::vector<Param> params = {
                std::string_view(score.digest),
                std::string_view(score.name),
                score.score,
                std::int64_t{score.level},
                std::int64_t{score.hands},
                std::string_view(score.deal),
                std::int64_t{ranked ? 1 : 0},
                ranked ? Param(std::string_view(*score.ticket)) : Param(nullptr),
                score.daily ? Param(std::string_view(*score.daily)) : Param(nullptr),
                std::string_view(score.submitted),
                Blob{score.replay},
            };
            auto rows = db.Run(QueryId::INSERT_SCORE, params);
            if (!rows.empty()) return std::pair{Outcome::INSERTED, StoredScore{Number(rows.front(), 0), score.score, ranked, score.daily}};
            // Nothing inserted: the same replay is there, or (for a ranked
            // game) its ticket was spent by another game.
            if (auto stored = FindOn(db, score.digest)) return std::pair{Outcome::DUPLICATE, *stored};
            // Without a ticket there is nothing left to drop, so trying again would loop forever.
            if (!ranked) throw StoreError("a score was neither stored nor found");
            ranked = false;
        }
    });
}

std::optional<StoredScore> ScoreStore::Find(const std::string& digest)
{
    return With([&](Database& db) { return FindOn(db, digest); });
}

std::vector<ScoreRow> ScoreStore::Top(const Board& board, int limit)
{
    return With([&](Database& db) {
        std::vector<Row> rows;
        Param count = std::int64_t{limit};
        if (board.kind == Board::ALL) {
            rows = db.Run(QueryId::TOP_ALL, {&count, 1});
        } else if (board.kind == Board::RANKED) {
            rows = db.Run(QueryId::TOP_RANKED, {&count, 1});
        } else {
            // The date comes first here, but last in the daily rank query below.
            std::vector<Param> params = {std::string_view(board.date), count};
            rows = db.Run(QueryId::TOP_DAILY, params);
        }
        std::vector<ScoreRow> out;
        for (const Row& row : rows)
            out.push_back({Number(row, 0),
                           row.at(1).value(),
                           Number(row, 2),
                           static_cast<int>(Number(row, 3)),
                           row.at(4).value(),
                           row.at(5).value()});
        return out;
    });
}

std::int64_t ScoreStore::Rank(const Board& board, const StoredScore& score)
{
    return With([&](Database& db) {
        std::vector<Param> params = {score.score, score.id};
        QueryId query = QueryId::RANK_ALL;
        if (board.kind == Board::RANKED) query = QueryId::RANK_RANKED;
        if (board.kind == Board::DAILY) {
            query = QueryId::RANK_DAILY;
            params.push_back(std::string_view(board.date));
        }
        // The query counts the scores that stand ahead, so a count of 0 gives rank 1.
        return 1 + Number(db.Run(query, params).at(0), 0);
    });
}

std::optional<std::string> ScoreStore::Replay(std::int64_t id)
{
    return With([&](Database& db) -> std::optional<std::string> {
        Param param = id;
        auto rows = db.Run(QueryId::GET_REPLAY, {&param, 1});
        if (rows.empty()) return std::nullopt;
        return rows.front().at(0);
    });
}

std::string ScoreStore::Secret()
{
    {
        // The lock ends with this block, because With locks the same mutex and would deadlock if
        // it were still held.
        std::lock_guard lock(mutex_);
        if (!secret_.empty()) return secret_;
    }
    std::string secret = With([](Database& db) {
        std::string fresh(32, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), static_cast<int>(fresh.size())) != 1)
            throw StoreError("no random bytes for the server's key");
        Param param = Blob{fresh};
        db.Run(QueryId::PUT_KEY, {&param, 1});
        // Reads the key back instead of returning the fresh one: if the database already held a
        // key, that one must be used, or tickets signed by other servers would not verify.
        return db.Run(QueryId::GET_KEY, {}).at(0).at(0).value();
    });
    std::lock_guard lock(mutex_);
    secret_ = secret;
    return secret_;
}

void ScoreStore::Ping()
{
    With([](Database& db) { return db.Run(QueryId::PING, {}).size(); });
}

}  // namespace server
