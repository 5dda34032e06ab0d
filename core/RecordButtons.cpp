/*
 * Keeps pointers to five command buttons owned elsewhere, which must outlive it, and sets them
 * together.
 */
#include "core/RecordButtons.h"

namespace core {

RecordButtons::RecordButtons(ui::CommandButton& gravar, ui::CommandButton& alterar, ui::CommandButton& excluir,
                             ui::CommandButton& imprimir, ui::CommandButton& limpar)
    : buttons_{&gravar, &alterar, &excluir, &imprimir, &limpar}
{
}

void RecordButtons::set(int gravar, int alterar, int excluir, int imprimir, int limpar)
{
    // Same order as buttons_, as the loop pairs them by index; 2 would disable.
    const int states[] = {gravar, alterar, excluir, imprimir, limpar};
    for (int i = 0; i < 5; ++i)
        if (states[i] >= 0)
            buttons_[i]->setEnabled(states[i] == 1);
}

}  // namespace core
