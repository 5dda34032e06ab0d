// The entry row of the sale screen: the product (by code, second code, name
// with completion, or lookup) with its stock and price-list checks, the unit
// price from the price picker or typed, the quantity against the stock
// shown, lines loaded back from the list, and the removal of a line.
#include <memory>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/NameCompletion.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/FrmVenda.h"
#include "sales/KitStock.h"
#include "sales/NumberEntry.h"
#include "core/RowCorrection.h"
#include "sales/SaleHandover.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

// Numbers are product codes of eight digits; anything else is sought as typed.
std::string ProductCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 8);
}

} // namespace

void FrmVenda::wireItems()
{
    // The click empties the box for a new product, unless the row holds a
    // called-back line corrected and not yet put back: the clerk may be only
    // passing through, and the correction stays until taken or dropped (the
    // product named next asks, core::RowCorrection).
    TxtProduto.Click = [this] {
        if (!Correction.pending())
            TxtProduto.setText("");
    };
    TxtProduto.Change = [this] {
        // The next item named over a waiting correction: the row keeps its
        // figures for the question its taking asks.
        if (Correction.pending())
            return;
        if (TxtProduto.text().empty()) {
            TxtDescProduto.setText("");
            LstProduto.setListIndex(-1);
            ClearEntryRow();
        } else if (!TxtValorUnitario.text().empty()) {
            ClearEntryRow();
        }
    };
    TxtProduto.GotFocus = [this] {
        if (TxtVendedor.text().empty()) {
            TxtVendedor.setFocus();
            return;
        }
        core::PaintFocused(TxtProduto);
    };
    TxtProduto.KeyPress = [this](int& KeyAscii) { TxtProduto_KeyPress(KeyAscii); };
    TxtProduto.LostFocus = [this] {
        core::PaintNormal(TxtProduto);
        // Another item named over a waiting correction is taken only once
        // the clerk said what becomes of it.
        if (!Correction.settleBeforeReplacing(TxtProduto))
            return;
        // Left for another control (the closing's button, with a called-back
        // line pending): a read that fails is said, the row kept as it is.
        if (!TxtProduto.text().empty())
            core::ReportingFailures([this] { acceptProduct(TxtProduto); });
    };

    auto completion =
        std::make_shared<core::NameCompletion>(TxtDescProduto, TypeAheadPaused, "Produto", "Produto", 60);
    TxtDescProduto.KeyDown += [this](int& KeyCode, int) {
        TypeAheadPaused = (KeyCode == ui::Key::Delete || KeyCode == ui::Key::Back) ? 1 : 0;
    };
    TxtDescProduto.Change = [this, completion] {
        if (!rt::Trim(TxtDescProduto.text()).empty())
            completion->complete();
        if (TxtDescProduto.text().empty())
            TxtProduto.setText("");
    };
    TxtDescProduto.GotFocus = [this] { core::PaintFocused(TxtDescProduto); };
    // A read that fails is said in the database's words, the name kept.
    TxtDescProduto.KeyPress = [this](int& KeyAscii) {
        core::ReportingFailures([&] { TxtDescProduto_KeyPress(KeyAscii); });
    };
    TxtDescProduto.LostFocus = [this] { core::ReportingFailures([this] { TxtDescProduto_LostFocus(); }); };

    TxtValorUnitario.GotFocus = [this] { TxtValorUnitario_GotFocus(); };
    TxtValorUnitario.KeyDown = [this](int& KeyCode, int) {
        const int key = KeyCode;
        KeyCode = 0;   // caret keys do nothing here; typed characters still go in
        if (key == ui::Key::Delete || key == ui::Key::Back) {
            TxtValorUnitario.setText("");
        } else if (key == ui::Key::Enter) {
            if (!TxtValorUnitario.text().empty())
                TxtQuantidade.setFocus();
            else
                showPricePicker();
        }
    };
    TxtValorUnitario.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter || KeyAscii == ui::Key::Back)
            KeyAscii = 0;
    };
    TxtValorUnitario.Change = [this] { DropNonNumber(TxtValorUnitario); };
    TxtValorUnitario.LostFocus = [this] {
        core::PaintNormal(TxtValorUnitario);
        if (ReadsAsNumber(TxtValorUnitario.text())) {
            TxtValorUnitario.setText(MoneyTextOf(TxtValorUnitario.text()));
            CalculateLineTotal(&TxtValorUnitario);
        } else {
            TxtValorUnitario.setText("");
        }
    };

    TxtQuantidade.GotFocus = [this] {
        if (TxtValorUnitario.text().empty()) {
            TxtProduto.setFocus();
            return;
        }
        core::PaintFocused(TxtQuantidade);
    };
    TxtQuantidade.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (!TxtQuantidade.text().empty())
                TxtAcrescimo.setFocus();
            return;
        }
        FilterNumberKey(TxtQuantidade, KeyAscii);
    };
    TxtQuantidade.Change = [this] {
        DropNonNumber(TxtQuantidade);
        if (TxtQuantidade.text().empty())
            TxtValorTotal.setText("");
    };
    TxtQuantidade.LostFocus = [this] { TxtQuantidade_LostFocus(); };

    LstProduto.Click = [this] {
        const int chosen = LstProduto.listIndex();
        if (chosen < 0)
            return;
        // Another line called back over a correction not yet put back: the
        // clerk says first what becomes of it; the line chosen then comes.
        if (!Correction.settleBeforeCalling(LstProduto, chosen, SaleLine(LstProduto.list(chosen)).code()))
            return;
        TxtProduto.setText(SaleLine(LstProduto.list(chosen)).code());
        acceptProduct(TxtProduto);
    };
    LstProduto.DblClick = [this] { TxtValorUnitario.setFocus(); };
    LstProduto.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            TxtValorUnitario.setFocus();
        }
    };

    CmdExcluir.Click = [this] { CmdExcluir_Click(); };

    Correction.wire({[this] { return RowLineCode; }, [this] { return rowCorrected(); },
                     [this] { return SaleLine::CorrectionPendingText("produto", RowLineCode, "na venda"); },
                     [this] { return Correction.takeAsEntered([this] { return enterRow(); }); },
                     [this] { dropRow(); }, [this] { return static_cast<int>(FindLine(RowLineCode)); }},
                    {&TxtProduto, &LstProduto,
                     [this](const std::string& line) { TxtDescProduto.setText(SaleLine(line).description()); },
                     &TypeAheadPaused});
    Correction.guardItemBoxes({&TxtProduto, &TxtDescProduto});
}

