/*
 * Lists the cheques of one emitter that fall due in a period, in a window or on the printer, and
 * runs the dialog that chooses emitter and period. The dialog pairs a CPF or CNPJ with a name by
 * looking up ChequeC, probes for matching cheques and hands document and dates to the sheet
 * window. There ReadEmitterMap fetches the rows and EmitterMapLines turns them into text, so list
 * and printout carry the same lines. The probe and the read share MapCondition, so they select
 * alike. The name lookup hands its choice back through core::SelectedEmitterName, and the sheet
 * reads the name to display from the dialog while that is loaded.
 */
#include "cheques/EmitterMap.h"

#include <algorithm>

#include "core/CpfCnpj.h"
#include "core/DatabaseErrors.h"
#include "core/DayPeriod.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/PagedPrintout.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace cheques {

namespace {

// The variable exists so that its initialiser runs at program start and enters the three windows
// under their names; lookup() later opens "PesquisaEmitente" by that name. The names must stay
// equal to the strings passed to core::OpenWindow.
const bool registered = [] {
    core::RegisterWindow("PesquisaEmitente", [] { ui::form<PesquisaEmitente>().show(ui::Modal); });
    core::RegisterWindow("RelMapaEmitenteV", [] { ui::form<RelMapaEmitenteV>().show(ui::Modal); });
    return core::RegisterWindow("RelMapaEmitente", [] { ui::form<RelMapaEmitente>().show(ui::Modal); });
}();

// Detail lines, banners, totals and rules are all laid out to this width, and the printout's font
// is fitted to it. The column widths in EmitterMapLines have to add up to it.
constexpr std::size_t Width = 104;
constexpr const char* CpfMask = "###.###.###-##";
constexpr const char* CnpjMask = "##.###.###/####-##";
// What the masked box holds when nothing is typed: the mask with '_' in every digit place.
// documentEmpty() compares against these texts, so they must change together with the masks and
// with the prompt character set in the constructor.
constexpr const char* EmptyCpf = "___.___.___-__";
constexpr const char* EmptyCnpj = "__.___.___/____-__";

// Null becomes an empty text, so a missing field prints as blanks once it is padded to its column.
std::string Text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

// Cuts first and pads afterwards, so a long text cannot push the columns after it to the right.
std::string Left(const std::string& text, std::size_t width)
{
    return rt::PadRight(rt::Left(text, width), width);
}

// Aligns to the right, but a text that is too long still keeps its first characters, not its last.
std::string Right(const std::string& text, std::size_t width)
{
    return rt::PadLeft(rt::Left(text, width), width);
}

// Also the grouping key of EmitterMapLines: two due dates with different times on one day give the
// same text, and Null dates, all empty, fall into one group.
std::string Day(const rt::Value& v)
{
    return v.isNull() ? std::string() : rt::Format(v, "dd/mm/yyyy");
}

// An amount never cut: one wider than its field widens the line.
std::string Amount(rt::Currency value, const char* format)
{
    const std::string text = rt::Format(rt::Value(value), format);
    // 17 places end the detail and total lines at column 104: "1,234.56" has 8 characters and gets
    // 9 blanks before it.
    return rt::Len(text) >= 17 ? text : rt::PadLeft(text, 17);
}

// Both labels passed in are 31 characters long, so the line comes to 31 + 7 + 37 + 12 + 17 = 104
// and the total stands right under the values of the detail lines. A label of another length would
// shift it.
std::string Total(const char* label, long count, rt::Currency total)
{
    return std::string(label) + Right(rt::Format(rt::Value(count), "#,###0"), 7) + std::string(37, ' ')
           + "Valor.....: " + Amount(total, "###,###,##0.00");
}

std::string Thin()
{
    return std::string(Width, '-');
}

// The emitter's name as the dialog shows it, read while the sheet runs.
std::string EmitterName()
{
    // ifLoaded() is asked so that a sheet opened without the dialog gets an empty name here.
    const RelMapaEmitente* dialog = ui::Instance<RelMapaEmitente>::ifLoaded();
    return dialog ? dialog->TxtEmitente.text() : std::string();
}

}  // namespace

