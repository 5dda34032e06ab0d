// The cheque screen: the checks before saving, a cheque saved and printed in
// one go, a failed save that keeps the screen as typed and prints nothing,
// the cheque of a payment from the payables window, and a stored cheque
// called up by its number.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "PayablesFixture.h"
#include "core/DatabaseErrors.h"
#include "core/FrmMenu.h"
#include "core/Station.h"
#include "core/WindowRegistry.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCPagar.h"
#include "finance/PesquisaChequeEmitido.h"
#include "platform/db/Database.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/ui/Input.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"
#include "support/MoneyBoxCases.h"
#include "support/OtherProcess.h"

namespace {

using finance::FrmImpChequeA;
constexpr int No = ui::mb::No;

class ChequeScreen : public payablestest::PayablesShop, public ::testing::Test {
protected:
    ChequeScreen()
    {
        shop.exec("UPDATE ContaCorrente SET TotalDebito = 250");
        shop.exec("UPDATE Agencia SET Cidade = 'Campinas'");
        print::printer().setOutput(printed);
    }
    ~ChequeScreen() override
    {
        print::printer().setOutput(nullptr);
        print::printer().killDoc();
        core::ResetGlobals();
    }
    FrmImpChequeA& open()
    {
        f = &d.start<FrmImpChequeA>();
        return *f;
    }
    // A new cheque of 120,50 typed on the screen, due on the 20th.
    void fill()
    {
        f->TxtBanco.setText("001");
        f->LblDescBanco.setCaption("BB");
        f->TxtAgencia.setText("1234");
        f->LblDescAgencia.setCaption("Centro");
        f->TxtConta.setText("5555-5");
        f->LblDescConta.setCaption("Kesmor Ltda");
        f->TxtCheque.setText("000123");
        f->TxtData.setText("20/03/2026");
        f->TxtValor.setText("120,50");
        f->TxtEmpresa.setText("001");
        f->LblDescEmpresa.setCaption("Kesmor");
        f->TxTGrupo.setText("0100");
        f->LblDescGrupo.setCaption("Fornecedores");
        f->TxtAutoriza.setText("005");
        f->LblDescAutoriza.setCaption("Marta Lima");
        f->TxtNominal.setText("D'Ávila & Cia");
        f->TxtObservacao.setText("Pedras");
    }
    // Every print question answered No: payee, post-date, cheque, copy.
    void declinePrinting()
    {
        for (int i = 0; i < 4; ++i)
            d.answer(No);
    }
    std::string figures() const
    {
        const auto b = balances();
        const auto fmt = [](rt::Currency c) { return rt::Format(rt::Value(c), "##,###,##0.00"); };
        return fmt(b.book) + "/" + fmt(b.debits);
    }
    bool isOpen() const
    {
        for (const auto& name : d.openWindows())
            if (name == "FrmImpChequeA")
                return true;
        return false;
    }

    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
    FrmImpChequeA* f = nullptr;
};

TEST_F(ChequeScreen, IsOpenedByName)
{
    EXPECT_TRUE(core::IsWindowAvailable("FrmImpChequeA"));
}

// Each required box left empty in turn: its message, nothing written.
TEST_F(ChequeScreen, SavingAsksForEveryRequiredBox)
{
    open();
    const auto before = picture();
    const struct {
        ui::TextBox* box;
        const char* emptied;
        const char* message;
    } cases[] = {
        {&f->TxtBanco, "", "O campo referente ao banco não deve ficar vazio."},
        {&f->TxtAgencia, "", "O campo referente a agência não deve ficar vazio."},
        {&f->TxtConta, "", "O campo referente a conta corrente não deve ficar vazio."},
        {&f->TxtCheque, "", "O campo referente ao número do cheque não deve ficar vazio."},
        {&f->TxtData, "__/__/____", "O campo referente a data do vencimento não deve ficar vazio."},
        {&f->TxtValor, "0,00", "O campo referente ao valor não deve ficar vazio ou ser igual a zero."},
        {&f->TxtValor, "", "O campo referente ao valor não deve ficar vazio ou ser igual a zero."},
        {&f->TxtEmpresa, "", "O campo referente a empresa não deve ficar vazio."},
        {&f->TxTGrupo, "", "O campo referente à conta não deve ficar vazio."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fill();
        c.box->setText(c.emptied);
        f->CmdGravar.setEnabled(true);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(picture(), before);
    }
}

TEST_F(ChequeScreen, SavingPostsTheChequeThenPrintsAndCloses)
{
    open();
    fill();
    declinePrinting();
    d.click(f->CmdGravar);

    EXPECT_FALSE(isOpen());
    EXPECT_EQ(figures(), "879,50/370,50");
    EXPECT_EQ(shop.rows("SELECT Cheque, printf('%.2f', Valor), Grupo, TipoGrupo, Nominal FROM Cheque"),
              (std::vector<std::string>{"000123|120.50|0100|D|D'Ávila & Cia"}));
    EXPECT_EQ(shop.rows("SELECT Historico, Documento, substr(Data, 1, 10), substr(Processamento, 1, 10), Controle "
                        "FROM LancContaCorrente"),
              (std::vector<std::string>{"001|000123|2026-03-20|2026-03-02|99999"}));
    EXPECT_EQ(d.messages().front().text, "Preencher o nominal do cheque?");
}

// A cheque its bank's form cannot take, for want of a form or because its
// amount in words does not fit the form's two lines: the clerk hears it
// before anything is stored. No keeps the screen as typed with nothing
// written; Yes stores and debits it, asks nothing of a print that cannot be,
// and closes as after a print.
TEST_F(ChequeScreen, AChequeItsFormCannotTakeIsSaidBeforeItIsStored)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('077', 'Banco Inter', 'INTER')");
    shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
              "TotalDebito, saldocatual) VALUES ('077', '1234', '777-7', 'Kesmor Ltda', 1000, 1000, 0, 1000)");
    const struct {
        const char* bank;
        const char* account;
        const char* amount;
        const char* stored;   // amount as stored
        const char* balance;  // the account's balance after Yes
        const char* question;
    } cases[] = {
        {"077", "777-7", "120,50", "120.50", "879.50",
         "Atenção!!! Não há modelo de impressão de cheque para o banco 077: este cheque não será impresso e deverá "
         "ser preenchido à mão. Deseja gravá-lo e lançá-lo na conta corrente assim mesmo?"},
        {"001", "5555-5", "1.454.454,54", "1454454.54", "-1453454.54",
         "Atenção!!! O valor por extenso deste cheque não cabe no formulário do banco 001: este cheque não será "
         "impresso e deverá ser preenchido à mão. Deseja gravá-lo e lançá-lo na conta corrente assim mesmo?"},
    };
    for (const auto& c : cases)
        for (const int answer : {ui::mb::No, ui::mb::Yes}) {
            SCOPED_TRACE(std::string(c.bank) + (answer == ui::mb::Yes ? " Yes" : " No"));
            shop.exec("DELETE FROM Cheque");
            open();
            fill();
            f->TxtBanco.setText(c.bank);
            f->TxtConta.setText(c.account);
            f->TxtValor.setText(c.amount);
            const auto before = picture();
            d.clearMessages();
            d.answer(answer);
            d.click(f->CmdGravar);
            ASSERT_EQ(d.messages().size(), 1u) << d.lastMessage().text;
            EXPECT_EQ(d.lastMessage().text, c.question);
            EXPECT_TRUE(printed->documents.empty());
            if (answer == ui::mb::No) {
                EXPECT_EQ(picture(), before);
                EXPECT_TRUE(isOpen());
                EXPECT_EQ(f->TxtValor.text(), c.amount);
                f->unload();
            } else {
                EXPECT_FALSE(isOpen());
                EXPECT_EQ(shop.rows("SELECT Banco, Cheque, printf('%.2f', Valor) FROM Cheque"),
                          (std::vector<std::string>{std::string(c.bank) + "|000123|" + c.stored}));
                EXPECT_EQ(shop.rows("SELECT printf('%.2f', saldoatual) FROM ContaCorrente WHERE codigo = '" +
                                    std::string(c.bank) + "' AND conta = '" + c.account + "'"),
                          std::vector<std::string>{c.balance});
            }
        }
}

