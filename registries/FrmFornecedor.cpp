/*
 * Runs the supplier register, in which one visible masked box, TxtCnpj, takes either a CNPJ or a
 * CPF. That box is no field of the register: the hidden StoredCnpj and StoredCpf are, and
 * keepNumber() copies the box into the one of the chosen kind, while shownKeyChanged() brings a
 * stored number back into the box. Leaving the box runs validateNumber() and then
 * checkDuplicate(), which can switch the screen to the supplier already holding the number. The
 * boxes after the legal name open only once the trade name is filled, and Enter leads from one to
 * the next. Questions travel through core::MessageText, and their answers come back in
 * core::MessageAnswer.
 */
#include "registries/FrmFornecedor.h"

#include <utility>

#include "core/Masks.h"
#include "core/CpfCnpj.h"
#include "core/TaxIdBox.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Utf8.h"
#include "registries/FrmTelefoneF.h"
#include "registries/PesquisaFornecedor.h"

namespace registries {

namespace {
const bool registered = core::RegisterWindow("FrmFornecedor", [] { ui::form<FrmFornecedor>().show(ui::Modal); });

constexpr const char* CnpjMask = "##.###.###/####-##";
// The number box's widths for a CNPJ and a CPF; the CNPJ's ends clear of the
// caption beside it.
constexpr int CnpjBoxWidth = 2175;
constexpr int CpfBoxWidth = 1900;
constexpr const char* CpfMask = "###.###.###-##";
constexpr const char* NoCnpj = "__.___.___/____-__";
constexpr const char* NoCpf = "___.___.___-__";
// A masked box without digits holds its mask with an underscore at each place, not an empty
// string, so a test for emptiness has to compare with this text.
constexpr const char* NoPhone = "(__)____-____";
constexpr const char* NoFax = "____-____";

// The digit places of a number typed into its mask, by position.
std::string places(const std::string& masked, bool cnpj)
{
    // Start and length of each digit group, stepping over the punctuation: 12.345.678/0001-95 is
    // read as 12, 345, 678, 0001 and 95, giving 12345678000195.
    const std::pair<int, int> cnpjParts[] = {{0, 2}, {3, 3}, {7, 3}, {11, 4}, {16, 2}};
    // The same for a CPF: 123.456.789-09 gives 12345678909.
    const std::pair<int, int> cpfParts[] = {{0, 3}, {4, 3}, {8, 3}, {12, 2}};
    std::string digits;
    // The parameter is auto& because the two tables have different lengths and so different types.
    const auto take = [&](auto& parts) {
        // A group that starts beyond the end is skipped, since substr throws for such a start; a
        // shorter text just yields fewer characters.
        for (auto [from, count] : parts)
            if (static_cast<std::size_t>(from) < masked.size())
                digits += masked.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    };
    if (cnpj)
        take(cnpjParts);
    else
        take(cpfParts);
    // Nothing checks that the characters are digits, so the underscore of a place left open is
    // copied too.
    return digits;
}
}  // namespace

FrmFornecedor::FrmFornecedor()
    : core::RegisterWindow("FrmFornecedor"),
      address_(
          {Txtcidade, TxtBairro, txtCep, LblEstado, CmdPesquisa1, CmdPesquisa2, TxtFantasia, CityTable, DistrictTable},
          {.afterBlock = &TxtTelefone, .trimCityForDistricts = false, .supplierRegistration = true}, SuppressCompletion,
          [this](const std::string& question) {
              // The text must be set before the press, because the Click handler of CmdPergunta
              // reads MessageText. Only the answer 6 counts as consent.
              core::MessageText = question;
              CmdPergunta.press();
              return core::MessageAnswer == 6;
          })
{
    layout();
    useTable("Cidade", "cidade2", CityTable);
    useTable("Bairro", "Bairro2", DistrictTable);
    // A separate recordset on the register's own table, which checkDuplicate() uses to look for a
    // number; that method sets the index again before each seek.
    useTable("Fornecedores", "fornecedor4", Duplicates);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Fornecedores";
    spec.windowHint = "Tela para cadastramento de fornecedores.";
    spec.table = "Fornecedores";
    spec.keyIndex = "fornecedor1";
    spec.descriptionIndex = "fornecedor2";
    const std::string emptyCode = "O campo do código do fornecedor não deve ficar vazio.";
    const std::string emptyName = "O campo referente a razão social do fornecedor não deve ficar vazio.";
    const std::string emptyTrade = "O campo referente a fantasia do fornecedor não deve ficar vazio.";
    // The columns cgc and cpf are bound to the hidden boxes, so a typed number reaches the record
    // only after keepNumber() has run. Masked boxes name an emptyText because their empty state is
    // the mask with its underscores. For optcnpj the empty state is true, which matches the CNPJ
    // option that layout() chooses at the start.
    spec.fields = {
        {.name = "codigo", .control = &TxtCodigo, .emptyOnSave = emptyCode, .emptyOnAlter = emptyCode},
        {.name = "fornecedor", .control = &TxtFornecedor, .emptyOnSave = emptyName, .emptyOnAlter = emptyName},
        {.name = "fantasia", .control = &TxtFantasia, .emptyOnSave = emptyTrade, .emptyOnAlter = emptyTrade},
        {.name = "endereco", .control = &TxtEndereco},
        {.name = "bairro", .control = &TxtBairro},
        {.name = "cidade", .control = &Txtcidade},
        {.name = "uf", .control = &LblEstado},
        {.name = "cep", .control = &txtCep, .emptyText = AddressBlock::ClearedCep},
        {.name = "optcnpj", .control = &OptCnpj, .emptyText = rt::Value(true).toText()},
        {.name = "cgc", .control = &StoredCnpj},
        {.name = "cpf", .control = &StoredCpf},
        {.name = "inscricao", .control = &TxtInscricao},
        {.name = "telefone", .control = &TxtTelefone, .emptyText = NoPhone},
        {.name = "fax", .control = &TxtFax, .emptyText = NoFax},
        {.name = "contato", .control = &TxtContato},
        {.name = "email", .control = &TxtEmail},
        {.name = "telefoneT1", .control = &TxtTelefoneT1, .emptyText = NoPhone},
        {.name = "telefonet2", .control = &TxtTelefoneT2, .emptyText = NoPhone},
        {.name = "telefonet3", .control = &TxtTelefoneT3, .emptyText = NoPhone},
    };
    spec.keyFields = {"codigo"};
    spec.descriptionFields = {"fornecedor"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // The same as the maximum length layout() gives TxtCodigo; change the two together.
    spec.codeWidth = 5;
    spec.series = "Fornecedores";
    spec.messages.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos fornecedores.";
    spec.handOver = &core::SelectedSupplierCode;
    spec.handOverField = "codigo";
    spec.showLookup = [] { ui::form<PesquisaFornecedor>().show(ui::Modal); };
    // The variable that hands the saved code to other windows also brings back the lookup's
    // choice, which is why nameEnter() clears it before opening the lookup.
    spec.lookupVariable = &core::SelectedSupplierCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionFoundFocus = &TxtFantasia;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um fornecedor já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.deleteQuestion = "Elimina o registro atual?";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do fornecedor de um registro novo.";
    setup(spec);

    // The record buttons stand one below the other down the right edge.
    const std::pair<ui::CommandButton*, const char*> buttons[] = {{&CmdGravar, "&Grava"},
                                                                  {&CmdAlterar, "&Altera"},
                                                                  {&CmdExcluir, "&Exclui"},
                                                                  {&CmdLimpar, "&Limpa"},
                                                                  {&CmdFechar, "Fecha"}};
    // Buttons of 735 at steps of 840 leave gaps of 105; the tops are 120, 960, 1800, 2640 and
    // 3480, so the last one ends at 4215, inside the window height of 5430.
    int top = 120;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(8280, top, 1095, 735);
        top += 840;
    }
    CmdFechar.setHint("Fecha a janela atual.");

    Load += [this] {
        if (loaded())
            txtCep.setText(AddressBlock::ClearedCep);
    };
    CmdPergunta.Click = [this] { ask(core::MessageText, true); };
    // The number is copied just before the save, because Gravar works on the hidden boxes and
    // would miss one that stands only in TxtCnpj. The alteration below does the same.
    CmdGravar.Click = [this] {
        keepNumber();
        safely([this] { Gravar(); });
    };
    CmdAlterar.Click = [this] {
        keepNumber();
        safely([this] { Alterar(); });
    };

    TxtCodigo.setHint("Digite o código do fornecedor ou Pressione <Enter> p/ sequencial aleatória.");
    TxtFornecedor.setHint("Digite aqui o nome do fornecedor ou Pressione <Enter> p/ consultar.");
    CmdPesquisa.setHint("Abre uma janela de consulta de fornecedores cadastrados.");
    wireNameBox();
    wireContactFields();
    address_.wire();
    // Given as functions, so that the value is read when the address block asks for it and belongs
    // to the record shown at that moment, not to the one at wiring time.
    address_.holdCity([this] { return shownValue("cidade"); });
    address_.holdDistrict([this] { return shownValue("bairro"); });
}

void FrmFornecedor::layout()
{
    setClientSize(9495, 5430);
    const std::pair<ui::Label*, const char*> captions[] = {{&LblUf, "Código.....:"},  {&LblDescricao, "Razão Soc..:"},
                                                           {&Label4, "Fantasia...:"}, {&Label2, "Inscrição..:"},
                                                           {&Label1, "Endereço...:"}, {&Label5, "Cidade.....:"},
                                                           {&Label6, "Bairro.....:"}, {&LblUf2, "Estado.:"},
                                                           {&LblCep, "Cep.:"},        {&Label10, "Telefone...:"},
                                                           {&Label11, "Fax.:"},       {&Label7, "Contato....:"},
                                                           {&Label34, "Email......:"}};
    for (auto [label, caption] : captions) {
        label->setCaption(caption);
        label->setFontName("Courier New");
    }
    const int left = 1560;
    // Places a caption and its box on one line; the caption sits 30 lower to line up with the
    // text, so a box at 510 has its caption at 540.
    auto row = [&](ui::Label& label, ui::Control& box, int y, int width) {
        label.move(120, y + 30, 1395, 255);
        box.move(left, y, width, 285);
    };
    row(LblUf, TxtCodigo, 120, 735);
    CmdPesquisa.move(2340, 90, 375, 345);
    row(LblDescricao, TxtFornecedor, 510, 5535);
    row(Label4, TxtFantasia, 900, 5535);
    OptCnpj.setCaption("CNPJ/");
    OptCnpj.move(105, 1320, 870, 255);
    OptCpf.setCaption("CPF");
    OptCpf.move(975, 1320, 720, 255);
    TxtCnpj.move(1710, 1290, CnpjBoxWidth, 285);
    TxtCnpj.setMask(CnpjMask);
    Label2.move(4080, 1320, 1395, 255);
    TxtInscricao.move(5520, 1290, 2535, 285);
    row(Label1, TxtEndereco, 1680, 6495);
    row(Label5, Txtcidade, 2070, 4335);
    CmdPesquisa1.move(5940, 2040, 375, 345);
    LblUf2.move(6420, 2100, 975, 255);
    LblEstado.move(7440, 2100, 495, 255);
    row(Label6, TxtBairro, 2460, 3135);
    CmdPesquisa2.move(4740, 2430, 375, 345);
    LblCep.move(5220, 2490, 615, 255);
    txtCep.move(5880, 2460, 1335, 285);
    row(Label10, TxtTelefone, 2850, 1695);
    CmdTelefoneR.move(3300, 2820, 375, 345);
    Label11.move(4080, 2880, 615, 255);
    TxtFax.move(4740, 2850, 1215, 285);
    row(Label7, TxtContato, 3240, 4335);
    row(Label34, TxtEmail, 3630, 4335);
    // The hint areas behind the number, CEP, phone and fax boxes.
    Label12.move(1710, 1290, CnpjBoxWidth + 120, 285 + 60);
    Label13.move(5880, 2460, 1335 + 120, 285 + 60);
    Label15.move(left, 2850, 1695 + 30, 285 + 60);
    Label14.move(4740, 2850, 1215 + 120, 285 + 60);
    TxtCodigo.setMaxLength(5);
    TxtFornecedor.setMaxLength(40);
    TxtFantasia.setMaxLength(40);
    TxtInscricao.setMaxLength(20);
    TxtEndereco.setMaxLength(50);
    TxtContato.setMaxLength(30);
    TxtEmail.setMaxLength(30);
    core::SetPhoneMask(TxtTelefone);
    TxtFax.setMask("####-####");
    // The three further phone numbers are fields of this register but are edited in FrmTelefoneF.
    // Their boxes must exist here to carry the values, so they are hidden and also placed below
    // the height of 5430, at 6000, 6390 and 6780.
    int hiddenTop = 6000;  // below the visible area
    for (ui::MaskEdBox* phone : {&TxtTelefoneT1, &TxtTelefoneT2, &TxtTelefoneT3}) {
        core::SetPhoneMask(*phone);
        phone->move(left, hiddenTop, 1695, 285);
        phone->setVisible(false);
        hiddenTop += 390;
    }
    // The list type is spelled out because the pointers are of different control types, from which
    // a bare braced list could not deduce a common one.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&cgccpf, &CmdPergunta, &StoredCnpj, &StoredCpf})
        hidden->setVisible(false);
    // Room for the 14 places of a CNPJ or the 11 of a CPF that validateNumber() puts here.
    cgccpf.setMaxLength(15);
    for (ui::TextBox* box : std::initializer_list<ui::TextBox*>{&TxtCodigo, &TxtFornecedor, &TxtFantasia, &TxtCnpj,
                                                                &TxtInscricao, &TxtEndereco, &Txtcidade, &TxtBairro,
                                                                &txtCep, &TxtTelefone, &TxtFax, &TxtContato, &TxtEmail})
        box->setFontName("Courier New");
    // Agrees with the CNPJ mask set above. It runs before wireContactFields() assigns the Click
    // handlers, so numberKindChosen() is not called from here.
    OptCnpj.setValue(true);
}

// Brings the number box into line with the record now shown. Both stored numbers are remembered
// first, then the mask of the right kind is set and the number written into it. With no key shown
// it stops after forgetting the previous record's numbers, so nothing of the last supplier
// lingers.
void FrmFornecedor::shownKeyChanged()
{
    numberKind_.forget();
    shownCnpj_.clear();
    shownCpf_.clear();
    if (shownKey().empty())
        return;
    // Has to come before the option is touched below: a Click on it runs numberKindChosen(), which
    // writes these remembered values back and would otherwise blank the stored number of the other
    // kind.
    shownCnpj_ = StoredCnpj.text();
    shownCpf_ = StoredCpf.text();
    // A stored supplier: its number shown in the mask of its kind.
    if (byCnpj()) {
        TxtCnpj.setMask(CnpjMask);
        if (!StoredCnpj.text().empty())
            TxtCnpj.setText(StoredCnpj.text());
    } else {
        // The mask is set even when no number is stored; the box then shows the empty mask, and
        // that text is what keepNumber() copies at the end.
        TxtCnpj.setMask(CpfMask);
        // Only OptCnpj is bound to a column, so the CPF option has to be switched on by hand.
        OptCpf.setValue(true);
        if (!StoredCpf.text().empty())
            TxtCnpj.setText(StoredCpf.text());
    }
    // What an alteration compares the number with is what the box shows,
    // as Alterar hands it to the stored field.
    keepNumber();
}

// The options empty nothing themselves, so the number box, which is no
// field of the register, is emptied with the fields.
void FrmFornecedor::LimpaCampos()
{
    RegisterWindow::LimpaCampos();
    // Giving the box its own mask again is what empties it, while the kind stays the same. The
    // mask is read after the base call, so the one blanked is the one in force once the options
    // have been reset.
    TxtCnpj.setMask(TxtCnpj.mask());
    forgetNumbers();
}

void FrmFornecedor::LimpaCamposFoco()
{
    RegisterWindow::LimpaCamposFoco();
    TxtCnpj.setMask(TxtCnpj.mask());
    forgetNumbers();
}

// Once the remembered numbers are gone, numberKindChosen() writes an empty text into the stored
// box of the kind not chosen, as a new supplier needs.
void FrmFornecedor::forgetNumbers()
{
    numberKind_.forget();
    shownCnpj_.clear();
    shownCpf_.clear();
}

// Runs when an option is clicked. Say a supplier was shown with one CNPJ, another was typed over
// it, and then CPF is clicked: leaving the box had copied the typed CNPJ into StoredCnpj, and the
// last statement puts the original back.
void FrmFornecedor::numberKindChosen(const char* mask)
{
    numberKind_.choose(mask, TxtCodigo.text());
    // Only the number of the kind chosen is written: the other kind's goes
    // back to what the record showed, whatever was typed under it.
    (byCnpj() ? StoredCpf : StoredCnpj).setText(byCnpj() ? shownCpf_ : shownCnpj_);
}

// Copies the text exactly as the box shows it, punctuation and open places included, and leaves
// the stored box of the other kind alone. The duplicate check relies on this form, since it seeks
// with the box's text unchanged.
void FrmFornecedor::keepNumber()
{
    (byCnpj() ? StoredCnpj : StoredCpf).setText(TxtCnpj.text());
}

// --- Legal name ------------------------------------------------------------------

void FrmFornecedor::wireNameBox()
{
    TxtFornecedor.Change = [this] {
        if (!TxtFornecedor.text().empty()) {
            properCaseAtEnd(TxtFornecedor);
            return;
        }
        // Deleting the whole name starts over; the screen's own emptying is already clearing.
        if (activeControl() == &TxtFornecedor)
            safely([this] { Limpar(); });
    };
    TxtFornecedor.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtFornecedor, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            // Zeroing the code swallows the key, so the box itself does nothing more with Enter.
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
}

// Enter in the legal name has four outcomes: an empty box opens the lookup, a registered name
// shows its supplier, a new name with a code moves on to the trade name, and a new name without a
// code is refused and the screen cleared.
void FrmFornecedor::nameEnter()
{
    if (TxtFornecedor.text().empty()) {
        TxtCodigo.setText("");
        // Cleared first so that closing the lookup without a choice leaves it empty; a code from
        // an earlier hand-over would otherwise be taken for the choice.
        core::SelectedSupplierCode.clear();
        ui::form<PesquisaFornecedor>().show(ui::Modal);
        TxtCodigo.setText(core::SelectedSupplierCode);
        if (TxtCodigo.text().empty()) {
            TxtCodigo.setFocus();
            return;
        }
        if (!seekKey({TxtCodigo.text()}))
            return;
        MostraDados();
        setState(State::Shown);
        TxtFantasia.setFocus();
        return;
    }
    // Kept aside because showing the record found can overwrite the box with the stored spelling.
    const std::string typed = TxtFornecedor.text();
    if (seekDescription(typed)) {
        showFound();
        TxtFornecedor.setText(typed);  // the name stays as typed
        TxtFantasia.setFocus();
        return;
    }
    if (!TxtCodigo.text().empty()) {
        TxtFantasia.setFocus();
        return;
    }
    say(16, spec().messages.keyFirst, false);
    TxtFornecedor.setText("");
    // Called explicitly because the Change handler clears the screen only while the name box is
    // the active control.
    Limpar();
}

// --- Number, contact fields --------------------------------------------------------

void FrmFornecedor::wireContactFields()
{
    TxtFantasia.setHint("Digite aqui o nome fantasia do fornecedor.");
    TxtInscricao.setHint("Digite aqui o nº da inscrição do fornecedor.");
    TxtEndereco.setHint("Digite aqui o endereço.");
    TxtContato.setHint("Digite aqui o nome do contato c/ o fornecedor.");
    TxtEmail.setHint("Digite aqui o email do fornecedor.");
    CmdTelefoneR.setHint("Clique aqui p/ digitar mais nº de telefone.");
    Label12.setHint("Digite aqui o nº do C.N.P.J. ou o C.P.F. do fornecedor.");
    Label13.setHint("Digite aqui o cep.");
    Label14.setHint("Digite aqui o nº do fax.");
    Label15.setHint("Digite aqui o nº do telefone.");
    OptCnpj.setHint("Clique aqui p/ habilitar a digitação do C.N.P.J. do fornecedor.");
    OptCpf.setHint("Clique aqui p/ habilitar a digitação do C.P.F. do fornecedor.");

    // The options change only the mask and the width of the number box;
    // the option chosen clicked again changes nothing.
    OptCnpj.Click = [this] {
        numberKindChosen(CnpjMask);
        TxtCnpj.setWidth(CnpjBoxWidth);
    };
    OptCpf.Click = [this] {
        numberKindChosen(CpfMask);
        TxtCnpj.setWidth(CpfBoxWidth);
    };
    for (ui::OptionButton* option : {&OptCnpj, &OptCpf})
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                TxtCnpj.setFocus();
            }
        };

    // Together with the gated boxes below this forms a chain: entering the e-mail on an empty
    // screen sends the focus to the trade name, which passes it on to the legal name.
    TxtFantasia.GotFocus = [this] {
        if (TxtFornecedor.text().empty()) {
            TxtFornecedor.setFocus();
            return;
        }
        paintFocused(TxtFantasia);
    };
    // The later boxes open once the trade name holds text. -1: the whole
    // text selected; otherwise the caret's place.
    auto gated = [this](ui::TextBox& box, int caret) {
        // The caret setting is copied, while the box is held by reference to the control itself,
        // which outlives this helper.
        box.GotFocus = [this, &box, caret] {
            if (TxtFantasia.text().empty()) {
                TxtFantasia.setFocus();
                return;
            }
            paintFocused(box);
            if (caret >= 0) {
                box.setSelStart(caret);
                box.setSelLength(0);
            }
        };
    };
    gated(TxtCnpj, 0);
    gated(TxtInscricao, -1);
    gated(TxtEndereco, -1);
    gated(TxtFax, 1);
    gated(TxtContato, -1);
    gated(TxtEmail, -1);
    TxtTelefone.GotFocus = [this] {
        if (TxtFantasia.text().empty()) {
            TxtFantasia.setFocus();
            return;
        }
        paintFocused(TxtTelefone);
        // The caret goes to the start only while no digit is typed; a phone already filled keeps
        // the selection paintFocused() left.
        if (TxtTelefone.text() == NoPhone) {
            TxtTelefone.setSelStart(0);
            TxtTelefone.setSelLength(0);
        }
    };

    enum class Case { AsTyped, Capitals, Small };
    struct Step {
        ui::TextBox* box;
        ui::Control* next;
        Case letters;
    };
    // The order Enter follows. The address leads to Txtcidade, where the address block takes over
    // and comes back at TxtTelefone, its afterBlock. The e-mail has no next box and goes to
    // whichever of the save and alter buttons is enabled.
    const Step steps[] = {{&TxtFantasia, &OptCnpj, Case::AsTyped},       {&TxtCnpj, &TxtInscricao, Case::AsTyped},
                          {&TxtInscricao, &TxtEndereco, Case::Capitals}, {&TxtEndereco, &Txtcidade, Case::AsTyped},
                          {&TxtTelefone, &TxtFax, Case::AsTyped},        {&TxtFax, &TxtContato, Case::AsTyped},
                          {&TxtContato, &TxtEmail, Case::AsTyped},       {&TxtEmail, nullptr, Case::Small}};
    for (const Step& s : steps) {
        const bool masked = dynamic_cast<ui::MaskEdBox*>(s.box) != nullptr;
        // The step is captured by copy because the table is local and gone by the time a key is
        // pressed.
        s.box->KeyPress = [this, s, masked](int& keyAscii) {
            // Codes below 32 are control keys such as Enter and Backspace and must pass unchanged;
            // the conversion works on code points, so accented letters are changed as well.
            if (keyAscii >= 32 && s.letters == Case::Capitals)
                keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
            if (keyAscii >= 32 && s.letters == Case::Small)
                keyAscii = static_cast<int>(ui::utf8::lower(static_cast<char32_t>(keyAscii)));
            if (!masked)
                dropLeadingSpace(*s.box, keyAscii);
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            if (s.next)
                s.next->setFocus();
            else if (CmdGravar.enabled())
                CmdGravar.setFocus();
            else if (CmdAlterar.enabled())
                CmdAlterar.setFocus();
        };
    }
    for (ui::TextBox* box : {&TxtFantasia, &TxtEndereco, &TxtContato})
        box->Change = [box] { properCaseAtEnd(*box); };
    // The number left in the box is the one the register compares with what
    // the record showed: a number typed over a shown supplier is typing the
    // code box keeps the record for.
    TxtCnpj.LostFocus = [this] {
        // Validation goes first because it can switch to another supplier; the copy then takes
        // whatever number the box holds in the end.
        safely([this] { validateNumber(); });
        keepNumber();
    };

    CmdTelefoneR.Click = [this] {
        if (TxtFantasia.text().empty()) {
            TxtFantasia.setFocus();
            return;
        }
        // The dialog works on the hidden boxes themselves, so what it leaves there is saved with
        // the supplier's other fields.
        ui::form<FrmTelefoneF>().edit(TxtTelefoneT1, TxtTelefoneT2, TxtTelefoneT3);
        TxtFax.setFocus();
    };
}

