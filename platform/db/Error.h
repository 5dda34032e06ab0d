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

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

} // namespace db
