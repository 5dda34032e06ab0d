// The goods-entry report dialogs (RelEntrada, RelEntradaF, RelEntradaM,
// RelEntradaP) and their report files.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "reports/GoodsEntryReports.h"
#include "reports/ReportHostCapture.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
using namespace reporttest;
// A date box that holds no date reads as this mask, not as an empty string, so tests compare
// cleared boxes with it and write it back to empty one.
constexpr const char* Empty = "__/__/____";

// Two suppliers and brands; invoices on three days of March 2024 (one of two
// lines), a manual stock row without an invoice, a line of a product deleted
// since, and an invoice in April.
class GoodsEntryReports : public ::testing::Test {
protected:
    // Sets up the same shop for each test, before any report dialog is opened. Rows changed or
    // dropped by a test do not reach the others, because googletest builds a new fixture object
    // per test.
    GoodsEntryReports()
    {
        d.start<MenuUnderneath>();
        // Pins today to 15 March 2024, so nothing that reads the clock can vary with the day the
        // tests run.
        d.clock().set(rt::DateTime(rt::Date(2024, 3, 15), 9));
        // The dialogs are expected to hand over report files that lie in the database folder, so
        // the files from the source tree have to be put there before the first preview.
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        // Codes are stored padded with zeros, to five digits for suppliers, three for brands and
        // eight for products. The tests type the short form, such as 12, and expect the padded one
        // back.
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES "
                  "('00012', 'Tintas Sul Ltda', 'Tintas Sul'), ('00013', 'Pincéis Norte SA', 'Pincéis Norte')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('007', 'Acme'), ('008', 'Outra')");
        shop.exec("INSERT INTO Produto (Codigo, Produto, Marca) VALUES ('00000015', 'Tinta Branca', '007'), "
                  "('00000016', 'Pincel Largo', '008'), ('00000017', 'Rolo de Lã', '007')");
        // Amounts are text with a decimal comma, while dates are in year-month-day order.
        // valortotal is unidade times valorunidade, as in 20 x 1,10 = 22,00; quantidade takes no
        // part in it. The four March lines make 125 + 33 + 22 + 10 = 190,00, the grand total the
        // report tests look for. Changing a row here means recomputing those totals.
        const char* line = "INSERT INTO Estoque (codigo, produto, fornecedor, descfornecedor, notafiscal, DataEntrada, "
                           "unidade, quantidade, valorunidade, valortotal, icms, ipi) VALUES ";
        shop.exec(std::string(line) +
                  "('00000015', 'Tinta Branca', '00012', 'Tintas Sul', '1001', '2024-03-01', '10', '1', '12,50', "
                  "'125,00', '17', '5'), "
                  "('00000017', 'Rolo de Lã', '00012', 'Tintas Sul', '1001', '2024-03-01', '4', '1', '8,25', "
                  "'33,00', '17', '0'), "
                  "('00000016', 'Pincel Largo', '00013', 'Pincéis Norte', '77', '2024-03-15', '20', '12', '1,10', "
                  "'22,00', '12', '0'), "
                  "('00000099', 'Produto Excluído', '00013', 'Pincéis Norte', '78', '2024-03-31', '2', '1', '5,00', "
                  "'10,00', '12', '0'), "
                  "('00000015', 'Tinta Branca', '00012', 'Tintas Sul', '1002', '2024-04-01', '1', '1', '12,50', "
                  "'12,50', '17', '5')");
        // A manual stock entry: no invoice, no amounts.
        shop.exec("INSERT INTO Estoque (codigo, produto, DataEntrada, unidade) VALUES "
                  "('00000016', 'Pincel Largo', '2024-03-15', '3')");
    }

    // Chooses one record by typing its code and Enter (nothing: all).
    void choose(SalesReportDialog& f, const std::string& code)
    {
        // The cast gives null for a dialog without a selector, RelEntrada here. That case and an
        // empty code both leave the dialog as it opened, which means a run over all records.
        auto* s = dynamic_cast<SelectorReportDialog*>(&f);
        if (!s || code.empty())
            return;
        // Enter on the chosen option moves the focus into the code box, so the digits typed next
        // land there. The closing newline acts as the Enter that looks the code up.
        d.click(s->OptSel);
        d.press(ui::Key::Enter);
        d.type(code + "\n");
    }
    // Declared before the driver, so the database exists before any window starts and outlives the
    // driver, since members are destroyed in reverse order.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

