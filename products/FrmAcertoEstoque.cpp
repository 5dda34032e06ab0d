/*
 * Lets a clerk adjust the stock of one product by hand, as an exit or an entry, and records the
 * adjustment beside the new stock figure. The constructor builds the screen and wires the
 * handlers, which lead from product to date, responsible user, quantity and save. Choosing a
 * product positions EstoqueAtual_, fills the labels and takes the snapshot shown_. Saving passes
 * through the checks and questions of Baixar to writeAdjustment, which compares that snapshot with
 * the database before writing. The recordsets are opened once by Load and shared by the handlers,
 * so a method that reads a current record relies on the seek made just before it.
 */
#include "products/FrmAcertoEstoque.h"

#include "core/LookupList.h"
#include "core/Consent.h"
#include "core/DateBox.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "core/QuantityBox.h"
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
#include "products/PesquisaProdutoEstoque.h"

namespace products {

namespace {
// The constant exists so that the registration runs during static initialisation; the form itself
// is first asked for when the registered function is called.
const bool registered =
    core::RegisterWindow("FrmAcertoEstoque", [] { ui::form<FrmAcertoEstoque>().show(ui::Modal); });

// What TxtData holds when its mask has no digits typed. It has to match the mask and the prompt
// character set in the constructor, or dateEmpty takes a blank box for a date.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* TooMuchOnSave = "A quantidade informada para baixa é maior que a existente em estoque.";
// The quantity box shows "###,##0" in seven characters: 999.999 at most.
constexpr core::QuantityBoxRule QuantityRule{6};

// A null field reads as an empty string, so callers can put it straight into a box or caption.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// Text that is not a number, an empty caption included, counts as zero. With an empty stock
// caption an exit of 5 is therefore compared with 0 and refused.
rt::Currency amount(const std::string& text)
{
    return rt::IsNumeric(text) ? rt::Value(text).toCurrency() : rt::Currency();
}

std::string today()
{
    return rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy");
}

// Shows the message and returns nothing: a caller that asks a question reads the reply from
// core::MessageAnswer afterwards, as Baixar does.
void say(int style, const std::string& message, bool beep)
{
    if (beep)
        core::Beep();
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

const core::ConsentCommand AdjustmentConsent{"FrmAcertoEstoque.Baixar", core::ConsentPrompt::General};

}  // namespace

// Touches no table: the recordsets are opened by Load, before the clerk can use the handlers.
// Handlers that reach the database wrap their work in safe, so a database error is reported
// instead of escaping from the event.
FrmAcertoEstoque::FrmAcertoEstoque() : ui::Form("FrmAcertoEstoque")
{
    setCaption("Acerto de Estoque");
    setClientSize(9360, 5790);
    setKeyPreview(true);
    setHint("Tela para baixa/saida do estoque.");
    setHintLabel(&Mensagem);

    OptSaida.setCaption("Saida de Produtos");
    OptSaida.move(240, 180, 2415, 255);
    OptEntrada.setCaption("Entrada de Produtos");
    OptEntrada.move(2880, 180, 2415, 255);
    OptSaida.setValue(true);
    struct Row {
        ui::Label* caption;
        const char* text;
        int top;
    };
    const Row rows[] = {{&Label1, "Código...:", 600},   {&Label2, "Produto..:", 1020}, {&Label3, "Data.....:", 1440},
                        {&Label4, "Responsável pelo Acerto.:", 1860}, {&Label5, "Grupo....:", 2280},
                        {&Label6, "Sub-Grupo:", 2700},   {&Label7, "Marca....:", 3120}, {&Label8, "Embalagem:", 3540},
                        {&Label9, "Quantidade.:", 4320}};
    // Each caption sits 30 units below its row's top to line up with the text in the box: the row
    // at 600 has its caption at 630. Label4 has the longest text and gets the wider space.
    for (const Row& r : rows) {
        r.caption->setCaption(r.text);
        r.caption->move(240, r.top + 30, r.caption == &Label4 ? 2535 : 1215, 255);
    }
    // Current stock and the adjustment side by side, each under its heading.
    Label10.setCaption("Quantidade.:");
    Label10.move(3240, 4350, 1215, 255);
    Label11.setCaption("Estoque Atual");
    Label11.move(1560, 4020, 1335, 255);
    Label11.setAlignment(ui::Alignment::Center);
    Label11.setFontBold(true);
    Label12.setCaption("Quantidade Acerto");
    Label12.move(4560, 4020, 1815, 255);
    Label12.setAlignment(ui::Alignment::Center);
    Label12.setFontBold(true);
    TxtCodigo.move(1560, 600, 1215, 315);
    TxtCodigo.setMaxLength(8);
    CmdPesquisa.move(2820, 585, 375, 345);
    TxtNome.move(1560, 1020, 6015, 315);
    TxtNome.setLocked(true);
    TxtData.setMask("##/##/####");
    TxtData.setPromptChar(U'_');
    TxtData.move(1560, 1440, 1215, 315);
    CmdCalendario2.move(2820, 1425, 375, 345);
    CmdCalendario2.setEnabled(false);
    TxtResponsavel.move(2880, 1860, 3615, 315);
    TxtResponsavel.setMaxLength(30);
    CmdPesquisa5.move(6540, 1845, 375, 345);
    // Starts at the row of Label5 and steps by 420, giving 2280, 2700, 3120 and 3540, the tops of
    // Label5 to Label8 in the table above. Moving those rows means changing both places.
    int top = 2280;
    for (auto [codeLabel, description] : {std::pair{&LblCodGrupo, &LblDescGrupo}, {&LblCodSubGrupo, &LblDescSubGrupo},
                                         {&LblMarca, &LblDescMarca}, {&LblCodEmbalagem, &LblDescEmbalagem}}) {
        codeLabel->move(1560, top, 735, 315);
        codeLabel->setBorderStyle(1);
        description->move(2400, top, 5175, 315);
        description->setBorderStyle(1);
        top += 420;
    }
    LblQuantidade.move(1560, 4320, 1335, 315);
    LblQuantidade.setBorderStyle(1);
    LblQuantidade.setFontBold(true);
    LblQuantidade.setAlignment(ui::Alignment::Right);
    TxtQuantidade.move(4800, 4320, 1335, 315);
    // Seven characters hold the largest quantity with its separator, "999.999"; QuantityRule
    // counts the six digits alone.
    TxtQuantidade.setMaxLength(7);
    TxtQuantidade.setAlignment(ui::Alignment::Right);
    CmdBaixar.setCaption("&Gravar");
    CmdLimpar.setCaption("&Limpar");
    CmdFechar.setCaption("Fechar");
    top = 600;
    for (ui::Button3D* button : {&CmdBaixar, &CmdLimpar, &CmdFechar}) {
        button->move(7920, top, 1215, 1095);
        top += 1320;
    }
    Mensagem.move(0, 5430, 9360, 300);
    Mensagem.setBorderStyle(1);
    // One counter runs through both loops: the controls the clerk uses take 0 to 12 in the order
    // of the work, and the labels follow from 13.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&OptSaida, &OptEntrada, &TxtCodigo, &CmdPesquisa, &TxtNome,
                                                              &TxtData, &CmdCalendario2, &TxtResponsavel, &CmdPesquisa5,
                                                              &TxtQuantidade, &CmdBaixar, &CmdLimpar, &CmdFechar})
        c->setTabIndex(tab++);
    for (ui::Label* label : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9,
                             &Label10, &Label11, &Label12, &LblCodGrupo, &LblDescGrupo, &LblCodSubGrupo, &LblDescSubGrupo, &LblMarca,
                             &LblDescMarca, &LblCodEmbalagem, &LblDescEmbalagem, &LblQuantidade, &Mensagem})
        label->setTabIndex(tab++);

    OptSaida.setHint("Executa saida de produtos do estoque.");
    OptEntrada.setHint("Executa entrada de produtos do estoque.");
    TxtCodigo.setHint("Digite o código do Produto.");
    CmdPesquisa.setHint("Pesquisa os produtos já cadastrados, classificados por código.");
    TxtNome.setHint("Digite aqui a descrição do produto.");
    LblDescGrupo.setHint("Descrição do Grupo.");
    LblDescSubGrupo.setHint("Descrição do Sub-Grupo.");
    LblDescEmbalagem.setHint("Descrição da Embalagem.");
    LblQuantidade.setHint("Descrição da quantidade atual em estoque.");
    TxtQuantidade.setHint("Digite aqui a quantidade que irá sair/baixar do estoque.");
    CmdBaixar.setHint("Baixa o registro que está em evidência nos campos.");
    CmdLimpar.setHint("Limpa os campos de informaçoes.");
    CmdFechar.setHint("Fecha a janela atual.");
    LblMarca.Click = [this] { Mensagem.setCaption("Descrição da marca do produto."); };

    // The system database comes first, then the tables. A failure in either closes the window;
    // OpenTables has already unloaded it when it returns false, so that branch just leaves.
    Load = [this] {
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
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        // Nothing can be saved until MostraDados has shown a product and decided whether the
        // button may be used.
        CmdBaixar.setEnabled(false);
    };
    // Key preview, set above, brings keys here before the focused control gets them, so Escape
    // closes the window from any box.
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    for (ui::OptionButton* option : {&OptSaida, &OptEntrada}) {
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                TxtCodigo.setFocus();
            }
        };
    }

    for (ui::TextBox* box : {&TxtCodigo, &TxtNome, &TxtResponsavel})
        box->GotFocus = [box] { core::PaintFocused(*box); };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        // A space is refused as the first character, so the code cannot consist of blanks that
        // would pass the empty test.
        if (keyAscii == ' ' && TxtCodigo.text().empty()) {
            keyAscii = 0;
            return;
        }
        // Letters are turned into capitals as they are typed: 'a' is 97, less 32 gives 65, 'A'.
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // Enter in an empty code box leads to the name box, where a second Enter opens the search
        // list.
        if (TxtCodigo.text().empty())
            TxtNome.setFocus();
        else
            safe([this] { checkCode(); });
    };
    // The code is looked up however the box is left, and a product found sends the focus to the
    // date. An empty box is left without a lookup.
    TxtCodigo.LostFocus = [this] {
        core::PaintNormal(TxtCodigo);
        if (!TxtCodigo.text().empty())
            safe([this] { checkCode(); });
    };
    TxtCodigo.Click = [this] { ClearAdjustment(); };
    CmdPesquisa.Click = [this] { safe([this] { Pesquisa(); }); };

    TxtNome.LostFocus = [this] { core::PaintNormal(TxtNome); };
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safe([this] { nameEnter(); });
    };
    // The name box is locked against typing, so Delete is handled here to empty it; the Change
    // handler then drops the product that went with the name.
    TxtNome.KeyDown = [this](int& keyCode, int) {
        if (keyCode == ui::Key::Delete)
            TxtNome.setText("");
    };
    TxtNome.Change = [this] {
        if (TxtNome.text().empty())
            ClearProduct();
    };

    // The boxes guard their order when they get the focus: the date and the quantity need a
    // product name, and the responsible user needs a date. A box reached too early sends the focus
    // back to the one still missing.
    TxtData.GotFocus = [this] {
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
            return;
        }
        core::PaintFocused(TxtData);
    };
    // F2 copies the date last picked in the calendar; with none picked the key does nothing here.
    TxtData.KeyDown = [this](int& keyCode, int) {
        if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
            return;
        TxtData.setText(core::SelectedCalendarDate);
        (OptSaida.value() ? OptSaida : OptEntrada).setFocus();
    };
    TxtData.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        // Today is filled in before moving on because TxtResponsavel sends the focus straight back
        // while the date is empty.
        if (dateEmpty())
            TxtData.setText(today());
        TxtResponsavel.setFocus();
    };
    TxtData.LostFocus = [this] {
        core::PaintNormal(TxtData);
        // An empty date may be left as it is; writeAdjustment stores the current day in its place.
        if (dateEmpty())
            return;
        core::LeaveDateBox(TxtData, {.span = core::DateSpan::ShopDays, .fillsFromToday = true});
    };

    TxtResponsavel.GotFocus = [this] {
        if (dateEmpty()) {
            TxtData.setFocus();
            return;
        }
        core::PaintFocused(TxtResponsavel);
    };
    TxtResponsavel.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtResponsavel.text().empty())
            keyAscii = 0;
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safe([this] { responsibleEnter(); });
    };
    // Leaving the box with an unknown user empties it without a message; the message is given on
    // the Enter path, in responsibleEnter.
    TxtResponsavel.LostFocus = [this] {
        core::PaintNormal(TxtResponsavel);
        safe([this] {
            if (TxtResponsavel.text().empty())
                return;
            Usuario_.seek("=", {rt::Value(TxtResponsavel.text())});
            if (Usuario_.noMatch())
                TxtResponsavel.setText("");
        });
    };

    // Text that stops being a number empties the whole box, not just the last character: typing
    // "x" after "12" loses the 12 as well.
    TxtQuantidade.Change = [this] {
        if (!TxtQuantidade.text().empty() && !rt::IsNumeric(TxtQuantidade.text()))
            TxtQuantidade.setText("");
    };
    TxtQuantidade.GotFocus = [this] {
        if (TxtNome.text().empty()) {
            TxtNome.setFocus();
            return;
        }
        core::PaintFocused(TxtQuantidade);
    };
    TxtQuantidade.LostFocus = [this] { core::PaintNormal(TxtQuantidade); };
    TxtQuantidade.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safe([this] { quantityEnter(); });
    };

    CmdBaixar.Click = [this] { safe([this] { Baixar(); }); };
    CmdLimpar.Click = [this] { ClearAdjustment(); };
    // Click, which the keyboard can also raise, only shows how to close; the window closes on the
    // release of the mouse button, handled below.
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
}

