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
    const bool manager = PasswordAccepted == "Sim" && MayConfirmDate(UserLevel);
    // The manager's level serves this confirmation only.
    UserLevel = levelBefore;
    SelectedUserName = nameBefore;
    return manager;
}

// What a station whose date is not confirmed leaves undone, in the words
// the opening and the refusals share.
constexpr const char* NotDone =
    "o reajuste de débitos e o bloqueio de clientes não serão feitos por este computador, e nada que leve a data "
    "do dia será gravado (vendas, orçamentos, condicionais, baixas e estornos, lançamentos de clientes, manutenção "
    "de notas, fechamento e livro caixa, contas a pagar, lançamentos bancários, cheques, transferências e "
    "estoque)";

} // namespace

std::optional<rt::Date> StoredDay(const rt::Value& stored)
{
    if (const auto day = stored.toDate())
        return day->date();
    if (stored.isText())
        if (const auto iso = rt::Date::parseIso(rt::Left(stored.toText(), 10)))
            return *iso;
    return std::nullopt;
}

std::optional<rt::Date> ShopLastKnownDate()
{
    if (!ParametersTable.isOpen() || ParametersTable.eof())
        return std::nullopt;
    return StoredDay(ParametersTable.field("DataAtualizacao"));
}

bool DayTrusted(rt::Date today, std::optional<rt::Date> known)
{
    return !known || confirmedOn == today ||
           (today <= known->addDays(DateLeadDays) && today >= known->addDays(-DateBehindDays));
}

bool MayConfirmDate(const std::string& level)
{
    return level == "1" || level == "2";
}

bool WorkstationDateTrusted()
{
    const rt::Date today = rt::today();
    const std::optional<rt::Date> known = ShopLastKnownDate();
    if (DayTrusted(today, known))
        return true;
    if (askedOn == today)
        return false;
    askedOn = today;
    const auto apart = today.serial() - known->serial();
    MessageStyle = 4 + 48;
    MessageText = "Atenção!!! A data deste computador (" + today.toBr() + ") está " +
                  std::to_string(apart > 0 ? apart : -apart) + (apart > 0 ? " dias à frente do" : " dias antes do") +
                  " último dia de trabalho da loja (" + known->toBr() + "). Com uma data errada, " + NotDone +
                  " até que um gerente confirme a data. Confira a data do computador." +
                  "\rUm gerente confirma que hoje é " + today.toBr() + "?";
    ShowMessage();
    if (MessageAnswer != ui::mb::Yes)
        return false;
    if (!ManagerConfirms()) {
        MessageStyle = 48;
        MessageText = std::string("Atenção!!! Somente um gerente (nível 1 ou 2) pode confirmar a data. Sem a "
                                  "confirmação, ") + NotDone + ".";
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
