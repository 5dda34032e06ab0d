/*
 * Ties a district's city, name and CEP boxes to the register logic of the base class, which gets
 * its table, key fields and messages as a RegisterSpec. The city comes first: the district box
 * sends the focus back while the city is empty or refused, the CEP box while it is refused. The
 * district name is then sought together with that city, and the outcome decides whether a row is
 * shown, renamed or saved as new. Lookup lists and the city register open as modal windows and
 * answer through the globals SelectedCityName and SelectedDistrictName, each emptied beforehand so
 * that an old value cannot pass for a choice.
 */
#include "registries/FrmBairro.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "registries/AddressBlock.h"
#include "registries/FrmCidade.h"
#include "registries/PesquisaBairro.h"
#include "registries/PesquisaCidade.h"
#include "tools/FrmHelp.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("FrmBairro", [] { ui::form<FrmBairro>().show(ui::Modal); });
// The CEP mask with its leading 0 and blanks, shown while no CEP is typed. NoCep is the wholly
// blank mask, which the tests below treat like an empty stored CEP, so the two cannot be swapped.
constexpr const char* ClearedCep = "0__.___-___";
constexpr const char* NoCep = "___.___-___";

// A null field reads as an empty string, so callers need only one test for a missing value.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}
}  // namespace

FrmBairro::FrmBairro() : core::RegisterWindow("FrmBairro")
{
    setClientSize(6255, 2970);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1650);
    Label4.setCaption("Cidade");
    Label4.move(120, 300, 975, 255);
    Txtcidade.move(1200, 270, 4095, 285);
    Txtcidade.setMaxLength(45);
    CmdPesquisa1.move(5340, 240, 375, 345);
    Label7.setCaption("Bairro");
    Label7.move(120, 720, 975, 255);
    TxtBairro.move(1200, 690, 3375, 285);
    TxtBairro.setMaxLength(30);
    CmdPesquisa.move(4620, 660, 375, 345);
    Label6.setCaption("Estado");
    Label6.move(120, 1140, 975, 255);
    LblUf.move(1200, 1140, 495, 255);
    Label5.setCaption("CEP");
    Label5.move(1920, 1140, 615, 255);
    txtCep.move(2580, 1110, 1335, 285);
    txtCep.setMask("###.###-###");
    Image2.move(5520, 1140, 360, 360);
    // Never shown: cityEnter presses it from code to put the question held in MessageText, then
    // reads MessageAnswer.
    CmdPergunta.setVisible(false);
    lblChecaCid.move(-2000, 0, 1000, 255);
    lblChecaBairro.move(-2000, 300, 1000, 255);
    lblChecaCid.setVisible(false);
    lblChecaBairro.setVisible(false);
    for (ui::TextBox* box : {static_cast<ui::TextBox*>(&Txtcidade), static_cast<ui::TextBox*>(&TxtBairro),
                             static_cast<ui::TextBox*>(&txtCep)})
        box->setFontName("Courier New");
    Txtcidade.setHint("Digite aqui a cidade do bairro.");
    TxtBairro.setHint("Digite aqui a descrição do bairro.");
    LblUf.setHint("Sigla do estado da cidade em evidência nos campos.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de cidades cadastradas.");
    CmdPesquisa.setHint("Abre uma janela de consulta de bairros cadastrados.");
    useTable("Cidade", "Cidade2", CityTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Bairro";
    spec.windowHint = "Tela para cadastramento de bairros.";
    spec.table = "Bairro";
    spec.keyIndex = "Bairro2";
    spec.fields = {
        {.name = "Cidade",
         .control = &Txtcidade,
         .emptyOnSave = "O campo da cidade não deve ficar vazio.",
         .emptyOnAlter = "O campo referente ao nome da cidade não deve ficar vazio."},
        {.name = "Estado", .control = &LblUf},
        {.name = "Cep", .control = &txtCep, .noValue = NoCep, .keepWhenEmpty = true, .emptyText = ClearedCep},
        {.name = "Descricao",
         .control = &TxtBairro,
         .emptyOnSave = "O campo do bairro não deve ficar vazio.",
         .emptyOnAlter = "O campo da descrição do bairro não deve ficar vazio."},
    };
    // The order matters: shownKeyChanged reads element 0 as the city and element 1 as the
    // district, and each seekKey call here builds its key the same way.
    spec.keyFields = {"Cidade", "Descricao"};
    spec.renamableKeyField = "Descricao";
    spec.refuseStoredKeyOnSave = true;
    // The key spans two boxes, so their handlers are written out below.
    spec.keyEntry = core::KeyEntry::Custom;
    spec.handOver = &core::SelectedDistrictName;
    spec.handOverField = "Descricao";
    spec.alsoEmptied = {&core::SelectedCityName};
    spec.helpPicture = &Image2;
    spec.helpTopic = "Bairro";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "OPERAÇÃO ILEGAL!!! Você está tentando gravar um bairro já cadastrado no sistema "
                                    "com a mesma cidade, VERIFIQUE.";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL!!! Você não pode alterar o nome da cidade e fazer alteração no "
                                 "registro.";
    spec.messages.illegalDeleteChanged = "OPERAÇÃO ILEGAL. Você não pode alterar a cidade ou o bairro e tentar fazer "
                                         "modificações ou exclusão no mesmo registro.";
    setup(spec);

    Load += [this] {
        if (!loaded())
            return;
        txtCep.setText(ClearedCep);
        // The names handed in are only put into the boxes; no row is sought here. That happens
        // once the user leaves a box or presses Enter in it.
        if (!core::SelectedCityName.empty())
            Txtcidade.setText(core::SelectedCityName);
        if (!core::SelectedDistrictName.empty())
            TxtBairro.setText(core::SelectedDistrictName);
    };
    CmdPergunta.Click = [this] { ask(core::MessageText, true); };
    CmdLimpar.Click = [this] {
        Limpar();
        core::SelectedCityName.clear();
    };
    CmdExcluir.Click = [this] {
        safely([this] { Excluir(); });
        core::SelectedCityName.clear();
    };

    // The city box: completed from Cidade while typed.
    Txtcidade.Change = [this] {
        safely([this] { cityCompletion_.complete(); });
        if (Txtcidade.text().empty())
            LimpaCampos();
    };
    Txtcidade.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(Txtcidade, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { cityEnter(); });
        }
    };
    // A click through the city of the district shown keeps it and what was
    // typed (as the key box of every register).
    Txtcidade.Click = [this] {
        if (keyUnchanged())
            return;
        LimpaCampos();
        setState(State::Cleared);
    };
    Txtcidade.GotFocus += [this] { cityOnEntry_.take(Txtcidade, txtCep, LblUf); };
    Txtcidade.LostFocus += [this] {
        // Compared before anything below can write to the CEP or the state, while the boxes still
        // hold what the user left in them.
        const bool passedThrough = cityOnEntry_.same(Txtcidade, txtCep, LblUf);
        bool gone = false;
        safely([this, &gone] { gone = refuseShownGone(); });
        // With the shown district gone the city is not checked, and cityRefused_ keeps its earlier
        // value.
        if (gone)
            return;
        safely([this, passedThrough] {
            // A failed check sets the flag that makes the district and CEP boxes return the focus
            // to the city.
            cityRefused_ = !CheckCityOnLeave(Txtcidade, CityTable, "Cidade2", txtCep, LblUf, {}, passedThrough);
        });
    };
    CmdPesquisa1.Click = [this] { safely([this] { cityLookupButton(); }); };

    // The district box.
    TxtBairro.Change = [this] {
        properCaseAtEnd(TxtBairro);
        if (!TxtBairro.text().empty())
            return;
        // A CEP belongs to a named district, so emptying the name resets it and turns off all four
        // buttons until a name is checked again.
        txtCep.setText(ClearedCep);
        setButtons(false, false, false, false);
    };
    TxtBairro.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtBairro, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] {
            if (refuseShownGone())
                return;
            if (TxtBairro.text().empty())
                districtLookup(false);
            else
                districtCheck();
        });
    };
    TxtBairro.GotFocus = [this] {
        if (Txtcidade.text().empty() || cityRefused())
            Txtcidade.setFocus();
        else
            paintFocused(TxtBairro);
    };
    // Leaving by mouse or Tab runs the same check as Enter, so a typed name is always sought
    // before the buttons are used. An empty name is let through unchecked.
    TxtBairro.LostFocus = [this] {
        paintNormal(TxtBairro);
        if (!TxtBairro.text().empty())
            safely([this] {
                if (!refuseShownGone())
                    districtCheck();
            });
    };
    CmdPesquisa.Click = [this] { safely([this] { districtLookup(true); }); };

    // The CEP box: its leading 0 stays, the eight digits are typed after it.
    txtCep.GotFocus = [this] {
        // The city is tested before the district, because sending the focus to the district box
        // under a refused city would only bounce it on.
        if (cityRefused()) {
            Txtcidade.setFocus();
            return;
        }
        if (TxtBairro.text().empty()) {
            TxtBairro.setFocus();
            return;
        }
        txtCep.setForeColor(ui::colors::White);
        txtCep.setBackColor(ui::colors::Blue);
        // The masked text, such as 0__.___-___, has 11 characters; starting at 1 with length 10
        // selects everything after the leading 0.
        txtCep.setSelStart(1);
        txtCep.setSelLength(10);
    };
    txtCep.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
}

