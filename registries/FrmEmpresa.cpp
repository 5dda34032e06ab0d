/*
 * Builds the company register on top of core::RegisterWindow, which is given a spec tying screen
 * controls to the columns of table Empresa. The constructor lays out the window, fills the spec,
 * calls setup, then attaches the behaviour peculiar to this screen. Focus is gated step by step:
 * the trade name needs a legal name, and the document and street boxes need a trade name. City,
 * district and CEP are handed to address_, which asks its questions through the hidden CmdPergunta
 * button. Questions and lookups pass their results through globals in core, so these must be set
 * or cleared before a call and read straight after it.
 */
#include "registries/FrmEmpresa.h"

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
#include "tools/FrmHelp.h"

namespace registries {

namespace {
// The initialiser runs at program start and files the window under its name, the way
// PesquisaEmpresa is opened by name below. The lambda puts off touching the form until somebody
// opens it.
const bool registered = core::RegisterWindow("FrmEmpresa", [] { ui::form<FrmEmpresa>().show(ui::Modal); });

// These are the texts of masked boxes with nothing typed, and serve as emptyText in the field
// list. Each must keep the punctuation of its box's mask: "__.___.___/____-__" goes with
// "##.###.###/####-##", and "____-____" with "####-####". Change a mask and its constant together.
constexpr const char* NoCnpj = "__.___.___/____-__";
constexpr const char* NoPhone = "(__)____-____";
constexpr const char* NoFax = "____-____";

// The fourteen digit places of a CNPJ typed into the mask "##.###.###/####-##".
std::string cnpjPlaces(const std::string& masked)
{
    // The cuts below rely on the full 18 characters; a shorter text comes back unchanged, since
    // substr throws when its start lies past the end.
    if (masked.size() < 18)
        return masked;
    // Skips the punctuation at positions 2, 6, 10 and 15, so "12.345.678/0001-95" gives
    // "12345678000195". Places not yet typed come through as underscores, so the result is not
    // necessarily all digits.
    return masked.substr(0, 2) + masked.substr(3, 3) + masked.substr(7, 3) + masked.substr(11, 4)
           + masked.substr(16, 2);
}
}  // namespace

// The address block receives this window's own controls and tables, and the lambda gives it a
// Yes/No question without knowing the window. The lambda is only stored at this point; CmdPergunta
// gets its Click further down, before the clerk can reach the block.
FrmEmpresa::FrmEmpresa()
    : core::RegisterWindow("FrmEmpresa"),
      address_(
          {Txtcidade, TxtBairro, txtCep, LblEstado, CmdPesquisa1, CmdPesquisa2, TxtFantasia, CityTable, DistrictTable},
          {.afterBlock = &TxtBanco, .trimCityForDistricts = true, .supplierRegistration = false}, SuppressCompletion,
          [this](const std::string& question) {
              // The text goes in before the press, because Click reads MessageText. The answer is
              // then read from MessageAnswer at once, before another question can overwrite it; 6
              // is Yes.
              core::MessageText = question;
              CmdPergunta.press();
              return core::MessageAnswer == 6;
          })
{
    layout();
    useTable("Cidade", "cidade2", CityTable);
    useTable("Bairro", "Bairro2", DistrictTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Empresas";
    spec.windowHint = "Tela para cadastramento de empresas.";
    spec.table = "Empresa";
    spec.keyIndex = "Empresa1";
    spec.descriptionIndex = "empresa2";
    const std::string emptyCode = "O campo do código do empresa não deve ficar vazio.";
    const std::string emptyName = "O campo referente a razão social da empresa não deve ficar vazio.";
    const std::string emptyTrade = "O campo referente a fantasia da empresa não deve ficar vazio.";
    // Only code, legal name and trade name carry refusal texts for an empty box. The state and the
    // bank, agency and account descriptions come from labels, so the clerk cannot type them
    // directly, yet they are stored in the company's row beside the codes.
    spec.fields = {
        {.name = "codigo", .control = &TxtCodigo, .emptyOnSave = emptyCode, .emptyOnAlter = emptyCode},
        {.name = "Empresa", .control = &TxtEmpresa, .emptyOnSave = emptyName, .emptyOnAlter = emptyName},
        {.name = "abreviacao", .control = &TxtFantasia, .emptyOnSave = emptyTrade, .emptyOnAlter = emptyTrade},
        {.name = "endereco", .control = &TxtEndereco},
        {.name = "bairro", .control = &TxtBairro},
        {.name = "cidade", .control = &Txtcidade},
        {.name = "uf", .control = &LblEstado},
        {.name = "cep", .control = &txtCep, .emptyText = AddressBlock::ClearedCep},
        {.name = "cgc", .control = &TxtCnpj, .emptyText = NoCnpj},
        {.name = "inscricao", .control = &TxtInscricao},
        {.name = "telefone", .control = &TxtTelefone, .emptyText = NoPhone},
        {.name = "fax", .control = &TxtFax, .emptyText = NoFax},
        {.name = "banco", .control = &TxtBanco},
        {.name = "descbanco", .control = &LblDescBanco},
        {.name = "agencia", .control = &TxtAgencia},
        {.name = "descagencia", .control = &LblDescAgencia},
        {.name = "conta", .control = &TxtConta},
        {.name = "descconta", .control = &LblDescConta},
    };
    spec.keyFields = {"codigo"};
    spec.descriptionFields = {"Empresa"};
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.codeWidth = 3;
    spec.series = "Empresa";
    spec.messages.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novas empresas.";
    // The same global carries the code handed back to a caller and the choice made in the lookup
    // list. Code that opens the list itself has to clear it first, as nameEnter does.
    spec.handOver = &core::SelectedCompanyCode;
    spec.handOverField = "codigo";
    spec.showLookup = [] { core::OpenWindow("PesquisaEmpresa"); };
    spec.lookupVariable = &core::SelectedCompanyCode;
    spec.lookupField = "codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup.focusWhenFound = &TxtEmpresa;
    spec.descriptionFoundFocus = &TxtFantasia;
    spec.helpPicture = &Image1;
    spec.helpTopic = "Empresa";
    spec.showHelp = tools::ShowHelp;
    spec.asksPermission = false;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome "
                                    "de um empresa já cadastrado no sistema "
                                    "com outro código. VERIFIQUE!!!";
    // Copies the text as it stands now, so this line must stay below the assignment to
    // duplicateOnSave.
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou "
                                 "modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o "
                                  "codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    // nameEnter reads this text back through spec() when a new name is entered with no code in the
    // box.
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do empresa de um registro novo.";
    setup(spec);

    // The tab order runs through the frame, then the buttons from right to left.
    int tab = 0;
    // The 25 controls here take indexes 0 to 24 in the order listed. A control added to the window
    // needs its place in this list, or its tab index will not follow the sequence.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &CmdPesquisa,  &TxtEmpresa, &TxtFantasia,  &TxtCnpj,   &TxtInscricao, &TxtTelefone,
             &TxtFax,    &TxtEndereco,  &Txtcidade,  &CmdPesquisa1, &TxtBairro, &CmdPesquisa2, &txtCep,
             &TxtBanco,  &CmdPesquisa3, &TxtAgencia, &CmdPesquisa4, &TxtConta,  &CmdPesquisa5, &CmdFechar,
             &CmdLimpar, &CmdExcluir,   &CmdAlterar, &CmdGravar})
        c->setTabIndex(tab++);
    // The two hidden controls take the last indexes, 25 and 26, so they do not split the visible
    // sequence.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&CmdPergunta, &cgccpf})
        c->setTabIndex(tab++);

