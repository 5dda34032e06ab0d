#pragma once
// The open payables of a period by the day they were entered (RelCPPA,
// RelCPPA.rpt) and by due date (RelCPVA, RelCPVA.rpt), and the paid ones by
// payment date (RelCPPB, RelCPPB.rpt), previewed or printed; and the open
// ones by supplier and by company.
#include "reports/SalesReportDialog.h"

namespace reports {

class PayablesPeriodReport : public SalesReportDialog {
public:
    enum class Kind { Processing, Due, Paid };
    explicit PayablesPeriodReport(Kind kind);
    // Both boxes empty, the focus in the initial one.
    void LimpaCampos() { ClearDates(); }
};

class RelCPPA : public PayablesPeriodReport {
public:
    RelCPPA() : PayablesPeriodReport(Kind::Processing) {}
};

class RelCPVA : public PayablesPeriodReport {
public:
    RelCPVA() : PayablesPeriodReport(Kind::Due) {}
};

class RelCPPB : public PayablesPeriodReport {
public:
    RelCPPB() : PayablesPeriodReport(Kind::Paid) {}
};

// The open payables due in a period of one supplier or company, or of all
// (RelCPFA, RelCPFA.rpt; RelCPEA, RelCPEA.rpt).
class OpenPayablesByEntity : public SelectorReportDialog {
public:
    enum class Kind { Supplier, Company };
    explicit OpenPayablesByEntity(Kind kind);
    void LimpaCampos() { ClearDates(); }
};

class RelCPFA : public OpenPayablesByEntity {
public:
    RelCPFA() : OpenPayablesByEntity(Kind::Supplier) {}
    ui::Label& LblFornecedor = EntityLabel;
    ui::TextBox& TxtFornecedor = EntityBox;
    ui::Button3D& CmdFornecedor = LookupButton;
    ui::Label& LblDescFornecedor = *descriptionLabel();
};

class RelCPEA : public OpenPayablesByEntity {
public:
    RelCPEA() : OpenPayablesByEntity(Kind::Company) {}
    ui::Label& LblEmpresa = EntityLabel;
    ui::TextBox& TxtEmpresa = EntityBox;
    ui::Button3D& CmdEmpresa = LookupButton;
    ui::Label& LblDescEmpresa = *descriptionLabel();
};

}  // namespace reports
