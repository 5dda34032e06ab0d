/*
 * Lists all notes of the customer in SelectedCustomerCode, settled or not, with four totals and a
 * count. Load runs Fill, which reads the rows into memory, measures the two code columns and only
 * then adds the lines to the list. Enter or a double click puts the current line's code into
 * SelectedNoteCode and unloads the window; Escape and the Voltar button unload it and leave that
 * global as it was.
 */
#include "customers/PesquisaNotaM.h"

#include <vector>

#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "customers/SettlementTotals.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {

constexpr const char* AmountFormat = "##,##0.00";
// Static initialisation enters the window under its name; the form is first asked for when the
// registered function runs.
const bool registered = core::RegisterWindow("PesquisaNotaM", [] { ui::form<PesquisaNotaM>().show(ui::Modal); });

std::string DateText(const rt::Value& v)
{
    // A null date gives an empty text, which the caller pads to ten blanks so the columns after it
    // stay in place.
    return v.isNull() ? std::string() : rt::Format(v, "dd/mm/yyyy");
}

}  // namespace

PesquisaNotaM::PesquisaNotaM() : ui::Form("PesquisaNotaM")
{
    setCaption("Tela de Consulta");
    setClientSize(11040, 4800);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    // The index in Lbl does not follow the position on screen: Lbl(5), "Bx", stands furthest right
    // at 10560, while Lbl(6) to Lbl(8) lie to its left.
    const struct {
        const char* caption;
        int left;
    } headers[] = {{"Código", 120},  {"Venda", 840},    {"Processo", 1560},    {"Vencimento", 2760}, {"Valor ", 4080},
                   {"Bx", 10560},    {"Juros", 5880},   {"Valor Pago", 7200},  {"Valor Atual", 8760}};
    // The bound 8 is the last index of the nine entries above; a heading added or removed has to
    // change it too.
    for (int i = 0; i <= 8; ++i) {
        Lbl.load(i).setCaption(headers[i].caption);
        Lbl(i).move(headers[i].left, 120, 1200, 240);
    }
    LstDados.move(120, 400, 10800, 3000);
    LstDados.setFontName("Courier New");
    LblNotas.move(120, 3540, 1500, 240);
    Label2.setCaption("Totais:");
    Label2.move(3000, 3540, 900, 240);
    for (ui::Label* total : {&LblTotalValor, &LblTotalJuros, &LblTotalPago, &LblTotalAtual}) {
        total->setAlignment(ui::Alignment::Right);
        total->setBorderStyle(1);
        total->setFontName("Courier New");
        total->setCaption("0,00");
    }
    LblTotalValor.move(4080, 3510, 1500, 285);
    LblTotalJuros.move(5880, 3510, 1200, 285);
    LblTotalPago.move(7200, 3510, 1500, 285);
    LblTotalAtual.move(8760, 3510, 1500, 285);
    CmdVoltar.setCaption("Voltar");
    CmdVoltar.setPicture("voltar.bmp");
    CmdVoltar.setHint("Volta a tela anterior.");
    CmdVoltar.move(9600, 3960, 1300, 400);
    Mensagem.move(0, 4500, 11040, 300);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        // Fill handles database errors itself, so such a failure still reaches the line that
        // restores the pointer.
        Fill();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyUp = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            unload();
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };
    LstDados.DblClick = [this] { HandBack(); };
    LstDados.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            HandBack();
        }
    };
    CmdVoltar.Click = [this] { unload(); };
}

