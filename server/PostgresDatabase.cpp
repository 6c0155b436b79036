// The PostgreSQL connection through libpq: each query prepared once per
// connection, parameters sent apart from the text (binary for bytes), a lost
// server reported as StoreUnavailable so that the pool connects afresh.
#include "server/Database.h"
#include "server/Queries.h"

#include <libpq-fe.h>

#include <array>
#include <cstring>
#include <string>

namespace server {
namespace {

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(const std::string& address)
    {
        // Our defaults first: what the address names itself wins.
        const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"5", "handstack-server", address.c_str(), nullptr};
        conn_ = PQconnectdbParams(keywords, values, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            std::string reason = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw StoreUnavailable("cannot connect to PostgreSQL: " + Trimmed(reason));
        }
        // The server's notices ("already exists, skipping") are not ours to print.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresDatabase() override { PQfinish(conn_); }
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    Dialect Kind() const override { return Dialect::POSTGRESQL; }

    void ExecuteScript(std::string_view sql) override
    {
        Result result(PQexec(conn_, std::string(sql).c_str()));
        Check(result.get(), PGRES_COMMAND_OK);
    }

    std::vector<Row> Run(QueryId query, std::span<const Param> params) override
    {
        if (PQstatus(conn_) != CONNECTION_OK) throw StoreUnavailable("the connection to PostgreSQL is lost");
        int index = static_cast<int>(query);
        std::string name = "q" + std::to_string(index);
        if (!prepared_[index]) {
            Result result(PQprepare(conn_, name.c_str(), std::string(TextOf(query).sql).c_str(), 0, nullptr));
            Check(result.get(), PGRES_COMMAND_OK);
            prepared_[index] = true;
        }
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            const Param& param = params[i];
            if (std::holds_alternative<std::nullptr_t>(param)) {
                values[i] = nullptr;
            } else if (auto* number = std::get_if<std::int64_t>(&param)) {
                texts[i] = std::to_string(*number);
                values[i] = texts[i].c_str();
            } else if (auto* text = std::get_if<std::string_view>(&param)) {
                // Text parameters end at a zero byte: ours never hold one
                // (names are checked, the rest are digits and hex).
                texts[i] = std::string(*text);
                values[i] = texts[i].c_str();
            } else {
                const Blob& blob = std::get<Blob>(param);
                values[i] = blob.bytes.data();
                lengths[i] = static_cast<int>(blob.bytes.size());
                formats[i] = 1;
            }
        }
        Result result(PQexecPrepared(conn_,
                                     name.c_str(),
                                     static_cast<int>(params.size()),
                                     values.data(),
                                     lengths.data(),
                                     formats.data(),
                                     TextOf(query).binaryResult ? 1 : 0));
        Check(result.get(), PGRES_TUPLES_OK);
        std::vector<Row> rows;
        int count = PQntuples(result.get()), columns = PQnfields(result.get());
        rows.reserve(count);
        for (int r = 0; r < count; ++r) {
            Row row;
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result.get(), r, c))
                    row.emplace_back();
                else
                    row.emplace_back(std::string(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c)));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    // Throws unless the result has the expected status (a command that
    // returns rows may also be asked for COMMAND_OK and the reverse).
    void Check(PGresult* result, ExecStatusType expected)
    {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == expected || status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string reason = Trimmed(result ? PQresultErrorMessage(result) : PQerrorMessage(conn_));
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        // Class 08: the connection; 57: the server shutting down or
        // restarting; 53: out of resources: all of them pass.
        bool passing = PQstatus(conn_) != CONNECTION_OK || !state || std::strncmp(state, "08", 2) == 0 ||
                       std::strncmp(state, "57", 2) == 0 || std::strncmp(state, "53", 2) == 0;
        if (passing) throw StoreUnavailable("PostgreSQL: " + reason);
        throw StoreError("PostgreSQL: " + reason);
    }

    static std::string Trimmed(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
        return text;
    }

    PGconn* conn_ = nullptr;
    std::array<bool, QUERY_COUNT> prepared_{};
};

}  // namespace

std::unique_ptr<Database> ConnectPostgres(const std::string& address)
{
    return std::make_unique<PostgresDatabase>(address);
}

}  // namespace server
