// Printing an issued cheque on the nine banks' forms and its plain-paper copy
// voucher, read back from the page models the capture output keeps: every
// text's place, font and page, the split of the words with its X's, the run's
// questions, and the refusals and printer failures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "finance/ChequePrint.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Text.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::ChequePrintLayout;
using finance::ChequePrintValues;

// The short names keep the answer lists readable. The run takes the answers in the order of its
// questions: payee, post-date when the due date calls for it, cheque, copy, then another copy
// after each copy asked for.
constexpr int Yes = ui::mb::Yes;
constexpr int No = ui::mb::No;

// Where a position in whole millimetres lands on the paper, in mm: the
// printer takes it as mm x 56.7 twips inside its unprintable edge.
double OnPaper(int mm)
{
    // A twip is 1/1440 inch, so 56.7 of them are 1.000125 mm and not exactly one: 191 mm lands at
    // about 191.024 plus the margin. The tests compare within 1e-4, so the factor must stay here
    // or the expected places drift from the printed ones.
    return print::Printer::Margin + mm * 56.7 * print::FontMetrics::MmPerTwip;
}

std::string Crosses(int n)
{
    // The count must not be negative: the cast would turn it into a huge size and the string
    // constructor would throw.
    return std::string(static_cast<std::size_t>(n), 'X');
}

// A printer whose every job fails with the given number.
class RefusingOutput : public print::PrintOutput {
public:
    explicit RefusingOutput(int number) : number_(number) {}
    // The number picks the run's reaction, while the text shows up only in messages that quote it,
    // as the one for PrinterError::Refused does.
    void submit(const print::PageDocument&) override { throw print::PrinterError("sem papel na bandeja", number_); }

private:
    int number_;
};

// The screen the run is started from; the run closes it at its end.
class ChequeScreen : public ui::Form {
public:
    ChequeScreen() : ui::Form("FrmChequeTeste")
    {
        // The handler reads the cheque when the button is clicked, not when the screen is built,
        // so Run can fill the member after the driver has started the form.
        CmdImprimir.Click = [this] { finance::RunChequePrint(*this, cheque); };
    }
    ui::CommandButton CmdImprimir{this, "CmdImprimir"};
    ChequePrintValues cheque;
};

// The window beneath, which keeps the program running when the screen closes.
class MenuBeneath : public ui::Form {
public:
    MenuBeneath() : ui::Form("FrmMenuTeste") {}
};

// The questions are compared whole with the recorded messages, so a changed accent, blank or full
// stop in the program's text makes these tests fail.
const char* const PayeeQuestion = "Preencher o nominal do cheque?";
const char* const PostDateQuestion =
    "Atenção!!! A data de vencimento que você informou é maior que a data de hoje, classificando assim o cheque "
    "como PRÉ-DATADO. Deseja imprimir a data de vencimento do cheque no mesmo?";
const char* const ChequeQuestion = "Deseja imprimir o cheque?";
const char* const CopyQuestion = "Deseja imprimir a cópia do cheque?";
const char* const AnotherCopyQuestion = "Deseja imprimir outra cópia do cheque?";

class ChequePrint : public ::testing::Test {
protected:
    ChequePrint()
    {
        // The menu is started before a test starts the cheque screen, so that a window is still
        // open when the run closes that screen.
        d.start<MenuBeneath>();
        // The printer is shared by the whole process, so its output, paper and orientation are set
        // anew for each test. Tests that check for A4 and Portrait after a run rely on these
        // starting values.
        print::printer().setOutput(printed);
        print::printer().setPaperSize(print::Printer::PaperA4);
        print::printer().setOrientation(print::Printer::Portrait);
        core::MessageTitle = "Emissão de Cheques";
    }
    ~ChequePrint() override
    {
        // The shared printer would otherwise keep this test's output, or a document left open by a
        // failed run, into the next test; the globals are reset for the same reason.
        print::printer().setOutput(nullptr);
        print::printer().killDoc();
        core::ResetGlobals();
    }

