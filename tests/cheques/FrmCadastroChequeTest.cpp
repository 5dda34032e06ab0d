// The cheque register: the checks of a save, the identification boxes with
// their cascades, lookups and search, the customer and cheque fields, and the
// alteration and deletion that act on the cheque found and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ChequeFixture.h"
#include "cheques/FrmCadastroCheque.h"
#include "core/DatabaseErrors.h"
#include "core/WindowRegistry.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "support/MoneyBoxCases.h"
#include "support/SecondWorkstation.h"
#include "support/ShopDayRefusal.h"

namespace {

using cheques::FrmCadastroCheque;

class Register : public chequetest::ChequeShop, public ::testing::Test {
protected:
    FrmCadastroCheque& open() { return d.start<FrmCadastroCheque>(); }
    // Customer 12, bank 1, branch 1234, then the account.
    void typeUpToAccount(const std::string& account) { d.type("12\n1\n1234\n" + account + "\n"); }
    struct Buttons {
        bool gravar, alterar, excluir;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttons(const FrmCadastroCheque& f)
    {
        return {f.CmdGravar.enabled(), f.CmdAlterar.enabled(), f.CmdExcluir.enabled()};
    }
};

TEST_F(Register, TypesAndSavesACheque)
{
    auto& f = open();
    EXPECT_EQ(f.TxtProcessamento.text(), "02/03/2026");
    EXPECT_EQ(f.TxtCnpj.text(), "___.___.___-__");
    EXPECT_EQ(f.TxtBaixado.text(), "N");
    typeUpToAccount("4321");
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtNome.text(), "Marmoraria Central");
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.LblDescBanco.caption(), "BB");
    EXPECT_EQ(f.LblDescAgencia.caption(), "Centro");
    d.type("77\n");
    EXPECT_EQ(buttons(f), (Buttons{true, false, false}));
    EXPECT_EQ(d.focused(), &f.TxtEmitente);
    d.type("maria souza\n\n52998224725\n1234.5\n");
    EXPECT_EQ(f.TxtEmitente.text(), "Maria Souza");
    EXPECT_EQ(f.TxtValor.text(), "1.234,50");
    d.press(ui::Key::Enter);   // an empty due date takes today
    EXPECT_EQ(f.TxtVencimento.text(), "02/03/2026");
    d.type("pré-datado\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT CodigoCliente, Cliente, Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque,"
                        " Correntista, cgc, Cpf, CgcCpf, substr(Processamento, 1, 10), printf('%.2f', Valor),"
                        " substr(Vencimento, 1, 10), Observacao, Baixado FROM ChequeC"),
              (std::vector<std::string>{"000012|Marmoraria Central|001|BB|1234|Centro|4321|77|Maria Souza|Falso|"
                                        "Verdadeiro|529.982.247-25|2026-03-02|1234.50|2026-03-02|Pré-datado|N"}));
    // The next cheque of the same customer and branch starts at the account.
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.TxtAgencia.text(), "1234");
    EXPECT_EQ(f.TxtConta.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtConta);
    EXPECT_EQ(buttons(f), (Buttons{false, false, false}));
}

// The shop's day refuses the save at a station whose date no manager
// vouched for: said once, with no retry question (no retry passes it),
// nothing stored and every box kept as typed.
TEST_F(Register, AShopDayRefusalOffersNoRetry)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    testsupport::AStationAYearAhead(d, rt::Date(2026, 3, 2));
    auto& f = open();
    typeUpToAccount("4321");
    d.type("77\nmaria souza\n\n52998224725\n1234.5\n");
    d.press(ui::Key::Enter);   // an empty due date takes today
    d.clearMessages();
    d.click(f.CmdGravar);
    testsupport::ExpectRefusedWithNoRetry(d);
    EXPECT_TRUE(shop.rows("SELECT Cheque FROM ChequeC").empty());
    EXPECT_EQ(f.TxtConta.text(), "4321");
    EXPECT_EQ(f.TxtCheque.text(), "77");
    EXPECT_EQ(f.TxtValor.text(), "1.234,50");
    core::ForgetWorkstationDate();
}

