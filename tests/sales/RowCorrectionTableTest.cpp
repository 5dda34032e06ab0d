// The correction table: every window that calls a listed row back into its
// entry row, found from the window registry, with every command that can
// take or drop a correction waiting there. A line (Caneta, 2 x 24,90) is
// called back, its figures typed over and the box not left; then the clear
// command (a click, its access key), Esc, the close command, the close box,
// a click on another line, the list's arrows, a scan typed into the code box,
// the code box emptied and left, another product taken by the product
// button, and the window's storing command. The purchase invoice's line
// window holds a stored line instead of a list: its margin typed over waits
// the same way. Each either asks the correction's
// question once (Yes: the row as typed, worked out and checked as Enter
// through it would; No: the line as listed) or asks its own question first
// and, answered No, leaves the row as typed. What is stored afterwards (the
// sale's items adding up to the sale, the stock taken, the quote's items, the
// conditional's items) is the line as the answer left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ConditionalScreenFixture.h"
#include "QuoteScreenFixture.h"
#include "SaleScreenFixture.h"
#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/RowCorrection.h"
#include "core/WindowRegistry.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Instance.h"
#include "platform/ui/ListBox.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmAlteraProduto.h"
#include "products/PesquisaProdutoEstoque.h"
#include "products/PurchaseInvoiceFixture.h"
#include "products/RelEtiqueta.h"
#include "products/StockTransferFixture.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmFechaVenda.h"
#include "sales/SaleLine.h"
#include "support/RegisterTestDatabase.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

// What the clerk typed over the line called back, the box not left.
enum class Correction {
    Quantity,     // 6 for 2
    Zero,         // 0 for 2: refused when taken
    AboveStock,   // 20 for 2, with 10 in stock: refused when taken
    Discount,     // 10,00 off the line
};

enum class Way {
    Clear,          // the clear command clicked
    ClearKey,       // its access key
    Esc,
    CloseCommand,   // the close command clicked
    CloseBox,
    OtherRow,       // a click on the other line of the list
    Arrow,          // the list's arrow onto the other line
    Scan,           // the other product's code typed into the code box, then Enter
    CodeEmptied,    // the code box emptied by the keyboard, then left by Tab
    ProductButton,  // the other product chosen from the product button's list
    Store,          // the window's storing command
};

enum class Outcome {
    Asks,        // the correction's question, once
    AsksFirst,   // the window's own question (answered No): the row stays as typed
};

struct WayRow {
    Way way;
    Outcome outcome;
    // AsksFirst: that question.
    const char* first = nullptr;
    // Run with the corrections the row's checks refuse too: the way leaves no
    // box before it asks. A way that leaves the quantity box runs that box's
    // own check first, before any question (the box's own tests).
    bool refusedToo = false;
};

struct RowWindow {
    std::string window;
    std::vector<WayRow> ways;
    std::vector<Correction> corrections;
    // The window has a storing command that goes on to store the rows (the
    // label list only prints; the invoice line's Gravar is the correction's
    // own save).
    bool stores = true;
};

constexpr const char* CancelSale = "Atenção!!! Deseja cancelar a venda iniciada?";
constexpr const char* CancelQuote = "Atenção!!! Deseja cancelar o orçamento iniciado?";
constexpr const char* CancelConditional =
    "Atenção!!! Você iniciou uma condicional e não completou sua gravação. Deseja cancelar esta venda?";

