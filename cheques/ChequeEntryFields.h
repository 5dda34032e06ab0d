#pragma once
// The boxes that describe a received cheque after its key: the emitter, the
// kind and number of the emitter's document, the value, the due date and a
// remark. The cheque register and the entry after a note settlement share
// them; EntryFieldsSpec says where they differ. Also shared: the checks of
// the boxes a new cheque needs, and the row a new cheque is stored as.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace cheques {

struct EntryFieldControls {
    ui::TextBox& cheque;   // the number box the emitter and the value need first
    ui::TextBox& emitente;
    ui::OptionButton& optCpf;
    ui::OptionButton& optCnpj;
    ui::MaskEdBox& documento;
    ui::Label& documentHint;   // the label over the document box that carries its hint
    ui::Label& hintLabel;      // the window's hint line
    ui::TextBox& valor;
    ui::MaskEdBox& vencimento;
    ui::Button3D& calendario;
    ui::TextBox& observacao;
};

enum class DueDateRule {
    // Checked on Enter and on leaving; a year not wholly typed takes the
    // current century (01/01/99 is 2099).
    Century,
    // Enter only fills an empty box with today; leaving completes and checks
    // it with the shared date completion (a day alone takes this month).
    Completion,
};

struct EntryFieldsSpec {
    int emitterMaxLength = 50;
    // Enter in the emitter goes to the chosen kind of document (false: to
    // the CPF option whichever is chosen).
    bool emitterToChosenOption = true;
    DueDateRule dueDate = DueDateRule::Century;
    // What Enter in the remark does.
    std::function<void()> remarkEnter;
};

class ChequeEntryFields {
public:
    ChequeEntryFields(EntryFieldControls controls, EntryFieldsSpec spec);

private:
    void documentEnter();
    void dueDateEnter();
    bool dueDateChecked();
    void calendar();

    EntryFieldControls c_;
    EntryFieldsSpec spec_;
};

// A box that must not be empty for a save, with its message.
struct RequiredBox {
    bool empty;
    ui::TextBox* box;
    std::string message;
};

// The first empty box gives its message (style 16) and takes the focus in
// the focus colours, when it can; false then.
bool AllRequiredFilled(const std::vector<RequiredBox>& boxes);

// The boxes a cheque needs, from the bank on, in the order they are checked;
// `prefix` is the window's "ATENÇÃO!!!" or "Atenção!!!".
std::vector<RequiredBox> ChequeRequirements(const std::string& prefix, ui::TextBox& banco, ui::TextBox& agencia,
                                            ui::TextBox& conta, const EntryFieldControls& fields,
                                            ui::MaskEdBox& processamento);

// A new cheque as its row takes it.
struct NewCheque {
    std::string codigoCliente, cliente, codigo, descBanco, agencia, descAgencia, conta, cheque, correntista;
    bool cnpj = false, cpf = true;
    std::string cgcCpf, processamento, valor, vencimento, observacao;
};

// The value of a date or amount text that the row cannot take, described for
// the clerk; empty when every value reads.
std::string UnreadableValue(const NewCheque& cheque);

// Stores the cheque open ("N"); a key already stored fails with the database's 3022.
void InsertCheque(const NewCheque& cheque);

}  // namespace cheques
