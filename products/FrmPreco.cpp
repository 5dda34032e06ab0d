/*
 * Lets the clerk settle the price of one product at a time: store the computed sale price, keep
 * the current one, type a new one, take the product off the price list or off the review queue. An
 * option button picks the table a code is sought in. Showing a product ends in showDetails, which
 * sets shown_, enables the decision buttons and keeps the rows read in shownRows_. The decisions
 * then write through decide, in one transaction and only if those rows are unchanged. An empty
 * shown_ means that nothing may be written.
 */
#include "products/FrmPreco.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/PesquisaProdutoPreco.h"

namespace products {

namespace {

// Run at program start; the window is then opened by name.
const bool registered = core::RegisterWindow("FrmPreco", [] { ui::form<FrmPreco>().show(ui::Modal); });

// A stored value is present when it is neither null nor empty text.
bool present(const rt::Value& v)
{
    return !v.isNull() && !(v.isText() && v.toText().empty());
}

// Null becomes empty text, so a caption can be set from a column that has no value.
std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

// Searches with the index now set on the recordset, which must be the one by code. When it returns
// true the recordset stands on the row, and its fields can be read at once.
bool seek(db::Recordset& rs, const std::string& code)
{
    rs.seek("=", {rt::Value(code)});
    return !rs.noMatch();
}

// Moves the recordset to its first row, so a row found earlier is lost.
bool isEmpty(db::Recordset& rs)
{
    rs.moveFirst();
    return rs.eof();
}

void say(int style, const std::string& message, bool beep)
{
    if (beep)
        core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

}  // namespace

FrmPreco::FrmPreco() : ui::Form("FrmPreco")
{
    setCaption("Montagem da Tabela de Preços");
    move(0, 0, 9000, CompactHeight);
    setKeyPreview(true);

    OptGeral.setCaption("Tabela Geral de Produtos");
    OptAtualizar.setCaption("Produtos p/ Atualizar ");
    OptPreco.setCaption("Produtos da Tabela de Preços");
    OptGeral.move(120, 120, 2700, 285);
    OptAtualizar.move(3000, 120, 2500, 285);
    OptPreco.move(5700, 120, 3000, 285);
    Label1.setCaption("Código..:");
    Label1.move(120, 600, 900, 255);
    TxtCodigo.move(1080, 570, 1080, 285);
    TxtCodigo.setMaxLength(8);
    TxtNome.move(2280, 570, 5500, 285);
    TxtNome.setMaxLength(50);
    CmdPesquisa2.move(7900, 540, 375, 345);
    Label3.setCaption("Estoque Atual");
    Label3.move(120, 1020, 2000, 255);
    Label4.setCaption("Quantidade.:");
    Label4.move(120, 1320, 1200, 255);
    LblQuantidade.move(1380, 1320, 1200, 255);
    Label5.setCaption("Data Ult. Compra.:");
    Label5.move(3000, 1320, 1800, 255);
    LblDataCompra.move(4860, 1320, 1200, 255);
    Label6.setCaption("Margem Lucro..:");
    Label6.move(6120, 1320, 1500, 255);
    LblMargem.move(7680, 1320, 1100, 255);
    const std::tuple<ui::Label*, ui::Label*, ui::Label*, const char*, int> columns[] = {
        {&Label7, &Label8, &LblValorAtacadoCusto, "Preço de Custo", 120},
        {&Label9, &Label10, &LblValorAtacado, "Preço de Venda", 3000},
        {&Label11, &Label12, &LblValorAtacadoAtual, "Preço Atual", 5880}};
    // Each column is placed from its own x: for 3000 the heading and the caption stand at 3000 and
    // the amount at 4260.
    for (auto [heading, caption, value, title, x] : columns) {
        heading->setCaption(title);
        heading->move(x, 1800, 2700, 255);
        caption->setCaption("Vl. Unitário");
        caption->move(x, 2100, 1200, 255);
        value->move(x + 1260, 2100, 1400, 255);
        value->setAlignment(ui::Alignment::Right);
    }
    CmdGravaVenda.setCaption("&Gravar Preço Venda como Preço Atual");
    CmdGravaAtual.setCaption("&Regravar o mesmo Preço Atual");
    CmdExcluir.setCaption("&Excluir Produto da Tabela de Preços");
    CmdAlteraPreco.setCaption("&Alterar Preço do Produto");
    CmdNaoAtualizar.setCaption("&Não Atualizar");
    CmdGravaVenda.move(120, 2640, 3500, 375);
    CmdGravaAtual.move(3720, 2640, 2800, 375);
    CmdExcluir.move(120, 3060, 3500, 375);
    CmdAlteraPreco.move(3720, 3060, 2800, 375);
    CmdNaoAtualizar.move(6620, 2640, 2200, 375);
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(6620, 3060, 1050, 375);
    CmdFechar.setCaption("&Fechar");
    CmdFechar.move(7770, 3060, 1050, 375);
    // The new-price row, below the compact window's client area.
    Shape5.move(120, 4380, 8700, 600);
    Label2.setCaption("À Vista..:");
    Label2.move(240, 4560, 1000, 255);
    TxtPreco.move(1320, 4530, 1800, 285);
    TxtPreco.setMaxLength(13);
    TxtPreco.setAlignment(ui::Alignment::Right);
    CmdGravarNovo.setCaption("Gravar Preço novo");
    CmdGravarNovo.move(3300, 4470, 2400, 375);

    // The system database comes first, then the tables. When either fails the window is unloaded
    // (AbreTabela does it itself), and the handler must return without touching the controls.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        if (!AbreTabela())
            return;
        centre();
        ui::setMousePointer(ui::MousePointer::Default);
        for (ui::Control* c : {static_cast<ui::Control*>(&Shape5), static_cast<ui::Control*>(&Label2),
                               static_cast<ui::Control*>(&TxtPreco), static_cast<ui::Control*>(&CmdGravarNovo)})
            c->setVisible(false);
        // Code, name and lookup stay shut until an option is chosen, since the option decides
        // which table they search.
        enableEntry(false);
        for (ui::CommandButton* b : {&CmdGravaVenda, &CmdGravaAtual, &CmdExcluir, &CmdAlteraPreco, &CmdNaoAtualizar,
                                     &CmdLimpar})
            b->setEnabled(false);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    for (ui::OptionButton* option : {&OptGeral, &OptAtualizar, &OptPreco}) {
        option->Click = [this] { modeClick(); };
        // The pointer is captured by value: the loop variable is gone when the handler runs.
        option->GotFocus = [this, option] { modeFocus(*option); };
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            nextField();
            enableEntry(true);
        };
    }

