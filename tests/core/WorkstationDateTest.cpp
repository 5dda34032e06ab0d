// One workstation whose clock is wrong never moves the shop. Whether a
// station's clock is trusted is decided from the shop's file and the clock
// alone (core/WorkstationDate.h), by its calendar day: the shop's day moves
// on only by a date typed at a station whose clock shows it, or by a
// manager. An untrusted station is asked for today's date, typed as the
// calendar shows it, at its openings and before a write of a window left
// open since; a day before the shop's (save two clocks around midnight),
// more than a month after it, or at a station a manager's kept day
// overruled, also needs a manager. Until then the station moves nothing the shop shares and every
// write of it is refused with words (the shop-day sweep proves it window by
// window).
#include "UserWindowsFixture.h"

#include <sqlite3.h>

#include <functional>

#include "core/DatabaseErrors.h"
#include "core/FrmProgresso.h"
#include "core/ShopDay.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "platform/db/Error.h"
#include "platform/db/WriteFailure.h"
#include "platform/ui/MessageBox.h"
#include "support/BoxSweep.h"

namespace {

using core::DateStanding;

const rt::Date Known{2026, 3, 2};   // the first start's upkeep day, the driver's date

// What a station whose date is not confirmed leaves undone.
const std::string NotDone =
    "o reajuste de débitos e o bloqueio de clientes não serão feitos por este computador, e nada que leve a data "
    "do dia será gravado (vendas, orçamentos, condicionais, baixas e estornos, lançamentos de clientes, manutenção "
    "de notas, fechamento e livro caixa, contas a pagar, lançamentos bancários, cheques, transferências e "
    "estoque)";

const char* const TypeToday =
    "Digite a data de hoje (dd/mm/aaaa), como está no calendário, para confirmar a data deste computador.";

rt::DateTime At(rt::Date day, int hour, int minute = 0)
{
    return rt::DateTime(day, hour, minute);
}

// Every row of the table in core/WorkstationDate.h, with the edges where
// hours count: a clock within the hour before the shop's latest trusted time
// across midnight passes, one further behind or a whole day off does not, a
// clock gone back past its own latest write is asked; on the shop's day
// another station's hours never count. The refusal a write meets says the
// same.
TEST(WorkstationDateStanding, FollowsTheFileAndTheClock)
{
    const rt::Date K = Known;
    using R = core::ShopDayRecord;
    struct Case {
        const char* what;
        rt::DateTime now;
        std::function<void(R&)> file;
        DateStanding standing;
    };
    const Case cases[] = {
        {"a new file, any date", At(K.addDays(400), 9), [](R&) {}, DateStanding::Trusted},
        {"a manager confirmed the date here, a year behind", At(K.addDays(-365), 9),
         [&](R& r) {
             r.known = K;
             r.confirmed = K.addDays(-365);
             r.byManager = true;
         },
         DateStanding::Trusted},
        {"its clerk typed another date while the clock showed this one", At(K, 10),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 9);
             r.wrongDay = K;
             r.typedDay = K.addDays(1);
         },
         DateStanding::ClerkQuestion},
        {"... and the date is behind the shop's", At(K.addDays(-3), 10),
         [&](R& r) {
             r.known = K;
             r.wrongDay = K.addDays(-3);
             r.typedDay = K;
         },
         DateStanding::ManagerQuestion},
        {"its clerk typed the date here, another station's time within the hour after", At(K.addDays(5), 10),
         [&](R& r) {
             r.known = K.addDays(5);
             r.latest = At(K.addDays(5), 11);
             r.confirmed = K.addDays(5);
             r.ownLatest = At(K.addDays(5), 9);
         },
         DateStanding::Trusted},
        {"the shop's day, another station's clock hours ahead on it", At(K.addDays(5), 10),
         [&](R& r) {
             r.known = K.addDays(5);
             r.latest = At(K.addDays(5), 23);
             r.confirmed = K.addDays(5);
             r.ownLatest = At(K.addDays(5), 9);
         },
         DateStanding::Trusted},
        {"the same without its clerk's word", At(K.addDays(5), 10),
         [&](R& r) {
             r.known = K.addDays(5);
             r.latest = At(K.addDays(5), 23);
         },
         DateStanding::Trusted},
        {"its clock back ten minutes before its own latest write", At(K, 9, 50),
         [&](R& r) {
             r.known = K;
             r.latest = r.ownLatest = At(K, 10);
         },
         DateStanding::Trusted},
        {"its clock back more than ten minutes before it", At(K, 9, 49),
         [&](R& r) {
             r.known = K;
             r.latest = r.ownLatest = At(K, 10);
         },
         DateStanding::ClerkQuestion},
        {"a manager's word here, its clock back hours before its own latest write", At(K, 8),
         [&](R& r) {
             r.known = r.confirmed = K;
             r.byManager = true;
             r.latest = r.ownLatest = At(K, 10);
         },
         DateStanding::ClerkQuestion},
        {"its clerk typed the real date while its clock was ahead, the clock put right onto it", At(K, 10),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 9);
             r.wrongDay = K.addDays(3);
             r.typedDay = K;
         },
         DateStanding::Trusted},
        {"... put right only the next day", At(K.addDays(1), 10),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 9);
             r.wrongDay = K.addDays(3);
             r.typedDay = K;
         },
         DateStanding::ClerkQuestion},
        {"its clerk's word for a day the shop has passed since", At(K.addDays(-3), 10),
         [&](R& r) {
             r.known = K;
             r.confirmed = K.addDays(-3);
         },
         DateStanding::ManagerQuestion},
        {"its own latest write lies on the next day, minutes later", At(K, 23, 58),
         [&](R& r) {
             r.known = K.addDays(1);
             r.latest = r.ownLatest = At(K.addDays(1), 0, 2);
         },
         DateStanding::ManagerQuestion},
        {"23:58 against another station's 00:02 of the next day", At(K, 23, 58),
         [&](R& r) {
             r.known = K.addDays(1);
             r.latest = At(K.addDays(1), 0, 2);
         },
         DateStanding::Trusted},
        {"23:00 against another station's 00:00 of the next day", At(K, 23),
         [&](R& r) {
             r.known = K.addDays(1);
             r.latest = At(K.addDays(1), 0);
         },
         DateStanding::Trusted},
        {"22:59 against it", At(K, 22, 59),
         [&](R& r) {
             r.known = K.addDays(1);
             r.latest = At(K.addDays(1), 0);
         },
         DateStanding::ManagerQuestion},
        {"21:00 against a clock three hours ahead that passed midnight", At(K, 21),
         [&](R& r) {
             r.known = K.addDays(1);
             r.latest = At(K.addDays(1), 0, 5);
         },
         DateStanding::ManagerQuestion},
        {"00:02 against another station's 23:58 of the day before: the day's first opening", At(K.addDays(1), 0, 2),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 23, 58);
         },
         DateStanding::ClerkQuestion},
        {"the next morning, before the latest write's time", At(K.addDays(1), 9, 59),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::ClerkQuestion},
        {"the next day less ten minutes after the latest write", At(K.addDays(1), 9, 50),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::ClerkQuestion},
        {"exactly a day after the latest write", At(K.addDays(1), 10),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::ClerkQuestion},
        {"exactly a day before the latest write", At(K.addDays(-1), 10),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::ManagerQuestion},
        {"an hour before the latest write", At(K, 9),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::Trusted},
        {"hours before it, on the shop's day", At(K, 7),
         [&](R& r) {
             r.known = K;
             r.latest = At(K, 10);
         },
         DateStanding::Trusted},
        {"no time stored: the next day", At(K.addDays(1), 20), [&](R& r) { r.known = K; },
         DateStanding::ClerkQuestion},
        {"no time stored: the day before", At(K.addDays(-1), 23, 30), [&](R& r) { r.known = K; },
         DateStanding::ManagerQuestion},
        {"no time stored: two days on", At(K.addDays(2), 9), [&](R& r) { r.known = K; },
         DateStanding::ClerkQuestion},
        {"no time stored: two days behind", At(K.addDays(-2), 9), [&](R& r) { r.known = K; },
         DateStanding::ManagerQuestion},
        {"a station a manager overruled, days on", At(K.addDays(3), 9),
         [&](R& r) {
             r.known = r.keptDay = K;
             r.overruled = 1;
         },
         DateStanding::ManagerQuestion},
        {"a station a manager overruled, its clock put right", At(K, 10, 30),
         [&](R& r) {
             r.known = r.keptDay = K;
             r.latest = At(K, 10);
             r.overruled = 1;
         },
         DateStanding::Trusted},
        {"a month on", At(K.addDays(core::DateLeadDays), 9), [&](R& r) { r.known = K; },
         DateStanding::ClerkQuestion},
        {"more than a month on", At(K.addDays(core::DateLeadDays + 1), 9), [&](R& r) { r.known = K; },
         DateStanding::ManagerQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R record;
        c.file(record);
        EXPECT_EQ(core::Standing(c.now, record), c.standing);
        const std::optional<std::string> refusal = core::DateRefusal(c.now, record);
        ASSERT_EQ(refusal.has_value(), c.standing != DateStanding::Trusted);
        if (refusal) {
            EXPECT_NE(refusal->find("Nada foi gravado."), std::string::npos) << *refusal;
            EXPECT_EQ(refusal->find("não foi confirmada por um gerente") != std::string::npos,
                      c.standing == DateStanding::ManagerQuestion)
                << *refusal;
        }
    }
}

