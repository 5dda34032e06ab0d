#pragma once
// The two reports of all sales of a period, RelVendaA (detailed, RVendaA.rpt)
// and RelVendaS (summary, RVendaS.rpt): the shared report dialog with the
// period boxes only.
#include "reports/SalesReportDialog.h"

namespace reports {

// The window of a dialog with the period boxes only: the two rows of label,
// box and calendar button in their frame, the three buttons below.
void LayOutPeriodOnly(SalesReportDialog& d);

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
