#include "core/ShopDay.h"

#include "core/Globals.h"
#include "core/WorkstationDate.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"

namespace core {

namespace {

int undated = 0;

// The shop's last known day as stored now in `database` (the parameters row
// the opening reads: the first by Parametros1); none when the file has no
// such row or day. A read that fails is the write's failure, never a day
// unknown.
std::optional<rt::Date> StoredLastKnownDay(const db::Database& database)
{
    if (!database.isOpen() || !database.tableExists("Parametros"))
        return std::nullopt;
    return StoredDay(database.scalar("SELECT DataAtualizacao FROM Parametros ORDER BY Titulo LIMIT 1"));
}

// The refusal a write on `database` gets now.
std::optional<std::string> RefusalOn(const db::Database& database)
{
    if (undated > 0)
        return std::nullopt;
    const rt::Date today = rt::today();
    const std::optional<rt::Date> known = StoredLastKnownDay(database);
    if (DayTrusted(today, known))
        return std::nullopt;
    return "Atenção!!! A data deste computador (" + today.toBr() +
           ") não foi confirmada por um gerente: o último dia de trabalho da loja é " + known->toBr() +
           ". Enquanto a data não for confirmada, este computador não grava nada que leve a data do dia. "
           "Nada foi gravado. Confira a data do computador e abra o programa novamente.";
}

// Every program that links the core writes through the gate, whatever
// window or routine opened the file: the shop's file is the one that holds
// the parameters row.
[[maybe_unused]] const bool guarded = [] {
    GuardShopDay();
    return true;
}();

} // namespace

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
    const std::optional<rt::Date> known = StoredLastKnownDay(AppDatabase);
    if (DayTrusted(today, known) || today < *known)
        return today;
    return *known;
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
