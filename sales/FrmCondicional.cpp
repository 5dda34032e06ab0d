#include "sales/FrmCondicional.h"

#include <optional>
#include <tuple>

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/Station.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "sales/ConditionalRemoval.h"

namespace sales {

namespace {

const bool registered = core::RegisterWindow("FrmCondicional", [] { ui::form<FrmCondicional>().show(ui::Modal); });

constexpr const char* EmptyDate = "__/__/____";

std::string Money(rt::Currency value)
{
    return rt::Format(rt::Value(value), "##,##0.00");
}

std::string Code(long number)
{
    return rt::PadCode(rt::Value(static_cast<std::int64_t>(number)), 6);
}

const std::string CR = "\r";

constexpr const char* CancelQuestion =
    "Atenção!!! Você iniciou uma condicional e não completou sua gravação. Deseja cancelar esta venda?";

constexpr const char* GoneElsewhere = "Atenção!!! Esta condicional já foi completada ou excluída em outra estação.";

// The conditional sales' numbers: each is issued once, so a number never
// comes back to a new conditional while a screen elsewhere still shows the
// old one under it.
constexpr const char* ConditionalSeries = "Condicional";

// Tells why a command on a conditional no longer stored as shown wrote nothing.
void SayStale(ConditionalNow now)
{
    if (now == ConditionalNow::Changed) {
        core::Beep();
        core::ShowMessage(16, ConditionalChangedElsewhereText);
    } else {
        core::ShowMessage(16, GoneElsewhere);
    }
}

} // namespace

std::string FrmCondicional::Retorno;
std::string FrmCondicional::FormaPagamento;
std::string FrmCondicional::Observacao;

std::string FrmCondicional::ItemLine(const std::string& code, const std::string& description)
{
    return rt::PadLeft(rt::Left(code, 8), 8) + " - " + rt::PadRight(description, 40);
}

FrmCondicional::FrmCondicional() : ui::Form("FrmCondicional")
{
    layout();
    wireHeader();
    wireItems();

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        core::OpenSystemDatabase();
        if (!AbreTabela()) {
            ui::setMousePointer(ui::MousePointer::Default);
            unload();
            return;
        }
        centreOnScreen(200);
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        ui::setMousePointer(ui::MousePointer::Default);
    };

    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape) {
            keyCode = 0;
            unload();
        } else if (TxtCodigo.hasFocus() && TxtCodigo.locked()) {
            keyCode = 0;
        }
    };

    QueryUnload = [this](int& cancel, int mode) {
        if (!LeaveConditional(mode)) {
            cancel = 1;
            if (!TxtProduto.text().empty())
                FocusIfEnabled(TxtQuantidade);
            else
                FocusIfEnabled(TxtProduto);
        }
    };

    CmdGravar.Click = [this] { CmdGravar_Click(); };
    CmdExcluir.Click = [this] { CmdExcluir_Click(); };
    CmdImprimir.Click = [this] { CmdImprimir_Click(); };
    CmdLimpar.Click = [this] { CmdLimpar_Click(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
    LstProduto.Click = [this] { LstProduto_Click(); };
    LstProduto.DblClick = [this] { LstProduto_DblClick(); };
    LstProduto.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter && LstProduto.listIndex() >= 0) {
            keyAscii = 0;
            LstProduto_DblClick();
        }
    };
}

