#include "products/FrmAlteraProduto.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/OpenInvoice.h"
#include "products/PesquisaProdutoEntrada.h"
#include "products/PurchaseLineSave.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmAlteraProduto", [] { ui::form<FrmAlteraProduto>().show(ui::Modal); });

constexpr const char* NotOnInvoice = "Este produto não consta no cadastrado desta nota. Verifique!!!";
// The registers' words for a save whose code no longer holds the record shown.
constexpr const char* IllegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                     "modificações ou exclusão no mesmo registro.";
}  // namespace

FrmAlteraProduto::FrmAlteraProduto() : InvoiceLineForm("FrmAlteraProduto", "Alteração de Produtos")
{
    setHint("Tela para alteração na entrada e cálculo de produtos.");
    layOutButtons(CmdGravar, "&Gravar", "Grava o dados da tela.", CmdLimpar, CmdFechar);
    LblIcmsAcumulado.move(120, ButtonsTop, 1215, 255);
    LblIcmsAcumulado.setVisible(false);
    TxtCodigo.setMaxLength(8);
    tabThroughBoxes(CmdGravar, CmdLimpar, CmdFechar);
    TxtNome.setHint("Digite aqui o nome do produto ou Pressione <Esc> p/ consultar.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de todos os produtos cadastrados.");

    Load = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(false);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    QueryUnload = [this](int&, int) {
        OpenInvoice* invoice = CurrentInvoice();
        if (invoice && !LblIcmsAcumulado.caption().empty())
            invoice->setAccumulatedIcms(LblIcmsAcumulado.caption());
    };

    wireCodeAndName([this] { clearShown(); }, [this] { codeEnter(); }, [this] { nameEnter(); },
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

void FrmAlteraProduto::clearShown()
{
    chain.quietly([this] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
    });
    chain.forgetPrices();
    shownCode_.clear();
    shownLine_.clear();
    CmdGravar.setEnabled(false);
}

void FrmAlteraProduto::LimpaCampos()
{
    clearShown();
    TxtCodigo.setFocus();
}

bool FrmAlteraProduto::showLine(const char* field, const std::string& value)
{
    std::optional<db::Recordset> found = FindLine(field, value);
    if (!found)
        return false;
    const db::Recordset& line = *found;
    chain.quietly([&] {
        mostradados3(line);
        // The stored discount kind is shown, so a line saved unchanged keeps it.
        const bool percent = line.field("opporcentagem").toBool();
        OptP.setValue(percent);
        OptR.setValue(!percent);
        TxtDescontoP.setVisible(percent);
        TxtDesconto.setVisible(!percent);
    });
    chain.forgetPrices();
    shownCode_ = TxtCodigo.text();
    KeepLine(shownLine_, line);
    storedUnitCost_ = core::FieldText(line, "precocustou");
    storedWholesaleCost_ = core::FieldText(line, "precocustoa");
    return true;
}

void FrmAlteraProduto::codeEnter()
{
    // Enter on the code of the line shown moves on over it as the clerk
    // left it: the line is shown again only when another is named.
    if (!shownCode_.empty() && TxtCodigo.text() == shownCode_) {
        TxtNome.setFocus();
        return;
    }
    if (TxtCodigo.text().empty()) {
        TxtNome.setFocus();
        return;
    }
    if (rt::IsNumeric(TxtCodigo.text()))
        TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!showLine("codigo", TxtCodigo.text())) {
        say(64, NotOnInvoice);
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    CmdGravar.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmAlteraProduto::nameEnter()
{
    if (TxtNome.text().empty()) {
        lookup(false);
        return;
    }
    // Enter on the name of the line shown leaves every figure as the clerk
    // left it: the line is shown again only when another is named.
    if (!shownCode_.empty() && TxtNome.text() == core::ValueText(shownLine_.value("produto"))) {
        TxtUnidade.setFocus();
        return;
    }
    if (!showLine("produto", TxtNome.text())) {
        say(64, NotOnInvoice);
        TxtCodigo.setText("");
        TxtNome.setText("");
        shownCode_.clear();
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        return;
    }
    CmdGravar.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtUnidade.setFocus();
}

void FrmAlteraProduto::lookup(bool clearFirst)
{
    core::SelectedProductCode.clear();
    ui::form<PesquisaProdutoEntrada>().show(ui::Modal);
    const std::string chosen = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    // The list closed with nothing chosen from its button leaves the line
    // shown, and what was typed over it, as they were: the clerk only
    // looked. From the name box the clerk emptied, it starts over.
    if (chosen.empty()) {
        if (!clearFirst)
            LimpaCampos();
        return;
    }
    if (clearFirst)
        clearShown();
    TxtCodigo.setText(chosen);
    const bool found = showLine("codigo", chosen);
    if (!found)
        shownCode_.clear();
    CmdGravar.setEnabled(found);
    CmdLimpar.setEnabled(true);
    TxtUnidade.setFocus();
}

void FrmAlteraProduto::save()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return;
    if (shownCode_.empty() || TxtCodigo.text() != shownCode_) {
        say(64, IllegalAlter);
        return;
    }
    PurchaseLineWrite how;
    how.rewriteCode = shownCode_;
    how.freight = invoice->freight();
    how.storedUnitCost = storedUnitCost_;
    how.storedWholesaleCost = storedWholesaleCost_;
    how.shown = {&shownLine_};
    SaveOutcome outcome = SaveOutcome::Abandoned;
    safely([&] { outcome = SavePurchaseLine(*this, chain, *invoice, how); });
    switch (outcome) {
    case SaveOutcome::Abandoned:
        return;
    case SaveOutcome::NotFound:
    case SaveOutcome::Closed:
    case SaveOutcome::ChangedElsewhere:
        // The screen stays for the clerk to see what was not saved; the line
        // is to be shown again before anything is saved over it.
        if (outcome == SaveOutcome::Closed)
            say(64, InvoiceAlreadyEntered);
        else if (outcome == SaveOutcome::ChangedElsewhere)
            core::SayEntryChangedElsewhere();
        else
            core::ShowDatabaseError(db::err::RecordDeleted);
        CmdGravar.setEnabled(false);
        return;
    case SaveOutcome::Saved:
        LblIcmsAcumulado.setCaption(TxtIcms.text());
        break;
    case SaveOutcome::Duplicate:
        break;
    }
    LimpaCampos();
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

}  // namespace products
