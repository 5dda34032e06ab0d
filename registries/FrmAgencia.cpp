/*
 * Runs the window that registers bank branches, each stored under its bank code and branch number.
 * The constructor lays out the controls, describes the Agencia table to the register base class
 * through a spec, and wires handlers that pass the longer work to the private methods. Control
 * runs down the screen: the bank box fills the bank label and opens the branch box, the branch
 * number is sought and sets the state to Shown or New, and the city brings its CEP and state.
 * Lookup lists and other registers exchange choices with this window through the core::Selected
 * globals, so the order in which these are set, read and cleared around each modal window matters.
 * Handlers that reach the tables do their work inside safely.
 */
#include "registries/FrmAgencia.h"

#include <utility>

#include "core/LookupList.h"
#include "core/Masks.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "registries/AddressBlock.h"
#include "registries/FrmBanco.h"
#include "registries/FrmCidade.h"
#include "registries/FrmTelefones.h"
#include "registries/PesquisaAgencia.h"
#include "registries/PesquisaBanco.h"
#include "registries/PesquisaCidade.h"
#include "tools/FrmHelp.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace registries {

namespace {
// The call runs during static initialization and stores only the lambda; the form itself is asked
// for when the window is opened by name.
const bool registered = core::RegisterWindow("FrmAgencia", [] { ui::form<FrmAgencia>().show(ui::Modal); });
// Both have the eleven places of the ###.###-### mask set on TxtCep. The first is what this window
// writes to empty the box, the second is what takeCity recognises as a city without a CEP.
constexpr const char* ClearedCep = "0__.___-___";
constexpr const char* NoCep = "___.___-___";
constexpr const char* UnregisteredBankText = "Atenção!!! O banco que você informou não está cadastrado, VERIFIQUE.";
constexpr const char* NoPhone = "(__)____-____";
constexpr const char* NoFax = "____-____";

// A null field reads as empty text, so callers can put the result in a caption or test it with
// empty() without a null check of their own.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// An empty code is returned as it is, not padded, because the callers test the result with empty()
// to learn that no bank was chosen. The width 3 matches the length limit of TxtBanco.
std::string bankCode(const std::string& typed)
{
    return typed.empty() ? typed : rt::PadCode(rt::Value(typed), 3);
}

// Empty text answers false as well: "001" passes, "12a" and "" do not.
bool digits(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

// The order inside matters: the spec is handed to setup before the handlers are assigned, and the
// focus guards are assigned before the city box adds its own GotFocus step to them.
FrmAgencia::FrmAgencia() : core::RegisterWindow("FrmAgencia")
{
    setClientSize(7455, 4290);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 7215, 2970);
    const std::pair<ui::Label*, const char*> captions[] = {{&Label1, "Banco"},        {&Label2, "Nº. Agência"},
                                                            {&Label3, "Nome Agência"}, {&Label4, "Endereço"},
                                                            {&Label5, "Cidade"},       {&Label6, "Cep"},
                                                            {&Label7, "UF"},           {&Label15, "Telefone"},
                                                            {&Label14, "Fax"}};
    for (auto [label, caption] : captions)
        label->setCaption(caption);
    Label1.move(120, 300, 1215, 255);
    TxtBanco.move(1320, 270, 495, 285);
    TxtBanco.setMaxLength(3);
    CmdPesquisa.move(1860, 240, 375, 345);
    LblDescBanco.move(2340, 300, 3495, 255);
    Label2.move(120, 720, 1215, 255);
    TxtAgencia.move(1320, 690, 1335, 285);
    TxtAgencia.setMaxLength(10);
    CmdPesquisa1.move(2700, 660, 375, 345);
    Label3.move(3180, 720, 1215, 255);
    TxtNome.move(4440, 690, 2535, 285);
    TxtNome.setMaxLength(25);
    Label4.move(120, 1140, 1215, 255);
    TxtEndereco.move(1320, 1110, 5655, 285);
    TxtEndereco.setMaxLength(50);
    Label5.move(120, 1560, 1215, 255);
    Txtcidade.move(1320, 1530, 4335, 285);
    Txtcidade.setMaxLength(45);
    CmdPesquisa2.move(5700, 1500, 375, 345);
    Label6.move(120, 1980, 1215, 255);
    TxtCep.move(1320, 1950, 1335, 285);
    TxtCep.setMask("###.###-###");
    Label7.move(3180, 1980, 495, 255);
    LblEstado.move(3720, 1980, 495, 255);
    Label15.move(120, 2400, 1215, 255);
    TxtTelefone.move(1320, 2370, 1695, 285);
    core::SetPhoneMask(TxtTelefone);
    CmdTelefoneR.move(3060, 2340, 375, 345);
    Label14.move(3720, 2400, 615, 255);
    TxtFax.move(4440, 2370, 1215, 285);
    TxtFax.setMask("####-####");
    // These boxes stay invisible but are bound to telefone1, telefone2 and telefone3 in the spec,
    // so the further phones are carried with the branch; CmdTelefoneR hands them to another window
    // for editing.
    for (ui::MaskEdBox* hidden : {&TxtTelefone1, &TxtTelefone2, &TxtTelefone3}) {
        core::SetPhoneMask(*hidden);
        hidden->setVisible(false);
    }
    Image1.move(6720, 240, 360, 360);
    CmdPergunta.setVisible(false);
    for (ui::TextBox* box : std::initializer_list<ui::TextBox*>{&TxtBanco, &TxtAgencia, &TxtNome, &TxtEndereco,
                                                                 &Txtcidade, &TxtCep, &TxtTelefone, &TxtFax})
        box->setFontName("Courier New");
    LblDescBanco.setFontName("Courier New");
    LblEstado.setFontName("Courier New");

    TxtBanco.setHint("Digite aqui o nome do banco ou Pressione <Enter> p/ consultar.");
    TxtAgencia.setHint("Digite aqui a agência ou Pressione <Enter> p/ consultar.");
    TxtNome.setHint("Digite aqui o nome da agência.");
    TxtEndereco.setHint("Digite aqui o endereço da agência.");
    Txtcidade.setHint("Digite aqui o cidade ou Pressione <Enter> p/ consultar.");
    CmdPesquisa.setHint("Abre uma janela de consulta de bancos cadastrados.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de agências cadastradas.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de cidades cadastradas.");
    CmdTelefoneR.setHint("Clique aqui para digitar mais telefones.");
    Label15.setHint("Digite aqui o número de telefone da agência");
    Label14.setHint("Digite aqui o número do Fax");
    Label6.setHint("Digite aqui o CEP.");
    LblEstado.setHint("Sigla do estado da cidade selecionada.");
    useTable("Banco", "Banco1", BankTable);
    // The table opens on cidade1, but the city is sought by name on cidade2, so each seek in this
    // file selects that index first.
    useTable("Cidade", "cidade1", CityTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Agências";
    spec.windowHint = "Tela para cadastramento de agências.";
    spec.table = "Agencia";
    spec.keyIndex = "agencia2";
    const std::string emptyBank = "O campo de nome do banco não deve ficar vazio.";
    const std::string emptyBranch = "O campo do nº da agência não deve ficar vazio.";
    const std::string emptyName = "O campo do nome da agência não deve ficar vazio.";
    const std::string emptyCity = "O campo refererente a cidade nome da agência não deve ficar vazio.";
    // LblDescBanco and LblEstado are labels bound like the boxes, so their captions must be right
    // before a save. For the masked boxes emptyText names the text that stands for empty, since
    // the mask characters remain in an empty box.
    spec.fields = {
        {.name = "codigo",
         .control = &TxtBanco,
         .emptyOnSave = emptyBank,
         .emptyOnAlter = emptyBank,
         .emptyOnDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou exclusão no "
                          "mesmo registro."},
        {.name = "descbanco", .control = &LblDescBanco},
        {.name = "agencia", .control = &TxtAgencia, .emptyOnSave = emptyBranch, .emptyOnAlter = emptyBranch},
        {.name = "nome", .control = &TxtNome, .emptyOnSave = emptyName, .emptyOnAlter = emptyName},
        {.name = "endereco", .control = &TxtEndereco},
        {.name = "cidade", .control = &Txtcidade, .emptyOnSave = emptyCity, .emptyOnAlter = emptyCity},
        {.name = "uf", .control = &LblEstado},
        {.name = "cep", .control = &TxtCep, .emptyText = ClearedCep},
        {.name = "telefone", .control = &TxtTelefone, .emptyText = NoPhone},
        {.name = "telefone1", .control = &TxtTelefone1, .emptyText = NoPhone},
        {.name = "telefone2", .control = &TxtTelefone2, .emptyText = NoPhone},
        {.name = "telefone3", .control = &TxtTelefone3, .emptyText = NoPhone},
        {.name = "fax", .control = &TxtFax, .emptyText = NoFax},
    };
    // The key has two parts, and seekBranch must pass its values in this same order: bank code,
    // then branch number.
    spec.keyFields = {"codigo", "agencia"};
    spec.refuseStoredKeyOnSave = true;
    spec.keyEntry = core::KeyEntry::Custom;
    spec.handOver = &core::SelectedBranchNumber;
    spec.handOverField = "agencia";
    spec.alsoEmptied = {&core::SelectedBankCode};
    spec.helpPicture = &Image1;
    spec.helpTopic = "Agencia";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "Atenção!!! Esta agência já foi cadastrada. VERIFIQUE!!!";
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo da agência ou do banco e "
                                 "tentar fazer modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDeleteChanged = "OPERAÇÃO ILEGAL. Você não pode modificar o codigo do banco ou da agência e "
                                         "tentar fazer modificações ou exclusão no mesmo registro.";
    setup(spec);

    Load += [this] {
        if (loaded())
            TxtCep.setText(ClearedCep);
    };
    // The question is put by pressing this hidden button from code: the caller fills
    // core::MessageText, calls press() and then reads core::MessageAnswer, where 6 means Yes.
    CmdPergunta.Click = [this] { ask(core::MessageText, true); };
    CmdLimpar.Click = [this] {
        setState(State::Cleared);
        // Cleared before the boxes are emptied: bankGotFocus refills the bank box from this global
        // whenever it holds a code, and the old bank would come back.
        core::SelectedBankCode.clear();
        LimpaCampos();
    };

    // Focus guards: a box is entered only once the box it depends on holds something.
    const std::pair<ui::TextBox*, ui::TextBox*> guards[] = {
        {&TxtAgencia, &TxtBanco}, {&TxtNome, &TxtAgencia}, {&TxtEndereco, &TxtNome}, {&Txtcidade, &TxtAgencia},
        {&TxtCep, &Txtcidade},    {&TxtTelefone, &TxtNome}, {&TxtFax, &TxtNome}};
    // The guards chain. On an empty screen a click on the fax goes to the name, whose guard sends
    // it to the branch number, whose guard sends it to the bank box. The handlers capture the
    // pointers by value because they outlive the loop.
    for (auto [box, needs] : guards) {
        box->GotFocus = [this, box, needs] {
            // A bank code refused keeps the clerk in its box, whatever box
            // was clicked: no branch is stored under a bank that does not
            // exist.
            if (bankRefused()) {
                TxtBanco.setFocus();
                return;
            }
            if (needs->text().empty()) {
                needs->setFocus();
                return;
            }
            box->setForeColor(ui::colors::White);
            box->setBackColor(ui::colors::Blue);
            // The cleared CEP text begins with a 0, and position 1 puts the caret right after it.
            // An empty phone gets the caret at its start, the fax is left as it is, and other
            // contents are selected whole.
            if (box == &TxtCep)
                TxtCep.setSelStart(1);
            else if (box == &TxtTelefone && TxtTelefone.text() == NoPhone)
                TxtTelefone.setSelStart(0);
            else if (box != &TxtFax)
                box->selectAll();
        };
    }

    // The bank box.
    TxtBanco.Change = [this] {
        // One character that is not a digit drops the whole entry, so a typed or pasted "12a"
        // leaves the box empty rather than "12".
        if (!digits(TxtBanco.text()))
            TxtBanco.setText("");
        if (!TxtBanco.text().empty())
            return;
        // A branch cannot stand without its bank, so an emptied bank box takes the bank name, the
        // branch number and all the branch data with it.
        LblDescBanco.setCaption("");
        TxtAgencia.setText("");
        emptyBranchData();
        setState(State::Cleared);
    };
    // A click empties the bank box for a new choice; over a branch shown
    // it only passes through, keeping the branch and what was typed over
    // it, until a key goes into the box (the key box of every register).
    const auto clearBank = [this] {
        TxtBanco.setText("");
        LblDescBanco.setCaption("");
        TxtAgencia.setText("");
        emptyBranchData();
    };
    TxtBanco.Click = [this, clearBank] {
        if (state() == State::Shown) {
            // The click only sets this flag; KeyPress does the emptying later, and LostFocus drops
            // the flag if no key came.
            bankClickedThrough_ = true;
            return;
        }
        clearBank();
        TxtBanco.setFocus();
    };
    TxtBanco.GotFocus = [this] { safely([this] { bankGotFocus(); }); };
    TxtBanco.KeyPress = [this, clearBank](int& keyAscii) {
        // The first key other than Enter empties the screen before it starts the new code. Enter
        // is left out so that it looks up the bank still shown.
        if (bankClickedThrough_ && keyAscii != ui::Key::Enter) {
            bankClickedThrough_ = false;
            clearBank();
        }
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { bankEnter(); });
        }
    };
    TxtBanco.LostFocus = [this] {
        bankClickedThrough_ = false;
        paintNormal(TxtBanco);
        // Reset before the empty test below, so a box left empty does not keep an earlier refusal
        // alive.
        bankRefused_ = false;
        if (TxtBanco.text().empty())
            return;
        // A return inside the lambda would leave only the lambda, so the answer is carried out in
        // this variable to stop the handler itself.
        bool gone = false;
        safely([this, &gone] { gone = refuseShownGone(); });
        if (gone)
            return;
        TxtBanco.setText(bankCode(TxtBanco.text()));
        safely([this] {
            // An unregistered code is refused in words and keeps the focus
            // in the bank box: the word stops the click that left it.
            BankTable.seek("=", {rt::Value(TxtBanco.text())});
            // Kept in a member because the refusal outlives this handler: the box that was clicked
            // reads it through bankRefused() in its focus guard and sends the focus back here.
            bankRefused_ = BankTable.noMatch();
            if (bankRefused_) {
                core::Beep();
                core::ShowMessage(16, UnregisteredBankText);
                TxtBanco.setFocus();
                return;
            }
            // A bank just registered here keeps its full name in the label.
            if (labelBank_ != TxtBanco.text() || LblDescBanco.caption().empty()) {
                LblDescBanco.setCaption(text(BankTable, "abreviacao"));
                // labelBank_ is the code the caption was read for. While the box still holds that
                // code and the caption is not blank, leaving the box does not rewrite the label.
                labelBank_ = TxtBanco.text();
            }
            CmdLimpar.setEnabled(true);
        });
    };
    CmdPesquisa.Click = [this] { safely([this] { bankLookupButton(); }); };

