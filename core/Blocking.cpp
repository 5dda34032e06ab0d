#include "core/Blocking.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/SqlRules.h"
#include "platform/db/Error.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/RunningCommand.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

constexpr const char* AutomaticBlock = "Notas vencidas";

// The triggers that fill the pending list. The list is trusted only while
// every one of them is in the file.
constexpr const char* Triggers[] = {"BloqueioNotaIncluida", "BloqueioNotaAlterada", "BloqueioNotaExcluida",
                                    "BloqueioIncluido",     "BloqueioAlterado",     "BloqueioExcluido"};

// Pending customers none of whose blocks must change stay in the list, and
// each opening after a change reads them again; a longer list is cleared by
// a write, so that a busy day's changes do not make every opening slower.
constexpr long long PendingKeptAtMost = 64;

// Whether `code` is a customer code as PadCode gives it back unchanged (six
// digits, or more without a leading zero). Such a customer's notes and
// blocks all carry exactly that code, so its code alone reaches them through
// the indexes. Any other form (fewer digits, a blank, a letter, Null) may
// stand for a customer whose rows carry other forms of its code as well.
std::string SixDigitForm(const std::string& code)
{
    return "(typeof(" + code + ") = 'text' AND (" + code + " GLOB '[0-9][0-9][0-9][0-9][0-9][0-9]' OR (" + code +
           " GLOB '[1-9][0-9][0-9][0-9][0-9][0-9]*' AND " + code + " NOT GLOB '*[^0-9]*')))";
}

// Whether the customer `code` has an open note due before the boundary ?2:
// one seek on NotaAberta (Baixado, Cliente, Vencimento).
std::string Overdue(const std::string& code)
{
    return "EXISTS (SELECT 1 FROM Nota n WHERE n.Baixado = 'N' AND n.Cliente = " + code + " AND n.Vencimento < ?2)";
}

// Whether the state row can be trusted: it names a boundary and was written
// in the file's schema as it is now. A file whose schema changed since may
// have been written without the triggers (an earlier build's copy restored,
// a tool).
const std::string TrustedRow = "Limite IS NOT NULL AND Esquema = (SELECT schema_version FROM pragma_schema_version)";
const std::string Trusted = "(SELECT " + TrustedRow + " FROM BloqueioEstado LIMIT 1)";
// Whether, trusted, it answers the boundary ?2.
const std::string Current = "(" + Trusted + " AND (SELECT Limite = ?2 FROM BloqueioEstado LIMIT 1))";

// What a run needs to know before it takes the write lock, read in one
// statement: the state and the pending customers, and whether a block of a
// pending customer must change (asked only while the list is short: a
// longer one is decided under the lock in any case).
struct Look {
    bool present = false;        // the state row exists
    long long run = 0;           // the number of the last run that wrote
    rt::Value limit;             // the boundary the state answers
    bool trusted = false;        // the blocks answer `limit`, but for the pending customers
    bool current = false;        // ... and `limit` is this run's boundary
    long long pending = 0;
    bool otherForms = false;     // a pending code not in the six-digit form
    bool toChange = false;       // a pending customer's block must be added or removed

    bool mustWrite() const
    {
        return !current || (pending > 0 && (otherForms || toChange || pending > PendingKeptAtMost));
    }
    bool sameRunAs(const Look& other) const { return present == other.present && run == other.run; }
};

// The boundary a run decides on. The shop's blocks follow the latest day a
// workstation has reached: one whose date is behind another's (a clock set
// wrong, a day not yet turned) takes the later boundary the state answers
// instead of writing its own, which the next workstation of the later day
// would only write back. Other grace days are another rule, not a later
// day: then the run's own boundary stands.
rt::Date BoundaryOf(rt::Date own)
{
    const rt::Value later = AppDatabase.scalar("SELECT Limite FROM BloqueioEstado WHERE " + TrustedRow +
                                                   " AND Carencia = ?1 AND Limite > ?2 LIMIT 1",
                                               {static_cast<long long>(BlockGraceDays), own});
    const std::optional<rt::DateTime> date = later.toDate();
    return date ? date->date() : own;
}

