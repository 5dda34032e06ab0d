/*
 * Turns the JSON text of a report into a Definition, refusing unknown keys and values of the wrong
 * type with the place of the fault in the message. DefinitionReader::load reads a file and hands
 * its text to parse, which builds a json tree and lets Reader walk it. The tree holds no text
 * positions, so Reader carries the path of keys and list indexes it has followed and throws a
 * Problem with that path. parse then has Locator scan the same text along the path, and lineColumn
 * turns the offset found into the line and column of the Error.
 */
#include "platform/report/DefinitionReader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "platform/report/Error.h"
#include "platform/report/Names.h"
#include "platform/report/SnapshotCodec.h"

namespace report {

namespace {

using json = nlohmann::json;
using Path = std::vector<std::string>;

// A fault in the document's content, at the value that `path` leads to.
struct Problem {
    // Object keys and list indexes from the root down, the indexes as decimal text, for instance
    // "joins", "0", "table". An empty path stands for the whole document.
    Path path;
    std::string message;
};

// Finds where the value at a path starts in JSON text that is known to be
// well formed, so a content error can name its line and column.
class Locator {
public:
    // The text is viewed, not copied, so it must outlive the Locator.
    explicit Locator(std::string_view text) : s_(text) {}

    // Follows the path one level at a time and keeps in best the start of the deepest value
    // reached. A step that cannot be followed ends the search there, so the error still points at
    // the enclosing value. With {"page": {"size": 1}} and the path "page", "size", best goes from
    // 0 to 9 to 18, where the 1 stands.
    std::size_t find(const Path& path)
    {
        pos_ = 0;
        std::size_t best = 0;
        for (std::size_t depth = 0;; ++depth) {
            // enter stops right after a ':' or ',' or '[', so the gap is passed first and the
            // offset names the value itself.
            ws();
            best = pos_;
            if (depth == path.size() || pos_ >= s_.size())
                return best;
            if (!enter(path[depth]))
                return best;
        }
    }

private:
    void ws()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
            ++pos_;
    }

    // Needs pos_ on the opening quote and leaves it just after the closing one. An escape loses
    // its backslash and keeps the character that follows, so an escaped quote does not end the
    // string early.
    std::string str()
    {
        std::string out;
        ++pos_;   // opening quote
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (s_[pos_] == '\\')
                ++pos_;
            if (pos_ < s_.size())
                out += s_[pos_++];
        }
        ++pos_;
        return out;
    }

