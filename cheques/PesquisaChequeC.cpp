/*
 * List window for choosing one cheque of the account held in the core selection globals. Load runs
 * fill, which reads the rows, has AccountChequeLines turn them into text and puts that in the list
 * box. pick goes the other way: NumberOfLine cuts the number back out of the selected line, and
 * the result is left in core::SelectedChequeNumber. The layout of a cheque's first line is
 * therefore shared by both functions and must change in both.
 */
#include "cheques/PesquisaChequeC.h"

#include "cheques/ChequeKeyBlock.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

const bool registered =
    core::RegisterWindow("PesquisaChequeC", [] { ui::form<PesquisaChequeC>().show(ui::Modal); });

// The length matters: these are 14 characters, so the number starts at position 15, where
// NumberOfLine cuts it out.
constexpr const char* NumberLabel = "Cheque......: ";

// An amount right-aligned in ten places, or whole when it needs more.
std::string Amount(rt::Currency value)
{
    const std::string text = rt::Format(rt::Value(value), "###,##0.00");
    return rt::Len(text) >= 10 ? text : rt::PadLeft(text, 10);
}

rt::Currency AmountOf(const rt::Value& v)
{
    // A null value adds zero to the totals, while its own line shows ten blanks.
    return v.isNull() ? rt::Currency() : v.toCurrency();
}

}  // namespace

std::vector<std::string> AccountChequeLines(const std::vector<AccountCheque>& cheques)
{
    std::vector<std::string> lines;
    rt::Currency settled, open, total;
    for (const AccountCheque& c : cheques) {
        const std::string number = c.cheque.isNull() ? std::string() : c.cheque.toText();
        const std::string flag = ShownText(c.baixado);
        const rt::Currency value = AmountOf(c.valor);
        lines.push_back(NumberLabel + rt::PadRight(number, 8) + "  Processamento.: " + ShownDate(c.processamento)
                        + "  Vencimento.: " + ShownDate(c.vencimento));
        lines.push_back("Valor..: " + (c.valor.isNull() ? std::string(10, ' ') : Amount(value)) + "     Baixado.:"
                        + flag);
        lines.emplace_back();
        total += value;
        // Another flag counts in the total alone. With 100 at "S", 50 at "N" and 25 unflagged, the
        // totals are 100, 50 and 175.
        if (flag == "S")
            settled += value;
        else if (flag == "N")
            open += value;
    }
    lines.push_back("Valor já Baixado.: " + Amount(settled));
    lines.push_back("Valor em Aberto..: " + Amount(open));
    lines.push_back("Valor Total......: " + Amount(total));
    return lines;
}

std::string NumberOfLine(const std::string& line)
{
    // Of the lines built above, only a cheque's first one starts with this word. For cheque 123
    // the eight characters from position 15 are "123" and five blanks, trimmed to "123".
    if (line.rfind("Cheque", 0) != 0)
        return {};
    return rt::Trim(rt::Mid(line, 15, 8));
}

PesquisaChequeC::PesquisaChequeC() : ui::Form("PesquisaChequeC")
{
    setCaption("Tela de Consulta");
    setClientSize(8400, 4965);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de cheques.");
    LstDocumento.move(120, 120, 8160, 4020);
    LstDocumento.setFontName("Courier New");
    LstDocumento.setHint("Listagem dos registros.");
    CmdVoltar.setCaption("&Voltar");
    CmdVoltar.move(7080, 4200, 1200, 375);
    CmdVoltar.setHint("Volta a tela anterior.");
    Mensagem.move(0, 4620, 8400, 300);
    LstDocumento.setTabIndex(0);
    CmdVoltar.setTabIndex(1);

    LstDocumento.DblClick = [this] { pick(); };
    LstDocumento.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            // Zeroing the key marks it as used, so Enter gets no further handling after the pick.
            key = 0;
            pick();
        }
    };
    CmdVoltar.Click = [this] { unload(); };
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    Load = [this] {
        if (!core::OpenTablesWithRetry([this] { fill(); })) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
}

void PesquisaChequeC::fill()
{
    db::Recordset rs = core::AppDatabase.openQuery(
        "SELECT Cheque, Processamento, Vencimento, Valor, Baixado FROM ChequeC"
        " WHERE Codigo = ? AND Agencia = ? AND Conta = ? ORDER BY Codigo, Agencia, Conta, Cheque",
        {core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber});
    std::vector<AccountCheque> cheques;
    for (; !rs.eof(); rs.moveNext())
        cheques.push_back({rs.field("Cheque"), rs.field("Processamento"), rs.field("Vencimento"), rs.field("Valor"),
                           rs.field("Baixado")});
    // Cleared only after the query has succeeded, and before any line is added, so a repeated try
    // does not double the list.
    LstDocumento.clear();
    for (const std::string& line : AccountChequeLines(cheques))
        LstDocumento.addItem(line);
}

void PesquisaChequeC::pick()
{
    const int line = LstDocumento.listIndex();
    // A negative index means no line is selected; it is treated like a line without a number.
    const std::string number = line < 0 ? std::string() : NumberOfLine(LstDocumento.list(line));
    if (number.empty()) {
        core::Beep();
        core::ShowMessage(64, "Atenção!!! Para selecionar um cheque, você deve clicar na linha que contém o número do "
                              "cheque.");
        return;
    }
    // Set before the window closes, ready for whoever opened it. Leaving by CmdVoltar or Escape
    // does not touch it.
    core::SelectedChequeNumber = number;
    unload();
}

}  // namespace cheques
