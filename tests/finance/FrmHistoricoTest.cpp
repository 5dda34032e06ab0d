// The history-code register and its lookup: how it differs from the family
// (a free lower code typed is saved as typed, the type box with its C-or-D
// rule, a new description moving on to the type), the hand-back of the code,
// and the lookup's fixed-column lines.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/FrmHistorico.h"
#include "finance/FrmLancCCorrente.h"
#include "finance/PesquisaHistorico.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace {

using finance::FrmHistorico;
using finance::PesquisaHistorico;

class Histories : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& name, const std::string& type)
    {
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)", {code, name, type});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Descricao, Tipo FROM Historico ORDER BY Codigo");
    }
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmHistorico>(); }

    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d;
    FrmHistorico* f = nullptr;
};

TEST_F(Histories, AGapTypedByTheClerkIsFilledAndTheCodeHandedBack)
{
    for (int i = 1; i <= 15; ++i)
        if (i != 7)
            add((i < 10 ? "00" : "0") + std::to_string(i), "Historico " + std::to_string(i), "C");
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Históricos");
    EXPECT_EQ(f->TxtCodigo.text(), "016");
    d.type("7\n");
    EXPECT_EQ(f->TxtCodigo.text(), "007");
    EXPECT_TRUE(buttons(true, false, false, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    d.type("pagamento em cheque\n");
    EXPECT_EQ(d.focused(), &f->TxtTipo);   // a new description goes on to the type
    d.type("d\n");
    EXPECT_EQ(f->TxtTipo.text(), "D");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao, Tipo FROM Historico WHERE Codigo = '007'"),
              std::vector<std::string>{"007|Pagamento Em Cheque|D"});
    EXPECT_EQ(core::SelectedHistoryCode, "007");
    EXPECT_EQ(f->TxtCodigo.text(), "016");
    EXPECT_TRUE(buttons(false, false, false, false));

    d.type("50\n");   // above the next code: the next code
    EXPECT_EQ(f->TxtCodigo.text(), "016");
}

TEST_F(Histories, TypeBoxTakesOnlyCOrD)
{
    open();
    d.type("\nJuros Pagos\n");
    ASSERT_EQ(d.focused(), &f->TxtTipo);
    d.press(ui::Key::Enter);   // empty: nothing happens
    EXPECT_TRUE(d.messages().empty());
    d.type("x\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher este campo com 'C' ou 'D'.");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtTipo.text(), "X");   // kept for mending
    EXPECT_EQ(d.focused(), &f->TxtTipo);
    d.press('A', ui::Mod::Ctrl);
    d.type("q");
    d.press(ui::Key::Tab);   // leaving with a wrong type: refused, back in the box
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(f->TxtTipo.text(), "Q");
    EXPECT_EQ(d.focused(), &f->TxtTipo);
    d.click(f->CmdGravar);   // the box refuses as it is left: nothing stored
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher este campo com 'C' ou 'D'.");
    EXPECT_TRUE(stored().empty());
    d.press(ui::Key::Back);
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de tipo de histórico não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Histories, AltersTypeOrDescriptionAndRefusesAnotherCodesDescription)
{
    add("001", "Cheque", "D");
    add("040", "Aluguel", "D");
    open();
    d.type("40\n");
    EXPECT_EQ(f->TxtDescricao.text(), "Aluguel");
    EXPECT_EQ(f->TxtTipo.text(), "D");
    EXPECT_TRUE(buttons(false, true, true, true));
    f->TxtTipo.setText("C");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Cheque|D", "040|Aluguel|C"}));
    EXPECT_EQ(core::SelectedHistoryCode, "040");

    d.press(ui::Key::Tab);
    d.press(ui::Key::Tab);
    d.type("cheque\n");   // a stored description brings its code and type up
    EXPECT_EQ(f->TxtCodigo.text(), "001");
    EXPECT_EQ(d.focused(), &f->TxtTipo);
    f->TxtDescricao.setText("Aluguel");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar o nome de um histórico já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(stored(), (std::vector<std::string>{"001|Cheque|D", "040|Aluguel|C"}));
}

