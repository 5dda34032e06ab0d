#include "core/WorkstationDate.h"

#include <map>
#include <string>

#include "core/Conversions.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

// How long a question answered spares the same question in the windows
// opened after it (and the writes they make): a clerk opening one window
// after another is asked once.
constexpr long long AskAgainSeconds = 600;

// When this program last asked, per station (tests play several stations in
// one program). Only spares a question; it never trusts anything.
std::map<std::string, rt::DateTime>& lastAskedByStation()
{
    static std::map<std::string, rt::DateTime> asked;
    return asked;
}


bool AskedJustNow(const rt::DateTime& now)
{
    const auto& asked = lastAskedByStation();
    const auto it = asked.find(StationId());
    if (it == asked.end())
        return false;
    const long long since = it->second.secondsUntil(now);
    return it->second.date() == now.date() && since >= 0 && since < AskAgainSeconds;
}

bool WithinADay(rt::Date today, rt::Date known)
{
    return today >= known.addDays(-DateBehindDays) && today <= known.addDays(DateAheadDays);
}

// The clock lies more than the allowance before the shop's latest trusted
// time: on the same day, a clock on time cannot be hours before a write
// already made.
bool BehindTheShop(const rt::DateTime& now, const std::optional<rt::DateTime>& latest)
{
    return latest && now.secondsUntil(*latest) > AllowanceBeforeSeconds;
}

// The time agrees with the shop's latest trusted time.
bool WithinTheHours(const rt::DateTime& now, const std::optional<rt::DateTime>& latest)
{
    if (!latest)
        return true;
    const long long since = latest->secondsUntil(now);
    return since >= -AllowanceBeforeSeconds && since < AllowanceAfterSeconds;
}

// Where only a manager may vouch for the clock's date, once its clerk typed
// it: a day a manager kept against this station, a day before the shop's,
// or further ahead than a clerk may say.
bool OnlyAManager(rt::Date today, const ShopDayRecord& record)
{
    return record.overruled || today < *record.known || today > record.known->addDays(DateLeadDays);
}

// What a station whose date is not confirmed leaves undone, in the words
// the questions and the refusals share.
constexpr const char* NotDone =
    "o reajuste de débitos e o bloqueio de clientes não serão feitos por este computador, e nada que leve a data "
    "do dia será gravado (vendas, orçamentos, condicionais, baixas e estornos, lançamentos de clientes, manutenção "
    "de notas, fechamento e livro caixa, contas a pagar, lançamentos bancários, cheques, transferências e "
    "estoque)";

constexpr const char* TypeTodayPrompt =
    "Digite a data de hoje (dd/mm/aaaa), como está no calendário, para confirmar a data deste computador.";

void SayOnlyAManager()
{
    ShowMessage(48, std::string("Atenção!!! Somente um gerente (nível 1 ou 2) pode confirmar a data. Sem a "
                                "confirmação, ") + NotDone + ".");
}

// The manager's name and password; the manager's name when one confirmed.
std::optional<std::string> ManagerConfirms()
{
    const std::string levelBefore = UserLevel;
    const std::string nameBefore = SelectedUserName;
    SelectedUserName.clear();
    ui::form<FrmSenhaGeral>().show(ui::Modal);
    const bool manager = PasswordAccepted == "Sim" && MayConfirmDate(UserLevel);
    const std::string managerName = SelectedUserName;
    // The manager's level serves this confirmation only.
    UserLevel = levelBefore;
    SelectedUserName = nameBefore;
    if (!manager)
        return std::nullopt;
    return managerName.empty() ? std::string("Gerente") : managerName;
}

