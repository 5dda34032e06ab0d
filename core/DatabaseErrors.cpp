#include "core/DatabaseErrors.h"

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "platform/db/Error.h"
#include "platform/db/WriteGate.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

namespace core {

std::string DatabaseErrorText(int errorNumber)
{
    switch (errorNumber) {
    case db::err::DuplicateKey:
    case db::err::RecordLocked:
        return "Atenção!!! Não foi possivel executar esta operação. Verifique!!!";
    case db::err::ObjectNotFound:
        return "Atenção!!! Este banco de dados está desatualizado para esta versão do programa.";
    case db::err::RecordDeleted:
        return "Atenção!!! Este registro já foi deletado por outro usuário. VERIFIQUE!!!";
    case db::err::LockedByOtherUser:
        return "Atenção!!! Este registro está bloqueado por outro usuário, tente executar esta operação novamente.";
    case db::err::TableLocked:
        return "Atenção!!! Outro usuário está com esta tabela aberta, tente entrar novamente.";
    default:
        return {};
    }
}

std::string DatabaseFailureReason(const db::Error& error)
{
    std::string why = DatabaseErrorText(error.number());
    if (why.empty())
        why = error.what();
    return why;
}

namespace {

// ShowAfterStoredWrite's scope: how deep, and whether its failure was said.
struct AfterStore {
    int depth = 0;
    bool said = false;
};

AfterStore& afterStore()
{
    static AfterStore state;
    return state;
}

// Inside ShowAfterStoredWrite: says the failure as the screen's (once) and
// returns true.
bool saidAsScreens()
{
    AfterStore& state = afterStore();
    if (state.depth == 0)
        return false;
    if (!state.said) {
        state.said = true;
        Beep();
        ShowMessage(48, StoredButNotShownText);
    }
    return true;
}

}  // namespace

void ShowAfterStoredWrite(const std::function<void()>& work)
{
    AfterStore& state = afterStore();
    if (state.depth == 0)
        state.said = false;
    struct Inside {
        int& depth;
        explicit Inside(int& d) : depth(++d) {}
        ~Inside() { --depth; }
    } inside(state.depth);
    try {
        work();
        // The focus moves it asked for (a code box entered proposes the next
        // code) run now, still as part of showing the screen.
        ui::DoEvents();
    } catch (const db::Error&) {
        saidAsScreens();
    }
}

bool ShowDatabaseError(int errorNumber)
{
    MessageStyle = 48;
    MessageText = DatabaseErrorText(errorNumber);
    if (MessageText.empty())
        return false;
    if (MessageTitle.empty())
        MessageTitle = "Kesmor Softwares";
    Beep();
    ShowMessage();
    return true;
}

bool ShowDatabaseError(const db::Error& error)
{
    // The program's own refusal is its own sentence.
    if (error.number() == db::err::WriteRefused) {
        if (MessageTitle.empty())
            MessageTitle = "Kesmor Softwares";
        Beep();
        SayWriteRefusal(error.what());
        return true;
    }
    if (saidAsScreens())
        return true;
    return ShowDatabaseError(error.number());
}

void SayEntryChangedElsewhere(bool deleted)
{
    if (deleted) {
        ShowDatabaseError(db::err::RecordDeleted);
        return;
    }
    Beep();
    ShowMessage(16, EntryChangedElsewhereText);
}

void ReportDatabaseFailure(const db::Error& error)
{
    if (ShowDatabaseError(error))
        return;
    MessageStyle = 16;
    MessageText = std::string("Atenção!!! Erro no banco de dados: ") + error.what() + " (" +
                  std::to_string(error.number()) + ").";
    if (MessageTitle.empty())
        MessageTitle = "Kesmor Softwares";
    Beep();
    ShowMessage();
}

// A window whose opening cannot read the file (another workstation holds it,
// the disk failed) says so in the database's words and stays shut, whichever
// window or menu opened it.
const bool OpeningFailuresSaid = [] {
    ui::setLoadFailureHandler([](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const db::Error& error) {
            ui::setMousePointer(ui::MousePointer::Default);
            ReportDatabaseFailure(error);
            return true;
        } catch (...) {
            return false;
        }
    });
    return true;
}();

bool RetryCanMend(const db::Error& error)
{
    return error.number() != db::err::WriteRefused;
}

bool AskToRetrySave(const db::Error& error, const std::string& question)
{
    if (!RetryCanMend(error)) {
        ShowDatabaseError(error);
        return false;
    }
    MessageStyle = 20;
    MessageText = "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + DatabaseFailureReason(error) + "'\r\n"
                  + question;
    ShowMessage();
    return MessageAnswer == 6;
}

} // namespace core