// A failure while saving: No keeps the screen as typed, nothing written or printed.
TEST_F(ChequeScreen, AFailedSaveKeepsTheScreenAndPrintsNothing)
{
    open();
    fill();
    const auto before = picture();
    breakWrites("LancContaCorrente");
    d.answer(No);
    d.click(f->CmdGravar);
    mendWrites("LancContaCorrente");

    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_TRUE(d.lastMessage().text.ends_with("Deseja tentar a gravação novamento?"));
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_EQ(f->TxtCheque.text(), "000123");
}

// Opened by the payables window for its payment: filled and locked, and the
// save writes the cheque row only.
TEST_F(ChequeScreen, ThePaymentsChequeIsFilledLockedAndPostsNothingElse)
{
    auto& payables = d.start<finance::FrmLancCPagar>();
    payables.TxtBanco.setText("001");
    payables.LblDescBanco.setCaption("BB");
    payables.TxtAgencia.setText("1234");
    payables.TxtConta.setText("5555-5");
    payables.TxtDocumentoP.setText("DOC9");
    payables.TxtEmBanco.setText("75,00");
    payables.TxtEmpresa.setText("001");
    payables.TxTGrupo.setText("0100");
    payables.TxtAutoriza.setText("005");
    payables.TxtObservacao.setText("Compra de mármore");
    payables.LblDescFornecedor.setCaption("D'Ávila & Cia");
    finance::FrmLancCPagar::IssuingChequeForPayment = true;
    open();
    finance::FrmLancCPagar::IssuingChequeForPayment = false;

    for (ui::Control* c : std::initializer_list<ui::Control*>{&f->TxtBanco, &f->TxtAgencia, &f->TxtConta,
                                                              &f->TxtCheque, &f->TxtValor, &f->TxtEmpresa,
                                                              &f->TxTGrupo, &f->TxtAutoriza})
        EXPECT_FALSE(c->enabled()) << c->name();
    EXPECT_TRUE(f->TxtData.enabled());
    EXPECT_EQ(f->TxtNominal.text(), "D'Ávila & Cia");
    EXPECT_EQ(f->TxtCheque.text(), "DOC9");

    const auto before = picture();
    f->TxtData.setText("02/03/2026");
    for (int i = 0; i < 3; ++i)   // payee, cheque, copy
        d.answer(No);
    d.click(f->CmdGravar);

    auto after = picture();
    EXPECT_EQ(shop.rows("SELECT Cheque, printf('%.2f', Valor) FROM Cheque"),
              (std::vector<std::string>{"DOC9|75.00"}));
    after["Cheque"] = before.at("Cheque");
    EXPECT_EQ(after, before);
}

TEST_F(ChequeScreen, AStoredChequeIsShownLocked)
{
    open();
    fill();
    finance::IssueCheque(shop.database(), f->ChequeOnScreen(), true);
    d.click(f->CmdLimpar);
    f->TxtCheque.setText("000123");
    d.click(f->TxtCheque);
    d.press(ui::Key::Enter);

    EXPECT_EQ(f->TxtValor.text(), "120,50");
    EXPECT_EQ(f->TxtData.text(), "20/03/2026");
    EXPECT_EQ(f->LblDescGrupo.caption(), "Fornecedores");
    EXPECT_FALSE(f->TxtValor.enabled());
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_TRUE(f->CmdImprimir.enabled());
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
}

