// The box sweep over the customers program's windows that show a stored
// record and write it (tests/support/BoxSweep.h): for each box, a new value
// typed, every other box visited, the save answered Yes; the value is stored
// and the box kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "customers/FrmParcelasCliente.h"
#include "platform/ui/MessageBox.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"
#include "support/HeldValueSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

// The card entry 000001 (a credit with no note) shown by its code, and the
// note 000001 of customer 12 shown by customer and number. The entry's code
// box and the boxes that look up what they name on Enter are reached by the
// keyboard.
const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmLancCliente", "1\n", "LancCliente", "Codigo = '000001'", "CmdAlterar",
         {"TxtControle", "TxtCliente", "TxtDescCliente", "TxtAutoriza", "TxtHistorico"}},
        {"FrmManutencaoNota", "12\n000001\n", "Nota", "Codigo = '000001'", "CmdAlterar",
         {"TxtCliente", "TxtDescCliente", "TxtNota"}},
        // The entry 000002 of two notes, whose count, first due date and
        // interval boxes it opens; an alteration of them goes through the
        // instalment window, finished as proposed.
        {"FrmLancCliente", "2\n", "LancCliente", "Codigo = '000002'", "CmdAlterar",
         {"TxtControle", "TxtCliente", "TxtDescCliente", "TxtAutoriza", "TxtHistorico"}, {}, {}, {},
         {ui::mb::Yes, ui::mb::Yes}, "notes"},
    };
    return windows;
}

// The note's own figures: shown for the clerk to decide on, never stored
// from the screen (the window writes only the new due date).
const char* const NoteShown = "the note as stored, shown to decide on: the window stores only the new due date";

const char* const EntryCode = "the entry's code: a code typed there names another entry";
// The due dates of the entry's first and second notes.
const char* const FirstDue = "(SELECT Vencimento FROM Nota WHERE CodigoL = '000002' AND NParcela = 1)";
const char* const SecondDue = "(SELECT Vencimento FROM Nota WHERE CodigoL = '000002' AND NParcela = 2)";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmLancCliente", "TxtControle", "", "", "", "", EntryCode},
        {"FrmLancCliente", "TxtCliente", "13", "000013|D'ávila Comércio", "000013", "Cliente || '|' || DescCliente"},
        {"FrmLancCliente", "TxtDescCliente", "D'ávila Comércio", "000013|D'ávila Comércio", "",
         "Cliente || '|' || DescCliente"},
        {"FrmLancCliente", "TxtAutoriza", "2", "002|Caixa Ana", "002", "Responsavel || '|' || DescResponsavel"},
        {"FrmLancCliente", "TxtHistorico", "21", "021|Devolucao", "021", "Historico || '|' || DescHistorico"},
        {"FrmLancCliente", "TxtData", "05032026", "2026-03-05", "05/03/2026", "substr(Processamento, 1, 10)"},
        {"FrmLancCliente", "TxtValor", "45", "45.00", "45,00", "printf('%.2f', Valor)"},
        {"FrmLancCliente", "TxtObservacao", "Troca", "Troca", "", "Observacoes"},
        {"FrmLancCliente", "TxtControle", "", "", "", "", EntryCode, "notes"},
        {"FrmLancCliente", "TxtCliente", "13", "000013|D'ávila Comércio", "000013", "Cliente || '|' || DescCliente",
         "", "notes"},
        {"FrmLancCliente", "TxtDescCliente", "D'ávila Comércio", "000013|D'ávila Comércio", "",
         "Cliente || '|' || DescCliente", "", "notes"},
        {"FrmLancCliente", "TxtAutoriza", "2", "002|Caixa Ana", "002", "Responsavel || '|' || DescResponsavel", "",
         "notes"},
        {"FrmLancCliente", "TxtHistorico", "9", "009|Extorno de Baixa de Notas", "009", "Historico || '|' || DescHistorico", "",
         "notes"},
        {"FrmLancCliente", "TxtData", "05032026", "2026-03-05", "05/03/2026", "substr(Processamento, 1, 10)", "",
         "notes"},
        {"FrmLancCliente", "TxtParcela", "03", "3", "03", "Parcelas", "", "notes"},
        {"FrmLancCliente", "TxtVencimento", "20042026", "20/04/2026", "20/04/2026", FirstDue, "", "notes"},
        {"FrmLancCliente", "TxtQtdParcelas", "45", "25/05/2026", "45", SecondDue, "", "notes"},
        {"FrmLancCliente", "TxtValor", "120", "120.00", "120,00", "printf('%.2f', Valor)", "", "notes"},
        {"FrmLancCliente", "TxtObservacao", "Carne", "Carne", "", "Observacoes", "", "notes"},
        {"FrmManutencaoNota", "TxtCliente", "", "", "", "", "the note's customer: another one names other notes"},
        {"FrmManutencaoNota", "TxtDescCliente", "", "", "", "", "the note's customer: another one names other notes"},
        {"FrmManutencaoNota", "TxtNota", "", "", "", "", "the note's number: another one names another note"},
        {"FrmManutencaoNota", "TxtVenda", "", "", "", "", NoteShown},
        {"FrmManutencaoNota", "TxtProcesso", "", "", "", "", NoteShown},
        {"FrmManutencaoNota", "TxtVencimento", "", "", "", "", NoteShown},
        {"FrmManutencaoNota", "TxtValor", "", "", "", "", NoteShown},
        {"FrmManutencaoNota", "TxtBaixado", "", "", "", "", NoteShown},
        {"FrmManutencaoNota", "TxtData", "10052026", "10/05/2026", "10/05/2026", "Vencimento"},
    };
    return rows;
}

