// The payables lookup: its fixed-column lines, open and settled payables,
// the supplier filter, and what it hands back.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "core/WindowRegistry.h"
#include "finance/FrmLancCPagar.h"
#include "finance/PesquisaDocumentoCP.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"

namespace {

using finance::PesquisaDocumentoCP;
using payablestest::day;

// Drives a payables search window on a small stored set and checks both the list it builds and the
// code it leaves in a shared global. The fixture stores four payables before each test, so row
// numbers and expected orders depend on the constructor's data. Tests open the window through the
// driver, act by click or key, and then read the list, the message or
// core::SelectedFinanceDocument. The last two tests go through the payables screen, which opens
// the search as a modal window and loads the payable picked there.
class PayablesLookup : public payablestest::PayablesShop, public ::testing::Test {
protected:
    PayablesLookup()
    {
        shop.exec("INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00020', 'Granitos Norte')");
        // Codes and dates are stored out of order, so a sorted list cannot come from the order of
        // insertion. 00007 and 00003 share a date to exercise the tie on code, and 00005 is the
        // one settled row.
        store("00007", "NF-7", "00012", "D'Ávila & Cia", "2026-03-10", "N");
        store("00003", "NF-3", "00020", "Granitos Norte", "2026-03-10", "N");
        store("00005", "NF-5", "00012", "D'Ávila & Cia", "2026-03-01", "S");
        store("00001", "NF-1", "00020", "Granitos Norte", "2026-02-01", "N");
    }
    void store(const char* controle, const char* documento, const char* fornecedor, const char* nome,
               const char* data, const char* baixado)
    {
        // Values are bound as parameters, so the apostrophe in D'Ávila needs no escaping.
        shop.exec("INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, Baixado) "
                  "VALUES (?, ?, ?, ?, ?, 1234.5, ?)",
                  {controle, documento, fornecedor, nome, data, baixado});
    }
    std::vector<std::string> controls(const PesquisaDocumentoCP& w) const
    {
        std::vector<std::string> out;
        // Only the first five characters are kept, so a six-digit control would come back cut; the
        // test for 100000 reads whole lines instead.
        for (int i = 0; i < w.LstDocumento.listCount(); ++i)
            out.push_back(w.LstDocumento.list(i).substr(0, 5));
        return out;
    }
};

TEST_F(PayablesLookup, ALineIsNinetyTwoCharactersInItsColumns)
{
    // Codes are padded with zeros to five, the document is cut to 10 characters and the name to
    // 40. The widths add up as 5+2+10+2+5+3+40+1+10+14 = 92, with the value right-aligned in the
    // last 14.
    const std::string line = finance::PayableListLine(
        "7", "NF-2026-00001234", "12", "Comércio de Mármores e Granitos do Sul Limitada", day(10, 3),
        rt::Value(*rt::Currency::parse("1234,5")));
    EXPECT_EQ(line, "00007  NF-2026-00  00012 - Comércio de Mármores e Granitos do Sul L 10/03/2026      1.234,50");
    EXPECT_EQ(rt::Len(line), 92u);
    // Empty document, name, date and value still fill their columns with blanks, so the width
    // holds.
    EXPECT_EQ(rt::Len(finance::PayableListLine("1", {}, "2", {}, {}, {})), 92u);
}

TEST_F(PayablesLookup, OpenOrSettledByDueDateThenCode)
{
    auto& w = d.start<PesquisaDocumentoCP>();
    // 00001 is due in February and comes first; 00003 and 00007 are both due on 10 March, so the
    // code decides.
    EXPECT_EQ(controls(w), (std::vector<std::string>{"00001", "00003", "00007"}));
    d.click(w.OptConciliado);
    EXPECT_EQ(controls(w), (std::vector<std::string>{"00005"}));
    EXPECT_TRUE(w.OptConciliado.font().underline);
    EXPECT_FALSE(w.OptNConciliado.font().underline);
}

TEST_F(PayablesLookup, OneSuppliersPayables)
{
    auto& w = d.start<PesquisaDocumentoCP>();
    d.click(w.chkSelecionar);
    EXPECT_TRUE(w.TxtFornecedor.visible());
    EXPECT_EQ(d.focused(), &w.TxtFornecedor);
    // Enter pads 12 to 00012, finds the name, refills the list and moves the focus to it.
    d.type("12\n");
    EXPECT_EQ(w.TxtFornecedor.text(), "00012");
    EXPECT_EQ(w.LblDescFornecedor.caption(), "D'Ávila & Cia");
    // 00005 belongs to the same supplier but is settled, so the open selection still leaves it
    // out.
    EXPECT_EQ(controls(w), (std::vector<std::string>{"00007"}));
    EXPECT_EQ(d.focused(), &w.LstDocumento);
    // A supplier not registered.
    d.click(w.TxtFornecedor);
    w.TxtFornecedor.setText("99");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este fornecedor não está cadastrado.");
    EXPECT_EQ(w.TxtFornecedor.text(), "");
    // The filter without a supplier keeps the lines it had.
    d.click(w.OptConciliado);
    EXPECT_EQ(d.lastMessage().text, "Por favor, selecione um fornecedor.");
    EXPECT_EQ(controls(w), (std::vector<std::string>{"00007"}));
}

TEST_F(PayablesLookup, HandsBackTheCodeWithItsZerosOrNothing)
{
    auto& w = d.start<PesquisaDocumentoCP>();
    // Rows count from zero: index 2 is the third open payable, 00007.
    d.doubleClickItem(w.LstDocumento, 2);
    EXPECT_EQ(core::SelectedFinanceDocument, "00007");
    shop.exec("DELETE FROM ContaPagar");
    auto& again = d.start<PesquisaDocumentoCP>();
    EXPECT_EQ(again.LstDocumento.listCount(), 0);
    d.click(again.LstDocumento);
    // Enter on an empty list still closes the window and overwrites the earlier 00007 with an
    // empty string, so the caller cannot pick up an old choice.
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedFinanceDocument, "");
    EXPECT_FALSE(d.isOpen("PesquisaDocumentoCP"));
}

