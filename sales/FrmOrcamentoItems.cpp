// The entry row of the quote screen: the item (a product, a service or a kit,
// as the entry mode says) by code, by name with completion, or from its
// lookup, with the stock and price-list checks; the unit price from the price
// picker (typed for a service); the quantity, surcharge and discount; the
// line total with the item's discount limit; and the list's clicks, which
// load a listed line back for change. A quote moves no stock: the stock
// figure is shown, never checked against the quantity.
#include <memory>

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/MoneyBox.h"
#include "core/NameCompletion.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/FrmOrcamento.h"
#include "sales/KitStock.h"
#include "sales/NumberEntry.h"
#include "sales/QuotePricing.h"
#include "core/RowCorrection.h"
#include "sales/SaleHandover.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

// Numbers are product and kit codes of eight digits; other text stays as typed.
std::string ProductCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 8);
}

std::string ServiceCode(const std::string& text)
{
    return rt::PadCode(rt::Value(text), 3);
}

void RestoreSystemColours(ui::Control& box)
{
    box.setBackColor(ui::colors::WindowBackground);
    box.setForeColor(ui::colors::WindowText);
}

constexpr const char* NoStock = "Atenção!!! Não foi dado a entrada deste produto no estoque.";
constexpr const char* NoPrice = "Atenção!!! Não foi definido preço para este produto. Verifique.";
constexpr const char* NoService = "Atenção!!! Este serviço não está cadastrado.";
constexpr const char* NoServiceName = "Atenção!!! Não existe serviço cadastrado com este nome.";

} // namespace

void FrmOrcamento::wireItems()
{
    // The click empties the box for a new item, unless the row holds a
    // called-back line corrected and not yet put back: the clerk may be only
    // passing through, and the correction stays until taken or dropped (the
    // item named next asks, core::RowCorrection).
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
        keptFocus_ = nullptr;
        if (TxtVendedor.text().empty()) {
            TxtVendedor.setFocus();
            return;
        }
        core::PaintFocused(TxtProduto);
    };
    TxtProduto.KeyPress = [this](int& KeyAscii) { TxtProduto_KeyPress(KeyAscii); };
    TxtProduto.LostFocus = [this] { TxtProduto_LostFocus(); };
    TxtProduto.MouseMove = [this](int, int, int, int) {
        Mensagem.setCaption("Digite aqui o código do " + entryWord() + ".");
    };

    // One completion per mode: plain products, kits (both scoped on the kit
    // flag) and services.
    using Completion = core::NameCompletion;
    auto products = std::make_shared<Completion>(TxtDescProduto, TypeAheadSuspended, "Produto", "Produto", 60,
                                                 Completion::DeleteKeys::Stop);
    products->setScope("Sistema", [] { return std::string("0"); });
    auto kits = std::make_shared<Completion>(TxtDescProduto, TypeAheadSuspended, "Produto", "Produto", 60,
                                             Completion::DeleteKeys::Stop);
    kits->setScope("Sistema", [] { return std::string("1"); });
    auto services = std::make_shared<Completion>(TxtDescProduto, TypeAheadSuspended, "Servicos", "Descricao", 60,
                                                 Completion::DeleteKeys::Stop);
    TxtDescProduto.Change = [this, products, kits, services] {
        if (!rt::Trim(TxtDescProduto.text()).empty())
            (EntryMode == Service ? services : EntryMode == Kit ? kits : products)->complete();
        if (TxtDescProduto.text().empty())
            TxtProduto.setText("");
    };
    TxtDescProduto.GotFocus = [this] {
        keptFocus_ = nullptr;
        core::PaintFocused(TxtDescProduto);
    };
    // A read that fails is said in the database's words, the name kept.
    TxtDescProduto.KeyPress = [this](int& KeyAscii) {
        core::ReportingFailures([&] { TxtDescProduto_KeyPress(KeyAscii); });
    };
    TxtDescProduto.LostFocus = [this] { core::ReportingFailures([this] { TxtDescProduto_LostFocus(); }); };
    TxtDescProduto.MouseMove = [this](int, int, int, int) {
        Mensagem.setCaption("Digite aqui o nome do " + entryWord() + " ou pressione <Enter> para consultar.");
    };

    Correction.wire({[this] { return RowItemCode; }, [this] { return rowCorrected(); },
                     [this] { return SaleLine::CorrectionPendingText(entryWord(), RowItemCode, "no orçamento"); },
                     [this] { return Correction.takeAsEntered([this] { return enterRow(); }); },
                     [this] { dropRow(); }, [this] { return static_cast<int>(FindLine(RowItemCode)); }},
                    {&TxtProduto, &LstProduto,
                     [this](const std::string& line) { TxtDescProduto.setText(SaleLine(line).description()); },
                     &TypeAheadSuspended});
    Correction.guardItemBoxes({&TxtProduto, &TxtDescProduto});

    LstProduto.Click = [this] { LstProduto_Click(); };
    LstProduto.DblClick = [this] {
        if (LstProduto.listIndex() >= 0 && EntryRowVisible)
            TxtValorUnitario.setFocus();
    };
    LstProduto.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii != ui::Key::Enter)
            return;
        KeyAscii = 0;
        if (LstProduto.listIndex() >= 0 && EntryRowVisible)
            TxtValorUnitario.setFocus();
    };
}

