/*
 * Gives page sizes in millimetres with orientation applied, and finds a definition's formulas and
 * tables by name, with Names::equal deciding which names match.
 */
#include "platform/report/Definition.h"

#include "platform/report/Names.h"

namespace report {

namespace {

std::pair<double, double> paper(const std::string& size)
{
    const std::string s = Names::fold(size);
    if (s == "letter")
        return {215.9, 279.4};
    if (s == "legal")
        return {215.9, 355.6};
    // "A4" has no branch of its own: it and any size not listed above come out as 210 x 297.
    return {210, 297};
}

} // namespace

double PageSetup::width() const
{
    auto [w, h] = paper(size);
    // Landscape swaps the sides: a letter page is then 279.4 wide and 215.9 high.
    return landscape ? h : w;
}

double PageSetup::height() const
{
    auto [w, h] = paper(size);
    return landscape ? w : h;
}

const FormulaDef* Definition::findFormula(const std::string& name) const
{
    for (const FormulaDef& f : formulas)
        if (Names::equal(f.name, name))
            return &f;
    return nullptr;
}

FormulaDef* Definition::findFormula(const std::string& name)
{
    for (FormulaDef& f : formulas)
        if (Names::equal(f.name, name))
            return &f;
    return nullptr;
}

int Definition::findTable(const std::string& alias) const
{
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (Names::equal(tables[i].alias, alias))
            return static_cast<int>(i);
    return -1;
}

} // namespace report
