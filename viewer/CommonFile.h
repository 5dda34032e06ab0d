#pragma once
// Taking a file path apart, "/" being the folder separator.
#include <string>
#include <string_view>

namespace viewer {

class CommonFile {
public:
    // The text after the last "."; empty when there is none.
    static std::string FileExtension(std::string_view path);
    // The file name without its folder and extension: Sales for
    // /reports/Sales.rpt, Sales.2024 for Sales.2024.rpt; empty when the name
    // has no extension.
    static std::string FileBaseName(std::string_view path);
    // The text after the last "/"; the whole path when it holds none.
    static std::string FileNameOnly(std::string_view path);
    // The text before the last "/"; the whole path when it holds none.
    static std::string FolderOf(std::string_view path);
};

} // namespace viewer
