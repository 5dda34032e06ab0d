// The customer's cheque card: every cheque of the customer by due date, the
// date totals, and the grand total split into open and settled amounts.
#include <gtest/gtest.h>

#include "ChequeFixture.h"
#include "cheques/RelChequeFichaC.h"
#include "platform/runtime/Text.h"

namespace {

using cheques::RelChequeFichaC;

// The customer card is checked twice: through its window, for the customer left in
// `core::SelectedCustomerCode`, and through `CardLines` alone with no cheques. The window case
// compares the whole text line by line, so order, column widths and both kinds of total are fixed
// together.
class CustomerCard : public chequetest::ChequeShop, public ::testing::Test {};

TEST_F(CustomerCard, ChequesByDueDateWithTheirTotals)
{
    store("1", "12,5", "2024-03-05", "N");
    store("2", "100", "2024-03-05", "S");
    // A state other than N or S counts in the grand total only: 12,50 open plus 100,00 settled is
    // 112,50, and this 7,00 makes it 119,50.
    store("3", "7", "2024-03-06", "X");
    store("4", "1000", "2024-03-06", "N", "5678-9", "000020");   // another customer
    core::SelectedCustomerCode = "000012";
    auto& f = d.start<RelChequeFichaC>();
    std::vector<std::string> lines;
    for (int i = 0; i < f.LstDescricao.listCount(); ++i)
        lines.push_back(f.LstDescricao.list(i));
    // The text between the asterisks is 42 characters long, so 30 + 42 + 42 gives 114, the width
    // of the dashed rule.
    const std::string banner5 = std::string(30, '*') + " Cheques com Vencimento no dia 05/03/2024 " + std::string(42, '*');
    const std::string banner6 = std::string(30, '*') + " Cheques com Vencimento no dia 06/03/2024 " + std::string(42, '*');
    const std::string rule(114, '-');
    // The cheque lines show the value without filling its decimals (12,5 and 100), while the
    // totals have two places.
    const std::vector<std::string> expected = {
        " ", banner5, " ",
        "001       1234          5678-9        1 José Da Silva                                      N          12,5",
        "001       1234          5678-9        2 José Da Silva                                      S           100",
        " ",
        "TOTAL DA DATA >>>>>  CHEQUES.:          2                                        VALOR...:        112,50",
        rule, " ", banner6, " ",
        "001       1234          5678-9        3 José Da Silva                                      X             7",
        " ",
        "TOTAL DA DATA >>>>>  CHEQUES.:          1                                        VALOR...:          7,00",
        rule,
        "TOTAL GERAL >>>>>>>  CHEQUES.:          3                                      Total.....:        119,50",
        std::string(79, ' ') + "Em Aberto.:         12,50",
        std::string(79, ' ') + "Baixado...:        100,00",
        rule,
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(rt::Len(banner5), 114u);
    // Index 6 is the total of the first date, after three heading lines, two cheques and a blank.
    EXPECT_EQ(rt::Len(lines[6]), 104u);
    EXPECT_EQ(f.caption(), "Relatório de Cheques por cliente. ");
    // Four lines from the end is the grand total, so the list opens with its summary selected.
    EXPECT_EQ(f.LstDescricao.listIndex(), f.LstDescricao.listCount() - 4);
    d.press(ui::Key::Escape, ui::Mod::Shift);
    EXPECT_FALSE(d.isOpen("RelChequeFichaC"));
}

TEST_F(CustomerCard, ACustomerWithoutCheques)
{
    const auto lines = cheques::CardLines({});
    // Even without cheques a date total with count 0 comes before the grand total; the size is
    // asserted first because the lines below are read by index.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1].substr(0, 41), "TOTAL DA DATA >>>>>  CHEQUES.:          0");
    EXPECT_EQ(lines[4], std::string(79, ' ') + "Em Aberto.:          0,00");
}

}  // namespace
