// The cash-book entry window: entries numbered from the last stored code at
// the moment of saving, found again by code, altered and deleted; the
// authoriser and history boxes with their lookups and the offer to register
// a missing code; the amount and date rules; and the receipt preview.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/VisRelatorio.h"
#include "core/WorkstationDate.h"
#include "finance/CashSheet.h"
#include "finance/FrmLancCaixa.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "support/ShopDayRefusal.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/runtime/Clock.h"

namespace {

using finance::FrmLancCaixa;

class CashBook : public ::testing::Test {
protected:
    CashBook()
    {
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('001', 'Suprimento', 'C')");
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('019', 'Pagamento', 'D')");
        core::UserLevel = "9";
    }
    void store(const std::string& code, const char* amount = "10", const char* day = "2026-02-20")
    {
        shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Observacoes) VALUES (?, ?, ?, '005', 'Marta Lima', '019', 'Pagamento', 'Luz')",
                  {code, std::string(amount), std::string(day)});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, printf('%.2f', Valor), substr(Processamento, 1, 10), Responsavel, "
                         "DescResponsavel, Historico, DescHistorico, Observacoes FROM LancCaixa ORDER BY Codigo");
    }
    FrmLancCaixa& open() { return d.start<FrmLancCaixa>(); }
    // Code box Enter, authoriser 5, history 1, amount, today's date, remark.
    void typeEntry(const std::string& amount)
    {
        d.type("\n5\n1\n" + amount + "\n\npagamento de LUZ\n");
    }
    struct Buttons {
        bool gravar, alterar, excluir, imprimir, limpar;
        bool operator==(const Buttons&) const = default;
    };
    static Buttons buttons(const FrmLancCaixa& f)
    {
        return {f.CmdGravar.enabled(), f.CmdAlterar.enabled(), f.CmdExcluir.enabled(), f.CmdImprimir.enabled(),
                f.CmdLimpar.enabled()};
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_F(CashBook, ProposesTheNextCodeAndFindsStoredEntries)
{
    auto& f = open();
    EXPECT_EQ(f.TxtControle.text(), "000001");
    EXPECT_EQ(f.TxtControle.selLength(), 6);
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));

    store("000017", "1234.5");
    store("000041");
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab, ui::Mod::Shift);   // entering the box again takes the last code afresh
    auto& g = f;
    EXPECT_EQ(g.TxtControle.text(), "000042");
    d.type("17\n");
    EXPECT_EQ(g.TxtControle.text(), "000017");
    EXPECT_EQ(g.TxtValor.text(), "1.234,50");   // as the box writes an amount
    EXPECT_EQ(g.TxtData.text(), "20/02/2026");
    EXPECT_EQ(g.LblDescAutoriza.caption(), "Marta Lima");
    EXPECT_EQ(g.LblDescHistorico.caption(), "Pagamento");
    EXPECT_EQ(g.TxtObservacao.text(), "Luz");
    EXPECT_EQ(buttons(g), (Buttons{false, true, true, true, true}));
    EXPECT_EQ(d.focused(), &g.TxtAutoriza);

    d.click(g.TxtControle);   // clicking in clears the screen and the box
    EXPECT_EQ(g.TxtControle.text(), "");
    EXPECT_EQ(g.TxtObservacao.text(), "");
    d.type("20\n");           // not stored: the proposal instead
    EXPECT_EQ(g.TxtControle.text(), "000042");
    EXPECT_EQ(buttons(g), (Buttons{true, false, false, false, true}));

    d.click(g.TxtControle);
    d.type("4x");             // a letter empties the box
    EXPECT_EQ(g.TxtControle.text(), "");
    d.press(ui::Key::Tab);    // leaving it empty puts the proposal back
    EXPECT_EQ(g.TxtControle.text(), "000042");
    EXPECT_TRUE(g.CmdGravar.enabled());
}

TEST_F(CashBook, SavesAnEntryUnderTheLastCodePlusOneAtTheMomentOfSaving)
{
    store("000041");
    auto& f = open();
    typeEntry("1234.5");
    EXPECT_EQ(f.TxtValor.text(), "1.234,50");
    EXPECT_EQ(f.TxtObservacao.text(), "Pagamento De Luz");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    store("000042");          // another workstation saved meanwhile
    d.press(ui::Key::Enter);
    EXPECT_EQ(stored().back(), "000043|1234.50|2026-03-02|005|Marta Lima|001|Suprimento|Pagamento De Luz");
    EXPECT_EQ(f.TxtControle.text(), "000044");
    EXPECT_EQ(d.focused(), &f.TxtControle);
    EXPECT_EQ(buttons(f), (Buttons{false, false, false, false, false}));
}

