#pragma once
// The quote screen ("Elaboração de Orçamentos"): one quote assembled in
// memory - its proposed number, date, customer, seller and item lines of
// products, services and kits, with running totals - until the closing dialog
// stores it. Nothing is written while the quote is assembled; a quote moves
// no stock. A stored quote comes back from the quote list for change.
//
// The closing dialog and the quote list read and write the quote only
// through the controls and public members below (their names are part of
// that contract): LblCodigo, TxtData, TxtCliente, TxtVendedor, the four total
// boxes, LstProduto (lines in the SaleLine format), Mensagem, Retorno, the
// Orcam* marks, PrecoSelecionado, the kept closing entries, Shown and gCodigo.
//
// The window's code is split by responsibility: FrmOrcamento.cpp (state,
// lines, totals, opening, keys and commands), FrmOrcamentoHeader.cpp (date,
// customer and seller), FrmOrcamentoItems.cpp (the entry row: item by code
// or name, price, quantity, surcharge, discount and the list's clicks) and
// FrmOrcamentoStored.cpp (reopening a stored quote, handing it to the
// closing dialog).
#include <cstdint>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "sales/SaleLine.h"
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
#include "sales/ShownQuote.h"

namespace sales {

class FrmOrcamento : public ui::Form, public KeptInstalments {
public:
    FrmOrcamento();

    // --- Header ----------------------------------------------------------
    ui::Label LblOrcamento{this, "LblOrcamento"};
    ui::Label LblCodigo2{this, "LblCodigo2"};
    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label LblData{this, "LblData"};
    ui::Label MovData{this, "MovData"};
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
    ui::Label LblProdutoL{this, "LblProdutoL"};
    ui::Label LblValorUnitarioL2{this, "LblValorUnitarioL2"};
    ui::Label LblValorUnitarioL{this, "LblValorUnitarioL"};
    ui::Label LblAcrescimoL{this, "LblAcrescimoL"};
    ui::Label LblDescontoL{this, "LblDescontoL"};
    ui::Label LblValorTotalL{this, "LblValorTotalL"};
    ui::Shape Shp{this, "Shp"};
    ui::Shape ShpFoco{this, "ShpFoco"};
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
    ui::Label LblSetaL{this, "LblSetaL"};
    ui::Label LblSetaR{this, "LblSetaR"};

    // --- Lines and totals ------------------------------------------------
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::Label LblItens{this, "LblItens"};
    ui::Label LblSubTotal{this, "LblSubTotal"};
    ui::TextBox TxtSubTotal{this, "TxtSubTotal"};
    ui::Label LblAcrescimos{this, "LblAcrescimos"};
    ui::TextBox TxtAcrescimos{this, "TxtAcrescimos"};
    ui::Label LblDescontos{this, "LblDescontos"};
    ui::TextBox TxtDescontos{this, "TxtDescontos"};
    ui::Label LblTotal{this, "LblTotal"};
    ui::TextBox TxtTotal{this, "TxtTotal"};

