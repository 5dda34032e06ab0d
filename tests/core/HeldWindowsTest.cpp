// The windows that keep the clerk until their work is done (an amount of
// cheques announced, a conditional sale begun, picks to drop on closing),
// each put in the state that holds it, and then a failure of the file that
// lasts: every write failing as on a full disk, or every read failing. By
// each way out (Esc, the close box, Fechar, the program's ending), a clerk
// who declines every retry and one who takes every retry both get out,
// told once what is left and where to finish it; nothing stored changes,
// and once the file works again the work left is found where the message
// said. A window that gains a closing guard without a row here fails the
// completeness check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "cheques/FrmCadastroChequeBaixa.h"
#include "core/ClosingGuard.h"
#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCPagar.h"
#include "platform/db/Database.h"
#include "platform/db/WriteFailure.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "products/FrmEntradaProduto.h"
#include "sales/FrmCondicional.h"
#include "support/FailSweep.h"
#include "support/RegisterTestDatabase.h"

namespace {

enum class Failure { FullDisk, Unreadable };
enum class Way { Esc, CloseBox, Fechar, Ending };
// The clerk's answer to every "try again?": No, or Yes for as long as asked.
enum class Tries { Declined, Taken };

class Desk : public ui::Form {
public:
    Desk() : ui::Form("FrmMesaGuardas") {}
};

// More boxes than any closing's tries can show: the clerk is kept in a
// series of boxes with no way out, and the test fails.
constexpr std::size_t EndlessBoxes = 40;

// A clerk who wants to leave: Yes to cancelling what was begun, and the
// chosen answer to every other question.
class LeavingClerk : public ui::Driver {
public:
    int retry = ui::mb::No;
    int messageBox(const ui::MessageRequest& r) override
    {
        if (messages().size() >= EndlessBoxes)
            throw std::runtime_error("an endless series of boxes: \"" + r.text + "\"");
        if ((r.style & 7) != 0 && pendingAnswers() == 0)
            answerFirst(r.text.find("Deseja cancelar") != std::string::npos ? ui::mb::Yes : retry);
        return ui::Driver::messageBox(r);
    }
};

// The tables the guarded windows' work stands on.
const char* const Tables[] = {"ChequeC",           "Condicional",      "CondicionalItens", "EstoqueAtual",
                              "ChequeSelecionado", "ContaSelecionada", "Estoque",          "CreditoIcms"};

class HeldShop {
public:
    HeldShop()
    {
        shop.exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Loja', '3', 0, ?)",
                  {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000012', 'JOAO DA SILVA')");
        shop.exec("INSERT INTO Clientes (codigo, nome) VALUES ('000020', 'Padaria Estrela')");
        shop.exec("INSERT INTO Vendedor (Codigo, Nome) VALUES ('007', 'Marta Souza')");
        shop.exec("INSERT INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco do Brasil', 'BB')");
        shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')");
        for (const char* product : {"00000001", "00000002"}) {
            shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES (?, 'Caneta')", {product});
            shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES (?, 'Caneta', 5)", {product});
            shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES (?, 'Caneta', 10)", {product});
        }
        d.start<Desk>();
    }
    ~HeldShop() { stopFailing(); }

    // Every change fails as the disk fails it, met by the engine inside a
    // transaction (which it then rolls back whole); a write of an
    // unreadable file fails reading the pages it changes.
    void fail(Failure failure)
    {
        const int code = failure == Failure::FullDisk ? SQLITE_FULL : SQLITE_IOERR_READ;
        db::injectWriteFailures([code](const std::string&, db::WriteStep step, bool inTransaction) {
            if (step == db::WriteStep::Begin)
                return SQLITE_OK;
            return step == db::WriteStep::Change && inTransaction ? code | db::EngineFailure : code;
        });
        if (failure == Failure::Unreadable)
            db::injectReadFailures([](const std::string&, const char*) { return SQLITE_IOERR_READ; });
    }
    static void stopFailing()
    {
        db::injectWriteFailures({});
        db::injectReadFailures({});
    }

    std::vector<std::string> stored() const
    {
        std::vector<std::string> rows;
        for (const char* table : Tables)
            for (const std::string& row : shop.rows(std::string("SELECT * FROM ") + table + " ORDER BY 1, 2"))
                rows.push_back(std::string(table) + ": " + row);
        return rows;
    }

    std::size_t said(const std::string& part) const
    {
        return std::count_if(d.messages().begin(), d.messages().end(),
                             [&](const ui::Driver::Message& m) { return m.text.find(part) != std::string::npos; });
    }
    std::string texts() const
    {
        std::string all;
        for (const ui::Driver::Message& m : d.messages())
            all += "\n  \"" + m.text + "\"";
        return all;
    }

    // The window's way back: the command whose role is to close it.
    static ui::CommandButton& closeCommand(ui::Form& f)
    {
        for (ui::Component* c : f.components())
            if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->role() == ui::CommandRole::Close)
                return *b;
        throw std::logic_error(f.name() + " has no way back");
    }

