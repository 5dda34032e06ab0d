#pragma once
// The report files most recently used, newest first, at most MaxEntries.
// Kept in "History.xml": <ViewerHistoryDoc><HistorySettings> and one
// <Viewer-History> element per path, newest first.
#include <string>
#include <vector>

namespace viewer {

class clsHistory {
public:
    static constexpr int MaxEntries = 10;
    static constexpr const char* FileName = "History.xml";

    void Clear() { entries_.clear(); }
    // Puts the path at the top, moving it there when it is already listed
    // (compared exactly, letter case counting); the oldest of eleven goes.
    void Add(const std::string& path);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry 0 is the most recent; empty outside the list.
    std::string Entry(int index) const;

    // Adds the paths of the file after those held, up to MaxEntries.
    void Load(const std::string& path);
    void Save(const std::string& path) const;

private:
    void ReadTags(const std::string& line);
    std::vector<std::string> entries_;
};

} // namespace viewer
