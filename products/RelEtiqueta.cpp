/*
 * Collects products and label counts in a list box whose rows are fixed-column text, with no
 * separate data behind them: totals, look-ups and corrections all cut their values out of the
 * rows. A code typed or picked is sought in produto_, and countEnter then writes or replaces its
 * row. Choosing a row calls it back into the boxes and notes its code in heldCode_, and Correction
 * uses that to ask before a changed count is lost. Much of the flow runs through focus events,
 * since leaving the code box runs codeLeave. The print button goes to PrintTestLabel, which sends
 * the text of sampleLabel to a printer port.
 */
#include "products/RelEtiqueta.h"

#include "core/DatabaseErrors.h"
#include "core/FrmImpressora.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/RawPort.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "products/PesquisaProduto.h"

namespace products {

namespace {

// The variable exists for its initialiser, which registers the window under its name at program
// start. The form itself is not built until the callback runs.
const bool registered = core::RegisterWindow("RelEtiqueta", [] { ui::form<RelEtiqueta>().show(ui::Modal); });

// An empty text gives false, so a caller that accepts an empty box has to test for that first.
bool allDigits(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

const char* const NotRegistered = "Atenção!!! Este produto não está cadastrado.";

}  // namespace

RelEtiqueta::RelEtiqueta() : ui::Form("RelEtiqueta")
{
    setCaption("Etiquetar Produtos");
    setClientSize(7800, 5700);
    setKeyPreview(true);
    LblTitulo.setCaption("Impressão de Etiquetas para Produtos");
    LblTitulo.move(120, 120, 7560, 315);
    LblTitulo.setFontBold(true);
    LblProduto.setCaption("Produto.....:");
    LblProduto.move(120, 600, 1300, 255);
    TxtProduto.move(1440, 570, 1080, 285);
    TxtProduto.setMaxLength(8);
    CmdProduto.move(2580, 540, 375, 345);
    LblDescProduto.move(3060, 600, 4620, 255);
    LblQuantidade.setCaption("Quantidade..:");
    LblQuantidade.move(120, 960, 1300, 255);
    TxtQuantidade.move(1440, 930, 1080, 285);
    TxtQuantidade.setMaxLength(8);
    TxtQuantidade.setAlignment(ui::Alignment::Right);
    // Each element of the header array is created by load before it can be reached by its index on
    // the next line.
    LblHeader.load(0).setCaption("Produto");
    LblHeader(0).move(120, 1380, 4000, 255);
    LblHeader.load(1).setCaption("Quantidade");
    LblHeader(1).move(6300, 1380, 1300, 255);
    LstProduto.move(120, 1650, 7560, 2880);
    LstProduto.setFontName("Courier New");
    LstProduto.setFontSize(9);
    LblItens.setCaption("Nenhum produto incluído.");
    LblItens.move(120, 4620, 7560, 255);
    CmdRemover.setCaption("&Remover");
    CmdImpressora.setCaption("&Impressora");
    CmdLimpar.setCaption("&Limpar");
    CmdFechar.setCaption("Fecha");
    int x = 1080;
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtProduto, &CmdProduto, &TxtQuantidade, &LstProduto})
        c->setTabIndex(tab++);
    // Steps of 1440 for buttons 1320 wide leave gaps of 120. Four of them run from 1080 to 6720,
    // which leaves 1080 on either side of the 7800 width. The tab numbers continue from the boxes
    // above.
    for (ui::CommandButton* b : {&CmdRemover, &CmdImpressora, &CmdLimpar, &CmdFechar}) {
        b->move(x, 5040, 1320, 435);
        b->setTabIndex(tab++);
        x += 1440;
    }

