/*
 * Builds a quote on screen: a header, an entry row for one item at a time, the list of lines and
 * their totals. The texts in LstProduto are the working data; SaleLine composes a line from the
 * entry row and takes it apart again for searches, totals and corrections. An include button opens
 * the row through SetEntryMode, AddOrReplaceLine writes it to the list, and UpdateQuoteTotals
 * recomputes the figures. OrcamSelecionado marks a stored quote opened here and OrcamAlterado a
 * change to it; together they decide what is asked before work is dropped.
 */
#include "sales/FrmOrcamento.h"

#include <climits>
#include <optional>
#include <string>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/NumberEntry.h"
#include "sales/QuotePricing.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmOrcamento", [] { ui::form<FrmOrcamento>().show(ui::Modal); });

constexpr const char* CancelQuoteQuestion = "Atenção!!! Deseja cancelar o orçamento iniciado?";
constexpr const char* CancelChangesQuestion =
    "Atenção!!! Deseja cancelar as alterações realizadas no orçamento selecionado?";
// The lowest price level when no line is a product or a kit.
constexpr std::int16_t NoProductLevel = 12;
// The entry row's height, by which the list gives way to it.
constexpr int EntryRowHeight = 390;

} // namespace

// The layout comes first: handlers are attached afterwards, so no text or size set while laying
// out can set one off.
FrmOrcamento::FrmOrcamento() : ui::Form("FrmOrcamento")
{
    layOut();
    wireQuote();
    wireHeader();
    wireItems();
    wireNumberBoxes();
}

// --- Layout ---------------------------------------------------------------

