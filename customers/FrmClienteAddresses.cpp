// The address boxes of the customer register (city and district with their
// completion, lookup and registration on the spot, the CEP and the state),
// and the mobile, CEP and registration-date boxes.
#include <memory>

#include "core/DateBox.h"
#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "customers/FrmCliente.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "registries/AddressBlock.h"
#include "registries/FrmBairro.h"
#include "registries/FrmCidade.h"
#include "registries/PesquisaBairro.h"
#include "registries/PesquisaCidade.h"

namespace customers {

namespace {

constexpr const char* ClearedCep = "0__.___-___";
constexpr const char* NoCep = "___.___-___";
constexpr const char* EmptyDate = "__/__/____";

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

}  // namespace

void FrmCliente::wireAddresses()
{
    homeDistrict_.setScope("Cidade", [this] { return Txtcidade.text(); });
    workDistrict_.setScope("Cidade", [this] { return TxtCidade2.text(); });

    for (const Address* a : {&home_, &work_}) {
        core::NameCompletion& city = a->commercial ? workCity_ : homeCity_;
        core::NameCompletion& district = a->commercial ? workDistrict_ : homeDistrict_;
        a->city->Change = [this, a, &city] {
            safely([&city] { city.complete(); });
            if (a->city->text().empty()) {
                a->cep->setText(ClearedCep);
                a->state->setCaption("");
            }
        };
        a->district->Change = [this, &district] { safely([&district] { district.complete(); }); };
        a->city->KeyPress = [this, a](int& keyAscii) {
            a->cityClick->typed(keyAscii);
            dropLeadingSpace(*a->city, keyAscii);
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            safely([this, a] { cityEnter(*a); });
        };
        a->district->KeyPress = [this, a](int& keyAscii) {
            dropLeadingSpace(*a->district, keyAscii);
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            // A name is checked by the leave step the move runs.
            if (a->district->text().empty())
                safely([this, a] { districtLookupByKey(*a); });
            else
                a->cep->setFocus();
        };
        // The click empties the city so that one can be chosen; left without
        // a key typed, the box gets back what it showed (PassingClick).
        a->city->Click = [this, a] {
            a->cityClick->clicked();
            resetCity(*a);
        };
        a->city->GotFocus = [this, a] {
            cityOnEntry_[a->commercial].take(*a->city, *a->cep, *a->state);
            a->cityClick->entered();
            if (!nameFirst())
                core::PaintFocused(*a->city);
        };
        a->district->GotFocus = [this, a] {
            districtOnEntry_[a->commercial] = a->district->text();
            if (nameFirst())
                return;
            if (a->city->text().empty()) {
                a->city->setFocus();
                return;
            }
            core::PaintFocused(*a->district);
        };
        a->cep->GotFocus = [this, a] {
            if (nameFirst())
                return;
            core::PaintFocused(*a->cep);
            a->cep->setSelStart(1);
            a->cep->setSelLength(a->cep->length() - 1);
        };
        a->cep->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                nextField();
            }
        };
        for (ui::TextBox* box : {a->city, a->district, static_cast<ui::TextBox*>(a->cep)})
            box->LostFocus = [box] { core::PaintNormal(*box); };
        // Whatever way the box is left, a city that is not registered is
        // offered for registration: no customer is stored under it.
        a->city->LostFocus += [this, a] {
            const bool passedThrough =
                a->cityClick->left() || cityOnEntry_[a->commercial].keptAsItStood(*a->city, *a->cep, *a->state);
            safely([this, a, passedThrough] {
                if (!registries::CheckCityOnLeave(*a->city, CityTable, "Cidade2", *a->cep, *a->state,
                                                  shownValue(a->commercial ? "cidade2" : "cidade"), passedThrough,
                                                  [this, a] { return offerCity(*a); }))
                    return;
                // A new city takes no district of another.
                if (!passedThrough && !districtStands(*a))
                    a->district->setText("");
            });
        };
        a->district->LostFocus += [this, a] { safely([this, a] { districtLeave(*a); }); };
    }
    // The lookup buttons empty their boxes for the list; closed with nothing
    // chosen, the list gives back what the boxes showed.
    const auto throughList = [this](const Address& a, ui::TextBox& box, std::vector<ui::TextBox*> hanging,
                                    std::vector<ui::Label*> labels,
                                    void (FrmCliente::*lookup)(const Address&, core::PassingClick&)) {
        auto passing = std::make_shared<core::PassingClick>(box, std::move(hanging), std::move(labels));
        return [this, &a, passing, lookup] {
            safely([this, &a, &passing, lookup] {
                passing->clicked();
                (this->*lookup)(a, *passing);
                passing->left();
            });
        };
    };
    CmdPesquisa1.Click = throughList(home_, Txtcidade, {&txtCep, &TxtBairro}, {&LblEstado}, &FrmCliente::cityLookup);
    CmdPesquisa3.Click =
        throughList(work_, TxtCidade2, {&TxtCep2, &TxtBairro2}, {&LblEstado2}, &FrmCliente::cityLookup);
    CmdPesquisa2.Click = throughList(home_, TxtBairro, {&txtCep}, {}, &FrmCliente::districtLookup);
    CmdPesquisa4.Click = throughList(work_, TxtBairro2, {&TxtCep2}, {}, &FrmCliente::districtLookup);

    TxtCelular.GotFocus = [this] {
        if (!nameFirst())
            core::PaintFocused(TxtCelular);
    };
    TxtCelular.LostFocus = [this] { core::PaintNormal(TxtCelular); };
    TxtCelular.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtEmail.setFocus();
        }
    };

    TxtCadastramento.GotFocus = [this] {
        if (!nameFirst())
            core::PaintFocused(TxtCadastramento);
    };
    TxtCadastramento.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        registrationDateEnter();
    };
    TxtCadastramento.LostFocus = [this] { registrationDateLostFocus(); };
    // F2 opened the calendar through the window's keys first; the day picked
    // there arrives here.
    TxtCadastramento.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtCadastramento.setText(core::SelectedCalendarDate);
        core::SelectedCalendarDate.clear();
    };
}

