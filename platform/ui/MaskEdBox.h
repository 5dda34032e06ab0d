#pragma once
// A masked edit box. The mask's placeholders: # a digit, 9 a digit or blank,
// ? a letter, A a letter or digit, a a letter, digit or blank, & and C any
// character; any other character is a literal shown as it is (\ makes the
// next one literal). Empty places show the prompt character "_", so a date
// box with the mask "##/##/####" starts as "__/__/____".
// text() holds literals and prompts; clipText() only what was typed.
// Without a mask the box is a plain text box.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/TextBox.h"

namespace ui {

class MaskEdBox : public TextBox {
public:
    MaskEdBox(Control* parent, std::string name, int index = -1);
    Kind kind() const override { return Kind::MaskEdBox; }

    const std::string& mask() const { return mask_; }
    // Changing the mask empties the box.
    void setMask(std::string m);
    // A box of two lengths (a phone number of ten digits or eleven): it
    // takes `m`, and `longer` once a character is typed past the end of a
    // full `m` or a text holding more characters than `m` places is set; it
    // goes back to `m` when a place is emptied and what is left fits `m`
    // (by Backspace, Delete or a cut, over a selection or not). What it
    // holds keeps its order across the change. It stores what was typed,
    // however the number held was gone over: typed over a selection, or one
    // character after another from its first place until they fill `m`
    // (Home, then a line's number over a mobile's), what is left is laid
    // out anew; a paste is laid out with what it joins.
    void setMasks(std::string m, std::string longer);
    char32_t promptChar() const { return prompt_; }
    void setPromptChar(char32_t c);

    // With a mask: a text of the mask's full length is taken place by place
    // ("12/03/____"); a shorter one fills the placeholders in order ("12032026").
    // Characters that do not fit their place are left empty.
    void setText(std::string t) override;
    // The typed characters only, without literals and prompts.
    std::string clipText() const;
    // What a record keeps of the box: nothing when no place holds a
    // character (a phone never typed is no phone, not "(__)____-____"),
    // otherwise the text as shown. Without a mask, the text.
    std::string storedText() const;
    // True when every placeholder holds a character.
    bool complete() const;

protected:
    void typeChar(int keyAscii) override;
    void actOnKey(int keyCode, int shift) override;
    // Pasted text fills the places in order; characters a place cannot take
    // (a copied number's dots and dashes) are passed over.
    void paste(const std::string& text) override;
    void deleteSelection() override;

private:
    struct Slot {
        char32_t literal = 0;   // non-zero for a literal position
        char32_t kind = 0;      // placeholder character of the mask
    };
    void parseMask();
    static std::vector<Slot> slotsOf(const std::string& mask);
    static std::size_t placesOf(const std::string& mask);
    // The characters the places hold, in order.
    std::u32string typedChars(const std::u32string& u) const;
    // Takes the mask of the two whose places fit `typed` (one only) and lays
    // `typed` into it, the caret after its first `caretAfter` characters.
    void layOut(const std::u32string& typed, std::size_t caretAfter);
    bool fits(const Slot& s, char32_t c) const;
    std::u32string blank() const;
    int nextPlaceholder(int from) const;
    int previousPlaceholder(int from) const;

    std::string mask_;
    std::string shorter_, longer_;   // a box of two lengths; empty otherwise
    char32_t prompt_ = U'_';
    std::vector<Slot> slots_;
    // The characters typed one after another from the first place of a box
    // of two lengths, nothing selected: how many, and the text and caret
    // the last one left (any other change ends the run).
    struct TypedOver {
        std::size_t count = 0;
        std::string text;
        int caret = -1;
    };
    TypedOver typedOver_;
};

}  // namespace ui