Look LookAt(rt::Date boundary)
{
    static const std::string sql =
        "SELECT (SELECT Execucao FROM BloqueioEstado LIMIT 1) AS Execucao, (SELECT Limite FROM BloqueioEstado LIMIT "
        "1) AS Limite, IFNULL(" + Trusted + ", 0) AS Confiavel, IFNULL(" + Current + ", 0) AS EmDia, "
        "COUNT(*) AS Pendentes, TOTAL(NOT " + SixDigitForm("p.Codigo") + ") AS OutraForma, "
        "TOTAL(CASE WHEN " + Current + " AND (SELECT COUNT(*) FROM BloqueioPendente) <= " +
        std::to_string(PendingKeptAtMost) + " THEN (CASE WHEN " + Overdue("p.Codigo") +
        " THEN NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = p.Codigo) "
        "ELSE EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = p.Codigo AND b.Observacao = ?1 COLLATE BINARY) END) "
        "ELSE 0 END) AS AMudar FROM BloqueioPendente p";
    db::Recordset row = AppDatabase.openQuery(sql, {AutomaticBlock, boundary});
    Look look;
    const rt::Value run = row.field("Execucao");
    look.present = !run.isNull();
    look.run = look.present ? run.toInt() : 0;
    look.limit = row.field("Limite");
    look.trusted = row.field("Confiavel").toInt() != 0;
    look.current = row.field("EmDia").toInt() != 0;
    look.pending = row.field("Pendentes").toInt();
    look.otherForms = row.field("OutraForma").toInt() != 0;
    look.toChange = row.field("AMudar").toInt() != 0;
    return look;
}

// The work tables of this connection only: the overdue customers' codes and
// the customers to decide. Made once per connection: a schema change makes
// the connection read its tables' columns again.
void MakeWorkTables()
{
    if (!AppDatabase.scalar("SELECT 1 FROM sqlite_temp_master WHERE name = 'BloqueioDecidir'").isNull())
        return;
    AppDatabase.execute("CREATE TEMP TABLE IF NOT EXISTS BloqueioVencido (Code TEXT PRIMARY KEY)");
    AppDatabase.execute("CREATE TEMP TABLE IF NOT EXISTS BloqueioDecidir (Code TEXT PRIMARY KEY)");
}

bool Exists(const std::string& sql, const db::Params& params = {})
{
    return AppDatabase.scalar("SELECT EXISTS (" + sql + ")", params).toInt() != 0;
}

// The codes of the customers with an open note due before the boundary, as
// the notes carry them, into BloqueioVencido (one walk of the open notes in
// the open-notes index's order, which groups them with no sort); whether one
// is not in the six-digit form.
bool ReadOverdue(rt::Date boundary)
{
    AppDatabase.execute("DELETE FROM temp.BloqueioVencido");
    AppDatabase.execute("INSERT INTO temp.BloqueioVencido (Code) SELECT Cliente FROM Nota "
                        "WHERE Vencimento < ?1 AND Baixado = 'N' GROUP BY Cliente",
                        {boundary});
    return Exists("SELECT 1 FROM temp.BloqueioVencido WHERE NOT " + SixDigitForm("Code"));
}

// Read without the lock when the boundary moved: the customers whose block
// may have to change, into BloqueioDecidir. From a trusted state only the
// customers of the open notes due between its boundary and this one change
// sides (a new day: the notes due yesterday); otherwise the whole shop is
// read. False when a code in another form is about: then only the whole
// shop's statements are right.
bool ReadCandidates(rt::Date boundary, const Look& look)
{
    AppDatabase.execute("DELETE FROM temp.BloqueioDecidir");
    if (look.trusted) {
        AppDatabase.execute("INSERT OR IGNORE INTO temp.BloqueioDecidir (Code) SELECT DISTINCT Cliente "
                            "FROM Nota INDEXED BY NotaVencida WHERE Vencimento >= min(?1, ?2) "
                            "AND Vencimento < max(?1, ?2) AND Baixado = 'N'",
                            {look.limit, boundary});
    } else {
        if (ReadOverdue(boundary))
            return false;
        // With every code in the six-digit form, a customer's code is the
        // same on its notes and on its block.
        AppDatabase.execute("INSERT OR IGNORE INTO temp.BloqueioDecidir (Code) SELECT o.Code "
                            "FROM temp.BloqueioVencido o "
                            "WHERE NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = o.Code)");
        AppDatabase.execute("INSERT OR IGNORE INTO temp.BloqueioDecidir (Code) SELECT Codigo FROM Bloqueio "
                            "WHERE Observacao = ?1 COLLATE BINARY AND (NOT " + SixDigitForm("Codigo") +
                                " OR Codigo COLLATE BINARY NOT IN (SELECT Code FROM temp.BloqueioVencido))",
                            {AutomaticBlock});
    }
    return !Exists("SELECT 1 FROM temp.BloqueioDecidir WHERE NOT " + SixDigitForm("Code"));
}

