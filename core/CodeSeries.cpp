#include "core/CodeSeries.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <stdexcept>
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

// Table and field names are spliced into the statement, so only plain
// identifiers are accepted.
std::string identifier(std::string_view name)
{
    const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front()))
                       && std::all_of(name.begin(), name.end(), [](char c) {
                              return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                          });
    if (!plain)
        throw std::invalid_argument("not a table or field name: " + std::string(name));
    return "\"" + std::string(name) + "\"";
}

// The whole value of a code made only of digits (spaces around it allowed); nothing otherwise.
std::optional<long long> codeNumber(std::string_view code)
{
    const std::string digits = rt::Trim(code);
    if (digits.empty() || digits.size() > 18
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(digits);
}

// The tables that carry codes of a series in a field of their own: the rows
// that a new record under a code given again would take over. `where`, when
// given, keeps the rows whose field holds a code of this series (a quote's
// item is a product when it has eight characters, else a service).
struct CodeCarrier {
    std::string_view series;
    std::string_view table;
    std::string_view field;
    std::string_view where = {};
};

constexpr CodeCarrier Carriers[] = {
    {"Clientes", "Nota", "Cliente"},
    {"Clientes", "NotaBaixa", "Cliente"},
    {"Clientes", "LancCliente", "Cliente"},
    {"Clientes", "Venda", "Cliente"},
    {"Clientes", "Condicional", "Cliente"},
    {"Clientes", "Orcamento", "Cliente"},
    {"Clientes", "ChequeC", "CodigoCliente"},
    {"Clientes", "Bloqueio", "Codigo"},
    {"Funcionarios", "LancFuncionario", "Funcionario"},
    {"Fornecedores", "ContaPagar", "Fornecedor"},
    {"Fornecedores", "LancFornecedor", "Cliente"},
    {"Fornecedores", "Produto", "Fornecedor"},
    {"Fornecedores", "Estoque", "fornecedor"},
    {"Fornecedores", "CreditoIcms", "codigo"},
    {"Vendedor", "Venda", "Vendedor"},
    {"Vendedor", "Orcamento", "Vendedor"},
    {"Vendedor", "Condicional", "Vendedor"},
    {"Produto", "TabelaPreco", "Codigo"},
    {"Produto", "EstoqueAtual", "Codigo"},
    {"Produto", "Estoque", "codigo"},
    {"Produto", "InfoProduto", "codigo"},
    {"Produto", "ProdutoAtualizar", "Codigo"},
    {"Produto", "Sistema", "Codigo"},
    {"Produto", "Sistema", "CodProduto"},
    {"Produto", "VendaItens", "Item"},
    {"Produto", "OrcamentoItens", "Item", "Length(Item) = 8"},
    {"Produto", "CondicionalItens", "Produto"},
    {"Produto", "AcertoEstoque", "Codigo"},
    {"Produto", "TransferenciaItens", "Produto"},
    {"Servicos", "OrcamentoItens", "Item", "Length(Item) <> 8"},
    {"Orcamento", "OrcamentoItens", "Codigo"},
    {"Condicional", "CondicionalItens", "Codigo"},
    {"Venda", "VendaItens", "Codigo"},
    {"Venda", "Nota", "CodigoVenda"},
    {"Venda", "LancCliente", "CodigoVenda"},
    {"Nota", "NotaBaixaItens", "Nota"},
    {"NotaBaixa", "NotaBaixaItens", "Codigo"},
    {"LancCliente", "Nota", "CodigoL"},
    {"LancCliente.Codigo2", "Nota", "CodigoL"},
    {"LancCliente.Codigo2", "NotaBaixa", "CodigoL1"},
    {"LancCliente.Codigo2", "NotaBaixa", "CodigoL2"},
    {"LancCliente.Codigo2", "NotaBaixa", "CodigoL3"},
    {"LancCliente.Codigo2", "NotaBaixa", "CodigoL4"},
    {"LancCliente.Codigo2", "NotaBaixa", "CodigoL5"},
    {"ContaPagar", "ContaPagarBaixa", "Controle"},
    {"ContaPagar", "LancContaCorrente", "Controle"},
    {"ContaPagar", "LancFornecedor", "CodigoVenda"},
    {"ContaPagar", "ContaSelecionada", "controle"},
    {"PlanoConta", "PlanoConta", "Pai"},
    {"PlanoConta", "ContaPagar", "Grupo"},
    {"PlanoConta", "Cheque", "Grupo"},
    {"PlanoConta", "LancContaCorrente", "Grupo"},
    {"Historico", "LancCliente", "Historico"},
    {"Historico", "LancCaixa", "Historico"},
    {"Historico", "LancFuncionario", "Historico"},
    {"Historico", "LancFornecedor", "Historico"},
    {"Historico", "LancContaCorrente", "Historico"},
    {"Historico", "ContaPagarBaixa", "Historico"},
    {"Autorizacao", "ContaPagar", "Autoriza"},
    {"Autorizacao", "ContaPagarBaixa", "Autoriza"},
    {"Autorizacao", "Cheque", "Autoriza"},
    {"Autorizacao", "LancCaixa", "Responsavel"},
    {"Autorizacao", "LancCliente", "Responsavel"},
    {"Autorizacao", "NotaBaixa", "Responsavel"},
    {"Autorizacao", "LancFornecedor", "Responsavel"},
    {"Autorizacao", "LancFuncionario", "responsavel"},
    {"Empresa", "ContaPagar", "Empresa"},
    {"Empresa", "Cheque", "Empresa"},
    {"Empresa", "LancContaCorrente", "Empresa"},
    {"Empresa", "Parametros", "EmpresaPadrao"},
    {"Cargo", "Funcionarios", "codcargo"},
    {"Cargo", "Autorizacao", "codcargo"},
    {"Departamento", "Funcionarios", "coddep"},
    {"GrupoM", "Produto", "Grupo"},
    {"GrupoM", "SubGrupoM", "CodGrupo"},
    {"SubGrupoM", "Produto", "SubGrupo"},
    {"Marca", "Produto", "Marca"},
    {"Localec", "Transferencia", "De"},
    {"Localec", "Transferencia", "Para"},
    {"Pagamento", "Venda", "Parcelas"},
    {"Pagamento", "Orcamento", "Parcelas"},
    {"Pagamento", "Condicional", "FormaPagamento"},
    {"TipoDocumento", "ContaPagar", "TipoDoc"},
};

// The highest code made only of digits in `codeField` of `table`, each read
// as a number, 0 when there is none. GLOB rejects anything but digits, so a
// stray text code can neither raise nor hide the highest number.
long long HighestNumber(const db::Database& database, std::string_view table, std::string_view codeField,
                        std::string_view where = {})
{
    const std::string field = identifier(codeField);
    const rt::Value highest = database.scalar("SELECT Max(CAST(" + field + " AS INTEGER)) FROM " + identifier(table)
                                              + " WHERE Trim(" + field + ") <> '' AND Trim(" + field
                                              + ") NOT GLOB '*[^0-9]*'"
                                              + (where.empty() ? std::string() : " AND " + std::string(where)));
    return highest.isNull() ? 0 : highest.toInt();
}

// Whether the file has the table with the field (a file may lack the tables
// of a part of the program it never opened).
bool HasField(const db::Database& database, std::string_view table, std::string_view field)
{
    return !database
                .scalar("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE LIMIT 1",
                        {std::string(table), std::string(field)})
                .isNull();
}

} // namespace

