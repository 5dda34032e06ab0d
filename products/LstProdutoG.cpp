/*
 * Describes the product listing by group to the shared listing dialog, which does the work: the
 * constructor fills a ListingSpec with words, table, lookup and report, and passes it to setup
 * with this window's controls.
 */
#include "products/LstProdutoG.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "products/PesquisaGrupoM.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("LstProdutoG", [] { ui::form<LstProdutoG>().show(ui::Modal); });
}

LstProdutoG::LstProdutoG() : ProductListingDialog("LstProdutoG")
{
    ListingSpec spec;
    spec.heading = "Por Grupo e Sub-Grupos";
    spec.allCaption = "&Todos os Grupos";
    spec.oneCaption = "&Selecionar Grupo";
    spec.codeCaption = "Grupo.........:";
    spec.table = "GrupoM";
    spec.index = "GrupoM1";
    spec.handOver = &core::SelectedGroupCode;
    spec.showLookup = [] { ui::form<PesquisaGrupoM>().show(ui::Modal); };
    spec.notRegistered = "Atenção!!! Este grupo não está cadastrado.";
    spec.noCode = "Atenção!!! Você deve selecionar um grupo.";
    spec.reportFile = "LProdG.rpt";
    spec.reportTitle = "Listagem de Produtos por Grupos e Sub-Grupos.";
    spec.selectionField = "{Produto.Grupo}";
    spec.clearCaption = "&Limpa";
    spec.closeCaption = "Fecha";
    // Called from this body because the controls are members of this class, and do not exist yet
    // while the base constructor runs.
    setup(spec, OptTudo, OptSel, LblGrupo, TxtGrupo, CmdGrupo, LblDescGrupo);
}

}  // namespace products
