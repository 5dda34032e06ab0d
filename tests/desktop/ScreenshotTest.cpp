// Windows rendered through the Qt front end on the offscreen platform and
// grabbed to pictures (build/screenshots/*.png): a sample window holding
// every kind of control, and windows of the system on a small shop database.
// Every control the model shows must have a widget that is shown, lies inside
// its window, is not one flat colour, and carries the model's caption or text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QToolButton>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QCheckBox>
#include <QFontMetrics>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

#include "cheques/FrmBaixaCheque.h"
#include "cheques/FrmCadastroCheque.h"
#include "cheques/FrmCadastroChequeBaixa.h"
#include "cheques/ChequeSheet.h"
#include "cheques/FrmExtornoCheque.h"
#include "cheques/PesquisaChequeC.h"
#include "cheques/ChequeReportDialogs.h"
#include "cheques/EmitterMap.h"
#include "cheques/RelChequeFichaC.h"
#include "core/FirstStart.h"
#include "core/FrmMenu.h"
#include "core/FrmSenha.h"
#include "core/Globals.h"
#include "core/StartDolvex.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "customers/FrmFichaCliente.h"
#include "customers/FrmCliente.h"
#include "customers/FrmFichaClienteV.h"
#include "customers/FrmFamiliar.h"
#include "customers/PesquisaCliente.h"
#include "customers/PesquisaNota.h"
#include "QtApplication.h"
#include "desktop/QtFrontEnd.h"
#include "desktop/Twips.h"
#include "finance/FrmFechaCaixa.h"
#include "finance/FrmLancCCorrente.h"
#include "core/Station.h"
#include "finance/FrmImpChequeA.h"
#include "finance/FrmLancCPagar.h"
#include "finance/FrmParcelasCP.h"
#include "finance/PesquisaDocumentoCP.h"
#include "registries/FrmFornecedor.h"
#include "staff/FrmFichaFFuncionario.h"
#include "staff/FrmFuncionario.h"
#include "staff/FrmFichaFFuncionarioV.h"
#include "staff/FrmLancFuncionario.h"
#include "platform/db/Database.h"
#include "platform/print/FontMetrics.h"
#include "platform/print/Printer.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/ReportView.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DirList.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Panel3D.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "sales/FrmFechaOrcamento.h"
#include "sales/FrmMostraOrcamento.h"
#include "sales/FrmOrcamento.h"
#include "sales/SaleLine.h"
#include "products/FrmAlteraProduto.h"
#include "products/FrmCalculoProduto.h"
#include "products/FrmEntradaProduto.h"
#include "products/FrmExcluiProduto.h"
#include "products/FrmMarca.h"
#include "products/OpenInvoice.h"
#include "products/PesquisaLocal.h"
#include "products/PesquisaMarca.h"
#include "products/FrmTabEstoque.h"
#include "reports/EntitySalesReports.h"
#include "reports/GoodsEntryReports.h"
#include "reports/NoteReports.h"
#include "reports/PayablesReports.h"
#include "reports/StockReports.h"
#include "sales/FrmFechaVenda.h"
#include "sales/FrmVenda.h"
#include "sales/PesquisaVenda.h"
#include "tools/FrmCalen.h"
#include "viewer/Globals.h"
#include "viewer/OutputDevices.h"
#include "viewer/RexloMain.h"
#include "viewer/frmReportView.h"
#include "viewer/frmMain.h"
#include "WidgetTexts.h"

namespace {

namespace fs = std::filesystem;

// A window made for this test only, one control of every kind the window
// model has, laid out without overlaps.
class FrmVitrine : public ui::Form {
public:
    // The member controls are already built when this body runs, because C++ initialises members
    // before the constructor body, so it can place them and fill them in one pass. Positions and
    // sizes are twips, and children of Frame1 are placed relative to the frame.
    FrmVitrine() : ui::Form("FrmVitrine") {
        setCaption("Vitrine de controles");
        setClientSize(9600, 7200);
        mnuArquivo.setCaption("&Arquivo");
        mnuSair.setCaption("&Sair");
        tbVitrine.move(0, 0, 9600, 600);
        tbVitrine.addButton("Abrir", "Abrir", "Abre um relatório");
        tbVitrine.addButton("Imprimir", "Imprimir", "Imprime");
        tbVitrine.addSeparator();
        tbVitrine.addButton("Fechar", "Fechar");
        // One button stays disabled on purpose: the tool bar test clicks all the buttons and
        // expects just the keys Abrir and Fechar to come back.
        tbVitrine.setButtonEnabled("Imprimir", false);

        lblNome.move(120, 780, 1000, 255);
        lblNome.setCaption("Descrição:");
        // The row keeps gaps of 120 twips so that no control covers its neighbour: 1200 + 2400
        // ends at 3600 and the next box starts at 3720. The last one ends at 7320 + 2160 = 9480,
        // inside the window's 9600.
        TxtNome.move(1200, 720, 2400, 315);
        TxtNome.setText("Camisa pólo ação");
        TxtCep.move(3720, 720, 1200, 315);
        TxtCep.setMask("#####-###");
        // The text has the shape of the mask, five digits, a hyphen and three digits. A text of
        // another shape could leave the model and the widget with different contents, which
        // check() compares.
        TxtCep.setText("01310-100");
        CmbCidade.move(5040, 720, 2160, 315);
        CmbCidade.addItem("São Paulo");
        CmbCidade.addItem("Florianópolis");
        CmbCidade.setListIndex(0);
        dtpVencimento.move(7320, 720, 2160, 315);
        // The same day as the fixture's clock, so the picture does not depend on the day the test
        // is run.
        dtpVencimento.setValue(rt::Date(2024, 3, 15));

        // The frame is 3600 by 1500 and its children must stay within that: the second option ends
        // at 1800 + 1600 = 3400 and the button at 1080 + 360 = 1440.
        Frame1.move(120, 1200, 3600, 1500);
        Frame1.setCaption("Pessoa");
        OptFisica.move(120, 300, 1600, 255);
        OptFisica.setCaption("Física");
        OptFisica.setValue(true);
        OptJuridica.move(1800, 300, 1600, 255);
        OptJuridica.setCaption("Jurídica");
        ChkAtivo.move(120, 720, 2000, 255);
        ChkAtivo.setCaption("Cliente ativo");
        ChkAtivo.setValue(1);
        CmdGravar.move(120, 1080, 1400, 360);
        CmdGravar.setCaption("&Gravar");

        LstItens.move(3840, 1200, 2400, 1500);
        for (const char* s : {"Calça jeans", "Blusa de lã", "Meia", "Cinto de couro"}) LstItens.addItem(s);
        LstItens.setListIndex(1);
        grdVendas.move(6360, 1200, 3120, 1500);
        grdVendas.setCols(3);
        // Four rows include the heading row, which is then fixed, and the counts match the cells
        // array below. If the array grows, both the counts and the bounds of the filling loop must
        // follow.
        grdVendas.setRows(4);
        grdVendas.setFixedRows(1);
        grdVendas.setFixedCols(0);
        const char* cells[4][3] = {{"Código", "Produto", "Valor"},
                                   {"001", "Camisa", "49,90"},
                                   {"002", "Calça", "129,00"},
                                   {"003", "Boné", "25,50"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) grdVendas.setTextMatrix(r, c, cells[r][c]);
        // The three columns add up to 700 + 1300 + 1000 = 3000 twips, which leaves 120 of the
        // grid's 3120 for its border.
        grdVendas.setColWidth(0, 700);
        grdVendas.setColWidth(1, 1300);
        grdVendas.setColWidth(2, 1000);

        drvUnidade.move(120, 2880, 2400, 315);
        dirPastas.move(120, 3300, 2400, 1500);
        // DOLVEX_SOURCE_DIR must be a string literal given at compile time: two lines further down
        // it is joined to "/reportfiles" by literal concatenation, which does not work with a
        // variable.
        dirPastas.setPath(DOLVEX_SOURCE_DIR);
        filArquivos.move(2640, 2880, 2400, 1920);
        // The pattern narrows the list to report files. The sample shot looks for RNotaA.rpt here,
        // so that file has to stay in the reportfiles folder.
        filArquivos.setPattern("*.rpt");
        filArquivos.setPath(DOLVEX_SOURCE_DIR "/reportfiles");

        picDesenho.move(5160, 2880, 2040, 1920);
        picDesenho.setBackColor(ui::colors::White);
        // Coordinates inside the picture box count from its own corner. The line runs from (120,
        // 1500) to (1800, 240), within the box's 2040 by 1920, so both ends are drawn.
        picDesenho.drawLine(120, 1500, 1800, 240, ui::colors::Black);
        // The current position has to be set before print(), which puts its text there. At (120,
        // 120) the word stands above the left end of the line and does not run through it.
        picDesenho.setCurrentX(120);
        picDesenho.setCurrentY(120);
        picDesenho.print("Gráfico");
        shpMarca.move(7320, 2880, 1000, 800);
        shpMarca.setShape(ui::ShapeType::Oval);
        shpMarca.setFilled(true);
        shpMarca.setBackColor(ui::colors::Yellow);
        // Equal y values make a horizontal line. At 3840 it passes between the shape, which ends
        // at 2880 + 800 = 3680, and the progress bar, which starts at 4080.
        linDivisa.setEnds(7320, 3840, 9480, 3840);
        linDivisa.setBorderWidth(2);
        prgCarga.move(7320, 4080, 2160, 255);
        prgCarga.setValue(60);
        Panel1.move(7320, 4440, 2160, 360);
        Panel1.setCaption("Pronto");

        rptPrevia.move(120, 4920, 9360, 2160);
        // The page is put together by hand, so the preview has a page without running a report.
        // check() counts white and dark pixels just for previews with at least one page, and this
        // text and line provide the dark ones.
        print::PageDocument doc;
        print::Page page;
        print::TextRun title;
        title.x = 10;
        title.y = 10;
        title.text = "Relatório de vendas — março";
        title.font = print::Font{"Courier New", 10, true};
        page.items.emplace_back(title);
        page.items.emplace_back(print::Line{10, 17, 200, 17, 0.3});
        doc.pages.push_back(page);
        rptPrevia.setDocument(doc);
    }
    // Order matters from here down: members are built in the order they are declared, and a child
    // gets its parent's address. mnuArquivo must therefore come before mnuSair, and Frame1 before
    // its options, check box and button.
    ui::Menu mnuArquivo{this, "mnuArquivo"};
    ui::Menu mnuSair{&mnuArquivo, "mnuSair"};
    ui::Toolbar tbVitrine{this, "tbVitrine"};
    ui::Label lblNome{this, "lblNome"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::MaskEdBox TxtCep{this, "TxtCep"};
    ui::ComboBox CmbCidade{this, "CmbCidade"};
    ui::DatePicker dtpVencimento{this, "dtpVencimento"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton OptFisica{&Frame1, "OptFisica"};
    ui::OptionButton OptJuridica{&Frame1, "OptJuridica"};
    ui::CheckBox ChkAtivo{&Frame1, "ChkAtivo"};
    ui::CommandButton CmdGravar{&Frame1, "CmdGravar"};
    ui::ListBox LstItens{this, "LstItens"};
    ui::Grid grdVendas{this, "grdVendas"};
    ui::DriveList drvUnidade{this, "drvUnidade"};
    ui::DirList dirPastas{this, "dirPastas"};
    ui::FileList filArquivos{this, "filArquivos"};
    ui::PictureBox picDesenho{this, "picDesenho"};
    ui::Shape shpMarca{this, "shpMarca"};
    ui::Line linDivisa{this, "linDivisa"};
    ui::ProgressBar prgCarga{this, "prgCarga"};
    ui::Panel3D Panel1{this, "Panel1"};
    report::ReportView rptPrevia{this, "rptPrevia"};
};

// Declared ahead because a Shot's open function takes the fixture by reference, while the fixture
// itself is defined further down.
class DesktopWindows;

// One window to grab: how to bring it to the state pictured (`ready` is
// called with the window once it is there, possibly inside its modal loop),
// and texts it must show besides its controls' own.
struct Shot {
    // Serves both as the name of the picture file and as the last part of the test's name.
    // GoogleTest accepts just letters, digits and underscores there and refuses duplicates, so a
    // second shot of the same window needs a name of its own.
    std::string name;
    // Has to call `ready` before it returns, since the callback passed in refers to local
    // variables of the test body. If the wanted state is not reached it simply does not call it,
    // and the test then fails.
    std::function<void(DesktopWindows&, const std::function<void(ui::Form&)>& ready)> open;
    // Each text is searched for as a case-sensitive part of the window title, the widget texts and
    // the list items, so a fragment such as "CPF/" is enough. An empty list leaves just the checks
    // made control by control.
    std::vector<std::string> texts;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it a failing test would show the bytes of the struct.
void PrintTo(const Shot& s, std::ostream* os) {
    *os << s.name;
}

// The Qt front end on a small shop database, the clock standing at
// 15/03/2024 09:00.
class DesktopWindows : public ::testing::Test {
public:
    // Shared, because the runtime is handed the same object in SetUp while the tests go on moving
    // it through this member. Time stands still until a test advances it.
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>(rt::DateTime(rt::Date(2024, 3, 15), 9));
    // Holds the database, the report files and whatever a shot writes. TearDown deletes it with
    // all its contents, so nothing outside the test may be put here.
    fs::path folder;
    db::Database database;
    // Built at the end of SetUp and destroyed first in TearDown. Tests reach the widget of a model
    // object through its widgetOf().
    std::unique_ptr<desktop::QtFrontEnd> fe;

    // Widgets cannot be created before a QApplication exists, and Qt allows one per process, so it
    // is seen to once per suite and not in SetUp.
    static void SetUpTestSuite() { desktoptest::EnsureQApplication(); }

    // Builds the state in order: clock first, then a cleared application and cleared globals, then
    // the database with its rows, and the front end after these. Resetting the globals later than
    // the database would lose the directory and the handle stored in them.
    void SetUp() override {
        rt::setClock(clock);
        ui::Application::instance().reset();
        ui::Application::instance().setProgram("Dolvex", ui::Language::Portuguese);
        core::ResetGlobals();
        // The process id keeps test processes running side by side out of each other's folder. The
        // remove_all that follows clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("dolvex-shots-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        // The user created here is the one the login test signs in as, so changing the name or the
        // password means changing the typing there too.
        database = core::CreateDatabase(folder, "Ana Souza", "abc123");
        core::DatabaseDirectory = folder.string();
        // Windows work on the global handle and the tests insert rows through the member. Both
        // come from the one database created just above.
        core::AppDatabase = database;
        // The overdue-notes preview opens RNotaA.rpt from the database folder, so the report files
        // have to be copied there before a shot runs.
        report::ReportFiles::installMissing(folder.string(), DOLVEX_SOURCE_DIR "/reportfiles");
        // The first element spells out std::pair so that the list gets an element type; the plain
        // brace pair after it is then converted to that type. Dropping the first std::pair would
        // stop this loop from compiling.
        for (auto [code, name] : {std::pair{"000001", "João da Silva"}, {"000002", "Ana Souza"}})
            database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)", {code, name});
        struct Note {
            const char* code;
            const char* customer;
            double amount;
            rt::Date due;
        };
        // Customer 000001 owns two of the three open notes, which is the count the open-notes list
        // test starts from. One note falls due on the clock's own day and the other two before it.
        for (const Note& n : {Note{"100001", "000001", 150.0, rt::Date(2024, 2, 4)},
                              Note{"100002", "000002", 80.5, rt::Date(2024, 3, 15)},
                              Note{"100005", "000001", 42.3, rt::Date(2024, 3, 1)}})
            database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) VALUES (?, ?, ?, ?, 'N')",
                             {n.code, n.customer, n.amount, n.due});
        // Code order and alphabetical order agree, so Hering with code 002 is the second line of
        // the brand lookup whichever of the two the window sorts by. The tool bar and lookup test
        // clicks that second line.
        for (auto [code, name] : {std::pair{"001", "Calvin Klein"}, {"002", "Hering"}, {"003", "Malwee"},
                                  {"004", "Ôxente Modas"}})
            database.execute("INSERT INTO Marca (Codigo, Descricao) VALUES (?, ?)", {code, name});
        fe = std::make_unique<desktop::QtFrontEnd>();
        // Output of the program's printer is directed to a capture object for the length of the
        // test, so no paper comes out. TearDown takes it away again.
        print::printer().setOutput(std::make_shared<print::CaptureOutput>());
    }

    // The front end goes first, before the application state its widgets display is reset. The
    // database handles are let go and the connections closed before the folder is removed, since a
    // file still open could stand in the way of its deletion.
    void TearDown() override {
        fe.reset();
        ui::Application::instance().reset();
        print::printer().setOutput(nullptr);
        core::ResetGlobals();
        // Assigning an empty Database drops the fixture's own handle. This comes before
        // closeAll(), so no member keeps pointing at a database that has been closed.
        database = db::Database();
        db::Database::closeAll();
        fs::remove_all(folder);
        rt::setClock(nullptr);
    }

    // Loads and shows a window modeless, as a person would find it.
    template <class T>
    T& show() { return desktoptest::ShowModeless<T>(); }

    // Moves the program's clock and lets the timers due run.
    void advance(int ms) {
        // The clock has to move before the timers are asked, because they decide by the clock what
        // is due. The event loop runs last and lets the widgets take over what the timers changed
        // in the model.
        clock->advanceMs(ms);
        ui::Input::timers();
        QCoreApplication::processEvents();
    }

    // Delivers the event straight to `w` without the window system, and returns once it is
    // handled. `at` counts from the corner of `w`; for lists and other item views `w` must be the
    // viewport, since that is where they receive the mouse.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Qt reports the buttons still down after the event: none after a release, the left one
        // during a press or a move. A move without a held button would not count as a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, held, mods);
        QCoreApplication::sendEvent(w, &e);
    }
    // Sends press and release to the given widget whether or not it has the focus. The release
    // uses the same pointer, so the widget must not be deleted by its own key press.
    static void key(QWidget* w, int qtKey, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &release);
    }
    // Letters, digits and blanks typed key by key.
    static void type(QWidget* w, const QString& text) {
        for (QChar c : text) {
            const QChar upper = c.toUpper();
            // Qt's codes for digits and capital letters run in sequence, so an offset is enough:
            // 'd' becomes Key_A + 3, which is Key_D, and '3' becomes Key_0 + 3. Accented letters
            // and punctuation have no place in this scheme and must not be passed.
            const int code = c == ' ' ? Qt::Key_Space : upper.isDigit() ? Qt::Key_0 + (upper.unicode() - '0')
                                                                          : Qt::Key_A + (upper.unicode() - 'A');
            // The event carries the character as written, in its own case, since the text and not
            // the key code is what an edit box inserts.
            key(w, code, QString(c));
        }
    }
    // Press and release at the same point. Two calls in a row stay two single clicks, because a
    // double click is an event type of its own that must be sent explicitly.
    static void clickAt(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        mouse(w, QEvent::MouseButtonPress, at, mods);
        mouse(w, QEvent::MouseButtonRelease, at, mods);
    }
    // The wheel turned over `w` by `notches` (down when positive).
    static void wheel(QWidget* w, int notches) {
        // The wheel event needs a place under the pointer, and the centre of the widget will do.
        // The same point is given in global coordinates too.
        const QPoint at = w->rect().center();
        // Qt counts 120 units of angle to a notch, and negative values scroll down: three notches
        // down give -360. The pixel delta stays empty, as with an ordinary wheel mouse.
        QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
    }
};

