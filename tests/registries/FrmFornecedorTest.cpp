// The supplier register: a supplier saved under the next code with its CNPJ
// or CPF in the field of its kind and its extra phones, handed back; found by
// code, name and lookup; the number checks; alteration, deletion and a failed
// write. And the supplier lookup list with its two orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Globals.h"
#include "registries/FrmFornecedor.h"
#include "registries/FrmTelefoneF.h"
#include "registries/PesquisaFornecedor.h"
#include "support/HintAreas.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace registries;

// Each test gets a fresh shop and driver, with one town and no supplier stored. Rows that must
// exist before the window opens are put in by store; open then shows the register over them.
class Suppliers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The town that typing "goi" completes to: its Estado gives the GO of the label and its
        // Cep the 074.000-000 of the saved row, though the test types neither.
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Goiânia', 'GO', 'Goiás', '074.000-000')");
    }
    // Writes straight to the table, past the window's checks and capitals, so code and names must
    // be given as they should be stored, 00001 and not 1. byCnpj picks the column for the number,
    // cgc or cpf, and the other one gets an empty text.
    void store(const std::string& code, const std::string& name, const std::string& trade, bool byCnpj = true,
               const std::string& number = "")
    {
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia, optcnpj, cgc, cpf, telefone, fax, cep, "
                  "telefoneT1, telefonet2, telefonet3) VALUES (?, ?, ?, ?, ?, ?, '(62)3222-1111', '____-____', "
                  "'0__.___-___', '(__)____-____', '(__)____-____', '(__)____-____')",
                  {rt::Value(code), rt::Value(name), rt::Value(trade), rt::Value(byCnpj),
                   rt::Value(byCnpj ? number : std::string()), rt::Value(byCnpj ? std::string() : number)});
    }
    // Each row comes back as one text with bars between the columns. Ordering by code fixes the
    // positions, so names()[1] is the supplier with the second code.
    std::vector<std::string> names() const
    {
        return shop.rows("SELECT codigo, fornecedor, fantasia FROM Fornecedores ORDER BY codigo");
    }
    // Sets f again on each call; a test that unloads the register must come back through here
    // before it uses f.
    void open() { f = &d.start<FrmFornecedor>(); }
    // A new supplier under the proposed code, up to the trade name.
    void typeNames(const std::string& name, const std::string& trade)
    {
        // Enter accepts the proposed code and goes to the name. The two line ends then leave the
        // name and the trade name, which puts the focus on the CNPJ option.
        d.press(ui::Key::Enter);
        d.type(name + "\n" + trade + "\n");
    }

    // Declared before the driver, so the database is built first and destroyed after it.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmFornecedor* f = nullptr;
};

TEST_F(Suppliers, ANewSupplierIsSavedUnderTheNextCodeAndHandedBack)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Fornecedores");
    EXPECT_EQ(f->TxtCodigo.text(), "00001");
    typeNames("casa do parafuso ltda", "casa do parafuso");
    EXPECT_EQ(d.focused(), &f->OptCnpj);
    d.press(ui::Key::Enter);
    // The check digits are right, so no question comes up: the weighted sum 132 leaves 0 when
    // divided by 11, giving 0, and the second sum 139 leaves 7, giving 11 - 7 = 4, hence 04.
    d.type("11222338000104\n");
    EXPECT_TRUE(d.messages().empty());
    d.type("isento\nrua das flores 10\ngoi\n");
    EXPECT_EQ(f->LblEstado.caption(), "GO");
    EXPECT_EQ(d.focused(), &f->TxtBairro);
    d.click(f->TxtTelefone);
    d.type("6232221111\n");
    EXPECT_EQ(d.focused(), &f->TxtFax);
    // The handler has to be set before the click, because the phones window is modal and is worked
    // from inside it.
    d.onModal<FrmTelefoneF>([&](FrmTelefoneF& t) {
        EXPECT_EQ(t.caption(), "Cadatro de Telefones");
        // Two of the three boxes are filled; the third stays empty and ends the saved row as an
        // empty last column.
        d.type("6299990000\n6233334444\n");
        d.press(ui::Key::Enter);  // Enter in the third box closes
    });
    d.click(f->CmdTelefoneR);
    EXPECT_EQ(d.focused(), &f->TxtFax);
    // Seven digits in the eight places of the fax mask are pushed to the right, so 3222111 is
    // stored as _322-2111.
    d.type("3222111\njoão\nVENDAS@PARAFUSO.COM\n");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.click(f->CmdGravar);
    EXPECT_TRUE(d.messages().empty());
    // The row shows what the window makes of the typing: capitals in the names, small letters in
    // the e-mail, and nothing between the two bars after the CNPJ, as cpf stays empty for this
    // kind.
    EXPECT_EQ(shop.rows("SELECT codigo, fornecedor, fantasia, endereco, cidade, uf, cep, optcnpj, cgc, cpf, "
                        "inscricao, telefone, fax, contato, email, telefoneT1, telefonet2, telefonet3 "
                        "FROM Fornecedores"),
              std::vector<std::string>{"00001|Casa Do Parafuso Ltda|Casa Do Parafuso|Rua Das Flores 10|Goiânia|GO|"
                                       "074.000-000|Verdadeiro|11.222.338/0001-04||ISENTO|(62)3222-1111|_322-2111|João|"
                                       "vendas@parafuso.com|(62)9999-0000|(62)3333-4444|"});
    EXPECT_EQ(core::SelectedSupplierCode, "00001");
    // A finished save leaves the window ready for another supplier, with a new code and a blank
    // CNPJ mask.
    EXPECT_EQ(f->TxtCodigo.text(), "00002");
    EXPECT_EQ(f->TxtCnpj.text(), "__.___.___/____-__");
}