// Only db::Error is caught. The work stops where it threw, so boxes already changed by then keep
// their new contents.
void FrmAcertoEstoque::safe(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
    }
}

bool FrmAcertoEstoque::OpenTables()
{
    // Every recordset is assigned anew inside the lambda, so running it again starts from fresh
    // tables. A seek needs a current index, hence the four setIndex calls; AcertoEstoque_ and
    // Estoque_ are only appended to and get none.
    const bool opened = core::OpenTablesWithRetry([this] {
        Produto_ = core::AppDatabase.openTable("Produto");
        Estoque_ = core::AppDatabase.openTable("Estoque");
        InfoProduto_ = core::AppDatabase.openTable("InfoProduto");
        AcertoEstoque_ = core::AppDatabase.openTable("AcertoEstoque");
        Usuario_ = core::AppDatabase.openTable("Usuario");
        EstoqueAtual_ = core::AppDatabase.openTable("EstoqueAtual");
        EstoqueAtual_.setIndex("EstoqueAtual1");
        Produto_.setIndex("Produto1");
        InfoProduto_.setIndex("InfoProduto1");
        Usuario_.setIndex("Usuario1");
    });
    if (!opened)
        unload();
    return opened;
}

// On success EstoqueAtual_ is left on the product's record. MostraDados and writeAdjustment read
// and edit that current record, so no other seek on this recordset may come in between.
bool FrmAcertoEstoque::seekStock(const std::string& code)
{
    EstoqueAtual_.seek("=", {rt::Value(code)});
    return !EstoqueAtual_.noMatch();
}

