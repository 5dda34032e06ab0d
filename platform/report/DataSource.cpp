#include "platform/report/DataSource.h"

#include "platform/report/Names.h"

namespace report {

int TableData::column(const std::string& name) const
{
    const std::string folded = Names::fold(name);
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (Names::fold(columns[i]) == folded)
            return static_cast<int>(i);
    return -1;
}

} // namespace report
