// The numbered registers' code box reached over a shown record: what the
// clerk typed over the record is never dropped by passing through the code
// box (Tab round, a click); the first key that changes the code empties the
// record; an untouched record gives way to the next code.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/RegisterWindow.h"
#include "core/WorkstationDate.h"
#include "platform/ui/MessageBox.h"
#include "registries/RegisterShop.h"
#include "support/BoxSweep.h"
#include "support/ShopDayRefusal.h"

namespace {

using testsupport::SweptWindow;

struct NumberedCase {
    SweptWindow window;
    std::string box;      // a box of the record the clerk types over
    std::string byTab;    // typed before the Tab round into the code box
    std::string byClick;  // typed before a click into the code box
    // The keyboard's way back into the code box is Shift+Tab: the window's
    // address boxes stop a Tab round at the record's empty city.
    bool backwards = false;
};

// Every numbered register, showing the record RegisterShop stores.
const std::vector<NumberedCase>& Cases()
{
    static const std::vector<NumberedCase> cases = {
        {{"FrmAutorizadores", "1\n", "Autorizacao", "codigo = '001'"}, "TxtNome", "Ana Lima", "Ana Souza Lima"},
        {{"FrmCargo", "1\n", "Cargo", "Codigo = '001'"}, "TxtDescricao", "Gerente Geral", "Gerente Loja"},
        {{"FrmDepartamento", "1\n", "Departamento", "codigo = '001'"}, "TxtDescricao", "Vendas Externas",
         "Vendas Loja"},
        {{"FrmEmpresa", "1\n", "Empresa", "codigo = '001'"}, "TxtEmpresa", "Kesmor Comercio Ltda", "Kesmor Sa",
         true},
        {{"FrmFormaPagamento", "3\n", "Pagamento", "Codigo = '03'"}, "TxtDescricao", "Cartao Credito",
         "Cartao Debito"},
        {{"FrmFornecedor", "1\n", "Fornecedores", "codigo = '00001'"}, "TxtFornecedor", "Casa Do Parafuso Sa",
         "Parafusos Ltda", true},
        {{"FrmGrupoM", "1\n", "GrupoM", "Codigo = '001'"}, "TxtDescricao", "Ferragens Leves", "Ferragens Pesadas"},
        {{"FrmHistorico", "050\n", "Historico", "Codigo = '050'"}, "TxtDescricao", "Retirada", "Sangria Caixa"},
        {{"FrmLocal", "1\n", "Localec", "Codigo = '0001'"}, "TxtDescricao", "Deposito", "Loja Centro"},
        {{"FrmMarca", "1\n", "Marca", "Codigo = '001'"}, "TxtDescricao", "Tigre Tubos", "Tigre Conexoes"},
        {{"FrmServicos", "1\n", "Servicos", "Codigo = '001'"}, "TxtDescricao", "Montagem Completa", "Montagem Simples"},
        {{"FrmTipoDocumento", "001\n", "TipoDocumento", "codigo = '001'"}, "TxtDescricao", "Boleto Bancario",
         "Boleto Caixa"},
        {{"FrmVendedorS", "1\n", "Vendedor", "Codigo = '001'"}, "TxtNome", "Rui Costa Lima", "Rui Lima"},
    };
    return cases;
}

class NumberedCodeBox : public testsupport::RegisterShop, public ::testing::Test {
protected:
    static class ::core::RegisterWindow& Register(ui::Form& f) { return dynamic_cast<class ::core::RegisterWindow&>(f); }
    static ui::TextBox& CodeBox(ui::Form& f)
    {
        const ::core::RegisterSpec& spec = Register(f).spec();
        for (const ::core::RegisterField& field : spec.fields)
            if (field.name == spec.keyFields.back())
                return dynamic_cast<ui::TextBox&>(*field.control);
        throw std::runtime_error("no code box");
    }
    std::string stored(const NumberedCase& c, const std::string& column) const
    {
        const auto rows = shop.rows("SELECT " + column + " FROM " + c.window.table + " WHERE " + c.window.where);
        return rows.empty() ? "(no row)" : rows.front();
    }
    // The keyboard's way from the typed box on into the code box: the Tab
    // round, or back by Shift+Tab.
    void tabInto(ui::TextBox& code, bool backwards)
    {
        for (int i = 0; i < 80 && d.focused() != &code; ++i)
            d.press(ui::Key::Tab, backwards ? ui::Mod::Shift : ui::Mod::None);
        ASSERT_EQ(d.focused(), &code) << (d.focused() ? d.focused()->name() : "nothing");
    }
};

TEST_F(NumberedCodeBox, TypingOverTheShownRecordIsKeptThroughTheCodeBox)
{
    for (const NumberedCase& c : Cases()) {
        SCOPED_TRACE(c.window.window);
        std::string column;
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(byClick ? "a click" : "the Tab round");
            const std::string& typed = byClick ? c.byClick : c.byTab;
            testsupport::WithShownRecord(d, c.window, [&](ui::Form& f) {
                column = testsupport::DeclaredColumn(f, c.box);
                ui::TextBox& code = CodeBox(f);
                const std::string shownCode = code.text();
                typeOver(testsupport::BoxNamed(f, c.box), typed);
                if (byClick)
                    d.click(code);
                else
                    tabInto(code, c.backwards);
                EXPECT_EQ(code.text(), shownCode);
                EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), typed);
                EXPECT_TRUE(Register(f).CmdAlterar.enabled());
                EXPECT_FALSE(Register(f).CmdGravar.enabled());
                testsupport::StoreRecord(d, c.window, f);
            });
            EXPECT_EQ(stored(c, column), typed);
        }
    }
}