TEST_F(Register, ASaveChecksTheBoxesInOrder)
{
    using F = FrmCadastroCheque;
    struct Case {
        void (*blank)(F&);
        const char* message;
    };
    const Case cases[] = {
        {[](F& f) { f.TxtCliente.setText(""); },
         "ATENÇÃO!!! O campo referente ao código do cliente não deve ficar vazio."},
        {[](F& f) { f.TxtBanco.setText(""); }, "ATENÇÃO!!! O campo referente ao banco não deve ficar vazio."},
        {[](F& f) { f.TxtAgencia.setText(""); }, "ATENÇÃO!!! O campo referente a agência não deve ficar vazio."},
        {[](F& f) { f.TxtConta.setText(""); }, "ATENÇÃO!!! O campo referente a conta não deve ficar vazio."},
        {[](F& f) { f.TxtCheque.setText(""); },
         "ATENÇÃO!!! O campo referente ao número do cheque não deve ficar vazio."},
        {[](F& f) { f.TxtCnpj.setText("___.___.___-__"); },
         "ATENÇÃO!!! O campo referente ao CGC/CPF não deve ficar vazio."},
        {[](F& f) { f.TxtEmitente.setText(""); }, "ATENÇÃO!!! O campo referente ao emitente não deve ficar vazio."},
        {[](F& f) { f.TxtValor.setText(""); }, "ATENÇÃO!!! O campo referente ao valor não deve ficar vazio."},
        {[](F& f) { f.TxtValor.setText("0,00"); }, "ATENÇÃO!!! O campo referente ao valor não deve ficar vazio."},
        {[](F& f) { f.TxtVencimento.setText("__/__/____"); },
         "ATENÇÃO!!! O campo referente ao vencimento não deve ficar vazio."},
        {[](F& f) { f.TxtProcessamento.setText("__/__/____"); },
         "ATENÇÃO!!! O campo referente a data de processamento não deve ficar vazio."},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        f.LimpaCampos();
        f.TxtCliente.setText("000012");
        f.TxtNome.setText("Marmoraria Central");
        f.TxtBanco.setText("001");
        f.TxtAgencia.setText("1234");
        f.TxtConta.setText("4321");
        f.TxtCheque.setText("77");
        f.TxtEmitente.setText("Ana");
        f.TxtCnpj.setText("529.982.247-2_");   // partly typed passes
        f.TxtValor.setText("10,00");
        f.TxtVencimento.setText("10/03/2026");
        c.blank(f);
        f.CmdGravar.setEnabled(true);
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
    }
    f.TxtProcessamento.setText("02/03/2026");
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT CgcCpf FROM ChequeC"), (std::vector<std::string>{"529.982.247-2_"}));

    // Customer and value both empty: the customer's message and box.
    f.LimpaCampos();
    f.CmdGravar.setEnabled(true);
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, cases[0].message);
    EXPECT_EQ(d.focused(), &f.TxtCliente);
}

