#pragma once
// How the people at a station answer what the shop asks of its date, in one
// place, so that the explorer follows the way the shop asks: the plain
// question of today's date, a manager's name and password where only a
// manager may confirm, and the refusals a write meets. Every clerk types the
// day they live in, the careless one too: the question shows no date to
// copy. A manager, when at hand, gives name and password only for the real
// date. Every other question of the windows gets the answer a clerk
// doing the step gives.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MessageBox.h"

namespace shopday_test {

// Who is at the station now, and what the day really is.
struct AtTheStation {
    int station = 0;
    rt::Date real;           // the real day
    rt::Date shown;          // the day the station's clock shows
    bool careless = false;   // the clerk would copy a date shown (the shop shows none)
    bool manager = false;    // a manager is at hand
};

// What a station met, counted per station.
struct Met {
    int questions = 0;        // plain questions of the date
    int managerAsked = 0;     // questions only a manager answers
    int managers = 0;         // a manager gave name and password
    int refusals = 0;         // writes refused by the shop's day
    int closingRefused = 0;   // "já foi efetuado o fechamento"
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

    int messageBox(const ui::MessageRequest& r) override
    {
        Met& m = met[at.station];
        const std::string& t = r.text;
        if (t.find("Nada foi gravado") != std::string::npos)
            ++m.refusals;
        if (t.find("fechamento do caixa") != std::string::npos && t.find("Já foi efetuado") != std::string::npos)
            ++m.closingRefused;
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
            answerInput(at.real.toBr());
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
