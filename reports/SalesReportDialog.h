#pragma once
// The report dialog every report of a period shares (sales, notes, goods
// entries, payables): a heading, the two period boxes with their calendar
// buttons, the preview, print, clear and close buttons, the keys, and the
// report run that checks the period, asks the database whether the period
// holds a row (a sale by default) and hands the report file, its period
// formulas and selection to the report host. A dialog is this window
// configured by its Settings; dialogs with a record selector add their own
// checks and selection through the hooks below.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace core {
class NameCompletion;
class VisRelatorio;
}

namespace reports {

class SalesReportDialog : public ui::Form {
public:
    // The text of an empty period box.
    static constexpr const char* EmptyDate = "__/__/____";

    // How a box left with a partly typed date is read: Short widens only a
    // two-digit year, by the shop's one rule (around today's year); Full
    // also completes a missing year or month and year from today.
    enum class LeaveCheck { Short, Full };

    // Where a calendar button sends the focus.
    enum class Focus { Initial, Final, Video, Stay };
    // One calendar button: whether the hand-over is emptied before the
    // calendar and kept after a pick, and the focus after a pick and without.
    struct CalendarRule {
        bool clearBefore = false;
        bool keepPick = false;
        Focus afterPick = Focus::Final;
        Focus withoutPick = Focus::Initial;
    };

    struct Settings {
        std::string caption = "Relatório de Vendas";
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
        // Calendar buttons that differ from both kinds, button by button.
        std::optional<CalendarRule> initialCalendar = std::nullopt;
        std::optional<CalendarRule> finalCalendar = std::nullopt;
        // Entering the initial box (past a selector's guard) empties the
        // calendar's hand-over.
        bool initialEntryClearsCalendar = false;
        // Captions of the labels and the close button differ a little
        // between dialogs.
        std::string initialCaption = "Data Inicial.:";
        std::string finalCaption = "Data Final...:";
        std::string closeCaption = "Fechar";
        // The close button acts on a click (keys too), else only on a left release.
        bool closeOnClick = false;
        // Every key goes to the shortcut keys whatever the modifiers (else
        // only unmodified ones).
        bool forwardsEveryKey = false;
        // The report's title is handed to a printout as well as to a preview,
        // and ends with the period (else it is the preview title alone).
        bool titleInPrint = false;
        bool periodInTitle = true;
        // A printout runs this file instead ("" the same as the preview).
        std::string printFile{};
        // Centre the window only while it is neither minimised nor maximised.
        bool centreOnlyWhenNormal = true;
        // At load: the hourglass pointer until the window is placed, and
        // the database reopened (OpenSystemDatabase) before the tables.
        bool busyLoad = false;
        bool reopenDatabase = false;
        // The print button (else only the preview), and the clear button
        // beside them (a selector dialog always has it).
        bool printButton = true;
        bool clearButton = false;
        // The run: the refusals of an empty box and of a reversed period,
        // the text when the period holds nothing, and the bound probe of the
        // period (first day, last day) of a dialog without a selector; no
        // probe: every checked period is handed over.
        std::string emptyInitialText = "Atenção!!! Você deve preencher a data inicial de processamento.";
        std::string emptyFinalText = "Atenção!!! Você deve preencher a data final de processamento.";
        std::string orderText = "A data final não deve ser menor que a data inicial.";
        std::string noRowsText = "Não existe registros para este intervalo de datas.";
        std::string probe = "SELECT 1 FROM Venda WHERE Data >= ? AND Data <= ? LIMIT 1";
        // A probe that fails is reported as a database failure and ends the
        // run as a period without rows does (else its own text, the period
        // kept for another try).
        bool probeFailureClears = false;
        // The database file handed to the report host with the report.
        bool handsDataFile = false;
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
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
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
    // The last hand-over before the report runs: the selection formula (or
    // what a dialog hands instead, in print or in preview).
    virtual void completeHandOver(core::VisRelatorio& host, bool print);
    // Entering the initial box or its calendar button: true when the focus
    // was sent elsewhere (a selector still waiting for its record).
    virtual bool guardInitial() { return false; }

    // Opens what the dialog reads while it is open, at load after the
    // database; false when that failed and was reported: the dialog closes.
    virtual bool openTables() { return true; }

    // The period-only layout: the two date rows under the heading, the
    // buttons shown side by side below them.
    void layOutPeriod();
    // The buttons shown, side by side and centred in `width` (less `margin`)
    // at `top`, `step` apart.
    void placeButtons(int width, int margin, int top, int step);
    // The tab order, in the order given.
    static void orderTabs(std::initializer_list<ui::Control*> controls);

    // The preview (false) or print (true) run behind CmdVideo and CmdImpressora.
    void run(bool print);
    // Both period boxes back to "__/__/____".
    void emptyPeriod();

    const Settings settings_;

private:
    void moveOn(ui::MaskEdBox& box);
    void leave(ui::MaskEdBox& box);
    CalendarRule calendarRule(bool initial) const;
    // The calendar button of the initial (true) or final box.
    void calendar(bool initial);
};

// One entity a report may be limited to, as the record selector needs it:
// the selector's names, captions and typing, where the record is sought and
// described, which lookup list hands a record over, how the selector moves
// the focus and empties the period, and what the run checks, asks the
// database and hands to the report. The rows of the entities are in
// reports/SelectorRows.h; a dialog of another report takes one and changes
// what its own report reads.
struct SelectorRow {
    // How the typed text becomes the key that is sought.
    enum class Key {
        Padded,      // a code: digits only, zeros in front up to maxLength
        ProperCase,  // a name: any character, proper case
        UpperCase,   // an abbreviation: typed in capitals
    };

