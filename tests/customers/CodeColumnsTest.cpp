// The lists of the daily series' codes with a code past 999 999 beside a
// six-digit one: the code column is as wide as the longest code listed, so
// every column after it starts at one column on both lines, and a totals or
// opening line under the amounts ends where the entries' lines end. Lists of
// six-digit codes keep their layout (their own tests hold them byte for byte).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "NotesFixture.h"
#include "customers/FrmBaixaNota.h"
#include "customers/FrmFichaCliente.h"
#include "customers/FrmFichaClienteV.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaM.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "finance/CashSheet.h"
#include "finance/PesquisaDocumentoCP.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "products/PesquisaTransferencia.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"
#include "support/QueueOutput.h"

namespace {

using Lines = std::vector<std::string>;

// The character column at which `text` starts in the first of `lines` that
// holds `mark`; nothing when no line holds both.
std::optional<std::size_t> ColumnOf(const Lines& lines, const std::string& mark, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(mark) == std::string::npos)
            continue;
        const std::size_t at = line.find(text);
        if (at == std::string::npos)
            return std::nullopt;
        return rt::Len(line.substr(0, at));
    }
    return std::nullopt;
}

// The length in characters of the first of `lines` that holds `mark`.
std::optional<std::size_t> LengthOf(const Lines& lines, const std::string& mark)
{
    for (const std::string& line : lines)
        if (line.find(mark) != std::string::npos)
            return rt::Len(line);
    return std::nullopt;
}

Lines TextsOf(const print::PageDocument& doc)
{
    Lines texts;
    for (const print::Page& page : doc.pages)
        for (const print::Item& item : page.items)
            if (const auto* run = std::get_if<print::TextRun>(&item))
                texts.push_back(run->text.str());
    return texts;
}

