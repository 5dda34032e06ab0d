#pragma once
// The sale closing window: the payment form, up to twelve instalments with
// their values and due dates, cash or note for the first one, and remarks.
// It works on the sale assembled in FrmVenda: finishing runs the closing
// transaction (SaleClosing) on both windows' contents; going back hands
// everything typed here to the sale screen for the next attempt.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmFechaVenda : public ui::Form {
public:
    FrmFechaVenda();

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
    // and due date; the cash and note options belong to row 1.
    ui::ControlArray<ui::PictureBox> PicParcela{this, "PicParcela"};
    ui::OptionButton OptDinheiro1{this, "OptDinheiro1"};
    ui::OptionButton OptNota1{this, "OptNota1"};
    ui::ControlArray<ui::TextBox> TxtValor{this, "TxtValor"};
    ui::ControlArray<ui::Label> LblEm{this, "LblEm"};
    ui::ControlArray<ui::MaskEdBox> TxtVencimento{this, "TxtVencimento"};
    ui::Button3D CmdFinalizar{this, "CmdFinalizar"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label& LblParcela(int row) const { return *LblParcela_[static_cast<std::size_t>(row)]; }

    // The closing transaction on this window and the sale screen.
    void FinalizeSale();
    void AbreTabela();
    // All twelve rows hidden and emptied.
    void ClearInstalmentRows();
    // The rows of the current payment form, freshly split and dated.
    void RebuildInstalmentRows();
    rt::Currency SumInstalments(std::int16_t first, std::int16_t last) const;
    void SplitInstalments(std::int16_t typed);
    void ComputeDueDates();

    rt::Currency ContractValue;
    std::int16_t InstalmentCount = 0;
    std::int16_t FirstDueDays = 0;
    std::int16_t DueIntervalDays = 0;

private:
    bool rowShown(int row) const { return PicParcela(row).visible(); }
    void showRow(int row, bool on);
    void layOutRows();
    bool seekPayment(const std::string& code);
    void showPaymentLabels();
    void takePaymentForm();
    // What leaving the payment box does with a registered form: its labels,
    // and rows laid out afresh when they no longer pay the sale.
    bool settlePaymentForm();
    rt::Date saleDate() const;
    void openPaymentLookup(bool fromButton);
    bool handBack();
    void focusValueOrDate(int row, bool orFinish);
    // Sends the focus back to a refused box. The row container the focus was
    // leaving for hands it on to its own row when it gets it, which would
    // override the return; it hands it back to the refused box instead.
    void keepFocus(ui::Control& box);
    void valueKeyPress(int row, int& KeyAscii);
    void valueLostFocus(int row);
    void dateKeyPress(int row, int& KeyAscii);
    void dateLostFocus(int row);
    std::vector<std::string> rowValues() const;

    std::array<std::unique_ptr<ui::Label>, 13> LblParcela_;
    ui::Control* KeptFocus = nullptr;
    // The payment form the shown rows were laid out for.
    std::string RowsForm;
    db::Recordset Pagamento;
    db::Recordset Venda;
    db::Recordset VendaItens;
    db::Recordset EstoqueAtual;
    db::Recordset LancCliente;
    db::Recordset Nota;
};

} // namespace sales
