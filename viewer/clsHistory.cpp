/*
 * Keeps a short list of paths in order of use: Add puts a path at the front, Save writes the list
 * from front to back, and Load reads it back in that order through ReadTags.
 */
#include "viewer/clsHistory.h"

#include <algorithm>

#include "viewer/XMLCode.h"

namespace viewer {

void clsHistory::Add(const std::string& path)
{
    const auto found = std::find(entries_.begin(), entries_.end(), path);
    if (found != entries_.end())
        entries_.erase(found);
    entries_.insert(entries_.begin(), path);
    // Only a path not yet listed can bring the count to eleven; the cut then takes the last one.
    if (Count() > MaxEntries)
        entries_.resize(MaxEntries);
}

std::string clsHistory::Entry(int index) const
{
    return index >= 0 && index < Count() ? entries_[static_cast<std::size_t>(index)] : std::string();
}

void clsHistory::Load(const std::string& path)
{
    XMLCode::ReadFile(path, [this](const std::string& line) { ReadTags(line); });
}

void clsHistory::ReadTags(const std::string& line)
{
    const std::string trimmed = XMLCode::TrimBlanks(line);
    // Appending keeps the file's order, which calling Add would reverse.
    if (XMLCode::Head(trimmed) == "<Viewer-History>" && Count() < MaxEntries)
        entries_.push_back(XMLCode::XmlReadValue(trimmed));
}

void clsHistory::Save(const std::string& path) const
{
    if (XMLCode::XmlOpenFile(path, "ViewerHistoryDoc").starts_with("Err"))
        return;
    XMLCode::XmlOpenTag("HistorySettings");
    for (const std::string& e : entries_)
        XMLCode::XmlWriteElement("Viewer-History", e);
    XMLCode::XmlCloseTag("HistorySettings");
    XMLCode::XmlCloseFile();
}

} // namespace viewer
