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

std::string CodeNumberOrder(std::string_view field)
{
    const std::string code(field);
    return "CAST(" + code + " AS INTEGER) COLLATE BINARY, " + code;
}

} // namespace core
