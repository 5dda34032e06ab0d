// A keystroke of name completion over a generated shop at two sizes: the
// customers' and the products' names, each keystroke one more letter of a
// name, as a clerk types it into the sale screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>
#include "bench/shop/BenchShop.h"
#include "core/NameCompletion.h"
#include "platform/ui/Form.h"
#include "platform/ui/Instance.h"
#include "platform/ui/TextBox.h"

namespace {

using bench::ShopSize;

class CompletionWindow : public ui::Form {
public:
    CompletionWindow() : ui::Form("FrmCompletionBench") {}
    ui::TextBox TxtNome{this, "TxtNome"};
};

// Prefixes a clerk types on the way to a name, accents included.
const std::vector<std::string> Typed = {"M", "Ma", "Mar", "Mari", "J", "Jo", "Joã", "Joãoz", "Se", "Sér",
                                        "Â", "Ân", "Âng", "Ca", "Caf", "Café", "Aç", "Açú", "Ág", "Zz"};

void Complete(benchmark::State& state, const ShopSize& size, const char* table, const char* field, int width)
{
    bench::UseShop(size);
    CompletionWindow window;
    std::int16_t skip = 0;
    core::NameCompletion completion(window.TxtNome, skip, table, field, width);
    std::size_t i = 0;
    for (auto _ : state) {
        window.TxtNome.setText(Typed[i++ % Typed.size()]);
        benchmark::DoNotOptimize(completion.complete());
    }
}

void CustomerName(benchmark::State& state, const ShopSize& size)
{
    Complete(state, size, "Clientes", "Nome", 40);
}

void ProductName(benchmark::State& state, const ShopSize& size)
{
    Complete(state, size, "Produto", "Produto", 60);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunPerSize(argc, argv,
                             {
                                 {"CustomerNameKeystroke", CustomerName},
                                 {"ProductNameKeystroke", ProductName},
                             });
}
