/*
 * Wires the key boxes into a chain in which a code that is found moves the focus one box on, and
 * an unknown one is emptied. Enter on a filled bank, branch or number box seeks that code, while
 * Enter on an empty one opens a list. The list and registration windows answer through the shared
 * core::Selected strings, so the order of setting, reading and clearing them matters. Typed or
 * picked, a cheque number ends in search, which hands the stored row or nothing to the window's
 * found callback.
 */
#include "cheques/ChequeKeyBlock.h"

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/Masks.h"
#include "core/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Types.h"
#include "registries/PesquisaAgencia.h"
#include "registries/PesquisaBanco.h"

namespace cheques {

namespace {

// An empty code stays empty instead of being padded, so the empty() tests that follow still mean
// that no bank was given.
std::string BankCode(const std::string& typed)
{
    return typed.empty() ? typed : rt::PadCode(rt::Value(typed), 3);
}

std::string FieldText(const db::Recordset& rs, const char* field)
{
    return ShownText(rs.field(field));
}

// Takes the field reader as a callable, so that a row in an open recordset and one kept in a
// ShownState are built by the same code. The key parts become text at once; the rest stay values,
// so a Null is still known as one when ShownText gets it.
template <class Field>
StoredCheque ChequeOf(const Field& field)
{
    StoredCheque c;
    c.key = {field("Codigo").toText(), field("Agencia").toText(), field("Conta").toText(), field("Cheque").toText()};
    c.descBanco = field("descbanco");
    c.descAgencia = field("DescAgencia");
    c.codigoCliente = field("CodigoCliente");
    c.cliente = field("Cliente");
    c.correntista = field("Correntista");
    c.cgc = field("cgc");
    c.cpf = field("Cpf");
    c.cgcCpf = field("CgcCpf");
    c.processamento = field("Processamento");
    c.valor = field("Valor");
    c.vencimento = field("Vencimento");
    c.observacao = field("Observacao");
    c.baixado = field("Baixado");
    c.pagamento = field("Pagamento");
    c.destino = field("Destino");
    c.baixaCP = field("BaixaCP");
    return c;
}

}  // namespace

// The order must follow the four marks of ChequeKeyCondition: bank, branch, account, number.
db::Params ChequeKeyParams(const ChequeKey& key)
{
    return {key.codigo, key.agencia, key.conta, key.cheque};
}

std::optional<StoredCheque> ReadCheque(const ChequeKey& key)
{
    db::Recordset rs = core::AppDatabase.openQuery(std::string("SELECT * FROM ChequeC WHERE ") + ChequeKeyCondition,
                                                   ChequeKeyParams(key));
    if (rs.eof())
        return std::nullopt;
    return ChequeOf([&rs](const char* name) { return rs.field(name); });
}

// The cheque is built from what `shown` has kept and not from a second query, so the boxes filled
// and the state compared at the save come from one and the same read.
std::optional<StoredCheque> ReadShownCheque(const ChequeKey& key, core::ShownState& shown)
{
    shown.read(core::AppDatabase, std::string("SELECT * FROM ChequeC WHERE ") + ChequeKeyCondition,
               ChequeKeyParams(key));
    if (shown.empty())
        return std::nullopt;
    return ChequeOf([&shown](const char* name) { return shown.value(name); });
}

// Runs no query. The key is compared through the same ChequeKeyParams that ReadShownCheque read
// with, so a key that differs in one part gives nothing.
std::optional<StoredCheque> ShownCheque(const ChequeKey& key, const core::ShownState& shown)
{
    if (shown.empty() || !shown.readWith(ChequeKeyParams(key)))
        return std::nullopt;
    return ChequeOf([&shown](const char* name) { return shown.value(name); });
}

std::string ShownText(const rt::Value& value)
{
    if (value.isNull())
        return {};
    if (value.isDate())
        return ShownDate(value);
    return value.toText();
}

std::string ShownDate(const rt::Value& value)
{
    if (value.isNull())
        return {};
    return rt::Format(value, "dd/mm/yyyy");
}

// With the prompt character set, an empty box reads as EmptyCpf (14 characters) or EmptyCnpj (18),
// so the masks and those constants must change together. Set the mask before the text: an
// 18-character CNPJ has no room in the CPF mask.
void SetDocumentMask(ui::MaskEdBox& box, bool cnpj)
{
    box.setMask(cnpj ? "##.###.###/####-##" : "###.###.###-##");
    box.setPromptChar(U'_');
    box.move(box.left(), box.top(), cnpj ? 2415 : 1900, box.height());
}

// Works in two steps: the year is completed against today's year, then the full date must pass as
// a shop date. Thus 31/02/10__ gives nothing, and so does a text that cannot be completed.
std::optional<std::string> CompleteCenturyDate(const std::string& text)
{
    const auto full = core::CompleteTwoDigitYear(text, rt::today().year());
    if (!full || !core::TypedShopDate(*full))
        return std::nullopt;
    return full;
}

// The handlers capture `this`, so the block must stay at one address and live as long as its boxes
// can raise events. The clearings, `found` and the other callbacks may be left unset; each is
// tested before it is called.
ChequeKeyBlock::ChequeKeyBlock(ChequeKeyControls controls, ChequeKeyBlockSpec spec)
    : c_(controls), spec_(std::move(spec))
{
    // The limits 3, 10, 15 and 8 equal the key columns of ChequeLine, so a key typed within them
    // is not cut in a list line.
    c_.banco.setMaxLength(3);
    c_.agencia.setMaxLength(10);
    c_.conta.setMaxLength(15);
    c_.cheque.setMaxLength(8);
    c_.cheque.setAlignment(ui::Alignment::Right);

    c_.banco.setHint("Digite aqui o banco ou Pressione <Enter> p/ consultar.");
    c_.agencia.setHint("Digite aqui a agência ou Pressione <Enter> p/ consultar.");
    c_.conta.setHint("Digite aqui o nº da conta corrente.");
    c_.cheque.setHint("Digite aqui o nº do cheque ou Pressione <Enter> p/ pesquisar.");
    c_.pesquisaBanco.setHint("Abre uma janela de consulta de bancos cadastrados.");
    c_.pesquisaAgencia.setHint("Abre uma janela de consulta de agências cadastradas.");
    c_.listaCheques.setHint("Abre uma janela de consulta de cheques deste emitente cadastrados.");

    // Emptying a box empties everything after it.
    c_.banco.Change = [this] {
        if (c_.banco.text().empty()) {
            if (spec_.clearBank)
                spec_.clearBank();
            c_.descBanco.setCaption("");
            c_.agencia.setText("");
            c_.descAgencia.setCaption("");
            c_.conta.setText("");
        }
        // One wrong character empties the whole box: 12x leaves nothing, not 12.
        if (!c_.banco.text().empty() && !rt::IsNumeric(c_.banco.text()))
            c_.banco.setText("");
    };
    c_.agencia.Change = [this] {
        if (!c_.agencia.text().empty())
            return;
        c_.descAgencia.setCaption("");
        if (spec_.clearBranch)
            spec_.clearBranch();
    };
    c_.conta.Change = [this] {
        if (c_.conta.text().empty() && spec_.clearAccount)
            spec_.clearAccount();
    };
    c_.cheque.Change = [this] {
        // The refusal comes before the test for an empty box, so a text such as 12x is emptied
        // here and clearCheque runs in the same pass.
        if (!c_.cheque.text().empty() && !rt::IsNumeric(c_.cheque.text()))
            c_.cheque.setText("");
        if (c_.cheque.text().empty() && spec_.clearCheque)
            spec_.clearCheque();
    };

    // A click chooses the box for a new key; the key typed empties it first.
    c_.banco.Click = [this] {
        // With no bank in the box there is no key to keep, so the name, branch and account are
        // emptied at once instead of waiting for a key.
        if (c_.banco.text().empty())
            emptyBank();
        else
            bankClicked_ = true;
    };
    c_.agencia.Click = [this] {
        if (c_.agencia.text().empty())
            emptyBranch();
        else
            branchClicked_ = true;
    };

    // Filled only in order, and the bank only after what the window needs first.
    c_.banco.GotFocus = [this] {
        // When the gate turns the clerk away it has already moved the focus, so the bank box must
        // not be painted as focused.
        if (gateBank())
            core::PaintFocused(c_.banco);
    };
    // Each box looks only at the one directly before it. Entering the number with all boxes empty
    // goes back to the account, whose own handler goes back to the branch, and so on to the first
    // box that may be filled.
    const std::pair<ui::TextBox*, ui::TextBox*> needs[] = {
        {&c_.agencia, &c_.banco}, {&c_.conta, &c_.agencia}, {&c_.cheque, &c_.conta}};
    for (auto [box, above] : needs) {
        // The pointers are captured by value because `box` and `above` end with each turn of the
        // loop, while the handler lives on.
        box->GotFocus = [box, above] {
            if (above->text().empty())
                above->setFocus();
            else
                core::PaintFocused(*box);
        };
    }

    c_.banco.KeyPress = [this](int& key) {
        // The box is emptied before the key reaches it, so the key typed becomes the first
        // character of the new code.
        if (bankClicked_ && key != ui::Key::Enter) {
            bankClicked_ = false;
            emptyBank();
        }
        // A space typed after a click finds the box just emptied above and is swallowed too, so a
        // code cannot start with a blank.
        if (key == ui::Key::Space && c_.banco.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            // A read that fails is said in the database's words; the code
            // stays for the same Enter once the file is free.
            core::ReportingFailures([this] {
                if (c_.banco.text().empty())
                    bankList(false);
                else
                    bankEnter();
            });
        }
    };
    c_.agencia.KeyPress = [this](int& key) {
        if (branchClicked_ && key != ui::Key::Enter) {
            branchClicked_ = false;
            emptyBranch();
        }
        if (key == ui::Key::Space && c_.agencia.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            core::ReportingFailures([this] {
                if (c_.agencia.text().empty())
                    branchList(false);
                else
                    branchEnter();
            });
        }
    };
    c_.conta.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && c_.conta.text().empty()) {
            key = 0;
        } else if (key == ',') {
            // A comma is turned into a point as it is typed, so 12,5 goes into the box, and from
            // there into the key, as 12.5.
            key = '.';
        } else if (key == ui::Key::Enter) {
            key = 0;
            core::ReportingFailures([this] { accountEnter(); });
        }
    };
    c_.cheque.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && c_.cheque.text().empty()) {
            key = 0;
        } else if (key == ',') {
            key = '.';
        } else if (key == ui::Key::Enter) {
            key = 0;
            core::ReportingFailures([this] {
                if (c_.cheque.text().empty())
                    chequeList(SearchRoute::ListByEnter);
                else
                    search(SearchRoute::Typed);
            });
        }
    };

    // Left with a code whose read fails: said, the code kept and the focus
    // back in its box, never taken for one nobody has.
    c_.banco.LostFocus = [this] {
        // The click is forgotten on leaving; otherwise the first key typed on a later visit by Tab
        // would empty a code the clerk did not click on.
        bankClicked_ = false;
        if (!core::ReportingFailures([this] { bankLeft(); }) && c_.banco.usable())
            c_.banco.setFocus();
    };
    c_.agencia.LostFocus = [this] {
        branchClicked_ = false;
        if (!core::ReportingFailures([this] { branchLeft(); }) && c_.agencia.usable())
            c_.agencia.setFocus();
    };
    c_.conta.LostFocus = [this] { core::PaintNormal(c_.conta); };
    c_.cheque.LostFocus = [this] { core::PaintNormal(c_.cheque); };

    c_.pesquisaBanco.Click = [this] {
        // The button passes the same gate as the box; without it the list would be a way round the
        // box that must be filled first.
        if (!gateBank())
            return;
        bankList(true);
    };
    c_.pesquisaAgencia.Click = [this] {
        if (c_.banco.text().empty()) {
            c_.banco.setFocus();
            return;
        }
        branchList(true);
    };
    c_.listaCheques.Click = [this] { chequeList(SearchRoute::Button); };
}

