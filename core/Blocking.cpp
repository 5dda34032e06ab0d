#include "core/Blocking.h"

#include <memory>
#include <optional>
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/SqlRules.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

constexpr const char* AutomaticBlock = "Notas vencidas";

// The customers with an open note due before the boundary, as six-digit codes.
// Grouped first, in the open-notes index's order, so that the code is padded
// once per customer rather than once per note.
constexpr const char* OverdueCodes =
    "SELECT DISTINCT PadCode(Cliente, 6) AS Code FROM (SELECT Cliente FROM Nota WHERE Vencimento < ?1 AND "
    "Baixado = 'N' GROUP BY Cliente)";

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

} // namespace

bool BlockOverdueCustomers()
{
    const rt::Date today = rt::today();
    try {
        if (UnchangedSinceLastRun(today)) {
            ui::setMousePointer(ui::MousePointer::Default);
            return true;
        }
        lastRun.reset();
        DefineCodeFunctions(AppDatabase);
        // Due date + grace days < today  <=>  due date < today - grace days.
        const rt::Date boundary = today.addDays(-static_cast<std::int64_t>(BlockGraceDays));

        db::Transaction transaction(AppDatabase);
        // The overdue customers are found once, into a table of this
        // connection only, and both statements below read that.
        // Made once per connection: a schema change makes the connection
        // read its tables' columns again.
        if (AppDatabase.scalar("SELECT 1 FROM sqlite_temp_master WHERE name = 'BloqueioVencido'").isNull())
            AppDatabase.execute("CREATE TEMP TABLE BloqueioVencido (Code TEXT PRIMARY KEY)");
        AppDatabase.execute("DELETE FROM temp.BloqueioVencido");
        AppDatabase.execute(std::string("INSERT INTO temp.BloqueioVencido (Code) ") + OverdueCodes, {boundary});
        // A customer with a block row of any kind, automatic or manual, gets
        // no second one.
        AppDatabase.execute("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Data) "
                            "SELECT o.Code, IFNULL((SELECT c.Nome FROM Clientes c WHERE c.Codigo = o.Code LIMIT 1), ''), "
                            "?, ? FROM temp.BloqueioVencido o "
                            "WHERE NOT EXISTS (SELECT 1 FROM Bloqueio b WHERE b.Codigo = o.Code)",
                            {AutomaticBlock, today});
        // Only rows marked exactly "Notas vencidas" are automatic; the text
        // columns compare without letter case, hence BINARY.
        AppDatabase.execute("DELETE FROM Bloqueio WHERE Observacao = ? COLLATE BINARY "
                            "AND PadCode(Codigo, 6) NOT IN (SELECT Code FROM temp.BloqueioVencido)",
                            {AutomaticBlock});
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

} // namespace core
