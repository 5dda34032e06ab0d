// The batch settlement: the open and picked lists, picking and unpicking,
// the settlement of this workstation's picks in one transaction, the date and
// destination boxes, and the selection mode the payables screen uses.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "ChequeFixture.h"
#include "cheques/ChequeListLines.h"
#include "cheques/FrmBaixaCheque.h"
#include "core/DatabaseErrors.h"
#include "core/Station.h"
#include "core/WindowRegistry.h"
#include "platform/db/Connection.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

using cheques::FrmBaixaCheque;

class Settlement : public chequetest::ChequeShop, public ::testing::Test {
protected:
    Settlement()
    {
        core::SetStationId("CAIXA-A");
        shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0001', 'BANCO CENTRAL')");
        shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0002', 'D''Ávila & Cia')");
    }
    ~Settlement() override { FrmBaixaCheque::ParaSelecao = false; }
    FrmBaixaCheque& open() { return d.start<FrmBaixaCheque>(); }
    static int lineOf(const ui::ListBox& list, const std::string& number)
    {
        for (int i = 0; i < list.listCount(); ++i)
            if (auto key = cheques::KeyOfLine(list.list(i)); key && key->cheque == number)
                return i;
        return -1;
    }
    void pickCheque(FrmBaixaCheque& f, const std::string& number)
    {
        const int line = lineOf(f.LstDescricao, number);
        ASSERT_GE(line, 0) << number;
        d.doubleClickItem(f.LstDescricao, line);
    }
    std::vector<std::string> picks(const std::string& station) const
    {
        return shop.rows("SELECT Cheque FROM ChequeSelecionado WHERE Estacao = ? ORDER BY Cheque", {station});
    }
};

TEST_F(Settlement, EmptyLists)
{
    auto& f = open();
    EXPECT_EQ(f.caption(), "Relação de Cheques em Aberto.");
    EXPECT_EQ(f.LstDescricao.listCount(), 2);
    EXPECT_EQ(f.LstSelecionado.listCount(), 2);
    EXPECT_FALSE(f.CmdBaixar.enabled());
    d.click(f.CmdLimpar);   // nothing picked: no question
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(Settlement, PicksAndSettlesOnOneDateToOneDestination)
{
    store("1", "150", "2024-05-10");
    store("2", "20", "2024-05-11");
    store("3", "30", "2024-05-11", "S");
    auto& f = open();
    EXPECT_EQ(lineOf(f.LstDescricao, "3"), -1);   // settled cheques are not listed
    d.chooseItem(f.LstDescricao, lineOf(f.LstDescricao, "1"));
    EXPECT_EQ(f.TxtCliente.text(), "000012");
    EXPECT_EQ(f.TxtNome.text(), "MARMORARIA CENTRAL");
    EXPECT_EQ(f.TxtProcessamento.text(), "01/02/2026");
    pickCheque(f, "1");
    pickCheque(f, "2");
    EXPECT_EQ(lineOf(f.LstDescricao, "1"), -1);
    EXPECT_EQ(f.LstSelecionado.listCount(), 14);
    EXPECT_EQ(f.LstSelecionado.listIndex(), 12);   // the grand total
    EXPECT_TRUE(f.CmdBaixar.enabled());
    d.doubleClickItem(f.LstSelecionado, lineOf(f.LstSelecionado, "2"));   // unpicked, listed again
    EXPECT_GE(lineOf(f.LstDescricao, "2"), 0);
    pickCheque(f, "2");

    d.click(f.CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O campo referente a data de baixa do cheque não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f.TxtDataBaixa);
    d.type("150325\n");
    EXPECT_EQ(f.TxtDataBaixa.text(), "15/03/2025");
    EXPECT_EQ(d.focused(), &f.TxtDestino);
    d.click(f.CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O campo referente ao destino do cheque.");
    f.DestinationTyping = 1;   // as chosen in the lookup, not typed
    f.TxtDestino.setText("D'Ávila & Cia");
    d.click(f.CmdBaixar);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|150.00|S|2025-03-15|D'Ávila & Cia|",
                                                   "5678-9|2|20.00|S|2025-03-15|D'Ávila & Cia|",
                                                   "5678-9|3|30.00|S|2026-02-20|Banco Central|"}));
    EXPECT_TRUE(picks("CAIXA-A").empty());
    EXPECT_FALSE(f.CmdBaixar.enabled());
    EXPECT_EQ(f.TxtDataBaixa.text(), "__/__/____");
}

