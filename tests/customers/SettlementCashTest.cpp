// What a note settlement leaves in the cash and what the reversal of its
// notes gives back, followed through the cash closings: a settlement run as
// the settlement screen hands it over, the day closed, each note reversed on
// the note maintenance window on a later day (the second one after that
// day's closing), and the days closed again. Every stored balance moves by
// exactly the cash the shop kept, less what the cash book gave back: a
// discount is never money, an uncredited surplus is change, a credited one
// stays in the cash as the customer's credit on the card, cheques and cards
// never reach the drawer, and a reversal gives back in cash only the cash
// part (the other forms go back in their own form, recorded on the
// settlement).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <variant>

#include "NotesFixture.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "finance/CashSheet.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportJob.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::SettlementEntries;
using customers::SettlementRun;
using customers::SettlementTotals;
using finance::CashClosing;
using rt::Currency;

Currency Money(const std::string& text)
{
    return text.empty() ? Currency() : Currency::parse(text).value();
}

std::string Shown(Currency amount)
{
    return rt::Format(rt::Value(amount), "##,##0.00");
}

// Notes of customer 000012, each with its sale's debit on the card; in the
// interest row A is overdue, with 5,10 of interest to today.
struct Note {
    const char* code;
    const char* value;
    rt::Date due;
};
const Note A{"000001", "100,00", rt::Date(2026, 4, 10)};
const Note B{"000002", "60,00", rt::Date(2026, 5, 10)};
const Note OverdueA{"000001", "100,00", rt::Date(2026, 1, 10)};
const Note SixtyA{"000001", "60,00", rt::Date(2026, 4, 10)};
const Note FortyB{"000002", "40,00", rt::Date(2026, 5, 10)};

struct Reversal {
    const char* note;
    const char* givenBack;   // the reversal's cash-book entry: its cash alone
};

struct Case {
    const char* name;
    std::vector<Note> notes;   // settled together
    const char* interest;      // of the overdue note, charged by the settlement ("" for none)
    const char* discount;      // in R$
    const char* cash;          // handed over
    const char* cheque;        // handed over
    int surplusAnswer;         // to "Deseja reverter este saldo em CRÉDITO...?"; 0 when no surplus
    const char* sheetCash;     // the settlement on the day's sheet
    const char* sheetCheque;
    std::vector<Reversal> reversals;   // in order
    const char* card = "";             // handed over
    // The cash into the drawer when it is not the sheet's cash line: change
    // for a cheque paid out of the drawer comes off the cheque on the sheet.
    const char* drawerCash = nullptr;
};

const char* DrawerCash(const Case& c)
{
    return c.drawerCash ? c.drawerCash : c.sheetCash;
}

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The money the shop kept of the settlement: what was handed over less the
// change handed back.
Currency Kept(const Case& c, Currency toPay)
{
    const Currency handed = Money(c.cash) + Money(c.cheque) + Money(c.card);
    return c.surplusAnswer == ui::mb::No ? toPay : handed;
}

