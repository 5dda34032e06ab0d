// The quote screen's F9 stands for the mouse on "Alterar Orçamento": the box
// of the entry row being typed in is left first, so the question about the
// quote begun is asked over the line as the click would have left it, and a
// box that refuses to be left is heard before anything else (the key and the
// click stop there: the refusal's box takes the click's release). Each case
// is run both ways.
#include "QuoteScreenFixture.h"

#include <algorithm>
#include <ostream>

#include "core/Globals.h"
#include "sales/FrmOrcamento.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmOrcamento;

const char* const CancelQuestion = "Atenção!!! Deseja cancelar o orçamento iniciado?";
const char* const ZeroQuantity = "Você deve informar uma quantidade maior que zero.";

enum class Way { F9, Mouse };

struct Case {
    const char* name;
    const char* typed;   // into the entry row of a second line, from its code on
    const char* total;   // the line's total when the question is asked
    Lines byKey;         // the messages F9 brings, in order
    Lines byMouse;       // and the mouse
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const Case Cases[] = {
    {"AQuantityTypedAndNotLeft", "2\n3", "12,00", {CancelQuestion}, {CancelQuestion}},
    {"ASurchargeTypedAndNotLeft", "2\n3\n90", "102,00", {CancelQuestion}, {CancelQuestion}},
    {"AZeroQuantityTypedAndNotLeft", "2\n0", "", {ZeroQuantity}, {ZeroQuantity}},
};

std::string nameOf(const testing::TestParamInfo<std::tuple<Case, Way>>& info)
{
    const auto& [c, way] = info.param;
    return std::string(c.name) + (way == Way::F9 ? "ByF9" : "ByTheMouse");
}

class QuoteCommandKey : public QuoteScreen, public testing::WithParamInterface<std::tuple<Case, Way>> {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        addProduct("00000001", "Caneta", "10", "50,00");
        addProduct("00000002", "Fita", "10", "4,00");
        quote = &openWithHeader();
        mode(*quote, FrmOrcamento::Product);
        enterLine("00000001", "50,00", "2");
        ASSERT_EQ(lines(*quote).size(), 1u);
        act["FrmMostraPreco"] = [] { core::PricePickerResult = "4,00"; };
        d.clearMessages();
    }

    FrmOrcamento* quote = nullptr;
};

TEST_P(QuoteCommandKey, AsksOverWhatTheMouseLeavesOnScreen)
{
    const auto& [c, way] = GetParam();
    FrmOrcamento& f = *quote;
    d.type(c.typed);
    d.clearMessages();
    std::string totalAtQuestion = "(not asked)";
    d.whileAsking(CancelQuestion, [&] { totalAtQuestion = f.TxtValorTotal.text(); });
    d.answer(ui::mb::No);   // the quote begun is kept
    if (way == Way::F9)
        d.press(ui::Key::F9);
    else
        d.click(f.CmdAlterarOrcam);
    const Lines& expected = way == Way::F9 ? c.byKey : c.byMouse;
    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(totalAtQuestion, expected.back() == CancelQuestion ? c.total : "(not asked)");
    // Kept as it was: no quote list, the line begun not taken into the quote.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "FrmMostraOrcamento"), 0);
    EXPECT_EQ(lines(f).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Typed, QuoteCommandKey,
                         testing::Combine(testing::ValuesIn(Cases), testing::Values(Way::F9, Way::Mouse)), nameOf);

} // namespace
} // namespace salestest
