#include "core/CodeText.h"

#include "platform/runtime/Text.h"

namespace core {

std::string CodeColumn(std::string_view code, std::size_t width)
{
    const std::size_t length = rt::Len(code);
    return length >= width ? std::string(code) : std::string(code) + std::string(width - length, ' ');
}

std::string LeadingCode(std::string_view line)
{
    return std::string(line.substr(0, line.find(' ')));
}

} // namespace core