// The value keeps to the money rule, left with the mouse or confirmed with
// Enter; a negative that reaches the save unjudged is not stored either.
TEST_F(Register, TheValueIsHeldToTheMoneyRule)
{
    auto& f = open();
    typeUpToAccount("4321");
    d.type("77\nmaria souza\n\n52998224725\n");
    ASSERT_EQ(d.focused(), &f.TxtValor);
    const auto stored = [&] { return shop.rows("SELECT Cheque, Valor FROM ChequeC"); };
    testsupport::ExpectMoneyBoxRule(d, f.TxtValor, f.TxtEmitente, [] {}, stored, core::ZeroOrMore);
    const auto enter = [&](const testsupport::MoneyBoxCase&) { d.press(ui::Key::Enter); };
    testsupport::ExpectBoxCases(d, f.TxtValor,
                                testsupport::Refusals(testsupport::MoneyBoxCases(f.TxtValor.maxLength(), core::ZeroOrMore)),
                                enter, [] {}, stored);
    d.click(f.TxtEmitente);
    f.TxtValor.setText("-100,00");
    f.TxtVencimento.setText("10/03/2026");
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Register, IdentificationBoxes)
{
    store("000123", "50", "2026-04-01");
    auto& f = open();
    typeUpToAccount("5678-9");
    // Enter on a known account copies and locks the emitter.
    EXPECT_EQ(f.TxtEmitente.text(), "José Da Silva");
    EXPECT_EQ(f.TxtCnpj.text(), "529.982.247-25");
    EXPECT_FALSE(f.TxtEmitente.enabled());
    EXPECT_FALSE(f.TxtCnpj.enabled());
    d.type("123\n");   // "123" is not "000123"
    EXPECT_EQ(buttons(f), (Buttons{true, false, false}));
    EXPECT_EQ(d.focused(), &f.TxtValor);

    // A click into the bank box keeps it; the first key typed there empties
    // it and everything after it, as the click did before; the customer stays.
    d.click(f.TxtBanco);
    EXPECT_EQ(f.TxtBanco.text(), "001");
    EXPECT_EQ(f.TxtAgencia.text(), "1234");
    d.type("1");
    EXPECT_EQ(f.TxtBanco.text(), "1");
    EXPECT_EQ(f.TxtAgencia.text(), "");
    EXPECT_EQ(f.TxtCheque.text(), "");
    EXPECT_TRUE(f.TxtEmitente.enabled());
    EXPECT_EQ(f.TxtEmitente.text(), "");
    EXPECT_EQ(f.TxtCliente.text(), "000012");

    // Tab out of the account copies nothing; Tab out of an unknown bank empties it.
    d.type("\n1234\n5678-9");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtEmitente.text(), "");
    d.click(f.TxtBanco);
    d.type("999");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    EXPECT_EQ(d.messages().size(), 0u);

    // Typing over a selected bank keeps the rest.
    d.type("1\n1234\n5678-9\n");
    d.press(ui::Key::Tab, ui::Mod::Shift);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    d.type("237");
    EXPECT_EQ(f.TxtConta.text(), "5678-9");
}

TEST_F(Register, UnregisteredBankOrBranchIsOfferedForRegistration)
{
    core::WindowOverride bankRegister("FrmBanco", [] { core::SelectedBankCode = "237"; });
    core::WindowOverride branchRegister("FrmAgencia", [] { core::SelectedBranchNumber = "0099"; });
    auto& f = open();
    d.type("12\n");
    d.answer(ui::mb::No);
    d.type("5\n");
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este banco não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f.TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtBanco);
    d.answer(ui::mb::Yes);
    d.type("5\n");
    EXPECT_EQ(f.TxtBanco.text(), "237");
    EXPECT_EQ(f.LblDescBanco.caption(), "Bradesco");
    EXPECT_EQ(d.focused(), &f.TxtAgencia);
    d.answer(ui::mb::Yes);
    d.type("7\n");
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Esta agência não está cadastra. Deseja cadastrar?");
    EXPECT_EQ(f.TxtAgencia.text(), "0099");
    EXPECT_EQ(f.LblDescAgencia.caption(), "Matriz");
    EXPECT_EQ(d.focused(), &f.TxtConta);
}

TEST_F(Register, TheChequeListHandsTheNumberBack)
{
    store("000123", "50", "2026-04-01");
    store("000124", "70", "2026-04-01", "S");
    std::string picked;
    core::WindowOverride list("PesquisaChequeC", [&] { core::SelectedChequeNumber = picked; });
    auto& f = open();
    typeUpToAccount("5678-9");
    picked = "  000123";
    d.press(ui::Key::Enter);   // Enter in the empty number box
    EXPECT_EQ(f.TxtCheque.text(), "000123");
    EXPECT_EQ(f.TxtValor.text(), "50,00");
    EXPECT_EQ(buttons(f), (Buttons{false, true, true}));
    picked = "000124";
    d.click(f.CmdCheque);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este cheque já foi baixado.");
    EXPECT_EQ(f.TxtBaixado.text(), "S");
    EXPECT_EQ(f.TxtDataBaixa.text(), "20/02/2026");
    EXPECT_FALSE(f.TxtValor.enabled());
    EXPECT_EQ(d.focused(), &f.CmdLimpar);
    EXPECT_EQ(buttons(f), (Buttons{false, false, false}));
    picked = "";
    d.click(f.CmdCheque);   // closed with nothing chosen: the cheque shown stays
    EXPECT_EQ(f.TxtCheque.text(), "000124");
    EXPECT_EQ(f.TxtBaixado.text(), "S");
    EXPECT_EQ(f.TxtDataBaixa.text(), "20/02/2026");
    d.click(f.CmdLimpar);
    typeUpToAccount("5678-9");
    d.click(f.CmdCheque);
    EXPECT_EQ(f.TxtCheque.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtCheque);   // past the number, whose gate sends it back
}

