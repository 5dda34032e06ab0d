// The closing dialog of a conditional sale: payment form and remarks, handed
// back to the conditional-sale window whichever way the dialog closes.
#include "SaleScreenFixture.h"

#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/FrmCondicional.h"
#include "sales/FrmFechaCondicional.h"

namespace salestest {
namespace {

class ClosingDialog : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('01', 'A Vista', 1), ('03', 'Cheque', 2)");
        sales::FrmCondicional::Retorno.clear();
        sales::FrmCondicional::FormaPagamento.clear();
        sales::FrmCondicional::Observacao.clear();
        d.start<FrmBase>();
    }
    sales::FrmFechaCondicional& open() { return d.start<sales::FrmFechaCondicional>(); }
    bool isOpen() const { return ui::Instance<sales::FrmFechaCondicional>::loaded(); }
};

TEST_F(ClosingDialog, ACodeTypedShowsItsFormAndFinishingHandsItBack)
{
    auto& f = open();
    EXPECT_EQ(sales::FrmCondicional::Retorno, "Cancelado");
    d.type("1\n");
    EXPECT_EQ(f.TxtPagamento.text(), "01");
    EXPECT_EQ(f.LblDescPagamento.caption(), "A Vista");
    EXPECT_EQ(f.LblParcelas.caption(), "01");
    EXPECT_EQ(d.focused(), &f.TxtObs);
    d.type("Devolve sexta\n");
    EXPECT_EQ(f.TxtObs.text(), "Devolve sexta");   // Enter types no line break
    EXPECT_EQ(d.focused(), &f.CmdFinalizar);
    d.press(ui::Key::Space);   // only the mouse finishes
    EXPECT_TRUE(isOpen());
    d.mouseUp(f.CmdFinalizar);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sales::FrmCondicional::Retorno, "Finalizado");
    EXPECT_EQ(sales::FrmCondicional::FormaPagamento, "01");
    EXPECT_EQ(sales::FrmCondicional::Observacao, "Devolve sexta");
}

TEST_F(ClosingDialog, EscAsksToFinishAndNoKeepsTheTypedValuesForNextTime)
{
    struct Case {
        int answer;
        const char* retorno;
    } cases[] = {{ui::mb::Yes, "Finalizado"}, {ui::mb::No, "Cancelado"}};
    for (const Case& c : cases) {
        sales::FrmCondicional::FormaPagamento = "3";
        sales::FrmCondicional::Observacao = "Levou duas";
        auto& f = open();
        EXPECT_EQ(f.TxtPagamento.text(), "03");
        EXPECT_EQ(f.LblDescPagamento.caption(), "Cheque");
        EXPECT_EQ(f.TxtObs.text(), "Levou duas");
        d.answer(c.answer);
        d.press(ui::Key::Escape);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja finalizar a venda condicional?");
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(sales::FrmCondicional::Retorno, c.retorno);
        EXPECT_EQ(sales::FrmCondicional::FormaPagamento, "03");
        EXPECT_EQ(sales::FrmCondicional::Observacao, "Levou duas");
    }
}

// The close box (Alt+F4, the window manager) goes back as Voltar does, once
// the code typed and not left has been left: padded and handed back, or
// refused in words and emptied; nothing keeps the clerk.
TEST_F(ClosingDialog, TheCloseBoxHandsBackTheCodeAsLeft)
{
    auto& f = open();
    d.type("3");
    d.closeBox(f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sales::FrmCondicional::Retorno, "Cancelado");
    EXPECT_EQ(sales::FrmCondicional::FormaPagamento, "03");
    EXPECT_TRUE(d.messages().empty());

    auto& again = open();
    again.TxtPagamento.setText("");
    d.type("9");
    d.closeBox(again);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta forma de pagamento não está cadastrada.");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sales::FrmCondicional::FormaPagamento, "");

    // Voltar the same, its click waiting on no box.
    auto& third = open();
    third.TxtPagamento.setText("");
    d.type("9");
    d.clearMessages();
    d.click(third.CmdVoltar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta forma de pagamento não está cadastrada.");
    EXPECT_FALSE(isOpen());
}

TEST_F(ClosingDialog, UnknownCodesLettersAndAMissingFormAreRefused)
{
    sales::FrmCondicional::FormaPagamento = "09";   // deleted meanwhile
    auto& f = open();
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta forma de pagamento não está cadastrada.");
    EXPECT_EQ(f.TxtPagamento.text(), "");
    d.type("x");
    EXPECT_EQ(f.TxtPagamento.text(), "");
    d.click(f.TxtObs);
    EXPECT_EQ(d.focused(), &f.TxtPagamento);
    d.mouseUp(f.CmdFinalizar);
    EXPECT_EQ(d.lastMessage().text, "Por favor, selecione uma forma de pagamento.");
    EXPECT_TRUE(isOpen());
    d.press(ui::Key::Escape);   // nothing typed: cancelled without a question
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(sales::FrmCondicional::Retorno, "Cancelado");
}

} // namespace
} // namespace salestest