    // The branch box.
    TxtAgencia.Change = [this] {
        // Only an emptied number acts here. A number merely altered leaves the data on screen
        // until Enter or leaving the box seeks it.
        if (!TxtAgencia.text().empty())
            return;
        emptyBranchData();
        // With no branch number there is no key to save, alter or delete under, so the three
        // commands go off together with the remembered key.
        CmdGravar.setEnabled(false);
        CmdAlterar.setEnabled(false);
        CmdExcluir.setEnabled(false);
        forgetKey();
    };
    TxtAgencia.Click = [this] {
        if (state() == State::Shown) {
            // Same rule as the bank box: over a shown branch the click changes nothing, and the
            // first key other than Enter empties the number and its data.
            branchClickedThrough_ = true;
            return;
        }
        TxtAgencia.setText("");
        emptyBranchData();
    };
    TxtAgencia.KeyPress = [this](int& keyAscii) {
        if (branchClickedThrough_ && keyAscii != ui::Key::Enter) {
            branchClickedThrough_ = false;
            TxtAgencia.setText("");
            emptyBranchData();
        }
        dropLeadingSpace(TxtAgencia, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { branchEnter(); });
        }
    };
    TxtAgencia.LostFocus = [this] {
        branchClickedThrough_ = false;
        paintNormal(TxtAgencia);
        if (!TxtAgencia.text().empty())
            safely([this] { branchLeft(); });
    };
    CmdPesquisa1.Click = [this] { safely([this] { branchLookupButton(); }); };

    // Name and address.
    for (auto [box, next] : {std::pair{&TxtNome, &TxtEndereco}, std::pair{&TxtEndereco, &Txtcidade}}) {
        box->Change = [box] { properCaseAtEnd(*box); };
        box->KeyPress = [box, next](int& keyAscii) {
            dropLeadingSpace(*box, keyAscii);
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                // The guard of the next box still applies: Enter in an empty name comes straight
                // back, since the address box needs the name filled.
                next->setFocus();
            }
        };
    }

    // The city box: completed from Cidade while typed.
    Txtcidade.Change = [this] {
        safely([this] { cityCompletion_.complete(); });
        // The CEP and the state were copied from the city, so they go with it when the box is
        // emptied by any means.
        if (Txtcidade.text().empty()) {
            TxtCep.setText(ClearedCep);
            LblEstado.setCaption("");
        }
    };
    Txtcidade.Click = [this] {
        // Called before the three controls are emptied, while they still show what a click that
        // only passes through has to give back.
        cityClick_.clicked();
        Txtcidade.setText("");
        TxtCep.setText(ClearedCep);
        LblEstado.setCaption("");
    };
    Txtcidade.KeyPress = [this](int& keyAscii) {
        cityClick_.typed(keyAscii);
        dropLeadingSpace(Txtcidade, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { cityEnter(); });
        }
    };
    // Added with += because the guard loop has already assigned this box's GotFocus; a plain
    // assignment would drop the guard and the focus colours.
    Txtcidade.GotFocus += [this] {
        cityOnEntry_.take(Txtcidade, TxtCep, LblEstado);
        cityClick_.entered();
    };
    Txtcidade.LostFocus += [this] {
        // Settled before the check, which writes no CEP or state when this is true. The || stops
        // at the first true, so keptAsItStood, which can itself restore the CEP and the state,
        // runs only when left() answered false.
        const bool passedThrough = cityClick_.left() || cityOnEntry_.keptAsItStood(Txtcidade, TxtCep, LblEstado);
        safely([this, passedThrough] {
            CheckCityOnLeave(Txtcidade, CityTable, "cidade2", TxtCep, LblEstado, shownValue("cidade"), passedThrough,
                             [this] { return offerCity(); });
        });
    };
    CmdPesquisa2.Click = [this] { safely([this] { cityLookupButton(); }); };

    // CEP, phone and fax.
    auto enterTo = [](ui::TextBox& box, std::function<void()> next) {
        // The function is copied into the handler, since the parameter is gone once enterTo
        // returns.
        box.KeyPress = [next](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                next();
            }
        };
    };
    enterTo(TxtCep, [this] { TxtTelefone.setFocus(); });
    enterTo(TxtTelefone, [this] { TxtFax.setFocus(); });
    enterTo(TxtFax, [this] {
        // Enter in the fax goes to whichever command is enabled, saving before altering; with both
        // off the focus stays in the box.
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    });
    CmdTelefoneR.Click = [this] {
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
            return;
        }
        ui::form<FrmTelefones>().edit(TxtTelefone1, TxtTelefone2, TxtTelefone3);
        TxtFax.setFocus();
    };
}

