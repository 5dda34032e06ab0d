/*
 * Runs the screen on which a sale is put together: a header, one entry row, a list of lines and
 * the totals. The list itself holds the lines as text, and SaleLine parses them back when a code
 * is searched, a line is reloaded or the totals are computed. AddOrReplaceLine checks the entry
 * row, writes it into the list and calls CalcularTotais, which adds the sale-level gAcrescimo and
 * gDesconto. Load opens the database and then the tables, clears the sale and shows the next
 * number, in that order.
 */
#include "sales/FrmVenda.h"

#include <climits>
#include <optional>
#include <string>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/NumberEntry.h"
#include "sales/SaleClosing.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

// Registered during static initialization, so a menu or another window can open the sale by name
// alone.
const bool registered = core::RegisterWindow("FrmVenda", [] { ui::form<FrmVenda>().show(ui::Modal); });

constexpr const char* CancelSaleQuestion = "Atenção!!! Deseja cancelar a venda iniciada?";

} // namespace

FrmVenda::FrmVenda() : ui::Form("FrmVenda")
{
    layOut();
    wireSale();
    wireCustomer();
    wireSellerAndDate();
    wireItems();
    wireLineAdjustments();
    wireClosing();
}

// --- Layout ---------------------------------------------------------------

void FrmVenda::layOut()
{
    setCaption("Montagem de Vendas");
    setClientSize(11520, 7800);
    // Lets the form's KeyDown see a key before the focused control does; without it Esc and the
    // shortcuts would not reach the form while a box has the focus.
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de Montagem de Venda.");

    LblTitulo.setCaption("Venda");
    LblTitulo.move(120, 60, 2400, 375);
    LblTitulo.setFontSize(14);
    LblTitulo.setFontBold(true);

    LblNumero.setCaption("&Número....:");
    LblNumero.move(120, 540, 1035, 255);
    LblCodigo.move(1200, 510, 900, 285);
    LblCodigo.setBorderStyle(1);
    LblCodigo.setHint("Código de venda gerado automaticamente pelo sistema.");

    LblData.setCaption("Data.....:");
    LblData.move(8400, 540, 900, 255);
    // MovData reaches 30 units beyond TxtData on each side, so it frames the date box; move the
    // two together.
    MovData.move(9300, 480, 1320, 345);
    MovData.setCaption("");
    MovData.setHint("Dia, mês e ano atuais.");
    TxtData.move(9330, 510, 1260, 285);
    TxtData.setMask("##/##/####");
    TxtData.setMaxLength(10);
    TxtData.setPromptChar(U'_');
    CmdData.move(10680, 480, 345, 345);
    CmdData.setPicture("calendario.bmp");
    CmdData.setHint("Clique aqui para selecionar uma data do calendário.");

    LblCliente.setCaption("Cliente...:");
    LblCliente.move(120, 960, 1035, 255);
    TxtCliente.move(1200, 930, 900, 285);
    TxtCliente.setMaxLength(6);
    TxtCliente.setHint("Digite aqui o código do cliente.");
    CmdCliente.move(2160, 900, 345, 345);
    CmdCliente.setPicture("pesquisa.bmp");
    CmdCliente.setHint("Abre uma tela de consulta de clientes cadastrados.");
    TxtDescCliente.move(2580, 930, 4800, 285);
    TxtDescCliente.setMaxLength(40);
    TxtDescCliente.setHint("Digite aqui o nome do cliente ou pressione <Enter> p/ consultar.");

    LblVendedor.setCaption("Vendedor..:");
    LblVendedor.move(120, 1380, 1035, 255);
    TxtVendedor.move(1200, 1350, 600, 285);
    TxtVendedor.setMaxLength(3);
    TxtVendedor.setHint("Digite aqui o código do vendedor.");
    CmdVendedor.move(1860, 1320, 345, 345);
    CmdVendedor.setPicture("pesquisa.bmp");
    CmdVendedor.setHint("Abre uma tela de consulta de vendedores cadastrados.");
    TxtDescVendedor.move(2280, 1350, 4800, 285);
    TxtDescVendedor.setMaxLength(40);
    TxtDescVendedor.setHint("Digite aqui o nome do vendedor ou pressione <Enter> p/ consultar.");

    // The entry row: on screen the unit price stands left of the quantity, as in the line.
    LblColProduto.setCaption("Produto");
    LblColProduto.move(120, 1860, 1000, 255);
    LblColValorUnitario.setCaption("Vlr Unit");
    LblColValorUnitario.move(5640, 1860, 1100, 255);
    LblColQuantidade.setCaption("Quantidade");
    LblColQuantidade.move(6780, 1860, 1100, 255);
    LblColAcrescimo.setCaption("Ascrés. ");
    LblColAcrescimo.move(7920, 1860, 1000, 255);
    LblColDesconto.setCaption("Descon. ");
    LblColDesconto.move(9000, 1860, 1000, 255);
    LblColValorTotal.setCaption("Valor Total   ");
    LblColValorTotal.move(10080, 1860, 1320, 255);

    TxtProduto.move(120, 2130, 1500, 285);
    TxtProduto.setMaxLength(13);
    TxtProduto.setHint("Digite aqui o código do produto.");
    TxtDescProduto.move(1680, 2130, 3900, 285);
    TxtDescProduto.setMaxLength(60);
    TxtDescProduto.setHint("Digite aqui o nome do produto ou pressione <Enter> para consultar.");
    TxtValorUnitario.move(5640, 2130, 1080, 285);
    TxtValorUnitario.setMaxLength(10);
    TxtValorUnitario.setAlignment(ui::Alignment::Right);
    TxtValorUnitario.setHint("Informa o valor unitário do produto que está selecionado.");
    TxtQuantidade.move(6780, 2130, 1080, 285);
    TxtQuantidade.setMaxLength(10);
    TxtQuantidade.setAlignment(ui::Alignment::Right);
    TxtQuantidade.setHint("Informe a quantidade a vender.");
    TxtAcrescimo.move(7920, 2130, 840, 285);
    TxtAcrescimo.setMaxLength(10);
    TxtAcrescimo.setAlignment(ui::Alignment::Right);
    TxtAcrescimo.setHint("Digite aqui o acréscimo a ser inserido sobre o valor total do produto.");
    LblPercA.move(8780, 2160, 180, 255);
    LblPercA.setCaption("$");
    TxtDesconto.move(9000, 2130, 840, 285);
    TxtDesconto.setMaxLength(10);
    TxtDesconto.setAlignment(ui::Alignment::Right);
    TxtDesconto.setHint("Informa o desconto que está sendo inserido sobre o valor total.");
    LblPercD.move(9860, 2160, 180, 255);
    LblPercD.setCaption("$");
    TxtValorTotal.move(10080, 2130, 1320, 285);
    // The line total is computed from the other boxes and goes into the stored line as shown, so
    // it must not be typed over.
    TxtValorTotal.setLocked(true);
    TxtValorTotal.setAlignment(ui::Alignment::Right);
    TxtValorTotal.setHint("Informa o valor total das unidades a ser vendida.");

    LblEstoque2.setCaption("Quantidade em Estoque:");
    LblEstoque2.move(120, 2460, 2000, 255);
    LblEstoque2.setVisible(false);
    LblEstoque.move(2160, 2460, 1200, 255);
    LblEstoque.setForeColor(ui::colors::Red);
    LblEstoque.setVisible(false);
    LblEstoque.setHint("Quantidade atual em estoque.");

    LstProduto.move(120, 2760, 11280, 2520);
    LstProduto.setFontName("Courier New");
    LstProduto.setHint("Listagem dos produtos e serviços selecionados para venda.");
    LblItens.move(120, 5340, 4000, 255);
    CmdExcluir.setCaption("&Excluir Item");
    CmdExcluir.move(9960, 5310, 1440, 345);
    CmdExcluir.setHint("Clique aqui para excluir o produto selecionado.");

    // One row per total keeps label and box in step. The boxes are locked because CalcularTotais
    // rewrites them from the list.
    const struct {
        ui::Label& label;
        ui::TextBox& box;
        const char* caption;
        const char* hint;
    } totals[] = {
        {LblSubTotal, TxtSubTotal, "Sub Total......:", "Informa o valor total bruto da venda."},
        {LblAcrescimos, TxtAcrescimos, "Acréscimos.....:", "Informa o valor total em acréscimos."},
        {LblDescontos, TxtDescontos, "Descontos......:", "informa o valor total em descontos."},
        {LblTotal, TxtTotal, "Total..........:", "Informa o valor total líquido da venda."},
    };
    int top = 5760;
    for (const auto& t : totals) {
        t.label.setCaption(t.caption);
        t.label.move(7800, top + 30, 1800, 255);
        t.box.move(9660, top, 1740, 285);
        t.box.setLocked(true);
        t.box.setAlignment(ui::Alignment::Right);
        t.box.setHint(t.hint);
        // Steps down from 5760, so the four boxes stand at 5760, 6120, 6480 and 6840.
        top += 360;
    }

    // The sale-level adjustment box, hidden while closed.
    ShpAjuste.move(120, 6360, 7200, 480);
    ShpAjuste.setFilled(true);
    ShpAjuste.setBackColor(ui::colors::ButtonFace);
    LblAjuste.move(240, 6480, 2700, 255);
    TxtAjuste.move(3000, 6450, 1200, 285);
    TxtAjuste.setMaxLength(9);
    TxtAjuste.setAlignment(ui::Alignment::Right);
    LblPercJ.move(4260, 6480, 180, 255);
    LblEm.setCaption("em");
    LblEm.move(4560, 6480, 300, 255);
    TxtBase.move(4920, 6450, 1440, 285);
    TxtBase.setAlignment(ui::Alignment::Right);
    // Shows the gross value the adjustment is applied to. CalcularTotais fills it, so it is not
    // open to typing.
    TxtBase.setEnabled(false);
    // The element type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce a common one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&ShpAjuste, &LblAjuste, &TxtAjuste, &LblPercJ, &LblEm,
                                                              &TxtBase})
        c->setVisible(false);

    CmdAcrescimo.setCaption("&Acréscimo");
    CmdAcrescimo.move(120, 5760, 1440, 420);
    CmdDesconto.setCaption("&Desconto");
    CmdDesconto.move(1620, 5760, 1440, 420);
    CmdSelecionarOrcam.setCaption("Selecionar Condicional para Venda");
    CmdSelecionarOrcam.move(3120, 5760, 3000, 420);
    CmdFecharVenda.setCaption("&Fechamento da Venda");
    CmdFecharVenda.move(120, 6960, 2400, 420);
    CmdFecharVenda.setHint("Vai para tela de fechamento de Venda.");
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(2580, 6960, 1200, 420);
    CmdLimpar.setHint("Limpar os campos gradativamente.");
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(3840, 6960, 1200, 420);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(120, 7440, 11280, 255);

    // Tab order of the focusable controls; the window opens in TxtCliente.
    int i = 0;
    // The position in this list is the tab index, so a control inserted in the middle moves all
    // the later ones by one.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCliente, &CmdCliente, &TxtDescCliente, &TxtVendedor, &CmdVendedor, &TxtDescVendedor, &TxtProduto,
             &TxtDescProduto, &TxtValorUnitario, &TxtQuantidade, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal,
             &LstProduto, &CmdAcrescimo, &CmdDesconto, &CmdFecharVenda, &CmdLimpar, &CmdFechar, &CmdExcluir,
             &TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal, &TxtData, &CmdData, &TxtAjuste, &TxtBase,
             &CmdSelecionarOrcam})
        c->setTabIndex(i++);
}