    // Passes one whole value of any type and leaves pos_ behind it, where enter looks for the ','
    // that announces a further member or element.
    void skip()
    {
        ws();
        if (pos_ >= s_.size())
            return;
        const char c = s_[pos_];
        if (c == '"') {
            str();
        } else if (c == '{' || c == '[') {
            // One counter serves both kinds of bracket, which is enough because the text is well
            // formed. For [1, {}] it goes 1, 2, 1, 0, and the scan stops just after the last
            // bracket.
            int depth = 0;
            while (pos_ < s_.size()) {
                const char d = s_[pos_];
                // Strings are jumped over whole, so a bracket inside one, as in "a]b", does not
                // change the depth.
                if (d == '"') {
                    str();
                    continue;
                }
                if (d == '{' || d == '[')
                    ++depth;
                if (d == '}' || d == ']')
                    --depth;
                ++pos_;
                if (depth == 0)
                    return;
            }
        } else {
            // Numbers, true, false and null have no closing mark of their own, so they run up to
            // the next separator or closing bracket.
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '}' && s_[pos_] != ']')
                ++pos_;
        }
    }

    // Moves to the start of the member or element `key` of the value at pos_.
    bool enter(const std::string& key)
    {
        // find has already checked that pos_ lies inside the text, which this first access relies
        // on.
        if (s_[pos_] == '{') {
            ++pos_;
            for (;;) {
                ws();
                if (pos_ >= s_.size() || s_[pos_] != '"')
                    return false;
                const std::string name = str();
                ws();
                ++pos_;   // ':'
                if (name == key)
                    return true;
                skip();
                ws();
                if (pos_ >= s_.size() || s_[pos_] != ',')
                    return false;
                ++pos_;
            }
        }
        if (s_[pos_] == '[') {
            ++pos_;
            // List indexes were put in the path with std::to_string, so they convert back here.
            const long wanted = std::stol(key);
            for (long i = 0;; ++i) {
                ws();
                if (i == wanted)
                    return true;
                skip();
                ws();
                if (pos_ >= s_.size() || s_[pos_] != ',')
                    return false;
                ++pos_;
            }
        }
        // A number, text or literal has nothing to enter; find then answers with the start of that
        // value.
        return false;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Line and column both count from 1. Bytes of the form 10xxxxxx continue a UTF-8 character and add
// no column, so an accented letter of two bytes counts once. In "ab\ncd" the offset 4, the letter
// d, gives 2:2. An offset past the end gives the position after the last character.
std::string lineColumn(std::string_view text, std::size_t offset)
{
    long line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

class Reader {
public:
    // Paths in a Problem thrown from here start at root, which matters when root is itself a
    // nested definition. A key that is absent leaves the default of Definition in place, so a
    // document without "format" counts as format 1.
    Definition read(const json& root)
    {
        Definition d;
        expectObject(root, {});
        // Members are visited in alphabetical order (nlohmann's object), so
        // nothing below depends on the order of the keys in the file.
        for (auto it = root.begin(); it != root.end(); ++it) {
            const std::string& key = it.key();
            const Path at{key};
            const json& v = it.value();
            if (key == "format") {
                d.format = integer(v, at);
                if (d.format != 1)
                    throw Problem{at, "unsupported format version " + std::to_string(d.format)};
            } else if (key == "title") {
                d.title = text(v, at);
            } else if (key == "page") {
                d.page = page(v, at);
            } else if (key == "tables") {
                eachElement(v, at, [&](const json& e, const Path& p) { d.tables.push_back(table(e, p)); });
            } else if (key == "joins") {
                eachElement(v, at, [&](const json& e, const Path& p) { d.joins.push_back(join(e, p)); });
            } else if (key == "formulas") {
                formulas(v, at, d);
            } else if (key == "parameters") {
                eachElement(v, at, [&](const json& e, const Path& p) { d.parameters.push_back(parameter(e, p)); });
            } else if (key == "selection") {
                d.selection = text(v, at);
            } else if (key == "groupSelection") {
                d.groupSelection = text(v, at);
            } else if (key == "sort") {
                eachElement(v, at, [&](const json& e, const Path& p) { d.sort.push_back(sortField(e, p)); });
            } else if (key == "groups") {
                eachElement(v, at, [&](const json& e, const Path& p) { d.groups.push_back(group(e, p)); });
            } else if (key == "bands") {
                bands(v, at, d);
            } else if (key == "subreportDefinitions") {
                eachMember(v, at, [&](const std::string& file, const json& m, const Path& p) {
                    try {
                        // A nested definition goes through the same read, so it too must name at
                        // least one table and may carry subreport definitions of its own. Reader
                        // has no fields, so a fresh one shares nothing with this one.
                        d.subreports.emplace_back(file, std::make_shared<Definition>(Reader{}.read(m)));
                    } catch (Problem& inner) {
                        // The inner read began its paths at its own root, so the way to that root
                        // is put in front: "tables", "0" becomes "subreportDefinitions", the file
                        // name, "tables", "0". inner is a reference, so the bare throw passes on
                        // the changed Problem.
                        inner.path.insert(inner.path.begin(), p.begin(), p.end());
                        throw;
                    }
                });
            } else if (key == "snapshot") {
                // A std::exception carries no path, so a fault from the codec is placed at the
                // start of the snapshot, and its text is kept in the message.
                try {
                    d.snapshot = SnapshotCodec::decode(v);
                } catch (const std::exception& e) {
                    throw Problem{at, std::string("bad snapshot: ") + e.what()};
                }
            } else {
                throw Problem{at, "unknown key \"" + key + "\""};
            }
        }
        // Checks that span several keys wait until the loop is over: "joins" sorts before
        // "tables", so no table is known yet while the joins are read. The empty path places this
        // error at the start of the document.
        if (d.tables.empty())
            throw Problem{{}, "a report needs at least one table in \"tables\""};
        // Joins were pushed one per list element and in order, so i is also the index in the file
        // and can go straight into the path.
        for (std::size_t i = 0; i < d.joins.size(); ++i)
            if (d.findTable(d.joins[i].table) < 0)
                throw Problem{{"joins", std::to_string(i), "table"}, "join names no table \"" + d.joins[i].table + "\""};
        return d;
    }

private:
    // Returns a longer copy and leaves the parent's path as it was, ready for the next child.
    static Path child(const Path& p, const std::string& key)
    {
        Path out = p;
        out.push_back(key);
        return out;
    }

    static void expectObject(const json& v, const Path& at)
    {
        if (!v.is_object())
            throw Problem{at, "an object { } was expected"};
    }

    static std::string text(const json& v, const Path& at)
    {
        if (!v.is_string())
            throw Problem{at, "a text in quotes was expected"};
        return v.get<std::string>();
    }

    static double number(const json& v, const Path& at)
    {
        if (!v.is_number())
            throw Problem{at, "a number was expected"};
        return v.get<double>();
    }

    static int integer(const json& v, const Path& at)
    {
        // Goes by how the number is written: 1 passes, while 1.0 is held as floating point and
        // refused.
        if (!v.is_number_integer())
            throw Problem{at, "a whole number was expected"};
        return v.get<int>();
    }

    static bool boolean(const json& v, const Path& at)
    {
        if (!v.is_boolean())
            throw Problem{at, "true or false was expected"};
        return v.get<bool>();
    }

    // Hands f each element together with its own path, so that a fault deep in a list is reported
    // at that element and not at the list.
    template <class F>
    static void eachElement(const json& v, const Path& at, F f)
    {
        if (!v.is_array())
            throw Problem{at, "a list [ ] was expected"};
        for (std::size_t i = 0; i < v.size(); ++i)
            f(v[i], child(at, std::to_string(i)));
    }

    // Checks just that the value is an object; refusing unknown keys is left to f. Members arrive
    // in alphabetical order here too, which is why cell has to cope with "of" and "over" coming
    // before "total".
    template <class F>
    static void eachMember(const json& v, const Path& at, F f)
    {
        expectObject(v, at);
        for (auto it = v.begin(); it != v.end(); ++it)
            f(it.key(), it.value(), child(at, it.key()));
    }

    // The pair is checked as a whole, so a wrong item is reported at the start of the pair.
    // Whether the names match a table or field is not looked at here.
    static std::pair<std::string, std::string> fieldPair(const json& v, const Path& at)
    {
        if (!v.is_array() || v.size() != 2 || !v[0].is_string() || !v[1].is_string())
            throw Problem{at, "a pair [\"Table.Field\", \"Table.Field\"] was expected"};
        return {v[0].get<std::string>(), v[1].get<std::string>()};
    }

    // f comes in by value holding the defaults, and the keys present overwrite parts of it.
    // {"size": 12} applied to the page font changes the size and keeps Courier New, not bold.
    static print::Font font(const json& v, const Path& at, print::Font f)
    {
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "name")
                f.name = text(m, p);
            else if (key == "size")
                f.size = number(m, p);
            else if (key == "bold")
                f.bold = boolean(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        return f;
    }

    static PageSetup page(const json& v, const Path& at)
    {
        PageSetup s;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "size") {
                s.size = text(m, p);
                // The folded text is used for the comparison alone; s.size keeps the spelling of
                // the file. PageSetup measures a size it does not know as A4, so a misspelt one
                // has to be stopped here or it would pass unnoticed.
                const std::string f = Names::fold(s.size);
                if (f != "a4" && f != "letter" && f != "legal")
                    throw Problem{p, "page size must be A4, Letter or Legal"};
            } else if (key == "orientation") {
                const std::string o = Names::fold(text(m, p));
                if (o != "portrait" && o != "landscape")
                    throw Problem{p, "orientation must be portrait or landscape"};
                s.landscape = o == "landscape";
            } else if (key == "margins") {
                // Sides that are left out keep the 10 mm of PageSetup, so {"left": 20} moves the
                // left margin alone.
                eachMember(m, p, [&](const std::string& side, const json& n, const Path& q) {
                    const double mm = number(n, q);
                    if (side == "left")
                        s.marginLeft = mm;
                    else if (side == "top")
                        s.marginTop = mm;
                    else if (side == "right")
                        s.marginRight = mm;
                    else if (side == "bottom")
                        s.marginBottom = mm;
                    else
                        throw Problem{q, "unknown margin \"" + side + "\""};
                });
            } else if (key == "font") {
                s.font = font(m, p, s.font);
            } else {
                throw Problem{p, "unknown key \"" + key + "\""};
            }
        });
        return s;
    }

    static TableRef table(const json& v, const Path& at)
    {
        TableRef t;
        // Set before the keys are read, so that a "database" key replaces it.
        t.databaseFile = "ArqTS.Mdb";
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "alias")
                t.alias = text(m, p);
            else if (key == "location")
                t.location = text(m, p);
            else if (key == "database")
                t.databaseFile = text(m, p);
            else if (key == "logon")
                eachMember(m, p, [&](const std::string& k, const json& n, const Path& q) {
                    // There is no branch for "password": it ends in the last else like an unknown
                    // key, so a definition that contains one is refused, and t.logon.password
                    // stays empty.
                    if (k == "server")
                        t.logon.server = text(n, q);
                    else if (k == "database")
                        t.logon.database = text(n, q);
                    else if (k == "user")
                        t.logon.user = text(n, q);
                    else
                        throw Problem{q, "unknown logon key \"" + k + "\" (passwords are never stored)"};
                });
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        // Either name stands in for the other: "location" alone also becomes the alias, and
        // "alias" alone also becomes the location. The alias can still be empty after both steps
        // only when neither was given, and such a table could not be referred to.
        if (t.location.empty() && !t.alias.empty())
            t.location = t.alias;
        if (t.alias.empty())
            t.alias = t.location;
        if (t.alias.empty())
            throw Problem{at, "a table needs \"alias\" or \"location\""};
        return t;
    }

    static Join join(const json& v, const Path& at)
    {
        Join j;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "table") {
                j.table = text(m, p);
            } else if (key == "type") {
                const std::string t = Names::fold(text(m, p));
                if (t == "inner")
                    j.type = JoinType::Inner;
                else if (t == "left")
                    j.type = JoinType::Left;
                else if (t == "one")
                    j.type = JoinType::OneRow;
                else
                    throw Problem{p, "join type must be inner, left or one"};
            } else if (key == "on") {
                eachElement(m, p, [&](const json& e, const Path& q) { j.on.push_back(fieldPair(e, q)); });
            } else {
                throw Problem{p, "unknown key \"" + key + "\""};
            }
        });
        // The name is just required here; read checks that it belongs to a table once all tables
        // are known.
        if (j.table.empty())
            throw Problem{at, "a join needs \"table\""};
        // A one-row join takes the same row for every record and needs no field pairs, while the
        // other two types would have nothing to match on. A join without "type" is an inner join,
        // so it needs "on" as well.
        if (j.type != JoinType::OneRow && j.on.empty())
            throw Problem{at, "an inner or left join needs \"on\""};
        return j;
    }

    // Formula names are the keys themselves, so the list ends up in their alphabetical order, not
    // in the order of the file.
    static void formulas(const json& v, const Path& at, Definition& d)
    {
        eachMember(v, at, [&](const std::string& name, const json& m, const Path& p) {
            d.formulas.push_back({name, text(m, p)});
        });
    }

    static ValueType valueType(const json& v, const Path& at)
    {
        const std::string t = Names::fold(text(v, at));
        if (t == "text")
            return ValueType::Text;
        if (t == "number")
            return ValueType::Number;
        if (t == "date")
            return ValueType::Date;
        if (t == "bool")
            return ValueType::Bool;
        throw Problem{at, "type must be text, number, date or bool"};
    }

    // The default stays text whatever the type, so a number has to be quoted as in "12,50" and a
    // bare 12.5 is refused. It is not compared with "type" here.
    static ParameterDef parameter(const json& v, const Path& at)
    {
        ParameterDef d;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "name")
                d.name = text(m, p);
            else if (key == "type")
                d.type = valueType(m, p);
            else if (key == "default")
                d.defaultValue = text(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        if (d.name.empty())
            throw Problem{at, "a parameter needs \"name\""};
        return d;
    }

    static SortField sortField(const json& v, const Path& at)
    {
        SortField s;
        // The short form is one text whose first character may give the direction: "-{A.B}"
        // becomes the expression {A.B}, descending, and "+{A.B}" or "{A.B}" the same, ascending.
        // One character at most is removed. An expression that itself starts with a minus can use
        // the object form, where "field" is taken unchanged.
        if (v.is_string()) {
            std::string e = v.get<std::string>();
            if (!e.empty() && (e[0] == '-' || e[0] == '+')) {
                s.descending = e[0] == '-';
                e.erase(0, 1);
            }
            s.expression = e;
            return s;
        }
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "field")
                s.expression = text(m, p);
            else if (key == "descending")
                s.descending = boolean(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        return s;
    }

    static Group group(const json& v, const Path& at)
    {
        Group g;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "by")
                g.by = text(m, p);
            else if (key == "descending")
                g.descending = boolean(m, p);
            else if (key == "header")
                g.header = band(m, p);
            else if (key == "footer")
                g.footer = band(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        // "by" is the one key a group cannot do without; a header or footer that is left out stays
        // an empty Band.
        if (g.by.empty())
            throw Problem{at, "a group needs \"by\""};
        return g;
    }

    static void bands(const json& v, const Path& at, Definition& d)
    {
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "reportHeader")
                d.reportHeader = band(m, p);
            else if (key == "pageHeader")
                d.pageHeader = band(m, p);
            else if (key == "detail")
                d.detail = band(m, p);
            else if (key == "pageFooter")
                d.pageFooter = band(m, p);
            else if (key == "reportFooter")
                d.reportFooter = band(m, p);
            else
                throw Problem{p, "unknown band \"" + key + "\""};
        });
    }

    // The count must match exactly. A wrong length is reported at the list, a wrong item at its
    // own index.
    static std::vector<double> numbers(const json& v, const Path& at, std::size_t count)
    {
        if (!v.is_array() || v.size() != count)
            throw Problem{at, "a list of " + std::to_string(count) + " numbers was expected"};
        std::vector<double> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(number(v[i], child(at, std::to_string(i))));
        return out;
    }

    static Band band(const json& v, const Path& at)
    {
        Band b;
        // A plain list is the short form of a band that has nothing but lines; rules, boxes,
        // images, subreports and a minimum height need the object form.
        if (v.is_array()) {
            eachElement(v, at, [&](const json& e, const Path& p) { b.lines.push_back(line(e, p)); });
            return b;
        }
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "lines") {
                eachElement(m, p, [&](const json& e, const Path& q) { b.lines.push_back(line(e, q)); });
            } else if (key == "rules") {
                eachElement(m, p, [&](const json& e, const Path& q) {
                    // The file gives four numbers, passed on in the order of the fields of
                    // print::Line. The fifth value is fixed, so a definition cannot set it; boxes
                    // below work the same way.
                    const auto n = numbers(e, q, 4);
                    b.rules.push_back(print::Line{n[0], n[1], n[2], n[3], 0.2});
                });
            } else if (key == "boxes") {
                eachElement(m, p, [&](const json& e, const Path& q) {
                    const auto n = numbers(e, q, 4);
                    b.boxes.push_back(print::Box{n[0], n[1], n[2], n[3], 0.2});
                });
            } else if (key == "images") {
                eachElement(m, p, [&](const json& e, const Path& q) { b.images.push_back(image(e, q)); });
            } else if (key == "subreports") {
                eachElement(m, p, [&](const json& e, const Path& q) { b.subreports.push_back(subreport(e, q)); });
            } else if (key == "minHeight") {
                b.minHeight = number(m, p);
            } else {
                throw Problem{p, "unknown key \"" + key + "\""};
            }
        });
        return b;
    }

    static BandImage image(const json& v, const Path& at)
    {
        BandImage i;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "x")
                i.x = number(m, p);
            else if (key == "y")
                i.y = number(m, p);
            else if (key == "width")
                i.width = number(m, p);
            else if (key == "height")
                i.height = number(m, p);
            else if (key == "path")
                i.path = text(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        return i;
    }

    // Records the file name and the link pairs and does not open the other report, so a wrong file
    // name is not noticed at this point.
    static SubreportRef subreport(const json& v, const Path& at)
    {
        SubreportRef s;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "file")
                s.file = text(m, p);
            else if (key == "links")
                eachElement(m, p, [&](const json& e, const Path& q) { s.links.push_back(fieldPair(e, q)); });
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        if (s.file.empty())
            throw Problem{at, "a subreport needs \"file\""};
        return s;
    }

    static BandLine line(const json& v, const Path& at)
    {
        BandLine l;
        // A plain list is a line of cells whose height stays 0, which stands for one line of the
        // tallest font used; a fixed height needs the object form.
        if (v.is_array()) {
            eachElement(v, at, [&](const json& e, const Path& p) { l.cells.push_back(cell(e, p)); });
            return l;
        }
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "cells")
                eachElement(m, p, [&](const json& e, const Path& q) { l.cells.push_back(cell(e, q)); });
            else if (key == "height")
                l.height = number(m, p);
            else
                throw Problem{p, "unknown key \"" + key + "\""};
        });
        return l;
    }

    static TotalKind totalKind(const json& v, const Path& at)
    {
        const std::string k = Names::fold(text(v, at));
        if (k == "sum")
            return TotalKind::Sum;
        if (k == "count")
            return TotalKind::Count;
        if (k == "min")
            return TotalKind::Min;
        if (k == "max")
            return TotalKind::Max;
        if (k == "average")
            return TotalKind::Average;
        throw Problem{at, "total must be sum, count, min, max or average"};
    }

    // The name is folded before it is compared, so the letter case of "pageNumber" in the file
    // does not matter, although the message shows the usual spelling.
    static Special special(const json& v, const Path& at)
    {
        const std::string k = Names::fold(text(v, at));
        if (k == "pagenumber")
            return Special::PageNumber;
        if (k == "pagecount")
            return Special::PageCount;
        if (k == "pagenofm")
            return Special::PageNofM;
        if (k == "printdate")
            return Special::PrintDate;
        if (k == "printtime")
            return Special::PrintTime;
        if (k == "title")
            return Special::Title;
        throw Problem{at, "special must be pageNumber, pageCount, pageNofM, printDate, printTime or title"};
    }

    // Collects the keys first and judges their combination afterwards, since no single key can
    // tell whether the cell is complete. For {"total": "sum", "of": "{A.B}", "over": "report"},
    // "of" creates the total and stores the expression, "over" is set aside, and "total" sets the
    // kind. After the loop the group becomes -1.
    static Cell cell(const json& v, const Path& at)
    {
        Cell c;
        // Counts keys and not contents, so an empty "text" is still a source. "of" and "over" are
        // not counted, as they qualify a total and give no content by themselves.
        int sources = 0;
        std::optional<Path> overAt;
        json over;
        eachMember(v, at, [&](const std::string& key, const json& m, const Path& p) {
            if (key == "x") {
                c.x = number(m, p);
            } else if (key == "width") {
                c.width = number(m, p);
            } else if (key == "text") {
                c.text = text(m, p);
                ++sources;
            } else if (key == "expr") {
                c.expression = text(m, p);
                ++sources;
            } else if (key == "total") {
                // Keys come in alphabetical order: "of" may have been read already.
                if (!c.total)
                    c.total = Total{};
                // Sets the kind alone: putting a new Total here would drop the expression that
                // "of" has already stored.
                c.total->kind = totalKind(m, p);
                ++sources;
            } else if (key == "of") {
                if (!c.total)
                    c.total = Total{};
                c.total->expression = text(m, p);
            } else if (key == "over") {
                // The value is kept with its path and examined after the loop, when it is known
                // whether the cell has a total; the path lets a late error still point at "over".
                over = m;
                overAt = p;
            } else if (key == "special") {
                c.special = special(m, p);
                ++sources;
            } else if (key == "format") {
                c.format = text(m, p);
            } else if (key == "align") {
                const std::string a = Names::fold(text(m, p));
                if (a == "left")
                    c.align = print::Align::Left;
                else if (a == "center")
                    c.align = print::Align::Center;
                else if (a == "right")
                    c.align = print::Align::Right;
                else
                    throw Problem{p, "align must be left, center or right"};
            } else if (key == "font") {
                c.font = text(m, p);
            } else if (key == "size") {
                c.size = number(m, p);
            } else if (key == "bold") {
                c.bold = boolean(m, p);
            } else if (key == "wrap") {
                c.wrap = boolean(m, p);
            } else {
                throw Problem{p, "unknown key \"" + key + "\""};
            }
        });
        // None leaves nothing to print, and two would leave it open which one counts, so {"text":
        // "a", "expr": "b"} is refused with sources at 2.
        if (sources != 1)
            throw Problem{at, "a cell needs exactly one of \"text\", \"expr\", \"total\" or \"special\""};
        if (c.total) {
            // Counting can do without an expression; the other kinds need values to work on.
            if (c.total->expression.empty() && c.total->kind != TotalKind::Count)
                throw Problem{at, "a total needs \"of\""};
            // "report" becomes -1 and a number from 0 up is a group level. Negative numbers are
            // refused because -1 and -2 are the codes of Total for the whole report and for Own.
            // Without "over" the group stays Own.
            if (overAt) {
                if (over.is_string() && Names::fold(over.get<std::string>()) == "report")
                    c.total->group = -1;
                else if (over.is_number_integer() && over.get<int>() >= 0)
                    c.total->group = over.get<int>();
                else
                    throw Problem{*overAt, "over must be \"report\" or a group number from 0"};
            }
        } else if (overAt) {
            throw Problem{*overAt, "\"over\" belongs to a total"};
        }
        // Width 0 means natural width, which gives no edge to break the lines at.
        if (c.wrap && c.width <= 0)
            throw Problem{at, "a wrapping cell needs a width"};
        return c;
    }
};

} // namespace

