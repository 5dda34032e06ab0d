/*
 * Edits text against a mask. The mask is parsed into slots_, one for each position, either a fixed
 * literal or a place of some kind, and the text keeps the same length with the prompt character in
 * empty places. Typing, pasting and deleting change a decoded copy of the text and hand it to
 * replaceText with the new caret. When two masks are set, edits that can cross between them go
 * through layOut, which chooses the mask by how many characters are held. With no mask, the work
 * falls to TextBox.
 */
#include "platform/ui/MaskEdBox.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/FrontEnd.h"
#include "platform/ui/Utf8.h"

namespace ui {

namespace {
bool isPlaceholder(char32_t c) {
    return c == U'#' || c == U'9' || c == U'?' || c == U'A' || c == U'a' || c == U'&' || c == U'C';
}
}  // namespace

MaskEdBox::MaskEdBox(Control* parent, std::string name, int index) : TextBox(parent, std::move(name), index) {}

// Drops whatever was typed and leaves the box blank, and also ends any two-mask setup.
void MaskEdBox::setMask(std::string m) {
    shorter_.clear();
    longer_.clear();
    mask_ = std::move(m);
    parseMask();
    changed(Prop::Style);
    replaceText(utf8::encode(blank()), 0);
}

void MaskEdBox::setMasks(std::string m, std::string longer) {
    // Must run before the two assignments, since setMask clears both members. The box therefore
    // starts blank in the shorter mask.
    setMask(m);
    shorter_ = std::move(m);
    longer_ = std::move(longer);
}

// Gives the characters held in places, in order, without literals or prompts: with _ as the
// prompt, 1_/34 under ##/## gives 134.
std::u32string MaskEdBox::typedChars(const std::u32string& u) const {
    std::u32string out;
    for (std::size_t i = 0; i < u.size() && i < slots_.size(); ++i)
        if (!slots_[i].literal && u[i] != prompt_) out.push_back(u[i]);
    return out;
}

std::size_t MaskEdBox::placesOf(const std::string& mask) {
    std::size_t places = 0;
    for (const Slot& s : slotsOf(mask))
        if (!s.literal) ++places;
    return places;
}

// Writes the characters from the first place on, closing any gaps, without testing them against
// the places; callers pass characters already checked. With masks ####-#### and #####-####,
// 12345678 becomes 1234-5678 and 123456789 becomes 12345-6789. caretAfter counts characters, not
// positions: 4 in the shorter mask puts the caret at 5, past the dash.
void MaskEdBox::layOut(const std::u32string& typed, std::size_t caretAfter) {
    const std::string& wanted = typed.size() > placesOf(shorter_) ? longer_ : shorter_;
    if (wanted != mask_) {
        mask_ = wanted;
        parseMask();
        changed(Prop::Style);
    }
    auto u = blank();
    int p = nextPlaceholder(0);
    int caret = p;
    std::size_t n = 0;
    for (char32_t c : typed) {
        if (p < 0) break;
        u[static_cast<std::size_t>(p)] = c;
        p = nextPlaceholder(p + 1);
        if (++n == caretAfter) caret = p;
    }
    replaceText(utf8::encode(u), caret < 0 ? static_cast<int>(u.size()) : caret);
}

void MaskEdBox::setPromptChar(char32_t c) {
    // The empty places are rewritten while prompt_ still holds the old character; left as they
    // were, they would count as typed once it changes.
    auto u = utf8::decode(text_);
    for (std::size_t i = 0; i < u.size() && i < slots_.size(); ++i)
        if (!slots_[i].literal && u[i] == prompt_) u[i] = c;
    prompt_ = c;
    changed(Prop::Style);
    replaceText(utf8::encode(u), selStart_);
}

void MaskEdBox::parseMask() {
    slots_ = slotsOf(mask_);
}

std::vector<MaskEdBox::Slot> MaskEdBox::slotsOf(const std::string& mask) {
    std::vector<Slot> slots;
    auto m = utf8::decode(mask);
    // A case rule takes no position itself and holds until the next one: >AA<A makes three places,
    // the first two in capitals and the last in small letters.
    char32_t caseRule = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        char32_t c = m[i];
        if (c == U'>' || c == U'<') {
            caseRule = c;
            continue;
        }
        Slot s;
        if (c == U'\\' && i + 1 < m.size()) {
            // The escaped character becomes a literal, so \# is a fixed #. A backslash ending the
            // mask is a literal itself.
            s.literal = m[++i];
        } else if (isPlaceholder(c)) {
            // The case rule travels in the high bits of the kind.
            s.kind = c | (caseRule == U'>' ? 0x100000u : caseRule == U'<' ? 0x200000u : 0u);
        } else {
            s.literal = c;
        }
        slots.push_back(s);
    }
    return slots;
}

