#include "finance/CashSheet.h"

#include <cmath>

#include "core/Conversions.h"
#include "platform/db/Recordset.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"

namespace finance {

namespace {

using core::ValueText;

// Whole number nearest to x, a half going to the even number.
long long nearestEven(double x)
{
    return static_cast<long long>(std::nearbyint(x));
}

std::optional<rt::Currency> money(const rt::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.isNumeric())
        return v.toCurrency();
    return rt::Currency::parse(v.toText());
}

// The rows of one day: the date column from the day's start to the next day's.
db::Recordset ofDay(const db::Database& database, const std::string& table, const std::string& dateField,
                    rt::Date day, const std::string& order = {})
{
    const rt::Date next = day.addDays(1);
    return database.openQuery("SELECT * FROM " + table + " WHERE " + dateField + " >= ? AND " + dateField + " < ?"
                                  + (order.empty() ? std::string() : " ORDER BY " + order),
                              {rt::Value(day.toIso()), rt::Value(next.toIso())});
}

// "+" for a credit code, or a code that is not registered; "-" otherwise.
char HistorySign(const db::Database& database, const std::string& code)
{
    db::Recordset history = database.openQuery("SELECT Tipo FROM Historico WHERE Codigo = ?", {rt::Value(code)});
    if (history.eof())
        return '+';
    return ValueText(history.field("Tipo")) == "C" ? '+' : '-';
}

// A cash-book entry's amount as the sheet counts it: two decimals, signed by
// its history.
rt::Currency SignedAmount(const db::Database& database, const db::Recordset& entry)
{
    const rt::Currency amount = money(entry.field("Valor")).value_or(rt::Currency{}).rounded(2);
    return HistorySign(database, ValueText(entry.field("Historico"))) == '+' ? amount : -amount;
}

// The signed cash-book entries dated from `from` (every earlier day when
// none) up to the day before `to`.
rt::Currency SignedEntries(const db::Database& database, std::optional<rt::Date> from, rt::Date to)
{
    rt::Currency sum;
    db::Recordset entry = from ? database.openQuery("SELECT * FROM LancCaixa WHERE Processamento >= ? AND "
                                                    "Processamento < ?",
                                                    {rt::Value(from->toIso()), rt::Value(to.toIso())})
                               : database.openQuery("SELECT * FROM LancCaixa WHERE Processamento < ?",
                                                    {rt::Value(to.toIso())});
    for (; !entry.eof(); entry.moveNext())
        sum += SignedAmount(database, entry);
    return sum;
}

}  // namespace

std::string CashClosing::Money(rt::Currency amount, std::size_t width)
{
    const std::string formatted = rt::Format(rt::Value(amount), "###,###,##0.00");
    if (rt::Len(formatted) >= width)
        return rt::Left(formatted, width);
    return std::string(width - rt::Len(formatted), ' ') + formatted;
}

std::string CashClosing::Separator()
{
    return std::string(Width, '-');
}

std::string CashClosing::Title(const std::string& title)
{
    const double blanks = (static_cast<double>(Width) - static_cast<double>(rt::Len(title))) / 2.0;
    return std::string(static_cast<std::size_t>(nearestEven(blanks)), ' ') + title;
}

std::string CashClosing::TotalLine(const std::string& label, rt::Currency amount)
{
    return label + Money(amount, 13);
}

std::string CashClosing::Row(const std::string& code, const std::string& description, char sign, rt::Currency amount,
                             rt::Currency balance)
{
    return rt::PadRight(code, 6) + " | " + rt::PadRight(description, 49) + " | " + std::string(1, sign)
           + Money(amount, 16) + " | " + Money(balance, 16);
}

std::optional<rt::Date> CashClosing::LastClosingDate(const db::Database& database)
{
    db::Recordset p = database.openQuery("SELECT DataCaixa FROM Parametros");
    if (p.eof())
        return std::nullopt;
    const rt::Value v = p.field("DataCaixa");
    if (const auto d = v.toDate())
        return d->date();
    if (!v.isNull())
        return rt::Date::parseBr(v.toText());
    return std::nullopt;
}

