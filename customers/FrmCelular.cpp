/*
 * Passes a title, a caption and pointers to three register boxes to the shared phones window.
 */
#include "customers/FrmCelular.h"

#include "customers/FrmCliente.h"

namespace customers {

FrmCelular::FrmCelular()
    : ExtraPhonesWindow("FrmCelular", "Cadastro de Celular", "Celular..:",
                        {&FrmCliente::TxtCelularR1, &FrmCliente::TxtCelularR2, &FrmCliente::TxtCelularR3})
{
}

}  // namespace customers
