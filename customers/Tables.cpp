// Tables of the customer register, the receivable notes and the customers'
// financial cards and blocks.
#include <string>
#include "core/SettlementCash.h"
#include "platform/db/Schema.h"

namespace {

using enum db::FieldType;

// Masked texts are stored as the box shows them, literals and prompts included.
constexpr int PhoneWidth = 14;   // "(##)#####-####", or "(##)####-####"
constexpr int FaxWidth = 9;      // "####-####"
constexpr int CepWidth = 11;     // "###.###-###"
constexpr int CpfWidth = 14;     // "###.###.###-##"
constexpr int CnpjWidth = 18;    // "##.###.###/####-##"

// Customer register.
void declareCustomers(db::Schema& s)
{
    // Clientes: customers, people and companies, with addresses, documents, phones,
    // references and family data. Field names as the register writes them.
    db::TableDef t{"Clientes",
                   {
                       {"codigo", Text, 6},
                       {"nome", Text, 40},
                       {"endereco", Text, 50},
                       {"bairro", Text, 30},
                       {"cidade", Text, 45},
                       {"uf", Text, 2},
                       {"cep", Text, CepWidth},
                       {"telefone", Text, PhoneWidth},
                       {"fax", Text, FaxWidth},
                       {"fisica", Boolean},
                       {"juridica", Boolean},
                       {"profissao", Text, 25},
                       {"cpf", Text, CpfWidth},
                       {"trabalho", Text, 30},
                       {"rg", Text, 20},
                       {"pai", Text, 40},
                       {"mae", Text, 40},
                       {"datanasc", DateTime},
                       {"endereco2", Text, 50},
                       {"cidade2", Text, 45},
                       {"bairro2", Text, 30},
                       {"uf2", Text, 2},
                       {"cep2", Text, CepWidth},
                       {"telefonet", Text, PhoneWidth},
                       {"faxt", Text, FaxWidth},
                       {"telefoneT1", Text, PhoneWidth},
                       {"telefonet2", Text, PhoneWidth},
                       {"telefonet3", Text, PhoneWidth},
                       {"renda", Currency},
                       {"limitecredito", Currency},
                       {"cnpj", Text, CnpjWidth},
                       {"inscricao", Text, 20},
                       {"razao", Text, 40},
                       {"celular", Text, PhoneWidth},
                       {"celularr1", Text, PhoneWidth},
                       {"celularr2", Text, PhoneWidth},
                       {"celularr3", Text, PhoneWidth},
                       {"telefoner1", Text, PhoneWidth},
                       {"telefoner2", Text, PhoneWidth},
                       {"telefoner3", Text, PhoneWidth},
                       {"email", Text, 30},
                       {"mala", Boolean},
                       {"datacadastro", DateTime},
                       {"responsavel", Text, 30},
                       {"observacao", Memo},
                   },
                   {
                       {.name = "Cliente1", .columns = {"codigo"}, .unique = true},
                       {.name = "Cliente2", .columns = {"nome"}},
                       // The lookup list reads its lines and seeks typed names on this one alone.
                       {.name = "ClienteLista", .columns = {"nome", "codigo"}},
                       {.name = "cliente5", .columns = {"cpf"}},
                   }};
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        t.fields.push_back({"RefCom_Nome" + n, Text, 40});
        t.fields.push_back({"RefCom_Tele" + n, Text, PhoneWidth});
        t.fields.push_back({"RefPes_Nome" + n, Text, 40});
        t.fields.push_back({"RefPes_Tele" + n, Text, PhoneWidth});
    }
    t.fields.push_back({"esposoa", Text, 50});
    t.fields.push_back({"datanasc1", DateTime});
    for (int i = 1; i <= 5; ++i) {
        t.fields.push_back({"filho" + std::to_string(i), Text, 50});
        t.fields.push_back({"datanasc" + std::to_string(i + 1), DateTime});
    }
    s.add(std::move(t));
}

