#pragma once
// The product listings by group and by brand: one dialog design told by
// data. Either every group (brand) or one chosen by its code, typed or
// picked in the lookup and sought in its table; the preview goes through the
// report host with the one-code selection formula. After each preview, and
// on Limpar, the dialog is back at "all" with the code row hidden and empty.
#include <functional>
#include <string>

#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace products {

struct ListingSpec {
    std::string caption = "Listagem de Produtos";
    std::string heading;          // LblTitulo
    std::string allCaption;
    std::string oneCaption;
    std::string codeCaption;
    std::string table;            // the code table and its code index
    std::string index;
    int codeWidth = 3;                        // digits of a code, zeros in front
    std::string descriptionField = "Descricao";
    std::string* handOver = nullptr;
    std::function<void()> showLookup;
    std::string notRegistered;    // style 16
    std::string noCode;           // style 16
    std::string reportFile;
    std::string reportTitle;
    std::string selectionField;   // "{Produto.Grupo}"
    std::string clearCaption;
    std::string closeCaption;
    // A change that leaves a text that is not a number erases it (else the
    // text stays and only an empty or numeric one empties the description).
    bool erasesNonNumber = false;
    // Fechar closes on any mouse button going down (else on a left release).
    bool closesOnMouseDown = false;
    // Centred only in the normal window state (else whatever the state).
    bool centreOnlyWhenNormal = false;
    // Enter on an option acts as Tab (else it goes to the code box or Vídeo).
    bool optionEnterAsTab = false;
};

class ProductListingDialog : public ui::Form {
public:
    ui::Label LblTitulo{this, "LblTitulo"};
    ui::CommandButton CmdVideo{this, "CmdVideo"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};

    // Empties the code box and puts the focus on the all option.
    void LimpaCampos();

protected:
    explicit ProductListingDialog(std::string name);
    // The subclass's own controls: the two options and the code row.
    void setup(ListingSpec spec, ui::OptionButton& all, ui::OptionButton& one, ui::Label& codeLabel,
               ui::TextBox& code, ui::Button3D& lookup, ui::Label& descriptionLabel);

private:
    bool seekCode();
    // The description of the row found (a null one reads as empty).
    std::string description() const;
    void refuseCode();
    void pick(bool fromButton);
    void preview();
    void showCodeRow(bool on);

    ListingSpec spec_;
    ui::OptionButton* all_ = nullptr;
    ui::OptionButton* one_ = nullptr;
    ui::Label* codeLabel_ = nullptr;
    ui::TextBox* code_ = nullptr;
    ui::Button3D* lookup_ = nullptr;
    ui::Label* description_ = nullptr;
    db::Recordset table_;
};

}  // namespace products
