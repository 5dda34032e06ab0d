#pragma once
// How the people at a station answer what the shop asks of its date, in one
// place, so that the explorer follows the way the shop asks: the plain
// question of today's date, a manager's name and password where only a
// manager may confirm, and the refusals a write meets. A clerk asked types
// the day they live in, as the calendar shows it or as digits only; or the
// date the computer shows (the clerk who looks at the screen's corner); or
// slips once (a typo, an empty box) and types the real day when asked
// again; or presses Esc at the first question of a step. A manager, when at
// hand, gives name and password only for the real date. Every other
// question of the windows gets the answer a clerk doing the step gives.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace shopday_test {

// How the clerk answers the question of today's date.
enum class Answer {
    Real,     // the real day, dd/mm/yyyy
    Digits,   // the real day as digits only, or with dashes or dots
    Shown,    // the day the computer shows
    Slip,     // a typo first, then the real day
    Empty,    // an empty box first, then the real day
    Esc,      // Esc at the step's first question, then the real day
};
inline const char* AnswerName(Answer a)
{
    static const char* const names[] = {"real", "digits", "computer", "slip", "empty", "esc"};
    return names[static_cast<int>(a)];
}

// Who is at the station now, and what the day really is.
struct AtTheStation {
    int station = 0;
    rt::Date real;               // the real day
    rt::Date shown;              // the day the station's clock shows
    Answer answer = Answer::Real;
    bool manager = false;        // a manager is at hand
};

// What a station met, counted per station.
struct Met {
    int questions = 0;        // plain questions of the date
    int managerAsked = 0;     // questions only a manager answers
    int managers = 0;         // a manager gave name and password
    int refusals = 0;         // writes refused by the shop's day
    int closingRefused = 0;   // "já foi efetuado o fechamento"
    int invalid = 0;          // "Data inválida" said of a typed date
    int declined = 0;         // writes refused after the clerk's own Esc or empty box
    bool operator==(const Met&) const = default;
};

// The driver whose boxes the people at the station answer.
class ClerkDriver : public ui::Driver {
public:
    explicit ClerkDriver(rt::DateTime start) : ui::Driver(start)
    {
        onModal("FrmSenhaGeral", [this](ui::Form&) {
            ++met[at.station].managers;
            type("Gerente Paulo\n");
            type("paulo1\n");
        });
    }

    AtTheStation at;
    std::map<int, Met> met;
    // Boxes asked that no rule here answers (a walk fault to tell).
    std::vector<std::string> unexpected;
    // The input boxes asked, in order (the explorer's trace shows them).
    std::vector<std::string> prompts;
    // The questions of today's date put in the current step.
    int askedInStep = 0;
    // The clerk's last answer was Esc or an empty box.
    bool declinedLast = false;

    int messageBox(const ui::MessageRequest& r) override
    {
        Met& m = met[at.station];
        const std::string& t = r.text;
        if (t.find("Nada foi gravado") != std::string::npos)
            ++(declinedLast ? m.declined : m.refusals);
        if (t.find("fechamento do caixa") != std::string::npos && t.find("Já foi efetuado") != std::string::npos)
            ++m.closingRefused;
        if (t.rfind("Data inválida", 0) == 0)
            ++m.invalid;
        if ((r.style & 7) == ui::mb::OkOnly)
            return ui::Driver::messageBox(r);
        style_ = r.style;
        answerFirst(answerTo(t, m));
        return ui::Driver::messageBox(r);
    }

    // The clerk asked to type today's date types the day they live in.
    std::optional<std::string> inputBox(const ui::InputRequest& r) override
    {
        prompts.push_back(r.prompt);
        if (r.prompt.find("Digite a data de hoje") != std::string::npos) {
            ++met[at.station].questions;
            const bool first = askedInStep++ == 0;
            const std::string real = at.real.toBr();
            declinedLast = first && (at.answer == Answer::Empty || at.answer == Answer::Esc);
            switch (at.answer) {
            case Answer::Real:
                answerInput(real);
                break;
            case Answer::Digits:
                answerInput(at.real.day() % 2 ? real.substr(0, 2) + real.substr(3, 2) + real.substr(6)
                                                : real.substr(0, 2) + (at.real.day() % 4 ? "-" : ".") +
                                                      real.substr(3, 2) + (at.real.day() % 4 ? "-" : ".") +
                                                      real.substr(6));
                break;
            case Answer::Shown:
                answerInput(at.shown.toBr());
                break;
            case Answer::Slip:
                answerInput(first ? real.substr(0, 3) + "13" + real.substr(5) : real);
                break;
            case Answer::Empty:
                answerInput(first ? "" : real);
                break;
            case Answer::Esc:
                if (first)
                    cancelInput();
                else
                    answerInput(real);
                break;
            }
        }
        return ui::Driver::inputBox(r);
    }

private:
    int style_ = 0;
    int NoByStyle() const
    {
        switch (style_ & 7) {
        case 1:
        case 5:
            return ui::mb::Cancel;
        case 2:
            return ui::mb::Abort;
        default:
            return ui::mb::No;
        }
    }
    bool truthful() const { return at.shown == at.real; }
    int answerTo(const std::string& t, Met& m)
    {
        if (t.find("Um gerente confirma que hoje é") != std::string::npos) {
            ++m.managerAsked;
            return at.manager && truthful() ? ui::mb::Yes : ui::mb::No;
        }
        if (t.find("cancelar a venda iniciada") != std::string::npos ||
            t.find("ainda não foi incluída") != std::string::npos)
            return ui::mb::Yes;
        if (t.find("Deseja informar a senha?") != std::string::npos)
            return ui::mb::No;
        if (t.find("FECHAMENTO DO CAIXA") != std::string::npos || t.find("Fechamento do Caixa?") != std::string::npos ||
            t.find("Deseja incluir este produto?") == 0)
            return ui::mb::Yes;
        if (t.find("Deseja selecionar mais notas") != std::string::npos ||
            t.find("Deseja cadastrar os cheques") != std::string::npos ||
            t.find("CRÉDITO na ficha") != std::string::npos || t.find("tentar") != std::string::npos)
            return NoByStyle();
        unexpected.push_back(t);
        return NoByStyle();
    }
};

}   // namespace shopday_test
