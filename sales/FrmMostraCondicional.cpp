/*
 * Lists the stored conditional sales and, below them, the items of the one clicked. Load fills the
 * upper list; each click reads the code back from the line's text, leaves it in
 * SelectedDocumentCode and queries the items afresh. That shared code is how a choice gets out of
 * the window, and closing does not clear it. Nothing is written to the database here.
 */
#include "sales/FrmMostraCondicional.h"

#include "core/CodeText.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/FrmVenda.h"
#include "sales/DocumentNumbers.h"
#include "sales/StoredDocumentLines.h"

namespace sales {

namespace {

const bool registered =
    core::RegisterWindow("FrmMostraCondicional", [] { ui::form<FrmMostraCondicional>().show(ui::Modal); });

} // namespace

FrmMostraCondicional::FrmMostraCondicional() : ui::Form("FrmMostraCondicional")
{
    setCaption("Listagem das Vendas Condicionais Elaboradas");
    setClientSize(11400, 7000);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);
    setHintLabel(&Mensagem);
    setHint("Tela de listagem de Vendas Condicionais Elaboradas.");

    // Both lists hold plain lines of text, so their columns line up only in a fixed-width font.
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    LblAnalise.setCaption("Análise das Vendas Condicionais");
    LblAnalise.setFontBold(true);
    LblAnalise.move(240, 120, 10900, 255);
    const std::pair<ui::Label*, const char*> heads[] = {
        {&LblCodigo, "Número"}, {&LblData, "Data"}, {&LblCliente, "Cliente"}, {&LblValor, "Valor"}};
    const int headLeft[] = {240, 1000, 2240, 9600};
    for (int i = 0; i < 4; ++i) {
        heads[i].first->setCaption(heads[i].second);
        heads[i].first->move(headLeft[i], 450, 1400, 255);
    }
    LstDados.setFont(courier);
    LstDados.move(240, 720, 10900, 3000);
    LstDados.setHint("Listagem de todos as Vendas Condicionais Elaboradas.");
    LblProduto.setCaption("Produto");
    LblProduto.move(240, 3840, 1400, 255);
    LblQuantidade.setCaption("Quantidade");
    LblQuantidade.move(6000, 3840, 1400, 255);
    LblValorUnitario.setCaption("Valor Unitário");
    LblValorUnitario.move(8400, 3840, 1600, 255);
    LstDados2.setFont(courier);
    LstDados2.move(240, 4110, 10900, 2200);
    LstDados2.setHint("Listagem dos itens da condicional selecionada.");
    Mensagem.move(240, 6500, 10900, 255);

    Load = [this] {
        ui::setMousePointer(ui::MousePointer::Hourglass);
        centreOnScreen();
        FillList();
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
    // Runs the click step itself, so the code is set before the window goes. It closes only when
    // the sale screen is loaded; otherwise a double click just shows the items.
    LstDados.DblClick = [this] {
        LstDados_Click();
        if (ui::Instance<FrmVenda>::loaded())
            unload();
    };
    LstDados.GotFocus = [this] { LstDados2.setListIndex(-1); };
}

// The left join keeps a sale whose customer is not registered, with a null name. The sum is
// likewise null, not zero, for a sale without items.
void FrmMostraCondicional::FillList()
{
    LstDados.clear();
    // By number, walking CondicionalNumero: every conditional sale is
    // listed, so no sort.
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT Condicional.Codigo, Data, Cliente, Clientes.Nome AS DescCliente, "
        "(SELECT Sum(Quantidade*ValorUnitario) FROM CondicionalItens "
        "WHERE CondicionalItens.Codigo = Condicional.Codigo) AS Valor "
        "FROM Condicional LEFT JOIN Clientes ON Condicional.Cliente = Clientes.Codigo ORDER BY "
        + core::CodeNumberOrder("Condicional.Codigo"));
    // One width is taken before the first line is built and serves every line. The loop does not
    // rewind, so it needs the recordset still on its first row here.
    const std::size_t codeWidth = NumberColumnWidth(rows, "Codigo");
    for (; !rows.eof(); rows.moveNext())
        LstDados.addItem(StoredDocumentLine(rows.field("Codigo"), rows.field("Data"), rows.field("Cliente"),
                                         rows.field("DescCliente"), rows.field("Valor"), codeWidth));
}

void FrmMostraCondicional::LstDados_Click()
{
    const int i = LstDados.listIndex();
    // With no line selected, the lower list and SelectedDocumentCode keep what they had.
    if (i < 0)
        return;
    // The list keeps no separate key: the code is parsed from the displayed text, so
    // StoredDocumentLine must go on putting it first.
    const std::string number = core::LeadingCode(LstDados.list(i));
    core::SelectedDocumentCode = number;
    LstDados2.clear();
    // The left join keeps items whose product is not registered, with a null description.
    db::Recordset rows = core::AppDatabase.openQuery(
        "SELECT CondicionalItens.Produto, Produto.Produto AS DescProduto, CondicionalItens.Quantidade, "
        "CondicionalItens.ValorUnitario FROM CondicionalItens LEFT JOIN Produto "
        "ON CondicionalItens.Produto = Produto.Codigo WHERE CondicionalItens.Codigo = ? "
        "ORDER BY CondicionalItens.rowid",
        {number});
    for (; !rows.eof(); rows.moveNext())
        LstDados2.addItem(StoredItemLine(rows.field("Produto"), rows.field("DescProduto"), rows.field("Quantidade"),
                                   rows.field("ValorUnitario")));
}

} // namespace sales
