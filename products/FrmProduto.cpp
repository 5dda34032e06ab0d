#include "products/FrmProduto.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/CodeSeries.h"
#include "core/DatabaseErrors.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/HeldValue.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"
#include "platform/ui/Utf8.h"
#include "products/FrmEmbalagem.h"
#include "products/FrmEstoque.h"
#include "products/FrmEstoqueRapido.h"
#include "products/FrmGrupoM.h"
#include "products/FrmMarca.h"
#include "products/FrmSubGrupoM.h"
#include "products/PesquisaEmbalagem.h"
#include "products/PesquisaGrupoM.h"
#include "products/PesquisaMarca.h"
#include "products/PesquisaProduto.h"
#include "products/PesquisaSubGrupoM.h"

namespace products {

namespace {

const bool registered = core::RegisterWindow("FrmProduto", [] { ui::form<FrmProduto>().show(ui::Modal); });

// Products are numbered in their own series, which remembers the highest
// code ever issued.
constexpr const char* Series = "Produto";
constexpr int CodeWidth = 8;
// How many codes a save skips when other workstations keep taking the next one.
constexpr int CodeClashes = 5;

// The opening stock is typed in six characters without grouping; none is
// taken as 0, as an empty box is.
constexpr core::QuantityBoxRule OpeningStockRule{6, true};
constexpr core::MoneyBoxRule SalePriceRule = core::ZeroOrMore;

const char* const SaveAgain = "Deseja tentar a gravação novamento?";

std::string text(const rt::Value& v)
{
    return v.isNull() ? std::string() : v.toText();
}

std::string formatted(const rt::Value& v, const char* pattern)
{
    return v.isNull() ? std::string() : rt::Format(v, pattern);
}

void report(const db::Error& e)
{
    core::ReportDatabaseFailure(e);
}

void cancelQuietly(db::Recordset& rs)
{
    try {
        rs.cancelUpdate();
    } catch (const db::Error&) {
    }
}

}  // namespace

FrmProduto::FrmProduto() : core::RegisterWindow("FrmProduto")
{
    setClientSize(8280, 6600);
    struct Caption {
        ui::Label* label;
        const char* text;
        int top;
    };
    for (const Caption& c : {Caption{&Label1, "Código.....:", 180}, Caption{&Label2, "Produto....:", 540},
                             Caption{&Label3, "Grupo......:", 900}, Caption{&Label4, "Sub-Grupo..:", 1260},
                             Caption{&Label5, "Marca......:", 1620}, Caption{&Label6, "Embalagem..:", 1980},
                             Caption{&Label7, "Fornecedor.:", 2340}, Caption{&Label8, "Margem.....:", 2880},
                             Caption{&Label10, "ICMS.......:", 3240}, Caption{&Label12, "Estoque....:", 3600},
                             Caption{&Label13, "Preço Venda:", 3960}, Caption{&Label14, "Desconto...:", 4320},
                             Caption{&Label16, "Comissão...:", 4680}}) {
        c.label->setCaption(c.text);
        c.label->move(120, c.top, 1320, 255);
        c.label->setFontName("Courier New");
        c.label->setFontSize(9);
        c.label->setForeColor(ui::colors::DarkBlue);
    }
    TxtCodigo.move(1500, 150, 1080, 285);
    CmdProduto.move(2640, 120, 375, 345);
    TxtProduto.move(1500, 510, 6000, 285);
    const std::pair<ui::TextBox*, int> rowBoxes[] = {{&TxTGrupo, 870},  {&TxtSubGrupo, 1230}, {&TxtMarca, 1590},
                                                     {&TxtEmbalagem, 1950}, {&TxtFornecedor, 2310}};
    ui::Button3D* pickers[] = {&CmdGrupo, &CmdSubGrupo, &CmdMarca, &CmdEmbalagem, &CmdFornecedor};
    ui::Label* descriptions[] = {&LblDescGrupo, &LblDescSubGrupo, &LblDescMarca, &LblDescEmbalagem,
                                 &LblDescFornecedor};
    for (int i = 0; i < 5; ++i) {
        rowBoxes[i].first->move(1500, rowBoxes[i].second, 720, 285);
        pickers[i]->move(2280, rowBoxes[i].second - 30, 375, 345);
        descriptions[i]->move(2760, rowBoxes[i].second + 30, 5000, 255);
    }
    TxTGrupo.setMaxLength(3);
    TxtSubGrupo.setMaxLength(3);
    TxtMarca.setMaxLength(3);
    TxtEmbalagem.setMaxLength(4);
    TxtFornecedor.setMaxLength(5);
    TxtCodigo.setMaxLength(8);
    TxtProduto.setMaxLength(50);
    int top = 2850;
    for (ui::TextBox* box : {&TxtMargem, &TxtIcms, &TxtEstoque, &TxtPVenda, &TxtDesconto, &TxtComissao}) {
        box->move(1500, top, 900, 285);
        box->setMaxLength(6);
        box->setAlignment(ui::Alignment::Right);
        top += 360;
    }
    for (auto [label, y] : {std::pair{&Label9, 2880}, std::pair{&Label11, 3240}, std::pair{&Label15, 4320},
                            std::pair{&Label17, 4680}}) {
        label->setCaption("%");
        label->move(2460, y, 200, 255);
    }
    for (ui::Control* c : screenControls())
        if (auto* box = dynamic_cast<ui::TextBox*>(c)) {
            box->setFontName("Courier New");
            box->setFontSize(9);
        }
    CmdPergunta.move(-2000, -2000, 100, 100);

    TxtCodigo.setHint("Digite o codigo de controle ou Pressione <Enter> p/ sequencia aleatória.");
    TxtProduto.setHint("Digite aqui o nome do Produto.");
    TxtMargem.setHint("Digite aqui a margem de lucro p/ o produto.");
    TxtIcms.setHint("Digite aqui o Icms de saída do produto.");
    TxtEstoque.setHint("Digite a quantidade atual em estoque.");
    TxtPVenda.setHint("Digite aqui o preço de venda.");
    TxtDesconto.setHint("Digite aqui o desconto máximo permitido.");
    TxtComissao.setHint("Digite aqui a comissão de venda.");
    TxTGrupo.setHint("Digite aqui o grupo ou Pressione <Enter> p/ consultar.");
    TxtSubGrupo.setHint("Digite aqui o sub-grupo ou Pressione <Enter> p/ consultar.");
    TxtMarca.setHint("Digite aqui a marca ou Pressione <Enter> p/ consultar.");
    TxtFornecedor.setHint("Digite aqui o código do fornecedor ou Pressione <Enter> p/ consulta.");
    CmdGrupo.setHint("Abre uma janela de consulta de grupos cadastrados.");
    CmdSubGrupo.setHint("Abre uma janela de consulta de sub-grupos cadastrados.");
    CmdMarca.setHint("Abre uma janela de consulta de marcas cadastradas.");
    CmdEmbalagem.setHint("Abre uma janela de consulta de embalagens cadastradas.");
    CmdFornecedor.setHint("Abre uma janela de consulta de fornecedores cadastrados.");
    CmdProduto.setHint("Abre uma janela de consulta dos produtos cadastrados.");

    useTable("embalagem", "Embalagem1", embalagem_);
    useTable("fornecedores", "Fornecedor1", fornecedores_);
    useTable("grupoM", "GrupoM1", grupo_);
    useTable("Marca", "Marca1", marca_);
    useTable("subgrupoM", "SubGrupoM3", subgrupo_);
    useTable("estoqueatual", "EstoqueAtual1", estoque_);
    useTable("InfoProduto", "InfoProduto1", info_);
    useTable("TabelaPreco", "TabelaPreco1", preco_);

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Produtos";
    spec.windowHint = "Tela para cadastramento de produtos.";
    spec.table = "Produto";
    spec.keyIndex = "produto1";
    spec.fields = {{"Codigo", &TxtCodigo},           {"Produto", &TxtProduto},
                   {"Fornecedor", &TxtFornecedor},   {"DescFornecedor", &LblDescFornecedor},
                   {"Grupo", &TxTGrupo},             {"DescGrupo", &LblDescGrupo},
                   {"SubGrupo", &TxtSubGrupo},       {"DescSubGrupo", &LblDescSubGrupo},
                   {"Marca", &TxtMarca},             {"DescMarca", &LblDescMarca},
                   {"Embalagem", &TxtEmbalagem},     {"DescEmbalagem", &LblDescEmbalagem},
                   {"Margem", &TxtMargem},           {"IcmsSaida", &TxtIcms},
                   {"Desconto", &TxtDesconto},       {"Comissao", &TxtComissao}};
    spec.keyFields = {"Codigo"};
    spec.keyEntry = core::KeyEntry::Custom;
    setup(spec);

    CmdGravar.setCaption("&Grava");
    CmdAlterar.setCaption("&Altera");
    CmdExcluir.setCaption("&Exclui");
    CmdLimpar.setCaption("&Limpa");
    CmdFechar.setCaption("Fecha");
    CmdFechar.setHint("Fecha a janela atual.");
    CmdPergunta.setTabStop(false);

    CmdGravar.Click = [this] { safely([this] { Gravar(); }); };
    CmdAlterar.Click = [this] { safely([this] { Alterar(); }); };
    CmdExcluir.Click = [this] { safely([this] { Excluir(); }); };
    CmdLimpar.Click = [this] { safely([this] { Limpar(); }); };
    CmdProduto.Click = [this] { safely([this] { Pesquisa(); }); };
    CmdPergunta.Click = [this] { Pergunta(); };

    wireCodeBox();
    wireNameBox();

    const auto registerByName = [](const char* name) { return [name] { core::OpenWindow(name); }; };
    rows_ = {
        {&TxTGrupo, &CmdGrupo, &LblDescGrupo, 3, &grupo_, "GrupoM1", "Descricao", "Grupo", &TxtProduto, &TxtSubGrupo,
         &core::SelectedGroupCode, [] { ui::form<PesquisaGrupoM>().show(ui::Modal); },
         [] { ui::form<FrmGrupoM>().show(ui::Modal); }, "Atenção!!! Este grupo não está cadastro. Deseja cadastrar?",
         {&TxtProduto}},
        {&TxtSubGrupo, &CmdSubGrupo, &LblDescSubGrupo, 3, &subgrupo_, "SubGrupoM3", "DescSubGrupo", "SubGrupo", &TxTGrupo,
         &TxtMarca, &core::SelectedSubgroupCode, [] { ui::form<PesquisaSubGrupoM>().show(ui::Modal); },
         [] { ui::form<FrmSubGrupoM>().show(ui::Modal); },
         "Atenção!!! Este sub-grupo não está cadastro neste grupo. Deseja cadastrar?", {&TxtProduto, &TxTGrupo}},
        {&TxtMarca, &CmdMarca, &LblDescMarca, 3, &marca_, "Marca1", "Descricao", "Marca", &TxtSubGrupo, &TxtEmbalagem,
         &core::SelectedBrandCode, [] { ui::form<PesquisaMarca>().show(ui::Modal); },
         [] { ui::form<FrmMarca>().show(ui::Modal); }, "Atenção!!! Esta marca não está cadastra. Deseja cadastrar?",
         {&TxtSubGrupo}},
        {&TxtEmbalagem, &CmdEmbalagem, &LblDescEmbalagem, 0, &embalagem_, "Embalagem1", "Descricao", "Embalagem", &TxtSubGrupo,
         &TxtFornecedor, &core::SelectedPackagingAbbreviation, [] { ui::form<PesquisaEmbalagem>().show(ui::Modal); },
         [] { ui::form<FrmEmbalagem>().show(ui::Modal); },
         "Atenção!!! Esta embalagem não está cadastra. Deseja cadastrar?", {&TxtProduto, &TxtSubGrupo}},
        {&TxtFornecedor, &CmdFornecedor, &LblDescFornecedor, 5, &fornecedores_, "Fornecedor1", "Fantasia",
         "Fornecedor", &TxtEmbalagem, &TxtMargem, &core::SelectedSupplierCode, registerByName("PesquisaFornecedor"),
         registerByName("FrmFornecedor"), "Atenção!!! Este fornecedor não está cadastro. Deseja cadastrar?",
         {&TxtProduto, &TxtEmbalagem}},
    };
    for (ClassRow& row : rows_)
        wireRow(row);

    const auto supplierGate = [this]() -> ui::TextBox* {
        return TxtFornecedor.text().empty() ? &TxtFornecedor : nullptr;
    };
    amounts_ = {
        {&TxtMargem, "##0.00", "0,00", [this]() -> ui::Control* { return &TxtIcms; }, supplierGate},
        {&TxtIcms, "##0.00", "0,00",
         [this]() -> ui::Control* {
             return TxtEstoque.enabled() ? static_cast<ui::Control*>(&TxtEstoque) : &TxtDesconto;
         },
         supplierGate},
        {&TxtEstoque, "#0", "0", [this]() -> ui::Control* { return &TxtPVenda; }, supplierGate, &OpeningStockRule},
        {&TxtPVenda, "##0.00", "0,00", [this]() -> ui::Control* { return &TxtDesconto; }, supplierGate, nullptr,
         &SalePriceRule},
        {&TxtDesconto, "##0.00", "0,00", [this]() -> ui::Control* { return &TxtComissao; },
         [this]() -> ui::TextBox* {
             if (TxtPVenda.text().empty() && TxtPVenda.enabled())
                 return &TxtPVenda;
             if (TxtEstoque.text().empty() && TxtEstoque.enabled())
                 return &TxtEstoque;
             if (TxtIcms.text().empty())
                 return &TxtIcms;
             return nullptr;
         }},
        {&TxtComissao, "##0.00", "0,00",
         [this]() -> ui::Control* {
             for (ui::CommandButton* b : {&CmdGravar, &CmdAlterar, &CmdLimpar})
                 if (b->enabled())
                     return b;
             return &CmdFechar;
         },
         [this]() -> ui::TextBox* { return TxtDesconto.text().empty() ? &TxtDesconto : nullptr; }},
    };
    for (AmountBox& a : amounts_)
        wireAmount(a);
}

std::vector<ui::Control*> FrmProduto::screenControls()
{
    return {&TxtCodigo,     &TxtProduto,       &TxTGrupo,     &LblDescGrupo,      &TxtMarca,   &LblDescMarca,
            &TxtSubGrupo,   &LblDescSubGrupo,  &TxtEmbalagem, &LblDescEmbalagem,  &TxtFornecedor,
            &LblDescFornecedor, &TxtMargem,    &TxtIcms,      &TxtPVenda,         &TxtEstoque, &TxtDesconto,
            &TxtComissao};
}

// --- Code box ------------------------------------------------------------------

void FrmProduto::wireCodeBox()
{
    // Entering the code box over the product shown (a click, Tab, Shift+Tab)
    // keeps the product and what was typed into its boxes: the clerk may only
    // be passing through or looking at the code. A key that changes the code
    // drops the product, never kept under a code of its own; leaving it, or
    // Enter, with the code unchanged keeps it as the clerk left it.
    TxtCodigo.GotFocus = [this] {
        paintFocused(TxtCodigo);
        if (keptThroughCode_.enter()) {
            // The next code is known for the leave step's check.
            safely([this] { NextProductCode(); });
            TxtCodigo.selectAll();
            return;
        }
        if (!shownCode_.empty())
            DropShownProduct();
        safely([this] { TxtCodigo.setText(proposed_.propose(NextProductCode())); });
        setButtons(false, false, false, false);
        TxtCodigo.selectAll();
    };
    TxtCodigo.Click = [this] {
        if (keptThroughCode_.kept())
            return;
        setButtons(false, false, false, false);
        ClearProductScreen();
    };
    TxtCodigo.Change = [this] {
        if (!keptThroughCode_.changed())
            return;
        const std::string typed = TxtCodigo.text();
        DropShownProduct();
        TxtCodigo.setText(typed);
        TxtCodigo.setSelStart(TxtCodigo.length());
        setButtons(false, false, false, false);
    };
    proposed_.watch(TxtCodigo);
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 32)
            keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
        dropLeadingSpace(TxtCodigo, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { codeEnter(); });
        }
    };
    TxtCodigo.LostFocus = [this] {
        keptThroughCode_.left();
        paintNormal(TxtCodigo);
        safely([this] { codeLeave(); });
    };
}

