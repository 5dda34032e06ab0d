#pragma once
// Another workstation on the shop's file, for the races between a screen's
// display and its save: statements it commits on a connection of its own,
// and a driver that lets it act while a question is on the screen.
#include <sqlite3.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/db/SqlFunctions.h"

namespace testsupport {

// Runs `sql` (one statement or several) on a connection of its own to the
// file at `path` and commits it, as another workstation would.
inline void RunElsewhere(const std::string& path, const std::string& sql)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(handle);
        throw std::runtime_error("second connection");
    }
    sqlite3_busy_timeout(handle, 1000);
    db::SqlFunctions::registerOn(handle);   // a workstation of ours: the text columns' collation
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(handle);
    if (rc != SQLITE_OK)
        throw std::runtime_error("other workstation: " + message);
}

// A driver that runs some work the first time a message box whose text
// begins with a given text is shown, before the box is answered: the other
// workstation acting while this one's clerk reads the question. Given a way
// to tell whether this process holds a write transaction (`writing`), it
// keeps the text of every box shown meanwhile, when every other workstation
// would wait on the clerk.
class RacingDriver : public ui::Driver {
public:
    using ui::Driver::Driver;
    void whileAsking(std::string textStart, std::function<void()> work)
    {
        textStart_ = std::move(textStart);
        work_ = std::move(work);
    }
    std::function<bool()> writing;
    std::vector<std::string> boxesWhileWriting;

    int messageBox(const ui::MessageRequest& r) override
    {
        if (writing && writing())
            boxesWhileWriting.push_back(r.text);
        if (work_ && r.text.rfind(textStart_, 0) == 0) {
            auto work = std::move(work_);
            work_ = nullptr;
            work();
        }
        return ui::Driver::messageBox(r);
    }

private:
    std::string textStart_;
    std::function<void()> work_;
};

}  // namespace testsupport
