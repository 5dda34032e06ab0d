/*
 * Builds the modal window that packs the open database into a zip archive and ends the program
 * once that is done. Loading fills the source boxes and both standing destination folders and
 * checks for the archiver. The options, the drive list and the folder list then do little more
 * than write a folder into TxtDestino, and the name proposal and the backup run read it back from
 * there. Start checks the typed name, RunBackup settles the remaining questions and WinZipIt does
 * the packing. A failed run is reported in a message box and leaves the window open.
 */
#include "tools/FrmBackUp.h"

#include <filesystem>

#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "tools/Archiver.h"
#include "tools/BackupFiles.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// The variable is there for the side effect of its initialiser: the window is registered by name
// during static initialisation, and the form is not touched until the lambda runs.
const bool registered = core::RegisterWindow("FrmBackUp", [] { ui::form<FrmBackUp>().show(ui::Modal); });

constexpr int KeyEnter = 13;
constexpr int KeySpace = 32;

// Two digits, for the day and month of the proposed name.
std::string twoDigits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Makes a text box show a value without taking input. It keeps its text selectable, so a click
// marks the whole path for copying. The handler holds the box by reference, so the box must live
// as long as its own Click handler, which holds for members of the form.
void displayBox(ui::TextBox& box, const std::string& hint)
{
    box.setLocked(true);
    box.setTabStop(false);
    box.setBackColor(ui::colors::ButtonFace);
    box.setHint(hint);
    box.Click = [&box] { box.selectAll(); };
}

} // namespace