// Previews March 2024 from each dialog, over all records and, where there is a selector, for one
// code too. It then compares the title, file, formulas and selection that the report host
// received, and checks that the dialog has reset itself for another run.
TEST_F(GoodsEntryReports, RunsHandTheHostTheFileThePeriodAndTheSelection)
{
    struct Case {
        const char* dialog;
        Opener open;
        std::string code;   // typed into the selector ("" all)
        std::string box;    // the code as found
        std::string file, title, selection;
    };
    // A short code must reach the selection in its padded form: 7 is found as 007 and filters with
    // {Produto.Marca} = '007'. The brand filter is on the product table, while supplier and
    // product filter on the stock table. A run over all records hands over an empty selection.
    const std::vector<Case> cases = {
        {"RelEntrada", opener<RelEntrada>(), "", "", "REnt.rpt",
         "Relatório de Entrada de Produtos por Período. De 01/03/2024 a 31/03/2024.", ""},
        {"RelEntradaF", opener<RelEntradaF>(), "12", "00012", "REntF.rpt",
         "Relatório de Entrada de Produtos por Fornecedor. De 01/03/2024 a 31/03/2024.",
         "{Estoque.Fornecedor} = '00012'"},
        {"RelEntradaF", opener<RelEntradaF>(), "", "", "REntF.rpt",
         "Relatório de Entrada de Produtos por Fornecedor. De 01/03/2024 a 31/03/2024.", ""},
        {"RelEntradaM", opener<RelEntradaM>(), "7", "007", "REntM.rpt",
         "Relatório de Entrada de Produtos por Marca. De 01/03/2024 a 31/03/2024.", "{Produto.Marca} = '007'"},
        {"RelEntradaM", opener<RelEntradaM>(), "", "", "REntM.rpt",
         "Relatório de Entrada de Produtos por Marca. De 01/03/2024 a 31/03/2024.", ""},
        {"RelEntradaP", opener<RelEntradaP>(), "15", "00000015", "REntP.rpt",
         "Relatório de Entrada de Produtos por Produto. De 01/03/2024 a 31/03/2024.", "{Estoque.Codigo} = '00000015'"},
        {"RelEntradaP", opener<RelEntradaP>(), "", "", "REntP.rpt",
         "Relatório de Entrada de Produtos por Produto. De 01/03/2024 a 31/03/2024.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.code);
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        auto& f = c.open(d);
        EXPECT_FALSE(f.CmdImpressora.visible());
        choose(f, c.code);
        if (auto* s = dynamic_cast<SelectorReportDialog*>(&f)) {
            EXPECT_EQ(s->EntityBox.text(), c.box);
            // A code that was found sends the focus on to the initial date. With nothing typed no
            // lookup took place, so only the empty box is checked.
            if (!c.code.empty()) {
                EXPECT_EQ(d.focused(), &f.TxtDataInicial);
            }
        }
        Handed h = previewPeriod(d, f, "01/03/2024", "31/03/2024");
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        // Without a shown report the captured fields mean nothing, so the test stops here instead
        // of failing on each of them.
        ASSERT_TRUE(h.shown);
        EXPECT_EQ(h.title, c.title);
        EXPECT_EQ(h.file, core::DatabaseFolder() + c.file);
        EXPECT_EQ(h.dataFile, core::AppDatabase.path());
        // The boxes hold day/month/year, but the report formula takes year, month, day, so
        // 01/03/2024 has to become Date(2024, 03, 01) and not 3 January.
        EXPECT_EQ(h.formulas[0], "DataInicial = Date(2024, 03, 01)");
        EXPECT_EQ(h.formulas[1], "DataFinal = Date(2024, 03, 31)");
        EXPECT_EQ(h.selection, c.selection);
        EXPECT_FALSE(h.page.empty());
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        // After a preview a selector dialog falls back to all records and hides its emptied code
        // box, so the last code cannot filter the next run unnoticed.
        if (auto* s = dynamic_cast<SelectorReportDialog*>(&f)) {
            EXPECT_EQ(d.focused(), &s->OptTudo);
            EXPECT_FALSE(s->EntityBox.visible());
            EXPECT_EQ(s->EntityBox.text(), "");
        } else {
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        }
        d.press(ui::Key::Escape);
    }
}

// Corrects one mistake at a time and checks which refusal comes next: missing selection, missing
// initial date, missing final date, then dates in the wrong order. Each refusal also puts the
// focus on the box to correct, except that the focus is not checked for the last one.
TEST_F(GoodsEntryReports, RefusalsComeInOrder)
{
    struct Case {
        const char* dialog;
        Opener open;
        std::string mustSelect;   // "" no selector
        std::string initial, final, order;
    };
    // Three of the dialogs share these texts. RelEntradaF capitalises the date names, so its case
    // spells out its own.
    const std::string lowerInitial = "Atenção!!! Você deve preencher a data inicial de processamento.";
    const std::string lowerFinal = "Atenção!!! Você deve preencher a data final de processamento.";
    const std::string lowerOrder = "A data final não deve ser menor que a data inicial.";
    const std::vector<Case> cases = {
        {"RelEntrada", opener<RelEntrada>(), "", lowerInitial, lowerFinal, lowerOrder},
        {"RelEntradaF", opener<RelEntradaF>(), "Atenção!!! Você deve selecionar um fornecedor.",
         "Atenção!!! Você deve preencher a Data Inicial de processamento.",
         "Atenção!!! Você deve preencher a Data Final de processamento.",
         "A Data Final não deve ser menor que a Data Inicial."},
        {"RelEntradaM", opener<RelEntradaM>(), "Atenção!!! Você deve selecionar uma marca.", lowerInitial, lowerFinal,
         lowerOrder},
        {"RelEntradaP", opener<RelEntradaP>(), "Atenção!!! Você deve selecionar um produto.", lowerInitial,
         lowerFinal, lowerOrder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        d.clearMessages();
        if (auto* s = dynamic_cast<SelectorReportDialog*>(&f)) {
            // Both dates are still empty here, so getting exactly one message, about the
            // selection, proves that the selection is checked before the period.
            d.click(s->OptSel);
            d.click(f.CmdVideo);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.mustSelect);
            EXPECT_EQ(d.focused(), &s->EntityBox);
            // Back to all records, otherwise the missing selection would go on hiding the date
            // refusals below.
            d.click(s->OptTudo);
            d.clearMessages();
        }
        d.click(f.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, c.initial);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        f.TxtDataInicial.setText("15/03/2024");
        d.click(f.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, c.final);
        EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        // One day before the initial date, the smallest step that breaks the order.
        f.TxtDataFinal.setText("14/03/2024");
        d.click(f.CmdVideo);
        EXPECT_EQ(d.lastMessage().text, c.order);
        // Only the final date is wiped after this refusal; the initial one stays, so the user has
        // just one box to fill in again.
        EXPECT_EQ(f.TxtDataInicial.text(), "15/03/2024");
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        // Equal dates pass, and a period without entries previews all the same.
        Handed h = previewPeriod(d, f, "14/03/2024", "14/03/2024");
        // The fixture has no stock row on 14 March, so this preview runs over no data at all.
        EXPECT_TRUE(h.shown);
        EXPECT_TRUE(d.messages().empty());
        d.press(ui::Key::Escape);
    }
}

// Follows the code box through bad input: a letter, a number that is not registered, and an
// unregistered code coming from the lookup window. Each time the box must be ready for another
// try.
TEST_F(GoodsEntryReports, SelectorsTakeAnyKeyAndWipeWhatIsNoNumber)
{
    struct Case {
        const char* dialog;
        Opener open;
        std::string notRegistered;
        // Beeps expected for an unregistered code; only the supplier dialog sounds one.
        int beeps;
    };
    const std::vector<Case> cases = {
        {"RelEntradaF", opener<RelEntradaF>(), "Atenção!!! Este fornecedor não está cadastrado.", 1},
        {"RelEntradaM", opener<RelEntradaM>(), "Atenção!!! Esta marca não está cadastrada.", 0},
        {"RelEntradaP", opener<RelEntradaP>(), "Atenção!!! Este produto não está cadastrado.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The tests below need the members of GoodsEntryReport. A cast to a reference throws if
        // the dialog is of another type, so a wrong case fails at once.
        auto& f = dynamic_cast<GoodsEntryReport&>(c.open(d));
        EXPECT_EQ(d.focused(), &f.OptTodos);
        EXPECT_EQ(f.OptTodos.name(), "OptTodos");
        EXPECT_EQ(f.OptSelecionar.name(), "OptSelecionar");
        d.click(f.OptSelecionar);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.focused(), &f.EntityBox);
        d.type("12a");   // a letter after digits wipes the whole box
        EXPECT_EQ(f.EntityBox.text(), "");
        // Taken after the letter was typed, so that only beeps from the failed lookup are counted.
        const int before = d.beeps();
        d.clearMessages();
        // No supplier, brand or product has the code 99. The stock does hold a line for product
        // 00000099, but the dialog must still refuse it, as the product table no longer has that
        // product.
        d.type("99\n");
        EXPECT_EQ(d.lastMessage().text, c.notRegistered);
        EXPECT_EQ(f.EntityBox.text(), "");
        EXPECT_EQ(d.focused(), &f.EntityBox);
        EXPECT_EQ(d.beeps() - before, c.beeps);
        // Tab goes on to the lookup button, then to the period.
        d.press(ui::Key::Tab);
        EXPECT_EQ(d.focused(), &f.LookupButton);
        // The lookup button empties the period and hands back a code.
        f.TxtDataInicial.setText("01/03/2024");
        {
            // Within these braces the lambda runs in place of the real lookup window and leaves a
            // code where the dialog expects the window to put it.
            core::WindowOverride list(f.row().lookupWindow, [&] { *f.row().handOver = "00099"; });
            d.click(f.LookupButton);
        }
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(d.focused(), &f.EntityBox);   // not registered: back to the box
        // The hand-over lies outside the test's own variables, so it is emptied to keep this code
        // from reaching a later case.
        f.row().handOver->clear();
        d.press(ui::Key::Escape);
    }
}

// Pins how each dialog treats the calendar's hand-over, the global core::SelectedCalendarDate,
// when a date is picked, when none is picked but an old one is still there, and when there is none
// at all. The dialogs differ, and the table records those differences as expected behaviour.
TEST_F(GoodsEntryReports, CalendarButtonsButtonByButton)
{
    struct Case {
        const char* dialog;
        Opener open;
        bool clearsBefore;   // an older date is never pasted
        // Focus after the final button: picked, not picked.
        std::string finalPicked, finalNone;
        bool keepsFinalPick;
    };
    // RelEntrada does not clear the hand-over before opening the calendar but empties it after a
    // pick; the other three do the reverse. RelEntradaF also differs in focus: it stays on the
    // calendar button after a pick and goes to CmdVideo without one.
    const std::vector<Case> cases = {
        {"RelEntrada", opener<RelEntrada>(), false, "CmdVideo", "TxtDataInicial", false},
        {"RelEntradaF", opener<RelEntradaF>(), true, "CmdDataFinal", "CmdVideo", true},
        {"RelEntradaM", opener<RelEntradaM>(), true, "CmdVideo", "TxtDataFinal", true},
        {"RelEntradaP", opener<RelEntradaP>(), true, "CmdVideo", "TxtDataFinal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        // Selector dialogs open with the focus on the option for all records, so Enter is pressed
        // first to go past it.
        if (dynamic_cast<SelectorReportDialog*>(&f))
            d.press(ui::Key::Enter);
        // Initial button, a pick: the date, the hand-over emptied, on to the final box.
        {
            // The lambda plays the user's pick by setting the global that the calendar would fill
            // in. The override lasts until the closing brace.
            core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "04/03/2024"; });
            d.click(f.CmdDataInicial);
        }
        EXPECT_EQ(f.TxtDataInicial.text(), "04/03/2024");
        EXPECT_EQ(core::SelectedCalendarDate, "");
        EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        // Final button, a pick.
        {
            core::WindowOverride calendar("FrmCalen", [] { core::SelectedCalendarDate = "09/03/2024"; });
            d.click(f.CmdDataFinal);
        }
        EXPECT_EQ(f.TxtDataFinal.text(), "09/03/2024");
        EXPECT_EQ(d.focused()->name(), c.finalPicked);
        // The three selector dialogs leave the picked date in the global. It does no harm to their
        // next use of the button, because they clear it before the calendar opens.
        EXPECT_EQ(core::SelectedCalendarDate, c.keepsFinalPick ? "09/03/2024" : "");
        // Final button closed without a pick, an older date left by F2.
        core::SelectedCalendarDate = "20/03/2024";
        f.TxtDataInicial.setText("04/03/2024");
        {
            // This calendar closes without touching the global, so whatever the dialog finds
            // afterwards was there before: 20/03/2024 if it did not clear it, nothing if it did.
            core::WindowOverride calendar("FrmCalen", [] {});
            d.click(f.CmdDataFinal);
        }
        if (c.clearsBefore) {
            EXPECT_EQ(d.focused()->name(), c.finalNone);
            EXPECT_EQ(core::SelectedCalendarDate, "");
        } else {
            EXPECT_EQ(f.TxtDataFinal.text(), "20/03/2024");   // pasted as a pick
        }
        // Emptying both the global and the box gives RelEntrada a real case of no pick too, since
        // the old date counted as one above.
        core::SelectedCalendarDate.clear();
        f.TxtDataFinal.setText(Empty);
        {
            core::WindowOverride calendar("FrmCalen", [] {});
            d.click(f.CmdDataFinal);
        }
        EXPECT_EQ(d.focused()->name(), c.finalNone);
        d.press(ui::Key::Escape);
    }
}

