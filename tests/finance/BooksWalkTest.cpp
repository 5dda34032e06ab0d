// The books walked: a seeded run of a few hundred money commands, each given
// through its window or its run class as a clerk would give it, and the books
// checked after every step:
//
//  - cards: each customer's card is what its open notes still owe (their
//    interest once due) plus the entries that carry no note, and the debt of
//    notes deleted on the note maintenance, which stays on the card; a note
//    carries interest only as the upkeep charges it;
//  - notes: each note's value and due date are what the commands made them,
//    as the walk recorded them (a command that leaves a note alone leaves
//    both as they were);
//  - paid amounts: a note's paid amount is what its settlement items brought
//    in, less the interest its part payments took first;
//  - cash: the stored closing plus what it has not counted yet is every cash
//    movement the walk made (the drawer), a settlement's cheques and cards
//    never among them;
//  - stock: each product's stock is its opening less what the stored sales
//    took;
//  - supplier ledger: each payable's entries on its supplier's ledger (a
//    single payable's or an instalment's) come to its value less the
//    payments it still holds; each supplier's ledger, all of its entries,
//    comes to what its payables owe; a payable under one of the shop's own
//    accounts (0011, 0012, 0253), no supplier's debt, has no entry at all;
//  - codes: a sale, settlement, cash-book entry, note, card entry (the
//    automatic entries' numbers and the manual entries' codes) or payable
//    payment number, once gone, never comes back;
//  - blocks: after an opening, the customers blocked as overdue are those
//    with an open note due before today;
//  - and a settlement lowers what the customer owes by exactly its money.
//
// Now and then a station opens with its date a few days ahead (within the
// lead that asks nothing), and the next opening at the real date, told that
// it is behind the shop's day, has a manager confirm the real date: the
// invariants above, as of the real date, hold after it. And now and then a
// second station whose clock runs a few days ahead takes over for a while:
// its clerk says yes to whatever the shop asks of its date, and it sells,
// settles, reverses, pays and closes the cash under its own day, the days
// passing for it too, until the station on time opens and its manager keeps
// the real day. The invariants hold after every step, at the station ahead as
// of its day, and after the real day is kept as of the real day: the cash of
// the days not lived and their closings on the real day's books once, the
// interest and the blocks as the real day charges them.
//
// A failure names the seed, the step, the command and the invariant, with the
// steps just before it; the walk is deterministic, so the seed replays it. A
// fault is reported where it first shows; the same error carried on by later
// steps is not reported again, so one run tells every fault it meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <sstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "PayablesFixture.h"
#include "core/FrmProgresso.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/Readjustment.h"
#include "core/ShownState.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "support/VouchedOpening.h"
#include "customers/FrmLancCliente.h"
#include "customers/FrmManutencaoNota.h"
#include "customers/FrmParcelasCliente.h"
#include "customers/NoteLine.h"
#include "customers/SettlementRun.h"
#include "customers/SettlementTotals.h"
#include "finance/CashSheet.h"
#include "finance/FrmFechaCaixa.h"
#include "finance/FrmLancCaixa.h"
#include "finance/Payables.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/TextRenderer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/FrmVenda.h"
#include "sales/InstalmentSplit.h"
#include "sales/SaleClosing.h"
#include "sales/SaleLine.h"
#include "support/WholeHistoryReport.h"

namespace {

using rt::Currency;

Currency Money(const std::string& text)
{
    return *Currency::parse(text);
}

std::string Shown(Currency amount)
{
    return rt::Format(rt::Value(amount), "##,##0.00");
}

Currency Cents(long long cents)
{
    return Currency::fromRaw(cents * (Currency::Scale / 100));
}

Currency AmountOf(const rt::Value& v)
{
    return v.isNumeric() ? v.toCurrency() : Currency();
}

// The walk's shop: three customers, one seller, three products with stock,
// an interest of 3 % a month and 500,00 in the drawer, on top of the
// payables' shop (its company, supplier, authorisers and the program's own
// history codes), with a supply (credit) and a withdrawal (debit) history for
// the cash window (codes it hands on to no bank entry).
struct Customer {
    const char* code;
    const char* typed;   // as the clerk types it
    const char* name;
};
const Customer Customers[] = {
    {"000012", "12", "MARIA DA SILVA"}, {"000013", "13", "D'ÁVILA COMÉRCIO"}, {"000014", "14", "JOSÉ DE SOUZA"}};

struct Product {
    const char* code;
    const char* name;
    const char* price;
    int stock;
};
const Product Products[] = {{"00000001", "Camisa Polo Algodão", "49,90", 400},
                            {"00000002", "Calça Jeans", "120,00", 300},
                            {"00000003", "Meia Soquete", "9,95", 900}};

const Currency OpeningDrawer = Currency::fromUnits(500);

// The shop's own accounts, whose payables are no supplier's debt.
const std::vector<const char*> OwnAccounts = {"0011", "0012", "0253"};
const char* const OwnAccountList = "('0011', '0012', '0253')";

// One seed of the walk, with the grace days the shop keeps (empty: the
// upkeep charges no note).
struct Seed {
    unsigned seed;
    rt::Value graceDays;
    int steps;
};

void PrintTo(const Seed& s, std::ostream* out)
{
    *out << "seed " << s.seed << ", " << s.steps << " steps, grace days "
         << (s.graceDays.isNull() ? std::string("empty") : s.graceDays.toText());
}

// How a settlement pays its notes.
enum class Paid { Whole, InPart, SeveralNotes };

// An invariant found broken: `key` names what is broken (a customer, a note,
// a code) and `error` how far off it is, so that the same error carried on by
// later steps is told once.
struct Problem {
    std::string key;
    std::string error;
    std::string text;
};

class BooksWalk : public ::testing::TestWithParam<Seed>, protected payablestest::PayablesShop {
protected:
    void SetUp() override;
    void Walk();

private:
    // --- the commands: each returns what it did, or nothing when the books
    // hold nothing it could act on.
    struct Command {
        const char* name;
        int weight;   // how often the walk gives it
        std::optional<std::string> (BooksWalk::*give)();
    };
    static const Command Commands[];
    std::optional<std::string> CashSale() { return Sale(false); }
    std::optional<std::string> InstalmentSale() { return Sale(true); }
    std::optional<std::string> Sale(bool instalments);
    std::optional<std::string> SaleReversal();
    std::optional<std::string> WholeSettlement() { return Settlement(Paid::Whole); }
    std::optional<std::string> PartSettlement() { return Settlement(Paid::InPart); }
    std::optional<std::string> SettlementOfSeveralNotes() { return Settlement(Paid::SeveralNotes); }
    std::optional<std::string> Settlement(Paid paid);
    std::optional<std::string> SettlementReversal();
    std::optional<std::string> NewCardEntry();
    std::optional<std::string> CardEntryAltered();
    std::optional<std::string> InstalmentEntryAltered();
    std::optional<std::string> CardEntryDeleted();
    std::optional<std::string> AnyCardEntry();
    customers::FrmLancCliente& ShowCardEntry(const std::string& code);
    std::optional<std::string> DueDateMoved();
    std::optional<std::string> NoteDeleted();
    std::optional<std::string> CashBookEntry();
    std::optional<std::string> CashBookEntryChanged();
    std::optional<std::string> CashClosing();
    std::optional<std::string> NextDay();
    std::optional<std::string> WrongDatePutRight();
    std::optional<std::string> StationAhead();
    std::optional<std::string> RealDayKept();
    // A station opens the shop's file at `at` as every window's load opens
    // it, saying yes to whatever the shop asks of a date it does not trust
    // (a manager gives name and password when one is asked for).
    void OpenStation(rt::DateTime at);
    std::optional<std::string> PayableCashPayment();
    std::optional<std::string> PayablePaymentReversed();
    std::optional<std::string> PayableSplit();
    std::optional<std::string> PayableAltered();
    std::optional<std::string> PayableMoved();
    std::optional<std::string> PayableAccountChanged();
    std::string AlterAsShown(const finance::PayableRecord& r, const std::vector<std::string>& changed,
                             const std::string& what);
    const char* AnyAccount() { return Chance(50) ? "0100" : AnyOf(OwnAccounts); }

    // --- the invariants, each over the whole books.
    std::vector<Problem> CardsEqualTheirNotes() const;
    std::vector<Problem> NotesAsTheCommandsLeftThem() const;
    std::vector<Problem> InterestAsTheUpkeepCharges() const;
    std::vector<Problem> PaidAmountsEqualTheirItems() const;
    std::vector<Problem> CashEqualsTheDrawer() const;
    std::vector<Problem> StockEqualsItsMovements() const;
    std::vector<Problem> LedgerEqualsThePayables() const;
    std::vector<Problem> EachSupplierOwedWhatItsPayablesOwe() const;
    std::vector<Problem> CodesNeverComeBack();
    std::vector<Problem> BlocksAsTheNotesStand() const;