// Decides the customers in BloqueioDecidir, all of six-digit codes, each
// through the indexes: a block added to an overdue one that has none, the
// automatic block of one that is not overdue removed.
void Decide(rt::Date boundary, rt::Date today)
{
    AppDatabase.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) SELECT d.Code, "
                        "IFNULL((SELECT c.Nome FROM Clientes c WHERE c.Codigo = d.Code LIMIT 1), ''), ?1, ?3 "
                        "FROM temp.BloqueioDecidir d WHERE " + Overdue("d.Code") +
                            " AND NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = d.Code)",
                        {AutomaticBlock, boundary, today});
    // Only rows marked exactly "Notas vencidas" are automatic; the text
    // columns compare without letter case, hence BINARY.
    AppDatabase.execute("DELETE FROM Bloqueio WHERE Codigo IN (SELECT Code FROM temp.BloqueioDecidir) "
                        "AND Observacao = ?1 COLLATE BINARY AND NOT " + Overdue("Bloqueio.Codigo"),
                        {AutomaticBlock, boundary});
}

// Whether `code` holds only digits, fewer than six: a customer's code that
// lost its leading zeros (typed by a tool, or read as a number), and the
// code it stands for.
std::string ShortDigits(const std::string& code)
{
    return "(typeof(" + code + ") IN ('text', 'integer') AND trim(" + code + ") <> '' AND trim(" + code +
           ") NOT GLOB '*[^0-9]*' AND length(trim(" + code + ")) < 6)";
}
std::string Padded(const std::string& code)
{
    return "printf('%06d', CAST(trim(" + code + ") AS INTEGER))";
}

// Gives the open notes and the automatic blocks whose customer code lost its
// leading zeros the code they stand for, once: while one such code is about,
// no customer can be decided by its code alone, and every run would read
// the whole shop under the lock. A customer's manual block is the clerk's
// and stays as written.
void MendShortCodes()
{
    AppDatabase.execute("UPDATE Nota SET Cliente = " + Padded("Cliente") + " WHERE Baixado = 'N' AND " +
                        ShortDigits("Cliente"));
    AppDatabase.execute("DELETE FROM Bloqueio WHERE Observacao = ?1 COLLATE BINARY AND " + ShortDigits("Codigo") +
                            " AND EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = " + Padded("Bloqueio.Codigo") +
                            ")",
                        {AutomaticBlock});
    AppDatabase.execute("UPDATE Bloqueio SET Codigo = " + Padded("Codigo") + " WHERE Observacao = ?1 COLLATE BINARY AND " +
                            ShortDigits("Codigo"),
                        {AutomaticBlock});
}

// The whole shop at once, under the lock, whatever form the codes take: a
// customer is its code padded to six digits. True when every code it met is
// in the six-digit form.
bool DecideWholeShop(rt::Date boundary, rt::Date today)
{
    MendShortCodes();
    bool otherForms = ReadOverdue(boundary);
    // A customer with a block row of any kind, automatic or manual, gets no
    // second one.
    AppDatabase.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) "
                        "SELECT o.Code, IFNULL((SELECT c.Nome FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), ''), "
                        "?, ? FROM (SELECT DISTINCT PadCode(Code, 6) AS Code FROM temp.BloqueioVencido) o "
                        "WHERE NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = o.Code)",
                        {AutomaticBlock, today});
    AppDatabase.execute("DELETE FROM Bloqueio WHERE Observacao = ? COLLATE BINARY "
                        "AND PadCode(Codigo, 6) NOT IN (SELECT PadCode(Code, 6) FROM temp.BloqueioVencido)",
                        {AutomaticBlock});
    otherForms = otherForms || Exists("SELECT 1 FROM Bloqueio WHERE Observacao = ? COLLATE BINARY AND NOT " +
                                          SixDigitForm("Codigo"),
                                      {AutomaticBlock});
    return !otherForms;
}

