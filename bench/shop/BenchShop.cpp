#include "bench/shop/BenchShop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/WriteGate.h"
#include "platform/ui/Form.h"

namespace bench {

namespace {

// The window whose load opens the database; while it is open, closing the
// progress window does not end the program.
class BenchWindow : public ui::Form {
public:
    BenchWindow() : ui::Form("FrmBench") {}
};

} // namespace

std::vector<ShopSize> BenchSizes()
{
    const char* chosen = std::getenv("DOLVEX_BENCH_SIZES");
    const std::string which = chosen != nullptr ? chosen : "";
    if (which == "small")
        return {SmallShop};
    if (which == "large")
        return {LargeShop};
    return {SmallShop, LargeShop};
}

namespace {

std::unique_ptr<ui::Driver>& TheFront()
{
    static std::unique_ptr<ui::Driver> driver;
    return driver;
}

} // namespace

ui::Driver& Front()
{
    std::unique_ptr<ui::Driver>& driver = TheFront();
    if (!driver) {
        driver = std::make_unique<ui::Driver>(rt::DateTime(ShopToday(), 9));
        driver->start<BenchWindow>();
    }
    return *driver;
}

void CloseShop()
{
    core::ResetGlobals();
    db::Database::closeAll();
    TheFront().reset();
}

namespace {

// Waits until the file (or folder) is on the disk. A freshly copied shop
// is otherwise written back by the kernel while the benchmark runs, and its
// writes would be timed as the benchmark's own commits.
void Flush(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.string() + " to flush it");
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed)
        throw std::runtime_error("cannot flush " + path.string());
}

void OpenShopIn(const std::filesystem::path& folder)
{
    core::DatabaseDirectory = folder.string();
    core::AppDatabase = db::Database::open(core::DatabasePath());
    // As the program's start does: a shop an earlier build made gets what it lacks.
    db::ensureSchema(core::AppDatabase, db::programSchema());
    // The day's upkeep done, as the tool that made the shop says it: no
    // clerk's write, so the upkeep due before a write does not run for it.
    const db::WriteGateExempt settingTheStage;
    core::AppDatabase.execute("UPDATE Parametros SET DataAtualizacao = ?", {ShopToday()});
}

} // namespace

void UseShop(const ShopSize& size)
{
    Front();
    OpenShopIn(GeneratedShop(size));
}

void UseShopCopy(const ShopSize& size, const std::string& purpose)
{
    Front();
    const std::filesystem::path original = GeneratedShop(size);
    const std::filesystem::path copy = original.string() + "-" + purpose;
    db::Database::closeAll();
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(original / "ArqTS.Mdb", copy / "ArqTS.Mdb");
    Flush(copy / "ArqTS.Mdb");
    Flush(copy);
    OpenShopIn(copy);
}

void RegisterPerSize(const char* name, void (*fn)(benchmark::State&, const ShopSize&))
{
    for (const ShopSize& size : BenchSizes())
        benchmark::RegisterBenchmark((std::string(name) + "/" + size.name()).c_str(),
                                     [fn, size](benchmark::State& state) { fn(state, size); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

int RunPerSize(int argc, char** argv, std::initializer_list<PerSize> benchmarks)
{
    benchmark::Initialize(&argc, argv);
    for (const PerSize& b : benchmarks)
        RegisterPerSize(b.name, b.fn);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseShop();
    return 0;
}

} // namespace bench