// Empties everything below the key and leaves the bank and branch boxes alone. The masked boxes
// get the same texts that the spec lists as emptyText, so they count as empty when stored.
void FrmAgencia::emptyBranchData()
{
    for (ui::TextBox* box : {&TxtNome, &TxtEndereco, &Txtcidade})
        box->setText("");
    LblEstado.setCaption("");
    TxtCep.setText(ClearedCep);
    for (ui::MaskEdBox* phone : {&TxtTelefone, &TxtTelefone1, &TxtTelefone2, &TxtTelefone3})
        phone->setText(NoPhone);
    TxtFax.setText(NoFax);
}

// Looks the code in the box up and, when found, fills the label and moves on to the branch box.
// byName selects the full name, used after a registration, instead of the abbreviation. False
// leaves the label and the focus untouched, so the caller decides what follows. The code should
// already be padded by bankCode.
bool FrmAgencia::showBank(bool byName)
{
    BankTable.setIndex("Banco1");
    BankTable.seek("=", {rt::Value(TxtBanco.text())});
    if (BankTable.noMatch())
        return false;
    LblDescBanco.setCaption(text(BankTable, byName ? "nome" : "abreviacao"));
    // Set before the focus moves: setFocus sets off the leave step of the bank box, which would
    // otherwise replace a full name with the abbreviation.
    labelBank_ = TxtBanco.text();
    CmdLimpar.setEnabled(true);
    TxtAgencia.setFocus();
    return true;
}

