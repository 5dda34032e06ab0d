#pragma once
// The cheque sheets: received cheques of a period listed as 104-character
// lines of fixed columns, grouped by a date (and, on some sheets, first by a
// key such as the customer) with a count and a total per date, per group and
// for the whole period, shown in a list (the sheet's window) or printed on
// the desktop printer with a page header and page breaks of their own. One
// engine serves every sheet; a SheetSpec says what differs: which cheques
// (open or settled), the selection key, the group and the date that filter,
// order and group them, the columns, and the texts of banners, captions,
// titles, headings and totals.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cheques/ChequeSelection.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace cheques {

inline constexpr std::size_t SheetWidth = 104;

struct SheetRow;

struct SheetSpec {
    std::string settled;          // "N" open cheques, "S" settled ones
    std::string groupField;       // the date that filters by the period and groups
    std::string orderAfter;       // the rest of the order ("Correntista, Cheque")
    std::string dateColumn;       // the field of the 10-character date column; "" none
    std::string bannerBefore;     // the banner's text before the group date
    std::string bannerAfter;      // and after it
    std::string caption;          // the window's caption before the period
    std::string title;            // the printed title
    // Printed column headings, each at its 1-based column.
    std::vector<std::pair<std::string, int>> headings;
    std::string dateLabel;        // the screen label over the date column
    int emitterWidth = 43;
    bool customerColumn = true;   // the customer's code in six places after the emitter
    // The outer group, when the sheet has one: the field the selection key
    // filters, the field that orders before the date, the group's key, its
    // banner and the label of its total line.
    std::string keyField;
    std::string orderFirst;
    std::string outerField;
    bool outerIsCode = true;      // a code shown in six places, else the text as stored
    std::function<std::string(const SheetRow&)> outerBanner;
    std::function<std::string(const SheetRow&)> outerBannerOnPaper;   // where the printout's differs
    std::string outerTotalLabel;
};

struct SheetRow {
    rt::Value codigo, agencia, conta, cheque, correntista, codigoCliente, cliente, dateColumn;
    rt::Currency valor;
    std::optional<rt::Date> group;
    std::string outerKey;
};

// One cheque's line: bank, branch, account, number, emitter (cut to its
// column), customer code in six places, the date column when the sheet has
// one, and the value; one blank between columns. A Null field shows blanks; a
// value too wide for its 13 places is shown whole and widens the line.
std::string SheetDetailLine(const SheetSpec& spec, const SheetRow& row);

// Every line of the sheet, in order: per group date its banner and a blank
// line, the cheques, a blank line, the date's count and total and a rule;
// then the grand count and total and a rule. Totals add the stored values.
// `onPaper`: the lines as printed, which differ from the screen's only
// where the sheet's settings give a printed outer banner.
std::vector<std::string> SheetLines(const SheetSpec& spec, const std::vector<SheetRow>& rows, bool onPaper = false);

// The sheet's cheques of the period (both days included) and of the
// selection key ("" for all), in the sheet's order.
std::vector<SheetRow> ReadSheet(const SheetSpec& spec, rt::Date first, rt::Date last, const std::string& key = "");
// Whether the sheet of the period and key would list any cheque: the probe
// a dialog runs before it opens the sheet, on the sheet's own condition, so
// the two never disagree.
bool SheetHasRows(const SheetSpec& spec, rt::Date first, rt::Date last, const std::string& key = "");

// What the window of every cheque sheet shares: the list, the print and
// close buttons, the keys (function keys to their desk windows, Esc closes,
// "Fechar" on any mouse release) and the two runs over a key and a period.
class SheetWindow : public ui::Form {
public:
    // Shows the sheet of the key and period in the window (modal).
    void Abre(const std::string& key, rt::Date first, rt::Date last);
    // Prints it without showing the window; false when it could not be read
    // or printed.
    bool Imprime(const std::string& key, rt::Date first, rt::Date last);

protected:
    explicit SheetWindow(std::string name);
    // Fills the window's list; prints the sheet.
    virtual void build() = 0;
    virtual bool print() = 0;
    // Wires the keys and buttons; each sheet calls it once its controls exist.
    void wire(ui::ListBox& list, ui::Button3D& printButton, ui::Button3D& closeButton);

    std::string key_;
    rt::Date first_, last_;
};

// The window of a line sheet and its printout. Each sheet is a subclass that
// gives its spec.
class ChequeSheetView : public SheetWindow {
public:
    ChequeSheetView(std::string name, SheetSpec spec);

    ui::Label LblBanco{this, "LblBanco"};
    ui::Label LblAgencia{this, "LblAgencia"};
    ui::Label LblConta{this, "LblConta"};
    ui::Label LblCheque{this, "LblCheque"};
    ui::Label LblEmitente{this, "LblEmitente"};
    ui::Label LblData{this, "LblData"};
    ui::Label LblValor{this, "LblValor"};
    ui::ListBox LstDescricao{this, "LstDescricao"};
    ui::Button3D CmdImpressora{this, "CmdImpressora"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

    using SheetWindow::Abre;
    using SheetWindow::Imprime;
    void Abre(rt::Date first, rt::Date last) { Abre("", first, last); }
    bool Imprime(rt::Date first, rt::Date last) { return Imprime("", first, last); }
    void Cabecalho();

    const SheetSpec& spec() const { return spec_; }

private:
    void build() override;
    bool print() override;
    void CheckPageBreak();

    SheetSpec spec_;
};

// The sheets.
SheetSpec OpenByDueDate();             // RelChequeAV
SheetSpec SettledByDueDate();          // RelChequeBV
SheetSpec OpenByProcessingDate();      // RelChequePAV
SheetSpec SettledBySettlementDate();   // RelChequePBV
SheetSpec OpenByCustomer();            // RelChequeCAV
SheetSpec SettledByCustomer();         // RelChequeCBV
SheetSpec SettledByDestination();      // RelChequeDBV

class RelChequeAV : public ChequeSheetView {
public:
    RelChequeAV() : ChequeSheetView("RelChequeAV", OpenByDueDate()) {}
};
class RelChequeBV : public ChequeSheetView {
public:
    RelChequeBV() : ChequeSheetView("RelChequeBV", SettledByDueDate()) {}
};
class RelChequePAV : public ChequeSheetView {
public:
    RelChequePAV() : ChequeSheetView("RelChequePAV", OpenByProcessingDate()) {}
};
class RelChequePBV : public ChequeSheetView {
public:
    RelChequePBV() : ChequeSheetView("RelChequePBV", SettledBySettlementDate()) {}
};
class RelChequeCAV : public ChequeSheetView {
public:
    RelChequeCAV() : ChequeSheetView("RelChequeCAV", OpenByCustomer()) {}
};
class RelChequeCBV : public ChequeSheetView {
public:
    RelChequeCBV() : ChequeSheetView("RelChequeCBV", SettledByCustomer()) {}
};
class RelChequeDBV : public ChequeSheetView {
public:
    RelChequeDBV() : ChequeSheetView("RelChequeDBV", SettledByDestination()) {}
};

}  // namespace cheques
