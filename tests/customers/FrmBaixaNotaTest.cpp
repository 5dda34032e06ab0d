// The settlement window driven as a clerk does: the customer pair, choosing
// and taking out notes, the two phases, the totals, the checks of the settle
// button, a full settlement, and closing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "NotesFixture.h"
#include "support/MoneyBoxCases.h"
#include "support/SecondWorkstation.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmBaixaNota;
using customers::PesquisaNota;
using customers::PesquisaNotaSelecionada;

class FrmBaixaNotaTest : public customers_test::NotesFixture {
protected:
    FrmBaixaNotaTest()
    {
        note("000001", "000012", "1.000,00", rt::Date(2026, 1, 10), rt::Currency::parse("30").value());
        note("000002", "000012", "204,56", rt::Date(2026, 2, 10));
        note("000003", "000013", "50,00", rt::Date(2026, 2, 10));
    }
    void open() { f = &d.start<FrmBaixaNota>(); }
    // One pass choosing the given lines of the lookup (at least one).
    void choose(std::vector<int> lines, int more = ui::mb::No)
    {
        d.onModal<PesquisaNota>([this, lines](PesquisaNota& w) {
            lookupLines.clear();
            for (int i = 0; i < w.LstDados.listCount(); ++i)
                lookupLines.push_back(w.LstDados.list(i));
            // The first line by a click, the others added with Ctrl.
            for (std::size_t k = 0; k < lines.size(); ++k)
                d.chooseItem(w.LstDados, lines[k], k == 0 ? ui::Mod::None : ui::Mod::Ctrl);
            d.press(ui::Key::Enter);
        });
        d.answer(more);
        d.click(f->CmdSelecionaNota);
    }
    void customer12()
    {
        d.type(f->TxtCliente, "12\n");
    }
    // Customer 000012's chosen lines taken to payment, `typed` keyed into the
    // box of one form of payment.
    void pay(std::vector<int> lines, ui::CheckBox& form, ui::TextBox& box, const std::string& typed)
    {
        customer12();
        choose(std::move(lines));
        d.click(f->CmdEfetuarBaixa);
        d.click(form);
        d.click(box);
        d.type(typed);
    }

    FrmBaixaNota* f = nullptr;
    std::vector<std::string> lookupLines;
};

TEST_F(FrmBaixaNotaTest, OpensEmptyInTheSelectionPhase)
{
    open();
    EXPECT_EQ(f->caption(), "Baixa de Notas");
    EXPECT_EQ(d.focused(), &f->TxtCliente);
    EXPECT_FALSE(f->CmdEfetuarBaixa.enabled());
    EXPECT_FALSE(f->CmdBaixar.enabled());
    EXPECT_FALSE(f->ChkRetirarJuros.visible());
    EXPECT_FALSE(f->TxtHistorico.visible());
    EXPECT_EQ(f->TxtData.text(), "__/__/____");
    EXPECT_TRUE(f->CmdLimpar.enabled());
}

TEST_F(FrmBaixaNotaTest, TheCustomerPairFindsByCodeAndByNameAndRefusesTheUnknown)
{
    open();
    customer12();
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(f->TxtDescCliente.text(), "Maria Da Silva");
    EXPECT_EQ(d.focused(), &f->CmdSelecionaNota);

    d.click(f->TxtCliente);
    d.press(ui::Key::End);
    for (int i = 0; i < 6; ++i)
        d.press(ui::Key::Back);
    EXPECT_EQ(f->TxtDescCliente.text(), "");   // emptying the code empties the name
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cliente não está cadastrado.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtCliente);

    d.press(ui::Key::Enter);   // empty code: on to the name
    EXPECT_EQ(d.focused(), &f->TxtDescCliente);
    d.type("mar");
    EXPECT_EQ(f->TxtDescCliente.text(), "Maria Da Silva");
    EXPECT_EQ(f->TxtDescCliente.selStart(), 3);
    d.press(ui::Key::Back);
    EXPECT_EQ(f->TxtDescCliente.text(), "Mar");
    d.press(ui::Key::Back);
    EXPECT_EQ(f->TxtDescCliente.text(), "Ma");   // no completion after a deletion
    d.type("ria da silva\n");
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(d.focused(), &f->CmdSelecionaNota);
}

