// The Qt binding of the window model: a sample window (written here, not a
// window of the system) rendered with the offscreen platform, typing through
// the widgets into the model and back, a modal window opened from a click and
// closed with Esc, and the message box's buttons in each program's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "QtApplication.h"
#include "desktop/QtFrontEnd.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace {

constexpr QRgb Background = 0xFFC0C0C0;   // the windows' button-face grey

class FrmConsulta : public ui::Form {
public:
    FrmConsulta() : ui::Form("FrmConsulta") {
        setCaption("Consulta");
        setClientSize(3000, 1500);
        setEscapeCloses(true);
        TxtCodigo.move(120, 120, 1500, 315);
    }
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

class FrmAmostra : public ui::Form {
public:
    std::vector<std::string> log;
    FrmAmostra() : ui::Form("FrmAmostra") {
        setCaption("Amostra");
        setClientSize(4800, 2400);
        LblNome.move(240, 240, 1200, 255);
        LblNome.setCaption("Nome:");
        TxtNome.move(1500, 180, 2700, 315);
        CmdConsulta.move(1500, 1200, 1500, 420);
        CmdConsulta.setCaption("&Consulta");
        // Names are typed in capitals, whatever the keyboard sends.
        TxtNome.KeyPress = [this](int& KeyAscii) {
            if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;
        };
        TxtNome.Change = [this] { log.push_back("Change " + TxtNome.text()); };
        CmdConsulta.Click = [this] {
            log.push_back("Click");
            ui::form<FrmConsulta>().show(ui::Modal);
            log.push_back("back");
        };
    }
    ui::Label LblNome{this, "LblNome"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::CommandButton CmdConsulta{this, "CmdConsulta"};
};

// Two amount boxes whose entry selects their whole text, as the money boxes
// of the windows do.
class FrmValores : public ui::Form {
public:
    FrmValores() : ui::Form("FrmValores") {
        setCaption("Valores");
        setClientSize(4800, 1500);
        TxtDesconto.move(120, 120, 2700, 315);
        TxtDinheiro.move(120, 600, 2700, 315);
        for (ui::TextBox* box : {&TxtDesconto, &TxtDinheiro}) {
            box->setText("0,00");
            box->GotFocus = [box] { box->selectAll(); };
        }
    }
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::TextBox TxtDinheiro{this, "TxtDinheiro"};
};

// An amount box whose leave step writes the cents, and a button with an
// access key that reads it.
class FrmAcesso : public ui::Form {
public:
    std::vector<std::string> log;
    FrmAcesso() : ui::Form("FrmAcesso") {
        setCaption("Acesso");
        setClientSize(4800, 1500);
        TxtValor.move(120, 120, 2700, 315);
        CmdGravar.move(120, 600, 1500, 420);
        CmdGravar.setCaption("&Gravar");
        TxtValor.LostFocus = [this] {
            log.push_back("sai " + TxtValor.text());
            TxtValor.setText(TxtValor.text() + ",00");
        };
        CmdGravar.Click = [this] { log.push_back("grava " + TxtValor.text()); };
    }
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
};

// A save that lets events through before it writes, as the register
// windows' Gravar does, and empties the box once written.
class FrmGrava : public ui::Form {
public:
    std::vector<std::string> log;
    FrmGrava() : ui::Form("FrmGrava") {
        setCaption("Grava");
        setClientSize(4800, 1500);
        TxtValor.move(120, 120, 2700, 315);
        TxtValor.setText("10");
        CmdGravar.move(120, 600, 1500, 420);
        CmdGravar.setCaption("&Gravar");
        CmdGravar.setDefault(true);
        CmdGravar.Click = [this] {
            ui::DoEvents();
            log.push_back(TxtValor.text().empty() ? "campo vazio" : "grava " + TxtValor.text());
            TxtValor.setText("");
        };
    }
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
};

// Controls made while the window is open: a row of labels in its Load, a
// box of the same array and a lone label from a click, as the instalment
// windows make their rows.
class FrmLinhas : public ui::Form {
public:
    FrmLinhas() : ui::Form("FrmLinhas") {
        setCaption("Linhas");
        setClientSize(4800, 2400);
        CmdMais.move(3000, 1800, 1500, 420);
        CmdMais.setCaption("&Mais");
        Load = [this] {
            for (int i = 0; i < 2; ++i) {
                ui::Label& l = LblLinha.load(i);
                l.move(120, 120 + i * 300, 1500, 255);
                l.setCaption("Linha " + std::to_string(i + 1));
            }
        };
        CmdMais.Click = [this] {
            ui::TextBox& box = TxtValor.load(1);
            box.move(1800, 420, 1200, 315);
            box.setText("33,33");
            extra = std::make_unique<ui::Label>(this, "LblExtra");
            extra->move(120, 1200, 1500, 255);
            extra->setCaption("Extra");
        };
    }
    ui::ControlArray<ui::Label> LblLinha{this, "LblLinha"};
    ui::ControlArray<ui::TextBox> TxtValor{this, "TxtValor"};
    ui::CommandButton CmdMais{this, "CmdMais"};
    std::unique_ptr<ui::Label> extra;
};

// A click that makes a caption, then a box to hold it, moves the caption in,
// makes an entry box there and gives it the focus; and a click that makes a
// caption and asks about it before its handler ends.
class FrmCaixa;

// A modal window whose Enter makes a caption in the window beneath it.
class FrmAnexo : public ui::Form {
public:
    FrmAnexo();
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
};

class FrmCaixa : public ui::Form {
public:
    FrmCaixa() : ui::Form("FrmCaixa") {
        setCaption("Caixa");
        setClientSize(4800, 3000);
        CmdCaixa.move(3000, 2400, 1500, 420);
        CmdCaixa.setCaption("&Caixa");
        CmdPergunta.move(1200, 2400, 1500, 420);
        CmdPergunta.setCaption("&Pergunta");
        CmdCaixa.Click = [this] {
            titulo = std::make_unique<ui::Label>(this, "LblTitulo");
            titulo->move(60, 60, 1500, 255);
            titulo->setCaption("Parcela");
            caixa = std::make_unique<ui::PictureBox>(this, "PicCaixa");
            caixa->move(600, 600, 3000, 1200);
            titulo->setContainer(caixa.get());
            entrada = std::make_unique<ui::TextBox>(caixa.get(), "TxtEntrada");
            entrada->move(60, 420, 1200, 315);
            entrada->setFocus();
        };
        CmdPergunta.Click = [this] {
            aviso = std::make_unique<ui::Label>(this, "LblAviso");
            aviso->move(120, 1950, 2000, 255);
            aviso->setCaption("Conferir");
            resposta = ui::MsgBox("Confere?", ui::mb::YesNo);
        };
        CmdAnexo.move(120, 2400, 900, 420);
        CmdAnexo.setCaption("&Anexo");
        CmdAnexo.Click = [] { ui::form<FrmAnexo>().show(ui::Modal); };
    }
    ui::CommandButton CmdAnexo{this, "CmdAnexo"};
    ui::CommandButton CmdCaixa{this, "CmdCaixa"};
    ui::CommandButton CmdPergunta{this, "CmdPergunta"};
    std::unique_ptr<ui::Label> titulo;
    std::unique_ptr<ui::PictureBox> caixa;
    std::unique_ptr<ui::TextBox> entrada;
    std::unique_ptr<ui::Label> aviso;
    std::unique_ptr<ui::TextBox> outra;
    std::unique_ptr<ui::Label> anexo;
    int resposta = 0;
};

FrmAnexo::FrmAnexo() : ui::Form("FrmAnexo") {
    setCaption("Anexo");
    setClientSize(3000, 1500);
    setEscapeCloses(true);
    TxtCodigo.move(120, 120, 1500, 315);
    TxtCodigo.KeyPress = [](int& key) {
        if (key != ui::Key::Enter) return;
        key = 0;
        auto& beneath = ui::form<FrmCaixa>();
        beneath.anexo = std::make_unique<ui::Label>(&beneath, "LblAnexo");
        beneath.anexo->move(2400, 120, 1500, 255);
        beneath.anexo->setCaption("Anexo 1");
    };
}

class Desktop : public desktoptest::FrontEndTest {
protected:

