#pragma once
// The leave step of a masked CPF or CNPJ box, the same in every window that
// has one (customer, supplier, company, employee). A box with no digit yet,
// or a number whose check digits agree, passes. A number partly typed, of
// zeros only, or whose check digits disagree is put to the clerk (the
// window's own question, "pass it anyway?"): Yes passes it as typed. No
// keeps the number as typed in the box, with the focus back there, for
// mending: the box is never emptied for the clerk, so no way out (the save
// clicked straight from the box included, which the question stops) stores
// an empty mask over the number the record holds, nor the number refused.
#include <functional>

#include "platform/ui/TextBox.h"

namespace core {

enum class TaxIdLeave {
    Untouched,  // no digit typed
    Valid,      // the check digits agree
    Passed,     // wrong, and passed as typed by the clerk's Yes
    Kept,       // wrong, and kept in the box for mending (the focus is there)
};

// `passAnyway` asks the window's question and answers true on Yes.
TaxIdLeave LeaveTaxIdBox(ui::TextBox& box, const std::function<bool()>& passAnyway);

}  // namespace core
