/*
 * Asks for a period, checks it, and hands a report file with its two date formulas to the
 * VisRelatorio form for preview or printing. SalesReportDialog wires the date boxes, calendar
 * buttons and run; its Settings decide the texts and the variations. SelectorReportDialog adds a
 * choice between all records and one entity, whose key is sought in a table opened at load. It
 * joins the common run through hooks: openTables, guardInitial, checkInputs, hasSales and
 * selectionFormula. The calendar and lookup windows answer through shared strings, which are read
 * once the window returns.
 */
#include "reports/SalesReportDialog.h"

#include <cctype>
#include <exception>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/NameCompletion.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/report/Formula.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace reports {

namespace {
constexpr const char* InvalidDateText = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";

std::string dayFirst(const rt::Date& d)
{
    return rt::Format(rt::Value(d), "dd/mm/yyyy");
}

// The month must be 1 to 12, as it indexes the table. Century years are leap only when divisible
// by 400: February has 29 days in 2000 but 28 in 1900.
int daysIn(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The pointer goes back to the default however the run ends.
struct BusyPointer {
    BusyPointer() { ui::setMousePointer(ui::MousePointer::ArrowHourglass); }
    ~BusyPointer() { ui::setMousePointer(ui::MousePointer::Default); }
};
}  // namespace

// Only sets up captions, masks and handlers; positions come from a layout method called
// afterwards. The handlers run later, on a fully built form, so the hooks they call reach the
// derived class.
SalesReportDialog::SalesReportDialog(std::string name, Settings settings)
    : ui::Form(std::move(name)), settings_(std::move(settings))
{
    setCaption(settings_.caption);
    setKeyPreview(true);
    setClientSize(5400, 3300);
    LblTitulo.setCaption(settings_.heading);
    LblTitulo.setFontBold(true);
    LblTitulo.setFontSize(12);
    LblTitulo.setAlignment(ui::Alignment::Center);
    LblTitulo.move(120, 120, 5160, 375);
    LblDataInicial.setCaption(settings_.initialCaption);
    LblDataFinal.setCaption(settings_.finalCaption);
    CmdVideo.setCaption("&Vídeo");
    CmdImpressora.setCaption("&Impressora");
    // Visibility is settled here because placeButtons leaves hidden buttons out of the row.
    CmdImpressora.setVisible(settings_.printButton);
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.setVisible(settings_.clearButton);
    CmdFechar.setCaption(settings_.closeCaption);
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
        box->setFont({.name = "Courier New", .size = 9});
    }