    Load += [this] {
        if (loaded())
            txtCep.setText(AddressBlock::ClearedCep);
    };
    CmdPergunta.Click = [this] { ask(core::MessageText, true); };

    TxtCodigo.setHint("Digite o código da empresa ou Pressione <Enter> p/ "
                      "sequencial aleatória.");
    TxtEmpresa.setHint("Digite aqui o nome da empresa ou Pressione <Enter> p/ consultar.");
    CmdPesquisa.setHint("Abre uma janela de consulta de empresas cadastrados.");
    wireNameBox();
    wireDocumentFields();
    address_.wire();
    // The block gets functions, not values, because the city and district held by the company on
    // screen change with each record shown.
    address_.holdCity([this] { return shownValue("cidade"); });
    address_.holdDistrict([this] { return shownValue("bairro"); });
    wireBankData();
}

void FrmEmpresa::layout()
{
    setClientSize(8175, 6390);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 7935, 5100);
    // "Endereço" stands twice on purpose of layout: Label8 sits on a row of its own as the heading
    // of the address part, Label9 beside the street box. Label14 is likewise the heading of the
    // bank part.
    const std::pair<ui::Label*, const char*> captions[] = {
        {&Label1, "Codigo"},    {&Label2, "Razão Social"},     {&Label3, "Fantasia"}, {&Label4, "CNPJ"},
        {&Label5, "Inscrição"}, {&Label6, "Telefone"},         {&Label7, "Fax"},      {&Label8, "Endereço"},
        {&Label9, "Endereço"},  {&Label10, "Cidade"},          {&Label11, "Estado"},  {&Label12, "Bairro"},
        {&Label13, "Cep"},      {&Label14, "Dados Bancários"}, {&Label15, "Banco"},   {&Label16, "Agência"},
        {&Label17, "Conta"}};
    for (auto [label, caption] : captions)
        label->setCaption(caption);

    // Each row is set from the top of its box: the label lies 30 lower and the lookup button 30
    // higher. Here the box is at 270, the label at 300 and the button at 240; keep these offsets
    // when moving a row.
    Label1.move(120, 300, 1215, 255);
    TxtCodigo.move(1440, 270, 615, 285);
    CmdPesquisa.move(2100, 240, 375, 345);
    Image1.move(7440, 240, 360, 360);
    Label2.move(120, 690, 1215, 255);
    TxtEmpresa.move(1440, 660, 5535, 285);
    TxtEmpresa.setMaxLength(40);
    Label3.move(120, 1050, 1215, 255);
    TxtFantasia.move(1440, 1020, 3495, 285);
    TxtFantasia.setMaxLength(25);
    Label4.move(120, 1410, 1215, 255);
    TxtCnpj.move(1440, 1380, 2295, 285);
    TxtCnpj.setMask("##.###.###/####-##");
    Label5.move(3900, 1410, 1095, 255);
    TxtInscricao.move(5040, 1380, 2535, 285);
    TxtInscricao.setMaxLength(20);
    Label6.move(120, 1770, 1215, 255);
    TxtTelefone.move(1440, 1740, 1695, 285);
    core::SetPhoneMask(TxtTelefone);
    Label7.move(3900, 1770, 1095, 255);
    TxtFax.move(5040, 1740, 1215, 285);
    TxtFax.setMask("####-####");
    Label8.move(120, 2160, 2415, 255);
    Label9.move(120, 2490, 1215, 255);
    TxtEndereco.move(1440, 2460, 6255, 285);
    TxtEndereco.setMaxLength(50);
    Label10.move(120, 2850, 1215, 255);
    Txtcidade.move(1440, 2820, 4335, 285);
    CmdPesquisa1.move(5820, 2790, 375, 345);
    Label11.move(6300, 2850, 735, 255);
    LblEstado.move(7080, 2850, 495, 255);
    Label12.move(120, 3210, 1215, 255);
    TxtBairro.move(1440, 3180, 3135, 285);
    CmdPesquisa2.move(4620, 3150, 375, 345);
    Label13.move(5100, 3210, 495, 255);
    txtCep.move(5640, 3180, 1335, 285);
    Label14.move(120, 3600, 2415, 255);
    Label15.move(120, 3930, 1215, 255);
    TxtBanco.move(1440, 3900, 495, 285);
    TxtBanco.setMaxLength(3);
    CmdPesquisa3.move(1980, 3870, 375, 345);
    LblDescBanco.move(2460, 3930, 1815, 255);
    Label16.move(4380, 3930, 855, 255);
    TxtAgencia.move(5280, 3900, 1335, 285);
    TxtAgencia.setMaxLength(10);
    CmdPesquisa4.move(6660, 3870, 375, 345);
    // The agency's description goes under its box, as the row is nearly full: the button ends at
    // 7035 in a frame 7935 wide. That is why the account row starts 720 lower instead of the usual
    // 360.
    LblDescAgencia.move(5280, 4260, 2535, 255);
    Label17.move(120, 4650, 1215, 255);
    TxtConta.move(1440, 4620, 1935, 285);
    TxtConta.setMaxLength(15);
    CmdPesquisa5.move(3420, 4590, 375, 345);
    LblDescConta.move(3900, 4650, 3855, 255);
    CmdPergunta.setVisible(false);
    cgccpf.setVisible(false);
    // Room enough for the 14 characters cnpjPlaces returns for a full mask.
    cgccpf.setMaxLength(15);
    for (ui::TextBox* box : std::initializer_list<ui::TextBox*>{
             &TxtCodigo, &TxtEmpresa, &TxtFantasia, &TxtCnpj, &TxtInscricao, &TxtTelefone, &TxtFax, &TxtEndereco,
             &Txtcidade, &TxtBairro, &txtCep, &TxtBanco, &TxtAgencia, &TxtConta})
        box->setFontName("Courier New");
}

