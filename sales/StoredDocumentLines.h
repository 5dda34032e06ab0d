#pragma once
// The lines of the lists of stored documents - the conditional sales and the
// quotes - in Courier New: a document line of 89 characters (number, date,
// customer code and name, value) and an item line of 82 characters (code,
// description, quantity, unit price). A missing value shows as blanks in its
// column.
#include <cstddef>
#include <string>

#include "platform/runtime/Value.h"

namespace sales {

// number "000000" - date - customer "000000" - name (40) - value (15, right-aligned);
// the number's column is `codeWidth` wide (DocumentNumbers.h), 6 until a number
// passes 999 999.
std::string StoredDocumentLine(const rt::Value& code, const rt::Value& date, const rt::Value& customer,
                               const rt::Value& name, const rt::Value& value, std::size_t codeWidth = 6);
// code (8; a service code is followed by spaces) - description (40) -
// quantity (10, right-aligned) - unit price (15, right-aligned)
std::string StoredItemLine(const rt::Value& item, const rt::Value& name, const rt::Value& quantity,
                           const rt::Value& unitPrice);

} // namespace sales
