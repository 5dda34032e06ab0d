/*
 * Runs a report definition against a data source and lays its records out as printed pages. Run
 * works in a fixed order: it compiles the formulas, reads the tables (through one SQL statement
 * when a plan can be made, whole otherwise), binds names to columns, selects, sorts and totals the
 * records, and then places bands page by page. Formulas see a record through RecordContext, which
 * has Run fetch the rows and fields left for later when they are first asked for. A subreport is
 * another Run that writes into the main report's Layout and has the main report turn the pages.
 * Engine::run lays out everything in one call and Engine::start a few pages at a time; both turn a
 * FormulaFailure into an Error that names the report.
 */
#include "platform/report/Engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <optional>
#include <unordered_map>
#include <utility>
#include "platform/print/FontMetrics.h"
#include "platform/report/Error.h"
#include "platform/report/Evaluator.h"
#include "platform/report/Formula.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/Names.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/SqlPlan.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace report {

namespace {

// A formula failure located in the text it came from; turned into an Error
// with the report's name at the top of the run.
struct FormulaFailure {
    // The place in the report, such as "detail" or "group 1 header"; formulaError puts it before
    // the formula's text.
    std::string where;
    std::string text;
    std::string message;
};

// A parsed formula with the place it came from, so that a failure in binding or evaluation can
// still name it. Run::all_ owns them one allocation each, so the plain pointers kept elsewhere
// stay good while all_ grows.
struct Compiled {
    std::string where;
    Formula formula;
};

// A value as text for matching by equality, used by joins and subreport links. The leading letter
// keeps the kinds apart: the text "1" gives "s1" and can never match the number 1. Integers,
// doubles and currency all go through Currency, so 5 and 5.0 give the same key, and a double
// counts only to Currency's precision. Texts match exactly, letter case included. Null gives an
// empty string, so callers have to deal with Null themselves.
std::string joinKey(const rt::Value& v)
{
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, rt::Null>)
                return {};
            else if constexpr (std::is_same_v<T, std::string>)
                return "s" + x;
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return "n" + std::to_string(rt::Currency::fromUnits(x).raw());
            else if constexpr (std::is_same_v<T, double>)
                return "n" + std::to_string(rt::Currency::fromDouble(x).raw());
            else if constexpr (std::is_same_v<T, rt::Currency>)
                return "n" + std::to_string(x.raw());
            else if constexpr (std::is_same_v<T, rt::DateTime>)
                return "d" + x.toIso();
            else
                return x ? "b1" : "b0";
        },
        v.storage());
}

// The place of a value's type in the sort order: Null, yes/no, number, date, then text.
int typeRank(const FormulaValue& v)
{
    return v.isNull() ? 0 : v.isBool() ? 1 : v.isNumber() ? 2 : v.isDate() ? 3 : 4;
}

// Sort order: Null first, then by value; values of different types by type.
int orderValues(const FormulaValue& a, const FormulaValue& b)
{
    const int ra = typeRank(a), rb = typeRank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (a.isText())
        return a.text() < b.text() ? -1 : a.text() == b.text() ? 0 : 1;
    if (a.isNumber())
        return a.number() < b.number() ? -1 : a.number() == b.number() ? 0 : 1;
    if (a.isDate())
        return a.date() < b.date() ? -1 : a.date() == b.date() ? 0 : 1;
    // No comes before yes.
    if (a.isBool())
        return a.boolean() == b.boolean() ? 0 : a.boolean() ? 1 : -1;
    // Two Nulls are equal.
    return 0;
}

// What a cell that may not grow prints of its text in `room` mm: all of it
// when it fits, else a text cut where it reaches the edge. A figure or a date
// is never cut, as what is left would read as another amount or day: one
// that does not fit fills the cell with '#' instead.
std::string fitText(const std::string& text, double room, const print::Font& font, bool figure)
{
    // The small slack absorbs rounding in the widths, so a text exactly as wide as its cell is not
    // cut.
    if (print::FontMetrics::textWidth(text, font) <= room + 1e-6)
        return text;
    const double each = print::FontMetrics::charWidth(font);
    // How many characters fit, counting each one as equally wide: a room of 20 mm with characters
    // of 1.9 mm takes 10. No room or a zero character width gives 0, which also avoids the
    // division by zero.
    const std::size_t fits = room > 0 && each > 0 ? static_cast<std::size_t>(std::floor((room + 1e-6) / each)) : 0;
    if (figure)
        return std::string(fits, '#');
    std::string cut = rt::Left(text, fits);
    // Blanks left at the cut are dropped: "Maria da Silva" cut to six characters gives "Maria".
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut;
}

// Breaks a text into lines no wider than `width`. Words gather in `current` until the next one
// does not fit, and a newline ends the line even when it is empty, so "a\n\nb" gives three lines.
// The result has at least one line, an empty one for an empty text, and measure relies on that for
// the cell's height.
std::vector<std::string> wrapText(const std::string& text, double width, const print::Font& font)
{
    std::vector<std::string> lines;
    std::string current;
    auto fits = [&](const std::string& s) { return print::FontMetrics::textWidth(s, font) <= width + 1e-6; };
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The loop also runs with i == n, which happens when the text ends in a blank or a newline;
    // the word is then empty and the search finds nothing, which ends the loop. A final newline
    // adds no empty line: "A\n" gives one line.
    while (i <= n) {
        const std::size_t space = text.find_first_of(" \n", i);
        const std::size_t end = space == std::string::npos ? n : space;
        std::string word = text.substr(i, end - i);
        // Blanks at the start of a line are lost, as an empty word leaves `current` empty; several
        // blanks between two words of the same line are kept.
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (fits(candidate)) {
            current = candidate;
        } else {
            if (!current.empty())
                lines.push_back(current);
            current.clear();
            // A word wider than the cell is cut where it reaches the edge.
            while (!fits(word)) {
                // At least one character is taken each time, even when not one fits. Otherwise the
                // word would never get shorter and the loop would not end. With room for four,
                // "ABCDEFGHIJ" gives "ABCD" and "EFGH", and "IJ" begins the next line.
                std::size_t take = 1;
                while (take < rt::Len(word) && fits(rt::Left(word, take + 1)))
                    ++take;
                lines.push_back(rt::Left(word, take));
                word = rt::Mid(word, take + 1);
            }
            current = word;
        }
        if (space != std::string::npos && text[space] == '\n') {
            lines.push_back(current);
            current.clear();
        }
        if (space == std::string::npos)
            break;
        i = space + 1;
    }
    if (!current.empty() || lines.empty())
        lines.push_back(current);
    return lines;
}

// A page count cell that was placed as an empty run because the number of pages was not known yet.
// `page` and `item` are indexes into the laid-out pages, so items already placed must not be
// removed or reordered before layoutUntil fills the counts in.
struct PendingCount {
    std::size_t page;
    std::size_t item;
    Special special;
    // The number of the page the cell stands on, kept because "N de M" needs both numbers.
    int pageNumber;
    double room;   // mm the count may take across
    print::FontRef font;
};

// The pages being laid out, shared by a report and its subreports.
struct Layout {
    print::PageDocument doc;
    std::vector<PendingCount> pending;
    // The number of the page being laid out; the first one is 1.
    int pageNumber = 0;
    // Where the next band of the body goes, in mm from the top of the page.
    double y = 0;
    // The room kept free for the page footer above the bottom margin.
    double footerHeight = 0;
    // Whether a body band already stands on the current page. Headers placed by startPage do not
    // count.
    bool bodyPlaced = false;
};

// A subreport's tables go by "File.rpt/Alias" in a saved snapshot.
class PrefixedSource : public DataSource {
public:
    PrefixedSource(DataSource& inner, std::string prefix) : inner_(inner), prefix_(std::move(prefix)) {}
    TableData read(const TableRef& table, const std::string& file, const Logon& logon) override
    {
        // The alias is changed in a copy, as the caller's table is const and its own alias must
        // stay as it is.
        TableRef t = table;
        t.alias = prefix_ + table.alias;
        return inner_.read(t, file, logon);
    }
    std::optional<TableShape> shape(const TableRef& table, const std::string& file, const Logon& logon) override
    {
        TableRef t = table;
        t.alias = prefix_ + table.alias;
        return inner_.shape(t, file, logon);
    }
    // A statement is passed on unchanged, as only table reads and shapes carry an alias to prefix.
    void stream(const std::string& file, const SqlQuery& query,
                const std::function<void(std::vector<rt::Value>&)>& row) override
    {
        inner_.stream(file, query, row);
    }
    void fetch(const std::string& file, const SqlQuery& query,
               const std::function<void(std::vector<rt::Value>&)>& row) override
    {
        inner_.fetch(file, query, row);
    }

private:
    DataSource& inner_;
    std::string prefix_;
};

class Run;
class SteppedRun;

// Holds the source's reads for a scope, so that the row by row fetches of a
// few pages share one read of the file.
class HeldReads {
public:
    // A null source makes the object do nothing, which is what a report whose tables were read
    // whole uses.
    explicit HeldReads(DataSource* source) : source_(source)
    {
        if (source_)
            source_->holdReads(true);
    }
    ~HeldReads()
    {
        if (source_) {
            // Destructors are noexcept, so an Error that got out of here would end the program.
            try {
                source_->holdReads(false);
            } catch (const Error&) {
                // Ending a read changes nothing; the next read begins afresh.
            }
        }
    }
    // A copy would end the same hold twice.
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;
    // Ends the hold and begins another, so that others get a turn at the file. Unlike the
    // destructor it lets an Error through to the caller.
    void renew()
    {
        if (source_) {
            source_->holdReads(false);
            source_->holdReads(true);
        }
    }

private:
    DataSource* source_;
};

// Evaluation over one record (row numbers per table, -1 for a Null row).
class RecordContext : public FormulaContext {
public:
    // Takes its sizes from the run's list of formulas, so it may be made only after the run has
    // compiled them.
    explicit RecordContext(Run& run);
    // Keeps the pointer and not a copy: the row numbers must stay in place while the context uses
    // them. Null means no record.
    void setRecord(const int* record);
    FormulaValue field(const Expr& e) const override;
    // The field's value as the data holds it; none outside a record.
    const rt::Value* stored(const Expr& e) const;
    FormulaValue formula(const Expr& e) const override;
    FormulaValue parameter(const Expr& e) const override;
    rt::Date today() const override;

private:
    Run& run_;
    const int* record_ = nullptr;
    // One slot per named formula with its result for the current record, so a formula used by
    // several cells is worked out once. It is mutable because evaluation goes through a const
    // context.
    mutable std::vector<std::optional<FormulaValue>> memo_;
    // Marks the formulas now being evaluated; meeting a marked one again means a formula that
    // refers to itself.
    mutable std::vector<char> busy_;
};

// A total cell after compiling. Its index in totals_ is its id, which totalOf_ and totalCache_ use
// as well.
struct TotalSpec {
    TotalKind kind;
    int level;                // -1 report, else group level
    Compiled* of = nullptr;   // may be empty for count
};

// One run of one report, main report or subreport. It holds references to its input and to the
// definition inside it, and finds cells and images by their address there, so the input must
// outlive the run and must not change meanwhile. A main report is its own owner and has its own
// layout; subRun points a subreport at the main report's.
class Run {
    friend class SteppedRun;

public:
    explicit Run(const EngineInput& in) : in_(in), def_(in.definition) {}

    // Reads, selects, sorts and totals the records.
    void begin(DataSource& source)
    {
        source_ = &source;
        // Being its own owner is what marks this run as the main report.
        owner_ = this;
        out_ = &ownLayout_;
        prepare(source);
        spans();
    }

    EngineResult execute(DataSource& source)
    {
        begin(source);
        // The largest size stands for "no limit": that many pages are never finished, so the
        // layout runs to the end of the report.
        layoutUntil(static_cast<std::size_t>(-1));
        return result();
    }

    // Once every page is laid out: the document (the pages not taken) and
    // what a saved instance keeps.
    EngineResult result()
    {
        EngineResult result;
        result.document.title = out_->doc.title;
        // When pages were taken, their places hold empty pages, so only those from taken_ onward
        // are moved out.
        if (taken_ == 0)
            result.document.pages = std::move(out_->doc.pages);
        else
            result.document.pages.assign(std::make_move_iterator(out_->doc.pages.begin() + static_cast<std::ptrdiff_t>(taken_)),
                                         std::make_move_iterator(out_->doc.pages.end()));
        // The snapshot moves the rows out of the tables, so nothing can be printed from this run
        // afterwards.
        if (in_.keepSnapshot)
            result.snapshot = snapshot();
        for (const auto& [name, sub] : subs_)
            result.subreports.emplace_back(sub->file_, sub->def_);
        // The records that passed both selections, whether or not the detail band prints anything.
        result.detailCount = static_cast<long>(order_.size());
        result.selection = mergedText(def_.selection, in_.callerSelection);
        result.groupSelection = mergedText(def_.groupSelection, in_.callerGroupSelection);
        return result;
    }

