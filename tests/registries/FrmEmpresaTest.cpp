// The company register: a new company typed field by field through its masks,
// address completion and bank data, saved under the next code and handed
// back; finding by code, by name and through the lookup; alteration,
// deletion, the refusals, the CNPJ question and a failed write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"
#include "products/PesquisaEmpresa.h"
#include "registries/FrmEmpresa.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace registries;

// Drives the company register window through simulated keys and clicks, then checks the window,
// the messages shown, the Empresa rows and the code left in core::SelectedCompanyCode. SetUp fills
// the address and bank tables the boxes look names up in, while Empresa starts empty, so a test
// that needs companies on file calls store() first. open() comes after that, because the code box
// proposes the next code as soon as the window starts. From there a test usually calls typeNames()
// to get past the required boxes, and then works on the field it is about.
class Companies : public ::testing::Test {
protected:
    // The rows hang together: the district belongs to Goiânia, and account 5555-5 to branch 1234
    // of bank 001. Anápolis holds only an empty CEP mask, for the case where a city has no CEP to
    // pass on.
    void SetUp() override
    {
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Goiânia', 'GO', 'Goiás', '074.000-000'), ('Anápolis', 'GO', "
                  "'Goiás', '___.___-___')");
        shop.exec("INSERT INTO Bairro (Descricao, Cidade, Estado, Cep) VALUES "
                  "('Centro', 'Goiânia', 'GO', "
                  "'074.010-000')");
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', "
                  "'Banco Do Brasil', 'BB')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', "
                  "'1234', 'Centro Goiânia')");
        shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista) "
                  "VALUES "
                  "('001', '1234', '5555-5', 'Kesmor Ltda')");
    }
    // Writes the row straight to the table, past the window's own checks. Only code, name and
    // trade name vary. The CNPJ and fax hold bare masks, and the bank data match the rows of
    // SetUp.
    void store(const std::string& code, const std::string& name, const std::string& trade)
    {
        shop.exec("INSERT INTO Empresa (codigo, Empresa, abreviacao, endereco, "
                  "bairro, cidade, uf, cep, cgc, "
                  "inscricao, telefone, fax, banco, descbanco, agencia, "
                  "descagencia, conta, descconta) VALUES "
                  "(?, ?, ?, 'Rua Um', 'Centro', 'Goiânia', 'GO', '074.010-000', "
                  "'__.___.___/____-__', '', "
                  "'(62)3222-1111', '____-____', '001', 'BB', '1234', 'Centro "
                  "Goiânia', '5555-5', 'Kesmor Ltda')",
                  {rt::Value(code), rt::Value(name), rt::Value(trade)});
    }
    std::vector<std::string> names() const
    {
        return shop.rows("SELECT codigo, Empresa, abreviacao FROM Empresa ORDER BY codigo");
    }
    // Compares all four buttons at once, so a failure does not tell which one differed. In these
    // tests (true, false, false, true) means a new company and (false, true, true, true) a stored
    // one shown. Needs open() first, since it reads through f.
    bool buttons(bool gravar, bool alterar, bool excluir, bool limpar) const
    {
        return f->CmdGravar.enabled() == gravar && f->CmdAlterar.enabled() == alterar
               && f->CmdExcluir.enabled() == excluir && f->CmdLimpar.enabled() == limpar;
    }
    void open() { f = &d.start<FrmEmpresa>(); }
    // A new company under the proposed code, up to the trade name.
    void typeNames(const std::string& name, const std::string& trade)
    {
        d.press(ui::Key::Enter);
        d.type(name + "\n" + trade + "\n");
    }

    // Declared before the driver, so it is destroyed after it and the database outlives the
    // driver.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    // Null until open(). The fixture does not own the window.
    FrmEmpresa* f = nullptr;
};

