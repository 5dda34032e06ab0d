// The item area of a conditional sale: a product with stock and a list
// price, its unit price from the price picker and a quantity within the
// stock, stored at once (with the header) when the clerk confirms it.
#include <stdexcept>

#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/FrmCondicional.h"
#include "sales/SaleHandover.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

std::string Money(rt::Currency value)
{
    return rt::Format(rt::Value(value), "##,##0.00");
}

// A quantity shows without decimals when it is whole.
std::string QuantityText(rt::Currency quantity)
{
    const rt::Currency rounded = quantity.rounded(2);
    return rt::Format(rt::Value(rounded), rounded.raw() % rt::Currency::Scale == 0 ? "##,##0" : "##,##0.00");
}

std::optional<rt::Currency> Number(const std::string& text)
{
    if (text.empty() || !rt::IsNumeric(text))
        return std::nullopt;
    return rt::Currency::parse(text);
}

} // namespace

void FrmCondicional::wireItems()
{
    CmdProduto.setHint("Abre uma tela de consulta de produtos cadastrados e com estoque.");
    TxtProduto.setHint("Digite aqui o código do produto ou Pressione <Enter> p/ consultar.");
    TxtQuantidade.setHint("Digite aqui a quantidade a ser vendida condicionalmente.");
    LblDescProduto.setHint("Informa o nome do produto selecionado.");
    LblEstoque.setHint("Quantidade atual em Estoque");
    LblPreco.setHint("Preço Unitário do produto");
    LblQtde.setHint("Quantidade vendida condicionalmente");
    LblPrecoTotal.setHint("Preço total do produto");
    LblTotal.setHint("Valor Total da Venda Condicional");

    TxtProduto.GotFocus = [this] {
        if (TxtVendedor.text().empty()) {
            FocusIfEnabled(TxtVendedor);
            return;
        }
        core::PaintFocused(TxtProduto);
    };
    TxtProduto.Change = [this] {
        // The next product named over a waiting correction: the row keeps
        // its quantity for the question its taking asks.
        if (Correction.pending())
            return;
        if (!TxtProduto.text().empty()) {
            // Another product's figures are no longer the stored item's.
            if (TxtProduto.text() != itemFilledFor_)
                itemFilledFor_.clear();
            return;
        }
        clearItemRow();
    };
    TxtProduto.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii == ui::Key::Space && TxtProduto.text().empty()) {
            keyAscii = 0;
        } else if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtProduto_Enter();
        }
    };
    TxtProduto.LostFocus = [this] { TxtProduto_LostFocus(); };
    Correction.wire({[this] { return itemFilledFor_; }, [this] { return itemCorrected(); },
                     [this] { return SaleLine::CorrectionPendingText("produto", itemFilledFor_, "na condicional"); },
                     [this] {
                         const core::RowCorrection::Taken taken = takeItemCorrection();
                         correctionStored_ = taken == core::RowCorrection::Taken::Stored;
                         return taken;
                     },
                     [this] { dropItem(); }, [this] { return heldItemLine(); }},
                    {&TxtProduto});
    Correction.guardItemBoxes({&TxtProduto});
    CmdProduto.Click = [this] { CmdProduto_Click(); };

    TxtQuantidade.GotFocus = [this] {
        if (TxtProduto.text().empty()) {
            FocusIfEnabled(TxtProduto);
            return;
        }
        core::PaintFocused(TxtQuantidade);
    };
    TxtQuantidade.Change = [this] {
        const std::string text = TxtQuantidade.text();
        if (!text.empty() && text != "," && !rt::IsNumeric(text))
            TxtQuantidade.setText("");
    };
    TxtQuantidade.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtQuantidade_Enter();
            return;
        }
        if (keyAscii == '.' || keyAscii == ',') {
            const std::string text = TxtQuantidade.text();
            const std::string selected =
                rt::Mid(text, static_cast<std::size_t>(TxtQuantidade.selStart()) + 1,
                        static_cast<std::size_t>(TxtQuantidade.selLength()));
            const bool commaOutside = text.find(',') != std::string::npos && selected.find(',') == std::string::npos;
            keyAscii = commaOutside ? 0 : ',';
            return;
        }
        if ((keyAscii < '0' || keyAscii > '9') && keyAscii != ui::Key::Back)
            keyAscii = 0;
    };
    TxtQuantidade.LostFocus = [this] {
        core::PaintNormal(TxtQuantidade);
        const auto quantity = Number(TxtQuantidade.text());
        if (!quantity) {
            TxtQuantidade.setText("");
            return;
        }
        TxtQuantidade.setText(QuantityText(*quantity));
    };
}