class CustomerBoxSweep : public customers_test::NotesFixture {
protected:
    CustomerBoxSweep()
    {
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('021', 'Devolucao', 'C')");
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('002', 'Caixa Ana')");
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Valor) VALUES ('000001', '000012', 'MARIA DA SILVA', '001', "
                  "'Gerente Paulo', '020', 'Vale Troca', '2026-02-20', 40)");
        note("000001", "000012", "100,00", rt::Date(2026, 4, 10));
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Parcelas, Valor) VALUES ('000002', '000012', 'MARIA DA SILVA', "
                  "'001', 'Gerente Paulo', '008', 'Juros', '2026-03-02', 2, 100)");
        shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, Baixado, "
                  "CodigoL) VALUES ('000002', '000012', 50, '2026-03-02', '2026-04-10', 1, 2, 'N', '000002'), "
                  "('000003', '000012', 50, '2026-03-02', '2026-05-10', 2, 2, 'N', '000002')");
        d.onModal<customers::FrmParcelasCliente>([this](customers::FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    }
};

class CustomerBoxSweepRows : public CustomerBoxSweep, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(CustomerBoxSweepRows, TheTypedValueIsStoredAndNoVisitChangesIt)
{
    testsupport::ExpectRowHolds(d, Windows(), GetParam(), [this](const std::string& sql) { return shop.rows(sql); });
}

INSTANTIATE_TEST_SUITE_P(EveryBox, CustomerBoxSweepRows, ::testing::ValuesIn(testsupport::RowsSwept(Rows())),
                         testsupport::RowName);

// Every box a clerk can reach on the shown record of each window swept here
// has a row.
TEST_F(CustomerBoxSweep, EveryUsableBoxOfTheWindowsSweptHereHasARow)
{
    testsupport::ExpectEveryUsableBoxHasARow(d, Windows(), Rows());
}

// The rows' exemptions on some ways, argued.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    static const std::vector<testsupport::WayExemption> exemptions = {
    };
    return exemptions;
}

BOX_SWEEP_WAYS(CustomerBoxSweep, Windows, Rows, WayExemptions);

// The boxes left out of the columns "a refused value" and "the value held,
// its register row deleted", argued.
const std::vector<testsupport::HeldExemption>& HeldExemptions()
{
    static const std::vector<testsupport::HeldExemption> exemptions = {};
    return exemptions;
}

BOX_SWEEP_HELD_VALUES(CustomerBoxSweep, Windows, Rows, HeldExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the record shown knowingly.
const char* const Drops = "Limpar: the clerk drops the record shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the record each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmLancCliente", "CmdCliente"},
        {"FrmLancCliente", "CmdAutoriza"},
        {"FrmLancCliente", "CmdHistorico"},
        {"FrmLancCliente", "CmdData"},
        {"FrmLancCliente", "CmdExcluir"},
        {"FrmLancCliente", "CmdLimpar", Drops},
        {"FrmLancCliente", "CmdFechar", Closes},
        {"FrmLancCliente", "CmdCliente", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdAutoriza", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdHistorico", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdData", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdVencimento", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdExcluir", "", ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdLimpar", Drops, ui::mb::No, false, "notes"},
        {"FrmLancCliente", "CmdFechar", Closes, ui::mb::No, false, "notes"},
        {"FrmManutencaoNota", "CmdCliente"},
        {"FrmManutencaoNota", "CmdNota"},
        {"FrmManutencaoNota", "CmdData"},
        {"FrmManutencaoNota", "CmdExcluir"},
        {"FrmManutencaoNota", "CmdLimpar", Drops},
        {"FrmManutencaoNota", "CmdFechar", Closes},
    };
    return rows;
}

// The box a button's case types: one whose column the save writes alone (a
// customer's code brings the name with it).
const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {{"FrmLancCliente", "TxtObservacao"}};
    return boxes;
}

BUTTON_SWEEP(CustomerBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
BUTTON_SWEEP_CHOSEN_AGAIN(CustomerBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
