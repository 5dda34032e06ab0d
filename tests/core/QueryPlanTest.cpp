// The statements run at every opening and in the daily upkeep, the cash
// sheet's, those the commands run under their write lock, and the reads the
// shipped reports' selections come down to, reach their rows through an
// index: a dropped or changed index fails here, before a large shop waits on
// a full table scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "cheques/ChequeSelection.h"
#include "core/FirstStart.h"
#include "core/OrderedLines.h"
#include "core/Readjustment.h"
#include "core/SqlRules.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

// Asks SQLite how it would run the statement instead of running it. Under EXPLAIN QUERY PLAN an
// UPDATE, INSERT or DELETE changes nothing, so one database can serve a whole list of writes, one
// after another. The statement is still prepared in full: its tables, functions, collations and
// the indexes named by INDEXED BY must exist on this connection, or the preparation fails before
// there is any plan to look at.
std::string Plan(const db::Database& database, const std::string& sql, const db::Params& params)
{
    // Each step's text ends in a newline, and some fragments rely on it. "SCAN Bloqueio\n" matches
    // a bare walk of Bloqueio, but neither "SCAN BloqueioEstado" nor a walk that goes on with
    // "USING INDEX". Without the line ends, the pending customers' statement, which reads one row
    // of BloqueioEstado, could not be told from one that walks Bloqueio.
    std::string plan;
    // Only the readable "detail" column is kept; SQLite's other plan columns arrange the steps in
    // a tree. That nesting is lost in the joined text, so a fragment matches a step of a subquery
    // or of a WITH table just as it matches one of the outer statement.
    for (db::Recordset rows = database.openQuery("EXPLAIN QUERY PLAN " + sql, params); !rows.eof(); rows.moveNext())
        plan += rows.field("detail").toText() + "\n";
    return plan;
}

// A statement and the fragments its plan may not contain. They are looked for with
// std::string::find, which minds case, in the names the plan itself uses: a table with an alias
// appears under the alias alone. So "SCAN n" finds a walk of Nota n but not "SCAN Nota", and a
// statement that names the table both ways, as the rewrite from the last payment does, lists both.
// A misspelt fragment would match nothing and let the entry pass.
struct Statement {
    // Heads the failure message, where it tells which entry of a long list went wrong.
    const char* what;
    // Not owned. The text must outlive the static lists that point to it, so it is a literal or a
    // constant of this namespace, not a string built inside a function.
    const char* sql;
    // Values in the order of the placeholders. A numbered one may repeat and takes a single value:
    // the boundary statement uses ?1 and ?2 twice, in min and in max, and passes two dates. A
    // plain ? takes a value of its own each time, so the interest update passes 2 March twice,
    // once for the function and once for the WHERE.
    db::Params params;
    // A bare "SCAN" bars a full walk of whatever the statement reads, through an index too; "SCAN
    // Nota" bars tables whose name begins so, NotaBaixa included; an index name bars that path
    // even when it is a search; "TEMP B-TREE" bars a sort. A step not listed is tolerated, such as
    // the walk of temp.BloqueioDecidir d, whose codes are the very ones to be decided.
    std::vector<const char*> mustNotShow;
};

// The first day of the reports' period, 3 January to 1 March, which their statements take with
// both ends included.
const rt::Value From(rt::Date(2026, 1, 3));
// The period's last day, and also the date given to the rows that the older-file tests store. The
// sale is looked for after the reopening with this same value, so the comparison is with exactly
// what was written.
const rt::Value To(rt::Date(2026, 3, 1));

// The upkeep's rewrite of the overdue notes' interest, as the readjustment
// gives it to the database.
const char* const UpkeepRewrite =
    "WITH Pagamento AS MATERIALIZED (SELECT n.rowid AS Id, MAX(b.Processamento) AS Dia "
    "FROM Nota n INDEXED BY NotaPagaEmParte JOIN NotaBaixaItens i INDEXED BY NotaBaixaItensNota ON i.Nota = n.Codigo "
    "JOIN NotaBaixa b ON b.Codigo = i.Codigo "
    "WHERE n.Vencimento < ?3 AND n.Baixado = 'N' AND n.ValorPago IS NOT NULL GROUP BY n.rowid) "
    "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?1, ?2, "
    "CASE WHEN ValorPago IS NULL THEN NULL "
    "ELSE (SELECT p.Dia FROM Pagamento p WHERE p.Id = Nota.rowid) END) "
    "WHERE rowid IN (SELECT n.rowid FROM Nota n INDEXED BY NotaVencida WHERE n.Vencimento < ?3 AND n.Baixado = 'N')";

