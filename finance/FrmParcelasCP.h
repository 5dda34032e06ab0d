#pragma once
// "Parcelamento de Contas a Pagar": a payable paid in instalments becomes one
// payable per instalment. The rows are proposed from the payables screen
// (the first due date, then every so many days, each with the whole value
// typed there), may be changed, and are all written in one transaction.
// The answer is Retorno: "Finalizado" when every row was written,
// "Cancelado" when the clerk declined the instalments (the payables screen
// then saves the payable as one), "Recusado" when the rows were refused (a
// document already stored for the supplier, or the shop's day): the window
// said why, nothing is written, here or by the payables screen, and the
// payables screen keeps what was typed. A writing that failed, its retry
// declined, leaves Retorno empty and the window open as it was, for the
// clerk to finish again.
#include <array>
#include <memory>
#include <string>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmParcelasCP : public ui::Form {
public:
    FrmParcelasCP();

    static constexpr int MaxInstalments = 24;
    // The answer, read by the payables screen once the window has closed.
    static inline std::string Retorno;
    static constexpr const char* Finished = "Finalizado";
    static constexpr const char* Cancelled = "Cancelado";
    static constexpr const char* Refused = "Recusado";

    std::array<std::unique_ptr<ui::Label>, MaxInstalments + 1> LblParcela;   // 1 to 24
    ui::ControlArray<ui::TextBox> TxtValor{this, "TxtValor"};
    ui::ControlArray<ui::Label> LblEm{this, "LblEm"};
    ui::ControlArray<ui::MaskEdBox> TxtVencimento{this, "TxtVencimento"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};
    ui::Button3D CmdFinalizar{this, "CmdFinalizar"};

    int InstalmentCount = 0;
    int DayInterval = 0;

    // The rows proposed from the payables screen, the window fitted to them.
    void FillInstalments(rt::Date firstDue, const std::string& value);
    // Checks the rows shown; when they pass, writes them and sets Retorno.
    // False when a row was refused or the writing failed.
    bool ValidateInstalments();

private:
    // The rows written in one transaction; the answer for Retorno, empty
    // when the writing failed.
    std::string GenerateInstalments();
    void wireRow(int n);
    ui::Label& caller();
};

}  // namespace finance
