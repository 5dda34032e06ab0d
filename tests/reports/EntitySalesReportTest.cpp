// The sales report dialogs with the record selector: the selector of each
// entity, the period settings of the eight dialogs, and their runs.
#include <gtest/gtest.h>

#include <regex>

#include <functional>
#include <map>
#include <memory>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Instance.h"
#include "reports/EntitySalesReports.h"
#include "support/RegisterTestDatabase.h"

namespace {

using namespace reports;
// Text of a date box with nothing filled in. The tests compare TxtDataInicial and TxtDataFinal
// with it, since an empty date box does not read as "".
constexpr const char* Empty = "__/__/____";

using Opener = std::function<SelectorReportDialog&(ui::Driver&)>;
// Lets one case table hold dialogs of different types behind their common base. The return type is
// spelled out because a lambda without one would return the dialog by value instead of a reference
// to the open one.
template <class T>
Opener opener()
{
    return [](ui::Driver& d) -> SelectorReportDialog& { return d.start<T>(); };
}

// The menu the dialogs are opened from, so that closing one does not end
// the program.
class MenuUnderneath : public ui::Form {
public:
    MenuUnderneath() : ui::Form("MenuUnderneath") {}
};

// Each test builds this fixture anew, so a row changed or a table dropped in one test does not
// reach the next. The globals in core are outside it: tests that set them for a lookup list or the
// calendar clear them again.
class SelectorDialogs : public ::testing::Test {
protected:
    SelectorDialogs()
    {
        d.start<MenuUnderneath>();
        // The runs expect their .rpt files under core::DatabaseFolder(), so this has to come
        // before any preview.
        report::ReportFiles::installMissing(core::DatabaseDirectory, DOLVEX_SOURCE_DIR "/reportfiles");
        shop.exec("INSERT INTO Estado (Uf, Descricao) VALUES ('SP', 'São Paulo'), ('PR', 'Paraná'), ('PA', 'Pará')");
        // Curitiba and Cuiabá part only at the third letter, which the completion test relies on.
        // Pau D'Arco carries an apostrophe that must survive both the lookup and the selection
        // formula; the doubled quote here is plain SQL escaping.
        shop.exec("INSERT INTO Cidade (Municipio, Estado) VALUES ('Curitiba', 'PR'), ('Cuiabá', 'MT'), "
                  "('Pau D''Arco', 'PA')");
        // Customer 000014 has the city in capitals on purpose: a run for "Curitiba" does not count
        // that customer's sale. Customer 000015 has no sale at all and serves the run that finds
        // no rows.
        shop.exec("INSERT INTO Clientes (codigo, nome, cidade, uf) VALUES ('000012', 'Zilda Prado', 'Curitiba', 'PR'), "
                  "('000013', 'Otávio Reis', 'Pau D''Arco', 'PA'), ('000014', 'Lia Souto', 'CURITIBA', 'PR'), "
                  "('000015', 'Sem Vendas', 'Curitiba', 'PR')");
        shop.exec("INSERT INTO Marca (Codigo, Descricao) VALUES ('007', 'Acme'), ('008', 'Outra')");
        // One product per brand, so a brand's report holds one product's lines.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Marca) VALUES ('00000015', 'Parafuso', '007'), "
                  "('00000016', 'Porca', '008')");
        shop.exec("INSERT INTO Vendedor (codigo, nome) VALUES ('001', 'Rui Alves'), ('005', 'Ana Dias')");
        // The two March sales lie on the first and the last day of the month, so a period that
        // left out either end would lose one. Sale 000101 is in February and must stay out of
        // every March run.
        shop.exec("INSERT INTO Venda (codigo, data, hora, cliente, vendedor, subtotal, total) VALUES "
                  "('000101', '2024-02-28', '09:00', '000012', '001', 5, 5), "
                  "('000102', '2024-03-01', '10:00', '000013', '001', 10, 10), "
                  "('000103', '2024-03-31', '17:30', '000014', '005', 20, 20)");
        // Sale 000102 sells only product 00000015 and sale 000103 only 00000016. A run for
        // 00000015 starting on 02/03/2024 therefore finds nothing, although a sale exists later
        // that month.
        shop.exec("INSERT INTO VendaItens (codigo, item, valorunitario, quantidade, valortotal) VALUES "
                  "('000102', '00000015', 10, 1, 10), ('000103', '00000016', 10, 2, 20)");
    }

