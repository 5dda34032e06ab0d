// The box sweep over the staff program's windows that show a stored record
// and write it (tests/support/BoxSweep.h): for each box, a new value typed,
// every other box visited, the save answered Yes; the value is stored and
// the box kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "support/BoxSweep.h"
#include "support/GoneSweep.h"
#include "support/ButtonSweep.h"
#include "support/HeldValueSweep.h"
#include "support/RegisterTestDatabase.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

// The employee card entry 000001 shown by its code. The code box and the
// employee, person-responsible and history boxes look up what they name on
// Enter, so the round reaches them by the keyboard.
const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmLancFuncionario", "1\n", "LancFuncionario", "Codigo = '000001'", "CmdAlterar",
         {"TxtControle", "TxtCliente", "TxtDescCliente", "TxtAutoriza", "TxtHistorico"}},
    };
    return windows;
}

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmLancFuncionario", "TxtControle", "", "", "", "",
         "the entry's code: a code typed there names another entry"},
        {"FrmLancFuncionario", "TxtCliente", "2", "002|Joao Silva", "002", "Funcionario || '|' || descfuncionario"},
        {"FrmLancFuncionario", "TxtDescCliente", "Joao Silva", "002|Joao Silva", "",
         "Funcionario || '|' || descfuncionario"},
        {"FrmLancFuncionario", "TxtAutoriza", "6", "006|Pedro Alves", "006", "responsavel || '|' || descresponsavel"},
        {"FrmLancFuncionario", "TxtHistorico", "31", "031|Comissao", "031", "Historico || '|' || DescHistorico"},
        {"FrmLancFuncionario", "TxtValor", "25", "25.00", "25,00", "printf('%.2f', Valor)"},
        {"FrmLancFuncionario", "TxtData", "05032026", "2026-03-05", "05/03/2026", "substr(Processamento, 1, 10)"},
        {"FrmLancFuncionario", "TxtObservacao", "Vale Extra", "Vale Extra", "", "observacoes"},
    };
    return rows;
}

class StaffBoxSweep : public ::testing::Test {
protected:
    StaffBoxSweep()
    {
        shop.exec("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Jose Lima'), ('002', 'Joao Silva')");
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima'), ('006', 'Pedro Alves')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('030', 'Vale', 'D'), "
                  "('031', 'Comissao', 'C')");
        shop.exec("INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento, "
                  "responsavel, descresponsavel, Historico, DescHistorico, observacoes) VALUES ('000001', '001', "
                  "'Jose Lima', 12.5, '2026-02-20', '005', 'Marta Lima', '030', 'Vale', 'Adiantamento')");
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

class StaffBoxSweepRows : public StaffBoxSweep, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(StaffBoxSweepRows, TheTypedValueIsStoredAndNoVisitChangesIt)
{
    testsupport::ExpectRowHolds(d, Windows(), GetParam(), [this](const std::string& sql) { return shop.rows(sql); });
}

INSTANTIATE_TEST_SUITE_P(EveryBox, StaffBoxSweepRows, ::testing::ValuesIn(testsupport::RowsSwept(Rows())),
                         testsupport::RowName);

// Every box a clerk can reach on the shown record of each window swept here
// has a row.
TEST_F(StaffBoxSweep, EveryUsableBoxOfTheWindowsSweptHereHasARow)
{
    testsupport::ExpectEveryUsableBoxHasARow(d, Windows(), Rows());
}

// The rows' exemptions on some ways, argued.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    using testsupport::Way;
    static const std::vector<testsupport::WayExemption> exemptions = {
    };
    return exemptions;
}

BOX_SWEEP_WAYS(StaffBoxSweep, Windows, Rows, WayExemptions);
GONE_SWEEP(StaffBoxSweep, Windows, Rows);

// The boxes left out of the columns "a refused value" and "the value held,
// its register row deleted", argued.
const std::vector<testsupport::HeldExemption>& HeldExemptions()
{
    static const std::vector<testsupport::HeldExemption> exemptions = {};
    return exemptions;
}

BOX_SWEEP_HELD_VALUES(StaffBoxSweep, Windows, Rows, HeldExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the entry shown knowingly.
const char* const Drops = "Limpar: the clerk drops the entry shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the entry the window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmLancFuncionario", "CmdPesquisa4"},
        {"FrmLancFuncionario", "CmdPesquisa7"},
        {"FrmLancFuncionario", "CmdPesquisa11"},
        {"FrmLancFuncionario", "CmdCalendario2"},
        {"FrmLancFuncionario", "CmdExcluir"},
        {"FrmLancFuncionario", "CmdImprimir"},
        {"FrmLancFuncionario", "CmdPergunta"},
        {"FrmLancFuncionario", "CmdLimpar", Drops},
        {"FrmLancFuncionario", "CmdFechar", Closes},
    };
    return rows;
}

// The box a button's case types: the remarks, a column of its own (the
// employee's, the person responsible's and the history's codes bring their
// names along).
const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {{"FrmLancFuncionario", "TxtObservacao"}};
    return boxes;
}

BUTTON_SWEEP(StaffBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
BUTTON_SWEEP_CHOSEN_AGAIN(StaffBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