// The question only a manager answers, once the clerk typed the clock's
// date; true when one confirmed (stored).
bool ManagerQuestion(const rt::DateTime& now, const ShopDayRecord& record)
{
    const rt::Date today = now.date();
    const auto apart = today.serial() - record.known->serial();
    std::string text = "Atenção!!! ";
    if (record.overruled)
        text += "Um gerente manteve " + (record.keptDay ? record.keptDay->toBr() : record.known->toBr()) +
                " como o dia da loja contra o dia que este computador tinha gravado. ";
    if (apart != 0)
        text += "A data deste computador (" + today.toBr() + ") está " + std::to_string(apart > 0 ? apart : -apart) +
                (apart == 1 || apart == -1 ? " dia" : " dias") + (apart > 0 ? " à frente do" : " antes do") +
                " último dia de trabalho da loja (" + record.known->toBr() + "). ";
    text += std::string("Sem a confirmação de um gerente, ") + NotDone + ".";
    if (today < record.known->addDays(-DateBehindDays))
        text += " Confirmada, " + today.toBr() + " passa a ser o dia da loja, e os computadores que gravaram um dia "
                "depois dele deixam de gravar até que a sua data seja corrigida.";
    MessageStyle = 4 + 48;
    MessageText = text + "\rUm gerente confirma que hoje é " + today.toBr() + "?";
    ShowMessage();
    if (MessageAnswer != ui::mb::Yes)
        return false;
    const std::optional<std::string> manager = ManagerConfirms();
    if (!manager) {
        SayOnlyAManager();
        return false;
    }
    return StoreConfirmation(now, today, *manager);
}

// The clerk types today's date; true when the station is trusted after it
// (its clock's date typed, and a manager's word where one is needed).
bool Ask(const rt::DateTime& now)
{
    lastAskedByStation()[StationId()] = now;
    const rt::Date today = now.date();
    const std::string typed = rt::Trim(ui::InputBox(TypeTodayPrompt, MessageTitle));
    if (typed.empty())
        return false;
    const std::optional<rt::Date> day = TypedShopDate(typed);
    if (!day) {
        ShowMessage(48, "Data inválida. Digite a data no formato 'dd/mm/aaaa'. A data deste computador não foi "
                        "confirmada.");
        return false;
    }
    if (*day != today) {
        if (!NoteClockFoundWrong(today, *day))
            return false;
        ShowMessage(48, "Atenção!!! A data deste computador (" + today.toBr() + ") não é a de hoje (" + day->toBr() +
                            "): " + NotDone + " até que a data do computador seja corrigida. Confira a data do "
                            "computador.");
        return false;
    }
    // Read again: another station may have stored a day meanwhile.
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    if (!record.known)
        return true;
    if (OnlyAManager(today, record))
        return ManagerQuestion(now, record);
    // The date is the clock's, but its time lies hours before a write the
    // shop already made today: the clock is behind, whatever the date.
    if (BehindTheShop(now, record.latest)) {
        if (!NoteClockFoundWrong(today, today))
            return false;
        ShowMessage(48, "Atenção!!! A hora deste computador (" + rt::Format(rt::Value(now), "dd/mm/yyyy hh:mm") +
                            ") está antes da última gravação da loja (" +
                            rt::Format(rt::Value(*record.latest), "dd/mm/yyyy hh:mm") + "): " + NotDone +
                            " até que a data e a hora do computador sejam corrigidas. Confira a data e a hora do "
                            "computador.");
        return false;
    }
    return StoreConfirmation(now, today, std::string());
}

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

