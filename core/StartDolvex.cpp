#include "core/StartDolvex.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/FirstStart.h"
#include "core/FrmPrimeiroAcesso.h"
#include "core/FrmSenha.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/SystemDatabase.h"
#include "platform/db/Error.h"
#include "platform/report/ReportFiles.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

void ReportUnopenableDatabase(const db::Error& error)
{
    // The clerk reads what failed, never where the file lies on this
    // computer; the error log beside the file keeps the engine's own words.
    ShowMessage(16, "Atenção!!! Não foi possível abrir o banco de dados.\r" + std::string("Erro ") +
                        std::to_string(error.number()) + ": " + error.what() + ".\r" +
                        "Verifique o arquivo e entre novamente. O programa será encerrado.");
}

namespace {

// Whether the program may write `path`: marked writable and granted to this
// user. A file marked read-only counts as such even for an administrator.
bool Writable(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

void ReportReadOnlyDatabase()
{
    ShowMessage(48, "Atenção!!! O banco de dados " + DatabasePath() +
                        " ou a sua pasta está somente para leitura.\r"
                        "Nenhuma venda ou cadastro poderá ser gravado até que a permissão de gravação seja dada.");
}

void StartDolvex(const std::filesystem::path& folder)
{
    DatabaseDirectory = folder.string();
    // The database engine's own words and the failing statement go here, for
    // whoever looks after the shop's computers; the clerk sees a sentence.
    db::setErrorLog((folder / ErrorLogName).string());
    // The station is known before any window: a start that has to wait for
    // another program of this user's (holding the station's folder) says why.
    SetStateFolderWaitNotice([](const std::string& text) { ShowMessage(48, text); });
    StationId();
    SetStateFolderWaitNotice(nullptr);
    FrmPrimeiroAcesso* firstStart = nullptr;
    if (!DatabaseExists(folder)) {
        firstStart = &ui::form<FrmPrimeiroAcesso>();
        firstStart->Pasta = folder;
        // It hides itself once the database is made, so that it is not the
        // last window going away (which would end the program) before the
        // login is up; cancelling unloads it and the program ends.
        firstStart->show(ui::Modal);
        if (!firstStart->Criado)
            ui::End();
    }
    // Said now, not at the first sale that cannot be stored.
    if (!Writable(folder) || !Writable(core::DatabasePath(folder)))
        ReportReadOnlyDatabase();
    try {
        // Brings an older file's tables up to date before any window reads them.
        OpenDatabaseFile(folder);
    } catch (const db::Error& e) {
        ReportUnopenableDatabase(e);
        ui::End();
    }
    // Every start puts beside the database the report files this build ships:
    // those the folder lacks (a new install, or an upgrade that adds reports)
    // and, over a copy the shop never edited, this build's version of it (an
    // upgrade that mends a report); a copy the shop has edited stays.
    report::ReportFiles::install(folder.string());
    ui::form<FrmSenha>().show(ui::Modeless);
    if (firstStart)
        firstStart->unload();
}

} // namespace core
