// One key does one thing: Enter in a box that moves the focus to a command
// only reaches the command, through the Qt front end as an X server delivers
// a held key (the press to the box; after the repeat delay a release and a
// press of the key every interval, stamped alike, Qt marking only some of
// them as repeats; the release; each to whatever holds the keyboard focus by
// then). The command runs only on a key pressed anew on it. The boxes that
// do so are found in the windows the registry opens, and each has a row in
// the table below.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "QtShop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Instance.h"
#include "core/WindowRegistry.h"
#include "customers/FrmBaixaNota.h"
#include "customers/PesquisaNota.h"
#include "customers/PesquisaNotaSelecionada.h"
#include "platform/db/Database.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"
#include "registries/FrmBanco.h"
#include "sales/FrmExtornoVenda.h"
#include "sales/FrmFechaVenda.h"
#include "sales/FrmServicos.h"
#include "sales/FrmVenda.h"

namespace {

using desktoptest::QtShop;

struct EnterToCommand {
    const char* name;
    // Shows the window and types up to the box whose Enter moves to the
    // command; gives the command.
    std::function<ui::Control&(QtShop&)> reach;
    // What the command would have done, read from the shop (unchanged when
    // it did not run).
    const char* effect;
};

void PrintTo(const EnterToCommand& c, std::ostream* os)
{
    *os << c.name;
}

// How long a clerk holds Enter: a short press that repeats a few times, a
// second, two seconds.
const int HoldsMs[] = {400, 1200, 2000};

// Enter held a moment.
void HeldEnter(QtShop& shop, int ms = 400)
{
    shop.hold(Qt::Key_Return, "\r", ms);
}

// A customer of the shop with two open notes or more.
std::string CustomerWithOpenNotes(QtShop& shop)
{
    const auto found = shop.rows("SELECT CAST(Cliente AS INTEGER) FROM Nota WHERE Baixado = 'N' "
                                 "GROUP BY Cliente HAVING COUNT(*) >= 2 ORDER BY Cliente LIMIT 1");
    EXPECT_FALSE(found.empty());
    return found.empty() ? "1" : found.front();
}

const EnterToCommand Rows[] = {
    {"sale reversal: the sale number moves to today's sales",
     [](QtShop& shop) -> ui::Control& {
         auto& f = shop.show<sales::FrmExtornoVenda>();
         shop.click(f.TxtCodigo);
         const auto sales = shop.rows("SELECT CAST(Codigo AS INTEGER) FROM Venda ORDER BY Codigo LIMIT 1");
         EXPECT_FALSE(sales.empty());
         shop.type(sales.empty() ? "1" : sales.front());
         return f.CmdRelVenda;
     },
     "SELECT COUNT(*) FROM Venda"},
    {"service register: the commission moves to Grava",
     [](QtShop& shop) -> ui::Control& {
         auto& f = shop.show<sales::FrmServicos>();
         shop.type("\nlavagem de teste\n10\n1");
         return f.CmdGravar;
     },
     "SELECT COUNT(*) FROM Servicos WHERE Descricao = 'Lavagem De Teste'"},
    {"bank register: the abbreviation moves to Gravar",
     [](QtShop& shop) -> ui::Control& {
         auto& f = shop.show<registries::FrmBanco>();
         shop.type("987\nbanco de teste\nbt");
         return f.CmdGravar;
     },
     "SELECT COUNT(*) FROM Banco WHERE codigo = '987'"},
    {"note settlement: the customer moves to the choice of notes",
     [](QtShop& shop) -> ui::Control& {
         auto& f = shop.show<customers::FrmBaixaNota>();
         shop.type(CustomerWithOpenNotes(shop));
         return f.CmdSelecionaNota;
     },
     "SELECT COUNT(*) FROM Nota WHERE Baixado = 'N'"},
};

class OneKeyOneThing : public ::testing::TestWithParam<std::tuple<EnterToCommand, int>> {};

TEST_P(OneKeyOneThing, AHeldEnterMovesTheFocusToTheCommandAndPressesNothing)
{
    const auto& [c, ms] = GetParam();
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    ui::Control& command = c.reach(shop);
    ui::Form& window = command.form();
    const auto before = shop.rows(c.effect);
    const auto boxesBefore = shop.boxes.size();

    HeldEnter(shop, ms);

    EXPECT_EQ(ui::Application::instance().activeForm(), &window) << "no window opened by the command";
    EXPECT_EQ(ui::Application::instance().activeControl(), &command);
    EXPECT_EQ(shop.boxes.size(), boxesBefore) << "nothing said by the command";
    EXPECT_EQ(shop.rows(c.effect), before);
}

INSTANTIATE_TEST_SUITE_P(Desktop, OneKeyOneThing, ::testing::Combine(::testing::ValuesIn(Rows), ::testing::ValuesIn(HoldsMs)));

// A key pressed anew on the command it moved to presses it.
TEST(OneKeyOneThingAfter, AnEnterPressedAnewOnTheCommandPressesIt)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<registries::FrmBanco>();
    shop.type("987\nbanco de teste\nbt");
    HeldEnter(shop);
    ASSERT_EQ(ui::Application::instance().activeControl(), &f.CmdGravar);
    shop.type("\n");
    EXPECT_EQ(shop.rows("SELECT nome, abreviacao FROM Banco WHERE codigo = '987'"),
              std::vector<std::string>{"Banco De Teste|BT"});
}