bool FrmCondicional::SeekProduct(const std::string& code)
{
    Produto.setIndex("Produto1");
    Produto.seek("=", {code});
    return !Produto.noMatch();
}

bool FrmCondicional::SeekItem()
{
    // A conditional sale not yet stored from this screen holds no item,
    // whatever another workstation stored under the number it was offered.
    if (!ConditionalStarted)
        return false;
    // Among the items the screen shows: what another workstation stored
    // since is for the save to find, under its write lock.
    for (std::size_t row = 0; row < shown_.rows(); ++row) {
        if (shown_.value("Produto", row).toText() == TxtProduto.text()) {
            shownItem_ = row;
            return true;
        }
    }
    return false;
}

std::string FrmCondicional::VerificaProduto()
{
    const std::string code = TxtProduto.text();
    std::string answer = "OK";
    LblEstoque.setTag("");
    EstoqueAtual.setIndex("EstoqueAtual1");
    EstoqueAtual.seek("=", {code});
    const rt::Value stock = EstoqueAtual.noMatch() ? rt::Value() : EstoqueAtual.field("Atual");
    if (EstoqueAtual.noMatch() || !stock.isNumeric()) {
        answer = "SemEstoque";
    } else if (stock.toCurrency() <= rt::Currency()) {
        LblEstoque.setCaption("0");
        answer = "SemEstoque";
    } else {
        LblEstoque.setCaption(rt::Format(stock, "#,###"));
        // The exact stock, for the quantity check: the label rounds to whole units.
        LblEstoque.setTag(stock.toText());
        TabelaPreco.setIndex("TabelaPreco1");
        TabelaPreco.seek("=", {code});
        if (TabelaPreco.noMatch())
            answer = "SemPreco";
        else {
            const rt::Value price = TabelaPreco.field("ValorUnitario");
            if (price.isNull() || rt::Format(price, "##,##0.00") == "0,00")
                answer = "SemPreco";
        }
    }
    if (SeekItem() && itemFilledFor_ != code) {
        itemFilledFor_ = code;
        TxtQuantidade.setText(QuantityText(shown_.value("Quantidade", shownItem_).toCurrency()));
        LblPreco.setCaption(Money(shown_.value("ValorUnitario", shownItem_).toCurrency()));
        LblQtde.setCaption(TxtQuantidade.text());
        const auto q = Number(LblQtde.caption());
        const auto p = Number(LblPreco.caption());
        // A stored line too large for money shows no total rather than throw.
        try {
            LblPrecoTotal.setCaption(Money(q.value_or(rt::Currency()) * p.value_or(rt::Currency())));
        } catch (const std::overflow_error&) {
            LblPrecoTotal.setCaption("");
        }
    }
    return answer;
}

void FrmCondicional::ProductRefused(const std::string& answer)
{
    core::ShowMessage(16, answer == "SemEstoque" ? "Atenção!!! Não existe estoque para este produto."
                                                 : "Atenção!!! Não existe preço definido corretamente para este produto.");
    TxtProduto.setText("");
    TxtProduto.setFocus();
}

