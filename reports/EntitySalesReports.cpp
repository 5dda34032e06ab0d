#include "reports/EntitySalesReports.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
const bool registered = [] {
    core::RegisterWindow("RelVendaC", [] { ui::form<RelVendaC>().show(ui::Modal); });
    core::RegisterWindow("RelVendaCd", [] { ui::form<RelVendaCd>().show(ui::Modal); });
    core::RegisterWindow("RelVendaE", [] { ui::form<RelVendaE>().show(ui::Modal); });
    core::RegisterWindow("RelVendaM", [] { ui::form<RelVendaM>().show(ui::Modal); });
    core::RegisterWindow("RelVendaP", [] { ui::form<RelVendaP>().show(ui::Modal); });
    core::RegisterWindow("RelVendaV", [] { ui::form<RelVendaV>().show(ui::Modal); });
    core::RegisterWindow("RelVendaVM", [] { ui::form<RelVendaVM>().show(ui::Modal); });
    return core::RegisterWindow("RelVendaVP", [] { ui::form<RelVendaVP>().show(ui::Modal); });
}();

// What the eight dialogs share: the keep-type calendar buttons, the longer
// date captions and centring whatever the window's state.
SalesReportDialog::Settings selectorSettings(std::string heading, std::string file, std::string title)
{
    SalesReportDialog::Settings s;
    s.heading = std::move(heading);
    s.reportFile = std::move(file);
    s.previewTitle = "Relatório de " + std::move(title) + ". Período de ";
    s.keepCalendarDate = true;
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.centreOnlyWhenNormal = false;
    return s;
}

SalesReportDialog::Settings withFinalReset(SalesReportDialog::Settings s, bool busyLoad = false)
{
    s.finalReset = true;
    s.busyLoad = busyLoad;
    return s;
}

SalesReportDialog::Settings sellerSettings(SellerSalesReport::Kind kind)
{
    using Kind = SellerSalesReport::Kind;
    SalesReportDialog::Settings s =
        kind == Kind::Seller        ? selectorSettings("Vendas por Vendedor", "RVendaV.rpt", "Vendas por Vendedor")
        : kind == Kind::SellerBrand ? selectorSettings("Vendas por Vendedor e Marca", "RVendaVM.rpt",
                                                       "Vendas por Vendedor e Marca")
                                    : selectorSettings("Vendas por Vendedor e Produto", "RVendaVP.rpt",
                                                       "Vendas por Vendedor e Produto");
    s.busyLoad = true;
    s.reopenDatabase = kind != Kind::SellerBrand;
    if (kind == Kind::SellerProduct) {
        s.leaveCheck = SalesReportDialog::LeaveCheck::Full;
        s.monthKeys = true;
    }
    return s;
}

const char* sellerName(SellerSalesReport::Kind kind)
{
    using Kind = SellerSalesReport::Kind;
    return kind == Kind::Seller ? "RelVendaV" : kind == Kind::SellerBrand ? "RelVendaVM" : "RelVendaVP";
}

// The selector above the period, the buttons below.
void layOut(SelectorReportDialog& d)
{
    d.setClientSize(6600, 3840);
    d.LblTitulo.move(120, 120, 6360, 375);
    d.OptTudo.move(360, 660, 2895, 255);
    d.OptSel.move(3480, 660, 2895, 255);
    d.EntityLabel.move(360, 1125, 1335, 255);
    d.EntityBox.move(1740, 1080, d.row().maxLength > 8 ? 2655 : 1095, 315);
    const int after = d.row().maxLength > 8 ? 4440 : 2880;
    d.LookupButton.move(after, 1080, 375, 315);
    if (ui::Label* description = d.descriptionLabel())
        description->move(after + 480, 1125, 6360 - after - 480, 255);
    d.LblDataInicial.move(360, 1665, 1335, 255);
    d.TxtDataInicial.move(1740, 1620, 1335, 315);
    d.CmdDataInicial.move(3120, 1620, 375, 315);
    d.LblDataFinal.move(360, 2145, 1335, 255);
    d.TxtDataFinal.move(1740, 2100, 1335, 315);
    d.CmdDataFinal.move(3120, 2100, 375, 315);
    d.Lne0.move(120, 540, 6360, 0);
    d.Lne1.move(120, 2640, 6360, 0);
    d.Lne2.move(120, 540, 0, 2100);
    d.Lne3.move(6480, 540, 0, 2100);
    d.CmdVideo.move(480, 3000, 1215, 375);
    d.CmdImpressora.move(1980, 3000, 1215, 375);
    d.CmdLimpar.move(3480, 3000, 1215, 375);
    d.CmdFechar.move(4980, 3000, 1215, 375);
}
}  // namespace

RelVendaC::RelVendaC()
    : SelectorReportDialog("RelVendaC",
                           withFinalReset(selectorSettings("Vendas por Cliente", "RVendaC.rpt", "Vendas por Cliente")),
                           CustomerRow())
{
    layOut(*this);
}

RelVendaCd::RelVendaCd()
    : SelectorReportDialog("RelVendaCd",
                           withFinalReset(selectorSettings("Vendas por Cidade", "RVendaCd.rpt", "Vendas por Cidade")),
                           CityRow())
{
    layOut(*this);
}

RelVendaE::RelVendaE()
    : SelectorReportDialog("RelVendaE",
                           withFinalReset(selectorSettings("Vendas por Estado", "RVendaE.rpt", "Vendas por Estado")),
                           StateRow())
{
    layOut(*this);
}

RelVendaM::RelVendaM()
    : SelectorReportDialog(
          "RelVendaM", withFinalReset(selectorSettings("Vendas por Marca", "RVendaM.rpt", "Vendas por Marca"), true),
          BrandRow())
{
    layOut(*this);
}

RelVendaP::RelVendaP()
    : SelectorReportDialog(
          "RelVendaP",
          withFinalReset(selectorSettings("Vendas por Produto", "RVendaP.rpt", "Vendas por Produto"), true),
          ProductRow())
{
    layOut(*this);
}

SellerSalesReport::SellerSalesReport(Kind kind)
    : SelectorReportDialog(sellerName(kind), sellerSettings(kind), SellerRow())
{
    layOut(*this);
}

}  // namespace reports