// Empty has two forms: the bare prompts of the mask, and the empty string that ClearAdjustment
// writes. A date typed in part counts as filled.
bool FrmAcertoEstoque::dateEmpty() const
{
    return TxtData.text().empty() || TxtData.text() == EmptyDate;
}

std::string FrmAcertoEstoque::quantityText(const std::string& text)
{
    // Whole quantities as "###,##0"; a fraction keeps its decimals instead of
    // being rounded away.
    if (!rt::IsNumeric(text))
        return text;
    const rt::Currency q = rt::Value(text).toCurrency();
    // raw() counts in steps of 1/Scale, so a whole quantity leaves no remainder: 12 gives 0 and
    // shows without decimals, while 12.5 leaves half of Scale and shows two.
    const bool whole = q.raw() % rt::Currency::Scale == 0;
    return rt::Format(rt::Value(q), whole ? "###,##0" : "###,##0.00");
}

// --- Showing -------------------------------------------------------------------

void FrmAcertoEstoque::MostraDados()
{
    // Needs EstoqueAtual_ already on the product and TxtCodigo already holding its code, which
    // selects the row here. The name and stock kept in shown_ are what writeAdjustment later
    // compares with the database to notice a change made elsewhere.
    shown_.read(core::AppDatabase, "SELECT Produto, Atual FROM EstoqueAtual WHERE Codigo = ?",
                {rt::Value(TxtCodigo.text())});
    TxtNome.setText(text(EstoqueAtual_, "Produto"));
    Produto_.seek("=", {rt::Value(TxtCodigo.text())});
    if (!Produto_.noMatch()) {
        LblCodGrupo.setCaption(text(Produto_, "grupo"));
        LblDescGrupo.setCaption(text(Produto_, "descgrupo"));
        LblCodSubGrupo.setCaption(text(Produto_, "subgrupo"));
        LblDescSubGrupo.setCaption(text(Produto_, "descsubgrupo"));
        const std::string brand = text(Produto_, "marca");
        // A brand code is padded to three digits, 7 becoming "007"; an empty one stays empty
        // instead of being formatted as a number.
        LblMarca.setCaption(brand.empty() ? brand : rt::Format(rt::Value(brand), "000"));
        LblDescMarca.setCaption(text(Produto_, "descmarca"));
        LblCodEmbalagem.setCaption(text(Produto_, "embalagem"));
        LblDescEmbalagem.setCaption(text(Produto_, "descembalagem"));
    }
    LblQuantidade.setCaption(quantityText(text(EstoqueAtual_, "Atual")));
    // An exit from a stock of zero, or from a null figure that reads as zero, cannot be saved. An
    // entry can, since it raises the stock.
    CmdBaixar.setEnabled(!(OptSaida.value() && amount(LblQuantidade.caption()).isZero()));
}

