#include "core/Blocking.h"

#include <set>
#include <string>
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Services.h"

namespace core {

namespace {

constexpr const char* AutomaticBlock = "Notas vencidas";

} // namespace

bool BlockOverdueCustomers()
{
    const rt::Date today = rt::today();
    try {
        // Due date + grace days < today  <=>  due date < today - grace days.
        const rt::Date boundary = today.addDays(-static_cast<std::int64_t>(BlockGraceDays));
        db::Recordset overdueList = AppDatabase.openQuery(
            "SELECT Cliente FROM Nota WHERE Vencimento < ? AND Baixado = 'N' GROUP BY Cliente", {boundary});
        std::set<std::string> overdue;
        for (; !overdueList.eof(); overdueList.moveNext())
            overdue.insert(rt::PadCode(overdueList.field("Cliente"), 6));
        overdueList.close();

        db::Transaction transaction(AppDatabase);
        db::Recordset blocks = AppDatabase.openTable("Bloqueio");
        blocks.setIndex("Bloqueio1");
        for (const std::string& code : overdue) {
            blocks.seek("=", {code});
            if (!blocks.noMatch())
                continue;
            const rt::Value name = LookupFieldByKey("Nome", "Clientes", "Codigo", code, rt::Null{});
            blocks.addNew();
            blocks.set("Codigo", code);
            blocks.set("Nome", name.toText());
            blocks.set("Observacao", AutomaticBlock);
            blocks.set("Data", today);
            blocks.update();
        }
        blocks.close();

        // Only rows marked exactly "Notas vencidas" are automatic; the text
        // columns compare without letter case, so the test is made here.
        std::set<std::string> lifted;
        db::Recordset automatic = AppDatabase.openQuery(
            "SELECT Codigo, Observacao FROM Bloqueio WHERE Observacao = ?", {AutomaticBlock});
        for (; !automatic.eof(); automatic.moveNext()) {
            if (automatic.field("Observacao").toText() != AutomaticBlock)
                continue;
            const std::string code = rt::PadCode(automatic.field("Codigo"), 6);
            if (!overdue.contains(code))
                lifted.insert(automatic.field("Codigo").toText());
        }
        automatic.close();
        for (const std::string& code : lifted)
            AppDatabase.execute("DELETE FROM Bloqueio WHERE Codigo = ? AND Observacao = ? COLLATE BINARY",
                                {code, AutomaticBlock});

        transaction.commit();
    } catch (const db::Error& error) {
        ReportDatabaseFailure(error);
        ui::setMousePointer(ui::MousePointer::Default);
        return false;
    }
    ui::setMousePointer(ui::MousePointer::Default);
    return true;
}

} // namespace core
