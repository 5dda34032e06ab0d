// The employee register: codes from the series at the moment of saving, the
// save, alteration and deletion paths with their refusals and failures, every
// column carried through the screen, the fields' rules, the position,
// department and bank boxes, and the employee sheet handed to the printer.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "customers/FrmFamiliar.h"
#include "staff/EmployeeRecord.h"
#include "support/MoneyBoxCases.h"
#include "staff/FrmFuncionario.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/db/SqlFunctions.h"

namespace {

using staff::EmployeeRecord;
using staff::FrmFuncionario;

// A printer that also notes what the report host was asked for.
class HostCapture : public print::PrintOutput {
public:
    // The report window's fields are copied while it is loaded, because they cannot be read once
    // it is gone. A document that arrives without that window is still kept but adds no request,
    // so the two lists need not have the same length.
    void submit(const print::PageDocument& document) override
    {
        if (auto* vis = ui::Instance<core::VisRelatorio>::ifLoaded())
            requests.push_back({vis->Title, vis->FileName, vis->SelectionFormula});
        documents.push_back(document);
    }
    // Holds its own strings, so a test can read them after the report window has closed.
    struct Request {
        std::string title, file, selection;
    };
    std::vector<Request> requests;
    std::vector<print::PageDocument> documents;
};

// The constructor seeds what the employee screen looks up, and each test then adds its employees,
// opens the window and drives it with keys and clicks. Typed entries pass through the boxes'
// rules; values set with setText skip the keys, which the tests use to reach a given state at
// once. Results are read on three sides: the screen, the table and the global that hands a code to
// a caller. The shop is declared before the driver, so the database is still there when the driver
// is destroyed.
class EmployeeRegister : public ::testing::Test {
protected:
    // Members are built before this body runs, so the tables exist when the rows go in. The sheet
    // test needs the report files copied here, and the codes 007, 002, 001 and 237 are the ones
    // that the lookup tests type.
    EmployeeRegister()
    {
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('007', 'Vendedor')");
        shop.exec("INSERT INTO Departamento (codigo, descricao) VALUES ('002', 'Loja')");
        shop.exec("INSERT INTO Banco (codigo, abreviacao) VALUES ('001', 'BB'), ('237', 'Bradesco')");
        // Each bank has one branch, so 5678 is a real branch that must still be refused under bank
        // 001.
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro'), "
                  "('237', '5678', 'Norte')");
    }
    // Writes past the screen, with only a code, a name, an admission and a salary. The rest stays
    // NULL, and the screen shows the salary as 1.000,00 and the admission as 02/01/2020.
    void employee(const std::string& code, const std::string& name)
    {
        shop.exec("INSERT INTO Funcionarios (codigo, nome, dataadmissao, salario) VALUES (?, ?, '2020-01-02', 1000)",
                  {code, name});
    }
    // Each row becomes code, bar and name, so one comparison checks both which employees exist and
    // what they are called.
    std::vector<std::string> codes() const
    {
        return shop.rows("SELECT codigo || '|' || nome FROM Funcionarios ORDER BY codigo");
    }
    FrmFuncionario& open() { return d.start<FrmFuncionario>(); }
    // From the code box: a new employee with the four required fields.
    void typeNew(const std::string& name = "maria souza")
    {
        // Enter accepts the proposed code, the name is typed, and Enter leaves it. The two
        // required values are then set without keys, so the focus never enters their boxes and
        // their leaving rules do not run.
        d.type("\n" + name + "\n");
        f().TxtDataAdmissao.setText("01/02/2024");
        f().TxtSalario.setText("1.500,00");
    }
    // Looks the window up again on each call, so the helpers need no pointer set by open.
    FrmFuncionario& f() { return ui::form<FrmFuncionario>(); }
    // Compared as a whole, in the order save, alter, delete, print, clear. Alter, delete and print
    // go together: they are enabled when a stored employee is shown, and save when a new one is
    // typed.
    struct Buttons {
        bool gravar, alterar, excluir, imprimir, limpar;
        bool operator==(const Buttons&) const = default;
    };
    Buttons buttons() { return {f().CmdGravar.enabled(), f().CmdAlterar.enabled(), f().CmdExcluir.enabled(),
                                f().CmdImprimir.enabled(), f().CmdLimpar.enabled()}; }

    // Keep the shop above the driver: members are destroyed in reverse order, and the driver must
    // go first.
    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d;
};

TEST_F(EmployeeRegister, ANewEmployeeTakesTheNextCodeWhenSaved)
{
    auto& w = open();
    EXPECT_EQ(w.TxtCodigo.text(), "001");
    typeNew();
    EXPECT_EQ(w.TxtFuncionario.text(), "Maria Souza");
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false, true}));
    d.click(w.CmdGravar);
    EXPECT_EQ(codes(), (std::vector<std::string>{"001|Maria Souza"}));
    EXPECT_EQ(core::SelectedEmployeeCode, "001");
    // A successful save empties the screen and disables all five buttons, which is how the tests
    // tell it from a refused one, where the typing stays.
    EXPECT_EQ(w.TxtFuncionario.text(), "");
    EXPECT_EQ(buttons(), (Buttons{false, false, false, false, false}));

    // 001 to 005 stored and 009 typed: stored as 006.
    for (const char* c : {"002", "003", "004", "005"})
        employee(c, std::string("Funcionario ") + c);
    d.click(w.TxtCodigo);
    // 9 lies above the next code, 006, so it is not kept; the expected last row shows the code
    // really given.
    d.type("9\njoao lima\n");
    w.TxtDataAdmissao.setText("01/02/2024");
    w.TxtSalario.setText("900");
    d.click(w.CmdGravar);
    EXPECT_EQ(codes().back(), "006|Joao Lima");

    // The highest deleted: its code is never issued again.
    shop.exec("DELETE FROM Funcionarios WHERE codigo = '006'");
    // The keys move the focus on and back after the deletion, giving the screen the chance to
    // propose afresh. The rows alone end at 005 and would give 006, yet 007 must stand.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    d.press(ui::Key::Tab, ui::Mod::Shift);
    EXPECT_EQ(w.TxtCodigo.text(), "007");
}

// With 001 to 004 and 006 stored, the next code is 007. A typed 50 falls back to it, 5 is the gap
// and stays, 3 is stored and is shown, and 1x is no number, so it gives 007 and not 001.
TEST_F(EmployeeRegister, LeavingTheCodeBoxKeepsAFreeCodeAndReplacesOneAboveTheNext)
{
    for (const char* c : {"001", "002", "003", "004", "006"})
        employee(c, std::string("Funcionario ") + c);
    auto& w = open();
    struct Case {
        const char* typed;
        const char* shown;
        Buttons state;
    } cases[] = {
        {"50", "007", {true, false, false, false, true}},
        {"5", "005", {true, false, false, false, true}},
        {"3", "003", {false, true, true, true, true}},
        {"1x", "007", {true, false, false, false, true}},
    };
    // All cases run on one window, so each starts from what the one before left. The last begins
    // with a stored employee on the screen and must end as a new one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.click(w.TxtCodigo);
        d.type(c.typed);
        d.press(ui::Key::Tab);
        EXPECT_EQ(w.TxtCodigo.text(), c.shown);
        EXPECT_EQ(buttons(), c.state);
    }
}

