/*
 * Lists the stored quotes and lets one be inspected, handed over or deleted. Load fills the upper
 * list; a click runs LstDados_Click, which puts the number in core::SelectedDocumentCode and has
 * select read the quote into shown_, refresh its line and list its items below. A double click or
 * typed key goes to pick, which merely closes the window, because the click has already made the
 * choice. Deletion works from shown_, so a line has to pass through select before the question is
 * asked.
 */
#include "sales/FrmMostraOrcamento.h"

#include "core/CodeSeries.h"
#include "core/CodeText.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/FrmOrcamento.h"
#include "sales/DocumentNumbers.h"
#include "sales/StoredDocumentLines.h"

namespace sales {

namespace {

// Static initialisation registers the opener under the window's name; the form is first touched
// when the lambda is called, so registering builds no window.
const bool registered =
    core::RegisterWindow("FrmMostraOrcamento", [] { ui::form<FrmMostraOrcamento>().show(ui::Modal); });

} // namespace

FrmMostraOrcamento::FrmMostraOrcamento() : ui::Form("FrmMostraOrcamento")
{
    setCaption("Listagem dos Orçamentos Elaborados");
    setClientSize(11400, 7000);
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela de listagem de Orçamentos Elaborados.");

    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    const std::pair<ui::Label*, const char*> heads[] = {
        {&LblCodigo, "Número"}, {&LblData, "Data"}, {&LblCliente, "Cliente"}, {&LblValor, "Valor"}};
    // Runs parallel to heads: entry i is the left edge of label i, so a new column needs an entry
    // in both arrays and a higher loop bound.
    const int headLeft[] = {240, 1000, 2240, 9600};
    for (int i = 0; i < 4; ++i) {
        heads[i].first->setCaption(heads[i].second);
        heads[i].first->move(headLeft[i], 180, 1400, 255);
    }
    LstDados.setFont(courier);
    LstDados.move(240, 450, 10900, 3000);
    LstDados.setHint("Listagem de todos os Orçamentos Elaborados.");
    LblAnalise.setCaption("Análise dos Pedidos");
    LblAnalise.setFontBold(true);
    LblAnalise.move(240, 3570, 5000, 255);
    LblProduto.setCaption("Produto");
    LblProduto.move(240, 3840, 1400, 255);
    LblQuantidade.setCaption("Quantidade");
    LblQuantidade.move(6000, 3840, 1400, 255);
    LblValorUnitario.setCaption("Valor Unitário");
    LblValorUnitario.move(8400, 3840, 1600, 255);
    LstDados2.setFont(courier);
    LstDados2.move(240, 4110, 10900, 2000);
    LstDados2.setHint("Listagem dos itens do orçcamento selecionado.");
    CmdExcluir.setCaption("&Exclui Orçamento");
    CmdExcluir.move(8940, 6180, 2200, 375);
    Mensagem.move(240, 6640, 10900, 255);
    LstDados.setTabIndex(0);
    LstDados2.setTabIndex(1);
    CmdExcluir.setTabIndex(2);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        FillQuoteList();
        // Val turns the level text into a number, so the comparison is numeric: level 3 shows the
        // button, level 4 hides it.
        CmdExcluir.setVisible(rt::Val(core::UserLevel) <= 3);
        ui::setMousePointer(ui::MousePointer::Default);
    };
    // No function key is passed on from here: only Esc closes.
    KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::Escape) {
            keyCode = 0;
            unload();
        }
    };
    LstDados.Click = [this] { LstDados_Click(); };
    LstDados.DblClick = [this] { pick(); };
    LstDados.KeyPress = [this](int& keyAscii) {
        // A key already set to 0 has been used up and must not close the window. A key taken here
        // is zeroed in turn, so the list box does not act on it as well.
        if (keyAscii == 0)
            return;
        keyAscii = 0;
        pick();
    };
    // Going back to the quotes drops the item selection, so no item stays marked while another
    // quote is being chosen.
    LstDados.GotFocus = [this] { LstDados2.setListIndex(-1); };
    CmdExcluir.Click = [this] { CmdExcluir_Click(); };
}

void FrmMostraOrcamento::FillQuoteList()
{
    LstDados.clear();
    // By number, walking OrcamentoNumero: every quote is listed, so no sort.
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT Orcamento.Codigo, Data, Cliente, Clientes.Nome AS DescCliente, Total AS Valor FROM Orcamento "
        "LEFT JOIN Clientes ON Orcamento.Cliente = Clientes.Codigo ORDER BY "
        + core::CodeNumberOrder("Orcamento.Codigo"));
    // Taken from the result before the first line is built and kept in the member: select later
    // rebuilds single lines and needs the same width for them to align with the rest.
    codeWidth_ = NumberColumnWidth(rows, "Codigo");
    for (; !rows.eof(); rows.moveNext())
        LstDados.addItem(StoredDocumentLine(rows.field("Codigo"), rows.field("Data"), rows.field("Cliente"),
                                            rows.field("DescCliente"), rows.field("Valor"), codeWidth_));
}

