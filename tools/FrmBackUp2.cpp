/*
 * Builds the modal window that restores the program's database from a zip archive. The options,
 * the drive list and the folder list write a source folder into TxtOrigem and have ListBackups
 * show its archives; the selected entry and that folder together name the file to restore. Start
 * insists on a selection, and RunRestore asks two questions before WinZipIt replaces the database.
 * After a success the program ends. After a failure it reopens the database if that was closed,
 * and the window stays.
 */
#include "tools/FrmBackUp2.h"

#include <filesystem>

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "tools/Archiver.h"
#include "tools/BackupFiles.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// Initialised for its side effect, the registration of the window by name during static
// initialisation.
const bool registered = core::RegisterWindow("FrmBackUp2", [] { ui::form<FrmBackUp2>().show(ui::Modal); });

constexpr int KeyEnter = 13;
constexpr int KeySpace = 32;

// Locks the box and takes it out of the tab order, while a click still selects its whole text for
// copying.
void displayBox(ui::TextBox& box, const std::string& hint)
{
    box.setLocked(true);
    box.setTabStop(false);
    box.setBackColor(ui::colors::ButtonFace);
    box.setHint(hint);
    box.Click = [&box] { box.selectAll(); };
}

// The name of the program's database file.
std::string DatabaseFileName()
{
    // Taken from the path the program opens, not from the archive, so a restored file lands under
    // the name the program looks for.
    return fs::path(OpenDatabasePath()).filename().string();
}

} // namespace

FrmBackUp2::FrmBackUp2() : ui::Form("FrmBackUp2")
{
    setCaption("Restaurar BackUp do Sistema");
    setClientSize(6630, 4560);
    setKeyPreview(true);

    const char* captions[] = {"Origem", "Local:", "Destino", "Local:"};
    const int labelTops[] = {120, 420, 2880, 3180};
    // Even indexes are the frame headings at 240, odd ones the field labels indented to 360.
    for (int i = 0; i < 4; ++i) {
        ui::Label& l = Lbls.load(i);
        l.setCaption(captions[i]);
        l.move(i % 2 == 0 ? 240 : 360, labelTops[i], 720, 255);
    }
    // The lines lie on the bottom edges of the frames: 240 + 2640 = 2880 and 3000 + 900 = 3900.
    for (int i = 0; i < 2; ++i) {
        ui::Shape& s = Shps.load(i);
        s.move(120, i == 0 ? 240 : 3000, 6390, i == 0 ? 2640 : 900);
        ui::Line& l = Lnes.load(i);
        l.setEnds(120, i == 0 ? 2880 : 3900, 6510, i == 0 ? 2880 : 3900);
    }
    Line1.setEnds(3300, 780, 3300, 2760);

    TxtOrigem.move(1080, 390, 5280, 285);
    TxtOrigem.setText("/");
    displayBox(TxtOrigem, "Local de Origem do Banco de Dados");
    TxtDestino.move(1080, 3150, 5280, 285);
    TxtDestino.setText("/");
    displayBox(TxtDestino, "Local de Destino do Banco de Dados");
    LblNomeBck.setCaption("Nome:");
    LblNomeBck.move(360, 3540, 720, 255);
    TxtNome.move(1080, 3510, 2100, 285);
    TxtNome.setMaxLength(40);
    TxtNome.setText("Teste.mdb");
    displayBox(TxtNome, "Nome do BackUp");

    OptSis.setCaption("&Pasta de BackUp do Sistema");
    OptSis.setHint("Direciona o BackUp para a Pasta de BackUp do Sistema");
    OptSis.move(240, 810, 3000, 255);
    OptSis.setValue(true);
    OptA.setCaption("Na Unidade &A:\\");
    OptA.setHint("Direciona o BackUp para a Unidade A:\\  (Disquete)");
    OptA.move(240, 1110, 3000, 255);
    OptE.setCaption("&Selecionar Local:");
    OptE.move(240, 1410, 3000, 255);
    Drive.move(240, 1710, 2940, 315);
    Drive.setVisible(false);
    DirList.move(240, 2070, 2940, 690);
    DirList.setVisible(false);
    Label1.setCaption("&BackUps:");
    Label1.move(3420, 810, 1500, 255);
    // Only zip files are offered, which is the ending the backup window gives its archives.
    LstBackUp.setPattern("*.zip");
    LstBackUp.setHint("Listagem de BackUps");
    LstBackUp.move(3420, 1080, 2940, 1680);

    CmdIniciar.setCaption("Iniciar");
    CmdIniciar.setHint("Inicia o processo de BackUp");
    CmdIniciar.move(3900, 4020, 1215, 375);
    CmdFechar.setCaption("Fechar");
    CmdFechar.setHint("Fecha a Tela atual");
    CmdFechar.move(5220, 4020, 1215, 375);

    int order = 0;
    // The working controls get 0 to 7 in the order of use, the display boxes 8 to 10.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptSis, &OptA, &OptE, &Drive, &DirList, &LstBackUp,
                                                              &CmdIniciar, &CmdFechar})
        c->setTabIndex(order++);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtOrigem, &TxtDestino, &TxtNome})
        c->setTabIndex(order++);

    Load = [this] {
        centreOnScreen(200);
        // An unreadable drive leaves the folder list as it is; the window still opens, as the
        // system folder does not need it.
        try {
            DirList.setPath(WithTrailingSlash(Drive.drive()));
        } catch (const ui::Error&) {
        }
        PrepareRestore(core::DatabaseFolder());
    };

    KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::Key::Escape) {
            KeyCode = 0;
            unload();
        }
    };

    // An option that takes the focus is the chosen one and lists its folder.
    OptSis.GotFocus = [this] {
        // The option must be set before ListBackups runs, because ListBackups looks at the chosen
        // option to decide what to do with a folder it cannot list. The same order holds for the
        // other two options.
        if (!OptSis.value())
            OptSis.setValue(true);
        TxtOrigem.setText(systemFolder_);
        ListBackups(systemFolder_);
    };
    OptA.GotFocus = [this] {
        if (!OptA.value())
            OptA.setValue(true);
        TxtOrigem.setText(disketteFolder_);
        ListBackups(disketteFolder_);
    };
    OptE.GotFocus = [this] {
        if (!OptE.value())
            OptE.setValue(true);
        // Goes back to the drive itself, so the list shows its archives and not those of a
        // sub-folder picked earlier.
        TxtOrigem.setText(WithTrailingSlash(Drive.drive()));
        ListBackups(TxtOrigem.text());
    };
    OptSis.Click = [this] {
        Drive.setVisible(false);
        DirList.setVisible(false);
    };
    OptA.Click = [this] {
        Drive.setVisible(false);
        DirList.setVisible(false);
    };
    OptE.Click = [this] {
        Drive.setVisible(true);
        DirList.setVisible(true);
    };

    Drive.Change = [this] { DriveChange(); };
    // Each folder opened in the list becomes the source at once, and its archives are listed.
    DirList.Change = [this] {
        TxtOrigem.setText(WithTrailingSlash(DirList.path()));
        ListBackups(TxtOrigem.text());
    };

    // Makes a key handler that sends Enter on to the given control. That control is held by
    // reference, which works because the ones passed are members of this form. One that is hidden
    // or disabled is left alone, such as the start button when no archiver was found; the key is
    // used up all the same.
    auto enterTo = [](ui::Control& next) {
        return [&next](int& KeyAscii) {
            if (KeyAscii == KeyEnter) {
                KeyAscii = 0;
                if (next.usable())
                    next.setFocus();
            }
        };
    };
    OptSis.KeyPress = enterTo(LstBackUp);
    OptA.KeyPress = enterTo(LstBackUp);
    OptE.KeyPress = enterTo(Drive);
    Drive.KeyPress = enterTo(DirList);
    LstBackUp.KeyPress = enterTo(CmdIniciar);
    DirList.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == KeyEnter) {
            KeyAscii = 0;
            LstBackUp.setFocus();
        } else if (KeyAscii == KeySpace) {
            KeyAscii = 0;
            OpenFolderEntry(DirList, Drive.drive(), depth_, remembered_);
        }
    };

    CmdIniciar.Click = [this] { Start(); };
    CmdFechar.Click = [this] { unload(); };
}