FrmBackUp::FrmBackUp() : ui::Form("FrmBackUp")
{
    setCaption("Fazer BackUp do Sistema");
    setClientSize(6630, 4560);
    setKeyPreview(true);

    const char* captions[] = {"Origem", "Nome:", "Local:", "Destino", "Local:"};
    const int labelTops[] = {120, 420, 840, 1380, 1680};
    // Labels 0 and 3 head the two frames and stand at 240; the field labels between them are
    // indented to 360.
    for (int i = 0; i < 5; ++i) {
        ui::Label& l = Lbls.load(i);
        l.setCaption(captions[i]);
        l.move(i == 0 || i == 3 ? 240 : 360, labelTops[i], 720, 255);
    }
    // Each line lies on the bottom edge of its frame: 240 + 1080 = 1320 for the source frame and
    // 1500 + 2400 = 3900 for the destination frame. Moving or resizing a frame means moving its
    // line too.
    for (int i = 0; i < 2; ++i) {
        ui::Shape& s = Shps.load(i);
        s.move(120, i == 0 ? 240 : 1500, 6390, i == 0 ? 1080 : 2400);
        ui::Line& l = Lnes.load(i);
        l.setEnds(120, i == 0 ? 1320 : 3900, 6510, i == 0 ? 1320 : 3900);
    }
    Line1.setEnds(3300, 1620, 3300, 3780);

    TxtNome.move(1080, 390, 5280, 285);
    // A placeholder until PrepareBackup puts in the name of the open database, or empties the box
    // when there is none.
    TxtNome.setText("*.Mdb");
    displayBox(TxtNome, "Nome do Banco de Dados");
    TxtOrigem.move(1080, 810, 5280, 285);
    TxtOrigem.setText("/");
    displayBox(TxtOrigem, "Local de Origem do Banco de Dados");
    TxtDestino.setMultiLine(true);
    TxtDestino.move(1080, 1650, 2100, 615);
    TxtDestino.setText("/");
    displayBox(TxtDestino, "Local de Destino do Banco de Dados");

    OptSis.setCaption("&Pasta de BackUp do Sistema");
    OptSis.setHint("Direciona o BackUp para a Pasta de BackUp do Sistema");
    OptSis.move(3420, 1650, 3000, 255);
    // Agrees with the folder that PrepareBackup writes into TxtDestino. RunBackup also reads this
    // option to decide whether it may create the folder.
    OptSis.setValue(true);
    OptA.setCaption("Na Unidade &A:\\");
    OptA.setHint("Direciona o BackUp para a Unidade A:\\  (Disquete)");
    OptA.move(3420, 1950, 3000, 255);
    OptOutro.setCaption("&Selecionar Local:");
    OptOutro.move(3420, 2250, 3000, 255);
    Drive.move(3420, 2550, 3000, 315);
    Drive.setVisible(false);
    DirList.move(3420, 2910, 3000, 870);
    DirList.setVisible(false);

    LblNomeBck.setCaption("&Nome:");
    LblNomeBck.move(360, 2400, 720, 255);
    TxtNomeBck.move(1080, 2370, 2100, 285);
    TxtNomeBck.setMaxLength(40);
    TxtNomeBck.setHint("Nome do BackUp");

    CmdIniciar.setCaption("Iniciar");
    CmdIniciar.setHint("Inicia o processo de BackUp");
    CmdIniciar.move(3900, 4020, 1215, 375);
    CmdFechar.setCaption("Fechar");
    CmdFechar.setHint("Fecha a Tela atual");
    CmdFechar.move(5220, 4020, 1215, 375);

    int order = 0;
    // Both lists share one counter: the controls the person works with get 0 to 7 in the order of
    // use, the three display boxes 8 to 10.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptSis, &OptA, &OptOutro, &Drive, &DirList,
                                                              &TxtNomeBck, &CmdIniciar, &CmdFechar})
        c->setTabIndex(order++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtNome, &TxtOrigem, &TxtDestino})
        c->setTabIndex(order++);

    Load = [this] {
        centreOnScreen(200);
        // A drive that cannot be read must not keep the window from opening, since the default
        // destination does not depend on the folder list.
        try {
            DirList.setPath(Drive.drive());
        } catch (const ui::Error&) {
        }
        PrepareBackup(core::DatabaseFolder());
    };

    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };

    // The destination always ends with the separator.
    TxtDestino.Change = [this] {
        // If setText raises Change again, the second pass finds the slash and stops. "/mnt/usb"
        // becomes "/mnt/usb/", and an empty text becomes "/".
        if (TxtDestino.text().empty() || TxtDestino.text().back() != '/')
            TxtDestino.setText(TxtDestino.text() + "/");
    };

    // An option that takes the focus is the chosen one, as the arrow keys
    // choose it in an option group.
    OptSis.GotFocus = [this] {
        // Written even when the option is already chosen, so coming back to it drops a folder
        // picked elsewhere. The value comes from PrepareBackup, which has to run first.
        TxtDestino.setText(systemFolder_);
        if (!OptSis.value())
            OptSis.setValue(true);
    };
    OptA.GotFocus = [this] {
        TxtDestino.setText(disketteFolder_);
        if (!OptA.value())
            OptA.setValue(true);
    };
    OptOutro.GotFocus = [this] {
        if (!OptOutro.value())
            OptOutro.setValue(true);
        // Starts again from the drive itself, so a sub-folder picked earlier is given up when the
        // focus returns here.
        OpenPickedDrive();
    };
    // The Click handlers only show or hide the drive and folder lists; the destination text is the
    // work of the GotFocus handlers.
    OptSis.Click = [this] {
        Drive.setVisible(false);
        DirList.setVisible(false);
    };
    OptA.Click = [this] {
        Drive.setVisible(false);
        DirList.setVisible(false);
    };
    OptOutro.Click = [this] {
        Drive.setVisible(true);
        DirList.setVisible(true);
    };

    Drive.Change = [this] { DriveChange(); };
    // The path may come without a final slash; the Change handler of TxtDestino adds it.
    DirList.Change = [this] { TxtDestino.setText(DirList.path()); };

    OptSis.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            TxtNomeBck.setFocus();
        }
    };
    OptA.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            TxtNomeBck.setFocus();
        }
    };
    // Enter takes the longer way here, through the drive and the folder list, before it reaches
    // the name box.
    OptOutro.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            Drive.setFocus();
        }
    };
    Drive.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            DirList.setFocus();
        }
    };
    DirList.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            TxtNomeBck.setFocus();
        } else if (KeyAscii == KeySpace) {
            // Space opens the highlighted sub-folder and remembers where it
            // stood, so that the way back can highlight it again.
            KeyAscii = 0;
            OpenFolderEntry(DirList, Drive.drive(), depth_, remembered_);
        }
    };

    // Selects the whole name, so that typing replaces it.
    TxtNomeBck.GotFocus = [this] {
        TxtNomeBck.setSelStart(0);
        TxtNomeBck.setSelLength(TxtNomeBck.length());
    };
    TxtNomeBck.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            ProposeName();
        }
    };

    CmdIniciar.Click = [this] { Start(); };
    CmdFechar.Click = [this] { unload(); };
}

