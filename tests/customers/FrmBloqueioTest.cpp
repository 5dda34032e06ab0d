// The block window: showing a customer with or without a block, blocking,
// changing, releasing, withdrawing and unblocking after the prompts, the
// checks before them, and the automatic block shown like the others.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "core/Blocking.h"
#include "core/Consent.h"
#include "core/WindowRegistry.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBloqueio.h"
#include "platform/ui/MessageBox.h"
#include "support/ShopDayRefusal.h"

namespace {

using customers::FrmBloqueio;

class FrmBloqueioTest : public customers_test::NotesFixture {
protected:
    void open() { f = &d.start<FrmBloqueio>(); }
    // Every prompt answers as a user of this level would (empty: nobody accepted).
    void prompts(const std::string& level, const std::string& name = "Gerente Paulo")
    {
        general.reset();
        own.reset();
        general = std::make_unique<core::WindowOverride>("FrmSenhaGeral", [level, name] {
            if (!level.empty())
                core::AnswerConsent({.accepted = true, .level = std::stoi(level), .name = name, .amount = {}});
        });
        own = std::make_unique<core::WindowOverride>("FrmSenha5", [level] {
            if (!level.empty())
                core::AnswerConsent({.accepted = true, .level = std::stoi(level), .name = "Clerk", .amount = {}});
        });
    }
    std::vector<std::string> blocks() const
    {
        return shop.rows("SELECT Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, Liberado "
                         "FROM Bloqueio ORDER BY Codigo");
    }
    bool buttons(bool b, bool a, bool de, bool li, bool re, bool lm) const
    {
        return f->CmdBloquear.enabled() == b && f->CmdAlterar.enabled() == a && f->CmdDesbloquear.enabled() == de
               && f->CmdLiberar.enabled() == li && f->CmdRetirar.enabled() == re && f->CmdLimpar.enabled() == lm;
    }

    FrmBloqueio* f = nullptr;
    std::unique_ptr<core::WindowOverride> general, own;
};

TEST_F(FrmBloqueioTest, BlocksACustomerAfterAManagersConsent)
{
    prompts("2");
    open();
    EXPECT_TRUE(buttons(false, false, false, false, false, false));
    d.type(f->TxtCliente, "12\n");
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(f->TxtDescCliente.text(), "Maria Da Silva");
    EXPECT_EQ(core::SelectedCustomerCode, "000012");
    EXPECT_TRUE(buttons(true, false, false, false, false, true));
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.press(ui::Key::Enter);   // leaving the empty date box fills in today
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    d.click(f->CmdBloquear);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao motivo do bloqueio não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtObservacao);
    EXPECT_TRUE(blocks().empty());
    d.type("cheque devolvido\n");
    EXPECT_EQ(d.focused(), &f->CmdBloquear);
    d.press(ui::Key::Enter);
    EXPECT_EQ(blocks(), (std::vector<std::string>{
                            "000012|Maria Da Silva|02/03/2026|Gerente Paulo|cheque devolvido|||Falso"}));
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false, false, false));
    EXPECT_EQ(core::SelectedUserName, "");
}

TEST_F(FrmBloqueioTest, ReleaseWithdrawalChangeAndUnblockOfAnAutomaticBlock)
{
    note("000001", "000012", "100,00", rt::Date(2026, 1, 10));   // overdue: blocked on opening
    prompts("1");
    open();
    d.type(f->TxtCliente, "12\n");
    EXPECT_EQ(f->TxtObservacao.text(), "Notas vencidas");
    EXPECT_EQ(f->TxtResponsavel.text(), "");
    EXPECT_TRUE(buttons(false, true, true, true, false, true));

    d.click(f->CmdLiberar);
    EXPECT_EQ(blocks()[0], "000012|MARIA DA SILVA|02/03/2026||Notas vencidas|Gerente Paulo||Verdadeiro");
    d.type(f->TxtCliente, "12\n");
    EXPECT_TRUE(buttons(false, true, true, true, true, true));
    EXPECT_EQ(f->TxtLiberada.text(), "Gerente Paulo");

    d.click(f->CmdRetirar);
    EXPECT_EQ(blocks()[0], "000012|MARIA DA SILVA|02/03/2026||Notas vencidas|Gerente Paulo||Falso");

    // A new reason makes it a manual block, which the automatic run keeps.
    d.type(f->TxtCliente, "12\n");
    f->TxtObservacao.setText("Acordo com o gerente");
    d.click(f->CmdAlterar);
    shop.exec("UPDATE Nota SET Baixado = 'S'");
    core::BlockOverdueCustomers();
    EXPECT_EQ(blocks().size(), 1u);

    d.type(f->TxtCliente, "12\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdDesbloquear);
    EXPECT_EQ(d.lastMessage().text, "Desbloquear o cliente atual?");
    EXPECT_TRUE(blocks().empty());
    EXPECT_TRUE(buttons(false, false, false, false, false, false));
}

TEST_F(FrmBloqueioTest, AUserOfAnotherLevelIsRefusedEveryCommand)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Data, Observacao, Liberado) "
              "VALUES ('000012', 'MARIA DA SILVA', '2026-03-01', 'Manual', 0)");
    prompts("3");
    open();
    d.type(f->TxtCliente, "12\n");
    // A refused command decides nothing: the block stays shown for the next.
    for (ui::Button3D* command : {&f->CmdLiberar, &f->CmdAlterar}) {
        d.click(*command);
        EXPECT_EQ(d.lastMessage().text, "Usuário não habilitado para este tipo de movimentação.");
        EXPECT_EQ(f->TxtObservacao.text(), "Manual");
    }
    EXPECT_EQ(blocks()[0], "000012|MARIA DA SILVA|01/03/2026||Manual|||Falso");

    // Nobody accepted: the general prompt is silent, the own-password one is not.
    prompts("");
    d.clearMessages();
    d.click(f->CmdLiberar);
    EXPECT_TRUE(d.messages().empty());
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Usuário não habilitado para este tipo de movimentação.");
    EXPECT_EQ(f->TxtCliente.text(), "000012");
}

