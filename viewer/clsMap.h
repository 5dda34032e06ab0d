#pragma once
// The table mappings: in the location of a report's table, replace one text
// (the table as the report names it) by another, for one report identifier
// or, with an empty one, for every report. Kept in "TableMap.xml":
//
//   <TableMappingDoc>
//   <TableMap>
//   <ReportMapID>...</ReportMapID><OriginalTable>...</OriginalTable><NewTable>...</NewTable>   (one per line)
//   </TableMap>
//   </TableMappingDoc>
//
// The list grows as far as mappings are added. The file carries no count, so
// a build that kept a fixed number of mappings still reads the first ones of
// a longer file, in the order they apply.
#include <string>
#include <vector>

namespace viewer {

class clsMap {
public:
    static constexpr const char* FileName = "TableMap.xml";

    void AddNew();
    void Clear();
    int Count() const { return static_cast<int>(entries_.size()); }
    void Locate(int index);
    // Removes the current entry; the current number stays.
    void Delete();

    std::string ReportID() const { return current() ? current()->reportId : std::string(); }
    std::string OriginalTable() const { return current() ? current()->originalTable : std::string(); }
    std::string NewTable() const { return current() ? current()->newTable : std::string(); }
    void SetReportID(std::string v);
    void SetOriginalTable(std::string v);
    void SetNewTable(std::string v);

    // Adds the mappings of a file; a missing file adds nothing.
    void Load(const std::string& path);
    // Writes the whole list to "TableMap.xml" in the settings folder.
    void Save() const;

private:
    struct Entry {
        std::string reportId, originalTable, newTable;
    };
    void ReadTags(const std::string& line);
    const Entry* current() const;
    Entry* current();

    std::vector<Entry> entries_;
    int current_ = -1;
};

} // namespace viewer
