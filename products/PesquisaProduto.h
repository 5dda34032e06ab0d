#pragma once
// The product lookup: every product that is not a kit, in name order, one
// line each with the name (40), the code (8) and the packaging description
// (30); a tick box switches on a search for a part of the name. The chosen
// code goes back in SelectedProductCode, which the caller empties before.
#include <string>

#include "platform/ui/CheckBox.h"
#include "platform/ui/TextBox.h"
#include "products/ProductLookup.h"

namespace products {

class PesquisaProduto : public ProductLookup {
public:
    PesquisaProduto();
    ui::Label Label3{this, "Label3"};
    ui::CheckBox ChkPesquisar{this, "ChkPesquisar"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label LblItens{this, "LblItens"};
    ui::Label Label1{this, "Label1"};

    // Fills the list from Produto, with the name search when it is ticked,
    // and writes the count.
    void FillProductList();

    // The LIKE pattern (escape character "\") for a part of a name as the
    // clerk types it: "*" stands for any run of characters and "?" for any
    // one, as the lookup has always read them; % and _ are plain characters.
    static std::string searchPattern(const std::string& typed);
    // "Nenhum produto encontrado.", "1 produto encontrado.", "n produtos encontrados."
    static std::string countText(int lines);
};

}  // namespace products