TEST_F(Register, CustomerAndChequeFields)
{
    auto& f = open();
    d.press(ui::Key::Enter);   // an empty code: on to the name
    d.type("mar");
    EXPECT_EQ(f.TxtNome.text(), "Marmoraria Central");
    EXPECT_EQ(f.TxtNome.selStart(), 3);
    EXPECT_EQ(f.TxtNome.selLength(), 15);
    d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtNome.text(), "Mar");
    for (const char* typed : {"\"", "'", "%", "_"}) {
        f.TxtNome.setText("");
        d.click(f.TxtNome);
        d.type(typed);
    }
    f.TxtNome.setText("");
    d.type("xyz\n");
    EXPECT_EQ(d.lastMessage().text, "Cliente não cadastrado. VERIFIQUE!!!");
    EXPECT_EQ(d.focused(), &f.TxtCliente);

    typeUpToAccount("4321");
    d.type("77\nana\n\n");
    struct Doc {
        const char* typed;
        int answer;
        const char* message;
        const char* after;
    };
    const Doc docs[] = {
        {"11111111111", 0, "NÃO É PERMITIDO ESTE TIPO DE GRAVAÇÃO DE CPF. DIGITE CORRETAMENTE.", "___.___.___-__"},
        {"12345678900", ui::mb::No, "( Cpf Informado não está Correto ) Você deseja gravar mesmo assim?",
         "___.___.___-__"},
        {"12345678900", ui::mb::Yes, "( Cpf Informado não está Correto ) Você deseja gravar mesmo assim?",
         "123.456.789-00"},
    };
    for (const Doc& doc : docs) {
        SCOPED_TRACE(doc.typed);
        f.TxtCnpj.setText("___.___.___-__");
        d.click(f.TxtCnpj);
        if (doc.answer)
            d.answer(doc.answer);
        d.type(std::string(doc.typed) + "\n");
        EXPECT_EQ(d.lastMessage().text, doc.message);
        EXPECT_EQ(f.TxtCnpj.text(), doc.after);
    }
    EXPECT_EQ(d.focused(), &f.TxtValor);

    struct Date {
        const char* typed;
        const char* shown;
    };
    // The shop's one two-digit year rule: "99" is 1999 here as in every date
    // box; a year partly typed, or none, is no date, refused with what was
    // typed kept to be mended.
    struct Refused {
        const char* typed;
        const char* kept;
    };
    const Date dates[] = {{"120510", "12/05/2010"}, {"010199", "01/01/1999"}};
    const Refused refused[] = {
        {"0101201", "01/01/201_"}, {"31022010", "31/02/2010"}, {"1205", "12/05/____"}, {"10010030", "10/01/0030"}};
    d.type("10\n");
    for (const Date& date : dates) {
        SCOPED_TRACE(date.typed);
        d.clearMessages();
        f.TxtVencimento.setText("__/__/____");
        d.click(f.TxtVencimento);
        d.type(std::string(date.typed) + "\n");
        EXPECT_EQ(f.TxtVencimento.text(), date.shown);
        EXPECT_TRUE(d.messages().empty());
    }
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.typed);
        d.clearMessages();
        f.TxtVencimento.setText("__/__/____");
        d.click(f.TxtVencimento);
        d.type(std::string(r.typed) + "\n");
        EXPECT_EQ(f.TxtVencimento.text(), r.kept);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        EXPECT_EQ(d.messages().size(), 1u);
    }
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "15/03/2026"; });
    d.press(ui::Key::F2);
    EXPECT_EQ(f.TxtVencimento.text(), "15/03/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "");
}

