#pragma once
// Display masks of the masked boxes (documents, phones, postal codes, dates,
// times) and the completion of a partly typed date.
#include <optional>
#include <string>
#include <string_view>
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"

namespace ui { class MaskEdBox; }

namespace core {

// Mask kinds of ApplyInputMask.
namespace mask {
inline constexpr int Cnpj = 0;        // NN.NNN.NNN/NNNN-NN
inline constexpr int Cpf = 1;         // NNN.NNN.NNN-NN
inline constexpr int PhoneDdd = 2;    // (NN)NNNN-NNNN, or (NN)NNNNN-NNNN for eleven digits
inline constexpr int None = 3;        // always empty
inline constexpr int Phone = 4;       // NNNN-NNNN
inline constexpr int Cep = 5;         // NNN.NNN-NNN
inline constexpr int Date = 6;        // dd/mm/yyyy
inline constexpr int Text = 7;        // the value's own text
inline constexpr int Time = 8;        // NN:NN
} // namespace mask

// The text a masked box of `kind` shows for a stored value, whatever
// punctuation the value carries: its characters fill the digit positions from
// the left (separators skipped, anything but a digit shown as "_"), and the
// positions left over stay "_". Null or blank gives the kind's empty text
// ("___.___.___-__"); kind 7 gives the value's text; other kinds give "".
std::string ApplyInputMask(const rt::Value& value, int kind);

// A phone box (area code and number) takes eight digits after the area
// code, or nine where a ninth is typed, as mobile numbers have; the stored
// text is the box's, "(11)99999-8888" or "(41)3333-4444".
inline constexpr const char* PhoneMask = "(##)####-####";
inline constexpr const char* MobileMask = "(##)#####-####";
void SetPhoneMask(ui::MaskEdBox& box);

// The year of a two-digit year typed in a date box: the one that falls from
// 80 years before to 19 years after `currentYear` (in 2026, 30 is 2030 and 50
// is 1950).
int FourDigitYear(int twoDigitYear, int currentYear);

// Reads "dd/mm/yyyy" or "dd/mm/yy" (two-digit years as FourDigitYear says);
// nothing when the text is no real day.
std::optional<rt::Date> ParseTypedDate(std::string_view text, int currentYear);

// The completion of a date box's text (ten characters, "_" where nothing was
// typed): "05/03/24__" takes the century, "05/03/____" the current year,
// "05/__/____" the current month and year. Gives the full "dd/mm/yyyy", or
// nothing when the text is no date.
std::optional<std::string> CompleteDateText(std::string_view text, rt::Date today);

// The employee screens' date boxes complete a year only when exactly its
// first two digits were typed, by FourDigitYear as every date box does:
// "05/03/09__" comes back as "05/03/2009", "05/03/99__" as 1999. Any other
// partial year ("05/03/200_", "05/03/2___") is no date: the result is empty.
// Four typed digits give the date as typed; an empty box gives nothing either.
std::optional<std::string> CompleteTwoDigitYear(std::string_view text, int currentYear);

// Completes the date box's text with today's month or year and checks it. A
// valid date the shop can mean (IsShopDate) is written back as dd/mm/yyyy and gives true; otherwise the box
// keeps what was typed, the clerk hears a beep and reads "Data inválida.
// Digite a data no formato 'dd/mm/aaaa'." (style 16), and the result is false.
// Callers leave an empty box ("__/__/____") alone.
bool CompleteAndCheckDate(ui::MaskEdBox& box);

} // namespace core