TEST_F(CashBook, RequiredFieldsAreCheckedInOrder)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"\n", "O campo referente ao responsável pelo lançamento não deve ficar vazio."},
        {"\n5\n", "O campo referente ao histórico não deve ficar vazio."},
        {"\n5\n1\n", "O campo referente ao valor do lançamento não deve ficar vazio."},
        {"\n5\n1\n0\n", "O campo referente ao valor do lançamento não deve ficar vazio."},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.type(c.typed);
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        d.click(f.CmdLimpar);
    }
    EXPECT_TRUE(stored().empty());
}

TEST_F(CashBook, AltersAndDeletesTheShownEntry)
{
    store("000007");
    store("000008");
    auto& f = open();
    d.type("7\n");
    d.click(f.TxtValor);
    d.type("99\n");
    d.click(f.CmdAlterar);
    EXPECT_EQ(stored().front(), "000007|99.00|2026-02-20|005|Marta Lima|019|Pagamento|Luz");
    EXPECT_EQ(f.TxtControle.text(), "000009");

    d.type("8\n");
    d.answer(ui::mb::No);
    d.click(f.CmdExcluir);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(f.TxtControle.text(), "000008");   // No keeps the entry shown
    EXPECT_TRUE(f.CmdExcluir.enabled());

    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(f.TxtControle.text(), "000008");
}

// A station whose date the shop does not trust (a year ahead of its last
// day, no manager confirmed it): the entry is refused in the refusal's own
// words, with no offer to try again that could not pass; nothing stored,
// the entry kept on the screen.
TEST_F(CashBook, AShopDayRefusalOffersNoRetry)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', '2026-03-02')");
    testsupport::AStationAYearAhead(d, rt::Date(2026, 3, 2));
    auto& f = open();
    typeEntry("25");
    d.clearMessages();
    d.click(f.CmdGravar);
    testsupport::ExpectRefusedWithNoRetry(d);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f.TxtValor.text(), "25,00");
    EXPECT_EQ(f.TxtObservacao.text(), "Pagamento De Luz");
    core::ForgetWorkstationDate();
}

// Another workstation closes today's cash while an entry is typed (as an
// earlier build closed it, without marks): the entry is stored all the same,
// the closed day stays as it was closed, and the next closing counts it.
TEST_F(CashBook, ADayClosedElsewhereBeforeTheSaveLeavesTheEntryToTheNextClosing)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao, DataCaixa, SaldoCaixa) "
              "VALUES ('Loja', '2026-03-02', '2026-03-01', '100,00')");
    auto& f = open();
    typeEntry("25");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
    sqlite3_exec(other, "UPDATE Parametros SET DataCaixa = '2026-03-02'", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const rt::Date today{2026, 3, 2};
    const auto asClosed = finance::CashClosing::Build(shop.database(), today).lines;
    const std::size_t said = d.messages().size();
    d.click(f.CmdGravar);
    EXPECT_EQ(d.messages().size(), said);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(finance::CashClosing::Build(shop.database(), today).lines, asClosed);
    EXPECT_EQ(finance::CashClosing::Build(shop.database(), today.addDays(1)).openingBalance,
              *rt::Currency::parse("125"));
}

TEST_F(CashBook, AlteringAnEntryDeletedElsewhereSaysSo)
{
    store("000007");
    auto& f = open();
    d.type("7\n");
    shop.exec("DELETE FROM LancCaixa");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 48);
    EXPECT_EQ(d.lastMessage().text, core::DatabaseErrorText(db::err::RecordDeleted));
    EXPECT_TRUE(stored().empty());
}

