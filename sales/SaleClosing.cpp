#include "sales/SaleClosing.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/Readjustment.h"
#include "core/SystemDatabase.h"
#include "finance/CashSheet.h"
#include "platform/db/Database.h"
#include "platform/db/WriteGate.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/ConditionalRemoval.h"
#include "sales/InstalmentSplit.h"
#include "sales/KitStock.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

using core::AppDatabase;

constexpr const char* SaleSeries = "Venda";
constexpr const char* EntrySeries = "LancCliente.Codigo2";
constexpr const char* NoteSeries = "Nota";
constexpr long FirstEntryNumber = 500001;
const std::string CR = "\r";

// Thrown out of a card or note step whose retry failed as well: it ends the
// run as any other failure of the run does.
struct RunFailure {
    std::string description;
};

// Thrown out of a card or note step that failed for the first time: the run
// rolls back, asks whether to try again, and a retry runs the whole closing
// in a new transaction.
struct StepFailure {
    std::string text;
    std::string description;
};

std::string Ordinal(int row)
{
    return std::to_string(row) + "ª parcela.";
}

rt::Value Money(const std::string& text)
{
    return core::TextToCurrencyOr(rt::Trim(text), rt::Value());
}

std::string ErrorText(const std::exception& error)
{
    return error.what();
}

void ShowRunFailure(const std::string& description)
{
    core::ShowMessage(48, "Atenção!!!" + CR + CR + "Ocorreu um erro na finalização desta Venda." + CR + CR + "'" +
                              description + "'" + CR + CR + "Por favor, tente novamente.");
}

// A failed read fails the closing's write: a number made up in its place
// would store the sale, its notes or entries under a number already taken.
long NextNumber(std::string_view series, std::string_view table, std::string_view field)
{
    return static_cast<long>(rt::Val(core::NextCode(AppDatabase, series, table, field, 6)));
}

} // namespace

std::string ItemLineField(const std::string& line, std::size_t firstColumn, std::size_t width)
{
    return rt::Trim(rt::Mid(line, firstColumn, width));
}

SaleClosing::SaleClosing(SaleToClose sale) : sale_(std::move(sale)) {}

long SaleClosing::NextLedgerEntryNumberIndexed()
{
    // Card entries are numbered from 500001; numbers below it are the
    // control numbers of manual entries, never a card-entry number.
    const long next = NextNumber(EntrySeries, "LancCliente", "Codigo2");
    return next < FirstEntryNumber ? FirstEntryNumber : next;
}

long SaleClosing::NextNoteCode()
{
    const long next = NextNumber(NoteSeries, "Nota", "Codigo");
    return next < 1 ? 1 : next;
}

std::string SaleClosing::NextSaleCode()
{
    const long next = NextNumber(SaleSeries, "Venda", "Codigo");
    return rt::PadCode(rt::Value(static_cast<long long>(next < 1 ? 1 : next)), 6);
}

std::optional<std::string> SaleClosing::TakeNumber()
{
    // Read under the transaction's write lock: no other workstation can
    // store or reverse a sale until this one is committed or undone.
    const long long issued = core::HighestCode(AppDatabase, SaleSeries, "Venda", "Codigo");
    const std::string proposed = outcome_.code;
    const bool digits = proposed.size() >= 6 && proposed.find_first_not_of("0123456789") == std::string::npos;
    if (digits && rt::Val(proposed) > static_cast<double>(issued))
        return std::nullopt;
    const std::string next = rt::PadCode(rt::Value(issued + 1), 6);
    outcome_.code = next;
    if (!digits)
        return std::nullopt;
    const std::string reason =
        AppDatabase.scalar("SELECT 1 FROM Venda WHERE Codigo = ? LIMIT 1", {proposed}).isNull()
            ? "Atenção!!! O número de venda '" + proposed + "' já foi usado por uma venda extornada."
            : "Atenção!!! Já existe uma venda de número '" + proposed + "'.";
    return reason + CR + "Esta venda será finalizada com o número '" + next + "'.";
}

