#pragma once
// The price picker of the item screens (sale, quote, conditional sale): the
// product's cash price from the price list, or another price typed by the
// clerk. The caller names itself with NamePricePickerCaller (SaleHandover.h),
// which the window reads when it loads, shows it modally and reads
// PricePickerResult: "Cancel", "Zero" (no price at all) or the chosen
// price as "##,##0.00". The caller's LstProduto places the window, its
// TxtProduto names the product, its Mensagem receives the hints.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmMostraPreco : public ui::Form {
public:
    FrmMostraPreco();

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblAVista{this, "LblAVista"};
    ui::TextBox TxtAVista{this, "TxtAVista"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox TxtOutro{this, "TxtOutro"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};

private:
    void takeCashPrice();
    void highlight(ui::TextBox& box);
};

} // namespace sales
