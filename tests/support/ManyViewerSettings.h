#pragma once
// Settings files of a shop that keeps more table mappings and logons than
// the viewer's editors show at once: `entries` of each, stored where the
// viewer reads them at its start.
#include <string>

#include "viewer/Globals.h"

namespace testsupport {

inline void StoreManyMapsAndLogons(int entries)
{
    viewer::AppTableMaps = viewer::clsMap();
    viewer::AppConnections = viewer::clsConnect();
    for (int i = 0; i < entries; ++i) {
        viewer::AppTableMaps.AddNew();
        viewer::AppTableMaps.SetOriginalTable("Velha" + std::to_string(i));
        viewer::AppTableMaps.SetNewTable("Nova" + std::to_string(i));
        viewer::AppConnections.AddNew();
        viewer::AppConnections.SetDLL("SQLite");
        viewer::AppConnections.SetServer("srv" + std::to_string(i));
        viewer::AppConnections.SetDatabase("Base");
        viewer::AppConnections.SetUser("user" + std::to_string(i));
    }
    viewer::AppTableMaps.Save();
    viewer::AppConnections.Save();
}

}  // namespace testsupport