    // What the report host was handed, in the order the run set it.
    struct Handed {
        // Stays false when the run ends in a message without opening the report host.
        bool shown = false;
        std::string title, file, selection;
        std::map<int, std::string> formulas;
        // Stays empty when the host was already closed before its page could be read.
        std::vector<std::string> page;
    };
    // Has to be called before the click that starts the run, because the host is modal and the
    // handler acts while that click is still under way. The handler keeps a reference to `into`,
    // which must live until the click returns.
    void capture(Handed& into)
    {
        d.onModal<core::VisRelatorio>([this, &into](core::VisRelatorio& vis) {
            // The properties are copied before the host gets its turn, so they are kept even if it
            // closes during the next step.
            into = {true, vis.Title, vis.FileName, vis.SelectionFormula, vis.Formulas, {}};
            d.advance(1);
            if (!vis.loaded())
                return;
            into.page = vis.CR.pageText();
            // Closes the host, so that the click which opened it can return to the test.
            d.press(ui::Key::Escape);
        });
    }
    // The first line of the page holding `text`.
    static std::string lineWith(const std::vector<std::string>& page, const std::string& text)
    {
        for (const std::string& l : page)
            if (l.find(text) != std::string::npos)
                return l;
        // An empty string means no line matched. The tests use it both ways: unequal to "" for
        // text that must be printed, equal to "" for text that must not.
        return {};
    }
    // The dialog's preview over March 2024.
    Handed previewMarch(SelectorReportDialog& f)
    {
        // Dates are set directly and the selector is left alone, so on a newly opened dialog the
        // preview covers all records.
        f.TxtDataInicial.setText("01/03/2024");
        f.TxtDataFinal.setText("31/03/2024");
        Handed handed;
        capture(handed);
        // Leaves only the boxes of this run, so a caller can take an empty message list as a run
        // without complaint.
        d.clearMessages();
        d.click(f.CmdVideo);
        return handed;
    }
    void period(SelectorReportDialog& f, const std::string& first, const std::string& last)
    {
        f.TxtDataInicial.setFocus();
        d.type(first + "\n");
        d.type(last + "\n");
    }

    // Declared before the driver, so the database is there first and is destroyed last, after the
    // driver.
    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

// Types a key into each dialog's selector and checks the two outcomes: a known key is completed,
// described and followed by the first date, while an unknown one is refused with one message, an
// emptied box and the focus kept there.
TEST_F(SelectorDialogs, EachEntityFindsItsKeyOrRefusesIt)
{
    struct Case {
        const char* dialog;
        Opener open;
        std::string typed;     // "\n" presses Enter
        std::string box;       // after the keys
        std::string label;     // the description ("" none)
        std::string message;   // "" none
    };
    // Codes are padded with zeros to the width of their table: 12 becomes 000012 for a customer,
    // 15 becomes 00000015 for a product, 7 becomes 007 for a brand. In "1a2-x" only the digits
    // count, which again gives 12. A state is raised to capitals, and a city is completed from its
    // first letters.
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), "12\n", "000012", "Zilda Prado", ""},
        {"RelVendaC", opener<RelVendaC>(), "1a2-x\n", "000012", "Zilda Prado", ""},
        {"RelVendaC", opener<RelVendaC>(), "99\n", "", "", "Atenção!!! Este cliente não está cadastrado."},
        {"RelVendaP", opener<RelVendaP>(), "15\n", "00000015", "Parafuso", ""},
        {"RelVendaM", opener<RelVendaM>(), "7\n", "007", "Acme", ""},
        {"RelVendaM", opener<RelVendaM>(), "9\n", "", "", "Atenção!!! Esta marca não está cadastrada."},
        {"RelVendaV", opener<RelVendaV>(), "5\n", "005", "Ana Dias", ""},
        {"RelVendaVP", opener<RelVendaVP>(), "9\n", "", "", "Atenção!!! Este vendedor não está cadastrado."},
        {"RelVendaE", opener<RelVendaE>(), "sp\n", "SP", "São Paulo", ""},
        {"RelVendaE", opener<RelVendaE>(), "xx\n", "", "", "Atenção!!! Este estado não está cadastrado."},
        {"RelVendaCd", opener<RelVendaCd>(), "xyz\n", "", "", "Atenção!!! Esta cidade não está cadastrada."},
        {"RelVendaCd", opener<RelVendaCd>(), "pau d'\n", "Pau D'Arco", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog + (": " + c.typed));
        auto& f = c.open(d);
        // The dialog must also be registered under its name, not only be usable as a type.
        EXPECT_TRUE(core::IsWindowAvailable(c.dialog));
        EXPECT_EQ(d.focused(), &f.OptTudo);
        EXPECT_FALSE(f.EntityBox.visible());
        d.click(f.OptSel);
        // Choosing the option shows the box; Enter on the option then moves into it.
        d.press(ui::Key::Enter);
        ASSERT_EQ(d.focused(), &f.EntityBox);
        d.clearMessages();
        d.type(c.typed);
        EXPECT_EQ(f.EntityBox.text(), c.box);
        // A dialog may have no description label, as its pointer can be null; the label is
        // compared only where there is one.
        if (f.descriptionLabel()) {
            EXPECT_EQ(f.descriptionLabel()->caption(), c.label);
        }
        if (c.message.empty()) {
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        } else {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(d.focused(), &f.EntityBox);
        }
        // Closes the dialog, so the next case opens one with nothing left over.
        d.press(ui::Key::Escape);
    }
}

