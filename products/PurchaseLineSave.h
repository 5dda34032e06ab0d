#pragma once
// Saving a purchase line, the same in the window that adds lines and in the
// one that corrects them: the line in Estoque (a new row, or the line shown
// rewritten), then the product's last-purchase data (InfoProduto), the
// supplier and pieces per unit of its stock row (never its quantity), its
// supplier, margin and ICMS rates (Produto), and its place in the
// price-review queue (ProdutoAtualizar), all in one transaction. A failure
// rolls the whole save back before the retry question; Yes runs it again,
// No leaves every table as it was.
#include <string>
#include <vector>

#include "core/ShownState.h"

#include "products/CostCalculation.h"
#include "products/InvoiceLineForm.h"
#include "products/OpenInvoice.h"

namespace products {

struct PurchaseLineWrite {
    // The product code of the line to rewrite; empty: a new line is added.
    std::string rewriteCode;
    // The text of the line's freight field: the new-line window stores the
    // line's freight share there, the correcting window the invoice's freight.
    std::string freight;
    // The cost figures when the price step has not run for the line shown
    // (a line saved again as shown keeps its stored ones).
    std::string storedUnitCost, storedWholesaleCost;
    // The stored rows the window showed (the line it corrects, the product
    // whose rates it proposed): the save is refused when one of them is no
    // longer as shown.
    std::vector<const core::ShownState*> shown;
};

// Saved; refused (nothing written): the product already has a line on the
// invoice, the line to rewrite is gone, the invoice was closed meanwhile, a
// row shown was changed or removed elsewhere; Abandoned: a failed write the
// clerk chose not to try again.
enum class SaveOutcome { Saved, Duplicate, NotFound, Closed, ChangedElsewhere, Abandoned };

// Each refusal is decided on rows read inside the save's transaction, which
// is over when this returns: the caller speaks after it.
SaveOutcome SavePurchaseLine(const InvoiceLineForm& w, const CostCalculation& chain, const OpenInvoice& invoice,
                             const PurchaseLineWrite& how);

// The duplicate message of both windows.
inline constexpr const char* LineAlreadyEntered =
    "Atenção!!! Consta no arquivo entrada deste produto com este nº. de nota fiscal e esta mesma data. Verifique!!!";

}  // namespace products