void FrmOrcamento::wireNumberBoxes()
{
    TxtValorUnitario.GotFocus = [this] { TxtValorUnitario_GotFocus(); };
    TxtValorUnitario.KeyDown = [this](int& KeyCode, int) {
        if (EntryMode == Service)
            return;
        // The price of a product or kit is chosen, never typed.
        const int key = KeyCode;
        KeyCode = 0;
        if (key == ui::Key::Delete || key == ui::Key::Back) {
            TxtValorUnitario.setText("");
        } else if (key == ui::Key::Enter) {
            if (!TxtValorUnitario.text().empty())
                TxtQuantidade.setFocus();
            else
                showPricePicker();
        }
    };
    TxtValorUnitario.KeyPress = [this](int& KeyAscii) {
        if (EntryMode != Service) {
            KeyAscii = 0;
            return;
        }
        if (KeyAscii == ui::Key::Enter) {
            KeyAscii = 0;
            if (!TxtValorUnitario.text().empty())
                TxtQuantidade.setFocus();
            return;
        }
        FilterNumberKey(TxtValorUnitario, KeyAscii);
    };
    TxtValorUnitario.Change = [this] { DropNonNumber(TxtValorUnitario); };
    TxtValorUnitario.LostFocus = [this] {
        RestoreSystemColours(TxtValorUnitario);
        if (LeaveRowAmount(TxtValorUnitario) == core::MoneyVerdict::Kept)
            CalculateLineTotal(TxtValorUnitario);
    };

    TxtQuantidade.GotFocus = [this] {
        if (!TxtValorUnitario.text().empty()) {
            core::PaintFocused(TxtQuantidade);
            return;
        }
        // No quantity before a price: back to where the price comes from.
        if (EntryMode == Service)
            TxtValorUnitario.setFocus();
        else
            TxtProduto.setFocus();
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

    WireAdjustmentBox({TxtAcrescimo, LblPercA, TxtQuantidade, TxtDesconto}, swallowEnterPress_,
                      [this] { CalculateLineTotal(TxtAcrescimo); });
    WireAdjustmentBox({TxtDesconto, LblPercD, TxtAcrescimo, TxtValorTotal}, swallowEnterPress_,
                      [this] { CalculateLineTotal(TxtDesconto); });
    for (ui::TextBox* box : {&TxtAcrescimo, &TxtDesconto})
        box->LostFocus += [box] { RestoreSystemColours(*box); };

    // The line total is shown; Enter in it ends the line.
    TxtValorTotal.GotFocus = [this] {
        if (TxtDesconto.text().empty()) {
            TxtDesconto.setFocus();
            return;
        }
        core::PaintFocused(TxtValorTotal);
    };
    TxtValorTotal.KeyDown = [](int& KeyCode, int) { KeyCode = 0; };
    TxtValorTotal.KeyPress = [this](int& KeyAscii) {
        const bool enter = KeyAscii == ui::Key::Enter;
        KeyAscii = 0;
        if (enter)
            AddOrReplaceLine();
    };
    TxtValorTotal.LostFocus = [this] { RestoreSystemColours(TxtValorTotal); };
}

void FrmOrcamento::ClearEntryRow()
{
    LblEstoque.setCaption("");
    for (ui::TextBox* box : {&TxtQuantidade, &TxtValorUnitario, &TxtAcrescimo, &TxtDesconto, &TxtValorTotal})
        box->setText("");
    LblPercA.setCaption("$");
    LblPercD.setCaption("$");
    LblEstoque.setVisible(false);
    LblEstoque2.setVisible(false);
    MaxDiscountPercent = {};
    RowItemCode.clear();
}

// --- Finding the item -----------------------------------------------------------

// The current Produto row is an item of this mode: a kit only in kit mode,
// a plain product (its flag false or never set) only in product mode.
bool FrmOrcamento::kindMatches() const
{
    const rt::Value flag = Produto.field("Sistema");
    const bool kit = !flag.isNull() && flag.toBool();
    return (kit ? Kit : Product) == EntryMode;
}

void FrmOrcamento::refuseItem(ui::TextBox& box, const std::string& text, bool beepBefore, bool beepAfter)
{
    if (beepBefore)
        core::Beep();
    core::ShowMessage(16, text);
    if (beepAfter)
        core::Beep();
    box.setText("");
    // The row may have been put away meanwhile (Esc): the focus goes to no
    // box that is not shown.
    if (!box.visible())
        return;
    keptFocus_ = &box;
    box.setFocus();
}

void FrmOrcamento::TxtProduto_KeyPress(int& KeyAscii)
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
    if (EntryMode == Service) {
        TxtProduto.setText(ServiceCode(TxtProduto.text()));
        Servicos.setIndex("Servicos1");
        Servicos.seek("=", {TxtProduto.text()});
        if (Servicos.noMatch()) {
            refuseItem(TxtProduto, NoService, true, false);
            return;
        }
        TxtDescProduto.setText(Servicos.field("Descricao").toText());
    } else {
        TxtProduto.setText(ProductCode(TxtProduto.text()));
        Produto.setIndex("Produto1");
        Produto.seek("=", {TxtProduto.text()});
        if (Produto.noMatch() || !kindMatches()) {
            refuseItem(TxtProduto, "Atenção!!! Este " + entryWord() + " não está cadastrado.", true, false);
            return;
        }
        TxtDescProduto.setText(Produto.field("Produto").toText());
    }
    ui::DoEvents();
    // Leaving the code box runs the whole acceptance.
    TxtValorUnitario.setFocus();
}