std::int16_t FrmBackUp2::Mensagem(std::int16_t style, const std::string& text, const std::string& title)
{
    MessageStyle = style;
    MessageText = text;
    MessageTitle = title;
    MessageAnswer = static_cast<std::int16_t>(ui::MsgBox(MessageText, MessageStyle, MessageTitle));
    return MessageAnswer;
}

// Sets the folders and looks for the unpacking program; the listing is left to the handlers of the
// options. A missing database is no obstacle here, as a restore can bring it back, so only the
// name shown changes.
void FrmBackUp2::PrepareRestore(const std::string& databaseFolder)
{
    try {
        const std::string folder = WithTrailingSlash(databaseFolder);
        std::error_code ec;
        const bool found = fs::is_regular_file(OpenDatabasePath(), ec);
        // For display only: the file written by a restore is named by DatabaseFileName, not by
        // this box.
        TxtNome.setText(found ? DatabaseFileName() : "Arquivo.mdb");
        TxtDestino.setText(folder);
        disketteFolder_ = DisketteFolder();
        systemFolder_ = folder + "BackUp/";
        archiverPath_ = Archiver::Find(Archiver::UnzipProgram);
        if (archiverPath_.empty()) {
            Mensagem(48, ArchiverMissingMessage(Archiver::UnzipProgram), CompanyTitle);
            // Without the unpacking program the archives can still be looked at, but not restored.
            CmdIniciar.setEnabled(false);
        }
    } catch (const std::exception& e) {
        Mensagem(48, std::string("Erro: ") + "\n" + e.what(), CompanyTitle);
        ui::End();
    }
}