// The table: a row for every window that calls a row back.
const std::vector<RowWindow>& Table()
{
    static const std::vector<RowWindow> table = {
        {"FrmVenda",
         {{Way::Clear, Outcome::Asks, nullptr, true},
          {Way::ClearKey, Outcome::Asks, nullptr, true},
          {Way::Esc, Outcome::AsksFirst, CancelSale},
          {Way::CloseCommand, Outcome::AsksFirst, CancelSale},
          {Way::CloseBox, Outcome::AsksFirst, CancelSale},
          {Way::OtherRow, Outcome::Asks},
          {Way::Arrow, Outcome::Asks},
          {Way::Scan, Outcome::Asks},
          {Way::CodeEmptied, Outcome::Asks},
          {Way::Store, Outcome::Asks}},
         {Correction::Quantity, Correction::Zero, Correction::AboveStock, Correction::Discount}},
        {"FrmOrcamento",
         {{Way::Clear, Outcome::Asks, nullptr, true},
          {Way::ClearKey, Outcome::Asks, nullptr, true},
          {Way::Esc, Outcome::Asks, nullptr, true},
          {Way::CloseCommand, Outcome::AsksFirst, CancelQuote},
          {Way::CloseBox, Outcome::AsksFirst, CancelQuote},
          {Way::OtherRow, Outcome::Asks},
          {Way::Arrow, Outcome::Asks},
          {Way::Scan, Outcome::Asks},
          {Way::CodeEmptied, Outcome::Asks},
          {Way::Store, Outcome::Asks}},
         // A quote moves no stock.
         {Correction::Quantity, Correction::Zero, Correction::Discount}},
        // The conditional's quantity box checks nothing as it is left: every
        // asking way runs with every correction. Its rows hold no adjustment.
        {"FrmCondicional",
         {{Way::Clear, Outcome::Asks, nullptr, true},
          {Way::ClearKey, Outcome::Asks, nullptr, true},
          {Way::Esc, Outcome::AsksFirst, CancelConditional},
          {Way::CloseCommand, Outcome::AsksFirst, CancelConditional},
          {Way::CloseBox, Outcome::AsksFirst, CancelConditional},
          {Way::OtherRow, Outcome::Asks, nullptr, true},
          {Way::Arrow, Outcome::Asks, nullptr, true},
          {Way::Scan, Outcome::Asks, nullptr, true},
          {Way::CodeEmptied, Outcome::Asks, nullptr, true},
          {Way::ProductButton, Outcome::Asks, nullptr, true},
          {Way::Store, Outcome::Asks, nullptr, true}},
         {Correction::Quantity, Correction::Zero, Correction::AboveStock}},
        // The transfer asks nothing of its own before closing or clearing;
        // its quantity box checks nothing as it is left. Its rows hold a
        // quantity alone.
        {"FrmTransferencia",
         {{Way::Clear, Outcome::Asks, nullptr, true},
          {Way::ClearKey, Outcome::Asks, nullptr, true},
          {Way::Esc, Outcome::Asks, nullptr, true},
          {Way::CloseCommand, Outcome::Asks, nullptr, true},
          {Way::CloseBox, Outcome::Asks, nullptr, true},
          {Way::OtherRow, Outcome::Asks, nullptr, true},
          {Way::Arrow, Outcome::Asks, nullptr, true},
          {Way::Scan, Outcome::Asks, nullptr, true},
          {Way::CodeEmptied, Outcome::Asks, nullptr, true},
          {Way::ProductButton, Outcome::Asks, nullptr, true},
          {Way::Store, Outcome::Asks, nullptr, true}},
         {Correction::Quantity, Correction::Zero, Correction::AboveStock}},
        // The label list takes any count its Enter takes, and stores nothing.
        {"RelEtiqueta",
         {{Way::Clear, Outcome::Asks},
          {Way::ClearKey, Outcome::Asks},
          {Way::Esc, Outcome::Asks},
          {Way::CloseCommand, Outcome::Asks},
          {Way::CloseBox, Outcome::Asks},
          {Way::OtherRow, Outcome::Asks},
          {Way::Arrow, Outcome::Asks},
          {Way::Scan, Outcome::Asks},
          {Way::CodeEmptied, Outcome::Asks},
          {Way::ProductButton, Outcome::Asks}},
         {Correction::Quantity},
         false},
        // The purchase invoice's line window: the line shown from the file,
        // its margin typed over; taken, it is saved as Gravar saves it.
        {"FrmAlteraProduto",
         {{Way::Clear, Outcome::Asks},
          {Way::ClearKey, Outcome::Asks},
          {Way::Esc, Outcome::Asks},
          {Way::CloseCommand, Outcome::Asks},
          {Way::CloseBox, Outcome::Asks},
          {Way::Scan, Outcome::Asks},
          {Way::CodeEmptied, Outcome::Asks},
          {Way::ProductButton, Outcome::Asks}},
         {Correction::Quantity},
         false},
    };
    return table;
}

const RowWindow* TableRowOf(const std::string& window)
{
    for (const RowWindow& w : Table())
        if (w.window == window)
            return &w;
    return nullptr;
}

bool Refused(Correction c)
{
    return c == Correction::Zero || c == Correction::AboveStock;
}

struct RowCase {
    WayRow way;
    Correction correction;
    int answer;   // to the correction's question (Asks), else No to the window's own
};

const char* WayName(Way w)
{
    switch (w) {
    case Way::Clear:
        return "Clear";
    case Way::ClearKey:
        return "ClearKey";
    case Way::Esc:
        return "Esc";
    case Way::CloseCommand:
        return "CloseCommand";
    case Way::CloseBox:
        return "CloseBox";
    case Way::OtherRow:
        return "OtherRow";
    case Way::Arrow:
        return "Arrow";
    case Way::Scan:
        return "Scan";
    case Way::CodeEmptied:
        return "CodeEmptied";
    case Way::ProductButton:
        return "ProductButton";
    case Way::Store:
        return "Store";
    }
    return "?";
}

const char* CorrectionName(Correction c)
{
    switch (c) {
    case Correction::Quantity:
        return "Quantity";
    case Correction::Zero:
        return "Zero";
    case Correction::AboveStock:
        return "AboveStock";
    case Correction::Discount:
        return "Discount";
    }
    return "?";
}

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << WayName(c.way.way) << "_" << CorrectionName(c.correction) << (c.answer == ui::mb::Yes ? "_Yes" : "_No");
}

std::string CaseName(const testing::TestParamInfo<RowCase>& info)
{
    std::ostringstream out;
    PrintTo(info.param, &out);
    return out.str();
}

