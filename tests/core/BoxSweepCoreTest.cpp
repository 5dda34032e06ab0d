// The box sweep over the parameters and the user register
// (tests/support/BoxSweep.h): the stored record shown, a new value typed into
// each box, every other box visited, the alteration answered Yes; the value
// is stored and the box kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/Password.h"
#include "registries/RegisterShop.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"
#include "support/HeldValueSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmParametros", "", "Parametros", "1 = 1"},
        // A user is altered after its current password is typed twice and
        // Alterar pressed again; its name box is left with Enter.
        {"frmUsuario", "", "Usuario", "Nome <> 'Ana Souza'", "CmdAlterar", {"txtNome"}, {},
         [](ui::Driver& d, ui::Form& f) {
             d.type("Bruno Lima");
             d.click(dynamic_cast<ui::Control&>(*f.find("CmdAlterar")));
             d.type("b2\nb2\n");
             d.press(ui::Key::Enter);
         }},
    };
    return windows;
}

// A new password is stored as its hash, and only when typed in both boxes:
// one typed in a single box is refused at the save by the window's own rule.
const char* const Password = "a new password, stored as its hash and only when typed again in the other box";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmParametros", "TxtTitulo", "Loja Sul", "Loja Sul", "", "Titulo"},
        {"FrmParametros", "TxtDiasBloqueio", "9", "9", "", "DiasBloqueio"},
        {"FrmParametros", "TxtJuros", "3", "3,00", "3,00", "Juros"},
        {"FrmParametros", "TxtLocalPagamento", "Rua Direita 10", "Rua Direita 10", "", "LocalPagamento"},
        {"FrmParametros", "TxtInstrucao", "Nao receber apos o vencimento", "Nao receber apos o vencimento", "",
         "Instrucoes"},
        {"FrmParametros", "TxtRodape", "Obrigado", "Obrigado", "", "MensagemRodape"},
        {"FrmParametros", "TxtEmpresa", "1", "001", "001", "EmpresaPadrao"},
        {"frmUsuario", "txtNome", "Bruno De Lima", "Bruno De Lima", "", "Nome"},
        {"frmUsuario", "txtNivel", "3", "3", "", "Nivel"},
        {"frmUsuario", "txtSenha", "", "", "", "", Password},
        {"frmUsuario", "txtConfSenha", "", "", "", "", Password},
    };
    return rows;
}

class CoreBoxSweep : public testsupport::RegisterShop, public ::testing::Test {
public:
    CoreBoxSweep()
    {
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Bruno Lima', ?, '2')",
                  {core::HashPassword("b2")});
    }
};

BOX_SWEEP_ROWS(CoreBoxSweep, Windows, Rows);

// Every window swept here shows and writes a record, and every box a clerk
// can reach on its shown record has a row.
TEST_F(CoreBoxSweep, EveryUsableBoxOfEveryWindowSweptHereHasARow)
{
    testsupport::ExpectEveryUsableBoxHasARow(d, Windows(), Rows());
}

// The rows' exemptions on some ways, argued.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    using testsupport::Way;
    static const std::vector<testsupport::WayExemption> exemptions = {
        {"frmUsuario", "*", {Way::ClickEnter},
         "the user's password box shows no password; Enter there asks for one (\"Este campo não pode ficar "
         "vazio.\"), so a visit by a click and Enter cannot pass it without typing a password"},
    };
    return exemptions;
}

BOX_SWEEP_WAYS(CoreBoxSweep, Windows, Rows, WayExemptions);

// The boxes left out of the columns "a refused value" and "the value held,
// its register row deleted", argued.
const std::vector<testsupport::HeldExemption>& HeldExemptions()
{
    static const std::vector<testsupport::HeldExemption> exemptions = {};
    return exemptions;
}

BOX_SWEEP_HELD_VALUES(CoreBoxSweep, Windows, Rows, HeldExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the record shown knowingly.
const char* const Drops = "Limpar: the clerk drops the record shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the record each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmParametros", "CmdExcluir"},
        {"FrmParametros", "CmdFechar", Closes},
        {"frmUsuario", "CmdPesqNome"},
        {"frmUsuario", "CmdLimpar", Drops},
        {"frmUsuario", "CmdFechar", Closes},
    };
    return rows;
}

const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {};
    return boxes;
}

BUTTON_SWEEP(CoreBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
BUTTON_SWEEP_CHOSEN_AGAIN(CoreBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