// The base clears first, so the white background set afterwards is the one that remains on the
// agency box.
void FrmEmpresa::LimpaCampos()
{
    RegisterWindow::LimpaCampos();
    TxtAgencia.setBackColor(ui::colors::White);
}

void FrmEmpresa::LimpaCamposFoco()
{
    RegisterWindow::LimpaCamposFoco();
}

// --- Legal name
// ------------------------------------------------------------------

void FrmEmpresa::wireNameBox()
{
    TxtEmpresa.Change = [this] {
        // Text goes through proper casing and ends there; only an emptied box reaches the clearing
        // below.
        if (!TxtEmpresa.text().empty()) {
            properCaseAtEnd(TxtEmpresa);
            return;
        }
        // Deleting the whole name drops the company from the screen. When the
        // screen empties the box itself it is already clearing.
        if (activeControl() == &TxtEmpresa)
            safely([this] { Limpar(); });
    };
    TxtEmpresa.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtEmpresa, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
}

// Shows the company whose code is already in TxtCodigo and moves the focus to next. When no row
// has that code it returns silently, leaving screen, state and focus as they were.
void FrmEmpresa::showByCode(ui::Control& next)
{
    if (!seekKey({TxtCodigo.text()}))
        return;
    MostraDados();
    setState(State::Shown);
    next.setFocus();
}

