/*
 * Places the controls of the group register and describes its table to the shared register base in
 * one RegisterSpec: columns and boxes, indexes, code series, lookup and messages. The class has no
 * saving or deleting of its own; it hands the spec to setup and then replaces a few things. Those
 * are the close caption and the code box's Change and KeyPress handlers, so they have to stay
 * below that call.
 */
#include "products/FrmGrupoM.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaGrupoM.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
// Runs at program start, so that the window can be opened by its name.
const bool registered = core::RegisterWindow("FrmGrupoM", [] { ui::form<FrmGrupoM>().show(ui::Modal); });
}

FrmGrupoM::FrmGrupoM() : core::RegisterWindow("FrmGrupoM")
{
    setClientSize(6255, 2190);
    LblUf.setCaption("Código.....:");
    LblUf.move(240, 300, 1095, 255);
    TxtCodigo.move(1440, 270, 615, 285);
    CmdPesquisa.move(2100, 240, 375, 345);
    LblDescricao.setCaption("Descrição..:");
    LblDescricao.move(240, 720, 1095, 255);
    TxtDescricao.move(1440, 690, 4095, 285);
    TxtDescricao.setMaxLength(30);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");
    TxtCodigo.setHint("Digite aqui o código do grupo.");
    TxtDescricao.setHint("Digite aqui a descrição do grupo.");
    CmdPesquisa.setHint("Abre uma janela de consulta de grupos cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Grupos";
    spec.windowHint = "Tela para cadastramento de grupos.";
    spec.table = "GrupoM";
    spec.keyIndex = "GrupoM1";
    spec.descriptionIndex = "GrupoM2";
    // The column names are repeated in keyFields, descriptionFields, handOverField and
    // lookupField; a renamed column must be changed in all of them.
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código do grupo não deve ficar vazio.",
         "O campo do código do grupo não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descricao do grupo não deve ficar vazio.",
         "O campo de descrição do grupo não deve ficar vazio."},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.series = "GrupoM";
    // The lookup below uses the same variable, so a group picked in the list and a group handed to
    // the opener travel the same way.
    spec.handOver = &core::SelectedGroupCode;
    spec.handOverField = "Codigo";
    spec.showLookup = [] { ui::form<PesquisaGrupoM>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedGroupCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionLookup = {&TxtDescricao, nullptr, false};
    spec.closesOnMouseDown = true;
    spec.closeHint = "Por favor clique com o mouse ou Pressine <Esc>.";
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um grupo já cadastrado no sistema "
                                    "com outro código. VERIFIQUE!!!";
    // A copy, so it must follow the assignment above.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do grupo de um registro novo.";
    setup(spec);
    CmdFechar.setCaption("Fechar");

    // The code box takes digits, Enter and Backspace only, and Enter in the
    // empty box proposes the next code without moving on.
    // A key that changes the code still lets the register empty a record
    // it kept for the clerk's typing.
    TxtCodigo.Change = [this] { keyChange(); };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        const bool digit = keyAscii >= '0' && keyAscii <= '9';
        // A refused key becomes 1: the letter A (65) is neither a digit nor Enter nor Backspace,
        // and as 1 it leaves at the next test.
        if (!digit && keyAscii != ui::Key::Enter && keyAscii != ui::Key::Back)
            keyAscii = 1;
        if (keyAscii != ui::Key::Enter)
            return;
        // The key is used up here, whichever branch follows.
        keyAscii = 0;
        safely([this] {
            if (!TxtCodigo.text().empty()) {
                keyEnter();
                return;
            }
            // Setting the text can run the Change handler above, so the state is set last and New
            // is what stands.
            TxtCodigo.setText(BuscaCodigo());
            setState(State::New);
        });
    };
}

}  // namespace products