// Takes the texts as they stand, with no padding, so search pads the bank in its box before
// calling this.
ChequeKey ChequeKeyBlock::typedKey() const
{
    return {c_.banco.text(), c_.agencia.text(), c_.conta.text(), c_.cheque.text()};
}

// With no question routine set the answer counts as no: the unknown code is emptied and no
// registration window opens.
bool ChequeKeyBlock::yes(const std::string& question)
{
    return spec_.ask && spec_.ask(question) == ui::mb::Yes;
}

// Branch and account go with the bank because a branch is sought by both codes; one left behind
// would be looked up under the next bank.
void ChequeKeyBlock::emptyBank()
{
    c_.banco.setText("");
    c_.descBanco.setCaption("");
    c_.agencia.setText("");
    c_.descAgencia.setCaption("");
    c_.conta.setText("");
}

void ChequeKeyBlock::emptyBranch()
{
    c_.agencia.setText("");
    c_.descAgencia.setCaption("");
}

// False also means that the focus has been moved to the box still missing, so the caller must stop
// there. With no bankNeeds set the gate is open.
bool ChequeKeyBlock::gateBank()
{
    if (spec_.bankNeeds && spec_.bankNeeds->text().empty()) {
        spec_.bankNeeds->setFocus();
        return false;
    }
    return true;
}

