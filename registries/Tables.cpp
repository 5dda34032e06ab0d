// Tables of the registries kept here: the shop's companies, the suppliers,
// states, cities and districts, banks and their branches.
//
// Index policy as in cheques/Tables.cpp: identifying keys are unique, name and
// description indexes are not. A CNPJ or CPF must be unique once it is typed,
// while every supplier saved without one holds the empty mask text: those two
// indexes are unique only over the typed numbers.
#include <string>
#include <utility>
#include <vector>
#include "platform/db/Schema.h"

namespace registries {
namespace {

using enum db::FieldType;

// Indexes as this file declares them: an ordinary index, a unique key, and a
// key unique only over the rows that meet a condition.
db::IndexDef index(std::string name, std::vector<std::string> columns)
{
    return {std::move(name), std::move(columns), false, false, {}};
}

db::IndexDef key(std::string name, std::vector<std::string> columns)
{
    return {std::move(name), std::move(columns), true, false, {}};
}

db::IndexDef keyWhere(std::string name, std::vector<std::string> columns, std::string where)
{
    return {std::move(name), std::move(columns), true, false, std::move(where)};
}

void declareCompanies(db::Schema& s)
{
    // Empresa: the shop's companies; every field is text, masks included.
    s.add({"Empresa",
           {
               {"codigo", Text, 3},
               {"Empresa", Text, 40},
               {"abreviacao", Text, 25},
               {"endereco", Text, 50},
               {"bairro", Text, 30},
               {"cidade", Text, 45},
               {"uf", Text, 2},
               {"cep", Text, 11},
               {"cgc", Text, 18},
               {"inscricao", Text, 20},
               {"telefone", Text, 14},
               {"fax", Text, 9},
               {"banco", Text, 3},
               {"descbanco", Text, 15},
               {"agencia", Text, 10},
               {"descagencia", Text, 25},
               {"conta", Text, 15},
               {"descconta", Text, 40},
           },
           {
               key("Empresa1", {"codigo"}),
               index("empresa2", {"Empresa"}),
               // The company lookup lists the trade names.
               index("empresa3", {"abreviacao"}),
           }});
}

void declareSuppliers(db::Schema& s)
{
    // Fornecedores: suppliers, with their three extra phones in the same row.
    s.add({"Fornecedores",
           {
               {"codigo", Text, 5},
               {"fornecedor", Text, 40},
               {"fantasia", Text, 40},
               {"endereco", Text, 50},
               {"bairro", Text, 30},
               {"cidade", Text, 45},
               {"uf", Text, 2},
               {"cep", Text, 11},
               {"optcnpj", Boolean, 0},
               {"cgc", Text, 18},
               {"cpf", Text, 14},
               {"inscricao", Text, 20},
               {"telefone", Text, 14},
               {"fax", Text, 9},
               {"contato", Text, 30},
               {"email", Text, 30},
               {"telefoneT1", Text, 14},
               {"telefonet2", Text, 14},
               {"telefonet3", Text, 14},
           },
           {
               key("fornecedor1", {"codigo"}),
               index("fornecedor2", {"fornecedor"}),
               // The cheque screen finds the payee by the supplier's legal name.
               index("Fornecedor3", {"fornecedor"}),
               keyWhere("fornecedor4", {"cgc"}, "cgc <> '' AND cgc <> '__.___.___/____-__'"),
               keyWhere("fornecedor5", {"cpf"}, "cpf <> '' AND cpf <> '___.___.___-__'"),
           }});
}

void declareAddresses(db::Schema& s)
{
    // Estado: states by their two letters.
    s.add({"Estado",
           {
               {"Uf", Text, 2},
               {"Descricao", Text, 30},
           },
           {
               key("Estado1", {"Uf"}),
               index("Estado2", {"Descricao"}),
           }});

    // Cidade: cities, known by name (other records keep the name, not a code).
    s.add({"Cidade",
           {
               {"Municipio", Text, 45},
               {"Estado", Text, 2},
               {"DescEstado", Text, 30},
               {"Cep", Text, 11},
           },
           {
               key("Cidade2", {"Municipio"}),
               index("cidade1", {"Estado", "Municipio"}),
           }});

    // Bairro: districts, known by city and name.
    s.add({"Bairro",
           {
               {"Descricao", Text, 30},
               {"Cidade", Text, 45},
               {"Estado", Text, 2},
               {"Cep", Text, 11},
           },
           {
               key("Bairro2", {"Cidade", "Descricao"}),
           }});
}

void declareBanks(db::Schema& s)
{
    // Banco: banks. The register stores a new code without looking it up
    // first, so only this index keeps a code from being registered twice.
    s.add({"Banco",
           {
               {"codigo", Text, 3},
               {"nome", Text, 30},
               {"abreviacao", Text, 15},
           },
           {
               key("Banco1", {"codigo"}),
               index("banco2", {"nome"}),
           }});

    // Agencia: branches of the banks, known by bank code and branch number.
    s.add({"Agencia",
           {
               {"codigo", Text, 3},
               // The bank's abbreviation, or its name when the bank was registered from the branch screen.
               {"descbanco", Text, 30},
               {"agencia", Text, 10},
               {"nome", Text, 25},
               {"endereco", Text, 50},
               {"cidade", Text, 45},
               {"uf", Text, 2},
               {"cep", Text, 11},
               {"telefone", Text, 14},
               {"telefone1", Text, 14},
               {"telefone2", Text, 14},
               {"telefone3", Text, 14},
               {"fax", Text, 9},
           },
           {
               key("agencia2", {"codigo", "agencia"}),
               // The branch lookup lists one bank's branches by name.
               index("agencia3", {"codigo", "nome"}),
           }});
}

void declare(db::Schema& s)
{
    declareCompanies(s);
    declareSuppliers(s);
    declareAddresses(s);
    declareBanks(s);
}

const db::RegisterTables registration(declare);

} // namespace
} // namespace registries
