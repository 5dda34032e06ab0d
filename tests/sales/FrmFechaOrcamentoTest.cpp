// The quote's closing dialog over the quote screen: the rows a payment form
// lays out, the values a typed one leaves for the others, going back and
// coming again, finishing, and the quote screen's answer.
#include "support/FirstReadFailure.h"
#include "support/ReadAfterStore.h"
#include "QuoteScreenFixture.h"

#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/SaleLine.h"
#include "support/MoneyBoxCases.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmFechaOrcamento;
using sales::FrmOrcamento;

class QuoteClosingDialog : public QuoteScreen {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', ''), "
                  "('03', '30/60/90 Dias', '3', '30', '30'), ('06', 'Seis Vezes', '6', '30', '30'), "
                  "('12', 'Doze Vezes', '12', '30', '30'), ('13', 'Treze Vezes', '13', '30', '30')");
        act["FrmFechaOrcamento"] = [] { ui::form<FrmFechaOrcamento>().show(ui::Modal); };
    }
    // The quote screen with one service line of `total`, dated 10/03/2005.
    FrmOrcamento& screenOf(const char* total)
    {
        addService("001", "Montagem", "1,00");
        auto& f = openWithHeader();
        f.TxtData.setText("10/03/2005");
        f.LstProduto.addItem(sales::SaleLine::Compose({"001", "Montagem", total, "1", "0,00", "$", "0,00", "$", total}));
        f.UpdateQuoteTotals();
        return f;
    }
    void closeWith(FrmOrcamento& f, std::function<void(FrmFechaOrcamento&)> work)
    {
        d.onModal<FrmFechaOrcamento>(std::move(work));
        d.click(f.CmdFecharOrcamento);
    }
    static Lines rows(const FrmFechaOrcamento& w)
    {
        Lines out;
        for (int row = 1; row <= 12; ++row)
            if (w.PicParcela(row).visible())
                out.push_back(w.TxtValor(row).text() + " " + w.TxtVencimento(row).text());
        return out;
    }
    static rt::Currency sum(const FrmFechaOrcamento& w)
    {
        rt::Currency s;
        for (int row = 1; row <= 12; ++row)
            if (w.PicParcela(row).visible())
                s += sales::SaleLine::Number(w.TxtValor(row).text());
        return s;
    }
};

TEST_F(QuoteClosingDialog, APaymentFormSplitsTheTotalAndDatesTheRowsFromTheQuoteDate)
{
    struct Case {
        const char* total;
        const char* form;
        Lines values;   // value and due date of each row
    };
    const Case cases[] = {
        {"100,00", "3", {"33,33 09/04/2005", "33,33 09/05/2005", "33,34 08/06/2005"}},
        {"100,00",
         "6",
         {"16,66 09/04/2005", "16,66 09/05/2005", "16,67 08/06/2005", "16,67 08/07/2005", "16,67 07/08/2005",
          "16,67 06/09/2005"}},
        {"50,00", "3", {"16,66 09/04/2005", "16,67 09/05/2005", "16,67 08/06/2005"}},
        {"100,00", "1", {"100,00 10/03/2005"}},
    };
    auto& f = screenOf("100,00");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.total) + " in " + c.form);
        f.LstProduto.setList(0, sales::SaleLine::Compose({"001", "Montagem", c.total, "1", "0,00", "$", "0,00", "$",
                                                          c.total}));
        f.UpdateQuoteTotals();
        closeWith(f, [&](FrmFechaOrcamento& w) {
            EXPECT_EQ(w.caption(), "Fechamento do Orçamento");
            w.TxtPagamento.setText("");
            d.type(std::string(c.form) + "\n");
            d.press(ui::Key::Tab);
            EXPECT_EQ(rows(w), c.values);
            EXPECT_EQ(sum(w), sales::SaleLine::Number(c.total));
            const int last = static_cast<int>(c.values.size());
            EXPECT_FALSE(w.TxtValor(last).enabled());
            for (int row = 1; row < last; ++row)
                EXPECT_TRUE(w.TxtValor(row).enabled());
            d.answer(ui::mb::No);
            d.press(ui::Key::Escape);   // not finished: back
        });
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja finalizar o orçamento?");
        EXPECT_FALSE(ui::Instance<FrmFechaOrcamento>::ifLoaded());
    }
}

