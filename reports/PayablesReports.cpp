/*
 * Configures nine accounts-payable report dialogs in three groups: by period, by supplier or
 * company, and by budget account. settingsOf is the common starting point; entitySettings and
 * accountSettings call it and overwrite what differs, so a change there reaches the other groups
 * wherever they do not set the same field. The account dialogs alone add behaviour: checkInputs
 * refuses an account that has no ledger code, and completeHandOver then passes that code to the
 * viewer, in one form for printing and another for preview.
 */
#include "reports/PayablesReports.h"

#include "core/FieldLookup.h"
#include "core/Globals.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
// The nine names are the same ones that nameOf, entityName and the account constructor hand to the
// base dialog; a renamed window has to change in both places.
const bool registered = [] {
    core::RegisterWindow("RelCPPA", [] { ui::form<RelCPPA>().show(ui::Modal); });
    core::RegisterWindow("RelCPVA", [] { ui::form<RelCPVA>().show(ui::Modal); });
    core::RegisterWindow("RelCPPB", [] { ui::form<RelCPPB>().show(ui::Modal); });
    core::RegisterWindow("RelCPFA", [] { ui::form<RelCPFA>().show(ui::Modal); });
    core::RegisterWindow("RelCPEA", [] { ui::form<RelCPEA>().show(ui::Modal); });
    core::RegisterWindow("RelCPFB", [] { ui::form<RelCPFB>().show(ui::Modal); });
    core::RegisterWindow("RelCPEB", [] { ui::form<RelCPEB>().show(ui::Modal); });
    core::RegisterWindow("RelCPPCA", [] { ui::form<RelCPPCA>().show(ui::Modal); });
    return core::RegisterWindow("RelCPPCB", [] { ui::form<RelCPPCB>().show(ui::Modal); });
}();

SalesReportDialog::Settings settingsOf(PayablesPeriodReport::Kind kind)
{
    using Kind = PayablesPeriodReport::Kind;
    const bool paid = kind == Kind::Paid;
    const std::string word = kind == Kind::Processing ? "processamento" : paid ? "pagamento" : "vencimento";
    // The column on which the period is tested. For Processing the probe below becomes "SELECT 1
    // FROM ContaPagar WHERE Processamento >= ? AND Processamento <= ? AND Baixado = 'N' LIMIT 1";
    // Paid tests DataPagamento with 'S' and Due tests Data with 'N'.
    const std::string field = kind == Kind::Processing ? "Processamento" : paid ? "DataPagamento" : "Data";
    SalesReportDialog::Settings s;
    s.caption = paid ? "Relatório de Contas Pagas" : "Relatório de Contas a Pagar";
    s.heading = kind == Kind::Processing ? "Entradas do Dia" : paid ? "Por Pagamento" : "Por Vencimento";
    s.reportFile = kind == Kind::Processing ? "RelCPPA.rpt" : paid ? "RelCPPB.rpt" : "RelCPVA.rpt";
    s.previewTitle = kind == Kind::Processing ? "Relatório de Contas a Pagar por Processamento. De "
                     : paid                   ? "Relatório de Contas Pagas por Pagamento. De "
                                              : "Relatório de Contas a Pagar por Vencimento. De ";
    // The due-date dialog completes a missing year or month; the other two
    // widen only a two-digit year, the paid one in a fixed century window.
    s.leaveCheck = kind == Kind::Due ? SalesReportDialog::LeaveCheck::Full : SalesReportDialog::LeaveCheck::Short;
    s.keepCalendarDate = true;
    s.closeCaption = "&Fechar";
    s.closeOnClick = true;
    s.forwardsEveryKey = true;
    s.titleInPrint = true;
    s.handsDataFile = true;
    s.probeFailureClears = true;
    s.emptyInitialText = "ATENÇÃO!!! Você deve preencher a data inicial de " + word + ".";
    s.emptyFinalText = "ATENÇÃO!!! Você deve preencher a data final de " + word + ".";
    // Paid in full only: a payable paid in part stays open ("N").
    s.probe = "SELECT 1 FROM ContaPagar WHERE " + field + " >= ? AND " + field + " <= ? AND Baixado = '" +
              (paid ? "S" : "N") + "' LIMIT 1";
    return s;
}

