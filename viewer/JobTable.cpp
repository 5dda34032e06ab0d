/*
 * Hands a logon to one table, found by its index in the main report or, when subreport_ is filled,
 * in that subreport; without a job it does nothing.
 */
#include "viewer/JobTable.h"

namespace viewer {

bool JobTable::SetLogOnInfo(const std::string& server, const std::string& database, const std::string& user,
                            const std::string& password)
{
    if (!job_)
        return true;
    if (subreport_.empty())
        job_->setTableLogon(index_, report::Logon{server, database, user, password});
    else
        job_->setSubreportTableLogon(subreport_, index_, report::Logon{server, database, user, password});
    return true;
}

} // namespace viewer