    // --- helpers
    unsigned Random(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    bool Chance(unsigned percent) { return Random(100) < percent; }
    template <class T>
    const T& AnyOf(const std::vector<T>& items) { return items[Random(static_cast<unsigned>(items.size()))]; }
    template <class F>
    F& Fresh();
    std::vector<std::string> Column(const std::string& sql, const db::Params& params = {}) const;
    Currency Sum(const std::string& sql, const db::Params& params = {}) const;
    Currency Sheet() const;
    // The customer's card: its credit entries less its debit entries (a
    // history not registered counts as a debit).
    Currency Card(const std::string& customer) const
    {
        return Sum("SELECT SUM(IIF(h.Tipo = 'C', 1, -1) * l.Valor) FROM LancCliente l "
                   "LEFT JOIN Historico h ON h.Codigo = l.Historico WHERE l.Cliente = ?",
                   {customer});
    }
    // Whether the customer's card and the interest of its notes held after
    // the last step.
    bool CustomerBooksHeld(const std::string& customer);
    void Check(const std::string& invariant, const std::vector<Problem>& problems);
    void Report(const std::string& invariant, const std::string& text);

    std::mt19937 rng_;
    int step_ = 0;
    std::string command_;
    std::deque<std::string> recent_;
    int reported_ = 0;
    bool opened_ = false;   // the step ran an opening of the database
    int lead_ = 0;          // the days the working station runs ahead of the real day
    std::map<std::string, std::map<std::string, std::string>> known_;   // invariant → key → error

    // What the walk knows the books must hold.
    Currency drawer_ = OpeningDrawer;
    std::map<std::string, Currency> takenByParts_;   // note → interest its part payments took
    struct SettlementMade {
        Currency kept;                          // what the cash sheet must count of it
        Currency discount;                      // what it took off its notes
        std::map<std::string, Currency> items;  // note → its items, while the note still holds them
    };
    std::map<std::string, SettlementMade> settlements_;
    std::set<std::string> cashEntries_;             // the cash window's entries the walk made
    std::map<std::string, Currency> payments_;      // payable payment → its cash
    std::map<std::string, std::set<std::string>> issued_;   // series → every code seen
    std::map<std::string, std::set<std::string>> present_;  // series → codes stored after the last step

    // Each note's value and due date as the commands left them, under its
    // sale or card entry and its instalment number ("sale 000003 #02").
    struct NoteKept {
        Currency value;
        rt::Date due;
    };
    std::map<std::string, NoteKept> notes_;
    // The day each sale or card entry with notes was made ("sale 000003"):
    // its notes' processing day, which a kept day moves with their due dates.
    std::map<std::string, rt::Date> madeOn_;
    static std::string NoteKey(const std::string& owner, long long instalment);
    // The notes of `owner` as kept, from its first instalment on, and their
    // instalment numbers.
    std::vector<NoteKept> KeptNotes(const std::string& owner) const;
    std::vector<int> KeptNumbers(const std::string& owner) const;
    void ForgetNotes(const std::string& owner);
    void KeepNotes(const std::string& owner, const std::vector<Currency>& values, const std::vector<rt::Date>& dues,
                   int firstInstalment = 1);
    void KeepNotesAt(const std::string& owner, const std::vector<int>& numbers, const std::vector<Currency>& values,
                     const std::vector<rt::Date>& dues);
    // The numbers an entry's notes take at a count: the first kept ones,
    // then the lowest free ones, in order.
    static std::vector<int> NumbersAtCount(const std::vector<int>& kept, int count);

    // The debt of notes deleted on the note maintenance, under their sale or
    // card entry: it stays on the customer's card with no note behind it.
    struct DeletedDebt {
        std::string customer;
        Currency debt;
    };
    std::map<std::string, DeletedDebt> deleted_;
    Currency DeletedDebtOf(const std::string& owner) const;
};

const BooksWalk::Command BooksWalk::Commands[] = {
    {"cash sale", 8, &BooksWalk::CashSale},
    {"instalment sale", 10, &BooksWalk::InstalmentSale},
    {"sale reversal", 5, &BooksWalk::SaleReversal},
    {"whole settlement", 7, &BooksWalk::WholeSettlement},
    {"part settlement", 6, &BooksWalk::PartSettlement},
    {"settlement of several notes", 3, &BooksWalk::SettlementOfSeveralNotes},
    {"settlement reversal", 5, &BooksWalk::SettlementReversal},
    {"new card entry", 4, &BooksWalk::NewCardEntry},
    {"card entry altered", 2, &BooksWalk::CardEntryAltered},
    {"card entry of several instalments altered", 2, &BooksWalk::InstalmentEntryAltered},
    {"card entry deleted", 2, &BooksWalk::CardEntryDeleted},
    {"due date moved", 3, &BooksWalk::DueDateMoved},
    {"note deleted", 3, &BooksWalk::NoteDeleted},
    {"cash-book entry", 4, &BooksWalk::CashBookEntry},
    {"cash-book entry altered or deleted", 2, &BooksWalk::CashBookEntryChanged},
    {"cash closing", 4, &BooksWalk::CashClosing},
    {"next day", 4, &BooksWalk::NextDay},
    {"a station's date ahead, put right", 1, &BooksWalk::WrongDatePutRight},
    {"a second station's clock runs ahead", 1, &BooksWalk::StationAhead},
    {"the station on time keeps the real day", 2, &BooksWalk::RealDayKept},
    {"payable paid in cash", 3, &BooksWalk::PayableCashPayment},
    {"payable payment reversed", 2, &BooksWalk::PayablePaymentReversed},
    {"payable split in instalments", 2, &BooksWalk::PayableSplit},
    {"payable's value altered", 1, &BooksWalk::PayableAltered},
    {"payable's supplier, account and value altered", 3, &BooksWalk::PayableMoved},
    {"payable's account changed, paid or not", 2, &BooksWalk::PayableAccountChanged},
};

void BooksWalk::SetUp()
{
    const Seed& s = GetParam();
    rng_.seed(s.seed);
    core::CurrentUserName = "Caixa";
    core::UserLevel = "1";
    shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao, SaldoCaixa) "
              "VALUES ('Dolvex', '3', ?, ?, ?)",
              {s.graceDays, rt::today(), Shown(OpeningDrawer)});
    shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('041', 'Suprimento', 'C')");
    shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('042', 'Sangria', 'D')");
    shop.exec("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('001', 'Gerente Paulo')");
    shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Gerente Paulo', ?, '2')",
              {core::HashPassword("paulo1")});
    shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES ('001', 'Carlos Souza')");
    shop.exec("INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00013', 'Pedreira Sul')");
    shop.exec("INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0012', 'Aplicações', 'D'), "
              "('0253', 'Retiradas', 'D')");
    shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('01', 'À vista', 1), ('03', '30/60/90 dias', 4)");
    for (const Customer& c : Customers)
        shop.exec("INSERT INTO Clientes (Codigo, Nome, Cidade) VALUES (?, ?, 'Campinas')", {c.code, c.name});
    for (const Product& p : Products) {
        shop.exec("INSERT INTO Produto (Codigo, Produto, Sistema) VALUES (?, ?, 0)", {p.code, p.name});
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, ?, ?)", {p.code, p.name, p.stock});
    }
    // The windows the commands open modally, worked as the clerk works them.
    d.onModal<core::FrmProgresso>([this](core::FrmProgresso&) { d.advance(1); });
    d.onModal<customers::FrmParcelasCliente>(
        [this](customers::FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    d.onModal("FrmSenhaGeral", [this](ui::Form&) {
        d.type("Gerente Paulo\n");
        d.type("paulo1\n");
    });
}

// --- helpers ----------------------------------------------------------------

template <class F>
F& BooksWalk::Fresh()
{
    if (ui::Instance<F>::loaded())
        ui::form<F>().unload();
    return d.start<F>();
}

std::vector<std::string> BooksWalk::Column(const std::string& sql, const db::Params& params) const
{
    return shop.rows(sql, params);
}

Currency BooksWalk::Sum(const std::string& sql, const db::Params& params) const
{
    return AmountOf(shop.database().scalar(sql, params));
}

// What the next closing would store: the stored balance and every movement
// the last closing did not count (the sheet of tomorrow, which holds none of
// its own).
Currency BooksWalk::Sheet() const
{
    return finance::CashClosing::Build(shop.database(), rt::today().addDays(1)).closingBalance;
}

std::string BooksWalk::NoteKey(const std::string& owner, long long instalment)
{
    return owner + " #" + rt::PadCode(rt::Value(instalment), 2);
}

std::vector<BooksWalk::NoteKept> BooksWalk::KeptNotes(const std::string& owner) const
{
    std::vector<NoteKept> kept;
    for (auto it = notes_.lower_bound(owner + " #"); it != notes_.end() && it->first.starts_with(owner + " #"); ++it)
        kept.push_back(it->second);
    return kept;
}

std::vector<int> BooksWalk::KeptNumbers(const std::string& owner) const
{
    std::vector<int> numbers;
    for (auto it = notes_.lower_bound(owner + " #"); it != notes_.end() && it->first.starts_with(owner + " #"); ++it)
        numbers.push_back(std::stoi(it->first.substr(owner.size() + 2)));
    return numbers;
}

std::vector<int> BooksWalk::NumbersAtCount(const std::vector<int>& kept, int count)
{
    std::vector<int> numbers(kept.begin(), kept.begin() + std::min<long>(count, static_cast<long>(kept.size())));
    const std::vector<int> taken = numbers;
    for (int n = 1; static_cast<int>(numbers.size()) < count; ++n)
        if (std::find(taken.begin(), taken.end(), n) == taken.end())
            numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void BooksWalk::KeepNotesAt(const std::string& owner, const std::vector<int>& numbers,
                            const std::vector<Currency>& values, const std::vector<rt::Date>& dues)
{
    ForgetNotes(owner);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        notes_[NoteKey(owner, numbers[i])] = {values[i], dues[i]};
}

Currency BooksWalk::DeletedDebtOf(const std::string& owner) const
{
    const auto it = deleted_.find(owner);
    return it == deleted_.end() ? Currency() : it->second.debt;
}

void BooksWalk::ForgetNotes(const std::string& owner)
{
    std::erase_if(notes_, [&](const auto& note) { return note.first.starts_with(owner + " #"); });
}

void BooksWalk::KeepNotes(const std::string& owner, const std::vector<Currency>& values,
                          const std::vector<rt::Date>& dues, int firstInstalment)
{
    ForgetNotes(owner);
    for (std::size_t i = 0; i < values.size(); ++i)
        notes_[NoteKey(owner, firstInstalment + static_cast<long long>(i))] = {values[i], dues[i]};
}

bool BooksWalk::CustomerBooksHeld(const std::string& customer)
{
    if (known_["cards"].contains(customer))
        return false;
    for (const auto& [note, error] : known_["interest"])
        if (Column("SELECT Cliente FROM Nota WHERE Codigo = ?", {note}) == std::vector<std::string>{customer})
            return false;
    return true;
}

void BooksWalk::Report(const std::string& invariant, const std::string& text)
{
    std::string before;
    for (const std::string& r : recent_)
        before += "\n    " + r;
    ADD_FAILURE() << "seed " << GetParam().seed << ", step " << step_ << " (" << command_ << "): " << invariant
                  << ": " << text << "\n  the steps before it:" << before;
    ++reported_;
}

void BooksWalk::Check(const std::string& invariant, const std::vector<Problem>& problems)
{
    std::map<std::string, std::string>& known = known_[invariant];
    std::map<std::string, std::string> now;
    for (const Problem& p : problems) {
        now[p.key] = p.error;
        const auto was = known.find(p.key);
        if (was == known.end())
            Report(invariant, p.text);
        else if (was->second != p.error)
            Report(invariant, p.text + " (off by " + p.error + ", " + was->second + " before this step)");
    }
    known = std::move(now);
}

// --- the walk ---------------------------------------------------------------

void BooksWalk::Walk()
{
    constexpr int MostReported = 25;
    int total = 0;
    for (const Command& c : Commands)
        total += c.weight;
    for (step_ = 1; step_ <= GetParam().steps && reported_ < MostReported; ++step_) {
        std::optional<std::string> done;
        while (!done) {
            int pick = static_cast<int>(Random(static_cast<unsigned>(total)));
            const Command* chosen = Commands;
            while (pick >= chosen->weight)
                pick -= (chosen++)->weight;
            command_ = chosen->name;
            opened_ = false;
            try {
                done = (this->*chosen->give)();
            } catch (const std::exception& error) {
                Report("the command", std::string("could not be given: ") + error.what());
                return;
            } catch (...) {
                Report("the command", "could not be given: it failed");
                return;
            }
        }
        command_ = *done;
        if (d.pendingAnswers() != 0) {
            Report("the command", "left " + std::to_string(d.pendingAnswers()) + " answers unasked");
            return;
        }
        Check("cards", CardsEqualTheirNotes());
        Check("notes", NotesAsTheCommandsLeftThem());
        Check("interest", InterestAsTheUpkeepCharges());
        Check("paid amounts", PaidAmountsEqualTheirItems());
        Check("cash", CashEqualsTheDrawer());
        Check("stock", StockEqualsItsMovements());
        Check("supplier ledger", LedgerEqualsThePayables());
        Check("supplier ledgers", EachSupplierOwedWhatItsPayablesOwe());
        Check("codes", CodesNeverComeBack());
        if (opened_)
            Check("blocks", BlocksAsTheNotesStand());
        recent_.push_back(std::to_string(step_) + ": " + *done);
        if (recent_.size() > 6)
            recent_.pop_front();
    }
    if (reported_ >= MostReported)
        ADD_FAILURE() << "seed " << GetParam().seed << ": stopped at step " << step_ - 1 << " after "
                      << MostReported << " findings";
}

// --- sales ------------------------------------------------------------------

// A sale closed as the closing window stores it, under the number the sale
// screen proposes: paid in cash, or in instalments whose first is cash or a
// note, due from today every 30 days.
std::optional<std::string> BooksWalk::Sale(bool instalments)
{
    const Customer& customer = Customers[Random(3)];
    sales::SaleToClose s;
    s.customer = customer.code;
    s.seller = "001";
    Currency total;
    const unsigned first = Random(3);
    const unsigned lines = 1 + Random(2);
    for (unsigned i = 0; i < lines; ++i) {
        const Product& p = Products[(first + i) % 3];
        const int quantity = 1 + static_cast<int>(Random(3));
        const Currency amount = Money(p.price) * static_cast<std::int64_t>(quantity);
        total += amount;
        s.lines.push_back(sales::SaleLine::Compose(
            {p.code, p.name, p.price, Shown(Currency::fromUnits(quantity)), "", "$", "", "%", Shown(amount)}));
    }
    const int count = instalments ? 2 + static_cast<int>(Random(3)) : 1;
    s.firstInCash = !instalments || Chance(50);
    s.paymentCode = s.rowsPaymentCode = instalments ? "03" : "01";
    s.paymentDescription = instalments ? "30/60/90 dias" : "À vista";
    s.instalmentCount = count;
    const std::vector<Currency> values = sales::InstalmentSplit::Divide(total, count);
    const std::vector<rt::Date> dues = sales::InstalmentSplit::DueDates(rt::today(), count, 0, 30);
    for (int i = 0; i < count; ++i)
        s.instalments.push_back({Shown(values[static_cast<std::size_t>(i)]),
                                 rt::Format(rt::Value(dues[static_cast<std::size_t>(i)]), "dd/mm/yyyy")});
    s.subTotal = s.total = Shown(total);
    s.discounts = "0,00";
    s.user = core::CurrentUserName;

    // The number the sale screen shows when it opens.
    auto& screen = Fresh<sales::FrmVenda>();
    s.code = screen.LblCodigo.caption();
    screen.unload();
    const sales::ClosingOutcome outcome = sales::SaleClosing(s).FinalizeSale();
    const std::string what = (instalments ? "sale in " + std::to_string(count) + " instalments" : "cash sale")
                             + std::string(instalments && s.firstInCash ? ", the first in cash" : "") + " of "
                             + Shown(total) + " to " + customer.code;
    if (!outcome.finished)
        return what + ", refused";
    if (s.firstInCash)
        drawer_ += values.front();
    const std::size_t firstNote = s.firstInCash ? 1 : 0;
    const auto from = static_cast<long>(firstNote);
    madeOn_["sale " + outcome.code] = rt::today();
    KeepNotes("sale " + outcome.code, std::vector<Currency>(values.begin() + from, values.end()),
              std::vector<rt::Date>(dues.begin() + from, dues.end()), static_cast<int>(firstNote) + 1);
    return what + " as " + outcome.code;
}

// The reversal of a sale on its window: the last sale (the number it leaves
// is the one the screen proposes next), one whose notes were charged
// interest and none settled, or any.
std::optional<std::string> BooksWalk::SaleReversal()
{
    const std::vector<std::string> sales = Column("SELECT Codigo FROM Venda ORDER BY Codigo");
    if (sales.empty())
        return std::nullopt;
    const std::vector<std::string> charged =
        Column("SELECT DISTINCT n.CodigoVenda FROM Nota n WHERE n.Baixado = 'N' AND IFNULL(n.Juros, 0) > 0 AND "
               "n.CodigoVenda IN (SELECT Codigo FROM Venda) AND NOT EXISTS (SELECT 1 FROM Nota m JOIN NotaBaixaItens "
               "i ON i.Nota = m.Codigo WHERE m.CodigoVenda = n.CodigoVenda) ORDER BY n.CodigoVenda");
    const unsigned which = Random(3);
    const std::string code = which == 0 ? sales.back() : which == 1 && !charged.empty() ? AnyOf(charged) : AnyOf(sales);
    const Currency cash =
        Sum("SELECT IIF(Dinheiro1, Valor1, 0) FROM Venda WHERE Codigo = ?", {code});
    auto& f = Fresh<sales::FrmExtornoVenda>();
    f.TxtCodigo.setFocus();
    d.type(code);
    d.answer(ui::mb::Yes);
    d.click(f.CmdExtornar);
    f.unload();
    if (!Column("SELECT Codigo FROM Venda WHERE Codigo = ?", {code}).empty())
        return "reversal of sale " + code + ", refused";
    ForgetNotes("sale " + code);
    deleted_.erase("sale " + code);
    drawer_ -= cash;
    return "reversal of sale " + code + " (" + Shown(cash) + " in cash)";
}

// --- note settlements -------------------------------------------------------

// A settlement as the settlement screen hands it to its run: the chosen notes
// as their lines show them (open amount and interest), a discount as an
// amount or a percentage, the money in cash, cheque or card, and a surplus
// credited to the card or handed back.
std::optional<std::string> BooksWalk::Settlement(Paid paid)
{
    const Customer& customer = Customers[Random(3)];
    const std::vector<std::string> open =
        Column("SELECT Codigo FROM Nota WHERE Cliente = ? AND Baixado = 'N' ORDER BY Codigo", {customer.code});
    std::vector<std::string> chosen;
    if (paid == Paid::SeveralNotes) {
        if (open.size() < 2)
            return std::nullopt;
        const std::size_t count = std::min<std::size_t>(open.size(), 2 + Random(2));
        const std::size_t from = Random(static_cast<unsigned>(open.size() - count + 1));
        chosen.assign(open.begin() + static_cast<long>(from), open.begin() + static_cast<long>(from + count));
    } else {
        if (open.empty())
            return std::nullopt;
        chosen.push_back(AnyOf(open));
    }

    customers::SettlementEntries e;
    Currency base, interest;
    std::map<std::string, Currency> interestBefore;
    for (const std::string& code : chosen) {
        db::Recordset rs = shop.database().openQuery("SELECT * FROM Nota WHERE Codigo = ?", {code});
        const customers::NoteLine line = customers::NoteLine::FromRecord(rs);
        interestBefore[code] = AmountOf(rs.field("Juros"));
        rs.close();
        base += line.total();
        interest += line.interest();
        e.noteLines.push_back(line.text());
    }
    e.customerCode = customer.code;
    e.customerName = customer.name;
    e.authoriserCode = "001";
    e.authoriserName = "Gerente Paulo";
    e.interestShown = interest > Currency();
    e.totalInterest = interest;
    e.selectedTotal = Shown(base);

    // The discount: none, an amount below a tenth of the notes, or 5 or 10 %.
    const unsigned discountKind = Random(3);
    if (discountKind == 1 && base >= Cents(20)) {
        e.discountText = Shown(Cents(1 + Random(static_cast<unsigned>(base.raw() / 100 / 10))));
        e.discountInReais = true;
    } else if (discountKind == 2) {
        e.discountText = Chance(50) ? "5" : "10";
    }
    const Currency toPay = base - customers::SettlementTotals::Discount(base, e.discountText, e.discountInReais);
    if (toPay <= Cents(1))
        return std::nullopt;

    // The money: all of it, some of it (now and then less than the interest),
    // or more, the surplus credited or handed back.
    Currency money = toPay;
    bool surplus = false, credited = false;
    const bool whole = paid == Paid::Whole || (paid == Paid::SeveralNotes && Chance(50));
    if (!whole) {
        const long long cents = toPay.raw() / 100;
        money = interest > Cents(1) && Chance(25) ? Cents(1 + Random(static_cast<unsigned>(interest.raw() / 100 - 1)))
                                                  : Cents(1 + Random(static_cast<unsigned>(cents - 1)));
        money = std::min(money, toPay - Cents(1));
    } else if (Chance(40)) {
        surplus = true;
        credited = Chance(50);
        money += Cents(100 + Random(5000));
    }
    // Cheque or card take part of the money; a surplus handed back is change,
    // so it always comes out of the cash.
    Currency cheque, card;
    const unsigned form = Random(4);
    const Currency spare = surplus ? toPay : money;
    if (form >= 2 && spare > Cents(1)) {
        const Currency part = Cents(1 + Random(static_cast<unsigned>(spare.raw() / 100 - 1)));
        (form == 2 ? cheque : card) = part;
    }
    const Currency cash = money - cheque - card;
    e.cash = Shown(cash);
    if (cheque > Currency())
        e.cheque = Shown(cheque);
    if (card > Currency())
        e.card = Shown(card);
    const customers::SettlementTotals totals = customers::SettlementTotals::Compute(
        base, e.discountText, e.discountInReais, e.cash, e.cheque, e.card, "");
    if (totals.balance > Currency())
        d.answer(credited ? ui::mb::Yes : ui::mb::No);   // the surplus to the card's credit?
    if (cheque > Currency())
        d.answer(ui::mb::No);   // register the cheques now?

    const Currency owedBefore = Card(customer.code);
    const bool heldBefore = CustomerBooksHeld(customer.code);
    customers::SettlementRun run(e);
    std::string what = std::string(whole ? "whole" : "part") + " settlement of ";
    for (const std::string& code : chosen)
        what += code + " ";
    what += "(" + std::string(customer.code) + ", " + Shown(base) + " due";
    if (!e.discountText.empty())
        what += ", discount " + e.discountText + (e.discountInReais ? "" : " %");
    what += ", cash " + e.cash;
    if (cheque > Currency())
        what += ", cheque " + e.cheque;
    if (card > Currency())
        what += ", card " + e.card;
    if (surplus)
        what += credited ? ", surplus credited" : ", surplus handed back";
    what += ")";
    if (!run.RunSettlement()) {
        // Answers the run did not ask stay queued: a walk fault, told by Walk.
        return what + ", refused";
    }
    what += " as " + run.SettlementCode();

    const Currency change = surplus && !credited ? totals.balance : Currency();
    const Currency kept = totals.received - change;
    // Only the cash reaches the drawer, less the change it handed back.
    drawer_ += cash - change;
    SettlementMade& made = settlements_[run.SettlementCode()];
    made.kept = kept;
    made.discount = totals.discount;
    for (const std::string& code : chosen) {
        const bool reached = !Column("SELECT 1 FROM NotaBaixaItens WHERE Codigo = ? AND Nota = ?",
                                     {run.SettlementCode(), code})
                                  .empty();
        if (!reached)
            continue;
        made.items[code] =
            Sum("SELECT SUM(Valor) FROM NotaBaixaItens WHERE Codigo = ? AND Nota = ?", {run.SettlementCode(), code});
        const bool stillOpen = Column("SELECT Baixado FROM Nota WHERE Codigo = ?", {code}) ==
                               std::vector<std::string>{"N"};
        // A part payment pays the note's interest to today first; what it
        // leaves of it stays owed with the principal.
        if (stillOpen && e.interestShown)
            takenByParts_[code] += interestBefore[code];
    }
    command_ = what;
    // Its items hold the money it applied to the notes and the discount: a
    // surplus credited to the card is not in them.
    Currency items;
    for (const auto& [note, amount] : made.items)
        items += amount;
    const Currency credit = surplus && credited ? totals.balance : Currency();
    if (items != kept - credit + totals.discount)
        Report("a settlement's items hold its money and discount",
               "settlement " + run.SettlementCode() + " has items of " + Shown(items) + ", not "
                   + Shown(kept - credit + totals.discount));
    // What the customer owes goes down by the money the shop kept and the
    // discount: the interest the settlement charged was owed already. (On a
    // card already off its notes, the settlement's rerun mends what an
    // earlier step broke; that step was reported.)
    const Currency lowered = Card(customer.code) - owedBefore;
    if (heldBefore && lowered != kept + totals.discount)
        Report("a settlement lowers the debt by its money",
               "customer " + std::string(customer.code) + " owes " + Shown(lowered) + " less, not "
                   + Shown(kept + totals.discount));
    return what;
}

// The reversal of every settlement of a note, on the note maintenance window.
// It gives back what the cash sheet counted of them, never their discount,
// and none of a surplus credited to the card (the card keeps that credit):
// of a settlement whose notes still hold items worth R, G(R) = R - discount,
// kept between nothing and what the sheet counted, is still to give back, so
// reversing a note whose items in it are I gives back G(R) - G(R - I). Once
// all of its notes are reversed, in any order, a settlement has given back
// exactly its items less its discount. The money goes back in the forms it
// came in, recorded per form on the settlements, none taking back more than
// it brought; only the cash goes through the cash book.
std::optional<std::string> BooksWalk::SettlementReversal()
{
    const std::vector<std::string> reached =
        Column("SELECT DISTINCT n.Cliente || '|' || n.Codigo FROM Nota n JOIN NotaBaixaItens i ON i.Nota = n.Codigo "
               "ORDER BY n.Codigo");
    if (reached.empty())
        return std::nullopt;
    const std::string pick = AnyOf(reached);
    const std::string customer = pick.substr(0, 6);
    const std::string note = pick.substr(7);
    const std::vector<std::string> by = Column("SELECT DISTINCT Codigo FROM NotaBaixaItens WHERE Nota = ?", {note});
    // What the settlements have given back so far, in all and in cash.
    const auto givenSoFar = [&](const char* forms) {
        Currency sum;
        for (const std::string& code : by)
            sum += Sum(std::string("SELECT ") + forms + " FROM NotaBaixa WHERE Codigo = ?", {code});
        return sum;
    };
    const char* const AllForms = "IFNULL(DinheiroExtornado, 0) + IFNULL(ChequeExtornado, 0) + "
                                 "IFNULL(CartaoExtornado, 0) + IFNULL(OutrosExtornado, 0)";
    const Currency inFormsBefore = givenSoFar(AllForms), inCashBefore = givenSoFar("IFNULL(DinheiroExtornado, 0)");
    const Currency bookBefore = Sum("SELECT SUM(Valor) FROM LancCaixa WHERE Historico = '009'");

    auto& f = Fresh<customers::FrmManutencaoNota>();
    d.click(f.TxtCliente);
    d.type(customer.substr(4) + "\n");
    d.type(f.TxtNota, note + "\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExtornar);
    f.unload();
    std::string what = "reversal of settlement";
    for (const std::string& code : by)
        what += " " + code;
    what += " of note " + note;
    if (!Column("SELECT 1 FROM NotaBaixaItens WHERE Nota = ?", {note}).empty())
        return what + ", refused";

    takenByParts_.erase(note);
    Currency given;
    for (const std::string& code : by) {
        SettlementMade& s = settlements_[code];
        const auto stillToGiveBack = [&s](Currency items) {
            return std::clamp((items - s.discount).rounded(2), Currency(), s.kept);
        };
        Currency remaining;
        for (const auto& [held, items] : s.items)
            remaining += items;
        const auto mine = s.items.find(note);
        if (mine == s.items.end())
            continue;
        given += stillToGiveBack(remaining) - stillToGiveBack(remaining - mine->second);
        s.items.erase(mine);
    }
    const Currency inForms = givenSoFar(AllForms) - inFormsBefore;
    const Currency inCash = givenSoFar("IFNULL(DinheiroExtornado, 0)") - inCashBefore;
    const Currency book = Sum("SELECT SUM(Valor) FROM LancCaixa WHERE Historico = '009'") - bookBefore;
    if (inForms != given)
        Report("a reversal gives back in its forms what its notes' items took in",
               what + " recorded " + Shown(inForms) + " in its forms, not " + Shown(given));
    if (book != inCash)
        Report("a reversal gives back in cash only what came in cash",
               what + " took " + Shown(book) + " out of the cash book for " + Shown(inCash) + " in cash");
    for (const std::string& code : by) {
        const auto below = Column("SELECT 1 FROM NotaBaixa WHERE Codigo = ? AND (IFNULL(DinheiroExtornado, 0) > "
                                  "IFNULL(Dinheiro, 0) OR IFNULL(ChequeExtornado, 0) > IFNULL(Cheque, 0) OR "
                                  "IFNULL(CartaoExtornado, 0) > IFNULL(Cartao, 0) OR IFNULL(OutrosExtornado, 0) > "
                                  "IFNULL(Outros, 0) OR IFNULL(DinheiroExtornado, 0) < 0 OR "
                                  "IFNULL(ChequeExtornado, 0) < 0 OR IFNULL(CartaoExtornado, 0) < 0 OR "
                                  "IFNULL(OutrosExtornado, 0) < 0)",
                                  {code});
        if (!below.empty())
            Report("a settlement's forms stay between nothing and what they brought",
                   what + " left settlement " + code + " with a form below nothing");
    }
    drawer_ -= book;
    return what + " (" + Shown(given) + " given back, " + Shown(book) + " in cash)";
}

// --- the customer's card ----------------------------------------------------

// A manual entry on the card entry window: a credit, or a debit with its
// notes (one to three instalments, due from a few days on, their values as
// proposed or typed unequal) or without.
std::optional<std::string> BooksWalk::NewCardEntry()
{
    const Customer& customer = Customers[Random(3)];
    const bool debit = Chance(70);
    const bool notes = debit && Chance(75);
    const int count = notes ? 1 + static_cast<int>(Random(3)) : 0;
    const Currency value = Cents(1000 + Random(30000));
    const rt::Date due = rt::today().addDays(5 + Random(40));
    const std::string history = debit ? (Chance(50) ? "8" : "10") : "6";

    auto& f = Fresh<customers::FrmLancCliente>();
    d.type(std::string("\n") + customer.typed + "\n1\n");
    if (debit)
        d.answer(notes ? ui::mb::Yes : ui::mb::No);   // notes for this entry?
    d.type(history + "\n\n");
    if (notes) {
        d.type(rt::PadCode(rt::Value(count), 2) + "\n");
        d.type(rt::Format(rt::Value(due), "ddmmyyyy") + "\n");
        if (count > 1)
            d.type("\n");
    }
    d.type(Shown(value) + "\n\n");
    // Now and then the rows typed unequal: some of the last row's cents on
    // the first.
    std::vector<Currency> values = sales::InstalmentSplit::Divide(value, std::max(count, 1));
    if (count > 1 && Chance(50)) {
        const Currency shift = Cents(1 + Random(static_cast<unsigned>(values.back().raw() / 100 - 1)));
        values.front() += shift;
        values.back() -= shift;
        d.onModal<customers::FrmParcelasCliente>([this, values](customers::FrmParcelasCliente& w) {
            for (int n = 1; n <= static_cast<int>(values.size()); ++n)
                w.TxtValor(n).setText(Shown(values[static_cast<std::size_t>(n - 1)]));
            d.click(w.CmdFinalizar);
        });
    }
    const std::string code = f.TxtControle.text();
    d.click(f.CmdGravar);
    f.unload();
    d.onModal<customers::FrmParcelasCliente>(
        [this](customers::FrmParcelasCliente& w) { d.click(w.CmdFinalizar); });
    const std::string what = std::string(debit ? "debit" : "credit") + " card entry of " + Shown(value) + " for "
                             + customer.code
                             + (notes ? " in " + std::to_string(count) + " notes from " + due.toIso() : "");
    const std::vector<std::string> stored = Column("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {code});
    if (stored.empty())
        return what + ", refused";
    // The instalment window finished on the rows above, due every 30 days
    // from the first due date.
    if (notes) {
        madeOn_["entry " + code] = rt::today();
        KeepNotes("entry " + code, values, sales::InstalmentSplit::DueDates(due, count, 0, 30));
    }
    return what + " as " + code;
}

// A manual card entry, mostly one whose notes no settlement reached (the
// window refuses to change the others).
std::optional<std::string> BooksWalk::AnyCardEntry()
{
    const std::vector<std::string> free =
        Column("SELECT l.Codigo FROM LancCliente l WHERE IFNULL(l.Codigo, '') <> '' AND NOT EXISTS (SELECT 1 FROM "
               "Nota n JOIN NotaBaixaItens i ON i.Nota = n.Codigo WHERE n.CodigoL = l.Codigo) ORDER BY l.Codigo");
    const std::vector<std::string> all =
        Column("SELECT Codigo FROM LancCliente WHERE IFNULL(Codigo, '') <> '' ORDER BY Codigo");
    if (all.empty())
        return std::nullopt;
    return !free.empty() && Chance(80) ? AnyOf(free) : AnyOf(all);
}

// The card entry window, fresh, showing the manual entry of `code`.
customers::FrmLancCliente& BooksWalk::ShowCardEntry(const std::string& code)
{
    auto& f = Fresh<customers::FrmLancCliente>();
    d.click(f.TxtControle);
    d.type(code);
    d.press(ui::Key::Tab);
    return f;
}

// A manual entry altered: its value, its due date, or its history turned
// from debit to credit or back.
std::optional<std::string> BooksWalk::CardEntryAltered()
{
    const std::optional<std::string> chosen = AnyCardEntry();
    if (!chosen)
        return std::nullopt;
    const std::string code = *chosen;
    auto& f = ShowCardEntry(code);
    std::string what = "card entry " + code + " altered";
    if (!f.CmdAlterar.enabled()) {
        f.unload();
        return what + ": refused, a settlement reached its notes";
    }
    const auto retype = [&](ui::TextBox& box, const std::string& text) {
        d.click(box);
        box.setText("");
        d.type(text + "\n");
    };
    const std::string owner = "entry " + code;
    std::vector<NoteKept> kept = KeptNotes(owner);
    const std::vector<int> numbers = KeptNumbers(owner);
    // The notes carry the amount less the debt of those deleted on the note
    // maintenance, which stays on the card.
    const Currency deletedDebt = kept.empty() ? Currency() : DeletedDebtOf(owner);
    const Currency amountBefore = Sum("SELECT Valor FROM LancCliente WHERE Codigo = ?", {code});
    bool revalued = false;
    const unsigned change = Random(3);
    if (change == 0) {
        const Currency value = Cents(1000 + Random(30000));
        retype(f.TxtValor, Shown(value));
        what += ": value " + Shown(value);
        // A new amount is split afresh over the notes' own due dates.
        const std::vector<Currency> split =
            sales::InstalmentSplit::Divide(value - deletedDebt, static_cast<int>(kept.size()));
        revalued = value != amountBefore && !kept.empty();
        if (revalued && split.size() == kept.size())
            for (std::size_t i = 0; i < kept.size(); ++i)
                kept[i].value = split[i];
    } else if (change == 1 && f.TxtVencimento.enabled()) {
        const rt::Date due = rt::today().addDays(5 + Random(40));
        f.TxtVencimento.setText(rt::Format(rt::Value(due), "dd/mm/yyyy"));
        what += ": due " + due.toIso();
        // A new first due date dates the notes afresh, the shown interval
        // (the first two notes' days apart) from it; their values stay.
        if (!kept.empty() && kept[0].due != due) {
            const int interval = kept.size() > 1 ? static_cast<int>(kept[0].due.daysUntil(kept[1].due)) : 0;
            const std::vector<rt::Date> dues =
                sales::InstalmentSplit::DueDates(due, static_cast<int>(kept.size()), 0, interval);
            for (std::size_t i = 0; i < kept.size(); ++i)
                kept[i].due = dues[i];
        }
    } else {
        const bool toCredit = f.TxtHistorico.text() != "006";
        retype(f.TxtHistorico, toCredit ? "6" : "10");
        what += toCredit ? ": to a credit" : ": to a debit";
        // A credit takes its notes with it; a debit given back has none.
        kept.clear();
    }
    d.click(f.CmdAlterar);
    f.unload();
    // An amount that leaves no cent a note once the deleted notes' debt is
    // taken off is refused, nothing written.
    if (revalued && Sum("SELECT Valor FROM LancCliente WHERE Codigo = ?", {code}) == amountBefore)
        return what + ", refused";
    std::vector<Currency> values;
    std::vector<rt::Date> dues;
    for (const NoteKept& k : kept) {
        values.push_back(k.value);
        dues.push_back(k.due);
    }
    KeepNotesAt(owner, kept.empty() ? std::vector<int>{} : numbers, values, dues);
    return what;
}

// An entry of several notes altered on the card entry window, the
// instalment window finished as it offers them: only its remark, which
// leaves every note as it was (a due date moved, a value, its interest); its
// amount, split afresh over the notes' own due dates; or its count, split and
// dated afresh from the first due date every interval the window shows.
std::optional<std::string> BooksWalk::InstalmentEntryAltered()
{
    const std::vector<std::string> several =
        Column("SELECT l.Codigo FROM LancCliente l WHERE IFNULL(l.Codigo, '') <> '' AND (SELECT COUNT(*) FROM Nota n "
               "WHERE n.CodigoL = l.Codigo) > 1 AND NOT EXISTS (SELECT 1 FROM Nota n JOIN NotaBaixaItens i ON "
               "i.Nota = n.Codigo WHERE n.CodigoL = l.Codigo) ORDER BY l.Codigo");
    if (several.empty())
        return std::nullopt;
    const std::string code = AnyOf(several);
    const std::string owner = "entry " + code;
    const std::vector<NoteKept> kept = KeptNotes(owner);
    const std::vector<int> numbers = KeptNumbers(owner);
    const Currency amountBefore = Sum("SELECT Valor FROM LancCliente WHERE Codigo = ?", {code});
    auto& f = ShowCardEntry(code);
    std::string what = "card entry " + code + " of " + std::to_string(kept.size()) + " notes altered";
    if (!f.CmdAlterar.enabled() || kept.size() < 2) {
        f.unload();
        return what + ": refused";
    }
    const auto retype = [&](ui::TextBox& box, const std::string& text) {
        d.click(box);
        box.setText("");
        d.type(text + "\n");
    };
    // What the notes carry: the entry's amount less the debt of notes deleted
    // on the note maintenance, which stays on the card.
    Currency amount;
    for (const NoteKept& k : kept)
        amount += k.value;
    std::vector<int> at = numbers;
    bool revalued = false;
    const int interval = static_cast<int>(kept[0].due.daysUntil(kept[1].due));
    std::vector<Currency> values;
    std::vector<rt::Date> dues;
    for (const NoteKept& k : kept) {
        values.push_back(k.value);
        dues.push_back(k.due);
    }
    const unsigned change = Random(3);
    if (change == 0) {
        retype(f.TxtObservacao, "revisado no passo " + std::to_string(step_));
        what += ": remark only";
    } else if (change == 1) {
        const Currency value = Cents(1000 + Random(30000));
        retype(f.TxtValor, Shown(value));
        what += ": value " + Shown(value);
        revalued = value != amountBefore;
        const std::vector<Currency> split =
            sales::InstalmentSplit::Divide(value - DeletedDebtOf(owner), static_cast<int>(kept.size()));
        if (revalued && split.size() == kept.size())
            values = split;
    } else {
        int count = 1 + static_cast<int>(Random(3));
        if (count >= static_cast<int>(kept.size()))
            ++count;
        retype(f.TxtParcela, rt::PadCode(rt::Value(count), 2));
        what += ": " + std::to_string(count) + " notes";
        values = sales::InstalmentSplit::Divide(amount, count);
        dues = sales::InstalmentSplit::DueDates(kept[0].due, count, 0, count > 1 ? interval : 0);
        // The first notes by number stay, new ones take the lowest numbers
        // free; the rows go by number.
        at = NumbersAtCount(numbers, count);
    }
    d.click(f.CmdAlterar);
    f.unload();
    if (revalued && Sum("SELECT Valor FROM LancCliente WHERE Codigo = ?", {code}) == amountBefore)
        return what + ", refused";
    KeepNotesAt(owner, at, values, dues);
    return what;
}

std::optional<std::string> BooksWalk::CardEntryDeleted()
{
    const std::optional<std::string> chosen = AnyCardEntry();
    if (!chosen)
        return std::nullopt;
    const std::string code = *chosen;
    auto& f = ShowCardEntry(code);
    if (!f.CmdExcluir.enabled()) {
        f.unload();
        return "card entry " + code + " deleted: refused, a settlement reached its notes";
    }
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    f.unload();
    if (!Column("SELECT Codigo FROM LancCliente WHERE Codigo = ?", {code}).empty())
        return "card entry " + code + " deleted: refused";
    ForgetNotes("entry " + code);
    deleted_.erase("entry " + code);
    return "card entry " + code + " deleted";
}

// A new due date for a note nothing was paid on (now and then one of a card
// entry, an overdue one as often as any other), on the note maintenance
// window: later mostly, now and then earlier, even past.
std::optional<std::string> BooksWalk::DueDateMoved()
{
    const std::string unpaid = "SELECT n.Cliente || '|' || n.Codigo FROM Nota n WHERE n.Baixado = 'N' AND "
                               "n.ValorPago IS NULL AND NOT EXISTS (SELECT 1 FROM NotaBaixaItens i WHERE "
                               "i.Nota = n.Codigo)";
    const std::vector<std::string> all = Column(unpaid + " ORDER BY n.Codigo");
    const std::vector<std::string> overdue = Column(unpaid + " AND n.Vencimento < ? ORDER BY n.Codigo", {rt::today()});
    if (all.empty())
        return std::nullopt;
    const std::vector<std::string> ofEntries = Column(unpaid + " AND IFNULL(n.CodigoL, '') <> '' ORDER BY n.Codigo");
    const std::string pick = !ofEntries.empty() && Chance(30)  ? AnyOf(ofEntries)
                             : !overdue.empty() && Chance(50) ? AnyOf(overdue)
                                                              : AnyOf(all);
    const std::string customer = pick.substr(0, 6);
    const std::string note = pick.substr(7);
    const rt::Date due = rt::today().addDays(static_cast<int>(Random(60)) - 15);
    auto& f = Fresh<customers::FrmManutencaoNota>();
    d.click(f.TxtCliente);
    d.type(customer.substr(4) + "\n");
    d.type(f.TxtNota, note + "\n");
    d.type(f.TxtData, rt::Format(rt::Value(due), "dd/mm/yyyy"));
    d.press(ui::Key::Tab);
    d.answer(ui::mb::Yes);
    d.click(f.CmdAlterar);
    f.unload();
    const std::vector<std::string> owner = Column(
        "SELECT IIF(IFNULL(CodigoL, '') <> '', 'entry ' || CodigoL, 'sale ' || CodigoVenda) || '|' || NParcela "
        "FROM Nota WHERE Codigo = ?",
        {note});
    if (!owner.empty()) {
        const std::size_t bar = owner[0].find('|');
        notes_[NoteKey(owner[0].substr(0, bar), std::stoll(owner[0].substr(bar + 1)))].due = due;
    }
    return "note " + note + " due " + due.toIso();
}

// A note nothing was paid on deleted on the note maintenance, mostly one of
// a card entry of several notes: its debt stays on the customer's card with
// no note behind it, and the entry's other notes stay as they are.
std::optional<std::string> BooksWalk::NoteDeleted()
{
    const std::string unpaid = "SELECT n.Cliente || '|' || n.Codigo FROM Nota n WHERE n.Baixado = 'N' AND "
                               "n.ValorPago IS NULL AND NOT EXISTS (SELECT 1 FROM NotaBaixaItens i WHERE "
                               "i.Nota = n.Codigo)";
    const std::vector<std::string> all = Column(unpaid + " ORDER BY n.Codigo");
    if (all.empty())
        return std::nullopt;
    const std::vector<std::string> ofEntries =
        Column(unpaid + " AND IFNULL(n.CodigoL, '') <> '' AND (SELECT COUNT(*) FROM Nota m WHERE m.CodigoL = "
                        "n.CodigoL) > 1 ORDER BY n.Codigo");
    const std::string pick = !ofEntries.empty() && Chance(70) ? AnyOf(ofEntries) : AnyOf(all);
    const std::string customer = pick.substr(0, 6);
    const std::string note = pick.substr(7);
    const std::vector<std::string> owner = Column(
        "SELECT IIF(IFNULL(CodigoL, '') <> '', 'entry ' || CodigoL, 'sale ' || CodigoVenda) || '|' || NParcela "
        "FROM Nota WHERE Codigo = ?",
        {note});
    const Currency value = Sum("SELECT Valor FROM Nota WHERE Codigo = ?", {note});
    auto& f = Fresh<customers::FrmManutencaoNota>();
    d.click(f.TxtCliente);
    d.type(customer.substr(4) + "\n");
    d.type(f.TxtNota, note + "\n");
    d.answer(ui::mb::Yes);
    d.click(f.CmdExcluir);
    f.unload();
    const std::string what = "note " + note + " of " + Shown(value) + " deleted";
    if (!Column("SELECT 1 FROM Nota WHERE Codigo = ?", {note}).empty())
        return what + ", refused";
    const std::size_t bar = owner[0].find('|');
    const std::string of = owner[0].substr(0, bar);
    notes_.erase(NoteKey(of, std::stoll(owner[0].substr(bar + 1))));
    DeletedDebt& debt = deleted_[of];
    debt.customer = customer;
    debt.debt += value;
    return what + " (" + of + ")";
}

// --- the cash book ----------------------------------------------------------

std::optional<std::string> BooksWalk::CashBookEntry()
{
    const bool supply = Chance(50);
    const Currency amount = Cents(500 + Random(20000));
    const std::set<std::string> before = [&] {
        const auto rows = Column("SELECT Codigo FROM LancCaixa");
        return std::set<std::string>(rows.begin(), rows.end());
    }();
    auto& f = Fresh<finance::FrmLancCaixa>();
    d.type(std::string("\n5\n") + (supply ? "41" : "42") + "\n" + Shown(amount) + "\n\nmovimento do caixa\n");
    d.click(f.CmdGravar);
    f.unload();
    const std::string what = std::string(supply ? "cash supply" : "cash withdrawal") + " of " + Shown(amount);
    for (const std::string& code : Column("SELECT Codigo FROM LancCaixa ORDER BY Codigo"))
        if (!before.contains(code)) {
            cashEntries_.insert(code);
            drawer_ += supply ? amount : -amount;
            return what + " as " + code;
        }
    return what + ", refused";
}

// One of the cash window's entries altered or deleted; one a closing counted
// stays as it is.
std::optional<std::string> BooksWalk::CashBookEntryChanged()
{
    if (cashEntries_.empty())
        return std::nullopt;
    // The latest as often as any other: an entry made since the last closing
    // is still open to change.
    const std::vector<std::string> codes(cashEntries_.begin(), cashEntries_.end());
    const std::string code = Chance(50) ? codes.back() : AnyOf(codes);
    const auto signedAmount = [&]() -> std::optional<Currency> {
        const auto rows = Column("SELECT Historico, printf('%.2f', Valor) FROM LancCaixa WHERE Codigo = ?", {code});
        if (rows.empty())
            return std::nullopt;
        const Currency amount = Money(rows[0].substr(4));
        return rows[0].substr(0, 3) == "041" ? amount : -amount;
    };
    const Currency before = *signedAmount();
    auto& f = Fresh<finance::FrmLancCaixa>();
    d.type(code + "\n");
    std::string what;
    if (Chance(50)) {
        const Currency amount = Cents(500 + Random(20000));
        d.click(f.TxtValor);
        f.TxtValor.setText("");
        d.type(Shown(amount) + "\n");
        d.click(f.CmdAlterar);
        what = "cash entry " + code + " altered to " + Shown(amount);
    } else {
        d.answer(ui::mb::Yes);
        d.click(f.CmdExcluir);
        what = "cash entry " + code + " deleted";
    }
    f.unload();
    const std::optional<Currency> after = signedAmount();
    if (!after)
        cashEntries_.erase(code);
    if (after == before)
        return what + ", refused";
    drawer_ += after.value_or(Currency()) - before;
    return what;
}

// Today's cash closed on its window, when it is not closed yet.
std::optional<std::string> BooksWalk::CashClosing()
{
    if (!finance::CashClosing::IsClosingDue(shop.database(), rt::today()))
        return std::nullopt;
    auto& f = Fresh<finance::FrmFechaCaixa>();
    d.answer(ui::mb::Yes);
    d.click(f.CmdFecharCaixa);
    if (ui::Instance<finance::FrmFechaCaixa>::loaded())
        f.unload();
    return "cash closing of " + rt::today().toIso() + ", storing "
           + Shown(finance::CashClosing::StoredBalance(shop.database()));
}

// The day moves on, one day or a few, and the database opens as every
// window's load opens it: the first opening of the day runs the upkeep,
// which charges the interest of the overdue notes.
std::optional<std::string> BooksWalk::NextDay()
{
    const rt::Date day = rt::today().addDays(Chance(70) ? 1 : 2 + Random(20));
    OpenStation(rt::DateTime(day, 9, 0, 0));
    return "the day moves on to " + day.toIso();
}

void BooksWalk::OpenStation(rt::DateTime at)
{
    ASSERT_NO_FATAL_FAILURE(testsupport::OpenVouched(d, at));
    opened_ = true;
}

// A station opens with its date 2 to 31 days ahead and its clerk vouches for
// it: its upkeep charges interest to that day and stores it as the shop's.
// The next opening at the real date is told it is behind, and a manager
// confirms the date.
std::optional<std::string> BooksWalk::WrongDatePutRight()
{
    if (lead_ > 0)
        return std::nullopt;
    const rt::Date real = rt::today();
    const int ahead = 2 + static_cast<int>(Random(30));
    OpenStation(rt::DateTime(real.addDays(ahead), 10, 0, 0));
    OpenStation(rt::DateTime(real, 11, 0, 0));
    core::ForgetWorkstationDate();
    return "a station opens " + std::to_string(ahead) + " days ahead, then the real date " + real.toIso() +
           " is confirmed";
}

// The second station, its clock 2 to 10 days ahead, opens and works on: the
// commands that follow are given there, on its day.
std::optional<std::string> BooksWalk::StationAhead()
{
    if (lead_ > 0)
        return std::nullopt;
    lead_ = 2 + static_cast<int>(Random(9));
    const rt::Date ahead = rt::today().addDays(lead_);
    OpenStation(rt::DateTime(ahead, 9, 30, 0));
    return "a second station opens " + std::to_string(lead_) + " days ahead, on " + ahead.toIso() + ", and works on";
}

// The station on time opens on the real day; its manager keeps it, and the
// commands that follow are given there.
std::optional<std::string> BooksWalk::RealDayKept()
{
    if (lead_ == 0)
        return std::nullopt;
    const rt::Date real = rt::today().addDays(-lead_);
    lead_ = 0;
    OpenStation(rt::DateTime(real, 18, 0, 0));
    // What the station ahead made lands on the real day, and its notes keep
    // their terms: each due date moves back as far as its processing day.
    for (auto& [owner, made] : madeOn_) {
        if (made <= real)
            continue;
        const long long back = made.daysUntil(real);
        for (auto it = notes_.lower_bound(owner + " #"); it != notes_.end() && it->first.starts_with(owner + " #");
             ++it)
            it->second.due = it->second.due.addDays(back);
        made = real;
    }
    return "the station on time opens on " + real.toIso() + " and a manager keeps that day";
}

// --- payables ---------------------------------------------------------------

// A payable paid in cash today, all of what it owes or a part; a new payable
// when none is open.
std::optional<std::string> BooksWalk::PayableCashPayment()
{
    std::string what;
    try {
        std::vector<std::string> open =
            Column("SELECT Controle FROM ContaPagar WHERE Baixado = 'N' ORDER BY Controle");
        if (open.empty() || Chance(30)) {
            finance::PayableRecord r = record(finance::NextPayableControl(shop.database()),
                                              Shown(Cents(5000 + Random(40000))).c_str(), AnyAccount());
            r.emissao = r.processamento = rt::Value(rt::today());
            r.vencimento = rt::Value(rt::today().addDays(10));
            open = {finance::SavePayable(shop.database(), r, finance::SaveMode::New)};
            what = "payable " + open[0] + " of " + Shown(AmountOf(r.valor)) + " on account " + r.grupo + ", ";
        }
        const std::string payable = AnyOf(open);
        const Currency owed = Sum("SELECT IFNULL(ValorAtual, Valor) FROM ContaPagar WHERE Controle = ?", {payable});
        const Currency cash =
            Chance(50) || owed <= Cents(1) ? owed : Cents(1 + Random(static_cast<unsigned>(owed.raw() / 100 - 1)));
        finance::PaymentValues p = payment(payable, rt::Value(rt::today()));
        p.cash = rt::Value(cash);
        what += "payable " + payable + " paid " + Shown(cash) + " in cash";
        const std::string code = finance::SettlePayable(shop.database(), p);
        payments_[code] = cash;
        drawer_ -= cash;
        return what + " as " + code;
    } catch (const finance::PayablesRefusal& refusal) {
        return what + ", refused: " + refusal.message;
    }
}

// The latest payment of a payable reversed, as the payables window does it:
// its cash comes back to the drawer.
std::optional<std::string> BooksWalk::PayablePaymentReversed()
{
    const std::vector<std::string> paid = Column("SELECT DISTINCT Controle FROM ContaPagarBaixa ORDER BY Controle");
    if (paid.empty())
        return std::nullopt;
    const std::string payable = AnyOf(paid);
    const auto latest = finance::FindLatestPayment(shop.database(), payable);
    if (!latest)
        return std::nullopt;
    const std::string what = "payment " + latest->code + " of payable " + payable + " reversed";
    try {
        finance::ReverseLatestPayment(shop.database(), payable, latest->code, false,
                                      {"00012", "D'Ávila & Cia", {}, {}, "005", "Marta Lima", payable, ""});
    } catch (const finance::PayablesRefusal& refusal) {
        return what + ": refused, " + refusal.message;
    }
    drawer_ += payments_[latest->code];
    return what + " (" + Shown(payments_[latest->code]) + " in cash)";
}

// An invoice of the supplier split into two to four instalments of their
// own values, due a month apart.
std::optional<std::string> BooksWalk::PayableSplit()
{
    finance::PayableRecord r = record(finance::NextPayableControl(shop.database()));
    r.documento = "SP" + r.controle;
    r.emissao = r.processamento = rt::Value(rt::today());
    std::vector<finance::Instalment> instalments(2 + Random(3));
    std::string what = "invoice " + r.documento + " split into";
    for (std::size_t i = 0; i < instalments.size(); ++i) {
        const Currency value = Cents(1000 + Random(30000));
        instalments[i] = {rt::Value(rt::today().addDays(30 * static_cast<int>(i + 1))), rt::Value(value)};
        what += " " + Shown(value);
    }
    try {
        const auto codes = finance::WriteInstalments(shop.database(), r, instalments);
        return what + " as " + codes.front() + " to " + codes.back();
    } catch (const finance::PayablesRefusal& refusal) {
        return what + ", refused: " + refusal.message;
    }
}

// An unpaid payable's value altered on what the screen showed of it.
std::optional<std::string> BooksWalk::PayableAltered()
{
    const std::vector<std::string> unpaid =
        Column("SELECT Controle FROM ContaPagar WHERE ValorPago IS NULL ORDER BY Controle");
    if (unpaid.empty())
        return std::nullopt;
    const std::string payable = AnyOf(unpaid);
    finance::PayableRecord r = record(payable);
    r.valor = rt::Value(Cents(1000 + Random(30000)));
    return AlterAsShown(r, {"Valor"}, "payable " + payable + " altered to " + Shown(AmountOf(r.valor)));
}

// `r` saved as the alteration of its payable as the screen shows it now,
// the fields in `changed` the clerk's.
std::string BooksWalk::AlterAsShown(const finance::PayableRecord& r, const std::vector<std::string>& changed,
                                    const std::string& what)
{
    core::ShownState rows;
    finance::ReadShownPayable(shop.database(), r.controle, rows);
    const finance::ShownPayable shown{rows, changed};
    try {
        finance::SavePayable(shop.database(), r, finance::SaveMode::Alter, &shown);
    } catch (const finance::PayablesRefusal& refusal) {
        return what + ", refused: " + refusal.message;
    }
    return what;
}

// A payable altered on what the screen showed of it: its supplier, its
// account (the shop's own ones among them) and its value, each or together.
// One with a payment is refused.
std::optional<std::string> BooksWalk::PayableMoved()
{
    const std::vector<std::string> payables = Column("SELECT Controle FROM ContaPagar ORDER BY Controle");
    if (payables.empty())
        return std::nullopt;
    const std::string payable = AnyOf(payables);
    finance::PayableRecord r = record(payable, "100,00", AnyAccount());
    r.valor = rt::Value(Cents(1000 + Random(30000)));
    if (Chance(50)) {
        r.fornecedor = "00013";
        r.descFornecedor = "Pedreira Sul";
    }
    std::vector<std::string> changed;
    std::string what = "payable " + payable + " altered to";
    while (changed.empty()) {
        if (Chance(60)) {
            changed.emplace_back("Fornecedor");
            what += " supplier " + r.fornecedor;
        }
        if (Chance(60)) {
            changed.emplace_back("Grupo");
            what += " account " + r.grupo;
        }
        if (Chance(60)) {
            changed.emplace_back("Valor");
            what += " value " + Shown(AmountOf(r.valor));
        }
    }
    return AlterAsShown(r, changed, what);
}

// A payable's account changed as the window changes a paid one's, into or
// out of the shop's own accounts, paid in part or in whole or not at all.
std::optional<std::string> BooksWalk::PayableAccountChanged()
{
    const std::vector<std::string> payables = Column("SELECT Controle FROM ContaPagar ORDER BY Controle");
    if (payables.empty())
        return std::nullopt;
    const std::string payable = AnyOf(payables);
    core::ShownState rows;
    finance::ReadShownPayable(shop.database(), payable, rows);
    const finance::PayableRecord r = record(payable, "100,00", AnyAccount());
    const finance::ShownPayable shown{rows, {"Grupo"}};
    const std::string what = "payable " + payable + " moved to account " + r.grupo;
    try {
        finance::ChangePayableAccount(shop.database(), payable, r.grupo, r.descGrupo, r.observacao, &shown);
    } catch (const finance::PayablesRefusal& refusal) {
        return what + ", refused: " + refusal.message;
    }
    return what;
}

// --- the invariants ---------------------------------------------------------

// Each payable's entries on the supplier's ledger (its opening and the
// reversals, less the payments) come to its value less the payments it
// still holds.
std::vector<Problem> BooksWalk::LedgerEqualsThePayables() const
{
    std::vector<Problem> problems;
    db::Recordset p = shop.database().openQuery(
        std::string("SELECT p.Controle, p.Valor - IFNULL((SELECT SUM(b.Valor) FROM ContaPagarBaixa b WHERE "
                    "b.Controle = p.Controle), 0) AS Owed, IFNULL((SELECT SUM(IIF(l.Historico = '021', -l.Valor, "
                    "l.Valor)) FROM LancFornecedor l WHERE l.CodigoVenda = p.Controle AND l.Cliente = p.Fornecedor), "
                    "0) AS Ledger FROM ContaPagar p WHERE p.Grupo NOT IN ")
        + OwnAccountList + " ORDER BY p.Controle");
    for (; !p.eof(); p.moveNext()) {
        const Currency owed = AmountOf(p.field("Owed"));
        const Currency ledger = AmountOf(p.field("Ledger"));
        if (owed != ledger) {
            const std::string code = p.field("Controle").toText();
            problems.push_back({code, Shown(ledger - owed),
                                "payable " + code + " owes " + Shown(owed) + ", the supplier's ledger holds "
                                    + Shown(ledger) + " of it"});
        }
    }
    return problems;
}

// Each supplier's ledger, every entry on it whatever payable it names, comes
// to the values of its payables outside the shop's own accounts less the
// payments they hold; and no entry names a payable under an own account.
std::vector<Problem> BooksWalk::EachSupplierOwedWhatItsPayablesOwe() const
{
    const std::string onLedger = std::string("p.Grupo NOT IN ") + OwnAccountList;
    std::vector<Problem> problems;
    db::Recordset s = shop.database().openQuery(
        "SELECT s.Code, IFNULL((SELECT SUM(IIF(l.Historico = '021', -l.Valor, l.Valor)) FROM LancFornecedor l WHERE "
        "l.Cliente = s.Code), 0) AS Ledger, IFNULL((SELECT SUM(p.Valor) FROM ContaPagar p WHERE p.Fornecedor = "
        "s.Code AND " + onLedger + "), 0) - IFNULL((SELECT SUM(b.Valor) FROM ContaPagarBaixa b JOIN ContaPagar p ON "
        "p.Controle = b.Controle WHERE p.Fornecedor = s.Code AND " + onLedger + "), 0) AS Owed FROM (SELECT Cliente "
        "AS Code FROM LancFornecedor UNION SELECT Fornecedor FROM ContaPagar) s ORDER BY s.Code");
    for (; !s.eof(); s.moveNext()) {
        const Currency owed = AmountOf(s.field("Owed"));
        const Currency ledger = AmountOf(s.field("Ledger"));
        if (owed != ledger) {
            const std::string code = s.field("Code").toText();
            problems.push_back({"supplier " + code, Shown(ledger - owed),
                                "supplier " + code + " is owed " + Shown(owed) + " by its payables, its ledger says "
                                    + Shown(ledger)});
        }
    }
    for (const std::string& row : Column(
             "SELECT p.Controle || ' ' || p.Grupo || ' ' || l.Historico || ' ' || l.Codigo2 FROM LancFornecedor l "
             "JOIN ContaPagar p ON p.Controle = l.CodigoVenda WHERE NOT (" + onLedger + ")"))
        problems.push_back({"entry " + row, "", "payable, own account, entry: " + row + " stays on a ledger"});
    return problems;
}

// Each card equals minus what the open notes owe (what is open of them, and
// their interest once due) plus the entries that carry no note: manual
// entries without notes, and the surplus a settlement credited.
std::vector<Problem> BooksWalk::CardsEqualTheirNotes() const
{
    std::vector<Problem> problems;
    const rt::Date today = rt::today();
    for (const Customer& c : Customers) {
        const Currency card = Card(c.code);
        const Currency noteless =
            Sum("SELECT SUM(IIF(h.Tipo = 'C', 1, -1) * l.Valor) FROM LancCliente l LEFT JOIN Historico h ON "
                "h.Codigo = l.Historico WHERE l.Cliente = ? AND IFNULL(l.Codigo, '') <> '' AND NOT EXISTS "
                "(SELECT 1 FROM Nota n WHERE n.CodigoL = l.Codigo)",
                {c.code})
            + Sum("SELECT SUM(l.Valor) FROM LancCliente l JOIN NotaBaixa b ON b.CodigoL5 = l.Codigo2 "
                  "WHERE l.Cliente = ?",
                  {c.code});
        const Currency owed = Sum("SELECT SUM(Valor - IFNULL(ValorPago, 0) + IIF(Vencimento < ?, IFNULL(Juros, 0), 0)) "
                                  "FROM Nota WHERE Cliente = ? AND Baixado = 'N'",
                                  {today, c.code});
        // An entry left with no note counts whole among the entries without.
        Currency deleted;
        for (const auto& [owner, debt] : deleted_)
            if (debt.customer == c.code
                && !(owner.starts_with("entry ")
                     && Column("SELECT 1 FROM Nota WHERE CodigoL = ? LIMIT 1", {owner.substr(6)}).empty()))
                deleted += debt.debt;
        const Currency error = card - (noteless - owed - deleted);
        if (error != Currency())
            problems.push_back({c.code, Shown(error),
                                "customer " + std::string(c.code) + "'s card holds " + Shown(card) + ", its notes owe "
                                    + Shown(owed) + ", its deleted notes " + Shown(deleted)
                                    + " and its entries without notes hold " + Shown(noteless)});
    }
    return problems;
}

// Every note stored is one the walk knows, under its sale or entry and its
// instalment, with the value and due date the commands gave it; every note
// the walk knows is stored.
std::vector<Problem> BooksWalk::NotesAsTheCommandsLeftThem() const
{
    std::vector<Problem> problems;
    std::set<std::string> seen;
    db::Recordset n = shop.database().openQuery(
        "SELECT Codigo, IIF(IFNULL(CodigoL, '') <> '', 'entry ' || CodigoL, 'sale ' || CodigoVenda) AS Dono, "
        "NParcela, Valor, Vencimento FROM Nota ORDER BY Codigo");
    for (; !n.eof(); n.moveNext()) {
        const std::string key = NoteKey(n.field("Dono").toText(), n.field("NParcela").toInt());
        const std::string code = n.field("Codigo").toText();
        const Currency value = AmountOf(n.field("Valor"));
        const rt::Date due = n.field("Vencimento").toDate()->date();
        seen.insert(key);
        const auto kept = notes_.find(key);
        if (kept == notes_.end()) {
            problems.push_back({key, "unknown", "note " + code + " (" + key + ") of " + Shown(value) + " due "
                                                    + due.toIso() + " was made by no command"});
            continue;
        }
        if (value != kept->second.value || due != kept->second.due)
            problems.push_back({key, Shown(value - kept->second.value) + " " + due.toIso(),
                                "note " + code + " (" + key + ") holds " + Shown(value) + " due " + due.toIso()
                                    + ", the commands left it " + Shown(kept->second.value) + " due "
                                    + kept->second.due.toIso()});
    }
    for (const auto& [key, kept] : notes_)
        if (!seen.contains(key))
            problems.push_back({key, "missing", "note " + key + " of " + Shown(kept.value) + " due "
                                                    + kept.due.toIso() + " is gone"});
    return problems;
}

// The interest of every open note is what the upkeep would charge today,
// worked out here from the rows: for a note due before today less the grace
// days, the open amount x whole days x the monthly rate / 30 / 100, to the
// cent (half away from zero), the days counted from the due date or, when the
// note was paid in part after it, from its last settlement's day, and never
// below none; no interest for any other note (none at all while the grace
// days are empty).
std::vector<Problem> BooksWalk::InterestAsTheUpkeepCharges() const
{
    std::vector<Problem> problems;
    const rt::Date today = rt::today();
    const rt::Value grace = shop.database().scalar("SELECT DiasJuros FROM Parametros");
    const Currency rate = Money(shop.rows("SELECT Juros FROM Parametros")[0]);
    db::Recordset n = shop.database().openQuery(
        "SELECT Codigo, Valor, ValorPago, Vencimento, Juros, MAX(0, CAST(julianday(?1) - julianday(CASE WHEN "
        "ValorPago IS NOT NULL AND Pagamento > Vencimento THEN Pagamento ELSE Vencimento END) AS INTEGER)) AS Dias "
        "FROM (SELECT *, (SELECT MAX(b.Processamento) FROM NotaBaixaItens i JOIN NotaBaixa b ON b.Codigo = i.Codigo "
        "WHERE i.Nota = Nota.Codigo) AS Pagamento FROM Nota WHERE Baixado = 'N') ORDER BY Codigo",
        {today});
    for (; !n.eof(); n.moveNext()) {
        const rt::DateTime due = *n.field("Vencimento").toDate();
        const bool charged = !grace.isNull() && due.date() < today.addDays(-grace.toInt());
        Currency expected;
        if (charged) {
            const __int128 base = (AmountOf(n.field("Valor")) - AmountOf(n.field("ValorPago"))).raw();
            // Amount and rate carry four decimals each: cents = base x days x rate / 3000 / 10^6.
            const __int128 numerator = base * n.field("Dias").toInt() * rate.raw();
            const __int128 denominator = static_cast<__int128>(3000) * 1000000;
            const __int128 cents = numerator >= 0 ? (numerator + denominator / 2) / denominator : 0;
            expected = Cents(static_cast<long long>(cents));
        }
        const Currency stored = AmountOf(n.field("Juros"));
        if (stored != expected) {
            const std::string code = n.field("Codigo").toText();
            problems.push_back({code, Shown(stored - expected),
                                "note " + code + " due " + due.date().toIso() + " carries " + Shown(stored)
                                    + " of interest, the upkeep charges " + Shown(expected)});
        }
    }
    return problems;
}

// A note's paid amount is what its settlement items brought in, less the
// interest its part payments took before the principal (a part payment below
// the interest lowers it); a settled note has items.
std::vector<Problem> BooksWalk::PaidAmountsEqualTheirItems() const
{
    std::vector<Problem> problems;
    db::Recordset n = shop.database().openQuery(
        "SELECT Codigo, Baixado, ValorPago, (SELECT SUM(i.Valor) FROM NotaBaixaItens i WHERE i.Nota = Nota.Codigo) "
        "AS Itens FROM Nota ORDER BY Codigo");
    for (; !n.eof(); n.moveNext()) {
        const std::string code = n.field("Codigo").toText();
        const Currency paid = AmountOf(n.field("ValorPago"));
        const Currency items = AmountOf(n.field("Itens"));
        const auto taken = takenByParts_.find(code);
        const Currency interest = taken == takenByParts_.end() ? Currency() : taken->second;
        if (paid + interest != items || (n.field("Baixado").toText() == "S" && n.field("Itens").isNull()))
            problems.push_back({code, Shown(paid + interest - items),
                                "note " + code + " (" + n.field("Baixado").toText() + ") has paid " + Shown(paid)
                                    + ", its items hold " + Shown(items) + " and its part payments took "
                                    + Shown(interest) + " of interest"});
    }
    return problems;
}

std::vector<Problem> BooksWalk::CashEqualsTheDrawer() const
{
    const Currency sheet = Sheet();
    if (sheet == drawer_)
        return {};
    return {{"drawer", Shown(sheet - drawer_),
             "the stored closing (" + Shown(finance::CashClosing::StoredBalance(shop.database()))
                 + ") and what it did not count come to " + Shown(sheet) + ", the drawer holds " + Shown(drawer_)}};
}

std::vector<Problem> BooksWalk::StockEqualsItsMovements() const
{
    std::vector<Problem> problems;
    for (const Product& p : Products) {
        const Currency stock = Sum("SELECT CCur(Atual) FROM EstoqueAtual WHERE Codigo = ?", {p.code});
        const Currency sold = Sum("SELECT SUM(Quantidade) FROM VendaItens WHERE Item = ?", {p.code});
        const Currency expected = Currency::fromUnits(p.stock) - sold;
        if (stock != expected)
            problems.push_back({p.code, Shown(stock - expected),
                                "product " + std::string(p.code) + " holds " + Shown(stock) + ", its opening less the "
                                    + "stored sales is " + Shown(expected)});
    }
    return problems;
}

// After an opening the automatic blocks are exactly the customers with an
// open note due before today (the walk's shop keeps no blocking grace days
// and no manual block).
std::vector<Problem> BooksWalk::BlocksAsTheNotesStand() const
{
    const std::vector<std::string> blocked =
        Column("SELECT Codigo FROM Bloqueio WHERE Observacao = 'Notas vencidas' ORDER BY Codigo");
    const std::vector<std::string> overdue = Column(
        "SELECT DISTINCT Cliente FROM Nota WHERE Baixado = 'N' AND Vencimento < ? ORDER BY Cliente", {rt::today()});
    if (blocked == overdue)
        return {};
    const auto joined = [](const std::vector<std::string>& codes) {
        std::string text;
        for (const std::string& code : codes)
            text += (text.empty() ? "" : ", ") + code;
        return text.empty() ? std::string("none") : text;
    };
    return {{"blocks", joined(blocked), "blocked: " + joined(blocked) + "; overdue: " + joined(overdue)}};
}

// Every number a series gave out, once its record is gone, stays unused.
std::vector<Problem> BooksWalk::CodesNeverComeBack()
{
    struct Series {
        const char* name;
        const char* query;
    };
    const Series all[] = {
        {"sale", "SELECT Codigo FROM Venda"},
        {"settlement", "SELECT Codigo FROM NotaBaixa"},
        {"cash-book entry", "SELECT Codigo FROM LancCaixa"},
        {"note", "SELECT Codigo FROM Nota"},
        {"card entry", "SELECT Codigo2 FROM LancCliente WHERE IFNULL(Codigo2, '') <> ''"},
        {"manual card entry", "SELECT Codigo FROM LancCliente WHERE IFNULL(Codigo, '') <> ''"},
        {"payable payment", "SELECT Codigo FROM ContaPagarBaixa"},
    };
    std::vector<Problem> problems;
    for (const Series& s : all) {
        std::set<std::string>& issued = issued_[s.name];
        std::set<std::string>& present = present_[s.name];
        std::set<std::string> now;
        for (const std::string& code : Column(s.query)) {
            if (!present.contains(code) && issued.contains(code))
                problems.push_back({std::string(s.name) + " " + code, "",
                                    std::string(s.name) + " number " + code + " given out again after its "
                                        + "first record went"});
            now.insert(code);
        }
        issued.insert(now.begin(), now.end());
        present = std::move(now);
    }
    return problems;
}

TEST_P(BooksWalk, KeepsTheBooksAfterEveryCommand)
{
    Walk();

    // The general note report of the walked books: its footer's "Juros" and
    // "Em aberto" columns as the notes give them. A part payment below the
    // interest leaves the note a paid amount below nothing: the report shows
    // that unpaid interest in the "Juros" column, the principal whole in "Em
    // aberto". A note settled with its interest owes nothing.
    const std::filesystem::path folder = std::filesystem::path(shop.path()).parent_path();
    report::ReportFiles::installMissing(folder.string(), DOLVEX_SOURCE_DIR "/reportfiles");
    const report::ReportJob::Output out =
        testsupport::RunOverWholeHistory(DOLVEX_SOURCE_DIR "/reportfiles", "RNotaG.rpt", folder);
    const auto figure = [this](const std::string& sql) { return Shown(AmountOf(shop.database().scalar(sql))); };
    const std::string interest = "IFNULL(Juros, 0) + IIF(IFNULL(ValorPago, 0) < 0, -ValorPago, 0)";
    const std::string open = "Valor - IIF(IFNULL(ValorPago, 0) < 0, 0, IFNULL(ValorPago, 0))";
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"Notas em aberto:", {figure("SELECT SUM(" + interest + ") FROM Nota WHERE Baixado = 'N'"),
                              figure("SELECT SUM(" + open + ") FROM Nota WHERE Baixado = 'N'")}},
        {"Notas baixadas:", {figure("SELECT SUM(" + interest + ") FROM Nota WHERE Baixado <> 'N'"), "0,00"}},
        {"Total geral:", {figure("SELECT SUM(" + interest + ") FROM Nota"),
                          figure("SELECT SUM(" + open + ") FROM Nota WHERE Baixado = 'N'")}},
    };
    // footer line -> its last two figures, the "Juros" and "Em aberto" columns
    std::map<std::string, std::pair<std::string, std::string>> shown;
    const report::TextRenderer text(out.document);
    for (int page = 0; page < static_cast<int>(out.document.pages.size()); ++page)
        for (const std::string& line : text.pageLines(page))
            for (const auto& [label, figures] : expected)
                if (line.starts_with(label)) {
                    std::istringstream words(line);
                    std::vector<std::string> all{std::istream_iterator<std::string>(words), {}};
                    ASSERT_GE(all.size(), 2u) << line;
                    shown[label] = {all[all.size() - 2], all.back()};
                }
    for (const auto& [label, figures] : expected) {
        EXPECT_EQ(shown[label].first, figures.first) << "seed " << GetParam().seed << ", Juros, " << label;
        EXPECT_EQ(shown[label].second, figures.second) << "seed " << GetParam().seed << ", Em aberto, " << label;
    }
}

// A few hundred steps each; the grace days as a shop may keep them: none,
// a few, and empty.
INSTANTIATE_TEST_SUITE_P(Seeds, BooksWalk,
                         ::testing::Values(Seed{1, 0, 300}, Seed{2, 5, 300}, Seed{3, rt::Null{}, 300}),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
