#pragma once
// The report host: the one window through which the program previews or
// prints its report files. A caller sets the members the report needs and
// asks for a preview or a printout:
//
//   auto& vis = ui::form<core::VisRelatorio>();
//   vis.Title = "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.";
//   vis.FileName = core::DatabaseFolder() + "RNotaA.rpt";
//   vis.DataFile = core::AppDatabase.path();
//   vis.Formulas[0] = "DataInicial = Date(1900, 01, 01)";
//   vis.SelectionFormula = "{Nota.Cliente} = " + report::Formula::quote(code);
//   vis.Visualizar();           // or vis.Imprimir()
//
// Both report their failures themselves and end with the host closed, so the
// next use starts from the defaults and sets every member it needs. Formula
// slot 20 belongs to the host; callers use the low slots.
#include <map>
#include <string>

#include "platform/report/Error.h"
#include "platform/report/PreviewCommands.h"
#include "platform/report/PreviewFeed.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Toolbar.h"

namespace core {

class VisRelatorio : public ui::Form {
public:
    VisRelatorio();

    report::ReportView CR{this, "CR"};
    // Above the preview: the pages, the zoom, print and close, as the keys
    // of the preview do them, for whoever does not know the keys.
    ui::Toolbar TbPrevia{this, "TbPrevia"};
    static constexpr int ToolbarHeight = report::PreviewCommands::ToolbarHeight;
    ui::Timer TmrLoad{this, "TmrLoad"};
    ui::Timer TmrFocus{this, "TmrFocus"};
    // Lays out the pages after the first while the preview is shown.
    ui::Timer TmrPages{this, "TmrPages"};

    // The preview's title and the window's caption.
    std::string Title;
    // The full path of the report file.
    std::string FileName;
    // Database file of the report's table i; DataFile is table 0's.
    std::map<int, std::string> DataFiles;
    std::string& DataFile = DataFiles[0];
    // Logon for a protected database: "UID=...;PWD=...", or user and password.
    std::string Connect;
    std::string UserName;
    std::string Password;
    // Formula slot i: "Name = expression", setting that formula of the report.
    std::map<int, std::string> Formulas;
    std::string SelectionFormula;
    std::string GroupSelectionFormula;
    // Sort field slot i: "+{Table.Field}" or "-{Table.Field}".
    std::map<int, std::string> SortFields;

    // Previews the report in this window, shown modally; returns when it has
    // closed.
    void Visualizar();
    // Prints the report on the current printer without showing the window.
    void Imprimir();

    // The host's own formula slot.
    static constexpr int HostSlot = 20;

private:
    report::ReportJob MakeJob() const;
    void SetHostFormula();
    // Starts the report in the preview and shows its first page; the rest
    // follow on TmrPages. A report that lacks the host's formula starts
    // again without it. Throws report::Error.
    void RunPreview();
    void PrintButton();
    // "Erro em: ..." for a report that failed in the preview; the host closes.
    void ShowRunFailure(const report::Error& e);
    void ShowPrintFailure(int number, const std::string& text);

    report::PreviewFeed pages_{CR, TmrPages};
    // The tool bar's buttons and the preview's keys.
    report::PreviewCommands commands_{*this, CR, TbPrevia};
};

} // namespace core
