#include "finance/FrmFechaCaixa.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {
const bool registered = core::RegisterWindow("FrmFechaCaixa", [] { ui::form<FrmFechaCaixa>().show(ui::Modal); });

constexpr const char* NoParameters =
    "Atenção!!! O fechamento do caixa não foi gravado: os parâmetros do sistema não estão cadastrados.";

constexpr const char* SheetChanged =
    "Atenção!!! O caixa foi movimentado por outro usuário depois desta consulta e o fechamento não foi gravado. "
    "Confira o fechamento novamente.";

std::string ddmmyyyy(rt::Date d)
{
    return rt::Format(rt::Value(rt::DateTime(d)), "dd/mm/yyyy");
}
}  // namespace

FrmFechaCaixa::FrmFechaCaixa() : ui::Form("FrmFechaCaixa")
{
    setCaption("Fechamento do Caixa");
    setKeyPreview(true);
    // The list holds a whole sheet line (97 characters of Courier New 9 pt)
    // beside its scroll bar, and a quiet day's sheet from its first line to
    // its final balance: a smaller one opened scrolled down, the day's sales
    // out of sight, and cut the balances off at the right. The headings
    // stand over their columns.
    setClientSize(11295, 8430);
    Label1.setCaption(" Fechamento do Dia:");
    Label1.move(120, 120, 1935, 255);
    LblData.move(2100, 120, 1335, 255);
    Label2.setCaption(" Último Fechamento:");
    Label2.move(3600, 120, 1935, 255);
    LblUltData.move(5580, 120, 1335, 255);
    Label3.setCaption("Codigo");
    Label3.move(180, 480, 800, 255);
    Label4.setCaption("Histórico");
    Label4.move(1152, 480, 1200, 255);
    Label5.setCaption("Valor");
    Label5.setAlignment(ui::Alignment::Right);
    Label5.move(6768, 480, 1836, 255);
    Label6.setCaption("Saldo");
    Label6.setAlignment(ui::Alignment::Right);
    Label6.move(8928, 480, 1836, 255);
    LstDescricao.move(120, 780, 11055, 6900);
    LstDescricao.setFontName("Courier New");
    LstDescricao.setFontSize(9);
    TxtData.setVisible(false);
    CmdFecharCaixa.setCaption("Fecha Caixa");
    CmdFecharCaixa.move(120, 7860, 1455, 435);
    CmdImpressora.setCaption("&Imprimir");
    CmdImpressora.move(1680, 7860, 1455, 435);
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(9720, 7860, 1455, 435);

    Load = [this] {
        try {
            build();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
        }
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdFecharCaixa.Click = [this] {
        try {
            closeCash();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
        }
    };
    CmdImpressora.Click = [this] { printSheet(); };
    CmdFechar.Click = [this] { unload(); };
}

void FrmFechaCaixa::build()
{
    ui::setMousePointer(ui::MousePointer::Hourglass);
    const rt::Date today = rt::today();
    TxtData.setText(ddmmyyyy(today));
    LblData.setCaption(TxtData.text());
    const auto last = CashClosing::LastClosingDate(core::AppDatabase);
    LblUltData.setCaption(last ? ddmmyyyy(*last) : std::string());
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen(200);
    sheet_ = CashClosing::Build(core::AppDatabase, today);
    showSheet();
}

void FrmFechaCaixa::showSheet()
{
    LstDescricao.clear();
    for (const std::string& line : sheet_.lines)
        LstDescricao.addItem(line);
    // The end of the sheet in view, its final balance selected.
    LstDescricao.setListIndex(LstDescricao.listCount() - 1);
    LstDescricao.setListIndex(LstDescricao.listCount() - 2);
}

void FrmFechaCaixa::closeCash()
{
    if (!CashClosing::IsClosingDue(core::AppDatabase, sheet_.day)) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Já foi efetuado o fechamento do caixa.");
        return;
    }
    core::Beep();
    if (core::ShowMessage(36, "Atenção!!! Você deseja realmente efetuar o FECHAMENTO DO CAIXA?") != 6)
        return;
    // Without a parameters row there is nowhere to keep the closing: say so
    // rather than report a closing that was not stored.
    if (!closed())
        return;
    showSheet();
    LblUltData.setCaption(ddmmyyyy(sheet_.day));
    core::Beep();
    core::ShowMessage(64, "O fechamento de caixa foi efetuado com sucesso.");
    unload();
}

bool FrmFechaCaixa::closed()
{
    switch (CashClosing::Close(core::AppDatabase, sheet_)) {
    case CashClosing::Closing::Stored:
        return true;
    case CashClosing::Closing::AlreadyClosed:
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Já foi efetuado o fechamento do caixa.");
        return false;
    case CashClosing::Closing::SheetChanged:
        // Nothing was stored: the sheet as it stands now is shown, to be
        // checked (and printed) before the clerk closes again.
        showSheet();
        core::Beep();
        core::ShowMessage(16, SheetChanged);
        return false;
    case CashClosing::Closing::NoParameters:
        break;
    }
    core::Beep();
    core::ShowMessage(16, NoParameters);
    return false;
}

void FrmFechaCaixa::printSheet()
{
    ui::setMousePointer(ui::MousePointer::Hourglass);
    print::Printer& printer = print::printer();
    try {
        CashClosing::Print(printer, sheet_, rt::Format(rt::Value(rt::now()), "hh:mm:ss"));
    } catch (const print::PrinterError& e) {
        printer.killDoc();
        ui::setMousePointer(ui::MousePointer::Default);
        // Cancelled by the clerk: nothing printed, nothing more to say, and
        // no closing offered for a sheet that was not printed.
        if (e.cancelled())
            return;
        core::Beep();
        core::ShowMessage(16, std::string("Atenção!!! Não foi possível imprimir o fechamento do caixa.\r\n") + e.what());
        return;
    }
    ui::setMousePointer(ui::MousePointer::Default);
    try {
        if (!CashClosing::IsClosingDue(core::AppDatabase, sheet_.day))
            return;
        core::Beep();
        if (core::ShowMessage(36, "ATENÇÃO!!! Você deseja efetuar o Fechamento do Caixa?") != 6)
            return;
        if (!closed())
            return;
        showSheet();
        LblUltData.setCaption(ddmmyyyy(sheet_.day));
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

}  // namespace finance