// Writes the name only when the bank is found. A miss leaves the label as it was, and a failed
// read is thrown rather than returned as false, so callers may take false as "not registered".
bool ChequeKeyBlock::seekBank()
{
    db::Recordset rs = core::AppDatabase.openQuery("SELECT abreviacao FROM Banco WHERE codigo = ?", {c_.banco.text()});
    if (rs.eof())
        return false;
    c_.descBanco.setCaption(FieldText(rs, "abreviacao"));
    return true;
}

// Needs both boxes, as a branch is identified by its number together with its bank.
bool ChequeKeyBlock::seekBranch()
{
    db::Recordset rs = core::AppDatabase.openQuery("SELECT nome FROM Agencia WHERE codigo = ? AND agencia = ?",
                                                   {c_.banco.text(), c_.agencia.text()});
    if (rs.eof())
        return false;
    c_.descAgencia.setCaption(FieldText(rs, "nome"));
    return true;
}

void ChequeKeyBlock::bankEnter()
{
    // The padded code is written back to the box because seekBank, and later typedKey, read it
    // from there.
    c_.banco.setText(BankCode(c_.banco.text()));
    if (seekBank()) {
        c_.agencia.setFocus();
        return;
    }
    const bool registerIt = yes(spec_.bankNotRegistered);
    // The typed code goes whatever the answer was; only a code that FrmBanco hands back fills the
    // box again.
    c_.banco.setText("");
    c_.descBanco.setCaption("");
    if (!registerIt) {
        c_.banco.setFocus();
        return;
    }
    // Cleared first so that a code left from an earlier choice is not taken for this window's
    // answer; empty afterwards means that no bank came back.
    core::SelectedBankCode.clear();
    core::OpenWindow("FrmBanco");
    c_.banco.setText(core::SelectedBankCode);
    core::SelectedBankCode.clear();
    if (c_.banco.text().empty()) {
        c_.banco.setFocus();
        return;
    }
    // The code handed back is sought like a typed one: this fills in the name, and the focus moves
    // on only when the bank is really stored.
    if (seekBank())
        c_.agencia.setFocus();
}