bool FrmProduto::seekCode(const std::string& code)
{
    table().setIndex("produto1");
    table().seek("=", {rt::Value(code)});
    return !table().noMatch();
}

void FrmProduto::settle(Shown how)
{
    switch (how) {
    case Shown::New:
        setButtons(true, false, false, true);
        TxtEstoque.setEnabled(true);
        TxtPVenda.setEnabled(true);
        break;
    case Shown::FromCode:
        setButtons(false, true, true, true);
        TxtEstoque.setEnabled(false);
        TxtPVenda.setEnabled(false);
        break;
    case Shown::FromName:
        setButtons(false, true, true, true);
        break;
    }
}

bool FrmProduto::refuseProductGone()
{
    if (!keptThroughCode_.saidGone())
        return false;
    setButtons(false, false, false, false);
    ResetProductScreen();
    return true;
}

void FrmProduto::codeEnter()
{
    if (refuseProductGone())
        return;
    TxtProduto.setFocus();
    if (TxtCodigo.text().empty()) {
        TxtCodigo.setText(proposed_.propose(nextCode_));
        settle(Shown::New);
        return;
    }
    TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), CodeWidth));
    if (proposalTakenMeanwhile() || !seekCode(TxtCodigo.text())) {
        settle(Shown::New);
        return;
    }
    if (ShowFoundProduct())
        settle(Shown::FromCode);
}

