/*
 * Runs the customer register: builds the window, shows a stored customer in its boxes, and
 * inserts, alters or deletes the row. A command first checks the boxes and gets a manager's
 * consent, then writes inside a transaction and clears the screen. The boxes are the working copy:
 * rowValues turns them into field values for both kinds of write and for the snapshot taken when a
 * customer is shown, which later tells what the clerk changed. CustomerTable is one shared cursor,
 * so a seek must come right before the code that reads or edits its current row.
 * SelectedCustomerCode carries the chosen customer between windows.
 */
#include "customers/FrmCliente.h"

#include <cmath>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/AuthorisationPrompt.h"
#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Consent.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/PesquisaCliente.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/print/FontMetrics.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

// The bool exists so that its initialiser can run: it files, under the window's name, a callback
// that shows the form modally.
const bool registered = core::RegisterWindow("FrmCliente", [] { ui::form<FrmCliente>().show(ui::Modal); });

constexpr const char* EmptyPhone = "(__)____-____";
constexpr const char* EmptyFax = "____-____";
// The first of the nine digits is already a 0 here, so a cleared Cep box differs from an empty
// ###.###-### mask.
constexpr const char* ClearedCep = "0__.___-___";
// Must match the blank form of the ##/##/#### mask character for character: an empty date is
// recognised by comparing the whole box text with this one.
constexpr const char* EmptyDate = "__/__/____";
// Fits the person's mask only; clearRecord sets that mask before writing this text.
constexpr const char* EmptyCpf = "___.___.___-__";
constexpr const char* DuplicateName = "Atenção!!! Você esta tentando gravar o nome de um cliente já cadastrado no "
                                      "sistema com outro código. VERIFIQUE!!!";
constexpr const char* LevelRefused = "Atenção!!! Seu nível não dá acesso a esta operação. Contate a gerência.";
// Codes are six digits.
constexpr std::int32_t HighestCode = 999999;
constexpr const char* NoFreeCodes = "Atenção!!! Não há mais códigos livres para clientes.";

// Reads a field of the cursor's current row, with Null as an empty string, so the result can be
// compared directly with the text of a box.
std::string text(const db::Recordset& rs, const std::string& field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// A value that will go into a field, or the reason it cannot.
struct FieldValue {
    // The column name as the table knows it; GravaDados and AlteraDados pass it unchanged to the
    // recordset.
    std::string field;
    // Null has two meanings, told apart by the fault: with no fault it is a Null to be stored,
    // with one it only fills the place of a value that could not be read.
    rt::Value value;
    // Empty means the value may be written. An insert is stopped by a fault and shows its text to
    // the clerk; an alteration drops the entry through writable.
    std::string fault{};
};

// A date box's text as a stored date: Null for the empty mask, a fault for
// text that is no real day (the box checks only on Enter).
FieldValue dateValue(const std::string& field, const std::string& boxText)
{
    // The empty mask is tested before the conversion, because both it and an impossible date end
    // as Null. So "__/__/____" gives Null without a fault, and 31/02/2020 gives Null with one.
    if (boxText == EmptyDate)
        return {field, rt::Value()};
    rt::Value date = core::TextToAnyDateOrNull(boxText);
    if (date.isNull())
        return {field, rt::Value(), "Data inválida no campo " + field + ": " + boxText};
    return {field, date};
}

// The level of a user who may not alter or delete customers.
bool lowLevel(const std::string& level)
{
    // The level is compared as text, so callers turn the consent's number into a string first: 4
    // is refused, 3 is not.
    return level == "4" || level == "5" || level == "6";
}

// One consent per command, so that each is asked for under its own name. Gravar looks only at
// whether consent was accepted; Alterar and Excluir also look at the level that comes back.
const core::ConsentCommand InsertConsent{"FrmCliente.Gravar", core::ConsentPrompt::General};
const core::ConsentCommand AlterConsent{"FrmCliente.Alterar", core::ConsentPrompt::General};
const core::ConsentCommand DeleteConsent{"FrmCliente.Excluir", core::ConsentPrompt::General};

}  // namespace

// Builds the window in steps: controls first, then the tables and the register's description, and
// the handlers and tab order last. Click handlers are assigned, so they take the place of one set
// earlier, while the Load handler is added to those already there.
FrmCliente::FrmCliente() : core::RegisterWindow("FrmCliente")
{
    // Both bundles name the matching controls of an address in the same order, city, district,
    // Cep, state and phone, so code given a bundle can serve either address. The flag is true for
    // the work address, and the last pointer gives each its own click state.
    home_ = {&Txtcidade, &TxtBairro, &txtCep, &LblEstado, &TxtTelefone, false, &homeCityClick_};
    work_ = {&TxtCidade2, &TxtBairro2, &TxtCep2, &LblEstado2, &TxtTelefone2, true, &workCityClick_};

    layOut();
    // Tables used beside the customers, each with an index name and the recordset that will hold
    // it. MostraDados later seeks BlockTable through the same Bloqueio1 index.
    useTable("Cidade", "Cidade2", CityTable);
    useTable("Bairro", "Bairro2", DistrictTable);
    useTable("Usuario", "Usuario1", UserTable);
    useTable("Bloqueio", "Bloqueio1", BlockTable);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Clientes";
    spec.windowHint = "Tela para cadastramento de clientes.";
    spec.table = "Clientes";
    spec.keyIndex = "Cliente1";
    spec.fields = {{.name = "codigo", .control = &TxtCodigo}, {.name = "nome", .control = &TxtCliente}};
    spec.keyFields = {"codigo"};
    spec.keyEntry = core::KeyEntry::Custom;
    // Six is also the width given to PadCode and NextCode, the length limit of the code box and
    // the number of digits in HighestCode. They have to change together.
    spec.codeWidth = 6;
    // The commands here ask for consent themselves, through authorised.
    spec.asksPermission = false;
    setup(spec);

    // The command column at the right, as the window was designed.
    const std::pair<ui::CommandButton*, int> column[] = {
        {&CmdGravar, 120}, {&CmdAlterar, 1800}, {&CmdExcluir, 3480}, {&CmdLimpar, 5160}, {&CmdFechar, 6720}};
    // The buttons end at 9840 + 855 = 10695, which leaves 120 twips to the right edge of the 10815
    // wide client area.
    for (auto [button, top] : column)
        button->move(9840, top, 855, 855);
    CmdFechar.setCaption("Fechar");
    Mensagem.move(120, 7320, 9615, 285);
    Mensagem.setFontBold(true);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    CmdPesquisa.setHint("Abre uma janela de consulta de clientes cadastrados.");

    Load += [this] {
        // The window may already have been shut when this handler's turn comes; going on would
        // read the next code for a window that is gone.
        if (!loaded())
            return;
        txtCep.setText(ClearedCep);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(200);
        // Customer codes are six digits wherever they are typed: with the
        // last one issued, the clerk learns it before typing a new customer,
        // not at its save. The code is read as the window's tables are: one
        // that cannot be read is said once and the window shuts.
        if (!core::OpenTablesWithRetry([this] { BuscaCodigo(); })) {
            unload();
            return;
        }
        // The limit itself can still be issued: with 999999 next nothing is said, with 1000000 the
        // message appears.
        if (NextCustomerCode > HighestCode)
            say(16, NoFreeCodes, true);
    };

    // The button stays hidden, so this runs on a click raised from code: it puts the question
    // waiting in MessageText.
    CmdPergunta.Click = [this] { ask(core::MessageText, true); };
    CmdGravar.Click = [this] { safely([this] { Gravar(); }); };
    CmdAlterar.Click = [this] { safely([this] { Alterar(); }); };
    CmdExcluir.Click = [this] { safely([this] { Excluir(); }); };
    // Clearing touches only the screen: the stored customer is unchanged, and what was typed over
    // it is dropped.
    CmdLimpar.Click = [this] {
        buttonsOff();
        LimpaCampos();
    };
    CmdPesquisa.Click = [this] { safely([this] { Pesquisar(); }); };
    // Each tick flips the label, so stopping the timer may leave it lit. Code that stops the
    // blinking therefore hides the label as well.
    TmrBloqueio.Tick = [this] { LblBloqueio.setVisible(!LblBloqueio.visible()); };

    wireFields();
    wireAddresses();
    wirePerson();
    setTabOrder();
}

// --- Layout ----------------------------------------------------------------------