// In RelEntrada, Enter or Space on the close button unloads the dialog. In RelEntradaF neither
// Enter nor a right-button release on it does, while Escape closes it even with Ctrl held.
TEST_F(GoodsEntryReports, ClosingDiffersBetweenThePeriodAndTheSelectorDialogs)
{
    auto& a = d.start<RelEntrada>();
    a.CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_FALSE(a.loaded());
    // The first dialog is already unloaded, so Space needs a second one.
    auto& b = d.start<RelEntrada>();
    b.CmdFechar.setFocus();
    d.press(ui::Key::Space);
    EXPECT_FALSE(b.loaded());

    auto& f = d.start<RelEntradaF>();
    f.CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    d.mouseUp(f.CmdFechar, ui::Mouse::Right);
    // Checked once after both attempts, so a failure here does not tell which of the two closed
    // the dialog.
    EXPECT_TRUE(f.loaded());
    d.press(ui::Key::Escape, ui::Mod::Ctrl);
    EXPECT_FALSE(f.loaded());
}

// The four files on the fixture: amounts to the cent, group totals equal to
// the sums of their rows, the manual row and April absent.
TEST_F(GoodsEntryReports, TheReportFilesAddUp)
{
    struct Case {
        const char* dialog;
        Opener open;
        std::string code;
        // Each inner list is looked up as one group of texts, so a label is checked together with
        // its amounts.
        std::vector<std::vector<std::string>> lines;
        std::vector<std::string> absent;
    };
    // The same four lines are grouped in different ways and must still reach 190,00. By supplier
    // it is 158 + 32; by brand it is 158 + 22 + 10, where the 10,00 belongs to the deleted
    // product, which has no brand left and falls under "Sem marca". The line counts guard the
    // manual row: it is dated 15 March, inside the period, so letting it in would turn 4 lines
    // into 5.
    const std::vector<Case> cases = {
        {"RelEntrada", opener<RelEntrada>(), "",
         {{"Data: 01/03/2024"},
          {"Nota fiscal: 1001", "Fornecedor: 00012 - Tintas Sul"},
          {"00000015 Tinta Branca", "10", "1", "12,50", "125,00", "17,00", "5,00"},
          {"Total da nota", "2", "linha(s)", "158,00"},
          {"Total do dia", "2", "linha(s)", "158,00"},
          {"Data: 15/03/2024"},
          {"Total do dia", "1", "linha(s)", "22,00"},
          {"Total do período", "4", "linha(s)", "190,00"}},
         {"Data: 01/04/2024", "1002"}},
        {"RelEntradaF", opener<RelEntradaF>(), "",
         {{"Fornecedor: 00012 - Tintas Sul"},
          {"Nota fiscal: 1001 de 01/03/2024"},
          {"Total do fornecedor", "2", "linha(s)", "158,00"},
          {"Fornecedor: 00013 - Pincéis Norte"},
          {"Total do fornecedor", "2", "linha(s)", "32,00"},
          {"Total do período", "4", "linha(s)", "190,00"}},
         {"1002"}},
        {"RelEntradaF", opener<RelEntradaF>(), "13",
         {{"Fornecedor: 00013 - Pincéis Norte"}, {"Total do período", "2", "linha(s)", "32,00"}},
         {"Tintas Sul"}},
        {"RelEntradaM", opener<RelEntradaM>(), "",
         {{"Marca: Sem marca"},
          {"31/03/2024", "78", "00013 Pincéis Norte", "00000099 Produto Excluído", "10,00"},
          {"Total da marca", "1", "linha(s)", "10,00"},
          {"Marca: 007 - Acme"},
          {"Total da marca", "2", "linha(s)", "158,00"},
          {"Marca: 008 - Outra"},
          {"Total da marca", "1", "linha(s)", "22,00"},
          {"Total do período", "4", "linha(s)", "190,00"}},
         {"1002"}},
        {"RelEntradaM", opener<RelEntradaM>(), "7",
         {{"Marca: 007 - Acme"}, {"Total do período", "2", "linha(s)", "158,00"}},
         {"Pincel", "Sem marca"}},
        {"RelEntradaP", opener<RelEntradaP>(), "15",
         {{"Produto: 00000015 - Tinta Branca"},
          {"01/03/2024", "1001", "00012 Tintas Sul", "10", "1", "12,50", "125,00"},
          {"Total do período", "1", "linha(s)", "125,00"}},
         {"1002", "Rolo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.code);
        auto& f = c.open(d);
        choose(f, c.code);
        Handed h = previewPeriod(d, f, "01/03/2024", "31/03/2024");
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(shows(h.page, {"De 01/03/2024 a 31/03/2024"}));
        for (const auto& l : c.lines)
            EXPECT_TRUE(shows(h.page, l));
        // lineOf gives -1 for a text that is not on the page. Invoice 1002 of 1 April lies one day
        // past the period, which tests its upper end.
        for (const std::string& text : c.absent)
            EXPECT_EQ(lineOf(h.page, text), -1) << text;
        d.press(ui::Key::Escape);
    }
}

// An invoice of ten million: every F.O.B. total prints whole, never as '#'.
TEST_F(GoodsEntryReports, FobTotalsFromTenMillionPrintWhole)
{
    // Only valortotal changes; units and unit price still multiply to 125,00. The large totals can
    // therefore appear only if the reports add up the stored amounts.
    shop.exec("UPDATE Estoque SET valortotal = '7.500.000,00' WHERE notafiscal = '1001' AND produto = 'Tinta Branca'");
    shop.exec("UPDATE Estoque SET valortotal = '2.600.000,00' WHERE notafiscal = '1001' AND produto = 'Rolo de Lã'");
    // The two lines of invoice 1001 share supplier and brand, so three of the group totals are
    // 7.500.000 + 2.600.000 = 10.100.000,00. By product they fall apart, which leaves 7.500.000,00
    // for one line.
    const struct {
        const char* dialog;
        Opener open;
        std::vector<std::string> total;
    } cases[] = {
        {"RelEntrada", opener<RelEntrada>(), {"Total da nota", "2", "linha(s)", "10.100.000,00"}},
        {"RelEntradaF", opener<RelEntradaF>(), {"Total do fornecedor", "2", "linha(s)", "10.100.000,00"}},
        {"RelEntradaM", opener<RelEntradaM>(), {"Total da marca", "2", "linha(s)", "10.100.000,00"}},
        {"RelEntradaP", opener<RelEntradaP>(), {"Total do produto", "1", "linha(s)", "7.500.000,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        choose(f, "");
        Handed h = previewPeriod(d, f, "01/03/2024", "31/03/2024");
        ASSERT_FALSE(h.page.empty());
        EXPECT_TRUE(shows(h.page, c.total));
        // The 32,00 on top comes from the two untouched March lines, 22,00 and 10,00.
        EXPECT_TRUE(shows(h.page, {"Total do período", "10.100.032,00"}));
        EXPECT_EQ(lineOf(h.page, "###"), -1);
        d.press(ui::Key::Escape);
    }
}

// Makes the lookup itself fail, as opposed to finding nothing, and checks that the user is told so
// and can type again.
TEST_F(GoodsEntryReports, AFailingSeekIsReportedAndEmptiesTheBox)
{
    auto& f = d.start<RelEntradaM>();
    d.click(f.OptSelecionar);
    d.click(f.TxtMarca);
    // Dropped only once the dialog is open and its box has the focus, so that the failure comes
    // from looking up the code and not from opening the dialog.
    shop.exec("DROP TABLE Marca");
    d.clearMessages();
    d.type("7\n");
    ASSERT_EQ(d.messages().size(), 1u);
    // The database's failure, not the not-registered text.
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Erro no banco de dados: ", 0), 0u) << d.lastMessage().text;
    EXPECT_EQ(f.TxtMarca.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtMarca);
}

}  // namespace
