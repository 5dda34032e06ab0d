#pragma once
// A shop for the payables tests: one company with its bank account (1.000,00
// book, 200,00 debits, 800,00 reconciled), a document type, a supplier with a
// quote in its name, two chart accounts, the authorisers, the program's own
// standard histories (019 among them) and the bank histories 001 and 031,
// received cheques of a customer, and helpers that store payables and take a
// picture of every table a payment or a reversal touches.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "finance/BankBalance.h"
#include "finance/ChequeIssue.h"
#include "finance/Payables.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"
#include "platform/db/SqlFunctions.h"
#include "support/FailSweep.h"

namespace payablestest {

// The window the payables window is opened over, so that closing it does not
// end the program.
class Desk : public ui::Form {
public:
    Desk() : ui::Form("Desk") {}
};

inline rt::Value day(int d, int m, int y = 2026)
{
    return rt::Value(rt::Date(y, m, d));
}

class PayablesShop {
public:
    PayablesShop()
    {
        d.start<Desk>();
        core::SetStationId("CAIXA-A");
        {
            const testsupport::FailSweepFixtureWrite fixture;   // the shop as the upkeep left it
            core::EnsureStandardHistories();
        }
        for (const char* sql : {
                 "INSERT INTO Empresa (codigo, abreviacao, banco, agencia, conta) VALUES ('001', 'Kesmor', '001', "
                 "'1234', '5555-5')",
                 "INSERT INTO TipoDocumento (codigo, descricao) VALUES ('001', 'Nota Fiscal')",
                 "INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00012', 'D''Ávila & Cia')",
                 "INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0100', 'Fornecedores', 'D')",
                 "INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0011', 'Transferências', 'D')",
                 "INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')",
                 "INSERT INTO Autorizacao (Codigo, Nome) VALUES ('007', 'Rui Prado')",
                 "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('001', 'Cheque Emitido', 'D')",
                 "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('031', 'Cheque Pre', 'D')",
                 "INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Deposito', 'C')",
                 "INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco do Brasil', 'BB')",
                 "INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')",
                 "INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, "
                 "TotalDebito, saldocatual) VALUES ('001', '1234', '5555-5', 'Kesmor Ltda', 1000, 1200, 200, 800)",
             })
            shop.exec(sql);
    }

    // A payable as the screen would hold it.
    static finance::PayableRecord record(const std::string& controle, const char* valor = "100,00",
                                         const std::string& grupo = "0100")
    {
        finance::PayableRecord r;
        r.controle = controle;
        r.empresa = "001";
        r.descEmpresa = "Kesmor";
        r.documento = "NF" + controle;
        r.tipoDoc = "001";
        r.descTipoDoc = "Nota Fiscal";
        r.fornecedor = "00012";
        r.descFornecedor = "D'Ávila & Cia";
        r.grupo = grupo;
        r.descGrupo = grupo == "0011" ? "Transferências" : "Fornecedores";
        r.emissao = day(1, 3);
        r.processamento = day(2, 3);
        r.vencimento = day(31, 3);
        r.valor = rt::Value(*rt::Currency::parse(valor));
        r.autoriza = "005";
        r.descAutoriza = "Marta Lima";
        r.observacao = "Compra de mármore";
        r.parcelas = "01";
        return r;
    }
    std::string savePayable(const std::string& controle, const char* valor = "100,00")
    {
        return finance::SavePayable(shop.database(), record(controle, valor), finance::SaveMode::New);
    }

    // A payment of the payable shown, all forms empty.
    static finance::PaymentValues payment(const std::string& payable, const rt::Value& date = day(5, 3))
    {
        finance::PaymentValues p;
        p.payable = payable;
        p.date = date;
        p.authoriser = "007";
        p.authoriserName = "Rui Prado";
        p.bankPart = {"001", "BB", "1234", "Centro", "5555-5", "Kesmor Ltda", "001", "Cheque Emitido", "DOC1", false};
        p.supplier = "00012";
        p.supplierName = "D'Ávila & Cia";
        p.purchaseAuthoriser = "005";
        p.purchaseAuthoriserName = "Marta Lima";
        p.company = "001";
        p.companyName = "Kesmor";
        p.grupo = "0100";
        p.descGrupo = "Fornecedores";
        p.payableRemark = "Compra de mármore";
        p.remark = p.payableRemark;
        p.station = "CAIXA-A";
        return p;
    }
    static rt::Value amount(const char* text) { return rt::Value(*rt::Currency::parse(text)); }

    // Cheque 000321 of the company's account paying payable 00001, whose open
    // amount was `listedOpen` when the cheque screen listed it.
    static finance::IssuedCheque issuedCheque(const char* value, rt::Currency listedOpen)
    {
        finance::IssuedCheque c;
        c.bank = "001";
        c.branch = "1234";
        c.account = "5555-5";
        c.number = "000321";
        c.dueDate = day(20, 3);
        c.processing = day(2, 3);
        c.amount = *rt::Currency::parse(value);
        c.company = "001";
        c.grupo = "0100";
        c.authoriser = "005";
        c.payables = {{"00001", listedOpen}};
        return c;
    }