TEST_F(QuoteClosingDialog, TwelveInstalmentsOfAThousandAddUp)
{
    auto& f = screenOf("1.000,00");
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("12\n");
        d.press(ui::Key::Tab);
        const Lines shown = rows(w);
        ASSERT_EQ(shown.size(), 12u);
        EXPECT_EQ(shown[7].substr(0, 5), "83,33");
        EXPECT_EQ(shown[8].substr(0, 5), "83,34");
        EXPECT_EQ(sum(w), *rt::Currency::parse("1000"));
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(f.Retorno, "");   // twelve rows in use: no answer
}

TEST_F(QuoteClosingDialog, ATypedValueSplitsWhatIsLeftOverTheLaterRows)
{
    struct Case {
        int row;
        const char* typed;
        Lines values;
        const char* message;
    };
    const Case cases[] = {
        {1, "50", {"50,00", "25,00", "25,00"}, nullptr},
        {2, "40", {"33,33", "40,00", "26,67"}, nullptr},
        {2, "33,33", {"33,33", "33,33", "33,34"}, nullptr},
        {1, "100", {"", "33,33", "33,34"},
         "Atenção!!! O valor total até esta parcela não pode ser maior ou igual ao valor do contrato."},
        {1, "99,99", {"", "33,33", "33,34"},
         "Atenção!!! O valor que você digitou para a 1ª parcela é inválido, pois não é possivel distribuir valores "
         "nas parcelas restantes."},
    };
    auto& f = screenOf("100,00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        d.clearMessages();
        closeWith(f, [&](FrmFechaOrcamento& w) {
            w.TxtPagamento.setText("");   // laid out afresh each time
            d.type("3\n");
            ASSERT_EQ(rows(w).size(), 3u);
            d.click(w.TxtValor(c.row));
            w.TxtValor(c.row).setText("");
            d.type(c.typed);
            d.press(ui::Key::Tab);
            Lines values;
            for (int row = 1; row <= 3; ++row)
                values.push_back(w.TxtValor(row).text());
            EXPECT_EQ(values, c.values);
            if (c.message)
                EXPECT_EQ(texts(), Lines{c.message});
            else
                EXPECT_TRUE(texts().empty());
            if (w.TxtValor(1).text().empty())
                w.TxtValor(1).setText("1,00");   // going back refuses an empty row
            d.click(w.CmdVoltar);
        });
    }
}

// An instalment's value keeps to the money rule, left with the mouse or
// confirmed with Enter, before the split sees it; the quote finished
// afterwards stores its total as before.
TEST_F(QuoteClosingDialog, InstalmentValuesAreHeldToTheMoneyRule)
{
    auto& f = screenOf("100,00");
    f.LblCodigo.setCaption("000007");
    const auto stored = [this] { return shop.rows("SELECT Codigo, Total FROM Orcamento"); };
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("3\n");
        testsupport::ExpectMoneyBoxRefusals(d, w.TxtValor(1), [] {}, stored, core::InstalmentValue, &w.TxtObs);
        testsupport::ExpectMoneyBoxRefusals(d, w.TxtValor(1), [] {}, stored, core::InstalmentValue);
        w.TxtValor(1).setText("33,33");
        d.click(w.TxtObs);
        EXPECT_EQ(rows(w), (Lines{"33,33 09/04/2005", "33,33 09/05/2005", "33,34 08/06/2005"}));
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Escape);
    });
    EXPECT_EQ(stored(), Lines{"000007|100"});
}