// While the global holds a registered code, entering the box refills it and passes straight on to
// the branch box. Code that wants the clerk to stay in the bank box must clear the global first.
void FrmAgencia::bankGotFocus()
{
    paintFocused(TxtBanco);
    if (core::SelectedBankCode.empty())
        return;
    // The bank a caller hands in (or the lookup by Enter left) is taken again.
    TxtBanco.setText(bankCode(core::SelectedBankCode));
    if (!TxtBanco.text().empty())
        showBank(false);
}

// Three ways on: an empty box opens the list, a registered code moves to the branch, and an
// unknown code is offered for registration.
void FrmAgencia::bankEnter()
{
    if (refuseShownGone())
        return;
    if (TxtBanco.text().empty()) {
        LblDescBanco.setCaption("");
        // Emptied before the list opens, so that a list closed without a choice reads back as
        // empty and not as the previous bank.
        core::SelectedBankCode.clear();
        ui::form<PesquisaBanco>().show(ui::Modal);
        TxtBanco.setText(bankCode(core::SelectedBankCode));
        if (TxtBanco.text().empty())
            TxtBanco.setFocus();
        else
            showBank(false);
        return;
    }
    TxtBanco.setText(bankCode(TxtBanco.text()));
    if (showBank(false))
        return;
    core::MessageText = "Atenção!!! Este banco não está cadastro. Deseja cadastrar?";
    CmdPergunta.press();
    // The refused code goes whatever the answer. After No the clerk starts from an empty box;
    // after Yes the code is taken from what the bank register hands back.
    TxtBanco.setText("");
    LblDescBanco.setCaption("");
    if (core::MessageAnswer != 6) {
        TxtBanco.setFocus();
        return;
    }
    ui::form<FrmBanco>().show(ui::Modal);
    TxtBanco.setText(core::SelectedBankCode);
    // Left filled, the global would make the next entry into the box take this bank again through
    // bankGotFocus, with the abbreviation in place of the full name.
    core::SelectedBankCode.clear();
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
        return;
    }
    showBank(true);
}