void ChequeKeyBlock::bankList(bool fromButton)
{
    // The button's list closed with no bank chosen, or the bank the box
    // holds chosen again, leaves the key and the cheque shown as they were;
    // another bank chosen starts the key afresh.
    std::string chosen;
    const core::Listed listed =
        core::ChooseFromList({[] { ui::form<registries::PesquisaBanco>().show(ui::Modal); }, &core::SelectedBankCode,
                              c_.banco.text(), {}, {},
                              [&chosen](const std::string& key) { chosen = BankCode(key); }});
    if (listed == core::Listed::Shown) {
        c_.agencia.setFocus();
        return;
    }
    if (chosen.empty() && fromButton) {
        c_.banco.setFocus();
        return;
    }
    // Enter opens the list only from an empty box, so only the button can replace one code by
    // another. That change never leaves the box empty, so the Change handler would not run
    // clearBank; it is run here.
    if (fromButton && spec_.clearBank)
        spec_.clearBank();
    c_.descBanco.setCaption("");
    c_.banco.setText(chosen);
    if (c_.banco.text().empty()) {
        c_.banco.setFocus();
        return;
    }
    if (seekBank())
        c_.agencia.setFocus();
}

// Leaving the box asks nothing: an unknown code is simply emptied, where bankEnter offers to
// register it. A known one is padded and its name shown, so Tab gives the same box as Enter.
void ChequeKeyBlock::bankLeft()
{
    core::PaintNormal(c_.banco);
    if (c_.banco.text().empty())
        return;
    c_.banco.setText(BankCode(c_.banco.text()));
    if (!seekBank())
        c_.banco.setText("");
}