    template <class T>
    T& open() { return desktoptest::ShowModeless<T>(); }

    static void key(QWidget* w, int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
        QCoreApplication::sendEvent(w, &release);
    }

    static void click(QWidget* w, QPoint at) { desktoptest::ClickAt(w, QPointF(at)); }
};

TEST_F(Desktop, TheSampleWindowRendersWithItsControlsWhereTheModelPlacesThem) {
    auto& f = open<FrmAmostra>();
    QWidget* window = fe->widgetOf(f);
    QWidget* box = fe->widgetOf(f.TxtNome);
    QWidget* button = fe->widgetOf(f.CmdConsulta);
    QWidget* label = fe->widgetOf(f.LblNome);
    ASSERT_TRUE(window && box && button && label);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Amostra");

    // 15 twips to a pixel, inside the client area (this window has no menu bar).
    EXPECT_EQ(window->size(), QSize(320, 160));
    EXPECT_EQ(box->geometry(), QRect(100, 12, 180, 21));
    EXPECT_EQ(button->geometry(), QRect(100, 80, 100, 28));
    EXPECT_EQ(label->geometry(), QRect(16, 16, 80, 17));

    const QImage img = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const std::string png = std::string(DOLVEX_BINARY_DIR) + "/desktop_sample.png";
    EXPECT_TRUE(img.save(QString::fromStdString(png)));

    std::set<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 4u) << "the picture is blank";

