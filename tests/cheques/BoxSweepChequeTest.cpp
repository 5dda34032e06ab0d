// The box sweep over the received-cheque register (tests/support/BoxSweep.h):
// a stored cheque shown, a new value typed into each box, every other box
// visited, the alteration answered Yes; the value is stored and the box kept.
// The reversal window has rows too, all exempt: its completeness check holds
// every box but the settled cheque's key locked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ChequeFixture.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmCadastroCheque", "12\n1\n1234\n5678-9\n000123\n", "ChequeC", "Cheque = '000123'", "CmdAlterar",
         {"TxtCliente", "TxtNome", "TxtBanco", "TxtAgencia", "TxtConta", "TxtCheque"}},
        {"FrmExtornoCheque", "1\n1234\n5678-9\n000124\n", "ChequeC", "Cheque = '000124'", "CmdExtorna"},
    };
    return windows;
}

// The key that picks the cheque: a new value there names another cheque
// (Alterar refuses a changed key), so the sweep types nothing into it; it is
// visited by the keyboard with Enter in every other row.
const char* const Key = "the cheque's key: a value typed there names another cheque, which Alterar refuses";
// A settled cheque is shown on the reversal window only to be reversed: every
// box but its key is locked, and the reversal stores nothing typed.
const char* const Settled = "the settled cheque's key: the cheque is shown only to be reversed, every other box "
                            "locked; a value typed there finds another cheque";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmCadastroCheque", "TxtCliente", "20", "000020", "000020", "CodigoCliente"},
        {"FrmCadastroCheque", "TxtNome", "Padaria Estrela", "Padaria Estrela", "", "Cliente"},
        {"FrmCadastroCheque", "TxtBanco", "", "", "", "", Key},
        {"FrmCadastroCheque", "TxtAgencia", "", "", "", "", Key},
        {"FrmCadastroCheque", "TxtConta", "", "", "", "", Key},
        {"FrmCadastroCheque", "TxtCheque", "", "", "", "", Key},
        {"FrmCadastroCheque", "TxtValor", "75", "75", "75,00", "Valor"},
        {"FrmCadastroCheque", "TxtVencimento", "10042026", "10/04/2026", "10/04/2026", "Vencimento"},
        {"FrmExtornoCheque", "TxtBanco", "", "", "", "", Settled},
        {"FrmExtornoCheque", "TxtAgencia", "", "", "", "", Settled},
        {"FrmExtornoCheque", "TxtConta", "", "", "", "", Settled},
        {"FrmExtornoCheque", "TxtCheque", "", "", "", "", Settled},
        {"FrmCadastroCheque", "TxtObservacao", "Devolvido Uma Vez", "Devolvido Uma Vez", "", "Observacao"},
    };
    return rows;
}

class ChequeBoxSweep : public chequetest::ChequeShop, public ::testing::Test {
public:
    ChequeBoxSweep()
    {
        store("000123", "50", "2026-04-01");
        store("000124", "70", "2026-04-01", "S");
    }
};

BOX_SWEEP_ROWS(ChequeBoxSweep, Windows, Rows);

// The register shows and writes a record, and every box a clerk can reach on
// its shown cheque has a row.
TEST_F(ChequeBoxSweep, EveryUsableBoxOfEveryWindowSweptHereHasARow)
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

BOX_SWEEP_WAYS(ChequeBoxSweep, Windows, Rows, WayExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the cheque shown knowingly.
const char* const Drops = "Limpar: the clerk drops the cheque shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the cheque each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmCadastroCheque", "CmdCalendario2"},
        {"FrmCadastroCheque", "CmdExcluir"},
        {"FrmCadastroCheque", "CmdLimpar", Drops},
        {"FrmCadastroCheque", "CmdFechar", Closes},
        {"FrmCadastroCheque", "CmdCliente"},
        {"FrmCadastroCheque", "CmdPesquisa3"},
        {"FrmCadastroCheque", "CmdPesquisa4"},
        {"FrmCadastroCheque", "CmdCheque"},
        {"FrmExtornoCheque", "CmdPesquisa3"},
        {"FrmExtornoCheque", "CmdPesquisa4"},
        {"FrmExtornoCheque", "CmdCheque"},
        {"FrmExtornoCheque", "CmdLimpar", Drops},
        {"FrmExtornoCheque", "CmdFechar", Closes},
    };
    return rows;
}

const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    // The customer's code brings its name along: the value is typed instead.
    static const std::map<std::string, std::string> boxes = {{"FrmCadastroCheque", "TxtValor"}};
    return boxes;
}

BUTTON_SWEEP(ChequeBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
BUTTON_SWEEP_CHOSEN_AGAIN(ChequeBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