TEST_F(Settlement, EachWorkstationSettlesItsOwnPicks)
{
    store("1", "10", "2024-05-10");
    store("2", "20", "2024-05-10");
    auto& a = open();
    pickCheque(a, "1");
    pickCheque(a, "2");
    a.TxtDataBaixa.setText("01/03/2026");
    a.TxtDestino.setText("Banco Central");
    d.answer(ui::mb::No);
    a.unload();   // closing with picks asks; No keeps them

    core::SetStationId("CAIXA-B");
    auto& b = open();
    EXPECT_EQ(b.LstSelecionado.listCount(), 2);   // A's picks are not B's
    pickCheque(b, "2");
    b.TxtDataBaixa.setText("02/03/2026");
    b.DestinationTyping = 1;
    b.TxtDestino.setText("D'Ávila & Cia");
    d.click(b.CmdBaixar);
    EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"1", "2"}));
    b.unload();

    core::SetStationId("CAIXA-A");
    auto& again = open();
    EXPECT_GT(again.LstSelecionado.listCount(), 2);
    again.TxtDataBaixa.setText("01/03/2026");
    again.TxtDestino.setText("Banco Central");
    d.click(again.CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! 1 cheque(s) selecionado(s) já estava(m) baixado(s) e não foi(ram) "
                                     "baixado(s) novamente.");
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|S|2026-03-01|Banco Central|",
                                                   "5678-9|2|20.00|S|2026-03-02|D'Ávila & Cia|"}));
}

// Two programs of one station (one system account on one computer) each
// keep their own picks; those of a program that ended without settling or
// clearing them (a crash) are the next program's of the station.
TEST_F(Settlement, PicksOfAnotherRunningProgramStayItsOwnAndAnEndedOnesAreTakenOver)
{
    store("1", "10", "2024-05-10");
    store("2", "20", "2024-05-10");
    const auto idFile = std::filesystem::path(shop.path()).parent_path() / "estado" / "station-id";
    const std::string first = core::StartRun(idFile);
    const std::string second = core::StartRun(idFile);
    core::SetStationId(second);
    auto& b = open();
    pickCheque(b, "2");
    d.answer(ui::mb::No);
    b.unload();   // the picks kept

    core::SetStationId(first);
    auto& a = open();
    EXPECT_EQ(a.LstSelecionado.listCount(), 2);   // the other program's picks are not offered here
    EXPECT_GE(lineOf(a.LstDescricao, "2"), 0);
    a.unload();
    EXPECT_EQ(picks(second), (std::vector<std::string>{"2"}));

    core::EndRun(second);   // ended with its picks left
    auto& again = open();
    EXPECT_GT(again.LstSelecionado.listCount(), 2);
    EXPECT_EQ(lineOf(again.LstDescricao, "2"), -1);
    EXPECT_EQ(picks(first), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(picks(second).empty());
    d.answer(ui::mb::No);
    again.unload();
    core::EndRun(first);
}

// A pick that cannot be stored is said, and the cheque stays on the open
// list to be picked again.
TEST_F(Settlement, AFailedPickIsSaidAndKeepsTheChequeOpen)
{
    store("1", "10", "2024-05-10");
    shop.exec("CREATE TRIGGER refuse BEFORE INSERT ON ChequeSelecionado BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    auto& f = open();
    d.clearMessages();
    pickCheque(f, "1");
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_FALSE(d.lastMessage().text.empty());
    EXPECT_GE(lineOf(f.LstDescricao, "1"), 0);
    EXPECT_TRUE(picks("CAIXA-A").empty());
    shop.exec("DROP TRIGGER refuse");
    pickCheque(f, "1");
    EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"1"}));
}