void FrmCliente::layOut()
{
    // Positions are in twips, 15 to a pixel at 96 dpi, so the client area is 721 by 512 pixels.
    setClientSize(10815, 7680);
    setHeight(8070);
    struct Place {
        ui::Control* control;
        const char* caption;
        int left, top, width, height;
    };
    // One row per visible control. A null caption leaves the control's caption as it was, which
    // suits text boxes, and an & marks the access key of a button.
    const Place places[] = {
        {&LblUf, "Código...:", 240, 285, 1035, 255},
        {&TxtCodigo, nullptr, 1320, 240, 855, 315},
        {&CmdPesquisa, nullptr, 2280, 240, 375, 315},
        {&Label4, "Nome....:", 2790, 285, 1005, 255},
        {&TxtCliente, nullptr, 3840, 240, 5775, 315},
        {&Label30, "Pessoa:", 240, 840, 795, 255},
        {&OptCpf, "Física", 1080, 800, 1290, 255},
        {&OptCnpj, "Jurídica", 1080, 1080, 1290, 255},
        {&Label29, "C.P.F.:", 2400, 765, 795, 255},
        {&Label12, nullptr, 3180, 660, 2295, 435},
        {&TxtCnpj, nullptr, 3240, 720, 1695, 315},
        {&Label2, "R.G........:", 5760, 765, 1275, 255},
        {&TxtInscricao, nullptr, 7080, 720, 2535, 315},
        {&Label31, "Data Nasc.:", 2400, 1245, 1155, 255},
        {&Label37, nullptr, 3540, 1140, 1335, 435},
        {&TxtDataNasc, nullptr, 3600, 1200, 1215, 315},
        {&Label32, "Profissão.:", 5280, 1245, 1155, 255},
        {&TxtProfissao, nullptr, 6480, 1200, 3135, 315},
        {&Label3, "Filiação.:", 240, 1605, 1035, 255},
        {&Label9, "Pai.:", 1320, 1605, 555, 255},
        {&TxtPai, nullptr, 1920, 1560, 4935, 315},
        {&Label8, "Mãe.:", 1320, 1965, 555, 255},
        {&TxtMae, nullptr, 1920, 1920, 4935, 315},
        {&Label18, "Raz. Soc..:", 2040, 1245, 1275, 255},
        {&TxtRazao, nullptr, 3600, 1560, 4935, 315},
        {&Label27, "Residencial", 240, 2280, 1575, 255},
        {&Label1, "Endereço.:", 240, 2685, 1035, 255},
        {&TxtEndereco, nullptr, 1320, 2640, 6135, 315},
        {&Label5, "Cidade...:", 240, 3045, 1035, 255},
        {&Txtcidade, nullptr, 1320, 3000, 3435, 315},
        {&CmdPesquisa1, nullptr, 4800, 3000, 375, 315},
        {&Label6, "Bairro.:", 5280, 3045, 795, 255},
        {&TxtBairro, nullptr, 6120, 3000, 3075, 315},
        {&CmdPesquisa2, nullptr, 9240, 3000, 375, 315},
        {&LblUf2, "Estado...:", 240, 3390, 1035, 255},
        {&LblEstado, nullptr, 1320, 3360, 495, 315},
        {&LblCep, "Cep.:", 1860, 3405, 555, 255},
        {&Label13, nullptr, 2340, 3285, 1455, 435},
        {&txtCep, nullptr, 2400, 3360, 1335, 315},
        {&Label10, "Telefone.:", 3960, 3405, 1155, 255},
        {&Label15, nullptr, 5100, 3240, 1815, 435},
        {&TxtTelefone, nullptr, 5160, 3360, 1695, 315},
        {&CmdTelefoneR, nullptr, 6960, 3360, 375, 315},
        {&Label11, "Fax.:", 7560, 3405, 675, 255},
        {&Label14, nullptr, 8220, 3300, 1215, 435},
        {&TxtFax, nullptr, 8280, 3360, 1095, 315},
        {&Label28, "Comercial", 240, 3720, 1575, 255},
        {&Label33, "Trabalho.:", 240, 4125, 1110, 255},
        {&TxtTrabalho, nullptr, 1380, 4080, 2955, 315},
        {&Label23, "Endereço.:", 4410, 4125, 1110, 255},
        {&TxtEndereco2, nullptr, 5550, 4080, 4065, 315},
        {&Label22, "Cidade...:", 240, 4485, 1035, 255},
        {&TxtCidade2, nullptr, 1320, 4440, 3435, 315},
        {&CmdPesquisa3, nullptr, 4800, 4440, 375, 315},
        {&Label21, "Bairro.:", 5280, 4485, 795, 255},
        {&TxtBairro2, nullptr, 6120, 4440, 3075, 315},
        {&CmdPesquisa4, nullptr, 9240, 4440, 375, 315},
        {&Label16, "Estado...:", 240, 4830, 1035, 255},
        {&LblEstado2, nullptr, 1320, 4830, 495, 315},
        {&Label17, "Cep.:", 1860, 4845, 555, 255},
        {&Label24, nullptr, 2340, 4725, 1455, 435},
        {&TxtCep2, nullptr, 2400, 4800, 1335, 315},
        {&Label20, "Telefone.:", 3960, 4845, 1155, 255},
        {&Label25, nullptr, 5100, 4680, 1815, 435},
        {&TxtTelefone2, nullptr, 5160, 4800, 1695, 315},
        {&CmdTelefoneT, nullptr, 6960, 4800, 375, 315},
        {&Label19, "Fax.:", 7440, 4845, 675, 255},
        {&Label26, nullptr, 8100, 4740, 1215, 435},
        {&TxtFax2, nullptr, 8160, 4800, 1095, 315},
        {&Label42, "Renda Média Mensal.:", 240, 5265, 2190, 255},
        {&TxtRenda, nullptr, 2460, 5220, 1335, 315},
        {&Label43, "Limite Crédito.:", 6360, 5265, 1755, 255},
        {&TxtLimite, nullptr, 8160, 5220, 1335, 315},
        {&Label7, "Celular..:", 240, 5805, 1035, 255},
        {&Label36, nullptr, 1260, 5280, 1695, 435},
        {&TxtCelular, nullptr, 1320, 5760, 1695, 315},
        {&CmdCelular, nullptr, 3105, 5760, 375, 315},
        {&Label34, "Email....:", 3480, 5805, 1035, 255},
        {&TxtEmail, nullptr, 4560, 5760, 3135, 315},
        {&CmdFamiliar, "Dados &Familiares", 7800, 5760, 1815, 315},
        {&CmdReferencias, "&Referências", 6360, 6120, 1335, 315},
        {&Label35, "Endereço p/ mala direta..:", 240, 6225, 2835, 255},
        {&ChkResidencial, "Residencial", 3120, 6180, 1455, 255},
        {&ChkComercial, "Comercial", 4800, 6180, 1335, 255},
        {&Label39, "Data do Cadastramento.........:", 240, 6525, 3315, 255},
        {&Label41, nullptr, 3540, 6380, 1335, 435},
        {&TxtCadastramento, nullptr, 3600, 6440, 1215, 315},
        {&CmdCalendario2, nullptr, 5040, 6440, 375, 315},
        {&Label38, "Observações Gerais do Cliente.:", 5520, 6525, 3315, 255},
        {&SSCommand1, "&Obs.", 8880, 6300, 735, 315},
        {&Label40, "Responsável pelo cadastramento:", 240, 6885, 3315, 255},
        {&TxtResponsavel, nullptr, 3600, 6840, 3315, 315},
        {&CmdPesquisa5, nullptr, 6960, 6840, 375, 315},
        {&LblBloqueio, "Bloqueado", 6360, 1620, 3255, 555},
    };
    for (const Place& p : places) {
        // The position is set before the caption test, so rows without a caption are placed too.
        p.control->move(p.left, p.top, p.width, p.height);
        if (!p.caption)
            continue;
        // The caption is set through the concrete type, hence the casts in turn. A control of a
        // further type given a caption here would pass through all four casts and stay without it,
        // so such a type needs its own branch.
        if (auto* label = dynamic_cast<ui::Label*>(p.control))
            label->setCaption(p.caption);
        else if (auto* option = dynamic_cast<ui::OptionButton*>(p.control))
            option->setCaption(p.caption);
        else if (auto* check = dynamic_cast<ui::CheckBox*>(p.control))
            check->setCaption(p.caption);
        else if (auto* button = dynamic_cast<ui::CommandButton*>(p.control))
            button->setCaption(p.caption);
    }
    // The separators run in the gaps between the rows, clear of the captions.
    Line1.setEnds(120, 3697, 9720, 3697);
    // The row above ends at 1920 + 315 = 2235 and the heading below starts at 2280, so 2257 is the
    // middle of the gap. Line1 lies the same way between 3675 and 3720.
    Line2.setEnds(120, 2257, 9720, 2257);
    Line3.setEnds(120, 5640, 9720, 5640);
    Line6.setEnds(120, 7200, 9720, 7200);
    for (ui::Line* line : {&Line1, &Line2, &Line3})
        line->setForeColor(ui::colors::White);

    // Components include things that are not controls, such as the timer, which the cast turns
    // into null and the loop passes over.
    for (ui::Component* c : components()) {
        auto* control = dynamic_cast<ui::Control*>(c);
        if (!control)
            continue;
        // This font goes to every control, so the larger type of LblBloqueio has to be set after
        // the loop, or it would be put back to 9 points.
        control->setFontName("Courier New");
        control->setFontSize(9);
        // Labels without a caption, such as the state fields and the frames round masked boxes,
        // keep their own colour.
        if (auto* label = dynamic_cast<ui::Label*>(control); label && !label->caption().empty())
            label->setForeColor(ui::colors::DarkBlue);
    }
    // A caption is never cut: a label or check box narrower than its caption
    // in the window's font (the places were measured for another desktop's
    // font) grows to the right over its own blank space.
    for (ui::Component* c : components()) {
        // This second pass must follow the font pass, since it measures each caption in the font
        // its control has by now.
        auto* control = dynamic_cast<ui::Control*>(c);
        std::string caption;
        // One pixel to spare, against rounding in the measured width.
        int extra = 15;
        // A label that wraps puts a long caption on further lines, so it keeps its width.
        if (auto* label = dynamic_cast<ui::Label*>(c); label && !label->wordWrap()) {
            caption = label->caption();
        } else if (auto* check = dynamic_cast<ui::CheckBox*>(c)) {
            caption = check->caption();
            extra = 420;   // the box before the caption and the space after it
        }
        if (caption.empty())
            continue;
        // The & of an access key is not drawn; counting it would make the control wider than its
        // caption needs.
        std::erase(caption, '&');
        const print::Font font{control->font().name, control->font().size, control->font().bold};
        // The measured width is in millimetres and is divided by the millimetres of one twip. At 9
        // points a Courier New character takes about 108 twips, so "Residencial" needs about 1190,
        // and 420 more for the box: some 1610, wider than the 1455 given, and the check box grows.
        const int needed =
            static_cast<int>(std::ceil(print::FontMetrics::textWidth(caption, font) / print::FontMetrics::MmPerTwip)) + extra;
        // Controls only ever grow here, and the left edge stays, so captions remain aligned in
        // their column.
        if (control->width() < needed)
            control->move(control->left(), control->top(), needed, control->height());
    }
    for (ui::Label* heading : {&Label27, &Label28}) {
        heading->setFontBold(true);
        heading->setForeColor(ui::colors::DarkRed);
    }
    // Set after the general font and colour passes, which treated this label like the others.
    LblBloqueio.setFontSize(21.75);
    LblBloqueio.setFontBold(true);
    LblBloqueio.setForeColor(ui::colors::White);
    LblBloqueio.setBackColor(ui::colors::Red);
    LblBloqueio.setVisible(false);
    // A tick every half second makes one full blink a second. The timer stays off until
    // MostraDados finds a block for the customer shown.
    TmrBloqueio.setInterval(500);
    TmrBloqueio.setEnabled(false);

    TxtCodigo.setMaxLength(6);
    TxtCliente.setMaxLength(40);
    TxtInscricao.setMaxLength(20);
    TxtProfissao.setMaxLength(25);
    TxtPai.setMaxLength(40);
    TxtMae.setMaxLength(40);
    TxtRazao.setMaxLength(40);
    TxtEndereco.setMaxLength(50);
    TxtEndereco2.setMaxLength(50);
    Txtcidade.setMaxLength(45);
    TxtCidade2.setMaxLength(45);
    TxtBairro.setMaxLength(30);
    TxtBairro2.setMaxLength(30);
    TxtTrabalho.setMaxLength(30);
    TxtRenda.setMaxLength(10);
    TxtLimite.setMaxLength(10);
    TxtRenda.setAlignment(ui::Alignment::Right);
    TxtLimite.setAlignment(ui::Alignment::Right);
    TxtEmail.setMaxLength(30);
    TxtResponsavel.setMaxLength(30);
    cgccpf.setMaxLength(15);
    // The number box starts with the person's layout, to agree with OptCpf being chosen at the end
    // of this method.
    TxtCnpj.setMask("###.###.###-##");
    for (ui::MaskEdBox* box : {&TxtDataNasc, &TxtCadastramento, &TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3,
                               &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6})
        box->setMask("##/##/####");
    for (ui::MaskEdBox* box : {&txtCep, &TxtCep2})
        box->setMask("###.###-###");
    // All twelve phone boxes share one mask, and EmptyPhone has to be its blank form, because
    // clearRecord writes that text into each of them.
    for (ui::MaskEdBox* box : {&TxtTelefone, &TxtTelefone2, &TxtCelular, &TxtTelefoneR1, &TxtTelefoneR2,
                               &TxtTelefoneR3, &TxtTelefoneT1, &TxtTelefoneT2, &TxtTelefoneT3, &TxtCelularR1,
                               &TxtCelularR2, &TxtCelularR3})
        core::SetPhoneMask(*box);
    for (ui::MaskEdBox* box : {&TxtFax, &TxtFax2})
        box->setMask("####-####");

    // The hidden holders lie below the visible area and are never shown.
    int y = 8400;
    // These boxes keep values that have no place on the main screen, such as the further phones,
    // the family and the notes. rowValues and MostraDados treat them like visible boxes, so other
    // windows can edit them and the next save stores the result. The list names its element type
    // because the pointers are of different classes.
    for (ui::Control* holder :
         std::initializer_list<ui::Control*>{&TxtTelefoneR1, &TxtTelefoneR2, &TxtTelefoneR3, &TxtTelefoneT1,
                                             &TxtTelefoneT2, &TxtTelefoneT3, &TxtCelularR1, &TxtCelularR2,
                                             &TxtCelularR3, &TxtEsposoa, &TxtFilho1, &TxtFilho2, &TxtFilho3,
                                             &TxtFilho4, &TxtFilho5, &TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3,
                                             &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6, &TxtObservacao, &cgccpf,
                                             &CmdPergunta}) {
        // The first holder lies at 8400, below the client height of 7680, and each next one 360
        // lower, its own 315 plus a gap of 45.
        holder->move(120, y, 1575, 315);
        holder->setVisible(false);
        // Without this the Tab key could stop at a box the clerk cannot see.
        holder->setTabStop(false);
        y += 360;
    }
    for (ui::TextBox* box : {&TxtEsposoa, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5})
        box->setMaxLength(50);
    TxtObservacao.setMultiLine(true);

    // Hints of the window's own controls.
    Label12.setHint("Digite aqui o nº do C.N.P.J. ou o C.P.F. do cliente.");
    // The hint is given to the label lying round the masked box: Label13 runs from 2340 to 3795,
    // txtCep from 2400 to 3735.
    Label13.setHint("Digite aqui o cep.");
    Label24.setHint("Digite aqui o cep.");
    Label15.setHint("Digite aqui o nº do telefone.");
    Label25.setHint("Digite aqui o nº do telefone.");
    Label14.setHint("Digite aqui o nº do fax.");
    Label26.setHint("Digite aqui o nº do fax.");
    Label36.setHint("Digite aqui o nº do celular.");
    Label37.setHint("Digite aqui a data de nascimento do cliente.");
    Label41.setHint("Digite aqui a data de cadastramento do cliente.");
    LblEstado.setHint("Sigla do estado da cidade selecionada.");
    LblEstado2.setHint("Sigla do estado da cidade selecionada.");
    TxtCodigo.setHint("Digite o código do cliente ou Pressione <Enter> p/ sequencial aleatória.");
    TxtCliente.setHint("Digite aqui o nome do cliente ou Pressione <Enter> p/ consultar.");
    TxtInscricao.setHint("Digite aqui o nº da inscrição ou RG do cliente.");
    TxtRazao.setHint("Digite aqui a razão social do cliente.");
    TxtProfissao.setHint("Digite aqui a profissão do cliente.");
    TxtPai.setHint("Digite aqui o nome do pai.");
    TxtMae.setHint("Digite aqui o nome da mãe.");
    TxtEndereco.setHint("Digite aqui o endereço.");
    TxtTrabalho.setHint("Digite aqui o local de trabalho.");
    TxtEndereco2.setHint("Digite aqui o endereço do local de trabalho.");
    TxtRenda.setHint("Digite aqui a média de renda mensal do cliente.");
    TxtLimite.setHint("Digite aqui o limite de crédito.");
    TxtEmail.setHint("Digite aqui o email do cliente.");
    TxtResponsavel.setHint("Digite aqui o responsável pelo cadastramento ou Pressione <Enter> p/ consultar.");
    Txtcidade.setHint("Digite aqui a cidade ou Pressione <Enter> p/ consultar.");
    TxtCidade2.setHint("Digite aqui a cidade do endereço comercial ou Pressione <Enter> p/ consultar.");
    TxtBairro.setHint("Digite aqui o bairro ou Pressione <Enter> p/ consultar.");
    TxtBairro2.setHint("Digite aqui o bairro do endereço comercial ou Pressione <Enter> p/ consultar.");
    OptCpf.setHint("Clique aqui p/ habilitar a digitação de pessoa física.");
    OptCnpj.setHint("Clique aqui p/ habilitar a digitação de pessoa jurídica.");
    ChkResidencial.setHint("Define o endereço residencial como padrão para emissão de mala direta.");
    ChkComercial.setHint("Define o endereço comercial como padrão para emissão de mala direta.");
    CmdTelefoneR.setHint("Clique aqui p/ digitar mais telefones.");
    CmdTelefoneT.setHint("Clique aqui p/ digitar mais telefones.");
    CmdCelular.setHint("Clique aqui p/ digitar mais números de celular.");
    SSCommand1.setHint("Abre uma janela para observações do cliente.");
    CmdPesquisa1.setHint("Abre uma janela de consulta de cidades cadastradas.");
    CmdPesquisa3.setHint("Abre uma janela de consulta de cidades cadastradas.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de bairros cadastrados.");
    CmdPesquisa4.setHint("Abre uma janela de consulta de bairros cadastrados.");
    CmdPesquisa5.setHint("Abre uma janela de consulta de usuários cadastrados.");
    CmdCalendario2.setHint("Abre um calendário p/ seleção ou visualização de datas.");

    // The window opens as for a person with mail going home, the same state clearRecord returns
    // to.
    OptCpf.setValue(true);
    ChkResidencial.setValue(1);
    // The company name and its caption are hidden by hand, since the constructor calls wirePerson
    // only after this method.
    TxtRazao.setVisible(false);
    Label18.setVisible(false);
}