    auto count = [&](QRect r, auto pred) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto isBackground = [](QRgb c) { return c == Background; };
    auto isWhite = [](QRgb c) { return c == 0xFFFFFFFF; };
    auto isDark = [](QRgb c) { return qGray(c) < 100; };
    // A band just outside each control is bare window.
    for (QRect r : {box->geometry(), button->geometry()}) {
        const QRect around = r.adjusted(-3, -3, 3, 3);
        EXPECT_EQ(count(QRect(around.left(), around.top(), around.width(), 2), isBackground), around.width() * 2);
        EXPECT_EQ(count(QRect(around.left(), around.bottom() - 1, around.width(), 2), isBackground), around.width() * 2);
    }
    // The text box is white inside (right of its caret); the button and the
    // label draw on the grey.
    const QRect inside = box->geometry().adjusted(box->width() / 2, 4, -4, -4);
    EXPECT_EQ(count(inside, isWhite), inside.width() * inside.height());
    EXPECT_GT(count(button->geometry(), [&](QRgb c) { return !isBackground(c); }), 200);
    EXPECT_GT(count(label->geometry(), isDark), 10) << "the label's caption";
}

TEST_F(Desktop, TypingInTheWidgetGoesThroughTheModelAndTheModelsTextComesBack) {
    auto& f = open<FrmAmostra>();
    auto* edit = qobject_cast<QLineEdit*>(fe->widgetOf(f.TxtNome));
    ASSERT_TRUE(edit);
    ASSERT_EQ(ui::activeControl(), &f.TxtNome);
    EXPECT_EQ(QApplication::focusWidget(), edit);

    key(edit, Qt::Key_J, "j");
    key(edit, Qt::Key_O, "o");
    key(edit, Qt::Key_Atilde, QString::fromUtf8("ã"));
    EXPECT_EQ(f.TxtNome.text(), "JOã") << "the KeyPress handler saw each key";
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change J", "Change JO", "Change JOã"}));
    EXPECT_EQ(edit->text(), QString::fromUtf8("JOã"));
    EXPECT_EQ(edit->cursorPosition(), 3);

    key(edit, Qt::Key_Home, {});
    key(edit, Qt::Key_End, {}, Qt::ShiftModifier);
    EXPECT_EQ(f.TxtNome.selLength(), 3);
    EXPECT_EQ(edit->selectedText(), QString::fromUtf8("JOã"));

    // A caret placed with the mouse reaches the model.
    click(edit, QPoint(2, edit->height() / 2));
    EXPECT_EQ(f.TxtNome.selStart(), 0);
    EXPECT_EQ(f.TxtNome.selLength(), 0);

    f.log.clear();
    ui::Application::instance().input([&] { f.TxtNome.setText("Maria"); });
    EXPECT_EQ(edit->text(), "Maria");
    EXPECT_EQ(f.log, (std::vector<std::string>{"Change Maria"}));

    // The editing keys share the desktop's clipboard with other programs.
    key(edit, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    key(edit, Qt::Key_C, QString(QChar(3)), Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Maria");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("José"));
    key(edit, Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
    key(edit, Qt::Key_V, QString(QChar(22)), Qt::ControlModifier);
    EXPECT_EQ(f.TxtNome.text(), "José");
    EXPECT_EQ(edit->text(), QString::fromUtf8("José"));
}

// Alt with a letter is the model's, not Qt's button mnemonic: the box is left
// first, then the button is worked as the mouse works it, and the widget's
// focus follows.
TEST_F(Desktop, AnAccessKeyReachesTheModelWhichLeavesTheBoxFirst) {
    auto& f = open<FrmAcesso>();
    auto* edit = fe->widgetOf(f.TxtValor);
    ASSERT_EQ(ui::activeControl(), &f.TxtValor);
    key(edit, Qt::Key_5, "5");
    key(edit, Qt::Key_0, "0");
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_G, Qt::AltModifier, "g");
    QCoreApplication::sendEvent(edit, &override);
    EXPECT_TRUE(override.isAccepted()) << "Qt's own shortcut would take the key";
    key(edit, Qt::Key_G, "g", Qt::AltModifier);
    EXPECT_EQ(f.log, (std::vector<std::string>{"sai 50", "grava 50,00"}));
    EXPECT_EQ(ui::activeControl(), &f.CmdGravar);
    EXPECT_EQ(QApplication::focusWidget(), fe->widgetOf(f.CmdGravar));
}

// Enter on the default button with a second Enter waiting behind it: the
// second, let in by the save's DoEvents, does not run the save again inside
// itself over the box the first has emptied.
TEST_F(Desktop, ASecondEnterLetInByTheSavesDoEventsDoesNotSaveAgain) {
    auto& f = open<FrmGrava>();
    auto* edit = fe->widgetOf(f.TxtValor);
    ASSERT_EQ(ui::activeControl(), &f.TxtValor);
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r"));
    key(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(f.log, (std::vector<std::string>{"grava 10"}));
}

// A click that enters a box keeps the selection its entry made, whatever
// caret the press would have placed; a click in the box that already holds
// the focus places the caret.
TEST_F(Desktop, AClickIntoABoxKeepsTheSelectionItsEntryMade) {
    auto& f = open<FrmValores>();
    auto* edit = qobject_cast<QLineEdit*>(fe->widgetOf(f.TxtDinheiro));
    ASSERT_TRUE(edit);
    ASSERT_EQ(ui::activeControl(), &f.TxtDesconto);
    for (const QPoint at : {QPoint(2, edit->height() / 2), QPoint(edit->width() - 4, edit->height() / 2)}) {
        ui::Application::instance().input([&] { f.TxtDesconto.setFocus(); });
        click(edit, at);
        ASSERT_EQ(ui::activeControl(), &f.TxtDinheiro);
        EXPECT_EQ(f.TxtDinheiro.selText(), "0,00");
        EXPECT_EQ(edit->selectedText(), "0,00");
        for (const auto& [k, t] : {std::pair{Qt::Key_1, "1"}, {Qt::Key_0, "0"}, {Qt::Key_Comma, ","},
                                   {Qt::Key_0, "0"}, {Qt::Key_0, "0"}})
            key(edit, k, t);
        EXPECT_EQ(f.TxtDinheiro.text(), "10,00");
        ui::Application::instance().input([&] { f.TxtDinheiro.setText("0,00"); });
    }
    click(edit, QPoint(2, edit->height() / 2));
    EXPECT_EQ(f.TxtDinheiro.selLength(), 0);
    EXPECT_EQ(f.TxtDinheiro.selStart(), 0);
}

TEST_F(Desktop, AModalWindowOpensFromAClickAndEscClosesIt) {
    auto& f = open<FrmAmostra>();
    auto* button = fe->widgetOf(f.CmdConsulta);
    ASSERT_TRUE(button);

    QPointer<QWidget> modalWindow;
    bool wasModal = false;
    std::string focusedThere;
    const auto lookForIt = desktoptest::WhenDone([&] {
        auto* w = ui::Instance<FrmConsulta>::ifLoaded();
        if (!w) return false;
        modalWindow = fe->widgetOf(*w);
        wasModal = modalWindow && modalWindow->isVisible() && modalWindow->windowModality() == Qt::ApplicationModal;
        if (ui::activeControl()) focusedThere = ui::activeControl()->name();
        key(fe->widgetOf(w->TxtCodigo), Qt::Key_Escape, QString(QChar(27)));
        return true;
    });
    // Should Esc not close it, the test fails instead of waiting for ever.
    QTimer::singleShot(5000, [] {
        if (auto* w = ui::Instance<FrmConsulta>::ifLoaded()) ui::Application::instance().input([w] { w->unload(); });
    });

    click(button, QPoint(10, 10));

    EXPECT_EQ(f.log, (std::vector<std::string>{"Click", "back"})) << "show(Modal) returned after Esc";
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(focusedThere, "TxtCodigo");
    EXPECT_FALSE(ui::Instance<FrmConsulta>::loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modalWindow.isNull()) << "the window's widget goes with it";
    EXPECT_EQ(ui::activeForm(), &f);
    EXPECT_EQ(ui::activeControl(), &f.CmdConsulta);
}

// A click on the window beneath a modal one goes nowhere, as on the desktop:
// the window system holds it back, not the model.
TEST_F(Desktop, AClickOnTheWindowBeneathAModalOneIsLost) {
    auto& f = open<FrmAmostra>();
    std::vector<std::string> logInside;
    const auto work = desktoptest::WhenDone([&] {
        auto* w = ui::Instance<FrmConsulta>::ifLoaded();
        if (!w) return false;
        click(fe->widgetOf(f.CmdConsulta), QPoint(10, 10));
        logInside = f.log;
        key(fe->widgetOf(w->TxtCodigo), Qt::Key_Escape, QString(QChar(27)));
        return true;
    });
    click(fe->widgetOf(f.CmdConsulta), QPoint(10, 10));
    EXPECT_EQ(logInside, (std::vector<std::string>{"Click"})) << "the click beneath the modal window ran";
    EXPECT_EQ(f.log, (std::vector<std::string>{"Click", "back"}));
    EXPECT_FALSE(ui::Instance<FrmConsulta>::loaded());
}

// A modal window that does its work on a timer enabled before it loads, and
// then closes itself, as the upkeep's progress window does.
int workTicks = 0;

class FrmTrabalho : public ui::Form {
public:
    FrmTrabalho() : ui::Form("FrmTrabalho") {
        setCaption("Trabalho");
        setClientSize(3000, 1500);
        TmrInicio.setInterval(1);
        TmrInicio.Tick = [this] {
            TmrInicio.setEnabled(false);
            ++workTicks;
            unload();
        };
    }
    ui::Timer TmrInicio{this, "TmrInicio"};
};

TEST_F(Desktop, AModalWindowsTimerEnabledBeforeItsLoadRuns) {
    // Should the tick never come, the test fails instead of waiting for ever.
    QTimer::singleShot(5000, [] {
        if (auto* w = ui::Instance<FrmTrabalho>::ifLoaded()) ui::Application::instance().input([w] { w->unload(); });
    });
    QElapsedTimer elapsed;
    elapsed.start();
    workTicks = 0;
    ui::Application::instance().input([] { ui::form<FrmTrabalho>().show(ui::Modal); });
    EXPECT_LT(elapsed.elapsed(), 4000);
    EXPECT_EQ(workTicks, 1);
    EXPECT_FALSE(ui::Instance<FrmTrabalho>::loaded());
}

// A long list whose lines are made when asked for, noting which were asked.
class CountedLines : public ui::ListSource {
public:
    explicit CountedLines(std::set<int>& asked) : asked_(asked) {}
    int count() const override { return 100000; }
    std::string line(int i) const override {
        asked_.insert(i);
        return "Linha " + std::to_string(i);
    }

private:
    std::set<int>& asked_;
};

class FrmListaLonga : public ui::Form {
public:
    std::set<int> asked;
    FrmListaLonga() : ui::Form("FrmListaLonga") {
        setCaption("Tela de Consulta");
        setClientSize(5535, 3600);
        CmbLista.setStyle(ui::ComboStyle::Simple);
        CmbLista.setFontName("Courier New");
        CmbLista.setFontSize(9.75);
        CmbLista.move(120, 120, 5295, 2820);
        CmbLista.setSource(std::make_shared<CountedLines>(asked));
    }
    ui::ComboBox CmbLista{this, "CmbLista"};
};

TEST_F(Desktop, ALongListOnScreenAsksOnlyForTheLinesItShows) {
    auto& f = open<FrmListaLonga>();
    auto* view = fe->widgetOf(f.CmbLista)->findChild<QListView*>();
    ASSERT_TRUE(view);
    fe->widgetOf(f)->grab();   // painted
    EXPECT_EQ(view->model()->rowCount(), 100000);
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 0);
    ASSERT_FALSE(f.asked.empty()) << "the visible lines were read";
    EXPECT_LT(*f.asked.rbegin(), 60) << "only lines near the top were read";
    EXPECT_EQ(view->model()->data(view->model()->index(1, 0)).toString(), "Linha 1");

    f.asked.clear();
    ui::Application::instance().input([&] { f.CmbLista.setTopIndex(70000); });
    QCoreApplication::processEvents();
    fe->widgetOf(f)->grab();
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 70000);
    ASSERT_FALSE(f.asked.empty());
    EXPECT_GE(*f.asked.begin(), 70000 - 60);
    EXPECT_LT(*f.asked.rbegin(), 70000 + 60);

    // A click on a shown line chooses it in the model.
    const QRect second = view->visualRect(view->model()->index(70001, 0));
    click(view->viewport(), second.center());
    EXPECT_EQ(f.CmbLista.listIndex(), 70001);
    EXPECT_EQ(f.CmbLista.text(), "Linha 70001");
}

class FrmSegunda : public ui::Form {
public:
    FrmSegunda() : ui::Form("FrmSegunda") {
        setCaption("Segunda");
        setClientSize(3000, 1500);
        TxtNome.move(120, 120, 1500, 315);
    }
    ui::TextBox TxtNome{this, "TxtNome"};
};

// Activations the window system reports are only told to the model; they
// never make the front end activate a window again, so after a modal window
// and a second top-level window the windows settle at once.
TEST_F(Desktop, ReportedActivationsAreNotAnsweredWithNewOnes) {
    auto& f = open<FrmAmostra>();
    const auto escape = desktoptest::WhenDone([&] {
        auto* w = ui::Instance<FrmConsulta>::ifLoaded();
        if (w)
            key(fe->widgetOf(w->TxtCodigo), Qt::Key_Escape, QString(QChar(27)));
        return w != nullptr;
    });
    click(fe->widgetOf(f.CmdConsulta), QPoint(10, 10));
    ASSERT_FALSE(ui::Instance<FrmConsulta>::loaded());
    auto& second = open<FrmSegunda>();

    const int before = desktop::QtFrontEnd::activationRequests();
    // The window system hands the activation to each window in turn, as a
    // window manager does when windows come and go.
    for (int round = 0; round < 5; ++round)
        for (QWidget* w : {fe->widgetOf(f), fe->widgetOf(second)}) {
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(w, &activate);
        }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_LE(desktop::QtFrontEnd::activationRequests() - before, 2);
    EXPECT_EQ(ui::activeForm(), &second) << "the model follows the last reported activation";
}

TEST_F(Desktop, MessageBoxButtonsSpeakTheProgramsLanguage) {
    struct Case {
        const char* program;
        ui::Language lang;
        QStringList buttons;
    };
    const Case cases[] = {
        {"Dolvex", ui::Language::Portuguese, {"Sim", QString::fromUtf8("Não"), "Cancelar"}},
        {"Rexlo", ui::Language::English, {"Yes", "No", "Cancel"}},
    };
    for (const auto& c : cases) {
        ui::Application::instance().setProgram(c.program, c.lang);
        QStringList seen;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons()) seen << b->text();
            box->buttons().at(1)->click();   // the second button: No
        });
        const int answer = ui::MsgBox("Gravar?", ui::mb::YesNoCancel + ui::mb::Question);
        EXPECT_EQ(seen, c.buttons) << c.program;
        EXPECT_EQ(title, c.program);
        EXPECT_EQ(answer, ui::mb::No) << c.program;
    }
}

