/*
 * Defines the storage behind the program-wide variables and the few functions that work on them.
 * Windows communicate by writing a variable before opening another window and reading one after it
 * closes, so a value stays until somebody overwrites it. Both forms of ShowMessage go through the
 * same message variables. ResetGlobals mirrors the definitions one by one.
 */
#include "core/Globals.h"

#include "core/SystemDatabase.h"

#include "core/WorkstationDate.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace core {

// Without initialisers the texts start empty and the numbers at zero, as static storage
// guarantees. A variable added here needs its line in ResetGlobals too.
std::string DatabaseDirectory;
db::Database AppDatabase;
db::Recordset ParametersTable;
std::string InterestRateText;
std::int16_t BlockGraceDays;
std::int16_t MessageStyle;
std::string MessageText;
std::string MessageTitle;
std::int16_t MessageAnswer;
std::string CurrentUserName;
// Kept as text: the login writes std::to_string of the level, "1" or "2", just before it opens a
// menu.
std::string UserLevel;
std::string PasswordAccepted;
std::string SelectedUserName;
std::string ReleaseAmount;
std::int32_t InsertPermission;
std::int32_t AlterPermission;
std::int32_t DeletePermission;
std::string SelectedCustomerCode;
std::string SelectedProductCode;
std::string SelectedSellerCode;
std::string SelectedPaymentFormCode;
std::string SelectedSupplierCode;
std::string SelectedCompanyCode;
std::string SelectedBankCode;
std::string SelectedBranchNumber;
std::string SelectedAccountNumber;
std::string SelectedChequeNumber;
std::string SelectedHistoryCode;
std::string SelectedAuthoriserCode;
std::string SelectedBudgetAccountCode;
std::string SelectedDocTypeCode;
std::string SelectedFinanceDocument;
std::string SelectedDocumentCode;
std::string SelectedConditionalCode;
std::string SelectedNoteCode;
std::string SelectedServiceCode;
std::string SelectedKitCode;
std::string SelectedGroupCode;
std::string SelectedSubgroupCode;
std::string SelectedBrandCode;
std::string SelectedPackagingAbbreviation;
std::string SelectedPlaceName;
std::string SelectedStateUf;
std::string SelectedCityName;
std::string SelectedDistrictName;
std::string SelectedPositionCode;
std::string SelectedDepartmentCode;
std::string SelectedEmployeeCode;
std::string SelectedEmployeeEntryCode;
std::string SelectedEmitterName;
std::string SaleCodeToPrint;
std::string PricePickerResult;
std::string ChequeAmountToRegister;
std::string CardStartDate;
std::string CardEndDate;
std::string SelectedCalendarDate;
std::string HelpTopic;
std::int16_t ShowingStoredRecord;
// Fifteen elements let positions 1 to 14 serve directly as indexes; a CNPJ has 14 digits and a CPF
// 11.
std::array<std::int16_t, 15> TaxIdDigits;

void ResetGlobals()
{
    DatabaseDirectory.clear();
    // Assigning empty objects lets go of these two handles only. Record sets held by windows, such
    // as the login's Usuario, are not touched.
    AppDatabase = db::Database();
    ParametersTable = db::Recordset();
    InterestRateText.clear();
    BlockGraceDays = 0;
    // The workstation date is kept outside this list of variables, so it has its own call to be
    // forgotten along with them.
    ForgetWorkstationDate();
    MessageStyle = 0;
    MessageText.clear();
    MessageTitle.clear();
    MessageAnswer = 0;
    CurrentUserName.clear();
    UserLevel.clear();
    PasswordAccepted.clear();
    SelectedUserName.clear();
    ReleaseAmount.clear();
    InsertPermission = 0;
    AlterPermission = 0;
    DeletePermission = 0;
    SelectedCustomerCode.clear();
    SelectedProductCode.clear();
    SelectedSellerCode.clear();
    SelectedPaymentFormCode.clear();
    SelectedSupplierCode.clear();
    SelectedCompanyCode.clear();
    SelectedBankCode.clear();
    SelectedBranchNumber.clear();
    SelectedAccountNumber.clear();
    SelectedChequeNumber.clear();
    SelectedHistoryCode.clear();
    SelectedAuthoriserCode.clear();
    SelectedBudgetAccountCode.clear();
    SelectedDocTypeCode.clear();
    SelectedFinanceDocument.clear();
    SelectedDocumentCode.clear();
    SelectedConditionalCode.clear();
    SelectedNoteCode.clear();
    SelectedServiceCode.clear();
    SelectedKitCode.clear();
    SelectedGroupCode.clear();
    SelectedSubgroupCode.clear();
    SelectedBrandCode.clear();
    SelectedPackagingAbbreviation.clear();
    SelectedPlaceName.clear();
    SelectedStateUf.clear();
    SelectedCityName.clear();
    SelectedDistrictName.clear();
    SelectedPositionCode.clear();
    SelectedDepartmentCode.clear();
    SelectedEmployeeCode.clear();
    SelectedEmployeeEntryCode.clear();
    SelectedEmitterName.clear();
    SaleCodeToPrint.clear();
    PricePickerResult.clear();
    ChequeAmountToRegister.clear();
    CardStartDate.clear();
    CardEndDate.clear();
    SelectedCalendarDate.clear();
    HelpTopic.clear();
    ShowingStoredRecord = 0;
    TaxIdDigits.fill(0);
}

void ShowMessage()
{
    // The next message overwrites the answer, so a caller must read MessageAnswer before anything
    // else can show a box.
    MessageAnswer = static_cast<std::int16_t>(ui::MsgBox(MessageText, MessageStyle, MessageTitle));
}

// MessageTitle is left alone, so the box carries the title set last. Style and text also stay
// behind after the call.
std::int16_t ShowMessage(std::int16_t style, std::string text)
{
    MessageStyle = style;
    MessageText = std::move(text);
    ShowMessage();
    return MessageAnswer;
}

void Beep()
{
    // The qualifier is needed: a plain Beep() would call this function again without end.
    ui::Beep();
}

// The parameter has no name because its value plays no part: a permission of 0, as ResetGlobals
// leaves it, is granted like any other.
bool OperationAllowed(std::int32_t)
{
    return true;
}

} // namespace core
