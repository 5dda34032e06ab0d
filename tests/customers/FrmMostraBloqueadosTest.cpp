// The list of blocked customers: the screen lines in name order and the
// printed listing with its header and reasons.
#include <gtest/gtest.h>

#include "NotesFixture.h"
#include "customers/FrmMostraBloqueados.h"
#include "platform/print/Printer.h"

namespace {

using customers::FrmMostraBloqueados;

// Blocks stored in the Bloqueio table are shown by the window, then compared as exact list text
// and as printed text. The constructor puts a capture in place of the printer's output, so a click
// on CmdImprimir leaves its document in printed. One test runs this path with two blocks, the
// other with none.
class FrmMostraBloqueadosTest : public customers_test::NotesFixture {
protected:
    FrmMostraBloqueadosTest() { print::printer().setOutput(printed); }
    // Detaches the capture, so printing in a later test does not land in this fixture's documents.
    ~FrmMostraBloqueadosTest() override { print::printer().setOutput(nullptr); }
    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
};

TEST_F(FrmMostraBloqueadosTest, ListsEveryBlockByNameAndPrintsItsReason)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Data, Observacao, Liberado) VALUES "
              "('000012', 'MARIA DA SILVA', '2026-02-20', 'Cheque devolvido', 1), "
              "('001234', 'ANTONIO DE OLIVEIRA E SOUZA FILHO DA SILVA NETO', NULL, 'Notas vencidas', 0)");
    auto& f = d.start<FrmMostraBloqueados>();
    ASSERT_EQ(f.LstDados.listCount(), 2);
    // Stored second but listed first, by name. The name is cut to 40 characters and a NULL date
    // leaves ten blanks.
    EXPECT_EQ(f.LstDados.list(0), "001234 - ANTONIO DE OLIVEIRA E SOUZA FILHO DA SIL -           ");
    EXPECT_EQ(f.LstDados.list(1), "000012 - MARIA DA SILVA                           - 20/02/2026");

    d.click(f.CmdImprimir);
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("Listagem de Clientes Bloqueados."), std::string::npos);
    EXPECT_NE(dump.find("Folha: 1"), std::string::npos);
    // On paper the code loses its first digit, 001234 to 01234, while the name is whole.
    EXPECT_NE(dump.find("\"01234  - ANTONIO DE OLIVEIRA E SOUZA FILHO DA SILVA NETO"), std::string::npos);
    EXPECT_NE(dump.find("\"00012  - MARIA DA SILVA"), std::string::npos);
    EXPECT_NE(dump.find("\"Cheque devolvido\""), std::string::npos);
}

TEST_F(FrmMostraBloqueadosTest, AnEmptyTablePrintsNothing)
{
    auto& f = d.start<FrmMostraBloqueados>();
    EXPECT_EQ(f.LstDados.listCount(), 0);
    d.click(f.CmdImprimir);
    EXPECT_TRUE(printed->documents.empty());
}

}  // namespace