    // A cheque of 1.234,56 on the bank, dated 05/03/2026, due later.
    static ChequePrintValues Cheque(const std::string& bank = "001")
    {
        // Some texts are longer than their places on purpose: the city's 19 characters print as
        // 17, "SÃO JOSÉ DOS CAMP", and the authoriser is cut to 19, "MARIA APARECIDA GON".
        ChequePrintValues v;
        v.BankCode = bank;
        v.BankName = "Banco do Brasil S/A";
        v.BranchCity = "São José dos Campos";
        v.ChequeNumber = "850123";
        v.Account = "12345-6";
        v.Amount = "1.234,56";
        v.Payee = "Fornecedora Alfa Ltda";
        v.Remarks = "Pagamento da nota 4512";
        v.Authoriser = "Maria Aparecida Gonçalves";
        v.ProcessingDate = rt::Date(2026, 3, 5);
        // Fifteen days after the processing date, so a run with this cheque asks the post-date
        // question. Answer lists for it need an entry for that question in second place.
        v.DueDate = rt::Date(2026, 3, 20);
        return v;
    }

    // Starts the screen with the cheque and presses its print button with
    // the answers queued.
    ChequeScreen& Run(const ChequePrintValues& cheque, const std::vector<int>& answers)
    {
        // The order matters: the click carries out the entire run, so the cheque must be in the
        // screen and the answers in the queue before it.
        auto& screen = d.start<ChequeScreen>();
        screen.cheque = cheque;
        for (int answer : answers)
            d.answer(answer);
        d.click(screen.CmdImprimir);
        return screen;
    }

    // Returns the text of every message since the last clearMessages, failures included, so
    // comparing the whole list also proves that no failure message came between the questions.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> texts;
        for (const auto& m : d.messages())
            texts.push_back(m.text);
        return texts;
    }

    // Reads the first page only, so callers check the page count themselves. An item that is not
    // text makes std::get throw, which fails the test if anything but text reaches the page; a
    // document without pages throws at at(0).
    static std::vector<print::TextRun> Runs(const print::PageDocument& doc)
    {
        std::vector<print::TextRun> runs;
        for (const print::Item& item : doc.pages.at(0).items)
            runs.push_back(std::get<print::TextRun>(item));
        return runs;
    }

    ui::Driver d;
    // Shared with the printer, which writes the finished documents into it; a test that runs
    // several cases clears its documents between them.
    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
};

// --- The nine forms --------------------------------------------------------

struct Spot {
    // Whole millimetres as the layout holds them, before OnPaper adds the margin and the twip
    // factor.
    int x, y;
};

// The two text pointers do not own their strings. They point into the std::string locals declared
// ahead of the table, which must therefore outlive it.
struct BankRow {
    const char* bank;
    Spot amount, words1, words2, payee, place, day, month, year, note;
    const char* words1Text;
    const char* words2Text;
};