TEST_F(FrmBaixaNotaTest, ChoosingNotesShowsTheirTotalAndTheInterestBox)
{
    open();
    customer12();
    choose({0, 1});
    ASSERT_EQ(lookupLines.size(), 2u);
    EXPECT_EQ(lookupLines[0], "000001  10/01/2026       1.000,00       30,00       1.030,00    000100");
    EXPECT_EQ(f->LblValor.caption(), "1.234,56");
    EXPECT_EQ(f->TotalJuros, rt::Currency::parse("30").value());
    EXPECT_TRUE(f->ChkRetirarJuros.visible());
    EXPECT_TRUE(f->CmdEfetuarBaixa.enabled());
    EXPECT_EQ(d.messages().back().text, "Deseja selecionar mais notas p/ baixa?");
    EXPECT_EQ(d.focused(), &f->CmdEfetuarBaixa);

    d.click(f->ChkRetirarJuros);
    EXPECT_EQ(f->LblValor.caption(), "1.204,56");
    d.click(f->ChkRetirarJuros);

    // A second pass lists only what is not held yet: nothing left here.
    d.onModal<PesquisaNota>([&](PesquisaNota& w) {
        EXPECT_EQ(w.LstDados.listCount(), 0);
        EXPECT_EQ(w.LblTotalGeral.caption(), "0,00");
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdSelecionaNota);
    EXPECT_EQ(f->LblValor.caption(), "1.234,56");

    // Taking the note with interest out hides the interest box.
    d.onModal<PesquisaNotaSelecionada>([&](PesquisaNotaSelecionada& w) {
        d.chooseItem(w.LstDados, 0);
        d.answer(ui::mb::Yes);
        d.click(w.CmdRetirarNota);
        EXPECT_EQ(w.LstDados.listCount(), 1);
        d.click(w.CmdVoltar);
    });
    d.click(f->CmdRetiraNota);
    EXPECT_EQ(d.lastMessage().text, "Deseja retirar a nota nº 000001 da baixa de notas?");
    EXPECT_EQ(f->LblValor.caption(), "204,56");
    EXPECT_FALSE(f->ChkRetirarJuros.visible());
    EXPECT_TRUE(f->CmdEfetuarBaixa.enabled());

    // Entering the code box drops the selection.
    d.click(f->TxtCliente);
    EXPECT_EQ(f->LblValor.caption(), "");
    EXPECT_FALSE(f->CmdEfetuarBaixa.enabled());
    EXPECT_FALSE(ui::Instance<PesquisaNotaSelecionada>::loaded());
}

TEST_F(FrmBaixaNotaTest, ThePaymentPhaseShowsTotalsThatFollowTheEntries)
{
    open();
    customer12();
    choose({0, 1});
    d.click(f->CmdEfetuarBaixa);
    EXPECT_FALSE(f->TxtCliente.enabled());
    EXPECT_FALSE(f->ChkRetirarJuros.enabled());
    EXPECT_EQ(d.focused(), &f->ChkDinheiro);
    EXPECT_EQ(f->LblValorTotal.caption(), "1.234,56");
    EXPECT_EQ(f->LblValorBaixado.caption(), "0,00");
    EXPECT_EQ(f->LblSaldo.caption(), "-1.234,56");

    d.click(f->ChkDinheiro);
    EXPECT_EQ(f->TxtDinheiro.text(), "0,00");
    d.click(f->TxtDinheiro);
    d.type("1000");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtDinheiro.text(), "1.000,00");
    EXPECT_EQ(f->LblValorBaixado.caption(), "1.000,00");
    EXPECT_EQ(f->LblSaldo.caption(), "-234,56");

    // Ten per cent with no kind chosen: 123,456 off.
    d.click(f->TxtDesconto);
    d.type("10");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->LblValorTotal.caption(), "1.111,10");
    d.click(f->OptR1);
    d.click(f->TxtDesconto);
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->LblValorTotal.caption(), "1.224,56");

    // Typing 1, 2, full stop, 5 gives 12,5; a second comma is refused.
    d.click(f->ChkCheque);
    d.click(f->TxtCheque);
    d.type("12.5,");
    EXPECT_EQ(f->TxtCheque.text(), "12,5");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCheque.text(), "12,50");

    // Unticking "Outros" hides its history but keeps the code.
    d.click(f->ChkOutros);
    EXPECT_TRUE(f->TxtHistorico.visible());
    f->TxtHistorico.setText("20");
    d.click(f->ChkOutros);
    EXPECT_FALSE(f->TxtHistorico.visible());
    EXPECT_EQ(f->TxtOutros.text(), "");
    d.click(f->ChkOutros);
    EXPECT_EQ(f->TxtHistorico.text(), "20");
}