    Load = [this] {
        if (settings_.busyLoad)
            ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        if (settings_.reopenDatabase)
            core::OpenSystemDatabase();
        // Without its tables the form closes itself at once, with the pointer put back first.
        if (!openTables()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        if (!settings_.centreOnlyWhenNormal || windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        // The shortcut handler gets the key code as decimal text, for unmodified keys only unless
        // the settings forward them all. Escape closes the form with or without a modifier.
        if (shift == ui::Mod::None || settings_.forwardsEveryKey)
            core::HandleShortcutKey(std::to_string(keyCode));
        if (keyCode == ui::Key::Escape)
            unload();
    };
    if (settings_.closeOnClick) {
        CmdFechar.Click = [this] { unload(); };
    } else {
        // Only a left-button release closes; the button has no click action.
        CmdFechar.MouseUp = [this](int button, int, int, int) {
            if (button == ui::Mouse::Left)
                unload();
        };
    }
    CmdVideo.Click = [this] { core::ReportingFailures([this] { run(false); }); };
    CmdImpressora.Click = [this] { core::ReportingFailures([this] { run(true); }); };
    CmdLimpar.Click = [this] { ClearDates(); };

    TxtDataInicial.GotFocus = [this] {
        // A true guardInitial has already moved the focus elsewhere, so the box must be neither
        // painted nor allowed to reset anything.
        if (guardInitial())
            return;
        core::PaintFocused(TxtDataInicial);
        // With finalReset, going back to the initial date discards the final one, which then has
        // to be entered again.
        if (settings_.finalReset)
            TxtDataFinal.setText(EmptyDate);
        if (settings_.initialEntryClearsCalendar)
            core::SelectedCalendarDate.clear();
    };
    TxtDataFinal.GotFocus = [this] {
        // The final date cannot be entered before the initial one: the focus is sent back while
        // that box is empty.
        if (TxtDataInicial.text() == EmptyDate) {
            TxtDataInicial.setFocus();
            return;
        }
        core::PaintFocused(TxtDataFinal);
    };
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->KeyPress = [this, box](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                // Zeroing the character swallows the key. Enter in an empty box means today; a
                // typed text is checked by leave when the focus moves on.
                keyAscii = 0;
                if (box->text() == EmptyDate)
                    box->setText(dayFirst(rt::today()));
                moveOn(*box);
            } else if (keyAscii == 10 && settings_.monthKeys) {
                // Character 10 fills in a month boundary. On 15/02/2024 the initial box gets
                // 01/02/2024; the final box takes the month of the initial date, so 10/02/2024
                // there gives 29/02/2024.
                keyAscii = 0;
                const rt::Date today = rt::today();
                if (box == &TxtDataInicial) {
                    box->setText(dayFirst(rt::Date(today.year(), today.month(), 1)));
                } else {
                    // The final box has the focus only after the initial one
                    // was left holding a valid date.
                    const auto first = BoxDate(TxtDataInicial.text());
                    const rt::Date base = first ? *first : today;
                    box->setText(dayFirst(rt::Date(base.year(), base.month(), daysIn(base.month(), base.year()))));
                }
                moveOn(*box);
            }
        };
        box->KeyDown = [this, box](int& keyCode, int) {
            // F2 reuses the last calendar pick, which is still there only if the calendar rule
            // kept it. With no pick the key does nothing here.
            if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
                return;
            box->setText(core::SelectedCalendarDate);
            moveOn(*box);
        };
        box->LostFocus = [this, box] { leave(*box); };
    }
    CmdDataInicial.Click = [this] { calendar(true); };
    CmdDataFinal.Click = [this] { calendar(false); };
}

void SalesReportDialog::layOutPeriod()
{
    LblDataInicial.move(600, 765, 1515, 255);
    TxtDataInicial.move(2160, 720, 1335, 315);
    CmdDataInicial.move(3540, 720, 375, 315);
    LblDataFinal.move(600, 1245, 1515, 255);
    TxtDataFinal.move(2160, 1200, 1335, 315);
    CmdDataFinal.move(3540, 1200, 375, 315);
    Lne0.move(120, 600, 5160, 0);
    Lne1.move(120, 1680, 5160, 0);
    Lne2.move(120, 600, 0, 1080);
    Lne3.move(5280, 600, 0, 1080);
    placeButtons(5400, 0, 2040, 1320);
}

// Spreads the visible buttons evenly, with step as the distance between left edges. Four buttons
// with width 5400, margin 0 and step 1320 start at (5400 - 5280) / 2 = 60, three at 720. The
// margin moves the row right by half its value; when it equals the gap, step less 1215, the row is
// exactly centred.
void SalesReportDialog::placeButtons(int width, int margin, int top, int step)
{
    std::vector<ui::Button3D*> shown;
    for (ui::Button3D* b : {&CmdVideo, &CmdImpressora, &CmdLimpar, &CmdFechar})
        if (b->visible())
            shown.push_back(b);
    int left = (width - static_cast<int>(shown.size()) * step + margin) / 2;
    for (ui::Button3D* b : shown) {
        b->move(left, top, 1215, 375);
        left += step;
    }
}

void SalesReportDialog::orderTabs(std::initializer_list<ui::Control*> controls)
{
    int tab = 0;
    for (ui::Control* c : controls)
        c->setTabIndex(tab++);
}

void SalesReportDialog::ClearDates()
{
    emptyPeriod();
    TxtDataInicial.setFocus();
}

void SalesReportDialog::emptyPeriod()
{
    TxtDataInicial.setText(EmptyDate);
    TxtDataFinal.setText(EmptyDate);
}