TEST_F(Settlement, AFailedSettlementWritesNothingAndKeepsThePicks)
{
    store("1", "10", "2024-05-10");
    shop.exec("CREATE TRIGGER refuse BEFORE UPDATE ON ChequeC BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    auto& f = open();
    pickCheque(f, "1");
    f.TxtDataBaixa.setText("01/03/2026");
    f.TxtDestino.setText("Banco Central");
    d.click(f.CmdBaixar);
    EXPECT_FALSE(d.lastMessage().text.empty());   // the database's own text goes to the log
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|N|||"}));
    EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"1"}));
}

// Another workstation takes the file for a write the moment this one starts
// reading the open cheques again, so that the read fails on its lock.
class LockOnListRead {
public:
    LockOnListRead(const db::Database& program, const std::string& path) : program_(program.connection()->handle())
    {
        if (sqlite3_open_v2(path.c_str(), &other_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("second connection");
        sqlite3_trace_v2(program_, SQLITE_TRACE_STMT, &LockOnListRead::started, this);
    }
    ~LockOnListRead()
    {
        sqlite3_trace_v2(program_, 0, nullptr, nullptr);
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
    bool locked() const { return locked_; }

private:
    // Runs as a statement of the program starts, before it takes its own lock.
    static int started(unsigned, void* self, void* statement, void*)
    {
        auto* lock = static_cast<LockOnListRead*>(self);
        const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!lock->locked_ && sql.find("FROM ChequeC WHERE Baixado = 'N' AND NOT") != std::string::npos)
            lock->locked_ = sqlite3_exec(lock->other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
        return 0;
    }

    sqlite3* program_;
    sqlite3* other_ = nullptr;
    bool locked_ = false;
};

TEST_F(Settlement, AListThatCannotBeReadAgainAfterTheSettlementIsNotReportedAsItsFailure)
{
    store("1", "150", "2024-05-10");
    store("2", "20", "2024-05-11");
    auto& f = open();
    pickCheque(f, "1");
    f.TxtDataBaixa.setText("15/03/2025");
    f.DestinationTyping = 1;
    f.TxtDestino.setText("BANCO CENTRAL");
    {
        LockOnListRead lock(shop.database(), shop.path());
        d.click(f.CmdBaixar);
        ASSERT_TRUE(lock.locked());
    }
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|150.00|S|2025-03-15|BANCO CENTRAL|",
                                                   "5678-9|2|20.00|N|||"}));
    ASSERT_EQ(d.messages().size(), 1u);
    // Said as every stored write whose screen cannot be read again is said.
    EXPECT_EQ(d.lastMessage().text, core::StoredButNotShownText);
    EXPECT_EQ(f.LstDescricao.listCount(), 0) << "nothing stale is left to pick";
    EXPECT_FALSE(f.CmdBaixar.enabled());
    EXPECT_TRUE(picks("CAIXA-A").empty());
}

TEST_F(Settlement, DateAndDestination)
{
    auto& f = open();
    d.click(f.TxtDataBaixa);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtDataBaixa.text(), "02/03/2026");
    d.click(f.TxtDataBaixa);
    d.type("31022024\n");
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(f.TxtDataBaixa.text(), "31/02/2024");   // kept to be mended
    d.press(ui::Key::End);
    for (int i = 0; i < 10; ++i)
        d.press(ui::Key::Back);
    d.type("\n");

    d.type("ban");
    EXPECT_EQ(f.TxtDestino.text(), "Banco Central");
    EXPECT_EQ(f.TxtDestino.selLength(), 10);
    d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtDestino.text(), "Ban");
    d.press(ui::Key::Back);
    EXPECT_EQ(f.TxtDestino.text(), "Banco Central");   // a second erasing key completes again

    f.TxtDestino.setText("");
    d.type("xyz");
    d.press(ui::Key::Tab);   // leaving with an unregistered place: the focus comes back
    EXPECT_EQ(d.focused(), &f.TxtDestino);
    core::WindowOverride place("FrmLocal", [] { core::SelectedPlaceName = "Banco Central"; });
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este local não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f.TxtDestino.text(), "Banco Central");
    EXPECT_EQ(d.focused(), &f.CmdLimpar);
}