void FrmVenda::ClearEntryRow()
{
    LblEstoque.setCaption("");
    LblEstoque.setVisible(false);
    LblEstoque2.setVisible(false);
    for (ui::TextBox* box : {&TxtQuantidade, &TxtValorUnitario, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal})
        box->setText("");
    LblPercA.setCaption("$");
    LblPercD.setCaption("$");
    RowLineCode.clear();
    ProductDiscountLimit = {};
    AcceptedLineDiscount = {};
    AcceptedLineDiscountIsAmount = false;
    AcceptedLineBase = {};
    RowConsent.reset();
}

void FrmVenda::TxtProduto_KeyPress(int& KeyAscii)
{
    if (KeyAscii >= 'a' && KeyAscii <= 'z')
        KeyAscii -= 32;
    if (KeyAscii == ' ' && TxtProduto.text().empty()) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    if (TxtProduto.text().empty()) {
        TxtDescProduto.setFocus();
        return;
    }
    if (findProduct() == ProductFound::No) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Este produto não está cadastrado.");
        TxtProduto.setText("");
        return;
    }
    // Leaving the code box runs the whole acceptance.
    TxtValorUnitario.setFocus();
}

// Steps 1 to 3 of the acceptance: the code made canonical and sought on the
// code, then on the second code; the code and name boxes filled.
FrmVenda::ProductFound FrmVenda::findProduct()
{
    const std::string code = ProductCode(TxtProduto.text());
    TxtProduto.setText(code);
    Produto.setIndex("Produto1");
    Produto.seek("=", {code});
    ProductFound found = ProductFound::ByCode;
    if (Produto.noMatch()) {
        Produto.setIndex("Produto9");
        Produto.seek("=", {code});
        if (Produto.noMatch())
            return ProductFound::No;
        found = ProductFound::BySecondCode;
    }
    const std::string stored = Produto.field("Codigo").toText();
    const std::string name = Produto.field("Produto").toText();
    if (found == ProductFound::BySecondCode)
        TxtProduto.setText(stored);
    // The name comes from the product found, whole, so the completion is not
    // asked: what it would propose is that very name in proper case, the
    // caret after it.
    const std::int16_t paused = TypeAheadPaused;
    TypeAheadPaused = 1;
    if (rt::Trim(name).empty()) {
        TxtDescProduto.setText(name);
    } else {
        TxtDescProduto.setText(rt::ProperCase(rt::Left(name, 60)));
        TxtDescProduto.setSelStart(static_cast<int>(rt::Len(name)));
        TxtDescProduto.setSelLength(0);
    }
    TypeAheadPaused = paused;
    if (found == ProductFound::ByCode)
        TxtProduto.setText(ProductCode(stored));
    return found;
}