TEST_F(ChequePrint, EachBanksFormPlacesEveryTextWhereItsTableSays)
{
    // The words of 1.234,56 are 68 characters; each form breaks them after
    // the last blank within its first line's width.
    const std::string upToE = "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E ";   // 55
    const std::string upToSeis = upToE + "SEIS ";                                         // 60
    // The number in the name is the width of the form's second line. Words, a blank and X's
    // together run one past it: 14 characters of "SEIS CENTAVOS " and 53 X's make 67 for a width
    // of 66.
    const std::string seis66 = "SEIS CENTAVOS " + Crosses(53);
    const std::string seis67 = "SEIS CENTAVOS " + Crosses(54);
    // The same sum for a line that starts one word later: 9 characters and 63 X's make 72 for a
    // width of 71.
    const std::string centavos71 = "CENTAVOS " + Crosses(63);
    const std::string centavos68 = "CENTAVOS " + Crosses(60);
    const std::string centavos63 = "CENTAVOS " + Crosses(55);
    // The places follow the order of BankRow's fields. Banks 748 and 756 share all of them but the
    // note's height, 186 against 191, and on 341 the city stands one millimetre above the date, so
    // rows that look alike must not be merged.
    const BankRow rows[] = {
        {"001", {128, 140}, {26, 147}, {4, 154}, {7, 160}, {67, 167}, {107, 167}, {122, 167}, {154, 167}, {107, 191},
         upToE.c_str(), seis66.c_str()},
        {"237", {125, 137}, {21, 144}, {3, 151}, {6, 158}, {71, 164}, {112, 164}, {123, 164}, {159, 164}, {107, 188},
         upToSeis.c_str(), centavos71.c_str()},
        {"341", {123, 138}, {31, 146}, {6, 153}, {10, 160}, {63, 167}, {108, 168}, {120, 168}, {155, 168}, {107, 191},
         upToE.c_str(), seis66.c_str()},
        {"399", {123, 141}, {25, 149}, {4, 155}, {7, 162}, {74, 168}, {115, 168}, {126, 168}, {158, 168}, {107, 189},
         upToSeis.c_str(), centavos68.c_str()},
        {"031", {136, 143}, {22, 151}, {4, 157}, {7, 164}, {74, 170}, {120, 170}, {132, 170}, {166, 170}, {107, 191},
         upToSeis.c_str(), centavos68.c_str()},
        {"104", {127, 138}, {34, 146}, {3, 154}, {4, 162}, {71, 168}, {117, 168}, {128, 168}, {160, 168}, {107, 191},
         upToE.c_str(), seis67.c_str()},
        {"748", {130, 138}, {23, 147}, {6, 153}, {8, 159}, {71, 165}, {110, 165}, {122, 165}, {159, 165}, {107, 186},
         upToSeis.c_str(), centavos63.c_str()},
        {"756", {130, 138}, {23, 147}, {6, 153}, {8, 159}, {71, 165}, {110, 165}, {122, 165}, {159, 165}, {107, 191},
         upToSeis.c_str(), centavos63.c_str()},
        {"003", {129, 138}, {25, 151}, {4, 157}, {7, 160}, {76, 166}, {117, 166}, {128, 166}, {160, 166}, {107, 191},
         upToSeis.c_str(), centavos68.c_str()},
    };
    for (const BankRow& row : rows) {
        SCOPED_TRACE(row.bank);
        // The capture output and the driver pile up across runs; without clearing, the check for a
        // single document would fail from the second bank on.
        printed->documents.clear();
        d.clearMessages();
        // Yes to payee, post-date note and cheque, so that all nine texts print; No to the copy,
        // so that the cheque is the only document.
        Run(Cheque(row.bank), {Yes, Yes, Yes, No});
        EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        ASSERT_EQ(doc.pageCount(), 1);
        // A4 lying on its side, although the fixture sets Portrait: the cheque's printing turns
        // the page itself.
        EXPECT_DOUBLE_EQ(doc.pages[0].width, 297);
        EXPECT_DOUBLE_EQ(doc.pages[0].height, 210);
        // Listed in printing order, since the loop pairs texts by index. A text printed in another
        // order fails here even if it lands in the right place.
        const struct {
            std::string text;
            Spot at;
            double size;
        } expected[] = {
            {"(1.234,56)", row.amount, 13},       {row.words1Text, row.words1, 11}, {row.words2Text, row.words2, 11},
            {"FORNECEDORA ALFA LTDA", row.payee, 11}, {"SÃO JOSÉ DOS CAMP", row.place, 11}, {"05", row.day, 11},
            {"MARÇO", row.month, 11},             {"26", row.year, 11},            {"Bom P/ 20/03/26", row.note, 14},
        };
        const auto runs = Runs(doc);
        // An assertion that stops the test, because the loop below indexes the expected table by
        // the number of printed texts.
        ASSERT_EQ(runs.size(), std::size(expected));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(expected[i].text);
            EXPECT_EQ(runs[i].text, expected[i].text);
            EXPECT_NEAR(runs[i].x, OnPaper(expected[i].at.x), 1e-4);
            EXPECT_NEAR(runs[i].y, OnPaper(expected[i].at.y), 1e-4);
            EXPECT_EQ(runs[i].font, (print::Font{"Courier New", expected[i].size, true}));
        }
    }
}

// The lowest text, the note at 191 mm in 14 pt, stays on the one page of
// every paper the printer set-up offers, and the page is landscape.
TEST_F(ChequePrint, TheChequeStaysOnOneLandscapePageOfEveryPaper)
{
    for (int paper : {print::Printer::PaperA4, print::Printer::PaperLetter, print::Printer::PaperLegal}) {
        SCOPED_TRACE(paper);
        printed->documents.clear();
        // The paper is set before the run and checked after it: printing a cheque turns the page
        // but must keep the paper that was chosen.
        print::printer().setPaperSize(paper);
        Run(Cheque("001"), {Yes, Yes, Yes, No});
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_GT(doc.pages[0].width, doc.pages[0].height);
        // The note is printed last, so finding it at the end of the only page shows that nothing
        // was pushed off or dropped.
        EXPECT_EQ(Runs(doc).back().text, "Bom P/ 20/03/26");
        EXPECT_EQ(print::printer().paperSize(), paper);
    }
}

