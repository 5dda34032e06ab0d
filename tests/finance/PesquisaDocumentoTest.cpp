// The bank-entry window's document lookup: its 65-character lines, the three
// selections, and the document handed back.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "core/WindowRegistry.h"
#include "finance/PesquisaDocumento.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"

namespace {

using finance::PesquisaDocumento;

// Checks a search over bank-account entries limited to one bank, branch, account and history, all
// read from global selections. The constructor stores the rows and sets those globals first,
// because the window lists its rows as soon as it starts. Each test then changes the selection,
// picks a row, moves the pointer or presses Escape. The result is read from
// core::SelectedFinanceDocument, which serves as the output of the window.
class DocumentLookup : public payablestest::PayablesShop, public ::testing::Test {
protected:
    DocumentLookup()
    {
        // 123 typed on the bank-entry window; a cheque's entry, reconciled; a
        // ten-character document of a payment; another history; a row without value.
        for (const char* sql : {
                 "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Processamento, Data, "
                 "Valor, Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '001', '123', '2026-03-02', "
                 "'2026-03-20', 1234.5, 'N', '')",
                 "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Processamento, Data, "
                 "Valor, Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '001', '000777', '2026-03-01', "
                 "'2026-03-01', 50, 'S', '99999')",
                 "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Processamento, Data, "
                 "Valor, Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '001', '0123456789', '2026-03-04', "
                 "'2026-03-04', 10, 'N', '00007')",
                 "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Processamento, Data, "
                 "Valor, Conciliacao, Controle) VALUES ('001', '1234', '5555-5', '050', '999', '2026-03-01', "
                 "'2026-03-01', 10, 'N', '')",
                 "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Processamento, Data, "
                 "Conciliacao) VALUES ('001', '1234', '5555-5', '001', NULL, '2026-03-05', '2026-03-05', 'N')",
             })
            shop.exec(sql);
        // These four values narrow the list; the row stored with history 050 matches the other
        // three and must stay out of every selection.
        core::SelectedBankCode = "001";
        core::SelectedBranchNumber = "1234";
        core::SelectedAccountNumber = "5555-5";
        core::SelectedHistoryCode = "001";
        // A marker value, so a test can tell a document left untouched from one handed back empty.
        core::SelectedFinanceDocument = "antes";
    }
    // The selections are global and outlive the fixture, so they are reset to keep them out of
    // later tests.
    ~DocumentLookup() override { core::ResetGlobals(); }
    std::vector<std::string> lines(const PesquisaDocumento& w) const
    {
        std::vector<std::string> all;
        for (int i = 0; i < w.LstDocumento.listCount(); ++i)
            all.push_back(w.LstDocumento.list(i));
        return all;
    }
};

TEST_F(DocumentLookup, ListsEachSelectionInItsLines)
{
    EXPECT_TRUE(core::IsWindowAvailable("PesquisaDocumento"));
    auto& w = d.start<PesquisaDocumento>();
    // Rows follow the processing date, the first of the two: 123 leads with 02/03 although its
    // second date, 20/03, is the latest. The last column reads CP when the row has a Controle and
    // CC when it is blank or null. A null document or value becomes blanks, which keeps the width.
    const std::vector<std::string> open = {
        "       123 | 02/03/2026 | 20/03/2026 |   N   |      1.234,50 | CC",
        "0123456789 | 04/03/2026 | 04/03/2026 |   N   |         10,00 | CP",
        "           | 05/03/2026 | 05/03/2026 |   N   |               | CC",
    };
    EXPECT_EQ(lines(w), open);
    for (const auto& line : lines(w))
        EXPECT_EQ(rt::Len(line), 65u);
    EXPECT_TRUE(w.OptNConciliado.font().underline);

    d.click(w.OptConciliado);
    EXPECT_EQ(lines(w), (std::vector<std::string>{
                            "    000777 | 01/03/2026 | 01/03/2026 |   S   |         50,00 | CP"}));
    d.click(w.OptGeral);
    // Three open rows and one reconciled row make four. 000777 comes first because it was
    // processed on 01/03.
    EXPECT_EQ(lines(w).size(), 4u);
    EXPECT_EQ(lines(w).front().substr(0, 10), "    000777");
    EXPECT_TRUE(w.OptGeral.font().underline);
    EXPECT_FALSE(w.OptNConciliado.font().underline);
}

TEST_F(DocumentLookup, AClickThenTheBackButtonHandsTheDocumentBack)
{
    auto& w = d.start<PesquisaDocumento>();
    // Selecting the row is enough to set the global; the back button then closes without changing
    // it.
    w.LstDocumento.setListIndex(0);
    EXPECT_EQ(core::SelectedFinanceDocument, "       123");
    d.click(w.CmdVoltar);
    EXPECT_EQ(core::SelectedFinanceDocument, "       123");
    // The document is handed back as the full ten-character column, leading blanks included, so
    // whoever compares it with a stored document has to trim it.
    EXPECT_EQ(rt::Trim(core::SelectedFinanceDocument), "123");
}

// The pointer over each column head names that column.
TEST_F(DocumentLookup, EachColumnHeadHasItsHint)
{
    auto& w = d.start<PesquisaDocumento>();
    const struct {
        int character;   // a character of the head, counted in the heads' text
        const char* hint;
    } cases[] = {
        {2, "Esta coluna informa o nº do documento."},
        {20, "Esta coluna informa a data de processamento do documento."},
        {33, "Esta coluna informa a data de vencimento do documento."},
        {44, "Esta coluna informa se o documento já foi baixado ou conciliado."},
        {56, "Esta coluna informa o valor do documento."},
        {68, "Esta coluna informa se o doc. foi digitado no conta corrente 'CC' ou contas a pagar 'CP'."},
    };
    // The length comes from the caption itself, so the positions above must be recounted if the
    // heads' text changes.
    const int length = static_cast<int>(rt::Len(w.Label1.caption()));
    for (const auto& c : cases) {
        // Gives the middle of a character, taking all characters as equally wide. For a label 700
        // wide with 70 characters, character 2 gives (2*700 + 350) / 70 = 25, the middle of 20 to
        // 30. Multiplying before dividing keeps the integer division from losing the fraction.
        d.moveMouse(w.Label1, (c.character * w.Label1.width() + w.Label1.width() / 2) / length);
        EXPECT_EQ(w.Mensagem.caption(), c.hint);
    }
}

TEST_F(DocumentLookup, EscapeHandsNothingBack)
{
    d.start<PesquisaDocumento>();
    // Escape is pressed with no row picked, so the marker set by the constructor must survive.
    d.press(ui::Key::Escape);
    EXPECT_EQ(core::SelectedFinanceDocument, "antes");
}

}  // namespace
