/*
 * Runs a small modal window around one sale code. Leaving the code box pads the code and checks
 * that the sale exists; the print and reversal buttons then check the stored records again before
 * acting. A reversal runs as a chain of steps inside one database transaction, each step answering
 * true or false, and the first false ends the chain without a commit. The failing step leaves its
 * text in stepFailure_, which is shown after the transaction is over. Both previews pass through
 * the shared report window with a selection formula.
 */
#include "sales/FrmExtornoVenda.h"

#include <functional>
#include <vector>

#include "core/CodeText.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "finance/CashBookEntry.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace sales {

namespace {

// The initializer runs while the program's globals are being set up, so the window can be opened
// by name from then on. The form itself is created only when the lambda is called.
const bool registered = core::RegisterWindow("FrmExtornoVenda", [] { ui::form<FrmExtornoVenda>().show(ui::Modal); });

const std::string CR = "\r";
constexpr const char* NoCodeText = "Por favor, digite um código de venda.";

// Builds the text kept for a failed reversal: a heading, the step's own sentence and the
// exception's description in single quotes, with a blank line between the parts.
std::string FailureText(const std::string& text, const std::exception& error)
{
    return "Atenção!!!" + CR + CR + text + CR + CR + "'" + error.what() + "'";
}

// Runs one step of the reversal; a failure is kept in `failure` with the
// step's text and the database's description, and the step answers false.
bool Step(std::string& failure, const std::string& text, const std::function<void()>& work)
{
    // Turning the exception into false is what lets ReverseSale join its steps with && and stop at
    // the first failure. It catches every std::exception, not just database errors, so a failed
    // conversion inside a step also ends the reversal in order.
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        failure = FailureText(text, error);
        return false;
    }
}

} // namespace

