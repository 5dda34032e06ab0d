/*
 * Asks for a product's minimum and maximum stock in two boxes and, once the clerk confirms, either
 * leaves them in Limits or adds an EstoqueAtual record with them. Loading opens the table first.
 * Enter then leads from the minimum to the maximum and on to the question. When a record is added
 * here, its code and name are read from the loaded FrmProduto window, so that window has to stay
 * open meanwhile.
 */
#include "products/FrmEstoqueRapido.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/FrmProduto.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmEstoqueRapido", [] { ui::form<FrmEstoqueRapido>().show(ui::Modal); });
}

FrmEstoqueRapido::FrmEstoqueRapido() : ui::Form("FrmEstoqueRapido")
{
    setCaption("Montagem do Estoque");
    setClientSize(3975, 1155);
    Label1.setCaption("Estoque Mínimo..:");
    Label1.move(120, 180, 1935, 255);
    TxtMinimo.move(2160, 120, 1215, 315);
    Label2.setCaption("Estoque Máximo..:");
    Label2.move(120, 660, 1935, 255);
    TxtMaximo.move(2160, 600, 1215, 315);
    int tab = 0;
    for (ui::TextBox* box : {&TxtMinimo, &TxtMaximo}) {
        box->setMaxLength(9);
        box->setAlignment(ui::Alignment::Right);
        box->setTabIndex(tab++);
        box->Change = [box] {
            if (!box->text().empty() && !rt::IsNumeric(box->text()))
                box->setText("");
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
    }
    Label1.setTabIndex(tab++);
    Label2.setTabIndex(tab++);

    // When the open fails, OpenTables has already unloaded the window, so the rest of the set-up
    // is skipped and CouldNotOpen keeps the outcome.
    Load = [this] {
        CouldNotOpen = false;
        if (!OpenTables()) {
            CouldNotOpen = true;
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    TxtMinimo.GotFocus = [this] { core::PaintFocused(TxtMinimo); };
    TxtMinimo.KeyPress = [this](int& keyAscii) {
        // A point is entered as a comma: typing 1.5 gives 1,5.
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // On an empty box the first Enter only fills in 0 and a second one moves on.
        if (TxtMinimo.text().empty())
            TxtMinimo.setText("0");
        else
            TxtMaximo.setFocus();
    };
    TxtMinimo.LostFocus = [this] {
        core::PaintNormal(TxtMinimo);
        if (TxtMinimo.text().empty())
            TxtMinimo.setText("0");
    };

    TxtMaximo.GotFocus = [this] {
        if (TxtMinimo.text().empty()) {
            TxtMinimo.setFocus();
            return;
        }
        core::PaintFocused(TxtMaximo);
    };
    TxtMaximo.LostFocus = [this] {
        core::PaintNormal(TxtMaximo);
        // An empty maximum pulls the focus back; the loaded() test stops this once the window is
        // unloaded.
        if (TxtMaximo.text().empty() && loaded())
            TxtMaximo.setFocus();
    };
    TxtMaximo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtMaximo.text().empty())
            TxtMaximo.setText("0");
        core::Beep();
        // Style 36 is a question with Yes and No (32 + 4), and 6 is Yes. Any other answer closes
        // the window with nothing stored or handed over.
        if (core::ShowMessage(36, "Confirma a gravação?") == 6) {
            // For a new product nothing is written here: the limits are only left in Limits, as
            // typed.
            if (ForNewProduct)
                Limits = QuickStockLimits{TxtMinimo.text(), TxtMaximo.text()};
            else if (!InsertStockRecord())
                return;   // nothing stored: the limits stay for the next Enter
        }
        unload();
    };
}

bool FrmEstoqueRapido::OpenTables()
{
    const bool opened = core::OpenTablesWithRetry([this] {
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        EstoqueAtual_.setIndex("estoqueatual1");
    });
    if (!opened)
        unload();
    return opened;
}

// True means the window may close, not that a record was added: it is also returned when
// FrmProduto is not loaded or the record already exists. False comes only when the clerk gives up
// retrying.
bool FrmEstoqueRapido::InsertStockRecord()
{
    FrmProduto* product = ui::Instance<FrmProduto>::ifLoaded();
    if (!product)
        return true;
    for (;;) {
        try {
            EstoqueAtual_.addNew();
            EstoqueAtual_.set("Codigo", rt::Value(product->TxtCodigo.text()));
            EstoqueAtual_.set("Produto", rt::Value(product->TxtProduto.text()));
            EstoqueAtual_.set("Minimo", rt::Value(TxtMinimo.text()));
            EstoqueAtual_.set("Maximo", rt::Value(TxtMaximo.text()));
            EstoqueAtual_.set("Atual", rt::Value(std::int64_t{0}));
            EstoqueAtual_.update();
            return true;
        } catch (const db::Error& e) {
            // The pending addNew is dropped before the next pass starts another. A failure of the
            // cancel itself is swallowed, so the first error is the one reported.
            try {
                EstoqueAtual_.cancelUpdate();
            } catch (const db::Error&) {
            }
            // Another workstation set the record up meanwhile: a retry would
            // meet the same record, and the one there stays.
            if (e.number() == db::err::DuplicateKey) {
                core::ReportDatabaseFailure(e);
                return true;
            }
            if (!core::AskToRetrySave(e, "Deseja tentar a gravação novamento?"))
                return false;
        }
    }
}

}  // namespace products
