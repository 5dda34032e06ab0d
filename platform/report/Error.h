#pragma once
// Failures of the report engine. Each carries a number and a text in the
// manner of the outside engine the callers were written for, so the report
// host can show "Erro em: '<file>'." with the text and "Error Number: <n>",
// and can tell 20510 (a formula name the report does not define) apart.
#include <stdexcept>
#include <string>

namespace report {

namespace err {
inline constexpr int FileNotFound = 20507;      // no report file of that name
inline constexpr int UnknownFormula = 20510;    // a formula slot names no formula of the report
inline constexpr int FormulaError = 20515;      // syntax or type error in a formula
inline constexpr int CannotWrite = 20516;       // an export or instance file cannot be written
inline constexpr int BadDefinition = 20525;     // the report file cannot be read as a report
inline constexpr int DatabaseError = 20532;     // a database file cannot be opened or read
inline constexpr int UnknownField = 20533;      // a table, field or parameter the data does not have
inline constexpr int PrinterError = 20545;      // the printer refused the report
inline constexpr int RunFailed = 20599;         // the run stopped on a failure of another kind
} // namespace err

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
    int number() const { return number_; }
    std::string text() const { return what(); }

private:
    int number_;
};

// A failure of a run that is not the engine's own (memory, the file system,
// a library) as a report error, so that every window that runs a report
// tells it as it tells the engine's and stops the run.
inline Error RunFailure(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const Error*>(&e))
        return *own;
    return Error(err::RunFailed, std::string("Unable to run report. ") + e.what());
}

} // namespace report