TEST_F(FrmBaixaNotaTest, TheSettleButtonChecksItsEntriesInOrder)
{
    open();
    customer12();
    choose({1});
    d.click(f->CmdEfetuarBaixa);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Por favor, selecione no mínimo uma forma de pagamento.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_EQ(d.focused(), &f->ChkDinheiro);

    d.click(f->ChkDinheiro);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text,
              "O campo referente ao valor em dinheiro não deve ficar vazio ou igual a zero.");
    EXPECT_EQ(d.focused(), &f->TxtDinheiro);

    d.type("204,56");
    d.click(f->ChkOutros);
    d.click(f->TxtOutros);
    d.type("5");
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao histórico de outros não deve ficar vazio ou igual a zero.");
    d.click(f->ChkOutros);

    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente a data de processamento da baixa não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.press(ui::Key::Enter);   // today
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtAutoriza);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "O campo referente ao responsável pela baixa não deve ficar vazio.");
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
}

// Every amount of the settlement (the discount in reais, cash, cheque, card
// and other) keeps to the money rule, left with the mouse, confirmed with
// Enter, or settled straight from the screen: nothing is stored from a
// refused amount, and the settlement then typed is stored as shown.
TEST_F(FrmBaixaNotaTest, TheAmountsAreHeldToTheMoneyRule)
{
    open();
    customer12();
    choose({1});
    d.click(f->CmdEfetuarBaixa);
    for (ui::CheckBox* form : {&f->ChkDinheiro, &f->ChkCheque, &f->ChkCartao, &f->ChkOutros})
        d.click(*form);
    d.click(f->OptR1);
    const auto stored = [&] {
        auto rows = notes();
        for (const auto& row : card())
            rows.push_back(row);
        for (const auto& row : shop.rows("SELECT Codigo, Valor FROM NotaBaixa"))
            rows.push_back(row);
        return rows;
    };
    for (ui::TextBox* box : {&f->TxtDesconto, &f->TxtDinheiro, &f->TxtCheque, &f->TxtCartao, &f->TxtOutros}) {
        testsupport::ExpectMoneyBoxRule(d, *box, f->OptR1, [] {}, stored, core::ZeroOrMore);
        testsupport::ExpectMoneyBoxRefusals(d, *box, [] {}, stored, core::ZeroOrMore);
    }
    for (ui::CheckBox* form : {&f->ChkCheque, &f->ChkCartao, &f->ChkOutros})
        d.click(*form);
    d.click(f->TxtDinheiro);
    d.type("204,56\n\n1\n\n");
    ASSERT_EQ(d.focused(), &f->CmdBaixar);
    f->TxtDesconto.setText("-5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, core::NotNegativeText);
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
    d.click(f->CmdBaixar);
    EXPECT_EQ(notes()[1], "000002|S|204.56|");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), std::vector<std::string>{"204.56"});
}

