// The typing of a transfer: the code box, the companies, the responsible
// user, the direction, the product boxes, the quantity, the item list and
// the clock label. Nothing here writes a table.
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/QuantityBox.h"
#include "core/WindowRegistry.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Types.h"
#include "products/FrmTransferencia.h"
#include "products/PesquisaEmpresa.h"
#include "products/PesquisaProdutoEstoque.h"
#include "products/PesquisaTransferencia.h"
#include "products/TransferHandover.h"

namespace products {

namespace {

// A null column comes back as an empty string, so a missing value can go straight into a box or a
// caption.
std::string text(const db::Recordset& rs, const char* field)
{
    const rt::Value v = rs.field(field);
    return v.isNull() ? std::string() : v.toText();
}

// Enter passes as well, because the key handlers test for it after this check; refusing it here
// would stop it from ever confirming a box.
bool digitOrBack(int keyAscii)
{
    return (keyAscii >= '0' && keyAscii <= '9') || keyAscii == ui::Key::Back || keyAscii == ui::Key::Enter;
}

// A whole number shown with grouping ("1.250") read back.
double shown(const std::string& text)
{
    // Points go first as grouping, then a comma becomes the decimal point that Val reads: "1.250"
    // gives 1250 and "1.250,5" gives 1250.5. Swapping the two replacements would delete the
    // decimal mark too.
    return rt::Val(rt::Replace(rt::Replace(text, ".", ""), ",", "."));
}

// An empty box stays empty instead of being formatted as a number.
std::string grouped(const std::string& text)
{
    return text.empty() ? text : rt::Format(rt::Value(text), "###,##0");
}

// Callers that ask a question read the clerk's answer from core::MessageAnswer right after this
// returns.
void say(int style, const std::string& message)
{
    core::ShowMessage(static_cast<std::int16_t>(style), message);
}

// Used both by the quantity rule and by quantityEnter's own refusal, so the clerk reads the same
// words either way.
constexpr const char* EmptyOrZero = "Por favor, digite um valor diferente de vazio e maior que zero.";
// The item line keeps seven columns for the quantity ("999.999"): a longer
// one would be stored cut and move another quantity than the one typed.
constexpr core::QuantityBoxRule QuantityRule{6, false, EmptyOrZero};

}  // namespace

// Used by the GotFocus handlers to keep the filling order. Sending the focus back runs that box's
// own GotFocus, so the focus can walk back several steps: with everything empty, a click on the
// quantity goes to the name, then the responsible user, the destination, and ends at the origin.
bool FrmTransferencia::admits(ui::TextBox& box, ui::TextBox& before)
{
    if (before.text().empty()) {
        before.setFocus();
        return false;
    }
    core::PaintFocused(box);
    return true;
}

void FrmTransferencia::wireEntry()
{
    for (ui::TextBox* box : {&TxtControle, &TxtDe, &TxtPara, &TxtResponsavel, &TxtCodigo, &TxtNome, &TxtQuantidade})
        box->LostFocus = [box] { core::PaintNormal(*box); };

    TxtControle.setHint("Código de controle da transferência.");
    TxtDe.setHint("Digite aqui a empresa do estoque de origem.");
    TxtPara.setHint("Digite aqui a empresa do estoque de destino.");
    LblDataHora.setHint("Data e hora de processamento da transferência.");
    TxtResponsavel.setHint("Digite aqui o nome do usuário responsável pela transferência.");
    OptSaida.setHint("Executa saida de produtos do estoque.");
    OptEntrada.setHint("Executa entrada de produtos do estoque.");
    TxtCodigo.setHint("Digite o código do Produto.");
    TxtNome.setHint("Digite aqui a descrição do produto.");
    LblQuantidade.setHint("Descrição da quantidade atual em estoque.");
    TxtQuantidade.setHint("Digite aqui a quantidade que será transferida de estoque.");
    // The limits follow the columns of the item line: x below 1030 is the code, 1030 to 5444 the
    // description, and from 5445 on the quantity.
    LstProdutos.MouseMove = [this](int, int, int x, int) {
        Mensagem.setCaption(x < 1030   ? "Listagem de produtos para transferência. Código do produto."
                            : x < 5445 ? "Listagem de produtos para transferência. Descrição do produto."
                                       : "Listagem de produtos para transferência. Quantidade a transferir.");
    };

    // The transfer code.
    TxtControle.GotFocus = [this] {
        core::PaintFocused(TxtControle);
        // A number is proposed only while a new transfer is being typed; when a stored one is
        // shown its own number has to stay in the box.
        if (newMode())
            safe([this] {
                TxtControle.setText(proposed_.propose(rt::Format(rt::Value(NextTransferCode()), "000000")));
            });
        // With the whole number selected, the first digit typed replaces the proposal instead of
        // being added to it.
        TxtControle.selectAll();
    };
    // Setting the key to 0 swallows it. Enter is swallowed too, before its work starts, so the box
    // itself never handles it.
    TxtControle.KeyPress = [this](int& keyAscii) {
        if (!digitOrBack(keyAscii)) {
            keyAscii = 0;
            return;
        }
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safe([this] { controleEnter(); });
        }
    };
    TxtControle.Change = [this] { controleChange(); };
    proposed_.watch(TxtControle);
    TxtControle.LostFocus = [this] {
        core::PaintNormal(TxtControle);
        safe([this] { controleLostFocus(); });
    };

