/*
 * Takes a purchase invoice from its header to its closing. After supplier, number and date are
 * given, ChecaNota refuses a closed invoice, takes up an unfinished one or starts a new one, and
 * the amount boxes follow in order. Once the products total is accepted, the line windows work on
 * table Estoque; MostraRegistro reads the lines back, works out the sums and keeps the snapshot
 * that closeInvoice compares before it posts the stock and the credit row in one transaction. Two
 * pieces of state steer the screen: the ICMS and IPI captions, which invoiceOpen reads, and
 * totalAccepted_.
 */
#include "products/FrmEntradaProduto.h"

#include <vector>

#include "core/LookupList.h"
#include "core/ClosingGuard.h"
#include "core/DateBox.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/MoneyBox.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/FrmExcluiProduto.h"
#include "tools/FrmCalc.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmEntradaProduto", [] { ui::form<FrmEntradaProduto>().show(ui::Modal); });

// The text of the masked date box with nothing typed in it. It has to match the mask and the
// prompt character set in the constructor, or dateEmpty would take an untouched box for a date.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* MustFinish = "Atenção!!! Você deve excluir o produto que você deu entrada ou fechar a nota.";
constexpr const char* MustFill = "Atenção!!! Você deve preencher este campo para avançar p/ o próximo passo.";
constexpr const char* MouseOrEsc = "Por favor clique com o mouse ou Pressione <Esc>.";

// Turns a null column into an empty string, so that captions and PurchaseAmount receive text
// whether or not the column was filled.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// Beeps, then shows the message. When the style asks a question the answer is left in
// core::MessageAnswer, which ChecaNota reads straight after the call, before another message can
// replace it.
void say(int style, const std::string& message)
{
    core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

// Brings an amount to two decimals with grouping, so 1234,5 becomes 1.234,50. Besides display it
// serves comparison: totalCheck passes both sides through this one pattern and compares the texts.
std::string money(const std::string& typed)
{
    return rt::Format(rt::Value(typed), "###,##0.00");
}

std::string money(rt::Currency amount)
{
    return rt::Format(rt::Value(amount), "###,##0.00");
}

// A box that empties itself as soon as its text stops reading as a number.
void numbersOnly(ui::TextBox& box)
{
    // The test for empty text also keeps the handler from acting again on the text it has just
    // cleared.
    box.Change = [&box] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
    };
}
}  // namespace

