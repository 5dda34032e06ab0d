/*
 * Places the controls of the destination register in one frame and describes table Localec to the
 * shared register base through a RegisterSpec. What passes between this window, its lookup and its
 * opener is the description, not the code. The messages and the help topic are set here too, and
 * setup is called once the spec is full. Only the close button's hint is set after it.
 */
#include "products/FrmLocal.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaLocal.h"
#include "tools/FrmHelp.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
// Evaluated at program start to make the window known by name.
const bool registered = core::RegisterWindow("FrmLocal", [] { ui::form<FrmLocal>().show(ui::Modal); });
}

FrmLocal::FrmLocal() : core::RegisterWindow("FrmLocal")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    // The frame leaves 120 on either side: 120 + 6015 + 120 gives the client width of 6255.
    Frame1.move(120, 60, 6015, 1230);
    Label1.setCaption("Codigo");
    Label1.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 735, 285);
    CmdPesquisa.move(1980, 240, 375, 345);
    Label2.setCaption("Descrição");
    Label2.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 4215, 285);
    TxtDescricao.setMaxLength(40);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");
    TxtCodigo.setHint("Digite aqui o código do Local.");
    TxtDescricao.setHint("Digite aqui a descrição do Local.");
    CmdPesquisa.setHint("Abre uma janela de consulta de Locais cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Local de Destino/Origem";
    spec.windowHint = "Tela para cadastramento de Locais.";
    spec.table = "Localec";
    // The index names begin with Local, not with the table's name Localec, so they cannot be
    // derived from it.
    spec.keyIndex = "Local1";
    spec.descriptionIndex = "Local2";
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código do Local não deve ficar vazio.",
         "O campo do código do Local não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descrição do Local não deve ficar vazio.",
         "O campo de descrição do Local não deve ficar vazio."},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // Codes are shown and kept with four digits, and the box takes all four.
    spec.codeWidth = 4;
    spec.series = "Localec";
    spec.handOver = &core::SelectedPlaceName;
    spec.handOverField = "Descricao";
    spec.showLookup = [] { ui::form<PesquisaLocal>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedPlaceName;
    // Must name the column whose value the list leaves in lookupVariable; changing one without the
    // other would seek a description among codes or the reverse.
    spec.lookupField = "Descricao";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionLookup = {&TxtDescricao, nullptr, false};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Local";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um Local já cadastrado no sistema "
                                    "com outro código. VERIFIQUE!!!";
    // Saving and altering give the same warning; the copy has to come after the text is set.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    // The group and brand registers set no question of their own; this one does.
    spec.messages.deleteQuestion = "Elimina o registro atual?";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do Local de um registro novo.";
    setup(spec);
    // Set after setup, so that this hint is the one that stays.
    CmdFechar.setHint("Fecha a janela atual.");
}

}  // namespace products
