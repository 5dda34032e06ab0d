// The customer register: codes, saving a person and a company behind the
// authorisation prompt, the CPF checks, finding, altering and deleting with
// the level rules, and handing the customer back to the window that asked.
#include "CustomerWindowFixture.h"
#include "customers/PesquisaCliente.h"

namespace {

using customerstest::CustomerWindow;

// The fixture adds nothing of its own: it gives the opening and saving tests their own suite name,
// while the window, the database and the typing helpers come from CustomerWindow.
class Register : public CustomerWindow {};

// With no customer stored the proposal starts at 000001. The untouched boxes already hold their
// blank masks, so an empty CEP reads 0__.___-___ and not an empty string.
TEST_F(Register, OpensWithTheFirstCodeProposedAndEveryButtonOff)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Clientes");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "000001");
    EXPECT_TRUE(buttons(false, false, false, false));
    EXPECT_EQ(f->txtCep.text(), "0__.___-___");
    EXPECT_EQ(f->TxtCnpj.text(), "___.___.___-__");
    EXPECT_TRUE(f->OptCpf.value());
}

// Follows one save from the proposed code to the stored row, then checks the two things left
// behind: the saved code in core::SelectedCustomerCode and a cleared screen ready for the next
// customer.
TEST_F(Register, SavesAPersonWithTheNextCodeAndHandsItBack)
{
    // A lone customer numbered 12 tells the two possible rules apart: the proposal is the highest
    // code plus one, 000013, and not the number of rows plus one, which would be 000002.
    addCustomer("000012", "Bruno Lima");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "000013");
    d.type("50");   // a code above the next one becomes the next one
    typePerson("maria da silva", "52998224725");
    EXPECT_EQ(f->TxtCodigo.text(), "000013");
    EXPECT_EQ(f->TxtCliente.text(), "Maria Da Silva");
    EXPECT_EQ(f->TxtCadastramento.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.click(f->CmdGravar);
    // For a person the number is stored in cpf and cnpj stays empty. Phone, fax and CEP boxes
    // nobody typed in are stored with their blank masks, while an untouched income is read back as
    // empty text.
    EXPECT_EQ(rows("SELECT codigo, nome, fisica, juridica, cpf, telefone, fax, cep, cnpj, datacadastro, mala, "
                   "responsavel, renda FROM Clientes WHERE codigo = '000013'"),
              (std::vector<std::string>{"000013|Maria Da Silva|Verdadeiro|Falso|529.982.247-25|(__)____-____|____-____|"
                                        "0__.___-___||02/03/2026|Verdadeiro|Ana Souza|"}));
    // The global keeps the code just saved, 000013, although the screen has already moved on to
    // propose 000014. A caller must therefore take the customer from the global and not from the
    // code box.
    EXPECT_EQ(core::SelectedCustomerCode, "000013");
    EXPECT_EQ(f->TxtCodigo.text(), "000014");
    EXPECT_EQ(f->TxtCliente.text(), "");
    EXPECT_TRUE(buttons(false, false, false, false));
}

}  // namespace

