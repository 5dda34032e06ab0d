// Tables of the financial side: history codes and authorisers, payables with
// their payments and the supplier ledger, issued cheques, the chart of
// accounts and document types, bank accounts, the cash book and the bank
// entries. The payables reports read these tables and own none.
//
// Index policy as in cheques/Tables.cpp: identifying keys are unique, name and
// description indexes are not (a unique name index would turn a duplicate name
// into the duplicate-key error on which several saves take the next code, and
// so into endless renumbering).
#include <string>
#include <utility>
#include <vector>
#include "finance/Payables.h"
#include "platform/db/Schema.h"

namespace finance {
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

void declareHistoriesAndAuthorisers(db::Schema& s)
{
    // Historico: history codes, signing every card and ledger entry as credit
    // or debit. The daily upkeep writes the standard codes into it, which is
    // one more reason why its description index must not refuse duplicates.
    s.add({"Historico",
           {
               {"Codigo", Text, 3},
               {"Descricao", Text, 30},
               {"Tipo", Text, 1},
           },
           {
               key("historico1", {"Codigo"}),
               index("historico2", {"Descricao"}),
           }});

    // Autorizacao: the people who authorise purchases, payments and entries.
    s.add({"Autorizacao",
           {
               {"codigo", Text, 3},
               {"nome", Text, 30},
               {"codcargo", Text, 3},
               {"desccargo", Text, 25},
           },
           {
               key("Autorizacao1", {"codigo"}),
               index("Autorizacao2", {"nome"}),
           }});
}

void declarePayables(db::Schema& s)
{
    // ContaPagar: one payable (or one instalment of a document).
    s.add({"ContaPagar",
           {
               {"Controle", Text, 5},
               {"Empresa", Text, 3},
               {"DescEmpresa", Text, 25},
               {"Documento", Text, 10},
               {"TipoDoc", Text, 3},
               {"DescTipoDoc", Text, 30},
               {"Fornecedor", Text, 5},
               {"DescFornecedor", Text, 40},
               {"Grupo", Text, 4},
               {"DescGrupo", Text, 40},
               {"Emissao", DateTime, 0},
               {"Processamento", DateTime, 0},
               {"Data", DateTime, 0},
               {"Valor", Currency, 0},
               {"ValorAtual", Currency, 0},
               {"Autoriza", Text, 3},
               {"DescAutoriza", Text, 30},
               {"Observacao", Text, 200},
               {"QuantidadeParcelas", Text, 2},
               {"Baixado", Text, 1},
               {"Juros", Currency, 0},
               {"Desconto", Currency, 0},
               {"ValorPago", Currency, 0},
               {"DataPagamento", DateTime, 0},
           },
           {
               // Saving takes the next code on a duplicate-key error here.
               key("ContaPagar1", {"Controle"}),
               // Not unique: a duplicate here must never be taken for a taken code.
               index("ContaPagar11", {"Documento", "TipoDoc", "Fornecedor"}),
               // The payables reports select a period of due, payment or entry dates.
               index("ContaPagarData", {"Data"}),
               index("ContaPagarPagamento", {"DataPagamento"}),
               index("ContaPagarProcessamento", {"Processamento"}),
           }});

    // Recibo: payment receipts; opened by the payables screen, written by nothing yet.
    s.add({"Recibo",
           {
               {"Codigo", Text, 5},
               {"Nome", Text, 40},
               {"Endereco", Text, 50},
               {"Valor", Currency, 0},
               {"Extenso", Text, 255},
               {"Proveniente", Text, 200},
               {"Data", DateTime, 0},
               {"Nome2", Text, 40},
               {"Endereco2", Text, 50},
               {"OptCnpj", Boolean, 0},
               {"OptCpf", Boolean, 0},
               {"CpfCnpj", Text, 18},
           },
           {}});

    // LancFornecedor: supplier ledger entries (history codes 020 to 022).
    s.add({"LancFornecedor",
           {
               {"Codigo2", Text, 6},
               {"Cliente", Text, 5},
               {"DescCliente", Text, 40},
               {"Valor", Currency, 0},
               {"Processamento", DateTime, 0},
               {"Responsavel", Text, 3},
               {"DescResponsavel", Text, 30},
               {"Historico", Text, 3},
               {"DescHistorico", Text, 30},
               {"CodigoVenda", Text, 5},
               {"Observacoes", Text, 200},
           },
           {
               key("LancFornecedor6", {"Codigo2"}),
               index("LancFornecedor7", {"CodigoVenda"}),
           }});

    // ContaPagarBaixa: one payment of a payable; received cheques name it in BaixaCP.
    s.add({"ContaPagarBaixa",
           {
               {"Codigo", Text, 6},
               {"Controle", Text, 5},
               {"Data", DateTime, 0},
               {"Valor", Currency, 0},
               {"Juros", Currency, 0},
               {"Desconto", Currency, 0},
               {"Autoriza", Text, 3},
               {"EmDinheiro", Currency, 0},
               {"EmCheque", Currency, 0},
               {"EmBanco", Currency, 0},
               {"EmOutros", Currency, 0},
               {"EmNota", Currency, 0},
               {"NotaBaixa", Long, 0},
               {"Banco", Text, 3},
               {"Agencia", Text, 10},
               {"Conta", Text, 15},
               {"Documento", Text, 10},
               {"Historico", Text, 3},
           },
           {
               // The payment code links the cheques paid out; two payments must
               // never share one, also when two stations pay at once.
               key("ContaPagarBaixa3", {"Codigo"}),
               // A payable's payments, and a bank payment's by its document,
               // which the payment and its reversal read inside their write.
               index("ContaPagarBaixaControle", {"Controle"}),
               index("ContaPagarBaixaDocumento", {"Banco", "Agencia", "Conta", "Documento"}),
           }});
}

void declareIssuedCheques(db::Schema& s)
{
    // Cheque: cheques issued on the shop's bank accounts.
    s.add({"Cheque",
           {
               {"Banco", Text, 3},
               {"DescBanco", Text, 15},
               {"Agencia", Text, 10},
               {"DescAgencia", Text, 25},
               {"Conta", Text, 15},
               {"Correntista", Text, 40},
               {"Cheque", Text, 10},
               {"Vencimento", DateTime, 0},
               {"Processamento", DateTime, 0},
               {"Valor", Currency, 0},
               {"Extenso", Text, 100},
               {"Empresa", Text, 3},
               {"DescEmpresa", Text, 25},
               {"Grupo", Text, 4},
               {"DescGrupo", Text, 40},
               {"TipoGrupo", Text, 1},
               {"Autoriza", Text, 3},
               {"DescAutoriza", Text, 30},
               {"Nominal", Text, 50},
               {"Observacao", Text, 200},
           },
           {
               key("Cheque1", {"Banco", "Agencia", "Conta", "Cheque"}),
           }});

    // ContaSelecionada: the payables one workstation picked for the cheque it
    // is issuing; each station sees only its own rows (see AccountSelection).
    s.add({"ContaSelecionada",
           {
               {"Estacao", Text, 64},
               {"controle", Text, 5},
           },
           {
               key("ContaSelecionada1", {"Estacao", "controle"}),
           }});
}

void declareChartAndDocumentTypes(db::Schema& s)
{
    // PlanoConta: the chart of accounts, a tree by Pai with derived ledger codes.
    s.add({"PlanoConta",
           {
               {"Codigo", Text, 4},
               {"Descricao", Text, 40},
               {"Pai", Text, 4},
               {"Tipo", Text, 1},
               {"Nivel", Long, 0},
               {"Contabil", Text, 50},
           },
           {
               key("PlanoConta1", {"Codigo"}),
           }});

    // TipoDocumento: document types of payables ("1000" follows "999").
    s.add({"TipoDocumento",
           {
               {"codigo", Text, 4},
               {"descricao", Text, 30},
           },
           {
               key("TipoDocumento1", {"codigo"}),
               index("TipoDocumento2", {"descricao"}),
           }});
}

void declareBankAccountsAndCashBook(db::Schema& s)
{
    // ContaCorrente: the shop's bank accounts with book and reconciled balances.
    s.add({"ContaCorrente",
           {
               {"codigo", Text, 3},
               {"descbanco", Text, 15},
               {"agencia", Text, 10},
               {"descagencia", Text, 25},
               {"conta", Text, 15},
               {"correntista", Text, 40},
               {"limitec", Currency, 0},
               {"limitet", Currency, 0},
               {"saldoinicial", Currency, 0},
               {"saldoatual", Currency, 0},
               {"TotalDebito", Currency, 0},
               {"TotalCredito", Currency, 0},
               {"balancofinal", Boolean, 0},
               {"saldocinicial", Currency, 0},
               {"saldocatual", Currency, 0},
           },
           {
               key("ContaCorrente3", {"codigo", "agencia", "conta"}),
               // The order of both account lookups, whose lines lead with the holder.
               index("ContaCorrente2", {"correntista"}),
           }});

    // LancCaixa: cash-book entries, also written by note-settlement reversals and cash payments.
    s.add({"LancCaixa",
           {
               {"Codigo", Text, 6},
               {"Valor", Currency, 0},
               {"Processamento", DateTime, 0},
               {"Responsavel", Text, 3},
               {"DescResponsavel", Text, 30},
               {"Historico", Text, 3},
               {"DescHistorico", Text, 30},
               {"Observacoes", Text, 80},
           },
           {
               key("LancCaixa1", {"Codigo"}),
               // The cash sheet of a day, and the entries made since the last
               // closing's day.
               index("LancCaixaProcessamento", {"Processamento"}),
               // The entries a cash closing has not counted: the codes past
               // its mark, by their numbers.
               index("LancCaixaNumero", {"CAST(Codigo AS INTEGER)"}),
           }});
}

void declareBankEntries(db::Schema& s)
{
    // LancContaCorrente: entries on bank accounts, typed or made by payments and cheques.
    s.add({"LancContaCorrente",
           {
               {"Banco", Text, 3},
               {"DescBanco", Text, 15},
               {"Agencia", Text, 10},
               {"DescAgencia", Text, 25},
               {"Conta", Text, 15},
               {"DescConta", Text, 40},
               {"Historico", Text, 3},
               {"DescHistorico", Text, 30},
               {"Documento", Text, 10},
               {"Data", DateTime, 0},
               {"Processamento", DateTime, 0},
               {"Valor", Currency, 0},
               {"Empresa", Text, 3},
               {"DescEmpresa", Text, 25},
               {"Grupo", Text, 4},
               {"DescGrupo", Text, 40},
               {"TipoGrupo", Text, 1},
               // The bank-entry screen sets no limit; cheque issuing writes its 200-character remark.
               {"Observacao", Memo, 0},
               {"Conciliacao", Text, 1},
               {"DataConciliacao", DateTime, 0},
               {"Controle", Text, 5},
           },
           {
               // An entry is identified by these five; a new one is stored only when the key is free.
               key("Lancamento2", {"Banco", "Agencia", "Conta", "Historico", "Documento"}),
               index("Lancamento1", {"Banco", "Agencia", "Conta", "Data"}),
               index("Lancamento6", {"Banco", "Agencia", "Conta"}),
           }});

    // GeraCodigo: every bank document number ever generated; the last is the highest.
    s.add({"GeraCodigo",
           {
               {"Codigo", Text, 10},
           },
           {
               key("geracodigo1", {"Codigo"}),
           }});
}

void declare(db::Schema& s)
{
    declareHistoriesAndAuthorisers(s);
    declarePayables(s);
    declareIssuedCheques(s);
    declareChartAndDocumentTypes(s);
    declareBankAccountsAndCashBook(s);
    declareBankEntries(s);
    // Earlier builds posted the payments of payables under the shop's own
    // accounts on their supplier's ledger, which owes nothing for them.
    s.whenUpgradingTo(2, DropOwnAccountLedgerEntries);
}

const db::RegisterTables registration(declare);

} // namespace
} // namespace finance
