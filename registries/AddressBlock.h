#pragma once
// The address block of the company and supplier registers: city, district,
// CEP and the city's state. The city and the district are completed from the
// registered cities and districts while typed; Enter accepts only a
// registered name (copying the CEP and the state from its row), opens the
// lookup list when the box is empty, and offers to register a missing city or
// district on the spot. A city or a district is checked, and a missing one
// offered, whatever way the box is left: Enter only adds the move on. The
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

// The leave step of a city box, the same whatever way the box is left
// (Enter only adds the move). An empty box is not checked. A registered city
// typed or chosen anew writes the city's state and, unless the city has none,
// its CEP. A box only passed through (`passedThrough`: it shows what it and
// the CEP and state showed when the focus entered it, or it got back what a
// click passing through it emptied) writes nothing, so a record shown and
// altered keeps its CEP, none included. `held` is the city the record on
// screen holds: accepted as it stands though no longer registered (deleted
// since), so that the record can still be altered and the window left. Any
// other name is put to `offer`, the window's question whether to register
// it, which answers whether the box may be left; without one the name is
// refused in words and the box keeps the focus. The record set is sought on
// `index`, the city's name. False when the box keeps the focus.
bool CheckCityOnLeave(ui::TextBox& city, db::Recordset& cities, const char* index, ui::MaskEdBox& cep,
                      ui::Label& state, const std::string& held = {}, bool passedThrough = false,
                      const std::function<bool()>& offer = {});

// A name registered from the question a box's leave step asked: when the
// step ran for a click on a command (Alterar), the question took that click,
// and the clerk is told the command did not run, so that a registration is
// never taken for the save.
// `registered` says what was registered ("A cidade X foi cadastrada.").
void TellCommandNotRun(ui::Control& box, const std::string& registered);

// Enter in a non-empty city box: the box's leave step runs where it is, and
// the focus moves on to `next` only when the step let the box go (a city
// refused keeps the focus, and the box after it is never entered).
void EnterLeavesCityBox(ui::TextBox& city, ui::Control& next);

// What a city box, its CEP and its state showed when the focus entered the
// box: left showing the same, the box was only passed through.
struct CityOnEntry {
    std::string city;
    std::string cep;
    std::string state;
    void take(const ui::TextBox& c, const ui::MaskEdBox& p, const ui::Label& s)
    {
        city = c.text();
        cep = p.text();
        state = s.caption();
    }
    bool same(const ui::TextBox& c, const ui::MaskEdBox& p, const ui::Label& s) const
    {
        return city == c.text() && cep == p.text() && state == s.caption();
    }
    // The box left showing the city it showed on entry, though its CEP and
    // state were emptied on the way (a click, the name typed again): no new
    // city, so the CEP of the record's street and the state come back.
    bool keptAsItStood(const ui::TextBox& c, ui::MaskEdBox& p, ui::Label& s) const;
};

// The question put for a city that is not registered.
inline constexpr const char* RegisterCityQuestion = "Atenção!!! Esta cidade não está cadastra. Deseja cadastrar?";

// The question put for a district that is not registered under its city.
inline constexpr const char* RegisterDistrictQuestion = "Atenção!!! Este bairro não está cadastro. Deseja cadastrar?";

// Said when the district register's city box is left with a name that is not
// registered (the address screens offer to register it instead).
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
    void copyCity();
    void copyDistrict();
    void emptyCity();
    bool gateOnTradeName();
    void cityEnter();
    bool offerCity();
    bool registerCity();
    bool registerDistrict();
    void refuseCity();
    void cityLookupByKey();
    void districtLeave();
    // The district box's text stands under the city box's: registered
    // there, or the district the record holds under the city it holds.
    bool districtStands();
    bool heldDistrict() const;
    // The city box left: the CEP and state kept where it only passed
    // through, a new city checked, and a district it does not have emptied.
    void cityLeave();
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
    // The lookup buttons empty their boxes for the list; closed with nothing
    // chosen, the list gives back what the boxes showed.
    core::PassingClick cityButton_;
    core::PassingClick districtButton_;
    // What the city and district boxes held when the focus entered them: a
    // box left as it was, by any way out, writes nothing over the CEP box.
    std::function<std::string()> heldCity_;
    std::function<std::string()> heldDistrict_;
    CityOnEntry cityOnEntry_;
    std::string districtOnEntry_;
};

}  // namespace registries