// Another workstation changes the entry on screen, or nothing, before the
// clerk alters its remark alone or deletes it. A changed entry is refused
// with nothing written and the other change standing; an unchanged one has
// its remark alone written, or is deleted.
TEST_F(CashBook, AnEntryChangedElsewhereIsNeitherAlteredNorDeleted)
{
    const struct {
        const char* changed;
        const char* meanwhile;   // empty: nothing
    } elsewhere[] = {
        {"nothing", ""},
        {"value", "UPDATE LancCaixa SET Valor = 99"},
        {"date", "UPDATE LancCaixa SET Processamento = '2026-02-21'"},
        {"authoriser", "UPDATE LancCaixa SET Responsavel = '006', DescResponsavel = 'Rui Souza'"},
        {"history", "UPDATE LancCaixa SET Historico = '001', DescHistorico = 'Suprimento'"},
        {"remark", "UPDATE LancCaixa SET Observacoes = 'Luz de março'"},
        {"entry deleted", "DELETE FROM LancCaixa"},
    };
    const auto entries = [&] { return shop.rows("SELECT * FROM LancCaixa"); };
    auto& f = open();
    for (const bool deleting : {false, true})
        for (const auto& e : elsewhere) {
            SCOPED_TRACE(std::string(deleting ? "deleted" : "remark altered") + ", elsewhere: " + e.changed);
            shop.exec("DELETE FROM LancCaixa");
            store("000007");
            d.click(f.TxtControle);
            d.type("7\n");
            ASSERT_EQ(f.TxtObservacao.text(), "Luz");
            const auto shown = entries();
            if (*e.meanwhile)
                testsupport::RunElsewhere(shop.path(), e.meanwhile);
            const auto before = entries();
            d.clearMessages();
            std::string remark;
            if (deleting) {
                d.answer(ui::mb::Yes);
                d.click(f.CmdExcluir);
            } else {
                f.TxtObservacao.setText("Luz e água");
                remark = f.TxtObservacao.text();
                d.click(f.CmdAlterar);
            }
            if (*e.meanwhile) {
                const auto said = d.messages().empty() ? ui::Driver::Message{} : d.lastMessage();
                const bool gone = std::string(e.changed) == "entry deleted";
                EXPECT_EQ(said.style, gone ? 48 : 16);
                EXPECT_EQ(said.text,
                          gone ? core::DatabaseErrorText(db::err::RecordDeleted) : core::EntryChangedElsewhereText);
                EXPECT_EQ(entries(), before);
            } else if (deleting) {
                EXPECT_TRUE(entries().empty());
            } else {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_EQ(shop.rows("SELECT Observacoes FROM LancCaixa"), std::vector<std::string>{remark});
                // The remark alone was written: put back, the row is the one shown.
                shop.exec("UPDATE LancCaixa SET Observacoes = 'Luz'");
                EXPECT_EQ(entries(), shown);
            }
        }
}

// An alteration refused for a change made elsewhere asks the clerk to
// consult the entry again: passing through its code box (a click and Enter,
// a click and Tab, Shift+Tab back and on) reads it anew, and the clerk's
// change typed again is then stored over the other one.
TEST_F(CashBook, PassingThroughTheCodeAfterAChangeElsewhereReadsTheEntryAnew)
{
    enum class Way { ClickEnter, ClickTab, ShiftTabBack };
    auto& f = open();
    for (const Way way : {Way::ClickEnter, Way::ClickTab, Way::ShiftTabBack}) {
        SCOPED_TRACE(static_cast<int>(way));
        shop.exec("DELETE FROM LancCaixa");
        store("000007");
        d.click(f.TxtControle);
        d.type("7\n");
        const auto typeRemark = [&] {
            d.click(f.TxtObservacao);
            d.press('A', ui::Mod::Ctrl);
            d.type("Luz e agua");
        };
        typeRemark();
        testsupport::RunElsewhere(shop.path(), "UPDATE LancCaixa SET Valor = 99");
        d.click(f.CmdAlterar);
        ASSERT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);
        switch (way) {
        case Way::ClickEnter:
            d.click(f.TxtControle);
            d.press(ui::Key::Enter);
            break;
        case Way::ClickTab:
            d.click(f.TxtControle);
            d.press(ui::Key::Tab);
            break;
        case Way::ShiftTabBack:
            d.click(f.TxtAutoriza);
            d.press(ui::Key::Tab, ui::Mod::Shift);
            ASSERT_EQ(d.focused(), &f.TxtControle);
            d.press(ui::Key::Tab);
            break;
        }
        EXPECT_EQ(f.TxtControle.text(), "000007");
        EXPECT_EQ(f.TxtValor.text(), "99,00");
        EXPECT_EQ(f.TxtObservacao.text(), "Luz");
        typeRemark();
        d.clearMessages();
        d.click(f.CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Observacoes FROM LancCaixa"),
                  std::vector<std::string>{"99.00|Luz E Agua"});
    }
}