    // The companies.
    for (auto [box, description, next] : {std::tuple{&TxtDe, &LblDescEmpresaDe, static_cast<ui::Control*>(&TxtPara)},
                                          {&TxtPara, &LblDescEmpresaPara, &TxtResponsavel}}) {
        // Text that is not a number empties the whole box. The text is then read again, so the
        // company name below goes in the same pass and never stands beside an empty code.
        box->Change = [box, description] {
            if (!box->text().empty() && !rt::IsNumeric(box->text()))
                box->setText("");
            if (box->text().empty())
                description->setCaption("");
        };
        box->KeyPress = [this, box, description, next](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                safe([this, box, description, next] { companyEnter(*box, *description, *next); });
            }
        };
        box->LostFocus = [this, box, description] {
            core::PaintNormal(*box);
            safe([this, box, description] { companyLostFocus(*box, *description); });
        };
    }
    // The origin is the first box of the chain after the number, so it takes the focus without a
    // check on another box.
    TxtDe.GotFocus = [this] { core::PaintFocused(TxtDe); };
    TxtPara.GotFocus = [this] { admits(TxtPara, TxtDe); };

    // The responsible user.
    TxtResponsavel.GotFocus = [this] { admits(TxtResponsavel, TxtPara); };
    TxtResponsavel.Change = [this] { userCompletion_.complete(); };
    TxtResponsavel.KeyPress = [this](int& keyAscii) {
        // Only a leading space is refused, since names may hold spaces further on.
        if (keyAscii == ' ' && TxtResponsavel.text().empty())
            keyAscii = 0;
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safe([this] { responsibleEnter(); });
        }
    };
    TxtResponsavel.LostFocus = [this] {
        core::PaintNormal(TxtResponsavel);
        safe([this] { responsibleLostFocus(); });
    };

    // Enter on either direction goes on to the product code, as it does from box to box.
    for (ui::OptionButton* option : {&OptSaida, &OptEntrada}) {
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii == ui::Key::Enter) {
                keyAscii = 0;
                TxtCodigo.setFocus();
            }
        };
    }

    // Correction decides when an unfinished change to a called-back item must be settled; these
    // callbacks give it this window's part: the held code, whether the quantity differs, the
    // question, putting the item back, dropping it, finding its line and taking a copy of the row.
    // Putting it back goes through quantityEnter(true), so the same checks apply as for typed
    // input but no second question is asked.
    Correction.wire({[this] { return heldCode_; }, [this] { return quantityCorrected(); },
                     [this] {
                         return "Atenção!!! A alteração do produto " + heldCode_ +
                                " ainda não foi incluída na transferência. Deseja incluí-la?";
                     },
                     [this] { return Correction.takeAsEntered([this] { return quantityEnter(true); }); },
                     [this] { dropHeld(); }, [this] { return heldLine(); }, [this] { return keepRow(); }},
                    {&TxtCodigo, &LstProdutos,
                     [this](const std::string& line) {
                         // Name and stock are taken from the line's own text, not from the tables.
                         TxtNome.setText(lineDescription(line));
                         LblQuantidade.setCaption(lineStock(line));
                     },
                     &SuppressTypeAhead});
    // The product.
    TxtCodigo.GotFocus = [this] { admits(TxtCodigo, TxtResponsavel); };
    TxtCodigo.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ' ' && TxtCodigo.text().empty()) {
            keyAscii = 0;
            return;
        }
        // Letters are turned into capitals as they are typed: 'b' (98) less 32 becomes 'B' (66).
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safe([this] { codeEnter(); });
        }
    };
    // Emptied over a called-back line: a correction waiting there keeps the
    // row's figures for its question; a line not corrected goes.
    TxtCodigo.Change = [this] {
        // Emptying the name runs TxtNome.Change, which in turn empties the stock and the quantity.
        // Other methods rely on this chain when they clear only the code.
        if (TxtCodigo.text().empty() && !Correction.keepsRowEmptied())
            TxtNome.setText("");
    };
    TxtCodigo.LostFocus = [this] {
        core::PaintNormal(TxtCodigo);
        safe([this] { codeLostFocus(); });
    };
    TxtNome.GotFocus = [this] { admits(TxtNome, TxtResponsavel); };
    TxtNome.Change = [this] {
        nameCompletion_.complete();
        // The code, stock and quantity belong to the named product, so they go with the name
        // unless a waiting correction still needs them.
        if (TxtNome.text().empty() && !Correction.keepsRowEmptied()) {
            TxtCodigo.setText("");
            LblQuantidade.setCaption("");
            TxtQuantidade.setText("");
        }
    };
    TxtNome.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            safe([this] { nameEnter(); });
        }
    };
    TxtNome.LostFocus = [this] {
        core::PaintNormal(TxtNome);
        safe([this] { nameLostFocus(); });
    };

    // After the boxes' own key steps, which may swallow the key.
    Correction.guardItemBoxes({&TxtCodigo, &TxtNome});

    // The quantity.
    TxtQuantidade.GotFocus = [this] { admits(TxtQuantidade, TxtNome); };
    TxtQuantidade.KeyPress = [this](int& keyAscii) {
        if (!digitOrBack(keyAscii)) {
            keyAscii = 0;
            return;
        }
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            quantityEnter();
        }
    };
    TxtQuantidade.Change = [this] {
        // Key filtering does not cover pasted text, so a paste that is not a number is emptied
        // here.
        if (!TxtQuantidade.text().empty() && !rt::IsNumeric(TxtQuantidade.text()))
            TxtQuantidade.setText("");
    };
    // Only a quantity the rule takes is grouped: grouping would round a
    // pasted fraction into another quantity before Enter judges it.
    TxtQuantidade.LostFocus = [this] {
        core::PaintNormal(TxtQuantidade);
        if (core::ReadQuantityText(TxtQuantidade.text(), QuantityRule).verdict == core::MoneyVerdict::Kept)
            TxtQuantidade.setText(grouped(TxtQuantidade.text()));
    };

    // The item list.
    LstProdutos.Click = [this] { safe([this] { listClick(); }); };
    LstProdutos.DblClick = [this] { listRemove(); };
    LstProdutos.KeyPress = [this](int& keyAscii) {
        if (keyAscii == ui::Key::Enter) {
            keyAscii = 0;
            listRemove();
        }
    };

    TmrDataHora.Tick = [this] {
        // The format stops at minutes, so the caption is rewritten only when the minute changes.
        // While a stored transfer is shown the clock leaves the label alone, and the date shown
        // with it stays.
        const std::string shownNow = rt::Format(rt::Value(rt::clock().now()), "dd/mm/yyyy hh:mm");
        if (shownNow != LblDataHora.caption() && newMode())
            LblDataHora.setCaption(shownNow);
    };
}