    // Read by RecordContext.
    std::vector<TableData> tables_;
    // The named formulas in the order of the definition. A formula reference is bound to its index
    // here, and the same index finds its slot in RecordContext's memo.
    std::vector<Compiled*> formulaList_;
    // In the order of the definition's parameters; a bound parameter reference holds the index.
    std::vector<FormulaValue> paramValues_;
    // The day of the input's print time and not of the clock, so the same input gives the same
    // result on another day.
    rt::Date today_;

    // A field of a record's row: a row found only when first printed is
    // found now, and a row's later fields are read when first asked for.
    const rt::Value& value(const int* record, std::size_t table, std::size_t column)
    {
        // One Null shared by all callers, as the function returns a reference and a record without
        // a row has no value to refer to.
        static const rt::Value null;
        int row = record[table];
        // resolve writes the row it finds into the record, hence the cast: the context sees a
        // const record, but the numbers belong to this run's own records_.
        if (row == Unresolved)
            row = resolve(const_cast<int*>(record), table);
        if (row < 0)
            return null;
        const auto r = static_cast<std::size_t>(row);
        // The first keyCount_ columns came with the statement. With a count of 2, columns 0 and 1
        // are there from the start, while column 2 makes the whole rest of the row load unless it
        // is loaded already.
        if (plan_ && !loaded(table, r) && column >= keyCount_[table])
            load(table, r);
        return tables_[table].rows[r][column];
    }

    // Evaluates a compiled formula and gives a type failure the place and text it came from, which
    // the evaluator does not know.
    FormulaValue evaluate(Compiled& c, const RecordContext& ctx) const
    {
        try {
            return Evaluator::evaluate(c.formula, ctx);
        } catch (const FormulaTypeError& e) {
            throw FormulaFailure{c.where, c.formula.text(), e.what()};
        }
    }

private:
    // Joins the report's own condition and the caller's into one text for the result. The brackets
    // keep an "or" within one side: "A or B" with "C" gives "(A or B) and (C)". A blank side
    // leaves the other alone, without brackets.
    static std::string mergedText(const std::string& own, const std::string& caller)
    {
        const std::string a = rt::Trim(own), b = rt::Trim(caller);
        if (a.empty())
            return b;
        if (b.empty())
            return a;
        return "(" + a + ") and (" + b + ")";
    }

    // Parses a formula and keeps it in all_. bind covers what all_ holds at that moment, and
    // usedFields collects the fields from it, so a formula must be compiled before the data is
    // read; one compiled later, as subRun does, needs its own call of bindOne.
    Compiled* compileOne(const std::string& where, const std::string& text)
    {
        auto c = std::make_unique<Compiled>();
        c->where = where;
        try {
            c->formula = Formula::parse(text);
        } catch (const FormulaSyntaxError& e) {
            // The parser counts characters from 0, the message from 1.
            throw FormulaFailure{where, text, std::string(e.what()) + " (at character " + std::to_string(e.position() + 1) + ")"};
        }
        all_.push_back(std::move(c));
        return all_.back().get();
    }

    // Compiles a band's totals, expressions and image paths and files them by the address of their
    // cell or image. `level` is the group the band belongs to, -1 for a band of the report itself;
    // a total over its own group takes that level.
    void compileBand(const Band& band, const std::string& where, int level)
    {
        for (const BandLine& line : band.lines)
            for (const Cell& cell : line.cells) {
                if (cell.total) {
                    TotalSpec spec{cell.total->kind, cell.total->group == Total::Own ? level : cell.total->group,
                                   compileOne(where + " total", cell.total->expression)};
                    // Levels count from 0, so a report with two groups has levels 0 and 1, and
                    // level 2 is refused here before it could index past the spans.
                    if (spec.level >= static_cast<int>(def_.groups.size()))
                        throw FormulaFailure{where + " total", cell.total->expression,
                                             "the report has no group " + std::to_string(spec.level)};
                    totalOf_[&cell] = totals_.size();
                    totals_.push_back(spec);
                } else if (!cell.expression.empty()) {
                    cellFormula_[&cell] = compileOne(where, cell.expression);
                }
            }
        for (const BandImage& image : band.images)
            imageFormula_[&image] = compileOne(where + " image", image.path);
    }

    // Brings the run from its definition to selected, sorted records. The steps depend on each
    // other: link fields are compiled before the read so that they are read too, parameters are
    // set before it because the plan may ask for their values, and names can be bound only once
    // the columns are known.
    void prepare(DataSource& source)
    {
        compile();
        for (const std::string& field : linkFields_)
            linkFormulas_.push_back(compileOne("subreport link", "{" + field + "}"));
        loadParameters();
        if (!source_)
            source_ = &source;   // a subreport's is the main report's
        // loadPlanned sets plan_ itself while it reads and hands it back through the return value;
        // an empty result means that the tables must be read whole.
        plan_ = loadPlanned(source);
        if (!plan_)
            load(source);
        bind();
        if (!plan_)
            buildRecords();
        select();
        // Runs for an ordered plan as well, since the group keys are worked out there in either
        // case.
        sortRecords(plan_ && plan_->ordered);
        groupSelect();
    }

    // Compiles every formula of the definition and of the caller. Empty texts are compiled too, so
    // the selection pointers are never null and users ask the formula whether it is empty.
    void compile()
    {
        for (const FormulaDef& f : def_.formulas) {
            // Folding the name lets references match whatever their letter case. Of two formulas
            // with the same folded name, references go to the later one.
            const std::string folded = Names::fold(f.name);
            formulaIds_[folded] = static_cast<int>(formulaList_.size());
            formulaList_.push_back(compileOne("formula @" + f.name, f.expression));
        }
        for (std::size_t i = 0; i < def_.parameters.size(); ++i)
            paramIds_[Names::fold(def_.parameters[i].name)] = static_cast<int>(i);
        ownSelection_ = compileOne("record selection", def_.selection);
        callerSelection_ = compileOne("record selection", in_.callerSelection);
        ownGroupSelection_ = compileOne("group selection", def_.groupSelection);
        callerGroupSelection_ = compileOne("group selection", in_.callerGroupSelection);
        for (std::size_t g = 0; g < def_.groups.size(); ++g)
            groupBy_.push_back(compileOne("group " + std::to_string(g + 1), def_.groups[g].by));
        // The caller's sort replaces the report's own rather than adding to it. The groups come
        // first in either case.
        const std::vector<SortField>& sort = in_.sortOverride.empty() ? def_.sort : in_.sortOverride;
        for (const SortField& s : sort) {
            sortBy_.push_back(compileOne("sort field", s.expression));
            sortDescending_.push_back(s.descending);
        }
        // In the bands of the report itself, a total over its own group means the whole report,
        // level -1.
        compileBand(def_.reportHeader, "report header", -1);
        compileBand(def_.pageHeader, "page header", -1);
        compileBand(def_.detail, "detail", -1);
        compileBand(def_.pageFooter, "page footer", -1);
        compileBand(def_.reportFooter, "report footer", -1);
        for (std::size_t g = 0; g < def_.groups.size(); ++g) {
            compileBand(def_.groups[g].header, "group " + std::to_string(g + 1) + " header", static_cast<int>(g));
            compileBand(def_.groups[g].footer, "group " + std::to_string(g + 1) + " footer", static_cast<int>(g));
        }
        // Two formulas for each condition, in the order of the joins. buildRecords walks the list
        // in the same order with a running index, so the two must stay in step.
        for (const Join& j : def_.joins)
            for (const auto& [a, b] : j.on) {
                joinFormulas_.push_back(compileOne("join " + j.table, "{" + a + "}"));
                joinFormulas_.push_back(compileOne("join " + j.table, "{" + b + "}"));
            }
    }

    // The file of a table, empty when the caller named none for it.
    std::string fileOf(std::size_t table) const
    {
        return table < in_.databaseFiles.size() ? in_.databaseFiles[table] : std::string();
    }
    // The caller's logon for a table, or the definition's own when the caller gave none.
    Logon logonOf(std::size_t table) const
    {
        return table < in_.logons.size() ? in_.logons[table] : def_.tables[table].logon;
    }

    void load(DataSource& source)
    {
        // tables_ follows the order of the definition, as bound fields index it by table number.
        for (std::size_t i = 0; i < def_.tables.size(); ++i)
            tables_.push_back(source.read(def_.tables[i], fileOf(i), logonOf(i)));
    }

    // The fields each table gives the report: every field a formula, total,
    // link or selection names.
    std::vector<std::vector<std::string>> usedFields()
    {
        std::vector<std::vector<std::string>> used(def_.tables.size());
        auto add = [&](const std::string& name) {
            // A name without a dot, or with an alias the report does not have, is passed over
            // here; bindOne reports the ones that formulas use.
            const auto dot = name.find('.');
            if (dot == std::string::npos)
                return;
            const int t = def_.findTable(name.substr(0, dot));
            if (t < 0)
                return;
            auto& list = used[static_cast<std::size_t>(t)];
            const std::string field = name.substr(dot + 1);
            // A field is listed once, whatever the letter case it is written in.
            if (std::none_of(list.begin(), list.end(), [&](const std::string& f) { return Names::equal(f, field); }))
                list.push_back(field);
        };
        for (auto& c : all_)
            c->formula.visit([&](Expr& e) {
                if (e.kind == Expr::Kind::Field)
                    add(e.name);
            });
        // Only the main report's side of a link is added: the other side belongs to the subreport.
        // subRun compiles these fields after the data is read, so all_ does not hold them yet.
        auto links = [&](const Band& band) {
            for (const SubreportRef& ref : band.subreports)
                for (const auto& link : ref.links)
                    add(link.first);
        };
        for (const Band* band : {&def_.reportHeader, &def_.pageHeader, &def_.detail, &def_.pageFooter, &def_.reportFooter})
            links(*band);
        for (const Group& g : def_.groups) {
            links(g.header);
            links(g.footer);
        }
        return used;
    }

    // Reads the records through one statement when the source runs them and
    // every table lies in one file: SQL joins, filters and (where it orders as
    // the engine does) sorts; only the fields the report uses are read, and a
    // row met again through a join is kept once. Nothing when the tables must
    // be read whole instead.
    std::optional<SqlPlan> loadPlanned(DataSource& source)
    {
        const std::size_t T = def_.tables.size();
        if (T == 0)
            return std::nullopt;
        PlanRequest request;
        request.definition = &def_;
        for (std::size_t i = 0; i < T; ++i) {
            // One statement runs against one file, so a table in another file rules the plan out.
            if (fileOf(i) != fileOf(0))
                return std::nullopt;
            auto shape = source.shape(def_.tables[i], fileOf(i), logonOf(i));
            if (!shape)
                return std::nullopt;
            request.tables.push_back(std::move(*shape));
        }
        request.used = usedFields();
        // The fields to read with the records; used fields that are not among them may be left for
        // later.
        request.keys = keyFields();
        request.selection = {ownSelection_->formula.root(), callerSelection_->formula.root()};
        // Group keys come before sort keys, each with its own direction, exactly as sortRecords
        // compares them. Otherwise a plan that reports its records as ordered would not be in the
        // engine's order.
        for (std::size_t g = 0; g < groupBy_.size(); ++g)
            request.order.emplace_back(groupBy_[g]->formula.root(), def_.groups[g].descending);
        for (std::size_t k = 0; k < sortBy_.size(); ++k)
            request.order.emplace_back(sortBy_[k]->formula.root(), sortDescending_[k]);
        // Lets the plan look into the formulas a selection or sort key refers to, by name, since
        // nothing is bound yet.
        request.formula = [this](const std::string& name) -> const Expr* {
            const auto it = formulaIds_.find(Names::fold(name));
            return it == formulaIds_.end() ? nullptr
                                           : formulaList_[static_cast<std::size_t>(it->second)]->formula.root();
        };
        request.parameter = [this](const std::string& name) -> std::optional<FormulaValue> {
            const auto it = paramIds_.find(Names::fold(name));
            if (it == paramIds_.end())
                return std::nullopt;
            return paramValues_[static_cast<std::size_t>(it->second)];
        };
        request.today = today_;
        request.links = linkFields_;
        std::optional<SqlPlan> plan = SqlPlan::build(request);
        if (!plan)
            return std::nullopt;

        // clearRows and streamRecords read plan_, so it is set before them. The return moves it
        // out, and prepare assigns it back.
        plan_ = std::move(plan);
        clearRows();
        // A subreport whose links are in the statement reads its records for
        // each record of the main report; others read them all now.
        perParent_ = !linkFields_.empty() && plan_->linkParams.size() == linkFields_.size();
        if (!perParent_)
            streamRecords();
        return std::move(plan_);
    }