TEST_F(CashBook, AMissingCodeIsOfferedToItsRegisterOrEmptied)
{
    auto& f = open();
    d.type("\n999");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este autorizador não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(f.TxtAutoriza.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtAutoriza);

    d.onModal("FrmAutorizadores", [&](ui::Form& w) {
        shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('006', 'Rui')");
        core::SelectedAuthoriserCode = "6";
        w.unload();
    });
    d.type("6");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtAutoriza.text(), "006");
    EXPECT_EQ(f.LblDescAutoriza.caption(), "Rui");
    EXPECT_EQ(d.focused(), &f.TxtHistorico);
    EXPECT_TRUE(core::SelectedAuthoriserCode.empty());

    // Left with Tab, a mistyped code is said and refused: the box gives back
    // what it showed as it was entered, and keeps the focus.
    d.type("77");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! Este historico não está cadastrado.");
    EXPECT_EQ(f.TxtHistorico.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtHistorico);
}

// The entry shown holds an authoriser and a history whose register rows were
// deleted since: passing through either box, or Enter there, leaves the code
// standing without a word; a code mistyped over it, left by Tab or refused
// registration at Enter, gives back the code held. The entry is then altered
// with the codes it held.
TEST_F(CashBook, AHeldCodeDeletedOrAMistypedCodeGivesBackWhatTheBoxShowed)
{
    store("000007");
    shop.exec("DELETE FROM Autorizacao");
    shop.exec("DELETE FROM Historico WHERE Codigo = '019'");
    auto& f = open();
    d.type("7\n");
    ASSERT_EQ(f.TxtAutoriza.text(), "005");
    struct Box {
        ui::TextBox* box;
        ui::Label* label;
        const char* held;
        const char* caption;
        const char* unregistered;
    };
    const Box boxes[] = {
        {&f.TxtAutoriza, &f.LblDescAutoriza, "005", "Marta Lima", "ATENÇÃO!!! Este autorizador não está cadastrado."},
        {&f.TxtHistorico, &f.LblDescHistorico, "019", "Pagamento", "ATENÇÃO!!! Este historico não está cadastrado."},
    };
    enum class Way { PassTab, PassEnter, MistypedTab, MistypedEnterNo };
    for (const Box& b : boxes)
        for (Way way : {Way::PassTab, Way::PassEnter, Way::MistypedTab, Way::MistypedEnterNo}) {
            SCOPED_TRACE(b.box->name() + " " + std::to_string(static_cast<int>(way)));
            d.clearMessages();
            d.click(*b.box);
            const bool mistyped = way == Way::MistypedTab || way == Way::MistypedEnterNo;
            if (mistyped) {
                d.press('A', ui::Mod::Ctrl);
                d.type("88");
            }
            if (way == Way::MistypedEnterNo)
                d.answer(ui::mb::No);
            d.press(way == Way::PassTab || way == Way::MistypedTab ? ui::Key::Tab : ui::Key::Enter);
            EXPECT_EQ(b.box->text(), b.held);
            EXPECT_EQ(b.label->caption(), b.caption);
            if (!mistyped) {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_NE(d.focused(), b.box);
            } else {
                EXPECT_EQ(d.messages().size(), 1u);
                if (way == Way::MistypedTab) {
                    EXPECT_EQ(d.lastMessage().text, b.unregistered);
                }
                EXPECT_EQ(d.focused(), b.box);
            }
            EXPECT_EQ(d.pendingAnswers(), 0);
        }
    d.clearMessages();
    d.click(f.TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("agua");
    d.click(f.CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT Responsavel, Historico, Observacoes FROM LancCaixa"),
              std::vector<std::string>{"005|019|Agua"});
}

TEST_F(CashBook, LookupsHandTheirChoiceToTheBox)
{
    auto& f = open();
    d.type("\n");
    d.click(f.CmdPesquisa11);  // history needs an authoriser first
    EXPECT_EQ(d.focused(), &f.TxtAutoriza);
    EXPECT_TRUE(d.modalLog().empty());

    d.onModal("PesquisaAutorizador", [&](ui::Form& w) {
        core::SelectedAuthoriserCode = "005";
        w.unload();
    });
    d.click(f.CmdPesquisa7);
    EXPECT_EQ(f.TxtAutoriza.text(), "005");
    EXPECT_EQ(d.focused(), &f.TxtHistorico);
    EXPECT_TRUE(f.CmdLimpar.enabled());

    core::SelectedHistoryCode = "019";   // chosen in another window earlier
    d.onModal("PesquisaHistorico", [&](ui::Form& w) { w.unload(); });
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.TxtHistorico.text(), "");   // closed without a choice
    EXPECT_EQ(d.focused(), &f.TxtHistorico);
}

