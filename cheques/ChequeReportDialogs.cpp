#include "cheques/ChequeReportDialogs.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "reports/PeriodSalesReport.h"
#include "reports/SelectorRows.h"

namespace cheques {

namespace {

const bool registered = [] {
    core::RegisterWindow("RelChequeA", [] { ui::form<RelChequeA>().show(ui::Modal); });
    core::RegisterWindow("RelChequeB", [] { ui::form<RelChequeB>().show(ui::Modal); });
    core::RegisterWindow("RelChequePA", [] { ui::form<RelChequePA>().show(ui::Modal); });
    core::RegisterWindow("RelChequePB", [] { ui::form<RelChequePB>().show(ui::Modal); });
    core::RegisterWindow("RelChequeCA", [] { ui::form<RelChequeCA>().show(ui::Modal); });
    core::RegisterWindow("RelChequeCB", [] { ui::form<RelChequeCB>().show(ui::Modal); });
    return core::RegisterWindow("RelChequeDB", [] { ui::form<RelChequeDB>().show(ui::Modal); });
}();

using reports::SalesReportDialog;
constexpr const char* EmptyDate = SalesReportDialog::EmptyDate;
constexpr const char* InvalidDateText = "Data inválida. Digite a data no formato 'dd/mm/aaaa'.";

// The texts of a dialog whose period is the due, processing or settlement date.
// A dialog of one of the line sheets: the probe on the sheet's own
// condition, the sheet's window reached only when the probe finds rows.
template <class Sheet>
ChequeReport Report(std::string heading, SheetSpec (*spec)(), const char* dateWord)
{
    return {std::move(heading),
            [spec](const std::string& key, rt::Date first, rt::Date last) {
                return SheetHasRows(spec(), first, last, key);
            },
            [](bool print, const std::string& key, rt::Date first, rt::Date last) {
                if (print)
                    ui::form<Sheet>().Imprime(key, first, last);   // the sheet tells of its own failures
                else
                    ui::form<Sheet>().Abre(key, first, last);
            },
            std::string("Você deve preencher a data inicial de ") + dateWord + ".",
            std::string("Você deve preencher a data final de ") + dateWord + "."};
}

SalesReportDialog::Settings PeriodSettings(const ChequeReport& report)
{
    SalesReportDialog::Settings s;
    s.caption = "Relatório de Cheques";
    s.heading = report.heading;
    s.leaveCheck = SalesReportDialog::LeaveCheck::Full;
    s.monthKeys = true;
    s.closeCaption = "&Fechar";
    s.closeOnClick = true;
    // The final box's calendar empties the pick, then goes on to the report
    // buttons; no pick leaves the focus in the box.
    s.finalCalendar = SalesReportDialog::CalendarRule{.keepPick = false,
                                                      .afterPick = SalesReportDialog::Focus::Video,
                                                      .withoutPick = SalesReportDialog::Focus::Final};
    s.busyLoad = true;
    return s;
}

SalesReportDialog::Settings CustomerSettings(const ChequeReport& report, bool reopenDatabase)
{
    SalesReportDialog::Settings s;
    s.caption = "Relatório de Cheques";
    s.heading = report.heading;
    s.keepCalendarDate = true;
    s.centreOnlyWhenNormal = false;
    s.busyLoad = true;
    s.reopenDatabase = reopenDatabase;
    return s;
}

SalesReportDialog::Settings DestinationSettings(const ChequeReport& report)
{
    SalesReportDialog::Settings s = CustomerSettings(report, false);
    s.leaveCheck = SalesReportDialog::LeaveCheck::Full;
    s.monthKeys = true;
    return s;
}

reports::SelectorRow ChequeCustomerRow()
{
    reports::SelectorRow row = reports::CustomerRow();
    row.labelCaption = "Cliente......:";
    // Nothing the lookup hands back is sought again from Enter; the button
    // sends the focus back to the box.
    row.buttonMissFocusesBox = true;
    row.enterMissFocusesBox = false;
    return row;
}

// The window of the dialogs with a selector: the entity's row above the
// period, the four buttons below; the entity's box and label are placed by
// each dialog.
void LayOutSelector(reports::SelectorReportDialog& d)
{
    d.setClientSize(7575, 3150);
    d.LblTitulo.move(240, 240, 7095, 375);
    d.OptTudo.move(720, 720, 2295, 255);
    d.OptSel.move(4200, 720, 2295, 255);
    d.EntityLabel.move(240, 1125, 1515, 255);
    d.LblDataInicial.move(240, 1605, 1515, 255);
    d.TxtDataInicial.move(1740, 1560, 1335, 330);
    d.CmdDataInicial.move(3180, 1560, 300, 300);
    d.LblDataFinal.move(4080, 1605, 1515, 255);
    d.TxtDataFinal.move(5580, 1560, 1335, 330);
    d.CmdDataFinal.move(7020, 1560, 300, 300);
    d.Lne0.move(120, 120, 7320, 0);
    d.Lne1.move(120, 2040, 7320, 0);
    d.Lne2.move(120, 120, 0, 1920);
    d.Lne3.move(7440, 120, 0, 1920);
    d.CmdVideo.move(120, 2160, 1215, 855);
    d.CmdImpressora.move(2160, 2160, 1215, 855);
    d.CmdLimpar.move(4200, 2160, 1215, 855);
    d.CmdFechar.move(6240, 2160, 1215, 855);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&d.OptTudo, &d.OptSel, &d.EntityBox, &d.LookupButton,
                                                              &d.TxtDataInicial, &d.CmdDataInicial, &d.TxtDataFinal,
                                                              &d.CmdDataFinal, &d.CmdVideo, &d.CmdImpressora,
                                                              &d.CmdLimpar, &d.CmdFechar})
        c->setTabIndex(tab++);
    // Releasing any mouse button over "Fechar" closes; it has no click action.
    d.CmdFechar.MouseUp = [&d](int, int, int, int) { d.unload(); };
}

