/*
 * Lays out the packaging window and describes its register to the base class. The constructor
 * places the controls first, then fills a RegisterSpec that ties table Embalagem, its two indexes
 * and its two fields to the boxes and buttons, and passes it to setup. No event handler is written
 * here, so a change in behaviour is made through that description and not in this code.
 */
#include "products/FrmEmbalagem.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "products/PesquisaEmbalagem.h"
#include "tools/FrmHelp.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
// The registration runs as a side effect of initialising this constant. The lambda does nothing
// with the form until it is called, and then shows it modally.
const bool registered = core::RegisterWindow("FrmEmbalagem", [] { ui::form<FrmEmbalagem>().show(ui::Modal); });
}

FrmEmbalagem::FrmEmbalagem() : core::RegisterWindow("FrmEmbalagem")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1230);
    LblUf.setCaption("Abreviação");
    LblUf.move(120, 300, 1035, 255);
    TxtAbrev.move(1200, 270, 735, 285);
    TxtAbrev.setMaxLength(4);
    CmdPesquisa.move(1980, 240, 375, 345);
    Label1.setCaption("Descrição");
    Label1.move(120, 720, 1035, 255);
    TxtDescricao.move(1200, 690, 4095, 285);
    TxtDescricao.setMaxLength(30);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtAbrev, &TxtDescricao})
        box->setFontName("Courier New");
    TxtAbrev.setHint("Digite aqui a abreviação da embalagem.");
    TxtDescricao.setHint("Digite aqui a descrição da embalagem.");
    CmdPesquisa.setHint("Abre uma janela de consulta de embalagens cadastradas.");

    // The pointers put into the description are to controls that are members of this same form, so
    // they stay valid as long as the form does.
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Embalagem";
    spec.windowHint = "Tela para cadastramento de embalagens.";
    spec.table = "Embalagem";
    spec.keyIndex = "Embalagem1";
    spec.descriptionIndex = "Embalagem2";
    spec.fields = {
        {"Abreviacao", &TxtAbrev, "O campo da abreviação da embalagem não deve ficar vazio.",
         "O campo da abreviação da embalagem não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descrição da embalagem não deve ficar vazio.",
         "O campo de descricao da embalagem não deve ficar vazio."},
    };
    spec.keyFields = {"Abreviacao"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::TypedLetters;
    // The same global is named again as lookupVariable: an abbreviation goes out through it and
    // the choice made in the lookup window comes back in it.
    spec.handOver = &core::SelectedPackagingAbbreviation;
    spec.handOverField = "Abreviacao";
    spec.showLookup = [] { ui::form<PesquisaEmbalagem>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedPackagingAbbreviation;
    spec.lookupField = "Abreviacao";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup = {nullptr, nullptr, true};
    spec.descriptionLookup = {&CmdAlterar, &TxtDescricao, false};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Embalagem";
    spec.showHelp = tools::ShowHelp;
    spec.asksPermission = false;
    spec.closesOnMouseDown = true;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de uma embalagem já cadastrada no "
                                    "sistema com outra abreviação. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = "Atenção!!! Você está tentando gravar o nome de uma embalagem já cadastrada no "
                                     "sistema com outra abreviação. VERIFIQUE!!!";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar a abreviação e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar a abreviação e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.deleteQuestion = "Elimina o registro atual?";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher a abreviação da embalagem de um registro novo.";
    spec.messages.keyTaken = "Atenção!!! Esta abreviação foi cadastrada por outro usuário enquanto este registro "
                             "era digitado. Digite outra abreviação.";
    // Comes after the last assignment to spec, so that setup receives every field and message
    // filled in.
    setup(spec);
    CmdFechar.setHint("Fecha a janela atual.");
}

}  // namespace products