// --- City ------------------------------------------------------------------------------

void FrmCliente::resetCity(const Address& a)
{
    a.city->setText("");
    a.cep->setText(ClearedCep);
    a.state->setCaption("");
}

bool FrmCliente::seekCity(const std::string& name)
{
    CityTable.setIndex("Cidade2");
    CityTable.seek("=", {rt::Value(name)});
    return !CityTable.noMatch();
}

void FrmCliente::fillFromCity(const Address& a)
{
    const std::string cep = text(CityTable, "Cep");
    if (cep != NoCep)
        a.cep->setText(core::ApplyInputMask(rt::Value(cep), core::mask::Cep));
    a.state->setCaption(text(CityTable, "Estado"));
}

void FrmCliente::cityEnter(const Address& a)
{
    if (a.city->text().empty()) {
        resetCity(a);
        core::SelectedCityName = "";
        ui::form<registries::PesquisaCidade>().show(ui::Modal);
        a.city->setText(core::SelectedCityName);
        if (a.city->text().empty()) {
            a.phone->setFocus();
            return;
        }
        if (!seekCity(a.city->text()))
            return;
        fillFromCity(a);
        a.district->setFocus();
        return;
    }
    // The name is checked, and a missing one offered, by the leave step the
    // move runs.
    if (seekCity(a.city->text()))
        core::SelectedCityName = a.city->text();
    registries::EnterLeavesCityBox(*a.city, *a.district);
}

// A city that is not registered: offered for registration, and the box is
// not left until it holds a registered city or nothing.
bool FrmCliente::offerCity(const Address& a)
{
    if (registerCityOffered(a))
        return true;
    // Nothing registered: over a customer shown, what the box showed as it
    // was entered stands, never an empty city the next Alterar would store.
    if ((core::MessageAnswer != 6 || a.city->text().empty())
        && !shownValue(a.commercial ? "cidade2" : "cidade").empty())
        a.cityClick->refused();
    else if (core::MessageAnswer != 6)
        resetCity(a);
    a.city->setFocus();
    return false;
}

bool FrmCliente::registerCityOffered(const Address& a)
{
    core::MessageText = registries::RegisterCityQuestion;
    CmdPergunta.press();
    if (core::MessageAnswer != 6)
        return false;
    resetCity(a);
    core::SelectedCityName = "";
    ui::form<registries::FrmCidade>().show(ui::Modal);
    a.city->setText(core::SelectedCityName);
    if (a.city->text().empty() || !seekCity(a.city->text()))
        return false;
    fillFromCity(a);
    return true;
}

void FrmCliente::cityLookup(const Address& a, core::PassingClick& passing)
{
    if (nameFirst())
        return;
    resetCity(a);
    a.district->setText("");
    core::SelectedCityName = "";
    ui::form<registries::PesquisaCidade>().show(ui::Modal);
    a.city->setText(core::SelectedCityName);
    // A name typed into the list's edit line is checked as one typed into
    // the box: offered for registration; refused, the box and what the
    // button emptied show what they showed before.
    if (!passing.settleListed([this, &a] { return seekCity(a.city->text()); },
                              [this, &a] { return registerCityOffered(a); })
        || !seekCity(a.city->text()))
        return;
    fillFromCity(a);
    a.district->setFocus();
}

// --- District ----------------------------------------------------------------------------

