// The person type of the customer register (a person's layout and a
// company's), the mailing-address choice, the sub-windows for more phones,
// references, family data and notes, and the user and calendar buttons.
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/PesquisaUsuario.h"
#include "customers/FrmCelular.h"
#include "customers/FrmCliente.h"
#include "customers/FrmFamiliar.h"
#include "customers/FrmReferencias.h"
#include "customers/FrmTelefoneR.h"
#include "customers/FrmTelefoneT.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "tools/FrmCalen.h"
#include "tools/FrmObservacao.h"

namespace customers {

// Wires the person part of the register and holds the handlers behind it. The option buttons run
// applyLayout, which switches document mask, captions, visible boxes, positions and window height
// in one pass. The sub-window commands share one course: needsName may stop them, a modal window
// is shown, and its result is taken up after show returns. That result travels through shared
// state, such as the statics of FrmReferencias, FrmFamiliar::Holders or core::SelectedUserName, so
// it must be prepared before show and read or cleared after it.
void FrmCliente::wirePerson()
{
    OptCpf.Click = [this] { applyLayout(false); };
    OptCnpj.Click = [this] { applyLayout(true); };
    OptCpf.GotFocus = [this] { underline(OptCpf, OptCnpj); };
    OptCnpj.GotFocus = [this] { underline(OptCnpj, OptCpf); };
    for (ui::OptionButton* o : {&OptCpf, &OptCnpj}) {
        // Captures the pointer by value: the loop variable is gone by the time the handler runs,
        // while the button it points to is a member of the form.
        o->LostFocus = [o] {
            ui::Font f = o->font();
            f.underline = false;
            o->setFont(f);
        };
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptCpf, &OptCnpj, &ChkResidencial, &ChkComercial})
        c->KeyPress = [this](int& keyAscii) {
            // Zeroing the key consumes Enter, so the control does not also handle it after the
            // focus has moved on.
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                nextField();
            }
        };
    // One of the two mailing boxes is always ticked.
    ChkComercial.Click = [this] {
        // Unticking this box (0) gives want = 1 and ticks the other. Should that raise the other's
        // Click, it wants 0 here, finds it already so and stops; without the comparison the two
        // handlers could keep calling each other.
        const int want = ChkComercial.value() == 1 ? 0 : 1;
        if (ChkResidencial.value() != want)
            ChkResidencial.setValue(want);
    };
    ChkResidencial.Click = [this] {
        const int want = ChkResidencial.value() == 1 ? 0 : 1;
        if (ChkComercial.value() != want)
            ChkComercial.setValue(want);
    };

    CmdTelefoneR.Click = [this] { extraPhones<FrmTelefoneR>(TxtFax); };
    CmdTelefoneT.Click = [this] { extraPhones<FrmTelefoneT>(TxtFax2); };
    CmdCelular.Click = [this] { extraPhones<FrmCelular>(TxtEmail); };
    CmdReferencias.Click = [this] { references(); };
    SSCommand1.Click = [this] { notes(); };
    CmdFamiliar.Click = [this] { family(); };
    CmdPesquisa5.Click = [this] { safely([this] { userLookup(); }); };
    CmdCalendario2.Click = [this] { calendar(); };
}

void FrmCliente::underline(ui::OptionButton& on, ui::OptionButton& off)
{
    // f is a copy, so nothing changes until setFont. The font is read again for the second button
    // so that each keeps its own face and size.
    ui::Font f = on.font();
    f.underline = true;
    on.setFont(f);
    f = off.font();
    f.underline = false;
    off.setFont(f);
}

