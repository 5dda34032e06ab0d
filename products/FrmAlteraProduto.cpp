#include "products/FrmAlteraProduto.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/LookupList.h"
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

constexpr const char* IncompleteLine = "Por favor, complete o cálculo deste produto antes de gravá-lo.";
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
    // Esc, Fechar and the close box all come here: figures typed over the
    // line shown are asked about before the window goes.
    QueryUnload = [this](int& cancel, int) {
        if (!Correction.settle()) {
            cancel = 1;
            return;
        }
        OpenInvoice* invoice = CurrentInvoice();
        if (invoice && !LblIcmsAcumulado.caption().empty())
            invoice->setAccumulatedIcms(LblIcmsAcumulado.caption());
    };

    // The code box empties the line shown as another code is begun, unless
    // figures typed over it wait: they stay for the question that naming
    // the next line asks (core::RowCorrection).
    wireCodeAndName(
        [this] {
            if (!Correction.pending())
                clearShown();
        },
        [this] { codeEnter(); }, [this] { nameEnter(); },
        [this] { return !shownCode_.empty() && TxtCodigo.text() == shownCode_; });
    Correction.wire({[this] { return shownCode_; }, [this] { return figuresCorrected(); },
                     [this] {
                         return "Atenção!!! A alteração do produto " + shownCode_ +
                                " ainda não foi gravada nesta nota. Deseja gravá-la?";
                     },
                     [this] { return takeCorrection(); }, [this] { dropCorrection(); }, [] { return -1; }},
                    {&TxtCodigo, nullptr, [this](const std::string&) {
                         TxtNome.setText(core::ValueText(shownLine_.value("produto")));
                     }});
    Correction.guardItemBoxes({&TxtCodigo, &TxtNome});
    // Left after another code or name was begun (or the code rubbed out):
    // the figures waiting are asked about before the line goes.
    for (ui::TextBox* box : {&TxtCodigo, &TxtNome})
        box->LostFocus += [this, box] { Correction.settleBeforeReplacing(*box); };
    // A figure is typed over only by a key that changes a box, or the
    // discount's kind chosen: passing through recomputes nothing the clerk
    // would be asked about.
    for (const BoxField& f : BoxFields()) {
        ui::TextBox& box = this->*f.box;
        if (&box == &TxtCodigo || &box == &TxtNome)
            continue;
        box.KeyDown += [this](int& keyCode, int) {
            if (core::KeyChangesText(keyCode, true))
                typedOver_ = true;
        };
        box.KeyPress += [this](int& keyAscii) {
            if (core::KeyChangesText(keyAscii, false))
                typedOver_ = true;
        };
    }
    for (ui::OptionButton* option : {&OptP, &OptR})
        option->Click += [this] { typedOver_ = true; };
    CmdPesquisa2.Click = [this] { safely([this] { lookup(true); }); };
    CmdGravar.Click = [this] { save(); };
    CmdLimpar.Click = [this] {
        if (!Correction.settle())
            return;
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
    shownFigures_.clear();
    typedOver_ = false;
    CmdGravar.setEnabled(false);
}

void FrmAlteraProduto::keepFigures()
{
    shownFigures_.clear();
    for (const BoxField& f : BoxFields())
        shownFigures_.push_back((this->*f.box).text());
    shownFigures_.push_back(OptP.value() ? "%" : "R$");
    typedOver_ = false;
}

bool FrmAlteraProduto::figuresCorrected() const
{
    if (!typedOver_ || shownCode_.empty() || shownFigures_.size() != BoxFields().size() + 1)
        return false;
    // "40" and "40,00" are one figure: a box left formats what was typed.
    const auto figure = [](const std::string& text) {
        const std::string t = rt::Trim(text);
        const std::string number = rt::Replace(rt::Replace(t, ".", ""), ",", ".");
        return rt::IsNumeric(number) ? rt::Format(rt::Value(rt::Val(number)), "0.000000") : t;
    };
    for (std::size_t i = 0; i < BoxFields().size(); ++i) {
        const ui::TextBox& box = this->*BoxFields()[i].box;
        if (&box == &TxtCodigo || &box == &TxtNome)
            continue;
        if (figure(box.text()) != figure(shownFigures_[i]))
            return true;
    }
    return shownFigures_.back() != (OptP.value() ? "%" : "R$");
}

