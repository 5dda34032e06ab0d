/*
 * Shows one customer's cheques as a text report, grouped by due date, with a total per date and
 * grand totals at the end. Load calls fill, which queries by core::SelectedCustomerCode, copies
 * the rows into CardCheque records and lets CardLines build the text. CardLines finds the groups
 * by comparing each cheque with the one before, so it depends on the query's order by Vencimento.
 * Columns are aligned by counting characters, which needs the fixed-width font set in the
 * constructor.
 */
#include "cheques/RelChequeFichaC.h"

#include "cheques/ChequeKeyBlock.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

const bool registered =
    core::RegisterWindow("RelChequeFichaC", [] { ui::form<RelChequeFichaC>().show(ui::Modal); });

// The width of the rules, equal to that of a Banner line: 30 + 31 + 10 + 1 + 42 = 114.
constexpr std::size_t CardWidth = 114;

std::string Text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

std::string LeftIn(const std::string& text, std::size_t width)
{
    // Cuts as well as pads, so the column keeps its width whatever the text: in four places "AB"
    // gets two blanks and "ABCDE" becomes "ABCD".
    return rt::PadRight(rt::Left(text, width), width);
}

std::string RightIn(const std::string& text, std::size_t width)
{
    return rt::PadLeft(rt::Left(text, width), width);
}

// A total never cut: one wider than its column widens the line.
std::string Amount(rt::Currency value)
{
    const std::string text = rt::Format(rt::Value(value), "###,###,##0.00");
    return rt::Len(text) >= 13 ? text : rt::PadLeft(text, 13);
}

std::string Count(long count)
{
    return RightIn(rt::Format(rt::Value(count), "###,###0"), 10);
}

std::string Banner(const rt::Value& due)
{
    return std::string(30, '*') + " Cheques com Vencimento no dia " + RightIn(ShownDate(due), 10) + " "
           + std::string(42, '*');
}

std::string ChequeLine(const CardCheque& c)
{
    // Plain text without the grouping used in the totals. Like them it is not cut: 13 characters
    // or more go out whole and widen the line.
    const std::string amount = rt::Value(c.valor).toText();
    return Text(c.codigo) + " " + RightIn(Text(c.agencia), 10) + " " + RightIn(Text(c.conta), 15) + " "
           + RightIn(Text(c.cheque), 8) + " " + LeftIn(Text(c.correntista), 50) + " " + LeftIn(Text(c.baixado), 1)
           + " " + (rt::Len(amount) >= 13 ? amount : rt::PadLeft(amount, 13));
}

}  // namespace

std::vector<std::string> CardLines(const std::vector<CardCheque>& cheques)
{
    std::vector<std::string> lines;
    const std::string rule(CardWidth, '-');
    long dateCount = 0, count = 0;
    rt::Currency dateAmount, amount, open, settled;
    // Captures by reference, so it prints the counters as they stand when called; it has to run
    // before they are reset for the next date.
    auto dateTotal = [&] {
        lines.emplace_back(" ");
        lines.push_back("TOTAL DA DATA >>>>>  CHEQUES.: " + Count(dateCount) + std::string(40, ' ') + "VALOR...: "
                        + Amount(dateAmount));
        lines.push_back(rule);
    };
    for (std::size_t i = 0; i < cheques.size(); ++i) {
        const CardCheque& c = cheques[i];
        // Every due date of the customer opens with its banner.
        if (i == 0 || c.vencimento != cheques[i - 1].vencimento) {
            // Zero only at the first cheque, when no date is there to close. For due dates A, A,
            // B, banners come at i = 0 and i = 2, the second after a total for two cheques.
            if (dateCount != 0)
                dateTotal();
            dateCount = 0;
            dateAmount = rt::Currency();
            lines.emplace_back(" ");
            lines.push_back(Banner(c.vencimento));
            lines.emplace_back(" ");
        }
        lines.push_back(ChequeLine(c));
        dateAmount += c.valor;
        amount += c.valor;
        ++dateCount;
        ++count;
        const std::string flag = Text(c.baixado);
        if (flag == "S")
            settled += c.valor;
        else if (flag == "N")
            open += c.valor;
    }
    // The last date has no later cheque to close it, so it is closed here. With no cheques at all
    // this still prints a zero total, and the result has seven lines.
    dateTotal();
    // The paddings put the amounts in one column: 31 + 10 + 38 + 12 = 91 characters come before
    // this one, and 79 + 12 = 91 before the two below.
    lines.push_back("TOTAL GERAL >>>>>>>  CHEQUES.: " + Count(count) + std::string(38, ' ') + "Total.....: "
                    + Amount(amount));
    lines.push_back(std::string(79, ' ') + "Em Aberto.: " + Amount(open));
    lines.push_back(std::string(79, ' ') + "Baixado...: " + Amount(settled));
    lines.push_back(rule);
    return lines;
}

RelChequeFichaC::RelChequeFichaC() : ui::Form("RelChequeFichaC")
{
    setClientSize(11895, 7095);
    setBackColor(0xC0C0C0);
    setKeyPreview(true);
    LstDescricao.move(120, 360, 11655, 6555);
    LstDescricao.setFont({"Courier New", 9, false});
    const struct {
        ui::Label* label;
        const char* caption;
        int left, width;
        bool blue;
    } labels[] = {{&Label11, "Bco", 120, 495, false},      {&Label9, "Agência", 600, 1155, true},
                  {&Label2, "Conta", 1740, 1695, false},   {&Label1, "Cheque", 3420, 915, true},
                  {&Label10, "Emitente", 4320, 4935, false}, {&Label3, "Baixado", 9240, 915, true},
                  {&Label8, "Valor", 10080, 1695, false}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, 120, l.width, 255);
        l.label->setFont({"Courier New", 9, true});
        l.label->setForeColor(ui::colors::White);
        l.label->setBackColor(l.blue ? ui::colors::DarkBlue : 0x808080);
    }
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    Load = [this] {
        setCaption("Relatório de Cheques por cliente. ");
        centreOnScreen(200);
        try {
            // A failed query is reported and the window stays open, its list untouched because
            // fill clears it only after the query.
            fill();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };
}

void RelChequeFichaC::fill()
{
    db::Recordset rs = core::AppDatabase.openQuery(
        "SELECT Codigo, Agencia, Conta, Cheque, Correntista, Baixado, Vencimento, Valor FROM ChequeC"
        " WHERE CodigoCliente = ? ORDER BY Vencimento, Codigo, Agencia, Conta, Cheque",
        {core::SelectedCustomerCode});
    std::vector<CardCheque> cheques;
    for (; !rs.eof(); rs.moveNext()) {
        const rt::Value valor = rs.field("Valor");
        // A null value becomes zero here, so CardLines can add and print without testing for it.
        cheques.push_back({rs.field("Codigo"), rs.field("Agencia"), rs.field("Conta"), rs.field("Cheque"),
                           rs.field("Correntista"), rs.field("Baixado"), rs.field("Vencimento"),
                           valor.isNull() ? rt::Currency() : valor.toCurrency()});
    }
    LstDescricao.clear();
    for (const std::string& line : CardLines(cheques))
        LstDescricao.addItem(line);
    // Selecting the last line first brings the end of the list into view; the selection then moves
    // to the grand total, fourth from the end. CardLines returns at least seven lines, so neither
    // index is negative.
    LstDescricao.setListIndex(LstDescricao.listCount() - 1);
    LstDescricao.setListIndex(LstDescricao.listCount() - 4);
}

}  // namespace cheques