class Found : public Register {
protected:
    Found()
    {
        store("000123", "50", "2026-04-01");
        store("000200", "80", "2026-04-02");
    }
    FrmCadastroCheque& find(const char* number)
    {
        auto& f = open();
        typeUpToAccount("5678-9");
        d.type(std::string(number) + "\n");
        return f;
    }
};

TEST_F(Found, AlterationWritesTheChequeFoundEvenAfterTheAccountIsSoughtAgain)
{
    auto& f = find("000123");
    EXPECT_EQ(buttons(f), (Buttons{false, true, true}));
    EXPECT_EQ(f.TxtValor.text(), "50,00");
    f.TxtValor.setText("55,00");
    d.click(f.TxtConta);
    d.press(ui::Key::Enter);   // seeks the account again
    f.TxtCheque.setText("000124");   // renumbered to a free number
    d.click(f.CmdAlterar);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|000124|55.00|N|||", "5678-9|000200|80.00|N|||"}));
}

// Enter in the number box of the cheque shown does not show it again over
// the value and due date typed: Alterar stores what was typed.
TEST_F(Found, EnterInTheNumberOfTheChequeShownKeepsWhatWasTyped)
{
    auto& f = find("000123");
    d.click(f.TxtValor);
    d.press('A', ui::Mod::Ctrl);
    d.type("65");
    d.click(f.TxtVencimento);
    d.press('A', ui::Mod::Ctrl);
    d.type("15042026");
    d.click(f.TxtCheque);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtVencimento.text(), "15/04/2026");
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), substr(Vencimento, 1, 10) FROM ChequeC WHERE Cheque = "
                        "'000123'"),
              std::vector<std::string>{"65.00|2026-04-15"});
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
}

// A click into the bank or branch box of the cheque shown, made to pass
// through (left again, or Enter on the code it still holds), drops nothing
// typed into the cheque's other boxes: Alterar stores them.
TEST_F(Found, AClickThroughTheBankOrBranchKeepsWhatWasTyped)
{
    auto& f = find("000123");
    d.click(f.TxtValor);
    d.press('A', ui::Mod::Ctrl);
    d.type("65");
    for (const bool enter : {false, true}) {
        for (ui::TextBox* key : {&f.TxtBanco, &f.TxtAgencia}) {
            SCOPED_TRACE(key->name() + (enter ? ", Enter" : ", clicked and left"));
            d.click(*key);
            if (enter)
                d.press(ui::Key::Enter);
            d.click(f.TxtValor);
            EXPECT_EQ(f.TxtBanco.text(), "001");
            EXPECT_EQ(f.TxtAgencia.text(), "1234");
            EXPECT_EQ(f.TxtConta.text(), "5678-9");
            EXPECT_EQ(f.TxtCheque.text(), "000123");
            EXPECT_EQ(f.TxtValor.text(), "65,00");
        }
    }
    d.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM ChequeC WHERE Cheque = '000123'"),
              std::vector<std::string>{"65.00"});
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
}

// After "alterado por outro usuário", consulting the cheque again (a click
// into its number, which still holds it, and Enter) reads it anew: the
// value stored now is shown and the clerk's next alteration goes through.
TEST_F(Found, ConsultingAgainAfterARefusalReadsTheChequeAnew)
{
    auto& f = find("000123");
    testsupport::RunElsewhere(shop.path(), "UPDATE ChequeC SET Valor = 60 WHERE Cheque = '000123'");
    d.click(f.TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Devolvido");
    d.click(f.CmdAlterar);
    ASSERT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);

    d.click(f.TxtCheque);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtValor.text(), "60,00");
    d.clearMessages();
    d.click(f.TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Devolvido");
    d.click(f.CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Observacao FROM ChequeC WHERE Cheque = '000123'"),
              std::vector<std::string>{"60.00|Devolvido"});
}

