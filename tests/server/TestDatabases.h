// The two databases the server's tests run on: a SQLite file in a temporary
// folder, and a real PostgreSQL server started for the test program
// (postgres.sh) and stopped at its end. Never a mock.
#pragma once

#include <string>

namespace server_test {

enum class Engine { SQLITE, POSTGRESQL };
const char* EngineName(Engine engine);

// The address of an empty database of its own on that engine; the
// PostgreSQL server starts at the first call and stops at the program's end.
std::string FreshDatabase(Engine engine);

// The throwaway PostgreSQL server's folder (for postgres.sh restart/kill).
std::string PostgresFolder();

// A temporary folder, removed at the program's end.
std::string TemporaryFolder();

}  // namespace server_test