// Numbers the listed controls from 0, TxtCodigo, to 49, CmdPesquisa3, and then every other control
// from 50 on. A new control left out of the list still gets a number of its own, after the listed
// ones.
void FrmCliente::setTabOrder()
{
    ui::Control* const order[] = {
        &TxtCodigo,     &OptCpf,       &OptCnpj,        &TxtCliente,     &TxtCnpj,      &TxtInscricao,
        &TxtDataNasc,   &TxtRazao,     &TxtProfissao,   &TxtPai,         &TxtMae,       &TxtEndereco,
        &Txtcidade,     &TxtBairro,    &txtCep,         &TxtTelefone,    &CmdTelefoneR, &TxtFax,
        &TxtTrabalho,   &TxtEndereco2, &TxtCidade2,     &TxtBairro2,     &TxtCep2,      &TxtTelefone2,
        &CmdTelefoneT,  &TxtFax2,      &TxtRenda,       &TxtLimite,      &TxtCelular,   &CmdCelular,
        &TxtEmail,      &ChkResidencial, &ChkComercial, &TxtCadastramento, &CmdCalendario2, &TxtResponsavel,
        &SSCommand1,    &CmdGravar,    &CmdAlterar,     &CmdExcluir,     &CmdLimpar,    &CmdFechar,
        &CmdPesquisa,   &CmdPesquisa1, &CmdPesquisa2,   &CmdPesquisa5,   &CmdReferencias, &CmdFamiliar,
        &CmdPesquisa4,  &CmdPesquisa3,
    };
    int tab = 0;
    for (ui::Control* c : order)
        c->setTabIndex(tab++);
    for (ui::Component* c : components()) {
        // Already numbered controls are skipped, as a second number would pull them out of the
        // order above.
        auto* control = dynamic_cast<ui::Control*>(c);
        if (control && std::find(std::begin(order), std::end(order), control) == std::end(order))
            control->setTabIndex(tab++);
    }
}

