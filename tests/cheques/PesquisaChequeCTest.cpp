// The cheque list of one account: three lines per cheque of that account
// only, the settled, open and whole totals, and the pick of a number.
#include <gtest/gtest.h>

#include "ChequeFixture.h"
#include "cheques/FrmCadastroCheque.h"
#include "cheques/FrmExtornoCheque.h"
#include "cheques/PesquisaChequeC.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using cheques::PesquisaChequeC;

// The account list takes its account from the shared selection values in `core` and hands the
// picked number back through `core::SelectedChequeNumber`. The cases check the text of its lines,
// which line may be picked, and that the register and the reversal window go on with the picked
// number as if it had been typed.
class AccountList : public chequetest::ChequeShop, public ::testing::Test {
protected:
    // The three selection values must be set before the window starts, since nothing is typed into
    // it to name the account.
    PesquisaChequeC& open()
    {
        core::SelectedBankCode = "001";
        core::SelectedBranchNumber = "1234";
        core::SelectedAccountNumber = "5678-9";
        return d.start<PesquisaChequeC>();
    }
};

TEST_F(AccountList, LinesAndTotals)
{
    // Stored out of order on purpose: the expected lines run 000123, 000200, 000300.
    store("000200", "1000000", "2026-04-02", "S");
    store("000123", "10,50", "2026-04-01");
    // Neither S nor N, so this 5,00 enters the whole total alone: 1.000.000,00 settled plus 10,50
    // open plus 5,00 gives 1.000.015,50.
    store("000300", "5", "2026-04-03", "X");
    store("000999", "7", "2026-04-03", "N", "1111-1");   // another account
    auto& f = open();
    std::vector<std::string> lines;
    for (int i = 0; i < f.LstDocumento.listCount(); ++i)
        lines.push_back(f.LstDocumento.list(i));
    const std::vector<std::string> expected = {
        "Cheque......: 000123    Processamento.: 01/02/2026  Vencimento.: 01/04/2026",
        "Valor..:      10,50     Baixado.:N",
        "",
        "Cheque......: 000200    Processamento.: 01/02/2026  Vencimento.: 02/04/2026",
        "Valor..: 1.000.000,00     Baixado.:S",
        "",
        "Cheque......: 000300    Processamento.: 01/02/2026  Vencimento.: 03/04/2026",
        "Valor..:       5,00     Baixado.:X",
        "",
        "Valor já Baixado.: 1.000.000,00",
        "Valor em Aberto..:      10,50",
        "Valor Total......: 1.000.015,50",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(AccountList, OnlyAChequesFirstLineCanBePicked)
{
    store("000123", "10", "2026-04-01");
    // A marker no cheque has, which shows whether a refused line or a plain closing touched the
    // shared pick.
    core::SelectedChequeNumber = "kept";
    auto& f = open();
    for (int line : {1, 2, 3}) {
        SCOPED_TRACE(line);
        d.doubleClickItem(f.LstDocumento, line);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! Para selecionar um cheque, você deve clicar na linha que contém o número do cheque.");
        EXPECT_EQ(d.lastMessage().style, 64);
    }
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("PesquisaChequeC"));
    EXPECT_EQ(core::SelectedChequeNumber, "kept");
    auto& again = open();
    d.click(again.CmdVoltar);
    EXPECT_EQ(core::SelectedChequeNumber, "kept");
    auto& third = open();
    d.doubleClickItem(third.LstDocumento, 0);
    EXPECT_EQ(core::SelectedChequeNumber, "000123");
}

TEST_F(AccountList, APickedNumberIsFoundByTheWindowsThatOpenTheList)
{
    store("000123", "10", "2026-04-01", "S");
    // The handler is set before typing, because the empty number at the end of the input opens the
    // list as a modal window, and the typing goes on only after it closes.
    d.onModal<PesquisaChequeC>([&](PesquisaChequeC& w) { d.doubleClickItem(w.LstDocumento, 0); });
    auto& reg = d.start<cheques::FrmCadastroCheque>();
    d.type("12\n1\n1234\n5678-9\n\n");
    EXPECT_EQ(reg.TxtCheque.text(), "000123");
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este cheque já foi baixado.");
    reg.unload();
    d.onModal<PesquisaChequeC>([&](PesquisaChequeC& w) { d.doubleClickItem(w.LstDocumento, 0); });
    auto& rev = d.start<cheques::FrmExtornoCheque>();
    d.type("1\n1234\n5678-9\n\n");
    EXPECT_EQ(rev.TxtCheque.text(), "000123");
    // The same settled cheque that the register reported as already settled is the one this window
    // can work on.
    EXPECT_TRUE(rev.CmdExtorna.enabled());
}

}  // namespace