// A stored cheque shown, then deleted: Yes deletes it with its entry and
// gives the amount back; No and an edited number delete nothing.
TEST_F(ChequeScreen, DeletingAStoredCheque)
{
    open();
    fill();
    finance::IssueCheque(shop.database(), f->ChequeOnScreen(), true);
    const auto issued = picture();
    auto showStored = [&] {
        fill();
        d.click(f->TxtCheque);
        d.press(ui::Key::Enter);
        ASSERT_TRUE(f->CmdExcluir.enabled());
    };

    showStored();
    d.answer(No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja realmente excluir este cheque?");
    EXPECT_EQ(f->TxtCheque.text(), "000123");   // No keeps the cheque shown
    EXPECT_TRUE(f->CmdExcluir.enabled());
    EXPECT_EQ(picture(), issued);

    showStored();
    f->TxtCheque.setText("000124");
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_TRUE(d.lastMessage().text.starts_with("Atenção!!!. Você não deve modificar o campo de nº do cheque."));
    EXPECT_EQ(picture(), issued);

    showStored();
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(figures(), "1.000,00/250,00");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancContaCorrente"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(f->TxtBanco.text(), "");
}

// Another workstation changes or deletes the cheque shown, or does nothing,
// before the clerk deletes it: a changed cheque is refused with nothing
// written; an unchanged one goes with its entry; the figures equal the
// entries either way.
TEST_F(ChequeScreen, AChequeChangedElsewhereIsNotDeleted)
{
    open();
    const finance::ChequeKey key{"001", "1234", "5555-5", "000123"};
    const struct {
        const char* changed;
        std::function<void(const db::Database&)> meanwhile;   // empty: nothing
    } cases[] = {
        {"nothing", {}},
        {"issued again for another amount",
         [&](const db::Database& other) {
             finance::DeleteIssuedCheque(other, key);
             fill();
             auto again = f->ChequeOnScreen();
             again.amount = *rt::Currency::parse("150");
             finance::IssueCheque(other, again, true);
         }},
        {"due date", [](const db::Database& other) { other.execute("UPDATE Cheque SET Vencimento = '2026-03-25'"); }},
        {"budget account",
         [](const db::Database& other) { other.execute("UPDATE Cheque SET Grupo = '0200', DescGrupo = 'Aluguel'"); }},
        {"remark", [](const db::Database& other) { other.execute("UPDATE Cheque SET Observacao = 'Pedras e areia'"); }},
        {"deleted", [&](const db::Database& other) { finance::DeleteIssuedCheque(other, key); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        shop.exec("DELETE FROM Cheque");
        shop.exec("DELETE FROM LancContaCorrente");
        shop.exec("UPDATE ContaCorrente SET saldoatual = 1000, TotalDebito = 250");
        fill();
        finance::IssueCheque(shop.database(), f->ChequeOnScreen(), true);
        fill();
        d.click(f->TxtCheque);
        d.press(ui::Key::Enter);
        ASSERT_TRUE(f->CmdExcluir.enabled());
        if (c.meanwhile) {
            const db::Database other = db::Database::open(shop.path());
            c.meanwhile(other);
        }
        const auto before = picture();
        d.clearMessages();
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        if (c.meanwhile) {
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);
            EXPECT_EQ(picture(), before);
        } else {
            EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{"0"}));
            EXPECT_EQ(figures(), "1.000,00/250,00");
        }
        // The account's figures are its opening less the entries stored.
        EXPECT_EQ(shop.rows("SELECT printf('%.2f|%.2f', saldoatual, TotalDebito) FROM ContaCorrente"),
                  shop.rows("SELECT printf('%.2f|%.2f', 1000 - IFNULL(SUM(Valor), 0), 250 + IFNULL(SUM(Valor), 0)) "
                            "FROM LancContaCorrente"));
    }
}

// The main menu's "Emissão de Cheques" opens the screen on its own: a cheque
// issued there for two payables is called up by its number and deleted, and
// every figure is back as before the cheque.
TEST_F(ChequeScreen, FromTheMenuAChequeForTwoPayablesIsRecalledAndDeleted)
{
    savePayable("00001");
    savePayable("00002", "80,00");
    const auto before = picture();
    const std::string figuresBefore = figures();
    auto& menu = d.start<core::FrmMenu>();
    d.onModal<FrmImpChequeA>([&](FrmImpChequeA& w) {
        f = &w;
        fill();
        f->TxTGrupo.setText("");
        f->TxtValor.setText("");
        d.click(f->OptSim);
        for (const char* code : {"1", "2"}) {
            d.click(f->TxtCp);
            d.type(code);
            d.press(ui::Key::Enter);
        }
        ASSERT_EQ(f->TxtValor.text(), "180,00");
        f->TxTGrupo.setText("0100");
        declinePrinting();
        d.click(f->CmdGravar);
    });
    d.choose(menu.menu("MnuMovEmissaoCheque"));
    ASSERT_EQ(shop.rows("SELECT Cheque, printf('%.2f', Valor) FROM Cheque"),
              (std::vector<std::string>{"000123|180.00"}));
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|||100.00|S|2026-03-02");
    EXPECT_EQ(payableRow("00002"), "80.00|0.00|||80.00|S|2026-03-02");
    expectBooksAgree();

    d.onModal<FrmImpChequeA>([&](FrmImpChequeA& w) {
        f = &w;
        EXPECT_TRUE(f->OptNao.enabled());   // its own, not the payables window's
        fill();
        d.click(f->TxtCheque);
        d.press(ui::Key::Enter);
        EXPECT_EQ(f->TxtValor.text(), "180,00");
        ASSERT_TRUE(f->CmdExcluir.enabled());
        ASSERT_TRUE(f->CmdImprimir.enabled());
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        f->unload();
    });
    d.choose(menu.menu("MnuMovEmissaoCheque"));
    EXPECT_EQ(payableRow("00001"), "100.00|100.00||||N|");
    EXPECT_EQ(payableRow("00002"), "80.00|80.00||||N|");
    EXPECT_EQ(figures(), figuresBefore);
    expectBooksAgree();
    auto after = picture();
    // What stays: the payments' ledger rows and their reversals, and the
    // code marks of what was issued.
    for (const char* kept : {"LancFornecedor", "SerieCodigo"})
        after[kept] = before.at(kept);
    EXPECT_EQ(after, before);
}

