#include "registries/FrmCidade.h"

#include "core/LookupList.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "registries/AddressBlock.h"
#include "registries/FrmEstado.h"
#include "registries/PesquisaCidade.h"
#include "registries/PesquisaEstado.h"
#include "tools/FrmHelp.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Utf8.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("FrmCidade", [] { ui::form<FrmCidade>().show(ui::Modal); });
constexpr const char* ClearedCep = "0__.___-___";
}  // namespace

FrmCidade::FrmCidade() : core::RegisterWindow("FrmCidade")
{
    setClientSize(6255, 2970);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1650);
    Label1.setCaption("Cidade");
    Label1.move(120, 300, 975, 255);
    Txtcidade.move(1200, 270, 4095, 285);
    Txtcidade.setMaxLength(45);
    CmdPesquisa1.move(5340, 240, 375, 345);
    Label3.setCaption("Estado");
    Label3.move(120, 720, 975, 255);
    TxtSigla.move(1200, 690, 495, 285);
    TxtSigla.setMaxLength(2);
    CmdPesquisa.move(1740, 660, 375, 345);
    LblDescricao.move(2220, 720, 3495, 255);
    Label2.setCaption("CEP");
    Label2.move(120, 1140, 2055, 315);
    txtCep.move(1200, 1110, 1335, 285);
    txtCep.setMask("###.###-###");
    Image1.move(5520, 1140, 360, 360);
    Image2.move(5040, 1140, 360, 360);
    CmdPergunta.setVisible(false);
    for (ui::TextBox* box : {static_cast<ui::TextBox*>(&Txtcidade), static_cast<ui::TextBox*>(&TxtSigla),
                             static_cast<ui::TextBox*>(&txtCep)})
        box->setFontName("Courier New");
    Txtcidade.setHint("Digite aqui a cidade.");
    TxtSigla.setHint("Digite aqui a sigla do estado.");
    Label2.setHint("Digite aqui o CEP da cidade.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de cidades cadastradas.");
    CmdPesquisa.setHint("Abre uma janela de consulta de estados cadastrados.");
    useTable("Estado", "Estado1", StateTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Cidade";
    spec.windowHint = "Tela para cadastramento de cidades.";
    spec.table = "Cidade";
    spec.keyIndex = "Cidade2";
    spec.fields = {
        {.name = "Municipio",
         .control = &Txtcidade,
         .emptyOnSave = "O campo da cidade não deve ficar vazio.",
         .emptyOnAlter = "O campo referente ao nome da cidade não deve ficar vazio."},
        {.name = "Estado",
         .control = &TxtSigla,
         .emptyOnSave = "O campo da sigla do estado não deve ficar vazio.",
         .emptyOnAlter = "O campo da sigla do estado não deve ficar vazio."},
        {.name = "DescEstado", .control = &LblDescricao, .keepWhenEmpty = true},
        {.name = "Cep", .control = &txtCep, .noValue = "___.___-___", .emptyText = ClearedCep},
    };
    spec.keyFields = {"Municipio"};
    spec.keyEntry = core::KeyEntry::Custom;
    spec.handOver = &core::SelectedCityName;
    spec.handOverField = "Municipio";
    spec.helpPicture = &Image1;
    spec.helpTopic = "Cidade";
    spec.showHelp = tools::ShowHelp;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar a cidade e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar a cidade e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.illegalDeleteChanged = "OPERAÇÃO ILEGAL. Você não pode modificar o nome da cidade e tentar fazer "
                                         "modificações ou exclusão no mesmo registro.";
    spec.messages.keyTaken = "Atenção!!! Esta cidade foi cadastrada por outro usuário enquanto este registro era "
                             "digitado. VERIFIQUE!!!";
    // A city stands under a registered state, named as that state is stored:
    // letters typed over a shown state's would otherwise be written beside
    // the old state's name.
    // The state the city shown holds stands as it is, though deleted since
    // through the state register: the city can still be altered.
    spec.refuseSave = [this] { return unregisteredState(); };
    spec.refuseAlter = [this] { return stateHeld() ? std::string() : unregisteredState(); };
    setup(spec);

    Load += [this] {
        if (!loaded())
            return;
        txtCep.setText(ClearedCep);
        Txtcidade.setText(core::SelectedCityName);
    };

    CmdPergunta.Click = [this] { ask(core::MessageText, true); };

    // The name box: the city is known by its name.
    Txtcidade.Change = [this] {
        properCaseAtEnd(Txtcidade);
        if (!Txtcidade.text().empty())
            return;
        TxtSigla.setText("");
        LblDescricao.setCaption("");
        txtCep.setText(ClearedCep);
        setState(State::Cleared);
    };
    Txtcidade.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(Txtcidade, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
    CmdPesquisa1.Click = [this] { safely([this] { cityLookup(); }); };

    // The UF box and the state lookup accept work only once the name was
    // confirmed (a new or a stored city).
    auto cityConfirmed = [this] {
        return !Txtcidade.text().empty() && (CmdGravar.enabled() || CmdAlterar.enabled());
    };
    TxtSigla.GotFocus = [this, cityConfirmed] {
        if (!cityConfirmed()) {
            Txtcidade.setFocus();
            return;
        }
        statePass_.entered();
        paintFocused(TxtSigla);
    };
    TxtSigla.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 32)
            keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { stateEnter(); });
        }
    };
    // A UF holds a digit only together with a letter: a number is refused
    // as it is typed, and the box shows what it showed as it was entered
    // (nothing, for a box entered empty).
    TxtSigla.Change = [this] {
        if (rt::IsNumeric(TxtSigla.text()))
            statePass_.refused();
        if (TxtSigla.text().empty())
            LblDescricao.setCaption("");
    };
    // Whatever way the box is left, a UF no state holds is offered for
    // registration, as Enter offers it.
    TxtSigla.LostFocus = [this] {
        paintNormal(TxtSigla);
        if (!TxtSigla.text().empty())
            safely([this] {
                if (!showState() && !stateHeld())
                    offerState();
            });
    };
    CmdPesquisa.GotFocus = [this] {
        if (Txtcidade.text().empty())
            Txtcidade.setFocus();
    };
    CmdPesquisa.Click = [this, cityConfirmed] {
        if (!cityConfirmed()) {
            Txtcidade.setFocus();
            return;
        }
        safely([this] { stateLookup(); });
    };

    // The CEP box: only after a UF; its leading 0 stays, the digits go after it.
    txtCep.GotFocus = [this] {
        if (TxtSigla.text().empty()) {
            TxtSigla.setFocus();
            return;
        }
        txtCep.setForeColor(ui::colors::White);
        txtCep.setBackColor(ui::colors::Blue);
        txtCep.setSelStart(1);
    };
    txtCep.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
        else if (CmdLimpar.enabled())
            CmdLimpar.setFocus();
    };
}

