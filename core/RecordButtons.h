#pragma once
// The five record buttons of an entry or register screen (Gravar, Alterar,
// Excluir, Imprimir, Limpar), whose states the screen sets together: code
// entry (all off), a new record (Gravar and Limpar), a stored record shown
// (all but Gravar).
#include "platform/ui/CommandButton.h"

namespace core {

class RecordButtons {
public:
    RecordButtons(ui::CommandButton& gravar, ui::CommandButton& alterar, ui::CommandButton& excluir,
                  ui::CommandButton& imprimir, ui::CommandButton& limpar);

    // 1 enables a button, 0 disables it, -1 leaves it as it is.
    void set(int gravar, int alterar, int excluir, int imprimir, int limpar);
    void none() { set(0, 0, 0, 0, 0); }
    void newRecord() { set(1, 0, 0, 0, 1); }
    void storedRecord() { set(0, 1, 1, 1, 1); }

private:
    ui::CommandButton* buttons_[5];
};

}  // namespace core