TEST_F(CashBook, DatesAreHeldToTheUsersLevel)
{
    struct Case {
        const char* level;
        const char* typed;
        const char* shown;
        const char* message;
    };
    const Case cases[] = {
        {"9", "050324", "05/03/2024", ""},
        {"9", "31022024", "31/02/2024", "Data inválida. Digite a data no formato 'dd/mm/aaaa'."},
        {"2", "01032026", "__/__/____", "Data inválida. Seu nível não permite digitar um data diferente de hoje."},
        {"1", "02032026", "02/03/2026", ""},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        core::UserLevel = c.level;
        d.type("\n5\n1\n10\n");
        ASSERT_EQ(d.focused(), &f.TxtData);
        const auto before = d.messages().size();
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(f.TxtData.text(), c.shown);
        if (*c.message) {
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &f.TxtData);
            // Erased by the clerk (a date the level refuses is erased
            // already), the box lets the screen be cleared.
            d.press(ui::Key::End);
            for (int i = 0; i < 10; ++i)
                d.press(ui::Key::Back);
        } else {
            EXPECT_EQ(d.messages().size(), before);
        }
        d.click(f.CmdLimpar);
    }
}

TEST_F(CashBook, F2TakesTheCalendarsDayAndFecharClosesOnlyByMouseOrEsc)
{
    auto& f = open();
    d.type("\n5\n1\n10\n");
    d.onModal("FrmCalen", [&](ui::Form& w) {
        core::SelectedCalendarDate = "01/03/2026";
        w.unload();
    });
    d.press(ui::Key::F2);
    EXPECT_EQ(f.TxtData.text(), "01/03/2026");
    EXPECT_EQ(d.focused(), &f.TxtObservacao);

    d.type(" ");              // no leading blank in the remark
    EXPECT_EQ(f.TxtObservacao.text(), "");
    d.moveMouse(f.CmdPesquisa7);
    EXPECT_EQ(f.Mensagem.caption(), "Abre uma janela de consulta de autorizadores cadastrados.");

    f.CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_TRUE(f.loaded());
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_TRUE(d.openWindows().empty());
}

TEST_F(CashBook, AStoredEntryOfAnotherDayKeepsItsDateForLowLevels)
{
    core::UserLevel = "1";
    store("000012");
    auto& f = open();
    d.type("12\n");
    d.click(f.TxtData);
    d.type("02032026");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Seu nível não permite digitar um data diferente da armazenada.");
    EXPECT_EQ(f.TxtData.text(), "__/__/____");
}

