// The note and card-entry date boxes that reach money take only a day a shop
// can mean: a slipped year ("10010030" typed for 2030) is refused at its box
// as an unreadable date is, and no note, interest or card entry is written.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NotesFixture.h"
#include "core/Conversions.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/SecondWorkstation.h"

namespace {

using customers::FrmLancCliente;
using customers::FrmManutencaoNota;
using customers::FrmParcelasCliente;

constexpr const char* InvalidDate = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";

const struct SlippedYear {
    const char* typed;
    const char* shown;
} SlippedYears[] = {
    {"10010030", "10/01/0030"},
    {"10010206", "10/01/0206"},
    {"31129999", "31/12/9999"},
};

class ShopDates : public customers_test::NotesFixture {
protected:
    // The clerk erases the box holding the focus.
    void erase()
    {
        d.press(ui::Key::End);
        for (int i = 0; i < 10; ++i)
            d.press(ui::Key::Back);
    }
    std::vector<std::string> notes() const
    {
        return shop.rows("SELECT Codigo, Vencimento, IIF(Juros IS NULL, '', printf('%.2f', Juros)) FROM Nota "
                         "ORDER BY Codigo");
    }
    std::vector<std::string> card() const
    {
        return shop.rows("SELECT Codigo2, Historico, printf('%.2f', Valor) FROM LancCliente ORDER BY Codigo2");
    }
    // The card entry of a debit with notes for customer 12, typed up to the
    // first due date: today's date, then `count` instalments.
    void debitUpToTheFirstDue(FrmLancCliente& f, const std::string& count)
    {
        d.click(f.CmdLimpar);
        d.type("\n12\n1\n");
        d.answer(ui::mb::Yes);
        d.type("8\n");
        d.type("\n" + count + "\n");
        ASSERT_EQ(d.focused(), &f.TxtVencimento);
    }
};

TEST_F(ShopDates, TheNoteMaintenanceRefusesASlippedYearAndChargesNothing)
{
    note("000001", "000012", "100,00", rt::Date(2026, 4, 10));
    const auto notesBefore = notes();
    auto& f = d.start<FrmManutencaoNota>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        d.type(f.TxtCliente, "12\n");
        d.type(f.TxtNota, "1\n");
        ASSERT_EQ(d.focused(), &f.TxtData);
        d.clearMessages();
        d.type(y.typed);
        EXPECT_EQ(f.TxtData.text(), y.shown);
        d.click(f.CmdAlterar);   // the box is left first: the question is never asked
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, InvalidDate);
        EXPECT_EQ(d.focused(), &f.TxtData);
        EXPECT_EQ(f.TxtNota.text(), "000001");
        EXPECT_EQ(f.TxtData.text(), y.shown);   // kept to be mended
        erase();
        d.click(f.CmdLimpar);   // the note
        d.click(f.CmdLimpar);   // the customer
    }
    EXPECT_EQ(notes(), notesBefore);
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, TheCardEntrysFirstDueDateRefusesASlippedYear)
{
    auto& f = d.start<FrmLancCliente>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        debitUpToTheFirstDue(f, "02");
        d.clearMessages();
        d.type(y.typed + std::string("\n"));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, InvalidDate);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        EXPECT_EQ(f.TxtVencimento.text(), y.shown);   // kept to be mended
        // Saved from there, the date is refused again in the same words.
        d.clearMessages();
        d.click(f.CmdGravar);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.lastMessage().text, InvalidDate);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        erase();
    }
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, AnInstalmentRowRefusesASlippedYearAndKeepsItToBeMended)
{
    auto& f = d.start<FrmLancCliente>();
    for (const SlippedYear& y : SlippedYears) {
        SCOPED_TRACE(y.typed);
        debitUpToTheFirstDue(f, "02");
        d.type("10042026\n\n100\n\n");
        bool shown = false;
        d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
            shown = true;
            d.click(w.TxtVencimento(2));
            d.type(y.typed);
            d.clearMessages();
            d.click(w.CmdFinalizar);
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, InvalidDate);
            EXPECT_EQ(d.focused(), &w.TxtVencimento(2));
            EXPECT_EQ(w.TxtVencimento(2).text(), y.shown);
            // Esc keeps the window while the row refuses to be left.
            d.press(ui::Key::Escape);
            EXPECT_EQ(d.active(), &w);
            d.press(ui::Key::Home);
            d.type("10052026");
            d.answer(ui::mb::No);
            d.press(ui::Key::Escape);
        });
        d.click(f.CmdGravar);
        EXPECT_TRUE(shown);
    }
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

