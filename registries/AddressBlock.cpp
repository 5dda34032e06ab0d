#include "registries/AddressBlock.h"

#include <utility>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Instance.h"
#include "registries/FrmBairro.h"
#include "registries/FrmCidade.h"
#include "registries/PesquisaBairro.h"
#include "registries/PesquisaCidade.h"

namespace registries {

namespace {

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

void focusColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::Blue);
}

void normalColours(ui::TextBox& box)
{
    box.setForeColor(ui::colors::Black);
    box.setBackColor(ui::colors::White);
}

// A space typed into an empty box is not entered: no name begins with one.
void dropLeadingSpace(ui::TextBox& box, int& keyAscii)
{
    if (keyAscii == ' ' && box.text().empty())
        keyAscii = 1;
}

}  // namespace

bool CheckCityOnLeave(ui::TextBox& city, db::Recordset& cities, const char* index, ui::MaskEdBox& cep,
                      ui::Label& state, const std::string& held, bool passedThrough,
                      const std::function<bool()>& offer)
{
    if (city.text().empty())
        return true;
    cities.setIndex(index);
    cities.seek("=", {rt::Value(city.text())});
    if (cities.noMatch()) {
        if (city.text() == held)
            return true;
        if (offer) {
            if (!offer())
                return false;
            TellCommandNotRun(city, "A cidade " + city.text() + " foi cadastrada.");
            return true;
        }
        core::Beep();
        core::ShowMessage(16, UnregisteredCityText);
        city.setFocus();
        return false;
    }
    if (passedThrough)
        return true;
    state.setCaption(text(cities, "estado"));
    const std::string stored = text(cities, "cep");
    if (stored != AddressBlock::NoCep && !stored.empty())
        cep.setText(stored);
    return true;
}

bool CityOnEntry::keptAsItStood(const ui::TextBox& c, ui::MaskEdBox& p, ui::Label& s) const
{
    if (same(c, p, s))
        return true;
    if (c.text().empty() || rt::UCase(c.text()) != rt::UCase(city))
        return false;
    p.setText(cep);
    s.setCaption(state);
    return true;
}

void TellCommandNotRun(ui::Control& box, const std::string& registered)
{
    const auto* command = dynamic_cast<const ui::CommandButton*>(box.form().activeControl());
    if (!command || command == &box)
        return;
    std::string caption;
    for (char c : command->caption())
        if (c != '&')
            caption += c;
    const std::string named = caption.empty() ? "O comando" : "O comando \"" + caption + "\"";
    core::ShowMessage(64, registered + " " + named + " não foi executado: clique nele novamente.");
}

void EnterLeavesCityBox(ui::TextBox& city, ui::Control& next)
{
    if (city.form().leaveActiveControl())
        next.setFocus();
}

AddressBlock::AddressBlock(Controls controls, Options options, std::int16_t& completionSwitch,
                           std::function<bool(const std::string&)> ask)
    : c_(controls), o_(options), switch_(completionSwitch), ask_(std::move(ask)),
      cityCompletion_(c_.city, completionSwitch, "Cidade", "Municipio", 45),
      districtCompletion_(c_.district, completionSwitch, "Bairro", "Descricao", 30),
      cityClick_(c_.city, {&c_.cep}, {&c_.state}), cityButton_(c_.city, {&c_.cep, &c_.district}, {&c_.state}),
      districtButton_(c_.district, {&c_.cep}, {})
{
    districtCompletion_.setScope("Cidade", [this] { return c_.city.text(); });
}

