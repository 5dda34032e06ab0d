#pragma once
// The two reports of all sales of a period, RelVendaA (detailed, RVendaA.rpt)
// and RelVendaS (summary, RVendaS.rpt): the shared report dialog with the
// period boxes only.
#include "reports/SalesReportDialog.h"

namespace reports {

class PeriodSalesReport : public SalesReportDialog {
public:
    enum class Kind { Analytic, Summary };
    explicit PeriodSalesReport(Kind kind);
};

class RelVendaA : public PeriodSalesReport {
public:
    RelVendaA() : PeriodSalesReport(Kind::Analytic) {}
};

class RelVendaS : public PeriodSalesReport {
public:
    RelVendaS() : PeriodSalesReport(Kind::Summary) {}
};

}  // namespace reports