class Screenshots : public DesktopWindows, public ::testing::WithParamInterface<Shot> {
public:
    void check(ui::Form& f, const Shot& shot);
};

using desktoptest::modelText;
using desktoptest::shownByModel;
using desktoptest::widgetText;
using desktoptest::withoutMarks;

// The items a list or combo box shows, the buttons of a tool bar.
QStringList widgetItems(QWidget* w) {
    // Gathers texts from up to three sources: the actions of a tool bar, the entries of a combo
    // box and the rows of a list. check() adds them to the pool in which a shot's expected texts
    // are searched.
    QStringList out;
    if (auto* t = qobject_cast<QToolBar*>(w))
        for (QAction* a : t->actions()) out << a->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    auto* l = qobject_cast<QListView*>(w);
    // A combo whose list is permanently open is a composite widget with the list view as its
    // direct child. Looking no deeper avoids picking up a view buried further inside some other
    // widget.
    if (!l) l = w->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
    if (l)
        for (int i = 0; i < l->model()->rowCount(); ++i) out << l->model()->index(i, 0).data().toString();
    return out;
}

// Controls that may rightly be one flat colour: empty captions, pictures
// whose file the test folder does not hold.
bool mayBeFlat(const ui::Control& c) {
    // A picture control may be flat whatever it holds. Labels and panels are excused just when
    // their text is absent or blank, and the remaining kinds must show at least two colours.
    if (c.kind() == ui::Kind::Image) return true;
    if (c.kind() == ui::Kind::Label || c.kind() == ui::Kind::Panel3D) {
        auto t = modelText(c);
        return !t || t->trimmed().isEmpty();
    }
    return false;
}

int colours(const QImage& img, QRect r) {
    // Counts different pixel values but stops at three, which callers read as "more than two"; an
    // empty rectangle gives 0. The rectangle must lie inside the image, because pixel() is not
    // defined outside it. QRect's bottom and right are the last pixel, hence the <= in both loops.
    std::set<QRgb> seen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            seen.insert(img.pixel(x, y));
            if (seen.size() > 2) return 3;
        }
    return static_cast<int>(seen.size());
}

// Compares the picture, the widget tree and the model of one window. An ASSERT leaves just this
// function, so after a failure the shot still goes on to close its window or undo its settings. It
// must keep returning void for ASSERT to compile.
void Screenshots::check(ui::Form& f, const Shot& shot) {
    QCoreApplication::processEvents();   // changes put off to the event loop
    // The front end maps a model object to its widget. A null result here or a hidden window ends
    // the check, as everything below reads from that window.
    QWidget* window = fe->widgetOf(f);
    ASSERT_TRUE(window && window->isVisible()) << shot.name;
    // A fixed pixel format makes the comparisons below exact: opaque white is 0xFFFFFFFF in
    // ARGB32.
    const QImage img = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QString dir = QStringLiteral(DOLVEX_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    // Saved before the checks on its content, so the picture is there to look at even when one of
    // them fails.
    EXPECT_TRUE(img.save(dir + "/" + QString::fromStdString(shot.name) + ".png"));
    // Two colours are not enough here: a background with a plain border would already have that
    // many.
    ASSERT_GT(colours(img, img.rect()), 2) << "the picture is blank";

    // Collects what a person could read in the window, starting with the title. The expected texts
    // are searched in it once the loop has gone through the controls.
    QStringList shown{window->windowTitle()};
    int checked = 0;
    for (ui::Component* comp : f.components()) {
        auto* c = dynamic_cast<ui::Control*>(comp);
        // Components that are not controls have no place on the window and drop out through the
        // cast. Controls the model hides, or that sit in something hidden, are not expected on the
        // picture.
        if (!c || !shownByModel(*c)) continue;
        const std::string name = c->displayName();
        QWidget* w = fe->widgetOf(*c);
        if (!w) {
            ADD_FAILURE() << name << " has no widget";
            // Goes on with the next control, so one run reports all the controls without a widget
            // and not just the first.
            continue;
        }
        ++checked;
        EXPECT_TRUE(w->isVisible()) << name;
        // The control's rectangle in window coordinates, which are those of the picture as well.
        // mapTo() adds up the offsets of the frames in between, so a control nested in a frame is
        // placed correctly.
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(img.rect().contains(r)) << name << " lies outside its window " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in " << img.width() << "x" << img.height();
        if (!mayBeFlat(*c)) {
            // Cut to the picture's bounds before reading pixels, because a control that sticks
            // out, reported just above, would otherwise be read outside the image.
            EXPECT_GT(colours(img, r & img.rect()), 1) << name << " is blank";
        }
        if (auto* preview = dynamic_cast<report::ReportView*>(c); preview && preview->pageCount() > 0) {
            // White paper with black print on it.
            int paper = 0, ink = 0;
            const QRect in = r & img.rect();
            for (int y = in.top(); y <= in.bottom(); ++y)
                for (int x = in.left(); x <= in.right(); ++x) {
                    paper += img.pixel(x, y) == 0xFFFFFFFF ? 1 : 0;
                    ink += qGray(img.pixel(x, y)) < 60 ? 1 : 0;
                }
            // More than a quarter of the visible part must be pure white. A preview of 600 by 200
            // pixels needs over 30000 such pixels, which a grey background without a page does not
            // provide.
            EXPECT_GT(paper, in.width() * in.height() / 4) << name << " shows no page";
            // Pixels darker than 60 on the 0 to 255 grey scale count as print. Over a hundred of
            // them are asked for, so that a few dark pixels of a border do not pass as text.
            EXPECT_GT(ink, 100) << name << " shows no print";
        }
        // Lists line up their columns with blanks, which works just when all characters have the
        // same width. QFontInfo describes the font really used, so a proportional substitute is
        // noticed even if the requested name was right.
        if (print::FontMetrics::isMonospace(c->font().name)) {
            EXPECT_TRUE(QFontInfo(w->font()).fixedPitch()) << name << " needs a font of fixed pitch";
        }
        const auto expected = modelText(*c);
        const auto actual = widgetText(w);
        // A control without text in the model is not compared. The ASSERT that follows protects
        // the dereference of `actual`, and it ends the check if the widget has no text to offer.
        if (expected && !expected->isEmpty()) {
            ASSERT_TRUE(actual) << name;
            EXPECT_EQ(actual->toStdString(), expected->toStdString()) << name;
        }
        if (actual) shown << *actual;
        shown << widgetItems(w);
    }
    // Without this a window whose controls were all hidden would pass without having been looked
    // at.
    EXPECT_GT(checked, 0);
    for (const std::string& t : shot.texts)
        EXPECT_TRUE(shown.filter(QString::fromStdString(t)).size() > 0) << "\"" << t << "\" is not shown";
}

TEST_P(Screenshots, EveryControlIsDrawnInsideItsWindowWithItsText) {
    const Shot& shot = GetParam();
    // Set by the callback. A shot that gives up early, for instance because its window did not
    // load, would otherwise pass without a single check.
    bool looked = false;
    shot.open(*this, [&](ui::Form& f) {
        looked = true;
        check(f, shot);
    });
    EXPECT_TRUE(looked) << shot.name << " never reached the state to picture";
}

// The report preview opens modal and runs the report on its first tick; it
// is pictured inside its own loop, then closed with Esc.
void PreviewOverdueNotes(DesktopWindows& s, const std::function<void(ui::Form&)>& ready) {
    // Looks in from a timer, because the call at the end of this function blocks in the preview's
    // modal loop until the window closes. It refers to itself and to local variables by reference,
    // which holds while that call keeps the function on the stack.
    std::function<void()> look = [&] {
        auto* vis = ui::Instance<core::VisRelatorio>::ifLoaded();
        if (!vis) return;
        if (!vis->visible()) {   // not yet in its modal loop
            // Tries again after 10 ms of real time, as the fixture's clock does not move by
            // itself. Once the window is visible its modal loop is what delivers the next call.
            QTimer::singleShot(10, look);
            return;
        }
        // Moves the program's clock by a millisecond, which makes the first tick due. The report
        // then runs inside this call, so its pages can be counted below.
        s.advance(1);
        // Opened maximised, as the viewer's preview, its title bar on the screen.
        if (vis->loaded()) {
            EXPECT_TRUE(s.fe->widgetOf(*vis)->isMaximized());
        }
        // Without pages the callback is left out, and the calling test reports that the state was
        // not reached.
        if (vis->loaded() && vis->CR.pageCount() > 0) ready(*vis);
        // Looked up afresh, since the window may have gone while it was being pictured. The key
        // goes to the preview control itself, and closing the window ends the modal loop that
        // holds up the function below.
        if (auto* still = ui::Instance<core::VisRelatorio>::ifLoaded()) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
            QCoreApplication::sendEvent(s.fe->widgetOf(still->CR), &esc);
        }
    };
    QTimer::singleShot(0, look);
    // Should the preview not close, the test fails instead of waiting for ever.
    QTimer::singleShot(10000, [] {
        if (auto* w = ui::Instance<core::VisRelatorio>::ifLoaded())
            ui::Application::instance().input([w] { w->unload(); });
    });
    // Both timers must be set before this call, because it returns only when the preview is
    // closed. The window's fields are filled before Visualizar(), which uses them.
    ui::Application::instance().input([&] {
        auto& vis = ui::form<core::VisRelatorio>();
        vis.Title = "Relatório de Notas em Aberto por Vencimento. Todas as notas vencidas.";
        vis.FileName = core::DatabaseFolder() + "RNotaA.rpt";
        vis.DataFile = core::AppDatabase.path();
        vis.Formulas[0] = "DataInicial = Date(1900, 01, 01)";
        // The period ends on the fixture's day and starts long before, so the notes due in
        // February and early March lie inside it.
        vis.Formulas[1] = "DataFinal = Date(2024, 03, 15)";
        vis.Visualizar();
    });
}

