// The demo shop: every register holds records the others point at, the money
// figures agree with their rows, and a clerk can work on it from the first
// day (pay a payable through the bank and issue its cheque, settle a
// received cheque, close a purchase invoice), the figures still agreeing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ScratchFolder.h"
#include "core/DemoShop.h"
#include "support/RegisterTestDatabase.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "cheques/ChequeListLines.h"
#include "cheques/FrmBaixaCheque.h"
#include "core/FrmSenhaGeral.h"
#include "core/Masks.h"
#include "customers/FrmCliente.h"
#include "finance/FrmContaCorrente.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmPlanoConta.h"
#include "finance/FrmTipoDocumento.h"
#include "platform/db/Database.h"
#include "platform/report/DbDataSource.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/Engine.h"
#include "platform/report/TextRenderer.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmEntradaProduto.h"
#include "products/FrmLocal.h"
#include "products/FrmProduto.h"
#include "products/FrmSubGrupoM.h"
#include "products/PesquisaSubGrupoM.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBanco.h"
#include "registries/FrmEmpresa.h"
#include "registries/FrmFornecedor.h"
#include "staff/FrmDepartamento.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"
#include "staff/FrmLancFuncionario.h"

namespace {

using Lines = std::vector<std::string>;

// Stands for the menu behind the registers, so that closing one does not
// end the program.
class Menu : public ui::Form {
public:
    Menu() : ui::Form("Menu") {}
};

class DemoShop : public ::testing::Test {
protected:
    DemoShop()
    {
        core::ResetGlobals();
        database = core::CreateDatabase(folder.path(), "Gerente", "ab12",
                                        [](const db::Database& d) { core::FillDemoShop(d, "Gerente"); });
        core::DatabaseDirectory = folder.path().string();
        core::AppDatabase = database;
    }
    ~DemoShop() override
    {
        core::ResetGlobals();
        database = db::Database();
    }

    Lines rows(const std::string& sql) const { return testsupport::QueryRows(database, sql); }
    long long count(const std::string& sql) const { return database.scalar(sql).toInt(); }

    // Each account's book figures against its entries, signed by their
    // histories, and its reconciled balance against the reconciled ones:
    // empty when every account agrees.
    Lines disagreeingAccounts() const
    {
        return rows("SELECT c.codigo, c.agencia, c.conta FROM ContaCorrente c WHERE "
                    "round(c.saldoatual - c.saldoinicial - (SELECT COALESCE(SUM(CASE h.Tipo WHEN 'C' THEN l.Valor "
                    "ELSE -l.Valor END), 0) FROM LancContaCorrente l JOIN Historico h ON h.Codigo = l.Historico "
                    "WHERE l.Banco = c.codigo AND l.Agencia = c.agencia AND l.Conta = c.conta), 2) <> 0 "
                    "OR round(c.TotalCredito - (SELECT COALESCE(SUM(l.Valor), 0) FROM LancContaCorrente l JOIN "
                    "Historico h ON h.Codigo = l.Historico WHERE h.Tipo = 'C' AND l.Banco = c.codigo AND "
                    "l.Agencia = c.agencia AND l.Conta = c.conta), 2) <> 0 "
                    "OR round(c.TotalDebito - (SELECT COALESCE(SUM(l.Valor), 0) FROM LancContaCorrente l JOIN "
                    "Historico h ON h.Codigo = l.Historico WHERE h.Tipo = 'D' AND l.Banco = c.codigo AND "
                    "l.Agencia = c.agencia AND l.Conta = c.conta), 2) <> 0 "
                    "OR round(c.saldocatual - c.saldocinicial - (SELECT COALESCE(SUM(CASE h.Tipo WHEN 'C' THEN "
                    "l.Valor ELSE -l.Valor END), 0) FROM LancContaCorrente l JOIN Historico h ON h.Codigo = "
                    "l.Historico WHERE l.Conciliacao = 'S' AND l.Banco = c.codigo AND l.Agencia = c.agencia AND "
                    "l.Conta = c.conta), 2) <> 0");
    }
    // Payables whose open amount is not their value less what was paid, or
    // whose payments do not add up to what they say was paid.
    Lines disagreeingPayables() const
    {
        return rows("SELECT Controle FROM ContaPagar p WHERE "
                    "round(p.ValorAtual - (p.Valor + COALESCE(p.Juros, 0) - COALESCE(p.Desconto, 0) - "
                    "COALESCE(p.ValorPago, 0)), 2) <> 0 OR round(COALESCE(p.ValorPago, 0) - (SELECT "
                    "COALESCE(SUM(b.Valor), 0) FROM ContaPagarBaixa b WHERE b.Controle = p.Controle), 2) <> 0");
    }

