// The chart-of-accounts register and lookup: the proposed code and gap rule,
// the parent box (unregistered parent, the parent's type proposed, a parent
// below the account refused), Grava handing the code back, deleting with the
// children question, the lookup's two orders, and an alteration raced by
// another workstation.
#include <gtest/gtest.h>

#include <map>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "finance/ChartOfAccounts.h"
#include "finance/FrmPlanoConta.h"
#include "finance/PesquisaPlanoConta.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmPlanoConta;
using finance::PesquisaPlanoConta;

class FrmBase : public ui::Form {
public:
    FrmBase() : ui::Form("FrmBase") {}
};

class ChartWindow : public ::testing::Test {
protected:
    void save(const std::string& code, const std::string& description, const std::string& parent = "",
              bool credit = true)
    {
        finance::ChartOfAccounts(shop.database()).StoreAccount({code, description, parent, credit}, true, "");
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Descricao, Pai, Tipo, Nivel, Contabil FROM PlanoConta ORDER BY Codigo");
    }
    void open() { f = &d.start<FrmPlanoConta>(); }
    // Accounts 0001 Receitas and 0002 Aluguel stored afresh, and 0002 shown
    // on a window of `screen` (a workstation of its own).
    FrmPlanoConta& showAluguel(ui::Driver& screen)
    {
        shop.exec("DELETE FROM PlanoConta");
        shop.exec("DELETE FROM SerieCodigo");
        save("0001", "Receitas");
        save("0002", "Aluguel");
        auto& w = screen.start<FrmPlanoConta>();
        w.TxtCodigo.setText("2");
        screen.press(ui::Key::Tab);
        return w;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmPlanoConta* f = nullptr;
};

TEST_F(ChartWindow, SavesAChildWithTheParentsTypeAndHandsTheCodeBack)
{
    save("0001", "Receitas");
    save("0002", "Despesas", "", false);
    open();
    EXPECT_EQ(f->caption(), "Plano de Contas");
    EXPECT_EQ(f->TxtCodigo.text(), "0003");
    EXPECT_TRUE(f->CmdGravar.enabled());
    EXPECT_FALSE(f->CmdAlterar.enabled());
    EXPECT_TRUE(f->OptCredito.value());
    d.type("\naluguel\n2");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtPai.text(), "0002");
    EXPECT_EQ(f->LblDescPai.caption(), "Despesas");
    EXPECT_TRUE(f->OptDebito.value());   // the parent's type proposed
    d.click(f->CmdGravar);
    EXPECT_EQ(stored().back(), "0003|Aluguel|0002|D|2|2.1");
    EXPECT_EQ(core::SelectedBudgetAccountCode, "0003");
    EXPECT_EQ(f->TxtCodigo.text(), "0004");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

TEST_F(ChartWindow, CodeBoxShowsStoredAccountsFillsGapsAndRefusesCodesAboveTheNext)
{
    for (int i = 1; i <= 9; ++i)
        if (i != 5)
            save("000" + std::to_string(i), "Conta " + std::to_string(i));
    open();
    ASSERT_EQ(f->TxtCodigo.text(), "0010");
    d.type("x");
    EXPECT_EQ(f->TxtCodigo.text(), "0010");   // letters are not taken
    f->TxtCodigo.setText("5");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "0005");
    d.click(f->TxtCodigo);
    f->TxtCodigo.setText("20");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "0010");
    d.click(f->TxtCodigo);
    f->TxtCodigo.setText("3");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtDescricao.text(), "Conta 3");
    EXPECT_FALSE(f->CmdGravar.enabled());
    EXPECT_TRUE(f->CmdAlterar.enabled());
    EXPECT_TRUE(f->CmdExcluir.enabled());
}