// An unregistered destination keeps the focus without a word when it is left;
// Limpa clears the screen all the same, from its access key as from the mouse.
TEST_F(Settlement, LimpaClearsPastADestinationKeptWithoutAWord)
{
    for (bool byKey : {true, false}) {
        ui::Driver screen;   // each case on a window of its own
        SCOPED_TRACE(byKey ? "Alt+L" : "the mouse on Limpa");
        auto& f = screen.start<FrmBaixaCheque>();
        screen.click(f.TxtDataBaixa);
        screen.type("\nxyz");
        ASSERT_EQ(screen.focused(), &f.TxtDestino);
        if (byKey)
            screen.press('L', ui::Mod::Alt);
        else
            screen.click(f.CmdLimpar);
        EXPECT_TRUE(screen.messages().empty());
        EXPECT_EQ(f.TxtDestino.text(), "");
        EXPECT_EQ(f.TxtDataBaixa.text(), "__/__/____");
        EXPECT_EQ(screen.focused(), &f.LstDescricao);
    }
}

// The destination's entry sends the focus to the empty date box and its leave
// takes the focus back from an unregistered place: the date comes first, so
// the two never send the focus to each other. Whatever the destination holds
// and however the clerk comes into it, the focus settles on one box without
// a word.
TEST_F(Settlement, TheDestinationAndTheEmptyDateSettleOnOneBox)
{
    enum class Held { Typed, HandedBack, DeletedElsewhere, Registered };
    enum class Way { Click, Tab, ShiftTab };
    const char* heldNames[] = {"typed unregistered", "handed back unregistered by the lookup",
                               "deleted at another workstation", "registered"};
    const char* wayNames[] = {"click", "Tab", "Shift+Tab"};
    for (Held held : {Held::Typed, Held::HandedBack, Held::DeletedElsewhere, Held::Registered})
        for (bool dateEmpty : {true, false})
            for (Way way : {Way::Click, Way::Tab, Way::ShiftTab}) {
                SCOPED_TRACE(std::string(heldNames[static_cast<int>(held)]) + ", date " +
                             (dateEmpty ? "empty" : "filled") + ", " + wayNames[static_cast<int>(way)]);
                ui::Driver screen;   // each case on a window of its own
                auto& f = screen.start<FrmBaixaCheque>();
                std::string handed;
                core::WindowOverride lookup("PesquisaLocal", [&handed] { core::SelectedPlaceName = handed; });
                if (held == Held::Typed) {
                    // Typed where the clerk can type it: after the date. The
                    // box keeps the focus, so the keys are the clerk's way out
                    // and back in.
                    screen.click(f.TxtDataBaixa);
                    screen.type("\nxyz");
                    ASSERT_EQ(screen.focused(), &f.TxtDestino);
                } else {
                    if (held == Held::DeletedElsewhere)
                        shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0003', 'Cofre Da Loja')");
                    handed = held == Held::HandedBack ? "1"
                             : held == Held::Registered ? "Banco Central"
                                                         : "Cofre Da Loja";
                    screen.click(f.CmdPesquisa);
                    ASSERT_EQ(f.TxtDestino.text(), handed);
                    if (held == Held::DeletedElsewhere)
                        testsupport::RunElsewhere(shop.path(), "DELETE FROM Localec WHERE Codigo = '0003'");
                    // The clerk comes from the control before the box or after it.
                    if (way != Way::Click)
                        f.nextInTabOrder(&f.TxtDestino, way == Way::Tab)->setFocus();
                }
                f.TxtDataBaixa.setText(dateEmpty ? "__/__/____" : "02/03/2026");
                screen.clearMessages();

                if (way == Way::Click)
                    screen.click(f.TxtDestino);
                else
                    screen.press(ui::Key::Tab, way == Way::Tab ? ui::Mod::None : ui::Mod::Shift);

                // A click in the box that holds the focus moves nothing.
                const bool dateFirst = dateEmpty && !(held == Held::Typed && way == Way::Click);
                EXPECT_EQ(screen.focused(), dateFirst ? static_cast<ui::Control*>(&f.TxtDataBaixa) : &f.TxtDestino);
                EXPECT_TRUE(screen.messages().empty());
                EXPECT_EQ(f.TxtDestino.text(), held == Held::Typed ? "Xyz" : handed);
            }
}

