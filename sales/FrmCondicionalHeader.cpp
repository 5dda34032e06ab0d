// The header of a conditional sale: its number (which also brings a stored
// conditional back), date, customer and seller, filled in that order.
#include "core/DateBox.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/FrmCondicional.h"

namespace sales {

namespace {

constexpr const char* EmptyDate = "__/__/____";

std::string Code(long number)
{
    return rt::PadCode(rt::Value(static_cast<std::int64_t>(number)), 6);
}

// A code box holds a number or nothing: anything else empties it.
void KeepNumeric(ui::TextBox& box)
{
    if (!box.text().empty() && !rt::IsNumeric(box.text()))
        box.setText("");
}

void PaintSystem(ui::TextBox& box)
{
    box.setBackColor(ui::colors::WindowBackground);
    box.setForeColor(ui::colors::WindowText);
}

// A space typed into an empty box inserts nothing.
bool SwallowLeadingSpace(ui::TextBox& box, int& keyAscii)
{
    if (keyAscii == ui::Key::Space && box.text().empty()) {
        keyAscii = 0;
        return true;
    }
    return false;
}

} // namespace

void FrmCondicional::wireHeader()
{
    CmdCodigo.setHint("Abre uma tela de consulta de condicionais cadastradas.");
    MovData.setHint("Digite aqui a data de efetuamento da condicional.");
    CmdData.setHint("Clique aqui p/ selecionar uma data no calendário.");
    TxtCliente.setHint("Digite aqui o código do cliente ou Pressione <Enter> p/ consultar.");
    CmdCliente.setHint("Abre uma tela de consulta de clientes cadastrados.");
    TxtDescCliente.setHint("Digite aqui o nome do cliente ou pressione <Enter> para consultar.");
    TxtVendedor.setHint("Digite aqui o código do vendedor ou Pressione <Enter> p/ consultar.");
    LblDescVendedor.setHint("Informa o nome do vendedor selecionado.");

    // --- Number -------------------------------------------------------------
    // A read that fails on the way in (the unfinished conditional sought,
    // the next number) is said, never left to end the clerk's action unsaid.
    TxtCodigo.GotFocus = [this] { core::ReportingFailures([this] { TxtCodigo_GotFocus(); }); };
    TxtCodigo.LostFocus = [this] { core::ReportingFailures([this] { TxtCodigo_LostFocus(); }); };
    TxtCodigo.Change = [this] {
        if (TxtCodigo.text().empty()) {
            // Not cancelled (the clerk said No, or the cancel failed): the
            // conditional stays, and so does its number.
            if (!TxtCodigo.locked() && !ClearingScreen && !LimpaCampos() && ConditionalStarted
                && !ShownConditionalNumber(shown_).empty()) {
                TxtCodigo.setText(rt::PadCode(ShownConditionalNumber(shown_), 6));
                TxtCodigo.selectAll();
            }
            return;
        }
        // A letter typed over the number of the conditional being entered
        // gives its number back: emptied, the box would ask to cancel it.
        if (!rt::IsNumeric(TxtCodigo.text()) && ConditionalStarted && !ShownConditionalNumber(shown_).empty()) {
            TxtCodigo.setText(rt::PadCode(ShownConditionalNumber(shown_), 6));
            TxtCodigo.selectAll();
            return;
        }
        KeepNumeric(TxtCodigo);
    };
    proposed_.watch(TxtCodigo);
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (SwallowLeadingSpace(TxtCodigo, keyAscii))
            return;
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            core::ReportingFailures([this] { TxtCodigo_Enter(); });
        }
    };
    CmdCodigo.Click = [this] { CmdCodigo_Click(); };

    // --- Date ---------------------------------------------------------------
    TxtData.GotFocus = [this] { core::PaintFocused(TxtData); };
    TxtData.LostFocus = [this] { TxtData_LostFocus(); };
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2)
            return;
        core::OpenWindow("FrmCalen");
        if (!core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            TxtCliente.setFocus();
        }
    };
    TxtData.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtData.text() == EmptyDate)
            ConditionalDay.fill();
        TxtCliente.setFocus();
    };
    CmdData.Click = [this] {
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (!core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            TxtCliente.setFocus();
        } else {
            TxtData.setFocus();
        }
    };

    // --- Customer -----------------------------------------------------------
    core::CustomerFieldsSpec spec;
    // The date comes first: either box sends the focus back to it while empty.
    spec.mayEnter = [this] {
        if (TxtData.text() != EmptyDate)
            return true;
        if (TxtData.enabled())
            TxtData.setFocus();
        return false;
    };
    spec.focusNext = [this] { TxtVendedor.setFocus(); };
    spec.registrationQuestion = "ATENÇÃO!!! Este cliente não está cadastro. Deseja cadastrar?";
    spec.silentCodeLeave = true;
    spec.silentNameLeave = true;
    spec.lookupEmptiesBoth = true;
    spec.plainColours = true;
    customer_ = std::make_unique<core::CustomerFields>(TxtCliente, TxtDescCliente, std::move(spec));
    CmdCliente.Click = [this] { CmdCliente_Click(); };

    // --- Seller -------------------------------------------------------------
    TxtVendedor.GotFocus = [this] {
        if (TxtCliente.text().empty()) {
            FocusIfEnabled(TxtCliente);
            return;
        }
        core::PaintFocused(TxtVendedor);
    };
    TxtVendedor.Change = [this] {
        KeepNumeric(TxtVendedor);
        if (TxtVendedor.text().empty())
            LblDescVendedor.setCaption("");
    };
    TxtVendedor.KeyPress = [this](int& keyAscii) {
        if (SwallowLeadingSpace(TxtVendedor, keyAscii))
            return;
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtVendedor_Enter();
        }
    };
    TxtVendedor.LostFocus = [this] {
        core::PaintNormal(TxtVendedor);
        if (TxtVendedor.text().empty())
            return;
        TxtVendedor.setText(rt::PadCode(TxtVendedor.text(), 3));
        if (SeekSeller(TxtVendedor.text()))
            LblDescVendedor.setCaption(Vendedor.field("Nome").toText());
        else
            TxtVendedor.setText("");
    };
    CmdVendedor.Click = [this] { CmdVendedor_Click(); };
}