    // The fields the records are selected, sorted, grouped and totalled
    // by, and a subreport's link fields: read with the records. The other
    // fields are read as the pages print them.
    std::vector<std::vector<std::string>> keyFields()
    {
        std::vector<std::vector<std::string>> keys(def_.tables.size());
        // Each named formula is entered once, which also ends the walk when formulas refer to each
        // other in a circle.
        std::vector<char> seen(formulaList_.size(), 0);
        std::function<void(Compiled*)> visit = [&](Compiled* c) {
            if (!c)
                return;
            c->formula.visit([&](Expr& e) {
                if (e.kind == Expr::Kind::Field) {
                    const auto dot = e.name.find('.');
                    const int t = dot == std::string::npos ? -1 : def_.findTable(e.name.substr(0, dot));
                    if (t >= 0)
                        keys[static_cast<std::size_t>(t)].push_back(e.name.substr(dot + 1));
                } else if (e.kind == Expr::Kind::FormulaRef) {
                    const auto it = formulaIds_.find(Names::fold(e.name));
                    if (it != formulaIds_.end() && !seen[static_cast<std::size_t>(it->second)]) {
                        seen[static_cast<std::size_t>(it->second)] = 1;
                        visit(formulaList_[static_cast<std::size_t>(it->second)]);
                    }
                }
            });
        };
        for (Compiled* c : {ownSelection_, callerSelection_, ownGroupSelection_, callerGroupSelection_})
            visit(c);
        for (Compiled* c : groupBy_)
            visit(c);
        for (Compiled* c : sortBy_)
            visit(c);
        // Totals are accumulated over every record before the first page is laid out, so their
        // fields are needed with the records.
        for (const TotalSpec& t : totals_)
            visit(t.of);
        for (Compiled* c : linkFormulas_)
            visit(c);
        return keys;
    }

    // Finds the row of a table left out of the statement for a record, from
    // the rows its join reads; -1 when none joins.
    int resolve(int* record, std::size_t table)
    {
        SqlPlan::Later& later = plan_->later[table];
        later.find.params.clear();
        // Records that share the rows a table is found from share its row
        // (a sale's items, its customer): found once for them all.
        std::uint64_t from = 0;
        // The rows this table joins from may themselves not be found yet, so they are resolved
        // first. One that has no row means this table has none either.
        for (std::size_t e : later.from) {
            int row = record[e];
            if (row == Unresolved)
                row = resolve(record, e);
            if (row < 0) {
                record[table] = -1;
                return -1;
            }
            later.find.params.emplace_back(tables_[e].rowids[static_cast<std::size_t>(row)]);
            // With a single source table this gives its row plus one, 8 for row 7, the same key
            // that readAhead files its finds under.
            from = from * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(row) + 1;
        }
        // Only a key made from at most one row stands for exactly that row. Numbers mixed from
        // several rows could coincide, so those finds are not remembered.
        const bool cached = later.from.size() <= 1;
        if (cached)
            if (const auto it = foundFrom_[table].find(from); it != foundFrom_[table].end()) {
                record[table] = it->second;
                return it->second;
            }
        int found = -1;
        TableData& data = tables_[table];
        source_->fetch(fileOf(0), later.find, [&](std::vector<rt::Value>& v) {
            const std::int64_t id = v[0].toInt();
            // Offers the index that a new row would get. When the row is known already its old
            // index is kept, so records that share a row keep sharing it.
            const auto [it, fresh] = rowOf_[table].try_emplace(id, static_cast<int>(data.rows.size()));
            found = it->second;
            if (fresh) {
                data.rows.emplace_back(std::make_move_iterator(v.begin() + 1), std::make_move_iterator(v.end()));
                data.rowids.push_back(id);
            } else if (!loaded(table, static_cast<std::size_t>(found))) {
                // The row was met before but its fields were let go: they are filled in again in
                // place, as other records hold its index.
                std::vector<rt::Value>& values = data.rows[static_cast<std::size_t>(found)];
                values.resize(data.columns.size());
                std::move(v.begin() + 1, v.end(), values.begin());
            } else {
                // A complete row is not listed in loadedRows_ again.
                return;
            }
            loadedRows_.emplace_back(table, found);
        });
        // Kept in the record, a miss (-1) as well, so the search is not repeated for it.
        record[table] = found;
        if (cached)
            foundFrom_[table].emplace(from, found);
        return found;
    }

    // The tables as the statement reads them, with no rows yet.
    void clearRows()
    {
        const std::size_t T = def_.tables.size();
        tables_.assign(T, TableData{});
        keyCount_.assign(T, 0);
        rowOf_.assign(T, {});
        foundFrom_.assign(T, {});
        loadedRows_.clear();
        for (std::size_t t = 0; t < T; ++t) {
            tables_[t].columns = plan_->columns[t];
            // The statement's columns come first and the later ones after them. value, load and
            // release depend on this order, as they tell the two kinds apart by keyCount_ alone.
            tables_[t].columns.insert(tables_[t].columns.end(), plan_->later[t].columns.begin(),
                                      plan_->later[t].columns.end());
            keyCount_[t] = plan_->columns[t].size();
        }
        stride_ = T;
        records_.clear();
    }

    // Steps the statement: each row a record, each table's row kept once.
    void streamRecords()
    {
        const std::size_t T = def_.tables.size();
        const SqlPlan& plan = *plan_;
        source_->stream(fileOf(0), plan.query, [&](std::vector<rt::Value>& row) {
            // Walks along the statement's row: each table takes its rowid and then its fields, and
            // a table found later takes nothing. With two tables of 2 and 3 fields, the rowids
            // stand at 0 and 3 and the fields at 1 to 2 and 4 to 6.
            std::size_t at = 0;
            for (std::size_t t = 0; t < T; ++t) {
                if (plan.later[t].found) {
                    records_.push_back(Unresolved);
                    continue;
                }
                const std::size_t n = plan.columns[t].size();
                // A Null rowid means that the join found no row in this table.
                if (row[at].isNull()) {
                    records_.push_back(-1);
                } else {
                    const std::int64_t id = row[at].toInt();
                    TableData& data = tables_[t];
                    // The same stored row met in another record gets its first index again, and
                    // its values are not stored twice.
                    const auto [it, fresh] = rowOf_[t].try_emplace(id, static_cast<int>(data.rows.size()));
                    if (fresh) {
                        // The later fields take room only while a page needs them.
                        data.rows.emplace_back(std::make_move_iterator(row.begin() + static_cast<std::ptrdiff_t>(at + 1)),
                                               std::make_move_iterator(row.begin() + static_cast<std::ptrdiff_t>(at + 1 + n)));
                        data.rowids.push_back(id);
                    }
                    records_.push_back(it->second);
                }
                at += 1 + n;
            }
        });
    }

    // A subreport's records under one record of the main report: those
    // whose links equal its values. False when no value of the kind given
    // can equal its field.
    bool bindLinks(const std::vector<FormulaValue>& values)
    {
        for (std::size_t k = 0; k < values.size(); ++k) {
            const FormulaValue& v = values[k];
            rt::Value bound;
            if (v.isNull()) {
                // Null links Null, as the engine matches them.
            } else if (plan_->linkKinds[k] == SqlPlan::LinkKind::Text) {
                if (!v.isText())
                    return false;
                bound = rt::Value(v.text());
            } else {
                // A field of this kind is matched as a whole number. A value with a fraction, such
                // as 12.5, can equal none, while 12.00 is divided back to 12.
                if (!v.isNumber() || v.number().raw() % rt::Currency::Scale != 0)
                    return false;
                bound = rt::Value(static_cast<long long>(v.number().raw() / rt::Currency::Scale));
            }
            plan_->query.params[plan_->linkParams[k]] = std::move(bound);
        }
        return true;
    }

    // A row holds every field once its later ones are read; until then, and
    // after they are let go, only those the statement read.
    bool loaded(std::size_t table, std::size_t row) const
    {
        // The length of the row is the mark itself, so no flag has to be kept. A table without
        // later fields counts as loaded from the start.
        return tables_[table].rows[row].size() == tables_[table].columns.size();
    }

    // Reads the fields of a row that the statement left for later. A row
    // another workstation deleted meanwhile prints them empty.
    void load(std::size_t table, std::size_t row)
    {
        SqlPlan::Later& later = plan_->later[table];
        std::vector<rt::Value>& values = tables_[table].rows[row];
        // Made full length before the read: if the read gives no row, the later fields stay empty
        // and the row still counts as loaded, so it is not asked for again.
        values.resize(tables_[table].columns.size());
        later.byRowid.params.assign(1, rt::Value(tables_[table].rowids[row]));
        source_->fetch(fileOf(0), later.byRowid, [&](std::vector<rt::Value>& v) {
            std::move(v.begin(), v.end(), values.begin() + static_cast<std::ptrdiff_t>(keyCount_[table]));
        });
        loadedRows_.emplace_back(table, static_cast<int>(row));
    }

    // Reads, a batch of rows to a statement, the later fields of the records
    // [first, end) and the rows of the tables found from one other; what
    // this leaves is read row by row when printed.
    void readAhead(std::size_t first, std::size_t end)
    {
        constexpr std::size_t B = SqlPlan::Later::Batch;
        auto batches = [&](std::size_t table, const std::vector<int>& rows, SqlQuery& query,
                           const std::function<void(std::vector<rt::Value>&)>& each) {
            for (std::size_t at = 0; at < rows.size(); at += B) {
                // The statement gets B values each time. With B + 3 rows, the second round carries
                // 3 rowids and leaves the rest Null.
                query.params.assign(B, rt::Value());
                for (std::size_t k = 0; k < B && at + k < rows.size(); ++k)
                    query.params[k] = rt::Value(tables_[table].rowids[static_cast<std::size_t>(rows[at + k])]);
                source_->fetch(fileOf(0), query, each);
            }
        };
        // Puts the later fields of a fetched row in their place behind the key fields. `skip` is
        // the number of ids in front of them: 1 when read by rowid, 2 when the source row's id
        // comes first.
        auto fill = [&](std::size_t table, int row, std::vector<rt::Value>& v, std::size_t skip) {
            std::vector<rt::Value>& values = tables_[table].rows[static_cast<std::size_t>(row)];
            values.resize(tables_[table].columns.size());
            std::move(v.begin() + static_cast<std::ptrdiff_t>(skip), v.end(),
                      values.begin() + static_cast<std::ptrdiff_t>(keyCount_[table]));
            loadedRows_.emplace_back(table, row);
        };
        for (std::size_t t = 0; t < stride_; ++t) {
            SqlPlan::Later& later = plan_->later[t];
            // Tables found later have their turn in the second loop.
            if (later.found || later.byRowids.sql.empty())
                continue;
            std::vector<int> rows;
            for (std::size_t i = first; i < end; ++i) {
                const int row = record(order_[i])[t];
                if (row >= 0 && !loaded(t, static_cast<std::size_t>(row)))
                    rows.push_back(row);
            }
            // Many records may share a row; sorting and removing repeats asks for each row once.
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            batches(t, rows, later.byRowids, [&](std::vector<rt::Value>& v) {
                const auto it = rowOf_[t].find(v[0].toInt());
                // A row already filled is passed over, so it is neither overwritten nor listed
                // twice.
                if (it != rowOf_[t].end() && !loaded(t, static_cast<std::size_t>(it->second)))
                    fill(t, it->second, v, 1);
            });
        }
        for (std::size_t t = 0; t < stride_; ++t) {
            SqlPlan::Later& later = plan_->later[t];
            if (!later.found || later.findMany.sql.empty())
                continue;
            const std::size_t e = later.from[0];
            std::vector<int> from;
            for (std::size_t i = first; i < end; ++i) {
                const int* rec = record(order_[i]);
                // Takes only records whose source row is known by now and has not been searched
                // from. Where the source is itself unresolved, resolve finds both when the field
                // is printed.
                if (rec[t] == Unresolved && rec[e] >= 0 && !foundFrom_[t].count(static_cast<std::uint64_t>(rec[e]) + 1))
                    from.push_back(rec[e]);
            }
            std::sort(from.begin(), from.end());
            from.erase(std::unique(from.begin(), from.end()), from.end());
            TableData& data = tables_[t];
            batches(e, from, later.findMany, [&](std::vector<rt::Value>& v) {
                const auto source = rowOf_[e].find(v[0].toInt());
                if (source == rowOf_[e].end())
                    return;
                const std::int64_t id = v[1].toInt();
                const auto [it, fresh] = rowOf_[t].try_emplace(id, static_cast<int>(data.rows.size()));
                // A new row starts empty, and fill then gives it its values. Its number is fixed
                // at once, because rowOf_ already holds it.
                if (fresh) {
                    data.rows.emplace_back();
                    data.rowids.push_back(id);
                }
                if (!loaded(t, static_cast<std::size_t>(it->second)))
                    fill(t, it->second, v, 2);
                // Only the find is noted, under the source row plus one as in resolve. The records
                // keep Unresolved until value asks for them, and resolve then answers from this
                // map without a read.
                foundFrom_[t].emplace(static_cast<std::uint64_t>(source->second) + 1, it->second);
            });
            // Rows that find none join none.
            for (int row : from)
                foundFrom_[t].emplace(static_cast<std::uint64_t>(row) + 1, -1);
        }
    }

