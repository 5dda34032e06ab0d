#pragma once
// The payables that one workstation has picked to be paid by the cheque it is
// issuing, kept in the work table `ContaSelecionada`. Every row carries the
// station that picked it and every read and write here is limited to one
// station, so that the cheque issued at one workstation never pays, and its
// clearing never drops, the payables picked at another.
#include <string>
#include <vector>
#include "platform/db/Database.h"

namespace finance {

class AccountSelection {
public:
    // `station` is the workstation's id (core::StationId() in the program);
    // an empty id is refused with std::invalid_argument.
    AccountSelection(db::Database database, std::string station);

    const std::string& station() const { return station_; }

    // Adds a payable's control number ("00000") to this station's list. One
    // already on it is refused with db::Error DuplicateKey (3022).
    void add(const std::string& controle) const;
    // Removes one payable; false when it was not on this station's list.
    bool remove(const std::string& controle) const;
    // Empties this station's list; returns the number of payables dropped.
    long long clear() const;
    // This station's control numbers, in control-number order.
    std::vector<std::string> controls() const;

private:
    db::Database db_;
    std::string station_;
};

} // namespace finance