    std::string noun;  // "Cliente": LblCliente, TxtCliente, CmdCliente, LblDescCliente
    std::string boxName;   // the box's own name when it is not "Txt" + noun
    // The option buttons' names in the dialog.
    std::string allName = "OptTudo";
    std::string selectName = "OptSel";
    std::string selectCaption;   // OptSel
    std::string allCaption;      // OptTudo
    std::string labelCaption;    // "Cliente.......:"
    int maxLength = 6;
    Key key = Key::Padded;
    // A padded code lets only digits and Backspace be typed (else any
    // character, which the change rule below may then wipe).
    bool digitsOnly = true;
    // Letters typed into the box appear as capitals.
    bool capitals = false;
    // A change that leaves a text that is not a number empties the box.
    bool emptyNonNumber = true;
    // Names completed while typed from the table's key field (a city).
    bool typeAhead = false;

    std::string table;            // opened at load and sought on
    std::string index;            // over keyField
    std::string keyField;
    std::string descriptionField;  // "" for none: no description label
    std::string lookupWindow;     // opened by name
    std::string* handOver = nullptr;
    // The index the hand-over is sought on when the lookup hands back
    // another field than the key (a destination's description); "" the key's.
    std::string lookupIndex;
    std::string notRegistered;    // a typed key that is not in the table
    std::string notRegisteredOnLeave;   // the same found on leaving the box ("" the same text)
    bool beepsNotRegistered = true;    // a beep before that message

    // Focus on an option button also empties the box and the period (else it
    // only shows or hides the selector).
    bool optionFocusEmpties = true;
    // The selector's row is disabled for all records (else hidden); its box
    // and description keep their texts.
    bool disablesRow = false;
    // Entering the box empties the period.
    bool boxEntryEmptiesPeriod = true;
    // The lookup button empties the period first.
    bool lookupEmptiesPeriod = true;
    // A key the lookup list hands back that the table no longer holds:
    // after the button, the focus goes to the box (else it stays); after
    // Enter in the empty box, likewise.
    bool buttonMissFocusesBox = false;
    bool enterMissFocusesBox = true;
    // Enter in the empty box, and the lookup button, empty the hand-over
    // variable after use.
    bool enterEmptiesHandOver = true;
    bool buttonEmptiesHandOver = true;

    // The run: the message when one record is wanted and none given, the
    // report field the selection formula compares, and the two probes of the
    // period (bound: first day, last day, then for one record its key,
    // compared exactly as the report's selection compares text); none: the
    // report is handed over without asking.
    std::string selectionMessage;
    std::string selectionField;   // "{Venda.Cliente}"
    std::string probeAll;
    std::string probeOne;
};

// A report dialog with the record selector above the period: OptTudo (all
// records) and OptSel (one record), the entity's label, box, lookup button
// and description label, and CmdLimpar. The controls take their names from
// the row ("TxtCliente"); the dialogs give them their own names as well.
class SelectorReportDialog : public SalesReportDialog {
    // First, so that the controls below can be named from it.
    const SelectorRow row_;

public:
    ui::OptionButton OptTudo{this, row_.allName};
    ui::OptionButton OptSel{this, row_.selectName};
    ui::Label EntityLabel{this, "Lbl" + row_.noun};
    ui::TextBox EntityBox{this, row_.boxName.empty() ? "Txt" + row_.noun : row_.boxName};
    ui::Button3D LookupButton{this, "Cmd" + row_.noun};
    // Null for an entity without a description (a city).
    ui::Label* descriptionLabel() const { return description_.get(); }

    const SelectorRow& row() const { return row_; }

    // Empties the entity box and the period and puts the focus on OptTudo.
    void ClearDates() override;

    // The usual layout: the selector above the period, the buttons below.
    void layOut();
    // The wider layout: the selector above one row holding both dates.
    void layOutOneRow();

protected:
    SelectorReportDialog(std::string name, Settings settings, SelectorRow row);
    ~SelectorReportDialog() override;

    bool openTables() override;
    bool checkInputs() override;
    bool hasSales(const rt::Date& first, const rt::Date& last) const override;
    std::string selectionFormula() const override;
    bool guardInitial() override;

    // The key as it is sought: padded, proper case or capitals.
    std::string keyOf(const std::string& typed) const;

private:
    std::unique_ptr<ui::Label> description_;
    db::Recordset entity_;
    std::int16_t deleting_ = 0;   // the city box's deleting flag
    std::unique_ptr<core::NameCompletion> completion_;

    void showSelector(bool visible);
    void setDescription(const std::string& text);
    enum class Seek { Found, Missing, Failed };
    // Seeks the key; fills the description when found. A failing seek is
    // reported and empties the box.
    Seek seek(const std::string& key);
    void boxKeyPress(int& keyAscii);
    void boxLeft();
    // The lookup list, from the button or from Enter in the empty box.
    void lookup(bool fromButton);
    // The key of what the lookup handed back ("" when it is not stored).
    std::string lookedUpKey(const std::string& handedBack);
};

}  // namespace reports
