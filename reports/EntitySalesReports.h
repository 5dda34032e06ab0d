#pragma once
// The sales reports of a period limited to one record or covering all: by
// customer (RelVendaC, RVendaC.rpt), city (RelVendaCd), state (RelVendaE),
// brand (RelVendaM), product (RelVendaP) and seller (RelVendaV, and by seller
// with brand or product, RelVendaVM and RelVendaVP, which select what
// RelVendaV selects and break it down in their own report files). Each is
// the selector dialog with its entity's row; the members below give the
// selector's controls their names in that dialog.
#include "reports/SalesReportDialog.h"

namespace reports {

class RelVendaC : public SelectorReportDialog {
public:
    RelVendaC();
    ui::Label& LblCliente = EntityLabel;
    ui::TextBox& TxtCliente = EntityBox;
    ui::Button3D& CmdCliente = LookupButton;
    ui::Label& LblDescCliente = *descriptionLabel();
};

class RelVendaCd : public SelectorReportDialog {
public:
    RelVendaCd();
    ui::Label& LblCidade = EntityLabel;
    ui::TextBox& TxtCidade = EntityBox;
    ui::Button3D& CmdCidade = LookupButton;
};

class RelVendaE : public SelectorReportDialog {
public:
    RelVendaE();
    ui::Label& LblEstado = EntityLabel;
    ui::TextBox& TxtEstado = EntityBox;
    ui::Button3D& CmdEstado = LookupButton;
    ui::Label& LblDescEstado = *descriptionLabel();
};

class RelVendaM : public SelectorReportDialog {
public:
    RelVendaM();
    ui::Label& LblMarca = EntityLabel;
    ui::TextBox& TxtMarca = EntityBox;
    ui::Button3D& CmdMarca = LookupButton;
    ui::Label& LblDescMarca = *descriptionLabel();
};

class RelVendaP : public SelectorReportDialog {
public:
    RelVendaP();
    ui::Label& LblProduto = EntityLabel;
    ui::TextBox& TxtProduto = EntityBox;
    ui::Button3D& CmdProduto = LookupButton;
    ui::Label& LblDescProduto = *descriptionLabel();
};

// The three seller dialogs differ only in heading, title and report file.
class SellerSalesReport : public SelectorReportDialog {
public:
    enum class Kind { Seller, SellerBrand, SellerProduct };
    explicit SellerSalesReport(Kind kind);
    ui::Label& LblVendedor = EntityLabel;
    ui::TextBox& TxtVendedor = EntityBox;
    ui::Button3D& CmdVendedor = LookupButton;
    ui::Label& LblDescVendedor = *descriptionLabel();
};

class RelVendaV : public SellerSalesReport {
public:
    RelVendaV() : SellerSalesReport(Kind::Seller) {}
};

class RelVendaVM : public SellerSalesReport {
public:
    RelVendaVM() : SellerSalesReport(Kind::SellerBrand) {}
};

class RelVendaVP : public SellerSalesReport {
public:
    RelVendaVP() : SellerSalesReport(Kind::SellerProduct) {}
};

}  // namespace reports
