/*
 * Builds the window in which services are kept. The constructor lays out the controls, describes
 * table, keys, messages and lookup in a RegisterSpec and hands it to the base class through setup;
 * storing and searching are then the work of core::RegisterWindow. What stays here is the entry
 * flow: Enter leads from description to price to commission to the save or alter button. Both
 * buttons pass through refuseUnfitAmount and refuseZeroPrice before the inherited Gravar or
 * Alterar runs.
 */
#include "sales/FrmServicos.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/WindowRegistry.h"
#include "sales/PesquisaServico.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace sales {

namespace {
// Runs during static initialization, so the window can be opened by its name without a caller
// including this class.
const bool registered = core::RegisterWindow("FrmServicos", [] { ui::form<FrmServicos>().show(ui::Modal); });

constexpr const char* PriceFormat = "##,###,##0.00";
constexpr const char* CommissionTypedFormat = "##0.00";
// Compared with a box as text, not as a number: a typed "0" matches only once the box has been
// rewritten with two decimals.
constexpr const char* ZeroAmount = "0,00";
const std::string EmptyPrice = "O campo referente ao valor do serviço não deve ficar vazio.";
// A price typed as nothing at all is not an empty box.
const std::string ZeroPrice = "Você tem que digitar um valor do serviço maior que zero.";

}  // namespace

FrmServicos::FrmServicos() : core::RegisterWindow("FrmServicos")
{
    setClientSize(6855, 2790);
    LblUf.setCaption("Código.....:");
    LblUf.move(120, 210, 1215, 255);
    TxtCodigo.move(1380, 180, 615, 285);
    CmdPesquisa.move(2040, 150, 375, 345);
    LblDescricao.setCaption("Descrição..:");
    LblDescricao.move(120, 630, 1215, 255);
    TxtDescricao.move(1380, 600, 5295, 285);
    TxtDescricao.setMaxLength(40);
    Label1.setCaption("Valor......:");
    Label1.move(120, 1050, 1215, 255);
    TxtValor.move(1380, 1020, 1575, 285);
    // Ten characters take a typed price up to 999.999,99, thousands separator included.
    TxtValor.setMaxLength(10);
    TxtValor.setAlignment(ui::Alignment::Right);
    Label2.setCaption("Comissão.:");
    Label2.move(3480, 1050, 1095, 255);
    TxtComissao.move(4620, 1020, 855, 285);
    TxtComissao.setMaxLength(6);
    TxtComissao.setAlignment(ui::Alignment::Right);
    Label3.setCaption("%");
    Label3.move(5520, 1050, 255, 255);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao, &TxtValor, &TxtComissao})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do serviço.");
    TxtDescricao.setHint("Digite aqui a descrição do serviço.");
    TxtValor.setHint("Digite aqui o valor do serviço.");
    TxtComissao.setHint("Digite aqui a comissão paga pelo serviço.");
    CmdPesquisa.setHint("Abre uma janela de consulta de serviços cadastrados.");

    const std::string emptyCommission = "O campo referente a comissão do serviço não deve ficar vazio.";
    core::RegisterSpec spec;
    spec.caption = "Cadastro de Serviços";
    spec.windowHint = "Tela para cadastramento de serviços.";
    spec.table = "Servicos";
    spec.keyIndex = "Servicos1";
    spec.descriptionIndex = "Servicos2";
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código do serviço não deve ficar vazio.",
         "O campo do código do serviço não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descricao do serviço não deve ficar vazio.",
         "O campo de descrição do serviço não deve ficar vazio."},
        // A stored price is shown as its box writes one, so that passing
        // through the box of a record the clerk never changed changes nothing.
        {.name = "Valor",
         .control = &TxtValor,
         .emptyOnSave = EmptyPrice,
         .emptyOnAlter = EmptyPrice,
         .format = PriceFormat,
         .amount = true},
        {.name = "Comissao",
         .control = &TxtComissao,
         .emptyOnSave = emptyCommission,
         .emptyOnAlter = emptyCommission,
         .format = "##,##0.00",
         .amount = true},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.series = "Servicos";
    spec.showLookup = [] { ui::form<PesquisaServico>().show(ui::Modal); };
    // The address is handed over, not the value, because the code is chosen long after this
    // constructor has run.
    spec.lookupVariable = &core::SelectedServiceCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionLookup = {&TxtDescricao, nullptr, false};
    spec.descriptionFoundFocus = &TxtValor;
    spec.asksPermission = false;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar um serviço já cadastrado no sistema com "
                                    "outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.deleteQuestion = "Elimina o registro atual?";
    spec.messages.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos serviços.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do serviço de um registro novo.";
    // The spec must be complete here. The handlers further down are assigned with = after this
    // call, so they replace whatever setup may have put on the same events.
    setup(spec);

    CmdGravar.setCaption("&Grava");
    CmdAlterar.setCaption("&Altera");
    CmdExcluir.setCaption("&Exclui");
    CmdLimpar.setCaption("&Limpa");
    CmdFechar.setCaption("Fecha");
    CmdFechar.setHint("Fecha a janela atual.");

    // Enter is zeroed so that the box does not handle it as well, and the search behind it runs
    // inside safely because it may read the table.
    TxtDescricao.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtDescricao, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { descricaoEnter(); });
        }
    };
    // wireAmountBox assigns KeyPress with =, so it has to come before the += lines below; called
    // after them it would throw the Enter handlers away.
    wireAmountBox(TxtValor, PriceFormat);
    wireAmountBox(TxtComissao, CommissionTypedFormat);
    TxtValor.KeyPress += [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            valorEnter();
        }
    };
    TxtComissao.KeyPress += [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            comissaoEnter();
        }
    };

    // The order of the two checks matters: the first settles what the boxes hold, the second
    // compares the price's text. If either one refuses, Gravar is not reached and the record stays
    // as it was.
    CmdGravar.Click = [this] {
        safely([this] {
            if (!refuseUnfitAmount() && !refuseZeroPrice())
                Gravar();
        });
    };
    CmdAlterar.Click = [this] {
        safely([this] {
            if (!refuseUnfitAmount() && !refuseZeroPrice())
                Alterar();
        });
    };
}

