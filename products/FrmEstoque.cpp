#include "products/FrmEstoque.h"

#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace products {

namespace {
const bool registered = core::RegisterWindow("FrmEstoque", [] { ui::form<FrmEstoque>().show(ui::Modal); });

constexpr const char* IllegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                                     "modificações ou exclusão no mesmo registro.";
constexpr const char* RetryQuestion = "Deseja tentar a gravação novamento?";
constexpr const char* KitRefused = "Atenção!!! Este código pertence a um sistema.";

std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

std::string code(const db::Recordset& rs, const char* field, int width)
{
    const std::string t = text(rs, field);
    return t.empty() ? t : rt::PadCode(rt::Value(t), width);
}
}  // namespace

FrmEstoque::FrmEstoque() : core::RegisterWindow("FrmEstoque")
{
    setClientSize(7455, 5535);
    struct Row {
        ui::Label* caption;
        const char* text;
        int top;
    };
    const Row rows[] = {{&Label1, "Codigo.....:", 240},    {&Label2, "Produto....:", 660},
                        {&Label3, "Grupo......:", 1080},   {&Label4, "Sub-Grupo..:", 1500},
                        {&Label5, "Marca......:", 1920},   {&Label6, "Fornecedor.:", 2340},
                        {&Label7, "Estoque Máximo..:", 2760}, {&Label8, "Estoque Mínimo..:", 3180},
                        {&Label9, "Estoque Atual...:", 3600}};
    for (const Row& r : rows) {
        r.caption->setCaption(r.text);
        r.caption->move(240, r.top + 30, 1695, 255);
    }
    TxtCodigo.move(2040, 240, 1215, 315);
    TxtCodigo.setMaxLength(8);
    SSCommand1.move(3300, 225, 375, 345);
    TxtProduto.move(2040, 660, 5175, 315);
    TxtProduto.setMaxLength(50);
    int top = 1080;
    for (auto [codeLabel, description] : {std::pair{&LblGrupo, &LblDescGrupo}, {&LblSubGrupo, &LblDescSubGrupo},
                                         {&LblMarca, &LblDescMarca}, {&LblFornecedor, &LblDescFornecedor}}) {
        codeLabel->move(2040, top, 735, 315);
        codeLabel->setBorderStyle(1);
        description->move(2880, top, 4335, 315);
        description->setBorderStyle(1);
        top += 420;
    }
    TxtMaximo.move(2040, 2760, 1215, 315);
    TxtMinimo.move(2040, 3180, 1215, 315);
    LblAtual.move(2040, 3600, 1215, 315);
    LblAtual.setBorderStyle(1);
    for (ui::TextBox* box : {&TxtMaximo, &TxtMinimo}) {
        box->setMaxLength(9);
        box->setAlignment(ui::Alignment::Right);
    }
    top = 2760;
    for (ui::Label* unit : {&LblDescEmbalagem1, &LblDescEmbalagem2, &LblDescEmbalagem3}) {
        unit->move(3360, top + 30, 1335, 255);
        top += 420;
    }

    TxtCodigo.setHint("Digite aqui o código do produto.");
    TxtProduto.setHint("Digite aqui o nome do Produto.");
    TxtMaximo.setHint("Digite aqui a qtd. máxima deste produto em estoque.");
    TxtMinimo.setHint("Digite aqui a qtd. minima deste produto em estoque.");
    LblAtual.setHint("Informa o estoque atual do produto.");
    LblFornecedor.setHint("Informa o fornecedor do produto.");
    LblGrupo.setHint("Informa o grupo do produto.");
    LblSubGrupo.setHint("Informa o sub-grupo do produto.");
    SSCommand1.setHint("Abre uma janela de consulta dos produtos cadastrados.");
    useTable("Produto", "Produto1", Produto_);

    core::RegisterSpec spec;
    spec.caption = "Montagem de Produtos no Estoque";
    spec.windowHint = "Tela para montagem de produtos no estoque.";
    spec.table = "EstoqueAtual";
    spec.keyIndex = "EstoqueAtual1";
    spec.fields = {{"Codigo", &TxtCodigo}, {"Produto", &TxtProduto}, {"Maximo", &TxtMaximo}, {"Minimo", &TxtMinimo}};
    spec.keyFields = {"Codigo"};
    spec.keyEntry = core::KeyEntry::Custom;
    spec.codeWidth = 8;
    spec.asksPermission = false;
    setup(spec);
    const std::pair<ui::CommandButton*, const char*> captions[] = {
        {&CmdGravar, "&Grava"}, {&CmdAlterar, "&Altera"}, {&CmdExcluir, "&Exclui"}, {&CmdLimpar, "&Limpa"},
        {&CmdFechar, "Fecha"}};
    for (auto [button, caption] : captions)
        button->setCaption(caption);
    CmdFechar.setHint("Fecha a janela atual.");

    TxtCodigo.GotFocus = [this] { safely([this] { codeGotFocus(); }); };
    TxtCodigo.Click = [this] {
        // A product handed over is shown again by the entry rule, and a
        // click through the code of the record shown keeps it; otherwise a
        // click starts over.
        if (!core::SelectedProductCode.empty() || keptThroughCode_.kept())
            return;
        setButtons(false, false, false, false);
        LimpaCampos();
    };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { codeEnter(); });
        }
    };
    TxtCodigo.Change = [this] {
        // The first key that changes the code of the record kept drops it:
        // its limits are never stored under another product.
        if (!keptThroughCode_.changed())
            return;
        const std::string typed = TxtCodigo.text();
        emptyBoxes();
        emptyLabels();
        forgetKey();
        setButtons(false, false, false, false);
        TxtCodigo.setText(typed);
        TxtCodigo.setSelStart(TxtCodigo.length());
    };
    TxtCodigo.LostFocus = [this] {
        keptThroughCode_.left();
        paintNormal(TxtCodigo);
        safely([this] { refuseStockGone(); });
    };

    TxtProduto.Change = [this] { properCaseAtEnd(TxtProduto); };
    TxtProduto.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtProduto, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
    SSCommand1.Click = [this] { safely([this] { Pesquisa(); }); };

    amountBox(TxtMaximo, &TxtProduto, TxtMinimo);
    amountBox(TxtMinimo, &TxtMaximo, TxtMinimo);
    TxtMinimo.LostFocus = [this] {
        paintNormal(TxtMinimo);
        if (TxtMinimo.text().empty())
            TxtMinimo.setText("0");
    };

    CmdGravar.Click = [this] { safely([this] { Grava(); }); };
    CmdAlterar.Click = [this] { safely([this] { Altera(); }); };
    CmdExcluir.Click = [this] { safely([this] { Exclui(); }); };
    CmdLimpar.Click = [this] { safely([this] { Limpa(); }); };
}

