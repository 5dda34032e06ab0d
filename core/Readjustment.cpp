#include "core/Readjustment.h"

#include <algorithm>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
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

} // namespace

rt::Currency NoteInterest(const rt::Value& amount, const rt::Value& paid, const rt::DateTime& dueDate,
                          rt::Date today, rt::Currency monthlyRatePercent)
{
    const rt::Currency base = AmountOf(amount).value_or(rt::Currency()) - AmountOf(paid).value_or(rt::Currency());
    // Whole days from the due date to today's midnight, the fraction dropped.
    std::int64_t days = dueDate.date().daysUntil(today);
    if (dueDate.secondsOfDay() > 0 && days > 0)
        days -= 1;
    // base and rate both carry four decimals: cents = base x days x rate / (30 x 100) / 10^6.
    const __int128 numerator = static_cast<__int128>(base.raw()) * days * monthlyRatePercent.raw();
    const __int128 cents = DivideRounded(numerator, static_cast<__int128>(3000) * 1000000);
    return rt::Currency::fromRaw(static_cast<std::int64_t>(cents * (rt::Currency::Scale / 100)));
}

std::int32_t NextCustomerEntryNumber()
{
    // Numeric maximum: a text maximum would stop at "999999" once the
    // numbers grow a digit.
    const rt::Value stored = AppDatabase.scalar(
        "SELECT MAX(CAST(Codigo2 AS INTEGER)) FROM LancCliente WHERE IsNumeric(Codigo2)");
    // A number once issued is never issued again, even when its entry was
    // deleted since.
    const long long highest = std::max(stored.isNumeric() ? stored.toInt() : 0LL, IssuedMark(AppDatabase, EntrySeries));
    if (highest <= 0)
        return 500001;
    return static_cast<std::int32_t>(highest + 1);
}

bool ReadjustOverdueDebts(FrmProgresso& window)
{
    const rt::Date today = rt::today();
    window.setTitulo("Reajuste de Débitos");
    SetPointer(ui::MousePointer::ArrowHourglass);
    try {
        db::Transaction transaction(AppDatabase);

        window.setStatus("Retirando lançamentos de reajuste de débitos...");
        AppDatabase.execute("DELETE FROM LancCliente WHERE Historico = ?", {ReadjustmentHistory});

        window.setStatus("Reajustando débitos das notas vencidas...");
        rt::Currency rate;
        std::optional<std::int64_t> graceDays;
        {
            db::Recordset parameters = AppDatabase.openQuery("SELECT Juros, DiasJuros FROM Parametros");
            if (!parameters.eof()) {
                rate = AmountOf(parameters.field("Juros")).value_or(rt::Currency());
                // Empty grace days charge no note: the shop has not set them.
                if (!parameters.field("DiasJuros").isNull())
                    graceDays = parameters.field("DiasJuros").toInt();
            }
            parameters.close();
        }
        // Due date + grace days < today  <=>  due date < today - grace days.
        db::Recordset notes = AppDatabase.openQuery(
            "SELECT Valor, ValorPago, Vencimento, Juros FROM Nota WHERE Vencimento < ? AND Baixado = 'N'",
            {graceDays ? rt::Value(today.addDays(-*graceDays)) : rt::Value()});
        for (; !notes.eof(); notes.moveNext()) {
            const auto due = notes.field("Vencimento").toDate();
            if (!due)
                continue;
            notes.edit();
            notes.set("Juros", NoteInterest(notes.field("Valor"), notes.field("ValorPago"), *due, today, rate));
            notes.update();
        }
        notes.close();

        window.setStatus("Reefetuando lançamentos de reajuste de débitos...");
        db::Recordset customers = AppDatabase.openQuery(
            "SELECT Cliente, SUM(Juros) AS Reajuste FROM Nota WHERE Vencimento < ? AND Baixado = 'N' "
            "GROUP BY Cliente ORDER BY Cliente",
            {today});
        rt::Currency total;
        int counter = 0;
        // The entry number is read once and counted up: the transaction holds
        // the write lock, so no other workstation numbers entries meanwhile.
        std::int32_t nextEntry = NextCustomerEntryNumber();
        std::string lastEntry;
        window.setMin(0);
        window.setMax(static_cast<double>(customers.recordCount()));
        for (;;) {
            if (window.Cancelado) {
                customers.close();
                window.setProgresso(0);
                // Leaving the block rolls the transaction back.
                SetPointer(ui::MousePointer::Default);
                return false;
            }
            if (customers.eof())
                break;
            const rt::Value readjustment = customers.field("Reajuste");
            if (readjustment.isNumeric()) {
                const std::string entry = rt::PadCode(rt::Value(nextEntry++), 6);
                const std::string code = rt::PadCode(customers.field("Cliente"), 6);
                const std::string name = LookupFieldByKey("Nome", "Clientes", "Codigo", code, rt::Null{}).toText();
                const rt::Currency amount = readjustment.toCurrency().rounded(2);
                const std::string city = LookupFieldByKey("Cidade", "Clientes", "Codigo", code, rt::Null{}).toText();
                AppDatabase.execute(
                    "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Historico, "
                    "DescHistorico, Cidade) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {entry, code, name, amount, today, ReadjustmentHistory, ReadjustmentDescription, city});
                lastEntry = entry;
                total += amount;
            }
            ++counter;
            window.setProgresso(counter);
            customers.moveNext();
        }
        customers.close();
        if (!lastEntry.empty())
            MarkCodeIssued(AppDatabase, EntrySeries, lastEntry);

        AppDatabase.execute("UPDATE Parametros SET DataAtualizacao = ?", {today});
        if (counter == 0)
            window.setProgresso(1);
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
