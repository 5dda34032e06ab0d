#pragma once
// The progress window of long work (the readjustment of overdue debts). The
// caller sets Acao and shows it modally; 1 ms after it appears the window runs
// the work and closes itself. The work reports through Titulo, Status, Min,
// Max and Progresso, each of which lets pending clicks through, and stops
// when it finds Cancelado set by the Cancel button.
#include <string>
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Timer.h"

namespace core {

class FrmProgresso : public ui::Form {
public:
    FrmProgresso();

    ui::Label LblTitulo{this, "LblTitulo"};
    ui::Label LblProgresso{this, "LblProgresso"};
    ui::ProgressBar BarProgresso{this, "BarProgresso"};
    ui::CommandButton CmdCancelar{this, "CmdCancelar"};
    ui::Timer TmrStar{this, "TmrStar"};

    // The work to run: "ReajustarDebitos".
    std::string Acao;
    bool Cancelado = false;

    std::string Titulo() const { return LblTitulo.caption(); }
    void setTitulo(std::string text);
    std::string Status() const { return LblProgresso.caption(); }
    void setStatus(std::string text);
    double Min() const { return BarProgresso.min(); }
    void setMin(double value);
    double Max() const { return BarProgresso.max(); }
    // 0 or less sets 1.
    void setMax(double value);
    double Progresso() const { return BarProgresso.value(); }
    // Also shows the share done in the caption ("45% concluído").
    void setProgresso(double value);
};

} // namespace core
