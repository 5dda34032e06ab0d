#include "customers/FrmFichaClienteV.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "customers/FrmFichaCliente.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

constexpr const char* AmountFormat = "##,###,##0.00";

std::string Amount(rt::Currency value)
{
    return rt::PadLeft(rt::Format(value, AmountFormat), 10);
}

}  // namespace

FrmFichaClienteV::FrmFichaClienteV() : ui::Form("FrmFichaClienteV")
{
    setCaption("Ficha de Ciente");
    setClientSize(11685, 7575);
    setKeyPreview(true);
    ui::Font heading;
    heading.name = "Bookman Old Style";
    heading.size = 11.25;
    heading.bold = true;
    Label1.setCaption("Cliente:");
    Label1.setFont(heading);
    Label1.move(60, 120, 1100, 300);
    LblCliente.setFont(heading);
    LblCliente.setForeColor(ui::colors::Blue);
    LblCliente.move(1200, 120, 10095, 300);
    LblBloqueio.setCaption("Bloqueado");
    LblBloqueio.setForeColor(ui::colors::White);
    LblBloqueio.setBackColor(ui::colors::Red);
    LblBloqueio.setAlignment(ui::Alignment::Center);
    LblBloqueio.move(9360, 30, 2235, 420);
    LblBloqueio.setVisible(false);
    const struct {
        const char* caption;
        int left, width;
        ui::Color back;
    } columns[] = {{"Data", 60, 1455, ui::colors::Gray},
                   {"Histórico", 1500, 5055, ui::colors::DarkBlue},
                   {"Débito", 6540, 1695, ui::colors::DarkRed},
                   {"Crédito", 8220, 1695, ui::colors::Blue},
                   {"Saldo", 9900, 1695, ui::colors::Gray}};
    for (int i = 0; i < 5; ++i) {
        ui::Label& l = LblColuna.load(i);
        l.setCaption(columns[i].caption);
        l.setForeColor(ui::colors::White);
        l.setBackColor(columns[i].back);
        l.setAlignment(ui::Alignment::Center);
        l.move(columns[i].left, 480, columns[i].width, 255);
    }
    LstLanc.setFontName("Courier New");
    LstLanc.move(60, 720, 11535, 5550);
    const struct {
        ui::Button3D* button;
        const char* caption;
        int left, width;
    } buttons[] = {{&CmdBaixaNota, "Baixa &Nota", 120, 1335},         {&CmdBaixaCheque, "&Baixa Cheque", 1560, 1695},
                   {&CmdLancFicha, "&Lanc. Ficha", 3360, 1575},        {&CmdConCheque, "Consulta &Cheques", 5040, 2055},
                   {&CmdConsultaNota, "Consulta No&ta", 7200, 1695}, {&cmdImprimir, "&Imprimir", 9000, 1215},
                   {&cmdVoltar, "Voltar", 10320, 1215}};
    for (const auto& b : buttons) {
        b.button->setCaption(b.caption);
        b.button->move(b.left, 6600, b.width, 855);
    }
    TmrBloqueio.setInterval(500);
    TmrBloqueio.setEnabled(false);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2 - 210);
        AbreTabela();
        FrmFichaCliente& request = ui::form<FrmFichaCliente>();
        setCaption("Ficha Financeira do Cliente no período de " + request.TxtDataInicial.text() + " a "
                   + request.TxtDataFinal.text());
        LblCliente.setCaption(request.TxtCliente.text() + " - " + request.TxtDescCliente.text());
        FillCustomerCardList();
        try {
            TmrBloqueio.setEnabled(
                !core::AppDatabase.scalar("SELECT Codigo FROM Bloqueio WHERE Codigo = ?", {request.TxtCliente.text()})
                     .isNull());
        } catch (const db::Error&) {
            TmrBloqueio.setEnabled(false);
        }
        if (rt::Val(core::UserLevel) >= 5)
            for (ui::Button3D* b : {&CmdBaixaNota, &CmdBaixaCheque, &CmdLancFicha, &CmdConCheque})
                b->setEnabled(false);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    TmrBloqueio.Tick = [this] { LblBloqueio.setVisible(!LblBloqueio.visible()); };
    LstLanc.DblClick = [this] { OpenSelectedSale(); };
    LstLanc.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            OpenSelectedSale();
        }
    };
    CmdBaixaNota.Click = [this] { OpenAndRefill("FrmBaixaNota"); };
    CmdBaixaCheque.Click = [this] { OpenAndRefill("FrmBaixaCheque"); };
    CmdLancFicha.Click = [this] { OpenAndRefill("FrmLancCliente"); };
    CmdConCheque.Click = [this] { OpenAndRefill("RelChequeFichaC"); };
    CmdConsultaNota.Click = [] { core::OpenWindow("PesquisaNota"); };
    cmdImprimir.Click = [this] { PrintCard(); };
    cmdVoltar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

void FrmFichaClienteV::AbreTabela()
{
    core::OpenTablesWithRetry([] {
        for (const char* table : {"Clientes", "Historico", "LancCliente", "Bloqueio"})
            core::AppDatabase.openTable(table).close();
    });
}