// Accepts only a completely filled box: ten characters with no prompt character left. "01/02/202_"
// therefore gives no date, even though part of it could be read.
std::optional<rt::Date> SalesReportDialog::BoxDate(const std::string& text)
{
    if (text.size() != 10 || text.find('_') != std::string::npos)
        return std::nullopt;
    // The period goes to the report as Date(yyyy, mm, dd), which takes the
    // years 100 to 9999 only: an earlier one is no date for these boxes.
    const auto date = core::ParseTypedDate(text, rt::today().year());
    if (!date || date->year() < 100)
        return std::nullopt;
    return date;
}

// Builds the text of a report formula, so 5 March 2024 under DataInicial becomes "DataInicial =
// Date(2024, 03, 05)".
std::string SalesReportDialog::DateFormula(const std::string& name, const rt::Date& date)
{
    return name + " = Date(" + rt::Format(rt::Value(date), "yyyy, mm, dd") + ")";
}

void SalesReportDialog::moveOn(ui::MaskEdBox& box)
{
    if (&box == &TxtDataInicial)
        TxtDataFinal.setFocus();
    else
        CmdVideo.setFocus();
}

// Checks a date box when it loses the focus. An empty box passes without a message, so the user
// can move about freely; run is what insists on both dates. A valid date is rewritten in full, and
// an invalid one is emptied and gets the focus back.
void SalesReportDialog::leave(ui::MaskEdBox& box)
{
    core::PaintNormal(box);
    const std::string text = box.text();
    if (text == EmptyDate)
        return;
    std::optional<rt::Date> date;
    // The full check lets CompleteDateText fill in a partial entry before BoxDate judges it.
    if (settings_.leaveCheck == LeaveCheck::Full) {
        if (const auto full = core::CompleteDateText(text, rt::today()))
            date = BoxDate(*full);
    } else {
        const int around = rt::today().year();
        // The short check completes only a two-digit year: "05/03/24__" is cut to "05/03/24" and
        // read relative to the current year. Other texts must already be complete.
        if (text.size() == 10 && text.substr(8) == "__")
            date = core::ParseTypedDate(text.substr(0, 8), around);
        if (!date)
            date = BoxDate(text);
    }
    if (date) {
        // The four-digit form is what BoxDate needs when run reads the box again.
        box.setText(dayFirst(*date));
        return;
    }
    core::Beep();
    core::ShowMessage(16, InvalidDateText);
    box.setText(EmptyDate);
    box.setFocus();
}

SalesReportDialog::CalendarRule SalesReportDialog::calendarRule(bool initial) const
{
    // A rule given in the settings for this box replaces the defaults below as a whole.
    if (const auto& own = initial ? settings_.initialCalendar : settings_.finalCalendar)
        return *own;
    // The keep buttons leave the pick for F2; the clear buttons empty it and,
    // on the final box, swap the two focus targets.
    if (initial)
        return {.keepPick = settings_.keepCalendarDate, .afterPick = Focus::Final, .withoutPick = Focus::Initial};
    if (settings_.keepCalendarDate)
        return {.keepPick = true, .afterPick = Focus::Video, .withoutPick = Focus::Final};
    return {.afterPick = Focus::Final, .withoutPick = Focus::Video};
}

void SalesReportDialog::calendar(bool initial)
{
    // The calendar obeys the same order as the boxes: the initial one asks guardInitial, the final
    // one needs an initial date first.
    if (initial ? guardInitial() : TxtDataInicial.text() == EmptyDate) {
        if (!initial)
            TxtDataInicial.setFocus();
        return;
    }
    const CalendarRule rule = calendarRule(initial);
    // Emptying the shared date first means that a date found afterwards was picked during this
    // visit.
    if (rule.clearBefore)
        core::SelectedCalendarDate.clear();
    core::OpenWindow("FrmCalen");
    // This dialog may have been closed while the calendar was open; its boxes and focus are then
    // left alone.
    if (!loaded())
        return;
    const bool picked = !core::SelectedCalendarDate.empty();
    if (picked) {
        (initial ? TxtDataInicial : TxtDataFinal).setText(core::SelectedCalendarDate);
        if (!rule.keepPick)
            core::SelectedCalendarDate.clear();
    }
    switch (picked ? rule.afterPick : rule.withoutPick) {
    case Focus::Initial: TxtDataInicial.setFocus(); break;
    case Focus::Final: TxtDataFinal.setFocus(); break;
    case Focus::Video: CmdVideo.setFocus(); break;
    case Focus::Stay: break;
    }
}

