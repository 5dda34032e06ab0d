#pragma once
// Stock adjustments: one product at a time, an entry adds a quantity to its
// current stock and an exit takes one out (a whole quantity above zero, by
// the shared quantity rule, so neither goes the other way), under a date and a responsible
// user, confirmed by the clerk and authorised by a user's password. The log
// row (AcertoEstoque), the new stock (EstoqueAtual), the purchase line of an
// entry (Estoque) and the movement date (InfoProduto) are written in one
// transaction: either the whole adjustment is stored or none of it, and an
// exit is checked against the stock stored at that moment, not only against
// the figure on the screen. The stock record is kept as it was shown: an
// adjustment decided on a figure another workstation has moved since is
// refused, and nothing of it is written.
#include <functional>

#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmAcertoEstoque : public ui::Form {
public:
    FrmAcertoEstoque();
    ui::OptionButton OptSaida{this, "OptSaida"};
    ui::OptionButton OptEntrada{this, "OptEntrada"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label3{this, "Label3"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdCalendario2{this, "CmdCalendario2"};
    ui::Label Label4{this, "Label4"};
    ui::TextBox TxtResponsavel{this, "TxtResponsavel"};
    ui::Button3D CmdPesquisa5{this, "CmdPesquisa5"};
    ui::Label Label5{this, "Label5"};
    ui::Label LblCodGrupo{this, "LblCodGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
    ui::Label Label6{this, "Label6"};
    ui::Label LblCodSubGrupo{this, "LblCodSubGrupo"};
    ui::Label LblDescSubGrupo{this, "LblDescSubGrupo"};
    ui::Label Label7{this, "Label7"};
    ui::Label LblMarca{this, "LblMarca"};
    ui::Label LblDescMarca{this, "LblDescMarca"};
    ui::Label Label8{this, "Label8"};
    ui::Label LblCodEmbalagem{this, "LblCodEmbalagem"};
    ui::Label LblDescEmbalagem{this, "LblDescEmbalagem"};
    // The headings over the current stock and the quantity to adjust.
    ui::Label Label11{this, "Label11"};
    ui::Label Label12{this, "Label12"};
    ui::Label Label9{this, "Label9"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label Label10{this, "Label10"};
    ui::TextBox TxtQuantidade{this, "TxtQuantidade"};
    ui::Button3D CmdBaixar{this, "CmdBaixar"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    // Shows the stock record on which EstoqueAtual stands.
    void MostraDados();

private:
    bool OpenTables();
    void ClearAdjustment();
    void ClearProduct();
    // The code box's text, padded, sought in stock (Enter or leaving).
    void checkCode();
    void Pesquisa();
    void nameEnter();
    void responsibleEnter();
    void quantityEnter();
    void moveOn();
    void Baixar();
    // The whole adjustment in one transaction; false when nothing was written.
    bool writeAdjustment();
    // The product shown again as stored, after a refused adjustment.
    void showAgain(const std::string& code);
    bool seekStock(const std::string& code);
    bool dateEmpty() const;
    static std::string quantityText(const std::string& text);
    // Runs a handler's work; a database failure is reported, not thrown out.
    static void safe(const std::function<void()>& work);

    db::Recordset Produto_;
    db::Recordset Estoque_;
    db::Recordset InfoProduto_;
    db::Recordset AcertoEstoque_;
    db::Recordset Usuario_;
    db::Recordset EstoqueAtual_;
    // The stock record as MostraDados showed it.
    core::ShownState shown_;
};

}  // namespace products