TEST_F(Companies, ANewCompanyTypedThroughEveryFieldIsSavedUnderTheNextCodeAndHandedBack)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Empresas");
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    // The whole proposal is selected, so the first digit typed replaces it instead of being added
    // to it.
    EXPECT_EQ(f->TxtCodigo.selLength(), 3);
    EXPECT_TRUE(buttons(false, false, false, false));

    typeNames("kesmor comercio ltda", "kesmor");
    EXPECT_EQ(f->TxtEmpresa.text(), "Kesmor Comercio Ltda");
    EXPECT_EQ(d.focused(), &f->TxtCnpj);
    // The check digits follow from 112223380001. The weighted sum 132 leaves 0 on division by 11,
    // giving 0; with that digit added the sum is 139, which leaves 7, giving 11 - 7 = 4. Hence the
    // ending 04.
    d.type("11222338000104\n");  // valid: no question
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.focused(), &f->TxtInscricao);
    d.type("isento\n");
    d.type("6232221111\n");
    d.type("3222111\n");  // the fax box starts at its second place
    d.type("rua das flores 10\n");
    EXPECT_EQ(d.focused(), &f->Txtcidade);
    // Three letters are enough for the completion to propose the full name; Enter then confirms it
    // and brings the state.
    d.type("goi");
    EXPECT_EQ(f->Txtcidade.text(), "Goiânia");
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->LblEstado.caption(), "GO");
    EXPECT_EQ(d.focused(), &f->TxtBairro);
    d.type("cen\n");
    EXPECT_EQ(f->TxtBairro.text(), "Centro");
    // The district's own CEP replaces the 074.000-000 of the city.
    EXPECT_EQ(f->txtCep.text(), "074.010-000");
    EXPECT_EQ(d.focused(), &f->txtCep);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtBanco);
    d.type("1\n");
    // The code typed is padded to three places before the bank is looked up.
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescBanco.caption(), "BB");
    d.type("1234\n5555-5\n");
    EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    EXPECT_EQ(d.focused(), &f->CmdGravar);

    d.click(f->CmdGravar);
    EXPECT_TRUE(d.messages().empty());
    // SELECT * also pins the column order of the table. The fax typed as 3222111 is stored as
    // _322-2111, its first place left blank.
    EXPECT_EQ(shop.rows("SELECT * FROM Empresa"),
              std::vector<std::string>{"001|Kesmor Comercio Ltda|Kesmor|Rua Das Flores 10|Centro|Goiânia|GO|"
                                       "074.010-000|11.222.338/"
                                       "0001-04|ISENTO|(62)3222-1111|_322-2111|001|BB|1234|"
                                       "Centro Goiânia|5555-5|Kesmor Ltda"});
    EXPECT_EQ(core::SelectedCompanyCode, "001");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    // The window is ready for another company: 001 is now taken, so 002 is proposed.
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_TRUE(buttons(false, false, false, false));
}

// A masked box never typed in is stored empty; the CEP box's preset 0 is
// kept as typed.
TEST_F(Companies, UntouchedMasksAreStoredEmpty)
{
    open();
    typeNames("loja dois", "dois");
    d.click(f->CmdGravar);
    // Only the CEP has text; the other five columns come back empty, not as masks.
    EXPECT_EQ(shop.rows("SELECT cep, cgc, telefone, fax, banco, descbanco FROM Empresa"),
              std::vector<std::string>{"0__.___-___|||||"});
}

// The next code is one past the highest stored. With 001, 002 and 004 on file that is 005;
// counting the rows would give 004, which is taken, and the gap at 003 is not filled.
TEST_F(Companies, TheSaveTakesTheNextCodeWhateverTheCodeBoxShows)
{
    store("001", "Loja Um", "Um");
    store("002", "Loja Dois", "Dois");
    store("004", "Loja Quatro", "Quatro");
    open();
    d.type("3");
    d.press(ui::Key::Tab);  // a free code below the next one stays, as a new company
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_TRUE(buttons(true, false, false, true));
    d.click(f->TxtEmpresa);
    d.type("Loja Cinco\nCinco");
    d.click(f->CmdGravar);
    EXPECT_EQ(names().back(), "005|Loja Cinco|Cinco");
    EXPECT_EQ(core::SelectedCompanyCode, "005");
}