// A control is handed to the front end once it is whole: made in Load or by
// a click it gets its widget, in its place, showing its caption or text; and
// one unloaded again takes its widget away.
TEST_F(Desktop, ControlsMadeInAnOpenWindowGetTheirWidgets) {
    auto& f = open<FrmLinhas>();
    for (int i = 0; i < 2; ++i) {
        auto* l = qobject_cast<QLabel*>(fe->widgetOf(f.LblLinha(i)));
        ASSERT_TRUE(l) << "row " << i;
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->text().toStdString(), "Linha " + std::to_string(i + 1));
        EXPECT_EQ(l->geometry(), QRect(8, 8 + i * 20, 100, 17));
    }
    click(fe->widgetOf(f.CmdMais), QPoint(5, 5));
    auto* box = qobject_cast<QLineEdit*>(fe->widgetOf(f.TxtValor(1)));
    auto* extra = f.extra ? qobject_cast<QLabel*>(fe->widgetOf(*f.extra)) : nullptr;
    ASSERT_TRUE(box && extra);
    EXPECT_EQ(box->text(), "33,33");
    EXPECT_EQ(box->geometry(), QRect(120, 28, 80, 21));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(extra->text(), "Extra");
    EXPECT_TRUE(extra->isVisible());

    QPointer<QWidget> gone = box;
    ui::Application::instance().input([&] { f.TxtValor.unload(1); });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull() || !gone->isVisible());
}

}  // namespace

