#pragma once
// Edits the customer's further mobiles (the register's hidden boxes TxtCelularR1 to TxtCelularR3).
#include "customers/ExtraPhonesWindow.h"

namespace customers {

class FrmCelular : public ExtraPhonesWindow {
public:
    FrmCelular();
};

}  // namespace customers
