/*
 * Keeps the (window, command) pairs that may still write at a station with an untrusted date, and
 * looks one up by both names. The lookup walks the one list that UndatedWrites builds and returns
 * a pointer into it, so the caller gets the reason with the match. Reasons that several rows share
 * are the constants below.
 */
#include "support/DateTable.h"

namespace testsupport {

namespace {

const char* const Picks = "a pick of this station's own (ChequeSelecionado, ContaSelecionada): a copy of a stored "
                          "row's key, value and dates, no day of the station's and no money of the books; the "
                          "settlement or cheque that uses the picks is refused";
const char* const PicksDropped = "drops this station's own picks: it stores nothing, and no day or money of the "
                                 "books goes with them";
const char* const PicksTakenOver = "this station's picks an ended program left become this program's: the rows "
                                   "keep what they held, only the program's id changes";

}  // namespace

// The list is built on the first call and the same object is returned after that, so row pointers
// handed out stay valid until the program's static objects are destroyed.
const std::vector<UndatedWrite>& UndatedWrites()
{
    static const std::vector<UndatedWrite> rows = {
        {"Dolvex", "ClockFoundWrong",
         "the clerk's word that the station's clock is not today's, in the station's own row: no day of the shop's "
         "books and no money"},
        {"Dolvex", "StationDate",
         "the station's own time, stamped inside a write the shop's day let through, and its own words on its "
         "date: no day of the shop's books and no money; a write refused stamps nothing"},
        {"FrmBaixaCheque", "LstDescricao Enter", Picks},
        {"FrmBaixaCheque", "LstDescricao double-click", Picks},
        {"FrmBaixaCheque", "LstSelecionado double-click", PicksDropped},
        {"FrmBaixaCheque", "Load", PicksTakenOver},
        {"FrmImpChequeA", "TxtCp Enter", Picks},
        {"FrmImpChequeA", "Unload", PicksDropped},
        {"FrmImpChequeA", "Load", PicksTakenOver},
        {"FrmLancCPagar", "CmdLimpar", PicksDropped},
        {"FrmLancCPagar", "Unload", PicksDropped},
        {"FrmPrimeiroAcesso", "CmdCriar",
         "the first start creates the shop's file: there is no last known day yet for a date to be off from, no "
         "other workstation has the file, and the day it stores is the shop's first"},
    };
    return rows;
}

// Both names must match exactly, case included: "FrmBaixaCheque" with "Load" finds the row that
// takes over picks, while "FrmBaixaCheque" with "Unload" has no row and gives null.
const UndatedWrite* FindUndatedWrite(std::string_view window, std::string_view command)
{
    for (const UndatedWrite& row : UndatedWrites())
        if (row.window == window && row.command == command)
            return &row;
    return nullptr;
}

}  // namespace testsupport
