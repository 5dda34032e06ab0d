/*
 * Shows the chart of accounts in a simple combo box, flat by description or as an indented tree,
 * and hands back the code of the chosen line. Both fill methods take their rows from read() and
 * write lines through AccountLine(), whose layout is all that is kept of an account once it is
 * listed: the tree search and take() recover the code from the last four characters, and
 * IndentOf() recovers the depth from the leading blanks.
 */
#include "finance/PesquisaPlanoConta.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaPlanoConta", [] { ui::form<PesquisaPlanoConta>().show(ui::Modal); });

constexpr std::size_t DescriptionColumns = 60;
}  // namespace

PesquisaPlanoConta::PesquisaPlanoConta() : ui::Form("PesquisaPlanoConta")
{
    setCaption("Tela de Consulta");
    setHint("Tela de consulta de PlanoContas cadastrados.");
    setHintLabel(&Mensagem);
    setKeyPreview(true);
    setClientSize(7935, 4020);
    OptAlfa.setCaption("&Alfabética");
    OptAlfa.move(120, 60, 1800, 300);
    OptCO.setCaption("&Conta Orçamentária");
    OptCO.move(2040, 60, 2700, 300);
    CmbPlanoConta.setStyle(ui::ComboStyle::Simple);
    CmbPlanoConta.move(120, 420, 7695, 2940);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmbPlanoConta, &OptAlfa, &OptCO})
        c->setFontName("Courier New");
    CmbPlanoConta.setTabIndex(0);
    OptAlfa.setTabIndex(1);
    OptCO.setTabIndex(2);
    CmdVoltar.setTabIndex(3);
    CmdVoltar.move(7335, 3390, 480, 300);
    CmdVoltar.setHint("Volta a tela anterior.");
    Label1.move(0, 3360, 7935, 300);
    Label1.setHint("Listagem dos PlanoContas cadastrados.");
    Mensagem.move(0, 3720, 7935, 300);
    Mensagem.setBorderStyle(1);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // fill() looks at this option to choose the order, so it is set first.
        OptAlfa.setValue(true);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        // Accounts that cannot be read were said once: the list does not
        // open empty.
        if (!fill())
            unload();
    };
    // The list is filled once as the window opens, not again by the option
    // the opening sets.
    auto reorder = [this] {
        // When the read fails, the old lines stay and the focus is not moved.
        if (!visible() || !fill())
            return;
        if (CmbPlanoConta.visible())
            CmbPlanoConta.setFocus();
    };
    OptAlfa.Click = reorder;
    OptCO.Click = reorder;
    CmbPlanoConta.DblClick = [this] { take(); };
    CmbPlanoConta.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            take();
        }
    };
    CmdVoltar.Click = [this] { unload(); };
    // With nothing in the edit line, the focus goes straight back to the list.
    CmdVoltar.GotFocus = [this] {
        if (CmbPlanoConta.text().empty())
            CmbPlanoConta.setFocus();
    };
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

std::string PesquisaPlanoConta::AccountLine(const std::string& description, const std::string& code,
                                            std::size_t indent)
{
    // Trimming keeps blanks at the start of a stored description from being counted as depth by
    // IndentOf().
    std::string left = std::string(indent, ' ') + rt::Trim(description);
    left = rt::PadRight(left, DescriptionColumns);
    // The code has to stay last and four wide, because lines are searched and picked by it: code
    // 12 ends its line as 0012.
    return left + " - " + rt::PadCode(rt::Value(code), 4);
}

std::size_t PesquisaPlanoConta::IndentOf(const std::string& line)
{
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ')
        ++n;
    return n;
}

std::optional<std::vector<PesquisaPlanoConta::Account>> PesquisaPlanoConta::read(const std::string& orderBy)
{
    auto query = [](const std::string& order) {
        std::vector<Account> out;
        db::Recordset rs = core::AppDatabase.openQuery("SELECT Codigo, Descricao, Pai FROM PlanoConta ORDER BY " + order);
        for (; !rs.eof(); rs.moveNext())
            out.push_back({core::ValueText(rs.field("Codigo")), core::ValueText(rs.field("Descricao")),
                           core::ValueText(rs.field("Pai"))});
        return out;
    };
    std::vector<Account> rows;
    // query() collects into its own vector and rows is replaced whole, so running the lambda again
    // after a failed try cannot list accounts twice.
    if (!core::OpenTablesWithRetry([&] { rows = query(orderBy); }))
        return std::nullopt;
    return rows;
}

bool PesquisaPlanoConta::fill()
{
    const bool filled = OptAlfa.value() ? FillAccountsAlphabetical() : FillAccountTree();
    // Reached whether the read worked or not, so the hourglass set by Load does not outlast a
    // failed fill.
    ui::setMousePointer(ui::MousePointer::Default);
    return filled;
}

bool PesquisaPlanoConta::FillAccountsAlphabetical()
{
    const auto accounts = read("Descricao");
    if (!accounts)
        return false;
    CmbPlanoConta.clear();
    for (const Account& a : *accounts)
        CmbPlanoConta.addItem(AccountLine(a.description, a.code, 0));
    return true;
}

bool PesquisaPlanoConta::FillAccountTree()
{
    const auto accounts = read("Nivel, Descricao");
    if (!accounts)
        return false;
    CmbPlanoConta.clear();
    // Level by level, each by description: a parent is always placed before
    // its children, and the lines right below it are the siblings placed so far.
    for (const Account& a : *accounts) {
        // Staying at -1 means there is no parent to stand under: an account without one, or whose
        // parent code is on no line, goes to the end at indent 0.
        int insertAt = -1;
        std::size_t parentIndent = 0;
        if (!a.parent.empty()) {
            bool parentFound = false;
            for (int i = 0; i < CmbPlanoConta.listCount(); ++i) {
                const std::string& line = CmbPlanoConta.list(i);
                if (!parentFound) {
                    if (rt::Right(line, 4) == a.parent) {
                        parentFound = true;
                        parentIndent = IndentOf(line);
                        insertAt = i + 1;
                    }
                    continue;
                }
                // Siblings stand two blanks deeper than the parent, and the first line of another
                // depth ends their run. With the parent at index 2 and children at 3 and 4,
                // insertAt moves from 3 to 4 to 5, and the new account goes in at 5, behind them.
                if (IndentOf(line) != parentIndent + 2)
                    break;
                insertAt = i + 1;
            }
        }
        if (insertAt >= 0)
            CmbPlanoConta.addItem(AccountLine(a.description, a.code, parentIndent + 2), insertAt);
        else
            CmbPlanoConta.addItem(AccountLine(a.description, a.code, 0));
    }
    return true;
}

void PesquisaPlanoConta::take()
{
    // Only a pick writes this variable; closing with Esc or the button leaves the value it had
    // before.
    core::SelectedBudgetAccountCode = rt::Right(CmbPlanoConta.text(), 4);
    unload();
}

}  // namespace finance
