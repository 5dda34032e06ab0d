/*
 * Places the controls of the brand register and fills a RegisterSpec that tells the shared
 * register base which table, boxes, indexes, series, lookup, help and messages to work with. The
 * call to setup ends the constructor, so nothing the base sets up is replaced here. It differs
 * from the group and place registers in how a duplicate and an edited description are treated,
 * through flags in the spec.
 */
#include "products/FrmMarca.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaMarca.h"
#include "tools/FrmHelp.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
// The initialiser is run for its effect: it registers the window's name at program start.
const bool registered = core::RegisterWindow("FrmMarca", [] { ui::form<FrmMarca>().show(ui::Modal); });
}

FrmMarca::FrmMarca() : core::RegisterWindow("FrmMarca")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1230);
    Label1.setCaption("Codigo");
    Label1.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    CmdPesquisa.move(1860, 240, 375, 345);
    Label2.setCaption("Descrição");
    Label2.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 3375, 285);
    TxtDescricao.setMaxLength(25);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do marca.");
    TxtDescricao.setHint("Digite aqui a descrição da marca.");
    CmdPesquisa.setHint("Abre uma janela de consulta de marcas cadastradas.");

    // The spec is a local, but its pointers aim at members of this window and at globals, which
    // outlive it.
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Marcas";
    spec.windowHint = "Tela para cadastramento de marcas.";
    spec.table = "Marca";
    spec.keyIndex = "Marca1";
    spec.descriptionIndex = "marca2";
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código da marca não deve ficar vazio.",
         "O campo do código da marca não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descricao da marca não deve ficar vazio.",
         "O campo de descrição da marca não deve ficar vazio."},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.series = "Marca";
    spec.handOver = &core::SelectedBrandCode;
    spec.handOverField = "Codigo";
    spec.showLookup = [] { ui::form<PesquisaMarca>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedBrandCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    // The Alterar button stands here where the group and place registers give their description
    // box, and the last value is true where theirs is false. A change to how the base treats these
    // three values has to be tried with both forms.
    spec.descriptionLookup = {&CmdAlterar, nullptr, true};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Marca";
    spec.showHelp = tools::ShowHelp;
    // This flag and the next are left at their defaults by the group and place registers.
    spec.duplicateKeepsKey = true;
    spec.editedDescriptionGoesToAlterar = true;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de uma marca já cadastrada no sistema "
                                    "com outro código. VERIFIQUE!!!";
    // Written out apart from the text for saving, so a new wording has to be made in both.
    spec.messages.duplicateOnAlter = "Atenção!!! Você esta tentando gravar o nome de um marca já cadastrado no sistema "
                                     "com outro código. VERIFIQUE!!!";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do marca de um registro novo.";
    setup(spec);
}

}  // namespace products
