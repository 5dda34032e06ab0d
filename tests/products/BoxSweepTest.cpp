// The box sweep over the products program's windows that show a stored
// record and write it (tests/support/BoxSweep.h): for each box, a new value
// typed, every other box visited, the save answered Yes; the value is stored
// and the box kept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PurchaseInvoiceFixture.h"
#include "core/Password.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/OptionButton.h"
#include "support/BoxSweep.h"
#include "support/ButtonSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

void Click(ui::Driver& d, ui::Form& f, const char* control)
{
    d.click(dynamic_cast<ui::Control&>(*f.find(control)));
}

// The computed boxes of an invoice line worked out again from the figures
// shown, as clicks into them do.
void WorkedOutAgain(ui::Driver& d, ui::Form& f)
{
    for (const char* computed : {"TxtFob", "TxtValor", "TxtMargemDespesa", "TxtValorUnitario"})
        Click(d, f, computed);
}

// The stock of product 12 shown for an exit of 7 by Ana Souza today; the
// price of product 123 shown with the box for a new price opened; the line
// of product 12 on the open invoice shown by its code.
const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        {"FrmAcertoEstoque", "\n12\n\nana souza\n7", "AcertoEstoque", "Codigo = '00000012'", "CmdBaixar",
         {"TxtCodigo", "TxtNome"}},
        {"FrmPreco", "", "TabelaPreco", "Codigo = '00000123'", "CmdGravarNovo", {"TxtCodigo", "TxtNome"}, {},
         [](ui::Driver& d, ui::Form& f) {
             Click(d, f, "OptGeral");
             Click(d, f, "TxtCodigo");
             d.type("123\n");
             Click(d, f, "CmdAlteraPreco");
         }},
        // A figure changed disables the save until the computed boxes are
        // worked out again, which clicks into them do.
        {"FrmAlteraProduto", "12\n", "Estoque", "codigo = '00000012'", "CmdGravar", {"TxtNome"}, {}, {},
         WorkedOutAgain},
        // A new line of product 13 with every figure typed and worked out,
        // as the clerk enters it; the same boxes as the line corrected.
        {"FrmCalculoProduto", "", "Estoque", "codigo = '00000013'", "CmdGravar", {"TxtNome"}, {},
         [](ui::Driver& d, ui::Form&) {
             d.type("13\n\n10");
             d.press(ui::Key::Tab);
             d.type("12");
             d.press(ui::Key::Tab);
             d.type("50\n\n20\n12\n5\n3\n30\n30\n28\n30\n10\n17\n");
         },
         WorkedOutAgain},
    };
    return windows;
}

const char* const Product = "the product's code or name: another one names another product";

// The figures of an invoice line, each box with the column it writes.
std::vector<BoxRow> LineRows(const std::string& window)
{
    return {
        {window, "TxtUnidade", "8", "8", "", "unidade"},
        {window, "TxtQUnidade", "6", "6", "", "quantidade"},
        {window, "TxtValorUni", "90", "90,00", "90,00", "valorunidade"},
        {window, "TxtDesconto", "40", "40,00", "40,00", "descontov"},
        {window, "TxtIcms", "7", "7,00", "7,00", "icms"},
        {window, "TxtIpi", "4", "4,00", "4,00", "ipi"},
        {window, "TxtJurosMercado", "2", "2,00", "2,00", "jurosmercado"},
        {window, "TxtDiaEstoque", "45", "45", "", "diasestoque"},
        {window, "TxtDiaMercado", "40", "40", "", "diasreceber"},
        {window, "TxtDiaVenda", "35", "35", "", "diaspagar"},
        {window, "TxtMargemLucro", "25", "25,00", "25,00", "margemlucro"},
        {window, "TxtCustoOperacional", "12", "12,00", "12,00", "custooperacional"},
        {window, "TxtIcmSaida", "17", "17,00", "17,00", "icmsaida"},
    };
}

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = [] {
        std::vector<BoxRow> all = {
        {"FrmAcertoEstoque", "TxtCodigo", "", "", "", "", Product},
        {"FrmAcertoEstoque", "TxtNome", "", "", "", "", Product},
        {"FrmAcertoEstoque", "TxtData", "01032026", "01/03/2026", "01/03/2026", "Data"},
        {"FrmAcertoEstoque", "TxtResponsavel", "Rui Lima", "Rui Lima", "", "Responsavel"},
        {"FrmAcertoEstoque", "TxtQuantidade", "25", "25", "", "Baixado"},
        {"FrmPreco", "TxtCodigo", "", "", "", "", Product},
        {"FrmPreco", "TxtNome", "", "", "", "", Product},
        {"FrmPreco", "TxtPreco", "99.9", "99,9", "99,90", "ValorUnitario"},
        {"FrmAlteraProduto", "TxtCodigo", "", "", "", "", Product},
        {"FrmAlteraProduto", "TxtNome", "", "", "", "", Product},
        {"FrmCalculoProduto", "TxtCodigo", "", "", "", "", Product},
        {"FrmCalculoProduto", "TxtNome", "", "", "", "", Product},
        };
        for (const char* window : {"FrmAlteraProduto", "FrmCalculoProduto"})
            for (const BoxRow& row : LineRows(window))
                all.push_back(row);
        return all;
    }();
    return rows;
}

