/*
 * Renders a document or an instance definition to text in memory and writes it through one shared
 * routine, which fills a temporary file beside the target and then renames it into place.
 */
#include "platform/report/Exporter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include "platform/report/CsvRenderer.h"
#include "platform/report/DefinitionWriter.h"
#include "platform/report/Error.h"
#include "platform/report/TextRenderer.h"

namespace report {

namespace {

void writeWhole(const std::string& path, const std::string& content)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closed before the test because buffered bytes may be written only now; a full disk could
        // otherwise go unnoticed.
        out.close();
        if (!out) {
            std::remove(temp.c_str());
            throw Error(err::CannotWrite, "Unable to create file. " + path);
        }
    }
    std::error_code ec;
    // Replaces an existing file of that name, which stays untouched until this step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::remove(temp.c_str());
        throw Error(err::CannotWrite, "Unable to create file. " + path + ": " + ec.message());
    }
}

} // namespace

void Exporter::writeText(const print::PageDocument& document, const std::string& path)
{
    writeWhole(path, TextRenderer(document).render());
}

void Exporter::writeCsv(const print::PageDocument& document, const std::string& path)
{
    writeWhole(path, CsvRenderer::render(document));
}

void Exporter::writeInstance(const Definition& instance, const std::string& path)
{
    writeWhole(path, DefinitionWriter::toJson(instance));
}

} // namespace report
