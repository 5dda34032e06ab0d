// The race table's rows for the registers, the users, the first start and the login.
#include "support/RaceTable.h"

namespace testsupport {

namespace {

using K = RaceKind;

std::string RegisterAlteration(const std::string& name)
{
    return "registries:Registers/RegisterAlterations.WriteOnlyWhatTheClerkChanged/" + name;
}

// A register's new record under the next code of its series: a code stored
// meanwhile moves the save to the next.
const std::string NextRegisterCode =
    "customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedRegisterCodeStoredMeanwhile";

// The shared register's save under a key typed (or a name): a key stored
// meanwhile is reported and nothing is stored twice.
const char* const TypedKey = "registries:StatesAndBanks.ACodeStoredMeanwhile*";

const char* const SharedAlteration = "the shared register alteration: only the fields the clerk changed";

}  // namespace

std::vector<RaceRow> RegisterRaceRows()
{
    return {
    // New records under the next code of a series or under a typed key, some
    // registered on the spot from another window's box.
    {"FrmCliente", "CmdGravar", K::NewRowOnly,
     {"customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedCustomerCodeStoredMeanwhile"},
     "a new customer under the next code of its series"},
    {"FrmFuncionario", "CmdGravar", K::NewRowOnly,
     {"staff:EmployeeRegister.ACodeTakenMeanwhileAndTheEndOfTheSeries",
      "staff:EmployeeRegister.ANameStoredElsewhereMeanwhileIsRefusedInsideTheWrite",
      "customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedEmployeeCodeStoredMeanwhile"},
     "a new employee under the next code of its series; a name stored meanwhile is refused"},
    {"FrmBanco", "CmdGravar", K::NewRowOnly, {TypedKey}, "a new bank under the code typed"},
    {"FrmCidade", "CmdGravar", K::NewRowOnly, {TypedKey},
     "a new city under the name typed (the shared register's typed-key save, proven on the banks)"},
    {"FrmEstado", "CmdGravar", K::NewRowOnly, {TypedKey},
     "a new state under the abbreviation typed (the shared register's typed-key save, proven on the banks)"},
    {"FrmContaCorrente", "TxtBanco Enter", K::NewRowOnly, {TypedKey},
     "a missing bank registered on the spot from the bank box: the bank register's save under the code typed"},
    {"FrmAutorizadores", "TxtCodCargo Enter", K::NewRowOnly, {NextRegisterCode},
     "a missing position registered on the spot from the position box, under the next code of its series"},
    {"FrmFuncionario", "TxtCargo Enter", K::NewRowOnly, {NextRegisterCode},
     "a missing position registered on the spot from the position box, under the next code of its series"},
    {"FrmParametros", "TxtEmpresa Enter", K::NewRowOnly, {NextRegisterCode},
     "a missing company registered on the spot from the company box, under the next code of its series"},

    // Writes with no shown row.
    {"FrmPrimeiroAcesso", "CmdCriar", K::NoShownRow, {},
     "the first start: creates the shop's file with its first user, parameters and histories; no other "
     "workstation has the file yet"},
    {"FrmSenha", "Timer1 Tick", K::NoShownRow, {},
     "the login's upkeep once the window shows: writes the histories as stored, inside its own transaction; the "
     "login shows none of them"},
    {"FrmGuarda", "CmdGravar", K::NoShownRow, {},
     "a window of the write guard's own tests: it stores a note to see a message spoken inside the write"},

    // The shared register alteration, proven per register.
    {"FrmAutorizadores", "CmdAlterar", K::ShownRow, {RegisterAlteration("Authoriser*")}, SharedAlteration},
    {"FrmBairro", "CmdAlterar", K::ShownRow, {RegisterAlteration("District*")}, SharedAlteration},
    {"FrmCidade", "CmdAlterar", K::ShownRow, {RegisterAlteration("City*")}, SharedAlteration},
    {"FrmEstado", "CmdAlterar", K::ShownRow, {RegisterAlteration("State*")}, SharedAlteration},
    {"FrmCargo", "CmdAlterar", K::ShownRow, {RegisterAlteration("Position*")}, SharedAlteration},
    {"FrmDepartamento", "CmdAlterar", K::ShownRow, {RegisterAlteration("Department*")}, SharedAlteration},
    {"FrmMarca", "CmdAlterar", K::ShownRow, {RegisterAlteration("Brand*")}, SharedAlteration},
    {"FrmGrupoM", "CmdAlterar", K::Unproven, {}, SharedAlteration},
    {"FrmEmbalagem", "CmdAlterar", K::Unproven, {}, SharedAlteration},

    {"frmUsuario", "CmdExcluir", K::ShownRow, {"core:UserRegister.ADeletionDecidesOnTheUserAsShown"},
     "deletes the user shown, as shown: one whose name, level or password changed elsewhere since is refused with "
     "nothing deleted; another user's change never refuses it"},
    };
}

}  // namespace testsupport