// --- The transfer code -------------------------------------------------------------

void FrmTransferencia::controleChange()
{
    if (renumbering_)
        return;
    // A filled origin means a transfer is already on the screen; its number cannot change under
    // it, so an edit of the number clears the transfer.
    if (!TxtDe.text().empty()) {
        ClearTransfer();
        return;
    }
    if (!TxtControle.text().empty() && !rt::IsNumeric(TxtControle.text()))
        TxtControle.setText("");
}

// Finds out whether the number is stored and only moves the focus. Leaving the box then runs
// controleLostFocus, which loads a stored transfer or corrects the number of a new one.
void FrmTransferencia::controleEnter()
{
    if (TxtControle.text().empty()) {
        // Emptied before the search opens, so that closing it without a choice is read as empty
        // and not as an earlier choice.
        SelectedTransferCode.clear();
        ui::form<PesquisaTransferencia>().show(ui::Modal);
        const std::string number = SelectedTransferCode;
        SelectedTransferCode.clear();
        if (number.empty())
            return;
        Transferencia_.setIndex("Transferencia1");
        Transferencia_.seek("=", {rt::Value(number)});
        if (Transferencia_.noMatch()) {
            TxtDe.setFocus();
            return;
        }
        TxtControle.setText(number);
        // Moving the focus away is what gets the chosen transfer shown, through controleLostFocus.
        CmdLimpar.setFocus();
        return;
    }
    // Stored numbers are looked up in six digits, the form the proposals have: "42" becomes
    // "000042".
    TxtControle.setText(rt::Format(rt::Value(TxtControle.text()), "000000"));
    Transferencia_.setIndex("Transferencia1");
    Transferencia_.seek("=", {rt::Value(TxtControle.text())});
    if (Transferencia_.noMatch())
        TxtDe.setFocus();
    else
        CmdLimpar.setFocus();
}