// --- Showing -----------------------------------------------------------------

bool FrmEstoque::seekStock(const std::string& code)
{
    return seekKey({code});
}

bool FrmEstoque::seekProduct(const std::string& code)
{
    Produto_.setIndex("Produto1");
    Produto_.seek("=", {rt::Value(code)});
    return !Produto_.noMatch();
}

void FrmEstoque::emptyLabels()
{
    for (ui::Label* label : {&LblGrupo, &LblDescGrupo, &LblSubGrupo, &LblDescSubGrupo, &LblMarca, &LblDescMarca,
                             &LblFornecedor, &LblDescFornecedor, &LblDescEmbalagem1, &LblDescEmbalagem2,
                             &LblDescEmbalagem3, &LblAtual})
        label->setCaption("");
}

void FrmEstoque::emptyBoxes()
{
    shownCode_.clear();
    for (ui::TextBox* box : {&TxtCodigo, &TxtProduto, &TxtMaximo, &TxtMinimo})
        box->setText("");
    TxtProduto.setLocked(false);
}

void FrmEstoque::showClassification()
{
    LblFornecedor.setCaption(code(Produto_, "Fornecedor", 5));
    LblDescFornecedor.setCaption(text(Produto_, "DescFornecedor"));
    LblGrupo.setCaption(code(Produto_, "Grupo", 3));
    LblDescGrupo.setCaption(text(Produto_, "DescGrupo"));
    LblSubGrupo.setCaption(code(Produto_, "SubGrupo", 3));
    LblDescSubGrupo.setCaption(text(Produto_, "DescSubGrupo"));
    LblMarca.setCaption(code(Produto_, "Marca", 3));
    LblDescMarca.setCaption(text(Produto_, "DescMarca"));
    for (ui::Label* unit : {&LblDescEmbalagem1, &LblDescEmbalagem2, &LblDescEmbalagem3})
        unit->setCaption(text(Produto_, "Embalagem"));
}

