/*
 * Collects the notes chosen for a settlement and keeps the computed lines in held_, the rows of
 * LstDados and the three sums in step. Row i of the list is held_[i], so a note enters or leaves
 * both before the code column is refitted and the sums are shown. Loading has to come first: it
 * tries the table and zeroes the sums, and InsereNota holds nothing until the table has opened.
 * The Delete key and the button share one confirmed path to RetiraNota.
 */
#include "customers/PesquisaNotaSelecionada.h"

#include "core/CodeText.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "customers/FrmBaixaNota.h"
#include "customers/NoteLine.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace customers {

namespace {
constexpr const char* AmountFormat = "##,##0.00";
}

PesquisaNotaSelecionada::PesquisaNotaSelecionada() : ui::Form("PesquisaNotaSelecionada")
{
    setCaption("Tela de Consulta");
    setClientSize(8400, 4560);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de notas selecionadas para baixa.");
    LblCodigo.setCaption("Código");
    LblVencimento.setCaption("Vencimento");
    LblValorAtual.setCaption("Valor ");
    LblJuros.setCaption("Juros");
    Label1.setCaption("Valor Total");
    LblCodigoVenda.setCaption("Venda n.º");
    LblCodigo.move(120, 120, 700, 240);
    LblVencimento.move(960, 120, 1000, 240);
    LblValorAtual.move(2280, 120, 1000, 240);
    LblJuros.move(3720, 120, 900, 240);
    Label1.move(4920, 120, 1100, 240);
    LblCodigoVenda.move(6480, 120, 1000, 240);
    LstDados.move(120, 400, 8160, 2800);
    LstDados.setFontName("Courier New");
    LstDados.setHint("Listagem das notas selecionadas para baixa.");
    Label2.setCaption("Totais:");
    Label2.move(1200, 3300, 900, 240);
    for (ui::Label* total : {&LblTotalValor, &LblTotalJuros, &LblTotalGeral}) {
        total->setAlignment(ui::Alignment::Right);
        total->setBorderStyle(1);
        total->setFontName("Courier New");
        // Load zeroes the sums without calling ShowTotals, so this caption is the zero shown until
        // a first note is held.
        total->setCaption("0,00");
    }
    LblTotalValor.move(2160, 3300, 1300, 285);
    LblTotalJuros.move(3600, 3300, 1000, 285);
    LblTotalGeral.move(4800, 3300, 1300, 285);
    CmdRetirarNota.setCaption("Retirar nota");
    CmdRetirarNota.move(5400, 3720, 1300, 400);
    CmdVoltar.setCaption("Voltar");
    CmdVoltar.setPicture("voltar.bmp");
    CmdVoltar.setHint("Volta a tela anterior.");
    CmdVoltar.move(6840, 3720, 1300, 400);
    Mensagem.move(0, 4260, 8400, 300);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        OpenTables();
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        TotalValor = TotalJuros = TotalGeral = rt::Currency();
        Descarrega = false;
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Descarrega set to true lets the window unload even with notes in the list; an empty list
    // never blocks it.
    QueryUnload = [this](int& cancel, int) {
        // Closing while notes are held only hides the window, so the
        // settlement keeps its selection between passes.
        if (LstDados.listCount() > 0 && !Descarrega) {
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
    LstDados.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::Delete)
            TakeOutSelected();
    };
    CmdRetirarNota.Click = [this] { TakeOutSelected(); };
    CmdVoltar.Click = [this] { close(ui::UnloadMode::Code); };
}

void PesquisaNotaSelecionada::OpenTables()
{
    // Opening Nota and closing it at once only proves the table can be reached; the notes
    // themselves are read later, one query each, in InsereNota.
    tableOpen_ = core::OpenTablesWithRetry([] { core::AppDatabase.openTable("Nota").close(); });
}

bool PesquisaNotaSelecionada::NotaEstaInserida(const std::string& nota) const
{
    // Codes match as exact text, so "123" would not find a held "000123".
    for (const NoteLine& h : held_)
        if (h.code() == nota)
            return true;
    return false;
}