long long IssuedMark(const db::Database& database, std::string_view series)
{
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    return mark.isNull() ? 0 : mark.toInt();
}

long long HighestCode(const db::Database& database, std::string_view series, std::string_view table,
                      std::string_view codeField)
{
    const std::string field = identifier(codeField);
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    if (mark.isNull()) {
        // No mark yet (a file from before the marks, or rows written without
        // one): every code is read once, as numbers, and so is every code
        // the series' carriers still name, since a record deleted before the
        // marks existed left its highest code there and nowhere else.
        long long highest = HighestNumber(database, table, codeField);
        for (const CodeCarrier& carrier : Carriers)
            if (carrier.series == series && HasField(database, carrier.table, carrier.field))
                highest = std::max(highest, HighestNumber(database, carrier.table, carrier.field, carrier.where));
        return highest;
    }
    // With a mark, the codes are zero-padded to their width, so the last code
    // made of digits in the index's order is the highest one: one seek, no
    // scan. It still counts, for rows written without raising the mark. The
    // "<> ''" lets the partial indexes (those leaving empty codes out) serve.
    const rt::Value last = database.scalar("SELECT " + field + " FROM " + identifier(table) + " WHERE " + field +
                                           " <> '' AND " + field + " >= '0' AND " + field + " < ':' AND " + field +
                                           " NOT GLOB '*[^0-9]*' ORDER BY " + field + " DESC LIMIT 1");
    long long highest = std::max<long long>(last.isNull() ? 0 : codeNumber(last.toText()).value_or(0), mark.toInt());
    // Past the padded width ("1000000" sorts before "999999") the index's
    // last code is no longer the highest, and a code is stored unpadded: the
    // codes above the mark written without raising it are found one seek
    // each. Within the width the unpadded text matches no stored code. The
    // "<> ''" again lets a partial index serve: without it the probe read
    // the whole table, inside the write that takes the code.
    const std::string probe =
        "SELECT 1 FROM " + identifier(table) + " WHERE " + field + " = ? AND " + field + " <> '' LIMIT 1";
    while (!database.scalar(probe, {std::to_string(highest + 1)}).isNull())
        ++highest;
    return highest;
}

