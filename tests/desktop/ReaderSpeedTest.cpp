// A barcode reader types as a keyboard does, each key down and up a few
// milliseconds: through the Qt front end, with the window system's stamps,
// every digit of a code reaches the box it is read into, doubled digits
// included, and the code's record is taken as when a clerk types it by hand.
// The code boxes are found, not listed: every window the registry opens is
// walked box by box with a product's code, its second code and a customer's
// code typed by hand, and a box where the code's record shows is a code box
// of the table below. A reader whose doubled digit comes a millisecond after
// its key went down, marked by Qt as a repeat, is read whole too. A question
// on the screen takes no key typed before the clerk could read it, nor a
// scan made while it waits.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QtShop.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Instance.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Utf8.h"

namespace {

using desktoptest::QtShop;

// --- The records the codes read ---

enum class Kind { Product, SecondCode, Customer };

const char* KindName(Kind k)
{
    switch (k) {
    case Kind::Product:
        return "product";
    case Kind::SecondCode:
        return "second code";
    case Kind::Customer:
        return "customer";
    }
    return "";
}

struct Code {
    Kind kind;
    std::string code;
    std::string name;   // what the window shows of the record taken
};

// Two readings of each kind, doubled digits in every code: a digit lost
// brings up another record, or none. No name holds another, so that a
// record shown tells which code brought it.
using CodeSet = std::vector<Code>;
const std::vector<CodeSet> CodeSets = {
    {{Kind::Product, "10010011", "Leitor Dez Mil"},
     {Kind::SecondCode, "7891000100103", "Leitor Barras"},
     {Kind::Customer, "001100", "Cliente Cem do Leitor"}},
    {{Kind::Product, "00000011", "Leitor Onze"},
     {Kind::SecondCode, "7891000100103", "Leitor Barras"},
     {Kind::Customer, "000011", "Cliente Onze do Leitor"}},
};

void RenameProduct(const std::string& code, const std::string& name)
{
    for (const char* table : {"Produto", "TabelaPreco", "EstoqueAtual"})
        core::AppDatabase.execute(std::string("UPDATE ") + table + " SET Produto = ? WHERE Codigo = ?", {name, code});
}

// The shop's records behind the codes: a product 10010011 beside 00000010,
// the second code of product 00000039, a customer 001100.
void AddReadRecords()
{
    const std::string code = "10010011", name = "Leitor Dez Mil";
    core::AppDatabase.execute("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, Marca, DescMarca, Embalagem, "
                              "DescEmbalagem, Margem, IcmsSaida, icmsentrada, Desconto, Comissao, Sistema) "
                              "VALUES (?, ?, '001', 'Mercearia', '001', 'Boa Safra', 'UN', 'Unidade', 30, 18, 0, 10, 0, 0)",
                              {code, name});
    core::AppDatabase.execute("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario, ValorAtacado) "
                              "VALUES (?, ?, 5.49, 5.49)",
                              {code, name});
    core::AppDatabase.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES (?, ?, 5, 200, 50)",
                              {code, name});
    RenameProduct("00000011", "Leitor Onze");
    RenameProduct("00000039", "Leitor Barras");
    core::AppDatabase.execute("UPDATE Produto SET CodigoBarras = '7891000100103' WHERE Codigo = '00000039'");
    core::AppDatabase.execute("INSERT INTO Clientes (codigo, nome, endereco, bairro, cidade, uf, cep, fisica, juridica, "
                              "limitecredito, datacadastro) VALUES ('001100', 'Cliente Cem do Leitor', 'Rua Um, 1', "
                              "'Centro', 'Campinas', 'SP', '01000-000', 1, 0, 1000, ?)",
                              {bench::ShopToday()});
    core::AppDatabase.execute("UPDATE Clientes SET nome = 'Cliente Onze do Leitor' WHERE codigo = '000011'");
}

// --- What the windows show ---

