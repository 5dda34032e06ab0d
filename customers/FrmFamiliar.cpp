#include "customers/FrmFamiliar.h"

#include "core/EntryBoxes.h"
#include "platform/ui/Services.h"

namespace customers {

FrmFamiliar::FamilyBoxes FrmFamiliar::Holders{};

namespace {
constexpr const char* EmptyDate = "__/__/____";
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
    TxtTelefoneT.setMask("(##)####-####");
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
    TxtEsposoa.setMaxLength(50);
    for (ui::MaskEdBox* d : days)
        d->setMask("##/##/####");
    CmdLimpar.setCaption("&Limpar");
    CmdLimpar.move(4800, 3060, 1095, 375);
    CmdFechar.setCaption("&Fechar");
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
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
    };
    KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::Escape)
            return;
        handBack();
        unload();
    };
    CmdFechar.MouseUp = [this](int, int, int, int) {
        handBack();
        unload();
    };
    CmdLimpar.Click = [this] {
        TxtEsposoa.setText("");
        TxtTrabalho.setText("");
        TxtTelefoneT.setText("(__)____-____");
        for (ui::TextBox* k : children())
            k->setText("");
        for (ui::MaskEdBox* d : dates())
            d->setText(EmptyDate);
    };
    for (ui::TextBox* box : {&TxtEsposoa, &TxtTrabalho, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5}) {
        box->GotFocus = [box] { core::PaintFocused(*box); };
        box->LostFocus = [box] { core::PaintNormal(*box); };
        box->Change = [box] { core::ProperCaseAtEnd(*box); };
    }
}

void FrmFamiliar::handBack()
{
    if (Holders.spouse)
        Holders.spouse->setText(TxtEsposoa.text());
    auto kids = children();
    auto days = dates();
    for (int i = 0; i < 5; ++i)
        if (Holders.children[i])
            Holders.children[i]->setText(kids[i]->text());
    for (int i = 0; i < 6; ++i)
        if (Holders.birthDates[i])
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