// Runs however the box is left, by Enter, Tab or mouse, and settles what the number means: a
// stored transfer is shown, any other number is kept or replaced for a new one.
void FrmTransferencia::controleLostFocus()
{
    if (TxtControle.text().empty())
        return;
    TxtControle.setText(rt::Format(rt::Value(TxtControle.text()), "000000"));
    Transferencia_.setIndex("Transferencia1");
    Transferencia_.seek("=", {rt::Value(TxtControle.text())});
    const bool stored = !Transferencia_.noMatch();
    // The proposal stored meanwhile by another workstation is not the
    // clerk's to alter: the new transfer takes the next code.
    if (stored && !proposed_.standing(TxtControle.text())) {
        MostraDados();
        return;
    }
    // A number past the next free one is pulled back so that no gap opens. With 43 next, 000050
    // becomes 000043, while 000043 itself and an unused lower number such as 000020 stay.
    const long long next = NextTransferCode();
    if (stored || rt::Val(TxtControle.text()) > static_cast<double>(next))
        TxtControle.setText(proposed_.propose(rt::Format(rt::Value(next), "000000")));
}

// --- Companies and the responsible user ---------------------------------------------------

void FrmTransferencia::companyEnter(ui::TextBox& box, ui::Label& description, ui::Control& next)
{
    if (box.text().empty()) {
        core::SelectedCompanyCode.clear();
        ui::form<PesquisaEmpresa>().show(ui::Modal);
        const std::string code = core::SelectedCompanyCode;
        core::SelectedCompanyCode.clear();
        // Closing the search without a choice, or a code that is not found, leaves the box empty
        // and the focus where it was.
        if (code.empty() || !seekCompany(code))
            return;
        box.setText(code);
        description.setCaption(text(Empresa_, "Abreviacao"));
        next.setFocus();
        return;
    }
    // Companies are looked up by three digits, so "7" becomes "007" before the seek.
    box.setText(rt::Format(rt::Value(box.text()), "000"));
    if (!seekCompany(box.text())) {
        say(16, "ATENÇÃO!!! Esta empresa não está cadastrada.");
        // Emptying the box also clears the company name through its Change handler.
        box.setText("");
        return;
    }
    description.setCaption(text(Empresa_, "Abreviacao"));
    next.setFocus();
}

// Repeats the check of companyEnter for a box left by Tab or mouse. An empty box may be left here,
// since the boxes further on send the focus back to it.
void FrmTransferencia::companyLostFocus(ui::TextBox& box, ui::Label& description)
{
    if (box.text().empty())
        return;
    box.setText(rt::Format(rt::Value(box.text()), "000"));
    if (seekCompany(box.text())) {
        description.setCaption(text(Empresa_, "Abreviacao"));
        return;
    }
    say(16, "ATENÇÃO!!! Esta empresa não está cadastrada.");
    box.setText("");
    // The focus has already moved on, so it is called back to the box that was refused.
    box.setFocus();
}