// Every text the loaded windows show, in lower case, one line each.
std::string ShownTexts()
{
    std::string out;
    auto add = [&out](const std::string& s) { out += QString::fromStdString(s).toLower().toStdString() + "\n"; };
    for (ui::Form* f : ui::Application::instance().loadedForms())
        for (ui::Component* c : f->components()) {
            auto* control = dynamic_cast<ui::Control*>(c);
            if (!control)
                continue;
            if (auto text = desktoptest::modelText(*control))
                add(text->toStdString());
            if (auto* list = dynamic_cast<ui::ListBox*>(control))
                for (int i = 0; i < list->listCount(); ++i)
                    add(list->list(i));
            if (auto* combo = dynamic_cast<ui::ComboBox*>(control))
                add(combo->text());
            if (auto* grid = dynamic_cast<ui::Grid*>(control))
                for (int r = 0; r < grid->rows(); ++r)
                    for (int col = 0; col < grid->cols(); ++col)
                        add(grid->textMatrix(r, col));
        }
    return out;
}

bool Shows(const std::string& texts, const std::string& name)
{
    return texts.find(QString::fromStdString(name).toLower().toStdString()) != std::string::npos;
}

// --- The walk ---

// The shop's day as typed into a date box.
std::string ShopDayTyped()
{
    std::string digits;
    for (char c : bench::ShopToday().toBr())
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// Keeps the program running while each window is opened and closed.
class ReaderDesk : public ui::Form {
public:
    ReaderDesk() : ui::Form("ReaderDesk") {}
};

// Windows not walked: their work ends the program, or they are the menus
// every other window opens from, or they open only over a sale.
const std::set<std::string> NotWalked = {"FrmBackUp", "FrmBackUp2", "FrmMenu", "FrmMenu2", "FrmFechaOrcamento",
                                         "FrmFechaVenda"};

// Fills the box holding the focus as a clerk fills it to go on: a day in a
// date box, "1" (a seller's code, a quantity) elsewhere, then Enter.
void Fill(QtShop& shop, ui::TextBox& box)
{
    shop.key(Qt::Key_End);
    for (std::size_t i = ui::utf8::decode(box.text()).size(); i > 0; --i)
        shop.key(Qt::Key_Backspace, "\b");
    auto* masked = dynamic_cast<ui::MaskEdBox*>(&box);
    shop.type(masked && masked->mask() == "##/##/####" ? ShopDayTyped() + "\n" : "1\n");
}

// How a code is entered: by hand (a clerk's keys a tenth of a second
// apart), or by a reader holding each key `down` ms and letting it up `up` ms;
// `marked`, a doubled digit's release and next press come stamped alike and
// marked by Qt as a repeat.
struct Pace {
    int down = 0;
    int up = 0;
    bool marked = false;
    bool byHand() const { return down == 0; }
};

void PrintTo(const Pace& p, std::ostream* os)
{
    if (p.byHand())
        *os << "by hand";
    else
        *os << p.down << " ms down, " << p.up << " ms up" << (p.marked ? ", doubled digits marked as repeats" : "");
}

using Taken = std::set<std::string>;   // "Window.Box: kind"

std::string Row(const std::string& window, const std::string& box, Kind kind)
{
    return window + "." + box + ": " + KindName(kind);
}

std::vector<std::string> UsableBoxNames(const ui::Form& f)
{
    std::vector<std::string> out;
    for (ui::Control* c : f.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->usable() && box->tabStop() && !box->locked())
            out.push_back(box->displayName());
    return out;
}

ui::TextBox* UsableBoxNamed(const ui::Form& f, const std::string& name)
{
    for (ui::Control* c : f.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->displayName() == name && box->usable())
            return box;
    return nullptr;
}

// The button the window sent the focus to, where it leads the clerk on to
// a row to fill: a command that includes ("Incluir Produto"). The walk
// presses no other, as it stores nothing of what it typed.
ui::CommandButton* LedTo(const ui::Form& f)
{
    auto* b = dynamic_cast<ui::CommandButton*>(ui::Application::instance().activeControl());
    if (!b || &b->form() != &f || b->role() != ui::CommandRole::Other)
        return nullptr;
    std::string caption = b->caption();
    std::erase(caption, '&');
    return caption.rfind("Incluir", 0) == 0 ? b : nullptr;
}

// Walks `windows` (each opened from the registry), every usable text box,
// in the order the window leads the clerk through them or else in tab
// order, clicked into, emptied, and each code of `set` entered with Enter
// at `pace`; windows the code brought up are looked at and closed,
// questions answered by their Esc button. Where the code's record shows, in
// the window or one it opened, the box took it. With `only`, codes are
// entered only where a row of it says. The clerk goes where the window
// leads: once a header is filled, its "Incluir" button is pressed (the
// quote's product row, the purchase's line window) and the boxes it brings
// are walked; a window it opens is walked as "Opener>Window".
Taken Walk(QtShop& shop, const std::vector<std::string>& windows, const CodeSet& set, Pace pace,
           const Taken* only = nullptr)
{
    shop.unexpectedBoxesFail = false;
    bool closing = false;
    shop.boxPolicy = [&](const QMessageBox&) { return closing ? std::string("Sim") : std::string(); };
    std::vector<ui::Form*> walking;   // the window walked, over the one that opened it
    std::string opening;              // the row name of a window a pressed button opens
    ui::Form* desk = &shop.show<ReaderDesk>();
    std::string seen;
    Taken out;
    std::function<void(ui::Form&, const std::string&)> walk;
    // Closes `f` as a clerk leaves it, the program's questions answered Sim.
    auto leave = [&](ui::Form& f) {
        const bool was = closing;
        closing = true;
        for (int i = 0; i < 3 && f.loaded() && f.visible(); ++i) {
            shop.closeBox(f);
            QCoreApplication::processEvents();
        }
        closing = was;
    };
    shop.idle = [&] {
        ui::Form* f = ui::Application::instance().activeForm();
        if (!f || f == desk || !f->loaded() || !f->visible() || !f->shownModal()
            || std::find(walking.begin(), walking.end(), f) != walking.end())
            return;
        if (!opening.empty() && !NotWalked.count(f->name())) {
            const std::string name = opening + ">" + f->name();
            opening.clear();
            walk(*f, name);
            leave(*f);
            return;
        }
        seen += ShownTexts();
        closing = walking.empty();
        shop.closeBox(*f);
        closing = false;
    };
    walk = [&](ui::Form& f, const std::string& name) {
        walking.push_back(&f);
        std::set<std::string> visited;
        std::map<ui::CommandButton*, int> pressed;
        ui::CommandButton* ledTo = nullptr;
        auto here = [&] {
            return f.loaded() && f.visible() && ui::Application::instance().activeForm() == &f;
        };
        auto noteLed = [&] {
            if (ui::CommandButton* b = here() ? LedTo(f) : nullptr)
                ledTo = b;
        };
        for (;;) {
            if (!f.loaded() || !f.visible())
                break;
            // The clerk goes where the window leads: the box it gives the
            // focus to, else the button it led to last (pressed, and the
            // boxes it brings walked), else the next box in tab order.
            std::string next;
            if (auto* led = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                led && here() && &led->form() == &f && led->usable() && led->tabStop() && !led->locked()
                && visited.insert(led->displayName()).second) {
                next = led->displayName();
            } else if (ledTo && pressed[ledTo] < 2 && here() && ledTo->usable()) {
                ui::CommandButton* button = std::exchange(ledTo, nullptr);
                ++pressed[button];
                opening = walking.size() == 1 ? name : std::string();
                shop.click(*button);
                opening.clear();
                // A box the press sends the clerk back to (one a later box
                // emptied) is filled, and the button pressed once more.
                if (auto* back = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                    back && here() && &back->form() == &f && visited.count(back->displayName())) {
                    Fill(shop, *back);
                    noteLed();
                }
                continue;
            } else {
                for (const std::string& box : UsableBoxNames(f))
                    if (visited.insert(box).second) {
                        next = box;
                        break;
                    }
            }
            if (next.empty())
                break;
            // The box clicked into and emptied; null when it cannot be.
            auto reach = [&]() -> ui::TextBox* {
                if (!here())
                    return nullptr;
                ui::TextBox* box = UsableBoxNamed(f, next);
                if (!box)
                    return nullptr;
                shop.click(*box);
                // Where the window keeps the clerk first: a box is filled,
                // an option or button taken by Enter, as the window leads
                // from there to the box.
                ui::Control* held = ui::Application::instance().activeControl();
                if (held && held != box && &held->form() == &f) {
                    if (auto* heldBox = dynamic_cast<ui::TextBox*>(held))
                        Fill(shop, *heldBox);
                    else if (!dynamic_cast<ui::CommandButton*>(held))
                        shop.type("\n");
                    if (!here() || !(box = UsableBoxNamed(f, next)))
                        return nullptr;
                    if (ui::Application::instance().activeControl() != box)
                        shop.click(*box);
                }
                if (ui::Application::instance().activeControl() != box)
                    return nullptr;
                shop.key(Qt::Key_End);
                for (std::size_t i = ui::utf8::decode(box->text()).size(); i > 0; --i)
                    shop.key(Qt::Key_Backspace, "\b");
                return box;
            };
            bool took = false;
            for (const Code& code : set) {
                const std::string row = Row(name, next, code.kind);
                if (only && !only->count(row))
                    continue;
                // A record the window shows already tells nothing, nor
                // one it showed before the box was emptied: a value
                // the box refuses gives back what the box showed.
                const std::string before = ShownTexts();
                if (!reach())
                    break;
                if (Shows(before + ShownTexts(), code.name))
                    continue;
                seen.clear();
                if (pace.byHand())
                    shop.type(code.code + "\n");
                else
                    shop.scan(code.code + "\n", pace.down, pace.up, true, pace.marked);
                if (Shows(seen + ShownTexts(), code.name)) {
                    out.insert(row);
                    took = true;
                }
                noteLed();
            }
            // A box that took no code is filled as a clerk fills it to go
            // on (a seller's code, a day), so that the boxes it opens
            // are walked too.
            if (!took)
                if (ui::TextBox* box = reach()) {
                    Fill(shop, *box);
                    noteLed();
                }
        }
        walking.pop_back();
    };
    for (const std::string& name : windows) {
        if (NotWalked.count(name))
            continue;
        const bool running = shop.openRegistered(name, [&](ui::Form& f) {
            walk(f, name);
            leave(f);
        });
        if (!running)
            break;
    }
    shop.idle = {};
    shop.boxPolicy = {};
    return out;
}

// Every box a code is read into, by window, box and the code's kind: where
// the record of a code typed by hand shows. A box that starts (or stops)
// taking a code is looked at here.
const Taken CodeBoxes = {
    // The product's code, and its second code where the window seeks it;
    // behind a filled header, the quote's row and the purchase's line.
    "FrmAcertoEstoque.TxtCodigo: product", "FrmCalculoProduto.TxtCodigo: product",
    "FrmCalculoProduto.TxtCodigo: second code", "FrmCondicional.TxtProduto: product",
    "FrmEntradaProduto>FrmCalculoProduto.TxtCodigo: product",
    "FrmEntradaProduto>FrmCalculoProduto.TxtCodigo: second code", "FrmEstoque.TxtCodigo: product",
    "FrmOrcamento.TxtProduto: product", "FrmProduto.TxtCodigo: product", "FrmVenda.TxtProduto: product",
    "FrmVenda.TxtProduto: second code", "RelEtiqueta.TxtProduto: product",
    // The customer's code.
    "FrmBaixaNota.TxtCliente: customer", "FrmBloqueio.TxtCliente: customer", "FrmCadastroCheque.TxtCliente: customer",
    "FrmCliente.TxtCodigo: customer", "FrmCondicional.TxtCliente: customer", "FrmFichaCliente.TxtCliente: customer",
    "FrmLancCliente.TxtCliente: customer", "FrmManutencaoNota.TxtCliente: customer",
    "FrmOrcamento.TxtCliente: customer", "FrmVenda.TxtCliente: customer",
};

std::vector<std::string> WindowsOf(const Taken& rows)
{
    std::set<std::string> names;
    for (const std::string& row : rows)
        names.insert(row.substr(0, row.find_first_of(".>")));
    return {names.begin(), names.end()};
}

// The table is the windows' own: every box the walk finds taking a code by
// hand has a row, and every row is found.
TEST(ReaderSpeedTable, EveryBoxTakingACodeTypedByHandHasARow)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    AddReadRecords();
    const Taken found = Walk(shop, core::RegisteredWindows(), CodeSets.front(), Pace{});
    for (const std::string& row : found)
        EXPECT_TRUE(CodeBoxes.count(row)) << row << ": the box takes the code typed by hand; it has no row";
    for (const std::string& row : CodeBoxes)
        EXPECT_TRUE(found.count(row)) << row << " has a row, but the walk did not see the box take the code";
}

