#pragma once
// The sale screen ("Montagem de Vendas"): one sale assembled in memory - its
// proposed number, date, customer, seller and item lines, with running totals
// and an optional surcharge or discount on the whole sale - until the closing
// dialog FrmFechaVenda stores it. Nothing is written before; the one write
// of this window is the removal of a conditional sale taken over into it.
//
// The closing dialog reads and writes the sale only through the controls and
// public members below (their names are part of that contract): LblCodigo,
// TxtCliente, TxtVendedor, the four total boxes, LstProduto (lines in the
// SaleLine format), Mensagem, the sale-level adjustment, the kept closing
// entries, Retorno, CalcularTotais and gCodigo.
//
// The window's code is split by responsibility: FrmVenda.cpp (state, lines,
// totals, opening and closing), FrmVendaCustomer.cpp, FrmVendaSeller.cpp
// (seller and date), FrmVendaItems.cpp (item entry), FrmVendaLineAdjustment.cpp
// (line surcharge, discount and limit), FrmVendaClosing.cpp (sale adjustment
// and hand-off) and FrmVendaConditional.cpp (take-over of a conditional sale).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/FilledToday.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "sales/SaleLine.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "sales/KeptInstalments.h"
#include "core/RowCorrection.h"

namespace sales {

class FrmVenda : public ui::Form, public KeptInstalments {
public:
    FrmVenda();