// The discount limit of the current Produto row: a kit's from its
// components, a product's own (0 when it holds no number).
void FrmOrcamento::setDiscountLimitFromRow()
{
    if (EntryMode == Kit)
        MaxDiscountPercent = KitMaxDiscount(TxtProduto.text());
    else
        MaxDiscountPercent = StockFigure(Produto.field("Desconto")).value_or(rt::Currency{});
}

// The stock figure of the product or kit in the code box; false (refused in
// `box`) for a product without a stock row. A kit's stock lives in its
// components: the whole kits they allow.
bool FrmOrcamento::showStock(ui::TextBox& box)
{
    if (EntryMode == Kit) {
        LblEstoque.setCaption(rt::Format(rt::Value(KitAvailableQuantity(TxtProduto.text())), "##,##0"));
    } else {
        EstoqueAtual.setIndex("EstoqueAtual1");
        EstoqueAtual.seek("=", {TxtProduto.text()});
        if (EstoqueAtual.noMatch()) {
            refuseItem(box, NoStock, true, false);
            return false;
        }
        const std::optional<rt::Currency> stock = StockFigure(EstoqueAtual.field("Atual"));
        LblEstoque.setCaption(stock ? QuantityText(*stock) : "0");
    }
    LblEstoque.setVisible(true);
    LblEstoque2.setVisible(true);
    return true;
}

