#pragma once
// The product sub-group register: table SubGrupoM. The screen starts with the
// group (sought in GrupoM, registered on the spot through FrmGrupoM, or picked
// from its list); the sub-group code is numbered over the whole table and
// locked; a description is unique within its group. Takes the group from
// SelectedGroupCode whenever the group box is entered, and hands the code of
// the sub-group saved or altered last back in SelectedSubgroupCode.
#include <cstdint>
#include <string>

#include "core/RegisterWindow.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace products {

class FrmSubGrupoM : public core::RegisterWindow {
public:
    FrmSubGrupoM();
    ui::Label lblGrupo2{this, "lblGrupo2"};
    ui::TextBox TxtCodGrupo{this, "TxtCodGrupo"};
    ui::Button3D CmdPesquisa{this, "CmdPesquisa"};
    ui::Label lblGrupo{this, "lblGrupo"};
    ui::Label lblCodSubGrupo{this, "lblCodSubGrupo"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D cmdPesquisa1{this, "cmdPesquisa1"};
    ui::TextBox TxtDescricao{this, "TxtDescricao"};

    void LimpaCampos() override;
    void LimpaCamposFoco() override;

private:
    // Seeks the group box's code in GrupoM; found: its description, the
    // proposed code, the focus in the description box, Gravar and Limpar on.
    bool showGroup();
    void propose();
    void groupEnter();
    void groupGotFocus();
    void descriptionKey(int& keyAscii);
    void pickSubgroup();

    db::Recordset GroupTable;
    // The group the box held when it took the focus: a key that changes it
    // leaves the sub-group on the screen, which belongs to that group.
    std::string groupAtEntry_;
};

}  // namespace products
