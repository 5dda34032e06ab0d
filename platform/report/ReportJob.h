#pragma once
// One report request, as the report host (and the report viewer) makes it:
// the report file, the database files, logon, formula slots, selection
// formulas and title, then run. A job is used once per request; the host
// drops it when it closes, so nothing of one request reaches the next.
//
//   report::ReportJob job;
//   job.setFileName(folder + "RNotaA.rpt");
//   job.setDataFile(databasePath);
//   job.setFormula(0, "DataInicial = Date(1900, 01, 01)");
//   job.setSelectionFormula("{Clientes.Codigo} = " + report::Formula::quote(code));
//   print::PageDocument page = job.run();     // throws report::Error
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/print/PageDocument.h"
#include "platform/report/Definition.h"
#include "platform/report/Engine.h"
#include "platform/runtime/Date.h"

namespace report {

class ReportJob {
public:
    // The full path of the report file; its name is found without regard to
    // letter case when the job runs.
    void setFileName(std::string path);
    const std::string& fileName() const { return fileName_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& title() const { return title_; }

    // The database file of table 0 (DataFile) or of table i (DataFiles(i)).
    // Unset: the file the report names, beside the report file.
    void setDataFile(std::string path) { setDataFiles(0, std::move(path)); }
    void setDataFiles(int table, std::string path);
    std::string dataFiles(int table) const;

    // Credentials, kept in memory for the data layer only: never written,
    // logged or shown. Connect takes "UID=...;PWD=..." (also User/Password).
    void setConnect(std::string connect) { connect_ = std::move(connect); }
    void setUserName(std::string user) { user_ = std::move(user); }
    void setPassword(std::string password) { password_ = std::move(password); }

    // Formula slot i: "Name = expression", replacing the report's formula of
    // that name. An empty text clears the slot.
    void setFormula(int slot, std::string text);
    std::string formula(int slot) const;
    void setSelectionFormula(std::string formula) { selection_ = std::move(formula); }
    const std::string& selectionFormula() const { return selection_; }
    void setGroupSelectionFormula(std::string formula) { groupSelection_ = std::move(formula); }
    const std::string& groupSelectionFormula() const { return groupSelection_; }
    // Sort field slot i: "+{Table.Field}" or "-{Table.Field}"; any set slot
    // replaces the report's own sort.
    void setSortField(int slot, std::string field);
    // A value for a parameter field {?Name}, as typed.
    void setParameter(const std::string& name, std::string value) { parameters_[name] = std::move(value); }
    // The moment the report is printed at (CurrentDate, print date and time);
    // the program clock's now when not set.
    void setPrintTime(rt::DateTime t) { printTime_ = t; }

    // Loads the report file (Error 20507 when missing, 20525 when unreadable)
    // so that its tables can be examined and remapped before the run.
    Definition& open();
    bool isOpen() const { return definition_.has_value(); }
    // The logon of table i for this run (the viewer's stored logons), of the
    // main report or, named by its file, of a subreport.
    void setTableLogon(int table, Logon logon);
    void setSubreportTableLogon(const std::string& subreport, int table, Logon logon);
    // The logon given to a table for this run; none when it was given none.
    std::optional<Logon> tableLogon(int table, const std::string& subreport = {}) const;

    struct Output {
        print::PageDocument document;
        // The definition as it ran, with the data snapshot: what an instance
        // copy saves.
        Definition instance;
        long detailCount = 0;
    };

    // Runs the report. Throws report::Error.
    Output execute() { return execute(true); }
    // The document only: no snapshot is kept, so a long report's rows are
    // let go as its pages are made.
    print::PageDocument run() { return execute(false).document; }

    // A report being laid out for a preview, a few pages at a time; it keeps
    // no snapshot. Every call throws report::Error as execute() does.
    //
    //   auto progress = job.start();
    //   progress->advance(1);                  // the first page
    //   view.setDocument(...progress->takePages()...);
    //   while (!progress->advance(20)) ...     // the rest, a few at a time
    class Progress {
    public:
        ~Progress();
        // Lays out until `pages` more pages are finished or the report ends;
        // true once it has ended.
        bool advance(std::size_t pages);
        bool finished() const;
        // The document's title.
        const std::string& title() const { return title_; }
        // The finished pages not taken yet, in order, moved out.
        std::vector<print::Page> takePages();
        // Once finished: the page counts ("page N of M") to write into the
        // pages taken before.
        std::vector<PageCountPatch> pageCountPatches() const;
        // The records the report prints.
        long detailCount() const;

    private:
        friend class ReportJob;
        Progress() = default;
        EngineInput input_;
        Snapshot snapshot_;   // a saved instance's rows, which source_ reads
        std::unique_ptr<DataSource> source_;
        std::unique_ptr<EngineRun> run_;
        std::string title_;
    };
    // Loads the report, reads and sorts its records; lays out nothing yet.
    std::unique_ptr<Progress> start();

private:
    std::string reportPath() const;
    EngineInput prepare(const Definition& d) const;
    Output execute(bool keepSnapshot);
    // The definition with the formula slots applied. Throws report::Error.
    Definition withFormulas();

    std::string fileName_;
    std::string resolvedPath_;
    std::string title_;
    std::map<int, std::string> dataFiles_;
    std::string connect_, user_, password_;
    std::map<int, std::string> formulas_;
    std::string selection_, groupSelection_;
    std::map<int, std::string> sortFields_;
    std::map<std::string, std::string> parameters_;
    std::map<int, Logon> tableLogons_;
    std::map<std::string, std::map<int, Logon>> subreportLogons_;   // by folded file name
    std::optional<rt::DateTime> printTime_;
    std::optional<Definition> definition_;
};

} // namespace report
