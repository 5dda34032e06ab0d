// The employee's card: the employee lookup, the period selection with its
// refusals and dates, the card view's lines and balances, and the printout's
// pages.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"
#include "staff/PesquisaFuncionario.h"
#include "support/RegisterTestDatabase.h"

namespace {

using staff::FrmFichaFFuncionario;
using staff::FrmFichaFFuncionarioV;
using staff::PesquisaFuncionario;

// Fixture for the card's tests. A fresh one is built for each test, so entries and typed text do
// not carry over between tests, though they do between the loop passes inside one test.
class EmployeeCard : public ::testing::Test {
protected:
    EmployeeCard()
    {
        for (const core::StandardHistory& h : core::StandardHistories())
            shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                      {h.code, h.description, h.type});
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('030', 'Vale', 'D'), "
                  "('031', 'Comissao', 'C')");
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'JOSE LIMA'), ('002', 'JOAO SILVA')");
    }
    // Stores one entry for employee 001. An empty code2 becomes NULL through NULLIF, while an
    // empty code stays an empty string. The value is Brazilian text such as "1.000.000,00", and a
    // history other than 030 or 031 gets the description "Sumido".
    void entry(const std::string& code, const std::string& code2, const std::string& date, const std::string& history,
               const std::string& value, const std::string& remarks = "")
    {
        shop.exec("INSERT INTO LancFuncionario (Codigo, Codigo2, Funcionario, Processamento, Historico, DescHistorico, "
                  "Valor, observacoes) VALUES (?, NULLIF(?, ''), '001', ?, ?, ?, ?, ?)",
                  {code, code2, date, history, history == "030" ? "Vale" : history == "031" ? "Comissao" : "Sumido",
                   rt::Currency::parse(value).value(), remarks});
    }
    FrmFichaFFuncionario& open() { return d.start<FrmFichaFFuncionario>(); }

    ui::Driver d;
    testsupport::RegisterTestDatabase shop;
};

// The name is fitted to 50 characters and " | " takes columns 51 to 53, which puts the code at 54
// to 56.
TEST_F(EmployeeCard, TheLookupListsByNameWithTheCodeAtColumns54To56)
{
    // Sixty characters overrun the 50-character name column, so this row shows that a long name is
    // cut and does not push the code along.
    shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('003', ?)", {std::string(60, 'Z')});
    // Emptied first so that the check at the end can pass only if the lookup itself wrote the
    // chosen code.
    core::SelectedEmployeeCode.clear();
    auto& w = d.start<PesquisaFuncionario>();
    ASSERT_EQ(w.CmbFuncionario.listCount(), 3);
    // JOAO sorts before JOSE although his code, 002, is the higher one: the order is by name, not
    // by code. Index 1, chosen below, is therefore employee 001.
    EXPECT_EQ(w.CmbFuncionario.list(0), rt::PadRight("JOAO SILVA", 50) + " | 002");
    EXPECT_EQ(w.CmbFuncionario.list(2), std::string(50, 'Z') + " | 003");
    d.chooseItem(w.CmbFuncionario, 1);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedEmployeeCode, "001");
}