// Places the controls and installs the handlers; the database is not touched until Load runs. The
// handlers capture this form or its member boxes, so they are valid only while the form exists.
FrmEntradaProduto::FrmEntradaProduto() : ui::Form("FrmEntradaProduto")
{
    setCaption("Entrada de Produtos");
    setClientSize(10830, 6660);
    setKeyPreview(true);
    setHint("Tela de entrada de produtos.");
    setHintLabel(&Mensagem);

    struct Caption {
        ui::Label* label;
        const char* text;
        int left, top, width;
    };
    for (const Caption& c : {Caption{&Label3, "Fornecedor.:", 120, 150, 1155}, {&Label4, "N.º NF:", 120, 570, 1155},
                             {&Label5, "Data:", 3300, 570, 615}, {&Label6, "Valor Frete:", 120, 990, 1155},
                             {&Label7, "Icms Substituição:", 2520, 990, 1575}, {&Label8, "Outras Desp:", 5340, 990, 1155},
                             {&Label9, "Total Produtos:", 7740, 990, 1395}, {&Label10, "Embalagem.:", 6720, 1470, 1815},
                             {&Label11, "Unidade........:", 6720, 1830, 1815},
                             {&Label13, "Quant. p/ Unid.:", 6720, 2190, 1815},
                             {&Label14, "Valor Unitário.:", 6720, 2550, 1815},
                             {&Label15, "Valor Total....:", 6720, 2910, 1815},
                             {&Label16, "Valor do Icms..:", 6720, 3450, 1815},
                             {&Label17, "Valor do Ipi...:", 6720, 3810, 1815},
                             {&Label18, "Valor da Nota..:", 6720, 4170, 1815},
                             {&LblCodigo, "Base cálculo do Icms...........:", 120, 5430, 2895},
                             {&Label1, "Valor do Icms.:", 4440, 5430, 1335},
                             {&Label2, "Informe o valor da Nota Fiscal.:", 120, 5850, 2895}}) {
        c.label->setCaption(c.text);
        c.label->move(c.left, c.top, c.width, 255);
    }
    TxtFornecedor.move(1320, 120, 855, 315);
    TxtFornecedor.setMaxLength(5);
    CmdPesquisa.move(2220, 105, 375, 345);
    LblDescFornecedor.move(2640, 120, 4095, 315);
    LblDescFornecedor.setBorderStyle(1);
    TxtNotaFiscal.move(1320, 540, 1815, 315);
    TxtNotaFiscal.setMaxLength(15);
    Label12.move(3900, 525, 1335, 345);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.move(3960, 540, 1215, 315);
    CmdCalendario1.move(5220, 525, 375, 345);
    // The amounts start disabled. ChecaNota enables them once the invoice is known, and
    // acceptTotal disables them again when the products total is accepted.
    for (auto [box, left] : {std::pair{&TxtFrete, 1320}, {&TxtIcmdSub, 4140}, {&TxtDespesas, 6540},
                             {&TxtValorTotal, 9180}}) {
        box->move(left, 960, 1170, 315);
        box->setMaxLength(10);
        box->setAlignment(ui::Alignment::Right);
        box->setEnabled(false);
    }
    LstProduto.move(120, 1440, 6495, 3135);
    LstProduto.setFontName("Lucida Console");
    int top = 1440;
    for (ui::Label* value : {&LblEmbalagem, &LblUnidade, &LblQuantidade, &LblValorUnitario, &LblValorTotal}) {
        value->move(8580, top, 2130, 285);
        value->setBorderStyle(1);
        top += 360;
    }
    top = 3420;
    for (ui::Label* sum : {&LblValorIcms, &LblValorIpi, &LblValorNota}) {
        sum->move(8580, top, 2130, 285);
        sum->setBorderStyle(1);
        sum->setAlignment(ui::Alignment::Right);
        top += 360;
    }
    // A hidden label that carries a rate in percent, not a sum. ChecaNota fills it for an invoice
    // taken up again, and CalculoIcms reads it at the closing; clearing it makes the closing work
    // with a rate of zero.
    LblIcmsAcumulado.move(6720, 4560, 1215, 255);
    LblIcmsAcumulado.setVisible(false);
    CmdIncluir.setCaption("&Incluir Produtos");
    CmdAlterar.setCaption("&Alterar Produto");
    CmdExcluir.setCaption("&Excluir Produtos");
    CmdFecharNota.setCaption("&Fechar Nota");
    int left = 120;
    for (ui::Button3D* b : {&CmdIncluir, &CmdAlterar, &CmdExcluir, &CmdFecharNota}) {
        b->move(left, 4680, 1575, 600);
        left += 1680;
    }
    TxtBaseCalculo.move(3060, 5400, 1215, 315);
    TxtValorIcms.move(5820, 5400, 1215, 315);
    TxtValor.move(3060, 5820, 1215, 315);
    for (ui::TextBox* box : {&TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        box->setAlignment(ui::Alignment::Right);
    CmdExtornar.setCaption("E&xtornar");
    CmdLimpar.setCaption("&Limpar");
    CmdFechar.setCaption("Fechar");
    left = 7320;
    for (ui::Button3D* b : {&CmdExtornar, &CmdLimpar, &CmdFechar}) {
        b->move(left, 5640, 1095, 495);
        left += 1170;
    }
    // The button has no action; it is shown, but cannot be pressed.
    CmdExtornar.setEnabled(false);
    CmdPergunta.move(-2000, -2000, 15, 15);
    CmdPergunta.setVisible(false);
    Mensagem.move(0, 6360, 10830, 300);
    Mensagem.setBorderStyle(1);
    LimpaInfo();

    // The order of this list is the tab order, so a control added in the middle moves all those
    // after it.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtFornecedor, &TxtNotaFiscal, &TxtData, &TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal,
             &CmdIncluir, &CmdAlterar, &CmdExcluir, &CmdFecharNota, &TxtBaseCalculo, &TxtValorIcms, &TxtValor,
             &LstProduto, &CmdPesquisa, &CmdCalendario1, &CmdExtornar, &CmdLimpar, &CmdFechar, &CmdPergunta})
        c->setTabIndex(tab++);

    TxtFornecedor.setHint("Digite aqui o código do fornecedor ou Pressione <Enter> p/ consultar.");
    CmdPesquisa.setHint("Abre uma janela de consulta de fornecedores cadastrados.");
    TxtNotaFiscal.setHint("Digite aqui o nº da Nota Fiscal.");
    Label12.setHint("Digite aqui a data da nota.");
    TxtFrete.setHint("Digite aqui o valor do frete informado na nota fiscal.");
    TxtIcmdSub.setHint("Digite aqui o valor do Icms de substituição informado na nota fiscal.");
    TxtDespesas.setHint("Digite aqui o valor de outras despesas informado na nota fiscal.");
    TxtValorTotal.setHint("Digite aqui o valor dos produtos informado na nota fiscal.");
    LstProduto.setHint("Produtos digitados na nota.");
    LblEmbalagem.setHint("Informa o tipo de embalagem do produto.");
    LblUnidade.setHint("Informa quantas unidades do produto está sendo dado entrada no sistema.");
    LblQuantidade.setHint("Informa a quantidade p/ unidade do produto está sendo dado entrada no sistema.");
    LblValorUnitario.setHint("Informa o valor unitário do produto que está sendo dado entrada.");
    LblValorTotal.setHint("Informa o valor total do produto que está sendo dado entrada.");
    LblValorIcms.setHint("Informa o valor do Icms total da nota.");
    LblValorIpi.setHint("Informa o valor do Ipi total da nota.");
    LblValorNota.setHint("Informa o valor total da nota.");
    CmdIncluir.setHint("Inclui produtos na nota.");
    CmdAlterar.setHint("Altera produtos cadastrados na nota.");
    CmdExcluir.setHint("Excluir produtos cadastrados na nota.");
    CmdFecharNota.setHint("Efetua o processo de fechamento da nota.");
    CmdLimpar.setHint("Limpa todos os campos da tela e habilita p/ nova digitação.");
    CmdFechar.setHint("Fechar a janela atual.");

    // A failure to open the database or its tables unloads the form from here. The return after it
    // matters, as the lines below work on the window.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        for (ui::Button3D* b : {&CmdIncluir, &CmdAlterar, &CmdExcluir, &CmdFecharNota, &CmdLimpar})
            b->setEnabled(false);
        if (!AbreTabela())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Esc, the close box and Fechar all end here: an invoice with lines must
    // be closed, or its lines removed, first; unless the file cannot take
    // the closing (or be read) or the program ends: the lines stay stored.
    QueryUnload = [this](int& cancel, int mode) {
        // invoiceOpen is asked first, so a screen without lines closes without the guard being
        // consulted. The probe given to the guard reads at most one row of Estoque, enough to
        // learn whether the file can be read.
        if (!invoiceOpen()
            || guard_.letsGo(mode, [] { core::AppDatabase.openQuery("SELECT 1 FROM Estoque LIMIT 1").close(); }))
            return;
        cancel = 1;
        refuseClosing();
    };

    // --- Header ---------------------------------------------------------------
    for (ui::TextBox* box : {&TxtFornecedor, &TxtFrete, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        box->GotFocus = [box] { core::PaintFocused(*box); };
    // The name shown belongs to the code in the box, so when the code is emptied, by hand or
    // because it is no number, the name goes with it.
    TxtFornecedor.Change = [this] {
        if (!TxtFornecedor.text().empty() && !rt::IsNumeric(TxtFornecedor.text()))
            TxtFornecedor.setText("");
        if (TxtFornecedor.text().empty())
            LblDescFornecedor.setCaption("");
    };
    TxtFornecedor.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtFornecedor.text().empty()) {
            keyAscii = 0;
            return;
        }
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safe([this] { supplierEnter(); });
    };
    // Pads the code to five digits, so 42 becomes 00042, and looks it up. An unknown code is
    // emptied without a question; the offer to register a supplier comes only from Enter, in
    // supplierEnter.
    TxtFornecedor.LostFocus = [this] {
        core::PaintNormal(TxtFornecedor);
        if (TxtFornecedor.text().empty())
            return;
        safe([this] {
            TxtFornecedor.setText(rt::Format(rt::Value(TxtFornecedor.text()), "00000"));
            if (!showSupplier(TxtFornecedor.text()))
                TxtFornecedor.setText("");
        });
    };
    CmdPesquisa.Click = [this] { safe([this] { supplierLookup(true); }); };
    CmdPergunta.Click = [] {
        core::Beep();
        core::ShowMessage(36, core::MessageText);
    };

    // Sends the focus back while the supplier is missing. With the same test in the date box this
    // forces the order supplier, number, date, which ChecaNota relies on when it builds the
    // identity from the first two.
    TxtNotaFiscal.GotFocus = [this] {
        if (TxtFornecedor.text().empty()) {
            TxtFornecedor.setFocus();
            return;
        }
        core::PaintFocused(TxtNotaFiscal);
    };
    TxtNotaFiscal.LostFocus = [this] { core::PaintNormal(TxtNotaFiscal); };
    TxtNotaFiscal.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtNotaFiscal.text().empty()) {
            keyAscii = 0;
            return;
        }
        // Raises only a to z, so nf12a is entered as NF12A; accented letters pass unchanged.
        // ChecaNota looks the invoice up by this text as it stands.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            TxtData.setFocus();
        }
    };

    TxtData.GotFocus = [this] {
        if (TxtNotaFiscal.text().empty()) {
            TxtNotaFiscal.setFocus();
            return;
        }
        core::PaintFocused(TxtData);
        TxtData.setSelStart(0);
        TxtData.setSelLength(0);
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        safe([this] { leaveDate(); });
    };
    TxtData.KeyDown = [this](int& keyCode, int) {
        // The calendar date is used up by the paste: it is cleared here, so a second F2 does
        // nothing until a new date is chosen.
        if (keyCode == ui::Key::F2 && !core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            core::SelectedCalendarDate.clear();
        }
    };
    TxtData.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safe([this] { dateEnter(); });
    };
    CmdCalendario1.Click = [this] {
        if (TxtNotaFiscal.text().empty()) {
            TxtNotaFiscal.setFocus();
            return;
        }
        // Cleared before the calendar opens, so that closing it without a choice leaves the box as
        // it was instead of bringing in a date picked earlier.
        core::SelectedCalendarDate.clear();
        core::OpenWindow("FrmCalen");
        if (!core::SelectedCalendarDate.empty()) {
            TxtData.setText(core::SelectedCalendarDate);
            TxtData.setFocus();
        }
    };

    // --- Amounts ----------------------------------------------------------------
    for (ui::TextBox* box : {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal, &TxtBaseCalculo, &TxtValorIcms,
                             &TxtValor}) {
        numbersOnly(*box);
        box->LostFocus = [box] {
            core::PaintNormal(*box);
        };
    }
    // The header's amounts and the closing's base, ICMS and total alike.
    for (ui::TextBox* box : {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtBaseCalculo, &TxtValorIcms, &TxtValor}) {
        box->LostFocus = [box] {
            core::PaintNormal(*box);
            // Only an amount the check kept is reformatted; with another verdict the box stays as
            // the check left it.
            if (core::LeaveMoneyBox(*box, core::ZeroOrMore) == core::MoneyVerdict::Kept)
                box->setText(money(box->text()));
        };
    }
    // Lets an amount box take the focus only when the one before it holds something. Pressing
    // Enter in an empty box writes 0,00 through amountEnter, so an invoice without freight still
    // passes. The references are to member boxes, which live as long as the handlers.
    auto gate = [](ui::TextBox& box, ui::TextBox& before) {
        box.GotFocus = [&box, &before] {
            if (before.text().empty()) {
                before.setFocus();
                return;
            }
            core::PaintFocused(box);
        };
    };
    gate(TxtIcmdSub, TxtFrete);
    gate(TxtDespesas, TxtIcmdSub);
    gate(TxtValorTotal, TxtDespesas);
    // The decimal point becomes a comma as it is typed, so 12.5 is entered as 12,5, and Enter is
    // swallowed before the step that belongs to the box runs.
    auto amountKeys = [this](ui::TextBox& box, std::function<void()> enter) {
        box.KeyPress = [enter = std::move(enter)](int& keyAscii) {
            if (keyAscii == '.')
                keyAscii = ',';
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            enter();
        };
    };
    amountKeys(TxtFrete, [this] { amountEnter(TxtFrete, TxtIcmdSub); });
    amountKeys(TxtIcmdSub, [this] { amountEnter(TxtIcmdSub, TxtDespesas); });
    amountKeys(TxtDespesas, [this] { amountEnter(TxtDespesas, TxtValorTotal); });
    amountKeys(TxtValorTotal, [this] { totalEnter(); });
    TxtValorTotal.LostFocus = [this] {
        // Only while the calculator stands minimised or maximised beside the
        // screen does leaving the box confirm it.
        auto* calculator = ui::Instance<tools::FrmCalc>::ifLoaded();
        // An empty expenses box means that the gate is sending the focus back. Judging the total
        // then would show the message about a missing amount and pull the focus forward again.
        if (!calculator || calculator->windowState() == ui::WindowState::Normal || TxtDespesas.text().empty())
            return;
        core::PaintNormal(TxtValorTotal);
        if (!TxtValorTotal.text().empty())
            TxtValorTotal.setText(money(TxtValorTotal.text()));
        totalEnter();
    };

    // --- Lines ------------------------------------------------------------------
    LstProduto.GotFocus = [this] {
        // With no line selected there is nothing to show, so the focus passes to the include
        // button when it can take it. MostraRegistro counts on this when it ends by focusing the
        // list.
        if (LstProduto.listIndex() < 0 && CmdIncluir.usable())
            CmdIncluir.setFocus();
    };
    LstProduto.Click = [this] { safe([this] { lineDetail(); }); };
    LstProduto.KeyPress = [this](int&) { safe([this] { lineDetail(); }); };
    CmdIncluir.Click = [this] {
        lineWindow([] { core::OpenWindow("FrmCalculoProduto"); });
        LstProduto.setFocus();
    };
    CmdAlterar.Click = [this] { lineWindow([] { core::OpenWindow("FrmAlteraProduto"); }); };
    CmdExcluir.Click = [this] {
        lineWindow([] { ui::form<FrmExcluiProduto>().show(ui::Modal); });
        // MostraRegistro only turns these buttons on. When the last line has been removed it
        // leaves the ICMS and IPI captions empty, and the buttons have to be turned off here.
        if (!invoiceOpen()) {
            for (ui::Button3D* b : {&CmdFecharNota, &CmdAlterar, &CmdExcluir})
                b->setEnabled(false);
        }
    };
    CmdLimpar.Click = [this] {
        // An invoice with lines is not cleared from the screen. The clerk is sent to the closing
        // button, and only the line details and the closing boxes are put away.
        if (invoiceOpen()) {
            say(64, MustFinish);
            if (CmdFecharNota.usable())
                CmdFecharNota.setFocus();
            LimpaInfo();
            return;
        }
        LimpaCampos();
    };
    // The click itself only shows the hint; the window is closed by the release of the left mouse
    // button. Pressing the button by keyboard therefore ends at the message.
    CmdFechar.Click = [this] { Mensagem.setCaption(MouseOrEsc); };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };

    // --- Closing ------------------------------------------------------------------
    CmdFecharNota.Click = [this] { openClosing(); };
    for (ui::TextBox* box : {&TxtBaseCalculo, &TxtValorIcms, &TxtValor}) {
        box->KeyPress = [this, box](int& keyAscii) {
            if (keyAscii == '.')
                keyAscii = ',';
            if (keyAscii != ui::Key::Enter)
                return;
            keyAscii = 0;
            safe([this, box] { closingBoxEnter(*box); });
        };
    }
}