    // A report that keeps no snapshot lets go of the fields read for the
    // pages already laid out; a row printed again reads them again.
    void release()
    {
        constexpr std::size_t Kept = 4096;
        // Letting go waits until 4096 rows have been loaded, so short reports never pay for
        // reading rows again. A snapshot needs every field, so nothing is let go then.
        if (in_.keepSnapshot || loadedRows_.size() < Kept)
            return;
        for (const auto& [table, row] : loadedRows_) {
            std::vector<rt::Value>& values = tables_[table].rows[static_cast<std::size_t>(row)];
            // Cut back to its key fields, the row no longer counts as loaded, and value reads the
            // rest again on demand.
            values.resize(keyCount_[table]);
            values.shrink_to_fit();
        }
        loadedRows_.clear();
    }

    // Sets each parameter from its default, or from the caller's value when one has the same name;
    // of several, the last one counts.
    void loadParameters()
    {
        paramValues_.clear();
        for (const ParameterDef& p : def_.parameters) {
            std::string text = p.defaultValue;
            for (const auto& [name, value] : in_.parameters)
                if (Names::equal(name, p.name))
                    text = value;
            paramValues_.push_back(parameterValue(p, text));
        }
        today_ = in_.printTime.date();
    }

    // Turns a parameter's text into a value of its declared type. Text is taken exactly as given,
    // blanks included. For the other types the text is trimmed and a blank one becomes Null.
    static FormulaValue parameterValue(const ParameterDef& p, const std::string& text)
    {
        const std::string t = rt::Trim(text);
        switch (p.type) {
        case ValueType::Text: return FormulaValue(text);
        case ValueType::Number: {
            if (t.empty())
                return FormulaValue();
            const auto n = rt::Currency::parse(t);
            if (!n)
                throw FormulaFailure{"parameter ?" + p.name, text, "not a number"};
            return FormulaValue(*n);
        }
        case ValueType::Date: {
            if (t.empty())
                return FormulaValue();
            // The day-first form is tried before the ISO form, so "01/02/2024" is the first of
            // February.
            auto d = rt::Date::parseBr(t);
            if (!d)
                d = rt::Date::parseIso(t);
            if (!d)
                throw FormulaFailure{"parameter ?" + p.name, text, "not a date (dd/mm/yyyy)"};
            return FormulaValue(*d);
        }
        case ValueType::Bool: {
            if (t.empty())
                return FormulaValue();
            const std::string f = Names::fold(t);
            // Anything else that is not blank counts as no; a wrong word is not reported.
            return FormulaValue(f == "true" || f == "sim" || f == "s" || f == "1" || f == "verdadeiro");
        }
        }
        return FormulaValue();
    }

    // Binds every formula compiled so far. The tables must be there, as a field is bound to its
    // column's place in them.
    void bind()
    {
        for (auto& c : all_)
            bindOne(*c);
    }

    // Replaces names by numbers in one formula, so that evaluation does no lookups. A field gets
    // its table and column; a formula or parameter reference holds its list index in `column`. An
    // unknown field or parameter is an Error of its own kind, while an unknown formula is a
    // formula failure.
    void bindOne(Compiled& compiled)
    {
        {
            compiled.formula.visit([&](Expr& e) {
                if (e.kind == Expr::Kind::Field) {
                    const auto dot = e.name.find('.');
                    const std::string alias = e.name.substr(0, dot);
                    const std::string field = e.name.substr(dot + 1);
                    e.table = def_.findTable(alias);
                    if (e.table < 0)
                        throw Error(err::UnknownField, "Invalid table name: {" + e.name + "} in " + compiled.where +
                                                           ": '" + compiled.formula.text() + "' (report " +
                                                           in_.reportName + ").");
                    e.column = tables_[static_cast<std::size_t>(e.table)].column(field);
                    if (e.column < 0)
                        throw Error(err::UnknownField, "Invalid field name: {" + e.name + "} in " + compiled.where +
                                                           ": '" + compiled.formula.text() + "' (report " +
                                                           in_.reportName + ").");
                } else if (e.kind == Expr::Kind::FormulaRef) {
                    const auto it = formulaIds_.find(Names::fold(e.name));
                    if (it == formulaIds_.end())
                        throw FormulaFailure{compiled.where, compiled.formula.text(),
                                             "the report has no formula @" + e.name};
                    e.column = it->second;
                } else if (e.kind == Expr::Kind::ParamRef) {
                    const auto it = paramIds_.find(Names::fold(e.name));
                    if (it == paramIds_.end())
                        throw Error(err::UnknownField, "Invalid parameter name: {?" + e.name + "} in " +
                                                           compiled.where + ": '" + compiled.formula.text() +
                                                           "' (report " + in_.reportName + ").");
                    e.column = it->second;
                }
            });
        }
    }

    // Builds the records in memory when no plan was made. They lie in one flat list with one row
    // number per table: with T tables, record r has its row of table t at r * T + t. It begins
    // with one record per row of the first table, and each join then fills in one more table.
    void buildRecords()
    {
        const std::size_t T = def_.tables.size();
        stride_ = T;
        std::vector<int> records;
        records.reserve(tables_[0].rows.size() * T);
        for (std::size_t r = 0; r < tables_[0].rows.size(); ++r) {
            records.push_back(static_cast<int>(r));
            for (std::size_t t = 1; t < T; ++t)
                records.push_back(-1);
        }
        std::vector<char> joined(T, 0);
        joined[0] = 1;
        // Runs through joinFormulas_ across all joins, two formulas for each condition.
        std::size_t jf = 0;
        for (const Join& j : def_.joins) {
            const int target = def_.findTable(j.table);
            std::vector<std::pair<const Expr*, const Expr*>> keys;   // {earlier side, joined side}
            for (std::size_t k = 0; k < j.on.size(); ++k) {
                const Expr* a = joinFormulas_[jf++]->formula.root();
                const Expr* b = joinFormulas_[jf++]->formula.root();
                // A condition may be written either way round; after the swap `b` is the side of
                // the table being joined.
                if (a->table == target)
                    std::swap(a, b);
                // The other side must already have its rows in the records, so a join may refer
                // only to tables joined before it.
                if (b->table != target || !joined[static_cast<std::size_t>(a->table)])
                    throw Error(err::UnknownField, "Invalid join of " + j.table + ": {" + a->name + "} = {" +
                                                       b->name + "} must link an earlier table to " + j.table +
                                                       " (report " + in_.reportName + ").");
                keys.emplace_back(a, b);
            }
            records = joinTable(records, static_cast<std::size_t>(target), j.type, keys);
            joined[static_cast<std::size_t>(target)] = 1;
        }
        // A table that no join names gives its first row to every record, and the number of
        // records stays the same.
        for (std::size_t t = 1; t < T; ++t)
            if (!joined[t])
                records = joinTable(records, t, JoinType::OneRow, {});
        records_ = std::move(records);
    }

    // Joins one more table to the records by a hash of its key values. Inner drops a record
    // without a match, Left keeps it with no row, and a record with several matches is repeated
    // for each. With no conditions all keys are equal, so every record meets every row.
    std::vector<int> joinTable(const std::vector<int>& in, std::size_t target, JoinType type,
                               const std::vector<std::pair<const Expr*, const Expr*>>& keys)
    {
        const std::size_t T = stride_;
        const TableData& data = tables_[target];
        std::vector<int> out;
        out.reserve(in.size());
        if (type == JoinType::OneRow) {
            out = in;
            for (std::size_t r = 0; r < in.size() / T; ++r)
                out[r * T + target] = data.rows.empty() ? -1 : 0;
            return out;
        }
        std::unordered_multimap<std::string, int> index;
        for (std::size_t r = 0; r < data.rows.size(); ++r) {
            std::string key;
            bool null = false;
            for (const auto& k : keys) {
                const rt::Value& v = data.rows[r][static_cast<std::size_t>(k.second->column)];
                if (v.isNull())
                    null = true;
                // The separator keeps the parts of a key apart: without it "ab" with "c" would
                // match "a" with "bc".
                key += joinKey(v) + '\x1f';
            }
            // A row with a Null in its key is left out of the index, so Null never joins anything,
            // not even Null.
            if (!null)
                index.emplace(std::move(key), static_cast<int>(r));
        }
        for (std::size_t r = 0; r < in.size() / T; ++r) {
            const int* rec = &in[r * T];
            std::string key;
            bool null = false;
            for (const auto& k : keys) {
                const int row = rec[k.first->table];
                // The earlier table has no row here, which counts as a Null key.
                if (row < 0) {
                    null = true;
                    break;
                }
                const rt::Value& v =
                    tables_[static_cast<std::size_t>(k.first->table)].rows[static_cast<std::size_t>(row)]
                           [static_cast<std::size_t>(k.first->column)];
                if (v.isNull())
                    null = true;
                key += joinKey(v) + '\x1f';
            }
            bool matched = false;
            if (!null) {
                auto [lo, hi] = index.equal_range(key);
                std::vector<int> rows;
                for (auto it = lo; it != hi; ++it)
                    rows.push_back(it->second);
                // The index gives equal keys in no set order; sorting restores the order in which
                // the rows were read.
                std::sort(rows.begin(), rows.end());
                for (int row : rows) {
                    out.insert(out.end(), rec, rec + T);
                    out[out.size() - T + target] = row;
                    matched = true;
                }
            }
            // The copied record still holds -1 for this table, which is what marks it as
            // unmatched.
            if (!matched && type == JoinType::Left)
                out.insert(out.end(), rec, rec + T);
        }
        return out;
    }

    // Points into records_, so it is good only until that list changes.
    const int* record(std::size_t r) const { return &records_[r * stride_]; }
    std::size_t recordCount() const { return stride_ ? records_.size() / stride_ : 0; }

    // Null counts as no: a selection that cannot be decided drops the record.
    static bool isTrue(const FormulaValue& v) { return v.isBool() && v.boolean(); }

    // Judges one whole selection on the context's record; an empty selection lets everything
    // through.
    bool passes(Compiled* c, const RecordContext& ctx) const
    {
        if (c->formula.empty())
            return true;
        const FormulaValue v = evaluate(*c, ctx);
        if (!v.isNull() && !v.isBool())
            throw FormulaFailure{c->where, c->formula.text(),
                                 std::string("a selection must be yes/no, not ") + v.typeName()};
        return isTrue(v);
    }

    // One conjunct of a selection the statement could not judge.
    bool passesPart(Compiled* c, const Expr& part, const RecordContext& ctx) const
    {
        FormulaValue v;
        try {
            v = Evaluator::evaluate(part, ctx);
        } catch (const FormulaTypeError& e) {
            throw FormulaFailure{c->where, c->formula.text(), e.what()};
        }
        if (!v.isNull() && !v.isBool())
            throw FormulaFailure{c->where, c->formula.text(),
                                 std::string("a selection must be yes/no, not ") + v.typeName()};
        return isTrue(v);
    }

