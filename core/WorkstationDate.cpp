#include "core/WorkstationDate.h"

#include <map>
#include <string>

#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

// What a manager confirmed here: the date, the mark it was given over (a
// confirmation given before a manager overruled this station's day does not
// hold against it) and, when the date lay more than a day before the shop's
// day, the day kept.
struct ManagerWord {
    rt::Date day;
    std::optional<long long> overMark;
    std::optional<KeptDay> kept;
};

enum class Refused { Untrusted, MovedUnder, Overruled };

// What this program was told and answered at one station. Tests play two
// stations in one program (SetStationId): each keeps its own.
struct Answers {
    std::optional<ManagerWord> manager;
    std::optional<rt::Date> clerkYes;     // the plain question answered Yes
    std::optional<rt::Date> clerkNo;      // ... answered No: the date is wrong
    std::optional<rt::Date> askedOn;      // the day an opening asked
    std::optional<rt::Date> openedOn;     // the day an opening trusted
    bool askAgain = false;                // a refusal said a manager may confirm at the next opening
    struct Refusal {
        rt::Date day;
        Refused kind;
        std::string sentence;
        bool said = false;   // said to the clerk, with its offer when it has one
    };
    std::optional<Refusal> lastRefusal;
};

std::map<std::string, Answers>& answersByStation()
{
    static std::map<std::string, Answers> answers;
    return answers;
}

Answers& Here()
{
    return answersByStation()[StationId()];
}

bool WithinADay(rt::Date today, rt::Date known)
{
    return today >= known.addDays(-DateBehindDays) && today <= known.addDays(DateAheadDays);
}

bool ManagerConfirms()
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
    if (manager) {
        // Read again: the shop's day may have moved while the prompt was up.
        const rt::Date today = rt::today();
        const ShopDayRecord record = ReadShopDay(AppDatabase);
        ManagerWord word{today, record.overruled, std::nullopt};
        if (record.known && today < record.known->addDays(-DateBehindDays))
            word.kept = KeptDay{today, managerName};
        Answers& here = Here();
        here.manager = word;
        here.openedOn = today;
        here.askAgain = false;
    }
    return manager;
}

// What a station whose date is not confirmed leaves undone, in the words
// the opening and the refusals share.
constexpr const char* NotDone =
    "o reajuste de débitos e o bloqueio de clientes não serão feitos por este computador, e nada que leve a data "
    "do dia será gravado (vendas, orçamentos, condicionais, baixas e estornos, lançamentos de clientes, manutenção "
    "de notas, fechamento e livro caixa, contas a pagar, lançamentos bancários, cheques, transferências e "
    "estoque)";

void SayOnlyAManager()
{
    MessageStyle = 48;
    MessageText = std::string("Atenção!!! Somente um gerente (nível 1 ou 2) pode confirmar a data. Sem a "
                              "confirmação, ") + NotDone + ".";
    ShowMessage();
}

// `said`, then "a manager confirms today?"; true when a manager did, by
// name and password.
bool AskAManager(const std::string& said, rt::Date today)
{
    MessageStyle = 4 + 48;
    MessageText = said + "\rUm gerente confirma que hoje é " + today.toBr() + "?";
    ShowMessage();
    if (MessageAnswer != ui::mb::Yes)
        return false;
    if (!ManagerConfirms()) {
        SayOnlyAManager();
        return false;
    }
    return true;
}

// The plain question of a date a few days on; true when answered Yes.
bool ClerkConfirms(rt::Date today, rt::Date known)
{
    MessageStyle = 4 + 32;
    MessageText = "Hoje é " + today.toBr() + "? A loja trabalhou pela última vez em " + known.toBr() + ".";
    ShowMessage();
    Answers& here = Here();
    if (MessageAnswer == ui::mb::Yes) {
        here.clerkYes = today;
        here.openedOn = today;
        return true;
    }
    here.clerkNo = today;
    MessageStyle = 48;
    MessageText = "Atenção!!! A data deste computador (" + today.toBr() + ") não é a de hoje: " + NotDone +
                  " até que a data do computador seja corrigida ou que um gerente a confirme. Confira a data do "
                  "computador.";
    ShowMessage();
    return false;
}

