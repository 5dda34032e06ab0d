// The instalment window: the rows proposed from the payables screen, their
// checks, the writing of every row in one transaction, and what the payables
// screen does with its answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PayablesFixture.h"
#include "core/Conversions.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmParcelasCP.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "support/InstalmentFinish.h"
#include "support/MoneyBoxCases.h"

namespace {

using finance::FrmLancCPagar;
using finance::FrmParcelasCP;

class Instalments : public payablestest::PayablesShop, public ::testing::Test {
protected:
    // The payables screen holding a new payable of `count` instalments.
    FrmLancCPagar& typed(const std::string& count, const std::string& document = "ABCDEFGHIJ",
                         const std::string& days = "30")
    {
        auto& f = d.start<FrmLancCPagar>();
        f.TxtEmpresa.setText("001");
        f.LblDescEmpresa.setCaption("Kesmor");
        f.TxtDocumento.setText(document);
        f.TxtTipoDoc.setText("001");
        f.TxtFornecedor.setText("00012");
        f.LblDescFornecedor.setCaption("D'Ávila & Cia");
        f.TxTGrupo.setText("0100");
        f.TxtEmissao.setText("01/01/2026");
        f.TxtVencimento.setText("31/01/2026");
        f.TxtValor.setText("900,00");
        f.TxtAutoriza.setText("005");
        f.TxtParcela.setText(count);
        f.TxtQtdParcelas.setText(days);
        return f;
    }
    // A new payable typed by the clerk, box after box with Enter, as far as
    // the value; the focus then rests on Gravar.
    FrmLancCPagar& keyed(const std::string& document, const std::string& count, const std::string& value)
    {
        auto& f = keyedUpToTheCount(document);
        d.type(count + "\n31012026\n");
        if (count != "01")
            d.press(ui::Key::Enter);   // every 30 days
        d.type(value + "\n");
        return f;
    }
    // The same, as far as the instalment count, which holds the focus.
    FrmLancCPagar& keyedUpToTheCount(const std::string& document)
    {
        auto& f = d.isOpen("FrmLancCPagar") ? ui::form<FrmLancCPagar>() : d.start<FrmLancCPagar>();
        d.click(f.CmdLimpar);
        d.click(f.TxtControle);
        for (const std::string& keys : {std::string(), std::string("1"), document, std::string("1"),
                                        std::string("12"), std::string("100"), std::string("5"),
                                        std::string("Pedras"), std::string("01012026"), std::string()})
            d.type(keys + "\n");
        return f;
    }
    // Every instalment's document and value (for each supplier's ledger, too).
    std::vector<std::string> payables() const
    {
        return shop.rows("SELECT Controle, Documento, substr(Data, 1, 10), printf('%.2f', Valor), printf('%.2f', "
                         "ValorAtual), Baixado, QuantidadeParcelas FROM ContaPagar ORDER BY Controle");
    }
};

TEST_F(Instalments, ThreeEveryThirtyDaysEachWithTheWholeValue)
{
    savePayable("00001");
    auto& f = typed("03");
    int shown = 0;
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        for (int n = 1; n <= FrmParcelasCP::MaxInstalments; ++n)
            shown += w.TxtValor(n).visible() ? 1 : 0;
        EXPECT_EQ(w.LblParcela[1]->caption(), " 1ª Parcela........:");
        d.mouseUp(w.CmdFinalizar);
    });
    d.click(f.CmdGravar);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(FrmParcelasCP::Retorno, "Finalizado");
    EXPECT_EQ(payables(), (std::vector<std::string>{"00001|NF00001|2026-03-31|100.00|100.00|N|01",
                                                    "00002|CDEFGHIJ/1|2026-01-31|900.00|900.00|N|03",
                                                    "00003|CDEFGHIJ/2|2026-03-02|900.00|900.00|N|03",
                                                    "00004|CDEFGHIJ/3|2026-04-01|900.00|900.00|N|03"}));
    // Each instalment has its opening entry, as the single payable has.
    EXPECT_EQ(shop.rows("SELECT CodigoVenda, Historico, printf('%.2f', Valor) FROM LancFornecedor ORDER BY 1"),
              (std::vector<std::string>{"00001|020|100.00", "00002|020|900.00", "00003|020|900.00",
                                        "00004|020|900.00"}));
    EXPECT_EQ(f.TxtDocumento.text(), "");
    EXPECT_EQ(d.focused(), &f.TxtControle);
}