TEST_F(ChartWindow, ParentBoxRefusesUnknownParentsAndParentsBelowTheAccount)
{
    save("0001", "A");
    save("0002", "A1", "0001");
    open();
    d.type("\nNova\n7");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta conta não está cadastrada.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f->TxtPai);

    f->TxtPai.setText("");
    d.click(f->TxtCodigo);
    f->TxtCodigo.setText("1");
    d.press(ui::Key::Tab);   // account 0001 shown
    d.press(ui::Key::Tab);
    f->TxtPai.setFocus();
    f->TxtPai.setText("0002");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Uma conta não pode ficar abaixo dela mesma nem de uma das contas "
                                    "que estão abaixo dela.");
    EXPECT_EQ(d.focused(), &f->TxtPai);
    f->TxtPai.setText("");
    EXPECT_EQ(f->LblDescPai.caption(), "");
}

// The parent's entry sends the focus to the empty description and its leave
// refuses a parent that is not registered: the description comes first, so
// the two never send the focus to each other. Whatever the parent box holds
// and however the clerk comes into it, the focus settles on one box and the
// refusal is said once, only when the clerk leaves the parent for elsewhere.
TEST_F(ChartWindow, TheParentAndTheEmptyDescriptionSettleOnOneBox)
{
    enum class Held { Typed, DeletedElsewhere, Registered };
    enum class Way { Click, Tab, ShiftTab };
    const char* heldNames[] = {"typed unregistered", "deleted at another workstation", "registered"};
    const char* wayNames[] = {"click", "Tab", "Shift+Tab"};
    for (Held held : {Held::Typed, Held::DeletedElsewhere, Held::Registered})
        for (bool descriptionEmpty : {true, false})
            for (Way way : {Way::Click, Way::Tab, Way::ShiftTab}) {
                SCOPED_TRACE(std::string(heldNames[static_cast<int>(held)]) + ", description " +
                             (descriptionEmpty ? "empty" : "filled") + ", " + wayNames[static_cast<int>(way)]);
                shop.exec("DELETE FROM PlanoConta");
                save("0001", "Receitas");
                save("0002", "Aluguel", "0001");
                ui::Driver screen;   // each case on a window of its own
                auto& w = screen.start<FrmPlanoConta>();
                if (held == Held::Typed) {
                    // The parent box keeps the focus once typed: the keys are
                    // the clerk's way out and back in.
                    screen.type("\nNova\n7");
                    ASSERT_EQ(screen.focused(), &w.TxtPai);
                } else {
                    w.TxtCodigo.setText("2");
                    screen.press(ui::Key::Enter);   // account 0002 shown under 0001
                    ASSERT_EQ(w.TxtPai.text(), "0001");
                    if (held == Held::DeletedElsewhere)
                        testsupport::RunElsewhere(shop.path(), "DELETE FROM PlanoConta");
                    // The clerk comes from the control before the box or after it.
                    if (way != Way::Click)
                        w.nextInTabOrder(&w.TxtPai, way == Way::Tab)->setFocus();
                }
                if (descriptionEmpty)
                    w.TxtDescricao.setText("");
                screen.clearMessages();

                if (way == Way::Click)
                    screen.click(w.TxtPai);
                else
                    screen.press(ui::Key::Tab, way == Way::Tab ? ui::Mod::None : ui::Mod::Shift);

                // A click in the box that holds the focus moves nothing.
                const bool descriptionFirst = descriptionEmpty && !(held == Held::Typed && way == Way::Click);
                EXPECT_EQ(screen.focused(),
                          descriptionFirst ? static_cast<ui::Control*>(&w.TxtDescricao) : &w.TxtPai);
                // Typed, the parent is left for the lookup button by Tab, for
                // a description by Shift+Tab: refused once each time.
                const bool refused =
                    held == Held::Typed && (way == Way::Tab || (way == Way::ShiftTab && !descriptionEmpty));
                ASSERT_EQ(screen.messages().size(), refused ? 1u : 0u);
                if (refused) {
                    EXPECT_EQ(screen.lastMessage().text, "Atenção!!! Esta conta não está cadastrada.");
                }
            }
}

