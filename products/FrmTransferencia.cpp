/*
 * Records the movement of products between two companies and adjusts the stock to match, or takes
 * a stored transfer back. The clerk fills the header and a list whose text lines are themselves
 * the working data: itemLine builds them and the line readers cut the columns out again when
 * saving. Gravar checks and asks, then SaveTransfer writes header, items and stock in one
 * transaction. Picking a stored transfer goes through MostraDados, which locks the entry fields
 * and keeps in shown_ what was read, so that Excluir and Imprimir can tell whether the database
 * has changed since.
 */
#include "products/FrmTransferencia.h"

#include <vector>

#include "core/CodeSeries.h"
#include "core/Consent.h"
#include "core/CodeText.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "products/PesquisaEmpresa.h"
#include "products/PesquisaProdutoEstoque.h"
#include "products/PesquisaTransferencia.h"
#include "products/TransferHandover.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("FrmTransferencia", [] { ui::form<FrmTransferencia>().show(ui::Modal); });

// The transfers' numbers: each is issued once.
constexpr const char* TransferSeries = "Transferencia";

// Reads a field for display, turning Null into an empty text so that boxes and lines can take it
// directly.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

std::string now()
{
    // In this pattern "mm" is the month after "dd/" but the minutes after "hh:".
    return rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy hh:mm");
}

std::string today()
{
    return rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy");
}

// A quantity or stock text read back from a line: Null when it is no number.
rt::Value amountOrNull(const std::string& text)
{
    // An empty text is not numeric either, so a blank column is stored as Null and not as zero.
    return rt::IsNumeric(text) ? rt::Value(rt::Value(text).toCurrency()) : rt::Value();
}

void say(int style, const std::string& message)
{
    // The answer to a question is left in core::MessageAnswer, a slot shared by all messages, so a
    // caller must read it before anything else is shown.
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

// A transfer refused while it is being saved; nothing of it is kept.
struct Refused {
    std::string message;
};

const core::ConsentCommand TransferConsent{"FrmTransferencia.Gravar", core::ConsentPrompt::Transfer};

}  // namespace