// Enter in the name box has four outcomes: an empty box opens the lookup list, a registered name
// shows its company, an unknown name with a code goes on as a new company, and an unknown name
// without a code is refused and the screen cleared.
void FrmEmpresa::nameEnter()
{
    if (TxtEmpresa.text().empty()) {
        TxtCodigo.setText("");
        // Without this, a code left by an earlier save or lookup would pass for a choice when the
        // list is closed with nothing chosen.
        core::SelectedCompanyCode.clear();
        core::OpenWindow("PesquisaEmpresa");
        TxtCodigo.setText(core::SelectedCompanyCode);
        if (TxtCodigo.text().empty()) {
            TxtCodigo.setFocus();
            return;
        }
        showByCode(TxtFantasia);
        return;
    }
    // Copied before the search, because showing the record found also fills the name box.
    const std::string typed = TxtEmpresa.text();
    if (seekDescription(typed)) {
        showFound();
        TxtEmpresa.setText(typed);  // the name stays as typed
        TxtFantasia.setFocus();
        return;
    }
    // A code in the box means the clerk has already begun a record, so the unknown name is
    // accepted and work continues at the trade name.
    if (!TxtCodigo.text().empty()) {
        TxtFantasia.setFocus();
        return;
    }
    say(16, spec().messages.keyFirst, false);
    TxtEmpresa.setText("");
    Limpar();
}

// --- Trade name, CNPJ, inscription, phone, fax, street
// ----------------------------