std::string NextCode(const db::Database& database, std::string_view series, std::string_view table,
                     std::string_view codeField, int width)
{
    return rt::PadCode(rt::Value(HighestCode(database, series, table, codeField) + 1), width);
}

std::string NextCashBookCode(const db::Database& database)
{
    return NextCode(database, "LancCaixa", "LancCaixa", "Codigo", 6);
}

void MarkCodeIssued(const db::Database& database, std::string_view series, long long code)
{
    const rt::Value mark = database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
    if (mark.isNull())
        database.execute("INSERT INTO SerieCodigo (Serie, Ultimo) VALUES (?, ?)", {std::string(series), code});
    else if (mark.toInt() < code)
        database.execute("UPDATE SerieCodigo SET Ultimo = ? WHERE Serie = ?", {code, std::string(series)});
}

void MarkCodeIssued(const db::Database& database, std::string_view series, std::string_view code)
{
    if (const auto number = codeNumber(code))
        MarkCodeIssued(database, series, *number);
}

namespace {

// The highest code of `series` issued so far, as LevelCashMovementSeries
// counts it: stored or named, or counted by the last cash closing (whose mark
// for the table lives beside the series' own, finance/CashSheet.cpp).
long long IssuedCashMovementCode(const db::Database& database, std::string_view series)
{
    const std::string closingMark = "FechamentoCaixa." + std::string(series);
    return std::max(HighestCode(database, series, series, "Codigo"), IssuedMark(database, closingMark));
}

} // namespace

void LevelCashMovementSeries(const db::Database& database)
{
    // A series without a mark is read whole (its table and every table that
    // names its codes), so it gets one even when it has issued nothing yet
    // (a mark of 0): a shop with notes and no sales would otherwise read the
    // notes' and the cards' sale codes again at every opening.
    const auto behind = [&database](std::string_view series) {
        const rt::Value mark =
            database.scalar("SELECT Ultimo FROM SerieCodigo WHERE Serie = ?", {std::string(series)});
        return mark.isNull() || mark.toInt() < IssuedCashMovementCode(database, series);
    };
    if (std::none_of(std::begin(CashMovementSeries), std::end(CashMovementSeries), behind))
        return;
    db::Transaction transaction(database);
    for (const char* series : CashMovementSeries)
        MarkCodeIssued(database, series, IssuedCashMovementCode(database, series));
    transaction.commit();
}

} // namespace core
