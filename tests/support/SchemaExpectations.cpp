/*
 * Compares lists of expected tables and indexes with what SchemaCatalog reads from the file. Each
 * function opens a catalogue of its own for its run, and mismatches are recorded as non-fatal
 * failures, so one run can report several. A file that cannot be opened throws instead.
 */
#include "support/SchemaExpectations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/SchemaCatalog.h"

namespace testsupport {
namespace {

std::string joined(const std::vector<std::string>& names)
{
    // The names a and b give "a, b"; an empty list gives an empty text.
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

void expectTables(const std::string& path, const std::vector<std::string>& tables)
{
    SchemaCatalog catalog(path);
    const std::vector<std::string> present = catalog.tables();
    for (const std::string& table : tables)
        EXPECT_NE(std::find(present.begin(), present.end(), table), present.end())
            << "table " << table << " is missing";
}

void expectIndexes(const std::string& path, const std::vector<ExpectedIndex>& indexes)
{
    SchemaCatalog catalog(path);
    for (const ExpectedIndex& want : indexes) {
        SCOPED_TRACE(want.table + "." + want.name);
        const std::vector<IndexInfo> present = catalog.indexes(want.table);
        auto found = std::find_if(present.begin(), present.end(),
                                  [&](const IndexInfo& i) { return i.name == want.name; });
        if (found == present.end()) {
            std::vector<std::string> names;
            for (const IndexInfo& i : present)
                names.push_back(i.name);
            ADD_FAILURE() << "index missing; the table has: " << joined(names);
            // With no index to compare, going on would dereference end().
            continue;
        }
        // Order counts: key columns (a, b) do not equal (b, a).
        EXPECT_EQ(found->columns, want.columns);
        EXPECT_EQ(found->unique, want.unique);
        EXPECT_EQ(found->partial, want.partial);
    }
}

} // namespace testsupport