// Positions that are the origin plus an offset ending in half a millimetre
// go to the even neighbour.
TEST_F(ChequePrint, HalfMillimetresGoToTheEvenNeighbour)
{
    // Two member pointers pick the value to check: item chooses the text within the layout and
    // axis its X or Y. Both directions of rounding are needed: 157,5 to 158 rules out cutting the
    // fraction off, and 160,5 to 160 rules out rounding halves up.
    const struct {
        const char* bank;
        int finance::ChequeTextItem::*axis;
        finance::ChequeTextItem ChequePrintLayout::*item;
        int expected;
    } cases[] = {
        {"237", &finance::ChequeTextItem::Y, &ChequePrintLayout::Payee, 158},   // 157,5
        {"399", &finance::ChequeTextItem::Y, &ChequePrintLayout::Payee, 162},   // 161,5
        {"003", &finance::ChequeTextItem::Y, &ChequePrintLayout::Payee, 160},   // 160,5
        {"031", &finance::ChequeTextItem::Y, &ChequePrintLayout::Place, 170},   // 170,5
        {"031", &finance::ChequeTextItem::Y, &ChequePrintLayout::Day, 170},
        {"031", &finance::ChequeTextItem::Y, &ChequePrintLayout::Year, 170},
        {"748", &finance::ChequeTextItem::X, &ChequePrintLayout::Day, 110},     // 110,5
        {"756", &finance::ChequeTextItem::X, &ChequePrintLayout::Day, 110},
        {"104", &finance::ChequeTextItem::Y, &ChequePrintLayout::Words1, 146},  // 146,5
        {"104", &finance::ChequeTextItem::Y, &ChequePrintLayout::Words2, 154},  // 153,5
    };
    for (const auto& c : cases) {
        ChequePrintLayout layout;
        layout.BankCode = c.bank;
        // The layout derives the words from the amount, so a short valid one is given even though
        // only positions are read.
        layout.Amount.Text = "10,00";
        finance::BuildChequeLayout(layout);
        EXPECT_EQ((layout.*c.item).*c.axis, c.expected) << c.bank;
    }
}

// --- Words over the form's two lines ---------------------------------------