TEST_F(Instalments, TwentyFourRowsFitTheWindowAndAShortDocumentGoesWhole)
{
    auto& f = typed("24", "NF12", "0");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        EXPECT_TRUE(w.TxtValor(24).visible());
        EXPECT_EQ(w.TxtVencimento(24).text(), "31/01/2026");   // an interval of 0 days
        EXPECT_GE(w.height() - ui::Form::FrameHeight, w.CmdFinalizar.top() + w.CmdFinalizar.height());
        EXPECT_EQ(w.LblParcela[24]->caption(), "24ª Parcela........:");
        d.mouseUp(w.CmdFinalizar);
    });
    d.click(f.CmdGravar);
    const auto rows = payables();
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows.front(), "00001|NF12/1|2026-01-31|900.00|900.00|N|24");
    EXPECT_EQ(rows.back(), "00024|NF12/24|2026-01-31|900.00|900.00|N|24");
}

TEST_F(Instalments, ARowIsCheckedAsItIsLeftAndWhenWritten)
{
    auto& f = typed("02");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        d.click(w.TxtValor(1));
        w.TxtValor(1).setText("0,00");
        d.click(w.TxtVencimento(1));
        EXPECT_EQ(d.lastMessage().text,
                  "Atenção!!! Esta valor não é válido. Digite um valor diferente de vazio e maior que zero.");
        EXPECT_EQ(w.TxtValor(1).text(), "");
        d.click(w.TxtVencimento(2));   // the empty box may be left
        w.TxtVencimento(2).setText("05/03/26__");
        d.click(w.TxtValor(2));
        EXPECT_EQ(w.TxtVencimento(2).text(), "05/03/2026");
        d.mouseUp(w.CmdFinalizar);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve digitar um valor válido para a 1ª parcela.");
        EXPECT_EQ(d.focused(), &w.TxtValor(1));
        w.TxtValor(1).setText("450,00");
        d.mouseUp(w.CmdFinalizar);
    });
    d.click(f.CmdGravar);
    EXPECT_EQ(payables(), (std::vector<std::string>{"00001|CDEFGHIJ/1|2026-01-31|450.00|450.00|N|02",
                                                    "00002|CDEFGHIJ/2|2026-03-05|900.00|900.00|N|02"}));
}

// A split one of whose instalment documents the supplier already has under
// the type is refused, however the clerk finishes the instalment window:
// said once, nothing stored, not even the payable as one, and the payables
// screen keeps what was typed for the clerk to mend. The same invoice typed
// again, and two invoices whose documents end alike (each instalment's
// document keeps the end of the invoice's), both collide.
TEST_F(Instalments, ARefusedSplitStoresNothingAndKeepsTheScreen)
{
    const struct {
        const char* name;
        const char* first;
        const char* second;
        const char* count;
    } cases[] = {
        {"the same invoice again", "NF-3003", "NF-3003", "03"},
        {"documents ending alike", "A12345678", "B12345678", "12"},
    };
    for (const auto& c : cases)
        for (testsupport::Finish way : testsupport::EveryFinish) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << way);
            shop.exec("DELETE FROM ContaPagar");
            shop.exec("DELETE FROM LancFornecedor");
            d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) { d.click(w.CmdFinalizar); });
            keyed(c.first, c.count, "100");
            d.press(ui::Key::Enter);   // on Gravar
            ASSERT_EQ(payables().size(), static_cast<std::size_t>(std::stoi(c.count)));
            const auto before = picture();

            auto& f = keyed(c.second, c.count, "100");
            d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) { testsupport::FinishWindow(d, w, w.CmdFinalizar, way); });
            d.clearMessages();
            const int beeps = d.beeps();
            d.press(ui::Key::Enter);
            EXPECT_EQ(FrmParcelasCP::Retorno, FrmParcelasCP::Refused);
            EXPECT_FALSE(d.isOpen("FrmParcelasCP"));
            int said = 0;
            for (const auto& m : d.messages())
                if (m.text == finance::DuplicateDocumentText) {
                    ++said;
                    EXPECT_EQ(m.style, 16);
                } else {
                    EXPECT_EQ(m.text, "Atenção!!! Deseja gerar o parcelamento?");
                }
            EXPECT_EQ(said, 1);
            EXPECT_GE(d.beeps(), beeps + 1);
            EXPECT_EQ(picture(), before);
            EXPECT_EQ(f.TxtDocumento.text(), c.second);
            EXPECT_EQ(f.TxtParcela.text(), c.count);
            EXPECT_EQ(f.TxtValor.text(), "100,00");
            EXPECT_TRUE(f.CmdGravar.visible() && f.CmdGravar.enabled());
        }
}

