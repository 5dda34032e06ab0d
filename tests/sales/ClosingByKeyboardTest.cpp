// The sale, quote and conditional-sale closings finished by Esc and Yes store
// what the mouse on Finalizar stores, and the close box (Alt+F4, the window
// manager) hands back what they would store: a value, a due date, a payment
// code or a remark typed and not left is left first, its rounding to the
// cent, its split, its completed year and its padded code included, as the
// click leaves it; a code the leave step refuses finishes no way. Each case
// is finished every way and must store the same rows, in cents.
#include "ConditionalScreenFixture.h"
#include "QuoteScreenFixture.h"
#include "SaleScreenFixture.h"

#include <ostream>

#include "platform/ui/Instance.h"
#include "sales/FrmFechaCondicional.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmFechaVenda.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmFechaCondicional;
using sales::FrmFechaOrcamento;
using sales::FrmFechaVenda;
using sales::InstalmentDialog;

const char* const Forms = "INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES "
                          "('03', '30/60/90 Dias', '3', '30', '30')";

// What the clerk has typed, in the rows of form 03 over 100,00, when finishing.
enum class Typed { ValueNotLeft, NextValueNotLeft, ThirdDecimalNotLeft, DueDateNotLeft };
// Finalizar by the mouse, Esc and Yes, or the close box, which goes back to
// the screen: the closing is then opened again and finished by the mouse.
enum class Way { EscYes, Mouse, CloseBox };

std::ostream& operator<<(std::ostream& out, Typed typed)
{
    return out << (typed == Typed::ValueNotLeft          ? "a value typed and not left"
                   : typed == Typed::NextValueNotLeft    ? "one value left and the next not left"
                   : typed == Typed::ThirdDecimalNotLeft ? "a value of three decimals not left"
                                                         : "a due date not left");
}

std::ostream& operator<<(std::ostream& out, Way way)
{
    return out << (way == Way::EscYes ? "Esc and Yes" : way == Way::Mouse ? "the mouse" : "the close box");
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Typed, Way>>& info)
{
    const auto [typed, way] = info.param;
    const char* what = typed == Typed::ValueNotLeft          ? "AValueTypedAndNotLeft"
                       : typed == Typed::NextValueNotLeft    ? "OneLeftAndTheNextNotLeft"
                       : typed == Typed::ThirdDecimalNotLeft ? "AThirdDecimalNotLeft"
                                                             : "ADueDateNotLeft";
    return std::string(what) + (way == Way::EscYes ? "ByEscAndYes" : way == Way::Mouse ? "ByTheMouse" : "ByTheCloseBox");
}

// Types into the rows and finishes, the focus still in the last box typed.
// `year` is the due date's two-digit year, completed on leaving the box.
void typeAndFinish(testsupport::RacingDriver& d, InstalmentDialog& w, Typed typed, Way way, const std::string& year)
{
    const auto retype = [&](int row, const char* value) {
        d.click(w.TxtValor(row));
        w.TxtValor(row).selectAll();
        d.type(value);
    };
    switch (typed) {
    case Typed::ValueNotLeft:
        retype(1, "50");
        break;
    case Typed::NextValueNotLeft:
        retype(1, "50");
        d.press(ui::Key::Tab);
        ASSERT_EQ(w.TxtValor(2).text(), "25,00");
        retype(2, "30");
        break;
    case Typed::ThirdDecimalNotLeft:
        retype(1, "40,555");
        break;
    case Typed::DueDateNotLeft:
        d.click(w.TxtVencimento(2));
        w.TxtVencimento(2).setText("__/__/____");
        w.TxtVencimento(2).setSelStart(0);
        d.type("1504" + year);
        ASSERT_EQ(w.TxtVencimento(2).text(), "15/04/" + year + "__");
        break;
    }
    if (way == Way::EscYes) {
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Escape);
    } else if (way == Way::Mouse) {
        d.click(w.CmdFinalizar);
    } else {
        d.closeBox(w);
        EXPECT_FALSE(w.loaded()) << ::testing::PrintToString(d.messages().size());
    }
}

