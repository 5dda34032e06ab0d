// A listed line called back into the entry row and corrected there, then a
// click through the product code box (which empties it for a new product) and
// on to the closing: the row keeps the correction, and the closing never runs
// at the line's old figures without a word. It asks: Yes puts the
// correction into its line first, No drops it and the line goes as listed.
#include <algorithm>

#include "QuoteScreenFixture.h"
#include "SaleScreenFixture.h"

#include "platform/ui/MessageBox.h"
#include "sales/SaleLine.h"
#include "support/FirstReadFailure.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;

struct Answer {
    const char* name;
    int answer;
    // The corrected line's quantity and the total as the closing reads them.
    const char* quantity;
    const char* total;
};

const Answer Answers[] = {
    {"TakenWithYes", ui::mb::Yes, "3", "7,00"},
    {"DroppedWithNo", ui::mb::No, "1", "5,00"},
};

std::string AnswerName(const testing::TestParamInfo<Answer>& info)
{
    return info.param.name;
}

class SaleCalledBack : public SaleScreen, public testing::WithParamInterface<Answer> {};

TEST_P(SaleCalledBack, ACorrectionSurvivesAClickThroughTheCodeUntilTheClosingAsks)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    EXPECT_EQ(f.TxtTotal.text(), "5,00");

    d.chooseItem(f.LstProduto, 0);
    ASSERT_EQ(f.TxtProduto.text(), "00000123");
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000123") << "a click passing through keeps the called-back line";
    EXPECT_EQ(sales::SaleLine::Number(f.TxtQuantidade.text()), rt::Currency::fromUnits(3));

    Lines closed;
    std::string closedTotal;
    act["FrmFechaVenda"] = [&] {
        closed = lines(f);
        closedTotal = f.TxtTotal.text();
    };
    d.clearMessages();
    d.answer(c.answer);
    d.click(f.CmdFecharVenda);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja "
                             "incluí-la?"});
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(sales::SaleLine(closed[0]).quantity(), c.quantity);
    EXPECT_EQ(closedTotal, c.total);
}

// Another line called back by a click on it while the row holds a
// correction: the same question first, then the line clicked comes.
TEST_P(SaleCalledBack, AnotherLineCalledBackAsksFirst)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.clearMessages();
    d.answer(c.answer);
    d.chooseItem(f.LstProduto, 1);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja "
                             "incluí-la?"});
    EXPECT_EQ(sales::SaleLine(lines(f)[0]).quantity(), c.quantity);
    EXPECT_EQ(f.TxtTotal.text(), c.total);
    EXPECT_EQ(f.TxtProduto.text(), "00000124");
    EXPECT_EQ(f.TxtQuantidade.text(), "2");
}

INSTANTIATE_TEST_SUITE_P(Closing, SaleCalledBack, testing::ValuesIn(Answers), AnswerName);

// A line called back and left as listed: the click empties the code box for
// a new product, and the closing asks nothing.
TEST_F(SaleCalledBack, AnUncorrectedLineIsEmptiedByTheClickAsBefore)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "");
    EXPECT_EQ(f.TxtQuantidade.text(), "");
    d.clearMessages();
    opened.clear();
    d.click(f.CmdFecharVenda);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(opened, Lines{"FrmFechaVenda"});
}

// The product box left for the closing with a correction pending, its read
// failing as it does while another workstation holds the file: said in the
// database's words, nothing stored, the correction still in the row and the
// closing not opened.
TEST_F(SaleCalledBack, AProductReadFailingAsTheBoxIsLeftIsSaidAndKeepsTheCorrection)
{
    addProduct("00000123", "Caneta", "5", "1,00");
    auto& f = openWithHeader();
    enterLine("123", "1,00", "1");
    d.chooseItem(f.LstProduto, 0);
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    opened.clear();
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"product box left", [&] { d.click(f.CmdFecharVenda); },
          [&] {
              return opened.empty() && f.TxtProduto.text() == "00000123"
                     && sales::SaleLine::Number(f.TxtQuantidade.text()) == rt::Currency::fromUnits(3)
                     && sales::SaleLine(lines(f)[0]).quantity() == "1";
          }}});
}

class QuoteCalledBack : public QuoteScreen, public testing::WithParamInterface<Answer> {};

