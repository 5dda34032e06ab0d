// The demo shop's employee, stored as the employee screen stores one (a
// register row with its position and department, its code marked issued),
// and the histories of the entries on an employee's card, an advance taken
// and a commission earned, so that the card entries, the employee card and
// the employee sheet can be tried at once.
#include <string_view>
#include <tuple>
#include <utility>

#include "core/DemoShop.h"
#include "platform/db/Database.h"
#include "staff/EmployeeRecord.h"

namespace staff {
namespace {

void addEmployee(const db::Database& database, std::string_view)
{
    EmployeeRecord employee;
    const std::pair<const char*, const char*> typed[] = {
        {"codigo", "001"},
        {"nome", "Carla Menezes"},
        {"endereco", "Rua Augusta, 900"},
        {"bairro", "Centro"},
        {"cidade", "São Paulo"},
        {"uf", "SP"},
        {"cep", "001.001-000"},
        {"cpf", "111.444.777-35"},
        {"codcargo", "003"},
        {"desccargo", "Operador de Caixa"},
        {"coddep", "002"},
        {"descdep", "Vendas"},
        {"dataadmissao", "02/02/2026"},
        {"salario", "1.850,00"},
        {"estcivil", "Solteiro(a)"},
    };
    for (const auto& [column, text] : typed)
        employee.set(column, text);
    employee.insert(database);
    // Codes clear of the cash book's (1xx) and the bank's (0xx) histories.
    for (const auto& [code, description, type] :
         {std::tuple{"201", "Vale", "D"}, std::tuple{"202", "Comissão", "C"}})
        database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)", {code, description, type});
}

// After the core's registers (positions and departments).
const core::DemoShopPartRegistration registration(20, addEmployee);

}  // namespace
}  // namespace staff
