/*
 * Moves an employee's data between the text shown on screen and a row of the Funcionarios table.
 * The column list with its kinds drives everything: checking the texts, turning them into database
 * values for the insert and both updates, and turning a stored row back into text. The texts sit
 * in one map by column name, and a column missing from the map still has a defined text. Call
 * fault() before writing, because the conversion to database values reports no error of its own.
 */
#include "staff/EmployeeRecord.h"

#include <utility>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/ShownState.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Value.h"

namespace staff {

namespace {

constexpr const char* Table = "Funcionarios";
// CpfHolder compares with this text so that an unfilled CPF box is not looked up as if it were a
// number.
constexpr const char* EmptyCpf = "___.___.___-__";

// Values of the row; dates left empty are Null, or left out of an insert.
struct Cell {
    std::string name;
    rt::Value value;
};

}  // namespace

// The list is built once, on the first call. The kind decides how a text is checked, converted and
// formatted. Names are compared exactly, capitals included, by get() and by the update of chosen
// columns, so "Foto" and "Banco" must be spelled as they are here.
const std::vector<EmployeeRecord::Column>& EmployeeRecord::Columns()
{
    using enum Kind;
    static const std::vector<Column> columns = {
        {"codigo", Text},       {"nome", Text},         {"endereco", Text},     {"bairro", Text},
        {"cidade", Text},       {"uf", Text},           {"cep", Text},          {"telefone", Text},
        {"cpf", Text},          {"rg", Text},           {"datanasc", Date},     {"celular", Text},
        {"codcargo", Text},     {"desccargo", Text},    {"coddep", Text},       {"descdep", Text},
        {"Foto", Text},         {"dataadmissao", Date}, {"datademissao", Date}, {"salario", Amount},
        {"estcivil", Text},     {"esposoa", Text},      {"datanasc1", Date},    {"filho1", Text},
        {"datanasc2", Date},    {"filho2", Text},       {"datanasc3", Date},    {"filho3", Text},
        {"datanasc4", Date},    {"filho4", Text},       {"datanasc5", Date},    {"filho5", Text},
        {"datanasc6", Date},    {"titulo", Text},       {"pis", Text},          {"ctps", Text},
        {"trabalho", Text},     {"telefonet", Text},    {"Banco", Text},        {"DescBanco", Text},
        {"Agencia", Text},      {"DescAgencia", Text},  {"Conta", Text},        {"Correntista", Text},
    };
    return columns;
}

// A text that was set wins, even an empty one. A date set to "" therefore comes back as "" and not
// as the empty mask, which is why fault() and cells() test for both.
std::string EmployeeRecord::get(const std::string& column) const
{
    const auto it = text_.find(column);
    if (it != text_.end())
        return it->second;
    for (const Column& c : Columns())
        if (column == c.name && c.kind == Kind::Date)
            return EmptyDate;
    return {};
}

void EmployeeRecord::set(const std::string& column, std::string text) { text_[column] = std::move(text); }

std::string EmployeeRecord::NextCode(const db::Database& database)
{
    // The table's name also serves as the name of the code series; insert() marks codes under the
    // same name, so the two must stay alike.
    return core::NextCode(database, Table, Table, "codigo", 3);
}

// Stops at the first bad column in the order of Columns(). Empty dates and an empty salary pass,
// and Text columns are not checked at all.
std::optional<std::string> EmployeeRecord::fault() const
{
    for (const Column& c : Columns()) {
        const std::string t = get(c.name);
        if (c.kind == Kind::Date && !t.empty() && t != EmptyDate && core::TextToAnyDateOrNull(t).isNull())
            return "Data inválida no campo " + std::string(c.name) + ": " + t;
        if (c.kind == Kind::Amount && !t.empty() && core::TextToCurrencyOr(t, rt::Value()).isNull())
            return "Valor inválido no campo " + std::string(c.name) + ": " + t;
    }
    return std::nullopt;
}

namespace {

// Converts the record in the order of Columns(). A date or amount that cannot be read becomes Null
// here without a word, so an unchecked record could wipe a stored value on update.
std::vector<Cell> cells(const EmployeeRecord& r, bool forInsert)
{
    std::vector<Cell> out;
    for (const EmployeeRecord::Column& c : EmployeeRecord::Columns()) {
        const std::string t = r.get(c.name);
        switch (c.kind) {
        case EmployeeRecord::Kind::Text:
            out.push_back({c.name, rt::Value(t)});
            break;
        case EmployeeRecord::Kind::Date:
            if (t.empty() || t == EmployeeRecord::EmptyDate) {
                // An update has to write the Null to clear the stored date; an insert has no
                // earlier value to clear and leaves the column out.
                if (!forInsert)
                    out.push_back({c.name, rt::Value()});
            } else {
                out.push_back({c.name, core::TextToAnyDateOrNull(t)});
            }
            break;
        case EmployeeRecord::Kind::Amount:
            out.push_back({c.name, t.empty() ? rt::Value() : core::TextToCurrencyOr(t, rt::Value())});
            break;
        }
    }
    return out;
}

}  // namespace

// The new row and the mark on its code belong to one transaction: if the database refuses the row,
// the exception leaves before the code is marked and before the commit.
void EmployeeRecord::insert(const db::Database& database) const
{
    db::Transaction transaction(database);
    db::Recordset table = database.openTable(Table);
    table.addNew();
    for (const Cell& c : cells(*this, true))
        table.set(c.name, c.value);
    table.update();
    core::MarkCodeIssued(database, Table, get("codigo"));
    transaction.commit();
}

// Writes the whole column list, so a column never set is overwritten too, a date or the salary
// with Null. Fill the record completely first, for instance with Load().
bool EmployeeRecord::update(const db::Database& database) const
{
    db::Recordset table = database.openTable(Table);
    table.setIndex("funcionario1");
    table.seek("=", {rt::Value(get("codigo"))});
    if (table.noMatch())
        return false;
    table.edit();
    for (const Cell& c : cells(*this, false))
        table.set(c.name, c.value);
    table.update();
    return true;
}

bool EmployeeRecord::update(const db::Database& database, const std::vector<std::string>& columns) const
{
    // The row is looked for first, so that a missing employee is told apart from a call with no
    // columns to change.
    if (database.scalar("SELECT codigo FROM Funcionarios WHERE codigo = ?", {get("codigo")}).isNull())
        return false;
    std::vector<std::pair<std::string, rt::Value>> changes;
    // The changes follow the order of Columns(), not that of the caller's list, and a name that is
    // not in Columns() adds nothing.
    for (Cell& c : cells(*this, false))
        for (const std::string& column : columns)
            if (column == c.name)
                changes.emplace_back(std::move(c.name), std::move(c.value));
    core::UpdateColumns(database, Table, changes, "codigo = ?", {get("codigo")});
    return true;
}

std::optional<EmployeeRecord> EmployeeRecord::Load(const db::Database& database, const std::string& code)
{
    db::Recordset table = database.openTable(Table);
    table.setIndex("funcionario1");
    table.seek("=", {rt::Value(code)});
    if (table.noMatch())
        return std::nullopt;
    EmployeeRecord r;
    for (const Column& c : Columns()) {
        const rt::Value v = table.field(c.name);
        // A Null column stays out of the map, so get() later gives the empty mask for a date and
        // "" for the rest.
        if (v.isNull())
            continue;
        switch (c.kind) {
        case Kind::Text:
            r.set(c.name, v.toText());
            break;
        case Kind::Date:
            r.set(c.name, rt::Format(v, "dd/mm/yyyy"));
            break;
        case Kind::Amount:
            // A stored salary of 1500 becomes "1.500,00", the form that cells() reads back.
            r.set(c.name, rt::Format(v, "###,##0.00"));
            break;
        }
    }
    return r;
}

std::string EmployeeRecord::CpfHolder(const db::Database& database, const std::string& cpf,
                                      const std::string& ownCode)
{
    // The search compares the masked text, dots and dash included, as the Text column stores it.
    // Finding the employee's own row counts as no other holder, so saving an employee again raises
    // no conflict.
    if (cpf.empty() || cpf == EmptyCpf)
        return {};
    db::Recordset table = database.openTable(Table);
    table.setIndex("funcionario5");
    table.seek("=", {rt::Value(cpf)});
    if (table.noMatch())
        return {};
    const std::string holder = table.field("codigo").toText();
    return holder == ownCode ? std::string() : holder;
}

}  // namespace staff