// Runs a handler's work and reports a database error instead of letting it leave the event. The
// steps of the work after the failure are skipped, while the caller goes on, so code that depends
// on success belongs inside the work. Other exceptions pass through.
void FrmEntradaProduto::safe(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

bool FrmEntradaProduto::AbreTabela()
{
    // The indexes fix what a later seek looks for: lineDetail seeks Produto by name, showSupplier
    // seeks Fornecedores by code and closeInvoice seeks EstoqueAtual by product code. Changing an
    // index here changes the meaning of those seeks. CreditoIcms and Estoque are opened without
    // being kept, so that trouble with them shows now and not at the closing.
    const bool opened = core::OpenTablesWithRetry([this] {
        Produto_ = core::AppDatabase.openTable("Produto");
        Fornecedores_ = core::AppDatabase.openTable("Fornecedores");
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        core::AppDatabase.openTable("CreditoIcms");
        core::AppDatabase.openTable("Estoque");
        Produto_.setIndex("Produto2");
        Fornecedores_.setIndex("fornecedor1");
        EstoqueAtual_.setIndex("EstoqueAtual1");
    });
    // The form is already unloading when false is returned, so the caller must do no more than
    // return.
    if (!opened)
        unload();
    return opened;
}

// Tells from the captions whether the invoice has lines. MostraRegistro writes even a sum of
// nothing as 0,00 when there is a line, so an invoice free of both taxes still counts as open;
// empty captions mean no lines.
bool FrmEntradaProduto::invoiceOpen() const
{
    return !LblValorIcms.caption().empty() && !LblValorIpi.caption().empty();
}

bool FrmEntradaProduto::dateEmpty() const
{
    return TxtData.text().empty() || TxtData.text() == EmptyDate;
}

// The advice holds because a line is stored when it is saved, not at the closing, and ChecaNota
// offers to continue an invoice whose lines have no credit row.
std::string FrmEntradaProduto::whatIsLeft() const
{
    const InvoiceIdentity invoice = identity();
    return "Atenção!!! A nota " + invoice.number + " do fornecedor " + invoice.supplier
           + " não foi fechada. Os produtos já digitados continuam gravados: para fechá-la, abra esta tela "
             "novamente e digite o mesmo fornecedor e o mesmo número de nota.";
}

// Says why the window stays and puts the focus where the work goes on: the closing button once the
// products total is accepted, the freight box before that.
void FrmEntradaProduto::refuseClosing()
{
    say(64, MustFinish);
    // Before the products total is accepted the amounts are still being
    // typed again; the closing waits for them.
    if (totalAccepted_) {
        CmdFecharNota.setEnabled(true);
        CmdFecharNota.setFocus();
    } else if (TxtFrete.usable()) {
        TxtFrete.setFocus();
    }
}

// --- Supplier ------------------------------------------------------------------------

bool FrmEntradaProduto::showSupplier(const std::string& code)
{
    // When the code is not found nothing on the screen changes, so the caller decides whether to
    // empty the box, ask or stay. A supplier found also makes the clear button available.
    Fornecedores_.seek("=", {rt::Value(code)});
    if (Fornecedores_.noMatch())
        return false;
    LblDescFornecedor.setCaption(text(Fornecedores_, "fantasia"));
    CmdLimpar.setEnabled(true);
    return true;
}

void FrmEntradaProduto::supplierLookup(bool fromButton)
{
    // The supplier the box holds chosen again, or the list closed with
    // nothing chosen, leaves the box and what was typed after it as they
    // were; another supplier chosen takes the box.
    const core::Listed listed = core::ChooseFromList(
        {[] { core::OpenWindow("PesquisaFornecedor"); }, &core::SelectedSupplierCode, TxtFornecedor.text(), {}, {},
         [this](const std::string& chosen) {
             TxtFornecedor.setText("");
             LblDescFornecedor.setCaption("");
             TxtFornecedor.setText(rt::Format(rt::Value(chosen), "00000"));
         },
         false});
    // The supplier already in the box was chosen again: its name is still shown, so no new search
    // is needed.
    if (listed == core::Listed::Shown) {
        TxtNotaFiscal.setFocus();
        return;
    }
    if (listed == core::Listed::Nothing || TxtFornecedor.text().empty()) {
        if (fromButton || TxtFornecedor.usable())
            TxtFornecedor.setFocus();
        return;
    }
    if (showSupplier(TxtFornecedor.text()))
        TxtNotaFiscal.setFocus();
}

// Enter on an empty box opens the list, a known code moves on to the invoice number, and an
// unknown one leads to the offer to register it.
void FrmEntradaProduto::supplierEnter()
{
    if (TxtFornecedor.text().empty()) {
        supplierLookup(false);
        return;
    }
    TxtFornecedor.setText(rt::Format(rt::Value(TxtFornecedor.text()), "00000"));
    if (showSupplier(TxtFornecedor.text())) {
        TxtNotaFiscal.setFocus();
        core::SelectedSupplierCode = TxtFornecedor.text();
        return;
    }
    core::MessageText = "Atenção!!! Este fornecedor não está cadastro. Deseja cadastrar?";
    // The question travels through globals: the Click handler of CmdPergunta shows
    // core::MessageText, and the answer is read from core::MessageAnswer below. The text must
    // therefore be set before the press.
    CmdPergunta.press();
    if (core::MessageAnswer != 6) {
        TxtFornecedor.setText("");
        TxtFornecedor.setFocus();
        return;
    }
    TxtFornecedor.setText("");
    // Emptied before the register opens, so that an empty value afterwards means that no supplier
    // was handed back. Otherwise the one chosen earlier would be taken for the new one.
    core::SelectedSupplierCode.clear();
    core::OpenWindow("FrmFornecedor");
    TxtFornecedor.setText(core::SelectedSupplierCode);
    if (TxtFornecedor.text().empty()) {
        TxtFornecedor.setFocus();
        return;
    }
    if (showSupplier(TxtFornecedor.text())) {
        core::SelectedSupplierCode = TxtFornecedor.text();
        TxtNotaFiscal.setFocus();
    }
}

// --- Date and the check of the invoice ------------------------------------------------

// The invoice's date, left by any way: completed by the shop's one rule (a
// left-out year or month today's), or refused in words with what was typed
// kept.
bool FrmEntradaProduto::leaveDate()
{
    // An empty date passes without being judged, so the box can be left to correct the supplier or
    // the number. dateEnter fills in today's date when Enter is pressed on it.
    return dateEmpty()
           || core::LeaveDateBox(TxtData, {core::DateSpan::ShopDays,
                                           "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>", true});
}

void FrmEntradaProduto::dateEnter()
{
    if (dateEmpty()) {
        TxtData.setText(rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy"));
        ChecaNota();
        return;
    }
    // A refused date stops here; the invoice is looked up only after the date has been accepted.
    if (!leaveDate())
        return;
    ChecaNota();
}

void FrmEntradaProduto::ChecaNota()
{
    // The supplier is padded to five digits, as it is for showSupplier. The date stays empty: this
    // check goes by supplier and number, and an unfinished invoice brings its date from its own
    // lines.
    const InvoiceIdentity invoice{rt::Format(rt::Value(TxtFornecedor.text()), "00000"), TxtNotaFiscal.text(), {}};
    // A credit row is written by the closing, in the same transaction as the
    // stock: with it the invoice is closed; without it, lines of the invoice
    // are an entry left unfinished, which may be taken up again.
    if (invoice.closed()) {
        say(64, InvoiceAlreadyEntered);
        LimpaCampos();
        return;
    }
    const std::string lines = std::string("FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere();
    // Takes the earliest entry date among the stored lines. Null means that there is nothing to
    // take up, and the invoice is treated as new.
    const rt::Value started =
        core::AppDatabase.scalar("SELECT DataEntrada " + lines + " ORDER BY DataEntrada LIMIT 1", invoice.params());
    bool continuing = false;
    if (!started.isNull()) {
        say(36, "Atenção!!! Esta nota foi iniciada e não foi fechada. Deseja continuar a digitação?");
        if (core::MessageAnswer != 6) {
            LimpaCampos();
            return;
        }
        TxtData.setText(rt::Format(started, "dd/mm/yyyy"));
        // The closing takes the ICMS rate of the line saved last; the lines
        // of an earlier sitting hand theirs over from the file, so the
        // invoice closes as it would have closed in one sitting.
        const rt::Value rate =
            core::AppDatabase.scalar("SELECT icms " + lines + " ORDER BY rowid DESC LIMIT 1", invoice.params());
        LblIcmsAcumulado.setCaption(rate.isNull() ? std::string() : rate.toText());
        continuing = true;
    }
    // The products total has to be accepted again even for a continued invoice, as the header
    // amounts are not read back from the file. Until then MostraRegistro leaves the line buttons
    // off.
    totalAccepted_ = false;
    for (ui::TextBox* box : {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal})
        box->setEnabled(true);
    // The header is locked because the lines are stored and read back under it; a change now would
    // separate the screen from the lines it shows.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtFornecedor, &CmdPesquisa, &TxtNotaFiscal, &TxtData,
                                                              &CmdCalendario1})
        c->setEnabled(false);
    // Comes before the focus is set, because MostraRegistro ends by moving the focus to the list
    // and the clerk has to go on at the freight.
    if (continuing)
        MostraRegistro();
    TxtFrete.setFocus();
}

// --- Amounts ------------------------------------------------------------------------------

void FrmEntradaProduto::amountEnter(ui::TextBox& box, ui::TextBox& next)
{
    // An empty box is written as 0,00 before the focus moves, since the gate of the next box turns
    // the focus back while this one is empty.
    box.setText(box.text().empty() ? "0,00" : money(box.text()));
    next.setFocus();
}

void FrmEntradaProduto::totalEnter()
{
    const std::string shown =
        TxtValorTotal.text().empty() ? std::string() : rt::Format(rt::Value(TxtValorTotal.text()), "##,###,##0.00");
    // The comparison is made on the formatted text, so an amount that rounds to nothing is refused
    // as well: 0,004 reads 0,00, while 1500 reads 1.500,00 and passes.
    if (shown.empty() || shown == "0,00") {
        say(16, MustFill);
        TxtValorTotal.setText("");
        TxtValorTotal.setFocus();
        return;
    }
    TxtValorTotal.setText(shown);
    acceptTotal();
}

void FrmEntradaProduto::acceptTotal()
{
    // From here lines may be entered. The amounts are locked at the same time, because totalCheck
    // adds freight, ICMS-ST and expenses to the listed products at the closing.
    totalAccepted_ = true;
    CmdIncluir.setEnabled(true);
    for (ui::TextBox* box : {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal})
        box->setEnabled(false);
    // A continued invoice already has lines: they may be altered, removed
    // and closed again from here on.
    if (invoiceOpen()) {
        for (ui::Button3D* b : {&CmdAlterar, &CmdExcluir, &CmdFecharNota})
            b->setEnabled(true);
    }
    CmdIncluir.setFocus();
}

// --- Lines --------------------------------------------------------------------------------

void FrmEntradaProduto::lineWindow(const std::function<void()>& show)
{
    // Clears the details and hides the closing boxes first, so a closing already begun has to be
    // started again from its button after the lines may have changed. The list is read again once
    // the window returns, whether or not it saved anything.
    LimpaInfo();
    show();
    safe([this] { MostraRegistro(); });
}

void FrmEntradaProduto::MostraRegistro()
{
    LstProduto.clear();
    const InvoiceIdentity invoice = identity();
    // Besides filling the list, this result is the snapshot of what the clerk has seen.
    // closeInvoice compares it with the table, so a column that matters to the closing has to be
    // among those selected here.
    shownLines_.read(core::AppDatabase,
                     std::string("SELECT codigo, produto, unidade, quantidade, valortotal, icms, ipi FROM Estoque WHERE ")
                         + InvoiceIdentity::LinesWhere() + " ORDER BY fornecedor, notafiscal, DataEntrada, produto, codigo",
                     invoice.params());
    const bool any = !shownLines_.empty();
    rt::Currency total, icms, ipi;
    const rt::Currency hundred = rt::Currency::fromUnits(100);
    for (std::size_t i = 0; i < shownLines_.rows(); ++i) {
        auto shown = [&](const char* field) {
            const rt::Value& v = shownLines_.value(field, i);
            return v.isNull() ? std::string() : v.toText();
        };
        // The columns icms and ipi hold percentages of the line's value. A line of 200,00 with
        // rates 18 and 10 adds 36,00 to the ICMS, 20,00 to the IPI and 200,00 to the total; a null
        // column enters as empty text.
        const rt::Currency value = PurchaseAmount(shown("valortotal"));
        icms += value * PurchaseAmount(shown("icms")) / hundred;
        ipi += value * PurchaseAmount(shown("ipi")) / hundred;
        total += value;
        LstProduto.addItem(shown("produto"));
    }
    // Without lines the captions are left empty and not set to 0,00, because invoiceOpen takes a
    // filled caption as the sign of an open invoice.
    LblValorNota.setCaption(any ? money(total) : "");
    LblValorIcms.setCaption(any ? money(icms) : "");
    LblValorIpi.setCaption(any ? money(ipi) : "");
    if (any && totalAccepted_) {
        for (ui::Button3D* b : {&CmdAlterar, &CmdExcluir, &CmdFecharNota})
            b->setEnabled(true);
    }
    LstProduto.setFocus();
}

void FrmEntradaProduto::lineDetail()
{
    const std::string name = LstProduto.text();
    if (LstProduto.listIndex() < 0)
        return;
    // The packaging comes from the product's record, found by name, while the other four details
    // come from the invoice line. A product no longer found under that name leaves the packaging
    // caption unchanged.
    Produto_.seek("=", {rt::Value(name)});
    if (!Produto_.noMatch())
        LblEmbalagem.setCaption(text(Produto_, "descembalagem"));
    db::Params params = identity().params();
    // The name goes in last because its placeholder stands after those of LinesWhere; the order of
    // the parameters has to follow the order in the statement.
    params.emplace_back(name);
    db::Recordset line = core::AppDatabase.openQuery(
        std::string("SELECT quantidade, unidade, valorunidade, valortotal FROM Estoque WHERE ")
            + InvoiceIdentity::LinesWhere() + " AND produto = ?",
        params);
    if (line.eof())
        return;
    LblQuantidade.setCaption(text(line, "quantidade"));
    LblUnidade.setCaption(text(line, "unidade"));
    LblValorUnitario.setCaption(text(line, "valorunidade"));
    LblValorTotal.setCaption(text(line, "valortotal"));
}

// --- Clearing ---------------------------------------------------------------------------------

void FrmEntradaProduto::LimpaCampos()
{
    // Returns to a blank header with the amounts emptied and locked. The list and its sums are not
    // touched here; ZeraTela clears those after a closing.
    TxtFornecedor.setText("");
    LblDescFornecedor.setCaption("");
    TxtNotaFiscal.setText("");
    TxtData.setText("");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtFornecedor, &TxtNotaFiscal, &CmdPesquisa, &TxtData,
                                                              &CmdCalendario1})
        c->setEnabled(true);
    for (ui::TextBox* box : {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal}) {
        box->setText("");
        box->setEnabled(false);
    }
    for (ui::Button3D* b : {&CmdIncluir, &CmdAlterar, &CmdExcluir, &CmdFecharNota})
        b->setEnabled(false);
    totalAccepted_ = false;
    shownLines_.clear();
    LblIcmsAcumulado.setCaption("");
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&LblCodigo, &Label1, &Label2, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        c->setVisible(false);
    // Comes after the box has been enabled, since a disabled control cannot take the focus.
    TxtFornecedor.setFocus();
}