bool FrmBairro::cityRefused() const
{
    // Emptying the box lifts the refusal without resetting the flag, so the user can start over
    // with another name.
    return cityRefused_ && !Txtcidade.text().empty();
}

void FrmBairro::LimpaCampos()
{
    // The base goes first, so that the labels are refreshed from the key as it stands after the
    // emptying.
    RegisterWindow::LimpaCampos();
    shownKeyChanged();
}

void FrmBairro::LimpaCamposFoco()
{
    RegisterWindow::LimpaCamposFoco();
    shownKeyChanged();
}

void FrmBairro::shownKeyChanged()
{
    const auto& key = shownKey();
    lblChecaCid.setCaption(key.empty() ? std::string() : key[0]);
    lblChecaBairro.setCaption(key.empty() ? std::string() : key[1]);
}

// Returns false, with the screen untouched, when the city is not stored. Otherwise keepCep wins
// over copyEmptyCep: with both false, a stored ___.___-___ leaves the box as it is, while
// copyEmptyCep alone writes even that blank mask into it.
bool FrmBairro::showCity(bool copyEmptyCep, bool keepCep)
{
    CityTable.setIndex("Cidade2");
    CityTable.seek("=", {rt::Value(Txtcidade.text())});
    if (CityTable.noMatch())
        return false;
    const std::string cep = text(CityTable, "Cep");
    if (!keepCep && (copyEmptyCep || (!cep.empty() && cep != NoCep)))
        txtCep.setText(cep);
    LblUf.setCaption(text(CityTable, "Estado"));
    CmdLimpar.setEnabled(true);
    TxtBairro.setFocus();
    return true;
}