bool FrmCondicional::SeekCustomer(const std::string& code)
{
    Clientes.setIndex("Cliente1");
    Clientes.seek("=", {code});
    return !Clientes.noMatch();
}

bool FrmCondicional::SeekSeller(const std::string& code)
{
    Vendedor.setIndex("Vendedor1");
    Vendedor.seek("=", {code});
    return !Vendedor.noMatch();
}

void FrmCondicional::TxtCodigo_GotFocus()
{
    core::PaintFocused(TxtCodigo);
    // A screen that holds its own conditional neither reopens one nor
    // proposes a number: the box stands for the conditional shown.
    if (!TxtCodigo.locked() && !ConditionalStarted) {
        if (FindUnfinishedConditional()) {
            core::ShowMessage(64, "Por algum motivo não foi possível efetuar a gravação desta condicional. "
                                  "Por favor, grave-a ou cancele-a.");
        } else if (core::SelectedConditionalCode.empty()) {
            TxtCodigo.setText(proposed_.propose(Code(NextConditionalCode())));
        }
    }
    TxtCodigo.selectAll();
}

void FrmCondicional::TxtCodigo_Enter()
{
    if (TxtCodigo.text().empty()) {
        core::SelectedConditionalCode.clear();
        core::OpenWindow("PesquisaCondicional");
        ui::DoEvents();
        if (core::SelectedConditionalCode.empty())
            return;
        if (SeekConditional(core::SelectedConditionalCode)) {
            TxtCodigo.setText(core::SelectedConditionalCode);
            if (Condicional.field("Completada").toBool())
                CmdLimpar.setFocus();
            else
                TxtData.setFocus();
        } else {
            TxtData.setFocus();
        }
        core::SelectedConditionalCode.clear();
        return;
    }
    TxtCodigo.setText(rt::PadCode(TxtCodigo.text(), 6));
    if (SeekConditional(TxtCodigo.text()) && Condicional.field("Completada").toBool())
        CmdLimpar.setFocus();
    else
        TxtData.setFocus();
}

