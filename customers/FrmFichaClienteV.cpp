/*
 * Shows the requested customer's card as a list, prints it, and opens the windows that may change
 * it. FillCustomerCardList reads the entries afresh and rebuilds the list together with
 * lineCodes_, whose positions match the lines and let OpenSelectedSale turn a selected line into a
 * sale. Screen and paper both hand their entries to core with the dates in core::CardStartDate and
 * CardEndDate, while captions and customer come from the boxes of FrmFichaCliente. That window
 * must therefore stay loaded, with its boxes filled, as long as this one is open.
 */
#include "customers/FrmFichaClienteV.h"

#include <algorithm>

#include "core/CardWalk.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmFichaCliente.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {
// Card entries are numbered from here on; lower numbers are the control
// codes of manual entries.
constexpr long long FirstCardEntryNumber = 500001;
}  // namespace

FrmFichaClienteV::FrmFichaClienteV() : ui::Form("FrmFichaClienteV")
{
    setCaption("Ficha de Ciente");
    setClientSize(11685, 7575);
    setKeyPreview(true);
    ui::Font heading;
    heading.name = "Bookman Old Style";
    heading.size = 11.25;
    heading.bold = true;
    Label1.setCaption("Cliente:");
    Label1.setFont(heading);
    Label1.move(60, 120, 1100, 300);
    LblCliente.setFont(heading);
    LblCliente.setForeColor(ui::colors::Blue);
    LblCliente.move(1200, 120, 10095, 300);
    ui::Font alarm;
    alarm.name = "Courier New";
    alarm.size = 18;
    alarm.bold = true;
    LblBloqueio.setFont(alarm);
    LblBloqueio.setCaption("Bloqueado");
    LblBloqueio.setForeColor(ui::colors::White);
    LblBloqueio.setBackColor(ui::colors::Red);
    LblBloqueio.setAlignment(ui::Alignment::Center);
    LblBloqueio.move(9360, 30, 2235, 420);
    LblBloqueio.setVisible(false);
    // Neighbouring headings overlap by 15 units: the first ends at 60 + 1455 = 1515 and the second
    // starts at 1500. The last ends at 9900 + 1695 = 11595, which is also the right edge of the
    // list, 60 + 11535.
    const struct {
        const char* caption;
        int left, width;
        ui::Color back;
    } columns[] = {{"Data", 60, 1455, ui::colors::Gray},
                   {"Histórico", 1500, 5055, ui::colors::DarkBlue},
                   {"Débito", 6540, 1695, ui::colors::DarkRed},
                   {"Crédito", 8220, 1695, ui::colors::Blue},
                   {"Saldo", 9900, 1695, ui::colors::Gray}};
    ui::Font columnFont;
    columnFont.name = "Courier New";
    columnFont.size = 9.75;
    columnFont.bold = true;
    // The bound repeats the number of rows in the table above; a column added there needs it
    // raised.
    for (int i = 0; i < 5; ++i) {
        ui::Label& l = LblColuna.load(i);
        l.setFont(columnFont);
        l.setCaption(columns[i].caption);
        l.setForeColor(ui::colors::White);
        l.setBackColor(columns[i].back);
        l.setAlignment(ui::Alignment::Center);
        l.move(columns[i].left, 480, columns[i].width, 255);
    }
    // The whole font the columns were measured in: at the default size the
    // amounts would sit under the wrong headings.
    ui::Font listFont;
    listFont.name = "Courier New";
    listFont.size = 9.75;
    listFont.bold = true;
    LstLanc.setFont(listFont);
    LstLanc.move(60, 720, 11535, 5550);
    const struct {
        ui::Button3D* button;
        const char* caption;
        int left, width;
    } buttons[] = {{&CmdBaixaNota, "Baixa &Nota", 120, 1335},         {&CmdBaixaCheque, "&Baixa Cheque", 1560, 1695},
                   {&CmdLancFicha, "&Lanc. Ficha", 3360, 1575},        {&CmdConCheque, "Consulta &Cheques", 5040, 2055},
                   {&CmdConsultaNota, "Consulta No&ta", 7200, 1695}, {&cmdImprimir, "&Imprimir", 9000, 1215},
                   {&cmdVoltar, "Voltar", 10320, 1215}};
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->move(b.left, 6600, b.width, 855);
    }
    // Stays off until Load finds the customer blocked. Each tick then flips the label, so at 500
    // ms it is shown for half a second and hidden for half a second.
    TmrBloqueio.setInterval(500);
    TmrBloqueio.setEnabled(false);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        centreOnScreen(210);
        // The pointer is restored before the window shuts, since the hourglass would otherwise
        // outlast it.
        if (!AbreTabela()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        FrmFichaCliente& request = ui::form<FrmFichaCliente>();
        setCaption("Ficha Financeira do Cliente no período de " + request.TxtDataInicial.text() + " a "
                   + request.TxtDataFinal.text());
        LblCliente.setCaption(request.TxtCliente.text() + " - " + request.TxtDescCliente.text());
        FillCustomerCardList();
        // A row in Bloqueio for this customer starts the blinking warning. A failed read merely
        // leaves the warning off; the card already listed stays usable.
        try {
            TmrBloqueio.setEnabled(
                !core::AppDatabase.scalar("SELECT Codigo FROM Bloqueio WHERE Codigo = ?", {request.TxtCliente.text()})
                     .isNull());
        } catch (const db::Error&) {
            TmrBloqueio.setEnabled(false);
        }
        // From level 5 up, the four windows opened through OpenAndRefill are closed to the user.
        // Note lookup, printing and going back remain.
        if (rt::Val(core::UserLevel) >= 5)
            for (ui::Button3D* b : {&CmdBaixaNota, &CmdBaixaCheque, &CmdLancFicha, &CmdConCheque})
                b->setEnabled(false);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    TmrBloqueio.Tick = [this] { LblBloqueio.setVisible(!LblBloqueio.visible()); };
    LstLanc.DblClick = [this] { OpenSelectedSale(); };
    LstLanc.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            OpenSelectedSale();
        }
    };
    CmdBaixaNota.Click = [this] { OpenAndRefill("FrmBaixaNota"); };
    CmdBaixaCheque.Click = [this] { OpenAndRefill("FrmBaixaCheque"); };
    CmdLancFicha.Click = [this] { OpenAndRefill("FrmLancCliente"); };
    CmdConCheque.Click = [this] { OpenAndRefill("RelChequeFichaC"); };
    // Opened without a refill, unlike the four above, so the list and its selected line stay as
    // they are.
    CmdConsultaNota.Click = [] { core::OpenWindow("PesquisaNota"); };
    cmdImprimir.Click = [this] { PrintCard(); };
    cmdVoltar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