const Case Cases[] = {
    {"OneNoteWithADiscount", {A}, "", "10,00", "90,00", "", 0, "90", "0", {{"000001", "90"}}},
    {"OneNoteWithAChequePart", {A}, "", "", "40,00", "60,00", 0, "40", "60", {{"000001", "40"}}},
    {"OneNoteWithASurplusCredited", {A}, "", "", "120,00", "", ui::mb::Yes, "120", "0", {{"000001", "100"}}},
    {"OneNoteWithASurplusNotCredited", {A}, "", "", "120,00", "", ui::mb::No, "100", "0", {{"000001", "100"}}},
    // The change for a cheque larger than the note comes out of the drawer:
    // the sheet lists the cheque less it, as the settlement holds it; the
    // note went back by the cheque, none by the cash.
    {"OneNoteByAChequeWithChangeInCash", {A}, "", "", "", "120,00", ui::mb::No, "0", "100", {{"000001", "0"}}, "",
     "-20"},
    {"OneNoteWithItsInterest", {OverdueA}, "5,10", "", "105,10", "", 0, "105,10", "0", {{"000001", "105,10"}}},
    // Each reversed note takes back what its item paid; the notes reversed
    // last give up the discount.
    {"TwoNotesWithADiscount", {A, B}, "", "10,00", "150,00", "", 0, "150", "0",
     {{"000001", "100"}, {"000002", "50"}}},
    {"TwoNotesWithADiscountReversedLastFirst", {A, B}, "", "10,00", "150,00", "", 0, "150", "0",
     {{"000002", "60"}, {"000001", "90"}}},
    // Each note goes back by cash and cheque as the settlement still holds
    // them: 100,00 of 60,00 + 100,00 is 37,50 and 62,50, then the rest.
    {"TwoNotesWithAChequePart", {A, B}, "", "", "60,00", "100,00", 0, "60", "100",
     {{"000001", "37,50"}, {"000002", "22,50"}}},
    {"TwoNotesWithASurplusCredited", {A, B}, "", "", "200,00", "", ui::mb::Yes, "200", "0",
     {{"000002", "60"}, {"000001", "100"}}},
    {"TwoNotesWithASurplusNotCredited", {A, B}, "", "", "200,00", "", ui::mb::No, "160", "0",
     {{"000001", "100"}, {"000002", "60"}}},
    // 120,00 and 10,00 of discount pay A and 30,00 of B.
    {"TwoNotesOnePaidInPartWithADiscount", {A, B}, "", "10,00", "120,00", "", 0, "120", "0",
     {{"000002", "30"}, {"000001", "90"}}},
    // 60,00 in cash and 40,00 by card: the drawer holds the 60,00 alone, and
    // the 60,00 note gives back 36,00 of it (the card takes back 24,00).
    {"TwoNotesWithACardPart", {SixtyA, FortyB}, "", "", "60,00", "", 0, "60", "0",
     {{"000001", "36"}, {"000002", "24"}}, "40,00"},
};

class SettlementCashTest : public customers_test::NotesFixture, public ::testing::WithParamInterface<Case> {
protected:
    SettlementCashTest()
    {
        shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-01', SaldoCaixa = '100,00'");
        aClerkWhoTypesTodaysDate();
    }

    // Settles the case's notes as the settlement screen hands them over, and
    // gives back the amount to pay after the discount.
    Currency settle(const Case& c)
    {
        Currency base;
        SettlementEntries e;
        for (const Note& n : c.notes) {
            saleNote(n.code, "000012", n.value, n.due);
            base += Money(n.value);
        }
        if (*c.interest) {
            rerun();
            EXPECT_EQ(shop.database().scalar("SELECT SUM(Juros) FROM Nota").toCurrency(), Money(c.interest));
            base += Money(c.interest);
            e.interestShown = true;
            e.totalInterest = Money(c.interest);
        }
        for (const Note& n : c.notes)
            e.noteLines.push_back(line(n.code));
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        const SettlementTotals totals =
            SettlementTotals::Compute(base, c.discount, true, c.cash, c.cheque, c.card, "");
        e.selectedTotal = Shown(base);
        e.discountText = c.discount;
        e.discountInReais = true;
        e.cash = c.cash;
        e.cheque = c.cheque;
        e.card = c.card;
        if (c.surplusAnswer)
            d.answer(c.surplusAnswer);
        if (*c.cheque)
            d.answer(ui::mb::No);   // no cheques registered now
        EXPECT_TRUE(SettlementRun(e).RunSettlement());
        EXPECT_EQ(d.pendingAnswers(), 0);
        return totals.toPay;
    }

    void reverse(const std::string& note)
    {
        auto& f = ui::Instance<customers::FrmManutencaoNota>::loaded() ? ui::form<customers::FrmManutencaoNota>()
                                                                        : d.start<customers::FrmManutencaoNota>();
        d.click(f.TxtCliente);
        d.type("12\n");
        d.type(f.TxtNota, note + "\n");
        d.answer(ui::mb::Yes);
        d.click(f.CmdExtornar);
        EXPECT_EQ(f.TxtNota.text(), "");   // reversed and cleared
    }

