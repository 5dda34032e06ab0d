#pragma once
// The address block of the company and supplier registers: city, district,
// CEP and the city's state. The city and the district are completed from the
// registered cities and districts while typed; Enter accepts only a
// registered name (copying the CEP and the state from its row), opens the
// lookup list when the box is empty, and offers to register a missing city or
// district on the spot. A district is checked, and a missing one offered,
// whatever way the box is left: Enter only adds the move to the CEP. The
// block stays closed until the trade name is filled.
//
// The window owns the controls and the record sets on Cidade (index cidade2)
// and Bairro (index Bairro2); the block wires their handlers. The two
// registers differ in a few steps, told by AddressBlock::Options.
#include <cstdint>
#include <functional>
#include <string>

#include "core/NameCompletion.h"
#include "core/PassingClick.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace registries {

// A city box left with Tab or the mouse checks what Enter checks, without
// the offer to register: a name that is not a registered city (typed
// without its accent, say) is refused in words and the box keeps the focus,
// so that no record is stored under it; a registered one writes the city's
// state and, into a CEP box still as emptied (`ClearedCep`), the city's CEP.
// The record set is sought on `index`, the city's name. `held` is the city
// the record on screen holds: accepted as it stands though no longer
// registered (deleted since), so that the record can still be altered and
// the window left. `givenBack`: the box got back what it showed before a
// click passing through it (PassingClick), the CEP and the state with it;
// nothing is written over them, a CEP shown emptied stays so. False when
// refused.
bool CheckCityOnLeave(ui::TextBox& city, db::Recordset& cities, const char* index, ui::MaskEdBox& cep,
                      ui::Label& state, const std::string& held = {}, bool givenBack = false);

// The CEP box holds a CEP (typed, or shown with the record): neither
// emptied nor the stored "none".
bool HoldsCep(const ui::MaskEdBox& cep);

// Said when a city box is left with a name that is not registered.
inline constexpr const char* UnregisteredCityText =
    "Atenção!!! A cidade que você informou não está cadastrada, VERIFIQUE.";

class AddressBlock {
public:
    struct Controls {
        ui::TextBox& city;
        ui::TextBox& district;
        ui::MaskEdBox& cep;
        ui::Label& state;
        ui::Button3D& cityLookup;
        ui::Button3D& districtLookup;
        ui::TextBox& tradeName;    // the gate: the block opens once it holds text
        db::Recordset& cities;     // Cidade
        db::Recordset& districts;  // Bairro
    };
    struct Options {
        // Where Enter in the CEP box, and an empty city lookup by Enter, send the
        // focus.
        ui::Control* afterBlock = nullptr;
        // The city handed to the district lookup loses its surrounding blanks.
        bool trimCityForDistricts = true;
        // The supplier's way: a missing city is registered from an empty name,
        // a missing district from the city alone, and a district that the seek
        // does not find after the register or the lookup by Enter is taken out.
        bool supplierRegistration = false;
    };

    // The text of an emptied CEP box, and the stored CEP that means "none".
    static constexpr const char* ClearedCep = "0__.___-___";
    static constexpr const char* NoCep = "___.___-___";

    // `ask` puts a Yes/No question (the window's question routine) and
    // answers true on Yes. `completionSwitch` is the window's own switch.
    AddressBlock(Controls controls, Options options, std::int16_t& completionSwitch,
                 std::function<bool(const std::string&)> ask);

    // Wires the handlers of the block's controls; the window calls it once
    // its other handlers are set.
    void wire();
    // Tells the block the city the record on screen holds (its check on
    // leave accepts it as it stands).
    void holdCity(std::function<std::string()> held) { heldCity_ = std::move(held); }
    // The same for the district the record on screen holds.
    void holdDistrict(std::function<std::string()> held) { heldDistrict_ = std::move(held); }

private:
    bool seekCity();
    bool seekDistrict();
    void copyCity(bool withCep = true);
    void copyDistrict();
    void emptyCity();
    bool gateOnTradeName();
    void cityEnter();
    void cityLookupByKey();
    void districtLeave();
    void districtLookupByKey();
    void cityLookupButton();
    void districtLookupButton();
    std::string cityForDistricts() const;
    static void run(const std::function<void()>& work);

    Controls c_;
    Options o_;
    std::int16_t& switch_;
    std::function<bool(const std::string&)> ask_;
    core::NameCompletion cityCompletion_;
    core::NameCompletion districtCompletion_;
    // A click into the city box made only to pass through it changes nothing.
    core::PassingClick cityClick_;
    // What the city and district boxes held when the focus entered them:
    // Enter in a box left as it was takes the name again without putting
    // its CEP over the one the CEP box holds.
    std::function<std::string()> heldCity_;
    std::function<std::string()> heldDistrict_;
    std::string cityOnEntry_;
    std::string districtOnEntry_;
};

}  // namespace registries