void FrmCondicional::layout()
{
    setCaption("Vendas Condicionais");
    setClientSize(9600, 7800);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);
    setHintLabel(&Mensagem);
    setHint("Tela de venda condicional de produtos.");

    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9.75;
    int row = 240;
    auto caption = [&](ui::Label& l, const char* text) {
        l.setCaption(text);
        l.setFont(courier);
        l.move(240, row + 30, 1800, 255);
    };
    caption(Label1, "Condicional Nº:");
    TxtCodigo.move(2040, row, 900, 315);
    TxtCodigo.setMaxLength(core::LongCodeLength);
    CmdCodigo.move(2980, row, 315, 315);
    row += 420;
    caption(Label2, "Data......:");
    MovData.move(2000, row - 40, 1500, 395);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.move(2040, row, 1400, 315);
    CmdData.move(3480, row, 315, 315);
    row += 420;
    caption(Label3, "Cliente..:");
    TxtCliente.move(2040, row, 900, 315);
    TxtCliente.setMaxLength(6);
    CmdCliente.move(2980, row, 315, 315);
    TxtDescCliente.move(3360, row, 5000, 315);
    TxtDescCliente.setMaxLength(40);
    row += 420;
    caption(Label4, "Vendedor.:");
    TxtVendedor.move(2040, row, 600, 315);
    TxtVendedor.setMaxLength(3);
    CmdVendedor.move(2680, row, 315, 315);
    LblDescVendedor.move(3060, row + 30, 5000, 255);
    row += 540;
    caption(Label5, "Produto..:");
    TxtProduto.move(2040, row, 1200, 315);
    TxtProduto.setMaxLength(8);
    CmdProduto.move(3280, row, 315, 315);
    LblDescProduto.move(3660, row + 30, 5000, 255);
    row += 420;
    caption(Label6, "Quantidade:");
    TxtQuantidade.move(2040, row, 1200, 315);
    TxtQuantidade.setMaxLength(9);
    // The item's figures stand in a column of their own under the quantity,
    // each value right-aligned beside its fixed caption.
    auto figure = [&](ui::Label& captionLabel, const char* text, ui::Label& value) {
        captionLabel.setCaption(text);
        for (ui::Label* l : {&captionLabel, &value})
            l->setFont(courier);
        captionLabel.move(4800, row + 30, 1920, 255);
        value.move(6720, row + 30, 2640, 255);
        value.setAlignment(ui::Alignment::Right);
    };
    for (auto [captionLabel, text, value] :
         {std::tuple{&Label7, "Estoque Atual.:", &LblEstoque}, {&Label8, "Preço Unitário:", &LblPreco},
          {&Label9, "Quantidade....:", &LblQtde}, {&Label10, "Preço Total...:", &LblPrecoTotal}}) {
        figure(*captionLabel, text, *value);
        row += 300;
    }
    row += 180;
    LstProduto.move(240, row, 9120, 2400);
    LstProduto.setFont(courier);
    row += 2460;
    figure(Label11, "Total.........:", LblTotal);
    row += 360;
    int left = 240;
    for (auto [b, text] : {std::pair{&CmdGravar, "&Gravar"}, {&CmdExcluir, "&Excluir"}, {&CmdImprimir, "&Imprimir"},
                           {&CmdLimpar, "&Limpar"}, {&CmdFechar, "Fechar"}}) {
        b->setCaption(text);
        b->move(left, row, 1700, 420);
        left += 1840;
    }
    Mensagem.move(240, row + 540, 9120, 255);

    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &TxtData, &TxtCliente, &TxtDescCliente, &TxtVendedor, &TxtProduto, &TxtQuantidade,
             &LblDescVendedor, &LblDescProduto})
        c->setFont(courier);

    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &CmdCodigo, &TxtData, &CmdData, &TxtCliente, &CmdCliente, &TxtDescCliente, &TxtVendedor,
             &CmdVendedor, &TxtProduto, &CmdProduto, &TxtQuantidade, &LstProduto, &CmdGravar, &CmdExcluir,
             &CmdImprimir, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);

    LstProduto.setHint("Listagem dos produtos selecionados para venda condicional.");
    CmdGravar.setHint("Clique aqui p/ gravar o produto selecionado.");
    CmdExcluir.setHint("Exclui a venda condicional selecionada retornando os produtos para o estoque.");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdLimpar.setHint("Limpa todos os campos preparando a entrada de novos registros");
}

void FrmCondicional::FocusIfEnabled(ui::TextBox& box)
{
    if (box.enabled())
        box.setFocus();
}

// --- Records ---------------------------------------------------------------

bool FrmCondicional::AbreTabela()
{
    return core::OpenTablesWithRetry([this] {
        Condicional = core::AppDatabase.openTable("Condicional");
        CondicionalItens = core::AppDatabase.openTable("CondicionalItens");
        Clientes = core::AppDatabase.openTable("Clientes");
        Vendedor = core::AppDatabase.openTable("Vendedor");
        Produto = core::AppDatabase.openTable("Produto");
        EstoqueAtual = core::AppDatabase.openTable("EstoqueAtual");
        TabelaPreco = core::AppDatabase.openTable("TabelaPreco");
    });
}