// A discount above the selected notes (204,56 here) is refused at "Baixar",
// whichever kind was chosen for it, with the entries kept and nothing
// stored; a discount of the whole is taken.
TEST_F(FrmBaixaNotaTest, ADiscountAboveTheSelectedNotesIsRefusedAtBaixar)
{
    open();
    pay({1}, f->ChkDinheiro, f->TxtDinheiro, "1\n\n1\n");
    const struct {
        ui::OptionButton* kind;
        const char* typed;
        bool refused;
    } cases[] = {
        {&f->OptR1, "204,57", true},
        {&f->OptP1, "100,01", true},
        {&f->OptR1, "204,56", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        d.click(*c.kind);
        d.click(f->TxtDesconto);
        d.press('A', ui::Mod::Ctrl);
        d.type(c.typed);
        d.clearMessages();
        if (!c.refused)
            d.answer(ui::mb::No);   // the 1,00 handed back as change
        d.click(f->CmdBaixar);
        EXPECT_EQ(d.pendingAnswers(), 0);
        if (!c.refused)
            break;
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! O desconto não pode ser maior que o valor total das notas "
                                        "selecionadas para baixa.");
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(d.focused(), &f->TxtDesconto);
        EXPECT_EQ(f->TxtDesconto.text(), c.typed);
        EXPECT_TRUE(shop.rows("SELECT * FROM NotaBaixa").empty());
        EXPECT_TRUE(card().empty());
    }
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), printf('%.2f', Desconto) FROM NotaBaixa"),
              std::vector<std::string>{"204.56|204.56"});
    EXPECT_EQ(shop.rows("SELECT Historico, printf('%.2f', Valor) FROM LancCliente WHERE Historico IN ('005', '007') "
                        "ORDER BY Codigo2"),
              (std::vector<std::string>{"005|0.00", "007|204.56"}));
    EXPECT_EQ(notes()[1], "000002|S|204.56|");
}

TEST_F(FrmBaixaNotaTest, ASettlementFromTheScreenIsStoredAndTheScreenCleared)
{
    open();
    pay({0, 1}, f->ChkDinheiro, f->TxtDinheiro, "1234,56\n");
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.type("\n");
    d.type("1\n");
    EXPECT_EQ(f->LblDescAutoriza.caption(), "Gerente Paulo");
    EXPECT_EQ(d.focused(), &f->TxtObservacao);
    d.type("pago em dia\n");
    EXPECT_EQ(f->TxtObservacao.text(), "Pago Em Dia");
    EXPECT_EQ(d.focused(), &f->CmdBaixar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(notes()[0], "000001|S|1030.00|30.00");
    EXPECT_EQ(notes()[1], "000002|S|204.56|");
    EXPECT_EQ(card(), (std::vector<std::string>{"005|1234.5600", "008|30.0000"}));
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_EQ(f->LblValor.caption(), "");
    EXPECT_FALSE(f->CmdEfetuarBaixa.enabled());
    EXPECT_TRUE(f->TxtCliente.enabled());
    EXPECT_EQ(d.focused(), &f->TxtCliente);
}

// A late note of 100,00 at 3 % a month paid in part: the balance the screen
// shows before "Baixar" is what the customer owes after it, on the card and
// by the notes.
TEST_F(FrmBaixaNotaTest, APartPaymentOfALateNoteLeavesOwingWhatTheScreenShowed)
{
    struct Case {
        int daysLate;
        const char* owedBefore;
        const char* cash;
        const char* balance;
    };
    const Case cases[] = {
        {51, "105,10", "50,00", "-55,10"},
        {51, "105,10", "3,00", "-102,10"},   // less than the interest
        {181, "118,10", "10,00", "-108,10"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        saleNote("000001", "000012", "100,00", rt::Date(2026, 3, 2).addDays(-c.daysLate));
        rerun();
        customer12();
        choose({0});
        EXPECT_EQ(f->LblValor.caption(), c.owedBefore);
        d.click(f->CmdEfetuarBaixa);
        d.click(f->ChkDinheiro);
        d.click(f->TxtDinheiro);
        d.type(std::string(c.cash) + "\n");
        EXPECT_EQ(f->LblSaldo.caption(), c.balance);
        d.type("\n");
        d.type("1\n");
        d.type("\n");
        ASSERT_EQ(d.focused(), &f->CmdBaixar);
        d.press(ui::Key::Enter);
        const rt::Currency balance = rt::Currency::parse(c.balance).value();
        EXPECT_EQ(core::CustomerBalance("000012"), balance);
        EXPECT_EQ(notesDebt(), -balance);
        EXPECT_EQ(d.focused(), &f->TxtCliente);
    }
}

// The cash box shows "0,00" once ticked; entered by the mouse, by Tab or by
// Enter its whole text is selected, so the amount typed replaces it, and
// Ctrl+A selects it again.
TEST_F(FrmBaixaNotaTest, TheCashBoxIsEnteredWhollySelectedOnEveryWayIn)
{
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"mouse", [&] { d.click(f->TxtDinheiro); }},
        {"Tab", [&] {
             d.click(f->TxtDesconto);
             d.press(ui::Key::Tab);
         }},
        {"Enter", [&] {
             d.click(f->TxtDesconto);
             d.press(ui::Key::Enter);
         }},
    };
    std::vector<std::string> settled;
    open();
    for (const auto& [route, enter] : routes) {
        SCOPED_TRACE(route);
        customer12();
        choose({1});
        d.click(f->CmdEfetuarBaixa);
        d.click(f->ChkDinheiro);
        enter();
        ASSERT_EQ(d.focused(), &f->TxtDinheiro);
        EXPECT_EQ(f->TxtDinheiro.selText(), "0,00");
        d.type("10,00");
        EXPECT_EQ(f->TxtDinheiro.text(), "10,00");
        d.press('A', ui::Mod::Ctrl);
        EXPECT_EQ(f->TxtDinheiro.selText(), "10,00");
        d.type("10,00\n\n1\n\n");
        d.press(ui::Key::Enter);
        settled.push_back("10.00");
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM NotaBaixa"), settled);
    }
}