    // --- Commands and hint line -----------------------------------------
    ui::Button3D CmdIncluirProduto{this, "CmdIncluirProduto"};
    ui::Button3D CmdIncluirServico{this, "CmdIncluirServico"};
    ui::Button3D CmdIncluirSistema{this, "CmdIncluirSistema"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdAcrescimo{this, "CmdAcrescimo"};
    ui::Button3D CmdDesconto{this, "CmdDesconto"};
    ui::Button3D CmdAlterarOrcam{this, "CmdAlterarOrcam"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFecharOrcamento{this, "CmdFecharOrcamento"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // --- The quote towards the closing dialog and the quote list --------
    // The last closing attempt: "Finalizado", "Cancelado" or "".
    std::string Retorno;
    // The screen holds a stored quote reopened from the quote list, and it
    // was changed since.
    bool OrcamSelecionado = false;
    bool OrcamAlterado = false;
    // The lowest price level over the product and kit lines; 12 with none,
    // 0 after clearing.
    std::int16_t PrecoSelecionado = 0;
    // Closing entries kept between attempts of the same quote (the
    // instalments are KeptInstalments' Valor/Vencimento).
    std::string FormaPagamento;
    std::string Observacao;
    // The stored quote reopened, header and items as they were read: storing
    // it again decides on them.
    ShownQuote Shown;

    // Entry modes: what the entry row takes.
    enum Mode : std::int16_t { Product = 0, Service = 1, Kit = 2 };

    // The next quote number of the series "Orcamento", which never gives a
    // number back (a deleted quote's number is not proposed again). A read
    // that fails throws.
    std::int32_t gCodigo();
    void ShowNextQuoteNumber();
    // Rebuilds the lines from the stored items of the quote in LblCodigo, as
    // Shown read them (read now when it holds another quote).
    void LoadQuoteItems();
    void UpdateQuoteTotals();
    void SetEntryMode(std::int16_t mode, bool visible);
    void SetHeaderEnabled(bool enabled);
    void ClearQuote();
    void StartNewQuote();
    // The current Orcamento row on screen: number, header, terms and lines;
    // marked reopened last, so that nothing of it counts as a change.
    void ShowStoredQuote();
    std::int16_t FindLine(const std::string& code) const;

    std::int16_t entryMode() const { return EntryMode; }
    bool entryRowVisible() const { return EntryRowVisible; }
    float maxDiscountPercent() const { return static_cast<float>(MaxDiscountPercent.toDouble()); }

private:
    // State, lines and totals.
    void OpenTables();
    void layOut();
    void wireQuote();
    // Puts the entry row into the list; false when a check or the clerk
    // stopped it. `asked`: the clerk has already said Yes to the change.
    bool AddOrReplaceLine(bool asked = false);
    // Before whatever would drop it (another item named, an Incluir command,
    // Limpar, Esc, another line, the closing): a correction waiting in the
    // row is put back (Yes) or dropped (No) as the clerk answers; false when
    // putting it back was stopped (core::RowCorrection).
    bool settleRowCorrection() { return Correction.settle(); }
    // The row's steps for it: the held line's figures typed over; the row
    // put back as Enter through it would put it (each amount box's own leave
    // step, then the line's own checks); the row given up.
    bool rowCorrected() const;
    bool enterRow();
    void dropRow();
    SaleLine::Fields entryRowFields() const;
    void LoadLineIntoFields(std::int16_t index);
    void RemoveSelectedLine();
    std::string entryWord() const;
    bool hasUnsavedWork() const;
    void focusAfterHeader();

    // Commands.
    void IncludeCommand(std::int16_t mode, ui::Button3D& button);
    void CmdAlterarOrcam_Click();
    void focusAfterReopening();
    void CmdFecharOrcamento_Click();
    void CmdExcluir_Click();
    void CmdLimpar_Click();

    // Header.
    void wireHeader();
    bool seekCustomer(const std::string& code);
    bool seekSeller(const std::string& code);
    bool CheckCustomerRecord();
    bool takeSellerFromLookup();
    void TxtData_LostFocus();
    void TxtCliente_LostFocus();
    void TxtDescCliente_LostFocus();
    void TxtVendedor_LostFocus();
    void TxtDescVendedor_KeyPress(int& KeyAscii);
    void TxtDescVendedor_LostFocus();
    void CmdCliente_Click();
    void CmdVendedor_Click();

    // Item entry.
    void wireItems();
    void wireNumberBoxes();
    void ClearEntryRow();
    bool kindMatches() const;
    void refuseItem(ui::TextBox& box, const std::string& text, bool beepBefore, bool beepAfter);
    bool showStock(ui::TextBox& box);
    void setDiscountLimitFromRow();
    void loadListedLineOrPrice();
    void TxtProduto_KeyPress(int& KeyAscii);
    void TxtProduto_LostFocus();
    void TxtDescProduto_KeyPress(int& KeyAscii);
    void TxtDescProduto_LostFocus();
    void lookUpItem();
    void TxtValorUnitario_GotFocus();
    void showPricePicker();
    void TxtQuantidade_LostFocus();
    // The quantity's own check (a number above zero), then the line total:
    // false when it was refused there.
    bool quantityStands();
    // The line total from the boxes; a figure too large for money refuses
    // `from`, the box just left. False when a figure or the discount was
    // refused.
    bool CalculateLineTotal(ui::TextBox& from);
    void LstProduto_Click();

    // Record sets opened at load.
    db::Recordset Orcamento;
    db::Recordset OrcamentoItens;
    db::Recordset Clientes;
    db::Recordset Vendedor;
    db::Recordset Produto;
    db::Recordset Servicos;
    db::Recordset Sistema;
    db::Recordset EstoqueAtual;
    db::Recordset TabelaPreco;

    std::int16_t EntryMode = Product;
    bool EntryRowVisible = false;
    bool LoadingLineFromList = false;
    // The item the entry row was filled for, from its listed line or the
    // service's price (empty: nothing filled yet): naming that item again, by
    // a box's leave step or Enter, fills nothing over what the clerk typed.
    std::string RowItemCode;
    // A correction of that item's listed line waiting in the row.
    core::RowCorrection Correction;
    // The discount limit of the item in the entry row, per cent of the
    // line's gross; an exact decimal, so that a limit of 10 allows exactly 10,00.
    rt::Currency MaxDiscountPercent;
    // 1 after Delete or Backspace in a name box and while a completion writes.
    std::int16_t TypeAheadSuspended = 0;
    // Ctrl+Enter flips a kind label in its key-down; the Enter character that
    // follows it is not the Enter that moves on.
    bool swallowEnterPress_ = false;
    // A refused item box the focus must come back to. The unit price, which
    // the focus was leaving for, would send it on to the emptied code box; it
    // hands it back to the refused box instead.
    ui::Control* keptFocus_ = nullptr;
};

} // namespace sales
