// A register's alteration against another workstation: the record shown,
// another workstation commits a change to it, the clerk changes a field (or
// none) and clicks Alterar. Only the fields the clerk changed are written,
// so the other workstation's change stands beside the clerk's; the same
// field changed on both refuses the alteration with nothing written; with
// nothing changed the stored row stays as it was, byte for byte (empty
// texts, NULLs and empty masks alike).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/FrmParametros.h"
#include "core/FrmSenha5.h"
#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "core/RegisterWindow.h"
#include "customers/FrmBloqueio.h"
#include "customers/FrmCliente.h"
#include "finance/FrmAutorizadores.h"
#include "finance/FrmContaCorrente.h"
#include "finance/FrmHistorico.h"
#include "platform/ui/Driver.h"
#include "finance/FrmTipoDocumento.h"
#include "products/FrmEstoque.h"
#include "products/FrmLocal.h"
#include "products/FrmMarca.h"
#include "products/FrmProduto.h"
#include "products/FrmSubGrupoM.h"
#include "registries/FrmAgencia.h"
#include "registries/FrmBairro.h"
#include "registries/FrmBanco.h"
#include "registries/FrmCidade.h"
#include "registries/FrmEmpresa.h"
#include "registries/FrmEstado.h"
#include "registries/FrmFornecedor.h"
#include "RegisterShop.h"
#include "sales/FrmFormaPagamento.h"
#include "sales/FrmServicos.h"
#include "sales/FrmVendedorS.h"
#include "staff/FrmCargo.h"
#include "staff/FrmDepartamento.h"
#include "staff/FrmFuncionario.h"
#include "support/CaseName.h"
#include "support/RegisterTestDatabase.h"
#include "support/SecondWorkstation.h"