    void leave(ui::Form& f, Way way)
    {
        switch (way) {
        case Way::Esc:
            d.press(ui::Key::Escape);
            break;
        case Way::CloseBox:
            d.closeBox(f);
            break;
        case Way::Fechar:
            d.click(closeCommand(f));
            break;
        case Way::Ending: {
            ui::Application& app = ui::Application::instance();
            app.input([&] { app.handler([&] { f.close(ui::UnloadMode::AppEnding); }); });
            break;
        }
        }
    }

    testsupport::RegisterTestDatabase shop;
    LeavingClerk d;
};

// One window in the state that holds it.
struct Held {
    const char* window;
    const char* state;
    // Puts the window in its state, the file still working.
    std::function<ui::Form&(HeldShop&)> reach;
    // The work a refusal sends the clerk to do (storing a cheque), or none.
    std::function<void(HeldShop&, ui::Form&)> work;
    // A part of the one message that says what is left and where.
    const char* left;
    // Once the file works: the work left found where the message said.
    std::function<void(HeldShop&)> foundAgain;
};

const std::vector<Held>& Rows()
{
    static const std::vector<Held> rows = {
        {"FrmCadastroChequeBaixa", "an amount announced, part of it entered",
         [](HeldShop& s) -> ui::Form& {
             auto& settlement = s.d.start<customers::FrmBaixaNota>();
             settlement.TxtCliente.setText("000020");
             settlement.TxtDescCliente.setText("Padaria Estrela");
             core::ChequeAmountToRegister = "1500";
             auto& f = s.d.start<cheques::FrmCadastroChequeBaixa>();
             s.d.type("1\n1234\nA1\n1\nana\n\n52998224725\n200\n\n\n\n");
             EXPECT_EQ(f.LblFalta.caption(), "1.300,00");
             return f;
         },
         [](HeldShop& s, ui::Form& f) {
             auto& w = static_cast<cheques::FrmCadastroChequeBaixa&>(f);
             s.d.click(w.TxtConta);
             s.d.type("A2\n1\nana\n\n52998224725\n300\n\n\n");
             if (w.CmdGravar.enabled())
                 s.d.click(w.CmdGravar);
         },
         "faltam R$ 1.300,00 em cheques",
         [](HeldShop& s) {
             // Entered later in the cheque register, where the message sends the clerk.
             EXPECT_EQ(s.shop.rows("SELECT printf('%.2f', SUM(Valor)) FROM ChequeC"),
                       std::vector<std::string>{"200.00"});
             EXPECT_TRUE(core::IsWindowAvailable("FrmCadastroCheque"));
         }},
        {"FrmCondicional", "a conditional begun",
         [](HeldShop& s) -> ui::Form& {
             s.shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, DescCliente, Vendedor, DescVendedor, "
                         "Completada, Estacao) VALUES ('000004', ?, '000012', 'Joao Da Silva', '007', "
                         "'Marta Souza', 0, ?)",
                         {rt::Date(2026, 3, 2), core::StationId()});
             s.shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, DescProduto, Quantidade, ValorUnitario) "
                         "VALUES ('000004', '00000001', 'Caneta', 3, 10), ('000004', '00000002', 'Caneta', 1, 10)");
             auto& f = s.d.start<sales::FrmCondicional>();
             EXPECT_EQ(f.TxtCodigo.text(), "000004");
             EXPECT_EQ(f.LstProduto.listCount(), 2);
             return f;
         },
         nullptr, "A condicional nº 000004 não foi completada nem cancelada",
         [](HeldShop& s) {
             s.d.clearMessages();
             auto& f = s.d.start<sales::FrmCondicional>();
             EXPECT_EQ(f.TxtCodigo.text(), "000004");
             EXPECT_EQ(f.LstProduto.listCount(), 2);
             EXPECT_EQ(s.said("Por favor, grave-a ou cancele-a."), 1u) << s.texts();
             // Cancelled now that the file works: the clerk goes.
             s.d.press(ui::Key::Escape);
             EXPECT_FALSE(s.d.isOpen("FrmCondicional"));
             EXPECT_TRUE(s.shop.rows("SELECT Codigo FROM Condicional").empty());
         }},
        {"FrmLancCPagar", "cheques picked",
         [](HeldShop& s) -> ui::Form& {
             s.shop.exec("INSERT INTO ChequeSelecionado (Estacao, Codigo, Agencia, Conta, Cheque, Valor) "
                         "VALUES (?, '001', '1234', '777-1', '9001', 20)",
                         {core::StationId()});
             return s.d.start<finance::FrmLancCPagar>();
         },
         nullptr, "A seleção de cheques desta estação não pôde ser desfeita",
         [](HeldShop& s) {
             EXPECT_EQ(s.shop.rows("SELECT Cheque FROM ChequeSelecionado WHERE Estacao = ?", {core::StationId()}),
                       std::vector<std::string>{"9001"});
             s.d.start<finance::FrmLancCPagar>();
             s.d.press(ui::Key::Escape);
             EXPECT_FALSE(s.d.isOpen("FrmLancCPagar"));
             EXPECT_TRUE(s.shop.rows("SELECT Cheque FROM ChequeSelecionado").empty());
         }},
        {"FrmImpChequeA", "payables picked",
         [](HeldShop& s) -> ui::Form& {
             s.shop.exec("INSERT INTO ContaSelecionada (Estacao, controle) VALUES (?, '00001')", {core::StationId()});
             return s.d.start<finance::FrmImpChequeA>();
         },
         nullptr, "A seleção de contas a pagar desta estação não pôde ser desfeita",
         [](HeldShop& s) {
             EXPECT_EQ(s.shop.rows("SELECT controle FROM ContaSelecionada WHERE Estacao = ?", {core::StationId()}),
                       std::vector<std::string>{"00001"});
             s.d.start<finance::FrmImpChequeA>();
             s.d.press(ui::Key::Escape);
             EXPECT_FALSE(s.d.isOpen("FrmImpChequeA"));
             EXPECT_TRUE(s.shop.rows("SELECT controle FROM ContaSelecionada").empty());
         }},
        {"FrmEntradaProduto", "an invoice left open taken up again",
         [](HeldShop& s) -> ui::Form& {
             s.shop.exec("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES ('00007', 'Tintas Sul Ltda', "
                         "'Tintas Sul')");
             s.shop.exec("INSERT INTO Produto (Codigo, Produto) VALUES ('00000012', 'Tinta Acrílica')");
             s.shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', 'Tinta Acrílica', 10)");
             s.shop.exec("INSERT INTO Estoque (fornecedor, descfornecedor, codigo, produto, notafiscal, DataEntrada, "
                         "unidade, quantidade, valorunidade, valortotal, icms, ipi) VALUES ('00007', 'Tintas Sul', "
                         "'00000012', 'Tinta Acrílica', 'NF100', ?, '2', '12', '50,00', '100,00', '12', '5')",
                         {rt::Date(2026, 3, 2)});
             auto& f = s.d.start<products::FrmEntradaProduto>();
             s.d.answer(ui::mb::Yes);   // "Esta nota foi iniciada e não foi fechada. Deseja continuar...?"
             s.d.type("7\nnf100\n");
             s.d.press(ui::Key::Enter);
             s.d.type("0\n0\n0\n100\n");
             EXPECT_TRUE(f.CmdFecharNota.enabled());
             return f;
         },
         [](HeldShop& s, ui::Form& f) {
             auto& w = static_cast<products::FrmEntradaProduto&>(f);
             if (!w.CmdFecharNota.usable())
                 return;
             s.d.click(w.CmdFecharNota);
             s.d.press(ui::Key::Enter);
             s.d.press(ui::Key::Enter);
             s.d.type("100\n");
         },
         "A nota NF100 do fornecedor 00007 não foi fechada",
         [](HeldShop& s) {
             s.d.clearMessages();
             auto& f = s.d.start<products::FrmEntradaProduto>();
             s.d.answer(ui::mb::Yes);
             s.d.type("7\nnf100\n");
             s.d.press(ui::Key::Enter);
             EXPECT_EQ(s.said("Esta nota foi iniciada e não foi fechada."), 1u) << s.texts();
             EXPECT_EQ(f.LstProduto.listCount(), 1);
             ui::Application& app = ui::Application::instance();
             app.input([&] { app.handler([&] { f.close(ui::UnloadMode::AppEnding); }); });
         }},
    };
    return rows;
}

