#include "products/FrmAlteraProduto.h"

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
#include "products/PurchaseLineSave.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmAlteraProduto", [] { ui::form<FrmAlteraProduto>().show(ui::Modal); });

constexpr const char* NotOnInvoice = "Este produto não consta no cadastrado desta nota. Verifique!!!";
// The registers' words for a save whose code no longer holds the record shown.
constexpr const char* IllegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                     "modificações ou exclusão no mesmo registro.";

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

void say(int style, const std::string& message)
{
    core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

template <class F>
void safely(F&& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}
}  // namespace

FrmAlteraProduto::FrmAlteraProduto() : InvoiceLineForm("FrmAlteraProduto", "Alteração de Produtos")
{
    setHint("Tela para alteração na entrada e cálculo de produtos.");
    CmdGravar.setCaption("&Gravar");
    CmdLimpar.setCaption("&Limpar");
    CmdFechar.setCaption("Fechar");
    int left = 5520;
    for (ui::Button3D* b : {&CmdGravar, &CmdLimpar, &CmdFechar}) {
        b->move(left, ButtonsTop, 1215, 495);
        left += 1290;
    }
    LblIcmsAcumulado.move(120, ButtonsTop, 1215, 255);
    LblIcmsAcumulado.setVisible(false);
    TxtCodigo.setMaxLength(8);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &TxtNome, &TxtUnidade, &TxtQUnidade, &TxtValorUni, &OptR, &OptP, &TxtDescontoP,
             &TxtDesconto, &TxtFob, &TxtIcms, &TxtIpi, &TxtValor, &TxtJurosMercado, &TxtDiaEstoque, &TxtDiaMercado,
             &TxtDiaVenda, &TxtMargemDespesa, &TxtMargemLucro, &TxtFrete, &TxtCustoOperacional, &TxtIcmSaida,
             &TxtValorAtacado, &TxtValorUnitario, &CmdGravar, &CmdLimpar, &CmdFechar, &CmdPesquisa2})
        c->setTabIndex(tab++);
    TxtCodigo.setHint("Digite aqui o código do produto.");
    TxtNome.setHint("Digite aqui o nome do produto ou Pressione <Esc> p/ consultar.");
    CmdPesquisa2.setHint("Abre uma janela de consulta de todos os produtos cadastrados.");
    CmdGravar.setHint("Grava o dados da tela.");
    CmdLimpar.setHint("Limpa os campos");
    CmdFechar.setHint("Fecha a janela atual.");

    Load = [this] {
        CmdGravar.setEnabled(false);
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
    QueryUnload = [this](int&, int) {
        OpenInvoice* invoice = CurrentInvoice();
        if (invoice && !LblIcmsAcumulado.caption().empty())
            invoice->setAccumulatedIcms(LblIcmsAcumulado.caption());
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
        safely([this] { codeEnter(); });
    };
    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] {
            if (TxtNome.text().empty())
                lookup(false);
            else
                nameEnter();
        });
    };
    CmdPesquisa2.Click = [this] { safely([this] { lookup(true); }); };
    CmdGravar.Click = [this] { save(); };
    CmdLimpar.Click = [this] {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(false);
        LimpaCampos();
    };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

void FrmAlteraProduto::clearShown()
{
    chain.quietly([this] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
    });
    shownCode_.clear();
    CmdGravar.setEnabled(false);
}

void FrmAlteraProduto::LimpaCampos()
{
    clearShown();
    TxtCodigo.setFocus();
}

bool FrmAlteraProduto::showLine(const char* field, const std::string& value)
{
    const OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return false;
    db::Params params = invoice->identity().params();
    params.push_back(rt::Value(value));
    db::Recordset line = core::AppDatabase.openQuery(
        std::string("SELECT * FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND " + field + " = ?", params);
    if (line.eof())
        return false;
    chain.quietly([&] {
        mostradados3(line);
        // The stored discount kind is shown, so a line saved unchanged keeps it.
        const bool percent = line.field("opporcentagem").toBool();
        OptP.setValue(percent);
        OptR.setValue(!percent);
        TxtDescontoP.setVisible(percent);
        TxtDesconto.setVisible(!percent);
    });
    shownCode_ = TxtCodigo.text();
    storedUnitCost_ = text(line, "precocustou");
    storedWholesaleCost_ = text(line, "precocustoa");
    return true;
}

void FrmAlteraProduto::codeEnter()
{
    if (rt::IsNumeric(TxtCodigo.text()))
        TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!showLine("codigo", TxtCodigo.text())) {
        say(64, NotOnInvoice);
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    CmdGravar.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtNome.setFocus();
}

void FrmAlteraProduto::nameEnter()
{
    if (!showLine("produto", TxtNome.text())) {
        say(64, NotOnInvoice);
        TxtCodigo.setText("");
        TxtNome.setText("");
        shownCode_.clear();
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        return;
    }
    CmdGravar.setEnabled(true);
    CmdLimpar.setEnabled(true);
    TxtUnidade.setFocus();
}

void FrmAlteraProduto::lookup(bool clearFirst)
{
    if (clearFirst)
        clearShown();
    ui::form<PesquisaProdutoEntrada>().show(ui::Modal);
    const std::string chosen = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    if (chosen.empty()) {
        LimpaCampos();
        return;
    }
    TxtCodigo.setText(chosen);
    const bool found = showLine("codigo", chosen);
    if (!found)
        shownCode_.clear();
    CmdGravar.setEnabled(found);
    CmdLimpar.setEnabled(true);
    TxtUnidade.setFocus();
}

void FrmAlteraProduto::save()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return;
    if (shownCode_.empty() || TxtCodigo.text() != shownCode_) {
        say(64, IllegalAlter);
        return;
    }
    PurchaseLineWrite how;
    how.rewriteCode = shownCode_;
    how.freight = invoice->freight();
    how.storedUnitCost = storedUnitCost_;
    how.storedWholesaleCost = storedWholesaleCost_;
    SaveOutcome outcome = SaveOutcome::Abandoned;
    safely([&] { outcome = SavePurchaseLine(*this, chain, *invoice, how); });
    if (outcome == SaveOutcome::Abandoned)
        return;
    if (outcome == SaveOutcome::Saved)
        LblIcmsAcumulado.setCaption(TxtIcms.text());
    LimpaCampos();
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

}  // namespace products
