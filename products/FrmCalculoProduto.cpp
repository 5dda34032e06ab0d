#include "products/FrmCalculoProduto.h"

#include "core/DatabaseErrors.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/OpenInvoice.h"
#include "products/PurchaseLineSave.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmCalculoProduto", [] { ui::form<FrmCalculoProduto>().show(ui::Modal); });

constexpr const char* NotRegistered = "Produto não cadastrado. Deseja cadastrar?";

using core::FieldText;
}  // namespace

FrmCalculoProduto::FrmCalculoProduto() : InvoiceLineForm("FrmCalculoProduto", "Entrada/Cálculo de Produtos")
{
    setHint("Tela para digitação de entrada e cálculo de produtos.");
    layOutButtons(CmdGravar, "&Gravar", "Grava o dados da tela.", CmdLimpar, CmdFechar);
    LblIcmsAcumulado.move(120, ButtonsTop, 1215, 255);
    LblIcmsAcumulado.setVisible(false);
    CmdPergunta.move(-2000, -2000, 15, 15);
    CmdPergunta.setVisible(false);
    TxtQUnidade.setText("1");
    netCostCaption().setCaption("Custo Líquido:");
    tabThroughBoxes(CmdGravar, CmdLimpar, CmdFechar);

    TxtNome.setHint("Digite aqui o nome do produto ou Pressione <Esc> p/ consultar.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de todos os produtos cadastrados.");

    Load = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(false);
        const bool opened = core::OpenTablesWithRetry([this] {
            Produto_ = core::AppDatabase.openTable("Produto");
            EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
            core::AppDatabase.openTable("Estoque");
            core::AppDatabase.openTable("InfoProduto");
            core::AppDatabase.openTable("ProdutoAtualizar");
            Produto_.setIndex("Produto1");
        });
        if (!opened) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // However the window closes, the rate of the last line saved goes back.
    QueryUnload = [this](int&, int) { handBack(); };
    CmdPergunta.Click = [] {
        core::Beep();
        core::ShowMessage(36, core::MessageText);
    };

    wireCodeAndName([this] { LimpaCampos2Keeping(); }, [this] { codeEnter(); }, [this] { nameEnter(); },
                    [this] { return !shownCode_.empty() && TxtCodigo.text() == shownCode_; });
    CmdPesquisa2.Click = [this] { safely([this] { lookup(true); }); };

    CmdGravar.Click = [this] { save(); };
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(false);
        LimpaCampos();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

void FrmCalculoProduto::handBack()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (invoice && !LblIcmsAcumulado.caption().empty())
        invoice->setAccumulatedIcms(LblIcmsAcumulado.caption());
}

void FrmCalculoProduto::LimpaCampos()
{
    chain.quietly([this] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
    });
    chain.forgetPrices();
    shownProduct_.clear();
    shownCode_.clear();
    TxtCodigo.setFocus();
}

// The clearing of a click or the focus in the code box: the operating cost,
// which seldom changes from one product to the next, stays.
void FrmCalculoProduto::LimpaCampos2Keeping()
{
    const std::string operating = TxtCustoOperacional.text();
    chain.quietly([&] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
        TxtCustoOperacional.setText(operating);
    });
    chain.forgetPrices();
    shownProduct_.clear();
    shownCode_.clear();
    CmdGravar.setEnabled(false);
}

bool FrmCalculoProduto::ask(const std::string& question)
{
    core::MessageText = question;
    CmdPergunta.press();
    return core::MessageAnswer == 6;
}

void FrmCalculoProduto::offerToRegister(const std::string& code)
{
    if (!ask(NotRegistered)) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    core::SelectedProductCode.clear();
    core::OpenWindow("FrmProduto");
    const std::string saved = core::SelectedProductCode.empty() ? code : core::SelectedProductCode;
    core::SelectedProductCode.clear();
    Produto_.seek("=", {rt::Value(saved)});
    if (Produto_.noMatch()) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText(FieldText(Produto_, "Codigo"));
    TxtNome.setText(FieldText(Produto_, "Produto"));
    TxtNome.setFocus();
}

void FrmCalculoProduto::codeEnter()
{
    // Enter on the code of the product accepted moves on over the line as
    // the clerk typed it: its rates are given again only for another.
    if (!shownCode_.empty() && TxtCodigo.text() == shownCode_) {
        TxtNome.setFocus();
        return;
    }
    if (TxtCodigo.text().empty()) {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        TxtNome.setFocus();
        return;
    }
    const std::string typed = TxtCodigo.text();
    if (rt::IsNumeric(typed) && typed.size() <= 8)
        TxtCodigo.setText(rt::Format(rt::Value(typed), "00000000"));
    Produto_.setIndex("Produto1");
    Produto_.seek("=", {rt::Value(TxtCodigo.text())});
    if (!Produto_.noMatch()) {
        checks(Path::Code);
        return;
    }
    // A bar code stands for its product's code.
    Produto_.setIndex("Produto9");
    Produto_.seek("=", {rt::Value(typed)});
    const bool byBarCode = !Produto_.noMatch();
    Produto_.setIndex("Produto1");
    if (byBarCode) {
        TxtCodigo.setText(FieldText(Produto_, "Codigo"));
        TxtNome.setText(FieldText(Produto_, "Produto"));
        TxtNome.setFocus();
        return;
    }
    offerToRegister(TxtCodigo.text());
}

