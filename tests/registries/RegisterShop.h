/*
 * Fills a database with records that refer to one another, starts a driver for the windows and
 * sets the replies to two password windows, all in the constructor, so that a test can open a
 * window at once. Names are stored again beside their codes: the product repeats the texts of
 * supplier 00001, group 001 and package UN, so a value changed in one row must be changed in its
 * partners. Through the same driver, show opens a window and types into it, and typeOver replaces
 * the text of a box.
 */
#pragma once
// A shop with one stored record in each register (and a block, a bank
// account, the parameters), the user Ana Souza whose password the block and
// the password windows ask, and the clerk's ways of typing over a box.
#include <string>

#include "core/FrmSenha5.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Driver.h"
#include "support/RegisterTestDatabase.h"

namespace testsupport {

// The clerks' password "ana1" hashed once for the program: hashing is slow
// by design, and every shop of the tests stores it.
inline const std::string& Ana1Hash()
{
    // A static local is set on the first call and kept to the end of the program, so the reference
    // handed out stays valid. As the function is inline, the source files that include this header
    // share the one hash.
    static const std::string hash = core::HashPassword("ana1");
    return hash;
}

// The password handlers hold this object's address, so it must stay where it was built and not be
// copied or moved.
class RegisterShop {
public:
    RegisterShop()
    {
        // The hash is stored and not the password, while the handlers type the plain "ana1"; the
        // two must be changed together.
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '1')",
                  {Ana1Hash()});
        d.onModal<core::FrmSenhaGeral>([this](core::FrmSenhaGeral&) { d.type("ana1\n"); });
        shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Sangria', 'D')");
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('341', 'Itaú Unibanco', 'ITAU')");
        shop.exec("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES "
                  "('Goiânia', 'GO', 'Goiás', '074.000-000')");
        // Empty texts, NULLs, empty masks and amounts finer than shown side by
        // side.
        shop.exec("INSERT INTO Agencia (codigo, descbanco, agencia, nome, endereco, cidade, uf, cep, telefone, "
                  "telefone1, telefone2, fax) VALUES ('341', 'ITAU', '0001', 'Centro', '', 'Goiânia', 'GO', NULL, "
                  "'(__)____-____', '(62)3333-4444', '', '3222-0000')");
        // The mobile number is stored as bare digits and the fax as NULL, beside a CPF and a CEP
        // that are just blank masks.
        shop.exec("INSERT INTO Clientes (codigo, nome, fisica, juridica, cpf, endereco, cep, telefone, fax, celular, "
                  "email, datacadastro, responsavel) VALUES ('000001', 'Joao Pedro', 1, 0, '___.___.___-__', "
                  "'Rua A 1', '0__.___-___', '', NULL, '11988887777', 'joao@velho.com', '2026-01-10', "
                  "'Ana Souza')");
        shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia, optcnpj, cgc, cpf, telefone, fax, cep, "
                  "contato, email, telefoneT1) VALUES ('00001', 'Casa Do Parafuso Ltda', 'Casa Do Parafuso', 1, "
                  "'11.222.338/0001-04', NULL, '(62)3222-1111', '', '0__.___-___', 'Rui', NULL, '')");
        // The discount 5.125 has three decimals and the commission is NULL, so a window that
        // rounds or fills in values on saving would change this row.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Fornecedor, DescFornecedor, Grupo, DescGrupo, SubGrupo, "
                  "DescSubGrupo, Marca, DescMarca, Embalagem, DescEmbalagem, Margem, IcmsSaida, Desconto, Comissao, "
                  "Sistema) VALUES ('00000042', 'Parafuso', '00001', 'Casa Do Parafuso', '001', 'Ferragens', '001', "
                  "'Parafusos', '001', 'Tigre', 'UN', 'Unidade', 35, 17, 5.125, NULL, 0)");
        // The limits are given as text and the current stock as a number, under the code of the
        // product above.
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) "
                  "VALUES ('00000042', 'Parafuso', '5', '50', 12)");
        shop.exec("INSERT INTO Funcionarios (codigo, nome, endereco, dataadmissao, salario, telefone) "
                  "VALUES ('001', 'Rita Lopes', 'Rua A 1', '2020-01-02', 1500, NULL)");
        // The upkeep done today: the parameters window's opening writes nothing.
        shop.exec("INSERT INTO Parametros (Titulo, Padrao, \"Default\", DiasBloqueio, Juros, DataAtualizacao, "
                  "LocalPagamento, Instrucoes, MensagemRodape, EmpresaPadrao, DataCaixa, SaldoCaixa) VALUES "
                  "('Loja Centro', 1, 0, 5, '2,00', ?, NULL, '', 'Volte sempre', NULL, '2026-03-01', "
                  "'100,00')",
                  {rt::Value(rt::DateTime(rt::today()))});
        // The figures agree with each other: credits of 300 less debits of 49.5 give the balance
        // of 250.5. The total limit is NULL while the other limit is 1000.
        shop.exec("INSERT INTO ContaCorrente (codigo, descbanco, agencia, descagencia, conta, correntista, limitec, "
                  "limitet, saldoatual, TotalCredito, TotalDebito, saldocatual, balancofinal, saldocinicial) VALUES "
                  "('341', 'ITAU', '0001', 'Centro', '1234-5', 'Loja Centro Ltda', 1000, NULL, 250.5, 300, 49.5, "
                  "200, 1, 200)");
        // The block is on client 000001, stored above, but with the name in capitals.
        shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Data, Responsavel, Observacao, UltimaLiberada, Valor, "
                  "Liberado) VALUES ('000001', 'JOAO PEDRO', '2026-03-01', 'Gerente Paulo', 'Cheque devolvido', '', "
                  "'', 0)");
        shop.exec("INSERT INTO Vendedor (Codigo, Nome, Comissao, Desconto) VALUES ('001', 'Rui Costa', 5, 2)");
        shop.exec("INSERT INTO Servicos (Codigo, Descricao, Valor, Comissao) VALUES ('001', 'Montagem', 50, 10)");
        // Two instalments with two terms, 30 and 60, all given as text.
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, OptSim, OptNao, Dias1, Dias2) VALUES "
                  "('03', 'Cartao', '2', 1, 0, '30', '60')");
        shop.exec("INSERT INTO TipoDocumento (codigo, descricao) VALUES ('001', 'Boleto')");
        shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0001', 'Loja')");
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('001', 'Ferragens')");
        shop.exec("INSERT INTO Empresa (codigo, Empresa, abreviacao, inscricao) VALUES "
                  "('001', 'Kesmor Comercio', 'Kesmor', '10.123.456-7')");
        // Repeats the code and name of the group stored above, and is itself the subgroup the
        // product names.
        shop.exec("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES "
                  "('001', 'Ferragens', '001', 'Parafusos')");
        // The small registers, each with a second record another workstation
        // may change instead.
        shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('GO', 'Goiás'), ('TO', 'Tocantins')");
        shop.exec("INSERT INTO Bairro (Cidade, Descricao, Estado, Cep) VALUES ('Goiânia', 'Centro', 'GO', "
                  "'074.000-000')");
        shop.exec("INSERT INTO Cargo (Codigo, Descricao) VALUES ('001', 'Gerente'), ('002', 'Caixa')");
        shop.exec("INSERT INTO Departamento (codigo, descricao) VALUES ('001', 'Vendas'), ('002', 'Compras')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('001', 'Tigre'), ('002', 'Amanco')");
        // The second group, beside the Ferragens stored further up.
        shop.exec("INSERT INTO GrupoM (Codigo, Descricao) VALUES ('002', 'Hidráulica')");
        shop.exec("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES ('UN', 'Unidade'), ('CX', 'Caixa')");
        // Ana Souza appears here under post 001, whose name Gerente is the one in Cargo.
        shop.exec("INSERT INTO Autorizacao (codigo, nome, codcargo, desccargo) VALUES "
                  "('001', 'Ana Souza', '001', 'Gerente')");
        // The block window's change asks the clerk's own password.
        core::CurrentUserName = "Ana Souza";
        // Like the first handler, this one ends its typing with Enter, so the window is confirmed
        // without help from the test.
        d.onModal<core::FrmSenha5>([this](core::FrmSenha5&) { d.type("ana1\n"); });
    }

    // The clerk selects what a box holds and types over it.
    void typeOver(ui::TextBox& box, const std::string& text)
    {
        // The click gives the box the focus, which the two steps after it depend on. No Enter is
        // added, so the box is not left unless the text ends in a line end.
        d.click(box);
        d.press('A', ui::Mod::Ctrl);
        d.type(text);
    }

    // The keys go to whichever box has the focus when the window opens; a line end among them
    // works as Enter, so "1\n" can call up a record. The reference returned is to the driver's
    // window.
    template <class W>
    W& show(const std::string& keys)
    {
        auto& w = d.start<W>();
        d.type(keys);
        return w;
    }

    // The constructor writes here before it is done, and the driver declared after it is destroyed
    // first.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

}  // namespace testsupport