// A payment's cheque kept when the payables window reversed the payment has
// no entry left: the menu's cheque screen deletes it, and its number is
// issued again there.
TEST_F(ChequeScreen, AChequeKeptByAPaymentsReversalIsDeletedFromTheMenuAndItsNumberIssuedAgain)
{
    savePayable("00001", "120,50");
    auto p = payment("00001");
    p.bank = amount("120,50");
    p.bankPart.document = "000123";
    const std::string code = finance::SettlePayable(shop.database(), p);
    auto cheque = issuedCheque("120,50", {});   // issued on the payment's boxes
    cheque.payables.clear();
    cheque.number = "000123";
    finance::IssueCheque(shop.database(), cheque, false);
    finance::ReverseLatestPayment(shop.database(), "00001", code, false,
                                  {"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", "00001", ""});
    const std::string figuresBefore = figures();
    auto& menu = d.start<core::FrmMenu>();
    d.onModal<FrmImpChequeA>([&](FrmImpChequeA& w) {
        f = &w;
        fill();
        d.click(f->TxtCheque);
        d.press(ui::Key::Enter);
        ASSERT_TRUE(f->CmdExcluir.enabled());
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja realmente excluir este cheque?");
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{"0"}));
        EXPECT_EQ(figures(), figuresBefore);
        f->unload();
    });
    d.choose(menu.menu("MnuMovEmissaoCheque"));
    d.onModal<FrmImpChequeA>([&](FrmImpChequeA& w) {
        f = &w;
        fill();
        declinePrinting();
        d.click(f->CmdGravar);
    });
    d.choose(menu.menu("MnuMovEmissaoCheque"));
    EXPECT_EQ(shop.rows("SELECT Cheque, printf('%.2f', Valor) FROM Cheque"),
              (std::vector<std::string>{"000123|120.50"}));
    EXPECT_EQ(shop.rows("SELECT Historico, Documento, Controle FROM LancContaCorrente"),
              (std::vector<std::string>{"001|000123|99999"}));
}