bool SaleClosing::CheckInstalments()
{
    if (sale_.paymentCode.empty()) {
        core::ShowMessage(64, "Por favor, selecione uma forma de pagamento.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    // A payment form that shows no row (one deleted since the sale screen
    // kept its code) would store a sale without instalments: refuse it as if
    // no payment form had been chosen.
    if (sale_.instalments.empty()) {
        core::ShowMessage(64, "Por favor, selecione uma forma de pagamento.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    for (std::size_t i = 0; i < sale_.instalments.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const rt::Value value = Money(sale_.instalments[i].value);
        if (value.isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor válido para a " + Ordinal(row));
            outcome_.refusedField = ClosingField::Value;
            outcome_.refusedRow = row;
            return false;
        }
        if (value.toCurrency() <= rt::Currency()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar um valor maior que zero para a " + Ordinal(row));
            outcome_.refusedField = ClosingField::Value;
            outcome_.refusedRow = row;
            outcome_.emptyRefusedBox = true;
            return false;
        }
        if (core::TextToDateOrNull(sale_.instalments[i].dueDate).isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + Ordinal(row));
            outcome_.refusedField = ClosingField::DueDate;
            outcome_.refusedRow = row;
            return false;
        }
    }
    // Rows laid out for another form, or for an earlier total (the sale
    // changed after going back), would store instalments that do not pay
    // this sale.
    const rt::Value total = Money(sale_.total);
    std::vector<std::string> values;
    for (const InstalmentText& row : sale_.instalments)
        values.push_back(row.value);
    if (sale_.rowsPaymentCode != sale_.paymentCode || total.isNull() ||
        InstalmentSplit::Sum(values, 1, static_cast<std::int16_t>(values.size())) != total.toCurrency()) {
        core::ShowMessage(16, "Atenção!!! As parcelas não conferem com o valor total da venda. Confirme a forma de "
                              "pagamento para que as parcelas sejam refeitas.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    return true;
}

rt::Date SaleClosing::saleDate() const
{
    return sale_.date ? *sale_.date : rt::today();
}

void SaleClosing::WriteHeader()
{
    const rt::DateTime now = rt::now();
    const rt::Date day = saleDate();
    std::string columns = "Codigo, Data, Hora, Cliente, Vendedor, Parcelas, DescParcelas, SubTotal, AcrescimoReal, "
                          "Acrescimo, DescontoReal, Desconto, Acrescimos, Descontos, Total, Dinheiro1, Nota1";
    db::Params values{outcome_.code,
                      rt::Value(day),
                      rt::Format(rt::Value(now), "hh:mm"),
                      sale_.customer,
                      sale_.seller,
                      sale_.paymentCode,
                      sale_.paymentDescription,
                      Money(sale_.subTotal),
                      sale_.saleSurchargeIsAmount,
                      sale_.saleSurcharge,
                      sale_.saleDiscountIsAmount,
                      sale_.saleDiscount,
                      Money(sale_.surcharges),
                      Money(sale_.discounts),
                      Money(sale_.total),
                      sale_.firstInCash,
                      !sale_.firstInCash};
    for (int i = 1; i <= 12; ++i) {
        columns += ", Valor" + std::to_string(i);
        values.push_back(i <= static_cast<int>(sale_.instalments.size()) ? Money(sale_.instalments[i - 1].value)
                                                                         : rt::Value());
    }
    for (int i = 1; i <= 12; ++i) {
        columns += ", Vencimento" + std::to_string(i);
        values.push_back(i <= static_cast<int>(sale_.instalments.size())
                             ? core::TextToDateOrNull(sale_.instalments[i - 1].dueDate)
                             : rt::Value());
    }
    columns += ", Observacao, Usuario";
    values.push_back(sale_.remarks);
    values.push_back(sale_.user);
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i)
        marks += i ? ", ?" : "?";
    AppDatabase.execute("INSERT INTO Venda (" + columns + ") VALUES (" + marks + ")", values);
    core::MarkCodeIssued(AppDatabase, SaleSeries, outcome_.code);
}

bool SaleClosing::SaveItemsAndStock()
{
    std::vector<rt::Value> written;
    for (std::size_t index = 0; index < sale_.lines.size(); ++index) {
        const std::string& line = sale_.lines[index];
        const std::string product = ItemLineField(line, 1, 8);
        const std::string name = core::LookupFieldByKey("Produto", "Produto", "Codigo", product, rt::Value()).toText();
        const auto refuse = [&](const std::string& reason) {
            refusal_ = "Atenção!!! O produto '" + name + "' será excluído desta venda, pois " + reason;
            outcome_.removedLine = index;
            return false;
        };

        const rt::Value quantity = Money(rt::Mid(line, 62, 10));
        const rt::Currency sold = quantity.isNull() ? rt::Currency() : quantity.toCurrency();
        // What leaves stock: the product itself, or a kit's components (a
        // kit has no stock row of its own), each checked against the figure
        // stored at this moment.
        std::vector<std::pair<std::string, rt::Currency>> takes;
        if (IsKit(product)) {
            const std::vector<KitComponent> components = KitComponents(product);
            if (components.empty())
                return refuse("não foi dado entrada dele no estoque.");
            for (const KitComponent& c : components) {
                if (!c.perKit || *c.perKit <= rt::Currency())
                    return refuse("não tem estoque definido corretamente.");
                takes.emplace_back(c.product, sold * *c.perKit);
            }
        } else {
            takes.emplace_back(product, sold);
        }
        for (const auto& [item, amount] : takes) {
            db::Recordset stock = AppDatabase.openTable("EstoqueAtual");
            stock.setIndex("EstoqueAtual1");
            stock.seek("=", {item});
            if (stock.noMatch())
                return refuse("não foi dado entrada dele no estoque.");
            const std::optional<rt::Currency> atual = StockFigure(stock.field("Atual"));
            if (!atual)
                return refuse("não tem estoque definido corretamente.");
            if (amount > *atual)
                return refuse("não tem estoque suficiente para tal.");
            stock.edit();
            stock.set("Atual", *atual - amount);
            stock.update();
            stock.close();
        }
        written.push_back(product);

        const db::Params fields{Money(rt::Mid(line, 51, 10)), quantity,
                                rt::Mid(line, 81, 1) == "$",  Money(rt::Mid(line, 73, 8)),
                                rt::Mid(line, 91, 1) == "$",  Money(rt::Mid(line, 83, 8)),
                                Money(rt::Mid(line, 93, 13))};
        db::Params params = fields;
        params.push_back(outcome_.code);
        params.push_back(product);
        const long long updated =
            AppDatabase.execute("UPDATE VendaItens SET ValorUnitario = ?, Quantidade = ?, AcrescimoReal = ?, Acrescimo "
                                "= ?, DescontoReal = ?, Desconto = ?, ValorTotal = ? WHERE Codigo = ? AND Item = ?",
                                params);
        if (updated == 0) {
            db::Params insert{outcome_.code, product};
            insert.insert(insert.end(), fields.begin(), fields.end());
            AppDatabase.execute("INSERT INTO VendaItens (Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, "
                                "Acrescimo, DescontoReal, Desconto, ValorTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                insert);
        }
    }
    // Lines of this number left by an earlier run are not part of the sale.
    std::string marks;
    db::Params params{outcome_.code};
    for (const rt::Value& code : written) {
        marks += marks.empty() ? "?" : ", ?";
        params.push_back(code);
    }
    AppDatabase.execute("DELETE FROM VendaItens WHERE Codigo = ?" +
                            (marks.empty() ? std::string() : " AND NOT Item IN (" + marks + ")"),
                        params);
    return true;
}

void SaleClosing::AddCardEntry(const std::string& history, const std::string& description, const rt::Currency* value)
{
    const std::string number = rt::PadCode(rt::Value(static_cast<long long>(NextLedgerEntryNumberIndexed())), 6);
    AppDatabase.execute(
        "INSERT INTO LancCliente (Codigo2, Cliente, DescCliente, Valor, Processamento, Responsavel, DescResponsavel, "
        "Historico, DescHistorico, CodigoVenda, Cidade) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {number, sale_.customer, customerName_, value ? rt::Value(*value) : Money(sale_.total), rt::Value(saleDate()),
         sale_.seller, sellerName_, history, description, outcome_.code, customerCity_});
    core::MarkCodeIssued(AppDatabase, EntrySeries, number);
}

void SaleClosing::AddNote(int instalment)
{
    const InstalmentText& row = sale_.instalments[static_cast<std::size_t>(instalment) - 1];
    const std::string number = rt::PadCode(rt::Value(static_cast<long long>(NextNoteCode())), 6);
    AppDatabase.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, CodigoVenda, NParcela, "
                        "QParcela, Juros, Baixado, ValorPago) VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL, 'N', NULL)",
                        {number, sale_.customer, Money(row.value), rt::Value(saleDate()),
                         core::TextToDateOrNull(row.dueDate), outcome_.code, instalment, sale_.instalmentCount});
    core::MarkCodeIssued(AppDatabase, NoteSeries, number);
}

bool SaleClosing::ReadCustomer()
{
    db::Recordset customer =
        AppDatabase.openQuery("SELECT Nome, Cidade FROM Clientes WHERE Codigo = ?", {sale_.customer});
    if (customer.eof())
        return false;
    customerName_ = customer.field("Nome").toText();
    customerCity_ = customer.field("Cidade").toText();
    return true;
}

void SaleClosing::PostToCustomerAccount()
{
    sellerName_ = core::LookupFieldByKey("Nome", "Vendedor", "Codigo", sale_.seller, rt::Value()).toText();

    // A failed step ends this try; the clerk is asked, after the rollback,
    // whether to try again, and a second failure of the same step ends the run.
    const auto step = [this](const std::string& text, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            if (retried_.contains(text))
                throw RunFailure{ErrorText(error)};
            throw StepFailure{text, ErrorText(error)};
        }
    };

    step("Ocorreu um erro no lançamento da venda na ficha do cliente.", [&] { AddCardEntry("002", "Venda", nullptr); });
    if (sale_.firstInCash) {
        const rt::Value first = Money(sale_.instalments.front().value);
        const rt::Currency cash = first.toCurrency();
        step("Ocorreu um erro no lançamento da pgto em dinheiro na ficha do cliente.",
             [&] { AddCardEntry("003", "Pgto em Dinheiro", &cash); });
    }
    for (int i = sale_.firstInCash ? 2 : 1; i <= static_cast<int>(sale_.instalments.size()); ++i)
        step("Ocorreu um erro no gravação das duplicatas.", [&] { AddNote(i); });
    // A note already overdue (a back-dated sale) is charged its interest in
    // the closing's own write, as the morning's upkeep would have: paid
    // today, the interest up to the payment is charged with it.
    if (AppDatabase.scalar("SELECT COUNT(*) FROM Nota WHERE CodigoVenda = ? AND Vencimento < ?",
                           {outcome_.code, rt::today()})
            .toInt()
        > 0)
        step(core::CustomerInterestFailureText,
             [&] { core::ReadjustCustomerInterest(sale_.customer, customerName_); });
}

ClosingOutcome SaleClosing::FinalizeSale()
{
    outcome_ = ClosingOutcome{};
    outcome_.code = sale_.code;
    // A line worth less than nothing, however it came to the list (taken
    // over, loaded back), would take its discount off the other lines.
    for (const std::string& text : sale_.lines)
        if (const SaleLine line(text); line.worthLessThanNothing()) {
            core::ShowMessage(16, line.discountAboveLineAtClosingText());
            return outcome_;
        }
    if (!CheckInstalments())
        return outcome_;

    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    bool committed = false;
    retried_.clear();
    for (;;) {
        // What the run has to say waits until its transaction is over, so
        // that no other workstation waits on the clerk reading it.
        std::vector<std::string> notices;
        std::optional<std::string> failure;
        std::optional<std::string> dateRefusal;
        std::optional<StepFailure> failedStep;
        refusal_.clear();
        try {
            db::Transaction transaction(AppDatabase);
            // A customer deleted elsewhere while the closing was open would
            // leave the sale, its notes and card entries under a code no
            // screen reaches: nothing is written for it.
            if (!ReadCustomer()) {
                outcome_.customerGone = true;
                break;
            }
            // So would a seller or a payment form deleted there: the sale
            // would name a register row no screen shows again.
            if (AppDatabase.scalar("SELECT 1 FROM Vendedor WHERE Codigo = ? LIMIT 1", {sale_.seller}).isNull()) {
                outcome_.sellerGone = true;
                break;
            }
            if (AppDatabase.scalar("SELECT 1 FROM Pagamento WHERE Codigo = ? LIMIT 1", {sale_.paymentCode}).isNull()) {
                outcome_.paymentFormGone = true;
                break;
            }
            // Before anything else of the sale is written, so that all of it
            // carries the number it is stored under.
            if (const std::optional<std::string> notice = TakeNumber())
                notices.push_back(*notice);
            // A cash sale dated on a day an earlier build closed is counted
            // by the next closing.
            finance::CashClosing::MarkUnmarkedClosing(AppDatabase);
            WriteHeader();
            // A sale taken over from a conditional sale replaces it: the goods
            // it had taken out come back before the sale takes its lines out.
            // Only the one the sale screen read: completed, changed, sold or
            // deleted elsewhere since, its goods are not where the sale took
            // them to be (an item brought back there would be sold here).
            const ConditionalNow conditional = sale_.conditionalCode.empty()
                                                   ? ConditionalNow::AsShown
                                                   : RemoveConditionalSale(sale_.conditionalShown);
            if (conditional != ConditionalNow::AsShown) {
                outcome_.conditionalGone = conditional == ConditionalNow::Gone;
                outcome_.conditionalChanged = conditional == ConditionalNow::Changed;
            } else if (SaveItemsAndStock()) {
                PostToCustomerAccount();
                transaction.commit();
                committed = true;
            }
        } catch (const StepFailure& step) {
            failedStep = step;
        } catch (const RunFailure& run) {
            failure = run.description;
        } catch (const db::Error& error) {
            // A refusal by the shop's day is no failure another try passes.
            if (error.number() == db::err::WriteRefused)
                dateRefusal = error.what();
            else
                failure = ErrorText(error);
        } catch (const std::exception& error) {
            failure = ErrorText(error);
        }
        // A new number is news only for a sale that was stored under it: a
        // refused or failed run stored nothing.
        if (committed)
            for (const std::string& notice : notices)
                core::ShowMessage(64, notice);
        if (!refusal_.empty())
            core::ShowMessage(16, refusal_);
        if (failure) {
            ShowRunFailure(*failure);
            outcome_.failed = true;
        }
        if (dateRefusal) {
            core::SayWriteRefusal(*dateRefusal);
            outcome_.failed = true;
            break;
        }
        if (!failedStep)
            break;
        if (core::ShowMessage(52, "Atenção!!!" + CR + CR + failedStep->text + CR + CR + "'" + failedStep->description +
                                      "'" + CR + CR + "Deseja tentar novamente?") != 6) {
            outcome_.failed = true;
            break;
        }
        retried_.insert(failedStep->text);
    }
    ui::setMousePointer(ui::MousePointer::Default);
    if (outcome_.customerGone)
        core::ShowMessage(16, "Atenção!!! Este cliente não está cadastrado. Esta venda não será finalizada.");
    if (outcome_.sellerGone)
        core::ShowMessage(16, "Atenção!!! Este vendedor não está cadastrado. Esta venda não será finalizada.");
    if (outcome_.paymentFormGone)
        core::ShowMessage(16,
                          "Atenção!!! Esta forma de pagamento não está cadastrada. Esta venda não será finalizada.");
    if (outcome_.conditionalGone)
        core::ShowMessage(16, "Atenção!!! A condicional desta venda já foi vendida ou excluída em outra estação. "
                              "Esta venda não será finalizada.");
    if (outcome_.conditionalChanged)
        core::SayEntryChangedElsewhere();
    outcome_.finished = committed;
    return outcome_;
}

} // namespace sales
