#pragma once
// "Lançamento em Ficha de Clientes": a manual entry posted on a customer's
// financial card, altered or deleted; a debit entry may create its receivable
// note, or one note per instalment through the instalment window. The entry,
// its notes and the removal of surplus notes are saved in one transaction, so
// a failure never leaves a note without its entry; an entry whose notes a
// settlement has reached is neither saved again nor deleted, nor is one that
// another workstation changed since it was shown. An altered entry writes
// only what the clerk changed, of the entry and of each note: the instalment
// window offers its notes as stored. A note already overdue is charged its
// interest in the write that creates it. An alteration that leaves the
// amount, the count, the first due date and the interval as shown writes no
// note but for the customer and date the notes carry of their entry.
//
// An entry whose notes were deleted on the note maintenance keeps their debt
// on the card with no note behind it: its count box shows the notes left,
// its amount stays the entry's whole amount, and the notes carry that amount
// less the deleted notes' debt. Changing the amount moves the notes by the
// difference, changing the count writes or deletes notes; either goes
// through the instalment window, whose rows say which stored note each keeps
// and which is new, and which stored notes the save deletes.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/NameCompletion.h"
#include "core/PassingClick.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace customers {

class FrmLancCliente : public ui::Form {
public:
    FrmLancCliente();
    ~FrmLancCliente() override;