long FrmCondicional::NextConditionalCode()
{
    // A read that fails reaches the caller, which says it: a number made up
    // here would be proposed as the next conditional's.
    return static_cast<long>(core::HighestCode(core::AppDatabase, ConditionalSeries, "Condicional", "Codigo")) + 1;
}

bool FrmCondicional::SaveConditionalItem()
{
    // A conditional already stored from this screen keeps the number it was
    // stored under, whatever the number box was given since.
    std::string number = ConditionalStarted ? ShownConditionalNumber(shown_) : TxtCodigo.text();
    for (;;) {
        bool taken = false;
        bool used = false;
        ConditionalNow stale = ConditionalNow::AsShown;
        try {
            // Header and item together: a failure must not leave an item
            // without its header, nor a header for an item never stored.
            // A new conditional's day, when the window filled it, is the
            // day it is stored on (a window left open overnight).
            if (!ConditionalStarted)
                ConditionalDay.followTheDay();
            db::Transaction transaction(core::AppDatabase);
            const rt::Value date = core::TextToDateOrNull(TxtData.text());
            const db::Params header{date, TxtCliente.text(), TxtDescCliente.text(), TxtVendedor.text(),
                                    LblDescVendedor.caption(), number};
            if (ConditionalStarted) {
                // Completed elsewhere, its goods are out of stock: turned back
                // into an unfinished one here, a cancel would delete it without
                // bringing them back. Removed elsewhere, the item would be left
                // without its header; changed there, this screen's header and
                // item would be written over what it never showed.
                stale = ConditionalAsShown(shown_);
                if (stale == ConditionalNow::AsShown)
                    core::AppDatabase.execute("UPDATE Condicional SET Data = ?, Cliente = ?, DescCliente = ?, "
                                              "Vendedor = ?, DescVendedor = ?, Completada = 0 WHERE Codigo = ?",
                                              header);
            } else {
                // A new conditional sale reserves its number by storing its
                // header: another workstation offered the same number stores
                // its own under the next one instead of joining this one. A
                // number issued before, though no longer stored, is not given
                // again: a screen elsewhere may still show the conditional
                // that had it.
                // Read under the write lock, which no other workstation's
                // new conditional can pass until this one is stored or undone.
                const long long issued =
                    core::HighestCode(core::AppDatabase, ConditionalSeries, "Condicional", "Codigo");
                taken = rt::Val(number) <= static_cast<double>(issued);
                if (taken) {
                    used = core::AppDatabase.scalar("SELECT 1 FROM Condicional WHERE Codigo = ? LIMIT 1", {number})
                               .isNull();
                } else {
                    db::Params row = header;
                    row.push_back(core::StationId());
                    core::AppDatabase.execute(
                        "INSERT INTO Condicional (Data, Cliente, DescCliente, Vendedor, DescVendedor, Codigo, "
                        "Completada, Estacao) VALUES (?, ?, ?, ?, ?, ?, 0, ?)",
                        row);
                    core::MarkCodeIssued(core::AppDatabase, ConditionalSeries, number);
                }
            }
            if (!taken && stale == ConditionalNow::AsShown) {
                const rt::Value quantity = core::TextToCurrencyOr(TxtQuantidade.text(), rt::Value());
                const rt::Value price = core::TextToCurrencyOr(LblPreco.caption(), rt::Value());
                const long long itemChanged = core::AppDatabase.execute(
                    "UPDATE CondicionalItens SET DescProduto = ?, Quantidade = ?, ValorUnitario = ? "
                    "WHERE Codigo = ? AND Produto = ?",
                    {LblDescProduto.caption(), quantity, price, number, TxtProduto.text()});
                if (itemChanged == 0)
                    core::AppDatabase.execute(
                        "INSERT INTO CondicionalItens (Codigo, Produto, DescProduto, Quantidade, ValorUnitario) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {number, TxtProduto.text(), LblDescProduto.caption(), quantity, price});
                // What the screen shows from now on is what it has just stored.
                core::ShownState stored;
                ReadConditional(stored, number);
                transaction.commit();
                shown_ = std::move(stored);
                return true;
            }
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            return false;
        }
        // Told once the write lock is given back.
        if (stale != ConditionalNow::AsShown) {
            StaleConditional(stale);
            return false;
        }
        std::string next;
        try {
            next = Code(NextConditionalCode());
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            return false;
        }
        if (next == number)
            return false;
        core::ShowMessage(64, (used ? "Atenção!!! O número de condicional '" + number +
                                          "' já foi usado por uma condicional excluída."
                                    : "Atenção!!! Já existe uma condicional de número '" + number + "'.") +
                                  CR + "Esta condicional será gravada com o número '" + next + "'.");
        number = next;
        TxtCodigo.setText(number);
    }
}

void FrmCondicional::SetEntryFieldsEnabled(bool enabled)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &CmdCodigo, &TxtData, &CmdData, &TxtCliente, &TxtDescCliente, &CmdCliente, &TxtVendedor,
             &CmdVendedor, &TxtProduto, &CmdProduto, &TxtQuantidade})
        c->setEnabled(enabled);
}

