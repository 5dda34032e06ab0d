/*
 * Shows a small modal window from which the full product listing is opened in the report viewer.
 * Loading the program registers the window under its name, and the form is reached only when that
 * entry is run. The video button fills in the viewer's title, report, data file and formulas and
 * then starts it, so all of them must be set before Visualizar.
 */
#include "products/LstProduto.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

namespace {
// The constant exists for its initializer, which registers the window before anything can ask for
// it by name.
const bool registered = core::RegisterWindow("LstProduto", [] { ui::form<LstProduto>().show(ui::Modal); });
}

LstProduto::LstProduto() : ui::Form("LstProduto")
{
    setCaption("Listagem de Produtos");
    setClientSize(5400, 2100);
    setKeyPreview(true);
    LblTitulo.setCaption("Geral");
    LblTitulo.move(120, 120, 5160, 315);
    LblTitulo.setFontBold(true);
    LblInfo.setCaption("Visualiza uma listagem de todos os produtos por Ordem Alfabética.");
    LblInfo.setWordWrap(true);
    LblInfo.move(240, 600, 4920, 600);
    CmdVideo.setCaption("&Vídeo");
    CmdVideo.move(1560, 1440, 1215, 435);
    CmdVideo.setTabIndex(0);
    CmdFechar.setCaption("Fecha");
    CmdFechar.move(2880, 1440, 1215, 435);
    CmdFechar.setTabIndex(1);

    Load = [this] {
        centreOnScreen();
        // Puts back the normal pointer in case the opener left an hourglass.
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    CmdVideo.Click = [] {
        ui::setMousePointer(ui::MousePointer::ArrowHourglass);
        auto& vis = ui::form<core::VisRelatorio>();
        vis.Title = "Listagem Geral de Produtos por Ordem Alfabética.";
        vis.FileName = core::DatabaseFolder() + "LProd.rpt";
        vis.DataFile = core::AppDatabase.path();
        // Both formulas are assigned on every click, so a selection made earlier on the viewer
        // does not carry over into this listing.
        vis.SelectionFormula = "";
        vis.GroupSelectionFormula = "";
        vis.Visualizar();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    CmdFechar.MouseUp = [this](int button, int, int, int) {
        if (button == ui::Mouse::Left)
            unload();
    };
}

}  // namespace products