// Keeps the last message and its answer in the form's own fields and returns the answer. Callers
// compare it with Retry after style 21 and with Yes after styles 52 and 308, so a changed style
// must still offer that button.
std::int16_t FrmBackUp::Mensagem(std::int16_t style, const std::string& text, const std::string& title)
{
    MessageStyle = style;
    MessageText = text;
    MessageTitle = title;
    MessageAnswer = static_cast<std::int16_t>(ui::MsgBox(MessageText, MessageStyle, MessageTitle));
    return MessageAnswer;
}

void FrmBackUp::PrepareBackup(const std::string& databaseFolder)
{
    try {
        // The open database, by its path: another file of the folder (an
        // older copy) is never what gets archived.
        std::string folder = WithTrailingSlash(databaseFolder);
        std::string database;
        std::error_code ec;
        const fs::path open = OpenDatabasePath();
        // The error_code overload returns false instead of throwing, so a path that cannot be
        // queried counts as no database.
        if (fs::is_regular_file(open, ec)) {
            database = open.filename().string();
            // The folder of the open file takes the place of the one passed in. For
            // "/data/shop/Loja.mdb" the name is "Loja.mdb", the source "/data/shop/" and the
            // destination "/data/shop/BackUp/".
            folder = WithTrailingSlash(open.parent_path().string());
        }
        if (!database.empty()) {
            TxtNome.setText(database);
            TxtOrigem.setText(folder);
            TxtDestino.setText(folder + "BackUp/");
            disketteFolder_ = DisketteFolder();
            // Must keep its final slash, because Unreadable compares it as text with a path that
            // has one.
            systemFolder_ = folder + "BackUp/";
        } else {
            TxtNome.setText("");
            TxtOrigem.setText("");
            TxtDestino.setText("");
            Mensagem(48, "Não foi encontrado nenhum banco de dados no diretório do sistema.", CompanyTitle);
            CmdIniciar.setEnabled(false);
        }
        // Checked even when no database was found, so both messages can appear one after the
        // other. Either one disables the start button.
        archiverPath_ = Archiver::Find(Archiver::ZipProgram);
        if (archiverPath_.empty()) {
            Mensagem(48, ArchiverMissingMessage(Archiver::ZipProgram), CompanyTitle);
            CmdIniciar.setEnabled(false);
        }
    } catch (const std::exception& e) {
        Mensagem(48, std::string("Erro: ") + "\n" + e.what(), CompanyTitle);
        ui::End();
    }
}

bool FrmBackUp::Unreadable(const std::string& folder) const
{
    // The system backup folder is made when missing; any other destination
    // that is not there (no medium in the drive) cannot be written to.
    std::error_code ec;
    // The system folder passes even when it is missing, because RunBackup creates it later. The
    // comparison is by spelling: the same folder written another way is treated as an ordinary
    // destination and must exist.
    return WithTrailingSlash(folder) != systemFolder_ && !fs::is_directory(folder, ec);
}

// Tries the drive once without a message. On failure DriveChange tries again, and only a second
// failure brings up the question.
void FrmBackUp::OpenPickedDrive()
{
    TxtDestino.setText(WithTrailingSlash(Drive.drive()));
    try {
        DirList.setPath(TxtDestino.text());
    } catch (const ui::Error&) {
        DriveChange();
    }
}

// Points the destination and the folder list at the drive, and goes round again for as long as the
// person answers Retry.
void FrmBackUp::DriveChange()
{
    for (;;) {
        TxtDestino.setText(WithTrailingSlash(Drive.drive()));
        try {
            DirList.setPath(TxtDestino.text());
            return;
        } catch (const ui::Error&) {
            if (Mensagem(21, DiskMessage(TxtDestino.text()), AttentionTitle) == ui::mb::Retry) {
                // The drive list is read again first, so a medium put in meanwhile can be seen by
                // the next attempt.
                Drive.refresh();
                continue;
            }
            // Giving up falls back to the first drive listed, or to "/" when the list is empty.
            // The drive is set only when it differs, which avoids a needless change.
            const std::string root = Drive.drives().empty() ? "/" : Drive.drives().front();
            if (Drive.drive() != root)
                Drive.setDrive(root);
            TxtDestino.setText(WithTrailingSlash(root));
            DirList.setListIndex(-1);
            // The remembered positions belong to the tree just left, so the depth starts again at
            // the top.
            depth_ = 0;
            return;
        } catch (const std::exception& e) {
            Mensagem(48, std::string(UnexpectedFailureText) + "\n" + e.what(), CompanyTitle);
            return;
        }
    }
}