// Returns the screen to its starting state, with exit chosen and the save disabled. The focus goes
// to the option before the button is disabled, because after a save the button may be the focused
// control.
void FrmAcertoEstoque::ClearAdjustment()
{
    TxtCodigo.setText("");
    TxtNome.setText("");
    for (ui::Label* label : {&LblCodGrupo, &LblDescGrupo, &LblCodSubGrupo, &LblDescSubGrupo, &LblMarca, &LblDescMarca,
                             &LblCodEmbalagem, &LblDescEmbalagem, &LblQuantidade})
        label->setCaption("");
    TxtQuantidade.setText("");
    TxtData.setText("");
    TxtResponsavel.setText("");
    OptSaida.setValue(true);
    OptSaida.setFocus();
    CmdBaixar.setEnabled(false);
    // Without this the next save could be compared with the figures of the product just cleared.
    shown_.clear();
}

// Code, name and snapshot go together, so a save never compares against a product that is no
// longer named. Date, responsible user and quantity stay as typed.
void FrmAcertoEstoque::ClearProduct()
{
    TxtCodigo.setText("");
    TxtNome.setText("");
    shown_.clear();
}

// --- Product ----------------------------------------------------------------------

void FrmAcertoEstoque::checkCode()
{
    // The code is padded to eight digits before the seek, 123 becoming "00000123", and the box
    // then shows the same form that is searched for.
    TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (seekStock(TxtCodigo.text())) {
        MostraDados();
        TxtData.setFocus();
        return;
    }
    // The second seek only picks the message: the product is either unknown, or registered but
    // without a stock record.
    Produto_.seek("=", {rt::Value(TxtCodigo.text())});
    say(64, Produto_.noMatch() ? "Este código de produto não está cadastrado."
                               : "Este produto não foi dado entrada no estoque",
        true);
    // Emptied before the focus returns, so that leaving the box does not look up the same failed
    // code again.
    TxtCodigo.setText("");
    TxtCodigo.setFocus();
}

