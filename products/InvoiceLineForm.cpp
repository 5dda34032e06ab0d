/*
 * Lays out the boxes of one purchase invoice line, fills and clears them, and reads that line from
 * Estoque. The table in BoxFields() ties each box to its field and drives showing, clearing and
 * alignment alike. Lookups go through CurrentInvoice(), so they see the lines of the open invoice
 * and find none without one. A derived window passes its rules to wireCodeAndName as callbacks,
 * and the code box weighs them against keptThroughCode_ and namesShown_ to decide whether the line
 * shown survives.
 */
#include "products/InvoiceLineForm.h"

#include "core/Conversions.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "platform/db/Database.h"
#include "platform/ui/Services.h"
#include "products/OpenInvoice.h"

namespace products {

const std::vector<InvoiceLineForm::BoxField>& InvoiceLineForm::BoxFields()
{
    // Built on the first call and shared by every window of this kind: the entries are pointers to
    // members, so each use binds them to its own form with this->*. A pair added here is shown,
    // cleared and aligned with no further code, but its name must be a column of Estoque.
    static const std::vector<BoxField> fields{
        {&InvoiceLineForm::TxtCodigo, "codigo"},
        {&InvoiceLineForm::TxtNome, "produto"},
        {&InvoiceLineForm::TxtUnidade, "unidade"},
        {&InvoiceLineForm::TxtQUnidade, "quantidade"},
        {&InvoiceLineForm::TxtValorUni, "valorunidade"},
        {&InvoiceLineForm::TxtDescontoP, "descontop"},
        {&InvoiceLineForm::TxtDesconto, "descontov"},
        {&InvoiceLineForm::TxtFob, "valortotal"},
        {&InvoiceLineForm::TxtIcms, "icms"},
        {&InvoiceLineForm::TxtIpi, "ipi"},
        {&InvoiceLineForm::TxtFrete, "frete"},
        {&InvoiceLineForm::TxtValor, "custoliquido"},
        {&InvoiceLineForm::TxtJurosMercado, "jurosmercado"},
        {&InvoiceLineForm::TxtDiaEstoque, "diasestoque"},
        {&InvoiceLineForm::TxtDiaMercado, "diasreceber"},
        {&InvoiceLineForm::TxtDiaVenda, "diaspagar"},
        {&InvoiceLineForm::TxtMargemDespesa, "margemdespesa"},
        {&InvoiceLineForm::TxtMargemLucro, "margemlucro"},
        {&InvoiceLineForm::TxtCustoOperacional, "custooperacional"},
        {&InvoiceLineForm::TxtIcmSaida, "icmsaida"},
        {&InvoiceLineForm::TxtValorAtacado, "valoratacado"},
        {&InvoiceLineForm::TxtValorUnitario, "valorunitario"},
    };
    return fields;
}

InvoiceLineForm::InvoiceLineForm(std::string name, const std::string& caption) : ui::Form(std::move(name))
{
    setCaption(caption);
    setClientSize(ClientWidth, 5190);
    setKeyPreview(true);
    setHintLabel(&Mensagem);

    int captionIndex = 0;
    // Each call loads the next label of the array, so a caption's index depends on the order of
    // the calls. The label sits 30 below the top it is given, while the box beside it takes that
    // top unchanged.
    auto label = [this, &captionIndex](const char* text, int left, int top, int width) {
        ui::Label& l = LblCaption.load(captionIndex++);
        l.setCaption(text);
        l.move(left, top + 30, width, 255);
    };
    label("Produto.:", 120, 120, 975);
    TxtCodigo.move(1140, 120, 1335, 315);
    TxtCodigo.setMaxLength(13);
    CmdPesquisa2.move(2520, 105, 375, 345);
    TxtNome.move(2940, 120, 6315, 315);
    TxtNome.setMaxLength(50);

    // Left column: the purchase.
    struct Row {
        const char* caption;
        ui::TextBox* box;
        bool percent;
    };
    int top = 600;
    for (const Row& r : {Row{"Unidade.:", &TxtUnidade, false}, {"Quant. p/ Un.:", &TxtQUnidade, false},
                         {"Valor Unitário.:", &TxtValorUni, false}, {"Desc:", &TxtDesconto, false},
                         {"F.O.B.:", &TxtFob, false}, {"I.C.M.S.:", &TxtIcms, true}, {"I.P.I.:", &TxtIpi, true},
                         {"Custo Liquido:", &TxtValor, false}}) {
        // Noted before label() steps the index, so it is the number this caption is about to get.
        // Produto takes 0, the five rows from Unidade to F.O.B. take 1 to 5, and I.C.M.S. and
        // I.P.I. take two each with their % signs, which leaves 10 for the net cost.
        if (r.box == &TxtValor)
            netCostCaption_ = captionIndex;
        label(r.caption, 120, top, 1455);
        r.box->move(1620, top, 1215, 315);
        if (r.percent)
            label("%", 2880, top, 195);
        // The fourth row, the discount, lands at 600 + 3 * 420 = 1860. The percent and freight
        // boxes are given that top as a plain number below, so a new step or row order must move
        // them too.
        top += 420;
    }
    // The discount is typed in money or in percent, in one of two boxes in one place.
    TxtDescontoP.move(1620, 1860, 1215, 315);
    OptR.setCaption("R$");
    OptR.move(2880, 1800, 615, 225);
    OptP.setCaption("%");
    OptP.move(2880, 2025, 615, 225);
    OptR.setValue(true);
    // The freight box lies over the discount boxes and stays hidden here. It is still in
    // BoxFields(), so it carries the line's freight without being seen.
    TxtFrete.move(1620, 1860, 1215, 315);
    TxtFrete.setVisible(false);

    // Middle column: the expense margin and the sale prices.
    top = 600;
    for (const Row& r : {Row{"Juros de Mercado:", &TxtJurosMercado, true}, {"Qt. Dias Estoque.:", &TxtDiaEstoque, false},
                         {"Qt. Dias a Receber:", &TxtDiaMercado, false}, {"Qt. Dias p/ Pagar:", &TxtDiaVenda, false},
                         {"Margem Despesa...:", &TxtMargemDespesa, true}, {"Margem Lucro:", &TxtMargemLucro, true},
                         {"Custo Operacional:", &TxtCustoOperacional, true}, {"I.C.M.S.....:", &TxtIcmSaida, true}}) {
        label(r.caption, 3600, top, 1815);
        r.box->move(5460, top, 1095, 315);
        if (r.percent)
            label("%", 6600, top, 195);
        top += 420;
    }
    LblValorAtacado.setCaption("Valor de Atacado.:");
    LblValorAtacado.move(6960, 630, 1335, 255);
    TxtValorAtacado.move(6960, 960, 1215, 315);
    label("Valor Unitário..:", 6960, 1440, 1335);
    TxtValorUnitario.move(6960, 1800, 1215, 315);

    for (const BoxField& bf : BoxFields()) {
        ui::TextBox& box = this->*bf.box;
        // The code and the name read as text from the left; the other boxes line up on the right.
        box.setAlignment(&box == &TxtCodigo || &box == &TxtNome ? ui::Alignment::Left : ui::Alignment::Right);
    }
    // Needed once, here: LimpaCampos2 passes this box over, so the 1 stands until a line is shown
    // or another quantity is typed.
    TxtQUnidade.setText("1");
    TxtDescontoP.setVisible(false);
    TxtDesconto.setVisible(false);
    Mensagem.move(0, 4890, ClientWidth, 300);
    Mensagem.setBorderStyle(1);

    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
}

void InvoiceLineForm::layOutButtons(ui::Button3D& action, const char* caption, const char* hint, ui::Button3D& clear,
                                    ui::Button3D& close)
{
    action.setCaption(caption);
    clear.setCaption("&Limpar");
    close.setCaption("Fechar");
    // The buttons start at 5520, 6810 and 8100; the last ends at 9315, just inside the client
    // width of 9390.
    int left = 5520;
    for (ui::Button3D* b : {&action, &clear, &close}) {
        b->move(left, ButtonsTop, 1215, 495);
        left += 1290;
    }
    action.setHint(hint);
    clear.setHint("Limpa os campos");
    close.setHint("Fecha a janela atual.");
    close.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
}

void InvoiceLineForm::tabThroughBoxes(ui::Button3D& action, ui::Button3D& clear, ui::Button3D& close)
{
    // Numbers run from 0 for the code box to 27 for the lookup button. The hidden freight box has
    // its place too, after the profit margin, for a window that shows it.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo, &TxtNome, &TxtUnidade, &TxtQUnidade, &TxtValorUni, &OptR, &OptP, &TxtDescontoP,
             &TxtDesconto, &TxtFob, &TxtIcms, &TxtIpi, &TxtValor, &TxtJurosMercado, &TxtDiaEstoque, &TxtDiaMercado,
             &TxtDiaVenda, &TxtMargemDespesa, &TxtMargemLucro, &TxtFrete, &TxtCustoOperacional, &TxtIcmSaida,
             &TxtValorAtacado, &TxtValorUnitario, &action, &clear, &close, &CmdPesquisa2})
        c->setTabIndex(tab++);
}