TEST_F(EmployeeCard, ThePeriodSelectionRefusesWhatIsMissingAndCompletesTwoDigitYears)
{
    // Gives the employee an entry one day before the period asked for at the end, so that refusal
    // comes from the period and not from an employee without entries.
    entry("000001", "", "2007-03-05", "030", "10");
    auto& f = open();
    // Year 07 completes to 2007 and 75 to 1975. Four digits are no full date and 31 February does
    // not exist, so both leave the empty mask and a message.
    struct Case {
        const char* typed;   // into the initial date, left with Tab
        const char* shown;
        bool refused;
    } cases[] = {
        {"050307", "05/03/2007", false},
        {"050375", "05/03/1975", false},
        {"0503", "__/__/____", true},
        {"31022007", "__/__/____", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The form stays open across the cases, so a refusal left from an earlier case would
        // otherwise count against the next one.
        d.clearMessages();
        d.click(f.TxtFunc);
        d.type("1\n");
        // The register holds the name in capitals; the form shows it in mixed case.
        EXPECT_EQ(f.TxtDescFunc.text(), "Jose Lima");
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f.TxtDataInicial.text(), c.shown);
        EXPECT_EQ(d.messages().empty(), !c.refused);
    }
    // Equal dates pass; a period with no entry keeps the employee.
    d.click(f.TxtFunc);
    // Enter ends each box and moves on, so one string fills the employee, the initial date and the
    // final date.
    d.type("1\n06032007\n06032007\n");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Não existe registros para este funcionário neste período.");
    EXPECT_EQ(f.TxtFunc.text(), "001");
    EXPECT_EQ(f.TxtDescFunc.text(), "Jose Lima");
    // The refusal empties the date but leaves the employee, so another period can be typed at
    // once.
    EXPECT_EQ(f.TxtDataInicial.text(), "__/__/____");
    d.click(f.TxtFunc);
    d.type("9\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este funcionário não está cadastrado. Verifique!!!");
}

// The running balance is 500 brought forward, less 120 is 380, less 30 is 350, plus 1,000,000 is
// 1,000,350. The 50 dated after the period is left out of the view but taken off on paper, giving
// 1,000,300.
TEST_F(EmployeeCard, TheViewListsThePeriodWithItsBalancesAndThePrintoutBreaksPages)
{
    entry("000001", "", "2026-01-10", "031", "500,00");                // before: brought forward
    entry("000002", "", "2026-02-01", "030", "120,00", "Adiantamento");
    entry("", "700001", "2026-02-05", "099", "30,00");                 // history missing: a debit
    entry("000003", "", "2026-02-10", "031", "1.000.000,00");
    entry("000004", "", "2026-03-01", "030", "50,00");                 // after the period
    // A queue that loads Letter: the card lies on it turned.
    struct LetterQueue : print::CaptureOutput {
        std::optional<std::pair<double, double>> defaultPaper() const override { return std::make_pair(215.9, 279.4); }
    };
    // The test keeps its own shared pointer so the captured documents can still be read after the
    // printer is given another output.
    auto printed = std::make_shared<LetterQueue>();
    print::printer().setOutput(printed);
    // The shop's title, with today's upkeep done.
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Mercadinho Boa Safra', ?)", {rt::today()});
    auto& f = open();
    d.type("1\n01022026\n28022026\n");
    // Registered before the click on CmdVideo, because the view is modal: these checks run while
    // that click is still in progress.
    d.onModal<FrmFichaFFuncionarioV>([&](FrmFichaFFuncionarioV& v) {
        EXPECT_EQ(v.caption(), "Ficha Financeira do Funcionário no período de 01/02/2026 a 28/02/2026");
        std::vector<std::string> lines;
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            lines.push_back(v.LstLanc.list(i));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[0], std::string(10, ' ') + " |        - " + rt::PadRight("SALDO ACUMULADO", 31) + "| "
                                + std::string(11, ' ') + " | " + std::string(11, ' ') + " |     500,00");
        EXPECT_EQ(lines[2], "01/02/2026 | 000002 - " + rt::PadRight("Vale", 31) + "|     120,00- | "
                                + std::string(11, ' ') + " |     380,00");
        EXPECT_EQ(lines[3], "Adiantamento");
        // The date takes 10 characters and " | " three more, so the code starts at offset 13. This
        // entry has no first code, and its second one is shown instead.
        EXPECT_EQ(lines[5].substr(13, 6), "700001");
        EXPECT_EQ(v.LineCodes()[5], "700001");
        // A million is shown whole, the line growing.
        EXPECT_NE(lines[7].find("1.000.000,00+ | 1.000.350,00"), std::string::npos);
        // Brought forward plus credits less debits is the last balance.
        EXPECT_EQ(lines[10], "Total Débito...:     150,00      Total Crédito..: 1.000.000,00      "
                            "Saldo Total....: 1.000.350,00");
        EXPECT_EQ(lines[11], std::string(93, '-'));
        // The view opens with the totals line selected, not the rule below it.
        EXPECT_EQ(v.LstLanc.listIndex(), 10);
        d.click(v.cmdImprimir);
        // Closes the view so that the click that opened it can return.
        d.press(ui::Key::Escape);
    });
    d.click(f.CmdVideo);
    // Reset before the ASSERTs below, which leave the test on failure and would otherwise keep the
    // shared printer on this capture.
    print::printer().setOutput(nullptr);
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    // The paper's balance takes in the entry after the period.
    EXPECT_NE(dump.find("Saldo Total....: 1.000.300,00"), std::string::npos);
    EXPECT_NE(dump.find("000002 - Vale"), std::string::npos);
    // The card closes with the shop's title.
    const print::Item& last = printed->documents[0].pages.back().items.back();
    // Checked first because std::get throws if the last item is not a text run.
    ASSERT_TRUE(std::holds_alternative<print::TextRun>(last));
    EXPECT_EQ(std::get<print::TextRun>(last).text, "Mercadinho Boa Safra");
    EXPECT_EQ(dump.find("Kesmor"), std::string::npos);
    // The queue reports 215.9 by 279.4; the page has the two swapped, which is the turned card.
    EXPECT_DOUBLE_EQ(printed->documents[0].pages.at(0).width, 279.4);
    EXPECT_DOUBLE_EQ(printed->documents[0].pages.at(0).height, 215.9);
    // The printer is left on the queue's paper for the next printout.
    EXPECT_EQ(print::printer().paperSize(), print::Printer::PaperDefault);
    EXPECT_EQ(f.TxtFunc.text(), "");   // emptied once the view closed
}

