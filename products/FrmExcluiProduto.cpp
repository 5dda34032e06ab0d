/*
 * Shows one line of the open purchase invoice and deletes it once the clerk confirms. The code
 * box, the name box and the lookup all go through seekLine, which fills the boxes and keeps two
 * things: shownCode_, used by the delete statements, and shownLine_, the stored state that
 * remove() compares again before deleting. The delete button is enabled only after a line was
 * found, and remove() also wants a non-empty shownCode_. Clearing the screen through clearShown
 * drops both, so the next removal needs a new search.
 */
#include "products/FrmExcluiProduto.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/OpenInvoice.h"
#include "products/PesquisaProdutoEntrada.h"

namespace products {

namespace {
// Initialised at program start, which enters the window under its name; the opener needs that
// name, not this class.
const bool registered =
    core::RegisterWindow("FrmExcluiProduto", [] { ui::form<FrmExcluiProduto>().show(ui::Modal); });

constexpr const char* NotOnInvoice = "Este produto não consta no cadastrado desta nota. Verifique!!!";
}  // namespace

FrmExcluiProduto::FrmExcluiProduto() : InvoiceLineForm("FrmExcluiProduto", "Exclusão de Produtos")
{
    setHint("Tela para exclusão de produtos da nota.");
    layOutButtons(CmdExcluir, "&Excluir", "Exclui o registro que esta em evidência nos campos", CmdLimpar,
                  CmdFechar);
    // Only the code and the name are typed; the rest shows the line.
    for (const BoxField& bf : BoxFields()) {
        // The field table holds member pointers, so this reaches the window's own box; comparing
        // addresses leaves out the two boxes that are typed in.
        ui::TextBox& box = this->*bf.box;
        if (&box != &TxtCodigo && &box != &TxtNome)
            box.setEnabled(false);
    }
    OptR.setEnabled(false);
    OptP.setEnabled(false);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtCodigo, &CmdPesquisa2, &TxtNome, &CmdExcluir,
                                                              &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    TxtNome.setHint("Digite aqui o nome do produto ou Pressione <Enter> p/ consultar.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de todos os produtos da nota.");

    Load = [this] {
        // No line is shown yet, so there is nothing to delete or clear.
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(false);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    wireCodeAndName([this] { clearShown(); }, [this] { codeEnter(); }, [this] { nameEnter(); });
    CmdPesquisa2.Click = [this] {
        LimpaCampos2();
        safely([this] { lookup(); });
    };

    CmdExcluir.Click = [this] { remove(); };
    CmdLimpar.Click = [this] {
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(false);
        LimpaCampos();
    };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

// The empty shownCode_ is what remove() tests, so even a press that still reached it would delete
// nothing.
void FrmExcluiProduto::clearShown()
{
    LimpaCampos2();
    shownCode_.clear();
    shownLine_.clear();
    CmdExcluir.setEnabled(false);
}

void FrmExcluiProduto::LimpaCampos()
{
    clearShown();
    TxtCodigo.setFocus();
}

// On a miss nothing is changed here: the boxes and the kept line stay as they were, and each
// caller clears what it must.
bool FrmExcluiProduto::seekLine(const char* field, const std::string& value)
{
    std::optional<db::Recordset> line = FindLine(field, value);
    if (!line)
        return false;
    mostradados3(*line);
    // Read back only after the line is shown: in a search by name the code box was not what was
    // searched for.
    shownCode_ = TxtCodigo.text();
    KeepLine(shownLine_, *line);
    return true;
}

void FrmExcluiProduto::codeEnter()
{
    if (TxtCodigo.text().empty()) {
        TxtNome.setFocus();
        return;
    }
    // Codes are sought with eight digits: 12 becomes 00000012. Longer or non-numeric text is
    // sought as typed.
    if (rt::IsNumeric(TxtCodigo.text()) && TxtCodigo.text().size() <= 8)
        TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!seekLine("codigo", TxtCodigo.text())) {
        say(64, NotOnInvoice);
        clearShown();
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    CmdExcluir.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmExcluiProduto::nameEnter()
{
    if (TxtNome.text().empty()) {
        lookup();
        return;
    }
    if (!seekLine("produto", TxtNome.text())) {
        say(64, NotOnInvoice);
        // Emptying the code is enough to bar the removal of a line shown earlier.
        shownCode_.clear();
        TxtCodigo.setText("");
        TxtNome.setText("");
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(true);
        return;
    }
    CmdExcluir.setEnabled(true);
    CmdLimpar.setEnabled(true);
}

void FrmExcluiProduto::lookup()
{
    ui::form<PesquisaProdutoEntrada>().show(ui::Modal);
    // The modal list has closed by now and left its choice in the shared variable. It is emptied
    // at once, so a later opening closed without a choice does not bring this code back.
    TxtCodigo.setText(core::SelectedProductCode);
    core::SelectedProductCode.clear();
    if (TxtCodigo.text().empty()) {
        LimpaCampos();
        return;
    }
    const bool found = seekLine("codigo", TxtCodigo.text());
    if (!found)
        shownCode_.clear();
    // A line can be gone by the time it is sought, so delete follows the result, while clearing is
    // offered either way.
    CmdExcluir.setEnabled(found);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmExcluiProduto::remove()
{
    core::ShowMessage(36, "Deseja excluir o registro atual?");
    // Any answer but 6 skips the delete and still clears the screen below.
    if (core::MessageAnswer == 6 && !shownCode_.empty()) {
        OpenInvoice* invoice = CurrentInvoice();
        // Declared outside the transaction's block, so the messages below come when it has ended
        // and do not hold it open while the clerk reads.
        bool closed = false, changed = false;
        try {
            if (invoice) {
                db::Transaction transaction(core::AppDatabase);
                // A closed invoice's lines are in its stock and its credit
                // row: another workstation may have closed it meanwhile, or
                // changed or removed the line since it was shown.
                closed = invoice->identity().closed();
                changed = !closed && shownLine_.compare(core::AppDatabase) != core::ShownState::Now::Same;
                if (!closed && !changed) {
                    // The order of the values must follow the question marks: first those of
                    // LinesWhere, then the product code.
                    db::Params params = invoice->identity().params();
                    params.push_back(rt::Value(shownCode_));
                    core::AppDatabase.execute(
                        std::string("DELETE FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND codigo = ?",
                        params);
                    // The queue is keyed by product alone, so its row goes whichever invoice put
                    // it there.
                    core::AppDatabase.execute("DELETE FROM ProdutoAtualizar WHERE Codigo = ?",
                                              {rt::Value(shownCode_)});
                    transaction.commit();
                }
            }
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            // Nothing was removed: the line stays shown for the next press.
            return;
        }
        if (closed)
            say(64, InvoiceAlreadyEntered);
        else if (changed)
            core::SayEntryChangedElsewhere();
    }
    // Reached after a removal, a refusal by the clerk and a closed or changed line alike; only a
    // database failure returns earlier.
    CmdExcluir.setEnabled(false);
    CmdLimpar.setEnabled(false);
    LimpaCampos();
}

}  // namespace products