FrmTransferencia::FrmTransferencia() : ui::Form("FrmTransferencia")
{
    setCaption("Transferência de Produtos");
    setClientSize(10815, 7425);
    setKeyPreview(true);
    setFontName("Courier New");
    setFontSize(9);
    setHint("Tela para transferência de estoque.");
    setHintLabel(&Mensagem);

    struct Row {
        ui::Label* caption;
        const char* text;
        int left, top, width;
    };
    // The tops are those of the boxes beside the labels. The loop adds 30 because a box is 315
    // high and a label 255, so half the difference of 60 centres the caption on its box.
    const Row rows[] = {{&Label1, "&Controle.:", 240, 240, 1215},
                        {&Label2, "De.......:", 240, 660, 1215},
                        {&Label3, "Para.....:", 240, 1080, 1215},
                        {&Label4, "Data e hora da Transferência...:", 240, 1500, 3735},
                        {&Label5, "Responsável pela Transferência.:", 240, 1920, 3735},
                        {&Label6, "Código...:", 240, 2760, 1215},
                        {&Label7, "Produto..:", 240, 3180, 1215},
                        {&Label8, "Estoque Atual", 240, 3600, 2415},
                        {&Label9, "Quantidade Transferir", 4080, 3600, 2655},
                        {&Label10, "&Produtos", 240, 4440, 2415},
                        {&Label11, "Qtde Transferida", 6720, 4440, 2055}};
    for (const Row& r : rows) {
        r.caption->setCaption(r.text);
        r.caption->move(r.left, r.top + 30, r.width, 255);
    }
    TxtControle.move(1560, 240, 975, 315);
    TxtControle.setMaxLength(core::LongCodeLength);
    CmdPesquisa.move(2580, 225, 375, 345);
    TxtDe.move(1560, 660, 615, 315);
    TxtDe.setMaxLength(3);
    CmdDe.move(2220, 645, 375, 345);
    LblDescEmpresaDe.move(2700, 660, 3615, 315);
    TxtPara.move(1560, 1080, 615, 315);
    TxtPara.setMaxLength(3);
    CmdPara.move(2220, 1065, 375, 345);
    LblDescEmpresaPara.move(2700, 1080, 3615, 315);
    LblDataHora.move(4080, 1500, 2235, 315);
    TxtResponsavel.move(4080, 1920, 3615, 315);
    TxtResponsavel.setMaxLength(30);
    CmdResponsavel.move(7740, 1905, 375, 345);
    OptSaida.setCaption("Saida de Produtos");
    OptSaida.move(240, 2340, 2655, 255);
    OptEntrada.setCaption("Entrada de Produtos");
    OptEntrada.move(3120, 2340, 2655, 255);
    OptSaida.setValue(true);
    TxtCodigo.move(1560, 2760, 1215, 315);
    TxtCodigo.setMaxLength(8);
    CmdProduto.move(2820, 2745, 375, 345);
    TxtNome.move(1560, 3180, 6135, 315);
    TxtNome.setMaxLength(50);
    LblQuantidade.move(1560, 3960, 1335, 315);
    LblQuantidade.setBorderStyle(1);
    LblQuantidade.setAlignment(ui::Alignment::Right);
    TxtQuantidade.move(5400, 3960, 1335, 315);
    TxtQuantidade.setMaxLength(7);
    TxtQuantidade.setAlignment(ui::Alignment::Right);
    LstProdutos.move(240, 4740, 8535, 2190);
    // The lines sort by their text, which starts with the product code. An added line can
    // therefore shift the others, so an index must not be kept across an insertion; FindLine looks
    // a line up by its code instead.
    LstProdutos.setSorted(true);
    const std::pair<ui::Button3D*, const char*> buttons[] = {{&CmdBaixar, "&Gravar"}, {&CmdExcluir, "&Exclui"},
                                                             {&CmdLimpar, "&Limpar"}, {&CmdImprimir, "&Imprime"},
                                                             {&CmdFechar, "Fechar"}};
    int top = 240;
    // Each button is 1215 high and the step is 1335, which leaves a gap of 120 between them.
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(9240, top, 1335, 1215);
        top += 1335;
    }
    Mensagem.move(0, 7065, 10815, 300);
    Mensagem.setBorderStyle(1);
    Mensagem.setCaption("Limpa os campos de informaçoes.");
    TmrDataHora.setInterval(1000);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtControle, &CmdPesquisa, &TxtDe, &CmdDe, &TxtPara, &CmdPara, &TxtResponsavel, &CmdResponsavel,
             &OptSaida, &OptEntrada, &TxtCodigo, &CmdProduto, &TxtNome, &TxtQuantidade, &LstProdutos, &CmdBaixar,
             &CmdExcluir, &CmdLimpar, &CmdImprimir, &CmdFechar})
        c->setTabIndex(tab++);
    for (ui::Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9,
                             &Label10, &Label11, &LblDescEmpresaDe, &LblDescEmpresaPara, &LblDataHora,
                             &LblQuantidade, &Mensagem})
        label->setTabIndex(tab++);

    CmdBaixar.setHint("Grava a transferência de estoque.");
    CmdDe.setHint("Abre uma tela de consulta de empresas cadastradas.");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdLimpar.setHint("Limpa as informações dos campos.");
    CmdPesquisa.setHint("Abre uma tela de consulta de transferências.");
    CmdProduto.setHint("Pesquisa os produtos já cadastrados, classificados por código.");
    CmdResponsavel.setHint("Abre uma tela de consulta de usuários cadastrados.");

    // The system database is opened before the tables, and a failure of either closes the window
    // before anything is shown as ready. OpenTables unloads the window itself, so the handler only
    // has to return. Deleting and printing stay disabled until a stored transfer is on the screen.
    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            unload();
            return;
        }
        if (!OpenTables())
            return;
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen(200);
        LblDataHora.setCaption(now());
        ui::setMousePointer(ui::MousePointer::Default);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    // Esc, Fechar and the close box all come here: a quantity typed over is
    // asked about before the transfer goes.
    QueryUnload = [this](int& cancel, int) {
        if (!Correction.settle())
            cancel = 1;
    };

    CmdBaixar.Click = [this] { safe([this] { Gravar(); }); };
    CmdExcluir.Click = [this] { safe([this] { Excluir(); }); };
    CmdLimpar.Click = [this] { Limpar(); };
    CmdImprimir.Click = [this] { Imprimir(); };
    // A click made with the keyboard only shows this prompt. The window closes on the mouse
    // release handled below, or on Esc.
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdPesquisa.Click = [this] { safe([this] { pickTransfer(); }); };
    CmdDe.Click = [this] { safe([this] { pickCompany(TxtDe, LblDescEmpresaDe, TxtPara); }); };
    // The pickers lead the clerk through the header in order: without a sending company this one
    // only moves the focus back to that box. The responsible user needs the receiving company in
    // the same way, and the product needs the responsible user.
    CmdPara.Click = [this] {
        if (TxtDe.text().empty()) {
            TxtDe.setFocus();
            return;
        }
        safe([this] { pickCompany(TxtPara, LblDescEmpresaPara, TxtResponsavel); });
    };
    CmdResponsavel.Click = [this] {
        if (TxtPara.text().empty()) {
            TxtPara.setFocus();
            return;
        }
        safe([this] { pickResponsible(); });
    };
    CmdProduto.Click = [this] {
        if (TxtResponsavel.text().empty()) {
            TxtResponsavel.setFocus();
            return;
        }
        safe([this] { pickProduct(); });
    };
    wireEntry();
}

