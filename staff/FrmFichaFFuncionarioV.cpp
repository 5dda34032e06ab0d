/*
 * Shows one employee's financial card for the period asked for in the selection window, on screen
 * and on paper. Loading checks the tables, takes the captions from that window's boxes and fills
 * the list. The list and the printout read the entries through one query and cut them by the same
 * two global dates. Filling the list also sets the global employee code the query uses, so it has
 * to run before printing. Each list line has an entry code kept at the same index, which is how
 * Enter or a double click finds the receipt to preview.
 */
#include "staff/FrmFichaFFuncionarioV.h"

#include "core/CardWalk.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ReportLogon.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "staff/FrmFichaFFuncionario.h"

namespace staff {

namespace {

// An employee's entries in date order, and by number within one day (the
// newest last, "999999" before "1000000"), which the running balance
// follows; amounts wider than their column are shown whole.
std::vector<core::CardEntry> EmployeeEntries()
{
    // The employee comes from the global code, not from a parameter, so a caller depends on
    // FillCardList having set it.
    return core::ReadCardEntries("LancFuncionario", "Funcionario", core::SelectedEmployeeCode,
                                 core::CodeNumberOrder("l.Codigo"));
}

// One setting passed to both the list and the printout, so an amount looks the same on screen and
// on paper.
constexpr core::CardAmounts Whole{true};

}  // namespace

FrmFichaFFuncionarioV::FrmFichaFFuncionarioV() : ui::Form("FrmFichaFFuncionarioV")
{
    setClientSize(11685, 7575);
    setKeyPreview(true);
    ui::Font heading;
    heading.name = "Bookman Old Style";
    heading.size = 11.25;
    heading.bold = true;
    Label6.setCaption("Funcionário:");
    Label6.setFont(heading);
    Label6.move(60, 120, 1500, 300);
    LblCliente.setFont(heading);
    LblCliente.setForeColor(ui::colors::Blue);
    LblCliente.move(1600, 120, 9900, 300);
    const struct {
        ui::Label* label;
        const char* caption;
        int left, width;
    } columns[] = {{&Label1, "Data", 60, 1455},
                   {&Label2, "Histórico", 1500, 5055},
                   {&Label3, "Débito", 6540, 1695},
                   {&Label4, "Crédito", 8220, 1695},
                   {&Label5, "Saldo", 9900, 1695}};
    for (const auto& c : columns) {
        c.label->setCaption(c.caption);
        c.label->setAlignment(ui::Alignment::Center);
        c.label->move(c.left, 480, c.width, 255);
    }
    LstLanc.setFontName("Courier New");
    LstLanc.setFontSize(9.75);
    LstLanc.move(60, 720, 11535, 5550);
    CmdFicha.setCaption("&Lanc. Ficha");
    CmdFicha.move(120, 6600, 1575, 855);
    cmdImprimir.setCaption("&Imprimir");
    cmdImprimir.move(9000, 6600, 1215, 855);
    cmdVoltar.setCaption("Voltar");
    cmdVoltar.move(10320, 6600, 1215, 855);

    // A failed table check unloads the window and returns before the selection window's boxes are
    // read or the list is filled.
    Load = [this] {
        centreOnScreen(210);
        if (!AbreTabela()) {
            unload();
            return;
        }
        FrmFichaFFuncionario& request = ui::form<FrmFichaFFuncionario>();
        setCaption("Ficha Financeira do Funcionário no período de " + request.TxtDataInicial.text() + " a "
                   + request.TxtDataFinal.text());
        LblCliente.setCaption(request.TxtFunc.text() + " - " + request.TxtDescFunc.text());
        FillCardList();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // FillCardList appends its lines, so the list is emptied first; without that the old card
    // would stay above the new one.
    CmdFicha.Click = [this] {
        core::OpenWindow("FrmLancFuncionario");
        LstLanc.clear();
        FillCardList();
    };
    cmdImprimir.Click = [this] { PrintCard(); };
    LstLanc.DblClick = [this] { ReprintReceipt(); };
    LstLanc.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter)
            ReprintReceipt();
    };
    cmdVoltar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

bool FrmFichaFFuncionarioV::AbreTabela()
{
    // Each table is opened and closed at once: the result tells whether both can be opened, and no
    // recordset is kept for later.
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"LancFuncionario", "Historico"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmFichaFFuncionarioV::FillCardList()
{
    // Taken again from the selection window on every fill, so the card returns to the employee
    // asked for whatever code another window has left in the global.
    core::SelectedEmployeeCode = ui::form<FrmFichaFFuncionario>().TxtFunc.text();
    std::vector<core::CardEntry> entries;
    try {
        entries = EmployeeEntries();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
    const core::CardListing card = core::ListCard(entries, core::TextToAnyDateOrNull(core::CardStartDate),
                                                  core::TextToAnyDateOrNull(core::CardEndDate), Whole);
    for (const std::string& line : card.lines)
        LstLanc.addItem(line);
    // The codes are replaced as a whole while the lines are appended, so line and code share an
    // index only when the list was empty before the call.
    lineCodes_ = card.codes;
    // With 10 lines the selection goes to index 9, the last, and then rests on index 8, the line
    // before it.
    LstLanc.setListIndex(LstLanc.listCount() - 1);
    LstLanc.setListIndex(LstLanc.listCount() - 2);
}

void FrmFichaFFuncionarioV::ReprintReceipt()
{
    const int line = LstLanc.listIndex();
    // A negative index means that no line is selected. The sign is tested before the cast, since a
    // negative number cast to size_t turns into a huge one.
    if (line < 0 || static_cast<std::size_t>(line) >= lineCodes_.size())
        return;
    // The code kept beside the line, never cut from its text: a remarks
    // line beginning with digits is no entry.
    const std::string code = lineCodes_[static_cast<std::size_t>(line)];
    if (code.empty() || !rt::IsNumeric(code))
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // The report formula compares the code as quoted text, so the code is first brought to six
    // places: "12" becomes "000012".
    core::SelectedEmployeeEntryCode = rt::PadCode(rt::Value(code), 6);
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Comprovante Funcionário";
    vis.Connect = core::ReportLogon();
    vis.FileName = core::DatabaseFolder() + "RelLancFunc.rpt";
    vis.DataFile = core::AppDatabase.path();
    vis.SelectionFormula = "{LancFuncionario.Codigo} =" + report::Formula::quote(core::SelectedEmployeeEntryCode, '"');
    vis.Visualizar();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmFichaFFuncionarioV::Cabecalho()
{
    print::Printer& p = print::printer();
    FrmFichaFFuncionario& request = ui::form<FrmFichaFFuncionario>();
    // Text that is not a date is printed as it stands instead of being dropped from the title.
    auto asDate = [](const std::string& text) {
        const rt::Value date = core::TextToAnyDateOrNull(text);
        return date.isNull() ? text : rt::Format(date, "dd/mm/yyyy");
    };
    p.print();
    p.print();
    p.print("");
    // The printer's own face is a fixed-pitch one.
    p.setFontName("Courier New");
    p.setFontSize(11);
    p.setFontBold(false);
    // printInline keeps the print position on the line, so the title, today's date and the page
    // number share one line, which the print call with the page number ends.
    p.tab(1);
    p.printInline("Ficha Financeira do Funcionário no período de " + asDate(request.TxtDataInicial.text()) + " a "
                  + asDate(request.TxtDataFinal.text()) + ".");
    p.tab(90);
    p.printInline("Data - ");
    p.tab(99);
    p.printInline(rt::Format(rt::Value(rt::today()), "dd/mm/yy"));
    p.tab(120);
    p.printInline("Folha:");
    p.tab(132);
    p.print(" " + std::to_string(p.page()));
    p.print(std::string(175, '-'));
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.tab(1);
    p.print("Funcionário.: " + request.TxtFunc.text() + " - " + request.TxtDescFunc.text());
    p.print(std::string(121, '-'));
    const struct {
        int column;
        const char* title;
    } titles[] = {{5, "Data"}, {25, "Historico"}, {58, "Débito"}, {73, "Crédito"}, {89, "Saldo"}};
    for (const auto& t : titles) {
        p.tab(t.column);
        p.printInline(t.title);
    }
    p.print();
    p.tab(1);
    p.print(std::string(121, '-'));
}

void FrmFichaFFuncionarioV::PrintCard()
{
    print::Printer& p = print::printer();
    try {
        // Left before any printer setting is changed, so there is neither a document to kill nor
        // an orientation to put back.
        if (!AbreTabela())
            return;
        const std::vector<core::CardEntry> entries = EmployeeEntries();
        // The queue's paper, turned; the widest line, 175 columns of the
        // title at size 11, is drawn smaller when the paper is narrower.
        p.setOrientation(print::Printer::Landscape);
        p.setFontName("Courier New");
        p.setFontSize(11);
        // The 175 columns are the length of the dashed line in Cabecalho. If they measure 14000
        // and the paper holds 12600, the page is scaled to 12600 / 14000 = 0.9; wider paper keeps
        // its scale.
        const double widest = p.textWidth(std::string(175, 'X'));
        if (widest > p.scaleWidth())
            p.setPageScale(p.scaleWidth() / widest);
        core::CardPrintSpec spec;
        // The header is handed over as a function, so core::PrintCard decides when a page needs
        // one and Cabecalho reads the page number at that moment.
        spec.header = [this] { Cabecalho(); };
        // The descriptions start at one column whatever the codes' length.
        const std::size_t codeWidth = core::CardCodeWidth(entries, core::TextToAnyDateOrNull(core::CardStartDate),
                                                          core::TextToAnyDateOrNull(core::CardEndDate));
        spec.history = [codeWidth](const core::CardEntry& e) {
            return core::CodeColumn(rt::PadCode(rt::Value(e.code), 6), codeWidth) + " - " + e.description;
        };
        spec.historyWidth = 39;
        spec.closingLine = core::MessageTitle;   // the shop's title
        spec.amounts = Whole;
        core::PrintCard(p, entries, core::TextToAnyDateOrNull(core::CardStartDate),
                        core::TextToAnyDateOrNull(core::CardEndDate), spec);
        p.endDoc();
    } catch (const db::Error& error) {
        // The document is killed before the message, so a card cut short by a failed read is not
        // ended as a finished one.
        p.killDoc();
        core::ReportDatabaseFailure(error);
    } catch (const print::PrinterError& error) {
        // A print the clerk cancelled kills the document as a failure does, but shows no message.
        p.killDoc();
        if (!error.cancelled())
            core::ShowMessage(48, std::string("Atenção!!! Não foi possível imprimir a ficha.\r\r") + error.what());
    }
    // The next sheet of another window starts upright again.
    p.setOrientation(print::Printer::Portrait);
}

}  // namespace staff
