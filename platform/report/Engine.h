#pragma once
// The engine: a definition and its data become a page document.
//
// A run reads every table, joins them into records (the first table drives;
// each other table joins inner, left or as one row; a table no join names
// joins as one row), keeps the records that pass the selection (the report's
// own AND the caller's), sorts them by the groups (outer to inner) and then
// the sort fields, drops the outermost groups that fail the group selection,
// computes the totals, and lays the bands out page by page. Page counts are
// filled in once every page exists.
//
// From a database the records come through one statement that joins, selects
// and orders what SQL can judge as the engine would (SqlPlan.h), reading only
// the fields the report uses; from a saved instance's snapshot the tables are
// read whole and joined here.
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "platform/print/PageDocument.h"
#include "platform/report/DataSource.h"
#include "platform/report/Definition.h"
#include "platform/runtime/Date.h"

namespace report {

struct EngineInput {
    Definition definition;       // with the caller's formula slots already applied
    std::string reportName;      // the report file's name, for messages
    std::string reportFolder;    // where relative image and subreport paths start
    std::vector<std::string> databaseFiles;   // one per table, absolute
    std::vector<Logon> logons;                // one per table
    // The logons of subreports' tables, by folded subreport file name and
    // table position; a table without one takes the main report's first.
    std::map<std::string, std::map<int, Logon>> subreportLogons;
    std::string callerSelection;
    std::string callerGroupSelection;
    std::vector<SortField> sortOverride;      // replaces the report's sort when not empty
    std::map<std::string, std::string> parameters;   // name -> value as typed
    std::string title;           // the caller's title; the definition's when empty
    rt::DateTime printTime;      // "today" for CurrentDate and the print date
    // Keep the printed rows for a saved instance's snapshot; a preview or a
    // printout that is never saved leaves them behind as its pages are made.
    bool keepSnapshot = true;
};

struct EngineResult {
    print::PageDocument document;
    Snapshot snapshot;           // the rows the printed records came from
    long detailCount = 0;        // records printed
    std::string selection;       // the selection that was applied, own and caller's merged
    std::string groupSelection;
    // The definitions of the subreports that ran, by file name, for the
    // instance copy to carry.
    std::vector<std::pair<std::string, Definition>> subreports;
};

// A page count ("page N of M") to write into a page handed out before the
// last page existed.
struct PageCountPatch {
    std::size_t page;   // from 0
    std::size_t item;   // the text run's place among the page's items
    std::string text;
};

// A report laid out a few pages at a time, so that a preview can show its
// first pages while the rest are made. Every call may throw what
// Engine::run throws.
class EngineRun {
public:
    virtual ~EngineRun() = default;
    // Lays out until `pages` more pages are finished or the report ends;
    // true once it has ended.
    virtual bool advance(std::size_t pages) = 0;
    virtual bool finished() const = 0;
    // The finished pages not handed out yet, in order, moved out.
    virtual std::vector<print::Page> takePages() = 0;
    // Once finished: the page counts of the pages handed out.
    virtual std::vector<PageCountPatch> pageCountPatches() const = 0;
    // Lays out the rest; the result's document holds the pages not handed out.
    virtual EngineResult finish() = 0;
    // The records the report prints.
    virtual long detailCount() const = 0;
};

class Engine {
public:
    // Throws report::Error (20515 formula errors, 20533 unknown tables, fields
    // or parameters, 20532 database errors), naming the report and the
    // expression.
    static EngineResult run(const EngineInput& input, DataSource& source);
    // Reads, selects and sorts the records; lays out nothing yet. `input` and
    // `source` must outlive the run.
    static std::unique_ptr<EngineRun> start(const EngineInput& input, DataSource& source);
};

} // namespace report
