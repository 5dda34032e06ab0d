#pragma once
// A program's id in a row ("host-1a2b3c4d#5e6f7a8b", core/Station.h) is
// made anew by every run of a test program, so the same write stores
// another id in each run. The failed-write sweep compares runs by what they
// wrote: each id is named instead by the order it first appears (in
// `first`, then in `then`), and the lines are sorted again; two programs in
// one run stay two.
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace testsupport {

inline void NameProgramIds(std::vector<std::string>& first, std::vector<std::string>& then)
{
    static const std::regex id("[0-9a-f]{8}#[0-9a-f]{8}");
    std::map<std::string, std::string> names;
    const auto rename = [&](std::vector<std::string>& lines) {
        for (std::string& line : lines) {
            std::string out;
            auto from = line.cbegin();
            for (std::sregex_iterator it(line.begin(), line.end(), id), end; it != end; ++it) {
                out.append(from, (*it)[0].first);
                std::string& name = names[it->str()];
                if (name.empty())
                    name = "<program " + std::to_string(names.size()) + ">";
                out += name;
                from = (*it)[0].second;
            }
            out.append(from, line.cend());
            line = std::move(out);
        }
        std::sort(lines.begin(), lines.end());
    };
    rename(first);
    rename(then);
}

}  // namespace testsupport
