#include "desktop/Program.h"

#include <QApplication>
#include <QStyleFactory>

#include "desktop/QtFrontEnd.h"

namespace desktop {

int Program::run(int& argc, char** argv, const std::string& name, ui::Language lang, const std::function<void()>& start) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(name));
    if (QStyle* s = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(s);
    // The program ends when the model says so (the last window unloads, or End).
    QApplication::setQuitOnLastWindowClosed(false);

    QtFrontEnd frontEnd;
    auto& app = ui::Application::instance();
    app.setProgram(name, lang);
    frontEnd.safely([&] { app.input(start); });
    const int rc = frontEnd.exec();
    return rc;
}

}  // namespace desktop
