#pragma once
// The database restore: lists the zip archives of the system backup folder
// (made when missing), of the removable medium or of a picked folder, and
// puts the database held in the chosen one in place of the database file;
// then the whole program ends. The old file is replaced only once the
// archive's database has been extracted beside it and checked, so a failed
// restore loses nothing. It keeps its own message text, style, title and
// answer, and forwards no function key.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"

namespace tools {

class FrmBackUp2 : public ui::Form {
public:
    FrmBackUp2();

    ui::OptionButton OptSis{this, "OptSis"};
    ui::OptionButton OptA{this, "OptA"};
    ui::OptionButton OptE{this, "OptE"};
    ui::DriveList Drive{this, "Drive"};
    ui::DirList DirList{this, "DirList"};
    ui::Label Label1{this, "Label1"};
    ui::FileList LstBackUp{this, "LstBackUp"};
    ui::CommandButton CmdIniciar{this, "CmdIniciar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};
    ui::TextBox TxtOrigem{this, "TxtOrigem"};
    ui::TextBox TxtDestino{this, "TxtDestino"};
    ui::Label LblNomeBck{this, "LblNomeBck"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::ControlArray<ui::Label> Lbls{this, "Lbls"};
    ui::ControlArray<ui::Line> Lnes{this, "Lnes"};
    ui::Line Line1{this, "Line1"};
    ui::ControlArray<ui::Shape> Shps{this, "Shps"};

    // The archiver call: restores the database of the archive `destination`
    // into the folder `origin` (extract), or adds `origin` to the archive
    // (add); then unloads the window. Throws std::runtime_error when a step
    // fails; the database file is then unchanged and the window stays.
    void WinZipIt(const std::string& origin, const std::string& destination, bool add);

    // The window's own last message box.
    std::string MessageText;
    std::int16_t MessageStyle = 0;
    std::string MessageTitle;
    std::int16_t MessageAnswer = 0;

private:
    void PrepareRestore(const std::string& databaseFolder);
    void ListBackups(const std::string& path);
    void Start();
    void RunRestore();
    void DriveChange();
    std::int16_t Mensagem(std::int16_t style, const std::string& text, const std::string& title);

    std::string archiverPath_;
    std::string keptCopy_;   // the dated copy the last restore kept
    std::string disketteFolder_;
    std::string systemFolder_;
    std::int16_t depth_ = 0;
    std::vector<std::int16_t> remembered_ = std::vector<std::int16_t>(32768, 0);
};

} // namespace tools