// A listed item comes back for change; a service not yet listed proposes its price.
void FrmOrcamento::loadListedLineOrPrice()
{
    const std::string code = rt::Trim(TxtProduto.text());
    if (code == RowItemCode)
        return;
    const std::int16_t line = FindLine(code);
    if (line >= 0)
        LoadLineIntoFields(line);
    else if (EntryMode == Service)
        TxtValorUnitario.setText(MoneyText(Servicos.field("Valor").toCurrency()));
    else
        return;
    RowItemCode = code;
}

void FrmOrcamento::TxtProduto_LostFocus()
{
    RestoreSystemColours(TxtProduto);
    // Another item named over a waiting correction is taken only once the
    // clerk said what becomes of it.
    if (!Correction.settleBeforeReplacing(TxtProduto))
        return;
    if (!TxtProduto.text().empty()) {
        if (EntryMode == Service) {
            TxtProduto.setText(ServiceCode(TxtProduto.text()));
            Servicos.setIndex("Servicos1");
            Servicos.seek("=", {TxtProduto.text()});
            if (Servicos.noMatch()) {
                refuseItem(TxtProduto, NoService, true, false);
            } else {
                TxtDescProduto.setText(Servicos.field("Descricao").toText());
                MaxDiscountPercent = rt::Currency::fromUnits(100);
                loadListedLineOrPrice();
            }
        } else {
            TxtProduto.setText(ProductCode(TxtProduto.text()));
            Produto.setIndex("Produto1");
            Produto.seek("=", {TxtProduto.text()});
            if (Produto.noMatch() || !kindMatches()) {
                refuseItem(TxtProduto, "Atenção!!! Este " + entryWord() + " não está cadastrado.", false, false);
            } else {
                TxtDescProduto.setText(Produto.field("Produto").toText());
                setDiscountLimitFromRow();
                if (showStock(TxtProduto)) {
                    TabelaPreco.setIndex("TabelaPreco1");
                    TabelaPreco.seek("=", {TxtProduto.text()});
                    if (TabelaPreco.noMatch())
                        refuseItem(TxtProduto, NoPrice, true, false);
                    else
                        loadListedLineOrPrice();
                }
            }
        }
    }
    TxtDescProduto.setSelStart(0);
}

void FrmOrcamento::TxtDescProduto_KeyPress(int& KeyAscii)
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
        lookUpItem();
        return;
    }
    if (EntryMode == Service) {
        Servicos.setIndex("Servicos2");
        Servicos.seek("=", {TxtDescProduto.text()});
        if (Servicos.noMatch()) {
            // The code box is emptied, and with it a name it had filled in.
            core::ShowMessage(16, NoServiceName);
            core::Beep();
            TxtProduto.setText("");
            return;
        }
        TxtProduto.setText(ServiceCode(Servicos.field("Codigo").toText()));
    } else {
        Produto.setIndex("Produto2");
        Produto.seek("=", {TxtDescProduto.text()});
        if (Produto.noMatch() || !kindMatches()) {
            refuseItem(TxtDescProduto, "Atenção!!! Não existe " + entryWord() + " cadastrado com este nome.", false,
                       true);
            return;
        }
        TxtProduto.setText(ProductCode(Produto.field("Codigo").toText()));
    }
    TxtValorUnitario.setFocus();
}