// Receivable notes and their settlement.
void declareNotes(db::Schema& s)
{
    // Nota: one receivable note per instalment not paid in cash; "N" open, "S" settled.
    s.add({"Nota",
           {
               {"Codigo", Text, 6},
               {"Cliente", Text, 6},
               {"Valor", Currency},
               {"Processamento", DateTime},
               {"Vencimento", DateTime},
               {"CodigoVenda", Text, 6},
               {"NParcela", Integer},
               {"QParcela", Integer},
               {"Juros", Currency},
               {"Baixado", Text, 1},
               {"ValorPago", Currency},
               {"CodigoL", Text, 6},
           },
           {
               {.name = "Nota1", .columns = {"Codigo"}, .unique = true},
               // The open notes of each customer by due date: the automatic
               // blocking and the upkeep group the overdue customers on it.
               {.name = "NotaAberta", .columns = {"Baixado", "Cliente", "Vencimento"}},
               // The open notes by due date alone: the daily upkeep rewrites and
               // sums the overdue ones without reading the open notes due later.
               // Named (INDEXED BY) by the statements that read it, so that it
               // draws no statement that groups by customer away from NotaAberta;
               // Baixado makes it covering.
               {.name = "NotaVencida", .columns = {"Vencimento", "Cliente", "Baixado"}, .where = "Baixado = 'N'"},
               // The open notes a settlement reached in part, by due date: the
               // upkeep reads their last payments without reading every
               // overdue note's row.
               {.name = "NotaPagaEmParte",
                .columns = {"Vencimento", "Codigo"},
                .where = "Baixado = 'N' AND ValorPago IS NOT NULL"},
               // Every note of a period of due dates (the general notes report).
               // The open notes of a period are read through NotaAberta, whose
               // entries carry the due date: an index on Baixado and Vencimento
               // would draw the upkeep's per-customer reading away from it.
               {.name = "NotaVencimento", .columns = {"Vencimento"}},
               // A sale's notes, for its payment booklet.
               {.name = "NotaVenda", .columns = {"CodigoVenda"}},
               // A manual card entry's notes, which its alteration and deletion
               // read and change inside their write.
               {.name = "NotaLancamento", .columns = {"CodigoL"}},
               // Whether a customer has notes at all, which the customer's
               // deletion reads inside its write (NotaAberta starts with Baixado).
               {.name = "NotaCliente", .columns = {"Cliente"}},
           }});

    // NotaBaixa: one row per settlement, with its parts per payment form and card entries.
    s.add({"NotaBaixa",
           {
               {"Codigo", Text, 6},
               {"Cliente", Text, 6},
               {"Responsavel", Text, 3},
               {"Valor", Currency},
               {"Processamento", DateTime},
               {"Desconto", Currency},
               {"Dinheiro", Currency},
               {"Cheque", Currency},
               {"Cartao", Currency},
               {"Outros", Currency},
               {"CodigoL1", Text, 6},
               {"CodigoL2", Text, 6},
               {"CodigoL3", Text, 6},
               {"CodigoL4", Text, 6},
               {"CodigoL5", Text, 6},
               {"Usuario", Text, 30},
               // What reversals on the note maintenance took back, and whether
               // no item is left (core/SettlementCash.h).
               {"ValorExtornado", Currency},
               {"DinheiroExtornado", Currency},
               {"ChequeExtornado", Currency},
               {"CartaoExtornado", Currency},
               {"OutrosExtornado", Currency},
               {"DescontoExtornado", Currency},
               {"Extornada", Boolean},
           },
           {
               {.name = "NotaBaixa1", .columns = {"Codigo"}, .unique = true},
               // The settlements of a period, of every customer or of one.
               {.name = "NotaBaixaProcessamento", .columns = {"Processamento"}},
               {.name = "NotaBaixaCliente", .columns = {"Cliente", "Processamento"}},
               // The settlements a cash closing has not counted: the codes
               // past its mark, by their numbers.
               {.name = "NotaBaixaNumero", .columns = {"CAST(Codigo AS INTEGER)"}},
           }});

    // NotaBaixaItens: the notes each settlement paid and the part applied to each.
    s.add({"NotaBaixaItens",
           {
               {"Codigo", Text, 6},
               {"Nota", Text, 6},
               {"Valor", Currency},
           },
           {
               // The notes of one settlement, printed under it in the settlements report.
               {.name = "NotaBaixaItens1", .columns = {"Codigo"}},
               // A note's items with their settlements: the day of its last
               // payment, from which the interest runs count, and the
               // reversal of its settlements.
               {.name = "NotaBaixaItensNota", .columns = {"Nota", "Codigo"}},
           }});
}

