/*
 * Creates a shop database from the command line, without any window. RunCommandLine finds the
 * action and its folder, refuses a bad folder argument or an existing database, and only then
 * reads the name and password and calls CreateDatabase, with a filling step for the demo. The
 * streams are parameters, so input need not come from a terminal; prompts and echo control apply
 * just when it does.
 */
#include "core/Startup.h"

#include <termios.h>
#include <unistd.h>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include "core/DemoShop.h"
#include "core/FirstStart.h"
#include "platform/report/ReportFiles.h"

namespace core {

namespace {

enum class Action { None, Init, Demo };

// Turns off the echo of the terminal while a password is typed.
class EchoOff {
public:
    explicit EchoOff(bool active)
    {
        // Stays false unless the current settings were read into saved_, so the destructor never
        // restores settings it does not have.
        active_ = active && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_) == 0;
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        }
    }
    ~EchoOff()
    {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

// One line of input without its line end; prompts only a person at a terminal.
bool readLine(std::istream& in, std::ostream& err, bool fromTerminal, const char* prompt, bool secret,
              std::string& line)
{
    if (fromTerminal)
        err << prompt << std::flush;
    bool ok = false;
    {
        // The inner block ends the object's life right after the read, so echo is back on before
        // anything else is printed.
        EchoOff echo(secret && fromTerminal);
        ok = static_cast<bool>(std::getline(in, line));
    }
    // The Enter that ended the password was not echoed, so the cursor is still on the prompt's
    // line.
    if (fromTerminal && secret)
        err << '\n';
    // Input with CR LF line ends would otherwise leave a CR at the end of the name or password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ok;
}

} // namespace

int RunCommandLine(int argc, char** argv, bool& handled)
{
    return RunCommandLine(argc, argv, handled, std::cin, std::cout, std::cerr);
}

int RunCommandLine(int argc, char** argv, bool& handled, std::istream& in, std::ostream& out, std::ostream& err)
{
    Action action = Action::None;
    const char* folderArg = nullptr;
    // The first action found wins and the argument after it is the folder: in "--init --demo DIR"
    // the action is Init and the folder "--demo", which the check below turns away with code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--init" || arg == "--demo") {
            action = arg == "--init" ? Action::Init : Action::Demo;
            folderArg = i + 1 < argc ? argv[i + 1] : nullptr;
            break;
        }
    }
    handled = action != Action::None;
    if (!handled)
        return 0;
    const char* option = action == Action::Init ? "--init" : "--demo";
    if (!folderArg || std::string_view(folderArg).empty() || std::string_view(folderArg).starts_with("--")) {
        err << "Uso: dolvex " << option << " PASTA  (nome e senha do primeiro usuário na entrada, um por linha)\n";
        return 2;
    }

    const std::filesystem::path folder = std::filesystem::absolute(folderArg);
    if (DatabaseExists(folder)) {
        err << "Já existe um banco de dados em " << DatabasePath(folder).string()
            << "; nada foi alterado.\n";
        return 1;
    }

    // The address is compared because isatty looks at the process's standard input, which says
    // nothing about another stream passed as in.
    const bool fromTerminal = &in == &std::cin && isatty(STDIN_FILENO);
    std::string name;
    std::string password;
    if (!readLine(in, err, fromTerminal, "Nome do primeiro usuário: ", false, name)
        || !readLine(in, err, fromTerminal, "Senha (até 6 caracteres): ", true, password)) {
        err << "Informe o nome e a senha do primeiro usuário, um por linha.\n";
        return 1;
    }

    try {
        // Stays empty for Init. For Demo it holds name by reference, so it must not be called
        // after this function returns.
        std::function<void(const db::Database&)> fill;
        if (action == Action::Demo)
            fill = [&name](const db::Database& database) { FillDemoShop(database, name); };
        CreateDatabase(folder, name, password, fill);
    } catch (const std::exception& e) {
        err << "O banco de dados não foi criado: " << e.what() << '\n';
        return 1;
    }
    report::ReportFiles::install(folder.string());
    out << "Banco de dados criado em " << DatabasePath(folder).string()
        << (action == Action::Demo ? " com a loja de demonstração.\n" : ".\n");
    return 0;
}

} // namespace core
