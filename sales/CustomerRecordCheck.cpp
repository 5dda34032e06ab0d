/*
 * Rereads the customer's row on each pass of a loop that ends when the record is complete, no row
 * is found, or the clerk declines to update it.
 */
#include "sales/CustomerRecordCheck.h"

#include <optional>

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"

namespace sales {

namespace {

const std::string CR = "\r";

// Nothing when no customer has the code; otherwise whether its record is complete.
std::optional<bool> RecordComplete(const std::string& code)
{
    const db::Recordset row =
        core::AppDatabase.openQuery("SELECT Cidade, DataCadastro FROM Clientes WHERE Codigo = ? LIMIT 1", {code});
    if (row.eof())
        return std::nullopt;
    // A city that holds nothing at all counts as missing, as an empty one does.
    const rt::Value city = row.field("Cidade");
    const std::string cityText = rt::Trim(city.toText());
    // Tested after trimming, so " . " counts as missing just as "." does; a registration date that
    // does not convert also makes the record incomplete.
    return !city.isNull() && !cityText.empty() && cityText != "." && row.field("DataCadastro").toDate().has_value();
}

} // namespace

bool CheckCustomerRecord(const std::string& customerCode, int questionStyle)
{
    if (customerCode.empty())
        return false;
    for (;;) {
        // Read again after each visit to the register, where the record may have been completed or
        // removed.
        const std::optional<bool> complete = RecordComplete(customerCode);
        if (!complete)
            return false;
        if (*complete)
            return true;
        const std::string question = std::string("Atenção!!!") + CR + CR +
                                     "O cadastro deste cliente está incompleto. Atualize-o e preencha no mínimo os "
                                     "campos referente ao endereço e a cidade." +
                                     CR + CR + "Deseja atualizar os dados deste cliente agora?";
        // 6 is the Yes answer; any other leaves the record incomplete.
        if (core::ShowMessage(static_cast<std::int16_t>(questionStyle), question) != 6)
            return false;
        core::SelectedCustomerCode.clear();
        // The loop relies on this returning only once the window closes, or the question would
        // reappear at once.
        core::OpenWindow("FrmCliente");
    }
}

} // namespace sales