TEST_F(FrmBaixaNotaTest, ACancelledSurplusKeepsEveryEntry)
{
    open();
    pay({1}, f->ChkDinheiro, f->TxtDinheiro, "300\n\n1\n");
    d.answer(ui::mb::Cancel);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().style, 291);
    EXPECT_EQ(f->TxtDinheiro.text(), "300,00");
    EXPECT_EQ(f->TxtCliente.text(), "000012");
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
    EXPECT_TRUE(card().empty());
    d.click(f->CmdLimpar);
    EXPECT_EQ(f->TxtDinheiro.text(), "");
    EXPECT_TRUE(f->TxtCliente.enabled());
}

// A settlement is stored under the day it runs, so the date box never keeps
// another day, whichever way the day reaches it: the box shows today, says
// so, and the focus moves on as it does for today. No manager's password is
// asked for.
TEST_F(FrmBaixaNotaTest, TheDateBoxShowsTodayForAnyOtherDayAndSaysSo)
{
    open();
    pay({1}, f->ChkDinheiro, f->TxtDinheiro, "10\n");
    bool passwordAsked = false;
    core::WindowOverride prompt("FrmSenhaGeral", [&] { passwordAsked = true; });
    std::string picked;
    core::WindowOverride calendar("FrmCalen", [&] { core::SelectedCalendarDate = picked; });
    const auto digits = [](std::string day) {
        std::erase(day, '/');
        return day;
    };
    const std::pair<const char*, std::function<void(const std::string&)>> routes[] = {
        {"typed, Tab", [&](const std::string& day) {
             d.click(f->TxtData);
             d.type(digits(day));
             d.press(ui::Key::Tab);
         }},
        {"typed, Enter", [&](const std::string& day) {
             d.click(f->TxtData);
             d.type(digits(day) + "\n");
         }},
        {"F2", [&](const std::string& day) {
             picked = day;
             d.click(f->TxtData);
             d.press(ui::Key::F2);
             d.press(ui::Key::Tab);
         }},
        {"calendar button", [&](const std::string& day) {
             picked = day;
             d.click(f->CmdData);
         }},
    };
    for (const auto& [route, put] : routes) {
        SCOPED_TRACE(route);
        std::size_t before = d.messages().size();
        put("02/03/2026");
        EXPECT_EQ(d.messages().size(), before);
        EXPECT_EQ(f->TxtData.text(), "02/03/2026");
        const ui::Control* onward = d.focused();
        for (const char* day : {"01/03/2026", "03/03/2026", "15/04/2025"}) {
            SCOPED_TRACE(day);
            before = d.messages().size();
            put(day);
            ASSERT_EQ(d.messages().size(), before + 1);
            EXPECT_EQ(d.lastMessage().text, "Atenção!!! A baixa de notas é gravada sempre com a data de hoje.");
            EXPECT_EQ(d.lastMessage().style, 48);
            EXPECT_EQ(f->TxtData.text(), "02/03/2026");
            EXPECT_EQ(d.focused(), onward);
        }
    }
    EXPECT_FALSE(passwordAsked);
    d.click(f->TxtData);
    f->TxtData.setText("31/02/2026");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
    EXPECT_EQ(f->TxtData.text(), "31/02/2026");   // kept to be mended
    EXPECT_EQ(d.focused(), &f->TxtData);
}