// --- Opening, keys and closing --------------------------------------------

void FrmVenda::wireSale()
{
    // Each way out puts the mouse pointer back before unloading, or the hourglass would stay on
    // the windows behind. The list is still empty at that point, so QueryUnload asks nothing.
    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        // A failed read at the opening (another workstation holds the file)
        // is said in the database's words, and the screen does not open.
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            ui::setMousePointer(ui::MousePointer::Default);
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        // OpenTables throws when a table fails, which is how the helper learns of it, and it may
        // be called more than once. A false result means the tables are not open, so the sale
        // cannot start.
        if (!core::OpenTablesWithRetry([this] { OpenTables(); })) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        // A maximized or minimized window is left where it is. Taking 420 off the free height
        // before halving places the window 210 units above the true centre.
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height() - 420) / 2);
        // No focus is set while the form is still loading and its controls are not yet on screen.
        ClearSale(false);
        ShowNextSaleNumber();
        ui::setMousePointer(ui::MousePointer::Default);
    };

    // Esc works in two stages: with the adjustment box open it closes that box, otherwise it
    // unloads the form, which still passes through QueryUnload. The key is zeroed so that the
    // focused control does not act on it too.
    KeyDown = [this](int& KeyCode, int Shift) {
        core::ForwardShortcutKey(KeyCode, Shift);
        if (KeyCode != ui::Key::Escape)
            return;
        KeyCode = 0;
        if (!TxtAjuste.visible()) {
            unload();
            return;
        }
        // Esc drops what was typed in the adjustment box; the sale keeps its adjustment.
        const bool editing = TxtAjuste.hasFocus();
        // Whether the box had the focus is read before this call, because a hidden box can no
        // longer hold it. The focus moves to the closing button only if it was in the box, so Esc
        // pressed elsewhere leaves it in place.
        CloseAdjustment();
        if (editing)
            CmdFecharVenda.setFocus();
    };

    // A sale without lines closes without a question, even if customer or seller are filled in.
    // With lines, an answer other than 6 sets Cancel, which keeps the window and its sale.
    QueryUnload = [this](int& Cancel, int) {
        if (LstProduto.listCount() == 0)
            return;
        if (core::ShowMessage(292, CancelSaleQuestion) == 6)
            return;
        Cancel = 1;
        FocusAfterRefusedClearing();
    };

    // A click raised from the keyboard only shows the advice; the form is closed by releasing the
    // left mouse button on the control. So Enter or Space on the button cannot end a sale by
    // accident.
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int Button, int, int, int) {
        if (Button == ui::Mouse::Left)
            unload();
    };

    // Clears in steps: while a product code stands in the row or a correction waits, only the row
    // is emptied, and the next click clears the sale. DoEvents comes first so that events still
    // queued, such as those of the box just left, are handled before the row is judged.
    CmdLimpar.Click = [this] {
        ui::DoEvents();
        if (!TxtProduto.text().empty() || Correction.pending()) {
            // Its first step empties the entry row: a correction waiting
            // there goes only as the clerk answers.
            if (!settleRowCorrection())
                return;
            TxtProduto.setText("");
            TxtProduto.setFocus();
            return;
        }
        if (LstProduto.listCount() > 0 && core::ShowMessage(292, CancelSaleQuestion) != 6) {
            FocusAfterRefusedClearing();
            return;
        }
        // The sale number stays on screen: nothing was stored under it, so it is still the next
        // one.
        ClearSale(true);
    };

    // The totals are shown, never edited: the focus passes on to the product code.
    for (ui::TextBox* box : {&TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
        box->GotFocus = [this] { TxtProduto.setFocus(); };

    // The line total commits the line on Enter and takes no other key.
    TxtValorTotal.KeyDown = [](int& KeyCode, int) { KeyCode = 0; };
    // Enter is remembered before the key is zeroed. Zeroing comes first because AddOrReplaceLine
    // may show messages and move the focus, and the key must not be left over for the box.
    TxtValorTotal.KeyPress = [this](int& KeyAscii) {
        const bool enter = KeyAscii == ui::Key::Enter;
        KeyAscii = 0;
        if (enter)
            AddOrReplaceLine();
    };
    // An empty discount sends the focus back to its box, so going through the row in order never
    // commits a line whose discount was skipped.
    TxtValorTotal.GotFocus = [this] {
        if (TxtDesconto.text().empty()) {
            TxtDesconto.setFocus();
            return;
        }
        core::PaintFocused(TxtValorTotal);
    };
    TxtValorTotal.LostFocus = [this] { core::PaintNormal(TxtValorTotal); };
}

// With a seller entered the clerk was adding products, so work goes on at the product code;
// otherwise the seller is still to be filled in.
void FrmVenda::FocusAfterRefusedClearing()
{
    if (!TxtVendedor.text().empty())
        TxtProduto.setFocus();
    else
        TxtVendedor.setFocus();
}

void FrmVenda::OpenTables()
{
    // Every table is tried; the first failure is reported once all were tried.
    std::optional<db::Error> failure;
    // Only db::Error is held back here; another exception leaves at once. A table that fails keeps
    // its recordset as it was, while those after it are still opened.
    auto open = [&](db::Recordset& set, const char* table) {
        try {
            set = core::AppDatabase.openTable(table);
        } catch (const db::Error& e) {
            if (!failure)
                failure = e;
        }
    };
    open(Venda, "Venda");
    open(VendaItens, "VendaItens");
    open(Bloqueio, "Bloqueio");
    open(Clientes, "Clientes");
    open(Condicional, "Condicional");
    open(CondicionalItens, "CondicionalItens");
    open(Vendedor, "Vendedor");
    open(Produto, "Produto");
    open(EstoqueAtual, "EstoqueAtual");
    open(TabelaPreco, "TabelaPreco");
    if (failure)
        throw *failure;
}

// --- Totals and the sale number -------------------------------------------

void FrmVenda::CalcularTotais()
{
    // Totals are rebuilt from the list each time instead of being adjusted line by line, so they
    // cannot drift from what it shows. With lines of 100,00 and 50,00, one line surcharge of 5,00
    // and a sale discount of 15,00, the subtotal is 150,00 and the total 140,00.
    rt::Currency SaleGross, surcharges, discounts;
    int count = 0;
    for (int i = 0; i < LstProduto.listCount(); ++i) {
        const SaleLine line(LstProduto.list(i));
        SaleGross += line.gross();
        surcharges += line.surchargeAmount();
        discounts += line.discountAmount();
        ++count;
    }

    // Without lines there is nothing to adjust, so the sale-level surcharge and discount go too;
    // otherwise they would reappear on the first line added afterwards.
    if (count == 0) {
        CmdAcrescimo.setEnabled(false);
        CmdDesconto.setEnabled(false);
        gAcrescimoReal = false;
        gDescontoReal = false;
        gAcrescimo = {};
        gDesconto = {};
        for (ui::TextBox* box : {&TxtBase, &TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
            box->setText("");
    } else {
        // Both sale-level values are worked out on the gross sum, before line adjustments and
        // independently of each other, so the order in which the clerk gave them does not change
        // the total.
        surcharges += SaleLine::AdjustmentAmount(SaleGross, gAcrescimo, gAcrescimoReal ? "$" : "%");
        discounts += SaleLine::AdjustmentAmount(SaleGross, gDesconto, gDescontoReal ? "$" : "%");
        CmdAcrescimo.setEnabled(true);
        CmdDesconto.setEnabled(true);
        TxtBase.setText(MoneyText(SaleGross));
        TxtSubTotal.setText(MoneyText(SaleGross));
        TxtAcrescimos.setText(MoneyText(surcharges));
        TxtDescontos.setText(MoneyText(discounts));
        TxtTotal.setText(MoneyText(SaleGross + surcharges - discounts));
    }

    if (count == 0)
        LblItens.setCaption("Nenhum item incluído.");
    else if (count == 1)
        LblItens.setCaption("1 produto incluído.");
    else
        LblItens.setCaption(std::to_string(count) + " produtos incluídos.");
}

std::int32_t FrmVenda::gCodigo()
{
    // A read that fails reaches the caller: a number made up here would be
    // shown as the sale's. The sale series is "Venda", numbering Venda.Codigo.
    const double next = rt::Val(core::NextCode(core::AppDatabase, "Venda", "Venda", "Codigo", 6));
    // The range is tested before the cast, because converting a double that does not fit is
    // undefined. A text with no number in it counts as 0 and gives 1, while 123 comes back
    // unchanged.
    return next >= 1 && next < INT32_MAX ? static_cast<std::int32_t>(next) : 1;
}

void FrmVenda::ShowNextSaleNumber()
{
    // Not read, the number is said to have failed and none is shown: the
    // closing takes the next free one as it stores the sale.
    LblCodigo.setCaption("");
    // The caption is emptied before the read starts, so a failure cannot leave the previous sale's
    // number standing.
    core::ReportingFailures(
        [this] { LblCodigo.setCaption(rt::PadCode(rt::Value(static_cast<long long>(gCodigo())), 6)); });
}

// --- Clearing -------------------------------------------------------------

void FrmVenda::ClearSale(bool moveFocus)
{
    // Puts back the state of one sale, so a new member that belongs to a sale needs its reset here
    // as well. Nothing is asked: callers must have settled the question of a started sale first.
    SaleDay.fill();
    TxtCliente.setText("");
    TxtVendedor.setText("");

    // Enabled again whatever the previous sale did to them, so that a locked header is not carried
    // over.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtData, &CmdData, &MovData, &TxtCliente,
                                                              &TxtDescCliente, &TxtVendedor, &TxtDescVendedor,
                                                              &LblData, &LblCliente, &LblVendedor})
        c->setEnabled(true);

    TxtProduto.setText("");
    ClearEntryRow();
    LblItens.setCaption("Nenhum item incluído.");
    LstProduto.clear();
    // Consents are keyed by product code alone. Left in place, a consent given in this sale would
    // count for the same product in the next one.
    LineConsents.clear();

    // The list was emptied without calling CalcularTotais, so its reset for a sale without lines
    // is repeated here; keep the two in step.
    gAcrescimoReal = false;
    gAcrescimo = {};
    CmdAcrescimo.setEnabled(false);
    CmdDesconto.setEnabled(false);
    gDescontoReal = false;
    gDesconto = {};

    for (ui::TextBox* box : {&TxtBase, &TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
        box->setText("");

    OrcamCodigo.clear();
    ShownConditional.clear();
    FormaPagamento.clear();
    Observacao.clear();
    OrcamSelecionado = false;
    OrcamAlterado = false;
    Dinheiro1 = false;
    // A date consented to belongs to this sale, and the next one must ask again.
    ConsentedDate.reset();

    if (moveFocus)
        TxtCliente.setFocus();
}

// Unlike the clear button, this also reads a fresh number. Clearing comes first so that a failed
// read still leaves an empty sale.
void FrmVenda::StartNewSale()
{
    ClearSale(true);
    ShowNextSaleNumber();
}

// --- Lines ------------------------------------------------------------------

std::int16_t FrmVenda::FindLine(const std::string& code) const
{
    // The comparison is exact, so callers pass a trimmed code. The first match is enough because
    // AddOrReplaceLine replaces the line of a code already listed instead of adding a second one.
    // The result is -1 when nothing matches, including on an empty list.
    for (int i = 0; i < LstProduto.listCount(); ++i)
        if (SaleLine(LstProduto.list(i)).code() == code)
            return static_cast<std::int16_t>(i);
    return -1;
}

// The index must be that of an existing line; a -1 from FindLine has to be caught by the caller.
// RowLineCode remembers which line the row came from, and rowCorrected later compares the row with
// it.
void FrmVenda::LoadLineIntoFields(std::int16_t index)
{
    const SaleLine line(LstProduto.list(index));
    RowLineCode = line.code();
    TxtValorUnitario.setText(line.unitPrice());
    TxtQuantidade.setText(line.quantity());
    TxtAcrescimo.setText(line.surcharge());
    LblPercA.setCaption(line.surchargeKind());
    TxtDesconto.setText(line.discount());
    // The stored discount, its kind and its base are noted as numbers to compare later entries
    // with. The base is price times quantity without adjustments: 3 at 10,00 gives 30,00.
    AcceptedLineDiscount = SaleLine::Number(TxtDesconto.text());
    LblPercD.setCaption(line.discountKind());
    AcceptedLineDiscountIsAmount = LblPercD.caption() == "$";
    AcceptedLineBase = SaleLine::Number(line.unitPrice()) * SaleLine::Number(line.quantity());
    TxtValorTotal.setText(line.total());
}

// Goes from the sale-level adjustments through the checks of the row to the question, and touches
// the list only after all of them. It returns true only when the line was stored; on false the
// list and the sale's adjustments are unchanged. Pass asked as true when the clerk has already
// agreed to the change.
bool FrmVenda::AddOrReplaceLine(bool asked)
{
    // A correction taken in answer to the question changes its line alone:
    // the sale's surcharge or discount (a manager's consent given) stands.
    const bool saleAdjustmentStands = asked;
    if (!saleAdjustmentStands && (gDesconto > rt::Currency{} || gAcrescimo > rt::Currency{})) {
        // Agreeing here does not zero anything yet. That waits until the line is stored, so a
        // later refusal leaves the sale's adjustments standing.
        if (core::ShowMessage(33, "Atenção!!! Para incluir ou alterar este produto, é necessário zerar os valores "
                                  "de acréscimo e/ou desconto no total da venda.")
            != 1) {
            TxtProduto.setFocus();
            return false;
        }
    }

    const SaleLine::Fields fields = entryRowFields();
    if (const auto misfit = SaleLine::Misfit(fields, true)) {
        // Indexed by the value of SaleLine::Value, so the boxes must stand in the order of that
        // enumeration or the focus lands in the wrong one.
        ui::TextBox* const boxes[] = {&TxtValorUnitario, &TxtQuantidade, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal};
        ui::TextBox& box = *boxes[static_cast<int>(*misfit)];
        core::Beep();
        // A surcharge or discount wider than its column is named, with the
        // widest the column keeps.
        const bool adjustment = *misfit == SaleLine::Value::Surcharge || *misfit == SaleLine::Value::Discount;
        // Width is reported only for these two boxes; for the other misfits the beep and the focus
        // show where to look.
        if (adjustment && rt::Len(box.text()) > SaleLine::AdjustmentValueWidth)
            core::ShowMessage(64, core::TooWideText(core::IntegerDigitsWithin(SaleLine::AdjustmentValueWidth),
                                                    *misfit == SaleLine::Value::Surcharge ? "Acréscimo" : "Desconto"));
        box.setFocus();
        return false;
    }
    // Neither limit may be passed however the focus came here (a click into
    // another box leaves the discount unchecked).
    if (const SaleLine typed(SaleLine::Compose(fields)); typed.worthLessThanNothing()) {
        // The limit named is gross plus surcharge: 3 at 10,00 with 2,00 surcharge allows 32,00, so
        // a discount of 33,00 is refused. The total is worked out again after emptying the box, or
        // it would still show the refused discount.
        core::ShowMessage(64, SaleLine::DiscountAboveLineText(typed.gross() + typed.surchargeAmount()));
        TxtDesconto.setText("");
        CalculateLineTotal();
        TxtDesconto.setFocus();
        return false;
    }
    // The product's limit is asked here once more, unless allowed.
    const auto discount = rowDiscount();
    // No value from rowDiscount means there is no discount to judge, and the product's limit is
    // not asked.
    if (discount && !rowDiscountStands(discount->first, discount->second)) {
        TxtDesconto.setText("");
        CalculateLineTotal();
        TxtDesconto.setFocus();
        return false;
    }
    const std::string text = SaleLine::Compose(fields);

    // Trimmed because FindLine compares exactly; the consent below is filed under the same trimmed
    // code.
    const std::int16_t found = FindLine(rt::Trim(TxtProduto.text()));
    if (found < 0) {
        if (!asked && core::ShowMessage(36, "Deseja incluir este produto?") != 6)
            return false;
        LstProduto.addItem(text);
        // Scrolls the new line into view, then drops the selection so that the line is not taken
        // as chosen.
        LstProduto.setTopIndex(LstProduto.newIndex());
        LstProduto.setListIndex(-1);
    } else {
        if (!asked && core::ShowMessage(36, "Deseja alterar este produto?") != 6)
            return false;
        // Replaced in place, so the corrected line keeps its position in the list.
        LstProduto.setList(found, text);
    }
    // What a manager consented to goes with the line to the closing.
    if (discount && RowConsent)
        LineConsents[rt::Trim(TxtProduto.text())] = *RowConsent;

    // Has to come before CalcularTotais, which would otherwise still add the old adjustments to
    // the new totals.
    if (!saleAdjustmentStands) {
        gAcrescimoReal = false;
        gDescontoReal = false;
        gAcrescimo = {};
        gDesconto = {};
    }
    CalcularTotais();
    // Once a line is added or replaced, the sale no longer matches the conditional it was taken
    // from, and the flag records that.
    if (OrcamSelecionado)
        OrcamAlterado = true;
    TxtProduto.setText("");
    TxtProduto.setFocus();
    return true;
}

// Takes the texts as they stand, without checking them. The total is copied from its box rather
// than computed, so CalculateLineTotal must have run since the last change of a value.
SaleLine::Fields FrmVenda::entryRowFields() const
{
    // An emptied surcharge or discount counts as 0,00.
    SaleLine::Fields fields;
    fields.code = TxtProduto.text();
    fields.description = TxtDescProduto.text();
    fields.unitPrice = TxtValorUnitario.text();
    fields.quantity = TxtQuantidade.text();
    fields.surcharge = TxtAcrescimo.text().empty() ? "0,00" : TxtAcrescimo.text();
    fields.surchargeKind = LblPercA.caption();
    fields.discount = TxtDesconto.text().empty() ? "0,00" : TxtDesconto.text();
    fields.discountKind = LblPercD.caption();
    fields.total = TxtValorTotal.text();
    return fields;
}

// Compares with the line the row was loaded from, found through RowLineCode and not through the
// code now in the box. If that line is gone from the list, there is nothing to correct and the
// answer is false.
bool FrmVenda::rowCorrected() const
{
    const std::int16_t line = FindLine(RowLineCode);
    return line >= 0 && SaleLine(LstProduto.list(line)).correctedBy(entryRowFields());
}

// Each step runs only if the one before it passed: amounts, then quantity, then storing without a
// further question. On false the row keeps its contents, so the caller must not go on to empty it.
bool FrmVenda::enterRow()
{
    return LeaveRowAmounts({&TxtValorUnitario, &TxtAcrescimo, &TxtDesconto}) && quantityStands() &&
           AddOrReplaceLine(true);
}

void FrmVenda::dropRow()
{
    // Forgotten before the boxes are emptied, so that a handler set off by the emptying does not
    // find the old line and take the blank row for a correction of it.
    RowLineCode.clear();
    TxtProduto.setText("");
    TxtDescProduto.setText("");
    LstProduto.setListIndex(-1);
    ClearEntryRow();
}

} // namespace sales