TEST_F(ShopDates, AProposedInstalmentPastTheShopsDaysIsRefusedNotCut)
{
    auto& f = d.start<FrmLancCliente>();
    debitUpToTheFirstDue(f, "02");
    // The first due date is the last day a shop can mean; the second would
    // fall thirty days after it.
    d.type(core::LastShopDate().toBr() + "\n\n100\n\n");
    d.clearMessages();
    d.click(f.CmdGravar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.lastMessage().text, core::ProposedDueOutOfRangeText(2));
    EXPECT_FALSE(ui::Instance<FrmParcelasCliente>::loaded());
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(card().empty());
}

// A two-digit year means what it means in every other box: "30" is 2030,
// not 1930 charged 96 years of interest at once; a first due date typed in
// full long before the entry's own date is refused in words at its box.
TEST_F(ShopDates, TheCardEntrysDatesFollowTheShopsOneRule)
{
    auto& f = d.start<FrmLancCliente>();
    const struct {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"100130", "10/01/2030", nullptr},
        {"100129", "10/01/2029", nullptr},
        {"10011930", "__/__/____",
         "Data inválida. O vencimento não pode ser mais de um ano anterior à data do lançamento (02/03/2026)."},
        {"01032025", "__/__/____",
         "Data inválida. O vencimento não pode ser mais de um ano anterior à data do lançamento (02/03/2026)."},
        {"02032025", "02/03/2025", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        debitUpToTheFirstDue(f, "01");
        d.clearMessages();
        d.type(c.typed + std::string("\n"));
        EXPECT_EQ(f.TxtVencimento.text(), c.shown);
        if (c.message) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.focused(), &f.TxtVencimento);
        } else {
            EXPECT_TRUE(d.messages().empty());
        }
    }
    // Stored as typed: due in 2030, no interest owed and no interest entry.
    debitUpToTheFirstDue(f, "01");
    d.type("100130\n100\n");
    d.click(f.CmdGravar);
    EXPECT_EQ(notes(), (std::vector<std::string>{"000001|10/01/2030|"}));
    EXPECT_EQ(card(), (std::vector<std::string>{"|008|100.00"}));
    // The entry's own date completes the same way.
    d.click(f.CmdLimpar);
    d.type("\n12\n1\n");
    d.answer(ui::mb::Yes);
    d.type("8\n");
    ASSERT_EQ(d.focused(), &f.TxtData);
    d.type("020326\n");
    EXPECT_EQ(f.TxtData.text(), "02/03/2026");
}

