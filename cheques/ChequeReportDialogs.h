#pragma once
// The dialogs that choose what a cheque sheet lists: the period of the open
// or settled cheques by due, processing or settlement date (RelChequeA,
// RelChequeB, RelChequePA, RelChequePB), and the same limited to one customer
// or covering all (RelChequeCA, RelChequeCB), and the settled cheques by
// destination (RelChequeDB). Each is the shared report
// dialog (reports/SalesReportDialog.h) configured; what the cheque dialogs
// share beyond it is the request: their own texts for a missing date and an
// empty result, the probe on the sheet's own condition (SheetHasRows), and
// the hand-over of the key and period to the sheet's Abre or Imprime in place
// of the report host.
#include <functional>
#include <string>

#include "cheques/ChequeSheet.h"
#include "reports/SalesReportDialog.h"

namespace cheques {

// What a dialog asks for and hands over: whether the sheet of the key and
// period lists anything (throws db::Error), and the sheet's Abre (print
// false) or Imprime.
struct ChequeReport {
    std::string heading;
    std::function<bool(const std::string& key, rt::Date first, rt::Date last)> probe;
    std::function<void(bool print, const std::string& key, rt::Date first, rt::Date last)> open;
    std::string emptyInitialText;
    std::string emptyFinalText;
    std::string noRowsText = "Não existe registros para este intervalo de datas.";
};

// The request behind CmdVideo (print false) and CmdImpressora: the period's
// checks, the probe and the sheet; every request that passed the checks
// ends with the dialog cleared. A failing probe is reported and leaves the
// dialog as it was.
void RequestChequeSheet(reports::SalesReportDialog& dialog, const ChequeReport& report, bool print,
                        const std::string& key = "");

// The four period dialogs: the full leave check, the month keys, the
// calendar emptied after a pick, "&Fechar" closing on a click.
class ChequePeriodDialog : public reports::SalesReportDialog {
public:
    const ChequeReport& report() const { return report_; }

protected:
    ChequePeriodDialog(std::string name, ChequeReport report);

private:
    bool openTables() override;

    ChequeReport report_;
    db::Recordset cheques_;
};

class RelChequeA : public ChequePeriodDialog {
public:
    RelChequeA();

private:
    bool ctrlEnter_ = false;
};
class RelChequeB : public ChequePeriodDialog {
public:
    RelChequeB();
};
class RelChequePA : public ChequePeriodDialog {
public:
    RelChequePA();
};
class RelChequePB : public ChequePeriodDialog {
public:
    RelChequePB();
};

// The dialogs by customer: all customers or one, then the period; the short
// leave check, calendar dates kept for F2, "Fechar" closing on any mouse
// release.
class ChequeCustomerDialog : public reports::SelectorReportDialog {
public:
    ui::Label& LblCliente = EntityLabel;
    ui::TextBox& TxtCliente = EntityBox;
    ui::Button3D& CmdCliente = LookupButton;
    ui::Label& LblDescCliente = *descriptionLabel();

    const ChequeReport& report() const { return report_; }

protected:
    ChequeCustomerDialog(std::string name, ChequeReport report, bool reopenDatabase);

private:
    void request(bool print);

    ChequeReport report_;
};

class RelChequeCA : public ChequeCustomerDialog {
public:
    RelChequeCA();
};
class RelChequeCB : public ChequeCustomerDialog {
public:
    RelChequeCB();
};

// Settled cheques by destination: all destinations or one from the place
// register, then the settlement period; the full leave check and the month
// keys. Settled cheques carry the destination's description, which is what
// the sheet is handed.
class RelChequeDB : public reports::SelectorReportDialog {
public:
    RelChequeDB();
    ui::Label& LblDestino = EntityLabel;
    ui::TextBox& TxtDestino = EntityBox;
    ui::Button3D& CmdDestino = LookupButton;
    ui::Label& LblDescDestino = *descriptionLabel();

    const ChequeReport& report() const { return report_; }

private:
    explicit RelChequeDB(ChequeReport report);
    void request(bool print);

    ChequeReport report_;
};

}  // namespace cheques
