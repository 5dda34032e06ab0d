// On the desktop: a window whose opening cannot read the file (another
// workstation holds it) says so in the database's words and stays shut,
// with no "Erro inesperado"; and the bank entry's lookups closed by their
// close box with nothing chosen leave the entry shown, and what was typed
// over it, for Alterar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QtShop.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "finance/FrmLancCCorrente.h"
#include "platform/db/Error.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Instance.h"
#include "support/InjectedFailure.h"

namespace {

using desktoptest::QtShop;

// The window a clerk opens the others from: one button per window.
class FrmAbre : public ui::Form {
public:
    FrmAbre() : ui::Form("FrmAbre")
    {
        CmdAbrir.move(120, 120, 1800, 375);
        CmdAbrir.Click = [this] { core::OpenWindow(name_); };
    }
    void opens(std::string name) { name_ = std::move(name); }
    ui::CommandButton CmdAbrir{this, "CmdAbrir"};

private:
    std::string name_;
};

TEST(OpeningOnTheDesktop, AWindowThatCannotReadItsOpeningSaysSoAndStaysShut)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& base = shop.show<FrmAbre>();
    const std::string busy = core::DatabaseErrorText(db::err::LockedByOtherUser);
    // Windows that once let the failure reach the program's last resort.
    for (const char* name : {"FrmOrcamento", "FrmCondicional", "RelVendaV", "FrmParametros"}) {
        SCOPED_TRACE(name);
        base.opens(name);
        shop.answer(busy.substr(0, 20), "OK");
        {
            testsupport::FailingFirstRead failing;
            shop.click(base.CmdAbrir);
            EXPECT_TRUE(failing.reached());
        }
        for (const ui::Form* f : ui::Application::instance().loadedForms())
            EXPECT_TRUE(f == &base) << f->name() << " is still loaded";
        // Opened again once the file is free, it opens whole.
        bool opened = false;
        shop.onWindow(name, [&](ui::Form& w) {
            opened = true;
            shop.closeBox(w);
        });
        shop.click(base.CmdAbrir);
        EXPECT_TRUE(shop.waitUntil([&] { return opened && ui::Application::instance().activeForm() == &base; }));
    }
}

TEST(LookupsOnTheDesktop, TheBankEntrysListsClosedUnchosenLeaveTheEntryToAlter)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    for (const char* sql :
         {"INSERT OR IGNORE INTO Banco (codigo, nome, abreviacao) VALUES ('001', 'Banco Do Brasil', 'BB')",
          "INSERT OR IGNORE INTO Agencia (codigo, agencia, nome) VALUES ('001', '1234', 'Centro')",
          "INSERT INTO ContaCorrente (codigo, agencia, conta, correntista, saldoatual, TotalCredito, TotalDebito, "
          "saldocatual, balancofinal) VALUES ('001', '1234', '55555', 'Kesmor Ltda', 1000, 1000, 0, 1000, 1)",
          "INSERT OR IGNORE INTO Historico (Codigo, Descricao, Tipo) VALUES ('050', 'Deposito', 'C')",
          "INSERT OR IGNORE INTO Empresa (codigo, abreviacao) VALUES ('001', 'Kesmor')",
          "INSERT OR IGNORE INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0007', 'Vendas', 'C')",
          "INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, Processamento, Valor, "
          "Empresa, DescEmpresa, Grupo, DescGrupo, TipoGrupo, Observacao, Conciliacao) VALUES ('001', '1234', "
          "'55555', '050', 'A1', '2026-02-10', '2026-02-10', 100, '001', 'Kesmor', '0007', 'Vendas', 'C', 'Antiga', "
          "'N')"})
        core::AppDatabase.execute(sql);
    auto& f = shop.show<finance::FrmLancCCorrente>();
    shop.type("1\n1234\n55555\n50\nA1\n");
    ASSERT_EQ(f.TxtObservacao.text(), "Antiga");
    shop.click(f.TxtObservacao);
    shop.key(Qt::Key_End);
    shop.type(" revista");
    const std::string typed = f.TxtObservacao.text();

    // The account's list first: its closing sends the focus into the account
    // box, whose entry starts a new entry.
    for (auto [button, list] : {std::pair<ui::Control*, const char*>{&f.CmdPesquisa5, "PesquisaConta"},
                                {&f.CmdHistorico, "PesquisaHistorico"},
                                {&f.CmdPesquisa3, "PesquisaBanco"}}) {
        SCOPED_TRACE(list);
        int closed = 0;
        shop.onWindow(list, [&](ui::Form& w) {
            ++closed;
            shop.closeBox(w);
        });
        shop.click(*button);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(f.TxtConta.text() + "|" + f.TxtHistorico.text() + "|" + f.TxtDocumento.text(), "55555|050|A1");
        EXPECT_EQ(f.TxtObservacao.text(), typed);
        EXPECT_EQ(shop.shownText(f.TxtObservacao).value_or("?").toStdString(), typed);
        EXPECT_TRUE(f.CmdAlterar.enabled());
    }
    shop.click(f.CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT Observacao || '|' || Valor FROM LancContaCorrente WHERE Documento = 'A1'"),
              std::vector<std::string>{typed + "|100"});
}

}  // namespace