TEST_F(NumberedCodeBox, AKeyChangingTheCodeEmptiesTheRecordKeptForItsTyping)
{
    for (const NumberedCase& c : Cases()) {
        SCOPED_TRACE(c.window.window);
        std::string column;
        std::string before;
        testsupport::WithShownRecord(d, c.window, [&](ui::Form& f) {
            column = testsupport::DeclaredColumn(f, c.box);
            before = stored(c, column);
            ui::TextBox& code = CodeBox(f);
            typeOver(testsupport::BoxNamed(f, c.box), c.byTab);
            tabInto(code, c.backwards);
            d.press('A', ui::Mod::Ctrl);
            d.type("9");
            EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), "");
            EXPECT_FALSE(Register(f).CmdAlterar.enabled());
            EXPECT_TRUE(Register(f).shownKey().empty());
        });
        EXPECT_EQ(stored(c, column), before);
    }
}

TEST_F(NumberedCodeBox, AnUntouchedRecordGivesWayToTheNextCode)
{
    for (const NumberedCase& c : Cases()) {
        SCOPED_TRACE(c.window.window);
        for (const bool byClick : {false, true}) {
            SCOPED_TRACE(byClick ? "a click" : "the Tab round");
            testsupport::WithShownRecord(d, c.window, [&](ui::Form& f) {
                ui::TextBox& code = CodeBox(f);
                const std::string shownCode = code.text();
                ASSERT_NE(testsupport::BoxNamed(f, c.box).text(), "");
                d.click(testsupport::BoxNamed(f, c.box));
                if (byClick)
                    d.click(code);
                else
                    tabInto(code, c.backwards);
                EXPECT_NE(code.text(), shownCode);
                EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), "");
                EXPECT_FALSE(Register(f).CmdAlterar.enabled());
                EXPECT_TRUE(Register(f).shownKey().empty());
            });
        }
    }
}

// The lookup beside the code box closed with nothing chosen over a record
// shown, untouched or typed over: the record stays, its code, its boxes and
// its buttons, and no next code is proposed over it.
TEST_F(NumberedCodeBox, ALookupClosedUnchosenLeavesTheRecordShown)
{
    d.onModal("*", [this](ui::Form& list) { d.closeBox(list); });
    for (const NumberedCase& c : Cases()) {
        SCOPED_TRACE(c.window.window);
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "typed over" : "untouched");
            testsupport::WithShownRecord(d, c.window, [&](ui::Form& f) {
                ui::TextBox& code = CodeBox(f);
                const std::string shownCode = code.text();
                if (typed)
                    typeOver(testsupport::BoxNamed(f, c.box), c.byTab);
                const std::string text = testsupport::BoxNamed(f, c.box).text();
                ui::Control* button = Register(f).spec().lookupButton;
                ASSERT_TRUE(button);
                d.click(*button);
                EXPECT_EQ(code.text(), shownCode);
                EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), text);
                EXPECT_TRUE(Register(f).CmdAlterar.enabled());
                EXPECT_FALSE(Register(f).CmdGravar.enabled());
                // Passed on, the record is still the one shown.
                d.press(ui::Key::Tab);
                EXPECT_EQ(code.text(), shownCode);
                EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), text);
                EXPECT_TRUE(Register(f).CmdAlterar.enabled());
            });
        }
    }
}

}  // namespace