// A supplier's invoice NF100 of 15/03/2024 with three lines, and the
// invoice screen holding it (its header boxes as the clerk left them).
void PurchaseInvoice(DesktopWindows& s) {
    // Inserts just the rows; InvoiceScreen opens the window on them. The supplier code and the
    // invoice number must match what is typed there, 00007 and NF100.
    s.database.execute("INSERT INTO Fornecedores (codigo, fornecedor, fantasia) VALUES ('00007', 'Tintas Sul Ltda', 'Tintas Sul')");
    s.database.execute("INSERT INTO Produto (Codigo, Produto, DescEmbalagem) VALUES ('00000012', 'Tinta Acrílica', 'Galão')");
    s.database.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', 'Tinta Acrílica', 10)");
    struct Line {
        const char *code, *name, *units, *total;
    };
    // The three totals make 100,00 + 234,50 + 100,00 = 434,50, the invoice total that
    // InvoiceScreen enters and the FrmEntradaProduto shot looks for. A changed line needs both
    // adjusted.
    for (const Line& l : {Line{"00000012", "Tinta Acrílica", "2", "100,00"}, {"00000013", "Pincel Largo", "3", "234,50"},
                          {"00000014", "Rolo De Lã", "4", "100,00"}})
        s.database.execute("INSERT INTO Estoque (fornecedor, descfornecedor, codigo, produto, notafiscal, DataEntrada,"
                           " unidade, quantidade, valorunidade, valortotal, icms, ipi, opvalor, opporcentagem)"
                           " VALUES ('00007', 'Tintas Sul', ?, ?, 'NF100', ?, ?, '12', '50,00', ?, '12,00', '5,00', 1, 0)",
                           {l.code, l.name, rt::Date(2024, 3, 15), l.units, l.total});
}

// An employee with three card entries in March 2024, and the card's period
// selection holding him and the month.
void EmployeeCard(DesktopWindows& s) {
    // Inserts rows without opening a window, so that shots can put different windows on the same
    // card. The history types decide the sign of an entry: C adds to the balance and D takes from
    // it.
    s.database.execute("INSERT INTO Funcionarios (codigo, nome) VALUES ('001', 'José Lima')");
    s.database.execute("INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')");
    s.database.execute("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('030', 'Vale', 'D'), ('031', 'Comissão', 'C')");
    struct Entry {
        const char *code, *history, *description;
        double value;
        const char* remarks;
        rt::Date day;
    };
    // The balance is 850,00 - 120,00 - 60,50 = 669,50, which the FrmFichaFFuncionarioV shot
    // expects. The third entry is the one the FrmLancFuncionario shot calls up by its number.
    for (const Entry& e : {Entry{"000001", "031", "Comissão", 850.0, "Vendas de fevereiro", rt::Date(2024, 3, 1)},
                           {"000002", "030", "Vale", 120.0, "", rt::Date(2024, 3, 8)},
                           {"000003", "030", "Vale", 60.5, "Adiantamento", rt::Date(2024, 3, 14)}})
        s.database.execute("INSERT INTO LancFuncionario (Codigo, Funcionario, descfuncionario, Valor, Processamento,"
                           " responsavel, descresponsavel, Historico, DescHistorico, observacoes)"
                           " VALUES (?, '001', 'José Lima', ?, ?, '005', 'Marta Lima', ?, ?, ?)",
                           {e.code, e.value, e.day, e.history, e.description, e.remarks});
}

staff::FrmFichaFFuncionario& EmployeePeriod(DesktopWindows& s) {
    // The rows come first, then the window, then the period typed into it. The window stays loaded
    // after the return, and the FrmFichaFFuncionarioV shot opens the card on top of it.
    EmployeeCard(s);
    auto& f = s.show<staff::FrmFichaFFuncionario>();
    ui::Application::instance().input([&] {
        f.SkipCompletion = 1;
        f.TxtFunc.setText("001");
        f.TxtDescFunc.setText("José Lima");
        f.TxtDataInicial.setText("01/03/2024");
        f.TxtDataFinal.setText("31/03/2024");
    });
    QCoreApplication::processEvents();
    return f;
}

products::FrmEntradaProduto& InvoiceScreen(DesktopWindows& s) {
    // Leaves the screen as it is once the header is accepted: the supplier, number and date boxes
    // locked and the button for adding lines free. The windows that delete, change or calculate a
    // product are opened over this state.
    PurchaseInvoice(s);
    auto& f = s.show<products::FrmEntradaProduto>();
    ui::Application::instance().input([&] {
        f.TxtFornecedor.setText("00007");
        f.LblDescFornecedor.setCaption("Tintas Sul");
        f.TxtNotaFiscal.setText("NF100");
        f.TxtData.setText("15/03/2024");
        for (auto [box, text] : {std::pair{&f.TxtFrete, "10,00"}, {&f.TxtIcmdSub, "0,00"}, {&f.TxtDespesas, "0,00"},
                                 {&f.TxtValorTotal, "434,50"}})
            box->setText(text);
        // The element type is written out because the list mixes text boxes and buttons. Their
        // pointer types differ, so the compiler could not settle on a common one by itself.
        for (ui::Control* c : std::initializer_list<ui::Control*>{&f.TxtFornecedor, &f.CmdPesquisa, &f.TxtNotaFiscal,
                                                                  &f.TxtData, &f.CmdCalendario1})
            c->setEnabled(false);
        f.CmdIncluir.setEnabled(true);
    });
    return f;
}

// A settled payable of 100,00: paid 50,00 in cash and 55,00 through the
// bank with 5,00 interest, shown on the payables screen.
finance::FrmLancCPagar& SettledPayable(DesktopWindows& s) {
    // The figures have to agree between the two tables: 100 plus 5 interest less 0 discount makes
    // 105 paid, and the settlement row splits that into 50 in cash and 55 through the bank. The
    // current value is 0 and the payable is marked settled.
    s.database.execute("INSERT INTO ContaPagar (Controle, Empresa, DescEmpresa, Documento, TipoDoc, DescTipoDoc, "
                       "Fornecedor, DescFornecedor, Grupo, DescGrupo, Emissao, Processamento, Data, Valor, ValorAtual, "
                       "Autoriza, DescAutoriza, Observacao, QuantidadeParcelas, Baixado, Juros, Desconto, ValorPago, "
                       "DataPagamento) VALUES ('00003', '001', 'Kesmor', 'NF-1204', '001', 'Nota Fiscal', '00012', "
                       "'Mármores Sul', '0100', 'Fornecedores', ?, ?, ?, 100, 0, '005', 'Marta Lima', 'Pedras', "
                       "'01', 'S', 5, 0, 105, ?)",
                       {rt::Date(2024, 3, 1), rt::Date(2024, 3, 2), rt::Date(2024, 3, 31), rt::Date(2024, 3, 6)});
    // Tied to the payable by its control number 00003. The bank document number 060342 is one of
    // the texts the shot looks for on the screen.
    s.database.execute("INSERT INTO ContaPagarBaixa (Codigo, Controle, Data, Valor, Juros, Desconto, Autoriza, "
                       "EmDinheiro, EmBanco, Banco, Agencia, Conta, Documento, Historico) VALUES ('000002', '00003', "
                       "?, 105, 5, 0, '007', 50, 55, '001', '1234', '5555-5', '060342', '001')",
                       {rt::Date(2024, 3, 6)});
    auto& f = s.show<finance::FrmLancCPagar>();
    ui::Application::instance().input([&] { f.ShowPayable("00003"); });
    QCoreApplication::processEvents();
    return f;
}

// The closing of a sale of 100,00 paid 30/60/90 days: three instalment
// rows, the first with its cash and note options.
sales::FrmFechaVenda& ClosingInThreeInstalments(DesktopWindows& s) {
    // The payment term must exist before its code is typed into the closing window below. Its code
    // is the 03 entered there.
    s.database.execute("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) VALUES ('03', '30/60/90 Dias', '3', '30', '30')");
    ui::Application::instance().input([] {
        // The sale window is loaded but not shown: the closing takes the amount to divide from it.
        // It has to be filled before the closing window opens.
        auto& sale = ui::form<sales::FrmVenda>();
        sale.TxtSubTotal.setText("100,00");
        sale.TxtTotal.setText("100,00");
    });
    auto& f = s.show<sales::FrmFechaVenda>();
    ui::Application::instance().input([&] {
        f.TxtPagamento.setText("03");
        // Enter is raised on the model's own event, without a widget in between. That lays out the
        // rows: 100,00 in three parts gives 33,33 twice and 33,34 once, so that the sum is exact.
        int enter = ui::Key::Enter;
        f.TxtPagamento.KeyPress.raise(enter);
    });
    QCoreApplication::processEvents();
    return f;
}

// The card of João da Silva over February 2024: the balance brought forward,
// a sale, a settlement and interest, each amount under its heading.
customers::FrmFichaClienteV& CustomerCard(DesktopWindows& s) {
    struct Entry {
        const char *code2, *date, *history, *description;
        int value;
        const char* sale;
    };
    // The sale of January lies before the period asked for, so it can reach the card just through
    // the balance brought forward. The other three fall in February and become lines of their own.
    for (const Entry& e : {Entry{"500001", "2024-01-15", "002", "Venda", 300, "000070"},
                           Entry{"500002", "2024-02-10", "005", "Baixa de Notas", 150, ""},
                           Entry{"500003", "2024-02-12", "008", "Juros", 12, ""},
                           Entry{"500004", "2024-02-20", "002", "Venda", 245, "000077"}})
        s.database.execute("INSERT INTO LancCliente (Codigo2, Cliente, Processamento, Historico, DescHistorico, Valor, "
                           "CodigoVenda) VALUES (?, '000001', ?, ?, ?, ?, NULLIF(?, ''))",
                           {e.code2, e.date, e.history, e.description, e.value, e.sale});
    ui::Application::instance().input([] {
        // The request window is filled without being shown, and the dates go into the globals as
        // well. Both must be done before the card window is opened, which happens last. 2024 is a
        // leap year, so 29/02 closes the month.
        auto& request = ui::form<customers::FrmFichaCliente>();
        request.TxtCliente.setText("000001");
        request.TxtDescCliente.setText("João da Silva");
        request.TxtDataInicial.setText("01/02/2024");
        request.TxtDataFinal.setText("29/02/2024");
        core::CardStartDate = "01/02/2024";
        core::CardEndDate = "29/02/2024";
    });
    return s.show<customers::FrmFichaClienteV>();
}

