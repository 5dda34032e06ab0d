/*
 * Lists the accounts payable, open or settled and optionally of one supplier, and hands back the
 * control code of the chosen line. The option buttons, the supplier box and the supplier lookup
 * all lead to FillPayableList, which takes its filters from the controls' current state. Database
 * work throws db::Error, so the event handlers run it through safely. A typed supplier is checked
 * by seekSupplier before the list is filled, and the filling then happens as the box loses focus.
 */
#include "finance/PesquisaDocumentoCP.h"

#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

const bool registered =
    core::RegisterWindow("PesquisaDocumentoCP", [] { ui::form<PesquisaDocumentoCP>().show(ui::Modal); });

// Gives exactly `width` characters: longer text loses its end, shorter text is padded, on the left
// when `right` is set.
std::string cut(const std::string& text, std::size_t width, bool right)
{
    const std::string kept = rt::Left(text, width);
    return right ? rt::PadLeft(kept, width) : rt::PadRight(kept, width);
}

}  // namespace

// The control code has to stay first, because pick reads it back from the front of the line. After
// it come fixed widths: document 10, supplier 5 and 40, date 10, amount 13. `controlWidth` must be
// the same for all lines of one list, or the later columns shift.
std::string PayableListLine(const rt::Value& controle, const rt::Value& documento, const rt::Value& fornecedor,
                            const rt::Value& descFornecedor, const rt::Value& data, const rt::Value& valor,
                            std::size_t controlWidth)
{
    return core::CodeColumn(rt::PadCode(controle, PayableControlDigits), controlWidth) + "  "
           + cut(core::ValueText(documento), 10, true) + "  "
           + cut(rt::PadCode(fornecedor, 5), 5, false) + " - " + cut(core::ValueText(descFornecedor), 40, false) + " "
           + cut(core::FormatOrEmpty(data, "dd/mm/yyyy"), 10, false) + " "
           + cut(core::FormatOrEmpty(valor, "##,##0.00"), 13, true);
}

