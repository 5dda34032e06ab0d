// A manager's consent serves the one command it was given for. Every command
// that asks for a consent is reached here as a clerk of level 5 reaches it
// and answered by a manager; the clerk's session keeps its own user and
// level afterwards, and a command that needs a manager (reversing a closed
// sale) stays out of the clerk's reach. The table of commands must name every
// command the program declares: a new one without its row fails the sweep.
#include "SaleScreenFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "core/AuthorisationPrompt.h"
#include "core/Consent.h"
#include "core/FrmSenhaLiberacao.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WorkstationDate.h"
#include "customers/FrmBloqueio.h"
#include "customers/FrmCliente.h"
#include "customers/FrmMostraBloqueio.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmAcertoEstoque.h"
#include "products/FrmTransferencia.h"
#include "sales/FrmExtornoVenda.h"

namespace salestest {
namespace {

constexpr const char* Manager = "Bruno Lima";
constexpr const char* ManagerPassword = "b2";
constexpr const char* Clerk = "Dora Melo";
constexpr const char* ClerkPassword = "d5";

class ConsentSweep : public SaleScreen {
protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        addUser(Manager, ManagerPassword, "2");
        addUser(Clerk, ClerkPassword, "5");
        addProduct("00000123", "Caneta", "100", "20,00", "10");
        shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('001', "
                  "'Matriz'), ('002', 'Filial')");
        d.start<FrmBase>();
        // The clerk logged on.
        core::CurrentUserName = Clerk;
        core::UserLevel = "5";
        core::SelectedUserName.clear();
        // Every prompt is answered by the manager; the own-password prompt
        // takes only the logged user's password, the clerk's.
        for (const char* prompt : {"FrmSenhaGeral", "FrmSenha4", "FrmSenha2"})
            d.onModal(prompt, [this](ui::Form& form) {
                if (dynamic_cast<core::AuthorisationPrompt&>(form).txtNome.text().empty())
                    d.type(std::string(Manager) + "\n");
                d.type(std::string(ManagerPassword) + "\n");
            });
        d.onModal("FrmSenha5", [this](ui::Form&) { d.type(std::string(ClerkPassword) + "\n"); });
        d.onModal<core::FrmSenhaLiberacao>([this](core::FrmSenhaLiberacao&) {
            d.type("300\n");
            d.type(std::string(Manager) + "\n");
            d.type(std::string(ManagerPassword) + "\n");
        });
        core::TakeConsentsAsked();
    }

    void customer() { addCustomer("000012", "JOAO DA SILVA"); }

public:
    // --- The sale screen ---
    void saleOnAnotherDay()
    {
        auto& f = open();
        d.click(f.TxtData);
        f.TxtData.setText("");
        d.answer(ui::mb::Yes);
        d.type("01032026\n");
    }
    void lineDiscountAboveItsLimit()
    {
        openWithHeader();
        act["FrmMostraPreco"] = [] { core::PricePickerResult = "20,00"; };
        d.type("123\n10\n\n");
        d.answer(ui::mb::Yes);
        d.type("50\n");
    }
    void wholeSaleDiscount()
    {
        auto& f = openWithHeader();
        enterLine("123", "20,00", "1");
        d.answer(ui::mb::Yes);
        d.click(f.CmdDesconto);
        d.type("10\n");
    }
    // The sale's customer is blocked: the block window the sale screen opens
    // releases him.
    void releaseAtTheSale()
    {
        customer();
        block("000012", false);
        act["FrmMostraBloqueio"] = [] { ui::form<customers::FrmMostraBloqueio>().show(ui::Modal); };
        d.onModal<customers::FrmMostraBloqueio>([this](customers::FrmMostraBloqueio& w) { d.click(w.CmdLiberar); });
        open();
        d.type("12\n");
    }

    // --- The block register ---
    void blockTyped()
    {
        customer();
        auto& f = d.start<customers::FrmBloqueio>();
        d.type(f.TxtCliente, "12\n");
        d.press(ui::Key::Enter);
        d.type("cheque devolvido\n");
        d.press(ui::Key::Enter);
    }
    void blockCommand(ui::Button3D customers::FrmBloqueio::*button, bool asked)
    {
        customer();
        block("000012", false);
        auto& f = d.start<customers::FrmBloqueio>();
        d.type(f.TxtCliente, "12\n");
        d.click(f.TxtObservacao);
        d.type(" e protesto");
        if (asked)
            d.answer(ui::mb::Yes);
        d.click(f.*button);
    }