// A held Enter that chooses a note asks whether to choose more: its repeats
// do not answer; the clerk's click does, and the first Enter pressed on the
// command the answer left the focus on presses it, though the held key's
// release went to the question.
TEST(OneKeyOneThingAfter, TheQuestionAHeldEnterRaisedWaitsForTheClerkAndTheNextEnterPressesTheCommand)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    auto& f = shop.show<customers::FrmBaixaNota>();
    shop.type(CustomerWithOpenNotes(shop) + "\n");
    auto& app = ui::Application::instance();
    ASSERT_EQ(app.activeControl(), &f.CmdSelecionaNota);
    bool listed = false;
    shop.onWindow("PesquisaNota", [&](ui::Form&) {
        listed = true;
        shop.hold(Qt::Key_Return, "\r", 1200, false);
    });
    shop.answer("Deseja selecionar mais notas", "Não");
    shop.type("\n");
    EXPECT_TRUE(listed);
    EXPECT_EQ(shop.pendingAnswers(), 0) << "the question waited for the clerk's answer";
    auto* chosen = ui::Instance<customers::PesquisaNotaSelecionada>::ifLoaded();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->LstDados.listCount(), 1) << "one note chosen by one key";
    ASSERT_EQ(app.activeControl(), &f.CmdEfetuarBaixa);
    shop.type("\n");
    EXPECT_EQ(app.activeControl(), &f.ChkDinheiro) << "Efetuar Baixa pressed by the first Enter on it";
    shop.closeBox(f);
}

}  // namespace

