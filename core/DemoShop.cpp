#include "core/DemoShop.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include "core/CodeSeries.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"

namespace core {

namespace {

constexpr const char* noPhone = "(__)____-____";
constexpr const char* noFax = "____-____";
constexpr const char* SaoPauloCep = "001.000-000";

struct Coded {
    const char* code;
    const char* description;
};

// A small register of codes and descriptions whose code series is the
// table's own, marked issued up to the last code.
void addCodes(const db::Database& database, const std::string& table, std::initializer_list<Coded> rows)
{
    for (const Coded& row : rows)
        database.execute("INSERT INTO " + table + " (Codigo, Descricao) VALUES (?, ?)", {row.code, row.description});
    MarkCodeIssued(database, table, (rows.end() - 1)->code);
}

struct History {
    const char* code;
    const char* description;
    const char* type;   // "C" credit, "D" debit
};

void addHistories(const db::Database& database, std::initializer_list<History> rows)
{
    for (const History& row : rows)
        database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                         {row.code, row.description, row.type});
}

struct DemoProduct {
    const char* code;
    const char* name;
    const char* group;
    const char* groupName;
    // One of the group's sub-groups (addSmallRegisters): a product is stored
    // and altered only with one.
    const char* subGroup;
    const char* subGroupName;
    const char* packaging;
    const char* packagingName;
    const char* price;   // "reais,centavos"
    int stock;
};

constexpr DemoProduct products[] = {
    {"00000001", "Arroz Tipo 1 5kg", "001", "Mercearia", "001", "Grãos e Cereais", "PCT", "Pacote", "24,90", 40},
    {"00000002", "Feijão Carioca 1kg", "001", "Mercearia", "001", "Grãos e Cereais", "PCT", "Pacote", "8,49", 60},
    {"00000003", "Café Torrado 500g", "001", "Mercearia", "002", "Café e Chás", "PCT", "Pacote", "17,90", 35},
    {"00000004", "Água Mineral 1,5l", "002", "Bebidas", "003", "Águas e Sucos", "UN", "Unidade", "3,25", 120},
    {"00000005", "Suco de Uva 1l", "002", "Bebidas", "003", "Águas e Sucos", "UN", "Unidade", "11,50", 24},
    {"00000006", "Sabão em Pó 1kg", "003", "Limpeza", "004", "Lavanderia", "CX", "Caixa", "15,75", 30},
};

void addClassification(const db::Database& database)
{
    addCodes(database, "GrupoM", {{"001", "Mercearia"}, {"002", "Bebidas"}, {"003", "Limpeza"}});
    addCodes(database, "Marca", {{"001", "Boa Safra"}});
    for (const auto& [abbreviation, name] :
         {std::pair{"UN", "Unidade"}, {"PCT", "Pacote"}, {"CX", "Caixa"}})
        database.execute("INSERT INTO Embalagem (Abreviacao, Descricao) VALUES (?, ?)", {abbreviation, name});
}

void addProducts(const db::Database& database)
{
    for (const auto& p : products) {
        const rt::Currency price = *rt::Currency::parse(p.price);
        // Every product from the house's own distributor until a purchase
        // names another: a product is altered only with its supplier.
        database.execute("INSERT INTO Produto (Codigo, Produto, Grupo, DescGrupo, SubGrupo, DescSubGrupo, Marca, "
                         "DescMarca, Embalagem, DescEmbalagem, Fornecedor, DescFornecedor, Margem, IcmsSaida, "
                         "icmsentrada, Desconto, Comissao, Sistema) "
                         "VALUES (?, ?, ?, ?, ?, ?, '001', 'Boa Safra', ?, ?, '00001', 'Boa Safra', 30, 18, 0, 10, 0, ?)",
                         {p.code, p.name, p.group, p.groupName, p.subGroup, p.subGroupName, p.packaging,
                          p.packagingName, false});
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
        const char* cep;
        const char* limit;
    };
    constexpr Customer customers[] = {
        {"000001", "Maria Aparecida Santos", "529.982.247-25", "Rua das Flores, 120", "Centro", "001.001-000",
         "1.500,00"},
        {"000002", "João Carlos D'Ávila", "153.509.460-56", "Avenida Brasil, 455", "Jardim América", "001.430-000",
         "800,00"},
        {"000003", "Ana Paula Sant'Ana", "714.602.380-01", "Rua São Bento, 37", "Vila Nova", "004.044-000",
         "2.000,00"},
    };
    for (const auto& c : customers) {
        database.execute(
            "INSERT INTO Clientes (codigo, nome, endereco, bairro, cidade, uf, cep, telefone, fax, fisica, juridica, "
            "cpf, telefonet, faxt, telefoneT1, telefonet2, telefonet3, limitecredito, celular, celularr1, celularr2, "
            "celularr3, telefoner1, telefoner2, telefoner3, mala, datacadastro, responsavel) "
            "VALUES (?, ?, ?, ?, 'São Paulo', 'SP', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)",
            {c.code, c.name, c.address, c.district, c.cep, noPhone, noFax, true, false, c.cpf, noPhone, noFax, noPhone,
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
    // CEPs as the city and district windows store them: their box's mask has
    // nine places and starts with a 0 the clerk types the eight digits after,
    // so a customer's, branch's or supplier's box shows the whole number.
    database.execute("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES (?, ?, ?, ?)",
                     {"São Paulo", "SP", "São Paulo", SaoPauloCep});
    database.execute("INSERT INTO Cidade (Municipio, Estado, DescEstado, Cep) VALUES (?, ?, ?, ?)",
                     {"Belo Horizonte", "MG", "Minas Gerais", "030.000-000"});
    for (const auto& [district, cep] :
         {std::pair{"Centro", "001.001-000"}, {"Jardim América", "001.430-000"}, {"Vila Nova", "004.044-000"}})
        database.execute("INSERT INTO Bairro (Descricao, Cidade, Estado, Cep) VALUES (?, 'São Paulo', 'SP', ?)",
                         {district, cep});

    addCodes(database, "Cargo", {{"001", "Gerente"}, {"002", "Vendedor"}, {"003", "Operador de Caixa"}});
    database.execute("INSERT INTO Autorizacao (codigo, nome, codcargo, desccargo) "
                     "VALUES ('001', 'Roberto Almeida', '001', 'Gerente')");
    MarkCodeIssued(database, "Autorizacao", "001");

    addHistories(database, {{"101", "Suprimento de Caixa", "C"},
                            {"102", "Recebimento Diverso", "C"},
                            {"103", "Despesas Diversas", "D"},
                            {"104", "Retirada do Caixa", "D"}});
}

// The demo's own name on every message box and printed header.
void setShopTitle(const db::Database& database)
{
    database.execute("UPDATE Parametros SET Titulo = ?, Padrao = ?, \"Default\" = ?", {DemoShopTitle, true, false});
}

// Where the shop banks and whom it buys from: two banks with a branch each,
// two suppliers and the shop's company with its account. Their registers
// store a masked box left untyped as nothing.
void addBanksSuppliersAndCompany(const db::Database& database)
{
    for (const auto& [code, name, abbreviation] :
         {std::tuple{"001", "Banco do Brasil", "Brasil"}, {"341", "Banco Itaú", "Itaú"}})
        database.execute("INSERT INTO Banco (codigo, nome, abreviacao) VALUES (?, ?, ?)", {code, name, abbreviation});

    struct Branch {
        const char* bank;
        const char* bankName;
        const char* number;
        const char* name;
        const char* address;
        const char* cep;
        const char* phone;
    };
    constexpr Branch branches[] = {
        {DemoBank, "Brasil", DemoBranch, DemoBranchName, "Rua Quinze de Novembro, 111", "001.013-001",
         "(11)3104-2200"},
        {"341", "Itaú", "0912", "Avenida Paulista", "Avenida Paulista, 1200", "001.310-100", "(11)3287-4000"},
    };
    for (const Branch& b : branches)
        database.execute("INSERT INTO Agencia (codigo, descbanco, agencia, nome, endereco, cidade, uf, cep, telefone, "
                         "telefone1, telefone2, telefone3, fax) VALUES (?, ?, ?, ?, ?, 'São Paulo', 'SP', ?, ?, ?, ?, ?, ?)",
                         {b.bank, b.bankName, b.number, b.name, b.address, b.cep, b.phone, "", "", "", ""});

    struct Supplier {
        const char* code;
        const char* name;
        const char* tradeName;
        const char* address;
        const char* district;
        const char* cnpj;
        const char* phone;
        const char* contact;
    };
    constexpr Supplier suppliers[] = {
        {"00001", "Distribuidora Boa Safra Ltda", "Boa Safra", "Rua do Gasômetro, 410", "Centro",
         "11.444.777/0001-61", "(11)3315-8800", "Márcia"},
        {"00002", "Bebidas Paulista Ltda", "Bebidas Paulista", "Avenida do Estado, 5200", "Centro",
         "11.222.333/0001-81", "(11)3272-1500", "Rogério"},
    };
    for (const Supplier& f : suppliers)
        database.execute("INSERT INTO Fornecedores (codigo, fornecedor, fantasia, endereco, bairro, cidade, uf, cep, "
                         "optcnpj, cgc, cpf, inscricao, telefone, fax, contato, email, telefoneT1, telefonet2, "
                         "telefonet3) VALUES (?, ?, ?, ?, ?, 'São Paulo', 'SP', ?, ?, ?, ?, '', ?, ?, ?, '', ?, ?, ?)",
                         {f.code, f.name, f.tradeName, f.address, f.district, SaoPauloCep, true, f.cnpj, "", f.phone,
                          "", f.contact, "", "", ""});
    MarkCodeIssued(database, "Fornecedores", suppliers[std::size(suppliers) - 1].code);

    database.execute("INSERT INTO Empresa (codigo, Empresa, abreviacao, endereco, bairro, cidade, uf, cep, cgc, "
                     "inscricao, telefone, fax, banco, descbanco, agencia, descagencia, conta, descconta) "
                     "VALUES (?, ?, ?, 'Rua das Palmeiras, 85', 'Centro', 'São Paulo', 'SP', ?, '45.230.187/0001-58', "
                     "'', '(11)3222-0101', ?, ?, 'Brasil', ?, ?, ?, ?)",
                     {DemoCompany, DemoAccountHolder, DemoShopTitle, SaoPauloCep, "", DemoBank, DemoBranch,
                      DemoBranchName, DemoAccount, DemoAccountHolder});
    MarkCodeIssued(database, "Empresa", DemoCompany);
}

// The small registers that payables, cheques and the product and staff
// records choose from.
void addSmallRegisters(const db::Database& database)
{
    addCodes(database, "TipoDocumento", {{"001", "Nota Fiscal"}, {"002", "Boleto Bancário"}, {"003", "Recibo"}});

    for (const auto& [group, groupName, code, name] :
         {std::tuple{"001", "Mercearia", "001", "Grãos e Cereais"}, {"001", "Mercearia", "002", "Café e Chás"},
          {"002", "Bebidas", "003", "Águas e Sucos"}, {"003", "Limpeza", "004", "Lavanderia"}})
        database.execute("INSERT INTO SubGrupoM (CodGrupo, DescGrupo, CodSubGrupo, DescSubGrupo) VALUES (?, ?, ?, ?)",
                         {group, groupName, code, name});
    MarkCodeIssued(database, "SubGrupoM", "004");

    addCodes(database, "Localec",
             {{"0001", "Depósito em Conta"}, {"0002", "Pagamento a Fornecedor"}, {"0003", "Troco do Caixa"}});
    addCodes(database, "Departamento", {{"001", "Administração"}, {"002", "Vendas"}, {"003", "Estoque"}});

    // The bank's histories: a deposit, a fee, and the two cheque histories
    // after which the payables screen offers to issue the cheque.
    addHistories(database, {{"001", "Cheque", "D"},
                            {"030", "Depósito", "C"},
                            {"031", "Cheque Pré-Datado", "D"},
                            {"032", "Tarifa Bancária", "D"}});
}

// Customers' cheques waiting in the drawer, as the cheque register stores
// them: not settled, no destination.
void addReceivedCheques(const db::Database& database)
{
    struct Cheque {
        const char* customer;
        const char* customerName;
        const char* cpf;
        const char* bank;
        const char* bankName;
        const char* branch;
        const char* branchName;
        const char* account;
        const char* number;
        const char* amount;
        int dueInDays;
    };
    constexpr Cheque cheques[] = {
        {"000001", "Maria Aparecida Santos", "529.982.247-25", "341", "Itaú", "0912", "Avenida Paulista", "45120-3",
         "000101", "150,00", 10},
        {"000002", "João Carlos D'Ávila", "153.509.460-56", DemoBank, "Brasil", DemoBranch, DemoBranchName, "88341-0",
         "000215", "320,00", 20},
        {"000003", "Ana Paula Sant'Ana", "714.602.380-01", "341", "Itaú", "0912", "Avenida Paulista", "60233-7",
         "000047", "275,50", 30},
    };
    const rt::Date today = rt::today();
    for (const Cheque& c : cheques)
        database.execute("INSERT INTO ChequeC (CodigoCliente, Cliente, Codigo, descbanco, Agencia, DescAgencia, Conta, "
                         "Cheque, Correntista, cgc, Cpf, CgcCpf, Processamento, Valor, Vencimento, Baixado, Observacao, "
                         "Destino, BaixaCP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', '', '', '')",
                         {c.customer, c.customerName, c.bank, c.bankName, c.branch, c.branchName, c.account, c.number,
                          c.customerName, false, true, c.cpf, rt::DateTime(today), *rt::Currency::parse(c.amount),
                          rt::DateTime(today.addDays(c.dueInDays))});
}

// Two suppliers' invoices typed line by line and not yet closed into stock:
// the invoice screen offers each again when its supplier and number are typed.
// Two invoices typed on the purchase-invoice window and not yet closed. Each
// line holds what that window stores for it, its cost figures worked out by
// the window's calculation from what the clerk typed here: ICMS 18 % on the
// purchase, no IPI, no freight, ICMS-ST or expenses on the invoice, no
// interest or days, the product's 30 % margin, no operating cost and 18 %
// ICMS on the sale. Like the window, each line also records the product's
// last purchase (whose unit cost the margin report reads), its supplier,
// pieces per unit and rates, and queues it for a price review.
void addOpenPurchaseInvoices(const db::Database& database)
{
    struct Line {
        const char* supplier;
        const char* supplierName;
        const char* invoice;
        const char* product;   // a demo product's code
        const char* units;
        const char* perUnit;
        const char* unitPrice;
        const char* total;       // units x unit price: the F.O.B. value
        const char* netCost;     // the F.O.B. less the purchase ICMS
        const char* wholesale;   // the sale prices worked out
        const char* retail;
        const char* unitCost;    // the unit price per piece
        const char* unitsCost;   // the unit price over the units bought
    };
    constexpr Line lines[] = {
        {"00001", "Boa Safra", "4410", "00000001", "10", "1", "18,50", "185,00", "151,70", "23,27", "23,27", "18,50",
         "1,85"},
        {"00001", "Boa Safra", "4410", "00000003", "12", "1", "12,40", "148,80", "122,02", "15,60", "15,60", "12,40",
         "1,03"},
        {"00002", "Bebidas Paulista", "9023", "00000004", "48", "1", "1,90", "91,20", "74,78", "2,39", "2,39", "1,90",
         "0,04"},
        {"00002", "Bebidas Paulista", "9023", "00000005", "12", "1", "7,30", "87,60", "71,83", "9,18", "9,18", "7,30",
         "0,61"},
    };
    const rt::Value entered{rt::DateTime(rt::today())};
    for (const Line& l : lines) {
        const char* name = "";
        for (const auto& p : products)
            if (std::string_view(p.code) == l.product)
                name = p.name;
        database.execute("INSERT INTO Estoque (codigo, produto, fornecedor, descfornecedor, notafiscal, DataEntrada, "
                         "unidade, quantidade, valorunidade, descontop, descontov, valortotal, icms, ipi, frete, "
                         "custoliquido, jurosmercado, diasestoque, diasreceber, diaspagar, margemdespesa, "
                         "margemlucro, custooperacional, icmsaida, valoratacado, valorunitario, icmsub, despesas, "
                         "rateio, precocustou, precocustoa, opvalor, opporcentagem) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0,00', '0,00', ?, '18,00', '0,00', '0,00', ?, '0,00', "
                         "'0', '0', '0', '0,00', '30,00', '0,00', '18,00', ?, ?, '0,00', '0,00', '0,00', ?, ?, ?, ?)",
                         {l.product, name, l.supplier, l.supplierName, l.invoice, entered, l.units, l.perUnit,
                          l.unitPrice, l.total, l.netCost, l.wholesale, l.retail, l.unitCost, l.unitsCost, true,
                          false});
        database.execute("INSERT INTO InfoProduto (codigo, produto, unidade, quantidade, descfornecedor, "
                         "valorunidade, valorcaixa, precocustou, precocustoa, valoratacado, valorunitario, "
                         "DataEntrada) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         {l.product, name, l.units, l.perUnit, l.supplierName, l.unitPrice, l.unitCost, l.unitCost,
                          l.unitsCost, l.wholesale, l.retail, entered});
        database.execute("UPDATE EstoqueAtual SET DescFornecedor = ?, QuantidadeUnidade = ? WHERE Codigo = ?",
                         {l.supplierName, l.perUnit, l.product});
        database.execute("UPDATE Produto SET Fornecedor = ?, DescFornecedor = ?, Margem = '30,00', "
                         "icmsentrada = 18, IcmsSaida = 18 WHERE Codigo = ?",
                         {l.supplier, l.supplierName, l.product});
        database.execute("INSERT INTO ProdutoAtualizar (Codigo, Nome) VALUES (?, ?)", {l.product, name});
    }
}

std::vector<std::pair<int, DemoShopPart>>& parts()
{
    static std::vector<std::pair<int, DemoShopPart>> registered;
    return registered;
}

} // namespace

DemoShopPartRegistration::DemoShopPartRegistration(int step, DemoShopPart part)
{
    parts().emplace_back(step, part);
}

void FillDemoShop(const db::Database& database, std::string_view responsible)
{
    db::Transaction transaction(database);
    addClassification(database);
    addProducts(database);
    addCustomers(database, responsible);
    addSellersAndPaymentForms(database);
    addAddressesAndCashBook(database);
    setShopTitle(database);
    addBanksSuppliersAndCompany(database);
    addSmallRegisters(database);
    addReceivedCheques(database);
    addOpenPurchaseInvoices(database);
    auto ordered = parts();
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [step, part] : ordered)
        part(database, responsible);
    transaction.commit();
}

} // namespace core