TEST_P(QuoteCalledBack, ACorrectionSurvivesAClickThroughTheCodeUntilTheClosingAsks)
{
    const Answer& c = GetParam();
    addProduct("00000123", "Caneta", "5", "1,00");
    addProduct("00000124", "Lapis", "5", "2,00");
    auto& f = openWithHeader();
    mode(f, sales::FrmOrcamento::Product);
    enterLine("123", "1,00", "1");
    enterLine("124", "2,00", "2");
    EXPECT_EQ(f.TxtTotal.text(), "5,00");

    d.chooseItem(f.LstProduto, 0);
    ASSERT_EQ(f.TxtProduto.text(), "00000123");
    d.click(f.TxtQuantidade);
    d.press('A', ui::Mod::Ctrl);
    d.type("3");
    d.click(f.TxtProduto);
    EXPECT_EQ(f.TxtProduto.text(), "00000123") << "a click passing through keeps the called-back line";
    EXPECT_EQ(sales::SaleLine::Number(f.TxtQuantidade.text()), rt::Currency::fromUnits(3));

    Lines closed;
    std::string closedTotal;
    act["FrmFechaOrcamento"] = [&] {
        closed = lines(f);
        closedTotal = f.TxtTotal.text();
    };
    d.clearMessages();
    d.answer(c.answer);
    d.click(f.CmdFecharOrcamento);
    EXPECT_EQ(texts(), Lines{"Atenção!!! A alteração do produto 00000123 ainda não foi incluída no orçamento. "
                             "Deseja incluí-la?"});
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(sales::SaleLine(closed[0]).quantity(), c.quantity);
    EXPECT_EQ(closedTotal, c.total);
}

INSTANTIATE_TEST_SUITE_P(Closing, QuoteCalledBack, testing::ValuesIn(Answers), AnswerName);

} // namespace
} // namespace salestest