rt::Currency CashClosing::StoredBalance(const db::Database& database)
{
    db::Recordset p = database.openQuery("SELECT SaldoCaixa FROM Parametros");
    if (p.eof())
        return {};
    return money(p.field("SaldoCaixa")).value_or(rt::Currency{});
}

bool CashClosing::IsDayClosed(const db::Database& database, rt::Date day)
{
    const auto last = LastClosingDate(database);
    return last && day <= *last;
}

bool CashClosing::IsClosingDue(const db::Database& database, rt::Date day)
{
    const auto last = LastClosingDate(database);
    return !last || day > *last;
}

CashClosing::Closing CashClosing::Close(const db::Database& database, CashSheet& sheet)
{
    db::Transaction transaction(database);
    if (!IsClosingDue(database, sheet.day))
        return Closing::AlreadyClosed;
    CashSheet fresh = Build(database, sheet.day);
    if (!SaveCashClosing(database, fresh))
        return Closing::NoParameters;
    transaction.commit();
    sheet = std::move(fresh);
    return Closing::Stored;
}

bool CashClosing::SaveCashClosing(const db::Database& database, const CashSheet& sheet)
{
    return database.execute("UPDATE Parametros SET DataCaixa = ?, SaldoCaixa = ?",
                            {rt::Value(sheet.day.toIso()),
                             rt::Value(rt::Format(rt::Value(sheet.closingBalance), "##,###,##0.00"))})
           > 0;
}

CashSheet CashClosing::Build(const db::Database& database, rt::Date day)
{
    CashSheet sheet;
    sheet.day = day;
    auto& out = sheet.lines;

    // Sales: the first instalment is cash or credit; the later ones are
    // credit, up to the first slot that holds no amount.
    rt::Currency salesTotal, cashSales, creditSales;
    for (db::Recordset sale = ofDay(database, "Venda", "Data", day); !sale.eof(); sale.moveNext()) {
        salesTotal += money(sale.field("Total")).value_or(rt::Currency{});
        const rt::Currency first = money(sale.field("Valor1")).value_or(rt::Currency{});
        const rt::Value inCash = sale.field("Dinheiro1");
        if (!inCash.isNull() && inCash.toBool())
            cashSales += first;
        else
            creditSales += first;
        for (int slot = 2; slot <= 12; ++slot) {
            const auto amount = money(sale.field("Valor" + std::to_string(slot)));
            if (!amount)
                break;
            creditSales += *amount;
        }
    }
    out.push_back(Separator());
    out.push_back(Title("VENDAS"));
    out.push_back(Separator());
    out.push_back(TotalLine("Total de Vendas À Vista...........: ", cashSales));
    out.push_back(TotalLine("Total de Vendas À Prazo...........: ", creditSales));
    out.push_back(TotalLine("Total Geral de Vendas.............: ", salesTotal));
    out.push_back(Separator());

    // Note settlements, each part taken to two decimals.
    rt::Currency notesCash, notesCheque, notesCard, notesOther, notesTotal;
    const std::pair<const char*, rt::Currency*> parts[] = {
        {"Dinheiro", &notesCash}, {"Cheque", &notesCheque}, {"Cartao", &notesCard}, {"Outros", &notesOther}};
    for (db::Recordset note = ofDay(database, "NotaBaixa", "Processamento", day); !note.eof(); note.moveNext()) {
        for (auto [field, total] : parts) {
            if (const auto amount = money(note.field(field))) {
                *total += amount->rounded(2);
                notesTotal += amount->rounded(2);
            }
        }
    }
    out.push_back(Title("NOTAS BAIXADAS"));
    out.push_back(Separator());
    out.push_back(TotalLine("Total de Notas Pagas com Dinheiro.: ", notesCash));
    out.push_back(TotalLine("Total de Notas Pagas com Cheque...: ", notesCheque));
    out.push_back(TotalLine("Total de Notas Pagas com Cartão...: ", notesCard));
    out.push_back(TotalLine("Total de Notas Pagas com Outros...: ", notesOther));
    out.push_back(TotalLine("Total Geral de Notas Pagas........: ", notesTotal));
    out.push_back(Separator());

    // The cash book. The stored balance is the one of the last closing; the
    // entries of the days after it that were never closed are carried into
    // the opening balance, so none is lost when a day goes without a
    // closing. A day already closed is shown as it was closed: its own
    // movements are taken back out of the stored balance.
    out.push_back(Title("LANÇAMENTOS NO CAIXA"));
    out.push_back(Separator());
    const rt::Currency receipts = cashSales + notesTotal;
    const auto last = LastClosingDate(database);
    rt::Currency opening = StoredBalance(database);
    if (!last)
        opening += SignedEntries(database, std::nullopt, day);
    else if (day > *last)
        opening += SignedEntries(database, last->addDays(1), day);
    else
        opening -= SignedEntries(database, day, last->addDays(1)) + receipts;
    sheet.openingBalance = opening;
    rt::Currency credits, debits;
    rt::Currency balance = opening;
    char openingSign = '+';
    // A negative opening balance is money owed to the cash: it counts among
    // the debits by its size, so credits less debits is the final balance.
    if (balance < rt::Currency{}) {
        openingSign = '-';
        debits -= balance;
    } else {
        credits += balance;
    }
    out.push_back(Row("------", "XXX - Saldo Inicial", openingSign, balance, balance));
    balance += receipts;
    credits += receipts;
    out.push_back(Row("------", "XXX - Entradas do Dia", '+', receipts, balance));
    out.push_back(Separator());

    for (db::Recordset entry = ofDay(database, "LancCaixa", "Processamento", day, "Codigo"); !entry.eof();
         entry.moveNext()) {
        const std::string history = ValueText(entry.field("Historico"));
        const char sign = HistorySign(database, history);
        const rt::Currency amount = money(entry.field("Valor")).value_or(rt::Currency{}).rounded(2);
        if (sign == '+') {
            balance += amount;
            credits += amount;
        } else {
            balance -= amount;
            debits += amount;
        }
        out.push_back(Row(rt::PadCode(entry.field("Codigo"), 6),
                          rt::PadCode(rt::Value(history), 3) + " - " + ValueText(entry.field("DescHistorico")), sign,
                          amount, balance));
        out.push_back(ValueText(entry.field("Observacoes")));
    }
    sheet.closingBalance = balance;
    out.push_back(TotalLine("Total Creditado no Caixa..........: ", credits));
    out.push_back(TotalLine("Total Debitado no Caixa...........: ", debits));
    out.push_back(TotalLine("Saldo do Caixa....................: ", balance));
    out.push_back(Separator());
    return sheet;
}