void FrmCliente::applyLayout(bool company)
{
    // The company mask is 18 characters long and the person's 14, hence the wider box. The code
    // already typed is passed along with the new mask.
    if (company) {
        documentKind_.choose("##.###.###/####-##", TxtCodigo.text());
        TxtCnpj.setWidth(2175);
    } else {
        documentKind_.choose("###.###.###-##", TxtCodigo.text());
        TxtCnpj.setWidth(1695);
    }
    Label29.setCaption(company ? "C.N.P.J" : "C.P.F.:");
    Label2.setCaption(company ? "Inscrição..:" : "R.G........:");
    // These controls exist only in the person's layout. They are hidden, not emptied, so their
    // contents are still there while a company is shown.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &Label31, &TxtDataNasc, &Label37, &Label32, &TxtProfissao, &Label3, &Label9, &TxtPai, &Label8, &TxtMae,
             &Label28, &Label33, &TxtTrabalho, &Label23, &TxtEndereco2, &Label22, &TxtCidade2, &CmdPesquisa3,
             &Label21, &TxtBairro2, &CmdPesquisa4, &Label16, &LblEstado2, &Label17, &TxtCep2, &Label24, &Label20,
             &TxtTelefone2, &Label25, &CmdTelefoneT, &Label19, &TxtFax2, &Label26, &Line1, &Label35,
             &ChkResidencial, &ChkComercial, &TxtRenda, &TxtLimite})
        c->setVisible(!company);
    Label18.setVisible(company);
    TxtRazao.setVisible(company);
    Label4.setCaption(company ? "Fantasia:" : "Nome....:");

    // The top of one control in each layout, company first.
    struct Move {
        ui::Control* control;
        int company, person;
    };
    // No single offset would serve, because different rows vanish above each control: TxtEndereco
    // moves by 720, Label5 by 600 and TxtEmail by 2280. A control added below the hidden rows
    // needs an entry here, or it stays put when the layout changes.
    const Move moves[] = {
        {&Label27, 1560, 2280},      {&Label1, 1965, 2685},       {&TxtEndereco, 1920, 2640},
        {&Label5, 2445, 3045},       {&Label6, 2445, 3045},       {&Txtcidade, 2400, 3000},
        {&CmdPesquisa1, 2400, 3000}, {&TxtBairro, 2400, 3000},    {&CmdPesquisa2, 2400, 3000},
        {&LblUf2, 2910, 3390},       {&LblEstado, 2910, 3360},    {&LblCep, 2925, 3405},
        {&Label10, 2925, 3405},      {&Label11, 2925, 3405},      {&txtCep, 2880, 3360},
        {&TxtTelefone, 2880, 3360},  {&CmdTelefoneR, 2880, 3360}, {&TxtFax, 2880, 3360},
        {&Label13, 2800, 3285},      {&Label15, 2760, 3240},      {&Label14, 2820, 3300},
        {&Label36, 3360, 5280},      {&Label7, 3525, 5805},       {&Label34, 3525, 5805},
        {&TxtCelular, 3480, 5760},   {&CmdCelular, 3480, 5760},   {&TxtEmail, 3480, 5760},
        {&SSCommand1, 3840, 6300},   {&TxtCadastramento, 3960, 6440}, {&CmdCalendario2, 3960, 6440},
        {&Label39, 4005, 6525},      {&Label38, 4005, 6525},      {&TxtResponsavel, 4440, 6840},
        {&CmdPesquisa5, 4440, 6840}, {&Label40, 4485, 6885},      {&Mensagem, 4980, 7320},
        {&CmdAlterar, 1200, 1800},   {&CmdExcluir, 2280, 3480},   {&CmdLimpar, 3360, 5160},
        {&CmdFechar, 4440, 6720},
    };
    // The separator runs in the gap above the address heading, clear of its caption.
    Line2.setEnds(120, company ? 1537 : 2257, 9720, company ? 1537 : 2257);
    // Separators are set by both end points, so they cannot be rows of the table. Their shift must
    // match the rows around them: 5640 - 3360 = 2280, as for TxtEmail.
    Line3.setEnds(120, company ? 3360 : 5640, 9720, company ? 3360 : 5640);
    Line6.setEnds(120, company ? 4920 : 7200, 9720, company ? 4920 : 7200);
    for (const Move& m : moves)
        m.control->setTop(company ? m.company : m.person);
    Label27.setCaption(company ? "Comercial" : "Residencial");
    setHeight(company ? 5700 : 8070);
    // The new height puts the window off centre, so it is centred again, but not while minimized
    // or maximized.
    if (windowState() == ui::WindowState::Normal) {
        centreOnScreen(200);
        ui::setMousePointer(ui::MousePointer::Default);
    }
}

