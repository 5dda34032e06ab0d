#pragma once
// The price-list screen ("Montagem da Tabela de Preços"): in one of three
// modes (products with stock records, products waiting for a price review,
// products of the price list) the clerk picks a product and sees its stock,
// last purchase, margin, the cost and sale price of the last purchase and the
// current list price; then keeps the current price, adopts the computed one,
// types a new one, drops the review, or takes the product off the price list.
// A decided price is written into the price row, the product leaves the
// review queue and the last-purchase row takes the price, in one transaction;
// a shown price that was kept or adopted is written only while it is still
// the stored one, so a price set meanwhile elsewhere is never undone unseen.
#include <functional>
#include <string>
#include <vector>

#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmPreco : public ui::Form {
public:
    FrmPreco();

    ui::OptionButton OptGeral{this, "OptGeral"};
    ui::OptionButton OptAtualizar{this, "OptAtualizar"};
    ui::OptionButton OptPreco{this, "OptPreco"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label4{this, "Label4"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label Label5{this, "Label5"};
    ui::Label LblDataCompra{this, "LblDataCompra"};
    ui::Label Label6{this, "Label6"};
    ui::Label LblMargem{this, "LblMargem"};
    ui::Label Label7{this, "Label7"};
    ui::Label Label8{this, "Label8"};
    ui::Label LblValorAtacadoCusto{this, "LblValorAtacadoCusto"};
    ui::Label Label9{this, "Label9"};
    ui::Label Label10{this, "Label10"};
    ui::Label LblValorAtacado{this, "LblValorAtacado"};
    ui::Label Label11{this, "Label11"};
    ui::Label Label12{this, "Label12"};
    ui::Label LblValorAtacadoAtual{this, "LblValorAtacadoAtual"};
    ui::CommandButton CmdGravaVenda{this, "CmdGravaVenda"};
    ui::CommandButton CmdGravaAtual{this, "CmdGravaAtual"};
    ui::CommandButton CmdExcluir{this, "CmdExcluir"};
    ui::CommandButton CmdAlteraPreco{this, "CmdAlteraPreco"};
    ui::CommandButton CmdNaoAtualizar{this, "CmdNaoAtualizar"};
    ui::Shape Shape5{this, "Shape5"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtPreco{this, "TxtPreco"};
    ui::CommandButton CmdGravarNovo{this, "CmdGravarNovo"};
    ui::Button3D CmdPesquisa2{this, "CmdPesquisa2"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};

    // The two heights of the window: without and with the new-price row.
    static constexpr int CompactHeight = 4695;
    static constexpr int ExpandedHeight = 5445;

    bool AbreTabela();
    void LimpaCampos();
    void clearAfterStore();
    // The review-queue warning; true when the queue holds products.
    bool checaarquivo();
    // Shows the product whose code is in the code box.
    void mostradadosgeral1();
    // Shows the product of the stock record just found by name.
    void mostradadosgeral2();

private:
    void modeClick();
    void modeFocus(ui::OptionButton& option);
    void enableEntry(bool on);
    void codeEnter();
    void nameEnter();
    void lookup(bool fromNameBox);
    void showDetails(const std::string& code);
    // The three writes of a decided price, in one transaction; false (screen
    // kept) when they failed or the product's rows are no longer as shown.
    bool writePrice(const std::string& price);
    // Runs `write` in one transaction while the price row, the last purchase
    // and the queue row of the product shown are stored as they were shown;
    // otherwise writes nothing, says so and shows the product again as it is
    // stored now. False when nothing was written.
    bool decide(const std::function<void()>& write);
    void centre();
    void compact();
    ui::OptionButton* mode();

    // The commands that decide on the shown product's price; they act on
    // `shown_`, and only while the code box still holds it.
    void enableDecisions(bool on);
    std::vector<ui::CommandButton*> decisions();
    // `code` names the product on screen, whose boxes a box's Enter leaves
    // as the clerk left them.
    bool showsProduct(const std::string& code) const;

    db::Recordset estoque_, info_, produto_, preco_, fila_;
    // The code of the product shown, empty when none is.
    std::string shown_;
    core::ShownState shownRows_;
    // The product shown whose code a key changed, and the decisions it
    // offered: the same code typed back and Enter show it again as the
    // clerk left it, the new price typed included.
    std::string leftShown_;
    std::vector<bool> leftDecisions_;
};

}  // namespace products
