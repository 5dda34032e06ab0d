#pragma once
// Stock transfers between the shop's companies: numbered transfers with an
// origin, a destination, a responsible user, a direction and their item
// lines. An exit takes each item's quantity out of the product's single
// stock, an entry adds it. A transfer is confirmed with the responsible
// user's password and saved whole in one transaction (header, items and
// their stock), shown again by its number, printed through the report host,
// and deleted with its stock effect undone, again in one transaction, only
// while it is stored as it was shown.
//
// FrmTransferencia.cpp holds the window, its buttons and the stored
// transfers; FrmTransferenciaEntry.cpp the typing of a transfer.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NameCompletion.h"
#include "core/ProposedCode.h"
#include "core/RowCorrection.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace products {

class FrmTransferencia : public ui::Form {
public:
    FrmTransferencia();
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtControle{this, "TxtControle"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox TxtDe{this, "TxtDe"};
    ui::Button3D CmdDe{this, "CmdDe"};
    ui::Label LblDescEmpresaDe{this, "LblDescEmpresaDe"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox TxtPara{this, "TxtPara"};
    ui::Button3D CmdPara{this, "CmdPara"};
    ui::Label LblDescEmpresaPara{this, "LblDescEmpresaPara"};
    ui::Label Label4{this, "Label4"};
    ui::Label LblDataHora{this, "LblDataHora"};
    ui::Label Label5{this, "Label5"};
    ui::TextBox TxtResponsavel{this, "TxtResponsavel"};
    ui::Button3D CmdResponsavel{this, "CmdResponsavel"};
    ui::OptionButton OptSaida{this, "OptSaida"};
    ui::OptionButton OptEntrada{this, "OptEntrada"};
    ui::Label Label6{this, "Label6"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdProduto{this, "CmdProduto"};
    ui::Label Label7{this, "Label7"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::Label Label8{this, "Label8"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label Label9{this, "Label9"};
    ui::TextBox TxtQuantidade{this, "TxtQuantidade"};
    ui::Label Label10{this, "Label10"};
    ui::Label Label11{this, "Label11"};
    ui::ListBox LstProdutos{this, "LstProdutos"};
    ui::Button3D CmdBaixar{this, "CmdBaixar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::Timer TmrDataHora{this, "TmrDataHora"};

    // The procedures of the window.
    bool OpenTables();
    long long NextTransferCode();
    // Saves the transfer on the screen; false when nothing was stored.
    bool SaveTransfer();
    void SetEntryFieldsEnabled(bool on);
    void ClearTransfer();
    void ClearTransferAndFocus();
    void ListaProdutos();
    void MostraDados();
    int FindLine() const;

    // An item line: code (8), " - ", description (40), " ", quantity right
    // in 7, the stock when the line was made right in 20 (whole when wider).
    static std::string itemLine(const std::string& code, const std::string& description,
                                const std::string& quantity, const std::string& stock);
    static std::string lineCode(const std::string& line);
    static std::string lineDescription(const std::string& line);
    static std::string lineQuantity(const std::string& line);
    static std::string lineStock(const std::string& line);

private:
    // FrmTransferencia.cpp
    void Gravar();
    void Excluir();
    void Limpar();
    void Imprimir();
    void pickTransfer();
    void pickCompany(ui::TextBox& box, ui::Label& description, ui::Control& next);
    void pickResponsible();
    void pickProduct();
    bool seekCompany(const std::string& code);
    bool seekUser(const std::string& name);
    bool seekStock(const std::string& code);
    bool newMode() const { return CmdBaixar.enabled(); }
    ui::OptionButton& direction();
    static void safe(const std::function<void()>& work);

    // FrmTransferenciaEntry.cpp
    void wireEntry();
    void controleChange();
    void controleEnter();
    void controleLostFocus();
    void companyEnter(ui::TextBox& box, ui::Label& description, ui::Control& next);
    void companyLostFocus(ui::TextBox& box, ui::Label& description);
    void responsibleEnter();
    void responsibleLostFocus();
    void codeEnter();
    void codeLostFocus();
    void showStock(bool moveFocus);
    void nameEnter();
    void nameLostFocus();
    // Enter in the quantity; `asked`: a correction the clerk already chose
    // to put back, which asks nothing more and keeps what was typed when a
    // check refuses it. True when the item was put into its line.
    bool quantityEnter(bool asked = false);
    void listClick();
    // The item called back into the row, its quantity typed over and not
    // yet put back (core::RowCorrection).
    int heldLine() const;
    bool quantityCorrected() const;
    void dropHeld();
    // The row and the held item's line as they stand, for a save that then
    // stores nothing to give back.
    std::function<void()> keepRow();
    void listRemove();
    // A box refuses the focus while the box before it is empty.
    bool admits(ui::TextBox& box, ui::TextBox& before);

    db::Recordset Transferencia_;
    db::Recordset TransferenciaItens_;
    db::Recordset Empresa_;
    db::Recordset Usuario_;
    db::Recordset Produto_;
    db::Recordset Estoque_;
    db::Recordset EstoqueAtual_;
    db::Recordset InfoProduto_;
    std::int16_t SuppressTypeAhead = 0;
    // Set while the save renumbers the transfer: that change keeps the screen.
    bool renumbering_ = false;
    core::NameCompletion nameCompletion_{TxtNome, SuppressTypeAhead, "Produto", "Produto", 50};
    core::NameCompletion userCompletion_{TxtResponsavel, SuppressTypeAhead, "Usuario", "Nome", 40};
    core::ProposedCode proposed_;
    // The stored transfer as MostraDados showed it: header and items.
    core::ShownState shown_;
    // The code of the listed item the row was filled from.
    std::string heldCode_;
    core::RowCorrection Correction;
};

}  // namespace products