// The issued-cheque lookup lists the account's cheques and hands the one
// chosen back to the screen, which shows it.
TEST_F(ChequeScreen, AStoredChequeIsPickedFromTheLookup)
{
    EXPECT_TRUE(core::IsWindowAvailable("PesquisaChequeEmitido"));
    open();
    fill();
    finance::IssueCheque(shop.database(), f->ChequeOnScreen(), true);
    auto other = f->ChequeOnScreen();
    other.number = "000124";
    other.amount = *rt::Currency::parse("9,90");
    other.payee = "";
    finance::IssueCheque(shop.database(), other, true);
    other.account = "7777-7";
    finance::IssueCheque(shop.database(), other, false);

    std::vector<std::string> listed;
    d.onModal<finance::PesquisaChequeEmitido>([&](finance::PesquisaChequeEmitido& w) {
        for (int i = 0; i < w.LstCheques.listCount(); ++i)
            listed.push_back(w.LstCheques.list(i));
        d.click(w.LstCheques);
        w.LstCheques.setListIndex(1);
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdCheque);
    EXPECT_EQ(listed, (std::vector<std::string>{"000123     | 20/03/2026 |        120,50 | D'Ávila & Cia",
                                                "000124     | 20/03/2026 |          9,90 | "}));
    EXPECT_EQ(f->TxtCheque.text(), "000124");
    EXPECT_EQ(f->TxtValor.text(), "9,90");
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_EQ(core::SelectedChequeNumber, "");

    // Closed without a choice: a new cheque, its number to be typed.
    d.onModal<finance::PesquisaChequeEmitido>([&](finance::PesquisaChequeEmitido& w) { d.click(w.CmdVoltar); });
    d.click(f->CmdLimpar);
    d.click(f->CmdCheque);
    EXPECT_EQ(f->TxtCheque.text(), "");
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_EQ(d.focused(), &f->TxtCheque);
}

// The last cheque recalled from the lookup (its boxes locked), then the next
// number typed over its own with Enter: a new cheque under that number, the
// recalled one's amount, payee and remark gone and every box open, the focus
// in the due date; Gravar asks for what is missing and issues no copy.
TEST_F(ChequeScreen, ANumberNotIssuedTypedOverARecalledChequeStartsANewOne)
{
    open();
    fill();
    finance::IssueCheque(shop.database(), f->ChequeOnScreen(), true);
    const auto issued = picture();
    d.click(f->CmdLimpar);
    d.onModal<finance::PesquisaChequeEmitido>([&](finance::PesquisaChequeEmitido& w) {
        d.chooseItem(w.LstCheques, 0);
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdCheque);
    ASSERT_EQ(f->TxtValor.text(), "120,50");
    ASSERT_FALSE(f->TxtValor.enabled());

    d.click(f->TxtCheque);
    d.press(ui::Key::End);
    d.press(ui::Key::Home, ui::Mod::Shift);
    d.type("000124");
    d.press(ui::Key::Enter);

    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(f->TxtCheque.text(), "000124");
    EXPECT_EQ(d.focused(), &f->TxtData);
    for (ui::TextBox* box : {&f->TxtValor, &f->TxtEmpresa, &f->TxTGrupo, &f->TxtNominal, &f->TxtObservacao}) {
        EXPECT_EQ(box->text(), "") << box->name();
        EXPECT_TRUE(box->enabled()) << box->name();
    }
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_EQ(f->LblDescGrupo.caption(), "");
    EXPECT_TRUE(f->CmdGravar.enabled());

    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a data do vencimento não deve ficar vazio.");
    EXPECT_EQ(picture(), issued);
}

// The due date on leaving its box, today being 02/03/2026: (typed, the box
// after, the message said or "").
TEST_F(ChequeScreen, TheDueDateBoxCompletesAndRefuses)
{
    open();
    const struct {
        const char* typed;
        const char* after;
        const char* message;
    } cases[] = {
        // Two-digit years by the shop's one rule: "30" is 2030, "50" 1950.
        {"20/03/30__", "20/03/2030", ""},
        {"20/03/50__", "__/__/____", finance::PastDueDateText},
        {"02/03/2026", "02/03/2026", ""},
        {"20/03/24__", "__/__/____", finance::PastDueDateText},
        {"20/03/51__", "__/__/____", finance::PastDueDateText},
        {"01/03/2026", "__/__/____", finance::PastDueDateText},
        // No date: refused in words, what was typed kept to be mended.
        {"20/03/2___", "20/03/2___", "Data inválida. Digite a data no formato 'dd/mm/aaaa'"},
        {"31/02/2026", "31/02/2026", "Data inválida. Digite a data no formato 'dd/mm/aaaa'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fill();
        const std::size_t said = d.messages().size();
        d.click(f->TxtData);
        f->TxtData.setText(c.typed);
        d.click(f->TxtObservacao);
        EXPECT_EQ(f->TxtData.text(), c.after);
        if (*c.message) {
            ASSERT_EQ(d.messages().size(), said + 1);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &f->TxtData);
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        } else {
            EXPECT_EQ(d.messages().size(), said);
        }
    }
    // Enter in the empty box: today.
    fill();
    d.click(f->TxtData);
    f->TxtData.setText("__/__/____");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
}

// The amount box: (keys typed, the box after Enter, whether the focus moved on).
TEST_F(ChequeScreen, TheAmountBoxTakesOnlyNumbers)
{
    open();
    const struct {
        const char* typed;
        const char* after;
        bool movesOn;
    } cases[] = {
        {"120.5", "120,50", true},
        {"1234,5", "1.234,50", true},
        {"12a", "0,00", false},   // wiped by the letter, then the empty box
        {"", "0,00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fill();
        f->TxtValor.setText("");
        d.click(f->TxtValor);
        d.type(c.typed);
        d.press(ui::Key::Enter);
        EXPECT_EQ(f->TxtValor.text(), c.after);
        EXPECT_EQ(d.focused() == &f->TxtEmpresa, c.movesOn);
    }
}

// The cheque's amount pasted into: the shared money rule.
TEST_F(ChequeScreen, APastedAmountIsHeldToTheMoneyRule)
{
    open();
    testsupport::ExpectMoneyBoxRule(
        d, f->TxtValor, f->TxtData, [&] { fill(); }, [&] { return shop.rows("SELECT * FROM Cheque"); },
        core::ZeroOrMore);
}

// The budget-account button's gates: the number first, then an amount.
TEST_F(ChequeScreen, TheAccountButtonWantsNumberAndAmountFirst)
{
    open();
    fill();
    f->TxtCheque.setText("");
    d.click(f->CmdGrupo);
    EXPECT_EQ(d.focused(), &f->TxtCheque);
    fill();
    f->TxtValor.setText("0,00");
    d.click(f->CmdGrupo);
    EXPECT_EQ(d.focused(), &f->TxtValor);
}

// "Pesquisa Contas" clears the screen and the selection, then takes the account picked.
TEST_F(ChequeScreen, TheAccountLookupFillsTheThreeBoxes)
{
    open();
    fill();
    d.onModal("PesquisaContaCorrente", [&](ui::Form& list) {
        EXPECT_EQ(f->TxtCheque.text(), "");
        core::SelectedBankCode = "001";
        core::SelectedBranchNumber = "1234";
        core::SelectedAccountNumber = "5555-5";
        list.unload();
    });
    d.click(f->CmdPesquisaContaC);
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescBanco.caption(), "BB");
    EXPECT_EQ(f->LblDescAgencia.caption(), "Centro");
    EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    EXPECT_EQ(f->TxtValor.text(), "");
    EXPECT_EQ(d.focused(), &f->OptNao);
}

// A past date that never passed through the box (the calendar's) is refused at saving.
TEST_F(ChequeScreen, APastDueDateIsRefusedAtSaving)
{
    open();
    fill();
    const auto before = picture();
    f->TxtData.setText("01/03/2026");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, finance::PastDueDateText);
    EXPECT_EQ(picture(), before);
}

// --- The payables selection ------------------------------------------------

// 00001 (100,00, 30,00 paid), 00002 (80,00) open, 00003 settled; workstation
// CAIXA-B has picked 00002 for a cheque of its own.
class ChequeSelection : public ChequeScreen {
protected:
    ChequeSelection()
    {
        shop.exec("UPDATE Fornecedores SET fornecedor = 'Dávila Comércio Ltda'");
        savePayable("00001");
        savePayable("00002", "80,00");
        savePayable("00003");
        auto part = payment("00001");
        part.other = amount("30,00");
        finance::SettlePayable(shop.database(), part);
        auto whole = payment("00003");
        whole.other = amount("100,00");
        finance::SettlePayable(shop.database(), whole);
        shop.exec("INSERT INTO ContaSelecionada (Estacao, controle) VALUES ('CAIXA-B', '00002')");
        open();
        fill();
        f->TxTGrupo.setText("");
        f->TxtValor.setText("");
        d.click(f->OptSim);
    }
    void typeCode(const std::string& code)
    {
        d.click(f->TxtCp);
        d.type(code);
        d.press(ui::Key::Enter);
    }
    std::vector<std::string> picks(const std::string& station) const
    {
        return shop.rows("SELECT controle FROM ContaSelecionada WHERE Estacao = ? ORDER BY controle", {station});
    }
};

TEST_F(ChequeSelection, OnePayableGivesItsAccountRemarkPayeeAndValue)
{
    typeCode("1");
    ASSERT_EQ(f->LstDados.listCount(), 1);
    EXPECT_EQ(f->LstDados.list(0), "00001 - " + rt::PadRight("D'Ávila & Cia", 40) + " -" + rt::PadLeft("70,00", 13));
    EXPECT_EQ(f->TxtValor.text(), "70,00");
    EXPECT_TRUE(f->TxtValor.enabled());
    EXPECT_EQ(f->TxTGrupo.text(), "0100");
    EXPECT_FALSE(f->TxTGrupo.enabled());
    EXPECT_FALSE(f->CmdGrupo.enabled());   // the payable's own account, not another
    EXPECT_EQ(f->TxtObservacao.text(), "Compra de mármore");
    EXPECT_EQ(f->TxtNominal.text(), "Dávila Comércio Ltda");
    EXPECT_EQ(f->SelectedPayableCount, 1);
}

TEST_F(ChequeSelection, TwoPayablesGiveTheirSumAndLockTheValue)
{
    shop.exec("DELETE FROM ContaSelecionada WHERE Estacao = 'CAIXA-B'");
    typeCode("1");
    typeCode("00002");
    EXPECT_EQ(f->LstDados.listCount(), 2);
    EXPECT_EQ(f->TxtValor.text(), "150,00");
    EXPECT_FALSE(f->TxtValor.enabled());
    EXPECT_TRUE(f->TxTGrupo.enabled());
    EXPECT_TRUE(f->CmdGrupo.enabled());
    EXPECT_EQ(f->TxTGrupo.text(), "");
    EXPECT_EQ(f->TxtNominal.text(), "");
}

// A control past five digits beside a five-digit one: the control column is
// as wide as the longer, so both amounts end at one column; alone, a
// five-digit control's line is as it always was (above).
TEST_F(ChequeSelection, AControlPastFiveDigitsKeepsTheAmountsInLine)
{
    shop.exec("DELETE FROM ContaSelecionada WHERE Estacao = 'CAIXA-B'");
    savePayable("99999", "70,00");
    // The register stops at five digits; a file can hold a longer control.
    shop.exec("CREATE TEMP TABLE Longer AS SELECT * FROM ContaPagar WHERE Controle = '99999'");
    shop.exec("UPDATE Longer SET Controle = '100000', Documento = 'NF100000'");
    shop.exec("INSERT INTO ContaPagar SELECT * FROM Longer");
    typeCode("99999");
    typeCode("100000");
    ASSERT_EQ(f->LstDados.listCount(), 2);
    const std::string rest = " - " + rt::PadRight("D'Ávila & Cia", 40) + " -" + rt::PadLeft("70,00", 13);
    std::vector<std::string> lines = {f->LstDados.list(0), f->LstDados.list(1)};
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"100000" + rest, "99999 " + rest}));
}

