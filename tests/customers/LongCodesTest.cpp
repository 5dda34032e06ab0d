// A shop past a million: the codes its daily series issue past 999 999
// (notes, settlements, card entries and their control codes, cash-book and
// employee entries) are listed, typed, found, settled, reversed and printed
// whole, while the codes of six digits keep their look.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/CodeSeries.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/FrmFichaCliente.h"
#include "customers/FrmFichaClienteV.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaM.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "finance/CashSheet.h"
#include "finance/FrmLancCaixa.h"
#include "platform/report/ReportFiles.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmLancFuncionario.h"

namespace {

using customers::FrmBaixaNota;
using customers::FrmManutencaoNota;
using customers::NoteLine;
using customers::PesquisaNota;
using customers::PesquisaNotaM;
using customers::PesquisaNotaSelecionada;

class LongCodesTest : public customers_test::NotesFixture {
protected:
    // Every daily series as a shop past a million leaves it.
    void seriesPastAMillion()
    {
        for (const char* series : {"Nota", "NotaBaixa", "LancCliente", "LancCliente.Codigo2", "LancCaixa",
                                   "LancFuncionario"})
            core::MarkCodeIssued(shop.database(), series, 999999);
    }
    std::vector<std::string> lookupLines;
};

// The line of a six-digit note is as it always was; a longer code is shown
// whole and pushes the line along (a list widens every line's code column to
// its longest code), and every figure the settlement reads back from a line
// is found wherever its code put it.
TEST_F(LongCodesTest, ANoteLineShowsItsCodeWholeAndIsReadBackWhole)
{
    const struct {
        const char* code;
        const char* sale;
        const char* expected;
    } cases[] = {
        {"000001", "000100", "000001  10/01/2026         204,56        3,00         207,56    000100"},
        {"999999", "1000000", "999999  10/01/2026         204,56        3,00         207,56    1000000"},
        {"1000001", "000100", "1000001  10/01/2026         204,56        3,00         207,56    000100"},
        {"123456789", "", "123456789  10/01/2026         204,56        3,00         207,56"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        note(c.code, "000012", "204,56", rt::Date(2026, 1, 10), rt::Currency::parse("3").value(), rt::Null{},
             c.sale);
        const std::string text = line(c.code);
        EXPECT_EQ(rt::RTrim(text), c.expected);
        EXPECT_EQ(NoteLine::CodeOf(text), c.code);
        EXPECT_EQ(NoteLine::DueDateOf(text), "10/01/2026");
        EXPECT_EQ(NoteLine::OpenValueOf(text), rt::Currency::parse("204,56").value());
    }
    EXPECT_EQ(rt::Len(line("000001")), 70u);
}

// Notes 999999 and 1000001 of one day, chosen, listed whole, one taken out
// and put back, and settled from the screen: the settlement and its card
// entries take the series' codes past a million, the card still matches the
// notes, and the payment reaches the notes in their numbers' order.
TEST_F(LongCodesTest, NotesPastAMillionAreChosenTakenOutAndSettledFromTheScreen)
{
    seriesPastAMillion();
    note("999999", "000012", "100,00", rt::Date(2026, 4, 10));
    note("1000001", "000012", "50,00", rt::Date(2026, 4, 10), rt::Null{}, rt::Null{}, "1000000");
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Valor, Processamento, Historico, DescHistorico) "
              "VALUES ('999999', '000012', 150, '2026-02-01', '002', 'Venda')");
    auto& f = d.start<FrmBaixaNota>();
    d.type(f.TxtCliente, "12\n");
    auto chooseAll = [&] {
        d.onModal<PesquisaNota>([&](PesquisaNota& w) {
            lookupLines.clear();
            for (int i = 0; i < w.LstDados.listCount(); ++i)
                lookupLines.push_back(rt::RTrim(w.LstDados.list(i)));
            d.press(ui::Key::End, ui::Mod::Shift);   // every line
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);
        d.click(f.CmdSelecionaNota);
    };
    chooseAll();
    EXPECT_EQ(lookupLines, (std::vector<std::string>{
                               "999999   10/04/2026         100,00        0,00         100,00    000100",
                               "1000001  10/04/2026          50,00        0,00          50,00    1000000"}));
    EXPECT_EQ(f.LblValor.caption(), "150,00");

    d.onModal<PesquisaNotaSelecionada>([&](PesquisaNotaSelecionada& w) {
        ASSERT_EQ(w.LstDados.listCount(), 2);
        d.chooseItem(w.LstDados, 1);
        d.answer(ui::mb::Yes);
        d.click(w.CmdRetirarNota);
        EXPECT_EQ(w.LstDados.listCount(), 1);
        d.click(w.CmdVoltar);
    });
    d.click(f.CmdRetiraNota);
    EXPECT_EQ(d.lastMessage().text, "Deseja retirar a nota nº 1000001 da baixa de notas?");
    EXPECT_EQ(f.LblValor.caption(), "100,00");
    chooseAll();   // lists only the note taken out
    EXPECT_EQ(lookupLines.size(), 1u);
    EXPECT_EQ(f.LblValor.caption(), "150,00");

    d.click(f.CmdEfetuarBaixa);
    d.click(f.ChkDinheiro);
    d.click(f.TxtDinheiro);
    d.type("150\n\n1\npago\n");
    d.press(ui::Key::Enter);
    EXPECT_EQ(notes(), (std::vector<std::string>{"1000001|S|50.00|", "999999|S|100.00|"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"1000000|999999|100.00", "1000000|1000001|50.00"}));
    EXPECT_EQ(shop.rows("SELECT Codigo, CodigoL1 FROM NotaBaixa"), (std::vector<std::string>{"1000000|1000000"}));
    EXPECT_EQ(shop.rows("SELECT Codigo2, Historico FROM LancCliente WHERE Historico = '005'"),
              (std::vector<std::string>{"1000000|005"}));
    EXPECT_EQ(f.LstNotas.listCount(), 0);   // the screen is cleared for the next one
    EXPECT_EQ(f.TxtCliente.text(), "");
    expectCardMatchesNotes();
}

// The note maintenance takes a seven-digit number typed or chosen from its
// list, shows its seven-digit sale, and reverses its settlement onto the
// card and the cash book under their series' codes past a million.
TEST_F(LongCodesTest, TheNoteMaintenanceFindsAndReversesANotePastAMillion)
{
    seriesPastAMillion();
    note("000007", "000012", "30,00", rt::Date(2026, 4, 10));
    note("1000001", "000012", "50,00", rt::Date(2026, 4, 10), rt::Null{}, rt::Currency::parse("50").value(),
         "1000000");
    shop.exec("UPDATE Nota SET Baixado = 'S' WHERE Codigo = '1000001'");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Dinheiro, Processamento) "
              "VALUES ('1000000', '000012', 50, 50, '2026-03-02')");
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('1000000', '1000001', 50)");
    auto& f = d.start<FrmManutencaoNota>();
    d.type(f.TxtCliente, "12\n");
    d.type(f.TxtNota, "1000001\n");
    EXPECT_EQ(f.TxtNota.text(), "1000001");
    EXPECT_EQ(f.TxtVenda.text(), "1000000");
    EXPECT_EQ(f.TxtValor.text(), "50,00");
    EXPECT_TRUE(f.CmdExtornar.visible());

    d.click(f.CmdLimpar);
    d.onModal<PesquisaNotaM>([&](PesquisaNotaM& w) {
        ASSERT_EQ(w.LstDados.listCount(), 2);
        // Both code columns as wide as their longest code.
        EXPECT_EQ(w.LstDados.list(0).rfind("000007  000100  01/12/2025 ", 0), 0u) << w.LstDados.list(0);
        EXPECT_EQ(rt::Len(w.LstDados.list(0)), 94u);
        EXPECT_EQ(w.LstDados.list(1).rfind("1000001 1000000 01/12/2025 10/04/2026 ", 0), 0u) << w.LstDados.list(1);
        d.chooseItem(w.LstDados, 1);
        d.press(ui::Key::Enter);
    });
    d.press(ui::Key::Enter);   // the empty note box opens the list
    EXPECT_EQ(f.TxtNota.text(), "1000001");
    ASSERT_TRUE(f.CmdExtornar.visible());

    d.answer(ui::mb::Yes);
    d.click(f.CmdExtornar);
    EXPECT_EQ(notes(), (std::vector<std::string>{"000007|N||", "1000001|N||"}));
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(shop.rows("SELECT Codigo2, printf('%.2f', Valor) FROM LancCliente WHERE Historico = '009'"),
              (std::vector<std::string>{"1000000|50.00"}));
    EXPECT_EQ(shop.rows("SELECT Codigo, printf('%.2f', Valor), Historico FROM LancCaixa"),
              (std::vector<std::string>{"1000000|50.00|009"}));
    EXPECT_EQ(core::IssuedMark(shop.database(), "LancCaixa"), 1000000);
}

