// The one text of every query the server runs, the same for SQLite and
// PostgreSQL (both read $1, $2, ... as parameters), and the schema's
// migrations, which differ only in a few column types.
#pragma once

#include "server/Database.h"

#include <string_view>

namespace server {

enum class QueryId : int {
    INSERT_SCORE,
    FIND_DIGEST,
    TOP_ALL,
    TOP_RANKED,
    TOP_DAILY,
    RANK_ALL,
    RANK_RANKED,
    RANK_DAILY,
    GET_REPLAY,
    PUT_KEY,
    GET_KEY,
    PING,
    GET_VERSION,
    PUT_VERSION,
    COUNT_,
};
constexpr int QUERY_COUNT = static_cast<int>(QueryId::COUNT_);

struct QueryText {
    std::string_view sql;
    // The result's columns are binary (bytes as stored, not text).
    bool binaryResult;
};
const QueryText& TextOf(QueryId query);

// Brings the schema up to the newest version, each step in its own
// transaction; safe when several servers start on one database at once.
void Migrate(Database& database);
// The schema version this program writes.
int SchemaVersion();

}  // namespace server
