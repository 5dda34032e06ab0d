/*
 * Searches lines through count and line alone, comparing decoded capitals so that a prefix is
 * measured in characters, not bytes.
 */
#include "platform/ui/ListSource.h"

#include "platform/ui/Utf8.h"

namespace ui {

bool ListSource::begins(const std::string& line, const std::string& prefix) {
    const auto p = utf8::decode(utf8::upper(prefix));
    const auto t = utf8::decode(utf8::upper(line));
    return t.compare(0, p.size(), p) == 0;
}

int ListSource::findPrefix(const std::string& prefix, int from) const {
    const int n = count();
    for (int k = 0; k < n; ++k) {
        // Adding n brings a negative start into range: with 5 lines, -1 gives 4 and 5 gives 0.
        const int i = ((from + k) % n + n) % n;
        if (begins(line(i), prefix)) return i;
    }
    return -1;
}

int ListSource::findExact(const std::string& text) const {
    const std::string key = utf8::upper(text);
    for (int i = 0; i < count(); ++i)
        if (utf8::upper(line(i)) == key) return i;
    return -1;
}

}  // namespace ui
