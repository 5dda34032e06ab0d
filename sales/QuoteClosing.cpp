#include "sales/QuoteClosing.h"

#include <optional>
#include <utility>

#include "core/CodeSeries.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Services.h"
#include "sales/InstalmentSplit.h"
#include "sales/SaleLine.h"

namespace sales {

namespace {

using core::AppDatabase;

constexpr const char* QuoteSeries = "Orcamento";
// The widest number the number boxes take (DocumentNumbers.h): past 999 999 the
// series goes on with seven digits and more.
constexpr long long HighestQuoteNumber = 999'999'999;
const std::string CR = "\r";

std::string Ordinal(int row)
{
    return std::to_string(row) + "ª parcela.";
}

rt::Value Money(const std::string& text)
{
    return core::TextToCurrencyOr(rt::Trim(text), rt::Value());
}

std::string FailureText(const std::exception& error)
{
    return "Atenção!!! Ocorreu um erro na finalização deste orcamento." + CR + error.what() + CR;
}

} // namespace

QuoteClosing::QuoteClosing(QuoteToClose quote) : quote_(std::move(quote)) {}

std::string QuoteClosing::NextQuoteCode()
{
    return core::NextCode(AppDatabase, QuoteSeries, "Orcamento", "Codigo", 6);
}

bool QuoteClosing::CheckInstalments()
{
    if (quote_.paymentCode.empty()) {
        core::ShowMessage(64, "Por favor, selecione uma forma de pagamento.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    // A payment form that lays out no row (its count outside 1 to 12) would
    // store a quote without instalments: refuse it as if none was chosen.
    if (quote_.instalments.empty()) {
        core::ShowMessage(64, "Por favor, selecione uma forma de pagamento.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    for (std::size_t i = 0; i < quote_.instalments.size() && i < 12; ++i) {
        const int row = static_cast<int>(i) + 1;
        const rt::Value value = Money(quote_.instalments[i].value);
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
        if (core::TextToDateOrNull(quote_.instalments[i].dueDate).isNull()) {
            core::ShowMessage(16, "Atenção!!! Você deve digitar uma data válida para a " + Ordinal(row));
            outcome_.refusedField = ClosingField::DueDate;
            outcome_.refusedRow = row;
            return false;
        }
    }
    // Rows laid out for an earlier total would store terms that do not pay
    // this quote.
    std::vector<std::string> values;
    for (const InstalmentText& row : quote_.instalments)
        values.push_back(row.value);
    const rt::Value total = Money(quote_.total);
    if (total.isNull()
        || InstalmentSplit::Sum(values, 1, static_cast<int>(values.size())) != total.toCurrency()) {
        core::ShowMessage(16, "Atenção!!! As parcelas não conferem com o valor total do orçamento. Confirme a forma "
                              "de pagamento para que as parcelas sejam refeitas.");
        outcome_.refusedField = ClosingField::PaymentForm;
        return false;
    }
    return true;
}

void QuoteClosing::SaveQuoteHeader()
{
    // A new quote's number, proposed when the quote was started, may since
    // have been stored and deleted elsewhere: it stays issued and is taken
    // as a stored one, so that no two quotes ever carry it.
    if (!quote_.reopened && rt::Val(outcome_.code) <= core::IssuedMark(AppDatabase, QuoteSeries))
        throw db::Error(db::err::DuplicateKey, "Quote number already issued.");
    // A reopened quote is stored: it was just found as its screen showed it.
    const bool stored = quote_.reopened;
    std::vector<std::string> columns{"Data",      "Hora",       "Cliente",   "Vendedor", "Parcelas", "DescParcelas",
                                     "SubTotal",  "Acrescimos", "Descontos", "Total",    "Observacao"};
    db::Params values{core::TextToDateOrNull(quote_.date),
                      rt::Format(rt::Value(rt::now()), "hh:mm"),
                      quote_.customer,
                      quote_.seller,
                      quote_.paymentCode,
                      quote_.paymentDescription,
                      Money(quote_.subTotal),
                      Money(quote_.surcharges),
                      Money(quote_.discounts),
                      Money(quote_.total),
                      quote_.remarks};
    for (int i = 1; i <= 12; ++i) {
        const bool shown = i <= static_cast<int>(quote_.instalments.size());
        columns.push_back("Valor" + std::to_string(i));
        values.push_back(shown ? Money(quote_.instalments[static_cast<std::size_t>(i) - 1].value) : rt::Value());
        columns.push_back("Vencimento" + std::to_string(i));
        values.push_back(shown ? core::TextToDateOrNull(quote_.instalments[static_cast<std::size_t>(i) - 1].dueDate)
                               : rt::Value());
    }
    std::string sql;
    if (stored) {
        for (const std::string& c : columns)
            sql += (sql.empty() ? "" : ", ") + c + " = ?";
        values.push_back(outcome_.code);
        AppDatabase.execute("UPDATE Orcamento SET " + sql + " WHERE Codigo = ?", values);
        return;
    }
    std::string marks = "?";
    for (const std::string& c : columns) {
        sql += ", " + c;
        marks += ", ?";
    }
    values.insert(values.begin(), outcome_.code);
    AppDatabase.execute("INSERT INTO Orcamento (Codigo" + sql + ") VALUES (" + marks + ")", values);
}

void QuoteClosing::SaveQuoteItems()
{
    db::Params kept{outcome_.code};
    std::string marks;
    for (const std::string& text : quote_.lines) {
        const std::string item = SaleLine(text).code();
        const db::Params fields{Money(rt::Mid(text, 51, 10)),     Money(rt::Mid(text, 62, 10)),
                                rt::Mid(text, 81, 1) == "$",      Money(rt::Mid(text, 73, 8)),
                                rt::Mid(text, 91, 1) == "$",      Money(rt::Mid(text, 83, 8)),
                                Money(rt::Mid(text, 93, 13))};
        db::Params update = fields;
        update.push_back(outcome_.code);
        update.push_back(item);
        const long long changed = AppDatabase.execute(
            "UPDATE OrcamentoItens SET ValorUnitario = ?, Quantidade = ?, AcrescimoReal = ?, Acrescimo = ?, "
            "DescontoReal = ?, Desconto = ?, ValorTotal = ? WHERE Codigo = ? AND Item = ?",
            update);
        if (changed == 0) {
            db::Params insert{outcome_.code, item};
            insert.insert(insert.end(), fields.begin(), fields.end());
            AppDatabase.execute("INSERT INTO OrcamentoItens (Codigo, Item, ValorUnitario, Quantidade, AcrescimoReal, "
                                "Acrescimo, DescontoReal, Desconto, ValorTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                insert);
        }
        kept.push_back(item);
        marks += marks.empty() ? "?" : ", ?";
    }
    // Lines taken off a reopened quote leave no rows behind.
    AppDatabase.execute("DELETE FROM OrcamentoItens WHERE Codigo = ?"
                            + (marks.empty() ? std::string() : " AND NOT Item IN (" + marks + ")"),
                        kept);
}

QuoteClosingOutcome QuoteClosing::FinalizeQuote()
{
    outcome_ = QuoteClosingOutcome{};
    outcome_.code = quote_.code;
    // A line worth less than nothing, however it came to the list (taken
    // over, loaded back), would take its discount off the other lines.
    for (const std::string& text : quote_.lines)
        if (const SaleLine line(text); line.worthLessThanNothing()) {
            core::ShowMessage(16, line.discountAboveLineAtClosingText());
            return outcome_;
        }
    if (!CheckInstalments())
        return outcome_;

    for (;;) {
        if (rt::Val(outcome_.code) > HighestQuoteNumber) {
            core::ShowMessage(16, "Atenção!!! Não há mais números disponíveis para novos orçamentos.");
            return outcome_;
        }
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        std::optional<db::Error> headerFailure;
        std::optional<std::string> itemsFailure;
        auto now = core::ShownState::Now::Same;
        try {
            // Another workstation's lock on the file fails the header: that
            // may be tried again.
            std::optional<db::Transaction> transaction;
            try {
                transaction.emplace(AppDatabase);
                // Decided at each attempt: the quote may change while the
                // retry is asked.
                if (quote_.reopened)
                    now = quote_.shown.code() == outcome_.code ? quote_.shown.compare(AppDatabase)
                                                               : core::ShownState::Now::Gone;
                if (now == core::ShownState::Now::Same)
                    SaveQuoteHeader();
            } catch (const db::Error& error) {
                headerFailure = error;
            }
            if (!headerFailure && now == core::ShownState::Now::Same) {
                SaveQuoteItems();
                core::MarkCodeIssued(AppDatabase, QuoteSeries, outcome_.code);
                transaction->commit();
                outcome_.finished = true;
            }
        } catch (const std::exception& error) {
            itemsFailure = FailureText(error);
        }
        // The transaction is over: whatever is said now holds no lock.
        ui::setMousePointer(ui::MousePointer::Default);
        if (outcome_.finished)
            return outcome_;
        if (now != core::ShownState::Now::Same) {
            RefuseQuoteChangedElsewhere(now);
            outcome_.changedElsewhere = true;
            return outcome_;
        }
        if (itemsFailure) {
            core::ShowMessage(48, *itemsFailure + "Tente novamente.");
            return outcome_;
        }
        if (headerFailure->number() == db::err::DuplicateKey && !quote_.reopened) {
            const std::string taken = outcome_.code;
            // A number that cannot be read is no number to offer: the
            // closing fails, said as a failed write, and stores nothing.
            std::string next;
            try {
                next = quote_.nextQuoteCode ? quote_.nextQuoteCode() : NextQuoteCode();
            } catch (const db::Error& error) {
                core::ShowMessage(48, FailureText(error) + "Tente novamente.");
                return outcome_;
            }
            if (next != taken) {
                core::ShowMessage(64, "Atenção!!! Já existe um orçamento de número '" + taken + "'." + CR
                                          + "Este será finalizado com o número '" + next + "'.");
                outcome_.code = next;
                if (quote_.renumbered)
                    quote_.renumbered(next);
                continue;
            }
        }
        if (core::ShowMessage(52, FailureText(*headerFailure) + "Deseja tentar novamente?") != 6)
            return outcome_;
    }
}

} // namespace sales