// Puts away what belongs to one selected line and to a closing in progress. The texts of the
// closing boxes are only hidden; openClosing proposes the base afresh when they are shown again.
void FrmEntradaProduto::LimpaInfo()
{
    for (ui::Label* l : {&LblEmbalagem, &LblUnidade, &LblQuantidade, &LblValorUnitario, &LblValorTotal})
        l->setCaption("");
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&LblCodigo, &Label1, &Label2, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        c->setVisible(false);
}

// Used when closeInvoice reports that the invoice is done with. Emptying the ICMS and IPI captions
// is what makes invoiceOpen false, so that the window can be closed or another invoice begun.
void FrmEntradaProduto::ZeraTela()
{
    TxtFornecedor.setText("");
    LblDescFornecedor.setCaption("");
    TxtNotaFiscal.setText("");
    TxtData.setText("");
    for (ui::TextBox* box :
         {&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        box->setText("");
    LblIcmsAcumulado.setCaption("");
    for (ui::Label* l : {&LblEmbalagem, &LblUnidade, &LblQuantidade, &LblValorUnitario, &LblValorTotal, &LblValorIcms,
                         &LblValorIpi, &LblValorNota})
        l->setCaption("");
    LstProduto.clear();
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtFornecedor, &TxtNotaFiscal, &CmdPesquisa, &TxtData,
                                                              &CmdCalendario1})
        c->setEnabled(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtFrete, &TxtIcmdSub, &TxtDespesas, &TxtValorTotal,
                                                              &CmdIncluir, &CmdAlterar, &CmdExcluir, &CmdFecharNota})
        c->setEnabled(false);
    totalAccepted_ = false;
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&LblCodigo, &Label1, &Label2, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        c->setVisible(false);
    TxtFornecedor.setFocus();
}