TEST_F(ChequePrint, WordsAreSplitAndCrossedOutToTheFormsWidths)
{
    // Bank 001: 57 characters on line 1, 66 on line 2.
    const struct {
        const char* amount;
        std::string words1, words2;
        // BuildChequeLayout overwrites the widths with the place where each line was broken: 57
        // stays 57 when the words fit, but becomes 49 when the last blank within it is the 49th
        // character.
        int width1, width2;   // after the split
        std::string rest;     // WordsLine3
    } cases[] = {
        // Fits line 1: filled to 57 + 1 characters; line 2 a blank and 66 X's.
        {"100,00", "CEM REAIS " + Crosses(48), " " + Crosses(66), 57, 66, ""},
        // Exactly 57 characters: the word reaching the last place goes on.
        {"234,36", "DUZENTOS E TRINTA E QUATRO REAIS E TRINTA E SEIS ", "CENTAVOS " + Crosses(58), 49, 66, ""},
        {"1.234,56", "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E ", "SEIS CENTAVOS " + Crosses(53), 55,
         66, ""},
        // Too long for both lines: line 2 is broken, ends with two blanks and
        // no X, and the rest has no place on the form.
        {"1.454.454,54", "UM MILHÃO, QUATROCENTOS E CINQÜENTA E QUATRO MIL, ",
         "QUATROCENTOS E CINQÜENTA E QUATRO REAIS E CINQÜENTA E QUATRO  ", 50, 61, "CENTAVOS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ChequePrintLayout layout;
        layout.BankCode = "001";
        layout.Amount.Text = c.amount;
        layout.Month.Text = "Março";
        // The call changes the layout in place: it fills both word lines, puts the amount in
        // parentheses and upper-cases the month. Only the words left over come back through the
        // returned value.
        const finance::AmountWordsLines lines = finance::BuildChequeLayout(layout);
        EXPECT_EQ(layout.Words1.Text, c.words1);
        EXPECT_EQ(layout.Words2.Text, c.words2);
        EXPECT_EQ(layout.Words1Width, c.width1);
        EXPECT_EQ(layout.Words2Width, c.width2);
        EXPECT_EQ(lines.WordsLine3, c.rest);
        EXPECT_EQ(layout.Amount.Text, std::string("(") + c.amount + ")");
        EXPECT_EQ(layout.Month.Text, "MARÇO");
    }
    // Words that fit line 1 leave the text empty; an empty text changes nothing.
    std::string text = "CEM REAIS";
    // The split takes the widths by reference as 16-bit integers and may rewrite them, so they are
    // variables of exactly that type and not literals.
    std::int16_t w1 = 57, w2 = 66;
    finance::SplitAmountInWords(text, w1, w2);
    EXPECT_EQ(text, "");
    text.clear();
    w1 = 10;
    const auto none = finance::SplitAmountInWords(text, w1, w2);
    // Joining the three lines checks at once that each of them is empty.
    EXPECT_EQ(none.WordsLine1 + none.WordsLine2 + none.WordsLine3, "");
    EXPECT_EQ(w1, 10);
}

// --- The run's questions ---------------------------------------------------

TEST_F(ChequePrint, ThePayeeLeftOutPrintsNothingAtItsPlace)
{
    Run(Cheque("001"), {No, Yes, Yes, No});
    ASSERT_EQ(printed->documents.size(), 1u);
    for (const auto& run : Runs(printed->documents[0])) {
        EXPECT_NE(run.text, "FORNECEDORA ALFA LTDA");
        // A distance of more than 1 mm catches any text at the payee's height, not just the
        // payee's name; the nearest lines on this form, at 154 and 167, are well clear of it.
        EXPECT_GT(std::abs(run.y - OnPaper(160)), 1.0) << run.text;   // the payee's line on 001
    }
    EXPECT_EQ(Runs(printed->documents[0]).size(), 8u);
}

TEST_F(ChequePrint, ThePostDateQuestionComesOnlyForALaterDueDate)
{
    // The due dates fall on the processing date of 05/03/2026, a day before it, a day after it and
    // a month after it. An equal date does not count as later. Where the note is not asked for or
    // is declined, the year "26" is the last text printed.
    const struct {
        rt::Date due;
        std::vector<int> answers;
        std::vector<std::string> questions;
        const char* note;   // the last text printed
    } cases[] = {
        {rt::Date(2026, 3, 5), {Yes, Yes, No}, {PayeeQuestion, ChequeQuestion, CopyQuestion}, "26"},
        {rt::Date(2026, 3, 4), {Yes, Yes, No}, {PayeeQuestion, ChequeQuestion, CopyQuestion}, "26"},
        {rt::Date(2026, 3, 6), {Yes, No, Yes, No}, {PayeeQuestion, PostDateQuestion, ChequeQuestion, CopyQuestion}, "26"},
        {rt::Date(2026, 4, 6),
         {Yes, Yes, Yes, No},
         {PayeeQuestion, PostDateQuestion, ChequeQuestion, CopyQuestion},
         "Bom P/ 06/04/26"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due.toBr());
        printed->documents.clear();
        d.clearMessages();
        // Beeps are counted as a difference, so the count left by the earlier cases does not
        // matter; each question must sound exactly once.
        const int beepsBefore = d.beeps();
        ChequePrintValues cheque = Cheque("341");
        cheque.DueDate = c.due;
        Run(cheque, c.answers);
        EXPECT_EQ(Questions(), c.questions);
        EXPECT_EQ(d.beeps() - beepsBefore, static_cast<int>(c.questions.size()));
        for (const auto& m : d.messages())
            EXPECT_EQ(m.style, 36);
        ASSERT_EQ(printed->documents.size(), 1u);
        EXPECT_EQ(Runs(printed->documents[0]).back().text, c.note);
    }
}

TEST_F(ChequePrint, EveryCopyAskedForIsOneVoucherPage)
{
    // The third answer declines the cheque, the next three each ask for a copy and the last No
    // ends the loop. The three documents are therefore all vouchers, one page each, not one
    // document of three pages.
    Run(Cheque("237"), {Yes, Yes, No, Yes, Yes, Yes, No});
    const std::vector<std::string> questions = {PayeeQuestion,       PostDateQuestion,    ChequeQuestion,     CopyQuestion,
                                                AnotherCopyQuestion, AnotherCopyQuestion, AnotherCopyQuestion};
    EXPECT_EQ(Questions(), questions);
    EXPECT_EQ(d.messages()[3].style, 36);   // Yes the default of the first copy
    EXPECT_EQ(d.messages()[4].style, 292);  // No the default of another
    ASSERT_EQ(printed->documents.size(), 3u);
    for (const auto& doc : printed->documents) {
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_DOUBLE_EQ(doc.pages[0].width, 190);
        EXPECT_DOUBLE_EQ(doc.pages[0].height, 160);
    }
    EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
    // The printer is left as other printouts found it.
    EXPECT_EQ(print::printer().paperSize(), print::Printer::PaperA4);
    // The voucher prints on a page of 190 by 160 mm of its own, so the run has to put the earlier
    // paper and orientation back.
    EXPECT_EQ(print::printer().orientation(), print::Printer::Portrait);
}

TEST_F(ChequePrint, NoEverywherePrintsNothingAndClosesTheScreen)
{
    Run(Cheque("001"), {No, No, No, No});
    // A No to the first copy ends the run at once; the question about another copy comes only
    // after a Yes.
    EXPECT_EQ(Questions(), (std::vector<std::string>{PayeeQuestion, PostDateQuestion, ChequeQuestion, CopyQuestion}));
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
    EXPECT_EQ(d.pointer(), ui::MousePointer::Default);
}

TEST_F(ChequePrint, TheBranchCityIsLookedUpAgainBeforeTheLayout)
{
    ChequePrintValues cheque = Cheque("001");
    int asked = 0;
    cheque.RefreshBranchCity = [&] {
        ++asked;
        return std::string("Taubaté");
    };
    Run(cheque, {Yes, No, Yes, Yes, No});
    // One lookup serves both documents: the cheque and the voucher show the new city, and the one
    // stored in the values is not printed.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(printed->documents.size(), 2u);
    // Index 4 is the city on both forms because the payee was accepted; without the payee it would
    // move to 3.
    EXPECT_EQ(Runs(printed->documents[0])[4].text, "TAUBATÉ");
    EXPECT_EQ(Runs(printed->documents[1])[4].text, "TAUBATÉ, 05 DE MARÇO DE 26");
}

// --- The copy voucher ------------------------------------------------------

TEST_F(ChequePrint, TheVoucherPlacesEachTextWithItsFont)
{
    ChequePrintValues cheque = Cheque("001");
    cheque.Remarks = "Pagamento da nota 4512";
    Run(cheque, {Yes, Yes, No, Yes, No});
    ASSERT_EQ(printed->documents.size(), 1u);
    const print::PageDocument& doc = printed->documents[0];
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_DOUBLE_EQ(doc.pages[0].width, 190);
    EXPECT_DOUBLE_EQ(doc.pages[0].height, 160);
    const print::Font regular{"Courier New", 11, false};
    const print::Font bold13{"Courier New", 13, true};
    const print::Font bold14{"Courier New", 14, true};
    // The amount and the city line are set from their right ends. A Courier New character is 0.6
    // of the font size wide, so 10 characters in 13 pt take 78 pt or 27,5 mm, and the city line's
    // 36 in 11 pt take 237,6 pt or 83,8 mm. The left edge is then rounded to a whole millimetre.
    const struct {
        std::string text;
        int x, y;
        print::Font font;
    } expected[] = {
        {"(1.234,56)", 148, 21, bold13},   // 180 − 27,5 − 4 = 148,5 less a little
        {"UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQÜENTA E ", 3, 27, regular},
        {"SEIS CENTAVOS " + Crosses(53), 3, 34, regular},
        {"FORNECEDORA ALFA LTDA", 3, 41, regular},
        {"SÃO JOSÉ DOS CAMP, 05 DE MARÇO DE 26", 89, 54, regular},   // 180 − 83,8 − 7 = 89,2
        {"Bom P/ 20/03/26", 100, 63, bold14},
        {"850123", 78, 87, regular},
        {"BANCO DO BRASIL S/A", 34, 96, regular},
        {"12345-6", 94, 96, regular},
        {"PAGAMENTO DA NOTA 4512", 34, 103, regular},
        {"MARIA APARECIDA GON", 131, 138, regular},
    };
    const auto runs = Runs(doc);
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(runs[i].text, expected[i].text);
        EXPECT_NEAR(runs[i].x, OnPaper(expected[i].x), 1e-4);
        EXPECT_NEAR(runs[i].y, OnPaper(expected[i].y), 1e-4);
        EXPECT_EQ(runs[i].font, expected[i].font);
    }
}

