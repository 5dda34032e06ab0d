/*
 * Decides whether a window with unfinished work may close. letsGo answers a closing request and
 * closeWith runs the closing's own write with retries; both let the clerk out through sayLeft,
 * which sets givenUp_, so that letsGo passes at once until holdAgain clears it, and saidLeft_,
 * which keeps the message to one showing. Making a guard also adds its window's name to a set
 * shared by the program.
 */
#include "core/ClosingGuard.h"

#include <utility>

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "platform/db/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

std::set<std::string>& guarded()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

const std::set<std::string>& GuardedWindows()
{
    return guarded();
}

ClosingGuard::ClosingGuard(ui::Form& window, std::function<std::string()> whatIsLeft)
    : whatIsLeft_(std::move(whatIsLeft))
{
    guarded().insert(window.name());
}

namespace {

std::string FailureSaid(const char* what, const db::Error& error)
{
    return std::string("Atenção!!! Não foi possível ") + what + " (erro " + std::to_string(error.number())
           + ").\r\r'" + DatabaseFailureReason(error) + "'\r\r";
}

} // namespace

void ClosingGuard::sayLeft(const std::string& failure)
{
    // What is left is told as it stood when the clerk was let out.
    const std::string left = saidLeft_ ? std::string() : failure + whatIsLeft_();
    // Set even when nothing more is said, so a guard that held again can let go once more without
    // a second message.
    givenUp_ = true;
    if (saidLeft_)
        return;
    saidLeft_ = true;
    ShowMessage(48, left);
}

bool ClosingGuard::letsGo(int mode, const std::function<void()>& workRead)
{
    std::string failure;
    if (mode != ui::UnloadMode::AppEnding && !givenUp_) {
        if (!workRead)
            return false;
        try {
            // The read is a probe: if it succeeds the work can still be done, so the closing is
            // refused.
            workRead();
            return false;
        } catch (const db::Error& error) {
            Beep();
            failure = FailureSaid("ler o arquivo do banco de dados", error);
        }
    }
    sayLeft(failure);
    return true;
}

bool ClosingGuard::closeWith(const std::function<void()>& write, int mode)
{
    const bool ending = mode == ui::UnloadMode::AppEnding;
    // With three tries, the first two failures may ask; the third leaves without asking.
    for (int attempt = 1;; ++attempt) {
        try {
            write();
            return true;
        } catch (const db::Error& error) {
            // Asked once the failed write has rolled back: no lock is held
            // while the clerk decides. The program's ending asks nothing:
            // the program goes whatever the answer.
            const bool last = ending || attempt >= ClosingTries || !RetryCanMend(error);
            const std::string failure = FailureSaid("concluir o encerramento desta tela", error);
            Beep();
            if (last) {
                sayLeft(failure);
            } else if (ShowMessage(52, failure + "Deseja tentar novamente?") != ui::mb::Yes) {
                // The question has just shown the failure, so it is not told twice.
                sayLeft("");
            } else {
                continue;
            }
            return true;
        }
    }
}

} // namespace core