void PesquisaNotaM::Fill()
{
    rt::Currency value, interest, paid, current;
    long count = 0;
    // The note's and the sale's code, then the rest of the line.
    struct Listed {
        std::string code, sale, rest;
    };
    std::vector<Listed> listed;
    try {
        // Sorting by length before text keeps sale codes in numeric order: as text alone,
        // "1000001" would come before "999999". There is no condition on Baixado; its value is
        // shown in the last column instead.
        db::Recordset notes = core::AppDatabase.openQuery(
            "SELECT Codigo, CodigoVenda, Processamento, Vencimento, Valor, Juros, ValorPago, Baixado FROM Nota "
            "WHERE Cliente = ? ORDER BY Length(CodigoVenda), CodigoVenda, Vencimento",
            {core::SelectedCustomerCode});
        for (; !notes.eof(); notes.moveNext()) {
            // The same texts are shown in the line and read back for the sums, so the totals agree
            // with the figures on the screen.
            const std::string valueText = core::FormatFieldValue(notes.field("Valor"), AmountFormat);
            const std::string interestText = core::FormatFieldValue(notes.field("Juros"), AmountFormat);
            const std::string paidText = core::FormatFieldValue(notes.field("ValorPago"), AmountFormat);
            const rt::Currency v = AmountOrZero(valueText), j = AmountOrZero(interestText), p = AmountOrZero(paidText);
            // A note of 100,00 with 5,00 interest and 30,00 paid stands at 75,00.
            const rt::Currency now = v + j - p;
            const rt::Value sale = notes.field("CodigoVenda");
            const std::string saleText = sale.isNull() || rt::Trim(sale.toText()).empty() ? "" : rt::PadCode(sale, 6);
            // With both codes six wide, the line has the note at 1-6, the sale at 8-13, the two
            // dates at 15-24 and 26-35, value at 37-49, interest at 51-60, paid at 62-74, current
            // value at 76-88 and the Baixado letter at 92.
            listed.push_back({rt::PadCode(notes.field("Codigo"), 6), saleText,
                              " " + rt::PadRight(DateText(notes.field("Processamento")), 10) + " "
                                  + rt::PadRight(DateText(notes.field("Vencimento")), 10) + " "
                                  + rt::PadLeft(valueText, 13) + " " + rt::PadLeft(interestText, 10) + " "
                                  + rt::PadLeft(paidText, 13) + " " + rt::PadLeft(rt::Format(now, AmountFormat), 13)
                                  + "   " + rt::PadRight(rt::Left(notes.field("Baixado").toText(), 1), 1)});
            ++count;
            value += v;
            interest += j;
            paid += p;
            current += now;
        }
        notes.close();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
    // A code past six digits is shown whole, and its column is as wide as
    // the longest code listed, so the dates and amounts stay in line.
    const std::size_t codeWidth = core::CodeColumnWidth(listed, 6, &Listed::code);
    // Measured apart from the note code, so a seven-digit sale widens its own column and moves
    // only what comes after it.
    const std::size_t saleWidth = core::CodeColumnWidth(listed, 6, &Listed::sale);
    for (const Listed& l : listed)
        LstDados.addItem(core::CodeColumn(l.code, codeWidth) + " " + core::CodeColumn(l.sale, saleWidth) + l.rest);
    // Zero gets its own wording and one stays singular: "nenhuma nota", "1 nota", "2 notas".
    if (count == 0)
        LblNotas.setCaption("nenhuma nota");
    else
        LblNotas.setCaption(rt::Format(rt::Value(static_cast<long long>(count)), "##,##0")
                            + (count > 1 ? " notas" : " nota"));
    LblTotalValor.setCaption(rt::Format(value, AmountFormat));
    LblTotalJuros.setCaption(rt::Format(interest, AmountFormat));
    LblTotalPago.setCaption(rt::Format(paid, AmountFormat));
    LblTotalAtual.setCaption(rt::Format(current, AmountFormat));
}

void PesquisaNotaM::HandBack()
{
    // Without a current line the index is negative, and an empty code is handed back.
    const int i = LstDados.listIndex();
    // Reading the code as the line's leading part, not as six columns, also works for a longer
    // one. It is copied before unload, while the list is still there.
    core::SelectedNoteCode = i < 0 ? std::string() : core::LeadingCode(LstDados.list(i));
    unload();
}

}  // namespace customers