namespace {

// The sale's closing opens only over a typed sale, which the probe below
// does not type: its last due date moves the focus to Finalizar on Enter,
// and a held Enter there presses nothing (the quote's closing is the same
// dialog).
TEST(OneKeyOneThingAfter, TheClosingsLastDueDateMovesToFinalizarAndPressesNothing)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    core::AppDatabase.execute("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) "
                              "VALUES ('88', 'Duas Vezes', '2', '30', '30')");
    core::AppDatabase.execute("UPDATE EstoqueAtual SET Atual = 50 WHERE Codigo = '00000001'");
    auto& sale = shop.show<sales::FrmVenda>();
    shop.onWindow("FrmLimiteDisponivel", [&shop](ui::Form&) { shop.type("\x1b"); });
    shop.type("1\n1\n");
    shop.onWindow("FrmMostraPreco", [&shop](ui::Form&) { shop.type("\n"); });
    shop.type("1\n");
    shop.answer("Deseja incluir este produto?", "Sim");
    shop.type("2\n\n\n\n");
    ASSERT_EQ(sale.LstProduto.listCount(), 1);
    const auto sales = shop.rows("SELECT COUNT(*) FROM Venda");
    bool reached = false;
    shop.onWindow<sales::FrmFechaVenda>("FrmFechaVenda", [&](sales::FrmFechaVenda& w) {
        shop.type("88\n");
        shop.click(w.TxtVencimento(2));
        const std::size_t said = shop.boxes.size();
        HeldEnter(shop);
        reached = ui::Application::instance().activeControl() == &w.CmdFinalizar;
        EXPECT_TRUE(reached) << "the last due date's Enter moves to Finalizar";
        EXPECT_EQ(ui::Application::instance().activeForm(), &w);
        EXPECT_EQ(shop.boxes.size(), said) << "nothing said by Finalizar";
        shop.closeBox(w);
    });
    shop.click(sale.CmdFecharVenda);
    EXPECT_TRUE(reached);
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Venda"), sales) << "the sale was not finished";
    shop.answer("Atenção!!! Deseja cancelar a venda iniciada?", "Sim");
    shop.closeBox(sale);
}

// Keeps the program running while each window is opened and closed: the
// last window closed ends it.
class ProbeDesk : public ui::Form {
public:
    ProbeDesk() : ui::Form("ProbeDesk") {}
};

// Windows the probe does not open: their work ends the program, or they
// are the menus every other window opens from.
const std::set<std::string> NotProbed = {"FrmBackUp", "FrmBackUp2", "FrmMenu", "FrmMenu2", "FrmFechaOrcamento", "FrmFechaVenda"};

std::string BoxName(const ui::Control& c)
{
    return c.form().name() + "." + c.displayName();
}

// The text boxes a clerk can reach now, by their names, in tab order.
std::vector<std::string> UsableBoxNames(const ui::Form& f)
{
    std::vector<std::string> out;
    for (ui::Control* c : f.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->usable() && box->tabStop() && !box->locked())
            out.push_back(box->displayName());
    return out;
}

ui::TextBox* UsableBoxNamed(const ui::Form& f, const std::string& name)
{
    for (ui::Control* c : f.tabOrder())
        if (auto* box = dynamic_cast<ui::TextBox*>(c); box && box->displayName() == name && box->usable())
            return box;
    return nullptr;
}

// What the probe found: the boxes whose Enter moved the focus to a command,
// and those whose held Enter also did something more.
struct EnterProbe {
    std::set<std::string> moving;
    std::map<std::string, std::string> didMore;
};

// One key sent to the widget of the control holding the focus, as the
// window system sends it while the key is held, stamped with its time.
void SendEnter(QtShop& shop, QEvent::Type type, bool repeat, unsigned long stamp)
{
    QPointer<QWidget> w = shop.keyTarget();
    if (!w)
        return;
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
    key.setTimestamp(stamp);
    QCoreApplication::sendEvent(w, &key);
    QCoreApplication::processEvents();
}