ConditionalNow FrmCondicional::CancelShownConditional()
{
    // Only as it was shown: one completed elsewhere meanwhile has its goods
    // out of stock, and deleting it would never bring them back; one
    // changed there is no longer this clerk's to cancel.
    db::Transaction transaction(core::AppDatabase);
    const ConditionalNow now = ConditionalAsShown(shown_);
    if (now == ConditionalNow::AsShown) {
        const std::string number = ShownConditionalNumber(shown_);
        core::AppDatabase.execute("DELETE FROM CondicionalItens WHERE Codigo = ?", {number});
        core::AppDatabase.execute("DELETE FROM Condicional WHERE Codigo = ?", {number});
        transaction.commit();
        CancelStored = true;
    }
    return now;
}

void FrmCondicional::SayNotCancelled(ConditionalNow now)
{
    // Removed elsewhere, nothing is left to cancel: nothing to say.
    if (now == ConditionalNow::Changed
        || (now == ConditionalNow::Gone
            && !core::AppDatabase
                    .scalar("SELECT 1 FROM Condicional WHERE Codigo = ? LIMIT 1", {ShownConditionalNumber(shown_)})
                    .isNull()))
        SayStale(now);
}

bool FrmCondicional::LeaveConditional(int mode)
{
    if (!ConditionalStarted || ShownCompleted)
        return LimpaCampos();
    // The program's ending cancels nothing: the conditional stays stored,
    // reopened here at the next opening.
    if (mode == ui::UnloadMode::AppEnding)
        return guard_.letsGo(mode);
    if (core::ShowMessage(292, CancelQuestion) != 6)
        return false;
    CancelStored = false;
    ConditionalNow now = ConditionalNow::AsShown;
    // A cancel the file cannot take lets the clerk out all the same once
    // she declines to try again: the conditional is kept whole.
    guard_.closeWith([this, &now] { now = CancelShownConditional(); }, mode);
    if (!guard_.givenUp())
        core::ReportingFailures([this, now] { SayNotCancelled(now); });
    return true;
}

std::string FrmCondicional::WhatIsLeft() const
{
    const std::string number = shown_.empty() ? TxtCodigo.text() : ShownConditionalNumber(shown_);
    return "Atenção!!! A condicional nº " + number
           + " não foi completada nem cancelada. Ela continua gravada e será aberta novamente na próxima vez que "
             "a tela de Vendas Condicionais for aberta nesta estação, para ser completada ou cancelada.";
}

