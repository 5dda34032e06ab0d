#pragma once
// The lookups of the products that carry a price-list row, as the quote
// screen offers them: one line per product in name order, name (40), code
// with 13 digits in columns 44 to 56, brand (15) and packaging (15), joined
// by " | ". A code that is not a number stands padded with spaces and is
// handed back without them; a missing name, brand or packaging shows blank.
// The plain products' list (PesquisaProdutoSaida) hands back in
// SelectedProductCode, the kits' list (PesquisaProdutoSistema) in
// SelectedKitCode.
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/Label.h"
#include "products/ProductLookup.h"

namespace products {

class PricedProductLookup : public ProductLookup {
public:
    ui::Label Label4{this, "Label4"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label1{this, "Label1"};

    static constexpr int PricedCodeLength = 13;
    // A line of the list.
    static std::string lineOf(const rt::Value& name, const rt::Value& code, const rt::Value& brand,
                              const rt::Value& packaging);

protected:
    // `kits`: the list of kits, else of the products that are not kits.
    PricedProductLookup(std::string name, bool kits, std::string& handOver, const char* windowHint,
                        const char* listHint);

private:
    void fill();
    bool kits_;
};

class PesquisaProdutoSaida : public PricedProductLookup {
public:
    PesquisaProdutoSaida();
};

class PesquisaProdutoSistema : public PricedProductLookup {
public:
    PesquisaProdutoSistema();
};

}  // namespace products