    ui::Driver d;
    ScratchFolder folder;
    db::Database database;
};

TEST_F(DemoShop, EveryRecordPointsAtRegisteredRows)
{
    // Queries that find what a record names but no register holds.
    const std::pair<const char*, const char*> orphans[] = {
        {"branch's bank", "SELECT 1 FROM Agencia a WHERE NOT EXISTS (SELECT 1 FROM Banco b WHERE b.codigo = a.codigo)"},
        {"account's branch", "SELECT 1 FROM ContaCorrente c WHERE NOT EXISTS (SELECT 1 FROM Agencia a WHERE "
                             "a.codigo = c.codigo AND a.agencia = c.agencia)"},
        {"company's account", "SELECT 1 FROM Empresa e WHERE NOT EXISTS (SELECT 1 FROM ContaCorrente c WHERE "
                              "c.codigo = e.banco AND c.agencia = e.agencia AND c.conta = e.conta)"},
        {"payable's supplier, type, account, company or authoriser",
         "SELECT 1 FROM ContaPagar p WHERE NOT EXISTS (SELECT 1 FROM Fornecedores f WHERE f.codigo = p.Fornecedor) "
         "OR NOT EXISTS (SELECT 1 FROM TipoDocumento t WHERE t.codigo = p.TipoDoc) OR NOT EXISTS (SELECT 1 FROM "
         "PlanoConta g WHERE g.Codigo = p.Grupo) OR NOT EXISTS (SELECT 1 FROM Empresa e WHERE e.codigo = p.Empresa) "
         "OR NOT EXISTS (SELECT 1 FROM Autorizacao a WHERE a.codigo = p.Autoriza)"},
        {"payable's ledger entry", "SELECT 1 FROM ContaPagar p WHERE NOT EXISTS (SELECT 1 FROM LancFornecedor l WHERE "
                                   "l.CodigoVenda = p.Controle AND l.Historico = '020' AND l.Valor = p.Valor)"},
        {"entry's history or account", "SELECT 1 FROM LancContaCorrente l WHERE NOT EXISTS (SELECT 1 FROM Historico h "
                                       "WHERE h.Codigo = l.Historico) OR NOT EXISTS (SELECT 1 FROM PlanoConta g "
                                       "WHERE g.Codigo = l.Grupo)"},
        {"cheque's customer", "SELECT 1 FROM ChequeC c WHERE NOT EXISTS (SELECT 1 FROM Clientes k WHERE "
                              "k.codigo = c.CodigoCliente AND k.nome = c.Cliente)"},
        {"invoice line's supplier or product",
         "SELECT 1 FROM Estoque e WHERE NOT EXISTS (SELECT 1 FROM Fornecedores f WHERE f.codigo = e.fornecedor AND "
         "f.fantasia = e.descfornecedor) OR NOT EXISTS (SELECT 1 FROM Produto p WHERE p.Codigo = e.codigo AND "
         "p.Produto = e.produto)"},
        {"employee's position or department",
         "SELECT 1 FROM Funcionarios f WHERE NOT EXISTS (SELECT 1 FROM Cargo c WHERE c.Codigo = f.codcargo AND "
         "c.Descricao = f.desccargo) OR NOT EXISTS (SELECT 1 FROM Departamento g WHERE g.codigo = f.coddep AND "
         "g.descricao = f.descdep)"},
        {"invoice line's product without its last purchase and cost",
         "SELECT 1 FROM Estoque e WHERE NOT EXISTS (SELECT 1 FROM InfoProduto i WHERE i.codigo = e.codigo AND "
         "i.precocustou = e.precocustou AND i.valorunidade = e.valorunidade)"},
        {"sub-group's group", "SELECT 1 FROM SubGrupoM s WHERE NOT EXISTS (SELECT 1 FROM GrupoM g WHERE g.Codigo = "
                              "s.CodGrupo AND g.Descricao = s.DescGrupo)"},
        {"product's sub-group of its group, or supplier",
         "SELECT 1 FROM Produto p WHERE NOT EXISTS (SELECT 1 FROM SubGrupoM s WHERE s.CodGrupo = p.Grupo AND "
         "s.CodSubGrupo = p.SubGrupo AND s.DescSubGrupo = p.DescSubGrupo) OR NOT EXISTS (SELECT 1 FROM "
         "Fornecedores f WHERE f.codigo = p.Fornecedor AND f.fantasia = p.DescFornecedor)"},
        {"city, district and CEP of a supplier or branch",
         "SELECT 1 FROM Fornecedores f WHERE NOT EXISTS (SELECT 1 FROM Cidade c WHERE c.Municipio = f.cidade AND "
         "c.Cep = f.cep) UNION ALL SELECT 1 FROM Agencia a WHERE NOT EXISTS (SELECT 1 FROM Cidade c WHERE "
         "c.Municipio = a.cidade)"},
    };
    for (const auto& [what, sql] : orphans)
        EXPECT_TRUE(rows(sql).empty()) << what;

    // Every register a menu entry opens holds something, each series marked.
    for (const char* table : {"Banco", "Agencia", "ContaCorrente", "Fornecedores", "Empresa", "TipoDocumento",
                              "PlanoConta", "SubGrupoM", "Localec", "Departamento", "Cargo", "ContaPagar", "ChequeC",
                              "Estoque", "LancContaCorrente", "Funcionarios"})
        EXPECT_GE(count(std::string("SELECT Count(*) FROM ") + table), 1) << table;
    for (const auto& [series, table, field] :
         {std::tuple{"Fornecedores", "Fornecedores", "codigo"}, {"Empresa", "Empresa", "codigo"},
          {"TipoDocumento", "TipoDocumento", "codigo"}, {"PlanoConta", "PlanoConta", "Codigo"},
          {"SubGrupoM", "SubGrupoM", "CodSubGrupo"}, {"Localec", "Localec", "Codigo"},
          {"Departamento", "Departamento", "codigo"}, {"Cargo", "Cargo", "Codigo"},
          {"ContaPagar", "ContaPagar", "Controle"}, {"Funcionarios", "Funcionarios", "codigo"}})
        EXPECT_EQ(count(std::string("SELECT Ultimo FROM SerieCodigo WHERE Serie = '") + series + "'"),
                  count(std::string("SELECT Max(CAST(") + field + " AS INTEGER)) FROM " + table))
            << series;

    // Nothing closed or paid yet: the invoices wait for their closing.
    EXPECT_EQ(count("SELECT Count(*) FROM CreditoIcms"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM ContaPagar WHERE Baixado <> 'N'"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM ChequeC WHERE Baixado <> 'N'"), 0);
}

TEST_F(DemoShop, TheMoneyFiguresAgreeWithTheirRows)
{
    EXPECT_TRUE(disagreeingAccounts().empty());
    EXPECT_TRUE(disagreeingPayables().empty());
    // The opening balance is in the book and confirmed by the bank.
    EXPECT_EQ(rows("SELECT printf('%.2f|%.2f', saldoatual, saldocatual) FROM ContaCorrente"),
              Lines{"8000.00|8000.00"});
    // The ledger codes are the chart's own derivation: a child's code
    // continues its parent's.
    EXPECT_EQ(rows("SELECT Codigo, Pai, Nivel, Contabil FROM PlanoConta ORDER BY Codigo"),
              (Lines{"0001||1|1", "0002|0001|2|1.1", "0003|0001|2|1.2", "0004|0003|3|1.2.1", "0005||1|2",
                     "0006|0005|2|2.1"}));
}

TEST_F(DemoShop, HasItsOwnTitleAndTheHistoriesThatOfferACheque)
{
    EXPECT_EQ(rows("SELECT Titulo FROM Parametros"), Lines{core::DemoShopTitle});
    EXPECT_EQ(rows("SELECT Codigo, Tipo FROM Historico WHERE Codigo IN ('001', '031') ORDER BY Codigo"),
              (Lines{"001|D", "031|D"}));
}

// Each register a menu entry opens finds a demo record by the code a clerk
// would type, and shows it.
TEST_F(DemoShop, EveryRegisterOpensOnARecordToShow)
{
    struct Register {
        const char* window;
        std::function<std::string(ui::Driver&)> typeAndRead;
        const char* shown;
    };
    d.start<Menu>();
    const Register registers[] = {
        {"FrmBanco",
         [](ui::Driver& d) {
             auto& f = d.start<registries::FrmBanco>();
             d.type("1\n");
             return f.TxtBanco.text();
         },
         "Banco do Brasil"},
        {"FrmAgencia",
         [](ui::Driver& d) {
             auto& f = d.start<registries::FrmAgencia>();
             d.type("1\n1234-5\n");
             return f.TxtNome.text() + " " + f.TxtCep.text();
         },
         "Centro São Paulo 001.013-001"},
        {"FrmContaCorrente",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmContaCorrente>();
             d.type("1\n1234-5\n12345-6\n");
             return f.Txtcorrentista.text() + " " + f.LblSaldoAtual.caption();
         },
         "Mercadinho Boa Safra Ltda 8.000,00"},
        {"FrmFornecedor",
         [](ui::Driver& d) {
             auto& f = d.start<registries::FrmFornecedor>();
             d.type("1\n");
             return f.TxtFornecedor.text() + " " + f.TxtCnpj.text() + " " + f.txtCep.text();
         },
         "Distribuidora Boa Safra Ltda 11.444.777/0001-61 001.000-000"},
        {"FrmEmpresa",
         [](ui::Driver& d) {
             auto& f = d.start<registries::FrmEmpresa>();
             d.type("1\n");
             return f.TxtEmpresa.text() + " " + f.LblDescConta.caption();
         },
         "Mercadinho Boa Safra Ltda Mercadinho Boa Safra Ltda"},
        {"FrmTipoDocumento",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmTipoDocumento>();
             d.type("1\n");
             return f.TxtDescricao.text();
         },
         "Nota Fiscal"},
        {"FrmPlanoConta",
         [](ui::Driver& d) {
             auto& f = d.start<finance::FrmPlanoConta>();
             d.type("4\n");
             return f.TxtDescricao.text() + " " + f.LblContabil.caption();
         },
         "Tarifas Bancárias 1.2.1"},
        {"FrmSubGrupoM",
         [](ui::Driver& d) {
             auto& f = d.start<products::FrmSubGrupoM>();
             d.type("1\n");
             d.onModal<products::PesquisaSubGrupoM>(
                 [&d](products::PesquisaSubGrupoM& w) { d.doubleClickItem(w.CmbSubGrupo, 0); });
             d.click(f.cmdPesquisa1);
             return f.lblGrupo.caption() + " " + f.TxtCodigo.text() + " " + f.TxtDescricao.text();
         },
         "Mercearia 002 Café e Chás"},
        {"FrmLocal",
         [](ui::Driver& d) {
             auto& f = d.start<products::FrmLocal>();
             d.type("1\n");
             return f.TxtDescricao.text();
         },
         "Depósito em Conta"},
        {"FrmDepartamento",
         [](ui::Driver& d) {
             auto& f = d.start<staff::FrmDepartamento>();
             d.type("2\n");
             return f.TxtDescricao.text();
         },
         "Vendas"},
    };
    for (const Register& r : registers) {
        SCOPED_TRACE(r.window);
        EXPECT_EQ(r.typeAndRead(d), r.shown);
        if (ui::Form* f = d.active())
            ui::Application::instance().input([f] { f->unload(); });
    }
}