bool FrmFichaClienteV::AbreTabela()
{
    // The same open-and-close probe as in the request window, over more tables: the printed header
    // reads Clientes and the blocked check in Load reads Bloqueio.
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"Clientes", "Historico", "LancCliente", "Bloqueio"})
            core::AppDatabase.openTable(table).close();
    });
}

// The list is emptied first because FillCustomerCardList only appends. Without that the card would
// appear twice, and lineCodes_, which is replaced, would cover just the first half of the lines.
void FrmFichaClienteV::OpenAndRefill(const char* window)
{
    core::OpenWindow(window);
    LstLanc.clear();
    FillCustomerCardList();
}

void FrmFichaClienteV::FillCustomerCardList()
{
    // Set again on each refill because windows opened from here share this value; FrmLancCliente,
    // for one, clears it around its customer search. PrintCard and Cabecalho query by it later.
    core::SelectedCustomerCode = ui::form<FrmFichaCliente>().TxtCliente.text();
    std::vector<core::CardEntry> entries;
    try {
        entries = core::ReadCardEntries("LancCliente", "Cliente", core::SelectedCustomerCode, "l.rowid");
    } catch (const db::Error& error) {
        // After the message the method goes on with no entries, so the list and lineCodes_ are
        // still rebuilt together.
        core::ReportDatabaseFailure(error);
    }
    const core::CardListing card = core::ListCard(entries, core::TextToAnyDateOrNull(core::CardStartDate),
                                                  core::TextToAnyDateOrNull(core::CardEndDate));
    for (const std::string& line : card.lines)
        LstLanc.addItem(line);
    // Taken from the same listing as the lines just added, so that index i means the same line in
    // both.
    lineCodes_ = card.codes;
    // Choosing the last line first brings the end of the card into view; the selection then rests
    // on the line before it. With 12 lines the indexes are 11, then 10.
    LstLanc.setListIndex(LstLanc.listCount() - 1);
    LstLanc.setListIndex(LstLanc.listCount() - 2);
}

