#pragma once
// The four boxes that identify a received cheque (bank, branch, account and
// number), shared by the cheque register, the reversal window and the entry
// after a note settlement. The block owns their typing rules, the cascades
// that empty what follows an emptied box, the entry gates, the bank and
// branch lookups with the offer to register a missing one, the copy of the
// emitter from an earlier cheque of the account, and the search of the cheque
// itself. What differs between the windows is said by ChequeKeyBlockSpec: the
// box the bank needs first, the clearings run by the cascades, the texts, and
// what the window does with the outcome of a search.
#include <functional>
#include <optional>
#include <string>

#include "cheques/ChequeSelection.h"
#include "core/ShownState.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Label.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace cheques {

// One stored cheque as the windows show it.
struct StoredCheque {
    ChequeKey key;
    rt::Value descBanco, descAgencia, codigoCliente, cliente, correntista, cgc, cpf, cgcCpf, processamento,
        valor, vencimento, observacao, baixado, pagamento, destino, baixaCP;
};

// The stored cheque of that key in `ChequeC`, or nothing.
std::optional<StoredCheque> ReadCheque(const ChequeKey& key);
// The same, kept whole in `shown` as the screen that shows it read it, so
// that its save can tell whether another workstation changed the row since.
std::optional<StoredCheque> ReadShownCheque(const ChequeKey& key, core::ShownState& shown);
// The cheque `shown` keeps, when it was read under `key`: the screen shows it
// already, and a box naming it again leaves the boxes as the clerk left them.
std::optional<StoredCheque> ShownCheque(const ChequeKey& key, const core::ShownState& shown);
// The condition on `ChequeC` that finds one cheque by its key (four `?`),
// and its parameters.
inline constexpr const char* ChequeKeyCondition = "Codigo = ? AND Agencia = ? AND Conta = ? AND Cheque = ?";
db::Params ChequeKeyParams(const ChequeKey& key);

// The text of a field for a box: Null shows empty, a date as dd/mm/yyyy.
std::string ShownText(const rt::Value& value);
std::string ShownDate(const rt::Value& value);

// The empty texts of the masked boxes.
inline constexpr const char* EmptyDate = "__/__/____";
inline constexpr const char* EmptyCpf = "___.___.___-__";
inline constexpr const char* EmptyCnpj = "__.___.___/____-__";

// Puts the document box in the CPF (false) or CNPJ (true) mask and width.
void SetDocumentMask(ui::MaskEdBox& box, bool cnpj);

// A due or settlement date as typed: a two-digit year completed by the shop's
// one rule (core::CompleteTwoDigitYear), the rest typed whole: "12/05/10__" is
// 12/05/2010, "01/01/99__" 01/01/1999. The full date "dd/mm/yyyy", or nothing
// when it is no real day or none the shop can mean (core::IsShopDate).
std::optional<std::string> CompleteCenturyDate(const std::string& text);

// How a search reached the cheque: a number typed with Enter, a number picked
// in the list opened by Enter in the empty number box, or by the list button.
enum class SearchRoute { Typed, ListByEnter, Button };

struct ChequeKeyControls {
    ui::TextBox& banco;
    ui::Button3D& pesquisaBanco;
    ui::Label& descBanco;
    ui::TextBox& agencia;
    ui::Button3D& pesquisaAgencia;
    ui::Label& descAgencia;
    ui::TextBox& conta;
    ui::TextBox& cheque;
    ui::Button3D& listaCheques;
    // The emitter boxes that the account copy fills and locks.
    ui::TextBox& emitente;
    ui::OptionButton& optCpf;
    ui::OptionButton& optCnpj;
    ui::MaskEdBox& documento;
};

struct ChequeKeyBlockSpec {
    // The box that must be filled before the bank box and its lookup button
    // (the register's customer name); none when null.
    ui::TextBox* bankNeeds = nullptr;
    std::string bankNotRegistered = "ATENÇÃO!!! Este banco não está cadastro. Deseja cadastrar?";
    std::string branchNotRegistered = "ATENÇÃO!!! Esta agência não está cadastra. Deseja cadastrar?";
    // The window's question routine: beep, the text with style 36, the answer.
    std::function<int(const std::string&)> ask;
    // The window's clearings, run when the box of their level is emptied or
    // its lookup button is used.
    std::function<void()> clearBank, clearBranch, clearAccount, clearCheque;
    // Where the focus goes past the number (the emitter, else the value).
    std::function<void()> focusPastNumber;
    // The outcome of a search: the stored cheque or nothing.
    std::function<void(const std::optional<StoredCheque>&, SearchRoute)> found;
    // The cheque list came back without a number.
    std::function<void(SearchRoute)> noneChosen;
    // The four boxes name the stored cheque the screen shows (none: the
    // window always shows the cheque chosen anew).
    std::function<bool()> showsCheque;
};

class ChequeKeyBlock {
public:
    ChequeKeyBlock(ChequeKeyControls controls, ChequeKeyBlockSpec spec);

    // The key the four boxes name as they stand.
    ChequeKey typedKey() const;
    // Seeks the number in the box (the bank padded first) and reports it.
    void search(SearchRoute route);

private:
    bool seekBank();
    bool seekBranch();
    bool gateBank();
    void bankEnter();
    void bankLeft();
    void bankList(bool fromButton);
    void branchEnter();
    void branchLeft();
    void branchList(bool fromButton);
    void accountEnter();
    void chequeList(SearchRoute route);
    void copyEmitter();
    bool yes(const std::string& question);
    void emptyBank();
    void emptyBranch();

    ChequeKeyControls c_;
    ChequeKeyBlockSpec spec_;
    // A click into the bank or branch box empties it (and what hangs on it)
    // only once a key goes in: a click passing through, or Enter, keeps the
    // key and the cheque's boxes as they are.
    bool bankClicked_ = false;
    bool branchClicked_ = false;
};

}  // namespace cheques
