#pragma once
// A masked box whose mask follows the option chosen beside it (a CNPJ or a
// CPF, a company or a person). A click of an option empties nothing itself:
// the option already chosen clicked again changes nothing, and the number
// the box held under a mask comes back whenever the clerk switches back to
// it over the same record, whatever was typed under the other mask in
// between, so that a record shown and then altered never stores an empty
// mask the clerk did not make. Only a box the clerk emptied comes back
// empty.
#include <map>
#include <string>

#include "platform/ui/MaskEdBox.h"

namespace core {

class MaskByOption {
public:
    explicit MaskByOption(ui::MaskEdBox& box) : box_(box) {}
    MaskByOption(const MaskByOption&) = delete;
    MaskByOption& operator=(const MaskByOption&) = delete;

    // The option for `mask` chosen over the record `record` names (its code
    // as the window shows it): true when the mask changed. A number comes
    // back only over the record it was left on.
    bool choose(const std::string& mask, const std::string& record)
    {
        if (box_.mask() == mask)
            return false;
        if (record != record_) {
            held_.clear();
            record_ = record;
        }
        held_[box_.mask()] = box_.text();
        box_.setMask(mask);
        if (const auto at = held_.find(mask); at != held_.end())
            box_.setText(at->second);
        return true;
    }

    // The screen emptied or another record shown: nothing held comes back.
    void forget()
    {
        held_.clear();
        record_.clear();
    }

private:
    ui::MaskEdBox& box_;
    // The record the numbers were held over, and the text the box held
    // under each mask it left.
    std::string record_;
    std::map<std::string, std::string> held_;
};

}  // namespace core