namespace {

// Runs one test body over a table of cases, each made of a record, a clerk's change and, in many,
// a competing commit. A case's function opens the window on the record, makes the change and hands
// back the Alterar button unclicked. The body then commits the other workstation's SQL, reads the
// row as it now stands, lays the clerk's columns over it, and clicks. The row and the messages
// must then equal that expectation. The order is essential: the commit has to fall after the
// window has read the record and before the click, or there is no conflict to detect.
class RegisterAlterations;

struct Alteration {
    // Printed when a case fails and turned into the test's name by CaseName. googletest rejects
    // duplicate names within a suite, so each case needs a text of its own.
    const char* name = "";
    // The record: its table and the condition that picks its row.
    const char* table = "";
    // Used both before and after the click, so it must rest on a column that neither side changes.
    // The sub-group's condition uses CodSubGrupo, for instance, because the clerk rewrites the
    // description.
    const char* where = "";
    // Shows the record and makes the clerk's change; gives Alterar.
    std::function<ui::CommandButton&(RegisterAlterations&)> showAndType = {};
    // What the other workstation commits between the display and Alterar.
    std::string elsewhere = {};
    // The columns the clerk's change writes, as SQLite quotes them; every
    // other column must read afterwards as it did before Alterar.
    std::map<std::string, std::string> written = {};
    // The alteration refused: nothing written.
    bool refused = false;
    // What the window says of an alteration it wrote (most say nothing).
    std::vector<std::string> said = {};
};

// googletest finds this function by argument-dependent lookup and uses it to print the parameter.
// Without it, a failure would show the struct as raw bytes.
void PrintTo(const Alteration& a, std::ostream* out)
{
    *out << a.name;
}

// The shop is a public base so that the free functions below, which receive the fixture as an
// argument, can reach show, typeOver and the driver.
class RegisterAlterations : public testsupport::RegisterShop, public ::testing::TestWithParam<Alteration> {
public:
    // Every column of the record's row as SQLite quotes it.
    std::map<std::string, std::string> row(const Alteration& a) const
    {
        // quote() keeps apart what plain text would merge: NULL from '', the text '8' from the
        // number 8, and 8 from 8.0. A value written back in another type or form therefore counts
        // as a change, even if it looks the same on the screen.
        std::map<std::string, std::string> out;
        // The columns come from the table's own schema, so a column added later is compared
        // without touching the cases. If the condition finds no row, at(0) throws and the case
        // fails instead of comparing nothing; if it finds several, only the first is read.
        for (const std::string& column :
             shop.rows(std::string("SELECT name FROM pragma_table_info('") + a.table + "')"))
            out[column] = shop.rows("SELECT quote(\"" + column + "\") FROM " + a.table + " WHERE " + a.where).at(0);
        return out;
    }
};

// Serves both history cases, as the change is the same and only the other workstation's SQL
// differs. The button returned belongs to the window just opened, so that window has to stay open
// until the test body clicks it.
ui::CommandButton& RenameHistory(RegisterAlterations& t)
{
    auto& w = t.show<finance::FrmHistorico>("050\n");
    w.TxtDescricao.setText("Retirada");
    return w.CmdAlterar;
}

// The Show functions make no change. Their cases leave the written columns empty, so every column
// must come back from Alterar exactly as it was stored.
ui::CommandButton& ShowBranch(RegisterAlterations& t)
{
    return t.show<registries::FrmAgencia>("341\n0001\n").CmdAlterar;
}

ui::CommandButton& NewBranchFax(RegisterAlterations& t)
{
    // A branch takes two keys, the bank's code and then its own number, each ended by Enter.
    auto& w = t.show<registries::FrmAgencia>("341\n0001\n");
    w.TxtFax.setText("3222-9999");
    return w.CmdAlterar;
}

ui::CommandButton& ShowCustomer(RegisterAlterations& t)
{
    // Typing 1 finds the customer stored as 000001; the case's condition uses the stored form.
    return t.show<customers::FrmCliente>("1\n").CmdAlterar;
}

ui::CommandButton& NewCustomerEmail(RegisterAlterations& t)
{
    // The competing commit changes the phone and the mobile, both loaded by this window before the
    // commit. Writing back all the boxes would restore the old numbers, and the comparison of rows
    // would show it.
    auto& w = t.show<customers::FrmCliente>("1\n");
    w.TxtEmail.setText("joao@novo.com");
    return w.CmdAlterar;
}

ui::CommandButton& NewCustomerPhone(RegisterAlterations& t)
{
    auto& w = t.show<customers::FrmCliente>("1\n");
    // Must differ both from the number stored at the start and from the (11)3333-4444 set
    // elsewhere, so that the two sides really disagree over one field.
    w.TxtTelefone.setText("(11)2222-1111");
    return w.CmdAlterar;
}

ui::CommandButton& ShowSupplier(RegisterAlterations& t)
{
    return t.show<registries::FrmFornecedor>("1\n").CmdAlterar;
}

// Together with the phone function below it tests both directions: each of the two fields is once
// the clerk's and once the other workstation's, and neither may be overwritten by the side that
// left it alone.
ui::CommandButton& NewSupplierContact(RegisterAlterations& t)
{
    auto& w = t.show<registries::FrmFornecedor>("1\n");
    w.TxtContato.setText("Vera");
    return w.CmdAlterar;
}

ui::CommandButton& NewSupplierPhone(RegisterAlterations& t)
{
    auto& w = t.show<registries::FrmFornecedor>("1\n");
    w.TxtTelefone.setText("(62)3222-5555");
    return w.CmdAlterar;
}

ui::CommandButton& ShowProduct(RegisterAlterations& t)
{
    return t.show<products::FrmProduto>("42\n").CmdAlterar;
}

ui::CommandButton& NewProductDiscount(RegisterAlterations& t)
{
    auto& w = t.show<products::FrmProduto>("42\n");
    // Entered with a decimal comma, but expected in the column as the number 7.0, not as text.
    w.TxtDesconto.setText("7,00");
    return w.CmdAlterar;
}

ui::CommandButton& NewProductMargin(RegisterAlterations& t)
{
    auto& w = t.show<products::FrmProduto>("42\n");
    // Purchase also sets Margem, to 40. That single shared column is enough to refuse the
    // alteration, and the supplier and ICMS stored by the purchase must remain.
    w.TxtMargem.setText("50,00");
    return w.CmdAlterar;
}

ui::CommandButton& ShowStock(RegisterAlterations& t)
{
    // This window is given the whole code, while the product window above finds the same 00000042
    // from 42.
    return t.show<products::FrmEstoque>("00000042\n").CmdAlterar;
}

ui::CommandButton& NewStockMinimum(RegisterAlterations& t)
{
    auto& w = t.show<products::FrmEstoque>("00000042\n");
    // The entry 8 is expected as 8.0, a REAL value for quote(). In one case the other workstation
    // changes Maximo, which must survive; in another it changes Minimo itself, to 3, and the 8
    // must not be written.
    t.typeOver(w.TxtMinimo, "8");
    return w.CmdAlterar;
}

ui::CommandButton& ShowEmployee(RegisterAlterations& t)
{
    return t.show<staff::FrmFuncionario>("1\n").CmdAlterar;
}

ui::CommandButton& NewEmployeeSalary(RegisterAlterations& t)
{
    auto& w = t.show<staff::FrmFuncionario>("1\n");
    // Expected as 2000 with no decimal part. quote() would give 2000.0 for a REAL, so the column
    // has to hold an integer here, unlike the stock minimum above.
    t.typeOver(w.TxtSalario, "2000");
    return w.CmdAlterar;
}

ui::CommandButton& ShowParameters(RegisterAlterations& t)
{
    // No key is typed, as the window shows its record when it starts. The case's condition is 1 =
    // 1 for the same reason: there is no code to pick the row by, and the first row is read.
    return t.d.start<core::FrmParametros>().CmdAlterar;
}

ui::CommandButton& NewParametersTitle(RegisterAlterations& t)
{
    auto& w = t.d.start<core::FrmParametros>();
    // When only the interest changes elsewhere, both changes stand and the window reports success.
    // When the title itself changes elsewhere, the refusal is the one message expected and the
    // success text must not appear.
    t.typeOver(w.TxtTitulo, "Loja Nova");
    return w.CmdAlterar;
}

ui::CommandButton& ShowAccount(RegisterAlterations& t)
{
    // Three keys lead to the account: bank, branch and account number. The case's condition picks
    // the row by the account number alone.
    return t.show<finance::FrmContaCorrente>("341\n0001\n1234-5\n").CmdAlterar;
}

ui::CommandButton& NewAccountHolder(RegisterAlterations& t)
{
    auto& w = t.show<finance::FrmContaCorrente>("341\n0001\n1234-5\n");
    t.typeOver(w.Txtcorrentista, "Loja Sul Ltda");
    return w.CmdAlterar;
}

ui::CommandButton& ShowBlock(RegisterAlterations& t)
{
    return t.show<customers::FrmBloqueio>("1\n").CmdAlterar;
}

ui::CommandButton& NewBlockReason(RegisterAlterations& t)
{
    auto& w = t.show<customers::FrmBloqueio>("1\n");
    // The other workstation moves the date in one case and the reason in another. Only the second
    // touches the clerk's field, so only that one is refused.
    t.typeOver(w.TxtObservacao, "Acordo com o gerente");
    return w.CmdAlterar;
}

ui::CommandButton& ShowBank(RegisterAlterations& t)
{
    return t.show<registries::FrmBanco>("341\n").CmdAlterar;
}

ui::CommandButton& NewBankAbbreviation(RegisterAlterations& t)
{
    // The name changed elsewhere, 'Itau', has to survive although the window had loaded the older
    // name beside the abreviation being altered.
    auto& w = t.show<registries::FrmBanco>("341\n");
    t.typeOver(w.TxtAbreviacao, "ITAU SA");
    return w.CmdAlterar;
}

ui::CommandButton& NewSellerCommission(RegisterAlterations& t)
{
    auto& w = t.show<sales::FrmVendedorS>("1\n");
    // The entry 7 is expected as the number 7.0. The refused case sets 6 elsewhere, so the
    // commission must end as 6, not 7.
    t.typeOver(w.TxtComissao, "7");
    return w.CmdAlterar;
}

ui::CommandButton& NewServiceName(RegisterAlterations& t)
{
    // The competing commit sets the value to 55 while this window still shows the earlier one, so
    // saving the description must leave Valor out.
    auto& w = t.show<sales::FrmServicos>("1\n");
    t.typeOver(w.TxtDescricao, "Montagem Completa");
    return w.CmdAlterar;
}

ui::CommandButton& NewPaymentFormName(RegisterAlterations& t)
{
    // The description typed here is stored in the column Tipo, which is why the cases expect that
    // name. The key 3 finds the row stored as 03.
    auto& w = t.show<sales::FrmFormaPagamento>("3\n");
    t.typeOver(w.TxtDescricao, "Cartao Credito");
    return w.CmdAlterar;
}

ui::CommandButton& NewDocumentTypeName(RegisterAlterations& t)
{
    // One of its two cases has no competing commit at all, which tests the plain write of a single
    // column with nothing to compete against.
    auto& w = t.show<finance::FrmTipoDocumento>("001\n");
    t.typeOver(w.TxtDescricao, "Boleto Bancario");
    return w.CmdAlterar;
}

ui::CommandButton& NewPlaceName(RegisterAlterations& t)
{
    // The place is stored in the table Localec, under a code of four digits: 1 stands for 0001.
    auto& w = t.show<products::FrmLocal>("1\n");
    t.typeOver(w.TxtDescricao, "Deposito");
    return w.CmdAlterar;
}

ui::CommandButton& NewCompanyTradeName(RegisterAlterations& t)
{
    // The trade name goes to the column abreviacao, so the competing commit that has to be refused
    // changes that column. The one that has to pass changes inscricao.
    auto& w = t.show<registries::FrmEmpresa>("1\n");
    t.typeOver(w.TxtFantasia, "Kesmor Matriz");
    return w.CmdAlterar;
}

// The sub-group is found by its group and its description.
ui::CommandButton& NewSubgroupName(RegisterAlterations& t)
{
    // The second key is the very text about to be altered. That does not disturb the check
    // afterwards, since the row is read by its code and not by its description.
    auto& w = t.show<products::FrmSubGrupoM>("1\nParafusos\n");
    t.typeOver(w.TxtDescricao, "Parafusos Inox");
    return w.CmdAlterar;
}

// The CEP box has the focus once the district or the city is shown.
ui::CommandButton& NewDistrictCep(RegisterAlterations& t)
{
    auto& w = t.show<registries::FrmBairro>("goi\ncentro\n");
    // Eight digits are typed but the stored form has nine: 74000001 is expected as 074.000-001,
    // with a zero put in front. The refused case stores 074.000-002 elsewhere, so the two sides
    // differ by the last digit only.
    t.d.type("74000001");
    return w.CmdAlterar;
}

ui::CommandButton& NewCityCep(RegisterAlterations& t)
{
    // The lower-case name finds the stored Goiânia. The other workstation changes the state's code
    // and its description together, and both columns must outlive the clerk's new CEP.
    auto& w = t.show<registries::FrmCidade>("goiânia\n\n");
    t.d.type("74000001");
    return w.CmdAlterar;
}

ui::CommandButton& NewStateName(RegisterAlterations& t)
{
    // The code is typed in small letters, while the condition uses the stored GO. One competing
    // commit renames TO, another record, and must not cause a refusal.
    auto& w = t.show<registries::FrmEstado>("go\n");
    t.typeOver(w.TxtDescricao, "Estado De Goiás");
    return w.CmdAlterar;
}

ui::CommandButton& NewPositionName(RegisterAlterations& t)
{
    // In the case that passes, the other workstation changes position 002. Only the row of 001 is
    // read afterwards, so the case shows that a change to another record is no conflict, but does
    // not check what 002 holds.
    auto& w = t.show<staff::FrmCargo>("1\n");
    t.typeOver(w.TxtDescricao, "Gerente Geral");
    return w.CmdAlterar;
}

ui::CommandButton& NewDepartmentName(RegisterAlterations& t)
{
    // Follows the position's pair of cases: a commit to department 002 lets the alteration
    // through, while one to 001's own description refuses it.
    auto& w = t.show<staff::FrmDepartamento>("1\n");
    t.typeOver(w.TxtDescricao, "Vendas Externas");
    return w.CmdAlterar;
}

ui::CommandButton& NewBrandName(RegisterAlterations& t)
{
    // Again a commit to another record, brand 002, must let the alteration through. Detection that
    // watched the whole table instead of the record shown would fail this case.
    auto& w = t.show<products::FrmMarca>("1\n");
    t.typeOver(w.TxtDescricao, "Tigre Tintas");
    return w.CmdAlterar;
}

ui::CommandButton& NewAuthoriserPosition(RegisterAlterations& t)
{
    auto& w = t.show<finance::FrmAutorizadores>("1\n");
    // One change by the clerk writes two columns: the code 2 is expected as '002' and its
    // description follows as 'Caixa'. The Enter ends the entry of the code before Alterar is
    // clicked.
    t.typeOver(w.TxtCodCargo, "2\n");
    return w.CmdAlterar;
}

ui::CommandButton& NewAuthoriserName(RegisterAlterations& t)
{
    // The reverse of the function above. The position changes elsewhere, and both its code and its
    // description must stay as committed, although this window still shows the earlier ones.
    auto& w = t.show<finance::FrmAutorizadores>("1\n");
    t.typeOver(w.TxtNome, "Ana Paula");
    return w.CmdAlterar;
}

// Expected from the parameters window alone. The other cases leave said empty, so a message there
// after a successful alteration would fail them.
const char* const Updated = "Dados atualizado com êxito!";

// A purchase stored on another workstation: the product's supplier, margin
// and ICMS.
const char* const Purchase = "UPDATE Produto SET Fornecedor = '00002', DescFornecedor = 'Ferragens Sul', "
                             "Margem = 40, IcmsSaida = 12 WHERE Codigo = '00000042'";

TEST_P(RegisterAlterations, WriteOnlyWhatTheClerkChanged)
{
    const Alteration& a = GetParam();
    // The window is now open with the clerk's change in it, and the record has been read. From
    // here on, the stored row can change without the window having seen it.
    ui::CommandButton& alterar = a.showAndType(*this);
    // Cases without a competing commit leave the SQL empty, and nothing is run for them.
    if (!a.elsewhere.empty())
        testsupport::RunElsewhere(shop.path(), a.elsewhere);
    // Read after the competing commit, so the other workstation's change is already part of what
    // is expected. With the supplier's contact changed here, the map holds telefone
    // '(62)3222-9999' from elsewhere and then receives contato 'Vera'. Read any earlier, it would
    // treat that phone as an error.
    std::map<std::string, std::string> expected = row(a);
    // at throws for a column that is not in the row, so a misspelt name stops the test instead of
    // adding an entry. The spelling must match the schema's, capitals included. In a refused case
    // the map is empty, and the row must stay as the other workstation left it.
    for (const auto& [column, value] : a.written)
        expected.at(column) = value;
    d.click(alterar);

    // Compares the whole row, not just the clerk's columns, so a stale value written back to any
    // other column is caught too.
    EXPECT_EQ(row(a), expected);
    std::vector<std::string> messages;
    for (const auto& m : d.messages())
        messages.push_back(m.text);
    // The whole list is compared, so an extra message fails as much as a missing one. A refused
    // case expects the single refusal text and ignores said.
    EXPECT_EQ(messages, a.refused ? std::vector<std::string>{core::RecordChangedElsewhereText} : a.said);
}

// The values are positional, and those left off the end keep their defaults: no SQL, no written
// columns, not refused, no message. A refused case therefore passes {} for the written columns to
// reach the flag. In the first history case the clerk types Retirada while Tipo becomes 'C'
// elsewhere, so the row must end with both. In the second, Descricao becomes 'Suprimento'
// elsewhere, so that text must remain and the refusal must appear.
INSTANTIATE_TEST_SUITE_P(
    Registers, RegisterAlterations,
    ::testing::Values(
        Alteration{"history: its description here, its type elsewhere", "Historico", "Codigo = '050'", RenameHistory,
                   "UPDATE Historico SET Tipo = 'C' WHERE Codigo = '050'", {{"Descricao", "'Retirada'"}}},
        Alteration{"history: its description here and elsewhere", "Historico", "Codigo = '050'", RenameHistory,
                   "UPDATE Historico SET Descricao = 'Suprimento' WHERE Codigo = '050'", {}, true},
        Alteration{"branch: nothing changed", "Agencia", "agencia = '0001'", ShowBranch},
        Alteration{"branch: its fax here, its name elsewhere", "Agencia", "agencia = '0001'", NewBranchFax,
                   "UPDATE Agencia SET nome = 'Centro Velho' WHERE agencia = '0001'", {{"fax", "'3222-9999'"}}},
        Alteration{"branch: its fax here and elsewhere", "Agencia", "agencia = '0001'", NewBranchFax,
                   "UPDATE Agencia SET fax = '3222-1234' WHERE agencia = '0001'", {}, true},
        Alteration{"customer: nothing changed", "Clientes", "codigo = '000001'", ShowCustomer},
        Alteration{"customer: the email here, the phone and mobile elsewhere", "Clientes", "codigo = '000001'",
                   NewCustomerEmail,
                   "UPDATE Clientes SET telefone = '(11)3333-4444', celular = '(11)9777-6666' WHERE codigo = '000001'",
                   {{"email", "'joao@novo.com'"}}},
        Alteration{"customer: the phone here and elsewhere", "Clientes", "codigo = '000001'", NewCustomerPhone,
                   "UPDATE Clientes SET telefone = '(11)3333-4444' WHERE codigo = '000001'", {}, true},
        Alteration{"supplier: nothing changed", "Fornecedores", "codigo = '00001'", ShowSupplier},
        Alteration{"supplier: the contact here, the phone elsewhere", "Fornecedores", "codigo = '00001'",
                   NewSupplierContact, "UPDATE Fornecedores SET telefone = '(62)3222-9999' WHERE codigo = '00001'",
                   {{"contato", "'Vera'"}}},
        Alteration{"supplier: the phone here, the contact elsewhere", "Fornecedores", "codigo = '00001'",
                   NewSupplierPhone, "UPDATE Fornecedores SET contato = 'Vera' WHERE codigo = '00001'",
                   {{"telefone", "'(62)3222-5555'"}}},
        Alteration{"supplier: the phone here and elsewhere", "Fornecedores", "codigo = '00001'", NewSupplierPhone,
                   "UPDATE Fornecedores SET telefone = '(62)3222-9999' WHERE codigo = '00001'", {}, true},
        Alteration{"product: nothing changed", "Produto", "Codigo = '00000042'", ShowProduct},
        Alteration{"product: the discount here, a purchase elsewhere", "Produto", "Codigo = '00000042'",
                   NewProductDiscount, Purchase, {{"Desconto", "7.0"}}},
        Alteration{"product: the margin here and a purchase elsewhere", "Produto", "Codigo = '00000042'",
                   NewProductMargin, Purchase, {}, true},
        Alteration{"stock record: nothing changed", "EstoqueAtual", "Codigo = '00000042'", ShowStock},
        Alteration{"stock record: its minimum here, its maximum elsewhere", "EstoqueAtual", "Codigo = '00000042'",
                   NewStockMinimum, "UPDATE EstoqueAtual SET Maximo = '80' WHERE Codigo = '00000042'",
                   {{"Minimo", "8.0"}}},
        Alteration{"stock record: its minimum here and elsewhere", "EstoqueAtual", "Codigo = '00000042'",
                   NewStockMinimum, "UPDATE EstoqueAtual SET Minimo = '3' WHERE Codigo = '00000042'", {}, true},
        Alteration{"employee: nothing changed", "Funcionarios", "codigo = '001'", ShowEmployee},
        Alteration{"employee: the salary here, the address elsewhere", "Funcionarios", "codigo = '001'",
                   NewEmployeeSalary, "UPDATE Funcionarios SET endereco = 'Rua B 2' WHERE codigo = '001'",
                   {{"salario", "2000"}}},
        Alteration{"employee: the salary here and elsewhere", "Funcionarios", "codigo = '001'", NewEmployeeSalary,
                   "UPDATE Funcionarios SET salario = 1900 WHERE codigo = '001'", {}, true},
        Alteration{"parameters: nothing changed", "Parametros", "1 = 1", ShowParameters, {}, {}, false, {Updated}},
        Alteration{"parameters: the title here, the interest elsewhere", "Parametros", "1 = 1", NewParametersTitle,
                   "UPDATE Parametros SET Juros = '3,00'", {{"Titulo", "'Loja Nova'"}}, false, {Updated}},
        Alteration{"parameters: the title here and elsewhere", "Parametros", "1 = 1", NewParametersTitle,
                   "UPDATE Parametros SET Titulo = 'Loja Matriz'", {}, true},
        Alteration{"bank account: nothing changed", "ContaCorrente", "conta = '1234-5'", ShowAccount},
        Alteration{"bank account: the holder here, a limit elsewhere", "ContaCorrente", "conta = '1234-5'",
                   NewAccountHolder, "UPDATE ContaCorrente SET limitet = 800 WHERE conta = '1234-5'",
                   {{"correntista", "'Loja Sul Ltda'"}}},
        Alteration{"bank account: the holder here and elsewhere", "ContaCorrente", "conta = '1234-5'",
                   NewAccountHolder, "UPDATE ContaCorrente SET correntista = 'Loja Norte Ltda' WHERE conta = '1234-5'",
                   {}, true},
        Alteration{"block: nothing changed", "Bloqueio", "Codigo = '000001'", ShowBlock},
        Alteration{"block: its reason here, its date elsewhere", "Bloqueio", "Codigo = '000001'", NewBlockReason,
                   "UPDATE Bloqueio SET Data = '2026-02-20' WHERE Codigo = '000001'",
                   {{"Observacao", "'Acordo com o gerente'"}}},
        Alteration{"block: its reason here and elsewhere", "Bloqueio", "Codigo = '000001'", NewBlockReason,
                   "UPDATE Bloqueio SET Observacao = 'Fraude' WHERE Codigo = '000001'", {}, true},
        Alteration{"bank: nothing changed", "Banco", "codigo = '341'", ShowBank},
        Alteration{"bank: its abbreviation here, its name elsewhere", "Banco", "codigo = '341'", NewBankAbbreviation,
                   "UPDATE Banco SET nome = 'Itau' WHERE codigo = '341'", {{"abreviacao", "'ITAU SA'"}}},
        Alteration{"bank: its abbreviation here and elsewhere", "Banco", "codigo = '341'", NewBankAbbreviation,
                   "UPDATE Banco SET abreviacao = 'ITAUBANCO' WHERE codigo = '341'", {}, true},
        Alteration{"seller: the commission here, the name elsewhere", "Vendedor", "Codigo = '001'",
                   NewSellerCommission, "UPDATE Vendedor SET Nome = 'Rui Costa Neto' WHERE Codigo = '001'",
                   {{"Comissao", "7.0"}}},
        Alteration{"seller: the commission here and elsewhere", "Vendedor", "Codigo = '001'", NewSellerCommission,
                   "UPDATE Vendedor SET Comissao = 6 WHERE Codigo = '001'", {}, true},
        Alteration{"service: the description here, the value elsewhere", "Servicos", "Codigo = '001'",
                   NewServiceName, "UPDATE Servicos SET Valor = 55 WHERE Codigo = '001'",
                   {{"Descricao", "'Montagem Completa'"}}},
        Alteration{"service: the description here and elsewhere", "Servicos", "Codigo = '001'", NewServiceName,
                   "UPDATE Servicos SET Descricao = 'Montagem Simples' WHERE Codigo = '001'", {}, true},
        Alteration{"payment form: the description here, the days elsewhere", "Pagamento", "Codigo = '03'",
                   NewPaymentFormName, "UPDATE Pagamento SET Dias2 = '45' WHERE Codigo = '03'",
                   {{"Tipo", "'Cartao Credito'"}}},
        Alteration{"payment form: the description here and elsewhere", "Pagamento", "Codigo = '03'",
                   NewPaymentFormName, "UPDATE Pagamento SET Tipo = 'Cartao Debito' WHERE Codigo = '03'", {}, true},
        Alteration{"document type: the description here, nothing elsewhere", "TipoDocumento", "codigo = '001'",
                   NewDocumentTypeName, {}, {{"descricao", "'Boleto Bancario'"}}},
        Alteration{"document type: the description here and elsewhere", "TipoDocumento", "codigo = '001'",
                   NewDocumentTypeName, "UPDATE TipoDocumento SET descricao = 'Boleto CEF' WHERE codigo = '001'", {},
                   true},
        Alteration{"place: the description here, nothing elsewhere", "Localec", "Codigo = '0001'", NewPlaceName, {},
                   {{"Descricao", "'Deposito'"}}},
        Alteration{"sub-group: the description here, the group's name elsewhere", "SubGrupoM", "CodSubGrupo = '001'",
                   NewSubgroupName, "UPDATE SubGrupoM SET DescGrupo = 'Ferragem' WHERE CodSubGrupo = '001'",
                   {{"DescSubGrupo", "'Parafusos Inox'"}}},
        Alteration{"sub-group: the description here and elsewhere", "SubGrupoM", "CodSubGrupo = '001'",
                   NewSubgroupName, "UPDATE SubGrupoM SET DescSubGrupo = 'Porcas' WHERE CodSubGrupo = '001'", {},
                   true},
        Alteration{"company: the trade name here, the registration elsewhere", "Empresa", "codigo = '001'",
                   NewCompanyTradeName, "UPDATE Empresa SET inscricao = '10.999.888-7' WHERE codigo = '001'",
                   {{"abreviacao", "'Kesmor Matriz'"}}},
        Alteration{"company: the trade name here and elsewhere", "Empresa", "codigo = '001'", NewCompanyTradeName,
                   "UPDATE Empresa SET abreviacao = 'Kesmor Filial' WHERE codigo = '001'", {}, true},
        Alteration{"place: the description here and elsewhere", "Localec", "Codigo = '0001'", NewPlaceName,
                   "UPDATE Localec SET Descricao = 'Galpao' WHERE Codigo = '0001'", {}, true},
        Alteration{"district: its CEP here, its state elsewhere", "Bairro", "Descricao = 'Centro'", NewDistrictCep,
                   "UPDATE Bairro SET Estado = 'TO' WHERE Descricao = 'Centro'", {{"Cep", "'074.000-001'"}}},
        Alteration{"district: its CEP here and elsewhere", "Bairro", "Descricao = 'Centro'", NewDistrictCep,
                   "UPDATE Bairro SET Cep = '074.000-002' WHERE Descricao = 'Centro'", {}, true},
        Alteration{"city: its CEP here, its state elsewhere", "Cidade", "Municipio = 'Goiânia'", NewCityCep,
                   "UPDATE Cidade SET Estado = 'TO', DescEstado = 'Tocantins' WHERE Municipio = 'Goiânia'",
                   {{"Cep", "'074.000-001'"}}},
        Alteration{"city: its CEP here and elsewhere", "Cidade", "Municipio = 'Goiânia'", NewCityCep,
                   "UPDATE Cidade SET Cep = '074.000-002' WHERE Municipio = 'Goiânia'", {}, true},
        Alteration{"state: its name here, another state's elsewhere", "Estado", "Uf = 'GO'", NewStateName,
                   "UPDATE Estado SET Descricao = 'Estado Do Tocantins' WHERE Uf = 'TO'",
                   {{"Descricao", "'Estado De Goiás'"}}},
        Alteration{"state: its name here and elsewhere", "Estado", "Uf = 'GO'", NewStateName,
                   "UPDATE Estado SET Descricao = 'Goias' WHERE Uf = 'GO'", {}, true},
        Alteration{"position: the description here, another position's elsewhere", "Cargo", "Codigo = '001'",
                   NewPositionName, "UPDATE Cargo SET Descricao = 'Caixa Central' WHERE Codigo = '002'",
                   {{"Descricao", "'Gerente Geral'"}}},
        Alteration{"position: the description here and elsewhere", "Cargo", "Codigo = '001'", NewPositionName,
                   "UPDATE Cargo SET Descricao = 'Gerente De Loja' WHERE Codigo = '001'", {}, true},
        Alteration{"department: the description here, another department's elsewhere", "Departamento",
                   "codigo = '001'", NewDepartmentName,
                   "UPDATE Departamento SET descricao = 'Compras Gerais' WHERE codigo = '002'",
                   {{"descricao", "'Vendas Externas'"}}},
        Alteration{"department: the description here and elsewhere", "Departamento", "codigo = '001'",
                   NewDepartmentName, "UPDATE Departamento SET descricao = 'Vendas Loja' WHERE codigo = '001'", {},
                   true},
        Alteration{"brand: the description here, another brand's elsewhere", "Marca", "Codigo = '001'", NewBrandName,
                   "UPDATE Marca SET Descricao = 'Amanco Wavin' WHERE Codigo = '002'",
                   {{"Descricao", "'Tigre Tintas'"}}},
        Alteration{"brand: the description here and elsewhere", "Marca", "Codigo = '001'", NewBrandName,
                   "UPDATE Marca SET Descricao = 'Tigre Tubos' WHERE Codigo = '001'", {}, true},
        Alteration{"authoriser: the position here, the name elsewhere", "Autorizacao", "codigo = '001'",
                   NewAuthoriserPosition, "UPDATE Autorizacao SET nome = 'Ana Lima' WHERE codigo = '001'",
                   {{"codcargo", "'002'"}, {"desccargo", "'Caixa'"}}},
        Alteration{"authoriser: the name here, the position elsewhere", "Autorizacao", "codigo = '001'",
                   NewAuthoriserName,
                   "UPDATE Autorizacao SET codcargo = '002', desccargo = 'Caixa' WHERE codigo = '001'",
                   {{"nome", "'Ana Paula'"}}},
        Alteration{"authoriser: the name here and elsewhere", "Autorizacao", "codigo = '001'", NewAuthoriserName,
                   "UPDATE Autorizacao SET nome = 'Ana Lima' WHERE codigo = '001'", {}, true}),
    [](const ::testing::TestParamInfo<Alteration>& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