// A cheque registered after a stored one was looked at is today's: stored
// under today's processing date, whether its number was typed over the
// cheque shown or the screen was cleared first.
TEST_F(Found, ANewChequeTakesTodaysDateNotTheShownCheques)
{
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared" : "typed over");
        auto& f = find("000123");
        ASSERT_EQ(f.TxtProcessamento.text(), "01/02/2026");
        if (cleared) {
            d.click(f.CmdLimpar);
            typeUpToAccount("5678-9");
        } else {
            d.click(f.TxtCheque);
            d.press(ui::Key::End);
            for (int i = 0; i < 8; ++i)
                d.press(ui::Key::Back);
        }
        d.type(cleared ? "78\n" : "77\n");
        EXPECT_EQ(f.TxtProcessamento.text(), "02/03/2026");
        d.click(f.TxtValor);
        d.type("10\n");
        d.press(ui::Key::Enter);   // an empty due date takes today
        d.click(f.CmdGravar);
        f.unload();
    }
    EXPECT_EQ(shop.rows("SELECT Cheque, substr(Processamento, 1, 10) FROM ChequeC ORDER BY Cheque"),
              (std::vector<std::string>{"000123|2026-02-01", "000200|2026-02-01", "77|2026-03-02", "78|2026-03-02"}));
}

TEST_F(Found, RenumberingOntoAnotherChequeIsRefused)
{
    auto& f = find("000123");
    f.TxtCheque.setText("000200");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|000123|50.00|N|||", "5678-9|000200|80.00|N|||"}));
    EXPECT_EQ(f.TxtCheque.text(), "000200");   // the screen keeps what was typed
}

TEST_F(Found, DeletionRemovesTheChequeFoundOnly)
{
    auto& f = find("000123");
    f.TxtCheque.setText("000200");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "OPERAÇÃO ILEGAL. Você não pode modificar o banco, a agência, a conta ou o nº do "
                                     "cheque e tentar fazer a exclusão do mesmo registro.");
    EXPECT_EQ(cheques().size(), 2u);
    f.TxtCheque.setText("000123");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|000200|80.00|N|||"}));
    EXPECT_EQ(f.TxtCliente.text(), "");
    EXPECT_EQ(buttons(f), (Buttons{false, false, false}));
}

TEST_F(Found, AChequeSettledElsewhereIsNeitherAlteredNorDeleted)
{
    for (bool alter : {true, false}) {
        SCOPED_TRACE(alter);
        auto& f = find("000123");
        shop.exec("UPDATE ChequeC SET Baixado = 'S' WHERE Cheque = '000123'");
        if (!alter)
            d.answer(ui::mb::Yes);
        d.click(alter ? f.CmdAlterar : f.CmdExcluir);
        EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este cheque já foi baixado.");
        EXPECT_EQ(cheques().size(), 2u);
        shop.exec("UPDATE ChequeC SET Baixado = 'N' WHERE Cheque = '000123'");
        f.unload();
    }
}

// A settled cheque shown (its amount and due date locked), then a number not
// stored typed over its own with Enter: a new cheque under that number, the
// settled one's boxes emptied and open, the focus in a box past the number;
// saved, it stores the new cheque beside the settled one, untouched.
TEST_F(Register, ANumberNotStoredTypedOverASettledChequeStartsANewOne)
{
    store("000123", "50", "2026-04-01", "S");
    auto& f = open();
    typeUpToAccount("5678-9");
    d.type("000123\n");
    ASSERT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este cheque já foi baixado.");
    ASSERT_FALSE(f.TxtValor.enabled());

    d.click(f.TxtCheque);
    d.press(ui::Key::End);
    d.press(ui::Key::Home, ui::Mod::Shift);
    d.type("000124\n");
    EXPECT_EQ(d.messages().size(), 1u) << d.lastMessage().text;
    EXPECT_EQ(f.TxtCheque.text(), "000124");
    EXPECT_EQ(f.TxtValor.text(), "");
    EXPECT_EQ(f.TxtVencimento.text(), "__/__/____");
    EXPECT_EQ(f.TxtObservacao.text(), "");
    EXPECT_EQ(f.TxtBaixado.text(), "N");
    EXPECT_EQ(f.TxtDataBaixa.text(), "__/__/____");
    EXPECT_TRUE(f.TxtValor.enabled());
    EXPECT_TRUE(f.TxtVencimento.enabled());
    ASSERT_TRUE(d.focused() == &f.TxtEmitente || d.focused() == &f.TxtValor);
    EXPECT_EQ(buttons(f), (Buttons{true, false, false}));

    if (d.focused() == &f.TxtEmitente)
        d.click(f.TxtValor);
    d.type("35\n10/04/2026\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|000123|50.00|S|2026-02-20|Banco Central|",
                                                   "5678-9|000124|35.00|N|||"}));
}