void SalesReportDialog::completeHandOver(core::VisRelatorio& host, bool)
{
    if (const std::string selection = selectionFormula(); !selection.empty())
        host.SelectionFormula = selection;
}

// An empty probe skips the query and lets the report run even for a period without rows. Otherwise
// the query gets the first and last date in that order, and a Null result means nothing to report.
bool SalesReportDialog::hasSales(const rt::Date& first, const rt::Date& last) const
{
    if (settings_.probe.empty())
        return true;
    return !core::AppDatabase.scalar(settings_.probe, {rt::Value(first), rt::Value(last)}).isNull();
}

// Runs the report once the entity, both dates and their order have passed, stopping at the first
// failure with the focus on the box to correct. After a report or an empty period the dates are
// cleared; a failed query clears them only for a database error with probeFailureClears set.
void SalesReportDialog::run(bool print)
{
    if (!checkInputs())
        return;
    if (TxtDataInicial.text() == EmptyDate) {
        core::ShowMessage(16, settings_.emptyInitialText);
        TxtDataInicial.setFocus();
        return;
    }
    if (TxtDataFinal.text() == EmptyDate) {
        core::ShowMessage(16, settings_.emptyFinalText);
        TxtDataFinal.setFocus();
        return;
    }
    // A box set by the program may hold a text that never passed the leave
    // check; refuse it as an invalid date rather than reading garbage.
    const auto first = BoxDate(TxtDataInicial.text());
    const auto last = BoxDate(TxtDataFinal.text());
    for (auto [date, box] : {std::pair{first, &TxtDataInicial}, std::pair{last, &TxtDataFinal}}) {
        if (!date) {
            core::ShowMessage(16, InvalidDateText);
            box->setText(EmptyDate);
            box->setFocus();
            return;
        }
    }
    // Equal dates are allowed and give a one-day period. Only the final box is emptied, so the
    // initial date need not be typed again.
    if (*last < *first) {
        core::ShowMessage(16, settings_.orderText);
        TxtDataFinal.setText(EmptyDate);
        TxtDataFinal.setFocus();
        return;
    }
    {
        // Lives only in this inner block, so the default pointer is back before the boxes are
        // cleared below.
        BusyPointer busy;
        bool any = false;
        bool failed = false;
        try {
            any = hasSales(*first, *last);
        } catch (const std::exception& e) {
            // The message box waits for the user, so the hourglass is removed before it and not
            // left to the destructor.
            ui::setMousePointer(ui::MousePointer::Default);
            const auto* dbError = dynamic_cast<const db::Error*>(&e);
            if (!settings_.probeFailureClears || !dbError) {
                // No database or no sales table: say so and leave the period
                // as typed, so the user can try again once the database is back.
                core::ShowMessage(16, std::string("Não foi possível consultar as vendas do período. ") + e.what());
                // Returning here skips the clearing at the end, which is what keeps the typed
                // period.
                return;
            }
            core::ReportDatabaseFailure(*dbError);
            failed = true;
        }
        if (failed) {
            // Reported above; the run ends as an empty period does.
        } else if (!any) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ShowMessage(16, settings_.noRowsText);
        } else {
            auto& host = ui::form<core::VisRelatorio>();
            // A printout gets a title only with titleInPrint. With periodInTitle the title ends in
            // the dates, as in "01/02/2024 a 29/02/2024.".
            if (!print || settings_.titleInPrint)
                host.Title = settings_.periodInTitle
                                 ? settings_.previewTitle + dayFirst(*first) + " a " + dayFirst(*last) + "."
                                 : settings_.previewTitle;
            // A separate print file replaces the report file for printing only; when none is set,
            // both use the same one.
            host.FileName = core::DatabaseFolder() +
                            (print && !settings_.printFile.empty() ? settings_.printFile : settings_.reportFile);
            if (settings_.handsDataFile)
                host.DataFile = core::AppDatabase.path();
            host.Formulas[0] = DateFormula("DataInicial", *first);
            host.Formulas[1] = DateFormula("DataFinal", *last);
            // Called after the title, file and date formulas are set and before the output starts,
            // so an override can add to them or replace them.
            completeHandOver(host, print);
            if (print)
                host.Imprimir();
            else
                host.Visualizar();
        }
    }
    // The form may have been closed during the preview, and clearing also sets the focus.
    if (loaded())
        ClearDates();
}