bool FrmProduto::proposalTakenMeanwhile()
{
    // The proposal stored meanwhile by another workstation is not the
    // clerk's to alter: the new product takes the next code.
    if (!proposed_.standing(TxtCodigo.text()) || !seekCode(TxtCodigo.text()))
        return false;
    TxtCodigo.setText(proposed_.propose(NextProductCode()));
    return true;
}

void FrmProduto::codeLeave()
{
    if (refuseProductGone())
        return;
    TxtCodigo.setText(rt::PadCode(rt::Value(TxtCodigo.text()), CodeWidth));
    // A new product takes the proposed code or a lower one that is free,
    // never one above it (which would leave a gap the numbering skips).
    if (TxtCodigo.text().empty() || TxtCodigo.text() > nextCode_) {
        TxtCodigo.setText(proposed_.propose(nextCode_));
        settle(Shown::New);
    } else if (proposalTakenMeanwhile() || !seekCode(TxtCodigo.text())) {
        settle(Shown::New);
    } else if (ShowFoundProduct()) {
        settle(Shown::FromCode);
    }
    CmdLimpar.setEnabled(true);
}

// --- Name box ------------------------------------------------------------------

void FrmProduto::wireNameBox()
{
    TxtProduto.GotFocus = [this] { paintFocused(TxtProduto); };
    TxtProduto.LostFocus = [this] { paintNormal(TxtProduto); };
    TxtProduto.Change = [this] { properCaseAtEnd(TxtProduto); };
    TxtProduto.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtProduto, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safely([this] { nameEnter(); });
        }
    };
}