TEST_F(QuoteClosingDialog, GoingBackKeepsTheTermsAndAChangedTotalSplitsThemAgain)
{
    auto& f = screenOf("100,00");
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("3\n");
        d.type("Entregar de manhã\n");
        w.TxtVencimento(2).setText("");
        d.click(w.TxtVencimento(2));
        d.type("050405");
        d.press(ui::Key::Tab);
        EXPECT_EQ(w.TxtVencimento(2).text(), "05/04/2005");
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(f.Retorno, "");   // read and emptied by the screen
    EXPECT_EQ(f.FormaPagamento, "03");
    EXPECT_EQ(f.Observacao, "Entregar de manhã");
    EXPECT_EQ(f.Valor(3), *rt::Currency::parse("33,34"));
    EXPECT_EQ(f.Vencimento(2), rt::Date(2005, 4, 5));

    closeWith(f, [&](FrmFechaOrcamento& w) {
        EXPECT_EQ(w.TxtPagamento.text(), "03");
        EXPECT_EQ(w.TxtObs.text(), "Entregar de manhã");
        EXPECT_EQ(rows(w), (Lines{"33,33 09/04/2005", "33,33 05/04/2005", "33,34 08/06/2005"}));
        d.click(w.CmdVoltar);
    });

    // The total changed meanwhile: the same form splits afresh, dates kept.
    f.LstProduto.setList(0, sales::SaleLine::Compose({"001", "Montagem", "90,00", "1", "0,00", "$", "0,00", "$", "90,00"}));
    f.UpdateQuoteTotals();
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.press(ui::Key::Tab);
        EXPECT_EQ(rows(w), (Lines{"30,00 09/04/2005", "30,00 05/04/2005", "30,00 08/06/2005"}));
        // Another form lays out afresh.
        d.click(w.TxtPagamento);
        w.TxtPagamento.setText("");
        d.type("1");
        d.press(ui::Key::Tab);
        EXPECT_EQ(rows(w), Lines{"90,00 10/03/2005"});
        // A form of thirteen instalments lays out no rows.
        d.click(w.TxtPagamento);
        w.TxtPagamento.setText("");
        d.type("13");
        d.press(ui::Key::Tab);
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! O número de parcelas desta forma de pagamento deve ser de 1 a 12.");
        EXPECT_TRUE(rows(w).empty());
        d.click(w.CmdVoltar);
    });
}

TEST_F(QuoteClosingDialog, AReopenedQuoteIsMarkedChangedByASplitOrNewRemarks)
{
    auto& f = screenOf("100,00");
    f.OrcamSelecionado = true;
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("3\n");
        EXPECT_TRUE(f.OrcamAlterado);
        d.click(w.CmdVoltar);
    });
    f.OrcamAlterado = false;
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.click(w.TxtObs);
        d.type("x");
        d.click(w.CmdVoltar);
    });
    EXPECT_TRUE(f.OrcamAlterado);
}

TEST_F(QuoteClosingDialog, EscAsksToFinishAndFinishingStartsANewQuote)
{
    auto& f = screenOf("100,00");
    f.LblCodigo.setCaption("000007");
    closeWith(f, [&](FrmFechaOrcamento&) {
        d.press(ui::Key::Escape);   // no form: just back
    });
    EXPECT_TRUE(texts().empty());
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("3\n");
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Escape);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja finalizar o orçamento?");
        (void)w;
    });
    EXPECT_EQ(shop.rows("SELECT Codigo, Total FROM Orcamento"), Lines{"000007|100"});
    EXPECT_EQ(f.LblCodigo.caption(), "000008");
    EXPECT_TRUE(lines(f).empty());
    EXPECT_EQ(f.Retorno, "");
}

// Rows a split leaves at nothing (0,02 over three instalments): Finalizar is
// refused, but every way back leaves at once and stores nothing.
TEST_F(QuoteClosingDialog, EveryWayBackLeavesRowsOfNothing)
{
    enum class Back { Voltar, Esc, CloseBox };
    auto& f = screenOf("0,02");
    for (Back back : {Back::Voltar, Back::Esc, Back::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(back));
        closeWith(f, [&](FrmFechaOrcamento& w) {
            d.press('A', ui::Mod::Ctrl);
            d.type("3\n");
            EXPECT_TRUE(sales::SaleLine::Number(w.TxtValor(1).text()).isZero()) << w.TxtValor(1).text();
            d.click(w.CmdFinalizar);
            ASSERT_TRUE(ui::Instance<FrmFechaOrcamento>::loaded());
            d.clearMessages();
            switch (back) {
            case Back::Voltar:
                d.click(w.CmdVoltar);
                break;
            case Back::Esc:
                d.press(ui::Key::Escape);
                break;
            case Back::CloseBox:
                d.closeBox(w);
                break;
            }
            EXPECT_FALSE(ui::Instance<FrmFechaOrcamento>::loaded());
        });
        EXPECT_TRUE(shop.rows("SELECT Codigo FROM Orcamento").empty());
    }
}

