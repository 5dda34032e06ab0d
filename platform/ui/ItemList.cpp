/*
 * Keeps a list's lines in one vector, each line's text, number and selected flag side by side, so
 * inserting or removing a line moves all three together. Reads and writes by index go through
 * check, which throws ui::Error before the vector is touched.
 */
#include "platform/ui/ItemList.h"

#include "platform/db/NoCase.h"

#include "platform/ui/Control.h"

namespace ui {

void ItemList::check(int i) const {
    if (i < 0 || i >= count()) throw Error("Invalid property array index: " + std::to_string(i));
}

const std::string& ItemList::text(int i) const {
    check(i);
    return items_[static_cast<std::size_t>(i)].text;
}

void ItemList::setText(int i, std::string t) {
    check(i);
    items_[static_cast<std::size_t>(i)].text = std::move(t);
}

long ItemList::data(int i) const {
    check(i);
    return items_[static_cast<std::size_t>(i)].data;
}

void ItemList::setData(int i, long d) {
    check(i);
    items_[static_cast<std::size_t>(i)].data = d;
}

bool ItemList::selected(int i) const {
    check(i);
    return items_[static_cast<std::size_t>(i)].selected;
}

void ItemList::setSelected(int i, bool on) {
    check(i);
    items_[static_cast<std::size_t>(i)].selected = on;
}

int ItemList::add(std::string t, int at, bool sorted) {
    // An index equal to the count is allowed and appends.
    if (at > count()) throw Error("Invalid property array index: " + std::to_string(at));
    // An index given by the caller wins over sorting. Equal texts are passed over, so duplicates
    // keep the order they were added in: "B" added to A, B, C lands at 2.
    if (at < 0 && sorted) {
        // The database's text order, so that a sorted list agrees with an
        // ordered query: "Água" before "Arroz", letter case aside.
        at = 0;
        while (at < count() && db::NoCase::compare(items_[static_cast<std::size_t>(at)].text, t) <= 0) ++at;
    }
    if (at < 0) at = count();
    items_.insert(items_.begin() + at, Item{std::move(t), 0, false});
    return at;
}

void ItemList::remove(int i) {
    check(i);
    items_.erase(items_.begin() + i);
}

}  // namespace ui