// Contrasts two code boxes given letters by setText: the customer box drops them at once, while
// the product box keeps them until the lookup on leaving refuses them.
TEST_F(SelectorDialogs, CodesKeepTheirWidthAndPastedLettersWaitForTheLookup)
{
    auto& c = d.start<RelVendaC>();
    d.click(c.OptSel);
    d.click(c.TxtCliente);
    // The seventh digit is dropped, as a customer code has six.
    d.type("1234567");
    EXPECT_EQ(c.TxtCliente.text(), "123456");
    c.TxtCliente.setText("abc");   // pasted
    EXPECT_EQ(c.TxtCliente.text(), "");
    d.type("12\n");
    EXPECT_EQ(c.LblDescCliente.caption(), "Zilda Prado");
    d.click(c.TxtCliente);
    // Puts the caret behind the sixth digit, so Back turns 000012 into 00001.
    c.TxtCliente.setSelStart(6);
    d.press(ui::Key::Back);
    EXPECT_EQ(c.TxtCliente.text(), "00001");
    EXPECT_EQ(c.LblDescCliente.caption(), "Zilda Prado");   // kept while a code is edited
    // Only an emptied box clears the description; a shortened code left it standing.
    c.TxtCliente.setText("");
    EXPECT_EQ(c.LblDescCliente.caption(), "");
    d.press(ui::Key::Escape);

    auto& p = d.start<RelVendaP>();
    d.click(p.OptSel);
    d.click(p.TxtProduto);
    p.TxtProduto.setText("abc");
    EXPECT_EQ(p.TxtProduto.text(), "abc");
    d.clearMessages();
    d.click(p.TxtDataInicial);   // leaving looks it up
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este produto não está cadastrado.");
    // The refused lookup empties the box and brings the focus back from the date that was clicked.
    EXPECT_EQ(p.TxtProduto.text(), "");
    EXPECT_EQ(d.focused(), &p.TxtProduto);
}

// Follows the completion key by key. The proposed rest stays selected, so the next letter replaces
// it and Back removes it.
TEST_F(SelectorDialogs, CityNamesCompleteWhileTyped)
{
    auto& f = d.start<RelVendaCd>();
    d.click(f.OptSel);
    d.click(f.TxtCidade);
    // One key at a time, since the proposal is made anew after each letter.
    d.type("c");
    d.type("u");
    d.type("r");
    EXPECT_EQ(f.TxtCidade.text(), "Curitiba");
    // Three letters typed put the caret at 3, and the selection covers the five proposed ones,
    // "itiba": 3 + 5 is the whole of Curitiba.
    EXPECT_EQ(f.TxtCidade.selStart(), 3);
    EXPECT_EQ(f.TxtCidade.selLength(), 5);
    d.press(ui::Key::Back);   // takes the proposed rest
    EXPECT_EQ(f.TxtCidade.text(), "Cur");
    d.press(ui::Key::Back);   // every deletion stops the completion
    EXPECT_EQ(f.TxtCidade.text(), "Cu");
    // "Cui" now fits only Cuiabá, so the proposal changes from the earlier city.
    d.type("i");              // any other key resumes it
    EXPECT_EQ(f.TxtCidade.text(), "Cuiabá");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f.TxtDataInicial);
    EXPECT_TRUE(d.messages().empty());

    d.click(f.TxtCidade);
    f.TxtCidade.setText("");
    d.type(" x");             // a leading blank is dropped
    // No city here begins with X, so nothing is proposed and the letter stands alone, raised to a
    // capital.
    EXPECT_EQ(f.TxtCidade.text(), "X");
}