// Whatever day was put in the box, and however "Baixar" is reached, the day
// the box shows while the settlement is stored is the day stored on the
// settlement and on the customer's card. After midnight the press brings
// the new day's upkeep first: the note listed with yesterday's interest is
// refused once, and chosen again it is settled with today's.
TEST_F(FrmBaixaNotaTest, TheDayStoredIsTheDayTheBoxShowsAtBaixar)
{
    core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "01/03/2026"; });
    // The cheque register opens once the settlement is committed, with the
    // screen still as it was at "Baixar".
    std::string shown;
    std::vector<std::string> stored;
    core::WindowOverride cheques("FrmCadastroChequeBaixa", [&] {
        shown = f->TxtData.text();
        stored = shop.rows("SELECT Processamento FROM NotaBaixa UNION ALL "
                           "SELECT Processamento FROM LancCliente WHERE Historico IN ('005', '004')");
    });
    struct Case {
        const char* how;
        std::function<void()> settle;
        const char* note = "000002|S|204.56|";   // the note afterwards
        std::size_t dated = 3;                     // rows dated: settlement, its "005", the "004"
    };
    const Case cases[] = {
        {"another day from the calendar", [&] {
             d.click(f->CmdData);
             d.type("1\n");
             d.click(f->CmdBaixar);
         }},
        {"another day typed, settled by Alt+B without leaving the box", [&] {
             d.type("\n1\n");
             d.click(f->TxtData);
             d.type("01032026");
             // The box's word on the day takes the key, as it takes a click.
             d.press('B', ui::Mod::Alt);
             EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM NotaBaixa"), std::vector<std::string>{"0"});
             d.press('B', ui::Mod::Alt);
         }},
        {"today filled in, settled after midnight", [&] {
             d.type("\n1\n");
             d.clock().set(rt::DateTime(rt::Date(2026, 3, 3), 0, 5));
             d.click(f->CmdBaixar);
             EXPECT_EQ(d.lastMessage().text, "Atenção!!! Os juros de uma ou mais notas selecionadas foram atualizados "
                                              "pelo reajuste de débitos depois que elas foram selecionadas. "
                                              "Selecione-as novamente para baixá-las com os juros de hoje.");
             EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM NotaBaixa"), std::vector<std::string>{"0"});
             // The answer to the cheques' question waits for the stored one.
             d.dropAnswers();
             d.click(f->CmdLimpar);
             pay({1}, f->ChkCheque, f->TxtCheque, "208,86\n");
             d.type("\n1\n");
             d.answer(ui::mb::Yes);
             d.click(f->CmdBaixar);
         }, "000002|S|208.86|4.30", 4},   // and the day's upkeep's own "004"
    };
    open();
    for (const auto& [how, settle, note, dated] : cases) {
        SCOPED_TRACE(how);
        d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 23, 50));
        for (const char* table : {"LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        shop.exec("UPDATE Nota SET Baixado = 'N', ValorPago = NULL WHERE Codigo = '000002'");
        shown.clear();
        stored.clear();
        pay({1}, f->ChkCheque, f->TxtCheque, "204,56\n");
        ASSERT_EQ(d.focused(), &f->TxtData);
        const std::size_t before = d.messages().size();
        d.answer(ui::mb::Yes);   // the cheques registered now
        settle();
        EXPECT_EQ(d.pendingAnswers(), 0);
        ASSERT_GT(d.messages().size(), before);
        EXPECT_EQ(d.messages()[before].text, "Atenção!!! A baixa de notas é gravada sempre com a data de hoje.");
        EXPECT_EQ(shown, rt::today().toBr());
        EXPECT_EQ(stored, std::vector<std::string>(dated, shown));
        EXPECT_EQ(notes()[1], note);
    }
}

