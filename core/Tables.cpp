// Tables kept by the core: the system's parameters, its users, and our own
// record of the codes already issued per numbered series.
#include "core/Tables.h"
#include "core/Blocking.h"
#include "core/CodeSeries.h"
#include "core/RowStation.h"
#include "core/ShopDay.h"
#include "platform/db/Schema.h"

namespace {

using enum db::FieldType;

void declare(db::Schema& s)
{
    // Parametros: the one row of system settings (title, interest, upkeep date, cash closing).
    s.add({"Parametros",
           {
               {"Titulo", Text, 25},
               {"Padrao", Boolean},
               {"Default", Boolean},
               {"DiasBloqueio", Integer},
               // The rate is kept as the text typed in its box ("2,50"); readers convert it.
               {"Juros", Text, 10},
               {"DiasJuros", Integer},
               {"DataAtualizacao", DateTime},
               // The station (its part of the station id) whose upkeep stored DataAtualizacao.
               {"EstacaoAtualizacao", Text, 80},
               {"LocalPagamento", Text, 100},
               {"Instrucoes", Memo},
               {"MensagemRodape", Text, 100},
               {"EmpresaPadrao", Text, 3},
               {"DataCaixa", DateTime},
               // Written as "##,###,##0.00" text by the cash closing and read back as a number.
               {"SaldoCaixa", Text, 20},
           },
           {
               {.name = "Parametros1", .columns = {"Titulo"}},
           }});

    // Usuario: the people who may log in, with their level.
    s.add({"Usuario",
           {
               {"Nome", Text, 30},
               // A salted slow hash of the case-folded password, never the password;
               // the hash text is at most 127 characters.
               {"Senha", Text, 128},
               {"Nivel", Text, 1},
           },
           {
               {.name = "Usuario1", .columns = {"Nome"}, .unique = true},
               {.name = "Usuario2", .columns = {"Nome", "Senha"}},
           }});

    // SerieCodigo: per numbered code series, the highest code ever issued;
    // also the marks of what the last cash closing counted (finance/CashSheet.h).
    s.add({core::CodeSeriesTable,
           {
               {"Serie", Text, 30},
               {"Ultimo", Long},
           },
           {
               {.name = "SerieCodigo1", .columns = {"Serie"}, .unique = true},
           }});

    // EstacaoCorrigida: the stations whose day a manager overruled (core/ShopDay.h).
    s.add({core::OverruledStationsTable,
           {
               {"Estacao", Text, 80},
               {"Dia", DateTime},
               {"DiaMantido", DateTime},
               {"Gerente", Text, 30},
               {"Numero", Long},
           },
           {
               {.name = "EstacaoCorrigida1", .columns = {"Estacao"}, .unique = true},
           }});

    // EstacaoData: each station's words on its date and its latest trusted
    // time (core/ShopDay.h).
    s.add({core::StationDatesTable,
           {
               {"Estacao", Text, 80},
               {"Confirmado", DateTime},
               {"Gerente", Text, 30},
               {"Hora", DateTime},
               {"Errado", DateTime},
               {"Digitado", DateTime},
               {"Numero", Long},
           },
           {
               {.name = "EstacaoData1", .columns = {"Estacao"}, .unique = true},
           }});

    core::DeclareBlockingTables(s);
    core::DeclareRowStations(s);
}

db::RegisterTables reg(declare);

} // namespace

namespace core {
const int TablesLinked = 1;
}
