/*
 * Registers the two period sales reports under their window names at program start, so that
 * opening one by name shows its form modally. The kind given to the constructor picks the texts,
 * report file and leave check, and the shared dialog does the rest of the work.
 */
#include "reports/PeriodSalesReport.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"

namespace reports {

namespace {
const bool registeredA = core::RegisterWindow("RelVendaA", [] { ui::form<RelVendaA>().show(ui::Modal); });
const bool registeredS = core::RegisterWindow("RelVendaS", [] { ui::form<RelVendaS>().show(ui::Modal); });

SalesReportDialog::Settings settingsOf(PeriodSalesReport::Kind kind)
{
    if (kind == PeriodSalesReport::Kind::Analytic)
        return {.heading = "Vendas por Período - Analítico",
                .reportFile = "RVendaA.rpt",
                .previewTitle = "Relatório Analítico de Vendas por Período. Período de ",
                .leaveCheck = SalesReportDialog::LeaveCheck::Full,
                .closeCaption = "&Fechar"};
    return {.heading = "Vendas por Período - Sintético",
            .reportFile = "RVendaS.rpt",
            .previewTitle = "Relatório Sintético de Vendas por Período. Período de ",
            .leaveCheck = SalesReportDialog::LeaveCheck::Short};
}
}  // namespace

// The base constructor runs first and sets which buttons are visible; layOutPeriod then spaces
// only those.
PeriodSalesReport::PeriodSalesReport(Kind kind)
    : SalesReportDialog(kind == Kind::Analytic ? "RelVendaA" : "RelVendaS", settingsOf(kind))
{
    layOutPeriod();
    // The detailed form puts each calendar button right after its date box, the summary form puts
    // both last.
    if (kind == Kind::Analytic)
        orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdImpressora,
                   &CmdFechar});
    else
        orderTabs({&TxtDataInicial, &TxtDataFinal, &CmdVideo, &CmdImpressora, &CmdFechar, &CmdDataInicial,
                   &CmdDataFinal});
}

}  // namespace reports
