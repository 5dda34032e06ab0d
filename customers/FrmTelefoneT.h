#pragma once
// Edits the customer's further work phones (the register's hidden boxes TxtTelefoneT1 to TxtTelefoneT3).
#include "customers/ExtraPhonesWindow.h"

namespace customers {

class FrmTelefoneT : public ExtraPhonesWindow {
public:
    FrmTelefoneT();
};

}  // namespace customers