void AddressBlock::run(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

void AddressBlock::wire()
{
    c_.city.setMaxLength(45);
    c_.district.setMaxLength(30);
    c_.cep.setMask("###.###-###");
    c_.city.setHint("Digite aqui a cidade ou Pressione <Enter> p/ consultar.");
    c_.district.setHint("Digite aqui o bairro ou Pressione <Enter> p/ consultar.");
    c_.cityLookup.setHint("Abre uma janela de consulta de cidades cadastradas.");
    c_.districtLookup.setHint("Abre uma janela de consulta de bairros cadastrados.");
    c_.state.setHint("Sigla do estado da cidade selecionada.");

    c_.city.Change = [this] {
        cityCompletion_.complete();
        if (c_.city.text().empty()) {
            c_.cep.setText(ClearedCep);
            c_.state.setCaption("");
        }
    };
    c_.city.Click = [this] {
        cityClick_.clicked();
        c_.city.setText("");
        c_.cep.setText(ClearedCep);
        c_.state.setCaption("");
    };
    c_.city.GotFocus = [this] {
        cityOnEntry_.take(c_.city, c_.cep, c_.state);
        cityClick_.entered();
        if (gateOnTradeName())
            return;
        focusColours(c_.city);
        c_.city.selectAll();
    };
    c_.city.KeyPress = [this](int& keyAscii) {
        cityClick_.typed(keyAscii);
        dropLeadingSpace(c_.city, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        run([this] { c_.city.text().empty() ? cityLookupByKey() : cityEnter(); });
    };

    c_.district.Change = [this] { districtCompletion_.complete(); };
    c_.district.GotFocus = [this] {
        districtOnEntry_ = c_.district.text();
        if (gateOnTradeName())
            return;
        if (c_.city.text().empty()) {
            c_.city.setFocus();
            return;
        }
        focusColours(c_.district);
        c_.district.selectAll();
    };
    c_.district.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(c_.district, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // A name is checked by the leave step the move runs.
        if (c_.district.text().empty())
            run([this] { districtLookupByKey(); });
        else
            c_.cep.setFocus();
    };

    c_.cep.GotFocus = [this] {
        if (gateOnTradeName())
            return;
        focusColours(c_.cep);
        c_.cep.setSelStart(1);
    };
    c_.cep.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            if (o_.afterBlock)
                o_.afterBlock->setFocus();
            return;
        }
        dropLeadingSpace(c_.cep, keyAscii);
    };

    for (ui::TextBox* box : {static_cast<ui::TextBox*>(&c_.city), &c_.district, static_cast<ui::TextBox*>(&c_.cep)})
        box->LostFocus = [box] { normalColours(*box); };
    c_.city.LostFocus += [this] { cityLeave(); };

    c_.district.LostFocus += [this] { run([this] { districtLeave(); }); };

    c_.cityLookup.Click = [this] { run([this] { cityLookupButton(); }); };
    c_.districtLookup.Click = [this] { run([this] { districtLookupButton(); }); };
}

void AddressBlock::cityLeave()
{
    const bool passedThrough = cityClick_.left() || cityOnEntry_.keptAsItStood(c_.city, c_.cep, c_.state);
    run([this, passedThrough] {
        if (!CheckCityOnLeave(c_.city, c_.cities, "cidade2", c_.cep, c_.state, heldCity_ ? heldCity_() : "",
                              passedThrough, [this] { return offerCity(); }))
            return;
        // A new city takes no district of another.
        if (!passedThrough && !c_.district.text().empty() && !districtStands())
            c_.district.setText("");
    });
}

bool AddressBlock::heldDistrict() const
{
    return heldDistrict_ && !c_.district.text().empty() && c_.district.text() == heldDistrict_()
           && (!heldCity_ || c_.city.text() == heldCity_());
}

bool AddressBlock::districtStands()
{
    return c_.district.text().empty() || seekDistrict() || heldDistrict();
}

bool AddressBlock::gateOnTradeName()
{
    if (!c_.tradeName.text().empty())
        return false;
    c_.tradeName.setFocus();
    return true;
}

bool AddressBlock::seekCity()
{
    c_.cities.setIndex("cidade2");
    c_.cities.seek("=", {rt::Value(c_.city.text())});
    return !c_.cities.noMatch();
}

bool AddressBlock::seekDistrict()
{
    // Names compare without regard to letter case (the columns fold case).
    c_.districts.setIndex("Bairro2");
    c_.districts.seek("=", {rt::Value(c_.city.text()), rt::Value(c_.district.text())});
    return !c_.districts.noMatch();
}

void AddressBlock::copyCity()
{
    const std::string cep = text(c_.cities, "cep");
    if (cep != NoCep && !cep.empty())
        c_.cep.setText(cep);
    c_.state.setCaption(text(c_.cities, "estado"));
}

void AddressBlock::copyDistrict()
{
    const std::string cep = text(c_.districts, "cep");
    if (cep != NoCep && !cep.empty())
        c_.cep.setText(cep);
}

void AddressBlock::emptyCity()
{
    c_.city.setText("");
    c_.cep.setText(ClearedCep);
    c_.state.setCaption("");
}

std::string AddressBlock::cityForDistricts() const
{
    return o_.trimCityForDistricts ? rt::Trim(c_.city.text()) : c_.city.text();
}

void AddressBlock::cityEnter()
{
    // The name is checked, and a missing one offered, by the leave step the
    // move runs.
    if (seekCity())
        core::SelectedCityName = c_.city.text();
    EnterLeavesCityBox(c_.city, c_.district);
}

// A city that is not registered: offered for registration, and the box is
// not left until it holds a registered city or nothing.
bool AddressBlock::offerCity()
{
    if (!ask_(RegisterCityQuestion)) {
        refuseCity();
        c_.city.setFocus();
        return false;
    }
    if (registerCity())
        return true;
    if (c_.city.text().empty())
        refuseCity();
    c_.city.setFocus();
    return false;
}

// The city in the box registered on the spot (the clerk said Yes to the
// question); true when the box then holds a registered city.
bool AddressBlock::registerCity()
{
    c_.cep.setText(ClearedCep);
    c_.state.setCaption("");
    if (o_.supplierRegistration) {
        c_.city.setText("");
        core::SelectedCityName.clear();
    } else {
        core::SelectedCityName = c_.city.text();
    }
    ui::form<FrmCidade>().show(ui::Modal);
    c_.city.setText(core::SelectedCityName);
    if (!c_.city.text().empty() && seekCity()) {
        copyCity();
        return true;
    }
    return false;
}