TEST_F(ChequePrint, TheVoucherKeepsTheRightEndsWhereverTheAmount)
{
    for (const char* amount : {"5,00", "7.000.000,00"}) {
        SCOPED_TRACE(amount);
        printed->documents.clear();
        ChequePrintValues cheque = Cheque("031");
        cheque.Amount = amount;
        // The amount is a char pointer, so comparing it with a std::string compares the
        // characters; two bare pointers would compare addresses. A three-letter city and one
        // longer than its place give the line very different lengths.
        cheque.BranchCity = amount == std::string("5,00") ? "Ubá" : "Santana de Parnaíba";
        Run(cheque, {No, No, No, Yes, No});
        ASSERT_EQ(printed->documents.size(), 1u);
        const auto runs = Runs(printed->documents[0]);
        // The margin is taken off again so that the result can be held against the layout's own
        // figures: 180 − 4 = 176 for the amount and 180 − 7 = 173 for the city line. The tolerance
        // of 1 mm covers the rounding of the left edge: "(5,00)" is 16,5 mm wide and starts at
        // 159, so it ends near 175,5.
        const auto rightEnd = [](const print::TextRun& r) {
            return r.x - print::Printer::Margin + print::FontMetrics::textWidth(r.text, r.font);
        };
        EXPECT_EQ(runs[0].text, std::string("(") + amount + ")");
        EXPECT_NEAR(rightEnd(runs[0]), 176, 1.0);
        const auto& line = runs[3];   // no payee: the city and date line follows the words
        EXPECT_EQ(rt::Right(line.text, 15), " DE MARÇO DE 26");
        EXPECT_NEAR(rightEnd(line), 173, 1.0);
    }
}