    // The next morning, the day's upkeep already run.
    void setToday(rt::Date day)
    {
        d.clock().set(rt::DateTime(day, 9));
        const core::UndatedWrite asTheUpkeepStoresIt;
        shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {day});
    }

    Currency close(rt::Date day)
    {
        finance::CashSheet sheet{day, {}, {}, {}};
        EXPECT_EQ(CashClosing::Close(shop.database(), sheet), CashClosing::Closing::Stored);
        return CashClosing::StoredBalance(shop.database());
    }

    // The last closing's stored balance plus what it did not count: the
    // opening of the sheet of a day after every movement.
    Currency storedPlusUncounted() { return CashClosing::Build(shop.database(), rt::Date(2026, 3, 31)).openingBalance; }
};

TEST_P(SettlementCashTest, EveryClosingMovesByWhatTheShopKept)
{
    const Case& c = GetParam();
    const rt::Date settled{2026, 3, 2}, reversed{2026, 3, 3}, after{2026, 3, 4};
    Currency drawer = Money("100");

    const Currency toPay = settle(c);
    const Currency kept = Kept(c, toPay);
    // Only the cash goes into the drawer; cheques and cards never do.
    drawer += Money(DrawerCash(c));
    // The day's sheet lists the settlement by what the shop kept of each form.
    const auto lines = CashClosing::Build(shop.database(), settled).lines;
    EXPECT_EQ(lines[9], CashClosing::TotalLine("Total de Notas Pagas com Dinheiro.: ", Money(c.sheetCash)));
    EXPECT_EQ(lines[10], CashClosing::TotalLine("Total de Notas Pagas com Cheque...: ", Money(c.sheetCheque)));
    EXPECT_EQ(lines[13], CashClosing::TotalLine("Total Geral de Notas Pagas........: ", kept));
    EXPECT_EQ(storedPlusUncounted(), drawer);
    EXPECT_EQ(close(settled), drawer);

    setToday(reversed);
    Currency givenBack;
    for (std::size_t i = 0; i < c.reversals.size(); ++i) {
        const Reversal& r = c.reversals[i];
        SCOPED_TRACE(r.note);
        reverse(r.note);
        EXPECT_EQ(shop.database()
                      .scalar("SELECT Valor FROM LancCaixa WHERE Historico = '009' ORDER BY Codigo DESC LIMIT 1")
                      .toCurrency(),
                  Money(r.givenBack));
        givenBack += Money(r.givenBack);
        drawer -= Money(r.givenBack);
        EXPECT_EQ(storedPlusUncounted(), drawer);
        // The first reversal is closed the same day, the second one after it.
        EXPECT_EQ(close(i == 0 ? reversed : after), drawer);
    }

    // Every note reversed: the forms gave back all the settlement took in
    // for its notes, the cash through the cash book; a surplus credited to
    // the card stays, as the customer's credit.
    const Currency credit = c.surplusAnswer == ui::mb::Yes ? kept - toPay : Currency();
    const auto recorded = [&](const char* form) {
        return shop.database().scalar(std::string("SELECT SUM(") + form + ") FROM NotaBaixa").toCurrency();
    };
    EXPECT_EQ(recorded("DinheiroExtornado"), givenBack);
    EXPECT_EQ(recorded("DinheiroExtornado + ChequeExtornado + CartaoExtornado + OutrosExtornado"), kept - credit);
    EXPECT_EQ(CashClosing::StoredBalance(shop.database()), Money("100") + Money(DrawerCash(c)) - givenBack);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM NotaBaixaItens"), std::vector<std::string>{"0"});
    expectCardMatchesNotes(credit);
}

