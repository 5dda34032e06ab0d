#pragma once
// The customer pair of the windows that name one customer: a code box and a
// name box that find one customer of Clientes by code, by name with
// type-ahead, or through the customer lookup. A confirmed customer shows in
// both boxes, the code as "000000"; a code or name that is not registered is
// refused and emptied, and emptying either box empties the other. The pair
// never registers a customer unless the window asks it to offer that.
//
// The windows differ only in what the settings below say: their messages,
// where the focus goes, what a box does on entry, and the rules some windows
// keep of their own (letters in capitals, both boxes emptied on a refusal,
// the name box left without a message...).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NameCompletion.h"
#include "platform/ui/TextBox.h"

namespace core {

struct CustomerFieldsSpec {
    // The control that receives the focus once a customer is confirmed with
    // Enter or through the lookup.
    std::function<void()> focusNext;
    // What the window does when either box receives the focus.
    std::function<void()> onEnter;
    // What the window does when the code box alone receives the focus.
    std::function<void()> onCodeEnter;
    // Asked before either box is entered; false means the window sent the
    // focus elsewhere (a field that must be filled first) and the box is not
    // painted.
    std::function<bool()> mayEnter;
    std::string codeNotRegistered = "Atenção!!! Este cliente não está cadastrado.";
    std::string nameNotFound = "Atenção!!! Nenhum cliente foi encontrado com este nome.";
    // Leaving the name box with a found name hands its code on.
    bool nameLeaveWritesSelected = true;
    // Typed letters turn to capitals in both boxes, and the code box takes
    // any key (a letter empties it at once).
    bool capitals = false;
    // A refusal empties both boxes and sends the focus to the code box.
    bool refusalEmptiesBoth = false;
    // Leaving the name box with a name nobody has empties both boxes without
    // a message; leaving the code box with an unknown code empties it
    // without a message.
    bool silentNameLeave = false;
    bool silentCodeLeave = false;
    bool beepOnRefusal = true;
    // Emptying the name box empties the code box.
    bool emptyNameEmptiesCode = true;
    // The lookup empties both boxes before it opens.
    bool lookupEmptiesBoth = false;
    // A customer picked in the lookup that Enter in the empty name box opened
    // moves the focus on; otherwise the focus stays in the name box, where a
    // second Enter confirms the name. The lookup button always moves on.
    bool nameLookupMovesOn = true;
    // The longest name the name box takes.
    int nameMaxLength = 40;
    // Leaving a box restores black on white rather than the system colours.
    bool plainColours = false;
    // Runs instead of emptying the name box when the code box is emptied.
    std::function<void()> codeEmptied;
    // The name shown for a code; by default the customer's Nome in Clientes.
    std::function<std::optional<std::string>(const std::string& code)> nameOf;
    // Runs once a customer is confirmed in both boxes, before the focus
    // moves on (`enterPressed` false when confirmed by leaving a box).
    std::function<void(bool enterPressed)> confirmed;
    // When not empty, Enter on a code or name nobody has asks this question
    // (Yes and No) instead of refusing, and Yes opens the customer register,
    // whose saved customer comes back into the pair.
    std::string registrationQuestion;
};

class CustomerFields {
public:
    CustomerFields(ui::TextBox& code, ui::TextBox& name, CustomerFieldsSpec spec);

    // The name of a registered customer code, nothing when not registered.
    static std::optional<std::string> NameOf(const std::string& code);

    // The customer lookup, as Enter in the empty name box opens it. A lookup
    // left without a choice leaves the focus in the name box, or in the code
    // box when a button opened it.
    void Lookup(bool fromButton = false);

    // Writes a customer into both boxes as if found (a window's own lookup
    // or a record shown), without completing the name.
    void Show(const std::string& code, const std::string& name);

    // The completion switch of the name box (1: the next change is not completed).
    std::int16_t SkipCompletion = 0;

private:
    void confirmCode(bool fromLeaving);
    void confirmName(bool fromLeaving);
    void refuse(ui::TextBox& box, const std::string& text, bool silent);
    bool offerRegistration();
    std::optional<std::string> nameOf(const std::string& code) const;
    void restoreColours(ui::TextBox& box) const;

    ui::TextBox& code_;
    ui::TextBox& name_;
    CustomerFieldsSpec spec_;
    std::unique_ptr<core::NameCompletion> completion_;
};

}  // namespace core
