#include "core/PassingClick.h"

#include <utility>

#include "core/LookupList.h"

namespace core {

namespace {

std::vector<std::string> textsOf(const std::vector<ui::TextBox*>& boxes)
{
    std::vector<std::string> out;
    for (const ui::TextBox* b : boxes)
        out.push_back(b->text());
    return out;
}

std::vector<std::string> captionsOf(const std::vector<ui::Label*>& labels)
{
    std::vector<std::string> out;
    for (const ui::Label* l : labels)
        out.push_back(l->caption());
    return out;
}

void put(const std::vector<ui::TextBox*>& boxes, const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(texts[i]);
}

void put(const std::vector<ui::Label*>& labels, const std::vector<std::string>& captions)
{
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setCaption(captions[i]);
}

}  // namespace

PassingClick::PassingClick(ui::TextBox& box, std::vector<ui::TextBox*> boxes, std::vector<ui::Label*> labels,
                           std::vector<ui::Label*> ownLabels)
    : box_(box), boxes_(std::move(boxes)), labels_(std::move(labels)), ownLabels_(std::move(ownLabels))
{
}

void PassingClick::clicked()
{
    // A second click before anything was typed keeps what the first found.
    if (pending_)
        return;
    boxText_ = box_.text();
    boxTexts_ = textsOf(boxes_);
    labelCaptions_ = captionsOf(labels_);
    ownCaptions_ = captionsOf(ownLabels_);
    // An empty box too: its click empties what hangs on it (a CEP typed
    // under no city), which a click passing through must not lose.
    pending_ = true;
    held_ = false;
}

void PassingClick::hold()
{
    if (!pending_ || held_)
        return;
    held_ = true;
    emptiedTexts_ = textsOf(boxes_);
    emptiedCaptions_ = captionsOf(labels_);
    put(boxes_, boxTexts_);
    put(labels_, labelCaptions_);
}

void PassingClick::typed(int keyAscii)
{
    if (!pending_ || keyAscii == ui::Key::Enter)
        return;
    pending_ = false;
    // A key is a choice: what hangs on the box goes as the click's rule says.
    release();
}

void PassingClick::release()
{
    if (!held_)
        return;
    held_ = false;
    put(boxes_, emptiedTexts_);
    put(labels_, emptiedCaptions_);
}

bool PassingClick::left()
{
    if (!pending_)
        return false;
    const bool same = unchanged();
    pending_ = false;
    if (!box_.text().empty() && !same) {
        // Filled without a key (pasted, handed over): a choice all the same.
        release();
        return false;
    }
    // Left empty, or handed back the value it held (the same line chosen
    // again in its list): nothing was chosen anew, and nothing hanging on
    // the box changes.
    held_ = false;
    // The box first: its Change may empty the others, which then get theirs.
    box_.setText(boxText_);
    put(ownLabels_, ownCaptions_);
    put(boxes_, boxTexts_);
    put(labels_, labelCaptions_);
    return true;
}

bool PassingClick::unchanged() const
{
    // A list hands its key back padded to its column: blanks do not count,
    // and a code is the same code however many zeros lead it. One rule for
    // every list (core::SameListedKey).
    return pending_ && SameListedKey(box_.text(), boxText_);
}

void PassingClick::giveBack()
{
    if (!pending_)
        return;
    box_.setText("");
    left();
}

void PassingClick::entered()
{
    entryText_ = box_.text();
    entryTexts_ = textsOf(boxes_);
    entryCaptions_ = captionsOf(labels_);
    entryOwnCaptions_ = captionsOf(ownLabels_);
    entered_ = true;
}

void PassingClick::refused()
{
    pending_ = false;
    held_ = false;
    // What the box held as it was entered, refused itself (no longer
    // registered), cannot be given back: the box is emptied, as it always was.
    if (!entered_ || entryText_ == box_.text()) {
        box_.setText("");
        return;
    }
    // The box first: its Change may empty the others, which then get theirs.
    box_.setText(entryText_);
    put(ownLabels_, entryOwnCaptions_);
    put(boxes_, entryTexts_);
    put(labels_, entryCaptions_);
}

bool PassingClick::settle(const std::function<bool()>& found, const std::function<bool()>& held,
                          const std::function<bool()>& refuse)
{
    if (box_.text().empty() || found() || held())
        return true;
    if (refuse())
        return true;
    refused();
    if (box_.usable())
        box_.setFocus();
    return false;
}

bool PassingClick::settleListed(const std::function<bool()>& stands, const std::function<bool()>& offer)
{
    if (!box_.text().empty() && !unchanged() && !stands() && !offer()) {
        giveBack();
        box_.setFocus();
        return false;
    }
    if (left() || box_.text().empty()) {
        box_.setFocus();
        return false;
    }
    return true;
}

}  // namespace core
