#include "reports/GoodsEntryReports.h"

#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "reports/SelectorRows.h"

namespace reports {

namespace {
const bool registered = [] {
    core::RegisterWindow("RelEntrada", [] { ui::form<RelEntrada>().show(ui::Modal); });
    core::RegisterWindow("RelEntradaF", [] { ui::form<RelEntradaF>().show(ui::Modal); });
    core::RegisterWindow("RelEntradaM", [] { ui::form<RelEntradaM>().show(ui::Modal); });
    return core::RegisterWindow("RelEntradaP", [] { ui::form<RelEntradaP>().show(ui::Modal); });
}();

using Focus = SalesReportDialog::Focus;

// What the four dialogs share: preview only, no probe, the database file
// handed over, the short leave check and the final reset.
SalesReportDialog::Settings entrySettings(std::string heading, std::string file, std::string title)
{
    SalesReportDialog::Settings s;
    s.heading = std::move(heading);
    s.reportFile = std::move(file);
    s.previewTitle = "Relatório de Entrada de Produtos por " + std::move(title) + ". De ";
    s.caption = "Relatório de Entrada de Produtos";
    s.finalReset = true;
    s.printButton = false;
    s.probe.clear();
    s.handsDataFile = true;
    // Both calendar buttons of the selector dialogs start from an empty
    // hand-over, so a calendar closed without a pick never pastes an older date.
    s.initialCalendar = {.clearBefore = true, .afterPick = Focus::Final, .withoutPick = Focus::Initial};
    s.finalCalendar = {.clearBefore = true, .keepPick = true, .afterPick = Focus::Video, .withoutPick = Focus::Final};
    return s;
}

SalesReportDialog::Settings periodSettings()
{
    SalesReportDialog::Settings s = entrySettings("Por Período", "REnt.rpt", "Período");
    s.caption = "Relatório de Entradas de Produtos";
    s.closeCaption = "Fecha";
    s.closeOnClick = true;
    s.reopenDatabase = true;
    s.initialCalendar = {.afterPick = Focus::Final, .withoutPick = Focus::Initial};
    s.finalCalendar = {.afterPick = Focus::Video, .withoutPick = Focus::Initial};
    return s;
}

SalesReportDialog::Settings selectorSettings(GoodsEntryReport::Kind kind)
{
    using Kind = GoodsEntryReport::Kind;
    SalesReportDialog::Settings s = kind == Kind::Supplier ? entrySettings("Por Fornecedor", "REntF.rpt", "Fornecedor")
                                    : kind == Kind::Brand  ? entrySettings("Por Marca", "REntM.rpt", "Marca")
                                                           : entrySettings("Por Produto", "REntP.rpt", "Produto");
    if (kind != Kind::Brand) {
        s.initialCaption = "Data Inicial..:";
        s.finalCaption = "Data Final....:";
    }
    if (kind == Kind::Supplier) {
        s.emptyInitialText = "Atenção!!! Você deve preencher a Data Inicial de processamento.";
        s.emptyFinalText = "Atenção!!! Você deve preencher a Data Final de processamento.";
        s.orderText = "A Data Final não deve ser menor que a Data Inicial.";
        s.initialEntryClearsCalendar = true;
        s.finalCalendar->afterPick = Focus::Stay;
        s.finalCalendar->withoutPick = Focus::Video;
    }
    return s;
}

// The selectors of the goods entries: any character typed (a text that is not
// a number empties the box), the period emptied from the options and the
// lookup button, the selection on the invoice line or its product.
SelectorRow entryRow(GoodsEntryReport::Kind kind)
{
    using Kind = GoodsEntryReport::Kind;
    SelectorRow r = kind == Kind::Supplier ? SupplierRow() : kind == Kind::Brand ? BrandRow() : ProductRow();
    r.allName = "OptTodos";
    r.selectName = "OptSelecionar";
    r.digitsOnly = false;
    r.emptyNonNumber = true;
    r.optionFocusEmpties = true;
    r.lookupEmptiesPeriod = true;
    r.buttonMissFocusesBox = true;
    r.enterEmptiesHandOver = true;
    r.probeAll.clear();
    r.probeOne.clear();
    switch (kind) {
    case Kind::Supplier:
        r.selectCaption = "&Selecionar  Fornecedor";
        r.buttonEmptiesHandOver = false;
        r.selectionField = "{Estoque.Fornecedor}";
        break;
    case Kind::Brand:
        r.selectCaption = "&Selecionar  Marca";
        r.labelCaption = "Marca........:";
        r.beepsNotRegistered = false;
        r.selectionField = "{Produto.Marca}";
        break;
    case Kind::Product:
        r.selectCaption = "&Selecionar  Produto";
        r.beepsNotRegistered = false;
        r.selectionField = "{Estoque.Codigo}";
        break;
    }
    return r;
}

const char* selectorName(GoodsEntryReport::Kind kind)
{
    using Kind = GoodsEntryReport::Kind;
    return kind == Kind::Supplier ? "RelEntradaF" : kind == Kind::Brand ? "RelEntradaM" : "RelEntradaP";
}
}  // namespace

RelEntrada::RelEntrada() : SalesReportDialog("RelEntrada", periodSettings())
{
    layOutPeriod();
    orderTabs({&TxtDataInicial, &CmdDataInicial, &TxtDataFinal, &CmdDataFinal, &CmdVideo, &CmdFechar});
}

GoodsEntryReport::GoodsEntryReport(Kind kind)
    : SelectorReportDialog(selectorName(kind), selectorSettings(kind), entryRow(kind))
{
    layOut();
    // Each lookup and calendar button follows its box.
    orderTabs({&OptTudo, &OptSel, &EntityBox, &LookupButton, &TxtDataInicial, &CmdDataInicial, &TxtDataFinal,
              &CmdDataFinal, &CmdVideo, &CmdLimpar, &CmdFechar});
}

}  // namespace reports
