// Every date box of every window the registry opens is left by one leave
// step, whatever the way out: "10/01/30" is 10/01/2030 and "10/01/2029" is
// taken as typed in all of them, and "10/01/0030" (a slipped year) is refused
// in words in all of them; a box that cannot mean a day still to come (a
// birth, an admission) refuses "10/01/2029" in words, reads "10/01/30" as
// 10/01/1930 and takes "10/01/85" as 10/01/1985. Each text is typed and the
// box left by Enter, by Tab, by a click on the next box and by a click on
// the window's save; then the window
// saves. The box shows the same date, or the same refusal was said, and the
// save stored the same, for every way out. The boxes are found in the windows
// themselves (a masked box of a date mask), never listed by hand; every
// window showing one has a row naming its save (or why it has none), so a
// window's date box with no row fails. Each box is typed into as a clerk
// reaches it in a small seeded shop (the demo shop, seeded anew for every
// save): by a click from the window's opening, or, for a window that first
// asks for a customer, a code or a stored record, after the keys and clicks
// of the window's row below. A box neither reaches fails, unless its row
// says why it takes no typing; a row naming no window or box fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DemoShop.h"
#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Driver.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "support/RegisterTestDatabase.h"

namespace {

constexpr const char* DateMask = "##/##/####";

// One thing the clerk does: a click on a control of the window (by name, with
// "(n)" for a member of an array), then keys typed ("\n" is Enter; "#" a
// number of its own each time, for a document that must not be stored
// already), the questions asked on the way answered as given. The click or
// the keys may open a window modally (a lookup, the price window): `picksIn`
// names it; there the line `line` of its list `list` is clicked and taken
// with Enter, or `keysIn` typed.
struct Step {
    const char* click = nullptr;
    std::string keys = {};
    std::vector<int> answers = {};
    const char* picksIn = nullptr;
    const char* list = nullptr;
    int line = 0;
    std::string keysIn = {};
};

// What makes a window's date boxes usable from its opening: a customer or
// code typed, a record shown, a line picked. A window that works only on
// what another window assembled (a sale's closing) is opened from that one:
// `from` is opened, and the steps end by opening the window there.
struct Gate {
    std::vector<Step> steps = {};
    const char* from = nullptr;
    std::vector<Step> fromSteps = {};
    // The clerk's level, when the window keeps some dates to the higher ones.
    const char* level = nullptr;
};

// The windows whose date boxes wait for something first, each with the
// clerk's way there in the seeded shop.
const std::map<std::string, Gate>& Gates()
{
    // A report's last day waits for its first.
    const Gate firstDay{{{.click = "TxtDataInicial", .keys = "01012026\n"}}};
    static const std::map<std::string, Gate> rows = {
        {"RelCPEA", firstDay},     {"RelCPEB", firstDay},     {"RelCPFA", firstDay},      {"RelCPFB", firstDay},
        {"RelCPPA", firstDay},     {"RelCPPB", firstDay},     {"RelCPPCA", firstDay},     {"RelCPPCB", firstDay},
        {"RelCPVA", firstDay},     {"RelChequeA", firstDay},  {"RelChequeB", firstDay},   {"RelChequeCA", firstDay},
        {"RelChequeCB", firstDay}, {"RelChequeDB", firstDay}, {"RelChequePA", firstDay},  {"RelChequePB", firstDay},
        {"RelEntrada", firstDay},  {"RelEntradaF", firstDay}, {"RelEntradaM", firstDay},  {"RelEntradaP", firstDay},
        {"RelNotaA", firstDay},    {"RelNotaAC", firstDay},   {"RelNotaB", firstDay},     {"RelNotaBC", firstDay},
        {"RelNotaG", firstDay},    {"RelVendaA", firstDay},   {"RelVendaC", firstDay},    {"RelVendaCd", firstDay},
        {"RelVendaE", firstDay},   {"RelVendaM", firstDay},   {"RelVendaP", firstDay},    {"RelVendaS", firstDay},
        {"RelVendaV", firstDay},   {"RelVendaVM", firstDay},  {"RelVendaVP", firstDay},
        // The cheques' issuer map: an issuer's CPF first.
        {"RelMapaEmitente", {{{.click = "TxtCpfCnpj", .keys = "52998224725\n"}}}},
        // The card entry: a new code, the customer, the authoriser and a
        // debit with notes.
        {"FrmLancCliente", {{{.click = "CmdLimpar", .keys = "\n1\n1\n", .answers = {ui::mb::Yes}}, {.keys = "8\n"}}}},
        {"FrmManutencaoNota", {{{.click = "TxtCliente", .keys = "1\n"}, {.click = "TxtNota", .keys = "1\n"}}}},
        {"FrmAcertoEstoque", {{{.click = "OptSaida", .keys = "\n00000001\n"}}}},
        // The settlement: the customer's note picked, cash ticked and typed.
        {"FrmBaixaNota",
         {{{.click = "TxtCliente", .keys = "1\n"},
           {.click = "CmdSelecionaNota", .answers = {ui::mb::No}, .picksIn = "PesquisaNota", .list = "LstDados"},
           {.click = "CmdEfetuarBaixa"},
           {.click = "ChkDinheiro"},
           {.click = "TxtDinheiro", .keys = "100"}}}},
        // A sale's and a quote's closing: the customer and the seller (and
        // the quote's "Incluir Produto"), one product line at the price
        // offered, then the closing, where the payment form of twelve
        // instalments shows every row; the sale or quote is given up after.
        {"FrmFechaVenda",
         {.steps = {{.click = "TxtPagamento", .keys = "04\n"}},
          .from = "FrmVenda",
          .fromSteps = {{.keys = "1\n1\n"},
                    {.keys = "00000001\n", .picksIn = "FrmMostraPreco", .keysIn = "\n"},
                    {.keys = "2\n\n\n"},
                    {.keys = "\n", .answers = {ui::mb::Yes}},
                    {.click = "CmdFecharVenda"}}}},
        {"FrmFechaOrcamento",
         {.steps = {{.click = "TxtPagamento", .keys = "04\n"}},
          .from = "FrmOrcamento",
          .fromSteps = {{.keys = "\n1\n1\n\n"},
                    {.keys = "00000001\n", .picksIn = "FrmMostraPreco", .keysIn = "\n"},
                    {.keys = "2\n\n\n"},
                    {.keys = "\n", .answers = {ui::mb::Yes}},
                    {.click = "CmdFecharOrcamento"}}}},
        // The instalments of a card entry (12) and of a payable (24), every
        // row the window can show: the entry typed, then saved.
        {"FrmParcelasCliente",
         {.from = "FrmLancCliente",
          .fromSteps = {{.click = "CmdLimpar", .keys = "\n1\n1\n", .answers = {ui::mb::Yes}},
                        {.keys = "8\n\n12\n10042026\n\n100\n"},
                        {.click = "CmdGravar"}}}},
        {"FrmParcelasCP",
         {.from = "FrmLancCPagar",
          .fromSteps = {{.click = "TxtEmpresa", .keys = "1\nNF#\n1\n1\n2\n1\nObs\n01032026\n\n24\n31032026\n\n100\n"},
                        {.click = "CmdGravar"}}}},
        // The rest: a stored customer, employee, product or bank account, or
        // a new record typed up to its dates (a new customer's name, a new
        // cheque's number and value, a new payable up to its emission).
        {"FrmBloqueio", {{{.click = "TxtCliente", .keys = "1\n"}}}},
        {"FrmCadastroCheque", {{{.click = "TxtCliente", .keys = "1\n1\n1234-5\n88341-0\n000999\n100\n"}}}},
        {"FrmCadastroChequeBaixa", {{{.click = "TxtBanco", .keys = "1\n1234-5\n88341-0\n000999\n100\n"}}}},
        {"FrmExtornoCheque", {{{.click = "TxtBanco", .keys = "1\n1234-5\n88341-0\n000215\n"}}}},
        {"FrmImpChequeA", {{{.click = "TxtCheque", .keys = "1\n"}}}},
        {"FrmLancCCorrente", {{{.click = "TxtBanco", .keys = "1\n1234-5\n12345-6\n101\nD1\n"}}}},
        {"FrmCliente", {{{.click = "TxtCliente", .keys = "Teste Cliente"}}}},
        {"FrmEntradaProduto", {{{.click = "TxtFornecedor", .keys = "1\n123\n"}}}},
        {"FrmFichaCliente", {{{.click = "TxtCliente", .keys = "1\n"}}}},
        {"FrmFichaFFuncionario", {{{.click = "TxtFunc", .keys = "1\n"}}}},
        {"FrmFuncionario", {{{.click = "TxtCodigo", .keys = "1\n"}}}},
        // A clerk below level 3 dates a cash entry today only.
        {"FrmLancCaixa", {.steps = {{.click = "TxtAutoriza", .keys = "1\n101\n100\n"}}, .level = "3"}},
        {"FrmLancFuncionario", {{{.click = "TxtCliente", .keys = "1\n1\n103\n100\n"}}}},
        {"FrmLancCPagar", {{{.click = "TxtEmpresa", .keys = "1\nNF9\n1\n1\n2\n1\nObs\n01032026\n"}}}},
    };
    return rows;
}

// A box that takes the three dates otherwise than a free box does, or none.
struct BoxRow {
    // Steps after the window's gate that bring the focus to the box (when a
    // click does not).
    std::vector<Step> steps = {};
    // Why the box is not tried (it shows a stored or computed date, or keeps
    // the one day its record is always stored under).
    const char* exempt = nullptr;
    // Why the box only shows a date: the dates typed into it after the
    // window's row leave it as it was (it takes no focus, or no typing).
    const char* shown = nullptr;
    // A box that only holds what another window's box of the same name took:
    // the button that opens that window, where the dates are typed.
    const char* through = nullptr;
    // Why the box takes today only: every other date, a slipped year
    // included, is refused in words.
    const char* todayOnly = nullptr;
    // Why the box cannot mean a day still to come: such a day is refused in
    // words, and a day long past is taken.
    const char* notFuture = nullptr;
};

constexpr const char* Birth = "a birth is a day already past";

const std::map<std::string, BoxRow>& Boxes()
{
    static const std::map<std::string, BoxRow> rows = {
        {"FrmVenda.TxtData",
         {.exempt = "the sale's date is today or a day a manager consents to: another day asks for the manager's "
              "password (its own tests type into it)"}},
        {"FrmManutencaoNota.TxtProcesso", {.exempt = "shows the note's processing date; nothing typed there is read"}},
        {"FrmManutencaoNota.TxtVencimento", {.exempt = "shows the note's due date; the new one is typed in TxtData"}},
        // A last day waits for its first.
        {"RelMapaEmitente.TxtDataFinal", {.steps = {{.click = "TxtDataInicial", .keys = "01012026\n"}}}},
        {"FrmFichaFFuncionario.TxtDataFinal", {.steps = {{.click = "TxtDataInicial", .keys = "01012026\n"}}}},
        {"FrmBaixaNota.TxtData", {.todayOnly = "a settlement is always stored under today's date"}},
        // The payment date: the demo's payable shown, then Baixar.
        {"FrmLancCPagar.TxtPagamento",
         {.steps = {{.click = "CmdLimpar"}, {.click = "TxtControle", .keys = "1\n"}, {.click = "CmdBaixar"}}}},
        {"FrmBaixaCheque.TxtProcessamento", {.shown = "the chosen cheque's processing date"}},
        {"FrmCadastroCheque.TxtProcessamento", {.shown = "the cheque's processing date: today's for a new one"}},
        {"FrmCadastroCheque.TxtDataBaixa", {.shown = "the date the cheque was settled"}},
        {"FrmCadastroChequeBaixa.TxtProcessamento", {.shown = "the cheque's processing date: today's for a new one"}},
        {"FrmCadastroChequeBaixa.TxtDataBaixa", {.shown = "the date the cheque was settled"}},
        {"FrmExtornoCheque.TxtProcessamento", {.shown = "the settled cheque found: the reversal takes no date"}},
        {"FrmExtornoCheque.TxtVencimento", {.shown = "the settled cheque found: the reversal takes no date"}},
        {"FrmExtornoCheque.TxtDataBaixa", {.shown = "the settled cheque found: the reversal takes no date"}},
        // Hidden holders of what the family window's boxes took.
        {"FrmCliente.TxtDataNasc1", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc2", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc3", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc4", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc5", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc6", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc1", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc2", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc3", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc4", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc5", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc6", {.through = "CmdFamiliar", .notFuture = Birth}},
        {"FrmCliente.TxtDataNasc", {.notFuture = Birth}},
        {"FrmFuncionario.TxtDataNasc", {.notFuture = Birth}},
        {"FrmFuncionario.TxtDataAdmissao", {.notFuture = "an admission is a day already come"}},
        // The first due date: the entry's date, then one instalment.
        {"FrmLancCliente.TxtVencimento", {.steps = {{.keys = "\n01\n"}}}},
        {"FrmMostraBloqueio.TxtData", {.exempt = "shows the block's date and puts it back when left"}},
    };
    return rows;
}

// Windows that show no window of the model to look into.
const std::map<std::string, const char*> NotLookedInto = {
    {"FrmImpressora", "the printer set-up is the system's dialog"},
};

std::string BoxName(const ui::Component& c)
{
    return c.form().name() + "." + c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

std::vector<ui::MaskEdBox*> DateBoxesOf(ui::Form& w)
{
    std::vector<ui::MaskEdBox*> boxes;
    for (ui::Component* c : w.components())
        if (auto* box = dynamic_cast<ui::MaskEdBox*>(c); box && box->mask() == DateMask)
            boxes.push_back(box);
    return boxes;
}

struct Typed {
    const char* keys;
    const char* shown;   // nullptr: refused in words (emptied, or kept with the focus to be mended)
    bool future = false;   // a day still to come
    // In a box that cannot mean a day to come: a year typed in two digits is
    // the last such day not after today; nullptr: refused in words there.
    const char* past = nullptr;
};
const Typed Cases[] = {
    {"100130", "10/01/2030", true, "10/01/1930"}, {"10012029", "10/01/2029", true}, {"10010030", nullptr}};
// Tried where a day to come is refused, so that the box is seen taking one.
const Typed PastCase = {"100185", "10/01/1985"};

// The ways out of a box.
enum class Way { Enter, Tab, ClickNext, ClickSave };
constexpr Way Ways[] = {Way::Enter, Way::Tab, Way::ClickNext, Way::ClickSave};
const char* WayName(Way way)
{
    switch (way) {
    case Way::Enter:
        return "Enter";
    case Way::Tab:
        return "Tab";
    case Way::ClickNext:
        return "a click on the next box";
    case Way::ClickSave:
        return "a click on the save";
    }
    return "?";
}

// What a window with date boxes saves them with: the command a clerk clicks,
// and the answers its questions get; or why it has none (a report's bounds,
// a box whose window hands its dates to another).
struct SaveRow {
    const char* command = nullptr;
    std::vector<int> answers = {};
    const char* none = nullptr;
};

const std::map<std::string, SaveRow>& Saves()
{
    constexpr const char* report = "a listing's bounds: nothing is stored from them";
    static const std::map<std::string, SaveRow> rows = {
        {"RelCPEA", {.none = report}},     {"RelCPEB", {.none = report}},     {"RelCPFA", {.none = report}},
        {"RelCPFB", {.none = report}},     {"RelCPPA", {.none = report}},     {"RelCPPB", {.none = report}},
        {"RelCPPCA", {.none = report}},    {"RelCPPCB", {.none = report}},    {"RelCPVA", {.none = report}},
        {"RelChequeA", {.none = report}},  {"RelChequeB", {.none = report}},  {"RelChequeCA", {.none = report}},
        {"RelChequeCB", {.none = report}}, {"RelChequeDB", {.none = report}}, {"RelChequePA", {.none = report}},
        {"RelChequePB", {.none = report}}, {"RelEntrada", {.none = report}},  {"RelEntradaF", {.none = report}},
        {"RelEntradaM", {.none = report}}, {"RelEntradaP", {.none = report}}, {"RelNotaA", {.none = report}},
        {"RelNotaAC", {.none = report}},   {"RelNotaB", {.none = report}},    {"RelNotaBC", {.none = report}},
        {"RelNotaG", {.none = report}},    {"RelVendaA", {.none = report}},   {"RelVendaC", {.none = report}},
        {"RelVendaCd", {.none = report}},  {"RelVendaE", {.none = report}},   {"RelVendaM", {.none = report}},
        {"RelVendaP", {.none = report}},   {"RelVendaS", {.none = report}},   {"RelVendaV", {.none = report}},
        {"RelVendaVM", {.none = report}},  {"RelVendaVP", {.none = report}},  {"RelMapaEmitente", {.none = report}},
        {"FrmFichaCliente", {.none = report}}, {"FrmFichaFFuncionario", {.none = report}},
        {"PesquisaVenda", {.none = "a lookup: the day picks the sales listed, nothing is stored"}},
        {"FrmMostraBloqueio", {.none = "shows the block's date only"}},
        {"FrmExtornoCheque", {.none = "its dates only show the settled cheque"}},
        {"FrmVenda", {.none = "the sale's date is stored by its closing, over a manager's consent"}},
        {"FrmOrcamento", {.none = "the quote's date is stored by its closing"}},
        {"FrmAcertoEstoque", {.command = "CmdBaixar", .answers = {ui::mb::Yes}}},
        {"FrmBaixaCheque", {.command = "CmdBaixar", .answers = {ui::mb::Yes}}},
        {"FrmBaixaNota",
         {.none = "a settlement's date is always today: the box puts today back in words, so no date typed there "
                  "reaches the save"}},
        {"FrmBloqueio", {.command = "CmdBloquear", .answers = {ui::mb::Yes}}},
        {"FrmCadastroCheque", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmCadastroChequeBaixa", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmCliente", {.command = "CmdGravar"}},
        {"FrmCondicional", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmEntradaProduto", {.command = "CmdIncluir", .answers = {ui::mb::Yes}}},
        {"FrmFechaOrcamento", {.command = "CmdFinalizar", .answers = {ui::mb::Yes}}},
        {"FrmFechaVenda", {.command = "CmdFinalizar", .answers = {ui::mb::Yes}}},
        {"FrmFuncionario", {.command = "CmdAlterar", .answers = {ui::mb::Yes}}},
        {"FrmImpChequeA", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmLancCCorrente", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmLancCPagar", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmLancCaixa", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmLancCliente", {.command = "CmdGravar", .answers = {ui::mb::Yes}}},
        {"FrmLancFuncionario", {.command = "CmdGravar", .answers = {ui::mb::No}}},
        {"FrmManutencaoNota", {.command = "CmdAlterar", .answers = {ui::mb::Yes}}},
        {"FrmParcelasCP", {.command = "CmdFinalizar", .answers = {ui::mb::Yes}}},
        {"FrmParcelasCliente", {.command = "CmdFinalizar", .answers = {ui::mb::Yes}}},
    };
    return rows;
}

// The family's dates of a customer or an employee are typed here.
constexpr const char* FamilyWindow = "FrmFamiliar";

// Keeps the program running while each window is opened and closed: the
// last window closed ends it.
class Base : public ui::Form {
public:
    Base() : ui::Form("FrmBaseDatas") {}
};

class DateBoxes : public ::testing::Test {
protected:
    DateBoxes()
    {
        seed();
        base_ = &d.start<Base>();
    }
    // The seeded shop, made anew: a save stores into a shop as it was
    // before any other way out was tried.
    void seed()
    {
        shop.reset();
        shop.emplace();
        shop->exec("INSERT INTO Parametros (Titulo, Juros, DiasJuros, DataAtualizacao) VALUES ('Dolvex', '3', 0, ?)",
                   {rt::Date(2026, 3, 2)});
        core::UserLevel = "1";
        core::CurrentUserName = "Gerente";
        core::FillDemoShop(shop->database(), "Gerente");
        // The program's own histories, as every shop's file holds them, and
        // an open note of the first customer.
        for (const core::StandardHistory& h : core::StandardHistories())
            shop->exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES (?, ?, ?)",
                       {h.code, h.description, h.type});
        shop->exec("INSERT INTO Nota (Codigo, Cliente, Valor, Processamento, Vencimento, NParcela, QParcela, Baixado) "
                   "VALUES ('000001', '000001', 100, ?, ?, 1, 1, 'N')",
                   {rt::Date(2026, 2, 2), rt::Date(2026, 4, 2)});
        // A payment form of twelve instalments, every row of a closing shown.
        shop->exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela, OptSim, OptNao, Dias1, Dias2) "
                   "VALUES ('04', '12 Vezes', '12', 1, 0, '30', '30')");
        serial_ = 0;
    }
    // Opens the window by its registered name and hands each window it shows
    // (modally or not) to `work`, then closes what is left open.
    void withWindow(const std::string& name, const std::function<void(ui::Form&)>& work)
    {
        std::set<std::string> handled;
        for (const std::string& other : core::RegisteredWindows())
            d.onModal(other, [&, other](ui::Form& w) {
                if (other == name && handled.insert(other).second)
                    work(w);
                if (w.loaded())
                    w.unload();
            });
        core::OpenWindow(name);
        while (ui::Form* left = d.active()) {
            if (left == base_)
                break;
            if (left->name() == name && handled.insert(name).second)
                work(*left);
            if (left->loaded())
                left->unload();
            if (d.active() == left)
                break;
        }
    }
    // The next box after `box` in the window's tab order that a click can
    // reach: where a clerk clicks to go on. None after a window's last box
    // (a listing's last day, before its commands): Tab and the save's click
    // are the ways out there.
    static ui::Control* nextBox(ui::Form& w, const ui::MaskEdBox& box)
    {
        const std::vector<ui::Control*> order = w.tabOrder();
        auto at = std::find(order.begin(), order.end(), &box);
        if (at == order.end())
            return nullptr;
        for (++at; at != order.end(); ++at)
            if (dynamic_cast<ui::TextBox*>(*at) && (*at)->usable())
                return *at;
        return nullptr;
    }
    // The date typed into the box holding the focus, over whatever it
    // proposed, and the box left by `way` (Enter, or Tab after it when Enter
    // keeps a box not filled): "ok" when the box shows the date the shop's
    // rule reads, or refused it in words. Left by the save's click, the box
    // is judged by the save's outcome instead ("ok" here).
    std::string typeInto(ui::Form& w, ui::MaskEdBox& box, const Typed& typed, Way way, ui::Control* save)
    {
        d.press(ui::Key::End);
        for (int i = 0; i < 10; ++i)
            d.press(ui::Key::Back);
        d.press(ui::Key::Home);
        d.clearMessages();
        d.type(typed.keys);
        switch (way) {
        case Way::Enter:
            d.press(ui::Key::Enter);
            if (d.focused() == &box && box.text().find('_') != std::string::npos)
                d.press(ui::Key::Tab);
            break;
        case Way::Tab:
            d.press(ui::Key::Tab);
            break;
        case Way::ClickNext:
            if (ui::Control* next = nextBox(w, box))
                d.click(*next);
            else
                return "skip";
            break;
        case Way::ClickSave:
            // A save not open to a click yet is no way out.
            if (!save->usable())
                return "skip";
            saving_ = true;
            d.click(*save);
            return "ok";
        }
        std::string said;
        for (const auto& m : d.messages())
            said += " | " + m.text;
        if (typed.shown)
            return box.text() == typed.shown ? "ok" : "shows " + box.text() + said;
        // Refused: emptied, or kept with the focus for the clerk to mend.
        const bool refused = !said.empty() && (box.text() != "10/01/0030" || d.focused() == &box);
        return refused ? "ok" : "kept " + box.text() + (said.empty() ? " silently" : said);
    }
    // The window's save clicked (after the box was left another way), its
    // questions answered; what it said and stored comes after.
    void clickSave(ui::Control* save, const SaveRow& row)
    {
        for (int answer : row.answers)
            d.answer(answer);
        if (!saving_) {
            saving_ = true;
            if (save->usable())
                d.click(*save);
        }
    }
    // What the save came to: the words said on the way (each once), and
    // whether the rows it wrote hold the date typed.
    std::string saveOutcome(const Typed& typed)
    {
        std::set<std::string> said;
        for (const auto& m : d.messages())
            said.insert(m.text);
        std::string out = "said:";
        for (const std::string& m : said)
            out += " [" + m + "]";
        if (written_.empty())
            return out + "; nothing written";
        bool found = false;
        if (typed.shown)
            for (const std::string& table : written_)
                for (const std::string& row : testsupport::QueryRows(shop->database(), "SELECT * FROM " + table))
                    found = found || row.find(typed.shown) != std::string::npos;
        return out + (found ? "; the date stored" : "; written without the date");
    }
    // Closes a window opened from another, answering `answer` when asked
    // whether to keep what was begun (the sale given up, the instalments
    // not generated).
    void giveUp(ui::Form& w, int answer)
    {
        if (!w.loaded())
            return;
        d.answer(answer);
        w.unload();
        // An answer no question took is taken here, so that it answers
        // nothing later.
        while (d.pendingAnswers() > 0)
            core::ShowMessage(36, "?");
    }
    // The clerk's steps on window `w`.
    void run(ui::Form& w, const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            for (int answer : step.answers)
                d.answer(answer);
            if (step.picksIn)
                d.onModal(step.picksIn, [this, &step](ui::Form& modal) {
                    if (step.list) {
                        auto* list = dynamic_cast<ui::Control*>(modal.find(step.list));
                        if (!list)
                            throw std::runtime_error(modal.name() + " has no list " + step.list);
                        d.chooseItem(*list, step.line);
                        d.press(ui::Key::Enter);
                    }
                    d.type(step.keysIn);
                });
            if (step.click) {
                std::string name = step.click;
                int index = -1;
                if (const auto open = name.find('('); open != std::string::npos) {
                    index = std::stoi(name.substr(open + 1));
                    name.resize(open);
                }
                auto* control = dynamic_cast<ui::Control*>(w.find(name, index));
                if (!control)
                    throw std::runtime_error(w.name() + " has no control " + step.click);
                d.click(*control);
            }
            std::string keys = step.keys;
            if (const auto mark = keys.find('#'); mark != std::string::npos)
                keys.replace(mark, 1, std::to_string(++serial_));
            d.type(keys);
        }
    }
    std::optional<testsupport::RegisterTestDatabase> shop;
    ui::Driver d;
    int serial_ = 0;
    ui::Form* base_ = nullptr;
    // Set from the save's click on: the tables its writes went to.
    bool saving_ = false;
    std::set<std::string> written_;
};