// Typed codes refused: (code, message); nothing is added.
TEST_F(ChequeSelection, TypedCodesAreRefusedWithTheirMessages)
{
    typeCode("1");
    const struct {
        const char* code;
        const char* message;
    } cases[] = {
        {"00009", "Atenção!!! Esta codigo de conta não está cadastrado no sistema. Verifique!!!"},
        {"3", "Atenção!!! Este conta já foi baixada."},
        {"1", "Atenção!!! Este codigo de conta já foi selecionado para baixa."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        typeCode(c.code);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(f->TxtCp.text(), "");
        EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"00001"}));
        EXPECT_EQ(f->SelectedPayableCount, 1);
    }
}

// Two programs of one station (one system account on one computer): the
// payables one still running picked stay its own; those a program killed
// while picking left are the next cheque screen's, shown with "Sim" and
// dropped when it closes.
TEST_F(ChequeSelection, PicksOfAnotherRunningProgramStayItsOwnAndACrashedOnesAreTakenOver)
{
    f->unload();
    const auto state = std::filesystem::path(shop.path()).parent_path() / "estado";
    const std::string mine = core::StartRun(state / "station-id");
    const std::string running = core::StartRun(state / "station-id");
    OtherProcess crashing([&state](const auto& ready, const auto& wait) {
        std::ofstream(state / "crashed-run") << core::StartRun(state / "station-id") << '\n';
        ready();
        wait();
    });
    ASSERT_TRUE(crashing.waitReady());
    std::string crashed;
    std::ifstream(state / "crashed-run") >> crashed;
    shop.exec("INSERT INTO ContaSelecionada (Estacao, controle) VALUES (?, '00001'), (?, '00002')",
              {crashed, running});
    crashing.kill(SIGKILL);

    core::SetStationId(mine);
    open();
    fill();
    f->TxTGrupo.setText("");
    f->TxtValor.setText("");
    d.click(f->OptSim);
    ASSERT_EQ(f->LstDados.listCount(), 1);
    EXPECT_EQ(f->LstDados.list(0), "00001 - " + rt::PadRight("D'Ávila & Cia", 40) + " -" + rt::PadLeft("70,00", 13));
    EXPECT_EQ(f->TxtValor.text(), "70,00");
    EXPECT_EQ(picks(mine), std::vector<std::string>{"00001"});
    EXPECT_TRUE(picks(crashed).empty());
    EXPECT_EQ(picks(running), std::vector<std::string>{"00002"});
    f->unload();
    EXPECT_TRUE(picks(mine).empty());
    EXPECT_EQ(picks(running), std::vector<std::string>{"00002"});
    EXPECT_EQ(picks("CAIXA-B"), std::vector<std::string>{"00002"});
    core::EndRun(running);
    core::EndRun(mine);
}

// Saving with "Sim" pays this workstation's pick only; closing keeps the other's.
TEST_F(ChequeSelection, SavingPaysOnlyThisWorkstationsPicks)
{
    typeCode("1");
    EXPECT_EQ(f->LstDados.listCount(), 1);
    f->TxTGrupo.setEnabled(true);
    declinePrinting();
    d.click(f->CmdGravar);

    EXPECT_FALSE(isOpen());
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-02");
    EXPECT_EQ(payableRow("00002"), "80.00|80.00||||N|");
    EXPECT_EQ(shop.rows("SELECT Controle, printf('%.2f', Valor) FROM ContaPagarBaixa WHERE Documento = '000123'"),
              (std::vector<std::string>{"00001|70.00"}));
    EXPECT_EQ(picks("CAIXA-A"), std::vector<std::string>{});
    EXPECT_EQ(picks("CAIXA-B"), (std::vector<std::string>{"00002"}));
}

// Another workstation changes the payable picked here between its listing and
// the save: paid in part or deleted, the cheque is refused with nothing
// written; its remark rewritten (a field the cheque leaves alone), the cheque
// pays it and the remark stays; nothing changed, it is paid.
TEST_F(ChequeSelection, SavingDecidesOnThePayableAsListed)
{
    const struct {
        const char* elsewhere;
        const char* sql;   // nullptr: nothing changed elsewhere
        bool refused;
    } cases[] = {
        {"nothing", nullptr, false},
        {"remark", "UPDATE ContaPagar SET Observacao = 'Revisto' WHERE Controle = '00001'", false},
        {"paid in part", "UPDATE ContaPagar SET ValorPago = 40, ValorAtual = 60 WHERE Controle = '00001'", true},
        {"deleted", "DELETE FROM ContaPagar WHERE Controle = '00001'", true},
    };
    // A refused save keeps the screen with its pick: the next case saves it again.
    bool picked = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        if (!picked) {
            typeCode("1");
            ASSERT_EQ(f->LstDados.listCount(), 1);
            f->TxTGrupo.setEnabled(true);
            picked = true;
        }
        if (c.sql)
            otherWorkstation(c.sql);
        const auto before = picture();
        d.clearMessages();
        if (!c.refused)
            declinePrinting();
        d.click(f->CmdGravar);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, finance::SelectionChangedText);
            EXPECT_EQ(picture(), before);
            continue;
        }
        EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-02");
        EXPECT_EQ(shop.rows("SELECT Observacao FROM ContaPagar WHERE Controle = '00001'"),
                  std::vector<std::string>{c.sql ? "Revisto" : "Compra de mármore"});
        // The payment taken back for the next case: the cheque deleted as stored.
        finance::DeleteIssuedCheque(shop.database(), {"001", "1234", "5555-5", "000123"});
        open();
        fill();
        f->TxTGrupo.setText("");
        f->TxtValor.setText("");
        d.click(f->OptSim);
        picked = false;
    }
}

