#include "platform/report/CsvRenderer.h"

#include <cmath>
#include <map>
#include <set>

namespace report {

namespace {

std::string field(const std::string& s)
{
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