// A record another workstation deleted while the clerk's typing was kept
// through the code box: whatever way the clerk came (the Tab round, a click,
// Enter on the unchanged code), the register says so as Alterar does and
// clears, and the deleted record is not stored again.
TEST_F(NumberedCodeBox, ARecordDeletedElsewhereIsSaidThroughTheCodeBox)
{
    const std::string deleted = ::core::DatabaseErrorText(db::err::RecordDeleted);
    enum class Way { TabRound, Click, Enter };
    for (const NumberedCase& c : Cases()) {
        SCOPED_TRACE(c.window.window);
        for (const Way way : {Way::TabRound, Way::Click, Way::Enter}) {
            SCOPED_TRACE(way == Way::TabRound ? "the Tab round" : way == Way::Click ? "a click" : "Enter");
            shop.exec("CREATE TEMP TABLE Kept AS SELECT * FROM " + c.window.table + " WHERE " + c.window.where);
            const std::string count = "SELECT COUNT(*) FROM " + c.window.table;
            const auto rowsBefore = shop.rows(count);
            testsupport::WithShownRecord(d, c.window, [&](ui::Form& f) {
                ui::TextBox& code = CodeBox(f);
                typeOver(testsupport::BoxNamed(f, c.box), c.byTab);
                shop.exec("DELETE FROM " + c.window.table + " WHERE " + c.window.where);
                d.clearMessages();
                if (way == Way::Click)
                    d.click(code);
                else
                    tabInto(code, c.backwards);
                if (way == Way::Enter)
                    d.press(ui::Key::Enter);
                if (Register(f).CmdAlterar.enabled())
                    d.click(Register(f).CmdAlterar);
                std::vector<std::string> said;
                for (const auto& m : d.messages())
                    said.push_back(m.text);
                EXPECT_EQ(said, std::vector<std::string>{deleted});
                EXPECT_NE(testsupport::BoxNamed(f, c.box).text(), c.byTab);
                EXPECT_FALSE(Register(f).CmdAlterar.enabled());
            });
            EXPECT_EQ(stored(c, "1"), "(no row)");
            EXPECT_EQ(std::stoi(shop.rows(count).front()) + 1, std::stoi(rowsBefore.front()));
            shop.exec("INSERT INTO " + c.window.table + " SELECT * FROM Kept");
            shop.exec("DROP TABLE Kept");
        }
    }
}

namespace {

// A save or alteration of a register on a station whose date the shop does
// not trust (a year past the shop's last day, no manager's word): refused in
// the refusal's own words, with no offer to try again that could not pass,
// whichever question the register asks of its other failures; nothing
// stored, what the clerk typed kept on the screen.
struct RefusedWrite {
    std::string window;
    std::string keys;   // the record shown, or a new one started
    std::string box;
    std::string typed;
    std::string button;
    std::string table;
};

class ShopDayRefusal : public testsupport::RegisterShop, public ::testing::TestWithParam<RefusedWrite> {};

TEST_P(ShopDayRefusal, OffersNoRetry)
{
    const RefusedWrite& c = GetParam();
    const std::string all = "SELECT * FROM " + c.table + " ORDER BY 1, 2";
    const auto before = shop.rows(all);
    testsupport::AStationAYearAhead(d, rt::today());
    testsupport::WithWindow(d, c.window, [&](ui::Form& f) {
        d.type(c.keys);
        typeOver(testsupport::BoxNamed(f, c.box), c.typed);
        d.clearMessages();
        d.click(dynamic_cast<ui::Control&>(*f.find(c.button)));
        testsupport::ExpectRefusedWithNoRetry(d);
        EXPECT_EQ(testsupport::BoxNamed(f, c.box).text(), c.typed);
    });
    EXPECT_EQ(shop.rows(all), before);
    ::core::ForgetWorkstationDate();
}

INSTANTIATE_TEST_SUITE_P(
    Registers, ShopDayRefusal,
    ::testing::Values(RefusedWrite{"FrmMarca", "\n", "TxtDescricao", "Fortlev", "CmdGravar", "Marca"},
                      RefusedWrite{"FrmMarca", "1\n", "TxtDescricao", "Tigre Tubos", "CmdAlterar", "Marca"},
                      RefusedWrite{"FrmCargo", "\n", "TxtDescricao", "Vendedor", "CmdGravar", "Cargo"},
                      RefusedWrite{"FrmCargo", "1\n", "TxtDescricao", "Gerente Geral", "CmdAlterar", "Cargo"}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) {
        return info.param.window + "_" + info.param.button;
    });

}  // namespace
