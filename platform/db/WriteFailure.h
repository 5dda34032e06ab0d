#pragma once
// A failure put into a chosen write, for the tests that prove what a
// failed write leaves behind; the program itself never sets one. Called
// before each step that writes on a shared connection: the BEGIN IMMEDIATE
// that takes the file's write lock, a statement that changes rows or the
// schema, the COMMIT. A nonzero SQLite result code returned makes that step
// fail with it, as SQLite's own failure would (the statement does not run);
// an empty function stops it.
#include <functional>
#include <string>

struct sqlite3_stmt;

namespace db {

struct Connection;

enum class WriteStep { Begin, Change, Commit };
using WriteFailure = std::function<int(const std::string& file, WriteStep step, bool inTransaction)>;
void injectWriteFailures(WriteFailure failure);

// The same for a read: called before each step of a statement that changes
// nothing on a shared connection (a screen's next code, a list shown again),
// with the statement's text, so that a test can fail the read that follows
// a stored write.
using ReadFailure = std::function<int(const std::string& file, const char* sql)>;
void injectReadFailures(ReadFailure failure);

// A code returned with EngineFailure added is met by the engine itself
// first: a statement on the connection that reads the file runs a function
// failing with that code inside SQLite, which then does what it does when a
// disk fails a page read (an I/O error, a full disk or no memory inside a
// write transaction rolls the whole transaction back, reads included); the
// step then fails with the same code. The failure is the engine's, not a step
// skipped behind its back.
inline constexpr int EngineFailure = 1 << 30;

// The result code the injected failure gives the step `statement` is about
// to run on `connection`; 0 (SQLITE_OK) when none.
int injectedFailure(Connection& connection, sqlite3_stmt* statement);

}  // namespace db