TEST_F(DateBoxes, EveryDateBoxIsLeftByOneStepWhateverTheWayOut)
{
    // The boxes as the windows make them.
    std::map<std::string, std::string> found;   // box -> window
    std::map<std::string, std::string> unopened;
    std::map<std::string, std::string> commands;   // window -> its usable commands, for a missing row
    const auto look = [&](ui::Form& w, const std::string& name) {
        for (ui::MaskEdBox* box : DateBoxesOf(w))
            found[BoxName(*box)] = name;
        if (!DateBoxesOf(w).empty())
            for (ui::Component* c : w.components())
                if (c->name().rfind("Cmd", 0) == 0 && c->index() < 0)
                    commands[name] += " " + c->name();
    };
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotLookedInto.count(name))
            continue;
        try {
            withWindow(name, [&](ui::Form& w) { look(w, name); });
        } catch (const std::exception& e) {
            unopened[name] = e.what();
        } catch (...) {
            unopened[name] = "the program ended";
        }
        if (d.ended())
            break;
        d.clearMessages();
    }
    // A window that works only on what its opener assembled shows its boxes
    // only when opened from there.
    for (const auto& [name, gate] : Gates()) {
        if (!gate.from)
            continue;
        try {
            withWindow(gate.from, [&](ui::Form& opener) {
                d.onModal(name, [&](ui::Form& w) {
                    look(w, name);
                    giveUp(w, ui::mb::No);
                });
                run(opener, gate.fromSteps);
                giveUp(opener, ui::mb::Yes);
            });
        } catch (const std::exception& e) {
            unopened[name] = e.what();
        }
        d.clearMessages();
    }
    EXPECT_GT(found.size(), 30u) << "the windows' date boxes were not found";
    for (const auto& [name, why] : unopened)
        ADD_FAILURE() << name << " did not open: " << why;
    for (const auto& [box, row] : Boxes())
        EXPECT_TRUE(found.count(box)) << box << " has a row but no window shows it";
    std::set<std::string> windows;
    for (const auto& [box, window] : found)
        windows.insert(window);
    for (const auto& [window, gate] : Gates())
        EXPECT_TRUE(windows.count(window)) << window << " has a row but shows no date box";
    // Every window with a date box says how it saves them.
    for (const std::string& window : windows)
        EXPECT_TRUE(Saves().count(window)) << window << " shows a date box but has no save row (its commands:"
                                           << commands[window] << ")";
    for (const auto& [window, row] : Saves())
        EXPECT_TRUE(windows.count(window)) << window << " has a save row but shows no date box";

    std::vector<std::string> unreached;
    std::map<std::string, std::string> focusInstead;
    std::size_t typedInto = 0;
    std::size_t stored = 0;
    for (const auto& [boxName, window] : found) {
        const auto row = Boxes().find(boxName);
        if (row != Boxes().end() && row->second.exempt)
            continue;
        const auto gate = Gates().find(window);
        const auto saveRow = Saves().find(window);
        const bool from = gate != Gates().end() && gate->second.from;
        const bool through = row != Boxes().end() && row->second.through;
        const bool shownOnly = row != Boxes().end() && row->second.shown;
        const bool notFuture = row != Boxes().end() && row->second.notFuture;
        // A box that only shows a date, or holds what another window took,
        // is tried by Enter alone; a window without a save is not saved.
        const bool saves = saveRow != Saves().end() && saveRow->second.command && !through && !shownOnly;
        std::vector<Typed> cases(std::begin(Cases), std::end(Cases));
        if (notFuture)
            cases.push_back(PastCase);
        bool reached = true;
        for (const Typed& typed : cases) {
            if (!reached)
                break;
            std::map<Way, std::string> outcomes;
            for (const Way way : Ways) {
                if ((through || shownOnly) && way != Way::Enter)
                    continue;
                if (way == Way::ClickSave && !saves)
                    continue;
                SCOPED_TRACE(boxName + " typed " + typed.keys + ", left by " + WayName(way));
                if (saves) {
                    seed();
                    d.clearMessages();
                }
                saving_ = false;
                written_.clear();
                db::observeWrites([this](std::string_view database, std::string_view table, db::RowWrite) {
                    if (saving_ && database == "main")
                        written_.insert(std::string(table));
                });
                std::string outcome;
                std::string saved;
                // The box reached in window `w` (its gate run), typed into
                // and left, and the window saved.
                const auto work = [&](ui::Form& w, const Typed& as) {
                    if (gate != Gates().end())
                        run(w, gate->second.steps);
                    if (row != Boxes().end())
                        run(w, row->second.steps);
                    ui::MaskEdBox* box = nullptr;
                    for (ui::MaskEdBox* b : DateBoxesOf(w))
                        if (BoxName(*b) == boxName)
                            box = b;
                    if (!box) {
                        outcome = "not shown";
                        return;
                    }
                    if (through) {
                        d.onModal(FamilyWindow, [&](ui::Form& family) {
                            ui::MaskEdBox* held = nullptr;
                            for (ui::MaskEdBox* b : DateBoxesOf(family))
                                if (b->name() == box->name())
                                    held = b;
                            if (!held) {
                                outcome = "not shown";
                            } else {
                                d.click(*held);
                                outcome = d.focused() == held ? typeInto(family, *held, as, way, nullptr)
                                                              : "not reached";
                            }
                            family.unload();
                        });
                        run(w, {{.click = row->second.through}});
                        return;
                    }
                    if (d.focused() != box && box->usable())
                        d.click(*box);
                    if (shownOnly) {
                        const std::string before = box->text();
                        if (d.focused() == box)
                            typeInto(w, *box, as, Way::Enter, nullptr);
                        outcome = box->text() == before ? "ok" : "took " + box->text();
                        return;
                    }
                    if (d.focused() != box) {
                        outcome = "not reached";
                        focusInstead[boxName] = d.focused() ? BoxName(*d.focused()) : "nothing";
                        for (const auto& m : d.messages())
                            focusInstead[boxName] += " | " + m.text;
                        return;
                    }
                    ui::Control* save = nullptr;
                    if (saves) {
                        save = dynamic_cast<ui::Control*>(w.find(saveRow->second.command));
                        if (!save) {
                            outcome = std::string("no command ") + saveRow->second.command;
                            return;
                        }
                    }
                    if (way == Way::ClickSave)
                        for (int answer : saveRow->second.answers)
                            d.answer(answer);
                    outcome = typeInto(w, *box, as, way, save);
                    if (saves && w.loaded())
                        clickSave(save, saveRow->second);
                };
                core::UserLevel = gate != Gates().end() && gate->second.level ? gate->second.level : "1";
                Typed expected = typed;
                if (row != Boxes().end() && row->second.todayOnly)
                    expected.shown = nullptr;
                else if (notFuture && typed.future)
                    expected.shown = typed.past;
                try {
                    withWindow(from ? gate->second.from : window, [&](ui::Form& opener) {
                        if (from) {
                            // The price window opened alone while the boxes
                            // were found left its answer behind.
                            core::PricePickerResult.clear();
                            d.onModal(window, [&](ui::Form& w) {
                                work(w, expected);
                                // A box still refusing its date is given one
                                // it takes, so that the window may be closed.
                                if (auto* left = dynamic_cast<ui::MaskEdBox*>(d.focused()); left && w.loaded()) {
                                    d.press(ui::Key::End);
                                    for (int i = 0; i < 10; ++i)
                                        d.press(ui::Key::Back);
                                    d.press(ui::Key::Home);
                                    d.type("01012027");
                                }
                                giveUp(w, ui::mb::No);
                            });
                            run(opener, gate->second.fromSteps);
                            if (outcome.empty()) {
                                outcome = std::string("not opened from ") + gate->second.from + " (the focus in "
                                          + (d.focused() ? BoxName(*d.focused()) : "nothing") + ")";
                                for (const auto& m : d.messages())
                                    outcome += " | " + m.text;
                            }
                            giveUp(opener, ui::mb::Yes);
                        } else {
                            work(opener, expected);
                        }
                    });
                } catch (const std::exception& e) {
                    outcome = std::string("failed: ") + e.what();
                } catch (...) {
                    outcome = "the program ended";
                }
                db::observeWrites({});
                // The save judged once the window it ran from is left (a
                // closing's opener writes last).
                if (saves && saving_)
                    saved = saveOutcome(expected);
                // An answer no question took is taken here, so that it
                // answers nothing later.
                while (d.pendingAnswers() > 0)
                    core::ShowMessage(36, "?");
                core::UserLevel = "1";
                d.clearMessages();
                if (outcome == "not reached") {
                    unreached.push_back(boxName);
                    reached = false;
                    break;
                }
                if (outcome == "skip")
                    continue;
                typedInto += &typed == cases.data() && way == Way::Enter ? 1 : 0;
                EXPECT_EQ(outcome, "ok");
                stored += saved.find("the date stored") != std::string::npos ? 1 : 0;
                outcomes[way] = saved;
            }
            // The save came to the same whatever the way out.
            for (const auto& [way, saved] : outcomes)
                EXPECT_EQ(saved, outcomes[Way::Enter])
                    << boxName << " typed " << typed.keys << ": left by " << WayName(way) << " and by Enter";
        }
    }
    for (const std::string& box : unreached)
        ADD_FAILURE() << box << " is not reached by a click nor by its window's row (the focus in "
                      << focusInstead[box] << ")";
    EXPECT_GE(typedInto, 180u) << "too few boxes typed into";
    EXPECT_GE(stored, 10u) << "too few dates stored by a save";
}

} // namespace