// A label's access key takes the focus to the box after it, as Tab would
// reach it; the buttons' keys still press them.
TEST_F(ChartWindow, ALabelsAccessKeyMovesTheFocusToItsBox)
{
    save("0001", "Receitas");
    open();
    const struct {
        int letter;
        const char* typed;
        ui::Control* box;
    } steps[] = {
        {'D', "", &f->TxtDescricao},
        {'C', "", &f->TxtCodigo},
        {'D', "aluguel", &f->TxtDescricao},
        {'P', "1", &f->TxtPai},
        {'T', "", &f->OptCredito},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.letter)));
        d.press(step.letter, ui::Mod::Alt);
        EXPECT_EQ(d.focused(), step.box);
        d.type(step.typed);
    }
    EXPECT_TRUE(d.messages().empty());
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(stored().back(), "0002|Aluguel|0001|C|2|1.1");
}

TEST_F(ChartWindow, DeletesWithItsChildrenOnlyAfterTheSecondYes)
{
    save("0001", "A");
    save("0002", "A1", "0001");
    save("0003", "B");
    open();
    f->TxtCodigo.setText("1");
    d.press(ui::Key::Tab);
    d.answer({ui::mb::Yes, ui::mb::No});
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().style, 308);
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(f->TxtCodigo.text(), "0001");   // No keeps the account shown
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored(), std::vector<std::string>{"0003|B||C|1|1"});
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

// Exclui against another workstation: the account shown, the other
// workstation commits its change before the clerk's Yes. The account changed
// or deleted there is refused with nothing written, in words that say which;
// another account changed there leaves the deletion of the one shown.
TEST_F(ChartWindow, TheDeletionDecidesOnTheAccountAsShown)
{
    const struct {
        const char* elsewhere;
        const char* sql;   // nullptr: nothing changed elsewhere
        bool refused;
    } cases[] = {
        {"nothing", nullptr, false},
        {"another account's description", "UPDATE PlanoConta SET Descricao = 'Vendas' WHERE Codigo = '0001'", false},
        {"its description", "UPDATE PlanoConta SET Descricao = 'Locação' WHERE Codigo = '0002'", true},
        {"its type", "UPDATE PlanoConta SET Tipo = 'D' WHERE Codigo = '0002'", true},
        {"deleted", "DELETE FROM PlanoConta WHERE Codigo = '0002'", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        ui::Driver screen;
        auto& w = showAluguel(screen);
        ASSERT_EQ(w.TxtDescricao.text(), "Aluguel");
        if (c.sql)
            testsupport::RunElsewhere(shop.path(), c.sql);
        const auto before = stored();
        const auto series = shop.rows("SELECT * FROM SerieCodigo");
        screen.answer(ui::mb::Yes);
        screen.click(w.CmdExcluir);
        if (c.refused) {
            const bool deleted = std::string(c.elsewhere) == "deleted";
            EXPECT_EQ(screen.lastMessage().text, deleted ? core::DatabaseErrorText(db::err::RecordDeleted)
                                                         : core::RecordChangedElsewhereText);
            EXPECT_EQ(screen.lastMessage().style, deleted ? 48 : 16);
            EXPECT_EQ(stored(), before);
            EXPECT_EQ(shop.rows("SELECT * FROM SerieCodigo"), series);
        } else {
            EXPECT_EQ(screen.messages().size(), 1u);   // the question alone
            EXPECT_EQ(shop.rows("SELECT Codigo FROM PlanoConta"), std::vector<std::string>{"0001"});
        }
        w.unload();
    }
}

// An alteration refused for a change made elsewhere asks the clerk to
// consult the account again: passing through its code box (a click and
// Enter, a click and Tab, Shift+Tab back and on) reads it anew, and the
// clerk's change typed again is then stored.
TEST_F(ChartWindow, PassingThroughTheCodeAfterAChangeElsewhereReadsTheAccountAnew)
{
    enum class Way { ClickEnter, ClickTab, ShiftTabBack };
    for (const Way way : {Way::ClickEnter, Way::ClickTab, Way::ShiftTabBack}) {
        SCOPED_TRACE(static_cast<int>(way));
        ui::Driver screen;
        auto& w = showAluguel(screen);
        const auto typeDescription = [&] {
            screen.click(w.TxtDescricao);
            screen.press('A', ui::Mod::Ctrl);
            screen.type("Locacao");
        };
        typeDescription();
        testsupport::RunElsewhere(shop.path(),
                                  "UPDATE PlanoConta SET Descricao = 'Aluguel Loja' WHERE Codigo = '0002'");
        screen.click(w.CmdAlterar);
        ASSERT_EQ(screen.lastMessage().text, core::RecordChangedElsewhereText);
        switch (way) {
        case Way::ClickEnter:
            screen.click(w.TxtCodigo);
            screen.press(ui::Key::Enter);
            break;
        case Way::ClickTab:
            screen.click(w.TxtCodigo);
            screen.press(ui::Key::Tab);
            break;
        case Way::ShiftTabBack:
            screen.click(w.TxtDescricao);
            for (int i = 0; i < 8 && screen.focused() != &w.TxtCodigo; ++i)
                screen.press(ui::Key::Tab, ui::Mod::Shift);
            ASSERT_EQ(screen.focused(), &w.TxtCodigo);
            screen.press(ui::Key::Tab);
            break;
        }
        EXPECT_EQ(w.TxtCodigo.text(), "0002");
        EXPECT_EQ(w.TxtDescricao.text(), "Aluguel Loja");
        typeDescription();
        screen.clearMessages();
        screen.answer({ui::mb::Yes, ui::mb::Yes});
        screen.click(w.CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT Descricao FROM PlanoConta WHERE Codigo = '0002'"),
                  std::vector<std::string>{"Locacao"});
        w.unload();
    }
}

TEST_F(ChartWindow, ASaveThatFailsAsksToTryAgainAndKeepsTheFields)
{
    open();
    d.type("\nCaixa");
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdGravar);
    }
    EXPECT_EQ(d.lastMessage().style, 52);
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um problema no salvamento deste registro.\r\r", 0), 0u);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f->TxtDescricao.text(), "Caixa");
    EXPECT_EQ(d.focused(), &f->CmdGravar);   // where the clerk gave the command
    d.click(f->CmdGravar);   // the lock is gone: saved now
    EXPECT_EQ(stored(), std::vector<std::string>{"0001|Caixa||C|1|1"});
}

