// The dialogs of the cheque sheets: the period dialogs and those by
// customer, their checks, probe, hand-over to the sheet, calendar, keys and
// closing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChequeFixture.h"
#include "cheques/ChequeReportDialogs.h"
#include "core/WindowRegistry.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace {

using namespace cheques;
constexpr const char* Empty = "__/__/____";

class ChequeDialogs : public chequetest::ChequeShop, public ::testing::Test {
protected:
    ChequeDialogs()
    {
        print::printer().setOutput(printed);
        // Two dates, two customers, open and settled (settled on 20/02/2026).
        store("1", "0,10", "2026-03-05");
        store("2", "0,20", "2026-03-05", "N", "5678-9", "000020");
        store("3", "123456789", "2026-03-10", "S");
    }
    ~ChequeDialogs() override { print::printer().setOutput(nullptr); }

    void period(reports::SalesReportDialog& f, const std::string& first, const std::string& last)
    {
        f.TxtDataInicial.setFocus();
        d.type(first + "\n");
        d.type(last + "\n");
    }

    std::shared_ptr<print::CaptureOutput> printed = std::make_shared<print::CaptureOutput>();
};

using PeriodOpener = std::function<ChequePeriodDialog&(ui::Driver&)>;
template <class T>
PeriodOpener opener()
{
    return [](ui::Driver& d) -> ChequePeriodDialog& { return d.start<T>(); };
}

// The texts and checks of the four period dialogs, in the order the request
// checks them; each check stops before the database.
TEST_F(ChequeDialogs, ThePeriodDialogsRefuseAnIncompleteOrReversedPeriodInTheirOwnWords)
{
    struct Dialog {
        const char* name;
        PeriodOpener open;
        const char* heading;
        const char* dateWord;
    };
    const Dialog dialogs[] = {
        {"RelChequeA", opener<RelChequeA>(), "Em Aberto por Vencimento", "vencimento"},
        {"RelChequeB", opener<RelChequeB>(), "Baixados por Vencimento", "vencimento"},
        {"RelChequePA", opener<RelChequePA>(), "Em Aberto por Processamento", "processamento"},
        {"RelChequePB", opener<RelChequePB>(), "Baixados por Data de Baixa", "baixa"},
    };
    struct Case {
        std::string first, last, message, firstAfter, lastAfter;
        bool focusFinal;
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const std::string word = dialog.dateWord;
        const Case cases[] = {
            {"", "", "Você deve preencher a data inicial de " + word + ".", Empty, Empty, false},
            {"01/03/2026", "", "Você deve preencher a data final de " + word + ".", "01/03/2026", Empty, true},
            {"10/03/2026", "01/03/2026", "A data final não deve ser menor que a data inicial.", "10/03/2026", Empty,
             true},
        };
        auto& f = dialog.open(d);
        EXPECT_EQ(f.caption(), "Relatório de Cheques");
        EXPECT_EQ(f.LblTitulo.caption(), dialog.heading);
        EXPECT_EQ(f.CmdFechar.caption(), "&Fechar");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            f.TxtDataInicial.setText(c.first.empty() ? Empty : c.first);
            f.TxtDataFinal.setText(c.last.empty() ? Empty : c.last);
            d.click(f.CmdVideo);
            EXPECT_EQ(d.lastMessage().text, c.message);
            EXPECT_EQ(d.lastMessage().style, 16);
            EXPECT_EQ(f.TxtDataInicial.text(), c.firstAfter);
            EXPECT_EQ(f.TxtDataFinal.text(), c.lastAfter);
            EXPECT_EQ(d.focused(), c.focusFinal ? &f.TxtDataFinal : &f.TxtDataInicial);
        }
        // "&Fechar" closes on a click, from the keyboard as well.
        f.CmdFechar.setFocus();
        d.press(ui::Key::Space);
        EXPECT_FALSE(f.loaded());
    }
}