// Faults in the syntax and faults in the content both leave here as an Error with BadDefinition.
// fileName is used for the messages alone.
Definition DefinitionReader::parse(std::string_view text, const std::string& fileName)
{
    json root;
    // parse_error derives from json::exception, so its handler has to stand first; otherwise the
    // general one would take it and the byte position would go unused.
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // nlohmann's byte is one past the offending character.
        const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        // nlohmann puts its own prefix and position before "syntax error". The message is cut
        // there because lineColumn already gives the place; when the words are absent, the whole
        // text is kept.
        std::string what = e.what();
        const auto cut = what.find("syntax error");
        throw Error(err::BadDefinition, "Unable to load report. " + fileName + ":" + lineColumn(text, at) + ": " +
                                            (cut != std::string::npos ? what.substr(cut) : what));
    } catch (const json::exception& e) {
        // A number beyond a double ("1e999") is refused by the parser
        // without a place: it is found by the text nlohmann quotes.
        std::string what = e.what();
        // Drops the bracketed identifier at the front, which leaves a text such as: number
        // overflow parsing '1e999'. What stands between the first and the last quote is then
        // searched for in the document.
        const auto bracket = what.find("] ");
        what = bracket != std::string::npos ? what.substr(bracket + 2) : what;
        // Stays 0, shown as 1:1, when the message quotes nothing or the quoted text is not found.
        // Otherwise the first occurrence in the document is taken.
        std::size_t at = 0;
        if (const auto open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open)
            if (const auto found = text.find(what.substr(open + 1, close - open - 1)); found != std::string_view::npos)
                at = found;
        throw Error(err::BadDefinition,
                    "Unable to load report. " + fileName + ":" + lineColumn(text, at) + ": " + what);
    }
    try {
        return Reader{}.read(root);
    } catch (const Problem& p) {
        // Locator needs well-formed text, which holds here because json::parse has accepted it.
        const std::size_t at = Locator(text).find(p.path);
        throw Error(err::BadDefinition,
                    "Unable to load report. " + fileName + ":" + lineColumn(text, at) + ": " + p.message);
    } catch (const json::exception& e) {
        // This exception comes without a path, so the message names the file but no line.
        throw Error(err::BadDefinition, "Unable to load report. " + fileName + ": " + e.what());
    }
}

// A file that cannot be opened gives FileNotFound. An empty one opens normally and fails in parse
// as a bad definition, since empty text is not JSON.
Definition DefinitionReader::load(const std::string& path)
{
    // Binary mode keeps the bytes as stored, so the offsets behind the line and column match the
    // file itself.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error(err::FileNotFound, "Invalid file name. " + path);
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    // Messages show the name without its folder: "reports/a.json" gives "a.json", and a path
    // without '/' is used whole.
    const auto slash = path.find_last_of('/');
    return parse(text, slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace report
