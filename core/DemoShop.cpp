#include "core/DemoShop.h"

#include <tuple>

#include <iterator>
#include <string>
#include <utility>
#include "core/CodeSeries.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"

namespace core {

namespace {

constexpr const char* noPhone = "(__)____-____";
constexpr const char* noFax = "____-____";

struct DemoProduct {
    const char* code;
    const char* name;
    const char* group;
    const char* groupName;
    const char* packaging;
    const char* packagingName;
    const char* price;   // "reais,centavos"
    int stock;
};

constexpr DemoProduct products[] = {
    {"00000001", "Arroz Tipo 1 5kg", "001", "Mercearia", "PCT", "Pacote", "24,90", 40},
    {"00000002", "Feijão Carioca 1kg", "001", "Mercearia", "PCT", "Pacote", "8,49", 60},
    {"00000003", "Café Torrado 500g", "001", "Mercearia", "PCT", "Pacote", "17,90", 35},
    {"00000004", "Água Mineral 1,5l", "002", "Bebidas", "UN", "Unidade", "3,25", 120},
    {"00000005", "Suco de Uva 1l", "002", "Bebidas", "UN", "Unidade", "11,50", 24},
    {"00000006", "Sabão em Pó 1kg", "003", "Limpeza", "CX", "Caixa", "15,75", 30},
};

void addClassification(const db::Database& database)
{
    for (const auto& [code, name] : {std::pair{"001", "Mercearia"}, {"002", "Bebidas"}, {"003", "Limpeza"}})
        database.execute("INSERT INTO GrupoM (Codigo, Descricao) VALUES (?, ?)", {code, name});
    MarkCodeIssued(database, "GrupoM", "003");
    database.execute("INSERT INTO Marca (Codigo, Descricao) VALUES (?, ?)", {"001", "Boa Safra"});
    MarkCodeIssued(database, "Marca", "001");
    for (const auto& [abbreviation, name] :
         {std::pair{"UN", "Unidade"}, {"PCT", "Pacote"}, {"CX", "Caixa"}})
        database.execute("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES (?, ?)", {abbreviation, name});
}

void addProducts(const db::Database& database)
{
    for (const auto& p : products) {
        const rt::Currency price = *rt::Currency::parse(p.price);
        database.execute("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, Marca, DescMarca, Embalagem, "
                         "DescEmbalagem, Margem, IcmsSaida, icmsentrada, Desconto, Comissao, Sistema) "
                         "VALUES (?, ?, ?, ?, '001', 'Boa Safra', ?, ?, 30, 18, 0, 10, 0, ?)",
                         {p.code, p.name, p.group, p.groupName, p.packaging, p.packagingName, false});
        database.execute("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario, ValorAtacado) VALUES (?, ?, ?, ?)",
                         {p.code, p.name, price, price});
        database.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Minimo, Maximo, Atual) VALUES (?, ?, 5, 200, ?)",
                         {p.code, p.name, rt::Currency::fromUnits(p.stock)});
    }
    MarkCodeIssued(database, "Produto", products[std::size(products) - 1].code);
}

void addCustomers(const db::Database& database, std::string_view responsible)
{
    struct Customer {
        const char* code;
        const char* name;
        const char* cpf;
        const char* address;
        const char* district;
        const char* limit;
    };
    constexpr Customer customers[] = {
        {"000001", "Maria Aparecida Santos", "529.982.247-25", "Rua das Flores, 120", "Centro", "1.500,00"},
        {"000002", "João Carlos D'Ávila", "153.509.460-56", "Avenida Brasil, 455", "Jardim América", "800,00"},
        {"000003", "Ana Paula Sant'Ana", "714.602.380-01", "Rua São Bento, 37", "Vila Nova", "2.000,00"},
    };
    for (const auto& c : customers) {
        database.execute(
            "INSERT INTO Clientes (codigo, nome, endereco, bairro, cidade, uf, cep, telefone, fax, fisica, juridica, "
            "cpf, telefonet, faxt, telefoneT1, telefonet2, telefonet3, limitecredito, celular, celularr1, celularr2, "
            "celularr3, telefoner1, telefoner2, telefoner3, mala, datacadastro, responsavel) "
            "VALUES (?, ?, ?, ?, 'São Paulo', 'SP', '0__.___-___', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?)",
            {c.code, c.name, c.address, c.district, noPhone, noFax, true, false, c.cpf, noPhone, noFax, noPhone,
             noPhone, noPhone, *rt::Currency::parse(c.limit), noPhone, noPhone, noPhone, noPhone, noPhone, noPhone,
             noPhone, true, rt::today(), responsible});
    }
    MarkCodeIssued(database, "Clientes", customers[std::size(customers) - 1].code);
}