void FrmAgencia::bankLookupButton()
{
    // The list first: closed with nothing chosen, the screen stays as it was
    // (the branch shown and what was typed over it); a bank chosen starts
    // the screen again under it.
    // The bank the box holds chosen again changes nothing either.
    std::string chosen;
    // The callback only notes the code and does not touch the screen, so chosen stays empty when
    // nothing new was picked and the wiping below can wait for a real choice.
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<PesquisaBanco>().show(ui::Modal); }, &core::SelectedBankCode, TxtBanco.text(), {}, {},
         [this, &chosen](const std::string& key) { chosen = bankCode(key); }});
    if (listed == core::Listed::Shown) {
        TxtAgencia.setFocus();
        return;
    }
    if (chosen.empty()) {
        TxtBanco.setFocus();
        return;
    }
    TxtBanco.setText("");
    LblDescBanco.setCaption("");
    TxtAgencia.setText("");
    for (ui::TextBox* box : {&TxtNome, &TxtEndereco, &Txtcidade})
        box->setText("");
    LblEstado.setCaption("");
    TxtCep.setText(ClearedCep);
    setState(State::Cleared);
    TxtBanco.setText(chosen);
    // Read after setState(State::Cleared), so what is put back is the cleared screen's value, over
    // the enabling done by showBank.
    const bool wasLimpar = CmdLimpar.enabled();
    if (showBank(false))
        CmdLimpar.setEnabled(wasLimpar);   // the four buttons stay off after the bank lookup
}