// Enter in the city box ends in one of three ways: an empty box opens the city list, a stored name
// is shown, and an unknown name is offered for registration.
void FrmBairro::cityEnter()
{
    if (refuseShownGone())
        return;
    if (Txtcidade.text().empty()) {
        core::SelectedCityName.clear();
        ui::form<PesquisaCidade>().show(ui::Modal);
        const std::string chosen = rt::Trim(core::SelectedCityName);
        Txtcidade.setText(chosen);
        core::SelectedCityName.clear();
        if (!Txtcidade.text().empty())
            showCity(false);
        return;
    }
    // A city unchanged since the focus came in keeps the CEP on screen, which may be the
    // district's own or newly typed.
    if (showCity(true, cityOnEntry_.same(Txtcidade, txtCep, LblUf)))
        return;
    core::MessageText = "Atenção!!! Esta cidade não está cadastra. Deseja cadastrar?";
    CmdPergunta.press();
    // Any answer but 6 drops the unknown name together with the rest of the entry.
    if (core::MessageAnswer != 6) {
        LimpaCampos();
        return;
    }
    // Emptied before the city register opens, so that only the name it hands back can end up in
    // the box.
    Txtcidade.setText("");
    LblUf.setCaption("");
    txtCep.setText(ClearedCep);
    core::SelectedCityName.clear();
    ui::form<FrmCidade>().show(ui::Modal);
    Txtcidade.setText(core::SelectedCityName);
    core::SelectedCityName.clear();
    if (Txtcidade.text().empty()) {
        LimpaCampos();
        return;
    }
    showCity(false);
}