TEST_F(Histories, DeletesAfterTheQuestionAndLeavesTheHandOverAlone)
{
    add("001", "Cheque", "D");
    add("020", "Pagamento Caixa", "D");
    core::SelectedHistoryCode = "555";
    open();
    d.type("20\n");
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(f->TxtDescricao.text(), "Pagamento Caixa");   // No leaves the history shown
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(stored(), std::vector<std::string>{"001|Cheque|D"});
    // The deleted highest code is never proposed again.
    EXPECT_EQ(f->TxtCodigo.text(), "021");
    EXPECT_EQ(core::SelectedHistoryCode, "555");
}

TEST_F(Histories, LookupListsByDescriptionWithTheCodeInColumns34To36)
{
    add("013", "Desconto Pgto Cheque Devolvido", "D");   // exactly 30 characters
    add("002", "Venda", "D");
    add("050", "Abatimento de juros cobrados a maior", "C");
    open();
    d.onModal<PesquisaHistorico>([&](PesquisaHistorico& w) {
        ASSERT_EQ(w.CmbHistorico.listCount(), 3);
        EXPECT_EQ(w.CmbHistorico.list(0), "Abatimento de juros cobrados a - 050");
        EXPECT_EQ(w.CmbHistorico.list(1), "Desconto Pgto Cheque Devolvido - 013");
        EXPECT_EQ(w.CmbHistorico.list(2), "Venda                          - 002");
        d.press(ui::Key::Down);
        d.press(ui::Key::Down);
        EXPECT_EQ(core::SelectedHistoryCode, "013");
        d.press(ui::Key::Escape);   // Esc keeps the line chosen
    });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "013");
    EXPECT_EQ(f->TxtDescricao.text(), "Desconto Pgto Cheque Devolvido");
    EXPECT_TRUE(buttons(false, true, true, true));
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
}

TEST_F(Histories, TheLookupPassesFunctionKeysOnAndAnEmptyLineHandsBackNothing)
{
    add("002", "Venda", "D");
    int calendars = 0;
    core::WindowOverride calendar("FrmCalen", [&] { ++calendars; });
    open();
    d.onModal<PesquisaHistorico>([&](PesquisaHistorico&) {
        d.press(ui::Key::F2);   // the calendar opens; the list stays
        d.press(ui::Key::Enter);   // nothing typed, nothing chosen
    });
    d.click(f->CmdPesquisa);
    EXPECT_EQ(calendars, 1);
    EXPECT_EQ(core::SelectedHistoryCode, "");
    EXPECT_EQ(f->TxtCodigo.text(), "003");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
}

TEST_F(Histories, FecharClosesOnlyUnderTheMouse)
{
    open();
    f->CmdFechar.setFocus();
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->Mensagem.caption(), "Por favor clique com o mouse ou Pressione <Esc>.");
    EXPECT_FALSE(d.openWindows().empty());
    d.press(ui::Key::Escape);
    EXPECT_TRUE(d.openWindows().empty());
}

// A code that entries carry keeps its row and its type; the standard codes
// are never deleted; a free code goes after the question.
TEST_F(Histories, CodesThatEntriesCarryAreKept)
{
    add("005", "Baixa de Notas", "C");
    add("050", "Sangria", "D");
    add("060", "Vale", "D");
    add("070", "Livre", "C");
    shop.exec("INSERT INTO LancCaixa (Codigo, Historico, Valor, Processamento) VALUES ('000001', '050', 10, "
              "'2026-03-01')");
    shop.exec("INSERT INTO LancCliente (Codigo, Cliente, Historico, Valor) VALUES ('500001', '000001', '060', 10)");
    const char* inUse = "Atenção!!! Este histórico não pode ser excluído, pois existem lançamentos com ele.";
    const struct {
        const char* code;
        const char* message;   // nullptr: deleted
    } cases[] = {
        {"050", inUse},   // a cash entry
        {"060", inUse},   // a customer-card entry
        {"005", "Atenção!!! Este histórico é padrão do sistema e não pode ser excluído."},
        {"070", nullptr},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        d.click(f->TxtCodigo);
        d.type(std::string(c.code) + "\n");
        d.answer(ui::mb::Yes);
        d.click(f->CmdExcluir);
        const bool kept = shop.rows("SELECT 1 FROM Historico WHERE Codigo = ?", {std::string(c.code)}).size() == 1;
        if (c.message) {
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_TRUE(kept);
        } else {
            EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
            EXPECT_FALSE(kept);
        }
    }
    // The type of a carried code stays; its description may change.
    d.click(f->TxtCodigo);
    d.type("50\n");
    f->TxtTipo.setText("C");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! O tipo deste histórico não pode ser alterado, pois existem lançamentos com ele.");
    EXPECT_EQ(f->TxtTipo.text(), "C");   // the screen stays as typed
    f->TxtTipo.setText("D");
    f->TxtDescricao.setText("Sangria Do Caixa");
    d.click(f->CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT Descricao, Tipo FROM Historico WHERE Codigo = '050'"),
              std::vector<std::string>{"Sangria Do Caixa|D"});
}