// Customer financial card and blocking.
void declareCards(db::Schema& s)
{
    // LancCliente: entries on the customers' financial cards, signed by their history's type.
    s.add({"LancCliente",
           {
               {"Codigo", Text, 6},
               {"Codigo2", Text, 6},
               {"Cliente", Text, 6},
               {"DescCliente", Text, 40},
               {"Valor", Currency},
               {"Processamento", DateTime},
               {"Responsavel", Text, 3},
               {"DescResponsavel", Text, 30},
               {"Historico", Text, 3},
               {"DescHistorico", Text, 50},
               {"CodigoVenda", Text, 6},
               {"Cidade", Text, 45},
               {"Parcelas", Integer},
               {"Observacoes", Memo},
           },
           {
               // Manual entries' control codes are unique; automatic entries leave the code
               // absent and reversal entries write it empty, so those rows are left out.
               {.name = "LancCliente1", .columns = {"Codigo"}, .unique = true, .where = "Codigo <> ''"},
               {.name = "LancCliente5", .columns = {"Cliente", "Processamento"}},
               {.name = "LancCliente6", .columns = {"Codigo2"}, .unique = true, .where = "Codigo2 <> ''"},
               // The upkeep takes its readjustment entries out by history each day.
               {.name = "LancClienteHistorico", .columns = {"Historico"}},
               // A sale's entries, which its reversal deletes inside its write.
               {.name = "LancClienteVenda", .columns = {"CodigoVenda"}},
               // A manual entry found by its control code ("Codigo = ?"), which
               // LancCliente1 cannot serve: SQLite takes a partial index only
               // where the statement implies its condition, and a bound value
               // may be ''. The automatic entries, without a code, stay out.
               {.name = "LancClienteControle", .columns = {"Codigo"}, .where = "Codigo IS NOT NULL"},
           }});

    // Bloqueio: blocked customers, manual or automatic ("Notas vencidas"), and their release.
    s.add({"Bloqueio",
           {
               {"Codigo", Text, 6},
               {"Nome", Text, 40},
               {"Data", DateTime},
               {"Responsavel", Text, 30},
               {"Observacao", Memo},
               {"UltimaLiberada", Text, 30},
               // The released amount as the release prompt formatted it ("1.234,56"), or empty.
               {"Valor", Text, 20},
               {"Liberado", Boolean},
           },
           {
               {.name = "Bloqueio1", .columns = {"Codigo"}, .unique = true},
               // The blocked-customers list walks this order: by name.
               {.name = "Bloqueio2", .columns = {"Nome"}},
           }});
}

db::RegisterTables reg([](db::Schema& s) {
    declareCustomers(s);
    declareNotes(s);
    declareCards(s);
    // Settlements an earlier build reversed notes of get their figures when
    // the file gets the columns.
    s.whenAdding("NotaBaixa", "ValorExtornado", core::RecordEarlierReversals);
    // Reversals recorded before they were kept per payment form read as cash
    // alone; they are split as the settlement's forms hold the money.
    s.whenAdding("NotaBaixa", "ChequeExtornado", core::SplitEarlierReversals);
});

} // namespace
