#include "core/ShopDay.h"

#include "core/CodeSeries.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

int undated = 0;

// The refusal a write on `database` gets now.
std::optional<std::string> RefusalOn(const db::Database& database)
{
    if (undated > 0)
        return std::nullopt;
    return DateRefusal(rt::today(), ReadShopDay(database));
}

// Every program that links the core writes through the gate, whatever
// window or routine opened the file: the shop's file is the one that holds
// the parameters row.
[[maybe_unused]] const bool guarded = [] {
    GuardShopDay();
    return true;
}();

} // namespace

std::string StationPart()
{
    const std::string& id = StationId();
    return id.substr(0, id.find('#'));
}

ShopDayRecord ReadShopDay(const db::Database& database)
{
    // A read that fails is the write's failure, never a day unknown.
    ShopDayRecord record;
    if (!database.isOpen() || !database.tableExists("Parametros"))
        return record;
    // The parameters row the opening reads: the first by Parametros1.
    record.known = StoredDay(database.scalar("SELECT DataAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1"));
    if (!record.known || !database.tableExists(OverruledStationsTable))
        return record;
    db::Recordset mark = database.openQuery(
        std::string("SELECT Numero, DiaMantido FROM ") + OverruledStationsTable + " WHERE Estacao = ? LIMIT 1",
        {StationPart()});
    if (!mark.eof()) {
        record.overruled = mark.field("Numero").isNull() ? 0 : mark.field("Numero").toInt();
        record.keptDay = StoredDay(mark.field("DiaMantido"));
    }
    return record;
}

void StoreShopDay(const db::Database& database, rt::Date day)
{
    const std::string own = StationPart();
    const std::optional<rt::Date> stored =
        StoredDay(database.scalar("SELECT DataAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1"));
    if (const std::optional<KeptDay> kept = DayKeptHere(day);
        kept && stored && day < stored->addDays(-DateBehindDays)) {
        const std::string setter =
            rt::Trim(database.scalar("SELECT EstacaoAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1").toText());
        // A file of an earlier build does not know who set its day.
        if (!setter.empty() && setter != own) {
            const long long number = IssuedMark(database, OverruledStationsTable) + 1;
            MarkCodeIssued(database, OverruledStationsTable, number);
            database.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?", {setter});
            database.execute(std::string("INSERT INTO ") + OverruledStationsTable +
                                 " (Estacao, Dia, DiaMantido, Gerente, Numero) VALUES (?, ?, ?, ?, ?)",
                             {setter, *stored, day, kept->manager, number});
        }
    }
    database.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?", {own});
    database.execute("UPDATE Parametros SET DataAtualizacao = ?, EstacaoAtualizacao = ?", {day, own});
}

void ClearOwnMark()
{
    try {
        const UndatedWrite markOnly;
        db::Transaction transaction(AppDatabase);
        AppDatabase.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?",
                            {StationPart()});
        transaction.commit();
    } catch (const db::Error&) {
    }
}

void GuardShopDay()
{
    db::setWriteGate([](const std::string& file) { return RefusalOn(db::Database::open(file)); });
}

std::optional<std::string> ShopDayRefusal()
{
    return RefusalOn(AppDatabase);
}

rt::Date InterestDay()
{
    const rt::Date today = rt::today();
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    if (DayTrusted(today, record) || today < *record.known)
        return today;
    return *record.known;
}

UndatedWrite::UndatedWrite()
{
    ++undated;
}

UndatedWrite::~UndatedWrite()
{
    --undated;
}

} // namespace core
