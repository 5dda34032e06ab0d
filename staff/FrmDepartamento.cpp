/*
 * Sets up the department register window. The constructor places the controls, then describes the
 * table, its fields, its lookup and its messages in one specification and passes that to the base
 * class, which does the register's work. This class adds no event handlers of its own.
 */
#include "staff/FrmDepartamento.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "staff/PesquisaDepartamento.h"
#include "tools/FrmHelp.h"

namespace staff {

namespace {
// Initialised when the program starts, which makes the window known by its name; the form itself
// is created when the function runs.
const bool registered =
    core::RegisterWindow("FrmDepartamento", [] { ui::form<FrmDepartamento>().show(ui::Modal); });
}

FrmDepartamento::FrmDepartamento() : core::RegisterWindow("FrmDepartamento")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1230);
    Label2.setCaption("Código");
    Label2.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    // Three characters match the three-digit codes of the register.
    TxtCodigo.setMaxLength(3);
    CmdPesquisa.move(1860, 240, 375, 345);
    Label1.setCaption("Descrição");
    Label1.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 3375, 285);
    TxtDescricao.setMaxLength(25);
    // Positions count from the frame's corner, since the picture is a child of Frame1: 5520 + 360
    // = 5880, inside the frame's width of 6015.
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do departamento.");
    TxtDescricao.setHint("Digite aqui a descrição do departamento.");
    CmdPesquisa.setHint("Abre uma janela de consulta de departamentos cadastrados.");

    // The specification keeps pointers to the window's own controls, which are members and so live
    // as long as the window.
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Departamentos";
    spec.windowHint = "Tela para cadastramento de departamentos.";
    spec.table = "Departamento";
    spec.keyIndex = "Departamento1";
    spec.descriptionIndex = "Departamento2";
    spec.fields = {
        {"codigo", &TxtCodigo, "O campo do código do departamento não deve ficar vazio.",
         "O campo do código do Depart não deve ficar vazio."},
        {"descricao", &TxtDescricao, "O campo de descricao do departamento não deve ficar vazio.",
         "O campo de descrição do Depart não deve ficar vazio."},
    };
    spec.keyFields = {"codigo"};
    spec.descriptionFields = {"descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // Employees keep a department's code with a copy of its description, so a
    // code once issued is never given to another department.
    spec.series = "Departamento";
    // The same variable carries the code both ways: out to the caller of this window, and in from
    // the lookup window opened below. Changing one of the two settings means checking the other.
    spec.handOver = &core::SelectedDepartmentCode;
    spec.handOverField = "codigo";
    spec.showLookup = [] { ui::form<PesquisaDepartamento>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedDepartmentCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.helpPicture = &Image1;
    spec.helpTopic = "Departamento";
    spec.showHelp = tools::ShowHelp;
    spec.editedDescriptionGoesToAlterar = true;
    const std::string duplicate = "Atenção!!! Você esta tentando gravar o nome de um departamento já cadastrado no "
                                  "sistema com outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnSave = duplicate;
    spec.messages.duplicateOnAlter = duplicate;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do departamento de um registro novo.";
    // Comes last, because the specification is a local variable and must be complete when the base
    // class receives it.
    setup(spec);
}

}  // namespace staff