TEST_F(EmployeeRegister, ACodeTakenMeanwhileAndTheEndOfTheSeries)
{
    auto& w = open();
    typeNew();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(shop.path().c_str(), &other), SQLITE_OK);
    // SQLite keeps such functions per connection and not in the file, so this second connection
    // has to be given its own before it writes to the table.
    db::SqlFunctions::registerOn(other);
    ASSERT_EQ(sqlite3_exec(other, "INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'Outro')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // The screen still proposes 001, which the other connection has just taken. The code is
    // settled at the save, so the clerk's employee goes in as 002 and the taken row stays
    // untouched.
    d.click(w.CmdGravar);
    EXPECT_EQ(codes(), (std::vector<std::string>{"001|Outro", "002|Maria Souza"}));
    EXPECT_EQ(core::SelectedEmployeeCode, "002");

    // Codes have three digits, so with 999 marked as issued none is left. Marking it avoids having
    // to store hundreds of rows.
    core::MarkCodeIssued(shop.database(), "Funcionarios", 999);
    // The first save left 002 here; without the clearing, the last check could not tell whether
    // the failed save had written it.
    core::SelectedEmployeeCode.clear();
    typeNew("ana");
    d.click(w.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novos funcionários.");
    EXPECT_EQ(codes().size(), 2u);
    // The typed name stays on the screen, and the row count of two shows that nothing was stored.
    EXPECT_EQ(w.TxtFuncionario.text(), "Ana");
    EXPECT_EQ(core::SelectedEmployeeCode, "");
}

TEST_F(EmployeeRegister, TheCommandsRefuseAndWriteAsTheScreenSays)
{
    employee("001", "Jose Lima");
    employee("002", "Joao Silva");
    auto& w = open();
    // The cases share one database and one window and must keep their order: rows lists the whole
    // table after a case, which is also where the next one starts. The rename, for instance, gives
    // 001 the longer name that later cases expect, and 002 has to survive the deletion answered No
    // to be deleted in the next.
    struct Case {
        const char* name;
        // Captures the window by reference and runs later in the loop, when the screen is clear
        // and the focus stands in the code box.
        std::function<void()> act;
        const char* message;
        // The whole table, so a write to the wrong employee is caught as well as a missing one.
        std::vector<std::string> rows;
        std::string nameAfter;   // the screen kept or cleared
        // An empty text means that no code may reach a caller; in this table only the rename hands
        // one back.
        std::string handedBack;
    } cases[] = {
        {"code missing",
         [&] { typeNew(); w.TxtCodigo.setText(""); d.click(w.CmdGravar); },
         "O campo do código do funcionário não deve ficar vazio.", {"001|Jose Lima", "002|Joao Silva"},
         "Maria Souza", ""},
        {"admission missing",
         [&] { typeNew(); w.TxtDataAdmissao.setText("__/__/____"); d.click(w.CmdGravar); },
         "O campo referente a data de admissão do funcionário não deve ficar vazio.",
         {"001|Jose Lima", "002|Joao Silva"}, "Maria Souza", ""},
        {"salary missing",
         [&] { typeNew(); w.TxtSalario.setText(""); d.click(w.CmdGravar); },
         "O campo referente ao salário do funcionário não deve ficar vazio.", {"001|Jose Lima", "002|Joao Silva"},
         "Maria Souza", ""},
        {"duplicate name",
         [&] { typeNew(); w.TxtFuncionario.setText("Joao Silva"); d.click(w.CmdGravar); },
         "Atenção!!! Você esta tentando gravar o nome de um funcionário já cadastrado no sistema com outro "
         "código. VERIFIQUE!!!",
         {"001|Jose Lima", "002|Joao Silva"}, "", ""},
        {"rename",
         [&] { d.type("1\n"); w.TxtFuncionario.setText("Jose Lima Neto"); d.click(w.CmdAlterar); },
         "", {"001|Jose Lima Neto", "002|Joao Silva"}, "", "001"},
        {"code changed only",
         [&] { d.type("1\n"); w.TxtCodigo.setText("002"); d.click(w.CmdAlterar); },
         "Atenção!!! Você esta tentando gravar o nome de um funcionário já cadastrado no sistema com outro "
         "código. VERIFIQUE!!!",
         {"001|Jose Lima Neto", "002|Joao Silva"}, "", ""},
        {"both changed",
         [&] { d.type("1\n"); w.TxtCodigo.setText("009"); w.TxtFuncionario.setText("Novo"); d.click(w.CmdAlterar); },
         "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer modificações ou exclusão no "
         "mesmo registro.",
         {"001|Jose Lima Neto", "002|Joao Silva"}, "", ""},
        // No leaves the employee shown.
        {"delete answered No",
         [&] { d.type("2\n"); d.answer(ui::mb::No); d.click(w.CmdExcluir); },
         "Deseja excluir o registro atual?", {"001|Jose Lima Neto", "002|Joao Silva"}, "Joao Silva", ""},
        {"delete",
         [&] { d.type("2\n"); d.answer(ui::mb::Yes); d.click(w.CmdExcluir); },
         "Deseja excluir o registro atual?", {"001|Jose Lima Neto"}, "", ""},
        // A code never registered deletes nothing, says nothing and clears.
        {"delete a code never registered",
         [&] { d.type("1\n"); w.TxtCodigo.setText("009"); d.answer(ui::mb::Yes); d.click(w.CmdExcluir); },
         "Deseja excluir o registro atual?", {"001|Jose Lima Neto"}, "", ""},
        // The employee shown, changed meanwhile elsewhere: refused, kept.
        {"delete the employee shown, changed meanwhile",
         [&] {
             d.type("1\n");
             // The change comes after the employee was loaded and touches only the address, which
             // codes does not show. So the deletion must compare more than the code and the name
             // to notice it.
             testsupport::RunElsewhere(shop.path(),
                                       "UPDATE Funcionarios SET endereco = 'Rua B 2' WHERE codigo = '001'");
             d.answer(ui::mb::Yes);
             d.click(w.CmdExcluir);
         },
         core::RecordChangedElsewhereText, {"001|Jose Lima Neto"}, "Jose Lima Neto", ""},
        // The employee shown, deleted meanwhile elsewhere: told, screen kept.
        {"delete the employee shown, gone meanwhile",
         [&] {
             d.type("1\n");
             // Deleted after it was shown, so the screen still holds an employee that the table
             // has lost. The table is then empty, which is why the next case inserts its own two.
             shop.exec("DELETE FROM Funcionarios WHERE codigo = '001'");
             d.answer(ui::mb::Yes);
             d.click(w.CmdExcluir);
         },
         "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!", {}, "Jose Lima Neto", ""},
        // A stored employee's code typed over the one shown deletes neither.
        {"delete a stored code typed over the one shown",
         [&] {
             employee("003", "Ana Reis");
             employee("004", "Rui Melo");
             d.type("3\n");
             // Set without a key, so employee 003 stays loaded under the code 004. Deleting by the
             // text of the box would remove an employee the clerk never saw.
             w.TxtCodigo.setText("004");
             d.answer(ui::mb::Yes);
             d.click(w.CmdExcluir);
         },
         "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer modificações ou exclusão no "
         "mesmo registro.",
         {"003|Ana Reis", "004|Rui Melo"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages, the handed-back code and the screen are all reset before each case, so what is
        // checked afterwards comes from this case alone. The click on the code box comes last
        // because the cases begin by typing there.
        d.clearMessages();
        core::SelectedEmployeeCode.clear();
        d.click(w.CmdLimpar);
        d.click(w.TxtCodigo);
        c.act();
        // A case without a message expects an empty text, so an unexpected message fails as surely
        // as a wrong one.
        EXPECT_EQ(d.messages().empty() ? std::string() : d.lastMessage().text, c.message);
        EXPECT_EQ(codes(), c.rows);
        EXPECT_EQ(w.TxtFuncionario.text(), c.nameAfter);
        EXPECT_EQ(core::SelectedEmployeeCode, c.handedBack);
    }
}

// Another workstation stores the name this screen is writing: while the
// save's retry question is open, or after the screen showed the employee it
// alters. The name is sought inside the write, refused after the rollback,
// and nothing is written.
TEST_F(EmployeeRegister, ANameStoredElsewhereMeanwhileIsRefusedInsideTheWrite)
{
    const std::string duplicate = "Atenção!!! Você esta tentando gravar o nome de um funcionário já cadastrado no "
                                  "sistema com outro código. VERIFIQUE!!!";
    employee("001", "Jose Lima");
    auto& w = open();
    typeNew();
    {
        auto locked = std::make_unique<testsupport::OtherWorkstation>(shop.path());
        // The first attempt fails on the lock and opens the question. While it is open, the lock
        // goes and the other workstation stores the same name, so the second attempt finds a
        // duplicate that was not there when the save began.
        d.whileAsking("Atenção!!! Ocorreu um erro na gravação", [&] {
            // The lock must go first, or the insertion on the next line would be blocked by it
            // too.
            locked.reset();
            testsupport::RunElsewhere(shop.path(),
                                      "INSERT INTO Funcionarios (codigo, nome) VALUES ('002', 'Maria Souza')");
        });
        d.answer(ui::mb::Yes);
        d.click(w.CmdGravar);
    }
    EXPECT_EQ(d.lastMessage().text, duplicate);
    // 002 belongs to the other workstation's row; the clerk's employee would have been a second
    // row of that name.
    EXPECT_EQ(codes(), (std::vector<std::string>{"001|Jose Lima", "002|Maria Souza"}));
    EXPECT_EQ(core::SelectedEmployeeCode, "");
    EXPECT_EQ(w.TxtFuncionario.text(), "");

    d.clearMessages();
    d.click(w.TxtCodigo);
    d.type("1\n");
    w.TxtFuncionario.setText("Ana Reis");
    // The name is stored after the employee was loaded and retyped, so a check made only while the
    // screen was being filled would miss it.
    testsupport::RunElsewhere(shop.path(), "INSERT INTO Funcionarios (codigo, nome) VALUES ('003', 'Ana Reis')");
    d.click(w.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, duplicate);
    EXPECT_EQ(codes(), (std::vector<std::string>{"001|Jose Lima", "002|Maria Souza", "003|Ana Reis"}));
    EXPECT_EQ(core::SelectedEmployeeCode, "");
    // A refusal from inside a write has to close its transaction; one left open would hold back
    // later writes.
    EXPECT_FALSE(shop.database().inTransaction());
}

// Another workstation changes an employee the screen shows, the clerk
// another field: both changes stand. Nothing changed on the screen, the
// alteration leaves the row exactly as it was stored.
TEST_F(EmployeeRegister, AnAlterationWritesOnlyTheFieldsTheClerkChanged)
{
    auto& w = open();
    // Each case pairs a change made elsewhere with a change made here to another column, and row
    // gives both results. In the third, the untouched phone must stay NULL, although its box shows
    // a mask.
    const struct {
        const char* what;
        const char* elsewhere;
        std::function<void()> here;
        const char* row;   // nome|telefone|endereco|salario afterwards
    } cases[] = {
        {"salary raised elsewhere, phone here", "UPDATE Funcionarios SET salario = 1800",
         [&] { w.TxtTelefone.setText("(62)3333-4444"); }, "Jose Lima|(62)3333-4444|Rua A|1800.00"},
        {"phone elsewhere, salary here", "UPDATE Funcionarios SET telefone = '(62)3222-1111'",
         [&] { w.TxtSalario.setText("2.000,00"); }, "Jose Lima|(62)3222-1111|Rua A|2000.00"},
        {"address elsewhere, name here", "UPDATE Funcionarios SET endereco = 'Rua B'",
         [&] { w.TxtFuncionario.setText("Jose Lima Neto"); }, "Jose Lima Neto|NULL|Rua B|1000.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is reduced to one fresh row each time, since the updates made elsewhere have
        // no condition and would change every employee.
        shop.exec("DELETE FROM Funcionarios");
        shop.exec("INSERT INTO Funcionarios (codigo, nome, endereco, dataadmissao, salario) "
                  "VALUES ('001', 'Jose Lima', 'Rua A', '2020-01-02', 1000)");
        d.clearMessages();
        d.click(w.CmdLimpar);
        d.click(w.TxtCodigo);
        d.type("1\n");
        // Proves that the old salary was loaded before the other workstation writes. If the
        // employee were read after that change, the test would pass without showing anything.
        ASSERT_EQ(w.TxtSalario.text(), "1.000,00");
        c.here();
        testsupport::RunElsewhere(shop.path(), c.elsewhere);
        d.click(w.CmdAlterar);
        EXPECT_TRUE(d.messages().empty());
        // In SQL, joining a text with NULL gives NULL, so the phone is replaced by a word to keep
        // the row readable. Two fixed decimals make the salary's text independent of how the
        // number is stored.
        EXPECT_EQ(shop.rows("SELECT nome || '|' || IFNULL(telefone, 'NULL') || '|' || endereco || '|' || "
                            "printf('%.2f', salario) FROM Funcionarios"),
                  std::vector<std::string>{c.row});
    }

    // Every column, as SQLite holds it, before and after an alteration that
    // changed nothing: empty phones stay empty, not the mask's prompt.
    std::string everyColumn;
    // The column list comes from the record itself, so a column added later is covered too.
    // SQLite's quote writes NULL, an empty text and a number differently, and that is the
    // difference looked for here.
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns())
        everyColumn += std::string(everyColumn.empty() ? "" : " || '|' || ") + "quote(" + c.name + ")";
    const std::string dump = "SELECT " + everyColumn + " FROM Funcionarios";
    shop.exec("DELETE FROM Funcionarios");
    // The phone is NULL and the mobile number an empty text; both boxes look the same on the
    // screen, yet each column must keep its own form.
    shop.exec("INSERT INTO Funcionarios (codigo, nome, endereco, telefone, celular, cpf, cep, datanasc, "
              "dataadmissao, salario, estcivil, esposoa, Banco, DescBanco) VALUES ('001', 'Jose Lima', 'Rua A', "
              "NULL, '', NULL, '', '1990-05-06', '2020-01-02', 1000, 'Casado(a)', 'Ana', '001', 'BB')");
    const std::vector<std::string> before = shop.rows(dump);
    d.click(w.CmdLimpar);
    d.click(w.TxtCodigo);
    d.type("1\n");
    ASSERT_EQ(w.TxtFuncionario.text(), "Jose Lima");
    d.clearMessages();
    d.click(w.CmdAlterar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(shop.rows(dump), before);
}

// After "alterado por outro usuário", consulting the employee again by the
// name box (a click into it and Enter) reads the record anew: the screen
// shows the salary stored now, and the clerk's next alteration goes through.
TEST_F(EmployeeRegister, ConsultingAgainByTheNameBoxReadsTheEmployeeAnew)
{
    shop.exec("INSERT INTO Funcionarios (codigo, nome, endereco, dataadmissao, salario) "
              "VALUES ('001', 'Jose Lima', 'Rua A', '2020-01-02', 1000)");
    auto& w = open();
    d.click(w.TxtCodigo);
    d.type("1\n");
    ASSERT_EQ(w.TxtSalario.text(), "1.000,00");
    // This time both sides change the salary. Changes to different columns can stand together, but
    // two to the same one cannot, so the alteration is refused.
    testsupport::RunElsewhere(shop.path(), "UPDATE Funcionarios SET salario = 1800");
    d.click(w.TxtSalario);
    // Select all, so that the typed digits replace the salary shown instead of joining it.
    d.press('A', ui::Mod::Ctrl);
    d.type("2000");
    d.click(w.CmdAlterar);
    ASSERT_EQ(d.lastMessage().text, core::RecordChangedElsewhereText);

    d.click(w.TxtFuncionario);
    // Enter on the unchanged name is enough to load the employee again; the refused 2000 gives way
    // to the stored 1.800,00, which the next alteration is then compared with.
    d.press(ui::Key::Enter);
    EXPECT_EQ(w.TxtSalario.text(), "1.800,00");
    d.clearMessages();
    d.click(w.TxtSalario);
    d.press('A', ui::Mod::Ctrl);
    d.type("2000");
    d.click(w.CmdAlterar);
    // Googletest evaluates the text after the arrows only when the check fails, that is, when a
    // last message exists.
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', salario) FROM Funcionarios"), std::vector<std::string>{"2000.00"});
}

// A dismissal dated before the admission is refused on saving and on
// altering, with the focus on the dismissal box; one on the same day is kept.
TEST_F(EmployeeRegister, ADismissalBeforeTheAdmissionIsRefusedAtTheDismissalBox)
{
    employee("001", "Jose Lima");
    auto& w = open();
    const std::string refused =
        "Atenção!!! A data de demissão não pode ser anterior à data de admissão. Verifique!!!";
    // Both commands go through the same steps: first a dismissal one day too early, then one on
    // the day of admission itself.
    for (bool alter : {false, true}) {
        SCOPED_TRACE(alter ? "alter" : "save");
        d.clearMessages();
        d.click(w.CmdLimpar);
        d.click(w.TxtCodigo);
        if (alter) {
            d.type("1\n");
            // The stored admission is 02/01/2020, which 31/01/2024 would follow; moving it to
            // 01/02/2024 makes both passes test the same pair of days.
            w.TxtDataAdmissao.setText("01/02/2024");
        } else {
            typeNew();
        }
        w.TxtDataDemissao.setText("31/01/2024");
        d.click(alter ? w.CmdAlterar : w.CmdGravar);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.lastMessage().text, refused);
        EXPECT_EQ(d.focused(), &w.TxtDataDemissao);
        EXPECT_EQ(codes(), std::vector<std::string>{"001|Jose Lima"});
        // A NULL column is read back as an empty text, so this means that no dismissal was stored.
        EXPECT_EQ(shop.rows("SELECT datademissao FROM Funcionarios"), std::vector<std::string>{""});

        w.TxtDataDemissao.setText("01/02/2024");
        d.clearMessages();
        d.click(alter ? w.CmdAlterar : w.CmdGravar);
        EXPECT_TRUE(d.messages().empty());
        // Puts the table back for the second pass: the save pass leaves a second employee, and the
        // alter pass a dismissal on 001.
        shop.exec("UPDATE Funcionarios SET datademissao = NULL");
        shop.exec("DELETE FROM Funcionarios WHERE codigo <> '001'");
    }
}

// The CEP, phone and CPF boxes left untyped are stored empty, not as their prompts.
TEST_F(EmployeeRegister, UntypedMasksAreStoredEmpty)
{
    auto& w = open();
    typeNew();
    d.click(w.CmdGravar);
    // Two bars alone mean three empty texts. Had one of the columns been NULL, the whole joined
    // value would be NULL and read back as an empty string.
    EXPECT_EQ(shop.rows("SELECT cep || '|' || telefone || '|' || cpf FROM Funcionarios"),
              std::vector<std::string>{"||"});
}

TEST_F(EmployeeRegister, AWriteBlockedByAnotherWorkstationKeepsTheScreen)
{
    auto& w = open();
    typeNew();
    {
        // The lock lasts to the end of the block, so the attempt fails, and No ends it without
        // another try.
        testsupport::OtherWorkstation other(shop.path());
        d.answer(ui::mb::No);
        d.click(w.CmdGravar);
    }
    EXPECT_EQ(d.lastMessage().style, 20);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(w.TxtFuncionario.text(), "Maria Souza");
    EXPECT_EQ(core::SelectedEmployeeCode, "");
    // The save button must stay enabled, since the clerk's typing is kept for another try.
    EXPECT_TRUE(w.CmdGravar.enabled());

    // An alteration of an employee deleted meanwhile.
    employee("001", "Jose Lima");
    d.click(w.TxtCodigo);
    d.type("1\n");
    // The row goes after it was shown, so the alteration finds nothing to write to. The screen
    // keeps the employee and no code is handed back.
    shop.exec("DELETE FROM Funcionarios");
    d.click(w.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!");
    EXPECT_EQ(w.TxtFuncionario.text(), "Jose Lima");
    EXPECT_EQ(core::SelectedEmployeeCode, "");
}

// Every column goes through the screen and back; a plain employee shown
// after a full one leaves none of the full one's values on the screen.
TEST_F(EmployeeRegister, EveryColumnRoundTripsAndNothingStaysBehind)
{
    EmployeeRecord full;
    int n = 0;
    // Gives each column a value of its own where its kind allows, so that two columns mixed up on
    // the screen show as a difference. Texts carry their position, and dates run through the first
    // nine days of March 1990: position 10 gives 1 + 10 % 9 = 2, hence 02/03/1990.
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns()) {
        std::string text;
        switch (c.kind) {
        case EmployeeRecord::Kind::Date: text = "0" + std::to_string(1 + n % 9) + "/03/1990"; break;
        case EmployeeRecord::Kind::Amount: text = "1.234,50"; break;
        case EmployeeRecord::Kind::Text: text = "T" + std::to_string(n); break;
        }
        full.set(c.name, text);
        ++n;
    }
    // Masked boxes and boxes that look up a code cannot hold a text such as T8, so these columns
    // get values of the right form. The position, department, bank and branch codes are the ones
    // the fixture registered.
    const std::pair<const char*, const char*> masked[] = {
        {"codigo", "005"},           {"nome", "Full Name"},          {"cep", "123.456-789"},
        {"telefone", "(62)3333-4444"}, {"celular", "(62)9999-8888"}, {"telefonet", "(62)3222-1111"},
        {"cpf", "529.982.247-25"},    {"estcivil", "Casado(a)"},      {"Banco", "001"},
        {"Agencia", "1234"},          {"codcargo", "007"},            {"coddep", "002"},
        {"Foto", "/nao/existe.jpg"}, {"datademissao", "09/03/1990"}};   // never before the admission
    for (auto [column, text] : masked)
        full.set(column, text);
    full.insert(shop.database());
    EmployeeRecord plain;
    plain.set("codigo", "006");
    plain.set("nome", "Plain Name");
    plain.set("dataadmissao", "02/01/2020");
    plain.set("salario", "10,00");
    plain.insert(shop.database());

    auto& w = open();
    d.type("5\n");
    // Gathers the record from the controls as they now stand, so the comparison covers both
    // filling the screen and reading it.
    const EmployeeRecord shown = w.ScreenRecord();
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns())
        EXPECT_EQ(shown.get(c.name), full.get(c.name)) << c.name;
    EXPECT_EQ(w.PictureBox.picture(), "/nao/existe.jpg");
    // Stored again unchanged by an alteration.
    d.click(w.CmdAlterar);
    // Read from the table, since the screen would agree with itself even if the alteration had
    // lost a column.
    const auto stored = EmployeeRecord::Load(shop.database(), "005");
    ASSERT_TRUE(stored);
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns())
        EXPECT_EQ(stored->get(c.name), full.get(c.name)) << c.name;

    // The alteration emptied the screen, so the full employee is called up again before the plain
    // one is shown over it.
    d.type("5\n");
    ASSERT_EQ(w.TxtFuncionario.text(), "Full Name");
    d.type("plain name\n");   // a stored name shown over the full employee
    ASSERT_EQ(w.TxtCodigo.text(), "006");
    const EmployeeRecord other = w.ScreenRecord();
    // The plain employee has values of its own in these four columns only. In the other forty the
    // full one held something that was not empty, so an equal value can only be a leftover.
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns()) {
        if (std::string(c.name) == "codigo" || std::string(c.name) == "nome" || std::string(c.name) == "dataadmissao"
            || std::string(c.name) == "salario")
            continue;
        EXPECT_NE(other.get(c.name), full.get(c.name)) << c.name;
    }
    EXPECT_EQ(w.PictureBox.picture(), "");
    EXPECT_EQ(w.LblEstado.caption(), "");
    EXPECT_EQ(w.TxtTelefoneT.text(), "(__)____-____");
}

TEST_F(EmployeeRegister, EachClearingEmptiesTheStateAndTheDocuments)
{
    auto& w = open();
    // Three methods clear the screen in different situations, and each must empty the same
    // controls. All are filled again before each call, or the second and third would find nothing
    // to clear.
    for (const std::function<void()>& clear : std::vector<std::function<void()>>{
             [&] { w.LimpaCampos(); }, [&] { w.LimpaCamposFoco(); }, [&] { w.LimpaCamposSFoco(); }}) {
        w.LblEstado.setCaption("GO");
        w.TxtTitulo.setText("123");
        w.TxtPis.setText("456");
        w.TxtCTPS.setText("789");
        w.TxtEsposoa.setText("Ana");
        clear();
        EXPECT_EQ(w.LblEstado.caption(), "");
        // The joined text is empty only when all four boxes are.
        EXPECT_EQ(w.TxtTitulo.text() + w.TxtPis.text() + w.TxtCTPS.text() + w.TxtEsposoa.text(), "");
    }
}

TEST_F(EmployeeRegister, CpfDatesSalaryAndMaritalStatus)
{
    employee("001", "Jose Lima");
    shop.exec("UPDATE Funcionarios SET cpf = '529.982.247-25'");
    auto& w = open();
    // Enter on the name leads to the CPF box, which is why the digits that follow need no click.
    // For 111.111.111 the two check digits work out as 11, so the ending 12 is wrong.
    d.type("\nmaria\n");
    // A wrong CPF: No keeps it in the box for mending, Yes passes it.
    d.type("11111111112");
    d.answer(ui::mb::No);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().style, 68);
    EXPECT_EQ(w.TxtCnpj.text(), "111.111.111-12");
    EXPECT_EQ(d.focused(), &w.TxtCnpj);
    // After No the wrong number is still in the box and has to be removed before another is typed.
    d.press('A', ui::Mod::Ctrl);
    d.press(ui::Key::Delete);
    // Three digits are no full CPF, yet Yes lets the box go and leaves the rest of the mask
    // unfilled.
    d.type("123");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Tab);
    EXPECT_EQ(w.TxtCnpj.text(), "123.___.___-__");
    // Another employee's CPF shows that employee.
    d.click(w.TxtCnpj);
    // Set after the click, so the box already has the focus and the Tab that follows applies the
    // rule for leaving it.
    w.TxtCnpj.setText("529.982.247-25");
    d.clearMessages();
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Já existe um funcionário com este C.P.F. VERIFIQUE!!!");
    // The new employee being typed gives way to the stored holder of the CPF, and the buttons
    // change from saving to altering.
    EXPECT_EQ(w.TxtCodigo.text(), "001");
    EXPECT_EQ(w.TxtFuncionario.text(), "Jose Lima");
    EXPECT_EQ(buttons(), (Buttons{false, true, true, true, true}));

    // Two digits of year become 2009, and seven digits leave the year one short. The third is
    // complete but no real day. The last case, Enter in an empty box, fills in 02/03/2026 as the
    // current day, which is why 10/01/2030 is refused as still to come.
    struct DateCase {
        const char* typed;
        const char* shown;
        bool refused;
    } dates[] = {{"010509", "01/05/2009", false},
                 {"0105198", "01/05/198_", true},
                 {"31022009", "31/02/2009", true},
                 {"10012030", "10/01/2030", true},   // an admission still to come
                 {"", "02/03/2026", false}};
    for (const DateCase& c : dates) {
        SCOPED_TRACE(c.typed);
        d.clearMessages();
        // Back to the bare prompt, because a refused date stays in the box and would mix with the
        // next digits.
        w.TxtDataAdmissao.setText("__/__/____");
        d.click(w.TxtDataAdmissao);
        d.type(c.typed);
        d.press(ui::Key::Enter);
        EXPECT_EQ(w.TxtDataAdmissao.text(), c.shown);
        EXPECT_EQ(!d.messages().empty(), c.refused);
    }
    // A date refused keeps what was typed; left by Tab holding no date, it
    // is refused there and stops the alteration.
    d.click(w.TxtDataDemissao);
    d.type("3102");
    d.press(ui::Key::Tab);
    // The click cannot carry the focus out of a box holding half a date, so the alteration does
    // not run and the message comes from the box.
    d.click(w.CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>");
    EXPECT_EQ(d.focused(), &w.TxtDataDemissao);
    EXPECT_EQ(w.TxtDataDemissao.text(), "31/02/____");
    // Erased by the clerk, the box lets the focus go.
    d.press(ui::Key::End);
    // The mask is ten characters long, so ten steps back from its end empty it whatever it holds.
    for (int i = 0; i < 10; ++i)
        d.press(ui::Key::Back);

    // Empty and letters both become zero. A point with one digit after it is read as the decimal
    // mark, so 12.5 gives 12,50, while 1500 gets its thousands point only on display.
    struct SalaryCase {
        const char* typed;
        const char* shown;
    } salaries[] = {{"", "0,00"}, {"1500", "1.500,00"}, {"12.5", "12,50"}, {"x", "0,00"}};
    for (const SalaryCase& c : salaries) {
        SCOPED_TRACE(c.typed);
        d.click(w.TxtSalario);
        w.TxtSalario.setText("");
        d.type(std::string(c.typed) + "\n");
        EXPECT_EQ(w.TxtSalario.text(), c.shown);
    }
    // A typed marital status never matches; one picked from the list does.
    d.click(w.CmbEstadoCivil);
    // Even an entry of the list, typed by hand, is refused and the box emptied; the value has to
    // come from a choice.
    d.type("casado(a)\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve somente selecionar um estado civil da listagem.");
    EXPECT_EQ(w.CmbEstadoCivil.text(), "");
    d.chooseItem(w.CmbEstadoCivil, 2);
    d.press(ui::Key::Enter);
    EXPECT_EQ(w.CmbEstadoCivil.text(), "Solteiro(a)");
    EXPECT_EQ(d.focused(), &w.TxtEndereco);
}