    ui::Label LblControle{this, "LblControle"};
    ui::TextBox TxtControle{this, "TxtControle"};
    ui::Label LblCliente{this, "LblCliente"};
    ui::TextBox TxtCliente{this, "TxtCliente"};
    ui::Button3D CmdCliente{this, "CmdCliente"};
    ui::TextBox TxtDescCliente{this, "TxtDescCliente"};
    ui::Label LblAutoriza{this, "LblAutoriza"};
    ui::TextBox TxtAutoriza{this, "TxtAutoriza"};
    ui::Button3D CmdAutoriza{this, "CmdAutoriza"};
    ui::Label LblDescAutoriza{this, "LblDescAutoriza"};
    ui::Label LblHistorico{this, "LblHistorico"};
    ui::TextBox TxtHistorico{this, "TxtHistorico"};
    ui::Button3D CmdHistorico{this, "CmdHistorico"};
    ui::Label LblDescHistorico{this, "LblDescHistorico"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Label LblParcela{this, "LblParcela"};
    ui::TextBox TxtParcela{this, "TxtParcela"};
    ui::Label LblQtdParcelas{this, "LblQtdParcelas"};
    ui::TextBox TxtQtdParcelas{this, "TxtQtdParcelas"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::MaskEdBox TxtVencimento{this, "TxtVencimento"};
    ui::Button3D CmdVencimento{this, "CmdVencimento"};
    ui::Label LblValor{this, "LblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    bool GeneratesNotes = false;
    // The instalment window's answer: "Finalizado" (the instalments are in
    // Valor and Vencimento), "Cancelado" or "SemParcelas".
    std::string Retorno;
    std::string NoteCode;
    std::int16_t NameCompletionState = 0;

    // The shown entry's notes by instalment 1 to 12 once it is shown; the
    // instalment window hands its rows back in them by row, the first row at
    // 1. Another index throws std::out_of_range.
    std::int32_t CodigoNota(int i) const { return codes_.at(slot(i)); }
    void setCodigoNota(int i, std::int32_t v) { codes_.at(slot(i)) = v; }
    rt::Currency Valor(int i) const { return values_.at(slot(i)); }
    void setValor(int i, rt::Currency v) { values_.at(slot(i)) = v; }
    std::string Vencimento(int i) const { return dues_.at(slot(i)); }
    void setVencimento(int i, std::string v) { dues_.at(slot(i)) = std::move(v); }

    // The instalments a save writes, one row per instalment in the count
    // box: a stored note kept (the first ones by instalment number) or a new
    // note under the lowest number no kept note holds; the stored notes past
    // the count are deleted.
    struct InstalmentRow {
        int number = 0;
        std::string storedCode;   // empty for a new note
        rt::Currency storedValue;
        std::string storedDue;    // dd/mm/yyyy, empty when the note has none
    };
    struct InstalmentPlan {
        std::vector<InstalmentRow> rows;
        std::vector<InstalmentRow> deleted;
        // What the rows must add up to: the amount, less the debt of notes
        // deleted on the note maintenance; Null when the amount reads as no
        // number.
        rt::Value share;
        rt::Currency deletedDebt;
        // The shown entry's notes do not make up its amount or are not
        // numbered 1 to their count: the rows are told apart, stored or new.
        bool afterDeletion = false;
        // What the window offers of an entry shown from the file: its notes'
        // values as stored while the clerk left the amount and the count as
        // shown, and their due dates while the count, the first due date and
        // the day interval are as shown; a fresh split and fresh dates
        // otherwise.
        bool storedValues = false;
        bool storedDueDates = false;
    };
    InstalmentPlan PlanInstalments() const;

    std::string NextLedgerControlCode() const;
    bool SaveLedgerEntry(bool isNew);
    void ClearLedgerEntry();
    void ClearLedgerEntryAndFocus();
    bool ValidateLedgerEntry();

private:
    static std::size_t slot(int i);
    std::int32_t NextNoteCode() const;
    // Adds one of the entry's notes under the next note code; its code.
    std::string AddNote(const rt::Value& value, const rt::Value& due, int instalment, int count);
    void FillLedgerEntryFields(bool isNew);
    // The plan's rows: one note from the screen's amount and due date, or
    // the instalment window's rows (`fromWindow`); a stored note is updated
    // in place in the columns the save changes and no other, a new one
    // added. True when a note was written.
    bool SaveNotes(const InstalmentPlan& plan, bool fromWindow);
    // The amount, the count, the first due date and the interval as shown:
    // the shown entry's notes stay as they are.
    bool NotesStandAsShown() const;
    // The shown notes follow their entry's customer and date where the clerk
    // changed them; nothing else of them is written. True when a note went
    // to another customer, whose interest then follows it (the date plays
    // no part in the interest).
    bool NotesFollowEntry();
    // True when a settlement reached a note of the entry (read inside the
    // caller's transaction); the refusal is said once that has rolled back.
    bool SettledNoteReached();
    // The refusal names what cannot be done: the alteration or the deletion.
    static void RefuseSettledNote(bool altering);
    // Whether the entry and its notes still stand as shown (read inside the
    // caller's transaction): Gone when the entry is. The notes' interest is
    // not compared: it is no clerk's change.
    core::ShownState::Now StoredNow() const;
    // True when a note of the entry is past its due date (read inside the
    // caller's transaction, after the notes were written).
    bool OverdueNoteWritten();
    // The stored entry's customer and whether it has notes, read inside the
    // caller's transaction before it writes.
    struct StoredEntry {
        std::string customer;
        std::string customerName;
        bool hadNotes = false;
    };
    StoredEntry ReadStoredEntry();
    static bool DebitHistory(const std::string& code);
    // Inside the caller's transaction, before its commit: the customer's
    // interest and its card entry charged again on the notes as they now
    // stand; a failure rolls the whole command back.
    static void ReadjustInterest(const std::string& customer, const std::string& name);
    void ShowLedgerEntry();
    // The boxes' texts under the keys the shown entry kept them by.
    std::vector<std::pair<std::string, std::string>> ScreenTexts() const;
    void DebitQuestion(const std::string& type);
    void Command(bool isNew);
    void DeleteEntry();
    bool CustomerFound(const std::string& code);
    // The customer's code or name the entry shown holds: it stands though
    // the customer register has deleted it since.
    bool customerHeld() const;
    bool nameHeld() const;
    // A value refused: the box and the boxes hanging on it show again what
    // they showed as the focus entered it, a name as it stood (neither
    // completed nor recased). The entry shown stands: the code box, which a
    // way out can enter before the focus comes back (Shift+Tab from the
    // customer's code), keeps it.
    void giveBackRefused(core::PassingClick& pass);
    void ProposeControlCode();
    void LeaveControl();
    void WireCustomer();
    void WireCode(bool history);
    void WireDates();
    // A first due date long before the entry's own date is refused in words
    // and emptied; true when it was.
    bool RefuseDueLongBefore();
    void WireAmounts();

    std::array<std::int32_t, 12> codes_{};
    std::array<rt::Currency, 12> values_{};
    std::array<std::string, 12> dues_{};
    std::unique_ptr<core::NameCompletion> completion_;
    core::ProposedCode proposed_;
    // The shown entry's row and its boxes' texts as shown (kept under the
    // entry's column names), and its notes, read with what the screen shows.
    core::ShownState shownEntry_;
    // The remark of the cheque being issued when the window opened: every
    // new entry posted meanwhile starts with it.
    std::string chequeRemark_;
    core::ShownState shownNotes_;
    // The code of the entry shown; empty when none is.
    std::string shownCode_;
    // The last save stored nothing because the database failed it (not
    // because the clerk or a rule refused it).
    bool writeFailed_ = false;
    // The code box passed through over the shown entry the clerk typed over.
    // An entry is shown and another workstation has deleted it since.
    bool ShownGone() const;
    // What the customer, name, person responsible, history and instalment
    // boxes showed as the focus entered them: a value refused gives it back.
    core::PassingClick customerPass_{TxtCliente, {&TxtDescCliente}, {}};
    core::PassingClick namePass_{TxtDescCliente, {&TxtCliente}, {}};
    core::PassingClick responsiblePass_{TxtAutoriza, {}, {}, {&LblDescAutoriza}};
    core::PassingClick historyPass_{TxtHistorico, {}, {}, {&LblDescHistorico}};
    core::PassingClick countPass_{TxtParcela, {}, {}};
    core::CodeOverShown keptThroughCode_{
        [this] { return !shownCode_.empty() && core::TypedOver(shownEntry_, ScreenTexts()); },
        [this] { return TxtControle.text() == shownCode_; }, [this] { return ShownGone(); }};
};

}  // namespace customers