// Shows the archives of a folder and handles a folder that cannot be listed according to the
// chosen option: the system folder is created, for the others the person is asked.
void FrmBackUp2::ListBackups(const std::string& path)
{
    bool made = false;
    for (;;) {
        const std::string folder = WithTrailingSlash(path);
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        try {
            // A path that is already set is read again, so archives added since the last listing
            // appear.
            if (LstBackUp.path() == folder)
                LstBackUp.refresh();
            else
                LstBackUp.setPath(folder);
            ui::setMousePointer(ui::MousePointer::Default);
            return;
        } catch (const ui::Error&) {
            // The pointer goes back to normal before any question is shown.
            ui::setMousePointer(ui::MousePointer::Default);
        }
        if (OptSis.value()) {
            // The system backup folder is made when missing, once: a folder
            // that cannot be made or listed leaves the list as it is.
            if (made)
                return;
            // Allows one creation and one more attempt: if the second listing fails too, the test
            // above ends the loop without a message.
            made = true;
            std::error_code ec;
            fs::create_directories(folder, ec);
            if (ec)
                return;
            continue;
        }
        if (Mensagem(21, DiskMessage(folder), AttentionTitle) == ui::mb::Retry)
            continue;
        if (OptA.value()) {
            // The focus runs the GotFocus handler of OptSis, which lists the system folder through
            // a new call of this method.
            OptSis.setFocus();
        } else if (OptE.value()) {
            // For a picked drive the way out is the first drive listed, or "/" when there is none.
            const std::string root = Drive.drives().empty() ? "/" : Drive.drives().front();
            if (Drive.drive() != root)
                Drive.setDrive(root);
            OptE.setFocus();
        }
        return;
    }
}

// Makes the chosen drive the source and lists its archives. ListBackups handles a file list error
// itself, so the Retry question here is about the folder list.
void FrmBackUp2::DriveChange()
{
    for (;;) {
        TxtOrigem.setText(WithTrailingSlash(Drive.drive()));
        try {
            DirList.setPath(TxtOrigem.text());
            ListBackups(TxtOrigem.text());
            return;
        } catch (const ui::Error&) {
            if (Mensagem(21, DiskMessage(TxtOrigem.text()), AttentionTitle) == ui::mb::Retry) {
                // Reads the drives again before the next attempt, so a medium inserted meanwhile
                // can be found.
                Drive.refresh();
                continue;
            }
            const std::string root = Drive.drives().empty() ? "/" : Drive.drives().front();
            if (Drive.drive() != root)
                Drive.setDrive(root);
            DirList.setListIndex(-1);
            // The remembered positions belong to the drive given up, so counting starts again at
            // the top.
            depth_ = 0;
            return;
        } catch (const std::exception& e) {
            Mensagem(48, std::string(UnexpectedFailureText) + "\n" + e.what(), CompanyTitle);
            return;
        }
    }
}

void FrmBackUp2::Start()
{
    // A negative index means that no entry is selected, and RunRestore would have no file name for
    // the archive path.
    if (LstBackUp.listIndex() < 0) {
        Mensagem(16, "Você deve selecionar algum BackUp na lista ao lado.", AttentionTitle);
        LstBackUp.setFocus();
        return;
    }
    RunRestore();
}

void FrmBackUp2::RunRestore()
{
    // Declining here keeps the window and the selection, while declining the question about the
    // terminals closes the window. Neither has touched the database by then.
    if (Mensagem(52, "Você tem certeza que deseja fazer a RESTAURAÇÃO DO BACKUP?", AttentionTitle) != ui::mb::Yes)
        return;
    const std::string archive = WithTrailingSlash(TxtOrigem.text()) + LstBackUp.fileName();
    std::string target = TxtDestino.text();
    // The box holds the folder with its slash: "/data/shop/" is passed on as "/data/shop", and
    // WinZipIt adds the slash again before the file name.
    if (!target.empty() && target.back() == '/')
        target.pop_back();
    if (Mensagem(52, TerminalsQuestion, AttentionTitle) != ui::mb::Yes) {
        unload();
        return;
    }
    try {
        WinZipIt(target, archive, false);
    } catch (const std::exception& e) {
        // The old file is still in place: the program goes on with it.
        if (!core::AppDatabase.isOpen()) {
            try {
                // A failure to reopen is swallowed, so that the message below reports the error
                // that stopped the restore.
                core::OpenSystemDatabase();
            } catch (const std::exception&) {
            }
        }
        Mensagem(48, std::string(UnexpectedFailureText) + "\n" + e.what(), CompanyTitle);
        return;
    }
    // The file it replaced is named, so a wrong archive can be undone.
    Mensagem(64, "O BackUp foi restaurado.\nO banco de dados substituído foi guardado em '" + keptCopy_ + "'.",
             AttentionTitle);
    ui::End();
}

// `destination` is the archive in both directions; `origin` is the file to pack when adding and
// the target folder when restoring. Only a restore sets keptCopy_, the name that RunRestore shows
// afterwards.
void FrmBackUp2::WinZipIt(const std::string& origin, const std::string& destination, bool add)
{
    if (add)
        Archiver::Add(destination, origin);
    else
        keptCopy_ = RestoreDatabaseFile(destination, WithTrailingSlash(origin) + DatabaseFileName());
    // Skipped when the archiver call throws, so the window stays open. RunRestore still reads
    // keptCopy_ after this, so unloading must leave the form object alive.
    unload();
}

} // namespace tools