TEST_F(FrmBaixaNotaTest, TheCloseButtonClosesOnlyOnTheMouse)
{
    open();
    d.click(f->TxtCliente);
    f->CmdFechar.setFocus();
    d.press(ui::Key::Space);
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_TRUE(d.isOpen("FrmBaixaNota"));
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmBaixaNota"));
}

}  // namespace

namespace {

// Two notes of 100,00 from a sale, not due yet, each with its debit on the
// customer's card.
class SettlementAsShownTest : public FrmBaixaNotaTest {
protected:
    void twoSaleNotes()
    {
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens"})
            shop.exec(std::string("DELETE FROM ") + table);
        saleNote("000001", "000012", "100,00", rt::Date(2026, 4, 10));
        saleNote("000002", "000012", "100,00", rt::Date(2026, 5, 10));
    }
    // From the cash box on to "Baixar": today, the authoriser, no remarks.
    void dateAndAuthoriser()
    {
        d.click(f->TxtData);
        d.type("\n1\n");
        ASSERT_EQ(d.focused(), &f->TxtObservacao);
    }
};

// The discount's kind switched after the amounts were typed: the totals
// follow the switch at once, and "Baixar" stores what they then show, the
// surplus question asked when they show a balance. The card keeps to the
// notes (a surplus credited is the customer's credit, with money behind it).
TEST_F(SettlementAsShownTest, TheSwitchedDiscountKindIsStoredAsTheTotalsShowIt)
{
    struct Case {
        const char* name;
        bool percentFirst;   // "%" then "R$", or "R$" then "%"
        const char* cash;
        const char* toPay, *balance;   // the totals after the switch
        int surplusAnswer;             // 0: no surplus, no question
        const char* header;            // Valor|Desconto|Dinheiro
        std::vector<std::string> card;
        std::vector<std::string> notes;
        const char* credit;
    };
    const Case cases[] = {
        {"R$ to %, the cash shown before", false, "190", "180,00", "10,00", ui::mb::No, "200.00|20.00|190.00",
         {"005|180.0000", "007|20.0000"}, {"000001|S|100.00|", "000002|S|100.00|"}, "0"},
        {"R$ to %, more cash", false, "200", "180,00", "20,00", ui::mb::Yes, "220.00|20.00|200.00",
         {"005|180.0000", "007|20.0000", "006|20.0000"}, {"000001|S|100.00|", "000002|S|100.00|"}, "20"},
        {"% to R$, the cash shown before", true, "180", "190,00", "-10,00", 0, "190.00|10.00|180.00",
         {"005|180.0000", "007|10.0000"}, {"000001|S|100.00|", "000002|N|90.00|"}, "0"},
        {"% to R$, more cash", true, "200", "190,00", "10,00", ui::mb::Yes, "210.00|10.00|200.00",
         {"005|190.0000", "007|10.0000", "006|10.0000"}, {"000001|S|100.00|", "000002|S|100.00|"}, "10"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twoSaleNotes();
        customer12();
        choose({0, 1});
        d.click(f->CmdEfetuarBaixa);
        d.click(f->ChkDinheiro);
        d.click(c.percentFirst ? f->OptP1 : f->OptR1);
        d.click(f->TxtDesconto);
        d.type("10\n");
        ASSERT_EQ(d.focused(), &f->TxtDinheiro);
        d.type(std::string(c.cash) + "\n");
        d.click(c.percentFirst ? f->OptR1 : f->OptP1);
        EXPECT_EQ(f->LblValorTotal.caption(), c.toPay);
        EXPECT_EQ(f->LblValorBaixado.caption(), std::string(c.cash) + ",00");
        EXPECT_EQ(f->LblSaldo.caption(), c.balance);
        dateAndAuthoriser();
        d.clearMessages();
        if (c.surplusAnswer)
            d.answer(c.surplusAnswer);
        d.click(f->CmdBaixar);
        EXPECT_EQ(d.pendingAnswers(), 0);
        if (c.surplusAnswer) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, std::string("Atenção!!! Há um saldo na baixa de notas de R$ ") + c.balance
                                                + ".\r\rDeseja reverter este saldo em CRÉDITO na ficha do cliente?");
        } else {
            EXPECT_TRUE(d.messages().empty());
        }
        EXPECT_EQ(shop.rows("SELECT printf('%.2f|%.2f|%.2f', Valor, Desconto, Dinheiro) FROM NotaBaixa"),
                  std::vector<std::string>{c.header});
        std::vector<std::string> settlementCard;
        for (const std::string& entry : card())
            if (entry.rfind("002|", 0) != 0 && entry.rfind("004|", 0) != 0)
                settlementCard.push_back(entry);
        EXPECT_EQ(settlementCard, c.card);
        EXPECT_EQ(notes(), c.notes);
        expectCardMatchesNotes(rt::Currency::parse(c.credit).value());
        EXPECT_EQ(d.focused(), &f->TxtCliente);
    }
}