// One row is one test. The open functions run inside the test body, after SetUp, so they find the
// database and the front end ready and can insert rows before they open a window.
const Shot Shots[] = {
    {"sample",
     [](DesktopWindows& s, auto ready) { ready(s.show<FrmVitrine>()); },
     {"Vitrine de controles", "Abrir", "Fechar", "Blusa de lã", "RNotaA.rpt"}},
    {"FrmSenha",
     [](DesktopWindows& s, auto ready) {
         auto& f = s.show<core::FrmSenha>();
         s.advance(3000);   // the picture alone, then the boxes
         ready(f);
     },
     {}},
    {"FrmMenu",
     [](DesktopWindows& s, auto ready) {
         // This shot skips the login, so the user name and level that the menu relies on are set
         // by hand before it opens.
         core::CurrentUserName = "Ana Souza";
         core::UserLevel = "1";
         ready(s.show<core::FrmMenu>());
     },
     {}},
    {"VisRelatorio", PreviewOverdueNotes, {"Relatório de Notas em Aberto por Vencimento"}},
    {"FrmMarca",
     [](DesktopWindows& s, auto ready) { ready(s.show<products::FrmMarca>()); },
     {}},
    {"Rexlo",
     [](DesktopWindows& s, auto ready) {
         // The viewer's settings live under the test's folder; one printer is installed.
         ::setenv("XDG_CONFIG_HOME", (s.folder / "config").c_str(), 1);
         viewer::ChooseProgramFolder();
         viewer::OutputDevices::Install([] { return std::vector<std::string>{"Escritório"}; }, nullptr, nullptr);
         // Replaces the program name and the Portuguese language chosen in SetUp. The next test's
         // SetUp sets them again, so nothing has to be put back here.
         ui::Application::instance().setProgram("Rexlo", ui::Language::English);
         ui::Application::instance().input([] { viewer::RexloMain::Main(""); });
         QCoreApplication::processEvents();
         if (auto* f = ui::Instance<viewer::frmMain>::ifLoaded()) ready(*f);
         // The list of output devices belongs to the process and is not touched by SetUp or
         // TearDown, so the shot that installs it also has to take it down.
         viewer::OutputDevices::Reset();
     },
     {"Rexlo"}},
    {"RexloPreview",
     [](DesktopWindows& s, auto ready) {
         // A report named on the viewer's command line, in its preview with
         // the tool bar every report preview has.
         ::setenv("XDG_CONFIG_HOME", (s.folder / "config").c_str(), 1);
         viewer::ChooseProgramFolder();
         viewer::OutputDevices::Install([] { return std::vector<std::string>{"Escritório"}; }, nullptr, nullptr);
         ui::Application::instance().setProgram("Rexlo", ui::Language::English);
         const std::string report = (s.folder / "Clientes.rpt").string();
         // The stream is a temporary that closes at the end of this statement, so the whole file
         // is on disk before the viewer opens it. The report lists code and name of the two
         // customers SetUp inserts.
         std::ofstream(report) << R"({
  "format": 1, "title": "Lista de Clientes",
  "tables": [ { "alias": "Clientes", "location": "Clientes", "database": "ArqTS.Mdb" } ],
  "bands": { "pageHeader": [ [ { "x": 0, "special": "title" } ] ],
             "detail": [ [ { "x": 0, "expr": "{Clientes.Codigo}" }, { "x": 20, "expr": "{Clientes.Nome}" } ] ] }
})";
         // The path is captured by value and passed as the viewer's command line. Main() takes the
         // same way as in the shot before, where an empty command line led to the main window.
         ui::Application::instance().input([report] { viewer::RexloMain::Main(report); });
         QCoreApplication::processEvents();
         // The preview is picked out of the loaded windows by its type. If there is none, `ready`
         // is not called and the test fails.
         for (ui::Form* f : ui::Application::instance().loadedForms())
             if (auto* preview = dynamic_cast<viewer::frmReportView*>(f)) ready(*preview);
         viewer::OutputDevices::Reset();
     },
     {"Lista de Clientes", "Print", "Close"}},
    {"PesquisaMarca",
     [](DesktopWindows& s, auto ready) { ready(s.show<products::PesquisaMarca>()); },
     {"Hering", "Ôxente Modas"}},
    {"FrmCadastroCheque",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::FrmCadastroCheque>()); },
     {"Cadastro de Cheques", "Emitente.:", "Grava"}},
    {"FrmBaixaCheque",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::FrmBaixaCheque>()); },
     {"Relação de Cheques em Aberto.", "Cheques selecionados para baixa", "TOTAL GERAL >>>>>"}},
    {"FrmExtornoCheque",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::FrmExtornoCheque>()); },
     {"Extorno de Cheques", "Extorna"}},
    {"FrmCadastroChequeBaixa",
     [](DesktopWindows& s, auto ready) {
         // The window takes the amount from this global, so it is set first. It is given as a bare
         // number, and the shot expects the window to show it formatted as 1.500,00.
         core::ChequeAmountToRegister = "1500";
         ready(s.show<cheques::FrmCadastroChequeBaixa>());
     },
     {"Cadastro de Cheques", "Valor em Cheques a Cadastrar:", "1.500,00"}},
    {"PesquisaChequeC",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::PesquisaChequeC>()); },
     {"Tela de Consulta", "Valor Total......:"}},
    {"RelChequeAV",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelChequeAV>()); },
     {"Emitente", "Imprimir"}},
    {"RelChequeFichaC",
     [](DesktopWindows& s, auto ready) {
         // The report works on the customer chosen elsewhere in the program; here that choice is
         // made through the global before the window opens.
         core::SelectedCustomerCode = "000001";
         ready(s.show<cheques::RelChequeFichaC>());
     },
     {"Relatório de Cheques por cliente.", "TOTAL GERAL >>>>>>>"}},
    {"RelChequeA",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelChequeA>()); },
     {"Em Aberto por Vencimento"}},
    {"RelChequeCA",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelChequeCA>()); },
     {"Cheques em Aberto por Cliente"}},
    {"RelChequeDB",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelChequeDB>()); },
     {"Cheques Baixados por Local de Destino"}},
    {"RelChequeDBV",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelChequeDBV>()); },
     {"Emitente", "Imprimir"}},
    {"RelMapaEmitente",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelMapaEmitente>()); },
     {"Mapa de Cheques Por Emitentes", "CPF/"}},
    {"RelMapaEmitenteV",
     [](DesktopWindows& s, auto ready) { ready(s.show<cheques::RelMapaEmitenteV>()); },
     {"Emitente:", "CPF/CNPJ.:"}},
    {"RelVendaC",
     [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelVendaC>()); },
     {}},
    {"RelVendaCd",
     [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelVendaCd>()); },
     {}},
    {"RelNotaA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelNotaA>()); }, {}},
    {"RelNotaB", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelNotaB>()); }, {}},
    {"RelNotaG", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelNotaG>()); }, {}},
    {"RelNotaAC", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelNotaAC>()); }, {}},
    {"RelNotaBC", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelNotaBC>()); }, {}},
    {"RelEntrada", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEntrada>()); }, {}},
    {"RelEntradaF", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEntradaF>()); }, {}},
    {"RelEntradaM", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEntradaM>()); }, {}},
    {"RelEntradaP", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEntradaP>()); }, {}},
    {"RelEstoque", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoque>()); }, {}},
    {"RelEstoqueF", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoqueF>()); }, {}},
    {"RelEstoqueMinMax", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoqueMinMax>()); }, {}},
    {"RelEstoquePreco", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoquePreco>()); }, {}},
    {"RelMargemL", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelMargemL>()); }, {}},
    {"RelTabPreco", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelTabPreco>()); }, {}},
    {"RelBalEstoque", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelBalEstoque>()); }, {}},
    {"RelEstoqueG", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoqueG>()); }, {}},
    {"RelMargemLG", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelMargemLG>()); }, {}},
    {"RelTabPrecoG", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelTabPrecoG>()); }, {}},
    {"RelEstoqueM", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelEstoqueM>()); }, {}},
    {"RelMargemLM", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelMargemLM>()); }, {}},
    {"RelTabPrecoM", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelTabPrecoM>()); }, {}},
    {"RelMargemLF", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelMargemLF>()); }, {}},
    {"RelTabPrecoF", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelTabPrecoF>()); }, {}},
    {"RelCPPA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPPA>()); }, {}},
    {"RelCPVA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPVA>()); }, {}},
    {"RelCPPB", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPPB>()); }, {}},
    {"RelCPFA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPFA>()); }, {}},
    {"RelCPEA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPEA>()); }, {}},
    {"RelCPFB", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPFB>()); }, {}},
    {"RelCPEB", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPEB>()); }, {}},
    {"RelCPPCA", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPPCA>()); }, {}},
    {"RelCPPCB", [](DesktopWindows& s, auto ready) { ready(s.show<reports::RelCPPCB>()); }, {}},
    {"FrmLancCCorrente",
     [](DesktopWindows& s, auto ready) { ready(s.show<finance::FrmLancCCorrente>()); },
     {"Lançamentos em Conta Corrente", "Saldo Bancário Atual"}},
    {"FrmLancCPagar",
     [](DesktopWindows& s, auto ready) { ready(s.show<finance::FrmLancCPagar>()); },
     {"Lançamento de Contas a Pagar", "Qtd. de Parcelas...:"}},
    {"FrmLancCPagarSettled",
     [](DesktopWindows& s, auto ready) { ready(SettledPayable(s)); },
     {"Mármores Sul", "105,00", "Valor Pago....:", "060342"}},
    {"FrmParcelasCP",
     [](DesktopWindows& s, auto ready) {
         // The instalment window reads these boxes, so the payables screen is opened and filled
         // first and stays loaded. The expected 02/03/2026 is 31/01/2026 plus 30 days, as February
         // 2026 has 28.
         auto& f = s.show<finance::FrmLancCPagar>();
         ui::Application::instance().input([&] {
             f.TxtParcela.setText("03");
             f.TxtQtdParcelas.setText("30");
             f.TxtVencimento.setText("31/01/2026");
             f.TxtValor.setText("1.500,00");
         });
         ready(s.show<finance::FrmParcelasCP>());
     },
     {"Parcelamento de Contas a Pagar", " 3ª Parcela........:", "02/03/2026", "1.500,00"}},
    {"FrmImpChequeA",
     [](DesktopWindows& s, auto ready) {
         // The accounts selected for payment are kept per station. The id set here must equal the
         // one in the ContaSelecionada rows below, or the window would find nothing selected.
         core::SetStationId("CAIXA-A");
         for (const char* sql : {
                  "INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, ValorAtual, "
                  "Baixado) VALUES ('00001', 'NF-1204', '00012', 'Mármores Sul', '2024-03-10', 1234.5, 1234.5, 'N')",
                  "INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, ValorAtual, "
                  "Baixado) VALUES ('00002', 'DUP-88/2', '00020', 'Granitos Norte Ltda', '2024-03-15', 80, 80, 'N')",
                  "INSERT INTO ContaSelecionada (Estacao, controle) VALUES ('CAIXA-A', '00001')",
                  "INSERT INTO ContaSelecionada (Estacao, controle) VALUES ('CAIXA-A', '00002')"})
             s.database.execute(sql);
         auto& f = s.show<finance::FrmImpChequeA>();
         f.TxtBanco.setText("001");
         f.TxtAgencia.setText("1234");
         f.TxtConta.setText("5555-5");
         f.TxtCheque.setText("850123");
         f.TxtData.setText("20/03/2024");
         f.OptSim.setValue(true);
         // Called by hand after the boxes are filled, to read the selected accounts into the list.
         // The expected total is 1.234,50 + 80,00 = 1.314,50.
         f.ListaDados();
         ready(f);
     },
     {"Emissão de Cheques", "Mármores Sul", "1.314,50", "Baixar do Contas a Pagar.?"}},
    {"PesquisaDocumentoCP",
     [](DesktopWindows& s, auto ready) {
         // Both payables are marked as open and are inserted before the window is shown, so that
         // they are there when it reads its list.
         for (const char* sql : {
                  "INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, Baixado) "
                  "VALUES ('00001', 'NF-1204', '00012', 'Mármores Sul', '2024-03-10', 1234.5, 'N')",
                  "INSERT INTO ContaPagar (Controle, Documento, Fornecedor, DescFornecedor, Data, Valor, Baixado) "
                  "VALUES ('00002', 'DUP-88/2', '00020', 'Granitos Norte Ltda', '2024-03-15', 80, 'N')"})
             s.database.execute(sql);
         ready(s.show<finance::PesquisaDocumentoCP>());
     },
     {"Documentos em Aberto", "Mármores Sul", "1.234,50"}},
    {"FrmEntradaProduto",
     [](DesktopWindows& s, auto ready) {
         auto& f = InvoiceScreen(s);
         ui::Application::instance().input([&] {
             // Fetches the lines of the invoice named in the header boxes from the database.
             // InvoiceScreen just fills in the header, so without this call the list would not
             // show the three products.
             f.MostraRegistro();
             f.CmdFecharNota.press();   // the closing area
         });
         QCoreApplication::processEvents();
         ready(f);
     },
     {"Tinta Acrílica", "Pincel Largo", "Rolo De Lã", "434,50"}},
    {"FrmExcluiProduto",
     [](DesktopWindows& s, auto ready) {
         // The invoice screen stays open underneath, and the window for deleting a line works on
         // the invoice it holds.
         InvoiceScreen(s);
         auto& w = s.show<products::FrmExcluiProduto>();
         ui::Application::instance().input([&] {
             // The short number stands for product 00000013: the shot expects "Pincel Largo" to be
             // found after Enter although the zeros were not typed.
             w.TxtCodigo.setText("13");
             int enter = ui::Key::Enter;
             w.TxtCodigo.KeyPress.raise(enter);
         });
         QCoreApplication::processEvents();
         ready(w);
     },
     {"Pincel Largo", "234,50"}},
    {"FrmCalculoProduto",
     [](DesktopWindows& s, auto ready) {
         InvoiceScreen(s);
         auto& w = s.show<products::FrmCalculoProduto>();
         ui::Application::instance().input([&] {
             // A product of another invoice, its figures as the clerk typed them.
             w.chain.quietly([&] {
                 for (auto [box, text] : {std::pair{&w.TxtCodigo, "00000015"}, {&w.TxtNome, "Massa Corrida"},
                                          {&w.TxtUnidade, "10"}, {&w.TxtQUnidade, "12"},
                                          {&w.TxtValorUni, "50,00"}, {&w.TxtDesconto, "20,00"}, {&w.TxtIcms, "12,00"},
                                          {&w.TxtIpi, "5,00"}, {&w.TxtJurosMercado, "3,00"}, {&w.TxtDiaEstoque, "30"},
                                          {&w.TxtDiaMercado, "30"}, {&w.TxtDiaVenda, "28"}, {&w.TxtMargemLucro, "30,00"},
                                          {&w.TxtCustoOperacional, "10,00"}, {&w.TxtIcmSaida, "17,00"}})
                     box->setText(text);
             });
             w.TxtDesconto.setVisible(true);
             // These four are not among the boxes filled above; they get their figures as the
             // focus passes through them. The order of the list is the order in which they are
             // visited.
             for (ui::TextBox* computed : {&w.TxtFob, &w.TxtValor, &w.TxtMargemDespesa, &w.TxtValorUnitario})
                 computed->setFocus();
         });
         QCoreApplication::processEvents();
         ready(w);
     },
     {"Massa Corrida", "480,00"}},
    {"FrmAlteraProduto",
     [](DesktopWindows& s, auto ready) {
         InvoiceScreen(s);
         auto& w = s.show<products::FrmAlteraProduto>();
         ui::Application::instance().input([&] {
             // Stands for product 00000014, the third line of the invoice, again without its
             // leading zeros.
             w.TxtCodigo.setText("14");
             int enter = ui::Key::Enter;
             w.TxtCodigo.KeyPress.raise(enter);
         });
         QCoreApplication::processEvents();
         ready(w);
     },
     {"Rolo De Lã", "100,00"}},
    {"FrmLancFuncionario",
     [](DesktopWindows& s, auto ready) {
         EmployeeCard(s);
         auto& f = s.show<staff::FrmLancFuncionario>();
         ui::Application::instance().input([&] {
             // Calls up entry 000003 of the card by its bare number; Enter loads it into the
             // boxes.
             f.TxtControle.setText("3");
             int enter = ui::Key::Enter;
             f.TxtControle.KeyPress.raise(enter);
         });
         QCoreApplication::processEvents();
         ready(f);
     },
     {"Lançamento Ficha Funcionário", "José Lima", "Marta Lima", "60,50", "14/03/2024", "Adiantamento"}},
    {"FrmFichaFFuncionario",
     [](DesktopWindows& s, auto ready) { ready(EmployeePeriod(s)); },
     {"Ficha Financeira do Funcionário", "José Lima", "01/03/2024"}},
    {"FrmFichaFFuncionarioV",
     [](DesktopWindows& s, auto ready) {
         EmployeePeriod(s);
         // The card takes its period from these globals, so they are set to the dates of the
         // request window before the card opens.
         core::CardStartDate = "01/03/2024";
         core::CardEndDate = "31/03/2024";
         ready(s.show<staff::FrmFichaFFuncionarioV>());
     },
     {"001 - José Lima", "Comissão", "Adiantamento", "669,50"}},
    {"FrmOrcamento",
     [](DesktopWindows& s, auto ready) {
         auto& f = s.show<sales::FrmOrcamento>();
         ui::Application::instance().input([&] {
             f.TxtCliente.setText("000001");
             f.TxtDescCliente.setText("Ana Souza");
             f.TxtVendedor.setText("001");
             f.TxtDescVendedor.setText("Marta Lima");
             struct Line {
                 const char *code, *name, *price, *quantity, *surcharge, *surchargeKind, *total;
             };
             // The totals can be checked by hand: 10 × 2,50 plus 10 % is 27,50; 2 × 15,90 is
             // 31,80; 30,00 plus 5,00 is 35,00. Together they make 94,30. The two codes of eight
             // digits count as products and the short one as a service.
             for (const Line& l : {Line{"00000012", "Caneta Azul", "2,50", "10", "10,00", "%", "27,50"},
                                   {"00000013", "Caderno Universitário", "15,90", "2", "0,00", "$", "31,80"},
                                   {"001", "Montagem", "30,00", "1", "5,00", "$", "35,00"}})
                 f.LstProduto.addItem(sales::SaleLine::Compose(
                     {l.code, l.name, l.price, l.quantity, l.surcharge, l.surchargeKind, "0,00", "$", l.total}));
             // Lines put into the list from outside do not change the totals by themselves, so
             // they are worked out afterwards.
             f.UpdateQuoteTotals();
             f.CmdIncluirProduto.press();   // the entry row
         });
         QCoreApplication::processEvents();
         ready(f);
     },
     {"Elaboração de Orçamentos", "Caneta Azul", "2 produtos e 1 serviço incluídos.", "94,30"}},
    {"FrmFechaOrcamento",
     [](DesktopWindows& s, auto ready) {
         s.database.execute("INSERT INTO Pagamento (Codigo, Tipo, Parcela, Dias1, Dias2) "
                            "VALUES ('03', '30/60/90 Dias', '3', '30', '30')");
         auto& q = s.show<sales::FrmOrcamento>();
         ui::Application::instance().input([&] {
             // The instalments count from the quote's date and not from the clock: 10/03/2005 plus
             // 90 days is 08/06/2005, the last due date the shot looks for.
             q.TxtData.setText("10/03/2005");
             q.LstProduto.addItem(
                 sales::SaleLine::Compose({"001", "Montagem", "100,00", "1", "0,00", "$", "0,00", "$", "100,00"}));
             q.UpdateQuoteTotals();
         });
         // Opened over the quote, which must stay loaded with its line and its total of 100,00,
         // because that is the amount divided here.
         auto& w = s.show<sales::FrmFechaOrcamento>();
         ui::Application::instance().input([&] {
             w.TxtPagamento.setText("03");
             w.TxtObs.setFocus();   // leaving the payment box lays the rows out
         });
         QCoreApplication::processEvents();
         ready(w);
     },
     {"Fechamento do Orçamento", "30/60/90 Dias", "33,33", "33,34", "08/06/2005"}},
    {"FrmMostraOrcamento",
     [](DesktopWindows& s, auto ready) {
         s.database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000012', 'Ana Souza')");
         s.database.execute("INSERT INTO Servicos (Codigo, Descricao) VALUES ('003', 'Montagem')");
         s.database.execute("INSERT INTO Orcamento (Codigo, Data, Cliente, Total) VALUES "
                            "('000004', '2005-03-10', '000012', 1234.5), ('000005', '2005-03-11', '000012', 30)");
         // The item agrees with the quote's total, 2 × 617,25 = 1234,50.
         s.database.execute("INSERT INTO OrcamentoItens (Codigo, Item, Quantidade, ValorUnitario) VALUES "
                            "('000004', '003', 2, 617.25), ('000005', '003', 1, 30)");
         auto& w = s.show<sales::FrmMostraOrcamento>();
         // Choosing the first quote brings up its items; "Montagem" is expected as a result of
         // that choice.
         ui::Application::instance().input([&] { w.LstDados.setListIndex(0); });
         QCoreApplication::processEvents();
         ready(w);
     },
     {"Listagem dos Orçamentos Elaborados", "Ana Souza", "1.234,50", "Montagem"}},
    // A quote number past 999 999 widens the number column; the six-digit
    // ones keep their look beside it.
    {"FrmMostraOrcamentoLongCode",
     [](DesktopWindows& s, auto ready) {
         s.database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES ('000012', 'Ana Souza')");
         s.database.execute("INSERT INTO Orcamento (Codigo, Data, Cliente, Total) VALUES "
                            "('000004', '2005-03-10', '000012', 1234.5), ('1000000', '2005-03-11', '000012', 30)");
         auto& w = s.show<sales::FrmMostraOrcamento>();
         QCoreApplication::processEvents();
         ready(w);
     },
     {"1000000", "000004", "1.234,50"}},
    {"FrmFuncionario",
     [](DesktopWindows& s, auto ready) {
         EmployeeCard(s);
         // Needs no WHERE, because EmployeeCard has inserted one employee into the new database.
         s.database.execute("UPDATE Funcionarios SET cpf = '529.982.247-25', dataadmissao = '2022-05-02', "
                            "salario = 1850, estcivil = 'Casado(a)', endereco = 'Rua Das Flores, 12'");
         auto& f = s.show<staff::FrmFuncionario>();
         ui::Application::instance().input([&] {
             f.TxtCodigo.setText("1");
             int enter = ui::Key::Enter;
             f.TxtCodigo.KeyPress.raise(enter);
         });
         QCoreApplication::processEvents();
         ready(f);
     },
     {"Cadastro de Funcionário", "José Lima", "529.982.247-25", "1.850,00", "Casado(a)"}},
    {"FrmFechaVenda",
     [](DesktopWindows& s, auto ready) { ready(ClosingInThreeInstalments(s)); },
     {"30/60/90 Dias", "Dinheiro", "Duplicata", "33,33", "33,34"}},
    {"FrmFornecedor",
     [](DesktopWindows& s, auto ready) { ready(s.show<registries::FrmFornecedor>()); },
     {"CNPJ/", "CPF", "Inscrição..:"}},
    {"FrmCliente",
     [](DesktopWindows& s, auto ready) { ready(s.show<customers::FrmCliente>()); },
     {"Residencial", "Comercial", "Estado...:"}},
    {"FrmFichaClienteV",
     [](DesktopWindows& s, auto ready) { ready(CustomerCard(s)); },
     {"000001 - João Da Silva", "Saldo", "SALDO ACUMULADO"}},
};