// Keys down and up from 1 to 12 ms, as readers send them; and a loaded
// machine's reader whose doubled digit comes a millisecond after its key
// went down, marked as a repeat.
const Pace ReaderPaces[] = {{1, 1},  {2, 3},  {3, 2},  {5, 5},        {8, 4},
                            {12, 12}, {1, 12}, {12, 1}, {1, 1, true}, {1, 5, true}};

class ReaderSpeed : public ::testing::TestWithParam<Pace> {};

// Every code of every set, read at the pace into every box of the table,
// takes its record, as typed by hand.
TEST_P(ReaderSpeed, EveryDigitReachesTheBoxAndTheCodesRecordIsTaken)
{
    const Pace pace = GetParam();
    for (std::size_t s = 0; s < CodeSets.size(); ++s) {
        QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
        AddReadRecords();
        const Taken read = Walk(shop, WindowsOf(CodeBoxes), CodeSets[s], pace, &CodeBoxes);
        for (const std::string& row : CodeBoxes)
            EXPECT_TRUE(read.count(row)) << row << ": the code of set " << s << " read at "
                                         << ::testing::PrintToString(pace) << " did not bring up its record";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktop, ReaderSpeed, ::testing::ValuesIn(ReaderPaces));

// --- Questions take no key typed ahead ---

// A code box whose first key asks a question, as a waiting correction asks
// when the next code is begun; the handler may work a while before it asks.
class FrmPergunta : public ui::Form {
public:
    std::vector<int> answers;
    std::function<void()> busy;
    FrmPergunta() : ui::Form("FrmPergunta")
    {
        setCaption("Pergunta");
        setClientSize(4800, 1500);
        TxtCodigo.move(120, 120, 2700, 315);
        TxtNome.move(120, 600, 2700, 315);
        TxtCodigo.KeyPress = [this](int&) {
            if (!answers.empty())
                return;
            if (busy)
                busy();
            answers.push_back(ui::MsgBox("Deseja incluí-la?", ui::mb::YesNo + ui::mb::Question, "Pergunta"));
        };
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::TextBox TxtNome{this, "TxtNome"};
};

struct TypedAhead {
    const char* name;
    std::string keys;       // typed from the first key on, the question raised by it
    Pace pace;
    unsigned long busyMs;   // how long the handler works before it asks
};

void PrintTo(const TypedAhead& c, std::ostream* os)
{
    *os << c.name;
}

const TypedAhead TypedAheadCases[] = {
    {"a reader's code, its first digit asking", "7891000100103\n", {2, 3}, 0},
    {"a reader's code at its slowest", "10010011\n", {12, 12}, 0},
    {"a name typed on without looking", "gerente\n", {40, 60}, 0},
    {"slow keys typed while the handler worked", "12\n", {100, 250}, 3000},
};

class QuestionTypedAhead : public ::testing::TestWithParam<TypedAhead> {};

// The keys typed ahead answer nothing: the question waits for the clerk,
// whose click answers it.
TEST_P(QuestionTypedAhead, TheQuestionWaitsForTheClerksClick)
{
    const TypedAhead& c = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<FrmPergunta>();
    f.busy = [&] { shop.serverNow += c.busyMs; };
    shop.click(f.TxtCodigo);
    shop.answer("Deseja incluí-la?", "Não");
    shop.scan(c.keys, c.pace.down, c.pace.up);
    EXPECT_EQ(shop.pendingAnswers(), 0) << "the question was answered before the clerk's click";
    EXPECT_EQ(f.answers, std::vector<int>{ui::mb::No});
    shop.closeBox(f);
}

// After a look at the question, the clerk's own Enter answers it.
TEST_P(QuestionTypedAhead, TheClerksEnterAfterALookAnswersIt)
{
    const TypedAhead& c = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<FrmPergunta>();
    f.busy = [&] { shop.serverNow += c.busyMs; };
    shop.click(f.TxtCodigo);
    const unsigned long start = shop.keyClock;
    shop.scan(c.keys, c.pace.down, c.pace.up, false);
    // The clerk reads the question a moment after the handler showed it.
    shop.keyClock = std::max(shop.keyClock, start + c.busyMs) + 400;
    shop.scan("\n", 80, 0);
    EXPECT_EQ(f.answers, std::vector<int>{ui::mb::Yes});
    EXPECT_TRUE(shop.boxes.empty()) << "no question left for the shop to answer";
    shop.closeBox(f);
}

INSTANTIATE_TEST_SUITE_P(Desktop, QuestionTypedAhead, ::testing::ValuesIn(TypedAheadCases));

// A code scanned while a question waits on the screen, a while after it
// showed, answers nothing (its Enter least of all) and types nothing behind
// it: the question waits for the clerk's click, and the code scanned again
// then reaches its box whole.
TEST(QuestionScannedOver, AScanWhileAQuestionWaitsAnswersNothing)
{
    for (const Pace& pace : {Pace{2, 3}, Pace{12, 12}, Pace{1, 1, true}, Pace{1, 12}}) {
        const std::string at = ::testing::PrintToString(pace);
        QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
        auto& f = shop.show<FrmPergunta>();
        shop.click(f.TxtCodigo);
        shop.answer("Deseja incluí-la?", "Não");
        shop.scan("1", 80, 0, false);
        shop.keyClock += 1500;   // the question on the screen a while, unseen
        shop.scan("0000004400\n", pace.down, pace.up, true, pace.marked);
        EXPECT_EQ(shop.pendingAnswers(), 0) << at;
        EXPECT_EQ(f.answers, std::vector<int>{ui::mb::No}) << at << ": the scan answered the question";
        EXPECT_EQ(f.TxtCodigo.text(), "1") << at;
        shop.keyClock += 1000;
        shop.scan("0000004400", pace.down, pace.up, true, pace.marked);
        EXPECT_EQ(f.TxtCodigo.text(), "10000004400") << at;
        shop.closeBox(f);
    }
}

// The clerk answers a question by its initials too: S for Sim, N for Não.
TEST(QuestionScannedOver, SAndNAnswerAQuestion)
{
    for (const auto& [letter, answer] : {std::pair{'s', ui::mb::Yes}, std::pair{'n', ui::mb::No}}) {
        QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
        auto& f = shop.show<FrmPergunta>();
        shop.click(f.TxtCodigo);
        shop.scan("1", 80, 0, false);
        shop.keyClock += 600;   // a look at the question
        shop.scan(std::string(1, letter), 80, 0);
        EXPECT_TRUE(shop.waitUntil([&] { return !f.answers.empty(); })) << letter;
        EXPECT_EQ(f.answers, std::vector<int>{answer}) << letter;
        EXPECT_TRUE(shop.boxes.empty()) << "no question left for the shop to answer";
        shop.closeBox(f);
    }
}

// A reader's doubled digits are keys, however the window system marks them,
// and a held Backspace still erases as it repeats.
TEST(ReaderSpeedHeldKeys, AReadersDoubledDigitsAreKeysAndAHeldBackspaceRepeats)
{
    for (const Pace& pace : {Pace{2, 2}, Pace{1, 1, true}, Pace{1, 0, true}, Pace{3, 12, true}}) {
        QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
        auto& f = shop.show<FrmPergunta>();
        shop.click(f.TxtNome);
        shop.scan("00000044", pace.down, pace.up, true, pace.marked);
        shop.scan("00110011", pace.down, pace.up, true, pace.marked);
        EXPECT_EQ(f.TxtNome.text(), "0000004400110011") << ::testing::PrintToString(pace);
        shop.hold(Qt::Key_Backspace, "\b", 600);
        EXPECT_LE(f.TxtNome.text().size(), 14u) << "the held Backspace erased no more than its press";
        shop.closeBox(f);
    }
}

}  // namespace