    Load = [this] {
        try {
            // Both openings must succeed before the form is of use. A failure in either closes it
            // at once, so later handlers can count on produto_ being open.
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        const bool opened = core::OpenTablesWithRetry([this] {
            produto_ = core::AppDatabase.openTable("Produto");
            produto_.setIndex("Produto1");
        });
        if (!opened) {
            unload();
            return;
        }
        centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Esc, Fecha and the close box all come here: a count typed over is
    // asked about before the list goes.
    QueryUnload = [this](int& cancel, int) {
        // A refused settlement cancels the closing, and the window stays with the boxes as they
        // were.
        if (!Correction.settle())
            cancel = 1;
    };
    // The callbacks are matched by position: the code held, whether its count was changed, the
    // question to ask, how to enter the change, how to drop it, and where its row stands. The
    // second group names the boxes and restores the description from a row.
    Correction.wire({[this] { return heldCode_; }, [this] { return countCorrected(); },
                     [this] {
                         return "Atenção!!! A alteração do produto " + heldCode_ +
                                " ainda não foi incluída na lista de etiquetas. Deseja incluí-la?";
                     },
                     [this] { return Correction.takeAsEntered([this] { return enterCount(); }); },
                     [this] {
                         // Cleared before the code box is emptied, so whatever that change sets
                         // off no longer finds an entry held.
                         heldCode_.clear();
                         TxtProduto.setText("");
                         LblDescProduto.setCaption("");
                         TxtQuantidade.setText("");
                     },
                     [this] { return FindListEntry(heldCode_); }},
                    {&TxtProduto, &LstProduto, [this](const std::string& line) {
                         // The name starts at column 10, after eight columns of code and a space,
                         // and is 50 wide, as entryLine lays it out.
                         LblDescProduto.setCaption(rt::Trim(rt::Mid(line, 10, 50)));
                     }});

    TxtProduto.Change = [this] {
        // One wrong character erases the whole text: "12a" leaves an empty box, not "12".
        if (!TxtProduto.text().empty() && !allDigits(TxtProduto.text())) {
            TxtProduto.setText("");
            return;
        }
        // Emptied over a called-back entry: a count waiting there keeps the
        // row's figures for its question; an entry not corrected goes.
        if (TxtProduto.text().empty() && !Correction.keepsRowEmptied()) {
            LblDescProduto.setCaption("");
            TxtQuantidade.setText("");
        }
    };
    TxtProduto.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        codeEnter();
    };
    TxtProduto.LostFocus = [this] { codeLeave(); };
    CmdProduto.Click = [this] { pickProduct(true); };

    TxtQuantidade.GotFocus = [this] {
        // A count needs a product to belong to, so without a code the focus is sent back.
        if (TxtProduto.text().empty())
            TxtProduto.setFocus();
    };
    TxtQuantidade.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            countEnter();
            return;
        }
        // A key set to zero is dropped. Only digits and Backspace get through; text that arrives
        // without key presses is left to the Change handler.
        if (keyAscii != ui::Key::Back && (keyAscii < '0' || keyAscii > '9'))
            keyAscii = 0;
    };
    TxtQuantidade.Change = [this] {
        if (!TxtQuantidade.text().empty() && !rt::IsNumeric(TxtQuantidade.text()))
            TxtQuantidade.setText("");
    };
    TxtQuantidade.LostFocus = [this] {
        const std::string& t = TxtQuantidade.text();
        // The count is shown grouped, 1500 as 1.500, which is why the code that reads counts back
        // strips the dots first.
        TxtQuantidade.setText(rt::IsNumeric(t) ? rt::Format(rt::Value(t), "##,##0") : "");
    };

    LstProduto.Click = [this] { entryChosen(); };
    LstProduto.DblClick = [this] {
        if (LstProduto.listIndex() >= 0)
            TxtQuantidade.setFocus();
    };
    LstProduto.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (LstProduto.listIndex() >= 0)
            TxtQuantidade.setFocus();
    };

    CmdRemover.Click = [this] {
        const int at = LstProduto.listIndex();
        if (at < 0) {
            if (LstProduto.listCount() == 0) {
                TxtProduto.setFocus();
            } else {
                core::ShowMessage(64, "Por favor, selecione o produto a ser excluído.");
                LstProduto.setFocus();
            }
            return;
        }
        LstProduto.removeItem(at);
        UpdateLabelCounter();
        if (LstProduto.listCount() == 0) {
            TxtProduto.setText("");
            return;
        }
        // After the removal the index stands for another row, so the selection is dropped and then
        // made afresh. Removing index 1 selects the row that moved up into 1; removing the last of
        // five, index 4, selects index 3.
        LstProduto.setListIndex(-1);
        LstProduto.setListIndex(std::min(at, LstProduto.listCount() - 1));
    };
    CmdImpressora.Click = [this] {
        if (core::ShowMessage(292, "Tudo pronto para prosseguir a impressão?") == 6)
            PrintTestLabel();
    };
    CmdLimpar.Click = [this] {
        // A changed count is settled first, because clearing the list removes the row it belongs
        // to.
        if (Correction.settle())
            ClearLabelList();
    };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
    // After the code box's own key steps, which may swallow the key.
    Correction.guardItemBoxes({&TxtProduto});
}

