/*
 * Holds twelve values and due dates by instalment number, each access passing the same range check
 * before it touches an array.
 */
#include "sales/KeptInstalments.h"

namespace sales {

namespace {

// Numbers start at 1 and the arrays at 0, so 12 maps to index 11; unchecked, 0 or 13 would fall
// outside.
bool InRange(std::int16_t Parcela)
{
    return Parcela >= 1 && Parcela <= 12;
}

} // namespace

rt::Currency KeptInstalments::Valor(std::int16_t Parcela) const
{
    return InRange(Parcela) ? valores_[static_cast<std::size_t>(Parcela - 1)] : rt::Currency{};
}

void KeptInstalments::setValor(std::int16_t Parcela, rt::Currency value)
{
    if (InRange(Parcela))
        valores_[static_cast<std::size_t>(Parcela - 1)] = value;
}

rt::Date KeptInstalments::Vencimento(std::int16_t Parcela) const
{
    return InRange(Parcela) ? vencimentos_[static_cast<std::size_t>(Parcela - 1)] : rt::Date{};
}

void KeptInstalments::setVencimento(std::int16_t Parcela, rt::Date value)
{
    if (InRange(Parcela))
        vencimentos_[static_cast<std::size_t>(Parcela - 1)] = value;
}

} // namespace sales
