// A station whose date the shop does not trust (a year ahead of its last
// day, no manager confirmed it) saves a new record on each money window that
// offered a retry after a failed write: the refusal is said once in its own
// words, with no offer to try again that could not pass; nothing is stored
// and the screen keeps what was typed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PayablesFixture.h"
#include "core/WorkstationDate.h"
#include "finance/FrmContaCorrente.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCCorrente.h"
#include "finance/FrmLancCaixa.h"
#include "platform/ui/MessageBox.h"

namespace {

struct RefusedSave {
    std::string name;
    // Opens the window, types a new record and clicks its save; gives back
    // what a box the clerk typed shows afterwards.
    std::function<std::string(ui::Driver&)> typeAndSave;
    // What that box showed as typed.
    std::string kept;
    // The rows the save would have added to.
    std::string table;
};

void PrintTo(const RefusedSave& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<RefusedSave>& Cases()
{
    static const std::vector<RefusedSave> cases = {
        {"CashBookEntry",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmLancCaixa>();
             d.type("\n5\n1\n25\n\npagamento\n");
             d.clearMessages();
             d.click(f.CmdGravar);
             return f.TxtValor.text();
         },
         "25,00", "LancCaixa"},
        {"BankEntry",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmLancCCorrente>();
             d.type("1\n1234\n5555-5\n50\nDOC9\n\n100\n1\n100\npago\n");
             d.clearMessages();
             d.click(f.CmdGravar);
             return f.TxtValor.text();
         },
         "100,00", "LancContaCorrente"},
        {"BankAccount",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmContaCorrente>();
             d.type("1\n1234\n777\nLoja\n\n\n10\n");
             d.clearMessages();
             d.click(f.CmdGravar);
             return f.Txtcorrentista.text();
         },
         "Loja", "ContaCorrente"},
        // The cheque's boxes filled as the cheque screen's own tests fill
        // them: its bank chain and lists are theirs to drive.
        {"Cheque",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmImpChequeA>();
             f.TxtBanco.setText("001");
             f.LblDescBanco.setCaption("BB");
             f.TxtAgencia.setText("1234");
             f.LblDescAgencia.setCaption("Centro");
             f.TxtConta.setText("5555-5");
             f.LblDescConta.setCaption("Kesmor Ltda");
             f.TxtCheque.setText("000123");
             f.TxtData.setText("20/03/2027");
             f.TxtValor.setText("120,50");
             f.TxtEmpresa.setText("001");
             f.LblDescEmpresa.setCaption("Kesmor");
             f.TxTGrupo.setText("0100");
             f.LblDescGrupo.setCaption("Fornecedores");
             f.TxtAutoriza.setText("005");
             f.LblDescAutoriza.setCaption("Marta Lima");
             f.TxtNominal.setText("D'Ávila & Cia");
             d.clearMessages();
             d.click(f.CmdGravar);
             return f.TxtValor.text();
         },
         "120,50", "Cheque"},
    };
    return cases;
}

class ShopDayRefusal : public payablestest::PayablesShop, public ::testing::TestWithParam<RefusedSave> {
protected:
    ShopDayRefusal()
    {
        shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
        core::ForgetWorkstationDate();
        d.clock().set(rt::DateTime(rt::Date(2027, 3, 2), 9));
        core::UserLevel = "9";
    }
    ~ShopDayRefusal() override { core::ForgetWorkstationDate(); }
};

TEST_P(ShopDayRefusal, IsSaidOnceWithNoRetryAndTheScreenKept)
{
    const RefusedSave& c = GetParam();
    const std::string count = "SELECT COUNT(*) FROM " + c.table;
    const std::vector<std::string> before = shop.rows(count);
    // Asked for today's date at the opening and again before the save (no
    // answer spares the next question), the clerk gives none.
    d.cancelInput();
    d.cancelInput();
    const std::string shown = c.typeAndSave(d);
    ASSERT_EQ(d.messages().size(), 1u) << d.lastMessage().text;
    EXPECT_NE(d.lastMessage().text.find("Nada foi gravado."), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(d.lastMessage().text.find("tentar"), std::string::npos) << d.lastMessage().text;
    EXPECT_EQ(shop.rows(count), before);
    EXPECT_EQ(shown, c.kept);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ShopDayRefusal, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<RefusedSave>& info) { return info.param.name; });

}  // namespace