// Runs a button's work and reports a database error instead of letting it escape from the event
// handler. Other exceptions pass through, so work that throws its own kind must catch it itself,
// as SaveTransfer does with Refused.
void FrmTransferencia::safe(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

// --- Tables and lines ---------------------------------------------------------------

bool FrmTransferencia::OpenTables()
{
    // The indexes are chosen here because the later seeks pass only key values and rely on the
    // index already set. A table added to this list needs its index set in the same place before
    // anything seeks in it.
    const bool opened = core::OpenTablesWithRetry([this] {
        Transferencia_ = core::AppDatabase.openTable("Transferencia");
        TransferenciaItens_ = core::AppDatabase.openTable("TransferenciaItens");
        Empresa_ = core::AppDatabase.openTable("Empresa");
        Usuario_ = core::AppDatabase.openTable("Usuario");
        Produto_ = core::AppDatabase.openTable("Produto");
        Estoque_ = core::AppDatabase.openTable("Estoque");
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        InfoProduto_ = core::AppDatabase.openTable("InfoProduto");
        Transferencia_.setIndex("Transferencia1");
        Empresa_.setIndex("Empresa1");
        Usuario_.setIndex("Usuario1");
        Produto_.setIndex("Produto1");
        EstoqueAtual_.setIndex("EstoqueAtual1");
        InfoProduto_.setIndex("InfoProduto1");
    });
    if (!opened)
        unload();
    return opened;
}

// Only reads the series and reserves nothing, so two open screens can be offered the same number.
// SaveTransfer settles which of them keeps it.
long long FrmTransferencia::NextTransferCode()
{
    // From the issued-number series: a deleted transfer's number is never
    // given out again, so a screen still showing it never prints or deletes
    // another workstation's transfer under it.
    return core::HighestCode(core::AppDatabase, TransferSeries, "Transferencia", "Codigo") + 1;
}

bool FrmTransferencia::seekCompany(const std::string& code)
{
    Empresa_.seek("=", {rt::Value(code)});
    return !Empresa_.noMatch();
}

bool FrmTransferencia::seekUser(const std::string& name)
{
    Usuario_.seek("=", {rt::Value(name)});
    return !Usuario_.noMatch();
}

bool FrmTransferencia::seekStock(const std::string& code)
{
    // The index is set again on every call, so the seek does not depend on the order the recordset
    // was last left in. After a true result the recordset stands on the product's row, and callers
    // read or edit its fields from there.
    EstoqueAtual_.setIndex("EstoqueAtual1");
    EstoqueAtual_.seek("=", {rt::Value(code)});
    return !EstoqueAtual_.noMatch();
}

// Returns the button itself, not a copy of its state, so a caller can put the focus on whichever
// direction is chosen.
ui::OptionButton& FrmTransferencia::direction()
{
    return OptSaida.value() ? OptSaida : OptEntrada;
}

// Builds the fixed columns that the four readers below rely on: code in 1 to 8, " - " in 9 to 11,
// description in 12 to 51, a blank in 52, quantity in 53 to 59, and stock from 60 to the end. A
// width changed here must be changed in the readers too, since saving takes its data from these
// lines.
std::string FrmTransferencia::itemLine(const std::string& code, const std::string& description,
                                       const std::string& quantity, const std::string& stock)
{
    // The stock is never cut: one wider than its column pushes the line
    // along, and lineStock reads it from its column to the line's end.
    return rt::PadRight(code, 8) + " - " + rt::PadRight(description, 40) + " "
           + rt::Mid(rt::PadLeft(quantity, 7), 1, 7) + (rt::Len(stock) >= 20 ? stock : rt::PadLeft(stock, 20));
}

std::string FrmTransferencia::lineCode(const std::string& line)
{
    // The trimming removes the blanks that itemLine added to a code shorter than eight characters,
    // so the result compares equal to the code as it was given.
    return rt::Trim(rt::Mid(line, 1, 8));
}

std::string FrmTransferencia::lineDescription(const std::string& line)
{
    return rt::Trim(rt::Mid(line, 12, 40));
}

std::string FrmTransferencia::lineQuantity(const std::string& line)
{
    return rt::Trim(rt::Mid(line, 53, 7));
}

// The whole stock column: its last seven characters would read a stock of
// 1.250.000 as 250.000, stored so and checked against a correction.
std::string FrmTransferencia::lineStock(const std::string& line)
{
    return rt::Trim(rt::Mid(line, 60));
}

// Finds the line of the product now in TxtCodigo, or -1 when it is not listed. The comparison is
// on text, not on value: "123" does not find a line with "00000123".
int FrmTransferencia::FindLine() const
{
    for (int i = 0; i < LstProdutos.listCount(); ++i)
        if (lineCode(LstProdutos.list(i)) == TxtCodigo.text())
            return i;
    return -1;
}

// --- Screen states ---------------------------------------------------------------------

void FrmTransferencia::SetEntryFieldsEnabled(bool on)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TxtDe, &CmdDe, &TxtPara, &CmdPara, &LblDataHora,
                                                              &TxtResponsavel, &CmdResponsavel, &OptSaida,
                                                              &OptEntrada, &TxtCodigo, &CmdProduto, &TxtNome,
                                                              &TxtQuantidade})
        c->setEnabled(on);
}

