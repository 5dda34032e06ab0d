// The settlement lists' lines: the columns of a cheque, the banners and
// totals of each due date, and the key read back from a line.
#include "cheques/ChequeListLines.h"

#include <gtest/gtest.h>

#include "platform/runtime/Text.h"

namespace cheques {
namespace {

// Bank, branch and account are fixed, so cheques differ by number, amount, due date and emitter.
// The amount is text with a decimal comma, as in "0,10".
ListedCheque cheque(const char* number, const char* valor, rt::Date due, const char* emitter = "José Da Silva")
{
    return {{"001", "1234", "5678-9", number}, emitter, rt::Currency::parse(valor).value(), due};
}

TEST(ChequeListLines, OnePickedCheque)
{
    const auto lines = ChequeListLines({cheque("77", "150", rt::Date(2024, 5, 10))});
    // With a single due date its total is followed directly by the "=" rule, and the grand total
    // repeats the same figures.
    const std::vector<std::string> expected = {
        "******************************* Cheques com Vencimento no dia 10/05/2024 ******************************",
        "",
        "001       1234          5678-9       77 José Da Silva                                            150,00",
        "",
        "TOTAL DE CHEQUES >>          1                                          TOTAL DA DATA >>>        150,00",
        std::string(103, '='),
        "TOTAL DE CHEQUES >>          1                                          TOTAL GERAL >>>>>        150,00",
        std::string(103, '='),
    };
    EXPECT_EQ(lines, expected);
    for (const std::string& line : lines) {
        if (!line.empty()) {
            // rt::Len and not size(), since the é of the emitter takes more than one byte in
            // UTF-8. Blank lines are not padded, so they are skipped.
            EXPECT_EQ(rt::Len(line), 103u) << line;
        }
    }
}

TEST(ChequeListLines, EmptyListAndDateGroups)
{
    // No cheques means no banner and no date total, just the grand total of zero and its rule.
    EXPECT_EQ(ChequeListLines({}),
              (std::vector<std::string>{
                  "TOTAL DE CHEQUES >>          0                                          TOTAL GERAL >>>>>          0,00",
                  std::string(103, '=')}));

    // A zero-sum date still closes with its own total; totals add up exactly.
    const auto lines = ChequeListLines({cheque("1", "0,10", rt::Date(2024, 5, 10)),
                                        cheque("2", "0,20", rt::Date(2024, 5, 10)),
                                        cheque("3", "0", rt::Date(2024, 5, 11)),
                                        cheque("4", "123456789", rt::Date(2024, 5, 12))});
    std::vector<std::string> totals, rules;
    for (const std::string& line : lines) {
        // The count also follows a ">", so the amount is cut after the last one on the line.
        if (line.rfind("TOTAL", 0) == 0)
            totals.push_back(rt::Trim(line.substr(line.rfind('>') + 1)));
        if (!line.empty() && (line[0] == '-' || line[0] == '='))
            rules.push_back(line.substr(0, 1));
    }
    // An amount wider than its column is shown whole.
    EXPECT_EQ(totals, (std::vector<std::string>{"0,30", "0,00", "123.456.789,00", "123.456.789,30"}));
    // Three dates: a "-" rule after each of the first two totals, "=" after the last date's and
    // after the grand total.
    EXPECT_EQ(rules, (std::vector<std::string>{"-", "-", "=", "="}));
}

TEST(ChequeListLines, KeyReadBackFromACheque)
{
    // Hyphens, the dot and leading zeros must come back from the line unchanged.
    const ListedCheque c{{"237", "0099-1", "12.345-6", "000123"}, "Ana", rt::Currency(), rt::Date(2024, 1, 1)};
    EXPECT_EQ(KeyOfLine(ChequeLine(c)), c.key);
    // Banner, blank, total and rule lines must give no key, so that none of them is taken for a
    // cheque.
    for (const std::string& other : ChequeListLines({c})) {
        if (other != ChequeLine(c)) {
            EXPECT_FALSE(KeyOfLine(other)) << other;
        }
    }
}

}  // namespace
}  // namespace cheques
