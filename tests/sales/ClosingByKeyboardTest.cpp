// The sale closing and the quote closing finished by Esc and Yes store what
// the mouse on Finalizar stores: a value or a due date typed and not left is
// left first, its split and its completed year included, as the click leaves
// it. Each case is finished both ways and must store the same rows.
#include "QuoteScreenFixture.h"
#include "SaleScreenFixture.h"

#include <ostream>

#include "platform/ui/Instance.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmFechaVenda.h"
#include "sales/SaleLine.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmFechaOrcamento;
using sales::FrmFechaVenda;
using sales::InstalmentDialog;

const char* const Forms = "INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES "
                          "('03', '30/60/90 Dias', '3', '30', '30')";

// What the clerk has typed, in the rows of form 03 over 100,00, when finishing.
enum class Typed { ValueNotLeft, NextValueNotLeft, DueDateNotLeft };
enum class Way { EscYes, Mouse };

std::ostream& operator<<(std::ostream& out, Typed typed)
{
    return out << (typed == Typed::ValueNotLeft       ? "a value typed and not left"
                   : typed == Typed::NextValueNotLeft ? "one value left and the next not left"
                                                      : "a due date not left");
}

std::ostream& operator<<(std::ostream& out, Way way)
{
    return out << (way == Way::EscYes ? "Esc and Yes" : "the mouse");
}

std::string nameOf(const testing::TestParamInfo<std::tuple<Typed, Way>>& info)
{
    const auto [typed, way] = info.param;
    const char* what = typed == Typed::ValueNotLeft       ? "AValueTypedAndNotLeft"
                       : typed == Typed::NextValueNotLeft ? "OneLeftAndTheNextNotLeft"
                                                          : "ADueDateNotLeft";
    return std::string(what) + (way == Way::EscYes ? "ByEscAndYes" : "ByTheMouse");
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
    } else {
        d.click(w.CmdFinalizar);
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
                               : Lines{"33,33|01/04/2026|33,33|15/04/2026|33,34|31/05/2026", "003|33,33",
                                       "2|33,33|15/04/2026", "3|33,34|31/05/2026"};
    d.click(sale->CmdFecharVenda);
    EXPECT_EQ(stored(), expected) << ::testing::PrintToString(texts());
    EXPECT_FALSE(ui::Instance<FrmFechaVenda>::loaded());
}

INSTANTIATE_TEST_SUITE_P(Typed, SaleClosingByKeyboard,
                         testing::Combine(testing::Values(Typed::ValueNotLeft, Typed::NextValueNotLeft,
                                                          Typed::DueDateNotLeft),
                                          testing::Values(Way::EscYes, Way::Mouse)),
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
                                                              : Lines{"33,33|09/04/2005|33,33|15/04/2005|33,34|08/06/2005"};
    d.click(quote->CmdFecharOrcamento);
    EXPECT_EQ(shop.rows("SELECT Valor1, Vencimento1, Valor2, Vencimento2, Valor3, Vencimento3 FROM Orcamento"),
              expected)
        << ::testing::PrintToString(texts());
    EXPECT_FALSE(ui::Instance<FrmFechaOrcamento>::loaded());
}

INSTANTIATE_TEST_SUITE_P(Typed, QuoteClosingByKeyboard,
                         testing::Combine(testing::Values(Typed::ValueNotLeft, Typed::NextValueNotLeft,
                                                          Typed::DueDateNotLeft),
                                          testing::Values(Way::EscYes, Way::Mouse)),
                         nameOf);

} // namespace
} // namespace salestest