class WorkstationDate : public coretest::UserWindows {
protected:
    void SetUp() override
    {
        UserWindows::SetUp();
        before = core::StationId();
        d.start<coretest::FrmBase>();
        addUser("Dora Melo", "d4", "4");
        addUser("Caio Lima", "c3", "3");
        database.execute("UPDATE Parametros SET Titulo = 'Loja', Juros = '3', DiasJuros = 0");
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000001', 'Maria')");
        // Due after the real date: never overdue, whatever a wrong clock says.
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                         "VALUES ('100001', '000001', 100, '2026-03-20', 'N')");
        d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
        core::UserLevel = "5";   // the clerk logged on
        at("CAIXA-1", Known, 9);
    }
    void TearDown() override
    {
        core::ForgetWorkstationDate();
        core::SetStationId(before);
        UserWindows::TearDown();
    }

    // The station at the keyboard and its clock; a new program of it (the
    // question asked by the last one is forgotten).
    void at(const char* station, rt::Date day, int hour, int minute = 0)
    {
        core::SetStationId(std::string(station) + "#1");
        d.clock().set(At(day, hour, minute));
        core::ForgetWorkstationDate();
    }

    // The shop's file as the upkeep of `day` left it, no station's word or
    // time in it; stored whatever the clock says.
    void shopOn(rt::Date day)
    {
        const core::UndatedWrite setUp;
        database.execute("UPDATE Parametros SET DataAtualizacao = ?, EstacaoAtualizacao = NULL", {day});
        for (const char* table : {"EstacaoData", "EstacaoCorrigida", "Bloqueio", "BloqueioEstado"})
            database.execute(std::string("DELETE FROM ") + table);
        database.execute("UPDATE Nota SET Juros = NULL");
    }

    // What the shop shares that an opening may move.
    std::vector<std::string> shared() const
    {
        return rows("SELECT p.DataAtualizacao, (SELECT COUNT(*) FROM Bloqueio), (SELECT COUNT(*) FROM BloqueioEstado), "
                    "(SELECT IFNULL(SUM(Juros), 0) FROM Nota) FROM Parametros AS p");
    }
    // Each station's words on its date.
    std::vector<std::string> words() const
    {
        return rows("SELECT Estacao, Confirmado, Gerente, Errado, Digitado FROM EstacaoData ORDER BY 1");
    }
    std::vector<std::string> marks() const
    {
        return rows("SELECT Estacao, Dia, DiaMantido, Gerente FROM EstacaoCorrigida ORDER BY 1");
    }

    // A write as a window makes one: refused, it is said after the rollback.
    bool write() { return core::EnsureStandardHistories(); }
    void managerAnswers()
    {
        d.onModal("FrmSenhaGeral", [this](ui::Form&) {
            d.type("Ana Souza\n");
            d.type("abc123\n");
        });
        d.answer(ui::mb::Yes);
    }
    std::size_t asked() const { return d.inputs().size(); }

    std::string before;
};