reports::SelectorRow DestinationRow()
{
    reports::SelectorRow row;
    row.noun = "Destino";
    row.selectCaption = "&Selecionar Destino";
    row.allCaption = "&Todos os Destinos";
    row.labelCaption = "Destino......:";
    // Four digits, as the place register writes them, so a typed code and
    // one from the lookup find the same place.
    row.maxLength = 4;
    row.table = "Localec";
    row.index = "Local1";
    row.keyField = "Codigo";
    row.descriptionField = "Descricao";
    row.lookupWindow = "PesquisaLocal";
    row.handOver = &core::SelectedPlaceName;
    row.lookupIndex = "Local2";   // the lookup hands back the description
    row.notRegistered = "Atenção!!! Este local não está cadastrado.";
    row.buttonMissFocusesBox = true;
    row.enterMissFocusesBox = false;
    return row;
}

}  // namespace

void RequestChequeSheet(SalesReportDialog& dialog, const ChequeReport& report, bool print, const std::string& key)
{
    for (auto [box, text] : {std::pair{&dialog.TxtDataInicial, &report.emptyInitialText},
                             std::pair{&dialog.TxtDataFinal, &report.emptyFinalText}}) {
        if (box->text() == EmptyDate) {
            core::ShowMessage(16, *text);
            box->setFocus();
            return;
        }
    }
    // A box the leave check has not seen yet (a button's access key typed
    // inside it) is refused as an invalid date rather than read as one.
    const auto first = SalesReportDialog::BoxDate(dialog.TxtDataInicial.text());
    const auto last = SalesReportDialog::BoxDate(dialog.TxtDataFinal.text());
    for (auto [date, box] : {std::pair{first, &dialog.TxtDataInicial}, std::pair{last, &dialog.TxtDataFinal}}) {
        if (!date) {
            core::Beep();
            core::ShowMessage(16, InvalidDateText);
            box->setText(EmptyDate);
            box->setFocus();
            return;
        }
    }
    if (*last < *first) {
        core::ShowMessage(16, "A data final não deve ser menor que a data inicial.");
        dialog.TxtDataFinal.setText(EmptyDate);
        dialog.TxtDataFinal.setFocus();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    bool any = false;
    try {
        any = report.probe(key, *first, *last);
    } catch (const db::Error& error) {
        // The period stays as typed, for another try once the database is back.
        ui::setMousePointer(ui::MousePointer::Default);
        core::ReportDatabaseFailure(error);
        return;
    }
    if (!any) {
        ui::setMousePointer(ui::MousePointer::Default);
        core::ShowMessage(16, report.noRowsText);
    } else {
        report.open(print, key, *first, *last);
    }
    ui::setMousePointer(ui::MousePointer::Default);
    if (dialog.loaded())
        dialog.ClearDates();
}

// --- The period dialogs ----------------------------------------------------

ChequePeriodDialog::ChequePeriodDialog(std::string name, ChequeReport report)
    : SalesReportDialog(std::move(name), PeriodSettings(report)), report_(std::move(report))
{
    layOutPeriod();
    orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdImpressora, &CmdFechar});

    CmdVideo.Click = [this] { RequestChequeSheet(*this, report_, false); };
    CmdImpressora.Click = [this] { RequestChequeSheet(*this, report_, true); };
}

