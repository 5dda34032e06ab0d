#include "core/DatabaseErrors.h"

#include "core/Globals.h"
#include "platform/db/Error.h"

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

bool AskToRetrySave(const db::Error& error, const std::string& question)
{
    MessageStyle = 20;
    MessageText = "Atenção!!! Ocorreu um erro na gravação deste registro.\r\n'" + DatabaseFailureReason(error) + "'\r\n"
                  + question;
    ShowMessage();
    return MessageAnswer == 6;
}

} // namespace core