// Input → what the sheet was handed: the probe asks what the sheet will
// list, so a period holding only the other kind of cheque says so and clears
// the dialog; a period with cheques opens the sheet on it.
TEST_F(ChequeDialogs, ThePeriodGoesToTheSheetOnlyWhenItListsACheque)
{
    struct Case {
        const char* what;
        PeriodOpener open;
        std::string first, last;
        int listed;   // lines of the sheet; 0: the no-rows message
    };
    const Case cases[] = {
        {"open by due date, both dates", opener<RelChequeA>(), "05/03/2026", "10/03/2026", 9},
        {"open by due date, only settled ones", opener<RelChequeA>(), "06/03/2026", "31/03/2026", 0},
        {"settled by due date, one day", opener<RelChequeB>(), "10/03/2026", "10/03/2026", 8},
        {"settled by due date, only open ones", opener<RelChequeB>(), "01/03/2026", "09/03/2026", 0},
        {"open by processing date", opener<RelChequePA>(), "01/02/2026", "01/02/2026", 9},
        {"settled by settlement date", opener<RelChequePB>(), "20/02/2026", "20/02/2026", 8},
        {"settled, but not settled in the period", opener<RelChequePB>(), "01/03/2026", "31/03/2026", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = c.open(d);
        int listed = 0;
        std::string caption;
        for (const char* sheet : {"RelChequeAV", "RelChequeBV", "RelChequePAV", "RelChequePBV"})
            d.onModal(sheet, [&](ui::Form& w) {
                listed = dynamic_cast<ChequeSheetView&>(w).LstDescricao.listCount();
                caption = w.caption();
                w.unload();
            });
        period(f, c.first, c.last);
        d.click(f.CmdVideo);
        EXPECT_EQ(listed, c.listed);
        if (c.listed == 0) {
            EXPECT_EQ(d.lastMessage().text, "Não existe registros para este intervalo de datas.");
            EXPECT_EQ(d.lastMessage().style, 16);
        } else {
            EXPECT_NE(caption.find("Período de " + c.first + " à " + c.last + "."), std::string::npos);
        }
        // Either way the dialog is ready for a new period.
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(f.TxtDataFinal.text(), Empty);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        EXPECT_EQ(ui::mousePointer(), ui::MousePointer::Default);
        f.unload();
    }
}

TEST_F(ChequeDialogs, ThePrinterButtonPrintsTheSheetWithoutShowingIt)
{
    auto& f = d.start<RelChequeA>();
    period(f, "01/03/2026", "31/03/2026");
    d.click(f.CmdImpressora);
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("Período de 01/03/2026 a 31/03/2026"), std::string::npos);
    EXPECT_NE(dump.find("Total Geral >>>> Cheques:          2"), std::string::npos);
    EXPECT_FALSE(d.isOpen("RelChequeAV"));
    EXPECT_EQ(f.TxtDataInicial.text(), Empty);
}

// A probe that cannot run is told and leaves the period for another try.
TEST_F(ChequeDialogs, AFailingProbeKeepsThePeriod)
{
    auto& f = d.start<RelChequePB>();
    period(f, "01/02/2026", "28/02/2026");
    shop.exec("DROP TABLE ChequeC");
    const std::size_t before = d.messages().size();
    d.click(f.CmdVideo);
    EXPECT_EQ(d.messages().size(), before + 1);   // the database's failure, in the clerk's words
    EXPECT_FALSE(d.isOpen("RelChequePBV"));
    EXPECT_EQ(f.TxtDataInicial.text(), "01/02/2026");
    EXPECT_EQ(f.TxtDataFinal.text(), "28/02/2026");
    EXPECT_EQ(ui::mousePointer(), ui::MousePointer::Default);
}

// Ctrl+Enter gives the month's bounds; in RelChequeA the initial box then
// goes on to the final box's calendar button.
TEST_F(ChequeDialogs, CtrlEnterGivesTheMonthAndMovesOnByDialog)
{
    struct Case {
        const char* what;
        PeriodOpener open;
        bool toCalendarButton;
    };
    const Case cases[] = {
        {"RelChequeA", opener<RelChequeA>(), true},
        {"RelChequeB", opener<RelChequeB>(), false},
        {"RelChequePA", opener<RelChequePA>(), false},
        {"RelChequePB", opener<RelChequePB>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = c.open(d);
        f.TxtDataInicial.setText("10/01/2023");
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataInicial.text(), "01/03/2026");
        if (c.toCalendarButton)
            EXPECT_EQ(d.focused(), &f.CmdDataFinal);
        else
            EXPECT_EQ(d.focused(), &f.TxtDataFinal);
        f.TxtDataFinal.setFocus();
        d.press('J', ui::Mod::Ctrl);
        EXPECT_EQ(f.TxtDataFinal.text(), "31/03/2026");
        EXPECT_EQ(d.focused(), &f.CmdVideo);
        f.unload();
    }
}

