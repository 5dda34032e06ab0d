// A lookup list whose key is a code of a series that grows past its padded
// digits: each code is listed whole in a column as wide as the longest one
// (six-digit codes alone as they always looked) and the line chosen, or the
// code typed into the edit line, hands back its whole code, never the
// six-digit code its first characters spell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/LookupList.h"
#include "platform/db/Database.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "support/RegisterTestDatabase.h"

namespace {

std::string handedOver;

class CodeLookup : public core::LookupList {
public:
    CodeLookup() : core::LookupList("CodeLookup")
    {
        core::LookupSpec spec;
        spec.first = {.field = "Codigo", .width = 6, .whole = true};
        spec.second = {"Nome"};
        spec.keyIsLeadingCode = true;
        spec.handOver = &handedOver;
        spec.rows = [] {
            return core::AppDatabase.openQuery(
                "SELECT column1 AS Codigo, column2 AS Nome FROM (VALUES ('000001', 'Matriz'), ('100000', 'Filial'), "
                "('999999', 'Deposito'), ('1000000', 'Loja Centro'), ('123456789', 'Quiosque')) "
                "ORDER BY Length(Codigo), Codigo");
        };
        setup(spec, CmbCodigos, CmdVoltar);
    }
    ui::ComboBox CmbCodigos{this, "CmbCodigos"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

std::string placeTaken;

// Places listed by their descriptions, the key the description itself.
class PlaceLookup : public core::LookupList {
public:
    PlaceLookup() : core::LookupList("PlaceLookup")
    {
        core::LookupSpec spec;
        spec.first = {"Descricao", 40};
        spec.second = {"Codigo", 0, 4};
        spec.keyStart = 1;
        spec.keyLength = 40;
        spec.trimKey = true;
        spec.handOver = &placeTaken;
        spec.rows = [] {
            return core::AppDatabase.openQuery(
                "SELECT column1 AS Codigo, column2 AS Descricao FROM (VALUES (1, 'Caixa'), "
                "(2, 'Depósito em Conta'), (3, 'Dinheiro'), (4, 'Duplicata')) ORDER BY Descricao");
        };
        setup(spec, CmbLocal, CmdVoltar);
    }
    ui::ComboBox CmbLocal{this, "CmbLocal"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
};

// A window left open under the lists, so that closing one does not end the program.
struct Desk : ui::Form {
    Desk() : ui::Form("Desk") {}
};

class LookupListCodes : public ::testing::Test {
protected:
    LookupListCodes() { d.start<Desk>(); }
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(LookupListCodes, ACodePastItsPaddedDigitsIsListedAndHandedBackWhole)
{
    // The code column as wide as the longest code listed.
    const std::vector<std::string> expected = {"000001    - Matriz", "100000    - Filial", "999999    - Deposito",
                                               "1000000   - Loja Centro", "123456789 - Quiosque"};
    const struct {
        int line;
        const char* code;
    } cases[] = {{3, "1000000"}, {1, "100000"}, {4, "123456789"}, {2, "999999"}, {0, "000001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        handedOver.clear();
        auto& w = d.start<CodeLookup>();
        std::vector<std::string> lines;
        for (int i = 0; i < w.CmbCodigos.listCount(); ++i)
            lines.push_back(w.CmbCodigos.list(i));
        EXPECT_EQ(lines, expected);
        d.chooseItem(w.CmbCodigos, c.line);
        EXPECT_EQ(handedOver, c.code);   // chosen, the list still open
        d.press(ui::Key::Enter);
        EXPECT_FALSE(ui::Instance<CodeLookup>::loaded());
        EXPECT_EQ(handedOver, c.code);
    }

    // A code typed into the edit line is taken whole.
    handedOver.clear();
    auto& w = d.start<CodeLookup>();
    d.type(w.CmbCodigos, "1000000\n");
    EXPECT_EQ(handedOver, "1000000");
}

// The line the typing reached is the one shown chosen, and Enter takes that
// line (as Up or Down would have chosen it), not the letters typed; text that
// begins no line leaves none shown chosen.
TEST_F(LookupListCodes, EnterTakesTheLineTheTypingReached)
{
    const struct {
        const char* typed;
        int key;   // pressed after typing, 0 none
        int shown;
        const char* taken;
    } cases[] = {
        {"Dep", 0, 1, "Depósito em Conta"},
        {"di", 0, 2, "Dinheiro"},
        {"du", ui::Key::Up, 2, "Dinheiro"},
        {"Dinx", 0, -1, nullptr},
        {"c", ui::Key::Back, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        placeTaken = "antes";
        auto& w = d.start<PlaceLookup>();
        d.type(w.CmbLocal, c.typed);
        if (c.key != 0)
            d.press(c.key);
        EXPECT_EQ(w.CmbLocal.currentLine(), c.shown);
        if (!c.taken) {
            d.press(ui::Key::Escape);
            continue;
        }
        d.press(ui::Key::Enter);
        EXPECT_FALSE(ui::Instance<PlaceLookup>::loaded());
        EXPECT_EQ(placeTaken, c.taken);
    }
}

}  // namespace