// The widgets that are not plain controls: a tool-bar button and a line of a
// simple combo's open list, clicked, reach the model as the person's choices.
TEST_F(DesktopWindows, ToolBarButtonsAndTheLookupListsLinesReachTheModel) {
    auto& f = show<FrmVitrine>();
    std::vector<std::string> clicked;
    // Records the keys of the buttons and not their captions. The handler refers to a local
    // vector, and the window is not used after this test has ended.
    f.tbVitrine.ButtonClick = [&](const std::string& key) { clicked.push_back(key); };
    auto* bar = qobject_cast<QToolBar*>(fe->widgetOf(f.tbVitrine));
    ASSERT_TRUE(bar);
    for (QAction* a : bar->actions())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a))) b->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"Abrir", "Fechar"})) << "the disabled Imprimir does nothing";

    auto& look = show<products::PesquisaMarca>();
    auto* list = fe->widgetOf(look.CmbMarca)->findChild<QListView*>();
    ASSERT_TRUE(list);
    // Asked from the view itself, so the click lands on the line whatever the font height is. Row
    // 1 is the second line, Hering.
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    mouse(list->viewport(), QEvent::MouseButtonPress, second);
    mouse(list->viewport(), QEvent::MouseButtonRelease, second);
    EXPECT_EQ(look.CmbMarca.listIndex(), 1);
    EXPECT_EQ(core::SelectedBrandCode, "002");
    QCoreApplication::processEvents();   // the widget follows once the event loop runs
    EXPECT_EQ(list->currentIndex().row(), 1);
    // Qt sends a double-click event in place of the second press, so it is sent here without
    // another press before it.
    mouse(list->viewport(), QEvent::MouseButtonDblClick, second);
    mouse(list->viewport(), QEvent::MouseButtonRelease, second);
    EXPECT_FALSE(ui::Instance<products::PesquisaMarca>::loaded()) << "a double click takes the line";
    EXPECT_EQ(core::SelectedBrandCode, "002");
}