// --- Storage -----------------------------------------------------------------------

void FrmCliente::BuscaCodigo()
{
    // From the issued-code series: a deleted customer's code is never
    // proposed again, so no new customer inherits its block, its open
    // conditional sale or anything else that still names it.
    NextCustomerCode =
        static_cast<std::int32_t>(rt::Val(core::NextCode(core::AppDatabase, "Clientes", "Clientes", "Codigo", 6)));
}

// The next code in the form in which it is stored and sought, padded to six digits: 57 becomes
// 000057.
std::string FrmCliente::nextCodeText() const
{
    return rt::PadCode(rt::Value(static_cast<long long>(NextCustomerCode)), 6);
}

// Looks a customer up by code and leaves the shared cursor on the row found. It sets the index
// each time because other lookups switch it to the name or the C.P.F. A caller that goes on to
// show or edit the row must not seek in CustomerTable in between. The code is compared as text, so
// it has to be padded.
bool FrmCliente::seekCode(const std::string& code)
{
    db::Recordset& t = CustomerTable();
    t.setIndex("Cliente1");
    t.seek("=", {rt::Value(code)});
    return !t.noMatch();
}

// Looks for another customer with the number now in the box. If one is found, the clerk is told
// and that customer takes the place of what was on the screen.
void FrmCliente::ChecaCpf()
{
    db::Recordset& t = CustomerTable();
    t.setIndex("cliente5");
    t.seek("=", {rt::Value(TxtCnpj.text())});
    // A hit with the code on the screen is the customer itself, as when a stored one is gone over
    // again, and is no clash.
    if (t.noMatch() || text(t, "codigo") == TxtCodigo.text())
        return;
    say(16, "Atenção!!! Já existe um cliente com este C.P.F. VERIFIQUE!!!", true);
    // The cursor still stands on the row found by the seek, and that is the row showStored puts
    // into the boxes.
    showStored();
    TxtInscricao.setForeColor(ui::colors::White);
    TxtInscricao.setBackColor(ui::colors::DarkBlue);
    buttonsShown();
}

namespace {

// Every field the screen writes, in the order of the insert, under the
// conditions of the person type. `forInsert` lays the amounts out and skips
// empty ones; an alteration writes them as typed and keeps a stored amount
// when its box was emptied.
std::vector<FieldValue> rowValues(const FrmCliente& w, bool forInsert)
{
    // Entries are collected, not written, so one list can serve the insert, the alteration and the
    // snapshot. A field left out of the list is not touched by an alteration; a field listed with
    // Null is emptied.
    std::vector<FieldValue> v;
    auto put = [&v](const char* field, const std::string& value) { v.push_back({field, rt::Value(value)}); };
    // With emptyWrites false an empty date is left out, so an alteration keeps the stored one;
    // with true it goes in as Null and clears the field.
    auto date = [&v](const char* field, const ui::MaskEdBox& box, bool emptyWrites) {
        if (box.text() == EmptyDate && !emptyWrites)
            return;
        v.push_back(dateValue(field, box.text()));
    };
    auto money = [&v, forInsert](const char* field, const ui::TextBox& box) {
        if (box.text().empty())
            return;
        // The fallback is Null rather than zero, so that text which is no amount can be told from
        // a typed 0, which is a proper value and is stored.
        const rt::Value amount = core::TextToCurrencyOr(box.text(), rt::Value());
        if (amount.isNull()) {
            // The fault carries the field and the text as typed, because GravaDados shows it to
            // the clerk word for word.
            v.push_back({field, rt::Value(), "Valor inválido no campo " + std::string(field) + ": " + box.text()});
            return;
        }
        (void)forInsert;
        v.push_back({field, amount});
    };

    // The code is taken as it stands in the box. Gravar puts a padded one there and AlteraDados
    // pads it before calling this function.
    put("codigo", w.TxtCodigo.text());
    put("nome", w.TxtCliente.text());
    put("endereco", w.TxtEndereco.text());
    put("bairro", w.TxtBairro.text());
    put("cidade", w.Txtcidade.text());
    put("uf", w.LblEstado.caption());
    put("cep", w.txtCep.text());
    put("telefone", w.TxtTelefone.text());
    put("fax", w.TxtFax.text());
    // Both flags are written because MostraDados reads them back to decide which group of fields
    // to show.
    v.push_back({"fisica", rt::Value(w.OptCpf.value())});
    v.push_back({"juridica", rt::Value(w.OptCnpj.value())});
    // Only the columns of the chosen type are listed. When a person is altered into a company, the
    // cpf, the parents and the work address are therefore not part of the write.
    if (w.OptCpf.value()) {
        put("profissao", w.TxtProfissao.text());
        put("cpf", w.TxtCnpj.text());
        put("trabalho", w.TxtTrabalho.text());
        put("rg", w.TxtInscricao.text());
        put("pai", w.TxtPai.text());
        put("mae", w.TxtMae.text());
        date("datanasc", w.TxtDataNasc, false);
        put("endereco2", w.TxtEndereco2.text());
        put("cidade2", w.TxtCidade2.text());
        put("bairro2", w.TxtBairro2.text());
        put("uf2", w.LblEstado2.caption());
        put("cep2", w.TxtCep2.text());
        put("telefonet", w.TxtTelefone2.text());
        put("faxt", w.TxtFax2.text());
        put("telefoneT1", w.TxtTelefoneT1.text());
        put("telefonet2", w.TxtTelefoneT2.text());
        put("telefonet3", w.TxtTelefoneT3.text());
        money("renda", w.TxtRenda);
        money("limitecredito", w.TxtLimite);
    } else if (w.OptCnpj.value()) {
        put("cnpj", w.TxtCnpj.text());
        put("inscricao", w.TxtInscricao.text());
        put("razao", w.TxtRazao.text());
    }
    put("celular", w.TxtCelular.text());
    put("celularr1", w.TxtCelularR1.text());
    put("celularr2", w.TxtCelularR2.text());
    put("celularr3", w.TxtCelularR3.text());
    put("telefoner1", w.TxtTelefoneR1.text());
    put("telefoner2", w.TxtTelefoneR2.text());
    put("telefoner3", w.TxtTelefoneR3.text());
    put("email", w.TxtEmail.text());
    // One flag holds the choice of two check boxes: true is the home address, false the work
    // address. ChkComercial itself is not stored.
    v.push_back({"mala", rt::Value(w.ChkResidencial.value() != 0)});
    date("datacadastro", w.TxtCadastramento, false);
    put("responsavel", w.TxtResponsavel.text());
    put("observacao", w.TxtObservacao.text());
    // The references are kept in arrays of the window, counted from 0, while the columns count
    // from 1: element 0 goes to RefCom_Nome1, element 3 to RefCom_Nome4.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        v.push_back({"RefCom_Nome" + n, rt::Value(w.CommercialRefNames[i])});
        v.push_back({"RefCom_Tele" + n, rt::Value(w.CommercialRefPhones[i])});
        v.push_back({"RefPes_Nome" + n, rt::Value(w.PersonalRefNames[i])});
        v.push_back({"RefPes_Tele" + n, rt::Value(w.PersonalRefPhones[i])});
    }
    put("esposoa", w.TxtEsposoa.text());
    const ui::TextBox* children[] = {&w.TxtFilho1, &w.TxtFilho2, &w.TxtFilho3, &w.TxtFilho4, &w.TxtFilho5};
    const ui::MaskEdBox* dates[] = {&w.TxtDataNasc1, &w.TxtDataNasc2, &w.TxtDataNasc3,
                                    &w.TxtDataNasc4, &w.TxtDataNasc5, &w.TxtDataNasc6};
    // The first date belongs to esposoa, so the children's dates run one number ahead of their
    // names: filho1 goes with datanasc2 and filho5 with datanasc6. Unlike the customer's own birth
    // date, these are written as Null when empty, so they can be cleared.
    date("datanasc1", *dates[0], true);
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        v.push_back({"filho" + n, rt::Value(children[i]->text())});
        v.push_back(dateValue("datanasc" + std::to_string(i + 2), dates[i + 1]->text()));
    }
    return v;
}