// Enter on an empty box opens the choice of a user; a typed name must be found before the focus
// goes on to the direction.
void FrmTransferencia::responsibleEnter()
{
    if (TxtResponsavel.text().empty()) {
        pickResponsible();
        return;
    }
    if (!seekUser(TxtResponsavel.text())) {
        say(16, "Atenção!!! Usuário não cadastrado.");
        TxtResponsavel.setText("");
        return;
    }
    direction().setFocus();
}

// An empty name is let go without a message, because admits brings the focus back when a product
// box is entered.
void FrmTransferencia::responsibleLostFocus()
{
    if (TxtResponsavel.text().empty() || seekUser(TxtResponsavel.text()))
        return;
    say(16, "Atenção!!! Usuário não cadastrado.");
    TxtResponsavel.setText("");
    TxtResponsavel.setFocus();
}

// --- The product -----------------------------------------------------------------------------

void FrmTransferencia::showStock(bool moveFocus)
{
    // The flag keeps the name completion from treating text set by the program as typing. It must
    // return to 0 right after, or the clerk's own typing would no longer be completed.
    SuppressTypeAhead = 1;
    TxtNome.setText(text(EstoqueAtual_, "Produto"));
    SuppressTypeAhead = 0;
    // Name and stock come from the row EstoqueAtual_ stands on, so a successful seek has to come
    // before this call.
    LblQuantidade.setCaption(rt::Format(EstoqueAtual_.field("Atual"), "##,##0"));
    if (!moveFocus)
        return;
    // An exit needs stock to take from, while an entry may start from zero. With "0" shown, an
    // entry goes to the quantity and an exit to the clear button.
    if (shown(LblQuantidade.caption()) > 0 || OptEntrada.value())
        TxtQuantidade.setFocus();
    else
        CmdLimpar.setFocus();
}

// Looks the typed code up and moves on to the next useful box. An empty code hands over to the
// name, where the product can be searched for.
void FrmTransferencia::codeEnter()
{
    // Must come first: the lookup overwrites the row, and with it a correction not yet put into
    // its line.
    if (!Correction.settleBeforeReplacing(TxtCodigo))
        return;
    if (TxtCodigo.text().empty()) {
        TxtNome.setFocus();
        return;
    }
    // Item lines hold the code in eight columns, and the padded form lets the same product be
    // found again: "123" becomes "00000123".
    TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!seekStock(TxtCodigo.text())) {
        say(64, "Este produto não está cadastrado ou foi dado sua entrada no estoque.");
        TxtCodigo.setText("");
        return;
    }
    showStock(true);
}

// Does the same lookup as codeEnter but leaves the focus alone, since the clerk is already on the
// way to another box.
void FrmTransferencia::codeLostFocus()
{
    if (!Correction.settleBeforeReplacing(TxtCodigo))
        return;
    if (TxtCodigo.text().empty())
        return;
    TxtCodigo.setText(rt::Format(rt::Value(TxtCodigo.text()), "00000000"));
    if (!seekStock(TxtCodigo.text())) {
        say(64, "Este produto não está cadastrado ou foi dado sua entrada no estoque.");
        TxtCodigo.setText("");
        return;
    }
    showStock(false);
    // Only an exit is stopped for lack of stock; emptying the code clears the rest of the row and
    // the focus comes back for another product.
    if (OptSaida.value() && shown(LblQuantidade.caption()) <= 0) {
        say(16, "Atenção!!! Não existe estoque para este produto.");
        TxtCodigo.setText("");
        TxtCodigo.setFocus();
    }
}

void FrmTransferencia::nameEnter()
{
    if (!Correction.settleBeforeReplacing(TxtNome))
        return;
    // A name already there is not looked up here; moving the focus away runs nameLostFocus, which
    // does it.
    if (!TxtNome.text().empty()) {
        TxtQuantidade.setFocus();
        return;
    }
    core::SelectedProductCode.clear();
    // An exit chooses from the stock search, an entry from the general product search. Both leave
    // their choice in SelectedProductCode, which is read as soon as the window returns.
    if (OptSaida.value())
        ui::form<PesquisaProdutoEstoque>().show(ui::Modal);
    else
        core::OpenWindow("PesquisaProduto");
    const std::string code = core::SelectedProductCode;
    core::SelectedProductCode.clear();
    // No product chosen is taken as the end of the items, so the focus goes to the button that
    // saves.
    if (code.empty()) {
        CmdBaixar.setFocus();
        return;
    }
    if (!seekStock(code))
        return;
    TxtCodigo.setText(code);
    showStock(true);
}

