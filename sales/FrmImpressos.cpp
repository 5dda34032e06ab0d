/*
 * Lets a clerk pick one stored sale and preview up to three documents for it. A sale comes in
 * handed over at load, typed, or chosen in the finder, and each way goes through findSale before
 * the code and SaleTotal are set together. CmdVideo relies on that pair: the code selects the
 * report records, the total supplies the bill's amount in words. Changed bill instructions are
 * stored before the first preview, and a refusal there stops all the documents.
 */
#include "sales/FrmImpressos.h"

#include "core/AmountInWords.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmImpressos", [] { ui::form<FrmImpressos>().show(ui::Modal); });

constexpr const char* NotFoundText = "Atenção!!! O código da venda informada não existe no arquivo.";

bool IsDigitOrBack(int key)
{
    return (key >= '0' && key <= '9') || key == ui::Key::Back;
}

} // namespace

FrmImpressos::FrmImpressos() : ui::Form("FrmImpressos")
{
    setCaption("Impressos da Venda");
    setClientSize(6735, 4035);
    setKeyPreview(true);

    LblTitulo.setCaption("Impressos da Venda Mercantil");
    LblTitulo.setFontBold(true);
    LblTitulo.move(240, 180, 4800, 315);
    LblCodigo.setCaption("Código da Venda.:");
    LblCodigo.move(240, 660, 1575, 255);
    TxtCodigo.setMaxLength(core::LongCodeLength);
    TxtCodigo.move(1860, 615, 915, 315);
    CmdCodigo.move(2820, 570, 495, 420);
    ChkComp.setCaption("Comprovante");
    ChkComp.move(240, 1140, 3000, 255);
    ChkCarne.setCaption("Carnê de pagamento");
    ChkCarne.move(240, 1470, 3000, 255);
    ChkDupl.setCaption("Fatura de Venda Mercantil");
    ChkDupl.move(240, 1800, 3000, 255);
    LblInstrucoes.setCaption("Instruções:");
    LblInstrucoes.move(240, 2160, 1215, 255);
    TxtInstrucoes.setMultiLine(true);
    TxtInstrucoes.move(240, 2430, 4935, 1335);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(5520, 600, 975, 735);
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(5520, 1440, 975, 735);
    for (int i = 0; i < 8; ++i)
        Lne.load(i);

    // Tab order: code box, lookup, the three documents, instructions, buttons.
    ui::Control* order[] = {&TxtCodigo, &CmdCodigo,     &ChkComp,  &ChkCarne,
                            &ChkDupl,   &TxtInstrucoes, &CmdVideo, &CmdFechar};
    for (int i = 0; i < 8; ++i)
        order[i]->setTabIndex(i);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        ChkComp.setValue(1);
        ChkCarne.setValue(1);
        ChkDupl.setValue(1);
        // The bill's instructions as the parameters hold them: a print
        // stores what the clerk changed of them.
        shownInstructions_ = core::ValueText(core::AppDatabase.scalar("SELECT Instrucoes FROM Parametros"));
        TxtInstrucoes.setText(shownInstructions_);
        centreOnScreen();
        // A handed-over code that is found locks the box and its lookup. One that is not found is
        // cleared and leaves the box open, so another sale can still be entered.
        if (!core::SaleCodeToPrint.empty()) {
            const std::string code = core::SaleCodeToPrint;
            const auto total = findSale(code);
            if (!total) {
                core::ShowMessage(16, "Atenção!!! A venda de número '" + code + "' não foi encontrada.");
                core::SaleCodeToPrint.clear();
            } else {
                TxtCodigo.setText(code);
                LblCodigo.setEnabled(false);
                TxtCodigo.setEnabled(false);
                CmdCodigo.setEnabled(false);
                SaleTotal = *total;
            }
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& KeyCode, int) {
        // Every key, shifted ones too, may open a desk window.
        core::HandleShortcutKey(std::to_string(KeyCode));
        if (KeyCode == ui::Key::Escape && loaded()) {
            KeyCode = 0;
            unload();
        }
    };

    TxtCodigo.GotFocus = [this] { core::PaintFocused(TxtCodigo); };
    // An empty box may be left freely, and a locked one was checked at load. Anything else must
    // pass acceptTyped, or the focus comes back here.
    TxtCodigo.LostFocus = [this] {
        core::PaintNormal(TxtCodigo);
        if (!TxtCodigo.text().empty() && TxtCodigo.enabled() && !acceptTyped())
            TxtCodigo.setFocus();
    };
    TxtCodigo.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (TxtCodigo.text().empty())
                openLookup(false);
            else if (acceptTyped())
                ChkComp.setFocus();
            return;
        }
        if (!IsDigitOrBack(KeyAscii))
            KeyAscii = 0;
    };
    CmdCodigo.Click = [this] { openLookup(true); };

    // The instructions are stored only for the bill, so they follow its check box. The Enter
    // handler below reads the enabled state set here to choose the next control.
    ChkDupl.Click = [this] {
        LblInstrucoes.setEnabled(ChkDupl.checked());
        TxtInstrucoes.setEnabled(ChkDupl.checked());
    };
    for (ui::CheckBox* box : {&ChkComp, &ChkCarne, &ChkDupl}) {
        box->KeyPress = [this](int& KeyAscii) {
            if (KeyAscii != ui::Key::Enter)
                return;
            KeyAscii = 0;
            if (TxtInstrucoes.enabled())
                TxtInstrucoes.setFocus();
            else
                CmdVideo.setFocus();
        };
    }
    TxtInstrucoes.GotFocus = [this] { core::PaintFocused(TxtInstrucoes); };
    TxtInstrucoes.LostFocus = [this] { core::PaintNormal(TxtInstrucoes); };
    TxtInstrucoes.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            CmdVideo.setFocus();
        }
    };

    CmdVideo.Click = [this] {
        ui::DoEvents();
        if (TxtCodigo.text().empty()) {
            core::ShowMessage(16, "Atenção!!! Você deve informar o código de uma venda.");
            TxtCodigo.setFocus();
            return;
        }
        if (!ChkComp.checked() && !ChkCarne.checked() && !ChkDupl.checked()) {
            core::ShowMessage(16, "Atenção!!! Você deve selecionar pelo menos um impresso.");
            ChkComp.setFocus();
            return;
        }
        const std::string code = TxtCodigo.text();
        // The bill prints the instructions as stored: a failed writing of
        // them is said and nothing is printed.
        if (ChkDupl.checked() && !SaveInstructions())
            return;
        // SaleTotal goes to the report in words and upper case as Extenso. It fits the bill only
        // while it belongs to the code in the box, so a path that accepts a sale must set both.
        if (ChkDupl.checked()) {
            preview("Fatura de Venda Mercantil (Duplicata).", "Duplicata.rpt",
                    "{Venda.Codigo}= " + report::Formula::quote(code),
                    "Extenso = " + report::Formula::quote(rt::UCase(core::AmountInWords(rt::Value(SaleTotal), true))));
        }
        if (ChkCarne.checked())
            preview("Carnê de pagamento.", "Carne.rpt", "{Nota.CodigoVenda}= " + report::Formula::quote(code));
        if (ChkComp.checked())
            preview("Comprovante de Venda mercantil.", "Relvenda.rpt",
                    "{VendaItens.Codigo}= " + report::Formula::quote(code));
        // The form may be gone by the time the previews return. If not, the focus goes to the code
        // box, or to the first check box when the code is locked.
        if (!loaded())
            return;
        if (TxtCodigo.enabled())
            TxtCodigo.setFocus();
        else
            ChkComp.setFocus();
    };

    // Closes only on the mouse: the keyboard cannot press Fechar.
    CmdFechar.MouseUp = [this](int Button, int, int, int) {
        if (Button == ui::Mouse::Left)
            unload();
    };
}