// --- The lookup ----------------------------------------------------------------

PesquisaEmitente::PesquisaEmitente() : core::LookupList("PesquisaEmitente")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de Consulta Nomes.";
    spec.backHint = "Volta a Tela anterior.";
    spec.rows = [] {
        // Empty names are left out because lookup() reads an empty SelectedEmitterName as "nothing
        // chosen".
        return core::AppDatabase.openQuery("SELECT DISTINCT Correntista FROM ChequeC WHERE Correntista IS NOT NULL "
                                           "AND Correntista <> '' ORDER BY Correntista");
    };
    spec.makeLine = [](const db::Recordset& row) { return Text(row.field("Correntista")); };
    // The chosen name travels through this global; the dialog clears it before opening the window
    // and reads it once the window has closed.
    spec.store = [](const std::string& text) { core::SelectedEmitterName = text; };
    setup(spec, CmbEmitente, cmdVoltar);
    setCaption("Tela de Consulta");
    setClientSize(6630, 4740);
    Label2.setCaption("Correntista");
    Label2.setFont({"Courier New", 9, true});
    Label2.move(120, 240, 1215, 255);
    CmbEmitente.move(120, 480, 6375, 2775);
    CmbEmitente.setFont({"Courier New", 9.75, false});
    Mensagem.move(120, 3480, 6375, 255);
    cmdVoltar.move(2820, 3840, 975, 615);
    Progress.move(0, 4485, 6630, 255);
    Timer1.setInterval(1);
    // The window comes up first; the timer reads the names once.
    Load = [this] { centreOnScreen(); };
    // Switched off on its first tick, before the read, so that a slow query is not started a
    // second time by the next tick.
    Timer1.Tick = [this] {
        Timer1.setEnabled(false);
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        if (!AbreTabela())
            return;
        // At least 1, so that an empty list still gives the bar a valid range.
        Progress.setMax(std::max(1, CmbEmitente.listCount()));
        Progress.setValue(Progress.max());
        Progress.setVisible(false);
        setHeight(4965);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // While no name is picked, the button passes the focus back to the list.
    cmdVoltar.GotFocus = [this] {
        if (CmbEmitente.text().empty())
            CmbEmitente.setFocus();
    };
}

// --- The sheet's lines -----------------------------------------------------------

