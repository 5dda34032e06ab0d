#pragma once
// The district register: table Bairro, a district known by its city and its
// name, with the city's UF and a CEP. The city box completes the name from
// Cidade while it is typed, and a city that is not registered can be
// registered on the spot through FrmCidade. The hidden labels lblChecaCid and
// lblChecaBairro show the key of the stored district under edit: an
// alteration may give it a new name within its city, never move it to
// another city. Opened with SelectedCityName (and SelectedDistrictName) it
// shows them; hands the district saved or altered last back in
// SelectedDistrictName.
#include <cstdint>

#include "core/NameCompletion.h"
#include "core/RegisterWindow.h"
#include "registries/AddressBlock.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace registries {

class FrmBairro : public core::RegisterWindow {
public:
    FrmBairro();
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label4{&Frame1, "Label4"};
    ui::TextBox Txtcidade{&Frame1, "Txtcidade"};
    ui::Button3D CmdPesquisa1{&Frame1, "CmdPesquisa1"};
    ui::Label Label7{&Frame1, "Label7"};
    ui::TextBox TxtBairro{&Frame1, "TxtBairro"};
    ui::Button3D CmdPesquisa{&Frame1, "CmdPesquisa"};
    ui::Label Label6{&Frame1, "Label6"};
    ui::Label LblUf{&Frame1, "LblUf"};
    ui::Label Label5{&Frame1, "Label5"};
    ui::MaskEdBox txtCep{&Frame1, "txtCep"};
    ui::Image Image2{&Frame1, "Image2"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};
    ui::Label lblChecaCid{this, "lblChecaCid"};
    ui::Label lblChecaBairro{this, "lblChecaBairro"};

    // The city box's completion switch: 1 stops the completion.
    std::int16_t SkipCompletion = 0;

    void LimpaCampos() override;
    void LimpaCamposFoco() override;

protected:
    void shownKeyChanged() override;

private:
    void cityEnter();
    // After a city confirmed by registration or lookup: its UF, its CEP
    // unless it has none (or `keepCep`), Limpar, the focus in the district box.
    bool showCity(bool copyEmptyCep, bool keepCep = false);
    void districtCheck();
    void districtLookup(bool fromButton);
    void cityLookupButton();
    // The district row found: its UF, its CEP unless it has none, its key.
    void showDistrict();

    db::Recordset CityTable;
    // What the city box, the CEP and the state showed when the focus entered
    // the city box: a city left as it was, by any way out, writes nothing
    // over the CEP shown, none included.
    CityOnEntry cityOnEntry_;
    // The city box refused its name when last left: no box after it takes
    // the focus while it holds that name, so nothing is stored under it.
    bool cityRefused_ = false;
    bool cityRefused() const;
    core::NameCompletion cityCompletion_{Txtcidade, SkipCompletion, "Cidade", "Municipio", 45};
};

}  // namespace registries