// Returns the screen to an empty, editable exit dated now. The number box is not touched, so a
// caller that wants another number there must see to it. Dropping shown_ matters as much as
// clearing the boxes: Excluir and Imprimir would otherwise compare the database with a transfer
// that is no longer on the screen.
void FrmTransferencia::ClearTransfer()
{
    TxtDe.setText("");
    LblDescEmpresaDe.setCaption("");
    TxtPara.setText("");
    LblDescEmpresaPara.setCaption("");
    LblDataHora.setCaption(now());
    TxtResponsavel.setText("");
    OptSaida.setValue(true);
    TxtCodigo.setText("");
    TxtNome.setText("");
    LblQuantidade.setCaption("");
    TxtQuantidade.setText("");
    LstProdutos.clear();
    SetEntryFieldsEnabled(true);
    CmdBaixar.setEnabled(true);
    CmdExcluir.setEnabled(false);
    CmdImprimir.setEnabled(false);
    LblQuantidade.setHint("Descrição da quantidade atual em estoque.");
    shown_.clear();
    heldCode_.clear();
}

void FrmTransferencia::ClearTransferAndFocus()
{
    ClearTransfer();
    TxtControle.setFocus();
}

void FrmTransferencia::ListaProdutos()
{
    db::Recordset items = core::AppDatabase.openQuery(
        "SELECT Produto, DescProduto, Atual, Transferido FROM TransferenciaItens WHERE Codigo = ? "
        "ORDER BY DescProduto",
        {rt::Value(TxtControle.text())});
    for (; !items.eof(); items.moveNext()) {
        const std::string code = text(items, "Produto");
        // The code is brought to eight digits, so 123 is listed as "00000123" and fills its column
        // exactly. A missing code is left empty, because formatting it would make it look like a
        // real one.
        LstProdutos.addItem(itemLine(code.empty() ? code : rt::Format(rt::Value(code), "00000000"),
                                     text(items, "DescProduto"), rt::Format(items.field("Transferido"), "##,##0"),
                                     rt::Format(items.field("Atual"), "##,##0")));
    }
}

// Shows the transfer on which Transferencia_ stands, so the caller must have found it with a seek
// first. The number box is filled before the rest because both the snapshot and ListaProdutos
// select by its text.
void FrmTransferencia::MostraDados()
{
    TxtControle.setText(rt::Format(Transferencia_.field("Codigo"), "000000"));
    TxtDe.setText(rt::Format(Transferencia_.field("De"), "000"));
    LblDescEmpresaDe.setCaption(text(Transferencia_, "DescDe"));
    TxtPara.setText(rt::Format(Transferencia_.field("Para"), "000"));
    LblDescEmpresaPara.setCaption(text(Transferencia_, "DescPara"));
    LblDataHora.setCaption(rt::Format(Transferencia_.field("Data"), "dd/mm/yyyy hh:mm"));
    TxtResponsavel.setText(text(Transferencia_, "Responsavel"));
    OptSaida.setValue(Transferencia_.field("OptSaida").toBool());
    OptEntrada.setValue(Transferencia_.field("OptEntrada").toBool());
    // Keeps what the screen is about to show, for Excluir and Imprimir to compare later. The left
    // join still gives a row for a transfer without items, and the fixed ordering keeps the same
    // data from looking changed merely because its rows came back in another order.
    shown_.read(core::AppDatabase,
                "SELECT t.De, t.Para, t.Data, t.Responsavel, t.OptSaida, t.OptEntrada, i.Produto, i.Transferido "
                "FROM Transferencia t LEFT JOIN TransferenciaItens i ON i.Codigo = t.Codigo WHERE t.Codigo = ? "
                "ORDER BY i.Produto, i.Transferido",
                {rt::Value(TxtControle.text())});
    ListaProdutos();
    SetEntryFieldsEnabled(false);
    CmdBaixar.setEnabled(false);
    CmdExcluir.setEnabled(true);
    CmdImprimir.setEnabled(true);
    LblQuantidade.setHint("Quantidade em estoque antes desta transferência.");
}

