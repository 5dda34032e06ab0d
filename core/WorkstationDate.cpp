#include "core/WorkstationDate.h"

#include <map>
#include <string>

#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/Consent.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

// How long a question answered spares the same question in the windows
// opened after it (and the writes they make): a clerk opening one window
// after another is asked once. Only an answer spares it: a slip, an empty
// box, Esc or a manager's No leave it to the next window or write.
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

// The station is on the day before the shop's, its clock within the hour
// before the shop's latest trusted time: two clocks a little apart around
// midnight, one past it. A clock hours behind, or a day, is not.
bool MidnightPair(const rt::DateTime& now, const ShopDayRecord& record)
{
    if (now.date() != record.known->addDays(-1) || !record.latest)
        return false;
    const long long before = now.secondsUntil(*record.latest);
    return before >= 0 && before <= MidnightPairSeconds;
}

// The clock went back past the station's own latest trusted write, or onto
// a day before the one it wrote on: whatever its date, it is not the clock
// that wrote there.
bool WentBack(const rt::DateTime& now, const ShopDayRecord& record)
{
    return record.ownLatest &&
           (now.secondsUntil(*record.ownLatest) > ClockBackSeconds || record.ownLatest->date() > now.date());
}

void Remember(const rt::DateTime& asked)
{
    lastAskedByStation()[StationId()] = asked;
}

// Where only a manager may vouch for the clock's date, once its clerk typed
// it: another day than the shop's at a station a manager's kept day
// overruled, a day before the shop's, or further ahead than a clerk may say.
bool OnlyAManager(rt::Date today, const ShopDayRecord& record)
{
    return (record.overruled && today != *record.known) || today < *record.known ||
           today > record.known->addDays(DateLeadDays);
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

const ConsentCommand DateConsent{"EstacaoData.ConfirmaData", ConsentPrompt::General};

// The manager's name and password; the manager's name when one confirmed.
std::optional<std::string> ManagerConfirms()
{
    const Consent consent = AskConsent(DateConsent);
    if (!consent.accepted || !MayConfirmDate(std::to_string(consent.level)))
        return std::nullopt;
    return consent.name.empty() ? std::string("Gerente") : consent.name;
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
    if (today < *record.known) {
        text += " Confirmada, " + today.toBr() + " passa a ser o dia da loja, e os computadores que gravaram um dia "
                "depois dele deixam de gravar até que a sua data seja corrigida.";
        // What the keep moves, as the file holds it now; a file that cannot
        // be read now will refuse the keep's own write too.
        try {
            if (const std::string moved = WhatAKeepMoves(today); !moved.empty())
                text += " " + moved;
        } catch (const db::Error&) {
        }
    }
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
// (its clock's date typed, and a manager's word where one is needed). The
// clock is read when the clerk answers: a box shown before midnight and
// answered after it is answered for the new day. A text that is no date is
// said and asked again at once; an empty box or Esc ends the question
// without sparing the next one.
bool Ask()
{
    for (;;) {
        const std::string typed = rt::Trim(ui::InputBox(TypeTodayPrompt, MessageTitle));
        if (typed.empty())
            return false;
        const rt::DateTime now = rt::now();
        const rt::Date today = now.date();
        const std::optional<rt::Date> day = ReadTypedToday(typed);
        if (!day) {
            ShowMessage(48, "Data inválida. Digite a data no formato 'dd/mm/aaaa'. A data deste computador não foi "
                            "confirmada.");
            continue;
        }
        if (*day != today) {
            if (!NoteClockFoundWrong(today, *day))
                return false;
            Remember(now);
            ShowMessage(48, "Atenção!!! A data deste computador (" + today.toBr() + ") não é a de hoje (" +
                                day->toBr() + "): " + NotDone + " até que a data do computador seja corrigida. "
                                "Confira a data do computador.");
            return false;
        }
        // Read again: another station may have stored a day meanwhile.
        const ShopDayRecord record = ReadShopDay(AppDatabase);
        if (!record.known)
            return true;
        const bool trusted = OnlyAManager(today, record) && !MidnightPair(now, record)
                                 ? ManagerQuestion(now, record)
                                 : StoreConfirmation(now, today, std::string());
        if (trusted)
            Remember(now);
        return trusted;
    }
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
    const rt::Date known = *record.known;
    const DateStanding asked = OnlyAManager(today, record) ? DateStanding::ManagerQuestion : DateStanding::ClerkQuestion;
    // A word given for the clock's day holds from the time it was given on:
    // a clock set back onto that day, before the station's own latest
    // trusted time, is not the day vouched for (a manager's old word would
    // keep that day against the days the shop worked since).
    const bool wentBack = WentBack(now, record);
    // A manager's word holds against a later shop's day only while no
    // station has confirmed a day since (a till ahead whose clerk typed its
    // clock's date after it): the shop's day moved again, and a manager
    // decides again.
    if (record.confirmed == today && record.byManager && !wentBack &&
        (record.ownWord >= record.lastWord || today >= known.addDays(-1)))
        return DateStanding::Trusted;
    // Its clerk said its clock was wrong, and no date typed here since was
    // the clock's. The word holds for the day the clock showed then: a clock
    // put right onto the shop's day is no longer the one the clerk doubted.
    if (record.wrongDay && (today != known || *record.wrongDay == today))
        return asked;
    if (wentBack)
        return asked;
    // The shop's day: whatever time another station's clock stamped.
    if (today == known)
        return DateStanding::Trusted;
    if (MidnightPair(now, record))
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
        // Its clock put right: a manager's word against it, and its clerk's
        // word that it was wrong, are over.
        if ((record.overruled || record.wrongDay) && now.date() <= *record.known)
            ClearOwnMark();
        return true;
    }
    if (AskedJustNow(now))
        return false;
    return Ask();
}

bool AskBeforeWrite()
{
    const rt::DateTime now = rt::now();
    if (DayTrusted(now, ReadShopDay(AppDatabase)) || AskedJustNow(now))
        return false;
    return Ask();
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

std::optional<rt::Date> ReadTypedToday(std::string_view typed)
{
    // The text a date box ("##/##/####") would hold: its places take the
    // digits in order and pass over what they cannot take; a day or month
    // of one digit written between separators takes its leading zero.
    std::string digits;
    std::string part;
    bool separated = false;
    const auto endPart = [&] {
        if (separated && part.size() == 1 && digits.size() < 4)
            part = "0" + part;
        digits += part;
        part.clear();
    };
    for (const char c : typed) {
        if (c >= '0' && c <= '9') {
            part += c;
        } else if (c == '/' || c == '-' || c == '.') {
            separated = true;
            endPart();
        } else if (c != ' ') {
            return std::nullopt;
        }
    }
    endPart();
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    std::string box = EmptyDateText;
    for (std::size_t i = 0, place = 0; i < digits.size(); ++i, ++place) {
        if (box[place] == '/')
            ++place;
        box[place] = digits[i];
    }
    const DateReading reading = ReadDateBoxText(box);
    if (!reading.date)
        return std::nullopt;
    return TypedShopDate(*reading.date);
}

} // namespace core