namespace {

// The role of a command by what its caption says it does: "Fechar",
// "Fecha", "Sair" close the window, "Limpar", "Limpa" clear it ("Fecha
// Caixa" closes the cash book: a command of its own).
ui::CommandRole RoleByCaption(const std::string& caption)
{
    std::string words;
    for (char c : caption)
        if (c != '&')
            words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.erase(0, words.find_first_not_of(' '));
    words.erase(words.find_last_not_of(' ') + 1);
    if (words == "fechar" || words == "fecha" || words == "sair")
        return ui::CommandRole::Close;
    return words == "limpar" || words == "limpa" ? ui::CommandRole::Clear : ui::CommandRole::Other;
}

// Commands whose caption reads as a window's clear or close and that are not.
const std::map<std::string, std::string> NotWindowCommands = {
    {"FrmFuncionario.cmdLimparPic", "clears the photo alone; the typing stays"},
};

// Every clear and close command of every registered window has its role,
// whatever the window named it: the role, not the name, lets it drop the
// typing.
TEST_F(DateBoxes, EveryClearAndCloseCommandHasItsRole)
{
    std::size_t found = 0;
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotLookedInto.count(name))
            continue;
        try {
            withWindow(name, [&](ui::Form& w) {
                for (ui::Component* c : w.components())
                    if (auto* b = dynamic_cast<ui::CommandButton*>(c);
                        b && !NotWindowCommands.count(name + "." + b->displayName())) {
                        const ui::CommandRole role = RoleByCaption(b->caption());
                        found += role != ui::CommandRole::Other;
                        EXPECT_EQ(b->role(), role) << name << "." << b->displayName() << " \"" << b->caption() << "\"";
                    }
            });
        } catch (...) {
        }
        d.clearMessages();
    }
    EXPECT_GE(found, 100u) << "too few clear and close commands found";
}

