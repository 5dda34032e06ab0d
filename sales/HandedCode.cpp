/*
 * Opens a window by name, collects the code it leaves in a shared variable, and fills a code box
 * and a name box once the table confirms that code.
 */
#include "sales/HandedCode.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/ui/TextBox.h"

namespace sales {

std::string PickCode(const std::string& window, std::string& handOver, int width)
{
    // Clearing first keeps a code left by an earlier window from passing as this pick. With width
    // 3, "7" comes back as "007", the form the query then looks for.
    handOver.clear();
    core::OpenWindow(window);
    const std::string code = handOver.empty() ? std::string() : rt::PadCode(rt::Value(handOver), width);
    handOver.clear();
    return code;
}

bool TakeHandedRecord(const std::string& window, std::string& handOver, int width, const std::string& table,
                      ui::TextBox& code, ui::TextBox& name)
{
    const std::string picked = PickCode(window, handOver, width);
    if (picked.empty())
        return false;
    // `table` comes from code, never from typing.
    const db::Recordset row =
        core::AppDatabase.openQuery("SELECT Nome FROM \"" + table + "\" WHERE Codigo = ? LIMIT 1", {picked});
    if (row.eof())
        return false;
    const rt::Value nome = row.field("Nome");
    code.setText(picked);
    name.setText(nome.isNull() ? std::string() : nome.toText());
    return true;
}

} // namespace sales
