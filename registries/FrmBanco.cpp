/*
 * Sets up the bank register: a code of up to three characters as the key, a name that can also be
 * sought, and an abbreviation kept in capitals. Most of the work is handed to the base class
 * through a RegisterSpec; only the name and abbreviation boxes get handlers of their own. Enter
 * leads from the name to the abbreviation and from there to whichever of Gravar and Alterar is
 * enabled. SelectedBankCode is shared with the lookup list and with the window's callers, and
 * carries the code in both directions.
 */
#include "registries/FrmBanco.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "registries/PesquisaBanco.h"
#include "tools/FrmHelp.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("FrmBanco", [] { ui::form<FrmBanco>().show(ui::Modal); });
}

FrmBanco::FrmBanco() : core::RegisterWindow("FrmBanco")
{
    setClientSize(6255, 2970);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1650);
    Label1.setCaption("Codigo");
    Label1.move(120, 300, 1035, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    TxtCodigo.setMaxLength(3);
    CmdPesquisa.move(1860, 240, 375, 345);
    Label2.setCaption("Descrição");
    Label2.move(120, 720, 1035, 255);
    TxtBanco.move(1200, 690, 4095, 285);
    TxtBanco.setMaxLength(30);
    Label3.setCaption("Abreviação");
    Label3.move(120, 1140, 1035, 255);
    TxtAbreviacao.move(1200, 1110, 2295, 285);
    TxtAbreviacao.setMaxLength(15);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtBanco, &TxtAbreviacao}) {
        box->setFontName("Courier New");
        box->setFontSize(9);
    }
    TxtCodigo.setHint("Digite aqui o código do banco.");
    TxtBanco.setHint("Digite aqui o nome do banco.");
    TxtAbreviacao.setHint("Digite aqui uma abreviação p/ o banco.");
    CmdPesquisa.setHint("Abre uma janela de consulta de bancos cadastrados.");

    // Each text serves twice in the field list, once for saving and once for altering.
    const std::string emptyCode = "O campo do código do banco não deve ficar vazio.";
    const std::string emptyName = "O campo de nome do banco não deve ficar vazio.";
    const std::string emptyAbbreviation = "O campo de abreviação do banco não deve ficar vazio.";
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Bancos";
    spec.windowHint = "Tela para cadastramento de bancos.";
    spec.table = "Banco";
    spec.keyIndex = "Banco1";
    spec.descriptionIndex = "banco2";
    spec.fields = {
        {"codigo", &TxtCodigo, emptyCode, emptyCode},
        {"nome", &TxtBanco, emptyName, emptyName},
        {"abreviacao", &TxtAbreviacao, emptyAbbreviation, emptyAbbreviation},
    };
    spec.keyFields = {"codigo"};
    // The name acts as a second way to a bank: TxtBanco seeks by it, while the code stays the key.
    spec.descriptionFields = {"nome"};
    spec.keyEntry = core::KeyEntry::TypedDigits;
    spec.handOver = &core::SelectedBankCode;
    spec.handOverField = "codigo";
    spec.showLookup = [] { ui::form<PesquisaBanco>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedBankCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup = {&TxtBanco, nullptr, false};
    spec.descriptionLookup = {&TxtAbreviacao, nullptr, false};
    spec.descriptionFoundFocus = &TxtAbreviacao;
    spec.helpPicture = &Image1;
    spec.helpTopic = "Banco";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um banco já cadastrado no sistema "
                                    "com outro código. VERIFIQUE!!!";
    // The same clash can arise both ways: a new bank or a renamed one may take a name already
    // stored under another code.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    setup(spec);

    // Enter on a name looks the bank up by name; a new name over the shown
    // bank renames it (Alterar), otherwise it starts a new bank with
    // whatever code and abbreviation are typed.
    TxtBanco.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtBanco, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] {
            if (TxtBanco.text().empty()) {
                // The member spec() is needed here: the constructor's local spec is not captured
                // and no longer exists when a key is pressed.
                Pesquisa(this->spec().descriptionLookup);
                return;
            }
            // A stored name brings up its bank. An unknown one becomes a new bank only if it does
            // not rename the bank shown; in a rename the state is left alone here. All three cases
            // go on to the abbreviation.
            if (seekDescription(TxtBanco.text()))
                showFound();
            else if (!renamesShown())
                setState(State::New);
            TxtAbreviacao.setFocus();
        });
    };
    // The abbreviation is typed in capitals.
    TxtAbreviacao.Change = [this] {
        // Capitals are applied only with the caret at the end. Replacing the text during a
        // correction in the middle would throw the caret out of place.
        if (TxtAbreviacao.selStart() != TxtAbreviacao.length())
            return;
        const std::string upper = rt::UCase(TxtAbreviacao.text());
        // Stops here once the text is in capitals, so a Change raised by the setText below does
        // not go round again. Typing b after A gives Ab, which becomes AB, and a second pass finds
        // nothing to do.
        if (upper == TxtAbreviacao.text())
            return;
        TxtAbreviacao.setText(upper);
        // Puts the caret back behind the replaced text, so that the next letter is added at the
        // end and passes the test above.
        TxtAbreviacao.setSelStart(TxtAbreviacao.length());
    };
    TxtAbreviacao.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtAbreviacao, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // At most one button takes the focus, Gravar before Alterar; with both disabled it stays
        // in the box.
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
}

}  // namespace registries
