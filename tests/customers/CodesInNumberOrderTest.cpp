// Every list of a daily series' codes lists them by number, the newest
// last: 999998, 999999, 1000000, 1000001 whatever order they were stored in,
// where text order would put the seven-digit ones first. The payables'
// series crosses its five digits the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/CodeText.h"
#include "core/Station.h"
#include "customers/PesquisaNota.h"
#include "finance/AccountSelection.h"
#include "finance/CashSheet.h"
#include "finance/PesquisaDocumentoCP.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "products/PesquisaTransferencia.h"
#include "sales/FrmMostraCondicional.h"
#include "sales/FrmMostraOrcamento.h"
#include "sales/PesquisaCondicional.h"
#include "sales/PesquisaVenda.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"

namespace {

using Codes = std::vector<std::string>;

// Four codes straddling the step from six digits to seven. Sorted as text they would come out
// 1000000, 1000001, 999998, 999999, since '1' sorts before '9'.
const Codes PastAMillion{"999998", "999999", "1000000", "1000001"};
// Stored in this order, so that neither the order of storing nor text order
// gives the one expected.
const Codes StoredOrder{"1000001", "999998", "1000000", "999999"};

// A window that stays open beneath the lists, so that closing one does not
// end the program.
class Desk : public ui::Form {
public:
    Desk() : ui::Form("Desk") {}
};

// Fixture for the ordering test: its helpers open a list window or the employee card, or read a
// printout's text, and hand back codes with the layout stripped, ready to compare with the
// expected order.
class CodesInNumberOrder : public customers_test::NotesFixture {
protected:
    // Runs before the test body, so Desk is already open when the first list window or employee
    // selection starts and is later unloaded.
    void SetUp() override { d.start<Desk>(); }

    // The codes the lines of `list` begin with, in `Window` opened afresh.
    template <class Window, class List>
    Codes LeadingCodes(List Window::*list)
    {
        // The list is named by a pointer to member, so one helper serves windows whose lists have
        // different names and types. The rows are filled by the window itself, so the case's
        // records must be stored before this call.
        auto& window = d.start<Window>();
        Codes out;
        for (int i = 0; i < (window.*list).listCount(); ++i)
            out.push_back(core::LeadingCode((window.*list).list(i)));
        // Unloaded once its rows are copied, so the next case gets a window that reads the tables
        // again instead of one still showing earlier rows.
        window.unload();
        return out;
    }
    // The codes in the order `text` shows them, each found as `code + after`.
    static Codes InPrintedOrder(const std::string& text, const Codes& codes, const std::string& after)
    {
        Codes out = codes;
        // Sorts by where each code first appears in the text. A code that isn't there gives npos,
        // the largest position, and so goes to the end.
        std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
            return text.find(a + after) < text.find(b + after);
        });
        // Without this check a missing code could pass unnoticed: if 1000001 were not printed it
        // would sort last, which is just where it is expected.
        for (const std::string& code : out)
            EXPECT_NE(text.find(code + after), std::string::npos) << code;
        return out;
    }
    void employeeEntries()
    {
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima')");
        // Each entry gets its own value, so the balance shows which entry came first: 1000001 gets
        // 1, 999998 gets 2, 1000000 gets 3 and 999999 gets 4.
        int value = 1;
        for (const std::string& code : StoredOrder)
            shop.exec("INSERT INTO LancFuncionario (Codigo, Funcionario, Processamento, Historico, DescHistorico, "
                      "Valor) VALUES (?, '001', '2026-02-20', '020', 'Vale Troca', ?)",
                      {code, value++});
    }
    // The employee card of February on screen, and printed when asked.
    void employeeCard(std::function<void(staff::FrmFichaFFuncionarioV&)> work)
    {
        auto& selection = d.start<staff::FrmFichaFFuncionario>();
        // Employee 1, then the period from 1 to 28 February 2026, each ended by Enter. The entries
        // are dated 2026-02-20, inside that period.
        d.type("1\n01022026\n28022026\n");
        // The handler has to be in place before the click on CmdVideo, because that click opens
        // the card. Escape comes after `work`, so the card is still open while `work` reads or
        // prints it.
        d.onModal<staff::FrmFichaFFuncionarioV>([&](staff::FrmFichaFFuncionarioV& v) {
            work(v);
            d.press(ui::Key::Escape);
        });
        d.click(selection.CmdVideo);
        selection.unload();
    }
};