TEST_F(ChequePrint, TheVoucherCutsRemarksAndAuthoriserAndLeavesEmptyTextsOut)
{
    // 200 running letters of the alphabet, so a cut one place off shows up as a different text.
    // They are plain ASCII, so substr counts characters and bytes alike.
    std::string remarks;
    for (int i = 0; remarks.size() < 200; ++i)
        remarks += static_cast<char>('a' + i % 26);
    ChequePrintValues cheque = Cheque("001");
    cheque.Remarks = remarks;
    cheque.Authoriser = "Joaquim José da Silva Xavier";
    Run(cheque, {No, No, No, Yes, No});
    ASSERT_EQ(printed->documents.size(), 1u);
    const auto runs = Runs(printed->documents[0]);
    const std::string upper = rt::UCase(remarks);
    // The three pieces take up the whole text with no gap: 60 + 72 + 68 = 200, starting at 0, 60
    // and 132. The first begins further right and is shorter.
    const struct {
        std::string text;
        int x, y;
    } tail[] = {
        {upper.substr(0, 60), 34, 103},
        {upper.substr(60, 72), 5, 110},
        {upper.substr(132, 68), 5, 117},
        {"JOAQUIM JOSÉ DA SIL", 131, 138},
    };
    // Seven texts from the amount to the account, three lines of remarks and the authoriser. The
    // loop counts back from the end and needs this number to hold.
    ASSERT_EQ(runs.size(), 11u);   // no payee, no note
    for (std::size_t i = 0; i < std::size(tail); ++i) {
        const print::TextRun& run = runs[runs.size() - std::size(tail) + i];
        EXPECT_EQ(run.text, tail[i].text);
        EXPECT_NEAR(run.x, OnPaper(tail[i].x), 1e-4);
        EXPECT_NEAR(run.y, OnPaper(tail[i].y), 1e-4);
    }
    EXPECT_EQ(rt::Len(runs[runs.size() - 2].text), 68u);

    // No remarks at all: nothing prints on their three lines.
    printed->documents.clear();
    // Only the remarks are emptied; the authoriser still prints at 138, far enough from the three
    // heights checked not to disturb the test.
    cheque.Remarks.clear();
    Run(cheque, {No, No, No, Yes, No});
    for (const auto& run : Runs(printed->documents.at(0)))
        for (int y : {103, 110, 117})
            EXPECT_GT(std::abs(run.y - OnPaper(y)), 1.0) << run.text;
}

// --- Refusals and printer failures -----------------------------------------

TEST_F(ChequePrint, ACheckThatCannotBePrintedIsRefusedBeforeAnyQuestion)
{
    // The code "1" is refused because it is matched as written and not padded to "001". The two
    // amounts fail for different reasons but share a message: the first is above the largest
    // amount that has words, the second leaves "CENTAVOS" over after both lines of form 001.
    const struct {
        const char* bank;
        const char* amount;
        const char* message;
    } cases[] = {
        {"033", "1.234,56", "Atenção!!! Não há modelo de impressão de cheque para o banco 033."},
        {"1", "1.234,56", "Atenção!!! Não há modelo de impressão de cheque para o banco 1."},
        {"001", "10.000.000,00", "Atenção!!! O valor por extenso deste cheque não cabe no formulário do banco."},
        {"001", "1.454.454,54", "Atenção!!! O valor por extenso deste cheque não cabe no formulário do banco."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bank) + " " + c.amount);
        d.clearMessages();
        ChequePrintValues cheque = Cheque(c.bank);
        cheque.Amount = c.amount;
        // No answers are queued, and the single message expected is the refusal itself, so a
        // question asked before or after it would fail the test.
        Run(cheque, {});
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_TRUE(printed->documents.empty());
        EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
    }
    // The largest amount that has words fits every form.
    for (const char* bank : {"001", "237", "341", "399", "031", "104", "748", "756", "003"})
        EXPECT_EQ(finance::ChequePrintRefusal(bank, "9.999.999,99"), "") << bank;
}