TEST_F(Suppliers, ACpfSupplierKeepsItsNumberInTheCpfFieldOnly)
{
    store("00001", "Maria Silva", "Maria", true, "11.222.338/0001-04");
    open();
    d.type("1\n");
    EXPECT_TRUE(f->OptCnpj.value());
    EXPECT_EQ(f->TxtCnpj.text(), "11.222.338/0001-04");
    // Switched to a CPF and altered: the old CNPJ stays stored.
    d.click(f->OptCpf);
    EXPECT_EQ(f->TxtCnpj.mask(), "###.###.###-##");
    d.click(f->TxtCnpj);
    d.type("52998224725");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty());
    // Comparing with 0 gives 1 for a CPF supplier, whatever number stands for true in the column.
    // The old cgc beside the new cpf shows that altering writes just the column of the chosen
    // kind.
    EXPECT_EQ(shop.rows("SELECT optcnpj = 0, cgc, cpf FROM Fornecedores"),
              std::vector<std::string>{"1|11.222.338/0001-04|529.982.247-25"});

    // Both columns are filled now, so the stored kind has to decide which number the box shows.
    d.type("1\n");
    EXPECT_TRUE(f->OptCpf.value());
    EXPECT_EQ(f->TxtCnpj.text(), "529.982.247-25");
}

// The kind switched away, a number of the other kind typed, and switched
// back: the number held comes back in the box, and only the number of the
// kind chosen is written, whether Alterar follows the option at once or
// the box is passed through first.
TEST_F(Suppliers, SwitchedBackTheKindKeepsItsNumberAndWritesOnlyIt)
{
    struct Case {
        bool heldByCnpj;
        const char* held;
        const char* typedOther;
        bool passThrough;
        const char* stored;   // optcnpj, cgc, cpf
    };
    // Both kinds are tried on both paths. In the first case a CPF is typed while a CNPJ is held,
    // then dropped by switching back, so the row must read 1, the CNPJ and an empty cpf.
    const Case cases[] = {
        {true, "11.222.338/0001-04", "52998224725", false, "1|11.222.338/0001-04|"},
        {true, "11.222.338/0001-04", "52998224725", true, "1|11.222.338/0001-04|"},
        {false, "529.982.247-25", "11222338000104", false, "0||529.982.247-25"},
        {false, "529.982.247-25", "11222338000104", true, "0||529.982.247-25"},
    };
    // A window left open beneath, so that closing the register ends nothing.
    struct Desk : ui::Form {
        Desk() : ui::Form("Desk") {}
    };
    d.start<Desk>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.held) + (c.passThrough ? ", the box passed through" : ", Alterar at once"));
        shop.exec("DELETE FROM Fornecedores");
        store("00001", "Maria Silva", "Maria", c.heldByCnpj, c.held);
        open();
        d.type("1\n");
        // These refer to controls of the window opened in this pass, so they must be taken after
        // open.
        ui::OptionButton& held = c.heldByCnpj ? f->OptCnpj : f->OptCpf;
        ui::OptionButton& other = c.heldByCnpj ? f->OptCpf : f->OptCnpj;
        d.click(other);
        d.click(f->TxtCnpj);
        d.type(c.typedOther);
        d.answer(ui::mb::Yes);   // a number passed even where its check doubts it
        d.click(held);
        EXPECT_EQ(f->TxtCnpj.text(), c.held) << "the number held did not come back";
        if (c.passThrough) {
            d.click(f->TxtCnpj);
            // Leaving the box lets its own handling of the number run before Alterar reads it.
            d.press(ui::Key::Tab);
        }
        // An answer that no question used could be taken by a later one, and older messages would
        // spoil the check that Alterar itself raises none.
        d.dropAnswers();
        d.clearMessages();
        d.click(f->CmdAlterar);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        // coalesce makes NULL and empty text look the same, since either one means that no number
        // of that kind was written.
        EXPECT_EQ(shop.rows("SELECT optcnpj <> 0, coalesce(cgc, ''), coalesce(cpf, '') FROM Fornecedores"),
                  std::vector<std::string>{c.stored});
        f->unload();
    }
}