void ChequeKeyBlock::branchEnter()
{
    if (seekBranch()) {
        c_.conta.setFocus();
        return;
    }
    const bool registerIt = yes(spec_.branchNotRegistered);
    c_.agencia.setText("");
    c_.descAgencia.setCaption("");
    if (!registerIt) {
        c_.agencia.setFocus();
        return;
    }
    core::SelectedBranchNumber.clear();
    // The bank goes to FrmAgencia along with the request, and the branch number comes back. Both
    // strings are cleared once the number is in the box, so neither reaches the next window
    // opened.
    core::SelectedBankCode = c_.banco.text();
    core::OpenWindow("FrmAgencia");
    c_.agencia.setText(core::SelectedBranchNumber);
    core::SelectedBranchNumber.clear();
    core::SelectedBankCode.clear();
    if (c_.agencia.text().empty()) {
        c_.agencia.setFocus();
        core::PaintFocused(c_.agencia);
        return;
    }
    if (seekBranch())
        c_.conta.setFocus();
}

void ChequeKeyBlock::branchList(bool fromButton)
{
    // Gives the list the bank whose branches are wanted. It is cleared right after the list
    // closes, before the outcomes are told apart, so no return below leaves it set.
    core::SelectedBankCode = c_.banco.text();
    std::string chosen;
    const core::Listed listed = core::ChooseFromList(
        {[] { ui::form<registries::PesquisaAgencia>().show(ui::Modal); }, &core::SelectedBranchNumber,
         c_.agencia.text(), {}, {}, [&chosen](const std::string& key) { chosen = key; }});
    core::SelectedBankCode.clear();
    // As the bank's: closed with no branch chosen, or the branch the box
    // holds chosen again, nothing shown is lost.
    if (listed == core::Listed::Shown) {
        c_.conta.setFocus();
        return;
    }
    if (chosen.empty() && fromButton) {
        c_.agencia.setFocus();
        core::PaintFocused(c_.agencia);
        return;
    }
    // As in bankList, one branch replaced by another never empties the box, so the window's
    // clearing has to be run here.
    if (fromButton && spec_.clearBranch)
        spec_.clearBranch();
    c_.descAgencia.setCaption("");
    c_.agencia.setText(chosen);
    if (c_.agencia.text().empty()) {
        c_.agencia.setFocus();
        core::PaintFocused(c_.agencia);
        return;
    }
    if (seekBranch())
        c_.conta.setFocus();
}

void ChequeKeyBlock::branchLeft()
{
    core::PaintNormal(c_.agencia);
    if (c_.agencia.text().empty())
        return;
    if (!seekBranch())
        c_.agencia.setText("");
}

// The account is not checked against a register: any text that is not empty goes on to the number,
// whether or not copyEmitter finds an earlier cheque.
void ChequeKeyBlock::accountEnter()
{
    if (c_.conta.text().empty()) {
        c_.conta.setFocus();
        core::PaintFocused(c_.conta);
        return;
    }
    copyEmitter();
    c_.cheque.setFocus();
}