    // Adds the records that pass to order_, in the order they were read. It only appends, so
    // whoever selects again clears order_ first.
    void select()
    {
        RecordContext ctx(*this);
        for (std::size_t r = 0; r < recordCount(); ++r) {
            ctx.setRecord(record(r));
            bool pass = true;
            // The statement has applied the other conditions already; only the parts it could not
            // judge are tested here. 0 stands for the report's own selection, anything else for
            // the caller's.
            if (plan_) {
                for (const auto& [which, part] : plan_->residual)
                    if (!passesPart(which == 0 ? ownSelection_ : callerSelection_, *part, ctx)) {
                        pass = false;
                        break;
                    }
            } else {
                pass = passes(ownSelection_, ctx) && passes(callerSelection_, ctx);
            }
            if (pass)
                order_.push_back(static_cast<std::uint32_t>(r));
        }
    }

    // `ordered`: the records came from the statement in this order already.
    void sortRecords(bool ordered)
    {
        // The keys lie flat, K to a record: first one per group, then one per sort field. With one
        // group and two sort fields, record 2 has its keys at 6, 7 and 8.
        const std::size_t G = groupBy_.size(), S = sortBy_.size(), K = G + S;
        keys_.assign(order_.size() * K, FormulaValue());
        RecordContext ctx(*this);
        for (std::size_t i = 0; i < order_.size(); ++i) {
            ctx.setRecord(record(order_[i]));
            for (std::size_t g = 0; g < G; ++g)
                keys_[i * K + g] = evaluate(*groupBy_[g], ctx);
            for (std::size_t s = 0; s < S; ++s)
                keys_[i * K + G + s] = evaluate(*sortBy_[s], ctx);
        }
        // Texts sort as people expect names to (accents and letter case
        // aside: "Álvaro" before "Bruno"), the exact text breaking ties. A
        // text with no small or accented letter (the codes most reports sort
        // by) is its own sort key and is not copied.
        const bool sorting = K > 0 && !ordered;
        std::vector<std::string> collated(sorting ? keys_.size() : 0);
        std::vector<char> folded(collated.size(), 0);
        for (std::size_t j = 0; j < collated.size(); ++j) {
            if (!keys_[j].isText())
                continue;
            const std::string& t = keys_[j].text();
            // Looks for a byte outside ASCII or a small letter.
            if (std::any_of(t.begin(), t.end(), [](char c) {
                    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z');
                })) {
                collated[j] = rt::SortKey(t);
                folded[j] = 1;
            }
        }
        auto sortKey = [&](std::size_t j) -> const std::string& { return folded[j] ? collated[j] : keys_[j].text(); };
        auto compare = [&](std::size_t x, std::size_t y) {
            // Two different sort keys decide at once. Equal ones, and values that are not both
            // texts, go on to orderValues, which compares the exact values.
            if (keys_[x].isText() && keys_[y].isText()) {
                const std::string& a = sortKey(x);
                const std::string& b = sortKey(y);
                if (a != b)
                    return a < b ? -1 : 1;
            }
            return orderValues(keys_[x], keys_[y]);
        };
        std::vector<std::uint32_t> idx(order_.size());
        for (std::size_t i = 0; i < idx.size(); ++i)
            idx[i] = static_cast<std::uint32_t>(i);
        // A stable sort over indexes: records that are equal in every key stay in the order they
        // were read, and the keys themselves do not move during the sort.
        if (sorting)
            std::stable_sort(idx.begin(), idx.end(), [&](std::uint32_t a, std::uint32_t b) {
                for (std::size_t k = 0; k < K; ++k) {
                    int c = compare(a * K + k, b * K + k);
                    // The first G keys take their direction from the groups, the others from the
                    // sort fields.
                    const bool desc = k < G ? def_.groups[k].descending : sortDescending_[k - G];
                    if (desc)
                        c = -c;
                    if (c != 0)
                        return c < 0;
                }
                return false;
            });
        std::vector<std::uint32_t> order(order_.size());
        // From here on only the group keys are needed. They are put in print order together with
        // order_, since both are read by the same position.
        std::vector<FormulaValue> groupKeys(order_.size() * G);
        for (std::size_t i = 0; i < idx.size(); ++i) {
            order[i] = order_[idx[i]];
            // Each index occurs once in idx, so no key is moved out twice.
            for (std::size_t g = 0; g < G; ++g)
                groupKeys[i * G + g] = std::move(keys_[idx[i] * K + g]);
        }
        order_ = std::move(order);
        keys_ = std::move(groupKeys);
    }

    // Whether two positions lie in the same group at `level`. The outer levels must agree too:
    // when the customer changes, a new month group begins even if the month stays the same.
    bool sameGroup(std::size_t a, std::size_t b, std::size_t level) const
    {
        const std::size_t G = groupBy_.size();
        for (std::size_t g = 0; g <= level; ++g)
            if (!(keys_[a * G + g] == keys_[b * G + g]))
                return false;
        return true;
    }

    // Drops whole outermost groups. It needs sorted records, as a group is taken as a run of
    // neighbours, and it comes before spans so that totals cover only what is kept.
    void groupSelect()
    {
        if ((ownGroupSelection_->formula.empty() && callerGroupSelection_->formula.empty()) || order_.empty())
            return;
        // The group selection is judged on the first record of each outermost
        // group (on each record when the report has no groups).
        const std::size_t G = groupBy_.size();
        RecordContext ctx(*this);
        std::vector<std::uint32_t> kept;
        // Rebuilt in step with `kept`, as keys_ and order_ are read by the same position.
        std::vector<FormulaValue> keptKeys;
        std::size_t begin = 0;
        while (begin < order_.size()) {
            std::size_t end = begin + 1;
            // Without groups `end` stays at begin + 1, so each record is judged by itself.
            while (G > 0 && end < order_.size() && sameGroup(begin, end, 0))
                ++end;
            ctx.setRecord(record(order_[begin]));
            if (passes(ownGroupSelection_, ctx) && passes(callerGroupSelection_, ctx))
                for (std::size_t i = begin; i < end; ++i) {
                    kept.push_back(order_[i]);
                    for (std::size_t g = 0; g < G; ++g)
                        keptKeys.push_back(keys_[i * G + g]);
                }
            begin = end;
        }
        order_ = std::move(kept);
        keys_ = std::move(keptKeys);
    }

    // Marks where each group begins and ends at each level, then works out the totals. Keys A, A,
    // B give the beginnings 0 and 2, the ends 2 and 3 (one past the last record), and the group
    // numbers 0, 0, 1. It must run again whenever order_ changes.
    void spans()
    {
        const std::size_t G = groupBy_.size();
        spanBegin_.assign(G, {});
        spanEnd_.assign(G, {});
        spanOf_.assign(G, std::vector<std::uint32_t>(order_.size()));
        for (std::size_t g = 0; g < G; ++g) {
            for (std::size_t i = 0; i < order_.size(); ++i) {
                if (i == 0 || !sameGroup(i - 1, i, g)) {
                    if (i > 0)
                        spanEnd_[g].push_back(static_cast<std::uint32_t>(i));
                    spanBegin_[g].push_back(static_cast<std::uint32_t>(i));
                }
                spanOf_[g][i] = static_cast<std::uint32_t>(spanBegin_[g].size() - 1);
            }
            if (!order_.empty())
                spanEnd_[g].push_back(static_cast<std::uint32_t>(order_.size()));
        }
        accumulateTotals();
    }

    // What one total has gathered in its current group. `best` serves Min and Max and is Null
    // until a value has come.
    struct TotalSoFar {
        rt::Currency sum;
        std::int64_t count = 0;
        FormulaValue best;
    };

    // Adds the context's record to a running total. Null values are passed over and not counted,
    // so an average divides by the values present and not by the records.
    void addToTotal(const TotalSpec& spec, TotalSoFar& t, const RecordContext& ctx) const
    {
        // A total without an expression counts every record.
        if (spec.of->formula.empty()) {
            ++t.count;
            return;
        }
        const FormulaValue v = evaluate(*spec.of, ctx);
        if (v.isNull())
            return;
        ++t.count;
        if (spec.kind == TotalKind::Sum || spec.kind == TotalKind::Average) {
            if (!v.isNumber())
                throw FormulaFailure{spec.of->where, spec.of->formula.text(),
                                     std::string("a sum needs numbers, not ") + v.typeName()};
            try {
                t.sum += v.number();
            } catch (const std::overflow_error&) {
                throw FormulaFailure{spec.of->where, spec.of->formula.text(), "the sum is beyond the largest amount"};
            }
        } else if (spec.kind == TotalKind::Min || spec.kind == TotalKind::Max) {
            if (t.best.isNull())
                t.best = v;
            else {
                // Values of different types have a sort order but no meaningful smallest or
                // largest, so mixing them is refused.
                if (typeRank(t.best) != typeRank(v))
                    throw FormulaFailure{spec.of->where, spec.of->formula.text(),
                                         "the values to compare are of different types"};
                const int c = orderValues(v, t.best);
                if ((spec.kind == TotalKind::Min && c < 0) || (spec.kind == TotalKind::Max && c > 0))
                    t.best = v;
            }
        }
    }

    static FormulaValue totalResult(const TotalSpec& spec, const TotalSoFar& t)
    {
        switch (spec.kind) {
        case TotalKind::Sum: return FormulaValue(t.sum);
        case TotalKind::Count: return FormulaValue::number(t.count);
        case TotalKind::Min:
        case TotalKind::Max: return t.best;
        case TotalKind::Average:
            // An average of no values is Null and prints empty, which also avoids dividing by
            // zero.
            return t.count ? FormulaValue(t.sum / rt::Currency::fromUnits(t.count)) : FormulaValue();
        }
        return FormulaValue();
    }

    // Every total of every span in one pass over the records, each total
    // accumulating as the records go by and kept when its span ends, so a
    // group header can show its group's total before the group is laid out.
    void accumulateTotals()
    {
        totalCache_.assign(totals_.size(), {});
        if (totals_.empty() || order_.empty())
            return;
        std::vector<TotalSoFar> running(totals_.size());
        RecordContext ctx(*this);
        const std::size_t N = order_.size();
        for (std::size_t i = 0; i < N; ++i) {
            ctx.setRecord(record(order_[i]));
            // Every total takes in every record; the levels differ only in where a total is
            // closed.
            for (std::size_t id = 0; id < totals_.size(); ++id) {
                const TotalSpec& spec = totals_[id];
                addToTotal(spec, running[id], ctx);
                std::size_t span = 0;
                // A total over the whole report ends with the last record and is kept under span
                // 0.
                bool ends = i + 1 == N;
                if (spec.level >= 0) {
                    const auto g = static_cast<std::size_t>(spec.level);
                    span = spanOf_[g][i];
                    ends = spanEnd_[g][span] == i + 1;
                }
                if (ends) {
                    totalCache_[id].emplace(span, totalResult(spec, running[id]));
                    // The next group begins from nothing.
                    running[id] = TotalSoFar{};
                }
            }
        }
    }

    // The value of a total for the group that holds `position`. The position is held to the last
    // record, and with no records at all span 0 is used.
    FormulaValue totalValue(std::size_t id, std::size_t position)
    {
        const TotalSpec& spec = totals_[id];
        std::size_t span = 0;
        if (spec.level >= 0 && !order_.empty())
            span = spanOf_[static_cast<std::size_t>(spec.level)][std::min(position, order_.size() - 1)];
        auto& cache = totalCache_[id];
        if (const auto hit = cache.find(span); hit != cache.end())
            return hit->second;
        // No records: every total is over nothing.
        FormulaValue result = totalResult(spec, TotalSoFar{});
        cache.emplace(span, result);
        return result;
    }

    // ---- layout ----

    print::Font cellFont(const Cell& c) const
    {
        print::Font f = def_.page.font;
        if (c.font)
            f.name = *c.font;
        if (c.size)
            f.size = *c.size;
        if (c.bold)
            f.bold = *c.bold;
        return f;
    }

    // A value as the cell prints it: nothing for Null, the evaluator's own text without a pattern,
    // else the pattern applied by the other overload.
    std::string formatted(const FormulaValue& v, const Cell& cell, const std::string& where)
    {
        if (v.isNull())
            return {};
        if (cell.format.empty())
            return Evaluator::toText(v);
        return formatted(v.toValue(), cell, where);
    }

    std::string formatted(const rt::Value& v, const Cell& cell, const std::string& where)
    {
        try {
            return rt::Format(v, cell.format);
        } catch (const std::invalid_argument&) {
            throw FormulaFailure{where, cell.format, "unknown format pattern"};
        }
    }