// Every column of a stored cheque as SQLite holds it (type and bytes).
std::map<std::string, std::string> WholeRow(const testsupport::RegisterTestDatabase& shop, const std::string& number)
{
    std::map<std::string, std::string> row;
    for (const std::string& column : shop.rows("SELECT name FROM pragma_table_info('ChequeC')")) {
        const auto value = shop.rows("SELECT quote(" + column + ") FROM ChequeC WHERE Cheque = ?", {number});
        row[column] = value.empty() ? "(no row)" : value.front();
    }
    return row;
}

std::set<std::string> ColumnsThatDiffer(const std::map<std::string, std::string>& before,
                                        const std::map<std::string, std::string>& after)
{
    std::set<std::string> differ;
    for (const auto& [column, value] : before)
        if (after.at(column) != value)
            differ.insert(column);
    return differ;
}

// A cheque shown to a clerk who typed another customer first, on an account
// whose first cheque has another emitter (the register proposes that one),
// and with no processing date: the alteration writes only the boxes the
// clerk changed after the cheque was shown.
TEST_F(Found, AnAlterationWritesOnlyTheBoxesTheClerkChanged)
{
    shop.exec("UPDATE ChequeC SET CodigoCliente = '000099', Cliente = 'Loja Antiga', Correntista = 'Ana Lima',"
              " cgc = 1, Cpf = 0, CgcCpf = '11.222.333/0001-81', Processamento = NULL, Observacao = NULL"
              " WHERE Cheque = '000200'");
    using F = FrmCadastroCheque;
    struct Case {
        const char* name;
        void (*edit)(F&);
        std::set<std::string> written;
        const char* readable;   // the written columns as read back
    };
    const Case cases[] = {
        {"nothing changed", [](F&) {}, {}, ""},
        {"remark", [](F& f) { f.TxtObservacao.setText("Devolvido uma vez"); }, {"Observacao"}, "Devolvido uma vez"},
        {"value", [](F& f) { f.TxtValor.setText("1.275,50"); }, {"Valor"}, "1275.50"},
        {"due date", [](F& f) { f.TxtVencimento.setText("20/04/2026"); }, {"Vencimento"}, "2026-04-20"},
        {"customer retyped", [](F& f) { f.TxtCliente.setText("000012"); f.TxtNome.setText("Marmoraria Central"); },
         {"Cliente", "CodigoCliente"}, "Marmoraria Central"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = WholeRow(shop, "000200");
        auto& f = open();
        d.type("20\n1\n1234\n5678-9\n000200\n");
        ASSERT_EQ(buttons(f), (Buttons{false, true, true}));
        ASSERT_EQ(f.TxtNome.text(), "Padaria Estrela");
        ASSERT_EQ(f.TxtEmitente.text(), "José Da Silva");   // the account's first cheque
        c.edit(f);
        d.clearMessages();
        d.click(f.CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        const auto after = WholeRow(shop, "000200");
        EXPECT_EQ(ColumnsThatDiffer(before, after), c.written);
        if (!c.written.empty()) {
            const std::string column = *c.written.begin();
            EXPECT_EQ(shop.rows("SELECT CASE WHEN typeof(" + column + ") = 'real' THEN printf('%.2f', " + column
                                + ") ELSE substr(" + column + ", 1, 18) END FROM ChequeC WHERE Cheque = '000200'"),
                      std::vector<std::string>{c.readable});
        }
        f.unload();
    }
}

// Another workstation changes the cheque between its display here and the
// clerk's alteration of the remark or deletion: refused, nothing written,
// the other change standing. A change to another cheque stops nothing.
TEST_F(Found, AChequeChangedElsewhereIsNeitherAlteredNorDeleted)
{
    struct Elsewhere {
        const char* name;
        const char* sql;
        bool refused;
    };
    const Elsewhere changes[] = {
        {"value", "UPDATE ChequeC SET Valor = 60 WHERE Cheque = '000123'", true},
        {"due date", "UPDATE ChequeC SET Vencimento = '2026-04-15' WHERE Cheque = '000123'", true},
        {"customer", "UPDATE ChequeC SET CodigoCliente = '000020', Cliente = 'Padaria Estrela' WHERE Cheque = '000123'",
         true},
        {"emitter", "UPDATE ChequeC SET Correntista = 'Ana Lima', CgcCpf = '111.444.777-35' WHERE Cheque = '000123'",
         true},
        {"another cheque", "UPDATE ChequeC SET Valor = 60, Observacao = 'Outra' WHERE Cheque = '000200'", false},
    };
    for (const bool alter : {true, false}) {
        for (const Elsewhere& change : changes) {
            SCOPED_TRACE(std::string(alter ? "alter the remark, " : "delete, ") + change.name);
            shop.exec("DELETE FROM ChequeC");
            store("000123", "50", "2026-04-01");
            store("000200", "80", "2026-04-02");
            auto& f = find("000123");
            f.TxtObservacao.setText("Devolvido uma vez");
            testsupport::RunElsewhere(shop.path(), change.sql);
            const auto elsewhere = WholeRow(shop, "000123");
            d.clearMessages();
            const int beeps = d.beeps();
            if (!alter)
                d.answer(ui::mb::Yes);
            d.click(alter ? f.CmdAlterar : f.CmdExcluir);
            const auto after = WholeRow(shop, "000123");
            if (change.refused) {
                EXPECT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);
                EXPECT_EQ(d.lastMessage().style, 16);
                EXPECT_EQ(d.beeps(), beeps + 1);
                EXPECT_EQ(ColumnsThatDiffer(elsewhere, after), std::set<std::string>{});
            } else if (alter) {
                EXPECT_EQ(ColumnsThatDiffer(elsewhere, after), std::set<std::string>{"Observacao"});
                EXPECT_EQ(after.at("Observacao"), "'Devolvido uma vez'");
            } else {
                EXPECT_EQ(after.at("Valor"), "(no row)");
            }
            EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Observacao FROM ChequeC WHERE Cheque = '000200'"),
                      std::vector<std::string>{change.refused ? "80.00|Obs" : "60.00|Outra"});
            EXPECT_FALSE(shop.database().inTransaction());
            f.unload();
        }
    }
}