INSTANTIATE_TEST_SUITE_P(Settlements, SettlementCashTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Two notes of 000012 stored afresh and settled together as the settlement
// screen hands them over, then the first one reversed on the note
// maintenance window.
class OneOfTwoNotesReversed : public customers_test::NotesFixture {
protected:
    // `handedOver` fills in what the customer handed over and answers the
    // settlement's questions.
    void settleBothAndReverseTheFirst(const Note& first, const Note& second,
                                      const std::function<void(SettlementEntries&)>& handedOver)
    {
        for (const char* table : {"Nota", "LancCliente", "NotaBaixa", "NotaBaixaItens", "LancCaixa"})
            shop.exec(std::string("DELETE FROM ") + table);
        saleNote(first.code, "000012", first.value, first.due);
        saleNote(second.code, "000012", second.value, second.due);
        SettlementEntries e;
        e.customerCode = "000012";
        e.customerName = "Maria Da Silva";
        e.authoriserCode = "001";
        e.authoriserName = "Gerente Paulo";
        e.selectedTotal = Shown(Money(first.value) + Money(second.value));
        e.noteLines = {line(first.code), line(second.code)};
        handedOver(e);
        ASSERT_TRUE(SettlementRun(e).RunSettlement());

        auto& f = ui::Instance<customers::FrmManutencaoNota>::loaded() ? ui::form<customers::FrmManutencaoNota>()
                                                                        : d.start<customers::FrmManutencaoNota>();
        d.click(f.TxtCliente);
        d.type("12\n");
        d.type(f.TxtNota, std::string(first.code) + "\n");
        d.answer(ui::mb::Yes);
        d.click(f.CmdExtornar);
        ASSERT_EQ(d.pendingAnswers(), 0);
    }
};

// Notes of 60,00 and 40,00 settled together for 100,00, then the 60,00 one
// reversed on the note maintenance: the money goes back in the forms it came
// in, each form of the settlement still holding its share of the 40,00 left,
// none below nothing, and the cash book gives back only the cash.
class ReversalByFormTest : public OneOfTwoNotesReversed {};

TEST_F(ReversalByFormTest, EachFormHoldsWhatRemainsAndTheCashBookGivesBackTheCash)
{
    struct Case {
        const char* name;
        const char *cash, *cheque, *card, *other;   // handed over
        const char* remaining;                       // Dinheiro|Cheque|Cartao|Outros still held
        const char* cashBook;                        // the reversal's cash-book entry
    };
    const Case cases[] = {
        {"cash", "100,00", "", "", "", "40.00|0.00|0.00|0.00", "60.00"},
        {"cheque", "", "100,00", "", "", "0.00|40.00|0.00|0.00", "0.00"},
        {"card", "", "", "100,00", "", "0.00|0.00|40.00|0.00", "0.00"},
        {"other", "", "", "", "100,00", "0.00|0.00|0.00|40.00", "0.00"},
        {"cash and card", "50,00", "", "50,00", "", "20.00|0.00|20.00|0.00", "30.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(settleBothAndReverseTheFirst(SixtyA, FortyB, [&](SettlementEntries& e) {
            e.cash = c.cash;
            e.cheque = c.cheque;
            e.card = c.card;
            e.otherTicked = *c.other != 0;
            e.other = c.other;
            e.historyCode = "020";
            e.historyDescription = "Vale Troca";
            if (*c.cheque)
                d.answer(ui::mb::No);   // no cheques registered now
        }));

        EXPECT_EQ(shop.rows("SELECT printf('%.2f|%.2f|%.2f|%.2f', "
                            "IFNULL(Dinheiro, 0) - IFNULL(DinheiroExtornado, 0), "
                            "IFNULL(Cheque, 0) - IFNULL(ChequeExtornado, 0), "
                            "IFNULL(Cartao, 0) - IFNULL(CartaoExtornado, 0), "
                            "IFNULL(Outros, 0) - IFNULL(OutrosExtornado, 0)) FROM NotaBaixa"),
                  std::vector<std::string>{c.remaining});
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor - ValorExtornado) FROM NotaBaixa"),
                  std::vector<std::string>{"40.00"});
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancCaixa"), std::vector<std::string>{c.cashBook});
        expectCardMatchesNotes();
    }
}

// A settlement of two notes, one of them reversed the same day: the day's
// cash sheet lists each form as the settlement still holds it, and the
// settled-notes report shows the same figures; change handed back is in
// neither (120,00 in cash for 100,00 of notes holds 40,00 once the 60,00
// note went back, not 60,00).
class HeldFormsTest : public OneOfTwoNotesReversed {};