// The triggers that fill the pending list, as the file declares them.
std::vector<db::TriggerDef> PendingTriggers()
{
    // Every change of what decides a block marks the customer: a note's
    // customer, due date or settlement, a block row's customer or remark.
    // A rewrite that leaves them as they were (an alteration of other
    // fields, the interest of the daily upkeep) marks nobody.
    const auto mark = [](const char* code) {
        return std::string("INSERT OR IGNORE INTO BloqueioPendente (Codigo) VALUES (") + code + ");";
    };
    return {
        {"BloqueioNotaIncluida", "AFTER INSERT ON Nota BEGIN " + mark("NEW.Cliente") + " END"},
        {"BloqueioNotaAlterada", "AFTER UPDATE OF Cliente, Vencimento, Baixado ON Nota "
                                 "WHEN OLD.Cliente IS NOT NEW.Cliente COLLATE BINARY OR OLD.Vencimento IS NOT "
                                 "NEW.Vencimento OR OLD.Baixado IS NOT NEW.Baixado COLLATE BINARY BEGIN " +
                                     mark("OLD.Cliente") + " " + mark("NEW.Cliente") + " END"},
        {"BloqueioNotaExcluida", "AFTER DELETE ON Nota BEGIN " + mark("OLD.Cliente") + " END"},
        {"BloqueioIncluido", "AFTER INSERT ON Bloqueio BEGIN " + mark("NEW.Codigo") + " END"},
        {"BloqueioAlterado", "AFTER UPDATE OF Codigo, Observacao ON Bloqueio "
                             "WHEN OLD.Codigo IS NOT NEW.Codigo COLLATE BINARY "
                             "OR OLD.Observacao IS NOT NEW.Observacao COLLATE BINARY BEGIN " +
                                 mark("OLD.Codigo") + " " + mark("NEW.Codigo") + " END"},
        {"BloqueioExcluido", "AFTER DELETE ON Bloqueio BEGIN " + mark("OLD.Codigo") + " END"},
    };
}

// Puts back the triggers a tool or an earlier build dropped, under the run's
// lock, so that the whole shop is read once and the changes alone after.
void RestoreTriggers()
{
    for (const db::TriggerDef& trigger : PendingTriggers()) {
        if (AppDatabase.scalar("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?", {trigger.name})
                .isNull())
            AppDatabase.execute("CREATE TRIGGER " + db::SqlText::quote(trigger.name) + " " + trigger.definition);
    }
}

bool TriggersInFile()
{
    std::string names;
    for (const char* name : Triggers)
        names += std::string(names.empty() ? "'" : ", '") + name + "'";
    const long long found =
        AppDatabase.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name IN (" + names + ")")
            .toInt();
    return found == static_cast<long long>(std::size(Triggers));
}

// What the last complete run of this process saw. The blocking depends only
// on Nota, Bloqueio, Clientes, the day and the grace days, so while the day
// and grace days are the same and the file has not changed (no commit by any
// other connection, no write by this one) a run would change nothing.
struct LastRun {
    std::weak_ptr<db::Connection> connection;
    rt::Date day;
    int graceDays = 0;
    db::Database::ChangeMark mark;
};
std::optional<LastRun> lastRun;

bool UnchangedSinceLastRun(rt::Date today)
{
    return lastRun && !lastRun->connection.expired() && lastRun->connection.lock() == AppDatabase.connection()
           && lastRun->day == today && lastRun->graceDays == BlockGraceDays
           && lastRun->mark == AppDatabase.changeMark();
}