void FrmAcertoEstoque::Pesquisa()
{
    // The list closed with nothing chosen, or the product the box holds
    // chosen again, leaves the adjustment typed as it was: the clerk only
    // looked.
    std::string chosen;
    // The callback only notes the chosen key; the screen is changed after the list has returned,
    // and only if a key was noted.
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<PesquisaProdutoEstoque>().show(ui::Modal); }, &core::SelectedProductCode, TxtCodigo.text(), {},
         {}, [&chosen](const std::string& key) { chosen = key; }});
    if (listed == core::Listed::Shown)
        TxtData.setFocus();
    if (chosen.empty())
        return;
    // Has to come before the code is written, since it empties TxtCodigo too. It also puts the
    // choice back to exit.
    ClearAdjustment();
    TxtCodigo.setText(chosen);
    if (seekStock(TxtCodigo.text())) {
        MostraDados();
        TxtData.setFocus();
    } else {
        TxtNome.setFocus();
    }
    core::SelectedProductCode.clear();
}

void FrmAcertoEstoque::nameEnter()
{
    if (!TxtNome.text().empty()) {
        TxtData.setFocus();
        return;
    }
    // Cleared first so that a list closed without a choice yields an empty code and not one left
    // from an earlier search.
    core::SelectedProductCode.clear();
    // An exit offers the products in stock and an entry opens the general product search. Either
    // way the chosen code must have a stock record, or the method ends with the boxes unchanged.
    if (OptSaida.value())
        ui::form<PesquisaProdutoEstoque>().show(ui::Modal);
    else
        core::OpenWindow("PesquisaProduto");
    const std::string code = core::SelectedProductCode;
    if (code.empty() || !seekStock(code))
        return;
    TxtCodigo.setText(code);
    MostraDados();
    TxtData.setFocus();
}