void FrmCalculoProduto::nameEnter()
{
    // Enter on the name of the product accepted moves on over the line as
    // the clerk typed it: its rates are given again only for another.
    if (!shownCode_.empty() && TxtCodigo.text() == shownCode_ && TxtNome.text() == shownName_) {
        TxtUnidade.setFocus();
        return;
    }
    if (TxtNome.text().empty()) {
        if (TxtCodigo.text().empty())
            lookup(false);
        return;
    }
    Produto_.setIndex("Produto2");
    Produto_.seek("=", {rt::Value(TxtNome.text())});
    const bool found = !Produto_.noMatch();
    Produto_.setIndex("Produto1");
    if (found) {
        Produto_.seek("=", {rt::Value(FieldText(Produto_, "Codigo"))});
        checks(Path::Name);
        return;
    }
    offerToRegister("");
}

void FrmCalculoProduto::lookup(bool clearFirst)
{
    core::SelectedProductCode.clear();
    core::OpenWindow("PesquisaProduto");
    const std::string chosen = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    // The list closed with nothing chosen from its button leaves the line
    // being typed as it was: the clerk only looked. From the emptied name
    // box, the code box is next.
    if (chosen.empty()) {
        if (!clearFirst)
            TxtCodigo.setFocus();
        return;
    }
    if (clearFirst)
        LimpaCampos2Keeping();
    TxtCodigo.setText(chosen);
    Produto_.seek("=", {rt::Value(chosen)});
    if (!Produto_.noMatch()) {
        checks(Path::Lookup);
        return;
    }
    offerToRegister(chosen);
}

bool FrmCalculoProduto::checks(Path path)
{
    const std::string code = FieldText(Produto_, "Codigo");
    if (Produto_.field("Sistema").toBool()) {
        say(64, "Atenção!!! Este código pertence a um sistema.");
        LimpaCampos();
        return false;
    }
    // The save writes these rates back to the product: they must still be
    // the stored ones then.
    shownProduct_.read(core::AppDatabase, "SELECT icmsentrada, IcmsSaida FROM Produto WHERE Codigo = ?",
                       {rt::Value(code)});
    shownCode_.clear();
    chain.quietly([this] {
        TxtIcms.setText(rt::Format(rt::Value(Produto_.field("icmsentrada").toCurrency()), "##,##0.00"));
        TxtIcmSaida.setText(rt::Format(rt::Value(Produto_.field("IcmsSaida").toCurrency()), "##,##0.00"));
    });
    // Stock records are sought by code on every path: a product's name in
    // stock may differ from its name in the catalogue.
    EstoqueAtual_.setIndex("EstoqueAtual1");
    EstoqueAtual_.seek("=", {rt::Value(code)});
    if (EstoqueAtual_.noMatch()) {
        bool created = false;
        if (ask("Atenção!!! Não foi dado entrada deste produto no estoque. Deseja dar entrada?")) {
            core::SelectedProductCode = code;
            core::OpenWindow("FrmEstoque");
            core::SelectedProductCode.clear();
            EstoqueAtual_.seek("=", {rt::Value(code)});
            created = !EstoqueAtual_.noMatch();
        }
        if (!created) {
            TxtCodigo.setText("");
            if (path == Path::Name)
                TxtNome.setText("");
            TxtCodigo.setFocus();
            return false;
        }
        if (path == Path::Name) {
            TxtCodigo.setText(code);
            TxtUnidade.setFocus();
        } else {
            TxtNome.setText(FieldText(EstoqueAtual_, "Produto"));
            TxtNome.setFocus();
        }
        shownCode_ = code;
        shownName_ = TxtNome.text();
        return true;
    }
    if (FindLine("codigo", code)) {
        say(64, LineAlreadyEntered);
        TxtCodigo.setText("");
        TxtNome.setText("");
        TxtCodigo.setFocus();
        return false;
    }
    CmdLimpar.setEnabled(true);
    switch (path) {
    case Path::Code:
        TxtNome.setText(FieldText(EstoqueAtual_, "Produto"));
        TxtNome.setFocus();
        break;
    case Path::Lookup:
        TxtNome.setText(FieldText(EstoqueAtual_, "Produto"));
        TxtUnidade.setFocus();
        break;
    case Path::Name:
        TxtCodigo.setText(code);
        TxtUnidade.setFocus();
        break;
    }
    shownCode_ = code;
    shownName_ = TxtNome.text();
    return true;
}

void FrmCalculoProduto::save()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return;
    PurchaseLineWrite how;
    how.freight = TxtFrete.text();
    how.shown = {&shownProduct_};
    SaveOutcome outcome = SaveOutcome::Abandoned;
    safely([&] { outcome = SavePurchaseLine(*this, chain, *invoice, how); });
    if (outcome == SaveOutcome::Abandoned)
        return;   // nothing written; the screen stays for another try
    if (outcome == SaveOutcome::ChangedElsewhere) {
        // The product's rates changed meanwhile: the line is to be typed
        // again on what is stored now.
        core::SayEntryChangedElsewhere();
        CmdGravar.setEnabled(false);
        return;
    }
    if (outcome == SaveOutcome::Closed) {
        // Closed by another workstation: the line cannot join it, and the
        // screen stays for the clerk to see what was not saved.
        say(64, InvoiceAlreadyEntered);
        CmdGravar.setEnabled(false);
        return;
    }
    if (outcome == SaveOutcome::Duplicate)
        say(64, LineAlreadyEntered);
    else
        LblIcmsAcumulado.setCaption(TxtIcms.text());
    LimpaCampos();
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

}  // namespace products