// The cheques go to a registered place: a name the lookup handed back, or a
// place another workstation deleted after it was chosen, settles nothing
// (the box's leave step is silent and a click passes it); a registered one
// then settles.
TEST_F(Settlement, ASettlementToAPlaceNotRegisteredStoresNothing)
{
    store("1", "10", "2024-05-10");
    shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0003', 'Cofre Da Loja')");
    auto& f = open();
    pickCheque(f, "1");
    std::string handed;
    core::WindowOverride lookup("PesquisaLocal", [&handed] { core::SelectedPlaceName = handed; });
    f.TxtDataBaixa.setText("02/03/2026");
    for (const char* place : {"1", "Cofre Da Loja"}) {
        SCOPED_TRACE(place);
        handed = place;
        d.click(f.CmdPesquisa);
        ASSERT_EQ(f.TxtDestino.text(), place);
        if (handed == "Cofre Da Loja")
            testsupport::RunElsewhere(shop.path(), "DELETE FROM Localec WHERE Codigo = '0003'");
        d.clearMessages();
        d.click(f.CmdBaixar);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este local não está cadastrado.");
        EXPECT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.focused(), &f.TxtDestino);
        EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|N|||"}));
        EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"1"}));
    }
    handed = "Banco Central";
    d.click(f.CmdPesquisa);
    d.click(f.CmdBaixar);
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|S|2026-03-02|Banco Central|"}));
}

TEST_F(Settlement, SelectionModeOnlyCollectsThePicks)
{
    store("1", "10", "2024-05-10");
    FrmBaixaCheque::ParaSelecao = true;
    auto& f = open();
    EXPECT_EQ(f.CmdBaixar.caption(), "&Selec.");
    EXPECT_FALSE(f.TxtDataBaixa.enabled());
    pickCheque(f, "1");
    d.click(f.CmdBaixar);   // nothing handed over yet
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O campo referente a data de baixa do cheque não deve ficar vazio.");
    f.TxtDataBaixa.setText("02/03/2026");
    f.TxtDestino.setText("Pagamento Fornecedor");
    d.answer(ui::mb::No);
    d.click(f.CmdLimpar);   // the clear button keeps what was handed over
    EXPECT_EQ(f.TxtDataBaixa.text(), "02/03/2026");
    EXPECT_EQ(f.TxtDestino.text(), "Pagamento Fornecedor");
    d.click(f.CmdBaixar);
    EXPECT_TRUE(d.isOpen("FrmBaixaCheque"));
    d.advance(1);
    EXPECT_FALSE(d.isOpen("FrmBaixaCheque"));
    EXPECT_FALSE(FrmBaixaCheque::ParaSelecao);
    EXPECT_EQ(picks("CAIXA-A"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(cheques(), (std::vector<std::string>{"5678-9|1|10.00|N|||"}));
}

}  // namespace
