/*
 * Tells whether a parameters row is in use by going through a fixed list of fields and stopping at
 * the first that holds something.
 */
#include "core/ParametersRow.h"

#include <string>

#include "platform/db/Recordset.h"

namespace core {

const std::vector<const char*>& EditedParameterFields()
{
    static const std::vector<const char*> fields = {"Titulo",       "Padrao",         "Default",
                                                    "DiasBloqueio", "Juros",          "LocalPagamento",
                                                    "Instrucoes",   "MensagemRodape", "EmpresaPadrao"};
    return fields;
}

bool HoldsParameters(const db::Recordset& row)
{
    for (const std::string name : EditedParameterFields()) {
        const rt::Value value = row.field(name);
        const bool option = name == "Padrao" || name == "Default";
        // The two options count only when true; another field counts unless null or empty text, so
        // a numeric 0 in Juros counts.
        if (option ? value.toBool() : !(value.isNull() || (value.isText() && value.toText().empty())))
            return true;
    }
    return false;
}

} // namespace core
