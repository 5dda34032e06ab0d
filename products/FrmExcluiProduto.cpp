#include "products/FrmExcluiProduto.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/OpenInvoice.h"
#include "products/PesquisaProdutoEntrada.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmExcluiProduto", [] { ui::form<FrmExcluiProduto>().show(ui::Modal); });

constexpr const char* NotOnInvoice = "Este produto não consta no cadastrado desta nota. Verifique!!!";

void say(int style, const std::string& message)
{
    core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

void reportFailure(const db::Error& e)
{
    core::ReportDatabaseFailure(e);
}
}  // namespace

FrmExcluiProduto::FrmExcluiProduto() : InvoiceLineForm("FrmExcluiProduto", "Exclusão de Produtos")
{
    setHint("Tela para exclusão de produtos da nota.");
    CmdExcluir.setCaption("&Excluir");
    CmdLimpar.setCaption("&Limpar");
    CmdFechar.setCaption("Fechar");
    int left = 5520;
    for (ui::Button3D* b : {&CmdExcluir, &CmdLimpar, &CmdFechar}) {
        b->move(left, ButtonsTop, 1215, 495);
        left += 1290;
    }
    // Only the code and the name are typed; the rest shows the line.
    for (const BoxField& bf : BoxFields()) {
        ui::TextBox& box = this->*bf.box;
        if (&box != &TxtCodigo && &box != &TxtNome)
            box.setEnabled(false);
    }
    OptR.setEnabled(false);
    OptP.setEnabled(false);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtCodigo, &CmdPesquisa2, &TxtNome, &CmdExcluir,
                                                              &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    TxtCodigo.setHint("Digite aqui o código do produto.");
    TxtNome.setHint("Digite aqui o nome do produto ou Pressione <Enter> p/ consultar.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de todos os produtos da nota.");
    CmdExcluir.setHint("Exclui o registro que esta em evidência nos campos");
    CmdLimpar.setHint("Limpa os campos");
    CmdFechar.setHint("Fecha a janela atual.");

    Load = [this] {
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(false);
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    TxtCodigo.GotFocus = [this] {
        clearShown();
        core::PaintFocused(TxtCodigo);
    };
    TxtCodigo.Click = [this] { clearShown(); };
    TxtCodigo.LostFocus = [this] { core::PaintNormal(TxtCodigo); };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtCodigo.text().empty()) {
            TxtNome.setFocus();
            return;
        }
        try {
            codeEnter();
        } catch (const db::Error& e) {
            reportFailure(e);
        }
    };

    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        try {
            if (TxtNome.text().empty())
                lookup();
            else
                nameEnter();
        } catch (const db::Error& e) {
            reportFailure(e);
        }
    };
    CmdPesquisa2.Click = [this] {
        LimpaCampos2();
        try {
            lookup();
        } catch (const db::Error& e) {
            reportFailure(e);
        }
    };

    CmdExcluir.Click = [this] { remove(); };
    CmdLimpar.Click = [this] {
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(false);
        LimpaCampos();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

void FrmExcluiProduto::clearShown()
{
    LimpaCampos2();
    shownCode_.clear();
    CmdExcluir.setEnabled(false);
}

void FrmExcluiProduto::LimpaCampos()
{
    clearShown();
    TxtCodigo.setFocus();
}

bool FrmExcluiProduto::seekLine(const char* field, const std::string& value)
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return false;
    db::Params params = invoice->identity().params();
    params.push_back(rt::Value(value));
    db::Recordset line = core::AppDatabase.openQuery(
        std::string("SELECT * FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND " + field + " = ?", params);
    if (line.eof())
        return false;
    mostradados3(line);
    shownCode_ = TxtCodigo.text();
    return true;
}

void FrmExcluiProduto::codeEnter()
{
    if (rt::IsNumeric(TxtCodigo.text()) && TxtCodigo.text().size() <= 8)
        TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!seekLine("codigo", TxtCodigo.text())) {
        say(64, NotOnInvoice);
        clearShown();
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    CmdExcluir.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmExcluiProduto::nameEnter()
{
    if (!seekLine("produto", TxtNome.text())) {
        say(64, NotOnInvoice);
        shownCode_.clear();
        TxtCodigo.setText("");
        TxtNome.setText("");
        CmdExcluir.setEnabled(false);
        CmdLimpar.setEnabled(true);
        return;
    }
    CmdExcluir.setEnabled(true);
    CmdLimpar.setEnabled(true);
}

void FrmExcluiProduto::lookup()
{
    ui::form<PesquisaProdutoEntrada>().show(ui::Modal);
    TxtCodigo.setText(core::SelectedProductCode);
    core::SelectedProductCode.clear();
    if (TxtCodigo.text().empty()) {
        LimpaCampos();
        return;
    }
    const bool found = seekLine("codigo", TxtCodigo.text());
    if (!found)
        shownCode_.clear();
    CmdExcluir.setEnabled(found);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmExcluiProduto::remove()
{
    core::ShowMessage(36, "Deseja excluir o registro atual?");
    if (core::MessageAnswer == 6 && !shownCode_.empty()) {
        OpenInvoice* invoice = CurrentInvoice();
        try {
            if (invoice) {
                db::Transaction transaction(core::AppDatabase);
                db::Params params = invoice->identity().params();
                params.push_back(rt::Value(shownCode_));
                core::AppDatabase.execute(
                    std::string("DELETE FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND codigo = ?",
                    params);
                core::AppDatabase.execute("DELETE FROM ProdutoAtualizar WHERE Codigo = ?", {rt::Value(shownCode_)});
                transaction.commit();
            }
        } catch (const db::Error& e) {
            reportFailure(e);
        }
    }
    CmdExcluir.setEnabled(false);
    CmdLimpar.setEnabled(false);
    LimpaCampos();
}

}  // namespace products
