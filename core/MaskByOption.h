#pragma once
// A masked box whose mask follows the option chosen beside it (a CNPJ or a
// CPF, a company or a person). A click of an option empties nothing itself:
// the option already chosen clicked again changes nothing, and a number the
// box held under one mask comes back when the clerk switches away and back
// with nothing typed in between, so that a record shown and then altered
// never stores an empty mask the clerk did not make.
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
        const bool back =
            mask == fromMask_ && box_.mask() == toMask_ && box_.text() == emptied_ && record == record_;
        const std::string was = box_.text();
        const std::string wasMask = box_.mask();
        box_.setMask(mask);
        if (back) {
            box_.setText(fromText_);
            fromMask_.clear();
            toMask_.clear();
            return true;
        }
        record_ = record;
        fromMask_ = wasMask;
        fromText_ = was;
        toMask_ = mask;
        emptied_ = box_.text();
        return true;
    }

private:
    ui::MaskEdBox& box_;
    // The last switch: the mask and text it left, the mask it took and the
    // empty text that mask showed.
    std::string record_;
    std::string fromMask_;
    std::string fromText_;
    std::string toMask_;
    std::string emptied_;
};

}  // namespace core