    // A cell's text, and whether it shows a figure or a date (which is never
    // cut short) rather than a text.
    struct CellText {
        std::string text;
        bool figure = false;
    };

    // Works out what a cell prints, trying total, expression, special and plain text in that
    // order.
    CellText cellText(const Cell& cell, const RecordContext& ctx, std::size_t position, int pageNumber)
    {
        if (cell.total) {
            const FormulaValue v = totalValue(totalOf_.at(&cell), position);
            if (cell.total->kind == TotalKind::Count && cell.format.empty())
                return {v.number().toText(0, true), true};
            // Min and Max may be over texts; only then may the result be cut like a text.
            return {formatted(v, cell, "total"), !v.isText()};
        }
        if (!cell.expression.empty()) {
            Compiled* c = cellFormula_.at(&cell);
            // A date-time field printed by a pattern: the value as stored,
            // time of day included, which the formula values drop.
            if (const Expr* root = c->formula.root(); root && root->kind == Expr::Kind::Field && !cell.format.empty())
                if (const rt::Value* stored = ctx.stored(*root); stored && stored->isDate())
                    return {formatted(*stored, cell, c->where), true};
            const FormulaValue v = evaluate(*c, ctx);
            return {formatted(v, cell, c->where), v.isNumber() || v.isDate()};
        }
        switch (cell.special) {
        case Special::PageNumber: return {std::to_string(pageNumber), true};
        // The number of pages is not known yet. The empty text keeps the line's height, and place
        // notes the cell so that the count is filled in at the end.
        case Special::PageCount: return {"", true};
        case Special::PageNofM: return {"", false};
        case Special::PrintDate:
            return {cell.format.empty() ? in_.printTime.date().toBr()
                                        : formatted(FormulaValue(in_.printTime.date()), cell, "print date"),
                    true};
        // The time has this one form, whatever format the cell gives.
        case Special::PrintTime: return {rt::Format(rt::Value(in_.printTime), "hh:mm:ss"), true};
        case Special::Title: return {title(), false};
        case Special::None: break;
        }
        return {cell.text, false};
    }

    // The room a cell's text has across its line: its width, or for a cell
    // of natural width the space up to the next cell of the line (up to the
    // right margin for the last one).
    double roomOf(const Cell& cell, const BandLine& line) const
    {
        if (cell.width > 0)
            return cell.width;
        // A subreport prints on the main report's pages, so the main report's page sets the edge.
        const PageSetup& page = owner_->def_.page;
        double edge = page.width() - page.marginLeft - page.marginRight;
        // On a page 210 mm wide with side margins of 10 the edge is 190; a cell at 100 with its
        // next neighbour at 150 has 50 mm. Cells at the same x do not limit each other.
        for (const Cell& other : line.cells)
            if (other.x > cell.x + 1e-9)
                edge = std::min(edge, other.x);
        return std::max(0.0, edge - cell.x);
    }

    // The caller's title goes before the report's own.
    std::string title() const { return in_.title.empty() ? def_.title : in_.title; }

    // A cell with its text ready to place, already cut or wrapped. It points to the cell in the
    // definition.
    struct LaidCell {
        const Cell* cell;
        print::FontRef font;
        std::vector<std::string> lines;
        double room;   // mm the text may take across
        std::string whole = {};   // the text before it was cut, when the one line drawn is not all of it
    };
    struct LaidLine {
        double height;
        double nominal;   // the height with every cell on one line
        std::vector<LaidCell> cells;
    };

    // Works out the text and height of each line of a band without placing anything. It runs once
    // to see whether the band fits and again after a page turn, since the page number may be
    // printed in it.
    std::vector<LaidLine> measure(const Band& band, const RecordContext& ctx, std::size_t position, int pageNumber)
    {
        std::vector<LaidLine> out;
        for (const BandLine& line : band.lines) {
            LaidLine laid{0, 0, {}};
            // A line without cells is as high as a line of the page font.
            double height = print::FontMetrics::lineHeight(def_.page.font);
            double oneLine = height;
            bool first = true;
            for (const Cell& cell : line.cells) {
                LaidCell lc{&cell, cellFont(cell), {}, roomOf(cell, line)};
                const CellText text = cellText(cell, ctx, position, pageNumber);
                // A cell that may grow breaks its text into lines downward;
                // any other keeps to its one line, cut at its edge.
                if (cell.wrap && !text.figure) {
                    lc.lines = wrapText(text.text, lc.room, lc.font);
                } else {
                    lc.lines = {fitText(text.text, lc.room, lc.font, text.figure)};
                    if (lc.lines.front() != text.text)
                        lc.whole = text.text;
                }
                const double h = print::FontMetrics::lineHeight(lc.font) * static_cast<double>(lc.lines.size());
                // The first cell replaces that height instead of competing with it, so a line set
                // in a smaller font can be lower than a line of the page font.
                height = first ? h : std::max(height, h);
                oneLine = first ? print::FontMetrics::lineHeight(lc.font)
                                : std::max(oneLine, print::FontMetrics::lineHeight(lc.font));
                first = false;
                laid.cells.push_back(std::move(lc));
            }
            // The line's own height is a minimum. With 4 mm set and a cell wrapped to three lines
            // of 4 mm, height is 12 and nominal 4, so the line has grown by 8.
            laid.height = std::max(line.height, height);
            laid.nominal = std::max(line.height, oneLine);
            out.push_back(std::move(laid));
        }
        return out;
    }

    // How far the lines that grew downward push what the band places at
    // `y` (a rule, a frame's side, an image): by the growth of every line
    // that ends above it, as the report file laid them out.
    static double grownAbove(const std::vector<LaidLine>& lines, double y)
    {
        double top = 0, grown = 0;
        for (const LaidLine& l : lines) {
            // With two lines of nominal height 4, of which the first grew by 8, something at y = 4
            // moves down 8, while something at y = 2, beside the first line, stays.
            if (top + l.nominal > y + 1e-6)
                break;
            grown += l.height - l.nominal;
            top += l.nominal;
        }
        return grown;
    }

    // The height a band takes: its lines, or its minimum height plus their growth, or the lowest
    // rule, box or image if that reaches further down. It moves those by grownAbove exactly as
    // place does, so the two must change together.
    static double bandHeight(const Band& band, const std::vector<LaidLine>& lines)
    {
        double h = 0, grown = 0;
        for (const LaidLine& l : lines) {
            h += l.height;
            grown += l.height - l.nominal;
        }
        h = std::max(h, band.minHeight + grown);
        for (const print::Line& l : band.rules)
            h = std::max({h, l.y1 + grownAbove(lines, l.y1), l.y2 + grownAbove(lines, l.y2)});
        for (const print::Box& b : band.boxes)
            h = std::max(h, b.y + b.height + grownAbove(lines, b.y + b.height));
        for (const BandImage& i : band.images)
            h = std::max(h, i.y + grownAbove(lines, i.y) + i.height);
        return h;
    }

    // The page being laid out. startPage must have made one.
    print::Page& page() { return out_->doc.pages.back(); }

    // Turns a measured band into items on the current page, with its top at `top`. It draws the
    // lines exactly as measure left them, so both have to be given the same record.
    void place(const Band& band, const std::vector<LaidLine>& lines, double top, print::Band tag, long row,
               const RecordContext& ctx)
    {
        const double left = owner_->def_.page.marginLeft;
        double y = top;
        for (const LaidLine& line : lines) {
            for (const LaidCell& lc : line.cells) {
                const double lh = print::FontMetrics::lineHeight(lc.font);
                for (std::size_t k = 0; k < lc.lines.size(); ++k) {
                    const Special sp = lc.cell->special;
                    const bool pending = sp == Special::PageCount || sp == Special::PageNofM;
                    // A value cut to nothing is still a value of the row.
                    if (lc.lines[k].empty() && lc.whole.empty() && !pending)
                        continue;
                    print::TextRun run;
                    run.x = left + lc.cell->x;
                    run.y = y + lh * static_cast<double>(k);
                    run.width = lc.cell->width;
                    run.height = lh;
                    run.text = lc.lines[k];
                    run.font = lc.font;
                    run.align = lc.cell->align;
                    run.band = tag;
                    // Only detail items carry the number of their record; all others carry -1.
                    run.row = tag == print::Band::Detail ? static_cast<std::int32_t>(row) : -1;
                    // The item's index is taken just before the item is added, so it must be the
                    // next one placed on the page.
                    if (pending)
                        out_->pending.push_back(
                            {out_->doc.pages.size() - 1, page().items.size(), sp, out_->pageNumber, lc.room, lc.font});
                    if (!lc.whole.empty() && !pending)   // a page count is set once the pages are known
                        page().keepWhole(run, lc.whole);
                    page().items.emplace_back(std::move(run));
                }
            }
            y += line.height;
        }
        for (const print::Line& l : band.rules)
            page().items.emplace_back(print::Line{left + l.x1, top + l.y1 + grownAbove(lines, l.y1), left + l.x2,
                                                  top + l.y2 + grownAbove(lines, l.y2), l.thickness});
        for (const print::Box& b : band.boxes) {
            // Top and bottom move separately, so a frame around a line that grew stretches with
            // it, and one wholly below the line only moves.
            const double y = b.y + grownAbove(lines, b.y);
            const double bottom = b.y + b.height + grownAbove(lines, b.y + b.height);
            page().items.emplace_back(print::Box{left + b.x, top + y, b.width, bottom - y, b.thickness});
        }
        for (const BandImage& image : band.images) {
            Compiled* c = imageFormula_.at(&image);
            const FormulaValue v = evaluate(*c, ctx);
            // An image whose path is Null, not a text or empty is left out.
            if (!v.isText() || v.text().empty())
                continue;
            std::filesystem::path path(v.text());
            // A relative path is taken from the report's folder and not from the program's current
            // one.
            if (path.is_relative() && !in_.reportFolder.empty())
                path = std::filesystem::path(in_.reportFolder) / path;
            page().items.emplace_back(print::Image{left + image.x, top + image.y + grownAbove(lines, image.y), image.width,
                                                   image.height, path.string()});
        }
    }

    // The lowest point the body may reach. On a page 297 mm high with a bottom margin of 10 and a
    // footer of 8 this is 279.
    double bodyBottom() const
    {
        const PageSetup& page = owner_->def_.page;
        return page.height() - page.marginBottom - out_->footerHeight;
    }

    // Page bands belong to the main report; a subreport that reaches the foot
    // of a page asks the main report to turn it.
    void startPage(const RecordContext& ctx, std::size_t position)
    {
        // A finished page keeps only the room its items take: a long report
        // holds every laid-out page until the page count is known.
        if (!out_->doc.pages.empty())
            out_->doc.pages.back().items.shrink_to_fit();
        print::Page p;
        p.width = def_.page.width();
        p.height = def_.page.height();
        out_->doc.pages.push_back(std::move(p));
        ++out_->pageNumber;
        out_->y = def_.page.marginTop;
        out_->bodyPlaced = false;
        // The report header goes on the first page only, above the page header.
        if (out_->pageNumber == 1 && !def_.reportHeader.empty()) {
            const auto lines = measure(def_.reportHeader, ctx, position, out_->pageNumber);
            place(def_.reportHeader, lines, out_->y, print::Band::ReportHeader, -1, ctx);
            out_->y += bandHeight(def_.reportHeader, lines);
        }
        if (!def_.pageHeader.empty()) {
            const auto lines = measure(def_.pageHeader, ctx, position, out_->pageNumber);
            place(def_.pageHeader, lines, out_->y, print::Band::PageHeader, -1, ctx);
            out_->y += bandHeight(def_.pageHeader, lines);
        }
    }

    // Places the page footer upward from the bottom margin. Its height is measured for this
    // record, while the body kept clear of the height measured once at the start.
    void finishPage(const RecordContext& ctx, std::size_t position)
    {
        if (def_.pageFooter.empty())
            return;
        const auto lines = measure(def_.pageFooter, ctx, position, out_->pageNumber);
        const double top = def_.page.height() - def_.page.marginBottom - bandHeight(def_.pageFooter, lines);
        place(def_.pageFooter, lines, top, print::Band::PageFooter, -1, ctx);
    }

    // Finishes the page and starts another through the main report, with the main report's current
    // record, even when a subreport's band ran out of room.
    void turnPage()
    {
        owner_->finishPage(*owner_->pageCtx_, owner_->pagePos_);
        owner_->startPage(*owner_->pageCtx_, owner_->pagePos_);
    }