void FrmEstoque::MostraProduto()
{
    forgetKey();
    if (Produto_.field("Sistema").toBool()) {
        say(64, KitRefused, true);
        LimpaCampos();
        setButtons(false, false, false, false);
        return;
    }
    // A record set up here stores the name as the clerk leaves it.
    TxtProduto.setLocked(false);
    const std::string name = text(Produto_, "Produto");
    if (!name.empty())
        TxtProduto.setText(name);
    showClassification();
    shownCode_ = TxtCodigo.text();
    setButtons(true, false, false, true);
    TxtProduto.setFocus();
}

void FrmEstoque::ShowStockRecord()
{
    // A stored record's name is its product's, which the product register
    // writes on every change of the product and by which purchases find the
    // record; Altera writes the limits only, so the box takes no typing
    // that would be dropped unseen.
    TxtProduto.setLocked(true);
    TxtProduto.setText(text(table(), "Produto"));
    TxtMaximo.setText(text(table(), "Maximo"));
    TxtMinimo.setText(text(table(), "Minimo"));
    LblAtual.setCaption(text(table(), "Atual"));
    rememberKey({text(table(), "Codigo")});
    keepShown("EstoqueAtual", "Codigo = ?", {table().field("Codigo")}, limits());
    if (!seekProduct(TxtCodigo.text()))
        return;
    if (Produto_.field("Sistema").toBool()) {
        say(64, KitRefused, true);
        emptyBoxes();
        return;
    }
    showClassification();
    shownCode_ = TxtCodigo.text();
}

bool FrmEstoque::Pergunta()
{
    core::Beep();
    core::MessageStyle = 36;
    core::ShowMessage();
    return core::MessageAnswer == 6;
}

// --- The code and name boxes ---------------------------------------------------

void FrmEstoque::codeGotFocus()
{
    paintFocused(TxtCodigo);
    // Passing through the code box (the Tab round, Shift+Tab, a click)
    // keeps the record shown and the limits typed over it.
    if (core::SelectedProductCode.empty() && keptThroughCode_.enter()) {
        TxtCodigo.selectAll();
        return;
    }
    emptyBoxes();
    emptyLabels();
    forgetKey();
    setButtons(false, false, false, false);
    if (core::SelectedProductCode.empty())
        return;
    TxtCodigo.setText(core::SelectedProductCode);
    paintFocused(TxtCodigo);
    if (seekStock(TxtCodigo.text())) {
        // A record handed over stays handed over until it is saved, altered,
        // deleted or cleared: only its deletion is offered here.
        ShowStockRecord();
        setButtons(false, false, true, true);
        CmdExcluir.setFocus();
        return;
    }
    core::SelectedProductCode.clear();
    if (!seekProduct(TxtCodigo.text()))
        return;
    MostraProduto();
    if (CmdGravar.enabled())
        TxtMaximo.setFocus();
}

void FrmEstoque::showCode(ui::Control& afterStock)
{
    if (seekStock(TxtCodigo.text())) {
        ShowStockRecord();
        setButtons(false, true, true, true);
        afterStock.setFocus();
        return;
    }
    if (seekProduct(TxtCodigo.text())) {
        TxtProduto.setText(text(Produto_, "Produto"));
        MostraProduto();
        return;
    }
    core::MessageText = "Atenção!!! Produto não cadastrado. Deseja cadastrar?";
    if (!Pergunta()) {
        LimpaCampos();
        return;
    }
    registerProduct();
}

void FrmEstoque::registerProduct()
{
    TxtCodigo.setText("");
    core::SelectedProductCode.clear();
    core::OpenWindow("FrmProduto");
    TxtCodigo.setText(core::SelectedProductCode);
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setFocus();
        return;
    }
    // The product register may have set the record up already (its quick
    // set-up): then that record is shown, never a second one added.
    if (seekStock(TxtCodigo.text())) {
        ShowStockRecord();
        setButtons(false, true, true, true);
        TxtProduto.setFocus();
        return;
    }
    if (!seekProduct(TxtCodigo.text()))
        return;
    TxtProduto.setText(text(Produto_, "Produto"));
    MostraProduto();
}

