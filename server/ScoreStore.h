// The scores kept: the few operations the API needs, written once over the
// shared queries, with a small pool of connections for the request threads.
#pragma once

#include "server/Database.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

// A board: every score, the games on deals the server issued, or one day's deal.
struct Board {
    enum Kind { ALL, RANKED, DAILY } kind = ALL;
    std::string date;  // YYYY-MM-DD for DAILY
    std::string Name() const;
};

struct NewScore {
    std::string digest;  // hex SHA-256 of the replay
    std::string name;    // UTF-8
    std::int64_t score = 0;
    int level = 0;
    int hands = 0;
    std::string deal;
    std::optional<std::string> ticket;  // a ranked game's ticket
    std::optional<std::string> daily;   // the day's deal's date
    std::string submitted;              // ISO 8601 UTC
    std::string replay;                 // the file's bytes
};

struct StoredScore {
    std::int64_t id = 0;
    std::int64_t score = 0;
    bool ranked = false;
    std::optional<std::string> daily;
};

struct ScoreRow {
    std::int64_t id = 0;
    std::string name;
    std::int64_t score = 0;
    int level = 0;
    std::string date;
    std::string deal;
};

class ScoreStore {
public:
    // Connects up to `connections` connections to `address` (lazily, the
    // first at once so that a wrong address fails here) and migrates the schema.
    ScoreStore(std::string address, int connections);

    enum class Outcome { INSERTED, DUPLICATE };
    // Stores a score, committed when this returns. A replay stored before
    // gives DUPLICATE and its row; a ticket spent before keeps the new game
    // out of the ranked board (ranked false in the result).
    std::pair<Outcome, StoredScore> Insert(const NewScore& score);
    std::optional<StoredScore> Find(const std::string& digest);
    std::vector<ScoreRow> Top(const Board& board, int limit);
    // 1 for the best; among equal scores the earlier stands higher.
    std::int64_t Rank(const Board& board, const StoredScore& score);
    std::optional<std::string> Replay(std::int64_t id);
    // The key that signs deal tickets: made by the first server on this
    // database, shared by every server after it.
    std::string Secret();
    void Ping();

private:
    // Runs work(database) on a lent connection; one that lost its server is
    // closed, and the next request connects afresh.
    template <class Work>
    auto With(Work&& work);
    std::unique_ptr<Database> Take();
    void Give(std::unique_ptr<Database> database);

    std::string address_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Database>> idle_;
    int free_;  // connections that may still be made or lent
    std::string secret_;
};

}  // namespace server