// A bank entry moved the account's balance by its history's type when it was
// posted; its deletion takes it back by the type the code has then. Had the
// register let the code change its type in between, the balance would no
// longer be the opening plus the entries stored.
TEST_F(Histories, TheBankBalanceStaysTheSumOfItsEntriesWhenTheTypeIsTried)
{
    shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB')");
    shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')");
    shop.exec("INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoinicial, saldoatual, "
              "TotalCredito, TotalDebito, saldocatual, balancofinal) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', "
              "1000, 1100, 1100, 0, 1000, 1)");
    add("050", "Deposito", "C");
    shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, Processamento, "
              "Valor, Conciliacao) VALUES ('001', '1234', '5555-5', '050', 'X1', '2026-02-10', '2026-02-10', 100, "
              "'N')");
    core::UserLevel = "1";
    const auto balanceAndSum = [&] {
        return shop.rows("SELECT printf('%.2f|%.2f', saldoatual, TotalCredito - TotalDebito) FROM ContaCorrente")
                   .front()
               + " = "
               + shop.rows("SELECT printf('%.2f|%.2f', 1000 + s, 1000 + s) FROM (SELECT COALESCE(SUM(CASE h.Tipo WHEN 'C' "
                           "THEN l.Valor ELSE -l.Valor END), 0) AS s FROM LancContaCorrente l JOIN Historico h ON "
                           "h.Codigo = l.Historico)")
                     .front();
    };
    ASSERT_EQ(balanceAndSum(), "1100.00|1100.00 = 1100.00|1100.00");

    open();
    d.type("50\n");
    f->TxtTipo.setText("D");
    d.click(f->CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT Tipo FROM Historico WHERE Codigo = '050'"), std::vector<std::string>{"C"});

    auto& bank = d.start<finance::FrmLancCCorrente>();
    d.type("1\n1234\n5555-5\n050\nX1\n");
    d.answer(ui::mb::Yes);
    d.click(bank.CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_TRUE(shop.rows("SELECT 1 FROM LancContaCorrente").empty());
    EXPECT_EQ(balanceAndSum(), "1000.00|1000.00 = 1000.00|1000.00");
}

// The type of a code stays while any table of entries carries it (each table
// signs its entries by the type it reads then), also when another
// workstation posts the first entry after the register showed the code; the
// description may still change. A standard code keeps the type the daily
// upkeep writes. Every refusal is told after its transaction is over.
TEST_F(Histories, TheTypeStaysWhileEntriesCarryTheCode)
{
    const char* cash = "INSERT INTO LancCaixa (Codigo, Historico, Valor, Processamento) VALUES ('000001', '070', 10, "
                       "'2026-03-01')";
    const char* typeInUse =
        "Atenção!!! O tipo deste histórico não pode ser alterado, pois existem lançamentos com ele.";
    const char* inUse = "Atenção!!! Este histórico não pode ser excluído, pois existem lançamentos com ele.";
    const char* standardType = "Atenção!!! Este histórico é padrão do sistema e seu tipo não pode ser alterado.";
    enum class When { Before, AfterShown, AtTheQuestion };
    const struct {
        const char* label;
        const char* code;          // 070 "Vale" D, or a standard code as the upkeep writes it
        const char* entry;         // nullptr: no entry carries the code
        When when;                 // the entry is there from the start or posted by another workstation
        bool remove;               // Excluir instead of Alterar
        const char* type;          // typed over the shown type
        const char* description;   // typed over the shown description
        const char* message;       // nullptr: written
        const char* after;         // the code's row afterwards, "" when it is gone
    } cases[] = {
        {"no entry", "070", nullptr, When::Before, false, "C", "Vale", nullptr, "Vale|C"},
        {"customer card", "070",
         "INSERT INTO LancCliente (Codigo, Cliente, Historico, Valor) VALUES ('500001', '000001', '070', 10)",
         When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"cash book", "070", cash, When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"employee card", "070",
         "INSERT INTO LancFuncionario (Codigo, Funcionario, Historico, Valor) VALUES ('000001', '001', '070', 10)",
         When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"supplier card", "070",
         "INSERT INTO LancFornecedor (Codigo2, Cliente, Historico, Valor) VALUES ('000001', '00001', '070', 10)",
         When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"bank entry", "070",
         "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor, Conciliacao) VALUES "
         "('001', '1234', '5555-5', '070', 'X1', 10, 'N')",
         When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"payment of a payable", "070",
         "INSERT INTO ContaPagarBaixa (Codigo, Controle, Historico, Valor) VALUES ('000001', '00001', '070', 10)",
         When::Before, false, "C", "Vale", typeInUse, "Vale|D"},
        {"carried, the description alone", "070", cash, When::Before, false, "D", "Vale Do Caixa", nullptr,
         "Vale Do Caixa|D"},
        {"carried, description and type", "070", cash, When::Before, false, "C", "Vale Do Caixa", typeInUse,
         "Vale|D"},
        {"posted elsewhere after the code was shown", "070", cash, When::AfterShown, false, "C", "Vale", typeInUse,
         "Vale|D"},
        {"no entry, deleted", "070", nullptr, When::Before, true, "D", "Vale", nullptr, ""},
        {"posted elsewhere while the deletion is asked", "070", cash, When::AtTheQuestion, true, "D", "Vale", inUse,
         "Vale|D"},
        {"standard code without entries", "010", nullptr, When::Before, false, "C", "Cheque Devolvido",
         standardType, "Cheque Devolvido|D"},
        {"standard code, the description alone", "010", nullptr, When::Before, false, "D", "Cheque Devolvido Banco",
         nullptr, "Cheque Devolvido Banco|D"},
    };
    d.writing = [this] { return shop.database().inTransaction(); };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char* table :
             {"Historico", "LancCliente", "LancCaixa", "LancFuncionario", "LancFornecedor", "LancContaCorrente",
              "ContaPagarBaixa"})
            shop.exec(std::string("DELETE FROM ") + table);
        add("070", "Vale", "D");
        add("010", "Cheque Devolvido", "D");
        if (c.entry && c.when == When::Before)
            shop.exec(c.entry);
        d.clearMessages();

        d.click(f->TxtCodigo);
        d.type(std::string(c.code) + "\n");
        ASSERT_EQ(f->TxtTipo.text(), "D");
        if (c.entry && c.when == When::AfterShown)
            testsupport::RunElsewhere(shop.path(), c.entry);
        if (c.entry && c.when == When::AtTheQuestion)
            d.whileAsking("Deseja excluir", [&] { testsupport::RunElsewhere(shop.path(), c.entry); });
        f->TxtDescricao.setText(c.description);
        f->TxtTipo.setText(c.type);
        if (c.remove) {
            d.answer(ui::mb::Yes);
            d.click(f->CmdExcluir);
        } else {
            d.click(f->CmdAlterar);
        }

        const auto row = shop.rows("SELECT Descricao, Tipo FROM Historico WHERE Codigo = ?", {std::string(c.code)});
        EXPECT_EQ(row.empty() ? std::string() : row.front(), c.after);
        if (c.message) {
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.lastMessage().style, 16);
        } else {
            EXPECT_TRUE(d.messages().empty() || d.lastMessage().text == "Deseja excluir o registro atual?");
        }
    }
    EXPECT_TRUE(d.boxesWhileWriting.empty());
}

// Past 999 no code is left: the save is refused and nothing is written.
TEST_F(Histories, NoCodePast999)
{
    add("999", "Ultimo", "C");
    open();
    d.type("\nOutro\nC\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Não há mais códigos disponíveis para novos históricos.");
    EXPECT_EQ(stored(), std::vector<std::string>{"999|Ultimo|C"});
}

}  // namespace