// Each entry window's code box: the series' next code past a million is
// proposed (one above an entry stored there without raising the mark), and
// a stored seven-digit code typed in shows its entry.
TEST_F(LongCodesTest, EntryWindowsProposeAndFindCodesPastAMillion)
{
    seriesPastAMillion();
    shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima')");
    // The highest code in text order is the six-digit one.
    for (const char* code : {"999999", "1000000"}) {
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Valor, Observacoes) VALUES (?, '000012', 'MARIA', '001', "
                  "'Gerente Paulo', '005', 'Baixa de Notas', '2026-02-01', 80, ?)",
                  {code, std::string("Acerto ") + code});
        shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Observacoes) VALUES (?, 10, '2026-02-20', '001', 'Gerente Paulo', '020', "
                  "'Vale Troca', ?)",
                  {code, std::string("Acerto ") + code});
        shop.exec("INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento, "
                  "responsavel, descresponsavel, Historico, DescHistorico, observacoes) VALUES (?, '001', "
                  "'Jose Lima', 10, '2026-02-20', '001', 'Gerente Paulo', '020', 'Vale Troca', ?)",
                  {code, std::string("Acerto ") + code});
    }
    struct Case {
        const char* window;
        std::function<ui::Form&()> open;
        std::function<ui::TextBox&(ui::Form&)> code, remarks;
    };
    const Case cases[] = {
        {"FrmLancCliente", [&]() -> ui::Form& { return d.start<customers::FrmLancCliente>(); },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<customers::FrmLancCliente&>(w).TxtControle; },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<customers::FrmLancCliente&>(w).TxtObservacao; }},
        {"FrmLancCaixa", [&]() -> ui::Form& { return d.start<finance::FrmLancCaixa>(); },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<finance::FrmLancCaixa&>(w).TxtControle; },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<finance::FrmLancCaixa&>(w).TxtObservacao; }},
        {"FrmLancFuncionario", [&]() -> ui::Form& { return d.start<staff::FrmLancFuncionario>(); },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<staff::FrmLancFuncionario&>(w).TxtControle; },
         [](ui::Form& w) -> ui::TextBox& { return static_cast<staff::FrmLancFuncionario&>(w).TxtObservacao; }},
    };
    core::UserLevel = "9";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Form& w = c.open();
        ui::TextBox& code = c.code(w);
        EXPECT_EQ(code.text(), "1000001");
        d.click(code);
        code.setSelStart(0);
        code.setSelLength(static_cast<int>(rt::Len(code.text())));
        d.type("1000000\n");
        EXPECT_EQ(code.text(), "1000000");
        EXPECT_EQ(c.remarks(w).text(), "Acerto 1000000");
    }
}