// Judges the number as the box is left. A valid one is only checked for duplicates; one the clerk
// chose to pass in spite of the warning is checked too, and the inscription box is then
// highlighted; in other cases nothing follows.
void FrmFornecedor::validateNumber()
{
    paintNormal(TxtCnpj);
    const bool cnpj = TxtCnpj.mask() == CnpjMask;
    cgccpf.setText(places(TxtCnpj.text(), cnpj));
    // A box partly typed or of zeros only is questioned like a wrong number;
    // one not passed stays in the box for mending.
    const core::TaxIdLeave leave = core::LeaveTaxIdBox(TxtCnpj, [this, cnpj] {
        say(68,
            cnpj ? "( CNPJ Informado não está Correto ) Você deseja passar o CNPJ mesmo assim?"
                 : "( Cpf Informado não está Correto ) Você deseja passar o CPF mesmo assim?",
            true);
        return core::MessageAnswer == 6;
    });
    // Does not return here, but the next test does, so a number is checked for duplicates once on
    // either path.
    if (leave == core::TaxIdLeave::Valid)
        checkDuplicate();
    if (leave != core::TaxIdLeave::Passed)
        return;
    checkDuplicate();
    TxtInscricao.setForeColor(ui::colors::White);
    TxtInscricao.setBackColor(ui::colors::Blue);
}

