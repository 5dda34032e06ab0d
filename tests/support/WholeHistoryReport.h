#pragma once
// A shipped report file run over a shop's whole history, whatever the period
// its own date formulas default to, as a dialog hands it over for 1900 to
// 2100.
//
// Header-only: it uses the report engine, which the support library does not
// link.
#include <filesystem>
#include <string>
#include <utility>

#include "core/FirstStart.h"
#include "platform/report/DefinitionReader.h"
#include "platform/report/ReportJob.h"

namespace testsupport {

// Runs the report `file` of `reportFolder`, installed in `shopFolder` beside
// its database.
inline report::ReportJob::Output RunOverWholeHistory(const std::filesystem::path& reportFolder,
                                                     const std::string& file, const std::filesystem::path& shopFolder)
{
    const report::Definition def = report::DefinitionReader::load((reportFolder / file).string());
    report::ReportJob job;
    job.setFileName((shopFolder / file).string());
    job.setDataFile((shopFolder / core::DatabaseFileName).string());
    const std::pair<std::string, std::string> wholeHistory[] = {{"DataInicial", "Date(1900, 01, 01)"},
                                                                {"DataFinal", "Date(2100, 12, 31)"}};
    int slot = 0;
    for (const auto& [name, expression] : wholeHistory)
        if (def.findFormula(name))
            job.setFormula(slot++, name + " = " + expression);
    return job.execute();
}

} // namespace testsupport