TEST_F(Companies, TheCodeBoxShowsAStoredCompanyOrProposesTheNextCode)
{
    for (const char* code : {"001", "002", "003", "004", "005"})
        store(code, std::string("Loja ") + code, code);
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    // 9 is beyond the next code, 006, so leaving the box puts the proposal back. A free code below
    // it would have stayed.
    d.type("9");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "006");
    EXPECT_TRUE(buttons(true, false, false, true));

    d.click(f->TxtCodigo);
    d.type("3\n");
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_EQ(f->TxtEmpresa.text(), "Loja 003");
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescAgencia.caption(),
              "Centro Goiânia");  // the stored description, not looked up
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    EXPECT_TRUE(buttons(false, true, true, true));

    // A letter empties the code; leaving it empty proposes the next one.
    d.click(f->TxtCodigo);
    d.type("2x");
    EXPECT_EQ(f->TxtCodigo.text(), "");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCodigo.text(), "006");
}

TEST_F(Companies, TheNameBoxFindsAStoredCompanyOrAsksForACodeFirst)
{
    store("001", "Kesmor Comercio", "Kesmor");
    open();
    d.press(ui::Key::Tab);  // leaves 002 as a new code
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    d.type("kesmor comercio\n");
    // The code box held 002 for a new company. Finding the name switches the window to the stored
    // one, code included, so the save buttons change from Gravar to Alterar.
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(f->TxtFantasia.text(), "Kesmor");
    EXPECT_EQ(d.focused(), &f->TxtFantasia);
    EXPECT_TRUE(buttons(false, true, true, true));

    // Deleting the whole name drops the company and goes back to the code.
    d.click(f->TxtEmpresa);
    d.press(ui::Key::End);
    // "Kesmor Comercio" has 15 characters, so the last Backspace is the one that empties the box
    // and sends the focus away.
    for (int i = 0; i < 15; ++i)
        d.press(ui::Key::Back);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtFantasia.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));

    // A name not on file with the code box emptied: the code comes first.
    // A leading space is not entered.
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    // Set directly, because leaving the code box empty by key would fill in the next code and the
    // refusal would never be reached.
    f->TxtCodigo.setText("");
    d.type(" outra");
    EXPECT_EQ(f->TxtEmpresa.text(), "Outra");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher o codigo do "
                                    "empresa de um registro novo.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

TEST_F(Companies, TheLookupShowsTheChosenCompany)
{
    store("001", "Kesmor Comercio", "Kesmor");
    store("002", "Loja Dois", "Dois");
    open();
    // The handler is set before the click, since the lookup is modal and has to be answered while
    // the click is still under way.
    d.onModal<products::PesquisaEmpresa>([&](products::PesquisaEmpresa& w) {
        d.chooseItem(w.CmbEmpresa, 0);  // "Dois" comes first by trade name
        d.press(ui::Key::Enter);
    });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "002");
    EXPECT_EQ(f->TxtEmpresa.text(), "Loja Dois");
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    EXPECT_TRUE(buttons(false, true, true, true));

    // Enter in the empty name box, the list closed without a choice.
    d.click(f->CmdLimpar);
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.onModal<products::PesquisaEmpresa>([&](products::PesquisaEmpresa&) { d.press(ui::Key::Escape); });
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    // Closing the list without a choice starts over at the code box, with the code after 001 and
    // 002.
    EXPECT_EQ(f->TxtCodigo.text(), "003");
}

TEST_F(Companies, RequiredBoxesAndDuplicateNamesAreRefused)
{
    store("001", "Kesmor Comercio", "Kesmor");
    open();
    struct Case {
        const char* name;
        const char* trade;
        const char* message;
        int style;
    };
    // The cases follow the order of the checks: name, trade name, then duplicate. The last one has
    // a trade name of its own, so the company name alone is enough for the refusal.
    const Case cases[] = {
        {"", "", "O campo referente a razão social da empresa não deve ficar vazio.", 64},
        {"Outra", "", "O campo referente a fantasia da empresa não deve ficar vazio.", 64},
        {"Kesmor Comercio", "Outra",
         "Atenção!!! Você esta tentando gravar o nome de um empresa já "
         "cadastrado no sistema com outro código. "
         "VERIFIQUE!!!",
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        d.click(f->TxtCodigo);
        // Entering the code as a new one enables Gravar, which each case needs for its click.
        d.press(ui::Key::Enter);
        // The boxes are set rather than typed: Enter after a stored name would show that company,
        // and the duplicate would never reach Gravar.
        f->TxtEmpresa.setText(c.name);
        f->TxtFantasia.setText(c.trade);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, c.style);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"001|Kesmor Comercio|Kesmor"});
}

