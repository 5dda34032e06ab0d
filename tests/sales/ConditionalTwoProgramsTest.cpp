// Two programs started under one system account on one computer are two
// stations as far as an unfinished conditional goes: the one still being
// entered in the other program is refused here as another computer's is, and
// only once that program has gone (killed mid-entry) is it reopened here.
#include "ConditionalScreenFixture.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/Station.h"
#include "sales/ConditionalRemoval.h"
#include "sales/FrmCondicional.h"
#include "support/OtherProcess.h"
#include "support/ReadAfterStore.h"

namespace salestest {
namespace {

using Lines = ConditionalScreen::Lines;

class TwoPrograms : public ConditionalScreen {
protected:
    void SetUp() override
    {
        ConditionalScreen::SetUp();
        before_ = core::StationId();
        state_ = std::filesystem::path(shop.path()).parent_path() / "estado";
        mine = core::StartRun(state_ / "station-id");
        core::SetStationId(mine);
    }
    void TearDown() override
    {
        core::EndRun(mine);
        core::SetStationId(before_);
        ConditionalScreen::TearDown();
    }
    // The other program: a process of its own that starts a run of this
    // station and keeps running until killed.
    std::string startOther(OtherProcess*& other)
    {
        const auto idFile = state_ / "station-id";
        const auto handed = state_ / "other-run";
        other = new OtherProcess([idFile, handed](const auto& ready, const auto& wait) {
            std::ofstream(handed) << core::StartRun(idFile) << '\n';
            ready();
            wait();
        });
        EXPECT_TRUE(other->waitReady());
        std::string id;
        std::ifstream(handed) >> id;
        return id;
    }
    // Another program of this station, in this process, running until EndRun.
    std::string startRun() const { return core::StartRun(state_ / "station-id"); }
    std::string mine;

private:
    std::string before_;
    std::filesystem::path state_;
};

TEST_F(TwoPrograms, AnotherRunningProgramsConditionalIsRefusedAndACrashedOnesReopened)
{
    const char* const Elsewhere = "Atenção!!! Esta condicional está sendo digitada em outra estação.";
    const char* const Reopened =
        "Por algum motivo não foi possível efetuar a gravação desta condicional. Por favor, grave-a ou cancele-a.";
    OtherProcess* otherProcess = nullptr;
    const std::string theirs = startOther(otherProcess);
    std::unique_ptr<OtherProcess> other(otherProcess);
    ASSERT_NE(theirs, mine);
    ASSERT_EQ(theirs.substr(0, theirs.find('#')), mine.substr(0, mine.find('#')));   // one station
    storeConditional("000004", false, theirs);
    const Lines stored = headers();
    const Lines storedItems = items();

    // Opening the window does not take it for this program's own; its
    // number is refused in words, and Limpar cancels nothing.
    auto& f = open();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_FALSE(f.TxtCodigo.locked());
    EXPECT_EQ(f.TxtCodigo.text(), "000005");
    d.type("4\n");
    EXPECT_EQ(texts(), Lines{Elsewhere});
    EXPECT_TRUE(listed(f).empty());
    d.click(f.CmdLimpar);
    EXPECT_EQ(headers(), stored);
    EXPECT_EQ(items(), storedItems);
    f.unload();

    // The other program is killed mid-entry: its conditional is reopened
    // here, and is this program's from then on.
    other->kill(SIGKILL);
    d.clearMessages();
    auto& g = d.start<sales::FrmCondicional>();
    EXPECT_EQ(texts(), Lines{Reopened});
    EXPECT_TRUE(g.TxtCodigo.locked());
    EXPECT_EQ(g.TxtCodigo.text(), "000004");
    EXPECT_EQ(listed(g).size(), 2u);
    EXPECT_EQ(shop.rows("SELECT Estacao = ? FROM Condicional WHERE Codigo = '000004'", {mine}), Lines{"1"});
    EXPECT_EQ(items(), storedItems);
}

// A program killed mid-entry leaves its conditional to the programs of its
// station still running. The first to take it into a sale claims it before
// the customer's checks open any window; the other is then refused it, in
// the sale and in the conditional window, also when it had read it before
// the claim.
TEST_F(TwoPrograms, TheFirstSurvivorToSellACrashedProgramsConditionalClaimsItAndTheOtherIsRefused)
{
    const char* const Elsewhere = "Atenção!!! Esta condicional está sendo digitada em outra estação.";
    OtherProcess* otherProcess = nullptr;
    const std::string crashed = startOther(otherProcess);
    std::unique_ptr<OtherProcess> other(otherProcess);
    storeConditional("000004", false, crashed);
    other->kill(SIGKILL);
    const std::string survivor = startRun();
    const auto station = [this] { return shop.rows("SELECT Estacao FROM Condicional WHERE Codigo = '000004'"); };
    core::ShownState earlier;
    sales::ReadConditional(earlier, "000004");   // this program's screen read it before the claim

    core::SetStationId(survivor);
    act["FrmMostraCondicional"] = [] { core::SelectedDocumentCode = "000004"; };
    Lines whenChecked;
    act["FrmLimiteDisponivel"] = [&] { whenChecked = station(); };
    auto& sale = SaleScreen::open();
    d.click(sale.CmdSelecionarOrcam);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(sale.OrcamCodigo, "000004");
    EXPECT_EQ(whenChecked, Lines{survivor});
    d.answer(ui::mb::Yes);
    sale.unload();
    d.clearMessages();

    core::SetStationId(mine);
    EXPECT_FALSE(sales::ClaimShownConditional(earlier));
    auto& again = SaleScreen::open();
    d.click(again.CmdSelecionarOrcam);
    EXPECT_EQ(texts(), Lines{Elsewhere});
    EXPECT_EQ(again.OrcamCodigo, "");
    again.unload();
    d.clearMessages();
    auto& f = d.start<sales::FrmCondicional>();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(f.TxtCodigo.text(), "000005");
    d.type("4\n");
    EXPECT_EQ(texts(), Lines{Elsewhere});
    EXPECT_EQ(station(), Lines{survivor});
    core::EndRun(survivor);
}


// The take-over of a crashed program's conditional is stored; the read that
// would show it fails as it does while another workstation holds the file.
// The clerk is told once that it was stored, and the conditional, this
// program's now, comes back at the number box's next look.
TEST_F(TwoPrograms, ATakeOverStoredButNotReadAgainIsSaidOnceAndComesBackNextLook)
{
    const char* const Reopened =
        "Por algum motivo não foi possível efetuar a gravação desta condicional. Por favor, grave-a ou cancele-a.";
    OtherProcess* otherProcess = nullptr;
    const std::string crashed = startOther(otherProcess);
    std::unique_ptr<OtherProcess> other(otherProcess);
    storeConditional("000004", false, crashed);
    other->kill(SIGKILL);
    d.start<FrmBase>();
    sales::FrmCondicional* f = nullptr;
    testsupport::ExpectStoredButNotShown(d, [&] { f = &d.start<sales::FrmCondicional>(); });
    EXPECT_EQ(shop.rows("SELECT Estacao = ? FROM Condicional WHERE Codigo = '000004'", {mine}), Lines{"1"});
    EXPECT_EQ(listed(*f).size(), 0u);

    d.clearMessages();
    d.click(f->CmdLimpar);
    EXPECT_EQ(texts(), Lines{Reopened});
    EXPECT_EQ(f->TxtCodigo.text(), "000004");
    EXPECT_EQ(listed(*f).size(), 2u);
}

} // namespace
} // namespace salestest
