/*
 * Starts the viewer on the desktop and lends it the Qt side of its output: listing printers,
 * printing and writing a PDF. The three are passed as callbacks that take std::string, so the
 * conversions to and from QString stay here.
 */
#include <QPrinterInfo>
#include <string>
#include <vector>

#include "desktop/Program.h"
#include "desktop/ReportPainter.h"
#include "desktop/ReportPdf.h"
#include "viewer/OutputDevices.h"
#include "viewer/RexloMain.h"

int main(int argc, char** argv)
{
    const std::string commandLine = viewer::RexloMain::CommandLine(argc, argv);
    return desktop::Program::run(argc, argv, "Rexlo", ui::Language::English, [&] {
        // Installed before Main runs, so the output devices are in place from its first step.
        viewer::OutputDevices::Install(
            [] {
                std::vector<std::string> names;
                for (const QString& n : QPrinterInfo::availablePrinterNames())
                    names.push_back(n.toStdString());
                return names;
            },
            [](const print::PageDocument& document, const std::string& printerName) {
                desktop::ReportPainter::print(document, QString::fromStdString(printerName));
            },
            [](const print::PageDocument& document, const std::string& path) {
                return desktop::ReportPdf::write(document, QString::fromStdString(path));
            });
        viewer::RexloMain::Main(commandLine);
    });
}