void FrmProduto::nameEnter()
{
    if (TxtProduto.text().empty()) {
        // The product shown chosen again, or the list closed with nothing
        // chosen over it, gives the name back and leaves what was typed over
        // the product as it is.
        const std::string shown = !shownCode_.empty() && TxtCodigo.text() == shownCode_ ? shownCode_ : "";
        core::ListedStep step{[] { ui::form<PesquisaProduto>().show(ui::Modal); }, &core::SelectedProductCode,
                              shown};
        step.take = [this](const std::string& chosen) {
            TxtCodigo.setText(chosen);
            if (seekCode(TxtCodigo.text()) && ShowProduct()) {
                settle(Shown::FromName);
                TxTGrupo.setFocus();
            }
        };
        step.emptiesAfter = false;
        if (core::ChooseFromList(step) == core::Listed::Another)
            return;
        if (!shown.empty()) {
            TxtProduto.setText(core::ValueText(shownRecord().value("Produto")));
            TxTGrupo.setFocus();
            return;
        }
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    table().setIndex("produto2");
    table().seek("=", {rt::Value(TxtProduto.text())});
    if (!table().noMatch()) {
        if (ShowFoundProduct()) {
            settle(Shown::FromName);
            TxTGrupo.setFocus();
        }
        return;
    }
    if (TxtCodigo.text().empty()) {
        say(16, "Atenção!!! Você deve preencher o codigo do produto de um registro novo.", false);
        TxtProduto.setText("");
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
        return;
    }
    TxTGrupo.setFocus();
}

// --- Amount boxes --------------------------------------------------------------

void FrmProduto::wireAmount(AmountBox& a)
{
    ui::TextBox& box = *a.box;
    box.Change = [&box] {
        if (!box.text().empty() && !rt::IsNumeric(box.text()))
            box.setText("");
    };
    box.GotFocus = [this, &a, &box] {
        if (ui::TextBox* gate = a.gate()) {
            gate->setFocus();
            return;
        }
        paintFocused(box);
    };
    box.LostFocus = [&a, &box] {
        paintNormal(box);
        if (a.quantity && core::ConfirmQuantityBox(box, *a.quantity) != core::MoneyVerdict::Kept)
            return;
        if (a.money && core::LeaveMoneyBox(box, *a.money) != core::MoneyVerdict::Kept)
            return;
        if (!box.text().empty())
            box.setText(rt::Format(rt::Value(box.text()), a.format));
    };
    // Enter moves on when the key goes down, so the next box's gate sees
    // this box as it was; the box settles when the key's character comes.
    box.KeyDown = [&a](int& keyCode, int) {
        if (keyCode == ui::Key::Enter)
            a.next()->setFocus();
    };
    box.KeyPress = [&a, &box](int& keyAscii) {
        if (keyAscii == '.')
            keyAscii = ',';
        dropLeadingSpace(box, keyAscii);
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            box.setText(box.text().empty() ? a.zeroText : rt::Format(rt::Value(box.text()), a.format));
        }
    };
}

// --- Classification rows -------------------------------------------------------

void FrmProduto::wireRow(ClassRow& row)
{
    ui::TextBox& box = *row.box;
    // A group refused gives back the sub-group its emptying took along.
    row.pass = &box == &TxTGrupo
                   ? std::make_shared<core::PassingClick>(box, std::vector<ui::TextBox*>{&TxtSubGrupo},
                                                          std::vector<ui::Label*>{&LblDescSubGrupo},
                                                          std::vector<ui::Label*>{row.label})
                   : std::make_shared<core::PassingClick>(box, std::vector<ui::TextBox*>{},
                                                          std::vector<ui::Label*>{},
                                                          std::vector<ui::Label*>{row.label});
    box.GotFocus = [&row, &box] {
        if (row.gate->text().empty()) {
            row.gate->setFocus();
            return;
        }
        row.pass->entered();
        paintFocused(box);
    };
    box.Change = [this, &row, &box] {
        if (row.digits > 0 && !box.text().empty() && !allDigits(box.text())) {
            box.setText("");
            return;
        }
        if (!box.text().empty())
            return;
        row.label->setCaption("");
        if (&box == &TxTGrupo) {
            TxtSubGrupo.setText("");
            LblDescSubGrupo.setCaption("");
        }
    };
    box.KeyPress = [this, &row, &box](int& keyAscii) {
        if (row.digits == 0 && keyAscii >= 32)
            keyAscii = static_cast<int>(ui::utf8::upper(static_cast<char32_t>(keyAscii)));
        dropLeadingSpace(box, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this, &row, &box] {
            if (box.text().empty())
                openRowLookup(row);
            else
                takeRowCode(row);
        });
    };
    // Whatever way the box is left, a code that is not registered is
    // offered for registration, as Enter offers it.
    box.LostFocus = [this, &row, &box] {
        paintNormal(box);
        if (box.text().empty())
            return;
        safely([this, &row] { settleRow(row); });
    };
    row.button->Click = [this, &row] {
        for (ui::TextBox* check : row.buttonChecks)
            if (check->text().empty()) {
                check->setFocus();
                return;
            }
        safely([this, &row] { openRowLookup(row); });
    };
}

void FrmProduto::formatRow(const ClassRow& row)
{
    if (row.digits > 0)
        row.box->setText(rt::PadCode(rt::Value(row.box->text()), row.digits));
}