// The open-notes list chooses on the desktop as in the model: a click takes
// exactly its line (the first line's own selection gone), Ctrl+click adds
// one, and the widget shows what the model holds.
TEST_F(DesktopWindows, TheOpenNotesListChoosesTheLinesClicked) {
    // Selects the customer whose notes the window reads, so it must precede show(). SetUp gave
    // this customer two open notes.
    core::SelectedCustomerCode = "000001";
    auto& look = show<customers::PesquisaNota>();
    auto* list = qobject_cast<QListWidget*>(fe->widgetOf(look.LstDados));
    ASSERT_TRUE(list);
    ASSERT_EQ(look.LstDados.listCount(), 2);
    EXPECT_TRUE(look.LstDados.selected(0));
    // Works out the position when it is called, so it stays right if the list has scrolled in the
    // meantime.
    const auto line = [&](int i) { return list->visualItemRect(list->item(i)).center(); };
    clickAt(list->viewport(), line(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(look.LstDados.selCount(), 1);
    EXPECT_TRUE(look.LstDados.selected(1));
    // An ASSERT, because front() on an empty list in the next line would be undefined.
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), 1);
    clickAt(list->viewport(), line(0), Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(look.LstDados.selCount(), 2);
    EXPECT_EQ(list->selectedItems().size(), 2);
}

// A drag over the open-notes list takes the lines from the one pressed on
// to the one released on, in the model and on the screen.
TEST_F(DesktopWindows, ADragOverTheOpenNotesListTakesTheRange) {
    // A third open note gives the list a line that the drag does not reach. With two lines alone,
    // taking the range and taking everything would look the same.
    database.execute("INSERT INTO Nota (Codigo, Cliente, Valor, Vencimento, Baixado) VALUES "
                     "('100007', '000001', 12.5, '2024-04-01', 'N')");
    core::SelectedCustomerCode = "000001";
    auto& look = show<customers::PesquisaNota>();
    auto* list = qobject_cast<QListWidget*>(fe->widgetOf(look.LstDados));
    ASSERT_TRUE(list);
    ASSERT_EQ(look.LstDados.listCount(), 3);
    const auto line = [&](int i) { return list->visualItemRect(list->item(i)).center(); };
    // Pressed on the lowest line and moved upwards, so the range has to work against the list's
    // order as well. The move carries a held left button, which makes it a drag.
    mouse(list->viewport(), QEvent::MouseButtonPress, line(2));
    mouse(list->viewport(), QEvent::MouseMove, line(1));
    mouse(list->viewport(), QEvent::MouseButtonRelease, line(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(look.LstDados.selCount(), 2);
    EXPECT_TRUE(look.LstDados.selected(1) && look.LstDados.selected(2));
    std::vector<int> shown;
    for (QListWidgetItem* item : list->selectedItems())
        shown.push_back(list->row(item));
    // Qt does not promise an order for selectedItems(), so the rows are sorted before they are
    // compared.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{1, 2}));
}

// A lookup typed into draws the first line beginning with the typed text
// chosen, and Enter takes that line, not the letters typed.
TEST_F(DesktopWindows, ALookupTypedIntoTakesTheLineDrawnChosenOnEnter) {
    // In alphabetical order the second line is "Depósito em Conta". Two names begin with D, so the
    // first letter alone does not decide, and the typed "dep" must also match the accented é.
    database.execute("INSERT INTO Localec (Codigo, Descricao) VALUES ('0001', 'Caixa'), ('0002', ?), "
                     "('0003', 'Dinheiro')",
                     {"Depósito em Conta"});
    // Emptied so that the final comparison can succeed just through the choice made in this
    // window.
    core::SelectedPlaceName.clear();
    auto& look = show<products::PesquisaLocal>();
    auto* view = fe->widgetOf(look.CmbLocal)->findChild<QListView*>();
    ASSERT_TRUE(view);
    // The lookup is a composite widget that passes its focus on to an inner one. Keys have to be
    // sent to that one, as sendEvent() does not redirect them.
    auto* edit = fe->widgetOf(look.CmbLocal)->focusProxy();
    type(edit, "dep");
    QCoreApplication::processEvents();
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(view->selectionModel()->isSelected(view->model()->index(1, 0))) << "drawn chosen";
    key(edit, Qt::Key_Return, "\r");
    EXPECT_FALSE(ui::Instance<products::PesquisaLocal>::loaded());
    EXPECT_EQ(core::SelectedPlaceName, "Depósito em Conta");
}

// The customer lookup over sixty customers: the wheel's lines are the
// model's top line, so clicks after it take the lines under the pointer and
// the list stays put; Down walked past the lines shown keeps the chosen one
// in sight in the widget; typed text shows the line it found as the current
// one, and Down goes on from it.
TEST_F(DesktopWindows, TheCustomerLookupStaysWhereTheWheelLeftItAndFollowsTheKeys) {
    database.execute("DELETE FROM Clientes");
    // Codes run from 000100 to 000159 and names from "Cliente 00" to "Cliente 59". The zero below
    // ten keeps alphabetical order equal to the order of insertion, so row i is customer 100 + i.
    for (int i = 0; i < 60; ++i)
        database.execute("INSERT INTO Clientes (Codigo, Nome) VALUES (?, ?)",
                         {"000" + std::to_string(100 + i), std::string(i < 10 ? "Cliente 0" : "Cliente ") + std::to_string(i)});
    auto& look = show<customers::PesquisaCliente>();
    clock->advanceMs(5);
    ui::Input::timers();   // the list is read 1 ms after the window opens
    QCoreApplication::processEvents();
    auto* view = fe->widgetOf(look.CmbCliente)->findChild<QListView*>();
    ASSERT_TRUE(view);
    ASSERT_EQ(look.CmbCliente.listCount(), 60);
    // The row under the view's top left pixel is the first one shown. It is read from the widget
    // and then compared with the model's topIndex().
    const auto top = [&] { return view->indexAt(QPoint(1, 1)).row(); };
    const auto at = [&](int row) { return view->visualRect(view->model()->index(row, 0)).center(); };

    wheel(view->viewport(), 3);
    QCoreApplication::processEvents();
    // Taken as found, because the number of lines a notch scrolls is a setting of the desktop. The
    // rest of the test counts from this value.
    const int scrolled = top();
    ASSERT_GT(scrolled, 0);
    EXPECT_EQ(look.CmbCliente.topIndex(), scrolled);
    for (int row : {scrolled + 2, scrolled + 4}) {
        clickAt(view->viewport(), at(row));
        QCoreApplication::processEvents();
        EXPECT_EQ(look.CmbCliente.listIndex(), row);
        // The code is rebuilt from the row: row 7 would give 107 and, with three zeros put in
        // front, 000107.
        EXPECT_EQ(core::SelectedCustomerCode, std::to_string(100 + row).insert(0, 3, '0'));
        EXPECT_EQ(top(), scrolled) << "the list stays under the pointer";
    }

    auto* edit = fe->widgetOf(look.CmbCliente)->focusProxy();
    // The number of whole lines; the integer division below drops a line that is partly cut off at
    // the bottom.
    const int shown = look.CmbCliente.visibleRows();
    EXPECT_EQ(shown, view->viewport()->height() / view->sizeHintForRow(0));
    clickAt(view->viewport(), at(scrolled));
    // Starts on the top line and goes five further than the number of lines shown, so the list has
    // to scroll to keep up.
    for (int i = 0; i < shown + 5; ++i)
        key(edit, Qt::Key_Down);
    QCoreApplication::processEvents();
    const int chosen = scrolled + shown + 5;
    EXPECT_EQ(look.CmbCliente.listIndex(), chosen);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(chosen, 0))))
        << "the chosen line is whole in sight";

    // Typing brings the first line beginning with it to the top, shown as
    // the current line; Down goes on from there.
    type(edit, "cliente 3");
    QCoreApplication::processEvents();
    EXPECT_EQ(top(), 30);
    EXPECT_EQ(view->currentIndex().row(), 30);
    key(edit, Qt::Key_Down);
    QCoreApplication::processEvents();
    // A line of the list is the name filled with blanks to 40 characters, then a bar and the code.
    // "Cliente 31" has 10 characters, hence the 30 blanks.
    EXPECT_EQ(look.CmbCliente.text(), "Cliente 31" + std::string(30, ' ') + " | 000131");
    EXPECT_EQ(view->currentIndex().row(), 31);
}

// Dolvex's start on the desktop: the login window, a name and password typed
// key by key into its widgets, and the main menu in its place.
TEST_F(DesktopWindows, DolvexStartsAtTheLoginAndATypedLoginOpensTheMainMenu) {
    // The real start of the program runs on the folder prepared in SetUp, with the user created
    // there.
    ui::Application::instance().input([&] { core::StartDolvex(folder); });
    QCoreApplication::processEvents();
    auto* login = ui::Instance<core::FrmSenha>::ifLoaded();
    ASSERT_TRUE(login);
    ASSERT_TRUE(fe->widgetOf(*login)->isVisible());
    advance(3000);   // the picture alone, then the boxes
    // Unlike the fixture's type(), this one looks up the focus widget before each key, since Enter
    // moves the focus from the name to the password. An ASSERT in here leaves just the lambda.
    auto type = [](const QString& text) {
        for (QChar ch : text) {
            // For characters other than letters and the return, the Unicode value is used as the
            // key code. That is right for blanks and digits, where Qt's codes equal the ASCII
            // values.
            const int key = ch == '\r' ? int(Qt::Key_Return) : ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - 'A')
                                                                                : ch.unicode();
            const auto mods = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            QWidget* w = QApplication::focusWidget();
            ASSERT_TRUE(w) << "no widget has the focus";
            QKeyEvent press(QEvent::KeyPress, key, mods, QString(ch));
            QCoreApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, key, mods, QString(ch));
            QCoreApplication::sendEvent(w, &release);
            QCoreApplication::processEvents();
        }
    };
    EXPECT_EQ(QApplication::focusWidget(), fe->widgetOf(login->TxtNome));
    // Typed in small letters on purpose: the login has to accept it, and the last line expects the
    // name as it is stored, "Ana Souza".
    type("ana souza\r");
    EXPECT_EQ(QApplication::focusWidget(), fe->widgetOf(login->txtSenha));
    type("abc123\r");
    EXPECT_FALSE(ui::Instance<core::FrmSenha>::loaded());
    auto* menu = ui::Instance<core::FrmMenu>::ifLoaded();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(fe->widgetOf(*menu)->isVisible());
    EXPECT_EQ(core::CurrentUserName, "Ana Souza");
}