namespace {
// True for one or more plain digits; an empty text, a sign or a decimal separator makes it false.
bool isNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

SelectorReportDialog::SelectorReportDialog(std::string name, Settings settings, SelectorRow row)
    : SalesReportDialog(std::move(name), std::move(settings)), row_(std::move(row))
{
    // The label exists only when the table supplies a description, so every use of description_
    // tests it first.
    if (!row_.descriptionField.empty())
        description_ = std::make_unique<ui::Label>(this, "LblDesc" + row_.noun);
    OptTudo.setCaption(row_.allCaption);
    OptSel.setCaption(row_.selectCaption);
    EntityLabel.setCaption(row_.labelCaption);
    EntityBox.setMaxLength(row_.maxLength);
    // Shown whatever the settings say, and before the layout methods count the visible buttons.
    CmdLimpar.setVisible(true);
    showSelector(false);

    // OptTudo first; the lookup button and the calendar buttons only after
    // the close button.
    orderTabs({&OptTudo, &OptSel, &EntityBox, &TxtDataInicial, &TxtDataFinal, &CmdVideo, &CmdImpressora, &CmdLimpar,
               &CmdFechar, &LookupButton, &CmdDataInicial, &CmdDataFinal});

    // An option button that takes the focus is the chosen one.
    OptSel.GotFocus = [this] {
        if (!OptSel.value())
            OptSel.setValue(true);
        showSelector(true);
        // With optionFocusEmpties, merely returning to an option button discards the entity and
        // the period.
        if (row_.optionFocusEmpties) {
            EntityBox.setText("");
            emptyPeriod();
        }
    };
    OptTudo.GotFocus = [this] {
        if (!OptTudo.value())
            OptTudo.setValue(true);
        showSelector(false);
        if (row_.optionFocusEmpties) {
            EntityBox.setText("");
            emptyPeriod();
        }
    };
    for (ui::OptionButton* option : {&OptSel, &OptTudo}) {
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // Enter follows the choice: to the entity box when one record is wanted, otherwise
            // straight to the initial date.
            if (OptSel.value())
                EntityBox.setFocus();
            else
                TxtDataInicial.setFocus();
        };
    }

    EntityBox.GotFocus = [this] {
        core::PaintFocused(EntityBox);
        if (row_.boxEntryEmptiesPeriod)
            emptyPeriod();
    };
    if (row_.typeAhead)
        completion_ = std::make_unique<core::NameCompletion>(EntityBox, deleting_, row_.table, row_.keyField,
                                                             row_.maxLength, core::NameCompletion::DeleteKeys::Stop);
    EntityBox.Change = [this] {
        // Completion and the number check exclude each other. Emptying the box may raise Change
        // again, but the text is then empty and the check no longer applies.
        if (completion_)
            completion_->complete();
        else if (row_.emptyNonNumber && !EntityBox.text().empty() && !isNumber(EntityBox.text()))
            EntityBox.setText("");
        // The description belongs to the text in the box, so it goes when the text goes.
        if (EntityBox.text().empty())
            setDescription("");
    };
    EntityBox.KeyPress = [this](int& keyAscii) { boxKeyPress(keyAscii); };
    EntityBox.LostFocus = [this] { boxLeft(); };
    LookupButton.Click = [this] { lookup(true); };
}