// The supplier's ledger holds what the shop owes it: after a split in
// three, the alteration of the second instalment's value and a part payment
// of the third, its entries add up to what the three still owe.
TEST_F(Instalments, TheSuppliersLedgerAgreesAfterASplitAnAlterationAndAPayment)
{
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) { d.click(w.CmdFinalizar); });
    auto& f = keyed("NF-3003", "03", "100");
    d.press(ui::Key::Enter);   // on Gravar
    d.type("2\n");             // the second instalment shown
    d.click(f.TxtValor);
    d.type("80\n");
    EXPECT_EQ(d.focused(), &f.CmdAlterar);
    d.press(ui::Key::Enter);
    d.type("3\n");             // the third instalment, paid in part
    d.click(f.CmdBaixar);
    d.type("05022026\n7\n\n\n40\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Confirma a BAIXA?");
    const auto owed = [&](const std::string& sql) { return shop.rows(sql).at(0); };
    EXPECT_EQ(owed("SELECT printf('%.2f', SUM(ValorAtual)) FROM ContaPagar WHERE Fornecedor = '00012'"), "240.00");
    EXPECT_EQ(owed("SELECT printf('%.2f', SUM(CASE Historico WHEN '021' THEN -Valor ELSE Valor END)) "
                   "FROM LancFornecedor WHERE Cliente = '00012'"),
              "240.00");
}

// Each row's value keeps to the money rule when it is left, and again when
// the rows are written straight from the box: nothing is written from a
// refused value.
TEST_F(Instalments, RowValuesAreHeldToTheMoneyRule)
{
    auto& f = typed("02");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        testsupport::ExpectMoneyBoxRule(d, w.TxtValor(1), w.TxtVencimento(1), [] {}, [&] { return payables(); },
                                        core::InstalmentValue);
        w.TxtValor(1).setText("450,00");
        d.click(w.TxtValor(2));
        w.TxtValor(2).setText("99999999,995");
        d.mouseUp(w.CmdFinalizar);
        EXPECT_EQ(d.lastMessage().text, core::TooWideText());
        EXPECT_EQ(d.focused(), &w.TxtValor(2));
        EXPECT_EQ(w.TxtValor(2).text(), "");
        EXPECT_TRUE(payables().empty());
        w.TxtValor(2).setText("450,00");
        d.mouseUp(w.CmdFinalizar);
    });
    d.click(f.CmdGravar);
    EXPECT_EQ(payables(), (std::vector<std::string>{"00001|CDEFGHIJ/1|2026-01-31|450.00|450.00|N|02",
                                                    "00002|CDEFGHIJ/2|2026-03-02|450.00|450.00|N|02"}));
}

