// The open-payables dialogs by date (RelCPPA, RelCPVA) and the ten payables
// report files.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <type_traits>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/TextRenderer.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "reports/PayablesReports.h"
#include "reports/ReportHostCapture.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
using namespace reporttest;
// What a date box reads when it holds no date. The tests compare with it to see that a box was
// emptied or left unfilled.
constexpr const char* Empty = "__/__/____";

using Kind = PayablesPeriodReport::Kind;
// Opens the dialog for a kind and returns it as the common base, so one table of cases can drive
// all three. Paid leaves the switch for the last return, which also serves any kind that has no
// case of its own.
PayablesPeriodReport& start(ui::Driver& d, Kind kind)
{
    switch (kind) {
    case Kind::Processing: return d.start<RelCPPA>();
    case Kind::Due: return d.start<RelCPVA>();
    case Kind::Paid: break;
    }
    return d.start<RelCPPB>();
}

// Accounts 01, 01.02, 01.02.01, 01.03, 2.03 and 2.031; open, partly paid and
// paid payables of two suppliers and two companies in March 2024, one open
// payable in April.
class PayablesReports : public ::testing::Test {
protected:
    PayablesReports()
    {
        d.start<MenuUnderneath>();
        // Fixes today at 15 March 2024. Dates typed without a month or year and the current-month
        // key are expected to land in that month, so the results don't depend on the day the tests
        // run.
        d.clock().set(rt::DateTime(rt::Date(2024, 3, 15), 9));
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES "
                  "('00012', 'Tintas Sul Ltda', 'Tintas Sul'), ('00013', 'Pincéis Norte SA', 'Pincéis Norte')");
        shop.exec("INSERT INTO Empresa (codigo, Empresa, abreviacao) VALUES ('001', 'Matriz Ltda', 'Matriz'), "
                  "('002', 'Filial Ltda', 'Filial')");
        shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Contabil) VALUES ('0001', 'Despesas', '01'), "
                  "('0002', 'Aluguel', '01.02'), ('0003', 'Aluguel da loja', '01.02.01'), ('0004', 'Energia', '01.03'), "
                  "('0005', 'Impostos', '2.03'), ('0006', 'Taxas', '2.031')");
        const std::string head =
            "INSERT INTO ContaPagar (Controle, Empresa, DescEmpresa, Documento, TipoDoc, Fornecedor, DescFornecedor, "
            "Grupo, Emissao, Processamento, Data, Valor, ValorAtual, Baixado, Juros, Desconto, ValorPago, "
            "DataPagamento) VALUES ";
        // In March the open payables are 00001, 00002 and 00004: 100 + 200 + 60 = 360, of which 50
        // is paid and 310 still owed. The settled ones are 00003, 00005 and 00007, with 82 + 38 +
        // 30 = 150 paid. 00006 lies in April by both processing and due date, so it must stay out
        // of every March total. Changing a row here moves the totals in several tests.
        shop.exec(head +
                  "('00001', '001', 'Matriz', 'NF100', 'NF', '00012', 'Tintas Sul', '0002', '2024-02-20', "
                  "'2024-03-01', '2024-03-05', 100, 100, 'N', NULL, NULL, NULL, NULL), "
                  "('00002', '002', 'Filial', 'NF200', 'NF', '00013', 'Pincéis Norte', '0003', '2024-02-21', "
                  "'2024-03-01', '2024-03-31', 200, 150, 'N', NULL, NULL, 50, NULL), "
                  "('00003', '001', 'Matriz', 'BL300', 'BL', '00012', 'Tintas Sul', '0004', '2024-02-10', "
                  "'2024-02-28', '2024-03-10', 80, 0, 'S', 2, 0, 82, '2024-03-12'), "
                  "('00004', '002', 'Filial', 'NF400', 'NF', '00013', 'Pincéis Norte', '0005', '2024-02-22', "
                  "'2024-03-02', '2024-03-20', 60, 60, 'N', NULL, NULL, NULL, NULL), "
                  "('00005', '001', 'Matriz', 'NF500', 'NF', '00012', 'Tintas Sul', '0006', '2024-02-23', "
                  "'2024-03-02', '2024-03-20', 40, 0, 'S', 0, 2, 38, '2024-03-20'), "
                  "('00006', '001', 'Matriz', 'NF600', 'NF', '00012', 'Tintas Sul', '0001', '2024-03-01', "
                  "'2024-04-01', '2024-04-01', 10, 10, 'N', NULL, NULL, NULL, NULL), "
                  "('00007', '002', 'Filial', 'GU700', 'GU', '00013', 'Pincéis Norte', '0005', '2024-03-01', "
                  "'2024-03-01', '2024-03-15', 30, 0, 'S', 0, 0, 30, '2024-03-15')");
    }


    // A report file run through the host over March 2024 as the dialogs run
    // it, with the ledger-code slot and the selection when given.
    Handed previewMarch(const std::string& file, const std::string& contabil = "", const std::string& selection = "")
    {
        Handed h;
        // The capture has to be in place before Visualizar runs, since h is filled from what is
        // handed over there.
        capture(d, h);
        auto& vis = ui::form<core::VisRelatorio>();
        vis.Title = "Contas";
        vis.FileName = core::DatabaseFolder() + file;
        vis.DataFile = core::AppDatabase.path();
        vis.Formulas[0] = "DataInicial = Date(2024, 03, 01)";
        vis.Formulas[1] = "DataFinal = Date(2024, 03, 31)";
        // Slot 2 is left untouched when no code is given, so the report keeps the value stored in
        // its file. The selection below is assigned even when empty.
        if (!contabil.empty())
            vis.Formulas[2] = contabil;
        vis.SelectionFormula = selection;
        vis.Visualizar();
        return h;
    }

    // Declared before the driver, so the database is set up first and is destroyed last, after the
    // driver and its windows.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