TEST_F(PayablesLookup, ThePayablesScreenShowsThePayablePicked)
{
    auto& f = d.start<finance::FrmLancCPagar>();
    // The handler is registered before the click because CmdControle opens the search modally, and
    // the handler acts while it is open. Index 1 is 00003.
    d.onModal<PesquisaDocumentoCP>([&](PesquisaDocumentoCP& w) { d.doubleClickItem(w.LstDocumento, 1); });
    d.click(f.CmdControle);
    EXPECT_EQ(f.TxtControle.text(), "00003");
    EXPECT_EQ(f.LblDescFornecedor.caption(), "Granitos Norte");
    EXPECT_EQ(d.focused(), &f.TxtEmpresa);
}

// A payable's control past five digits (the shop's hundred-thousandth) is
// listed whole after the shorter ones of its day, picked whole, and typed
// whole into the payables screen.
TEST_F(PayablesLookup, AControlPastFiveDigitsIsListedPickedAndTypedWhole)
{
    store("100000", "NF-9", "00020", "Granitos Norte", "2026-03-10", "N");
    auto& f = d.start<finance::FrmLancCPagar>();
    d.onModal<PesquisaDocumentoCP>([&](PesquisaDocumentoCP& w) {
        // A fatal assertion here leaves only the lambda, before row 3 is read.
        ASSERT_EQ(w.LstDocumento.listCount(), 4);
        // rfind with position 0 matches only at the start of the line, so this is a prefix check.
        EXPECT_EQ(w.LstDocumento.list(3).rfind("100000        NF-9  00020 - Granitos Norte", 0), 0u)
            << w.LstDocumento.list(3);
        // The sixth digit widens the line by one, 92 + 1, and shifts the later columns; nothing is
        // cut.
        EXPECT_EQ(rt::Len(w.LstDocumento.list(3)), 93u);
        d.doubleClickItem(w.LstDocumento, 3);
    });
    d.click(f.CmdControle);
    EXPECT_EQ(f.TxtControle.text(), "100000");
    EXPECT_EQ(f.LblDescFornecedor.caption(), "Granitos Norte");

    d.click(f.CmdLimpar);
    d.click(f.TxtControle);
    d.type("100000");
    // Clicking another box leaves the control box, and that loads the typed payable.
    d.click(f.TxtEmpresa);
    EXPECT_EQ(f.TxtControle.text(), "100000");
    EXPECT_EQ(f.TxtDocumento.text(), "NF-9");
}

}  // namespace
