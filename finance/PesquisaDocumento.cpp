/*
 * Shows the bank entries of one account and history and hands back the document of the chosen
 * line. Load selects the unreconciled entries and calls fill; the three options call it again with
 * their own filter once the window is visible. fill reads into memory first and touches the list
 * only after the reading succeeded. Choosing stores the document in a global at once, and closing
 * is a separate step.
 */
#include "finance/PesquisaDocumento.h"

#include <string>
#include <vector>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

const bool registered =
    core::RegisterWindow("PesquisaDocumento", [] { ui::form<PesquisaDocumento>().show(ui::Modal); });

// The heads over the list's columns, in characters of the fixed-width font,
// with the hint of each column; a column ends at its bar.
constexpr const char* ColumnHeads = "Nº Documento | Data Proces.| Data Venc. |Baixado|     Valor     |Proced.";
// Counted in characters shown: the last head, "Proced.", takes positions 65 to 71 from zero. This
// and the bars in ColumnHint have to change with the heads.
constexpr int HeadsLength = 72;
// One hint for each head, in the same order; ColumnHint uses the column number as the index.
const char* const HeadHints[] = {
    "Esta coluna informa o nº do documento.",
    "Esta coluna informa a data de processamento do documento.",
    "Esta coluna informa a data de vencimento do documento.",
    "Esta coluna informa se o documento já foi baixado ou conciliado.",
    "Esta coluna informa o valor do documento.",
    "Esta coluna informa se o doc. foi digitado no conta corrente 'CC' ou contas a pagar 'CP'.",
};

// A null date becomes ten spaces, the width of dd/mm/yyyy, so the columns after it keep their
// place.
std::string dateText(const rt::Value& v)
{
    return v.isNull() ? std::string(10, ' ') : rt::Format(v, "dd/mm/yyyy");
}

}  // namespace

// Counts the bars that lie before the character. Character 13 is the first bar and still belongs
// to column 0, 14 begins column 1, and whatever lies past 64 is column 5. The loop stops at 5, so
// a position beyond the heads still gives a valid hint, and a negative one gives the first.
const char* PesquisaDocumento::ColumnHint(int character)
{
    // Bars stand at these characters of the heads.
    constexpr int bars[] = {13, 27, 40, 48, 64};
    int column = 0;
    while (column < 5 && character > bars[column])
        ++column;
    return HeadHints[column];
}

PesquisaDocumento::PesquisaDocumento() : ui::Form("PesquisaDocumento")
{
    setCaption("Tela de Consulta");
    setClientSize(7400, 4700);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de documentos.");
    const struct {
        ui::OptionButton* option;
        const char* caption;
        const char* hint;
        int left;
    } options[] = {
        {&OptNConciliado, "Documentos não Conciliados", "Seleciona todos os registros que não foram conciliados.", 120},
        {&OptConciliado, "Documentos Conciliados", "Seleciona todos os registros que já foram conciliados.", 2900},
        {&OptGeral, "Geral", "Seleciona todos os registros.", 5400},
    };
    for (const auto& o : options) {
        o.option->setCaption(o.caption);
        o.option->setHint(o.hint);
        o.option->move(o.left, 120, 2700, 285);
    }
    Label1.setCaption(ColumnHeads);
    Label1.setFontName("Courier New");
    Label1.move(120, 480, 7155, 255);
    // One label carries six heads, so the hint is written by hand as the mouse moves. With a width
    // of 7155, x = 3600 gives 3600 * 72 / 7155 = 36, which lies between the bars at 27 and 40: the
    // due date.
    Label1.MouseMove = [this](int, int, int x, int) { Mensagem.setCaption(ColumnHint(x * HeadsLength / Label1.width())); };
    LstDocumento.setFontName("Courier New");
    LstDocumento.move(120, 780, 7155, 3000);
    LstDocumento.setHint("Listagem dos registros.");
    CmdVoltar.setCaption("&Voltar");
    CmdVoltar.move(6300, 3860, 975, 375);
    CmdVoltar.setHint("Volta a tela anterior.");
    Mensagem.move(0, 4400, 7400, 300);
    Mensagem.setBorderStyle(1);

    // The window is not yet visible here, which is what makes fill take its opening path and keeps
    // the option's Click from reading the entries a second time.
    Load = [this] {
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        OptNConciliado.setValue(true);
        // Entries that cannot be read were said once: the list does not
        // open empty.
        if (!fill("N"))
            unload();
    };
    // The list is filled once as the window opens, not again by the option
    // the opening sets.
    OptNConciliado.Click = [this] {
        if (visible())
            fill("N");
    };
    OptConciliado.Click = [this] {
        if (visible())
            fill("S");
    };
    OptGeral.Click = [this] {
        if (visible())
            fill("");
    };
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // A single click already stores the document, so leaving afterwards by the button or Escape
    // keeps that choice. Closing without a choice leaves the global as it was, for nothing here
    // clears it.
    LstDocumento.Click = [this] { choose(); };
    LstDocumento.DblClick = [this] {
        choose();
        unload();
    };
    LstDocumento.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        choose();
        unload();
    };
    CmdVoltar.Click = [this] { unload(); };
}