// Plays the three ways a lookup list can end: with a record, without a choice, or with a key that
// is no longer in its table. The dialogs differ in where the focus lands and in whether the global
// that carried the choice is emptied, so each case states both.
TEST_F(SelectorDialogs, LookupListsHandBackARecordNothingOrAVanishedOne)
{
    struct Case {
        const char* dialog;
        Opener open;
        const char* lookup;
        std::string* handOver;
        bool button;          // else Enter in the empty box
        std::string handed;   // "" the list closed without a choice
        std::string box;
        bool toDate;          // focus on TxtDataInicial, else:
        bool toBox;           // focus on the box, else not moved
        bool handOverKept;
    };
    std::string& cust = core::SelectedCustomerCode;
    std::string& city = core::SelectedCityName;
    std::string& brand = core::SelectedBrandCode;
    std::string& seller = core::SelectedSellerCode;
    // A vanished key always leaves the box empty, but the focus varies. Customer 000099 chosen by
    // the button leaves it on the button, and by Enter in the box; a vanished city chosen by the
    // button moves it to the box. Brand and seller keep the handed key in the global after Enter,
    // whereas the seller's button clears it.
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), "PesquisaCliente", &cust, true, "000012", "000012", true, false, false},
        {"RelVendaC", opener<RelVendaC>(), "PesquisaCliente", &cust, true, "", "", false, true, false},
        {"RelVendaC", opener<RelVendaC>(), "PesquisaCliente", &cust, true, "000099", "", false, false, false},
        {"RelVendaC", opener<RelVendaC>(), "PesquisaCliente", &cust, false, "000099", "", false, true, false},
        {"RelVendaCd", opener<RelVendaCd>(), "PesquisaCidade", &city, true, "Sumida", "", false, true, false},
        {"RelVendaCd", opener<RelVendaCd>(), "PesquisaCidade", &city, false, "Curitiba", "Curitiba", true, false, false},
        {"RelVendaM", opener<RelVendaM>(), "PesquisaMarca", &brand, false, "007", "007", true, false, true},
        {"RelVendaM", opener<RelVendaM>(), "PesquisaMarca", &brand, false, "099", "", false, false, true},
        {"RelVendaV", opener<RelVendaV>(), "PesquisaVendedor", &seller, true, "099", "", false, false, false},
        {"RelVendaV", opener<RelVendaV>(), "PesquisaVendedor", &seller, false, "099", "", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.button ? " button " : " enter ") + c.handed);
        auto& f = c.open(d);
        d.click(f.OptSel);
        d.click(f.EntityBox);
        if (c.button)
            d.click(f.CmdVideo);   // the focus elsewhere before the button
        int opened = 0;
        // Takes the place of the named window while `list` is in scope: opening the lookup runs
        // this function instead of showing a list.
        core::WindowOverride list(c.lookup, [&] {
            ++opened;
            // The dialog must empty the global before it opens the list. Otherwise a list closed
            // without a choice would seem to hand back the previous one.
            EXPECT_TRUE(c.handOver->empty());
            *c.handOver = c.handed;
        });
        // Taken just before the key or click, for the Enter cases in which the focus must not
        // move.
        ui::Control* before = d.focused();
        if (c.button)
            d.click(f.LookupButton);
        else
            d.press(ui::Key::Enter);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(f.EntityBox.text(), c.box);
        if (c.toDate)
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        else if (c.toBox)
            EXPECT_EQ(d.focused(), &f.EntityBox);
        else
            EXPECT_EQ(d.focused(), c.button ? &f.LookupButton : before);
        EXPECT_EQ(*c.handOver, c.handOverKept ? c.handed : "");
        // The global outlives the dialog, and some cases leave a key in it, so it is emptied
        // before the next one.
        c.handOver->clear();
        d.press(ui::Key::Escape);
    }
}