// Finds the product by its name and fills in the code and the stock, the reverse of codeLostFocus.
void FrmTransferencia::nameLostFocus()
{
    if (!Correction.settleBeforeReplacing(TxtNome))
        return;
    if (TxtNome.text().empty())
        return;
    // The seek by name needs another index. Each way out of this method puts EstoqueAtual1 back,
    // so that later seeks by code do not run on names.
    EstoqueAtual_.setIndex("EstoqueAtual2");
    EstoqueAtual_.seek("=", {rt::Value(TxtNome.text())});
    const bool found = !EstoqueAtual_.noMatch();
    if (!found) {
        EstoqueAtual_.setIndex("EstoqueAtual1");
        say(16, "Este produto não está cadastrado ou foi não dado sua entrada no estoque.");
        TxtNome.setText("");
        TxtNome.setFocus();
        return;
    }
    const std::string code = text(EstoqueAtual_, "Codigo");
    TxtCodigo.setText(code.empty() ? code : rt::Format(rt::Value(code), "00000000"));
    // Stock and code are read while the row found by name is still current, before the index
    // changes back.
    LblQuantidade.setCaption(rt::Format(EstoqueAtual_.field("Atual"), "##,##0"));
    EstoqueAtual_.setIndex("EstoqueAtual1");
    if (OptSaida.value() && shown(LblQuantidade.caption()) <= 0) {
        say(16, "Atenção!!! Não existe estoque para este produto.");
        TxtNome.setText("");
        TxtNome.setFocus();
    }
}

// --- Quantity and item lines ----------------------------------------------------------------------

bool FrmTransferencia::quantityEnter(bool asked)
{
    // A pasted sign, fraction or width is refused before the text is
    // grouped, which would round a fraction away.
    const core::MoneyVerdict verdict = core::ConfirmQuantityBox(TxtQuantidade, QuantityRule);
    // Nothing more is said or cleared here: the box check has already dealt with the refused text.
    if (verdict == core::MoneyVerdict::Refused)
        return false;
    // A correction refused keeps what the clerk typed, for mending.
    const auto refuse = [this, asked](const char* message) {
        say(64, message);
        if (asked)
            TxtQuantidade.setFocus();
        else
            TxtQuantidade.setText("");
        return false;
    };
    if (verdict != core::MoneyVerdict::Kept)
        return refuse(EmptyOrZero);
    TxtQuantidade.setText(grouped(TxtQuantidade.text()));
    // An exit may take at most the stock shown: with "1.000" in stock, "1.250" is refused and
    // "1.000" passes. An entry has no such limit.
    if (OptSaida.value() && shown(TxtQuantidade.text()) > shown(LblQuantidade.caption()))
        return refuse("Por favor, digite uma quantidade menor ou igual a do estoque atual.");
    // A product has one line at most: when it is already listed, its line is replaced and the
    // quantities are not added together.
    const int existing = FindLine();
    if (!asked) {
        say(36, existing < 0 ? "Deseja incluir este produto nesta transferência?"
                             : "Deseja alterar a quantidade deste produto nesta transferência?");
        // Only the answer 6 goes on; with another one the list stays as it is and the quantity is
        // selected for retyping.
        if (core::MessageAnswer != 6) {
            TxtQuantidade.selectAll();
            return false;
        }
    }
    const std::string line =
        itemLine(TxtCodigo.text(), TxtNome.text(), TxtQuantidade.text(), LblQuantidade.caption());
    if (existing < 0)
        LstProdutos.addItem(line);
    else
        LstProdutos.setList(existing, line);
    // The held code goes before the boxes are emptied. An empty quantity counts as a correction
    // while a line is held, so the other order would make the item just put in look unfinished.
    heldCode_.clear();
    // The name and the stock go with the code through the Change handlers.
    TxtCodigo.setText("");
    TxtQuantidade.setText("");
    TxtCodigo.setFocus();
    return true;
}