class SaleClosingByKeyboard : public SaleScreen, public testing::WithParamInterface<std::tuple<Typed, Way>> {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        shop.exec(Forms);
        act["FrmFechaVenda"] = [] { ui::form<FrmFechaVenda>().show(ui::Modal); };
        act["FrmImpressos"] = [] {};
        addProduct("00000001", "Camisa Polo", "10", "50,00");
        sale = &openWithHeader();
        enterLine("00000001", "50,00", "2");
        ASSERT_EQ(sale->TxtTotal.text(), "100,00");
    }
    // The header's instalments, the cash paid at the sale and the notes.
    Lines stored() const
    {
        Lines rows = shop.rows("SELECT Valor1, Vencimento1, Valor2, Vencimento2, Valor3, Vencimento3 FROM Venda");
        for (const auto& r : shop.rows("SELECT Historico, Valor FROM LancCliente WHERE Historico = '003'"))
            rows.push_back(r);
        for (const auto& r : shop.rows("SELECT NParcela, Valor, Vencimento FROM Nota ORDER BY NParcela"))
            rows.push_back(r);
        return rows;
    }

    sales::FrmVenda* sale = nullptr;
};

TEST_P(SaleClosingByKeyboard, StoresWhatTheMouseStores)
{
    const auto [typed, way] = GetParam();
    d.onModal<FrmFechaVenda>([&](FrmFechaVenda& w) {
        d.type("3\n");
        typeAndFinish(d, w, typed, way, "26");
    });
    const Lines expected = typed == Typed::ValueNotLeft
                               ? Lines{"50|01/04/2026|25|01/05/2026|25|31/05/2026", "003|50", "2|25|01/05/2026",
                                       "3|25|31/05/2026"}
                           : typed == Typed::NextValueNotLeft
                               ? Lines{"50|01/04/2026|30|01/05/2026|20|31/05/2026", "003|50", "2|30|01/05/2026",
                                       "3|20|31/05/2026"}
                           : typed == Typed::ThirdDecimalNotLeft
                               ? Lines{"40,56|01/04/2026|29,72|01/05/2026|29,72|31/05/2026", "003|40,56",
                                       "2|29,72|01/05/2026", "3|29,72|31/05/2026"}
                               : Lines{"33,33|01/04/2026|33,33|15/04/2026|33,34|31/05/2026", "003|33,33",
                                       "2|33,33|15/04/2026", "3|33,34|31/05/2026"};
    d.click(sale->CmdFecharVenda);
    if (way == Way::CloseBox) {
        // Handed back as it would have been stored: opened again, the same
        // terms are finished as they stand.
        EXPECT_TRUE(stored().empty());
        d.onModal<FrmFechaVenda>([&](FrmFechaVenda& w) { d.click(w.CmdFinalizar); });
        d.click(sale->CmdFecharVenda);
    }
    EXPECT_EQ(stored(), expected) << ::testing::PrintToString(texts());
    EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
}

INSTANTIATE_TEST_SUITE_P(Typed, SaleClosingByKeyboard,
                         testing::Combine(testing::Values(Typed::ValueNotLeft, Typed::NextValueNotLeft,
                                                          Typed::ThirdDecimalNotLeft, Typed::DueDateNotLeft),
                                          testing::Values(Way::EscYes, Way::Mouse, Way::CloseBox)),
                         nameOf);

class QuoteClosingByKeyboard : public QuoteScreen, public testing::WithParamInterface<std::tuple<Typed, Way>> {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        shop.exec(Forms);
        act["FrmFechaOrcamento"] = [] { ui::form<FrmFechaOrcamento>().show(ui::Modal); };
        addService("001", "Montagem", "1,00");
        quote = &openWithHeader();
        quote->TxtData.setText("10/03/2005");
        quote->LblCodigo.setCaption("000007");
        quote->LstProduto.addItem(
            sales::SaleLine::Compose({"001", "Montagem", "100,00", "1", "0,00", "$", "0,00", "$", "100,00"}));
        quote->UpdateQuoteTotals();
    }

    sales::FrmOrcamento* quote = nullptr;
};

TEST_P(QuoteClosingByKeyboard, StoresWhatTheMouseStores)
{
    const auto [typed, way] = GetParam();
    d.onModal<FrmFechaOrcamento>([&](FrmFechaOrcamento& w) {
        d.type("3\n");
        typeAndFinish(d, w, typed, way, "05");
    });
    const Lines expected = typed == Typed::ValueNotLeft       ? Lines{"50|09/04/2005|25|09/05/2005|25|08/06/2005"}
                           : typed == Typed::NextValueNotLeft ? Lines{"50|09/04/2005|30|09/05/2005|20|08/06/2005"}
                           : typed == Typed::ThirdDecimalNotLeft
                               ? Lines{"40,56|09/04/2005|29,72|09/05/2005|29,72|08/06/2005"}
                               : Lines{"33,33|09/04/2005|33,33|15/04/2005|33,34|08/06/2005"};
    const auto stored = [&] {
        return shop.rows("SELECT Valor1, Vencimento1, Valor2, Vencimento2, Valor3, Vencimento3 FROM Orcamento");
    };
    d.click(quote->CmdFecharOrcamento);
    if (way == Way::CloseBox) {
        // Handed back as it would have been stored: opened again, the same
        // terms are finished as they stand.
        EXPECT_TRUE(stored().empty());
        d.onModal<FrmFechaOrcamento>([&](FrmFechaOrcamento& w) { d.click(w.CmdFinalizar); });
        d.click(quote->CmdFecharOrcamento);
    }
    EXPECT_EQ(stored(), expected) << ::testing::PrintToString(texts());
    EXPECT_FALSE(ui::Instance<FrmFechaOrcamento>::loaded());
}