// The cases of a window of the table: each way with each correction it runs
// with, answered Yes and No where the correction is asked about.
std::vector<RowCase> CasesOf(const std::string& window)
{
    std::vector<RowCase> cases;
    const RowWindow* w = TableRowOf(window);
    if (!w)
        return cases;
    for (const WayRow& way : w->ways)
        for (Correction c : w->corrections) {
            if (Refused(c) && !way.refusedToo)
                continue;
            if (way.outcome == Outcome::AsksFirst) {
                if (!Refused(c))
                    cases.push_back({way, c, ui::mb::No});
                continue;
            }
            cases.push_back({way, c, ui::mb::Yes});
            cases.push_back({way, c, ui::mb::No});
        }
    return cases;
}

// The access key of a command's caption ("&Limpar": 'L'), or 0.
int AccessKey(const std::string& caption)
{
    const auto at = caption.find('&');
    if (at == std::string::npos || at + 1 >= caption.size())
        return 0;
    return std::toupper(static_cast<unsigned char>(caption[at + 1]));
}

ui::CommandButton* CommandOfRole(ui::Form& f, ui::CommandRole role)
{
    for (ui::Component* c : f.components())
        if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->role() == role && b->usable())
            return b;
    return nullptr;
}

// The line the case corrects: Caneta, 2 x 24,90 (stock 10); the other line
// Lapis, 1 x 5,49.
constexpr const char* Held = "00000123";
constexpr const char* Other = "00000124";

const char* TypedText(Correction c)
{
    switch (c) {
    case Correction::Quantity:
        return "6";
    case Correction::Zero:
        return "0";
    case Correction::AboveStock:
        return "20";
    case Correction::Discount:
        return "10";
    }
    return "";
}

// The line's quantity and total as the answer leaves them.
struct Figures {
    std::string quantity;
    std::string total;
};

Figures LineFigures(const RowCase& c)
{
    if (c.answer != ui::mb::Yes)
        return {"2", "49,80"};
    if (c.correction == Correction::Discount)
        return {"2", "39,80"};
    return {"6", "149,40"};
}

// A figure as the file gives it back ("149,40" is 149,4).
std::string StoredText(std::string shown)
{
    if (shown.find(',') == std::string::npos)
        return shown;
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == ',')
        shown.pop_back();
    return shown;
}

// The window's product button: the lookup beside its code box.
ui::CommandButton* ProductButtonOf(ui::Form& f)
{
    for (ui::Component* c : f.components())
        if (auto* b = dynamic_cast<ui::CommandButton*>(c);
            b && b->usable() && (b->name() == "CmdProduto" || b->name() == "CmdPesquisa2"))
            return b;
    return nullptr;
}

// Whichever product list the button opens, the other product's line is
// double-clicked in it, as the clerk picks it.
void PickOtherFromAnyProductList(ui::Driver& d)
{
    for (const char* name : {"PesquisaProduto", "PesquisaProdutoEstoque", "PesquisaProdutoEntrada"})
        d.onModal(name, [&d](ui::Form& w) {
            for (ui::Component* c : w.components())
                if (auto* list = dynamic_cast<ui::ComboBox*>(c))
                    for (int i = 0; i < list->listCount(); ++i)
                        if (list->list(i).find(Other) != std::string::npos) {
                            d.doubleClickItem(*list, i);
                            return;
                        }
            ADD_FAILURE() << w.name() << " does not list the other product";
            w.unload();
        });
}

// Works a way on a window, up to its last key. `list`: none where the row
// holds a stored line of its own.
void Work(ui::Driver& d, ui::Form& f, ui::ListBox* list, ui::TextBox& code, const RowCase& c)
{
    switch (c.way.way) {
    case Way::Clear:
        d.click(*CommandOfRole(f, ui::CommandRole::Clear));
        break;
    case Way::ClearKey:
        d.press(AccessKey(CommandOfRole(f, ui::CommandRole::Clear)->caption()), ui::Mod::Alt);
        break;
    case Way::Esc:
        d.press(ui::Key::Escape);
        break;
    case Way::CloseCommand:
        d.click(*CommandOfRole(f, ui::CommandRole::Close));
        break;
    case Way::CloseBox:
        d.closeBox(f);
        break;
    case Way::OtherRow:
        d.chooseItem(*list, 1);
        break;
    case Way::Arrow:
        // Into the list on the line called back, then the arrow down.
        d.chooseItem(*list, 0);
        d.press(ui::Key::Down);
        break;
    case Way::CodeEmptied:
        // Rubbed out by the keyboard: no key of it raises a question, and
        // the row keeps its figures for the one leaving the box asks.
        d.click(code);
        d.press('A', ui::Mod::Ctrl);
        d.press(ui::Key::Back);
        EXPECT_EQ(code.text(), "");
        EXPECT_TRUE(d.messages().empty()) << "emptying the code raised: " << d.lastMessage().text;
        break;
    case Way::ProductButton:
        PickOtherFromAnyProductList(d);
        d.click(*ProductButtonOf(f));
        break;
    case Way::Scan:
        // A reader types the other product's code key by key over the code
        // box: no key of it raises a question (none would find an answer).
        d.click(code);
        d.press('A', ui::Mod::Ctrl);
        for (char key : std::string("124")) {
            d.type(std::string(1, key));
            EXPECT_TRUE(d.messages().empty()) << "a key of the scan raised: " << d.lastMessage().text;
        }
        break;
    case Way::Store:
        break;
    }
}

