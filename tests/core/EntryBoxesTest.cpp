/*
 * Checks the wiring that core::WireCodeBox puts on a code box, its description label and a
 * condition built from the box before it. A small form holds the three controls; each test starts
 * it in a ui::Driver, sets text or focus, and reads the controls back.
 */
#include <gtest/gtest.h>

#include "core/EntryBoxes.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"

namespace {

class FrmCodes : public ui::Form {
public:
    // The wiring sits in the constructor body because the controls below are already built by
    // their member initializers when it runs.
    FrmCodes() : ui::Form("FrmCodes") { core::WireCodeBox(TxtCodigo, LblDescricao, core::AfterFilled(TxtAntes)); }
    ui::TextBox TxtAntes{this, "TxtAntes"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Label LblDescricao{this, "LblDescricao"};
};

// A code box keeps only digits, and its description never outlives the code.
TEST(WireCodeBox, DigitsOnlyAndTheDescriptionGoesWithTheCode)
{
    struct Row {
        const char* typed;
        const char* kept;
        const char* description;
    };
    const Row rows[] = {
        {"012", "012", "Salário"},
        {"01a", "", ""},
        {" 1", "", ""},
        {"", "", ""},
    };
    ui::Driver d;
    auto& f = d.start<FrmCodes>();
    for (const Row& row : rows) {
        // Code and description are filled again for each row, so an empty result must come from
        // the new text.
        f.TxtCodigo.setText("001");
        f.LblDescricao.setCaption("Salário");
        f.TxtCodigo.setText(row.typed);
        EXPECT_EQ(f.TxtCodigo.text(), row.kept) << row.typed;
        EXPECT_EQ(f.LblDescricao.caption(), row.description) << row.typed;
    }
}

// The box takes the focus only after the box before it is filled.
TEST(WireCodeBox, FocusWaitsForTheBoxBefore)
{
    ui::Driver d;
    auto& f = d.start<FrmCodes>();
    f.TxtCodigo.setFocus();
    EXPECT_EQ(d.focused(), &f.TxtAntes);
    EXPECT_NE(f.TxtCodigo.foreColor(), ui::colors::White);

    f.TxtAntes.setText("5");
    f.TxtCodigo.setFocus();
    EXPECT_EQ(d.focused(), &f.TxtCodigo);
    EXPECT_EQ(f.TxtCodigo.foreColor(), ui::colors::White);
}

} // namespace