// Covers the ways back to the selector once a period is filled in. Entering the entity box empties
// the period in all eight dialogs; the option buttons and the lookup button do so only in some, as
// the two flags say.
TEST_F(SelectorDialogs, ReturningToTheSelectorEmptiesThePeriod)
{
    struct Case {
        const char* dialog;
        Opener open;
        bool optionEmpties;   // the option buttons empty box and period
        bool buttonEmpties;   // the lookup button empties the period
        std::string key;      // one the lookup list hands back
    };
    // Only RelVendaC sets both flags. In the other customer-side and product dialogs the lookup
    // button empties the period, and in the three seller dialogs the option buttons do.
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), true, true, "000012"},
        {"RelVendaCd", opener<RelVendaCd>(), false, true, "Curitiba"},
        {"RelVendaE", opener<RelVendaE>(), false, true, "SP"},
        {"RelVendaM", opener<RelVendaM>(), false, true, "007"},
        {"RelVendaP", opener<RelVendaP>(), false, true, "00000015"},
        {"RelVendaV", opener<RelVendaV>(), true, false, "005"},
        {"RelVendaVM", opener<RelVendaVM>(), true, false, "005"},
        {"RelVendaVP", opener<RelVendaVP>(), true, false, "005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        d.click(f.OptSel);
        // Set directly, without a lookup, so the box has something the option buttons can either
        // empty or keep.
        f.EntityBox.setText(c.key);
        auto fill = [&] {
            f.TxtDataInicial.setText("01/03/2024");
            f.TxtDataFinal.setText("31/03/2024");
        };
        fill();
        d.click(f.OptTudo);
        EXPECT_FALSE(f.EntityBox.visible());
        // Hiding the box is not the same as emptying it: where the flag is false, the key is still
        // in the hidden box.
        EXPECT_EQ(f.EntityBox.text().empty(), c.optionEmpties);
        EXPECT_EQ(f.TxtDataInicial.text() == Empty, c.optionEmpties);

        d.click(f.OptSel);
        // Filled again because the option buttons may just have emptied the period, and the lookup
        // button needs dates to act on.
        fill();
        core::WindowOverride list(f.row().lookupWindow, [&] { *f.row().handOver = c.key; });
        d.click(f.LookupButton);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        EXPECT_EQ(f.TxtDataInicial.text() == Empty, c.buttonEmpties);
        // The focus is moved away from the dates first, so the dates are filled while no date box
        // has it and the click below is a fresh entry into the entity box.
        f.LookupButton.setFocus();
        fill();
        d.click(f.EntityBox);
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);

        // The period waits for the record.
        f.EntityBox.setText("");
        // With one record chosen but none named, both the date box and its calendar button send
        // the focus back to the entity box.
        d.click(f.TxtDataInicial);
        EXPECT_EQ(d.focused(), &f.EntityBox);
        d.click(f.CmdDataInicial);
        EXPECT_EQ(d.focused(), &f.EntityBox);

        d.click(f.CmdLimpar);
        EXPECT_EQ(d.focused(), &f.OptTudo);
        EXPECT_FALSE(f.EntityBox.visible());
        d.press(ui::Key::Escape);
    }
}

TEST_F(SelectorDialogs, PeriodSettingsOfTheEightDialogs)
{
    struct Case {
        const char* dialog;
        Opener open;
        // Entering the first date empties the last one.
        bool finalReset;
        // Opening the dialog reopens the database, which shows in the message title.
        bool reopens;
    };
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), true, false},     {"RelVendaCd", opener<RelVendaCd>(), true, false},
        {"RelVendaE", opener<RelVendaE>(), true, false},     {"RelVendaM", opener<RelVendaM>(), true, false},
        {"RelVendaP", opener<RelVendaP>(), true, false},     {"RelVendaV", opener<RelVendaV>(), false, true},
        {"RelVendaVM", opener<RelVendaVM>(), false, false}, {"RelVendaVP", opener<RelVendaVP>(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A reopened database rereads the parameters' title.
        core::MessageTitle = "antes";
        auto& f = c.open(d);
        // The marker title survives only where the database was not reopened.
        EXPECT_EQ(core::MessageTitle != "antes", c.reopens);
        EXPECT_EQ(f.LblDataInicial.caption(), "Data Inicial..:");
        f.TxtDataInicial.setText("01/03/2024");
        f.TxtDataFinal.setText("31/03/2024");
        // setText does not enter the box; this click does, and entering is what may empty the last
        // date.
        d.click(f.TxtDataInicial);
        EXPECT_EQ(f.TxtDataFinal.text() == Empty, c.finalReset);

        // Keep buttons: a calendar closed with Esc hands back the earlier pick.
        core::SelectedCalendarDate = "10/03/2024";
        core::WindowOverride calendar("FrmCalen", [] {});
        d.click(f.CmdDataInicial);
        EXPECT_EQ(f.TxtDataInicial.text(), "10/03/2024");
        EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        d.click(f.CmdDataFinal);
        EXPECT_EQ(f.TxtDataFinal.text(), "10/03/2024");
        EXPECT_EQ(d.focused(), &f.CmdVideo);
        // The dialog reads the date without clearing it, which is why the second button gave the
        // same day.
        EXPECT_EQ(core::SelectedCalendarDate, "10/03/2024");
        // Emptied here because it is a global and would reach the next dialog.
        core::SelectedCalendarDate.clear();

        // Esc with a modifier closes; the dialog opens empty again.
        d.press(ui::Key::Escape, ui::Mod::Shift);
        EXPECT_FALSE(f.loaded());
        auto& again = c.open(d);
        EXPECT_EQ(again.TxtDataInicial.text(), Empty);
        EXPECT_EQ(again.EntityBox.text(), "");
        // Only a left release on Fechar closes.
        d.press(ui::Key::Enter);   // OptTudo: on to the period
        again.CmdFechar.setFocus();
        d.press(ui::Key::Enter);
        EXPECT_TRUE(again.loaded());
        d.click(again.CmdFechar);
        EXPECT_FALSE(again.loaded());
    }
}

