/*
 * Keeps the register of people who may authorise payments, most of it by describing the table,
 * fields, keys and messages to the shared register window, which does the saving and seeking. What
 * is added here is the job position: its code is padded, sought in Cargo, and its description
 * copied to the label that is stored with the authoriser. Enter, leaving the box and the lookup
 * button all end in the same seek, while lists and the position window hand their choice back
 * through a global that is cleared before they open. The boxes are gated in order, code, then
 * name, then position.
 */
#include "finance/FrmAutorizadores.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/PesquisaAutorizador.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "tools/FrmHelp.h"

namespace finance {

namespace {
// Initialising this constant enters the window under its name, so that other windows can open it
// by that text without including its class.
const bool registered =
    core::RegisterWindow("FrmAutorizadores", [] { ui::form<FrmAutorizadores>().show(ui::Modal); });
}  // namespace

FrmAutorizadores::FrmAutorizadores() : core::RegisterWindow("FrmAutorizadores")
{
    setClientSize(6255, 2970);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1650);
    Label1.setCaption("Código");
    Label1.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    CmdPesquisa.move(1860, 240, 375, 345);
    Label2.setCaption("Nome");
    Label2.move(120, 720, 975, 255);
    TxtNome.move(1200, 690, 3735, 285);
    TxtNome.setMaxLength(30);
    Label3.setCaption("Cargo");
    Label3.move(120, 1140, 975, 255);
    TxtCodCargo.move(1200, 1110, 615, 285);
    TxtCodCargo.setMaxLength(3);
    CmdPesquisa1.move(1860, 1080, 375, 345);
    LblDescricao.move(2340, 1140, 3000, 255);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtNome, &TxtCodCargo})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do autorizador.");
    TxtNome.setHint("Digite aqui o nome do autorizador.");
    TxtCodCargo.setHint("Digite aqui o código do cargo.");
    CmdPesquisa.setHint("Abre uma janela de consulta de autorizadores cadastrados.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de cargos cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Autorizadores";
    spec.windowHint = "Tela para cadastramento de autorizadores.";
    spec.table = "Autorizacao";
    spec.keyIndex = "Autorizacao1";
    spec.descriptionIndex = "Autorizacao2";
    // The first three fields carry the texts said when their box is empty. The description has
    // none, since it is a label filled from the position and not typed.
    spec.fields = {
        {"codigo", &TxtCodigo, "O campo do código do autorizador não deve ficar vazio.",
         "O campo do código do autorizador não deve ficar vazio."},
        {"nome", &TxtNome, "O campo de nome do autorizador não deve ficar vazio.",
         "O campo de nome do autorizador não deve ficar vazio."},
        {"codcargo", &TxtCodCargo, "O campo de codigo do cargo não deve ficar vazio.",
         "O campo de codigo do cargo não deve ficar vazio."},
        {"desccargo", &LblDescricao},
    };
    spec.keyFields = {"codigo"};
    spec.descriptionFields = {"nome"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // Payables and ledger entries keep an authoriser's code after it is
    // deleted, so a code once issued is never handed out again.
    spec.series = "Autorizacao";
    // The same global serves as hand-over and as lookup variable, so a code chosen in the list and
    // a code just saved reach other windows by one route.
    spec.handOver = &core::SelectedAuthoriserCode;
    spec.handOverField = "codigo";
    spec.showLookup = [] { ui::form<PesquisaAutorizador>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedAuthoriserCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionFoundFocus = &TxtCodCargo;
    spec.helpPicture = &Image1;
    spec.helpTopic = "Autorizadores";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um autorizador já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!";
    // Copies the text assigned just above, so it has to stay after it.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do autorizador de um registro novo.";
    useTable("Cargo", "cargo1", cargo_);
    setup(spec);

    // A name that is not stored goes on to the position: over the shown
    // authoriser it is a rename (Alterar), otherwise a new authoriser.
    TxtNome.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtNome, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] {
            // The name is sought only when both boxes hold text. With either one empty, or with a
            // name already stored, Enter falls through to the shared description handling.
            if (!TxtNome.text().empty() && !TxtCodigo.text().empty() && !seekDescription(TxtNome.text())) {
                if (!renamesShown())
                    setState(State::New);
                TxtCodCargo.setFocus();
                return;
            }
            descriptionEnter();
        });
    };

    // Focus is sent back to the first empty box, code before name, and the focus colours are
    // painted only when both are filled.
    TxtCodCargo.GotFocus = [this] {
        if (TxtCodigo.text().empty()) {
            TxtCodigo.setFocus();
            return;
        }
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
            // The comparison is numeric, so a padded 007 equals a next code of 7. A code equal to
            // the next one with no name yet means a new authoriser has been started.
            if (rt::Val(TxtCodigo.text()) == static_cast<double>(NextCode))
                setState(State::New);
            return;
        }
        paintFocused(TxtCodCargo);
    };
    // Left with Tab or the mouse, the code is padded and sought as Enter
    // does, so that no position is stored unpadded under the name of the one
    // shown before it.
    TxtCodCargo.LostFocus = [this] {
        paintNormal(TxtCodCargo);
        safely([this] { positionLeft(); });
    };
    // One character that is not a digit empties the whole box. The text is read again for the
    // second test, so a box wiped by the first also loses its description.
    TxtCodCargo.Change = [this] {
        if (!allDigits(TxtCodCargo.text()))
            TxtCodCargo.setText("");
        if (TxtCodCargo.text().empty())
            LblDescricao.setCaption("");
    };
    TxtCodCargo.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { positionEnter(); });
    };

    CmdPesquisa1.Click = [this] {
        safely([this] {
            if (TxtCodigo.text().empty()) {
                TxtCodigo.setFocus();
                return;
            }
            if (TxtNome.text().empty()) {
                TxtNome.setFocus();
                if (rt::Val(TxtCodigo.text()) == static_cast<double>(NextCode))
                    setState(State::New);
                return;
            }
            // The list first: closed with nothing chosen, the position
            // shown stays.
            core::SelectedPositionCode.clear();
            core::OpenWindow("PesquisaCargo");
            if (core::SelectedPositionCode.empty()) {
                TxtCodCargo.setFocus();
                return;
            }
            takePosition(true);
        });
    };
}

