#pragma once
// The workstation this program runs on.
//
// Several workstations share one database file. Work tables that hold a
// person's passing selection (the cheques or payables picked for one
// settlement) carry the id of the station that wrote each row, and every read
// and write of them names this station, so that one station's selection is
// never settled or cleared by another.
//
// The id is the host name followed by a random part, "caixa1-3f9a0c1b". The
// random part is made once and kept in the file `station-id` of the user's
// local state folder ($XDG_STATE_HOME/dolvex, else ~/.local/state/dolvex), not
// beside the database: the database folder is shared by every workstation, so
// a file there would give them all the same id. When that file cannot be read
// or written the random part lives only as long as the program.
#include <filesystem>
#include <string>

namespace core {

// This station's id, derived on first use and then fixed for the program's life.
const std::string& StationId();

// Replaces this station's id (tests that play two workstations in one process).
void SetStationId(std::string id);

// The id made from this host's name and the random part kept in `idFile`
// (created with a new random part when missing or unreadable).
std::string DeriveStationId(const std::filesystem::path& idFile);

// Where the random part is kept for this user.
std::filesystem::path StationIdFile();

} // namespace core
