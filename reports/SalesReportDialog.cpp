#include "reports/SalesReportDialog.h"

#include <cctype>
#include <exception>

#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/NameCompletion.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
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

SalesReportDialog::SalesReportDialog(std::string name, Settings settings)
    : ui::Form(std::move(name)), settings_(std::move(settings))
{
    setCaption("Relatório de Vendas");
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
        if (!openTables()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        if (!settings_.centreOnlyWhenNormal || windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        if (shift == ui::Mod::None)
            core::HandleShortcutKey(std::to_string(keyCode));
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Only a left-button release closes; the button has no click action.
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
    CmdVideo.Click = [this] { run(false); };
    CmdImpressora.Click = [this] { run(true); };

    TxtDataInicial.GotFocus = [this] {
        if (guardInitial())
            return;
        core::PaintFocused(TxtDataInicial);
        if (settings_.finalReset)
            TxtDataFinal.setText(EmptyDate);
    };
    TxtDataFinal.GotFocus = [this] {
        if (TxtDataInicial.text() == EmptyDate) {
            TxtDataInicial.setFocus();
            return;
        }
        core::PaintFocused(TxtDataFinal);
    };
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->KeyPress = [this, box](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                if (box->text() == EmptyDate)
                    box->setText(dayFirst(rt::today()));
                moveOn(*box);
            } else if (keyAscii == 10 && settings_.monthKeys) {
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
            if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
                return;
            box->setText(core::SelectedCalendarDate);
            moveOn(*box);
        };
        box->LostFocus = [this, box] { leave(*box); };
    }
    CmdDataInicial.Click = [this] { initialCalendar(); };
    CmdDataFinal.Click = [this] { finalCalendar(); };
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

std::optional<rt::Date> SalesReportDialog::BoxDate(const std::string& text)
{
    if (text.size() != 10 || text.find('_') != std::string::npos)
        return std::nullopt;
    return core::ParseTypedDate(text, rt::today().year());
}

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

void SalesReportDialog::leave(ui::MaskEdBox& box)
{
    core::PaintNormal(box);
    const std::string text = box.text();
    if (text == EmptyDate)
        return;
    bool valid = false;
    if (settings_.leaveCheck == LeaveCheck::Full) {
        valid = core::CompleteAndCheckDate(box);
    } else {
        std::optional<rt::Date> date;
        if (text.size() == 10 && text.substr(8) == "__")
            date = core::ParseTypedDate(text.substr(0, 8), rt::today().year());
        if (!date)
            date = BoxDate(text);
        if (date) {
            box.setText(dayFirst(*date));
            valid = true;
        } else {
            core::Beep();
            core::ShowMessage(16, InvalidDateText);
        }
    }
    if (!valid) {
        box.setText(EmptyDate);
        box.setFocus();
    }
}

void SalesReportDialog::initialCalendar()
{
    if (guardInitial())
        return;
    core::OpenWindow("FrmCalen");
    if (!loaded())
        return;
    if (core::SelectedCalendarDate.empty()) {
        TxtDataInicial.setFocus();
        return;
    }
    TxtDataInicial.setText(core::SelectedCalendarDate);
    if (!settings_.keepCalendarDate)
        core::SelectedCalendarDate.clear();
    TxtDataFinal.setFocus();
}

void SalesReportDialog::finalCalendar()
{
    if (TxtDataInicial.text() == EmptyDate) {
        TxtDataInicial.setFocus();
        return;
    }
    core::OpenWindow("FrmCalen");
    if (!loaded())
        return;
    const bool picked = !core::SelectedCalendarDate.empty();
    if (picked)
        TxtDataFinal.setText(core::SelectedCalendarDate);
    if (settings_.keepCalendarDate) {
        if (picked)
            CmdVideo.setFocus();
        else
            TxtDataFinal.setFocus();
    } else {
        core::SelectedCalendarDate.clear();
        if (picked)
            TxtDataFinal.setFocus();
        else
            CmdVideo.setFocus();
    }
}

bool SalesReportDialog::hasSales(const rt::Date& first, const rt::Date& last) const
{
    db::Recordset sales = core::AppDatabase.openQuery("SELECT Data FROM Venda WHERE Data >= ? AND Data <= ?",
                                                      {rt::Value(first), rt::Value(last)});
    return !(sales.bof() && sales.eof());
}

void SalesReportDialog::run(bool print)
{
    if (!checkInputs())
        return;
    if (TxtDataInicial.text() == EmptyDate) {
        core::ShowMessage(16, "Atenção!!! Você deve preencher a data inicial de processamento.");
        TxtDataInicial.setFocus();
        return;
    }
    if (TxtDataFinal.text() == EmptyDate) {
        core::ShowMessage(16, "Atenção!!! Você deve preencher a data final de processamento.");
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
    if (*last < *first) {
        core::ShowMessage(16, "A data final não deve ser menor que a data inicial.");
        TxtDataFinal.setText(EmptyDate);
        TxtDataFinal.setFocus();
        return;
    }
    {
        BusyPointer busy;
        bool any = false;
        try {
            any = hasSales(*first, *last);
        } catch (const std::exception& e) {
            // No database or no sales table: say so and leave the period as
            // typed, so the user can try again once the database is back.
            ui::setMousePointer(ui::MousePointer::Default);
            core::ShowMessage(16, std::string("Não foi possível consultar as vendas do período. ") + e.what());
            return;
        }
        if (!any) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ShowMessage(16, "Não existe registros para este intervalo de datas.");
        } else {
            auto& host = ui::form<core::VisRelatorio>();
            if (!print)
                host.Title = settings_.previewTitle + dayFirst(*first) + " a " + dayFirst(*last) + ".";
            host.FileName = core::DatabaseFolder() + settings_.reportFile;
            host.Formulas[0] = DateFormula("DataInicial", *first);
            host.Formulas[1] = DateFormula("DataFinal", *last);
            if (const std::string selection = selectionFormula(); !selection.empty())
                host.SelectionFormula = selection;
            if (print)
                host.Imprimir();
            else
                host.Visualizar();
        }
    }
    if (loaded())
        ClearDates();
}

namespace {
bool isNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

SelectorReportDialog::SelectorReportDialog(std::string name, Settings settings, SelectorRow row)
    : SalesReportDialog(std::move(name), std::move(settings)), row_(std::move(row))
{
    if (!row_.descriptionField.empty())
        description_ = std::make_unique<ui::Label>(this, "LblDesc" + row_.noun);
    OptTudo.setCaption(row_.allCaption);
    OptSel.setCaption(row_.selectCaption);
    EntityLabel.setCaption(row_.labelCaption);
    EntityBox.setMaxLength(row_.maxLength);
    CmdLimpar.setCaption("&Limpar");
    showSelector(false);

    // OptTudo first; the lookup button and the calendar buttons only after
    // the close button.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &OptTudo, &OptSel, &EntityBox, &TxtDataInicial, &TxtDataFinal, &CmdVideo, &CmdImpressora, &CmdLimpar,
             &CmdFechar, &LookupButton, &CmdDataInicial, &CmdDataFinal})
        c->setTabIndex(tab++);

    // An option button that takes the focus is the chosen one.
    OptSel.GotFocus = [this] {
        if (!OptSel.value())
            OptSel.setValue(true);
        showSelector(true);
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
            if (OptSel.value())
                EntityBox.setFocus();
            else
                TxtDataInicial.setFocus();
        };
    }

    EntityBox.GotFocus = [this] {
        core::PaintFocused(EntityBox);
        emptyPeriod();
    };
    if (row_.typeAhead)
        completion_ = std::make_unique<core::NameCompletion>(EntityBox, deleting_, row_.table, row_.keyField,
                                                             row_.maxLength, core::NameCompletion::DeleteKeys::Stop);
    EntityBox.Change = [this] {
        if (completion_)
            completion_->complete();
        else if (row_.emptyNonNumber && !EntityBox.text().empty() && !isNumber(EntityBox.text()))
            EntityBox.setText("");
        if (EntityBox.text().empty())
            setDescription("");
    };
    EntityBox.KeyPress = [this](int& keyAscii) { boxKeyPress(keyAscii); };
    EntityBox.LostFocus = [this] { boxLeft(); };
    LookupButton.Click = [this] { lookup(true); };
    CmdLimpar.Click = [this] { ClearDates(); };
}

