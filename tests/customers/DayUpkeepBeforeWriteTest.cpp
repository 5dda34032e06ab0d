// A settlement takes the interest of the day it is stored on. A note of
// 100,00 due 10/02 at 3 % a month owes 2,00 of interest on 02/03 (yesterday's
// upkeep charged it) and 2,10 on 03/03. Whether the day's upkeep failed at
// the window's opening (another station holding the file, a full disk),
// failed again at the first press, or the window was typed on the evening
// before and confirmed after midnight or the next morning, the press brings
// the upkeep first: the notes listed with yesterday's interest are refused
// once, plainly as the readjustment's doing, and once chosen again the note
// is paid in full with today's 2,10; the card still equals the notes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/Station.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "platform/ui/MessageBox.h"
#include "support/InjectedFailure.h"

namespace {

const rt::Date Yesterday{2026, 3, 2};
const rt::Date Today{2026, 3, 3};

constexpr const char* InterestMovedText = "Atenção!!! Os juros de uma ou mais notas selecionadas foram atualizados "
                                          "pelo reajuste de débitos depois que elas foram selecionadas. Selecione-as "
                                          "novamente para baixá-las com os juros de hoje.";
constexpr const char* UpkeepNotDoneText =
    "Atenção!!! O reajuste de débitos de hoje (03/03/2026) não foi concluído neste computador. Para que nenhum valor "
    "seja calculado com os juros ou os bloqueios de um dia anterior, nada foi gravado. O reajuste será feito "
    "novamente na próxima gravação.";

// The upkeep begins by restoring the standard history codes: another
// station holding the file past the wait fails it there.
constexpr const char* UpkeepsFirstRead = "Historico";

// Stays open under the windows tested, as the menu does.
class Menu : public ui::Form {
public:
    Menu() : ui::Form("FrmMenu") {}
};

struct Row {
    const char* name;
    rt::DateTime opened;          // the settlement window opened and its notes listed
    rt::DateTime pressed;         // "Baixar" pressed
    bool upkeepFailsAtOpening;    // the day's upkeep at the window's opening fails
    bool upkeepFailsAtPress;      // ... and again at the first press
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

const Row Rows[] = {
    {"UpkeepFailedAtTheOpening", rt::DateTime(Today, 8), rt::DateTime(Today, 8, 10), true, false},
    {"UpkeepFailedAtTheOpeningAndAtThePress", rt::DateTime(Today, 8), rt::DateTime(Today, 8, 10), true, true},
    {"TypedAt2340ConfirmedAt0005", rt::DateTime(Yesterday, 23, 40), rt::DateTime(Today, 0, 5), false, false},
    {"TypedAt1800ConfirmedAt0830", rt::DateTime(Yesterday, 18), rt::DateTime(Today, 8, 30), false, false},
};

class DayUpkeepBeforeWrite : public customers_test::NotesFixture, public testing::WithParamInterface<Row> {
protected:
    DayUpkeepBeforeWrite()
    {
        aClerkWhoTypesTodaysDate();
        d.start<Menu>();
        saleNote("000001", "000012", "100,00", rt::Date(2026, 2, 10));
        // Yesterday's upkeep, run by yesterday's first opening.
        dayMovesTo(Yesterday.addDays(-1));
        d.clock().set(rt::DateTime(Yesterday, 8));
        core::OpenSystemDatabase();
    }

    // Lists every note of customer 000012 and pays `total` in cash with the
    // authoriser's code, leaving "Baixar" to press.
    void listAndPay(customers::FrmBaixaNota& f, const std::string& total)
    {
        d.type(f.TxtCliente, "12\n");
        d.onModal<customers::PesquisaNota>([this](customers::PesquisaNota&) {
            d.press(ui::Key::End, ui::Mod::Shift);
            d.press(ui::Key::Enter);
        });
        d.answer(ui::mb::No);
        d.click(f.CmdSelecionaNota);
        ASSERT_EQ(f.LblValor.caption(), total);
        d.click(f.CmdEfetuarBaixa);
        d.click(f.ChkDinheiro);
        d.click(f.TxtDinheiro);
        std::string typed = total;
        std::erase(typed, '.');
        d.type(typed + "\n\n1\n");
    }
    std::vector<std::string> settlements() const
    {
        return shop.rows("SELECT printf('%.2f', Valor), Processamento FROM NotaBaixa ORDER BY Codigo");
    }
};

TEST_P(DayUpkeepBeforeWrite, TheNoteIsPaidAtTodaysInterestAfterOneRefusal)
{
    const Row& row = GetParam();
    ASSERT_EQ(notes(), std::vector<std::string>{"000001|N||2.00"});
    d.clock().set(row.opened);
    customers::FrmBaixaNota* f = nullptr;
    {
        std::optional<testsupport::FailingFirstRead> busy;
        if (row.upkeepFailsAtOpening)
            busy.emplace(UpkeepsFirstRead);
        f = &d.start<customers::FrmBaixaNota>();
        if (busy) {
            ASSERT_TRUE(busy->reached());
        }
    }
    listAndPay(*f, "102,00");

    d.clock().set(row.pressed);
    if (row.upkeepFailsAtPress) {
        const testsupport::FailingFirstRead busy(UpkeepsFirstRead);
        d.clearMessages();
        d.click(f->CmdBaixar);
        ASSERT_TRUE(busy.reached());
        EXPECT_EQ(d.lastMessage().text, UpkeepNotDoneText);
        EXPECT_TRUE(settlements().empty());
        EXPECT_EQ(notes(), std::vector<std::string>{"000001|N||2.00"});
    }
    d.clearMessages();
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, InterestMovedText);
    EXPECT_TRUE(settlements().empty());
    EXPECT_EQ(shop.rows("SELECT DataAtualizacao FROM Parametros"), std::vector<std::string>{"03/03/2026"});

    // Chosen again, the note shows today's interest.
    d.click(f->CmdLimpar);
    listAndPay(*f, "102,10");
    d.click(f->CmdBaixar);
    EXPECT_EQ(settlements(), std::vector<std::string>{"102.10|03/03/2026"});
    EXPECT_EQ(notes(), std::vector<std::string>{"000001|S|102.10|2.10"});
    expectCardMatchesNotes();
}

INSTANTIATE_TEST_SUITE_P(Days, DayUpkeepBeforeWrite, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