// The main menu's date and clock rows keep their texts, and the clock keeps
// running, while a window opened from the menu is over it.
TEST_F(DesktopWindows, TheMenusDateAndClockShowWhileAWindowIsOpenOverIt) {
    core::CurrentUserName = "Ana Souza";
    auto& menu = show<core::FrmMenu>();
    auto* date = qobject_cast<QLabel*>(fe->widgetOf(menu.Data));
    auto* time = qobject_cast<QLabel*>(fe->widgetOf(menu.Hora));
    ASSERT_TRUE(date && time);
    // Yellow pixels in the row: its text is drawn, not only its black fill.
    QWidget* window = fe->widgetOf(menu);
    // Grabs the whole window and not the label alone, so something drawn over the row would be
    // noticed. One pixel of pure yellow is enough.
    auto inked = [window](QLabel* row) {
        const QImage image = window->grab().toImage();
        const QRect r(row->mapTo(window, QPoint(0, 0)), row->size());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (QColor(image.pixel(x, y)) == QColor(Qt::yellow)) return true;
        return false;
    };
    EXPECT_TRUE(inked(date) && inked(time)) << "the rows show before any window opens";
    bool looked = false;
    // Should the check not run, the test fails instead of waiting for ever.
    QTimer::singleShot(10000, [] {
        if (auto* w = ui::Instance<products::FrmMarca>::ifLoaded())
            ui::Application::instance().input([w] { w->unload(); });
    });
    // Fires inside the modal loop of the brand register, because the menu click further down does
    // not return before that window closes. It must therefore be set up first.
    QTimer::singleShot(0, [&] {
        auto* child = ui::Instance<products::FrmMarca>::ifLoaded();
        if (!child) return;
        looked = true;
        // The front end's own timer runs the menu's clock inside the child's loop.
        clock->advanceMs(2000);
        QElapsedTimer waited;
        waited.start();
        // Waits up to three seconds of real time for the label to change. The expected text is
        // 09:00:00 plus the two seconds by which the clock was moved.
        while (time->text() != "09:00:02" && waited.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        for (QLabel* row : {date, time}) {
            SCOPED_TRACE(row == date ? "Data" : "Hora");
            EXPECT_TRUE(row->isVisible());
            EXPECT_TRUE(inked(row)) << "the row is blank";
        }
        EXPECT_EQ(date->text().toStdString(), "Sexta, 15 de Março de 2024");
        EXPECT_EQ(time->text().toStdString(), "09:00:02");
        // Unloading ends the modal loop, so the menu click below can return. Without it the test
        // would hang until the ten-second timer steps in.
        ui::Application::instance().input([child] { child->unload(); });
    });
    // Blocks until the brand register is closed again; the checks above run while this line is
    // waiting.
    ui::Application::instance().input([&] { menu.menu("MnuMarca").Click.raise(); });
    EXPECT_TRUE(looked) << "the brand register never opened over the menu";
    EXPECT_FALSE(ui::Instance<products::FrmMarca>::loaded());
}

// The name of the shot becomes the end of the test's name, so a single window can be selected with
// a test filter.
INSTANTIATE_TEST_SUITE_P(Windows, Screenshots, ::testing::ValuesIn(Shots),
                         [](const ::testing::TestParamInfo<Shot>& i) { return i.param.name; });

// The payables screen on a new payable whose boxes are all filled with
// registered codes, so that Enter passes through them without a lookup.
finance::FrmLancCPagar& FilledPayable(DesktopWindows& s) {
    // The codes inserted here are the ones entered into the boxes below. A code that is not
    // registered would open a lookup on Enter, and the walk through the boxes would stop there.
    for (const char* sql : {"INSERT INTO Empresa (codigo, abreviacao) VALUES ('001', 'Kesmor')",
                            "INSERT INTO TipoDocumento (codigo, descricao) VALUES ('001', 'Nota Fiscal')",
                            "INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00012', 'Mármores Sul')",
                            "INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0100', 'Fornecedores', 'D')",
                            "INSERT INTO Autorizacao (Codigo, Nome) VALUES ('005', 'Marta Lima')"})
        s.database.execute(sql);
    auto& f = s.show<finance::FrmLancCPagar>();
    ui::Application::instance().input([&] {
        for (auto [box, text] : {std::pair{&f.TxtEmpresa, "001"}, {&f.TxtDocumento, "NF-1204"}, {&f.TxtTipoDoc, "001"},
                                 {&f.TxtFornecedor, "00012"}, {&f.TxTGrupo, "0100"}, {&f.TxtEmissao, "01/03/2024"},
                                 {&f.TxtData, "02/03/2024"}, {&f.TxtVencimento, "31/03/2024"},
                                 {&f.TxtValor, "1.234,50"}, {&f.TxtAutoriza, "005"}, {&f.TxtObservacao, "Pedras"}})
            box->setText(text);
    });
    QCoreApplication::processEvents();
    return f;
}

// Only the control holding the focus wears focus colours (light text on a
// blue fill), in the model and in its widget's palette, which follows the
// model's colours.
void ExpectOnlyTheFocusedBoxPainted(desktop::QtFrontEnd& fe, ui::Form& f, const std::string& step) {
    QCoreApplication::processEvents();
    // May be null if nothing holds the focus, in which case no box at all may be painted.
    const ui::Control* focused = f.activeControl();
    for (ui::Component* comp : f.components()) {
        auto* c = dynamic_cast<ui::Control*>(comp);
        if (!c || (c->kind() != ui::Kind::TextBox && c->kind() != ui::Kind::MaskEdBox)) continue;
        // Needs both the white text and one of the two blue fills, so a box that is white on
        // another colour by design does not count.
        const bool painted = c->foreColor() == ui::colors::White &&
                             (c->backColor() == ui::colors::DarkBlue || c->backColor() == ui::colors::Blue);
        // Works in one direction: a box without the focus must not be painted, but the one holding
        // it is not required to be.
        if (c != focused) {
            EXPECT_FALSE(painted) << step << ": " << c->displayName() << " still wears the focus colours";
        }
        QWidget* w = fe.widgetOf(*c);
        // Disabled boxes are left out because Qt draws them from another group of the palette,
        // which need not follow the model's colours.
        if (!w || !shownByModel(*c) || !c->enabled()) continue;
        // The model keeps a colour in one number with red in bits 16 to 23, green in 8 to 15 and
        // blue in the lowest eight: 0x0000FF is pure blue.
        const QColor back((c->backColor() >> 16) & 0xFF, (c->backColor() >> 8) & 0xFF, c->backColor() & 0xFF);
        const QColor fore((c->foreColor() >> 16) & 0xFF, (c->foreColor() >> 8) & 0xFF, c->foreColor() & 0xFF);
        EXPECT_EQ(w->palette().color(QPalette::Base), back) << step << ": " << c->displayName();
        EXPECT_EQ(w->palette().color(QPalette::Active, QPalette::Text), fore) << step << ": " << c->displayName();
    }
}

// Enter typed into the widget holding the focus, as a person types it.
void PressEnter() {
    // Asked anew at each call, since the Enter before has usually moved the focus to another box.
    // The events are processed before returning, so the caller finds the focus in its new place.
    QWidget* w = QApplication::focusWidget();
    ASSERT_TRUE(w) << "no widget has the focus";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar('\r')));
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(QChar('\r')));
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// The busy windows passed through with Enter, then left by a click: every box
// gives back the focus colours it took, and so does a clearing.
TEST_F(DesktopWindows, BoxesPassedWithEnterGiveTheirFocusColoursBack) {
    // Both cases run one after the other on the same database, so their rows must not collide: the
    // invoice uses supplier 00007 and the payable 00012.
    const struct {
        const char* window;
        std::function<ui::Form&(DesktopWindows&)> open;
        // Empty for the payables screen, whose boxes FilledPayable has already filled. Keys are
        // control names, and a box that is not listed keeps its content.
        std::map<std::string, std::string> typed;   // what each box holds when Enter leaves it
        // How many times Enter is pressed in this window before the click. It has to follow when
        // boxes are added to the path.
        int enters;
        std::function<ui::Control&(ui::Form&)> clickAfter;   // a clearing, or a click elsewhere
    } cases[] = {
        {"FrmEntradaProduto",
         [](DesktopWindows& s) -> ui::Form& {
             PurchaseInvoice(s);
             return s.show<products::FrmEntradaProduto>();
         },
         {{"TxtFornecedor", "00007"}, {"TxtNotaFiscal", "NF200"}, {"TxtData", "15/03/2024"}, {"TxtFrete", "10,00"},
          {"TxtIcmdSub", "0,00"}, {"TxtDespesas", "0,00"}, {"TxtValorTotal", "434,50"}},
         7, [](ui::Form& f) -> ui::Control& { return static_cast<products::FrmEntradaProduto&>(f).CmdLimpar; }},
        {"FrmLancCPagar", [](DesktopWindows& s) -> ui::Form& { return FilledPayable(s); }, {}, 12,
         [](ui::Form& f) -> ui::Control& { return static_cast<finance::FrmLancCPagar&>(f).CmdLimpar; }},
    };
    // A box or lookup the walk should not meet fails the test instead of waiting.
    QTimer unexpected;
    // Looks twice a second of real time. It also fires inside a nested modal loop, where the test
    // body itself is stuck, and closing the modal window frees the test to go on.
    QObject::connect(&unexpected, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal window opened: " << modal->windowTitle().toStdString() << " " << (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text().toStdString() : "");
            modal->close();
        }
    });
    unexpected.start(500);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        ui::Form& f = c.open(*this);
        ExpectOnlyTheFocusedBoxPainted(*fe, f, "opened");
        for (int i = 1; i <= c.enters; ++i) {
            // The text is set just before Enter leaves the box, as if it had been typed then.
            // Controls other than text boxes give a null `box` and are simply passed.
            if (auto* box = dynamic_cast<ui::TextBox*>(f.activeControl()); box && c.typed.count(box->name()))
                ui::Application::instance().input([&] { box->setText(c.typed.at(box->name())); });
            PressEnter();
            ExpectOnlyTheFocusedBoxPainted(*fe, f, "Enter " + std::to_string(i));
        }
        ui::Control& target = c.clickAfter(f);
        QWidget* w = fe->widgetOf(target);
        ASSERT_TRUE(w);
        // Clicking clears the window or takes the focus away, and the check after it shows whether
        // a box kept its blue.
        mouse(w, QEvent::MouseButtonPress, w->rect().center());
        mouse(w, QEvent::MouseButtonRelease, w->rect().center());
        ExpectOnlyTheFocusedBoxPainted(*fe, f, "clicked " + target.displayName());
    }
}

// The focus moved by the model shows on options, check boxes and push
// buttons (a frame drawn only while they hold it), and a focused option's
// caption reads on the dark fill the sale closing gives it.
TEST_F(DesktopWindows, TheFocusShowsOnButtonsAndAFocusedOptionsCaptionReads) {
    auto& f = show<FrmVitrine>();
    // Counts differing pixels in the area both pictures share, so a difference in size does not
    // lead to reads outside either one.
    auto pixelsChanged = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return n;
    };
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.OptJuridica, &f.ChkAtivo, &f.CmdGravar}) {
        QWidget* w = fe->widgetOf(*c);
        ASSERT_TRUE(w);
        // The focus is first parked on a box elsewhere in the window, which gives a picture of the
        // control without it to compare with.
        ui::Application::instance().input([&] { f.TxtNome.setFocus(); });
        QCoreApplication::processEvents();
        const QImage without = w->grab().toImage();
        ui::Application::instance().input([&] { c->setFocus(); });
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w) << c->displayName();
        // A threshold of 20 pixels asks for something visible, such as a frame, and lets a stray
        // difference pass.
        EXPECT_GT(pixelsChanged(without, w->grab().toImage()), 20) << c->displayName() << " shows no focus";
    }

    auto& closing = ClosingInThreeInstalments(*this);
    ui::Application::instance().input([&] { closing.OptDinheiro1.setFocus(); });
    QCoreApplication::processEvents();
    // Makes sure the option really has its dark fill; without it, white text in the next check
    // would prove nothing.
    ASSERT_EQ(closing.OptDinheiro1.backColor(), ui::colors::DarkBlue);
    QWidget* option = fe->widgetOf(closing.OptDinheiro1);
    EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    ui::Application::instance().input([&] { closing.TxtPagamento.setFocus(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black))
        << "the caption's own colour once the fill is gone";
}

// The busiest windows on the desktop, control by control: each named control
// is shown, is what the desktop finds at its centre (no sibling drawn over
// it), and its caption fits its width in the installed fonts.
struct Placement {
    // Ends up as the test's name and must be unique, so a second look at the same window has a
    // name of its own: FrmClienteSections opens FrmCliente as well.
    std::string window;
    // Returns the window instead of calling back as a Shot does, since the windows listed here are
    // shown modeless and stay open for the test.
    std::function<ui::Form&(DesktopWindows&)> open;
    std::vector<std::string> controls;   // "Name" or "Name(index)"
};

// Keeps GoogleTest from printing the bytes of the struct, as for Shot.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.window;
}

