#include "desktop/Program.h"

#include <QApplication>
#include <QStyleFactory>

#include "desktop/QtFrontEnd.h"
#include "desktop/ReportPainter.h"
#include "platform/print/Printer.h"

namespace desktop {

int Program::run(int& argc, char** argv, const std::string& name, ui::Language lang, const std::function<void()>& start) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(s);
    // The program ends when the model says so (the last window unloads, or End).
    QApplication::setQuitOnLastWindowClosed(false);

    QtFrontEnd frontEnd;
    // What the printer object and the previews' print buttons print goes to
    // the desktop's printer (the one chosen in the printer set-up).
    print::printer().setOutput(std::make_shared<ReportPrintOutput>());
    auto& app = ui::Application::instance();
    app.setProgram(name, lang);
    frontEnd.safely([&] { app.input(start); });
    const int rc = frontEnd.exec();
    return rc;
}

}  // namespace desktop
