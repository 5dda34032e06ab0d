// A stored record shown, the clerk types a new value into one of its boxes,
// then visits a box that names the record (a click into it and away, Enter
// in it, the keyboard passing through it) before Alterar: the value typed is
// what Alterar stores. A box that names the record on screen never shows it
// again over the clerk's typing. And a numbered code box reached by the
// keyboard proposes the next code over an emptied screen, never under the
// record's boxes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RegisterShop.h"
#include "customers/FrmBloqueio.h"
#include "customers/FrmCliente.h"
#include "finance/FrmContaCorrente.h"
#include "platform/ui/Driver.h"
#include "products/FrmEmbalagem.h"
#include "products/FrmProduto.h"
#include "registries/FrmBairro.h"
#include "registries/FrmBanco.h"
#include "registries/FrmEmpresa.h"
#include "registries/FrmEstado.h"
#include "registries/FrmFornecedor.h"
#include "sales/FrmServicos.h"
#include "sales/FrmVendedorS.h"
#include "staff/FrmFuncionario.h"
#include "support/CaseName.h"

namespace {

// How the clerk passes through the visited box.
// A key box a click empties (so a new value can be chosen) is reached by the keyboard.
enum class Visit {
    ClickAway,       // a click into it, then a click back into the box typed into
    ClickEnter,      // a click into it and Enter
    KeyboardRound,   // Shift+Tab back to it from the box typed into, then Tab
    KeyboardEnter,   // Shift+Tab back to it, then Enter
};

// The boxes of one case on the window shown.
struct Boxes {
    ui::TextBox& typed;
    ui::TextBox& visited;
    ui::Control& alterar;
};

class ShownRecordVisits;

struct VisitCase {
    const char* name = "";
    // Starts the window and shows the stored record.
    std::function<Boxes(ShownRecordVisits&)> show;
    const char* typed = "";
    Visit visit = Visit::ClickAway;
    // The stored value afterwards, as SQLite quotes it.
    const char* read = "";
    const char* stored = "";
};

void PrintTo(const VisitCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShownRecordVisits : public testsupport::RegisterShop, public ::testing::TestWithParam<VisitCase> {
public:
    // Shift+Tab until the focus reaches `box`.
    void backTo(ui::TextBox& box)
    {
        for (int i = 0; i < 6 && d.focused() != &box; ++i)
            d.press(ui::Key::Tab, ui::Mod::Shift);
        ASSERT_EQ(d.focused(), &box);
    }
};

TEST_P(ShownRecordVisits, TheValueTypedIsWhatAlterarStores)
{
    const VisitCase& c = GetParam();
    const Boxes boxes = c.show(*this);
    ASSERT_TRUE(boxes.alterar.enabled());
    typeOver(boxes.typed, c.typed);
    switch (c.visit) {
    case Visit::ClickAway:
        d.click(boxes.visited);
        d.click(boxes.typed);
        break;
    case Visit::ClickEnter:
        d.click(boxes.visited);
        d.press(ui::Key::Enter);
        break;
    case Visit::KeyboardRound:
        ASSERT_NO_FATAL_FAILURE(backTo(boxes.visited));
        d.press(ui::Key::Tab);
        break;
    case Visit::KeyboardEnter:
        ASSERT_NO_FATAL_FAILURE(backTo(boxes.visited));
        d.press(ui::Key::Enter);
        break;
    }
    ASSERT_TRUE(boxes.alterar.enabled());
    d.click(boxes.alterar);

    EXPECT_EQ(shop.rows(c.read), std::vector<std::string>{c.stored});
    for (const auto& m : d.messages())
        ADD_FAILURE() << "said: " << m.text;
}

Boxes Block(ShownRecordVisits& t)
{
    auto& w = t.show<customers::FrmBloqueio>("1\n");
    return {w.TxtObservacao, w.TxtCliente, w.CmdAlterar};
}

Boxes CustomerLimit(ShownRecordVisits& t)
{
    auto& w = t.show<customers::FrmCliente>("1\n");
    return {w.TxtLimite, w.TxtCliente, w.CmdAlterar};
}

Boxes ProductMargin(ShownRecordVisits& t)
{
    auto& w = t.show<products::FrmProduto>("42\n");
    return {w.TxtMargem, w.TxtProduto, w.CmdAlterar};
}

Boxes CustomerLimitByCode(ShownRecordVisits& t)
{
    auto& w = t.show<customers::FrmCliente>("1\n");
    return {w.TxtLimite, w.TxtCodigo, w.CmdAlterar};
}

Boxes ProductMarginByCode(ShownRecordVisits& t)
{
    auto& w = t.show<products::FrmProduto>("42\n");
    return {w.TxtMargem, w.TxtCodigo, w.CmdAlterar};
}

Boxes SellerCommission(ShownRecordVisits& t)
{
    auto& w = t.show<sales::FrmVendedorS>("1\n");
    return {w.TxtComissao, w.TxtNome, w.CmdAlterar};
}

Boxes ServiceValue(ShownRecordVisits& t)
{
    auto& w = t.show<sales::FrmServicos>("1\n");
    return {w.TxtValor, w.TxtDescricao, w.CmdAlterar};
}

Boxes StateName(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmEstado>("go\n");
    return {w.TxtDescricao, w.TxtSigla, w.CmdAlterar};
}

Boxes BankAbbreviationByCode(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmBanco>("341\n");
    return {w.TxtAbreviacao, w.TxtCodigo, w.CmdAlterar};
}

Boxes BankAbbreviationByName(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmBanco>("341\n");
    return {w.TxtAbreviacao, w.TxtBanco, w.CmdAlterar};
}

Boxes PackagingName(ShownRecordVisits& t)
{
    auto& w = t.show<products::FrmEmbalagem>("un\n");
    return {w.TxtDescricao, w.TxtAbrev, w.CmdAlterar};
}

Boxes DistrictCep(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmBairro>("goi\ncentro\n");
    return {w.txtCep, w.Txtcidade, w.CmdAlterar};
}

Boxes EmployeeSalary(ShownRecordVisits& t)
{
    auto& w = t.show<staff::FrmFuncionario>("1\n");
    return {w.TxtSalario, w.TxtFuncionario, w.CmdAlterar};
}

Boxes AccountHolder(ShownRecordVisits& t)
{
    auto& w = t.show<finance::FrmContaCorrente>("341\n0001\n1234-5\n");
    return {w.Txtcorrentista, w.TxtConta, w.CmdAlterar};
}

Boxes SupplierTradeName(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmFornecedor>("1\n");
    return {w.TxtFantasia, w.TxtFornecedor, w.CmdAlterar};
}

Boxes CompanyTradeName(ShownRecordVisits& t)
{
    auto& w = t.show<registries::FrmEmpresa>("1\n");
    return {w.TxtFantasia, w.TxtEmpresa, w.CmdAlterar};
}

INSTANTIATE_TEST_SUITE_P(
    Registers, ShownRecordVisits,
    ::testing::Values(
        VisitCase{"block: the reason, the customer box clicked and left", Block, "Acordo com o gerente",
                  Visit::ClickAway, "SELECT quote(Observacao) FROM Bloqueio", "'Acordo com o gerente'"},
        VisitCase{"block: the reason, Enter in the customer box", Block, "Acordo com o gerente", Visit::ClickEnter,
                  "SELECT quote(Observacao) FROM Bloqueio", "'Acordo com o gerente'"},
        VisitCase{"customer: the credit limit, Enter in the name box", CustomerLimit, "900", Visit::ClickEnter,
                  "SELECT limitecredito FROM Clientes", "900"},
        VisitCase{"product: the margin, Enter in the description box", ProductMargin, "50", Visit::ClickEnter,
                  "SELECT Margem FROM Produto", "50"},
        // A click into the code box of the record shown only passes through.
        VisitCase{"customer: the credit limit, the code box clicked and left", CustomerLimitByCode, "900",
                  Visit::ClickAway, "SELECT limitecredito FROM Clientes", "900"},
        VisitCase{"customer: the credit limit, Enter in the code box clicked", CustomerLimitByCode, "900",
                  Visit::ClickEnter, "SELECT limitecredito FROM Clientes", "900"},
        VisitCase{"product: the margin, the code box clicked and left", ProductMarginByCode, "50", Visit::ClickAway,
                  "SELECT Margem FROM Produto", "50"},
        VisitCase{"product: the margin, Enter in the code box clicked", ProductMarginByCode, "50",
                  Visit::ClickEnter, "SELECT Margem FROM Produto", "50"},
        VisitCase{"seller: the commission, Enter in the name box", SellerCommission, "7", Visit::ClickEnter,
                  "SELECT Comissao FROM Vendedor", "7"},
        VisitCase{"service: the value, Enter in the description box", ServiceValue, "60", Visit::ClickEnter,
                  "SELECT Valor FROM Servicos", "60"},
        VisitCase{"state: the name, the key box passed by the keyboard", StateName, "Estado De Goiás",
                  Visit::KeyboardRound, "SELECT Descricao FROM Estado WHERE Uf = 'GO'", "Estado De Goiás"},
        VisitCase{"state: the name, Enter in the key box", StateName, "Estado De Goiás", Visit::KeyboardEnter,
                  "SELECT Descricao FROM Estado WHERE Uf = 'GO'", "Estado De Goiás"},
        VisitCase{"bank: the abbreviation, Enter in the typed code", BankAbbreviationByCode, "ITAU SA",
                  Visit::KeyboardEnter, "SELECT abreviacao FROM Banco", "ITAU SA"},
        // A click into the key box of the register's record shown passes
        // through it as Tab does.
        VisitCase{"state: the name, the key box clicked and left", StateName, "Estado De Goiás", Visit::ClickAway,
                  "SELECT Descricao FROM Estado WHERE Uf = 'GO'", "Estado De Goiás"},
        VisitCase{"bank: the abbreviation, the code box clicked and left", BankAbbreviationByCode, "ITAU SA",
                  Visit::ClickAway, "SELECT abreviacao FROM Banco", "ITAU SA"},
        VisitCase{"packaging: the name, the key box clicked and left", PackagingName, "Unidade Solta",
                  Visit::ClickAway, "SELECT Descricao FROM Embalagem WHERE Abreviacao = 'UN'", "Unidade Solta"},
        VisitCase{"district: the CEP, the city box clicked and left", DistrictCep, "074100200", Visit::ClickAway,
                  "SELECT Cep FROM Bairro WHERE Descricao = 'Centro'", "074.100-200"},
        VisitCase{"bank: the abbreviation, Enter in the name box", BankAbbreviationByName, "ITAU SA", Visit::ClickEnter,
                  "SELECT abreviacao FROM Banco", "ITAU SA"},
        VisitCase{"employee: the salary, Enter in the name box", EmployeeSalary, "2000", Visit::ClickEnter,
                  "SELECT salario FROM Funcionarios", "2000"},
        VisitCase{"bank account: the holder, Enter in the account box", AccountHolder, "Loja Sul Ltda",
                  Visit::KeyboardEnter, "SELECT correntista FROM ContaCorrente", "Loja Sul Ltda"},
        VisitCase{"supplier: the trade name, Enter in the name box", SupplierTradeName, "Parafusos Do Rui",
                  Visit::ClickEnter, "SELECT fantasia FROM Fornecedores", "Parafusos Do Rui"},
        VisitCase{"company: the trade name, Enter in the name box", CompanyTradeName, "Kesmor Matriz", Visit::ClickEnter,
                  "SELECT abreviacao FROM Empresa", "Kesmor Matriz"}),
    [](const ::testing::TestParamInfo<VisitCase>& info) { return testsupport::CaseName(info.param.name); });

// The employee register: a record shown, Shift+Tab back to the code box.
// The box proposes the next code over an emptied screen, so that nothing of
// the record shown is stored again under it: Gravar refuses the empty name.
// The product register keeps the product shown until a key changes the code
// (below), so the same round leaves it shown and Alterar enabled.
TEST(NumberedCodeBoxReachedByKeyboard, ProposesTheNextCodeOverAnEmptiedScreen)
{
    struct Register {
        const char* name;
        // Shows the record; its name box (the focus), its code box, Gravar.
        std::function<Boxes(testsupport::RegisterShop&)> show;
        const char* shownCode;
        const char* count;
        bool keepsShown;
    };
    const Register registers[] = {
        {"product",
         [](testsupport::RegisterShop& t) -> Boxes {
             auto& w = t.show<products::FrmProduto>("42\n");
             return {w.TxtProduto, w.TxtCodigo, w.CmdGravar};
         },
         "00000042", "SELECT COUNT(*) FROM Produto", true},
        {"employee",
         [](testsupport::RegisterShop& t) -> Boxes {
             auto& w = t.show<staff::FrmFuncionario>("1\n");
             return {w.TxtFuncionario, w.TxtCodigo, w.CmdGravar};
         },
         "001", "SELECT COUNT(*) FROM Funcionarios", false},
    };
    for (const Register& r : registers) {
        SCOPED_TRACE(r.name);
        testsupport::RegisterShop t;
        const Boxes boxes = r.show(t);
        const std::string name = boxes.typed.text();
        ASSERT_FALSE(name.empty());
        for (int i = 0; i < 6 && t.d.focused() != &boxes.visited; ++i)
            t.d.press(ui::Key::Tab, ui::Mod::Shift);
        ASSERT_EQ(t.d.focused(), &boxes.visited);
        if (r.keepsShown) {
            EXPECT_EQ(boxes.visited.text(), r.shownCode);
            EXPECT_EQ(boxes.typed.text(), name);
        } else {
            EXPECT_NE(boxes.visited.text(), r.shownCode);
            EXPECT_EQ(boxes.typed.text(), "") << "the record's name under the proposed code";
        }
        t.d.press(ui::Key::Tab);
        if (boxes.alterar.enabled())
            t.d.click(boxes.alterar);
        EXPECT_EQ(t.shop.rows(r.count), std::vector<std::string>{"1"});
    }
}

// The customer and product registers: the code box of the record shown keeps
// the record while the clerk passes through it; a key that changes the code
// starts over, dropping the record from the screen and its buttons, as the
// clerk sees it go while typing the new code.
TEST(KeyBoxOfARecordShown, AKeyTypedIntoItStartsOver)
{
    struct Register {
        const char* name;
        // Shows the record; the box typed into, the code box, Alterar.
        std::function<Boxes(testsupport::RegisterShop&)> show;
        const char* shownCode;
    };
    const Register registers[] = {
        {"customer",
         [](testsupport::RegisterShop& t) -> Boxes {
             auto& w = t.show<customers::FrmCliente>("1\n");
             return {w.TxtLimite, w.TxtCodigo, w.CmdAlterar};
         },
         "000001"},
        {"product",
         [](testsupport::RegisterShop& t) -> Boxes {
             auto& w = t.show<products::FrmProduto>("42\n");
             return {w.TxtMargem, w.TxtCodigo, w.CmdAlterar};
         },
         "00000042"},
    };
    for (const Register& r : registers) {
        SCOPED_TRACE(r.name);
        testsupport::RegisterShop t;
        const Boxes boxes = r.show(t);
        t.typeOver(boxes.typed, "900");
        t.d.click(boxes.visited);
        EXPECT_EQ(boxes.visited.text(), r.shownCode);
        EXPECT_TRUE(boxes.alterar.enabled());
        t.d.type("9");
        EXPECT_EQ(boxes.visited.text(), "9");
        EXPECT_EQ(boxes.typed.text(), "") << "the record shown is dropped by the new code";
        EXPECT_FALSE(boxes.alterar.enabled());
    }
}

}  // namespace
