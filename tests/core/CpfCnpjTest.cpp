/*
 * Checks Brazilian tax numbers at two levels: the check digits of a bare text, and the verdict on
 * a masked input box. The levels differ on purpose-built cases such as zeros, which IsValidCpfCnpj
 * accepts and CheckTaxIdBox refuses. IsValidCpfCnpj also leaves the digits it read in the shared
 * array core::TaxIdDigits, so that array reflects the latest call.
 */
#include <gtest/gtest.h>
#include "core/CpfCnpj.h"
#include "core/Globals.h"

namespace {

// Up to 11 characters are judged as a CPF and 12 or more as a CNPJ, filled with zeros on the left.
// A character that is no digit counts as 0 but keeps its place.
TEST(IsValidCpfCnpj, TableOfNumbers)
{
    struct Row {
        const char* text;
        bool valid;
        const char* why;
    };
    // In the first row the digits 123456789 weighted 10 down to 2 sum to 210, and 2100 mod 11 is
    // 10, which is written as 0. With that 0 added, weights 11 down to 2 give 255, and 2550 mod 11
    // is 9, hence the ending 09.
    const Row rows[] = {
        {"12345678909", true, "CPF whose first remainder is 10: first check digit 0"},
        {"10000000108", true, "another CPF with remainder 10"},
        {"12345678900", false, "CPF, second check digit wrong"},
        {"12345678919", false, "CPF, first check digit wrong"},
        {"191", true, "short CPF counts as 000.000.001-91"},
        {"11111111111", true, "repeated digits pass"},
        {"00000000000", true, "all zeros"},
        {"", true, "empty text is all zeros"},
        {"   ", true, "blanks are all zeros"},
        {"___________", true, "placeholders of an empty CPF box"},
        {"123.456.789-09", false, "punctuation counts as 0 and shifts the digits (and makes it a CNPJ)"},
        {"11444777000161", true, "CNPJ whose eighth digit is no check of the first seven"},
        {"11222333000181", true, "another such CNPJ"},
        {"11222338000104", true, "CNPJ that also passed the old eighth-digit rule"},
        {"11444777000162", false, "CNPJ, last digit wrong"},
        {"11444777000151", false, "CNPJ, first check digit wrong"},
        {"11222338000114", false, "CNPJ, first check digit wrong"},
        {"1144477700016", false, "13 digits: a CNPJ missing its last digit"},
        {"114447770001", false, "12 digits: a CNPJ missing both check digits"},
        {"00000000000191", true, "CNPJ with a zero root"},
        {"123455000102", true, "12 characters: a CNPJ with two leading zeros"},
        {"0123455000102", true, "13 characters: a CNPJ with one leading zero"},
        {"123455000103", false, "12 characters, wrong check digit"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(core::IsValidCpfCnpj(row.text), row.valid) << row.text << ": " << row.why;
}

TEST(IsValidCpfCnpj, LeavesTheDigitsRightAlignedInTaxIdDigits)
{
    core::IsValidCpfCnpj("1a345678909");
    // Eleven characters fill places 4 to 14 and places 1 to 3 are padding. The "a" lands in place
    // 5 as 0. Places count from 1, so the leading element is a filler that the loop skips.
    const std::int16_t expected[15] = {0, 0, 0, 0, 1, 0, 3, 4, 5, 6, 7, 8, 9, 0, 9};
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(core::TaxIdDigits[i], expected[i]) << "position " << i;
}

// The boxes judge what they hold before the check digits: a place left "_"
// or a number of zeros only is never valid; an untouched box is no number.
TEST(CheckTaxIdBox, PartlyTypedAndZerosAreNeverValid)
{
    using core::TaxIdEntry;
    // For 10.000.040/0001-97 the first weighted sum is 35, remainder 2, so the digit is 11 - 2 =
    // 9; the second is 59, remainder 4, so it is 7. The CPF 123.456.789-09 is valid here although
    // IsValidCpfCnpj refuses the same punctuated text, so the mask must be stripped before the
    // digits are judged.
    const std::pair<const char*, TaxIdEntry> rows[] = {
        {"__.___.___/____-__", TaxIdEntry::Untouched},
        {"___.___.___-__", TaxIdEntry::Untouched},
        {"00.000.000/____-__", TaxIdEntry::Invalid},
        {"11.222.333/0001-__", TaxIdEntry::Invalid},
        {"00.000.000/0000-00", TaxIdEntry::Invalid},
        {"000.000.000-00", TaxIdEntry::Invalid},
        {"10.000.040/0001-97", TaxIdEntry::Valid},
        {"10.000.040/0001-98", TaxIdEntry::Invalid},
        {"11.444.777/0001-61", TaxIdEntry::Valid},
        {"11.222.333/0001-81", TaxIdEntry::Valid},
        {"11.444.777/0001-6_", TaxIdEntry::Invalid},
        {"11.444.777/0001-__", TaxIdEntry::Invalid},
        {"11.444.777/0001-60", TaxIdEntry::Invalid},
        {"123.456.789-09", TaxIdEntry::Valid},
        {"123.456.789-08", TaxIdEntry::Invalid},
        {"123.4__.___-__", TaxIdEntry::Invalid},
    };
    for (const auto& [box, expected] : rows)
        EXPECT_EQ(core::CheckTaxIdBox(box), expected) << box;
}

} // namespace