// Asked, the clerk types today's date as the calendar shows it, never
// shown one to copy, read as every date box reads it (digits only, dashes,
// dots, a two-digit year). The clock's date trusts the station, stored as
// its word, and the opening's upkeep runs; another date is told and stored,
// so that every program of the station asks again, its writes refused,
// until the clock's date is typed there; nothing typed stores nothing. A
// text that is no date is said and asked again at once.
TEST_F(WorkstationDate, TheClerksTypedDateIsStoredAsTheStationsWord)
{
    const rt::Date today = Known.addDays(5);
    const std::vector<std::string> untouched = shared();
    const std::string invalid =
        "Data inválida. Digite a data no formato 'dd/mm/aaaa'. A data deste computador não foi confirmada.";
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> typed;   // each question's answer; none: the box cancelled
        std::vector<std::string> said;                   // the boxes that follow
        std::vector<std::string> words;
    };
    const std::vector<std::string> clocks = {"CAIXA-1|07/03/2026|||"};
    const Case cases[] = {
        {"the clock's date", {"07/03/2026"}, {}, clocks},
        {"digits only", {"07032026"}, {}, clocks},
        {"with dashes", {"07-03-2026"}, {}, clocks},
        {"with dots and a two-digit year", {"7.3.26"}, {}, clocks},
        {"another date", {"08/03/2026"},
         {"Atenção!!! A data deste computador (07/03/2026) não é a de hoje (08/03/2026): " + NotDone +
          " até que a data do computador seja corrigida. Confira a data do computador."},
         {"CAIXA-1|||07/03/2026|08/03/2026"}},
        {"nothing typed", {""}, {}, {}},
        {"the box cancelled", {std::nullopt}, {}, {}},
        {"no date, asked again at once, then the clock's date", {"31/02/2026", "07/03/2026"}, {invalid}, clocks},
        {"seven digits, then Esc", {"0703202", std::nullopt}, {invalid}, {}},
        {"a typo, then another, then the clock's date", {"07/13/2026", "7/3/2O26", "07/03/2026"},
         {invalid, invalid}, clocks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shopOn(Known);
        at("CAIXA-1", today, 9);
        d.clearMessages();
        const std::size_t questions = asked();
        for (const auto& typed : c.typed)
            if (typed)
                d.answerInput(*typed);
            else
                d.cancelInput();
        core::OpenSystemDatabase();
        ASSERT_EQ(asked(), questions + c.typed.size());
        EXPECT_EQ(d.inputs().back().prompt, TypeToday);
        EXPECT_EQ(words(), c.words);
        const bool trusted = c.words == clocks;
        EXPECT_EQ(core::ShopDayRefusal().has_value(), !trusted);
        for (std::size_t i = 0; i < c.said.size(); ++i) {
            ASSERT_LT(i, d.messages().size());
            EXPECT_EQ(d.messages()[i].text, c.said[i]);
        }
        if (trusted) {
            EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{today.toBr()});
            for (std::size_t i = c.said.size(); i < d.messages().size(); ++i)
                EXPECT_TRUE(d.messages()[i].text.starts_with("Foram reajustadas") ||
                            d.messages()[i].text.starts_with("Nenhuma ficha"))
                    << d.messages()[i].text;
            continue;
        }
        EXPECT_EQ(shared(), untouched);
        EXPECT_EQ(d.messages().size(), c.said.size()) << d.lastMessage().text;
    }

    // The station its clerk said is wrong: a second program asks again, and
    // a write right after the question is refused in the clerk's words.
    shopOn(Known);
    at("CAIXA-1", today, 9);
    d.answerInput("08/03/2026");
    core::OpenSystemDatabase();
    at("CAIXA-1", today, 9, 30);
    d.clearMessages();
    d.answerInput("08/03/2026");
    core::OpenSystemDatabase();
    EXPECT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(shared(), untouched);
    d.clearMessages();
    EXPECT_FALSE(write());
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! A data deste computador (07/03/2026) não foi confirmada: o funcionário deste computador "
              "digitou 08/03/2026 como a data de hoje. Este computador não grava nada que leve a data do dia enquanto "
              "a sua data não for corrigida. Nada foi gravado. Confira a data do computador.");
    // The clock's date typed there at last: trusted, the wrong word gone.
    at("CAIXA-1", today, 9, 45);
    d.answerInput(today.toBr());
    core::OpenSystemDatabase();
    EXPECT_EQ(words(), std::vector<std::string>{"CAIXA-1|07/03/2026|||"});
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{today.toBr()});
    EXPECT_TRUE(write());
    EXPECT_EQ(d.pendingAnswers(), 0);
}

