/*
 * Lists products for the price-list screen, taking the table from the mode chosen there. Load
 * calls AbreTabela, which runs fill under a bounded retry and closes the window if that fails.
 * fill asks the loaded FrmPreco for its mode, picks table and name field, and gives the list an
 * ordered source. The mode is read only during fill, so a later change there does not alter a list
 * already shown.
 */
#include "products/PesquisaProdutoPreco.h"

#include "core/Globals.h"
#include "core/OrderedLines.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"
#include "products/FrmPreco.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaProdutoPreco", [] { ui::form<PesquisaProdutoPreco>().show(ui::Modal); });

std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}
}  // namespace

PesquisaProdutoPreco::PesquisaProdutoPreco() : ProductLookup("PesquisaProdutoPreco")
{
    setClientSize(6300, 4500);
    LblUf.move(150, 90, 3600, 255);
    Label2.move(4050, 90, 900, 255);
    CmbProduto.move(120, 345, 6060, 3300);
    CmdVoltar.move(5700, 3720, 480, 420);
    Mensagem.move(0, 4200, 6300, 300);
    CmbProduto.setTabIndex(0);
    CmdVoltar.setTabIndex(1);

    Load = [this] {
        // After a failure the window is already unloaded, so it must not be centred.
        if (!AbreTabela())
            return;
        centre();
    };
}

bool PesquisaProdutoPreco::AbreTabela()
{
    const bool opened = core::OpenTablesWithRetry([this] { fill(); });
    if (!opened)
        unload();
    return opened;
}

void PesquisaProdutoPreco::fill()
{
    // Cleared before the early returns below, which would otherwise leave old lines standing.
    CmbProduto.clear();
    // The list follows the mode of the price-list screen; without it, or
    // with no mode chosen, the list stays empty.
    FrmPreco* prices = ui::Instance<FrmPreco>::ifLoaded();
    if (!prices)
        return;
    const char* table = nullptr;
    const char* nameField = nullptr;
    // The three tables keep the name under different fields, Nome in ProdutoAtualizar and Produto
    // in the other two.
    if (prices->OptGeral.value()) {
        table = "EstoqueAtual", nameField = "Produto";
    } else if (prices->OptAtualizar.value()) {
        table = "ProdutoAtualizar", nameField = "Nome";
    } else if (prices->OptPreco.value()) {
        table = "TabelaPreco", nameField = "Produto";
    } else {
        return;
    }
    core::OrderedLinesQuery query;
    // The alias lets the line builder read Nome whatever the table. Table and field names cannot
    // be bound as parameters, so they are joined in from the literals above.
    query.columns = std::string(nameField) + " AS Nome, Codigo";
    query.from = table;
    query.key = nameField;
    query.tieBreak = "Codigo";
    query.keyWidth = 40;
    query.line = [](const db::Recordset& rs) { return lineOf(text(rs["Nome"]), text(rs["Codigo"])); };
    CmbProduto.setSource(std::make_shared<core::OrderedLines>(core::AppDatabase, std::move(query)));
}

}  // namespace products