void FrmCondicional::TxtCodigo_LostFocus()
{
    PaintSystem(TxtCodigo);
    if (ConditionalStarted && !ShownConditionalNumber(shown_).empty()) {
        const std::string own = rt::PadCode(ShownConditionalNumber(shown_), 6);
        // The conditional on screen is stored under its own number, which
        // the box gives back unless it names another stored one to call up.
        const std::string named = TxtCodigo.text().empty() ? own : rt::PadCode(TxtCodigo.text(), 6);
        if (named == own || !SeekConditional(named)) {
            TxtCodigo.setText(own);
            return;
        }
    }
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setText(proposed_.propose(Code(NextConditionalCode())));
        return;
    }
    TxtCodigo.setText(rt::PadCode(TxtCodigo.text(), 6));
    // The proposal stored meanwhile by another workstation is not the
    // clerk's to alter: the new conditional sale takes the next code.
    if (proposed_.standing(TxtCodigo.text()) && SeekConditional(TxtCodigo.text())) {
        TxtCodigo.setText(proposed_.propose(Code(NextConditionalCode())));
        return;
    }
    if (SeekConditional(TxtCodigo.text())) {
        if (!TxtCodigo.locked() && !MostraDados())
            RefuseShownNumber();
        return;
    }
    // Compared as numbers: a free number below a seven-digit proposal is kept.
    const long next = NextConditionalCode();
    if (rt::Val(TxtCodigo.text()) > static_cast<double>(next))
        TxtCodigo.setText(Code(next));
}

void FrmCondicional::CmdCodigo_Click()
{
    core::SelectedConditionalCode.clear();
    core::OpenWindow("PesquisaCondicional");
    if (core::SelectedConditionalCode.empty()) {
        FocusIfEnabled(TxtCodigo);
        return;
    }
    if (SeekConditional(core::SelectedConditionalCode) && MostraDados()) {
        CmdLimpar.setFocus();
    } else {
        FocusIfEnabled(TxtCodigo);
    }
    core::SelectedConditionalCode.clear();
}

void FrmCondicional::RefuseShownNumber()
{
    // The number box gives back the conditional this screen holds, or a new
    // number, and takes the focus again.
    TxtCodigo.setText(ConditionalStarted ? rt::PadCode(ShownConditionalNumber(shown_), 6)
                                         : proposed_.propose(Code(NextConditionalCode())));
    TxtCodigo.setFocus();
}

void FrmCondicional::TxtData_LostFocus()
{
    PaintSystem(TxtData);
    const std::string text = TxtData.text();
    if (text == EmptyDate)
        return;
    core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays});
}

void FrmCondicional::CmdCliente_Click()
{
    if (TxtData.text() == EmptyDate) {
        TxtData.setFocus();
        return;
    }
    customer_->Lookup(false);
}

void FrmCondicional::TxtVendedor_Enter()
{
    if (TxtVendedor.text().empty()) {
        CmdVendedor_Click();
        return;
    }
    TxtVendedor.setText(rt::PadCode(TxtVendedor.text(), 3));
    if (SeekSeller(TxtVendedor.text())) {
        LblDescVendedor.setCaption(Vendedor.field("Nome").toText());
        FocusIfEnabled(TxtProduto);
        return;
    }
    core::Beep();
    core::ShowMessage(16, "Código do vendedor inválido. Verifique!!!");
    TxtVendedor.setText("");
    LblDescVendedor.setCaption("");
    TxtVendedor.setFocus();
}

void FrmCondicional::CmdVendedor_Click()
{
    if (TxtCliente.text().empty()) {
        FocusIfEnabled(TxtCliente);
        return;
    }
    core::SelectedSellerCode.clear();
    core::OpenWindow("PesquisaVendedor");
    const std::string code = core::SelectedSellerCode.empty() ? "" : rt::PadCode(core::SelectedSellerCode, 3);
    if (code.empty()) {
        FocusIfEnabled(TxtVendedor);
        return;
    }
    if (SeekSeller(code)) {
        TxtVendedor.setText(code);
        LblDescVendedor.setCaption(Vendedor.field("Nome").toText());
        FocusIfEnabled(TxtProduto);
    } else {
        FocusIfEnabled(TxtVendedor);
    }
    core::SelectedSellerCode.clear();
}

} // namespace sales
