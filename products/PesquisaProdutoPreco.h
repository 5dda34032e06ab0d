#pragma once
// The price-list screen's lookup: the stock records, the review queue or the
// price list, as the price-list screen's mode says, in name order, one line
// each with the name (40) and the code; the chosen code goes back in
// SelectedProductCode.
#include "products/ProductLookup.h"

namespace products {

class PesquisaProdutoPreco : public ProductLookup {
public:
    PesquisaProdutoPreco();
    bool AbreTabela();

private:
    void fill();
};

}  // namespace products