// Seeks by what the two key boxes hold now; a true answer leaves the branch found as the row for
// showBranch to show.
bool FrmAgencia::seekBranch()
{
    return seekKey({TxtBanco.text(), TxtAgencia.text()});
}

// Call it only after seekBranch answered true, as it shows the current row. Coming from Enter, the
// move to the name sets off the leave step of the branch box, which seeks and gets here again; the
// showsCurrentRow test keeps that second pass from reloading the fields.
void FrmAgencia::showBranch()
{
    // Every stored field, the phones and the fax included, so that an
    // alteration never writes back a field that was only hidden. The branch
    // already on screen (Enter or a leave over its unchanged number) is not
    // shown again over what the clerk typed since.
    if (!showsCurrentRow())
        MostraDados();
    setState(State::Shown);
    TxtNome.setFocus();
}

void FrmAgencia::branchEnter()
{
    if (refuseShownGone())
        return;
    if (TxtAgencia.text().empty()) {
        emptyBranchData();
        // Hands the bank to the branch list. It is cleared again right after the list closes, or
        // bankGotFocus would act on it at the next entry into the bank box.
        core::SelectedBankCode = TxtBanco.text();
        ui::form<PesquisaAgencia>().show(ui::Modal);
        core::SelectedBankCode.clear();
        TxtAgencia.setText(rt::Trim(core::SelectedBranchNumber));
        // The && keeps an empty number, from a list closed without a choice, from being sought.
        if (!TxtAgencia.text().empty() && seekBranch())
            showBranch();
        return;
    }
    if (seekBranch()) {
        showBranch();
        return;
    }
    // A number not registered under this bank is not an error but the start of a new branch.
    setState(State::New);
    TxtNome.setFocus();
}