void InvoiceLineForm::wireCodeAndName(std::function<void()> clearShown, std::function<void()> codeEntered,
                                      std::function<void()> nameEntered, std::function<bool()> namesShown)
{
    // keptThroughCode_ was built with the form and looks at this member each time it asks, so
    // setting it now is enough. Left empty, it counts as no line shown.
    namesShown_ = std::move(namesShown);
    TxtCodigo.setHint("Digite aqui o código do produto.");
    TxtCodigo.GotFocus = [this, clearShown] {
        // A line that is kept has its code selected whole, so the next key typed replaces it
        // instead of adding to it.
        if (keptThroughCode_.enter())
            TxtCodigo.selectAll();
        else
            clearShown();
        core::PaintFocused(TxtCodigo);
    };
    // A click through the code of the line shown keeps it, even where the
    // box it came from sent the focus on before the click was told.
    TxtCodigo.Click = [this, clearShown] {
        // Both tests must fail before anything is cleared: the line is not being kept through the
        // box, and the box does not hold the code of the line shown.
        if (!keptThroughCode_.kept() && !(namesShown_ && namesShown_()))
            clearShown();
    };
    // The first key that changes the code of the line kept drops the line:
    // its figures are never stored under another product.
    TxtCodigo.Change = [this, clearShown] {
        if (!keptThroughCode_.changed())
            return;
        // Put aside first, because clearShown may empty the code box as well. If a kept code is
        // overtyped with 7, the line goes, the 7 is put back and the caret stands after it, ready
        // for the next digit.
        const std::string typed = TxtCodigo.text();
        clearShown();
        TxtCodigo.setText(typed);
        TxtCodigo.setSelStart(TxtCodigo.length());
    };
    TxtCodigo.LostFocus = [this] {
        keptThroughCode_.left();
        core::PaintNormal(TxtCodigo);
    };
    TxtCodigo.KeyPress = [codeEntered](int& keyAscii) {
        // Only the plain letters a to z are raised, by 32: b, 98, becomes B, 66. Digits and
        // accented letters pass as typed.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii != ui::Key::Enter)
            return;
        // Zero uses the key up before the callback runs, so the box does not handle Enter as well.
        keyAscii = 0;
        safely(codeEntered);
    };
    TxtNome.Change = [this] { core::ProperCaseAtEnd(TxtNome); };
    TxtNome.GotFocus = [this] { core::PaintFocused(TxtNome); };
    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.KeyPress = [nameEntered](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely(nameEntered);
    };
}