// Looks for another supplier with the same number and, if there is one, shows that supplier in
// place of what was being typed.
void FrmFornecedor::checkDuplicate()
{
    const bool cnpj = TxtCnpj.mask() == CnpjMask;
    // Each kind has its own index, so it must be chosen before the seek.
    Duplicates.setIndex(cnpj ? "fornecedor4" : "fornecedor5");
    Duplicates.seek("=", {rt::Value(TxtCnpj.text())});
    if (Duplicates.noMatch())
        return;
    const rt::Value holder = Duplicates.field("codigo");
    // A null code is read as empty text, so the comparison below works on plain strings.
    const std::string code = holder.isNull() ? std::string() : holder.toText();
    // Finding the supplier being edited is no duplicate; without this test each visit to its own
    // number would raise the warning.
    if (code == TxtCodigo.text())
        return;
    say(16,
        cnpj ? "Atenção!!! Já existe um fornecedor com este C.N.P.J. VERIFIQUE!!!"
             : "Atenção!!! Já existe um fornecedor com este C.P.F. VERIFIQUE!!!",
        true);
    // If the holder's code cannot be found through the register's key, the typed data stays on the
    // screen after the warning.
    if (!seekKey({code}))
        return;
    MostraDados();
    setState(State::Shown);
    TxtInscricao.setForeColor(ui::colors::White);
    TxtInscricao.setBackColor(ui::colors::Blue);
}

}  // namespace registries
