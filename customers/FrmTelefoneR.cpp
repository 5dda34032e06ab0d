/*
 * Gives ExtraPhonesWindow its window name, texts and the three FrmCliente boxes to work on; adds
 * no behaviour.
 */
#include "customers/FrmTelefoneR.h"

#include "customers/FrmCliente.h"

namespace customers {

FrmTelefoneR::FrmTelefoneR()
    : ExtraPhonesWindow("FrmTelefoneR", "Cadastro de Telefones", "Telefone.:",
                        {&FrmCliente::TxtTelefoneR1, &FrmCliente::TxtTelefoneR2, &FrmCliente::TxtTelefoneR3})
{
}

}  // namespace customers