bool MaskEdBox::fits(const Slot& s, char32_t c) const {
    // The mask strips the case bits, leaving the placeholder character. A kind of 0 accepts
    // nothing.
    switch (s.kind & 0xFFFFF) {
    case U'#':
    case U'9': return utf8::isDigit(c);
    case U'?': return utf8::isLetter(c);
    case U'A':
    case U'a': return utf8::isLetter(c) || utf8::isDigit(c);
    case U'&':
    case U'C': return c >= 32;
    default: return false;
    }
}

std::u32string MaskEdBox::blank() const {
    std::u32string u;
    for (auto& s : slots_) u.push_back(s.literal ? s.literal : prompt_);
    return u;
}

// Includes the position asked for, while previousPlaceholder looks strictly before it; a caret
// between two characters thus finds the one to overwrite and the one to erase.
int MaskEdBox::nextPlaceholder(int from) const {
    for (int i = std::max(0, from); i < static_cast<int>(slots_.size()); ++i)
        if (!slots_[static_cast<std::size_t>(i)].literal) return i;
    return -1;
}

int MaskEdBox::previousPlaceholder(int from) const {
    for (int i = std::min(from, static_cast<int>(slots_.size())) - 1; i >= 0; --i)
        if (!slots_[static_cast<std::size_t>(i)].literal) return i;
    return -1;
}

void MaskEdBox::setText(std::string t) {
    if (slots_.empty()) {
        TextBox::setText(std::move(t));
        return;
    }
    auto in = utf8::decode(t);
    if (!longer_.empty()) {
        // The length of what is set chooses the mask: the characters a
        // place can take, literals and prompts passed over.
        const auto longSlots = slotsOf(longer_);
        // Ends as the kind of the longer mask's last place, and that one kind decides which
        // characters are counted.
        char32_t kind = 0;
        for (const Slot& s : longSlots)
            if (!s.literal) kind = s.kind;
        std::size_t chars = 0;
        for (char32_t c : in)
            if (c != prompt_ && fits(Slot{0, kind}, c)) ++chars;
        std::size_t places = 0;
        for (const Slot& s : slotsOf(shorter_))
            if (!s.literal) ++places;
        const std::string& wanted = chars > places ? longer_ : shorter_;
        if (wanted != mask_) {
            mask_ = wanted;
            parseMask();
            changed(Prop::Style);
        }
    }
    auto out = blank();
    auto place = [&](std::size_t i, char32_t c) {
        const Slot& s = slots_[i];
        // A prompt or a character that does not fit leaves the place blank.
        if (c == prompt_ || !fits(s, c)) return;
        if (s.kind & 0x100000u) c = utf8::upper(c);
        if (s.kind & 0x200000u) c = utf8::lower(c);
        out[i] = c;
    };
    // Text of the mask's own length is taken position by position, so its gaps survive. Other
    // lengths are poured into the places in order: under ##/##, 1234 gives 12/34.
    if (in.size() == slots_.size()) {
        for (std::size_t i = 0; i < in.size(); ++i)
            if (!slots_[i].literal) place(i, in[i]);
    } else {
        std::size_t i = 0;
        for (char32_t c : in) {
            int p = nextPlaceholder(static_cast<int>(i));
            if (p < 0) break;
            // A character that does not fit is skipped without using up the place, so 12-34- also
            // gives 12/34. A prompt does use it up, leaving a gap.
            if (c == prompt_ || fits(slots_[static_cast<std::size_t>(p)], c)) {
                place(static_cast<std::size_t>(p), c);
                i = static_cast<std::size_t>(p) + 1;
            }
        }
    }
    replaceText(utf8::encode(out), 0);
}

std::string MaskEdBox::clipText() const {
    if (slots_.empty()) return text_;
    auto u = utf8::decode(text_);
    std::u32string out;
    for (std::size_t i = 0; i < u.size() && i < slots_.size(); ++i)
        if (!slots_[i].literal && u[i] != prompt_) out.push_back(u[i]);
    return utf8::encode(out);
}

std::string MaskEdBox::storedText() const {
    // Once one character is typed the text is returned whole, literals and prompts included; a
    // blank mask counts as no text.
    if (slots_.empty() || !clipText().empty()) return text_;
    return {};
}