bool FrmCliente::seekDistrict(const Address& a)
{
    DistrictTable.setIndex("Bairro2");
    DistrictTable.seek("=", {rt::Value(rt::UCase(a.city->text())), rt::Value(rt::UCase(a.district->text()))});
    return !DistrictTable.noMatch();
}

void FrmCliente::fillCepFromDistrict(const Address& a)
{
    const std::string cep = text(DistrictTable, "Cep");
    if (cep != NoCep)
        a.cep->setText(core::ApplyInputMask(rt::Value(cep), core::mask::Cep));
}

void FrmCliente::districtLookupByKey(const Address& a)
{
    core::SelectedDistrictName = "";
    core::SelectedCityName = a.city->text();
    ui::form<registries::PesquisaBairro>().show(ui::Modal);
    a.district->setText(core::SelectedDistrictName);
    if (a.district->text().empty())
        return;
    if (seekDistrict(a)) {
        fillCepFromDistrict(a);
        a.cep->setFocus();
    }
}

// Whatever way the box is left, a district that is not registered under the
// city is offered for registration, and the box is not left until it holds
// a registered district or nothing.
void FrmCliente::districtLeave(const Address& a)
{
    if (a.district->text().empty())
        return;
    if (seekDistrict(a)) {
        // A district passed through writes nothing over the CEP box.
        if (a.district->text() != districtOnEntry_[a.commercial])
            fillCepFromDistrict(a);
        return;
    }
    // The district the record holds stands as it is under the city it is
    // held with, though no longer registered there: the customer can still
    // be altered.
    if (heldDistrict(a))
        return;
    if (registerDistrictOffered(a)) {
        registries::TellCommandNotRun(*a.district, "O bairro " + a.district->text() + " foi cadastrado.");
        return;
    }
    if (core::MessageAnswer != 6) {
        // Over a customer shown, what the box showed as it was entered
        // stands where it may.
        a.district->setText(shownValue(a.commercial ? "bairro2" : "bairro").empty() ? std::string()
                                                                                    : districtOnEntry_[a.commercial]);
        if (!districtStands(a))
            a.district->setText("");
    }
    a.district->setFocus();
}

bool FrmCliente::registerDistrictOffered(const Address& a)
{
    core::MessageText = registries::RegisterDistrictQuestion;
    CmdPergunta.press();
    if (core::MessageAnswer != 6)
        return false;
    a.district->setText("");
    core::SelectedDistrictName = "";
    if (a.commercial)
        core::SelectedCityName = a.city->text();
    ui::form<registries::FrmBairro>().show(ui::Modal);
    a.district->setText(core::SelectedDistrictName);
    if (a.district->text().empty() || !seekDistrict(a))
        return false;
    fillCepFromDistrict(a);
    return true;
}

bool FrmCliente::heldDistrict(const Address& a)
{
    return !a.district->text().empty() && a.district->text() == shownValue(a.commercial ? "bairro2" : "bairro")
           && a.city->text() == shownValue(a.commercial ? "cidade2" : "cidade");
}

bool FrmCliente::districtStands(const Address& a)
{
    return a.district->text().empty() || seekDistrict(a) || heldDistrict(a);
}

void FrmCliente::districtLookup(const Address& a, core::PassingClick& passing)
{
    if (nameFirst())
        return;
    if (a.city->text().empty()) {
        a.city->setFocus();
        return;
    }
    a.district->setText("");
    a.cep->setText(ClearedCep);
    core::SelectedDistrictName = "";
    core::SelectedCityName = a.city->text();
    ui::form<registries::PesquisaBairro>().show(ui::Modal);
    a.district->setText(core::SelectedDistrictName);
    // A name typed into the list's edit line is checked as one typed into
    // the box (the district the customer holds under its city stands).
    if (!passing.settleListed([this, &a] { return districtStands(a); },
                              [this, &a] { return registerDistrictOffered(a); }))
        return;
    if (seekDistrict(a)) {
        fillCepFromDistrict(a);
        a.cep->setFocus();
    }
}

// --- Registration date ---------------------------------------------------------------------

bool FrmCliente::settleRegistrationDate()
{
    // Completed by the shop's one date rule, or refused with what was typed
    // kept.
    if (core::LeaveDateBox(TxtCadastramento,
                           {core::DateSpan::Any, "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"}))
        return true;
    if (TxtCadastramento.usable())
        core::PaintFocused(TxtCadastramento);
    return false;
}

void FrmCliente::registrationDateEnter()
{
    if (TxtCadastramento.text() == EmptyDate) {
        TxtCadastramento.setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
        TxtResponsavel.setFocus();
        return;
    }
    if (settleRegistrationDate())
        TxtResponsavel.setFocus();
}

void FrmCliente::registrationDateLostFocus()
{
    core::PaintNormal(TxtCadastramento);
    if (TxtCadastramento.text() == EmptyDate)
        return;
    settleRegistrationDate();
}

}  // namespace customers