// --- Saving ---------------------------------------------------------------------------------

void FrmTransferencia::Gravar()
{
    ui::DoEvents();
    std::function<void()> giveBack;
    if (!Correction.settle(giveBack))
        return;
    const std::pair<ui::Control*, const char*> checks[] = {
        {&TxtDe, "Por favor, selecione a empresa remetente dos produtos."},
        {&TxtPara, "Por favor, selecione a empresa destinatária dos produtos."},
        {&TxtResponsavel, "Por favor, selecione o usuário responsável pela transferência."},
    };
    for (auto [box, message] : checks) {
        // The cast holds because the three controls in the table are text boxes. A control of
        // another kind added there would give a null pointer here.
        if (!dynamic_cast<ui::TextBox*>(box)->text().empty())
            continue;
        say(64, message);
        box->setFocus();
        return;
    }
    if (LstProdutos.listCount() == 0) {
        say(64, "Por favor, inclua algum produto na transferência.");
        TxtCodigo.setFocus();
        return;
    }
    say(36, "Você deseja realmente gravar esta TRANSFERÊNCIA?");
    // Declining the question does more than stop the save: the whole transfer typed so far is
    // cleared.
    if (core::MessageAnswer != 6) {
        ClearTransferAndFocus();
        return;
    }
    // Without consent only the responsible user is emptied. The companies and the products stay,
    // so the clerk can name someone else and press again.
    if (!core::AskConsent(TransferConsent, TxtResponsavel.text()).accepted) {
        TxtResponsavel.setText("");
        TxtResponsavel.setFocus();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    const bool saved = SaveTransfer();
    ui::setMousePointer(ui::MousePointer::Default);
    // Nothing of a transfer that was not saved is stored: it stays on the
    // screen for another try, a correction of its row waiting as before the
    // press, for Gravar again to ask about again.
    if (!saved) {
        giveBack();
        return;
    }
    // Stored: the printout and the next number read for the cleared screen
    // are no part of it, and a failure there is said as the screen's.
    core::ShowAfterStoredWrite([this] {
        // The printing has to come before the clearing, because Imprimir selects the transfer by
        // the number still in the box.
        say(36, "Deseja imprimir a transferência agora?");
        if (core::MessageAnswer == 6)
            Imprimir();
        ClearTransferAndFocus();
    });
}

// Writes header, items and stock in a single transaction, and returns true only once it is
// committed. A product short of stock ends the attempt with false at once. A database error offers
// another try, and each turn of the loop starts over with a new transaction, a new check of the
// number and the list read from its first line. The screen must therefore stay as it was until
// this returns.
bool FrmTransferencia::SaveTransfer()
{
    const bool exit = OptSaida.value();
    for (;;) {
        std::string renumbered;
        try {
            db::Transaction transaction(core::AppDatabase);
            // Read under the write lock: a number stored meanwhile by another
            // workstation, or issued once to a transfer deleted since, is not
            // this one's.
            const long long issued = core::HighestCode(core::AppDatabase, TransferSeries, "Transferencia", "Codigo");
            // If the box shows 000120 and 120 has been issued meanwhile, 120 <= 120 holds and the
            // transfer becomes 000121. If the highest issued number is still 119, it keeps 000120.
            if (rt::Val(TxtControle.text()) <= static_cast<double>(issued)) {
                renumbered = rt::Format(rt::Value(NextTransferCode()), "000000");
                // The flag is up just for this assignment, so that code reacting to the number box
                // can tell a renumbering from a number typed by the clerk.
                renumbering_ = true;
                TxtControle.setText(renumbered);
                renumbering_ = false;
            }
            const std::string number = TxtControle.text();
            Transferencia_.addNew();
            Transferencia_.set("Codigo", rt::Value(number));
            Transferencia_.set("De", rt::Value(TxtDe.text()));
            Transferencia_.set("DescDe", rt::Value(LblDescEmpresaDe.caption()));
            Transferencia_.set("Para", rt::Value(TxtPara.text()));
            Transferencia_.set("DescPara", rt::Value(LblDescEmpresaPara.caption()));
            Transferencia_.set("Data", rt::Value(rt::clock().now()));
            Transferencia_.set("Responsavel", rt::Value(TxtResponsavel.text()));
            Transferencia_.set("OptSaida", rt::Value(OptSaida.value()));
            Transferencia_.set("OptEntrada", rt::Value(OptEntrada.value()));
            Transferencia_.update();
            // Marked inside the transaction, so that the number counts as issued only if the
            // transfer itself is stored.
            core::MarkCodeIssued(core::AppDatabase, TransferSeries, number);

            // Read once before the loop, so that a save running past midnight still gives its
            // items the same date.
            const std::string day = today();
            for (int i = 0; i < LstProdutos.listCount(); ++i) {
                const std::string& line = LstProdutos.list(i);
                const std::string code = lineCode(line);
                Produto_.seek("=", {rt::Value(code)});
                // The product's present name is preferred. The description in the line is cut to
                // 40 characters and serves only when the product is no longer found.
                const std::string description = Produto_.noMatch() ? lineDescription(line) : text(Produto_, "Produto");
                const std::string quantityText = lineQuantity(line);
                TransferenciaItens_.addNew();
                TransferenciaItens_.set("Codigo", rt::Value(number));
                // Stored in eight digits because Excluir later matches this text with
                // EstoqueAtual.Codigo to find the stock to put back.
                TransferenciaItens_.set("Produto", rt::Value(rt::Format(rt::Value(code), "00000000")));
                TransferenciaItens_.set("DescProduto", rt::Value(description));
                // This is the stock as it was when the line was made, kept for showing the
                // transfer again. The arithmetic below does not use it, but reads the stock table.
                TransferenciaItens_.set("Atual", amountOrNull(lineStock(line)));
                TransferenciaItens_.set("Transferido", amountOrNull(quantityText));
                TransferenciaItens_.update();

                // AtualizacaoEstoque: the item's stock, from the value stored now.
                if (!seekStock(code) || !rt::IsNumeric(quantityText))
                    continue;
                const rt::Value storedValue = EstoqueAtual_.field("Atual");
                // A stored stock that is not numeric counts as zero: an entry of 5 then gives 5,
                // and an exit of 5 is refused.
                const rt::Currency stored =
                    rt::IsNumeric(storedValue.toText()) ? storedValue.toCurrency() : rt::Currency();
                const rt::Currency quantity = rt::Value(quantityText).toCurrency();
                // The stock may have moved since the line was made: an exit
                // never takes a product below zero.
                if (exit && stored < quantity)
                    throw Refused{"Atenção!!! Não existe estoque para este produto.\r\n" + code + " - " + description};
                EstoqueAtual_.edit();
                EstoqueAtual_.set("Atual", rt::Value(exit ? stored - quantity : stored + quantity));
                // Only an exit leaves a date behind, in the stock row and, where the product has
                // one, in its InfoProduto record. An entry changes the amount alone.
                if (exit) {
                    EstoqueAtual_.set("DataSaida", rt::Value(day));
                    InfoProduto_.seek("=", {rt::Value(code)});
                    if (!InfoProduto_.noMatch()) {
                        InfoProduto_.edit();
                        InfoProduto_.set("datasaida", rt::Value(day));
                        InfoProduto_.update();
                    }
                }
                EstoqueAtual_.update();
            }
            transaction.commit();
            // Said only after the commit, since until then the new number belongs to no stored
            // transfer.
            if (!renumbered.empty())
                say(64, "Essa transferência foi gravada com outro código, pois já existia uma com este.\rNovo código: "
                            + renumbered + ".");
            return true;
        } catch (const Refused& refused) {
            // The exception can arrive between an addNew or edit and its update. These recordsets
            // outlive the attempt, so a half-filled record must be dropped before they are used
            // again. Cancelling can fail in its turn, and that error is ignored so that the
            // remaining recordsets are still reached and the first cause is the one reported.
            for (db::Recordset* rs : {&Transferencia_, &TransferenciaItens_, &EstoqueAtual_, &InfoProduto_}) {
                try {
                    rs->cancelUpdate();
                } catch (const db::Error&) {
                }
            }
            say(16, refused.message);
            return false;
        } catch (const db::Error& e) {
            for (db::Recordset* rs : {&Transferencia_, &TransferenciaItens_, &EstoqueAtual_, &InfoProduto_}) {
                try {
                    rs->cancelUpdate();
                } catch (const db::Error&) {
                }
            }
            // The driver's own text is used only when the error number has no message of its own.
            std::string why = core::DatabaseErrorText(e.number());
            if (why.empty())
                why = e.what();
            say(20, "ATENÇÃO!!! Ocorreu um erro na efetivação desta transferência.\r\n'" + why
                        + "'\r\nDeseja tentar novamente?");
            // An accepted retry falls through to the next turn of the loop; a refusal returns
            // false and leaves the transfer on the screen for Gravar to give back.
            if (core::MessageAnswer != 6)
                return false;
        }
    }
}

// --- Deleting and printing ---------------------------------------------------------------------

void FrmTransferencia::Excluir()
{
    ui::DoEvents();
    const std::string number = TxtControle.text();
    // An entry's goods leave again with it: every product must still have them.
    auto goodsGone = [&number] {
        // Looks for one item that blocks the deletion; no row gives Null, which means nothing
        // does. If an entry brought in 50 and only 30 are left, 30 - 50 is below zero and the
        // product is found. Exits never match, since undoing them only adds stock.
        return !core::AppDatabase
                    .scalar("SELECT TransferenciaItens.Produto FROM TransferenciaItens "
                            "INNER JOIN Transferencia ON TransferenciaItens.Codigo = Transferencia.Codigo "
                            "INNER JOIN EstoqueAtual ON TransferenciaItens.Produto = EstoqueAtual.Codigo "
                            "WHERE Transferencia.OptEntrada AND (EstoqueAtual.Atual - TransferenciaItens.Transferido) < 0 "
                            "AND Transferencia.Codigo = ? LIMIT 1",
                            {rt::Value(number)})
                    .isNull();
    };
    constexpr const char* ShortOfGoods = "Atenção!!! Não é possível excluir esta TRANSFERÊNCIA, pois existe algum "
                                         "produto com estoque insuficiente para este processo.";
    if (goodsGone()) {
        say(16, ShortOfGoods);
    } else {
        say(36, "Deseja excluir esta TRANSFERÊNCIA?");
        if (core::MessageAnswer == 6) {
            bool refused = false, changed = false, deleted = false;
            {
                // The stock goes back as it came: an exit's quantities return,
                // an entry's leave again; all or nothing. The transfer and the
                // stock are read again here: another workstation may have
                // changed or deleted the transfer, or sold the goods, while
                // the question was up.
                db::Transaction transaction(core::AppDatabase);
                // Without a snapshot there is nothing to compare with, and that counts as changed,
                // so nothing is deleted. The shortage is tested only for an unchanged transfer, so
                // the two flags are never both set.
                changed = shown_.empty() || shown_.compare(core::AppDatabase) != core::ShownState::Now::Same;
                refused = !changed && goodsGone();
                if (!changed && !refused) {
                    // An exit of 30 that took the stock from 100 to 70 adds 30 and returns it to
                    // 100; an entry of 30 that made it 130 subtracts 30. The sum covers a product
                    // listed more than once. This must run before the two deletions, because it
                    // reads the quantities from the items and the direction from the transfer.
                    core::AppDatabase.execute(
                        "UPDATE EstoqueAtual SET Atual = ROUND(COALESCE(Atual, 0) + ("
                        "SELECT SUM(COALESCE(i.Transferido, 0) * CASE WHEN t.OptSaida THEN 1 ELSE -1 END) "
                        "FROM TransferenciaItens i INNER JOIN Transferencia t ON i.Codigo = t.Codigo "
                        "WHERE i.Codigo = ? AND i.Produto = EstoqueAtual.Codigo), 4) "
                        "WHERE Codigo IN (SELECT Produto FROM TransferenciaItens WHERE Codigo = ?)",
                        {rt::Value(number), rt::Value(number)});
                    core::AppDatabase.execute("DELETE FROM TransferenciaItens WHERE Codigo = ?", {rt::Value(number)});
                    core::AppDatabase.execute("DELETE FROM Transferencia WHERE Codigo = ?", {rt::Value(number)});
                    transaction.commit();
                    deleted = true;
                }
            }
            if (changed)
                core::SayEntryChangedElsewhere();
            else if (refused)
                say(16, ShortOfGoods);
            // Returns here so that the clearing after a stored deletion happens once, inside the
            // wrapper that treats a failure as the screen's and not as the deletion's.
            if (deleted)
                return core::ShowAfterStoredWrite([this] { ClearTransferAndFocus(); });
        }
    }
    ClearTransferAndFocus();
}

void FrmTransferencia::Imprimir()
{
    // The printout selects by number: a transfer deleted or changed since
    // the screen showed it is not printed as if it were the one shown.
    if (!shown_.empty() && shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
        core::SayEntryChangedElsewhere();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Impresso da Transferência de Produtos N.º " + TxtControle.text() + ".";
    vis.FileName = core::DatabaseFolder() + "Transferencia.rpt";
    vis.DataFile = core::AppDatabase.path();
    // The report picks its record by this formula, and the number is passed as quoted text, just
    // as the box holds it.
    vis.SelectionFormula = "{Transferencia.Codigo} = " + report::Formula::quote(TxtControle.text());
    vis.Visualizar();
    ui::setMousePointer(ui::MousePointer::Default);
}

// Clears in two degrees. While a new transfer has a product in the code box or in the list, only
// the product row is emptied and the header and the listed products stay. In other cases, such as
// a stored transfer on show, the whole screen is cleared. An unsettled correction stops both.
void FrmTransferencia::Limpar()
{
    if (!Correction.settle())
        return;
    heldCode_.clear();
    if (newMode() && (!TxtCodigo.text().empty() || LstProdutos.listCount() > 0)) {
        TxtCodigo.setText("");
        LblQuantidade.setCaption("");
        TxtQuantidade.setText("");
        TxtCodigo.setFocus();
        return;
    }
    ClearTransferAndFocus();
}

// --- Pickers --------------------------------------------------------------------------------------

void FrmTransferencia::pickTransfer()
{
    // The picker hands its choice back through this shared variable. It is emptied beforehand so
    // that closing the picker without choosing reads as no choice, and again afterwards so that an
    // old choice is not taken for a new one. The other pickers below follow the same pattern.
    SelectedTransferCode.clear();
    ui::form<PesquisaTransferencia>().show(ui::Modal);
    const std::string number = SelectedTransferCode;
    SelectedTransferCode.clear();
    if (!number.empty()) {
        Transferencia_.setIndex("Transferencia1");
        Transferencia_.seek("=", {rt::Value(number)});
        if (!Transferencia_.noMatch()) {
            MostraDados();
            CmdLimpar.setFocus();
            return;
        }
    }
    TxtControle.setFocus();
}

// Serves both company boxes; the caller names the box, its description label and where the focus
// goes next. With no choice, or a code that is not found, the box keeps its text. The seek also
// leaves Empresa_ on the company whose short name is then shown.
void FrmTransferencia::pickCompany(ui::TextBox& box, ui::Label& description, ui::Control& next)
{
    core::SelectedCompanyCode.clear();
    ui::form<PesquisaEmpresa>().show(ui::Modal);
    const std::string code = core::SelectedCompanyCode;
    core::SelectedCompanyCode.clear();
    if (code.empty() || !seekCompany(code)) {
        box.setFocus();
        return;
    }
    box.setText(code);
    description.setCaption(text(Empresa_, "Abreviacao"));
    next.setFocus();
}

void FrmTransferencia::pickResponsible()
{
    core::SelectedUserName.clear();
    // The choice is read on the very next line, so this relies on the window being modal: the call
    // must not return before the picker is closed.
    core::OpenWindow("PesquisaUsuario");
    const std::string name = core::SelectedUserName;
    core::SelectedUserName.clear();
    if (name.empty() || !seekUser(name)) {
        TxtResponsavel.setFocus();
        return;
    }
    TxtResponsavel.setText(name);
    direction().setFocus();
}

// An exit chooses from the stock picker and an entry from the general product picker, but in both
// cases the product needs a row in the stock table to be accepted.
void FrmTransferencia::pickProduct()
{
    core::SelectedProductCode.clear();
    if (OptSaida.value())
        ui::form<PesquisaProdutoEstoque>().show(ui::Modal);
    else
        core::OpenWindow("PesquisaProduto");
    const std::string code = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    if (code.empty() || !seekStock(code)) {
        TxtCodigo.setFocus();
        return;
    }
    // The product chosen takes the row: a quantity typed over a called-back
    // line goes only as the clerk answers, never to the product chosen.
    if (!Correction.settleBeforeTaking(code))
        return;
    // Sought again so that the name and stock read below come from the chosen product's row,
    // whatever the settling did with the recordset in between.
    if (!seekStock(code)) {
        TxtCodigo.setFocus();
        return;
    }
    TxtCodigo.setText(code);
    // Raised only while the name is filled in by code, so that it is not treated as typing that
    // calls for suggestions.
    SuppressTypeAhead = 1;
    TxtNome.setText(text(EstoqueAtual_, "Produto"));
    SuppressTypeAhead = 0;
    LblQuantidade.setCaption(rt::Format(EstoqueAtual_.field("Atual"), "##,##0"));
    // The caption carries thousands dots, and Val would read "1.250" as 1.25, so they are removed
    // first. The test is on the rounded figure: a stock of 0.4 shows as "0" and counts as none. An
    // entry goes on even at zero, since it brings the goods in.
    if (rt::Val(rt::Replace(LblQuantidade.caption(), ".", "")) > 0 || OptEntrada.value()) {
        TxtQuantidade.setFocus();
        return;
    }
    say(16, "Atenção!!! Não existe estoque para este produto.");
    TxtCodigo.setText("");
    TxtCodigo.setFocus();
}

}  // namespace products
