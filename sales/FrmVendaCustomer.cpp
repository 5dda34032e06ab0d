// The customer row of the sale screen: code, lookup button and name with its
// completion, and the two checks every customer passes before the sale goes
// on (a complete record; no block in force, a released block capping the
// sale), followed by the credit window.
#include <memory>
#include <optional>

#include "core/CustomerAccount.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/NameCompletion.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/CustomerRecordCheck.h"
#include "sales/FrmVenda.h"
#include "sales/HandedCode.h"
#include "sales/NumberEntry.h"
#include "sales/SaleHandover.h"
#include "sales/SaleHeaderBoxes.h"

namespace sales {

namespace {

// Admits a customer to the sale by typed code, by name or by lookup. Leaving the code or name box
// runs the checks only when the code differs from the code box's tag, which holds the code last
// settled. The record check comes first, then the block check, which sets SaleCeiling and opens
// the credit window. A refusal empties a box, and the Change handlers carry that on to the other
// box, the tag and the ceiling. Fields are read from the current record of Clientes or Bloqueio,
// so a seek has to come before them.
constexpr const char* CR = "\r";

} // namespace

void FrmVenda::wireCustomer()
{
    // Header order: no customer before a date.
    for (ui::TextBox* box : {&TxtCliente, &TxtDescCliente}) {
        box->GotFocus = [this, box] {
            // A date box that is disabled is passed over, since the clerk could not fill it and
            // the focus would have nowhere to go.
            if (TxtData.text() == "__/__/____" && TxtData.enabled()) {
                TxtData.setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
    }

    TxtCliente.KeyPress = [this](int& KeyAscii) {
        CustomerCodeKeyPress(KeyAscii, TxtCliente, TxtDescCliente, Clientes, TxtVendedor);
    };

    TxtCliente.Change = [this] {
        const std::string& t = TxtCliente.text();
        // Text that is no number is emptied first, so that the test for an empty box below catches
        // it too.
        if (!t.empty() && !ReadsAsNumber(t))
            TxtCliente.setText("");
        if (TxtCliente.text().empty()) {
            // Without a tag, the same code typed again is checked afresh; the ceiling goes too, so
            // that it cannot outlast its customer.
            TxtCliente.setTag("");
            TxtDescCliente.setText("");
            SaleCeiling = {};
        }
        if (OrcamSelecionado)
            OrcamAlterado = true;
    };

    TxtCliente.LostFocus = [this] { core::ReportingFailures([this] { TxtCliente_LostFocus(); }); };

    // The name box completes the typed name with the first stored one.
    auto completion = std::make_shared<core::NameCompletion>(TxtDescCliente, TypeAheadPaused, "Clientes", "Nome", 40);
    TxtDescCliente.KeyDown += [this](int& KeyCode, int) {
        // Completing after Delete or Back would put back the letters just removed; the next other
        // key resumes it.
        TypeAheadPaused = (KeyCode == ui::Key::Delete || KeyCode == ui::Key::Back) ? 1 : 0;
    };
    TxtDescCliente.Change = [this, completion] {
        if (!rt::Trim(TxtDescCliente.text()).empty())
            completion->complete();
        if (TxtDescCliente.text().empty())
            TxtCliente.setText("");
    };
    TxtDescCliente.KeyPress = [this](int& KeyAscii) {
        CustomerNameKeyPress(KeyAscii, TxtCliente, TxtDescCliente, Clientes, TxtVendedor);
    };
    TxtDescCliente.LostFocus = [this] { core::ReportingFailures([this] { TxtDescCliente_LostFocus(); }); };

    CmdCliente.Click = [this] { CmdCliente_Click(); };
}

bool FrmVenda::seekCustomer(const std::string& code)
{
    return SeekCustomerCode(Clientes, code);
}

void FrmVenda::TxtCliente_LostFocus()
{
    if (!LeaveCustomerCode(TxtCliente, TxtDescCliente, Clientes))
        return;
    // Passing through the box with the customer unchanged repeats neither the checks nor the
    // credit window.
    if (TxtCliente.text() != TxtCliente.tag() && customerChecksRefuse()) {
        TxtCliente.setText("");
        TxtCliente.setFocus();
    }
    // After a refusal the box is empty, so the tag is stored empty as well.
    TxtCliente.setTag(TxtCliente.text());
}

void FrmVenda::TxtDescCliente_LostFocus()
{
    if (!LeaveCustomerName(TxtCliente, TxtDescCliente, Clientes))
        return;
    if (TxtCliente.text() != TxtCliente.tag() && customerChecksRefuse()) {
        // Emptying the name empties the code through the Change handler, so the tag stored below
        // is empty.
        TxtDescCliente.setText("");
        TxtDescCliente.setFocus();
    }
    TxtCliente.setTag(TxtCliente.text());
}

// Both checks, the record first; true when the customer is refused.
bool FrmVenda::customerChecksRefuse()
{
    if (!CheckCustomerRecord())
        return true;
    // The two results run opposite ways: true from the record check is good, true from this one
    // refuses.
    return CheckCustomerBlock(TxtCliente.text());
}

void FrmVenda::CmdCliente_Click()
{
    const std::string code = PickCode("PesquisaCliente", core::SelectedCustomerCode, 6);
    if (code.empty()) {
        TxtDescCliente.setFocus();
        return;
    }
    if (!seekCustomer(code)) {
        TxtVendedor.setFocus();
        return;
    }
    // The seek above made this customer's record current, which the name below is read from.
    TxtCliente.setText(code);
    TxtDescCliente.setText(Clientes.field("Nome").toText());
    if (customerChecksRefuse()) {
        TxtCliente.setText("");
        TxtCliente.setFocus();
    } else {
        TxtVendedor.setFocus();
    }
}

bool FrmVenda::CheckCustomerRecord()
{
    const bool complete = sales::CheckCustomerRecord(TxtCliente.text(), 36);
    seekCustomer(TxtCliente.text()); // the register may have changed the record meanwhile
    return complete;
}

bool FrmVenda::CheckCustomerBlock(const std::string& code)
{
    // Starts from no ceiling, so a customer without a released amount does not inherit the
    // previous one's.
    SaleCeiling = {};
    // Reads the current Bloqueio row, so call it only after a seek that matched; a value that is
    // no number gives no amount.
    auto releasedAmount = [this]() -> std::optional<rt::Currency> {
        const std::string v = rt::Trim(Bloqueio.field("Valor").toText());
        if (!ReadsAsNumber(v))
            return std::nullopt;
        return rt::Currency::parse(v);
    };

    Bloqueio.setIndex("Bloqueio1");
    Bloqueio.seek("=", {code});
    if (!Bloqueio.noMatch()) {
        if (!Bloqueio.field("Liberado").toBool()) {
            core::ShowMessage(16, "Atenção!!! Exite restrições de venda para este cliente.");
            core::OpenWindow("FrmMostraBloqueio");
            // Sought anew so that the tests below see the row as it stands after the window; a row
            // that is gone counts as lifted.
            Bloqueio.seek("=", {code});
            // A block lifted meanwhile (at another workstation, or with the
            // overdue notes paid) lets the customer through.
            if (!Bloqueio.noMatch()) {
                // Set before the release is tested; if the block still holds, the caller's
                // emptying of the box clears it again.
                if (auto amount = releasedAmount())
                    SaleCeiling = *amount;
                if (!Bloqueio.field("Liberado").toBool())
                    return true;
            }
        } else if (auto amount = releasedAmount(); amount && *amount > rt::Currency{}) {
            // A released block with 500 in Valor caps the sale at 500 and says so; with 0 the
            // ceiling stays at zero and nothing is said.
            SaleCeiling = *amount;
            ui::DoEvents();
            core::ShowMessage(64, "Atenção!!! Devido a bloqueio na ficha do cliente o valor limite de venda para "
                                  "este cliente é de R$ "
                                      + MoneyText(*amount) + ".");
        }
    }

    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // Both figures are stored before the window opens, as the call hands it only a name.
    CreditWindowBalance = core::CustomerBalance(code);
    CreditWindowLimit = core::CustomerCreditLimit(code);
    ui::setMousePointer(ui::MousePointer::Default);
    core::OpenWindow("FrmLimiteDisponivel");
    // The credit window has no say here: its outcome is not read, and the customer passes.
    return false;
}

} // namespace sales