// Seeks the exact code through the index Venda1. An empty result means no such sale, while a sale
// whose Total is not numeric gives a zero amount, so callers must test the optional and not the
// amount. Database errors are not caught here.
std::optional<rt::Currency> FrmImpressos::findSale(const std::string& code) const
{
    db::Recordset sale = core::AppDatabase.openTable("Venda");
    sale.setIndex("Venda1");
    sale.seek("=", {code});
    if (sale.noMatch())
        return std::nullopt;
    const rt::Value total = sale.field("Total");
    return total.isNumeric() ? total.toCurrency() : rt::Currency();
}

bool FrmImpressos::acceptTyped()
{
    // The padded code goes back into the box before the search, so the seek, the box and the later
    // report selections use the same text.
    const std::string code = rt::PadCode(rt::Value(TxtCodigo.text()), 6);
    TxtCodigo.setText(code);
    // A read that fails is said in the database's words and the code stays
    // for another try, never taken for a sale nobody has.
    std::optional<rt::Currency> total;
    if (!core::ReportingFailures([&] { total = findSale(code); }))
        return false;
    if (!total) {
        core::Beep();
        core::ShowMessage(16, NotFoundText);
        // Blanking the box also lets the clerk leave it next time, since LostFocus skips an empty
        // one.
        TxtCodigo.setText("");
        return false;
    }
    SaleTotal = *total;
    return true;
}

