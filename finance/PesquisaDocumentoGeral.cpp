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

const bool registered =
    core::RegisterWindow("PesquisaDocumentoGeral", [] { ui::form<PesquisaDocumentoGeral>().show(ui::Modal); });

std::string text(const db::Recordset& row, const char* field)
{
    const rt::Value v = row.field(field);
    return v.isNull() ? std::string() : v.toText();
}

std::string dateText(const db::Recordset& row, const char* field)
{
    const rt::Value v = row.field(field);
    return v.isNull() ? std::string(10, ' ') : rt::Format(v, "dd/mm/yyyy");
}

}  // namespace

PesquisaDocumentoGeral::PesquisaDocumentoGeral() : ui::Form("PesquisaDocumentoGeral")
{
    setCaption("Tela de Consulta");
    setClientSize(8535, 4200);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de documentos cadastrados.");
    Label1.setCaption("Hist | Documento  | Processam. | Vencimento | Conc |         Valor | Origem");
    Label1.setFontName("Courier New");
    Label1.move(120, 120, 8295, 255);
    LstDocumento.setFontName("Courier New");
    LstDocumento.move(120, 420, 8295, 2940);
    LstDocumento.setHint("Listagem dos lançamentos da conta corrente.");
    CmdVoltar.setCaption("&Voltar");
    CmdVoltar.move(7440, 3420, 975, 375);
    CmdVoltar.setHint("Voltar a tela anterior.");
    Mensagem.move(0, 3900, 8535, 300);
    Mensagem.setBorderStyle(1);

    Load = [this] {
        try {
            fill();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
        }
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
    };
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
}

void PesquisaDocumentoGeral::fill()
{
    LstDocumento.clear();
    keys_.clear();
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT * FROM LancContaCorrente WHERE Banco = ? AND Agencia = ? AND Conta = ? "
        "ORDER BY Processamento, Historico, Documento",
        {core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber});
    for (; !rows.eof(); rows.moveNext()) {
        const std::string history = text(rows, "Historico");
        const std::string document = text(rows, "Documento");
        const rt::Value amount = rows.field("Valor");
        const std::string line = rt::PadRight(history, 4) + " | " + rt::PadLeft(document, 10) + " | "
                                 + dateText(rows, "Processamento") + " | " + dateText(rows, "Data") + " |  "
                                 + rt::PadRight(text(rows, "Conciliacao"), 1) + "   | "
                                 + rt::PadLeft(amount.isNull() ? std::string() : rt::Format(amount, "##,###,##0.00"), 13)
                                 + " | " + (text(rows, "Controle").empty() ? "CC" : "CP");
        LstDocumento.addItem(line);
        keys_.emplace_back(history, document);
    }
}

void PesquisaDocumentoGeral::pick()
{
    const int i = LstDocumento.listIndex();
    if (i >= 0 && i < static_cast<int>(keys_.size())) {
        core::SelectedHistoryCode = keys_[i].first;
        core::SelectedFinanceDocument = keys_[i].second;
    }
    unload();
}

}  // namespace finance