    TxtCodigo.GotFocus = [this] { core::PaintFocused(TxtCodigo); };
    TxtCodigo.LostFocus = [this] { core::PaintNormal(TxtCodigo); };
    TxtCodigo.Change = [this] {
        const std::string& t = TxtCodigo.text();
        // One character that is no digit empties the whole box: 12a leaves nothing, not 12.
        if (!t.empty() && t.find_first_not_of("0123456789") != std::string::npos)
            TxtCodigo.setText("");
        // Another code in the box no longer names the product shown: no
        // decision may reach a product the screen does not show.
        if (!shown_.empty() && TxtCodigo.text() != shown_) {
            // Must be saved before the buttons are switched off below. With 00000012 shown, a
            // Backspace gives 0000001: the product is left and its buttons go off. Typing 12 and
            // Enter makes codeEnter find the same code here and give each button its state back.
            leftShown_ = shown_;
            leftDecisions_.clear();
            for (const ui::CommandButton* b : decisions())
                leftDecisions_.push_back(b->enabled());
            shown_.clear();
            enableDecisions(false);
        }
    };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        codeEnter();
    };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    TxtNome.KeyPress = [this](int& keyAscii) {
        // A name cannot begin with a space.
        if (keyAscii == ' ' && TxtNome.text().empty())
            keyAscii = 0;
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        nameEnter();
    };
    CmdPesquisa2.Click = [this] { lookup(false); };

