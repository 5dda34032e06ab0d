#pragma once
#include <string>

namespace testsupport {

// A database file made new in a folder of its own under the system's
// temporary folder, with every table the program declares; the folder goes
// when the object does.
class NewProgramDatabase {
public:
    explicit NewProgramDatabase(const std::string& label);
    ~NewProgramDatabase();
    NewProgramDatabase(const NewProgramDatabase&) = delete;
    NewProgramDatabase& operator=(const NewProgramDatabase&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

} // namespace testsupport