void FrmVenda::refuseProduct(ui::TextBox& box, const char* text, bool beep)
{
    if (beep)
        core::Beep();
    core::ShowMessage(16, text);
    box.setText("");
    box.setFocus();
}

// The product acceptance. From the code box it starts at the code; from the
// name box the name has been found and the product record is current.
bool FrmVenda::acceptProduct(ui::TextBox& box)
{
    if (&box == &TxtProduto && findProduct() == ProductFound::No) {
        refuseProduct(box, "Atenção!!! Este produto não está cadastrado.", false);
        return false;
    }

    const rt::Value limit = Produto.field("Desconto");
    ProductDiscountLimit = limit.isNumeric() ? rt::Currency::fromDouble(limit.toDouble()) : rt::Currency{};

    const std::string code = TxtProduto.text();
    const rt::Value kit = Produto.field("Sistema");
    if (!kit.isNull() && kit.toBool()) {
        // A kit's stock lives in its components: the whole kits they allow,
        // each counting what the taken-over conditional holds of it.
        const long long kits =
            KitAvailableQuantity(code, [this](const std::string& component) { return ConditionalHolding(component); });
        LblEstoque.setCaption(QuantityText(rt::Currency::fromUnits(kits)));
    } else {
        EstoqueAtual.setIndex("EstoqueAtual1");
        EstoqueAtual.seek("=", {code});
        if (EstoqueAtual.noMatch()) {
            refuseProduct(box, "Atenção!!! Não foi dado a entrada deste produto no estoque.", true);
            return false;
        }
        const rt::Value stock = EstoqueAtual.field("Atual");
        const rt::Currency shelf = stock.isNumeric() ? stock.toCurrency() : rt::Currency{};
        LblEstoque.setCaption(QuantityText(shelf + ConditionalHolding(code)));
    }
    LblEstoque.setVisible(true);
    LblEstoque2.setVisible(true);
    if (SaleLine::Number(LblEstoque.caption()) <= rt::Currency{}) {
        refuseProduct(box, "Atenção!!! Não existe unidades deste produto no estoque.", true);
        return false;
    }

    TabelaPreco.setIndex("TabelaPreco1");
    TabelaPreco.seek("=", {code});
    if (TabelaPreco.noMatch()) {
        refuseProduct(box, "Atenção!!! Não foi definido preço para este produto. Verifique.", true);
        return false;
    }

    const std::int16_t line = FindLine(rt::Trim(code));
    if (line >= 0 && RowLineCode != rt::Trim(code))
        LoadLineIntoFields(line);
    CalculateLineTotal();
    TxtDescProduto.setSelStart(0);
    TxtDescProduto.setSelLength(0);
    return true;
}

void FrmVenda::TxtDescProduto_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ' ' && TxtDescProduto.text().empty()) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii != ui::Key::Enter)
        return;
    KeyAscii = 0;
    if (!Correction.settleBeforeReplacing(TxtDescProduto))
        return;
    if (TxtDescProduto.text().empty()) {
        core::SelectedProductCode.clear();
        core::OpenWindow("PesquisaProduto");
        if (!core::SelectedProductCode.empty()) {
            Produto.setIndex("Produto1");
            Produto.seek("=", {core::SelectedProductCode});
            if (!Produto.noMatch()) {
                const std::string name = Produto.field("Produto").toText();
                TxtProduto.setText(core::SelectedProductCode);
                TxtDescProduto.setText(name);
                TxtValorUnitario.setFocus();
            }
        }
        core::SelectedProductCode.clear();
        return;
    }
    Produto.setIndex("Produto2");
    Produto.seek("=", {TxtDescProduto.text()});
    if (Produto.noMatch()) {
        core::ShowMessage(16, "Atenção!!! Não existe produto cadastrado com este nome.");
        core::Beep();
        TxtDescProduto.setText("");
        return;
    }
    TxtProduto.setText(Produto.field("Codigo").toText());
    TxtValorUnitario.setFocus();
}