// A city refused: over a record shown, what the box showed as it was
// entered stands, never an empty city the next Alterar would store;
// otherwise the box is emptied.
void AddressBlock::refuseCity()
{
    if (heldCity_ && !heldCity_().empty())
        cityClick_.refused();
    else
        emptyCity();
}

void AddressBlock::cityLookupByKey()
{
    emptyCity();
    core::SelectedCityName.clear();
    ui::form<PesquisaCidade>().show(ui::Modal);
    c_.city.setText(rt::Trim(core::SelectedCityName));
    if (c_.city.text().empty()) {
        // Nothing chosen: the district and the CEP are passed over.
        if (o_.afterBlock)
            o_.afterBlock->setFocus();
        return;
    }
    if (seekCity()) {
        copyCity();
        c_.district.setFocus();
    }
}

void AddressBlock::districtLeave()
{
    if (c_.district.text().empty())
        return;
    if (seekDistrict()) {
        // A district passed through writes nothing over the CEP box.
        if (c_.district.text() != districtOnEntry_)
            copyDistrict();
        return;
    }
    // The district the record holds stands as it is under the city it is
    // held with, though no longer registered there: the record can still be
    // altered.
    if (heldDistrict())
        return;
    // Not registered: offered for registration, and the box is not left
    // until it holds a registered district or nothing.
    if (!ask_(RegisterDistrictQuestion)) {
        // Over a record shown, what the box showed as it was entered
        // stands where it may.
        c_.district.setText(heldDistrict_ && !heldDistrict_().empty() ? districtOnEntry_ : std::string());
        if (!districtStands())
            c_.district.setText("");
        c_.district.setFocus();
        return;
    }
    if (registerDistrict()) {
        TellCommandNotRun(c_.district, "O bairro " + c_.district.text() + " foi cadastrado.");
        return;
    }
    c_.district.setFocus();
}

// The district in the box registered on the spot under the city (the clerk
// said Yes to the question); true when the box then holds a registered one.
bool AddressBlock::registerDistrict()
{
    if (o_.supplierRegistration) {
        c_.district.setText("");
        core::SelectedDistrictName.clear();
        core::SelectedCityName = c_.city.text();
    } else {
        core::SelectedDistrictName = c_.district.text();
    }
    ui::form<FrmBairro>().show(ui::Modal);
    c_.district.setText(core::SelectedDistrictName);
    if (o_.supplierRegistration)
        core::SelectedCityName.clear();
    if (c_.district.text().empty())
        return false;
    if (seekDistrict()) {
        copyDistrict();
        return true;
    }
    if (o_.supplierRegistration)
        c_.district.setText("");
    return false;
}

void AddressBlock::districtLookupByKey()
{
    c_.district.setText("");
    core::SelectedDistrictName.clear();
    core::SelectedCityName = cityForDistricts();
    ui::form<PesquisaBairro>().show(ui::Modal);
    c_.district.setText(core::SelectedDistrictName);
    if (c_.district.text().empty()) {
        c_.district.setFocus();
        return;
    }
    if (seekDistrict()) {
        copyDistrict();
        c_.cep.setFocus();
    } else if (o_.supplierRegistration) {
        c_.district.setText("");
    }
}

void AddressBlock::cityLookupButton()
{
    if (gateOnTradeName())
        return;
    cityButton_.clicked();
    emptyCity();
    c_.district.setText("");
    core::SelectedCityName.clear();
    ui::form<PesquisaCidade>().show(ui::Modal);
    c_.city.setText(core::SelectedCityName);
    // A name typed into the list's edit line is checked as one typed into
    // the box: offered for registration; refused, the box and what the
    // button emptied show what they showed before.
    if (!cityButton_.settleListed([this] { return seekCity(); },
                                  [this] { return ask_(RegisterCityQuestion) && registerCity(); }))
        return;
    if (seekCity()) {
        copyCity();
        c_.district.setFocus();
    }
}

void AddressBlock::districtLookupButton()
{
    if (gateOnTradeName())
        return;
    if (c_.city.text().empty()) {
        c_.city.setFocus();
        return;
    }
    districtButton_.clicked();
    c_.district.setText("");
    c_.cep.setText(ClearedCep);
    core::SelectedDistrictName.clear();
    core::SelectedCityName = cityForDistricts();
    ui::form<PesquisaBairro>().show(ui::Modal);
    c_.district.setText(core::SelectedDistrictName);
    // A name typed into the list's edit line is checked as one typed into
    // the box (the district the record holds under its city stands).
    if (!districtButton_.settleListed([this] { return seekDistrict() || heldDistrict(); },
                                      [this] { return ask_(RegisterDistrictQuestion) && registerDistrict(); }))
        return;
    if (seekDistrict()) {
        copyDistrict();
        c_.cep.setFocus();
    }
}

}  // namespace registries
