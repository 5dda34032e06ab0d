#pragma once
// The database backup: packs the database file into a zip archive on the
// removable medium, in the system backup folder (BackUp beside the
// database, made when missing) or in a picked folder, under a name typed by
// the person or proposed after the day (dd-mm-yyyy, then -2 up to -100).
// Once the archive is written the whole program ends, as the shop expects.
// It keeps its own message text, style, title and answer instead of the
// shared message variables, and forwards no function key.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"

namespace tools {

class FrmBackUp : public ui::Form {
public:
    FrmBackUp();

    ui::OptionButton OptSis{this, "OptSis"};
    ui::OptionButton OptA{this, "OptA"};
    ui::OptionButton OptOutro{this, "OptOutro"};
    ui::DriveList Drive{this, "Drive"};
    ui::DirList DirList{this, "DirList"};
    ui::Label LblNomeBck{this, "LblNomeBck"};
    ui::TextBox TxtNomeBck{this, "TxtNomeBck"};
    ui::CommandButton CmdIniciar{this, "CmdIniciar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtOrigem{this, "TxtOrigem"};
    ui::TextBox TxtDestino{this, "TxtDestino"};
    ui::ControlArray<ui::Label> Lbls{this, "Lbls"};
    ui::ControlArray<ui::Line> Lnes{this, "Lnes"};
    ui::Line Line1{this, "Line1"};
    ui::ControlArray<ui::Shape> Shps{this, "Shps"};

    // The archiver call: adds `origin` to the archive `destination` (add) or
    // restores the database from the archive (extract), then unloads the
    // window. Throws std::runtime_error when the archiver fails; the window
    // then stays.
    void WinZipIt(const std::string& origin, const std::string& destination, bool add);

    // The window's own last message box.
    std::string MessageText;
    std::int16_t MessageStyle = 0;
    std::string MessageTitle;
    std::int16_t MessageAnswer = 0;

private:
    void PrepareBackup(const std::string& databaseFolder);
    void ProposeName();
    void Start();
    void RunBackup();
    void DriveChange();
    void OpenPickedDrive();
    bool Unreadable(const std::string& folder) const;
    std::int16_t Mensagem(std::int16_t style, const std::string& text, const std::string& title);

    std::string archiverPath_;
    std::string disketteFolder_;
    std::string systemFolder_;
    std::int16_t depth_ = 0;
    std::vector<std::int16_t> remembered_ = std::vector<std::int16_t>(32768, 0);
};

} // namespace tools