DateStanding Standing(rt::DateTime now, const ShopDayRecord& record)
{
    if (!record.known)
        return DateStanding::Trusted;
    const rt::Date today = now.date();
    const DateStanding asked = OnlyAManager(today, record) ? DateStanding::ManagerQuestion : DateStanding::ClerkQuestion;
    // A word given for the clock's day holds from the time it was given on:
    // a clock set back onto that day, hours before the station's own latest
    // trusted time, is not the day vouched for (a manager's old word would
    // keep that day against the days the shop worked since).
    const bool wentBack = record.ownLatest && now.secondsUntil(*record.ownLatest) > AllowanceBeforeSeconds;
    // A manager's word holds against a later shop's day only while no
    // station has confirmed a day since (a till ahead whose clerk typed its
    // clock's date after it): the shop's day moved again, and a manager
    // decides again.
    if (record.confirmed == today && record.byManager && !wentBack &&
        (record.ownWord >= record.lastWord || today >= record.known->addDays(-DateBehindDays)))
        return DateStanding::Trusted;
    // Its clerk said its clock was wrong, and no date typed here since was
    // the clock's.
    if (record.wrongDay)
        return asked;
    // A clerk's word holds while the clock is not hours behind what the shop
    // wrote since (a clock set back onto the day its clerk confirmed).
    if (record.confirmed == today && today >= *record.known && !wentBack && !BehindTheShop(now, record.latest))
        return DateStanding::Trusted;
    // Its clock went back past a day it worked on.
    if (record.ownLatest && record.ownLatest->date() > today)
        return asked;
    if (WithinADay(today, *record.known) && WithinTheHours(now, record.latest))
        return DateStanding::Trusted;
    return asked;
}

bool DayTrusted(rt::DateTime now, const ShopDayRecord& record)
{
    return Standing(now, record) == DateStanding::Trusted;
}

bool MayConfirmDate(const std::string& level)
{
    return level == "1" || level == "2";
}

bool WorkstationDateTrusted()
{
    const rt::DateTime now = rt::now();
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    if (DayTrusted(now, record)) {
        // Its clock put right: a manager's word against it is over.
        if (record.overruled && WithinADay(now.date(), *record.known))
            ClearOwnMark();
        return true;
    }
    if (AskedJustNow(now))
        return false;
    return Ask(now);
}

bool AskBeforeWrite()
{
    const rt::DateTime now = rt::now();
    if (DayTrusted(now, ReadShopDay(AppDatabase)) || AskedJustNow(now))
        return false;
    return Ask(now);
}

std::optional<std::string> DateRefusal(rt::DateTime now, const ShopDayRecord& record)
{
    const DateStanding standing = Standing(now, record);
    if (standing == DateStanding::Trusted)
        return std::nullopt;
    const rt::Date today = now.date();
    std::string sentence = "Atenção!!! A data deste computador (" + today.toBr() + ") não foi confirmada" +
                           (standing == DateStanding::ManagerQuestion ? " por um gerente" : "") + ": ";
    if (record.overruled) {
        sentence += "um gerente manteve " + (record.keptDay ? record.keptDay->toBr() : record.known->toBr()) +
                    " como o dia da loja contra o dia que este computador tinha gravado, e o último dia de trabalho "
                    "da loja é " + record.known->toBr() + ". Este computador não grava nada que leve a data do dia "
                    "enquanto a sua data não for corrigida. Nada foi gravado. Confira a data do computador.";
    } else if (record.wrongDay == today && record.typedDay == today) {
        sentence += "a hora deste computador está antes da última gravação da loja. Este computador não grava nada "
                    "que leve a data do dia enquanto a sua data e a sua hora não forem corrigidas. Nada foi gravado. "
                    "Confira a data e a hora do computador.";
    } else if (record.wrongDay == today) {
        sentence += "o funcionário deste computador digitou " + (record.typedDay ? record.typedDay->toBr() : "outra data") +
                    " como a data de hoje. Este computador não grava nada que leve a data do dia enquanto a sua data "
                    "não for corrigida. Nada foi gravado. Confira a data do computador.";
    } else {
        sentence += "o último dia de trabalho da loja é " + record.known->toBr() +
                    ". Enquanto a data não for confirmada, este computador não grava nada que leve a data do dia. "
                    "Nada foi gravado. Confira a data do computador; se ela estiver certa, digite a data de hoje "
                    "quando ela for pedida.";
    }
    return sentence;
}

void SayDateRefusal(const std::string& sentence)
{
    ShowMessage(48, sentence);
}

void ForgetWorkstationDate()
{
    lastAskedByStation().clear();
}

} // namespace core