bool FrmEstoque::refuseStockGone()
{
    // The record shown, deleted meanwhile by another workstation: said, and
    // the screen cleared.
    if (!keptThroughCode_.saidGone())
        return false;
    emptyBoxes();
    emptyLabels();
    forgetKey();
    setButtons(false, false, false, false);
    TxtCodigo.setFocus();
    return true;
}

void FrmEstoque::codeEnter()
{
    if (refuseStockGone())
        return;
    // Enter on the code of the record shown moves on over it as it stands.
    if (!shownCode_.empty() && TxtCodigo.text() == shownCode_) {
        TxtProduto.setFocus();
        return;
    }
    if (TxtCodigo.text().empty()) {
        setButtons(false, false, false, false);
        TxtProduto.setFocus();
        return;
    }
    showCode(TxtProduto);
}

void FrmEstoque::nameEnter()
{
    if (!TxtProduto.text().empty()) {
        TxtMaximo.setFocus();
        return;
    }
    core::SelectedProductCode.clear();
    core::OpenWindow("PesquisaProduto");
    TxtCodigo.setText(core::SelectedProductCode);
    if (TxtCodigo.text().empty())
        return;
    showCode(TxtMaximo);
}

void FrmEstoque::Pesquisa()
{
    core::SelectedProductCode.clear();
    core::OpenWindow("PesquisaProduto");
    // The list closed with nothing chosen leaves the record shown, and what
    // was typed over it, as they were: the clerk only looked. Back in the
    // code box, passing through keeps them (keptThroughCode_).
    const std::string chosen = core::SelectedProductCode;
    if (chosen.empty()) {
        TxtCodigo.setFocus();
        return;
    }
    emptyBoxes();
    emptyLabels();
    forgetKey();
    TxtCodigo.setText(chosen);
    if (seekStock(TxtCodigo.text())) {
        ShowStockRecord();
        setButtons(false, true, true, true);
        TxtProduto.setFocus();
    } else if (seekProduct(TxtCodigo.text())) {
        MostraProduto();
    }
}

// --- Maximum and minimum ----------------------------------------------------------

void FrmEstoque::amountBox(ui::TextBox& box, ui::TextBox* mustBeFilled, ui::TextBox& next)
{
    box.Change = [&box] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
    };
    box.GotFocus = [this, &box, mustBeFilled] {
        if (mustBeFilled->text().empty()) {
            mustBeFilled->setFocus();
            return;
        }
        paintFocused(box);
    };
    box.KeyPress = [this, &box, &next](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (box.text().empty()) {
            box.setText("0");
            return;
        }
        if (&next != &box)
            next.setFocus();
        else if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
}

// --- Commands ------------------------------------------------------------------------

bool FrmEstoque::refusesBoxes(bool onSave)
{
    const std::pair<ui::TextBox*, const char*> checks[] = {
        {&TxtCodigo, "O campo referente ao codigo do produto não deve ficar vazio."},
        {&TxtProduto, "O campo referente ao Produto não deve ficar vazio."},
        {&TxtMaximo, onSave ? "O campo referente a qtd. máxima não deve ficar vazio."
                            : "O campo referente a qtd. máxima em estoque não deve ficar vazio."},
        {&TxtMinimo, onSave ? "O campo referente a qtd. minima não deve ficar vazio."
                            : "O campo referente a qtd. minima em estoque não deve ficar vazio."},
    };
    for (auto [box, message] : checks) {
        if (!box->text().empty())
            continue;
        say(64, message, true);
        box->setFocus();
        return true;
    }
    return false;
}

void FrmEstoque::Grava()
{
    if (refusesBoxes(true))
        return;
    for (;;) {
        try {
            table().addNew();
            table().set("Codigo", rt::Value(TxtCodigo.text()));
            table().set("Produto", rt::Value(TxtProduto.text()));
            table().set("Minimo", rt::Value(TxtMinimo.text()));
            table().set("Maximo", rt::Value(TxtMaximo.text()));
            table().set("Atual", rt::Value(std::string("0")));
            table().update();
            break;
        } catch (const db::Error& e) {
            try {
                table().cancelUpdate();
            } catch (const db::Error&) {
            }
            // A record set up meanwhile (by the product register's quick
            // set-up or another workstation) is never doubled: say so.
            if (e.number() == db::err::DuplicateKey) {
                core::ReportDatabaseFailure(e);
                break;
            }
            // Given up, nothing was stored: the screen keeps the record
            // typed, for the clerk's next press to store it.
            if (!core::AskToRetrySave(e, RetryQuestion))
                return;
        }
    }
    core::ShowAfterStoredWrite([this] {
        core::SelectedProductCode.clear();
        LimpaCamposFoco();
        setButtons(false, false, false, false);
    });
}