    // Places a body band at the current height, on a new page when it does not fit, and then lays
    // out its subreports below it.
    void emit(const Band& band, print::Band tag, const RecordContext& ctx, std::size_t position, long row)
    {
        if (band.empty())
            return;
        auto lines = measure(band, ctx, position, out_->pageNumber);
        const double h = bandHeight(band, lines);
        // A page is turned only when it already holds a body band. A band taller than a whole page
        // would otherwise leave an empty page behind and still not fit on the next.
        if (out_->bodyPlaced && out_->y + h > bodyBottom() + 1e-6) {
            turnPage();
            lines = measure(band, ctx, position, out_->pageNumber);
        }
        place(band, lines, out_->y, tag, row, ctx);
        out_->y += h;
        out_->bodyPlaced = true;
        for (const SubreportRef& ref : band.subreports)
            subreport(ref, ctx);
    }

    // The records from the groups' headers to their footers; a subreport
    // lays out its report header and footer around them too.
    void body(RecordContext& ctx, bool withReportBands)
    {
        const std::size_t N = order_.size();
        if (withReportBands) {
            // Without records the bands still print, and their fields read as Null.
            ctx.setRecord(N ? record(order_[0]) : nullptr);
            emit(def_.reportHeader, print::Band::ReportHeader, ctx, 0, -1);
        }
        for (std::size_t i = 0; i < N; ++i)
            layOut(ctx, i);
        // The context still stands on the last record, whose values the footer prints.
        emit(def_.reportFooter, print::Band::ReportFooter, ctx, N ? N - 1 : 0, -1);
    }

    // One record, with the group headers it opens and the footers it closes.
    void layOut(RecordContext& ctx, std::size_t i)
    {
        const std::size_t G = groupBy_.size();
        ctx.setRecord(record(order_[i]));
        // Only the main report's record is noted for the page bands; a subreport's records must
        // not appear in them.
        if (owner_ == this) {
            pageCtx_ = &ctx;
            pagePos_ = i;
        }
        // Headers open from the outermost group inward. The loop for footers below runs the other
        // way, so inner groups close before the ones around them.
        for (std::size_t g = 0; g < G; ++g)
            if (spanBegin_[g][spanOf_[g][i]] == i)
                emit(def_.groups[g].header, print::Band::GroupHeader, ctx, i, -1);
        // The owner counts the detail rows, so the numbers run on through main report and
        // subreports. A record counts even when its detail band is empty, as the argument is
        // evaluated before emit looks at the band.
        emit(def_.detail, print::Band::Detail, ctx, i, static_cast<long>(owner_->detailRow_++));
        for (std::size_t g = G; g-- > 0;)
            if (spanEnd_[g][spanOf_[g][i]] == i + 1)
                emit(def_.groups[g].footer, print::Band::GroupFooter, ctx, i, -1);
    }

    // The pages before the one being laid out are finished; all of them
    // once the report has ended.
    std::size_t finishedPages() const
    {
        const std::size_t made = out_->doc.pages.size();
        // The last page still takes items until the report has ended.
        return ended_ ? made : made == 0 ? 0 : made - 1;
    }

    // Lays the records out until `pages` pages are finished or the report
    // ends; true once it has ended. The page counts are written when the
    // last page exists: into the pages still held, and as patches for the
    // pages taken before.
    bool layoutUntil(std::size_t pages)
    {
        if (!layoutCtx_) {
            out_->doc.title = title();
            // The page footer's height is reserved on every page; it is
            // measured once, on the first record, for that purpose.
            {
                RecordContext none(*this);
                none.setRecord(order_.empty() ? nullptr : record(order_[0]));
                out_->footerHeight = def_.pageFooter.empty()
                                         ? 0
                                         : bandHeight(def_.pageFooter, measure(def_.pageFooter, none, 0, 1));
            }
            layoutCtx_ = std::make_unique<RecordContext>(*this);
            RecordContext& ctx = *layoutCtx_;
            ctx.setRecord(order_.empty() ? nullptr : record(order_[0]));
            pageCtx_ = &ctx;
            pagePos_ = 0;
            startPage(ctx, 0);
        }
        RecordContext& ctx = *layoutCtx_;
        HeldReads held(plan_ ? source_ : nullptr);
        while (!ended_ && finishedPages() < pages) {
            if (next_ < order_.size()) {
                // Positions up to aheadTo_ are read ahead already. release goes first, so that the
                // rows about to be read are not among those let go.
                if (plan_ && next_ >= aheadTo_) {
                    release();
                    aheadTo_ = std::min(order_.size(), next_ + Ahead);
                    readAhead(next_, aheadTo_);
                }
                layOut(ctx, next_++);
                // Other workstations' saves wait for a held read: it is let
                // go every few hundred records.
                if (next_ % 512 == 0)
                    held.renew();
                // The page limit is tested between records, never in the middle of one.
                continue;
            }
            const std::size_t last = order_.empty() ? 0 : order_.size() - 1;
            // The report footer may itself turn the page, so the pages are counted only after it
            // and the last page footer are placed.
            emit(def_.reportFooter, print::Band::ReportFooter, ctx, last, -1);
            finishPage(ctx, last);
            ended_ = true;
            const std::string count = std::to_string(out_->doc.pages.size());
            // Each count is fitted to the room its cell had when it was placed, as the text was
            // not known then: a plain count too wide becomes '#', the "Página N de M" text is cut.
            for (const PendingCount& p : out_->pending) {
                std::string text = p.special == Special::PageCount
                                       ? fitText(count, p.room, p.font, true)
                                       : fitText("Página " + std::to_string(p.pageNumber) + " de " + count, p.room,
                                                 p.font, false);
                // The page was handed out already, so its text goes into a patch for whoever holds
                // the page now.
                if (p.page < taken_)
                    patches_.push_back({p.page, p.item, std::move(text)});
                else
                    std::get<print::TextRun>(out_->doc.pages[p.page].items[p.item]).text = std::move(text);
            }
            out_->pending.clear();
        }
        return ended_;
    }

    bool ended() const { return ended_; }

    // Hands out the finished pages not taken before. An empty page stays in the place of each,
    // because pending counts address pages by index and the number of pages is the size of the
    // list.
    std::vector<print::Page> takePages()
    {
        std::vector<print::Page> pages;
        const std::size_t upTo = finishedPages();
        for (; taken_ < upTo; ++taken_)
            pages.push_back(std::exchange(out_->doc.pages[taken_], print::Page{}));
        return pages;
    }

    // Empty until the report has ended, since only then the count is known.
    const std::vector<PageCountPatch>& patches() const { return patches_; }

    // ---- subreports ----

    Run& subRun(const SubreportRef& ref)
    {
        const std::string key = Names::fold(ref.file);
        if (const auto it = subs_.find(key); it != subs_.end())
            return *it->second;
        auto input = std::make_unique<EngineInput>();
        bool found = false;
        for (const auto& [name, d] : def_.subreports)
            if (Names::equal(name, ref.file) && d) {
                input->definition = *d;
                found = true;
            }
        if (!found) {
            const auto path = ReportFiles::find((std::filesystem::path(in_.reportFolder) / ref.file).string());
            if (!path)
                throw Error(err::FileNotFound, "Invalid file name. The subreport " + ref.file + " of the report " +
                                                   in_.reportName + " is missing.");
            input->definition = DefinitionReader::load(*path);
        }
        input->reportName = ref.file;
        input->reportFolder = in_.reportFolder;
        // Logons given for this subreport, by table number.
        const auto own = in_.subreportLogons.find(key);
        for (std::size_t i = 0; i < input->definition.tables.size(); ++i) {
            const TableRef& t = input->definition.tables[i];
            const std::filesystem::path file(t.databaseFile);
            // A table with an absolute file keeps it, as does any table when the main report has
            // no files given; the others read the main report's first file.
            input->databaseFiles.push_back(file.is_absolute() || in_.databaseFiles.empty() ? file.string()
                                                                                           : in_.databaseFiles[0]);
            const Logon* given = nullptr;
            if (own != in_.subreportLogons.end())
                if (const auto it = own->second.find(static_cast<int>(i)); it != own->second.end())
                    given = &it->second;
            // The logon given for this very table goes first, then the main report's first one,
            // then the one in the subreport's definition.
            input->logons.push_back(given ? *given : in_.logons.empty() ? t.logon : in_.logons[0]);
        }
        input->parameters = in_.parameters;
        input->printTime = in_.printTime;
        input->keepSnapshot = in_.keepSnapshot;
        auto sub = std::make_unique<Run>(*input);
        // The run holds a reference to the input, so it takes ownership of it. The pointer changes
        // hands but the input itself does not move.
        sub->ownInput_ = std::move(input);
        sub->file_ = ref.file;
        sub->owner_ = owner_;
        sub->out_ = out_;
        // Set before prepare, which otherwise would keep the prefixed source: that one lives only
        // until this function returns.
        sub->source_ = source_;
        // prepare compiles the link fields, so they have to be there before it runs.
        for (const auto& [mainField, subField] : ref.links)
            sub->linkFields_.push_back(subField);
        PrefixedSource prefixed(*source_, ref.file + "/");
        sub->prepare(prefixed);
        // Every record with its group keys, kept aside because order_ and keys_ are filled anew
        // for each main record.
        sub->allOrder_ = sub->order_;
        sub->allKeys_ = sub->keys_;
        RecordContext subCtx(*sub);
        // Files the positions under their link values, so that a main record finds its records by
        // one lookup. Positions stay in sorted order within each key.
        for (std::size_t i = 0; !sub->perParent_ && i < sub->allOrder_.size(); ++i) {
            subCtx.setRecord(sub->record(sub->allOrder_[i]));
            std::string k;
            for (Compiled* c : sub->linkFormulas_)
                k += orderKey(sub->evaluate(*c, subCtx)) + '\x1f';
            sub->byLink_[k].push_back(static_cast<std::uint32_t>(i));
        }
        for (const auto& [mainField, subField] : ref.links) {
            Compiled* c = compileOne("subreport " + ref.file + " link", "{" + mainField + "}");
            // The main report bound its formulas before this one existed, so it is bound by
            // itself.
            bindOne(*c);
            mainLinks_[key].push_back(c);
        }
        return *subs_.emplace(key, std::move(sub)).first->second;
    }

    // The link key of a value. Null gets a mark of its own, so a Null link matches records whose
    // field is Null, unlike in joins.
    static std::string orderKey(const FormulaValue& v)
    {
        return v.isNull() ? std::string("\x01") : joinKey(v.toValue());
    }

    // Lays out a subreport for the context's record. The sub run's order, groups and totals are
    // rebuilt each time, from a statement run with this record's links or from the records filed
    // by link value.
    void subreport(const SubreportRef& ref, const RecordContext& ctx)
    {
        Run& sub = subRun(ref);
        if (sub.perParent_) {
            // Only the records of this record's link values are read.
            std::vector<FormulaValue> values;
            for (Compiled* c : mainLinks_[Names::fold(ref.file)])
                values.push_back(evaluate(*c, ctx));
            // For a snapshot the rows must stay, as printedRows_ marks them by row number; only
            // the records are dropped. Otherwise the rows of the previous main record are let go
            // as well.
            if (!in_.keepSnapshot)
                sub.clearRows();
            else
                sub.records_.clear();
            // When no record can match, nothing is read, but the subreport's own header and footer
            // are still printed.
            if (sub.bindLinks(values))
                sub.streamRecords();
            // select appends, so the previous main record's order is cleared here.
            sub.order_.clear();
            sub.select();
            sub.sortRecords(sub.plan_->ordered);
            sub.groupSelect();
            sub.spans();
            RecordContext subCtx(sub);
            sub.body(subCtx, true);
            if (in_.keepSnapshot)
                sub.keepPrinted();
            sub.release();
            return;
        }
        std::string k;
        for (Compiled* c : mainLinks_[Names::fold(ref.file)])
            k += orderKey(evaluate(*c, ctx)) + '\x1f';
        const auto it = sub.byLink_.find(k);
        const std::size_t G = sub.groupBy_.size();
        sub.order_.clear();
        sub.keys_.clear();
        // A main record without a match leaves the lists empty, and body then prints only the
        // report bands.
        if (it != sub.byLink_.end())
            for (std::uint32_t i : it->second) {
                sub.order_.push_back(sub.allOrder_[i]);
                for (std::size_t g = 0; g < G; ++g)
                    sub.keys_.push_back(sub.allKeys_[i * G + g]);
                // Remembered for the snapshot, which keeps only what was printed. Being a set, it
                // holds a record printed under several main records once.
                sub.used_.insert(sub.allOrder_[i]);
            }
        sub.spans();
        RecordContext subCtx(sub);
        sub.body(subCtx, true);
        sub.release();
    }

