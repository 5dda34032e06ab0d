/*
 * Drives the parameters window on a simulated desktop, with clicks, typed keys and message-box
 * answers given in advance, then checks both its boxes and the Parametros row. The table can hold
 * no row, a row emptied by a deletion or a filled row; the window treats the first two alike, and
 * buttons() tells them from the third as "G--" against "-AE". Tests of two workstations change the
 * row by SQL between open() and the click, so that the window acts on a display that is out of
 * date.
 */
#include "UserWindowsFixture.h"

#include "core/DatabaseErrors.h"
#include "core/FrmParametros.h"
#include "core/ShopDay.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

class Parameters : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        // Asked for the date at a day's first opening, the clerk types it.
        d.answerInputsAlways("Digite a data de hoje", [] { return rt::today().toBr(); });
        // The window looks company codes up in Empresa and empties its box when it finds none, so
        // 001 has to exist before a test types or stores it.
        database.execute("INSERT INTO Empresa (codigo, Empresa) VALUES ('001', 'Loja Centro')");
        d.start<coretest::FrmBase>();
    }
    core::FrmParametros& open() { return d.start<core::FrmParametros>(); }
    // Gives one string per row with the fields joined by "|": NULL reads as nothing between two
    // bars, a flag as Falso or Verdadeiro, a date as day/month/year. DiasJuros, DataCaixa and
    // SaldoCaixa are left out because the window does not show them; tests that care about them
    // query them separately.
    std::vector<std::string> stored() const
    {
        // Default is a keyword of SQL, so as a column name it has to stay in quotes here and in
        // the updates below.
        return rows("SELECT Titulo, Padrao, \"Default\", DiasBloqueio, Juros, DataAtualizacao, LocalPagamento, "
                    "Instrucoes, MensagemRodape, EmpresaPadrao FROM Parametros");
    }
    // The row as a deletion leaves it: only the last upkeep date of the fields listed by stored().
    std::vector<std::string> deleted() const { return {"|Falso|Falso|||02/03/2026||||"}; }
    // One place per button, in the order save, alter, delete, with "-" for a disabled one. "G--"
    // means that the window holds no stored parameters, "-AE" that it shows some.
    std::string buttons(const core::FrmParametros& f) const
    {
        std::string s;
        s += f.CmdGravar.enabled() ? "G" : "-";
        s += f.CmdAlterar.enabled() ? "A" : "-";
        s += f.CmdExcluir.enabled() ? "E" : "-";
        return s;
    }
};

TEST_F(Parameters, AnEmptyTableIsFilledBySaveWithTodayAsTheUpkeepDate)
{
    database.execute("DELETE FROM Parametros");
    auto& f = open();
    EXPECT_EQ(buttons(f), "G--");
    EXPECT_EQ(f.TxtTitulo.text(), "");
    d.press(ui::Key::Enter);   // title empty: on to Padrao
    EXPECT_EQ(d.focused(), &f.Padrao);
    // Each Enter moves on one step: the first leaves Padrao, 2 goes to the blocking days, 1.5 to
    // the rate, and the last 1 to the company box. The rate comes out as 1,50 and the company as
    // 001, since both are reshaped when their box is left.
    d.type("\n2\n1.5\nRua Direita, 10\nPagável em qualquer banco\nVolte sempre\n1\n");
    EXPECT_EQ(f.LblDescEmpresa.caption(), "Loja Centro");
    EXPECT_EQ(d.focused(), &f.CmdGravar);
    d.press(ui::Key::Enter);
    // The first field is empty because the title was skipped, and Default is Verdadeiro without
    // having been clicked. The upkeep date was not typed either; the save supplies it.
    EXPECT_EQ(stored(), std::vector<std::string>{"|Falso|Verdadeiro|2|1,50|02/03/2026|Rua Direita, 10|Pagável em "
                                                 "qualquer banco|Volte sempre|001"});
    // The same window passes from saving to altering without being opened again.
    EXPECT_EQ(buttons(f), "-AE");
    EXPECT_TRUE(f.Default.value());
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
    EXPECT_EQ(f.TxtJuros.text(), "1,50");
    EXPECT_EQ(f.TxtEmpresa.text(), "001");
    EXPECT_EQ(d.focused(), &f.TxtTitulo);
}

