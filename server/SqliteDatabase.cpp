// The SQLite connection: one file in write-ahead-log mode, every commit
// synced before it returns, each query prepared once and kept.
#include "server/Database.h"
#include "server/Queries.h"

#include <sqlite3.h>

#include <array>
#include <string>

namespace server {
namespace {

class SqliteDatabase final : public Database {
public:
    explicit SqliteDatabase(const std::string& path)
    {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreUnavailable("cannot open the SQLite database " + path + ": " + reason);
        }
        // Writers wait for each other up to 5 s instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
        // WAL: readers never wait for the writer. FULL: a commit is on the
        // disk before the 201 that reports it, even across a power cut.
        ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    }
    ~SqliteDatabase() override
    {
        for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    Dialect Kind() const override { return Dialect::SQLITE; }

    void ExecuteScript(std::string_view sql) override
    {
        std::string text(sql);
        char* message = nullptr;
        int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
        std::string reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        if (rc != SQLITE_OK) Fail(rc, reason);
    }

    std::vector<Row> Run(QueryId query, std::span<const Param> params) override
    {
        sqlite3_stmt* statement = Prepared(query);
        // Reset on every way out, so that a failed step leaves no lock held.
        struct Resetter {
            sqlite3_stmt* s;
            ~Resetter()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } resetter{statement};
        for (size_t i = 0; i < params.size(); ++i) {
            std::string name = "$" + std::to_string(i + 1);
            int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0) continue;  // a query need not use every parameter
            int rc = std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::nullptr_t>)
                        return sqlite3_bind_null(statement, index);
                    else if constexpr (std::is_same_v<T, std::int64_t>)
                        return sqlite3_bind_int64(statement, index, value);
                    else if constexpr (std::is_same_v<T, std::string_view>)
                        return sqlite3_bind_text64(statement, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                    else
                        return sqlite3_bind_blob64(statement, index, value.bytes.data(), value.bytes.size(), SQLITE_TRANSIENT);
                },
                params[i]);
            if (rc != SQLITE_OK) Fail(rc, sqlite3_errmsg(db_));
        }
        std::vector<Row> rows;
        for (;;) {
            int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(rc, sqlite3_errmsg(db_));
            Row row;
            int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                int type = sqlite3_column_type(statement, c);
                if (type == SQLITE_NULL) {
                    row.emplace_back();
                } else if (type == SQLITE_BLOB) {
                    auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
                    row.emplace_back(std::string(bytes ? bytes : "", sqlite3_column_bytes(statement, c)));
                } else {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(statement, c)));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    sqlite3_stmt* Prepared(QueryId query)
    {
        sqlite3_stmt*& statement = statements_.at(static_cast<size_t>(query));
        if (!statement) {
            std::string_view sql = TextOf(query).sql;
            int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            if (rc != SQLITE_OK) Fail(rc, sqlite3_errmsg(db_));
        }
        return statement;
    }

    [[noreturn]] static void Fail(int rc, const std::string& reason)
    {
        int primary = rc & 0xff;
        // A database locked past the wait, or a disk that fails, may pass.
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR || primary == SQLITE_FULL ||
            primary == SQLITE_CANTOPEN)
            throw StoreUnavailable("SQLite: " + reason);
        throw StoreError("SQLite: " + reason);
    }

    sqlite3* db_ = nullptr;
    std::array<sqlite3_stmt*, QUERY_COUNT> statements_{};
};

}  // namespace

std::unique_ptr<Database> ConnectSqlite(const std::string& path)
{
    return std::make_unique<SqliteDatabase>(path);
}

}  // namespace server
