#pragma once
// The register window: one table, a key (a numbered code, a typed code or a
// typed abbreviation), a description and perhaps further fields, a lookup
// button and the five command buttons Gravar, Alterar, Excluir, Limpar and
// Fechar whose enabled states guide the clerk. A window of the family is a
// subclass that declares its own controls under their names and hands the
// shared behaviour a RegisterSpec: the table and its indexes, which control
// writes which field, the key kind, the hand-over variable, the lookup, the
// messages. The subclass replaces a handler only where its window behaves
// otherwise (see docs/ARCHITECTURE.md, "Register windows and lookup lists").
//
// What every register does, whatever its Part says about it:
// - it remembers the key of the record it shows; Alterar and Excluir act on
//   that record only, and refuse ("OPERAÇÃO ILEGAL") when the key boxes no
//   longer hold its key;
// - a save or an alteration hands its key back only when the write went
//   through; a failed write (a deletion too) is reported and the screen
//   stays as it was, so that pressing the command again stores it;
// - the lookup list closed with nothing chosen, No to the deletion's
//   question and a command not permitted leave the screen as it was, the
//   clerk's typing included;
// - a numbered code is one above the highest code ever issued in its series
//   (core::NextCode), and a code taken meanwhile by another workstation makes
//   the save take the next one; a code wider than its column is never
//   written (noMoreCodes);
// - the proposed code, left standing in the key box, never calls up the
//   record another workstation stored under it meanwhile: the next code is
//   proposed instead;
// - an alteration writes only the fields the clerk changed since the record
//   was shown, and refuses (nothing written) when another workstation
//   changed one of those fields meanwhile; with nothing changed it leaves
//   the stored row as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/DatabaseErrors.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"

namespace db {
class Error;
}