TEST_F(CodesInNumberOrder, EveryListOrdersTheCodesPastAMillionByNumber)
{
    // One case: `store` puts the records in, `listed` reads the codes back in the order shown, and
    // `expected` is the seven-digit order unless the case gives its own, as the payables do.
    struct List {
        const char* name;
        std::function<void()> store;
        std::function<Codes()> listed;
        Codes expected = PastAMillion;
    };
    const List lists[] = {
        {"employee card",
         [&] { employeeEntries(); },
         [&] {
             Codes out;
             employeeCard([&](staff::FrmFichaFFuncionarioV& v) {
                 // Lines with an empty code are passed over, leaving just the codes of entries to
                 // compare.
                 for (const std::string& code : v.LineCodes())
                     if (!code.empty())
                         out.push_back(code);
                 // The running balance follows the list: 1 + 2 + 3 + 4
                 // credits of 1..4 stored as 1000001, 999998, 1000000, 999999.
                 ASSERT_GE(v.LstLanc.listCount(), 2);
                 // 999998 must come first and was stored with 2, so the first line shows 2,00 both
                 // as amount and as balance. Ordered as text, 1000000 with its 3,00 would lead.
                 EXPECT_NE(v.LstLanc.list(0).find("2,00+ |       2,00"), std::string::npos) << v.LstLanc.list(0);
             });
             return out;
         }},
        {"employee card, printed",
         [&] { employeeEntries(); },
         [&] {
             auto printed = std::make_shared<print::CaptureOutput>();
             print::printer().setOutput(printed);
             // The capture is set before the card's print button is clicked and removed
             // afterwards, so later printing doesn't land in it.
             employeeCard([&](staff::FrmFichaFFuncionarioV& v) { d.click(v.cmdImprimir); });
             print::printer().setOutput(nullptr);
             // An ASSERT can't be used in a lambda that returns a value, so a wrong number of
             // documents gives an empty list, which then fails against `expected`.
             if (printed->documents.size() != 1)
                 return Codes{};
             // The code column is as wide as the longest code printed.
             Codes padded;
             // The search text must match the printed column: 999998 is padded to seven characters
             // before " - Vale Troca" is added, while 1000000 already fills the width.
             for (const std::string& code : StoredOrder)
                 padded.push_back(core::CodeColumn(code, 7));
             Codes out = InPrintedOrder(printed->documents[0].dump(), padded, " - Vale Troca");
             // Takes the padding off again, since the expected codes are unpadded.
             for (std::string& code : out)
                 code = core::LeadingCode(code);
             return out;
         }},
        {"quotes",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO Orcamento (Codigo, Data, Cliente, Total) VALUES (?, '2026-02-20', '000012', 10)",
                           {code});
         },
         [&] { return LeadingCodes(&sales::FrmMostraOrcamento::LstDados); }},
        {"conditional sales",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, DescCliente, Completada) "
                           "VALUES (?, '2026-02-20', '000012', 'Maria Da Silva', 1)",
                           {code});
         },
         [&] { return LeadingCodes(&sales::FrmMostraCondicional::LstDados); }},
        {"conditional sales lookup",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, DescCliente, Completada) "
                           "VALUES (?, '2026-02-20', '000012', 'Maria Da Silva', 1)",
                           {code});
         },
         [&] { return LeadingCodes(&sales::PesquisaCondicional::LstDocumento); }},
        {"sales finder",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO Venda (Codigo, Data, Cliente, Total) VALUES (?, '2026-03-02', '000012', 10)",
                           {code});
         },
         [&] { return LeadingCodes(&sales::PesquisaVenda::LstDados); }},
        {"transfers lookup",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO Transferencia (Codigo, De, Para, DescPara) VALUES (?, '001', '002', 'Filial')",
                           {code});
         },
         [&] { return LeadingCodes(&products::PesquisaTransferencia::CmbTransferencia); }},
        {"notes lookup",
         [&] {
             for (const std::string& code : StoredOrder)
                 note(code, "000012", "10,00", rt::Date(2026, 4, 10));
         },
         [&] {
             // Chosen before the window opens, as the lookup takes its customer from here; it is
             // the same customer the notes were stored for.
             core::SelectedCustomerCode = "000012";
             return LeadingCodes(&customers::PesquisaNota::LstDados);
         }},
        {"cash sheet",
         [&] {
             for (const std::string& code : StoredOrder)
                 shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Historico, DescHistorico) "
                           "VALUES (?, 5, '2026-03-02', '020', 'Vale Troca')",
                           {code});
         },
         [&] {
             Codes out;
             // Keeps just the rows of the stored entries, recognised by their history text, and
             // drops the sheet's other lines.
             for (const std::string& line : finance::CashClosing::Build(shop.database(), rt::Date(2026, 3, 2)).lines)
                 if (line.find(" | 020 - Vale Troca") != std::string::npos)
                     out.push_back(core::LeadingCode(line));
             return out;
         }},
        {"payables lookup",
         [&] {
             // Here the step is from five digits to six. Text order would give 100000, 100001,
             // 99998, 99999, and the storing order differs from the expected one too.
             for (const char* code : {"100001", "99998", "100000", "99999"})
                 shop.exec("INSERT INTO ContaPagar (Controle, Documento, Data, Fornecedor, Baixado, Valor) "
                           "VALUES (?, '1', '2026-03-10', '00001', 'N', 10)",
                           {std::string(code)});
         },
         [&] { return LeadingCodes(&finance::PesquisaDocumentoCP::LstDocumento); },
         {"99998", "99999", "100000", "100001"}},
        {"payables picked for a cheque",
         [&] {
             // The codes are added through one object and read through another for the same
             // station, so the order can't come from anything the first one holds in memory.
             const finance::AccountSelection picked(shop.database(), core::StationId());
             for (const char* code : {"100001", "99998", "100000", "99999"})
                 picked.add(code);
         },
         [&] { return finance::AccountSelection(shop.database(), core::StationId()).controls(); },
         {"99998", "99999", "100000", "100001"}},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.name);
        list.store();
        // EXPECT rather than ASSERT, so a failing list still reaches the clearing below and the
        // remaining lists are still tried.
        EXPECT_EQ(list.listed(), list.expected);
        // The cases share one database and reuse the same codes, so each must leave these tables
        // empty for the next; both employee card cases, for instance, insert employee 001. A case
        // that stores into another table needs that table added here.
        for (const char* table : {"Funcionarios", "LancFuncionario", "Orcamento", "Condicional", "Venda",
                                  "Transferencia", "Nota", "LancCaixa", "ContaPagar", "ContaSelecionada"})
            shop.exec(std::string("DELETE FROM ") + table);
    }
}

}  // namespace
