#pragma once
// The stored quotes ("Listagem dos Orçamentos Elaborados"), in number order
// with date, customer and total; selecting one shows its items and hands its
// number back in SelectedDocumentCode (the selection chooses, not the way the
// window closes). Opened by the quote screen to reopen a quote; a double
// click or a typed key closes it while the quote screen is loaded. Users of
// level 3 or lower (or none) may delete the selected quote with its items,
// unless another workstation changed or deleted it since it was selected.
#include <cstddef>
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "sales/ShownQuote.h"

namespace sales {

class FrmMostraOrcamento : public ui::Form {
public:
    FrmMostraOrcamento();

    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label LblData{this, "LblData"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::Label LblValor{this, "LblValor"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label LblAnalise{this, "LblAnalise"};
    ui::Label LblProduto{this, "LblProduto"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label LblValorUnitario{this, "LblValorUnitario"};
    ui::ListBox LstDados2{this, "LstDados2"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Label Mensagem{this, "Mensagem"};

    void FillQuoteList();
    void FillQuoteItemList(const std::string& number);

private:
    void LstDados_Click();
    void select(int i);
    void pick();
    void CmdExcluir_Click();

    std::size_t codeWidth_ = 6;
    // The selected quote as read when it was selected: its line and items
    // show it, and its deletion decides on it.
    ShownQuote shown_;
};

} // namespace sales