namespace core {

// How the key box takes its key.
enum class KeyEntry {
    Numbered,       // the window proposes the next code; digits, padded to the code width
    TypedDigits,    // a code typed by the clerk (digits), padded to the code width
    TypedLetters,   // an abbreviation typed in capitals, never a number
    Custom,         // the subclass wires the key box itself
};

// One field of the register's table and the control that shows it: a text
// box (masked boxes included), a label, whose caption is written, or an
// option button for a yes/no field ("Verdadeiro"/"Falso" as its text).
struct RegisterField {
    std::string name;
    ui::Control* control = nullptr;
    // Refusals when the box is empty (style 64 with a beep); "" checks nothing.
    std::string emptyOnSave{};
    std::string emptyOnAlter{};
    // Refusal of Excluir (after its question) when the box is empty.
    std::string emptyOnDelete{};
    // A stored text that means "nothing" (an untouched CEP "___.___-___"):
    // showing the record leaves the control as it is.
    std::string noValue{};
    // Showing a record with this field empty leaves the control as it is.
    bool keepWhenEmpty = false;
    // What the control shows when emptied (a masked box's empty mask text).
    std::string emptyText{};
    // Showing a record writes the stored value in this format ("##,##0.00");
    // "" shows its plain text.
    std::string format{};
    // An amount its box formats when left: a text of the same amount ("5"
    // shown, "5,00" after a visit) is not a change of the clerk's.
    bool amount = false;
};

// A way of calling the lookup list up: where its answer goes and where the
// focus goes afterwards.
struct LookupRoute {
    ui::Control* focusWhenFound = nullptr;   // null: the description box
    ui::Control* focusWhenNone = nullptr;    // null: the key box
    bool emptyVariableAfter = false;          // the hand-over variable is emptied once read
};

struct RegisterMessages {
    // The description another record holds ("Atenção!!! Você esta tentando
    // gravar o nome de ... VERIFIQUE!!!"), on save and on alteration.
    std::string duplicateOnSave{};
    std::string duplicateOnAlter{};
    // Alterar or Excluir with a key that is not the shown record's.
    std::string illegalAlter{};
    // Excluir with the key box empty, and with a key that is not the shown
    // record's ("" uses illegalAlter).
    std::string illegalDelete{};
    std::string illegalDeleteChanged{};
    std::string deleteQuestion = "Deseja excluir o registro atual?";
    // Gravar when the next numbered code no longer fits the code's width.
    std::string noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos registros.";
    // Enter on a new description while the key box is empty.
    std::string keyFirst{};
    // A save the database refused: the question whether to try again, built
    // from the database's description of the failure, and its style; unset,
    // the registers' common question (style 20). When set, an alteration the
    // database refused asks it too, instead of only reporting the failure.
    std::function<std::string(const std::string& why)> saveFailed{};
    int saveFailedStyle = 20;
    // Gravar of a typed key another workstation stored since the clerk typed
    // it: no second try could store it, so the clerk is told and left to
    // type another.
    std::string keyTaken = "Atenção!!! Este código foi cadastrado por outro usuário enquanto este registro era "
                           "digitado. Digite outro código.";
};

struct RegisterSpec {
    std::string caption;
    std::string windowHint;
    std::string table;
    std::string keyIndex;           // index on the key fields, in their order
    // Index on the description (with the key fields that scope it, as the
    // sub-groups' group); "" when the window finds nothing by description.
    std::string descriptionIndex{};
    // Every field the window writes, in the order it writes and shows them.
    std::vector<RegisterField> fields;
    // The key fields (names from `fields`, in keyIndex's column order); a
    // numbered key is the last of them.
    std::vector<std::string> keyFields;
    // The fields of descriptionIndex in its column order; the last is the
    // description box.
    std::vector<std::string> descriptionFields{};
    // A key field an alteration may change (a district's name within its
    // city): Alterar finds the shown record by its remembered key and writes
    // the new value.
    std::string renamableKeyField{};
    // Gravar refuses a key already stored (duplicateOnSave) instead of
    // leaving it to the unique index.
    bool refuseStoredKeyOnSave = false;
    KeyEntry keyEntry = KeyEntry::Numbered;
    int codeWidth = 3;
    // Code series of a numbered key (core::NextCode): the last key field is
    // numbered when it is set, whatever wires the key box.
    std::string series{};
    // A numbered key typed by the clerk as a free code below the next one is
    // saved under that code (a gap is filled); otherwise the save takes the
    // next code of the series, whatever the box shows.
    bool keepsFreeCode = false;
    // Checked inside the transaction that deletes or rewrites the shown
    // record (the main table stands on it): a text refuses the operation
    // with that message (style 16, beep); "" lets it go on. A refused
    // deletion clears the screen; a refused alteration keeps it.
    std::function<std::string()> refuseDelete{};
    std::function<std::string()> refuseAlter{};
    // Checked the same way inside the transaction that stores a new record,
    // before it is written; a refused save keeps the screen.
    std::function<std::string()> refuseSave{};
    // After a save or an alteration that was written: *handOver := the field
    // named handOverField; each of alsoEmptied is emptied.
    std::string* handOver = nullptr;
    std::string handOverField{};
    std::vector<std::string*> alsoEmptied{};
    // An alteration hands the key back as a save does (otherwise the
    // hand-over variables are left as they were).
    bool handsBackOnAlter = true;
    // The lookup list: shows it modally; it answers in lookupVariable the
    // value of lookupField (the key, or the description for lists that hand
    // a description back).
    std::function<void()> showLookup{};
    std::string* lookupVariable = nullptr;
    std::string lookupField{};
    LookupRoute buttonLookup{};
    LookupRoute descriptionLookup{};
    ui::Control* lookupButton = nullptr;   // the lookup button beside the key
    // Enter on a stored description shows its record and moves here (null:
    // Alterar).
    ui::Control* descriptionFoundFocus = nullptr;
    // The help picture: a click sets HelpTopic to helpTopic, runs showHelp
    // (the help window, shown modally) and empties HelpTopic again.
    ui::Image* helpPicture = nullptr;
    std::string helpTopic{};
    void (*showHelp)() = nullptr;
    bool asksPermission = true;     // OperationAllowed before Gravar, Alterar, Excluir
    bool closesOnMouseDown = false; // Fechar closes on the press, not the release
    std::string closeHint = "Por favor clique com o mouse ou Pressione <Esc>.";
    // Save refused for a stored description: keep the new code, empty only
    // the description and stay New (otherwise the screen is cleared).
    bool duplicateKeepsKey = false;
    // Enter on a new description of a shown record moves on to Alterar
    // (otherwise the focus stays in the description box).
    bool editedDescriptionGoesToAlterar = false;
    RegisterMessages messages{};
};

class RegisterWindow : public ui::Form {
public:
    // The states of the four record buttons.
    enum class State { Cleared, New, Shown };

    // Present in every register window, in this order at the bottom.
    ui::Label Mensagem{this, "Mensagem"};
    ui::CommandButton CmdGravar{this, "CmdGravar"};
    ui::CommandButton CmdAlterar{this, "CmdAlterar"};
    ui::CommandButton CmdExcluir{this, "CmdExcluir"};
    ui::CommandButton CmdLimpar{this, "CmdLimpar"};
    ui::CommandButton CmdFechar{this, "CmdFechar"};