// Ten characters is the width fill gives the document at the start of a line; the two must agree.
void PesquisaDocumento::choose()
{
    core::SelectedFinanceDocument = rt::Left(LstDocumento.text(), 10);
}

// `reconciled` must point to a string: its first character picks the option to underline, and the
// empty string falls through to OptGeral.
bool PesquisaDocumento::fill(const char* reconciled)
{
    ui::OptionButton& clicked = *reconciled == 'N' ? OptNConciliado : *reconciled == 'S' ? OptConciliado : OptGeral;
    for (ui::OptionButton* o : {&OptNConciliado, &OptConciliado, &OptGeral}) {
        ui::Font font = o->font();
        font.underline = o == &clicked;
        o->setFont(font);
    }
    std::vector<std::string> lines;
    const auto readLines = [&] {
        // The reading may be run more than once, so rows gathered by a broken attempt are dropped
        // first; otherwise they would appear twice.
        lines.clear();
        std::string sql = "SELECT Documento, Processamento, Data, Conciliacao, Valor, Controle FROM LancContaCorrente "
                          "WHERE Banco = ? AND Agencia = ? AND Conta = ? AND Historico = ?";
        db::Params params{core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber,
                          core::SelectedHistoryCode};
        // The fifth placeholder and its value are added together, which keeps the parameters in
        // step with the question marks. For the empty filter neither is added.
        if (*reconciled) {
            sql += " AND Conciliacao = ?";
            params.emplace_back(std::string(reconciled));
        }
        db::Recordset rows = core::AppDatabase.openQuery(sql + " ORDER BY Processamento", params);
        for (; !rows.eof(); rows.moveNext()) {
            // Cut to ten and then padded on the left, the document always fills ten characters:
            // "1234" gets six spaces before it. An entry without a control number is marked "CC",
            // one with it "CP".
            lines.push_back(rt::PadLeft(rt::Left(core::ValueText(rows.field("Documento")), 10), 10) + " | "
                            + dateText(rows.field("Processamento")) + " | " + dateText(rows.field("Data")) + " |   "
                            + core::ValueText(rows.field("Conciliacao")) + "   | "
                            + rt::PadLeft(core::FormatOrEmpty(rows.field("Valor"), "##,###,##0.00"), 13) + " | "
                            + (core::ValueText(rows.field("Controle")).empty() ? "CC" : "CP"));
        }
    };
    // Opening, the entries are read the one bounded way a window opens its
    // tables; read again for another option, a failure is said and the list
    // stays as it was.
    if (!(visible() ? core::ReportingFailures(readLines) : core::OpenTablesWithRetry(readLines)))
        return false;
    LstDocumento.clear();
    for (const std::string& line : lines)
        LstDocumento.addItem(line);
    return true;
}

}  // namespace finance
