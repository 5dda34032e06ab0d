#pragma once
// The purchase invoice screen: a supplier's invoice is named by supplier,
// number and entry date, its freight, ICMS-ST, other expenses and products
// total are typed, and its lines are added, altered and removed in the line
// windows, each of which stores its line at once; the screen reads the
// invoice's lines back after each of them, lists and sums them. The closing
// checks the typed invoice total and, in one transaction, adds every line's
// units to stock and writes the invoice's ICMS credit row, which is what
// marks the invoice as closed. An invoice whose lines were stored but never
// closed is offered again when its supplier and number are typed.
#include <functional>
#include <string>

#include "core/ClosingGuard.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "products/OpenInvoice.h"

namespace products {

class FrmEntradaProduto : public ui::Form, public OpenInvoice {
public:
    FrmEntradaProduto();

    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label LblDescFornecedor{this, "LblDescFornecedor"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtNotaFiscal{this, "TxtNotaFiscal"};
    ui::Label Label5{this, "Label5"};
    ui::Label Label12{this, "Label12"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdCalendario1{this, "CmdCalendario1"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox TxtFrete{this, "TxtFrete"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtIcmdSub{this, "TxtIcmdSub"};
    ui::Label Label8{this, "Label8"};
    ui::TextBox TxtDespesas{this, "TxtDespesas"};
    ui::Label Label9{this, "Label9"};
    ui::TextBox TxtValorTotal{this, "TxtValorTotal"};
    ui::ListBox LstProduto{this, "LstProduto"};
    ui::Label Label10{this, "Label10"};
    ui::Label LblEmbalagem{this, "LblEmbalagem"};
    ui::Label Label11{this, "Label11"};
    ui::Label LblUnidade{this, "LblUnidade"};
    ui::Label Label13{this, "Label13"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label Label14{this, "Label14"};
    ui::Label LblValorUnitario{this, "LblValorUnitario"};
    ui::Label Label15{this, "Label15"};
    ui::Label LblValorTotal{this, "LblValorTotal"};
    ui::Label Label16{this, "Label16"};
    ui::Label LblValorIcms{this, "LblValorIcms"};
    ui::Label Label17{this, "Label17"};
    ui::Label LblValorIpi{this, "LblValorIpi"};
    ui::Label Label18{this, "Label18"};
    ui::Label LblValorNota{this, "LblValorNota"};
    ui::Label LblIcmsAcumulado{this, "LblIcmsAcumulado"};
    ui::Button3D CmdIncluir{this, "CmdIncluir"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdFecharNota{this, "CmdFecharNota"};
    ui::Label LblCodigo{this, "LblCodigo"};
    ui::TextBox TxtBaseCalculo{this, "TxtBaseCalculo"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtValorIcms{this, "TxtValorIcms"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Button3D CmdExtornar{this, "CmdExtornar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    // The open invoice, for the line windows.
    std::string supplierCode() const override { return TxtFornecedor.text(); }
    std::string supplierName() const override { return LblDescFornecedor.caption(); }
    std::string number() const override { return TxtNotaFiscal.text(); }
    std::string date() const override { return TxtData.text(); }
    std::string freight() const override { return TxtFrete.text(); }
    std::string icmsSub() const override { return TxtIcmdSub.text(); }
    std::string expenses() const override { return TxtDespesas.text(); }
    std::string productsTotal() const override { return TxtValorTotal.text(); }
    std::string accumulatedIcms() const override { return LblIcmsAcumulado.caption(); }
    void setAccumulatedIcms(const std::string& rate) override { LblIcmsAcumulado.setCaption(rate); }

    void ChecaNota();
    void MostraRegistro();
    void LimpaCampos();
    void LimpaInfo();
    void CalculoIcms();
    void ZeraTela();

private:
    bool AbreTabela();
    // An invoice is open while its ICMS and IPI sums are shown.
    bool invoiceOpen() const;
    void supplierEnter();
    void supplierLookup(bool fromButton);
    bool showSupplier(const std::string& code);
    void dateEnter();
    bool leaveDate();
    void amountEnter(ui::TextBox& box, ui::TextBox& next);
    void totalEnter();
    void acceptTotal();
    void lineWindow(const std::function<void()>& show);
    void lineDetail();
    void openClosing();
    void closingBoxEnter(ui::TextBox& box);
    void totalCheck();
    // The stock of every line and the credit row in one transaction, for the
    // lines read inside it, which must make the products total confirmed;
    // false when the invoice stays open (nothing written).
    bool closeInvoice();
    // The closing's refusal of lines changed by another workstation: the
    // message, then the lines listed again for the closing to begin afresh.
    void changedElsewhere();
    void refuseClosing();
    // What the clerk is told on leaving an invoice that was not closed.
    std::string whatIsLeft() const;
    bool dateEmpty() const;
    static void safe(const std::function<void()>& work);

    CurrentInvoiceScope current_{*this};
    db::Recordset Fornecedores_;
    db::Recordset Produto_;
    db::Recordset EstoqueAtual_;
    // Whether the products total was accepted: the line buttons wait for it.
    bool totalAccepted_ = false;
    // The invoice's lines as the list shows them: the closing posts them
    // only while they are stored so.
    core::ShownState shownLines_;
    // Holds the clerk at an open invoice until it is closed or its lines
    // removed, or the file cannot take the closing.
    core::ClosingGuard guard_{*this, [this] { return whatIsLeft(); }};
};

}  // namespace products