// Uses SaleCodeToPrint as the finder's return slot. It is emptied first so that a finder closed
// without a choice does not yield an older code, and again afterwards so that the next Load does
// not take the answer for a handed-over sale.
void FrmImpressos::openLookup(bool fromButton)
{
    core::SaleCodeToPrint.clear();
    core::OpenWindow("PesquisaVenda");
    const std::string code = core::SaleCodeToPrint;
    core::SaleCodeToPrint.clear();
    std::optional<rt::Currency> total;
    // A failed read goes back to the code box. With no code chosen the search is skipped and total
    // stays empty, so the next test covers both no choice and an unknown sale.
    if (!code.empty() && !core::ReportingFailures([&] { total = findSale(code); })) {
        TxtCodigo.setFocus();
        return;
    }
    if (!total) {
        if (fromButton)
            TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText(code);
    SaleTotal = *total;
    ChkComp.setFocus();
}

void FrmImpressos::preview(const std::string& title, const std::string& file, const std::string& selection,
                           const std::string& formula)
{
    auto& host = ui::form<core::VisRelatorio>();
    host.Title = title;
    // Joined without a separator, so the folder text must already end in one.
    host.FileName = core::DatabaseFolder() + file;
    host.DataFile = core::AppDatabase.path();
    host.SelectionFormula = selection;
    if (!formula.empty())
        host.Formulas[0] = formula;
    host.Visualizar();
}

// Compares the text shown, the text typed and the text stored now. With A shown and B typed, a
// stored A is replaced by B; a stored C stops the write and becomes both the box's text and the
// new baseline. The next click then finds typed and shown equal and prints without writing.
bool FrmImpressos::SaveInstructions()
{
    const std::string typed = TxtInstrucoes.text();
    if (typed == shownInstructions_)
        return true;
    std::optional<std::string> storedMeanwhile;
    try {
        db::Transaction transaction(core::AppDatabase);
        // On an empty table min(rowid) is null: nothing is updated and the bill may still print.
        // Otherwise the comparison and the update name the same row inside one transaction.
        const rt::Value row = core::AppDatabase.scalar("SELECT min(rowid) FROM Parametros");
        if (!row.isNull()) {
            const std::string stored = core::ValueText(
                core::AppDatabase.scalar("SELECT Instrucoes FROM Parametros WHERE rowid = ?", {row}));
            if (stored != shownInstructions_)
                storedMeanwhile = stored;
            else
                core::AppDatabase.execute("UPDATE Parametros SET Instrucoes = ? WHERE rowid = ?", {typed, row});
        }
        // On a conflict the transaction ends uncommitted. The message waits until after the try
        // block, so no transaction stays open while the clerk reads it.
        if (!storedMeanwhile)
            transaction.commit();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return false;
    }
    if (storedMeanwhile) {
        // The clerk's text would put back over them what the other workstation
        // replaced: they are shown as stored, to be looked at before printing.
        shownInstructions_ = *storedMeanwhile;
        TxtInstrucoes.setText(shownInstructions_);
        core::Beep();
        core::ShowMessage(16, "Atenção!!! As instruções da fatura foram alteradas por outro usuário. Elas são "
                              "mostradas como estão gravadas: confira-as e imprima novamente.");
        return false;
    }
    // The baseline moves only after the commit. A failed write keeps the old one, so another click
    // tries again.
    shownInstructions_ = typed;
    return true;
}

} // namespace sales