// One string for the whole program, returned by reference so that it can be assigned as well as
// read. While it is empty, PrintTestLabel works out the destination itself.
std::string& RelEtiqueta::portDestination()
{
    static std::string destination;
    return destination;
}

// Has three answers: true with produto_ on the row, false when there is no such code, and no value
// when the read failed before found was set. Callers must tell the last two apart, or a failed
// read would be announced as an unregistered product.
std::optional<bool> RelEtiqueta::seekProduct(const std::string& code)
{
    std::optional<bool> found;
    core::ReportingFailures([&] {
        produto_.seek("=", {rt::Value(code)});
        found = !produto_.noMatch();
    });
    return found;
}

// Valid only while produto_ stands on a row that was found. A null name reads as empty.
std::string RelEtiqueta::productName() const
{
    const rt::Value v = produto_.field("Produto");
    return v.isNull() ? std::string() : v.toText();
}

// Checks the code and moves on, but fills in nothing itself: moving the focus to the count box
// fires the code box's LostFocus, and codeLeave then sets the description and any count already
// listed.
void RelEtiqueta::codeEnter()
{
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    if (TxtProduto.text().empty()) {
        pickProduct(false);
        return;
    }
    // Padded to the full eight digits, "123" to "00000123", because the search and the comparison
    // with the list rows both need the complete code.
    TxtProduto.setText(rt::PadCode(rt::Value(TxtProduto.text()), 8));
    // A read that fails was said: the code stays for the same Enter.
    const std::optional<bool> found = seekProduct(TxtProduto.text());
    if (!found)
        return;
    if (!*found) {
        core::ShowMessage(16, NotRegistered);
        TxtProduto.setText("");
        return;
    }
    TxtQuantidade.setFocus();
}

// Runs when the focus leaves the code box and is also called directly by entryChosen. It seeks the
// code again, since the box can be left without Enter.
void RelEtiqueta::codeLeave()
{
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    if (TxtProduto.text().empty())
        return;
    TxtProduto.setText(rt::PadCode(rt::Value(TxtProduto.text()), 8));
    const std::optional<bool> found = seekProduct(TxtProduto.text());
    // After a failed read the code is kept so that it can be tried again; an unregistered one,
    // below, is erased.
    if (!found) {
        TxtProduto.setFocus();
        return;
    }
    if (!*found) {
        core::ShowMessage(16, NotRegistered);
        TxtProduto.setText("");
        TxtProduto.setFocus();
        return;
    }
    LblDescProduto.setCaption(productName());
    // A product already in the list brings its count back from column 61 and becomes the entry
    // held, so entering a new count corrects that row. A product not listed leaves nothing held.
    const int at = FindListEntry(TxtProduto.text());
    if (at >= 0) {
        TxtQuantidade.setText(rt::Trim(rt::Mid(LstProduto.list(at), 61)));
        heldCode_ = TxtProduto.text();
    } else {
        heldCode_.clear();
    }
}