INSTANTIATE_TEST_SUITE_P(Typed, QuoteClosingByKeyboard,
                         testing::Combine(testing::Values(Typed::ValueNotLeft, Typed::NextValueNotLeft,
                                                          Typed::ThirdDecimalNotLeft, Typed::DueDateNotLeft),
                                          testing::Values(Way::EscYes, Way::Mouse, Way::CloseBox)),
                         nameOf);

// The conditional-sale closing: what the clerk types into it, whether the
// closing then finishes, and the conditional's header as stored.
struct ConditionalCase {
    const char* name;
    const char* typed;   // into the payment box, "\n" moving on to the remarks
    bool finishes;
    const char* header;   // Codigo|Cliente|Vendedor|Completada|FormaPagamento|Observacao
};

void PrintTo(const ConditionalCase& c, std::ostream* out)
{
    *out << c.name;
}

const ConditionalCase ConditionalCases[] = {
    {"ACodeTypedAndNotLeft", "3", true, "000001|000012|007|Verdadeiro|03|"},
    {"ARemarkTypedAndNotLeft", "3\nDevolve sexta", true, "000001|000012|007|Verdadeiro|03|Devolve sexta"},
    {"AnUnknownCodeTypedAndNotLeft", "9", false, "000001|000012|007|Falso||"},
};

class ConditionalClosingByKeyboard : public ConditionalScreen,
                                     public testing::WithParamInterface<std::tuple<ConditionalCase, Way>> {
protected:
    void SetUp() override
    {
        ConditionalScreen::SetUp();
        act["FrmFechaCondicional"] = [] { ui::form<FrmFechaCondicional>().show(ui::Modal); };
        conditional = &openWithHeader();
        enterItem("1", "10,00", "3");
        d.clearMessages();
    }

    sales::FrmCondicional* conditional = nullptr;
};

TEST_P(ConditionalClosingByKeyboard, StoresWhatTheMouseStores)
{
    const auto [c, way] = GetParam();
    d.onModal<FrmFechaCondicional>([&](FrmFechaCondicional& w) {
        ASSERT_EQ(d.focused(), &w.TxtPagamento);
        d.type(c.typed);
        if (way == Way::EscYes) {
            if (c.finishes)
                d.answer(ui::mb::Yes);
            d.press(ui::Key::Escape);
        } else {
            d.click(w.CmdFinalizar);
        }
        if (c.finishes)
            return;
        // Refused on leaving, before any question.
        ASSERT_FALSE(texts().empty());
        EXPECT_EQ(texts().front(), "Atenção!!! Esta forma de pagamento não está cadastrada.");
        if (way == Way::EscYes) {
            EXPECT_FALSE(w.loaded()) << "Esc past a refusal goes back: nothing keeps the clerk";
            return;
        }
        // Finalizar's click: the clerk is still in the box.
        EXPECT_TRUE(w.loaded());
        EXPECT_EQ(d.focused(), &w.TxtPagamento);
        d.press(ui::Key::Escape);   // nothing left in the box: closed without a question
    });
    d.click(conditional->CmdGravar);
    EXPECT_EQ(headers(), Lines{c.header}) << ::testing::PrintToString(texts());
    EXPECT_FALSE(ui::Instance<FrmFechaCondicional>::loaded());
    if (!c.finishes) {
        for (const std::string& t : texts())
            EXPECT_NE(t, "Atenção!!! Deseja finalizar a venda condicional?");
    }
}

std::string conditionalNameOf(const testing::TestParamInfo<std::tuple<ConditionalCase, Way>>& info)
{
    const auto& [c, way] = info.param;
    return std::string(c.name) + (way == Way::EscYes ? "ByEscAndYes" : "ByTheMouse");
}

INSTANTIATE_TEST_SUITE_P(Typed, ConditionalClosingByKeyboard,
                         testing::Combine(testing::ValuesIn(ConditionalCases),
                                          testing::Values(Way::EscYes, Way::Mouse)),
                         conditionalNameOf);

} // namespace
} // namespace salestest
