#pragma once
// The goods-entry reports of a period: every purchase-invoice line (RelEntrada,
// REnt.rpt), and those of one supplier, brand or product or of all
// (RelEntradaF, REntF.rpt; RelEntradaM, REntM.rpt; RelEntradaP, REntP.rpt).
// No probe: a period without entries previews an empty report.
#include "reports/SalesReportDialog.h"

namespace reports {

class RelEntrada : public SalesReportDialog {
public:
    RelEntrada();
};

// The three selector dialogs differ in their row, heading, title and file.
class GoodsEntryReport : public SelectorReportDialog {
public:
    enum class Kind { Supplier, Brand, Product };
    explicit GoodsEntryReport(Kind kind);
    ui::OptionButton& OptTodos = OptTudo;
    ui::OptionButton& OptSelecionar = OptSel;
};

class RelEntradaF : public GoodsEntryReport {
public:
    RelEntradaF() : GoodsEntryReport(Kind::Supplier) {}
    ui::Label& LblFornecedor = EntityLabel;
    ui::TextBox& TxtFornecedor = EntityBox;
    ui::Button3D& CmdFornecedor = LookupButton;
    ui::Label& LblDescFornecedor = *descriptionLabel();
};

class RelEntradaM : public GoodsEntryReport {
public:
    RelEntradaM() : GoodsEntryReport(Kind::Brand) {}
    ui::Label& LblMarca = EntityLabel;
    ui::TextBox& TxtMarca = EntityBox;
    ui::Button3D& CmdMarca = LookupButton;
    ui::Label& LblDescMarca = *descriptionLabel();
};

class RelEntradaP : public GoodsEntryReport {
public:
    RelEntradaP() : GoodsEntryReport(Kind::Product) {}
    ui::Label& LblProduto = EntityLabel;
    ui::TextBox& TxtProduto = EntityBox;
    ui::Button3D& CmdProduto = LookupButton;
    ui::Label& LblDescProduto = *descriptionLabel();
};

}  // namespace reports
