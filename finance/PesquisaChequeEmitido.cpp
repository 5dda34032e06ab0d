#include "finance/PesquisaChequeEmitido.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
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
    core::RegisterWindow("PesquisaChequeEmitido", [] { ui::form<PesquisaChequeEmitido>().show(ui::Modal); });

std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

}  // namespace

PesquisaChequeEmitido::PesquisaChequeEmitido() : ui::Form("PesquisaChequeEmitido")
{
    setCaption("Tela de Consulta");
    setClientSize(8000, 4200);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de cheques emitidos.");
    Label1.setCaption("N.º Cheque | Vencimento |         Valor | Nominal");
    Label1.setFontName("Courier New");
    Label1.move(120, 120, 7755, 255);
    LstCheques.setFontName("Courier New");
    LstCheques.move(120, 420, 7755, 2940);
    LstCheques.setHint("Listagem dos cheques emitidos.");
    CmdVoltar.setCaption("&Voltar");
    CmdVoltar.move(6900, 3420, 975, 375);
    CmdVoltar.setHint("Volta a tela anterior.");
    Mensagem.move(0, 3900, 8000, 300);
    Mensagem.setBorderStyle(1);

    Load = [this] {
        core::SelectedChequeNumber.clear();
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
    LstCheques.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        pick();
    };
    LstCheques.DblClick = [this] { pick(); };
    CmdVoltar.Click = [this] { unload(); };
}

void PesquisaChequeEmitido::fill()
{
    LstCheques.clear();
    numbers_.clear();
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT Cheque, Vencimento, Valor, Nominal FROM Cheque WHERE Banco = ? AND Agencia = ? AND Conta = ? "
        "ORDER BY Cheque",
        {core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber});
    for (; !rows.eof(); rows.moveNext()) {
        const rt::Value due = rows.field("Vencimento");
        const rt::Value amount = rows.field("Valor");
        LstCheques.addItem(rt::PadRight(text(rows.field("Cheque")), 10) + " | "
                           + (due.isNull() ? std::string(10, ' ') : rt::Format(due, "dd/mm/yyyy")) + " | "
                           + rt::PadLeft(amount.isNull() ? std::string() : rt::Format(amount, "##,###,##0.00"), 13)
                           + " | " + text(rows.field("Nominal")));
        numbers_.push_back(text(rows.field("Cheque")));
    }
}

void PesquisaChequeEmitido::pick()
{
    const int i = LstCheques.listIndex();
    if (i >= 0 && i < static_cast<int>(numbers_.size()))
        core::SelectedChequeNumber = numbers_[i];
    unload();
}

}  // namespace finance