TEST_F(SelectorDialogs, MonthKeysAndTheFullLeaveCheckOfTheSellerProductDialog)
{
    // A fixed day makes the month key and the completion of a short date predictable: both take
    // March 2024 from this clock.
    d.clock().set(rt::DateTime(rt::Date(2024, 3, 15), 9));
    auto& f = d.start<RelVendaVP>();
    d.press(ui::Key::Enter);
    // The first Ctrl+J fills in the first of the month and moves on, so the second one lands in
    // the last date and gives the month's last day.
    d.press('J', ui::Mod::Ctrl);
    EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2024");
    d.press('J', ui::Mod::Ctrl);
    EXPECT_EQ(f.TxtDataFinal.text(), "31/03/2024");
    struct Case {
        const char* first;
        const char* last;
    };
    // The last day follows the first date typed, not the clock. February 2008 gives 29 because it
    // is a leap year, and December gives 31 without running into the next year.
    for (const Case c : {Case{"10/02/2008", "29/02/2008"}, Case{"10/12/2008", "31/12/2008"}}) {
        f.TxtDataInicial.setFocus();
        d.type(std::string(c.first) + "\n");
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataFinal.text(), c.last);
    }
    f.TxtDataInicial.setFocus();
    d.type("12");
    // Leaves the box without Enter, so the check on leaving has to complete 12 to 12/03/2024.
    f.CmdVideo.setFocus();
    EXPECT_EQ(f.TxtDataInicial.text(), "12/03/2024");
}