// True means the caller must give up: each sub-window command asks this before it opens anything.
bool FrmCliente::needsName()
{
    return nameFirst();
}

template <class W>
void FrmCliente::extraPhones(ui::Control& after)
{
    // Nothing is passed in or read back here; the template argument only selects the window, and
    // `after` is where the clerk carries on.
    if (needsName())
        return;
    ui::form<W>().show(ui::Modal);
    if (after.usable())
        after.setFocus();
}

void FrmCliente::references()
{
    if (needsName())
        return;
    // Each kind of reference has four slots, copied to the window's statics before it is shown and
    // back afterwards. The copy back is unconditional, so whatever the statics hold on return
    // replaces the register's arrays.
    for (int i = 0; i < 4; ++i) {
        FrmReferencias::setNomeC(i, CommercialRefNames[i]);
        FrmReferencias::setTelefoneC(i, CommercialRefPhones[i]);
        FrmReferencias::setNomeP(i, PersonalRefNames[i]);
        FrmReferencias::setTelefoneP(i, PersonalRefPhones[i]);
    }
    ui::form<FrmReferencias>().show(ui::Modal);
    for (int i = 0; i < 4; ++i) {
        CommercialRefNames[i] = FrmReferencias::NomeC(i);
        CommercialRefPhones[i] = FrmReferencias::TelefoneC(i);
        PersonalRefNames[i] = FrmReferencias::NomeP(i);
        PersonalRefPhones[i] = FrmReferencias::TelefoneP(i);
    }
    if (TxtCadastramento.usable())
        TxtCadastramento.setFocus();
    else
        TxtResponsavel.setFocus();
}

void FrmCliente::notes()
{
    if (needsName())
        return;
    auto& window = ui::form<tools::FrmObservacao>();
    // The text goes in through the window's own box but comes back through a static.
    window.TxtObservacao.setText(TxtObservacao.text());
    window.show(ui::Modal);
    // The notes box keeps its last text in Texto when it closes.
    TxtObservacao.setText(tools::FrmObservacao::Texto);
    TxtResponsavel.setFocus();
}

void FrmCliente::family()
{
    if (needsName())
        return;
    // Hands over pointers to this form's own boxes, so the window writes its results straight into
    // them and nothing is copied here afterwards. Date 0 is the spouse's and date i + 1 belongs to
    // child i. The two nulls are workplace and phone, which the window then skips.
    FrmFamiliar::Holders = {&TxtEsposoa,
                            {&TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5},
                            {&TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6},
                            nullptr,
                            nullptr};
    ui::form<FrmFamiliar>().show(ui::Modal);
    // Must follow show, since the window writes through Holders while closing. Emptied, it keeps
    // no pointers to this form's boxes.
    FrmFamiliar::Holders = {};
}

void FrmCliente::userLookup()
{
    if (needsName())
        return;
    // The responsible shown is replaced only by one chosen: the list closed
    // with nothing chosen leaves it, and what was typed, as they were.
    core::SelectedUserName = "";
    ui::form<core::PesquisaUsuario>().show(ui::Modal);
    const std::string chosen = core::SelectedUserName;
    if (chosen.empty()) {
        TxtResponsavel.setFocus();
        return;
    }
    TxtResponsavel.setText(chosen);
    // The index has to be selected before seek, which searches by the current one.
    UserTable.setIndex("Usuario1");
    UserTable.seek("=", {rt::Value(TxtResponsavel.text())});
    // A name not found in the table stays in the box, but the focus is not moved on.
    if (UserTable.noMatch())
        return;
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

void FrmCliente::calendar()
{
    if (needsName())
        return;
    // Cleared first so that a date left from an earlier use is not taken for a choice made now.
    core::SelectedCalendarDate = "";
    ui::form<tools::FrmCalen>().show(ui::Modal);
    if (!core::SelectedCalendarDate.empty())
        TxtCadastramento.setText(core::SelectedCalendarDate);
    else if (TxtCadastramento.usable())
        TxtCadastramento.setFocus();
}

}  // namespace customers