bool FrmCondicional::PickPrice()
{
    NamePricePickerCaller(this);
    core::PricePickerResult.clear();
    const bool shown = core::OpenWindow("FrmMostraPreco");
    if (!shown || core::PricePickerResult.empty() || core::PricePickerResult == "Cancel" ||
        core::PricePickerResult == "Zero")
        return false;
    LblPreco.setCaption(core::PricePickerResult);
    return true;
}

void FrmCondicional::clearItemRow()
{
    LblDescProduto.setCaption("");
    TxtQuantidade.setText("");
    itemFilledFor_.clear();
    for (ui::Label* l : {&LblEstoque, &LblPreco, &LblQtde, &LblPrecoTotal})
        l->setCaption("");
    LblEstoque.setTag("");
    LstProduto.setListIndex(-1);
    core::PricePickerResult.clear();
}

void FrmCondicional::TxtProduto_Enter()
{
    // Another product named over a waiting correction is taken only once
    // the clerk said what becomes of it.
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    Correction.showAfter([this] { productEntered(); });
}

void FrmCondicional::productEntered()
{
    if (TxtProduto.text().empty()) {
        core::SelectedProductCode.clear();
        core::OpenWindow("PesquisaProdutoEstoque");
        const std::string code = core::SelectedProductCode;
        core::SelectedProductCode.clear();
        if (code.empty()) {
            CmdGravar.setFocus();
            return;
        }
        if (!SeekProduct(code))
            return;
        TxtProduto.setText(rt::PadCode(code, 8));
        LblDescProduto.setCaption(Produto.field("Produto").toText());
        VerificaProduto();
        TxtQuantidade.setFocus();
        return;
    }
    TxtProduto.setText(rt::PadCode(TxtProduto.text(), 8));
    if (!SeekProduct(TxtProduto.text())) {
        core::ShowMessage(16, "Atenção!!! Este produto não está cadastrado.");
        TxtProduto.setText("");
        return;
    }
    LblDescProduto.setCaption(Produto.field("Produto").toText());
    if (TxtQuantidade.enabled())
        TxtQuantidade.setFocus();
}

void FrmCondicional::TxtProduto_LostFocus()
{
    TxtProduto.setBackColor(ui::colors::WindowBackground);
    TxtProduto.setForeColor(ui::colors::WindowText);
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    Correction.showAfter([this] { productLeft(); });
}

void FrmCondicional::productLeft()
{
    if (TxtProduto.text().empty())
        return;
    TxtProduto.setText(rt::PadCode(TxtProduto.text(), 8));
    if (!SeekProduct(TxtProduto.text())) {
        core::ShowMessage(16, "Atenção!!! Este produto não está cadastrado.");
        TxtProduto.setText("");
        TxtProduto.setFocus();
        return;
    }
    LblDescProduto.setCaption(Produto.field("Produto").toText());
    const std::string answer = VerificaProduto();
    if (answer != "OK") {
        ProductRefused(answer);
        return;
    }
    if (!PickPrice())
        TxtProduto.setFocus();
}

void FrmCondicional::CmdProduto_Click()
{
    if (TxtVendedor.text().empty()) {
        FocusIfEnabled(TxtVendedor);
        return;
    }
    core::SelectedProductCode.clear();
    core::OpenWindow("PesquisaProdutoEstoque");
    const std::string code = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    if (code.empty()) {
        CmdGravar.setFocus();
        return;
    }
    // The product chosen takes the row: a correction waiting there goes only
    // as the clerk answers.
    if (!Correction.settle())
        return;
    Correction.showAfter([this, code] {
        if (!SeekProduct(code)) {
            TxtProduto.setFocus();
            return;
        }
        TxtProduto.setText(rt::PadCode(code, 8));
        LblDescProduto.setCaption(Produto.field("Produto").toText());
        const std::string answer = VerificaProduto();
        if (answer != "OK") {
            ProductRefused(answer);
            return;
        }
        if (PickPrice())
            TxtQuantidade.setFocus();
        else
            TxtProduto.setFocus();
    });
}