// True when no place still holds the prompt, and so also when there is no mask.
bool MaskEdBox::complete() const {
    auto u = utf8::decode(text_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].literal && (i >= u.size() || u[i] == prompt_)) return false;
    return true;
}

void MaskEdBox::paste(const std::string& text) {
    if (slots_.empty()) {
        TextBox::paste(text);
        return;
    }
    auto u = utf8::decode(text_);
    // A text that does not line up with the slots cannot be edited by position, so editing
    // restarts from a blank mask.
    if (u.size() != slots_.size()) u = blank();
    if (!longer_.empty()) {
        // A box of two lengths takes the mask what it then holds fits: the
        // characters before the selection, those pasted (over as many
        // after the caret when nothing is selected), the rest.
        std::u32string before, after, pasted;
        const int end = selStart_ + selLength_;
        for (int i = 0; i < static_cast<int>(u.size()); ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (slots_[at].literal || u[at] == prompt_) continue;
            if (i < selStart_) before.push_back(u[at]);
            else if (i >= end) after.push_back(u[at]);
        }
        Slot kind;
        for (const Slot& s : slotsOf(longer_))
            if (!s.literal) kind = s;
        for (char32_t c : utf8::decode(text))
            if (fits(kind, c)) pasted.push_back(c);
        // With 12345678 held and the caret after 12, pasting 99 drops 34 and gives 12995678.
        if (selLength_ == 0) after.erase(0, std::min(after.size(), pasted.size()));
        std::u32string typed = before + pasted + after;
        const std::size_t room = placesOf(longer_);
        // What exceeds the longer mask is cut from the end, which is why the caret count below is
        // limited to the size left.
        if (typed.size() > room) typed.resize(room);
        typedOver_ = {};
        layOut(typed, std::min(typed.size(), before.size() + pasted.size()));
        return;
    }
    for (int i = selStart_; i < selStart_ + selLength_ && i < static_cast<int>(u.size()); ++i)
        if (!slots_[static_cast<std::size_t>(i)].literal) u[static_cast<std::size_t>(i)] = prompt_;
    int p = nextPlaceholder(selStart_);
    for (char32_t c : utf8::decode(text)) {
        if (p < 0) break;
        // Separators in the pasted text are passed over, and the place waits for the next
        // character that fits.
        if (!fits(slots_[static_cast<std::size_t>(p)], c)) continue;
        u[static_cast<std::size_t>(p)] = c;
        p = nextPlaceholder(p + 1);
    }
    const int caret = p < 0 ? static_cast<int>(u.size()) : p;
    replaceText(utf8::encode(u), caret);
}

void MaskEdBox::deleteSelection() {
    if (slots_.empty()) {
        TextBox::deleteSelection();
        return;
    }
    // Taking the Delete key's path keeps literals in place, respects locked and lays a box of two
    // lengths out again.
    actOnKey(Key::Delete, 0);
}