// The question only a manager answers; true when one confirmed.
bool ManagerQuestion(rt::Date today, const ShopDayRecord& record)
{
    const auto apart = today.serial() - record.known->serial();
    std::string text = "Atenção!!! ";
    if (record.overruled)
        text += "Um gerente manteve " + (record.keptDay ? record.keptDay->toBr() : record.known->toBr()) +
                " como o dia da loja contra o dia que este computador tinha gravado. ";
    text += "A data deste computador (" + today.toBr() + ") está " + std::to_string(apart > 0 ? apart : -apart) +
            (apart > 0 ? " dias à frente do" : " dias antes do") + " último dia de trabalho da loja (" +
            record.known->toBr() + "). Com uma data errada, " + NotDone +
            " até que um gerente confirme a data. Confira a data do computador.";
    return AskAManager(text, today);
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

DateStanding Standing(rt::Date today, const ShopDayRecord& record)
{
    if (!record.known)
        return DateStanding::Trusted;
    const Answers& here = Here();
    if (here.manager && here.manager->day == today && (!record.overruled || here.manager->overMark == record.overruled))
        return DateStanding::Trusted;
    // Its clerk said this date is not today's: only a manager says otherwise.
    if (here.clerkNo == today)
        return DateStanding::ManagerQuestion;
    if (WithinADay(today, *record.known))
        return DateStanding::Trusted;
    if (record.overruled || today < *record.known || today > record.known->addDays(DateLeadDays))
        return DateStanding::ManagerQuestion;
    return here.clerkYes == today ? DateStanding::Trusted : DateStanding::ClerkQuestion;
}

bool DayTrusted(rt::Date today, const ShopDayRecord& record)
{
    return Standing(today, record) == DateStanding::Trusted;
}

bool MayConfirmDate(const std::string& level)
{
    return level == "1" || level == "2";
}

bool WorkstationDateTrusted()
{
    const rt::Date today = rt::today();
    const ShopDayRecord record = ReadShopDay(AppDatabase);
    Answers& here = Here();
    const DateStanding standing = Standing(today, record);
    if (standing == DateStanding::Trusted) {
        // Its clock put right: a manager's word against it is over.
        if (record.overruled && WithinADay(today, *record.known))
            ClearOwnMark();
        here.openedOn = today;
        return true;
    }
    if (here.askedOn == today && !here.askAgain)
        return false;
    here.askedOn = today;
    here.askAgain = false;
    if (standing == DateStanding::ClerkQuestion)
        return ClerkConfirms(today, *record.known);
    return ManagerQuestion(today, record);
}

std::optional<std::string> DateRefusal(rt::Date today, const ShopDayRecord& record)
{
    if (DayTrusted(today, record))
        return std::nullopt;
    Answers& here = Here();
    std::string sentence = "Atenção!!! A data deste computador (" + today.toBr() + ") não foi confirmada por um gerente: ";
    Refused kind = Refused::Untrusted;
    if (record.overruled) {
        kind = Refused::Overruled;
        sentence += "um gerente manteve " + (record.keptDay ? record.keptDay->toBr() : record.known->toBr()) +
                    " como o dia da loja contra o dia que este computador tinha gravado, e o último dia de trabalho "
                    "da loja é " + record.known->toBr() + ". Este computador não grava nada que leve a data do dia "
                    "enquanto a sua data não for corrigida. Nada foi gravado. Confira a data do computador.";
    } else if (here.openedOn == today && here.clerkNo != today) {
        // Trusted at its opening: another station's day came since.
        kind = Refused::MovedUnder;
        sentence += "outro computador gravou " + record.known->toBr() +
                    " como o último dia de trabalho da loja. Nada foi gravado.";
    } else {
        sentence += "o último dia de trabalho da loja é " + record.known->toBr() +
                    ". Enquanto a data não for confirmada, este computador não grava nada que leve a data do dia. "
                    "Nada foi gravado. Confira a data do computador; se ela estiver certa, um gerente pode "
                    "confirmá-la ao abrir a próxima janela.";
    }
    here.lastRefusal = Answers::Refusal{today, kind, sentence};
    return sentence;
}

namespace {

// The refusal just made at this station that `shown` says, not yet offered.
Answers::Refusal* RefusalToSay(const std::string& shown)
{
    Answers& here = Here();
    if (!here.lastRefusal || here.lastRefusal->said || here.lastRefusal->day != rt::today() ||
        shown.find(here.lastRefusal->sentence) == std::string::npos)
        return nullptr;
    return &*here.lastRefusal;
}

// Once the refusal is said: where the shop's day moved under this station,
// a manager may confirm its date right there; otherwise the next opening
// asks again, so that a manager may confirm it there.
bool OfferAfter(Answers::Refusal& refusal, bool sayingIt)
{
    refusal.said = true;
    const rt::Date today = refusal.day;
    if (refusal.kind != Refused::MovedUnder) {
        Here().askAgain = true;
        if (sayingIt)
            ShowMessage(48, refusal.sentence);
        return false;
    }
    return AskAManager(refusal.sentence, today);
}

} // namespace

bool SayDateRefusal(const std::string& sentence)
{
    if (Answers::Refusal* refusal = RefusalToSay(sentence))
        return OfferAfter(*refusal, true);
    ShowMessage(48, sentence);
    return false;
}

bool OfferDateAfterRefusalSaid(const std::string& shown)
{
    Answers::Refusal* refusal = RefusalToSay(shown);
    if (!refusal)
        return false;
    // The window's own message and its answer stay as they were.
    const std::int16_t style = MessageStyle, answer = MessageAnswer;
    const std::string text = MessageText;
    const bool confirmed = OfferAfter(*refusal, false);
    MessageStyle = style;
    MessageAnswer = answer;
    MessageText = text;
    return confirmed;
}

std::optional<KeptDay> DayKeptHere(rt::Date day)
{
    const Answers& here = Here();
    if (here.manager && here.manager->day == day && here.manager->kept)
        return here.manager->kept;
    return std::nullopt;
}

void ForgetWorkstationDate()
{
    answersByStation().clear();
}

} // namespace core