SelectorReportDialog::~SelectorReportDialog() = default;

void SelectorReportDialog::showSelector(bool visible)
{
    EntityLabel.setVisible(visible);
    EntityBox.setVisible(visible);
    LookupButton.setVisible(visible);
    if (description_)
        description_->setVisible(visible);
}

void SelectorReportDialog::setDescription(const std::string& text)
{
    if (description_)
        description_->setCaption(text);
}

bool SelectorReportDialog::openTables()
{
    return core::OpenTablesWithRetry([this] {
        entity_ = core::AppDatabase.openTable(row_.table);
        entity_.setIndex(row_.index);
    });
}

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

bool SelectorReportDialog::seek(const std::string& key)
{
    entity_.setIndex(row_.index);
    entity_.seek("=", {rt::Value(key)});
    if (entity_.noMatch())
        return false;
    // The box holds the key as stored: a name found in other capitals
    // ("Pau D'arco" for "Pau D'Arco") would select nothing in the report,
    // whose comparison is exact.
    const rt::Value stored = entity_.field(row_.keyField);
    if (!stored.isNull() && EntityBox.text() == key && stored.toText() != key) {
        ++deleting_;
        EntityBox.setText(stored.toText());
        --deleting_;
    }
    if (!row_.descriptionField.empty()) {
        const rt::Value v = entity_.field(row_.descriptionField);
        setDescription(v.isNull() ? std::string() : v.toText());
    }
    return true;
}