void PesquisaNotaSelecionada::InsereNota(const std::string& nota)
{
    // Declining to open the table holds nothing, and asks no more.
    if (!tableOpen_ || NotaEstaInserida(nota))
        return;
    db::Recordset note = core::AppDatabase.openQuery("SELECT * FROM Nota WHERE Codigo = ?", {nota});
    if (note.eof())
        return;
    // The reference points into held_ and stays valid to the end because nothing below adds to or
    // erases from the vector.
    const NoteLine& line = held_.emplace_back(NoteLine::FromRecord(note));
    note.close();
    // The row goes in at the current width; if its code is longer, FitCodeColumn then rewrites all
    // the rows, this one included.
    LstDados.addItem(line.textAt(codeWidth_));
    FitCodeColumn();
    TotalValor += line.openValue();
    TotalJuros += line.interest();
    TotalGeral += line.total();
    ShowTotals();
}

void PesquisaNotaSelecionada::RetiraNota(const std::string& nota)
{
    for (std::size_t i = 0; i < held_.size(); ++i) {
        if (held_[i].code() != nota)
            continue;
        // The amounts come off before the erase, since afterwards held_[i] is the next note or
        // past the end.
        TotalValor -= held_[i].openValue();
        TotalJuros -= held_[i].interest();
        TotalGeral -= held_[i].total();
        held_.erase(held_.begin() + static_cast<long>(i));
        LstDados.removeItem(static_cast<int>(i));
        FitCodeColumn();
        ShowTotals();
        return;
    }
}

// Uses text() and not the list's rows: SettlementRun compares each line it is given with a freshly
// built text(), and a line padded to another width would be refused as altered.
std::vector<std::string> PesquisaNotaSelecionada::HeldLines() const
{
    std::vector<std::string> lines;
    for (const NoteLine& h : held_)
        lines.push_back(h.text());
    return lines;
}

void PesquisaNotaSelecionada::FitCodeColumn()
{
    const std::size_t width = core::CodeColumnWidth(held_, NoteLine::CodeWidth, &NoteLine::code);
    // An unchanged width leaves the rows alone, so most additions and removals touch a single row.
    if (width == codeWidth_)
        return;
    codeWidth_ = width;
    // Needs one row per held note, which is why callers change both held_ and the list before
    // calling.
    for (std::size_t i = 0; i < held_.size(); ++i)
        LstDados.setList(static_cast<int>(i), held_[i].textAt(codeWidth_));
}

void PesquisaNotaSelecionada::ShowTotals()
{
    LblTotalValor.setCaption(rt::Format(TotalValor, AmountFormat));
    LblTotalJuros.setCaption(rt::Format(TotalJuros, AmountFormat));
    LblTotalGeral.setCaption(rt::Format(TotalGeral, AmountFormat));
    // The sums are copied only into a settlement window that is already loaded; otherwise just the
    // labels change.
    if (FrmBaixaNota* settlement = ui::Instance<FrmBaixaNota>::ifLoaded()) {
        settlement->TotalValor = TotalValor;
        settlement->TotalJuros = TotalJuros;
        settlement->TotalGeral = TotalGeral;
    }
}

void PesquisaNotaSelecionada::TakeOutSelected()
{
    if (LstDados.listIndex() < 0) {
        core::Beep();
        core::ShowMessage(64, "Por favor, selecine uma nota na listagem acima.");
    } else {
        // The code is read back from the row's text, so CodeOf has to cope with whatever width
        // textAt gave it.
        const std::string code = NoteLine::CodeOf(LstDados.list(LstDados.listIndex()));
        core::Beep();
        if (core::ShowMessage(36, "Deseja retirar a nota nº " + code + " da baixa de notas?") == ui::mb::Yes)
            RetiraNota(code);
    }
    if (LstDados.usable())
        LstDados.setFocus();
}

}  // namespace customers