// The run under the write lock, deciding on what it reads there. `outside`
// is what was read before the lock; `candidates` whether BloqueioDecidir
// then received the customers a moved boundary changes.
void WriteRun(rt::Date boundary, rt::Date today, const Look& outside, bool candidates)
{
    const Look inside = LookAt(boundary);
    // While the state answers the schema, the triggers it was written beside are there.
    const bool triggers = inside.current || TriggersInFile();
    bool wholeShop = false;
    bool sixDigitsOnly = true;
    if (inside.current && !inside.otherForms) {
        // Only the pending customers can be wrong.
        AppDatabase.execute("DELETE FROM temp.BloqueioDecidir");
        AppDatabase.execute("INSERT OR IGNORE INTO temp.BloqueioDecidir (Code) SELECT Codigo FROM BloqueioPendente");
        Decide(boundary, today);
    } else if (!inside.current && candidates && triggers && !inside.otherForms && inside.sameRunAs(outside)
               && inside.trusted == outside.trusted) {
        // No run wrote since the candidates were read and the triggers are
        // there, so whatever changed since is in the pending list.
        AppDatabase.execute("INSERT OR IGNORE INTO temp.BloqueioDecidir (Code) SELECT Codigo FROM BloqueioPendente");
        Decide(boundary, today);
    } else {
        wholeShop = true;
        if (!triggers)
            RestoreTriggers();
        sixDigitsOnly = DecideWholeShop(boundary, today);
    }
    AppDatabase.execute("DELETE FROM BloqueioPendente");
    const long long graceDays = BlockGraceDays;
    if (inside.current && !wholeShop) {
        AppDatabase.execute("UPDATE BloqueioEstado SET Execucao = Execucao + 1");
        return;
    }
    AppDatabase.execute("DELETE FROM BloqueioEstado");
    // The schema version is read after the triggers were put back.
    AppDatabase.execute("INSERT INTO BloqueioEstado (Limite, Execucao, Esquema, Carencia) "
                        "VALUES (?1, ?2, (SELECT schema_version FROM pragma_schema_version), ?3)",
                        {sixDigitsOnly ? rt::Value(boundary) : rt::Value(), inside.run + 1, graceDays});
}

} // namespace

bool BlockOverdueCustomers()
{
    // The run is the program's, whichever window's opening set it off.
    const ui::RunningCommand running("Dolvex", "BlockOverdueCustomers");
    const rt::Date today = rt::today();
    try {
        if (UnchangedSinceLastRun(today)) {
            ui::setMousePointer(ui::MousePointer::Default);
            return true;
        }
        lastRun.reset();
        DefineCodeFunctions(AppDatabase);
        MakeWorkTables();
        // Due date + grace days < today  <=>  due date < today - grace days.
        const rt::Date own = today.addDays(-static_cast<std::int64_t>(BlockGraceDays));
        const rt::Date boundary = BoundaryOf(own);

        // Taken before reading: a commit of another workstation made while
        // this run reads makes the next opening look again.
        const db::Database::ChangeMark before = AppDatabase.changeMark();
        const Look outside = LookAt(boundary);
        if (!outside.mustWrite()) {
            lastRun = LastRun{AppDatabase.connection(), today, BlockGraceDays, before};
            ui::setMousePointer(ui::MousePointer::Default);
            return true;
        }
        // The boundary moved: what it changes is read now, the lock taken after.
        const bool candidates = !outside.current && ReadCandidates(boundary, outside);

        db::Transaction transaction(AppDatabase);
        // Another workstation of a later day may have moved the state on
        // since: then the candidates were read for another boundary.
        const rt::Date inner = BoundaryOf(own);
        WriteRun(inner, today, outside, candidates && inner == boundary);
        // The mark is taken while the write lock still keeps every other
        // workstation's commit out: taken after the commit, it could count a
        // commit made in between as seen, and the next opening would skip a
        // run it needs. This connection's own commit moves neither part.
        const db::Database::ChangeMark mark = AppDatabase.changeMark();
        transaction.commit();
        lastRun = LastRun{AppDatabase.connection(), today, BlockGraceDays, mark};
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        ui::setMousePointer(ui::MousePointer::Default);
        return false;
    }
    ui::setMousePointer(ui::MousePointer::Default);
    return true;
}

void DeclareBlockingTables(db::Schema& schema)
{
    using enum db::FieldType;
    // BloqueioPendente: the customers whose notes or block rows changed since
    // the blocking last decided them, as their rows carry the code.
    schema.add({"BloqueioPendente",
                {
                    {"Codigo", Text, 20},
                },
                {
                    {.name = "BloqueioPendente1", .columns = {"Codigo"}, .unique = true},
                }});
    // BloqueioEstado: one row; the boundary (today less the grace days) for
    // which the blocks of every customer not pending are right, Null while
    // only the whole shop can be trusted; the number of the last run that
    // wrote; the file's schema version then; the grace days the boundary
    // was taken with.
    schema.add({"BloqueioEstado",
                {
                    {"Limite", DateTime},
                    {"Execucao", Long},
                    {"Esquema", Long},
                    {"Carencia", Long},
                }});
    for (db::TriggerDef& trigger : PendingTriggers())
        schema.addTrigger(std::move(trigger));
}

} // namespace core