// Reports a database error and returns normally, so the statements after the call still run; other
// exceptions pass through. What `f` had left to do after the error is skipped.
template <class F>
void PesquisaDocumentoCP::safely(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

PesquisaDocumentoCP::PesquisaDocumentoCP() : ui::Form("PesquisaDocumentoCP")
{
    setCaption("Tela de Consulta");
    setClientSize(10455, 5220);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de documentos.");

    OptNConciliado.setCaption("Documentos em Aberto");
    OptNConciliado.move(120, 120, 2295, 255);
    // Set before the Click handlers are attached further down, so choosing the default cannot
    // start a query from the constructor.
    OptNConciliado.setValue(true);
    OptNConciliado.setHint("Seleciona todos os registros que não foram conciliados.");
    OptConciliado.setCaption("Documentos Baixados");
    OptConciliado.move(2520, 120, 2295, 255);
    OptConciliado.setHint("Seleciona todos os registros que já foram conciliados.");
    chkSelecionar.setCaption("Selecionar Fornecedor");
    chkSelecionar.move(5040, 120, 2295, 255);
    LblFornecedor.setCaption("Fornecedor....:");
    LblFornecedor.move(120, 510, 1335, 255);
    TxtFornecedor.move(1500, 480, 735, 315);
    TxtFornecedor.setMaxLength(5);
    CmdFornecedor.move(2280, 465, 375, 345);
    LblDescFornecedor.move(2760, 510, 4500, 255);
    LblDescFornecedor.setBorderStyle(1);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LblFornecedor, &TxtFornecedor, &CmdFornecedor,
                                                              &LblDescFornecedor})
        c->setVisible(false);
    // The headings stand over their columns of PayableListLine.
    LblCabecalho.setCaption(rt::PadRight("Ctrl", 7) + rt::PadLeft("Documento", 10) + "  "
                            + rt::PadRight("Fornecedor", 49) + rt::PadRight("Vencimento", 11) + rt::PadLeft("Valor", 13));
    LblCabecalho.setFontName("Courier New");
    LblCabecalho.move(150, 900, 10215, 255);
    LstDocumento.setFontName("Courier New");
    LstDocumento.move(120, 1170, 10215, 3270);
    LstDocumento.setHint("Listagem dos registros.");
    CmdImprimir.move(8880, 4500, 615, 375);
    CmdVoltar.move(9600, 4500, 615, 375);
    CmdVoltar.setHint("Volta a tela anterior.");
    Mensagem.move(0, 4920, 10455, 300);
    Mensagem.setBorderStyle(1);
    int tab = 0;
    // The list comes first in the tab order. The element type is spelled out because pointers to
    // different control classes would not deduce to one type.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&LstDocumento, &OptNConciliado, &OptConciliado,
                                                              &chkSelecionar, &TxtFornecedor, &CmdFornecedor,
                                                              &CmdImprimir, &CmdVoltar})
        c->setTabIndex(tab++);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        safely([this] { FillPayableList(); });
        // Reached after a failed reading too, since safely has already dealt with the error; the
        // window then stays open.
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // Keys go to the desk windows as they are pressed.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    LstDocumento.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        pick();
    };
    LstDocumento.DblClick = [this] { pick(); };
    CmdVoltar.Click = [this] { unload(); };
    // The report follows the option chosen: settled documents open one window, open documents the
    // other.
    CmdImprimir.Click = [this] {
        core::OpenWindow(OptConciliado.value() ? "RelCPPB" : "RelCPVA");
        LstDocumento.setFocus();
    };
    underlineChosen();
    for (ui::OptionButton* o : {&OptNConciliado, &OptConciliado})
        o->Click = [this] {
            underlineChosen();
            safely([this] { FillPayableList(); });
        };
    chkSelecionar.Click = [this] {
        const bool on = chkSelecionar.checked();
        for (ui::Control* c : std::initializer_list<ui::Control*>{&LblFornecedor, &TxtFornecedor, &CmdFornecedor,
                                                                  &LblDescFornecedor})
            c->setVisible(on);
        // With a supplier in the box, ticking applies the filter and unticking removes it, so the
        // list is read again. With an empty box a reading would, on ticking, only bring up the
        // request for a supplier.
        if (!TxtFornecedor.text().empty())
            safely([this] { FillPayableList(); });
        if (on)
            TxtFornecedor.setFocus();
        else
            LstDocumento.setFocus();
    };
    TxtFornecedor.GotFocus = [this] { core::PaintFocused(TxtFornecedor); };
    // One character that is not a digit empties the whole box: "12a" becomes "". An empty box also
    // loses the name beside it, so no name stands there without its code.
    TxtFornecedor.Change = [this] {
        if (TxtFornecedor.text().find_first_not_of("0123456789") != std::string::npos)
            TxtFornecedor.setText("");
        if (TxtFornecedor.text().empty())
            LblDescFornecedor.setCaption("");
    };
    TxtFornecedor.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        if (TxtFornecedor.text().empty()) {
            supplierLookup();
            core::SelectedSupplierCode.clear();
            return;
        }
        // Enter does not fill the list itself. Moving the focus to the list makes the box lose it,
        // and LostFocus then checks the code again and fills.
        safely([this] {
            if (seekSupplier())
                LstDocumento.setFocus();
        });
    };
    TxtFornecedor.LostFocus = [this] {
        core::PaintNormal(TxtFornecedor);
        // An empty box may be left freely. As seekSupplier empties the box on an unknown code, the
        // user who is sent back can leave on the next try.
        if (TxtFornecedor.text().empty())
            return;
        safely([this] {
            if (seekSupplier())
                FillPayableList();
            else
                TxtFornecedor.setFocus();
        });
    };
    CmdFornecedor.Click = [this] { supplierLookup(); };
}

