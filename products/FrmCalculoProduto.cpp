#include "products/FrmCalculoProduto.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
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
#include "products/OpenInvoice.h"
#include "products/PurchaseLineSave.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmCalculoProduto", [] { ui::form<FrmCalculoProduto>().show(ui::Modal); });

constexpr const char* NotRegistered = "Produto não cadastrado. Deseja cadastrar?";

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

FrmCalculoProduto::FrmCalculoProduto() : InvoiceLineForm("FrmCalculoProduto", "Entrada/Cálculo de Produtos")
{
    setHint("Tela para digitação de entrada e cálculo de produtos.");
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
    CmdPergunta.move(-2000, -2000, 15, 15);
    CmdPergunta.setVisible(false);
    TxtQUnidade.setText("1");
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
        const bool opened = core::OpenTablesWithRetry([this] {
            Produto_ = core::AppDatabase.openTable("Produto");
            EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
            core::AppDatabase.openTable("Estoque");
            core::AppDatabase.openTable("InfoProduto");
            core::AppDatabase.openTable("ProdutoAtualizar");
            Produto_.setIndex("Produto1");
        });
        if (!opened) {
            unload();
            return;
        }
        if (windowState() == ui::WindowState::Normal)
            move((ui::screenWidth() - width()) / 2, (ui::screenHeight() - height()) / 2);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // However the window closes, the rate of the last line saved goes back.
    QueryUnload = [this](int&, int) { handBack(); };
    CmdPergunta.Click = [] {
        core::Beep();
        core::ShowMessage(36, core::MessageText);
    };

    TxtCodigo.GotFocus = [this] {
        LimpaCampos2Keeping();
        core::PaintFocused(TxtCodigo);
    };
    TxtCodigo.Click = [this] { LimpaCampos2Keeping(); };
    TxtCodigo.LostFocus = [this] { core::PaintNormal(TxtCodigo); };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { codeEnter(); });
    };
    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] { nameEnter(); });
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

void FrmCalculoProduto::handBack()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (invoice && !LblIcmsAcumulado.caption().empty())
        invoice->setAccumulatedIcms(LblIcmsAcumulado.caption());
}

void FrmCalculoProduto::LimpaCampos()
{
    chain.quietly([this] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
    });
    TxtCodigo.setFocus();
}

// The clearing of a click or the focus in the code box: the operating cost,
// which seldom changes from one product to the next, stays.
void FrmCalculoProduto::LimpaCampos2Keeping()
{
    const std::string operating = TxtCustoOperacional.text();
    chain.quietly([&] {
        LimpaCampos2();
        TxtQUnidade.setText("1");
        TxtCustoOperacional.setText(operating);
    });
    CmdGravar.setEnabled(false);
}

bool FrmCalculoProduto::ask(const std::string& question)
{
    core::MessageText = question;
    CmdPergunta.press();
    return core::MessageAnswer == 6;
}