bool FrmCondicional::LimpaCampos()
{
    CancelStored = false;
    if (ConditionalStarted && !ShownCompleted) {
        if (core::ShowMessage(292, CancelQuestion) != 6)
            return false;
        ConditionalNow now = ConditionalNow::AsShown;
        try {
            now = CancelShownConditional();
        } catch (const db::Error& e) {
            // Nothing was cancelled: the screen stays as it was, for the
            // clerk to cancel again.
            core::ReportDatabaseFailure(e);
            return false;
        }
        SayNotCancelled(now);
    }
    ClearingScreen = true;
    TxtCodigo.setText("");
    TxtCodigo.setLocked(false);
    TxtData.setText(EmptyDate);
    ConditionalDay.forget();
    TxtCliente.setText("");
    TxtDescCliente.setText("");
    TxtVendedor.setText("");
    LblDescVendedor.setCaption("");
    TxtProduto.setText("");
    LblDescProduto.setCaption("");
    TxtQuantidade.setText("");
    LblTotal.setCaption("");
    LblTotal.setTag("");
    LstProduto.clear();
    ClearingScreen = false;
    SetEntryFieldsEnabled(true);
    CmdGravar.setEnabled(true);
    CmdExcluir.setEnabled(false);
    CmdImprimir.setEnabled(false);
    StoredShown = false;
    ShownCompleted = false;
    ConditionalStarted = false;
    shown_.clear();
    return true;
}

void FrmCondicional::FillItemList()
{
    // The items as read with the header, so that the list is what every
    // command decides on.
    LstProduto.clear();
    for (std::size_t row = 0; row < shown_.rows(); ++row)
        if (!shown_.value("Produto", row).isNull())
            LstProduto.addItem(
                ItemLine(shown_.value("Produto", row).toText(), shown_.value("DescProduto", row).toText()));
}

rt::Currency FrmCondicional::ConditionalTotal()
{
    rt::Currency total;
    for (std::size_t row = 0; row < shown_.rows(); ++row)
        total += shown_.value("Quantidade", row).toCurrency() * shown_.value("ValorUnitario", row).toCurrency();
    return total;
}

void FrmCondicional::ShowTotal()
{
    const rt::Currency total = ConditionalTotal();
    LblTotal.setTag(Money(total));
    LblTotal.setCaption(total > rt::Currency() ? Money(total) : "");
}

bool FrmCondicional::MostraDados()
{
    // Header and items in one read: what the screen shows is what its
    // commands compare with the stored rows before they write.
    core::ShownState read;
    // Another clerk is still adding to it: shown here, its cancel would
    // delete it under her and its completion would take her goods out.
    bool elsewhere = false;
    try {
        ReadConditional(read, Condicional.field("Codigo").toText());
        elsewhere = !ClaimShownConditional(read);
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return false;
    }
    if (elsewhere) {
        core::ShowMessage(16, EnteredElsewhereText);
        return false;
    }
    if (read.empty())
        return false;
    shown_ = std::move(read);
    const rt::Value date = shown_.value("Data");
    TxtCodigo.setText(rt::PadCode(shown_.value("Codigo"), 6));
    TxtData.setText(date.isNull() ? EmptyDate : rt::Format(date, "dd/mm/yyyy"));
    ConditionalDay.forget();
    TxtCliente.setText(rt::PadCode(shown_.value("Cliente"), 6));
    TxtDescCliente.setText(shown_.value("DescCliente").toText());
    TxtVendedor.setText(rt::PadCode(shown_.value("Vendedor"), 3));
    LblDescVendedor.setCaption(shown_.value("DescVendedor").toText());
    FillItemList();
    ShowTotal();
    StoredShown = true;
    ConditionalStarted = true;
    ShownCompleted = shown_.value("Completada").toBool();
    if (ShownCompleted) {
        SetEntryFieldsEnabled(false);
        CmdExcluir.setEnabled(true);
        CmdImprimir.setEnabled(true);
        // Completing twice would take the goods out of stock a second time.
        CmdGravar.setEnabled(false);
    } else {
        CmdExcluir.setEnabled(false);
        CmdImprimir.setEnabled(false);
        CmdGravar.setEnabled(true);
    }
    return true;
}