SelectorReportDialog::~SelectorReportDialog() = default;

// Depending on disablesRow, the entity row is greyed out or hidden when all records are chosen.
void SelectorReportDialog::showSelector(bool visible)
{
    std::vector<ui::Control*> row{&EntityLabel, &EntityBox, &LookupButton};
    if (description_)
        row.push_back(description_.get());
    for (ui::Control* c : row) {
        if (row_.disablesRow)
            c->setEnabled(visible);
        else
            c->setVisible(visible);
    }
}

void SelectorReportDialog::setDescription(const std::string& text)
{
    if (description_)
        description_->setCaption(text);
}

// Keeps the entity table open for the later seeks. The result goes back to the Load handler, which
// closes the form when it is false.
bool SelectorReportDialog::openTables()
{
    return core::OpenTablesWithRetry([this] {
        entity_ = core::AppDatabase.openTable(row_.table);
        entity_.setIndex(row_.index);
    });
}

// Turns typed text into the form in which keys are sought. With a length of 5, a padded "42"
// becomes "00042"; a text with other characters or already full length stays as typed.
std::string SelectorReportDialog::keyOf(const std::string& typed) const
{
    switch (row_.key) {
    case SelectorRow::Key::Padded:
        if (isNumber(typed) && static_cast<int>(typed.size()) < row_.maxLength)
            return std::string(static_cast<std::size_t>(row_.maxLength) - typed.size(), '0') + typed;
        return typed;
    case SelectorRow::Key::ProperCase:
        return rt::ProperCase(typed);
    case SelectorRow::Key::UpperCase:
        return rt::UCase(typed);
    }
    return typed;
}

// Positions entity_ on the key and fills the description. Failed means the error was already
// reported and the box emptied, so callers add their "not registered" message only for Missing.
SelectorReportDialog::Seek SelectorReportDialog::seek(const std::string& key)
{
    try {
        // Set again for each seek, because lookedUpKey may have left the table on another index.
        entity_.setIndex(row_.index);
        entity_.seek("=", {rt::Value(key)});
    } catch (const db::Error& e) {
        // A table another workstation holds, a file gone: said, and the box
        // emptied rather than taken for a record not registered.
        core::ReportDatabaseFailure(e);
        EntityBox.setText("");
        return Seek::Failed;
    }
    if (entity_.noMatch())
        return Seek::Missing;
    // The box holds the key as stored: a name found in other capitals
    // ("Pau D'arco" for "Pau D'Arco") would select nothing in the report,
    // whose comparison is exact.
    const rt::Value stored = entity_.field(row_.keyField);
    // Only a box that holds the sought key is corrected; during a lookup it may still show
    // something else.
    if (!stored.isNull() && EntityBox.text() == key && stored.toText() != key) {
        // The counter was also handed to the completion; it is raised just while the stored text
        // is written.
        ++deleting_;
        EntityBox.setText(stored.toText());
        --deleting_;
    }
    if (!row_.descriptionField.empty()) {
        const rt::Value v = entity_.field(row_.descriptionField);
        setDescription(v.isNull() ? std::string() : v.toText());
    }
    return Seek::Found;
}

void SelectorReportDialog::boxKeyPress(int& keyAscii)
{
    // Only character codes 1 to 127 are converted, so accented letters pass through unchanged.
    if ((row_.key == SelectorRow::Key::UpperCase || row_.capitals) && keyAscii > 0 && keyAscii < 128)
        keyAscii = static_cast<unsigned char>(std::toupper(keyAscii));
    if (keyAscii == ui::Key::Enter) {
        keyAscii = 0;
        // Enter in an empty box opens the lookup window in place of a search.
        if (EntityBox.text().empty()) {
            lookup(false);
            return;
        }
        // The key as sought replaces the typed text (a name's new capitals
        // may complete it again).
        const std::string key = keyOf(EntityBox.text());
        if (key != EntityBox.text())
            EntityBox.setText(key);
        // The text is read from the box again, since setting it may have triggered the completion.
        const Seek found = seek(EntityBox.text());
        if (found == Seek::Missing) {
            if (row_.beepsNotRegistered)
                core::Beep();
            core::ShowMessage(16, row_.notRegistered);
            EntityBox.setText("");
        }
        // After a missing or failed search the box is empty and keeps the focus.
        if (found != Seek::Found)
            return;
        TxtDataInicial.setFocus();
        return;
    }
    if (row_.key == SelectorRow::Key::Padded) {
        // Backspace must pass here, or typing errors could not be corrected. Keys that are not
        // padded refuse only a leading space.
        if (row_.digitsOnly && !(keyAscii >= '0' && keyAscii <= '9') && keyAscii != ui::Key::Back)
            keyAscii = 0;
    } else if (keyAscii == ' ' && EntityBox.text().empty()) {
        keyAscii = 0;
    }
}

