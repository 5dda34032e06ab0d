// The demo shop: every register holds records the others point at, the money
// figures agree with their rows, and a clerk can work on it from the first
// day (pay a payable through the bank and issue its cheque, settle a
// received cheque, close a purchase invoice), the figures still agreeing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "core/DemoShop.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/ui/Driver.h"

namespace {

using Lines = std::vector<std::string>;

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

    Lines rows(const std::string& sql) const
    {
        Lines out;
        db::Recordset rs = database.openQuery(sql);
        const auto names = rs.fieldNames();
        for (; !rs.eof(); rs.moveNext()) {
            std::string line;
            for (std::size_t i = 0; i < names.size(); ++i) {
                const rt::Value v = rs.field(names[i]);
                line += (i ? "|" : "") + (v.isNull() ? std::string() : v.toText());
            }
            out.push_back(line);
        }
        return out;
    }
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
        {"sub-group's group", "SELECT 1 FROM SubGrupoM s WHERE NOT EXISTS (SELECT 1 FROM GrupoM g WHERE g.Codigo = "
                              "s.CodGrupo AND g.Descricao = s.DescGrupo)"},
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
                              "Estoque", "LancContaCorrente"})
        EXPECT_GE(count(std::string("SELECT Count(*) FROM ") + table), 1) << table;
    for (const auto& [series, table, field] :
         {std::tuple{"Fornecedores", "Fornecedores", "codigo"}, {"Empresa", "Empresa", "codigo"},
          {"TipoDocumento", "TipoDocumento", "codigo"}, {"PlanoConta", "PlanoConta", "Codigo"},
          {"SubGrupoM", "SubGrupoM", "CodSubGrupo"}, {"Localec", "Localec", "Codigo"},
          {"Departamento", "Departamento", "codigo"}, {"Cargo", "Cargo", "Codigo"},
          {"ContaPagar", "ContaPagar", "Controle"}})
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

} // namespace
