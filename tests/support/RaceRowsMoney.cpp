// The race table's rows for payables, bank entries, cash book, cheques, the chart of accounts and the employee card.
#include "support/RaceTable.h"

namespace testsupport {

namespace {

using K = RaceKind;

// A numbered register's new record under the next code of its series: a code
// stored meanwhile moves the save to the next (proven on the histories).
const char* const NextRegisterCode =
    "customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedRegisterCodeStoredMeanwhile";
// The same proof for the chart of accounts, whose codes run in a series of their own and so have a
// case of their own. Three rows name it: the group box of the cheque window, the group box of the
// payables window, and the chart's own CmdGravar, so a change to how a new account takes its code
// touches all three. The part after the colon has GoogleTest's form for a parameterised case,
// instantiation/suite.test/case. It is plain text that no compiler checks against the test, so a
// case renamed there has to be renamed here by hand.
const char* const NextAccountCode =
    "customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedAccountCodeStoredMeanwhile";
// The opening words of the reason in the rows where Enter in a code box registers a missing
// record. The colon and the space at its end belong to it, so a row adds just the rest:
// "registered on the spot from the code box: " and "a new supplier under the next code of its
// series" read as one sentence. It is a bare pointer, and C++ cannot add a pointer to a literal,
// which is why each use wraps it in std::string first. As a constant it is also ready before any
// dynamic initialisation, so the rows can be built during another file's static start-up.
const char* const OnTheSpot = "registered on the spot from the code box: ";

}  // namespace

// Builds the rows afresh on each call and hands them over by value, so a caller may sort or join
// them without touching another's copy. A row is filled by position: the window, the command or
// gesture, the kind of race, the tests that prove it, and the reason in words. NewRowOnly is for a
// save that adds records and overwrites none shown, NoShownRow for a write that rests on nothing
// displayed, ShownRow for one that must still find the record as the clerk saw it. Every row here
// names at least one proof; keep that when adding one.
std::vector<RaceRow> MoneyRaceRows()
{
    // The kind belongs to the command, not to the window. FrmLancCPagar has nine rows: five boxes
    // that register a missing record are NewRowOnly, CmdLimpar, Unload and CmdGeraCodigo are
    // NoShownRow, and CmdMudarGrupo, which alters the payable on the screen, is ShownRow. The same
    // gesture can differ too: Unload of FrmParcelasCP stores the instalments and is NewRowOnly,
    // while Unload of FrmImpChequeA just drops this station's picks. Mind the commas when editing:
    // neighbouring literals join, which is how the long reasons are split, but a comma lost
    // between two proofs would silently make them one name.
    return {
    // Registers opened on the spot from a code box, their new record under
    // the next code of the series or the key typed.
    {"FrmImpChequeA", "TxTGrupo Enter", K::NewRowOnly, {NextAccountCode},
     std::string(OnTheSpot) + "a new account of the chart under the next code"},
    {"FrmImpChequeA", "TxtAutoriza Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new authoriser under the next code of its series"},
    {"FrmLancCPagar", "TxTGrupo Enter", K::NewRowOnly, {NextAccountCode},
     std::string(OnTheSpot) + "a new account of the chart under the next code"},
    {"FrmLancCPagar", "TxtAutoriza Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new authoriser under the next code of its series"},
    {"FrmLancCPagar", "TxtEmpresa Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new company under the next code of its series"},
    {"FrmLancCPagar", "TxtFornecedor Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new supplier under the next code of its series"},
    {"FrmLancCPagar", "TxtTipoDoc Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new document type under the next code of its series"},
    {"FrmLancCaixa", "TxtAutoriza Enter", K::NewRowOnly, {NextRegisterCode},
     std::string(OnTheSpot) + "a new authoriser under the next code of its series"},
    {"FrmLancFuncionario", "TxtDescCliente Enter", K::NewRowOnly,
     {"customers:Races/TwoWorkstations.BetweenDisplayAndSave/ProposedEmployeeCodeStoredMeanwhile",
      "staff:EmployeeRegister.ACodeTakenMeanwhileAndTheEndOfTheSeries"},
     std::string(OnTheSpot) + "a new employee under the next code of the series"},
    {"FrmLancCCorrente", "TxtAgencia Enter", K::NewRowOnly, {"registries:StatesAndBanks.ACodeStoredMeanwhile*"},
     std::string(OnTheSpot) + "a new branch under the key typed; a key stored meanwhile is refused"},

    // New records under a fresh code or a typed key.
    {"FrmHistorico", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new history under the next code of its series, or the gap the clerk typed; a code stored meanwhile moves "
     "the save to the next"},
    {"FrmPlanoConta", "CmdGravar", K::NewRowOnly,
     {NextAccountCode, "finance:TwoWorkstations.BankAndCashWindowsEndWholeOrRefusedWithNothingWritten"},
     "a new account under the next code (its group's ledger codes follow inside the write); a code stored meanwhile "
     "moves the save to the next, a parent deleted meanwhile refuses it"},
    {"FrmCadastroCheque", "CmdGravar", K::NewRowOnly, {"cheques:Register.AChequeStoredElsewhereMeanwhileIsNotStoredTwice"},
     "a new received cheque under the bank, branch, account and number typed; the same cheque stored meanwhile is "
     "refused with nothing written"},
    {"FrmCadastroChequeBaixa", "CmdGravar", K::NewRowOnly, {"cheques:ChequeEntry.FailedStoresAreNotCounted"},
     "a new received cheque of the settlement under the key typed; the same cheque stored meanwhile is refused and "
     "not counted"},
    {"FrmParcelasCP", "CmdFinalizar click", K::NewRowOnly,
     {"finance:Instalments.ABillStoredElsewhereMeanwhileIsRefusedOnceWithNothingWritten",
      "finance:TwoWorkstations.EachOperationEndsWholeOrRefusedWithNothingWritten"},
     "the instalments as new payables with their supplier entries under the next codes; a document stored meanwhile "
     "for the supplier refuses them with nothing written"},
    {"FrmParcelasCP", "Unload", K::NewRowOnly,
     {"finance:Instalments.ABillStoredElsewhereMeanwhileIsRefusedOnceWithNothingWritten"},
     "closing the window finishes the split as CmdFinalizar does"},

    // This workstation's own rows, which no other workstation works on.
    {"FrmBaixaCheque", "LstDescricao double-click", K::NoShownRow,
     {"cheques:Settlement.EachWorkstationSettlesItsOwnPicks"},
     "a pick of this workstation (ChequeSelecionado holds each station's own)"},
    {"FrmBaixaCheque", "LstSelecionado double-click", K::NoShownRow,
     {"cheques:Settlement.EachWorkstationSettlesItsOwnPicks"},
     "drops a pick of this workstation (ChequeSelecionado holds each station's own)"},
    {"FrmImpChequeA", "TxtCp Enter", K::NoShownRow, {"finance:ChequeSelection.SavingPaysOnlyThisWorkstationsPicks"},
     "a payable picked for the cheque, in this workstation's own ContaSelecionada rows"},
    {"FrmImpChequeA", "Unload", K::NoShownRow, {"finance:ChequeSelection.SavingPaysOnlyThisWorkstationsPicks"},
     "closing drops this workstation's own picks (ContaSelecionada)"},
    {"FrmLancCPagar", "CmdLimpar", K::NoShownRow, {"finance:PayablesWindow.ClearingAndClosingDropOnlyThisStationsPicks"},
     "drops this workstation's own cheque picks (ChequeSelecionado)"},
    {"FrmLancCPagar", "Unload", K::NoShownRow, {"finance:PayablesWindow.ClearingAndClosingDropOnlyThisStationsPicks"},
     "closing drops this workstation's own cheque picks (ChequeSelecionado)"},
    {"FrmLancCCorrente", "CmdGeraCodigo", K::NoShownRow, {"finance:BankEntries.TwoDrawsNeverShareANumber"},
     "draws the next document number from the counter (GeraCodigo), one insert that hands each draw its own"},
    {"FrmLancCPagar", "CmdGeraCodigo", K::NoShownRow, {"finance:PayablesNumbers.TheBankDocumentIsDrawnAndKeptAtOnce"},
     "draws the next bank document number from the counter (GeraCodigo), kept at once"},

    // Commands that decide on the row(s) their screen showed.
    {"FrmImpChequeA", "CmdGravar", K::ShownRow,
     {"finance:ChequeSelection.SavingDecidesOnThePayableAsListed",
      "finance:ChequePayingPayables.APayableChangedMeanwhileRefusesTheCheque",
      "finance:TwoWorkstations.EachOperationEndsWholeOrRefusedWithNothingWritten",
      "finance:ChequeIssue.ARepeatedNumberFailsWithTheRetryQuestion"},
     "issues the cheque under the number typed and pays the payables as listed: one paid, changed in amount or "
     "deleted elsewhere refuses it with nothing written, a remark rewritten elsewhere stays"},
    {"FrmImpChequeA", "CmdExcluir", K::ShownRow,
     {"finance:ChequeScreen.AChequeChangedElsewhereIsNotDeleted",
      "finance:TwoWorkstations.EachOperationEndsWholeOrRefusedWithNothingWritten"},
     "deletes the cheque as shown with the payments it made; one changed elsewhere, or its entry reconciled, is kept"},
    {"FrmLancCCorrente", "CmdExtorna", K::ShownRow,
     {"finance:BankEntries.AReversalDecidesOnTheReconciliationAsShown",
      "finance:TwoWorkstations.BankAndCashWindowsEndWholeOrRefusedWithNothingWritten"},
     "undoes the reconciliation shown: one undone, done again or deleted elsewhere is refused with nothing written, "
     "a remark rewritten elsewhere stays"},
    {"FrmLancCPagar", "CmdMudarGrupo", K::ShownRow,
     {"finance:PayablesWindow.TheAccountChangeDecidesOnThePayableAsShown",
      "finance:Payables.TheAccountChangeWritesOnlyWhatTheClerkChanged"},
     "writes the account and remark the clerk changed on the paid payable shown; the same field changed elsewhere, "
     "or the payable deleted, is refused"},
    {"FrmPlanoConta", "CmdAlterar", K::ShownRow, {"finance:ChartWindow.AnAlterationWritesOnlyWhatTheClerkChanged"},
     "writes the description, parent and type the clerk changed; the same field changed elsewhere is refused"},
    {"FrmPlanoConta", "CmdExcluir", K::ShownRow, {"finance:ChartWindow.TheDeletionDecidesOnTheAccountAsShown"},
     "deletes the account as shown: one changed or deleted elsewhere is refused with nothing written, another "
     "account changed elsewhere leaves it"},
    };
}

}  // namespace testsupport
