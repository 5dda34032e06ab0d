#pragma once
// The workstation and the running program this process is.
//
// Several workstations share one database file. Work that belongs to whoever
// entered it - an unfinished conditional sale, the cheques or payables picked
// for one settlement - carries the id of the running program that wrote each
// row, and every read and write of it names this program, so that another
// program never finishes, settles or clears it, on another computer or on
// this one (two windows of the program opened under one account, a shared
// terminal-server account).
//
// The id is the station's, the host name and a random part kept per system
// account ("caixa1-3f9a0c1b"), followed by '#' and a random part made at each
// start of the program: "caixa1-3f9a0c1b#5d2e7a90". The account's part is
// kept in the file `station-id` of the user's local state folder
// ($XDG_STATE_HOME/dolvex, else ~/.local/state/dolvex), not beside the
// database: the database folder is shared by every workstation. When that
// file cannot be read or written the random part lives only as long as the
// program. Beside the random part the file remembers the machine that made
// it (Machine): tills installed from one disk image carry the same file and
// host name, and a file found on another machine than its own is made anew,
// so two machines are never one station. A file of a build that remembered
// no machine is made anew too at the first start of this build: nothing in
// it tells the machine that made it from a clone, whose program may be
// running with that id at this moment; the work such a build left
// unfinished stays its program's.
//
// A running program holds a lock on the file `<its run part>` in the
// machine's folder of runs (MachineRunsFolder) for as long as it lives; the
// system lets go of it when the program ends in any way, a crash included.
// The mark is the machine's, not the state folder's: a `station-id` copied
// into another state folder of this machine (another account, another
// install) gives the same station, and its programs see each other's runs,
// so neither takes over what the other, still running, left unfinished.
// Where that folder cannot be used (something else in its place) the run is
// marked in `runs` beside `station-id`. The file of a program that was
// killed stays behind; the next start of the station removes every run file
// of its account whose lock no one holds. So a program of this station can
// tell whether the program that wrote a row still runs, and take over the
// work of one that is gone (the conditional it left unfinished, its picks).
// Of another station nothing can be known: its rows are always its own.
#include <filesystem>
#include <string>
#include <vector>

namespace core {

// This running program's id, made on first use and then fixed for its life.
const std::string& StationId();

// Replaces this program's id (tests that play two workstations in one
// process). An id with no run lock counts as running for the rest of the
// process.
void SetStationId(std::string id);

// What tells one machine from another: the system's machine id ("" where
// there is none) and the permanent hardware addresses of its physical
// network cards (an address the system randomises or sets is not one).
struct Machine {
    std::string id;
    std::vector<std::string> cards;
    // The mark the build before this one kept for this machine: a digest of
    // the machine id and every physical card's current address.
    std::string earlierMark;
    bool operator==(const Machine&) const = default;
};

// This machine, as read from `root` ("/" but in tests): its etc/machine-id
// and sys/class/net.
Machine ThisMachine(const std::filesystem::path& root = "/");

// The station's part of an id made from this host's name and the random part
// kept in `idFile`. The file also remembers the machine that made it; a
// missing, unreadable or damaged file, one made on another machine, and one
// an earlier build wrote without the machine's parts (tills cloned from one
// disk image carry the same one) give a new random part. The machine is
// the same while its id is the remembered one and, where both it and the
// file list cards, one card is still there: a card plugged in or out keeps
// the station, and the file then remembers the cards as they now are.
// The file is read and replaced in its folder without following a link.
std::string DeriveStationId(const std::filesystem::path& idFile);
std::string DeriveStationId(const std::filesystem::path& idFile, const Machine& machine);

// Starts a run of the program under the station kept in `idFile`: a new run
// part whose lock (in the machine's folder of runs, else in `runs` beside
// `idFile`) is taken and held until the process ends or EndRun is called.
// Gives the run's whole id. `runs` is a folder of its own: a link in its
// place is replaced by one, never followed.
std::string StartRun(const std::filesystem::path& idFile);
std::string StartRun(const std::filesystem::path& idFile, const Machine& machine);
std::string StartRun(const std::filesystem::path& idFile, const Machine& machine,
                     const std::filesystem::path& machineRuns);
// Where the programs of this machine mark their runs: /tmp/dolvex-runs.
std::filesystem::path MachineRunsFolder();
// Lets go of a run's lock, as the program's end does.
void EndRun(const std::string& id);

// The state folder is the account's own (mode 0700, made so when an earlier
// build left it readable by others); a folder of another account is not
// used. A link in the folder's place is removed and a folder made there, so
// what the link led to is neither read nor written; a station kept through
// it is not found, and a new one is made. Only a regular file is read as
// `station-id`: a pipe, a device or a link there counts as a damaged file
// and is replaced, and a folder of that name is removed when empty or moved
// aside ("station-id.pasta-<random>") with what it holds.
//
// Two programs of the account starting at once take turns through a lock on
// the state folder. A start waits at most StateFolderWaitMs for a program
// holding it; it then reads the file as it stands and writes nothing, so a
// file that gives no station of this machine gives one for this run only.
inline constexpr int StateFolderWaitMs = 3000;
// Why a start waits: the folder is in use by another program of the user.
std::string StateFolderWaitText(const std::string& folder);
// Called with StateFolderWaitText when a start has to wait, before it
// waits (the program shows it; none by default).
using StateFolderNotice = void (*)(const std::string& text);
void SetStateFolderWaitNotice(StateFolderNotice notice);

// Where the account's random part is kept for this user.
std::filesystem::path StationIdFile();

// Whether the program that wrote rows under `id` may still be running: this
// one, a program of this station whose run lock is held, or any program of
// another station. False only for a program of this station known to be gone
// (its run lock free, or an id an earlier build wrote with no run part).
bool StationRunning(const std::string& id);

// Whether rows written under `id` are this program's to work on: its own,
// or those a program of this station left when it ended.
bool OwnedHere(const std::string& id);

} // namespace core