void PesquisaDocumentoCP::underlineChosen()
{
    for (ui::OptionButton* o : {&OptNConciliado, &OptConciliado}) {
        ui::Font font = o->font();
        font.underline = o->value();
        o->setFont(font);
    }
}

// Rewrites the box with the code padded to five characters, the form used both for this query and
// for the later filter. A null name counts as an unregistered supplier: the box is emptied and
// false returned. A database error goes to the caller.
bool PesquisaDocumentoCP::seekSupplier()
{
    TxtFornecedor.setText(rt::PadCode(rt::Value(TxtFornecedor.text()), 5));
    const rt::Value name =
        core::AppDatabase.scalar("SELECT Fantasia FROM Fornecedores WHERE Codigo = ?", {TxtFornecedor.text()});
    if (name.isNull()) {
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Este fornecedor não está cadastrado.");
        TxtFornecedor.setText("");
        return false;
    }
    LblDescFornecedor.setCaption(name.toText());
    return true;
}

void PesquisaDocumentoCP::supplierLookup()
{
    // Cleared first, so that closing the lookup without a choice is not mistaken for an earlier
    // supplier. The code below counts on OpenWindow returning after the lookup has closed.
    core::SelectedSupplierCode.clear();
    core::OpenWindow("PesquisaFornecedor");
    safely([this] {
        if (!core::SelectedSupplierCode.empty()) {
            const std::string code = rt::PadCode(rt::Value(core::SelectedSupplierCode), 5);
            const rt::Value name = core::AppDatabase.scalar("SELECT Fantasia FROM Fornecedores WHERE Codigo = ?", {code});
            if (!name.isNull()) {
                TxtFornecedor.setText(code);
                LblDescFornecedor.setCaption(name.toText());
                FillPayableList();
                LstDocumento.setFocus();
                return;
            }
        }
        // Reached when nothing was chosen or the code has no name; a successful choice has already
        // returned with the focus on the list.
        TxtFornecedor.setFocus();
    });
}

void PesquisaDocumentoCP::FillPayableList()
{
    // A ticked supplier filter without a code is refused before the query, and the list keeps its
    // lines. Focus moves only if the box can take it.
    if (chkSelecionar.checked() && TxtFornecedor.text().empty()) {
        core::ShowMessage(64, "Por favor, selecione um fornecedor.");
        if (TxtFornecedor.visible() && TxtFornecedor.enabled())
            TxtFornecedor.setFocus();
        return;
    }
    std::string sql = "SELECT Controle, Documento, Data, Fornecedor, DescFornecedor, Baixado, Valor FROM ContaPagar "
                      "WHERE Baixado = ?";
    db::Params params{OptConciliado.value() ? "S" : "N"};
    if (chkSelecionar.checked()) {
        sql += " AND Fornecedor = ?";
        params.push_back(TxtFornecedor.text());
    }
    // Sorting by length before text puts "9" ahead of "10" within one date, which plain text order
    // would reverse. The query is opened before the list is cleared, so if opening fails the old
    // lines remain.
    db::Recordset rows = core::AppDatabase.openQuery(sql + " ORDER BY Data, Length(Controle), Controle", params);
    LstDocumento.clear();
    // Measured over the rows before the first line is built, so that one width serves the whole
    // list.
    const std::size_t controlWidth = core::CodeFieldWidth(rows, "Controle", PayableControlDigits);
    for (; !rows.eof(); rows.moveNext())
        LstDocumento.addItem(PayableListLine(rows.field("Controle"), rows.field("Documento"), rows.field("Fornecedor"),
                                             rows.field("DescFornecedor"), rows.field("Data"), rows.field("Valor"),
                                             controlWidth));
}

// Hands back the control code, not the document number. With no line selected it hands back an
// empty string and still closes, whereas Escape and the back button leave the global untouched.
void PesquisaDocumentoCP::pick()
{
    const int i = LstDocumento.listIndex();
    core::SelectedFinanceDocument = i >= 0 ? core::LeadingCode(LstDocumento.list(i)) : std::string();
    unload();
}

}  // namespace finance
