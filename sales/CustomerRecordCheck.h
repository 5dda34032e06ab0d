#pragma once
// Whether a customer's record is complete enough to sell or quote to: a city
// (neither empty nor ".") and a registration date. An incomplete record asks
// whether to complete it now and opens the customer register for as long as
// the answer is Yes and the record stays incomplete. The sale screen asks
// with style 36, the quote screen with style 20.
#include <string>

namespace sales {

// False without a message when no customer has this code (the callers say
// so in their own words), or when the record stays incomplete.
bool CheckCustomerRecord(const std::string& customerCode, int questionStyle);

} // namespace sales
