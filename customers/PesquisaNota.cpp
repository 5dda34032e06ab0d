/*
 * Lists the open notes of the customer in SelectedCustomerCode with their totals, and lets several
 * be marked. Load fills the list, clears the one-time filter VerificaSelecao and decides through
 * Descarrega whether closing will unload the window or only hide it. Enter, a double click, Escape
 * and the Voltar button all end in close, where QueryUnload applies that decision; only the first
 * two go through HandBack and touch SelectedNoteCode.
 */
#include "customers/PesquisaNota.h"

#include <vector>

#include "core/CodeText.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/NoteLine.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {
constexpr const char* AmountFormat = "##,##0.00";
// Registered during static initialisation; the window itself is not touched until the registered
// function is called.
const bool registered = core::RegisterWindow("PesquisaNota", [] { ui::form<PesquisaNota>().show(ui::Modal); });
}  // namespace

// Good for one load only: Load sets it back to false, so a caller that wants the filter sets it
// before each load.
bool PesquisaNota::VerificaSelecao = false;

PesquisaNota::PesquisaNota() : ui::Form("PesquisaNota")
{
    setCaption("Tela de Consulta");
    setClientSize(8400, 4560);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de notas em aberto.");
    LblCodigo.setCaption("Código");
    LblVencimento.setCaption("Vencimento");
    LblValorAtual.setCaption("Valor ");
    LblJuros.setCaption("Juros");
    Label1.setCaption("Valor Total");
    Label1.setHint("Listagem das notas em aberto do cliente.");
    LblCodigoVenda.setCaption("Venda n.º");
    LblCodigo.move(120, 120, 700, 240);
    LblVencimento.move(960, 120, 1000, 240);
    LblValorAtual.move(2280, 120, 1000, 240);
    LblJuros.move(3720, 120, 900, 240);
    Label1.move(4920, 120, 1100, 240);
    LblCodigoVenda.move(6480, 120, 1000, 240);
    LstDados.move(120, 400, 8160, 2800);
    // The lines are aligned with blanks, so the columns need a font of fixed width.
    LstDados.setFontName("Courier New");
    // Several notes at once, with Shift and Ctrl.
    LstDados.setMultiSelect(2);
    Label2.setCaption("Totais:");
    Label2.move(1200, 3300, 900, 240);
    for (ui::Label* total : {&LblTotalValor, &LblTotalJuros, &LblTotalGeral}) {
        total->setAlignment(ui::Alignment::Right);
        total->setBorderStyle(1);
        total->setFontName("Courier New");
        total->setCaption("0,00");
    }
    LblTotalValor.move(2160, 3300, 1300, 285);
    LblTotalJuros.move(3600, 3300, 1000, 285);
    LblTotalGeral.move(4800, 3300, 1300, 285);
    // These two carry no action in this version; they are not shown.
    CmdBaixaNota.setCaption("Baixa &Nota");
    CmdBaixaNota.setVisible(false);
    CmdLancFicha.setCaption("&Lanc.Ficha");
    CmdLancFicha.setVisible(false);
    CmdVoltar.setCaption("Voltar");
    CmdVoltar.setPicture("voltar.bmp");
    CmdVoltar.setHint("Volta a tela anterior.");
    CmdVoltar.move(6840, 3720, 1300, 400);
    Mensagem.move(0, 4260, 8400, 300);

    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        // Has to come before the reset below, because Fill reads VerificaSelecao.
        Fill();
        VerificaSelecao = false;
        // While a settlement is on, it reads the choice after this window
        // closes, so closing must keep it.
        Descarrega = !ui::Instance<FrmBaixaNota>::loaded();
    };
    QueryUnload = [this](int& cancel, int) {
        // Cancelling the unload and hiding instead keeps LstDados and its marked lines available
        // to the settlement.
        if (!Descarrega) {
            cancel = 1;
            hide();
        }
    };
    KeyUp = [this](int& keyCode, int shift) {
        if (keyCode == ui::Key::Escape) {
            close(ui::UnloadMode::Code);
            return;
        }
        core::ForwardShortcutKey(keyCode, shift);
    };
    LstDados.DblClick = [this] { HandBack(); };
    LstDados.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            HandBack();
        }
    };
    CmdVoltar.Click = [this] { close(ui::UnloadMode::Code); };
}

void PesquisaNota::Fill()
{
    rt::Currency open, interest, total;
    std::vector<NoteLine> lines;
    try {
        // Codes of one width sort as text; a code past six digits follows
        // the six-digit ones it outnumbers.
        db::Recordset notes = core::AppDatabase.openQuery(
            "SELECT * FROM Nota WHERE Cliente = ? AND Baixado = 'N' ORDER BY Vencimento, Length(Codigo), Codigo",
            {core::SelectedCustomerCode});
        for (; !notes.eof(); notes.moveNext()) {
            const std::string code = rt::PadCode(notes.field("Codigo"), 6);
            // The flag is tested first, so PesquisaNotaSelecionada is not reached at all when the
            // filter is off. A note left out here is missing from the totals as well.
            if (VerificaSelecao && ui::form<PesquisaNotaSelecionada>().NotaEstaInserida(code))
                continue;
            // The reference holds only until the next emplace_back, which may move the vector's
            // elements; it is not used beyond this pass.
            const NoteLine& line = lines.emplace_back(NoteLine::FromRecord(notes));
            open += line.openValue();
            interest += line.interest();
            total += line.total();
        }
        notes.close();
    } catch (const db::Error& error) {
        // A list that cannot be read is shown empty, after the warning.
        core::ReportDatabaseFailure(error);
    }
    // The width depends on the longest code, so the lines are collected first and added to the
    // list only now.
    const std::size_t codeWidth = core::CodeColumnWidth(lines, NoteLine::CodeWidth, &NoteLine::code);
    for (const NoteLine& line : lines)
        LstDados.addItem(line.textAt(codeWidth));
    LblTotalValor.setCaption(rt::Format(open, AmountFormat));
    LblTotalJuros.setCaption(rt::Format(interest, AmountFormat));
    LblTotalGeral.setCaption(rt::Format(total, AmountFormat));
    // Marks the first note as well as making it current: HandBack goes by the number of marked
    // lines, so Enter pressed straight away already counts as a choice.
    if (LstDados.listCount() > 0) {
        LstDados.setListIndex(0);
        LstDados.setSelected(0, true);
    }
}

void PesquisaNota::HandBack()
{
    // Cleared first, so that a value left from an earlier lookup is not taken for a choice. With
    // nothing marked the window still closes, and the caller finds an empty string.
    core::SelectedNoteCode.clear();
    if (LstDados.selCount() > 0)
        core::SelectedNoteCode = "Selecionou";
    close(ui::UnloadMode::Code);
}

}  // namespace customers
