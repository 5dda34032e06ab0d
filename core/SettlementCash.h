#pragma once
// The money a note settlement (a NotaBaixa row) leaves in the shop, as the
// cash sheet lists it per payment form (its balance counts the cash part
// alone: cheques and cards never reach the drawer), and the part of it that
// reversing one of its notes gives back. The cash closing and the note
// maintenance's reversal both read it here, so what a reversal takes out of
// the cash is never more than what the sheet put in.
//
// A settlement row keeps what the customer handed over per payment form
// (Dinheiro, Cheque, Cartao, Outros), its discount (Desconto) and Valor:
// the money received plus the discount, less a surplus the clerk did not
// credit to the customer's card. Every build has stored Valor so, and the
// settlement reports show the parts as handed over; so the row is left as
// it is and the surplus is worked out from it: parts + discount - Valor. A
// surplus not credited was handed back as change, so it is not the shop's:
// it comes off the cash part. A surplus credited stays in the cash, owed to
// the customer on the card.
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"

namespace db {
class Database;
class Recordset;
}

namespace core {

// What the cash counts of one settlement: each part to the cent, the cash
// part less the change handed back (below zero when the change came out of
// the drawer for a surplus paid by cheque or card).
struct SettlementCash {
    rt::Currency cash;
    rt::Currency cheque;
    rt::Currency card;
    rt::Currency other;
    rt::Currency total() const { return cash + cheque + card + other; }
};

// `settlement` is positioned on a NotaBaixa row (its Dinheiro, Cheque,
// Cartao, Outros, Valor and Desconto fields are read). A row without a
// numeric Valor is taken as having handed no change back.
SettlementCash CountedSettlementCash(const db::Recordset& settlement);

// What each payment form of a settlement still holds, as the settled-notes
// reports and the cash sheet list it: its part as counted, with change paid
// out of the drawer for a surplus paid by cheque or card taken off those
// forms (so none is below nothing), less what reversals gave back in it.
SettlementCash HeldSettlementForms(const db::Recordset& settlement);

// The money the reversal of `note`'s settlements gives back to the customer,
// read before the reversal deletes the note's items, inside its transaction.
//
// The rule, per settlement that paid the note: the settlement's items (one
// per note it paid, with the interest it charged) less its discount is the
// money it took in for its notes, never more than the sheet counted of it.
// While its notes still hold items totalling R, the money still to give back
// is G(R) = R - discount, rounded to the cent and kept between 0 and what the
// sheet counted. Reversing a note whose items in it total I gives back
// G(R) - G(R - I): each note takes back, in money, what its items paid, and
// the discount is given up by the notes reversed last. Reversing all the
// notes of a settlement, in any order, thus gives back exactly G(all its
// items), which is what it counted in the cash (less a surplus credited to
// the card, which the card keeps as the customer's credit), with no cent lost
// to rounding. A settlement whose row is missing counted nothing and gives
// nothing back.
rt::Currency NoteReversalCash(const db::Database& database, const std::string& note);

// What reversing a note takes back from one settlement that paid it: the
// value of its items for the note, the money given back per payment form,
// and the rest of those items, which the settlement's discount had paid.
//
// The money goes back in the forms it came in, in proportion to what each
// form of the settlement still holds (its part as the sheet counted it, less
// what earlier reversals gave back in it), to the cent, each form between
// nothing and what it holds: the cash book gives back in cash only what came
// in cash, and the last reversal gives back what every form still holds.
// Change handed back for a surplus paid by cheque or card came out of the
// drawer: it is taken off those forms (cheque, then card, then other) rather
// than held as cash below nothing, so no reversal takes money into the cash.
struct SettlementReversal {
    std::string settlement;
    rt::Currency value;
    rt::Currency cash;
    rt::Currency cheque;
    rt::Currency card;
    rt::Currency other;
    rt::Currency discount;
    rt::Currency money() const { return cash + cheque + card + other; }
};

// Per settlement that paid `note`, read as NoteReversalCash reads it (the
// money of the reversals sums to what it returns).
std::vector<SettlementReversal> NoteReversals(const db::Database& database, const std::string& note);

// The settlement reports show what a settlement's remaining items paid, and
// leave out one with none, from its row alone: the row keeps its figures as
// stored (the cash sheet and the reversal read them) and adds up what the
// reversals took back (ValorExtornado, DescontoExtornado, and per form
// DinheiroExtornado, ChequeExtornado, CartaoExtornado, OutrosExtornado),
// with Extornada set once no item is left. Run inside the reversal's write,
// after the note's items are deleted.
void RecordReversals(const db::Database& database, const std::vector<SettlementReversal>& reversals);

// A file an earlier build reversed notes in: the same figures, worked out by
// the same rule from what its settlements still hold. A settlement's items
// and the surplus it credited to the card (its CodigoL5 entry) make its
// Valor, so what its items fall short by was reversed. A settlement whose
// credit entry is gone cannot be told apart and keeps its figures.
void RecordEarlierReversals(const db::Database& database);

// A file whose reversals an earlier build recorded as cash alone
// (DinheiroExtornado, the other forms' columns not there yet): the money
// they gave back is split among the settlement's forms by the rule above,
// so its reports show each form as the settlement still holds it. The cash
// book keeps what those reversals posted.
void SplitEarlierReversals(const db::Database& database);

}  // namespace core
