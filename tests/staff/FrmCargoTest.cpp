// The job-position register and its lookup: the proposed code, add, find,
// alter, delete, a stored description brought back on leaving its box, the
// lookup's lines and the hand-back.
#include <gtest/gtest.h>

#include <memory>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmCargo.h"
#include "staff/PesquisaCargo.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace {

using staff::FrmCargo;
using staff::PesquisaCargo;

// Each test seeds the shop with add, opens the register with open and works it through the driver
// as a clerk would, by keys and clicks. The pointer f is null until open has run, so buttons may
// be called only after it. The shop is declared before the driver and is therefore destroyed after
// it, which keeps the database there while the driver goes.
class Positions : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES (?, ?)", {code, name});
    }
    // A row comes back as one text with its columns joined by a bar, as in "001|Vendedor". The
    // ordering makes the comparison independent of the order of insertion.
    std::vector<std::string> stored() const { return shop.rows("SELECT Codigo, Descricao FROM Cargo ORDER BY Codigo"); }
    // The arguments stand for save, alter, delete and clear, in that order. A new record gives
    // true, false, false, true; a stored one false, true, true, true; an untouched screen four
    // times false.
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmCargo>(); }

    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d;
    FrmCargo* f = nullptr;
};

// The highest code is 004, so 005 is next, although 003 is free. A typed 9 lies above it and falls
// back to 005, while a typed 2 is padded to 002 and brings up the stored position.
TEST_F(Positions, CodeBoxProposesFindsAndReplacesCodesAboveTheNext)
{
    add("001", "Vendedor");
    add("002", "Caixa");
    add("004", "Gerente");
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Cargos");
    EXPECT_EQ(f->TxtCodigo.text(), "005");
    EXPECT_TRUE(buttons(false, false, false, false));

    d.type("9");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "005");
    EXPECT_TRUE(buttons(true, false, false, true));

    ui::Input::focus(f->TxtCodigo);
    d.type("x");   // a letter never enters the box
    EXPECT_EQ(f->TxtCodigo.text(), "");
    d.type("2");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Caixa");
    EXPECT_TRUE(buttons(false, true, true, true));
}

// A free code typed below the next one is the code saved, as shown.
TEST_F(Positions, AFreeCodeBelowTheNextIsKept)
{
    add("001", "Vendedor");
    add("002", "Caixa");
    add("004", "Gerente");
    open();
    // 3 is a gap in 001, 002 and 004, below the next code 005, so it is padded and kept.
    d.type("3");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    d.click(f->TxtDescricao);
    d.type("estoquista");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Vendedor", "002|Caixa", "003|Estoquista", "004|Gerente"}));
    EXPECT_EQ(core::SelectedPositionCode, "003");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Positions, SavesAltersAndHandsTheCodeBack)
{
    open();
    // The leading line break is Enter in the code box, which accepts the proposed code and moves
    // to the description; the rest is typed there and capitalised word by word.
    d.type("\ngerente de loja");
    EXPECT_EQ(f->TxtDescricao.text(), "Gerente De Loja");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Gerente De Loja"});
    EXPECT_EQ(core::SelectedPositionCode, "001");
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_TRUE(buttons(false, false, false, false));

    // Typing goes straight to the code box, so this also relies on the save having put the focus
    // back there.
    d.type("1\n");
    f->TxtDescricao.setText("");
    d.type("gerente geral");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Gerente Geral"});
    EXPECT_EQ(core::SelectedPositionCode, "001");
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Positions, ASaveThatFailsAsksToTryAgainAndTriesOnYes)
{
    open();
    d.type("\ngerente");
    {
        // The other workstation holds the database for as long as this object lives, so the save
        // inside the braces fails. The answer is set beforehand because the click returns only
        // when the question has been closed.
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().style, 52);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! Ocorreu um problema no salvamento deste registro.\r\rAtenção!!! Este registro está "
                  "bloqueado por outro usuário, tente executar esta operação novamente.\r\r"
                  "Deseja tentar novamente?");
    }
    // After No the typed text stays and no code is handed back, so the clerk can save again
    // without retyping.
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f->TxtDescricao.text(), "Gerente");
    EXPECT_EQ(core::SelectedPositionCode, "");
    // Yes tries again, once the other workstation has let go.
    {
        // Held by pointer so that the callback can release it while the question is open. If it
        // lived to the end of the block, the second attempt would meet the same lock.
        auto busy = std::make_unique<testsupport::OtherWorkstation>(shop.path());
        d.whileAsking("Atenção!!! Ocorreu um problema", [&busy] { busy.reset(); });
        d.answer(ui::mb::Yes);
        d.click(f->CmdGravar);
    }
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Gerente"});

    // The alteration asks the same question.
    d.type("1\n");
    f->TxtDescricao.setText("Gerente Geral");
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdAlterar);
        EXPECT_EQ(d.lastMessage().style, 52);
        EXPECT_TRUE(d.lastMessage().text.ends_with("\r\rDeseja tentar novamente?"));
    }
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Gerente"});
}