void FrmVenda::TxtDescProduto_LostFocus()
{
    core::PaintNormal(TxtDescProduto);
    if (!Correction.settleBeforeReplacing(TxtDescProduto))
        return;
    if (TxtDescProduto.text().empty())
        return;
    Produto.setIndex("Produto2");
    Produto.seek("=", {TxtDescProduto.text()});
    if (Produto.noMatch()) {
        refuseProduct(TxtDescProduto, "Atenção!!! Não existe produto cadastrado com este nome.", false);
        return;
    }
    const std::string code = Produto.field("Codigo").toText();
    TxtProduto.setText(code);
    // Filling the code box may have cleared the row; the product is sought
    // again so that its record is the current one for the checks.
    Produto.setIndex("Produto1");
    Produto.seek("=", {code});
    acceptProduct(TxtDescProduto);
}

void FrmVenda::showPricePicker()
{
    core::PaintFocused(TxtValorUnitario);
    ui::setMousePointer(ui::MousePointer::Hourglass);
    NamePricePickerCaller(this);
    const bool shown = core::OpenWindow("FrmMostraPreco");
    ui::setMousePointer(ui::MousePointer::Default);
    // A picker that never ran leaves no answer: the row waits for a product again.
    if (!shown || core::PricePickerResult.empty())
        core::PricePickerResult = "Cancel";
    TxtValorUnitario_GotFocus();
}

void FrmVenda::TxtValorUnitario_GotFocus()
{
    if (TxtProduto.text().empty()) {
        TxtProduto.setFocus();
        return;
    }
    if (core::PricePickerResult == "Zero" || core::PricePickerResult == "Cancel") {
        core::PricePickerResult.clear();
        TxtProduto.setFocus();
        return;
    }
    if (!core::PricePickerResult.empty()) {
        TxtValorUnitario.setText(MoneyTextOf(core::PricePickerResult));
        core::PricePickerResult.clear();
        TxtQuantidade.setFocus();
        return;
    }
    if (!TxtValorUnitario.text().empty()) {
        core::PaintFocused(TxtValorUnitario);
        return;
    }
    showPricePicker();
}

void FrmVenda::TxtQuantidade_LostFocus()
{
    core::PaintNormal(TxtQuantidade);
    quantityStands();
}

bool FrmVenda::quantityStands()
{
    // Not a number, it is no quantity: the line's own checks ask for one.
    if (!ReadsAsNumber(TxtQuantidade.text())) {
        TxtQuantidade.setText("");
        TxtValorTotal.setText("");
        return true;
    }
    const rt::Currency quantity = SaleLine::Number(TxtQuantidade.text()).rounded(2);
    TxtQuantidade.setText(QuantityText(quantity));
    const char* refusal = nullptr;
    if (quantity <= rt::Currency{})
        refusal = "Você deve informar uma quantidade maior que zero.";
    else if (quantity > SaleLine::Number(LblEstoque.caption()))
        refusal = "A quantidade que você informou é maior que a existente em estoque.";
    if (refusal) {
        core::ShowMessage(64, refusal);
        TxtQuantidade.setText("");
        TxtQuantidade.setFocus();
        return false;
    }
    return CalculateLineTotal(&TxtQuantidade);
}

void FrmVenda::CmdExcluir_Click()
{
    ui::DoEvents();
    if (LstProduto.listIndex() >= 0) {
        if (core::ShowMessage(36, "Deseja excluir o produto selecionado?") == 6) {
            LstProduto.removeItem(LstProduto.listIndex());
            TxtProduto.setText("");
            ClearEntryRow();
            CalcularTotais();
            if (OrcamSelecionado)
                OrcamAlterado = true;
        }
        TxtProduto.setFocus();
        return;
    }
    if (LstProduto.listCount() == 0) {
        core::ShowMessage(64, "Nenhum item foi incluído nesta venda.");
        TxtProduto.setFocus();
        return;
    }
    core::ShowMessage(64, "Para excluir, você deve primeiramente selecionar um item na listagem acima.");
    LstProduto.setFocus();
}

} // namespace sales