    // A subreport read per record of the main report: its printed rows,
    // every field read, marked for the snapshot before the next record's
    // records replace these.
    void keepPrinted()
    {
        for (std::uint32_t r : order_) {
            const int* rec = record(r);
            for (std::size_t t = 0; t < stride_; ++t) {
                // Asking for the last column finds the row if need be and reads all its later
                // fields. A table without columns has nothing to ask for, so only its row is
                // found.
                if (!tables_[t].columns.empty())
                    value(rec, t, tables_[t].columns.size() - 1);
                else if (rec[t] == Unresolved)
                    resolve(const_cast<int*>(rec), t);
                if (rec[t] >= 0) {
                    printedRows_.resize(stride_);
                    auto& rows = printedRows_[t];
                    // The flags are indexed by row number and grow as rows are added; earlier
                    // marks stay.
                    rows.resize(std::max(rows.size(), static_cast<std::size_t>(rec[t]) + 1), 0);
                    rows[static_cast<std::size_t>(rec[t])] = 1;
                }
            }
        }
    }

    // Called once, after the layout: the printed rows move into the snapshot
    // rather than being held twice.
    Snapshot snapshot()
    {
        // Every field of every printed row, including rows no page asked for.
        auto complete = [](Run& run, const std::vector<std::uint32_t>& records) {
            if (!run.plan_)
                return;
            for (std::uint32_t r : records) {
                const int* rec = run.record(r);
                for (std::size_t t = 0; t < run.stride_; ++t)
                    if (!run.tables_[t].columns.empty())
                        run.value(rec, t, run.tables_[t].columns.size() - 1);
                    else if (rec[t] == Unresolved)
                        run.resolve(const_cast<int*>(rec), t);
            }
        };
        HeldReads held(plan_ ? source_ : nullptr);
        complete(*this, order_);
        for (const auto& [name, sub] : subs_)
            if (!sub->perParent_)
                complete(*sub, std::vector<std::uint32_t>(sub->used_.begin(), sub->used_.end()));
        Snapshot s;
        s.printDate = in_.printTime.toBr();
        addTables(s, "", order_);
        for (const auto& [name, sub] : subs_)
            sub->addTables(s, sub->file_ + "/", std::vector<std::uint32_t>(sub->used_.begin(), sub->used_.end()));
        return s;
    }

    void addTables(Snapshot& s, const std::string& prefix, const std::vector<std::uint32_t>& records)
    {
        {
        for (std::size_t t = 0; t < tables_.size(); ++t) {
            TableData& data = tables_[t];
            std::vector<char> used(data.rows.size(), 0);
            // The records of such a subreport are only those of the last main record, so the marks
            // gathered by keepPrinted are used instead.
            if (perParent_) {
                if (t < printedRows_.size())
                    std::copy(printedRows_[t].begin(), printedRows_[t].end(), used.begin());
            } else {
                for (std::uint32_t r : records) {
                    const int row = record(r)[t];
                    if (row >= 0)
                        used[static_cast<std::size_t>(row)] = 1;
                }
            }
            std::vector<std::size_t> rows;
            for (std::size_t r = 0; r < used.size(); ++r)
                if (used[r])
                    rows.push_back(r);
            // In stored order, as a run over the snapshot reads them.
            if (!data.rowids.empty())
                std::sort(rows.begin(), rows.end(),
                          [&](std::size_t a, std::size_t b) { return data.rowids[a] < data.rowids[b]; });
            Snapshot::Table table;
            table.alias = prefix + def_.tables[t].alias;
            table.columns = data.columns;
            // The rows are moved, not copied, and are empty in this run from here on.
            for (std::size_t r : rows)
                table.rows.push_back(std::move(data.rows[r]));
            s.tables.push_back(std::move(table));
        }
        }
    }

    const EngineInput& in_;
    const Definition& def_;
    std::vector<std::unique_ptr<Compiled>> all_;
    std::unordered_map<std::string, int> formulaIds_;
    std::unordered_map<std::string, int> paramIds_;
    Compiled* ownSelection_ = nullptr;
    Compiled* callerSelection_ = nullptr;
    Compiled* ownGroupSelection_ = nullptr;
    Compiled* callerGroupSelection_ = nullptr;
    std::vector<Compiled*> groupBy_;
    std::vector<Compiled*> sortBy_;
    std::vector<bool> sortDescending_;
    std::vector<Compiled*> joinFormulas_;
    std::unordered_map<const Cell*, Compiled*> cellFormula_;
    std::unordered_map<const BandImage*, Compiled*> imageFormula_;
    std::unordered_map<const Cell*, std::size_t> totalOf_;
    std::vector<TotalSpec> totals_;
    // Per total, its result by group number; a total over the whole report uses number 0.
    std::vector<std::unordered_map<std::size_t, FormulaValue>> totalCache_;

    std::optional<SqlPlan> plan_;   // when the records came from one statement
    // For a statement's records: per table, how many of its fields came
    // with them, each row's rowid to row, and the rows whose later fields are read.
    static constexpr int Unresolved = -2;   // a record's row not found yet
    std::vector<std::size_t> keyCount_;
    std::vector<std::unordered_map<std::int64_t, int>> rowOf_;
    // Per table found later: its row by the row it is found from.
    std::vector<std::unordered_map<std::uint64_t, int>> foundFrom_;
    std::vector<std::pair<std::size_t, int>> loadedRows_;
    // The number of tables, which is how many entries of records_ make up one record.
    std::size_t stride_ = 1;
    // Row numbers, one per table for each record; -1 means that the table has no row there.
    std::vector<int> records_;
    // The numbers of the selected records in print order. A "position" in this class is an index
    // into this list.
    std::vector<std::uint32_t> order_;
    std::vector<FormulaValue> keys_;   // group keys per position
    std::vector<std::vector<std::uint32_t>> spanBegin_, spanEnd_, spanOf_;

    Layout ownLayout_;
    Layout* out_ = nullptr;
    Run* owner_ = nullptr;          // the main report (this, for the main report)
    DataSource* source_ = nullptr;
    const RecordContext* pageCtx_ = nullptr;   // main report: the record page bands see
    std::size_t pagePos_ = 0;
    // Counts the details printed by the main report and all its subreports; only the owner's is
    // used.
    std::size_t detailRow_ = 0;
    // Main report, laid out a few pages at a time: the record context, the
    // next record, the pages handed out and their page counts.
    std::unique_ptr<RecordContext> layoutCtx_;
    std::size_t next_ = 0;
    static constexpr std::size_t Ahead = 2 * SqlPlan::Later::Batch;   // records read ahead at once
    std::size_t aheadTo_ = 0;
    bool ended_ = false;
    // How many pages were handed out; their places in the layout hold empty pages.
    std::size_t taken_ = 0;
    std::vector<PageCountPatch> patches_;

    // Subreports, by folded file name, and the main report's side of their links.
    std::map<std::string, std::unique_ptr<Run>> subs_;
    std::map<std::string, std::vector<Compiled*>> mainLinks_;
    // As a subreport: its input, file, link fields and the records by link value.
    std::unique_ptr<EngineInput> ownInput_;
    std::string file_;
    std::vector<std::string> linkFields_;
    std::vector<Compiled*> linkFormulas_;
    std::vector<std::uint32_t> allOrder_;
    std::vector<FormulaValue> allKeys_;
    std::unordered_map<std::string, std::vector<std::uint32_t>> byLink_;
    // Read per record of the main report (its links in the statement), and
    // then the rows printed under any of them, per table.
    bool perParent_ = false;
    std::vector<std::vector<char>> printedRows_;
    std::set<std::uint32_t> used_;
};

RecordContext::RecordContext(Run& run) : run_(run)
{
    // The size is fixed here, one slot per named formula, so the formulas must be compiled before
    // a context is made.
    memo_.resize(run.formulaList_.size());
    busy_.resize(run.formulaList_.size());
}

void RecordContext::setRecord(const int* record)
{
    // The results kept for the previous record are forgotten, as formulas depend on the fields.
    // Anyone who puts other rows in the same place must call this again.
    record_ = record;
    for (auto& m : memo_)
        m.reset();
}

FormulaValue RecordContext::field(const Expr& e) const
{
    // Outside a record every field is Null, which lets bands print when there are no records.
    if (!record_)
        return FormulaValue();
    return FormulaValue::fromField(run_.value(record_, static_cast<std::size_t>(e.table), static_cast<std::size_t>(e.column)));
}

const rt::Value* RecordContext::stored(const Expr& e) const
{
    if (!record_ || e.table < 0 || e.column < 0)
        return nullptr;
    return &run_.value(record_, static_cast<std::size_t>(e.table), static_cast<std::size_t>(e.column));
}

FormulaValue RecordContext::formula(const Expr& e) const
{
    const auto id = static_cast<std::size_t>(e.column);
    // A result is reused until the next setRecord.
    if (memo_[id])
        return *memo_[id];
    Compiled& c = *run_.formulaList_[id];
    if (busy_[id])
        throw FormulaFailure{c.where, c.formula.text(), "the formula refers to itself"};
    // Marked before evaluating, because evaluation comes back here for every formula this one
    // refers to. A circle is thus caught at its second visit instead of recursing without end.
    busy_[id] = 1;
    try {
        FormulaValue v = run_.evaluate(c, *this);
        busy_[id] = 0;
        memo_[id] = v;
        return v;
    } catch (...) {
        // The mark is taken off on failure too; otherwise a later use of the same context would
        // report a circle that is not there.
        busy_[id] = 0;
        throw;
    }
}

FormulaValue RecordContext::parameter(const Expr& e) const
{
    return run_.paramValues_[static_cast<std::size_t>(e.column)];
}

rt::Date RecordContext::today() const
{
    return run_.today_;
}

} // namespace

namespace {
// Declared ahead because Engine::run uses it before its definition.
Error formulaError(const FormulaFailure& f, const EngineInput& input);
}

// Lays out the whole report in one call. Formula failures become Errors here, where the report's
// name is known; other Errors pass through unchanged.
EngineResult Engine::run(const EngineInput& input, DataSource& source)
{
    try {
        Run r(input);
        return r.execute(source);
    } catch (const FormulaFailure& f) {
        throw formulaError(f, input);
    }
}

namespace {

// Builds the message from place, formula text and reason, for example: Error in formula. detail:
// '{A.B} + 1': reason (report X).
Error formulaError(const FormulaFailure& f, const EngineInput& input)
{
    return Error(err::FormulaError, "Error in formula. " + f.where + ": '" + f.text + "': " + f.message + " (report " +
                                        input.reportName + ").");
}

// A run whose layout goes on step by step. It refers to the input and, through the run, to the
// data source, so both must live as long as it does.
class SteppedRun : public EngineRun {
public:
    SteppedRun(const EngineInput& input, DataSource& source) : input_(input), run_(input)
    {
        try {
            // The records are read, sorted and totalled at construction, so failures in the data
            // show up when the run is started and not with the first page.
            run_.begin(source);
        } catch (const FormulaFailure& f) {
            throw formulaError(f, input_);
        }
    }
    bool advance(std::size_t pages) override
    {
        try {
            const std::size_t done = run_.finishedPages();
            // The request counts from the pages already finished. When the sum would overflow, as
            // with the "no limit" value and 3 pages done, the limit is used itself.
            return run_.layoutUntil(pages > static_cast<std::size_t>(-1) - done ? static_cast<std::size_t>(-1) : done + pages);
        } catch (const FormulaFailure& f) {
            throw formulaError(f, input_);
        }
    }
    bool finished() const override { return run_.ended(); }
    std::vector<print::Page> takePages() override { return run_.takePages(); }
    std::vector<PageCountPatch> pageCountPatches() const override { return run_.patches(); }
    long detailCount() const override { return static_cast<long>(run_.order_.size()); }
    EngineResult finish() override
    {
        // Lays out whatever is left. The result then holds only the pages not taken before, and it
        // moves them out, so this is the last call to make for pages.
        advance(static_cast<std::size_t>(-1));
        return run_.result();
    }

private:
    const EngineInput& input_;
    Run run_;
};

} // namespace

// The run returned keeps references to `input` and `source`, so the caller must keep both alive
// until it is done with it.
std::unique_ptr<EngineRun> Engine::start(const EngineInput& input, DataSource& source)
{
    return std::make_unique<SteppedRun>(input, source);
}

} // namespace report
