// Two workstations a day apart around midnight: one whose day has turned
// already ran the day's upkeep and settled part of a note; the other, a few
// minutes behind, then moves a due date of the same customer. The rerun of
// the customer's interest there counts to the later day: the part payment
// gives back no interest, and the card holds what the notes hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotesFixture.h"
#include "customers/FrmManutencaoNota.h"
#include "platform/ui/MessageBox.h"

namespace {

using customers::FrmManutencaoNota;

class MidnightInterest : public customers_test::NotesFixture {};

TEST_F(MidnightInterest, ARerunADayBehindCountsToTheLaterDayAndNeverBelowNothing)
{
    const rt::Date later(2026, 3, 3);
    shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {later});
    // Due 10/02, 40,00 of it paid two minutes after midnight at the other station.
    note("000001", "000012", "100,00", rt::Date(2026, 2, 10), "0", "40,00");
    shop.exec("INSERT INTO NotaBaixa (Codigo, Cliente, Valor, Processamento) VALUES ('000001', '000012', 40, ?)",
              {rt::DateTime(later, 0, 2)});
    shop.exec("INSERT INTO NotaBaixaItens (Codigo, Nota, Valor) VALUES ('000001', '000001', 40)");
    // Due 20/02, nothing paid: charged up to the later day by its upkeep.
    note("000002", "000012", "50,00", rt::Date(2026, 2, 20), "0,55");
    note("000003", "000012", "80,00", rt::Date(2026, 4, 20));
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 23, 58));

    auto& f = d.start<FrmManutencaoNota>();
    d.type(f.TxtCliente, "12\n");
    d.type(f.TxtNota, "3\n");
    ASSERT_EQ(d.focused(), &f.TxtData);
    d.type("30042026");
    d.press(ui::Key::Tab);
    d.answer(ui::mb::Yes);
    d.click(f.CmdAlterar);

    EXPECT_EQ(shop.rows("SELECT Codigo, Vencimento, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota "
                        "ORDER BY Codigo"),
              (std::vector<std::string>{"000001|10/02/2026|0.00", "000002|20/02/2026|0.55",
                                        "000003|30/04/2026|"}));
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Processamento FROM LancCliente WHERE Historico = '004'"),
              std::vector<std::string>{"0.55|03/03/2026"});
}

} // namespace
