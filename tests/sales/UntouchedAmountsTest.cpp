// The seller and service registers format their amounts ("5" shown as
// "5,00", a price as "1.234,50" once its box is left). A box the clerk only
// passed through is no change of the clerk's: Alterar neither writes it nor
// refuses because another workstation changed it meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "sales/FrmServicos.h"
#include "sales/FrmVendedorS.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace {

struct UntouchedCase {
    const char* name;
    // Opens the register over the stored record, shows it and does the
    // clerk's part; gives the window.
    std::function<core::RegisterWindow&(ui::Driver&)> showAndType;
    const char* elsewhere;
    const char* rows;
    std::vector<std::string> expected;
};

// Every box of the window visited by Tab, from the key box round to the
// Alterar button.
void VisitEveryBox(ui::Driver& d, core::RegisterWindow& w)
{
    for (int i = 0; i < 12 && d.focused() != &w.CmdAlterar; ++i)
        d.press(ui::Key::Tab);
    ASSERT_EQ(d.focused(), &w.CmdAlterar);
}

TEST(UntouchedAmounts, ABoxPassedThroughIsNoChangeOfTheClerks)
{
    const auto seller = [](ui::Driver& d) -> core::RegisterWindow& {
        auto& w = d.start<sales::FrmVendedorS>();
        d.type("7\n");
        return w;
    };
    const auto service = [](ui::Driver& d) -> core::RegisterWindow& {
        auto& w = d.start<sales::FrmServicos>();
        d.type("3\n");
        return w;
    };
    const UntouchedCase cases[] = {
        {"seller, nothing visited, commission changed elsewhere", seller,
         "UPDATE Vendedor SET Comissao = 3", "SELECT Nome, Comissao, Desconto FROM Vendedor",
         {"Carlos|3|5"}},
        {"seller, every box visited, commission changed elsewhere",
         [&](ui::Driver& d) -> core::RegisterWindow& {
             auto& w = seller(d);
             VisitEveryBox(d, w);
             return w;
         },
         "UPDATE Vendedor SET Comissao = 3, Desconto = 1", "SELECT Nome, Comissao, Desconto FROM Vendedor",
         {"Carlos|3|1"}},
        {"seller, name typed, discount changed elsewhere",
         [&](ui::Driver& d) -> core::RegisterWindow& {
             auto& w = seller(d);
             d.press('A', ui::Mod::Ctrl);
             d.type("carlos souza\n");
             VisitEveryBox(d, w);
             return w;
         },
         "UPDATE Vendedor SET Desconto = 1", "SELECT Nome, Comissao, Desconto FROM Vendedor",
         {"Carlos Souza|2,5|1"}},
        {"service, every box visited, price and commission changed elsewhere",
         [&](ui::Driver& d) -> core::RegisterWindow& {
             auto& w = service(d);
             VisitEveryBox(d, w);
             return w;
         },
         "UPDATE Servicos SET Valor = 99, Comissao = 1", "SELECT Descricao, Valor, Comissao FROM Servicos",
         {"Lavagem|99|1"}},
        {"service, commission typed, price changed elsewhere",
         [&](ui::Driver& d) -> core::RegisterWindow& {
             auto& w = service(d);
             auto& s = static_cast<sales::FrmServicos&>(w);
             d.click(s.TxtComissao);
             d.press('A', ui::Mod::Ctrl);
             d.type("4");
             VisitEveryBox(d, w);
             return w;
         },
         "UPDATE Servicos SET Valor = 99", "SELECT Descricao, Valor, Comissao FROM Servicos",
         {"Lavagem|99|4"}},
    };
    for (const UntouchedCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::RegisterTestDatabase shop;
        shop.exec("INSERT INTO Vendedor (Codigo, Nome, Comissao, Desconto) VALUES ('007', 'Carlos', 2.5, 5)");
        shop.exec("INSERT INTO Servicos (Codigo, Descricao, Valor, Comissao) VALUES ('003', 'Lavagem', 1234.5, 7)");
        ui::Driver d;
        core::RegisterWindow& w = c.showAndType(d);
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.click(w.CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(shop.rows(c.rows), c.expected);
    }
}

}  // namespace
