#include <fstream>
#include <mutex>

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"

namespace db {

namespace {

std::mutex logMutex;
std::string& logPath()
{
    static std::string path;
    return path;
}

} // namespace

void setErrorLog(const std::string& path)
{
    std::lock_guard lock(logMutex);
    logPath() = path;
}

const std::string& errorLog()
{
    return logPath();
}

void logError(const Error& error)
{
    std::lock_guard lock(logMutex);
    if (logPath().empty())
        return;
    // A log that cannot be written must not turn one failure into another.
    std::ofstream out(logPath(), std::ios::app);
    if (out)
        out << rt::clock().now().toBr() << "  erro " << error.number() << "  " << error.detail() << '\n';
}

} // namespace db