// The handlers keep a reference to the box and the bare format pointer, so both must live as long
// as the window: pass a member box and a constant string.
void FrmServicos::wireAmountBox(ui::TextBox& box, const char* format)
{
    box.GotFocus = [&box] { paintFocused(box); };
    // A pasted negative or too wide amount is refused; a zero price is left
    // to the save, which says that the price is missing.
    box.LostFocus = [&box, format] {
        paintNormal(box);
        core::LeaveAmountBox(box, format, core::ZeroOrMore);
    };
    // One character that makes the text non-numeric empties the whole box, not just that
    // character. The test for empty text also stops the handler from answering its own setText.
    box.Change = [&box] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
    };
    // The point becomes the decimal comma, so 12.5 is typed as 12,5 and a thousands point cannot
    // be entered by hand.
    box.KeyPress = [](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
    };
}

void FrmServicos::descricaoEnter()
{
    // A new description under a code goes on to its price; the rest (a stored
    // description, the lookup, no code yet) as in every register.
    if (!TxtDescricao.text().empty() && !TxtCodigo.text().empty() && !seekDescription(TxtDescricao.text())) {
        TxtValor.setFocus();
        return;
    }
    descriptionEnter();
}

// An empty box is first filled with 0,00 and then held back by the same test as a typed zero, so
// the focus stays on the price until it is above zero.
void FrmServicos::valorEnter()
{
    // A price of zero is not passed on with Enter.
    if (core::LeaveAmountBox(TxtValor, PriceFormat, core::ZeroOrMore) == core::MoneyVerdict::Refused)
        return;
    if (TxtValor.text().empty())
        TxtValor.setText(ZeroAmount);
    if (TxtValor.text() != ZeroAmount)
        TxtComissao.setFocus();
}

// Unlike the price, a commission of zero is accepted, and an empty box becomes 0,00. The focus
// goes to the save button if it is enabled, otherwise to alter; with both disabled it stays here.
void FrmServicos::comissaoEnter()
{
    if (core::LeaveAmountBox(TxtComissao, CommissionTypedFormat, core::ZeroOrMore) == core::MoneyVerdict::Refused)
        return;
    if (TxtComissao.text().empty())
        TxtComissao.setText(ZeroAmount);
    if (CmdGravar.enabled())
        CmdGravar.setFocus();
    else if (CmdAlterar.enabled())
        CmdAlterar.setFocus();
}

// Stops at the first refused box, price before commission, so the clerk gets one message at a
// time.
bool FrmServicos::refuseUnfitAmount()
{
    // A save by its shortcut key runs before the box it leaves is judged.
    for (ui::TextBox* box : {&TxtValor, &TxtComissao})
        if (core::LeaveMoneyBox(*box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return true;
    return false;
}

bool FrmServicos::refuseZeroPrice()
{
    // An empty price is not equal to 0,00 and passes here; the spec's own message for an empty
    // field covers it. With the code or description missing the zero also passes, so that those
    // fields are complained about first.
    if (TxtValor.text() != ZeroAmount || TxtCodigo.text().empty() || TxtDescricao.text().empty())
        return false;
    say(64, ZeroPrice, true);
    TxtValor.setFocus();
    return true;
}

}  // namespace sales