// With 27 entries and no earlier balance, page 1 takes them all and the totals fall to page 2. A
// balance brought forward uses one block, so the 27th entry moves over.
TEST_F(EmployeeCard, APrintedPageHolds27BlocksOr26WithTheBalanceBroughtForward)
{
    for (bool broughtForward : {false, true}) {
        SCOPED_TRACE(broughtForward);
        // Both passes share one database and insert the same codes, so the first pass's entries
        // must go.
        shop.exec("DELETE FROM LancFuncionario");
        if (broughtForward)
            entry("000099", "", "2026-01-01", "031", "1,00");
        for (int i = 1; i <= 27; ++i)
            entry(rt::PadLeft(std::to_string(i), 6, '0'), "", "2026-02-10", "030", "1,00");
        auto printed = std::make_shared<print::CaptureOutput>();
        print::printer().setOutput(printed);
        core::SelectedEmployeeCode = "001";
        core::CardStartDate = "01/02/2026";
        core::CardEndDate = "28/02/2026";
        // On the second pass the form is still loaded and is used again; it is started only when
        // it is not.
        auto& f = ui::Instance<FrmFichaFFuncionario>::loaded() ? ui::form<FrmFichaFFuncionario>() : open();
        d.click(f.TxtFunc);
        d.type("1\n01022026\n28022026\n");
        d.onModal<FrmFichaFFuncionarioV>([&](FrmFichaFFuncionarioV& v) {
            d.click(v.cmdImprimir);
            d.press(ui::Key::Escape);
        });
        d.click(f.CmdVideo);
        print::printer().setOutput(nullptr);
        ASSERT_EQ(printed->documents.size(), 1u);
        const print::PageDocument& doc = printed->documents[0];
        ASSERT_EQ(doc.pages.size(), 2u);
        const std::string dump = doc.dump();
        EXPECT_NE(dump.find(std::string(170, '-')), std::string::npos);
        // The entry block that ends page 1: the 27th, or the 26th after the balance brought forward.
        const std::string last = broughtForward ? "000026 - Vale" : "000027 - Vale";
        // The quoted 2 in the dump serves as the divider between the pages: what page 1 ends with
        // must be found before it, and what page 2 begins with after it.
        const std::string firstOfPage2 = broughtForward ? "000027 - Vale" : "Total Débito";
        EXPECT_LT(dump.find(last), dump.find("\" 2\"")) << dump.substr(0, 0);
        EXPECT_GT(dump.find(firstOfPage2), dump.find("\" 2\""));
    }
}

}  // namespace
