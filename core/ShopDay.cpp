#include "core/ShopDay.h"

#include <limits>
#include <vector>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/RunningCommand.h"

namespace core {

namespace {

int undated = 0;

// A stamp of the station's time is written at most this often: a write a
// quarter of an hour after the last keeps the shop's latest time close
// enough for the midnight allowance.
constexpr long long StampEverySeconds = 15 * 60;


std::optional<rt::DateTime> StoredTime(const rt::Value& stored)
{
    if (const auto time = stored.toDate())
        return *time;
    if (stored.isText())
        return rt::DateTime::parse(stored.toText());
    return std::nullopt;
}

// The refusal a write on `database` gets now; a write let through inside a
// transaction stamps the station's time. The gate is asked right after the
// write's BEGIN IMMEDIATE, with the transaction counted as begun (so the
// stamp goes with the write, rolled back with it), or right before a lone
// statement (which stamps nothing).
std::optional<std::string> RefusalOn(const db::Database& database)
{
    if (undated > 0)
        return std::nullopt;
    const rt::DateTime now = rt::now();
    const ShopDayRecord record = ReadShopDay(database);
    std::optional<std::string> refusal = DateRefusal(now, record);
    // Stamped only inside a write's transaction, committed or rolled back
    // with it: a lone statement's stamp would be a write of its own that
    // stands when the statement fails.
    if (!refusal && record.known && database.inTransaction())
        NoteTrustedWrite(database, now, record);
    return refusal;
}

// Every program that links the core writes through the gate, whatever
// window or routine opened the file: the shop's file is the one that holds
// the parameters row.
[[maybe_unused]] const bool guarded = [] {
    GuardShopDay();
    return true;
}();

struct StationRow {
    std::string station;
    std::optional<rt::Date> confirmed;
    std::optional<rt::DateTime> latest;
};

std::vector<StationRow> StationRows(const db::Database& database)
{
    std::vector<StationRow> rows;
    db::Recordset r = database.openQuery(std::string("SELECT Estacao, Confirmado, Hora FROM ") + StationDatesTable);
    for (; !r.eof(); r.moveNext())
        rows.push_back({rt::Trim(r.field("Estacao").toText()), StoredDay(r.field("Confirmado")),
                        StoredTime(r.field("Hora"))});
    return rows;
}

// The number a word or a stored day takes, of the words' code series. A
// row numbered above the series was not numbered here (a file altered by
// hand, a crafted row): it is damaged, read as unnumbered and its number
// taken off, so that it cannot outvote every word given after it.
long long NextWordNumber(const db::Database& database)
{
    const long long issued = IssuedMark(database, StationDatesTable);
    database.execute(std::string("UPDATE ") + StationDatesTable + " SET Numero = NULL WHERE Numero > ?", {issued});
    MarkCodeIssued(database, StationDatesTable, issued + 1);
    return issued + 1;
}

// The station's own row: its words on its date and its time.
void WriteOwnRow(const db::Database& database, const std::string& assignments, const std::vector<rt::Value>& values)
{
    std::vector<rt::Value> bound{StationPart()};
    bound.insert(bound.end(), values.begin(), values.end());
    database.execute(std::string("INSERT OR IGNORE INTO ") + StationDatesTable + " (Estacao) VALUES (?)",
                     {bound.front()});
    std::vector<rt::Value> update(values);
    update.push_back(bound.front());
    database.execute(std::string("UPDATE ") + StationDatesTable + " SET " + assignments + " WHERE Estacao = ?", update);
}

// One write of the station's own words, said when it fails, under the
// command name `command`.
template <class Write> bool OwnWrite(const char* command, Write write)
{
    // Written under a name of their own, whatever window is open; the time a
    // trusted write stamps goes with that write.
    const ui::RunningCommand running("Dolvex", command);
    try {
        const UndatedWrite ownWords;
        db::Transaction transaction(AppDatabase);
        write();
        transaction.commit();
        return true;
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        return false;
    }
}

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
    record.upkeepDay = StoredDay(database.scalar("SELECT DataAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1"));
    record.known = record.upkeepDay;
    const auto later = [](std::optional<rt::Date>& day, const std::optional<rt::Date>& other) {
        if (other && (!day || *other > *day))
            day = other;
    };
    if (database.tableExists(StationDatesTable)) {
        const std::string own = StationPart();
        db::Recordset r = database.openQuery(std::string("SELECT Estacao, Confirmado, Gerente, Hora, Errado, "
                                                         "Digitado, Numero FROM ") + StationDatesTable);
        for (; !r.eof(); r.moveNext()) {
            const std::optional<rt::Date> confirmed = StoredDay(r.field("Confirmado"));
            const std::optional<rt::DateTime> latest = StoredTime(r.field("Hora"));
            later(record.known, confirmed);
            // A number above its series' (a damaged row) is cleared by the
            // next word numbered (NextWordNumber), inside that word's write.
            const long long number = r.field("Numero").isNull() ? 0 : r.field("Numero").toInt();
            if (number > record.lastWord)
                record.lastWord = number;
            if (latest) {
                later(record.known, latest->date());
                if (!record.latest || *latest > *record.latest)
                    record.latest = latest;
            }
            if (rt::Trim(r.field("Estacao").toText()) != own)
                continue;
            record.confirmed = confirmed;
            record.ownWord = number;
            record.byManager = !rt::Trim(r.field("Gerente").toText()).empty();
            record.ownLatest = latest;
            record.wrongDay = StoredDay(r.field("Errado"));
            record.typedDay = StoredDay(r.field("Digitado"));
        }
    }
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

std::vector<std::pair<std::string, rt::Date>> StationsAKeepOverrules(const db::Database& database, rt::Date day)
{
    const std::string own = StationPart();
    const ShopDayRecord record = ReadShopDay(database);
    std::vector<std::pair<std::string, rt::Date>> ahead;
    for (const StationRow& row : StationRows(database)) {
        std::optional<rt::Date> its = row.confirmed;
        if (row.latest && (!its || row.latest->date() > *its))
            its = row.latest->date();
        if (row.station != own && its && *its > day)
            ahead.emplace_back(row.station, *its);
    }
    const std::string setter =
        rt::Trim(database.scalar("SELECT EstacaoAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1").toText());
    // A file of an earlier build does not know who set its day.
    if (!setter.empty() && setter != own && record.upkeepDay && *record.upkeepDay > day) {
        bool listed = false;
        for (auto& [station, itsDay] : ahead)
            if (station == setter) {
                listed = true;
                if (*record.upkeepDay > itsDay)
                    itsDay = *record.upkeepDay;
            }
        if (!listed)
            ahead.emplace_back(setter, *record.upkeepDay);
    }
    return ahead;
}

bool KeepPending(const ShopDayRecord& record, rt::Date today)
{
    return record.confirmed == today && record.byManager && record.known && today < *record.known;
}

void StoreShopDay(const db::Database& database, rt::Date day)
{
    const std::string own = StationPart();
    const ShopDayRecord record = ReadShopDay(database);
    // A manager's word for `day` here, against any later shop's day (the
    // next one too: a clock a day ahead is caught where it passed the day):
    // that day is kept, and every station whose day lay after it is marked,
    // its word and time taken back, so that none of them sets the shop's day
    // again until its clock is put right.
    if (KeepPending(record, day)) {
        const std::string manager = rt::Trim(database.scalar(std::string("SELECT Gerente FROM ") + StationDatesTable +
                                                                 " WHERE Estacao = ?", {own}).toText());
        for (const auto& [station, itsDay] : StationsAKeepOverrules(database, day)) {
            const long long number = IssuedMark(database, OverruledStationsTable) + 1;
            MarkCodeIssued(database, OverruledStationsTable, number);
            database.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?", {station});
            database.execute(std::string("INSERT INTO ") + OverruledStationsTable +
                                 " (Estacao, Dia, DiaMantido, Gerente, Numero) VALUES (?, ?, ?, ?, ?)",
                             {station, itsDay, day, manager, number});
            database.execute(std::string("UPDATE ") + StationDatesTable +
                                 " SET Confirmado = NULL, Gerente = NULL, Hora = NULL, Numero = NULL WHERE Estacao = ?",
                             {station});
        }
        // Its own time, where its clock had run ahead before, is the kept day's.
        database.execute(std::string("UPDATE ") + StationDatesTable + " SET Hora = ? WHERE Estacao = ?",
                         {rt::now(), own});
    }
    database.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?", {own});
    database.execute("UPDATE Parametros SET DataAtualizacao = ?, EstacaoAtualizacao = ?", {day, own});
    // The day stored takes a number of the words' series: a manager's word
    // given before it, at any station, no longer holds against the shop's
    // day once that day has moved past it (a station trusted without a word
    // moves it too).
    if (database.tableExists(StationDatesTable))
        WriteOwnRow(database, "Numero = ?", {NextWordNumber(database)});
}

void ClearOwnMark()
{
    OwnWrite("StationDate", [] {
        AppDatabase.execute(std::string("DELETE FROM ") + OverruledStationsTable + " WHERE Estacao = ?",
                            {StationPart()});
        AppDatabase.execute(std::string("UPDATE ") + StationDatesTable +
                                " SET Errado = NULL, Digitado = NULL WHERE Estacao = ?",
                            {StationPart()});
    });
}

bool StoreConfirmation(rt::DateTime now, rt::Date day, const std::string& manager)
{
    // The word given now is the station's latest time: a later time stamped
    // before came from its clock while it was wrong.
    // Each word takes a number of its own series, so that the order of the
    // stations' words is known whatever their clocks said.
    return OwnWrite("StationDate", [&] {
        const long long number = NextWordNumber(AppDatabase);
        WriteOwnRow(AppDatabase, "Confirmado = ?, Gerente = ?, Hora = ?, Numero = ?, Errado = NULL, Digitado = NULL",
                    {day, manager, now, number});
    });
}

bool NoteClockFoundWrong(rt::Date day, rt::Date typed)
{
    // A name of its own: it reads nothing before it writes, as a word that
    // takes a number does.
    return OwnWrite("ClockFoundWrong", [&] { WriteOwnRow(AppDatabase, "Errado = ?, Digitado = ?", {day, typed}); });
}

void NoteTrustedWrite(const db::Database& database, rt::DateTime now, const ShopDayRecord& record)
{
    if (record.ownLatest) {
        const long long since = record.ownLatest->secondsUntil(now);
        // The time stays the latest the station wrote at.
        if (since < StampEverySeconds)
            return;
    }
    if (!database.tableExists(StationDatesTable))
        return;
    WriteOwnRow(database, "Hora = ?", {now});
}

void GuardShopDay()
{
    db::setWriteGate([](const std::string& file) { return RefusalOn(db::Database::open(file)); });
    db::setBeforeWrite(AskBeforeShopWrite);
}

void AskBeforeShopWrite(const std::string& file)
{
    // Only the shop's own file asks, and only with nothing of it open: the
    // question speaks to the clerk and writes the answer.
    if (undated > 0 || !AppDatabase.isOpen() || AppDatabase.path() != file || AppDatabase.inTransaction())
        return;
    // The question waits for the clerk as a modal window does: his answer,
    // and the word, the upkeep and the blocking it lets run, are an action
    // of his own, each stored or failed whole apart from the command whose
    // write asked, which goes on afterwards as it would at a window opened
    // then. Asked or not, the write goes on only once the upkeep of the
    // station's day is stored: no money at an interest it did not bring.
    const ui::RunningCommand::ClerkWait answering;
    const bool answered = AskBeforeWrite();
    if (const std::optional<std::string> refusal = BringUpkeepToDay(answered))
        throw db::Error(db::err::WriteRefused, *refusal);
}

std::optional<std::string> ShopDayRefusal()
{
    return RefusalOn(AppDatabase);
}

rt::Date InterestDay()
{
    const rt::DateTime now = rt::now();
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    if (DayTrusted(now, record) || now.date() < *record.known)
        return now.date();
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
