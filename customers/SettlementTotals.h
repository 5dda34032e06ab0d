#pragma once
// The figures of a settlement as its screen shows them and its run stores
// them: the discount, the amount to pay, the amount received and the balance.
// One place computes them, so that the screen and the run never disagree.
#include <string>

#include "platform/runtime/Currency.h"

namespace customers {

class SettlementTotals {
public:
    // The discount typed in the discount box: an amount when `inReais`,
    // otherwise (percentage, also when no kind was chosen) that percentage of
    // `base`, rounded to the cent (halves away from zero). 0 when the text is not a number.
    static rt::Currency Discount(rt::Currency base, const std::string& discountText, bool inReais);

    // From the selected total `base`, the discount and the four amount texts
    // (texts that are not numbers count as 0).
    static SettlementTotals Compute(rt::Currency base, const std::string& discountText, bool inReais,
                                    const std::string& cash, const std::string& cheque, const std::string& card,
                                    const std::string& other);

    rt::Currency discount;
    rt::Currency toPay;      // base less discount
    rt::Currency received;   // the four amounts
    rt::Currency balance;    // received less toPay: above 0 a surplus
};

// A discount larger than the notes' open value and interest, as the screen
// totals them, is refused: it would be paid out as cash or credit.
inline constexpr const char* DiscountAboveNotesText =
    "Atenção!!! O desconto não pode ser maior que o valor total das notas selecionadas para baixa.";

// What the customer pays under "Outros" lowers the debt, so its history must
// be a credit history (Historico.Tipo "C").
inline constexpr const char* OtherHistoryNotCreditText =
    "Atenção!!! O histórico de outros deve ser um histórico de crédito.";
inline constexpr const char* HistoryMissingText = "Atenção!!! Este histórico não está cadastrado.";

// A typed or shown amount ("1.234,56"), 0 when it is not a number.
rt::Currency AmountOrZero(const std::string& text);

}  // namespace customers