// Only an answer spares the next question: after the clock's date the
// station is trusted, after another date its writes are refused in the
// clerk's words without asking again for a while; after an empty box, Esc,
// or a manager's No, the next window's opening and the next write's press
// ask again at once. The question takes the clock's date when it is
// answered: a box shown at 23:59 and answered after midnight is answered for
// the new day.
TEST_F(WorkstationDate, OnlyAnAnswerSparesTheNextQuestion)
{
    const rt::Date today = Known.addDays(5);
    struct Case {
        const char* what;
        std::function<void()> answer;   // the first question's
        bool manager;                   // the day needs a manager
        bool askedAgain;                // the next window or press asks
        bool trusted;
    };
    const Case cases[] = {
        {"the clock's date", [&] { d.answerInput(today.toBr()); }, false, false, true},
        {"another date", [&] { d.answerInput(today.addDays(1).toBr()); }, false, false, false},
        {"an empty box", [&] { d.answerInput(""); }, false, true, false},
        {"Esc", [&] { d.cancelInput(); }, false, true, false},
        {"a typo, then Esc", [&] { d.answerInput("07/3/"); d.cancelInput(); }, false, true, false},
        {"a manager's No",
         [&] {
             d.answerInput(Known.addDays(-2).toBr());
             d.answer(ui::mb::No);
         },
         true, true, false},
    };
    for (const bool press : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (press ? ", then a write's press" : ", then a window's opening"));
            shopOn(Known);
            at("CAIXA-1", c.manager ? Known.addDays(-2) : today, 9);
            c.answer();
            core::OpenSystemDatabase();
            EXPECT_EQ(d.pendingAnswers(), 0);
            const std::size_t before = asked();
            d.clock().set(At(c.manager ? Known.addDays(-2) : today, 9, 1));
            if (c.askedAgain)
                d.cancelInput();
            d.clearMessages();
            if (press)
                EXPECT_EQ(write(), c.trusted);
            else
                core::OpenSystemDatabase();
            EXPECT_EQ(asked(), before + (c.askedAgain ? 1 : 0));
            EXPECT_EQ(d.pendingAnswers(), 0);
            EXPECT_EQ(core::ShopDayRefusal().has_value(), !c.trusted);
        }

    // Shown at 23:59 of the 7th, answered at 00:01 of the 8th with the 8th.
    shopOn(Known);
    at("CAIXA-1", today, 23, 59);
    d.answerInputsAlways("Digite a data de hoje", [this, today] {
        d.clock().set(At(today.addDays(1), 0, 1));
        return today.addDays(1).toBr();
    });
    core::OpenSystemDatabase();
    EXPECT_EQ(words(), std::vector<std::string>{"CAIXA-1|" + today.addDays(1).toBr() + "|||"});
    EXPECT_TRUE(write());
}

