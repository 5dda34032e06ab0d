/*
 * Sets up eight sales report dialogs and registers a modal opener for each under its window name.
 * Each constructor takes a heading, report file and title from the settings helpers, adds the
 * selector row of its entity, hands both to SelectorReportDialog and then lays the window out. The
 * three seller dialogs share one constructor, where a Kind chooses the texts and the load and
 * date-entry options.
 */
#include "reports/EntitySalesReports.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
// The lambda runs once, during static initialisation, and only hands over openers: ui::form is
// called when an opener runs, not here. The last call is returned to give the constant its value,
// so a new dialog is registered before it.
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

// Works on its own copy of the settings. busyLoad is written on every call, replacing whatever the
// settings held: brand and product pass true, while customer, city and state take the default
// false.
SalesReportDialog::Settings withFinalReset(SalesReportDialog::Settings s, bool busyLoad = false)
{
    s.finalReset = true;
    s.busyLoad = busyLoad;
    return s;
}

// SellerProduct is the last branch here and in sellerName, so a Kind added later would get the
// RVendaVP.rpt texts and the name RelVendaVP unless both are extended. withFinalReset is not
// applied, so finalReset keeps its default.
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
    // True for Seller and SellerProduct; the brand breakdown alone leaves the database as it is.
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

}  // namespace

RelVendaC::RelVendaC()
    : SelectorReportDialog("RelVendaC",
                           withFinalReset(selectorSettings("Vendas por Cliente", "RVendaC.rpt", "Vendas por Cliente")),
                           CustomerRow())
{
    // When the body runs, the named references of the class are already bound, and LblDescCliente
    // has dereferenced descriptionLabel(); the row must therefore give the base a description
    // label during construction.
    layOut();
}

RelVendaCd::RelVendaCd()
    : SelectorReportDialog("RelVendaCd",
                           withFinalReset(selectorSettings("Vendas por Cidade", "RVendaCd.rpt", "Vendas por Cidade")),
                           CityRow())
{
    layOut();
}

RelVendaE::RelVendaE()
    : SelectorReportDialog("RelVendaE",
                           withFinalReset(selectorSettings("Vendas por Estado", "RVendaE.rpt", "Vendas por Estado")),
                           StateRow())
{
    layOut();
}

RelVendaM::RelVendaM()
    : SelectorReportDialog(
          "RelVendaM", withFinalReset(selectorSettings("Vendas por Marca", "RVendaM.rpt", "Vendas por Marca"), true),
          BrandRow())
{
    layOut();
}

RelVendaP::RelVendaP()
    : SelectorReportDialog(
          "RelVendaP",
          withFinalReset(selectorSettings("Vendas por Produto", "RVendaP.rpt", "Vendas por Produto"), true),
          ProductRow())
{
    layOut();
}

SellerSalesReport::SellerSalesReport(Kind kind)
    : SelectorReportDialog(sellerName(kind), sellerSettings(kind), SellerRow())
{
    layOut();
}

}  // namespace reports