core::RowCorrection::Taken FrmAlteraProduto::takeCorrection()
{
    Correction.putHeldBack();
    ui::Control* const naming = activeControl();
    // Worked out as the clerk's way through the computed boxes would: each
    // figure's leave step, then the cost and prices; a figure missing stops
    // it at its box.
    const CostCalculation::Worked worked = chain.workOut();
    if (worked != CostCalculation::Worked::Done) {
        if (worked == CostCalculation::Worked::Incomplete)
            say(64, IncompleteLine);
        return core::RowCorrection::Taken::Refused;
    }
    switch (save()) {
    case SaveOutcome::Saved:
        return core::RowCorrection::Taken::Stored;
    case SaveOutcome::Abandoned:
        // Not stored (said): the clerk stays where he named the next line,
        // so the same key asks again.
        if (naming && naming->usable())
            naming->setFocus();
        return core::RowCorrection::Taken::Refused;
    default:
        return core::RowCorrection::Taken::Failed;
    }
}

void FrmAlteraProduto::dropCorrection()
{
    clearShown();
    CmdLimpar.setEnabled(false);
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
    keepFigures();
    return true;
}

void FrmAlteraProduto::codeEnter()
{
    // Another line named over figures typed and not saved: asked first.
    if (!Correction.settleBeforeReplacing(TxtCodigo))
        return;
    Correction.showAfter([this] { codeEntered(); });
}

void FrmAlteraProduto::codeEntered()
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
    if (!Correction.settleBeforeReplacing(TxtNome))
        return;
    Correction.showAfter([this] { nameEntered(); });
}

void FrmAlteraProduto::nameEntered()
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
    // The line shown chosen again leaves every figure the clerk typed over
    // it; closed with nothing chosen from its button, the clerk only looked.
    // From the name box the clerk emptied, nothing chosen starts over.
    const std::string shown = !shownCode_.empty() && TxtCodigo.text() == shownCode_ ? shownCode_ : "";
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<PesquisaProdutoEntrada>().show(ui::Modal); }, &core::SelectedProductCode, shown, {}, {},
         [this, clearFirst](const std::string& chosen) {
             // Another line chosen over figures typed and not saved: asked first.
             if (!Correction.settleBeforeTaking(chosen))
                 return;
             // The line chosen is read after the correction stored, if any.
             Correction.showAfter([this, clearFirst, chosen] {
                 if (clearFirst)
                     clearShown();
                 TxtCodigo.setText(chosen);
                 const bool found = showLine("codigo", chosen);
                 if (!found)
                     shownCode_.clear();
                 CmdGravar.setEnabled(found);
                 CmdLimpar.setEnabled(true);
                 TxtUnidade.setFocus();
             });
         }});
    if (listed == core::Listed::Nothing && !clearFirst)
        LimpaCampos();
    if (listed == core::Listed::Shown) {
        if (TxtNome.text().empty())
            TxtNome.setText(core::ValueText(shownLine_.value("produto")));
        TxtUnidade.setFocus();
    }
}

SaveOutcome FrmAlteraProduto::save()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return SaveOutcome::Abandoned;
    if (shownCode_.empty() || TxtCodigo.text() != shownCode_) {
        say(64, IllegalAlter);
        return SaveOutcome::Abandoned;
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
        return outcome;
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
        return outcome;
    case SaveOutcome::Saved:
        LblIcmsAcumulado.setCaption(TxtIcms.text());
        break;
    case SaveOutcome::Duplicate:
        break;
    }
    LimpaCampos();
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
    return outcome;
}

}  // namespace products