// --- Responsible user and quantity ---------------------------------------------------

void FrmAcertoEstoque::responsibleEnter()
{
    if (TxtResponsavel.text().empty()) {
        // Cleared so that a search closed without a choice leaves the box empty and the focus
        // where it is, instead of bringing back an earlier user.
        core::SelectedUserName.clear();
        core::OpenWindow("PesquisaUsuario");
        TxtResponsavel.setText(core::SelectedUserName);
        if (TxtResponsavel.text().empty())
            return;
        Usuario_.seek("=", {rt::Value(TxtResponsavel.text())});
        if (!Usuario_.noMatch())
            TxtQuantidade.setFocus();
        return;
    }
    Usuario_.seek("=", {rt::Value(TxtResponsavel.text())});
    if (Usuario_.noMatch()) {
        say(64, "Atenção!!! Usuário não cadastrado.", true);
        TxtResponsavel.setText("");
        return;
    }
    // The typed name is replaced by the stored one, so the adjustment carries the spelling of the
    // user table.
    TxtResponsavel.setText(text(Usuario_, "Nome"));
    TxtQuantidade.setFocus();
}

// The save is disabled when nothing may be saved, for example an exit with zero stock, and a
// disabled button cannot take the focus; the clear button takes it then.
void FrmAcertoEstoque::moveOn()
{
    if (CmdBaixar.enabled())
        CmdBaixar.setFocus();
    else
        CmdLimpar.setFocus();
}