// The values an alteration would write: a field whose box holds no fit
// value keeps its stored one.
std::vector<std::pair<std::string, rt::Value>> writable(const std::vector<FieldValue>& values)
{
    // Used both for the snapshot when a customer is shown and for the values at the alteration.
    // Both sides pass the same filter, so a difference between them comes from the boxes and not
    // from how they were read.
    std::vector<std::pair<std::string, rt::Value>> out;
    for (const FieldValue& f : values)
        if (f.fault.empty())
            out.emplace_back(f.field, f.value);
    return out;
}

}  // namespace

// Inserts the customer on the screen and returns true once the row is committed. Each round of the
// loop builds the row anew and ends in one of three ways: stored, given up, or tried again, either
// because the clerk asked for it or because the code was taken. On false the boxes still hold the
// entry.
bool FrmCliente::GravaDados()
{
    db::Recordset& t = CustomerTable();
    // The counter lives outside the rounds, so the limit on taken codes covers the whole call,
    // including rounds the clerk asked for.
    for (int clash = 0;;) {
        std::string fault;
        // A refusal no retry can pass (the shop's day) is said with no
        // question to try again.
        std::optional<db::Error> unmendable;
        // Read again in every round, because after a clash TxtCodigo holds another code, and the
        // new row has to carry it.
        const std::vector<FieldValue> values = rowValues(*this, true);
        try {
            t.addNew();
            for (const FieldValue& f : values) {
                if (!f.fault.empty()) {
                    // The loop goes on after a fault, so with several bad fields the message names
                    // the last one. A single fault is enough to keep the row from being stored.
                    fault = f.fault;
                    continue;
                }
                try {
                    t.set(f.field, f.value);
                } catch (const db::Error& e) {
                    fault = e.what();
                    // Kept apart from the text, because a later field may overwrite the fault; the
                    // refusal that cannot be mended must still decide what is said.
                    if (!core::RetryCanMend(e))
                        unmendable = e;
                }
            }
        } catch (const db::Error& e) {
            fault = e.what();
            if (!core::RetryCanMend(e))
                unmendable = e;
        }
        if (!fault.empty()) {
            // addNew has opened a row that must be dropped before the next round opens another. A
            // failure of the cancelling itself is ignored, so that the first error is the one
            // reported.
            try {
                t.cancelUpdate();
            } catch (const db::Error&) {
            }
            if (unmendable) {
                core::ShowDatabaseError(*unmendable);
                return false;
            }
            say(20,
                "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + fault
                    + "'\r\nDeseja tentar a gravação novamento?",
                false);
            // An answer of 6 goes round again with the same boxes; any other leaves the customer
            // unstored.
            if (core::MessageAnswer == 6)
                continue;
            return false;
        }
        try {
            // The row and the mark on its code are committed together. If marking fails, the
            // customer is not stored either, so no stored customer is left with a code the series
            // does not know as issued.
            db::Transaction transaction(core::AppDatabase);
            t.update();
            core::MarkCodeIssued(core::AppDatabase, "Clientes", TxtCodigo.text());
            transaction.commit();
            return true;
        } catch (const db::Error& e) {
            try {
                t.cancelUpdate();
            } catch (const db::Error&) {
            }
            // Another workstation stored this code meanwhile: the next one.
            if (e.number() == db::err::DuplicateKey && clash++ < 5) {
                // The test above lets five clashes through and reports the sixth. If 000057 was
                // taken meanwhile, the series is read again and the box gets the next code, say
                // 000058, which is also the one Gravar hands back to its caller.
                BuscaCodigo();
                TxtCodigo.setText(nextCodeText());
                continue;
            }
            core::ReportDatabaseFailure(e);
            return false;
        }
    }
}

// Writes what the clerk changed on the customer shown. Stored also covers the case of nothing
// changed; Refused means the row is gone or was changed elsewhere and the clerk has been told;
// Failed means a database error, already reported, with nothing stored.
FrmCliente::Written FrmCliente::AlteraDados()
{
    // Padded first, since both the seek and the list of values read the code from this box.
    TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), 6));
    // Worked out before the transaction opens: the boxes are compared with the snapshot from
    // MostraDados, and only the fields that differ remain. A change of phone alone leaves one
    // entry.
    const FieldValues changes = clerkChanges(writable(rowValues(*this, false)));
    db::Recordset& t = CustomerTable();
    // Both flags are only set inside the transaction and spoken of after it, so no message box
    // keeps the database waiting for the clerk.
    bool elsewhere = false;
    bool gone = false;
    try {
        db::Transaction transaction(core::AppDatabase);
        // Deleted by another workstation since it was shown: nothing to
        // alter, said once the transaction is over.
        gone = !seekCode(TxtCodigo.text());
        // Only the fields the clerk changed are written: a phone or contact
        // another workstation changed meanwhile stays. The same field changed
        // on both refuses the alteration.
        elsewhere = !gone && changedElsewhere(changes);
        if (!gone && !elsewhere) {
            // With nothing changed the row is not opened for editing at all, yet the transaction
            // is committed and the caller gets Stored.
            if (!changes.empty()) {
                t.edit();
                for (const auto& [field, value] : changes) {
                    try {
                        t.set(field, value);
                    } catch (const db::Error&) {
                    }
                }
                t.update();
            }
            // Reached only when the alteration may stand. On a refusal the transaction ends
            // without a commit.
            transaction.commit();
        }
    } catch (const db::Error& e) {
        // The row may still be open for editing after the error. It is released before the report,
        // so that a later attempt starts from a closed row.
        try {
            t.cancelUpdate();
        } catch (const db::Error&) {
        }
        core::ReportDatabaseFailure(e);
        return Written::Failed;
    }
    if (gone) {
        core::ShowDatabaseError(db::err::RecordDeleted);
        return Written::Refused;
    }
    if (elsewhere) {
        say(16, core::RecordChangedElsewhereText, true);
        return Written::Refused;
    }
    return Written::Stored;
}