// entitySettings also builds the report file from this name, RelCPFA giving RelCPFA.rpt, so
// renaming a window here changes the file it opens.
const char* entityName(PayablesByEntity::Entity entity, bool paid)
{
    if (entity == PayablesByEntity::Entity::Supplier)
        return paid ? "RelCPFB" : "RelCPFA";
    return paid ? "RelCPEB" : "RelCPEA";
}

SalesReportDialog::Settings entitySettings(PayablesByEntity::Entity entity, bool paid)
{
    const bool supplier = entity == PayablesByEntity::Entity::Supplier;
    // Starting from the period settings keeps their refusal texts and leave check: Full for open
    // payables, Short for paid ones. closeOnClick arrives as true and has to be turned off again
    // below.
    SalesReportDialog::Settings s =
        settingsOf(paid ? PayablesPeriodReport::Kind::Paid : PayablesPeriodReport::Kind::Due);
    s.heading = std::string(paid ? "Títulos Baixados por " : "Títulos em Aberto por ") +
                (supplier ? "Fornecedor" : "Empresa");
    s.reportFile = std::string(entityName(entity, paid)) + ".rpt";
    s.previewTitle = std::string(paid ? "Relatório de Contas Pagas por " : "Relatório de Contas a Pagar por ") +
                     (supplier ? "Fornecedor" : "Empresa") + ". De ";
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.closeCaption = "Fechar";
    s.closeOnClick = false;
    s.centreOnlyWhenNormal = false;
    // The paid payables by supplier reopen the database first.
    s.reopenDatabase = paid && supplier;
    return s;
}

// The supplier or company selector of the payables: letters in capitals, a
// code zero-filled, the period emptied only from the box and the button.
SelectorRow payablesRow(PayablesByEntity::Entity entity, bool paid)
{
    const bool supplier = entity == PayablesByEntity::Entity::Supplier;
    SelectorRow r = supplier ? SupplierRow() : CompanyRow();
    r.digitsOnly = false;
    r.capitals = true;
    r.emptyNonNumber = false;
    r.optionFocusEmpties = false;
    r.buttonMissFocusesBox = true;
    r.notRegistered = supplier ? "ATENÇÃO!!! Este fornecedor não está cadastrado."
                               : "ATENÇÃO!!! Esta empresa não está cadastrada.";
    r.selectionMessage =
        supplier ? "ATENÇÃO!!! Você deve selecionar um fornecedor." : "ATENÇÃO!!! Você deve selecionar uma empresa.";
    // One word serves both the report field, such as {ContaPagar.Fornecedor}, and the column in
    // probeOne, so it must be the exact column name.
    const std::string field = supplier ? "Fornecedor" : "Empresa";
    r.selectionField = "{ContaPagar." + field + "}";
    // Date column and status go together as in settingsOf. The text stops before LIMIT so that
    // probeOne can add the code as a third placeholder, after the two dates.
    const std::string head = paid ? "SELECT 1 FROM ContaPagar WHERE DataPagamento >= ? AND DataPagamento <= ? "
                                    "AND Baixado = 'S'"
                                  : "SELECT 1 FROM ContaPagar WHERE Data >= ? AND Data <= ? AND Baixado = 'N'";
    r.probeAll = head + " LIMIT 1";
    // Compared byte for byte, as the report's selection compares the code.
    r.probeOne = head + " AND " + field + " = ? COLLATE BINARY LIMIT 1";
    return r;
}

