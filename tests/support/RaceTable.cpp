/*
 * Joins the window commands that write to the shop's file with the names of the tests that prove
 * each of them against another workstation, and checks those names against the tests GoogleTest
 * has registered. Small helpers build the proof names that many rows share; the rows listed here
 * and those of three row functions are merged into one vector on first use, and both the lookup
 * and the check read that vector. A proof carries its folder before a colon because a test program
 * can look up only its own tests, so the full table is covered once each folder's program has run
 * the check with its own name.
 */
#include "support/RaceTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace testsupport {

namespace {

using K = RaceKind;

// Spells out a proof held by the customers test program. The name goes last, so a star at its end
// is also the last character of the proof, the one place where the check reads it as a wildcard:
// "Block*" gives "customers:Races/TwoWorkstations.BetweenDisplayAndSave/Block*".
std::string CustomerRace(const std::string& name)
{
    // Follows GoogleTest's naming of parameterised tests: "Races" is the instantiation,
    // "TwoWorkstations" the suite, "BetweenDisplayAndSave" the test, and what follows the last
    // slash is the name of one case. Renaming any of these in the tests must be matched here, or
    // the rows built from this text fail the check in the customers program.
    return "customers:Races/TwoWorkstations.BetweenDisplayAndSave/" + name;
}

// Does the same for the register alterations, whose cases lie in the registries program. Callers
// pass a case name with a star to take in a whole family of cases, so "SubGroup*" covers each case
// whose name begins with SubGroup.
std::string RegisterAlteration(const std::string& name)
{
    // The stem is compared as plain text, so a short one reaches further than its own register:
    // "Bank*" also accepts a case whose name begins with BankAccount, the stem the
    // FrmContaCorrente row uses.
    return "registries:Registers/RegisterAlterations.WriteOnlyWhatTheClerkChanged/" + name;
}

// A register's new record under the next code of its series: the shared
// register's save, proven on the histories (a code stored meanwhile moves the
// save to the next).
const std::string NextRegisterCode = CustomerRace("ProposedRegisterCodeStoredMeanwhile");

// The shared register's deletion, proven on the histories and the banks.
const char* const RegisterDeletion = "registries:Registers/RecordRaces.EndsRefusedOrDoneWithNothingOrphaned/History*";
// Serves as the `why` text of the rows that share this deletion. The adjacent literals join into
// one string, so the space before each closing quote is what keeps the words apart.
const char* const SharedDeletion =
    "deletes the record as shown, deciding inside its transaction: one changed elsewhere since the display is "
    "refused with nothing deleted, one still as shown is deleted whatever else changed";

// The test programs a proof may lie in; each checks its own rows.
const std::set<std::string> Folders = {"core",  "registries", "customers", "products", "sales",  "cheques",
                                       "finance", "staff",     "tools",     "reports",  "desktop"};

}  // namespace

