#pragma once
// The record selector's row of each entity a sales report may be limited to
// (see SelectorRow in SalesReportDialog.h). Each row's run reads the sales of
// the period: a dialog over other data takes the row and replaces the
// selection message, field and probes with its own.
#include "reports/SalesReportDialog.h"

namespace reports {

SelectorRow CustomerRow();
SelectorRow CityRow();
SelectorRow StateRow();
SelectorRow BrandRow();
SelectorRow ProductRow();
SelectorRow SellerRow();
// The supplier and the company: their runs read no sales, so they have no
// selection or probes.
SelectorRow SupplierRow();
SelectorRow CompanyRow();

}  // namespace reports