void FrmOrcamento::TxtDescProduto_LostFocus()
{
    RestoreSystemColours(TxtDescProduto);
    if (!Correction.settleBeforeReplacing(TxtDescProduto))
        return;
    if (!TxtDescProduto.text().empty()) {
        if (EntryMode == Service) {
            Servicos.setIndex("Servicos2");
            Servicos.seek("=", {TxtDescProduto.text()});
            if (Servicos.noMatch()) {
                refuseItem(TxtDescProduto, NoServiceName, false, false);
            } else {
                TxtProduto.setText(ServiceCode(Servicos.field("Codigo").toText()));
                MaxDiscountPercent = rt::Currency::fromUnits(100);
                loadListedLineOrPrice();
            }
        } else {
            Produto.setIndex("Produto2");
            Produto.seek("=", {TxtDescProduto.text()});
            if (Produto.noMatch() || !kindMatches()) {
                refuseItem(TxtDescProduto, "Atenção!!! Não existe " + entryWord() + " cadastrado com este nome.",
                           false, false);
            } else {
                // Filling the code box may clear the row; the limit comes after.
                TxtProduto.setText(ProductCode(Produto.field("Codigo").toText()));
                setDiscountLimitFromRow();
                if (showStock(TxtDescProduto)) {
                    TabelaPreco.setIndex("TabelaPreco1");
                    TabelaPreco.seek("=", {TxtProduto.text()});
                    if (TabelaPreco.noMatch())
                        refuseItem(TxtDescProduto, NoPrice, true, false);
                    else
                        loadListedLineOrPrice();
                }
            }
        }
    }
    TxtDescProduto.setSelStart(0);
}

// Enter in the empty name box: the lookup of the mode.
void FrmOrcamento::lookUpItem()
{
    if (EntryMode == Service) {
        core::SelectedServiceCode.clear();
        core::OpenWindow("PesquisaServico");
        if (!core::SelectedServiceCode.empty()) {
            const std::string code = ServiceCode(core::SelectedServiceCode);
            Servicos.setIndex("Servicos1");
            Servicos.seek("=", {code});
            if (!Servicos.noMatch()) {
                TxtProduto.setText(code);
                TxtDescProduto.setText(Servicos.field("Descricao").toText());
                TxtValorUnitario.setFocus();
            }
        }
        core::SelectedServiceCode.clear();
        return;
    }
    std::string& handOver = EntryMode == Kit ? core::SelectedKitCode : core::SelectedProductCode;
    handOver.clear();
    core::OpenWindow(EntryMode == Kit ? "PesquisaProdutoSistema" : "PesquisaProdutoSaida");
    if (!handOver.empty()) {
        const std::string code = ProductCode(handOver);
        Produto.setIndex("Produto1");
        Produto.seek("=", {code});
        if (!Produto.noMatch() && (EntryMode != Kit || kindMatches())) {
            const std::string name = Produto.field("Produto").toText();
            TxtProduto.setText(code);
            TxtDescProduto.setText(name);
            TxtValorUnitario.setFocus();
        }
    }
    handOver.clear();
}

// --- Price, quantity and the line total ----------------------------------------

void FrmOrcamento::showPricePicker()
{
    ui::DoEvents();
    core::PaintFocused(TxtValorUnitario);
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    ui::DoEvents();
    NamePricePickerCaller(this);
    const bool shown = core::OpenWindow("FrmMostraPreco");
    ui::setMousePointer(ui::MousePointer::Default);
    // A picker that never ran leaves no answer: the row waits for an item again.
    if (!shown || core::PricePickerResult.empty())
        core::PricePickerResult = "Cancel";
    TxtValorUnitario_GotFocus();
}

void FrmOrcamento::TxtValorUnitario_GotFocus()
{
    if (keptFocus_) {
        ui::Control* box = keptFocus_;
        keptFocus_ = nullptr;
        box->setFocus();
        return;
    }
    if (TxtProduto.text().empty()) {
        TxtProduto.setFocus();
        return;
    }
    if (core::PricePickerResult == "Zero" || core::PricePickerResult == "Cancel") {
        core::PricePickerResult.clear();
        TxtProduto.setFocus();
        return;
    }
    if (!core::PricePickerResult.empty() || !TxtValorUnitario.text().empty() || EntryMode == Service) {
        if (!core::PricePickerResult.empty() && EntryMode != Service) {
            TxtValorUnitario.setText(MoneyTextOf(core::PricePickerResult));
            core::PricePickerResult.clear();
            TxtQuantidade.setFocus();
            return;
        }
        core::PaintFocused(TxtValorUnitario);
        return;
    }
    showPricePicker();
}