    // The procedures every register has. A subclass may call them from its
    // own handlers.
    // Opens the tables (bounded retry; false when they cannot be opened and
    // the window closes).
    bool AbreTabela();
    // The next code of a numbered key, formatted; also kept in NextCode.
    std::string BuscaCodigo();
    // Copies the current row of the main table onto the screen and remembers
    // its key.
    void MostraDados();
    // Writes a new record from the screen (Gravar after its checks); true
    // when it was written.
    bool GravaDados();
    // Writes the fields of the shown record the clerk changed (Alterar after
    // its checks).
    bool AlteraDados();
    // Both empty every field, forget the shown record and put the focus in
    // the first key box; the second also paints the boxes black on white.
    virtual void LimpaCampos();
    virtual void LimpaCamposFoco();

    State state() const { return state_; }
    // The key of the record on the screen; empty when none is shown.
    const std::vector<std::string>& shownKey() const { return shownKey_; }
    std::int64_t NextCode = 0;
    // The declaration the window was set up with (its fields and keys).
    const RegisterSpec& spec() const { return spec_; }

protected:
    explicit RegisterWindow(std::string name);

    // Wires the family's behaviour; the subclass calls it at the end of its
    // constructor, then replaces what its window does otherwise.
    void setup(RegisterSpec spec);

    // Further tables the window reads (a city register reads Estado), opened
    // by AbreTabela on their index.
    void useTable(const std::string& table, const std::string& index, db::Recordset& into);
    db::Recordset& table() { return table_; }

    // --- Building blocks for the handlers ---------------------------------
    // Shown is the only state with a remembered key: Cleared and New forget it.
    void setState(State s);
    void setButtons(bool gravar, bool alterar, bool excluir, bool limpar);
    // Remembers the key now in the key boxes (or the given one) as the shown
    // record's.
    void rememberKey();
    void rememberKey(std::vector<std::string> key);
    void forgetKey();
    // Told whenever the remembered key changes (a window that shows it).
    virtual void shownKeyChanged() {}
    // The key boxes still hold the shown record's key.
    bool keyUnchanged() const;
    // A new description typed over the shown record, its key untouched,
    // renames that record: the screen stays Shown so Alterar writes it.
    bool renamesShown() const { return state_ == State::Shown && keyUnchanged(); }
    std::vector<std::string> keyOnScreen() const;
    // The key on the screen with `code` as its numbered part.
    std::vector<std::string> keyWith(const std::string& code) const;

    ui::TextBox& keyBox() const;          // the first key box
    ui::TextBox* descriptionBox() const;  // null when the register has none
    const RegisterField* field(const std::string& name) const;
    std::string fieldText(const std::string& name) const;
    void setFieldText(const std::string& name, const std::string& text);
    // Empties every field control (masked boxes to their empty text; the
    // key boxes too when `withKey`).
    void emptyFields(bool withKey);

    // What an alteration writes. A register keeps the stored row it showed
    // and the values its screen would write just after showing it; Alterar
    // writes only the values the clerk changed since, so a field another
    // workstation changed meanwhile and the clerk left alone keeps that
    // change. A field the clerk changed that the other workstation changed
    // too refuses the whole alteration (RecordChangedElsewhereText).
    using FieldValues = std::vector<std::pair<std::string, rt::Value>>;
    // The values the register's fields would write now.
    FieldValues screenValues() const;
    // Keeps the rows `where` picks in `table` (with `key`) as stored now, and
    // `onScreen` as what the screen shows of them.
    void keepShown(const std::string& table, const std::string& where, db::Params key, const FieldValues& onScreen);
    // keepShown for the main table's current row and the register's fields: what
    // MostraDados does last; a subclass that shows a record its own way calls
    // it once the screen shows it.
    void keepShownRecord();
    // The same, with `onScreen` as what the screen showed of the row (the
    // row's own values where a box was left as the clerk had it).
    void keepShownRecord(const FieldValues& onScreen);
    // The main table's current row (or `key`) is the record the screen
    // shows: showing it again would only write over what the clerk typed
    // since. A box's leave step or Enter shows a record only when the key it
    // names is not the one shown.
    bool showsCurrentRow() const;
    bool shows(const std::vector<std::string>& key) const;
    // The main table's current row found by a box: shown unless the screen
    // shows it already, and the buttons of a shown record.
    void showFound();
    void forgetShown() { shown_.clear(); }
    // The record kept as shown, for a window that keeps it by its own key
    // (keepShown): a box's check accepts what that record holds.
    const ShownState& shownRecord() const { return shown_; }
    // A column of the record kept as shown, as text; "" when none is shown.
    // A box's check on leave accepts what the record already holds (a city
    // deleted from the city register since the record was stored).
    std::string shownValue(const std::string& column) const;
    // The values of `onScreen` the clerk changed since the record was shown
    // (all of them when nothing was kept).
    FieldValues clerkChanges(const FieldValues& onScreen) const;
    // A record is shown, its key untouched, and the clerk has typed over it
    // since (a value no longer the one shown).
    bool typedOverShown() const;
    // The key box, passed through (left, or Enter there), names the record
    // shown, which another workstation deleted: said and cleared; false
    // (nothing said) otherwise. A window that handles its key boxes itself
    // calls it first in their leave steps and Enter.
    bool refuseShownGone();
    // A field's value as kept and compared for clerkChanges.
    std::string keptText(const std::string& name, const rt::Value& value) const;
    // Inside the alteration's transaction: another workstation changed,
    // since the record was shown, a column that `changes` would write.
    bool changedElsewhere(const FieldValues& changes) const;
    // Inside the deletion's transaction: another workstation changed the
    // record kept as shown (under the key still shown) since its display.
    bool shownChangedElsewhere() const;
    // The record kept as shown, as shownChangedElsewhere compares it: empty
    // when it would compare nothing. For a deletion another window makes in
    // its own transaction.
    ShownState shownForDeletion() const;