void FrmOrcamento::layOut()
{
    setCaption("Elaboração de Orçamentos");
    setClientSize(11700, 7900);
    setFontName("Courier New");
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de Orçamento de venda.");

    LblOrcamento.setCaption("Orçamento");
    LblOrcamento.move(120, 60, 2400, 375);
    LblOrcamento.setFontSize(14);
    LblOrcamento.setFontBold(true);
    LblSetaL.setCaption("<<<<<<<<<<<<");
    LblSetaL.move(3000, 120, 1500, 255);
    LblSetaR.setCaption(">>>>>>>>>>>>");
    LblSetaR.move(4560, 120, 1500, 255);

    LblCodigo2.setCaption("&Número....:");
    LblCodigo2.move(120, 540, 1200, 255);
    LblCodigo.move(1320, 510, 900, 285);
    LblCodigo.setBorderStyle(1);
    LblCodigo.setHint("Código de orçamento gerado automaticamente pelo sistema.");

    LblData.setCaption("Data.....:");
    LblData.move(8280, 540, 1080, 255);
    MovData.move(9360, 480, 1320, 345);
    MovData.setCaption("");
    MovData.setHint("Dia, mês e ano atuais.");
    TxtData.move(9390, 510, 1260, 285);
    TxtData.setMask("##/##/####");
    TxtData.setMaxLength(10);
    TxtData.setPromptChar(U'_');
    CmdData.move(10740, 480, 345, 345);
    CmdData.setPicture("calendario.bmp");
    CmdData.setHint("Clique aqui para selecionar uma data do calendário.");

    LblCliente.setCaption("Cliente...:");
    LblCliente.move(120, 960, 1200, 255);
    TxtCliente.move(1320, 930, 900, 285);
    TxtCliente.setMaxLength(6);
    TxtCliente.setHint("Digite aqui o código do cliente.");
    CmdCliente.move(2280, 900, 345, 345);
    CmdCliente.setPicture("pesquisa.bmp");
    TxtDescCliente.move(2700, 930, 5400, 285);
    TxtDescCliente.setMaxLength(40);
    TxtDescCliente.setHint("Digite aqui o nome do cliente ou pressione <Enter> p/ consultar.");

    LblVendedor.setCaption("Vendedor..:");
    LblVendedor.move(120, 1380, 1200, 255);
    TxtVendedor.move(1320, 1350, 600, 285);
    TxtVendedor.setMaxLength(3);
    TxtVendedor.setHint("Digite aqui o código do vendedor.");
    CmdVendedor.move(1980, 1320, 345, 345);
    CmdVendedor.setPicture("pesquisa.bmp");
    TxtDescVendedor.move(2400, 1350, 5400, 285);
    TxtDescVendedor.setMaxLength(40);
    TxtDescVendedor.setHint("Digite aqui o nome do vendedor ou pressione <Enter> p/ consultar.");

    // The three entry modes; the focus frame stands around the chosen one.
    CmdIncluirProduto.setCaption("Incluir &Produto");
    CmdIncluirProduto.move(150, 1860, 1800, 375);
    CmdIncluirServico.setCaption("Incluir &Serviço");
    CmdIncluirServico.move(2010, 1860, 1800, 375);
    CmdIncluirSistema.setCaption("Incluir Si&stema");
    CmdIncluirSistema.move(3870, 1860, 1800, 375);
    // Stands 30 units outside CmdIncluirProduto: 150 - 30 = 120 and 1860 - 30 = 1830.
    // IncludeCommand later moves it sideways by the same margin, so the three buttons need one
    // width and one top for the frame to fit.
    ShpFoco.move(120, 1830, 1860, 435);
    ShpFoco.setBorderWidth(2);
    ShpFoco.setVisible(false);

    LblEstoque2.setCaption("Quantidade em Estoque:");
    LblEstoque2.move(6000, 1920, 2400, 255);
    LblEstoque2.setVisible(false);
    LblEstoque.move(8460, 1920, 1200, 255);
    LblEstoque.setForeColor(ui::colors::Red);
    LblEstoque.setVisible(false);
    LblEstoque.setHint("Quantidade atual em estoque.");

    // Column heads over the entry row, which the list covers while hidden.
    LblProdutoL.setCaption("Produto / Serviço / Sistema");
    LblProdutoL.move(120, 2310, 4000, 255);
    LblValorUnitarioL2.setCaption("Vlr Unit");
    LblValorUnitarioL2.move(5580, 2310, 1080, 255);
    LblValorUnitarioL.setCaption("Quantidade");
    LblValorUnitarioL.move(6720, 2310, 1080, 255);
    LblAcrescimoL.setCaption("Ascrés. ");
    LblAcrescimoL.move(7860, 2310, 1000, 255);
    LblDescontoL.setCaption("Descon. ");
    LblDescontoL.move(8940, 2310, 1000, 255);
    LblValorTotalL.setCaption("Valor Total   ");
    LblValorTotalL.move(10020, 2310, 1560, 255);

    Shp.move(60, 2550, 11580, 345);
    TxtProduto.move(120, 2580, 1020, 285);
    // Room for a service code to begin with; IncludeCommand sets 3 or 8 according to the kind of
    // item being entered.
    TxtProduto.setMaxLength(3);
    TxtDescProduto.move(1200, 2580, 4320, 285);
    TxtDescProduto.setMaxLength(60);
    TxtValorUnitario.move(5580, 2580, 1080, 285);
    TxtValorUnitario.setMaxLength(10);
    TxtValorUnitario.setAlignment(ui::Alignment::Right);
    TxtValorUnitario.setHint("Informa o valor unitário do produto que está selecionado.");
    TxtQuantidade.move(6720, 2580, 1080, 285);
    TxtQuantidade.setMaxLength(10);
    TxtQuantidade.setAlignment(ui::Alignment::Right);
    TxtQuantidade.setHint("Informe a quantidade a orçamentar.");
    TxtAcrescimo.move(7860, 2580, 840, 285);
    TxtAcrescimo.setMaxLength(10);
    TxtAcrescimo.setAlignment(ui::Alignment::Right);
    TxtAcrescimo.setHint("Digite aqui o acréscimo a ser inserido sobre o valor total do produto.");
    LblPercA.move(8720, 2610, 180, 255);
    // The sign belongs to the entry: "$" marks an amount and "%" a percentage. It is stored in the
    // line with the figure, and LoadLineIntoFields puts it back.
    LblPercA.setCaption("$");
    TxtDesconto.move(8940, 2580, 840, 285);
    TxtDesconto.setMaxLength(10);
    TxtDesconto.setAlignment(ui::Alignment::Right);
    TxtDesconto.setHint("Informa o desconto que está sendo inserido sobre o valor total.");
    LblPercD.move(9800, 2610, 180, 255);
    LblPercD.setCaption("$");
    TxtValorTotal.move(10020, 2580, 1560, 285);
    TxtValorTotal.setMaxLength(13);
    TxtValorTotal.setLocked(true);
    TxtValorTotal.setAlignment(ui::Alignment::Right);
    TxtValorTotal.setHint("Informa o valor total das unidades a ser vendida.");
    // The row has to start hidden, with the list in its upper place, because Load sets
    // EntryRowVisible to false without moving anything, and SetEntryMode shifts the list from that
    // state.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtProduto, &TxtDescProduto, &TxtQuantidade,
                                                              &TxtValorUnitario, &TxtAcrescimo, &TxtDesconto,
                                                              &TxtValorTotal, &Shp})
        c->setVisible(false);

    // Same top as the entry row, which it covers while that is hidden. Showing the row moves the
    // list to 2970 and cuts it to 2610 high, so its lower edge stays at 5580.
    LstProduto.move(120, 2580, 11460, 3000);
    LstProduto.setFontName("Courier New");
    LstProduto.setHint("Listagem dos produtos e serviços selecionados para o orçamento.");
    LblItens.setCaption("Nenhum item incluído.");
    LblItens.move(120, 5640, 5400, 255);
    CmdExcluir.setCaption("&Excluir Item");
    CmdExcluir.move(10140, 5610, 1440, 345);

    // The struct holds references, so the loop sets up the real controls. Each pass goes 360
    // further down: the boxes stand at 6030, 6390, 6750 and 7110.
    const struct {
        ui::Label& label;
        ui::TextBox& box;
        const char* caption;
        const char* hint;
    } totals[] = {
        {LblSubTotal, TxtSubTotal, "Sub Total......:", "Informa o valor total bruto do orçamento."},
        {LblAcrescimos, TxtAcrescimos, "Acréscimos.....:", "Informa o valor total em acréscimos."},
        {LblDescontos, TxtDescontos, "Descontos......:", "informa o valor total em descontos."},
        {LblTotal, TxtTotal, "Total..........:", "Informa o valor total líquido do orçamento."},
    };
    int top = 6030;
    for (const auto& t : totals) {
        t.label.setCaption(t.caption);
        t.label.move(7560, top + 30, 2040, 255);
        t.box.move(9660, top, 1920, 285);
        t.box.setLocked(true);
        t.box.setFontBold(true);
        t.box.setAlignment(ui::Alignment::Right);
        t.box.setHint(t.hint);
        top += 360;
    }

    CmdAcrescimo.setCaption("&Acréscimo");
    CmdAcrescimo.move(120, 6030, 1440, 420);
    CmdDesconto.setCaption("&Desconto");
    CmdDesconto.move(1620, 6030, 1440, 420);
    CmdAlterarOrcam.setCaption("Alterar &Orçamento");
    CmdAlterarOrcam.move(3120, 6030, 2400, 420);
    CmdFecharOrcamento.setCaption("&Fechamento do Orçamento");
    CmdFecharOrcamento.move(120, 7020, 3000, 420);
    CmdFecharOrcamento.setHint("Vai para tela de fechamento de Orçamento.");
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(3180, 7020, 1200, 420);
    CmdLimpar.setHint("Limpa os campos gradativamente.");
    CmdFechar.setCaption("Fechar");
    CmdFechar.move(4440, 7020, 1200, 420);
    CmdFechar.setHint("Fecha a janela atual.");
    Mensagem.move(120, 7560, 11460, 255);

    // Tab order: the header, the entry row as the line reads, then the rest.
    int i = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtData, &CmdData, &TxtCliente, &CmdCliente, &TxtDescCliente, &TxtVendedor, &CmdVendedor,
             &TxtDescVendedor, &CmdIncluirProduto, &CmdIncluirServico, &CmdIncluirSistema, &TxtProduto,
             &TxtDescProduto, &TxtValorUnitario, &TxtQuantidade, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal,
             &LstProduto, &CmdExcluir, &TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal, &CmdAcrescimo,
             &CmdDesconto, &CmdAlterarOrcam, &CmdFecharOrcamento, &CmdLimpar, &CmdFechar})
        c->setTabIndex(i++);
}

