// The queries and the schema's versions. A new version is a new entry at the
// end of MIGRATIONS; an entry once shipped is never edited.
#include "server/Queries.h"

#include <array>
#include <string>

namespace server {
namespace {

constexpr std::array<QueryText, QUERY_COUNT> QUERIES = {{
    {"INSERT INTO scores (digest, name, score, level, hands, deal, ranked, ticket, daily, submitted, replay) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) ON CONFLICT DO NOTHING RETURNING id",
     false},
    {"SELECT id, score, ranked, daily FROM scores WHERE digest = $1", false},
    {"SELECT id, name, score, level, submitted, deal FROM scores ORDER BY score DESC, id LIMIT $1", false},
    {"SELECT id, name, score, level, submitted, deal FROM scores WHERE ranked = 1 ORDER BY score DESC, id LIMIT $1", false},
    {"SELECT id, name, score, level, submitted, deal FROM scores WHERE daily = $1 ORDER BY score DESC, id LIMIT $2", false},
    {"SELECT COUNT(*) FROM scores WHERE score > $1 OR (score = $1 AND id < $2)", false},
    {"SELECT COUNT(*) FROM scores WHERE ranked = 1 AND (score > $1 OR (score = $1 AND id < $2))", false},
    {"SELECT COUNT(*) FROM scores WHERE daily = $3 AND (score > $1 OR (score = $1 AND id < $2))", false},
    {"SELECT replay FROM scores WHERE id = $1", true},
    {"INSERT INTO server_key (id, secret) VALUES (1, $1) ON CONFLICT DO NOTHING", false},
    {"SELECT secret FROM server_key WHERE id = 1", true},
    {"SELECT 1", false},
    {"SELECT COALESCE(MAX(version), 0) FROM schema_version", false},
    {"INSERT INTO schema_version (version) VALUES ($1)", false},
}};

// Version n is MIGRATIONS[n - 1]. @ID@ and @BYTES@ stand for the two column
// types the dialects spell differently.
constexpr std::array<std::string_view, 1> MIGRATIONS = {
    // 1: the scores, with their replays, and the key that signs deals.
    "CREATE TABLE scores ("
    " id @ID@,"
    " digest TEXT NOT NULL UNIQUE,"  // SHA-256 of the replay: the same file twice is one row
    " name TEXT NOT NULL,"           // UTF-8
    " score BIGINT NOT NULL,"
    " level INTEGER NOT NULL,"
    " hands INTEGER NOT NULL,"
    " deal TEXT NOT NULL,"
    " ranked INTEGER NOT NULL,"
    " ticket TEXT UNIQUE,"  // the deal ticket a ranked game spent (once)
    " daily TEXT,"          // YYYY-MM-DD of a day's deal, NULL otherwise
    " submitted TEXT NOT NULL,"
    " replay @BYTES@ NOT NULL);"
    "CREATE INDEX scores_all ON scores (score DESC, id);"
    "CREATE INDEX scores_ranked ON scores (ranked, score DESC, id);"
    "CREATE INDEX scores_daily ON scores (daily, score DESC, id);"
    "CREATE TABLE server_key (id INTEGER PRIMARY KEY CHECK (id = 1), secret @BYTES@ NOT NULL);",
};

std::string ForDialect(std::string_view sql, Dialect dialect)
{
    std::string out(sql);
    auto replace = [&out](std::string_view from, std::string_view to) {
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size())) out.replace(at, from.size(), to);
    };
    bool sqlite = dialect == Dialect::SQLITE;
    replace("@ID@", sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY");
    replace("@BYTES@", sqlite ? "BLOB" : "BYTEA");
    return out;
}

}  // namespace

const QueryText& TextOf(QueryId query)
{
    return QUERIES.at(static_cast<size_t>(query));
}

int SchemaVersion()
{
    return static_cast<int>(MIGRATIONS.size());
}

void Migrate(Database& database)
{
    bool sqlite = database.Kind() == Dialect::SQLITE;
    database.ExecuteScript("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    // The lock makes a second server starting at the same moment wait, then
    // find the steps done.
    database.ExecuteScript(sqlite ? "BEGIN IMMEDIATE" : "BEGIN; LOCK TABLE schema_version IN EXCLUSIVE MODE");
    try {
        auto rows = database.Run(QueryId::GET_VERSION, {});
        int version = std::stoi(rows.at(0).at(0).value());
        if (version > SchemaVersion())
            throw StoreError("the database's schema (version " + std::to_string(version) + ") is newer than this server's (" +
                             std::to_string(SchemaVersion()) + ")");
        for (int next = version + 1; next <= SchemaVersion(); ++next) {
            database.ExecuteScript(ForDialect(MIGRATIONS[next - 1], database.Kind()));
            Param number = std::int64_t{next};
            database.Run(QueryId::PUT_VERSION, {&number, 1});
        }
        database.ExecuteScript("COMMIT");
    } catch (...) {
        try {
            database.ExecuteScript("ROLLBACK");
        } catch (...) {
            // The connection is gone: nothing to roll back.
        }
        throw;
    }
}

}  // namespace server
