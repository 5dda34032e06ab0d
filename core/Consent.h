#pragma once
// A manager's consent to one command. The command asks through AskConsent,
// which opens the prompt its ConsentCommand names and returns who consented
// and at which level; the caller decides with that answer, there and then.
// Nothing of the answer is left in the program's shared variables: the
// logged user's level (UserLevel) and the selected user's name never change
// through a prompt, so a consent can serve no later command.
//
//   const core::ConsentCommand SaleDateConsent{"FrmVenda.DataDaVenda", core::ConsentPrompt::General};
//   ...
//   const core::Consent consent = core::AskConsent(SaleDateConsent);
//   if (!consent.byManager()) ...
//
// Every command that asks is declared once, at namespace scope, beside the
// code that asks; the declarations are known before main, so the whole list
// of commands that can ask for a consent can be read (ConsentCommands).
#include <string>
#include <vector>

namespace core {

// The prompt a command asks through.
enum class ConsentPrompt {
    General,       // FrmSenhaGeral: any user's name and password
    Transfer,      // FrmSenha4: the responsible person's password
    OwnPassword,   // FrmSenha5: the logged user's own password
    Customer,      // FrmSenha2: the responsible person's password, levels up to 6
    Release,       // FrmSenhaLiberacao: the amount released, name and password
};

// The window name of each prompt.
const char* PromptWindow(ConsentPrompt prompt);

// The prompt's answer for the one command that asked.
struct Consent {
    bool accepted = false;   // a registered name and its right password
    int level = 0;           // the consenting user's stored level; 0 when the prompt reports none
    std::string name;        // the name the password was checked with
    std::string amount;      // the release prompt's amount, as shown
    // A manager (level 1 or 2) consented.
    bool byManager() const { return accepted && (level == 1 || level == 2); }
};

class ConsentCommand {
public:
    // Registers the command; `name` is unique ("Window.Command").
    ConsentCommand(const char* name, ConsentPrompt prompt);
    ConsentCommand(const ConsentCommand&) = delete;
    ConsentCommand& operator=(const ConsentCommand&) = delete;

    const char* name() const { return name_; }
    ConsentPrompt prompt() const { return prompt_; }

private:
    const char* name_;
    ConsentPrompt prompt_;
};

// Every command declared, sorted by name.
std::vector<const ConsentCommand*> ConsentCommands();

// Opens the command's prompt modally and returns its answer. `shownName` is
// the name the prompt shows (the responsible person typed on the screen);
// the own-password prompt always shows the logged user. A prompt closed
// without an answer (Esc, a refusal, a window stood in for it that answered
// nothing) is a consent not given.
Consent AskConsent(const ConsentCommand& command, const std::string& shownName = {});

// A question open for as long as it lives: the prompt opened meanwhile shows
// its name and answers it. AskConsent opens one around the prompt; a window
// that shows a prompt without waiting for it (a test) opens its own.
class ConsentQuestion {
public:
    explicit ConsentQuestion(std::string shownName);
    ~ConsentQuestion();
    ConsentQuestion(const ConsentQuestion&) = delete;
    ConsentQuestion& operator=(const ConsentQuestion&) = delete;

    const Consent& answer() const { return answer_; }

private:
    friend void AnswerConsent(const Consent& answer);
    friend std::string ConsentNameShown();
    std::string nameShown_;
    Consent answer_;
    ConsentQuestion* outer_;
};

// For the prompt (or a stand-in for it): answers the question open now. An
// answer with no question open is dropped.
void AnswerConsent(const Consent& answer);
// The name the open question asks the prompt to show; empty with none open.
std::string ConsentNameShown();

// The commands that asked since the last call, in order, and forgets them:
// shows which command a prompt was opened for.
std::vector<std::string> TakeConsentsAsked();

}   // namespace core