std::vector<MapLine> EmitterMapLines(const std::vector<MapRow>& rows)
{
    // Builds the text in one pass with two sets of counters, one restarted at each due date and
    // one for the whole sheet. The flag on a line tells print() whether it goes through the paged
    // printout (true) or straight to the printer (false).
    std::vector<MapLine> lines;
    long count = 0, dateCount = 0;
    rt::Currency total, dateTotal;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MapRow& r = rows[i];
        // A change of day from the row before starts a new group, so the rows must come ordered by
        // due date; unordered rows would give one date several banners and totals. The test of i
        // == 0 comes first because there is no row before the first.
        if (i == 0 || Day(r.vencimento) != Day(rows[i - 1].vencimento)) {
            // Closes the date that just ended. For the first row the count is still 0, so no total
            // comes before the first banner. With rows due on the 10th, 10th and 12th, the third
            // row writes a total of 2 cheques here and then opens the 12th.
            if (dateCount > 0) {
                lines.push_back({Total("Total da Data.....:  Cheques.: ", dateCount, dateTotal), true});
                lines.push_back({Thin(), false});
            }
            dateCount = 0;
            dateTotal = rt::Currency();
            lines.push_back({std::string(31, '*') + " Cheques com Vencimento no dia " + Left(Day(r.vencimento), 10)
                                 + " " + std::string(31, '*'),
                             true});
            lines.push_back({"", false});
        }
        // A Null bank stays blank and is not padded as a code.
        const std::string bank = r.codigo.isNull() ? std::string() : rt::PadCode(r.codigo, 3);
        // Widths with their gaps: 3+4, 10+4, 15+4, 8+4, 10+4, 10+5, 1+5 and 17, together 104. The
        // due date, for instance, starts after 66 characters, at column 67, where Cabecalho() puts
        // its heading.
        lines.push_back({Left(bank, 3) + "    " + Right(Text(r.agencia), 10) + "    " + Right(Text(r.conta), 15)
                             + "    " + Right(Text(r.cheque), 8) + "    " + Left(Day(r.processamento), 10) + "    "
                             + Left(Day(r.vencimento), 10) + "     " + Left(rt::Left(Text(r.baixado), 1), 1)
                             + "     " + Amount(r.valor, "##,##0.00"),
                         true});
        // The whole stored text must be "S" for the line with payment date and destination, while
        // the column above shows just its first character.
        if (Text(r.baixado) == "S")
            lines.push_back({"Baixa..: " + Left(Day(r.pagamento), 10) + std::string(10, ' ') + "Destino: "
                                 + Left(Text(r.destino), 50),
                             true});
        // The 50 places hold code, separator and name together: a six-place code and " - " leave
        // 41 for the name. With a Null code the text starts at the separator.
        const std::string customer = r.codigoCliente.isNull() ? std::string() : rt::PadCode(r.codigoCliente, 6);
        lines.push_back({"Cliente: " + Left(customer + " - " + Text(r.cliente), 50), true});
        lines.push_back({"", false});
        dateTotal += r.valor;
        total += r.valor;
        ++dateCount;
        ++count;
    }
    // The loop closes a date when the next one begins, so the last date is closed here, with a
    // double rule in place of the thin one.
    if (dateCount > 0) {
        lines.push_back({Total("Total da Data.....:  Cheques.: ", dateCount, dateTotal), true});
        lines.push_back({std::string(Width, '='), false});
    }
    // Without rows neither total is written and the result is an empty vector.
    if (count > 0) {
        lines.push_back({Total("Total Geral.......:  Cheques.: ", count, total), true});
        lines.push_back({std::string(Width, '='), false});
    }
    return lines;
}

namespace {
// The emitter's cheques due in the period, with the condition's values.
std::string MapCondition(const std::string& document, rt::Date first, rt::Date last, db::Params& params)
{
    // The document goes in first because its placeholder comes first in the text; the period's
    // values must follow it. Callers pass a fresh params and hand the same object to the query.
    params.push_back(document);
    return " FROM ChequeC WHERE CgcCpf = ? AND " + core::DayPeriodCondition("Vencimento", first, last, params);
}
}  // namespace

// Lets db::Error pass to the caller: build() reports it itself, and print() runs the read inside
// core::PrintSafely.
std::vector<MapRow> ReadEmitterMap(const std::string& document, rt::Date first, rt::Date last)
{
    db::Params params;
    const std::string condition = MapCondition(document, first, last, params);
    // Vencimento has to lead the order, since EmitterMapLines groups by comparing neighbouring
    // rows; the other fields just settle the order within a day.
    db::Recordset rs = core::AppDatabase.openQuery(
        "SELECT *" + condition + " ORDER BY Vencimento, Codigo, Agencia, Conta, Baixado, Cliente, Processamento",
        params);
    std::vector<MapRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        // The values are matched to the members by position, so this list must follow the order in
        // which MapRow declares them. The last one, the value, starts empty and is set below.
        MapRow r{rs.field("Codigo"),        rs.field("Agencia"),  rs.field("Conta"),     rs.field("Cheque"),
                 rs.field("Processamento"), rs.field("Vencimento"), rs.field("Baixado"), rs.field("Pagamento"),
                 rs.field("Destino"),       rs.field("CodigoCliente"), rs.field("Cliente"), {}};
        const rt::Value valor = rs.field("Valor");
        // A cheque with a Null value is still listed and counted, and adds zero to the totals.
        r.valor = valor.isNull() ? rt::Currency() : valor.toCurrency();
        rows.push_back(std::move(r));
    }
    return rows;
}