namespace {

// Controls handed to the desktop at the end of a handler still land where
// the handler left them: a caption moved into a box made after it lies in
// the box's widget, an entry box given the focus before it was handed over
// takes the keys (in a handler or in an input outside any), and a caption made before a question is on the screen
// behind the box.
TEST_F(Desktop, ControlsMadeInAHandlerLandWhereTheHandlerLeftThem) {
    auto& f = open<FrmCaixa>();
    click(fe->widgetOf(f.CmdCaixa), QPoint(5, 5));
    ASSERT_TRUE(f.caixa && f.titulo && f.entrada);
    QWidget* box = fe->widgetOf(*f.caixa);
    QWidget* caption = fe->widgetOf(*f.titulo);
    QWidget* entry = fe->widgetOf(*f.entrada);
    ASSERT_TRUE(box && caption && entry);
    EXPECT_TRUE(box->isAncestorOf(caption)) << "the caption stayed on the window";
    EXPECT_EQ(caption->geometry(), QRect(4, 4, 100, 17));
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(ui::activeControl(), f.entrada.get());
    EXPECT_EQ(QApplication::focusWidget(), entry);
    key(entry, Qt::Key_7, "7");
    EXPECT_EQ(f.entrada->text(), "7");

    // Made and given the focus by an input outside any handler.
    ui::Application::instance().input([&] {
        f.outra = std::make_unique<ui::TextBox>(&f, "TxtOutra");
        f.outra->move(120, 2000, 1200, 315);
        f.outra->setFocus();
    });
    QWidget* other = fe->widgetOf(*f.outra);
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), other);

    bool behind = false;
    const auto answer = desktoptest::WhenDone([&] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!question) return false;
        QWidget* w = f.aviso ? fe->widgetOf(*f.aviso) : nullptr;
        behind = w && w->isVisible() && qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(w)->text() == "Conferir";
        question->buttons().at(0)->click();   // Sim
        return true;
    });
    click(fe->widgetOf(f.CmdPergunta), QPoint(5, 5));
    EXPECT_EQ(f.resposta, ui::mb::Yes);
    EXPECT_TRUE(behind) << "the caption was not on the screen behind the box";

    // Made in the window beneath from inside a modal window's own loop.
    QString made;
    const auto work = desktoptest::WhenDone([&] {
        auto* w = ui::Instance<FrmAnexo>::ifLoaded();
        if (!w) return false;
        key(fe->widgetOf(w->TxtCodigo), Qt::Key_Return, "\r");
        auto* l = f.anexo ? qobject_cast<QLabel*>(fe->widgetOf(*f.anexo)) : nullptr;
        if (l && l->isVisible()) made = l->text();
        key(fe->widgetOf(w->TxtCodigo), Qt::Key_Escape, QString(QChar(27)));
        return true;
    });
    click(fe->widgetOf(f.CmdAnexo), QPoint(5, 5));
    EXPECT_FALSE(ui::Instance<FrmAnexo>::loaded());
    EXPECT_EQ(made, "Anexo 1") << "the caption made under the modal window has no widget";
}

}  // namespace