// Where only a manager may vouch for the clock's date (a day before the
// shop's, more than a month after it, a station a manager's kept day
// overruled), the clerk's typing it leads to a manager's name and password;
// nothing else trusts it, and the logged user stays who logged on.
TEST_F(WorkstationDate, WhereOnlyAManagerMayVouchTheTypedDateLeadsToAManager)
{
    const std::string onlyAManager =
        "Atenção!!! Somente um gerente (nível 1 ou 2) pode confirmar a data. Sem a confirmação, " + NotDone + ".";
    const std::string notConfirmed = " Sem a confirmação de um gerente, " + NotDone + ".";
    struct Case {
        const char* what;
        rt::DateTime now;
        bool otherStationAtTen;   // another station wrote at 10:00 of the shop's day
        bool marked;              // a manager's kept day overruled this station
        std::string question;
        int answer;
        const char* name;         // typed into FrmSenhaGeral (nullptr: not shown)
        const char* password;
        rt::Date upkeepDay;       // after a manager's yes
    };
    const rt::Date behind = Known.addDays(-3), ahead = Known.addDays(core::DateLeadDays + 1);
    const std::string aheadQuestion = "Atenção!!! A data deste computador (03/04/2026) está 32 dias à frente do último "
                                      "dia de trabalho da loja (02/03/2026)." + notConfirmed +
                                      "\rUm gerente confirma que hoje é 03/04/2026?";
    const Case cases[] = {
        {"three days behind", At(behind, 9), false, false,
         "Atenção!!! A data deste computador (27/02/2026) está 3 dias antes do último dia de trabalho da loja "
         "(02/03/2026)." + notConfirmed + " Confirmada, 27/02/2026 passa a ser o dia da loja, e os computadores que "
         "gravaram um dia depois dele deixam de gravar até que a sua data seja corrigida.\r"
         "Um gerente confirma que hoje é 27/02/2026?",
         ui::mb::Yes, "Ana Souza", "abc123", behind},
        // The day before is kept too: a clock a day ahead is caught there.
        {"a day behind another station's latest write", At(Known.addDays(-1), 10), true, false,
         "Atenção!!! A data deste computador (01/03/2026) está 1 dia antes do último dia de trabalho da loja "
         "(02/03/2026)." + notConfirmed + " Confirmada, 01/03/2026 passa a ser o dia da loja, e os computadores que "
         "gravaram um dia depois dele deixam de gravar até que a sua data seja corrigida.\r"
         "Um gerente confirma que hoje é 01/03/2026?",
         ui::mb::Yes, "Ana Souza", "abc123", Known.addDays(-1)},
        {"a station a manager overruled", At(Known.addDays(2), 9), false, true,
         "Atenção!!! Um gerente manteve 02/03/2026 como o dia da loja contra o dia que este computador tinha "
         "gravado. A data deste computador (04/03/2026) está 2 dias à frente do último dia de trabalho da loja "
         "(02/03/2026)." + notConfirmed + "\rUm gerente confirma que hoje é 04/03/2026?",
         ui::mb::Yes, "Ana Souza", "abc123", Known.addDays(2)},
        {"more than a month on, a manager", At(ahead, 9), false, false, aheadQuestion, ui::mb::Yes, "Ana Souza",
         "abc123", ahead},
        {"more than a month on, the clerk answers No", At(ahead, 9), false, false, aheadQuestion, ui::mb::No,
         nullptr, nullptr, Known},
        {"more than a month on, a clerk's password", At(ahead, 9), false, false, aheadQuestion, ui::mb::Yes,
         "Dora Melo", "d4", Known},
        // The sale's consent to another day refuses level 3 too: one rule.
        {"more than a month on, the sales counter's password", At(ahead, 9), false, false, aheadQuestion,
         ui::mb::Yes, "Caio Lima", "c3", Known},
        {"more than a month on, a wrong password", At(ahead, 9), false, false, aheadQuestion, ui::mb::Yes,
         "Ana Souza", "errada", Known},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shopOn(Known);
        {
            const core::UndatedWrite setUp;
            if (c.otherStationAtTen)
                database.execute("INSERT INTO EstacaoData (Estacao, Hora) VALUES ('CAIXA-2', ?)", {At(Known, 10)});
            if (c.marked)
                database.execute("INSERT INTO EstacaoCorrigida (Estacao, Dia, DiaMantido, Gerente, Numero) "
                                 "VALUES ('CAIXA-1', ?, ?, 'Ana Souza', 1)",
                                 {Known.addDays(20), Known});
        }
        const std::vector<std::string> untouched = shared();
        at("CAIXA-1", c.now.date(), c.now.hour());
        d.clearMessages();
        d.answerInput(c.now.date().toBr());
        if (c.name)
            d.onModal("FrmSenhaGeral", [this, &c](ui::Form&) {
                d.type(std::string(c.name) + "\n");
                d.type(std::string(c.password) + "\n");
            });
        d.answer(c.answer);
        core::OpenSystemDatabase();
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages()[0].text, c.question);
        EXPECT_EQ(d.messages()[0].style, 4 + 48);
        EXPECT_EQ(core::UserLevel, "5");
        const bool confirmed = c.password && std::string(c.password) == "abc123";
        EXPECT_EQ(core::ShopDayRefusal().has_value(), !confirmed);
        EXPECT_EQ(rows("SELECT Confirmado, Gerente FROM EstacaoData WHERE Estacao = 'CAIXA-1'"),
                  confirmed ? std::vector<std::string>{c.now.date().toBr() + "|Ana Souza"}
                            : std::vector<std::string>{});
        EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{c.upkeepDay.toBr()});
        if (confirmed)
            continue;
        if (c.name) {
            EXPECT_EQ(d.lastMessage().text, onlyAManager);
        }
        EXPECT_EQ(shared(), untouched);
    }
}