TEST_F(Companies, AlterationRewritesTheShownCompanyAndDeletionRemovesIt)
{
    store("001", "Kesmor Comercio", "Kesmor");
    store("002", "Loja Dois", "Dois");
    open();
    d.type("1\n");
    // Moves to the end of the name, so that the next text is added to it and does not replace it.
    d.press(ui::Key::End);
    d.type(" matriz");
    d.click(f->CmdAlterar);
    EXPECT_EQ(names()[0], "001|Kesmor Comercio Matriz|Kesmor");
    EXPECT_EQ(core::SelectedCompanyCode, "001");

    // Another company's name: refused, nothing written.
    d.type("1\n");
    d.type(f->TxtEmpresa, "Loja Dois");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(names()[0], "001|Kesmor Comercio Matriz|Kesmor");

    d.type("2\n");
    // Answers are queued ahead of the click that raises the question.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(names().size(), 2u);
    EXPECT_TRUE(buttons(false, true, true, true));   // No leaves the company shown

    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(names(), std::vector<std::string>{"001|Kesmor Comercio Matriz|Kesmor"});
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

TEST_F(Companies, AFailedWriteIsReportedAndNothingIsHandedBack)
{
    open();
    typeNames("Kesmor Comercio", "Kesmor");
    core::SelectedCompanyCode = "";
    {
        // Holds the database for this block only. Its end releases it, which is what lets the
        // second Gravar below succeed with the same boxes.
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().style, 20);
    }
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(core::SelectedCompanyCode, "");
    EXPECT_EQ(f->TxtEmpresa.text(), "Kesmor Comercio");  // kept for another try
    d.click(f->CmdGravar);
    EXPECT_EQ(names(), std::vector<std::string>{"001|Kesmor Comercio|Kesmor"});
}

TEST_F(Companies, AWrongCnpjIsQuestioned)
{
    open();
    typeNames("Kesmor Comercio", "Kesmor");
    // The second check digit should be 4, not 5.
    d.type("11222338000105");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "( Cgc Informado não está Correto ) Você "
                                    "deseja gravar o Cgc mesmo assim?");
    EXPECT_EQ(d.lastMessage().style, 68);
    // Not passed: kept in the box for mending.
    EXPECT_EQ(f->TxtCnpj.text(), "11.222.338/0001-05");
    EXPECT_EQ(d.focused(), &f->TxtCnpj);

    d.answer(ui::mb::Yes);
    // Left by Tab this time, where the refusal above used Enter: both ways out ask the question.
    d.press(ui::Key::Tab);
    EXPECT_EQ(f->TxtCnpj.text(), "11.222.338/0001-05");
    EXPECT_EQ(d.focused(), &f->TxtInscricao);
}

TEST_F(Companies, LaterBoxesWaitForTheNames)
{
    open();
    d.press(ui::Key::Enter);
    d.click(f->TxtFantasia);
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    d.type("Kesmor");
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&f->TxtTelefone, &f->Txtcidade, &f->TxtBanco, &f->CmdPesquisa3}) {
        d.click(*c);
        EXPECT_EQ(d.focused(), &f->TxtFantasia) << c->name();
    }
    // One letter in the trade name is enough to open the later boxes; the branch box still waits
    // for a bank.
    d.type("K");
    d.click(f->TxtAgencia);
    EXPECT_EQ(d.focused(), &f->TxtBanco);
}

TEST_F(Companies, AddressNamesAreCompletedOnlyFromTheirRegisters)
{
    open();
    typeNames("Kesmor Comercio", "Kesmor");
    d.click(f->Txtcidade);
    // Pattern characters are plain characters of the name.
    d.type("%");
    EXPECT_EQ(f->Txtcidade.text(), "%");
    d.press(ui::Key::Back);
    d.type("sao jo");
    EXPECT_EQ(f->Txtcidade.text(), "Sao Jo");
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta cidade não está cadastra. Deseja cadastrar?");
    EXPECT_EQ(f->Txtcidade.text(), "");
    EXPECT_EQ(d.focused(), &f->Txtcidade);

    // A city with no CEP of its own leaves the cleared CEP.
    d.type("anáp\n");
    EXPECT_EQ(f->Txtcidade.text(), "Anápolis");
    // The empty mask stored for Anápolis is not copied over the box's preset 0.
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
    EXPECT_EQ(f->LblEstado.caption(), "GO");
    d.type("vila");  // no district of that name in Anápolis
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este bairro não está cadastro. Deseja cadastrar?");
    EXPECT_EQ(f->TxtBairro.text(), "");
}