// Asks for the constant 1 from at most one matching row, so a Null scalar means that there is no
// cheque; no field of the cheque is read, so Null fields do not matter.
bool EmitterMapHasRows(const std::string& document, rt::Date first, rt::Date last)
{
    db::Params params;
    const std::string condition = MapCondition(document, first, last, params);
    return !core::AppDatabase.scalar("SELECT 1" + condition + " LIMIT 1", params).isNull();
}

// --- The sheet's window and printout ---------------------------------------------

RelMapaEmitenteV::RelMapaEmitenteV() : SheetWindow("RelMapaEmitenteV")
{
    setClientSize(11295, 6855);
    // Two rows of labels: the emitter's line at the top and the column headings over the list. The
    // two with an empty caption are filled by build().
    const struct {
        ui::Label* label;
        const char* caption;
        int left, width;
    } top[] = {{&LblNome2, "Emitente:", 120, 1035},
               {&LblNome, "", 1140, 6690},
               {&LblCpfCgc2, "CPF/CNPJ.:", 7845, 1095},
               {&LblCpfCgc, "", 8985, 2145}},
      heads[] = {{&LblBanco, "Banco", 15, 570},         {&LblAgencia, "Agência", 585, 1455},
                 {&LblConta, "Conta", 2040, 2025},      {&LblCheque, "Cheque", 4065, 1230},
                 {&LblProcesso, "Processamento", 5295, 1485}, {&LblVencimento, "Vencimento", 6780, 1530},
                 {&Label1, "Baix.", 8310, 585},         {&LblValor, "Valor", 8895, 2130}};
    for (const auto& l : top) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, 60, l.width, 255);
        l.label->setFont({"Tahoma", 9.75, true});
    }
    for (const auto& l : heads) {
        l.label->setCaption(l.caption);
        l.label->move(l.left, 390, l.width, 225);
        l.label->setFont({"Tahoma", 8.25, true});
    }
    LstDescricao.move(0, 600, 11295, 5010);
    LstDescricao.setFont({"Courier New", 9, false});
    CmdImpressora.setCaption("&Imprimir");
    CmdImpressora.move(4500, 5880, 1095, 855);
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(5700, 5880, 1095, 855);
    wire(LstDescricao, CmdImpressora, CmdFechar);
}

void RelMapaEmitenteV::build()
{
    ui::setMousePointer(ui::MousePointer::Hourglass);
    // For this sheet the key is the emitter's document, as the dialog's box shows it, punctuation
    // included.
    LblCpfCgc.setCaption(key_);
    LblNome.setCaption(EmitterName());
    setCaption("Mapa de Movimentações de Emitentes. Período de " + first_.toBr() + " à " + last_.toBr() + ".");
    centreOnScreen(200);
    LstDescricao.clear();
    // Stands above the first banner on the screen; on paper the page header ends with the same
    // rule.
    LstDescricao.addItem(Thin());
    // All rows are read and formatted before the first line is added, so a failed read leaves the
    // list with just the opening rule.
    try {
        for (const MapLine& line : EmitterMapLines(ReadEmitterMap(key_, first_, last_)))
            LstDescricao.addItem(line.text.empty() ? " " : line.text);
    } catch (const db::Error& error) {
        // Restored before the report, so that the message does not appear under the hourglass.
        ui::setMousePointer(ui::MousePointer::Default);
        core::ReportDatabaseFailure(error);
        return;
    }
    ui::setMousePointer(ui::MousePointer::Default);
}