void RelEtiqueta::pickProduct(bool fromButton)
{
    // The variable is shared between windows, so it is emptied before the search, to tell a
    // cancelled one from a choice, and again once the code has been copied.
    core::SelectedProductCode.clear();
    ui::form<PesquisaProduto>().show(ui::Modal);
    const std::string code = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    // The product chosen takes the row: a count typed over a called-back
    // entry goes only as the clerk answers, never to the product chosen.
    if (!code.empty() && seekProduct(code).value_or(false)) {
        // The product is sought a second time after settling, so that productName() reads the
        // chosen row even if answering the question moved produto_.
        if (!Correction.settleBeforeTaking(code) || !seekProduct(code).value_or(false))
            return;
        TxtProduto.setText(code);
        // When Enter opened the search the focus is still in the code box, and leaving it lets
        // codeLeave set the description. From the button that event has already passed, so it is
        // set here.
        if (fromButton)
            LblDescProduto.setCaption(productName());
        TxtQuantidade.setFocus();
        return;
    }
    if (fromButton)
        TxtProduto.setFocus();
}

// Replaces the row of a product already listed or adds a new one, which keeps one row per code. An
// empty count is passed over silently.
void RelEtiqueta::countEnter()
{
    if (TxtQuantidade.text().empty())
        return;
    TxtQuantidade.setText(rt::Format(rt::Value(TxtQuantidade.text()), "##,##0"));
    // Built before the code box is emptied, because emptying it can also clear the description and
    // the count that the row is made from.
    const std::string line = entryLine(TxtProduto.text(), LblDescProduto.caption(), TxtQuantidade.text());
    const int at = FindListEntry(TxtProduto.text());
    if (at >= 0)
        LstProduto.setList(at, line);
    else
        LstProduto.addItem(line);
    UpdateLabelCounter();
    heldCode_.clear();
    TxtProduto.setText("");
    TxtProduto.setFocus();
}

// Calls a row back into the boxes. The focus is in the list, so no LostFocus of the code box will
// follow, and codeLeave is called directly to fill the description and count and to set heldCode_.
void RelEtiqueta::entryChosen()
{
    const int at = LstProduto.listIndex();
    if (at < 0)
        return;
    if (!Correction.settleBeforeCalling(LstProduto, at, rt::Left(LstProduto.list(at), 8)))
        return;
    // The entry held chosen again: the row keeps what the clerk typed over it.
    if (Correction.pending() && rt::Left(LstProduto.list(at), 8) == heldCode_)
        return;
    TxtProduto.setText(rt::Left(LstProduto.list(at), 8));
    codeLeave();
}

// Compares only the figures: dots and padding are stripped from both sides, so 1500 typed over a
// row showing 1.500 is no correction. With no entry held, or its row gone, the answer is false.
bool RelEtiqueta::countCorrected() const
{
    const int at = FindListEntry(heldCode_);
    if (at < 0)
        return false;
    const auto count = [](const std::string& t) { return rt::Replace(rt::Trim(t), ".", ""); };
    return count(TxtQuantidade.text()) != count(rt::Mid(LstProduto.list(at), 61));
}

bool RelEtiqueta::enterCount()
{
    // The count put in as its Enter does; rubbed out, it is refused in words
    // (Enter alone passes over an empty count).
    if (TxtQuantidade.text().empty()) {
        core::ShowMessage(64, "Por favor, informe a quantidade de etiquetas.");
        TxtQuantidade.setFocus();
        return false;
    }
    // With the empty count ruled out above, countEnter is certain to write the row, so true can be
    // returned without asking it.
    countEnter();
    return true;
}

// Compares the first eight columns of each row, so the code must already be padded: "123" does not
// find the row "00000123". Returns the index of the first match, or -1.
int RelEtiqueta::FindListEntry(const std::string& code) const
{
    for (int i = 0; i < LstProduto.listCount(); ++i)
        if (rt::Left(LstProduto.list(i), 8) == code)
            return i;
    return -1;
}

void RelEtiqueta::UpdateLabelCounter()
{
    std::int64_t labels = 0;
    for (int i = 0; i < LstProduto.listCount(); ++i)
        labels += static_cast<std::int64_t>(rt::Val(rt::Replace(rt::Trim(rt::Mid(LstProduto.list(i), 61)), ".", "")));
    LblItens.setCaption(counterText(LstProduto.listCount(), labels));
}

void RelEtiqueta::ClearLabelList()
{
    TxtProduto.setText("");
    LstProduto.clear();
    UpdateLabelCounter();
    TxtProduto.setFocus();
}

