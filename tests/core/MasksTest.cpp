/*
 * Checks how stored values are laid into input masks and how half-typed dates are completed or
 * refused. The first three tests are tables over functions that take plain values, the current
 * year or day among them, so their results don't hang on the clock. The last one goes through a
 * masked box on a form, since there the completed date is written back and a refusal shows a
 * message. It runs under a driver with a fixed day and sets the program's globals, which it resets
 * before and after.
 */
#include <gtest/gtest.h>
#include "core/Masks.h"

namespace {

using core::ApplyInputMask;
namespace mask = core::mask;

// Separators in the stored value are dropped and the digits laid out afresh, so "1234-5678" under
// PhoneDdd becomes "(12)3456-78__". A letter still uses up a position: "12a45" gives "12_.45_".
// PhoneDdd widens with its digits, ten giving 4-4 and eleven 5-4. Null, empty or blank values show
// the bare mask.
TEST(ApplyInputMask, PlacesStoredValuesInTheMask)
{
    struct Row {
        rt::Value value;
        // A plain int, so the rows can pass 9 and -1 too: a kind with no mask gives an empty text,
        // as None does.
        int kind;
        const char* shown;
    };
    const Row rows[] = {
        {"123.456.789-09", mask::Cpf, "123.456.789-09"},
        {"12345678909", mask::Cpf, "123.456.789-09"},
        {"12a45", mask::Cpf, "12_.45_.___-__"},
        {"11222333000181", mask::Cnpj, "11.222.333/0001-81"},
        {"", mask::Cnpj, "__.___.___/____-__"},
        {"   ", mask::Cnpj, "__.___.___/____-__"},
        {rt::Null{}, mask::Cpf, "___.___.___-__"},
        {"1112345678", mask::PhoneDdd, "(11)1234-5678"},
        {"11999998888", mask::PhoneDdd, "(11)99999-8888"},
        {"(11)99999-8888", mask::PhoneDdd, "(11)99999-8888"},
        {"(41)3333-4444", mask::PhoneDdd, "(41)3333-4444"},
        {"1234-5678", mask::PhoneDdd, "(12)3456-78__"},
        {"1234-5678", mask::Phone, "1234-5678"},
        {"12.345-678", mask::Cep, "123.456-78_"},
        {rt::Date(2024, 3, 5), mask::Date, "05/03/2024"},
        {"5/3/2024", mask::Date, "05/03/2024"},
        {rt::Null{}, mask::Date, "__/__/____"},
        {"12:30", mask::Time, "12:30"},
        {"9", mask::Time, "9_:__"},
        {"Pagável em qualquer banco", mask::Text, "Pagável em qualquer banco"},
        {rt::Null{}, mask::Text, ""},
        {"123", mask::None, ""},
        {"123", 9, ""},
        {"123", -1, ""},
        // A non-ASCII letter takes one position, as "_".
        {"1é3", mask::Phone, "1_3_-____"},
        // Characters beyond the last position are ignored.
        {"123456789012345", mask::Phone, "1234-5678"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ApplyInputMask(row.value, row.kind), row.shown) << row.value.toText() << " kind " << row.kind;
}

// The hundred years run from current - 80 to current + 19. In 2026 that is 1946 to 2045, so 45 is
// 2045 and 46 is 1946. In 2081 it is 2001 to 2100, so 0 crosses into the next century.
TEST(FourDigitYear, WindowFromEightyYearsBeforeToNineteenAfter)
{
    struct Row {
        int typed, current, year;
    };
    const Row rows[] = {
        {30, 2026, 2030}, {50, 2026, 1950}, {45, 2026, 2045}, {46, 2026, 1946},
        {26, 2026, 2026}, {0, 2026, 2000}, {99, 2026, 1999}, {24, 2024, 2024},
        {43, 2024, 2043}, {44, 2024, 1944}, {19, 2081, 2019}, {0, 2081, 2100}, {1, 2099, 2101},
    };
    for (const Row& row : rows)
        EXPECT_EQ(core::FourDigitYear(row.typed, row.current), row.year) << row.typed << " in " << row.current;
}

// A missing month or year comes from `today`, and a two-digit year goes through the hundred-year
// window. The day has to be typed, and a year of one or three digits is refused. The calendar is
// checked after the filling in: "31/__/____" fails in June.
TEST(CompleteDateText, CompletesOrRefuses)
{
    struct Row {
        const char* typed;
        rt::Date today;
        std::optional<std::string> full;
    };
    const rt::Date march2024(2024, 3, 15);
    const rt::Date june2026(2026, 6, 1);
    const Row rows[] = {
        {"05/03/24__", march2024, "05/03/2024"},
        {"05/03/____", march2024, "05/03/2024"},
        {"05/__/____", march2024, "05/03/2024"},
        {"05/03/2024", march2024, "05/03/2024"},
        {"01/01/30__", june2026, "01/01/2030"},
        {"01/01/50__", june2026, "01/01/1950"},
        {"29/02/____", june2026, std::nullopt},   // 2026 is no leap year
        {"29/02/____", march2024, "29/02/2024"},
        {"31/__/____", june2026, std::nullopt},   // June has 30 days
        {"31/02/2024", march2024, std::nullopt},
        {"05/03/202_", march2024, std::nullopt},
        {"05/03/2___", march2024, std::nullopt},
        {"__/__/____", march2024, std::nullopt},
        {"ab/cd/efgh", march2024, std::nullopt},
        {"05/13/____", march2024, std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(core::CompleteDateText(row.typed, row.today), row.full) << row.typed;
}

} // namespace

#include "core/Globals.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MaskEdBox.h"

namespace {

class FrmData : public ui::Form {
public:
    FrmData() : ui::Form("FrmData") { TxtData.setMask("##/##/####"); }
    ui::MaskEdBox TxtData{this, "TxtData"};
};

TEST(CompleteAndCheckDate, WritesTheFullDateOrWarns)
{
    struct Row {
        const char* typed;
        bool valid;
        // The box's text afterwards: the full date when valid, otherwise just what was typed.
        const char* after;
    };
    const Row rows[] = {
        {"05/03/26__", true, "05/03/2026"},
        {"05/03/____", true, "05/03/2026"},
        {"05/__/____", true, "05/06/2026"},
        {"31/02/2024", false, "31/02/2024"},
        {"05/03/202_", false, "05/03/202_"},
        {"__/__/____", false, "__/__/____"},
        // Real days, but slipped years no shop means: kept to be mended.
        {"10/01/0030", false, "10/01/0030"},
        {"31/12/9999", false, "31/12/9999"},
        {"01/01/1900", true, "01/01/1900"},
        {"10/06/2056", true, "10/06/2056"},
        {"11/06/2056", false, "11/06/2056"},
    };
    // The fixed day decides several rows: "05/__/____" takes June 2026 from it, and the latest
    // date accepted, 10/06/2056, lies thirty years after it to the day.
    ui::Driver d(rt::DateTime(rt::Date(2026, 6, 10), 9));
    auto& f = d.start<FrmData>();
    core::ResetGlobals();
    core::MessageTitle = "Loja";
    for (const Row& row : rows) {
        // One form and driver serve every row, so old messages must go before this row's are
        // counted.
        d.clearMessages();
        f.TxtData.setText(row.typed);
        EXPECT_EQ(core::CompleteAndCheckDate(f.TxtData), row.valid) << row.typed;
        EXPECT_EQ(f.TxtData.text(), row.after) << row.typed;
        if (row.valid) {
            EXPECT_TRUE(d.messages().empty()) << row.typed;
        } else {
            // An assertion that stops the test, because the lines below read the last message.
            ASSERT_EQ(d.messages().size(), 1u) << row.typed;
            EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.lastMessage().title, "Loja");
        }
    }
    // Beeps add up over the whole table: one for each of the six refused rows.
    EXPECT_EQ(d.beeps(), 6);
    core::ResetGlobals();
}

} // namespace