// Given up at the retry question: nothing stored, nothing handed to the
// bank, and the entry kept as typed, so that the next press stores it once.
TEST_F(CashBook, AnEntryGivenUpIsKeptAndTheNextPressStoresItOnce)
{
    auto& f = open();
    typeEntry("10");
    {
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f.CmdGravar);
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(f.TxtAutoriza.text(), "005");
    EXPECT_EQ(f.TxtValor.text(), "10,00");
    EXPECT_EQ(f.TxtObservacao.text(), "Pagamento De Luz");
    EXPECT_TRUE(f.CmdGravar.enabled());
    d.click(f.CmdGravar);
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(CashBook, TheReceiptPreviewsTheShownEntry)
{
    report::ReportFiles::installMissing(std::filesystem::path(shop.path()).parent_path().string(),
                                        DOLVEX_SOURCE_DIR "/reportfiles");
    store("000012", "1234.5");
    store("000013", "7");
    auto& f = open();
    d.type("12\n");
    std::string title, selection, logon;
    std::vector<std::string> page;
    d.onModal<core::VisRelatorio>([&](core::VisRelatorio& host) {
        d.advance(1);
        title = host.Title;
        selection = host.SelectionFormula;
        logon = host.Connect;
        if (host.loaded()) {
            page = host.CR.pageText();
            d.press(ui::Key::Escape);
        }
    });
    d.click(f.CmdImprimir);
    EXPECT_EQ(title, "Comprovante de Lançamento");
    EXPECT_EQ(selection, "{LancCaixa.Codigo} = '000012'");
    EXPECT_EQ(logon, "; UID=Admin; PSW=J4;");
    std::string all;
    for (const auto& line : page)
        all += line + "\n";
    EXPECT_NE(all.find("000012"), std::string::npos) << all;
    EXPECT_NE(all.find("1.234,50"), std::string::npos) << all;
    EXPECT_EQ(all.find("000013"), std::string::npos) << all;
}

// The receipt's logon is the installation's setting when it has one, handed
// over unchanged; a damaged settings file falls back to the usual logon.
TEST_F(CashBook, TheReceiptLogonIsASetting)
{
    store("000012", "10");
    const std::filesystem::path settings = std::filesystem::path(shop.path()).parent_path() / "Dolvex.json";
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Relatorios": {"Logon": "UID=loja;PWD=s3gr3do"}})", "UID=loja;PWD=s3gr3do"},
        {"{ damaged", "; UID=Admin; PSW=J4;"},
    };
    auto& f = open();
    for (const auto& [file, expected] : cases) {
        std::ofstream(settings) << file;
        d.click(f.TxtControle);
        d.type("12\n");
        std::string logon;
        d.onModal<core::VisRelatorio>([&](core::VisRelatorio& host) {
            logon = host.Connect;
            host.unload();
        });
        d.click(f.CmdImprimir);
        EXPECT_EQ(logon, expected);
    }
}

// An entry the last closing counted is never altered or deleted: the stored
// closing balance already holds it. Here the closing of 01/03 was stored by
// an earlier build, without marks, and counted every entry up to its day. A
// new entry dated on that day, or one made after it moved into it, is stored
// as after any closing and is the next closing's; either way the closed day
// stays as it was closed.
TEST_F(CashBook, EntriesTheLastClosingCountedAreRefused)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao, DataCaixa, SaldoCaixa) "
              "VALUES ('Loja', '2026-03-02', '2026-03-01', '100,00')");
    store("000007", "10", "2026-02-20");   // a closed day
    store("000008", "10", "2026-03-02");   // today, still open
    struct Case {
        const char* what;
        bool refused;
        std::function<void(FrmLancCaixa&)> act;
    };
    const Case cases[] = {
        {"a new entry dated on the closing day", false,
         [&](FrmLancCaixa& f) {
             d.type("\n5\n1\n30\n01032026");
             d.press(ui::Key::Tab);
             d.click(f.CmdGravar);
         }},
        {"altering an entry of a closed day", true,
         [&](FrmLancCaixa& f) {
             d.type("7\n");
             d.click(f.TxtValor);
             d.type("99\n");
             d.click(f.CmdAlterar);
         }},
        {"moving an open entry into a closed day", false,
         [&](FrmLancCaixa& f) {
             d.type("8\n");
             d.click(f.TxtData);
             d.type("01032026");
             d.press(ui::Key::Tab);
             d.click(f.CmdAlterar);
         }},
        {"deleting an entry of a closed day", true,
         [&](FrmLancCaixa& f) {
             d.type("7\n");
             d.answer(ui::mb::Yes);
             d.click(f.CmdExcluir);
         }},
    };
    const rt::Date closedDay{2026, 3, 1};
    const auto asClosed = finance::CashClosing::Build(shop.database(), closedDay).lines;
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rowsBefore = stored();
        c.act(f);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, "Atenção!!! O caixa deste dia já foi fechado.");
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(stored(), rowsBefore);
        } else {
            EXPECT_NE(stored(), rowsBefore);
        }
        EXPECT_EQ(finance::CashClosing::Build(shop.database(), closedDay).lines, asClosed);
        d.click(f.TxtControle);   // a click in the code box clears the screen
    }
    // The stored 100,00, the new credit of 30,00 dated 01/03 and the debit
    // of 10,00 moved there.
    EXPECT_EQ(finance::CashClosing::Build(shop.database(), closedDay.addDays(1)).openingBalance,
              *rt::Currency::parse("120"));
}