// The employee card's entries go on past 999 999 as every daily series
// does: the entry is saved as 1000000, its receipt printed whole, and typed
// whole it is found and shown again.
TEST_F(LongCodesTest, AnEmployeeCardEntryIsSavedPastAMillionShownFoundAndPrinted)
{
    seriesPastAMillion();
    shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima')");
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    std::vector<std::string> selections, pages;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& host) {
        d.advance(1);
        selections.push_back(host.SelectionFormula);
        std::string page;
        if (host.loaded()) {
            for (const std::string& l : host.CR.pageText())
                page += l + "\n";
            d.press(ui::Key::Escape);
        }
        pages.push_back(page);
    });
    core::UserLevel = "9";
    auto& f = d.start<staff::FrmLancFuncionario>();
    EXPECT_EQ(f.TxtControle.text(), "1000000");
    d.type("\n1\n1\n20\n12.5\n\npago em dinheiro\n");
    d.answer(ui::mb::Yes);   // the receipt, now
    d.click(f.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT Codigo, Funcionario, printf('%.2f', Valor) FROM LancFuncionario"),
              (std::vector<std::string>{"1000000|001|12.50"}));
    EXPECT_EQ(core::IssuedMark(shop.database(), "LancFuncionario"), 1000000);
    EXPECT_EQ(f.TxtControle.text(), "1000001");   // cleared, the next one proposed

    d.click(f.TxtControle);
    d.type("1000000\n");
    EXPECT_EQ(f.TxtControle.text(), "1000000");
    EXPECT_EQ(f.TxtObservacao.text(), "Pago Em Dinheiro");
    ASSERT_TRUE(f.CmdImprimir.enabled());
    d.click(f.CmdImprimir);

    ASSERT_EQ(selections.size(), 2u);
    for (std::size_t i = 0; i < selections.size(); ++i) {
        EXPECT_EQ(selections[i], "{LancFuncionario.Codigo} = '1000000'");
        EXPECT_NE(pages[i].find("1000000"), std::string::npos) << pages[i];
        EXPECT_NE(pages[i].find("001 - Jose Lima"), std::string::npos) << pages[i];
    }
}