// The leave step makes the same decision as Enter, except that an unknown number does not move the
// focus: the clerk goes on to the box that was chosen.
void FrmAgencia::branchLeft()
{
    if (refuseShownGone())
        return;
    if (seekBranch())
        showBranch();
    else
        setState(State::New);
}

void FrmAgencia::branchLookupButton()
{
    if (TxtBanco.text().empty()) {
        TxtBanco.setFocus();
        return;
    }
    // The list first: closed with nothing chosen, or the branch shown chosen
    // again, the screen stays as it was.
    core::SelectedBankCode = TxtBanco.text();
    std::string chosen;
    // The number in the box counts as the one already shown only when the key on screen is that of
    // the shown branch. A number just typed is passed as empty, so choosing it from the list does
    // load its record.
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<PesquisaAgencia>().show(ui::Modal); }, &core::SelectedBranchNumber,
         shows(keyOnScreen()) ? TxtAgencia.text() : "", {}, {},
         [&chosen](const std::string& key) { chosen = rt::Trim(key); }, false});
    core::SelectedBankCode.clear();
    if (listed == core::Listed::Shown) {
        TxtNome.setFocus();
        return;
    }
    if (chosen.empty()) {
        TxtAgencia.setFocus();
        return;
    }
    // Everything is emptied and the key forgotten before the chosen number goes in, so if the seek
    // then fails no data or commands of the former branch remain beside the new number.
    TxtAgencia.setText("");
    emptyBranchData();
    CmdGravar.setEnabled(false);
    CmdAlterar.setEnabled(false);
    CmdExcluir.setEnabled(false);
    forgetKey();
    TxtAgencia.setText(chosen);
    if (seekBranch())
        showBranch();
}

// Copies the registered city's data without moving the focus. False means the name is not
// registered and the CEP and state are as they were.
bool FrmAgencia::takeCity()
{
    CityTable.setIndex("cidade2");
    CityTable.seek("=", {rt::Value(Txtcidade.text())});
    if (CityTable.noMatch())
        return false;
    const std::string cep = text(CityTable, "cep");
    // A city stored without a CEP, as empty text or as "___.___-___", leaves the CEP box as it is;
    // a stored "123.456-789" replaces it. The state is written in either case.
    if (cep != NoCep && !cep.empty())
        TxtCep.setText(cep);
    LblEstado.setCaption(text(CityTable, "estado"));
    return true;
}