void CashClosing::Print(print::Printer& printer, const CashSheet& sheet, const std::string& time)
{
    int printed = 0;
    auto header = [&] {
        printer.print();
        printer.print();
        printer.setFontName("Times New Roman");
        printer.setFontSize(16);
        printer.setFontBold(true);
        const std::string shop = "Dravena Modas";
        printer.tab(static_cast<int>(nearestEven((75.0 - static_cast<double>(rt::Len(shop))) / 2.0)));
        printer.print(shop);
        printer.print();
        printer.setFontName("Courier New");
        printer.setFontSize(9);
        printer.setFontBold(false);
        printer.tab(1);
        printer.print("Fechamento de Caixa." + std::string(20, ' ') + time);
        printer.tab(1);
        printer.printInline("Do Dia " + rt::Format(rt::Value(rt::DateTime(sheet.day)), "dd/mm/yy") + ".");
        printer.tab(87);
        printer.print("Folha:  " + std::to_string(printer.page()));
        printer.print(Separator());
        printer.tab(1);
        printer.printInline("Código");
        printer.tab(26);
        printer.printInline("Histórico");
        printer.tab(68);
        printer.printInline("Valor");
        printer.tab(86);
        printer.print("Saldo");
        printer.setFontSize(9);
        printed = 9;
    };
    header();
    for (const std::string& line : sheet.lines) {
        if (printed > 62) {
            printer.print(Separator());
            printer.newPage();
            header();
        }
        printer.print(line);
        ++printed;
    }
    printer.endDoc();
}

}  // namespace finance