// Works an asking way with the clerk's answer: a scan's answer is queued
// once its keys are in, for its Enter; `store` is the storing command.
void TakeOrDrop(ui::Driver& d, ui::Form& f, ui::ListBox* list, ui::TextBox& code, const RowCase& c,
                const std::function<void()>& store)
{
    if (c.way.way == Way::Scan || c.way.way == Way::CodeEmptied) {
        Work(d, f, list, code, c);
        d.answer(c.answer);
        d.press(c.way.way == Way::Scan ? ui::Key::Enter : ui::Key::Tab);
        return;
    }
    d.answer(c.answer);
    if (c.way.way == Way::Store)
        store();
    else
        Work(d, f, list, code, c);
}

long Count(const ui::Driver& d, const std::string& text)
{
    return std::count_if(d.messages().begin(), d.messages().end(),
                         [&](const ui::Driver::Message& m) { return m.text == text; });
}

// What every asking case shares: asked once, every answer taken, and the
// scanned code arrived whole unless a refused correction took the row back.
void ExpectAskedOnce(const ui::Driver& d, const RowCase& c, const std::string& question, const ui::TextBox& code)
{
    EXPECT_EQ(Count(d, question), 1);
    EXPECT_EQ(d.pendingAnswers(), 0);
    if (c.way.way == Way::Scan && !(c.answer == ui::mb::Yes && Refused(c.correction))) {
        EXPECT_EQ(code.text(), Other) << "the scanned code did not arrive whole";
    }
    if (c.way.way == Way::ProductButton && !(c.answer == ui::mb::Yes && Refused(c.correction))) {
        EXPECT_EQ(code.text(), Other) << "the product chosen did not take the row";
    }
}

// The lines of a sale or quote screen add up to its total, and the held one
// shows the figures the answer left.
template <class Screen>
void ExpectLines(const Screen& f, const Figures& figures)
{
    ASSERT_EQ(f.LstProduto.listCount(), 2);
    const sales::SaleLine line(f.LstProduto.list(0));
    EXPECT_EQ(line.quantity(), figures.quantity);
    EXPECT_EQ(line.total(), figures.total);
    rt::Currency sum;
    for (int i = 0; i < f.LstProduto.listCount(); ++i)
        sum += sales::SaleLine::Number(sales::SaleLine(f.LstProduto.list(i)).total());
    EXPECT_EQ(sales::SaleLine::Number(f.TxtTotal.text()), sum) << "the lines do not add up to the total";
}

// --- The sale ----------------------------------------------------------------

