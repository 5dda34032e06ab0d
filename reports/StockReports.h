#pragma once
// The reports over every product, with no criterion but, in some, the order:
// stock (RelEstoque, REst.rpt or REstN.rpt), stock against its limits
// (RelEstoqueMinMax, REstE.rpt), stock at the retail price (RelEstoquePreco,
// REstP.rpt or REstPn.rpt), net margins (RelMargemL, RMarL.rpt), the price
// list (RelTabPreco, TabP.rpt) and the stock balance (RelBalEstoque,
// RBalE.rpt or RBalEN.rpt); and the stock of one supplier or all
// (RelEstoqueF, REstF.rpt). No period and no probe: the report is always
// handed over.
#include "customers/CustomerListingDialog.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "products/ProductListingDialog.h"

namespace reports {

class WholeListReport : public customers::CustomerListingDialog {
public:
    enum class Kind { Stock, StockLimits, StockPrice, Margin, PriceList, Balance };
    explicit WholeListReport(Kind kind);
    ui::Label LblInfo{this, "LblInfo"};
    // Shown only where the order chooses the file; the alphabetical is chosen at opening.
    ui::OptionButton OptAlfabetica{this, "OptAlfabetica"};
    ui::OptionButton OptNumerica{this, "OptNumerica"};
    ui::Button3D CmdVideo{this, "CmdVideo"};
};

class RelEstoque : public WholeListReport {
public:
    RelEstoque() : WholeListReport(Kind::Stock) {}
};

class RelEstoqueMinMax : public WholeListReport {
public:
    RelEstoqueMinMax() : WholeListReport(Kind::StockLimits) {}
};

class RelEstoquePreco : public WholeListReport {
public:
    RelEstoquePreco() : WholeListReport(Kind::StockPrice) {}
};

class RelMargemL : public WholeListReport {
public:
    RelMargemL() : WholeListReport(Kind::Margin) {}
};

class RelTabPreco : public WholeListReport {
public:
    RelTabPreco() : WholeListReport(Kind::PriceList) {}
};

class RelBalEstoque : public WholeListReport {
public:
    RelBalEstoque() : WholeListReport(Kind::Balance) {}
};

// The stock, margin and price-list reports of one product group, brand or
// supplier, or of all: the product listing dialog with the entity's box. The
// controls take the entity's names (TxtGrupo, TxtMarca, TxtFornecedor; the
// brand's options are OptTodos and OptSelecionar).
class ProductSelectorReport : public products::ProductListingDialog {
public:
    enum class Entity { Group, Brand, Supplier };
    enum class Report { Stock, Margin, PriceList };
    ProductSelectorReport(Entity entity, Report report);

private:
    // First, so that the controls below can be named from them.
    const std::string noun_;
    const bool brand_;

public:
    ui::OptionButton AllOption{this, brand_ ? "OptTodos" : "OptTudo"};
    ui::OptionButton OneOption{this, brand_ ? "OptSelecionar" : "OptSel"};
    ui::Label CodeLabel{this, "Lbl" + noun_};
    ui::TextBox CodeBox{this, "Txt" + noun_};
    ui::Button3D LookupButton{this, "Cmd" + noun_};
    ui::Label DescriptionLabel{this, "LblDesc" + noun_};
};

class GroupReport : public ProductSelectorReport {
public:
    explicit GroupReport(Report report) : ProductSelectorReport(Entity::Group, report) {}
    ui::OptionButton& OptTudo = AllOption;
    ui::OptionButton& OptSel = OneOption;
    ui::Label& LblGrupo = CodeLabel;
    ui::TextBox& TxtGrupo = CodeBox;
    ui::Button3D& CmdGrupo = LookupButton;
    ui::Label& LblDescGrupo = DescriptionLabel;
};

class BrandReport : public ProductSelectorReport {
public:
    explicit BrandReport(Report report) : ProductSelectorReport(Entity::Brand, report) {}
    ui::OptionButton& OptTodos = AllOption;
    ui::OptionButton& OptSelecionar = OneOption;
    ui::Label& LblMarca = CodeLabel;
    ui::TextBox& TxtMarca = CodeBox;
    ui::Button3D& CmdMarca = LookupButton;
    ui::Label& LblDescMarca = DescriptionLabel;
};

class SupplierReport : public ProductSelectorReport {
public:
    explicit SupplierReport(Report report) : ProductSelectorReport(Entity::Supplier, report) {}
    ui::OptionButton& OptTudo = AllOption;
    ui::OptionButton& OptSel = OneOption;
    ui::Label& LblFornecedor = CodeLabel;
    ui::TextBox& TxtFornecedor = CodeBox;
    ui::Button3D& CmdFornecedor = LookupButton;
    ui::Label& LblDescFornecedor = DescriptionLabel;
};

struct RelEstoqueG : GroupReport {
    RelEstoqueG() : GroupReport(Report::Stock) {}
};
struct RelMargemLG : GroupReport {
    RelMargemLG() : GroupReport(Report::Margin) {}
};
struct RelTabPrecoG : GroupReport {
    RelTabPrecoG() : GroupReport(Report::PriceList) {}
};
struct RelEstoqueM : BrandReport {
    RelEstoqueM() : BrandReport(Report::Stock) {}
};
struct RelMargemLM : BrandReport {
    RelMargemLM() : BrandReport(Report::Margin) {}
};
struct RelTabPrecoM : BrandReport {
    RelTabPrecoM() : BrandReport(Report::PriceList) {}
};
struct RelEstoqueF : SupplierReport {
    RelEstoqueF() : SupplierReport(Report::Stock) {}
};
struct RelMargemLF : SupplierReport {
    RelMargemLF() : SupplierReport(Report::Margin) {}
};
struct RelTabPrecoF : SupplierReport {
    RelTabPrecoF() : SupplierReport(Report::PriceList) {}
};

}  // namespace reports