TEST_F(FrmBloqueioTest, AnUnknownCustomerAndABadDateAreRefused)
{
    open();
    d.type(f->TxtCliente, "77\n");
    EXPECT_EQ(d.lastMessage().text, "Cliente não cadastrado. Verifique!!!");
    EXPECT_EQ(f->TxtCliente.text(), "");
    d.type(f->TxtCliente, "12\n");
    ASSERT_EQ(d.focused(), &f->TxtData);
    d.press('A', ui::Mod::Ctrl);
    d.type("31022024");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(f->TxtData.text(), "31/02/2024");   // kept to be mended
    EXPECT_EQ(d.focused(), &f->TxtData);
    f->TxtData.setText("05/03/24__");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtData.text(), "05/03/2024");
}

// A code refused over a shown block empties the screen: no command is left
// on the block it no longer shows, and the block stays as stored.
TEST_F(FrmBloqueioTest, ACodeRefusedOverAShownBlockLeavesNoCommandOnIt)
{
    note("000001", "000012", "100,00", rt::Date(2026, 1, 10));   // overdue: blocked on opening
    prompts("1");
    open();
    const std::vector<std::string> stored = blocks();
    ASSERT_EQ(stored.size(), 1u);
    d.type(f->TxtCliente, "12\n");
    ASSERT_TRUE(buttons(false, true, true, true, false, true));
    d.click(f->TxtCliente);
    d.press(ui::Key::End);
    d.press(ui::Key::Home, ui::Mod::Shift);
    d.type("77\n");
    EXPECT_EQ(d.lastMessage().text, "Cliente não cadastrado. Verifique!!!");
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(f->TxtObservacao.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false, false, true));
    d.clearMessages();
    d.click(f->CmdLimpar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(blocks(), stored);
    // Shown again, it is unblocked as usual.
    d.type(f->TxtCliente, "12\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdDesbloquear);
    EXPECT_EQ(d.lastMessage().text, "Desbloquear o cliente atual?");
    EXPECT_TRUE(blocks().empty());
}

// A date refused in words keeps the clerk in the box with what was typed:
// Altera clicked from there does not run, so it never stores today (or
// anything) over the block's date.
TEST_F(FrmBloqueioTest, ARefusedDateNeverBecomesTodayOnAltera)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, Liberado) "
              "VALUES ('000012', 'MARIA DA SILVA', '2026-03-01', 'Gerente Paulo', 'Manual', '', '', 0)");
    prompts("2");
    open();
    d.type(f->TxtCliente, "12\n");
    ASSERT_EQ(d.focused(), &f->TxtData);
    d.press('A', ui::Mod::Ctrl);
    d.type("31022024");
    d.click(f->TxtObservacao);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(d.focused(), &f->TxtData);
    EXPECT_EQ(f->TxtData.text(), "31/02/2024") << "the refused box keeps what was typed, to be mended";
    d.clearMessages();
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(shop.rows("SELECT Data, Observacao FROM Bloqueio WHERE Codigo = '000012'"),
              std::vector<std::string>{"01/03/2026|Manual"});
}

TEST_F(FrmBloqueioTest, ABlockThatCannotBeStoredKeepsTheScreen)
{
    prompts("2");
    open();
    d.type(f->TxtCliente, "12\n");
    d.type("\ncheque devolvido\n");
    {
        testsupport::OtherWorkstation other(shop.path());
        d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_EQ(d.lastMessage().text.rfind("ATENÇÃO!!! Ocorreu um erro na gravação deste registro.\r'", 0), 0u);
    EXPECT_TRUE(blocks().empty());
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(f->TxtObservacao.text(), "cheque devolvido");
    EXPECT_TRUE(f->CmdBloquear.enabled());
    // Once the other workstation lets go, the same screen stores it.
    d.click(f->CmdBloquear);
    EXPECT_EQ(blocks().size(), 1u);
}

// A station whose date the shop does not trust (a year ahead of its last
// day, no manager confirmed it): the block is refused in the refusal's own
// words, with no offer to try again that could not pass; nothing stored,
// the block kept on the screen.
TEST_F(FrmBloqueioTest, AShopDayRefusalOffersNoRetry)
{
    prompts("2");
    testsupport::AStationAYearAhead(d, rt::Date(2026, 3, 2));
    open();
    d.type(f->TxtCliente, "12\n");
    d.type("\ncheque devolvido\n");
    d.clearMessages();
    d.click(f->CmdBloquear);
    testsupport::ExpectRefusedWithNoRetry(d);
    EXPECT_TRUE(blocks().empty());
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(f->TxtObservacao.text(), "cheque devolvido");
    core::ForgetWorkstationDate();
}

}  // namespace
