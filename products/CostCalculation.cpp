/*
 * Works out the cost and sale prices of an invoice line while the clerk moves through the window's
 * boxes. A typed box is checked and formatted when left; a computed box runs its step on getting
 * the focus, writes its figure and sends the focus on. The steps run in the order fob, netCost,
 * expenseMargin, prices, and the last one enables the save button. A change to a box empties the
 * computed boxes that depend on it and disables the save again. workOut goes through the same
 * checks and steps in one call.
 */
#include "products/CostCalculation.h"

#include <algorithm>

#include "core/EntryBoxes.h"
#include "core/MoneyBox.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "products/OpenInvoice.h"

namespace products {

// Here Enter follows each box's own `next`, and leaving TxtCustoOperacional moves the focus to
// TxtIcmSaida.
const CalculationRules NewLineRules{
    .enterAsTab = false,
    .optionEnterAsTab = false,
    .operatingCostLeadsOn = true,
    .daysToPayHint = "Digite aqui a quantidade de dias que você têm para efetuar o pagamento deste produto.",
    .wholesaleHint = "",
};

// Here Enter calls the window's nextField from boxes and options alike, so the `next` of a typed
// box and an option's jump to its discount box are not used.
const CalculationRules EditingRules{
    .enterAsTab = true,
    .optionEnterAsTab = true,
    .operatingCostLeadsOn = false,
    .daysToPayHint = "Digite aqui a quantidade de dias você têm para efetuar o pagamento deste produto.",
    .wholesaleHint = "Informa o preço calculado pelo programa p/ venda em atacado.",
};

namespace {
const rt::Currency Hundred = rt::Currency::fromUnits(100);

rt::Currency amount(const ui::TextBox& box)
{
    return PurchaseAmount(box.text());
}

// A percentage of an amount: the product first, then the division.
rt::Currency percentOf(rt::Currency value, rt::Currency rate)
{
    // A value of 200,00 at a rate of 5,00 gives 1000 / 100 = 10,00.
    return value * rate / Hundred;
}

std::string shown(rt::Currency value, const char* format)
{
    return rt::Format(rt::Value(value), format);
}
}  // namespace

CostCalculation::CostCalculation(InvoiceLineForm& w, ui::CommandButton& save, const CalculationRules& rules)
    : w_(w), save_(save), rules_(rules)
{
    // The order in which the figures depend on one another, which invalidateAfter walks. A
    // computed box must stand after all the boxes its figure is made from, or a change to one of
    // them would leave an old figure standing.
    road_ = {&w.TxtUnidade,     &w.TxtQUnidade,      &w.TxtValorUni,    &w.OptR,
             &w.OptP,           &w.TxtDescontoP,     &w.TxtDesconto,    &w.TxtFob,
             &w.TxtIcms,        &w.TxtIpi,           &w.TxtFrete,       &w.TxtValor,
             &w.TxtJurosMercado, &w.TxtDiaEstoque,   &w.TxtDiaMercado,  &w.TxtDiaVenda,
             &w.TxtMargemDespesa, &w.TxtMargemLucro, &w.TxtCustoOperacional, &w.TxtIcmSaida,
             &w.TxtValorAtacado, &w.TxtValorUnitario};

    const char* rate = "##0.00";
    // The two zero texts fill a box left empty, by Enter and by leaving it. Units, pieces and unit
    // price have none, so the clerk has to type them. Enter on TxtUnidade leads past TxtQUnidade
    // straight to the unit price; TxtValorUni has no `next` because its way on depends on the
    // discount option.
    typed_ = {
        {&w.TxtUnidade, nullptr, nullptr, nullptr, &w.TxtValorUni, "Digite aqui as unidades compradas deste produto."},
        {&w.TxtQUnidade, nullptr, nullptr, nullptr, nullptr,
         "Digite aqui a quantidade que contém cada unidade comprada."},
        {&w.TxtValorUni, nullptr, nullptr, "#,##0.00", nullptr, "Digite aqui o valor unitário do produto comprado."},
        {&w.TxtDesconto, "0,00", "0,00", "#,##0.00", &w.TxtFob, "Digite aqui o valor do desconto concedido."},
        {&w.TxtDescontoP, "0,00", "0,00", rate, &w.TxtFob, "Digite aqui a porcentagem de desconto concedida."},
        {&w.TxtIcms, "0,00", "0,00", rate, &w.TxtIpi, "Digite aqui a porcentagem de ICMS contida na nota."},
        {&w.TxtIpi, "0,00", "0,00", rate, &w.TxtValor, "Digite aqui o valor do IPI contido na nota."},
        {&w.TxtJurosMercado, "0,00", "0,00", rate, &w.TxtDiaEstoque, "Digite aqui a taxa de juros de mercado."},
        {&w.TxtDiaEstoque, "0", "0", nullptr, &w.TxtDiaMercado,
         "Digite aqui a quantidade de dias que este produto costuma ficar em estoque."},
        {&w.TxtDiaMercado, "0", "0", nullptr, &w.TxtDiaVenda,
         "Digite aqui a quantidade de dias que este produto demora para ser convertido em valores."},
        {&w.TxtDiaVenda, "0", "0", nullptr, &w.TxtMargemDespesa, rules.daysToPayHint},
        {&w.TxtMargemLucro, "0,00", "0,00", rate, &w.TxtCustoOperacional,
         "Digite aqui a margem de lucro pretendida para este produto."},
        {&w.TxtCustoOperacional, "0,00", "0,00", rate, &w.TxtIcmSaida, "Digite aqui o custo operacional do imóvel."},
        {&w.TxtIcmSaida, "0,00", "0,00", rate, &w.TxtValorUnitario,
         "Digite aqui a taxa de ICMS que será cobrada do consumidor final."},
    };
    for (const TypedBox& t : typed_)
        wireTyped(t);
    wireOptions();

    struct MaxLength {
        ui::TextBox* box;
        int length;
    };
    // The limits bind typing only; a figure written by put is stored whole, however long.
    for (const MaxLength& m : {MaxLength{&w.TxtUnidade, 6}, {&w.TxtQUnidade, 7}, {&w.TxtValorUni, 10},
                               {&w.TxtDescontoP, 6}, {&w.TxtDesconto, 13}, {&w.TxtFob, 13}, {&w.TxtIcms, 6},
                               {&w.TxtIpi, 13}, {&w.TxtValor, 13}, {&w.TxtJurosMercado, 6}, {&w.TxtDiaEstoque, 3},
                               {&w.TxtDiaMercado, 3}, {&w.TxtDiaVenda, 3}, {&w.TxtMargemDespesa, 6},
                               {&w.TxtMargemLucro, 6}, {&w.TxtFrete, 13}, {&w.TxtCustoOperacional, 6},
                               {&w.TxtIcmSaida, 6}, {&w.TxtValorAtacado, 13}, {&w.TxtValorUnitario, 13}})
        m.box->setMaxLength(m.length);

    // The computed boxes: read-only, they take the focus only to work out
    // their figure and pass it on.
    for (ui::TextBox* box : {&w.TxtFob, &w.TxtValor, &w.TxtMargemDespesa, &w.TxtValorAtacado, &w.TxtValorUnitario})
        box->setLocked(true);
    w.TxtFob.setHint("Informa o preço cheio da mercadoria.");
    w.TxtValor.setHint("Informa o valor da mercadoria sem impostos.");
    w.TxtMargemDespesa.setHint("Informa a margem de despesas do produto p/ a empresa.");
    w.TxtValorAtacado.setHint(rules.wholesaleHint);
    w.TxtValorUnitario.setHint("Informa o preço calculado pelo programa p/ venda em varejo.");
    // Hidden here, but still needed: prices writes the wholesale price into it and reads it back
    // for the retail price.
    w.TxtValorAtacado.setVisible(false);
    w.LblValorAtacado.setVisible(false);
    // A figure too large for money refuses the box that fed it most.
    w.TxtFob.GotFocus = [this] { core::GuardMoneyFigure(w_.TxtValorUni, [this] { fob(); }); };
    w.TxtValor.GotFocus = [this] { core::GuardMoneyFigure(w_.TxtIpi, [this] { netCost(); }); };
    w.TxtMargemDespesa.GotFocus = [this] {
        core::GuardMoneyFigure(w_.TxtJurosMercado, [this] { expenseMargin(); });
    };
    w.TxtValorUnitario.GotFocus = [this] { core::GuardMoneyFigure(w_.TxtMargemLucro, [this] { prices(); }); };
    w.TxtValorAtacado.GotFocus = [this] { core::GuardMoneyFigure(w_.TxtMargemLucro, [this] { prices(); }); };
}

// A counter instead of a flag, so that nested calls stay quiet until the outermost one ends. It is
// also lowered when `work` throws; otherwise later typing would no longer invalidate anything.
void CostCalculation::quietly(const std::function<void()>& work)
{
    ++quiet_;
    try {
        work();
    } catch (...) {
        --quiet_;
        throw;
    }
    --quiet_;
}

// Writes text as the program's own: Change still fires when the text differs, but the handler from
// wireTyped sees quiet_ and returns, so the figures further on stand.
void CostCalculation::put(ui::TextBox& box, const std::string& text)
{
    quietly([&] { box.setText(text); });
}

bool CostCalculation::positive(const ui::TextBox& box)
{
    return amount(box) > rt::Currency();
}

void CostCalculation::back(ui::Control& to, ui::TextBox* emptied)
{
    if (emptied)
        put(*emptied, "");
    to.setFocus();
}

// Empties the computed boxes after `box` and leaves the typed ones and everything before it alone.
// A change to TxtIpi clears TxtFrete, TxtValor, TxtMargemDespesa and both prices, but keeps
// TxtFob.
void CostCalculation::invalidateAfter(const ui::Control* box)
{
    auto at = std::find(road_.begin(), road_.end(), box);
    // A control that is not on the road invalidates nothing, and the save button keeps its state.
    if (at == road_.end())
        return;
    for (auto it = at + 1; it != road_.end(); ++it) {
        for (ui::TextBox* computed :
             {&w_.TxtFob, &w_.TxtFrete, &w_.TxtValor, &w_.TxtMargemDespesa, &w_.TxtValorAtacado, &w_.TxtValorUnitario})
            if (*it == computed)
                put(*computed, "");
    }
    save_.setEnabled(false);
}

// Change invalidates the figures further on, GotFocus checks the boxes before this one, LostFocus
// checks and formats this one, and KeyPress turns Enter into a move. The last two hold their own
// copy of `t`, so they do not depend on where typed_ keeps it.
void CostCalculation::wireTyped(const TypedBox& t)
{
    ui::TextBox& box = *t.box;
    box.setHint(t.hint);
    box.Change = [this, &box] {
        // Without this test, formatting an amount on leaving the box would count as an edit and
        // clear the figures already worked out.
        if (quiet_)
            return;
        // Text that is not a number empties the whole box at once. The put is quiet, so the
        // invalidation below runs just once.
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            put(box, "");
        invalidateAfter(&box);
    };
    box.GotFocus = [this, &box] {
        // A false result means guard has sent the focus elsewhere, so the box must not be painted
        // as the focused one.
        if (guard(box))
            core::PaintFocused(box);
    };
    box.LostFocus = [this, t] {
        ui::TextBox& box = *t.box;
        core::PaintNormal(box);
        if (!leaveTyped(t))
            return;
        if (&box == &w_.TxtCustoOperacional && rules_.operatingCostLeadsOn)
            w_.TxtIcmSaida.setFocus();
    };
    box.KeyPress = [this, t](int& keyAscii) {
        // A typed point is taken as the decimal comma; keyAscii is a reference, so the change
        // reaches the caller.
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        ui::TextBox& box = *t.box;
        // Taken before a default is filled in, as the tests below ask what the clerk left there.
        const bool empty = box.text().empty();
        if (empty && t.enterWhenEmpty)
            put(box, t.enterWhenEmpty);
        else if (!empty)
            formatAmount(t);
        if (rules_.enterAsTab) {
            w_.nextField();
            return;
        }
        // Enter on an empty box without a default keeps the clerk in it.
        if (empty && !t.enterWhenEmpty)
            return;
        // The unit price leads to the discount option that is chosen, or to OptR when neither is.
        if (&box == &w_.TxtValorUni)
            (w_.OptP.value() ? w_.OptP : w_.OptR).setFocus();
        else if (t.next)
            t.next->setFocus();
    };
}

// Treats a box as left: a refused amount returns false with neither default nor format applied, an
// empty box gets its default if it has one, and any other text is formatted. LostFocus and workOut
// share it, so both leave the same text behind.
bool CostCalculation::leaveTyped(const TypedBox& t)
{
    ui::TextBox& box = *t.box;
    if (core::LeaveMoneyBox(box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
        return false;
    if (box.text().empty()) {
        if (t.leaveWhenEmpty)
            put(box, t.leaveWhenEmpty);
    } else {
        formatAmount(t);
    }
    return true;
}

// First leaves each typed box, which fills in the defaults, then runs the four steps in the order
// they depend on one another. Each step names the same box to refuse as its GotFocus handler does,
// and the first refusal ends the run.
CostCalculation::Worked CostCalculation::workOut()
{
    for (const TypedBox& t : typed_)
        if (!leaveTyped(t))
            return Worked::Refused;
    const std::pair<ui::TextBox*, void (CostCalculation::*)()> steps[] = {{&w_.TxtValorUni, &CostCalculation::fob},
                                                                           {&w_.TxtIpi, &CostCalculation::netCost},
                                                                           {&w_.TxtJurosMercado, &CostCalculation::expenseMargin},
                                                                           {&w_.TxtMargemLucro, &CostCalculation::prices}};
    for (auto [fed, step] : steps)
        if (!core::GuardMoneyFigure(*fed, [this, step = step] { (this->*step)(); }))
            return Worked::Refused;
    // The steps return nothing when they turn back for a missing figure. prices enables the save
    // button only on reaching its end, so the button's state is read as the outcome.
    return save_.enabled() ? Worked::Done : Worked::Incomplete;
}

// The amount written as the box shows amounts, the same by Enter and by
// every other way out; the figures after it stand, as the amount is the same.
void CostCalculation::formatAmount(const TypedBox& t)
{
    if (t.format)
        put(*t.box, core::FormatKeptAmount(t.box->text(), t.format, core::ZeroOrMore));
}

// Decides whether a box may be entered. When something it needs is missing or out of range, the
// focus goes back there and the result is false; a box not tested here is entered freely.
bool CostCalculation::guard(ui::TextBox& box)
{
    if (&box == &w_.TxtUnidade && w_.TxtNome.text().empty()) {
        back(w_.TxtNome);
        return false;
    }
    // An empty box is only returned to; one holding zero or less is emptied as well, so the clerk
    // starts it afresh.
    auto needsPositive = [this](ui::TextBox& before) {
        if (before.text().empty()) {
            back(before);
            return false;
        }
        if (!positive(before)) {
            back(before, &before);
            return false;
        }
        return true;
    };
    if (&box == &w_.TxtQUnidade || &box == &w_.TxtValorUni)
        return needsPositive(w_.TxtUnidade);
    if (&box == &w_.TxtDesconto || &box == &w_.TxtDescontoP)
        return needsPositive(w_.TxtValorUni);
    // `before` is the box checked and `to` the one the clerk is sent to. They differ when the
    // checked box is computed and cannot be typed in: a missing TxtFob leads back to TxtValorUni.
    auto notNegative = [this](ui::TextBox& before, ui::Control& to) {
        if (before.text().empty()) {
            back(to);
            return false;
        }
        if (amount(before) < rt::Currency()) {
            back(to, &before);
            return false;
        }
        return true;
    };
    if (&box == &w_.TxtIcms)
        return notNegative(w_.TxtFob, w_.TxtValorUni);
    if (&box == &w_.TxtIpi)
        return notNegative(w_.TxtIcms, w_.TxtIcms);
    if (&box == &w_.TxtJurosMercado)
        return notNegative(w_.TxtValor, w_.TxtIpi);
    return true;
}

// The two discount boxes take turns; with neither option on, both are hidden.
void CostCalculation::discountShown()
{
    w_.TxtDesconto.setVisible(w_.OptR.value());
    w_.TxtDescontoP.setVisible(w_.OptP.value());
}

void CostCalculation::wireOptions()
{
    w_.OptR.setHint("Opção para desconto em Reais.");
    w_.OptP.setHint("Opção para desconto em porcentagem.");
    for (ui::OptionButton* option : {&w_.OptR, &w_.OptP}) {
        option->GotFocus = [this, option] {
            // An option asks for the same as the discount boxes do in guard: a unit price above
            // zero.
            if (w_.TxtValorUni.text().empty()) {
                back(w_.TxtValorUni);
                return;
            }
            if (!positive(w_.TxtValorUni)) {
                back(w_.TxtValorUni, &w_.TxtValorUni);
                return;
            }
            option->setFontBold(true);
            if (option->value())
                discountShown();
        };
        option->LostFocus = [option] { option->setFontBold(false); };
        option->Click = [this, option] {
            discountShown();
            // The matching box is shown in either case, but a choice made by the program inside
            // quietly leaves the figures standing.
            if (!quiet_)
                invalidateAfter(option);
        };
        option->KeyPress = [this, option](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            if (rules_.optionEnterAsTab) {
                w_.nextField();
                return;
            }
            // Enter on an option not yet chosen chooses it first; on one already chosen the
            // figures stand, as nothing changed.
            if (!option->value()) {
                option->setValue(true);
                discountShown();
                invalidateAfter(option);
            }
            (option == &w_.OptR ? w_.TxtDesconto : w_.TxtDescontoP).setFocus();
        };
    }
}

// --- The steps ------------------------------------------------------------------

void CostCalculation::CalculoFrete()
{
    // The invoice's added costs as a percentage of its products total: 50,00 added to 1000,00
    // gives 50 * 100 / 1000 = 5,00. With no current invoice the share stays zero and the box shows
    // 0,00.
    rt::Currency share;
    if (const OpenInvoice* invoice = CurrentInvoice()) {
        const rt::Currency total = PurchaseAmount(invoice->productsTotal());
        const rt::Currency added = PurchaseAmount(invoice->icmsSub()) + PurchaseAmount(invoice->freight())
                                   + PurchaseAmount(invoice->expenses());
        // A products total of zero gives no share at all.
        if (!total.isZero())
            share = added * Hundred / total;
    }
    put(w_.TxtFrete, shown(share, "#,##0.00"));
}

// The line's total after discount, by percentage or by amount as the option says: 10 units at 5,00
// less 10 % give 50 - 5 = 45,00. Pieces per unit play no part.
rt::Currency CostCalculation::discounted() const
{
    const rt::Currency gross = amount(w_.TxtUnidade) * amount(w_.TxtValorUni);
    if (w_.OptP.value())
        return gross - percentOf(gross, amount(w_.TxtDescontoP));
    return gross - amount(w_.TxtDesconto);
}

void CostCalculation::fob()
{
    if (w_.TxtUnidade.text().empty()) {
        back(w_.TxtUnidade);
        return;
    }
    if (w_.TxtValorUni.text().empty()) {
        back(w_.TxtValorUni);
        return;
    }
    if (w_.TxtDesconto.text().empty())
        put(w_.TxtDesconto, "0,00");
    else if (w_.TxtDescontoP.text().empty())
        put(w_.TxtDescontoP, "0,00");
    put(w_.TxtFob, shown(discounted(), "#,###,##0.00"));
    // The figure has to be written before this move, because guard looks at TxtFob when TxtIcms is
    // entered. A discount above the gross total makes it negative, and guard then empties it and
    // goes back to TxtValorUni.
    w_.TxtIcms.setFocus();
}

void CostCalculation::netCost()
{
    if (w_.TxtIpi.text().empty()) {
        back(w_.TxtIpi);
        return;
    }
    if (w_.TxtIcms.text().empty()) {
        back(w_.TxtIcms);
        return;
    }
    // Refreshes TxtFrete from the invoice first, as the subtraction below reads it.
    CalculoFrete();
    if (w_.TxtFob.text().empty())
        return;
    const rt::Currency v = amount(w_.TxtFob);
    // The three percentages are each taken of the same TxtFob amount, not one after another:
    // 100,00 with 18, 5 and 2 % gives 75,00.
    const rt::Currency net =
        v - percentOf(v, amount(w_.TxtIcms)) - percentOf(v, amount(w_.TxtIpi)) - percentOf(v, amount(w_.TxtFrete));
    put(w_.TxtValor, shown(net, "#,###,##0.00"));
    w_.TxtJurosMercado.setFocus();
}

void CostCalculation::expenseMargin()
{
    for (ui::TextBox* box : {&w_.TxtDiaEstoque, &w_.TxtDiaMercado, &w_.TxtDiaVenda, &w_.TxtJurosMercado}) {
        if (box->text().empty()) {
            back(*box);
            return;
        }
    }
    // Days in stock plus days until the sale turns into money, less the days allowed for paying:
    // 30 + 15 - 30 = 15. At 3 % a month that makes 3 * 15 / 30 = 1,50. A long time to pay makes
    // the margin negative, which lowers the price.
    const rt::Currency days = amount(w_.TxtDiaEstoque) + amount(w_.TxtDiaMercado) - amount(w_.TxtDiaVenda);
    // The monthly interest over the days the money is tied up: the product
    // first, so 1 % over 300 days is 10 and not 300 times a rounded 0,0333.
    const rt::Currency margin = amount(w_.TxtJurosMercado) * days / rt::Currency::fromUnits(30);
    put(w_.TxtMargemDespesa, shown(margin, "##0.00"));
    w_.TxtMargemLucro.setFocus();
}

// Checks all its inputs again before calculating, since a price box can be entered without passing
// through the others. A check that fails moves the focus and returns with the prices and the save
// button untouched.
void CostCalculation::prices()
{
    struct Check {
        ui::TextBox* box;
        bool mustBePositive;
        ui::Control* to;
    };
    // Listed in entry order, so the clerk is sent to the first gap. Units and pieces are divisors
    // below and must be above zero; a computed box that is empty leads to a typed one it depends
    // on.
    const Check checks[] = {
        {&w_.TxtUnidade, true, &w_.TxtUnidade},
        // Pieces per unit divide the retail price: checked as the units are.
        {&w_.TxtQUnidade, true, &w_.TxtQUnidade},
        {&w_.TxtValorUni, true, &w_.TxtValorUni},
        {&w_.TxtFob, false, &w_.TxtValorUni},
        {&w_.TxtIcms, false, &w_.TxtIcms},
        {&w_.TxtIpi, false, &w_.TxtIpi},
        {&w_.TxtValor, false, &w_.TxtIcms},
        {&w_.TxtJurosMercado, false, &w_.TxtJurosMercado},
        {&w_.TxtDiaEstoque, false, &w_.TxtDiaEstoque},
        {&w_.TxtDiaMercado, false, &w_.TxtDiaMercado},
        {&w_.TxtDiaVenda, false, &w_.TxtDiaVenda},
        {&w_.TxtMargemDespesa, false, &w_.TxtJurosMercado},
        {&w_.TxtMargemLucro, false, &w_.TxtMargemLucro},
        {&w_.TxtCustoOperacional, false, &w_.TxtCustoOperacional},
        {&w_.TxtIcmSaida, false, &w_.TxtIcmSaida},
    };
    for (const Check& c : checks) {
        if (c.box->text().empty()) {
            back(*c.to);
            return;
        }
        if (c.mustBePositive && !positive(*c.box)) {
            back(*c.to, c.box);
            return;
        }
    }
    CalculoFrete();
    const rt::Currency share = amount(w_.TxtFrete);
    const rt::Currency units = amount(w_.TxtUnidade);
    const rt::Currency pieces = amount(w_.TxtQUnidade);

    const rt::Currency value = amount(w_.TxtValorUni);
    // The stored cost prices start from the unit price plus the freight share; discount, ICMS and
    // IPI do not enter. With 24,00 and a share of 5 % this is 25,20, and 12 pieces make
    // unitCostPrice_ 2,10.
    const rt::Currency withFreight = value + percentOf(value, share);
    unitCostPrice_ = withFreight / pieces;
    wholesaleCostPrice_ = withFreight / units;

    const rt::Currency d = discounted();
    // Unlike in netCost, IPI and the freight share are added here and only ICMS is taken off:
    // 100,00 with 5, 2 and 18 % gives 89,00.
    const rt::Currency cost =
        d + percentOf(d, amount(w_.TxtIpi)) + percentOf(d, share) - percentOf(d, amount(w_.TxtIcms));
    // The three margins are percentages of the same cost and do not build on one another: 100,00
    // with 2, 30 and 8 % gives 140,00.
    const rt::Currency base = cost + percentOf(cost, amount(w_.TxtMargemDespesa))
                              + percentOf(cost, amount(w_.TxtMargemLucro))
                              + percentOf(cost, amount(w_.TxtCustoOperacional));
    // The outgoing ICMS is laid on the sum with the margins already in it: 140,00 at 10 % gives
    // 154,00.
    const rt::Currency sale = base + percentOf(base, amount(w_.TxtIcmSaida));
    put(w_.TxtValorAtacado, shown(sale / units, "###,##0.00"));
    // Divides the wholesale price as shown, already rounded to two decimals: a sale of 100,00 over
    // 3 units shows 33,33, and 12 pieces then give 2,78. The line above must therefore come first.
    put(w_.TxtValorUnitario, shown(amount(w_.TxtValorAtacado) / pieces, "###,##0.00"));
    // Reached only when all the checks have passed. The puts above were quiet, so nothing disables
    // the save button again before the focus goes to it.
    priced_ = true;
    save_.setEnabled(true);
    save_.setFocus();
}

}  // namespace products