TEST_F(ChartWindow, LookupListsAlphabeticallyOrAsTheIndentedTree)
{
    save("0001", "B");
    save("0002", "A");
    save("0003", "D", "0002");
    save("0004", "C", "0002");
    save("0005", "E", "0004");
    open();
    std::vector<std::string> alphabetical, tree;
    d.onModal<PesquisaPlanoConta>([&](PesquisaPlanoConta& w) {
        for (int i = 0; i < w.CmbPlanoConta.listCount(); ++i)
            alphabetical.push_back(w.CmbPlanoConta.list(i));
        d.click(w.OptCO);
        for (int i = 0; i < w.CmbPlanoConta.listCount(); ++i)
            tree.push_back(w.CmbPlanoConta.list(i));
        w.CmbPlanoConta.setListIndex(2);
        EXPECT_EQ(core::SelectedBudgetAccountCode, "");   // a click chooses nothing yet
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdCodigo);
    auto line = [](std::size_t indent, const std::string& d, const std::string& c) {
        return PesquisaPlanoConta::AccountLine(d, c, indent);
    };
    EXPECT_EQ(alphabetical, (std::vector<std::string>{line(0, "A", "0002"), line(0, "B", "0001"), line(0, "C", "0004"),
                                                      line(0, "D", "0003"), line(0, "E", "0005")}));
    EXPECT_EQ(tree, (std::vector<std::string>{line(0, "A", "0002"), line(2, "C", "0004"), line(4, "E", "0005"),
                                              line(2, "D", "0003"), line(0, "B", "0001")}));
    EXPECT_EQ(line(0, "A", "0002").size(), 67u);
    EXPECT_EQ(f->TxtCodigo.text(), "0005");   // the chosen account is shown
    EXPECT_EQ(f->TxtDescricao.text(), "E");
    EXPECT_EQ(core::SelectedBudgetAccountCode, "");
}

// The next code never comes back to a deleted account's code, which
// payables, cheques and bank entries still hold; past 9999 the save is refused.
TEST_F(ChartWindow, CodesComeFromTheSeries)
{
    save("0001", "Receitas");
    save("0002", "Despesas");
    finance::ChartOfAccounts(shop.database()).DeleteAccount("0002", false);
    EXPECT_EQ(finance::ChartOfAccounts(shop.database()).NextAccountCode(), 3);

    save("9999", "Ultima");
    open();
    d.type("\noutra\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novas contas.");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM PlanoConta").at(0), "2");
}

// Altera against another workstation: the account shown, the other
// workstation commits its change, the clerk changes a box (or none). Only
// the boxes the clerk changed are written (the level and ledger code follow
// a parent written); the same field changed on both sides is refused with
// nothing written; nothing changed leaves the row byte for byte (a top-level
// account's parent stored as NULL stays NULL).
// The alteration refused for a parent deleted elsewhere sends the clerk to
// the parent box; Fecha then closes the window as Esc does, without the
// refusal again.
TEST_F(ChartWindow, AfterAParentDeletedElsewhereFechaClosesAsEscDoes)
{
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "Fecha");
        shop.exec("DELETE FROM PlanoConta");
        save("0001", "Despesas");
        save("0002", "Aluguel", "0001");
        save("0003", "Despesas Da Loja");
        ui::Driver screen;
        screen.start<FrmBase>();
        auto& w = screen.start<FrmPlanoConta>();
        screen.type("2");
        screen.press(ui::Key::Tab);   // account 0002 shown
        ASSERT_TRUE(w.CmdAlterar.enabled());
        screen.click(w.TxtPai);   // a new parent, 0003
        screen.press(ui::Key::End);
        for (int i = 0; i < 4; ++i)
            screen.press(ui::Key::Back);
        screen.type("3");
        screen.press(ui::Key::Tab);
        ASSERT_EQ(w.LblDescPai.caption(), "Despesas Da Loja");
        testsupport::RunElsewhere(shop.path(), "DELETE FROM PlanoConta WHERE Codigo = '0003'");
        screen.click(w.CmdAlterar);
        ASSERT_EQ(screen.messages().size(), 1u);
        EXPECT_EQ(screen.lastMessage().text, "Atenção!!! Esta conta não está cadastrada.");
        EXPECT_EQ(screen.focused(), &w.TxtPai);
        if (byEsc)
            screen.press(ui::Key::Escape);
        else
            screen.click(w.CmdFechar);
        EXPECT_FALSE(ui::Instance<FrmPlanoConta>::loaded());
        EXPECT_EQ(screen.messages().size(), 1u);
        EXPECT_EQ(shop.rows("SELECT Codigo, Pai FROM PlanoConta WHERE Codigo = '0002'"),
                  std::vector<std::string>{"0002|0001"});
    }
}

