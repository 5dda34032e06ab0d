#include "finance/AccountSelection.h"

#include <stdexcept>
#include <utility>

#include "core/CodeText.h"
#include "core/ShopDay.h"

namespace finance {

AccountSelection::AccountSelection(db::Database database, std::string station)
    : db_(std::move(database)), station_(std::move(station))
{
    if (station_.empty())
        throw std::invalid_argument("AccountSelection: empty workstation id");
}

void AccountSelection::add(const std::string& controle) const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    db_.execute("INSERT INTO ContaSelecionada (Estacao, controle) VALUES (?, ?)", {station_, controle});
}

bool AccountSelection::remove(const std::string& controle) const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    return db_.execute("DELETE FROM ContaSelecionada WHERE Estacao = ? AND controle = ?",
                       {station_, controle})
           > 0;
}

long long AccountSelection::clear() const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    return db_.execute("DELETE FROM ContaSelecionada WHERE Estacao = ?", {station_});
}

std::vector<std::string> AccountSelection::controls() const
{
    // By number: the payables' series goes on past its five digits.
    db::Recordset rs = db_.openQuery(
        "SELECT controle FROM ContaSelecionada WHERE Estacao = ? ORDER BY " + core::CodeNumberOrder("controle"),
        {station_});
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(rs.field("controle").toText());
    return out;
}

} // namespace finance