// Esc answered Yes and the close box (Alt+F4, the window manager) answered
// Yes finish on the rows as the mouse on Gravar does: a due date or a value
// typed and not left is completed by its leave step first, and a value is
// stored to the cent that the box then shows.
TEST_F(Instalments, EveryWayOfFinishingStoresWhatTheMouseStores)
{
    const struct {
        const char* name;
        int row;
        bool dueDate;
        const char* typed;
        const char* shown;   // once left
        const char* stored;  // that row
    } cases[] = {
        {"a due date of two-digit year", 1, true, "150426", "15/04/2026", "CDEFGHIJ/1|2026-04-15|900.0000"},
        {"a value without cents", 2, false, "450", "450,00", "CDEFGHIJ/2|2026-03-02|450.0000"},
        {"a value of three decimals", 2, false, "1,555", "1,56", "CDEFGHIJ/2|2026-03-02|1.5600"},
    };
    for (const auto& c : cases)
        for (testsupport::Finish way : testsupport::EveryFinish) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << way);
            shop.exec("DELETE FROM ContaPagar");
            auto& f = typed("02");
            d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
                EXPECT_EQ(testsupport::TypeAndFinish(d, w, c.row, c.dueDate, c.typed, way), c.shown);
            });
            d.clearMessages();
            d.click(f.CmdGravar);
            EXPECT_EQ(FrmParcelasCP::Retorno, "Finalizado");
            const auto rows = shop.rows(
                "SELECT Documento, substr(Data, 1, 10), printf('%.4f', Valor) FROM ContaPagar ORDER BY Documento");
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[static_cast<std::size_t>(c.row - 1)], c.stored);
            EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM ContaPagar WHERE ValorAtual <> Valor"),
                      std::vector<std::string>{"0"});
            for (const auto& m : d.messages())
                EXPECT_EQ(m.text, "Atenção!!! Deseja gerar o parcelamento?");
        }
}

// A box that refuses to be left keeps the window open by the close box as by
// Esc, before the question: the clerk mends it and finishes.
TEST_F(Instalments, TheCloseBoxStopsWhereTheBoxLeftRefuses)
{
    auto& f = typed("02");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        d.click(w.TxtVencimento(2));
        d.type("3102");
        d.closeBox(w);
        EXPECT_TRUE(w.loaded());
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        EXPECT_EQ(d.focused(), &w.TxtVencimento(2));
        w.TxtVencimento(2).setText("28/02/2026");
        d.answer(ui::mb::Yes);
        d.closeBox(w);
    });
    d.clearMessages();
    d.click(f.CmdGravar);
    EXPECT_EQ(FrmParcelasCP::Retorno, "Finalizado");
    EXPECT_EQ(shop.rows("SELECT substr(Data, 1, 10) FROM ContaPagar ORDER BY Documento"),
              (std::vector<std::string>{"2026-01-31", "2026-02-28"}));
}

// A due date with a slipped year is refused at its box as an unreadable one
// is; one the instalments would carry past the shop's days is refused when
// they are proposed. Nothing is stored either way.
TEST_F(Instalments, ADueDateNoShopMeansStoresNothing)
{
    for (const std::string typed : {"10010030", "10010206", "31129999"}) {
        SCOPED_TRACE(typed);
        auto& f = keyedUpToTheCount("NF77");
        d.type("02\n");
        ASSERT_EQ(d.focused(), &f.TxtVencimento);
        d.clearMessages();
        d.type(typed + "\n");
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        EXPECT_EQ(f.TxtVencimento.text(), typed.substr(0, 2) + "/" + typed.substr(2, 2) + "/" + typed.substr(4));
        // The save's click is refused in the same words; the clerk then
        // erases the date.
        d.click(f.CmdGravar);
        EXPECT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        d.press(ui::Key::End);
        for (int i = 0; i < 10; ++i)
            d.press(ui::Key::Back);
    }
    auto& f = keyedUpToTheCount("NF78");
    d.type("02\n" + core::LastShopDate().toBr() + "\n\n100\n");
    d.clearMessages();
    d.click(f.CmdGravar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::ProposedDueOutOfRangeText(2));
    EXPECT_EQ(FrmParcelasCP::Retorno, FrmParcelasCP::Refused);
    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor"), (std::vector<std::string>{"0"}));
}