struct Case {
    const Held* held;
    Failure failure;
    Way way;
    Tries tries;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Held& held : Rows())
        for (Failure failure : {Failure::FullDisk, Failure::Unreadable})
            for (Way way : {Way::Esc, Way::CloseBox, Way::Fechar, Way::Ending})
                for (Tries tries : {Tries::Declined, Tries::Taken})
                    cases.push_back({&held, failure, way, tries});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    static const char* const failures[] = {"FullDisk", "Unreadable"};
    static const char* const ways[] = {"Esc", "CloseBox", "Fechar", "ProgramEnding"};
    return std::string(c.held->window) + "_" + failures[static_cast<int>(c.failure)] + "_"
           + ways[static_cast<int>(c.way)] + (c.tries == Tries::Declined ? "_RetriesDeclined" : "_RetriesTaken");
}

class HeldWindows : public HeldShop, public ::testing::TestWithParam<Case> {};

TEST_P(HeldWindows, AFailureThatLastsLetsTheClerkOutWithWhatIsLeftSaid)
{
    const Case& c = GetParam();
    // The failures are the test's own, put in beneath every write and read.
    const testsupport::FailSweepFixtureWrite notSwept;
    d.retry = c.tries == Tries::Declined ? ui::mb::No : ui::mb::Yes;
    ui::Form& f = c.held->reach(*this);
    ASSERT_TRUE(d.isOpen(c.held->window)) << c.held->state << texts();
    const std::vector<std::string> before = stored();

    d.clearMessages();
    fail(c.failure);
    try {
        leave(f, c.way);
        // A refusal that sends the clerk to the work left: she tries it,
        // the file fails it, and she leaves again.
        if (f.loaded() && c.held->work) {
            c.held->work(*this, f);
            if (f.loaded())
                leave(f, c.way);
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the way out escaped: " << e.what();
    }
    stopFailing();
    // DOLVEX_SWEEP_TRAIL=1 prints what each case said.
    if (std::getenv("DOLVEX_SWEEP_TRAIL"))
        std::cerr << CaseName({c, 0}) << texts() << "\n";

    EXPECT_FALSE(f.loaded()) << c.held->window << " (" << c.held->state << ") holds the clerk; said:" << texts();
    if (f.loaded())
        return;
    EXPECT_EQ(said(c.held->left), 1u) << "what is left, said once; said:" << texts();
    EXPECT_EQ(stored(), before) << "nothing stored changes";
    c.held->foundAgain(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryGuard, HeldWindows, ::testing::ValuesIn(Cases()), CaseName);

// Each window that holds a closing guard (the guard names its window when it
// is made: every registered window is made here) has its row above.
class GuardedWindowsListed : public HeldShop, public ::testing::Test {};

TEST_F(GuardedWindowsListed, EveryGuardedWindowHasARow)
{
    const testsupport::FailSweepFixtureWrite notSwept;
    for (const std::string& name : core::RegisteredWindows())
        d.onModal(name, [](ui::Form& w) { w.unload(); });
    d.retry = ui::mb::No;
    for (const std::string& name : core::RegisteredWindows()) {
        if (name == "FrmSenha")   // the login: closing it ends the program
            continue;
        try {
            core::OpenWindow(name);
        } catch (const std::exception&) {
            // Only the making of the window counts here.
        }
        d.dropAnswers();
        while (ui::Form* left = d.active()) {
            if (left->name() == "FrmMesaGuardas" || !left->loaded() || !left->unload())
                break;
        }
        d.clearMessages();
        ASSERT_FALSE(d.ended()) << name << " ended the program";
    }
    std::set<std::string> rows;
    for (const Held& held : Rows())
        rows.insert(held.window);
    for (const std::string& guarded : core::GuardedWindows())
        EXPECT_TRUE(rows.count(guarded)) << guarded << " holds a closing guard and has no row in the sweep";
    for (const std::string& row : rows)
        EXPECT_TRUE(core::GuardedWindows().count(row)) << row << " has a row but holds no closing guard";
}

}  // namespace