// The boxes whose Enter moves the focus to a command, found in the windows
// themselves: every window the registry opens, over the generated shop, each
// usable box clicked into and given Enter, first as it stands and then with
// a clerk's text typed before what it holds and after it (a day in a date box, "1" elsewhere); lists and
// windows an Enter opens are closed, questions answered by their Esc button.
// Each Enter is held a moment (pressed, repeated, released); where its press
// left the focus on a command of the window, the repeats and the release
// must do nothing more: no word said, nothing written, the window and the
// focus where the press left them.
EnterProbe ProbeEveryBoxWithEnter(QtShop& shop)
{
    shop.unexpectedBoxesFail = false;
    // Closing, a question whether to give up what was begun is answered Yes.
    bool closing = false;
    shop.boxPolicy = [&](const QMessageBox&) { return closing ? std::string("Sim") : std::string(); };
    ui::Form* probed = nullptr;
    ui::Form* desk = &shop.show<ProbeDesk>();
    // A window the probed one opens is closed as soon as it is the active one.
    shop.idle = [&] {
        ui::Form* f = ui::Application::instance().activeForm();
        if (f && f != probed && f != desk && f->loaded() && f->visible() && f->shownModal()) {
            closing = probed == nullptr;
            shop.closeBox(*f);
            closing = false;
        }
    };
    int writes = 0;
    db::observeWrites([&](std::string_view, std::string_view, db::RowWrite) { ++writes; });
    EnterProbe out;
    for (const std::string& name : core::RegisteredWindows()) {
        if (NotProbed.count(name))
            continue;
        shop.onWindow(name, [&](ui::Form& f) {
            probed = &f;
            // Enter on the box as it stands, then with the text typed before
            // what it holds, then after it.
            for (const int typed : {0, int(Qt::Key_Home), int(Qt::Key_End)}) {
                std::set<std::string> visited;
                for (;;) {
                    if (!f.loaded() || !f.visible())
                        break;
                    std::string next;
                    for (const std::string& box : UsableBoxNames(f))
                        if (visited.insert(box).second) {
                            next = box;
                            break;
                        }
                    if (next.empty())
                        break;
                    ui::TextBox* box = UsableBoxNamed(f, next);
                    if (!box)
                        continue;
                    shop.click(*box);
                    auto* at = dynamic_cast<ui::TextBox*>(ui::Application::instance().activeControl());
                    if (!at || &at->form() != &f)
                        continue;
                    if (typed) {
                        shop.key(typed);
                        auto* masked = dynamic_cast<ui::MaskEdBox*>(at);
                        shop.type(masked && masked->mask() == "##/##/####" ? "02032026" : "1");
                    }
                    const std::string from = BoxName(*at);
                    const unsigned long t = shop.keyClock;
                    shop.keyClock += 500;
                    SendEnter(shop, QEvent::KeyPress, false, t);
                    auto& app = ui::Application::instance();
                    auto* to = dynamic_cast<ui::CommandButton*>(app.activeControl());
                    if (to && &to->form() != &f)
                        to = nullptr;
                    const std::size_t said = shop.boxes.size();
                    const int written = writes;
                    // Repeated as an X server does: a pair Qt left unmarked,
                    // one it marked, then the key let go.
                    const unsigned long delay = QtShop::RepeatDelayMs, every = QtShop::RepeatIntervalMs;
                    SendEnter(shop, QEvent::KeyRelease, false, t + delay);
                    SendEnter(shop, QEvent::KeyPress, false, t + delay);
                    SendEnter(shop, QEvent::KeyRelease, true, t + delay + every);
                    SendEnter(shop, QEvent::KeyPress, true, t + delay + every);
                    SendEnter(shop, QEvent::KeyRelease, false, t + delay + 2 * every);
                    if (!to)
                        continue;
                    out.moving.insert(from);
                    std::string more;
                    if (!f.loaded() || app.activeForm() != &f)
                        more += " the window left;";
                    else if (app.activeControl() != to)
                        more += " the focus left " + to->displayName() + ";";
                    if (shop.boxes.size() != said)
                        more += " said \"" + shop.boxes.back().text + "\";";
                    if (writes != written)
                        more += " wrote;";
                    if (!more.empty())
                        out.didMore[from] = to->displayName() + ":" + more;
                }
            }
            probed = nullptr;
            closing = true;
            for (int i = 0; i < 3 && f.loaded() && f.visible(); ++i) {
                shop.closeBox(f);
                QCoreApplication::processEvents();
            }
            closing = false;
        });
        ui::Application::instance().input([&] { core::OpenWindow(name); });
        QCoreApplication::processEvents();
        // A window the registry did not open is not worked if it opens later.
        if (shop.pendingWindow(name))
            shop.onWindow(name, [](ui::Form&) {});
        if (ui::Application::instance().ended())
            break;
    }
    db::observeWrites({});
    shop.idle = {};
    return out;
}

