/*
 * Gathers the settings of one report request and turns them into an engine run. The report file is
 * loaded once and kept; each run works on a copy of that definition with the formula slots put in,
 * from which the engine's input is prepared: database files, logons, sort and parameters. From
 * there a run either goes to its end at once, giving the document and the definition as it ran, or
 * is handed out as a progress object that lays out pages on demand. Rows come from the database,
 * or from the report's own snapshot when it holds one.
 */
#include "platform/report/ReportJob.h"

#include <algorithm>
#include <filesystem>
#include "platform/report/DbDataSource.h"
#include "platform/report/SnapshotDataSource.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/Error.h"
#include "platform/report/Formula.h"
#include "platform/report/Names.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"

namespace fs = std::filesystem;

namespace report {

namespace {

// "UID=ana;PWD=segredo" (also User, User ID, Password, Server, Database).
Logon parseConnect(const std::string& connect)
{
    Logon logon;
    std::size_t start = 0;
    // Each pass takes the part up to the next ';' or the end. In "UID=ana;PWD=segredo", 19
    // characters long, start goes 0, 8, 20, and 20 ends the loop.
    while (start <= connect.size()) {
        const std::size_t end = std::min(connect.find(';', start), connect.size());
        const std::string part = connect.substr(start, end - start);
        const auto eq = part.find('=');
        if (eq != std::string::npos) {
            const std::string key = Names::fold(rt::Trim(part.substr(0, eq)));
            // Split at the first '=' and not trimmed, so a password may hold '=' or outer spaces.
            // It cannot hold ';', which ends the part. Unknown keys are ignored, and a repeated
            // key takes its last value.
            const std::string value = part.substr(eq + 1);
            if (key == "uid" || key == "user" || key == "user id")
                logon.user = value;
            else if (key == "pwd" || key == "password")
                logon.password = value;
            else if (key == "server" || key == "dsn")
                logon.server = value;
            else if (key == "database" || key == "dbq")
                logon.database = value;
        }
        start = end + 1;
    }
    return logon;
}

} // namespace

void ReportJob::setFileName(std::string path)
{
    fileName_ = std::move(path);
    resolvedPath_.clear();
    // The next open() loads the new file. Changes made to the old definition through the reference
    // from open() go with it, and that reference is no longer valid.
    definition_.reset();
}

void ReportJob::setDataFiles(int table, std::string path)
{
    dataFiles_[table] = std::move(path);
}

std::string ReportJob::dataFiles(int table) const
{
    const auto it = dataFiles_.find(table);
    return it == dataFiles_.end() ? std::string() : it->second;
}

void ReportJob::setFormula(int slot, std::string text)
{
    // Trimming only decides whether the slot is blank; the text is stored as given.
    if (rt::Trim(text).empty())
        formulas_.erase(slot);
    else
        formulas_[slot] = std::move(text);
}

std::string ReportJob::formula(int slot) const
{
    const auto it = formulas_.find(slot);
    return it == formulas_.end() ? std::string() : it->second;
}

void ReportJob::setSortField(int slot, std::string field)
{
    if (rt::Trim(field).empty())
        sortFields_.erase(slot);
    else
        sortFields_[slot] = std::move(field);
}

void ReportJob::setTableLogon(int table, Logon logon)
{
    tableLogons_[table] = std::move(logon);
}

void ReportJob::setSubreportTableLogon(const std::string& subreport, int table, Logon logon)
{
    // Folded here and in tableLogon(), so the two find the same entry whatever the case of the
    // subreport's name.
    subreportLogons_[Names::fold(subreport)][table] = std::move(logon);
}

std::optional<Logon> ReportJob::tableLogon(int table, const std::string& subreport) const
{
    const std::map<int, Logon>* logons = &tableLogons_;
    // An empty name means the main report. A subreport with no logons gives nothing; it does not
    // fall back to the main report's.
    if (!subreport.empty()) {
        const auto sub = subreportLogons_.find(Names::fold(subreport));
        if (sub == subreportLogons_.end())
            return std::nullopt;
        logons = &sub->second;
    }
    const auto it = logons->find(table);
    return it == logons->end() ? std::nullopt : std::optional<Logon>(it->second);
}

std::string ReportJob::reportPath() const
{
    const auto found = ReportFiles::find(fileName_);
    if (!found)
        throw Error(err::FileNotFound, "Invalid file name.");
    return *found;
}

Definition& ReportJob::open()
{
    // The definition is set only when the load succeeds, so after an exception the next call tries
    // again. Callers get the kept object itself, so tables they remap carry into later runs.
    if (!definition_) {
        resolvedPath_ = reportPath();
        definition_ = DefinitionReader::load(resolvedPath_);
    }
    return *definition_;
}

// Needs open() to have run, since the report's name and folder come from resolvedPath_; both
// callers get there through withFormulas(). Databases and logons are added once per table, so
// index i in either list belongs to table i.
EngineInput ReportJob::prepare(const Definition& d) const
{
    EngineInput in;
    in.definition = d;
    in.reportName = fs::path(resolvedPath_).filename().string();
    in.reportFolder = fs::path(resolvedPath_).parent_path().string();
    const Logon connect = parseConnect(connect_);
    for (std::size_t i = 0; i < d.tables.size(); ++i) {
        const TableRef& t = d.tables[i];
        std::string file = dataFiles(static_cast<int>(i));
        // With no file set for the table, the one the report names is used, a relative name being
        // taken from the report's folder.
        if (rt::Trim(file).empty()) {
            const fs::path p(t.databaseFile);
            file = p.is_absolute() ? p.string() : (fs::path(in.reportFolder) / p).string();
        }
        // A file that is not found keeps its path as built, and its place in the list.
        if (const auto found = ReportFiles::find(file))
            file = *found;
        in.databaseFiles.push_back(file);

        // Later sources win field by field: the report's own logon, then the connect string, then
        // the user and password set singly. With "UID=ana" in the connect string and
        // setUserName("rui"), the user is "rui", while the server still comes from the report.
        Logon logon = t.logon;
        if (!connect.user.empty())
            logon.user = connect.user;
        if (!connect.password.empty())
            logon.password = connect.password;
        if (!connect.server.empty())
            logon.server = connect.server;
        if (!connect.database.empty())
            logon.database = connect.database;
        if (!user_.empty())
            logon.user = user_;
        if (!password_.empty())
            logon.password = password_;
        // A logon set for the table replaces the whole of it, so its empty fields do not fall back
        // to the sources above.
        if (const auto it = tableLogons_.find(static_cast<int>(i)); it != tableLogons_.end())
            logon = it->second;
        in.logons.push_back(std::move(logon));
    }
    in.subreportLogons = subreportLogons_;
    in.callerSelection = selection_;
    in.callerGroupSelection = groupSelection_;
    // The map runs in slot order, so slots 0 and 3 become the first and second sort keys; gaps do
    // not matter.
    for (const auto& [slot, text] : sortFields_) {
        SortField s;
        std::string e = rt::Trim(text);
        if (!e.empty() && (e[0] == '-' || e[0] == '+')) {
            // "-{Clientes.Codigo}" sorts descending by "{Clientes.Codigo}". Without a sign the
            // whole text is the expression and the direction stays at its default.
            s.descending = e[0] == '-';
            e.erase(0, 1);
        }
        s.expression = e;
        in.sortOverride.push_back(s);
    }
    in.parameters = parameters_;
    in.title = title_;
    return in;
}

Definition ReportJob::withFormulas()
{
    // A copy, so the slots never change the kept definition and a cleared slot has no effect on
    // the next run.
    Definition d = open();
    const std::string name = fs::path(resolvedPath_).filename().string();
    // In slot order: if two slots name the same formula, the higher one stands. The first slot
    // that fails ends the run before any data source is made.
    for (const auto& [slot, text] : formulas_) {
        Formula::Slot parsed;
        try {
            parsed = Formula::parseSlot(text);
        } catch (const FormulaSyntaxError& e) {
            throw Error(err::FormulaError, "Error in formula. Formulas(" + std::to_string(slot) + "): '" + text +
                                               "': " + e.what() + " (report " + name + ").");
        }
        FormulaDef* target = d.findFormula(parsed.name);
        if (!target)
            throw Error(err::UnknownFormula, "Invalid formula name. The report " + name + " has no formula \"" +
                                                 parsed.name + "\".");
        target->expression = parsed.expression;
    }
    return d;
}

// Members go in reverse order of declaration: the run first, then the source, then the snapshot
// that the source reads. Keep that order in the class.
ReportJob::Progress::~Progress() = default;

bool ReportJob::Progress::advance(std::size_t pages)
{
    return run_->advance(pages);
}

bool ReportJob::Progress::finished() const
{
    return run_->finished();
}

std::vector<print::Page> ReportJob::Progress::takePages()
{
    return run_->takePages();
}

std::vector<PageCountPatch> ReportJob::Progress::pageCountPatches() const
{
    return run_->pageCountPatches();
}

long ReportJob::Progress::detailCount() const
{
    return run_->detailCount();
}

std::unique_ptr<ReportJob::Progress> ReportJob::start()
{
    Definition d = withFormulas();
    // The constructor is private and open to ReportJob as a friend, which make_unique is not.
    std::unique_ptr<Progress> p(new Progress);
    p->input_ = prepare(d);
    p->input_.keepSnapshot = false;
    if (d.snapshot) {
        const auto saved = rt::DateTime::parse(d.snapshot->printDate);
        // A time set by the caller comes first, then the saved instance's print date if it parses,
        // then the clock.
        p->input_.printTime = printTime_ ? *printTime_ : saved ? *saved : rt::now();
        // The rows move into the progress object before the source is built on them, because d
        // ends with this function while the source lives on.
        p->snapshot_ = std::move(*d.snapshot);
        p->source_ = std::make_unique<SnapshotDataSource>(p->snapshot_);
    } else {
        p->input_.printTime = printTime_ ? *printTime_ : rt::now();
        p->source_ = std::make_unique<DbDataSource>();
    }
    p->input_.definition = std::move(d);
    // The rows now live in snapshot_, so the moved-from remainder is dropped.
    p->input_.definition.snapshot.reset();
    p->title_ = p->input_.title.empty() ? p->input_.definition.title : p->input_.title;
    // Started last, once the input and source are in their final place inside the progress object.
    p->run_ = Engine::start(p->input_, *p->source_);
    return p;
}

ReportJob::Output ReportJob::execute(bool keepSnapshot)
{
    Definition d = withFormulas();

    EngineInput in = prepare(d);
    in.keepSnapshot = keepSnapshot;
    EngineResult result;
    if (d.snapshot) {
        // A saved instance renders from its own data, as of the day it was saved.
        const auto saved = rt::DateTime::parse(d.snapshot->printDate);
        in.printTime = printTime_ ? *printTime_ : saved ? *saved : rt::now();
        // Reads the rows inside d, so d must stay as it is until this block ends; it is moved into
        // the output only afterwards.
        SnapshotDataSource source(*d.snapshot);
        result = Engine::run(in, source);
    } else {
        in.printTime = printTime_ ? *printTime_ : rt::now();
        DbDataSource source;
        result = Engine::run(in, source);
    }

    Output out;
    out.detailCount = result.detailCount;
    out.document = std::move(result.document);
    out.instance = std::move(d);
    out.instance.title = in.title.empty() ? out.instance.title : in.title;
    out.instance.selection = result.selection;
    out.instance.groupSelection = result.groupSelection;
    if (!in.sortOverride.empty())
        out.instance.sort = in.sortOverride;
    // Values given for this run become the defaults in the instance. A value whose name matches no
    // parameter is passed over here.
    for (ParameterDef& p : out.instance.parameters)
        for (const auto& [pname, value] : parameters_)
            if (Names::equal(pname, p.name))
                p.defaultValue = value;
    out.instance.snapshot = std::move(result.snapshot);
    // The subreports as they ran replace those the definition was given
    // (a saved instance's, or the viewer's mapped copies).
    for (auto& [file, sub] : result.subreports) {
        auto ran = std::make_shared<Definition>(std::move(sub));
        const auto given = std::find_if(out.instance.subreports.begin(), out.instance.subreports.end(),
                                        [&](const auto& s) { return Names::equal(s.first, file); });
        // The pointer is replaced, not the definition behind it, so the job's kept definition,
        // which may share that subreport, is unchanged.
        if (given != out.instance.subreports.end())
            given->second = std::move(ran);
        else
            out.instance.subreports.emplace_back(file, std::move(ran));
    }
    return out;
}

} // namespace report
