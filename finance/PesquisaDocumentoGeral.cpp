/*
 * Lists the rows of one bank account as fixed-width lines and hands the key fields of the picked
 * one back through global strings. A subclass constructor fills an AccountRowListSpec and passes
 * it to setup(), which lays out the window and wires its events. Opening empties the hand-back
 * variables and runs fill(), which builds the visible lines and keys_ side by side; pick() then
 * uses the list index to find the matching keys.
 */
#include "finance/PesquisaDocumentoGeral.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace finance {

namespace {

// Registration is a side effect of initialising this constant; the form itself is fetched only
// when the lambda runs.
const bool registered =
    core::RegisterWindow("PesquisaDocumentoGeral", [] { ui::form<PesquisaDocumentoGeral>().show(ui::Modal); });

}  // namespace

std::string AccountRowList::textOf(const db::Recordset& row, const char* field)
{
    const rt::Value v = row.field(field);
    return v.isNull() ? std::string() : v.toText();
}

std::string AccountRowList::dateOf(const db::Recordset& row, const char* field)
{
    const rt::Value v = row.field(field);
    return v.isNull() ? std::string(10, ' ') : rt::Format(v, "dd/mm/yyyy");
}

// The width of 13 is that of the full pattern: 1234.5 becomes eight characters behind five blanks.
std::string AccountRowList::amountOf(const db::Recordset& row, const char* field)
{
    const rt::Value v = row.field(field);
    return rt::PadLeft(v.isNull() ? std::string() : rt::Format(v, "##,###,##0.00"), 13);
}

AccountRowList::AccountRowList(std::string name) : ui::Form(std::move(name)) {}

void AccountRowList::setup(AccountRowListSpec spec, ui::ListBox& list, ui::Button3D& back)
{
    spec_ = std::move(spec);
    list_ = &list;
    const int inner = spec_.width - 240;
    setCaption("Tela de Consulta");
    setClientSize(spec_.width, 4200);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint(spec_.windowHint);
    Label1.setCaption(spec_.header);
    Label1.setFontName("Courier New");
    Label1.move(120, 120, inner, 255);
    list.setFontName("Courier New");
    list.move(120, 420, inner, 2940);
    list.setHint(spec_.listHint);
    back.setCaption("&Voltar");
    back.move(spec_.width - 1095, 3420, 975, 375);
    back.setHint(spec_.backHint);
    Mensagem.move(0, 3900, spec_.width, 300);
    Mensagem.setBorderStyle(1);

    Load = [this] {
        // Emptied before fill(), so a failed query or a plain close hands back nothing. fill()
        // reads the three account variables afterwards, so none of them may be a hand-back target.
        for (const auto& field : spec_.handBack)
            field.second->clear();
        try {
            fill();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    list.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        pick();
    };
    list.DblClick = [this] { pick(); };
    back.Click = [this] { unload(); };
}

void AccountRowList::fill()
{
    list_->clear();
    keys_.clear();
    db::Recordset rows = core::AppDatabase.openQuery(
        spec_.sql, {core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber});
    for (; !rows.eof(); rows.moveNext()) {
        // Line and key are added in the same pass, since pick() relies on line i belonging to
        // keys_[i].
        list_->addItem(spec_.line(rows));
        std::vector<std::string> key;
        for (const auto& field : spec_.handBack)
            key.push_back(textOf(rows, field.first.c_str()));
        keys_.push_back(std::move(key));
    }
}

void AccountRowList::pick()
{
    const int i = list_->listIndex();
    // With no line selected nothing is written: the variables stay empty from Load, and the window
    // still closes.
    if (i >= 0 && i < static_cast<int>(keys_.size()))
        for (std::size_t k = 0; k < spec_.handBack.size(); ++k)
            *spec_.handBack[k].second = keys_[i][k];
    unload();
}

PesquisaDocumentoGeral::PesquisaDocumentoGeral() : AccountRowList("PesquisaDocumentoGeral")
{
    AccountRowListSpec spec;
    spec.width = 8535;
    spec.windowHint = "Tela de consulta de documentos cadastrados.";
    spec.header = "Hist | Documento  | Processam. | Vencimento | Conc |         Valor | Origem";
    spec.listHint = "Listagem dos lançamentos da conta corrente.";
    spec.backHint = "Voltar a tela anterior.";
    spec.sql = "SELECT * FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
               "ORDER BY Processamento, Historico, Documento";
    // The widths must follow the header: the one-character Conciliacao sits in the six columns of
    // Conc, two blanks before it and three after. Data is shown under Vencimento, and an entry
    // with a Controle is marked CP, one without it CC.
    spec.line = [](const db::Recordset& row) {
        return rt::PadRight(textOf(row, "Historico"), 4) + " | " + rt::PadLeft(textOf(row, "Documento"), 10) + " | "
               + dateOf(row, "Processamento") + " | " + dateOf(row, "Data") + " |  "
               + rt::PadRight(textOf(row, "Conciliacao"), 1) + "   | " + amountOf(row, "Valor") + " | "
               + (textOf(row, "Controle").empty() ? "CC" : "CP");
    };
    spec.handBack = {{"Historico", &core::SelectedHistoryCode}, {"Documento", &core::SelectedFinanceDocument}};
    setup(std::move(spec), LstDocumento, CmdVoltar);
}

}  // namespace finance