// Runs each dialog to the printer or the preview and checks what the report host receives: title,
// file, the two date formulas and the selection that narrows the report to one record.
TEST_F(SelectorDialogs, RunsHandTheHostThePeriodAndTheOneRecord)
{
    struct Case {
        const char* dialog;
        Opener open;
        bool one;
        std::string key;   // typed into the box and Enter (set unseen when all are chosen)
        std::string first, last;
        bool print;
        std::string message;     // "" the report is handed over
        std::string file;
        std::string title;       // preview only
        std::string selection;
    };
    const std::string noRows = "Não existe registros para este intervalo de datas.";
    // Periods include both ends: 01/03/2024 to 01/03/2024 still finds sale 000102, and 31/03/2024
    // alone finds 000103. "Curitiba" gives no rows for March, since its sale is in February and
    // the March one belongs to a customer stored as "CURITIBA".
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), false, "", "01/04/2024", "30/04/2024", false, noRows, "", "", ""},
        {"RelVendaC", opener<RelVendaC>(), true, "000015", "01/03/2024", "31/03/2024", false, noRows, "", "", ""},
        {"RelVendaC", opener<RelVendaC>(), true, "000013", "01/03/2024", "31/03/2024", false, "", "RVendaC.rpt",
         "Relatório de Vendas por Cliente. Período de 01/03/2024 a 31/03/2024.", "{Venda.Cliente} = '000013'"},
        {"RelVendaC", opener<RelVendaC>(), false, "000015", "01/03/2024", "01/03/2024", true, "", "RVendaC.rpt", "",
         ""},
        {"RelVendaCd", opener<RelVendaCd>(), true, "Pau D'Arco", "01/03/2024", "31/03/2024", false, "",
         "RVendaCd.rpt", "Relatório de Vendas por Cidade. Período de 01/03/2024 a 31/03/2024.",
         "{Clientes.Cidade} = 'Pau D''Arco'"},
        {"RelVendaCd", opener<RelVendaCd>(), true, "Curitiba", "01/03/2024", "31/03/2024", false, noRows, "", "",
         ""},
        {"RelVendaE", opener<RelVendaE>(), true, "PR", "31/03/2024", "31/03/2024", true, "", "RVendaE.rpt", "",
         "{Clientes.Uf} = 'PR'"},
        {"RelVendaM", opener<RelVendaM>(), true, "008", "01/03/2024", "31/03/2024", false, "", "RVendaM.rpt",
         "Relatório de Vendas por Marca. Período de 01/03/2024 a 31/03/2024.", "{Produto.Marca} = '008'"},
        {"RelVendaP", opener<RelVendaP>(), true, "00000015", "02/03/2024", "31/03/2024", false, noRows, "", "", ""},
        {"RelVendaV", opener<RelVendaV>(), true, "005", "01/03/2024", "31/03/2024", true, "", "RVendaV.rpt", "",
         "{Venda.Vendedor} = '005'"},
        {"RelVendaVM", opener<RelVendaVM>(), true, "005", "01/03/2024", "31/03/2024", false, "", "RVendaVM.rpt",
         "Relatório de Vendas por Vendedor e Marca. Período de 01/03/2024 a 31/03/2024.",
         "{Venda.Vendedor} = '005'"},
        {"RelVendaVP", opener<RelVendaVP>(), false, "", "01/03/2024", "31/03/2024", false, "", "RVendaVP.rpt",
         "Relatório de Vendas por Vendedor e Produto. Período de 01/03/2024 a 31/03/2024.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.key + " " + c.first);
        auto& f = c.open(d);
        if (c.one) {
            d.click(f.OptSel);
            d.click(f.EntityBox);
            d.type(c.key + "\n");
            // Stops the test when the key was not accepted, as the run below would then cover
            // something else than the case says.
            ASSERT_EQ(d.focused(), &f.TxtDataInicial);
        } else {
            f.EntityBox.setText(c.key);   // a stale key while all are chosen
        }
        f.TxtDataInicial.setText(c.first);
        f.TxtDataFinal.setText(c.last);
        Handed handed;
        capture(handed);
        d.clearMessages();
        d.click(c.print ? f.CmdImpressora : f.CmdVideo);
        if (!c.message.empty()) {
            EXPECT_FALSE(handed.shown);
            ASSERT_FALSE(d.messages().empty());
            // The first box is compared, so a later one would not hide the reason of the refusal.
            EXPECT_EQ(d.messages().front().text, c.message);
        } else if (!c.print) {
            EXPECT_TRUE(handed.shown);
            EXPECT_EQ(handed.title, c.title);
            EXPECT_EQ(handed.file, core::DatabaseFolder() + c.file);
            // Turns dd/mm/yyyy into year, month and day by position: 01/03/2024 gives "DataInicial
            // = Date(2024, 03, 01)", with the leading zeros kept.
            EXPECT_EQ(handed.formulas[0], "DataInicial = Date(" + c.first.substr(6) + ", " + c.first.substr(3, 2) +
                                              ", " + c.first.substr(0, 2) + ")");
            EXPECT_EQ(handed.formulas[1], "DataFinal = Date(" + c.last.substr(6) + ", " + c.last.substr(3, 2) +
                                              ", " + c.last.substr(0, 2) + ")");
            // Empty when all records are chosen, even if the hidden box held a key. An apostrophe
            // in the key is doubled inside the quotes, as in 'Pau D''Arco'.
            EXPECT_EQ(handed.selection, c.selection);
        }
        // Every run that reached the database ends with the dialog empty.
        EXPECT_EQ(f.EntityBox.text(), "");
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.focused(), &f.OptTudo);
        d.press(ui::Key::Escape);
    }
}