void SelectorReportDialog::boxKeyPress(int& keyAscii)
{
    if (row_.key == SelectorRow::Key::UpperCase && keyAscii > 0 && keyAscii < 128)
        keyAscii = static_cast<unsigned char>(std::toupper(keyAscii));
    if (keyAscii == ui::Key::Enter) {
        keyAscii = 0;
        if (EntityBox.text().empty()) {
            lookup(false);
            return;
        }
        // The key as sought replaces the typed text (a name's new capitals
        // may complete it again).
        const std::string key = keyOf(EntityBox.text());
        if (key != EntityBox.text())
            EntityBox.setText(key);
        if (!seek(EntityBox.text())) {
            core::Beep();
            core::ShowMessage(16, row_.notRegistered);
            EntityBox.setText("");
            return;
        }
        TxtDataInicial.setFocus();
        return;
    }
    if (row_.key == SelectorRow::Key::Padded) {
        if (!(keyAscii >= '0' && keyAscii <= '9') && keyAscii != ui::Key::Back)
            keyAscii = 0;
    } else if (keyAscii == ' ' && EntityBox.text().empty()) {
        keyAscii = 0;
    }
}

void SelectorReportDialog::boxLeft()
{
    core::PaintNormal(EntityBox);
    if (EntityBox.text().empty())
        return;
    const std::string key = keyOf(EntityBox.text());
    if (key != EntityBox.text())
        EntityBox.setText(key);
    if (!seek(EntityBox.text())) {
        core::Beep();
        core::ShowMessage(16, row_.notRegistered);
        EntityBox.setText("");
        EntityBox.setFocus();
    }
}

void SelectorReportDialog::lookup(bool fromButton)
{
    if (fromButton && row_.lookupEmptiesPeriod)
        emptyPeriod();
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
    if (seek(key)) {
        EntityBox.setText(key);
        TxtDataInicial.setFocus();
    } else if (fromButton ? row_.buttonMissFocusesBox : row_.enterMissFocusesBox) {
        EntityBox.setFocus();
    }
    if (fromButton || row_.enterEmptiesHandOver)
        row_.handOver->clear();
}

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
    OptTudo.setFocus();
}

bool SelectorReportDialog::guardInitial()
{
    if (OptSel.value() && EntityBox.text().empty()) {
        EntityBox.setFocus();
        return true;
    }
    return false;
}

bool SelectorReportDialog::checkInputs()
{
    if (OptSel.value() && EntityBox.text().empty()) {
        core::ShowMessage(16, row_.selectionMessage);
        EntityBox.setFocus();
        return false;
    }
    return true;
}

bool SelectorReportDialog::hasSales(const rt::Date& first, const rt::Date& last) const
{
    db::Params params{rt::Value(first), rt::Value(last)};
    if (OptSel.value())
        params.emplace_back(EntityBox.text());
    return !core::AppDatabase.scalar(OptSel.value() ? row_.probeOne : row_.probeAll, params).isNull();
}

std::string SelectorReportDialog::selectionFormula() const
{
    if (!OptSel.value())
        return {};
    return row_.selectionField + " = " + report::Formula::quote(EntityBox.text());
}

}  // namespace reports