TEST_F(Instalments, DeclinedTheyAreSavedAsOnePayable)
{
    auto& f = typed("03");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP&) {
        d.answer(ui::mb::No);
        d.press(ui::Key::Escape);
        EXPECT_EQ(d.lastMessage().text, "Atenção!!! Deseja gerar o parcelamento?");
    });
    d.click(f.CmdGravar);
    EXPECT_EQ(payables(), (std::vector<std::string>{"00001|ABCDEFGHIJ|2026-01-31|900.00|900.00|N|01"}));
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor"), (std::vector<std::string>{"1"}));
}

// Another workstation stores the same bill while the rows are typed: the
// generation and the single payable that follows it are both refused, said
// once, and nothing of this screen's is written.
TEST_F(Instalments, ABillStoredElsewhereMeanwhileIsRefusedOnceWithNothingWritten)
{
    auto& f = typed("03");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        otherWorkstation("INSERT INTO ContaPagar (Controle, Documento, TipoDoc, Fornecedor, Data, Valor, ValorAtual, "
                         "Baixado) VALUES ('00001', 'ABCDEFGHIJ', '001', '00012', '2026-01-31', 900, 900, 'N')");
        d.mouseUp(w.CmdFinalizar);
    });
    d.clearMessages();
    d.click(f.CmdGravar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, finance::DuplicateDocumentText);
    EXPECT_EQ(payables(), (std::vector<std::string>{"00001|ABCDEFGHIJ|2026-01-31|900.00|900.00|N|"}));
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor"), (std::vector<std::string>{"0"}));
}

// A failed writing, its retry declined: nothing stored (neither the
// instalments nor the payable as one), the failure said once, and the window
// kept as it was; the clerk's next press stores the five once.
TEST_F(Instalments, AFailureOnTheThirdOfFiveAnsweredNoLeavesNoneUntilTheNextPress)
{
    shop.exec("CREATE TRIGGER third BEFORE INSERT ON ContaPagar WHEN NEW.Documento LIKE '%/3' "
              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    auto& f = typed("05");
    d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
        d.clearMessages();
        d.answer(ui::mb::No);
        d.mouseUp(w.CmdFinalizar);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().style, 52);
        EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!! Ocorreu um erro na gravação de uma conta a pagar.\r\r", 0),
                  0u);
        EXPECT_TRUE(w.visible());
        EXPECT_EQ(FrmParcelasCP::Retorno, "");
        EXPECT_TRUE(payables().empty());
        EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor"), (std::vector<std::string>{"0"}));
        EXPECT_EQ(f.TxtDocumento.text(), "ABCDEFGHIJ");
        EXPECT_EQ(f.TxtValor.text(), "900,00");
        shop.exec("DROP TRIGGER third");
        d.mouseUp(w.CmdFinalizar);
    });
    d.click(f.CmdGravar);
    EXPECT_EQ(FrmParcelasCP::Retorno, FrmParcelasCP::Finished);
    EXPECT_EQ(payables().size(), 5u);
}

TEST_F(Instalments, AnIntervalIsNeededBeforeTheWindowOpens)
{
    auto& f = typed("03", "ABC", "");
    d.click(f.CmdGravar);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Informe a quantidade de dias para o vencimento das demais parcelas.");
    EXPECT_EQ(d.lastMessage().style, 64);
    EXPECT_TRUE(payables().empty());
}