// Lays out the controls and attaches the event handlers. The handlers capture this, so they rely
// on the form outliving its controls' events, which holds because the controls are its members.
FrmExtornoVenda::FrmExtornoVenda() : ui::Form("FrmExtornoVenda")
{
    setCaption("Extorno de Vendas");
    setClientSize(6135, 2280);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de Extorno de Vendas.");

    LblCodigo.setCaption("Digite o código da Venda..:");
    LblCodigo.move(240, 300, 2295, 255);
    TxtCodigo.setMaxLength(core::LongCodeLength);
    TxtCodigo.move(2580, 255, 915, 315);
    CmdCodigo.move(3540, 210, 495, 405);
    CmdRelVenda.setCaption("&Buscar Venda");
    CmdRelVenda.move(240, 900, 1335, 735);
    CmdImprimir.setCaption("&Imprimir");
    CmdImprimir.move(1680, 900, 1335, 735);
    CmdExtornar.setCaption("&Extornar");
    CmdExtornar.move(3120, 900, 1335, 735);
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(4560, 900, 1335, 735);
    for (int i = 0; i <= 5; ++i)
        Lne.load(i);
    Mensagem.move(0, 1965, 6135, 315);

    // The window opens in its code box: the sale's number is what every
    // command here acts on, and what a clerk types first (Enter in the empty
    // box opens the lookup for one who does not know it).
    ui::Control* order[] = {&TxtCodigo, &CmdCodigo, &CmdRelVenda, &CmdImprimir, &CmdExtornar, &CmdFechar};
    for (int i = 0; i < 6; ++i)
        order[i]->setTabIndex(i);

    TxtCodigo.setHint("Digite o código da venda ou clique no botao 'Buscar Venda' para achar a venda desejada.");
    CmdImprimir.setHint("Imprime a venda informada no campo do código.");
    CmdRelVenda.setHint("Visualiza um relatório de vendas de hoje.");
    CmdExtornar.setHint("Extorna a venda que foi digitada no campo do código.");
    CmdFechar.setHint("Fecha a tela.");

    // Only user levels 1 and 2 may print or reverse a sale. Other levels keep the lookup and the
    // report of today's sales, which is why openLookup tests whether CmdImprimir is usable before
    // giving it the focus.
    Load = [this] {
        if (core::UserLevel != "1" && core::UserLevel != "2") {
            CmdImprimir.setEnabled(false);
            CmdExtornar.setEnabled(false);
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // The shortcut handler sees the key first. The loaded() test then keeps Escape from unloading
    // a window that is already gone, and zeroing KeyCode marks the key as used.
    KeyDown = [this](int& KeyCode, int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        if (KeyCode == ui::Key::Escape && loaded()) {
            KeyCode = 0;
            unload();
        }
    };

    TxtCodigo.GotFocus = [this] { core::PaintFocused(TxtCodigo); };
    // A click empties the box, so a new code is typed from scratch and not inserted into the old
    // one.
    TxtCodigo.Click = [this] { TxtCodigo.setText(""); };
    // KeyPress filters single keys only; text that arrives another way, such as a paste, is tested
    // here, and the whole box is emptied when it is not numeric.
    TxtCodigo.Change = [this] {
        if (!TxtCodigo.text().empty() && !rt::IsNumeric(TxtCodigo.text()))
            TxtCodigo.setText("");
    };
    // Enter never reaches the box as a character. With a code typed, moving the focus to
    // CmdRelVenda makes the box lose it, and so the LostFocus check runs. Apart from Enter, only
    // digits and Backspace get through.
    TxtCodigo.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (TxtCodigo.text().empty())
                openLookup(false);
            else
                CmdRelVenda.setFocus();
            return;
        }
        if (!((KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == ui::Key::Back))
            KeyAscii = 0;
    };
    // Normalizes the code and confirms the sale before another control works with it. An empty box
    // is let go without a word, so the clerk can leave it to reach the lookup or the close button.
    TxtCodigo.LostFocus = [this] {
        core::PaintNormal(TxtCodigo);
        if (TxtCodigo.text().empty())
            return;
        // The code is padded to a width of six before the seek, because saleExists compares it as
        // text with the stored code: a bare 37 would not equal its padded form.
        TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), 6));
        // A look that fails is said, and the code stays in its box for
        // another try: no command runs on a sale that was not looked at.
        bool exists = false;
        try {
            exists = saleExists(TxtCodigo.text());
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            TxtCodigo.setFocus();
            return;
        }
        if (!exists) {
            core::Beep();
            core::ShowMessage(16, "Atenção!!! Este código de venda não foi encontrado.");
            // Unlike a failed read, an unknown code is wiped, and the focus returns to an empty
            // box.
            TxtCodigo.setText("");
            TxtCodigo.setFocus();
        }
    };
    CmdCodigo.Click = [this] { openLookup(true); };

    // Checks the records, asks for confirmation, then reverses. The code is cleared after a
    // success, after a refusal that ReverseSale has already explained and after the clerk
    // declines; it stays when a read or the reversal itself fails, so the same sale can be tried
    // again. Each way out puts the mouse pointer back.
    CmdExtornar.Click = [this] {
        if (TxtCodigo.text().empty()) {
            core::ShowMessage(64, NoCodeText);
            focusCode();
            return;
        }
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        // A read that fails before the reversal is said in the system's
        // words, and nothing is reversed.
        bool checked = false;
        try {
            checked = CheckSaleRecords();
        } catch (const db::Error& error) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ReportDatabaseFailure(error);
            return;
        }
        if (!checked) {
            ui::setMousePointer(ui::MousePointer::Default);
            return;
        }
        // ReverseSale runs only when the answer is 6. Any other answer makes the whole condition
        // false at once, so control drops to the lines that empty the box, just as when
        // ReverseSale returns true.
        if (core::ShowMessage(36, "Atenção!!! O extorno desta venda causará uma atualização em parte do sistema. "
                                  "Deseja continuar a execução deste processo?") == 6
            && !ReverseSale()) {
            ui::setMousePointer(ui::MousePointer::Default);
            return;
        }
        TxtCodigo.setText("");
        focusCode();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // Previews the voucher for the sale in the box. CheckSaleRecords shows its own message when it
    // refuses, so that branch only has to empty the box.
    CmdImprimir.Click = [this] {
        if (TxtCodigo.text().empty()) {
            core::ShowMessage(64, NoCodeText);
        } else if (CheckSaleRecords()) {
            // The code is copied once, so the window title and the selection formula name the same
            // sale.
            const std::string code = TxtCodigo.text();
            preview("Visualização da Venda N.º " + code + ".", "RelVenda.rpt",
                    "{VendaItens.Codigo} = " + report::Formula::quote(code));
        } else {
            TxtCodigo.setText("");
        }
        focusCode();
    };

    // This report does not depend on the code box, which is emptied first; the selection is by
    // today's date alone.
    CmdRelVenda.Click = [this] {
        TxtCodigo.setText("");
        // The date is read once and reused, so year, month and day belong to the same day even if
        // midnight passes meanwhile. Month 3 and day 5 enter the formula as 03 and 05.
        const rt::Date today = rt::today();
        preview("Relatório das Vendas efetuadas hoje.", "RVendaS.rpt",
                "{Venda.Data} = Date(" + rt::Format(rt::Value(today), "yyyy") + ", " +
                    rt::Format(rt::Value(today.month()), "00") + ", " + rt::Format(rt::Value(today.day()), "00") + ")");
        focusCode();
    };

    // Closes only on the mouse: the keyboard cannot press Fechar.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