void FrmAcertoEstoque::quantityEnter()
{
    if (TxtQuantidade.text().empty()) {
        TxtQuantidade.setText("0");
        moveOn();
        return;
    }
    // Any verdict but Kept ends the step with the focus still in the box, so the comparison below
    // works on a figure the rule has accepted.
    if (core::ConfirmQuantityBox(TxtQuantidade, QuantityRule) != core::MoneyVerdict::Kept)
        return;
    TxtQuantidade.setText(quantityText(TxtQuantidade.text()));
    LblQuantidade.setCaption(quantityText(LblQuantidade.caption()));
    if (OptSaida.value()) {
        // The comparison is strict, so the whole stock may leave: with 10 in stock, 10 is accepted
        // and 11 is refused.
        if (amount(LblQuantidade.caption()) < amount(TxtQuantidade.text())) {
            say(64, "Quantidade maior que a do estoque.", true);
            TxtQuantidade.setText("");
            return;
        }
        moveOn();
        return;
    }
    // An entry has no upper limit against the stock, but the product must still have its record,
    // because the save adds to an existing one.
    if (seekStock(TxtCodigo.text()))
        moveOn();
}

void FrmAcertoEstoque::showAgain(const std::string& code)
{
    // The record as it is stored now, for the clerk to decide again; a record
    // removed meanwhile leaves nothing to adjust.
    if (!seekStock(code)) {
        ClearAdjustment();
        return;
    }
    // Takes a new snapshot along with the new figures, so the next save is compared with what the
    // clerk sees now. The quantity typed is kept for a fresh decision.
    MostraDados();
    TxtQuantidade.setFocus();
}

// --- The adjustment ------------------------------------------------------------------------

void FrmAcertoEstoque::Baixar()
{
    const bool exit = OptSaida.value();
    // A pasted sign, fraction or width is refused before anything is asked.
    if (core::ConfirmQuantityBox(TxtQuantidade, QuantityRule) == core::MoneyVerdict::Refused)
        return;
    // An empty box is not among the refusals above, so it is caught here with a message that fits
    // the direction.
    if (TxtQuantidade.text().empty()) {
        say(64, exit ? "Você tem de informar a quantidade a ser baixada."
                     : "Você tem de informar a quantidade a ser dado entrada.",
            false);
        TxtQuantidade.setFocus();
        return;
    }
    // Checked against the figure on the screen, to spare the clerk the questions; writeAdjustment
    // repeats the test against the stored figure.
    if (exit && amount(LblQuantidade.caption()) < amount(TxtQuantidade.text())) {
        say(16, TooMuchOnSave, false);
        TxtQuantidade.setText("");
        TxtQuantidade.setFocus();
        return;
    }
    say(36, exit ? "Você deseja mesmo dar baixa deste produto no estoque?"
                 : "Você deseja mesmo dar entrada deste produto no estoque?",
        false);
    // Any answer but 6 stops here, with nothing written and the boxes as they were.
    if (core::MessageAnswer != 6)
        return;
    // Consent is asked last, for the user named in the box; when it is not given the name is
    // emptied and has to be entered again.
    if (!core::AskConsent(AdjustmentConsent, TxtResponsavel.text()).accepted) {
        TxtResponsavel.setText("");
        TxtResponsavel.setFocus();
        return;
    }
    if (writeAdjustment())
        ClearAdjustment();
}