    // Seeks the main table on its key index / description index; true when found.
    bool seekKey(const std::vector<std::string>& key);
    bool seekDescription(const std::string& description);
    // The stored key of the current row.
    std::vector<std::string> currentKey() const;

    // Messages through the shared message variables.
    void say(int style, const std::string& text, bool beep);
    bool ask(const std::string& text, bool beep = false);   // style 36; true on Yes
    // Refuses with `text` (16), clears the screen and the four buttons.
    void refuse(const std::string& text, bool beep, bool withFocusColours = false);
    // The field's empty-box refusal; true when it refused.
    bool refuseEmpty(bool onSave);

    // The conventions of the Overview for a box.
    static void paintFocused(ui::TextBox& box);
    static void paintNormal(ui::TextBox& box);
    static void properCaseAtEnd(ui::TextBox& box);
    static void dropLeadingSpace(ui::TextBox& box, int& keyAscii);
    static bool allDigits(const std::string& text);
    std::string padded(const std::string& code) const;

    // What the screen shows, to be given back whole: every field, the record
    // state with the command buttons, the record kept as shown and the code
    // proposed. A lookup list closed with nothing chosen gives back what its
    // opening emptied, so the record shown and what the clerk typed over it
    // stay for Alterar.
    struct Screen {
        std::vector<std::string> texts;
        State state = State::Cleared;
        std::vector<bool> buttons;
        std::vector<std::string> shownKey;
        ShownState shown;
        std::vector<std::string> keptFor;
        bool proposed = false;
    };
    Screen screen() const;
    void giveBack(const Screen& before);

    // The handlers of the family, wired by setup().
    void keyGotFocus();
    void keyChange();
    void keyClick();
    void keyEnter();
    void keyLostFocus();
    void descriptionEnter();
    void Pesquisa(const LookupRoute& route);
    void Gravar();
    void Alterar();
    void Excluir();
    void Limpar();
    void Ajuda();

    // Runs a handler's work; a database failure it did not expect (a table
    // held by another workstation while it reads) is reported, not thrown
    // out of the window.
    static void safely(const std::function<void()>& work);

    // After a write that went through: the hand-over variables.
    void handBack();
    ui::TextBox& codeBox() const;   // the box of the numbered or typed code (last key field)

private:
    enum class Outcome { Written, Failed, Again };
    Outcome insertRow();
    // A new record's description another record holds: refused, the screen
    // left as each register's save leaves it.
    void refuseStoredDescription();
    // The description on screen is held by a record other than the one shown
    // (leaves the table on the holder).
    bool descriptionHeldByAnother();

    RegisterSpec spec_;
    db::Recordset table_;
    struct Extra {
        std::string table;
        std::string index;
        db::Recordset* into;
    };
    std::vector<Extra> extras_;
    State state_ = State::Cleared;
    std::vector<std::string> shownKey_;
    ShownState shown_;
    // The key shown when `shown_` was read: a deletion compares the row only
    // while the two agree (a window may show a record without keeping it).
    std::vector<std::string> keptFor_;
    // The numbered key proposed in the key box, never a record to call up.
    ProposedCode proposed_;
    // The code box passed through over the shown record the clerk typed over.
    CodeOverShown keptThroughCode_{[this] { return typedOverShown(); }, [this] { return keyUnchanged(); },
                                   [this] { return !shownKey_.empty() && !seekKey(shownKey_); }};
};

// The text a control shows (text box) or carries (label caption).
std::string ControlText(const ui::Control& c);
// The text a record keeps of a control: its ControlText, except that a
// masked box with nothing typed keeps nothing.
std::string StoredText(const ui::Control& c);
void SetControlText(ui::Control& c, const std::string& text);

}  // namespace core
