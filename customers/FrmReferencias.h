#pragma once
// The references window ("Referências"): four commercial and four personal
// references of a customer, each a name and a phone. The customer register
// writes them through the indexed properties NomeC, TelefoneC, NomeP and
// TelefoneP (index 0 to 3), shows the window modally and reads them back.
// The values belong to the window class, not to its controls: they outlive
// the window's closing, and reading or writing them never loads it. Every
// way of closing hands the boxes back into them.
#include <array>
#include <string>

#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmReferencias : public ui::Form {
public:
    FrmReferencias();

    ui::Label LblRefComercial{this, "LblRefComercial"};
    ui::Label LblRefPessoal{this, "LblRefPessoal"};
    ui::Label LblTel1{this, "LblTel1"};
    ui::Label LblTel2{this, "LblTel2"};
    ui::ControlArray<ui::TextBox> TxtNomeC{this, "TxtNomeC"};
    ui::ControlArray<ui::MaskEdBox> TxtTelefoneC{this, "TxtTelefoneC"};
    ui::ControlArray<ui::TextBox> TxtNomeP{this, "TxtNomeP"};
    ui::ControlArray<ui::MaskEdBox> TxtTelefoneP{this, "TxtTelefoneP"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};

    // The properties; an index outside 0 to 3 throws std::out_of_range.
    static std::string NomeC(int i);
    static std::string TelefoneC(int i);
    static std::string NomeP(int i);
    static std::string TelefoneP(int i);
    static void setNomeC(int i, std::string value);
    static void setTelefoneC(int i, std::string value);
    static void setNomeP(int i, std::string value);
    static void setTelefoneP(int i, std::string value);

private:
    static std::array<std::string, 4> nomeC_;
    static std::array<std::string, 4> telefoneC_;
    static std::array<std::string, 4> nomeP_;
    static std::array<std::string, 4> telefoneP_;
};

}  // namespace customers