class ProductBoxSweep : public purchasetest::PurchaseShop, public ::testing::Test {
protected:
    ProductBoxSweep()
    {
        // The adjustment's users, each authorising with the password typed.
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES ('Ana Souza', ?, '3'), ('Rui Lima', ?, '3')",
                  {core::HashPassword("abc123"), core::HashPassword("abc123")});
        d.onModal("FrmSenhaGeral", [this](ui::Form&) { d.type("abc123\n"); });
        shop.exec("UPDATE EstoqueAtual SET Atual = 1250 WHERE Codigo = '00000012'");
        shop.exec("INSERT INTO InfoProduto (codigo, produto) VALUES ('00000012', 'Tinta Acrílica')");
        // A product on the price list.
        shop.exec("INSERT INTO Produto (Codigo, Produto, Margem, Sistema) VALUES ('00000123', 'Parafuso', 35, 0)");
        shop.exec("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000123', 'Parafuso', 40)");
        shop.exec("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000123', 'Parafuso', "
                  "1234.56)");
        // The open invoice's line of product 12, with a discount in money.
        storedLine(false);
    }

    purchasetest::StandInInvoice invoice;
    products::CurrentInvoiceScope scope{invoice};
    ui::Driver d;
};

class ProductBoxSweepRows : public ProductBoxSweep, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(ProductBoxSweepRows, TheTypedValueIsStoredAndNoVisitChangesIt)
{
    testsupport::ExpectRowHolds(d, Windows(), GetParam(), [this](const std::string& sql) { return rows(sql); });
}

INSTANTIATE_TEST_SUITE_P(EveryBox, ProductBoxSweepRows, ::testing::ValuesIn(testsupport::RowsSwept(Rows())),
                         testsupport::RowName);

// Every box a clerk can reach on the shown record of each window swept here
// has a row.
TEST_F(ProductBoxSweep, EveryUsableBoxOfTheWindowsSweptHereHasARow)
{
    testsupport::ExpectEveryUsableBoxHasARow(d, Windows(), Rows());
}

// The rows' exemptions on some ways, argued.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    using testsupport::Way;
    static const std::vector<testsupport::WayExemption> exemptions = {
    };
    return exemptions;
}

BOX_SWEEP_WAYS(ProductBoxSweep, Windows, Rows, WayExemptions);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the record shown knowingly.
const char* const Drops = "Limpar: the clerk drops the record shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";

// Every button a clerk can click on the record each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmAcertoEstoque", "CmdPesquisa"},
        {"FrmAcertoEstoque", "CmdPesquisa5"},
        {"FrmAcertoEstoque", "CmdLimpar", Drops},
        {"FrmAcertoEstoque", "CmdFechar", Closes},
        {"FrmPreco", "CmdPesquisa2"},
        {"FrmPreco", "CmdLimpar", Drops},
        {"FrmPreco", "CmdFechar", Closes},
        {"FrmAlteraProduto", "CmdPesquisa2"},
        {"FrmAlteraProduto", "CmdLimpar", Drops},
        {"FrmAlteraProduto", "CmdFechar", Closes},
        {"FrmCalculoProduto", "CmdPesquisa2"},
        {"FrmCalculoProduto", "CmdLimpar", Drops},
        {"FrmCalculoProduto", "CmdFechar", Closes},
    };
    return rows;
}

// The box a button's case types: the first swept box of each window.
const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {};
    return boxes;
}

// The columns of a corrected invoice line that its save works out again from
// the figures typed and the open invoice's header (its share of the freight,
// the other expenses and the ICMS paid in advance): they follow the typed
// figure.
const std::map<std::string, std::vector<std::string>>& WorkedOut()
{
    static const std::map<std::string, std::vector<std::string>> columns = {
        {"FrmAlteraProduto",
         {"valortotal", "frete", "custoliquido", "valoratacado", "valorunitario", "icmsub", "despesas", "rateio",
          "precocustou", "precocustoa"}},
    };
    return columns;
}

BUTTON_SWEEP_WORKED_OUT(ProductBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows, WorkedOut);
BUTTON_SWEEP_LISTS_WORKED_OUT(ProductBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows, WorkedOut);

}  // namespace
