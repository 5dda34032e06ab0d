/*
 * Fills a modal list with completed conditionals and passes the chosen code back through a global.
 * Load runs the query and turns each record into one padded line with ConditionalLine; pick later
 * reads the code back from the start of that text, so the choice depends on the line's layout.
 */
#include "sales/PesquisaCondicional.h"

#include "core/CodeText.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "sales/DocumentNumbers.h"

namespace sales {

namespace {

// Initialised at program start, which registers the opener under its name; the form itself is
// fetched only when the opener runs.
const bool registered =
    core::RegisterWindow("PesquisaCondicional", [] { ui::form<PesquisaCondicional>().show(ui::Modal); });

std::string Shown(const rt::Value& value, const char* pattern)
{
    return value.isNull() ? std::string() : rt::Format(value, pattern);
}

} // namespace

std::string PesquisaCondicional::ConditionalLine(const rt::Value& code, const rt::Value& date,
                                                 const rt::Value& customer, const rt::Value& storedName,
                                                 const rt::Value& total, std::size_t codeWidth)
{
    // The code must stay first, because pick takes it from the head of the line. At the default
    // width the parts add up as 6+2+10+2+6+3+40+1+13 = 83.
    return rt::PadRight(rt::PadCode(code, 6), codeWidth) + "  " + rt::PadRight(Shown(date, "dd/mm/yyyy"), 10) +
           "  " + rt::PadRight(rt::PadCode(customer, 6), 6) + " - " +
           rt::PadRight(storedName.isNull() ? "" : storedName.toText(), 40) + " " +
           rt::PadLeft(Shown(total, "##,##0.00"), 13);
}

PesquisaCondicional::PesquisaCondicional() : ui::Form("PesquisaCondicional")
{
    setCaption("Tela de Consulta");
    setClientSize(10200, 5400);
    setKeyPreview(true);
    setBackColor(ui::colors::ButtonFace);
    setHintLabel(&Mensagem);
    setHint("Tela de consulta de vendas condicionais.");

    // A fixed-pitch font keeps the space-padded columns aligned.
    ui::Font courier;
    courier.name = "Courier New";
    courier.size = 9;
    const std::pair<ui::Label*, const char*> heads[] = {
        {&LblCodigo, "Código"}, {&Label1, "Data"}, {&Label2, "Cliente"}, {&Label3, "Valor Total"}};
    const int headLeft[] = {240, 1000, 2240, 8400};
    for (int i = 0; i < 4; ++i) {
        heads[i].first->setCaption(heads[i].second);
        heads[i].first->move(headLeft[i], 120, 1500, 255);
    }
    LstDocumento.setFont(courier);
    LstDocumento.move(240, 420, 9720, 4000);
    LstDocumento.setTabIndex(0);
    LstDocumento.setHint("Listagem dos registros.");
    CmdVoltar.setCaption("Voltar");
    CmdVoltar.move(8400, 4500, 1560, 420);
    CmdVoltar.setHint("Voltar a tela anterior.");
    Mensagem.move(240, 5040, 8000, 255);

    Load = [this] {
        // Sum gives Null for a conditional without items, which Shown turns into a blank. Sorting
        // by length before Codigo puts 9 ahead of 10 even when codes compare as text.
        db::Recordset rows = core::AppDatabase.openQuery(
            "SELECT *, (SELECT Sum(Quantidade*ValorUnitario) FROM CondicionalItens "
            "WHERE CondicionalItens.Codigo = Condicional.Codigo) AS Total FROM Condicional "
            "WHERE Completada = 1 ORDER BY Data DESC, DescCliente, Length(Codigo), Codigo");
        // Found before the first line is built, so that all lines share one column width.
        const std::size_t codeWidth = NumberColumnWidth(rows, "Codigo");
        for (; !rows.eof(); rows.moveNext())
            LstDocumento.addItem(ConditionalLine(rows.field("Codigo"), rows.field("Data"), rows.field("Cliente"),
                                                 rows.field("DescCliente"), rows.field("Total"), codeWidth));
        centreOnScreen();
    };
    LstDocumento.DblClick = [this] { pick(); };
    LstDocumento.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            pick();
        }
    };
    CmdVoltar.Click = [this] { unload(); };
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

void PesquisaCondicional::pick()
{
    const int i = LstDocumento.listIndex();
    // Set before unloading, so the code is in place once the modal show returns. Voltar and Escape
    // do not come through here and leave the global as it was.
    core::SelectedConditionalCode = i < 0 ? std::string() : core::LeadingCode(LstDocumento.list(i));
    unload();
}

} // namespace sales