void FrmFichaClienteV::OpenAndRefill(const char* window)
{
    core::OpenWindow(window);
    LstLanc.clear();
    FillCustomerCardList();
}

void FrmFichaClienteV::FillCustomerCardList()
{
    core::SelectedCustomerCode = ui::form<FrmFichaCliente>().TxtCliente.text();
    const rt::Value start = core::TextToDateOrNull(core::CardStartDate);
    const rt::Value end = core::TextToDateOrNull(core::CardEndDate);
    rt::Currency balance, debits, credits;
    bool inPeriodSeen = false, earlierSeen = false;
    std::string lastBalance;
    try {
        // The card in date order. An entry counts as a credit only when its
        // history is registered with a type other than exactly "D".
        db::Recordset entries = core::AppDatabase.openQuery(
            "SELECT l.Codigo, l.Codigo2, l.Processamento, l.DescHistorico, l.Valor, l.Observacoes, h.Tipo AS Tipo, "
            "h.Codigo AS Registrada FROM LancCliente l LEFT JOIN Historico h ON h.Codigo = l.Historico "
            "WHERE l.Cliente = ? ORDER BY l.Processamento, l.rowid",
            {core::SelectedCustomerCode});
        for (; !entries.eof(); entries.moveNext()) {
            const bool debit = entries.field("Registrada").isNull() || entries.field("Tipo").toText() == "D";
            const rt::Currency value = entries.field("Valor").toCurrency();
            const auto when = entries.field("Processamento").toDate();
            const bool inPeriod = when && !start.isNull() && !end.isNull()
                                  && when->date() >= start.toDate()->date() && when->date() <= end.toDate()->date();
            if (!inPeriod) {
                balance += debit ? -value : value;
                if (!inPeriodSeen)
                    earlierSeen = true;
                continue;
            }
            if (!inPeriodSeen && earlierSeen) {
                lastBalance = Amount(balance);
                LstLanc.addItem(std::string(10, ' ') + " |        - " + rt::PadRight("SALDO ACUMULADO", 31) + "| "
                                + std::string(11, ' ') + " | " + std::string(11, ' ') + " | " + lastBalance);
                LstLanc.addItem(" ");
            }
            inPeriodSeen = true;
            balance += debit ? -value : value;
            (debit ? debits : credits) += value;
            lastBalance = Amount(balance);
            const std::string code = rt::Trim(entries.field("Codigo").toText()).empty()
                                         ? entries.field("Codigo2").toText()
                                         : entries.field("Codigo").toText();
            std::string line = rt::PadRight(rt::Format(entries.field("Processamento"), "dd/mm/yyyy"), 10) + " | "
                               + rt::PadRight(code, 6) + " - " + rt::PadRight(entries.field("DescHistorico").toText(), 31)
                               + "| ";
            if (debit)
                line += Amount(value) + "- | " + std::string(11, ' ') + " | ";
            else
                line += std::string(11, ' ') + " | " + Amount(value) + "+ | ";
            LstLanc.addItem(line + lastBalance);
            const std::string remarks = entries.field("Observacoes").toText();
            if (!remarks.empty())
                LstLanc.addItem(remarks);
            LstLanc.addItem(" ");
        }
        entries.close();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
    LstLanc.addItem(std::string(93, '-'));
    LstLanc.addItem("Total Débito...: " + Amount(debits) + std::string(6, ' ') + "Total Crédito..: " + Amount(credits)
                    + std::string(6, ' ') + "Saldo Total....: " + lastBalance);
    LstLanc.addItem(std::string(93, '-'));
    LstLanc.setListIndex(LstLanc.listCount() - 1);
    LstLanc.setListIndex(LstLanc.listCount() - 2);
}

void FrmFichaClienteV::Cabecalho()
{
    print::Printer& p = print::printer();
    FrmFichaCliente& request = ui::form<FrmFichaCliente>();
    p.setPaperSize(print::Printer::PaperLetter);
    p.setScaleMode(print::ScaleMode::Twips);
    const std::string today = rt::Format(rt::Value(rt::today()), "dd/mm/yy");
    p.print();
    p.print();
    p.setFontName("Times New Roman");
    p.setFontSize(16);
    p.setFontBold(true);
    // Centred on 88 columns, a half going to the even column.
    const int length = static_cast<int>(rt::Len(core::MessageTitle));
    int column = (88 - length) / 2;
    if ((88 - length) % 2 != 0 && column % 2 != 0)
        column += 1;
    p.tab(std::max(column, 1));
    p.print(core::MessageTitle);
    p.print();
    p.setFontSize(11);
    p.setFontBold(false);
    auto asDate = [](const std::string& text) {
        const rt::Value date = core::TextToDateOrNull(text);
        return date.isNull() ? text : rt::Format(date, "dd/mm/yyyy");
    };
    p.tab(1);
    p.printInline("Ficha Financeira do Cliente no período de " + asDate(request.TxtDataInicial.text()) + " a "
                  + asDate(request.TxtDataFinal.text()) + ".");
    p.tab(90);
    p.printInline("Data - ");
    p.tab(99);
    p.printInline(today);
    p.tab(120);
    p.printInline("Folha:");
    p.tab(132);
    p.print(" " + std::to_string(p.page()));
    p.print(std::string(175, '-'));
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.print("Cliente.: " + request.TxtCliente.text() + " - " + request.TxtDescCliente.text());
    db::Recordset customer = core::AppDatabase.openQuery("SELECT Cnpj, Inscricao FROM Clientes WHERE Codigo = ?",
                                                         {core::SelectedCustomerCode});
    if (!customer.eof()) {
        p.printInline("Cnpj....: " + core::ApplyInputMask(customer.field("Cnpj"), 0));
        p.tab(40);
        p.print("Inscrição.: " + customer.field("Inscricao").toText());
    } else {
        p.printInline("Cnpj....: __.___.___/____-__");
        p.tab(40);
        p.print("Inscrição.: ");
    }
    customer.close();
    p.print(std::string(121, '-'));
    const struct {
        int column;
        const char* title;
    } titles[] = {{5, "Data"}, {25, "Historico"}, {58, "Débito"}, {73, "Crédito"}, {89, "Saldo"}};
    for (const auto& t : titles) {
        p.tab(t.column);
        p.printInline(t.title);
    }
    p.print();
    p.tab(1);
    p.print(std::string(121, '-'));
    printedLines_ = 8;
}

void FrmFichaClienteV::PrintCard()
{
    print::Printer& p = print::printer();
    const rt::Value start = core::TextToDateOrNull(core::CardStartDate);
    const rt::Value end = core::TextToDateOrNull(core::CardEndDate);
    rt::Currency balance, debits, credits;
    bool inPeriodSeen = false, earlierSeen = false;
    try {
        Cabecalho();
        db::Recordset entries = core::AppDatabase.openQuery(
            "SELECT l.Processamento, l.DescHistorico, l.Valor, l.Observacoes, h.Tipo AS Tipo, h.Codigo AS Registrada "
            "FROM LancCliente l LEFT JOIN Historico h ON h.Codigo = l.Historico WHERE l.Cliente = ? "
            "ORDER BY l.Processamento, l.rowid",
            {core::SelectedCustomerCode});
        for (; !entries.eof(); entries.moveNext()) {
            const bool debit = entries.field("Registrada").isNull() || entries.field("Tipo").toText() == "D";
            const rt::Currency value = entries.field("Valor").toCurrency();
            const auto when = entries.field("Processamento").toDate();
            const bool inPeriod = when && !start.isNull() && !end.isNull()
                                  && when->date() >= start.toDate()->date() && when->date() <= end.toDate()->date();
            if (!inPeriod) {
                balance += debit ? -value : value;
                earlierSeen = true;
            } else {
                if (!inPeriodSeen && earlierSeen) {
                    p.tab(15);
                    p.printInline(rt::PadRight("SALDO ACUMULADO", 30));
                    p.tab(86);
                    p.print(Amount(balance));
                    p.print(" ");
                    printedLines_ += 2;
                }
                inPeriodSeen = true;
                balance += debit ? -value : value;
                (debit ? debits : credits) += value;
                p.tab(2);
                p.printInline(rt::Format(entries.field("Processamento"), "dd/mm/yyyy"));
                p.tab(15);
                p.printInline(rt::PadRight(entries.field("DescHistorico").toText(), 30));
                p.tab(debit ? 55 : 71);
                p.printInline(Amount(value) + (debit ? "-" : "+"));
                p.tab(86);
                p.print(Amount(balance));
                p.tab(2);
                p.print(entries.field("Observacoes").toText());
                printedLines_ += 2;
            }
            if (printedLines_ > 61) {
                printedLines_ = 0;
                p.print(std::string(170, '-'));
                p.newPage();
                Cabecalho();
            }
        }
        entries.close();
        p.print(std::string(121, '-'));
        p.printInline("Total Débito...: " + Amount(debits));
        p.tab(36);
        p.printInline("Total Crédito..: " + Amount(credits));
        p.tab(70);
        p.print("Saldo Total....: " + Amount(balance));
        p.print(std::string(121, '-'));
        p.print("KESMOR SOFTWARES");
        p.endDoc();
    } catch (const db::Error& error) {
        p.killDoc();
        core::ReportDatabaseFailure(error);
    }
}

void FrmFichaClienteV::OpenSelectedSale()
{
    const int i = LstLanc.listIndex();
    if (i < 0)
        return;
    const std::string line = LstLanc.list(i);
    const std::string first = rt::Mid(line, 14, 1);
    if (first != "5" && first != "6" && first != "7")
        return;
    const rt::Value sale =
        core::AppDatabase.scalar("SELECT CodigoVenda FROM LancCliente WHERE Codigo2 = ?", {rt::Mid(line, 14, 6)});
    if (sale.isNull() || rt::Trim(sale.toText()).empty())
        return;
    core::SaleCodeToPrint = rt::PadCode(sale, 6);
    core::OpenWindow("FrmImpressos");
}

}  // namespace customers