void addSellersAndPaymentForms(const db::Database& database)
{
    for (const auto& [code, name] : {std::pair{"001", "Ana"}, {"002", "Carlos"}})
        database.execute("INSERT INTO Vendedor (Codigo, Nome, Comissao, Desconto) VALUES (?, ?, 5, 10)", {code, name});
    MarkCodeIssued(database, "Vendedor", "002");

    struct Form {
        const char* code;
        const char* description;
        const char* instalments;
        const char* firstDays;
        const char* nextDays;
    };
    constexpr Form forms[] = {
        {"01", "À Vista", "01", "0", ""},
        {"02", "30/60 Dias", "02", "30", "30"},
        {"03", "Entrada + 2 Vezes", "03", "0", "30"},
    };
    for (const auto& f : forms)
        database.execute("INSERT INTO Pagamento (Codigo, Tipo, Parcela, OptSim, OptNao, Dias1, Dias2) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {f.code, f.description, f.instalments, true, false, f.firstDays, f.nextDays});
    MarkCodeIssued(database, "Pagamento", "03");
}

// The states, cities and districts of the customers above, an authoriser with
// a job position and the histories of the cash book, so that a first day can
// be tried without registering them first.
void addAddressesAndCashBook(const db::Database& database)
{
    for (const auto& [uf, name] : {std::pair{"SP", "São Paulo"}, {"MG", "Minas Gerais"}})
        database.execute("INSERT INTO Estado (Uf, Descricao) VALUES (?, ?)", {uf, name});
    database.execute("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES (?, ?, ?, ?)",
                     {"São Paulo", "SP", "São Paulo", "01000-000"});
    database.execute("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES (?, ?, ?, ?)",
                     {"Belo Horizonte", "MG", "Minas Gerais", "30000-000"});
    for (const char* district : {"Centro", "Jardim América", "Vila Nova"})
        database.execute("INSERT INTO Bairro (Descricao, Cidade, Estado, Cep) VALUES (?, 'São Paulo', 'SP', ?)",
                         {district, "01000-000"});

    database.execute("INSERT INTO Cargo (Codigo, Descricao) VALUES ('001', 'Gerente')");
    MarkCodeIssued(database, "Cargo", "001");
    database.execute("INSERT INTO Autorizacao (codigo, nome, codcargo, desccargo) "
                     "VALUES ('001', 'Roberto Almeida', '001', 'Gerente')");
    MarkCodeIssued(database, "Autorizacao", "001");

    for (const auto& [code, name, type] : {std::tuple{"101", "Suprimento de Caixa", "C"},
                                           {"102", "Recebimento Diverso", "C"},
                                           {"103", "Despesas Diversas", "D"},
                                           {"104", "Retirada do Caixa", "D"}})
        database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)", {code, name, type});
}

} // namespace

void FillDemoShop(const db::Database& database, std::string_view responsible)
{
    db::Transaction transaction(database);
    addClassification(database);
    addProducts(database);
    addCustomers(database, responsible);
    addSellersAndPaymentForms(database);
    addAddressesAndCashBook(database);
    transaction.commit();
}

} // namespace core
