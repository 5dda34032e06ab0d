// Two workstations on the quotes and the services they carry: while this
// workstation's closing dialog or one of its questions is shown, another
// workstation stores, rewrites or deletes the same rows on a connection of
// its own. Each case ends in the action's normal result or its refusal;
// afterwards every item has its header, no quote number or service
// description is stored twice, every stored quote's total is the sum of its
// items, a quote the other workstation stored is as it left it, and no box
// was shown while a write was open.
#include "QuoteScreenFixture.h"

#include <memory>
#include <ostream>
#include <string>

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmMostraOrcamento.h"
#include "sales/FrmServicos.h"
#include "sales/SaleLine.h"
#include "support/SecondWorkstation.h"

namespace salestest {
namespace {

using Lines = std::vector<std::string>;
using sales::FrmFechaOrcamento;
using sales::FrmMostraOrcamento;
using sales::FrmOrcamento;
using sales::FrmServicos;

class QuoteRaces;

struct Race {
    const char* name;
    // This workstation's action.
    void (QuoteRaces::*action)();
    // Run elsewhere as the closing dialog is shown ("" nothing).
    const char* atDialog;
    // Run elsewhere while a message box beginning with `during` is shown
    // ("-" begins none).
    const char* during;
    const char* elsewhere;
    // The file is held elsewhere from the dialog's display until `during`.
    bool held;
    // The texts shown from the action on.
    Lines messages;
    Lines headers;    // Codigo|Cliente|Total of every quote
    Lines items;      // Codigo|Item|ValorTotal of every item
    Lines services;   // Codigo|Descricao of every service
};

void PrintTo(const Race& race, std::ostream* out)
{
    *out << race.name;
}

// The shop of these races: a product, a service, a payment form and quote
// 000004 of 180,00 (three pens and a service) stored.
class QuoteFour : public QuoteScreen {
protected:
    void SetUp() override
    {
        QuoteScreen::SetUp();
        addProduct("00000001", "Caneta", "10", "50,00");
        addService("003", "Montagem", "30,00");
        shop.exec(
            "INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('01', 'À Vista', '1', '0', '')");
        shop.exec("INSERT INTO Orcamento (Codigo, Data, Cliente, Vendedor, Parcelas, DescParcelas, SubTotal, "
                  "Acrescimos, Descontos, Total, Valor1, Vencimento1) VALUES ('000004', '2026-03-01', '000012', "
                  "'007', '01', 'À Vista', 180, 0, 0, 180, 180, '2026-03-01')");
        shop.exec("INSERT INTO OrcamentoItens (Codigo, Item, ValorUnitario, Quantidade, Acrescimo, AcrescimoReal, "
                  "Desconto, DescontoReal, ValorTotal) VALUES ('000004', '00000001', 50, 3, 0, 1, 0, 1, 150), "
                  "('000004', '003', 30, 1, 0, 1, 0, 1, 30)");
        core::MarkCodeIssued(core::AppDatabase, "Orcamento", 4);
    }
};

class QuoteRaces : public QuoteFour, public ::testing::WithParamInterface<Race> {
public:
    // Quote 000004 reopened from the list and finished again as stored.
    void finishReopened()
    {
        auto& f = openWithHeader();
        act["FrmMostraOrcamento"] = [] { core::SelectedDocumentCode = "000004"; };
        d.click(f.CmdAlterarOrcam);
        ASSERT_TRUE(f.OrcamSelecionado);
        ASSERT_EQ(lines(f).size(), 2u);
        finish(f, "");
    }
    // A new quote of one service, numbered 000005 on display, finished at sight.
    void finishNew()
    {
        auto& f = openWithHeader();
        ASSERT_EQ(f.LblCodigo.caption(), "000005");
        f.LstProduto.addItem(sales::SaleLine::Compose({"003", "Montagem", "30,00", "1", "0,00", "$", "0,00", "$",
                                                       "30,00"}));
        f.UpdateQuoteTotals();
        finish(f, "01\n");
    }
    // Quote 000004 deleted from the quote list.
    void deleteFromList()
    {
        open();
        act["FrmMostraOrcamento"] = [] { ui::form<FrmMostraOrcamento>().show(ui::Modal); };
        d.onModal<FrmMostraOrcamento>([this](FrmMostraOrcamento& w) {
            d.chooseItem(w.LstDados, 0);
            d.answer(ui::mb::Yes);
            d.click(w.CmdExcluir);
            // The list keeps a quote still stored, changed or not.
            EXPECT_EQ(static_cast<std::size_t>(w.LstDados.listCount()),
                      shop.rows("SELECT Codigo FROM Orcamento").size());
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::F9);
    }
    // A new service "Alinhamento" stored while the file is held: the retry is asked.
    void storeServiceAfterARetry()
    {
        d.start<FrmServicos>();
        d.type("\nalinhamento\n40\n5\n");
        auto& s = ui::form<FrmServicos>();
        holder = std::make_unique<testsupport::OtherWorkstation>(shop.path());
        d.answer(ui::mb::Yes);
        d.click(s.CmdGravar);
    }
    // Service 003 shown, deleted elsewhere, then altered here.
    void alterServiceDeletedElsewhere()
    {
        d.start<FrmServicos>();
        d.type("3\n");
        auto& s = ui::form<FrmServicos>();
        ASSERT_EQ(s.TxtDescricao.text(), "Montagem");
        testsupport::RunElsewhere(shop.path(), "DELETE FROM Servicos WHERE Codigo = '003'");
        s.TxtValor.setText("35,00");
        s.TxtComissao.setText("5,00");
        d.click(s.CmdAlterar);
    }

protected:
    // Finished in the real closing dialog, by the mouse, after `typed` in its
    // payment box; the other workstation acts as the dialog is shown.
    void finish(FrmOrcamento& f, const std::string& typed)
    {
        act["FrmFechaOrcamento"] = [] { ui::form<FrmFechaOrcamento>().show(ui::Modal); };
        d.onModal<FrmFechaOrcamento>([this, typed](FrmFechaOrcamento& w) {
            d.type(typed);
            if (*GetParam().atDialog)
                testsupport::RunElsewhere(shop.path(), GetParam().atDialog);
            if (GetParam().held) {
                holder = std::make_unique<testsupport::OtherWorkstation>(shop.path());
                d.answer(ui::mb::Yes);   // to the retry
            }
            d.click(w.CmdFinalizar);
            if (w.loaded())
                d.click(w.CmdVoltar);
        });
        d.click(f.CmdFecharOrcamento);
    }

    std::unique_ptr<testsupport::OtherWorkstation> holder;
};

TEST_P(QuoteRaces, WhileTheOtherWorkstationActs)
{
    const Race& race = GetParam();
    d.whileAsking(race.during, [this, &race] {
        holder.reset();
        testsupport::RunElsewhere(shop.path(), race.elsewhere);
    });
    d.writing = [this] { return shop.database().inTransaction(); };
    d.clearMessages();
    (this->*race.action)();

    EXPECT_EQ(texts(), race.messages);
    EXPECT_EQ(d.pendingAnswers(), 0);
    EXPECT_EQ(shop.rows("SELECT Codigo, Cliente, Total FROM Orcamento ORDER BY Codigo"), race.headers);
    EXPECT_EQ(shop.rows("SELECT Codigo, Item, ValorTotal FROM OrcamentoItens ORDER BY Codigo, Item"), race.items);
    EXPECT_EQ(shop.rows("SELECT Codigo, Descricao FROM Servicos ORDER BY Codigo"), race.services);
    for (const char* wrong :
         {"SELECT Codigo FROM OrcamentoItens WHERE Codigo NOT IN (SELECT Codigo FROM Orcamento)",
          "SELECT Codigo, Item FROM OrcamentoItens GROUP BY Codigo, Item HAVING COUNT(*) > 1",
          "SELECT Codigo FROM Orcamento GROUP BY Codigo HAVING COUNT(*) > 1",
          "SELECT Codigo FROM Orcamento o WHERE Total <> (SELECT SUM(ValorTotal) FROM OrcamentoItens i "
          "WHERE i.Codigo = o.Codigo)",
          "SELECT Descricao FROM Servicos GROUP BY Descricao HAVING COUNT(*) > 1"})
        EXPECT_EQ(shop.rows(wrong), Lines{}) << wrong;
    // No stored number is proposed again.
    const long long highest = std::stoll(shop.rows("SELECT IFNULL(MAX(Codigo), 0) FROM Orcamento").front());
    EXPECT_GE(core::IssuedMark(core::AppDatabase, "Orcamento"), highest);
    EXPECT_FALSE(shop.database().inTransaction());
    EXPECT_EQ(d.boxesWhileWriting, Lines{});
}

const char* const Gone =
    "DELETE FROM OrcamentoItens WHERE Codigo = '000004'; DELETE FROM Orcamento WHERE Codigo = '000004'";
// Quote 000004 reopened and stored again elsewhere: another customer, the
// service taken off, a kit of 9,00 added.
const char* const Rewritten =
    "UPDATE Orcamento SET Cliente = '000099', Total = 159 WHERE Codigo = '000004';"
    "DELETE FROM OrcamentoItens WHERE Codigo = '000004' AND Item = '003';"
    "INSERT INTO OrcamentoItens (Codigo, Item, ValorTotal) VALUES ('000004', '00000009', 9)";
// Quote 000005 stored elsewhere.
const char* const FiveElsewhere = "INSERT INTO Orcamento (Codigo, Cliente, Total) VALUES ('000005', '000077', 9);"
                                  "INSERT INTO OrcamentoItens (Codigo, Item, ValorTotal) VALUES ('000005', '001', 9)";
const char* const SixElsewhere = "INSERT INTO Orcamento (Codigo, Cliente, Total) VALUES ('000006', '000078', 8);"
                                 "INSERT INTO OrcamentoItens (Codigo, Item, ValorTotal) VALUES ('000006', '002', 8)";
// Quote 000005 stored and then deleted elsewhere: its number stays issued.
const char* const FiveStoredAndDeletedElsewhere =
    "INSERT INTO Orcamento (Codigo, Cliente, Total) VALUES ('000005', '000077', 9);"
    "UPDATE SerieCodigo SET Ultimo = 5 WHERE Serie = 'Orcamento';"
    "DELETE FROM Orcamento WHERE Codigo = '000005'";
const char* const Renumbered = "Atenção!!! Já existe um orçamento de número '";
const char* const Retry = "Atenção!!! Ocorreu um erro na finalização deste orcamento.";
const char* const DeleteQuestion = "Atenção!!! Deseja excluir este Orçamento.";
const char* const ChangedElsewhere = "Atenção!!! Este lançamento foi alterado por outro usuário. Consulte-o novamente.";
const char* const DeletedElsewhere = "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";
const Lines RewrittenHeader{"000004|000099|159"};
const Lines RewrittenItems{"000004|00000001|150", "000004|00000009|9"};
const Lines Four{"000004|000012|180"};
const Lines FourItems{"000004|00000001|150", "000004|003|30"};
const Lines Montagem{"003|Montagem"};

const Race Races[] = {
    // A reopened quote changed or deleted elsewhere since it was shown is
    // not stored again: nothing is written and the other change stands.
    {"ReopenedQuoteDeletedElsewhereIsRefused", &QuoteRaces::finishReopened, Gone, "-", "", false, {DeletedElsewhere},
     {}, {}, Montagem},
    {"ReopenedQuoteRewrittenElsewhereIsRefused", &QuoteRaces::finishReopened, Rewritten, "-", "", false,
     {ChangedElsewhere}, RewrittenHeader, RewrittenItems, Montagem},
    // Decided again at each attempt: a quote deleted while the retry was
    // asked is refused.
    {"ReopenedQuoteDeletedWhileTheRetryIsAskedIsRefused", &QuoteRaces::finishReopened, "", Retry, Gone, true,
     {std::string(Retry) + "\rO banco de dados está sendo usado por outra estação\rDeseja tentar novamente?",
      DeletedElsewhere},
     {}, {}, Montagem},
    {"NewQuoteWhoseNumberIsStoredElsewhereTakesTheNext", &QuoteRaces::finishNew, FiveElsewhere, "-", "", false,
     {std::string(Renumbered) + "000005'.\rEste será finalizado com o número '000006'."},
     {"000004|000012|180", "000005|000077|9", "000006|000012|30"},
     {"000004|00000001|150", "000004|003|30", "000005|001|9", "000006|003|30"}, Montagem},
    // A number proposed here before another workstation stored and deleted
    // it is not given to a second quote.
    {"NewQuoteWhoseNumberWasStoredAndDeletedElsewhereTakesTheNext", &QuoteRaces::finishNew,
     FiveStoredAndDeletedElsewhere, "-", "", false,
     {std::string(Renumbered) + "000005'.\rEste será finalizado com o número '000006'."},
     {"000004|000012|180", "000006|000012|30"}, {"000004|00000001|150", "000004|003|30", "000006|003|30"}, Montagem},
    {"NextNumberStoredElsewhereWhileTheRenumberingIsShownTakesTheOneAfter", &QuoteRaces::finishNew, FiveElsewhere,
     Renumbered, SixElsewhere, false,
     {std::string(Renumbered) + "000005'.\rEste será finalizado com o número '000006'.",
      std::string(Renumbered) + "000006'.\rEste será finalizado com o número '000007'."},
     {"000004|000012|180", "000005|000077|9", "000006|000078|8", "000007|000012|30"},
     {"000004|00000001|150", "000004|003|30", "000005|001|9", "000006|002|8", "000007|003|30"}, Montagem},
    {"QuoteDeletedElsewhereWhileItsDeletionIsAskedIsSaid", &QuoteRaces::deleteFromList, "", DeleteQuestion,
     Gone, false, {DeleteQuestion, DeletedElsewhere}, {}, {}, Montagem},
    {"QuoteRewrittenElsewhereWhileItsDeletionIsAskedIsRefused", &QuoteRaces::deleteFromList, "", DeleteQuestion,
     Rewritten, false, {DeleteQuestion, ChangedElsewhere}, RewrittenHeader, RewrittenItems, Montagem},
    // The description is sought again inside the save's transaction.
    {"ServiceStoredElsewhereWhileTheRetryIsAskedIsRefused", &QuoteRaces::storeServiceAfterARetry, "",
     "Atenção!!! Ocorreu um erro na gravação",
     "INSERT INTO Servicos (Codigo, Descricao, Valor, Comissao) VALUES ('004', 'Alinhamento', 45, 5)", false,
     {"Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'Atenção!!! Este registro está bloqueado por outro "
      "usuário, tente executar esta operação novamente.'\r\nDeseja tentar a gravação "
      "novamento?",
      "Atenção!!! Você esta tentando gravar um serviço já cadastrado no sistema com outro código. VERIFIQUE!!!"},
     Four, FourItems, {"003|Montagem", "004|Alinhamento"}},
    {"ServiceDeletedElsewhereIsNotAlteredBack", &QuoteRaces::alterServiceDeletedElsewhere, "", "-", "", false,
     {"Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!"}, Four, FourItems, {}},
};

INSTANTIATE_TEST_SUITE_P(Races, QuoteRaces, ::testing::ValuesIn(Races),
                         [](const ::testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

// The clerk changes only the remark of quote 000004 reopened on the quote
// screen, or deletes it from the quote list, after another workstation
// changed it since it was shown: refused with nothing written, the other
// change standing. Left alone meanwhile, the remark alone is stored and the
// deletion goes through.
struct ShownCase {
    const char* name;
    bool deleting;
    const char* elsewhere;   // run after the display; "" nothing
    Lines messages;          // from the save or deletion on
    Lines quote;             // Data|Cliente|Total|Observacao|items of quote 000004
};

void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShownQuotes : public QuoteFour, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownQuotes, AQuoteChangedElsewhereSinceShownIsNeitherStoredAgainNorDeleted)
{
    const ShownCase& c = GetParam();
    d.writing = [this] { return shop.database().inTransaction(); };
    if (c.deleting) {
        open();
        act["FrmMostraOrcamento"] = [] { ui::form<FrmMostraOrcamento>().show(ui::Modal); };
        d.onModal<FrmMostraOrcamento>([this, &c](FrmMostraOrcamento& w) {
            d.chooseItem(w.LstDados, 0);
            if (*c.elsewhere)
                testsupport::RunElsewhere(shop.path(), c.elsewhere);
            d.clearMessages();
            d.answer(ui::mb::Yes);
            d.click(w.CmdExcluir);
            d.press(ui::Key::Escape);
        });
        d.press(ui::Key::F9);
    } else {
        auto& f = openWithHeader();
        act["FrmMostraOrcamento"] = [] { core::SelectedDocumentCode = "000004"; };
        d.click(f.CmdAlterarOrcam);
        ASSERT_TRUE(f.OrcamSelecionado);
        if (*c.elsewhere)
            testsupport::RunElsewhere(shop.path(), c.elsewhere);
        act["FrmFechaOrcamento"] = [] { ui::form<FrmFechaOrcamento>().show(ui::Modal); };
        d.onModal<FrmFechaOrcamento>([this](FrmFechaOrcamento& w) {
            w.TxtObs.setText("Conferido");
            d.clearMessages();
            d.click(w.CmdFinalizar);
            if (w.loaded())
                d.click(w.CmdVoltar);
        });
        d.click(f.CmdFecharOrcamento);
    }
    EXPECT_EQ(texts(), c.messages);
    EXPECT_EQ(shop.rows("SELECT Data || '|' || Cliente || '|' || Total || '|' || IFNULL(Observacao, '') || '|' || "
                        "(SELECT group_concat(Item || ' x' || Quantidade || ' ' || ValorTotal, ', ') FROM "
                        "(SELECT * FROM OrcamentoItens WHERE Codigo = o.Codigo ORDER BY Item)) "
                        "FROM Orcamento o WHERE Codigo = '000004'"),
              c.quote);
    EXPECT_FALSE(shop.database().inTransaction());
    EXPECT_EQ(d.boxesWhileWriting, Lines{});
}

const char* const PensElsewhere =
    "UPDATE OrcamentoItens SET Quantidade = 4, ValorTotal = 200 WHERE Item = '00000001';"
    "UPDATE Orcamento SET SubTotal = 230, Total = 230, Valor1 = 230";
const ShownCase ShownCases[] = {
    {"RemarkNothingElsewhere", false, "", {}, {"2026-03-01|000012|180|Conferido|00000001 x3 150, 003 x1 30"}},
    {"RemarkValueElsewhere", false, PensElsewhere, {ChangedElsewhere},
     {"2026-03-01|000012|230||00000001 x4 200, 003 x1 30"}},
    {"RemarkDateElsewhere", false, "UPDATE Orcamento SET Data = '2026-03-09'", {ChangedElsewhere},
     {"2026-03-09|000012|180||00000001 x3 150, 003 x1 30"}},
    {"RemarkCustomerElsewhere", false, "UPDATE Orcamento SET Cliente = '000099'", {ChangedElsewhere},
     {"2026-03-01|000099|180||00000001 x3 150, 003 x1 30"}},
    {"RemarkGoneElsewhere", false, Gone, {DeletedElsewhere}, {}},
    {"DeleteNothingElsewhere", true, "", {DeleteQuestion}, {}},
    {"DeleteValueElsewhere", true, PensElsewhere, {DeleteQuestion, ChangedElsewhere},
     {"2026-03-01|000012|230||00000001 x4 200, 003 x1 30"}},
    {"DeleteDateElsewhere", true, "UPDATE Orcamento SET Data = '2026-03-09'", {DeleteQuestion, ChangedElsewhere},
     {"2026-03-09|000012|180||00000001 x3 150, 003 x1 30"}},
    {"DeleteCustomerElsewhere", true, "UPDATE Orcamento SET Cliente = '000099'", {DeleteQuestion, ChangedElsewhere},
     {"2026-03-01|000099|180||00000001 x3 150, 003 x1 30"}},
};

INSTANTIATE_TEST_SUITE_P(Shown, ShownQuotes, ::testing::ValuesIn(ShownCases),
                         [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace salestest
