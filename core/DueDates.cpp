#include "core/DueDates.h"

namespace core {

bool DueLongBefore(const rt::Date& due, const rt::Date& processing)
{
    return due < processing.addYears(-1);
}

std::string DueLongBeforeText(const rt::Date& processing)
{
    return "Data inválida. O vencimento não pode ser mais de um ano anterior à data do lançamento ("
           + processing.toBr() + ").";
}

} // namespace core
