#pragma once
// Writes a Definition back as a report file (the form DefinitionReader
// reads), with its snapshot when it has one. Logon passwords are never
// written.
#include <string>
#include "platform/report/Definition.h"

namespace report {

class DefinitionWriter {
public:
    static std::string toJson(const Definition& definition);
};

} // namespace report