// A payment form that lays out no row (none, or more than twelve) leaves
// nothing to store: finishing is refused however it is asked for.
TEST_F(QuoteClosingDialog, AFormWithoutRowsIsNeverFinished)
{
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('20', 'Nenhuma', '0', '0', '0')");
    struct Case {
        const char* form;
        bool byEsc;   // Esc and Yes, else a mouse release on CmdFinalizar
    };
    const Case cases[] = {{"20", true}, {"20", false}, {"13", true}, {"13", false}};
    auto& f = screenOf("100,00");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.byEsc ? " Esc" : " mouse"));
        closeWith(f, [&](FrmFechaOrcamento& w) {
            w.TxtPagamento.setText("");
            d.type(std::string(c.form) + "\n");
            EXPECT_TRUE(rows(w).empty());
            d.clearMessages();
            if (c.byEsc) {
                d.answer(ui::mb::Yes);
                d.press(ui::Key::Escape);
            } else {
                d.click(w.CmdFinalizar);
            }
            EXPECT_EQ(d.lastMessage().text, "Por favor, selecione uma forma de pagamento.");
            EXPECT_TRUE(w.loaded());
            EXPECT_EQ(d.focused(), &w.TxtPagamento);
            // The box would refuse again and its message take the click.
            w.TxtPagamento.setText("");
            d.click(w.CmdVoltar);
        });
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Orcamento"), Lines{"0"});
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM OrcamentoItens"), Lines{"0"});
        EXPECT_EQ(f.Retorno, "");   // "Cancelado", read and emptied by the screen
    }
}

// The quote stored, the next quote's number not read: said once as a
// screen not shown again, never as a failure of the quote.
TEST_F(QuoteClosingDialog, ANextNumberNotReadAfterTheQuoteIsStoredIsSaidAsSuch)
{
    auto& f = screenOf("100,00");
    testsupport::ExpectStoredButNotShown(d, [&] {
        closeWith(f, [&](FrmFechaOrcamento& w) {
            d.type("1\n");
            d.click(w.CmdFinalizar);
        });
    });
    EXPECT_EQ(f.LblCodigo.caption(), "");
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Orcamento"), Lines{"000001"});
}

// The file held by another workstation as the closing opens: said in the
// database's words, the closing not opened, the quote screen as it was.
TEST_F(QuoteClosingDialog, AFailedReadAtTheOpeningIsSaidAndKeepsTheQuoteScreen)
{
    auto& f = screenOf("100,00");
    testsupport::ExpectFirstReadFailuresSaid(
        d, shop,
        {{"closing opened", [&] { d.click(f.CmdFecharOrcamento); },
          [&] { return !ui::Instance<FrmFechaOrcamento>::loaded() && lines(f).size() == 1u; }}});
}

// The quote screen could not read the next number (another workstation
// held the file): none shown rather than a made-up one, and the closing
// reads it as it stores.
TEST_F(QuoteClosingDialog, ANextNumberNotReadIsReadAtTheClosing)
{
    shop.exec("INSERT INTO Orcamento (Codigo) VALUES ('000007')");
    FrmOrcamento* f = nullptr;
    {
        const testsupport::FailingReads held("SerieCodigo");
        f = &screenOf("100,00");
    }
    EXPECT_EQ(f->LblCodigo.caption(), "");
    closeWith(*f, [&](FrmFechaOrcamento& w) {
        d.type("1\n");
        d.click(w.CmdFinalizar);
    });
    EXPECT_EQ(shop.rows("SELECT Codigo FROM Orcamento ORDER BY Codigo"), (Lines{"000007", "000008"}));
    for (const std::string& said : texts())
        EXPECT_EQ(said.find("''"), std::string::npos) << said;
}

// The quote closing's first read fails: said in the database's words,
// nothing stored, the dialog kept for another try.
TEST_F(QuoteClosingDialog, AFailedFirstReadIsSaidAndKeepsTheDialog)
{
    auto& f = screenOf("100,00");
    closeWith(f, [&](FrmFechaOrcamento& w) {
        d.type("3\n");
        testsupport::ExpectFirstReadFailuresSaid(d, shop,
                                    {{"quote closing", [&] { d.click(w.CmdFinalizar); },
                                      [&] { return ui::Instance<FrmFechaOrcamento>::loaded() && rows(w).size() == 3; },
                                      {ui::mb::No}}});
        d.click(w.CmdVoltar);
    });
    EXPECT_EQ(lines(f).size(), 1u);
}

} // namespace
} // namespace salestest
