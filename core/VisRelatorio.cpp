#include "core/VisRelatorio.h"

#include <string_view>
#include <utility>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/print/Printer.h"
#include "platform/report/Error.h"
#include "platform/report/Formula.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

const bool registered = RegisterWindow("VisRelatorio", [] { ui::form<VisRelatorio>().Visualizar(); });

// Line breaks inside message texts.
constexpr const char* Cr = "\r";

// The engine words its failures as the outside engine did, in English; the
// shop reads them in Portuguese. The opening words are replaced and the
// details (file, table, formula) kept as the engine gave them.
std::string PortugueseReportError(const std::string& text)
{
    static const std::pair<std::string_view, std::string_view> openings[] = {
        {"Invalid file name.", "Arquivo de relatório não encontrado."},
        {"Error detected by database DLL.", "Erro ao ler o banco de dados."},
        {"Invalid table name.", "Tabela inexistente."},
        {"Invalid table name:", "Tabela inexistente:"},
        {"Invalid field name:", "Campo inexistente:"},
        {"Invalid parameter name:", "Parâmetro inexistente:"},
        {"Invalid join of", "Ligação inválida de"},
        {"Unable to load report.", "Não foi possível carregar o relatório."},
        {"Error in formula.", "Erro na fórmula."},
        {"Invalid formula name.", "Fórmula inexistente."},
        {"Unable to create file.", "Não foi possível criar o arquivo."},
        {"Unable to run report.", "Não foi possível gerar o relatório."},
    };
    for (const auto& [english, portuguese] : openings)
        if (text.starts_with(english))
            return std::string(portuguese) + text.substr(english.size());
    return text;
}

} // namespace

VisRelatorio::VisRelatorio() : ui::Form("VisRelatorio")
{
    TmrLoad.setInterval(1);
    TmrLoad.setEnabled(false);
    TmrFocus.setInterval(500);
    TmrFocus.setEnabled(false);

    Load = [this] { setCaption(Title); };

    // F12 chooses the printer, as everywhere in the program.
    commands_.addKey(ui::Key::F12, ui::Mod::None, [] { OpenWindow("FrmImpressora"); });

    // The preview opens maximised, as the report viewer's does, so that the
    // desktop keeps its title bar on the screen; its normal place is the
    // screen's corner. The tool bar and the page follow the window's size.
    Resize = [this] { commands_.fit(); };
    TmrLoad.Tick = [this] {
        move(0, 0, ui::screenWidth(), ui::screenHeight() - 420);
        setWindowState(ui::WindowState::Maximized);
        commands_.fit();
        try {
            RunPreview();
        } catch (const std::exception& e) {
            ShowRunFailure(report::RunFailure(e));
        }
    };
    // A page after the first that fails is told as a failure at the start
    // is; the pages shown go with the host.
    pages_.Failed = [this](const report::Error& e) { ShowRunFailure(e); };
    // Closed before the last page, the run is dropped with the host.
    Unload = [this](int&) { pages_.stop(); };

    // The keys reach the host whichever part of the preview holds the focus;
    // this only keeps the focus in the preview after a click elsewhere in
    // the window.
    TmrFocus.Tick = [this] {
        if (ui::activeForm() == this && !CR.hasFocus() && CR.usable())
            CR.setFocus();
    };

    // The preview's print button prints what the preview shows; a printer
    // that refuses it is reported as a printout's failure is, and the
    // preview stays.
    CR.PrintButton = [this](bool& proceed) {
        proceed = false;
        PrintButton();
    };
}

report::ReportJob VisRelatorio::MakeJob() const
{
    report::ReportJob job;
    job.setFileName(FileName);
    job.setTitle(Title);
    for (const auto& [table, file] : DataFiles)
        if (!file.empty())
            job.setDataFiles(table, file);
    job.setConnect(Connect);
    job.setUserName(UserName);
    job.setPassword(Password);
    for (const auto& [slot, text] : Formulas)
        if (!text.empty())
            job.setFormula(slot, text);
    job.setSelectionFormula(SelectionFormula);
    job.setGroupSelectionFormula(GroupSelectionFormula);
    for (const auto& [slot, field] : SortFields)
        job.setSortField(slot, field);
    return job;
}

