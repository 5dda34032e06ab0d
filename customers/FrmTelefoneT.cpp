/*
 * Same setup as FrmTelefoneR, differing only in the window name and the three FrmCliente boxes
 * passed.
 */
#include "customers/FrmTelefoneT.h"

#include "customers/FrmCliente.h"

namespace customers {

FrmTelefoneT::FrmTelefoneT()
    : ExtraPhonesWindow("FrmTelefoneT", "Cadastro de Telefones", "Telefone.:",
                        {&FrmCliente::TxtTelefoneT1, &FrmCliente::TxtTelefoneT2, &FrmCliente::TxtTelefoneT3})
{
}

}  // namespace customers