    // A received cheque of a customer, open, picked by `station` when given.
    void receivedCheque(const std::string& number, const char* valor, const std::string& station = "")
    {
        shop.exec("INSERT INTO ChequeC (Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque, CodigoCliente, "
                  "Cliente, Correntista, Processamento, Valor, Vencimento, Baixado, Destino, BaixaCP) VALUES "
                  "('001', 'BB', '1234', 'Centro', '777-1', ?, '000012', 'Padaria', 'José', '2026-02-01', ?, "
                  "'2026-03-10', 'N', '', '')",
                  {number, amount(valor)});
        if (!station.empty())
            shop.exec("INSERT INTO ChequeSelecionado (Estacao, Codigo, Agencia, Conta, Cheque, Valor, Vencimento, "
                      "Correntista) VALUES (?, '001', '1234', '777-1', ?, ?, '2026-03-10', 'José')",
                      {station, number, amount(valor)});
    }

    // Amounts of the payable as stored: Valor|ValorAtual|Juros|Desconto|ValorPago|Baixado|DataPagamento.
    std::string payableRow(const std::string& controle) const
    {
        const auto r = shop.rows("SELECT printf('%.2f', Valor), printf('%.2f', ValorAtual), "
                                 "CASE WHEN Juros IS NULL THEN '' ELSE printf('%.2f', Juros) END, "
                                 "CASE WHEN Desconto IS NULL THEN '' ELSE printf('%.2f', Desconto) END, "
                                 "CASE WHEN ValorPago IS NULL THEN '' ELSE printf('%.2f', ValorPago) END, Baixado, "
                                 "substr(DataPagamento, 1, 10) FROM ContaPagar WHERE Controle = ?",
                                 {controle});
        return r.empty() ? std::string() : r.front();
    }
    finance::BankBalances balances() const
    {
        return *finance::ReadBankBalances(shop.database(), {"001", "1234", "5555-5"});
    }

    // Every row of every table a payment or a reversal writes, the code marks included.
    std::map<std::string, std::vector<std::string>> picture() const
    {
        std::map<std::string, std::vector<std::string>> all;
        for (const char* table : {"ContaPagar", "ContaPagarBaixa", "LancCaixa", "LancFornecedor", "LancContaCorrente",
                                  "ContaCorrente", "ChequeC", "ChequeSelecionado", "Cheque", "SerieCodigo"})
            all[table] = shop.rows(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
        return all;
    }

    // Makes every write to `table` fail, as a full disk or a broken file would.
    void breakWrites(const std::string& table) const
    {
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            shop.exec("CREATE TRIGGER broken_" + table + "_" + op + " BEFORE " + op + " ON " + table +
                      " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    }
    void mendWrites(const std::string& table) const
    {
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            shop.exec("DROP TRIGGER broken_" + table + "_" + op);
    }

    // A statement run by another workstation on a connection of its own.
    void otherWorkstation(const std::string& sql) const { testsupport::RunElsewhere(shop.path(), sql); }

    // The bank book holds its opening 1000 less its entries, every payable's
    // paid amount is the sum of its payment rows, and every issued cheque's
    // 001 entry the sum of the payments made with it.
    void expectBooksAgree() const
    {
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', saldoatual) FROM ContaCorrente"),
                  shop.rows("SELECT printf('%.2f', 1000 - IFNULL(SUM(Valor), 0)) FROM LancContaCorrente"));
        EXPECT_EQ(shop.rows("SELECT p.Controle FROM ContaPagar p WHERE printf('%.2f', IFNULL(p.ValorPago, 0)) <> "
                            "(SELECT printf('%.2f', IFNULL(SUM(b.Valor), 0)) FROM ContaPagarBaixa b "
                            "WHERE b.Controle = p.Controle)"),
                  std::vector<std::string>{});
        EXPECT_EQ(shop.rows("SELECT c.Cheque FROM Cheque c JOIN LancContaCorrente l ON l.Banco = c.Banco AND "
                            "l.Agencia = c.Agencia AND l.Conta = c.Conta AND l.Historico = '001' AND "
                            "l.Documento = c.Cheque WHERE printf('%.2f', l.Valor) <> (SELECT printf('%.2f', "
                            "IFNULL(SUM(b.Valor), 0)) FROM ContaPagarBaixa b WHERE b.Banco = c.Banco AND "
                            "b.Agencia = c.Agencia AND b.Conta = c.Conta AND b.Historico = '001' AND "
                            "b.Documento = c.Cheque)"),
                  std::vector<std::string>{});
    }

    testsupport::RegisterTestDatabase shop;
    testsupport::RacingDriver d;
};

}  // namespace payablestest
