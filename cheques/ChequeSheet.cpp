/*
 * Builds the cheque reports for screen and paper from a SheetSpec, which says what cheques a sheet
 * takes and how it groups, orders and words them. ReadSheet fetches the ordered rows, SheetLines
 * turns them into finished text lines with banners and totals, and the window puts those lines in
 * its list or on the printer. Groups are found by comparing neighbouring rows, so the spec's sort
 * order must keep each group together. Abre and Imprime store the key and period before anything
 * else, because build, print and Cabecalho read them from the window.
 */
#include "cheques/ChequeSheet.h"

#include "cheques/ChequeKeyBlock.h"
#include "core/DatabaseErrors.h"
#include "core/DayPeriod.h"
#include "core/Globals.h"
#include "core/PagedPrintout.h"
#include "core/ShortcutKeys.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "core/WindowRegistry.h"

namespace cheques {

namespace {

// The constant exists for its initialiser, which registers the sheet windows by name as the
// program starts.
const bool registered = [] {
    core::RegisterWindow("RelChequeAV", [] { ui::form<RelChequeAV>().show(ui::Modal); });
    core::RegisterWindow("RelChequeBV", [] { ui::form<RelChequeBV>().show(ui::Modal); });
    core::RegisterWindow("RelChequePAV", [] { ui::form<RelChequePAV>().show(ui::Modal); });
    core::RegisterWindow("RelChequeCAV", [] { ui::form<RelChequeCAV>().show(ui::Modal); });
    core::RegisterWindow("RelChequeCBV", [] { ui::form<RelChequeCBV>().show(ui::Modal); });
    core::RegisterWindow("RelChequeDBV", [] { ui::form<RelChequeDBV>().show(ui::Modal); });
    return core::RegisterWindow("RelChequePBV", [] { ui::form<RelChequePBV>().show(ui::Modal); });
}();

// A null field becomes an empty text, which the column helpers then fill with blanks, so the
// columns after it keep their place.
std::string Text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

// Cuts, then pads, so the result has exactly the given width whatever the text's length.
std::string LeftIn(const std::string& text, std::size_t width)
{
    return rt::PadRight(rt::Left(text, width), width);
}

// Aligned right, but still cut from the right: eleven digits in a column of 10 lose the last one,
// not the first.
std::string RightIn(const std::string& text, std::size_t width)
{
    return rt::PadLeft(rt::Left(text, width), width);
}

// An amount never cut: one wider than its column widens the line.
std::string Money(rt::Currency value)
{
    // 1234.5 formats to eight characters and gets five blanks before it, filling the 13 of the
    // value column.
    const std::string text = rt::Format(rt::Value(value), "#,##0.00");
    return rt::Len(text) >= 13 ? text : rt::PadLeft(text, 13);
}

// The labels passed in are 26 characters long, so a total line comes to 26 + 10 + 48 + 7 + 13 =
// 104, and its amount ends in the same column as the cheques' values. A label of another length
// would shift it.
std::string Total(const char* label, long count, rt::Currency total)
{
    const std::string counted = rt::Format(rt::Value(count), "##,##0");
    const std::string amount = rt::Format(rt::Value(total), "##,##0.00");
    return std::string(label) + RightIn(counted, 10) + std::string(48, ' ') + "Valor: "
           + (rt::Len(amount) >= 13 ? amount : rt::PadLeft(amount, 13));
}

std::string Rule()
{
    return std::string(SheetWidth, '-');
}

std::string Banner(const SheetSpec& spec, rt::Date date)
{
    return spec.bannerBefore + date.toBr() + spec.bannerAfter;
}

// Drops the time of day, so that cheques of one day with different times fall under one banner. A
// value that is no date gives nothing.
std::optional<rt::Date> DateOf(const rt::Value& v)
{
    if (const auto d = v.toDate())
        return d->date();
    return std::nullopt;
}

}  // namespace

// The fixed part up to the emitter takes 41 characters with its blanks: 3 + 10 + 15 + 8 and five
// separators. The customer column adds 7, the date 11 and the value 13. With an emitter of 43 and
// the customer column but no date, that is 41 + 43 + 7 + 13 = 104. A change to a column must be
// made good in the spec's emitterWidth.
std::string SheetDetailLine(const SheetSpec& spec, const SheetRow& row)
{
    const std::string bank = row.codigo.isNull() ? std::string() : rt::PadCode(row.codigo, 3);
    std::string line = RightIn(bank, 3) + " " + RightIn(Text(row.agencia), 10) + " " + RightIn(Text(row.conta), 15)
                       + " " + RightIn(Text(row.cheque), 8) + " "
                       + LeftIn(Text(row.correntista), static_cast<std::size_t>(spec.emitterWidth)) + " ";
    if (spec.customerColumn)
        line += RightIn(Text(row.codigoCliente), 6) + " ";
    if (!spec.dateColumn.empty())
        line += RightIn(ShownDate(row.dateColumn), 10) + " ";
    return line + Money(row.valor);
}

// One pass over the rows keeps three running sums: the date's, the outer group's and the sheet's.
// A change of key or date between two neighbouring rows closes what was open before the new banner
// is written. onPaper affects the outer banner's wording alone.
std::vector<std::string> SheetLines(const SheetSpec& spec, const std::vector<SheetRow>& rows, bool onPaper)
{
    std::vector<std::string> lines;
    const bool outer = !spec.outerField.empty();
    long count = 0, groupCount = 0, dateCount = 0;
    rt::Currency total, groupTotal, dateTotal;
    auto closeDate = [&] {
        // Judged by the count, not the sum: a date whose values add up to zero still gets its
        // total, while the call before the first banner writes nothing.
        if (dateCount == 0)
            return;
        lines.emplace_back();
        lines.push_back(Total("Total da Data >> Cheques: ", dateCount, dateTotal));
        lines.push_back(Rule());
        dateCount = 0;
        dateTotal = rt::Currency();
    };
    // Does not close the open date itself; closeDate must run first so that the date's total
    // stands above the group's. The rule is "-" between groups and "=" after the last.
    auto closeGroup = [&](char rule) {
        if (!outer || groupCount == 0)
            return;
        lines.push_back(Total(spec.outerTotalLabel.c_str(), groupCount, groupTotal));
        lines.push_back(std::string(SheetWidth, rule));
        groupCount = 0;
        groupTotal = rt::Currency();
    };
    auto banner = [&](const SheetRow& row) {
        // Ten blanks take the place of a missing date, keeping the stars after it in their column.
        lines.push_back(row.group ? Banner(spec, *row.group)
                                  : spec.bannerBefore + std::string(10, ' ') + spec.bannerAfter);
        lines.emplace_back();
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        // The test for i == 0 comes first, so rows[i - 1] is never read before the start. Take
        // customer A with two cheques on day 1 and one on day 2, then B with one on day 2. The
        // third row closes day 1 with 2 cheques; the fourth closes day 2 with 1 and then A with 3,
        // though the date has not changed, because a new outer key always starts a new date group.
        if (outer && (i == 0 || row.outerKey != rows[i - 1].outerKey)) {
            closeDate();
            closeGroup('-');
            // A spec without a wording for paper prints the screen's banner.
            const auto& outerBanner = onPaper && spec.outerBannerOnPaper ? spec.outerBannerOnPaper : spec.outerBanner;
            lines.push_back(outerBanner ? outerBanner(row) : row.outerKey);
            lines.push_back(Rule());
            banner(row);
        } else if (i == 0 || row.group != rows[i - 1].group) {
            closeDate();
            banner(row);
        }
        lines.push_back(SheetDetailLine(spec, row));
        dateTotal += row.valor;
        groupTotal += row.valor;
        total += row.valor;
        ++dateCount;
        ++groupCount;
        ++count;
    }
    // The last date and group have no following row to close them. Without rows both calls write
    // nothing, and the sheet is just a grand total of zero and its rule.
    closeDate();
    closeGroup('=');
    lines.push_back(Total("Total Geral >>>> Cheques: ", count, total));
    lines.push_back(std::string(SheetWidth, outer ? '=' : '-'));
    return lines;
}

namespace {

// The sheet's cheques of the period and key, as a condition with its bound
// values. The field names come from the sheet's spec, never from typing.
std::string SheetCondition(const SheetSpec& spec, rt::Date first, rt::Date last, const std::string& key,
                           db::Params& params)
{
    // The values are pushed in the order in which their question marks appear: settled flag, key,
    // then the period's. A clause added here needs its value pushed at the same point.
    std::string where = " WHERE Baixado = ?";
    params.push_back(spec.settled);
    // An empty key means every customer or destination, and a sheet without a key field ignores
    // any key given.
    if (!spec.keyField.empty() && !key.empty()) {
        where += " AND " + spec.keyField + " = ?";
        params.push_back(key);
    }
    return where + " AND " + core::DayPeriodCondition(spec.groupField, first, last, params);
}

}  // namespace

// Uses the same condition as ReadSheet, so the probe and the sheet agree on what is listed. LIMIT
// 1 stops at the first match, and a null scalar means there was none.
bool SheetHasRows(const SheetSpec& spec, rt::Date first, rt::Date last, const std::string& key)
{
    db::Params params;
    const std::string where = SheetCondition(spec, first, last, key, params);
    return !core::AppDatabase.scalar("SELECT 1 FROM ChequeC" + where + " LIMIT 1", params).isNull();
}

std::vector<SheetRow> ReadSheet(const SheetSpec& spec, rt::Date first, rt::Date last, const std::string& key)
{
    db::Params params;
    // Orders by the outer group, then the grouping date, then the order within a date.
    // SettledByCustomer, for one, gives Cliente, CodigoCliente, Pagamento, Vencimento,
    // Correntista, Cheque. SheetLines relies on this: a group whose rows were scattered would get
    // several banners and partial totals.
    const std::string sql = "SELECT * FROM ChequeC" + SheetCondition(spec, first, last, key, params) + " ORDER BY "
                            + (spec.orderFirst.empty() ? std::string() : spec.orderFirst + ", ") + spec.groupField
                            + ", " + spec.orderAfter;
    db::Recordset rs = core::AppDatabase.openQuery(sql, params);
    std::vector<SheetRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        SheetRow r;
        r.codigo = rs.field("Codigo");
        r.agencia = rs.field("Agencia");
        r.conta = rs.field("Conta");
        r.cheque = rs.field("Cheque");
        r.correntista = rs.field("Correntista");
        r.codigoCliente = rs.field("CodigoCliente");
        r.cliente = rs.field("Cliente");
        if (!spec.dateColumn.empty())
            r.dateColumn = rs.field(spec.dateColumn);
        const rt::Value valor = rs.field("Valor");
        // A cheque without a value still counts as a cheque and adds nothing to the sums.
        r.valor = valor.isNull() ? rt::Currency() : valor.toCurrency();
        r.group = DateOf(rs.field(spec.groupField));
        if (!spec.outerField.empty()) {
            const rt::Value k = rs.field(spec.outerField);
            // Codes are padded to six here, so the comparison in SheetLines and the banner use the
            // same form; other keys stay as stored.
            r.outerKey = k.isNull() ? std::string() : spec.outerIsCode ? rt::PadCode(k, 6) : k.toText();
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

// --- The window -------------------------------------------------------------------

ChequeSheetView::ChequeSheetView(std::string name, SheetSpec spec)
    : SheetWindow(std::move(name)), spec_(std::move(spec))
{
    // The list shows a whole sheet line (104 characters of Courier New 9 pt)
    // beside its scroll bar.
    setClientSize(11895, 6600);
    const struct {
        ui::Label* label;
        const char* caption;
        int left;
    } labels[] = {{&LblBanco, "Bco", 120},         {&LblAgencia, "Agência", 900},  {&LblConta, "Conta", 2280},
                  {&LblCheque, "Cheque", 3450},    {&LblEmitente, "Emitente", 5460}, {&LblData, "", 8500},
                  {&LblValor, "Valor", 10560}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, 120, 900, 255);
        l.label->setFont({"Tahoma", 8.25, true});
    }
    // Comes after the loop, which gave this label an empty caption and the common width: its text
    // depends on the spec and it needs more room.
    LblData.setCaption(spec_.dateLabel);
    LblData.setVisible(!spec_.dateColumn.empty());
    LblData.move(8500, 120, 1100, 255);
    LstDescricao.move(120, 420, 11655, 5280);
    LstDescricao.setFont({"Courier New", 9, false});
    CmdImpressora.setCaption("&Imprimir");
    CmdImpressora.move(9240, 5820, 1215, 615);
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(10560, 5820, 1215, 615);
    wire(LstDescricao, CmdImpressora, CmdFechar);
}

// Key preview lets the form see keys while a control has the focus, so Escape also closes the
// window from inside the list.
SheetWindow::SheetWindow(std::string name) : ui::Form(std::move(name))
{
    setKeyPreview(true);
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

// Called from the derived window's constructor with its own controls, which do not exist yet while
// the base constructor runs.
void SheetWindow::wire(ui::ListBox& list, ui::Button3D& printButton, ui::Button3D& closeButton)
{
    list.setTabIndex(0);
    printButton.setTabIndex(1);
    closeButton.setTabIndex(2);
    printButton.Click = [this] { print(); };
    // Any mouse button released over it closes the window; the keyboard does not.
    closeButton.MouseUp = [this](int, int, int, int) { unload(); };
}

// The key and period must be stored before build(), which reads them, and the list is filled
// before the modal show.
void SheetWindow::Abre(const std::string& key, rt::Date first, rt::Date last)
{
    key_ = key;
    first_ = first;
    last_ = last;
    build();
    show(ui::Modal);
}

bool SheetWindow::Imprime(const std::string& key, rt::Date first, rt::Date last)
{
    key_ = key;
    first_ = first;
    last_ = last;
    // print() reads the cheques itself, so build() is not needed and the list stays unfilled.
    const bool printed = print();
    // Printing needs no window: one reached only to print goes again.
    if (!visible())
        unload();
    return printed;
}

void ChequeSheetView::build()
{
    ui::setMousePointer(ui::MousePointer::Hourglass);
    setCaption(spec_.caption + first_.toBr() + " à " + last_.toBr() + ".");
    centreOnScreen(200);
    try {
        const auto lines = SheetLines(spec_, ReadSheet(spec_, first_, last_, key_));
        LstDescricao.clear();
        for (const std::string& line : lines)
            LstDescricao.addItem(line);
    } catch (const db::Error& error) {
        // The pointer goes back before the failure is reported, so the message does not appear
        // under an hourglass.
        ui::setMousePointer(ui::MousePointer::Default);
        core::ReportDatabaseFailure(error);
        return;
    }
    ui::setMousePointer(ui::MousePointer::Default);
}

// Runs for each page that PagedPrintout begins, so font and size are set here before the first
// text rather than once per printout.
void ChequeSheetView::Cabecalho()
{
    print::Printer& p = print::printer();
    const std::string now = rt::Format(rt::Value(rt::now()), "dd/mm/yyyy hh:mm:ss");
    p.print();
    p.print();
    p.setFontName("Courier New");
    p.setFontBold(false);
    // 104 columns of 9 points are a little wider than A4's printable width.
    core::FittingFontSize(p, static_cast<int>(SheetWidth), 9);
    p.print(spec_.title);
    p.printInline("Período de " + first_.toBr() + " a " + last_.toBr());
    p.tab(50);
    p.printInline("Data - " + now);
    p.tab(94);
    p.print("Folha: " + std::to_string(p.page()));
    p.print(Rule());
    for (std::size_t i = 0; i < spec_.headings.size(); ++i) {
        p.tab(spec_.headings[i].second);
        // The last heading goes out with print, which ends the line; those before it stay on it.
        if (i + 1 < spec_.headings.size())
            p.printInline(spec_.headings[i].first);
        else
            p.print(spec_.headings[i].first);
    }
    p.print(Rule());
}

void ChequeSheetView::CheckPageBreak()
{
    // 101 dashes and ">>>" make 104 characters, as wide as the sheet; print() passes the same text
    // and must stay in step.
    core::PagedPrintout(print::printer(), [this] { Cabecalho(); }, std::string(101, '-') + ">>>").CheckPageBreak();
}

bool ChequeSheetView::print()
{
    print::Printer& p = print::printer();
    return core::PrintSafely(p, [&] {
        // Reads the cheques afresh, so the paper shows them as they are now, not as the list on
        // screen was filled. All lines are made before the first page is begun, so a failing read
        // leaves no half-printed sheet.
        const auto lines = SheetLines(spec_, ReadSheet(spec_, first_, last_, key_), true);
        core::PagedPrintout out(p, [this] { Cabecalho(); }, std::string(101, '-') + ">>>");
        out.begin();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The double rule that closes a grouped sheet needs no page of its own.
            if (i + 1 == lines.size() && !spec_.outerField.empty())
                p.print(lines[i]);
            else
                out.line(lines[i]);
        }
        p.endDoc();
    });
}

// --- The four period sheets -------------------------------------------------------

namespace {

// Each heading with the print column it starts in, from left to right.
const std::vector<std::pair<std::string, int>> Headings = {
    {"Bco", 1}, {"Agência", 8}, {"Conta", 21}, {"Cheque", 33}, {"Emitente", 55}, {"Valor", 96}};

std::vector<std::pair<std::string, int>> WithDate(const char* label)
{
    auto h = Headings;
    // Goes in before "Valor", which must stay last for Cabecalho to end the line. Column 81 is
    // where the date starts: 41 + 32 + 7 = 80 characters stand before it.
    h.insert(h.end() - 1, {label, 81});
    return h;
}

// Arguments go by position and many share a type, so two swapped texts would still compile. group
// serves three ends: the period's filter, the sort and the banners.
SheetSpec Sheet(const char* settled, const char* group, const char* orderAfter, const char* dateColumn,
                std::string bannerBefore, std::string bannerAfter, const char* caption, const char* title,
                std::vector<std::pair<std::string, int>> headings, const char* dateLabel, int emitterWidth)
{
    SheetSpec spec;
    spec.settled = settled;
    spec.groupField = group;
    spec.orderAfter = orderAfter;
    spec.dateColumn = dateColumn;
    spec.bannerBefore = std::move(bannerBefore);
    spec.bannerAfter = std::move(bannerAfter);
    spec.caption = caption;
    spec.title = title;
    spec.headings = std::move(headings);
    spec.dateLabel = dateLabel;
    spec.emitterWidth = emitterWidth;
    return spec;
}

}  // namespace

SheetSpec OpenByDueDate()
{
    // Without a date column its 11 characters go to the emitter: 32 + 11 = 43. The banner fills
    // the line too: 31 stars, 31 characters of text, a date of 10, a blank and 31 stars make 104.
    return Sheet("N",
            "Vencimento",
            "Correntista, Cheque",
            "",
            std::string(31, '*') + " Cheques com Vencimento no dia ",
            " " + std::string(31, '*'),
            "Relatório de Cheques em Aberto por Vencimento. Período de ",
            "Relatório de Cheques em Aberto por Vencimento.",
            Headings,
            "",
            43);
}

SheetSpec SettledByDueDate()
{
    // Grouped by due date, with the settlement date shown in its own column and ordering the
    // cheques within each due date.
    return Sheet("S",
            "Vencimento",
            "Pagamento, Correntista, Cheque",
            "Pagamento",
            std::string(31, '*') + " Cheques com Vencimento no dia ",
            " " + std::string(31, '*'),
            "Relatório de Cheques Baixados por Vencimento. Período de ",
            "Relatório de Cheques Baixados por Vencimento.",
            WithDate("Data Baixa"),
            "Data Baixa",
            32);
}

SheetSpec OpenByProcessingDate()
{
    // The stars are uneven because text, date and blank take 28 + 10 + 1 = 39 of the 104
    // characters, which leaves 65 to share out.
    return Sheet("N",
            "Processamento",
            "Vencimento, Correntista, Cheque",
            "Vencimento",
            std::string(33, '*') + " Cheques Processados no dia ",
            " " + std::string(32, '*'),
            "Relatório de Cheques em Aberto por Processamento. Período de ",
            "Relatório de Cheques em Aberto por Processamento.",
            WithDate("Vencimento"),
            "Vencimento",
            32);
}

SheetSpec SettledBySettlementDate()
{
    // The period is tested against the settlement date, so the due date moves to the date column
    // and orders within the day.
    return Sheet("S",
            "Pagamento",
            "Vencimento, Correntista, Cheque",
            "Vencimento",
            std::string(34, '*') + " Cheques Baixados no dia ",
            " " + std::string(34, '*'),
            "Relatório de Cheques Baixados por Data de Baixa. Período de ",
            "Relatório de Cheques Baixados por Data de Baixa.",
            WithDate("Vencimento"),
            "Vencimento",
            32);
}

namespace {

// Turns a period sheet into one grouped by customer, each group holding its own date groups. The
// banner names the customer, so the customer column goes, and the caller must give its 7
// characters to the emitter.
SheetSpec ByCustomer(SheetSpec spec)
{
    spec.customerColumn = false;
    spec.keyField = "CodigoCliente";
    // Namesakes stay apart: the name orders, then the code.
    spec.orderFirst = "Cliente, CodigoCliente";
    spec.outerField = "CodigoCliente";
    spec.outerBanner = [](const SheetRow& row) {
        return "Cliente >>> " + row.outerKey + " - " + (row.cliente.isNull() ? std::string() : row.cliente.toText());
    };
    spec.outerTotalLabel = "Total Cliente >> Cheques: ";
    return spec;
}

}  // namespace

SheetSpec OpenByCustomer()
{
    SheetSpec spec = OpenByDueDate();
    spec.caption = "Relatório de Cheques em Aberto por Cliente. Período de ";
    spec.title = "Relatório de Cheques em Aberto por Cliente.";
    // 43 + 7 from the dropped customer column.
    spec.emitterWidth = 50;
    return ByCustomer(spec);
}

SheetSpec SettledByCustomer()
{
    SheetSpec spec = SettledBySettlementDate();
    spec.bannerBefore = std::string(34, '*') + " Cheques Baixados no dia ";
    spec.bannerAfter = " " + std::string(34, '*');
    spec.caption = "Relatório de Cheques Baixados por Cliente. Período de ";
    spec.title = "Relatório de Cheques Baixados por Cliente.";
    // 32 + 7 from the dropped customer column, which also keeps the date starting in column 81.
    spec.emitterWidth = 39;
    return ByCustomer(spec);
}

SheetSpec SettledByDestination()
{
    SheetSpec spec = SettledBySettlementDate();
    spec.caption = "Relatório de Cheques Baixados por Local de Destino. Período de ";
    spec.title = "Relatório de Cheques Baixados por Local de Destino.";
    spec.keyField = "Destino";
    // Destinations that differ only in capitals are groups of their own and
    // must not interleave: the exact text orders after the folded one.
    spec.orderFirst = "Destino, Destino COLLATE BINARY";
    spec.outerField = "Destino";
    // The destination is a text, so it must not be padded like a customer code.
    spec.outerIsCode = false;
    spec.outerBanner = [](const SheetRow& row) { return "Local de Destino >>> " + row.outerKey; };
    spec.outerBannerOnPaper = [](const SheetRow& row) { return "Local Destino >>> " + row.outerKey; };
    // The extra ">" bring the label to the 26 characters that Total's columns count on.
    spec.outerTotalLabel = "Total Local >>>> Cheques: ";
    return spec;
}

}  // namespace cheques
