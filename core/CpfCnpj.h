#pragma once
// Check digits of the Brazilian taxpayer numbers: CPF (a person, 11 digits)
// and CNPJ (a company, 14 digits).
#include <string_view>

namespace core {

// True when the digits agree with their check digits. The kind follows from
// the length of the text without surrounding blanks: more than 11 characters
// is a CNPJ, otherwise a CPF; shorter texts count as having leading zeros.
// The text is right-aligned in 14 positions and every character that is not
// a digit counts as 0 in its position, so callers pass digits only. A CNPJ
// is judged by its two check digits alone: the registry no longer gives the
// eighth digit as a check of the first seven, so that old rule would refuse
// real numbers.
// The digits worked on are left in TaxIdDigits.
bool IsValidCpfCnpj(std::string_view text);

// How a masked CPF or CNPJ box stands, judged before the check digits:
// Untouched when no place holds a digit yet (every place still "_");
// Invalid when some place is still "_" or every digit is 0, whatever the
// check digits say; otherwise Valid or Invalid by IsValidCpfCnpj. The kind
// follows from the number of places: more than 11 is a CNPJ.
enum class TaxIdEntry { Untouched, Valid, Invalid };
TaxIdEntry CheckTaxIdBox(std::string_view boxText);

} // namespace core
