#include "customers/FrmFamiliar.h"

#include "core/Masks.h"
#include "platform/runtime/Clock.h"
#include "core/Conversions.h"
#include "core/DateBox.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "platform/ui/Services.h"

namespace customers {

FrmFamiliar::FamilyBoxes FrmFamiliar::Holders{};

namespace {
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* EmptyPhone = "(__)____-____";
}  // namespace

FrmFamiliar::FrmFamiliar() : ui::Form("FrmFamiliar")
{
    setCaption("Cadastro de Funcionário");
    setClientSize(7215, 3495);
    setKeyPreview(true);
    Frame1.setCaption("Dados Familiares");
    Frame1.move(120, 60, 6975, 2895);
    Label1.setCaption("Esposo(a)");
    Label1.move(120, 285, 1155, 255);
    TxtEsposoa.move(1320, 240, 4095, 315);
    TxtDataNasc1.move(5520, 240, 1215, 315);
    Label2.setCaption("Local Trabalho");
    Label2.move(120, 645, 1155, 255);
    TxtTrabalho.move(1320, 600, 3015, 315);
    Label3.setCaption("Telefone");
    Label3.move(4440, 645, 1035, 255);
    TxtTelefoneT.move(5520, 600, 1455, 315);
    core::SetPhoneMask(TxtTelefoneT);
    Label4.setCaption("Filho(s)");
    Label4.move(120, 1005, 1155, 255);
    int top = 960;
    auto kids = children();
    auto days = dates();
    for (int i = 0; i < 5; ++i) {
        kids[i]->move(1320, top, 4095, 315);
        kids[i]->setMaxLength(50);
        days[i + 1]->move(5520, top, 1215, 315);
        top += 360;
    }
    // Behind the spouse's date box, the workplace phone box and the column
    // of the children's date boxes.
    Label16.move(5480, 210, 1295, 375);
    Label6.move(5480, 570, 1480, 375);
    Label7.move(5480, 930, 1295, 4 * 360 + 375);
    TxtEsposoa.setMaxLength(50);
    for (ui::MaskEdBox* d : days)
        d->setMask("##/##/####");
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(4800, 3060, 1095, 375);
    CmdFechar.setCaption("&Fechar");
    // Fechar hands the dates back to the opener, so it checks the date being
    // typed as any command that keeps the typing does.
    CmdFechar.setCausesValidation(true);
    CmdFechar.move(6000, 3060, 1095, 375);

    Load = [this] {
        if (Holders.spouse)
            TxtEsposoa.setText(Holders.spouse->text());
        auto kids = children();
        auto days = dates();
        for (int i = 0; i < 5; ++i)
            if (Holders.children[i])
                kids[i]->setText(Holders.children[i]->text());
        for (int i = 0; i < 6; ++i)
            if (Holders.birthDates[i])
                days[i]->setText(Holders.birthDates[i]->text());
        if (Holders.workplace)
            TxtTrabalho.setText(Holders.workplace->text());
        if (Holders.phone)
            TxtTelefoneT.setText(Holders.phone->text());
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode != ui::Key::Escape)
            return;
        // The date box being typed in is checked first, as leaving it for
        // Fechar checks it: an impossible date never reaches the opener.
        keyCode = 0;
        if (!leaveActiveControl())
            return;
        handBack();
        unload();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) {
        handBack();
        unload();
    };
    // The close box hands the boxes back as Esc and Fechar do: what was
    // typed here is the opener's whichever way the clerk closes the window.
    // The close box always closes: a date being typed that is refused is
    // said and not handed back (the opener keeps the date it had), the rest
    // is.
    QueryUnload = [this](int&, int unloadMode) {
        if (unloadMode != ui::UnloadMode::ControlMenu)
            return;
        const ui::Control* typing = activeControl();
        handBack(leaveActiveControl() ? nullptr : typing);
    };
    CmdLimpar.Click = [this] {
        TxtEsposoa.setText("");
        TxtTrabalho.setText("");
        TxtTelefoneT.setText("(__)____-____");
        for (ui::TextBox* k : children())
            k->setText("");
        for (ui::MaskEdBox* d : dates())
            d->setText(EmptyDate);
        TxtEsposoa.setFocus();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };

    setHintLabel(&Mensagem);
    Mensagem.move(120, 3480, 6975, 255);
    setHint("Tela p/ digitação de dados familiares.");
    TxtEsposoa.setHint("Digite aqui o nome do esposo ou esposa.");
    TxtTrabalho.setHint("Digite aqui o local de trabalho.");
    for (ui::TextBox* k : children())
        k->setHint("Digite aqui o nome do filho.");
    Label16.setHint("Digite aqui a data de nascimento.");
    Label7.setHint("Digite aqui a data de nascimento.");
    Label6.setHint("Digite aqui o nº do telefone do local de trabalho.");
    CmdLimpar.setHint("Limpa os campos da tela.");
    CmdFechar.setHint("Voltar a tela anterior.");

    // Enter walks this chain; the last date goes on to Fechar.
    ui::Control* chain[] = {&TxtEsposoa,   &TxtDataNasc1, &TxtTrabalho,  &TxtTelefoneT, &TxtFilho1,
                            &TxtDataNasc2, &TxtFilho2,    &TxtDataNasc3, &TxtFilho3,    &TxtDataNasc4,
                            &TxtFilho4,    &TxtDataNasc5, &TxtFilho5,    &TxtDataNasc6, &CmdFechar};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        ui::Control* box = chain[i];
        ui::Control* next = chain[i + 1];
        auto* date = dynamic_cast<ui::MaskEdBox*>(box);
        const bool isDate = date && date != &TxtTelefoneT;
        auto* text = dynamic_cast<ui::TextBox*>(box);
        box->KeyPress += [this, text, next, isDate](int& keyAscii) {
            if (keyAscii == 13) {
                keyAscii = 0;
                if (isDate && rejectDate(static_cast<ui::MaskEdBox&>(*text)))
                    return;
                next->setFocus();
            } else if (keyAscii == ' ' && !isDate && text->text().empty()) {
                keyAscii = 0;   // no name begins with a space
            }
        };
    }
    for (ui::MaskEdBox* d : dates()) {
        d->GotFocus = [d] {
            core::PaintFocused(*d);
            d->setSelStart(0);
        };
        d->LostFocus = [this, d] {
            core::PaintNormal(*d);
            rejectDate(*d);
        };
    }
    TxtTelefoneT.GotFocus = [this] {
        core::PaintFocused(TxtTelefoneT);
        if (TxtTelefoneT.text() == EmptyPhone)
            TxtTelefoneT.setSelStart(0);
    };
    TxtTelefoneT.LostFocus = [this] { core::PaintNormal(TxtTelefoneT); };
    for (ui::TextBox* box : {&TxtEsposoa, &TxtTrabalho, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5}) {
        box->GotFocus = [box] { core::PaintFocused(*box); };
        box->LostFocus = [box] { core::PaintNormal(*box); };
        box->Change = [box] { core::ProperCaseAtEnd(*box); };
    }
}

bool FrmFamiliar::rejectDate(ui::MaskEdBox& box)
{
    // A two-digit year is completed by the shop's one rule; the rest of the
    // date must be whole, and a birth is a day already past.
    if (core::LeaveDateBox(box, {core::DateSpan::UpToToday,
                                 "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>"}))
        return false;
    core::PaintFocused(box);
    return true;
}

void FrmFamiliar::handBack(const ui::Control* refused)
{
    if (Holders.spouse)
        Holders.spouse->setText(TxtEsposoa.text());
    auto kids = children();
    auto days = dates();
    for (int i = 0; i < 5; ++i)
        if (Holders.children[i])
            Holders.children[i]->setText(kids[i]->text());
    for (int i = 0; i < 6; ++i)
        if (Holders.birthDates[i] && days[i] != refused)
            Holders.birthDates[i]->setText(days[i]->text());
    if (Holders.workplace)
        Holders.workplace->setText(TxtTrabalho.text());
    if (Holders.phone)
        Holders.phone->setText(TxtTelefoneT.text());
}

std::array<ui::TextBox*, 5> FrmFamiliar::children()
{
    return {&TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5};
}

std::array<ui::MaskEdBox*, 6> FrmFamiliar::dates()
{
    return {&TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6};
}

}  // namespace customers