// The host's slot carries the title to a report that prints a formula
// Titulo; a report without one fails with 20510 and runs again without it.
void VisRelatorio::SetHostFormula()
{
    Formulas[HostSlot] = "Titulo = " + report::Formula::quote(Title);
}

void VisRelatorio::RunPreview()
{
    try {
        pages_.start(MakeJob().start());
    } catch (const report::Error& e) {
        if (Formulas[HostSlot].empty() || e.number() != report::err::UnknownFormula)
            throw;
        Formulas[HostSlot].clear();
        pages_.start(MakeJob().start());
    }
    CR.setZoomPercent(100);
    TmrFocus.setEnabled(true);
    ui::setMousePointer(ui::MousePointer::Default);
    TmrLoad.setEnabled(false);
}

void VisRelatorio::Visualizar()
{
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    setCaption(Title);
    SetHostFormula();
    // Out of sight until the report is in the preview.
    move(-2000, -2000, 0, 0);
    ui::DoEvents();
    TmrLoad.setEnabled(true);
    show(ui::Modal);
    ui::setMousePointer(ui::MousePointer::Default);
}

void VisRelatorio::Imprimir()
{
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    SetHostFormula();
    for (;;) {
        try {
            const print::PageDocument document = MakeJob().run();
            print::PrintOutput* output = print::printer().output();
            if (!output)
                throw print::PrinterError("Nenhuma impressora está instalada.");
            output->submit(document);
            break;
        } catch (const report::Error& e) {
            if (!Formulas[HostSlot].empty() && e.number() == report::err::UnknownFormula) {
                Formulas[HostSlot].clear();
                continue;
            }
            ShowPrintFailure(e.number(), e.text());
            break;
        } catch (const print::PrinterError& e) {
            if (!e.cancelled())
                ShowPrintFailure(report::err::PrinterError, e.what());
            break;
        } catch (const std::exception& e) {
            const report::Error failure = report::RunFailure(e);
            ShowPrintFailure(failure.number(), failure.text());
            break;
        }
    }
    unload();
    ui::setMousePointer(ui::MousePointer::Default);
}

void VisRelatorio::ShowRunFailure(const report::Error& e)
{
    // Every timer of the host stops before the message: one left running
    // would tick into the failure again under the message box.
    TmrLoad.setEnabled(false);
    TmrFocus.setEnabled(false);
    pages_.stop();
    ui::setMousePointer(ui::MousePointer::Default);
    MessageStyle = 48;
    MessageText = "Erro em: '" + FileName + "'." + Cr + PortugueseReportError(e.text()) + Cr + "Error Number: " +
                  std::to_string(e.number());
    ShowMessage();
    unload();
}

// Pages still to come are laid out first: the printout is the whole report.
void VisRelatorio::PrintButton()
{
    if (!pages_.finish())
        return;
    try {
        print::PrintOutput* output = print::printer().output();
        if (!output)
            throw print::PrinterError("Nenhuma impressora está instalada.");
        output->submit(CR.document());
    } catch (const print::PrinterError& e) {
        // A cancelled file choice is the clerk's own answer, no failure.
        if (!e.cancelled())
            ShowPrintFailure(report::err::PrinterError, e.what());
    } catch (const std::exception& e) {
        const report::Error failure = report::RunFailure(e);
        ShowPrintFailure(failure.number(), failure.text());
    }
}

void VisRelatorio::ShowPrintFailure(int number, const std::string& text)
{
    ui::setMousePointer(ui::MousePointer::Default);
    MessageStyle = 48;
    MessageText = "Error Number: " + std::to_string(number) + Cr + PortugueseReportError(text);
    MessageAnswer = static_cast<std::int16_t>(ui::MsgBox(MessageText, MessageStyle, MessageTitle + " - Falha no Relatório"));
}

} // namespace core
