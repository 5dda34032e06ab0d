#include "support/ReadTable.h"

namespace testsupport {

const std::vector<UnreadWrite>& UnreadWrites()
{
    static const std::vector<UnreadWrite> rows = {};
    return rows;
}

const UnreadWrite* FindUnreadWrite(std::string_view window, std::string_view command)
{
    for (const UnreadWrite& row : UnreadWrites())
        if (row.window == window && row.command == command)
            return &row;
    return nullptr;
}

}  // namespace testsupport
