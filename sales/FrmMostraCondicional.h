#pragma once
// Every stored conditional sale, completed or not, with its date, customer
// and value; a click shows its items and hands its number back in
// SelectedDocumentCode (the click chooses, not the way the window closes).
// Opened by F7 and by the sale screen as its take-over picker; a double click
// closes it only for the sale screen.
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace sales {

class FrmMostraCondicional : public ui::Form {
public:
    FrmMostraCondicional();

    ui::Label LblAnalise{this, "LblAnalise"};
    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label LblData{this, "LblData"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::Label LblValor{this, "LblValor"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label LblProduto{this, "LblProduto"};
    ui::Label LblQuantidade{this, "LblQuantidade"};
    ui::Label LblValorUnitario{this, "LblValorUnitario"};
    ui::ListBox LstDados2{this, "LstDados2"};
    ui::Label Mensagem{this, "Mensagem"};

    // The lines of LstDados and LstDados2 are those of sales/StoredDocumentLines.h.

private:
    void FillList();
    void LstDados_Click();
};

} // namespace sales