// Handed to the paged printout as its header routine, so it sets font, size and weight itself and
// does not rely on what the lines before it left behind.
void RelMapaEmitenteV::Cabecalho()
{
    print::Printer& p = print::printer();
    p.setFontSize(10);
    p.print();
    p.setFontSize(9);
    p.print();
    p.setFontName("Courier New");
    p.setFontBold(false);
    // 104 columns of 9 points are a little wider than A4's printable width.
    core::FittingFontSize(p, static_cast<int>(Width), 9);
    p.print("Mapa de Movimentações de Emitentes.");
    // Printed inline so that period, time and page number share one line: the period takes 35
    // characters and ends well before column 55, and the 26 of the date and time end at column 80,
    // before 94.
    p.printInline("Período de " + first_.toBr() + " a " + last_.toBr() + ".");
    p.tab(55);
    p.printInline("Data - " + rt::Format(rt::Value(rt::now()), "dd/mm/yyyy hh:mm:ss"));
    p.tab(94);
    // The page number keeps the blank reserved for its sign: "Folha:  12".
    p.print("Folha:  " + std::to_string(p.page()));
    p.printInline("Emitente..: ");
    p.setFontBold(true);
    // "Emitente..: " fills 12 columns, so the bold name starts at 13.
    p.tab(13);
    p.print(EmitterName());
    p.setFontBold(false);
    p.print(Thin());
    // 1-based columns chosen to stand over the fields of the detail line; changing a width in
    // EmitterMapLines means moving these as well. "Valor" is kept out of the table because it ends
    // the line.
    const std::pair<const char*, int> heads[] = {{"Banco", 1},     {"Agência", 10},    {"Conta", 27},
                                                 {"Cheque", 42},   {"Processo", 54},   {"Vencimento", 67},
                                                 {"Bxd", 81}};
    for (const auto& [text, column] : heads) {
        p.tab(column);
        p.printInline(text);
    }
    p.tab(94);
    p.print("Valor");
    p.print(Thin());
}

bool RelMapaEmitenteV::print()
{
    print::Printer& p = print::printer();
    return core::PrintSafely(p, [&] {
        // Read before out.begin(), so a failing query stops the run before the first page is
        // begun.
        const auto lines = EmitterMapLines(ReadEmitterMap(key_, first_, last_));
        core::PagedPrintout out(p, [this] { Cabecalho(); }, Thin() + ">>>");
        out.begin();
        for (const MapLine& line : lines) {
            // Blank lines and rules bypass the paged printout, so they cannot start a page of
            // their own and stay with the line before them.
            if (line.tested)
                out.line(line.text);
            else
                p.print(line.text);
        }
        p.endDoc();
    });
}

// --- The dialog ------------------------------------------------------------------

namespace {

// Called while the base class is being constructed, so it must not touch the dialog or its
// controls.
reports::SalesReportDialog::Settings MapSettings()
{
    reports::SalesReportDialog::Settings s;
    s.caption = "Relatório de Cheques";
    s.heading = "Mapa de Cheques Por Emitentes";
    s.finalReset = true;         // the start date's entry empties the end date
    s.keepCalendarDate = true;   // the calendar's pick is never emptied here
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.centreOnlyWhenNormal = false;
    s.busyLoad = true;
    s.reopenDatabase = true;
    s.clearButton = true;
    return s;
}

// Bundles the probe, the action and the messages for RequestChequeSheet. Probe and sheet receive
// the same document and dates, and viewing and printing go through the same form,
// RelMapaEmitenteV.
ChequeReport MapReport()
{
    return {"Mapa de Cheques Por Emitentes",
            [](const std::string& document, rt::Date first, rt::Date last) {
                return EmitterMapHasRows(document, first, last);
            },
            [](bool print, const std::string& document, rt::Date first, rt::Date last) {
                if (print)
                    ui::form<RelMapaEmitenteV>().Imprime(document, first, last);
                else
                    ui::form<RelMapaEmitenteV>().Abre(document, first, last);
            },
            "ATENÇÃO!!! Você deve preencher a data inicial de vencimento.",
            "ATENÇÃO!!! Você deve preencher a data final de vencimento.",
            "Nenhum registro foi encontrado."};
}

}  // namespace