// The reads and the upkeep's writes. A search alone is not enough for some entries: one customer's
// sales could be found through VendaData, but that reads every sale from 3 January to 1 March and
// drops the other customers' afterwards, so "INDEX VendaData" is barred as well. For the overdue
// notes alone, INDEXED BY demands NotaVencida while "USING INDEX NotaVencida" is barred: the plan
// has to say "USING COVERING INDEX NotaVencida", which means the rowids come from the index
// without a visit to the notes' rows.
const std::vector<Statement>& Statements()
{
    // Built at the first call and shared by the later ones. In the rewrite from the last payment,
    // Pagamento is worked out once, one row per partly paid note with its latest Processamento;
    // barring "SCAN p" keeps it from being walked again for each note. The entries' statement bars
    // a sort only for its GROUP BY, since ROW_NUMBER has its own order, by DOLVEX_NOCASE, and may
    // sort for it. That number gives the codes: from 500001 the first customer gets 500001 + 1 - 1
    // = 500001, the second 500002.
    static const std::vector<Statement> statements = {
        {"blocking: overdue customers",
         "SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: interest of overdue notes",
         "SELECT Valor, ValorPago, Vencimento, Juros FROM Nota WHERE Vencimento < ? AND Baixado = 'N'",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: readjustment per customer",
         "SELECT Cliente, SUM(Juros) AS Reajuste FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
         "GROUP BY Cliente ORDER BY Cliente",
         {rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "TEMP B-TREE"}},
        {"blocking: the customers of the notes a moved boundary passed",
         "SELECT DISTINCT Cliente FROM Nota INDEXED BY NotaVencida WHERE Vencimento >= min(?1, ?2) "
         "AND Vencimento < max(?1, ?2) AND Baixado = 'N'",
         {rt::Value(rt::Date(2026, 3, 1)), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        // After a change, each opening reads and decides the pending
        // customers alone, each by its code.
        {"blocking: the pending customers",
         "SELECT (SELECT Execucao FROM BloqueioEstado LIMIT 1) AS Execucao, (SELECT Limite FROM BloqueioEstado "
         "LIMIT 1) AS Limite, IFNULL((SELECT Limite IS NOT NULL AND Esquema = (SELECT schema_version FROM "
         "pragma_schema_version) FROM BloqueioEstado LIMIT 1), 0) AS Confiavel, IFNULL(((SELECT Limite IS NOT NULL "
         "AND Esquema = (SELECT schema_version FROM pragma_schema_version) FROM BloqueioEstado LIMIT 1) AND (SELECT "
         "Limite = ?2 FROM BloqueioEstado LIMIT 1)), 0) AS EmDia, COUNT(*) AS Pendentes, TOTAL(NOT "
         "(typeof(p.Codigo) = 'text' AND (p.Codigo GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' OR "
         "(p.Codigo GLOB '[1-9][0-9][0-9][0-9][0-9][0-9]*' AND p.Codigo NOT GLOB '*[^0-9]*')))) AS OutraForma, "
         "TOTAL(CASE WHEN ((SELECT Limite IS NOT NULL AND Esquema = (SELECT schema_version FROM pragma_schema_version) "
         "FROM BloqueioEstado LIMIT 1) AND (SELECT Limite = ?2 FROM BloqueioEstado LIMIT 1)) AND (SELECT COUNT(*) "
         "FROM BloqueioPendente) <= 64 THEN (CASE WHEN EXISTS (SELECT 1 FROM Nota n WHERE n.Baixado = 'N' "
         "AND n.Cliente = p.Codigo AND n.Vencimento < ?2) THEN NOT EXISTS (SELECT 1 FROM Bloqueio b "
         "WHERE b.Codigo = p.Codigo) ELSE "
         "EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = p.Codigo AND b.Observacao = ?1 COLLATE BINARY) END) ELSE 0 "
         "END) AS AMudar FROM BloqueioPendente p",
         {rt::Value("Notas vencidas"), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN n\n", "SCAN b\n", "SCAN Nota\n", "SCAN Bloqueio\n"}},
        {"blocking: a pending customer's block in",
         "INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) SELECT d.Code, IFNULL((SELECT c.Nome FROM Clientes c "
         "WHERE c.Codigo = d.Code LIMIT 1), ''), ?1, ?3 FROM temp.BloqueioDecidir d WHERE EXISTS (SELECT 1 FROM Nota "
         "n WHERE n.Baixado = 'N' AND n.Cliente = d.Code AND n.Vencimento < ?2) AND NOT EXISTS (SELECT 1 FROM "
         "Bloqueio b WHERE b.Codigo = d.Code)",
         {rt::Value("Notas vencidas"), rt::Value(rt::Date(2026, 3, 2)), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN n", "SCAN b", "SCAN c"}},
        {"blocking: a pending customer's automatic block out",
         "DELETE FROM Bloqueio WHERE Codigo IN (SELECT Code FROM temp.BloqueioDecidir) AND Observacao = ?1 COLLATE "
         "BINARY AND NOT EXISTS (SELECT 1 FROM Nota n WHERE n.Baixado = 'N' AND n.Cliente = Bloqueio.Codigo AND "
         "n.Vencimento < ?2)",
         {rt::Value("Notas vencidas"), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Bloqueio", "SCAN n"}},
        {"blocking: automatic blocks in",
         "INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) SELECT o.Code, IFNULL((SELECT c.Nome FROM Clientes c "
         "WHERE c.Codigo = o.Code LIMIT 1), ''), ?, ? FROM (SELECT DISTINCT PadCode(Code, 6) AS Code FROM "
         "temp.BloqueioVencido) o WHERE NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = o.Code)",
         {rt::Value("Notas vencidas"), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN c", "SCAN b"}},
        {"upkeep: interest of overdue notes, one statement",
         "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?, ?, NULL) "
         "WHERE Vencimento < ? AND Baixado = 'N'",
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: interest of overdue notes, rewritten in the table's order",
         "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?, ?, NULL) "
         "WHERE rowid IN (SELECT rowid FROM Nota WHERE Vencimento < ? AND Baixado = 'N')",
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota"}},
        {"upkeep: readjustment entries, one statement",
         "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
         "Cidade) SELECT PadCode(? + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE DOLVEX_NOCASE) - 1, 6), o.Code, "
         "IFNULL((SELECT c.Nome FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), ''), RoundCents(o.Reajuste), "
         "?, ?, ?, IFNULL((SELECT c.Cidade FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), '') "
         "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code, SUM(Juros) AS Reajuste FROM Nota "
         "WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente) o WHERE o.Reajuste IS NOT NULL",
         {rt::Value(500001), rt::Value(rt::Date(2026, 3, 2)), rt::Value("004"), rt::Value("x"),
          rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "SCAN c"}},
        {"upkeep: readjustment entries, sums read in the table's order",
         "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
         "Cidade) SELECT PadCode(?1 + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE DOLVEX_NOCASE) - 1, 6), o.Code, "
         "IFNULL(c.Nome, ''), RoundCents(s.Reajuste), ?2, ?3, ?4, IFNULL(c.Cidade, '') "
         "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code FROM Nota WHERE Vencimento < ?2 AND Baixado = 'N' "
         "GROUP BY Cliente) o JOIN (SELECT Cliente, SUM(Juros) AS Reajuste FROM Nota WHERE rowid IN "
         "(SELECT rowid FROM Nota WHERE Vencimento < ?2 AND Baixado = 'N') GROUP BY Cliente) s "
         "ON s.Cliente IS o.Cliente "
         "LEFT JOIN Clientes c ON c.rowid = (SELECT k.rowid FROM Clientes k WHERE k.Codigo = o.Code LIMIT 1) "
         "WHERE s.Reajuste IS NOT NULL",
         {rt::Value(500001), rt::Value(rt::Date(2026, 3, 2)), rt::Value("004"), rt::Value("x")},
         {"SCAN Nota", "SCAN c", "SCAN k"}},
        // The upkeep's rewrite as it reads now: the overdue open notes only,
        // none of the open notes due later, found in NotaVencida (NotaAberta
        // would walk every open note).
        {"upkeep: interest of the overdue notes alone",
         "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?1, ?2, NULL) "
         "WHERE rowid IN (SELECT rowid FROM Nota INDEXED BY NotaVencida WHERE Vencimento < ?3 AND Baixado = 'N')",
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "NotaAberta", "USING INDEX NotaVencida"}},
        // The same with the day of each partly paid note's last payment: one
        // grouped read of those notes' items beside the rewrite, no scan of
        // the items or of the settlements, and each note's day found by an
        // index.
        {"upkeep: interest of the overdue notes from their last payment",
         UpkeepRewrite,
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "SCAN n", "NotaAberta", "SCAN i", "SCAN b", "SCAN p"}},
        // Its entries: customers and sums grouped in the open notes' own
        // customer order, with no sort for the grouping.
        {"upkeep: readjustment entries, one walk of the open notes",
         "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
         "Cidade) SELECT PadCode(?1 + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE DOLVEX_NOCASE) - 1, 6), o.Code, "
         "IFNULL(c.Nome, ''), RoundCents(o.Reajuste), ?2, ?3, ?4, IFNULL(c.Cidade, '') "
         "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code, SUM(Juros) AS Reajuste "
         "FROM Nota INDEXED BY NotaAberta WHERE Baixado = 'N' AND Vencimento < ?2 GROUP BY Cliente) o "
         "LEFT JOIN Clientes c ON c.rowid = (SELECT k.rowid FROM Clientes k WHERE k.Codigo = o.Code LIMIT 1) "
         "WHERE o.Reajuste IS NOT NULL",
         {rt::Value(500001), rt::Value(rt::Date(2026, 3, 2)), rt::Value("004"), rt::Value("x")},
         {"SCAN Nota", "SCAN c", "SCAN k", "TEMP B-TREE FOR GROUP BY"}},
        {"numbering: the last card entry number",
         "SELECT \"Codigo2\" FROM \"LancCliente\" WHERE \"Codigo2\" <> '' AND \"Codigo2\" >= '0' AND "
         "\"Codigo2\" < ':' AND \"Codigo2\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo2\" DESC LIMIT 1",
         {},
         {"SCAN LancCliente", "TEMP B-TREE"}},
        {"numbering: the last note number",
         "SELECT \"Codigo\" FROM \"Nota\" WHERE \"Codigo\" <> '' AND \"Codigo\" >= '0' AND "
         "\"Codigo\" < ':' AND \"Codigo\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo\" DESC LIMIT 1",
         {},
         {"SCAN Nota", "TEMP B-TREE"}},
        // Past the padded width, the codes right above the series' mark.
        {"numbering: a note number past the padded width",
         "SELECT 1 FROM \"Nota\" WHERE \"Codigo\" = ? LIMIT 1",
         {rt::Value("1000001")},
         {"SCAN Nota"}},
        {"completion: a customer's name as it is typed",
         "SELECT \"Nome\" FROM \"Clientes\" WHERE \"Nome\" >= ? AND \"Nome\" LIKE ? ESCAPE '\\' AND \"Nome\" < ? "
         "ORDER BY \"Nome\" LIMIT 1",
         {rt::Value("Jo"), rt::Value("Jo%"), rt::Value("Jp")},
         {"SCAN Clientes", "TEMP B-TREE"}},
        {"completion: a product's name as it is typed",
         "SELECT \"Produto\" FROM \"Produto\" WHERE \"Produto\" >= ? AND \"Produto\" LIKE ? ESCAPE '\\' AND "
         "\"Produto\" < ? ORDER BY \"Produto\" LIMIT 1",
         {rt::Value("Ar"), rt::Value("Ar%"), rt::Value("As")},
         {"SCAN Produto", "TEMP B-TREE"}},
        {"upkeep: yesterday's readjustment entries out",
         "DELETE FROM LancCliente WHERE Historico = ?",
         {rt::Value("004")},
         {"SCAN LancCliente"}},
        // Reports: the reading of each kind of selection the report dialogs
        // hand over, with the report's joins where they decide the plan. A
        // customer's or a product's rows are not picked out of the period.
        {"report: the lines of a period's sales",
         "SELECT * FROM VendaItens INNER JOIN Venda ON VendaItens.Codigo = Venda.Codigo "
         "LEFT JOIN Produto ON VendaItens.Item = Produto.Codigo LEFT JOIN Clientes ON Venda.Cliente = Clientes.Codigo "
         "LEFT JOIN Vendedor ON Venda.Vendedor = Vendedor.Codigo WHERE Venda.Data >= ? AND Venda.Data <= ?",
         {From, To},
         {"SCAN"}},
        {"report: one customer's sales of a period",
         "SELECT * FROM Venda LEFT JOIN Clientes ON Venda.Cliente = Clientes.Codigo "
         "WHERE Venda.Data >= ? AND Venda.Data <= ? AND Venda.Cliente = ?",
         {From, To, rt::Value("000042")},
         {"SCAN", "INDEX VendaData"}},
        {"report: one product's sales of a period",
         "SELECT * FROM VendaItens LEFT JOIN Venda ON VendaItens.Codigo = Venda.Codigo "
         "WHERE Venda.Data >= ? AND Venda.Data <= ? AND VendaItens.Item = ?",
         {From, To, rt::Value("00000042")},
         {"SCAN", "INDEX VendaData"}},
        {"report: every note due in a period",
         "SELECT * FROM Nota LEFT JOIN Clientes ON Nota.Cliente = Clientes.Codigo "
         "WHERE Nota.Vencimento >= ? AND Nota.Vencimento <= ?",
         {From, To},
         {"SCAN"}},
        {"report: the open notes due in a period",
         "SELECT * FROM Nota LEFT JOIN Clientes ON Nota.Cliente = Clientes.Codigo "
         "WHERE Nota.Baixado = ? AND Nota.Vencimento >= ? AND Nota.Vencimento <= ?",
         {rt::Value("N"), From, To},
         {"SCAN"}},
        {"report: a sale's payment booklet",
         "SELECT * FROM Nota LEFT JOIN Clientes ON Nota.Cliente = Clientes.Codigo WHERE Nota.CodigoVenda = ?",
         {rt::Value("000042")},
         {"SCAN"}},
        {"report: the settlements of a period",
         "SELECT * FROM NotaBaixa LEFT JOIN Clientes ON NotaBaixa.Cliente = Clientes.Codigo "
         "WHERE NotaBaixa.Processamento >= ? AND NotaBaixa.Processamento <= ?",
         {From, To},
         {"SCAN"}},
        {"report: one customer's settlements of a period",
         "SELECT * FROM NotaBaixa WHERE NotaBaixa.Processamento >= ? AND NotaBaixa.Processamento <= ? "
         "AND NotaBaixa.Cliente = ?",
         {From, To, rt::Value("000042")},
         {"SCAN", "INDEX NotaBaixaProcessamento"}},
        {"report: the notes under one settlement",
         "SELECT * FROM NotaBaixaItens LEFT JOIN Nota ON NotaBaixaItens.Nota = Nota.Codigo "
         "WHERE NotaBaixaItens.Codigo = ?",
         {rt::Value("000042")},
         {"SCAN"}},
        {"report: the goods entries of a period",
         "SELECT * FROM Estoque WHERE Estoque.notafiscal <> '' AND Estoque.DataEntrada >= ? AND "
         "Estoque.DataEntrada <= ?",
         {From, To},
         {"SCAN"}},
        {"report: the payables due in a period",
         "SELECT 1 FROM ContaPagar WHERE Data >= ? AND Data <= ? AND Baixado = 'N' LIMIT 1",
         {From, To},
         {"SCAN"}},
        {"report: the payables paid in a period",
         "SELECT 1 FROM ContaPagar WHERE DataPagamento >= ? AND DataPagamento <= ? AND Baixado = 'S' LIMIT 1",
         {From, To},
         {"SCAN"}},
        {"report: the payables entered in a period",
         "SELECT 1 FROM ContaPagar WHERE Processamento >= ? AND Processamento <= ? AND Baixado = 'N' LIMIT 1",
         {From, To},
         {"SCAN"}},
    };
    return statements;
}

// The statements that run inside a write transaction, under the write lock
// that every other workstation waits on: each reaches the rows it reads or
// changes through an index that narrows them to those rows, never a scan of
// a large table nor a walk of an index shared by every customer's rows.
const char* const CustomerRerun =
    "WITH Pagamento AS MATERIALIZED (SELECT n.rowid AS Id, MAX(b.Processamento) AS Dia "
    "FROM Nota n INDEXED BY NotaAberta JOIN NotaBaixaItens i INDEXED BY NotaBaixaItensNota ON i.Nota = n.Codigo "
    "JOIN NotaBaixa b ON b.Codigo = i.Codigo "
    "WHERE n.Baixado = 'N' AND n.Cliente = ?4 AND n.Vencimento < ?3 AND n.ValorPago IS NOT NULL GROUP BY n.rowid) "
    "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?1, ?2, "
    "CASE WHEN ValorPago IS NULL THEN NULL "
    "ELSE (SELECT p.Dia FROM Pagamento p WHERE p.Id = Nota.rowid) END) "
    "WHERE rowid IN (SELECT n.rowid FROM Nota n INDEXED BY NotaAberta "
    "WHERE n.Baixado = 'N' AND n.Cliente = ?4 AND n.Vencimento < ?3)";

// The condition is taken from ChequeSelection instead of being copied, so a change to it is
// checked here with no edit to this test. The text before it has three placeholders, for Baixado,
// Pagamento and Destino; the fourth value of the entry, "01", is left to the condition. The whole
// is a named constant because the list keeps only a pointer to its characters.
const std::string PickedChequesSettled =
    std::string("UPDATE ChequeC SET Baixado = ?, Pagamento = ?, Destino = ? WHERE Baixado = 'N' AND ")
    + cheques::ChequeSelection::AsPickedCondition;

// The commands' writes and the reads made beside them. Several entries bar an index and not just a
// scan. The rerun must reach one customer's notes through NotaAberta, by Baixado, Cliente and
// Vencimento together; NotaVencida would lead through the overdue notes of other customers too. In
// the deletion of the readjustment entries, the plus sign in "+Historico" keeps SQLite from using
// an index on that column, which leaves Cliente to narrow the rows; "LancClienteHistorico" in the
// barred list holds it to that.
const std::vector<Statement>& WriteStatements()
{
    // Stands in for whatever text a statement wants, since the plan is asked for and no row is
    // read or written. The altered card entry even gives it to Processamento; what counts there is
    // that the eleven values match the eleven placeholders.
    const rt::Value code("000042");
    // Initialised once, with copies of the code above, so later calls return the same list. In the
    // stock updates of a kit and of a transfer, the component rows are read twice, once for the
    // sum and once for the IN list. The sum runs again for each product changed, so a scan there
    // would repeat the whole walk of the items per product; this is why the items table is barred
    // along with EstoqueAtual.
    static const std::vector<Statement> statements = {
        // One customer's interest rerun, inside every settlement, card entry
        // change, note maintenance and sale reversal.
        {"rerun: the customer's readjustment entries out",
         "DELETE FROM LancCliente WHERE +Historico = ? AND Cliente = ?",
         {rt::Value("004"), code},
         {"SCAN LancCliente", "LancClienteHistorico"}},
        {"rerun: the customer's overdue notes' interest", CustomerRerun,
         {rt::Value(rt::Date(2026, 3, 2)), rt::Value(3), rt::Value(rt::Date(2026, 3, 2)), code},
         {"SCAN Nota", "SCAN n", "SCAN i", "SCAN b", "SCAN p", "NotaVencida", "NotaPagaEmParte"}},
        {"rerun: the sum of the customer's interest",
         "SELECT SUM(Juros) FROM Nota WHERE Baixado = 'N' AND Cliente = ? AND Vencimento < ?",
         {code, rt::Value(rt::Date(2026, 3, 2))},
         {"SCAN Nota", "NotaVencida", "NotaVencimento"}},
        // A series' next code, taken inside the write that stores it: a code
        // past the mark is probed on the code's index, partial ones too.
        {"numbering: a card entry number past the mark",
         "SELECT 1 FROM \"LancCliente\" WHERE \"Codigo2\" = ? AND \"Codigo2\" <> '' LIMIT 1",
         {rt::Value("1000001")}, {"SCAN LancCliente"}},
        {"numbering: a card entry code past the mark",
         "SELECT 1 FROM \"LancCliente\" WHERE \"Codigo\" = ? AND \"Codigo\" <> '' LIMIT 1",
         {rt::Value("1000001")}, {"SCAN LancCliente"}},
        {"numbering: a note number past the mark",
         "SELECT 1 FROM \"Nota\" WHERE \"Codigo\" = ? AND \"Codigo\" <> '' LIMIT 1", {rt::Value("1000001")},
         {"SCAN Nota"}},
        // The sale reversal.
        {"sale reversal: a settled note of the sale",
         "SELECT Nota.Codigo FROM NotaBaixaItens INNER JOIN Nota ON NotaBaixaItens.Nota = Nota.Codigo "
         "WHERE Nota.CodigoVenda = ? LIMIT 1",
         {code},
         {"SCAN"}},
        {"sale reversal: the sale's notes out", "DELETE FROM Nota WHERE CodigoVenda = ?", {code}, {"SCAN Nota"}},
        {"sale reversal: the sale's card entries out",
         "DELETE FROM LancCliente WHERE CodigoVenda = ?",
         {code},
         {"SCAN LancCliente"}},
        // A manual card entry's notes, read and changed by its alteration and deletion.
        {"card entry: a settled note of the entry",
         "SELECT COUNT(*) FROM Nota WHERE CodigoL = ? AND (Baixado = 'S' OR ValorPago IS NOT NULL "
         "OR Codigo IN (SELECT Nota FROM NotaBaixaItens))",
         {code},
         {"SCAN"}},
        {"card entry: whether it has notes", "SELECT COUNT(*) FROM Nota WHERE CodigoL = ?", {code}, {"SCAN Nota"}},
        {"card entry: its notes as stored", "SELECT * FROM Nota WHERE CodigoL = ? ORDER BY NParcela, Codigo", {code},
         {"SCAN Nota"}},
        {"card entry: its overdue notes", "SELECT COUNT(*) FROM Nota WHERE CodigoL = ? AND Vencimento < ?",
         {code, rt::Value(rt::Date(2026, 3, 2))}, {"SCAN Nota", "NotaVencimento"}},
        {"card entry: its surplus notes out",
         "DELETE FROM Nota WHERE CodigoL = ? AND NParcela > ?",
         {code, rt::Value(1)},
         {"SCAN Nota"}},
        {"card entry: its notes out", "DELETE FROM Nota WHERE CodigoL = ?", {code}, {"SCAN Nota"}},
        {"card entry: the entry as stored", "SELECT * FROM LancCliente WHERE Codigo = ?", {code},
         {"SCAN LancCliente"}},
        {"card entry: the entry altered",
         "UPDATE LancCliente SET Cliente = ?, DescCliente = ?, Responsavel = ?, DescResponsavel = ?, Historico = ?, "
         "DescHistorico = ?, Processamento = ?, Parcelas = ?, Valor = ?, Observacoes = ? WHERE Codigo = ?",
         {code, code, code, code, code, code, code, rt::Value(1), rt::Value(1), code, code},
         {"SCAN LancCliente"}},
        {"card entry: the entry deleted", "DELETE FROM LancCliente WHERE Codigo = ?", {code}, {"SCAN LancCliente"}},
        // The customer's deletion looks for the rows that keep it.
        {"customer deletion: a note of the customer", "SELECT 1 FROM Nota WHERE Cliente = ? LIMIT 1", {code},
         {"SCAN Nota"}},
        {"customer deletion: a card entry of the customer", "SELECT 1 FROM LancCliente WHERE Cliente = ? LIMIT 1",
         {code}, {"SCAN LancCliente"}},
        {"customer deletion: a conditional sale of the customer", "SELECT 1 FROM Condicional WHERE Cliente = ? LIMIT 1",
         {code}, {"SCAN Condicional"}},
        {"customer deletion: a sale of the customer", "SELECT 1 FROM Venda WHERE Cliente = ? LIMIT 1", {code},
         {"SCAN Venda"}},
        // A kit's components, read for each kit line a sale closes or reverses.
        {"kit: its components", "SELECT CodProduto, Quantidade FROM Sistema WHERE Codigo = ? ORDER BY rowid",
         {rt::Value("00000009")}, {"SCAN Sistema"}},
        {"kit: its components' stock given back",
         "UPDATE EstoqueAtual SET Atual = CCur(Atual) + CCur(?) * (SELECT SUM(CCur(Sistema.Quantidade)) FROM Sistema "
         "WHERE Sistema.Codigo = ? AND Sistema.CodProduto = EstoqueAtual.Codigo) WHERE Codigo IN (SELECT CodProduto "
         "FROM Sistema WHERE Sistema.Codigo = ?)",
         {rt::Value(1), rt::Value("00000009"), rt::Value("00000009")}, {"SCAN Sistema", "SCAN EstoqueAtual"}},
        // A payable's payments, read by its payment and its reversal.
        {"payables: a payable's payments", "SELECT COUNT(*) FROM ContaPagarBaixa WHERE Controle = ?",
         {rt::Value("00042")}, {"SCAN ContaPagarBaixa"}},
        {"payables: a bank payment by its document",
         "SELECT Controle, Historico FROM ContaPagarBaixa WHERE Banco = ? AND Agencia = ? AND Conta = ? AND "
         "Documento = ? AND Historico IN ('001', '031') ORDER BY CAST(Codigo AS INTEGER) COLLATE BINARY, Codigo "
         "LIMIT 1",
         {rt::Value("001"), rt::Value("1234"), rt::Value("5678"), rt::Value("42")}, {"SCAN ContaPagarBaixa"}},
        {"payables: the cheques a payment paid out given back",
         "UPDATE ChequeC SET Pagamento = NULL, Baixado = 'N', Destino = '', BaixaCP = '' WHERE BaixaCP = ?", {code},
         {"SCAN ChequeC"}},
        // A stock transfer's products.
        {"transfer: its products out", "DELETE FROM TransferenciaItens WHERE Codigo = ?", {code},
         {"SCAN TransferenciaItens"}},
        {"transfer: its products' stock",
         "UPDATE EstoqueAtual SET Atual = ROUND(COALESCE(Atual, 0) + (SELECT SUM(COALESCE(i.Transferido, 0) * CASE WHEN "
         "t.OptSaida THEN 1 ELSE -1 END) FROM TransferenciaItens i INNER JOIN Transferencia t ON i.Codigo = t.Codigo "
         "WHERE i.Codigo = ? AND i.Produto = EstoqueAtual.Codigo), 4) WHERE Codigo IN (SELECT Produto FROM "
         "TransferenciaItens WHERE Codigo = ?)",
         {code, code}, {"SCAN TransferenciaItens", "SCAN i", "SCAN EstoqueAtual"}},
        // The cheques a station picked, settled or paid out.
        {"cheques: the picked ones settled", PickedChequesSettled.c_str(),
         {rt::Value("S"), rt::Value(rt::Date(2026, 3, 2)), rt::Value("Banco"), rt::Value("01")},
         {"SCAN ChequeC", "SCAN c"}},
    };
    return statements;
}

// --- The cash sheet ---------------------------------------------------------
// The movements the last closing did not count, dated after its day or coded
// past its mark, reach their rows through the date's index and the index on
// the codes' numbers, whatever the codes' width: never a scan, never the
// one-sided range of every row dated before the sheet's day, and never the
// range of every number up to a mark.
struct CashStatement {
    // Heads the failure message, as in Statement.
    const char* what;
    // Kept as a pointer only; the lists that use this type give it literals.
    const char* sql;
    // Bound in the order of the plain placeholders. In the sheets' statements the day after the
    // closing comes twice, as the start of the first range and as the end of the second.
    db::Params params;
    // Fragments that must all be in the plan. They can name the index together with its bounds, as
    // in "VendaData (Data>? AND Data<?)". SQLite writes > and < there for >= and <= too, and
    // "<expr>" for an indexed expression, so the fragments follow the plan's wording and not the
    // statement's.
    std::vector<const char*> mustShow;
    // Fragments of which none may appear. With mustShow this can tell two uses of one index apart:
    // "VendaData (Data>? AND Data<?)" is wanted and "VendaData (Data<?)", open towards the past,
    // is refused.
    std::vector<const char*> mustNotShow;
};

// The first three statements join two searches by OR. With a closing on 1 March and a sheet for 3
// March, the first takes the rows dated 2 March; the second takes rows dated before 2 March whose
// number is over 1000042, so a late sale 1000043 dated 28 February comes in and 1000042 stays out.
// "+Data" keeps the date's index out of the second search, which leaves it to the index on the
// numbers. That index serves only while CAST(Codigo AS INTEGER) COLLATE BINARY is written as the
// index has it.
const std::vector<CashStatement>& CashSheetStatements()
{
    // The last closing's day, the day after it and the sheet's day. The three must keep this
    // order: the first range runs from the second day up to, but not including, the third.
    const rt::Value closed(rt::Date(2026, 3, 1)), after(rt::Date(2026, 3, 2)), day(rt::Date(2026, 3, 3));
    // In the last entry the date range is closed at both ends, from 1 March up to before 2 March,
    // and the number is only checked on the rows it finds. NotaBaixaNumero is barred there because
    // "<= 1000042" on it would run through nearly the whole history of settlements.
    static const std::vector<CashStatement> statements = {
        {"cash sheet: sales the last closing did not count",
         "SELECT * FROM Venda WHERE ((Data >= ?) AND (Data < ?)) OR "
         "(+Data < ? AND CAST(Codigo AS INTEGER) COLLATE BINARY > ?)",
         {after, day, after, rt::Value(1000042)},
         {"VendaData (Data>? AND Data<?)", "VendaNumero (<expr>>?)"},
         {"SCAN", "VendaData (Data<?)"}},
        {"cash sheet: settlements the last closing did not count",
         "SELECT * FROM NotaBaixa WHERE ((Processamento >= ?) AND (Processamento < ?)) OR "
         "(+Processamento < ? AND CAST(Codigo AS INTEGER) COLLATE BINARY > ?)",
         {after, day, after, rt::Value(1000042)},
         {"NotaBaixaProcessamento (Processamento>? AND Processamento<?)", "NotaBaixaNumero (<expr>>?)"},
         {"SCAN", "NotaBaixaProcessamento (Processamento<?)"}},
        {"cash sheet: cash-book entries the last closing did not count",
         "SELECT * FROM LancCaixa WHERE ((Processamento >= ?) AND (Processamento < ?)) OR "
         "(+Processamento < ? AND CAST(Codigo AS INTEGER) COLLATE BINARY > ?)",
         {after, day, after, rt::Value(1000042)},
         {"LancCaixaProcessamento (Processamento>? AND Processamento<?)", "LancCaixaNumero (<expr>>?)"},
         {"SCAN", "LancCaixaProcessamento (Processamento<?)"}},
        // A closed day shown as it was closed: what its closing counted of
        // it and of the days up to the closing, by the dates alone.
        {"cash sheet: what the closing counted of a closed day and after",
         "SELECT * FROM NotaBaixa WHERE ((Processamento < ?) AND (CAST(Codigo AS INTEGER) COLLATE BINARY <= ?)) AND "
         "(Processamento >= ?)",
         {after, rt::Value(1000042), closed},
         {"NotaBaixaProcessamento (Processamento>? AND Processamento<?)"},
         {"SCAN", "NotaBaixaNumero"}},
    };
    return statements;
}

// --- Numbers past the padded width ---------------------------------------------
// The next conditional-sale and transfer numbers come from their series,
// read inside the write that stores them: the last code on the code's own
// index, and a code past the mark probed on it, never a read of every code;
// the lists of every quote, conditional sale and transfer walk the index on
// the codes' numbers, with no sort of the table.
const std::vector<CashStatement>& NumberStatements()
{
    // The last code is sought between '0' and ':', the character right after '9', so only texts
    // that begin with a digit are read, from the end backwards until one has digits alone. The
    // order is that of text, in which '999999' comes after '1000000'; this is why longer codes are
    // probed one by one. The full lists may walk their index, so "SCAN" is not barred there, only
    // the sort. That index must give both keys, number and then text, as '42' and '000042' share
    // the number 42.
    static const std::vector<CashStatement> statements = {
        {"numbering: the last conditional sale",
         "SELECT \"Codigo\" FROM \"Condicional\" WHERE \"Codigo\" <> '' AND \"Codigo\" >= '0' AND "
         "\"Codigo\" < ':' AND \"Codigo\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo\" DESC LIMIT 1",
         {},
         {"Condicional1"},
         {"SCAN", "TEMP B-TREE"}},
        {"numbering: the last transfer",
         "SELECT \"Codigo\" FROM \"Transferencia\" WHERE \"Codigo\" <> '' AND \"Codigo\" >= '0' AND "
         "\"Codigo\" < ':' AND \"Codigo\" NOT GLOB '*[^0-9]*' ORDER BY \"Codigo\" DESC LIMIT 1",
         {},
         {"Transferencia1"},
         {"SCAN", "TEMP B-TREE"}},
        {"numbering: a transfer number past the mark",
         "SELECT 1 FROM \"Transferencia\" WHERE \"Codigo\" = ? AND \"Codigo\" <> '' LIMIT 1",
         {rt::Value("1000001")},
         {"Transferencia1"},
         {"SCAN"}},
        {"list: every quote by number",
         "SELECT Orcamento.Codigo, Data, Cliente, Clientes.Nome AS DescCliente, Total AS Valor FROM Orcamento "
         "LEFT JOIN Clientes ON Orcamento.Cliente = Clientes.Codigo ORDER BY "
         "CAST(Orcamento.Codigo AS INTEGER) COLLATE BINARY, Orcamento.Codigo",
         {},
         {"OrcamentoNumero"},
         {"TEMP B-TREE"}},
        {"list: every conditional sale by number",
         "SELECT Condicional.Codigo, Data, Cliente, Clientes.Nome AS DescCliente, "
         "(SELECT Sum(Quantidade*ValorUnitario) FROM CondicionalItens "
         "WHERE CondicionalItens.Codigo = Condicional.Codigo) AS Valor "
         "FROM Condicional LEFT JOIN Clientes ON Condicional.Cliente = Clientes.Codigo ORDER BY "
         "CAST(Condicional.Codigo AS INTEGER) COLLATE BINARY, Condicional.Codigo",
         {},
         {"CondicionalNumero"},
         {"TEMP B-TREE", "SCAN CondicionalItens"}},
        {"list: every transfer by number",
         "SELECT Codigo, DescPara FROM Transferencia ORDER BY CAST(Codigo AS INTEGER) COLLATE BINARY, Codigo",
         {},
         {"TransferenciaNumero"},
         {"TEMP B-TREE"}},
    };
    return statements;
}

// Checks each statement for the fragments its plan must and must not have. It defines no functions
// and makes no temporary tables, so it suits only statements that do without them; those of the
// other two lists go through ExpectIndexedPlans.
void ExpectPlans(const db::Database& database, const std::vector<CashStatement>& statements)
{
    // The EXPECT checks do not end the test, so one run reports every statement whose plan has
    // changed, each with its name and the full plan, and not just the first.
    for (const auto& s : statements) {
        const std::string plan = Plan(database, s.sql, s.params);
        for (const char* fragment : s.mustShow)
            EXPECT_NE(plan.find(fragment), std::string::npos) << s.what << ":\n" << plan;
        for (const char* fragment : s.mustNotShow)
            EXPECT_EQ(plan.find(fragment), std::string::npos) << s.what << ":\n" << plan;
    }
}

// The indexes the writes above need, which an older file gets at its opening.
const char* const WriteIndexes[] = {"LancClienteVenda", "LancClienteControle", "NotaLancamento", "NotaCliente",
                                    "CondicionalCliente", "SistemaKit", "ContaPagarBaixaControle",
                                    "ContaPagarBaixaDocumento", "ChequeBaixaCP", "TransferenciaItens1"};

// Shared by the test of a new file and that of an older one, so both are held to the same plans.
void ExpectCashSheetPlans(const db::Database& database)
{
    ExpectPlans(database, CashSheetStatements());
}

TEST(QueryPlan, TheCashSheetReachesTheUncountedRowsByTheirNumbers)
{
    ScratchFolder folder;
    // The database is a temporary that lives until the end of this full expression, long enough
    // for the checks made inside the call.
    ExpectCashSheetPlans(core::CreateDatabase(folder.path(), "Gerente", "ab12"));
}

// Holds a new file to the plans of NumberStatements: a search for the next number, an index walk
// for the lists. The older-file test below repeats the same check after the indexes have been
// dropped.
TEST(QueryPlan, NextNumbersAndWholeListsWalkTheIndexesOnTheCodesNumbers)
{
    ScratchFolder folder;
    ExpectPlans(core::CreateDatabase(folder.path(), "Gerente", "ab12"), NumberStatements());
}

// A file made before the indexes on the codes' numbers gets them at its next
// opening, its codes kept as they were stored.
TEST(QueryPlan, AnOlderFileGetsTheIndexesOnTheCodesNumbersAtItsOpening)
{
    ScratchFolder folder;
    {
        // The inner block ends this handle's life before the file is opened again. A file as it
        // used to be is imitated by making a current one and taking the indexes away, so an index
        // added to the lists above should be added to the drops as well, or its making at an
        // opening goes untested.
        const db::Database older = core::CreateDatabase(folder.path(), "Gerente", "ab12");
        // One code of the padded width and one past it, so that the read after the reopening
        // covers both 42 and 1000000 on the rebuilt index.
        older.execute("INSERT INTO NotaBaixa (Codigo, Processamento) VALUES ('000042', ?), ('1000000', ?)", {To, To});
        // The first three indexes serve the cash sheet and the other three the lists. Each is
        // named in a mustShow, so if the opening failed to make even one of them again, a plan
        // below would lack its name. SQLite refuses to drop an index that does not exist, so a
        // renamed one shows up here too.
        for (const char* index : {"VendaNumero", "NotaBaixaNumero", "LancCaixaNumero", "OrcamentoNumero",
                                  "CondicionalNumero", "TransferenciaNumero"})
            older.execute(std::string("DROP INDEX \"") + index + "\"");
        // Must come before OpenDatabaseFile: the test is about what a fresh opening of the file
        // does, not about a connection that is already there.
        db::Database::closeAll();
    }
    // The step under test. Nothing else between the drops and the checks makes the indexes again.
    const db::Database database = core::OpenDatabaseFile(folder.path());
    ExpectCashSheetPlans(database);
    ExpectPlans(database, NumberStatements());
    // Reads the stored rows through the rebuilt index itself: with INDEXED BY the statement fails
    // if NotaBaixaNumero is absent or cannot serve it. Above 41 come 42 and 1000000, and the
    // expected text "000042 1000000" shows that the rows are in the index and that the first code
    // still has its zeros.
    EXPECT_EQ(database
                  .scalar("SELECT group_concat(Codigo, ' ') FROM (SELECT Codigo FROM NotaBaixa INDEXED BY "
                          "NotaBaixaNumero WHERE CAST(Codigo AS INTEGER) COLLATE BINARY > 41 "
                          "ORDER BY CAST(Codigo AS INTEGER) COLLATE BINARY)")
                  .toText(),
              "000042 1000000");
    db::Database::closeAll();
}

// Checks the two lists of Statement on a connection it first makes ready. The functions and
// temporary tables belong to the connection and not to the file, so this is needed after a
// reopening as much as for a new file.
void ExpectIndexedPlans(const db::Database& database)
{
    // The statements call functions SQLite does not have, such as PadCode and NoteInterest. An
    // unknown function makes the preparation fail, even under EXPLAIN QUERY PLAN, so the
    // definitions come before the first plan is asked for.
    core::DefineCodeFunctions(database);
    core::DefineReadjustmentFunctions(database);
    // The blocking statements read temp.BloqueioVencido and temp.BloqueioDecidir, which must exist
    // for the statements to be prepared. They can stay empty, as no row is read. The primary key
    // matters: it gives SQLite an index on Code to plan with. IF NOT EXISTS lets this run on a
    // connection that already has them.
    database.execute("CREATE TEMP TABLE IF NOT EXISTS BloqueioVencido (Code TEXT PRIMARY KEY)");
    database.execute("CREATE TEMP TABLE IF NOT EXISTS BloqueioDecidir (Code TEXT PRIMARY KEY)");
    // Both lists have the same element type, so pointers to them can share one loop; the lists of
    // CashStatement, which also have a mustShow, go through ExpectPlans.
    for (const auto* statements : {&Statements(), &WriteStatements()}) {
        for (const auto& s : *statements) {
            const std::string plan = Plan(database, s.sql, s.params);
            for (const char* fragment : s.mustNotShow)
                EXPECT_EQ(plan.find(fragment), std::string::npos) << s.what << ":\n" << plan;
        }
    }
}

// The long lookup lists read a page of lines in the order of a covering index
// (no sort of the whole table, no row read beside the index) and find the
// place of typed text by a range on an index, not by a scan.
TEST(QueryPlan, LookupListsReadPagesAndSeekOnTheirCoveringIndexes)
{
    // One entry for each lookup list, with a query shaped like the list's own. The statements are
    // then built by OrderedLines, so the plans checked are those of its wording and not of a copy
    // kept here.
    const struct {
        const char* what;
        core::OrderedLinesQuery query;
        // The index the page must be read from. To be covering it has to supply every column the
        // page uses, those of the WHERE and of the order included; a column added to a query and
        // not to its index fails the check.
        const char* index;
        // Walks of the other tables a page touches. In "priced products" each product's price row
        // must be searched by code, so "SCAN t" is barred; in "stock" the brand is fetched by a
        // subquery for each line, so "SCAN Produto" is barred.
        std::vector<const char*> pageMustNotShow;
        // The alias where the query gives one, such as "p" for Produto, since the plan shows no
        // other name and "SEARCH Produto" would not be found.
        const char* table;   // as the plan names it
    } lists[] = {
        {"customers", {.columns = "Nome, Codigo", .from = "Clientes", .key = "Nome", .tieBreak = "Codigo"}, "ClienteLista", {}, "Clientes"},
        {"products",
         {.columns = "Codigo, Produto, DescEmbalagem", .from = "Produto", .where = "IFNULL(Sistema, 0) = 0",
          .key = "Produto", .tieBreak = "Codigo"},
         "ProdutoLista",
         {},
         "Produto"},
        {"priced products",
         {.columns = "p.Codigo AS Codigo, p.Produto AS Produto, p.DescMarca AS DescMarca, p.DescEmbalagem AS DescEmbalagem",
          .from = "Produto p JOIN TabelaPreco t ON t.Codigo = p.Codigo", .where = "COALESCE(p.Sistema, 0) = 0",
          .key = "p.Produto", .tieBreak = "p.Codigo"},
         "ProdutoLista",
         {"SCAN t"},
         "p"},
        {"stock",
         {.columns = "e.Codigo AS Codigo, e.Produto AS Produto, (SELECT DescMarca FROM Produto WHERE Codigo = e.Codigo) "
                     "AS DescMarca",
          .from = "EstoqueAtual e",
          .where = "e.Atual IS NOT NULL AND (typeof(e.Atual) <> 'text' AND e.Atual <> 0 OR typeof(e.Atual) = 'text' "
                   "AND Trim(e.Atual) <> '')",
          .key = "e.Produto",
          .tieBreak = "e.Codigo"},
         "EstoqueAtualLista",
         {"SCAN Produto"},
         "e"},
        {"price list", {.columns = "Produto AS Nome, Codigo", .from = "TabelaPreco", .key = "Produto", .tieBreak = "Codigo"},
         "TabelaPrecoLista", {}, "TabelaPreco"},
        {"prices to review", {.columns = "Nome AS Nome, Codigo", .from = "ProdutoAtualizar", .key = "Nome", .tieBreak = "Codigo"},
         "ProdutoAtualizarLista", {}, "ProdutoAtualizar"},
    };
    ScratchFolder folder;
    // Declared after the folder, so it is destroyed before it. The same order holds in the other
    // tests that keep both.
    const db::Database database = core::CreateDatabase(folder.path(), "Gerente", "ab12");
    for (const auto& l : lists) {
        const std::string table = l.table;
        // Reading a page is a walk along the index, which the plan calls a SCAN with a COVERING
        // INDEX. So the page is not held to "no SCAN" of its main table, as the two statements
        // below are; the index's name and the absence of a sort are what count.
        const std::string page =
            Plan(database, core::OrderedLines::pageStatement(l.query), {rt::Value(64), rt::Value(128)});
        EXPECT_NE(page.find(std::string("COVERING INDEX ") + l.index), std::string::npos) << l.what << ":\n" << page;
        EXPECT_EQ(page.find("TEMP B-TREE"), std::string::npos) << l.what << ":\n" << page;
        for (const char* fragment : l.pageMustNotShow)
            EXPECT_EQ(page.find(fragment), std::string::npos) << l.what << ":\n" << page;
        // Finding the typed text has to be a search. Both checks are needed: the first refuses a
        // walk of the list's table, and the second makes sure that the plan does name that table
        // as searched, so that a wrong name in the entry cannot pass unnoticed.
        const std::string seek = Plan(database, core::OrderedLines::seekStatement(l.query), {rt::Value("Jo")});
        EXPECT_EQ(seek.find("SCAN " + table), std::string::npos) << l.what << ":\n" << seek;
        EXPECT_NE(seek.find("SEARCH " + table), std::string::npos) << l.what << ":\n" << seek;
        // Two bounds this time, "Jo" and "Jp", the last letter raised by one: a name such as
        // "Joana" lies between them and "Jpa" does not. The plan is held to the same two checks as
        // the seek.
        const std::string range =
            Plan(database, core::OrderedLines::rangeStatement(l.query), {rt::Value("Jo"), rt::Value("Jp")});
        EXPECT_EQ(range.find("SCAN " + table), std::string::npos) << l.what << ":\n" << range;
        EXPECT_NE(range.find("SEARCH " + table), std::string::npos) << l.what << ":\n" << range;
    }
}

// Holds a new file to the plans of Statements and WriteStatements; the next test asks the same of
// an older file.
TEST(QueryPlan, HotStatementsUseTheirIndexes)
{
    ScratchFolder folder;
    ExpectIndexedPlans(core::CreateDatabase(folder.path(), "Gerente", "ab12"));
}

// A shop's file made before the reports' indexes existed gets them at its
// next opening, with its rows kept.
TEST(QueryPlan, AnOlderFileGetsTheIndexesAtItsOpening)
{
    ScratchFolder folder;
    {
        // Limited to the inner block, as in the other older-file test, so that this handle is gone
        // before the file is opened again.
        const db::Database older = core::CreateDatabase(folder.path(), "Gerente", "ab12");
        // A row stored while the file still has its indexes. It must outlast both the drops and
        // the reopening, and it is found again below by its date.
        older.execute("INSERT INTO Venda (Codigo, Data, Cliente) VALUES ('000001', ?, '000042')", {To});
        // The indexes behind the reports, the upkeep and the cash sheet. Statements that name one
        // of them with INDEXED BY, such as NotaVencida or NotaPagaEmParte, could not even be
        // prepared if the opening left it out; for the others the loss shows as a scan in the
        // plan.
        for (const char* index : {"VendaData", "VendaCliente", "VendaItensProduto", "NotaVencimento", "NotaVencida", "NotaVenda",
                                  "NotaBaixaProcessamento", "NotaBaixaCliente", "NotaBaixaItens1", "NotaBaixaItensNota", "NotaPagaEmParte",
                                  "EstoqueDataEntrada", "ContaPagarData", "ContaPagarPagamento",
                                  "ContaPagarProcessamento", "LancCaixaProcessamento"})
            older.execute(std::string("DROP INDEX \"") + index + "\"");
        // Dropped from a shared constant, apart from those above, because these serve the
        // commands' writes.
        for (const char* index : WriteIndexes)
            older.execute(std::string("DROP INDEX \"") + index + "\"");
        // Closes the file before the opening that is to make the indexes again.
        db::Database::closeAll();
    }
    const db::Database database = core::OpenDatabaseFile(folder.path());
    // Looks for the sale by its date, the column of the VendaData index just made again, and
    // expects the customer's code with its leading zeros. It is read before the plans are checked,
    // as those say nothing about the rows.
    EXPECT_EQ(database.scalar("SELECT Cliente FROM Venda WHERE Data = ?", {To}).toText(), "000042");
    // Also makes the functions and temporary tables for this new connection; what was defined on
    // the older one does not carry over.
    ExpectIndexedPlans(database);
    db::Database::closeAll();
}

} // namespace