TEST_F(Register, AStoreThatFailsIsReportedAndTheChequeKept)
{
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON ChequeC BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    auto& f = open();
    typeUpToAccount("4321");
    d.type("77\nana\n\n52998224725\n10\n\n");
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_FALSE(d.lastMessage().text.empty());   // the database's own text goes to the log
    EXPECT_EQ(f.TxtCheque.text(), "77");
    EXPECT_TRUE(cheques().empty());
    shop.exec("DROP TRIGGER refuse");
    d.click(f.CmdGravar);
    EXPECT_EQ(cheques().size(), 1u);
}

// Another workstation stores the same cheque between the typing and the save:
// the save is refused, the other's cheque stays as it stored it.
TEST_F(Register, AChequeStoredElsewhereMeanwhileIsNotStoredTwice)
{
    auto& f = open();
    typeUpToAccount("4321");
    d.type("77\nana\n\n52998224725\n10\n\n");
    store("77", "30", "2026-04-01", "N", "4321");
    const auto before = cheques();
    d.clearMessages();
    d.answer(ui::mb::No);
    d.click(f.CmdGravar);
    EXPECT_FALSE(d.messages().empty());
    EXPECT_EQ(cheques(), before);
    EXPECT_EQ(f.TxtCheque.text(), "77");
}

TEST_F(Register, ClosesOnEscOrAMouseReleaseOnly)
{
    auto& f = open();
    f.CmdFechar.setFocus();
    d.press(ui::Key::Space);
    EXPECT_EQ(f.Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(d.isOpen("FrmCadastroCheque"));
}

}  // namespace