bool FrmProduto::seekRow(const ClassRow& row)
{
    const std::vector<rt::Value> key = row.box == &TxtSubGrupo
                                           ? std::vector<rt::Value>{TxTGrupo.text(), row.box->text()}
                                           : std::vector<rt::Value>{row.box->text()};
    row.table->setIndex(row.index);
    row.table->seek("=", key);
    return !row.table->noMatch();
}

void FrmProduto::rowFound(const ClassRow& row)
{
    row.label->setCaption(text(row.table->field(row.descriptionField)));
    CmdLimpar.setEnabled(true);
    heldWith(row);
}

void FrmProduto::heldWith(const ClassRow& row)
{
    // A sub-group is one of its group's: taken under one group, it stands
    // only while that group does. Another group found in the group box, by
    // whatever way the box was left, empties it, so that the save asks for
    // a sub-group of the new group rather than store one of another.
    if (row.box == &TxtSubGrupo) {
        subgroupGroup_ = TxTGrupo.text();
    } else if (row.box == &TxTGrupo && !TxtSubGrupo.text().empty() && TxTGrupo.text() != subgroupGroup_) {
        TxtSubGrupo.setText("");
        LblDescSubGrupo.setCaption("");
    }
}

void FrmProduto::openRowLookup(ClassRow& row)
{
    // The list first: closed with nothing chosen, the box and what hangs
    // on it (a group's sub-group) stay as shown.
    row.variable->clear();
    if (row.box == &TxtSubGrupo)
        core::SelectedGroupCode = TxTGrupo.text();
    row.showLookup();
    if (row.variable->empty()) {
        row.box->setFocus();
        return;
    }
    // A code typed into the list's edit line is checked as one typed into
    // the box; refused, the box shows what it showed before the list.
    row.pass->entered();
    row.box->setText(*row.variable);
    if (settleRow(row))
        row.next->setFocus();
}

void FrmProduto::takeRowCode(ClassRow& row)
{
    if (!settleRow(row))
        return;
    *row.variable = row.box->text();
    row.next->setFocus();
}

bool FrmProduto::settleRow(ClassRow& row)
{
    formatRow(row);
    const auto found = [this, &row] {
        if (!seekRow(row))
            return false;
        rowFound(row);
        return true;
    };
    return row.pass->settle(found, [this, &row] { return rowHeld(row); }, [this, &row] { return registerRow(row); });
}

bool FrmProduto::registerRow(ClassRow& row)
{
    core::MessageText = row.question;
    Pergunta();
    if (core::MessageAnswer != 6)
        return false;
    row.box->setText("");
    row.label->setCaption("");
    row.variable->clear();
    if (row.box == &TxtSubGrupo)
        core::SelectedGroupCode = TxTGrupo.text();
    row.showRegister();
    row.box->setText(*row.variable);
    if (row.box->text().empty() || !seekRow(row))
        return false;
    rowFound(row);
    return true;
}

bool FrmProduto::rowHeld(const ClassRow& row) const
{
    if (shownCode_.empty() || !core::HoldsShown(shownRecord(), row.column, row.box->text(), row.digits))
        return false;
    return row.box != &TxtSubGrupo || core::HoldsShown(shownRecord(), "Grupo", TxTGrupo.text(), 3);
}

// --- Record procedures ---------------------------------------------------------

std::string FrmProduto::NextProductCode()
{
    nextCode_ = core::NextCode(core::AppDatabase, Series, "Produto", "Codigo", CodeWidth);
    return nextCode_;
}

bool FrmProduto::ShowFoundProduct()
{
    // The product on screen stays as the clerk left its boxes.
    if (!shownCode_.empty() && text(table()["Codigo"]) == shownCode_)
        return true;
    return ShowProduct();
}

bool FrmProduto::ShowProduct()
{
    db::Recordset& p = table();
    if (p.field("Sistema").toBool()) {
        shownCode_.clear();
        forgetShown();
        say(64, "Atenção!!! Este código pertence a um sistema.", true);
        TxtCodigo.setText("");
        TxtProduto.setText("");
        TxtCodigo.setFocus();
        return false;
    }
    const rt::Value code = p["Codigo"];
    core::ShowingStoredRecord = 1;
    TxtCodigo.setText(text(p["Codigo"]));
    TxtProduto.setText(text(p["Produto"]));
    TxtFornecedor.setText(formatted(p["Fornecedor"], "00000"));
    LblDescFornecedor.setCaption(text(p["DescFornecedor"]));
    TxTGrupo.setText(formatted(p["Grupo"], "000"));
    LblDescGrupo.setCaption(text(p["DescGrupo"]));
    TxtSubGrupo.setText(formatted(p["SubGrupo"], "000"));
    LblDescSubGrupo.setCaption(text(p["DescSubGrupo"]));
    subgroupGroup_ = TxTGrupo.text();
    TxtMarca.setText(formatted(p["Marca"], "000"));
    LblDescMarca.setCaption(text(p["DescMarca"]));
    TxtEmbalagem.setText(text(p["Embalagem"]));
    LblDescEmbalagem.setCaption(text(p["DescEmbalagem"]));
    TxtMargem.setText(formatted(p["Margem"], "##,##0.00"));
    TxtIcms.setText(formatted(p["IcmsSaida"], "##,##0.00"));
    TxtDesconto.setText(formatted(p["Desconto"], "##,##0.00"));
    TxtComissao.setText(formatted(p["Comissao"], "##,##0.00"));
    core::ShowingStoredRecord = 0;
    shownCode_ = TxtCodigo.text();
    keepShown("Produto", "Codigo = ?", {code}, productValues());
    return true;
}

