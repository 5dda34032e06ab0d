// The race table's rows for sales, quotes, conditionals, products, prices and stock.
#include "support/RaceTable.h"

namespace testsupport {

namespace {

using K = RaceKind;

// Names a case of the products tests in which another workstation acts before the save writes. It
// serves more than stock: the rows of the purchase invoice's lines, of its closing and of the
// prices take their proofs from it as well, so a change to the test's name reaches all of them
// through this one place.
std::string StockRace(const std::string& name)
{
    // The prefix ends in the slash that GoogleTest puts before a case's name, so callers pass the
    // bare name: "ALineIsSaved" gives ".../ALineIsSaved". A star is passed on untouched, and
    // "ATransfer*" stands for the cases whose names begin with ATransfer.
    return "products:Cases/TwoWorkstations.TheSaveDecidesOnWhatIsStoredWhenItWrites/" + name;
}

// The correction table's conditional cases.
std::string ConditionalCorrection(const std::string& name)
{
    // The case names begin with the gesture that leaves the corrected item: OtherRow_, Arrow_,
    // Scan_ or ProductButton_. Six rows, for Down, Up, Home, End, PageUp and PageDown, share
    // "Arrow_*", so the cases under that one prefix answer for all six keys.
    return "sales:Table/ConditionalRows.ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer/" + name;
}

// The correction table's cases of the purchase invoice's line window.
std::string InvoiceLineCorrection(const std::string& name)
{
    // Differs from the conditional's prefix in the suite alone, InvoiceLineRows for
    // ConditionalRows; the test's name is the same. A row that uses it also names
    // StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), because two things need proof: that the
    // gesture keeps or drops the correction by the clerk's answer, and that the save it leads to
    // refuses a line corrected elsewhere.
    return "sales:Table/InvoiceLineRows.ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer/" + name;
}

// Names a case where a conditional, its item or its stock changes elsewhere between the display
// and the save. Every FrmCondicional row takes at least one proof from here; those that settle a
// correction add one from ConditionalCorrection for the question asked.
std::string ConditionalRace(const std::string& name)
{
    // How much of the name stands before the star decides what a row claims. "ItemRemovedFrom*"
    // belongs to the double-click and "ItemRemovedByEnter*" to the Enter key; shortened to
    // "ItemRemoved*", either row would take in the other's cases as well.
    return "sales:Races/ConditionalRaces.BetweenDisplayAndSave/" + name;
}

// Names a case where the other workstation acts while a quote is being closed or its deletion is
// being asked. The closing dialog, the quote screen's button that opens it, and the deletion in
// FrmMostraOrcamento all draw on it.
std::string QuoteRace(const std::string& name)
{
    // The closing rows pass prefixes such as "ReopenedQuote*" and "NewQuote*", since a new quote
    // and a reopened one are stored by different rules. The deletion row passes two full names
    // without a star, each standing for one case: the quote deleted elsewhere, and the quote
    // rewritten elsewhere.
    return "sales:Races/QuoteRaces.WhileTheOtherWorkstationActs/" + name;
}

// Names a case where the quote had already changed elsewhere after it was shown. One test covers
// both storing again and deleting, so the case's prefix picks the side: the closing dialog takes
// "Remark*" and the deletion takes "Delete*".
std::string ShownQuote(const std::string& name)
{
    // The slash at the end keeps the test's name and the case apart: "Delete*" gives
    // "...NorDeleted/Delete*". Without it the two would run together into a name that no case
    // bears.
    return "sales:Shown/ShownQuotes.AQuoteChangedElsewhereSinceShownIsNeitherStoredAgainNorDeleted/" + name;
}

// Names a case of the sales tests for the closing of a sale, used by the closing dialog and by the
// button of FrmVenda that opens it. The customers tests have a suite and test of the same name, so
// only the word before the colon tells the two apart.
std::string SaleRace(const std::string& name)
{
    // "Conditional*" passed here means a sale that took over a conditional, not the cases of
    // ConditionalRace, which sit in another suite. The dialog's "Sale*" also takes in
    // "SaleClosedAsShown" and "SaleNumberTaken*", which the FrmVenda row names singly.
    return "sales:Races/TwoWorkstations.BetweenDisplayAndSave/" + name;
}

// A window that only opens another register (the customer, product, group or
// stock record register, or the line window) writes nothing of its own: the
// register opened stores under its own row of this table.
const char* const OpensARegister = "writes nothing itself: the register it opens stores the record, under that "
                                   "register's own row";

}  // namespace

// Builds the rows anew on each call and returns them by value. The rows of kind ShownRow and
// NewRowOnly each name at least one proof. Those of kind NoShownRow are gestures that write
// nothing themselves and lead to another window or reopen a quote, so their proofs are mostly
// empty and the reason says where the record is stored. If such a gesture ever begins to write,
// its kind, proofs and reason must change together. A "*" in place of the command lets one row
// speak for a whole closing dialog, where Finalizar and each finishing Esc end in the same save.
std::vector<RaceRow> SalesAndStockRaceRows()
{
    // The kind follows what the write relies on, not which table it touches. CmdBaixar moves stock
    // in two windows: in FrmAcertoEstoque it adjusts the stock the clerk saw, so stock moved
    // elsewhere refuses it and the row is ShownRow; in FrmTransferencia it adds a transfer and
    // checks the exit against the stock stored at that moment, so it is NewRowOnly. Several rows
    // may also describe one save: FrmAlteraProduto has eight, CmdGravar and seven other ways of
    // leaving a corrected line, and all eight name ALineCorrectedMeanwhileIsNotSavedOver, so a
    // change to that save concerns every one of them.
    return {
    // Stock: adjustments, records and transfers.
    {"FrmAcertoEstoque", "CmdBaixar", K::ShownRow,
     {StockRace("AnExitOnStockMovedMeanwhileIsRefused"), StockRace("AnEntryOnStockMovedMeanwhileIsRefused"),
      StockRace("AnExitOfAProductRenamedMeanwhileIsRefused"), StockRace("AnEntryAfterAnExitDateSetMeanwhileIsStored"),
      "products:ExitAndEntry/StockRowRemovedElsewhere.IsNotAdjusted/*"},
     "adjusts the stock shown: stock moved or the product renamed elsewhere is refused and shown again, the exit "
     "date it leaves alone is kept"},
    {"FrmEstoque", "CmdGravar", K::NewRowOnly, {StockRace("AStockRecordSetUpMeanwhileIsNotDoubled")},
     "a new stock record for the product typed; one set up meanwhile is refused"},
    {"FrmEstoque", "CmdExcluir", K::ShownRow,
     {"products:StockRecords.ADeletionDecidesOnTheRecordAsShown"},
     "deletes the stock record as shown: one whose limits or stock changed elsewhere since the display is kept"},
    {"FrmEstoque", "TxtCodigo Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmEstoqueRapido", "TxtMaximo Enter", K::NewRowOnly,
     {StockRace("AQuickStockSetUpMeetingARecordSetUpMeanwhileIsNotRetried")},
     "the new product's stock record; one set up meanwhile is refused and not tried again"},
    {"FrmTransferencia", "CmdBaixar", K::NewRowOnly,
     {"products:StockTransfers.ANumberTakenMeanwhileIsReplacedByTheNext",
      "products:StockTransfers.AnExitIsCheckedAgainstTheStockStoredWhenSaved"},
     "a new transfer under the next number, moving the stock as stored when it is saved: a number taken meanwhile "
     "gives the next, an exit past the stock stored is refused"},
    {"FrmTransferencia", "CmdExcluir", K::ShownRow, {StockRace("ATransfer*")},
     "deletes the transfer as shown: one corrected, redated, renumbered or whose goods were sold elsewhere is kept"},

    // Products and the purchase invoice.
    {"FrmProduto", "CmdGravar", K::NewRowOnly,
     {"products:ProductRegister.ACodeStoredMeanwhileByAnotherWorkstationTakesTheNextOne"},
     "a new product with its opening stock and price under the next code; a code stored meanwhile takes the next"},
    {"FrmProduto", "TxTGrupo Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmEmbalagem", "CmdGravar", K::NewRowOnly, {"registries:StatesAndBanks.ACodeStoredMeanwhile*"},
     "a new packaging under the abbreviation typed (the shared register's typed-key save, proven on the banks)"},
    {"FrmCalculoProduto", "CmdGravar", K::ShownRow,
     {StockRace("ALineIsSaved"), StockRace("ALineForAnInvoiceClosedMeanwhileIsRefused"),
      StockRace("ALineWhoseProductsRatesChangedMeanwhileIsRefused")},
     "a new line of the open invoice on the product shown: an invoice closed or the product's rates changed "
     "elsewhere refuse it with nothing written"},
    {"FrmCalculoProduto", "TxtCodigo Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmAlteraProduto", "CmdGravar", K::ShownRow,
     {StockRace("ACorrectedLineIsSaved"), StockRace("ALineRemovedMeanwhileIsReportedAndTheScreenStays"),
      StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), StockRace("ALineRedatedMeanwhileIsNotSavedOver"),
      StockRace("ALineMovedToAnotherSupplierMeanwhileIsNotSavedOver"),
      StockRace("ACorrectionForAnInvoiceClosedMeanwhileIsRefused")},
     "corrects the invoice line shown; one corrected, redated, moved, removed or closed elsewhere is refused"},
    // Figures typed over the line shown and taken by Yes where another line
    // is named, the screen cleared or the window closed: the same save.
    {"FrmAlteraProduto", "Unload", K::ShownRow,
     {StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), InvoiceLineCorrection("Esc_*"),
      InvoiceLineCorrection("Close*")},
     "saves the figures typed over the line shown, answered Yes, as CmdGravar saves them"},
    {"FrmAlteraProduto", "CmdLimpar", K::ShownRow,
     {StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), InvoiceLineCorrection("Clear*")},
     "saves the figures typed over the line shown, answered Yes, as CmdGravar saves them"},
    {"FrmAlteraProduto", "CmdPesquisa2", K::ShownRow,
     {StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), InvoiceLineCorrection("ProductButton_*")},
     "another line chosen: saves the figures typed over the line shown, answered Yes, as CmdGravar saves them"},
    {"FrmAlteraProduto", "TxtCodigo Enter", K::ShownRow,
     {StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), InvoiceLineCorrection("Scan_*")},
     "another line named: saves the figures typed over the line shown, answered Yes, as CmdGravar saves them"},
    {"FrmAlteraProduto", "TxtCodigo leave", K::ShownRow,
     {StockRace("ALineCorrectedMeanwhileIsNotSavedOver"), InvoiceLineCorrection("CodeEmptied_*")},
     "the code rubbed out and left: saves the figures typed over the line shown, answered Yes, as CmdGravar does"},
    {"FrmAlteraProduto", "TxtNome Enter", K::ShownRow, {StockRace("ALineCorrectedMeanwhileIsNotSavedOver")},
     "another name named: saves the figures typed over the line shown, answered Yes, as CmdGravar saves them"},
    {"FrmAlteraProduto", "TxtNome leave", K::ShownRow, {StockRace("ALineCorrectedMeanwhileIsNotSavedOver")},
     "another name begun and left: saves the figures typed over the line shown, answered Yes, as CmdGravar does"},
    {"FrmExcluiProduto", "CmdExcluir", K::ShownRow,
     {StockRace("ALineIsRemoved"), StockRace("ALineCorrectedMeanwhileIsNotRemoved"),
      StockRace("ALineRedatedMeanwhileIsNotRemoved"), StockRace("ALineOfAProductRenamedMeanwhileIsNotRemoved"),
      StockRace("ALineOfAnInvoiceClosedMeanwhileIsNotRemoved")},
     "removes the invoice line as shown"},
    {"FrmEntradaProduto", "CmdIncluir", K::NoShownRow, {},
     "writes nothing itself: the line window it opens (FrmCalculoProduto) stores the line under its own row"},
    {"FrmEntradaProduto", "TxtValor Enter", K::ShownRow,
     {StockRace("TheClosing*"), StockRace("AnInvoiceBegunUnderTwoDatesClosesWithAllItsLines")},
     "closes the invoice on the lines listed: a line added, removed or changed elsewhere refuses the closing"},

    // Prices.
    {"FrmPreco", "CmdExcluir", K::ShownRow,
     {StockRace("APriceIsTakenOffTheList"), StockRace("APriceChangedMeanwhileIsNotTakenOffTheList")},
     "takes the price shown off the list; one changed elsewhere is kept"},
    {"FrmPreco", "CmdGravaAtual", K::ShownRow, {StockRace("AKeptPriceChangedMeanwhileIsRefused")},
     "keeps the price shown; one changed elsewhere is refused"},
    {"FrmPreco", "CmdGravaVenda", K::ShownRow, {StockRace("AnAdoptedPriceOfAPurchasePostedMeanwhileIsRefused")},
     "adopts the price worked out from the purchase shown; a purchase posted meanwhile refuses it"},
    {"FrmPreco", "CmdGravarNovo", K::ShownRow,
     {StockRace("ATypedPriceIsStored"), StockRace("ATypedPriceGoesOnARowAddedMeanwhile")},
     "stores the price typed over the price shown; a price row added elsewhere meanwhile is refused"},
    {"FrmPreco", "CmdNaoAtualizar", K::ShownRow,
     {StockRace("AReviewIsDropped"), StockRace("AReviewAfterAPurchaseDatedMeanwhileIsNotDropped")},
     "drops the price review shown; one after a purchase dated meanwhile stays"},

    // Conditional sales.
    {"FrmCondicional", "CmdGravar", K::ShownRow,
     {ConditionalRace("Completion*"), "sales:Conditional.ACompletionMadeElsewhereMeanwhileIsNotAppliedTwice"},
     "completes the conditional shown: one changed, renumbered or completed elsewhere, or stock sold meanwhile, "
     "is refused"},
    {"FrmCondicional", "CmdExcluir", K::ShownRow,
     {ConditionalRace("ItemDeletedElsewhereIsNotBroughtBackTwice"), ConditionalRace("ItemOfANumberReused*"),
      ConditionalRace("ConditionalDeletedElsewhere*"), ConditionalRace("ConditionalWithAnItemBroughtBack*"),
      ConditionalRace("ConditionalGivenAnotherCustomer*"), ConditionalRace("ConditionalOfANumberReused*")},
     "deletes the completed conditional (or its item) shown, bringing the goods back; one changed, deleted or "
     "renumbered elsewhere is kept"},
    // A correction of the item called back, taken by Yes to the question the
    // row's settling asks before another item comes.
    {"FrmCondicional", "LstProduto choice", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("OtherRow_*")},
     "another item chosen over a correction of the item shown, Yes: stores it as the quantity's Enter does; "
     "refused on a conditional completed, cancelled or changed elsewhere"},
    {"FrmCondicional", "LstProduto Down", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's Down key onto another item: as a click on it"},
    {"FrmCondicional", "LstProduto Up", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's Up key onto another item: as a click on it"},
    {"FrmCondicional", "LstProduto Home", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's Home key onto another item: as a click on it"},
    {"FrmCondicional", "LstProduto End", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's End key onto another item: as a click on it"},
    {"FrmCondicional", "LstProduto PageUp", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's PageUp key onto another item: as a click on it"},
    {"FrmCondicional", "LstProduto PageDown", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Arrow_*")},
     "the list's PageDown key onto another item: as a click on it"},
    {"FrmCondicional", "TxtProduto Enter", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Scan_*")},
     "another product named over a correction of the item shown, Yes: stores it as the quantity's Enter does"},
    {"FrmCondicional", "TxtProduto leave", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("Scan_*")},
     "the product box left naming another product: the same as its Enter"},
    {"FrmCondicional", "CmdProduto", K::ShownRow,
     {ConditionalRace("ItemChanged*"), ConditionalCorrection("ProductButton_*")},
     "another product chosen by the button over a correction of the item shown, Yes: stores it as the "
     "quantity's Enter does"},
    {"FrmCondicional", "LstProduto double-click", K::ShownRow, {ConditionalRace("ItemRemovedFrom*")},
     "takes the item shown out of the unfinished conditional; one completed or changed elsewhere keeps it"},
    {"FrmCondicional", "LstProduto Enter", K::ShownRow, {ConditionalRace("ItemRemovedByEnter*")},
     "Enter on the item chosen: as the double-click, the item shown out of the unfinished conditional; one "
     "completed or changed elsewhere keeps it"},

    // Quotes.
    {"FrmFechaOrcamento", "*", K::ShownRow,
     {QuoteRace("ReopenedQuote*"), QuoteRace("NewQuote*"), QuoteRace("NextNumber*"), ShownQuote("Remark*")},
     "Finalizar and every Esc that finishes store the quote: a new one under the next number (a number stored "
     "meanwhile gives the next), a reopened one only as shown, refused when changed or deleted elsewhere"},
    {"FrmOrcamento", "CmdFecharOrcamento", K::ShownRow,
     {QuoteRace("ReopenedQuote*"), QuoteRace("NewQuote*")},
     "the closing dialog opened from the quote screen stores the quote as FrmFechaOrcamento does"},
    {"FrmMostraOrcamento", "CmdExcluir", K::ShownRow,
     {QuoteRace("QuoteDeletedElsewhereWhileItsDeletionIsAskedIsSaid"),
      QuoteRace("QuoteRewrittenElsewhereWhileItsDeletionIsAskedIsRefused"), ShownQuote("Delete*")},
     "deletes the quote as shown; one changed or deleted elsewhere is kept or said gone"},
    {"FrmOrcamento", "CmdAlterarOrcam", K::NoShownRow, {"sales:QuoteList.APickDeletedMeanwhileStartsANewQuoteSilently"},
     "writes nothing itself: it reopens the quote picked in the list as stored now (the deletion seen under it is "
     "another workstation's)"},
    {"FrmOrcamento", "TxtCliente Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmOrcamento", "TxtDescCliente Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmOrcamento", "TxtCliente leave", K::NoShownRow, {},
     "writes nothing itself: an incomplete customer record is completed in the customer register it opens, under "
     "that register's row"},

    // Sales.
    {"FrmFechaVenda", "*", K::ShownRow,
     {SaleRace("Sale*"), SaleRace("NoteCode*"), SaleRace("StockSold*"), SaleRace("Conditional*"),
      "sales:Cases/ClosingAfterAChangeElsewhere.IsRefusedWithNothingWritten/*",
      "sales:ClosingATakenOverSale.AConditionalSoldElsewhereMeanwhileIsNotSoldTwice",
      "sales:Closing.ANumberTakenMeanwhileMovesTheWholeSaleToTheNextNumber"},
     "Finalizar and every Esc that finishes store the sale under the next numbers, on the stock, customer, seller, "
     "form and taken-over conditional as stored when it writes: stock sold, a record deleted or the conditional "
     "changed or sold elsewhere refuses it with nothing written"},
    {"FrmVenda", "CmdFecharVenda", K::ShownRow,
     {SaleRace("SaleClosedAsShown"), SaleRace("StockSold*"), SaleRace("SaleNumberTaken*")},
     "the closing dialog opened from the sale screen stores the sale as FrmFechaVenda does"},
    {"FrmVenda", "TxtCliente Enter", K::NoShownRow, {}, OpensARegister},
    {"FrmVenda", "TxtCliente leave", K::NoShownRow, {},
     "writes nothing itself: a block is released in the block window (FrmMostraBloqueio) and an incomplete record "
     "completed in the customer register, each under its own row"},
    };
}

}  // namespace testsupport