// --- Opening, keys and closing --------------------------------------------

void FrmOrcamento::wireQuote()
{
    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        core::OpenSystemDatabase();
        // Without its tables the screen cannot work, so it closes again before a date or number is
        // shown. The pointer is put back first, as the early return skips the reset at the end.
        if (!core::OpenTablesWithRetry([this] { OpenTables(); })) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height() - 420) / 2);
        TxtData.setText(TodayText());
        ShowNextQuoteNumber();
        // The flags are set on each load, so a state left by an earlier showing cannot make the
        // new quote look like a changed stored one.
        EntryRowVisible = false;
        LoadingLineFromList = false;
        OrcamSelecionado = false;
        OrcamAlterado = false;
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::Key::F9 && Shift == 0) {
            KeyCode = 0;
            // F9 stands for the mouse on "Alterar Orçamento": the box being
            // typed in is left first, so the question is asked over the line
            // as the screen then shows it.
            CmdAlterarOrcam.pressAfterLeaving();
            return;
        }
        core::ForwardShortcutKey(KeyCode, Shift);
        if (KeyCode != ui::Key::Escape)
            return;
        KeyCode = 0;
        if (!EntryRowVisible) {
            unload();
            return;
        }
        // Esc puts the entry row away, and with it what it holds: a waiting
        // correction only as the clerk answers.
        if (!settleRowCorrection())
            return;
        CmdIncluirProduto.setFocus();
        SetEntryMode(Product, false);
    };

    // A stored quote is asked about when it was changed, a new one as soon as it has a line;
    // header entries alone are dropped without a question. Answer 7 keeps the window open.
    QueryUnload = [this](int& Cancel, int) {
        if (OrcamSelecionado) {
            if (!OrcamAlterado)
                return;
            if (core::ShowMessage(292, CancelChangesQuestion) == 7) {
                Cancel = 1;
                CmdFecharOrcamento.setFocus();
            }
            return;
        }
        if (LstProduto.listCount() > 0 && core::ShowMessage(292, CancelQuoteQuestion) == 7)
            Cancel = 1;
    };

    // Click alone just shows the hint; the closing hangs on the left button's MouseUp, so a press
    // from the keyboard does not close the window.
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int Button, int, int, int) {
        if (Button == ui::Mouse::Left)
            unload();
    };

    // A new item is begun on an entry row free of a waiting correction:
    // the clerk says first what becomes of it.
    auto include = [this](std::int16_t mode, ui::Button3D& button) {
        if (settleRowCorrection())
            IncludeCommand(mode, button);
    };
    // The handlers take include by copy. It is a local of wireQuote, so a reference to it would
    // dangle by the time a button is pressed.
    CmdIncluirProduto.Click = [this, include] { include(Product, CmdIncluirProduto); };
    CmdIncluirServico.Click = [this, include] { include(Service, CmdIncluirServico); };
    CmdIncluirSistema.Click = [this, include] { include(Kit, CmdIncluirSistema); };
    CmdExcluir.Click = [this] { CmdExcluir_Click(); };
    CmdExcluir.MouseMove = [this](int, int, int, int) {
        // The hint is put together on the mouse move, not set once, because its word follows the
        // current entry mode.
        Mensagem.setCaption("Clique aqui para excluir o " + entryWord() + " selecionado.");
    };
    CmdLimpar.Click = [this] { CmdLimpar_Click(); };
    CmdAlterarOrcam.Click = [this] { CmdAlterarOrcam_Click(); };
    CmdFecharOrcamento.Click = [this] { CmdFecharOrcamento_Click(); };

    // The totals are shown, never edited.
    for (ui::TextBox* box : {&TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
        box->GotFocus = [this] {
            // The focus goes on to where entry continues: the open row, the include buttons once a
            // seller is given, or else the seller box.
            if (EntryRowVisible)
                TxtProduto.setFocus();
            else if (!TxtVendedor.text().empty())
                CmdIncluirProduto.setFocus();
            else
                TxtVendedor.setFocus();
        };
}

// Assigns the recordsets the screen works with. With several tables failing, the error thrown is
// that of the first in the order below, and it reaches the caller only after the others have been
// tried.
void FrmOrcamento::OpenTables()
{
    // Every table is tried; the first failure is reported once all were tried.
    std::optional<db::Error> failure;
    auto open = [&](db::Recordset& set, const char* table) {
        try {
            set = core::AppDatabase.openTable(table);
        } catch (const db::Error& e) {
            if (!failure)
                failure = e;
        }
    };
    open(Orcamento, "Orcamento");
    open(OrcamentoItens, "OrcamentoItens");
    open(Clientes, "Clientes");
    open(Vendedor, "Vendedor");
    open(Produto, "Produto");
    open(Servicos, "Servicos");
    open(Sistema, "Sistema");
    open(EstoqueAtual, "EstoqueAtual");
    open(TabelaPreco, "TabelaPreco");
    if (failure)
        throw *failure;
}

// The word for the current kind of item, as used in questions and hints. It follows EntryMode, so
// the mode has to match the selected line before a question about that line is asked.
std::string FrmOrcamento::entryWord() const
{
    switch (EntryMode) {
    case Service:
        return "serviço";
    case Kit:
        return "sistema";
    default:
        return "produto";
    }
}

// The same rule by which QueryUnload decides whether to ask: a stored quote counts once altered, a
// new one once it has a line. The two have to change together.
bool FrmOrcamento::hasUnsavedWork() const
{
    return OrcamSelecionado ? OrcamAlterado : LstProduto.listCount() > 0;
}

// No item may be begun without a seller, so the focus goes to that box while it is empty.
void FrmOrcamento::focusAfterHeader()
{
    if (TxtVendedor.text().empty())
        TxtVendedor.setFocus();
    else
        CmdIncluirProduto.setFocus();
}

// --- Commands ---------------------------------------------------------------

void FrmOrcamento::IncludeCommand(std::int16_t mode, ui::Button3D& button)
{
    if (TxtVendedor.text().empty()) {
        TxtVendedor.setFocus();
        return;
    }
    // While an item is half entered the mode stays; a listed line's click
    // switches it to the line's kind.
    if (TxtProduto.text().empty() || LoadingLineFromList) {
        ShpFoco.move(button.left() - 30, ShpFoco.top(), ShpFoco.width(), ShpFoco.height());
        SetEntryMode(mode, true);
        // Only a service's price may be typed. The code length follows the kind too: 3 characters
        // for a service, 8 otherwise, and that length is what later tells the kinds apart.
        TxtValorUnitario.setLocked(mode != Service);
        TxtProduto.setMaxLength(mode == Service ? 3 : 8);
    }
    // With a line selected the focus stays in the list, so calling a line back by click does not
    // throw the clerk into the code box.
    if (LstProduto.listIndex() < 0)
        TxtProduto.setFocus();
}

void FrmOrcamento::CmdExcluir_Click()
{
    // Lets waiting events run first, so the selection tested below is the current one.
    ui::DoEvents();
    if (LstProduto.listIndex() < 0) {
        if (LstProduto.listCount() > 0) {
            core::ShowMessage(64, "Para excluir, você deve primeiramente selecionar um item na listagem acima.");
            LstProduto.setFocus();
            return;
        }
        core::ShowMessage(64, "Nenhum item foi incluído neste orçamento.");
        if (EntryRowVisible) {
            TxtProduto.setFocus();
            return;
        }
        focusAfterHeader();
        return;
    }
    if (core::ShowMessage(36, "Deseja excluir o " + entryWord() + " selecionado?") == 6)
        RemoveSelectedLine();
    if (EntryRowVisible)
        TxtProduto.setFocus();
    else
        focusAfterHeader();
}

// Clears one step per press: first the item in the row, then the row itself, then the quote. Each
// step returns, so a half-entered item and a whole quote are not lost to the same press.
void FrmOrcamento::CmdLimpar_Click()
{
    if (EntryRowVisible) {
        // A waiting correction counts even if the code box is already empty. The clerk settles it
        // first, and may stop the clearing by doing so.
        if (!TxtProduto.text().empty() || Correction.pending()) {
            if (!settleRowCorrection())
                return;
            TxtProduto.setText("");
            TxtProduto.setFocus();
            return;
        }
        SetEntryMode(Product, false);
        CmdIncluirProduto.setFocus();
        return;
    }
    // LblCodigo shows the stored quote's number here, so a new number is fetched. The unsaved
    // quote further down goes through ClearQuote alone, which leaves the number on screen for the
    // next attempt.
    if (OrcamSelecionado) {
        if (OrcamAlterado && core::ShowMessage(292, CancelChangesQuestion) != 6) {
            CmdFecharOrcamento.setFocus();
            return;
        }
        StartNewQuote();
        return;
    }
    if (LstProduto.listCount() == 0) {
        ClearQuote();
        return;
    }
    if (core::ShowMessage(292, CancelQuoteQuestion) == 6)
        ClearQuote();
    else
        focusAfterHeader();
}

// --- The quote number ---------------------------------------------------------

std::int32_t FrmOrcamento::gCodigo()
{
    // A read that fails reaches the caller: a number made up here would be
    // shown as the quote's.
    const double next = rt::Val(core::NextCode(core::AppDatabase, "Orcamento", "Orcamento", "Codigo", 6));
    // The range is tested on the double, before the cast, because converting an out-of-range
    // double to an integer is undefined in C++. So 42 gives 42, while 0 gives 1.
    return next >= 1 && next < INT32_MAX ? static_cast<std::int32_t>(next) : 1;
}

void FrmOrcamento::ShowNextQuoteNumber()
{
    // Not read, the number is said to have failed and none is shown: the
    // closing takes the next free one as it stores the quote.
    LblCodigo.setCaption("");
    // The caption is more than display: LoadQuoteItems uses it as the key by which the quote is
    // read.
    core::ReportingFailures(
        [this] { LblCodigo.setCaption(rt::PadCode(rt::Value(static_cast<long long>(gCodigo())), 6)); });
}

// --- Lines ------------------------------------------------------------------

std::int16_t FrmOrcamento::FindLine(const std::string& code) const
{
    // Returns the first line with exactly this code, or -1. AddOrReplaceLine relies on it to
    // change an item already listed instead of adding it twice.
    for (int i = 0; i < LstProduto.listCount(); ++i)
        if (SaleLine(LstProduto.list(i)).code() == code)
            return static_cast<std::int16_t>(i);
    return -1;
}

// Needs a valid line index. Code and description are left to the caller. The total is written
// last, so the figure from the line is what stands in the box at the end.
void FrmOrcamento::LoadLineIntoFields(std::int16_t index)
{
    const SaleLine line(LstProduto.list(index));
    TxtValorUnitario.setText(line.unitPrice());
    TxtQuantidade.setText(line.quantity());
    TxtAcrescimo.setText(line.surcharge());
    LblPercA.setCaption(line.surchargeKind());
    TxtDesconto.setText(line.discount());
    LblPercD.setCaption(line.discountKind());
    TxtValorTotal.setText(line.total());
}

// Turns the entry row into a line of the list. With asked true the clerk has already agreed and no
// question follows. On false the list is unchanged; on true the line stands in the list, the
// totals are renewed and the code box is empty and focused for the next item.
bool FrmOrcamento::AddOrReplaceLine(bool asked)
{
    const SaleLine::Fields fields = entryRowFields();
    // Indexed by SaleLine::Value, both for the misfit and in the loop below, so the boxes have to
    // stay in the order of that enumeration.
    ui::TextBox* const boxes[] = {&TxtValorUnitario, &TxtQuantidade, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal};
    if (const auto misfit = SaleLine::Misfit(fields, false)) {
        core::Beep();
        boxes[static_cast<int>(*misfit)]->setFocus();
        return false;
    }
    // A line is never stored without its price and quantity, however the
    // row came here (a price emptied in a called-back line, then Yes).
    for (SaleLine::Value value : {SaleLine::Value::UnitPrice, SaleLine::Value::Quantity}) {
        ui::TextBox& box = *boxes[static_cast<int>(value)];
        if (!box.text().empty() && rt::IsNumeric(box.text()))
            continue;
        core::ShowMessage(64, value == SaleLine::Value::UnitPrice
                                  ? "Atenção!!! Informe o valor unitário deste " + entryWord() + "."
                                  : "Atenção!!! Informe a quantidade deste " + entryWord() + ".");
        box.setFocus();
        return false;
    }
    const std::string text = SaleLine::Compose(fields);
    // However the focus came here (a click past the discount box).
    if (const SaleLine typed(text); typed.worthLessThanNothing()) {
        core::ShowMessage(64, SaleLine::DiscountAboveLineText(typed.gross() + typed.surchargeAmount()));
        TxtDesconto.setText("");
        TxtDesconto.setFocus();
        return false;
    }

    const std::int16_t found = FindLine(fields.code);
    if (found < 0) {
        if (!asked && core::ShowMessage(36, "Deseja incluir este " + entryWord() + "?") != 6)
            return false;
        LstProduto.addItem(text);
        // Scrolled into view without selecting it: the row is cleared below.
        LstProduto.setTopIndex(LstProduto.newIndex());
        LstProduto.setListIndex(-1);
    } else {
        if (!asked && core::ShowMessage(36, "Deseja alterar este " + entryWord() + "?") != 6)
            return false;
        // Replaced in place, so a corrected item keeps its position in the quote.
        LstProduto.setList(found, text);
    }
    UpdateQuoteTotals();
    // Set for a stored quote only; for a new one the presence of lines already counts as unsaved
    // work.
    if (OrcamSelecionado)
        OrcamAlterado = true;
    TxtProduto.setText("");
    TxtProduto.setFocus();
    return true;
}

// A snapshot of the row as text. Both AddOrReplaceLine and rowCorrected start from it, so what is
// compared with a line is what would be written to it. The code is trimmed, because FindLine
// matches it exactly.
SaleLine::Fields FrmOrcamento::entryRowFields() const
{
    SaleLine::Fields fields;
    fields.code = rt::Trim(TxtProduto.text());
    fields.description = TxtDescProduto.text();
    fields.unitPrice = TxtValorUnitario.text();
    fields.quantity = TxtQuantidade.text();
    fields.surcharge = TxtAcrescimo.text();
    fields.surchargeKind = LblPercA.caption();
    fields.discount = TxtDesconto.text();
    fields.discountKind = LblPercD.caption();
    fields.total = TxtValorTotal.text();
    return fields;
}

// Looks the line up by RowItemCode, not by the code box, which may have been emptied or retyped
// since. An item not yet listed is no correction, so the answer is then false.
bool FrmOrcamento::rowCorrected() const
{
    const std::int16_t line = FindLine(RowItemCode);
    return line >= 0 && SaleLine(LstProduto.list(line)).correctedBy(entryRowFields());
}

// The order matters, as each step runs only if the one before it held: the amounts are checked,
// then the quantity, and only then is the line written, without asking again.
bool FrmOrcamento::enterRow()
{
    return LeaveRowAmounts({&TxtValorUnitario, &TxtAcrescimo, &TxtDesconto}) && quantityStands() &&
           AddOrReplaceLine(true);
}

void FrmOrcamento::dropRow()
{
    // Cleared before the boxes: rowCorrected finds its line through this code, so emptying the
    // boxes afterwards is not taken for a correction of that line.
    RowItemCode.clear();
    TxtProduto.setText("");
    TxtDescProduto.setText("");
    LstProduto.setListIndex(-1);
    ClearEntryRow();
}


// Needs a selected line; CmdExcluir_Click has made sure of one. The totals are renewed after the
// removal, since they are added up from the lines that remain.
void FrmOrcamento::RemoveSelectedLine()
{
    LstProduto.removeItem(LstProduto.listIndex());
    TxtProduto.setText("");
    UpdateQuoteTotals();
    if (OrcamSelecionado)
        OrcamAlterado = true;
}

void FrmOrcamento::LoadQuoteItems()
{
    LstProduto.clear();
    // A quote already read under this number is not read again, so the lines come from the same
    // read that Shown keeps.
    if (Shown.code() != LblCodigo.caption())
        Shown.read(core::AppDatabase, LblCodigo.caption());
    const core::ShownState& rows = Shown.items();
    auto name = [](const char* sql, const std::string& code) {
        const rt::Value v = core::AppDatabase.scalar(sql, {code});
        return v.isNull() ? std::string() : v.toText();
    };
    auto money = [](const rt::Value& v) { return v.isNull() ? std::string() : MoneyText(v.toCurrency()); };
    for (std::size_t row = 0; row < rows.rows(); ++row) {
        // Returns a reference into the rows kept by Shown, so Shown must not be read again or
        // cleared while the loop runs.
        auto field = [&rows, row](const char* column) -> const rt::Value& { return rows.value(column, row); };
        SaleLine::Fields f;
        f.code = rt::Trim(field("Item").toText());
        // Eight characters mean a code of Produto; any other length is looked up in Servicos. A
        // code found in neither gets an empty description, and the line is still listed.
        f.description = rt::Len(f.code) == 8
                            ? name("SELECT Produto FROM Produto WHERE Codigo = ? LIMIT 1", f.code)
                            : name("SELECT Descricao FROM Servicos WHERE Codigo = ? LIMIT 1", f.code);
        f.unitPrice = money(field("ValorUnitario"));
        const rt::Value quantity = field("Quantidade");
        if (!quantity.isNull()) {
            const rt::Currency q = quantity.toCurrency();
            // The remainder by Scale shows whether there is a fraction: a quantity of 3 is shown
            // without decimals, 2.5 with two.
            f.quantity = rt::Format(rt::Value(q), q.raw() % rt::Currency::Scale == 0 ? "##,##0" : "##,##0.00");
        }
        f.surcharge = money(field("Acrescimo"));
        f.surchargeKind = field("AcrescimoReal").toBool() ? "$" : "%";
        f.discount = money(field("Desconto"));
        f.discountKind = field("DescontoReal").toBool() ? "$" : "%";
        // The stored total is taken as it is, not worked out again from price and quantity, so a
        // reopened quote shows the amounts it was saved with.
        f.total = money(field("ValorTotal"));
        LstProduto.addItem(SaleLine::Compose(f));
    }
    UpdateQuoteTotals();
}

// --- Totals -----------------------------------------------------------------

void FrmOrcamento::UpdateQuoteTotals()
{
    rt::Currency subTotal, surcharges, discounts, total;
    int products = 0;
    int services = 0;
    // The smallest level found among the lines wins: levels 5 and 3 give 3. Services are not
    // looked up, so a quote of services alone keeps NoProductLevel.
    std::int16_t lowest = NoProductLevel;
    for (int i = 0; i < LstProduto.listCount(); ++i) {
        const SaleLine line(LstProduto.list(i));
        subTotal += line.gross();
        surcharges += line.surchargeAmount();
        discounts += line.discountAmount();
        // The grand total adds up the lines' own totals and is not derived from the other three
        // sums, so it agrees with the column the clerk sees.
        total += SaleLine::Number(line.total());
        if (rt::Len(line.code()) == 8) {
            ++products;
            const auto level =
                static_cast<std::int16_t>(FindPriceLevel(line.code(), SaleLine::Number(line.unitPrice())));
            if (level < lowest)
                lowest = level;
        } else {
            ++services;
        }
    }
    PrecoSelecionado = lowest;

    const int count = LstProduto.listCount();
    // An empty quote shows blank boxes, not zeros. PrecoSelecionado has been set above, before
    // this early return.
    if (count == 0) {
        for (ui::TextBox* box : {&TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
            box->setText("");
        LblItens.setCaption("Nenhum item incluído.");
        return;
    }
    TxtSubTotal.setText(MoneyText(subTotal));
    TxtAcrescimos.setText(MoneyText(surcharges));
    TxtDescontos.setText(MoneyText(discounts));
    TxtTotal.setText(MoneyText(total));

    // A count of zero gives an empty part, so no stray " e " appears. Two products and one service
    // give "2 produtos e 1 serviço incluídos."; one product alone gives "1 produto incluído."
    auto part = [](int n, const char* one, const char* many) {
        if (n == 0)
            return std::string();
        return n == 1 ? std::string("1 ") + one : std::to_string(n) + " " + many;
    };
    const std::string productPart = part(products, "produto", "produtos");
    const std::string servicePart = part(services, "serviço", "serviços");
    std::string caption = productPart;
    if (!productPart.empty() && !servicePart.empty())
        caption += " e ";
    caption += servicePart;
    caption += count > 1 ? " incluídos." : " incluído.";
    LblItens.setCaption(caption);
}

// --- Entry row and header state --------------------------------------------

void FrmOrcamento::SetEntryMode(std::int16_t mode, bool visible)
{
    // A row put away is emptied whole, the name included: no leave step of
    // its boxes then has anything to check, or a focus to send back to a
    // box no longer shown.
    if (!visible) {
        TxtProduto.setText("");
        TxtDescProduto.setText("");
        ClearEntryRow();
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtProduto, &TxtDescProduto, &TxtQuantidade,
                                                              &TxtValorUnitario, &TxtAcrescimo, &TxtDesconto,
                                                              &TxtValorTotal, &ShpFoco, &Shp})
        c->setVisible(visible);
    // The list is shifted only when the visibility really changes. Without this test, each switch
    // between product and service on an open row would push it another 390 down. The top moves by
    // the shift and the height gives it back, so the lower edge stays.
    if (visible != EntryRowVisible) {
        const int shift = visible ? EntryRowHeight : -EntryRowHeight;
        LstProduto.move(LstProduto.left(), LstProduto.top() + shift, LstProduto.width(),
                        LstProduto.height() - shift);
        LstProduto.setListIndex(-1);
    }
    EntryMode = mode;
    // Written after the comparison above, which needs the old state.
    EntryRowVisible = visible;
}

void FrmOrcamento::SetHeaderEnabled(bool enabled)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblData, &TxtData, &CmdData, &MovData, &LblCliente,
                                                              &TxtCliente, &TxtDescCliente, &CmdCliente, &LblVendedor,
                                                              &TxtVendedor, &TxtDescVendedor, &CmdVendedor})
        c->setEnabled(enabled);
    ui::DoEvents();
}