// --- Closing ----------------------------------------------------------------------------------

void FrmEntradaProduto::openClosing()
{
    // The boxes are shown before the focus is set, as a hidden box cannot take it. The products
    // total is proposed as the base, and the ICMS is worked out from it at once.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&LblCodigo, &Label1, &Label2, &TxtBaseCalculo, &TxtValorIcms, &TxtValor})
        c->setVisible(true);
    TxtBaseCalculo.setText(LblValorNota.caption());
    TxtBaseCalculo.setFocus();
    CalculoIcms();
}

void FrmEntradaProduto::CalculoIcms()
{
    const std::string carried = LblIcmsAcumulado.caption();
    const rt::Currency rate = carried.empty() ? rt::Currency() : PurchaseAmount(money(carried));
    // With no rate carried over, or a rate of zero, there is no ICMS to work out: the base goes
    // back to the products total, even if another was typed, and the ICMS reads 0,00.
    if (rate.isZero()) {
        TxtBaseCalculo.setText(LblValorNota.caption());
        TxtValorIcms.setText("0,00");
        TxtBaseCalculo.setFocus();
        return;
    }
    const rt::Currency base = PurchaseAmount(money(TxtBaseCalculo.text()));
    rt::Currency icms;
    // The calculation runs inside the guard, and a figure is shown only when the guard accepts it;
    // otherwise the ICMS box is left empty. A base of 1.000,00 at a rate of 18 gives 180,00.
    if (core::GuardMoneyFigure(TxtBaseCalculo, [&] { icms = base * rate / rt::Currency::fromUnits(100); }))
        TxtValorIcms.setText(rt::Format(rt::Value(icms), "##,##0.00"));
    else
        TxtValorIcms.setText("");
}

