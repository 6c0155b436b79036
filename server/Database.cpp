// Picks the database from the address's scheme.
#include "server/Database.h"

namespace server {

// Matches the address's prefix, case-sensitively, and hands over to one of two connect functions
// defined elsewhere; any other prefix throws StoreError.
std::unique_ptr<Database> ConnectSqlite(const std::string& path);
std::unique_ptr<Database> ConnectPostgres(const std::string& address);

std::unique_ptr<Database> ConnectDatabase(const std::string& address)
{
    if (address.starts_with("sqlite:")) {
        // "sqlite:" is 7 characters, so "sqlite:scores.db" leaves "scores.db".
        std::string path = address.substr(7);
        if (path.empty()) throw StoreError("sqlite: needs a file: sqlite:PATH");
        return ConnectSqlite(path);
    }
    // The address goes on whole, since libpq reads the scheme itself.
    if (address.starts_with("postgresql://") || address.starts_with("postgres://")) return ConnectPostgres(address);
    throw StoreError("unknown database address \"" + address + "\": give sqlite:PATH or postgresql://...");
}

}  // namespace server