// A bill falls due after it is issued, or a little before when issued again:
// the payable's due date and each instalment row take a due date a year
// before the document's emission and refuse, in words at the box, one a day
// earlier; a payable copied from an old invoice goes in whatever today is.
TEST_F(Instalments, EveryDueDateBoxRefusesOneMoreThanAYearBeforeTheEmission)
{
    const std::string refusal = "Data inválida. O vencimento não pode ser mais de um ano anterior à data de "
                                "emissão do documento (01/01/2026).";
    struct Left {
        std::vector<std::string> said;
        bool kept = false;
        std::string text;
    };
    const auto leave = [&](ui::MaskEdBox& box, const std::string& typed) {
        d.clearMessages();
        d.type(typed + "\n");
        Left l{{}, d.focused() == &box, box.text()};
        for (const auto& m : d.messages())
            l.said.push_back(m.text);
        return l;
    };
    int document = 0;
    const struct Window {
        const char* name;
        // Reaches the box of a new payable issued 01/01/2026, types the date
        // and leaves it, then finishes the save (a refused row mended first).
        std::function<Left(const std::string&)> type;
    } windows[] = {
        {"payable's due date",
         [&](const std::string& typed) {
             auto& f = keyedUpToTheCount("NF" + std::to_string(++document));
             d.type("01\n");
             const Left l = leave(f.TxtVencimento, typed);
             if (!l.kept) {
                 d.type("100\n");
                 d.click(f.CmdGravar);
             }
             return l;
         }},
        {"second instalment row",
         [&](const std::string& typed) {
             auto& f = keyedUpToTheCount("NF" + std::to_string(++document));
             d.type("02\n31012026\n\n100\n");
             Left l;
             d.onModal<FrmParcelasCP>([&](FrmParcelasCP& w) {
                 d.click(w.TxtVencimento(2));
                 l = leave(w.TxtVencimento(2), typed);
                 if (l.kept) {
                     // Finished from there anyway, the row is refused again.
                     d.type(typed);
                     d.clearMessages();
                     d.mouseUp(w.CmdFinalizar);
                     EXPECT_EQ(d.focused(), &w.TxtVencimento(2));
                     EXPECT_EQ(d.messages().size(), 1u);
                     EXPECT_EQ(d.lastMessage().text, refusal);
                     d.press(ui::Key::Home);
                     d.type("10052026");
                 }
                 d.mouseUp(w.CmdFinalizar);
             });
             d.click(f.CmdGravar);
             return l;
         }},
    };
    const auto dues = [&] { return shop.rows("SELECT substr(Data, 1, 10) FROM ContaPagar ORDER BY Controle"); };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const Left refused = w.type("31122024");
        EXPECT_EQ(refused.said, std::vector<std::string>{refusal});
        EXPECT_TRUE(refused.kept);
        EXPECT_EQ(refused.text, "__/__/____");
        const Left taken = w.type("01012025");
        EXPECT_TRUE(taken.said.empty());
        EXPECT_FALSE(taken.kept);
        EXPECT_EQ(taken.text, "01/01/2025");
    }
    EXPECT_EQ(dues(), (std::vector<std::string>{"2025-01-01", "2026-01-31", "2026-05-10", "2026-01-31",
                                                "2025-01-01"}));
    // An old invoice's payable goes in under today's processing date.
    auto& f = keyedUpToTheCount("NF9");
    f.TxtEmissao.setText("__/__/____");
    d.click(f.TxtEmissao);
    d.type("01011999\n\n01\n01021999\n100\n");
    d.clearMessages();
    d.click(f.CmdGravar);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(dues().back(), "1999-02-01");
}

// The document's emission is read with the due date inside the save: an
// emission moved on after the due date was taken refuses the payable, and
// nothing is written.
TEST_F(Instalments, AnEmissionMovedAfterTheDueDateIsRefusedAtTheSave)
{
    auto& f = keyedUpToTheCount("NF1");
    d.type("01\n01012025\n100\n");
    d.click(f.TxtEmissao);
    d.press(ui::Key::End);
    for (int i = 0; i < 10; ++i)
        d.press(ui::Key::Back);
    d.type("02012026");
    d.clearMessages();
    d.click(f.CmdGravar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. O vencimento não pode ser mais de um ano anterior à data de "
                                    "emissão do documento (02/01/2026).");
    EXPECT_TRUE(payables().empty());
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM LancFornecedor"), (std::vector<std::string>{"0"}));
}

}  // namespace

