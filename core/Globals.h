#pragma once
// The program-wide variables through which the windows hand state to one
// another: the open database, the parameters, the message box, the login and
// authorisation answers and the lookup hand-overs. A window that opens another
// sets some of them, shows it modally and reads them again when it returns.
// They live here and nowhere else; ResetGlobals() brings them back to the
// values they have when the program starts (empty texts, zeros), for tests.
#include <array>
#include <cstdint>
#include <string>
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace core {

// --- Database and parameters ---------------------------------------------
// Folder of the database file, set by start-up (--dir, DOLVEX_HOME or the
// program's folder); OpenSystemDatabase opens ArqTS.Mdb in it.
extern std::string DatabaseDirectory;
// The open database; a fresh handle at every OpenSystemDatabase, all handles
// sharing the one connection of the file.
extern db::Database AppDatabase;
// Parametros on its index Parametros1, as the last OpenSystemDatabase left it.
extern db::Recordset ParametersTable;
// The monthly interest rate of Parametros as number text ("2,5"), "0" when
// there is no parameters row.
extern std::string InterestRateText;
// Days added to a note's due date before its customer is blocked; loaded from
// Parametros.DiasBloqueio when the database is opened (0 when empty).
extern std::int16_t BlockGraceDays;

// --- Message box ---------------------------------------------------------
// Style numbers as the message box takes them (buttons + icon + default
// button: 16, 20, 33, 36, 48, 52, 64, 65, 68, 276, 291, 292, 308) and answers
// 1 OK, 2 Cancel, 6 Yes, 7 No.
extern std::int16_t MessageStyle;
extern std::string MessageText;
extern std::string MessageTitle;
extern std::int16_t MessageAnswer;

// Shows the message box with MessageText, MessageStyle and MessageTitle and
// stores the button pressed in MessageAnswer.
void ShowMessage();
// Sets MessageStyle and MessageText, shows the box and gives MessageAnswer.
std::int16_t ShowMessage(std::int16_t style, std::string text);
// The system's default beep, which precedes the warnings of the routines.
void Beep();

// --- Login and authorisation ---------------------------------------------
extern std::string CurrentUserName;
extern std::string UserLevel;          // "1" .. "9"
extern std::string PasswordAccepted;   // "Sim" / "Nao" ("Não" after the release prompt)
extern std::string SelectedUserName;
extern std::string ReleaseAmount;
extern std::int32_t InsertPermission;
extern std::int32_t AlterPermission;
extern std::int32_t DeletePermission;

// --- Lookup hand-over: the lookup writes the chosen key, its caller reads --
extern std::string SelectedCustomerCode;
extern std::string SelectedProductCode;
extern std::string SelectedSellerCode;
extern std::string SelectedPaymentFormCode;
extern std::string SelectedSupplierCode;
extern std::string SelectedCompanyCode;
extern std::string SelectedBankCode;
extern std::string SelectedBranchNumber;
extern std::string SelectedAccountNumber;
extern std::string SelectedChequeNumber;
extern std::string SelectedHistoryCode;
extern std::string SelectedAuthoriserCode;
extern std::string SelectedBudgetAccountCode;
extern std::string SelectedDocTypeCode;
extern std::string SelectedFinanceDocument;
extern std::string SelectedDocumentCode;
extern std::string SelectedConditionalCode;
extern std::string SelectedNoteCode;
extern std::string SelectedServiceCode;
extern std::string SelectedKitCode;
extern std::string SelectedGroupCode;
extern std::string SelectedSubgroupCode;
extern std::string SelectedBrandCode;
extern std::string SelectedPackagingAbbreviation;
extern std::string SelectedPlaceName;
extern std::string SelectedStateUf;
extern std::string SelectedCityName;
extern std::string SelectedDistrictName;
extern std::string SelectedPositionCode;
extern std::string SelectedDepartmentCode;
extern std::string SelectedEmployeeCode;
extern std::string SelectedEmployeeEntryCode;
extern std::string SelectedEmitterName;

// --- Other hand-overs between windows ------------------------------------
extern std::string SaleCodeToPrint;
extern std::string PricePickerResult;       // "Cancel", "Zero" or "##,##0.00"
extern std::string ChequeAmountToRegister;
extern std::string CardStartDate;           // dd/mm/yyyy
extern std::string CardEndDate;
extern std::string SelectedCalendarDate;    // dd/mm/yyyy, empty when none
extern std::string HelpTopic;
extern std::int16_t ShowingStoredRecord;    // 1 while a register copies a record onto its screen
// Digit buffer of IsValidCpfCnpj; elements 1 to 14 are used.
extern std::array<std::int16_t, 15> TaxIdDigits;

// Every variable back to its start-up value; the database handle and the
// parameters record set are let go.
void ResetGlobals();

// The permission hook the register windows call before a save, an alteration
// or a deletion (with InsertPermission, AlterPermission, DeletePermission).
// Every operation is granted.
bool OperationAllowed(std::int32_t permission);

} // namespace core