// A station's row whose number lies above the words' series was not
// numbered by any station (a file altered by hand): it is read as damaged,
// outvotes no word given since, and the next word numbered takes it off.
TEST_F(WorkstationDate, AWordNumberedAboveItsSeriesIsClearedByTheNextWord)
{
    for (const long long crafted : {9223372036854775807LL, 1000LL}) {
        SCOPED_TRACE(crafted);
        shopOn(Known);
        {
            const core::UndatedWrite setUp;
            database.execute("INSERT INTO EstacaoData (Estacao, Numero) VALUES ('CAIXA-9', ?)", {crafted});
        }
        // The next word numbered clears it, inside that word's write.
        at("CAIXA-1", Known.addDays(1), 9);
        d.answerInput(Known.addDays(1).toBr());
        core::OpenSystemDatabase();
        EXPECT_TRUE(write());
        const core::ShopDayRecord record = core::ReadShopDay(database);
        EXPECT_EQ(record.lastWord, record.ownWord);
        EXPECT_EQ(rows("SELECT IFNULL(Numero, '-') FROM EstacaoData WHERE Estacao = 'CAIXA-9'"),
                  std::vector<std::string>{"-"});
    }
}

// A window opened on a trusted day and left open over a long weekend: the
// clerk's save asks for the date before its write begins (no box while a
// write is open), the date typed runs the upkeep the opening would have
// run, and the save stores with that one press.
TEST_F(WorkstationDate, AWindowLeftOpenOverAWeekendAsksBeforeItsSave)
{
    const rt::Date friday{2026, 2, 27}, tuesday{2026, 3, 3};
    shopOn(friday);
    at("CAIXA-1", friday, 17);
    testsupport::WithWindow(d, "FrmMarca", [&](ui::Form& f) {
        d.type("\n");
        EXPECT_EQ(asked(), 0u);
        d.click(testsupport::BoxNamed(f, "TxtDescricao"));
        d.type("Fortlev");
        d.clock().set(At(tuesday, 9));
        d.clearMessages();
        d.answerInput(tuesday.toBr());
        d.click(dynamic_cast<ui::Control&>(*f.find("CmdGravar")));
        ASSERT_EQ(asked(), 1u);
        EXPECT_EQ(d.inputs().back().prompt, TypeToday);
        for (const auto& m : d.messages())
            EXPECT_EQ(m.text.find("Nada foi gravado"), std::string::npos) << m.text;
    });
    EXPECT_EQ(rows("SELECT Descricao FROM Marca"), std::vector<std::string>{"Fortlev"});
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{tuesday.toBr()});
    EXPECT_EQ(words(), std::vector<std::string>{"CAIXA-1|03/03/2026|||"});
    EXPECT_EQ(d.pendingAnswers(), 0);
}

// A station's clock gone back past its own latest trusted write is asked,
// though the time lies within minutes of the shop's latest: another
// station at that minute passes without a word (the pair around midnight).
TEST_F(WorkstationDate, AClockGoneBackPastItsOwnLatestWriteIsAsked)
{
    at("CAIXA-A", Known.addDays(1), 0, 5);
    d.answerInput(Known.addDays(1).toBr());
    core::OpenSystemDatabase();
    at("CAIXA-B", Known, 23, 58);
    core::OpenSystemDatabase();
    EXPECT_EQ(asked(), 1u);
    EXPECT_TRUE(write());

    at("CAIXA-A", Known, 23, 58);
    d.cancelInput();
    core::OpenSystemDatabase();
    EXPECT_EQ(asked(), 2u);
    d.clearMessages();
    // Esc spares no question: the write asks again.
    d.cancelInput();
    EXPECT_FALSE(write());
    EXPECT_EQ(asked(), 3u);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_NE(d.lastMessage().text.find("(02/03/2026) não foi confirmada por um gerente"), std::string::npos)
        << d.lastMessage().text;
}

// A clock hours ahead on the shop's day (a computer left on another time
// zone) stops nobody: the till on time goes on beside it without a word and
// its writes are stored, before and after the fast clock is put right. At
// the fast clock's midnight its date passes the shop's day and it is asked
// there: its clerk's real date keeps it out, and the till on time closes the
// real day.
TEST_F(WorkstationDate, AClockHoursAheadOnTheShopsDayStopsNobody)
{
    const rt::Date monday = Known.addDays(3);
    at("CAIXA-A", monday, 8);
    d.answerInput(monday.toBr());
    core::OpenSystemDatabase();
    ASSERT_EQ(asked(), 1u);
    at("CAIXA-B", monday, 11, 5);   // three hours ahead
    core::OpenSystemDatabase();
    ASSERT_TRUE(write());
    d.clearMessages();
    at("CAIXA-A", monday, 8, 20);
    core::OpenSystemDatabase();
    EXPECT_TRUE(write());
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    // B put right: its clock went back past its own write, and its clerk
    // types the date once; A is not asked.
    at("CAIXA-B", monday, 8, 30);
    d.answerInput(monday.toBr());
    core::OpenSystemDatabase();
    EXPECT_EQ(asked(), 2u);
    EXPECT_TRUE(write());
    at("CAIXA-A", monday, 8, 40);
    EXPECT_TRUE(write());
    EXPECT_EQ(asked(), 2u);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;

    // B set three hours ahead again: at its midnight (real 21:00) it is
    // asked, its clerk types the real day, and it is kept out.
    at("CAIXA-B", monday.addDays(1), 0, 5);
    d.answerInput(monday.toBr());
    core::OpenSystemDatabase();
    EXPECT_EQ(asked(), 3u);
    EXPECT_FALSE(write());
    EXPECT_EQ(core::ReadShopDay(database).known, monday);
    // A, on time, closes the real day without a word.
    d.clearMessages();
    at("CAIXA-A", monday, 21, 10);
    core::OpenSystemDatabase();
    EXPECT_TRUE(write());
    EXPECT_EQ(asked(), 3u);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(d.pendingAnswers(), 0);
}