namespace salestest {
namespace {

// Every box and command of the sale and quote screens, visited as a clerk
// would once a called-back line (Caneta, 1 x 1,00) has been corrected to 3
// units and the product code box clicked through: the correction is taken or
// dropped only by the clerk's answer. A box is clicked and given one key; a
// command is clicked; the window's keys are pressed.
enum class Way { KeyIn, Click, Press, NotShown };
enum class Outcome {
    Keeps,          // nothing asked: the row still holds the correction
    Asks,           // the correction's question, run once per answer
    AsksWhenLeft,   // a key naming the next item asks nothing; leaving the box asks, once per answer
    AsksFirst,      // another question of the clerk's (No): the row keeps it
};

struct Visit {
    const char* control;   // a control's name, or a key's
    Way way;
    Outcome outcome;
    // AsksFirst: that question; Asks: the command's own question that
    // follows the correction's (both answered No).
    const char* question = nullptr;
    int key = 0;                      // Press: the key
};

constexpr const char* CancelSale = "Atenção!!! Deseja cancelar a venda iniciada?";
constexpr const char* CancelQuote = "Atenção!!! Deseja cancelar o orçamento iniciado?";
constexpr const char* RemoveProduct = "Deseja excluir o produto selecionado?";

const Visit SaleVisits[] = {
    {"TxtCliente", Way::KeyIn, Outcome::Keeps},
    {"CmdCliente", Way::Click, Outcome::Keeps},
    {"TxtDescCliente", Way::KeyIn, Outcome::Keeps},
    {"TxtVendedor", Way::KeyIn, Outcome::Keeps},
    {"CmdVendedor", Way::Click, Outcome::Keeps},
    {"TxtDescVendedor", Way::KeyIn, Outcome::Keeps},
    {"TxtProduto", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtProduto", Way::Press, Outcome::AsksWhenLeft, nullptr, ui::Key::Back},
    {"TxtProduto", Way::Press, Outcome::AsksWhenLeft, nullptr, ui::Key::Delete},
    {"TxtDescProduto", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtValorUnitario", Way::KeyIn, Outcome::Keeps},
    {"TxtQuantidade", Way::KeyIn, Outcome::Keeps},
    {"TxtAcrescimo", Way::KeyIn, Outcome::Keeps},
    {"TxtDesconto", Way::KeyIn, Outcome::Keeps},
    {"TxtValorTotal", Way::KeyIn, Outcome::Keeps},
    {"LstProduto", Way::Click, Outcome::Asks},
    {"CmdAcrescimo", Way::Click, Outcome::Asks},
    {"CmdDesconto", Way::Click, Outcome::Asks},
    {"CmdFecharVenda", Way::Click, Outcome::Asks},
    {"CmdLimpar", Way::Click, Outcome::Asks},
    {"CmdFechar", Way::Click, Outcome::AsksFirst, CancelSale},
    {"CmdExcluir", Way::Click, Outcome::AsksFirst, RemoveProduct},
    // The totals pass the focus to the product code, where the key lands.
    {"TxtSubTotal", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtAcrescimos", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtDescontos", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtTotal", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtData", Way::KeyIn, Outcome::Keeps},
    {"CmdData", Way::Click, Outcome::Keeps},
    {"TxtAjuste", Way::NotShown, Outcome::Keeps},
    {"TxtBase", Way::NotShown, Outcome::Keeps},
    {"CmdSelecionarOrcam", Way::Click, Outcome::AsksFirst, CancelSale},
    {"Esc", Way::Press, Outcome::AsksFirst, CancelSale, ui::Key::Escape},
};

const Visit QuoteVisits[] = {
    {"TxtData", Way::KeyIn, Outcome::Keeps},
    {"CmdData", Way::Click, Outcome::Keeps},
    {"TxtCliente", Way::KeyIn, Outcome::Keeps},
    {"CmdCliente", Way::Click, Outcome::Keeps},
    {"TxtDescCliente", Way::KeyIn, Outcome::Keeps},
    {"TxtVendedor", Way::KeyIn, Outcome::Keeps},
    {"CmdVendedor", Way::Click, Outcome::Keeps},
    {"TxtDescVendedor", Way::KeyIn, Outcome::Keeps},
    {"CmdIncluirProduto", Way::Click, Outcome::Asks},
    {"CmdIncluirServico", Way::Click, Outcome::Asks},
    {"CmdIncluirSistema", Way::Click, Outcome::Asks},
    {"TxtProduto", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtProduto", Way::Press, Outcome::AsksWhenLeft, nullptr, ui::Key::Back},
    {"TxtProduto", Way::Press, Outcome::AsksWhenLeft, nullptr, ui::Key::Delete},
    {"TxtDescProduto", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtValorUnitario", Way::KeyIn, Outcome::Keeps},
    {"TxtQuantidade", Way::KeyIn, Outcome::Keeps},
    {"TxtAcrescimo", Way::KeyIn, Outcome::Keeps},
    {"TxtDesconto", Way::KeyIn, Outcome::Keeps},
    {"TxtValorTotal", Way::KeyIn, Outcome::Keeps},
    {"LstProduto", Way::Click, Outcome::Asks},
    {"CmdExcluir", Way::Click, Outcome::AsksFirst, RemoveProduct},
    {"TxtSubTotal", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtAcrescimos", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtDescontos", Way::KeyIn, Outcome::AsksWhenLeft},
    {"TxtTotal", Way::KeyIn, Outcome::AsksWhenLeft},
    {"CmdAcrescimo", Way::Click, Outcome::Keeps},
    {"CmdDesconto", Way::Click, Outcome::Keeps},
    {"CmdAlterarOrcam", Way::Click, Outcome::Asks, CancelQuote},
    {"CmdFecharOrcamento", Way::Click, Outcome::Asks},
    {"CmdLimpar", Way::Click, Outcome::Asks},
    {"CmdFechar", Way::Click, Outcome::AsksFirst, CancelQuote},
    {"Esc", Way::Press, Outcome::Asks, nullptr, ui::Key::Escape},
    {"F9", Way::Press, Outcome::Asks, CancelQuote, ui::Key::F9},
};

struct VisitCase {
    Visit visit;
    int answer;   // to the correction's question (Asks), else unused
};

void PrintTo(const VisitCase& c, std::ostream* os)
{
    *os << c.visit.control;
}

std::vector<VisitCase> Cases(const Visit* first, const Visit* last)
{
    std::vector<VisitCase> cases;
    for (const Visit* v = first; v != last; ++v) {
        if (v->outcome == Outcome::Asks || v->outcome == Outcome::AsksWhenLeft) {
            cases.push_back({*v, ui::mb::Yes});
            cases.push_back({*v, ui::mb::No});
        } else {
            cases.push_back({*v, ui::mb::No});
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<VisitCase>& info)
{
    const Visit& v = info.param.visit;
    std::string name = std::to_string(info.index) + "_" + v.control;
    if (v.way == Way::Press && std::string(v.control) != "Esc" && std::string(v.control) != "F9")
        name += v.key == ui::Key::Back ? "_Backspace" : "_Delete";
    if (v.outcome == Outcome::Asks || v.outcome == Outcome::AsksWhenLeft)
        name += info.param.answer == ui::mb::Yes ? "_Yes" : "_No";
    return name;
}

ui::Control* ControlNamed(const ui::Form& f, const std::string& name)
{
    for (ui::Control* c : f.tabOrder())
        if (c->name() == name)
            return c;
    return nullptr;
}

// Every control that can hold the focus has a row, and every row names one
// (the window's keys aside).
void ExpectEveryControlHasARow(const ui::Form& f, const Visit* first, const Visit* last)
{
    for (ui::Control* c : f.tabOrder()) {
        const bool found =
            std::any_of(first, last, [c](const Visit& v) { return v.control == c->name(); });
        EXPECT_TRUE(found) << c->name() << " has no row";
    }
    for (const Visit* v = first; v != last; ++v) {
        if (v->way != Way::Press) {
            EXPECT_NE(ControlNamed(f, v->control), nullptr) << v->control << " is no control of the window";
        }
    }
}

// The row's figures as the screen compares them with the listed line.
template <class Screen>
sales::SaleLine::Fields RowFields(const Screen& f)
{
    sales::SaleLine::Fields row;
    row.code = f.TxtProduto.text();
    row.description = f.TxtDescProduto.text();
    row.unitPrice = f.TxtValorUnitario.text();
    row.quantity = f.TxtQuantidade.text();
    row.surcharge = f.TxtAcrescimo.text().empty() ? "0,00" : f.TxtAcrescimo.text();
    row.surchargeKind = f.LblPercA.caption();
    row.discount = f.TxtDesconto.text().empty() ? "0,00" : f.TxtDesconto.text();
    row.discountKind = f.LblPercD.caption();
    row.total = f.TxtValorTotal.text();
    return row;
}

template <class Screen>
void VisitAfterCorrection(ui::Driver& d, Screen& f, const VisitCase& c, const std::string& question)
{
    const Visit& v = c.visit;
    const std::string listed = f.LstProduto.list(0);
    ui::Control* control = ControlNamed(f, v.control);
    d.clearMessages();
    if (v.way == Way::NotShown) {
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->usable()) << v.control << " is shown: it needs a visit";
        return;
    }
    if (v.outcome == Outcome::Asks)
        d.answer(c.answer);
    if (v.outcome == Outcome::Asks && v.question)
        d.answer(ui::mb::No);
    else if (v.outcome == Outcome::AsksFirst)
        d.answer(ui::mb::No);
    switch (v.way) {
    case Way::KeyIn:
        ASSERT_NE(control, nullptr);
        d.click(*control);
        d.type("4");
        break;
    case Way::Click:
        ASSERT_NE(control, nullptr);
        if (control == &f.LstProduto)
            d.chooseItem(f.LstProduto, 1);
        else
            d.click(*control);
        break;
    case Way::Press:
        if (control)
            d.click(*control);
        d.press(v.key);
        break;
    case Way::NotShown:
        break;
    }
    if (v.outcome == Outcome::AsksWhenLeft) {
        // The key began naming the next item: nothing asked (an answer it
        // raised would have found none queued); the box left asks.
        EXPECT_EQ(d.messages().size(), 0u) << v.control << ": a key raised " << d.lastMessage().text;
        EXPECT_EQ(f.LstProduto.list(0), listed) << v.control;
        d.answer(c.answer);
        d.press(ui::Key::Tab);
    }
    std::vector<std::string> said;
    for (const ui::Driver::Message& m : d.messages())
        said.push_back(m.text);
    const auto asked = std::count(said.begin(), said.end(), question);
    switch (v.outcome) {
    case Outcome::Keeps:
    case Outcome::AsksFirst:
        if (v.outcome == Outcome::AsksFirst) {
            EXPECT_NE(std::find(said.begin(), said.end(), v.question), said.end()) << v.control;
        }
        EXPECT_EQ(asked, 0) << v.control << ": the correction was asked about";
        EXPECT_EQ(f.LstProduto.list(0), listed) << v.control << ": the line changed without a word";
        EXPECT_EQ(f.TxtProduto.text(), "00000123") << v.control << ": the row was dropped without a word";
        EXPECT_TRUE(sales::SaleLine(listed).correctedBy(RowFields(f))) << v.control << ": the correction is gone";
        break;
    case Outcome::Asks:
    case Outcome::AsksWhenLeft:
        EXPECT_EQ(asked, 1) << v.control;
        EXPECT_EQ(sales::SaleLine(f.LstProduto.list(0)).quantity(), c.answer == ui::mb::Yes ? "3" : "1")
            << v.control;
        if (c.answer == ui::mb::No) {
            EXPECT_NE(f.TxtProduto.text(), "00000123") << v.control << ": No drops the row";
        }
        break;
    }
    EXPECT_EQ(d.pendingAnswers(), 0) << v.control << ": a question expected was not asked";
}

class SaleVisitAfterCorrection : public SaleScreen, public testing::WithParamInterface<VisitCase> {
protected:
    sales::FrmVenda& corrected()
    {
        addProduct("00000123", "Caneta", "5", "1,00");
        addProduct("00000124", "Lapis", "5", "2,00");
        auto& f = openWithHeader();
        enterLine("123", "1,00", "1");
        enterLine("124", "2,00", "2");
        d.chooseItem(f.LstProduto, 0);
        d.click(f.TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type("3");
        d.click(f.TxtProduto);
        return f;
    }
};

TEST_P(SaleVisitAfterCorrection, TheCorrectionGoesOnlyByTheClerksAnswer)
{
    auto& f = corrected();
    VisitAfterCorrection(d, f, GetParam(),
                         "Atenção!!! A alteração do produto 00000123 ainda não foi incluída na venda. Deseja "
                         "incluí-la?");
}

TEST_F(SaleVisitAfterCorrection, EveryBoxAndCommandHasARow)
{
    auto& f = corrected();
    ExpectEveryControlHasARow(f, std::begin(SaleVisits), std::end(SaleVisits));
}

INSTANTIATE_TEST_SUITE_P(Visits, SaleVisitAfterCorrection,
                         testing::ValuesIn(Cases(std::begin(SaleVisits), std::end(SaleVisits))), CaseName);

class QuoteVisitAfterCorrection : public QuoteScreen, public testing::WithParamInterface<VisitCase> {
protected:
    sales::FrmOrcamento& corrected()
    {
        addProduct("00000123", "Caneta", "5", "1,00");
        addProduct("00000124", "Lapis", "5", "2,00");
        auto& f = openWithHeader();
        mode(f, sales::FrmOrcamento::Product);
        enterLine("123", "1,00", "1");
        enterLine("124", "2,00", "2");
        d.chooseItem(f.LstProduto, 0);
        d.click(f.TxtQuantidade);
        d.press('A', ui::Mod::Ctrl);
        d.type("3");
        d.click(f.TxtProduto);
        return f;
    }
};

TEST_P(QuoteVisitAfterCorrection, TheCorrectionGoesOnlyByTheClerksAnswer)
{
    auto& f = corrected();
    VisitAfterCorrection(d, f, GetParam(),
                         "Atenção!!! A alteração do produto 00000123 ainda não foi incluída no orçamento. Deseja "
                         "incluí-la?");
}

TEST_F(QuoteVisitAfterCorrection, EveryBoxAndCommandHasARow)
{
    auto& f = corrected();
    ExpectEveryControlHasARow(f, std::begin(QuoteVisits), std::end(QuoteVisits));
}

INSTANTIATE_TEST_SUITE_P(Visits, QuoteVisitAfterCorrection,
                         testing::ValuesIn(Cases(std::begin(QuoteVisits), std::end(QuoteVisits))), CaseName);

} // namespace
} // namespace salestest