// Eight columns of code, a space, 50 of name and a space make 60, so the count fills columns 61 to
// 75, set to the right. The readers in this form cut at 1, 10 and 61 and must change along with
// these widths.
std::string RelEtiqueta::entryLine(const std::string& code, const std::string& name, const std::string& count)
{
    return rt::PadRight(code, 8) + " " + rt::PadRight(name, 50) + " " + rt::PadLeft(count, 15);
}

// Three entries with 1500 labels give "3 produtos incluídos. 1500 etiquetas.", and an empty list
// gives "Nenhum produto incluído.". The second sentence is left out when the total is zero.
std::string RelEtiqueta::counterText(int entries, std::int64_t labels)
{
    std::string text = entries > 1    ? std::to_string(entries) + " produtos incluídos"
                       : entries == 1 ? std::string("1 produto incluído")
                                      : std::string("Nenhum produto incluído");
    text += ".";
    if (labels > 0)
        text += labels > 1 ? " " + std::to_string(labels) + " etiquetas." : std::string(" 1 etiqueta.");
    return text;
}

// Builds the printer text with CR LF after each line, the last one included.
std::string RelEtiqueta::sampleLabel()
{
    static const char* const lines[] = {
        "OD",
        "N",
        "D10",
        "S2",
        "ZB",
        "Q600, 20",
        "q832",
        "A042,030,0,4,2,2,N,\"Teste de Etiqueta\"",
        "LO22,080,772,5",
        "A034,092,0,2,1,1,R,\"Titulo 1\"",
        "A034,116,0,5,3,3,N,\"C.1\"",
        "A370,092,0,2,1,1,R,\"Titulo2\"",
        "A368,116,0,5,3,3,N,\"C.2\"",
        "LO356,85,5,184",
        "LO22,264,772,5",
        "LO22,462,772,2",
        "A42,470,0,3,1,1,N,\"Modelo Criado por: Marcos\"",
        "A42,498,0,3,1,1,N,\"Teste de campo de impressao\"",
        "X22,15,5,796,530",
        "P1",
        "FE",
    };
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out;
}

// Returns true when the text was written, whether to the printer or to the fallback file, and
// false after an error message has been shown.
bool RelEtiqueta::PrintTestLabel()
{
    ui::MsgBox("Teste novo", ui::mb::OkOnly, "Dolvex");
    // The printer chosen in the printer set-up, else the system's default
    // queue; only when there is no queue at all do the labels go to a file,
    // and the clerk is told where.
    std::string destination = portDestination();
    // Must be worked out before the next step fills destination, after which it would be true in
    // every case. It records whether a destination or printer had been picked at all, and the
    // error handling depends on that.
    const bool chosen = !destination.empty() || !core::FrmImpressora::ChosenPrinter().empty();
    if (destination.empty())
        destination = "lp:" + core::FrmImpressora::ChosenPrinter();
    try {
        print::RawPort(destination).write(sampleLabel());
        return true;
    } catch (const print::PortError& e) {
        // Only when nothing was picked does the text go to a file. A failure on a picked printer
        // is reported instead, so the clerk is not left waiting for labels that went elsewhere.
        if (!chosen) {
            const print::RawPort file(print::RawPort::defaultDestination(core::DatabaseFolder()));
            // Needs its own try, because an exception thrown inside a catch body is not caught by
            // the other handlers of the same try.
            try {
                file.write(sampleLabel());
                core::ShowMessage(64, "Atenção!!! Não foi encontrada nenhuma impressora. As etiquetas foram gravadas "
                                      "no arquivo '" + file.target() + "'.");
                return true;
            } catch (const print::PortError& fileError) {
                core::ShowMessage(16, std::string("Atenção!!! Não foi possível enviar as etiquetas para a "
                                                  "impressora. ") + fileError.what());
                return false;
            }
        }
        // A port that cannot be written (no printer, in use) is told, not ignored.
        core::ShowMessage(16, std::string("Atenção!!! Não foi possível enviar as etiquetas para a impressora. ") +
                                  e.what());
        return false;
    }
}

}  // namespace products
