#include "reports/PeriodSalesReport.h"

#include <vector>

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

void LayOutPeriodOnly(SalesReportDialog& d)
{
    d.LblDataInicial.move(600, 765, 1515, 255);
    d.TxtDataInicial.move(2160, 720, 1335, 315);
    d.CmdDataInicial.move(3540, 720, 375, 315);
    d.LblDataFinal.move(600, 1245, 1515, 255);
    d.TxtDataFinal.move(2160, 1200, 1335, 315);
    d.CmdDataFinal.move(3540, 1200, 375, 315);
    d.Lne0.move(120, 600, 5160, 0);
    d.Lne1.move(120, 1680, 5160, 0);
    d.Lne2.move(120, 600, 0, 1080);
    d.Lne3.move(5280, 600, 0, 1080);
    d.CmdVideo.move(720, 2040, 1215, 375);
    d.CmdImpressora.move(2040, 2040, 1215, 375);
    d.CmdFechar.move(3360, 2040, 1215, 375);
}

PeriodSalesReport::PeriodSalesReport(Kind kind)
    : SalesReportDialog(kind == Kind::Analytic ? "RelVendaA" : "RelVendaS", settingsOf(kind))
{
    LayOutPeriodOnly(*this);

    const std::vector<ui::Control*> order =
        kind == Kind::Analytic
            ? std::vector<ui::Control*>{&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal,
                                                  &CmdVideo, &CmdImpressora, &CmdFechar}
            : std::vector<ui::Control*>{&TxtDataInicial, &TxtDataFinal, &CmdVideo, &CmdImpressora,
                                                  &CmdFechar, &CmdDataInicial, &CmdDataFinal};
    int tab = 0;
    for (ui::Control* c : order)
        c->setTabIndex(tab++);
}

}  // namespace reports
