#pragma once
// A viewer run in a scratch folder: the settings folder (XDG_CONFIG_HOME),
// a reports folder with a small shop database and report files, a headless
// driver for Rexlo and one installed printer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Driver.h"
#include "viewer/frmReportView.h"

namespace viewertest {

class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the viewer's start with this command line.
    void startViewer(const std::string& commandLine = "");
    // A fresh headless desktop for the next start of the program (the
    // settings files stay).
    void newRun();
    // Writes a report file into the reports folder and returns its path.
    std::string writeReport(const std::string& name, const std::string& json) const;
    // The customers report: one line per row of table Clientes.
    std::string customersReport(bool withLogon = false) const;
    std::string readFile(const std::string& path) const;
    // The open preview windows, oldest first.
    std::vector<viewer::frmReportView*> previews() const;
    static bool pageHas(const std::vector<std::string>& lines, const std::string& text);

    std::string root;
    std::string settings;    // $XDG_CONFIG_HOME/rexlo
    std::string reports;
    std::string database;
    std::unique_ptr<ui::Driver> d;
};

} // namespace viewertest
