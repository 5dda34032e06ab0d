// The employee register's commands stored, and the read that shows the next
// screen (the next code proposed) failing, as it does while another
// workstation holds the file: the write stands once, and the clerk is told
// the screen could not be read again, never to repeat the command.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "platform/ui/MessageBox.h"
#include "staff/FrmFuncionario.h"
#include "support/ReadAfterStore.h"
#include "support/RegisterTestDatabase.h"

namespace {

using staff::FrmFuncionario;

class ReadAfterStore;

using Case = testsupport::AfterStoreCase<ReadAfterStore>;

class ReadAfterStore : public ::testing::TestWithParam<Case> {
public:
    ReadAfterStore() { core::UserLevel = "9"; }

    // The register showing Jose Lima, stored under 001.
    FrmFuncionario& shown()
    {
        shop.exec("INSERT INTO Funcionarios (codigo, nome, dataadmissao, salario) "
                  "VALUES ('001', 'Jose Lima', '2020-01-02', 1000)");
        auto& f = d.start<FrmFuncionario>();
        d.type("1\n");
        return f;
    }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
};

TEST_P(ReadAfterStore, TheStoredCommandIsNeverToldAsFailed)
{
    const Case& c = GetParam();
    testsupport::ExpectStoredButNotShown(d, c.prepare(*this));
    EXPECT_EQ(shop.rows(c.query), c.stored);
}

const Case Cases[] = {
    {"EmployeeSaved",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.d.start<FrmFuncionario>();
         t.d.type("\nmaria souza\n");
         t.d.click(f.TxtDataAdmissao);
         t.d.type("01022024");
         t.d.click(f.TxtSalario);
         t.d.type("1500");
         return [&t, &f] { t.d.click(f.CmdGravar); };
     },
     "SELECT codigo, nome, printf('%.2f', salario) FROM Funcionarios", {"001|Maria Souza|1500.00"}},
    {"EmployeeAltered",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.shown();
         t.d.click(f.TxtEndereco);
         t.d.type("rua b 2");
         return [&t, &f] { t.d.click(f.CmdAlterar); };
     },
     "SELECT codigo, endereco FROM Funcionarios", {"001|Rua B 2"}},
    {"EmployeeDeleted",
     [](ReadAfterStore& t) -> std::function<void()> {
         auto& f = t.shown();
         t.d.answer(ui::mb::Yes);
         return [&t, &f] { t.d.click(f.CmdExcluir); };
     },
     "SELECT codigo FROM Funcionarios", {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, ReadAfterStore, ::testing::ValuesIn(Cases),
                         testsupport::AfterStoreCaseName<ReadAfterStore>);

}  // namespace