// Each case opens a dialog afresh, fills in the period and clicks preview or print. Whether the
// report is handed over or refused, the dialog must end in the same state: both boxes empty and
// the focus on the first.
TEST_F(PayablesReports, RunsAskWhetherThePeriodHoldsAnOpenPayable)
{
    struct Case {
        const char* dialog;
        Kind kind;
        std::string first, last;
        bool print;
        std::string message;   // "" handed over
        std::string title;
    };
    const std::string none = "Não existe registros para este intervalo de datas.";
    // Each dialog asks by its own date: RelCPPA by Processamento, RelCPVA by Data, RelCPPB by
    // DataPagamento. So 31/03 by due date finds 00002, which still owes 150, while 20/03 by
    // payment date finds 00005.
    const std::vector<Case> cases = {
        {"RelCPPA", Kind::Processing, "01/03/2024", "31/03/2024", false, "",
         "Relatório de Contas a Pagar por Processamento. De 01/03/2024 a 31/03/2024."},
        {"RelCPPA", Kind::Processing, "02/03/2024", "02/03/2024", true, "",
         "Relatório de Contas a Pagar por Processamento. De 02/03/2024 a 02/03/2024."},
        // Only a settled payable was entered on 28/02.
        {"RelCPPA", Kind::Processing, "28/02/2024", "28/02/2024", false, none, ""},
        {"RelCPVA", Kind::Due, "31/03/2024", "31/03/2024", false, "",
         "Relatório de Contas a Pagar por Vencimento. De 31/03/2024 a 31/03/2024."},
        // Due on the 10th and the 15th: settled only.
        {"RelCPVA", Kind::Due, "06/03/2024", "19/03/2024", false, none, ""},
        {"RelCPPB", Kind::Paid, "20/03/2024", "20/03/2024", false, "",
         "Relatório de Contas Pagas por Pagamento. De 20/03/2024 a 20/03/2024."},
        // Nothing paid in full after the 20th (00002 is paid in part).
        {"RelCPPB", Kind::Paid, "21/03/2024", "31/03/2024", false, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.first + " " + c.last);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        PayablesPeriodReport& f = start(d, c.kind);
        EXPECT_EQ(f.caption(), c.kind == Kind::Paid ? "Relatório de Contas Pagas" : "Relatório de Contas a Pagar");
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        f.TxtDataInicial.setText(c.first);
        f.TxtDataFinal.setText(c.last);
        Handed h;
        // A print case sets no capture. It fits neither branch below, so it is checked by the
        // emptied boxes and the focus alone.
        if (!c.print)
            capture(d, h);
        d.clearMessages();
        d.click(c.print ? f.CmdImpressora : f.CmdVideo);
        if (!c.message.empty()) {
            // A fatal check, because the next line reads the last message and needs one to be
            // there.
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_FALSE(h.shown);
        } else if (!c.print) {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            ASSERT_TRUE(h.shown);
            EXPECT_EQ(h.title, c.title);
            EXPECT_EQ(h.file, core::DatabaseFolder() + c.dialog + ".rpt");
            EXPECT_EQ(h.dataFile, core::AppDatabase.path());
            EXPECT_EQ(h.selection, "");
            // Turns the typed day-first date into year, month, day: "01/03/2024" gives "2024" from
            // position 6, "03" from position 3 and "01" from the start, so "DataInicial =
            // Date(2024, 03, 01)".
            EXPECT_EQ(h.formulas[0], "DataInicial = Date(" + c.first.substr(6) + ", " + c.first.substr(3, 2) + ", " +
                                         c.first.substr(0, 2) + ")");
        }
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        // Fechar acts on a click, from the keyboard too.
        f.CmdFechar.setFocus();
        d.press(ui::Key::Enter);
        EXPECT_FALSE(f.loaded());
    }
}