TEST_F(ChequePrint, NoPrinterGivesTheChequesMessageThenTheCopyQuestion)
{
    print::printer().setOutput(nullptr);
    Run(Cheque("001"), {Yes, No, Yes, No});
    // Four answers but five messages: the failure at index 3 only informs and uses up no answer,
    // so the No still reaches the copy question.
    ASSERT_EQ(d.messages().size(), 5u);
    EXPECT_EQ(d.messages()[3].text,
              "Ocorreu um problema com a impressora.\r\rNenhuma impressora está instalada.\r\r"
              "Por favor, verifique as conecções e a configuração da impressora.");
    EXPECT_EQ(d.messages()[3].style, 48);
    EXPECT_EQ(d.messages()[4].text, CopyQuestion);
    EXPECT_FALSE(print::printer().printing());
    // The cheque prints in landscape, so this shows that the orientation is put back on the
    // failing path too.
    EXPECT_EQ(print::printer().orientation(), print::Printer::Portrait);
    EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
}

TEST_F(ChequePrint, AFailingVoucherGivesItsMessageThenTheNextCopyQuestion)
{
    // The run words the two failures differently: Unavailable has a fixed sentence that ignores
    // the error's text, while Refused shows its number and quotes the text.
    const struct {
        int number;
        const char* message;
    } cases[] = {
        {print::PrinterError::Unavailable,
         "A impressora selecionada não oferece condições apropriadas para esta impressão."},
        {print::PrinterError::Refused, "Erro 482.\r\n'sem papel na bandeja'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        d.clearMessages();
        print::printer().setOutput(std::make_shared<RefusingOutput>(c.number));
        Run(Cheque("001"), {No, No, No, Yes, Yes, No});
        const auto& m = d.messages();
        // Six answers and two failures. The messages run payee, post-date, cheque, copy, failure,
        // another copy, failure, another copy, so a failed voucher neither ends the loop nor skips
        // its question.
        ASSERT_EQ(m.size(), 8u);
        EXPECT_EQ(m[4].text, c.message);
        EXPECT_EQ(m[4].style, 48);
        EXPECT_EQ(m[4].title, "Emissão de Cheques");
        EXPECT_EQ(m[5].text, AnotherCopyQuestion);
        EXPECT_EQ(m[6].text, c.message);
        EXPECT_EQ(m[7].text, AnotherCopyQuestion);
        EXPECT_EQ(core::MessageAnswer, No);   // the failure leaves the last answer
        EXPECT_FALSE(print::printer().printing());
        // The voucher's own page size must be undone even though its printing threw.
        EXPECT_EQ(print::printer().paperSize(), print::Printer::PaperA4);
    }
}

// The clerk cancelled the choice the printout needed (the file to print
// into): nothing printed, and no failure said, for the cheque or a voucher;
// the run asks on as after a print.
TEST_F(ChequePrint, ACancelledChoiceIsNoFailure)
{
    print::printer().setOutput(std::make_shared<RefusingOutput>(print::PrinterError::Cancelled));
    // Yes to the cheque and to one copy, so the cancellation is met on both printing paths in a
    // single run; five answers match five questions, with no failure message among them.
    Run(Cheque("001"), {No, No, Yes, Yes, No});
    EXPECT_EQ(Questions(), (std::vector<std::string>{PayeeQuestion, PostDateQuestion, ChequeQuestion, CopyQuestion,
                                                     AnotherCopyQuestion}));
    EXPECT_FALSE(print::printer().printing());
    EXPECT_EQ(print::printer().orientation(), print::Printer::Portrait);
    EXPECT_EQ(print::printer().paperSize(), print::Printer::PaperA4);
    EXPECT_FALSE(d.isOpen("FrmChequeTeste"));
}

}  // namespace