// What is paid under "Outros" lowers the debt: its history is a credit
// history, a debit one refused at the box however it came there; one turned
// to a debit elsewhere before "Baixar" stops the settlement with nothing
// stored.
TEST_F(SettlementAsShownTest, TheOtherHistoryIsACreditHistory)
{
    twoSaleNotes();
    open();
    pay({0}, f->ChkOutros, f->TxtOutros, "100\n");
    ASSERT_EQ(d.focused(), &f->TxtHistorico);
    core::WindowOverride lookup("PesquisaHistorico", [] { core::SelectedHistoryCode = "8"; });
    const std::pair<const char*, std::function<void()>> routes[] = {
        {"typed, Enter", [&] { d.type("8\n"); }},
        {"typed, Tab", [&] {
             d.type("8");
             d.press(ui::Key::Tab);
         }},
        {"lookup by Enter", [&] { d.press(ui::Key::Enter); }},
        {"lookup button", [&] { d.click(f->CmdHistorico); }},
    };
    for (const auto& [route, put] : routes) {
        SCOPED_TRACE(route);
        d.clearMessages();
        put();
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! O histórico de outros deve ser um histórico de crédito.");
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(f->TxtHistorico.text(), "");
        EXPECT_EQ(f->LblDescHistorico.caption(), "");
        EXPECT_EQ(d.focused(), &f->TxtHistorico);
    }
    d.type("20\n");
    EXPECT_EQ(f->LblDescHistorico.caption(), "Vale Troca");
    EXPECT_EQ(d.focused(), &f->TxtData);
    d.type("\n1\n");

    const auto stored = [&] { return shop.rows("SELECT COUNT(*) FROM NotaBaixa UNION ALL SELECT COUNT(*) FROM LancCliente"); };
    const auto before = stored();
    testsupport::RunElsewhere(shop.path(), "UPDATE Historico SET Tipo = 'D' WHERE Codigo = '020'");
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O histórico de outros deve ser um histórico de crédito.");
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(notes()[0], "000001|N||");
    EXPECT_EQ(f->TxtHistorico.text(), "020");

    testsupport::RunElsewhere(shop.path(), "UPDATE Historico SET Tipo = 'C' WHERE Codigo = '020'");
    d.click(f->CmdBaixar);
    EXPECT_EQ(notes()[0], "000001|S|100.00|");
    EXPECT_EQ(card(), (std::vector<std::string>{"002|100.0000", "002|100.0000", "005|0.0000", "020|100.0000"}));
    expectCardMatchesNotes();
}

}  // namespace