RelMapaEmitente::RelMapaEmitente()
    : SalesReportDialog("RelMapaEmitente", MapSettings()),
      report_(MapReport()),
      completion_(TxtEmitente, deleting_, "ChequeC", "Correntista", 50, core::NameCompletion::DeleteKeys::Stop)
{
    setClientSize(7575, 3255);
    LblTitulo.move(240, 240, 7095, 375);
    OptCpf.setCaption("CPF/");
    OptCpf.move(240, 765, 735, 255);
    OptCnpj.setCaption("CNPJ.:");
    OptCnpj.move(960, 765, 925, 255);
    TxtCpfCnpj.move(1920, 720, 2205, 330);
    // Must be the character used in EmptyCpf and EmptyCnpj, or an untouched box would no longer
    // count as empty.
    TxtCpfCnpj.setPromptChar(U'_');
    LblEmitente.setCaption("Nome......:");
    LblEmitente.move(240, 1245, 1215, 255);
    CmdEmitente.move(1440, 1200, 375, 330);
    TxtEmitente.move(1920, 1200, 5320, 330);
    TxtEmitente.setMaxLength(50);
    LblDataInicial.move(240, 1725, 1695, 255);
    TxtDataInicial.move(1920, 1680, 1335, 330);
    CmdDataInicial.move(3360, 1690, 300, 300);
    LblDataFinal.move(3840, 1725, 1695, 255);
    TxtDataFinal.move(5520, 1680, 1335, 330);
    CmdDataFinal.move(6960, 1690, 300, 300);
    CmdVideo.move(120, 2280, 1215, 855);
    CmdImprimir.setCaption("&Imprimir");
    CmdImprimir.move(2160, 2280, 1215, 855);
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(4200, 2280, 1215, 855);
    CmdFechar.move(6240, 2280, 1215, 855);
    for (ui::Control* c : {static_cast<ui::Control*>(&OptCpf), static_cast<ui::Control*>(&OptCnpj)})
        c->setFont({"Courier New", 9, false});
    TxtEmitente.setFont({"Courier New", 9, false});
    // The tab order follows this list: the entry fields, then the four action buttons, and the
    // lookup and calendar buttons last.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &OptCpf, &OptCnpj, &TxtCpfCnpj, &TxtEmitente, &TxtDataInicial, &TxtDataFinal, &CmdVideo, &CmdImprimir,
             &CmdLimpar, &CmdFechar, &CmdEmitente, &CmdDataInicial, &CmdDataFinal})
        c->setTabIndex(tab++);
    // The option is set before the mask because resetDocument() reads the option to choose the
    // empty text.
    OptCpf.setValue(true);
    setDocumentMask(true);

    // Releasing any mouse button over "Fechar" closes; it has no click action.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdLimpar.Click = [this] { LimpaCampos(); };
    CmdVideo.Click = [this] { request(false); };
    CmdImprimir.Click = [this] { request(true); };

    // Giving the focus to a field empties the fields below it.
    for (ui::OptionButton* option : {&OptCpf, &OptCnpj}) {
        // The pointer is captured by value, since the loop variable is gone by the time the
        // handler runs.
        option->GotFocus = [this, option] {
            if (!option->value())
                option->setValue(true);
            // Runs even if the option was already set, so merely passing through it with the focus
            // empties document, name and period.
            setDocumentMask(option == &OptCpf);
            TxtEmitente.setText("");
            emptyPeriod();
        };
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            // Zeroing the key swallows the Enter, so the control does not handle it as well.
            keyAscii = 0;
            TxtCpfCnpj.setFocus();
        };
    }
    TxtCpfCnpj.GotFocus = [this] {
        core::PaintFocused(TxtCpfCnpj);
        // Emptying the name resets the document: keep what it holds.
        const std::string document = TxtCpfCnpj.text();
        TxtEmitente.setText("");
        TxtCpfCnpj.setText(document);
        emptyPeriod();
    };
    TxtCpfCnpj.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // Enter on an empty document is no error: the emitter can be given by name instead.
        if (documentEmpty()) {
            TxtEmitente.setFocus();
            return;
        }
        std::string name;
        if (!findByDocument(TxtCpfCnpj.text(), name)) {
            core::Beep();
            core::ShowMessage(16, OptCpf.value() ? "ATENÇÃO!!! Nenhum emitente foi encontrado com este CPF."
                                                 : "ATENÇÃO!!! Nenhum emitente foi encontrado com este CNPJ.");
            resetDocument();
            TxtEmitente.setText("");
            return;
        }
        // Fires TxtEmitente.Change, which leaves the document alone because the name is not empty.
        TxtEmitente.setText(name);
        TxtDataInicial.setFocus();
    };
    // Checks again when the focus leaves by Tab or mouse, and also after Enter has moved it on. An
    // empty document passes without a query.
    TxtCpfCnpj.LostFocus = [this] {
        if (documentEmpty()) {
            core::PaintNormal(TxtCpfCnpj);
            return;
        }
        std::string name;
        if (!findByDocument(TxtCpfCnpj.text(), name)) {
            core::Beep();
            core::ShowMessage(16, OptCpf.value() ? "ATENÇÃO!!! Este CPF não existe."
                                                 : "ATENÇÃO!!! Este CNPJ não existe.");
            resetDocument();
            TxtCpfCnpj.setFocus();
            return;
        }
        TxtEmitente.setText(name);
        core::PaintNormal(TxtCpfCnpj);
    };

    TxtEmitente.GotFocus = [this] {
        core::PaintFocused(TxtEmitente);
        emptyPeriod();
    };
    // Runs on changes made by code too. An emptied name takes the document with it, so that no
    // document stays behind without its name; code that clears the name and wants the document
    // must save it first, as TxtCpfCnpj.GotFocus does.
    TxtEmitente.Change = [this] {
        completion_.complete();
        if (TxtEmitente.text().empty())
            resetDocument();
    };
    TxtEmitente.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // An empty name makes Enter open the list of names.
        if (TxtEmitente.text().empty()) {
            lookup(false);
            return;
        }
        // A read that fails was said: the name stays for the same Enter.
        const std::optional<bool> found = takeEmitterByName(TxtEmitente.text());
        if (!found)
            return;
        // From here the read has worked and the name is simply unknown, so both fields are emptied
        // for a new entry.
        if (!*found) {
            core::Beep();
            core::ShowMessage(16, "ATENÇÃO!!! Este correntista não existe.");
            TxtEmitente.setText("");
            resetDocument();
            return;
        }
        TxtDataInicial.setFocus();
    };
    TxtEmitente.LostFocus = [this] {
        if (TxtEmitente.text().empty()) {
            core::PaintNormal(TxtEmitente);
            return;
        }
        const std::optional<bool> found = takeEmitterByName(TxtEmitente.text());
        // After a failed read the focus returns and the name is kept, so it can be tried again.
        if (!found) {
            TxtEmitente.setFocus();
            return;
        }
        if (!*found) {
            core::Beep();
            core::ShowMessage(16, "ATENÇÃO!!! Este emitente não existe.");
            TxtEmitente.setText("");
            TxtEmitente.setFocus();
            return;
        }
        core::PaintNormal(TxtEmitente);
    };
    CmdEmitente.Click = [this] { lookup(true); };
}