SalesReportDialog::Settings accountSettings(bool paid)
{
    SalesReportDialog::Settings s =
        settingsOf(paid ? PayablesPeriodReport::Kind::Paid : PayablesPeriodReport::Kind::Due);
    s.heading = paid ? "Títulos Baixados por Conta Orçamentária" : "Títulos em Aberto por Conta Orçamentária";
    // The open report has one file for preview and another for print, while the paid report uses
    // the same file for both.
    s.reportFile = paid ? "RelCPPCB.rpt" : "RelCPPCAd.rpt";
    s.printFile = paid ? "RelCPPCB.rpt" : "RelCPPCA.rpt";
    s.previewTitle = paid ? "Relatório de Contas Pagas por Conta Orçamentária."
                          : "Relatório de Contas a Pagar por Conta Orçamentária.";
    // These titles end in a full stop instead of "De ", so no dates may follow them.
    s.periodInTitle = false;
    // Drops the query inherited from settingsOf, which tests only dates and status and takes no
    // account into consideration.
    s.probe.clear();
    s.leaveCheck = SalesReportDialog::LeaveCheck::Full;
    s.monthKeys = true;
    s.forwardsEveryKey = false;
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.closeCaption = "Fechar";
    s.closeOnClick = false;
    s.reopenDatabase = true;
    // A calendar closed without a pick changes no date.
    s.initialCalendar = {.clearBefore = true,
                         .keepPick = true,
                         .afterPick = SalesReportDialog::Focus::Final,
                         .withoutPick = SalesReportDialog::Focus::Initial};
    s.finalCalendar = {.clearBefore = true,
                       .keepPick = true,
                       .afterPick = SalesReportDialog::Focus::Video,
                       .withoutPick = SalesReportDialog::Focus::Final};
    return s;
}

// The budget account: a four-digit code, letters wiped, the row disabled
// rather than hidden, the period kept when the box is entered.
SelectorRow accountRow(bool paid)
{
    // Built from a new row, not a shared one, so fields not set here keep their SelectorRow
    // defaults. The probes and selectionField are among them; the account is selected in
    // completeHandOver instead.
    SelectorRow r;
    r.noun = "Grupo";
    r.boxName = paid ? "TxTGrupo" : "TxtGrupo";
    r.allName = "OptTodos";
    r.selectName = "OptSelecionar";
    r.allCaption = "Todos as Contas";
    r.selectCaption = "Selecionar Conta";
    r.labelCaption = "Conta.........:";
    r.maxLength = 4;
    r.digitsOnly = false;
    r.table = "PlanoConta";
    r.index = "PlanoConta1";
    r.keyField = "Codigo";
    r.descriptionField = "Descricao";
    r.lookupWindow = "PesquisaPlanoConta";
    r.handOver = &core::SelectedBudgetAccountCode;
    r.notRegistered = "Atenção!!! Esta conta orçamentária não está cadastrada.";
    r.optionFocusEmpties = false;
    r.disablesRow = true;
    r.boxEntryEmptiesPeriod = false;
    r.buttonMissFocusesBox = true;
    r.enterMissFocusesBox = false;
    r.selectionMessage = "ATENÇÃO!!! Você deve selecionar uma conta orçamentária.";
    return r;
}

const char* nameOf(PayablesPeriodReport::Kind kind)
{
    using Kind = PayablesPeriodReport::Kind;
    return kind == Kind::Processing ? "RelCPPA" : kind == Kind::Paid ? "RelCPPB" : "RelCPVA";
}
}  // namespace

PayablesPeriodReport::PayablesPeriodReport(Kind kind)
    : SalesReportDialog(nameOf(kind), settingsOf(kind))
{
    // The sizes depend on each other. The buttons are 1215 wide and start 1440 apart, at 120, 1560
    // and 3000; the last ends at 4215, leaving a margin of 120 in the width of 4335. Their bottom
    // edge, 1800 + 855 = 2655, leaves the same margin in the height of 2775.
    setClientSize(4335, 2775);
    LblTitulo.move(240, 240, 3855, 375);
    LblDataInicial.move(360, 765, 1575, 255);
    TxtDataInicial.move(1920, 720, 1335, 330);
    CmdDataInicial.move(3360, 720, 300, 300);
    LblDataFinal.move(360, 1245, 1575, 255);
    TxtDataFinal.move(1920, 1200, 1335, 330);
    CmdDataFinal.move(3360, 1200, 300, 300);
    CmdVideo.move(120, 1800, 1215, 855);
    CmdImpressora.move(1560, 1800, 1215, 855);
    CmdFechar.move(3000, 1800, 1215, 855);
    // The four lines form a closed frame around the title and dates: 120 + 4080 = 4200 is the x of
    // the right side and 120 + 1560 = 1680 the y of the bottom. Moving one line means adjusting
    // its neighbours.
    Lne0.move(120, 120, 4080, 0);
    Lne1.move(120, 1680, 4080, 0);
    Lne2.move(120, 120, 0, 1560);
    Lne3.move(4200, 120, 0, 1560);
    orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdImpressora,
               &CmdFechar});
}

