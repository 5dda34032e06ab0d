/*
 * Keeps one workstation's picked cheques as copies in a work table, and offers the SQL conditions
 * by which other statements reach the matching ChequeC rows. addFrom turns the current row of a
 * record set into a PickedCheque for add, and total sums what list reads. No pick is held in
 * memory, so a call sees the table as it then stands. Writes run with a core::UndatedWrite in
 * scope.
 */
#include "cheques/ChequeSelection.h"

#include <stdexcept>
#include <utility>

#include "core/ShopDay.h"

namespace cheques {

// Reached from this station's picks, each cheque by its key: tested on
// every cheque instead (a correlated EXISTS), the condition read the whole
// cheque register inside the write that settles or pays out a few of them.
const char* const ChequeSelection::PickedCondition =
    "rowid IN (SELECT c.rowid FROM ChequeSelecionado AS s JOIN ChequeC AS c ON c.Codigo = s.Codigo"
    " AND c.Agencia = s.Agencia AND c.Conta = s.Conta AND c.Cheque = s.Cheque WHERE s.Estacao = ?)";

// IS lets a value or date that is null on both sides match, where = would drop the cheque; the
// emitter gets the same by reading null as an empty text. 10.00001 and 10 agree once rounded to
// four places, 10.001 and 10 do not. COLLATE BINARY makes a change of capitals count as a change.
// A cheque altered since its pick falls out, so a statement may reach fewer rows than count()
// gives.
const char* const ChequeSelection::AsPickedCondition =
    "rowid IN (SELECT c.rowid FROM ChequeSelecionado AS s JOIN ChequeC AS c ON c.Codigo = s.Codigo"
    " AND c.Agencia = s.Agencia AND c.Conta = s.Conta AND c.Cheque = s.Cheque WHERE s.Estacao = ?"
    " AND round(c.Valor, 4) IS round(s.Valor, 4) AND julianday(c.Vencimento) IS julianday(s.Vencimento)"
    " AND IFNULL(c.Correntista, '') = IFNULL(s.Correntista, '') COLLATE BINARY)";

ChequeSelection::ChequeSelection(db::Database database, std::string station)
    : db_(std::move(database)), station_(std::move(station))
{
    // Tests the member, since the parameter has been moved from by now.
    if (station_.empty())
        throw std::invalid_argument("ChequeSelection: empty workstation id");
}

void ChequeSelection::add(const PickedCheque& c) const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    // The values bind by position, so their order must follow the column list: descbanco stands
    // between Codigo and Agencia.
    db_.execute("INSERT INTO ChequeSelecionado (Estacao, Codigo, descbanco, Agencia, DescAgencia,"
                " Conta, Cheque, Correntista, Processamento, Valor, Vencimento)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {station_, c.key.codigo, c.descBanco, c.key.agencia, c.descAgencia, c.key.conta,
                 c.key.cheque, c.correntista, c.processamento, c.valor, c.vencimento});
}

void ChequeSelection::addFrom(const db::Recordset& row) const
{
    PickedCheque c;
    c.key = {row.field("Codigo").toText(), row.field("Agencia").toText(),
             row.field("Conta").toText(), row.field("Cheque").toText()};
    c.descBanco = row.field("descbanco").toText();
    c.descAgencia = row.field("DescAgencia").toText();
    c.correntista = row.field("Correntista").toText();
    // These three stay Values, so a null in the cheque's row is not turned into text here.
    c.processamento = row.field("Processamento");
    c.valor = row.field("Valor");
    c.vencimento = row.field("Vencimento");
    add(c);
}

bool ChequeSelection::remove(const ChequeKey& key) const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    // The number of deleted rows gives the answer, so no look-up comes first.
    return db_.execute("DELETE FROM ChequeSelecionado WHERE Estacao = ? AND Codigo = ?"
                       " AND Agencia = ? AND Conta = ? AND Cheque = ?",
                       {station_, key.codigo, key.agencia, key.conta, key.cheque})
           > 0;
}

long long ChequeSelection::clear() const
{
    const core::UndatedWrite picks;   // a station's own picks: copies, no day or money of its own
    return db_.execute("DELETE FROM ChequeSelecionado WHERE Estacao = ?", {station_});
}

long long ChequeSelection::count() const
{
    return db_.scalar("SELECT COUNT(*) FROM ChequeSelecionado WHERE Estacao = ?", {station_}).toInt();
}

std::vector<PickedCheque> ChequeSelection::list() const
{
    db::Recordset rs = db_.openQuery(
        "SELECT Codigo, descbanco, Agencia, DescAgencia, Conta, Cheque, Correntista,"
        " Processamento, Valor, Vencimento FROM ChequeSelecionado WHERE Estacao = ?"
        " ORDER BY Vencimento, Codigo, Agencia, Conta, Cheque",
        {station_});
    std::vector<PickedCheque> out;
    for (; !rs.eof(); rs.moveNext()) {
        PickedCheque c;
        c.key = {rs.field("Codigo").toText(), rs.field("Agencia").toText(),
                 rs.field("Conta").toText(), rs.field("Cheque").toText()};
        c.descBanco = rs.field("descbanco").toText();
        c.descAgencia = rs.field("DescAgencia").toText();
        c.correntista = rs.field("Correntista").toText();
        c.processamento = rs.field("Processamento");
        c.valor = rs.field("Valor");
        c.vencimento = rs.field("Vencimento");
        out.push_back(std::move(c));
    }
    return out;
}

rt::Currency ChequeSelection::total() const
{
    // Adds in Currency over a fresh read rather than with SQL's SUM; an empty list leaves the
    // starting value.
    rt::Currency sum;
    for (const PickedCheque& c : list())
        sum += c.valor.toCurrency();
    return sum;
}

} // namespace cheques