bool FrmCalculoProduto::onInvoice(const char* field, const std::string& value)
{
    const OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return false;
    db::Params params = invoice->identity().params();
    params.push_back(rt::Value(value));
    return !core::AppDatabase
                .scalar(std::string("SELECT 1 FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND " + field
                            + " = ?",
                        params)
                .isNull();
}

void FrmCalculoProduto::registerProduct(const std::string& code)
{
    core::SelectedProductCode.clear();
    core::OpenWindow("FrmProduto");
    const std::string saved = core::SelectedProductCode.empty() ? code : core::SelectedProductCode;
    core::SelectedProductCode.clear();
    Produto_.seek("=", {rt::Value(saved)});
    if (Produto_.noMatch()) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText(text(Produto_, "Codigo"));
    TxtNome.setText(text(Produto_, "Produto"));
    TxtNome.setFocus();
}

void FrmCalculoProduto::codeEnter()
{
    if (TxtCodigo.text().empty()) {
        CmdGravar.setEnabled(false);
        CmdLimpar.setEnabled(true);
        TxtNome.setFocus();
        return;
    }
    const std::string typed = TxtCodigo.text();
    if (rt::IsNumeric(typed) && typed.size() <= 8)
        TxtCodigo.setText(rt::Format(rt::Value(typed), "00000000"));
    Produto_.setIndex("Produto1");
    Produto_.seek("=", {rt::Value(TxtCodigo.text())});
    if (!Produto_.noMatch()) {
        checks(Path::Code);
        return;
    }
    // A bar code stands for its product's code.
    Produto_.setIndex("Produto9");
    Produto_.seek("=", {rt::Value(typed)});
    const bool byBarCode = !Produto_.noMatch();
    Produto_.setIndex("Produto1");
    if (byBarCode) {
        TxtCodigo.setText(text(Produto_, "Codigo"));
        TxtNome.setText(text(Produto_, "Produto"));
        TxtNome.setFocus();
        return;
    }
    if (!ask(NotRegistered)) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    registerProduct(TxtCodigo.text());
}

void FrmCalculoProduto::nameEnter()
{
    if (TxtNome.text().empty()) {
        if (TxtCodigo.text().empty())
            lookup(false);
        return;
    }
    Produto_.setIndex("Produto2");
    Produto_.seek("=", {rt::Value(TxtNome.text())});
    const bool found = !Produto_.noMatch();
    Produto_.setIndex("Produto1");
    if (found) {
        Produto_.seek("=", {rt::Value(text(Produto_, "Codigo"))});
        checks(Path::Name);
        return;
    }
    if (!ask(NotRegistered)) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    registerProduct("");
}

void FrmCalculoProduto::lookup(bool clearFirst)
{
    if (clearFirst)
        LimpaCampos2Keeping();
    core::SelectedProductCode.clear();
    core::OpenWindow("PesquisaProduto");
    const std::string chosen = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    if (chosen.empty()) {
        TxtNome.setText("");
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText(chosen);
    Produto_.seek("=", {rt::Value(chosen)});
    if (!Produto_.noMatch()) {
        checks(Path::Lookup);
        return;
    }
    if (!ask(NotRegistered)) {
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    registerProduct(chosen);
}

bool FrmCalculoProduto::checks(Path path)
{
    const std::string code = text(Produto_, "Codigo");
    if (Produto_.field("Sistema").toBool()) {
        say(64, "Atenção!!! Este código pertence a um sistema.");
        LimpaCampos();
        return false;
    }
    chain.quietly([this] {
        TxtIcms.setText(rt::Format(rt::Value(Produto_.field("icmsentrada").toCurrency()), "##,##0.00"));
        TxtIcmSaida.setText(rt::Format(rt::Value(Produto_.field("IcmsSaida").toCurrency()), "##,##0.00"));
    });
    // Stock records are sought by code on every path: a product's name in
    // stock may differ from its name in the catalogue.
    EstoqueAtual_.setIndex("EstoqueAtual1");
    EstoqueAtual_.seek("=", {rt::Value(code)});
    if (EstoqueAtual_.noMatch()) {
        bool created = false;
        if (ask("Atenção!!! Não foi dado entrada deste produto no estoque. Deseja dar entrada?")) {
            core::SelectedProductCode = code;
            core::OpenWindow("FrmEstoque");
            core::SelectedProductCode.clear();
            EstoqueAtual_.seek("=", {rt::Value(code)});
            created = !EstoqueAtual_.noMatch();
        }
        if (!created) {
            TxtCodigo.setText("");
            if (path == Path::Name)
                TxtNome.setText("");
            TxtCodigo.setFocus();
            return false;
        }
        if (path == Path::Name) {
            TxtCodigo.setText(code);
            TxtUnidade.setFocus();
        } else {
            TxtNome.setText(text(EstoqueAtual_, "Produto"));
            TxtNome.setFocus();
        }
        return true;
    }
    if (onInvoice("codigo", code)) {
        say(64, LineAlreadyEntered);
        TxtCodigo.setText("");
        TxtNome.setText("");
        TxtCodigo.setFocus();
        return false;
    }
    CmdLimpar.setEnabled(true);
    switch (path) {
    case Path::Code:
        TxtNome.setText(text(EstoqueAtual_, "Produto"));
        TxtNome.setFocus();
        break;
    case Path::Lookup:
        TxtNome.setText(text(EstoqueAtual_, "Produto"));
        TxtUnidade.setFocus();
        break;
    case Path::Name:
        TxtCodigo.setText(code);
        TxtUnidade.setFocus();
        break;
    }
    return true;
}

void FrmCalculoProduto::save()
{
    OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return;
    PurchaseLineWrite how;
    how.freight = TxtFrete.text();
    SaveOutcome outcome = SaveOutcome::Abandoned;
    safely([&] { outcome = SavePurchaseLine(*this, chain, *invoice, how); });
    if (outcome == SaveOutcome::Abandoned)
        return;   // nothing written; the screen stays for another try
    if (outcome == SaveOutcome::Duplicate)
        say(64, LineAlreadyEntered);
    else
        LblIcmsAcumulado.setCaption(TxtIcms.text());
    LimpaCampos();
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
}

}  // namespace products
