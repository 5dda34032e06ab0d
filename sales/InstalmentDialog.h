#pragma once
// What the closing dialogs of the sale and of the quote share: the payment
// form box with its lookup, the remarks, and up to twelve instalment rows
// (caption, value, "em", due date) laid out from the payment form, split from
// the total and edited by the clerk. The dialog's own part - what applying a
// payment form does, the date the due dates count from, how a change is
// marked on its screen, what finishing and going back do - lives in the
// dialog.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "sales/KeptInstalments.h"
#include "sales/SaleClosing.h"

namespace sales {

class InstalmentDialog : public ui::Form {
public:
    ui::Label LblPagamento{this, "LblPagamento"};
    ui::TextBox TxtPagamento{this, "TxtPagamento"};
    ui::Button3D CmdPagamento{this, "CmdPagamento"};
    ui::Label LblDescPagamento{this, "LblDescPagamento"};
    ui::Label LblParcelas2{this, "LblParcelas2"};
    ui::Label LblParcelas{this, "LblParcelas"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObs{this, "TxtObs"};
    ui::Label LblDivisao{this, "LblDivisao"};
    ui::Label LblValor{this, "LblValor"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};
    // Row i (1 to 12): its container, caption, value, "em" label (index i - 1)
    // and due date.
    ui::ControlArray<ui::PictureBox> PicParcela{this, "PicParcela"};
    ui::ControlArray<ui::TextBox> TxtValor{this, "TxtValor"};
    ui::ControlArray<ui::Label> LblEm{this, "LblEm"};
    ui::ControlArray<ui::MaskEdBox> TxtVencimento{this, "TxtVencimento"};
    ui::Button3D CmdFinalizar{this, "CmdFinalizar"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label& LblParcela(int row) const { return *LblParcela_[static_cast<std::size_t>(row)]; }

    // All twelve rows hidden and emptied.
    void ClearInstalmentRows();
    // The rows of the current payment form: shown, freshly split, and dated
    // from the dialog's date.
    void ShowInstalmentRows();
    rt::Currency SumInstalments(std::int16_t first, std::int16_t last) const;
    // The split after row `typed` was left with a value (0: the whole total).
    void SplitInstalments(std::int16_t typed);

    rt::Currency ContractValue;
    std::int16_t InstalmentCount = 0;
    std::int16_t FirstDueDays = 0;
    std::int16_t DueIntervalDays = 0;

protected:
    // `firstRowCaption`: the caption of row 1, which differs between dialogs.
    InstalmentDialog(std::string name, std::string firstRowCaption);

    // Makes the twelve rows, taking tab indexes from `tab` on; `inFirstRow`
    // puts a dialog's own controls into row 1, after its caption. Returns the
    // next free tab index.
    int buildRows(int tab, const std::function<void(ui::PictureBox& row, int& tab)>& inFirstRow = {});

    // The date the due dates count from.
    virtual rt::Date termsDate() const = 0;
    // A split that ran marks the stored document on the screen as changed.
    virtual void markChanged() {}
    // A dialog's own controls of a row, shown and hidden with it.
    virtual void showRowExtras(int /*row*/, bool /*on*/) {}

    bool rowShown(int row) const { return PicParcela(row).visible(); }
    void showRow(int row, bool on);
    // The frame, the column heads, and the dialog's height for the shown rows.
    void layOutRows();
    std::vector<std::string> rowValues() const;
    void focusValueOrDate(int row, bool orFinish);
    // Sends the focus back to a refused box. The row container the focus was
    // leaving for hands it on to its own row when it gets it, which would
    // override the return; it hands it back to the refused box instead.
    void keepFocus(ui::Control& box);
    // Going back by the close box never keeps the clerk in the dialog: the
    // box being typed in is left as every way out leaves it, and one that
    // refuses what was typed there (its refusal said) is given back what it
    // held before the clerk typed in it, so the rows go back as they were
    // before that typing. False only when the window closed meanwhile.
    bool leaveOrGiveBack();
    // The focus for a refused value: the last row's value box is never
    // usable, so its row's date box takes the focus instead.
    void focusValue(int row);

    // Going back: the rows in use are kept on the screen for the next
    // attempt, never holding the clerk: a value or due date that is not
    // valid is kept as nothing (0, no date).
    void copyRowsTo(KeptInstalments& kept);
    // A closing refused before anything was written: the box it names.
    void focusRefused(ClosingField field, int row, bool emptyValue);

    bool seekPayment(const std::string& code);
    void showPaymentLabels();
    // The payment form's day counts.
    void takeDueDays();

    db::Recordset Pagamento;
    // The payment form the shown rows were laid out for.
    std::string RowsForm;

private:
    void valueKeyPress(int row, int& KeyAscii);
    void valueLostFocus(int row);
    void dateKeyPress(int row, int& KeyAscii);
    void dateLostFocus(int row);

    std::string firstRowCaption_;
    std::array<std::unique_ptr<ui::Label>, 13> LblParcela_;
    ui::Control* KeptFocus = nullptr;
    // The value or due-date box the clerk typed in and has not yet left,
    // and what it held before the first key (kept through its refusals).
    ui::TextBox* EnteredBox = nullptr;
    std::string EnteredText;
    void noteTyping(ui::TextBox& box);
    // The box taken as typed: nothing of it is to be given back.
    void forgetTyping(const ui::TextBox& box);
};

// The shop's money text of an instalment, and a typed value as money (Null
// when it is not a number).
std::string InstalmentMoneyText(rt::Currency value);
rt::Value InstalmentMoneyOf(const std::string& text);
std::string InstalmentDateText(const rt::Date& day);
// A proposed due date as its box shows it: one past the days a shop can mean
// (core::IsShopDate) is left empty for the clerk to type, never shown with
// its year cut to the box's four digits.
std::string ProposedDueText(const rt::Date& day);

} // namespace sales