// A newcomer alters any of the demo's products: each is shown with its
// sub-group and supplier, and a new margin is stored without a refusal.
TEST_F(DemoShop, EveryProductIsAlteredInTheProductRegister)
{
    d.start<Menu>();
    const std::vector<std::string> codes = rows("SELECT Codigo FROM Produto ORDER BY Codigo");
    ASSERT_FALSE(codes.empty());
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        auto& f = d.start<products::FrmProduto>();
        d.type(code + "\n");
        ASSERT_TRUE(f.CmdAlterar.enabled());
        d.click(f.TxtMargem);
        d.press('A', ui::Mod::Ctrl);
        d.type("41");
        d.clearMessages();
        d.click(f.CmdAlterar);
        for (const auto& m : d.messages())
            EXPECT_NE(m.style, 64) << m.text;
        EXPECT_EQ(rows("SELECT printf('%.2f', Margem) FROM Produto WHERE Codigo = '" + code + "'"),
                  std::vector<std::string>{"41.00"});
        if (ui::Form* open = d.active())
            ui::Application::instance().input([open] { open->unload(); });
    }
}

// The payable of invoice 4410 paid in full through the shop's account with
// the cheque history: the screen offers the cheque, which is issued on the
// spot; the account and the payable still agree with their rows.
TEST_F(DemoShop, APayablePaidByBankIssuesItsCheque)
{
    auto& p = d.start<finance::FrmLancCPagar>();
    p.TxtControle.setText("00002");
    d.click(p.TxtEmpresa);
    EXPECT_EQ(p.TxtDocumento.text(), "4410");
    d.click(p.CmdBaixar);
    EXPECT_EQ(p.TxtBanco.text(), core::DemoBank);   // the company's account
    EXPECT_EQ(p.TxtConta.text(), core::DemoAccount);
    p.TxtPagamento.setText("02/03/2026");
    p.TxtAutorizaP.setText(core::DemoAuthoriser);
    p.TxtEmBanco.setText("333,80");
    p.TxtHistorico.setText("031");
    p.TxtDocumentoP.setText("850001");
    p.RecalcPaymentTotals();
    d.onModal<finance::FrmImpChequeA>([&](finance::FrmImpChequeA& c) {
        EXPECT_EQ(c.TxtCheque.text(), "850001");
        c.TxtData.setText("02/03/2026");
        d.answer({ui::mb::No, ui::mb::No, ui::mb::No});   // payee, cheque, copy: nothing printed
        d.click(c.CmdGravar);
    });
    d.answer({ui::mb::Yes, ui::mb::Yes});
    d.click(p.CmdBaixar);

    EXPECT_EQ(rows("SELECT Baixado, printf('%.2f', ValorPago) FROM ContaPagar WHERE Controle = '00002'"),
              Lines{"S|333.80"});
    EXPECT_EQ(rows("SELECT Cheque, printf('%.2f', Valor), Nominal FROM Cheque"),
              Lines{"850001|333.80|Distribuidora Boa Safra Ltda"});
    EXPECT_EQ(rows("SELECT printf('%.2f', saldoatual) FROM ContaCorrente"), Lines{"7666.20"});
    EXPECT_TRUE(disagreeingAccounts().empty());
    EXPECT_TRUE(disagreeingPayables().empty());
}

