#pragma once
// The instalments a closing dialog leaves on its screen (the sale screen, the
// quote screen) so that the next closing attempt of the same sale or quote
// starts from them: instalment 1 to 12, its value and its due date. Another
// number reads 0 (or the zero date, 30/12/1899) and is ignored when written.
// Clearing the screen keeps them; the closing dialog lays them out afresh.
#include <array>
#include <cstdint>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"

namespace sales {

class KeptInstalments {
public:
    rt::Currency Valor(std::int16_t Parcela) const;
    void setValor(std::int16_t Parcela, rt::Currency value);
    rt::Date Vencimento(std::int16_t Parcela) const;
    void setVencimento(std::int16_t Parcela, rt::Date value);

private:
    std::array<rt::Currency, 12> valores_{};
    std::array<rt::Date, 12> vencimentos_{};
};

} // namespace sales