// A manager's confirmation of a day more than a day before the shop's keeps
// it: every station whose day lay after it is marked, its word and time
// taken back, and asks for a manager; a marked station's opening with its
// clock put right takes its own mark off, the others' stay.
TEST_F(WorkstationDate, AKeptDayMarksEveryStationAheadUntilItsClockIsPutRight)
{
    const rt::Date wrong = Known.addDays(5), real = Known.addDays(1);
    at("CAIXA-A", wrong, 9);
    d.answerInput(wrong.toBr());
    core::OpenSystemDatabase();
    // B, the same day a little later, goes on without a word and writes.
    at("CAIXA-B", wrong, 9, 30);
    core::OpenSystemDatabase();
    EXPECT_TRUE(write());
    ASSERT_EQ(asked(), 1u);

    at("CAIXA-C", real, 10);
    d.answerInput(real.toBr());
    managerAnswers();
    core::OpenSystemDatabase();
    EXPECT_EQ(marks(), (std::vector<std::string>{"CAIXA-A|07/03/2026|03/03/2026|Ana Souza",
                                                 "CAIXA-B|07/03/2026|03/03/2026|Ana Souza"}));
    EXPECT_EQ(rows("SELECT Estacao, IFNULL(Confirmado, '-'), IFNULL(Hora, '-') FROM EstacaoData "
                   "WHERE Estacao IN ('CAIXA-A', 'CAIXA-B') ORDER BY 1"),
              (std::vector<std::string>{"CAIXA-A|-|-", "CAIXA-B|-|-"}));
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{real.toBr()});

    // A, its clock still ahead: its clerk's word is not enough.
    at("CAIXA-A", wrong, 10);
    d.clearMessages();
    d.answerInput(wrong.toBr());
    d.answer(ui::mb::No);
    core::OpenSystemDatabase();
    ASSERT_FALSE(d.messages().empty());
    EXPECT_TRUE(d.messages()[0].text.ends_with("\rUm gerente confirma que hoje é 07/03/2026?"))
        << d.messages()[0].text;
    d.cancelInput();
    EXPECT_FALSE(write());
    EXPECT_EQ(rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{real.toBr()});

    // Its clock put right: trusted without a word, its mark gone; B's stays.
    at("CAIXA-A", real, 10, 30);
    d.clearMessages();
    core::OpenSystemDatabase();
    EXPECT_TRUE(write());
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(marks(), std::vector<std::string>{"CAIXA-B|07/03/2026|03/03/2026|Ana Souza"});
    EXPECT_EQ(d.pendingAnswers(), 0);
}

// A trusted write stamps its station's time inside its own transaction, at
// most once a quarter of an hour: a write that fails leaves no stamp.
TEST_F(WorkstationDate, AWriteStampsTheStationsTimeAtMostOnceAQuarter)
{
    const auto stamp = [this] { return rows("SELECT Hora FROM EstacaoData WHERE Estacao = 'CAIXA-1'"); };
    at("CAIXA-1", Known, 10);
    core::OpenSystemDatabase();
    ASSERT_TRUE(write());
    const std::vector<std::string> atTen = stamp();
    ASSERT_EQ(atTen.size(), 1u);
    EXPECT_TRUE(atTen[0].starts_with("02/03/2026 10:00")) << atTen[0];
    d.clock().set(At(Known, 10, 14));
    ASSERT_TRUE(write());
    EXPECT_EQ(stamp(), atTen);

    d.clock().set(At(Known, 10, 15));
    db::injectWriteFailures([](const std::string&, db::WriteStep step, bool) {
        return step == db::WriteStep::Commit ? SQLITE_BUSY : SQLITE_OK;
    });
    const bool failed = !write();
    db::injectWriteFailures({});
    EXPECT_TRUE(failed);
    EXPECT_EQ(stamp(), atTen);
    d.clearMessages();
    ASSERT_TRUE(write());
    ASSERT_EQ(stamp().size(), 1u);
    EXPECT_TRUE(stamp()[0].starts_with("02/03/2026 10:15")) << stamp()[0];
}

// Two stations on one file: B on time, A whose clock runs `lead` days ahead
// and whose clerk vouched for it. B, in the window it has open, is asked
// before its next write and goes on with one manager's word and one press;
// the day kept stands: A asks for a manager, not its clerk, and while none
// confirms moves no interest and no block, until its clock is put right.
class TwoStations : public WorkstationDate {
protected:
    void SetUp() override
    {
        WorkstationDate::SetUp();
        // Overdue since 10/02: charged interest by every upkeep.
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000002', 'José')");
        database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) "
                         "VALUES ('100002', '000002', 100, '2026-02-10', 'N')");
    }
    std::vector<std::string> books() const
    {
        return rows("SELECT 'nota', Codigo, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota UNION ALL "
                    "SELECT 'bloqueio', Codigo, Data FROM Bloqueio UNION ALL "
                    "SELECT 'dia', DataAtualizacao, EstacaoAtualizacao FROM Parametros ORDER BY 1, 2");
    }
};