FrmProduto::FieldValues FrmProduto::productValues() const
{
    return {
        {"Codigo", rt::Value(TxtCodigo.text())},
        {"Produto", rt::Value(TxtProduto.text())},
        {"Fornecedor", rt::Value(rt::PadCode(rt::Value(TxtFornecedor.text()), 5))},
        {"DescFornecedor", rt::Value(LblDescFornecedor.caption())},
        {"Grupo", rt::Value(rt::PadCode(rt::Value(TxTGrupo.text()), 3))},
        {"DescGrupo", rt::Value(LblDescGrupo.caption())},
        {"SubGrupo", rt::Value(TxtSubGrupo.text())},
        {"DescSubGrupo", rt::Value(LblDescSubGrupo.caption())},
        {"Marca", rt::Value(TxtMarca.text())},
        {"DescMarca", rt::Value(LblDescMarca.caption())},
        {"Embalagem", rt::Value(TxtEmbalagem.text())},
        {"DescEmbalagem", rt::Value(LblDescEmbalagem.caption())},
        {"Margem", rt::Value(TxtMargem.text())},
        {"IcmsSaida", rt::Value(TxtIcms.text())},
        {"Desconto", rt::Value(TxtDesconto.text())},
        {"Comissao", rt::Value(TxtComissao.text())},
    };
}

bool FrmProduto::InsertProduct(bool intoStock, const std::optional<QuickStockLimits>& limits)
{
    for (ui::TextBox* box : {&TxtMargem, &TxtIcms, &TxtDesconto, &TxtComissao})
        if (box->text().empty())
            box->setText("0,00");
    db::Recordset& p = table();
    for (int clash = 0;;) {
        try {
            // The product, its stock record, opening stock and price are one
            // write: a failure anywhere stores none of them.
            db::Transaction transaction(core::AppDatabase);
            p.addNew();
            p.set("Codigo", rt::Value(TxtCodigo.text()));
            p.set("Produto", rt::Value(TxtProduto.text()));
            p.set("Fornecedor", rt::Value(rt::PadCode(rt::Value(TxtFornecedor.text()), 5)));
            p.set("DescFornecedor", rt::Value(LblDescFornecedor.caption()));
            p.set("Grupo", rt::Value(rt::PadCode(rt::Value(TxTGrupo.text()), 3)));
            p.set("DescGrupo", rt::Value(LblDescGrupo.caption()));
            p.set("Marca", rt::Value(rt::PadCode(rt::Value(TxtMarca.text()), 3)));
            p.set("DescMarca", rt::Value(LblDescMarca.caption()));
            p.set("SubGrupo", rt::Value(TxtSubGrupo.text()));
            p.set("DescSubGrupo", rt::Value(LblDescSubGrupo.caption()));
            p.set("Embalagem", rt::Value(TxtEmbalagem.text()));
            p.set("DescEmbalagem", rt::Value(LblDescEmbalagem.caption()));
            p.set("Margem", rt::Value(TxtMargem.text()));
            p.set("IcmsSaida", rt::Value(TxtIcms.text()));
            p.set("Desconto", rt::Value(TxtDesconto.text()));
            p.set("Comissao", rt::Value(TxtComissao.text()));
            p.set("Sistema", rt::Value(false));
            p.update();
            core::MarkCodeIssued(core::AppDatabase, Series, TxtCodigo.text());
            if (intoStock) {
                if (limits)
                    AddStockRecord(*limits);
                AddStockQuantity();
                AddPriceRow();
            }
            transaction.commit();
            return true;
        } catch (const db::Error& e) {
            for (db::Recordset* rs : {&p, &estoque_, &preco_})
                cancelQuietly(*rs);
            // Another workstation stored this code meanwhile: the next one,
            // told to the clerk, whose labels would carry the code shown.
            if (e.number() == db::err::DuplicateKey && clash++ < CodeClashes && seekCode(TxtCodigo.text())) {
                const std::string taken = TxtCodigo.text();
                TxtCodigo.setText(NextProductCode());
                say(64, "Atenção!!! Já existe um produto de código '" + taken + "'.\rEste produto será gravado com o "
                        "código '" + TxtCodigo.text() + "'.", false);
                continue;
            }
            if (!core::AskToRetrySave(e, SaveAgain))
                return false;
        }
    }
}

bool FrmProduto::UpdateProduct(bool& failed)
{
    const std::string code = TxtCodigo.text();
    // Compared with what was shown only while the code box holds the shown
    // product's code.
    if (code != shownCode_)
        forgetShown();
    const FieldValues changes = clerkChanges(productValues());
    const auto changed = [&changes](const char* field) {
        return std::any_of(changes.begin(), changes.end(), [field](const auto& c) { return c.first == field; });
    };
    db::Recordset& p = table();
    const bool name = changed("Produto");
    const bool supplier = changed("DescFornecedor");
    // The stock, last-purchase and price rows carry copies of the name (the
    // stock row the supplier's too): they follow the product row in its own
    // write, and only what the clerk changed is copied.
    const auto copyName = [&](db::Recordset& rs, bool withSupplier) {
        withSupplier = withSupplier && supplier;
        if (!name && !withSupplier)
            return;
        rs.seek("=", {rt::Value(code)});
        if (rs.noMatch())
            return;
        rs.edit();
        if (name)
            rs.set("Produto", rt::Value(TxtProduto.text()));
        if (withSupplier)
            rs.set("DescFornecedor", rt::Value(LblDescFornecedor.caption()));
        rs.update();
    };
    bool written = false;
    bool elsewhere = false;
    try {
        db::Transaction transaction(core::AppDatabase);
        if (!seekCode(code))
            throw db::Error(db::err::RecordDeleted, "Record is deleted.");
        elsewhere = changedElsewhere(changes);
        if (!elsewhere) {
            if (!changes.empty()) {
                p.edit();
                for (const auto& [field, value] : changes)
                    p.set(field, value);
                p.update();
                copyName(estoque_, true);
                copyName(info_, false);
                copyName(preco_, false);
            }
            transaction.commit();
            written = true;
        }
    } catch (const db::Error& e) {
        for (db::Recordset* rs : {&p, &estoque_, &info_, &preco_})
            cancelQuietly(*rs);
        report(e);
        failed = e.number() != db::err::RecordDeleted;
    }
    if (elsewhere)
        say(16, core::RecordChangedElsewhereText, true);
    return written;
}

void FrmProduto::DeleteProduct()
{
    const std::string code = TxtCodigo.text();
    for (db::Recordset* rs : {&table(), &estoque_, &info_, &preco_}) {
        if (rs == &table())
            rs->setIndex("produto1");
        rs->seek("=", {rt::Value(code)});
        if (!rs->noMatch())
            rs->remove();
    }
}