    // --- The customer register ---
    void customerStored()
    {
        customer();
        auto& f = d.start<customers::FrmCliente>();
        d.click(f.TxtCliente);
        d.type("Paulo Souza");
        d.click(f.TxtCadastramento);
        d.press(ui::Key::Enter);
        d.type(std::string(Manager) + "\n");
        d.click(f.CmdGravar);
    }
    void customerCommand(bool deletion)
    {
        customer();
        shop.exec("UPDATE Clientes SET responsavel = ?, datacadastro = "
                  "'2026-01-10' WHERE codigo = '000012'",
                  {std::string(Manager)});
        auto& f = d.start<customers::FrmCliente>();
        d.type("12\n");
        d.click(f.TxtEndereco);
        d.type("rua das flores, 10");
        if (deletion)
            d.answer(ui::mb::Yes);
        d.click(deletion ? f.CmdExcluir : f.CmdAlterar);
    }

    // --- Stock ---
    void stockAdjusted()
    {
        d.start<products::FrmAcertoEstoque>();
        d.press(ui::Key::Enter);
        d.type("123\n\n");
        d.type(std::string(Manager) + "\n");
        d.type("5\n");
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Enter);
    }
    void stockTransferred()
    {
        d.start<products::FrmTransferencia>();
        d.type("\n1\n2\n" + std::string(Manager) + "\n\n");
        d.answer(ui::mb::Yes);
        d.type("123\n5\n");
        auto& f = ui::form<products::FrmTransferencia>();
        d.answer({ui::mb::Yes, ui::mb::No});   // save it, do not print it
        d.click(f.CmdBaixar);
    }

    // --- The station's date ---
    // The shop worked a day ahead of this station's clock: the opening asks
    // the clerk for today's date, and then a manager to confirm it.
    void stationDateConfirmed()
    {
        const rt::Date shopDay{2026, 3, 12};
        if (shop.rows("SELECT Titulo FROM Parametros").empty())
            shop.exec("INSERT INTO Parametros (Titulo, DataAtualizacao) VALUES ('Loja', ?)", {rt::Value(shopDay)});
        else
            shop.exec("UPDATE Parametros SET DataAtualizacao = ?", {rt::Value(shopDay)});
        core::ForgetWorkstationDate();
        d.onModal("FrmProgresso", [this](ui::Form&) { d.advance(1); });
        d.answerInput("02/03/2026");
        d.answer(ui::mb::Yes);
        core::OpenSystemDatabase();
    }

    // Whether the clerk can reverse a closed sale now.
    bool clerkReverses()
    {
        auto& f = d.start<sales::FrmExtornoVenda>();
        const bool reaches = f.CmdExtornar.enabled();
        f.unload();
        return reaches;
    }
};

struct Caller {
    const char* command;
    void (*reach)(ConsentSweep&);
};

// How a clerk reaches each command that asks, up to the manager's answer.
const Caller Callers[] = {
    {"EstacaoData.ConfirmaData", [](ConsentSweep& t) { t.stationDateConfirmed(); }},
    {"FrmAcertoEstoque.Baixar", [](ConsentSweep& t) { t.stockAdjusted(); }},
    {"FrmBloqueio.Alterar", [](ConsentSweep& t) { t.blockCommand(&customers::FrmBloqueio::CmdAlterar, false); }},
    {"FrmBloqueio.Bloquear", [](ConsentSweep& t) { t.blockTyped(); }},
    {"FrmBloqueio.Desbloquear", [](ConsentSweep& t) { t.blockCommand(&customers::FrmBloqueio::CmdDesbloquear, true); }},
    {"FrmBloqueio.Liberar", [](ConsentSweep& t) { t.blockCommand(&customers::FrmBloqueio::CmdLiberar, false); }},
    {"FrmCliente.Alterar", [](ConsentSweep& t) { t.customerCommand(false); }},
    {"FrmCliente.Excluir", [](ConsentSweep& t) { t.customerCommand(true); }},
    {"FrmCliente.Gravar", [](ConsentSweep& t) { t.customerStored(); }},
    {"FrmMostraBloqueio.Liberar", [](ConsentSweep& t) { t.releaseAtTheSale(); }},
    {"FrmTransferencia.Gravar", [](ConsentSweep& t) { t.stockTransferred(); }},
    {"FrmVenda.DataDaVenda", [](ConsentSweep& t) { t.saleOnAnotherDay(); }},
    {"FrmVenda.DescontoNaVenda", [](ConsentSweep& t) { t.wholeSaleDiscount(); }},
    {"FrmVenda.DescontoNoItem", [](ConsentSweep& t) { t.lineDiscountAboveItsLimit(); }},
};