    // --- Header ----------------------------------------------------------
    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblNumero{this, "LblNumero"};
    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label MovData{this, "MovData"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::CommandButton CmdData{this, "CmdData"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::CommandButton CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label LblVendedor{this, "LblVendedor"};
    ui::TextBox TxtVendedor{this, "TxtVendedor"};
    ui::CommandButton CmdVendedor{this, "CmdVendedor"};
    ui::TextBox TxtDescVendedor{this, "TxtDescVendedor"};

    // --- Entry row -------------------------------------------------------
    ui::Label LblColProduto{this, "LblColProduto"};
    ui::Label LblColValorUnitario{this, "LblColValorUnitario"};
    ui::Label LblColQuantidade{this, "LblColQuantidade"};
    ui::Label LblColAcrescimo{this, "LblColAcrescimo"};
    ui::Label LblColDesconto{this, "LblColDesconto"};
    ui::Label LblColValorTotal{this, "LblColValorTotal"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::TextBox TxtDescProduto{this, "TxtDescProduto"};
    ui::TextBox TxtValorUnitario{this, "TxtValorUnitario"};
    ui::TextBox TxtQuantidade{this, "TxtQuantidade"};
    ui::TextBox TxtAcrescimo{this, "TxtAcrescimo"};
    ui::Label LblPercA{this, "LblPercA"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::Label LblPercD{this, "LblPercD"};
    ui::TextBox TxtValorTotal{this, "TxtValorTotal"};
    ui::Label LblEstoque2{this, "LblEstoque2"};
    ui::Label LblEstoque{this, "LblEstoque"};

    // --- Lines and totals ------------------------------------------------
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::Label LblItens{this, "LblItens"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Label LblSubTotal{this, "LblSubTotal"};
    ui::TextBox TxtSubTotal{this, "TxtSubTotal"};
    ui::Label LblAcrescimos{this, "LblAcrescimos"};
    ui::TextBox TxtAcrescimos{this, "TxtAcrescimos"};
    ui::Label LblDescontos{this, "LblDescontos"};
    ui::TextBox TxtDescontos{this, "TxtDescontos"};
    ui::Label LblTotal{this, "LblTotal"};
    ui::TextBox TxtTotal{this, "TxtTotal"};

    // --- Sale-level adjustment box --------------------------------------
    ui::Shape ShpAjuste{this, "ShpAjuste"};
    ui::Label LblAjuste{this, "LblAjuste"};
    ui::TextBox TxtAjuste{this, "TxtAjuste"};
    ui::Label LblPercJ{this, "LblPercJ"};
    ui::Label LblEm{this, "LblEm"};
    ui::TextBox TxtBase{this, "TxtBase"};

    // --- Buttons and hint line ------------------------------------------
    ui::Button3D CmdAcrescimo{this, "CmdAcrescimo"};
    ui::Button3D CmdDesconto{this, "CmdDesconto"};
    ui::Button3D CmdSelecionarOrcam{this, "CmdSelecionarOrcam"};
    ui::Button3D CmdFecharVenda{this, "CmdFecharVenda"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // --- The sale towards the closing dialog ----------------------------
    // Sale-level surcharge and discount: an amount (…Real true) or a
    // percentage of the gross.
    bool gAcrescimoReal = false;
    rt::Currency gAcrescimo;
    bool gDescontoReal = false;
    rt::Currency gDesconto;
    // The last closing attempt: "Finalizado", "Cancelado" or "".
    std::string Retorno;
    // The conditional sale taken over into this sale, and its header and
    // items as the take-over read them: the closing removes it only while it
    // is still stored so.
    std::string OrcamCodigo;
    core::ShownState ShownConditional;
    bool OrcamSelecionado = false;
    bool OrcamAlterado = false;
    // Closing entries kept between attempts of the same sale.
    std::string FormaPagamento;
    std::string Observacao;
    bool Dinheiro1 = false;

    // Valor/Vencimento: the instalments last entered in the closing dialog
    // (KeptInstalments).

    // The sale's date as the closing stores it: the day in the date box when
    // it is today or the very day a manager consented to; today otherwise.
    rt::Date SaleDate() const;

    // Recomputes the totals from the lines.
    void CalcularTotais();
    // The next free sale number, from the sale series: never one a sale was
    // stored under, reversed sales included. A read that fails throws.
    std::int32_t gCodigo();
    // Returns the goods of the conditional sale numbered SelectedDocumentCode
    // to stock (when it had been completed) and deletes it with its items.

private:
    // State, lines and totals.
    void OpenTables();
    void ShowNextSaleNumber();
    void ClearSale(bool moveFocus = true);
    void StartNewSale();
    // Puts the entry row into the list; false when a check or the clerk
    // stopped it. `asked`: the clerk has already said Yes to a waiting
    // correction, which changes its line alone (the sale's adjustment stands).
    bool AddOrReplaceLine(bool asked = false);
    // Before whatever would drop it (another item named, Limpar, the
    // adjustment, another line, the closing): a correction waiting in the row
    // is put back (Yes) or dropped (No) as the clerk answers; false when
    // putting it back was stopped (core::RowCorrection).
    bool settleRowCorrection() { return Correction.settle(); }
    // The row's steps for it: the held line's figures typed over; the row
    // put back as Enter through it would put it (each amount box's own leave
    // step, then the line's own checks); the row given up.
    bool rowCorrected() const;
    bool enterRow();
    void dropRow();
    SaleLine::Fields entryRowFields() const;
    std::int16_t FindLine(const std::string& code) const;
    void LoadLineIntoFields(std::int16_t index);
    void FocusAfterRefusedClearing();
    void layOut();
    void wireSale();

    // Customer.
    void wireCustomer();
    bool CheckCustomerRecord();
    bool CheckCustomerBlock(const std::string& code);
    bool seekCustomer(const std::string& code);
    bool customerChecksRefuse();
    void CmdCliente_Click();
    void TxtCliente_LostFocus();
    void TxtDescCliente_LostFocus();

    // Seller and date.
    void wireSellerAndDate();
    bool seekSeller(const std::string& code);
    void TxtData_LostFocus();
    // The date rule on whatever the date box holds, however it got there:
    // false when the date was refused (the box emptied and focused).
    bool CheckSaleDate();
    void TxtVendedor_LostFocus();
    void TxtDescVendedor_LostFocus();
    void lookUpSellerFromName();
    void CmdVendedor_Click();

    // Item entry.
    void wireItems();
    enum class ProductFound { No, ByCode, BySecondCode };
    ProductFound findProduct();
    bool acceptProduct(ui::TextBox& box);
    void refuseProduct(ui::TextBox& box, const char* text, bool beep);
    void ClearEntryRow();
    void showPricePicker();
    void TxtProduto_KeyPress(int& KeyAscii);
    void TxtDescProduto_KeyPress(int& KeyAscii);
    void TxtDescProduto_LostFocus();
    void TxtValorUnitario_GotFocus();
    void TxtQuantidade_LostFocus();
    // The quantity's own checks (a number above zero, within the stock
    // shown), then the line total: false when it was refused there.
    bool quantityStands();
    void CmdExcluir_Click();

    // Line surcharge, discount and the discount limit.
    void wireLineAdjustments();
    // `from` is the box just left: a figure too large for money is refused
    // there (without one, the total is only emptied). False when a figure
    // or the discount was refused.
    bool CalculateLineTotal(ui::TextBox* from = nullptr);
    // `limit` is the product's, named in the question.
    bool discountConsented(rt::Currency limit);
    // The line's value (price x quantity) and discount in money as the entry
    // row holds them; nothing when the row holds no number to count.
    std::optional<std::pair<rt::Currency, rt::Currency>> rowDiscount() const;
    // Whether the row's discount needs no consent: within the product's
    // limit, or at most at the rate of the line loaded back into the row, or
    // consented to already for this row.
    bool rowDiscountAllowed(rt::Currency base, rt::Currency discount) const;
    // Whether the row's discount stands: allowed, or consented to now.
    bool rowDiscountStands(rt::Currency base, rt::Currency discount);
    // True when every line's discount is within its product's limit or at
    // most what a manager consented to for it; asks for the consent of the
    // first that is not, and false when it is not given.
    bool lineDiscountsConsented();

    // Sale adjustment and hand-off.
    void wireClosing();
    void OpenAdjustment(const std::string& tag);
    void CloseAdjustment();
    void ShowAdjustmentKind();
    void TxtAjuste_LostFocus();
    void CmdFecharVenda_Click();

    // Conditional sale take-over.
    void CmdSelecionarOrcam_Click();
    bool LoadConditionalHeader();
    void LoadConditionalItems();
    // What the taken-over conditional holds of `product` out of stock: the
    // customer brought it back with her, so it is there to be sold besides
    // the shelf (the closing gives it back before taking the sale's lines).
    rt::Currency ConditionalHolding(const std::string& product) const;

    // Record sets opened at load.
    db::Recordset Venda;
    db::Recordset VendaItens;
    db::Recordset Bloqueio;
    db::Recordset Clientes;
    db::Recordset Condicional;
    db::Recordset CondicionalItens;
    db::Recordset Vendedor;
    db::Recordset Produto;
    db::Recordset EstoqueAtual;
    db::Recordset TabelaPreco;

    // The other day a manager consented to for this sale, if any.
    std::optional<rt::Date> ConsentedDate;
    // The sale's day as the window filled it itself: it follows the day to
    // the closing of a window left open overnight.
    core::FilledToday SaleDay{TxtData};
    // The highest total the current customer may buy for; 0: no ceiling.
    rt::Currency SaleCeiling;
    // The discount of the line last loaded back into the entry row, and
    // whether it was an amount.
    rt::Currency AcceptedLineDiscount;
    bool AcceptedLineDiscountIsAmount = false;
    // That line's value (price x quantity): lowering its quantity keeps the
    // rate it was allowed, never its amount.
    rt::Currency AcceptedLineBase;
    // The value and discount a manager consented to: for the entry row since
    // it was filled, and for each stored line by product code.
    using DiscountConsent = std::pair<rt::Currency, rt::Currency>;
    std::optional<DiscountConsent> RowConsent;
    std::map<std::string, DiscountConsent> LineConsents;
    // The product of the held line the entry row was loaded from (empty: the
    // row holds a line being typed): naming that product again, by a box's
    // leave step or Enter, loads nothing over what the clerk typed since.
    std::string RowLineCode;
    // A correction of that line waiting in the row.
    core::RowCorrection Correction;
    // The product's discount limit, per cent of the line's value; held as an
    // exact decimal so that a limit of 10,7 allows exactly 10,70 per hundred.
    rt::Currency ProductDiscountLimit;
    // 1 after Delete or Backspace in a name box and while a completion writes.
    std::int16_t TypeAheadPaused = 0;
    // Ctrl+Enter flips a kind label in its key-down; the Enter character that
    // follows it is not the Enter that moves on.
    bool swallowEnterPress_ = false;
};

} // namespace sales