// An entry whose first note holds a due date an earlier build stored out of
// the shop's days (0030 for 2030) or decades before the entry: altering its
// amount is refused in words, naming the date, before anything is written;
// no note is collapsed, emptied of its due date or deleted.
TEST_F(ShopDates, AnEntryWhoseStoredDueDateNoShopMeansIsRefusedBeforeAnyWrite)
{
    const struct {
        const char* firstDue;
        const char* shown;
        int count;
        const char* message;
    } cases[] = {
        {"0030-01-10", "10/01/0030", 1,
         "Atenção!!! O vencimento 10/01/0030 não é uma data válida. Digite o vencimento correto."},
        {"0030-01-10", "10/01/0030", 3,
         "Atenção!!! O vencimento 10/01/0030 não é uma data válida. Digite o vencimento correto."},
        {"1930-01-10", "10/01/1930", 3,
         "Data inválida. O vencimento não pode ser mais de um ano anterior à data do lançamento (01/02/2026)."},
    };
    auto& f = d.start<FrmLancCliente>();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstDue << " x" << c.count);
        shop.exec("DELETE FROM Nota");
        shop.exec("DELETE FROM LancCliente");
        shop.exec("INSERT INTO LancCliente (Codigo, Cliente, DescCliente, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Processamento, Parcelas, Valor) VALUES ('000001', '000012', 'MARIA DA SILVA', "
                  "'001', 'Gerente Paulo', '008', 'Débito', '2026-02-01', ?, ?)",
                  {c.count, 100 * c.count});
        for (int n = 1; n <= c.count; ++n)
            shop.exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, "
                      "Baixado, CodigoL) VALUES (?, '000012', 100, '2026-02-01', ?, ?, ?, 'N', '000001')",
                      {"00000" + std::to_string(n), n == 1 ? std::string(c.firstDue) : "2026-0" + std::to_string(n + 2) + "-10",
                       n, c.count});
        const auto notesBefore = notes();
        const auto cardBefore = card();
        d.click(f.CmdLimpar);
        d.type("1");
        d.press(ui::Key::Tab);
        ASSERT_TRUE(f.CmdAlterar.enabled());
        EXPECT_EQ(f.TxtVencimento.text(), c.shown);
        d.click(f.TxtValor);
        d.press(ui::Key::End);
        for (int i = 0; i < 10; ++i)
            d.press(ui::Key::Back);
        d.type("250");
        d.clearMessages();
        d.click(f.CmdAlterar);
        EXPECT_FALSE(ui::Instance<FrmParcelasCliente>::loaded());
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.focused(), &f.TxtVencimento);
        EXPECT_EQ(notes(), notesBefore);
        EXPECT_EQ(card(), cardBefore);
        // The box emptied, the clerk gives the entry up.
        d.press(ui::Key::End);
        for (int i = 0; i < 10; ++i)
            d.press(ui::Key::Back);
    }
}