// Every command the program declares has its row, and no row names a
// command that no longer asks.
TEST(ConsentCommands, EveryCommandThatAsksHasItsRowInTheSweep)
{
    std::set<std::string> declared, swept;
    for (const core::ConsentCommand* command : core::ConsentCommands())
        EXPECT_TRUE(declared.insert(command->name()).second) << "declared twice: " << command->name();
    for (const Caller& caller : Callers)
        swept.insert(caller.command);
    EXPECT_EQ(declared, swept);
}

// No code opens a password prompt, or a question of its own to one, but
// through AskConsent: every command that asks is then a declared one.
TEST(ConsentCommands, NoCodeOpensAPromptButThroughAskConsent)
{
    namespace fs = std::filesystem;
    const std::regex opening(
        R"re("FrmSenha(Geral|2|4|5|Liberacao)"|FrmSenha(Geral|2|4|5|Liberacao)\s*>|ConsentQuestion)re");
    // The prompts themselves and the one place that opens them.
    const std::set<std::string> theirOwn = {
        "core/Consent.h",     "core/Consent.cpp",   "core/FrmSenhaGeral.cpp",    "core/FrmSenha2.cpp",
        "core/FrmSenha4.cpp", "core/FrmSenha5.cpp", "core/FrmSenhaLiberacao.cpp"};
    const fs::path source = DOLVEX_SOURCE_DIR;
    std::vector<std::string> found;
    for (const char* folder : {"core", "sales", "customers", "products", "cheques", "finance", "registries", "staff",
                               "reports", "tools", "desktop", "platform", "viewer"}) {
        if (!fs::exists(source / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            const std::string file = fs::relative(entry.path(), source).generic_string();
            if (theirOwn.count(file))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const auto code = line.find_first_not_of(" \t");
                if (code != std::string::npos && line.compare(code, 2, "//") == 0)
                    continue;
                if (std::regex_search(line, opening))
                    found.push_back(file + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
}

class EachCommand : public ConsentSweep, public testing::WithParamInterface<Caller> {};

TEST_P(EachCommand, LeavesTheClerksSessionAsItWas)
{
    ASSERT_TRUE(clerkReverses() == false) << "a clerk of level 5 reverses no sale";
    const std::size_t modalsBefore = d.modalLog().size();
    GetParam().reach(*this);
    // Its prompt was shown and answered.
    const std::vector<std::string> modals(d.modalLog().begin() + static_cast<std::ptrdiff_t>(modalsBefore),
                                          d.modalLog().end());
    const core::ConsentCommand* const* command = nullptr;
    const auto declared = core::ConsentCommands();
    for (const core::ConsentCommand* const& c : declared)
        if (std::string(c->name()) == GetParam().command)
            command = &c;
    ASSERT_TRUE(command);
    EXPECT_NE(std::find(modals.begin(), modals.end(), core::PromptWindow((*command)->prompt())), modals.end())
        << testing::PrintToString(modals);
    // The command asked, once, for itself.
    EXPECT_EQ(core::TakeConsentsAsked(), std::vector<std::string>{GetParam().command})
        << testing::PrintToString(texts());
    EXPECT_EQ(core::UserLevel, "5");
    EXPECT_EQ(core::CurrentUserName, Clerk);
    EXPECT_EQ(core::SelectedUserName, "");
    EXPECT_FALSE(clerkReverses());
}

INSTANTIATE_TEST_SUITE_P(Sweep, EachCommand, testing::ValuesIn(Callers),
                         [](const testing::TestParamInfo<Caller>& info) {
                             std::string name = info.param.command;
                             name.erase(name.find('.'), 1);
                             return name;
                         });

}   // namespace
}   // namespace salestest