TEST_F(ChartWindow, AnAlterationWritesOnlyWhatTheClerkChanged)
{
    struct Case {
        const char* name;
        const char* code;
        void (*type)(FrmPlanoConta&);
        const char* elsewhere = "";
        std::map<std::string, std::string> written = {};   // columns as SQLite quotes them
        bool refused = false;
    };
    const auto nothing = [](FrmPlanoConta&) {};
    const auto description = [](FrmPlanoConta& w) { w.TxtDescricao.setText("Locação"); };
    const auto parent = [](FrmPlanoConta& w) { w.TxtPai.setText("0001"); };
    const auto type = [](FrmPlanoConta& w) { w.OptCredito.setValue(true); };
    const Case cases[] = {
        {"nothing changed", "0004", nothing, ""},
        {"nothing changed here, the description elsewhere", "0003", nothing,
         "UPDATE PlanoConta SET Descricao = 'Condomínio' WHERE Codigo = '0003'"},
        {"the description here, the type elsewhere", "0003", description,
         "UPDATE PlanoConta SET Tipo = 'C' WHERE Codigo = '0003'", {{"Descricao", "'Locação'"}}},
        {"the description here, the parent elsewhere", "0003", description,
         "UPDATE PlanoConta SET Pai = '0001', Contabil = '1.1' WHERE Codigo = '0003'", {{"Descricao", "'Locação'"}}},
        {"the parent here, the description elsewhere", "0003", parent,
         "UPDATE PlanoConta SET Descricao = 'Condomínio' WHERE Codigo = '0003'",
         {{"Pai", "'0001'"}, {"Nivel", "2"}, {"Contabil", "'1.1'"}}},
        {"the type here, the description elsewhere", "0003", type,
         "UPDATE PlanoConta SET Descricao = 'Condomínio' WHERE Codigo = '0003'", {{"Tipo", "'C'"}}},
        {"the description here and elsewhere", "0003", description,
         "UPDATE PlanoConta SET Descricao = 'Condomínio' WHERE Codigo = '0003'", {}, true},
        {"the parent here and elsewhere", "0003", parent,
         "UPDATE PlanoConta SET Pai = '0004', Contabil = '3.1' WHERE Codigo = '0003'", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.exec("DELETE FROM PlanoConta");
        shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Pai, Tipo, Nivel, Contabil) VALUES "
                  "('0001', 'Receitas', '', 'C', 1, '1'), ('0002', 'Despesas', '', 'D', 1, '2'), "
                  "('0003', 'Aluguel', '0002', 'D', 2, '2.1'), ('0004', 'Caixa', NULL, 'D', 1, '3')");
        const auto row = [&] {
            std::map<std::string, std::string> out;
            for (const std::string& column : shop.rows("SELECT name FROM pragma_table_info('PlanoConta')"))
                out[column] = shop.rows("SELECT quote(" + column + ") FROM PlanoConta WHERE Codigo = ?",
                                        {std::string(c.code)})
                                  .at(0);
            return out;
        };
        ui::Driver screen;
        auto& w = screen.start<FrmPlanoConta>();
        w.TxtCodigo.setText(c.code);
        screen.press(ui::Key::Tab);
        ASSERT_TRUE(w.CmdAlterar.enabled());
        c.type(w);
        if (*c.elsewhere)
            testsupport::RunElsewhere(shop.path(), c.elsewhere);
        std::map<std::string, std::string> expected = row();
        for (const auto& [column, value] : c.written)
            expected.at(column) = value;
        screen.click(w.CmdAlterar);

        EXPECT_EQ(row(), expected);
        std::vector<std::string> messages;
        for (const auto& m : screen.messages())
            messages.push_back(m.text);
        EXPECT_EQ(messages, c.refused ? std::vector<std::string>{core::RecordChangedElsewhereText}
                                      : std::vector<std::string>{});
        if (c.refused) {
            EXPECT_EQ(screen.lastMessage().style, 16);
            EXPECT_EQ(screen.beeps(), 1);
            EXPECT_EQ(w.TxtCodigo.text(), c.code);   // the screen kept
        }
        w.unload();
    }
}

// Altera of an account another workstation deleted since it was shown is
// refused as Exclui's is, with the changes typed or with none: the account
// is not stored again.
TEST_F(ChartWindow, AnAlterationOfAnAccountDeletedElsewhereIsRefused)
{
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "description typed" : "nothing typed");
        ui::Driver screen;
        auto& w = showAluguel(screen);
        ASSERT_TRUE(w.CmdAlterar.enabled());
        if (typed)
            w.TxtDescricao.setText("Locação");
        testsupport::RunElsewhere(shop.path(), "DELETE FROM PlanoConta WHERE Codigo = '0002'");
        screen.click(w.CmdAlterar);
        EXPECT_EQ(screen.lastMessage().text, core::DatabaseErrorText(db::err::RecordDeleted));
        EXPECT_EQ(shop.rows("SELECT Codigo FROM PlanoConta"), std::vector<std::string>{"0001"});
        w.unload();
    }
}

}  // namespace
