#pragma once
// The items of a list or combo box: text, a number kept with each item
// (ItemData) and, for multi-select lists, whether it is selected. A list
// filled line by line is the source of its own lines.
#include <string>
#include <vector>

#include "platform/ui/ListSource.h"

namespace ui {

class ItemList : public ListSource {
public:
    int count() const override { return static_cast<int>(items_.size()); }
    std::string line(int i) const override { return text(i); }
    const std::string& text(int i) const;
    void setText(int i, std::string t);
    long data(int i) const;
    void setData(int i, long d);
    bool selected(int i) const;
    void setSelected(int i, bool on);
    // Inserts at `at` (-1: at the end, or in order when sorted); returns the index.
    int add(std::string t, int at, bool sorted);
    void remove(int i);
    void clear() { items_.clear(); }
    // First item from `from` (wrapping) whose text begins with `prefix`,
    // ignoring letter case; -1 when none.
    int findPrefix(const std::string& prefix, int from = 0) const override;
    // Index of the item whose text equals `t` (ignoring case), -1 when none.
    int findExact(const std::string& t) const;
    void check(int i) const;   // throws ui::Error when out of range

private:
    struct Item {
        std::string text;
        long data = 0;
        bool selected = false;
    };
    std::vector<Item> items_;
};

}  // namespace ui