namespace {

using customerstest::CustomerWindow;

// Shares CustomerWindow's set-up and adds no state. Its tests cover what the buttons refuse, what
// they store, and what the window that opened this one receives.
class Commands : public CustomerWindow {};

TEST_F(Commands, EmptyBoxesAreRefusedBeforeThePrompt)
{
    open();
    struct Case {
        const char* name;
        bool date;
        const char* responsible;
        const char* message;
    };
    // Each case fills one more box than the one before, so the expected message names the first
    // box still empty: name, then registration date, then responsible user.
    const Case cases[] = {
        {"", false, "", "O campo referente ao nome do cliente não deve ficar vazio."},
        {"Joao", false, "", "O campo referente a data de cadastramento não deve ficar vazio."},
        {"Joao", true, "", "O campo referente ao responsavel pelo cadastramento não deve ficar vazio."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Limpar wipes what the previous case typed. While it is disabled the click goes to the
        // code box instead, so that the Enter below has a box to act on. The cast gives both arms
        // of the conditional one type.
        d.click(f->CmdLimpar.enabled() ? static_cast<ui::Control&>(f->CmdLimpar) : f->TxtCodigo);
        d.press(ui::Key::Enter);
        if (*c.name) {
            d.click(f->TxtCliente);
            d.type(c.name);
        }
        // Enter on the empty date box fills in the current date, so the third case gets past the
        // date check without typing one.
        if (c.date) {
            d.click(f->TxtCadastramento);
            d.press(ui::Key::Enter);
        }
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
    }
    EXPECT_TRUE(d.modalLog().empty());   // the prompt never opened
    EXPECT_TRUE(rows("SELECT codigo FROM Clientes").empty());
}

TEST_F(Commands, ARefusedPasswordStoresNothing)
{
    open();
    typePerson("Joao Pedro", "");
    // The password has to be lined up before the click, because the prompt opens and is answered
    // while the click is still running.
    authorise("errada");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Senha incorreta.");
    EXPECT_TRUE(rows("SELECT codigo FROM Clientes").empty());
    EXPECT_EQ(d.focused(), &f->TxtResponsavel);
    // A save that stops at the password must not publish a code, or the caller would receive a
    // customer that was never stored.
    EXPECT_EQ(core::SelectedCustomerCode, "");
}

TEST_F(Commands, ANameAlreadyStoredIsRefusedAndTheScreenCleared)
{
    addCustomer("000001", "Joao Pedro");
    open();
    d.click(f->TxtCliente);
    d.type("Joao Pedro");   // no Enter: typed as a new customer
    // Enter on the empty date fills in today and moves the focus to the responsible user's box,
    // which is where the name typed next lands.
    d.click(f->TxtCadastramento);
    d.press(ui::Key::Enter);
    d.type("Ana Souza\n");
    // A marker no customer here has: finding it unchanged after the click shows that the refused
    // save neither set nor emptied the selected code.
    core::SelectedCustomerCode = "777777";
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar o nome de um cliente já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(rows("SELECT codigo FROM Clientes"), (std::vector<std::string>{"000001"}));
    EXPECT_EQ(core::SelectedCustomerCode, "777777");
    EXPECT_EQ(f->TxtCliente.text(), "");
}

// Runs the same alteration under two authorisers: Lia Rocha is refused and nothing is stored, then
// Ana Souza is accepted. The address typed before the refusal is the one finally stored, so the
// refusal must leave the screen as it was.
TEST_F(Commands, AlterationsAndDeletionsNeedALevelAboveSix)
{
    addCustomer("000001", "Joao Pedro");
    open();
    d.type("1\n");
    ASSERT_EQ(f->TxtCliente.text(), "Joao Pedro");
    ASSERT_TRUE(buttons(false, true, true, true));
    EXPECT_FALSE(f->TxtCadastramento.enabled());   // a stored registration date is locked
    d.click(f->TxtEndereco);
    d.type("rua das flores, 10");
    d.click(f->TxtResponsavel);
    d.press(ui::Key::End);
    f->TxtResponsavel.setText("Lia Rocha");
    authorise("lia5");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Seu nível não dá acesso a esta operação. Contate a gerência.");
    EXPECT_EQ(rows("SELECT endereco FROM Clientes"), (std::vector<std::string>{""}));
    EXPECT_EQ(f->TxtEndereco.text(), "Rua Das Flores, 10");   // the screen stays for another authoriser
    // The delete question is given a Yes, so the row can only survive because of the level refusal
    // and not because the clerk declined.
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Seu nível não dá acesso a esta operação. Contate a gerência.");
    EXPECT_EQ(rows("SELECT codigo FROM Clientes"), (std::vector<std::string>{"000001"}));

    f->TxtResponsavel.setText("Ana Souza");
    authorise("ana1");
    // The session's own level is put below the limit, so the alteration can pass only on the level
    // of the user who authorises it.
    core::UserLevel = "3";
    d.click(f->CmdAlterar);
    EXPECT_EQ(rows("SELECT endereco, responsavel FROM Clientes"),
              (std::vector<std::string>{"Rua Das Flores, 10|Ana Souza"}));
    EXPECT_EQ(core::SelectedCustomerCode, "000001");
    EXPECT_EQ(core::UserLevel, "3");   // the authoriser's level served that alteration only
    // A successful alteration clears the screen as a save does, and the code box proposes the one
    // after the highest stored, 000002.
    EXPECT_EQ(f->TxtCodigo.text(), "000002");
}

// The name check also covers alterations, but only against other customers: 000001 is refused the
// name held by 000002, while the test above alters 000001 under its own unchanged name.
TEST_F(Commands, AlteringUnderAnotherStoredNameIsRefused)
{
    addCustomer("000001", "Joao Pedro");
    addCustomer("000002", "Maria Clara");
    open();
    d.type("1\n");
    f->TxtCliente.setText("Maria Clara");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(rows("SELECT nome FROM Clientes ORDER BY codigo"),
              (std::vector<std::string>{"Joao Pedro", "Maria Clara"}));
}

TEST_F(Commands, DeletionIsRefusedWhileTheCustomerHasMovements)
{
    const std::string movements =
        "Atenção!!! Este cliente não pode ser excluído, pois existem registros de movimentações para ele.";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string message;
    };
    // A case without rows expects the deletion to succeed; the others expect the customer to stay.
    // A note blocks it even when Baixado is 'S', and the case with both a note and a block fixes
    // the order of the checks: the movements message comes before the block's.
    const Case cases[] = {
        {"no movements", {}, ""},
        {"a settled note", {"INSERT INTO Nota (Codigo, Cliente, Baixado) VALUES ('000001', '000001', 'S')"}, movements},
        {"a card entry", {"INSERT INTO LancCliente (Codigo2, Cliente) VALUES ('500001', '000001')"}, movements},
        {"blocked, with a note",
         {"INSERT INTO Nota (Codigo, Cliente, Baixado) VALUES ('000001', '000001', 'N')",
          "INSERT INTO Bloqueio (Codigo, Nome) VALUES ('000001', 'Joao Pedro')"},
         movements},
        {"blocked",
         {"INSERT INTO Bloqueio (Codigo, Nome) VALUES ('000001', 'Joao Pedro')"},
         "Atenção!!! Este cliente não pode ser excluído, pois existe um bloqueio registrado para ele."},
        {"a conditional sale",
         {"INSERT INTO Condicional (Codigo, Cliente) VALUES ('000001', '000001')"},
         "Atenção!!! Este cliente não pode ser excluído, pois existe uma venda condicional registrada para ele."},
        {"a sale",
         {"INSERT INTO Venda (Codigo, Cliente) VALUES ('000001', '000001')"},
         "Atenção!!! Este cliente não pode ser excluído, pois existem vendas registradas para ele."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from empty tables, the SerieCodigo counter included, so neither rows
        // nor issued codes from an earlier case can decide the result.
        for (const char* table : {"Clientes", "Nota", "LancCliente", "Bloqueio", "Condicional", "Venda", "SerieCodigo"})
            shop.exec(std::string("DELETE FROM ") + table);
        addCustomer("000001", "Joao Pedro");
        for (const std::string& sql : c.rows)
            shop.exec(sql);
        open();
        d.type("1\n");
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        const bool kept = !c.rows.empty();
        EXPECT_EQ(rows("SELECT codigo FROM Clientes").size(), kept ? 1u : 0u);
        if (kept) {
            EXPECT_EQ(d.lastMessage().text, c.message);
        }
        // A deleted customer's code is never proposed again.
        EXPECT_EQ(f->TxtCodigo.text(), "000002");
        EXPECT_EQ(d.focused(), &f->TxtCodigo);
        // Esc closes the window, so the next case opens it afresh against its own rows.
        d.press(ui::Key::Escape);
    }
}

TEST_F(Commands, TheHighestCustomerDeletedLeavesItsCodeUnused)
{
    addCustomer("000001", "Joao Pedro");
    open();
    typePerson("maria da silva", "52998224725");
    d.click(f->CmdGravar);
    ASSERT_EQ(rows("SELECT codigo FROM Clientes ORDER BY codigo"), (std::vector<std::string>{"000001", "000002"}));
    d.type("2\n");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    ASSERT_EQ(rows("SELECT codigo FROM Clientes"), (std::vector<std::string>{"000001"}));
    // Only 000001 is stored at this point, so counting from the table would give 000002 again. The
    // proposal is 000003 because an issued code stays used after its row is gone.
    EXPECT_EQ(f->TxtCodigo.text(), "000003");
    typePerson("ana paula", "11144477735");
    d.click(f->CmdGravar);
    EXPECT_EQ(rows("SELECT codigo FROM Clientes ORDER BY codigo"), (std::vector<std::string>{"000001", "000003"}));
}

// Customer codes are six digits: with 999999 issued the window says so as
// it opens, before a customer is typed; a stored customer is still shown
// and altered. Below the end it says nothing.
TEST_F(Commands, TheEndOfTheCodesIsToldWhenTheWindowOpens)
{
    const char* const NoFreeCodes = "Atenção!!! Não há mais códigos livres para clientes.";
    // Ultimo is the last code issued: 999998 still leaves 999999 free and expects silence, while
    // 999999 leaves none. The full series must come last, since the checks after the loop rely on
    // its message and on the counter it leaves. Naming std::pair in the first element fixes the
    // type for the second.
    for (const auto& [issued, messages] : {std::pair{"999998", std::vector<std::string>{}},
                                           {"999999", std::vector<std::string>{NoFreeCodes}}}) {
        SCOPED_TRACE(issued);
        shop.exec("DELETE FROM SerieCodigo WHERE Serie = 'Clientes'");
        shop.exec("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES ('Clientes', ?)", {std::string(issued)});
        // Messages pile up in the driver across rounds, so they are cleared before opening; what
        // is collected below then belongs to this opening alone.
        d.clearMessages();
        open();
        std::vector<std::string> shown;
        for (const auto& m : d.messages())
            shown.push_back(m.text);
        EXPECT_EQ(shown, messages);
        f->unload();
    }
    EXPECT_EQ(d.lastMessage().style, 16);
    addCustomer("000001", "Joao Pedro");
    open();
    d.type("1\n");
    EXPECT_EQ(f->TxtCliente.text(), "Joao Pedro");
    EXPECT_TRUE(f->CmdAlterar.enabled());
}

// No to the question decides nothing: the customer stays shown, with what
// the clerk typed over it, for Alterar to store.
TEST_F(Commands, AnsweringNoToTheDeleteQuestionKeepsTheCustomerShown)
{
    addCustomer("000001", "Joao Pedro");
    open();
    d.type("1\n");
    d.click(f->TxtProfissao);
    d.type("Pedreiro");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(rows("SELECT codigo FROM Clientes").size(), 1u);
    EXPECT_EQ(f->TxtCodigo.text(), "000001");
    EXPECT_EQ(f->TxtCliente.text(), "Joao Pedro");
    // The profession was never stored, so it exists only on the screen: reloading or clearing the
    // customer on the No path would lose it.
    EXPECT_EQ(f->TxtProfissao.text(), "Pedreiro");
    EXPECT_TRUE(buttons(false, true, true, true));
}

TEST_F(Commands, FecharClosesOnlyUnderTheMouseAndEscClosesWithShift)
{
    open();
    d.press(ui::Key::F3, ui::Mod::Shift);   // a shifted function key opens nothing
    EXPECT_TRUE(d.modalLog().empty());
    // press() sets the button off without a mouse click, so it only brings up the hint. The real
    // click at the end of the test is what closes the window.
    f->CmdFechar.press();
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_TRUE(d.isOpen("FrmCliente"));
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(d.isOpen("FrmCliente"));
    open();
    d.click(f->CmdFechar);
    EXPECT_FALSE(d.isOpen("FrmCliente"));
}

// Three visits from the same caller, in an order that matters: each one expects a code different
// from the last, so a value left over from the previous visit would fail the check.
TEST_F(Commands, TheCallerGetsTheCustomerSavedOrLookedUp)
{
    addCustomer("000007", "Bruno Lima");
    caller = &d.start<customerstest::Caller>();
    // Saved, then closed with Esc.
    d.onModal<customers::FrmCliente>([this](customers::FrmCliente& w) {
        // typePerson takes no window argument, so f is pointed at the window the caller opened
        // before the helper is used.
        f = &w;
        typePerson("Carla Dias", "");
        d.click(w.CmdGravar);
        d.press(ui::Key::Escape);
    });
    d.click(caller->CmdCliente);
    EXPECT_EQ(caller->Taken, "000008");

    // Looked up with the lookup button, then closed.
    d.onModal<customers::PesquisaCliente>([this](customers::PesquisaCliente& l) {
        // Both handlers are registered before the caller's click, since the lookup opens from
        // inside the customer window. By now Bruno Lima and Carla Dias are both stored, and entry
        // 0 is Bruno Lima, 000007.
        d.advance(1);
        d.doubleClickItem(l.CmbCliente, 0);
    });
    d.onModal<customers::FrmCliente>([this](customers::FrmCliente& w) {
        d.click(w.CmdPesquisa);
        EXPECT_EQ(w.TxtCliente.text(), "Bruno Lima");
        EXPECT_EQ(d.focused(), &w.TxtCliente);
        d.press(ui::Key::Escape);
    });
    d.click(caller->CmdCliente);
    EXPECT_EQ(caller->Taken, "000007");

    // Closed without a save or a lookup: the caller's empty code.
    d.onModal<customers::FrmCliente>([this](customers::FrmCliente&) { d.press(ui::Key::Escape); });
    d.click(caller->CmdCliente);
    // Taken held 000007 after the lookup, so the empty value shows that a visit without a choice
    // overwrites it and does not hand back the previous customer.
    EXPECT_EQ(caller->Taken, "");
}

}  // namespace