// Takes the emitter from the first cheque stored for the same bank, branch and account. When there
// is none, the emitter boxes are left exactly as they were.
void ChequeKeyBlock::copyEmitter()
{
    core::SelectedBankCode = c_.banco.text();
    core::SelectedBranchNumber = rt::Trim(c_.agencia.text());
    core::SelectedAccountNumber = c_.conta.text();
    db::Recordset rs = core::AppDatabase.openQuery(
        "SELECT Correntista, cgc, Cpf, CgcCpf FROM ChequeC WHERE Codigo = ? AND Agencia = ? AND Conta = ?"
        " ORDER BY rowid LIMIT 1",
        {core::SelectedBankCode, core::SelectedBranchNumber, core::SelectedAccountNumber});
    if (rs.eof())
        return;
    c_.emitente.setText(FieldText(rs, "Correntista"));
    const rt::Value cgc = rs.field("cgc");
    const rt::Value cpf = rs.field("Cpf");
    const std::string document = FieldText(rs, "CgcCpf");
    // The CNPJ flag is tested first and so wins if both are set. If neither is, the kind and
    // document stay as they were. Each flag is tested for Null before it is read as a boolean.
    if (!cgc.isNull() && cgc.toBool()) {
        c_.optCnpj.setValue(true);
        SetDocumentMask(c_.documento, true);
        c_.documento.setText(document);
    } else if (!cpf.isNull() && cpf.toBool()) {
        c_.optCpf.setValue(true);
        SetDocumentMask(c_.documento, false);
        c_.documento.setText(document);
    }
    // Locked whichever flag was found, once an earlier cheque exists; nothing in this class
    // enables these boxes again.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&c_.emitente, &c_.optCnpj, &c_.optCpf, &c_.documento})
        control->setEnabled(false);
}

void ChequeKeyBlock::chequeList(SearchRoute route)
{
    // Only the button needs this test: Enter comes from the number box, whose GotFocus has already
    // sent the clerk back if the account was empty.
    if (route == SearchRoute::Button && c_.conta.text().empty()) {
        c_.conta.setFocus();
        return;
    }
    core::SelectedBankCode = c_.banco.text();
    core::SelectedBranchNumber = rt::Trim(c_.agencia.text());
    core::SelectedAccountNumber = c_.conta.text();
    // The cheque shown chosen again is no change: the screen keeps what the
    // clerk typed over it.
    std::string chosen;
    // The number counts as the one held only when showsCheque says its cheque is on the screen.
    // Otherwise an empty text goes in, so a number typed but not yet sought still leads to a
    // search when it is picked.
    const core::Listed listed = core::ChooseFromList(
        {[] { core::OpenWindow("PesquisaChequeC"); }, &core::SelectedChequeNumber,
         spec_.showsCheque && spec_.showsCheque() ? c_.cheque.text() : "", {}, {},
         // The list may hand the number back padded with blanks.
         [&chosen](const std::string& key) { chosen = rt::Trim(key); }});
    core::SelectedBankCode.clear();
    core::SelectedBranchNumber.clear();
    core::SelectedAccountNumber.clear();
    if (listed == core::Listed::Shown) {
        if (spec_.focusPastNumber)
            spec_.focusPastNumber();
        return;
    }
    // The button's list closed with no number chosen keeps the cheque shown.
    if (route == SearchRoute::Button && !chosen.empty() && spec_.clearCheque)
        spec_.clearCheque();
    // Set after clearCheque, so that the window's clearing cannot wipe the number just picked.
    if (route != SearchRoute::Button || !chosen.empty())
        c_.cheque.setText(chosen);
    if (chosen.empty()) {
        if (spec_.noneChosen)
            spec_.noneChosen(route);
        return;
    }
    search(route);
}

// Reports a missing cheque too, as an empty optional, so `found` must handle both outcomes. When
// the read itself fails, the exception passes through and `found` is not called, so a failure is
// never shown as a new cheque.
void ChequeKeyBlock::search(SearchRoute route)
{
    c_.banco.setText(BankCode(c_.banco.text()));
    const std::optional<StoredCheque> row = ReadCheque(typedKey());
    if (spec_.found)
        spec_.found(row, route);
}

}  // namespace cheques
