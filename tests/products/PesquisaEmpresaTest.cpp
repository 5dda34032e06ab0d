// The company lookup: "trade name (25) - 000" lines in trade-name order and
// the code cut from columns 29 to 31.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "products/PesquisaEmpresa.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"

namespace {

using products::PesquisaEmpresa;

// Opens the company lookup from a small calling form and checks the lines listed and the code left
// in core::SelectedCompanyCode. The handler is registered before the click, because the click
// shows the window modally and the handler works in it from there.
class Caller : public ui::Form {
public:
    Caller() : ui::Form("Caller") { Abrir.Click = [] { ui::form<PesquisaEmpresa>().show(ui::Modal); }; }
    ui::CommandButton Abrir{this, "Abrir"};
};

TEST(CompanyLookup, LinesAndTheCodeHandedBack)
{
    testsupport::RegisterTestDatabase shop;
    // Code '2' is stored short and must come out as 002, and Filial is inserted last but listed
    // first.
    shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('2', 'Matriz Comércio de Tintas'), ('001', 'Filial')");
    ui::Driver d;
    std::vector<std::string> lines;
    d.onModal<PesquisaEmpresa>([&](PesquisaEmpresa& w) {
        for (int i = 0; i < w.CmbEmpresa.listCount(); ++i)
            lines.push_back(w.CmbEmpresa.list(i));
        d.chooseItem(w.CmbEmpresa, 1);
        d.press(ui::Key::Escape, ui::Mod::Shift);
    });
    auto& caller = d.start<Caller>();
    d.click(caller.Abrir);
    EXPECT_EQ(lines, (std::vector<std::string>{"Filial                    - 001", "Matriz Comércio de Tintas - 002"}));
    EXPECT_EQ(core::SelectedCompanyCode, "002");

    d.onModal<PesquisaEmpresa>([&](PesquisaEmpresa& w) {
        d.chooseItem(w.CmbEmpresa, 0);
        // Five characters end well before column 29, so the cut yields an empty code, which
        // replaces the 002 of the first visit.
        w.CmbEmpresa.setText("curto");
        d.press(ui::Key::Enter);
    });
    d.click(caller.Abrir);
    EXPECT_EQ(core::SelectedCompanyCode, "");
}

}  // namespace
