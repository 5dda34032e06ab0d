/*
 * Carries a prompt's answer back to the command that asked. AskConsent keeps a ConsentQuestion on
 * its own stack and opens the window; meanwhile the prompt reads the name and leaves its answer
 * through open_, and AskConsent returns a copy once OpenWindow comes back. Questions nest: each
 * saves the previous open_ and restores it when destroyed.
 */
#include "core/Consent.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/WindowRegistry.h"

namespace core {

namespace {

// A local static is built on first use, so commands declared at namespace scope elsewhere can
// register before main whatever the initialisation order.
std::vector<const ConsentCommand*>& Commands()
{
    static std::vector<const ConsentCommand*> commands;
    return commands;
}

// The question open now; a prompt opened over another question's prompt
// answers the inner one.
ConsentQuestion* open_ = nullptr;

std::vector<std::string>& Asked()
{
    static std::vector<std::string> asked;
    return asked;
}

}   // namespace

const char* PromptWindow(ConsentPrompt prompt)
{
    switch (prompt) {
    case ConsentPrompt::General:
        return "FrmSenhaGeral";
    case ConsentPrompt::Transfer:
        return "FrmSenha4";
    case ConsentPrompt::OwnPassword:
        return "FrmSenha5";
    case ConsentPrompt::Customer:
        return "FrmSenha2";
    case ConsentPrompt::Release:
        return "FrmSenhaLiberacao";
    }
    return "FrmSenhaGeral";
}

ConsentCommand::ConsentCommand(const char* name, ConsentPrompt prompt) : name_(name), prompt_(prompt)
{
    // The list keeps the bare address, so a command must outlive every reading of the list.
    Commands().push_back(this);
}

std::vector<const ConsentCommand*> ConsentCommands()
{
    std::vector<const ConsentCommand*> all = Commands();
    std::sort(all.begin(), all.end(),
              [](const ConsentCommand* a, const ConsentCommand* b) { return std::strcmp(a->name(), b->name()) < 0; });
    return all;
}

ConsentQuestion::ConsentQuestion(std::string shownName) : nameShown_(std::move(shownName)), outer_(open_)
{
    open_ = this;
}

ConsentQuestion::~ConsentQuestion()
{
    open_ = outer_;
}

Consent AskConsent(const ConsentCommand& command, const std::string& shownName)
{
    // Logged before the window opens, so a question asked from inside the prompt is listed after
    // this one.
    Asked().emplace_back(command.name());
    const ConsentQuestion question(shownName);
    OpenWindow(PromptWindow(command.prompt()));
    return question.answer();
}

void AnswerConsent(const Consent& answer)
{
    if (open_)
        open_->answer_ = answer;
}

std::string ConsentNameShown()
{
    return open_ ? open_->nameShown_ : std::string();
}

std::vector<std::string> TakeConsentsAsked()
{
    std::vector<std::string> asked;
    asked.swap(Asked());
    return asked;
}

}   // namespace core
