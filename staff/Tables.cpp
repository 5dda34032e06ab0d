// Tables of the staff: employees (with their family data in the same row),
// departments, job positions and the employees' financial card.
//
// Index policy as in cheques/Tables.cpp: identifying keys are unique, name and
// description indexes are not. A CPF is refused when another employee holds
// it, but every employee saved without one holds the empty mask text, so that
// index is unique only over the typed numbers.
#include <string>
#include <utility>
#include <vector>
#include "platform/db/Schema.h"

namespace staff {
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

void declareEmployees(db::Schema& s)
{
    // Funcionarios: employees, in the 44 columns the employee window writes.
    s.add({"Funcionarios",
           {
               {"codigo", Text, 3},
               {"nome", Text, 50},
               {"endereco", Text, 50},
               {"bairro", Text, 30},
               {"cidade", Text, 45},
               {"uf", Text, 2},
               {"cep", Text, 11},
               {"telefone", Text, 14},
               {"cpf", Text, 14},
               {"rg", Text, 25},
               {"datanasc", DateTime, 0},
               {"celular", Text, 14},
               {"codcargo", Text, 3},
               {"desccargo", Text, 25},
               {"coddep", Text, 3},
               {"descdep", Text, 25},
               // Path of the photo file on the workstation; the picture itself is not stored.
               {"Foto", Text, 255},
               {"dataadmissao", DateTime, 0},
               {"datademissao", DateTime, 0},
               {"salario", Currency, 0},
               {"estcivil", Text, 50},
               // Family data, edited in the family-data window.
               {"esposoa", Text, 50},
               {"datanasc1", DateTime, 0},
               {"filho1", Text, 50},
               {"datanasc2", DateTime, 0},
               {"filho2", Text, 50},
               {"datanasc3", DateTime, 0},
               {"filho3", Text, 50},
               {"datanasc4", DateTime, 0},
               {"filho4", Text, 50},
               {"datanasc5", DateTime, 0},
               {"filho5", Text, 50},
               {"datanasc6", DateTime, 0},
               {"titulo", Text, 25},
               {"pis", Text, 25},
               {"ctps", Text, 25},
               {"trabalho", Text, 50},
               {"telefonet", Text, 14},
               {"Banco", Text, 3},
               {"DescBanco", Text, 30},
               {"Agencia", Text, 10},
               {"DescAgencia", Text, 25},
               {"Conta", Text, 15},
               {"Correntista", Text, 40},
           },
           {
               key("funcionario1", {"codigo"}),
               index("funcionario2", {"nome"}),
               keyWhere("funcionario5", {"cpf"}, "cpf <> '' AND cpf <> '___.___.___-__'"),
           }});

    // Departamento: departments.
    s.add({"Departamento",
           {
               {"codigo", Text, 3},
               {"descricao", Text, 25},
           },
           {
               key("Departamento1", {"codigo"}),
               index("Departamento2", {"descricao"}),
           }});

    // Cargo: job positions; the save takes the next code on a duplicate-key error.
    s.add({"Cargo",
           {
               {"Codigo", Text, 3},
               {"Descricao", Text, 25},
           },
           {
               key("Cargo1", {"Codigo"}),
               index("Cargo2", {"Descricao"}),
           }});
}

void declareEmployeeCard(db::Schema& s)
{
    // LancFuncionario: entries on the employees' financial cards.
    s.add({"LancFuncionario",
           {
               {"Codigo", Text, 6},
               {"Funcionario", Text, 3},
               {"descfuncionario", Text, 50},
               {"Valor", Currency, 0},
               {"Processamento", DateTime, 0},
               {"responsavel", Text, 3},
               {"descresponsavel", Text, 30},
               {"Historico", Text, 3},
               {"DescHistorico", Text, 30},
               {"observacoes", Text, 80},
               {"Codigo2", Text, 6},
           },
           {
               key("LancFuncionario1", {"Codigo"}),
               // The card view and the printout meet each employee's entries by processing date.
               index("LancFuncionario3", {"Funcionario", "Processamento"}),
               index("LancFuncionario4", {"Funcionario", "Processamento"}),
               index("LancFuncionario5", {"Funcionario", "Processamento"}),
           }});
}

void declare(db::Schema& s)
{
    declareEmployees(s);
    declareEmployeeCard(s);
}

const db::RegisterTables registration(declare);

} // namespace
} // namespace staff
