// A note settlement paid with cheques: the settlement asks, the cheque entry
// opens for its customer and amount, the cheques are entered, and the entry
// closes by itself once they add up.
#include <gtest/gtest.h>

#include "cheques/FrmCadastroChequeBaixa.h"
#include "customers/FrmBaixaNota.h"
#include "customers/NotesFixture.h"
#include "customers/SettlementRun.h"
#include "platform/ui/MessageBox.h"

namespace {

// One settlement run is played from the note to the stored cheques. The entries name the customer
// and the cheque amount, `RunSettlement` opens the cheque entry as a modal window, and a handler
// set beforehand types the cheques there. The run succeeds once the cheques reach the amount, and
// the rows are then read from the database.
class SettlementCheques : public customers_test::NotesFixture {};

TEST_F(SettlementCheques, TheChequesOfASettlementAreEnteredForItsCustomer)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco do Brasil', 'BB')");
    shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')");
    note("000001", "000012", "1.500,00", rt::Date(2026, 4, 10));
    auto& screen = d.start<customers::FrmBaixaNota>();
    screen.TxtCliente.setText("000012");
    screen.TxtDescCliente.setText("Maria Da Silva");

    customers::SettlementEntries e;
    e.customerCode = "000012";
    e.customerName = "Maria Da Silva";
    e.authoriserCode = "001";
    e.authoriserName = "Gerente Paulo";
    e.selectedTotal = "1.500,00";
    e.cheque = "1.500,00";
    db::Recordset rs = shop.database().openQuery("SELECT * FROM Nota WHERE Codigo = '000001'");
    // The note line is built from the stored record, so its text has the form the settlement
    // expects of a line.
    e.noteLines.push_back(customers::NoteLine::FromRecord(rs).text());
    rs.close();

    // Stays false if the cheque entry never opens, so the check after the run also proves that the
    // handler ran.
    bool closedByItself = false;
    d.onModal<cheques::FrmCadastroChequeBaixa>([&](cheques::FrmCadastroChequeBaixa& w) {
        EXPECT_EQ(w.LblCadastrar.caption(), "1.500,00");
        d.type("1\n1234\n");
        // The first cheque covers 1000 of 1.500,00, which leaves 500,00 missing; bank and branch
        // are not typed again for the second.
        d.type("A1\n1\nana\n\n52998224725\n1000\n\n\n\n");
        EXPECT_EQ(w.LblFalta.caption(), "500,00");
        d.type("A2\n2\nana\n\n52998224725\n500\n\n\n\n");
        // Asked of the desktop by window name, not through `w`, whose window should have closed by
        // then.
        closedByItself = !d.isOpen("FrmCadastroChequeBaixa");
    });
    d.answer(ui::mb::Yes);
    ASSERT_TRUE(customers::SettlementRun(e).RunSettlement());
    EXPECT_TRUE(closedByItself);
    // The customer columns must hold the settlement's customer, not the name typed as the cheques'
    // emitter.
    EXPECT_EQ(shop.rows("SELECT CodigoCliente, Cliente, printf('%.2f', Valor), Baixado FROM ChequeC ORDER BY Conta"),
              (std::vector<std::string>{"000012|Maria Da Silva|1000.00|N", "000012|Maria Da Silva|500.00|N"}));
}

}  // namespace