// The employee's card tried at once: two entries typed on her card with the
// demo's employee histories, an advance and a commission, then the card
// lists them with their balance.
TEST_F(DemoShop, TheEmployeeCardIsTriedAtOnce)
{
    d.start<Menu>();
    auto& entries = d.start<staff::FrmLancFuncionario>();
    for (const char* typed : {"\n1\n1\n201\n150\n\nadiantamento\n", "\n1\n1\n202\n200\n\n\n"}) {
        SCOPED_TRACE(typed);
        d.type(typed);
        d.answer(ui::mb::No);   // no receipt
        d.click(entries.CmdGravar);
    }
    EXPECT_EQ(rows("SELECT Funcionario, Historico, DescHistorico, printf('%.2f', Valor) FROM LancFuncionario "
                   "ORDER BY Codigo"),
              (Lines{"001|201|Vale|150.00", "001|202|Comissão|200.00"}));
    entries.unload();

    auto& card = d.start<staff::FrmFichaFFuncionario>();
    Lines lines;
    d.onModal<staff::FrmFichaFFuncionarioV>([&](staff::FrmFichaFFuncionarioV& v) {
        for (int i = 0; i < v.LstLanc.listCount(); ++i)
            lines.push_back(v.LstLanc.list(i));
        d.press(ui::Key::Escape);
    });
    d.type("1\n01032026\n31032026\n");
    d.click(card.CmdVideo);
    const auto shows = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("201 - Vale") || shows("- Vale")) << lines.size();
    EXPECT_TRUE(shows("Comissão"));
    EXPECT_TRUE(shows("Total Débito...:     150,00      Total Crédito..:     200,00"));
}