// A due date long before the date its record is dated by is one the shop
// cannot mean: every due-date box of a customer's debt takes a due date a
// year before that date and refuses, in words at its box, one a day earlier
// (nothing stored); what the box took is what the save stores.
TEST_F(ShopDates, EveryDueDateBoxRefusesOneMoreThanAYearBeforeItsRecord)
{
    note("000001", "000012", "100,00", rt::Date(2026, 4, 10));   // processed 01/12/2025
    const std::string entryDate =
        "Data inválida. O vencimento não pode ser mais de um ano anterior à data do lançamento (02/03/2026).";
    const std::string noteDate = "Data inválida. O vencimento não pode ser mais de um ano anterior à data de "
                                 "processamento da nota (01/12/2025).";
    // What the box did when left by Enter after the date was typed.
    struct Left {
        std::vector<std::string> said;
        bool kept = false;    // the focus stayed in the box
        std::string text;     // what the box then showed
    };
    const auto leave = [&](ui::MaskEdBox& box, const std::string& typed) {
        d.clearMessages();
        d.type(typed + "\n");
        Left l{{}, d.focused() == &box, box.text()};
        for (const auto& m : d.messages())
            l.said.push_back(m.text);
        return l;
    };
    const auto cardEntry = [&] {
        return d.isOpen("FrmLancCliente") ? &ui::form<FrmLancCliente>() : &d.start<FrmLancCliente>();
    };
    const struct Window {
        const char* name;
        std::string refusal;
        std::string yearBefore, dayMore;
        // Reaches the box, types the date and leaves it; when the box took
        // it, finishes the save.
        std::function<Left(const std::string&)> type;
        std::function<std::vector<std::string>()> stored;
    } windows[] = {
        {"card entry, first due date", entryDate, "02032025", "01032025",
         [&](const std::string& typed) {
             FrmLancCliente* f = cardEntry();
             debitUpToTheFirstDue(*f, "01");
             const Left l = leave(f->TxtVencimento, typed);
             if (!l.kept) {
                 d.type("100\n");
                 d.click(f->CmdGravar);
             }
             return l;
         },
         [&] { return shop.rows("SELECT Vencimento FROM Nota WHERE CodigoL IS NOT NULL ORDER BY Codigo"); }},
        {"card entry, second instalment row", entryDate, "02032025", "01032025",
         [&](const std::string& typed) {
             FrmLancCliente* f = cardEntry();
             debitUpToTheFirstDue(*f, "02");
             d.type("10042026\n\n100\n");
             Left l;
             d.onModal<FrmParcelasCliente>([&](FrmParcelasCliente& w) {
                 d.click(w.TxtVencimento(2));
                 l = leave(w.TxtVencimento(2), typed);
                 if (!l.kept) {
                     d.click(w.CmdFinalizar);
                     return;
                 }
                 // Finished from there anyway, the row is refused again.
                 d.type(typed);
                 d.clearMessages();
                 d.click(w.CmdFinalizar);
                 EXPECT_EQ(d.focused(), &w.TxtVencimento(2));
                 EXPECT_FALSE(d.messages().empty() || d.messages().front().text != l.said.front());
                 d.answer(ui::mb::No);
                 d.press(ui::Key::Escape);
             });
             d.click(f->CmdGravar);
             return l;
         },
         [&] { return shop.rows("SELECT Vencimento FROM Nota WHERE CodigoL IS NOT NULL ORDER BY Codigo"); }},
        {"note maintenance, new due date", noteDate, "01122024", "30112024",
         [&](const std::string& typed) {
             auto& f = d.isOpen("FrmManutencaoNota") ? ui::form<FrmManutencaoNota>() : d.start<FrmManutencaoNota>();
             d.click(f.CmdLimpar);
             d.click(f.CmdLimpar);
             d.type(f.TxtCliente, "12\n");
             d.type(f.TxtNota, "1\n");
             const Left l = leave(f.TxtData, typed);
             if (!l.kept) {
                 d.answer(ui::mb::Yes);
                 d.click(f.CmdAlterar);
             }
             return l;
         },
         [&] { return shop.rows("SELECT Vencimento FROM Nota WHERE Codigo = '000001'"); }},
    };
    const auto shown = [](const std::string& digits) {
        return digits.substr(0, 2) + "/" + digits.substr(2, 2) + "/" + digits.substr(4);
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const auto before = w.stored();
        const Left refused = w.type(w.dayMore);
        EXPECT_EQ(refused.said, std::vector<std::string>{w.refusal});
        EXPECT_TRUE(refused.kept);
        EXPECT_EQ(refused.text, "__/__/____");
        EXPECT_EQ(w.stored(), before);
        const Left taken = w.type(w.yearBefore);
        EXPECT_TRUE(taken.said.empty());
        EXPECT_FALSE(taken.kept);
        EXPECT_EQ(taken.text, shown(w.yearBefore));
        const auto after = w.stored();
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), shown(w.yearBefore));
    }
}

// The note's own date is read again inside the save: a note whose date
// another workstation moved since it was shown refuses the due date the box
// took against the date shown, and nothing is written.
TEST_F(ShopDates, TheNoteMaintenanceMeasuresTheDueDateFromTheNoteAsStoredAtTheSave)
{
    note("000001", "000012", "100,00", rt::Date(2026, 4, 10));   // processed 01/12/2025
    auto& f = d.start<FrmManutencaoNota>();
    d.type(f.TxtCliente, "12\n");
    d.type(f.TxtNota, "1\n");
    d.type("01122024");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtData.text(), "01/12/2024");
    testsupport::RunElsewhere(shop.path(), "UPDATE Nota SET Processamento = '2026-02-01' WHERE Codigo = '000001'");
    const auto before = notes();
    d.clearMessages();
    d.answer(ui::mb::Yes);
    d.click(f.CmdAlterar);
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.lastMessage().text, "Data inválida. O vencimento não pode ser mais de um ano anterior à data de "
                                    "processamento da nota (01/02/2026).");
    EXPECT_EQ(notes(), before);
}

}  // namespace
