// The payment-form register: the proposed code, the instalment count and
// the second-days field it shows or hides, the empty-box refusals, the
// description rules, alteration, deletion and the lookup.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "sales/FrmFormaPagamento.h"
#include "sales/PesquisaPagamento.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace {

using sales::FrmFormaPagamento;
using sales::PesquisaPagamento;

// Drives the payment-form register through simulated typing, clicks and message-box answers, then
// checks the boxes, the buttons and the stored rows. Tests that need existing payment forms insert
// them straight into the test database before the screen opens, because the code proposed at
// opening depends on them. The screen pointer is null until the opening step has run, so nothing
// may read the screen or its buttons earlier. Results are compared as whole rows in code order, so
// a changed column or an extra row fails the test.
class PaymentForms : public ::testing::Test {
protected:
    void add(const std::string& code, const std::string& type, const std::string& count, const std::string& d1,
             const std::string& d2 = "")
    {
        // OptSim is stored as 1 and OptNao as 0, which read back as Verdadeiro and Falso. Without
        // a fifth argument Dias2 is an empty string, so the row read back ends in a bare
        // separator, as in "02|Cheque|01|Verdadeiro|Falso|30|".
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, OptSim, OptNao, Dias1, Dias2) "
                  "VALUES (?, ?, ?, 1, 0, ?, ?)",
                  {code, type, count, d1, d2});
    }
    std::vector<std::string> stored() const
    {
        return shop.rows("SELECT Codigo, Tipo, Parcela, OptSim, OptNao, Dias1, Dias2 FROM Pagamento ORDER BY Codigo");
    }
    // Expected states of Gravar, Alterar, Excluir and Limpar, in that order. All four are off on a
    // fresh screen; a loaded form turns on all but Gravar.
    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }
    void open() { f = &d.start<FrmFormaPagamento>(); }

    // Declared before the driver, so the database is built first and destroyed last, outliving the
    // screens the driver runs.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    FrmFormaPagamento* f = nullptr;
};

TEST_F(PaymentForms, ProposesTheNextCode)
{
    open();
    EXPECT_EQ(f->caption(), "Cadastro de Formas de Pagamento");
    EXPECT_EQ(d.focused(), &f->TxtCodigo);
    EXPECT_EQ(f->TxtCodigo.text(), "01");
    EXPECT_TRUE(buttons(false, false, false, false));
    EXPECT_FALSE(f->TxtDias2.visible());
    EXPECT_TRUE(f->OptSim.value());
}

// Codes 01 to 07 are stored, so the highest is 7 and the proposal is 7 + 1, padded to 08.
TEST_F(PaymentForms, ProposesOneAboveTheHighestCode)
{
    for (int i = 1; i <= 7; ++i)
        add("0" + std::to_string(i), "Forma " + std::to_string(i), "01", "0");
    open();
    EXPECT_EQ(f->TxtCodigo.text(), "08");
}

TEST_F(PaymentForms, SavesAFormInInstalmentsWithItsDays)
{
    open();
    // The leading Enter accepts the proposed code 01 and moves to the description, whose words
    // come out capitalised.
    d.type("\nboleto trinta sessenta\n");
    EXPECT_EQ(f->TxtDescricao.text(), "Boleto Trinta Sessenta");
    EXPECT_EQ(d.focused(), &f->TxtParcela);   // sent on by the days box: no count yet
    // No Enter yet: the second days box appears as the count changes, while padding to 02 waits
    // until the box is left.
    d.type("2");
    EXPECT_TRUE(f->TxtDias2.visible());
    EXPECT_EQ(f->height(), 4875);
    EXPECT_EQ(f->CmdGravar.top(), 3480);
    d.type("\n");
    EXPECT_EQ(f->TxtParcela.text(), "02");
    EXPECT_EQ(d.focused(), &f->OptSim);
    d.click(f->OptNao);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtDias1);
    d.type("30\n60\n");
    EXPECT_EQ(d.focused(), &f->CmdGravar);
    d.press(ui::Key::Enter);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(stored(), std::vector<std::string>{"01|Boleto Trinta Sessenta|02|Falso|Verdadeiro|30|60"});
    // Saving also publishes the code just stored, while the screen itself has already moved on to
    // proposing 02.
    EXPECT_EQ(core::SelectedPaymentFormCode, "01");
    EXPECT_EQ(f->TxtCodigo.text(), "02");
    EXPECT_EQ(f->TxtDescricao.text(), "");
    EXPECT_TRUE(f->OptSim.value());
    EXPECT_FALSE(f->TxtDias2.visible());
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(PaymentForms, InstalmentCountRules)
{
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {{"13", "13", true}, {"0", "00", true}, {"00", "00", true}, {"7", "07", false},
                 {"12", "12", false}, {"1", "01", false}};
    open();
    d.type("\nÀ Vista\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Accepted counts send the focus on to OptSim, so each case returns to the box first.
        // Messages are cleared too, so the count below belongs to this case alone.
        f->TxtParcela.setFocus();
        d.clearMessages();
        f->TxtParcela.setText("");
        d.type(std::string(c.typed) + "\n");
        EXPECT_EQ(f->TxtParcela.text(), c.shown);
        EXPECT_EQ(d.messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, "Por favor, digite um valor maior que '0' e menor ou igual a '12'.");
            EXPECT_EQ(d.lastMessage().style, 64);
            EXPECT_EQ(d.focused(), &f->TxtParcela);
        } else {
            EXPECT_EQ(d.focused(), &f->OptSim);
        }
    }
    f->TxtParcela.setFocus();
    d.type("x");   // not a number: the box empties itself
    EXPECT_EQ(f->TxtParcela.text(), "");
}