// The card view lists entry numbers past a million whole and opens the sale
// of the one chosen; the cash sheet shows a cash-book entry's code whole. The
// code columns are as wide as the longest code.
TEST_F(LongCodesTest, TheCardAndTheCashSheetShowCodesPastAMillionWhole)
{
    shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Processamento, Historico, DescHistorico, Valor, "
              "CodigoVenda) VALUES ('999999', '000012', '2026-02-20', '002', 'Venda', 10, '000077'), "
              "('1000000', '000012', '2026-02-21', '002', 'Venda', 20, '1000000')");
    std::string printedSale;
    core::WindowOverride documents("FrmImpressos", [&] { printedSale = core::SaleCodeToPrint; });
    auto& f = d.start<customers::FrmFichaCliente>();
    d.type(f.TxtCliente, "12\n");
    d.type("01022026\n28022026\n");
    std::vector<std::string> lines, sales;
    d.onModal<customers::FrmFichaClienteV>([&](customers::FrmFichaClienteV& v) {
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            lines.push_back(v.LstLanc.list(i));
        for (int i : {0, 2}) {
            printedSale.clear();
            d.doubleClickItem(v.LstLanc, i);
            sales.push_back(printedSale);
        }
        d.press(ui::Key::Escape);
    });
    d.press(ui::Key::Enter);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("20/02/2026 | 999999  - Venda ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind("21/02/2026 | 1000000 - Venda ", 0), 0u) << lines[2];
    EXPECT_EQ(rt::Len(lines[0]), 94u);
    EXPECT_EQ(sales, (std::vector<std::string>{"000077", "1000000"}));

    shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico, DescHistorico) VALUES "
              "('999999', 5, '2026-03-02', '020', 'Vale Troca'), ('1000000', 7, '2026-03-02', '020', 'Vale Troca')");
    const finance::CashSheet sheet = finance::CashClosing::Build(shop.database(), rt::Date(2026, 3, 2));
    std::vector<std::string> entryLines;
    for (const std::string& l : sheet.lines)
        if (l.find(" | 020 - Vale Troca") != std::string::npos)
            entryLines.push_back(l);
    ASSERT_EQ(entryLines.size(), 2u);
    EXPECT_EQ(entryLines[0].rfind("999999  | 020 - Vale Troca", 0), 0u) << entryLines[0];
    EXPECT_EQ(entryLines[1].rfind("1000000 | 020 - Vale Troca", 0), 0u) << entryLines[1];
    EXPECT_EQ(rt::Len(entryLines[0]), finance::CashClosing::Width + 1);
}

// The interest rerun inside every settlement numbers its entry from the
// card-entry series past a million, and the next rerun replaces it.
TEST_F(LongCodesTest, TheInterestRerunNumbersItsEntryPastAMillion)
{
    seriesPastAMillion();
    saleNote("000001", "000012", "100,00", rt::Date(2026, 1, 10));
    rerun();
    EXPECT_EQ(shop.rows("SELECT Codigo2 FROM LancCliente WHERE Historico = '004'"),
              (std::vector<std::string>{"1000000"}));
    rerun();
    EXPECT_EQ(shop.rows("SELECT Codigo2 FROM LancCliente WHERE Historico = '004'"),
              (std::vector<std::string>{"1000001"}));
    expectCardMatchesNotes();
}

}  // namespace