// Every series with its six-digit code 999999 (99999 for payables) and the
// next one past its width beside it, each pair with the same figures.
class CodeColumns : public customers_test::NotesFixture {
protected:
    CodeColumns()
    {
        note("999999", "000012", "204,56", rt::Date(2026, 4, 10), rt::Null{}, rt::Null{}, "000100");
        note("1000001", "000012", "204,56", rt::Date(2026, 4, 10), rt::Null{}, rt::Null{}, "1000000");
        shop.exec("INSERT INTO LancCliente (Codigo2, Cliente, Processamento, Historico, DescHistorico, Valor) VALUES "
                  "('999999', '000012', '2026-02-20', '002', 'Venda', 10), "
                  "('1000000', '000012', '2026-02-21', '002', 'Venda', 10)");
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'JOSE LIMA')");
        shop.exec("INSERT INTO LancFuncionario (Codigo, Funcionario, Processamento, Historico, DescHistorico, Valor) "
                  "VALUES ('999999', '001', '2026-02-20', '020', 'Vale Troca', 10), "
                  "('1000000', '001', '2026-02-21', '020', 'Vale Troca', 10)");
        shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico, DescHistorico) VALUES "
                  "('999999', 5, '2026-03-02', '020', 'Vale Troca'), ('1000000', 5, '2026-03-02', '020', 'Vale Troca')");
        shop.exec("INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, Baixado) "
                  "VALUES ('99999', 'NF-1', '00012', 'Marmoraria Sul', '2026-03-10', 1234.5, 'N'), "
                  "('100000', 'NF-2', '00012', 'Marmoraria Sul', '2026-03-10', 1234.5, 'N')");
        shop.exec("INSERT INTO Transferencia (Codigo, De, DescDe, Para, DescPara) VALUES "
                  "('999999', '001', 'Matriz', '002', 'Filial'), ('1000000', '001', 'Matriz', '002', 'Filial')");
    }

    Lines customerCard()
    {
        Lines lines;
        auto& f = d.start<customers::FrmFichaCliente>();
        d.type(f.TxtCliente, "12\n");
        d.type("01022026\n28022026\n");
        d.onModal<customers::FrmFichaClienteV>([&](customers::FrmFichaClienteV& v) {
            for (int i = 0; i < v.LstLanc.listCount(); ++i)
                lines.push_back(v.LstLanc.list(i));
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::Enter);
        return lines;
    }
    // The employee card's list, or its printout's texts.
    Lines employeeCard(bool printed)
    {
        Lines lines;
        auto paper = std::make_shared<testsupport::QueueOutput>(std::pair{210.0, 297.0});
        print::printer().setOutput(paper);
        auto& f = d.start<staff::FrmFichaFFuncionario>();
        d.type("1\n01022026\n28022026\n");
        d.onModal<staff::FrmFichaFFuncionarioV>([&](staff::FrmFichaFFuncionarioV& v) {
            for (int i = 0; i < v.LstLanc.listCount(); ++i)
                lines.push_back(v.LstLanc.list(i));
            if (printed)
                d.click(v.cmdImprimir);
            d.press(ui::Key::Escape);
        });
        d.click(f.CmdVideo);
        print::printer().setOutput(nullptr);
        if (printed)
            return paper->documents.empty() ? Lines{} : TextsOf(paper->documents[0]);
        return lines;
    }
    // The settlement's open-notes lookup with both notes chosen, or the
    // chosen notes' list afterwards.
    Lines settlementNotes(bool chosen)
    {
        Lines lookup, held;
        auto& f = d.start<customers::FrmBaixaNota>();
        d.type(f.TxtCliente, "12\n");
        d.onModal<customers::PesquisaNota>([&](customers::PesquisaNota& w) {
            for (int i = 0; i < w.LstDados.listCount(); ++i)
                lookup.push_back(w.LstDados.list(i));
            d.press(ui::Key::End, ui::Mod::Shift);   // every line
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);
        d.click(f.CmdSelecionaNota);
        if (auto* w = ui::Instance<customers::PesquisaNotaSelecionada>::ifLoaded())
            for (int i = 0; i < w->LstDados.listCount(); ++i)
                held.push_back(w->LstDados.list(i));
        f.unload();
        return chosen ? held : lookup;
    }
    Lines maintenanceNotes()
    {
        Lines lines;
        auto& f = d.start<customers::FrmManutencaoNota>();
        d.type(f.TxtCliente, "12\n");
        d.onModal<customers::PesquisaNotaM>([&](customers::PesquisaNotaM& w) {
            for (int i = 0; i < w.LstDados.listCount(); ++i)
                lines.push_back(w.LstDados.list(i));
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::Enter);   // the empty note box opens the list
        f.unload();
        return lines;
    }
    Lines cashSheet() const { return finance::CashClosing::Build(shop.database(), rt::Date(2026, 3, 2)).lines; }
    Lines payables()
    {
        Lines lines;
        auto& w = d.start<finance::PesquisaDocumentoCP>();
        for (int i = 0; i < w.LstDocumento.listCount(); ++i)
            lines.push_back(w.LstDocumento.list(i));
        w.unload();
        return lines;
    }
    Lines transfers()
    {
        Lines lines;
        auto& w = d.start<products::PesquisaTransferencia>();
        for (int i = 0; i < w.CmbTransferencia.listCount(); ++i)
            lines.push_back(w.CmbTransferencia.list(i));
        w.unload();
        return lines;
    }
};

TEST_F(CodeColumns, WhatFollowsACodeStartsAtOneColumnWhateverTheCodesLength)
{
    const struct {
        const char* list;
        std::function<Lines()> lines;
        const char* six;       // what the six-digit line holds
        const char* longer;    // what the longer code's line holds
        const char* figure;    // a figure both lines show
        const char* endsInLine = nullptr;   // a line under them that ends where they end
    } cases[] = {
        {"customer card", [&] { return customerCard(); }, "| 999999 ", "| 1000000 ", "10,00-", "Total D"},
        {"employee card", [&] { return employeeCard(false); }, "| 999999 ", "| 1000000 ", "10,00+", "Total D"},
        {"employee card printed", [&] { return employeeCard(true); }, "999999 ", "1000000 ", "Vale Troca"},
        {"settlement's open notes", [&] { return settlementNotes(false); }, "999999 ", "1000001 ", "204,56"},
        {"settlement's chosen notes", [&] { return settlementNotes(true); }, "999999 ", "1000001 ", "204,56"},
        {"note maintenance's notes", [&] { return maintenanceNotes(); }, "999999 ", "1000001 ", "204,56"},
        {"cash sheet", [&] { return cashSheet(); }, "999999 ", "1000000 ", "5,00", "XXX - Saldo Inicial"},
        {"payables lookup", [&] { return payables(); }, "99999 ", "100000 ", "1.234,50"},
        {"transfer lookup", [&] { return transfers(); }, "999999 ", "1000000 ", "Filial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const Lines lines = c.lines();
        const auto six = ColumnOf(lines, c.six, c.figure);
        const auto longer = ColumnOf(lines, c.longer, c.figure);
        ASSERT_TRUE(six && longer) << ::testing::PrintToString(lines);
        EXPECT_EQ(*six, *longer) << ::testing::PrintToString(lines);
        if (c.endsInLine) {
            EXPECT_EQ(LengthOf(lines, c.endsInLine), LengthOf(lines, c.six)) << ::testing::PrintToString(lines);
            EXPECT_EQ(LengthOf(lines, c.endsInLine), LengthOf(lines, c.longer)) << ::testing::PrintToString(lines);
        }
    }
}

// The chosen notes' list widens its code column when a longer code comes and
// narrows it back when that note is taken out, while the settlement takes
// each note's line as the note line makes it, whatever the list's width.
TEST_F(CodeColumns, TheChosenNotesFollowTheirLongestCode)
{
    note("000007", "000012", "30,00", rt::Date(2026, 4, 10));
    auto& held = ui::form<customers::PesquisaNotaSelecionada>();
    held.InsereNota("000007");
    held.InsereNota("999999");
    EXPECT_EQ(held.LstDados.list(0), line("000007"));
    held.InsereNota("1000001");
    ASSERT_EQ(held.LstDados.listCount(), 3);
    EXPECT_EQ(held.LstDados.list(0), "000007 " + line("000007").substr(6));
    EXPECT_EQ(held.LstDados.list(2), line("1000001"));
    EXPECT_EQ(held.HeldLines(), (Lines{line("000007"), line("999999"), line("1000001")}));
    held.RetiraNota("1000001");
    EXPECT_EQ(held.LstDados.list(0), line("000007"));
    EXPECT_EQ(held.LstDados.list(1), line("999999"));
    EXPECT_EQ(held.TotalValor, rt::Currency::parse("234,56").value());
    held.Descarrega = true;
    held.unload();
}

// The cash sheet is printed as it is shown: a row of the longest code a code
// box takes still fits inside the printable width of either paper a shop's
// queue loads.
TEST_F(CodeColumns, TheCashSheetWithALongCodeFitsItsPrintedPage)
{
    shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico, DescHistorico) VALUES "
              "('123456789', 5, '2026-03-02', '020', ?)",
              {std::string(60, 'W')});
    const finance::CashSheet sheet = finance::CashClosing::Build(shop.database(), rt::Date(2026, 3, 2));
    EXPECT_EQ(LengthOf(sheet.lines, "123456789 "), finance::CashClosing::Width + 3);
    for (const auto& paper : testsupport::QueuePapers) {
        SCOPED_TRACE(paper.name);
        auto printed = std::make_shared<testsupport::QueueOutput>(std::pair{paper.width, paper.height});
        print::printer().setOutput(printed);
        finance::CashClosing::Print(print::printer(), sheet, "09:00:00");
        print::printer().setOutput(nullptr);
        ASSERT_EQ(printed->documents.size(), 1u);
        bool found = false;
        for (const print::Item& item : printed->documents[0].pages[0].items) {
            const auto* run = std::get_if<print::TextRun>(&item);
            if (!run || run->text.str().find("123456789 ") != 0)
                continue;
            found = true;
            EXPECT_LE(run->x + run->width, paper.width - print::Printer::Margin) << run->text.str();
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
