// The customer lookup list over a generated shop at two sizes: opening it
// until its first visible lines are read (the list reads its lines on
// demand), and a keystroke of the list's typed-prefix search. The shop is a
// copy opened as the program opens a file, so the list's covering index is
// there as the program declares it.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>
#include "bench/shop/BenchShop.h"
#include "core/FirstStart.h"
#include "core/Globals.h"
#include "customers/PesquisaCliente.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"

namespace {

using bench::ShopSize;

// As many lines as the list shows at once, and a few more.
constexpr int VisibleLines = 20;

// Copied once per size and run; the later rounds open the copy again.
void UseShopWithTheProgramsIndexes(const ShopSize& size)
{
    static std::map<std::string, std::string> copies;
    bench::Front();
    if (auto at = copies.find(size.name()); at != copies.end()) {
        core::DatabaseDirectory = at->second;
    } else {
        bench::UseShopCopy(size, "lookup");
        copies[size.name()] = core::DatabaseDirectory;
    }
    core::AppDatabase = core::OpenDatabaseFile(core::DatabaseDirectory);
}

customers::PesquisaCliente& OpenLookup(ui::Driver& d)
{
    customers::PesquisaCliente& list = d.start<customers::PesquisaCliente>();
    d.advance(1);   // the list is read 1 ms after the window opens
    return list;
}

void FirstLines(benchmark::State& state, const ShopSize& size)
{
    UseShopWithTheProgramsIndexes(size);
    ui::Driver& d = bench::Front();
    int lines = 0;
    for (auto _ : state) {
        customers::PesquisaCliente& list = OpenLookup(d);
        for (int i = 0; i < VisibleLines && i < list.CmbCliente.listCount(); ++i)
            benchmark::DoNotOptimize(list.CmbCliente.list(i));
        lines = list.CmbCliente.listCount();
        state.PauseTiming();
        list.unload();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
}

// Prefixes on the way to a name, accents included; each round types the last
// letter of one.
const std::vector<std::string> Typed = {"M", "Ma", "Mar", "Mari", "J", "Jo", "Joã", "Joãoz", "Se", "Sér",
                                        "Â", "Ân", "Âng", "Ca", "Caf", "Aç", "Açú", "Ág", "Zz", "W"};

void Keystroke(benchmark::State& state, const ShopSize& size)
{
    UseShopWithTheProgramsIndexes(size);
    ui::Driver& d = bench::Front();
    customers::PesquisaCliente& list = OpenLookup(d);
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string& typed = Typed[i++ % Typed.size()];
        std::size_t last = typed.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(typed[last]) & 0xC0) == 0x80)
            --last;
        list.CmbCliente.setText(typed.substr(0, last));
        d.press(ui::Key::End);
        state.ResumeTiming();
        d.type(typed.substr(last));
        benchmark::DoNotOptimize(list.CmbCliente.topIndex());
    }
    list.unload();
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv,
                             {
                                 {"CustomerLookupFirstLines", FirstLines},
                                 {"CustomerLookupKeystroke", Keystroke},
                             });
}
