#pragma once
// The stock-record register: sets up the one EstoqueAtual record of a
// product with its maximum and minimum, changes them and deletes the record.
// A caller may hand a product over in SelectedProductCode; the window shows
// its record (or the product, ready for a new record) as soon as the code
// box is entered. The current quantity is only shown: the movements change it.
#include <optional>
#include <string>

#include "core/CodeOverShown.h"
#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmEstoque : public core::RegisterWindow {
public:
    FrmEstoque();
    // Opened by the product register to delete a product (its code): Exclui
    // of that product's record deletes nothing here but hands the record as
    // shown back (StockDeletion), and the register deletes it with the
    // product in one transaction, so a failure leaves both.
    static inline std::string ForProductDeletion;
    static inline std::optional<core::ShownState> StockDeletion;
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D SSCommand1{this, "SSCommand1"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtProduto{this, "TxtProduto"};
    ui::Label Label3{this, "Label3"};
    ui::Label LblGrupo{this, "LblGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
    ui::Label Label4{this, "Label4"};
    ui::Label LblSubGrupo{this, "LblSubGrupo"};
    ui::Label LblDescSubGrupo{this, "LblDescSubGrupo"};
    ui::Label Label5{this, "Label5"};
    ui::Label LblMarca{this, "LblMarca"};
    ui::Label LblDescMarca{this, "LblDescMarca"};
    ui::Label Label6{this, "Label6"};
    ui::Label LblFornecedor{this, "LblFornecedor"};
    ui::Label LblDescFornecedor{this, "LblDescFornecedor"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtMaximo{this, "TxtMaximo"};
    ui::Label LblDescEmbalagem1{this, "LblDescEmbalagem1"};
    ui::Label Label8{this, "Label8"};
    ui::TextBox TxtMinimo{this, "TxtMinimo"};
    ui::Label LblDescEmbalagem2{this, "LblDescEmbalagem2"};
    ui::Label Label9{this, "Label9"};
    ui::Label LblAtual{this, "LblAtual"};
    ui::Label LblDescEmbalagem3{this, "LblDescEmbalagem3"};

    void LimpaCampos() override;
    void LimpaCamposFoco() override;

private:
    // The Produto record is current: shows a product without stock record.
    void MostraProduto();
    // The EstoqueAtual record is current: shows it with the product's rows.
    void ShowStockRecord();
    void showClassification();
    void emptyLabels();
    // Empties the code, name, maximum and minimum boxes; the name box takes
    // typing again.
    void emptyBoxes();
    bool seekStock(const std::string& code);
    // The record shown, deleted elsewhere, as the code box is left or Enter
    // pressed there: said, the screen cleared.
    bool refuseStockGone();
    bool seekProduct(const std::string& code);
    // The question routine: a beep and MessageText as a Yes/No question.
    bool Pergunta();

    void codeGotFocus();
    void codeEnter();
    void nameEnter();
    void Pesquisa();
    // A code handed back by a lookup or typed: the stock record, else the
    // product, else the offer to register the product. `afterStock` is
    // where the focus goes when a stock record is shown.
    void showCode(ui::Control& afterStock);
    void registerProduct();
    void amountBox(ui::TextBox& box, ui::TextBox* mustBeFilled, ui::TextBox& filledRefusesTo);
    bool refusesBoxes(bool onSave);
    // The limits as the boxes would write them.
    FieldValues limits() const;

    void Grava();
    void Altera();
    void Exclui();
    void Limpa();

    db::Recordset Produto_;
    // The code of the stock record or product shown; empty when none is.
    std::string shownCode_;
    // Passing through the code box keeps the record shown and the limits
    // typed over it.
    core::CodeOverShown keptThroughCode_{[this] { return !shownCode_.empty() && TxtCodigo.text() == shownCode_; },
                                         [this] { return TxtCodigo.text() == shownCode_; },
                                         [this] {
                                             return !shownKey().empty() && shownKey().front() == shownCode_
                                                    && !seekStock(shownCode_);
                                         }};
};

}  // namespace products
