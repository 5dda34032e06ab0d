/*
 * Keeps a list of table mappings, each a report ID with an original and a new table name, and
 * works on one current entry. AddNew and Locate choose that entry; the setters and Delete act on
 * it and do nothing when there is none. Load turns each group of a file into one AddNew and its
 * setter calls, and Save writes the list back as the same groups.
 */
#include "viewer/clsMap.h"

#include "viewer/Globals.h"
#include "viewer/XMLCode.h"

namespace viewer {

const clsMap::Entry* clsMap::current() const
{
    return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

clsMap::Entry* clsMap::current()
{
    return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

void clsMap::AddNew()
{
    entries_.push_back({});
    current_ = Count() - 1;
}

void clsMap::Clear()
{
    entries_.clear();
    current_ = -1;
}

void clsMap::Locate(int index)
{
    current_ = index >= 0 && index < Count() ? index : -1;
}

void clsMap::Delete()
{
    if (!current())
        return;
    // The number stays, so the entry that followed becomes current: with three entries and 1
    // current, the former entry 2 moves to 1. After the last entry is deleted there is no current
    // one.
    entries_.erase(entries_.begin() + current_);
}

void clsMap::SetReportID(std::string v)
{
    if (Entry* e = current())
        e->reportId = std::move(v);
}

void clsMap::SetOriginalTable(std::string v)
{
    if (Entry* e = current())
        e->originalTable = std::move(v);
}

void clsMap::SetNewTable(std::string v)
{
    if (Entry* e = current())
        e->newTable = std::move(v);
}

// Entries are added behind those already held; call Clear first to replace them.
void clsMap::Load(const std::string& path)
{
    XMLCode::ReadFile(path, [this](const std::string& line) { ReadTags(line); });
}

void clsMap::ReadTags(const std::string& line)
{
    const std::string trimmed = XMLCode::TrimBlanks(line);
    if (trimmed.starts_with("<!"))
        return;
    if (trimmed == "<TableMap>") {
        AddNew();
        return;
    }
    const std::string head = XMLCode::Head(trimmed);
    // An element before the first group has no entry to go to and is
    // dropped.
    if (head == "<ReportMapID>")
        SetReportID(XMLCode::XmlReadValue(trimmed));
    else if (head == "<OriginalTable>")
        SetOriginalTable(XMLCode::XmlReadValue(trimmed));
    else if (head == "<NewTable>")
        SetNewTable(XMLCode::XmlReadValue(trimmed));
}

void clsMap::Save() const
{
    if (XMLCode::XmlOpenFile(ProgramFolder() + "/" + FileName, "TableMappingDoc").starts_with("Err"))
        return;
    for (const Entry& e : entries_) {
        XMLCode::XmlOpenTag("TableMap");
        XMLCode::XmlWriteElement("ReportMapID", e.reportId);
        XMLCode::XmlWriteElement("OriginalTable", e.originalTable);
        XMLCode::XmlWriteElement("NewTable", e.newTable);
        XMLCode::XmlCloseTag("TableMap");
    }
    XMLCode::XmlCloseFile();
}

} // namespace viewer