bool FrmCondicional::FindUnfinishedConditional()
{
    // Only this workstation's: another clerk's conditional sale being
    // entered at the same time is theirs to finish or cancel. The oldest
    // first, by number.
    // One a program of this station left when it ended (a crash) is reopened
    // here too, once no conditional of this program's own is waiting.
    rt::Value number = core::AppDatabase.scalar(
        "SELECT Codigo FROM Condicional WHERE Completada = 0 AND Estacao = ? ORDER BY "
            + core::CodeNumberOrder("Codigo") + " LIMIT 1",
        {core::StationId()});
    if (number.isNull()) {
        db::Recordset left = core::AppDatabase.openQuery(
            "SELECT Codigo, Estacao FROM Condicional WHERE Completada = 0 AND Estacao <> '' ORDER BY "
            + core::CodeNumberOrder("Codigo"));
        for (; !left.eof() && number.isNull(); left.moveNext())
            if (core::OwnedHere(left.field("Estacao").toText()))
                number = left.field("Codigo");
    }
    if (number.isNull() || !SeekConditional(number.toText()) || !MostraDados())
        return false;
    TxtCodigo.setLocked(true);
    return true;
}

bool FrmCondicional::SeekConditional(const std::string& number)
{
    Condicional.setIndex("Condicional1");
    Condicional.seek("=", {number});
    return !Condicional.noMatch();
}

FrmCondicional::Completion FrmCondicional::CompleteConditional()
{
    const std::string number = ShownConditionalNumber(shown_);
    std::string product;
    std::string productName;
    ConditionalNow stale = ConditionalNow::AsShown;
    bool formGone = false;
    try {
        // Checked and written in one transaction: a second completion, stock
        // taken meanwhile by another workstation, or a payment form deleted
        // there while the closing dialog was open, is refused instead of
        // taking the goods out twice or below what is there, or storing a
        // form no longer registered.
        db::Transaction transaction(core::AppDatabase);
        stale = ConditionalAsShown(shown_);
        if (stale != ConditionalNow::AsShown) {
            // Said below, once the write lock is given back.
        } else if (core::AppDatabase
                       .scalar("SELECT COUNT(*) FROM Pagamento WHERE Codigo = ?", {FormaPagamento})
                       .toInt() == 0) {
            formGone = true;
        } else {
            db::Recordset lacking = core::AppDatabase.openQuery(
                "SELECT CondicionalItens.Produto, CondicionalItens.DescProduto FROM CondicionalItens "
                "JOIN EstoqueAtual ON EstoqueAtual.Codigo = CondicionalItens.Produto "
                "WHERE CondicionalItens.Codigo = ? AND COALESCE(EstoqueAtual.Atual, 0) - "
                "COALESCE(CondicionalItens.Quantidade, 0) < 0 ORDER BY CondicionalItens.rowid",
                {number});
            if (!lacking.eof()) {
                product = lacking.field("Produto").toText();
                productName = lacking.field("DescProduto").toText();
            } else {
                core::AppDatabase.execute(
                    "UPDATE EstoqueAtual SET Atual = COALESCE(Atual, 0) - "
                    "(SELECT SUM(COALESCE(Quantidade, 0)) FROM CondicionalItens WHERE CondicionalItens.Codigo = ? "
                    "AND CondicionalItens.Produto = EstoqueAtual.Codigo) "
                    "WHERE Codigo IN (SELECT Produto FROM CondicionalItens WHERE Codigo = ?)",
                    {number, number});
                core::AppDatabase.execute(
                    "UPDATE Condicional SET FormaPagamento = ?, Observacao = ?, Completada = 1 WHERE Codigo = ?",
                    {FormaPagamento, Observacao, number});
                transaction.commit();
                ShownCompleted = true;
                return Completion::Stored;
            }
        }
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        FocusIfEnabled(TxtProduto);
        return Completion::Failed;
    }
    if (formGone) {
        core::ShowMessage(16, "Atenção!!! Esta forma de pagamento não está cadastrada.");
        FocusIfEnabled(TxtProduto);
        return Completion::Refused;
    }
    if (stale != ConditionalNow::AsShown) {
        // Completed, removed or changed elsewhere: nothing here is to be
        // cancelled.
        ShownCompleted = true;
        SayStale(stale);
        return Completion::Refused;
    }
    core::ShowMessage(16, "Atenção!!! O produto \"" + product + " - " + productName +
                              "\" não tem estoque suficiente para esta venda condicional.");
    for (int i = 0; i < LstProduto.listCount(); ++i) {
        if (rt::Trim(rt::Left(LstProduto.list(i), 8)) == rt::Trim(product)) {
            LstProduto.setListIndex(i);
            LstProduto_Click();
            break;
        }
    }
    FocusIfEnabled(TxtProduto);
    return Completion::Refused;
}

