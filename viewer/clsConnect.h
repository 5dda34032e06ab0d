#pragma once
// The stored database logons of report tables: for each driver, server and
// database, the user and password to log the tables on with. Kept in a
// connection file, by default "Connect.xml" in the settings folder:
//
//   <ConnectionDoc>
//   <Connection_Settings>
//   <Connection_Password>lock password hash</Connection_Password>   (only when locked)
//   <EncodeOptions>Yes</EncodeOptions>
//   </Connection_Settings>
//   <Connect>
//   <ConnectDLL>..</ConnectDLL> (only when not empty) <ConnectServer>..</ConnectServer>
//   <ConnectDB>..</ConnectDB> <ConnectUser>..</ConnectUser> <ConnectPassword>sealed</ConnectPassword>
//   </Connect>
//   </ConnectionDoc>
//
// Passwords are held plain in memory only. In the file every logon password
// is sealed with the user's key (PasswordVault), whatever EncodeOption says,
// and the lock password is kept as a hash, never as text that opens back.
//
// The list grows with every server met. The settings group comes before the
// entries and the file carries no count, so a build that kept a fixed number
// of logons still reads the lock and the first entries of a longer file.
#include <string>
#include <vector>

namespace viewer {

class clsConnect {
public:
    static constexpr const char* FileName = "Connect.xml";

    // The connection file in use when it is not the default.
    std::string ConnectFile;
    // The lock of the logon settings, as a hash; empty when there is none.
    std::string ConnectPass;
    // "Yes" (the default) masks the passwords in the logon editor. Carried
    // through the file; passwords are sealed in the file either way.
    std::string EncodeOption = "Yes";

    // Adds an empty entry and makes it current.
    void AddNew();
    // Empties the entries; the three settings stay.
    void Clear();
    // Removes an entry; a number outside the list changes nothing. The
    // current number is not changed.
    void Delete(int index);
    int Count() const { return static_cast<int>(entries_.size()); }
    // The first entry with exactly these three texts (letter case counting)
    // becomes current; false, and no current entry, when there is none.
    bool Find(const std::string& fDLL, const std::string& fServer, const std::string& fDBName);
    void Locate(int index);

    std::string DLL() const { return current() ? current()->dll : std::string(); }
    std::string Server() const { return current() ? current()->server : std::string(); }
    std::string Database() const { return current() ? current()->database : std::string(); }
    std::string User() const { return current() ? current()->user : std::string(); }
    std::string Password() const { return current() ? current()->password : std::string(); }
    void SetDLL(std::string v);
    void SetServer(std::string v);
    void SetDatabase(std::string v);
    void SetUser(std::string v);
    void SetPassword(std::string v);

    // Locks the logon settings with a password (stored as its hash).
    void SetLockPassword(const std::string& plain);
    // True when the answer is the lock password.
    bool CheckLockPassword(const std::string& answer) const;

    // Adds the entries of a connection file and takes over its settings.
    void Load(const std::string& path);
    // Drops the later of entries with the same driver, server, database and
    // user, as reading one connection file after another may give.
    void RemoveDuplicates();
    // Writes the whole list to the connection file in use.
    void Save() const;
    // ConnectFile, or "Connect.xml" in the settings folder.
    std::string FilePath() const;

private:
    struct Entry {
        std::string dll, server, database, user, password;
    };
    void ReadTags(const std::string& line);
    const Entry* current() const;
    Entry* current();

    std::vector<Entry> entries_;
    int current_ = 0;
};

} // namespace viewer
