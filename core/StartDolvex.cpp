#include "core/StartDolvex.h"

#include "core/FirstStart.h"
#include "core/FrmPrimeiroAcesso.h"
#include "core/FrmSenha.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Error.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace core {

void ReportUnopenableDatabase(const db::Error& error)
{
    ShowMessage(16, "Atenção!!! Não foi possível abrir o banco de dados " + DatabasePath() + ".\r" + "Erro " +
                        std::to_string(error.number()) + ": " + error.what() + "\r" +
                        "Verifique o arquivo e entre novamente. O programa será encerrado.");
}

void StartDolvex(const std::filesystem::path& folder)
{
    DatabaseDirectory = folder.string();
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
    try {
        // Brings an older file's tables up to date before any window reads them.
        OpenDatabaseFile(folder);
    } catch (const db::Error& e) {
        ReportUnopenableDatabase(e);
        ui::End();
    }
    ui::form<FrmSenha>().show(ui::Modeless);
    if (firstStart)
        firstStart->unload();
}

} // namespace core
