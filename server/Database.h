// One connection to the score database, SQLite or PostgreSQL: prepared
// statements from the one list of queries (Queries.h), their parameters
// bound, never spliced into SQL text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

// The database cannot be reached or is too busy now (answered 503; the next
// request tries again).
struct StoreUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Anything else that went wrong inside the database (answered 500).
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bytes that go into a binary column as they are.
struct Blob {
    std::string_view bytes;
};
using Param = std::variant<std::nullptr_t, std::int64_t, std::string_view, Blob>;
// A result row: each column's text (integers as decimal digits, binary
// columns as their bytes), nullopt for NULL.
using Row = std::vector<std::optional<std::string>>;

enum class Dialect { SQLITE, POSTGRESQL };

// Which of the prepared queries (Queries.cpp holds their one text).
enum class QueryId : int;

class Database {
public:
    virtual ~Database() = default;
    virtual Dialect Kind() const = 0;
    // Runs schema statements of our own (migrations); no client data ever.
    virtual void ExecuteScript(std::string_view sql) = 0;
    // Runs a prepared query with its parameters ($1, $2, ... in its text).
    virtual std::vector<Row> Run(QueryId query, std::span<const Param> params) = 0;
};

// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://"). Throws
// StoreUnavailable when the server cannot be reached, StoreError for a bad
// address.
std::unique_ptr<Database> ConnectDatabase(const std::string& address);

}  // namespace server