// Looks the header up by exact key through the Venda1 index. The code must already be padded as
// stored. A failing read throws db::Error, and it is up to the caller to report it.
bool FrmExtornoVenda::saleExists(const std::string& code) const
{
    db::Recordset venda = core::AppDatabase.openTable("Venda");
    venda.setIndex("Venda1");
    venda.seek("=", {code});
    return !venda.noMatch();
}

// Tells a missing sale from an incomplete one by looking for the header and the item lines
// separately. With neither present the sale is reported as not found; with just one of the two it
// is reported as not properly finished. Both cases return false with the message already shown, so
// callers add none. A failing read is thrown, not turned into false.
bool FrmExtornoVenda::CheckSaleRecords()
{
    const std::string code = TxtCodigo.text();
    const bool header = saleExists(code);
    db::Recordset items = core::AppDatabase.openTable("VendaItens");
    items.setIndex("VendaItens1");
    items.seek("=", {code});
    const bool lines = !items.noMatch();
    if (header && lines)
        return true;
    core::ShowMessage(64, !header && !lines ? "Atenção!!! Esta venda não foi encontrada."
                                            : "Atenção!!! Esta venda não foi finalizada corretamente.");
    return false;
}

// Tests for settled notes before taking the write lock, so the usual refusal costs no transaction,
// then tests again inside it. The return value tells the caller whether to drop the code: true for
// a success and for each refusal, false for a failure worth another try.
bool FrmExtornoVenda::ReverseSale()
{
    const std::string code = TxtCodigo.text();
    // One settled note is enough to block the reversal, hence LIMIT 1. A null scalar means that no
    // settlement line points to a note of this sale. It is a lambda because the same test runs
    // before and inside the transaction.
    const auto settled = [&code] {
        return !core::AppDatabase
                    .scalar("SELECT Nota.Codigo FROM NotaBaixaItens INNER JOIN Nota ON NotaBaixaItens.Nota = "
                            "Nota.Codigo WHERE Nota.CodigoVenda = ? LIMIT 1",
                            {code})
                    .isNull();
    };
    const auto refuseSettled = [] {
        core::ShowMessage(
            16, "Atenção!!! Esta venda não pode ser extornada, pois uma de suas notas de parcelamento foi baixada.");
    };
    // A read that fails here is said as the first one's is, and nothing is
    // reversed: the code stays for another try.
    bool settledBefore = false;
    try {
        settledBefore = settled();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    if (settledBefore) {
        refuseSettled();
        return true;
    }
    // Every message waits for the transaction's end: no other workstation
    // waits on this one while the clerk reads.
    enum class Outcome { Reversed, Settled, ReversedElsewhere, DayClosed, Failed };
    // Starting from Failed covers the ways out that assign nothing: a step that returns false and
    // an exception. Just the committed path and the explicit refusals change it.
    Outcome outcome = Outcome::Failed;
    // Text left by an earlier attempt must not be shown for this one.
    stepFailure_.clear();
    // The order of the steps matters. The customers are read before their notes are deleted, the
    // stock is restored while the item lines still exist, and the interest is worked out after the
    // notes and card entries are gone. The transaction object lives only inside this block, so it
    // has ended before the switch shows a message.
    try {
        db::Transaction transaction(core::AppDatabase);
        // Looked at again under the write lock: a settlement or a reversal
        // another workstation recorded since the first look is seen here.
        if (!saleExists(code)) {
            outcome = Outcome::ReversedElsewhere;
        } else if (settled()) {
            outcome = Outcome::Settled;
        } else if (finance::PostSaleReversal(core::AppDatabase, code, rt::today()) ==
                   finance::CashPosting::DayClosed) {
            // Cash a closing counted goes back out through the cash book.
            outcome = Outcome::DayClosed;
        } else if (const std::vector<std::string> customers = NoteCustomers(code);
                   DeleteSaleNotes(code) && RestoreSaleStock(code) && DeleteSaleRecords(code) &&
                   DeleteSaleLedgerEntries(code) && ReadjustCustomersInterest(customers)) {
            // Reached only when every step answered true. On any other path the transaction ends
            // uncommitted, which also takes back the cash book posting made before the deletions.
            transaction.commit();
            outcome = Outcome::Reversed;
        }
    } catch (const std::exception& error) {
        // The transaction could not begin (another workstation holds the file).
        stepFailure_ = FailureText("Ocorreu um erro durante o extorno da venda e seus itens.", error);
    }
    switch (outcome) {
    case Outcome::Reversed:
        core::ShowMessage(64, "A operação de extorno foi realizada com sucesso. Verifique se houve atualização no "
                              "estoque, exclusão das notas deste cliente e exclusão dos lançamentos na ficha "
                              "financeira do cliente.");
        break;
    case Outcome::Settled:
        refuseSettled();
        break;
    case Outcome::ReversedElsewhere:
        core::ShowMessage(48, "Atenção!!! Esta venda já foi extornada por outro usuário.");
        break;
    case Outcome::DayClosed:
        finance::RefuseClosedDay();
        break;
    case Outcome::Failed:
        // Nothing was reversed: the code stays for the clerk to try again.
        core::ShowMessage(48, stepFailure_);
        return false;
    }
    // Refusals also count as handled: the clerk has been told why, and the code can be cleared.
    return true;
}

bool FrmExtornoVenda::DeleteSaleNotes(const std::string& code)
{
    // The filter is the sale's code, so the customers' notes from other sales stay.
    return Step(stepFailure_, "Ocorreu um erro durante o extorno das notas de parcelamento desta venda.",
                [&] { core::AppDatabase.execute("DELETE FROM Nota WHERE CodigoVenda = ?", {code}); });
}

// Adds the sold quantities back line by line. It reads VendaItens, so it must run before
// DeleteSaleRecords. Any failed update ends the loop and, through the transaction, undoes the
// lines already restored.
bool FrmExtornoVenda::RestoreSaleStock(const std::string& code)
{
    return Step(stepFailure_, "Ocorreu um erro durante a atualização do estoque.", [&] {
        // The LEFT JOIN keeps a sale line in the loop even when no Produto row matches its item;
        // an inner join would silently leave that line out.
        db::Recordset lines = core::AppDatabase.openQuery(
            "SELECT VendaItens.Item AS Item, VendaItens.Quantidade AS Quantidade, Produto.Sistema AS Sistema FROM "
            "VendaItens LEFT JOIN Produto ON VendaItens.Item = Produto.Codigo WHERE VendaItens.Codigo = ?",
            {code});
        for (; !lines.eof(); lines.moveNext()) {
            const rt::Value item = lines.field("Item");
            const rt::Value quantity = lines.field("Quantidade");
            // Sistema marks a kit. With 2 kits sold and 4 units of a component in each, that
            // component's stock rises by 8. The SUM also covers a component listed more than once
            // in the kit. The final IN keeps the update to the kit's components; without it the
            // SUM would be null for other products and wipe out their stock figure.
            if (lines.field("Sistema").toBool()) {
                // A kit gives back its components: units per kit times the
                // kits sold; a component without a stock row gains none.
                core::AppDatabase.execute(
                    "UPDATE EstoqueAtual SET Atual = CCur(Atual) + CCur(?) * (SELECT SUM(CCur(Sistema.Quantidade)) "
                    "FROM Sistema WHERE Sistema.Codigo = ? AND Sistema.CodProduto = EstoqueAtual.Codigo) WHERE Codigo "
                    "IN (SELECT CodProduto FROM Sistema WHERE Sistema.Codigo = ?)",
                    {quantity, item, item});
            } else {
                // A plain product gets back just what the line sold: stock 10 and a line of 3 give
                // 13.
                core::AppDatabase.execute("UPDATE EstoqueAtual SET Atual = CCur(Atual) + CCur(?) WHERE Codigo = ?",
                                          {quantity, item});
            }
        }
        lines.close();
    });
}

bool FrmExtornoVenda::DeleteSaleRecords(const std::string& code)
{
    // Both deletions share one step, so a failure in either gives the same text. The item lines
    // must have served RestoreSaleStock by now.
    return Step(stepFailure_, "Ocorreu um erro durante o extorno da venda e seus itens.", [&] {
        core::AppDatabase.execute("DELETE FROM VendaItens WHERE Codigo = ?", {code});
        core::AppDatabase.execute("DELETE FROM Venda WHERE Codigo = ?", {code});
    });
}

// Removes the card entries that carry this sale's code; the customer's other entries are
// untouched.
bool FrmExtornoVenda::DeleteSaleLedgerEntries(const std::string& code)
{
    return Step(stepFailure_, "Ocorreu um erro durante o extorno dos lançamentos na ficha do cliente desta venda.",
                [&] { core::AppDatabase.execute("DELETE FROM LancCliente WHERE CodigoVenda = ?", {code}); });
}

// DISTINCT names each customer once, however many notes the sale had. A sale without notes gives
// an empty list, and the interest step then succeeds with nothing to do. This read is not wrapped
// in Step, so its failure reaches the catch in ReverseSale.
std::vector<std::string> FrmExtornoVenda::NoteCustomers(const std::string& code)
{
    std::vector<std::string> customers;
    db::Recordset notes =
        core::AppDatabase.openQuery("SELECT DISTINCT Cliente FROM Nota WHERE CodigoVenda = ?", {code});
    for (; !notes.eof(); notes.moveNext())
        customers.push_back(notes.field("Cliente").toText());
    notes.close();
    return customers;
}

bool FrmExtornoVenda::ReadjustCustomersInterest(const std::vector<std::string>& customers)
{
    // The interest the deleted notes carried leaves the card with them, in
    // the reversal's own write: the sale screen's credit window counts the
    // card.
    return Step(stepFailure_, core::CustomerInterestFailureText, [&] {
        // The first customer that fails stops the loop, and the whole reversal is undone with it,
        // so no customer is left readjusted alone.
        for (const std::string& customer : customers)
            core::ReadjustCustomerInterest(
                customer, core::LookupFieldByKey("Nome", "Clientes", "Codigo", customer, rt::Null{}).toText());
    });
}

// The lookup window answers through the global core::SaleCodeToPrint, read as soon as OpenWindow
// returns. It is cleared beforehand so an old value is not taken for a choice, and afterwards so
// the chosen code does not linger for other windows. A chosen code is accepted only if its sale
// still exists.
void FrmExtornoVenda::openLookup(bool fromButton)
{
    core::SaleCodeToPrint.clear();
    core::OpenWindow("PesquisaVenda");
    const std::string code = core::SaleCodeToPrint;
    core::SaleCodeToPrint.clear();
    if (!code.empty() && saleExists(code)) {
        TxtCodigo.setText(code);
        if (CmdImprimir.usable())
            CmdImprimir.setFocus();
        else
            CmdRelVenda.setFocus();
        return;
    }
    // Opened with Enter, the lookup started from the code box, so only the button has to send the
    // focus back there.
    if (fromButton)
        focusCode();
}

// Hands the request to the shared report window. Its fields must all be set before Visualizar
// runs, since they hold whatever the previous preview left. The folder and file name are joined as
// they are, with no separator added here.
void FrmExtornoVenda::preview(const std::string& title, const std::string& file, const std::string& selection)
{
    auto& host = ui::form<core::VisRelatorio>();
    host.Title = title;
    host.FileName = core::DatabaseFolder() + file;
    host.DataFile = core::AppDatabase.path();
    host.SelectionFormula = selection;
    host.Visualizar();
}

void FrmExtornoVenda::focusCode()
{
    // The window may have been closed, or the box may be unable to take the focus, by the time a
    // command ends; then nothing is done.
    if (loaded() && TxtCodigo.usable())
        TxtCodigo.setFocus();
}

} // namespace sales
