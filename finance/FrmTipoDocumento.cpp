/*
 * Builds the window that registers document types, mostly by description: the constructor places
 * the boxes, then fills one specification with the table, the columns and their boxes, the lookup
 * and the messages, and hands it to setup. No saving, altering or deleting is coded here, so a
 * change to the register's behaviour starts with the values in that specification.
 */
#include "finance/FrmTipoDocumento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/PesquisaTipoDocumento.h"
#include "platform/ui/Instance.h"

namespace finance {

namespace {
// The constant exists for its initialiser, which makes the registration run during static
// initialisation. The form itself is created only when the lambda is called.
const bool registered =
    core::RegisterWindow("FrmTipoDocumento", [] { ui::form<FrmTipoDocumento>().show(ui::Modal); });
}

FrmTipoDocumento::FrmTipoDocumento() : core::RegisterWindow("FrmTipoDocumento")
{
    setClientSize(6255, 2130);
    LblUf.setCaption("Código.....:");
    LblUf.move(120, 180, 1455, 255);
    TxtCodigo.move(1620, 150, 615, 285);
    LblDescricao.setCaption("Descrição..:");
    LblDescricao.move(120, 600, 1455, 255);
    TxtDescricao.move(1620, 570, 3735, 285);
    TxtDescricao.setMaxLength(30);
    CmdPesquisa.move(2280, 120, 375, 345);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao}) {
        box->setFontName("Courier New");
        box->setFontSize(9);
    }
    TxtCodigo.setHint("Digite aqui o código do tipo de documento.");
    TxtDescricao.setHint("Digite aqui a descrição do tipo de documento.");
    CmdPesquisa.setHint("Abre uma janela de consulta de tipo de documentos cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Tipos de Documentos";
    spec.windowHint = "Tela para cadastramento de tipo de documentos.";
    spec.table = "TipoDocumento";
    spec.keyIndex = "TipoDocumento1";
    spec.descriptionIndex = "TipoDocumento2";
    // Each entry ties a column to the address of a box that is a member of this form. The names
    // must agree with the key, description, hand-over and lookup settings below: renaming "codigo"
    // means changing it in four places.
    spec.fields = {
        {"codigo", &TxtCodigo, "O campo do código do tipo do documento não deve ficar vazio.",
         "O campo do código do tipo do documento não deve ficar vazio."},
        {"descricao", &TxtDescricao, "O campo de descricao do tipo de documento não deve ficar vazio.",
         "O campo de descrição do tipo do documento não deve ficar vazio."},
    };
    spec.keyFields = {"codigo"};
    spec.descriptionFields = {"descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // Payables keep a type's code after it is deleted: codes never come back.
    spec.series = "TipoDocumento";
    // The lookup below is given this same variable, so a code chosen there and a code handed back
    // share one place, and the later write replaces the earlier.
    spec.handOver = &core::SelectedDocTypeCode;
    spec.handOverField = "codigo";
    // Renaming a type leaves the hand-over as it was.
    spec.handsBackOnAlter = false;
    spec.showLookup = [] { ui::form<PesquisaTipoDocumento>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedDocTypeCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.editedDescriptionGoesToAlterar = true;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um documento já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!";
    // Copies the text as it stands now, so this line must stay after the assignment of
    // duplicateOnSave.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.deleteQuestion = "Elimina o registro atual?";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do tipo de documento de um registro novo.";
    // The specification is a local variable, so it has to be complete before this call.
    setup(spec);

    // Set after setup, so these captions stand whatever it gave the buttons.
    CmdGravar.setCaption("&Grava");
    CmdAlterar.setCaption("&Altera");
    CmdExcluir.setCaption("&Exclui");
    CmdLimpar.setCaption("&Limpa");
    CmdFechar.setCaption("Fecha");
    CmdFechar.setHint("Fecha a janela atual.");
}

}  // namespace finance
