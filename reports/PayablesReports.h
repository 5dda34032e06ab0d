#pragma once
// The open payables of a period by the day they were entered (RelCPPA,
// RelCPPA.rpt) and by due date (RelCPVA, RelCPVA.rpt), and the paid ones by
// payment date (RelCPPB, RelCPPB.rpt), previewed or printed; and both by
// supplier and by company.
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

// The payables of one supplier or company, or of all: open ones due in a
// period (RelCPFA, RelCPEA) and ones paid in a period (RelCPFB, RelCPEB),
// each with its report file of the same name.
class PayablesByEntity : public SelectorReportDialog {
public:
    enum class Entity { Supplier, Company };
    PayablesByEntity(Entity entity, bool paid);
    void LimpaCampos() { ClearDates(); }
};

class SupplierPayablesReport : public PayablesByEntity {
public:
    explicit SupplierPayablesReport(bool paid) : PayablesByEntity(Entity::Supplier, paid) {}
    ui::Label& LblFornecedor = EntityLabel;
    ui::TextBox& TxtFornecedor = EntityBox;
    ui::Button3D& CmdFornecedor = LookupButton;
    ui::Label& LblDescFornecedor = *descriptionLabel();
};

class CompanyPayablesReport : public PayablesByEntity {
public:
    explicit CompanyPayablesReport(bool paid) : PayablesByEntity(Entity::Company, paid) {}
    ui::Label& LblEmpresa = EntityLabel;
    ui::TextBox& TxtEmpresa = EntityBox;
    ui::Button3D& CmdEmpresa = LookupButton;
    ui::Label& LblDescEmpresa = *descriptionLabel();
};

struct RelCPFA : SupplierPayablesReport {
    RelCPFA() : SupplierPayablesReport(false) {}
};
struct RelCPEA : CompanyPayablesReport {
    RelCPEA() : CompanyPayablesReport(false) {}
};
struct RelCPFB : SupplierPayablesReport {
    RelCPFB() : SupplierPayablesReport(true) {}
};
struct RelCPEB : CompanyPayablesReport {
    RelCPEB() : CompanyPayablesReport(true) {}
};

// The payables of one budget account with its sub-accounts, or of all: open
// ones due in a period (RelCPPCA: RelCPPCA.rpt printed, RelCPPCAd.rpt
// previewed) and ones paid in a period (RelCPPCB, RelCPPCB.rpt). No probe:
// an empty period is an empty report. The account goes to a printout as a
// selection on its ledger code, to a preview as the formula Contabil.
class AccountPayablesReport : public SelectorReportDialog {
public:
    explicit AccountPayablesReport(bool paid);
    void LimpaCampos() { ClearDates(); }
    ui::OptionButton& OptTodos = OptTudo;
    ui::OptionButton& OptSelecionar = OptSel;
    ui::Label& LblGrupo = EntityLabel;
    ui::Button3D& CmdGrupo = LookupButton;
    ui::Label& LblDescGrupo = *descriptionLabel();

protected:
    bool checkInputs() override;
    void completeHandOver(core::VisRelatorio& host, bool print) override;

private:
    // The chosen account's ledger code ("" for none or an empty one).
    std::string ledgerCode() const;
};

struct RelCPPCA : AccountPayablesReport {
    RelCPPCA() : AccountPayablesReport(false) {}
    ui::TextBox& TxtGrupo = EntityBox;
};

struct RelCPPCB : AccountPayablesReport {
    RelCPPCB() : AccountPayablesReport(true) {}
    ui::TextBox& TxTGrupo = EntityBox;
};

}  // namespace reports