void FrmOrcamento::TxtQuantidade_LostFocus()
{
    core::PaintNormal(TxtQuantidade);
    quantityStands();
}

bool FrmOrcamento::quantityStands()
{
    // Not a number, it is no quantity: the line's own checks ask for one.
    if (!ReadsAsNumber(TxtQuantidade.text())) {
        TxtQuantidade.setText("");
        TxtValorTotal.setText("");
        return true;
    }
    TxtQuantidade.setText(QuantityText(SaleLine::Number(TxtQuantidade.text())));
    if (SaleLine::Number(TxtQuantidade.text()) > rt::Currency{})
        return CalculateLineTotal(TxtQuantidade);
    core::ShowMessage(64, "Você deve informar uma quantidade maior que zero.");
    TxtQuantidade.setText("");
    TxtQuantidade.setFocus();
    return false;
}

bool FrmOrcamento::CalculateLineTotal(ui::TextBox& from)
{
    if (!ReadsAsNumber(TxtQuantidade.text()) || !ReadsAsNumber(TxtValorUnitario.text())) {
        TxtValorTotal.setText("");
        return true;
    }
    // Figures too large for money refuse the box just left; the line keeps no total.
    rt::Currency gross, surcharge, discount, allowed, total, undiscounted;
    const bool fits = core::GuardMoneyFigure(from, [&] {
        gross = SaleLine::Number(TxtValorUnitario.text()) * SaleLine::Number(TxtQuantidade.text());
        surcharge = SaleLine::AdjustmentAmount(gross, SaleLine::Number(TxtAcrescimo.text()), LblPercA.caption());
        discount = SaleLine::AdjustmentAmount(gross, SaleLine::Number(TxtDesconto.text()), LblPercD.caption());
        allowed = SaleLine::PercentOf(gross, MaxDiscountPercent);
        undiscounted = gross + surcharge;
        total = undiscounted - discount;
    });
    if (!fits) {
        TxtValorTotal.setText("");
        return false;
    }
    bool stands = true;
    if (SaleLine::WorthLessThanNothing(gross, surcharge, discount)) {
        core::ShowMessage(64, SaleLine::DiscountAboveLineText(undiscounted));
        TxtDesconto.setText("");
        TxtDesconto.setFocus();
        total = undiscounted;
        stands = false;
    }
    // No consent is offered on a quote: a smaller discount is the only way on.
    else if (discount > allowed) {
        core::ShowMessage(64, "Atenção!!! O desconto permitido para este " + entryWord() + " é de no máximo "
                                  + MoneyText(MaxDiscountPercent) + "%.");
        TxtDesconto.setText("");
        TxtDesconto.setFocus();
        total = undiscounted;
        stands = false;
    }
    TxtValorTotal.setText(MoneyText(total));
    return stands;
}

// --- The list -------------------------------------------------------------------

void FrmOrcamento::LstProduto_Click()
{
    const int chosen = LstProduto.listIndex();
    if (chosen < 0 || !EntryRowVisible)
        return;
    // Another line called back over a correction not yet put back: the
    // clerk says first what becomes of it; the line chosen then comes.
    if (!Correction.settleBeforeCalling(LstProduto, chosen, SaleLine(LstProduto.list(chosen)).code()))
        return;
    LoadingLineFromList = true;
    const std::string code = SaleLine(LstProduto.list(LstProduto.listIndex())).code();
    if (rt::Len(code) == 8) {
        Produto.setIndex("Produto1");
        Produto.seek("=", {code});
        const bool kit = !Produto.noMatch() && !Produto.field("Sistema").isNull() && Produto.field("Sistema").toBool();
        if (kit)
            IncludeCommand(Kit, CmdIncluirSistema);
        else
            IncludeCommand(Product, CmdIncluirProduto);
    } else if (rt::Len(code) == 3) {
        IncludeCommand(Service, CmdIncluirServico);
    }
    TxtProduto.setText(code);
    TxtProduto_LostFocus();
    LoadingLineFromList = false;
}

} // namespace sales