TEST_F(ChequeSelection, SavingWithNaoPaysNothing)
{
    typeCode("1");
    d.click(f->OptNao);
    f->TxtValor.setText("70,00");
    f->TxTGrupo.setEnabled(true);
    declinePrinting();
    d.click(f->CmdGravar);
    EXPECT_EQ(payableRow("00001").substr(0, 13), "100.00|70.00|");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM ContaPagarBaixa WHERE Documento = '000123'"),
              (std::vector<std::string>{"0"}));
}

// With one payable the value stays open: what is typed there is the cheque's
// amount, kept on Enter and on leaving; the selection's total is not forced
// on it, and the payable is paid what the cheque pays, so the cheque's entry
// stays the sum of its payments.
TEST_F(ChequeSelection, ATypedValueIsTheChequesAmountWhateverTheSelectionTotals)
{
    typeCode("1");
    EXPECT_EQ(f->SelectionTotal, rt::Currency::fromUnits(70));
    d.click(f->TxtValor);
    f->TxtValor.setText("");
    d.type("50.5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtValor.text(), "50,50");
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);   // so the box has been left too
    EXPECT_EQ(f->TxtValor.text(), "50,50");
    EXPECT_EQ(f->SelectionTotal, rt::Currency::fromUnits(70));
    f->TxTGrupo.setEnabled(true);
    declinePrinting();
    d.click(f->CmdGravar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM Cheque"), (std::vector<std::string>{"50.50"}));
    EXPECT_EQ(shop.rows("SELECT Controle, printf('%.2f', Valor) FROM ContaPagarBaixa WHERE Documento = '000123'"),
              (std::vector<std::string>{"00001|50.50"}));
    EXPECT_EQ(payableRow("00001").substr(0, 13), "100.00|19.50|");
}

// A budget account or authoriser typed but not registered: No empties the
// box; Yes opens the register, and the code saved there comes back.
TEST_F(ChequeScreen, AnUnregisteredCodeMayBeRegisteredThere)
{
    open();
    const struct {
        ui::TextBox* box;
        const char* question;
        const char* reg;
        const char* insertEight;
        std::string* handOver;
        const char* eight;
        ui::Label* label;
        ui::TextBox* next;
    } cases[] = {
        {&f->TxTGrupo, "Atenção!!! Esta conta não está cadastrada. Deseja cadastrar?", "FrmPlanoConta",
         "INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0008', 'Oito', 'C')",
         &core::SelectedBudgetAccountCode, "0008", &f->LblDescGrupo, &f->TxtAutoriza},
        {&f->TxtAutoriza, "Atenção!!! Este autorizador não está cadastrado. Deseja cadastrá-lo?", "FrmAutorizadores",
         "INSERT INTO Autorizacao (Codigo, Nome) VALUES ('008', 'Oito')", &core::SelectedAuthoriserCode, "008",
         &f->LblDescAutoriza, &f->TxtNominal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reg);
        fill();
        f->CmdLimpar.setEnabled(false);
        d.click(*c.box);
        c.box->setText("");
        d.type("9");
        d.answer(No);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().text, c.question);
        EXPECT_EQ(d.lastMessage().style, 36);
        EXPECT_EQ(c.box->text(), "");
        EXPECT_EQ(d.focused(), c.box);

        // Closed without a save: the box stays empty.
        {
            core::WindowOverride reg(c.reg, [] {});
            d.type("9");
            d.answer(ui::mb::Yes);
            d.press(ui::Key::Enter);
            EXPECT_EQ(c.box->text(), "");
            EXPECT_EQ(d.focused(), c.box);
        }

        core::WindowOverride reg(c.reg, [&] {
            shop.exec(c.insertEight);
            *c.handOver = "8";
        });
        d.type("9");
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Enter);
        EXPECT_EQ(c.box->text(), c.eight);
        EXPECT_EQ(c.label->caption(), "Oito");
        EXPECT_EQ(d.focused(), c.next);
        EXPECT_TRUE(f->CmdLimpar.enabled());
        EXPECT_EQ(*c.handOver, "");
    }
    EXPECT_EQ(f->BudgetAccountType, "C");

    // A registered code is taken without a question.
    fill();
    d.click(f->TxTGrupo);
    f->TxTGrupo.setText("100");
    const auto asked = d.messages().size();
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.messages().size(), asked);
    EXPECT_EQ(d.focused(), &f->TxtAutoriza);
    EXPECT_EQ(f->TxTGrupo.text(), "0100");
}

