/*
 * Builds the state register almost wholly as data. The constructor lays out the two boxes, then
 * fills a core::RegisterSpec that ties the columns Uf and Descricao of table Estado to them, and
 * hands it to setup() as its last step. No event handler is assigned here, so the window's
 * behaviour comes from the base class working on that description. SelectedStateUf is the one
 * variable shared with other windows: it carries both the UF picked in the lookup and the UF
 * handed back.
 */
#include "registries/FrmEstado.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "registries/PesquisaEstado.h"
#include "tools/FrmHelp.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("FrmEstado", [] { ui::form<FrmEstado>().show(ui::Modal); });
}

FrmEstado::FrmEstado() : core::RegisterWindow("FrmEstado")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1230);
    LblUf.setCaption("Sigla");
    LblUf.move(120, 300, 975, 255);
    TxtSigla.move(1200, 270, 495, 285);
    // Two characters are the full length of a Brazilian state code, such as SP.
    TxtSigla.setMaxLength(2);
    CmdPesquisa.move(1740, 240, 375, 345);
    LblDescricao.setCaption("Nome");
    LblDescricao.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 4095, 285);
    TxtDescricao.setMaxLength(30);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtSigla, &TxtDescricao}) {
        box->setFontName("Courier New");
        box->setFontSize(9.75);
    }
    TxtSigla.setHint("Digite aqui a sigla do estado.");
    TxtDescricao.setHint("Digite aqui a descrição da sigla do estado.");
    CmdPesquisa.setHint("Abre uma janela de consulta de estados cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Estados";
    spec.windowHint = "Tela para cadastramento de estados.";
    spec.table = "Estado";
    spec.keyIndex = "Estado1";
    spec.descriptionIndex = "Estado2";
    spec.fields = {
        {"Uf", &TxtSigla, "O campo da sigla do estado não deve ficar vazio.",
         "O campo da sigla do estado não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descrição da sigla não deve ficar vazio.",
         "O campo de descrição da sigla não deve ficar vazio."},
    };
    spec.keyFields = {"Uf"};
    spec.descriptionFields = {"Descricao"};
    // The clerk types this key; the supplier register, by contrast, uses Numbered with a code
    // width and a series.
    spec.keyEntry = core::KeyEntry::TypedLetters;
    spec.handOver = &core::SelectedStateUf;
    spec.handOverField = "Uf";
    spec.showLookup = [] { ui::form<PesquisaEstado>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedStateUf;
    spec.lookupField = "Uf";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup = {nullptr, nullptr, true};
    spec.descriptionLookup = {nullptr, nullptr, true};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Estado";
    spec.showHelp = tools::ShowHelp;
    spec.editedDescriptionGoesToAlterar = true;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um estado já cadastrado no sistema "
                                    "com outra sigla. VERIFIQUE!!!";
    // Copied from the save message, so it has to stay below that assignment; placed above it, it
    // would copy the text before it was set.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar a sigla e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar a sigla e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher a sigla do estado de um registro novo.";
    spec.messages.keyTaken = "Atenção!!! Esta sigla foi cadastrada por outro usuário enquanto este registro era "
                             "digitado. Digite outra sigla.";
    // Comes last because the description must be complete when it is handed over.
    setup(spec);
}

}  // namespace registries