// The argument picks the mask, but resetDocument() picks the empty text from the option buttons,
// so callers set the option first. The mask is changed before the text, so that the text fits it.
void RelMapaEmitente::setDocumentMask(bool cpf)
{
    TxtCpfCnpj.setMask(cpf ? CpfMask : CnpjMask);
    resetDocument();
}

void RelMapaEmitente::resetDocument()
{
    TxtCpfCnpj.setText(OptCnpj.value() ? EmptyCnpj : EmptyCpf);
}

// Compares with both empty forms, whichever option is set. A half-typed document such as
// "123.___.___-__" is not empty and goes on to the database check.
bool RelMapaEmitente::documentEmpty() const
{
    return TxtCpfCnpj.text() == EmptyCpf || TxtCpfCnpj.text() == EmptyCnpj;
}

// Compares the box's text as it stands, so it matches documents stored with their punctuation. If
// a document occurs under several names, the first in alphabetical order is taken. `name` is set
// only when the result is true.
bool RelMapaEmitente::findByDocument(const std::string& document, std::string& name)
{
    try {
        db::Recordset rs = core::AppDatabase.openQuery(
            "SELECT Correntista FROM ChequeC WHERE CgcCpf = ? COLLATE BINARY ORDER BY Correntista LIMIT 1",
            {document});
        if (rs.eof())
            return false;
        name = Text(rs.field("Correntista"));
        return true;
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
}

// The emitter's option, mask and document come from its first cheque.
std::optional<bool> RelMapaEmitente::takeEmitterByName(const std::string& name)
{
    // Three results: true with option, mask and document filled, false for an unknown name, and
    // nullopt when the read failed and was reported. In the last two cases the fields stay as they
    // were.
    try {
        db::Recordset rs = core::AppDatabase.openQuery(
            "SELECT Cpf, CgcCpf FROM ChequeC WHERE Correntista = ? ORDER BY CgcCpf LIMIT 1", {name});
        if (rs.eof())
            return false;
        const rt::Value cpf = rs.field("Cpf");
        // A Null flag counts as CNPJ.
        const bool isCpf = !cpf.isNull() && cpf.toBool();
        (isCpf ? OptCpf : OptCnpj).setValue(true);
        // The mask is set directly and not by setDocumentMask(), as the stored document replaces
        // the text at once.
        TxtCpfCnpj.setMask(isCpf ? CpfMask : CnpjMask);
        TxtCpfCnpj.setText(Text(rs.field("CgcCpf")));
        return true;
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return std::nullopt;
    }
}

// Serves two ways in. The button empties the period and keeps the present name until a new one is
// confirmed; Enter on an empty name resets the document and takes over whatever the list returns.
void RelMapaEmitente::lookup(bool fromButton)
{
    if (fromButton)
        emptyPeriod();
    else
        resetDocument();
    // Cleared first, so that closing the list without a choice does not bring back an earlier
    // name.
    core::SelectedEmitterName.clear();
    core::OpenWindow("PesquisaEmitente");
    // The list is modal, and the dialog may have been unloaded while it was open; its controls are
    // then left alone.
    if (!loaded())
        return;
    const std::string chosen = core::SelectedEmitterName;
    if (fromButton)
        core::SelectedEmitterName.clear();
    if (!fromButton)
        TxtEmitente.setText(chosen);
    // An empty choice skips the query. An unknown name and a failed read both end here, with the
    // focus back on the name.
    if (chosen.empty() || !takeEmitterByName(chosen).value_or(false)) {
        TxtEmitente.setFocus();
        return;
    }
    // Written after the document has been filled; the Change it fires does not reset the document,
    // because the name is not empty.
    if (fromButton)
        TxtEmitente.setText(chosen);
    TxtDataInicial.setFocus();
}

// True means that the emitter is still missing and the focus has already been sent to its field,
// so the caller should not carry on with the start date.
bool RelMapaEmitente::guardInitial()
{
    if (!TxtEmitente.text().empty())
        return false;
    TxtEmitente.setFocus();
    return true;
}

void RelMapaEmitente::request(bool print)
{
    if (TxtEmitente.text().empty()) {
        core::ShowMessage(16, "ATENÇÃO!!! Você deve selecionar um emitente.");
        TxtEmitente.setFocus();
        return;
    }
    // The probe and the sheet select by the document, which every way of
    // confirming a name has filled from the same cheque.
    RequestChequeSheet(*this, report_, print, TxtCpfCnpj.text());
}

// Same order as in the constructor, option before mask. Giving OptCpf the focus at the end runs
// its GotFocus handler, which empties the same fields again without harm.
void RelMapaEmitente::LimpaCampos()
{
    OptCpf.setValue(true);
    setDocumentMask(true);
    TxtEmitente.setText("");
    emptyPeriod();
    OptCpf.setFocus();
}

}  // namespace cheques
