#pragma once
// Edits the customer's further home phones (the register's hidden boxes TxtTelefoneR1 to TxtTelefoneR3).
#include "customers/ExtraPhonesWindow.h"

namespace customers {

class FrmTelefoneR : public ExtraPhonesWindow {
public:
    FrmTelefoneR();
};

}  // namespace customers