TEST_F(HeldFormsTest, TheDaysSheetListsEachFormAsTheSettledNotesReportShowsIt)
{
    struct Case {
        const char* name;
        Note first, second;   // settled together; the first one reversed
        const char *discount, *cash, *cheque;
        int surplusAnswer;
        const char *heldCash, *heldCheque, *heldTotal;
    };
    const Case cases[] = {
        {"a discount and a cheque", {"000001", "50,00", rt::Date(2026, 4, 10)},
         {"000002", "30,00", rt::Date(2026, 5, 10)}, "8,00", "40,00", "32,00", 0, "12,22", "9,78", "22,00"},
        {"change handed back", SixtyA, FortyB, "", "120,00", "", ui::mb::No, "40,00", "0,00", "40,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(settleBothAndReverseTheFirst(c.first, c.second, [&](SettlementEntries& e) {
            e.discountText = c.discount;
            e.discountInReais = true;
            e.cash = c.cash;
            e.cheque = c.cheque;
            if (c.surplusAnswer)
                d.answer(c.surplusAnswer);
            if (*c.cheque)
                d.answer(ui::mb::No);   // no cheques registered now
        }));

        const auto lines = CashClosing::Build(shop.database(), rt::today()).lines;
        EXPECT_EQ(lines[9], CashClosing::TotalLine("Total de Notas Pagas com Dinheiro.: ", Money(c.heldCash)));
        EXPECT_EQ(lines[10], CashClosing::TotalLine("Total de Notas Pagas com Cheque...: ", Money(c.heldCheque)));
        EXPECT_EQ(lines[13], CashClosing::TotalLine("Total Geral de Notas Pagas........: ", Money(c.heldTotal)));

        // The report's row of the settlement, by its columns (mm from the
        // page's edge): Dinheiro from 176, Cheque from 200.
        const std::string folder = std::filesystem::path(shop.path()).parent_path().string();
        report::ReportFiles::installMissing(folder, DOLVEX_SOURCE_DIR "/reportfiles");
        report::ReportJob job;
        job.setFileName(folder + "/RNotaB.rpt");
        job.setDataFile(shop.path());
        const print::PageDocument document = job.run();
        std::map<std::string, std::string> shown;
        for (const print::Item& item : document.pages.at(0).items)
            if (const auto* run = std::get_if<print::TextRun>(&item); run && run->band == print::Band::Detail) {
                const char* column = run->x >= 176 && run->x < 200   ? "Dinheiro"
                                     : run->x >= 200 && run->x < 224 ? "Cheque"
                                                                     : "";
                if (*column && shown.count(column) == 0)
                    shown[column] = rt::Trim(run->text.view());
            }
        EXPECT_EQ(shown["Dinheiro"], c.heldCash);
        EXPECT_EQ(shown.count("Cheque") ? shown["Cheque"] : "0,00", c.heldCheque);
    }
}

// A settlement stored by an earlier build keeps the same figures (Valor is
// what was received plus the discount less the change), so the sheet and
// the reversal read it as they read a new one: 250,00 handed over in cash
// for a note of 207,00 with 7,00 of discount, the 50,00 of change not
// credited, counts 200,00 and gives back 200,00.
class EarlierSettlementTest : public customers_test::NotesFixture {};

TEST_F(EarlierSettlementTest, CountsAndGivesBackWhatWasKept)
{
    shop.exec("UPDATE Parametros SET DataCaixa = '2026-03-01', SaldoCaixa = '100,00'");
    saleNote("000001", "000012", "207,00", rt::Date(2026, 4, 10));
    shop.exec("UPDATE Nota SET Baixado = 'S', ValorPago = 207 WHERE Codigo = '000001'");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento, Desconto, Dinheiro) "
              "VALUES ('000001', '000012', 207, '2026-03-02', 7, 250)");
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000001', 207)");
    EXPECT_EQ(CashClosing::Build(shop.database(), rt::Date(2026, 3, 2)).closingBalance, Money("300"));
    auto& f = d.start<customers::FrmManutencaoNota>();
    d.type(f.TxtCliente, "12\n");
    d.type(f.TxtNota, "1\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExtornar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancCaixa"), std::vector<std::string>{"200.00"});
    EXPECT_EQ(CashClosing::Build(shop.database(), rt::Date(2026, 3, 2)).closingBalance, Money("100"));
}

}  // namespace