// --- Display and clearing ----------------------------------------------------------

void FrmCliente::showStored()
{
    // This global tells other code that the boxes are being filled from a stored row, not typed
    // into. It has to return to 0 on both ways out, or the clerk's later typing would still count
    // as such filling.
    core::ShowingStoredRecord = 1;
    try {
        MostraDados();
    } catch (...) {
        core::ShowingStoredRecord = 0;
        throw;
    }
    core::ShowingStoredRecord = 0;
}

// Fills the screen from the cursor's current row: the row is copied, the screen cleared, the boxes
// filled, the block looked up, and at last the snapshot taken. The caller must have sought the
// customer first. showStored is the way in, as it sets the flag for the time this takes.
void FrmCliente::MostraDados()
{
    db::Recordset& t = CustomerTable();
    // Read the row before the clearing below writes the boxes, whose handlers
    // may run queries of their own.
    std::vector<std::string> names = t.fieldNames();
    // Keys are stored in folded case and looked up the same way, so telefoneT1 finds its column
    // however the table spells it.
    std::map<std::string, rt::Value> row;
    for (const std::string& n : names)
        row[rt::FoldCase(n)] = t.field(n);
    auto value = [&row](const std::string& field) {
        // A column the table does not have reads as Null and is shown as empty, just like a Null
        // in the row.
        auto it = row.find(rt::FoldCase(field));
        return it == row.end() ? rt::Value() : it->second;
    };
    auto str = [&value](const std::string& field) {
        const rt::Value v = value(field);
        return v.isNull() ? std::string() : v.toText();
    };
    // Values for masked boxes must arrive with the mask's signs already in place; the kind chooses
    // which mask.
    auto masked = [&value](const std::string& field, int kind) { return core::ApplyInputMask(value(field), kind); };
    auto isTrue = [&value](const std::string& field) {
        const rt::Value v = value(field);
        return !v.isNull() && v.toBool();
    };
    // Each step stands alone: a value that does not fit leaves its control.
    auto step = [](auto&& work) {
        try {
            work();
        } catch (const std::exception&) {
        }
    };

    // Everything is cleared first because the code below does not write every box: the fields of
    // the other person type and the empty family entries are skipped, and would otherwise still
    // show the previous customer.
    clearRecord();
    // A stored city or district is shown as stored, never completed into
    // another registered name that a later save would write.
    const std::int16_t typeAhead = TypeAheadMode;
    TypeAheadMode = 1;

    step([&] { TxtCodigo.setText(str("codigo")); });
    step([&] { TxtCliente.setText(str("nome")); });
    step([&] { TxtEndereco.setText(str("endereco")); });
    step([&] { TxtBairro.setText(str("bairro")); });
    step([&] { Txtcidade.setText(str("cidade")); });
    step([&] { LblEstado.setCaption(str("uf")); });
    step([&] { txtCep.setText(masked("cep", core::mask::Cep)); });
    step([&] { TxtTelefone.setText(masked("telefone", core::mask::PhoneDdd)); });
    step([&] { TxtFax.setText(masked("fax", core::mask::Phone)); });
    const bool person = isTrue("fisica");
    const bool company = isTrue("juridica");
    if (person)
        OptCpf.setValue(true);
    else
        OptCpf.setValue(false);
    // clearRecord has left OptCpf chosen, so a row with neither flag has both options turned off
    // here. Neither branch below then runs, and the fields of both types stay cleared.
    if (company)
        OptCnpj.setValue(true);
    else if (!person)
        OptCnpj.setValue(false);
    if (person) {
        underline(OptCpf, OptCnpj);
        step([&] { TxtProfissao.setText(str("profissao")); });
        // The same box shows the cpf of a person and the cnpj of a company, each in its own mask.
        step([&] { TxtCnpj.setText(masked("cpf", core::mask::Cpf)); });
        step([&] { TxtTrabalho.setText(str("trabalho")); });
        step([&] { TxtInscricao.setText(str("rg")); });
        step([&] { TxtPai.setText(str("pai")); });
        step([&] { TxtMae.setText(str("mae")); });
        step([&] { TxtDataNasc.setText(masked("datanasc", core::mask::Date)); });
        step([&] { TxtEndereco2.setText(str("endereco2")); });
        step([&] { TxtCidade2.setText(str("cidade2")); });
        step([&] { TxtBairro2.setText(str("bairro2")); });
        step([&] { LblEstado2.setCaption(str("uf2")); });
        step([&] { TxtCep2.setText(masked("cep2", core::mask::Cep)); });
        step([&] { TxtTelefone2.setText(masked("telefonet", core::mask::PhoneDdd)); });
        step([&] { TxtFax2.setText(masked("faxt", core::mask::Phone)); });
        step([&] { TxtTelefoneT1.setText(masked("telefoneT1", core::mask::PhoneDdd)); });
        step([&] { TxtTelefoneT2.setText(masked("telefonet2", core::mask::PhoneDdd)); });
        step([&] { TxtTelefoneT3.setText(masked("telefonet3", core::mask::PhoneDdd)); });
        // A Null amount gives an empty box, which rowValues leaves out again. A stored zero is
        // shown as an amount, so the two stay apart.
        step([&] { TxtRenda.setText(value("renda").isNull() ? std::string() : rt::Format(value("renda"), "##,##0.00")); });
        step([&] {
            TxtLimite.setText(value("limitecredito").isNull() ? std::string()
                                                              : rt::Format(value("limitecredito"), "##,##0.00"));
        });
        // The two check boxes are set as opposites. A Null flag counts as false and chooses the
        // work address.
        const bool residential = isTrue("mala");
        ChkResidencial.setValue(residential ? 1 : 0);
        ChkComercial.setValue(residential ? 0 : 1);
    } else if (company) {
        underline(OptCnpj, OptCpf);
        step([&] { TxtCnpj.setText(masked("cnpj", core::mask::Cnpj)); });
        step([&] { TxtInscricao.setText(str("inscricao")); });
        step([&] { TxtRazao.setText(str("razao")); });
    }
    step([&] { TxtCelular.setText(masked("celular", core::mask::PhoneDdd)); });
    step([&] { TxtCelularR1.setText(masked("celularr1", core::mask::PhoneDdd)); });
    step([&] { TxtCelularR2.setText(masked("celularr2", core::mask::PhoneDdd)); });
    step([&] { TxtCelularR3.setText(masked("celularr3", core::mask::PhoneDdd)); });
    step([&] { TxtTelefoneR1.setText(masked("telefoner1", core::mask::PhoneDdd)); });
    step([&] { TxtTelefoneR2.setText(masked("telefoner2", core::mask::PhoneDdd)); });
    step([&] { TxtTelefoneR3.setText(masked("telefoner3", core::mask::PhoneDdd)); });
    step([&] { TxtEmail.setText(str("email")); });

    // The three arrays run side by side: esposoa with datanasc1, then filho1 with datanasc2, up to
    // filho5 with datanasc6. rowValues uses the same pairing, so a change here has to be made
    // there too.
    ui::TextBox* names6[] = {&TxtEsposoa, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5};
    const char* nameFields[] = {"esposoa", "filho1", "filho2", "filho3", "filho4", "filho5"};
    ui::MaskEdBox* dates6[] = {&TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6};
    for (int i = 0; i < 6; ++i) {
        step([&] {
            const std::string n = str(nameFields[i]);
            if (!n.empty())
                names6[i]->setText(n);
        });
        step([&] {
            // A missing date can appear as Null, as empty text or as the blank mask. In all three
            // cases the box keeps the blank that clearRecord gave it.
            const rt::Value d = value("datanasc" + std::to_string(i + 1));
            if (!d.isNull() && !d.toText().empty() && d.toText() != EmptyDate)
                dates6[i]->setText(rt::Format(d, "dd/mm/yyyy"));
        });
    }
    step([&] { TxtCadastramento.setText(masked("datacadastro", core::mask::Date)); });
    // A registration date that is already stored is locked, along with its calendar button.
    // clearRecord unlocks both for the next customer.
    if (TxtCadastramento.text() != EmptyDate) {
        TxtCadastramento.setEnabled(false);
        CmdCalendario2.setEnabled(false);
    }
    step([&] { TxtResponsavel.setText(str("responsavel")); });
    step([&] { TxtObservacao.setText(str("observacao")); });
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        step([&] { CommercialRefNames[i] = str("RefCom_Nome" + n); });
        step([&] { CommercialRefPhones[i] = masked("RefCom_Tele" + n, core::mask::PhoneDdd); });
        step([&] { PersonalRefNames[i] = str("RefPes_Nome" + n); });
        step([&] { PersonalRefPhones[i] = masked("RefPes_Tele" + n, core::mask::PhoneDdd); });
    }
    // The block is sought by the code just shown. When one exists only the timer is started, and
    // the label appears with its first tick, half a second later; when none exists the label is
    // hidden, as it may be left over from the customer before.
    step([&] {
        BlockTable.setIndex("Bloqueio1");
        BlockTable.seek("=", {rt::Value(TxtCodigo.text())});
        if (!BlockTable.noMatch()) {
            if (!TmrBloqueio.enabled())
                TmrBloqueio.setEnabled(true);
        } else {
            TmrBloqueio.setEnabled(false);
            LblBloqueio.setVisible(false);
        }
    });
    // Put back once the last box is filled, so the clerk's own typing is completed as it was
    // before.
    TypeAheadMode = typeAhead;
    // Remembers which customer is on the screen. Alterar compares it with the code box to tell a
    // customer deleted meanwhile from a code typed over.
    rememberKey({TxtCodigo.text()});
    // Taken last and from the boxes rather than from the row, so that masks and number formats the
    // screen applies do not count as the clerk's changes. Taken any earlier, it would hold
    // half-filled boxes.
    keepShown("Clientes", "Codigo = ?", {value("codigo")}, writable(rowValues(*this, false)));
}

