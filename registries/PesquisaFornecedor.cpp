/*
 * Lists the suppliers under two interchangeable orders and returns the code cut from the picked
 * line. order sets byTradeName_, makeLine reads it to decide which name leads, and the sorted
 * combo box then puts the lines in order. A change of order therefore needs AbreTabela to build
 * the lines again.
 */
#include "registries/PesquisaFornecedor.h"

#include <string>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaFornecedor", [] { ui::form<PesquisaFornecedor>().show(ui::Modal); });

constexpr int NameWidth = 40;
constexpr const char* Separator = " | ";

// A null field becomes empty text, so its column is still filled with blanks and the code keeps
// its position.
std::string field(const db::Recordset& rs, const char* name)
{
    const rt::Value v = rs.field(name);
    return v.isNull() ? std::string() : v.toText();
}

// A name left-aligned in its column: cut after its width or filled with blanks.
std::string column(const std::string& name)
{
    // A 45-character name is cut to 40; one of 4 gets 36 blanks. Cutting first also keeps the
    // unsigned subtraction from going below zero.
    const std::string cut = rt::Left(name, NameWidth);
    return cut + std::string(static_cast<std::size_t>(NameWidth) - rt::Len(cut), ' ');
}
}  // namespace

PesquisaFornecedor::PesquisaFornecedor() : core::LookupList("PesquisaFornecedor")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de fornecedores cadastrados.";
    spec.listHint = "Listagem dos fornecedores cadastrados.";
    spec.backHint = "Voltar a tela anterior.";
    spec.table = "Fornecedores";
    spec.index = "fornecedor1";
    // Two names of 40 and two separators of 3 make 86 characters, so the code stands at 87 to 91.
    // Any change to NameWidth or Separator must be carried over here.
    spec.keyStart = 87;
    spec.keyLength = 5;
    spec.handOver = &core::SelectedSupplierCode;
    spec.aboveCentre = 200;
    spec.makeLine = [this](const db::Recordset& row) {
        const std::string trade = column(field(row, "fantasia"));
        const std::string legal = column(field(row, "fornecedor"));
        return (byTradeName_ ? trade : legal) + Separator + (byTradeName_ ? legal : trade) + Separator
               + rt::PadCode(rt::Value(field(row, "codigo")), 5);
    };
    // The table is read by its code index, so the name order comes from the box sorting the lines
    // by their leading text.
    CmbFornecedor.setSorted(true);
    setup(spec, CmbFornecedor, CmdVoltar);

    setClientSize(9480, 5010);
    Label1.move(0, 360, 9480, 3795);
    CmbFornecedor.move(120, 480, 9240, 3555);
    // The columns are made of blanks and line up only in a fixed-pitch font.
    CmbFornecedor.setFontName("Courier New");
    CmbFornecedor.setFontSize(9);
    Label2.setCaption("Código");
    Label2.move(8520, 120, 855, 255);
    OptFantasia.setCaption("&Fantasia");
    OptRazao.setCaption("&Razão Social");
    OptFantasia.setHint("Classifica a consulta de fornecedores pelo nome de fantasia.");
    OptRazao.setHint("Classifica a consulta de fornecedores pela razão social.");
    Mensagem.move(120, 4140, 9240, 255);
    CmdVoltar.move(4320, 4440, 855, 495);
    CmbFornecedor.setTabIndex(0);
    CmdVoltar.setTabIndex(3);
    // The first order is set before the Click handlers are assigned, so this does not reload the
    // list.
    OptFantasia.setValue(true);
    order(true);

    OptFantasia.Click = [this] {
        // The order must change before AbreTabela, because makeLine reads it for each line built.
        order(true);
        AbreTabela();
        CmbFornecedor.setFocus();
    };
    OptRazao.Click = [this] {
        order(false);
        AbreTabela();
        CmbFornecedor.setFocus();
    };
    for (ui::OptionButton* option : {&OptFantasia, &OptRazao})
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                CmbFornecedor.setFocus();
            }
        };
}

void PesquisaFornecedor::order(bool byTradeName)
{
    byTradeName_ = byTradeName;
    // The chosen option heads the first column, the other the second.
    ui::OptionButton& first = byTradeName ? OptFantasia : OptRazao;
    // The options act as column headings, so they swap places with the names, and their tab
    // positions follow from left to right.
    ui::OptionButton& second = byTradeName ? OptRazao : OptFantasia;
    first.move(120, 120, 1935, 255);
    first.setTabIndex(1);
    second.move(4560, 120, 1935, 255);
    second.setTabIndex(2);
}

}  // namespace registries