// The screen shows no parameters (none stored, or what a deletion left) and
// another workstation stores some before the clerk's Gravar: nothing of the
// screen is written over them.
TEST_F(Parameters, ASaveOverParametersStoredElsewhereMeanwhileIsRefused)
{
    const struct {
        const char* shown;
        const char* before;
    } cases[] = {
        {"no row", "DELETE FROM Parametros"},
        {"the row a deletion left",
         "UPDATE Parametros SET Titulo = NULL, Padrao = 0, \"Default\" = 0, DiasBloqueio = NULL, Juros = NULL, "
         "LocalPagamento = NULL, Instrucoes = NULL, MensagemRodape = NULL, EmpresaPadrao = NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        database.execute(c.before);
        auto& f = open();
        ASSERT_EQ(buttons(f), "G--");
        // The title, an Enter that passes over Padrao, then 3 as the blocking days: the clerk has
        // unsaved work on the screen when the other row arrives.
        d.type("loja nova\n\n3\n");
        // Deleting and inserting serves both cases; an update would find nothing to change in the
        // one without a row.
        database.execute("DELETE FROM Parametros");
        database.execute("INSERT INTO Parametros (Titulo, Padrao, \"Default\", DiasBloqueio, Juros, DataAtualizacao) "
                         "VALUES ('Loja Matriz', 1, 0, 5, '2,00', ?)",
                         {rt::Date(2026, 3, 2)});
        // Read back after the insert, so the comparison after the click covers each listed field
        // of the other workstation's row.
        const auto elsewhere = stored();
        d.clearMessages();
        d.click(f.CmdGravar);
        EXPECT_EQ(d.lastMessage().text, core::RecordChangedElsewhereText);
        EXPECT_EQ(stored(), elsewhere);
        // The refusal leaves the clerk's typing on the screen, here in the proper case the title
        // box gave it.
        EXPECT_EQ(f.TxtTitulo.text(), "Loja Nova");
        // Unloaded so that the next pass loads the window afresh from its own starting row.
        f.unload();
    }
}

TEST_F(Parameters, AlteringKeepsTheUpkeepDateAndTakesEffectAtOnce)
{
    // A day ahead (a workstation past midnight typed it and ran the upkeep),
    // this one a few minutes before midnight: a day the shop trusts.
    database.execute("UPDATE Parametros SET DataAtualizacao = ?, Juros = '2,5', EmpresaPadrao = '001', DiasJuros = 7",
                     {rt::Date(2026, 3, 3)});
    {
        // Lives until the closing brace, so it covers this one insert and none of the window's own
        // writes.
        const core::UndatedWrite asTheOtherStationStoredIt;
        database.execute("INSERT INTO EstacaoData (Estacao, Confirmado, Gerente, Hora) VALUES ('OUTRA', ?, '', ?)",
                         {rt::Date(2026, 3, 3), rt::DateTime(rt::Date(2026, 3, 3), 0, 5)});
    }
    // This clock says 23:50 on 2 March while the other station's entry is from 00:05 on 3 March,
    // fifteen minutes later. The stored upkeep date is therefore one day ahead of this workstation
    // when the window opens.
    d.clock().set(rt::DateTime(rt::Date(2026, 3, 2), 23, 50));
    auto& f = open();
    EXPECT_EQ(buttons(f), "-AE");
    EXPECT_EQ(f.TxtTitulo.text(), "KESMOR SOFTWARES");
    EXPECT_TRUE(f.Default.value());
    EXPECT_FALSE(f.Padrao.value());
    EXPECT_EQ(f.TxtJuros.text(), "2,50");
    EXPECT_EQ(f.TxtData.text(), "03/03/2026");
    EXPECT_EQ(f.LblDescEmpresa.caption(), "Loja Centro");
    f.TxtTitulo.setText("");
    d.type("loja modelo");
    EXPECT_EQ(f.TxtTitulo.text(), "Loja Modelo");
    // Choosing Padrao also clears Default, as the stored row below shows.
    d.click(f.Padrao);
    // Another workstation changes what this clerk leaves alone: it stands,
    // and the rate shown as 2,50 stays as stored.
    database.execute("UPDATE Parametros SET DiasBloqueio = 9, Instrucoes = 'Outra estação'");
    d.click(f.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Dados atualizado com êxito!");
    // The new title is in force before the success message appears, so that message already
    // carries it.
    EXPECT_EQ(d.lastMessage().title, "Loja Modelo");
    EXPECT_EQ(core::MessageTitle, "Loja Modelo");
    // Only the title and the two flags come from this clerk. The 9 and "Outra estação" are the
    // other workstation's, the rate is still 2,5 and not the 2,50 on the screen, and the date
    // remains 3 March although the clock here says 2 March.
    EXPECT_EQ(stored(), std::vector<std::string>{"Loja Modelo|Verdadeiro|Falso|9|2,5|03/03/2026||Outra estação|"
                                                 "|001"});
    EXPECT_EQ(rows("SELECT DiasJuros FROM Parametros"), std::vector<std::string>{"7"});
    EXPECT_EQ(d.focused(), &f.TxtTitulo);
    EXPECT_EQ(f.TxtTitulo.backColor(), ui::colors::DarkBlue);
}

TEST_F(Parameters, NumberBoxesTakeOnlyWhatTheyShould)
{
    auto& f = open();
    struct Row {
        // A pointer to member lets one table drive three different boxes of the same window.
        ui::TextBox core::FrmParametros::*box;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    };
    // While typing, a point becomes a comma, and letters and a second comma are dropped; the day
    // box takes no separator at all, so "3x0." gives 30. On leaving, the rate gets two decimals
    // (1,5 becomes 1,50), the company three digits (1 becomes 001), and a lone comma, being no
    // number, is emptied.
    const Row table[] = {
        {&core::FrmParametros::TxtJuros, ".", ",", ""},
        {&core::FrmParametros::TxtJuros, "1.5", "1,5", "1,50"},
        {&core::FrmParametros::TxtJuros, "1,5,", "1,5", "1,50"},
        {&core::FrmParametros::TxtJuros, "1a2", "12", "12,00"},
        {&core::FrmParametros::TxtDiasBloqueio, "2", "2", "2"},
        {&core::FrmParametros::TxtDiasBloqueio, "3x0.", "30", "30"},
        {&core::FrmParametros::TxtEmpresa, "1b", "1", "001"},
    };
    for (const Row& row : table) {
        ui::TextBox& box = f.*row.box;
        // The box still holds the previous row's result, which would otherwise mix with the new
        // keys.
        box.setText("");
        d.click(box);
        d.type(row.typed);
        EXPECT_EQ(box.text(), row.whileTyping) << row.typed;
        // Clicking another box makes this one lose the focus, which is when its text gets its
        // final form.
        d.click(f.TxtRodape);
        EXPECT_EQ(box.text(), row.afterLeaving) << row.typed;
    }
    // A comma typed over a selection holding the comma replaces it.
    f.TxtJuros.setText("1,5");
    d.click(f.TxtJuros);
    // Entering the box selects its whole text; the comma typed next depends on that to be
    // accepted.
    EXPECT_EQ(f.TxtJuros.selText(), "1,5");
    d.type(",");
    EXPECT_EQ(f.TxtJuros.text(), ",");
}

TEST_F(Parameters, DeletionAsksFirst)
{
    auto& f = open();
    // The answer has to be waiting before the click, because the question is asked and answered
    // inside it.
    d.answer(ui::mb::No);
    d.click(f.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina os dados dos parâmetros atuais?");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(buttons(f), "-AE");
    // Written after the window was opened, yet the deletion still goes through, since none of
    // these three fields is on display.
    database.execute("UPDATE Parametros SET DiasJuros = 7, DataCaixa = '2026-03-01', SaldoCaixa = '1.234,56'");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    // What the window shows is gone; what it never shows stays for the
    // parameters saved next.
    EXPECT_EQ(stored(), deleted());
    EXPECT_EQ(rows("SELECT DiasJuros, DataCaixa, SaldoCaixa FROM Parametros"),
              std::vector<std::string>{"7|01/03/2026|1.234,56"});
    EXPECT_EQ(buttons(f), "G--");
    EXPECT_EQ(f.TxtTitulo.text(), "");
    EXPECT_FALSE(f.Default.value());
    // The title read at the opening stays until the database is opened again.
    EXPECT_EQ(core::MessageTitle, "KESMOR SOFTWARES");
    // Opened again, the row left holds no parameters.
    f.unload();
    auto& again = open();
    EXPECT_EQ(buttons(again), "G--");
    EXPECT_EQ(again.TxtTitulo.text(), "");
    EXPECT_EQ(core::MessageTitle, "KESMOR SOFTWARES");
    again.TxtTitulo.setText("Loja Modelo");
    // The save fills the row that the deletion left instead of starting a new one, which is how
    // the cash fields and DiasJuros come through to the query below.
    d.click(again.CmdGravar);
    EXPECT_EQ(buttons(again), "-AE");
    EXPECT_EQ(rows("SELECT Titulo, DiasJuros, DataCaixa, SaldoCaixa FROM Parametros"),
              std::vector<std::string>{"Loja Modelo|7|01/03/2026|1.234,56"});
}

TEST_F(Parameters, ATitleEditedBeforeTheDeletionStillDeletesTheRowShown)
{
    // The check against changes made elsewhere uses the row as it was loaded, not the boxes, so
    // the clerk's own unsaved title does not count as a change.
    auto& f = open();
    d.type("Outro");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    EXPECT_EQ(stored(), deleted());
}

// Another workstation writes the parameters row between the display and
// the deletion: parameters changed there are not emptied unseen, while a
// cash closing stored meanwhile (fields this window never shows) lets the
// deletion go on and stands.
TEST_F(Parameters, TheDeletionDecidesOnTheRowShown)
{
    const struct {
        const char* elsewhere;
        // True when a field on display differs from what was loaded. That includes the third case,
        // where the other workstation has already emptied the row.
        bool refused;
    } cases[] = {
        {"UPDATE Parametros SET Titulo = 'Loja Matriz'", true},
        {"UPDATE Parametros SET Juros = '3,00', EmpresaPadrao = '001'", true},
        {"UPDATE Parametros SET Titulo = NULL, Padrao = 0, \"Default\" = 0, DiasBloqueio = NULL, Juros = NULL, "
         "LocalPagamento = NULL, Instrucoes = NULL, MensagemRodape = NULL, EmpresaPadrao = NULL",
         true},
        {"UPDATE Parametros SET DataCaixa = '2026-03-01', SaldoCaixa = '1.234,56'", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        // Earlier passes leave the row changed or emptied, so each starts by putting the shown
        // values back. An update is enough because no case removes the row.
        database.execute("UPDATE Parametros SET Titulo = 'Loja Centro', Padrao = 1, \"Default\" = 0, "
                         "Juros = '2,00', DataCaixa = NULL, SaldoCaixa = NULL");
        auto& f = open();
        ASSERT_EQ(buttons(f), "-AE");
        testsupport::RunElsewhere(database.path(), c.elsewhere);
        // Taken after the other workstation's write and with all columns, so a refused deletion
        // must leave even the fields not shown as they were.
        const auto elsewhere = rows("SELECT * FROM Parametros");
        d.clearMessages();
        // The count runs on across passes, so only the difference is compared.
        const int beeps = d.beeps();
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, core::RecordChangedElsewhereText);
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.beeps(), beeps + 1);
            EXPECT_EQ(rows("SELECT * FROM Parametros"), elsewhere);
            EXPECT_EQ(buttons(f), "-AE");
            EXPECT_EQ(f.TxtTitulo.text(), "Loja Centro");
        } else {
            // The question is still the last message, so no refusal followed it.
            EXPECT_EQ(d.lastMessage().text, "Elimina os dados dos parâmetros atuais?");
            EXPECT_EQ(stored(), deleted());
            EXPECT_EQ(rows("SELECT DataCaixa, SaldoCaixa FROM Parametros"),
                      std::vector<std::string>{"01/03/2026|1.234,56"});
            EXPECT_EQ(buttons(f), "G--");
        }
        // Refused or carried out, the deletion must not leave its transaction open.
        EXPECT_FALSE(core::AppDatabase.inTransaction());
        f.unload();
    }
}

TEST_F(Parameters, CompanyBox)
{
    auto& f = open();
    d.click(f.TxtEmpresa);
    // Not registered: asked, and No leaves the box empty.
    d.answer(ui::mb::No);
    d.type("7\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta empresa não está cadastrada. Deseja cadastrar?");
    EXPECT_EQ(f.TxtEmpresa.text(), "");
    // Yes opens the company register, which hands back the code it saved.
    {
        // Stands in for the company register until the closing brace. It stores the company first
        // and then leaves the code in SelectedCompanyCode, where the parameters window picks it
        // up.
        core::WindowOverride registerStandIn("FrmEmpresa", [this] {
            database.execute("INSERT INTO Empresa (codigo, Empresa) VALUES ('007', 'Loja Sete')");
            core::SelectedCompanyCode = "007";
        });
        d.answer(ui::mb::Yes);
        d.type("7\n");
    }
    EXPECT_EQ(f.TxtEmpresa.text(), "007");
    EXPECT_EQ(f.LblDescEmpresa.caption(), "Loja Sete");
    // A row is stored, so the focus goes on to the alter button; with an empty table it goes to
    // the save button instead.
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    // The shared code is emptied once it has been taken, so it cannot pass for the result of a
    // later lookup.
    EXPECT_EQ(core::SelectedCompanyCode, "");
    // Leaving the box with an unknown code.
    d.click(f.TxtEmpresa);
    // Leaving the box by mouse only reports the unknown code, whereas Enter offers to register it.
    f.TxtEmpresa.setText("9");
    d.click(f.TxtRodape);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta empresa não está cadastrada.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f.TxtEmpresa.text(), "");
    // The focus returns to the company box although the click was on another one.
    EXPECT_EQ(d.focused(), &f.TxtEmpresa);
    // The lookup picture.
    {
        core::WindowOverride lookupStandIn("PesquisaEmpresa", [] { core::SelectedCompanyCode = "001"; });
        d.click(f.CmdEmpresa);
    }
    EXPECT_EQ(f.TxtEmpresa.text(), "001");
    EXPECT_EQ(f.LblDescEmpresa.caption(), "Loja Centro");
}

TEST_F(Parameters, AStoredCompanyNoLongerRegisteredIsReportedAtTheOpening)
{
    // SetUp registers only 001, so 005 stands for a company that is gone.
    database.execute("UPDATE Parametros SET EmpresaPadrao = '005'");
    auto& f = open();
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta empresa não está cadastrada.");
    EXPECT_EQ(f.TxtEmpresa.text(), "");
}

TEST_F(Parameters, TheCloseButtonWantsTheMouse)
{
    auto& f = open();
    d.click(f.TxtRodape);
    // Enter on the focused button only shows the hint and leaves the window open; the click
    // further down is what closes it.
    f.CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f.Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_TRUE(d.isOpen("FrmParametros"));
    d.click(f.CmdFechar);
    EXPECT_FALSE(d.isOpen("FrmParametros"));
}

} // namespace