// Seeks the exact text of the box, so callers that take typed input pad it first. On a miss the
// description label is left as it was.
bool FrmAutorizadores::showPosition()
{
    cargo_.setIndex("cargo1");
    cargo_.seek("=", {rt::Value(TxtCodCargo.text())});
    if (cargo_.noMatch())
        return false;
    LblDescricao.setCaption(core::ValueText(cargo_.field("Descricao")));
    return true;
}

bool FrmAutorizadores::showsHeldPosition()
{
    // The position the shown authoriser holds, deleted from the position
    // register since: it stands as stored, so that the authoriser can still
    // be altered and the window left.
    const std::string held = shownValue("codcargo");
    // The code must equal the held one exactly, so any other unregistered code is still refused.
    // With no held code there is nothing to fall back on.
    if (held.empty() || TxtCodCargo.text() != held)
        return false;
    LblDescricao.setCaption(shownValue("desccargo"));
    return true;
}

// With neither button enabled the focus stays where it is.
void FrmAutorizadores::positionFound()
{
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

// A code that is not found in Cargo stays in the box and the focus does not move. The flag decides
// what an empty choice does: the caller may want the clerk put back in the box or left alone.
void FrmAutorizadores::takePosition(bool focusWhenEmpty)
{
    TxtCodCargo.setText(core::SelectedPositionCode);
    if (TxtCodCargo.text().empty()) {
        if (focusWhenEmpty)
            TxtCodCargo.setFocus();
        return;
    }
    if (showPosition())
        positionFound();
}

// An empty box may be left freely; the empty-field text in the register description covers it.
// Otherwise 7 becomes 007 before the seek, as the stored codes have three digits.
void FrmAutorizadores::positionLeft()
{
    if (TxtCodCargo.text().empty())
        return;
    TxtCodCargo.setText(rt::PadCode(rt::Value(TxtCodCargo.text()), 3));
    if (showPosition() || showsHeldPosition())
        return;
    // Kept as typed, the clerk in the box: never an empty box over the
    // position the authoriser shown holds.
    say(16, UnregisteredPositionText, true);
    TxtCodCargo.setFocus();
}

// An empty box opens the list, a known or held code moves on to the buttons, and an unknown one
// leads to the question whether to register it.
void FrmAutorizadores::positionEnter()
{
    if (TxtCodCargo.text().empty()) {
        core::SelectedPositionCode.clear();
        core::OpenWindow("PesquisaCargo");
        takePosition(false);
        return;
    }
    TxtCodCargo.setText(rt::PadCode(rt::Value(TxtCodCargo.text()), 3));
    if (showPosition() || showsHeldPosition()) {
        positionFound();
        return;
    }
    if (!ask("Atenção!!! Este cargo não está cadastro. Deseja cadastrar?", true)) {
        // Not registered: the code stays typed for mending, the clerk in the box.
        TxtCodCargo.setFocus();
        return;
    }
    // Emptied before the position window opens, so that the refused code does not linger if
    // nothing is registered there. The global is cleared for the same reason: whatever it holds
    // afterwards came from that window.
    TxtCodCargo.setText("");
    core::SelectedPositionCode.clear();
    core::OpenWindow("FrmCargo");
    takePosition(true);
}

}  // namespace finance
