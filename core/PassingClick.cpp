#include "core/PassingClick.h"

#include <utility>

namespace core {

PassingClick::PassingClick(ui::TextBox& box, std::vector<ui::TextBox*> boxes, std::vector<ui::Label*> labels)
    : box_(box), boxes_(std::move(boxes)), labels_(std::move(labels))
{
}

void PassingClick::clicked()
{
    // A second click before anything was typed keeps what the first found.
    if (pending_)
        return;
    boxText_ = box_.text();
    boxTexts_.clear();
    for (const ui::TextBox* b : boxes_)
        boxTexts_.push_back(b->text());
    labelCaptions_.clear();
    for (const ui::Label* l : labels_)
        labelCaptions_.push_back(l->caption());
    pending_ = !boxText_.empty();
}

void PassingClick::left()
{
    if (!pending_)
        return;
    pending_ = false;
    if (!box_.text().empty())
        return;
    // The box first: its Change may empty the others, which then get theirs.
    box_.setText(boxText_);
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(boxTexts_[i]);
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setCaption(labelCaptions_[i]);
}

}  // namespace core