// Needs table() to stand on the district's row, so it is called only after a successful seekKey.
void FrmBairro::showDistrict()
{
    LblUf.setCaption(text(table(), "Estado"));
    const std::string cep = text(table(), "Cep");
    const bool storedCep = !cep.empty() && cep != NoCep;
    if (storedCep) {
        txtCep.setText(cep);
    } else {
        // A district without a CEP shows its city's (the box as the city
        // left it), never one another district left in the box; an
        // alteration with nothing typed there writes none.
        CityTable.setIndex("Cidade2");
        CityTable.seek("=", {rt::Value(Txtcidade.text())});
        const std::string cityCep = CityTable.noMatch() ? std::string() : text(CityTable, "Cep");
        txtCep.setText(cityCep.empty() || cityCep == NoCep ? std::string(ClearedCep) : cityCep);
    }
    // Last on purpose: the key and the values are taken from the filled screen, so a CEP borrowed
    // from the city counts as shown, not as typed.
    rememberKey(currentKey());
    keepShownRecord(screenValues());
}

// Sorts the typed pair into stored, renamed or new. If Centro is on screen and Centro Novo is
// typed, the first seek fails, the second still finds Centro, and the buttons for altering come
// on. With no shown key, or one no longer stored, the name is taken as new.
void FrmBairro::districtCheck()
{
    if (seekKey({rt::UCase(Txtcidade.text()), rt::UCase(TxtBairro.text())})) {
        // Left again (a click into the name box on the way to Alterar), the
        // district on screen is not shown again over the CEP typed since.
        if (!showsCurrentRow())
            showDistrict();
        setButtons(false, true, true, true);
    } else if (!shownKey().empty() && seekKey(shownKey())) {
        // The district found before is still stored: the typed name renames it.
        setButtons(false, true, true, true);
    } else {
        setButtons(true, false, false, true);
    }
    txtCep.setFocus();
}

// Serves both the lookup button and Enter in an empty district box. The button needs a city first
// and, when nothing is chosen, gives the focus back; Enter simply stops at the empty box.
void FrmBairro::districtLookup(bool fromButton)
{
    if (fromButton && Txtcidade.text().empty()) {
        Txtcidade.setFocus();
        Mensagem.setCaption("Primeiro selecione uma cidade!");
        return;
    }
    core::SelectedDistrictName.clear();
    // Passes the city to the list. The Enter path clears it again afterwards, the button path
    // leaves it set.
    core::SelectedCityName = rt::Trim(Txtcidade.text());
    ui::form<PesquisaBairro>().show(ui::Modal);
    if (!fromButton)
        core::SelectedCityName.clear();
    // The button's list closed with nothing chosen leaves the screen as it
    // was (the district shown and what was typed over it).
    if (fromButton && core::SelectedDistrictName.empty()) {
        TxtBairro.setFocus();
        return;
    }
    TxtBairro.setText(core::SelectedDistrictName);
    if (TxtBairro.text().empty())
        return;
    // The list can return a name that is not stored under this city; it is then treated as a new
    // district.
    if (seekKey({rt::UCase(Txtcidade.text()), rt::UCase(TxtBairro.text())})) {
        showDistrict();
        txtCep.setFocus();
        setButtons(false, true, true, true);
    } else {
        setButtons(true, false, false, true);
    }
}

void FrmBairro::cityLookupButton()
{
    // The list first: closed with nothing chosen, the screen stays as it was.
    core::SelectedCityName.clear();
    ui::form<PesquisaCidade>().show(ui::Modal);
    const std::string chosen = core::SelectedCityName;
    // The city shown chosen again changes nothing: the district shown stays.
    if (chosen.empty() || (!Txtcidade.text().empty() && rt::UCase(chosen) == rt::UCase(Txtcidade.text()))) {
        Txtcidade.setFocus();
        return;
    }
    // Another city makes the shown district meaningless, so everything is emptied before the
    // chosen name goes in. As the CEP is already reset, a city without one leaves the cleared mask
    // and not the previous city's CEP.
    TxtBairro.setText("");
    Txtcidade.setText("");
    LblUf.setCaption("");
    txtCep.setText(ClearedCep);
    Txtcidade.setText(chosen);
    if (!showCity(false)) {
        // A name typed into the list's edit line is checked as one typed
        // into the box: offered for registration, or the screen emptied.
        Txtcidade.setFocus();
        cityEnter();
        return;
    }
    setButtons(false, true, true, true);
}

}  // namespace registries
