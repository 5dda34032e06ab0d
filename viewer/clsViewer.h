#pragma once
// The main window's place, size, state and column width, and the folder of
// report instances. Kept in "Viewer.XML": <ViewerSettingsDoc><ViewerSettings>
// with one element per member, "Connection_File" when the logons live in a
// connection file of the user's choice, and "InstanceFolder".
#include <cstdint>
#include <string>

namespace viewer {

class clsViewer {
public:
    static constexpr const char* FileName = "Viewer.XML";

    std::string sState;    // "Normal", "Min" or "Max"
    std::string sOption;   // carried through the file
    std::int32_t lTop = 0, lLeft = 0, lWidth = 0, lHeight = 0;
    std::int32_t lCol0 = 0;
    // Carried through the file; nothing else uses them.
    std::int32_t lCol1 = 0, lCol2 = 0, lCol3 = 0, lCol4 = 0, lCol5 = 0;
    std::int32_t lColDate = 0, lColDesc = 0, lColFile = 0, lColDest = 0, lColRun = 0;
    // Without a trailing "/".
    std::string InstanceFolder;
    // The connection file read from the file ("Connection_File"): the one
    // last chosen with Save As in the logon editor. Saving writes the
    // connection file in use (AppConnections.ConnectFile).
    std::string ConnectionFile;

    // The defaults: a normal window at 3210, 840 of 5370 x 2520 twips, a
    // column of 3000 twips, and the folder "Instance" in the settings folder.
    void Initialise();
    // Reads the file over the current values; a missing file changes nothing.
    void Load(const std::string& path);
    void Save(const std::string& path) const;

private:
    void ReadTags(const std::string& line);
};

} // namespace viewer
