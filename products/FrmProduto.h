#pragma once
// The product register ("Cadastro de Produtos"): the product's code, name,
// its five classification rows (group, sub-group, brand, packaging,
// supplier), its default percentages, and for a new product the opening
// stock and the first sale price. Saving a new product may go on into the
// quick stock set-up; deleting a product that has a stock record goes
// through the stock-record window first. The code of the product saved,
// altered or picked last is handed back in SelectedProductCode.
//
// It is a register of the family (the hint line, the five command buttons,
// the table opening, Esc and the function keys), with its own field rules
// and its own commands, which write four tables one after the other.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/MoneyBox.h"
#include "core/PassingClick.h"
#include "core/QuantityBox.h"
#include "core/RegisterWindow.h"
#include "core/ProposedCode.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "products/FrmEstoqueRapido.h"

namespace products {

class FrmProduto : public core::RegisterWindow {
public:
    FrmProduto();

    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdProduto{this, "CmdProduto"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxTGrupo{this, "TxTGrupo"};
    ui::Button3D CmdGrupo{this, "CmdGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtSubGrupo{this, "TxtSubGrupo"};
    ui::Button3D CmdSubGrupo{this, "CmdSubGrupo"};
    ui::Label LblDescSubGrupo{this, "LblDescSubGrupo"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox TxtMarca{this, "TxtMarca"};
    ui::Button3D CmdMarca{this, "CmdMarca"};
    ui::Label LblDescMarca{this, "LblDescMarca"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox TxtEmbalagem{this, "TxtEmbalagem"};
    ui::Button3D CmdEmbalagem{this, "CmdEmbalagem"};
    ui::Label LblDescEmbalagem{this, "LblDescEmbalagem"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Button3D CmdFornecedor{this, "CmdFornecedor"};
    ui::Label LblDescFornecedor{this, "LblDescFornecedor"};
    ui::Label Label8{this, "Label8"};
    ui::TextBox TxtMargem{this, "TxtMargem"};
    ui::Label Label9{this, "Label9"};
    ui::Label Label10{this, "Label10"};
    ui::TextBox TxtIcms{this, "TxtIcms"};
    ui::Label Label11{this, "Label11"};
    ui::Label Label12{this, "Label12"};
    ui::TextBox TxtEstoque{this, "TxtEstoque"};
    ui::Label Label13{this, "Label13"};
    ui::TextBox TxtPVenda{this, "TxtPVenda"};
    ui::Label Label14{this, "Label14"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::Label Label15{this, "Label15"};
    ui::Label Label16{this, "Label16"};
    ui::TextBox TxtComissao{this, "TxtComissao"};
    ui::Label Label17{this, "Label17"};
    // The question routine's button, out of sight.
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};

    // --- Record procedures ------------------------------------------------
    // The next product code ("00000000"): one above the highest code ever
    // issued, so a deleted product's code is not proposed again.
    std::string NextProductCode();
    // Copies the current product onto the screen; a kit is refused with its
    // message (code and name emptied, focus to the code) and false.
    bool ShowProduct();
    // The current product found by a box: shown unless it is the product on
    // the screen, whose boxes stay as the clerk left them.
    bool ShowFoundProduct();
    // Adds the product on the screen and, when it enters stock at once, its
    // stock record (from the limits the quick set-up confirmed), opening
    // stock and price, all in one transaction; false when nothing was
    // stored (the failure said, the screen as typed). A code that another
    // workstation stored meanwhile is replaced by the next one.
    bool InsertProduct(bool intoStock, const std::optional<QuickStockLimits>& limits);
    // Writes the fields the clerk changed since the display into the product
    // whose code is on the screen, and a changed name (and supplier) into
    // its stock, last-purchase and price rows; false (and no copy written)
    // when the product row itself was not written. A field the clerk
    // changed that another workstation changed too (a purchase storing the
    // supplier, margin or ICMS) refuses the alteration. `failed` is set when
    // the write failed (the failure said): nothing was stored, and the same
    // screen stores it at the next press.
    bool UpdateProduct(bool& failed);
    // Deletes the code's rows of Produto, EstoqueAtual, InfoProduto and
    // TabelaPreco; the caller's transaction keeps them together, and a
    // failure is thrown to it.
    void DeleteProduct();
    // Inside InsertProduct's transaction, a failure thrown to it:
    // the new product's stock record, unless one is there already;
    void AddStockRecord(const QuickStockLimits& limits);
    // the new product's price row from the sale-price box (replacing a row
    // left behind under the same code); nothing when the box holds no amount;
    void AddPriceRow();
    // the opening stock box added to the new product's stock row, if it has one.
    void AddStockQuantity();
    void ClearProductScreen();
    // Empties the screen's boxes and forgets the product shown.
    void DropShownProduct();
    void ResetProductScreen();
    // The product shown, deleted meanwhile by another workstation, as the
    // code box is left or Enter pressed there: said, the screen cleared.
    bool refuseProductGone();

    // The proposed code as the code box last received it.
    const std::string& proposedCode() const { return nextCode_; }

private:
    bool proposalTakenMeanwhile();
    // What UpdateProduct would write, field by field.
    FieldValues productValues() const;
    // One classification row: box, picker, description and where they look.
    struct ClassRow {
        ui::TextBox* box;
        ui::Button3D* button;
        ui::Label* label;
        int digits;                              // 0: an abbreviation, sought as typed
        db::Recordset* table;
        std::string index;
        std::string descriptionField;
        const char* column;                      // the product's column the box writes
        ui::TextBox* gate;
        ui::Control* next;
        std::string* variable;
        std::function<void()> showLookup;
        std::function<void()> showRegister;
        std::string question;
        std::vector<ui::TextBox*> buttonChecks;  // boxes the picker wants filled first
        // What the box showed as the focus entered it (or as its list
        // opened), which a code refused gives back.
        std::shared_ptr<core::PassingClick> pass = {};
    };
    // One amount box: its format, what Enter writes into it when empty,
    // where Enter goes, and its gate; the opening stock keeps to the
    // quantity rule and the sale price to the money rule when left.
    struct AmountBox {
        ui::TextBox* box;
        std::string format;
        std::string zeroText;
        std::function<ui::Control*()> next;
        std::function<ui::TextBox*()> gate;
        const core::QuantityBoxRule* quantity = nullptr;
        const core::MoneyBoxRule* money = nullptr;
    };
    enum class Shown { New, FromCode, FromName };

    void wireCodeBox();
    void wireNameBox();
    void wireRow(ClassRow& row);
    void wireAmount(AmountBox& a);

    void codeEnter();
    void codeLeave();
    void nameEnter();
    void settle(Shown how);
    bool seekCode(const std::string& code);

    bool seekRow(const ClassRow& row);
    // A row's code found: its description shown, and what it holds with.
    void rowFound(const ClassRow& row);
    // A row's code found: a sub-group notes the group it stands with, a
    // group other than that one empties the sub-group.
    void heldWith(const ClassRow& row);
    void openRowLookup(ClassRow& row);
    void takeRowCode(ClassRow& row);
    // The row's code as its box is left, Enter pressed there or its list
    // closed: true when it stands (registered, registered on the spot, or
    // the code the product shown holds); refused, the box shows again what
    // it showed before and keeps the focus.
    bool settleRow(ClassRow& row);
    // The question whether to register the row's code, and its register on
    // Yes: true when the box then holds a registered code.
    bool registerRow(ClassRow& row);
    // The row's code is the one the product shown holds (a sub-group under
    // the group it is held with), though its register row was deleted since.
    bool rowHeld(const ClassRow& row) const;
    void formatRow(const ClassRow& row);

    void Gravar();
    void Alterar();
    void Excluir();
    // Step 5 of a deletion: the buttons of a shown product off, the screen reset.
    void endDeletion();
    void Limpar();
    void Pesquisa();
    void Pergunta();

    std::vector<ui::Control*> screenControls();
    bool refuseEmptyBox(const std::vector<ui::TextBox*>& order, bool painted);

    db::Recordset embalagem_, fornecedores_, grupo_, marca_, subgrupo_, estoque_, info_, preco_;
    std::vector<ClassRow> rows_;
    std::vector<AmountBox> amounts_;
    std::string nextCode_;
    core::ProposedCode proposed_;
    // The code of the product ShowProduct last showed.
    std::string shownCode_;
    // Passing through the code box keeps the product shown and what was
    // typed over it until a key changes the code.
    core::CodeOverShown keptThroughCode_{[this] { return !shownCode_.empty() && TxtCodigo.text() == shownCode_; },
                                         [this] { return TxtCodigo.text() == shownCode_; },
                                         [this] { return !shownCode_.empty() && !seekCode(shownCode_); }};
    // The group the sub-group box's code was taken under.
    std::string subgroupGroup_;
};

}  // namespace products
