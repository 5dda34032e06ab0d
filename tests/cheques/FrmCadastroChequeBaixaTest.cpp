// The cheques of a note settlement: entered for the settlement's customer
// until they add up to the announced amount, the totals always the sum of the
// rows stored, and a close guard while an amount is missing.
#include <gtest/gtest.h>

#include <functional>

#include "ChequeFixture.h"
#include "cheques/FrmCadastroChequeBaixa.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBaixaNota.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"
#include "support/ShopDayRefusal.h"

namespace {

using cheques::FrmCadastroChequeBaixa;

class ChequeEntry : public chequetest::ChequeShop, public ::testing::Test {
protected:
    FrmCadastroChequeBaixa& open(const char* announced)
    {
        auto& settlement = d.start<customers::FrmBaixaNota>();
        settlement.TxtCliente.setText("000020");
        settlement.TxtDescCliente.setText("Padaria Estrela");
        core::ChequeAmountToRegister = announced;
        return d.start<FrmCadastroChequeBaixa>();
    }
    // From the account box on: a new account, its number, emitter, CPF, value,
    // today's due date, and Enter on the remark and on the save button.
    void typeCheque(const std::string& account, const std::string& value)
    {
        d.type(account + "\n1\nana\n\n52998224725\n" + value + "\n\n\n\n");
    }
    // The registered total is the sum of the rows this window stored; missing
    // is announced less registered.
    void expectTotalsAddUp(const FrmCadastroChequeBaixa& f)
    {
        const auto sum = shop.rows("SELECT printf('%.2f', COALESCE(SUM(Valor), 0)) FROM ChequeC"
                                   " WHERE CodigoCliente = '000020'");
        const rt::Currency stored = rt::Currency::parse(sum.at(0)).value();
        EXPECT_EQ(f.LblCadastrado.caption(), rt::Format(rt::Value(stored), "###,##0.00"));
        const rt::Currency announced = rt::Currency::parse(f.LblCadastrar.caption()).value();
        EXPECT_EQ(f.LblFalta.caption(), rt::Format(rt::Value(announced - stored), "###,##0.00"));
    }
    // Another station stores a later day as the shop's while the window is
    // open: this station's date, two days behind it, is refused at its next
    // write, and no manager comes to confirm it when the refusal asks.
    void refuseThisStation()
    {
        testsupport::RunElsewhere(shop.path(), "UPDATE Parametros SET DataAtualizacao = '2026-03-04'");
        d.answer(ui::mb::No);
        // A gate that asks for the date before a write gets no date typed; a
        // reply no box takes is left over harmlessly.
        d.cancelInput();
    }
    // The window with 200,00 of 1.500,00 stored, and then a cheque of 300,00
    // refused by the shop's day.
    FrmCadastroChequeBaixa& openWithAChequeRefused()
    {
        auto& f = open("1500");
        d.type("1\n1234\n");
        typeCheque("A1", "200");
        refuseThisStation();
        d.type("A2\n1\nana\n\n52998224725\n300\n\n\n");
        d.clearMessages();
        d.click(f.CmdGravar);
        testsupport::ExpectRefusedWithNoRetry(d);
        return f;
    }
};

TEST_F(ChequeEntry, OpensWithTheAnnouncedAmountMissing)
{
    auto& f = open("1500");
    EXPECT_EQ(f.LblCadastrar.caption(), "1.500,00");
    EXPECT_EQ(f.LblCadastrado.caption(), "0,00");
    EXPECT_EQ(f.LblFalta.caption(), "1.500,00");
    EXPECT_EQ(f.TxtProcessamento.text(), "02/03/2026");
    EXPECT_FALSE(f.CmdGravar.enabled());
}

// The shop's day refuses the cheque at a station whose date no manager
// vouched for: said once, with no retry question, nothing stored or
// counted, the cheque kept on screen.
TEST_F(ChequeEntry, AShopDayRefusalOffersNoRetry)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    testsupport::AStationAYearAhead(d, rt::Date(2026, 3, 2));
    auto& f = open("1500");
    d.type("1\n1234\nA1\n1\nana\n\n52998224725\n1000\n\n\n");
    d.clearMessages();
    d.click(f.CmdGravar);
    testsupport::ExpectRefusedWithNoRetry(d);
    EXPECT_TRUE(shop.rows("SELECT Cheque FROM ChequeC").empty());
    EXPECT_EQ(f.LblCadastrado.caption(), "0,00");
    EXPECT_EQ(f.TxtValor.text(), "1.000,00");
    core::ForgetWorkstationDate();
}