// Empties the screen for another quote but leaves the number in LblCodigo alone; StartNewQuote
// adds a new one when that is needed.
void FrmOrcamento::ClearQuote()
{
    TxtData.setText(TodayText());
    TxtCliente.setText("");
    TxtVendedor.setText("");
    // Enabled before the end of the method, where the focus goes to TxtCliente: a disabled box
    // cannot take it.
    SetHeaderEnabled(true);
    TxtProduto.setText("");
    LblItens.setCaption("Nenhum item incluído.");
    LstProduto.clear();
    SetEntryMode(Product, false);
    for (ui::TextBox* box : {&TxtSubTotal, &TxtAcrescimos, &TxtDescontos, &TxtTotal})
        box->setText("");
    OrcamSelecionado = false;
    OrcamAlterado = false;
    // Set by hand, like the blank totals, because UpdateQuoteTotals is not called here. These
    // values would otherwise pass from the old quote to the next.
    PrecoSelecionado = 0;
    FormaPagamento.clear();
    Observacao.clear();
    // Without this, reopening the same number would find Shown already holding it, and
    // LoadQuoteItems would list the old read instead of the stored rows.
    Shown.clear();
    TxtCliente.setFocus();
}

void FrmOrcamento::StartNewQuote()
{
    ClearQuote();
    // Comes after the clearing, so if the number cannot be read the screen is already empty and
    // just the number stays blank.
    ShowNextQuoteNumber();
}

} // namespace sales