// Types into the first date box, which has the focus when the dialog opens, and then leaves it by
// clicking the second. Leaving is what makes the box read its text.
TEST_F(PayablesReports, EachDialogReadsALeftDateItsOwnWay)
{
    struct Case {
        const char* dialog;
        Kind kind;
        std::string typed;
        std::string result;   // "" refused
    };
    // RelCPVA completes a short date from the clock: "05" and "0503" both become 05/03/2024. The
    // other two dialogs refuse anything without a year. Of two-digit years, 29 and 30 fall in the
    // 2000s and 95 in the 1900s. 31/12/0099 and 01/01/0100 stand on either side of the earliest
    // year taken.
    const std::vector<Case> cases = {
        {"RelCPPA", Kind::Processing, "050324", "05/03/2024"},
        {"RelCPVA", Kind::Due, "050324", "05/03/2024"},
        {"RelCPPB", Kind::Paid, "050324", "05/03/2024"},
        {"RelCPPA", Kind::Processing, "0503", ""},
        {"RelCPVA", Kind::Due, "0503", "05/03/2024"},
        {"RelCPPB", Kind::Paid, "0503", ""},
        {"RelCPPA", Kind::Processing, "05", ""},
        {"RelCPVA", Kind::Due, "05", "05/03/2024"},
        // The shop's one two-digit year rule, as in every date box.
        {"RelCPPB", Kind::Paid, "050395", "05/03/1995"},
        {"RelCPPB", Kind::Paid, "050330", "05/03/2030"},
        {"RelCPPB", Kind::Paid, "050329", "05/03/2029"},
        // Day and month read strictly.
        {"RelCPPB", Kind::Paid, "01132024", ""},
        {"RelCPPA", Kind::Processing, "01132024", ""},
        {"RelCPVA", Kind::Due, "31022024", ""},
        // The report takes the years 100 to 9999: an earlier one is refused
        // at the box like any invalid date.
        {"RelCPPA", Kind::Processing, "01010001", ""},
        {"RelCPVA", Kind::Due, "01010001", ""},
        {"RelCPPB", Kind::Paid, "01010001", ""},
        {"RelCPPA", Kind::Processing, "31120099", ""},
        {"RelCPVA", Kind::Due, "31120099", ""},
        {"RelCPPB", Kind::Paid, "31120099", ""},
        {"RelCPPA", Kind::Processing, "01010100", "01/01/0100"},
        {"RelCPVA", Kind::Due, "01010100", "01/01/0100"},
        {"RelCPPB", Kind::Paid, "01010100", "01/01/0100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.typed);
        PayablesPeriodReport& f = start(d, c.kind);
        d.clearMessages();
        d.type(c.typed);
        d.click(f.TxtDataFinal);
        // A refused date is wiped and the focus returns to its box, although the click went to the
        // other one.
        if (c.result.empty()) {
            EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
            EXPECT_EQ(f.TxtDataInicial.text(), Empty);
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            EXPECT_EQ(f.TxtDataInicial.text(), c.result);
        }
        // Shift+Escape closes the dialog from either state, including after a refusal has pulled
        // the focus back.
        d.press(ui::Key::Escape, ui::Mod::Shift);
        EXPECT_FALSE(f.loaded());
    }
}

// The ten files on the fixture, run through the host as the dialogs run them.
TEST_F(PayablesReports, TheFilesAddUpAndSelectTheLedgerBranch)
{
    struct Case {
        const char* file;
        std::string contabil;    // formula slot 2 ("" none)
        std::string selection;
        // Each inner list holds the texts of one expected line, such as a group heading or a total
        // with its count and sums.
        std::vector<std::vector<std::string>> lines;
        // Texts that must not appear on the page: payables outside the period or in the wrong
        // state, or names outside the selection.
        std::vector<std::string> absent;
    };
    // The open files total amount, paid and owed: on 01/03 they take 00001 and 00002, 100 + 200 =
    // 300 less 50 = 250, and 00004 brings the period to 360, 50 and 310. The paid files total
    // amount, interest, discount and paid: for supplier 00012 that is 80 + 40 = 120, 2 + 0 = 2, 0
    // + 2 = 2 and 82 + 38 = 120.
    const std::vector<Case> cases = {
        {"RelCPPA.rpt", "", "",
         {{"Processamento: 01/03/2024"}, {"Total do dia", "2", "conta(s)", "300,00", "50,00", "250,00"},
          {"Total do período", "3", "conta(s)", "360,00", "50,00", "310,00"}},
         {"00006", "00003"}},
        {"RelCPVA.rpt", "", "",
         {{"Vencimento: 05/03/2024"}, {"00002", "NF200/NF", "00013 Pincéis Norte", "Filial", "0003", "21/02/2024",
                                        "31/03/2024", "200,00", "50,00", "150,00"},
          {"Total do período", "3", "conta(s)", "360,00", "50,00", "310,00"}},
         {"00006", "00007"}},
        {"RelCPFA.rpt", "", "{ContaPagar.Fornecedor} = '00013'",
         {{"Fornecedor: 00013 - Pincéis Norte"}, {"Total do fornecedor", "2", "conta(s)", "260,00", "50,00", "210,00"},
          {"Total do período", "2", "conta(s)", "260,00"}},
         {"Tintas Sul"}},
        {"RelCPEA.rpt", "", "",
         {{"Empresa: 001 - Matriz"}, {"Total da empresa", "1", "conta(s)", "100,00", "0,00", "100,00"},
          {"Empresa: 002 - Filial"}, {"Total da empresa", "2", "conta(s)", "260,00", "50,00", "210,00"}},
         {}},
        {"RelCPPCA.rpt", "", "",
         {{"Conta: 01.02 - Aluguel"}, {"Conta: 01.02.01 - Aluguel da loja"}, {"Conta: 2.03 - Impostos"},
          {"Total do período", "3", "conta(s)", "360,00"}},
         {}},
        // A handed ledger code takes the account and its sub-accounts, not
        // a code that only begins the same.
        {"RelCPPCAd.rpt", "Contabil = '01.02'", "",
         {{"Conta: 01.02 - Aluguel"}, {"Conta: 01.02.01 - Aluguel da loja"},
          {"Total do período", "2", "conta(s)", "300,00", "50,00", "250,00"}},
         {"Impostos"}},
        {"RelCPPCAd.rpt", "", "", {{"Total do período", "3", "conta(s)", "360,00"}}, {}},
        {"RelCPPB.rpt", "", "",
         {{"Pagamento: 12/03/2024"}, {"00003", "BL300/BL", "10/03/2024", "12/03/2024", "80,00", "2,00", "0,00", "82,00"},
          {"Total do período", "3", "conta(s)", "150,00", "2,00", "2,00", "150,00"}},
         {"00001", "00002"}},
        {"RelCPFB.rpt", "", "",
         {{"Fornecedor: 00012 - Tintas Sul"}, {"Total do fornecedor", "2", "conta(s)", "120,00", "2,00", "2,00", "120,00"},
          {"Fornecedor: 00013 - Pincéis Norte"}, {"Total do fornecedor", "1", "conta(s)", "30,00"}},
         {}},
        {"RelCPEB.rpt", "", "{ContaPagar.Empresa} = '002'",
         {{"Empresa: 002 - Filial"}, {"Total do período", "1", "conta(s)", "30,00", "0,00", "0,00", "30,00"}}, {"Matriz"}},
        {"RelCPPCB.rpt", "Contabil = '2.03'", "",
         {{"Conta: 2.03 - Impostos"}, {"Total do período", "1", "conta(s)", "30,00"}}, {"Taxas", "Energia"}},
        // Printed: the stored 'all' restricts nothing, the selection does.
        {"RelCPPCB.rpt", "", "{PlanoConta.Contabil} = '01' Or {PlanoConta.Contabil}[1 to 3] = '01.'",
         {{"Conta: 01.03 - Energia"}, {"Total do período", "1", "conta(s)", "80,00", "2,00", "0,00", "82,00"}},
         {"Impostos", "Taxas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.contabil + " " + c.selection);
        // The case's strings go to the report as they stand: contabil into formula slot 2, the
        // selection as the filter. Both are in the trace above, since the same file appears in
        // several cases.
        const Handed h = previewMarch(c.file, c.contabil, c.selection);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(shows(h.page, {"De 01/03/2024 a 31/03/2024"}));
        for (const auto& l : c.lines)
            EXPECT_TRUE(shows(h.page, l));
        // lineOf gives -1 for a text found on no line, which is what an absent text must give.
        for (const std::string& text : c.absent)
            EXPECT_EQ(lineOf(h.page, text), -1) << text;
    }
}

// A parent ledger code comes before its sub-accounts, and a shorter segment
// before a longer one that begins the same: the codes compare segment by
// segment.
TEST_F(PayablesReports, TheAccountsComeInLedgerCodeOrderParentFirst)
{
    struct Case {
        const char* file;
        std::vector<std::string> accounts;   // the account headings, top to bottom
    };
    // No ledger code is handed over, so all accounts with a matching payable appear. 01.02 must
    // precede 01.02.01, its sub-account, and 2.03 must precede 2.031, whose second segment is
    // longer.
    const Case cases[] = {
        {"RelCPPCA.rpt", {"Conta: 01.02 - Aluguel", "Conta: 01.02.01 - Aluguel da loja", "Conta: 2.03 - Impostos"}},
        {"RelCPPCAd.rpt", {"Conta: 01.02 - Aluguel", "Conta: 01.02.01 - Aluguel da loja", "Conta: 2.03 - Impostos"}},
        {"RelCPPCB.rpt", {"Conta: 01.03 - Energia", "Conta: 2.03 - Impostos", "Conta: 2.031 - Taxas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Handed h = previewMarch(c.file);
        // Collects the headings in page order. The search text has a capital and a colon, so the
        // "conta(s)" of the total lines doesn't match. Comparing the whole list catches a wrong
        // order as well as a missing, extra or repeated heading.
        std::vector<std::string> accounts;
        for (const std::string& line : h.page)
            if (const auto at = line.find("Conta: "); at != std::string::npos)
                accounts.push_back(rt::Trim(line.substr(at)));
        EXPECT_EQ(accounts, c.accounts);
    }
}

TEST_F(PayablesReports, BySupplierAndByCompanyTheCodeComesFirst)
{
    // One row is one run of a dialog: the code as typed, the code the box must then show, the
    // period, and either the message of a refusal or the title and selection handed over.
    struct Case {
        const char* dialog;
        std::function<PayablesByEntity&(ui::Driver&)> open;
        std::string typed;   // "" all
        std::string code;
        std::string first, last;
        std::string message;   // "" handed over
        std::string title, selection;
    };
    const std::string none = "Não existe registros para este intervalo de datas.";
    // Makes an opener from a typed pointer. The pointer's type alone is used, through decltype, so
    // the inner lambda captures nothing and can be stored in the table after the pointer is gone.
    auto open = [](auto* type) {
        return [](ui::Driver& d) -> PayablesByEntity& { return d.start<std::remove_pointer_t<decltype(type)>>(); };
    };
    // Null on purpose: these four carry a dialog type into open and are never dereferenced.
    auto* fa = static_cast<RelCPFA*>(nullptr);
    auto* ea = static_cast<RelCPEA*>(nullptr);
    auto* fb = static_cast<RelCPFB*>(nullptr);
    auto* eb = static_cast<RelCPEB*>(nullptr);
    // The refusals hinge on whose payable it is. Company 001 has one open payable in March, 00001
    // due on the 5th, so a period from the 6th finds none. Between 13/03 and 19/03 a payable was
    // paid, 00007, but it belongs to company 002. Typed codes are padded with zeros to the width
    // of their kind, "12" to "00012" and "2" to "002".
    const std::vector<Case> cases = {
        {"RelCPFA", open(fa), "12", "00012", "01/03/2024", "31/03/2024", "",
         "Relatório de Contas a Pagar por Fornecedor. De 01/03/2024 a 31/03/2024.", "{ContaPagar.Fornecedor} = '00012'"},
        // Others have open payables after the 5th; this supplier has none.
        {"RelCPFA", open(fa), "12", "00012", "06/03/2024", "31/03/2024", none, "", ""},
        {"RelCPFA", open(fa), "", "", "06/03/2024", "31/03/2024", "",
         "Relatório de Contas a Pagar por Fornecedor. De 06/03/2024 a 31/03/2024.", ""},
        {"RelCPEA", open(ea), "2", "002", "20/03/2024", "20/03/2024", "",
         "Relatório de Contas a Pagar por Empresa. De 20/03/2024 a 20/03/2024.", "{ContaPagar.Empresa} = '002'"},
        {"RelCPEA", open(ea), "1", "001", "06/03/2024", "31/03/2024", none, "", ""},
        // Paid in full in March: 00003 and 00005 of supplier 00012, 00007 of 00013.
        {"RelCPFB", open(fb), "13", "00013", "01/03/2024", "31/03/2024", "",
         "Relatório de Contas Pagas por Fornecedor. De 01/03/2024 a 31/03/2024.", "{ContaPagar.Fornecedor} = '00013'"},
        // Nothing was paid in full on the 31st.
        {"RelCPFB", open(fb), "", "", "31/03/2024", "31/03/2024", none, "", ""},
        {"RelCPEB", open(eb), "1", "001", "12/03/2024", "20/03/2024", "",
         "Relatório de Contas Pagas por Empresa. De 12/03/2024 a 20/03/2024.", "{ContaPagar.Empresa} = '001'"},
        {"RelCPEB", open(eb), "1", "001", "13/03/2024", "19/03/2024", none, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.typed + " " + c.first);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        PayablesByEntity& f = c.open(d);
        EXPECT_EQ(d.focused(), &f.OptTudo);
        // Choosing one entity takes three steps: pick the option, press Enter to reach the box,
        // then type the code and Enter. The code is padded and the focus moves on to the period.
        // With nothing typed, the option for all stays in force.
        if (!c.typed.empty()) {
            d.click(f.OptSel);
            d.press(ui::Key::Enter);
            d.type(c.typed + "\n");
            EXPECT_EQ(f.EntityBox.text(), c.code);
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        }
        f.TxtDataInicial.setText(c.first);
        f.TxtDataFinal.setText(c.last);
        Handed h;
        capture(d, h);
        d.clearMessages();
        d.click(f.CmdVideo);
        if (c.message.empty()) {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            ASSERT_TRUE(h.shown);
            EXPECT_EQ(h.title, c.title);
            EXPECT_EQ(h.file, core::DatabaseFolder() + c.dialog + ".rpt");
            EXPECT_EQ(h.selection, c.selection);
            EXPECT_FALSE(h.page.empty());
        } else {
            EXPECT_FALSE(h.shown);
            EXPECT_EQ(d.lastMessage().text, c.message);
        }
        // After a hand-over or a refusal alike, the dialog is back on all entities, with the box
        // emptied and hidden. The account dialogs differ here: they keep their box visible but
        // disabled.
        EXPECT_EQ(d.focused(), &f.OptTudo);
        EXPECT_FALSE(f.EntityBox.visible());
        EXPECT_EQ(f.EntityBox.text(), "");
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        d.press(ui::Key::Escape);
    }

    // Letters shown in capitals and refused with a beep; the code first.
    auto& f = d.start<RelCPFA>();
    d.click(f.OptSel);
    d.click(f.TxtFornecedor);
    d.type("ab");
    EXPECT_EQ(f.TxtFornecedor.text(), "AB");
    // Read after the letters are typed, so the comparison below counts just the beep that Enter
    // causes.
    const int beeps = d.beeps();
    d.clearMessages();
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este fornecedor não está cadastrado.");
    EXPECT_EQ(d.beeps(), beeps + 1);
    EXPECT_EQ(f.TxtFornecedor.text(), "");
    // With one supplier chosen but no code given, a click on the period is sent back to the
    // supplier box, and a click on preview is answered with the message below.
    d.click(f.TxtDataInicial);
    EXPECT_EQ(d.focused(), &f.TxtFornecedor);
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Você deve selecionar um fornecedor.");
    // The lookup button empties the period; closed without a choice, back to the box.
    f.TxtDataInicial.setText("01/03/2024");
    {
        // Stands in for the lookup window until the end of the block. Its empty function picks
        // nothing, as when a user closes the list without a choice.
        core::WindowOverride list("PesquisaFornecedor", [] {});
        d.click(f.CmdFornecedor);
    }
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
    EXPECT_EQ(d.focused(), &f.TxtFornecedor);
    // Only a left release on Fechar closes.
    f.CmdFechar.setFocus();
    // Neither Enter nor a right release may close this dialog, whereas the dialogs by date do
    // close on Enter at the same button.
    d.press(ui::Key::Enter);
    d.mouseUp(f.CmdFechar, ui::Mouse::Right);
    EXPECT_TRUE(f.loaded());
    d.click(f.CmdFechar);
    EXPECT_FALSE(f.loaded());
}

TEST_F(PayablesReports, ByAccountTheLedgerBranchGoesToPrintAndPreviewTheirOwnWay)
{
    // An account whose ledger code is empty, needed for the refused case "7" below.
    shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Contabil) VALUES ('0007', 'Sem código', '')");
    // Held by the test as well as by the printer, so the printed documents can be read back after
    // each click.
    auto printed = std::make_shared<print::CaptureOutput>();
    print::printer().setOutput(printed);
    struct Case {
        const char* dialog;
        bool paid;
        std::string typed;   // "" all accounts
        bool print;
        std::string message;   // "" handed over
        std::string selection, contabil;
        std::vector<std::string> shown, absent;   // on the page
    };
    // The preview rows carry the branch as Contabil in formula slot 2, with 'all' for every
    // account, and the print rows spell it as a selection. The closing dot in the selection marks
    // a sub-account: the first five characters of 2.031 are '2.031', not '2.03.', so Taxas stays
    // out. The length counts the dot, 6 for '01.02.' and 5 for '2.03.'.
    const std::vector<Case> cases = {
        {"RelCPPCA", false, "2", true, "",
         "{PlanoConta.Contabil} = '01.02' Or {PlanoConta.Contabil}[1 to 6] = '01.02.'", "",
         {"Conta: 01.02 - Aluguel", "Conta: 01.02.01 - Aluguel da loja"}, {"Impostos"}},
        {"RelCPPCA", false, "2", false, "", "", "Contabil = '01.02'",
         {"Conta: 01.02 - Aluguel", "Conta: 01.02.01 - Aluguel da loja"}, {"Impostos"}},
        {"RelCPPCA", false, "", false, "", "", "Contabil = 'all'", {"Conta: 2.03 - Impostos"}, {}},
        {"RelCPPCA", false, "", true, "", "", "", {"Conta: 2.03 - Impostos", "Conta: 01.02 - Aluguel"}, {}},
        {"RelCPPCA", false, "7", false, "Atenção!!! Esta conta orçamentária não tem código contábil.", "", "", {},
         {}},
        {"RelCPPCB", true, "5", true, "",
         "{PlanoConta.Contabil} = '2.03' Or {PlanoConta.Contabil}[1 to 5] = '2.03.'", "",
         {"Conta: 2.03 - Impostos"}, {"Taxas"}},
        {"RelCPPCB", true, "5", false, "", "", "Contabil = '2.03'", {"Conta: 2.03 - Impostos"}, {"Taxas"}},
        {"RelCPPCB", true, "", false, "", "", "Contabil = 'all'", {"Conta: 2.031 - Taxas", "Conta: 01.03 - Energia"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.typed + (c.print ? " print" : " preview"));
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        // Both arms are cast to the shared base because the conditional operator can't bring two
        // unrelated dialog types to one reference type by itself.
        AccountPayablesReport& f = c.paid ? static_cast<AccountPayablesReport&>(d.start<RelCPPCB>())
                                          : static_cast<AccountPayablesReport&>(d.start<RelCPPCA>());
        EXPECT_EQ(d.focused(), &f.OptTodos);
        EXPECT_TRUE(f.EntityBox.visible());   // disabled, not hidden
        EXPECT_FALSE(f.EntityBox.enabled());
        if (!c.typed.empty()) {
            d.click(f.OptSelecionar);
            EXPECT_TRUE(f.EntityBox.enabled());
            d.press(ui::Key::Enter);
            d.type(c.typed + "\n");
            // Account 7 passes here too: the box accepts an account without a ledger code, and the
            // refusal comes later, at the click on preview.
            ASSERT_EQ(d.focused(), &f.TxtDataInicial);
        }
        f.TxtDataInicial.setText("01/03/2024");
        f.TxtDataFinal.setText("31/03/2024");
        Handed h;
        if (!c.print)
            capture(d, h);
        // Drops the documents of earlier cases, so the count of one below belongs to this click.
        printed->documents.clear();
        d.clearMessages();
        d.click(c.print ? f.CmdImpressora : f.CmdVideo);
        // A refusal leads back to the account box rather than to all accounts. The checks at the
        // end of the loop expect a reset dialog, so this case closes the dialog and skips them.
        if (!c.message.empty()) {
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &f.EntityBox);
            d.press(ui::Key::Escape);
            continue;
        }
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        std::vector<std::string> page;
        if (c.print) {
            ASSERT_EQ(printed->documents.size(), 1u);
            // A printed case never reaches the preview host, so its first page is rendered to text
            // from the captured document. Both ways then share the checks on what is shown and
            // absent.
            page = report::TextRenderer(printed->documents[0]).pageLines(0);
        } else {
            ASSERT_TRUE(h.shown);
            EXPECT_EQ(h.title, c.paid ? "Relatório de Contas Pagas por Conta Orçamentária."
                                      : "Relatório de Contas a Pagar por Conta Orçamentária.");
            // The preview of open payables uses a file of its own, RelCPPCAd.rpt, while the paid
            // dialog previews the file that bears its name.
            EXPECT_EQ(h.file, core::DatabaseFolder() + (c.paid ? "RelCPPCB.rpt" : "RelCPPCAd.rpt"));
            EXPECT_EQ(h.selection, c.selection);
            EXPECT_EQ(h.formulas[2], c.contabil);
            page = h.page;
        }
        for (const std::string& text : c.shown)
            EXPECT_NE(lineOf(page, text), -1) << text;
        for (const std::string& text : c.absent)
            EXPECT_EQ(lineOf(page, text), -1) << text;
        // Back to all accounts, the row disabled and empty, the period empty.
        EXPECT_EQ(d.focused(), &f.OptTodos);
        EXPECT_FALSE(f.EntityBox.enabled());
        EXPECT_EQ(f.EntityBox.text(), "");
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        d.press(ui::Key::Escape);
    }
    // The printer is reached through a global function and outlives this test, so the capture is
    // taken out again at the end.
    print::printer().setOutput(nullptr);
}

// One dialog is kept open throughout and each step builds on the state left by the one before, so
// the order of the steps matters.
TEST_F(PayablesReports, ByAccountTheRowIsKeptDisabledAndTheMonthKeysWork)
{
    auto& f = d.start<RelCPPCA>();
    d.click(f.OptSelecionar);
    d.click(f.TxtGrupo);
    d.type("3\n");
    EXPECT_EQ(f.TxtGrupo.text(), "0003");
    EXPECT_EQ(f.LblDescGrupo.caption(), "Aluguel da loja");
    // Entering the box keeps the period; switching to all keeps the account.
    f.TxtDataInicial.setText("01/03/2024");
    d.click(f.TxtGrupo);
    EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2024");
    // Switching to all accounts disables the box but leaves 0003 in it, so switching back brings
    // the account and its description back without typing it again.
    d.click(f.OptTodos);
    EXPECT_FALSE(f.TxtGrupo.enabled());
    EXPECT_EQ(f.TxtGrupo.text(), "0003");
    d.click(f.OptSelecionar);
    EXPECT_EQ(f.LblDescGrupo.caption(), "Aluguel da loja");
    // Letters are wiped at once.
    d.click(f.TxtGrupo);
    // This box takes digits only and empties itself on a letter before Enter is pressed. The
    // supplier box keeps "AB" until Enter looks it up.
    d.type("x");
    EXPECT_EQ(f.TxtGrupo.text(), "");
    // Ctrl+Enter in the two boxes: the current month.
    d.type("3\n");
    // The first press fills in the first day and moves on, so the second one lands in the final
    // box and fills in the last day. With the clock on 15 March 2024 that gives 01/03 and 31/03.
    d.press('J', ui::Mod::Ctrl);
    d.press('J', ui::Mod::Ctrl);
    EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2024");
    EXPECT_EQ(f.TxtDataFinal.text(), "31/03/2024");
    // The calendar buttons start empty: closed without a pick, no date.
    core::SelectedCalendarDate = "10/03/2024";
    {
        // The calendar window is replaced by one that returns at once without a pick.
        core::WindowOverride calendar("FrmCalen", [] {});
        d.click(f.CmdDataFinal);
    }
    // The 10/03/2024 left over from an earlier pick would show up here if the button didn't clear
    // it before opening the calendar.
    EXPECT_EQ(f.TxtDataFinal.text(), "31/03/2024");
    EXPECT_EQ(d.focused(), &f.TxtDataFinal);
}

TEST_F(PayablesReports, ShiftedKeysReachTheDeskWindowsOnlyWhereTheFrameSaysSo)
{
    struct Case {
        const char* dialog;
        std::function<ui::Form&(ui::Driver&)> open;
        // Whether Shift+F3 opens the calculator as plain F3 does. True for the dialogs by date and
        // by supplier, false for the two by account.
        bool shiftedOpens;
    };
    const std::vector<Case> cases = {
        {"RelCPPB", [](ui::Driver& d) -> ui::Form& { return d.start<RelCPPB>(); }, true},
        {"RelCPFA", [](ui::Driver& d) -> ui::Form& { return d.start<RelCPFA>(); }, true},
        {"RelCPPCB", [](ui::Driver& d) -> ui::Form& { return d.start<RelCPPCB>(); }, false},
        {"RelCPPCA", [](ui::Driver& d) -> ui::Form& { return d.start<RelCPPCA>(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        int opened = 0;
        // Counts the openings instead of showing the calculator. The counter and the override are
        // made anew for each case, so no count carries over.
        core::WindowOverride calculator("FrmCalc", [&] { ++opened; });
        auto& f = c.open(d);
        d.press(ui::Key::F3, ui::Mod::Shift);
        EXPECT_EQ(opened, c.shiftedOpens ? 1 : 0);
        d.press(ui::Key::F3);
        // The count runs on from the shifted press: 1 + 1 = 2 where Shift+F3 opened the window, 0
        // + 1 = 1 where it did not.
        EXPECT_EQ(opened, c.shiftedOpens ? 2 : 1);
        // Ctrl+Escape closes all four dialogs, so the modifier that can block F3 has no such
        // effect on Escape here.
        d.press(ui::Key::Escape, ui::Mod::Ctrl);
        EXPECT_FALSE(f.loaded());
    }
}

TEST_F(PayablesReports, CtrlEnterFillsTheMonthOnlyInTheAccountDialogs)
{
    struct Case {
        const char* dialog;
        std::function<SalesReportDialog&(ui::Driver&)> open;
        std::string final;   // after Ctrl+Enter in the final box
    };
    // The month comes from the first date, not from the clock: with 10/02/2024 typed and today in
    // March, the final box gets 29/02/2024, the last day of a leap-year February. In the other
    // dialogs the key leaves the box empty.
    const std::vector<Case> cases = {
        {"RelCPPA", opener<RelCPPA>(), Empty},       {"RelCPVA", opener<RelCPVA>(), Empty},
        {"RelCPPB", opener<RelCPPB>(), Empty},       {"RelCPFA", opener<RelCPFA>(), Empty},
        {"RelCPEB", opener<RelCPEB>(), Empty},       {"RelCPPCA", opener<RelCPPCA>(), "29/02/2024"},
        {"RelCPPCB", opener<RelCPPCB>(), "29/02/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        // The dialogs by date open on the first date box. The others open on the option for all
        // records, and one Enter there leads to the same box.
        if (d.focused() != &f.TxtDataInicial)
            d.press(ui::Key::Enter);   // all records: on to the period
        ASSERT_EQ(d.focused(), &f.TxtDataInicial);
        // The line end leaves the first box once the date is read, which puts the focus on the
        // final box where the key is tried.
        d.type("10022024\n");
        ASSERT_EQ(d.focused(), &f.TxtDataFinal);
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataFinal.text(), c.final);
        d.press(ui::Key::Escape);
    }
}

}  // namespace