    TxtPreco.GotFocus = [this] { core::PaintFocused(TxtPreco); };
    TxtPreco.Change = [this] {
        if (!TxtPreco.text().empty() && !rt::IsNumeric(TxtPreco.text()))
            TxtPreco.setText("");
    };
    TxtPreco.KeyPress = [this](int& keyAscii) {
        // Prices are written with a decimal comma, so a typed point is taken as one: 12.5 arrives
        // as 12,5.
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // A refused amount returns before nextField, so the clerk stays in the box.
        if (core::LeaveMoneyBox(TxtPreco, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        nextField();
        // An empty box becomes 0,00, which CmdGravarNovo refuses; 12,5 becomes 12,50.
        TxtPreco.setText(TxtPreco.text().empty() ? "0,00" : rt::Format(rt::Value(TxtPreco.text()), "###,##0.00"));
    };
    // A pasted negative or too wide price is refused; zero is left to the
    // save, which says that a price must be above it.
    TxtPreco.LostFocus = [this] {
        core::PaintNormal(TxtPreco);
        if (core::LeaveMoneyBox(TxtPreco, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            TxtPreco.setText(rt::Format(rt::Value(TxtPreco.text()), "###,##0.00"));
    };

    CmdGravaAtual.Click = [this] {
        // A price row whose amount is missing shows no current price: there
        // is nothing to keep, as with a zero one.
        const std::string current = LblValorAtacadoAtual.caption();
        if (current == "0,00" || current.empty()) {
            say(16,
                "Os campos referente ao Preço Atual não devem ser igual a zero - '0,00' - pois este valor vai para a "
                "Tabela de Preço.",
                false);
            return;
        }
        // The amount stays the same, but writePrice also takes the product off the queue and
        // copies the price to its purchase information.
        if (writePrice(current))
            clearAfterStore();
    };
    CmdGravaVenda.Click = [this] {
        // showDetails enables this button only with a computed price on the screen.
        if (writePrice(LblValorAtacado.caption()))
            clearAfterStore();
    };
    CmdAlteraPreco.Click = [this] {
        // The taller window uncovers the new-price row. compact() later knows the expanded state
        // by this very height, so both must use the same constant.
        move(left(), top(), width(), ExpandedHeight);
        centre();
        Shape5.setVisible(true);
        Label2.setVisible(true);
        TxtPreco.setVisible(true);
        CmdGravarNovo.setVisible(true);
        CmdGravarNovo.setEnabled(true);
        // The box was made visible first, because a hidden control cannot take the focus. It
        // already holds the current price when the product has one.
        TxtPreco.setFocus();
        for (ui::CommandButton* b : {&CmdGravaAtual, &CmdGravaVenda, &CmdExcluir, &CmdAlteraPreco})
            b->setEnabled(false);
    };
    CmdGravarNovo.Click = [this] {
        // A price that is not above zero cannot go on the list; a negative or
        // too wide one is refused in the rule's words first.
        if (core::LeaveMoneyBox(TxtPreco, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        const std::string price = TxtPreco.text();
        // Read without ZeroOrMore, so a zero is not kept, however it is written: 0,0 is caught
        // although it differs from the text 0,00.
        const bool above = core::ReadMoneyText(price).verdict == core::MoneyVerdict::Kept;
        if (price.empty() || price == "0,00" || !above) {
            say(16,
                "O referente ao Preço de varejo não deve ficar vazio ou ser igual a zero - '0,00' - pois este valor "
                "vai para a Tabela de Preço.",
                false);
            TxtPreco.setFocus();
            return;
        }
        if (writePrice(price))
            clearAfterStore();
    };
    CmdNaoAtualizar.Click = [this] {
        if (shown_.empty())
            return;
        if (decide([this] {
                // Only the queue row goes; the price list is left alone. The row is sought first
                // because a product reached through another option may not be queued.
                if (seek(fila_, shown_))
                    fila_.remove();
            }))
            clearAfterStore();
    };
    CmdExcluir.Click = [this] {
        say(36, "ATENÇÃO!!! Você está preste a retirar este produto da tabela de preço. Deseja continuar?", false);
        // Without the answer 6, or with no product shown, nothing is removed and the screen is
        // just cleared.
        if (core::MessageAnswer == 6 && !shown_.empty()) {
            if (!decide([this] {
                    // Takes away the price row only; a row in the review queue stays.
                    if (seek(preco_, shown_))
                        preco_.remove();
                }))
                return;
            CmdExcluir.setEnabled(false);
            return clearAfterStore();
        }
        CmdExcluir.setEnabled(false);
        LimpaCampos();
    };
    CmdLimpar.Click = [this] {
        CmdLimpar.setEnabled(false);
        LimpaCampos();
        enableEntry(false);
        CmdExcluir.setEnabled(false);
        OptGeral.setValue(true);
        // The code is already empty here, so this only opens the entry boxes again, now for the
        // general table.
        modeClick();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

// All five tables are opened in one callback, so a new attempt opens each of them again with its
// index by code. When it is given up the window is unloaded, and the caller must stop on false.
bool FrmPreco::AbreTabela()
{
    const bool opened = core::OpenTablesWithRetry([this] {
        estoque_ = core::AppDatabase.openTable("EstoqueAtual");
        estoque_.setIndex("EstoqueAtual1");
        info_ = core::AppDatabase.openTable("InfoProduto");
        info_.setIndex("InfoProduto1");
        produto_ = core::AppDatabase.openTable("Produto");
        produto_.setIndex("Produto1");
        preco_ = core::AppDatabase.openTable("TabelaPreco");
        preco_.setIndex("TabelaPreco1");
        fila_ = core::AppDatabase.openTable("ProdutoAtualizar");
        fila_.setIndex("ProdutoAtualizar1");
    });
    if (!opened)
        unload();
    return opened;
}

void FrmPreco::centre()
{
    // A minimised or maximised window is left where it is.
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
}

// Null when no option is chosen; codeEnter and lookup then search nothing.
ui::OptionButton* FrmPreco::mode()
{
    for (ui::OptionButton* option : {&OptGeral, &OptAtualizar, &OptPreco})
        if (option->value())
            return option;
    return nullptr;
}

void FrmPreco::enableEntry(bool on)
{
    TxtCodigo.setEnabled(on);
    TxtNome.setEnabled(on);
    CmdPesquisa2.setEnabled(on);
}

void FrmPreco::modeClick()
{
    if (!TxtCodigo.text().empty())
        LimpaCampos();
    // Comes last: LimpaCampos puts the focus on OptGeral, whose focus handler can shut the entry
    // boxes.
    enableEntry(true);
}

void FrmPreco::modeFocus(ui::OptionButton& option)
{
    // While products wait in the queue, the general option does not keep the focus: checaarquivo
    // has moved it to the queue's option and shut the entry boxes.
    if (&option == &OptGeral && checaarquivo())
        return;
    if (option.value())
        enableEntry(true);
}

// Tells whether the queue holds products, and sends the clerk there if so. It opens a recordset of
// its own, so fila_ keeps its row. A failed read is reported and counts as an empty queue, which
// leaves the general option usable.
bool FrmPreco::checaarquivo()
{
    db::Recordset queue;
    try {
        queue = core::AppDatabase.openTable("ProdutoAtualizar");
        if (isEmpty(queue))
            return false;
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return false;
    }
    say(64, "ATENÇÃO!!! Há produtos que necessitam a atualização de preços.", true);
    enableEntry(false);
    OptAtualizar.setFocus();
    return true;
}

void FrmPreco::compact()
{
    // Does nothing in the compact window, so it can be called on each clearing.
    if (height() != ExpandedHeight)
        return;
    move(left(), top(), width(), CompactHeight);
    centre();
    Shape5.setVisible(false);
    Label2.setVisible(false);
    TxtPreco.setVisible(false);
    TxtPreco.setText("");
    CmdGravarNovo.setVisible(false);
}

void FrmPreco::LimpaCampos()
{
    // With a product shown, this runs the Change handler, which empties shown_ and switches the
    // decisions off.
    TxtCodigo.setText("");
    TxtNome.setText("");
    for (ui::Label* l : {&LblQuantidade, &LblDataCompra, &LblMargem, &LblValorAtacadoCusto, &LblValorAtacado,
                         &LblValorAtacadoAtual})
        l->setCaption("");
    // Can run modeFocus and with it a new look at the review queue.
    OptGeral.setFocus();
    for (ui::CommandButton* b : {&CmdAlteraPreco, &CmdGravaAtual, &CmdGravaVenda, &CmdExcluir, &CmdNaoAtualizar})
        b->setEnabled(false);
    compact();
    // The Change handler has just stored the cleared product here. Kept, it would let the same
    // code typed again bring the buttons back over empty labels instead of reading the product.
    leftShown_.clear();
}

void FrmPreco::clearAfterStore()
{
    // Stored: the queue read again by the cleared screen is no part of the
    // write, and its failure is said as the screen's.
    core::ShowAfterStoredWrite([this] { LimpaCampos(); });
}

void FrmPreco::codeEnter()
{
    nextField();
    if (TxtCodigo.text().empty())
        return;
    // 12 is sought and shown as 00000012.
    const std::string code = rt::PadCode(rt::Value(TxtCodigo.text()), 8);
    TxtCodigo.setText(code);
    ui::OptionButton* m = mode();
    if (m && shown_.empty() && !leftShown_.empty() && code == leftShown_) {
        // The code of the product shown typed back: it was never left.
        shown_ = leftShown_;
        const std::vector<ui::CommandButton*> buttons = decisions();
        // Both lists have the order of decisions(), so position i is the same button in each.
        for (std::size_t i = 0; i < buttons.size() && i < leftDecisions_.size(); ++i)
            buttons[i]->setEnabled(leftDecisions_[i]);
    }
    leftShown_.clear();
    // Without an option there is no table to search; a product already shown is not read again.
    if (!m || showsProduct(code))
        return;
    bool found = false;
    try {
        // Only the chosen table counts: with the queue's option a code that has stock but is not
        // queued is not found.
        found = seek(m == &OptGeral ? estoque_ : m == &OptAtualizar ? fila_ : preco_, code);
        if (found) {
            mostradadosgeral1();
            CmdLimpar.setEnabled(true);
            return;
        }
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return;
    }
    say(64, "Código do produto não encontrado.", true);
    TxtCodigo.setText("");
    // After a miss the clerk goes back to the options, and choosing one opens the boxes again.
    enableEntry(false);
    OptGeral.setFocus();
}

bool FrmPreco::showsProduct(const std::string& code) const
{
    // Enter on the product on screen leaves the new price typed as it is.
    return !shown_.empty() && code == shown_;
}

// An empty name opens the lookup in the table of the chosen option, whereas a typed name is sought
// in the stock table under each option.
void FrmPreco::nameEnter()
{
    nextField();
    if (TxtNome.text().empty()) {
        lookup(true);
        return;
    }
    try {
        estoque_.setIndex("EstoqueAtual2");
        estoque_.seek("=", {rt::Value(TxtNome.text())});
        const bool found = !estoque_.noMatch();
        if (found && !showsProduct(text(estoque_["Codigo"]))) {
            mostradadosgeral2();
            CmdLimpar.setEnabled(true);
        }
        // The other searches of this recordset are by code; left on the name index, the next code
        // would be sought among the names.
        estoque_.setIndex("EstoqueAtual1");
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

void FrmPreco::lookup(bool fromNameBox)
{
    ui::OptionButton* m = mode();
    if (!m)
        return;
    try {
        db::Recordset& table = m == &OptGeral ? estoque_ : m == &OptAtualizar ? fila_ : preco_;
        // An empty table is told in words that fit the option, and the list is not opened.
        if (isEmpty(table)) {
            if (m == &OptGeral)
                say(64, fromNameBox ? "Não há produto cadastrado." : "Não há nenhum produto cadastrado.", true);
            else if (m == &OptAtualizar)
                say(64, "Não há nenhum produto para atualizar o preço.", true);
            else
                say(64, "Não há nenhum produto cadastrado na Tabela de Preços.", true);
            enableEntry(false);
            OptGeral.setFocus();
            return;
        }
        // The product shown chosen again leaves the new price typed as it
        // is; the list closed with nothing chosen from its button leaves the
        // price shown as it was: the clerk only looked. From the name box the
        // clerk emptied, nothing chosen takes the code too.
        const std::string shown = showsProduct(TxtCodigo.text()) ? shown_ : "";
        const core::Listed listed = core::ChooseFromList(
            {[] { ui::form<PesquisaProdutoPreco>().show(ui::Modal); }, &core::SelectedProductCode, shown, {}, {},
             [this](const std::string& chosen) {
                 // Set first: it makes the Change handler leave the product shown before, and
                 // mostradadosgeral1 reads the code from this box.
                 TxtCodigo.setText(chosen);
                 // The product is shown whether or not it has a stock
                 // record: a queued or listed product may have none, and
                 // typing its code shows it too.
                 mostradadosgeral1();
             }});
        if (listed == core::Listed::Nothing) {
            if (fromNameBox)
                TxtCodigo.setText("");
            return;
        }
        // The name the clerk emptied is filled in again, while the rest of the product still
        // stands as shown.
        if (listed == core::Listed::Shown && TxtNome.text().empty() && seek(estoque_, shown))
            TxtNome.setText(text(estoque_["Produto"]));
        if (!fromNameBox)
            TxtNome.setFocus();
        CmdLimpar.setEnabled(true);
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

void FrmPreco::mostradadosgeral1()
{
    const std::string code = TxtCodigo.text();
    // Every label and the name start empty, so nothing of the product shown
    // before stays on the screen.
    TxtNome.setText("");
    for (ui::Label* l : {&LblQuantidade, &LblDataCompra, &LblMargem, &LblValorAtacadoCusto, &LblValorAtacado,
                         &LblValorAtacadoAtual})
        l->setCaption("");
    TxtPreco.setText("");
    if (seek(estoque_, code)) {
        TxtNome.setText(text(estoque_["Produto"]));
        // A stock of zero is a value and is shown; only null or empty text leaves the label blank.
        if (present(estoque_["Atual"]))
            LblQuantidade.setCaption(text(estoque_["Atual"]));
    }
    showDetails(code);
}

// Shows the row estoque_ stands on, found by name, so the name box is left as typed and the code
// is taken from the row.
void FrmPreco::mostradadosgeral2()
{
    const std::string code = text(estoque_["Codigo"]);
    for (ui::Label* l : {&LblQuantidade, &LblDataCompra, &LblMargem, &LblValorAtacadoCusto, &LblValorAtacado,
                         &LblValorAtacadoAtual})
        l->setCaption("");
    TxtPreco.setText("");
    // Another code here makes the Change handler switch the decisions off; showDetails then
    // enables those that fit this product.
    TxtCodigo.setText(code);
    if (present(estoque_["Atual"]))
        LblQuantidade.setCaption(text(estoque_["Atual"]));
    showDetails(code);
}

// Expects the labels to be blank already: a missing row or value leaves its label untouched, so
// callers clear them first.
void FrmPreco::showDetails(const std::string& code)
{
    if (seek(info_, code)) {
        if (present(info_["ValorUnitario"]))
            LblValorAtacado.setCaption(rt::Format(info_["ValorUnitario"], "###,##0.00"));
        if (present(info_["precocustou"]))
            LblValorAtacadoCusto.setCaption(rt::Format(info_["precocustou"], "###,##0.00"));
        if (present(info_["DataEntrada"]))
            LblDataCompra.setCaption(text(info_["DataEntrada"]));
    }
    const bool registered = seek(produto_, code);
    if (registered && present(produto_["Margem"]))
        LblMargem.setCaption(rt::Format(produto_["Margem"], "0.00") + " %");
    const bool priced = seek(preco_, code);
    // A product without a stock record still needs its name for the price
    // row: from the register, the price list or the review queue.
    if (TxtNome.text().empty()) {
        if (registered)
            TxtNome.setText(text(produto_["Produto"]));
        else if (priced)
            TxtNome.setText(text(preco_["Produto"]));
        else if (seek(fila_, code))
            TxtNome.setText(text(fila_["Nome"]));
    }
    if (!priced) {
        // CmdGravaAtual refuses this text, so a product without a price row cannot have its
        // current price kept. The new-price box stays empty.
        LblValorAtacadoAtual.setCaption("0,00");
        CmdNaoAtualizar.setEnabled(true);
    } else {
        if (present(preco_["ValorUnitario"])) {
            LblValorAtacadoAtual.setCaption(rt::Format(preco_["ValorUnitario"], "###,##0.00"));
            TxtPreco.setText(rt::Format(preco_["ValorUnitario"], "###,##0.00"));
        }
        CmdExcluir.setEnabled(true);
    }
    CmdAlteraPreco.setEnabled(true);
    // Without a computed price neither the sale price nor the current one can be stored with one
    // press; the product can still get a typed price.
    const bool computed = !LblValorAtacado.caption().empty();
    CmdGravaAtual.setEnabled(computed);
    CmdGravaVenda.setEnabled(computed);
    // Only of use while the new-price row is open.
    CmdGravarNovo.setEnabled(TxtPreco.visible());
    shown_ = code;
    leftShown_.clear();
    // The one-row subquery gives a result even when the product is in none of the three tables,
    // with nulls for what is absent. A row added or removed elsewhere therefore shows as a change
    // just as a new price does. Stock quantity and margin are not among the columns, so a sale in
    // the meantime does not stop a decision.
    shownRows_.read(core::AppDatabase,
                    "SELECT t.Codigo AS listed, t.Produto AS listedName, t.ValorUnitario AS price,"
                    " i.codigo AS bought, i.ValorUnitario AS computed, i.precocustou, i.DataEntrada,"
                    " q.Codigo AS queued FROM (SELECT ? AS c) k"
                    " LEFT JOIN TabelaPreco t ON t.Codigo = k.c LEFT JOIN InfoProduto i ON i.codigo = k.c"
                    " LEFT JOIN ProdutoAtualizar q ON q.Codigo = k.c",
                    {rt::Value(code)});
}

// The order is relied on: leftDecisions_ is filled and read back by position. CmdLimpar is not
// among them, as clearing writes nothing.
std::vector<ui::CommandButton*> FrmPreco::decisions()
{
    return {&CmdAlteraPreco, &CmdGravaAtual, &CmdGravaVenda, &CmdGravarNovo, &CmdExcluir, &CmdNaoAtualizar};
}

void FrmPreco::enableDecisions(bool on)
{
    for (ui::CommandButton* b : decisions())
        b->setEnabled(on);
}

bool FrmPreco::writePrice(const std::string& price)
{
    // The code comes from the product shown, not from the box, and with none shown nothing is
    // written.
    const std::string code = shown_;
    if (code.empty())
        return false;
    // Capturing by reference holds because decide runs the function before it returns.
    return decide([&] {
        const bool priced = seek(preco_, code);
        const bool bought = seek(info_, code);
        // A product already on the list has its row changed; a new one gets a row, so there is no
        // second row for the code.
        if (priced)
            preco_.edit();
        else
            preco_.addNew();
        preco_.set("Codigo", rt::Value(code));
        preco_.set("Produto", rt::Value(TxtNome.text()));
        preco_.set("ValorUnitario", rt::Value(price));
        preco_.update();
        // Pricing settles the review, so the queue row goes in the same transaction as the price.
        if (seek(fila_, code))
            fila_.remove();
        // Only a product with purchase information gets the price there; no row is added for
        // another.
        if (bought && seek(info_, code)) {
            info_.edit();
            info_.set("Codigo", rt::Value(code));
            info_.set("Produto", rt::Value(TxtNome.text()));
            info_.set("ValorUnitario", rt::Value(price));
            info_.update();
        }
    });
}

// True only after the commit. The function passed in signals failure by throwing db::Error, which
// leaves the block before the commit.
bool FrmPreco::decide(const std::function<void()>& write)
{
    try {
        db::Transaction transaction(core::AppDatabase);
        // Another workstation may have priced the product, posted a purchase
        // of it or taken it off the queue since it was shown: the clerk
        // decided on what the screen showed.
        if (shownRows_.compare(core::AppDatabase) == core::ShownState::Now::Same) {
            write();
            transaction.commit();
            return true;
        }
    } catch (const db::Error& e) {
        // A failure between edit or addNew and update leaves a half-made row pending, which would
        // disturb the next write. Each is cancelled in its own try, so that an error here neither
        // skips the other nor hides the first. The queue is only removed from, so it has nothing
        // pending.
        for (db::Recordset* rs : {&preco_, &info_}) {
            try {
                rs->cancelUpdate();
            } catch (const db::Error&) {
            }
        }
        core::ReportDatabaseFailure(e);
        return false;
    }
    // Rolled back: the product is shown again as it is stored now, for the
    // clerk to decide on what is there.
    core::SayEntryChangedElsewhere();
    try {
        // The box still holds the code of the product shown, as another text would have emptied
        // shown_ and stopped the write earlier.
        mostradadosgeral1();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
    // False keeps the callers from clearing the screen that was just filled anew.
    return false;
}

}  // namespace products