void FrmProduto::AddStockRecord(const QuickStockLimits& limits)
{
    // A record left behind by a product deleted without it, or one another
    // workstation set up meanwhile, stays as it is.
    estoque_.seek("=", {rt::Value(TxtCodigo.text())});
    if (!estoque_.noMatch())
        return;
    estoque_.addNew();
    estoque_.set("Codigo", rt::Value(TxtCodigo.text()));
    estoque_.set("Produto", rt::Value(TxtProduto.text()));
    estoque_.set("Minimo", rt::Value(limits.minimum));
    estoque_.set("Maximo", rt::Value(limits.maximum));
    estoque_.set("Atual", rt::Value(std::int64_t{0}));
    estoque_.update();
}

void FrmProduto::AddPriceRow()
{
    // Without an amount there is no price to list: the product gets its
    // price on the price-list screen.
    if (core::ReadMoneyText(TxtPVenda.text(), SalePriceRule).verdict != core::MoneyVerdict::Kept)
        return;
    // A row left behind by a product deleted without its stock record, or
    // one another workstation added meanwhile, holds the same code: it takes
    // the new product's price.
    preco_.seek("=", {rt::Value(TxtCodigo.text())});
    if (preco_.noMatch()) {
        preco_.addNew();
        preco_.set("Codigo", rt::Value(TxtCodigo.text()));
    } else {
        preco_.edit();
    }
    preco_.set("Produto", rt::Value(TxtProduto.text()));
    preco_.set("ValorAtacado", rt::Value(TxtPVenda.text()));
    preco_.set("ValorUnitario", rt::Value(TxtPVenda.text()));
    preco_.update();
}

void FrmProduto::AddStockQuantity()
{
    // The opening stock goes onto the figure stored when it is written, read
    // in the same transaction: another workstation may move the stock meanwhile.
    estoque_.seek("=", {rt::Value(TxtCodigo.text())});
    if (estoque_.noMatch())
        return;
    const rt::Value atual = estoque_.field("Atual");
    rt::Currency sum = atual.isNull() || (atual.isText() && !rt::IsNumeric(atual.toText())) ? rt::Currency()
                                                                                              : atual.toCurrency();
    const core::QuantityReading opening = core::ReadQuantityText(TxtEstoque.text(), OpeningStockRule);
    if (opening.verdict == core::MoneyVerdict::Kept)
        sum = sum + rt::Currency::fromUnits(opening.units);
    estoque_.edit();
    estoque_.set("Atual", rt::Value(sum));
    estoque_.set("DescFornecedor", rt::Value(LblDescFornecedor.caption()));
    estoque_.update();
}

void FrmProduto::ClearProductScreen()
{
    DropShownProduct();
    TxtCodigo.setFocus();
}

void FrmProduto::DropShownProduct()
{
    for (ui::Control* c : screenControls())
        core::SetControlText(*c, "");
    shownCode_.clear();
    forgetShown();
}

void FrmProduto::ResetProductScreen()
{
    for (ui::Control* c : screenControls())
        core::SetControlText(*c, "");
    shownCode_.clear();
    forgetShown();
    for (ui::TextBox* box : {&TxtCodigo, &TxtProduto, &TxtFornecedor, &TxTGrupo, &TxtSubGrupo, &TxtMarca,
                             &TxtEmbalagem, &TxtMargem, &TxtIcms, &TxtPVenda, &TxtEstoque})
        paintNormal(*box);
    TxtCodigo.setFocus();
}

// --- Commands ------------------------------------------------------------------

bool FrmProduto::refuseEmptyBox(const std::vector<ui::TextBox*>& order, bool painted)
{
    static const std::pair<const ui::TextBox FrmProduto::*, const char*> texts[] = {
        {&FrmProduto::TxtCodigo, "O campo referente ao codigo do produto não deve ficar vazio."},
        {&FrmProduto::TxtProduto, "O campo referente ao Produto não deve ficar vazio."},
        {&FrmProduto::TxtFornecedor, "O campo referente ao fornecedor não deve ficar vazio."},
        {&FrmProduto::TxTGrupo, "O campo referente ao grupo não deve ficar vazio."},
        {&FrmProduto::TxtSubGrupo, "O campo referente ao sub-grupo não deve ficar vazio."},
        {&FrmProduto::TxtMarca, "O campo referente a marca não deve ficar vazio."},
        {&FrmProduto::TxtEmbalagem, "O campo referente a embalagem não deve ficar vazio."},
    };
    for (ui::TextBox* box : order) {
        if (!box->text().empty())
            continue;
        for (auto [member, message] : texts)
            if (&(this->*member) == box)
                say(64, message, true);
        box->setFocus();
        if (painted)
            paintFocused(*box);
        return true;
    }
    return false;
}

void FrmProduto::Gravar()
{
    if (refuseEmptyBox({&TxtCodigo, &TxtProduto, &TxtFornecedor, &TxTGrupo, &TxtSubGrupo, &TxtMarca, &TxtEmbalagem},
                       true))
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    table().setIndex("produto2");
    table().seek("=", {rt::Value(TxtProduto.text())});
    if (!table().noMatch()) {
        say(16,
            "OPERAÇÃO ILEGAL!!! Você está tentando gravar um nome de um produto já cadastrado no sistema com outro "
            "código, VERIFIQUE.",
            false);
        ClearProductScreen();
        setButtons(false, false, false, false);
        ui::setMousePointer(ui::MousePointer::Default);
        return;
    }
    // Asked before anything is stored: the product and its entry into stock
    // are written together, and no window opens while a write is open.
    const bool intoStock = ask("Você deseja dar entrada deste produto no estoque agora?");
    FrmEstoqueRapido::Limits.reset();
    if (intoStock) {
        FrmEstoqueRapido::ForNewProduct = true;
        FrmEstoqueRapido::CouldNotOpen = false;
        core::OpenWindow("FrmEstoqueRapido");
        FrmEstoqueRapido::ForNewProduct = false;
        // The quick stock window that could not open said so; its closing
        // is no "no stock now" of the clerk's: nothing is stored and the
        // screen stays as typed, opening stock included, for Gravar again.
        if (FrmEstoqueRapido::CouldNotOpen) {
            FrmEstoqueRapido::CouldNotOpen = false;
            ui::setMousePointer(ui::MousePointer::Default);
            return;
        }
    }
    // A product that was not stored is not handed back and gets no stock
    // or price: the screen stays as typed for another try.
    if (!InsertProduct(intoStock, FrmEstoqueRapido::Limits)) {
        ui::setMousePointer(ui::MousePointer::Default);
        return;
    }
    core::SelectedProductCode = TxtCodigo.text();
    core::ShowAfterStoredWrite([this] { ResetProductScreen(); });
    CmdGravar.setEnabled(false);
    CmdLimpar.setEnabled(false);
    ui::setMousePointer(ui::MousePointer::Default);
}