void MaskEdBox::typeChar(int keyAscii) {
    // With a mask, a key that editingKey accepts changes nothing here; without one, TextBox gets
    // every key.
    if (slots_.empty() || editingKey(keyAscii)) {
        if (slots_.empty()) TextBox::typeChar(keyAscii);
        return;
    }
    if (locked()) return;
    auto u = utf8::decode(text_);
    if (u.size() != slots_.size()) u = blank();
    auto clearSelection = [&] {
        for (int i = selStart_; i < selStart_ + selLength_ && i < static_cast<int>(u.size()); ++i)
            if (!slots_[static_cast<std::size_t>(i)].literal) u[static_cast<std::size_t>(i)] = prompt_;
    };
    if (keyAscii == Key::Back) {
        if (selLength_ > 0) {
            clearSelection();
            // What is left takes the mask it fits, as after Delete: a
            // mobile erased leaves room for a line's number.
            if (!longer_.empty() && mask_ == longer_) {
                layOut(typedChars(u), typedChars(u.substr(0, static_cast<std::size_t>(selStart_))).size());
                return;
            }
            replaceText(utf8::encode(u), selStart_);
            return;
        }
        // Steps back over literals: under ##/## with the caret at 3, Back empties position 1 and
        // leaves the caret there.
        int p = previousPlaceholder(selStart_);
        if (p < 0) return;
        u[static_cast<std::size_t>(p)] = prompt_;
        // In the longer mask the gap closes and the shorter mask may return: 12345-6789 without
        // its 9 becomes 1234-5678. In any other mask the gap stays as a prompt.
        if (!longer_.empty() && mask_ == longer_) {
            layOut(typedChars(u), typedChars(u.substr(0, static_cast<std::size_t>(p))).size());
            return;
        }
        replaceText(utf8::encode(u), p);
        return;
    }
    if (keyAscii < 32) return;
    char32_t c = static_cast<char32_t>(keyAscii);
    // Typed over a selection of a box of two lengths, what is left and the
    // character take the mask they fit (a mobile's number typed over by a
    // line's).
    if (selLength_ > 0 && !longer_.empty() && mask_ == longer_) {
        const int first = nextPlaceholder(selStart_);
        // Tested before anything is erased, so a character that does not fit falls through to the
        // beep with text and selection intact.
        if (first >= 0 && fits(slots_[static_cast<std::size_t>(first)], c)) {
            clearSelection();
            const std::size_t before = typedChars(u.substr(0, static_cast<std::size_t>(selStart_))).size();
            std::u32string typed = typedChars(u);
            typed.insert(before, 1, c);
            layOut(typed, before + 1);
            return;
        }
    }
    int p = nextPlaceholder(selStart_);
    // A character typed past the end of a full box of two lengths takes
    // the longer one.
    if (p < 0 && !longer_.empty() && mask_ == shorter_ && complete() && selLength_ == 0) {
        // There is no place at the caret to test against, so the last place's kind decides:
        // 1234-5678 followed by 9 becomes 12345-6789.
        const int last = previousPlaceholder(static_cast<int>(slots_.size()));
        if (last >= 0 && fits(slots_[static_cast<std::size_t>(last)], c)) {
            const std::u32string typed = typedChars(u) + c;
            layOut(typed, typed.size());
            return;
        }
    }
    if (p < 0 || !fits(slots_[static_cast<std::size_t>(p)], c)) {
        if (auto* fe = Application::instance().frontEnd()) fe->beep();
        return;
    }
    // In a box of two lengths, the characters typed one after another from
    // its first place, nothing selected, are a number typed over the one
    // held: once they fill the shorter mask, they are all the box holds (a
    // line's number typed over a mobile's from Home leaves none of the
    // mobile's last digit). Fewer, they correct the start of the number.
    std::size_t run = 0;
    if (!longer_.empty() && selLength_ == 0) {
        // A run starts at the first place and goes on only while the text and caret are just as
        // the previous character left them, so another edit or a caret move in between ends it.
        if (p == nextPlaceholder(0))
            run = 1;
        else if (typedOver_.count > 0 && text_ == typedOver_.text && selStart_ == typedOver_.caret)
            run = typedOver_.count + 1;
    }
    typedOver_ = {};
    // Comes before the character is written, since its place may lie inside the selection.
    clearSelection();
    const Slot& s = slots_[static_cast<std::size_t>(p)];
    if (s.kind & 0x100000u) c = utf8::upper(c);
    if (s.kind & 0x200000u) c = utf8::lower(c);
    u[static_cast<std::size_t>(p)] = c;
    // With 98765-4321 held, typing 12345678 from the start leaves nine characters at the eighth
    // key; the first eight are kept and become 1234-5678.
    if (run > 0 && mask_ == longer_ && run == placesOf(shorter_)) {
        layOut(typedChars(u).substr(0, run), run);
        return;
    }
    int caret = nextPlaceholder(p + 1);
    replaceText(utf8::encode(u), caret < 0 ? static_cast<int>(u.size()) : caret);
    // Recorded after replaceText, from the text and caret as they now stand, because the next key
    // is compared with them.
    if (run > 0) typedOver_ = {run, text_, selStart_};
}

void MaskEdBox::actOnKey(int keyCode, int shift) {
    if (slots_.empty() || keyCode != Key::Delete) {
        TextBox::actOnKey(keyCode, shift);
        return;
    }
    if (locked()) return;
    auto u = utf8::decode(text_);
    if (u.size() != slots_.size()) return;
    // With nothing selected, Delete covers the one position at the caret, and a literal there is
    // left alone.
    const int end = selLength_ > 0 ? selStart_ + selLength_ : selStart_ + 1;
    for (int i = selStart_; i < end && i < static_cast<int>(u.size()); ++i)
        if (!slots_[static_cast<std::size_t>(i)].literal) u[static_cast<std::size_t>(i)] = prompt_;
    if (!longer_.empty() && mask_ == longer_) {
        // The second argument counts the characters held before the caret, so the caret stays
        // beside the same character even if the mask changes.
        layOut(typedChars(u), typedChars(u.substr(0, static_cast<std::size_t>(selStart_))).size());
        return;
    }
    replaceText(utf8::encode(u), selStart_);
}

}  // namespace ui