core::RegisterWindow::FieldValues FrmEstoque::limits() const
{
    return {{"Minimo", rt::Value(TxtMinimo.text())}, {"Maximo", rt::Value(TxtMaximo.text())}};
}

void FrmEstoque::Altera()
{
    if (refusesBoxes(false))
        return;
    // Only the record on the screen, and only while its code is in the box;
    // sought and written in one transaction. Only the limit the clerk
    // changed is written: the other keeps what another workstation stored
    // meanwhile, and one changed both here and there is refused.
    bool found = false;
    bool failed = false;
    bool refused = false;
    const bool asShown = keyUnchanged();
    if (asShown) {
        const FieldValues changes = clerkChanges(limits());
        try {
            db::Transaction transaction(core::AppDatabase);
            found = seekStock(TxtCodigo.text());
            if (found && changedElsewhere(changes)) {
                refused = true;
            } else if (found) {
                if (!changes.empty()) {
                    table().edit();
                    for (const auto& [name, value] : changes)
                        table().set(name, value);
                    if (text(table(), "Atual").empty())
                        table().set("Atual", rt::Value(std::int64_t{0}));
                    table().update();
                }
                transaction.commit();
            }
        } catch (const db::Error& e) {
            try {
                table().cancelUpdate();
            } catch (const db::Error&) {
            }
            failed = true;
            core::ReportDatabaseFailure(e);
        }
    }
    if (refused) {
        // The screen keeps what the clerk typed.
        say(16, core::RecordChangedElsewhereText, true);
        return;
    }
    // A failed write stored nothing: the screen keeps the limits typed, for
    // the clerk's next press to store them.
    if (failed)
        return;
    if (found)
        core::SelectedProductCode.clear();
    else if (!failed && asShown)
        core::ShowDatabaseError(db::err::RecordDeleted);   // by another workstation since the display
    else if (!failed)
        say(16, IllegalAlter, false);
    LimpaCampos();
    setButtons(false, false, false, false);
}

void FrmEstoque::Exclui()
{
    say(36, "Elimina o registro atual?", false);
    // No decides nothing: the record stays shown with what was typed over it.
    if (core::MessageAnswer != 6)
        return;
    // The record shown is found and deleted in one transaction, on the row as
    // it stands inside it: one another workstation changed since the display
    // (its stock moved, its limits altered) is kept, as its change would go
    // with it unseen; one deleted meanwhile is said so.
    bool changed = false;
    bool gone = false;
    bool failed = false;
    if (core::MessageAnswer == 6 && keyUnchanged() && !ForProductDeletion.empty()
        && keyOnScreen() == std::vector<std::string>{ForProductDeletion}) {
        StockDeletion = shownForDeletion();
    } else if (core::MessageAnswer == 6 && keyUnchanged()) {
        try {
            db::Transaction transaction(core::AppDatabase);
            if (seekKey(keyOnScreen())) {
                changed = shownChangedElsewhere();
                if (!changed) {
                    table().remove();
                    transaction.commit();
                }
            } else {
                gone = true;
            }
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
            failed = true;
        }
    }
    // A failed deletion removed nothing: the record stays shown for the
    // clerk's next press.
    if (failed)
        return;
    core::SelectedProductCode.clear();
    if (changed) {
        refuse(core::RecordChangedElsewhereText, true, true);
        return;
    }
    if (gone)
        core::ShowDatabaseError(db::err::RecordDeleted);
    setButtons(false, false, false, false);
    LimpaCamposFoco();
}

void FrmEstoque::Limpa()
{
    setButtons(false, false, false, false);
    core::SelectedProductCode.clear();
    LimpaCamposFoco();
}

void FrmEstoque::LimpaCampos()
{
    emptyBoxes();
    emptyLabels();
    forgetKey();
    TxtCodigo.setFocus();
}

void FrmEstoque::LimpaCamposFoco()
{
    LimpaCampos();
    for (ui::TextBox* box : {&TxtCodigo, &TxtProduto, &TxtMaximo, &TxtMinimo})
        paintNormal(*box);
}

}  // namespace products
