#pragma once
// The received cheques that one workstation has picked, kept in the work table
// `ChequeSelecionado`: the batch settlement collects them there, and the
// payables screen pays a supplier with them. Every row carries the station
// that picked it and every read and write here is limited to one station, so
// that a settlement, a payment or a clearing at one workstation never takes or
// drops the cheques that another workstation has picked.
#include <string>
#include <vector>
#include "platform/db/Database.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

namespace cheques {

// The key of a received cheque: bank code, branch, account and cheque number.
struct ChequeKey {
    std::string codigo;
    std::string agencia;
    std::string conta;
    std::string cheque;
    bool operator==(const ChequeKey&) const = default;
};

// One picked cheque, with the fields copied from its `ChequeC` row.
struct PickedCheque {
    ChequeKey key;
    std::string descBanco;
    std::string descAgencia;
    std::string correntista;
    rt::Value processamento;
    rt::Value valor;
    rt::Value vencimento;
};

class ChequeSelection {
public:
    // `station` is the workstation's id (core::StationId() in the program);
    // an empty id is refused with std::invalid_argument.
    ChequeSelection(db::Database database, std::string station);

    const std::string& station() const { return station_; }

    // Adds a cheque to this station's list. A cheque already on it is refused
    // with db::Error DuplicateKey (3022); another station's list does not count.
    void add(const PickedCheque& cheque) const;
    // Adds the cheque on the current row of a record set over `ChequeC`.
    void addFrom(const db::Recordset& chequeRow) const;
    // Removes one cheque from this station's list; false when it was not there.
    bool remove(const ChequeKey& key) const;
    // Empties this station's list; returns the number of cheques dropped.
    long long clear() const;

    // This station's cheques in due-date order (then by key).
    std::vector<PickedCheque> list() const;
    // The sum of their values.
    rt::Currency total() const;

    // An SQL condition on `ChequeC` that holds for the cheques this station
    // picked, for the statements that settle or pay them out. It has one `?`,
    // to be bound to conditionParams() at its place among the statement's.
    static const char* const PickedCondition;
    // The same, for the picked cheques that are still as the lists showed them
    // when they were picked: the same emitter, value (to four places, as
    // money is kept) and due date.
    static const char* const AsPickedCondition;
    // The number of cheques this station picked.
    long long count() const;
    db::Params conditionParams() const { return {station_}; }

private:
    db::Database db_;
    std::string station_;
};

} // namespace cheques