PayablesByEntity::PayablesByEntity(Entity entity, bool paid)
    : SelectorReportDialog(entityName(entity, paid), entitySettings(entity, paid), payablesRow(entity, paid))
{
    layOutOneRow();
    orderTabs({&OptTudo, &OptSel, &EntityBox, &LookupButton, &TxtDataInicial, &CmdDataInicial, &TxtDataFinal,
               &CmdDataFinal, &CmdVideo, &CmdImpressora, &CmdLimpar, &CmdFechar});
}

// paid only picks the name, settings and row and is not stored here, so checkInputs and
// completeHandOver work alike for open and paid payables.
AccountPayablesReport::AccountPayablesReport(bool paid)
    : SelectorReportDialog(paid ? "RelCPPCB" : "RelCPPCA", accountSettings(paid), accountRow(paid))
{
    layOutOneRow();
    orderTabs({&OptTudo, &OptSel, &EntityBox, &LookupButton, &TxtDataInicial, &CmdDataInicial, &TxtDataFinal,
               &CmdDataFinal, &CmdVideo, &CmdImpressora, &CmdLimpar, &CmdFechar});
}

// Looks up Contabil in PlanoConta for the Codigo typed in the box. Nothing is cached: each call
// reads the current text of the box, and a null result becomes an empty string.
std::string AccountPayablesReport::ledgerCode() const
{
    const rt::Value code =
        core::LookupFieldByKey("Contabil", "PlanoConta", "Codigo", rt::Value(EntityBox.text()), rt::Value());
    return code.isNull() ? std::string() : code.toText();
}

// The base checks come first, so their refusals take precedence and the ledger code is looked up
// only for input they accept. With all accounts selected there is no lookup.
bool AccountPayablesReport::checkInputs()
{
    if (!SelectorReportDialog::checkInputs())
        return false;
    // An account without a ledger code would select every account without one.
    if (OptSel.value() && ledgerCode().empty()) {
        core::ShowMessage(16, "Atenção!!! Esta conta orçamentária não tem código contábil.");
        EntityBox.setFocus();
        return false;
    }
    return true;
}

void AccountPayablesReport::completeHandOver(core::VisRelatorio& host, bool print)
{
    // An empty code stands for all accounts below. A selected account without a ledger code would
    // look the same, so this relies on checkInputs having refused it.
    const std::string code = OptSel.value() ? ledgerCode() : std::string();
    // With code "1.2", Len is 3 and the second test compares characters 1 to 4 with "1.2.": "1.2"
    // and "1.2.05" are selected, "1.20" is not. For all accounts SelectionFormula is left as it
    // came.
    if (print) {
        // The account itself and its sub-accounts at any depth, not an
        // account whose code only begins with the same characters.
        if (!code.empty())
            host.SelectionFormula = "{PlanoConta.Contabil} = " + report::Formula::quote(code) +
                                    " Or {PlanoConta.Contabil}[1 to " + std::to_string(rt::Len(code) + 1) +
                                    "] = " + report::Formula::quote(code + ".");
    } else {
        // The preview gets the code as the value of the formula Contabil, with the word "all" when
        // no single account is chosen, and SelectionFormula is not touched.
        host.Formulas[2] = "Contabil = " + report::Formula::quote(code.empty() ? "all" : code);
    }
}

}  // namespace reports