TEST_F(Suppliers, WrongOrTakenNumbersAreQuestioned)
{
    store("00001", "Casa Do Parafuso", "Parafuso", true, "11.222.338/0001-04");
    open();
    typeNames("Outra Casa", "Outra");
    d.press(ui::Key::Enter);
    // The right check digits are 04, so 05 gives a complete number that fails the check.
    d.type("11222338000105");
    // The answer is set before Enter, as the question comes up while that key is handled.
    d.answer(ui::mb::No);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "( CNPJ Informado não está Correto ) Você deseja passar o CNPJ mesmo assim?");
    EXPECT_EQ(d.lastMessage().style, 68);
    // Not passed: kept in the box for mending.
    EXPECT_EQ(f->TxtCnpj.text(), "11.222.338/0001-05");
    EXPECT_EQ(d.focused(), &f->TxtCnpj);

    // Another supplier's number brings that supplier up.
    d.press('A', ui::Mod::Ctrl);
    // The refused number is still in the box and has to be emptied before another is typed.
    d.press(ui::Key::Delete);
    d.type("11222338000104\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Já existe um fornecedor com este C.N.P.J. VERIFIQUE!!!");
    // The stored supplier replaces the unsaved Outra Casa, and the buttons follow: a record that
    // exists can be altered but not saved as new.
    EXPECT_EQ(f->TxtCodigo.text(), "00001");
    EXPECT_EQ(f->TxtFornecedor.text(), "Casa Do Parafuso");
    EXPECT_TRUE(f->CmdAlterar.enabled());
    EXPECT_FALSE(f->CmdGravar.enabled());

    d.click(f->OptCpf);
    d.click(f->TxtCnpj);
    // For 123456789 the check digits work out as 09, so 00 raises the question, and Yes lets the
    // number stay.
    d.type("12345678900");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "( Cpf Informado não está Correto ) Você deseja passar o CPF mesmo assim?");
    EXPECT_EQ(f->TxtCnpj.text(), "123.456.789-00");
}

TEST_F(Suppliers, FoundByCodeNameAndLookupAlteredAndDeleted)
{
    store("00001", "Casa Do Parafuso", "Parafuso");
    store("00002", "Atacado Central", "Central");
    open();
    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    // Typed in small letters, the name still brings up the stored supplier, and the focus moves on
    // to the trade name.
    d.type("atacado central\n");
    EXPECT_EQ(f->TxtCodigo.text(), "00002");
    EXPECT_EQ(d.focused(), &f->TxtFantasia);
    // End drops a selection and goes behind the text, so the typing adds to Central instead of
    // replacing it.
    d.press(ui::Key::End);
    d.type(" norte");
    d.click(f->CmdAlterar);
    EXPECT_EQ(names()[1], "00002|Atacado Central|Central Norte");
    EXPECT_EQ(core::SelectedSupplierCode, "00002");

    d.onModal<PesquisaFornecedor>([&](PesquisaFornecedor& w) {
        d.chooseItem(w.CmbFornecedor, 1);  // "Parafuso" after "Central Norte"
        d.press(ui::Key::Escape);          // the chosen line is handed back all the same
    });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "00001");
    EXPECT_EQ(d.focused(), &f->TxtFornecedor);

    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_EQ(names(), std::vector<std::string>{"00002|Atacado Central|Central Norte"});

    // A deleted supplier's code is never given again.
    d.type(f->TxtCodigo, "");
    // Code 00001 is free but 00002 is still stored; the proposal goes past it to 00003 and leaves
    // the gap.
    EXPECT_EQ(f->TxtCodigo.text(), "00003");
}