bool FrmCondicional::itemCorrected()
{
    if (!ConditionalStarted)
        return false;
    for (std::size_t row = 0; row < shown_.rows(); ++row) {
        if (shown_.value("Produto", row).toText() != itemFilledFor_)
            continue;
        // An emptied quantity is no figure to put back.
        const auto typed = Number(TxtQuantidade.text());
        return typed && *typed != shown_.value("Quantidade", row).toCurrency();
    }
    return false;
}

core::RowCorrection::Taken FrmCondicional::takeItemCorrection()
{
    // The held item's own product back in the row, whatever the clerk began
    // naming since: its name, price and stock stayed with the row meanwhile.
    Correction.putHeldBack();
    // Stored as its own Enter stores it.
    saveFailed_ = false;
    if (TxtQuantidade_Enter(true))
        return core::RowCorrection::Taken::Stored;
    return saveFailed_ ? core::RowCorrection::Taken::Failed : core::RowCorrection::Taken::Refused;
}

int FrmCondicional::heldItemLine() const
{
    for (int i = 0; i < LstProduto.listCount(); ++i)
        if (rt::Trim(rt::Left(LstProduto.list(i), 8)) == itemFilledFor_)
            return i;
    return -1;
}

void FrmCondicional::dropItem()
{
    // Dropped in the clerk's own words: the item stays as stored.
    itemFilledFor_.clear();
    TxtProduto.setText("");
    clearItemRow();
}

bool FrmCondicional::TxtQuantidade_Enter(bool asked)
{
    auto quantity = Number(TxtQuantidade.text());
    if (!quantity) {
        TxtQuantidade.setText("");
        return false;
    }
    if (*quantity <= rt::Currency()) {
        // Said when a correction was taken by the clerk's Yes: the item keeps
        // its stored quantity, and the correction waits for another.
        if (asked) {
            core::ShowMessage(64, "Você deve informar uma quantidade maior que zero.");
            FocusIfEnabled(TxtQuantidade);
        }
        TxtQuantidade.setText("");
        return false;
    }
    // Checked against the stock itself rather than its rounded display, so a
    // fraction of a unit in stock is neither lost nor made up.
    const auto stock = rt::Currency::parse(LblEstoque.tag());
    if (!stock || *quantity > *stock) {
        core::Beep();
        core::ShowMessage(64, "Você está informando uma quantidade de produto para venda maior que a existente em "
                              "estoque.");
        TxtQuantidade.setText("");
        if (asked)
            FocusIfEnabled(TxtQuantidade);
        return false;
    }
    // A line whose total money cannot hold, or the screens cannot show, is
    // refused in the quantity box.
    const auto total = core::GuardMoneyTotal(
        TxtQuantidade, [&] { return Number(LblPreco.caption()).value_or(rt::Currency()) * *quantity; });
    if (!total)
        return false;
    TxtQuantidade.setText(QuantityText(*quantity));
    const bool held = SeekItem();
    LblQtde.setTag(LblQtde.caption());
    LblPrecoTotal.setTag(LblPrecoTotal.caption());
    LblQtde.setCaption(TxtQuantidade.text());
    LblPrecoTotal.setCaption(Money(*total));
    const char* question = held ? "Deseja alterar a quantidade deste produto nesta condicional?"
                                : "Deseja inserir este produto nesta condicional?";
    if (!asked && core::ShowMessage(36, question) != 6) {
        LblQtde.setCaption(LblQtde.tag());
        LblPrecoTotal.setCaption(LblPrecoTotal.tag());
        core::PaintFocused(TxtQuantidade);
        return false;
    }
    if (!SaveConditionalItem()) {
        saveFailed_ = true;
        return false;
    }
    ConditionalStarted = true;
    if (!held)
        LstProduto.addItem(ItemLine(TxtProduto.text(), LblDescProduto.caption()));
    ShowTotal();
    CmdLimpar_Click();
    return true;
}

} // namespace sales