// A customer's cheque in the drawer deposited in the bank.
TEST_F(DemoShop, AReceivedChequeIsSettled)
{
    auto& f = d.start<cheques::FrmBaixaCheque>();
    int line = -1;
    for (int i = 0; i < f.LstDescricao.listCount(); ++i)
        if (auto key = cheques::KeyOfLine(f.LstDescricao.list(i)); key && key->cheque == "000101")
            line = i;
    ASSERT_GE(line, 0);
    d.doubleClickItem(f.LstDescricao, line);
    f.TxtDataBaixa.setText("02/03/2026");
    f.DestinationTyping = 1;   // chosen in the lookup
    f.TxtDestino.setText("Depósito em Conta");
    d.click(f.CmdBaixar);
    EXPECT_EQ(rows("SELECT Cheque, Baixado, substr(Pagamento, 1, 10), Destino FROM ChequeC ORDER BY Cheque"),
              (Lines{"000047|N||", "000101|S|2026-03-02|Depósito em Conta", "000215|N||"}));
}

// Invoice 4410, typed but not closed, taken up and closed: its units reach
// the stock once, the invoice is marked closed by its credit row, and the
// margin report gives each of its products a cost and a net margin.
TEST_F(DemoShop, AnOpenPurchaseInvoiceIsClosedIntoStock)
{
    auto stockOf = [this] { return rows("SELECT Codigo, Atual FROM EstoqueAtual WHERE Codigo IN ('00000001', "
                                        "'00000003') ORDER BY Codigo"); };
    EXPECT_EQ(stockOf(), (Lines{"00000001|40", "00000003|35"}));
    auto& f = d.start<products::FrmEntradaProduto>();
    d.answer(ui::mb::Yes);   // go on with the invoice left open
    d.type("1\n4410\n");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta nota foi iniciada e não foi fechada. Deseja continuar a digitação?");
    EXPECT_EQ(f.LstProduto.listCount(), 2);
    d.type("0\n0\n0\n333,80\n");
    d.click(f.CmdFecharNota);
    d.press(ui::Key::Enter);
    d.press(ui::Key::Enter);
    d.type("333,80\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Finalizando lançamentos desta nota.");
    EXPECT_EQ(stockOf(), (Lines{"00000001|50", "00000003|47"}));
    EXPECT_EQ(rows("SELECT codigo, nota FROM CreditoIcms"), Lines{"00001|4410"});

    report::EngineInput margins;
    margins.definition = report::DefinitionReader::load(DOLVEX_SOURCE_DIR "/reportfiles/RMarL.rpt");
    margins.reportName = "RMarL.rpt";
    margins.databaseFiles.assign(margins.definition.tables.size(), database.path());
    margins.logons.resize(margins.definition.tables.size());
    margins.printTime = rt::DateTime(rt::today(), 10, 0, 0);
    report::DbDataSource source;
    const std::string page = report::TextRenderer(report::Engine::run(margins, source).document).render();
    // Code, name, cost, price, sale ICMS, profit, net margin and margin: the
    // cost is the invoice's unit price, the profit the price less the cost
    // and the ICMS of the sale (24,90 - 18,50 - 4,48 and 17,90 - 12,40 - 3,22).
    const std::pair<const char*, std::vector<const char*>> invoiced[] = {
        {"Arroz Tipo 1 5kg", {"18,50", "24,90", "1,92", "7,70"}},
        {"Café Torrado 500g", {"12,40", "17,90", "2,28", "12,73"}},
    };
    for (const auto& [name, figures] : invoiced) {
        const std::size_t at = page.find(name);
        ASSERT_NE(at, std::string::npos) << name << "\n" << page;
        const std::string line = page.substr(at, page.find('\n', at) - at);
        for (const char* figure : figures)
            EXPECT_NE(line.find(figure), std::string::npos) << figure << " in " << line;
    }
}

// A customer living in a demo city and district gets the district's CEP,
// stored whole: the register's mask shows it without a blank place.
TEST_F(DemoShop, ACustomerTakesTheCepOfADemoDistrictWhole)
{
    d.onModal<core::FrmSenhaGeral>([this](core::FrmSenhaGeral&) { d.type("ab12\n"); });
    auto& f = d.start<customers::FrmCliente>();
    d.click(f.TxtCliente);
    d.type("paulo souza");
    d.click(f.Txtcidade);
    d.type("são paulo\n");
    EXPECT_EQ(f.txtCep.text(), "001.000-000");
    d.click(f.TxtBairro);
    d.type("vila nova\n");
    EXPECT_EQ(f.txtCep.text(), "004.044-000");
    d.click(f.TxtCadastramento);
    d.press(ui::Key::Enter);
    d.type("Gerente\n");
    d.click(f.CmdGravar);
    const Lines stored = rows("SELECT cep FROM Clientes WHERE nome = 'Paulo Souza'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], "004.044-000");
    EXPECT_EQ(core::ApplyInputMask(stored[0], core::mask::Cep), "004.044-000");
}

} // namespace
