#include "core/WorkstationDate.h"

#include <string>

#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

std::optional<rt::Date> confirmedOn;   // the date a manager confirmed here
std::optional<rt::Date> askedOn;       // the date the clerk was told about

bool ManagerConfirms()
{
    const std::string levelBefore = UserLevel;
    const std::string nameBefore = SelectedUserName;
    SelectedUserName.clear();
    ui::form<FrmSenhaGeral>().show(ui::Modal);
    const bool manager = PasswordAccepted == "Sim" && (UserLevel == "1" || UserLevel == "2" || UserLevel == "3");
    // The manager's level serves this confirmation only.
    UserLevel = levelBefore;
    SelectedUserName = nameBefore;
    return manager;
}

} // namespace

std::optional<rt::Date> ShopLastKnownDate()
{
    if (!ParametersTable.isOpen() || ParametersTable.eof())
        return std::nullopt;
    const rt::Value stored = ParametersTable.field("DataAtualizacao");
    if (const auto day = stored.toDate())
        return day->date();
    if (stored.isText())
        if (const auto iso = rt::Date::parseIso(rt::Left(stored.toText(), 10)))
            return *iso;
    return std::nullopt;
}

bool WorkstationDateTrusted()
{
    const rt::Date today = rt::today();
    const std::optional<rt::Date> known = ShopLastKnownDate();
    // A day behind is another station's midnight, not a wrong date.
    const bool behind = known && today < known->addDays(-1);
    if (!known || (!behind && today <= known->addDays(DateLeadDays)) || confirmedOn == today)
        return true;
    if (askedOn == today)
        return false;
    askedOn = today;
    const std::int64_t apart = behind ? today.daysUntil(*known) : known->daysUntil(today);
    MessageStyle = 4 + 48;
    MessageText = "Atenção!!! A data deste computador (" + today.toBr() + ") está " + std::to_string(apart) +
                  (behind ? " dias atrás do" : " dias à frente do") + " último dia de trabalho da loja (" +
                  known->toBr() +
                  "). Com uma data errada, o reajuste de débitos e o bloqueio de clientes não serão feitos "
                  "por este computador até que um gerente confirme a data. Confira a data do computador." +
                  "\rUm gerente confirma que hoje é " + today.toBr() + "?";
    ShowMessage();
    if (MessageAnswer != ui::mb::Yes)
        return false;
    if (!ManagerConfirms()) {
        MessageStyle = 48;
        MessageText = "Atenção!!! Somente um gerente (nível 1 a 3) pode confirmar a data. O reajuste de débitos "
                      "e o bloqueio de clientes não serão feitos por este computador.";
        ShowMessage();
        return false;
    }
    confirmedOn = today;
    return true;
}

void ForgetWorkstationDate()
{
    confirmedOn.reset();
    askedOn.reset();
}

} // namespace core