class SaleRows : public SaleScreen, public testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', '')");
        act["FrmFechaVenda"] = [] { ui::form<sales::FrmFechaVenda>().show(ui::Modal); };
        d.onModal<sales::FrmFechaVenda>([this](sales::FrmFechaVenda& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
        addProduct(Held, "Caneta", "10", "24,90", "50");
        addProduct(Other, "Lapis", "10", "5,49", "50");
    }
    sales::FrmVenda& corrected(Correction c)
    {
        auto& f = openWithHeader();
        enterLine("123", "24,90", "2");
        enterLine("124", "5,49", "1");
        d.chooseItem(f.LstProduto, 0);
        d.click(c == Correction::Discount ? f.TxtDesconto : f.TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type(TypedText(c));
        d.clearMessages();
        return f;
    }
};

TEST_P(SaleRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& f = corrected(c.correction);
    const std::string listed = f.LstProduto.list(0);
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja incluí-la?";
    if (c.way.outcome == Outcome::AsksFirst) {
        d.answer(ui::mb::No);
        Work(d, f, &f.LstProduto, f.TxtProduto, c);
        EXPECT_EQ(Count(d, c.way.first), 1);
        EXPECT_EQ(Count(d, question), 0);
        EXPECT_EQ(f.LstProduto.list(0), listed);
        EXPECT_EQ(f.TxtProduto.text(), Held) << "the row was dropped without a word";
        EXPECT_TRUE(sales::SaleLine(listed).correctedBy({Held, "", f.TxtValorUnitario.text(), f.TxtQuantidade.text(),
                                                          f.TxtAcrescimo.text(), f.LblPercA.caption(),
                                                          f.TxtDesconto.text(), f.LblPercD.caption(), ""}))
            << "the correction is gone";
        return;
    }
    TakeOrDrop(d, f, &f.LstProduto, f.TxtProduto, c, [&] { d.click(f.CmdFecharVenda); });
    ExpectAskedOnce(d, c, question, f.TxtProduto);
    if (c.answer == ui::mb::Yes && Refused(c.correction)) {
        // Refused as Enter through the row refuses it: said, the line as
        // listed, the correction waiting still in the row.
        EXPECT_EQ(Count(d, c.correction == Correction::Zero
                               ? "Você deve informar uma quantidade maior que zero."
                               : "A quantidade que você informou é maior que a existente em estoque."),
                  1);
        EXPECT_EQ(f.LstProduto.list(0), listed);
        EXPECT_EQ(f.TxtProduto.text(), Held);
        return;
    }
    const Figures figures = LineFigures(c);
    if (shop.rows("SELECT Codigo FROM Venda").empty()) {
        ExpectLines(f, figures);
        d.clearMessages();
        d.click(f.CmdFecharVenda);
    }
    EXPECT_EQ(shop.rows("SELECT Item, Quantidade, ValorTotal FROM VendaItens WHERE Item = '00000123'"),
              Lines{std::string(Held) + "|" + figures.quantity + "|" + StoredText(figures.total)})
        << "the stored item is not the line as the answer left it";
    EXPECT_EQ(shop.rows("SELECT ROUND(Venda.Total, 2) = ROUND((SELECT SUM(ValorTotal) FROM VendaItens WHERE "
                        "VendaItens.Codigo = Venda.Codigo), 2) FROM Venda"),
              Lines{"1"})
        << "the sale's items do not add up to the sale";
    EXPECT_EQ(shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = '00000123'"),
              Lines{std::to_string(10 - std::stoi(figures.quantity))})
        << "the stock taken is not the line as the answer left it";
}

INSTANTIATE_TEST_SUITE_P(Table, SaleRows, testing::ValuesIn(CasesOf("FrmVenda")), CaseName);

// --- The quote -----------------------------------------------------------------

class QuoteRows : public QuoteScreen, public testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', '')");
        act["FrmFechaOrcamento"] = [] { ui::form<sales::FrmFechaOrcamento>().show(ui::Modal); };
        d.onModal<sales::FrmFechaOrcamento>([this](sales::FrmFechaOrcamento& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
        addProduct(Held, "Caneta", "10", "24,90", "50");
        addProduct(Other, "Lapis", "10", "5,49", "50");
    }
    sales::FrmOrcamento& corrected(Correction c)
    {
        auto& f = openWithHeader();
        mode(f, sales::FrmOrcamento::Product);
        enterLine("123", "24,90", "2");
        enterLine("124", "5,49", "1");
        d.chooseItem(f.LstProduto, 0);
        d.click(c == Correction::Discount ? f.TxtDesconto : f.TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type(TypedText(c));
        d.clearMessages();
        return f;
    }
};

TEST_P(QuoteRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& f = corrected(c.correction);
    const std::string listed = f.LstProduto.list(0);
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi incluída no orçamento. Deseja incluí-la?";
    if (c.way.outcome == Outcome::AsksFirst) {
        d.answer(ui::mb::No);
        Work(d, f, &f.LstProduto, f.TxtProduto, c);
        EXPECT_EQ(Count(d, c.way.first), 1);
        EXPECT_EQ(Count(d, question), 0);
        EXPECT_EQ(f.LstProduto.list(0), listed);
        EXPECT_EQ(f.TxtProduto.text(), Held) << "the row was dropped without a word";
        return;
    }
    TakeOrDrop(d, f, &f.LstProduto, f.TxtProduto, c, [&] { d.click(f.CmdFecharOrcamento); });
    ExpectAskedOnce(d, c, question, f.TxtProduto);
    if (c.answer == ui::mb::Yes && Refused(c.correction)) {
        EXPECT_EQ(Count(d, "Você deve informar uma quantidade maior que zero."), 1);
        EXPECT_EQ(f.LstProduto.list(0), listed);
        EXPECT_EQ(f.TxtProduto.text(), Held);
        return;
    }
    const Figures figures = LineFigures(c);
    if (shop.rows("SELECT Codigo FROM Orcamento").empty()) {
        ExpectLines(f, figures);
        d.clearMessages();
        d.click(f.CmdFecharOrcamento);
    }
    EXPECT_EQ(shop.rows("SELECT Item, Quantidade, ValorTotal FROM OrcamentoItens WHERE Item = '00000123'"),
              Lines{std::string(Held) + "|" + figures.quantity + "|" + StoredText(figures.total)})
        << "the stored item is not the line as the answer left it";
    EXPECT_EQ(shop.rows("SELECT ROUND(Orcamento.Total, 2) = ROUND((SELECT SUM(ValorTotal) FROM OrcamentoItens WHERE "
                        "OrcamentoItens.Codigo = Orcamento.Codigo), 2) FROM Orcamento"),
              Lines{"1"})
        << "the quote's items do not add up to the quote";
}

INSTANTIATE_TEST_SUITE_P(Table, QuoteRows, testing::ValuesIn(CasesOf("FrmOrcamento")), CaseName);

// --- The conditional -----------------------------------------------------------

class ConditionalRows : public ConditionalScreen, public testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        ConditionalScreen::SetUp();
        act["PesquisaProdutoEstoque"] = [] { ui::form<products::PesquisaProdutoEstoque>().show(ui::Modal); };
        addProduct(Held, "Caneta", "10", "24,90");
        addProduct(Other, "Lapis", "10", "5,49");
    }
    sales::FrmCondicional& corrected(Correction c)
    {
        auto& f = openWithHeader();
        enterItem("123", "24,90", "2");
        enterItem("124", "5,49", "1");
        d.chooseItem(f.LstProduto, 0);
        d.click(f.TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type(TypedText(c));
        d.clearMessages();
        return f;
    }
    std::string storedQuantity() const
    {
        const Lines q = shop.rows("SELECT Quantidade FROM CondicionalItens WHERE Produto = '00000123'");
        return q.empty() ? "" : q.front();
    }
};

TEST_P(ConditionalRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& f = corrected(c.correction);
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi incluída na condicional. Deseja incluí-la?";
    ASSERT_EQ(storedQuantity(), "2");
    if (c.way.outcome == Outcome::AsksFirst) {
        d.answer(ui::mb::No);
        Work(d, f, &f.LstProduto, f.TxtProduto, c);
        EXPECT_EQ(Count(d, c.way.first), 1);
        EXPECT_EQ(Count(d, question), 0);
        EXPECT_EQ(storedQuantity(), "2");
        EXPECT_EQ(f.TxtProduto.text(), Held) << "the row was dropped without a word";
        EXPECT_EQ(f.TxtQuantidade.text(), TypedText(c.correction));
        return;
    }
    TakeOrDrop(d, f, &f.LstProduto, f.TxtProduto, c, [&] { d.click(f.CmdGravar); });
    ExpectAskedOnce(d, c, question, f.TxtProduto);
    if (c.answer == ui::mb::Yes && Refused(c.correction)) {
        // The correction waits still, its own item back in the row: a
        // scanned code gives way to it.
        EXPECT_EQ(Count(d, c.correction == Correction::Zero
                               ? "Você deve informar uma quantidade maior que zero."
                               : "Você está informando uma quantidade de produto para venda maior que a existente "
                                 "em estoque."),
                  1);
        EXPECT_EQ(storedQuantity(), "2");
        EXPECT_EQ(f.TxtProduto.text(), Held);
        return;
    }
    const std::string quantity = LineFigures(c).quantity;
    EXPECT_EQ(storedQuantity(), quantity) << "the stored item is not the row as the answer left it";
    // Completed by Gravar (the one that stored the correction wrote only it).
    if (shop.rows("SELECT Completada FROM Condicional") != Lines{"Verdadeiro"}) {
        d.clearMessages();
        d.click(f.CmdGravar);
    }
    EXPECT_EQ(shop.rows("SELECT Completada FROM Condicional"), Lines{"Verdadeiro"});
    EXPECT_EQ(storedQuantity(), quantity);
    EXPECT_EQ(shop.rows("SELECT Atual FROM EstoqueAtual WHERE Codigo = '00000123'"),
              Lines{std::to_string(10 - std::stoi(quantity))})
        << "the stock taken is not the row as the answer left it";
}

INSTANTIATE_TEST_SUITE_P(Table, ConditionalRows, testing::ValuesIn(CasesOf("FrmCondicional")), CaseName);

// --- The stock transfer --------------------------------------------------------

class TransferRows : public products_test::StockTransferFixture, public testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        for (auto [code, name] : {std::pair{Held, "Caneta"}, {Other, "Lapis"}}) {
            shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES (?, ?)", {code, name});
            shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, '10')", {code, name});
        }
    }
    products::FrmTransferencia& corrected(Correction c)
    {
        open();
        header();
        item("123", "2");
        item("124", "1");
        correct(0, TypedText(c));
        d.clearMessages();
        return *f;
    }
    std::string listed() const
    {
        for (int i = 0; i < f->LstProdutos.listCount(); ++i)
            if (products::FrmTransferencia::lineCode(f->LstProdutos.list(i)) == Held)
                return rt::Trim(products::FrmTransferencia::lineQuantity(f->LstProdutos.list(i)));
        return "";
    }
};

