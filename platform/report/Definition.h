#pragma once
// A report definition: what a report file says, parsed. A report file is one
// JSON document (see DefinitionReader for the keys); this is its in-memory
// form, which the engine runs and which an instance copy writes back out
// together with a snapshot of the data.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "platform/print/PageDocument.h"
#include "platform/runtime/Value.h"

namespace report {

// Credentials for a database that asks for them. Held in memory only: never
// written to an instance copy, a log or a message.
struct Logon {
    std::string server;
    std::string database;
    std::string user;
    std::string password;
};

struct TableRef {
    std::string alias;          // the name used in {Alias.Field}
    std::string location;       // the table's name in its database
    std::string databaseFile;   // relative to the report file's folder when not absolute
    Logon logon;
};

enum class JoinType { Inner, Left, OneRow };

// Joins a table to the records built so far. Inner drops a record without a
// match; Left keeps it with the table's fields Null; OneRow takes the table's
// first row for every record (single-row tables such as Parametros).
struct Join {
    std::string table;   // alias
    JoinType type = JoinType::Inner;
    std::vector<std::pair<std::string, std::string>> on;   // "Alias.Field" pairs, earlier table first
};

struct FormulaDef {
    std::string name;
    std::string expression;
};

enum class ValueType { Text, Number, Date, Bool };

struct ParameterDef {
    std::string name;
    ValueType type = ValueType::Text;
    std::string defaultValue;   // as typed ("05/03/2024" for a date, "12,50" for a number)
};

struct SortField {
    std::string expression;
    bool descending = false;
};

enum class TotalKind { Sum, Count, Min, Max, Average };

// A special field: a value the engine supplies rather than the data.
enum class Special { None, PageNumber, PageCount, PageNofM, PrintDate, PrintTime, Title };

struct Total {
    TotalKind kind = TotalKind::Sum;
    std::string expression;
    // The group level the total runs over: 0 is the outermost group; -1 the
    // whole report; Own (the default) the group of the band that holds the
    // cell, or the whole report outside group bands.
    static constexpr int Own = -2;
    int group = Own;
};

struct Cell {
    double x = 0;       // mm from the left margin
    double width = 0;   // mm; 0 = natural width, left-aligned
    std::string text;         // a literal, when no expression, total or special field
    std::string expression;   // a formula
    std::optional<Total> total;
    Special special = Special::None;
    std::string format;       // a pattern of rt::Format ("##,##0.00", "dd/mm/yyyy")
    print::Align align = print::Align::Left;
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<bool> bold;
    bool wrap = false;        // break into several lines within the width
};

struct BandLine {
    std::vector<Cell> cells;
    double height = 0;   // mm; 0 = one line of the tallest font used
};

struct BandImage {
    double x = 0, y = 0, width = 0, height = 0;
    std::string path;   // a formula giving the file path
};

// A subreport placed in a band: it runs its own definition (from its own
// report file, beside this one) over the rows whose link fields equal the
// current record's, and lays its report header, detail and report footer out
// in the band's place.
struct SubreportRef {
    std::string file;
    std::vector<std::pair<std::string, std::string>> links;   // {main field, subreport field}
};

struct Band {
    std::vector<BandLine> lines;
    std::vector<print::Line> rules;   // relative to the band's top-left corner
    std::vector<print::Box> boxes;
    std::vector<BandImage> images;
    std::vector<SubreportRef> subreports;   // laid out after the lines
    double minHeight = 0;
    bool empty() const
    {
        return lines.empty() && rules.empty() && boxes.empty() && images.empty() && subreports.empty() &&
               minHeight <= 0;
    }
};

struct Group {
    std::string by;   // formula whose change starts a new group
    bool descending = false;
    Band header;
    Band footer;
};

struct PageSetup {
    std::string size = "A4";   // A4, Letter, Legal
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    print::Font font{"Courier New", 9, false};
    double width() const;    // mm, orientation applied
    double height() const;
};

// The data a saved instance carries, so it renders without a database.
struct Snapshot {
    struct Table {
        std::string alias;
        std::vector<std::string> columns;
        std::vector<std::vector<rt::Value>> rows;
    };
    std::vector<Table> tables;
    std::string printDate;   // "dd/mm/yyyy hh:mm:ss" of the run that was saved
};

struct Definition {
    int format = 1;
    std::string title;
    PageSetup page;
    std::vector<TableRef> tables;
    std::vector<Join> joins;
    std::vector<FormulaDef> formulas;
    std::vector<ParameterDef> parameters;
    std::string selection;
    std::string groupSelection;
    std::vector<SortField> sort;
    std::vector<Group> groups;
    Band reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::optional<Snapshot> snapshot;
    // The definitions of the subreports by file name, run instead of their
    // files: a saved instance carries them so the copy needs no other file,
    // and the viewer gives the run its copies with the tables mapped.
    std::vector<std::pair<std::string, std::shared_ptr<Definition>>> subreports;

    // Letter case ignored; nullptr when absent.
    const FormulaDef* findFormula(const std::string& name) const;
    FormulaDef* findFormula(const std::string& name);
    int findTable(const std::string& alias) const;   // -1 when absent
};

} // namespace report