void FrmCidade::nameEnter()
{
    if (Txtcidade.text().empty()) {
        cityLookup();
        core::SelectedCityName.clear();
        return;
    }
    if (seekKey({Txtcidade.text()})) {
        // Enter again on the city shown leaves what the clerk typed since.
        if (!showsCurrentRow())
            MostraDados();
        setState(State::Shown);
    } else {
        TxtSigla.setText("");
        LblDescricao.setCaption("");
        txtCep.setText(ClearedCep);
        setState(State::New);
    }
    TxtSigla.setFocus();
}

void FrmCidade::cityLookup()
{
    // The list first: closed with nothing chosen, or the city shown chosen
    // again, the screen stays as it was (the city shown and what was typed
    // over it).
    std::string chosen;
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<PesquisaCidade>().show(ui::Modal); }, &core::SelectedCityName,
         shows(keyOnScreen()) ? Txtcidade.text() : "", {}, {}, [&chosen](const std::string& key) { chosen = key; },
         false});
    if (listed == core::Listed::Shown) {
        TxtSigla.setFocus();
        return;
    }
    if (chosen.empty()) {
        Txtcidade.setFocus();
        return;
    }
    Txtcidade.setText("");
    TxtSigla.setText("");
    LblDescricao.setCaption("");
    txtCep.setText(ClearedCep);
    Txtcidade.setText(chosen);
    if (!seekKey({Txtcidade.text()}))
        return;
    MostraDados();
    setState(State::Shown);
    TxtSigla.setFocus();
}

std::string FrmCidade::unregisteredState() const
{
    const std::string uf = TxtSigla.text();
    if (core::AppDatabase.scalar("SELECT count(*) FROM Estado WHERE Uf = ?", {rt::Value(uf)}).toInt() > 0)
        return {};
    return "Atenção!!! O estado " + uf + " não está cadastrado. Cadastre-o ou escolha um estado cadastrado antes "
           "de gravar a cidade.";
}

bool FrmCidade::showState()
{
    StateTable.setIndex("Estado1");
    StateTable.seek("=", {rt::Value(TxtSigla.text())});
    if (StateTable.noMatch())
        return false;
    const rt::Value name = StateTable.field("Descricao");
    LblDescricao.setCaption(name.isNull() ? std::string() : name.toText());
    txtCep.setFocus();
    return true;
}

void FrmCidade::stateEnter()
{
    if (TxtSigla.text().empty()) {
        core::SelectedStateUf.clear();
        ui::form<PesquisaEstado>().show(ui::Modal);
        TxtSigla.setText(core::SelectedStateUf);
        if (!TxtSigla.text().empty())
            showState();
        return;
    }
    if (showState())
        return;
    if (stateHeld()) {
        txtCep.setFocus();
        return;
    }
    offerState();
}

bool FrmCidade::stateHeld() const
{
    return !TxtSigla.text().empty() && TxtSigla.text() == shownValue("Estado");
}

void FrmCidade::offerState()
{
    core::MessageText = "Atenção!!! Este estado não está cadastrado. Deseja cadastrar?";
    CmdPergunta.press();
    if (core::MessageAnswer != 6) {
        TxtSigla.setFocus();
        return;
    }
    TxtSigla.setText("");
    LblDescricao.setCaption("");
    core::SelectedStateUf.clear();
    ui::form<FrmEstado>().show(ui::Modal);
    TxtSigla.setText(core::SelectedStateUf);
    if (TxtSigla.text().empty()) {
        // Nothing registered: what the box showed as it was entered stands.
        statePass_.refused();
        TxtSigla.setFocus();
        return;
    }
    if (showState())
        TellCommandNotRun(TxtSigla, "O estado " + TxtSigla.text() + " foi cadastrado.");
}

void FrmCidade::stateLookup()
{
    // The list first: closed with nothing chosen, the state shown stays.
    core::SelectedStateUf.clear();
    ui::form<PesquisaEstado>().show(ui::Modal);
    if (core::SelectedStateUf.empty()) {
        TxtSigla.setFocus();
        return;
    }
    TxtSigla.setText(core::SelectedStateUf);
    showState();
}

}  // namespace registries