// Returns true only after the commit. Direction, code and quantity are read once before the loop,
// so a retry writes the same adjustment, while the stock is read again in each attempt.
bool FrmAcertoEstoque::writeAdjustment()
{
    const bool exit = OptSaida.value();
    const std::string code = TxtCodigo.text();
    const core::QuantityReading reading = core::ReadQuantityText(TxtQuantidade.text(), QuantityRule);
    if (reading.verdict != core::MoneyVerdict::Kept)
        return false;
    const rt::Currency quantity = rt::Currency::fromUnits(reading.units);
    for (;;) {
        try {
            // Held in an optional so that reset() can end it uncommitted before a message waits
            // for the clerk. When a statement throws, unwinding destroys it before the catch block
            // asks about a retry.
            std::optional<db::Transaction> transaction(std::in_place, core::AppDatabase);
            // The stock as stored now: another workstation may have moved it
            // since it was shown, and the clerk decided on the figure shown.
            if (!shown_.empty() && shown_.compare(core::AppDatabase) != core::ShownState::Now::Same) {
                transaction.reset();   // no lock held while the message is shown
                core::SayEntryChangedElsewhere();
                showAgain(code);
                return false;
            }
            // Sought inside the transaction: the stock read below and the edit further down both
            // use the record this leaves current.
            if (!seekStock(code)) {
                transaction.reset();
                say(64, "Este produto não foi dado entrada no estoque", true);
                return false;
            }
            const rt::Currency stored = amount(text(EstoqueAtual_, "Atual"));
            // Last barrier against a negative stock: with 8 stored, an exit of 10 is refused and
            // one of 8 leaves 0. The new caption text is taken before the transaction ends.
            if (exit && stored < quantity) {
                const std::string shown = quantityText(text(EstoqueAtual_, "Atual"));
                transaction.reset();
                say(16, TooMuchOnSave, false);
                LblQuantidade.setCaption(shown);
                TxtQuantidade.setText("");
                TxtQuantidade.setFocus();
                return false;
            }
            // Read within the loop, so a retry after midnight takes the new day. The date the
            // clerk typed goes only to AcertoEstoque; the movement dates in the other tables use
            // this one.
            const std::string day = today();
            AcertoEstoque_.addNew();
            AcertoEstoque_.set("Codigo", rt::Value(code));
            AcertoEstoque_.set("Produto", rt::Value(TxtNome.text()));
            AcertoEstoque_.set("OptSaida", rt::Value(exit));
            AcertoEstoque_.set("OptEntrada", rt::Value(!exit));
            AcertoEstoque_.set("Data", rt::Value(dateEmpty() ? day : TxtData.text()));
            AcertoEstoque_.set("Responsavel", rt::Value(TxtResponsavel.text()));
            // The adjustment keeps the stock as it was before: an exit of 3 from 10 stores 10 in
            // Atual and 3 in Baixado, while EstoqueAtual goes to 7.
            AcertoEstoque_.set("Atual", rt::Value(LblQuantidade.caption()));
            AcertoEstoque_.set("Baixado", rt::Value(TxtQuantidade.text()));
            AcertoEstoque_.update();

            EstoqueAtual_.edit();
            EstoqueAtual_.set("Atual", rt::Value(exit ? stored - quantity : stored + quantity));
            if (exit)
                EstoqueAtual_.set("DataSaida", rt::Value(day));
            EstoqueAtual_.update();

            // An entry also adds a row to Estoque with its date and units; an exit adds none.
            if (!exit) {
                Estoque_.addNew();
                Estoque_.set("codigo", rt::Value(code));
                Estoque_.set("produto", rt::Value(TxtNome.text()));
                Estoque_.set("DataEntrada", rt::Value(day));
                Estoque_.set("unidade", rt::Value(TxtQuantidade.text()));
                Estoque_.update();
            }

            InfoProduto_.seek("=", {rt::Value(code)});
            // A product without an InfoProduto record is no error; the rest of the adjustment is
            // still committed.
            if (!InfoProduto_.noMatch()) {
                InfoProduto_.edit();
                InfoProduto_.set("datasaida", rt::Value(day));
                InfoProduto_.update();
            }
            transaction->commit();
            return true;
        } catch (const db::Error& e) {
            // Drops an addNew or edit that the failure left open, so that a retry starts clean.
            // Each cancel has its own try, because one that throws must not keep the others from
            // running.
            for (db::Recordset* rs : {&AcertoEstoque_, &EstoqueAtual_, &Estoque_, &InfoProduto_}) {
                try {
                    rs->cancelUpdate();
                } catch (const db::Error&) {
                }
            }
            // Agreeing goes round the loop with a new transaction and all the checks again;
            // declining returns false, and Baixar then leaves the boxes filled.
            if (!core::AskToRetrySave(e, "Deseja tentar a gravação novamento?"))
                return false;
        }
    }
}

}  // namespace products