namespace {

// The fonts of the printout: the body's, which also prints the header's
// blank lines, rules and customer lines, the shop's title and the period's.
void BodyFont(print::Printer& p)
{
    // Each of these helpers sets name, size and weight, so the result doesn't depend on the font
    // used before.
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.setFontBold(false);
}

void TitleFont(print::Printer& p)
{
    p.setFontName("Times New Roman");
    p.setFontSize(16);
    p.setFontBold(true);
}

void PeriodFont(print::Printer& p)
{
    p.setFontName("Times New Roman");
    p.setFontSize(11);
    p.setFontBold(false);
}

// The header's height: eight lines in the body's font, the title and the
// blank under it in the title's, the period's line in its own.
double HeaderHeight(print::Printer& p)
{
    // The eight body lines are Cabecalho's two opening blanks, three rules, the customer, the
    // document number and the column titles. A line added there must be counted here too, or
    // PrintCard reckons the page shorter than it is. The printer is left in the period's font.
    BodyFont(p);
    const double body = p.textHeight();
    TitleFont(p);
    const double title = p.textHeight();
    PeriodFont(p);
    return 8 * body + 2 * title + p.textHeight();
}

// The widest line of the card, the totals', ends at this column of the body.
constexpr int CardColumns = 96;

}  // namespace

// Handed to core::PrintCard as its header callback. It sets the fonts it needs itself and ends in
// the body's font.
void FrmFichaClienteV::Cabecalho()
{
    print::Printer& p = print::printer();
    FrmFichaCliente& request = ui::form<FrmFichaCliente>();
    p.setScaleMode(print::ScaleMode::Twips);
    const std::string today = rt::Format(rt::Value(rt::today()), "dd/mm/yy");
    BodyFont(p);
    p.print();
    p.print();
    // The title and the date with the page number keep to the paper's
    // printable width, whichever paper the queue loads.
    TitleFont(p);
    // Centres the title, but a title wider than the paper starts at the left edge: a width of
    // 10000 and a title of 10400 would give -200, raised to 0.
    p.setCurrentX(std::max(0.0, (p.scaleWidth() - p.textWidth(core::MessageTitle)) / 2));
    p.print(core::MessageTitle);
    p.print();
    PeriodFont(p);
    // Text that is no date is printed as it stands.
    auto asDate = [](const std::string& text) {
        const rt::Value date = core::TextToAnyDateOrNull(text);
        return date.isNull() ? text : rt::Format(date, "dd/mm/yyyy");
    };
    p.tab(1);
    p.printInline("Ficha Financeira do Cliente no período de " + asDate(request.TxtDataInicial.text()) + " a "
                  + asDate(request.TxtDataFinal.text()) + ".");
    const std::string page = " " + std::to_string(p.page());
    const double gap = p.textWidth("   ");
    // Measured before anything is printed, from the same pieces printed below; a change to one of
    // those texts must be made here as well.
    const double dateAndPage = p.textWidth("Data - " + today) + gap + p.textWidth("Folha:" + page);
    // Sets the date and page against the right edge unless the period's text reaches too far. With
    // a width of 10000 and 3000 to print they start at 7000, but after a text ending at 7200 with
    // a gap of 200 they start at 7400.
    p.setCurrentX(std::max(p.currentX() + gap, p.scaleWidth() - dateAndPage));
    p.printInline("Data - ");
    p.printInline(today);
    p.setCurrentX(p.currentX() + gap);
    p.printInline("Folha:");
    p.print(page);
    BodyFont(p);
    p.print(core::CardRule(p, 175));
    p.print("Cliente.: " + request.TxtCliente.text() + " - " + request.TxtDescCliente.text());
    db::Recordset customer = core::AppDatabase.openQuery(
        "SELECT Fisica, Juridica, Cpf, Cnpj, Inscricao FROM Clientes WHERE Codigo = ?", {core::SelectedCustomerCode});
    if (!customer.eof()) {
        // A private customer is known by her CPF: one marked so, or one
        // marked neither way that has a CPF and no CNPJ.
        auto blank = [&](const char* field) { return rt::Trim(customer.field(field).toText()).empty(); };
        // The Fisica mark wins over everything else. With neither mark set, a Cpf alone makes a
        // person, while both numbers filled, or both blank, fall to the Cnpj line.
        const bool person = customer.field("Fisica").toBool() ||
                            (!customer.field("Juridica").toBool() && blank("Cnpj") && !blank("Cpf"));
        if (person)
            p.printInline("Cpf.....: " + core::ApplyInputMask(customer.field("Cpf"), core::mask::Cpf));
        else
            p.printInline("Cnpj....: " + core::ApplyInputMask(customer.field("Cnpj"), core::mask::Cnpj));
        p.tab(40);
        p.print("Inscrição.: " + customer.field("Inscricao").toText());
    } else {
        // A customer without a row still gets this line, which keeps the header at the height
        // HeaderHeight counted.
        p.printInline("Cnpj....: __.___.___/____-__");
        p.tab(40);
        p.print("Inscrição.: ");
    }
    customer.close();
    p.print(core::CardRule(p, 121));
    const struct {
        int column;
        const char* title;
    } titles[] = {{5, "Data"}, {25, "Historico"}, {58, "Débito"}, {73, "Crédito"}, {89, "Saldo"}};
    for (const auto& t : titles) {
        p.tab(t.column);
        p.printInline(t.title);
    }
    // Ends the line of titles, which printInline left open.
    p.print();
    p.tab(1);
    p.print(core::CardRule(p, 121));
}