TEST_F(Suppliers, DuplicateNamesAndFailedWritesWriteNothing)
{
    store("00001", "Casa Do Parafuso", "Parafuso");
    open();
    typeNames("Nova Casa", "Nova");
    // Typing a stored name would bring up its supplier, as the lookup by name does. Setting the
    // text directly leaves the new code in place, so the duplicate gets as far as Gravar.
    f->TxtFornecedor.setText("Casa Do Parafuso");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar o nome de um fornecedor já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(names().size(), 1u);

    typeNames("Nova Casa", "Nova");
    // Emptied so that the check below can tell whether the failed save set it.
    core::SelectedSupplierCode.clear();
    {
        // The other workstation lasts until the closing brace, so the save has to be tried inside
        // this block to fail.
        testsupport::OtherWorkstation busy(shop.path());
        d.answer(ui::mb::No);
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().style, 20);
    }
    EXPECT_EQ(names().size(), 1u);
    EXPECT_EQ(core::SelectedSupplierCode, "");
    // What was typed stays in the window after the failure, so the clerk can try again.
    EXPECT_EQ(f->TxtFornecedor.text(), "Nova Casa");
}

TEST_F(Suppliers, TheHintsBehindTheMaskedBoxes)
{
    open();
    // One hint names both numbers, because this box takes the CNPJ or the CPF by the option
    // chosen.
    testsupport::ExpectHintBehind(d, f->Mensagem, f->Label12, f->TxtCnpj,
                                  "Digite aqui o nº do C.N.P.J. ou o C.P.F. do fornecedor.");
    testsupport::ExpectHintBehind(d, f->Mensagem, f->Label13, f->txtCep, "Digite aqui o cep.");
    testsupport::ExpectHintBehind(d, f->Mensagem, f->Label14, f->TxtFax, "Digite aqui o nº do fax.");
    testsupport::ExpectHintBehind(d, f->Mensagem, f->Label15, f->TxtTelefone, "Digite aqui o nº do telefone.");
}

TEST_F(Suppliers, TheLookupListsByTradeOrLegalName)
{
    // The rows are picked so that the two orders differ: 00007 comes first by trade name, 00003 by
    // legal name.
    store("00007", "Zeta Comercio", "Alfa Pecas");
    store("00003", "Beta Industria De Parafusos E Porcas Do Brasil", "Omega");
    core::SelectedSupplierCode.clear();
    auto& list = d.start<PesquisaFornecedor>();
    ASSERT_EQ(list.CmbFornecedor.listCount(), 2);
    const std::string first = list.CmbFornecedor.list(0);
    // A line is 40 characters of trade name, 3 between, 40 of legal name, 3 between and 5 of code,
    // 91 in all. The legal name therefore starts at 43 and the code at 86. The names have no
    // accents, so size() counts characters here.
    EXPECT_EQ(first.size(), 91u);
    EXPECT_EQ(first.substr(0, 10), "Alfa Pecas");
    EXPECT_EQ(first.substr(86), "00007");
    // The legal name has 46 characters and is cut to 40, which ends it on the space after "Do".
    EXPECT_EQ(list.CmbFornecedor.list(1).substr(43, 40), "Beta Industria De Parafusos E Porcas Do ");
    d.click(list.OptRazao);
    EXPECT_EQ(list.CmbFornecedor.list(0).substr(0, 4), "Beta");
    // By legal name Zeta comes second, so index 1 now stands for 00007, which was first in the
    // other order.
    d.chooseItem(list.CmbFornecedor, 1);
    d.press(ui::Key::Enter);
    EXPECT_EQ(core::SelectedSupplierCode, "00007");
}

}  // namespace
