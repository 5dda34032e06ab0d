#include "reports/PayablesReports.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
const bool registered = [] {
    core::RegisterWindow("RelCPPA", [] { ui::form<RelCPPA>().show(ui::Modal); });
    core::RegisterWindow("RelCPVA", [] { ui::form<RelCPVA>().show(ui::Modal); });
    core::RegisterWindow("RelCPPB", [] { ui::form<RelCPPB>().show(ui::Modal); });
    core::RegisterWindow("RelCPFA", [] { ui::form<RelCPFA>().show(ui::Modal); });
    return core::RegisterWindow("RelCPEA", [] { ui::form<RelCPEA>().show(ui::Modal); });
}();

SalesReportDialog::Settings settingsOf(PayablesPeriodReport::Kind kind)
{
    using Kind = PayablesPeriodReport::Kind;
    const bool paid = kind == Kind::Paid;
    const std::string word = kind == Kind::Processing ? "processamento" : paid ? "pagamento" : "vencimento";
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
    s.leaveCheck = kind == Kind::Due ? SalesReportDialog::LeaveCheck::Full
                   : paid            ? SalesReportDialog::LeaveCheck::ShortFixed
                                     : SalesReportDialog::LeaveCheck::Short;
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

SalesReportDialog::Settings entitySettings(OpenPayablesByEntity::Kind kind)
{
    const bool supplier = kind == OpenPayablesByEntity::Kind::Supplier;
    SalesReportDialog::Settings s = settingsOf(PayablesPeriodReport::Kind::Due);
    s.heading = supplier ? "Títulos em Aberto por Fornecedor" : "Títulos em Aberto por Empresa";
    s.reportFile = supplier ? "RelCPFA.rpt" : "RelCPEA.rpt";
    s.previewTitle = supplier ? "Relatório de Contas a Pagar por Fornecedor. De "
                              : "Relatório de Contas a Pagar por Empresa. De ";
    s.initialCaption = "Data Inicial..:";
    s.finalCaption = "Data Final....:";
    s.closeCaption = "Fechar";
    s.closeOnClick = false;
    s.centreOnlyWhenNormal = false;
    return s;
}

// The supplier or company selector of the payables: letters in capitals, a
// code zero-filled, the period emptied only from the box and the button.
SelectorRow payablesRow(OpenPayablesByEntity::Kind kind)
{
    const bool supplier = kind == OpenPayablesByEntity::Kind::Supplier;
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
    const std::string field = supplier ? "Fornecedor" : "Empresa";
    r.selectionField = "{ContaPagar." + field + "}";
    const std::string head = "SELECT 1 FROM ContaPagar WHERE Data >= ? AND Data <= ? AND Baixado = 'N'";
    r.probeAll = head + " LIMIT 1";
    // Compared byte for byte, as the report's selection compares the code.
    r.probeOne = head + " AND " + field + " = ? COLLATE BINARY LIMIT 1";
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
    Lne0.move(120, 120, 4080, 0);
    Lne1.move(120, 1680, 4080, 0);
    Lne2.move(120, 120, 0, 1560);
    Lne3.move(4200, 120, 0, 1560);
    orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdImpressora,
               &CmdFechar});
}

OpenPayablesByEntity::OpenPayablesByEntity(Kind kind)
    : SelectorReportDialog(kind == Kind::Supplier ? "RelCPFA" : "RelCPEA", entitySettings(kind), payablesRow(kind))
{
    layOutOneRow();
    orderTabs({&OptTudo, &OptSel, &EntityBox, &LookupButton, &TxtDataInicial, &CmdDataInicial, &TxtDataFinal,
               &CmdDataFinal, &CmdVideo, &CmdImpressora, &CmdLimpar, &CmdFechar});
}

}  // namespace reports