// Applies the same search as Enter when the box is left in another way, possibly with its own
// message. An empty box may be left, so the user is not trapped; guardInitial and checkInputs ask
// for the entity later.
void SelectorReportDialog::boxLeft()
{
    core::PaintNormal(EntityBox);
    if (EntityBox.text().empty())
        return;
    const std::string key = keyOf(EntityBox.text());
    if (key != EntityBox.text())
        EntityBox.setText(key);
    const Seek found = seek(EntityBox.text());
    if (found == Seek::Missing) {
        if (row_.beepsNotRegistered)
            core::Beep();
        core::ShowMessage(16, row_.notRegisteredOnLeave.empty() ? row_.notRegistered : row_.notRegisteredOnLeave);
        EntityBox.setText("");
    }
    if (found != Seek::Found)
        EntityBox.setFocus();
}

// Opens the lookup window and takes over its choice. The row's flags give the button and the Enter
// key separate behaviour after a miss and for the handed-back text.
void SelectorReportDialog::lookup(bool fromButton)
{
    if (fromButton && row_.lookupEmptiesPeriod)
        emptyPeriod();
    // Cleared first, so that a text found after the window closes is a choice made there.
    row_.handOver->clear();
    core::OpenWindow(row_.lookupWindow);
    if (!loaded())
        return;
    if (row_.handOver->empty()) {
        if (fromButton)
            EntityBox.setFocus();
        return;
    }
    const std::string key = lookedUpKey(*row_.handOver);
    // The box is filled only once the record is found. Its text is then not empty, so the Change
    // handler leaves the new description in place.
    if (seek(key) == Seek::Found) {
        EntityBox.setText(key);
        TxtDataInicial.setFocus();
    } else if (fromButton ? row_.buttonMissFocusesBox : row_.enterMissFocusesBox) {
        EntityBox.setFocus();
    }
    // Clearing or keeping the handed-back text is a separate setting for each way in.
    if (fromButton ? row_.buttonEmptiesHandOver : row_.enterEmptiesHandOver)
        row_.handOver->clear();
}

void SelectorReportDialog::layOut()
{
    setClientSize(6600, 3840);
    LblTitulo.move(120, 120, 6360, 375);
    OptTudo.move(360, 660, 2895, 255);
    OptSel.move(3480, 660, 2895, 255);
    EntityLabel.move(360, 1125, 1335, 255);
    // Keys longer than 8 characters get the wide box. The lookup button follows 45 units after it:
    // 1740 + 2655 + 45 = 4440, or 1740 + 1095 + 45 = 2880. The description takes the rest, 1440 or
    // 3000 units.
    EntityBox.move(1740, 1080, row_.maxLength > 8 ? 2655 : 1095, 315);
    const int after = row_.maxLength > 8 ? 4440 : 2880;
    LookupButton.move(after, 1080, 375, 315);
    if (description_)
        description_->move(after + 480, 1125, 6360 - after - 480, 255);
    LblDataInicial.move(360, 1665, 1335, 255);
    TxtDataInicial.move(1740, 1620, 1335, 315);
    CmdDataInicial.move(3120, 1620, 375, 315);
    LblDataFinal.move(360, 2145, 1335, 255);
    TxtDataFinal.move(1740, 2100, 1335, 315);
    CmdDataFinal.move(3120, 2100, 375, 315);
    Lne0.move(120, 540, 6360, 0);
    Lne1.move(120, 2640, 6360, 0);
    Lne2.move(120, 540, 0, 2100);
    Lne3.move(6480, 540, 0, 2100);
    placeButtons(6600, 360, 3000, 1500);
}