// The last closing counted the entries it found, whatever their day; one
// stored after it is the next closing's. Such an entry is altered and
// deleted like any open one, even moved to a day the closing covered, and
// the next closing stores what it became; an entry the closing counted stays
// refused. Either way the stored balance is the last one plus the entries
// not counted yet.
TEST_F(CashBook, AnEntryStoredAfterItsDaysClosingStaysOpenUntilTheNextClosing)
{
    shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao, DataCaixa, SaldoCaixa) "
              "VALUES ('Loja', '2026-03-02', '2026-02-28', '100,00')");
    auto alterAmount = [&](FrmLancCaixa& f) {
        d.click(f.TxtValor);
        d.type("99\n");
        d.click(f.CmdAlterar);
    };
    auto moveTo = [&](const char* day) {
        return [&, day](FrmLancCaixa& f) {
            d.click(f.TxtData);
            d.type(day);
            d.press(ui::Key::Tab);
            d.click(f.CmdAlterar);
        };
    };
    auto remove = [&](FrmLancCaixa& f) {
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
    };
    struct Case {
        const char* what;
        const char* code;
        std::function<void(FrmLancCaixa&)> act;
        bool refused;
        const char* closing;   // stored by the next closing
    };
    const Case cases[] = {
        {"the counted entry altered", "7", alterAmount, true, "115"},
        {"the counted entry moved to today", "7", moveTo("02032026"), true, "115"},
        {"the counted entry deleted", "7", remove, true, "115"},
        {"the later entry altered", "8", alterAmount, false, "189"},
        {"the later entry moved to today", "8", moveTo("02032026"), false, "115"},
        {"the later entry moved before the closing's day", "8", moveTo("27022026"), false, "115"},
        {"the later entry deleted", "8", remove, false, "90"},
    };
    auto& f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.exec("DELETE FROM LancCaixa");
        shop.exec("DELETE FROM SerieCodigo");
        shop.exec("UPDATE Parametros SET DataCaixa = '2026-02-28', SaldoCaixa = '100,00'");
        store("000007", "10", "2026-03-01");   // a debit of 10,00 the closing of 01/03 counts
        finance::CashSheet sheet{rt::Date(2026, 3, 1), {}, {}, {}};
        ASSERT_EQ(finance::CashClosing::Close(shop.database(), sheet), finance::CashClosing::Closing::Stored);
        ASSERT_EQ(finance::CashClosing::StoredBalance(shop.database()), *rt::Currency::parse("90"));

        // A credit of 25,00 dated 01/03, typed after that day's closing; the
        // code emptied drops what a refused case left typed over entry 7.
        d.click(f.TxtControle);
        d.press(ui::Key::Delete);
        d.type("\n5\n1\n25\n01032026");
        d.press(ui::Key::Tab);
        d.click(f.CmdGravar);
        const auto rowsBefore = stored();
        ASSERT_EQ(rowsBefore.size(), 2u);
        ASSERT_EQ(rowsBefore.back().substr(0, 25), "000008|25.00|2026-03-01|0");

        d.click(f.TxtControle);
        d.type(std::string(c.code) + "\n");
        const auto shown = d.messages().size();
        c.act(f);
        bool refusal = false;
        for (std::size_t i = shown; i < d.messages().size(); ++i)
            refusal = refusal || d.messages()[i].text == "Atenção!!! O caixa deste dia já foi fechado.";
        EXPECT_EQ(refusal, c.refused);
        EXPECT_EQ(stored() == rowsBefore, c.refused);

        const rt::Value notCounted = shop.database().scalar(
            "SELECT SUM(CASE Historico WHEN '001' THEN Valor ELSE -Valor END) FROM LancCaixa WHERE Codigo > '000007'");
        const rt::Currency expected = *rt::Currency::parse("90") + (notCounted.isNull() ? rt::Currency{}
                                                                                        : notCounted.toCurrency());
        finance::CashSheet today{rt::today(), {}, {}, {}};
        ASSERT_EQ(finance::CashClosing::Close(shop.database(), today), finance::CashClosing::Closing::Stored);
        EXPECT_EQ(finance::CashClosing::StoredBalance(shop.database()), expected);
        EXPECT_EQ(expected, *rt::Currency::parse(c.closing));
        d.click(f.TxtControle);
    }
}

}  // namespace