// The description is matched whatever its case, so the proposed 005 gives way to 004. Saving is
// then disabled, and the click on it must leave the single row as it was.
TEST_F(Positions, LeavingTheDescriptionOfAStoredPositionShowsThatPosition)
{
    add("004", "Gerente");
    open();
    d.type("\nGERENTE");
    d.press(ui::Key::Tab);
    // No second position of the same description: 004 stands on the screen.
    EXPECT_EQ(f->TxtCodigo.text(), "004");
    EXPECT_EQ(f->TxtDescricao.text(), "Gerente");
    EXPECT_TRUE(buttons(false, true, true, true));
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), std::vector<std::string>{"004|Gerente"});
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Positions, EmptyBoxesAreRefused)
{
    open();
    d.type("\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de descrição do cargo não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Positions, DeletesOnlyAfterTheQuestion)
{
    add("001", "Vendedor");
    add("002", "Caixa");
    open();
    d.type("2\n");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored().size(), 2u);
    // No leaves the position shown.
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtDescricao.text(), "Caixa");

    // This second click needs no new search, because No left position 002 on the screen.
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Vendedor"});

    // Both boxes of a shown position emptied (a stored description would
    // bring its position back as the box is left).
    d.type("1\n");
    f->TxtCodigo.setText("");
    f->TxtDescricao.setText("");
    // Yes is prepared so that a deletion wrongly let through would really happen and show in the
    // row count.
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text,
              "OPERAÇÃO ILEGAL. Você não pode apagar o código e tentar fazer modificações ou exclusão no mesmo "
              "registro.");
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(Positions, LookupShowsTheChosenPositionAndEmptiesTheVariable)
{
    add("007", "Gerente");
    add("003", "Auxiliar De Escritório Sênior");
    open();
    // The handler has to be set before the click, since a modal window keeps the click from
    // returning until it closes.
    d.onModal<PesquisaCargo>([&](PesquisaCargo& w) {
        EXPECT_EQ(w.caption(), "Tela de Consulta");
        ASSERT_EQ(w.CmbCargo.listCount(), 2);
        // A line is the description cut or padded to 25 characters, then " - " and the code. The
        // cut falls after "Sê", the 25th character, with an accented letter counted as one. Lines
        // are sorted by description, so 003 comes before 007.
        EXPECT_EQ(w.CmbCargo.list(0), "Auxiliar De Escritório Sê - 003");
        EXPECT_EQ(w.CmbCargo.list(1), "Gerente                   - 007");
        d.doubleClickItem(w.CmbCargo, 1);
    });
    d.click(f->CmdCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "007");
    EXPECT_EQ(f->TxtDescricao.text(), "Gerente");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    // This register reads the chosen code from the shared variable and then empties it, so a later
    // caller does not take the choice for a saved code.
    EXPECT_EQ(core::SelectedPositionCode, "");

    // Nothing chosen: the focus still goes to the description box.
    d.onModal<PesquisaCargo>([&](PesquisaCargo&) { d.press(ui::Key::Escape); });
    d.click(f->CmdCodigo);
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
}

// A window that registers a missing position, as the employee window does.
class Caller : public ui::Form {
public:
    Caller() : ui::Form("Caller")
    {
        // The variable is cleared before the window opens and read after it closes. Without the
        // clearing, a window closed unsaved would hand back the code of an earlier save. The two
        // controls are already built when the constructor body runs, so the handler can be set
        // here.
        Cadastrar.Click = [this] {
            core::SelectedPositionCode.clear();
            core::OpenWindow("FrmCargo");
            Cargo.setText(core::SelectedPositionCode);
        };
    }
    ui::TextBox Cargo{this, "Cargo"};
    ui::CommandButton Cadastrar{this, "Cadastrar"};
};

TEST_F(Positions, HandsTheSavedCodeBackToTheWindowThatOpenedIt)
{
    add("001", "Caixa");
    auto& caller = d.start<Caller>();
    d.onModal<FrmCargo>([&](FrmCargo& w) {
        d.type("\nEstoquista");
        d.click(w.CmdGravar);
        // Saving leaves the register open for the next position; Escape closes it and lets the
        // caller go on.
        d.press(ui::Key::Escape);
    });
    d.click(caller.Cadastrar);
    EXPECT_EQ(caller.Cargo.text(), "002");

    // Opened and closed with nothing saved: the box must turn empty instead of keeping 002 from
    // the first round.
    d.onModal<FrmCargo>([&](FrmCargo&) { d.press(ui::Key::Escape); });
    d.click(caller.Cadastrar);
    EXPECT_EQ(caller.Cargo.text(), "");
}

}  // namespace
