/*
 * Configures five note report dialogs, three over a period alone and two that add a customer
 * selector. noteSettings fixes what they share; periodSettings or customerSettings then adjusts
 * the wording and options of each kind. The period dialogs carry their probe query in the
 * settings, the customer dialogs in the selector row. Both build it from SQL prefixes that stop
 * before LIMIT, so that a further condition can still be appended.
 */
#include "reports/NoteReports.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
const bool registered = [] {
    core::RegisterWindow("RelNotaA", [] { ui::form<RelNotaA>().show(ui::Modal); });
    core::RegisterWindow("RelNotaB", [] { ui::form<RelNotaB>().show(ui::Modal); });
    core::RegisterWindow("RelNotaG", [] { ui::form<RelNotaG>().show(ui::Modal); });
    core::RegisterWindow("RelNotaAC", [] { ui::form<RelNotaAC>().show(ui::Modal); });
    return core::RegisterWindow("RelNotaBC", [] { ui::form<RelNotaBC>().show(ui::Modal); });
}();

// The probes of the period: open notes by due date, every note by due date,
// settlements by the day they were recorded (whatever the notes they paid)
// that still hold a note: one whose notes were all reversed is not listed.
constexpr const char* OpenNotes = "SELECT 1 FROM Nota WHERE Vencimento >= ? AND Vencimento <= ? AND Baixado = 'N'";
// Has no Baixado condition, so settled notes count as well as open ones.
constexpr const char* AllNotes = "SELECT 1 FROM Nota WHERE Vencimento >= ? AND Vencimento <= ?";
constexpr const char* Settlements =
    "SELECT 1 FROM NotaBaixa WHERE Processamento >= ? AND Processamento <= ? AND NOT Extornada";

// The refusals of an empty period box end with the date the report reads.
void dateWord(SalesReportDialog::Settings& s, const std::string& word)
{
    // With the word "pagamento" this ends in "data inicial de pagamento." A later call replaces
    // both texts, which is how the settled dialogs override the due-date wording that noteSettings
    // writes first.
    s.emptyInitialText = "Atenção!!! Você deve preencher a data inicial de " + word + ".";
    s.emptyFinalText = "Atenção!!! Você deve preencher a data final de " + word + ".";
}

// What the five dialogs share.
SalesReportDialog::Settings noteSettings(std::string heading, std::string file, std::string title)
{
    SalesReportDialog::Settings s;
    s.caption = "Relatório de Notas";
    s.heading = std::move(heading);
    s.reportFile = std::move(file);
    s.previewTitle = std::move(title) + ". De ";
    s.leaveCheck = SalesReportDialog::LeaveCheck::Full;
    s.finalReset = true;
    s.monthKeys = true;
    s.keepCalendarDate = true;
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.centreOnlyWhenNormal = false;
    s.busyLoad = true;
    s.printButton = false;
    s.clearButton = true;
    dateWord(s, "vencimento");
    s.probeFailureClears = true;
    s.handsDataFile = true;
    return s;
}

SalesReportDialog::Settings periodSettings(NotePeriodReport::Kind kind)
{
    using Kind = NotePeriodReport::Kind;
    SalesReportDialog::Settings s;
    // Each case assigns a whole Settings value, so a field set on s before the switch would be
    // lost. What the three kinds have in common is therefore set after it.
    switch (kind) {
    case Kind::Open:
        s = noteSettings("Notas em Aberto por Vencimento", "RNotaA.rpt",
                         "Relatório de Notas em Aberto por Vencimento");
        s.reopenDatabase = true;
        // The two placeholders are the first and last day of the period, both included. One row is
        // enough to show that the period holds an open note.
        s.probe = std::string(OpenNotes) + " LIMIT 1";
        break;
    case Kind::Settled:
        s = noteSettings("Notas Baixadas por Pagamento", "RNotaB.rpt", "Relatório de Notas Baixadas por Pagamento");
        dateWord(s, "pagamento");
        s.probe = std::string(Settlements) + " LIMIT 1";
        break;
    case Kind::All:
        s = noteSettings("Geral por Vencimento", "RNotaG.rpt", "Relatório Geral de Notas por Vencimento");
        s.probe = std::string(AllNotes) + " LIMIT 1";
        break;
    }
    s.closeCaption = "Fecha";
    s.noRowsText = "Nenhum registro foi encontrado para este intervalo de datas.";
    return s;
}

const char* periodName(NotePeriodReport::Kind kind)
{
    using Kind = NotePeriodReport::Kind;
    return kind == Kind::Open ? "RelNotaA" : kind == Kind::Settled ? "RelNotaB" : "RelNotaG";
}

SalesReportDialog::Settings customerSettings(NoteCustomerReport::Kind kind)
{
    SalesReportDialog::Settings s =
        kind == NoteCustomerReport::Kind::Open
            ? noteSettings("Notas em Aberto por Cliente", "RNotaAC.rpt", "Relatório de Notas em Aberto por Cliente")
            : noteSettings("Notas Baixadas por Cliente", "RNotaBC.rpt", "Relatório de Notas Baixadas por Cliente");
    if (kind == NoteCustomerReport::Kind::Settled)
        dateWord(s, "pagamento");
    s.noRowsText = "Nenhum registro foi encontrado para este cliente neste período.";
    return s;
}

// The customer selector of the sales report with the notes' own texts,
// selection and probes.
SelectorRow noteCustomerRow(NoteCustomerReport::Kind kind)
{
    // r is a copy, so the changes below stay with the note dialogs and do not alter the row used
    // by the customer sales report.
    SelectorRow r = CustomerRow();
    r.notRegisteredOnLeave = "Atenção!!! Esta cliente não foi cadastrado.";
    r.lookupEmptiesPeriod = false;
    r.buttonMissFocusesBox = true;
    r.selectionField = "{Clientes.Codigo}";
    // For settled notes probeOne becomes the Settlements text followed by "AND Cliente = ? COLLATE
    // BINARY LIMIT 1". The customer code is thus the third placeholder, after the two dates, while
    // probeAll has only the dates.
    const std::string head = kind == NoteCustomerReport::Kind::Open ? OpenNotes : Settlements;
    r.probeAll = head + " LIMIT 1";
    // Compared byte for byte, as the report's selection compares the code.
    r.probeOne = head + " AND Cliente = ? COLLATE BINARY LIMIT 1";
    return r;
}
}  // namespace

NotePeriodReport::NotePeriodReport(Kind kind) : SalesReportDialog(periodName(kind), periodSettings(kind))
{
    layOutPeriod();
    // Each calendar button follows its date box. CmdImpressora is left out because noteSettings
    // turns the print button off.
    orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdLimpar, &CmdFechar});
}

NoteCustomerReport::NoteCustomerReport(Kind kind)
    : SelectorReportDialog(kind == Kind::Open ? "RelNotaAC" : "RelNotaBC", customerSettings(kind),
                           noteCustomerRow(kind))
{
    // No orderTabs call follows, so unlike in the period dialogs the tab order is left to the base
    // dialog.
    layOutOneRow();
}

}  // namespace reports