// Nothing keeps a clerk in a window: a box left holding a text it refuses in
// words (a date box a slipped year; a too-wide number, which a money box
// refuses as too large and a code box as no record of its), the focus kept
// for mending, holds neither the window's clear command nor its close
// command, nor its close box: the window clears or closes without a word and
// stores nothing. The windows are every registered one with such a command;
// each is tried on its first date box a clerk reaches, where it has one, and
// on the first box that refuses the number, where one does (the rule is the
// window's, not the box's), with each of its commands that drop the typing
// and its close box. A window whose date box no clerk reaches, or takes the
// slipped year, fails.
TEST_F(DateBoxes, ARefusedTextHoldsNoClearOrCloseCommand)
{
    // Wider than any amount a money box holds, and no code of a record.
    const std::string TooWide = "99999999999999";
    // window -> its date boxes a clerk types into, and its dropping commands.
    std::map<std::string, std::vector<std::string>> boxesOf;
    std::map<std::string, std::vector<std::string>> commandsOf;
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotLookedInto.count(name) || (Gates().count(name) && Gates().at(name).from))
            continue;
        try {
            withWindow(name, [&](ui::Form& w) {
                for (ui::MaskEdBox* box : DateBoxesOf(w)) {
                    const auto row = Boxes().find(BoxName(*box));
                    if (row == Boxes().end() || !(row->second.exempt || row->second.shown || row->second.through))
                        boxesOf[name].push_back(BoxName(*box));
                }
                // The commands that drop the typing are those of the clear
                // and close roles, whatever their names.
                for (ui::Component* c : w.components())
                    if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->role() != ui::CommandRole::Other)
                        commandsOf[name].push_back(b->name());
            });
        } catch (...) {
        }
        d.clearMessages();
    }
    std::size_t tried = 0;
    std::set<std::string> windowsTried;
    std::size_t amountsTried = 0;
    for (const auto& [window, commands] : commandsOf)
    for (const bool amount : {false, true}) {
        if (!amount && !boxesOf.count(window))
            continue;
        const auto gate = Gates().find(window);
        std::vector<std::string> ways = commands;
        ways.push_back("the close box");
        for (const std::string& way : ways) {
            SCOPED_TRACE(window + ", " + way + (amount ? ", a too-wide number" : ", a slipped year"));
            // Looking for a box that refuses the number, a question not
            // answered ends the look, not the case.
            bool looking = amount;
            seed();
            d.clearMessages();
            std::string outcome;
            written_.clear();
            db::observeWrites([this](std::string_view database, std::string_view table, db::RowWrite) {
                if (saving_ && database == "main")
                    written_.insert(std::string(table));
            });
            saving_ = false;
            core::UserLevel = gate != Gates().end() && gate->second.level ? gate->second.level : "1";
            try {
                withWindow(window, [&](ui::Form& w) {
                    if (gate != Gates().end())
                        run(w, gate->second.steps);
                    // The first box a click reaches that refuses the too-wide
                    // number in words, the focus kept.
                    ui::TextBox* box = nullptr;
                    for (ui::Control* c : amount ? w.tabOrder() : std::vector<ui::Control*>{}) {
                        auto* b = dynamic_cast<ui::TextBox*>(c);
                        const auto* masked = dynamic_cast<ui::MaskEdBox*>(c);
                        if (!b || (masked && !masked->mask().empty()) || !b->usable() || !b->tabStop() || b->locked())
                            continue;
                        d.click(*b);
                        if (d.focused() != b)
                            continue;
                        d.press('A', ui::Mod::Ctrl);
                        d.clearMessages();
                        d.type(TooWide);
                        d.press(ui::Key::Tab);
                        if (!d.messages().empty() && d.focused() == b && w.loaded()) {
                            box = b;
                            break;
                        }
                        if (!w.loaded())
                            break;
                    }
                    looking = false;
                    if (amount) {
                        if (!box)
                            outcome = "skip";
                        else
                            ++amountsTried;
                    }
                    // The first date box a click reaches, typed into and left.
                    for (ui::MaskEdBox* b : amount ? std::vector<ui::MaskEdBox*>{} : DateBoxesOf(w)) {
                        const std::vector<std::string>& names = boxesOf[window];
                        if (std::find(names.begin(), names.end(), BoxName(*b)) == names.end() || !b->usable())
                            continue;
                        if (const auto row = Boxes().find(BoxName(*b)); row != Boxes().end())
                            run(w, row->second.steps);
                        d.click(*b);
                        if (d.focused() == b) {
                            box = b;
                            break;
                        }
                    }
                    if (!box) {
                        if (outcome.empty())
                            outcome = "no date box reached";
                        return;
                    }
                    if (!amount && (typeInto(w, dynamic_cast<ui::MaskEdBox&>(*box), {"10010030", nullptr}, Way::Tab,
                                             nullptr) != "ok"
                                    || d.focused() != box)) {
                        outcome = "the slipped year was not refused with the focus kept (" + box->text() + ")";
                        return;
                    }
                    d.clearMessages();
                    // A listing keeps its clear command hidden until it has
                    // listed: no clerk clicks it there.
                    if (way != "the close box" && !dynamic_cast<ui::Control&>(*w.find(way)).usable()) {
                        outcome = "skip";
                        return;
                    }
                    saving_ = true;
                    if (way == "the close box")
                        d.closeBox(w);
                    else
                        d.click(dynamic_cast<ui::Control&>(*w.find(way)));
                    for (const auto& m : d.messages())
                        outcome += "said \"" + m.text + "\"; ";
                    const auto* command = dynamic_cast<ui::CommandButton*>(w.find(way));
                    const bool clears = command && command->role() == ui::CommandRole::Clear;
                    if (clears && !w.loaded())
                        outcome += "closed; ";
                    if (clears && w.loaded() && box->text().find(amount ? "99999" : "0030") != std::string::npos)
                        outcome += "kept " + box->text() + "; ";
                    if (!clears && w.loaded())
                        outcome += "still open; ";
                    if (outcome.empty())
                        outcome = "ok";
                });
            } catch (const std::exception& e) {
                outcome = looking ? "skip" : std::string("failed: ") + e.what();
            }
            db::observeWrites({});
            while (d.pendingAnswers() > 0)
                core::ShowMessage(36, "?");
            core::UserLevel = "1";
            d.clearMessages();
            if (outcome == "skip")
                continue;
            EXPECT_EQ(outcome, "ok");
            EXPECT_EQ(written_, std::set<std::string>{}) << "stored";
            ++tried;
            windowsTried.insert(window);
        }
    }
    EXPECT_GE(tried, 60u) << "too few commands tried";
    EXPECT_GE(windowsTried.size(), 40u) << "too few windows tried";
    EXPECT_GE(amountsTried, 40u) << "too few commands tried past a too-wide number";
    std::cout << tried << " commands tried over " << windowsTried.size() << " windows, " << amountsTried
              << " past a too-wide number\n";
}

} // namespace
