/*
 * Keeps a list of database logons with one current entry, which the getters and setters work on.
 * AddNew, Find and Locate choose that entry, so one of them should come before the setters; when
 * the choice is not in the list, setters do nothing and getters give empty text. Load feeds the
 * lines of a file to ReadTags, which uses the same AddNew and setters, so several files add up in
 * one list. Passwords are opened while reading and sealed again in Save.
 */
#include "viewer/clsConnect.h"

#include <algorithm>

#include "viewer/Globals.h"
#include "viewer/PasswordVault.h"
#include "viewer/XMLCode.h"

namespace viewer {

const clsConnect::Entry* clsConnect::current() const
{
    // The number is checked at each use, so other methods may leave it outside the list. The
    // pointer is good only until entries are added or removed.
    return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

clsConnect::Entry* clsConnect::current()
{
    return current_ >= 0 && current_ < Count() ? &entries_[static_cast<std::size_t>(current_)] : nullptr;
}

void clsConnect::AddNew()
{
    entries_.push_back({});
    current_ = Count() - 1;
}

void clsConnect::Clear()
{
    entries_.clear();
}

void clsConnect::Delete(int index)
{
    // With three entries and number 1 current, deleting entry 0 or 1 makes the former entry 2
    // current, so choose again with Locate or Find before setting anything.
    if (index >= 0 && index < Count())
        entries_.erase(entries_.begin() + index);
}

bool clsConnect::Find(const std::string& fDLL, const std::string& fServer, const std::string& fDBName)
{
    for (int i = 0; i < Count(); ++i) {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        // The user is not compared: of two logons that differ only in user, the earlier one is
        // found.
        if (e.dll == fDLL && e.server == fServer && e.database == fDBName) {
            current_ = i;
            return true;
        }
    }
    current_ = -1;
    return false;
}

void clsConnect::Locate(int index)
{
    current_ = index >= 0 && index < Count() ? index : -1;
}

void clsConnect::SetDLL(std::string v)
{
    if (Entry* e = current())
        e->dll = std::move(v);
}

void clsConnect::SetServer(std::string v)
{
    if (Entry* e = current())
        e->server = std::move(v);
}

void clsConnect::SetDatabase(std::string v)
{
    if (Entry* e = current())
        e->database = std::move(v);
}

void clsConnect::SetUser(std::string v)
{
    if (Entry* e = current())
        e->user = std::move(v);
}

void clsConnect::SetPassword(std::string v)
{
    if (Entry* e = current())
        e->password = std::move(v);
}

void clsConnect::SetLockPassword(const std::string& plain)
{
    ConnectPass = PasswordVault::hashLock(plain);
}

bool clsConnect::CheckLockPassword(const std::string& answer) const
{
    return PasswordVault::verifyLock(ConnectPass, answer);
}

std::string clsConnect::FilePath() const
{
    return ConnectFile.empty() ? ProgramFolder() + "/" + FileName : ConnectFile;
}

// `path` may be ConnectFile itself, as RexloMain passes it, and a line read here may overwrite
// that member. This works because ReadFile uses the path only before it hands over the first line.
void clsConnect::Load(const std::string& path)
{
    XMLCode::ReadFile(path, [this](const std::string& line) { ReadTags(line); });
}

void clsConnect::ReadTags(const std::string& line)
{
    const std::string trimmed = XMLCode::TrimBlanks(line);
    if (trimmed.starts_with("<!"))
        return;
    if (trimmed == "<Connect>") {
        AddNew();
        return;
    }
    const std::string head = XMLCode::Head(trimmed);
    if (head.empty())
        return;
    // An entry element before the first group has no current entry and is
    // dropped.
    if (head == "<ConnectDLL>") {
        SetDLL(XMLCode::XmlReadValue(trimmed));
    } else if (head == "<ConnectServer>") {
        SetServer(XMLCode::XmlReadValue(trimmed));
    } else if (head == "<ConnectDB>") {
        SetDatabase(XMLCode::XmlReadValue(trimmed));
    } else if (head == "<ConnectUser>") {
        SetUser(XMLCode::XmlReadValue(trimmed));
    } else if (head == "<ConnectPassword>") {
        const std::string value = XMLCode::XmlReadValue(trimmed);
        // A password typed into the file by hand stands plain; the next save
        // seals it. A sealed one that the key does not open is lost.
        if (PasswordVault::isSealed(value))
            SetPassword(Vault().open(value).value_or(std::string()));
        else
            SetPassword(value);
    } else if (head == "<Connection_Password>") {
        const std::string value = XMLCode::XmlReadValue(trimmed);
        // An empty value means no lock and stays empty. A plain text is hashed at once, so
        // ConnectPass receives only the hash.
        if (PasswordVault::isLockHash(value) || value.empty())
            ConnectPass = value;
        else
            SetLockPassword(value);
    } else if (head == "<Connection_File>") {
        // From here on FilePath, and with it Save, goes to this file.
        ConnectFile = XMLCode::XmlReadValue(trimmed);
    } else if (head == "<EncodeOptions>") {
        EncodeOption = XMLCode::XmlReadValue(trimmed);
    }
}

void clsConnect::RemoveDuplicates()
{
    std::vector<Entry> kept;
    for (const Entry& e : entries_) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const Entry& k) {
            // The password is left out of the comparison, so when two files disagree on it, the
            // entry loaded first wins.
            return k.dll == e.dll && k.server == e.server && k.database == e.database && k.user == e.user;
        });
        if (!seen)
            kept.push_back(e);
    }
    // The order stays, but current_ is not adjusted and may now mean another entry.
    entries_ = std::move(kept);
}

void clsConnect::Save() const
{
    // XmlOpenFile returns an empty text on success and one starting with "Error" on failure;
    // stopping here leaves the old file as it is.
    if (XMLCode::XmlOpenFile(FilePath(), "ConnectionDoc").starts_with("Err"))
        return;
    XMLCode::XmlOpenTag("Connection_Settings");
    if (!ConnectPass.empty())
        XMLCode::XmlWriteElement("Connection_Password", ConnectPass);
    XMLCode::XmlWriteElement("EncodeOptions", EncodeOption);
    XMLCode::XmlCloseTag("Connection_Settings");
    for (const Entry& e : entries_) {
        XMLCode::XmlOpenTag("Connect");
        // An empty driver can be left out because AddNew gives an empty one when the group is read
        // back.
        if (!e.dll.empty())
            XMLCode::XmlWriteElement("ConnectDLL", e.dll);
        XMLCode::XmlWriteElement("ConnectServer", e.server);
        XMLCode::XmlWriteElement("ConnectDB", e.database);
        XMLCode::XmlWriteElement("ConnectUser", e.user);
        // Without a usable key the password is left out rather than written
        // in clear.
        XMLCode::XmlWriteElement("ConnectPassword", Vault().seal(e.password).value_or(std::string()));
        XMLCode::XmlCloseTag("Connect");
    }
    XMLCode::XmlCloseFile();
}

} // namespace viewer
