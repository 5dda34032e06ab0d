// Tables of the received cheques: the cheques themselves and the per-station
// list of cheques picked for a batch settlement or a payment. The cheque
// reports read these tables and own none.
//
// Index policy of this system's declarations: the key that identifies a row
// (a code, or the composite key of a table without code) is unique, so two
// workstations can never store one key twice; name and description indexes
// are not, because the registers refuse duplicate names by their own seeks and
// several saves take "the next code" again on any duplicate-key error.
#include <string>
#include <utility>
#include <vector>
#include "platform/db/Schema.h"

namespace cheques {
namespace {

using enum db::FieldType;

// Indexes as this file declares them: an ordinary index and a unique key.
db::IndexDef index(std::string name, std::vector<std::string> columns)
{
    return {std::move(name), std::move(columns), false, false, {}};
}

db::IndexDef key(std::string name, std::vector<std::string> columns)
{
    return {std::move(name), std::move(columns), true, false, {}};
}

void declare(db::Schema& s)
{
    // --- Received cheques ---------------------------------------------------

    // ChequeC: a customer's cheque, open until settled to a destination or a supplier.
    s.add({"ChequeC",
           {
               {"Codigo", Text, 3},
               {"descbanco", Text, 15},
               {"Agencia", Text, 10},
               {"DescAgencia", Text, 25},
               {"Conta", Text, 15},
               {"Cheque", Text, 8},
               {"CodigoCliente", Text, 6},
               {"Cliente", Text, 60},
               {"Correntista", Text, 50},
               {"cgc", Boolean, 0},
               {"Cpf", Boolean, 0},
               {"CgcCpf", Text, 18},
               {"Processamento", DateTime, 0},
               // Typed as "1.234,56"; kept as money so that every reader and
               // every sum gets the amount, never the text.
               {"Valor", Currency, 0},
               {"Vencimento", DateTime, 0},
               {"Observacao", Text, 60},
               {"Baixado", Text, 1},
               {"Pagamento", DateTime, 0},
               // "Pagamento " and a supplier's name, or a destination place.
               {"Destino", Text, 50},
               {"BaixaCP", Text, 6},
           },
           {
               index("cheque2", {"Codigo", "Agencia", "Conta"}),
               key("cheque3", {"Codigo", "Agencia", "Conta", "Cheque"}),
               index("Cheque5", {"Correntista"}),
               index("Cheque16", {"CgcCpf"}),
               // The customer's cheque card needs each customer's cheques together, by due date.
               index("Cheque12", {"CodigoCliente", "Vencimento"}),
               // The cheque lookup keeps the cheques of one account together.
               index("Cheque13", {"Codigo", "Agencia", "Conta", "Cheque"}),
               // The cheques a payable's payment paid out, given back by its reversal.
               index("ChequeBaixaCP", {"BaixaCP"}),
           }});

    // ChequeSelecionado: the cheques one workstation picked; each station sees
    // only its own rows (see ChequeSelection), so one station's settlement or
    // clearing never touches another's list. Its key index carries the number
    // of ChequeC's cheque3 under the table's own name, because index names are
    // shared by the whole database file and cheque3 is ChequeC's.
    s.add({"ChequeSelecionado",
           {
               {"Estacao", Text, 64},
               {"Codigo", Text, 3},
               {"descbanco", Text, 15},
               {"Agencia", Text, 10},
               {"DescAgencia", Text, 25},
               {"Conta", Text, 15},
               {"Cheque", Text, 8},
               {"Correntista", Text, 50},
               {"Processamento", DateTime, 0},
               {"Valor", Currency, 0},
               {"Vencimento", DateTime, 0},
           },
           {
               key("ChequeSelecionado3", {"Estacao", "Codigo", "Agencia", "Conta", "Cheque"}),
               index("Cheque4", {"Estacao", "Vencimento"}),
           }});
}

const db::RegisterTables registration(declare);

} // namespace
} // namespace cheques