// What the clerk typed over the employee shown is kept by every way through
// the code box (a click, Shift+Tab), for Alterar; the first key that changes
// the code drops it. A day the record holds stands in its box, even one
// after today; a birth's year typed in two digits is the last such day not
// after today.
TEST_F(EmployeeRegister, TheEmployeeShownIsKeptThroughTheCodeBoxAndItsDaysStand)
{
    employee("001", "Jose Lima");
    // Both days lie in the future, where a typed one would be refused; being stored already, they
    // must pass.
    shop.exec("UPDATE Funcionarios SET datanasc = '2030-05-01', dataadmissao = '2027-01-04', endereco = 'Rua A'");
    // The dates are cut to their day, so a time of day stored with them would not disturb the
    // comparison.
    const auto row = [&] {
        return shop.rows("SELECT nome, endereco, date(datanasc), date(dataadmissao) FROM Funcionarios");
    };
    auto& w = open();
    // The cases build on each other: the address stored by the first is expected again in the
    // second.
    const struct {
        const char* name;
        ui::TextBox* box;
        const char* typed;
        bool byClick;
        std::vector<std::string> stored;
    } cases[] = {
        {"an address typed, a click in the code box", &w.TxtEndereco, "Rua Nova", true,
         {"Jose Lima|Rua Nova|2030-05-01|2027-01-04"}},
        {"a name typed, Shift+Tab into the code box", &w.TxtFuncionario, "Jose Lima Souza", false,
         {"Jose Lima Souza|Rua Nova|2030-05-01|2027-01-04"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.click(w.TxtCodigo);
        // A click leaves the code shown in the box, so it is selected for the typed one to replace
        // it.
        d.press('A', ui::Mod::Ctrl);
        d.type("1\n");
        ASSERT_EQ(w.TxtDataNasc.text(), "01/05/2030");
        // The stored days pass through their boxes without a word.
        d.click(w.TxtDataNasc);
        d.click(w.TxtDataAdmissao);
        d.click(*c.box);
        d.press('A', ui::Mod::Ctrl);
        d.type(c.typed);
        // Thirty steps are a limit for a tab order that never reaches the code box; the check
        // after the loop then fails instead of the test running for ever.
        if (c.byClick)
            d.click(w.TxtCodigo);
        else
            for (int i = 0; i < 30 && d.focused() != &w.TxtCodigo; ++i)
                d.press(ui::Key::Tab, ui::Mod::Shift);
        ASSERT_EQ(d.focused(), &w.TxtCodigo);
        EXPECT_EQ(w.TxtCodigo.text(), "001");
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_EQ(buttons(), (Buttons{false, true, true, true, true}));
        d.clearMessages();
        d.click(w.CmdAlterar);
        // A message of another style is allowed here; only one of style 16 counts as a refusal.
        EXPECT_TRUE(d.messages().empty() || d.lastMessage().style != 16) << d.lastMessage().text;
        EXPECT_EQ(row(), c.stored);
    }

    // A key that changes the code drops the employee and its typing.
    d.click(w.TxtCodigo);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    d.click(w.TxtEndereco);
    d.press('A', ui::Mod::Ctrl);
    d.type("Rua Velha");
    d.click(w.TxtCodigo);
    // A single key is enough: the code no longer belongs to the employee shown, so the name, the
    // unsaved address and the right to alter all go at once.
    d.type("9");
    EXPECT_EQ(w.TxtFuncionario.text(), "");
    EXPECT_EQ(w.TxtEndereco.text(), "");
    EXPECT_FALSE(w.CmdAlterar.enabled());

    // A birth typed "10/01/45" is 1945, not a day to come refused.
    d.click(w.TxtCodigo);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    d.click(w.TxtDataNasc);
    d.press(ui::Key::End);
    for (int i = 0; i < 10; ++i)
        d.press(ui::Key::Back);
    // Home puts the caret at the first place of the emptied mask, so that the six digits fill day,
    // month and year in turn.
    d.press(ui::Key::Home);
    d.type("100145");
    d.clearMessages();
    d.click(w.TxtEndereco);
    // 45 read as 2045 would be a birth still to come, so the century before is taken. An admission
    // typed with 09 became 2009, since that day has passed.
    EXPECT_EQ(w.TxtDataNasc.text(), "10/01/1945");
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    d.click(w.CmdAlterar);
    // The address is still the one stored earlier, which shows that the text dropped with the
    // changed code never reached the table.
    EXPECT_EQ(row(), (std::vector<std::string>{"Jose Lima Souza|Rua Nova|1945-01-10|2027-01-04"}));
}

// The salary keeps to the money rule, left with the mouse, confirmed with
// Enter, or saved by the shortcut key straight from the box.
TEST_F(EmployeeRegister, TheSalaryIsHeldToTheMoneyRule)
{
    auto& w = open();
    typeNew();
    // Passed on to the shared money checks, so that they can look at the table as well as at the
    // box. No employee has been saved yet, so it starts empty.
    const auto stored = [&] { return shop.rows("SELECT codigo, salario FROM Funcionarios"); };
    testsupport::ExpectMoneyBoxRule(d, w.TxtSalario, w.TxtBanco, [] {}, stored, core::ZeroOrMore);
    testsupport::ExpectMoneyBoxRefusals(d, w.TxtSalario, [] {}, stored, core::ZeroOrMore);
    d.click(w.TxtSalario);
    // Put in without keys, since it is longer than the box lets a clerk type. It is half a cent
    // above 99.999.999,99.
    w.TxtSalario.setText("99999999,995");
    // The shortcut saves without the focus leaving the box, so the amount has to be checked by the
    // save itself and not only on leaving.
    d.press('G', ui::Mod::Alt);
    EXPECT_EQ(d.lastMessage().text, core::TooWideText());
    EXPECT_EQ(d.focused(), &w.TxtSalario);
    EXPECT_TRUE(stored().empty());
    d.type("9999999,99\n");   // as many keys as the box takes
    d.click(w.CmdGravar);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', salario) FROM Funcionarios"), std::vector<std::string>{"9999999.99"});
}

TEST_F(EmployeeRegister, PositionDepartmentAndBankBoxes)
{
    auto& w = open();
    // The name guard.
    d.click(w.TxtCargo);
    // With no name on the screen the click on the position box is turned back to the name, so the
    // lookups below start only after one is typed.
    EXPECT_EQ(d.focused(), &w.TxtFuncionario);
    d.type("maria\n");
    d.click(w.TxtCargo);
    // A short code is padded to three digits before it is looked up: 7 finds 007.
    d.type("7\n");
    EXPECT_EQ(w.TxtCargo.text(), "007");
    EXPECT_EQ(w.LblDescCargo.caption(), "Vendedor");
    EXPECT_EQ(d.focused(), &w.TxtDepartamento);
    d.type("2\n");
    EXPECT_EQ(w.LblDescDepartamento.caption(), "Loja");
    // Leaving with an unregistered code by Tab asks as Enter does: No gives
    // back what the box showed, the focus staying there; nothing else changes.
    w.TxtDataAdmissao.setText("01/02/2024");
    d.click(w.TxtDepartamento);
    d.type("9");
    d.answer(ui::mb::No);
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este departamento não está cadastro. Deseja cadastrar?");
    // 9 is not registered, and No brings back the earlier department with its description, so the
    // box never shows a code without a matching text.
    EXPECT_EQ(w.TxtDepartamento.text(), "002");
    EXPECT_EQ(w.LblDescDepartamento.caption(), "Loja");
    EXPECT_EQ(d.focused(), &w.TxtDepartamento);
    EXPECT_EQ(w.TxtDataAdmissao.text(), "01/02/2024");
    // Enter on an unregistered code: No gives back the position the box
    // showed; Yes registers through the register.
    d.click(w.TxtCargo);
    d.answer(ui::mb::No);
    d.type("8\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este cargo não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(w.TxtCargo.text(), "007");
    EXPECT_EQ(w.LblDescCargo.caption(), "Vendedor");
    // Takes the place of the position register for the rest of the test. It does the two things
    // the employee screen depends on: the row is stored, and its code is left in the shared
    // variable before the window returns.
    core::WindowOverride standIn("FrmCargo", [&] {
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('008', 'Caixa')");
        core::SelectedPositionCode = "008";
    });
    d.answer(ui::mb::Yes);
    // No left 007 in the box, so it is selected first, and the 8 replaces it.
    d.press('A', ui::Mod::Ctrl);
    d.type("8\n");
    EXPECT_EQ(w.LblDescCargo.caption(), "Caixa");
    EXPECT_EQ(d.focused(), &w.TxtDepartamento);

    // The bank chain: 1 is 001; a branch of another bank is refused; a letter empties the block.
    d.click(w.TxtBanco);
    d.type("1\n");
    EXPECT_EQ(w.TxtBanco.text(), "001");
    EXPECT_EQ(w.LblDescBanco.caption(), "BB");
    EXPECT_EQ(d.focused(), &w.TxtAgencia);
    // 5678 exists, but under bank 237. The branch is therefore sought together with the bank, and
    // the box is emptied for a new try.
    d.type("5678");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "ATENÇÃO!!! A agência que você informou não está cadastrada ou não está "
                                    "relacionada a este banco, VERIFIQUE.");
    EXPECT_EQ(w.TxtAgencia.text(), "");
    d.type("1234\n");
    EXPECT_EQ(w.LblDescAgencia.caption(), "Centro");
    EXPECT_EQ(d.focused(), &w.TxtConta);
    d.type("12345-x\n");
    EXPECT_EQ(w.TxtConta.text(), "12345-X");
    // A change made by the program runs the same rule as a typed letter. Branch, description and
    // account belong to the bank, so they go with it.
    w.TxtBanco.setText("a");
    EXPECT_EQ(w.TxtBanco.text(), "");
    EXPECT_EQ(w.TxtAgencia.text() + w.LblDescAgencia.caption() + w.TxtConta.text(), "");
}

TEST_F(EmployeeRegister, TheSheetGoesToThePrinterWithItsSelection)
{
    employee("007", "Jose Lima");
    auto capture = std::make_shared<HostCapture>();
    // The printer is shared by the whole program and the capture by shared pointer, so the test
    // can still read it after the printer lets go.
    print::printer().setOutput(capture);
    auto& w = open();
    d.type("7\n");
    d.answer(ui::mb::Ok);
    d.click(w.CmdImprimir);
    // Cancel prints nothing and leaves the employee shown.
    d.click(w.TxtCodigo);
    d.type("7\n");
    d.answer(ui::mb::Cancel);
    d.click(w.CmdImprimir);
    EXPECT_EQ(w.TxtFuncionario.text(), "Jose Lima");
    // Given back before the first check that can end the test early; otherwise a failure would
    // leave the capture in place for later tests.
    print::printer().setOutput(nullptr);
    // Exactly one request from two clicks shows that Cancel printed nothing.
    ASSERT_EQ(capture->requests.size(), 1u);
    EXPECT_EQ(capture->requests[0].title, "Ficha de Funcionario");
    EXPECT_EQ(capture->requests[0].file, core::DatabaseFolder() + "FichaFuncionario.rpt");
    // The code is quoted as text, zeros included, and limits the sheet to the employee shown.
    EXPECT_EQ(capture->requests[0].selection, "{Funcionarios.Codigo} = '007'");
    // The printed page is searched for the stored values in their Brazilian form: the day first in
    // the admission, and a decimal comma in the salary.
    const std::string dump = capture->documents[0].dump();
    EXPECT_NE(dump.find("007 - Jose Lima"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Admissão....: 02/01/2020"), std::string::npos) << dump;
    EXPECT_NE(dump.find("1.000,00"), std::string::npos) << dump;
}

TEST_F(EmployeeRegister, TheLookupButtonShowsTheChosenEmployee)
{
    employee("003", "Jose Lima");
    core::WindowOverride list("PesquisaFuncionario", [] { core::SelectedEmployeeCode = "003"; });
    auto& w = open();
    d.click(w.CmdPesquisa);
    EXPECT_EQ(w.TxtFuncionario.text(), "Jose Lima");
    EXPECT_EQ(buttons(), (Buttons{false, true, true, true, true}));
    EXPECT_EQ(d.focused(), &w.TxtFuncionario);
}

// The lookup button's list closed with nothing chosen leaves the screen as
// it was: the employee shown with what was typed over it, to be altered, or
// the new one being typed under the code the clerk gave it.
TEST_F(EmployeeRegister, TheLookupButtonClosedUnchosenLeavesWhatWasTyped)
{
    employee("003", "Jose Lima");
    // A list that returns without setting a code, as when it is closed unchosen.
    core::WindowOverride list("PesquisaFuncionario", [] {});
    auto& w = open();
    d.type("3\n");
    d.click(w.TxtEndereco);
    // The address is not saved yet when the list opens, so reloading employee 003 on return would
    // lose it.
    d.type("rua b 2");
    d.click(w.CmdPesquisa);
    EXPECT_EQ(w.TxtCodigo.text() + "|" + w.TxtFuncionario.text() + "|" + w.TxtEndereco.text(),
              "003|Jose Lima|Rua B 2");
    EXPECT_EQ(buttons(), (Buttons{false, true, true, true, true}));
    EXPECT_EQ(d.focused(), &w.TxtFuncionario);
    d.answer(ui::mb::Yes);
    d.click(w.CmdAlterar);
    // The alteration made after the list was closed still reaches the table, so the employee
    // stayed loaded and not merely visible.
    EXPECT_EQ(shop.rows("SELECT nome || '|' || endereco FROM Funcionarios"),
              (std::vector<std::string>{"Jose Lima|Rua B 2"}));

    d.click(w.TxtCodigo);
    // With 003 stored the next code would be 004; the clerk's 1 is a free code below it and must
    // not be replaced when the list closes.
    d.type("1\nana reis\n");
    d.click(w.CmdPesquisa);
    EXPECT_EQ(w.TxtCodigo.text() + "|" + w.TxtFuncionario.text(), "001|Ana Reis");
    EXPECT_EQ(buttons(), (Buttons{true, false, false, false, true}));
    EXPECT_EQ(d.focused(), &w.TxtFuncionario);
}

// The address block as the employee screen has it, and the family window's
// fourteen values stored with the employee.
TEST_F(EmployeeRegister, AddressCompletionAndFamilyData)
{
    shop.exec("INSERT INTO Cidade (Municipio, Estado, Cep) VALUES ('Salvador', 'BA', '400.000-000'), "
              "('Santos', 'SP', '110.000-000')");
    // The district names its city in capitals while the city table does not, so the two have to be
    // matched whatever the case.
    shop.exec("INSERT INTO Bairro (Descricao, Cidade, Estado, Cep) VALUES ('Gonzaga', 'SANTOS', 'SP', '110.650-000')");
    auto& w = open();
    d.type("\nmaria\n");
    d.click(w.Txtcidade);
    // Each step types a text or, where key is not zero, presses that key. An s offers the first
    // city with that letter, and "an" narrows it to the other. The first step back removes only
    // the offered ending and leaves "San". The percent sign must count as a plain character: it
    // matches no city, so nothing is offered after it.
    struct Step {
        const char* typed;
        int key;
        const char* shown;
    } steps[] = {{"s", 0, "Salvador"},         {"an", 0, "Santos"}, {"", ui::Key::Back, "San"},
                 {"", ui::Key::Back, "Salvador"}, {"%", 0, "Sa%"},     {"", ui::Key::Back, "Sa"},
                 {"", ui::Key::Back, "Salvador"}, {"an", 0, "Santos"}};
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.typed) + std::to_string(st.key));
        if (st.key)
            d.press(st.key);
        else
            d.type(st.typed);
        EXPECT_EQ(w.Txtcidade.text(), st.shown);
    }
    // Enter accepts the offered city, and only then do the state and the city's CEP appear.
    d.press(ui::Key::Enter);
    EXPECT_EQ(w.LblEstado.caption(), "SP");
    EXPECT_EQ(w.txtCep.text(), "110.000-000");
    EXPECT_EQ(d.focused(), &w.TxtBairro);
    d.type("g\n");
    EXPECT_EQ(w.TxtBairro.text(), "Gonzaga");
    EXPECT_EQ(w.txtCep.text(), "110.650-000");   // the district's CEP over the city's
    // An unregistered city, No: emptied, the focus kept.
    d.click(w.Txtcidade);
    d.answer(ui::mb::No);
    d.type("itu\n");
    EXPECT_EQ(d.lastMessage().style, 36);
    EXPECT_EQ(w.Txtcidade.text(), "");
    EXPECT_EQ(w.LblEstado.caption(), "");

    // The handler fills the family window and closes it with Escape, so the values must come back
    // to the employee screen without any button of acceptance.
    d.onModal<customers::FrmFamiliar>([&](customers::FrmFamiliar& fam) {
        const std::pair<ui::TextBox*, const char*> values[] = {
            {&fam.TxtEsposoa, "Ana Souza"},     {&fam.TxtDataNasc1, "01/02/1980"}, {&fam.TxtTrabalho, "Loja Azul"},
            {&fam.TxtTelefoneT, "(62)3222-1111"}, {&fam.TxtFilho1, "Bia"},           {&fam.TxtDataNasc2, "02/02/2001"},
            {&fam.TxtFilho2, "Caio"},           {&fam.TxtDataNasc3, "03/03/2003"}, {&fam.TxtFilho3, "Davi"},
            {&fam.TxtDataNasc4, "04/04/2004"},  {&fam.TxtFilho4, "Eva"},           {&fam.TxtDataNasc5, "05/05/2005"},
            {&fam.TxtFilho5, "Fabio"},          {&fam.TxtDataNasc6, "06/06/2006"}};
        for (auto [box, text] : values)
            box->setText(text);
        d.press(ui::Key::Escape);
    });
    d.click(w.CmdFamiliar);
    EXPECT_EQ(d.focused(), &w.TxtEndereco);
    w.TxtDataAdmissao.setText("01/02/2024");
    w.TxtSalario.setText("900,00");
    d.click(w.CmdGravar);
    // The fourteen family values are read in the order they were entered, so one stored in its
    // neighbour's column would show. Dates come back with the year first.
    EXPECT_EQ(shop.rows("SELECT esposoa, date(datanasc1), trabalho, telefonet, filho1, date(datanasc2), filho2, "
                        "date(datanasc3), filho3, date(datanasc4), filho4, date(datanasc5), filho5, date(datanasc6), "
                        "bairro, cep FROM Funcionarios"),
              (std::vector<std::string>{"Ana Souza|1980-02-01|Loja Azul|(62)3222-1111|Bia|2001-02-02|Caio|"
                                        "2003-03-03|Davi|2004-04-04|Eva|2005-05-05|Fabio|2006-06-06|Gonzaga|"
                                        "0__.___-___"}));   // the city emptied took its CEP
}

// The masked boxes and the marital-status list write no hint; the labels
// lying behind them, a little larger, carry theirs in their margins.
TEST_F(EmployeeRegister, TheHintsBehindTheMaskedBoxes)
{
    auto& w = open();
    // Label37 appears in this list only, so its hint is checked but not its place behind a box.
    const std::pair<ui::Control*, const char*> behind[] = {
        {&w.Label12, "Digite aqui o nº do C.P.F. do funcionário."},
        {&w.Label51, "Selecione o estado civil do funcionário."},
        {&w.Label25, "Digite aqui o nº do telefone."},
        {&w.Label36, "Digite aqui o nº do celular."},
        {&w.Label37, "Selecione na listagem o estado civil do funcionário."},
    };
    const std::pair<ui::Control*, ui::Control*> over[] = {
        {&w.Label12, &w.TxtCnpj},
        {&w.Label51, &w.CmbEstadoCivil},
        {&w.Label25, &w.TxtTelefone},
        {&w.Label36, &w.TxtCelular},
    };
    for (const auto& [label, hint] : behind) {
        d.moveMouse(*label);
        EXPECT_EQ(w.Mensagem.caption(), hint) << label->name();
    }
    // Each hint area reaches past the box it lies behind.
    for (const auto& [label, box] : over) {
        SCOPED_TRACE(label->name());
        // Three sides may lie flush with the box, but the lower edge must reach past it; otherwise
        // the mouse could find no part of the label uncovered.
        EXPECT_LE(label->left(), box->left());
        EXPECT_LE(label->top(), box->top());
        EXPECT_GE(label->left() + label->width(), box->left() + box->width());
        EXPECT_GT(label->top() + label->height(), box->top() + box->height());
        d.moveMouse(*label);
        const std::string hint = w.Mensagem.caption();
        d.moveMouse(*box);
        // Moving from the label onto its box must leave the hint standing, since the box has none
        // of its own to write.
        EXPECT_EQ(w.Mensagem.caption(), hint);
    }
}

}  // namespace