std::optional<db::Recordset> InvoiceLineForm::FindLine(const char* field, const std::string& value)
{
    const OpenInvoice* invoice = CurrentInvoice();
    if (!invoice)
        return std::nullopt;
    // The order matters: supplier and number fill the two marks of LinesWhere(), and the value
    // fills the third, added after them.
    db::Params params = invoice->identity().params();
    params.push_back(rt::Value(value));
    // The field name is joined into the statement, so it must come from code and never from a box;
    // the value is bound. With several matches the caller stands on whichever row the database
    // gives first.
    db::Recordset line = core::AppDatabase.openQuery(
        std::string("SELECT * FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND " + field + " = ?", params);
    if (line.eof())
        return std::nullopt;
    return line;
}

void InvoiceLineForm::KeepLine(core::ShownState& shown, const db::Recordset& line)
{
    const OpenInvoice* invoice = CurrentInvoice();
    if (!invoice) {
        // With no invoice open there is no line to keep, and what was kept for an earlier one must
        // not stay behind.
        shown.clear();
        return;
    }
    db::Params params = invoice->identity().params();
    // Only the code is taken from `line`; the row itself is read again, so what is kept is what
    // the database holds now. `line` must therefore stand on a row.
    params.push_back(line.field("codigo"));
    shown.read(core::AppDatabase,
               std::string("SELECT * FROM Estoque WHERE ") + InvoiceIdentity::LinesWhere() + " AND codigo = ?", params);
}

void InvoiceLineForm::say(int style, const std::string& message)
{
    core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

void InvoiceLineForm::mostradados3(const db::Recordset& line)
{
    // `line` must stand on a row, as one returned by FindLine does. Hidden boxes are filled too,
    // so both forms of the discount are there whichever one a window shows.
    for (const BoxField& bf : BoxFields())
        (this->*bf.box).setText(core::FieldText(line, bf.field));
}

void InvoiceLineForm::LimpaCampos2()
{
    for (const BoxField& bf : BoxFields()) {
        // Pointers to members are compared, not boxes, so the test holds for whichever window is
        // being cleared.
        if (bf.box != &InvoiceLineForm::TxtQUnidade)
            (this->*bf.box).setText("");
    }
    OptR.setValue(true);
    OptP.setValue(false);
    TxtDescontoP.setVisible(false);
    TxtDesconto.setVisible(false);
}

}  // namespace products