TEST_F(Companies, BankDataNotRegisteredIsRefusedWhenLeft)
{
    open();
    typeNames("Kesmor Comercio", "Kesmor");
    d.click(f->TxtBanco);
    d.type("9");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! O banco que você informou não está cadastrado, VERIFIQUE.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtBanco.text(), "");
    EXPECT_EQ(d.focused(), &f->TxtBanco);

    // The bank is accepted here, so the refusal that follows is about the branch alone.
    d.type("1\n9999");
    d.press(ui::Key::Tab);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! A agência que você informou não está cadastrada ou não está "
                                    "relacionada a este banco, VERIFIQUE.");
    EXPECT_EQ(d.focused(), &f->TxtAgencia);

    // A letter in the bank box wipes the bank data.
    d.type("1234\n");
    EXPECT_EQ(f->LblDescAgencia.caption(), "Centro Goiânia");
    d.click(f->TxtBanco);
    d.type("x");
    // A branch is known only within its bank, so its number and description go with the bank code.
    EXPECT_EQ(f->TxtAgencia.text(), "");
    EXPECT_EQ(f->LblDescAgencia.caption(), "");
}

TEST_F(Companies, EscClosesAndTheHelpTopicIsEmptiedAfterwards)
{
    open();
    d.onModal("FrmHelp", [&](ui::Form&) {
        // Checked while the help window is open: the topic is emptied once it closes, before the
        // click returns.
        EXPECT_EQ(core::HelpTopic, "Empresa");
        d.press(ui::Key::Escape);
    });
    d.click(f->Image1);
    EXPECT_EQ(core::HelpTopic, "");
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_TRUE(d.openWindows().empty());
}

// A CNPJ box left with places unfilled, or holding zeros only, is questioned
// like a wrong number instead of being stored as it stands.
TEST_F(Companies, APartlyTypedOrZeroCnpjIsQuestioned)
{
    open();
    typeNames("Kesmor Comercio", "Kesmor");
    // Eight zeros leave places unfilled. Fourteen zeros fill the mask and even satisfy the check
    // digits, as a sum of 0 gives 0 and 0, so they need a rule of their own. The last has twelve
    // digits and lacks both check digits.
    for (const char* typed : {"00000000", "00000000000000", "112223330001"}) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(d.focused(), &f->TxtCnpj);
        // Messages add up over the rounds, so each round counts from where it began.
        const auto before = d.messages().size();
        d.type(typed);
        d.answer(ui::mb::No);
        d.press(ui::Key::Tab);
        ASSERT_EQ(d.messages().size(), before + 1);
        EXPECT_EQ(d.lastMessage().text, "( Cgc Informado não está Correto ) Você deseja gravar o Cgc mesmo assim?");
        // Not passed: kept in the box for mending, which the clerk empties.
        EXPECT_NE(f->TxtCnpj.text(), "__.___.___/____-__");
        d.press('A', ui::Mod::Ctrl);
        d.press(ui::Key::Delete);
        // The next round types into this same box and needs the mask empty again.
        EXPECT_EQ(f->TxtCnpj.text(), "__.___.___/____-__");
    }
}

// Past company 999 no code is left: the save is refused and nothing written.
TEST_F(Companies, NoCodePast999)
{
    // The lower codes are all free, yet the next code counts from the highest: 999 + 1 no longer
    // fits three places.
    store("999", "Loja Final", "Final");
    open();
    typeNames("Loja Nova", "Nova");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novas empresas.");
    EXPECT_EQ(names(), std::vector<std::string>{"999|Loja Final|Final"});
    EXPECT_EQ(core::SelectedCompanyCode, "");
}

}  // namespace
