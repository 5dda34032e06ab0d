#include "core/Readjustment.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/ShopDay.h"
#include "core/WorkstationDate.h"
#include "core/SqlRules.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Application.h"

namespace core {

namespace {

constexpr const char* ReadjustmentHistory = "004";
constexpr const char* ReadjustmentDescription = "Reajuste de Débitos Vencidos";
constexpr const char* EntrySeries = "LancCliente.Codigo2";
// Room for every page a large shop's readjustment changes (a million notes
// take about 80 MB); only the pages it touches take memory.
constexpr long long UpkeepCacheKib = 256 * 1024;

// A stored amount that may be Null, a number or number text; nothing when it
// is none of these.
std::optional<rt::Currency> AmountOf(const rt::Value& value)
{
    if (value.isNumeric())
        return value.toCurrency();
    if (value.isText()) {
        const std::string text = rt::Trim(value.toText());
        if (rt::IsNumeric(text))
            return rt::Currency::parse(text);
    }
    return std::nullopt;
}

// Integer division rounded half away from zero.
__int128 DivideRounded(__int128 numerator, __int128 denominator)
{
    const __int128 half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

void SetPointer(ui::MousePointer pointer)
{
    ui::Application::instance().setMousePointer(pointer);
}

// The shop's monthly rate and the day before which an open note's due date
// gets it charged interest: due date + grace days < today  <=>  due date <
// today - grace days. Null when the grace days are empty (the shop has not
// set them) or there is no parameters row: then no note is charged.
struct InterestRule {
    rt::Currency rate;
    rt::Value chargedBefore;
};

InterestRule ReadInterestRule(rt::Date today)
{
    InterestRule rule;
    db::Recordset parameters = AppDatabase.openQuery("SELECT Juros, DiasJuros FROM Parametros");
    if (!parameters.eof()) {
        rule.rate = AmountOf(parameters.field("Juros")).value_or(rt::Currency());
        const rt::Value grace = parameters.field("DiasJuros");
        if (!grace.isNull())
            rule.chargedBefore = rt::Value(today.addDays(-grace.toInt()));
    }
    parameters.close();
    return rule;
}

// The last upkeep day stored in the parameters row, read in the caller's
// transaction; none when it never ran or holds no date.
std::optional<rt::Date> StoredUpkeepDay()
{
    const rt::Value stored = AppDatabase.scalar("SELECT DataAtualizacao FROM Parametros");
    if (const auto day = stored.toDate())
        return day->date();
    if (stored.isText())
        return rt::Date::parseIso(rt::Left(stored.toText(), 10));
    return std::nullopt;
}

std::vector<DayNotLivedRepair>& DayNotLivedRepairs()
{
    static std::vector<DayNotLivedRepair> repairs;
    return repairs;
}

} // namespace

bool RegisterDayNotLivedRepair(DayNotLivedRepair repair)
{
    DayNotLivedRepairs().push_back(repair);
    return true;
}

bool UpkeepDayNotLived(std::optional<rt::Date> upkeepDay, rt::Date today)
{
    return upkeepDay && *upkeepDay > today.addDays(1);
}

const char* const CustomerInterestFailureText =
    "Ocorreu um erro no reajuste débitos do cliente e não foi possível completá-lo.";

rt::Currency NoteInterest(const rt::Value& amount, const rt::Value& paid, const rt::DateTime& dueDate,
                          rt::Date today, rt::Currency monthlyRatePercent, std::optional<rt::DateTime> lastPayment)
{
    const rt::Currency base = AmountOf(amount).value_or(rt::Currency()) - AmountOf(paid).value_or(rt::Currency());
    // A payment before the due date leaves the count at the due date.
    const rt::DateTime from = lastPayment && *lastPayment > dueDate ? *lastPayment : dueDate;
    // Whole days from there to today's midnight, the fraction dropped. A
    // payment dated after today (made at a station whose day had turned
    // already) leaves no day to charge, never a day to give back.
    std::int64_t days = from.date().daysUntil(today);
    if (from.secondsOfDay() > 0 && days > 0)
        days -= 1;
    if (days < 0)
        days = 0;
    // base and rate both carry four decimals: cents = base x days x rate / (30 x 100) / 10^6.
    const __int128 numerator = static_cast<__int128>(base.raw()) * days * monthlyRatePercent.raw();
    // Interest is owed by the customer, never to him.
    const __int128 cents = std::max<__int128>(0, DivideRounded(numerator, static_cast<__int128>(3000) * 1000000));
    return rt::Currency::fromRaw(static_cast<std::int64_t>(cents * (rt::Currency::Scale / 100)));
}

void DefineReadjustmentFunctions(const db::Database& database)
{
    using Type = db::FieldType;
    DefineCodeFunctions(database);
    // Valor, ValorPago, Vencimento, Juros, today, rate, last payment (Null:
    // none); a due date that is no date leaves the note's interest as it was.
    database.defineFunction(
        {"NoteInterest",
         {Type::Currency, Type::Currency, Type::DateTime, std::nullopt, Type::DateTime, Type::Currency,
          Type::DateTime},
         std::nullopt,
         [](const std::vector<rt::Value>& a) {
             const auto due = a[2].toDate();
             const auto today = a[4].toDate();
             if (!due || !today)
                 return a[3];
             return rt::Value(NoteInterest(a[0], a[1], *due, today->date(), a[5].toCurrency(), a[6].toDate()));
         }});
}

void RewriteOverdueInterest(const db::Database& database, rt::Date today, rt::Currency monthlyRatePercent,
                            const rt::Value& chargedBefore, const std::optional<std::string>& customer)
{
    // The upkeep finds the charged notes in the overdue notes' index and
    // rewrites them in the table's own order, so that each page is read and
    // changed once rather than once for each of its notes (a note's interest
    // depends on that note alone, so the order changes nothing in what is
    // written); one customer's are a range of the open notes' index. A note
    // whose interest is already today's (a second upkeep on one day) is left
    // alone: SQLite writes a page only when a row on it gets other bytes.
    //
    // Only a note some settlement reached in part has a last payment; it
    // carries a paid amount, and the reversal of its settlements takes that
    // away with the items. So the payments are read once, grouped, for the
    // charged notes that carry one (found in their own small index, their
    // items by their note, each settlement's day by its code), and each
    // note looks its day up there.
    const std::string notes = customer ? "Nota n INDEXED BY NotaAberta" : "Nota n INDEXED BY NotaVencida";
    const std::string partlyPaid = customer ? notes : "Nota n INDEXED BY NotaPagaEmParte";
    const std::string charged = customer ? "n.Baixado = 'N' AND n.Cliente = ?4 AND n.Vencimento < ?3"
                                         : "n.Vencimento < ?3 AND n.Baixado = 'N'";
    db::Params params{today, monthlyRatePercent, chargedBefore};
    if (customer)
        params.push_back(*customer);
    database.execute("WITH Pagamento AS MATERIALIZED (SELECT n.rowid AS Id, MAX(b.Processamento) AS Dia "
                     "FROM " + partlyPaid + " JOIN NotaBaixaItens i INDEXED BY NotaBaixaItensNota ON i.Nota = n.Codigo "
                     "JOIN NotaBaixa b ON b.Codigo = i.Codigo "
                     "WHERE " + charged + " AND n.ValorPago IS NOT NULL GROUP BY n.rowid) "
                     "UPDATE Nota SET Juros = NoteInterest(Valor, ValorPago, Vencimento, Juros, ?1, ?2, "
                     "CASE WHEN ValorPago IS NULL THEN NULL "
                     "ELSE (SELECT p.Dia FROM Pagamento p WHERE p.Id = Nota.rowid) END) "
                     "WHERE rowid IN (SELECT n.rowid FROM " + notes + " WHERE " + charged + ")",
                     params);
}

std::optional<rt::Currency> NoteInterestOn(const std::string& noteCode, rt::Date day)
{
    if (StoredUpkeepDay() == day)
        return std::nullopt;
    db::Recordset note = AppDatabase.openQuery(
        "SELECT Valor, ValorPago, Vencimento, (SELECT MAX(b.Processamento) FROM NotaBaixaItens i "
        "JOIN NotaBaixa b ON b.Codigo = i.Codigo WHERE i.Nota = Nota.Codigo) AS Pagamento FROM Nota WHERE Codigo = ?",
        {noteCode});
    if (note.eof())
        return std::nullopt;
    const auto due = note.field("Vencimento").toDate();
    const InterestRule rule = ReadInterestRule(day);
    if (!due || rule.chargedBefore.isNull() || due->date() >= rule.chargedBefore.toDate()->date())
        return rt::Currency();
    // As the rewrite reads it: a last payment only for a note that carries
    // a paid amount.
    const rt::Value paid = note.field("ValorPago");
    std::optional<rt::DateTime> lastPayment;
    if (!paid.isNull())
        lastPayment = note.field("Pagamento").toDate();
    return NoteInterest(note.field("Valor"), paid, *due, day, rule.rate, lastPayment);
}

void ReadjustCustomerInterest(const std::string& customerCode, const std::string& customerName)
{
    AppDatabase.requireTransaction("ReadjustCustomerInterest");
    // Two stations a day apart around midnight share the later day, as the
    // blocking does: a station whose day has not turned yet counts the
    // customer's interest to the day the upkeep already counted it to, so
    // that the notes do not lose a day until the next upkeep. A stored day
    // further ahead is no day the shop lived (the opening repairs it): the
    // interest is counted to this station's own day.
    const std::optional<rt::Date> upkeepDay = StoredUpkeepDay();
    const rt::Date own = InterestDay();
    const rt::Date today = upkeepDay && *upkeepDay == own.addDays(1) ? *upkeepDay : own;
    // The card sums the interest the notes hold as the upkeep summed it, up
    // to its day when that lies ahead: a rerun never takes off the card
    // interest that the notes still carry.
    const rt::Date summedBefore = upkeepDay && *upkeepDay > today ? *upkeepDay : today;
    // Through the customer's own entries: the history's index would walk
    // every customer's readjustment entry while the write lock is held. The
    // unary + keeps SQLite, which has no statistics, off that index.
    AppDatabase.execute("DELETE FROM LancCliente WHERE +Historico = ? AND Cliente = ?",
                        {ReadjustmentHistory, customerCode});
    // The upkeep's rule and grace days hold here too, so that a command never
    // charges a note the morning's upkeep left alone: after a payment the
    // customer owes what was owed less the money.
    const InterestRule rule = ReadInterestRule(today);
    DefineReadjustmentFunctions(AppDatabase);
    RewriteOverdueInterest(AppDatabase, today, rule.rate, rule.chargedBefore, customerCode);
    // As the upkeep sums: every open note past its due date, also one still
    // within the grace days, with the interest it holds.
    const rt::Value sum = AppDatabase.scalar(
        "SELECT SUM(Juros) FROM Nota WHERE Baixado = 'N' AND Cliente = ? AND Vencimento < ?",
        {customerCode, summedBefore});
    if (!sum.isNumeric())
        return;
    const rt::Value city = LookupFieldByKey("Cidade", "Clientes", "Codigo", customerCode, rt::Null{});
    const std::string number = rt::PadCode(rt::Value(NextCustomerEntryNumber()), 6);
    AppDatabase.execute("INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, "
                        "DescHistorico, Cidade) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {number, customerCode, customerName, sum.toCurrency().rounded(2), today, ReadjustmentHistory,
                         ReadjustmentDescription, city.toText()});
    MarkCodeIssued(AppDatabase, EntrySeries, number);
}

std::int32_t NextCustomerEntryNumber()
{
    // Numeric: a text maximum would stop at "999999" once the numbers grow a
    // digit. A number once issued is never issued again, even when its entry
    // was deleted since.
    const long long highest = HighestCode(AppDatabase, EntrySeries, "LancCliente", "Codigo2");
    if (highest <= 0)
        return 500001;
    return static_cast<std::int32_t>(highest + 1);
}

namespace {

// What an upkeep run on a day the shop has not lived (a station's date set
// ahead, since put right) left that today's upkeep would not put back by
// itself: the interest of the notes that were overdue on that day but are
// not today, the automatic blocks dated that day, and the blocking's
// boundary, which only ever moves on to a later day. The interest of the
// notes overdue today and the readjustment entries are rewritten by the run
// that follows, in the same transaction.
void UndoUpkeepOfDayNotLived(rt::Date upkeepDay, rt::Date today, const rt::Value& chargedBefore,
                             const std::vector<StationAhead>& stations)
{
    // Such a note was never charged before that run: a note carries no
    // interest until the upkeep charges it.
    if (!chargedBefore.isNull()) {
        const rt::Date chargedThen = upkeepDay.addDays(today.daysUntil(chargedBefore.toDate()->date()));
        AppDatabase.execute("UPDATE Nota SET Juros = NULL WHERE Baixado = 'N' AND Vencimento >= ? AND Vencimento < ? "
                            "AND Juros IS NOT NULL",
                            {chargedBefore, chargedThen});
    }
    AppDatabase.execute("UPDATE Bloqueio SET Data = ? WHERE Observacao = 'Notas vencidas' COLLATE BINARY AND Data > ?",
                        {today, today});
    // A state with no boundary is decided afresh over the whole shop by the
    // opening's blocking, on today's boundary.
    AppDatabase.execute("UPDATE BloqueioEstado SET Limite = NULL");
    // What the stations ahead stored then, and a cash closing one of them
    // stored under such a day.
    if (!stations.empty())
        for (const DayNotLivedRepair repair : DayNotLivedRepairs())
            repair(today, stations);
}

// This station itself, when its own upkeep stored a later day than `kept`
// (one till whose clock ran ahead, its clerk vouching for it, then put
// right): what it stored on those days was stored on days not lived too.
std::optional<StationAhead> OwnDayAhead(rt::Date kept)
{
    const std::string setter =
        rt::Trim(AppDatabase.scalar("SELECT EstacaoAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1").toText());
    const std::optional<rt::Date> upkeepDay = StoredUpkeepDay();
    if (setter.empty() || setter != StationPart() || !upkeepDay || *upkeepDay <= kept)
        return std::nullopt;
    return StationAhead{setter, *upkeepDay};
}

// Stores `today` as the shop's day (a manager's word here for an earlier day
// than the shop's marks the stations ahead: core/ShopDay.h) and gives the
// stations that keep overruled, each with the day it had set, this one
// included when its own upkeep lay ahead and a manager vouched for today.
std::vector<StationAhead> StoreDayAndFindStationsAhead(rt::Date today)
{
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    std::optional<StationAhead> own;
    if (record.confirmed == today && record.byManager)
        own = OwnDayAhead(today);
    const long long marksBefore = IssuedMark(AppDatabase, OverruledStationsTable);
    StoreShopDay(AppDatabase, today);
    std::vector<StationAhead> stations;
    db::Recordset marked = AppDatabase.openQuery(std::string("SELECT Estacao, Dia FROM ") + OverruledStationsTable +
                                                     " WHERE Numero > ? ORDER BY Numero",
                                                 {marksBefore});
    for (; !marked.eof(); marked.moveNext())
        if (const std::optional<rt::Date> day = StoredDay(marked.field("Dia")))
            stations.push_back({rt::Trim(marked.field("Estacao").toText()), *day});
    marked.close();
    if (own)
        stations.push_back(*own);
    return stations;
}

} // namespace

std::string WhatAKeepMoves(rt::Date kept)
{
    std::vector<StationAhead> stations;
    for (const auto& [station, day] : StationsAKeepOverrules(AppDatabase, kept))
        stations.push_back({station, day});
    if (const std::optional<StationAhead> own = OwnDayAhead(kept))
        stations.push_back(*own);
    struct Kind {
        const char* table;
        const char* dateField;
        const char* one;
        const char* many;
        const char* also;
    };
    // A readjustment entry is rewritten by the upkeep, never moved.
    const Kind kinds[] = {
        {"Venda", "Data", "venda", "vendas", ""},
        {"NotaBaixa", "Processamento", "baixa de notas", "baixas de notas", ""},
        {"LancCliente", "Processamento", "lançamento de clientes", "lançamentos de clientes", " AND Historico <> '004'"},
        {"LancCaixa", "Processamento", "lançamento no livro caixa", "lançamentos no livro caixa", ""},
        {"ContaPagarBaixa", "Data", "pagamento de contas a pagar", "pagamentos de contas a pagar", ""},
    };
    std::string moved;
    for (const StationAhead& s : stations) {
        std::string counts;
        for (const Kind& k : kinds) {
            const long long n =
                AppDatabase
                    .scalar(std::string("SELECT COUNT(*) FROM ") + k.table + " WHERE " + k.dateField + " >= ? AND " +
                                k.dateField + " < ? AND " + RowStationColumn + " = ?" + k.also,
                            {kept.addDays(1).toIso(), s.day.addDays(1).toIso(), s.station})
                    .toInt();
            if (n > 0)
                counts += (counts.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? k.one : k.many);
        }
        if (!counts.empty())
            moved += std::string(moved.empty() ? "" : " e ") + "pelo computador " + s.station + " (" + counts + ")";
    }
    std::string text;
    if (!moved.empty())
        text = "Passa para " + kept.toBr() + " o que foi gravado depois dele " + moved + ".";
    const std::optional<rt::Date> closed = StoredDay(AppDatabase.scalar("SELECT DataCaixa FROM Parametros"));
    if (closed && *closed > kept && ClosedBy(AppDatabase, stations))
        text += std::string(text.empty() ? "" : " ") + "O fechamento do caixa de " + closed->toBr() +
                " será desfeito.";
    return text;
}

bool ReadjustOverdueDebts(FrmProgresso& window)
{
    window.setTitulo("Reajuste de Débitos");
    SetPointer(ui::MousePointer::ArrowHourglass);
    try {
        // Read with the rest: a day that cannot be read ends the run said.
        const rt::Date today = InterestDay();
        DefineReadjustmentFunctions(AppDatabase);
        // A new day changes the interest of every overdue note, and those
        // notes lie on nearly every page of the notes' table: with SQLite's
        // small default cache the changed pages were spilled to the file in
        // the middle of the run, a journal sync before each spill, and read
        // back for the sums. Held until the commit, each page is journalled
        // and written once. Declared before the transaction, so the cache
        // shrinks only after the commit or the rollback.
        const db::LargerCache cache(AppDatabase, UpkeepCacheKib);
        db::Transaction transaction(AppDatabase);

        window.setStatus("Retirando lançamentos de reajuste de débitos...");
        AppDatabase.execute("DELETE FROM LancCliente WHERE Historico = ?", {ReadjustmentHistory});

        const InterestRule rule = ReadInterestRule(today);
        // The day not lived: the stored upkeep's, or a later one a station
        // overruled now confirmed or wrote on.
        std::optional<rt::Date> notLived = StoredUpkeepDay();
        if (const std::optional<rt::Date> known = ReadShopDay(AppDatabase).known; known && (!notLived || *known > *notLived))
            notLived = known;
        // Stored first: a manager's word here that keeps an earlier day marks
        // the stations ahead, whose rows of the days not lived the undoing
        // moves before the interest is counted again.
        const std::vector<StationAhead> ahead = StoreDayAndFindStationsAhead(today);
        if (notLived && *notLived > today && (UpkeepDayNotLived(notLived, today) || !ahead.empty()))
            UndoUpkeepOfDayNotLived(*notLived, today, rule.chargedBefore, ahead);

        window.setStatus("Reajustando débitos das notas vencidas...");
        RewriteOverdueInterest(AppDatabase, today, rule.rate, rule.chargedBefore);

        window.setStatus("Reefetuando lançamentos de reajuste de débitos...");
        // Every overdue customer counts, also one whose interest is all empty.
        const long long counter =
            AppDatabase.scalar("SELECT COUNT(*) FROM (SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
                               "GROUP BY Cliente)",
                               {today})
                .toInt();
        window.setMin(0);
        window.setMax(static_cast<double>(counter));
        // The entry number is read once and counted up in the customers'
        // order: the transaction holds the write lock, so no other
        // workstation numbers entries meanwhile. Customers whose interest is
        // all empty get no entry and take no number. The customers, their
        // codes and their sums of interest come from one walk of the
        // open-notes index (o), whose customer order groups them with no sort
        // (the overdue notes' index would need one, of codes in the
        // accent-folding collation); the notes it reads the interest from are
        // the pages the update above has just changed, still in the cache.
        // The sums are of four-decimal amounts rounded to the cent. The
        // customer's name and city come from one look-up of the register, the
        // first row with the code.
        const std::int32_t firstEntry = NextCustomerEntryNumber();
        const long long written = AppDatabase.execute(
            "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, DescHistorico, "
            "Cidade) "
            "SELECT PadCode(?1 + ROW_NUMBER() OVER (ORDER BY o.Cliente COLLATE DOLVEX_NOCASE) - 1, 6), o.Code, "
            "IFNULL(c.Nome, ''), RoundCents(o.Reajuste), ?2, ?3, ?4, IFNULL(c.Cidade, '') "
            "FROM (SELECT Cliente, PadCode(Cliente, 6) AS Code, SUM(Juros) AS Reajuste "
            "FROM Nota INDEXED BY NotaAberta WHERE Baixado = 'N' AND Vencimento < ?2 GROUP BY Cliente) o "
            "LEFT JOIN Clientes c ON c.rowid = (SELECT k.rowid FROM Clientes k WHERE k.Codigo = o.Code LIMIT 1) "
            "WHERE o.Reajuste IS NOT NULL",
            {firstEntry, today, ReadjustmentHistory, ReadjustmentDescription});
        if (window.Cancelado) {
            window.setProgresso(0);
            // Leaving the block rolls the transaction back.
            SetPointer(ui::MousePointer::Default);
            return false;
        }
        const rt::Value posted =
            AppDatabase.scalar("SELECT SUM(Valor) FROM LancCliente WHERE Historico = ?", {ReadjustmentHistory});
        const rt::Currency total = posted.isNumeric() ? posted.toCurrency() : rt::Currency();
        if (written > 0)
            MarkCodeIssued(AppDatabase, EntrySeries, firstEntry + written - 1);

        window.setProgresso(counter == 0 ? 1 : static_cast<double>(counter));
        if (window.Cancelado) {
            window.setProgresso(0);
            SetPointer(ui::MousePointer::Default);
            return false;
        }
        transaction.commit();
        SetPointer(ui::MousePointer::Default);
        window.setStatus("Pronto");

        MessageStyle = 64;
        if (counter < 1)
            MessageText = "Nenhuma ficha foi reajustada.";
        else
            MessageText = "Foram reajustadas " + std::to_string(counter) + " fichas financeiras com um total de R$ " +
                          rt::Format(total, "##,##0.00") + ".";
        ShowMessage();
        return true;
    } catch (const db::Error& error) {
        SetPointer(ui::MousePointer::Default);
        ReportDatabaseFailure(error);
        return false;
    }
}

} // namespace core