TEST_P(TransferRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& w = corrected(c.correction);
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi incluída na transferência. Deseja incluí-la?";
    const bool refused = c.answer == ui::mb::Yes && Refused(c.correction);
    TakeOrDrop(d, w, &w.LstProdutos, w.TxtCodigo, c, [&] {
        if (refused) {
            d.click(w.CmdBaixar);
            return;
        }
        d.onModal("FrmSenha4", [this](ui::Form&) { d.type("abc123\n"); });
        d.answer({ui::mb::Yes, ui::mb::No});   // save it, do not print it
        d.click(w.CmdBaixar);
    });
    ExpectAskedOnce(d, c, question, w.TxtCodigo);
    if (refused) {
        EXPECT_EQ(Count(d, c.correction == Correction::Zero
                               ? "Por favor, digite um valor diferente de vazio e maior que zero."
                               : "Por favor, digite uma quantidade menor ou igual a do estoque atual."),
                  1);
        EXPECT_EQ(listed(), "2");
        EXPECT_EQ(w.TxtCodigo.text(), Held);
        EXPECT_TRUE(w.loaded()) << "the window closed over a correction refused";
        return;
    }
    const std::string quantity = LineFigures(c).quantity;
    if (c.way.way == Way::ProductButton) {
        EXPECT_EQ(w.TxtQuantidade.text(), "") << "the figure typed over the line went to the product chosen";
    }
    if (c.way.way == Way::Store) {
        EXPECT_EQ(shop.rows("SELECT Transferido FROM TransferenciaItens WHERE Produto = '00000123'"), Lines{quantity})
            << "the stored item is not the row as the answer left it";
        return;
    }
    if (w.loaded()) {
        EXPECT_EQ(listed(), quantity) << "the item is not the row as the answer left it";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TransferRows, testing::ValuesIn(CasesOf("FrmTransferencia")), CaseName);

// --- The label list ------------------------------------------------------------

class LabelRows : public testing::Test, public testing::WithParamInterface<RowCase> {
protected:
    LabelRows()
    {
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES (?, 'Caneta', 0), (?, 'Lapis', 0)",
                  {Held, Other});
    }
    products::RelEtiqueta& corrected(Correction c)
    {
        f = &d.start<products::RelEtiqueta>();
        for (auto [code, count] : {std::pair{"123", "2"}, {"124", "1"}}) {
            d.click(f->TxtProduto);
            d.type(std::string(code) + "\n" + count + "\n");
        }
        d.chooseItem(f->LstProduto, 0);
        // The count box takes digits alone: the count is rubbed out by hand.
        d.click(f->TxtQuantidade);
        d.press(ui::Key::End);
        for (int i = 0; i < 8 && !f->TxtQuantidade.text().empty(); ++i)
            d.press(ui::Key::Back);
        d.type(TypedText(c));
        d.clearMessages();
        return *f;
    }
    std::string listed() const
    {
        const int at = f->FindListEntry(Held);
        return at < 0 ? "" : rt::Trim(rt::Mid(f->LstProduto.list(at), 61));
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    products::RelEtiqueta* f = nullptr;
};

TEST_P(LabelRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& w = corrected(c.correction);
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi incluída na lista de etiquetas. Deseja incluí-la?";
    TakeOrDrop(d, w, &w.LstProduto, w.TxtProduto, c, [] {});
    ExpectAskedOnce(d, c, question, w.TxtProduto);
    const bool cleared = c.way.way == Way::Clear || c.way.way == Way::ClearKey;
    if (c.way.way == Way::ProductButton) {
        EXPECT_EQ(w.TxtQuantidade.text(), "") << "the count typed over the entry went to the product chosen";
    }
    if (w.loaded() && !cleared) {
        EXPECT_EQ(listed(), LineFigures(c).quantity) << "the entry is not the row as the answer left it";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LabelRows, testing::ValuesIn(CasesOf("RelEtiqueta")), CaseName);

// --- The purchase invoice's line window -----------------------------------------

class InvoiceLineRows : public testing::Test,
                        public purchasetest::PurchaseShop,
                        public testing::WithParamInterface<RowCase> {
protected:
    InvoiceLineRows()
    {
        d.start<purchasetest::Desk>();
        // Caneta's line with its whole calculation stored (a margin of
        // 20,00), and Lapis's the same.
        storedLine(false);
        shop.exec("UPDATE Estoque SET codigo = ?, produto = 'Caneta'", {Held});
        shop.exec("INSERT INTO Estoque SELECT * FROM Estoque");
        shop.exec("UPDATE Estoque SET codigo = ?, produto = 'Lapis' WHERE rowid = (SELECT MAX(rowid) FROM Estoque)",
                  {Other});
        for (auto [code, name] : {std::pair{Held, "Caneta"}, {Other, "Lapis"}}) {
            shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES (?, ?)", {code, name});
            shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, 10)", {code, name});
        }
        invoice.total = "2.000,00";
    }
    products::FrmAlteraProduto& corrected()
    {
        f = &d.start<products::FrmAlteraProduto>();
        d.type("123\n");
        d.click(f->TxtMargemLucro);
        d.press('A', ui::Mod::Ctrl);
        d.type("25");
        d.clearMessages();
        return *f;
    }
    std::string margin() const
    {
        return shop.rows("SELECT margemlucro FROM Estoque WHERE codigo = ?", {Held}).at(0);
    }

    purchasetest::StandInInvoice invoice;
    products::CurrentInvoiceScope scope{invoice};
    ui::Driver d;
    products::FrmAlteraProduto* f = nullptr;
};

TEST_P(InvoiceLineRows, ACorrectionIsTakenAsTypedOrDroppedOnlyByTheClerksAnswer)
{
    const RowCase& c = GetParam();
    auto& w = corrected();
    const std::string question =
        "Atenção!!! A alteração do produto 00000123 ainda não foi gravada nesta nota. Deseja gravá-la?";
    TakeOrDrop(d, w, nullptr, w.TxtCodigo, c, [] {});
    ExpectAskedOnce(d, c, question, w.TxtCodigo);
    std::string said;
    for (const ui::Driver::Message& m : d.messages())
        said += "\n  " + m.text;
    EXPECT_EQ(margin(), c.answer == ui::mb::Yes ? "25,00" : "20,00")
        << "the line stored is not the row as the answer left it; said:" << said;
    if (c.answer == ui::mb::Yes) {
        // Saved worked out: the prices follow the margin typed.
        EXPECT_NE(shop.rows("SELECT valorunitario FROM Estoque WHERE codigo = ?", {Held}).at(0), "12,18");
    }
    const bool named = c.way.way == Way::Scan || c.way.way == Way::ProductButton;
    if (named && w.loaded()) {
        EXPECT_EQ(w.TxtNome.text(), "Lapis") << "the line named next was not shown";
        EXPECT_EQ(w.TxtMargemLucro.text(), "20,00");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InvoiceLineRows, testing::ValuesIn(CasesOf("FrmAlteraProduto")), CaseName);

// --- The table's completeness ---------------------------------------------------

class Desk : public ui::Form {
public:
    Desk() : ui::Form("FrmMesaLinhas") {}
};

// Windows a menu cannot open alone: what they hold is their opener's.
const std::set<std::string> NotOpenedAlone = {
    "FrmImpressora",       // the printer set-up: the system's dialog
    "FrmFechaVenda",       // the sale's closing, over the sale
    "FrmFechaOrcamento",   // the quote's closing, over the quote
};

// A window calls a row back when it holds a list of rows beside an entry row
// of them: a list box and a quantity box the clerk types.
bool HoldsARowList(ui::Form& w)
{
    bool list = false;
    bool quantity = false;
    for (ui::Component* c : w.components()) {
        if (dynamic_cast<ui::ListBox*>(c))
            list = true;
        if (auto* box = dynamic_cast<ui::TextBox*>(c);
            box && !box->locked() && box->name().find("Quantidade") != std::string::npos)
            quantity = true;
    }
    return list && quantity;
}

class RowWindowsFound : public testing::Test {
protected:
    RowWindowsFound()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        core::FillDemoShop(shop.database(), "Gerente");
        base_ = &d.start<Desk>();
    }
    // Opens the window by its registered name and hands it to `work`, then
    // closes whatever it left open.
    void withWindow(const std::string& name, const std::function<void(ui::Form&)>& work)
    {
        std::set<std::string> handled;
        for (const std::string& other : core::RegisteredWindows())
            d.onModal(other, [&, other](ui::Form& w) {
                if (other == name && handled.insert(other).second)
                    work(w);
                if (w.loaded())
                    w.unload();
            });
        for (int i = 0; i < 4; ++i)
            d.answer(ui::mb::No);
        core::OpenWindow(name);
        d.dropAnswers();
        while (ui::Form* left = d.active()) {
            if (left == base_)
                break;
            if (left->name() == name && handled.insert(name).second)
                work(*left);
            if (left->loaded())
                left->unload();
            if (d.active() == left)
                break;
        }
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    ui::Form* base_ = nullptr;
};

TEST_F(RowWindowsFound, EveryWindowWithARowListHasRowsInTheTableForEveryCommandOfIt)
{
    std::set<std::string> found;
    std::size_t looked = 0;
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotOpenedAlone.count(name))
            continue;
        try {
            withWindow(name, [&](ui::Form& w) {
                ++looked;
                const bool rowList = HoldsARowList(w);
                const core::RowCorrection* correction = core::RowCorrection::heldBy(w);
                if (rowList) {
                    EXPECT_TRUE(correction) << name << " calls rows back without the shared correction";
                }
                if (!rowList && !correction)
                    return;
                found.insert(name);
                const RowWindow* row = TableRowOf(name);
                if (!row) {
                    ADD_FAILURE() << name << " calls rows back and has no rows in the correction table";
                    return;
                }
                auto has = [&](Way way) {
                    return std::any_of(row->ways.begin(), row->ways.end(),
                                       [way](const WayRow& r) { return r.way == way; });
                };
                // The clear and close commands found on the window, with
                // their access keys.
                for (ui::CommandRole role : {ui::CommandRole::Clear, ui::CommandRole::Close}) {
                    ui::CommandButton* b = CommandOfRole(w, role);
                    if (!b)
                        continue;
                    const bool clear = role == ui::CommandRole::Clear;
                    EXPECT_TRUE(has(clear ? Way::Clear : Way::CloseCommand)) << name << "." << b->name();
                    if (AccessKey(b->caption()) != 0) {
                        EXPECT_TRUE(clear) << name << "." << b->name() << "'s access key needs a way of its own";
                        EXPECT_TRUE(has(Way::ClearKey)) << name << "." << b->name() << "'s access key has no row";
                    }
                }
                for (Way way : {Way::Esc, Way::CloseBox, Way::Scan, Way::CodeEmptied})
                    EXPECT_TRUE(has(way)) << name << " has no row for " << WayName(way);
                for (Way way : {Way::OtherRow, Way::Arrow})
                    EXPECT_EQ(has(way), rowList) << name << "'s row for " << WayName(way);
                EXPECT_EQ(has(Way::ProductButton), ProductButtonOf(w) != nullptr) << name << "'s product button";
                EXPECT_EQ(has(Way::Store), row->stores) << name << "'s storing command";
            });
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " did not open: " << e.what();
        }
        if (d.ended())
            break;
        d.clearMessages();
    }
    EXPECT_GT(looked, core::RegisteredWindows().size() / 2) << "the registered windows were not looked into";
    for (const RowWindow& w : Table())
        EXPECT_TRUE(found.count(w.window)) << w.window << " holds no row list: its table rows are stale";
}

} // namespace
} // namespace salestest
