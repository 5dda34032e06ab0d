#pragma once
// The customer pair of the note windows: a code box and a name box that find
// one customer of Clientes by code, by name with type-ahead, or through the
// customer lookup. A confirmed customer shows in both boxes, the code as
// "000000"; a code or name that is not registered is refused and emptied, and
// emptying either box empties the other. The pair never registers a customer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NameCompletion.h"
#include "platform/ui/TextBox.h"

namespace customers {

struct CustomerFieldsSpec {
    // The control that receives the focus once a customer is confirmed with
    // Enter or through the lookup.
    std::function<void()> focusNext;
    // What the window does when either box receives the focus.
    std::function<void()> onEnter;
    std::string codeNotRegistered = "Atenção!!! Este cliente não está cadastrado.";
    std::string nameNotFound = "Atenção!!! Nenhum cliente foi encontrado com este nome.";
    // Leaving the name box with a found name hands its code on.
    bool nameLeaveWritesSelected = true;
};

class CustomerFields {
public:
    CustomerFields(ui::TextBox& code, ui::TextBox& name, CustomerFieldsSpec spec);

    // The name of a registered customer code, nothing when not registered.
    static std::optional<std::string> NameOf(const std::string& code);

    // The completion switch of the name box (1: the next change is not completed).
    std::int16_t SkipCompletion = 0;

private:
    void confirmCode(bool fromLeaving);
    void confirmName(bool fromLeaving);
    void lookup();

    ui::TextBox& code_;
    ui::TextBox& name_;
    CustomerFieldsSpec spec_;
    std::unique_ptr<core::NameCompletion> completion_;
};

}  // namespace customers