void FrmProduto::Alterar()
{
    if (refuseEmptyBox({&TxtCodigo, &TxtProduto, &TxTGrupo, &TxtSubGrupo, &TxtMarca, &TxtEmbalagem, &TxtFornecedor},
                       false))
        return;
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    const std::string code = TxtCodigo.text();
    bool stored = false;
    bool failed = false;
    table().setIndex("produto2");
    table().seek("=", {rt::Value(TxtProduto.text())});
    if (table().noMatch()) {
        const bool found = seekCode(code);
        if (found && !table().field("Sistema").toBool()) {
            stored = UpdateProduct(failed);
            if (stored)
                core::SelectedProductCode = code;
        } else if (!found && !shownCode_.empty() && code == shownCode_) {
            // The product shown, deleted by another workstation since.
            core::ShowDatabaseError(db::err::RecordDeleted);
        } else {
            say(16,
                "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer modificações ou "
                "exclusão no mesmo registro.",
                false);
        }
    } else if (text(table().field("Codigo")) == code) {
        stored = UpdateProduct(failed);
        if (stored)
            core::SelectedProductCode = code;
    } else {
        say(16,
            "Atenção!!! Você esta tentando gravar um produto já cadastrado no sistema com outro código. "
            "VERIFIQUE!!!",
            true);
    }
    ui::setMousePointer(ui::MousePointer::Default);
    // A failed write stored nothing: the screen keeps the alteration, for
    // the clerk's next press to store it.
    if (failed)
        return;
    if (stored)
        core::ShowAfterStoredWrite([this] { ClearProductScreen(); });
    else
        ClearProductScreen();
    setButtons(false, false, false, false);
}

void FrmProduto::Excluir()
{
    // No to a question on the way, or a stock record the clerk kept, deletes
    // nothing and leaves the product shown with what was typed over it.
    if (ask("Elimina o registro atual?")) {
        const std::string code = TxtCodigo.text();
        // Every question comes before the deletion's transaction: a product
        // with a stock record goes through the stock window, which only hands
        // back the record the clerk deleted there, and the product goes with
        // it in one transaction, so a failure leaves both as they were.
        bool stocked = false;
        bool deleted = false;
        std::optional<core::ShownState> stock;
        for (;;) {
            // Decided on the rows as they stand inside the transaction: a
            // product another workstation changed since it was shown (a
            // purchase, a new price), or a stock record changed since the
            // stock window showed it, is kept, as its change would go with it
            // unseen; so is a product whose stock record the clerk did not
            // delete (one another workstation set up meanwhile included).
            bool changed = false;
            bool kept = false;
            try {
                db::Transaction transaction(core::AppDatabase);
                changed = shownChangedElsewhere()
                          || (stock && !stock->empty()
                              && stock->compare(core::AppDatabase) == core::ShownState::Now::Changed);
                if (!changed) {
                    estoque_.seek("=", {rt::Value(code)});
                    kept = !estoque_.noMatch() && !stock;
                    if (!kept) {
                        if (stocked)
                            DeleteProduct();
                        else if (seekCode(code))
                            table().remove();
                        transaction.commit();
                        deleted = true;
                    }
                }
            } catch (const db::Error& e) {
                // The screen keeps the product, to delete again.
                report(e);
                return;
            }
            if (changed) {
                say(16, core::RecordChangedElsewhereText, true);
                return;
            }
            if (!kept || stocked)
                break;
            stocked = true;
            say(20,
                "Atenção!!! Para excluir um produto, você deve exclui-lo também do estoque. Deseja excluir o produto "
                "do estoque agora?",
                false);
            if (core::MessageAnswer != 6)
                break;
            core::SelectedProductCode = code;
            FrmEstoque::ForProductDeletion = code;
            FrmEstoque::StockDeletion.reset();
            core::OpenWindow("FrmEstoque");
            FrmEstoque::ForProductDeletion.clear();
            stock = std::exchange(FrmEstoque::StockDeletion, std::nullopt);
        }
        if (deleted)
            core::ShowAfterStoredWrite([this] { endDeletion(); });
    }
}

void FrmProduto::endDeletion()
{
    CmdExcluir.setEnabled(false);
    CmdAlterar.setEnabled(false);
    CmdLimpar.setEnabled(false);
    ResetProductScreen();
}

void FrmProduto::Limpar()
{
    setButtons(false, false, false, false);
    ResetProductScreen();
}

void FrmProduto::Pesquisa()
{
    // The product shown chosen again leaves what was typed over it as it
    // is, and so does the list closed with nothing chosen: the clerk only
    // looked. Back in the code box, passing through keeps them
    // (keptThroughCode_).
    core::ListedStep step{[] { ui::form<PesquisaProduto>().show(ui::Modal); }, &core::SelectedProductCode,
                          !shownCode_.empty() && TxtCodigo.text() == shownCode_ ? shownCode_ : ""};
    step.take = [this](const std::string& chosen) {
        for (ui::Control* c : screenControls())
            core::SetControlText(*c, "");
        TxtCodigo.setText(chosen);
        if (!seekCode(TxtCodigo.text()))
            return;
        if (ShowProduct()) {
            settle(Shown::FromCode);
            TxtProduto.setFocus();
        }
    };
    step.emptiesAfter = false;
    const core::Listed listed = core::ChooseFromList(step);
    if (listed == core::Listed::Nothing)
        TxtCodigo.setFocus();
    else if (listed == core::Listed::Shown)
        TxtProduto.setFocus();
}

void FrmProduto::Pergunta()
{
    core::MessageStyle = 36;
    core::Beep();
    core::ShowMessage();
}

}  // namespace products
