#include "customers/FrmMostraBloqueio.h"

#include "core/Consent.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

const core::ConsentCommand SaleReleaseConsent{"FrmMostraBloqueio.Liberar", core::ConsentPrompt::Release};

const bool registered =
    core::RegisterWindow("FrmMostraBloqueio", [] { ui::form<FrmMostraBloqueio>().show(ui::Modal); });

// The customer box of the sale screen that opens this window: the window
// active when this one loads.
std::string SaleCustomerCode()
{
    ui::Form* opener = ui::activeForm();
    if (!opener || opener->name() != "FrmVenda")
        return {};
    auto* box = dynamic_cast<ui::TextBox*>(opener->find("TxtCliente"));
    return box ? box->text() : std::string();
}

constexpr const char* ChangedElsewhere =
    "Atenção!!! Este registro foi alterado por outro usuário. Consulte-o novamente.";

// A block's date as the window shows it; "" for none.
std::string ShownDate(const rt::Value& date)
{
    return date.isNull() ? std::string() : rt::Format(date, "dd/mm/yyyy");
}

}  // namespace

FrmMostraBloqueio::FrmMostraBloqueio() : ui::Form("FrmMostraBloqueio")
{
    setCaption("Visualização de Bloqueio de Cliente");
    setClientSize(6600, 3300);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Visualização do bloqueio do cliente.");
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    Label16.setCaption("Data Bloqueio:");
    Label16.move(120, 180, 1500, 240);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.setFontName("Courier New");
    TxtData.move(1680, 150, 1200, 300);
    Label10.setCaption("Motivo do Bloqueio:");
    Label10.move(120, 600, 2000, 240);
    TxtObservacao.setMultiLine(true);
    TxtObservacao.setLocked(true);
    TxtObservacao.setFont(courier);
    TxtObservacao.move(120, 900, 4800, 1800);
    TxtObservacao.setHint("Descrição do motivo do bloqueio.");
    CmdLiberar.setCaption("&Liberar");
    CmdLiberar.move(5160, 900, 1320, 800);
    CmdLiberar.setHint("Libera cliente para 1 venda.");
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(5160, 1900, 1320, 800);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(0, 3000, 6600, 300);

    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        const std::string typed = SaleCustomerCode();
        customer_ = typed.empty() ? typed : rt::PadCode(rt::Value(typed), 6);
        if (customer_.empty())
            return;
        try {
            db::Recordset block = core::AppDatabase.openQuery("SELECT Data, Observacao FROM Bloqueio WHERE Codigo = ?",
                                                              {customer_});
            if (!block.eof()) {
                shownDate_ = ShownDate(block.field("Data"));
                shownReason_ = block.field("Observacao").toText();
                if (!shownDate_.empty())
                    TxtData.setText(shownDate_);
                TxtObservacao.setText(shownReason_);
            }
            block.close();
        } catch (const db::Error&) {
            // Shown empty; a release then finds no row or a block other than
            // the one shown, and releases nothing.
        }
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    TxtObservacao.GotFocus = [this] { core::PaintFocused(TxtObservacao); };
    TxtObservacao.LostFocus = [this] {
        TxtObservacao.setForeColor(ui::colors::WindowText);
        TxtObservacao.setBackColor(ui::colors::WindowBackground);
    };
    TxtObservacao.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            CmdLiberar.setFocus();
        }
    };
    CmdLiberar.Click = [this] { Release(); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

void FrmMostraBloqueio::Release()
{
    // Users of levels 1 to 3 may release a customer for a sale.
    const core::Consent consent = core::AskConsent(SaleReleaseConsent);
    if (!consent.accepted || consent.level < 1 || consent.level > 3) {
        core::Beep();
        core::ShowMessage(64, "Usuário não habilitado para este tipo de movimentação.");
        unload();
        return;
    }
    bool changed = false;
    try {
        // The block is read again inside the write: a block another
        // workstation changed or released while this one was shown is not
        // released unseen, and one lifted meanwhile needs no release (the sale
        // screen then finds no block and lets the customer through).
        db::Transaction transaction(core::AppDatabase);
        db::Recordset block = core::AppDatabase.openQuery(
            "SELECT Data, Observacao, Liberado FROM Bloqueio WHERE Codigo = ?", {customer_});
        if (!block.eof()) {
            changed = ShownDate(block.field("Data")) != shownDate_
                      || block.field("Observacao").toText() != shownReason_ || block.field("Liberado").toBool();
            block.close();
            if (!changed) {
                core::AppDatabase.execute(
                    "UPDATE Bloqueio SET Liberado = 1, UltimaLiberada = ?, Valor = ? WHERE Codigo = ?",
                    {consent.name, consent.amount, customer_});
                transaction.commit();
            }
        }
    } catch (const db::Error& error) {
        // Nothing released: the block stays shown for Liberar to be
        // pressed again.
        core::ReportDatabaseFailure(error);
        return;
    }
    if (changed) {
        core::Beep();
        core::ShowMessage(16, ChangedElsewhere);
    }
    unload();
}

}  // namespace customers