void FrmEntradaProduto::closingBoxEnter(ui::TextBox& box)
{
    // A refused amount keeps the clerk in the box. Otherwise Enter leads from the base to the
    // ICMS, then to the invoice total, and from there to totalCheck.
    if (core::LeaveMoneyBox(box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
        return;
    if (&box == &TxtValor) {
        // An empty total stays empty, unlike the base and the ICMS, which become 0,00; totalCheck
        // refuses an empty total, so the clerk has to type it.
        if (!TxtValor.text().empty())
            TxtValor.setText(money(TxtValor.text()));
        totalCheck();
        return;
    }
    box.setText(box.text().empty() ? "0,00" : money(box.text()));
    if (&box == &TxtBaseCalculo) {
        CalculoIcms();
        TxtValorIcms.setFocus();
    } else {
        TxtValor.setFocus();
    }
}

void FrmEntradaProduto::totalCheck()
{
    // The base and the ICMS as they stand: a paste not yet judged stores nothing.
    for (ui::TextBox* box : {&TxtBaseCalculo, &TxtValorIcms})
        if (core::LeaveMoneyBox(*box, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
    // The products as listed, with freight, ICMS-ST and other expenses; an
    // empty amount counts as nothing.
    const rt::Currency computed = PurchaseAmount(money(LblValorNota.caption())) + PurchaseAmount(TxtFrete.text())
                                  + PurchaseAmount(TxtIcmdSub.text()) + PurchaseAmount(TxtDespesas.text());
    // Both sides are compared as formatted text, that is to the cent. Products of 1.000,00 with
    // freight 50,00, ICMS-ST 30,00 and expenses 20,00 give 1.100,00: typing 1100 passes and
    // 1099,99 is refused. The ICMS and IPI sums shown beside the list do not enter.
    if (TxtValor.text().empty() || money(computed) != money(TxtValor.text())) {
        say(16, "Atenção!!! O valor informado não confere com o valor digitado. Verifique!!!");
        TxtValor.setText("");
        TxtValor.setFocus();
        return;
    }
    say(64, "Atenção!!! Finalizando lançamentos desta nota.");
    // The screen is emptied only when the invoice is done with; after a failure or a change found
    // in the lines it stays for another try.
    if (closeInvoice())
        ZeraTela();
}

void FrmEntradaProduto::changedElsewhere()
{
    core::SayEntryChangedElsewhere();
    // The lines as they are now, and the closing begun again from its button.
    TxtValor.setText("");
    LimpaInfo();
    // Reading the lines again also replaces the snapshot, so the next closing is compared with
    // what the clerk sees now. Without it the same difference would be found again at every try.
    MostraRegistro();
    if (!invoiceOpen()) {
        for (ui::Button3D* b : {&CmdFecharNota, &CmdAlterar, &CmdExcluir})
            b->setEnabled(false);
    } else if (CmdFecharNota.usable()) {
        CmdFecharNota.setFocus();
    }
}

// Returns true when the invoice needs no more work, closed here or already closed at another
// workstation, and false when it stays open on the screen. Each pass of the loop is a complete try
// in a transaction of its own.
bool FrmEntradaProduto::closeInvoice()
{
    const InvoiceIdentity invoice = identity();
    // An amount left empty is stored as null and not as zero.
    auto value = [](const std::string& shown) { return shown.empty() ? rt::Value() : rt::Value(shown); };
    // The products total the clerk confirmed, as listed.
    const std::string confirmed = LblValorNota.caption();
    for (int attempt = 1;; ++attempt) {
        // Declared inside the loop, so a new try starts with no names and no findings from the one
        // rolled back.
        std::vector<std::string> withoutStock;
        bool closedElsewhere = false, changed = false;
        db::Recordset credit;
        try {
            db::Transaction transaction(core::AppDatabase);
            // Another workstation may have closed this invoice meanwhile: its
            // units must not reach the stock twice.
            closedElsewhere = invoice.closed();
            db::Recordset lines;
            if (!closedElsewhere) {
                // The lines posted are the ones read here; another workstation
                // may have added, altered or removed one since the list was
                // shown, and then they are not what the clerk confirmed.
                changed = shownLines_.empty()
                          || shownLines_.compare(core::AppDatabase) != core::ShownState::Now::Same;
            }
            // When either check fails nothing is written, and the transaction ends without a
            // commit.
            if (!closedElsewhere && !changed) {
                lines = core::AppDatabase.openQuery(
                    std::string("SELECT codigo, produto, unidade, quantidade FROM Estoque WHERE ")
                        + InvoiceIdentity::LinesWhere() + " ORDER BY produto",
                    invoice.params());
                for (; !lines.eof(); lines.moveNext()) {
                    // By code, so that a product renamed since its line was
                    // typed still gets its units.
                    EstoqueAtual_.seek("=", {rt::Value(text(lines, "codigo"))});
                    // A product without a stock record does not stop the closing. Its name is
                    // collected for the message at the end, and the remaining lines are still
                    // posted.
                    if (EstoqueAtual_.noMatch()) {
                        withoutStock.push_back(text(lines, "produto"));
                        continue;
                    }
                    const rt::Value stored = EstoqueAtual_.field("Atual");
                    // A stock never filled counts as zero, so 12 units give 12; a stock of 30
                    // would become 42. The line's unidade is what is added, while its quantidade
                    // replaces the stored quantity per unit.
                    const rt::Currency now = stored.isNull() ? rt::Currency() : stored.toCurrency();
                    EstoqueAtual_.edit();
                    EstoqueAtual_.set("Atual", rt::Value(now + PurchaseAmount(text(lines, "unidade"))));
                    EstoqueAtual_.set("QuantidadeUnidade", value(text(lines, "quantidade")));
                    EstoqueAtual_.update();
                }
                credit = core::AppDatabase.openTable("CreditoIcms");
                credit.setIndex("CreditoIcms1");
                // This row is what marks the invoice as closed for ChecaNota and for other
                // workstations. It has to be committed together with the stock: without it the
                // same units could be posted a second time.
                credit.addNew();
                credit.set("codigo", rt::Value(invoice.supplier));
                credit.set("descfornecedor", rt::Value(LblDescFornecedor.caption()));
                credit.set("nota", rt::Value(invoice.number));
                credit.set("dataentrada", rt::Value(invoice.date));
                credit.set("valornota", value(confirmed));
                credit.set("valoricmssub", rt::Value());
                credit.set("totalcredito", value(TxtValorIcms.text()));
                credit.set("despesas", value(TxtDespesas.text()));
                credit.set("base", value(TxtBaseCalculo.text()));
                credit.update();
                transaction.commit();
            }
        } catch (const db::Error& e) {
            // Everything was rolled back when the transaction went out of
            // scope, before the question: the other workstation can go on.
            for (db::Recordset* rs : {&EstoqueAtual_, &credit}) {
                // The failure may have come between edit or addNew and update, which leaves that
                // record half changed; EstoqueAtual_ outlives this try and would carry it into the
                // next. An error from the cancelling itself is dropped, so that the second
                // recordset is still handled and the first error is the one reported.
                try {
                    if (rs->isOpen())
                        rs->cancelUpdate();
                } catch (const db::Error&) {
                }
            }
            // The invoice screen beeps before each of its messages. A
            // failure that lasted every try, or a retry declined, lets the
            // clerk leave the invoice open.
            core::Beep();
            // On the last try the error is only reported. Before that the clerk is asked, and a
            // yes goes back to the top with the count raised by one.
            if (attempt >= core::ClosingTries) {
                core::ReportDatabaseFailure(e);
            } else if (AskWriteAgain(e)) {
                continue;
            }
            // Tells the guard that the closing was given up, which QueryUnload consults when the
            // clerk then leaves the window with lines still stored.
            guard_.giveUp();
            return false;
        }
        // The outcomes are told only here, after the transaction has gone out of scope, so that no
        // message waits for the clerk while it is still open.
        if (closedElsewhere) {
            say(64, InvoiceAlreadyEntered);
            return true;
        }
        if (changed) {
            changedElsewhere();
            return false;
        }
        // The closing is already committed at this point. The message only names the products
        // whose stock the clerk has to look after, and the invoice still counts as closed.
        if (!withoutStock.empty()) {
            std::string names;
            for (const std::string& name : withoutStock)
                names += "\r\n" + name;
            say(64, "Atenção!!! Os produtos abaixo não têm entrada no estoque e sua quantidade não foi atualizada:"
                        + names);
        }
        return true;
    }
}

}  // namespace products