// The table is opened as every report dialog opens its own; nothing reads it.
bool ChequePeriodDialog::openTables()
{
    return core::OpenTablesWithRetry([this] { cheques_ = core::AppDatabase.openTable("ChequeC"); });
}

RelChequeA::RelChequeA()
    : ChequePeriodDialog("RelChequeA", Report<RelChequeAV>("Em Aberto por Vencimento", OpenByDueDate, "vencimento"))
{
    // Ctrl+Enter in the initial box goes on to the final box's calendar
    // button rather than to the box: the shared rule fills the date and
    // moves on, and this one then takes the focus further.
    TxtDataInicial.KeyDown += [this](int& keyCode, int shift) {
        // Ctrl+Enter, or Ctrl+J, types the line feed the month keys answer.
        ctrlEnter_ = (shift & ui::Mod::Ctrl) && (keyCode == ui::Key::Enter || keyCode == 'J');
    };
    TxtDataInicial.KeyPress += [this](int&) {
        if (!ctrlEnter_)
            return;
        ctrlEnter_ = false;
        CmdDataFinal.setFocus();
    };
}

RelChequeB::RelChequeB()
    : ChequePeriodDialog("RelChequeB", Report<RelChequeBV>("Baixados por Vencimento", SettledByDueDate, "vencimento"))
{
}

RelChequePA::RelChequePA()
    : ChequePeriodDialog("RelChequePA", Report<RelChequePAV>("Em Aberto por Processamento", OpenByProcessingDate,
                                                             "processamento"))
{
}

RelChequePB::RelChequePB()
    : ChequePeriodDialog("RelChequePB",
                         Report<RelChequePBV>("Baixados por Data de Baixa", SettledBySettlementDate, "baixa"))
{
}

// --- The dialogs by customer -------------------------------------------------

ChequeCustomerDialog::ChequeCustomerDialog(std::string name, ChequeReport report, bool reopenDatabase)
    : SelectorReportDialog(std::move(name), CustomerSettings(report, reopenDatabase), ChequeCustomerRow()),
      report_(std::move(report))
{
    report_.noRowsText = "Não existe registros para este cliente neste intervalo de datas.";
    LayOutSelector(*this);
    TxtCliente.move(1740, 1080, 735, 330);
    CmdCliente.move(2580, 1080, 375, 330);
    LblDescCliente.move(3060, 1125, 4335, 435);
    CmdVideo.Click = [this] { request(false); };
    CmdImpressora.Click = [this] { request(true); };
}

void ChequeCustomerDialog::request(bool print)
{
    if (OptSel.value() && TxtCliente.text().empty()) {
        core::ShowMessage(16, row().selectionMessage);
        TxtCliente.setFocus();
        return;
    }
    // All customers hand over the empty key, which selects every one.
    RequestChequeSheet(*this, report_, print, OptSel.value() ? TxtCliente.text() : std::string());
}

RelChequeCA::RelChequeCA()
    : ChequeCustomerDialog("RelChequeCA",
                           Report<RelChequeCAV>("Cheques em Aberto por Cliente", OpenByCustomer, "vencimento"), true)
{
}

RelChequeCB::RelChequeCB()
    : ChequeCustomerDialog("RelChequeCB",
                           Report<RelChequeCBV>("Cheques Baixados por Cliente", SettledByCustomer, "baixa"), false)
{
}

// --- The dialog by destination ------------------------------------------------

RelChequeDB::RelChequeDB()
    : RelChequeDB(Report<RelChequeDBV>("Cheques Baixados por Local de Destino", SettledByDestination, "baixa"))
{
}

RelChequeDB::RelChequeDB(ChequeReport report)
    : SelectorReportDialog("RelChequeDB", DestinationSettings(report), DestinationRow()), report_(std::move(report))
{
    report_.noRowsText = "Não existe registros para este destino neste intervalo de datas.";
    LayOutSelector(*this);
    TxtDestino.move(1740, 1080, 555, 330);
    CmdDestino.move(2400, 1080, 375, 330);
    LblDescDestino.move(2880, 1125, 4455, 255);
    CmdVideo.Click = [this] { request(false); };
    CmdImpressora.Click = [this] { request(true); };
}

void RelChequeDB::request(bool print)
{
    if (OptSel.value() && TxtDestino.text().empty()) {
        core::ShowMessage(16, print ? "Atenção!!! Você deve selecionar um local de destino."
                                    : "Atenção!!! Você deve selecionar um destino.");
        TxtDestino.setFocus();
        return;
    }
    // Settled cheques carry the destination's description, not its code.
    RequestChequeSheet(*this, report_, print, OptSel.value() ? LblDescDestino.caption() : std::string());
}

}  // namespace cheques
