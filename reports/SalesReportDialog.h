#pragma once
// The report dialog every sales report shares ("Relatório de Vendas"): a
// heading, the two period boxes with their calendar buttons, the preview,
// print and close buttons, the keys, and the report run that checks the
// period, asks the database whether the period holds a sale and hands the
// report file, its period formulas and selection to the report host. A dialog
// is this window configured by its Settings; dialogs with a record selector
// add their own checks and selection through the hooks below.
#include <optional>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"

namespace reports {

class SalesReportDialog : public ui::Form {
public:
    // The text of an empty period box.
    static constexpr const char* EmptyDate = "__/__/____";

    // How a box left with a partly typed date is read: Short widens only a
    // two-digit year; Full also completes a missing year or month and year
    // from today.
    enum class LeaveCheck { Short, Full };

    struct Settings {
        std::string heading;
        std::string reportFile;
        // The preview's title, before "dd/mm/yyyy a dd/mm/yyyy.".
        std::string previewTitle;
        LeaveCheck leaveCheck = LeaveCheck::Short;
        // Entering the initial box empties the final one.
        bool finalReset = false;
        // Ctrl+Enter gives the first day of this month, then the last day of
        // the initial date's month.
        bool monthKeys = false;
        // Calendar buttons that keep the picked date for F2 (else they empty it).
        bool keepCalendarDate = false;
        // Captions of the labels and the close button differ a little
        // between dialogs.
        std::string initialCaption = "Data Inicial.:";
        std::string finalCaption = "Data Final...:";
        std::string closeCaption = "Fechar";
        // Centre the window only while it is neither minimised nor maximised.
        bool centreOnlyWhenNormal = true;
    };

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblDataInicial{this, "LblDataInicial"};
    ui::MaskEdBox TxtDataInicial{this, "TxtDataInicial"};
    ui::Button3D CmdDataInicial{this, "CmdDataInicial"};
    ui::Label LblDataFinal{this, "LblDataFinal"};
    ui::MaskEdBox TxtDataFinal{this, "TxtDataFinal"};
    ui::Button3D CmdDataFinal{this, "CmdDataFinal"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
    ui::Button3D CmdImpressora{this, "CmdImpressora"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Line Lne0{this, "Lne", 0};
    ui::Line Lne1{this, "Lne", 1};
    ui::Line Lne2{this, "Lne", 2};
    ui::Line Lne3{this, "Lne", 3};

    // Empties the period (and a selector's record) and puts the focus on the
    // dialog's first field; ends every run that passed the period checks.
    virtual void ClearDates();

    // "dd/mm/yyyy" of a complete box, nothing for an empty or invalid one.
    static std::optional<rt::Date> BoxDate(const std::string& text);
    // The period formulas handed to the report host: "DataInicial = Date(2009, 03, 01)".
    static std::string DateFormula(const std::string& name, const rt::Date& date);

protected:
    SalesReportDialog(std::string name, Settings settings);

    // Checks of the dialog's own inputs before the period's; false stops the run.
    virtual bool checkInputs() { return true; }
    // Whether the period holds a sale of the chosen record; throws db errors.
    virtual bool hasSales(const rt::Date& first, const rt::Date& last) const;
    // The selection formula handed to the host; empty for none.
    virtual std::string selectionFormula() const { return {}; }
    // Entering the initial box or its calendar button: true when the focus
    // was sent elsewhere (a selector still waiting for its record).
    virtual bool guardInitial() { return false; }

    // The preview (false) or print (true) run behind CmdVideo and CmdImpressora.
    void run(bool print);

    const Settings settings_;

private:
    void moveOn(ui::MaskEdBox& box);
    void leave(ui::MaskEdBox& box);
    void initialCalendar();
    void finalCalendar();
};

}  // namespace reports
