#pragma once
// The receivable-note reports of a period: open notes by due date (RelNotaA,
// RNotaA.rpt, the file the reduced menu previews as well), settlements by the
// day they were recorded (RelNotaB, RNotaB.rpt), every note by due date
// (RelNotaG, RNotaG.rpt), and the open notes and the settlements of one
// customer or all (RelNotaAC, RNotaAC.rpt; RelNotaBC, RNotaBC.rpt). Each is
// the report dialog configured: preview only, a clear button, month keys and
// calendar buttons that keep the picked date.
#include "reports/SalesReportDialog.h"

namespace reports {

class NotePeriodReport : public SalesReportDialog {
public:
    enum class Kind { Open, Settled, All };
    explicit NotePeriodReport(Kind kind);
};

class RelNotaA : public NotePeriodReport {
public:
    RelNotaA() : NotePeriodReport(Kind::Open) {}
};

class RelNotaB : public NotePeriodReport {
public:
    RelNotaB() : NotePeriodReport(Kind::Settled) {}
};

class RelNotaG : public NotePeriodReport {
public:
    RelNotaG() : NotePeriodReport(Kind::All) {}
};

// The customer's notes: the customer selector above one period row.
class NoteCustomerReport : public SelectorReportDialog {
public:
    enum class Kind { Open, Settled };
    explicit NoteCustomerReport(Kind kind);
    ui::Label& LblCliente = EntityLabel;
    ui::TextBox& TxtCliente = EntityBox;
    ui::Button3D& CmdCliente = LookupButton;
    ui::Label& LblDescCliente = *descriptionLabel();
};

class RelNotaAC : public NoteCustomerReport {
public:
    RelNotaAC() : NoteCustomerReport(Kind::Open) {}
};

class RelNotaBC : public NoteCustomerReport {
public:
    RelNotaBC() : NoteCustomerReport(Kind::Settled) {}
};

}  // namespace reports