// Every box whose Enter moves the focus to a command, by window and box.
// A window's last date bound, the form of payment's first days and a
// register's last box move to the command that runs or saves; the table
// names them so that a box that starts (or stops) doing so is looked at.
const std::set<std::string> EnterToCommandBoxes = {
    "FrmAgencia.TxtFax", "FrmAutorizadores.TxtCodCargo", "FrmBaixaNota.TxtCliente", "FrmBanco.TxtAbreviacao",
    "FrmCargo.TxtDescricao",
    "FrmBloqueio.TxtObservacao", "FrmDepartamento.TxtDescricao",
    "FrmEntradaProduto.TxtValorTotal", "FrmExtornoVenda.TxtCodigo", "FrmFechaCondicional.TxtObs",
    "FrmFichaCliente.TxtDataFinal", "FrmFormaPagamento.TxtDias1", "FrmFornecedor.TxtEmail",
    "FrmFuncionario.Txtcorrentista", "FrmHistorico.TxtTipo", "FrmImpressos.TxtInstrucoes", "FrmLancCPagar.TxtValor",
    "FrmLancCaixa.TxtObservacao", "FrmLancCliente.TxtObservacao", "FrmLancFuncionario.TxtObservacao",
    "FrmListClienteAn.TxtDataFinal", "FrmMarca.TxtDescricao", "FrmParametros.TxtEmpresa", "FrmProduto.TxtComissao",
    "FrmServicos.TxtComissao", "FrmSubGrupoM.TxtDescricao", "FrmTipoDocumento.TxtDescricao",
    "FrmVendedorS.TxtDesconto", "frmUsuario.txtNivel",
    // The listings' last day moves to the command that prints.
    "RelCPEA.TxtDataFinal", "RelCPEB.TxtDataFinal", "RelCPFA.TxtDataFinal", "RelCPFB.TxtDataFinal",
    "RelCPPA.TxtDataFinal", "RelCPPB.TxtDataFinal", "RelCPPCA.TxtDataFinal", "RelCPPCB.TxtDataFinal",
    "RelCPVA.TxtDataFinal", "RelChequeA.TxtDataFinal", "RelChequeB.TxtDataFinal", "RelChequeCA.TxtDataFinal",
    "RelChequeCB.TxtDataFinal", "RelChequeDB.TxtDataFinal", "RelChequePA.TxtDataFinal", "RelChequePB.TxtDataFinal",
    "RelEntrada.TxtDataFinal", "RelEntradaF.TxtDataFinal", "RelEntradaM.TxtDataFinal", "RelEntradaP.TxtDataFinal",
    "RelNotaA.TxtDataFinal", "RelNotaAC.TxtDataFinal", "RelNotaB.TxtDataFinal", "RelNotaBC.TxtDataFinal",
    "RelNotaG.TxtDataFinal", "RelVendaA.TxtDataFinal", "RelVendaC.TxtDataFinal", "RelVendaCd.TxtDataFinal",
    "RelVendaE.TxtDataFinal", "RelVendaM.TxtDataFinal", "RelVendaP.TxtDataFinal", "RelVendaS.TxtDataFinal",
    "RelVendaV.TxtDataFinal", "RelVendaVM.TxtDataFinal", "RelVendaVP.TxtDataFinal",
};

// The table above is the windows' own: every box the probe finds has a row,
// every row is found, and none of them does more than move the focus.
TEST(OneKeyOneThingTable, EveryBoxWhoseEnterMovesTheFocusToACommandHasARowAndPressesNothing)
{
    QtShop shop(DOLVEX_SOURCE_DIR "/reportfiles");
    const EnterProbe probe = ProbeEveryBoxWithEnter(shop);
    for (const std::string& box : probe.moving)
        EXPECT_TRUE(EnterToCommandBoxes.count(box)) << box << ": its Enter moves the focus to a command; it has no row";
    for (const std::string& box : EnterToCommandBoxes)
        EXPECT_TRUE(probe.moving.count(box)) << box << " has a row, but its Enter was not seen moving to a command";
    for (const auto& [box, more] : probe.didMore)
        ADD_FAILURE() << box << ": a held Enter moved the focus to " << more;
}

}  // namespace