TEST_F(TwoStations, TheStationOnTimeGoesOnAfterOneManagersWordAndTheKeptDayStands)
{
    const rt::Date real = Known.addDays(1);
    for (const int lead : {2, 3, 20, 31}) {
        for (const bool aheadFirst : {false, true}) {
            SCOPED_TRACE(std::to_string(lead) + (aheadFirst ? " days, ahead first" : " days, on time first"));
            shopOn(Known);
            d.dropAnswers();
            const auto openAhead = [&] {
                at("CAIXA-A", real.addDays(lead), 10);
                const bool clerkMayVouch =
                    core::Standing(rt::now(), core::ReadShopDay(database)) == DateStanding::ClerkQuestion;
                // Its clerk vouches for the date; beyond a month no clerk can.
                if (clerkMayVouch)
                    d.answerInput(real.addDays(lead).toBr());
                else
                    d.cancelInput();
                core::OpenSystemDatabase();
                return clerkMayVouch;
            };
            d.clearMessages();
            bool moved = false;
            if (aheadFirst)
                moved = openAhead();
            at("CAIXA-B", real, 10);
            // B's opening is the real day's first: its clerk types it; where
            // it finds the day ahead, a manager keeps the real one.
            d.answerInput(real.toBr());
            if (moved)
                managerAnswers();
            core::OpenSystemDatabase();
            EXPECT_EQ(core::ReadShopDay(database).known, real);
            if (!aheadFirst)
                moved = openAhead();
            core::SetStationId("CAIXA-B#1");
            d.clock().set(At(real, 10, 5));
            std::size_t told = d.messages().size();
            if (!aheadFirst && moved) {
                // In the window already open: asked before the write, a
                // manager there, and the one press stores.
                d.answerInput(real.toBr());
                managerAnswers();
                EXPECT_TRUE(write());
                ASSERT_GT(d.messages().size(), told);
                EXPECT_TRUE(d.messages()[told].text.ends_with("\rUm gerente confirma que hoje é 03/03/2026?"))
                    << d.messages()[told].text;
                for (std::size_t i = told; i < d.messages().size(); ++i)
                    EXPECT_EQ(d.messages()[i].text.find("Nada foi gravado"), std::string::npos)
                        << d.messages()[i].text;
                told = d.messages().size();
            }
            EXPECT_TRUE(write());
            EXPECT_EQ(d.messages().size(), told) << d.lastMessage().text;
            // The books are the real day's, whatever A stored.
            const std::vector<std::string> kept = {"bloqueio|000002|2026-03-03", "dia|2026-03-03|CAIXA-B",
                                                   "nota|100001|", "nota|100002|2.10"};
            EXPECT_EQ(books(), kept);
            if (moved) {
                EXPECT_EQ(marks(), std::vector<std::string>{"CAIXA-A|" + real.addDays(lead).toBr() +
                                                            "|03/03/2026|Ana Souza"});
            }

            // A, still ahead: its writes and openings move nothing; its
            // clerk's typed date asks for a manager.
            at("CAIXA-A", real.addDays(lead), 10);
            told = d.messages().size();
            d.cancelInput();
            EXPECT_FALSE(write());
            ASSERT_EQ(d.messages().size(), told + 1);
            EXPECT_NE(d.lastMessage().text.find(moved ? "não foi confirmada por um gerente" : "não foi confirmada"),
                      std::string::npos)
                << d.lastMessage().text;
            for (int opening = 0; opening < 2; ++opening) {
                at("CAIXA-A", real.addDays(lead), 10);
                if (moved) {
                    d.answerInput(real.addDays(lead).toBr());
                    d.answer(ui::mb::No);
                } else {
                    d.cancelInput();
                }
                core::OpenSystemDatabase();
                if (moved) {
                    EXPECT_NE(d.lastMessage().text.find("Um gerente confirma que hoje é"), std::string::npos)
                        << d.lastMessage().text;
                }
                EXPECT_EQ(books(), kept);
                // Neither a No nor Esc spares the write's question.
                d.cancelInput();
                EXPECT_FALSE(write());
            }
            // B goes on with no further word.
            at("CAIXA-B", real, 11);
            told = d.messages().size();
            core::OpenSystemDatabase();
            EXPECT_TRUE(write());
            EXPECT_EQ(d.messages().size(), told) << d.lastMessage().text;
            // A's clock put right: the mark is gone and it works.
            at("CAIXA-A", real, 11);
            core::OpenSystemDatabase();
            EXPECT_TRUE(write());
            EXPECT_EQ(d.messages().size(), told) << d.lastMessage().text;
            EXPECT_EQ(rows("SELECT COUNT(*) FROM EstacaoCorrigida"), std::vector<std::string>{"0"});
            EXPECT_EQ(books(), kept);
            EXPECT_EQ(d.pendingAnswers(), 0);
        }
    }
}

} // namespace