// Puts both dates side by side on one line. Unlike layOut, it gives the entity box a fixed width
// whatever the key length.
void SelectorReportDialog::layOutOneRow()
{
    setClientSize(7575, 3360);
    LblTitulo.move(240, 120, 7095, 375);
    OptTudo.move(720, 660, 2895, 255);
    OptSel.move(4200, 660, 2895, 255);
    EntityLabel.move(240, 1125, 1575, 255);
    EntityBox.move(1920, 1080, 1095, 330);
    LookupButton.move(3060, 1080, 375, 330);
    if (description_)
        description_->move(3540, 1125, 3855, 255);
    LblDataInicial.move(240, 1665, 1575, 255);
    TxtDataInicial.move(1920, 1620, 1335, 330);
    CmdDataInicial.move(3360, 1620, 375, 330);
    LblDataFinal.move(3840, 1665, 1575, 255);
    TxtDataFinal.move(5520, 1620, 1335, 330);
    CmdDataFinal.move(6960, 1620, 375, 330);
    Lne0.move(120, 540, 7335, 0);
    Lne1.move(120, 2160, 7335, 0);
    Lne2.move(120, 540, 0, 1620);
    Lne3.move(7455, 540, 0, 1620);
    // The margin 585 is the gap 1800 - 1215, so four buttons run from 480 to 7095 and leave 480
    // free on either side.
    placeButtons(7575, 585, 2520, 1800);
}

// Translates what the lookup window returned into the table's key when the two differ, by seeking
// it on lookupIndex and reading keyField. An unknown value or a Null key gives an empty text.
std::string SelectorReportDialog::lookedUpKey(const std::string& handedBack)
{
    if (row_.lookupIndex.empty())
        return handedBack;
    entity_.setIndex(row_.lookupIndex);
    entity_.seek("=", {rt::Value(handedBack)});
    if (entity_.noMatch())
        return {};
    const rt::Value key = entity_.field(row_.keyField);
    return key.isNull() ? std::string() : key.toText();
}

void SelectorReportDialog::ClearDates()
{
    EntityBox.setText("");
    emptyPeriod();
    // The focus does more than move the cursor: the handler of OptTudo also selects it and hides
    // or disables the entity row.
    OptTudo.setFocus();
}

// Stops entry of the initial date while one record is wanted but none is given. True tells the
// caller that the focus has already moved.
bool SelectorReportDialog::guardInitial()
{
    if (OptSel.value() && EntityBox.text().empty()) {
        EntityBox.setFocus();
        return true;
    }
    return false;
}

// The same condition as guardInitial, but with a message, since here the user has asked for the
// report.
bool SelectorReportDialog::checkInputs()
{
    if (OptSel.value() && EntityBox.text().empty()) {
        core::ShowMessage(16, row_.selectionMessage);
        EntityBox.setFocus();
        return false;
    }
    return true;
}

// An empty probeAll switches off the check for both choices. The query for one record takes the
// entity key as a third parameter after the two dates.
bool SelectorReportDialog::hasSales(const rt::Date& first, const rt::Date& last) const
{
    if (row_.probeAll.empty())
        return true;
    db::Params params{rt::Value(first), rt::Value(last)};
    if (OptSel.value())
        params.emplace_back(EntityBox.text());
    return !core::AppDatabase.scalar(OptSel.value() ? row_.probeOne : row_.probeAll, params).isNull();
}

std::string SelectorReportDialog::selectionFormula() const
{
    if (!OptSel.value())
        return {};
    // The key is quoted as a formula literal and compared exactly, so it relies on seek having put
    // the stored spelling in the box.
    return row_.selectionField + " = " + report::Formula::quote(EntityBox.text());
}

}  // namespace reports
