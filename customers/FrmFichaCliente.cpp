/*
 * Collects a customer code and two dates, checks them when the view button is clicked, and opens
 * the card view once LancCliente is found to hold an entry in the period. The fields form a chain:
 * a date box entered while the one before it is empty sends the focus back. The request travels
 * two ways, through the selected code and card dates kept in core and through this window's own
 * boxes, so both must stand until the modal card view returns. The boxes are then emptied for the
 * next request.
 */
#include "customers/FrmFichaCliente.h"

#include <cctype>

#include "core/Masks.h"
#include "core/CardPeriod.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmFichaClienteV.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

// The text a date box shows when nothing is typed. Every emptiness test here compares with it, so
// it must agree with the mask and prompt character set in the constructor.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* NotRegistered = "Atenção!!! Este cliente não está cadastrado. Verifique!!!";

const bool registered = core::RegisterWindow("FrmFichaCliente", [] {
    // Shown once: F6 over this window or over its card view changes nothing.
    if (ui::Instance<FrmFichaCliente>::loaded())
        return;
    ui::form<FrmFichaCliente>().show(ui::Modal);
});

void Normal(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

// Selects the whole text as well, so that typing replaces the old date; Normal undoes the colours
// when the box is left.
void Focused(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    box.selectAll();
}

}  // namespace