void FrmCondicional::StaleConditional(ConditionalNow now)
{
    // Nothing of what the screen shows is left here to change or to cancel.
    // This workstation's unfinished one comes back, as it stands now, once
    // the number box has the focus.
    ShownCompleted = true;
    SayStale(now);
    if (LimpaCampos())
        TxtCodigo.setFocus();
}

// --- Actions ---------------------------------------------------------------

void FrmCondicional::CmdGravar_Click()
{
    auto refuse = [](const char* text, ui::Control& focus) {
        core::ShowMessage(64, text);
        if (focus.usable())
            focus.setFocus();
    };
    if (TxtCodigo.text().empty())
        return refuse("Por favor, preencha o campo referente ao código da condicional.", TxtCodigo);
    if (TxtData.text() == EmptyDate)
        return refuse("Por favor, preencha o campo referente a data da condicional.", TxtData);
    if (TxtCliente.text().empty())
        return refuse("Por favor, preencha o campo referente ao cliente da condicional.", TxtCliente);
    if (TxtVendedor.text().empty())
        return refuse("Por favor, preencha o campo referente ao vendedor da condicional.", TxtVendedor);
    if (LstProduto.listCount() == 0)
        return refuse("Por favor, insira algum produto nesta condicional.", TxtProduto);
    if (ShownCompleted)
        return;
    // An item's quantity typed over and not yet put back is never completed
    // at its old figure without a word. Stored by Yes, one write per click:
    // the completion is the next Gravar.
    correctionStored_ = false;
    if (!Correction.settle() || correctionStored_)
        return;

    TxtProduto.setText("");
    core::OpenWindow("FrmFechaCondicional");
    if (Retorno == "Finalizado") {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        // A failed write was said and leaves the screen as it stands: the
        // clerk tries again, never led from it into cancelling the sale.
        const Completion completion = CompleteConditional();
        const auto clear = [this] {
            if (LimpaCampos())
                TxtCodigo.setFocus();
        };
        // Completed: a failure to read the screen that follows is no failure
        // of the completion, which done again would take the goods out twice.
        if (completion == Completion::Stored)
            core::ShowAfterStoredWrite(clear);
        else if (completion == Completion::Refused)
            clear();
    } else {
        FocusIfEnabled(TxtProduto);
    }
    Retorno.clear();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmCondicional::CmdExcluir_Click()
{
    const std::string number = ShownConditionalNumber(shown_);
    const std::string product = TxtProduto.text();
    const char* question = product.empty() ? "Atenção!!! Deseja excluir esta condicional?"
                                           : "Atenção!!! Deseja excluir este item da condicional?";
    // Answered No, nothing is removed and the conditional stays shown.
    if (core::ShowMessage(36, question) != 6)
        return;
    bool stored = false;
    bool failed = false;
    ConditionalNow now = ConditionalNow::AsShown;
    try {
        // Only the completed one as shown here: removed elsewhere
        // meanwhile, its goods are back already; changed there, the
        // goods to bring back are no longer those the clerk saw.
        db::Transaction transaction(core::AppDatabase);
        now = ConditionalAsShown(shown_);
        if (now == ConditionalNow::AsShown && ShownCompleted) {
            if (product.empty()) {
                RemoveConditionalSale(shown_);
            } else {
                core::AppDatabase.execute(
                    "UPDATE EstoqueAtual SET Atual = COALESCE(Atual, 0) + "
                    "(SELECT COALESCE(Quantidade, 0) FROM CondicionalItens WHERE Codigo = ? AND Produto = ?) "
                    "WHERE Codigo = ? AND EXISTS "
                    "(SELECT 1 FROM CondicionalItens WHERE Codigo = ? AND Produto = ?)",
                    {number, product, product, number, product});
                core::AppDatabase.execute("DELETE FROM CondicionalItens WHERE Codigo = ? AND Produto = ?",
                                          {number, product});
            }
            transaction.commit();
            stored = true;
        }
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        failed = true;
    }
    if (now != ConditionalNow::AsShown)
        SayStale(now);
    // A removal that failed removed nothing: the conditional stays shown,
    // for the clerk to remove it again.
    if (failed)
        return;
    const auto clear = [this] {
        LimpaCampos();
        TxtCodigo.setFocus();
    };
    if (stored)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

void FrmCondicional::CmdImprimir_Click()
{
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    auto& host = ui::form<core::VisRelatorio>();
    host.Title = "Condicional N.º " + TxtCodigo.text() + ".";
    host.FileName = core::DatabaseFolder() + "Condicional.rpt";
    host.DataFile = core::AppDatabase.path();
    host.SelectionFormula = "{Condicional.Codigo} = " + report::Formula::quote(TxtCodigo.text());
    host.Visualizar();
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmCondicional::CmdLimpar_Click()
{
    // Its first step empties the item's row: a correction waiting there goes
    // only as the clerk answers.
    if (Correction.pending()) {
        if (Correction.settle()) {
            TxtProduto.setText("");
            FocusIfEnabled(TxtProduto);
        }
        return;
    }
    if (!TxtProduto.text().empty() && TxtProduto.enabled()) {
        TxtProduto.setText("");
        TxtProduto.setFocus();
        return;
    }
    if (!LimpaCampos()) {
        FocusIfEnabled(TxtProduto);
        return;
    }
    // A cancelled conditional is gone for good: the number box's read that
    // follows, failing, is no failure of the cancel.
    if (CancelStored)
        core::ShowAfterStoredWrite([this] { TxtCodigo.setFocus(); });
    else
        TxtCodigo.setFocus();
}

void FrmCondicional::LstProduto_Click()
{
    const int i = LstProduto.listIndex();
    if (i < 0)
        return;
    // Another item called back over a correction not yet put back: the clerk
    // says first what becomes of it; the item chosen then comes.
    if (!Correction.settleBeforeCalling(LstProduto, i, rt::Trim(rt::Left(LstProduto.list(i), 8))))
        return;
    const std::string line = LstProduto.list(i);
    TxtProduto.setText(rt::Trim(rt::Left(line, 8)));
    LblDescProduto.setCaption(rt::Trim(rt::Right(line, 40)));
    VerificaProduto();
}

void FrmCondicional::LstProduto_DblClick()
{
    if (StoredShown && ShownCompleted)
        return;
    // One item is removed, from the file and the screen alike: the line shown
    // chosen, whatever the product box was given since.
    const int line = LstProduto.listIndex();
    if (line < 0 || !ConditionalStarted)
        return;
    const std::string product = rt::Trim(rt::Left(LstProduto.list(line), 8));
    bool shown = false;
    for (std::size_t row = 0; row < shown_.rows() && !shown; ++row)
        shown = shown_.value("Produto", row).toText() == product;
    if (!shown)
        return;
    if (core::ShowMessage(36, "Deseja retirar este produto desta condicional?") != 6)
        return;
    ConditionalNow now = ConditionalNow::AsShown;
    try {
        // Completed elsewhere since it was shown, the item's goods are out of
        // stock: removing it would leave them out for good.
        db::Transaction transaction(core::AppDatabase);
        now = ConditionalAsShown(shown_);
        if (now == ConditionalNow::AsShown) {
            const std::string number = ShownConditionalNumber(shown_);
            core::AppDatabase.execute("DELETE FROM CondicionalItens WHERE Codigo = ? AND Produto = ?",
                                      {number, product});
            core::ShownState stored;
            ReadConditional(stored, number);
            transaction.commit();
            shown_ = std::move(stored);
        }
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return;
    }
    if (now != ConditionalNow::AsShown) {
        StaleConditional(now);
        return;
    }
    // The list shows what is stored now.
    FillItemList();
    ShowTotal();
    CmdLimpar_Click();
}

} // namespace sales