// Calls a listed item back into the row for a new quantity; the line itself stays in the list
// until quantityEnter replaces it.
void FrmTransferencia::listClick()
{
    const int i = LstProdutos.listIndex();
    if (i < 0)
        return;
    // An unfinished correction of another item is settled first, since filling the row would
    // overwrite it.
    if (!Correction.settleBeforeCalling(LstProdutos, i, lineCode(LstProdutos.list(i))))
        return;
    // The line held chosen again: the row keeps what the clerk typed over it.
    if (Correction.pending() && lineCode(LstProdutos.list(i)) == heldCode_)
        return;
    // The line is read only now, because settling a correction may have changed the list.
    const std::string line = LstProdutos.list(i);
    const std::string code = lineCode(line);
    TxtCodigo.setText(code);
    Produto_.seek("=", {rt::Value(code)});
    SuppressTypeAhead = 1;
    // The product table gives the full name, where the line keeps only 40 columns of it; the
    // line's text serves when the product is no longer found.
    TxtNome.setText(Produto_.noMatch() ? lineDescription(line) : text(Produto_, "Produto"));
    SuppressTypeAhead = 0;
    // This is the stock as it was when the line was made; it is not read again from the table.
    LblQuantidade.setCaption(lineStock(line));
    TxtQuantidade.setText(lineQuantity(line));
    // Marked as held once the row matches the line, so that quantityCorrected starts out false for
    // it.
    heldCode_ = code;
}

// Searches by code instead of keeping a position, since removing a line moves the ones after it.
// Gives -1 when nothing is held or the held line is gone.
int FrmTransferencia::heldLine() const
{
    if (heldCode_.empty())
        return -1;
    for (int i = 0; i < LstProdutos.listCount(); ++i)
        if (lineCode(LstProdutos.list(i)) == heldCode_)
            return i;
    return -1;
}

bool FrmTransferencia::quantityCorrected() const
{
    // A stored transfer shown is read, not corrected.
    const int at = heldLine();
    if (!newMode() || at < 0)
        return false;
    // An emptied quantity counts as changed. Otherwise numbers are compared, not text, so "1250"
    // over a line with "1.250" is no correction, while "1300" is one.
    return rt::Trim(TxtQuantidade.text()).empty() ||
           shown(TxtQuantidade.text()) != shown(lineQuantity(LstProdutos.list(at)));
}

// Takes copies of the row and the held line now and returns the function that puts them back, so
// it still works after the boxes have been cleared.
std::function<void()> FrmTransferencia::keepRow()
{
    const int at = heldLine();
    const std::string line = at >= 0 ? LstProdutos.list(at) : std::string();
    return [this, at, line, held = heldCode_, code = TxtCodigo.text(), name = TxtNome.text(),
            stock = LblQuantidade.caption(), quantity = TxtQuantidade.text()] {
        // The line goes back to the position it had, which is checked because the list may have
        // become shorter in the meantime.
        if (at >= 0 && at < LstProdutos.listCount())
            LstProdutos.setList(at, line);
        heldCode_ = held;
        TxtCodigo.setText(code);
        SuppressTypeAhead = 1;
        TxtNome.setText(name);
        SuppressTypeAhead = 0;
        // Stock and quantity are restored after the name, because an empty name clears both
        // through its Change handler.
        LblQuantidade.setCaption(stock);
        TxtQuantidade.setText(quantity);
    };
}

// Gives up the correction without touching the list. The held code goes first, so that emptying
// the boxes is not taken for a change to the line.
void FrmTransferencia::dropHeld()
{
    heldCode_.clear();
    TxtCodigo.setText("");
    TxtNome.setText("");
    LblQuantidade.setCaption("");
    TxtQuantidade.setText("");
}

// Works only on a transfer being typed; the items of a stored one cannot be taken out one by one.
void FrmTransferencia::listRemove()
{
    const int i = LstProdutos.listIndex();
    if (!newMode() || i < 0)
        return;
    say(36, "Deseja excluir este produto desta transferência?");
    if (core::MessageAnswer != 6)
        return;
    LstProdutos.removeItem(i);
    // The row may still show the removed item, so it is no longer held and the boxes are emptied,
    // ready for the next product.
    heldCode_.clear();
    TxtCodigo.setText("");
    TxtQuantidade.setText("");
    TxtCodigo.setFocus();
}

}  // namespace products
