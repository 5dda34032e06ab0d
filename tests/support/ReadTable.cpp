/*
 * Holds two fixed tables of writing commands, each row giving a window, a command and a reason,
 * and looks a pair up in either. Both lookups go through one linear search, so they match alike
 * and differ only in the table they pass. The tables are built once, on first use, and never
 * change afterwards, which keeps the row pointers handed out valid for as long as the tables live.
 */
#include "support/ReadTable.h"

namespace testsupport {

const std::vector<UnreadWrite>& UnreadWrites()
{
    // Built at the first call rather than at program start, so that code running during another
    // file's static initialisation can ask for the table too. Only window and command together
    // identify a row: CmdGravar stands under two windows, and FrmLancCPagar has two commands.
    static const std::vector<UnreadWrite> rows = {
        {"Dolvex", "ClockFoundWrong",
         "the clerk's word that the clock is wrong is the station's own row put in if missing and its two fields "
         "set, read before by nothing; given again it writes the same, and nothing after it reads for it"},
        // One statement outside a transaction, decided by the file's key.
        {"FrmBaixaCheque", "LstDescricao double-click",
         "a pick is one INSERT into this workstation's own picks, read before by nothing: the cheque's key refuses "
         "a cheque picked already (said as such), so a pick tried again after a failed list stores nothing twice"},
        {"FrmBaixaCheque", "LstSelecionado double-click",
         "dropping a pick is one DELETE of this workstation's own pick, read before by nothing; dropped again it "
         "deletes nothing"},
        {"FrmCadastroCheque", "CmdGravar",
         "a new cheque is one INSERT of the boxes as typed, read before by nothing: the cheque's key refuses one "
         "stored already, and the cleared screen reads nothing"},
        {"FrmEstoque", "CmdGravar",
         "a new stock record is one INSERT of the boxes as typed, read before by nothing: the product's key refuses "
         "a record set up meanwhile (said), and the cleared screen reads nothing"},
        {"FrmEstoqueRapido", "TxtMaximo Enter",
         "the quick set-up's stock record is one INSERT of the two limits typed, read before by nothing: the "
         "product's key refuses a record set up meanwhile, and the window closes on it"},
        {"FrmLancCPagar", "CmdLimpar",
         "the clearing drops this workstation's cheque picks in one DELETE, read before by nothing; a payment "
         "decides on its picks again inside its own write, and the next clearing drops them again"},
        {"FrmLancCPagar", "Unload",
         "closing drops this workstation's cheque picks in one DELETE, as the clearing does"},
    };
    return rows;
}

namespace {

const UnreadWrite* find(const std::vector<UnreadWrite>& rows, std::string_view window, std::string_view command)
{
    // Taken by reference because the row's own address is returned; a copy's would dangle. Window
    // and command must both match to the letter: FrmEstoque with "TxtMaximo Enter" runs off the
    // end and gives null, as that command is listed under FrmEstoqueRapido.
    for (const UnreadWrite& row : rows)
        if (row.window == window && row.command == command)
            return &row;
    return nullptr;
}

}  // namespace

const UnreadWrite* FindUnreadWrite(std::string_view window, std::string_view command)
{
    return find(UnreadWrites(), window, command);
}

const std::vector<UnreadWrite>& UpkeepWrites()
{
    static const std::vector<UnreadWrite> rows = {
        {"Dolvex", "BlockOverdueCustomers",
         "the automatic blocking at a window's opening: it decides again, on what it reads, whether anything is "
         "left to block, so the opening tried again stores nothing twice"},
        {"Dolvex", "StandardHistories",
         "the upkeep at an opening puts in the standard histories a file lacks (found, they are not put in "
         "again); what reads after it is the day's upkeep and the blocking, each said as its own failure"},
        {"FrmSenha", "Timer1 Tick",
         "the logon's upkeep puts in the standard histories a file lacks (found, they are not put in again); what "
         "reads after it is the day's upkeep and the blocking, each said as its own failure"},
    };
    return rows;
}

const UnreadWrite* FindUpkeepWrite(std::string_view window, std::string_view command)
{
    // A pair from the other table gives null here: Dolvex with ClockFoundWrong is not found,
    // Dolvex with StandardHistories is.
    return find(UpkeepWrites(), window, command);
}

}  // namespace testsupport