void FrmEmpresa::wireDocumentFields()
{
    TxtFantasia.setHint("Digite aqui o nome fantasia da empresa.");
    TxtInscricao.setHint("Digite aqui o nº da inscrição da empresa.");
    TxtEndereco.setHint("Digite aqui o endereço.");

    // Together with the gate below this sends the focus back in two hops: on an empty screen,
    // entering the street box leads to TxtFantasia, whose own handler passes it on to TxtEmpresa.
    TxtFantasia.GotFocus = [this] {
        if (TxtEmpresa.text().empty()) {
            TxtEmpresa.setFocus();
            return;
        }
        paintFocused(TxtFantasia);
    };
    TxtFantasia.LostFocus = [this] {
        // Left empty under a name, it stays marked as the box to fill.
        if (TxtFantasia.text().empty() && !TxtEmpresa.text().empty())
            return;
        paintNormal(TxtFantasia);
    };

    // The boxes after the trade name open once it holds text.
    auto gated = [this](ui::TextBox& box, int caret) {
        // box is captured by reference to the window's member, not to a local, so it stays valid
        // after wireDocumentFields returns.
        box.GotFocus = [this, &box, caret] {
            if (TxtFantasia.text().empty()) {
                TxtFantasia.setFocus();
                return;
            }
            // A negative caret marks a plain box, painted the usual way. Otherwise the caret is
            // placed by hand with nothing selected; for the phone, 1 puts it just past the opening
            // bracket of "(__)____-____".
            if (caret < 0) {
                paintFocused(box);
                return;
            }
            box.setForeColor(ui::colors::White);
            box.setBackColor(ui::colors::Blue);
            box.setSelStart(caret);
            box.setSelLength(0);
        };
    };
    gated(TxtCnpj, 0);
    gated(TxtInscricao, -1);
    gated(TxtTelefone, 1);
    gated(TxtFax, 1);
    gated(TxtEndereco, -1);

    // Enter walks on in the tab order of the block.
    const std::pair<ui::TextBox*, ui::TextBox*> order[] = {{&TxtFantasia, &TxtCnpj},      {&TxtCnpj, &TxtInscricao},
                                                           {&TxtInscricao, &TxtTelefone}, {&TxtTelefone, &TxtFax},
                                                           {&TxtFax, &TxtEndereco},       {&TxtEndereco, &Txtcidade}};
    for (auto [box, next] : order) {
        // Settled once while wiring, not at each key. Masked boxes skip dropLeadingSpace, as their
        // text is never without its mask characters.
        const bool masked = dynamic_cast<ui::MaskEdBox*>(box) != nullptr;
        const bool capitals = box == &TxtInscricao;
        box->KeyPress = [box, next, masked, capitals](int& keyAscii) {
            // Codes below 32 are control keys such as Backspace and Enter, and must pass
            // unchanged; only printable characters are turned into capitals.
            if (capitals && keyAscii >= 32)
                keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
            if (!masked)
                dropLeadingSpace(*box, keyAscii);
            if (keyAscii == ui::Key::Enter) {
                // Zeroing the code consumes the key, so the box does not handle Enter as well.
                keyAscii = 0;
                next->setFocus();
            }
        };
    }
    TxtFantasia.Change = [this] { properCaseAtEnd(TxtFantasia); };
    TxtEndereco.Change = [this] { properCaseAtEnd(TxtEndereco); };
    TxtCnpj.LostFocus = [this] { validateCnpj(); };
}

// Runs whenever the CNPJ box loses the focus. It restores the normal colours first, so they are
// right whatever the check decides, and copies the bare places into the hidden cgccpf; the check
// itself is given the masked box.
void FrmEmpresa::validateCnpj()
{
    paintNormal(TxtCnpj);
    cgccpf.setText(cnpjPlaces(TxtCnpj.text()));
    // A box partly typed or of zeros only is questioned like a wrong number;
    // one not passed stays in the box for mending.
    const core::TaxIdLeave leave = core::LeaveTaxIdBox(TxtCnpj, [this] {
        say(68,
            "( Cgc Informado não está Correto ) Você deseja gravar o Cgc mesmo "
            "assim?",
            true);
        // say leaves the reply in the global MessageAnswer; Yes (6) lets the questioned number
        // stand.
        return core::MessageAnswer == 6;
    });
    // The focus is moved on from here only when the number passed; for other results this method
    // leaves it alone.
    if (leave == core::TaxIdLeave::Passed)
        TxtInscricao.setFocus();
}

}  // namespace registries
