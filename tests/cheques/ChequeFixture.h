#pragma once
// A shop with two customers, two banks with a branch each and stored cheques
// of one account, for the cheque windows' tests.
#include <string>
#include <vector>

#include "core/Globals.h"
#include "support/RegisterTestDatabase.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"

namespace chequetest {

// The window the cheque windows are opened over, so that closing one of them
// does not end the program.
class Desk : public ui::Form {
public:
    Desk() : ui::Form("Desk") {}
};

class ChequeShop {
public:
    ChequeShop()
    {
        d.start<Desk>();
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000012', 'MARMORARIA CENTRAL')");
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000020', 'Padaria Estrela')");
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco do Brasil', 'BB')");
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('237', 'Bradesco', 'Bradesco')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('237', '0099', 'Matriz')");
    }

    // A stored cheque of account 001/1234/5678-9 (unless told otherwise).
    void store(const std::string& number, const std::string& valor, const std::string& due,
               const std::string& settled = "N", const std::string& conta = "5678-9",
               const std::string& customer = "000012", const std::string& baixaCP = "")
    {
        shop.exec("INSERT INTO ChequeC (Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque, CodigoCliente,"
                  " Cliente, Correntista, cgc, Cpf, CgcCpf, Processamento, Valor, Vencimento, Observacao, Baixado,"
                  " Pagamento, Destino, BaixaCP) VALUES ('001', 'BB', '1234', 'Centro', ?, ?, ?, 'Marmoraria Central',"
                  " 'José Da Silva', 0, 1, '529.982.247-25', '2026-02-01', ?, ?, 'Obs', ?, ?, ?, ?)",
                  {conta, number, customer, valor, due, settled,
                   settled == "S" ? rt::Value("2026-02-20") : rt::Value(), settled == "S" ? "Banco Central" : "",
                   baixaCP});
    }

    std::vector<std::string> cheques() const
    {
        return shop.rows("SELECT Conta, Cheque, printf('%.2f', Valor), Baixado, substr(Pagamento, 1, 10),"
                         " Destino, BaixaCP FROM ChequeC ORDER BY Conta, Cheque");
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

}  // namespace chequetest
