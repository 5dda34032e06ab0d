/*
 * Lists the products on the open purchase invoice through the shared lookup list. The constructor
 * describes the line layout in a LookupSpec and supplies its own query in place of an index,
 * because the rows depend on the invoice open at that moment. After setup it sets the captions and
 * the wider layout.
 */
#include "products/PesquisaProdutoEntrada.h"

#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/Instance.h"
#include "products/OpenInvoice.h"

namespace products {

namespace {
const bool registered =
    core::RegisterWindow("PesquisaProdutoEntrada", [] { ui::form<PesquisaProdutoEntrada>().show(ui::Modal); });
}  // namespace

PesquisaProdutoEntrada::PesquisaProdutoEntrada() : core::LookupList("PesquisaProdutoEntrada")
{
    core::LookupSpec spec;
    spec.windowHint = "Tela de consulta de produtos da nota.";
    spec.listHint = "Listagem dos produtos da nota.";
    spec.backHint = "Volta a tela anterior.";
    spec.table = "Estoque";
    spec.first = {"produto", 50};
    spec.second = {"codigo", 0, 8};
    spec.separator = " | ";
    // The code follows 50 columns of name and the three-character separator: 50 + 3 + 1 = 54.
    spec.keyStart = 54;
    spec.keyLength = 8;
    spec.handOver = &core::SelectedProductCode;
    // Only the open invoice's lines are read; with no invoice open the list
    // stays empty.
    spec.rows = [] {
        // The invoice is looked up each time the query runs, not when the window is built. With
        // none open, an empty identity supplies the parameters, so the same statement still runs.
        // LinesWhere() and params() must agree on the number and order of the values.
        const OpenInvoice* invoice = CurrentInvoice();
        const InvoiceIdentity key = invoice ? invoice->identity() : InvoiceIdentity{};
        return core::AppDatabase.openQuery(std::string("SELECT produto, codigo FROM Estoque WHERE ")
                                               + InvoiceIdentity::LinesWhere() + " ORDER BY produto",
                                           key.params());
    };
    setup(spec, CmbProduto, CmdVoltar);

    // Wider than the family's lists: a line is 61 characters.
    setClientSize(7335, 3900);
    Label2.setCaption("Produto");
    Label2.move(150, 60, 1500, 255);
    Label3.setCaption("Código");
    Label3.move(5700, 60, 900, 255);
    CmbProduto.move(120, 330, 7095, 2820);
    CmdVoltar.move(6720, 3180, 480, 345);
    Label1.move(0, 3180, 6600, 300);
    Mensagem.move(0, 3600, 7335, 300);
}

}  // namespace products