TEST_F(PaymentForms, HidingTheSecondDaysKeepsAndStoresItsValue)
{
    open();
    d.type("\nCheque\n");
    // Count 3, Enter past OptSim, 10 in the first days box, then 20 in the second, which is left
    // unconfirmed.
    d.type("3\n\n10\n20");
    f->TxtParcela.setFocus();
    // Changing the count to 1 hides the second days box and shrinks the window from 4875 to 4320,
    // but the 20 stays in the box and is stored with the row.
    f->TxtParcela.setText("1");
    EXPECT_FALSE(f->TxtDias2.visible());
    EXPECT_EQ(f->height(), 4320);
    EXPECT_EQ(f->CmdGravar.top(), 3000);
    EXPECT_EQ(f->TxtDias2.text(), "20");
    d.click(f->CmdGravar);
    EXPECT_EQ(stored(), std::vector<std::string>{"01|Cheque|01|Verdadeiro|Falso|10|20"});
}

TEST_F(PaymentForms, EmptyBoxesAreRefusedInOrder)
{
    open();
    d.type("\nCartão\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de qtd. de parcelas não deve ficar vazio ou ser zero.");
    EXPECT_EQ(d.focused(), &f->TxtParcela);
    // The refusal has already put the focus in the count box, so typing needs no click. A count of
    // 2 is what makes the second days value required further down.
    d.type("2\n");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de qtd. de dias para vencimento da 1ª parcela não deve ficar vazio.");
    EXPECT_EQ(d.focused(), &f->TxtDias1);
    d.type("30");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "O campo de qtd. de dias para vencimento da 2ª parcela não deve ficar vazio.");
    EXPECT_EQ(d.lastMessage().style, 64);
    // One beep for each of the three refusals.
    EXPECT_EQ(d.beeps(), 3);
    EXPECT_TRUE(stored().empty());
}

TEST_F(PaymentForms, DuplicateDescriptionsAreRefused)
{
    add("01", "Dinheiro", "01", "0");
    add("02", "Cheque", "01", "30");
    open();
    d.type("\nDINHEIRO");
    // The focus is moved directly because Enter on a stored description would load that form,
    // leaving Gravar disabled and the duplicate save untested.
    f->TxtParcela.setFocus();
    d.type("1");
    f->TxtDias1.setFocus();
    d.type("0");
    d.click(f->CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar uma forma de pagamento já cadastrada no "
                                    "sistema com outro código. VERIFIQUE!!!");
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(stored().size(), 2u);

    f->TxtCodigo.setFocus();
    d.type("2\n");
    EXPECT_EQ(f->TxtDescricao.text(), "Cheque");
    f->TxtDescricao.setText("Dinheiro");
    d.click(f->CmdAlterar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você esta tentando gravar uma forma de pagamento já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!");
    // Rows come in code order, so index 1 is code 02, still Cheque after the refused rename.
    EXPECT_EQ(stored()[1], "02|Cheque|01|Verdadeiro|Falso|30|");
}

TEST_F(PaymentForms, FindsByCodeAndDescriptionAndAlters)
{
    add("05", "Crediário", "03", "30", "30");
    open();
    d.type("5\n");
    EXPECT_EQ(f->TxtCodigo.text(), "05");
    EXPECT_EQ(f->TxtDescricao.text(), "Crediário");
    EXPECT_EQ(f->TxtParcela.text(), "03");
    EXPECT_TRUE(f->TxtDias2.visible());
    EXPECT_TRUE(buttons(false, true, true, true));

    // A stored description found while the code box holds another code.
    d.click(f->CmdLimpar);
    // The first Enter leaves the proposed code in place; the description lookup then replaces it
    // with 05, the code of the form found.
    d.type("\ncrediário\n");
    EXPECT_EQ(f->TxtCodigo.text(), "05");
    EXPECT_EQ(d.focused(), &f->TxtParcela);
    EXPECT_TRUE(buttons(false, true, true, true));

    // Renamed under the same code.
    f->TxtDescricao.setText("Crediário Loja");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored(), std::vector<std::string>{"05|Crediário Loja|03|Verdadeiro|Falso|30|30"});
    EXPECT_EQ(core::SelectedPaymentFormCode, "05");
}

TEST_F(PaymentForms, DeleteAsksFirst)
{
    add("01", "Dinheiro", "01", "0");
    open();
    d.type("1\n");
    // The answer is set before the click, since the question opens and is answered during it.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Deseja excluir o registro atual?");
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(f->TxtDescricao.text(), "Dinheiro");   // No leaves the form shown
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(buttons(false, false, false, false));
}

TEST_F(PaymentForms, LookupButtonShowsTheChosenForm)
{
    add("01", "Dinheiro", "01", "0");
    add("02", "Cheque Pré", "02", "30", "30");
    // Registered before the click because the lookup is modal and the choice must be made while it
    // is open. Item 0 is Cheque Pré, code 02, although Dinheiro has the lower code and was
    // inserted first.
    d.onModal<PesquisaPagamento>([&](PesquisaPagamento& w) { d.doubleClickItem(w.CmbPagamento, 0); });
    open();
    d.click(f->CmdPesquisa);
    EXPECT_EQ(f->TxtCodigo.text(), "02");
    EXPECT_EQ(f->TxtDescricao.text(), "Cheque Pré");
    EXPECT_EQ(d.focused(), &f->TxtDescricao);
    EXPECT_TRUE(buttons(false, true, true, true));
}

}  // namespace