// F2 in the due date opens the calendar; its pick is taken once.
TEST_F(ChequeScreen, F2InTheDueDateTakesTheCalendarsPick)
{
    open();
    fill();
    std::string pick = "25/03/2026";
    int opened = 0;
    core::WindowOverride calendar("FrmCalen", [&] {
        ++opened;
        core::SelectedCalendarDate = pick;
    });
    d.click(f->TxtData);
    d.press(ui::Key::F2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(f->TxtData.text(), "25/03/2026");
    EXPECT_TRUE(core::SelectedCalendarDate.empty());
    pick = "";
    d.press(ui::Key::F2);   // nothing picked: the date stays
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(f->TxtData.text(), "25/03/2026");
}

// The amount waits for the due date, the payee and the remark for the
// authoriser: entered too early, the focus goes back to the box they need.
TEST_F(ChequeScreen, ABoxEnteredBeforeTheOneItNeedsHandsTheFocusBack)
{
    open();
    const struct {
        ui::TextBox* box;
        ui::Control* needed;
        std::function<void()> empty;
    } cases[] = {
        {&f->TxtValor, &f->TxtData, [this] { f->TxtData.setText("__/__/____"); }},
        {&f->TxtNominal, &f->TxtAutoriza, [this] { f->TxtAutoriza.setText(""); }},
        {&f->TxtObservacao, &f->TxtAutoriza, [this] { f->TxtAutoriza.setText(""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->name());
        fill();
        d.click(f->TxtCheque);
        c.empty();
        d.click(*c.box);
        EXPECT_EQ(d.focused(), c.needed);
        fill();
        d.click(f->TxtNominal);   // an authoriser confirmed on leaving hands the focus to the payee
        d.click(*c.box);
        EXPECT_EQ(d.focused(), c.box);
    }
}

// Each box writes its hint under the pointer; the due date, the authoriser
// and the payee write none, so the line keeps the last one.
TEST_F(ChequeScreen, TheBoxesWriteTheirHints)
{
    open();
    const std::pair<ui::Control*, const char*> hints[] = {
        {&f->TxtBanco, "Digite aqui o banco ou Pressione <Enter> p/ consultar."},
        {&f->TxtAgencia, "Digite aqui a agência ou Pressione <Enter> p/ consultar."},
        {&f->TxtConta, "Digite aqui o nº da conta corrente ou Pressione <Enter> p/ consultar."},
        {&f->TxtCheque, "Digite aqui o número do cheque ou Pressione <Enter> p/ consultar."},
        {&f->TxtValor, "Digite aqui o valor do documento."},
        {&f->TxtEmpresa, "Digite aqui a empresa ou Pressione <Enter> p/ consultar."},
        {&f->TxTGrupo, "Digite aqui o código da conta ou pressione <Enter> para consultar."},
        {&f->TxtObservacao, "Digite aqui quaisquer informações sobre o lançamento."},
    };
    for (const auto& [box, hint] : hints) {
        d.moveMouse(*box);
        EXPECT_EQ(f->Mensagem.caption(), hint) << box->name();
    }
    for (ui::Control* silent : std::initializer_list<ui::Control*>{&f->TxtData, &f->TxtAutoriza, &f->TxtNominal}) {
        d.moveMouse(*silent);
        EXPECT_EQ(f->Mensagem.caption(), "Digite aqui quaisquer informações sobre o lançamento.") << silent->name();
    }
}

// Enter in an empty company, budget-account or authoriser box opens its
// list: a code picked shows with its description and the focus moves on;
// nothing picked leaves the box empty with the focus.
TEST_F(ChequeScreen, EnterInAnEmptyCodedBoxOpensItsList)
{
    open();
    const struct {
        ui::TextBox* box;
        const char* list;
        std::string* handOver;
        const char* handed;
        const char* shown;
        ui::Label* label;
        const char* description;
        ui::Control* next;
    } cases[] = {
        {&f->TxtEmpresa, "PesquisaEmpresa", &core::SelectedCompanyCode, "1", "001", &f->LblDescEmpresa, "Kesmor",
         &f->TxTGrupo},
        {&f->TxTGrupo, "PesquisaPlanoConta", &core::SelectedBudgetAccountCode, "100", "0100", &f->LblDescGrupo,
         "Fornecedores", &f->TxtAutoriza},
        {&f->TxtAutoriza, "PesquisaAutorizador", &core::SelectedAuthoriserCode, "7", "007", &f->LblDescAutoriza,
         "Rui Prado", &f->TxtNominal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        fill();
        d.click(*c.box);
        c.box->setText("");
        std::string handed;
        core::WindowOverride list(c.list, [&] { *c.handOver = handed; });
        d.press(ui::Key::Enter);
        EXPECT_EQ(c.box->text(), "");
        EXPECT_EQ(d.focused(), c.box);
        handed = c.handed;
        f->CmdLimpar.setEnabled(false);
        d.press(ui::Key::Enter);
        EXPECT_EQ(c.box->text(), c.shown);
        EXPECT_EQ(c.label->caption(), c.description);
        EXPECT_EQ(d.focused(), c.next);
        EXPECT_TRUE(f->CmdLimpar.enabled());
        EXPECT_EQ(*c.handOver, "");
    }
}

// A code that is not registered: the company refuses it on Enter; all three
// refuse it on leaving, each with its own text, style and beep, and the box
// is emptied and keeps the focus. A registered authoriser, however it is
// left, hands the focus to the payee.
TEST_F(ChequeScreen, AnUnknownCodeIsRefusedWithItsMessage)
{
    open();
    fill();
    d.click(f->TxtEmpresa);
    f->TxtEmpresa.setText("");
    d.type("9");
    int beeps = d.beeps();
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta empresa não está cadastrada. Verifique!");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.beeps(), beeps + 1);
    EXPECT_EQ(f->TxtEmpresa.text(), "");
    EXPECT_EQ(f->LblDescEmpresa.caption(), "");
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);

    const struct {
        ui::TextBox* box;
        ui::Label* label;
        const char* message;
        int beeps;
    } cases[] = {
        {&f->TxtEmpresa, &f->LblDescEmpresa, "Atenção!!! Esta empresa não está cadastrada. VERIFIQUE!!!", 1},
        {&f->TxTGrupo, &f->LblDescGrupo, "Atenção!!! Esta conta não está cadastrada.", 0},
        {&f->TxtAutoriza, &f->LblDescAutoriza, "Atenção!!! Este autorizador não está cadastrado. VERIFIQUE!!!", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fill();
        d.click(*c.box);
        c.box->setText("");
        d.type("9");
        beeps = d.beeps();
        const auto said = d.messages().size();
        d.press(ui::Key::Tab);
        ASSERT_EQ(d.messages().size(), said + 1);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(d.beeps(), beeps + c.beeps);
        EXPECT_EQ(c.box->text(), "");
        EXPECT_EQ(c.label->caption(), "");
        EXPECT_EQ(d.focused(), c.box);
    }

    fill();
    d.click(f->TxtAutoriza);
    f->TxtAutoriza.setText("7");
    d.click(f->TxtObservacao);
    EXPECT_EQ(f->TxtAutoriza.text(), "007");
    EXPECT_EQ(f->LblDescAutoriza.caption(), "Rui Prado");
    EXPECT_EQ(d.focused(), &f->TxtNominal);
}

// ParaExterno sends the bank box's next focus on to the due date once,
// leaving the account and the cheque as they are.
TEST_F(ChequeScreen, ParaExternoSendsTheBankBoxsFocusToTheDueDate)
{
    open();
    EXPECT_FALSE(f->ParaExterno);
    fill();
    d.click(f->TxtValor);
    f->ParaExterno = true;
    f->TxtBanco.setFocus();
    EXPECT_EQ(d.focused(), &f->TxtData);
    EXPECT_FALSE(f->ParaExterno);
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->TxtCheque.text(), "000123");
    f->TxtBanco.setFocus();
    EXPECT_EQ(d.focused(), &f->TxtBanco);
}

}  // namespace
