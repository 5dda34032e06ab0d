#pragma once
// "Parcelamento de Contas a Receber": the instalments of a debit entry on a
// customer's card. The entry window opens it from its save when the entry
// has 2 to 12 instalments. It proposes one row per instalment, the entry's
// amount split exact to the cent (the cents that do not divide on the last
// rows) and due dates the entry's day interval apart from the first; for an
// entry shown from the file, its notes as stored instead, their values while
// the amount and the count stand as shown, their due dates while the count,
// the first due date and the interval do. Each row may be changed, and the
// rows must add up to the entry's amount. For an entry whose notes were
// deleted on the note maintenance (its count may then be one) the rows add up
// to the amount less the deleted notes' debt, each row says whether it keeps
// a stored note ("Gravada") or writes a new one ("Nota nova"), and the stored
// notes the save will delete are named below them. It writes nothing itself: the accepted rows go back into the entry window's
// instalments (Valor, Vencimento), which saves them as notes in the same
// transaction as the card entry. The answer is the entry window's Retorno:
// "Finalizado", "Cancelado", or "SemParcelas" when the entry cannot be split
// (then it gets one note).
#include <vector>

#include "customers/FrmLancCliente.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmParcelasCliente : public ui::Form {
public:
    static constexpr int MaxRows = 12;

    FrmParcelasCliente();

    ui::ControlArray<ui::Label> LblParcela{this, "LblParcela"};
    ui::ControlArray<ui::TextBox> TxtValor{this, "TxtValor"};
    ui::ControlArray<ui::Label> LblEm{this, "LblEm"};
    ui::ControlArray<ui::MaskEdBox> TxtVencimento{this, "TxtVencimento"};
    // Shown for an entry whose notes were deleted: the note each row keeps,
    // and the stored notes the save deletes.
    ui::ControlArray<ui::Label> LblNota{this, "LblNota"};
    ui::Label LblExcluidas{this, "LblExcluidas"};
    ui::Button3D CmdFinalizar{this, "CmdFinalizar"};

    // The entry window that opened this one.
    FrmLancCliente* FrmBack = nullptr;

    // The proposal: `amount` over `count` rows to the cent, due dates from
    // `first` every `intervalDays` days.
    static std::vector<rt::Currency> ProposedValues(rt::Currency amount, int count);
    static std::vector<rt::Date> ProposedDueDates(rt::Date first, int count, int intervalDays);

private:
    void FillInstalments(const FrmLancCliente::InstalmentPlan& plan);
    bool ValidateInstalments();
    void Hint(const std::string& text);
    void Answer(const std::string& answer);

    int count_ = 0;
    rt::Currency amount_;
    // The entry's whole amount and the debt its deleted notes left on the
    // card, when the rows carry less than the amount.
    rt::Currency whole_;
    rt::Currency deletedDebt_;
    bool afterDeletion_ = false;
    // The instalment number each row writes.
    std::vector<int> numbers_;
};

}  // namespace customers