TEST_F(ChequeEntry, TotalsAndTheWindowClosingByItself)
{
    struct Case {
        const char* announced;
        std::vector<const char*> values;
        std::vector<const char*> missing;
        bool closes;
    };
    const Case cases[] = {
        {"1500", {"1500"}, {"0,00"}, true},
        {"1500", {"1000", "500"}, {"500,00", "0,00"}, true},
        {"500", {"1000"}, {"-500,00"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        shop.exec("DELETE FROM ChequeC");
        auto& f = open(c.announced);
        d.type("1\n1234\n");
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            typeCheque("A" + std::to_string(i), c.values[i]);
            if (i + 1 < c.values.size()) {
                EXPECT_EQ(f.LblFalta.caption(), c.missing[i]);
                expectTotalsAddUp(f);
                EXPECT_EQ(f.TxtBanco.text(), "001");
                EXPECT_EQ(f.TxtAgencia.text(), "1234");
                EXPECT_EQ(d.focused(), &f.TxtConta);
            }
        }
        EXPECT_EQ(d.isOpen("FrmCadastroChequeBaixa"), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(f.LblFalta.caption(), c.missing.back());
            d.press(ui::Key::Escape);
            EXPECT_FALSE(d.isOpen("FrmCadastroChequeBaixa"));
        }
    }
    EXPECT_EQ(shop.rows("SELECT DISTINCT CodigoCliente, Cliente, Baixado, cgc, Cpf FROM ChequeC"),
              (std::vector<std::string>{"000020|Padaria Estrela|N|Falso|Verdadeiro"}));
}

TEST_F(ChequeEntry, TheGuardRefusesEveryWayOfClosingWhileAnAmountIsMissing)
{
    auto& f = open("1500");
    d.type("1\n1234\n");
    typeCheque("A1", "200");
    const std::string longText = "Atenção!!!\r\rVocê informou que o total em cheques seria de R$ 1.500,00 e, no "
                                 "entanto, você só cadastrou R$ 200,00.\rSó é permitido o encerramento desta tela "
                                 "com a digitação do valor informado.";
    d.press(ui::Key::Escape);
    EXPECT_EQ(d.lastMessage().text, longText);
    d.click(f.CmdFechar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você informou que o total em cheques seria de 1.500,00 e no entanto "
                                     "você só cadastrou 200,00. Só é permitido o encerramento desta tela com a "
                                     "digitação do valor informado.");
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    d.closeBox(f);
    EXPECT_EQ(d.lastMessage().text, longText);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_TRUE(d.isOpen("FrmCadastroChequeBaixa"));
}

// The settlement is stored and no press here can mend the station's date:
// once a cheque is refused by the shop's day, each way out lets the clerk
// go, telling once what is left to enter and where, and stores nothing more.
TEST_F(ChequeEntry, AShopDayRefusalLetsTheClerkOut)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    const struct {
        const char* way;
        std::function<void(FrmCadastroChequeBaixa&)> leave;
    } ways[] = {
        {"Esc", [&](FrmCadastroChequeBaixa&) { d.press(ui::Key::Escape); }},
        {"close box", [&](FrmCadastroChequeBaixa& f) { d.closeBox(f); }},
        {"Fechar", [&](FrmCadastroChequeBaixa& f) { d.click(f.CmdFechar); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        core::ForgetWorkstationDate();
        testsupport::RunElsewhere(shop.path(), "UPDATE Parametros SET DataAtualizacao = '2026-03-02';"
                                               " DELETE FROM ChequeC");
        auto& f = openWithAChequeRefused();
        EXPECT_EQ(f.LblCadastrado.caption(), "200,00");

        d.clearMessages();
        w.leave(f);
        EXPECT_FALSE(d.isOpen("FrmCadastroChequeBaixa"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! A baixa das notas foi gravada, mas faltam R$ 1.300,00 em cheques, que não podem ser "
                  "gravados enquanto a data deste computador não for corrigida ou confirmada por um gerente. "
                  "Cadastre esses cheques depois em Contas a Receber > Cheques > Cadastro.");
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(shop.rows("SELECT COUNT(*), printf('%.2f', SUM(Valor)) FROM ChequeC"),
                  (std::vector<std::string>{"1|200.00"}));
    }
    core::ForgetWorkstationDate();
}

// A cheque the file could not take, its retry declined: the clerk may
// leave, told once what is left and where; at the program's ending she
// always may. Nothing stored goes.
TEST_F(ChequeEntry, AFailedStoreDeclinedAndTheProgramsEndingLetTheClerkOut)
{
    const std::string where = " Cadastre esses cheques depois em Contas a Receber > Cheques > Cadastro.";
    const struct {
        const char* name;
        bool failed;
        std::string said;
    } cases[] = {
        {"a store failed and its retry declined, then Esc", true,
         "Atenção!!! A baixa das notas foi gravada, mas faltam R$ 1.300,00 em cheques, que não puderam ser "
         "gravados agora." + where},
        {"the program's ending", false, "Atenção!!! A baixa das notas foi gravada, mas faltam R$ 1.300,00 em "
                                        "cheques." + where},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM ChequeC");
        auto& f = open("1500");
        d.type("1\n1234\n");
        typeCheque("A1", "200");
        if (c.failed) {
            shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON ChequeC BEGIN SELECT RAISE(ABORT, 'recusado'); END");
            d.answer(ui::mb::No);
            typeCheque("A2", "300");
            shop.exec("DROP TRIGGER refuse");
            d.clearMessages();
            d.press(ui::Key::Escape);
        } else {
            d.clearMessages();
            ui::Application& app = ui::Application::instance();
            app.input([&] { app.handler([&] { f.close(ui::UnloadMode::AppEnding); }); });
        }
        EXPECT_FALSE(d.isOpen("FrmCadastroChequeBaixa"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.said);
        EXPECT_EQ(d.lastMessage().style, 48);
        EXPECT_EQ(shop.rows("SELECT COUNT(*), printf('%.2f', SUM(Valor)) FROM ChequeC"),
                  (std::vector<std::string>{"1|200.00"}));
    }
}

// The station's date put right, a cheque stored: the guard holds again.
TEST_F(ChequeEntry, AChequeStoredAfterARefusalBringsTheGuardBack)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    auto& f = openWithAChequeRefused();
    testsupport::RunElsewhere(shop.path(), "UPDATE Parametros SET DataAtualizacao = '2026-03-02'");
    d.click(f.CmdGravar);
    EXPECT_EQ(f.LblCadastrado.caption(), "500,00");
    d.clearMessages();
    d.press(ui::Key::Escape);
    d.closeBox(f);
    d.click(f.CmdFechar);
    ASSERT_EQ(d.messages().size(), 3u);
    for (const auto& m : d.messages())
        EXPECT_NE(m.text.find("Só é permitido o encerramento desta tela"), std::string::npos) << m.text;
    EXPECT_TRUE(d.isOpen("FrmCadastroChequeBaixa"));
    core::ForgetWorkstationDate();
}

TEST_F(ChequeEntry, FailedStoresAreNotCounted)
{
    auto& f = open("1500");
    d.type("1\n1234\n");
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON ChequeC BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    d.answer(ui::mb::No);
    typeCheque("A1", "200");
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_FALSE(d.lastMessage().text.empty());   // the database's own text goes to the log
    EXPECT_EQ(f.TxtValor.text(), "200,00");
    expectTotalsAddUp(f);
    // The retry declined, the guard would let the clerk out now (told what
    // is left); she stays, and stores the cheque once the file takes it.
    shop.exec("DROP TRIGGER refuse");
    d.click(f.CmdGravar);
    expectTotalsAddUp(f);
    EXPECT_EQ(f.LblCadastrado.caption(), "200,00");

    // Another workstation stores the same key first.
    d.type("A2\n5\n");
    store("5", "30", "2026-04-01", "N", "A2");
    d.type("ana\n\n52998224725\n100\n\n\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().style, 48);
    expectTotalsAddUp(f);
    EXPECT_EQ(f.TxtCheque.text(), "5");
    d.closeBox(f);
    EXPECT_TRUE(d.isOpen("FrmCadastroChequeBaixa"));
}

TEST_F(ChequeEntry, TablesThatCannotBeOpenedCloseTheWindowWithoutTheGuard)
{
    shop.exec("DROP TABLE ChequeC");
    open("1500");
    EXPECT_FALSE(d.isOpen("FrmCadastroChequeBaixa"));
    for (const auto& m : d.messages())
        EXPECT_EQ(m.text.find("Você informou"), std::string::npos);
}

TEST_F(ChequeEntry, Fields)
{
    store("77", "10", "2026-04-01");
    auto& f = open("1500");
    d.type("1\n1234\n5678-9\n");
    EXPECT_FALSE(f.TxtEmitente.enabled());     // an account with an earlier cheque
    d.type("77\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cheque já foi cadastrado.");
    EXPECT_EQ(f.TxtCheque.text(), "");
    d.type("78\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f.TxtValor);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtValor.text(), "0,00");
    EXPECT_EQ(d.focused(), &f.TxtValor);
    f.TxtValor.setText("");
    d.type("1.5");
    EXPECT_EQ(f.TxtValor.text(), "1,5");
    d.type("\n");
    d.type("15");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtVencimento.text(), "15/03/2026");

    // The same number on another account is accepted.
    d.click(f.TxtConta);
    f.TxtConta.setText("");
    d.type("9999\n77\n");
    EXPECT_TRUE(f.CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f.TxtEmitente);
}

}  // namespace
