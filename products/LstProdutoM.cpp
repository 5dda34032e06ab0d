/*
 * Describes the product listing by brand to the shared listing dialog: a ListingSpec names the
 * Marca table, its lookup and the report, and setup ties it to this window's controls.
 */
#include "products/LstProdutoM.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "products/PesquisaMarca.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("LstProdutoM", [] { ui::form<LstProdutoM>().show(ui::Modal); });
}

LstProdutoM::LstProdutoM() : ProductListingDialog("LstProdutoM")
{
    ListingSpec spec;
    spec.heading = "Por Marca";
    spec.allCaption = "&Todas as Marcas";
    spec.oneCaption = "&Selecionar  Marca";
    spec.codeCaption = "Marca.........:";
    spec.table = "Marca";
    spec.index = "Marca1";
    spec.handOver = &core::SelectedBrandCode;
    spec.showLookup = [] { ui::form<PesquisaMarca>().show(ui::Modal); };
    spec.notRegistered = "Atenção!!! Esta marca não está cadastrada.";
    spec.noCode = "Atenção!!! Você deve selecionar uma marca.";
    spec.reportFile = "LProdM.rpt";
    spec.reportTitle = "Listagem de Produtos por Marca.";
    spec.selectionField = "{Produto.Marca}";
    spec.clearCaption = "&Limpar";
    spec.closeCaption = "Fechar";
    // LstProdutoG leaves these four switches at the defaults of the spec, so the two listings can
    // behave differently over one dialog. Try both windows after changing how the dialog treats
    // them.
    spec.erasesNonNumber = true;
    spec.closesOnMouseDown = true;
    spec.centreOnlyWhenNormal = true;
    spec.optionEnterAsTab = true;
    setup(spec, OptTodos, OptSelecionar, LblMarca, TxtMarca, CmdMarca, LblDescMarca);
}

}  // namespace products
