/*
 * Builds the seller register on top of core::RegisterWindow and makes it available to be opened by
 * name. The constructor places the controls, describes table, fields, lookups and messages in a
 * RegisterSpec, and hands that to setup; saving and altering then go through the base class.
 * Around this the code adds the entry order of code, name and percentages, and keeps the
 * percentages at two decimals. The boxes hold text throughout, so a percentage is reformatted when
 * it is left, when Enter is pressed and when another record is shown. SelectedSellerCode carries
 * codes both to and from other windows.
 */
#include "sales/FrmVendedorS.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "sales/PesquisaVendedor.h"

namespace sales {

namespace {
// The constant exists for its initialiser, which registers the window during static
// initialisation. The window is shown modally, so whoever opened it by name goes on only after it
// closes and can then read the code handed back.
const bool registered = core::RegisterWindow("FrmVendedorS", [] { ui::form<FrmVendedorS>().show(ui::Modal); });

// An empty text is returned as it is, so an empty box is not turned into a zero just by being
// left.
std::string percentage(const std::string& text)
{
    return text.empty() ? text : rt::Format(rt::Value(text), "##0.00");
}
}  // namespace

FrmVendedorS::FrmVendedorS() : core::RegisterWindow("FrmVendedorS")
{
    setClientSize(7305, 3135);
    LblUf.setCaption("Código.....:");
    LblUf.move(240, 280, 1335, 255);
    TxtCodigo.move(1560, 240, 495, 330);
    CmdPesquisa.move(2160, 240, 375, 330);
    Label1.setCaption("Comumente Chamado.:");
    Label1.move(240, 765, 2055, 255);
    TxtNome.move(2280, 720, 3375, 330);
    TxtNome.setMaxLength(30);
    Label2.setCaption("Comissão...:");
    Label2.move(240, 1245, 1335, 255);
    TxtComissao.move(1560, 1200, 735, 330);
    // Six characters are just enough for "100,00".
    TxtComissao.setMaxLength(6);
    TxtComissao.setAlignment(ui::Alignment::Right);
    Label4.setCaption("%");
    Label4.move(2310, 1245, 135, 255);
    Label3.setCaption("Limite Desconto.:");
    Label3.move(3720, 1245, 1815, 255);
    TxtDesconto.move(5520, 1200, 735, 330);
    TxtDesconto.setMaxLength(6);
    TxtDesconto.setAlignment(ui::Alignment::Right);
    Label5.setCaption("%");
    Label5.move(6300, 1245, 135, 255);
    Line1.setEnds(120, 120, 7200, 120);
    Line2.setEnds(120, 120, 120, 1680);
    Line3.setEnds(120, 1680, 7200, 1680);
    Line4.setEnds(7200, 1680, 7200, 120);

    TxtCodigo.setHint("Digite aqui o código do vendedor.");
    TxtNome.setHint("Digite aqui o nome comum do vendedor.");
    TxtComissao.setHint("Digite aqui a comissão do vendedor sobre as vendas.");
    TxtDesconto.setHint("Digite aqui o limite máximo de desconto que o vendedor pode conceder.");
    CmdPesquisa.setHint("Abre uma janela de consulta de vendedores cadastrados.");

    const char* emptyCode = "O campo do código do vendedor não deve ficar vazio.";
    const char* emptyName = "O campo referente ao nome comum chamado não deve ficar vazio.";
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Vendedores";
    spec.windowHint = "Tela para cadastramento de vendedores.";
    spec.table = "Vendedor";
    spec.keyIndex = "Vendedor1";
    spec.descriptionIndex = "Vendedor2";
    // The fields hold the addresses of the boxes, which are members and live as long as the
    // window. Code and name carry a message for being empty; the percentages carry none and are
    // marked as amounts.
    spec.fields = {
        {"Codigo", &TxtCodigo, emptyCode, emptyCode},
        {"Nome", &TxtNome, emptyName, emptyName},
        {.name = "Comissao", .control = &TxtComissao, .amount = true},
        {.name = "Desconto", .control = &TxtDesconto, .amount = true},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Nome"};
    spec.keyEntry = core::KeyEntry::Numbered;
    // The sale screen passes the same width of 3 when it takes a seller code from the lookup; the
    // two have to agree, or a padded code would not match the stored one.
    spec.codeWidth = 3;
    spec.series = "Vendedor";
    // The same variable serves as lookupVariable below, so a code picked in PesquisaVendedor and a
    // code this register hands over use one slot, and the later write wins.
    spec.handOver = &core::SelectedSellerCode;
    spec.handOverField = "Codigo";
    spec.showLookup = [] { ui::form<PesquisaVendedor>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedSellerCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.buttonLookup = {&TxtNome, nullptr, false};
    spec.descriptionLookup = {&TxtComissao, nullptr, false};
    spec.descriptionFoundFocus = &TxtComissao;
    spec.asksPermission = false;
    const char* duplicate = "ATENÇÃO!!! Você esta tentando gravar o nome de um vendedor já cadastrado no sistema com "
                            "outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnSave = duplicate;
    spec.messages.duplicateOnAlter = duplicate;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "ATENÇÃO!!! Você deve preencher o codigo do vendedor de um registro novo.";
    // The spec must be complete by now. The handlers below are assigned after setup, so they are
    // the ones in force for their events even where setup assigned its own.
    setup(spec);
    CmdFechar.setCaption("Fechar");
    Mensagem.move(120, 1800, 7095, 255);
    int x = 120;
    // The buttons start at 120, 1680, 3240, 4800 and 6360; the last one ends at 7215, level with
    // the right edge of Mensagem.
    for (ui::CommandButton* button : {&CmdGravar, &CmdAlterar, &CmdExcluir, &CmdLimpar, &CmdFechar}) {
        button->move(x, 2160, 855, 855);
        x += 1560;
    }

    CmdGravar.Click = [this] {
        safely([this] {
            // The zeros are filled in before Gravar reads the boxes, but only when code and name
            // are both present. An attempt without one of them leaves the empty percentages empty.
            // CmdAlterar follows the same rule.
            if (!TxtCodigo.text().empty() && !TxtNome.text().empty())
                zeroEmptyPercentages();
            Gravar();
        });
    };
    CmdAlterar.Click = [this] {
        safely([this] {
            if (!TxtCodigo.text().empty() && !TxtNome.text().empty())
                zeroEmptyPercentages();
            Alterar();
        });
    };

    TxtNome.GotFocus = [this] {
        if (TxtCodigo.text().empty()) {
            TxtCodigo.setFocus();
            return;
        }
        paintFocused(TxtNome);
    };
    TxtNome.KeyPress = [this](int& keyAscii) {
        // The leading space is dealt with first, since this call may change the key that is tested
        // next.
        dropLeadingSpace(TxtNome, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
    percentageBox(TxtComissao);
    percentageBox(TxtDesconto);
}

// The handlers keep a reference to `box` after this function returns, so it must be a control that
// lives as long as the window, as the two members passed here do.
void FrmVendedorS::percentageBox(ui::TextBox& box)
{
    box.GotFocus = [this, &box] {
        if (TxtCodigo.text().empty()) {
            TxtCodigo.setFocus();
            return;
        }
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
            return;
        }
        paintFocused(box);
    };
    box.Change = [&box] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
    };
    box.KeyPress = [this, &box](int& keyAscii) {
        // The point becomes a comma, so the decimal key of the numeric pad can be used as well.
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        nextField();
        // Enter on an empty box writes "0,00"; leaving it by any other way keeps it empty, because
        // percentage passes "" through.
        box.setText(box.text().empty() ? "0,00" : percentage(box.text()));
    };
    box.LostFocus = [&box] {
        paintNormal(box);
        box.setText(percentage(box.text()));
    };
}

void FrmVendedorS::nameEnter()
{
    // A new name under a code is the new seller's name: on to the commission.
    if (!TxtNome.text().empty() && !TxtCodigo.text().empty() && !seekDescription(TxtNome.text())) {
        TxtComissao.setFocus();
        return;
    }
    descriptionEnter();
}

void FrmVendedorS::zeroEmptyPercentages()
{
    for (ui::TextBox* box : {&TxtComissao, &TxtDesconto})
        if (box->text().empty())
            box->setText("0,00");
}

void FrmVendedorS::shownKeyChanged()
{
    // With no key shown there is no stored seller to format, and the boxes are left alone.
    if (shownKey().empty())
        return;
    for (ui::TextBox* box : {&TxtComissao, &TxtDesconto})
        box->setText(percentage(box->text()));
}

}  // namespace sales