// Fills the name only when it is empty, so a typed name is kept, then moves on to the start
// button. The loop repeats only for a Retry on a destination that is not there.
void FrmBackUp::ProposeName()
{
    for (;;) {
        if (TxtNomeBck.text().empty()) {
            const std::string destination = WithTrailingSlash(TxtDestino.text());
            if (Unreadable(destination)) {
                if (Mensagem(21, DiskMessage(destination), AttentionTitle) == ui::mb::Retry)
                    continue;
                // Taking the focus runs the option's GotFocus handler, which puts the system
                // folder back as the destination.
                OptSis.setFocus();
                return;
            }
            const rt::Date today = rt::today();
            const std::string day =
                twoDigits(today.day()) + "-" + twoDigits(today.month()) + "-" + std::to_string(today.year());
            std::string candidate;
            try {
                // Takes the first free name: on 5 March 2024 that is "05-03-2024", or
                // "05-03-2024-2" when that zip exists. If all hundred are taken the "-100" name
                // stays, and RunBackup asks before updating that archive.
                for (int i = 1; i <= 100; ++i) {
                    candidate = i == 1 ? day : day + "-" + std::to_string(i);
                    if (!fs::exists(destination + candidate + ".zip"))
                        break;
                }
            } catch (const std::exception&) {
                // When the folder cannot be queried the name stays empty and the focus does not
                // move on.
                return;
            }
            TxtNomeBck.setText(candidate);
        }
        // PrepareBackup may have disabled the button; the focus then stays in the name box.
        if (CmdIniciar.usable())
            CmdIniciar.setFocus();
        return;
    }
}

void FrmBackUp::Start()
{
    const std::string& name = TxtNomeBck.text();
    // Trim serves only this test; the name goes into the file name as it was typed.
    if (rt::Trim(name).empty()) {
        Mensagem(16, "Você deve digitar o nome do BackUp.", AttentionTitle);
        TxtNomeBck.setFocus();
        return;
    }
    // A slash would turn part of the name into a folder of the archive path that RunBackup builds.
    if (name.find_first_of("|\\/") != std::string::npos) {
        Mensagem(16, "Você digitou alguns caracteres inválidos.", AttentionTitle);
        TxtNomeBck.setFocus();
        return;
    }
    RunBackup();
}

// Asks and checks in a fixed order: destination there, existing archive, system folder, other
// terminals. The paths are built anew on each turn, and only a Retry leads to another turn.
void FrmBackUp::RunBackup()
{
    for (;;) {
        try {
            const std::string source = WithTrailingSlash(TxtOrigem.text()) + TxtNome.text();
            const std::string destination = WithTrailingSlash(TxtDestino.text());
            const std::string archive = destination + TxtNomeBck.text() + ".zip";
            if (Unreadable(destination)) {
                if (Mensagem(21, DiskMessage(destination), AttentionTitle) == ui::mb::Retry)
                    continue;
                OptSis.setFocus();
                return;
            }
            if (fs::exists(archive)) {
                const std::string question =
                    "Já existe um BackUp com mesmo nome e local. Deseja atualizar o BackUp existente?\n"
                    "( Recomendável <<Não>> atualizar )";
                if (Mensagem(308, question, AttentionTitle) != ui::mb::Yes) {
                    TxtNomeBck.setFocus();
                    return;
                }
            }
            // Comes after the question about an existing archive, so going back to change the name
            // creates no folder. Missing parent folders are made as well.
            if (OptSis.value() && !fs::is_directory(destination))
                fs::create_directories(destination);
            if (Mensagem(52, TerminalsQuestion, AttentionTitle) != ui::mb::Yes) {
                unload();
                return;
            }
            // Throws when the packing fails, which skips the end of the program below and leads to
            // the message.
            WinZipIt(source, archive, true);
        } catch (const std::exception& e) {
            Mensagem(48, std::string(UnexpectedFailureText) + "\n" + e.what(), CompanyTitle);
            return;
        }
        // The archive is written: the program ends, as after every backup.
        ui::End();
    }
}

// The archive is always `destination`, in both directions. `origin` is the database file when
// adding but the folder to restore into when extracting, where the name of the open database is
// appended.
void FrmBackUp::WinZipIt(const std::string& origin, const std::string& destination, bool add)
{
    if (add)
        BackUpDatabaseFile(origin, destination);
    else
        RestoreDatabaseFile(destination, WithTrailingSlash(origin) + fs::path(OpenDatabasePath()).filename().string());
    // Reached only when nothing was thrown, so a failure leaves the window open.
    unload();
}

} // namespace tools