// Previews each report over March and reads the printed page, so the file itself is checked and
// not only what was handed to the host.
TEST_F(SelectorDialogs, EveryReportFileAddsUpToThePeriod)
{
    // March 2024: two sales of 10,00 and 20,00, one line each, for two
    // customers in two cities and states, two sellers and two brands; a
    // February sale outside the period.
    struct Case {
        const char* dialog;
        Opener open;
        const char* total;   // the line of the period's total
        std::vector<std::string> shown;
    };
    // The total's label differs between the reports, but its amount must be 30,00 in each, the sum
    // of the sales of 10,00 and 20,00. The other texts are group headings that prove the grouping
    // and the names joined to the codes.
    const std::vector<Case> cases = {
        {"RelVendaC", opener<RelVendaC>(), "Total geral", {"Cliente: 000013 - Otávio Reis", "Total cliente"}},
        {"RelVendaCd", opener<RelVendaCd>(), "Total geral", {"Cidade: CURITIBA", "Cidade: Pau D'Arco"}},
        {"RelVendaE", opener<RelVendaE>(), "Total geral", {"Estado: PA", "Estado: PR"}},
        {"RelVendaV", opener<RelVendaV>(), "Total geral", {"Vendedor: 005 - Ana Dias"}},
        {"RelVendaM", opener<RelVendaM>(), "Total do período", {"Marca: 007 - Acme", "Marca: 008 - Outra"}},
        {"RelVendaP", opener<RelVendaP>(), "Total do período", {"Produto: 00000015 - Parafuso"}},
        {"RelVendaVM", opener<RelVendaVM>(), "Total do período", {"Vendedor: 001 - Rui Alves", "Marca: 007 - Acme"}},
        {"RelVendaVP", opener<RelVendaVP>(), "Total do período", {"Produto: 00000016 - Porca"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        const Handed handed = previewMarch(f);
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        // Without a page the checks for missing text would pass for the wrong reason, so the test
        // ends here.
        ASSERT_FALSE(handed.page.empty());
        EXPECT_NE(lineWith(handed.page, "Período de 01/03/2024 a 31/03/2024"), "");
        // A missing total line also fails, because nothing is found in the empty string that
        // lineWith then returns.
        EXPECT_NE(lineWith(handed.page, c.total).find("30,00"), std::string::npos) << lineWith(handed.page, c.total);
        for (const std::string& text : c.shown)
            EXPECT_NE(lineWith(handed.page, text), "") << text;
        EXPECT_EQ(lineWith(handed.page, "000101"), "");   // February
        d.press(ui::Key::Escape);
    }
}

// The quantities ("##,##0.###") print as many decimals as they have: a whole
// one prints no comma.
TEST_F(SelectorDialogs, WholeQuantitiesPrintWithoutADecimalComma)
{
    // The total is changed along with the quantity, since 1,25 at 10 each is 12,50. Sale 000103
    // keeps its whole quantity of 2, so one page shows both forms.
    shop.exec("UPDATE VendaItens SET Quantidade = 1.25, ValorTotal = 12.5 WHERE codigo = '000102'");
    struct Case {
        const char* dialog;
        Opener open;
    };
    const Case cases[] = {{"RelVendaM", opener<RelVendaM>()},
                          {"RelVendaP", opener<RelVendaP>()},
                          {"RelVendaVM", opener<RelVendaVM>()},
                          {"RelVendaVP", opener<RelVendaVP>()}};
    // A digit and a comma followed by a blank or the line's end: it matches "2, " but not "1,25 ".
    const std::regex bareComma("[0-9],( |$)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        auto& f = c.open(d);
        const Handed handed = previewMarch(f);
        ASSERT_FALSE(handed.page.empty());
        for (const std::string& line : handed.page)
            EXPECT_FALSE(std::regex_search(line, bareComma)) << line;
        // The sales' lines: 2 of Porca, 1,25 of Parafuso.
        EXPECT_NE(lineWith(handed.page, "000103").find(" 2 "), std::string::npos) << lineWith(handed.page, "000103");
        // The blanks on both sides make it the whole quantity and not part of a longer number.
        EXPECT_NE(lineWith(handed.page, "000102").find(" 1,25 "), std::string::npos)
            << lineWith(handed.page, "000102");
        d.press(ui::Key::Escape);
    }
}

// Record and dates are both missing here, and the message must be about the record, with the focus
// put in its box.
TEST_F(SelectorDialogs, TheSelectionIsCheckedBeforeThePeriod)
{
    auto& f = d.start<RelVendaE>();
    d.click(f.OptSel);
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um estado.");
    EXPECT_EQ(d.focused(), &f.TxtEstado);
}

TEST_F(SelectorDialogs, AnEntityTableThatCannotBeOpenedClosesTheDialog)
{
    // Dropped before the dialog opens, so it is the opening itself that fails.
    shop.exec("DROP TABLE Marca");
    ui::form<RelVendaM>();
    // Asked through Instance, so the test holds no reference to a dialog that closed while it was
    // being opened.
    EXPECT_FALSE(ui::Instance<RelVendaM>::loaded());
    EXPECT_FALSE(d.messages().empty());
}

}  // namespace
