#include "platform/report/CsvRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace report {

namespace {

// A figure as the report formats it: a sign, digits with the Brazilian
// separators, perhaps a percent sign. A spreadsheet reads it as a number.
bool formattedNumber(std::string_view s)
{
    if (!s.empty() && (s.front() == '-' || s.front() == '+'))
        s.remove_prefix(1);
    if (!s.empty() && s.back() == '%')
        s.remove_suffix(1);
    if (s.empty() || !std::isdigit(static_cast<unsigned char>(s.front())) ||
        !std::isdigit(static_cast<unsigned char>(s.back())))
        return false;
    return std::ranges::all_of(
        s, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ','; });
}

// A spreadsheet runs a cell that begins with one of these as a formula: a
// name typed as "=HYPERLINK(...)" would run where the export is opened.
// Such a text goes out behind an apostrophe, which the spreadsheet reads as
// "this is text"; a figure keeps its sign.
std::string inert(const std::string& s)
{
    if (s.empty() || std::string_view("=+-@\t\r").find(s.front()) == std::string_view::npos || formattedNumber(s))
        return s;
    return "'" + s;
}

std::string field(const std::string& value)
{
    const std::string s = inert(value);
    if (s.find_first_of(";\"\r\n") == std::string::npos)
        return s;
    std::string out = "\"";
    for (char c : s) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

} // namespace

std::string CsvRenderer::render(const print::PageDocument& document)
{
    // Columns are the cells' left edges (to a tenth of a millimetre); a
    // wrapped cell's lines share one edge and are joined with a blank. A
    // cell's value goes out whole, though the page draws it cut to its cell.
    std::set<long> edges;
    std::map<long, std::map<long, std::string>> rows;   // row -> edge -> text
    for (const print::Page& page : document.pages)
        for (const print::Item& item : page.items)
            if (const auto* t = std::get_if<print::TextRun>(&item); t && t->band == print::Band::Detail) {
                const long edge = std::lround(t->x * 10);
                edges.insert(edge);
                std::string& cell = rows[t->row][edge];
                if (!cell.empty())
                    cell += ' ';
                cell += page.value(*t);
            }
    std::string out;
    for (const auto& [row, cells] : rows) {
        bool first = true;
        for (long edge : edges) {
            if (!first)
                out += ';';
            first = false;
            const auto it = cells.find(edge);
            if (it != cells.end())
                out += field(it->second);
        }
        out += "\r\n";
    }
    return out;
}

} // namespace report
