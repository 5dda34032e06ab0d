#pragma once
// Database failures carry the numbers the screens tell apart.
#include <stdexcept>
#include <string>

namespace db {

namespace err {
inline constexpr int DuplicateKey = 3022;
inline constexpr int RecordLocked = 3218;
inline constexpr int ObjectNotFound = 3078;     // table or query not found
inline constexpr int RecordDeleted = 3167;
inline constexpr int LockedByOtherUser = 3260;
inline constexpr int TableLocked = 3262;
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int NotUpdatable = 3027;
inline constexpr int FieldNotFound = 3265;
inline constexpr int NoEditInProgress = 3020;
inline constexpr int CannotOpenFile = 3044;
inline constexpr int SyntaxError = 3075;
inline constexpr int General = 3000;
inline constexpr int IndexNotFound = 3015;      // not an index of this table
inline constexpr int NoTransaction = 3034;      // commit or rollback without a transaction
inline constexpr int NotSupported = 3251;       // operation not offered by this kind of record set
inline constexpr int ObjectClosed = 3420;       // the record set or database was closed
} // namespace err

// what() is a sentence a clerk can read, in Portuguese for the failures the
// database engine reports; detail() keeps the engine's own text and the
// statement, which go to the error log (see setErrorLog), never on screen.
class Error : public std::runtime_error {
public:
    Error(int number, const std::string& text, std::string detail = {})
        : std::runtime_error(text), number_(number), detail_(std::move(detail)) {}
    int number() const { return number_; }
    const std::string& detail() const { return detail_; }
    // The engine's extended result code when the engine reported the
    // failure; 0 for a failure of the program's own.
    int engineCode() const { return engineCode_; }
    void setEngineCode(int code) { engineCode_ = code; }

private:
    int number_;
    std::string detail_;
    int engineCode_ = 0;
};

// The file that every failure reported by the database engine is appended
// to, with its number, the engine's text and the statement; empty (the
// default) keeps no log.
void setErrorLog(const std::string& path);
const std::string& errorLog();

} // namespace db
