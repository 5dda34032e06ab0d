/*
 * Carries the main window's settings between the members of clsViewer and an XML file, using
 * XMLCode for the file work. Load hands the lines to ReadTags, which chooses the member by the
 * element at the head of the line. An element that does not occur in the file leaves its member
 * untouched, so Initialise has to run before Load if its defaults are to fill the gaps. Save
 * writes the elements under the same names, without the angle brackets.
 */
#include "viewer/clsViewer.h"

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/runtime/Text.h"
#include "viewer/Globals.h"
#include "viewer/XMLCode.h"

namespace viewer {

namespace {

// Rounds to the nearest whole number and holds the result within 32 bits, because casting a double
// beyond that range is undefined. A value of 3e9 becomes 2147483647. In the default rounding mode
// halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
std::int32_t wholeNumber(const std::string& text)
{
    const double n = std::nearbyint(rt::Val(text));
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(n);
}

} // namespace

void clsViewer::Initialise()
{
    sState = "Normal";
    sOption = "Folder";
    lTop = 840;
    lLeft = 3210;
    lWidth = 5370;
    lHeight = 2520;
    lCol0 = 3000;
    InstanceFolder = ProgramFolder() + "/Instance";
}

void clsViewer::Load(const std::string& path)
{
    XMLCode::ReadFile(path, [this](const std::string& line) { ReadTags(line); });
}

void clsViewer::ReadTags(const std::string& line)
{
    const std::string trimmed = XMLCode::TrimBlanks(line);
    const std::string head = XMLCode::Head(trimmed);
    if (head.empty())
        return;
    // Pairs a tag with the address of its member. A further number needs a row here and one in
    // Save under the same name, or it is lost between runs.
    const std::vector<std::pair<const char*, std::int32_t*>> numbers = {
        {"<Viewer-Top>", &lTop},           {"<Viewer-Left>", &lLeft},         {"<Viewer-Width>", &lWidth},
        {"<Viewer-Height>", &lHeight},     {"<Viewer-Col>", &lCol0},          {"<Viewer-Col1>", &lCol1},
        {"<Viewer-Col2>", &lCol2},         {"<Viewer-Col3>", &lCol3},         {"<Viewer-Col4>", &lCol4},
        {"<Viewer-Col5>", &lCol5},         {"<Viewer-ColDate>", &lColDate},   {"<Viewer-ColDesc>", &lColDesc},
        {"<Viewer-ColFile>", &lColFile},   {"<Viewer-ColDest>", &lColDest},   {"<Viewer-ColRun>", &lColRun},
    };
    if (head == "<Viewer-State>") {
        sState = XMLCode::XmlReadValue(trimmed);
    } else if (head == "<Viewer-Option>") {
        sOption = XMLCode::XmlReadValue(trimmed);
    } else if (head == "<InstanceFolder>") {
        const std::string folder = XMLCode::XmlReadValue(trimmed);
        // An empty element does not wipe the folder set earlier.
        if (!folder.empty())
            InstanceFolder = folder;
    } else if (head == "<Connection_File>") {
        ConnectionFile = XMLCode::XmlReadValue(trimmed);
    } else {
        for (const auto& [tag, member] : numbers)
            if (head == tag)
                *member = wholeNumber(XMLCode::XmlReadValue(trimmed));
    }
}

void clsViewer::Save(const std::string& path) const
{
    // A failed open comes back as text beginning with "Err"; the method then returns without
    // telling its caller.
    if (XMLCode::XmlOpenFile(path, "ViewerSettingsDoc").starts_with("Err"))
        return;
    XMLCode::XmlOpenTag("ViewerSettings");
    XMLCode::XmlWriteElement("Viewer-State", sState);
    XMLCode::XmlWriteElement("Viewer-Option", sOption);
    const std::vector<std::pair<const char*, std::int32_t>> numbers = {
        {"Viewer-Top", lTop},         {"Viewer-Left", lLeft},         {"Viewer-Width", lWidth},
        {"Viewer-Height", lHeight},   {"Viewer-Col", lCol0},          {"Viewer-Col1", lCol1},
        {"Viewer-Col2", lCol2},       {"Viewer-Col3", lCol3},         {"Viewer-Col4", lCol4},
        {"Viewer-Col5", lCol5},       {"Viewer-ColDate", lColDate},   {"Viewer-ColDesc", lColDesc},
        {"Viewer-ColFile", lColFile}, {"Viewer-ColDest", lColDest},   {"Viewer-ColRun", lColRun},
    };
    for (const auto& [tag, value] : numbers)
        XMLCode::XmlWriteElement(tag, std::to_string(value));
    if (!AppConnections.ConnectFile.empty())
        XMLCode::XmlWriteElement("Connection_File", AppConnections.ConnectFile);
    XMLCode::XmlWriteElement("InstanceFolder", InstanceFolder);
    XMLCode::XmlCloseTag("ViewerSettings");
    XMLCode::XmlCloseFile();
}

} // namespace viewer
