#pragma once
// "Relatório de Cheques por cliente.": every cheque of the customer whose
// financial card is open (SelectedCustomerCode), open and settled, by due
// date with a total per date, the customer's grand total and its split into
// open and settled amounts. Read only; opened from the card's cheque button.
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace cheques {

struct CardCheque {
    rt::Value codigo, agencia, conta, cheque, correntista, baixado, vencimento;
    rt::Currency valor;
};

// The card's lines for one customer's cheques in due-date order.
std::vector<std::string> CardLines(const std::vector<CardCheque>& cheques);

class RelChequeFichaC : public ui::Form {
public:
    RelChequeFichaC();

    ui::Label Label11{this, "Label11"};
    ui::Label Label9{this, "Label9"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label10{this, "Label10"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label8{this, "Label8"};
    ui::ListBox LstDescricao{this, "LstDescricao"};

private:
    void fill();
};

}  // namespace cheques