FrmFichaCliente::FrmFichaCliente() : ui::Form("FrmFichaCliente")
{
    setCaption("Ficha Cliente");
    setClientSize(7200, 2700);
    setKeyPreview(true);
    LblTitulo.setCaption("Ficha Financeira do Cliente");
    LblTitulo.setFontName("Times New Roman");
    LblTitulo.move(120, 60, 6900, 400);
    LblCliente.setCaption("Cliente......:");
    LblCliente.move(120, 600, 1500, 240);
    LblDataInicial.setCaption("Data Inicial.:");
    LblDataInicial.move(120, 1020, 1500, 240);
    LblDataFinal.setCaption("Data Final.:");
    LblDataFinal.move(3600, 1020, 1400, 240);
    TxtCliente.move(1680, 570, 800, 300);
    TxtCliente.setMaxLength(6);
    CmdPesquisa.move(2510, 570, 330, 300);
    CmdPesquisa.setPicture("consulta.bmp");
    TxtDescCliente.move(2880, 570, 4200, 300);
    TxtDescCliente.setMaxLength(40);
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->setMask("##/##/####");
        box->setPromptChar(U'_');
        box->setFontName("Courier New");
    }
    TxtDataInicial.move(1680, 990, 1200, 300);
    CmdCalendario.move(2910, 990, 330, 300);
    CmdCalendario.setPicture("calendario.bmp");
    TxtDataFinal.move(5040, 990, 1200, 300);
    CmdCalendario2.move(6270, 990, 330, 300);
    CmdCalendario2.setPicture("calendario.bmp");
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(1680, 1680, 1300, 500);
    CmdLimpar.setCaption("&Limpa");
    CmdLimpar.move(3120, 1680, 1300, 500);
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(4560, 1680, 1300, 500);

    core::CustomerFieldsSpec spec;
    spec.focusNext = [this] { TxtDataInicial.setFocus(); };
    // Blanks the period when the code box reports its entry, so both dates must be given again,
    // even for the same customer.
    spec.onCodeEnter = [this] {
        TxtDataInicial.setText(EmptyDate);
        TxtDataFinal.setText(EmptyDate);
    };
    spec.codeNotRegistered = spec.nameNotFound = NotRegistered;
    spec.nameLeaveWritesSelected = false;
    spec.capitals = true;
    spec.refusalEmptiesBoth = true;
    spec.silentNameLeave = true;
    spec.beepOnRefusal = false;
    spec.emptyNameEmptiesCode = false;
    spec.lookupEmptiesBoth = true;
    spec.plainColours = true;
    // Holds references to the two boxes and callbacks that capture this window. As the last member
    // declared it is destroyed first, before the boxes it works on.
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtDescCliente, std::move(spec));

    // The database has to be open before AbreTabela probes the tables. Either failure unloads the
    // window, and the early return keeps the probe from running after a failed opening.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        if (!AbreTabela())
            unload();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdPesquisa.Click = [this] {
        TxtDataInicial.setText(EmptyDate);
        TxtDataFinal.setText(EmptyDate);
        customer_->Lookup(true);
    };

    TxtDataInicial.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            TxtCliente.setFocus();
            return;
        }
        Focused(TxtDataInicial);
        // Returning to the start date discards the end date, which was chosen against the old
        // start.
        TxtDataFinal.setText(EmptyDate);
    };
    TxtDataFinal.GotFocus = [this] {
        if (TxtDataInicial.text() == EmptyDate) {
            TxtDataInicial.setFocus();
            return;
        }
        Focused(TxtDataFinal);
    };
    // Each handler captures its own box pointer by value. Enter is swallowed by zeroing the key
    // and then moves on, so the date is settled in LostFocus, as it is when the box is left by
    // mouse or Tab.
    for (ui::MaskEdBox* box : {&TxtDataInicial, &TxtDataFinal}) {
        box->KeyPress = [this](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                nextField();
            }
        };
        box->LostFocus = [this, box] { LeaveDate(*box); };
    }
    core::WireCardPeriodCalendars({TxtCliente, TxtDataInicial, CmdCalendario, TxtDataFinal, CmdCalendario2, CmdVideo});
    CmdVideo.Click = [this] { Video(); };
    CmdLimpar.Click = [this] { LimpaCampos(); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

FrmFichaCliente::~FrmFichaCliente() = default;

bool FrmFichaCliente::AbreTabela()
{
    // Opens and closes each table at once as a probe, leaving nothing open. It runs on Load and
    // again before each count in Video.
    return core::OpenTablesWithRetry([] {
        for (const char* table : {"Clientes", "LancCliente"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmFichaCliente::LimpaCampos()
{
    // Clears the boxes but leaves the code and dates kept in core as they are. The focus ends on
    // the customer, the start of the chain.
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    TxtDataInicial.setText(EmptyDate);
    TxtDataFinal.setText(EmptyDate);
    TxtCliente.setFocus();
}

void FrmFichaCliente::LeaveDate(ui::MaskEdBox& box)
{
    const bool first = &box == &TxtDataInicial;
    // A box entered out of turn loses the focus as soon as GotFocus sends it back. Without this
    // case it would be given today's date below.
    if ((first && TxtCliente.text().empty()) || (!first && TxtDataInicial.text() == EmptyDate)) {
        box.setText(EmptyDate);
        Normal(box);
        return;
    }
    Normal(box);
    std::string text = box.text();
    // An empty box takes today's date, so passing through both boxes without typing asks for a
    // period of one day, today.
    if (text == EmptyDate) {
        box.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        return;
    }
    // Characters 7 to 10 are the year: "05/03/24__" yields "24__", whose prompt marks show it is
    // incomplete. If no completion is found the text stays as typed and is judged by the check
    // below.
    if (rt::InStr(rt::Mid(text, 7, 4), "_") > 0) {
        // Completed by the shop's one date rule.
        text = core::CompleteTwoDigitYear(text, rt::today().year()).value_or(text);
        const rt::Value date = core::TextToAnyDateOrNull(text);
        if (!date.isNull())
            box.setText(rt::Format(date, "dd/mm/yyyy"));
    }
    if (core::TextToAnyDateOrNull(text).isNull()) {
        core::Beep();
        core::ShowMessage(16, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
        box.setText(EmptyDate);
        box.setFocus();
        Focused(box);
    }
}

void FrmFichaCliente::Video()
{
    // Returns nothing, so "return refuse(...)" shows the message, moves the focus and ends Video
    // in one statement.
    auto refuse = [](ui::Control& focus, const char* text) {
        core::ShowMessage(16, text);
        focus.setFocus();
    };
    if (TxtCliente.text().empty())
        return refuse(TxtCliente, "O campo referente ao cliente não deve ficar vazio.");
    if (TxtDataInicial.text() == EmptyDate)
        return refuse(TxtDataInicial, "O campo referente a data inicial não deve ficar vazio.");
    if (TxtDataFinal.text() == EmptyDate)
        return refuse(TxtDataFinal, "O campo referente a data final não deve ficar vazio.");
    if (!AbreTabela())
        return;
    const rt::Value start = core::TextToAnyDateOrNull(TxtDataInicial.text());
    const rt::Value end = core::TextToAnyDateOrNull(TxtDataFinal.text());
    // The null tests come first because toDate() is dereferenced after them. Equal days pass;
    // 06/03 to 05/03 is refused, and the end date alone is emptied.
    if (start.isNull() || end.isNull() || start.toDate()->date() > end.toDate()->date()) {
        TxtDataFinal.setText(EmptyDate);
        return refuse(TxtDataFinal, "A data final não deve ser menor que a data Inicial.");
    }
    // The count compares calendar days at both ends, so an entry late on the last day still
    // belongs to the period.
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // Entries without a processing date belong to no period.
    const rt::Value found = core::AppDatabase.scalar(
        "SELECT COUNT(*) FROM LancCliente WHERE Cliente = ? AND date(Processamento) >= date(?) "
        "AND date(Processamento) <= date(?)",
        {TxtCliente.text(), start.toDate()->date(), end.toDate()->date()});
    // With nothing to show, the customer is kept and the period alone is asked for again.
    if (found.toInt() == 0) {
        ui::setMousePointer(ui::MousePointer::Default);
        core::ShowMessage(16, "Não existe registros para este cliente neste período.");
        TxtDataInicial.setText(EmptyDate);
        TxtDataFinal.setText(EmptyDate);
        TxtDataInicial.setFocus();
        return;
    }
    // Set before the card view opens, because its Load already lists the entries by these dates.
    core::SelectedCustomerCode = TxtCliente.text();
    core::CardStartDate = TxtDataInicial.text();
    core::CardEndDate = TxtDataFinal.text();
    ui::form<FrmFichaClienteV>().show(ui::Modal);
    // Must follow the modal show: the card view reads these boxes for its captions, on every
    // refill and in the printed header.
    LimpaCampos();
    ui::setMousePointer(ui::MousePointer::Default);
}

}  // namespace customers