const Placement Placements[] = {
    {"FrmFechaVenda", [](DesktopWindows& s) -> ui::Form& { return ClosingInThreeInstalments(s); },
     {"OptDinheiro1", "OptNota1", "LblEm(0)", "LblEm(1)", "LblEm(2)", "TxtValor(1)", "TxtVencimento(1)",
      "LblParcela3", "TxtPagamento", "CmdFinalizar"}},   // row 1's options stand on its caption's blanks
    {"FrmCliente", [](DesktopWindows& s) -> ui::Form& { return s.show<customers::FrmCliente>(); },
     {"OptCpf", "OptCnpj", "Label30", "Label29", "Label4", "Label33", "TxtTrabalho", "Label23", "TxtEndereco2",
      "Label42", "TxtRenda"}},
    {"FrmFichaClienteV", [](DesktopWindows& s) -> ui::Form& { return CustomerCard(s); },
     {"Label1", "LblCliente", "LblColuna(0)", "LblColuna(1)", "LblColuna(2)", "LblColuna(3)", "LblColuna(4)",
      "LstLanc"}},
    {"PesquisaVenda", [](DesktopWindows& s) -> ui::Form& { return s.show<sales::PesquisaVenda>(); },
     {"Lbl(0)", "Lbl(1)", "Lbl(2)", "Lbl(3)", "LstDados", "LblVendas", "OptVerDia", "OptVerMes", "LblData", "TxtData"}},
    {"FrmFechaCaixa", [](DesktopWindows& s) -> ui::Form& { return s.show<finance::FrmFechaCaixa>(); },
     {"Label1", "LblData", "Label2", "LblUltData", "Label3", "Label4", "Label5", "Label6", "LstDescricao",
      "CmdFecharCaixa", "CmdImpressora", "CmdFechar"}},
    // The cheque settlement's places: a description of 40 characters and its code.
    {"PesquisaLocal",
     [](DesktopWindows& s) -> ui::Form& {
         s.database.execute("INSERT INTO Localec (Codigo, Descricao) VALUES ('9042', ?)",
                            {"Depósito em Conta Corrente da Matriz Sul"});
         return s.show<products::PesquisaLocal>();
     },
     {"CmbLocal"}},
    {"FrmCalen", [](DesktopWindows& s) -> ui::Form& { return s.show<tools::FrmCalen>(); },
     {"LblDiaSemana", "LblDom", "LblSab", "CmbMes", "CmbAno"}},
    {"FrmTabEstoque",
     [](DesktopWindows& s) -> ui::Form& {
         // The name has 50 characters, and stock and price are given many digits too, to stretch
         // the list line that must still fit its width.
         s.database.execute("INSERT INTO Produto (Codigo, Produto) VALUES ('00000012', ?)",
                            {"Tinta Acrílica Fosca Branco Neve Premium 18 Litros"});
         s.database.execute("INSERT INTO EstoqueAtual (Codigo, Produto, Atual) VALUES ('00000012', ?, 123456)",
                            {"Tinta Acrílica Fosca Branco Neve Premium 18 Litros"});
         s.database.execute("INSERT INTO TabelaPreco (Codigo, Produto, ValorUnitario) VALUES ('00000012', 'Tinta', 9999.99)");
         return s.show<products::FrmTabEstoque>();
     },
     {"OptProduto", "OptCodigo", "Label5", "Label6", "Label2", "Label4", "CmbPreco"}},
    {"FrmEntradaProduto", [](DesktopWindows& s) -> ui::Form& { return InvoiceScreen(s); },
     {"Label6", "TxtFrete", "Label7", "TxtIcmdSub", "Label8", "TxtDespesas", "Label9", "TxtValorTotal"}},
    {"FrmFornecedor", [](DesktopWindows& s) -> ui::Form& { return s.show<registries::FrmFornecedor>(); },
     {"OptCnpj", "OptCpf", "TxtCnpj", "Label2", "TxtInscricao", "txtCep", "TxtFax", "TxtTelefone"}},
    // The hint labels lie behind the masked boxes, never over them.
    {"FrmFamiliar", [](DesktopWindows& s) -> ui::Form& { return s.show<customers::FrmFamiliar>(); },
     {"TxtDataNasc1", "TxtTelefoneT", "TxtDataNasc2", "TxtDataNasc5", "TxtFilho1"}},
    {"FrmLancFuncionario",
     [](DesktopWindows& s) -> ui::Form& {
         EmployeeCard(s);
         auto& f = s.show<staff::FrmLancFuncionario>();
         // Just the number is filled in and Enter is not pressed, since here the position of
         // labels and boxes counts and not the entry.
         ui::Application::instance().input([&] { f.TxtControle.setText("000001"); });
         return f;
     },
     {"Label15", "TxtControle", "Label6", "TxtCliente", "Label2", "TxtAutoriza", "Label28", "TxtHistorico"}},
    {"FrmClienteSections", [](DesktopWindows& s) -> ui::Form& { return s.show<customers::FrmCliente>(); },
     {"Label27", "Label1", "LblUf2", "LblCep", "Label28", "Label16", "Label17"}},
    {"RelChequeAV",
     [](DesktopWindows& s) -> ui::Form& {
         auto& f = s.show<cheques::RelChequeAV>();
         // The sheet's own lines of one day: banner, cheque, total and rules,
         // each as wide as the sheet.
         cheques::SheetRow row;
         // Long values throughout, among them an account number of 15 digits and a long name, so
         // that the sheet's lines take up their full width.
         row.codigo = rt::Value("341");
         row.agencia = rt::Value("1234-5");
         row.conta = rt::Value("123456789012345");
         row.cheque = rt::Value("87654321");
         row.correntista = rt::Value("Maria Aparecida dos Santos Oliveira Pereira Lima");
         row.codigoCliente = rt::Value("000001");
         row.valor = rt::Currency::fromUnits(1234567);
         row.group = rt::Date(2026, 3, 2);
         ui::Application::instance().input([&] {
             // The lines are made by the same function the sheet uses, with the window's own
             // specification, and put straight into the list without any cheques in the database.
             for (const std::string& line : cheques::SheetLines(f.spec(), {row}))
                 f.LstDescricao.addItem(line);
         });
         QCoreApplication::processEvents();
         return f;
     },
     {"LblBanco", "LblEmitente", "LblValor", "LstDescricao"}},
};

class Geometry : public DesktopWindows, public ::testing::WithParamInterface<Placement> {};

// The width the caption needs inside the widget: the text, plus the
// indicator of an option or check box.
int neededWidth(QWidget* w, const QString& text) {
    // For options and check boxes the size hint already includes the indicator and its gap. A
    // label needs its frame and margin on both sides: 80 pixels of text with frame 1 and margin 2
    // make 86. Other widgets are asked for the bare text width.
    const QFontMetrics fm(w->font());
    const int textWidth = fm.horizontalAdvance(text);
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) return w->sizeHint().width();
    if (auto* l = qobject_cast<QLabel*>(w)) return textWidth + 2 * l->frameWidth() + 2 * l->margin();
    return textWidth;
}

TEST_P(Geometry, NamedControlsAreShownUncoveredAndTheirCaptionsFit) {
    const Placement& p = GetParam();
    ui::Form& f = p.open(*this);
    QCoreApplication::processEvents();
    QWidget* window = fe->widgetOf(f);
    ASSERT_TRUE(window && window->isVisible());
    // Checks each listed control in turn: existence, visibility, what lies over it, and whether
    // its text has room. A control that does not exist or has no widget ends the test.
    for (const std::string& full : p.controls) {
        std::string name = full;
        // Stands for a control that is not part of an array, which is how find() is asked for
        // names without brackets.
        int index = -1;
        // "LblEm(2)" is split into the name "LblEm" and the index 2; stoi() stops at the closing
        // bracket by itself.
        if (const auto open = full.find('('); open != std::string::npos) {
            name = full.substr(0, open);
            index = std::stoi(full.substr(open + 1));
        }
        auto* c = dynamic_cast<ui::Control*>(f.find(name, index));
        ASSERT_TRUE(c) << p.window << "." << full << " does not exist";
        EXPECT_TRUE(shownByModel(*c)) << full << " is hidden by the window";
        QWidget* w = fe->widgetOf(*c);
        ASSERT_TRUE(w) << full << " has no widget";
        EXPECT_TRUE(w->isVisible()) << full;
        // What the desktop shows at a point of the control. A label without
        // caption, border or colour of its own only carries a hint: it shows
        // what lies under it and covers nothing.
        auto topAt = [&](QPoint inControl) {
            const QPoint at = w->mapTo(window, inControl);
            std::vector<QWidget*> lookedThrough;
            // childAt() gives the innermost visible child at the point and passes over widgets
            // that are transparent to the mouse. Marking a bare label as transparent and asking
            // again therefore uncovers what lies under it.
            QWidget* top = window->childAt(at);
            while (auto* bare = qobject_cast<QLabel*>(top)) {
                // The loop ends at the control itself, at a label that shows something, or at a
                // widget that is not a label; a null result fails the cast and ends it too.
                if (bare == w || !bare->text().isEmpty() || bare->autoFillBackground() || bare->frameWidth() > 0) break;
                bare->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                lookedThrough.push_back(bare);
                top = window->childAt(at);
            }
            // The labels were found by childAt(), so they were not transparent before; setting the
            // attribute back restores them for the next point.
            for (QWidget* t : lookedThrough) t->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            return top;
        };
        // Serves just the failure messages. It names the first component whose widget is or
        // contains the one found, so a frame listed before its children is named in their place.
        auto nameOf = [&](QWidget* at) -> std::string {
            for (ui::Component* other : f.components())
                if (QWidget* ow = fe->widgetOf(*other); ow && at && (ow == at || ow->isAncestorOf(at)))
                    if (ow != window) return other->displayName();
            return at ? "an unnamed widget" : "nothing";
        };
        // A composite control shows an inner widget at its centre, for example a list's viewport,
        // and that counts as the control itself.
        auto owns = [&](QWidget* top) { return top && (top == w || w->isAncestorOf(top)); };
        QWidget* top = topAt(w->rect().center());
        EXPECT_TRUE(owns(top)) << full << " is covered at its centre by " << nameOf(top);
        // Both ends of a label's caption are seen: no neighbour lies over them.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
            // A caption wider than the label is cut off by it, so the part that is drawn is no
            // wider than the contents.
            const int textWidth = std::min(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
            const QRect box = l->contentsRect();
            // Finds the left end of the caption from the alignment. Centred in a box 100 wide
            // starting at 0, a text of 60 begins at 20, and the two points looked at are 21 and
            // 78.
            const int x0 = l->alignment() & Qt::AlignRight     ? box.right() - textWidth
                           : l->alignment() & Qt::AlignHCenter ? box.left() + (box.width() - textWidth) / 2
                                                               : box.left();
            for (const int x : {x0 + 1, x0 + textWidth - 2}) {
                QWidget* end = topAt(QPoint(x, box.center().y()));
                EXPECT_TRUE(owns(end)) << full << " has its caption covered by " << nameOf(end);
            }
        }
        // No separator line runs through a label's caption.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
            const QFontMetrics fm(l->font());
            const QRect box = l->contentsRect();
            const QSize size(std::min(fm.horizontalAdvance(l->text()), box.width()), std::min(fm.height(), box.height()));
            // Places a rectangle of the caption's size where the label's alignment puts the text,
            // vertically as well. The empty part of a wide label may be crossed by a line; the
            // caption itself may not.
            const QRect inLabel = QStyle::alignedRect(Qt::LeftToRight, l->alignment(), size, box);
            const QRect caption(w->mapTo(window, inLabel.topLeft()), inLabel.size());
            for (ui::Component* other : f.components()) {
                auto* line = dynamic_cast<ui::Line*>(other);
                QWidget* lw = line && line->visible() ? fe->widgetOf(*line) : nullptr;
                if (!lw) continue;
                auto at = [&](int x, int y) {
                    // The line's ends are kept in twips relative to its container, so they are
                    // turned into pixels and then mapped from the container to the window.
                    return lw->parentWidget()->mapTo(window, QPoint(desktop::toPixels(x), desktop::toPixels(y)));
                };
                // The ends may be given in either order, so the corners are sorted first. Both
                // corners belong to a QRect, so a horizontal line still has a height of one pixel
                // and can intersect the caption.
                const QRect drawn(at(std::min(line->x1(), line->x2()), std::min(line->y1(), line->y2())),
                                  at(std::max(line->x1(), line->x2()), std::max(line->y1(), line->y2())));
                EXPECT_FALSE(caption.intersects(drawn))
                    << full << " has " << line->displayName() << " drawn through its caption";
            }
        }
        // A box shows its whole text.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->text().isEmpty()) {
            // Eight pixels are added for the frame and the inner margins of the box, which the
            // font metrics know nothing about.
            EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()) + 8, e->width())
                << full << " cuts its text \"" << e->text().toStdString() << "\"";
        }
        // Every line of a list is seen whole beside the list's scroll bar.
        auto* list = qobject_cast<QListView*>(w);
        if (!list) list = w->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
        if (list) {
            const QFontMetrics fm(list->font());
            // A visible scroll bar has already been taken from the viewport's width. A hidden one
            // is subtracted here, so that lines still fit once it appears: a viewport of 200 with
            // a bar of 16 leaves 184.
            const int room = list->viewport()->width() - list->verticalScrollBar()->sizeHint().width() *
                                                             (list->verticalScrollBar()->isVisible() ? 0 : 1);
            for (int i = 0; i < list->model()->rowCount(); ++i) {
                const QString line = list->model()->index(i, 0).data().toString();
                // Six pixels allow for the space the view keeps beside an item's text.
                EXPECT_LE(fm.horizontalAdvance(line) + 6, room)
                    << full << " cuts its line " << i << " \"" << line.toStdString() << "\"";
            }
        }
    }
    // No caption of the window is cut.
    for (ui::Component* comp : f.components()) {
        auto* c = dynamic_cast<ui::Control*>(comp);
        QWidget* w = c && shownByModel(*c) ? fe->widgetOf(*c) : nullptr;
        // Edit boxes are left out because their content may be longer than the box; those listed
        // by name were checked above.
        if (!w || qobject_cast<QLineEdit*>(w)) continue;
        // A label that wraps its text may use several lines, so the width of the whole text on one
        // line says nothing about it.
        if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
        if (const auto text = modelText(*c); text && !text->trimmed().isEmpty()) {
            EXPECT_LE(neededWidth(w, *text), w->width())
                << c->displayName() << " cuts its caption \"" << text->toStdString() << "\"";
        }
    }
}

// As with the screenshots, the window's name ends the test's name and can be used to run one
// window alone.
INSTANTIATE_TEST_SUITE_P(Windows, Geometry, ::testing::ValuesIn(Placements),
                         [](const ::testing::TestParamInfo<Placement>& i) { return i.param.window; });

}  // namespace
