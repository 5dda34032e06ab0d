/*
 * Cuts paths at their last dot or slash by text search alone, without touching the disk.
 */
#include "viewer/CommonFile.h"

namespace viewer {

std::string CommonFile::FileExtension(std::string_view path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

// Tries the dots from the right until one has a slash before it. In /reports/Sales.rpt the dot is
// at 14 and the slash at 8, so 14 - 8 - 1 = 5 characters remain: Sales.
std::string CommonFile::FileBaseName(std::string_view path)
{
    const bool hasFolder = path.find('/') != std::string_view::npos;
    std::size_t from = path.size();
    while (from > 0) {
        const std::size_t dot = path.rfind('.', from - 1);
        if (dot == std::string_view::npos)
            break;
        if (!hasFolder)
            return std::string(path.substr(0, dot));
        const std::size_t slash = path.rfind('/', dot);
        if (slash != std::string_view::npos)
            return std::string(path.substr(slash + 1, dot - slash - 1));
        // No slash before this dot, as in ./Sales: the search goes on to its left.
        from = dot;
    }
    return {};
}

std::string CommonFile::FileNameOnly(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string CommonFile::FolderOf(std::string_view path)
{
    // A file directly under the root, such as /Sales.rpt, gives an empty string.
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

} // namespace viewer