// Reads the entries, measures the page, fixes the scale and only then prints. The scale depends on
// the measurements, so those steps cannot change places.
void FrmFichaClienteV::PrintCard()
{
    print::Printer& p = print::printer();
    try {
        const std::vector<core::CardEntry> entries =
            core::ReadCardEntries("LancCliente", "Cliente", core::SelectedCustomerCode, "l.rowid");
        // The card is laid out in columns of its fonts; a paper with less
        // room than its widest line across (A4) or its fullest page down
        // (Letter) takes every page a little smaller.
        p.setScaleMode(print::ScaleMode::Twips);
        const double header = HeaderHeight(p);
        // HeaderHeight left the period's font set; the card's lines must be measured in the
        // body's.
        BodyFont(p);
        const double down = header + core::CardLinesPerPage() * p.textHeight();
        // In a fixed-pitch font every character has the same width, so zeros stand for any text of
        // 96 columns.
        const double across = p.textWidth(std::string(CardColumns, '0'));
        // A hair to spare, so that the sum of the lines' heights never
        // rounds past the last line's room.
        p.setPageScale(std::min({1.0, p.scaleWidth() / across, p.scaleHeight() / down * (1 - 1e-9)}));
        core::CardPrintSpec spec;
        spec.header = [this] { Cabecalho(); };
        spec.history = [](const core::CardEntry& e) { return e.description; };
        spec.historyWidth = 30;
        spec.closingLine = core::MessageTitle;
        core::PrintCard(p, entries, core::TextToAnyDateOrNull(core::CardStartDate),
                        core::TextToAnyDateOrNull(core::CardEndDate), spec);
        p.endDoc();
    } catch (const db::Error& error) {
        // Cabecalho queries Clientes while printing, so a database failure may come with pages
        // already begun. The job is dropped instead of being sent incomplete.
        p.killDoc();
        core::ReportDatabaseFailure(error);
    } catch (const print::PrinterError& error) {
        p.killDoc();
        // A cancel is the clerk's own answer; a failure is said.
        if (!error.cancelled())
            core::ShowMessage(48, std::string("Atenção!!! Não foi possível imprimir a ficha.\r\r") + error.what());
    }
}

// Opens the documents of the sale behind the selected line. A line that leads to no sale is passed
// over without a message.
void FrmFichaClienteV::OpenSelectedSale()
{
    const int i = LstLanc.listIndex();
    // Covers an empty selection, whose index is negative, and a line without a code beside it.
    if (i < 0 || static_cast<std::size_t>(i) >= lineCodes_.size())
        return;
    // Only a card-entry number (numbered from 500001, past six digits too)
    // may be an entry of a sale; a manual entry shows its control code.
    const std::string code = lineCodes_[static_cast<std::size_t>(i)];
    // The digit and length tests must precede stoll, which throws on text that is no number or is
    // too large; 18 digits always fit a long long. "000123" converts to 123, below 500001, and is
    // passed over.
    if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos || code.size() > 18
        || std::stoll(code) < FirstCardEntryNumber)
        return;
    const rt::Value sale = core::AppDatabase.scalar("SELECT CodigoVenda FROM LancCliente WHERE Codigo2 = ?", {code});
    // Null covers both an entry not found and one without a sale; a blank code is treated alike.
    if (sale.isNull() || rt::Trim(sale.toText()).empty())
        return;
    // The code is handed over through core, so it must be set before the window opens. Padding
    // gives it six digits: 123 becomes 000123.
    core::SaleCodeToPrint = rt::PadCode(sale, 6);
    core::OpenWindow("FrmImpressos");
}

}  // namespace customers