// Builds the table on the first call and returns the same vector on later ones, so references and
// pointers to its rows stay good for as long as the program runs. The rows use this file's string
// constants, which are themselves built at start-up; a first call from another file's static
// initialiser could come before them, so call it from a running test or later.
const std::vector<RaceRow>& RaceTable()
{
    // The initialiser is a lambda called on the spot, which lets the table be filled in steps and
    // still end up const. The language runs it once even if several threads arrive together. The
    // `rows` inside the lambda is a separate, changeable vector that hides this one.
    static const std::vector<RaceRow> rows = [] {
    // Each entry fills RaceRow by position: window, command, kind, proofs, why. The first two are
    // both strings, so swapping them still compiles. Keep a single pair of braces around the
    // proofs: with a doubled pair, two literals would be taken as the begin and end of one string.
    // Proofs of one row may lie in several folders, as for FrmLancCPagar's CmdGravar, where the
    // customers program checks one and the finance program the other. Give a pair one row, since
    // the lookup stops at the first exact match.
    std::vector<RaceRow> rows = {
    // The program's own work beneath the clerk's.
    {"Dolvex", "BlockOverdueCustomers", K::NoShownRow, {"core:Blocking*"},
     "the automatic blocking at a window's opening: it decides every customer it writes under the lock, on the "
     "notes and blocks read inside its transaction, and shows nothing"},
    {"Dolvex", "StandardHistories", K::NoShownRow, {},
     "the day's upkeep at an opening puts in the standard histories a file lacks, inside its own transaction; "
     "no screen shows them"},
    {"Dolvex", "ClockFoundWrong", K::NoShownRow, {"core:WorkstationDate*"},
     "the clerk's word that the station's clock is not today's: one row of its own, written beside whatever "
     "window is open and decided on nothing a screen showed"},
    {"Dolvex", "StationDate", K::NoShownRow, {"core:WorkstationDate*"},
     "the station's own words on its date and its latest trusted time: one row of its own, written beside "
     "whatever window is open and decided on nothing a screen showed"},
    {"FrmProgresso", "TmrStar Tick", K::NoShownRow, {"customers:CardBalanceTest.TheRerun*"},
     "the day's upkeep (interest on overdue notes): one set-based write over the notes as stored, no screen"},

    // New records under a fresh code (the series issues the next; a code
    // stored meanwhile moves the save to the one after) or a typed key
    // refused when stored meanwhile.
    {"FrmAgencia", "CmdGravar", K::NewRowOnly, {"registries:StatesAndBanks.ACodeStoredMeanwhile*"},
     "a new branch under the key typed; a key stored meanwhile is refused (the shared register's typed-key save, "
     "proven on the banks)"},
    {"FrmAutorizadores", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new authoriser under the next code of its series"},
    {"FrmCargo", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new job title under the next code of its series"},
    {"FrmContaCorrente", "CmdGravar", K::NewRowOnly,
     {"finance:BankAccounts.AnAccountStoredElsewhereWhileTypedIsNotStoredTwice"},
     "a new bank account under the key typed; the same account stored meanwhile is refused"},
    {"FrmDepartamento", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new department under the next code of its series"},
    {"FrmEmpresa", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new company under the next code of its series"},
    {"FrmFormaPagamento", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new payment form under the next code of its series"},
    {"FrmGrupoM", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new product group under the next code of its series"},
    {"FrmLocal", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new stock place under the next code of its series"},
    {"FrmMarca", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new brand under the next code of its series"},
    {"FrmServicos", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new service under the next code of its series"},
    {"FrmSubGrupoM", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new sub-group under the next code of its group's series"},
    {"FrmTipoDocumento", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new document type under the next code of its series"},
    {"FrmVendedorS", "CmdGravar", K::NewRowOnly, {NextRegisterCode},
     "a new seller under the next code of its series"},
    {"FrmBairro", "CmdGravar", K::NewRowOnly, {"registries:StatesAndBanks.ACodeStoredMeanwhile*"},
     "a new district under the name typed (the shared register's typed-key save, proven on the banks)"},
    {"FrmFornecedor", "CmdGravar", K::NewRowOnly,
     {NextRegisterCode},
     "a new supplier under the next code of its series"},
    {"frmUsuario", "CmdGravar", K::NewRowOnly,
     {"core:UserRegister.ANewUserIsStoredAfterTheSecondSaveWithItsPasswordHashed"},
     "a new user under a name not stored; a name stored meanwhile is refused"},
    {"FrmParametros", "CmdGravar", K::NewRowOnly,
     {"core:Parameters.ASaveOverParametersStoredElsewhereMeanwhileIsRefused"},
     "the first parameters row, only while the table is empty; parameters stored meanwhile refuse it"},
    {"FrmLancCPagar", "CmdGravar", K::NewRowOnly,
     {CustomerRace("ProposedPayableCodeStoredMeanwhile"),
      "finance:Instalments.ABillStoredElsewhereMeanwhileIsRefusedOnceWithNothingWritten"},
     "a new payable (or a split's instalments) with its opening supplier entry; a document stored meanwhile for the "
     "supplier refuses it with nothing written"},
    {"FrmLancCaixa", "CmdGravar", K::NewRowOnly,
     {CustomerRace("ProposedCashBookCodeStoredMeanwhile"),
      "finance:CashBook.ADayClosedElsewhereBeforeTheSaveLeavesTheEntryToTheNextClosing"},
     "a new cash-book entry under the next code"},
    {"FrmLancCliente", "CmdGravar", K::NewRowOnly,
     {CustomerRace("ProposedCardEntryCodeStoredMeanwhile"),
      CustomerRace("EntrySavedUnderACodeTakenMeanwhileTakesTheNext")},
     "a new card entry and its notes under the next codes"},
    {"FrmLancFuncionario", "CmdGravar", K::NewRowOnly,
     {"staff:EmployeeEntries.ACodeStoredMeanwhileMakesTheSaveAndTheReceiptTakeTheNext",
      CustomerRace("ProposedEmployeeCardCodeStoredMeanwhile")},
     "a new employee card entry under the next code"},

    // This workstation's own rows, which no other workstation works on.
    {"FrmBaixaCheque", "LstDescricao Enter", K::NoShownRow, {"cheques:Settlement.EachWorkstationSettlesItsOwnPicks"},
     "a pick of this workstation (ChequeSelecionado holds each station's own)"},
    {"FrmCondicional", "TxtQuantidade Enter", K::ShownRow,
     {"sales:Races/ConditionalRaces.BetweenDisplayAndSave/ItemChanged*",
      "sales:Conditional.AnotherWorkstationsUnfinishedConditionalIsRefusedHere"},
     "an item of the conditional sale on the screen; refused on a conditional completed, cancelled or changed "
     "elsewhere, another workstation's unfinished one never taken"},
    {"FrmCondicional", "TxtCodigo entry", K::ShownRow,
     {"sales:TwoPrograms.AnotherRunningProgramsConditionalIsRefusedAndACrashedOnesReopened"},
     "takes over the unfinished conditional a program of this station left when it ended, in a write that "
     "names the program that left it: one another program took over first stays its own"},
    {"FrmCondicional", "TxtCodigo Enter", K::ShownRow,
     {"sales:TwoPrograms.AnotherRunningProgramsConditionalIsRefusedAndACrashedOnesReopened"},
     "the same take-over when the clerk types the number of a conditional an ended program left"},
    {"FrmBaixaCheque", "Load", K::NoShownRow,
     {"cheques:Settlement.PicksOfAnotherRunningProgramStayItsOwnAndAnEndedOnesAreTakenOver"},
     "this station's picks that a program which ended left behind become this program's (ChequeSelecionado "
     "holds each running program's own)"},
    {"FrmVenda", "CmdSelecionarOrcam", K::ShownRow,
     {"sales:TwoPrograms.TheFirstSurvivorToSellACrashedProgramsConditionalClaimsItAndTheOtherIsRefused"},
     "the sale's take-over of an unfinished conditional a program of this station left when it ended: claimed "
     "first, in a write that names the program that left it, so one another program claimed first stays its own"},
    {"FrmImpChequeA", "Load", K::NoShownRow,
     {"finance:ChequeSelection.PicksOfAnotherRunningProgramStayItsOwnAndACrashedOnesAreTakenOver"},
     "this station's payable picks that a program which ended left behind become this program's "
     "(ContaSelecionada holds each running program's own)"},
    {"FrmCondicional", "CmdLimpar", K::ShownRow,
     {"sales:Races/ConditionalRaces.BetweenDisplayAndSave/CancelOf*",
      "sales:Table/ConditionalRows.ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer/Clear_*"},
     "cancels the unfinished conditional shown; one completed or given another customer elsewhere is kept. A "
     "correction of the item called back, taken by Yes, is stored first as the quantity's Enter stores it"},
    {"FrmCondicional", "TxtCodigo Backspace", K::ShownRow,
     {"sales:ConditionalScreen.EmptyingTheNumberBoxCancelsOnlyTheConditionalAsShown"},
     "the number box of the conditional being entered emptied, and the cancel answered Yes: cancels the "
     "unfinished conditional shown as CmdLimpar does; one completed or changed elsewhere is kept"},
    {"FrmCondicional", "TxtCodigo Del", K::ShownRow,
     {"sales:ConditionalScreen.EmptyingTheNumberBoxCancelsOnlyTheConditionalAsShown"},
     "the same cancel when the number is emptied with Del"},
    {"FrmCondicional", "Unload", K::ShownRow,
     {"sales:Races/ConditionalRaces.BetweenDisplayAndSave/CancelOf*"},
     "closing with an unfinished conditional cancels it as CmdLimpar does"},

    // Commands that decide on the row(s) their screen showed.
    {"FrmBaixaCheque", "CmdBaixar", K::ShownRow, {"cheques:Races/TwoWorkstations.BetweenDisplayAndSave/Batch*"},
     "settles this station's picks still as listed; picks settled, renumbered or changed elsewhere are counted and "
     "left"},
    {"FrmFechaCaixa", "CmdFecharCaixa", K::ShownRow,
     {"finance:CashClosingTest.TheClosingStoresTheSheetAsPrinted",
      "finance:CashClosingTest.ClosesOnceADayAndStartsTheNextSheetFromTheStoredBalance"},
     "stores the balance of the sheet shown and printed, or says the sheet changed and shows it again"},
    {"FrmParametros", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Parameters*")},
     "writes the fields the clerk changed; the same field changed elsewhere is refused"},
    {"FrmParametros", "CmdExcluir", K::ShownRow,
     {"core:Parameters.TheDeletionDecidesOnTheRowShown",
      "core:Parameters.ATitleEditedBeforeTheDeletionStillDeletesTheRowShown"},
     "deletes the parameters row as shown; one changed elsewhere is refused"},
    {"FrmBanco", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Bank*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmFormaPagamento", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("PaymentForm*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmLocal", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Place*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmServicos", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Service*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmSubGrupoM", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("SubGroup*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmTipoDocumento", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("DocumentType*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmVendedorS", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Seller*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"frmUsuario", "CmdAlterar", K::ShownRow, {"core:UserRegister.AnAlterationWritesOnlyWhatTheClerkChanged"},
     "writes the fields the clerk changed; the same field changed elsewhere is refused"},
    {"FrmReajusteDebito", "CmdRetirarReajuste", K::NoShownRow,
     {"customers:FrmReajusteDebitoTest.ShowsTheRateAndRemovesTheReadjustmentOfOverdueNotes"},
     "takes the readjustment off every overdue note as stored, in one set-based write; the window shows only the "
     "rate"},
    {"FrmImpressos", "CmdVideo", K::ShownRow, {"sales:Documents.TheInstructionsAreWrittenOnlyWhenTheClerkChangedThem"},
     "writes the bill's instructions (Instrucoes only) when the clerk changed what the box showed, deciding on "
     "the instructions it showed: stored meanwhile elsewhere, they are refused and shown as stored"},

    // Writing commands the menu sweep does not reach (they need a stored
    // row found and confirmed), listed with the tests that prove them.
    {"FrmLancCPagar", "CmdBaixar", K::ShownRow, {"finance:PayablesWindow.PaymentAndReversalDecideOnThePayableAsShown"},
     "pays the payable as shown; supplier, remark or value changed elsewhere refuses it with nothing posted"},
    {"FrmLancCPagar", "CmdExtornar", K::ShownRow,
     {"finance:PayablesWindow.PaymentAndReversalDecideOnThePayableAsShown"},
     "reverses the payment shown, on the supplier stored"},
    {"FrmLancCPagar", "CmdAlterar", K::ShownRow,
     {"finance:PayablesWindow.AlterationAndDeletionDecideOnThePayableAsShown",
      "finance:PayablesWindow.APayableSharingItsDocumentStaysShownWhileWalkedThrough"},
     "writes the fields the clerk changed on the payable shown"},
    {"FrmLancCPagar", "CmdExcluir", K::ShownRow,
     {"finance:PayablesWindow.AlterationAndDeletionDecideOnThePayableAsShown"},
     "deletes the payable as shown"},
    {"FrmLancCCorrente", "CmdConciliar", K::ShownRow,
     {"finance:BankEntries.AReconciliationRacedOrWithoutItsHistoryMovesNothing",
      "finance:BankEntries.CommandsActOnlyOnTheEntryShownWhateverIsTypedOverItsKey"},
     "reconciles the entry shown, never one whose key was typed over it"},
    {"FrmLancCCorrente", "CmdAlterar", K::ShownRow,
     {"finance:BankEntries.AnEntryChangedElsewhereIsNeitherAlteredNorDeleted",
      "finance:BankEntries.CommandsActOnlyOnTheEntryShownWhateverIsTypedOverItsKey"},
     "alters the entry as shown"},
    {"FrmLancCCorrente", "CmdExcluir", K::ShownRow,
     {"finance:BankEntries.AnEntryChangedElsewhereIsNeitherAlteredNorDeleted",
      "finance:BankEntries.CommandsActOnlyOnTheEntryShownWhateverIsTypedOverItsKey"},
     "deletes the entry as shown"},
    {"FrmLancCCorrente", "CmdGravar", K::NewRowOnly, {"finance:BankEntries.PostsOfAnotherWorkstationInBetweenAreKept"},
     "a new bank entry; the account's balance moves by it over what others posted"},
    {"FrmLancCaixa", "CmdAlterar", K::ShownRow, {"finance:CashBook.AnEntryChangedElsewhereIsNeitherAlteredNorDeleted"},
     "alters the cash-book entry as shown"},
    {"FrmLancCaixa", "CmdExcluir", K::ShownRow, {"finance:CashBook.AnEntryChangedElsewhereIsNeitherAlteredNorDeleted"},
     "deletes the cash-book entry as shown"},
    {"FrmLancCliente", "CmdAlterar", K::ShownRow, {CustomerRace("Entry*")},
     "alters the card entry and its notes as shown"},
    {"FrmLancCliente", "CmdExcluir", K::ShownRow, {CustomerRace("EntryDeleted*")},
     "deletes the card entry as shown"},
    {"FrmLancFuncionario", "CmdAlterar", K::ShownRow,
     {"staff:EmployeeEntries.AnEntryChangedElsewhereSinceShownIsNeitherAlteredNorDeleted"},
     "alters the employee card entry as shown"},
    {"FrmLancFuncionario", "CmdExcluir", K::ShownRow,
     {"staff:EmployeeEntries.AnEntryChangedElsewhereSinceShownIsNeitherAlteredNorDeleted"},
     "deletes the employee card entry as shown"},
    {"FrmBaixaNota", "CmdBaixar", K::ShownRow,
     {"customers:Changes/SettlementRaces.BetweenListingAndBaixar/*",
      CustomerRace("NoteSettled*"),
      CustomerRace("NotePartlyPaidElsewhereIsNotPaidPastItsBalance")},
     "settles the notes as listed"},
    {"FrmManutencaoNota", "CmdAlterar", K::ShownRow,
     {CustomerRace("NewDueDateStoredAsShown"),
      CustomerRace("NoteGivenADueDateElsewhereKeepsIt")},
     "gives the note shown its new due date"},
    {"FrmManutencaoNota", "CmdExtornar", K::ShownRow,
     {CustomerRace("SettlementsReversed*")},
     "reverses the settlements shown"},
    {"FrmManutencaoNota", "CmdExcluir", K::ShownRow,
     {CustomerRace("NoteSettledElsewhereIsNotDeleted"),
      CustomerRace("NoteGivenADueDateElsewhereIsNotDeleted")},
     "deletes the note as shown"},
    {"FrmExtornoVenda", "CmdExtornar", K::ShownRow, {"sales:Races/TwoWorkstations.BetweenDisplayAndSave/SaleReversed*",
      "sales:Races/TwoWorkstations.BetweenDisplayAndSave/SaleWhoseNoteIsSettledDuringTheQuestionIsNotReversed"},
     "reverses the sale shown"},
    {"FrmCadastroCheque", "CmdAlterar", K::ShownRow, {"cheques:Races/TwoWorkstations.BetweenDisplayAndSave/Register*"},
     "alters the fields the clerk changed on the cheque shown"},
    {"FrmCadastroCheque", "CmdExcluir", K::ShownRow,
     {"cheques:Races/TwoWorkstations.BetweenDisplayAndSave/RegisterDeletion*"}, "deletes the cheque as shown"},
    {"FrmExtornoCheque", "CmdExtorna", K::ShownRow,
     {"cheques:Races/TwoWorkstations.BetweenDisplayAndSave/Revers*"}, "reverses the cheque's settlement as shown"},
    {"FrmBloqueio", "*", K::ShownRow,
     {CustomerRace("Block*"),
      CustomerRace("Release*"),
      RegisterAlteration("Block*")},
     "Bloquear, Altera, Liberar, Desbloquear and Retirar decide on the block as shown"},
    {"FrmMostraBloqueio", "CmdLiberar", K::ShownRow,
     {CustomerRace("BlockReleasedAtTheSaleAsShown"),
      CustomerRace("BlockChangedElsewhereIsNotReleasedAtTheSale")},
     "releases the block as shown at the sale"},
    {"FrmEstoque", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("StockRecord*"),
      "products:Cases/TwoWorkstations.TheSaveDecidesOnWhatIsStoredWhenItWrites/NewLimitsKeepTheStockMovedMeanwhile"},
     "writes the limit the clerk changed; the stock moved elsewhere stands"},
    {"FrmFuncionario", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Employee*")},
     "writes the fields the clerk changed"},
    {"FrmContaCorrente", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("BankAccount*")},
     "writes the fields the clerk changed; the balances are never written"},
    {"FrmCliente", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Customer*")},
     "writes the fields the clerk changed"},
    {"FrmCliente", "CmdExcluir", K::ShownRow,
     {"registries:Registers/RecordRaces.EndsRefusedOrDoneWithNothingOrphaned/Customer*"},
     "deletes the customer as shown: one changed elsewhere meanwhile, or given a sale, is refused"},
    {"FrmFornecedor", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Supplier*")},
     "writes the fields the clerk changed"},
    {"FrmProduto", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Product*")},
     "writes the fields the clerk changed; a purchase stored elsewhere stands"},
    {"FrmProduto", "CmdExcluir", K::ShownRow,
     {"registries:Registers/RecordRaces.EndsRefusedOrDoneWithNothingOrphaned/Product*"},
     "deletes the product as shown: one changed elsewhere since the display (a purchase), or given a stock record "
     "meanwhile, is kept"},
    {"FrmContaCorrente", "CmdExcluir", K::ShownRow,
     {"finance:BankAccounts.ADeletionDecidesOnTheAccountAsShown",
      "finance:BankAccounts.AnEntryPostedDuringTheQuestionKeepsTheAccount"},
     "deletes the account as shown, under the key shown: one changed elsewhere, or given an entry, is kept"},
    {"FrmHistorico", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("History*"),
      "registries:Registers/RecordRaces.EndsRefusedOrDoneWithNothingOrphaned/HistoryAltered*"},
     "writes the fields the clerk changed"},
    {"FrmHistorico", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    // The shared register deletion (core::RegisterWindow::Excluir).
    {"FrmAgencia", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmAutorizadores", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmBanco", "CmdExcluir", K::ShownRow,
     {RegisterDeletion, "registries:Registers/RecordRaces.EndsRefusedOrDoneWithNothingOrphaned/Bank*"},
     SharedDeletion},
    {"FrmCargo", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmDepartamento", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmEmpresa", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmFormaPagamento", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmFornecedor", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmGrupoM", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmLocal", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmMarca", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmServicos", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmSubGrupoM", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmTipoDocumento", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmVendedorS", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmBairro", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmCidade", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmEstado", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmEmbalagem", "CmdExcluir", K::ShownRow, {RegisterDeletion}, SharedDeletion},
    {"FrmEmpresa", "CmdAlterar", K::ShownRow, {RegisterAlteration("Company*")},
     "the shared register alteration: only the fields the clerk changed"},
    {"FrmFuncionario", "CmdExcluir", K::ShownRow, {"staff:EmployeeRegister.TheCommandsRefuseAndWriteAsTheScreenSays"},
     "deletes the employee as shown: one changed elsewhere since the display is refused, a stored code typed over "
     "the one shown is not deleted"},
    {"FrmAgencia", "CmdAlterar", K::ShownRow,
     {RegisterAlteration("Branch*")},
     "writes the fields the clerk changed"},
    };
    // Appends the rows of the three functions after those above, in the order named here; that
    // order decides which row is found first if a pair is listed twice. The elements of a braced
    // list are const, so `more` is taken by value: the copy may be changed, and the move iterators
    // can then take its strings over instead of copying them a second time.
    for (std::vector<RaceRow> more : {SalesAndStockRaceRows(), MoneyRaceRows(), RegisterRaceRows()})
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    // Hands the local vector to the static one without copying the rows, as a local returned by
    // name is moved or built in place.
    return rows;
    }();
    // Here the name means the static vector again, so the reference returned outlives the call.
    return rows;
}

// Walks the table once, comparing names exactly and with regard to case: "frmUsuario" is listed
// with a small f and is not found as "FrmUsuario". The pointer leads into the static table, so the
// caller must not delete it and may keep it.
const RaceRow* FindRaceRow(std::string_view window, std::string_view command)
{
    // Remembers a window's "*" row while the search goes on for an exact one; it stays null if the
    // window has no such row.
    const RaceRow* any = nullptr;
    // A linear scan, so the position of rows matters only between rows for the same window. For
    // FrmBloqueio and "CmdLiberar", for instance, the "*" row is noted on the way, the scan runs
    // on to the end, and that row is the answer unless a row naming the pair itself turns up.
    for (const RaceRow& r : RaceTable()) {
        if (r.window != window)
            continue;
        // An exact match ends the search at once, so it wins over a "*" row whether that row
        // stands before or after it.
        if (r.command == command)
            return &r;
        // No return here, since a row naming the command itself may still follow. If a window had
        // two "*" rows the later would replace the earlier, the reverse of the exact match, where
        // the first one counts.
        if (r.command == "*")
            any = &r;
    }
    // Reached when no row names the pair itself: gives the window's "*" row or null, so a caller
    // must test the result before reading it.
    return any;
}

// Call it from inside a running test, with the bare folder name and no colon. By then GoogleTest
// has registered the parameterised cases, which it does while it is being initialised, and the
// failures have a test to belong to. A folder name that no proof uses matches nothing, which
// leaves just the two checks that do not depend on the folder.
void ExpectRaceProofsExist(std::string_view folder)
{
    // GoogleTest's single record of this program's tests; it is only read here.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    // Tells whether this program holds a test for a proof whose folder has already been cut off.
    // It goes by registration and not by results: a test that failed or was filtered out of the
    // run still counts as present.
    const auto exists = [&](const std::string& name) {
        // Only a star at the very end is a wildcard; elsewhere it is compared as an ordinary
        // character. The test for empty comes first because back() must not be called on an empty
        // string.
        const bool prefix = !name.empty() && name.back() == '*';
        // Drops the star, so "Blocking*" is searched for as "Blocking"; a name without one is kept
        // whole.
        const std::string stem = prefix ? name.substr(0, name.size() - 1) : name;
        // The total counts take in suites and tests that a filter leaves out, so running this
        // check alone with a filter does not make the other tests look missing.
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            for (int j = 0; j < suite.total_test_count(); ++j) {
                // Rebuilds the form used in the table, suite, dot, test. For a parameterised case
                // the suite name already holds the instantiation and the test name holds the case,
                // giving for example "Races/TwoWorkstations.BetweenDisplayAndSave/" and then the
                // case. A test disabled by the DISABLED_ prefix carries that prefix in its name,
                // so it no longer matches the proof written without it.
                const std::string full = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
                // Searching backwards from position 0 can match only at the start, which makes
                // rfind a "begins with" test that does not scan the rest of the name. One hit is
                // enough, so a starred proof holds as long as a single test with that beginning
                // remains; a proof without a star must match in full.
                if (prefix ? full.rfind(stem, 0) == 0 : full == stem)
                    return true;
            }
        }
        // Also the answer for an empty name, as left by a proof that is only a folder and a colon:
        // no full test name is empty.
        return false;
    };
    // The colon is part of what is compared, so a folder cannot match a longer one that begins
    // with the same letters.
    const std::string mine = std::string(folder) + ":";
    // Goes through the whole table and not just this folder's rows, so a shown row without proofs
    // or a misspelt folder is reported by whichever program runs the check. ADD_FAILURE does not
    // stop the test, so one run lists all the rows at fault.
    for (const RaceRow& r : RaceTable()) {
        // Only ShownRow must name a test. The other kinds may leave the list empty, as
        // StandardHistories does, and an Unproven row passes too, so changing a row to ShownRow is
        // what brings in this demand.
        if (r.kind == RaceKind::ShownRow && r.proofs.empty())
            ADD_FAILURE() << r.window << " " << r.command << ": a shown row with no test named";
        // Each proof is judged by itself, so a row with one good proof and one missing is still
        // reported, for the missing one.
        for (const std::string& p : r.proofs) {
            // The folder is what stands before the first colon. A proof written without a colon is
            // looked up whole, so "Blocking*" with its folder forgotten is reported as naming no
            // folder. This comes before the search because a misspelt folder belongs to no program
            // and would otherwise be skipped by them all. In the core program "core:Blocking*"
            // passes here, begins with "core:", loses those five characters and is searched for as
            // "Blocking*"; a "finance:" proof is passed over there and left to the finance
            // program.
            if (!Folders.count(p.substr(0, p.find(':'))))
                ADD_FAILURE() << r.window << " " << r.command << ": \"" << p << "\" names no test folder";
            else if (p.rfind(mine, 0) == 0 && !exists(p.substr(mine.size())))
                ADD_FAILURE() << r.window << " " << r.command << ": no test " << p;
        }
    }
}

}  // namespace testsupport