bool FrmAgencia::showCity()
{
    if (!takeCity())
        return false;
    TxtCep.setFocus();
    return true;
}

void FrmAgencia::cityEnter()
{
    if (Txtcidade.text().empty()) {
        TxtCep.setText(ClearedCep);
        LblEstado.setCaption("");
        core::SelectedCityName.clear();
        ui::form<PesquisaCidade>().show(ui::Modal);
        Txtcidade.setText(rt::Trim(core::SelectedCityName));
        if (Txtcidade.text().empty())
            Txtcidade.setFocus();
        else
            showCity();
        return;
    }
    // The name is checked, and a missing one offered, by the leave step the
    // move runs.
    CityTable.setIndex("cidade2");
    CityTable.seek("=", {rt::Value(Txtcidade.text())});
    if (!CityTable.noMatch())
        core::SelectedCityName = Txtcidade.text();
    EnterLeavesCityBox(Txtcidade, TxtCep);
}

// A city that is not registered: offered for registration, and the box is
// not left until it holds a registered city or nothing.
bool FrmAgencia::offerCity()
{
    core::MessageText = RegisterCityQuestion;
    CmdPergunta.press();
    if (core::MessageAnswer != 6) {
        // Over a branch shown, what the box showed as it was entered stands.
        if (!shownValue("cidade").empty()) {
            cityClick_.refused();
        } else {
            // With no stored city to go back to, a refused name is removed together with its CEP
            // and state.
            Txtcidade.setText("");
            TxtCep.setText(ClearedCep);
            LblEstado.setCaption("");
        }
        Txtcidade.setFocus();
        return false;
    }
    if (registerCity())
        return true;
    Txtcidade.setFocus();
    return false;
}

// The city in the box registered on the spot; true when the box then holds
// a registered city.
bool FrmAgencia::registerCity()
{
    // Emptied first because takeCity skips a city without a CEP: the box would otherwise go on
    // showing the CEP of the city before.
    TxtCep.setText(ClearedCep);
    LblEstado.setCaption("");
    core::SelectedCityName = Txtcidade.text();
    ui::form<FrmCidade>().show(ui::Modal);
    // The name is read back, not assumed: it may have been changed in the city register, or come
    // back empty, in which case the && below skips the seek.
    Txtcidade.setText(core::SelectedCityName);
    return !Txtcidade.text().empty() && takeCity();
}

// The question for a city handed back by the list unregistered: Yes
// registers it.
bool FrmAgencia::registerOffered()
{
    core::MessageText = RegisterCityQuestion;
    CmdPergunta.press();
    return core::MessageAnswer == 6 && registerCity();
}

void FrmAgencia::cityLookupButton()
{
    // The same condition as the city box's own focus guard, so the button cannot fill a city
    // before there is a branch number.
    if (TxtAgencia.text().empty()) {
        TxtAgencia.setFocus();
        return;
    }
    // Closed with nothing chosen, the list gives back what the button emptied.
    cityButton_.clicked();
    Txtcidade.setText("");
    TxtCep.setText(ClearedCep);
    LblEstado.setCaption("");
    core::SelectedCityName.clear();
    ui::form<PesquisaCidade>().show(ui::Modal);
    Txtcidade.setText(core::SelectedCityName);
    // A name typed into the list's edit line is checked as one typed into
    // the box: offered for registration; refused, the box and what the
    // button emptied show what they showed before.
    const auto registered = [this] {
        // The box is read when settleListed calls this, not when the lambda is made, so it tests
        // the name the box holds at that moment.
        CityTable.setIndex("cidade2");
        CityTable.seek("=", {rt::Value(Txtcidade.text())});
        return !CityTable.noMatch();
    };
    if (cityButton_.settleListed(registered, [this] { return registerOffered(); }))
        showCity();
}

bool FrmAgencia::bankRefused() const
{
    // The flag counts only while a code is in the box: once the box is emptied from elsewhere, an
    // old refusal no longer holds the focus.
    return bankRefused_ && !TxtBanco.text().empty();
}

}  // namespace registries