// The period dialogs' calendar buttons empty the hand-over after a pick; the
// dialogs by customer keep it for F2.
TEST_F(ChequeDialogs, CalendarButtonsEmptyOrKeepThePick)
{
    std::string pick;
    // The calendar hands back a pick, or leaves the hand-over as it was.
    core::WindowOverride calendar("FrmCalen", [&] {
        if (!pick.empty())
            core::SelectedCalendarDate = pick;
    });

    auto& a = d.start<RelChequeA>();
    pick = "04/03/2026";
    d.click(a.CmdDataInicial);
    EXPECT_EQ(a.TxtDataInicial.text(), "04/03/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "");
    EXPECT_EQ(d.focused(), &a.TxtDataFinal);
    pick = "";
    d.click(a.CmdDataFinal);   // closed without a pick
    EXPECT_EQ(a.TxtDataFinal.text(), Empty);
    EXPECT_EQ(d.focused(), &a.TxtDataFinal);
    pick = "09/03/2026";
    d.click(a.CmdDataFinal);
    EXPECT_EQ(a.TxtDataFinal.text(), "09/03/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "");
    EXPECT_EQ(d.focused(), &a.CmdVideo);
    a.unload();

    auto& ca = d.start<RelChequeCA>();
    d.press(ui::Key::Enter);   // all customers: on to the period
    pick = "04/03/2026";
    d.click(ca.CmdDataInicial);
    EXPECT_EQ(ca.TxtDataInicial.text(), "04/03/2026");
    EXPECT_EQ(core::SelectedCalendarDate, "04/03/2026");
    pick = "";   // Esc in the calendar: the earlier pick stays
    d.click(ca.CmdDataFinal);
    EXPECT_EQ(ca.TxtDataFinal.text(), "04/03/2026");
    EXPECT_EQ(d.focused(), &ca.CmdVideo);
    core::SelectedCalendarDate.clear();
}

// The dialogs by customer: customer 12 is sought as 000012 and limits the
// sheet to that customer's cheques; all customers hand over the empty key.
TEST_F(ChequeDialogs, ACustomerLimitsTheSheetAndAllCustomersHandOverNoKey)
{
    struct Case {
        const char* what;
        std::string customer;   // "" all customers
        std::string first, last;
        int listed;             // 0: the no-rows message
    };
    const Case cases[] = {
        {"customer 12, typed as 12", "12", "01/03/2026", "31/03/2026", 12},
        {"customer 20", "20", "01/03/2026", "31/03/2026", 12},
        {"all customers", "", "01/03/2026", "31/03/2026", 22},
        {"customer 12, a period without its cheques", "12", "06/03/2026", "31/03/2026", 0},
        {"all customers, a period without open cheques", "", "06/03/2026", "31/03/2026", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = d.start<RelChequeCA>();
        EXPECT_EQ(f.LblTitulo.caption(), "Cheques em Aberto por Cliente");
        EXPECT_EQ(d.focused(), &f.OptTudo);
        int listed = 0;
        d.onModal<RelChequeCAV>([&](RelChequeCAV& w) {
            listed = w.LstDescricao.listCount();
            w.unload();
        });
        if (!c.customer.empty()) {
            d.click(f.OptSel);
            d.press(ui::Key::Enter);   // on to the customer box
            d.type(c.customer + "\n");
            EXPECT_EQ(f.TxtCliente.text(), "0000" + c.customer);
            EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        } else {
            d.press(ui::Key::Enter);
        }
        period(f, c.first, c.last);
        d.click(f.CmdVideo);
        EXPECT_EQ(listed, c.listed);
        if (c.listed == 0) {
            EXPECT_EQ(d.lastMessage().text, "Não existe registros para este cliente neste intervalo de datas.");
        }
        EXPECT_EQ(f.TxtCliente.text(), "");
        EXPECT_EQ(f.TxtDataInicial.text(), Empty);
        EXPECT_EQ(d.focused(), &f.OptTudo);
        f.unload();
    }
}

TEST_F(ChequeDialogs, TheCustomerDialogsCheckTheCustomerFirstAndTheirDates)
{
    auto& f = d.start<RelChequeCB>();
    EXPECT_EQ(f.LblTitulo.caption(), "Cheques Baixados por Cliente");
    d.click(f.OptSel);
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um cliente.");
    EXPECT_EQ(d.focused(), &f.TxtCliente);
    d.type("12\n");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Você deve preencher a data inicial de baixa.");
    // The short leave check widens a two-digit year only.
    f.TxtDataInicial.setFocus();
    d.type("251224");
    d.press(ui::Key::Tab);
    EXPECT_EQ(f.TxtDataInicial.text(), "25/12/2024");
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Você deve preencher a data final de baixa.");
    // Settled on 20/02/2026: the settlement date selects, not the due date.
    f.TxtDataFinal.setFocus();
    d.type("20022026\n");
    d.onModal<RelChequeCBV>([&](RelChequeCBV& w) {
        EXPECT_EQ(w.LstDescricao.listCount(), 12);
        w.unload();
    });
    d.click(f.CmdVideo);
    EXPECT_FALSE(d.isOpen("RelChequeCBV"));
    EXPECT_EQ(d.focused(), &f.OptTudo);
}

// "Fechar" of the dialogs by customer closes on any mouse release only; Esc
// closes with or without Shift.
TEST_F(ChequeDialogs, TheCustomerDialogsCloseOnAMouseReleaseOrEsc)
{
    auto& f = d.start<RelChequeCA>();
    f.CmdFechar.setFocus();
    d.press(ui::Key::Space);
    d.press(ui::Key::Enter);
    EXPECT_TRUE(f.loaded());
    d.mouseUp(f.CmdFechar, ui::Mouse::Right);
    EXPECT_FALSE(f.loaded());
    auto& again = d.start<RelChequeCB>();
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(again.loaded());
}

// By destination: a code typed or handed back by the place lookup finds the
// place; the sheet is handed the destination's description, which settled
// cheques carry, quotes and all.
TEST_F(ChequeDialogs, ADestinationTypedOrLookedUpLimitsTheSettledSheet)
{
    shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0007', 'Banco Central'), "
              "('0008', 'D''Avila Ltda'), ('0009', 'Sem Cheques')");
    store("4", "40", "2026-03-12", "S", "5678-9", "000020");
    shop.exec("UPDATE ChequeC SET Destino = 'D''Avila Ltda' WHERE Cheque = '4'");
    std::string picked;
    core::WindowOverride places("PesquisaLocal", [&] { core::SelectedPlaceName = picked; });
    struct Case {
        const char* what;
        std::string typed;    // "" the lookup from Enter in the empty box
        std::string picked;   // what the lookup hands back
        std::string code, description;
        int listed;           // 0: the no-rows message
    };
    const Case cases[] = {
        {"7 typed", "7", "", "0007", "Banco Central", 12},
        {"from the lookup", "", "D'Avila Ltda", "0008", "D'Avila Ltda", 12},
        {"a place without settled cheques", "9", "", "0009", "Sem Cheques", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = d.start<RelChequeDB>();
        EXPECT_EQ(f.LblTitulo.caption(), "Cheques Baixados por Local de Destino");
        std::string handed;
        d.onModal<RelChequeDBV>([&](RelChequeDBV& w) {
            handed = w.LstDescricao.listCount() > 0 ? w.LstDescricao.list(0) : "";
            EXPECT_EQ(w.LstDescricao.listCount(), c.listed);
            w.unload();
        });
        d.click(f.OptSel);
        d.press(ui::Key::Enter);
        picked = c.picked;
        d.type(c.typed + "\n");
        EXPECT_EQ(f.TxtDestino.text(), c.code);
        EXPECT_EQ(f.LblDescDestino.caption(), c.description);
        EXPECT_EQ(d.focused(), &f.TxtDataInicial);
        period(f, "01/02/2026", "31/03/2026");
        d.click(f.CmdVideo);
        if (c.listed == 0) {
            EXPECT_EQ(d.lastMessage().text, "Não existe registros para este destino neste intervalo de datas.");
        } else {
            EXPECT_EQ(handed, "Local de Destino >>> " + c.description);
        }
        EXPECT_EQ(f.TxtDestino.text(), "");
        EXPECT_EQ(d.focused(), &f.OptTudo);
        f.unload();
    }
}

TEST_F(ChequeDialogs, TheDestinationDialogAsksForItsDestinationByButton)
{
    shop.exec("INSERT INTO Localec (Codigo, Descricao) VALUES ('0007', 'Banco Central')");
    auto& f = d.start<RelChequeDB>();
    d.click(f.OptSel);
    d.click(f.CmdVideo);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um destino.");
    d.click(f.CmdImpressora);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve selecionar um local de destino.");
    EXPECT_EQ(d.focused(), &f.TxtDestino);
    d.type("99\n");
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Este local não está cadastrado.");
    EXPECT_EQ(f.TxtDestino.text(), "");
    // All destinations: the settled cheque of 20/02 printed, banner as on paper.
    d.click(f.OptTudo);
    d.press(ui::Key::Enter);
    d.type("1502\n");   // the full leave check completes the year
    EXPECT_EQ(f.TxtDataInicial.text(), "15/02/2026");
    d.press('J', ui::Mod::Ctrl);
    EXPECT_EQ(f.TxtDataFinal.text(), "28/02/2026");
    d.click(f.CmdImpressora);
    ASSERT_EQ(printed->documents.size(), 1u);
    const std::string dump = printed->documents[0].dump();
    EXPECT_NE(dump.find("Local Destino >>> Banco Central"), std::string::npos);
    EXPECT_EQ(dump.find("Local de Destino >>>"), std::string::npos);
}

// The menu's "Cheques" entries open their dialogs by name.
TEST_F(ChequeDialogs, EveryMenuEntryOpensItsDialog)
{
    for (const char* name :
         {"RelChequeA", "RelChequeB", "RelChequePA", "RelChequePB", "RelChequeCA", "RelChequeCB", "RelChequeDB",
          "RelMapaEmitente"}) {
        SCOPED_TRACE(name);
        bool opened = false;
        d.onModal(name, [&](ui::Form& w) {
            opened = true;
            EXPECT_EQ(w.caption(), "Relatório de Cheques");
            w.unload();
        });
        ui::Application::instance().input([&] { core::OpenWindow(name); });
        EXPECT_TRUE(opened);
    }
}

}  // namespace