// Returns every box, hidden holder and reference to the state of a new entry, and forgets the
// customer shown. Focus, colours and the blinking label are left to the three methods that call it
// for the clerk; MostraDados calls it directly and fills the boxes afterwards.
void FrmCliente::clearRecord()
{
    TxtCodigo.setText("");
    TxtCliente.setText("");
    OptCpf.setValue(true);
    // Applied outright with the option, so the person's layout is in place before the number box
    // gets its width, mask and text.
    applyLayout(false);
    underline(OptCpf, OptCnpj);
    TxtCnpj.setWidth(1695);
    // The mask comes before the text: after a company the box still has the longer layout, which
    // the blank C.P.F. does not fit.
    TxtCnpj.setMask("###.###.###-##");
    TxtCnpj.setText(EmptyCpf);
    // The hidden holders are in the list too. One left out would carry the last customer's family
    // or notes into the next one saved.
    for (ui::TextBox* box : {&TxtInscricao, &TxtRazao, &TxtProfissao, &TxtTrabalho, &TxtPai, &TxtMae, &TxtEndereco,
                             &TxtBairro, &Txtcidade, &TxtEndereco2, &TxtCidade2, &TxtBairro2, &TxtRenda, &TxtLimite,
                             &TxtEmail, &TxtEsposoa, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5,
                             &TxtResponsavel, &TxtObservacao, &cgccpf})
        box->setText("");
    LblEstado.setCaption("");
    LblEstado2.setCaption("");
    txtCep.setText(ClearedCep);
    TxtCep2.setText(ClearedCep);
    for (ui::MaskEdBox* box : {&TxtTelefone, &TxtTelefone2, &TxtCelular, &TxtTelefoneR1, &TxtTelefoneR2,
                               &TxtTelefoneR3, &TxtTelefoneT1, &TxtTelefoneT2, &TxtTelefoneT3, &TxtCelularR1,
                               &TxtCelularR2, &TxtCelularR3})
        box->setText(EmptyPhone);
    TxtFax.setText(EmptyFax);
    TxtFax2.setText(EmptyFax);
    for (ui::MaskEdBox* box : {&TxtDataNasc, &TxtCadastramento, &TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3,
                               &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6})
        box->setText(EmptyDate);
    // Undoes the lock MostraDados puts on a stored registration date.
    TxtCadastramento.setEnabled(true);
    CmdCalendario2.setEnabled(true);
    ChkResidencial.setValue(1);
    ChkComercial.setValue(0);
    // The references have no box on this screen, so old ones left here would go unseen into the
    // next customer stored.
    for (auto* list : {&CommercialRefNames, &CommercialRefPhones, &PersonalRefNames, &PersonalRefPhones})
        list->fill(std::string());
    forgetKey();
}

void FrmCliente::LimpaCampos()
{
    // Clears for the next entry and puts the cursor in the code box.
    clearRecord();
    // The timer stops before the label is hidden, or a tick could light it again.
    TmrBloqueio.setEnabled(false);
    LblBloqueio.setVisible(false);
    TxtCodigo.setFocus();
}

void FrmCliente::LimpaCamposFoco()
{
    // Does the same as LimpaCampos and also gives the boxes their normal colours back, for a
    // screen on which some may still be highlighted.
    clearRecord();
    // The loop needs pointers of one type, so the boxes of derived classes are cast to their
    // common base.
    for (ui::TextBox* box :
         {static_cast<ui::TextBox*>(&TxtCodigo), &TxtCliente, static_cast<ui::TextBox*>(&TxtCnpj), &TxtInscricao,
          static_cast<ui::TextBox*>(&TxtDataNasc), &TxtProfissao, &TxtRazao, &TxtPai, &TxtRenda, &TxtLimite, &TxtMae,
          &TxtEndereco, &TxtBairro, &Txtcidade, static_cast<ui::TextBox*>(&txtCep),
          static_cast<ui::TextBox*>(&TxtTelefone), static_cast<ui::TextBox*>(&TxtFax), &TxtTrabalho, &TxtEndereco2,
          &TxtCidade2, &TxtBairro2, static_cast<ui::TextBox*>(&TxtCep2), static_cast<ui::TextBox*>(&TxtTelefone2),
          static_cast<ui::TextBox*>(&TxtFax2), static_cast<ui::TextBox*>(&TxtCelular), &TxtEmail,
          static_cast<ui::TextBox*>(&TxtCadastramento), &TxtResponsavel})
        core::PaintNormal(*box);
    TmrBloqueio.setEnabled(false);
    LblBloqueio.setVisible(false);
    TxtCodigo.setFocus();
}

void FrmCliente::LimpaCamposSFoco()
{
    // Leaves the focus where it is, for a caller such as Pesquisar that fills the boxes next and
    // then sets the focus itself.
    clearRecord();
    TmrBloqueio.setEnabled(false);
    LblBloqueio.setVisible(false);
}

// --- Commands ----------------------------------------------------------------------

bool FrmCliente::refuseEmptyBoxes(bool alter)
{
    // Stops at the first empty box, in the order below, so the clerk gets one message at a time.
    // The result is true when the save must not go on.
    auto refuse = [this](const char* text, ui::Control& focus) {
        say(64, text, true);
        // The registration date may be locked, and a box that cannot take the focus is passed
        // over.
        if (focus.usable())
            focus.setFocus();
        return true;
    };
    if (TxtCodigo.text().empty())
        return refuse("O campo do código do cliente não deve ficar vazio.", TxtCodigo);
    if (TxtCliente.text().empty())
        return refuse("O campo referente ao nome do cliente não deve ficar vazio.", TxtCliente);
    if (TxtCadastramento.text() == EmptyDate) {
        // MostraDados may have locked the box before it became empty, so an alteration opens it
        // again for the clerk to type the date; this has to happen before the focus is set.
        if (alter)
            TxtCadastramento.setEnabled(true);
        return refuse("O campo referente a data de cadastramento não deve ficar vazio.", TxtCadastramento);
    }
    if (TxtResponsavel.text().empty())
        return refuse("O campo referente ao responsavel pelo cadastramento não deve ficar vazio.", TxtResponsavel);
    return false;
}

core::Consent FrmCliente::authorised(const core::ConsentCommand& command)
{
    // The name in the responsible box goes along with the request, which is why the callers return
    // the focus to that box when consent is not given.
    return core::AskConsent(command, TxtResponsavel.text());
}

void FrmCliente::Gravar()
{
    // The boxes are checked before the manager is asked, so no consent is spent on an entry that
    // cannot be stored. Unfit values come first, and the search for empty boxes runs only when
    // there are none.
    if (refuseUnfitBoxes() || refuseEmptyBoxes(false))
        return;
    if (!authorised(InsertConsent).accepted) {
        TxtResponsavel.setFocus();
        return;
    }
    // The code typed is replaced by the next free one, looked up afresh:
    // another workstation may have stored customers meanwhile.
    BuscaCodigo();
    // Tested before the box is written: the code after 999999 has seven digits and the box takes
    // six.
    if (NextCustomerCode > HighestCode) {
        say(16, NoFreeCodes, true);
        return;
    }
    TxtCodigo.setText(nextCodeText());
    // A row can already hold the proposed code without the series knowing. One step ahead is tried
    // here, from 000057 to 000058; a clash that arises later is settled in GravaDados.
    if (seekCode(TxtCodigo.text())) {
        ++NextCustomerCode;
        TxtCodigo.setText(nextCodeText());
    }
    db::Recordset& t = CustomerTable();
    // The name is sought through its own index. The customer is not stored yet, so any hit belongs
    // to somebody else and refuses the insert.
    t.setIndex("Cliente2");
    t.seek("=", {rt::Value(TxtCliente.text())});
    if (t.noMatch()) {
        // The code goes back to a caller only when the customer was stored;
        // one that could not be keeps the screen, for Gravar to be pressed
        // again.
        if (!GravaDados())
            return;
        // Read from the box, because GravaDados may have moved on to another code, and before
        // clearAfter, which empties that box.
        core::SelectedCustomerCode = TxtCodigo.text();
        clearAfter(true);
    } else {
        say(16, DuplicateName, true);
        LimpaCampos();
    }
    buttonsOff();
}

