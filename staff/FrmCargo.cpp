#include "staff/FrmCargo.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "staff/PesquisaCargo.h"
#include "tools/FrmHelp.h"

namespace staff {

namespace {
const bool registered = core::RegisterWindow("FrmCargo", [] { ui::form<FrmCargo>().show(ui::Modal); });
}

FrmCargo::FrmCargo() : core::RegisterWindow("FrmCargo")
{
    setClientSize(6255, 2550);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1230);
    LblUf.setCaption("Codigo");
    LblUf.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    TxtCodigo.setMaxLength(3);
    CmdCodigo.move(1860, 240, 375, 345);
    Label1.setCaption("Descrição");
    Label1.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 3375, 285);
    TxtDescricao.setMaxLength(25);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do cargo.");
    TxtDescricao.setHint("Digite aqui a descrição do cargo.");
    CmdCodigo.setHint("Abre uma janela de consulta de cargos cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Cargos";
    spec.windowHint = "Tela para cadastramento de cargos.";
    spec.table = "Cargo";
    spec.keyIndex = "Cargo1";
    spec.descriptionIndex = "Cargo2";
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código do cargo não deve ficar vazio.",
         "O campo do código do cargo não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descrição do cargo não deve ficar vazio.",
         "O campo de descrição do cargo não deve ficar vazio."},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // Employees and authorisers keep a position's code with a copy of its
    // description, so a code once issued is never given to another position.
    spec.series = "Cargo";
    // A free code typed below the next one fills its gap.
    spec.keepsFreeCode = true;
    spec.handOver = &core::SelectedPositionCode;
    spec.handOverField = "Codigo";
    spec.showLookup = [] { ui::form<PesquisaCargo>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedPositionCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdCodigo;
    // Whether a position was chosen or not, the focus goes to the description
    // box, and the hand-over variable is emptied once read.
    spec.buttonLookup = {&TxtDescricao, &TxtDescricao, true};
    spec.descriptionLookup = {&TxtDescricao, &TxtDescricao, true};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Cargo";
    spec.showHelp = tools::ShowHelp;
    spec.editedDescriptionGoesToAlterar = true;
    // Leaving the description box already shows a stored description's
    // position; a duplicate can reach the save only from another workstation.
    const std::string illegal = "OPERAÇÃO ILEGAL. Você não pode apagar o código e tentar fazer modificações ou "
                                "exclusão no mesmo registro.";
    spec.messages.illegalAlter = illegal;
    spec.messages.illegalDelete = illegal;
    spec.messages.saveFailed = [](const std::string& why) {
        return "Atenção!!! Ocorreu um problema no salvamento deste registro.\r\r" + why
               + "\r\rDeseja tentar novamente?";
    };
    spec.messages.saveFailedStyle = 52;
    setup(spec);

    // A click in the code box does not clear it here.
    TxtCodigo.Click.clear();
    // Leaving the description box with a stored description shows that
    // position in place of what was typed, without a message.
    TxtDescricao.LostFocus += [this] {
        safely([this] {
            if (TxtDescricao.text().empty() || !seekDescription(TxtDescricao.text()))
                return;
            showFound();
        });
    };
}

}  // namespace staff
