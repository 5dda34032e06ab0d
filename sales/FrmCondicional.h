#pragma once
// The conditional-sale window: goods a customer takes home on approval,
// stored item by item while they are assembled (header with Completada false
// and one CondicionalItens row per product), completed through the closing
// dialog FrmFechaCondicional (which takes the goods out of stock), reopened,
// printed and deleted (which brings completed goods back to stock).
//
// The records live in Condicional and CondicionalItens, linked by the
// six-digit Codigo. The sale screen reads the same rows when it takes a
// conditional over; the goods of a completed conditional are out of stock,
// those of an unfinished one are not.
//
// Split by responsibility: FrmCondicional.cpp holds the window, its records
// and actions; FrmCondicionalHeader.cpp the number, date, customer and seller
// boxes; FrmCondicionalItems.cpp the product and quantity boxes.
#include <cstddef>
#include <memory>
#include <string>

#include "core/ClosingGuard.h"
#include "core/CustomerFields.h"
#include "core/FilledToday.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "sales/ConditionalRemoval.h"
#include "core/RowCorrection.h"

namespace sales {

class FrmCondicional : public ui::Form {
public:
    FrmCondicional();

    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdCodigo{this, "CmdCodigo"};
    ui::Label Label2{this, "Label2"};
    ui::Label MovData{this, "MovData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtVendedor{this, "TxtVendedor"};
    ui::Button3D CmdVendedor{this, "CmdVendedor"};
    ui::Label LblDescVendedor{this, "LblDescVendedor"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::Button3D CmdProduto{this, "CmdProduto"};
    ui::Label LblDescProduto{this, "LblDescProduto"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox TxtQuantidade{this, "TxtQuantidade"};
    ui::Label Label7{this, "Label7"};
    ui::Label LblEstoque{this, "LblEstoque"};
    ui::Label Label8{this, "Label8"};
    ui::Label LblPreco{this, "LblPreco"};
    ui::Label Label9{this, "Label9"};
    ui::Label LblQtde{this, "LblQtde"};
    ui::Label Label10{this, "Label10"};
    ui::Label LblPrecoTotal{this, "LblPrecoTotal"};
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::Label Label11{this, "Label11"};
    ui::Label LblTotal{this, "LblTotal"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // Shared with the closing dialog. Retorno is its answer ("Cancelado",
    // "Finalizado"); FormaPagamento and Observacao are the values last typed
    // there, offered again at the next closing for as long as the program
    // runs (hence static: they outlive the window).
    static std::string Retorno;
    static std::string FormaPagamento;
    static std::string Observacao;

    // The item-list line: code right-aligned in 8, " - ", description in 40.
    static std::string ItemLine(const std::string& code, const std::string& description);

    bool AbreTabela();
    long NextConditionalCode();
    // Writes the header and the current item in one transaction; false (and
    // reported) when the write failed, leaving neither written, or when the
    // conditional was completed or removed elsewhere since it was shown (the
    // window is then cleared).
    bool SaveConditionalItem();
    void SetEntryFieldsEnabled(bool enabled);
    bool LimpaCampos();
    // The closing's decision on a conditional begun and not completed (the
    // clerk asked whether to cancel it); false keeps the window open.
    bool LeaveConditional(int mode);
    // Deletes the unfinished conditional shown, when it is still as shown;
    // a failure of the file reaches the caller.
    ConditionalNow CancelShownConditional();
    // Says why a cancel deleted nothing, when it was not removed elsewhere.
    void SayNotCancelled(ConditionalNow now);
    // What the clerk is told on leaving a conditional neither completed nor
    // cancelled.
    std::string WhatIsLeft() const;
    void FillItemList();
    // Shows the conditional the Condicional record set stands on; false
    // (the screen as it was) when it is gone or is being entered at another
    // workstation, which is said.
    bool MostraDados();
    bool FindUnfinishedConditional();
    rt::Currency ConditionalTotal();
    // Takes the goods out of stock and marks the conditional completed, in
    // one transaction. Stored: completed here; Refused: said why, the screen stands for the
    // clerk (who may cancel the sale); Failed: the write failed and was said,
    // nothing else follows from it.
    enum class Completion { Stored, Refused, Failed };
    Completion CompleteConditional();
    std::string VerificaProduto();

    db::Recordset Condicional;
    db::Recordset CondicionalItens;
    db::Recordset Clientes;
    db::Recordset Vendedor;
    db::Recordset Produto;
    db::Recordset EstoqueAtual;
    db::Recordset TabelaPreco;

    bool StoredShown = false;
    bool ShownCompleted = false;
    bool ConditionalStarted = false;
    bool ClearingScreen = false;
    // Set by LimpaCampos when it cancelled (deleted) the unfinished
    // conditional shown.
    bool CancelStored = false;

private:
    void layout();
    void wireHeader();
    void wireItems();

    void CmdGravar_Click();
    void CmdExcluir_Click();
    void CmdImprimir_Click();
    void CmdLimpar_Click();
    void LstProduto_Click();
    void LstProduto_DblClick();

    // Header helpers.
    bool SeekConditional(const std::string& number);
    bool SeekCustomer(const std::string& code);
    bool SeekSeller(const std::string& code);
    void TxtCodigo_GotFocus();
    void TxtCodigo_LostFocus();
    void TxtCodigo_Enter();
    void CmdCodigo_Click();
    // A stored conditional the number box named was not shown.
    void RefuseShownNumber();
    void TxtData_LostFocus();
    void TxtVendedor_Enter();
    void CmdCliente_Click();
    void CmdVendedor_Click();

    // Item helpers.
    bool SeekProduct(const std::string& code);
    // Finds the product box's item among the items shown (shownItem_).
    bool SeekItem();
    void TxtProduto_Enter();
    void productEntered();
    void TxtProduto_LostFocus();
    void productLeft();
    void CmdProduto_Click();
    bool PickPrice();
    // The quantity put into the item; true when it was stored. `asked`: the
    // clerk has already said Yes to a waiting correction.
    bool TxtQuantidade_Enter(bool asked = false);
    // The row's steps for a stored item called back and its quantity typed
    // over (core::RowCorrection): whether it differs from the stored one; the
    // correction stored as Enter in the quantity stores it; the row given up.
    bool itemCorrected();
    core::RowCorrection::Taken takeItemCorrection();
    void dropItem();
    // The line of the list the row was filled from (-1: none).
    int heldItemLine() const;
    // Empties the item's figures, the product box already empty.
    void clearItemRow();
    void ShowTotal();
    void ProductRefused(const std::string& answer);

    void FocusIfEnabled(ui::TextBox& box);
    // Tells that the conditional on screen was completed, removed or changed
    // by another workstation, writing nothing, and clears the window.
    void StaleConditional(ConditionalNow now);

    std::unique_ptr<core::CustomerFields> customer_;
    core::ProposedCode proposed_;
    // The conditional on screen as it was read or last stored from here.
    core::ShownState shown_;
    // The conditional's day as the window filled it itself: a new
    // conditional is stored under the day it is saved on.
    core::FilledToday ConditionalDay{TxtData};
    // The row of shown_ SeekItem found.
    std::size_t shownItem_ = 0;
    // The product whose stored item the quantity box was filled from (empty:
    // none): naming it again, by the product box's leave step or Enter,
    // fills nothing over the quantity the clerk typed since.
    std::string itemFilledFor_;
    // A correction of that item waiting in the row, and whether the last
    // answer to it stored it.
    core::RowCorrection Correction;
    bool correctionStored_ = false;
    // The last item save failed (said): nothing of it was stored.
    bool saveFailed_ = false;
    // Holds the clerk at a conditional begun, until it is completed or
    // cancelled, or the file cannot take the cancel.
    core::ClosingGuard guard_{*this, [this] { return WhatIsLeft(); }};
};

} // namespace sales
