/*
 * Turns a Definition into the JSON text of a report file. toJson hands the definition to build,
 * which sets the keys one after another on an ordered JSON object, so the text keeps the order of
 * the statements here. band and cell make the nested parts, and the small name functions turn enum
 * values into the words of the format. Most parts that are empty or hold their default are left
 * out, so whoever reads the text back has to supply the same defaults. build calls itself for
 * embedded subreports, and each of them carries its own tables, bands and snapshot.
 */
#include "platform/report/DefinitionWriter.h"

#include <nlohmann/json.hpp>
#include "platform/report/SnapshotCodec.h"

namespace report {

namespace {

using ojson = nlohmann::ordered_json;

const char* alignName(print::Align a)
{
    return a == print::Align::Right ? "right" : a == print::Align::Center ? "center" : "left";
}

const char* totalName(TotalKind k)
{
    switch (k) {
    case TotalKind::Sum: return "sum";
    case TotalKind::Count: return "count";
    case TotalKind::Min: return "min";
    case TotalKind::Max: return "max";
    case TotalKind::Average: return "average";
    }
    // Reached only by a value outside the cases above.
    return "sum";
}

const char* specialName(Special s)
{
    switch (s) {
    case Special::PageNumber: return "pageNumber";
    case Special::PageCount: return "pageCount";
    case Special::PageNofM: return "pageNofM";
    case Special::PrintDate: return "printDate";
    case Special::PrintTime: return "printTime";
    case Special::Title: return "title";
    // cell asks for a name only when the special is not None, so the empty string never reaches a
    // file from there.
    case Special::None: break;
    }
    return "";
}

const char* typeName(ValueType t)
{
    switch (t) {
    case ValueType::Text: return "text";
    case ValueType::Number: return "number";
    case ValueType::Date: return "date";
    case ValueType::Bool: return "bool";
    }
    return "text";
}

// Writes pairs of names as an array of two-element arrays, such as [["Nota.Cliente",
// "Clientes.Codigo"]]. The explicit array calls fix the type: left to guess from a brace list, the
// JSON library turns a list of pairs that begin with a string into an object.
ojson pairs(const std::vector<std::pair<std::string, std::string>>& list)
{
    ojson out = ojson::array();
    for (const auto& [a, b] : list)
        out.push_back(ojson::array({a, b}));
    return out;
}

// Writes one cell with a single kind of content, chosen in the order total, special, expression,
// text. A cell that holds several loses the later ones, and a cell that holds none still gets a
// "text" key, with an empty string.
ojson cell(const Cell& c)
{
    ojson o;
    o["x"] = c.x;
    // A width of 0 means the cell takes its natural width, and is told by the missing key.
    if (c.width > 0)
        o["width"] = c.width;
    if (c.total) {
        o["total"] = totalName(c.total->kind);
        if (!c.total->expression.empty())
            o["of"] = c.total->expression;
        // Group 0 is the outermost group and is written as the number 0; -1 is the whole report.
        // Other negative values leave "over" out, which is how a total over its own band's group
        // is told from the rest.
        if (c.total->group == -1)
            o["over"] = "report";
        else if (c.total->group >= 0)
            o["over"] = c.total->group;
    } else if (c.special != Special::None) {
        o["special"] = specialName(c.special);
    } else if (!c.expression.empty()) {
        o["expr"] = c.expression;
    } else {
        o["text"] = c.text;
    }
    if (!c.format.empty())
        o["format"] = c.format;
    if (c.align != print::Align::Left)
        o["align"] = alignName(c.align);
    if (c.font)
        o["font"] = *c.font;
    if (c.size)
        o["size"] = *c.size;
    // The test is whether a value is set, not whether it is true: a cell that turns off the page
    // font's bold must write false, while an absent key leaves the page font as it is.
    if (c.bold)
        o["bold"] = *c.bold;
    if (c.wrap)
        o["wrap"] = true;
    return o;
}

// Writes a band as an object that holds only the parts the band has. It starts as an explicit
// object, so a band with nothing to write gives {} and not null.
ojson band(const Band& b)
{
    ojson o = ojson::object();
    if (!b.lines.empty()) {
        ojson lines = ojson::array();
        for (const BandLine& l : b.lines) {
            ojson cells = ojson::array();
            for (const Cell& c : l.cells)
                cells.push_back(cell(c));
            // A line with a height of its own needs the object form, {"height": 5, "cells":
            // [...]}; any other is just the array of its cells.
            if (l.height > 0)
                lines.push_back(ojson{{"height", l.height}, {"cells", std::move(cells)}});
            else
                lines.push_back(std::move(cells));
        }
        o["lines"] = std::move(lines);
    }
    if (!b.rules.empty()) {
        ojson rules = ojson::array();
        for (const print::Line& l : b.rules)
            rules.push_back(ojson::array({l.x1, l.y1, l.x2, l.y2}));
        o["rules"] = std::move(rules);
    }
    if (!b.boxes.empty()) {
        ojson boxes = ojson::array();
        for (const print::Box& x : b.boxes)
            boxes.push_back(ojson::array({x.x, x.y, x.width, x.height}));
        o["boxes"] = std::move(boxes);
    }
    if (!b.images.empty()) {
        ojson images = ojson::array();
        for (const BandImage& i : b.images)
            images.push_back(
                ojson{{"x", i.x}, {"y", i.y}, {"width", i.width}, {"height", i.height}, {"path", i.path}});
        o["images"] = std::move(images);
    }
    if (!b.subreports.empty()) {
        ojson subs = ojson::array();
        for (const SubreportRef& s : b.subreports)
            subs.push_back(ojson{{"file", s.file}, {"links", pairs(s.links)}});
        o["subreports"] = std::move(subs);
    }
    if (b.minHeight > 0)
        o["minHeight"] = b.minHeight;
    return o;
}

// Builds the whole document for one report, recursing into its embedded subreports.
ojson build(const Definition& d)
{
    ojson o;
    o["format"] = d.format;
    o["title"] = d.title;
    ojson font{{"name", d.page.font.name}, {"size", d.page.font.size}};
    if (d.page.font.bold)
        font["bold"] = true;
    o["page"] = ojson{{"size", d.page.size},
                      {"orientation", d.page.landscape ? "landscape" : "portrait"},
                      {"margins",
                       {{"left", d.page.marginLeft},
                        {"top", d.page.marginTop},
                        {"right", d.page.marginRight},
                        {"bottom", d.page.marginBottom}}},
                      {"font", std::move(font)}};
    ojson tables = ojson::array();
    for (const TableRef& t : d.tables) {
        ojson tj{{"alias", t.alias}, {"location", t.location}, {"database", t.databaseFile}};
        // One filled part is enough to write the logon, and then all three keys are written, the
        // empty ones as empty strings.
        if (!t.logon.server.empty() || !t.logon.database.empty() || !t.logon.user.empty())
            tj["logon"] = ojson{{"server", t.logon.server}, {"database", t.logon.database}, {"user", t.logon.user}};
        tables.push_back(std::move(tj));
    }
    o["tables"] = std::move(tables);
    if (!d.joins.empty()) {
        ojson joins = ojson::array();
        for (const Join& j : d.joins) {
            ojson jj{{"table", j.table},
                     {"type", j.type == JoinType::Inner ? "inner" : j.type == JoinType::Left ? "left" : "one"}};
            if (!j.on.empty())
                jj["on"] = pairs(j.on);
            joins.push_back(std::move(jj));
        }
        o["joins"] = std::move(joins);
    }
    if (!d.formulas.empty()) {
        ojson f = ojson::object();
        // The formulas are keyed by name, so of two with exactly the same name only the later
        // expression would remain.
        for (const FormulaDef& x : d.formulas)
            f[x.name] = x.expression;
        o["formulas"] = std::move(f);
    }
    if (!d.parameters.empty()) {
        ojson ps = ojson::array();
        for (const ParameterDef& p : d.parameters)
            ps.push_back(ojson{{"name", p.name}, {"type", typeName(p.type)}, {"default", p.defaultValue}});
        o["parameters"] = std::move(ps);
    }
    if (!d.selection.empty())
        o["selection"] = d.selection;
    if (!d.groupSelection.empty())
        o["groupSelection"] = d.groupSelection;
    if (!d.sort.empty()) {
        ojson s = ojson::array();
        for (const SortField& f : d.sort)
            s.push_back((f.descending ? "-" : "") + f.expression);
        o["sort"] = std::move(s);
    }
    if (!d.groups.empty()) {
        ojson gs = ojson::array();
        for (const Group& g : d.groups) {
            ojson gj{{"by", g.by}};
            if (g.descending)
                gj["descending"] = true;
            if (!g.header.empty())
                gj["header"] = band(g.header);
            if (!g.footer.empty())
                gj["footer"] = band(g.footer);
            gs.push_back(std::move(gj));
        }
        o["groups"] = std::move(gs);
    }
    ojson bands = ojson::object();
    const std::pair<const char*, const Band*> all[] = {{"reportHeader", &d.reportHeader},
                                                       {"pageHeader", &d.pageHeader},
                                                       {"detail", &d.detail},
                                                       {"pageFooter", &d.pageFooter},
                                                       {"reportFooter", &d.reportFooter}};
    for (const auto& [name, b] : all)
        if (!b->empty())
            bands[name] = band(*b);
    o["bands"] = std::move(bands);
    if (!d.subreports.empty()) {
        ojson subs = ojson::object();
        // An entry without a definition is skipped, so a null pointer is never followed.
        for (const auto& [file, sub] : d.subreports)
            if (sub)
                subs[file] = build(*sub);
        o["subreportDefinitions"] = std::move(subs);
    }
    if (d.snapshot)
        o["snapshot"] = SnapshotCodec::encode(*d.snapshot);
    return o;
}

} // namespace

std::string DefinitionWriter::toJson(const Definition& d)
{
    // Indents by one tab a level. With its default settings dump throws on text that is not valid
    // UTF-8, so such a definition gives an exception and no partial text.
    return build(d).dump(1, '\t') + "\n";
}

} // namespace report