void FrmCliente::Alterar()
{
    // Two questions decide whether the write goes ahead: does the name belong to another customer,
    // and does the code still exist. The level is judged after the consent, since it is the level
    // of the person who consented.
    if (refuseUnfitBoxes() || refuseEmptyBoxes(true))
        return;
    const core::Consent consent = authorised(AlterConsent);
    if (!consent.accepted) {
        TxtResponsavel.setFocus();
        return;
    }
    if (lowLevel(std::to_string(consent.level))) {
        say(64, LevelRefused, true);
        TxtResponsavel.setFocus();
        return;
    }
    db::Recordset& t = CustomerTable();
    t.setIndex("Cliente2");
    t.seek("=", {rt::Value(TxtCliente.text())});
    // A name found under the same code means the name is unchanged, and the write may go on. A
    // name not found is a new one, so the code is sought instead: 000012 renamed to a free name is
    // still altered.
    bool write = false;
    if (!t.noMatch()) {
        if (text(t, "codigo") != TxtCodigo.text()) {
            say(16, DuplicateName, true);
            LimpaCampos();
        } else {
            write = true;
        }
    } else if (!seekCode(TxtCodigo.text())) {
        // The customer shown, deleted by another workstation since, is said
        // so; a code typed over the one shown is the clerk's illegal move.
        if (shownKey() == std::vector<std::string>{TxtCodigo.text()})
            core::ShowDatabaseError(db::err::RecordDeleted);
        else
            say(16,
                "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer modificações ou exclusão "
                "no mesmo registro.",
                false);
        LimpaCampos();
    } else {
        write = true;
    }
    if (write) {
        // A write the database failed keeps the screen, and what the clerk
        // typed over the customer, for Alterar to be pressed again.
        const Written written = AlteraDados();
        // Returns ahead of buttonsOff as well, so the buttons stay as they were for the second
        // try.
        if (written == Written::Failed)
            return;
        // Set before the clearing empties the box, and only for a stored alteration: a refused one
        // hands no code back.
        if (written == Written::Stored)
            core::SelectedCustomerCode = TxtCodigo.text();
        // A refused alteration clears the screen too, because the boxes show a row that no longer
        // stands as it did. The clerk calls the customer up again to see it as it is now.
        clearAfter(written == Written::Stored);
    }
    buttonsOff();
}

// Clears the screen and reads the next code. That read can itself fail in the database, so after a
// stored write it goes through ShowAfterStoredWrite, which keeps it apart from the write already
// committed.
void FrmCliente::clearAfter(bool stored)
{
    const auto clear = [this] {
        LimpaCampos();
        BuscaCodigo();
    };
    if (stored)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

// Deletes the customer shown after a question, a manager's consent and a check of the level.
// Inside one transaction it then looks for a reason to keep the customer, and only if none is
// found deletes the row. A refusal and a deletion both end with a cleared screen; a database error
// leaves it as it was.
void FrmCliente::Excluir()
{
    // No to the question, or the manager's prompt closed, decides nothing:
    // the customer stays shown with what the clerk typed over it.
    if (!ask("Deseja excluir o registro atual?"))
        return;
    const core::Consent consent = authorised(DeleteConsent);
    if (!consent.accepted) {
        TxtResponsavel.setFocus();
        return;
    }
    // Copied once, so that the checks, the deletion and the mark in the series all speak of the
    // same code.
    const std::string code = TxtCodigo.text();
    if (code.empty()) {
        say(16,
            "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou exclusão no mesmo registro.",
            false);
        buttonsOff();
        LimpaCamposFoco();
        return;
    }
    if (lowLevel(std::to_string(consent.level))) {
        say(64, LevelRefused, true);
        TxtResponsavel.setFocus();
        return;
    }
    // The rows that keep a customer are read inside the transaction that
    // deletes it: a sale, note or card entry another workstation stores
    // meanwhile either comes first and keeps the customer, or waits for the
    // deletion and finds the customer gone. The refusal is said once the
    // transaction is over.
    std::string refusal;
    // Becomes true only after the commit, and decides below how the screen is cleared.
    bool stored = false;
    try {
        db::Transaction transaction(core::AppDatabase);
        // Tells whether a query finds a row: with none, scalar gives Null. The queries need no
        // more than one row, hence their LIMIT 1, and the code is bound as a parameter.
        const auto names = [&code](const char* sql) { return !core::AppDatabase.scalar(sql, {code}).isNull(); };
        // A customer another workstation changed since it was shown is not
        // deleted: its change would go with it unseen.
        if (shownChangedElsewhere())
            refusal = core::RecordChangedElsewhereText;
        // A customer with notes or card entries stays, blocked or not:
        // deleting it would leave those rows without their customer. So does
        // one that is blocked, holds a conditional sale or has sales.
        else if (names("SELECT 1 FROM Nota WHERE Cliente = ? LIMIT 1")
                 || names("SELECT 1 FROM LancCliente WHERE Cliente = ? LIMIT 1"))
            refusal = "Atenção!!! Este cliente não pode ser excluído, pois existem registros de movimentações "
                      "para ele.";
        else if (names("SELECT 1 FROM Bloqueio WHERE Codigo = ? LIMIT 1"))
            refusal = "Atenção!!! Este cliente não pode ser excluído, pois existe um bloqueio registrado para ele.";
        else if (names("SELECT 1 FROM Condicional WHERE Cliente = ? LIMIT 1"))
            refusal = "Atenção!!! Este cliente não pode ser excluído, pois existe uma venda condicional registrada "
                      "para ele.";
        else if (names("SELECT 1 FROM Venda WHERE Cliente = ? LIMIT 1"))
            refusal = "Atenção!!! Este cliente não pode ser excluído, pois existem vendas registradas para ele.";
        // Of the tests above only the first that applies sets the text, so the clerk reads one
        // reason even when several hold. An empty text means nothing keeps the customer.
        if (refusal.empty()) {
            // The code is marked issued with the deletion: a customer stored
            // without the series (an older file, an import) keeps its code
            // from coming back too.
            core::AppDatabase.execute("DELETE FROM Clientes WHERE Codigo = ?", {code});
            core::MarkCodeIssued(core::AppDatabase, "Clientes", code);
            transaction.commit();
            stored = true;
        }
    } catch (const db::Error& e) {
        // Nothing deleted: the customer stays shown for the clerk to delete
        // again.
        core::ReportDatabaseFailure(e);
        return;
    }
    // The next code is read again only after a deletion, since a refusal has issued nothing. The
    // message is shown before the boxes are emptied, while the clerk still sees the customer it
    // speaks of.
    const auto clear = [this, &refusal] {
        if (!refusal.empty())
            say(64, refusal, true);
        else
            BuscaCodigo();
        buttonsOff();
        LimpaCamposFoco();
    };
    if (stored)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

void FrmCliente::Pesquisar()
{
    // The list is only looked at until a customer is chosen there: closed
    // with nothing chosen, the customer shown stays, with what the clerk
    // typed over it, and stays the one the window hands back.
    const std::string before = core::SelectedCustomerCode;
    // Emptied before the list opens, so that a code found afterwards can only be one chosen there
    // and not the earlier one.
    core::SelectedCustomerCode = "";
    // The call returns when the list is closed, so the lines below see the final choice.
    ui::form<PesquisaCliente>().show(ui::Modal);
    const std::string chosen = core::SelectedCustomerCode;
    if (chosen.empty()) {
        core::SelectedCustomerCode = before;
        if (TxtCodigo.text().empty())
            TxtCodigo.setFocus();
        return;
    }
    // The old customer is removed only now that another has been chosen.
    LimpaCamposSFoco();
    buttonsOff();
    TxtCodigo.setText("");
    TxtCodigo.setText(chosen);
    // Written once more after the clearing and the writes to the code box, so that the window
    // hands back the code chosen whatever those steps did.
    core::SelectedCustomerCode = chosen;
    // The customer may have been deleted since the list was read. The screen then stays cleared
    // except for the code. When it is found, the cursor stands on the row that showStored reads.
    if (!seekCode(TxtCodigo.text()))
        return;
    showStored();
    buttonsShown();
    TxtCliente.setFocus();
}

}  // namespace customers