void FrmMostraOrcamento::FillQuoteItemList(const std::string& number)
{
    LstDados2.clear();
    // Item holds two kinds of code told apart by length: eight characters take their name from
    // Produto, others from Servicos. The left joins keep an item whose code is in neither table,
    // with a null description, so the list still shows everything the quote holds.
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT Item, CASE WHEN length(Item) = 8 THEN Produto.Produto ELSE Servicos.Descricao END AS DescItem, "
        "OrcamentoItens.Quantidade, OrcamentoItens.ValorUnitario FROM (OrcamentoItens LEFT JOIN Produto "
        "ON OrcamentoItens.Item = Produto.Codigo) LEFT JOIN Servicos ON OrcamentoItens.Item = Servicos.Codigo "
        "WHERE OrcamentoItens.Codigo = ? ORDER BY OrcamentoItens.rowid",
        {number});
    for (; !rows.eof(); rows.moveNext())
        LstDados2.addItem(StoredItemLine(rows.field("Item"), rows.field("DescItem"), rows.field("Quantidade"),
                                         rows.field("ValorUnitario")));
}

void FrmMostraOrcamento::LstDados_Click()
{
    const int i = LstDados.listIndex();
    // Clearing the selection leaves index -1, as the deletion below does; there is no line to read
    // then, and the number handed over last stays as it was.
    if (i < 0)
        return;
    // The number is cut from the front of the line's own text, so StoredDocumentLine has to keep
    // it as the first column.
    const std::string number = core::LeadingCode(LstDados.list(i));
    core::SelectedDocumentCode = number;
    select(i);
}

// The quote of line i read again and kept: its line is rewritten from that
// read and its items listed, so that what is shown is what a deletion
// decides on.
void FrmMostraOrcamento::select(int i)
{
    const std::string number = core::LeadingCode(LstDados.list(i));
    shown_.read(core::AppDatabase, number);
    // A quote no longer found keeps its old line here; a deletion then learns of it through
    // compare. One that is found has its line rebuilt, and the list is touched only if the text
    // differs, for instance after its total was changed at another workstation.
    if (!shown_.empty()) {
        const core::ShownState& header = shown_.header();
        const rt::Value name = core::AppDatabase.scalar("SELECT Nome FROM Clientes WHERE Codigo = ? LIMIT 1",
                                                        {header.value("Cliente")});
        const std::string line = StoredDocumentLine(header.value("Codigo"), header.value("Data"),
                                                    header.value("Cliente"), name, header.value("Total"), codeWidth_);
        if (line != LstDados.list(i))
            LstDados.setList(i, line);
    }
    FillQuoteItemList(number);
}

// The pick is the quote selected last; only the quote screen takes it.
void FrmMostraOrcamento::pick()
{
    if (ui::Instance<FrmOrcamento>::loaded())
        unload();
}

void FrmMostraOrcamento::CmdExcluir_Click()
{
    const int i = LstDados.listIndex();
    if (i < 0) {
        core::ShowMessage(64, "Por favor, selecione um orçamento.");
        LstDados.setFocus();
        return;
    }
    // A line chosen without its click is read as the question shows it.
    if (shown_.code() != core::LeadingCode(LstDados.list(i)))
        select(i);
    if (core::ShowMessage(36, "Atenção!!! Deseja excluir este Orçamento.") == 6) {
        const std::string number = shown_.code();
        // Declared outside the try block because the outcome is needed after the transaction has
        // ended, to choose the message and to decide whether the line goes.
        auto now = core::ShownState::Now::Same;
        try {
            // Header and items go together or not at all, and only as they
            // were shown; the number stays issued, so no later quote takes it.
            db::Transaction transaction(core::AppDatabase);
            // The comparison belongs to the same transaction as the deletes, so check and deletion
            // form one unit. If the quote differs, or a statement throws, commit is not reached
            // and the stored rows stay.
            now = shown_.compare(core::AppDatabase);
            if (now == core::ShownState::Now::Same) {
                core::AppDatabase.execute("DELETE FROM Orcamento WHERE Codigo = ?", {number});
                core::AppDatabase.execute("DELETE FROM OrcamentoItens WHERE Codigo = ?", {number});
                core::MarkCodeIssued(core::AppDatabase, "Orcamento", number);
                transaction.commit();
            }
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            LstDados.setFocus();
            return;
        }
        if (now != core::ShownState::Now::Same)
            RefuseQuoteChangedElsewhere(now);
        // A quote deleted, here or elsewhere, leaves the list.
        if (now != core::ShownState::Now::Changed) {
            // Index i still points at the same quote, since select may rewrite a line but does not
            // add or remove one. Selection, items and shown_ are cleared with it, so nothing of
            // the deleted quote remains to act on.
            LstDados.removeItem(i);
            LstDados.setListIndex(-1);
            LstDados2.clear();
            shown_.clear();
        }
    }
    LstDados.setFocus();
}

} // namespace sales
