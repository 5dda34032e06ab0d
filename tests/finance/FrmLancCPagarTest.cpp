// The payables window: its states, the display of a stored payable and of its
// latest payment, saving, altering and deleting, the payment with its
// question and cheque offer, the reversal, the account change, and the
// refusals said on the way.
#include <gtest/gtest.h>

#include "PayablesFixture.h"
#include "core/DatabaseErrors.h"
#include "core/WindowRegistry.h"
#include "finance/BankDocumentNumber.h"
#include "finance/ChequeIssue.h"
#include "finance/FrmLancCPagar.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "support/MoneyBoxCases.h"

namespace {

using finance::FrmLancCPagar;
using payablestest::day;

// Joins the stocked test shop to GoogleTest and adds the steps a clerk takes on the payables
// window. The helpers depend on each other in order: show and fill work through f, so open must
// come first, and startPayment also needs an unpaid or partly paid payable on the screen.
// storeThree writes straight to the database and needs no window.
class PayablesWindow : public payablestest::PayablesShop, public ::testing::Test {
protected:
    // Keeps the started window in f so that the other helpers can reach it. A test that opens the
    // window once per case unloads it at the end of each case, so that the next open starts from a
    // window that has shown nothing yet.
    FrmLancCPagar& open()
    {
        f = &d.start<FrmLancCPagar>();
        return *f;
    }
    // 00001 open, 00002 partly paid (40,00 of 100,00), 00003 settled with a bank part.
    void storeThree()
    {
        // savePayable stores 100,00 unless told otherwise, so the later figures follow from that:
        // 60,00 is left on 00002 after its 40,00.
        savePayable("00001");
        savePayable("00002");
        savePayable("00003");
        // The payment of 00002 is entered before that of 00003. Settlement codes follow the order
        // of entry, and a test below expects 00003 to show code 000002, so swapping the two blocks
        // would break it.
        auto part = payment("00002");
        part.other = amount("40,00");
        finance::SettlePayable(shop.database(), part);
        // Dated 6 March so that its date differs from the usual payment date. The interest raises
        // the debt to 100,00 + 5,00 = 105,00, which the cash of 50,00 and the bank part of 55,00
        // cover exactly, leaving the payable settled.
        auto whole = payment("00003", day(6, 3));
        whole.cash = amount("50,00");
        whole.bank = amount("55,00");
        whole.interest = *rt::Currency::parse("5");
        finance::SettlePayable(shop.database(), whole);
    }
    // A stored payable shown by typing its code and leaving the box.
    void show(const std::string& code)
    {
        // Clearing first drops whatever an earlier step left and puts the focus in the control
        // box. Setting the text alone reads nothing; the click into the company box makes the
        // control box lose the focus, and that is when the payable is loaded.
        d.click(f->CmdLimpar);
        f->TxtControle.setText(code);
        d.click(f->TxtEmpresa);
    }
    // A new payable typed on the screen.
    void fill(const std::string& document = "NF-77")
    {
        // The texts are set directly, without passing through the boxes, so no register lookup
        // runs and the descriptions have to be set by hand beside their codes. The supplier's
        // apostrophe also makes each save prove that quotes reach the database intact. The amount
        // uses the screen's format: 1.234,50 is stored as 1234.50.
        f->TxtEmpresa.setText("001");
        f->LblDescEmpresa.setCaption("Kesmor");
        f->TxtDocumento.setText(document);
        f->TxtTipoDoc.setText("001");
        f->LblDescTipoDoc.setCaption("Nota Fiscal");
        f->TxtFornecedor.setText("00012");
        f->LblDescFornecedor.setCaption("D'Ávila & Cia");
        f->TxTGrupo.setText("0100");
        f->LblDescGrupo.setCaption("Fornecedores");
        f->TxtEmissao.setText("01/03/2026");
        f->TxtData.setText("02/03/2026");
        f->TxtVencimento.setText("31/03/2026");
        f->TxtValor.setText("1.234,50");
        f->TxtAutoriza.setText("005");
        f->LblDescAutoriza.setCaption("Marta Lima");
        f->TxtObservacao.setText("Pedras");
    }
    // The payment section opened on the payable shown, dated and authorised.
    void startPayment()
    {
        // CmdBaixar has two roles: the first press opens the payment section and a later one pays.
        // The section has to be open before the date and authoriser are set. No amount is entered
        // here; each test adds its own.
        d.click(f->CmdBaixar);
        f->TxtPagamento.setText("05/03/2026");
        f->TxtAutorizaP.setText("007");
        f->LblDescAutorizaP.setCaption("Rui Prado");
    }

    // Null until open has run; one test relies on that to open the window only on its first pass.
    FrmLancCPagar* f = nullptr;
};

// --- States ------------------------------------------------------------------------

TEST_F(PayablesWindow, TheSixStates)
{
    storeThree();
    open();
    // One row for each state: how to reach it and what the window must then show. The six digits
    // of enabled follow the order given below, so "011100" means that Alterar, Excluir and Baixar
    // can be pressed and the others cannot.
    struct State {
        const char* name;
        std::function<void()> enter;
        int height;
        // Enabled: Gravar, Alterar, Excluir, Baixar, Extornar, MudarGrupo; shown: Gravar, Alterar.
        const char* enabled;
        const char* shown;
        // An empty text means that the caption is not checked, as in the two states with the short
        // layout.
        const char* paidCaption;
        ui::Control* focus;
        // Judged by the amount box alone, which stands for the payable's own fields: open for
        // typing while nothing has been paid, closed once a payment exists or is being entered.
        bool payableFields;
    };
    // Each row starts from a clearing, directly or through show, so the rows do not depend on one
    // another. The account change must stay last, because the caption check after the loop reads
    // the state it leaves behind.
    const State states[] = {
        {"new", [&] { d.click(f->CmdLimpar); }, 5025, "100000", "11", "", &f->TxtControle, true},
        {"open", [&] { show("00001"); }, 5025, "011100", "01", "", &f->TxtEmpresa, true},
        {"partly paid", [&] { show("00002"); }, 8610, "000111", "00", "Valor Pago....:", &f->CmdBaixar, false},
        {"settled", [&] { show("00003"); }, 8610, "000011", "00", "Valor Pago....:", &f->CmdLimpar, false},
        {"paying", [&] { show("00001"); d.click(f->CmdBaixar); }, 8610, "000100", "01", "Valor a Pagar.:",
         &f->TxtPagamento, false},
        {"account change", [&] { show("00003"); d.click(f->CmdMudarGrupo); }, 8610, "000011", "00",
         "Valor Pago....:", &f->TxTGrupo, false},
    };
    for (const State& s : states) {
        s.enter();
        SCOPED_TRACE(s.name);
        EXPECT_EQ(f->height(), s.height);
        // The six buttons are gathered into one text so that a failure shows the whole pattern at
        // once instead of a single wrong button.
        const std::string enabled = {f->CmdGravar.enabled() ? '1' : '0', f->CmdAlterar.enabled() ? '1' : '0',
                                     f->CmdExcluir.enabled() ? '1' : '0', f->CmdBaixar.enabled() ? '1' : '0',
                                     f->CmdExtornar.enabled() ? '1' : '0', f->CmdMudarGrupo.enabled() ? '1' : '0'};
        EXPECT_EQ(enabled, s.enabled);
        EXPECT_EQ(std::string({f->CmdGravar.visible() ? '1' : '0', f->CmdAlterar.visible() ? '1' : '0'}), s.shown);
        if (*s.paidCaption) {
            EXPECT_EQ(f->LblValorPago.caption(), s.paidCaption);
        }
        EXPECT_EQ(d.focused(), s.focus);
        EXPECT_EQ(f->TxtValor.enabled(), s.payableFields);
        // Of each pair, the enabled button lies in front.
        for (auto [upper, lower] : {std::pair{&f->CmdGravar, &f->CmdBaixar}, std::pair{&f->CmdAlterar, &f->CmdExtornar}})
            if (upper->enabled() || lower->enabled()) {
                // A pair with both buttons disabled is passed over, as Alterar and Extornar are on
                // a new payable: neither could satisfy the check there.
                EXPECT_TRUE(FrmLancCPagar::Front(*upper, *lower).enabled());
            }
    }
    // Still the state of the last row: after the first press the button offers to store the
    // change. This has to be read before the clearing below, which ends the account change.
    EXPECT_EQ(f->CmdMudarGrupo.caption(), "&Regravar");
    // A clearing takes the window back to its short layout with the buttons in their places.
    d.click(f->CmdLimpar);
    // The window was in its tall layout, 8610 high, just before the clearing, so these positions
    // prove that the buttons were moved back and not merely that they start out right.
    EXPECT_EQ(f->CmdAlterar.top(), 960);
    EXPECT_EQ(f->CmdFechar.top(), 3600);
    EXPECT_EQ(f->Mensagem.width(), 9555);
    // The defaults of a new payable: one instalment, not reconciled, and today as processing date,
    // which is 2 March 2026 on the test clock.
    EXPECT_EQ(f->TxtParcela.text(), "01");
    EXPECT_TRUE(f->TxtParcela.enabled());
    EXPECT_EQ(f->TxtConciliar.text(), "N");
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");
}

TEST_F(PayablesWindow, AStoredPayableShowsItsTotalsAndItsLatestPayment)
{
    storeThree();
    open();
    show("00003");
    EXPECT_EQ(f->TxtValor.text(), "100,00");
    EXPECT_EQ(f->TxtPagamento.text(), "06/03/2026");
    EXPECT_EQ(f->TxtJuros.text(), "5,00");
    EXPECT_EQ(f->TxtValorPago.text(), "105,00");
    // The total is the amount plus interest, 100,00 + 5,00 = 105,00. As 105,00 was paid, the
    // remainder is 0,00.
    EXPECT_EQ(f->TxtValorTotal.text(), "105,00");
    EXPECT_EQ(f->TxtValorRestante.text(), "0,00");
    EXPECT_EQ(f->TxtEmDinheiro.text(), "50,00");
    EXPECT_EQ(f->TxtEmBanco.text(), "55,00");
    // A form of payment that was not used shows an empty box, whereas the remainder above shows a
    // zero as "0,00".
    EXPECT_EQ(f->TxtEmCheque.text(), "");
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescBanco.caption(), "BB");
    EXPECT_EQ(f->LblDescAgencia.caption(), "Centro");
    EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    EXPECT_EQ(f->TxtHistorico.text(), "001");
    EXPECT_EQ(f->LblDescHistorico.caption(), "Cheque Emitido");
    EXPECT_EQ(f->TxtDocumentoP.text(), "DOC1");
    EXPECT_EQ(f->TxtConciliar.text(), "N");
    EXPECT_EQ(f->LblDescAutorizaP.caption(), "Rui Prado");
    // The second settlement entered by storeThree. The code identifies the payment on the screen,
    // which is the one a reversal would take back.
    EXPECT_EQ(f->LatestSettlementCode, "000002");
    EXPECT_FALSE(f->TxtEmNota.visible());
    EXPECT_FALSE(f->TxtObservacaoOutros.visible());
    // A partly paid payable without a bank part: empty bank boxes, no flag.
    show("00002");
    // The boxes held the bank details of 00003 a moment ago, so finding them empty shows that
    // nothing is carried over from one payable to the next.
    EXPECT_EQ(f->TxtBanco.text(), "");
    EXPECT_EQ(f->LblDescBanco.caption(), "");
    EXPECT_EQ(f->TxtConciliar.text(), "");
    EXPECT_EQ(f->TxtValorAtual.text(), "60,00");
    EXPECT_EQ(f->TxtEmOutros.text(), "40,00");
}

// --- Saving, altering, deleting ---------------------------------------------------------

TEST_F(PayablesWindow, ANewPayableIsSavedWithItsOpeningEntryAndTheScreenCleared)
{
    open();
    // With no payable stored, the window proposes the first control number, padded to five digits.
    EXPECT_EQ(f->TxtControle.text(), "00001");
    fill();
    d.click(f->CmdGravar);
    EXPECT_TRUE(d.messages().empty());
    // shop.rows gives each row as one text with its columns joined by "|". The amounts go through
    // printf so that the comparison does not depend on how SQLite writes a real number. The full
    // amount is still open and the single instalment is stored as "01".
    EXPECT_EQ(shop.rows("SELECT Controle, Documento, DescFornecedor, printf('%.2f', Valor), printf('%.2f', "
                        "ValorAtual), substr(Processamento, 1, 10), Baixado, QuantidadeParcelas FROM ContaPagar"),
              (std::vector<std::string>{"00001|NF-77|D'Ávila & Cia|1234.50|1234.50|2026-03-02|N|01"}));
    // The save writes two tables: besides the payable, the supplier's ledger gets an entry with
    // history 020 that points back to the payable through CodigoVenda. Later tests count on this
    // pair staying in step.
    EXPECT_EQ(shop.rows("SELECT Codigo2, Historico, CodigoVenda FROM LancFornecedor"),
              (std::vector<std::string>{"500001|020|00001"}));
    EXPECT_EQ(d.focused(), &f->TxtControle);
    // The next free number is proposed at once, so the clerk can go on with another payable
    // without clearing the screen.
    EXPECT_EQ(f->TxtControle.text(), "00002");
    EXPECT_EQ(f->TxtDocumento.text(), "");
}

TEST_F(PayablesWindow, EachEmptyFieldIsNamedInTurn)
{
    open();
    // Each case empties one field, with the message and the focus expected for it. A date box
    // counts as empty when only its mask "__/__/____" is left, and the amount when it reads
    // "0,00".
    const struct {
        std::function<void()> empty;
        const char* message;
        ui::Control* focus;
    } cases[] = {
        {[&] { f->TxtEmpresa.setText(""); }, "O campo referente à empresa não deve ficar vazio.", &f->TxtEmpresa},
        {[&] { f->TxtDocumento.setText(""); }, "O campo referente ao número do documento não deve ficar vazio.",
         &f->TxtDocumento},
        {[&] { f->TxtTipoDoc.setText(""); }, "O campo referente ao tipo de documento não deve ficar vazio.",
         &f->TxtTipoDoc},
        {[&] { f->TxtFornecedor.setText(""); }, "O campo referente ao fornecedor não deve ficar vazio.",
         &f->TxtFornecedor},
        {[&] { f->TxTGrupo.setText(""); }, "O campo referente ao grupo não deve ficar vazio.", &f->TxTGrupo},
        {[&] { f->TxtEmissao.setText("__/__/____"); },
         "O campo referente à data de emissão do documento não deve ficar vazio.", &f->TxtEmissao},
        {[&] { f->TxtData.setText("__/__/____"); }, "O campo referente à data de processamento não deve ficar vazio.",
         &f->TxtData},
        {[&] { f->TxtVencimento.setText("__/__/____"); },
         "O campo referente à data de vencimento não deve ficar vazio.", &f->TxtVencimento},
        {[&] { f->TxtValor.setText("0,00"); }, "O campo referente ao valor não pode ser zerado.", &f->TxtValor},
        {[&] { f->TxtAutoriza.setText(""); }, "O campo referente ao autorizador da compra não deve ficar vazio.",
         &f->TxtAutoriza},
    };
    for (const auto& c : cases) {
        // Filling again restores the field emptied by the case before. Without it the empty fields
        // would pile up and the first one would be named in each later case.
        fill();
        c.empty();
        d.click(f->CmdGravar);
        EXPECT_EQ(d.lastMessage().text, c.message);
        EXPECT_EQ(d.lastMessage().style, 64);
        EXPECT_EQ(d.focused(), c.focus) << c.message;
    }
    // None of the refused saves may have stored a row, not even the last one, where nine of the
    // ten fields were good.
    EXPECT_TRUE(shop.rows("SELECT * FROM ContaPagar").empty());
}

TEST_F(PayablesWindow, ADocumentStoredForTheSupplierShowsThatPayable)
{
    savePayable("00001");
    open();
    // savePayable gives 00001 the document NF00001. Number and type are both set before the
    // supplier is visited, because the search needs all three and the supplier box sends the clerk
    // back while the type is empty.
    f->TxtDocumento.setText("NF00001");
    f->TxtTipoDoc.setText("001");
    d.click(f->TxtFornecedor);
    f->TxtFornecedor.setText("12");
    // Leaving the supplier box completes 12 to 00012 and then looks for the document. The match
    // replaces the half-typed payable with the stored one; Gravar is hidden because a stored
    // payable is altered, not saved as new.
    d.click(f->TxTGrupo);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Este número de documento para este fornecedor já se encontra cadastrado em nossos arquivos.");
    EXPECT_EQ(f->TxtControle.text(), "00001");
    EXPECT_FALSE(f->CmdGravar.visible());
    // Another type of the same document: no warning.
    d.click(f->CmdLimpar);
    // The warning from the first half is still in the list, so the second half compares the count
    // and not the last message.
    const auto said = d.messages().size();
    f->TxtDocumento.setText("NF00001");
    f->TxtTipoDoc.setText("002");
    d.click(f->TxtFornecedor);
    f->TxtFornecedor.setText("12");
    d.click(f->TxTGrupo);
    EXPECT_EQ(d.messages().size(), said);
    EXPECT_EQ(f->LblDescFornecedor.caption(), "D'Ávila & Cia");
}

TEST_F(PayablesWindow, AlterationAndDeletion)
{
    savePayable("00001");
    open();
    show("00001");
    // Only the amount changes. Nothing has been paid, so the open amount follows it to 80,00, and
    // the ledger entry must follow too or the supplier's balance would no longer match the
    // payable.
    f->TxtValor.setText("80,00");
    d.click(f->CmdAlterar);
    // payableRow gives, in this order, the amount, the part still open, the interest, a further
    // figure, the sum paid, the paid flag and the payment date. The middle figures and the date
    // are empty while there is no payment.
    EXPECT_EQ(payableRow("00001"), "80.00|80.00||||N|");
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM LancFornecedor"), (std::vector<std::string>{"80.00"}));
    show("00001");
    // The answer has to be set before the click, since the question appears and is answered while
    // the click is being handled.
    d.answer(ui::mb::No);
    d.click(f->CmdExcluir);
    EXPECT_EQ(d.lastMessage().text, "Elimina o registro atual?");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM ContaPagar"), (std::vector<std::string>{"1"}));
    show("00001");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExcluir);
    EXPECT_TRUE(shop.rows("SELECT * FROM ContaPagar").empty());
    // The deletion takes the ledger entry along with the payable; an entry left behind would keep
    // a debt to the supplier that no payable explains.
    EXPECT_TRUE(shop.rows("SELECT * FROM LancFornecedor").empty());
    EXPECT_EQ(d.focused(), &f->TxtControle);
}

// The control box of the payable shown, clicked and left or entered with
// Enter, does not show the payable again over a value typed: Alterar stores
// the value typed.
TEST_F(PayablesWindow, TheControlBoxVisitedKeepsTheValueTyped)
{
    // Both ways out of the control box are tried, because each could trigger a new reading of the
    // payable and wipe the 350 typed.
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "a click in and away");
        // Both tables are emptied so that 00001 can be stored afresh with 312,50 on the second
        // pass.
        shop.exec("DELETE FROM ContaPagar");
        shop.exec("DELETE FROM LancFornecedor");
        savePayable("00001", "312,50");
        open();
        // Ctrl+A selects the proposed number, so that the 1 replaces it instead of being added to
        // it. The Enter sent by "\n" completes the code and loads the payable.
        d.click(f->TxtControle);
        d.press('A', ui::Mod::Ctrl);
        d.type("1\n");
        ASSERT_EQ(f->TxtValor.text(), "312,50");
        d.click(f->TxtValor);
        d.press('A', ui::Mod::Ctrl);
        d.type("350");
        d.click(f->TxtControle);
        if (enter)
            d.press(ui::Key::Enter);
        else
            d.click(f->TxtValor);
        // Only the first three characters are compared, so the check holds whether or not the box
        // has already put the amount into its "350,00" form.
        EXPECT_EQ(f->TxtValor.text().substr(0, 3), "350");
        d.click(f->CmdAlterar);
        EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor) FROM ContaPagar"), std::vector<std::string>{"350.00"});
        EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
        f->unload();
    }
}

TEST_F(PayablesWindow, AUsedBankDocumentIsRefusedAndEmptiedOnlyWhileTheBoxIsOpen)
{
    // Puts document 0503 on account 5555-5 of branch 1234 at bank 001, the account that the
    // payment section proposes for the company. The document typed below therefore meets one
    // already used on that same account.
    shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Valor, Conciliacao) "
              "VALUES ('001', '1234', '5555-5', '001', '0503', 10, 'N')");
    savePayable("00001");
    open();
    show("00001");
    startPayment();
    f->TxtHistorico.setText("001");
    f->TxtDocumentoP.setText("0503");
    f->CheckBankDocumentNumber();
    EXPECT_EQ(d.lastMessage().text, finance::BankDocumentUsedText);
    EXPECT_EQ(d.lastMessage().style, 16);
    EXPECT_EQ(f->TxtDocumentoP.text(), "");
    // The refusal emptied the box, so the number is set again before the payment fields are
    // closed. With the fields closed, the check must leave the number as it is: a stored payment
    // shown on the screen carries a document that is naturally in use already.
    f->TxtDocumentoP.setText("0503");
    f->EnablePaymentFields(false);
    f->CheckBankDocumentNumber();
    EXPECT_EQ(f->TxtDocumentoP.text(), "0503");
    const auto said = d.messages().size();
    // An empty document is not looked up, so the check passes without a word.
    f->TxtDocumentoP.setText("");
    f->CheckBankDocumentNumber();
    EXPECT_EQ(d.messages().size(), said);
}

// --- Payment ----------------------------------------------------------------------------

TEST_F(PayablesWindow, APaymentOpensWithTheCompanysAccountAndIsWrittenOnYes)
{
    savePayable("00001");
    open();
    show("00001");
    // The first press only opens the section and writes nothing. It proposes the company's bank
    // account, sets interest to zero and takes the remark over from the payable.
    d.click(f->CmdBaixar);
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescConta.caption(), "Kesmor Ltda");
    EXPECT_EQ(f->TxtValorTotal.text(), "100,00");
    EXPECT_EQ(f->TxtJuros.text(), "0,00");
    EXPECT_EQ(f->TxtObservacaoOutros.text(), "Compra de mármore");
    EXPECT_TRUE(f->TxtObservacaoOutros.visible());
    // Nothing to pay yet.
    f->TxtPagamento.setText("05/03/2026");
    f->TxtAutorizaP.setText("007");
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Você deve informar valores para alguma forma de pagamento.");
    EXPECT_EQ(d.focused(), &f->TxtEmDinheiro);
    // The refusal left the focus in the cash box, so the typing goes there. 120 is more than the
    // 100,00 due, and leaving the box is what triggers the check that refuses and empties it.
    d.type("120");
    d.click(f->TxtEmOutros);
    EXPECT_EQ(d.lastMessage().text, finance::ExceedsTotalText);
    EXPECT_EQ(f->TxtEmDinheiro.text(), "");
    // Typed without a click first, which relies on the refusal leaving the focus in an amount box.
    // The click into the discount then updates the totals.
    d.type("100");
    d.click(f->TxtDesconto);
    EXPECT_EQ(f->TxtValorPago.text(), "100,00");
    EXPECT_EQ(f->TxtValorRestante.text(), "0,00");
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Confirma a BAIXA?");
    // The whole 100,00 is paid: nothing is open, the flag turns to S and the payment date is
    // stored. The window then returns to its short layout.
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-05");
    EXPECT_EQ(f->height(), FrmLancCPagar::ShortHeight);
}

TEST_F(PayablesWindow, ABankPartByChequeOffersTheChequeOnThePaymentsBoxes)
{
    // These two histories lead to the cheque offer. The window is opened on the first pass only,
    // and each pass works on a payable of its own.
    for (const char* history : {"001", "031"}) {
        savePayable(finance::NextPayableControl(shop.database()));
        if (!f)
            open();
        // Control codes are padded to the same width, so the greatest text is also the payable
        // stored last.
        show(shop.rows("SELECT MAX(Controle) FROM ContaPagar")[0]);
        startPayment();
        f->TxtEmBanco.setText("30,00");
        f->TxtHistorico.setText(history);
        f->TxtDocumentoP.setText(std::string("CH") + history);
        // setText does not pass through the box as typing does, so the totals must be brought up
        // to date by hand before the payment is confirmed.
        f->RecalcPaymentTotals();
        std::string seen;
        // Stands in for the cheque window while this object lives. The callback notes the flag and
        // the payment boxes at the moment the window would open, which shows that they still hold
        // the payment, for example "for payment CH001 30,00".
        core::WindowOverride cheque("FrmImpChequeA", [&] {
            seen = (FrmLancCPagar::IssuingChequeForPayment ? "for payment " : "alone ") + f->TxtDocumentoP.text() +
                   " " + f->TxtEmBanco.text();
        });
        // Two questions follow one press: the first Yes confirms the payment, the second accepts
        // the cheque offer.
        d.answer({ui::mb::Yes, ui::mb::Yes});
        d.click(f->CmdBaixar);
        EXPECT_EQ(d.lastMessage().text, "Você informou um lançamento em conta corrente com histórico referente a "
                                        "cheque. Deseja emitir o cheque agora?");
        EXPECT_EQ(seen, std::string("for payment CH") + history + " 30,00");
        // The flag belongs to the class and outlives this payment. Left set, it would make a
        // cheque window opened later on its own look like part of a payment.
        EXPECT_FALSE(FrmLancCPagar::IssuingChequeForPayment);
    }
    // Any other history: no offer.
    savePayable("00003");
    show("00003");
    startPayment();
    f->TxtEmDinheiro.setText("10,00");
    f->TxtHistorico.setText("019");
    f->RecalcPaymentTotals();
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Confirma a BAIXA?");
}

TEST_F(PayablesWindow, AFailedPaymentAnsweredNoLeavesEverythingAndTheScreen)
{
    savePayable("00001");
    open();
    show("00001");
    startPayment();
    f->TxtEmDinheiro.setText("10,00");
    f->RecalcPaymentTotals();
    // Makes writing to the cash book fail, and only after the payable has been stored. The picture
    // is taken after this, so it includes whatever the breaking itself changed.
    breakWrites("LancCaixa");
    const auto before = picture();
    // Yes confirms the payment; No answers the question that the error message carries.
    d.answer({ui::mb::Yes, ui::mb::No});
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().style, 52);
    // rfind with position 0 matches only at the start of the text. The quoted database message
    // that follows is left out of the comparison.
    EXPECT_EQ(d.lastMessage().text.rfind("Atenção!!!\r\rOcorreu um erro no lançamento do troco no caixa.\r\r'", 0), 0u);
    // The payment touches several tables, so the failure of one must undo the others. The amount
    // stays on the screen and the focus goes to the payment date, ready for another try.
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(f->TxtEmDinheiro.text(), "10,00");
    EXPECT_EQ(d.focused(), &f->TxtPagamento);
}

// --- Reversal and account change --------------------------------------------------------

TEST_F(PayablesWindow, TheReversalOfTheShownPaymentClearsTheScreen)
{
    storeThree();
    // The same bank, branch, account and number as the bank part of 00003, whose document is DOC1.
    // That match is what makes the reversal ask about a cheque.
    shop.exec("INSERT INTO Cheque (Banco, Agencia, Conta, Cheque, Valor) VALUES ('001', '1234', '5555-5', 'DOC1', 55)");
    open();
    show("00003");
    // Yes to the reversal, No to deleting the cheque: the payment is taken back while the cheque
    // row stays.
    d.answer({ui::mb::Yes, ui::mb::No});
    d.click(f->CmdExtornar);
    EXPECT_EQ(d.lastMessage().text,
              "Atenção!!! Foi detectado a emissão de cheque para este pagamento. Deseja excluir a emissão deste cheque?");
    EXPECT_EQ(d.lastMessage().style, 292);
    // Open again as it was before the payment, with the interest and the paid sum emptied and not
    // set to zero. The amount kept in ReversedPaymentAmount is the whole payment, 50,00 + 55,00 =
    // 105,00.
    EXPECT_EQ(payableRow("00003"), "100.00|100.00||||N|");
    EXPECT_EQ(shop.rows("SELECT COUNT(*) FROM Cheque"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(f->ReversedPaymentAmount, *rt::Currency::parse("105"));
    EXPECT_EQ(d.focused(), &f->TxtControle);
    // A refused reversal keeps the payable shown, the focus on the clear button.
    show("00002");
    // Marks the stored payments so that the reversal of 00002 is refused even though the clerk has
    // said Yes.
    shop.exec("UPDATE ContaPagarBaixa SET NotaBaixa = 3");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    EXPECT_EQ(f->TxtControle.text(), "00002");
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
    // No answered to the question: nothing, the payable still shown.
    d.answer(ui::mb::No);
    d.click(f->CmdExtornar);
    EXPECT_EQ(f->TxtControle.text(), "00002");
    EXPECT_TRUE(f->CmdExtornar.enabled());
}

// The payment shown, and reversed, is the one entered last, whatever its
// date: 5,00 with 10,00 of interest dated the 20th, then the 105,00 left, in
// cash, dated the 5th. The reversal gives back the payable as the first
// payment left it and the cash to the cash book, and the payable is paid
// again on the window.
TEST_F(PayablesWindow, ThePaymentShownAndReversedIsTheOneEnteredLast)
{
    savePayable("00001");
    auto first = payment("00001", day(20, 3));
    // After this payment 100,00 + 10,00 - 5,00 = 105,00 is left, which the second one pays in
    // full.
    first.other = amount("5,00");
    first.interest = *rt::Currency::parse("10");
    finance::SettlePayable(shop.database(), first);
    // Kept as the figure to return to: the reversal of the second payment must give exactly this
    // row, interest included, and not the payable as it was first stored.
    const std::string afterFirst = payableRow("00001");
    auto second = payment("00001", day(5, 3));
    second.cash = amount("105,00");
    finance::SettlePayable(shop.database(), second);
    open();
    show("00001");
    // The first payment bears the later date, so choosing by date would show it. The code of the
    // second proves that the order of entry decides.
    EXPECT_EQ(f->LatestSettlementCode, "000002");
    EXPECT_EQ(f->TxtEmDinheiro.text(), "105,00");
    EXPECT_EQ(f->TxtEmOutros.text(), "");
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    EXPECT_EQ(payableRow("00001"), afterFirst);
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', SUM(Valor)) FROM LancCaixa"), (std::vector<std::string>{"0.00"}));

    show("00001");
    EXPECT_EQ(f->TxtEmOutros.text(), "5,00");
    EXPECT_EQ(f->TxtValorAtual.text(), "105,00");
    startPayment();
    f->TxtEmDinheiro.setText("105,00");
    f->RecalcPaymentTotals();
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    EXPECT_EQ(d.lastMessage().text, "Confirma a BAIXA?");
    // The interest of the first payment still counts: the paid sum is 5,00 + 105,00 = 110,00
    // against 100,00 + 10,00, so nothing stays open. The date is that of the payment just made.
    EXPECT_EQ(payableRow("00001"), "100.00|0.00|10.00|0.00|110.00|S|2026-03-05");
}

TEST_F(PayablesWindow, TheAccountOfAPaidPayableIsChangedInTwoPresses)
{
    storeThree();
    open();
    show("00003");
    // The first press only opens the account and the remark for typing; the second stores them.
    // The payable keeps its flag S throughout.
    d.click(f->CmdMudarGrupo);
    EXPECT_TRUE(f->TxTGrupo.enabled());
    EXPECT_TRUE(f->TxtObservacao.enabled());
    // The short code is completed to four digits and its description looked up when the box is
    // left, so the click into the remark is needed before storing.
    f->TxTGrupo.setText("11");
    d.click(f->TxtObservacao);
    EXPECT_EQ(f->TxTGrupo.text(), "0011");
    EXPECT_EQ(f->LblDescGrupo.caption(), "Transferências");
    f->TxtObservacao.setText("Remanejado");
    d.click(f->CmdMudarGrupo);
    EXPECT_EQ(shop.rows("SELECT Grupo, DescGrupo, Observacao, Baixado FROM ContaPagar WHERE Controle = '00003'"),
              (std::vector<std::string>{"0011|Transferências|Remanejado|S"}));
    EXPECT_EQ(f->CmdMudarGrupo.caption(), "Alte&rar");
    EXPECT_EQ(d.focused(), &f->TxtControle);
}

// Another workstation changes the paid payable shown between the first press
// of the account change and the second, the clerk changing the account alone:
// its account changed or the payable deleted refuses it with nothing written;
// its remark rewritten (a field left alone here) stays beside the new account.
TEST_F(PayablesWindow, TheAccountChangeDecidesOnThePayableAsShown)
{
    // The cases separate two kinds of change: one to a field the clerk is changing too, or to the
    // row's existence, refuses the store; one to a field left alone is kept, which shows that the
    // remark on the screen is not written back over it.
    const struct {
        const char* elsewhere;
        const char* sql;   // nullptr: nothing changed elsewhere
        std::vector<std::string> after;   // Grupo|Observacao; empty: refused, nothing written
    } cases[] = {
        {"nothing", nullptr, {"0011|Compra de mármore"}},
        {"remark", "UPDATE ContaPagar SET Observacao = 'Revisto' WHERE Controle = '00003'", {"0011|Revisto"}},
        {"account", "UPDATE ContaPagar SET Grupo = '0200', DescGrupo = 'Despesas' WHERE Controle = '00003'", {}},
        {"deleted", "DELETE FROM ContaPagar WHERE Controle = '00003'", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        // storeThree stores the same codes for each case, so the payables and what hangs on them
        // must go first.
        for (const char* table : {"ContaPagar", "ContaPagarBaixa", "LancFornecedor", "LancContaCorrente"})
            shop.exec(std::string("DELETE FROM ") + table);
        storeThree();
        open();
        show("00003");
        d.click(f->CmdMudarGrupo);
        f->TxTGrupo.setText("11");
        d.click(f->TxtObservacao);
        ASSERT_EQ(f->LblDescGrupo.caption(), "Transferências");
        if (c.sql)
            otherWorkstation(c.sql);
        // Taken after the other workstation's change. Matching it later proves two things at once:
        // the refusal wrote nothing and the other change still stands.
        const auto before = picture();
        // Emptied so that the accepted cases can require that no message at all came up.
        d.clearMessages();
        d.click(f->CmdMudarGrupo);
        if (c.after.empty()) {
            EXPECT_EQ(d.lastMessage().text, std::string(c.elsewhere) == "deleted"
                                                 ? core::DatabaseErrorText(db::err::RecordDeleted)
                                                 : core::EntryChangedElsewhereText);
            EXPECT_EQ(picture(), before);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
            EXPECT_EQ(shop.rows("SELECT Grupo, Observacao FROM ContaPagar WHERE Controle = '00003'"), c.after);
        }
        f->unload();
    }
}

TEST_F(PayablesWindow, ClearingAndClosingDropOnlyThisStationsPicks)
{
    // One cheque picked at each of two stations. This window works as CAIXA-A, so the clearing may
    // drop 9001 but never 9002, which belongs to a clerk at the other till.
    receivedCheque("9001", "20,00", "CAIXA-A");
    receivedCheque("9002", "30,00", "CAIXA-B");
    open();
    d.click(f->CmdLimpar);
    EXPECT_EQ(shop.rows("SELECT Cheque FROM ChequeSelecionado"), (std::vector<std::string>{"9002"}));
    // The clearing has already dropped this pick. It is put back so that the closing by Escape has
    // one of its own to drop.
    shop.exec("INSERT INTO ChequeSelecionado (Estacao, Codigo, Agencia, Conta, Cheque, Valor) "
              "VALUES ('CAIXA-A', '001', '1234', '777-1', '9001', 20)");
    d.press(ui::Key::Escape);
    EXPECT_FALSE(d.isOpen("FrmLancCPagar"));
    EXPECT_EQ(shop.rows("SELECT Cheque FROM ChequeSelecionado"), (std::vector<std::string>{"9002"}));
}

// A payment made by a cheque of the cheque screen shares the cheque's entry:
// only the cheque's deletion takes it back.
TEST_F(PayablesWindow, APaymentByAnIssuedChequeIsNotReversedHere)
{
    savePayable("00001");
    // Pays the payable through the cheque screen's own routine, so that the payment shown on this
    // window comes from an issued cheque.
    finance::IssueCheque(shop.database(), issuedCheque("100", *rt::Currency::parse("100")), true);
    open();
    show("00001");
    const auto before = picture();
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    EXPECT_EQ(d.lastMessage().text, finance::IssuedChequePaymentText);
    EXPECT_EQ(d.lastMessage().style, 48);
    // The refusal comes after the clerk's Yes, so the unchanged picture is needed to show that
    // nothing had been written by then.
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(f->TxtControle.text(), "00001");
    EXPECT_EQ(d.focused(), &f->CmdLimpar);
}

// Another workstation changes the payable shown here before this screen's
// alteration of its remark, or its deletion: the save decides on what the
// screen showed, refuses with nothing written and leaves the other change
// standing; with nothing changed elsewhere it stores only the remark.
TEST_F(PayablesWindow, AlterationAndDeletionDecideOnThePayableAsShown)
{
    // Each change hits a different part of what the screen rests on. The supplier entry case
    // leaves the payable's row alone, and the payment with its reversal nets to 40 - 40 = 0; both
    // must still refuse, so comparing the payable or the ledger balance alone would not be enough.
    const struct {
        const char* elsewhere;
        const char* sql;   // nullptr: nothing changed elsewhere
    } changes[] = {
        {"nothing", nullptr},
        {"value", "UPDATE ContaPagar SET Valor = 120, ValorAtual = 120; UPDATE LancFornecedor SET Valor = 120"},
        {"due date", "UPDATE ContaPagar SET Data = '2026-04-30 00:00:00'"},
        {"supplier", "UPDATE ContaPagar SET Fornecedor = '00013', DescFornecedor = 'Pedreira Sul'; "
                     "UPDATE LancFornecedor SET Cliente = '00013', DescCliente = 'Pedreira Sul'"},
        {"supplier entry", "UPDATE LancFornecedor SET Valor = 120, Observacoes = 'Acerto'"},
        {"a payment and its reversal", "INSERT INTO LancFornecedor (Codigo2, Historico, CodigoVenda, Valor) VALUES "
                                       "('500002', '021', '00001', 40); INSERT INTO LancFornecedor (Codigo2, "
                                       "Historico, CodigoVenda, Valor) VALUES ('500003', '022', '00001', 40)"},
        {"deletion", "DELETE FROM ContaPagar; DELETE FROM LancFornecedor"},
    };
    // Tells the test harness when a transaction is open, so that it can record each message box
    // shown meanwhile. A box waiting for the clerk inside a transaction would hold up the other
    // workstations.
    d.writing = [] { return core::AppDatabase.isOpen() && core::AppDatabase.inTransaction(); };
    for (const bool deleting : {false, true})
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(deleting ? "delete, " : "remark, ") + c.elsewhere);
            shop.exec("DELETE FROM ContaPagar");
            shop.exec("DELETE FROM LancFornecedor");
            savePayable("00001");
            // The state before anything is changed, from which the expected result of the accepted
            // alteration is built.
            const auto stored = picture();
            open();
            show("00001");
            if (c.sql)
                otherWorkstation(c.sql);
            // Includes the other workstation's change, so the comparison after a refusal shows
            // that it was neither undone nor partly overwritten.
            const auto beforeSave = picture();
            const int beeps = d.beeps();
            if (deleting) {
                d.answer(ui::mb::Yes);
                d.click(f->CmdExcluir);
            } else {
                f->TxtObservacao.setText("Conferido");
                d.click(f->CmdAlterar);
            }
            if (c.sql) {
                // A payable deleted elsewhere is said deleted, any other change changed.
                const bool gone = std::string(c.elsewhere) == "deletion";
                EXPECT_EQ(d.lastMessage().text,
                          gone ? core::DatabaseErrorText(db::err::RecordDeleted) : core::EntryChangedElsewhereText);
                EXPECT_EQ(d.lastMessage().style, 16);
                // One refusal gives exactly one beep, counted from just before the save.
                EXPECT_EQ(d.beeps(), beeps + 1);
                EXPECT_EQ(picture(), beforeSave);
            } else if (deleting) {
                EXPECT_TRUE(shop.rows("SELECT * FROM ContaPagar").empty());
                EXPECT_TRUE(shop.rows("SELECT * FROM LancFornecedor").empty());
            } else {
                const std::string remark = "Compra de mármore";
                auto expected = stored;
                // The remark is kept in the payable and in its ledger entry, so it is replaced in
                // both and everything else must match the stored state. If a row did not hold the
                // old remark, find would give npos and replace would throw, failing the test.
                for (const char* table : {"ContaPagar", "LancFornecedor"})
                    for (std::string& row : expected[table])
                        row.replace(row.find(remark), remark.size(), "Conferido");
                EXPECT_EQ(picture(), expected);
            }
            f->unload();
        }
    // Checked once for all the cases: each refusal must have been said after its transaction had
    // ended.
    EXPECT_TRUE(d.boxesWhileWriting.empty());
}

// After a refusal that asks the clerk to consult the payable again, the
// window's own way of consulting (a click into the control box, which still
// holds the code, and Enter) reads it anew: the screen shows what is stored
// now, and the same alteration then goes through.
TEST_F(PayablesWindow, ConsultingAgainAfterARefusalReadsThePayableAnew)
{
    savePayable("00001");
    open();
    d.click(f->TxtControle);
    d.press('A', ui::Mod::Ctrl);
    d.type("1\n");
    ASSERT_EQ(f->TxtValor.text(), "100,00");
    // The amount changes after the display, so the remark typed below is based on a payable that
    // no longer stands.
    otherWorkstation("UPDATE ContaPagar SET Valor = 120, ValorAtual = 120; UPDATE LancFornecedor SET Valor = 120");
    d.click(f->TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Conferido");
    d.click(f->CmdAlterar);
    ASSERT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);

    // The code in the box has not changed. Normally a visit here leaves the screen alone so that
    // typed values survive, but after a refusal it must read again, or the clerk could never get
    // past it.
    d.click(f->TxtControle);
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtValor.text(), "120,00");
    // The new reading also drops the remark typed before the refusal, which is why it is typed
    // once more below.
    EXPECT_EQ(f->TxtObservacao.text(), "Compra de mármore");
    d.clearMessages();
    d.click(f->TxtObservacao);
    d.press('A', ui::Mod::Ctrl);
    d.type("Conferido");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), Observacao FROM ContaPagar"),
              std::vector<std::string>{"120.00|Conferido"});
}

// The suppliers whose ledger (openings and reversals less payments) is not
// what their payables were opened with less the payments they still hold.
std::vector<std::string> ledgersAwayFromMovements(const testsupport::RegisterTestDatabase& shop)
{
    // Compares two sums for each supplier: the ledger, where history 021 counts as negative, and
    // the amounts of its payables less their payments. For a payable of 100,00 with 40,00 paid,
    // both give 60.00. IFNULL turns a supplier without rows into zero, and printf rounds both
    // sides to cents so that tiny differences in reals do not count. An empty result means that
    // all agree.
    return shop.rows(
        "SELECT Codigo, ledger, moved FROM (SELECT f.Codigo, printf('%.2f', IFNULL((SELECT SUM(CASE l.Historico "
        "WHEN '021' THEN -l.Valor ELSE l.Valor END) FROM LancFornecedor l WHERE l.Cliente = f.Codigo), 0)) AS ledger, "
        "printf('%.2f', IFNULL((SELECT SUM(p.Valor) FROM ContaPagar p WHERE p.Fornecedor = f.Codigo), 0) - "
        "IFNULL((SELECT SUM(b.Valor) FROM ContaPagarBaixa b JOIN ContaPagar p ON p.Controle = b.Controle WHERE "
        "p.Fornecedor = f.Codigo), 0)) AS moved FROM Fornecedores f) WHERE ledger <> moved");
}

// Another workstation moves the payable shown here to another supplier with
// its ledger entries, rewrites its remark or its amount, between the display
// and the clerk's payment or reversal: the command is refused with nothing
// written, and each supplier's ledger still agrees with its payables. With
// nothing changed elsewhere, the payment and the reversal post on the
// supplier shown.
TEST_F(PayablesWindow, PaymentAndReversalDecideOnThePayableAsShown)
{
    // The supplier must be in the register, because the ledger check walks the register; without
    // this row a payable moved to 00013 would escape it.
    shop.exec("INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00013', 'Pedreira Sul')");
    const struct {
        const char* elsewhere;
        const char* sql;   // nullptr: nothing changed elsewhere
    } changes[] = {
        {"nothing", nullptr},
        {"supplier", "UPDATE ContaPagar SET Fornecedor = '00013', DescFornecedor = 'Pedreira Sul'; "
                     "UPDATE LancFornecedor SET Cliente = '00013', DescCliente = 'Pedreira Sul'"},
        {"remark", "UPDATE ContaPagar SET Observacao = 'Revisado'"},
        {"value", "UPDATE ContaPagar SET Valor = 120, ValorAtual = ValorAtual + 20; "
                  "UPDATE LancFornecedor SET Valor = 120 WHERE Historico = '020'"},
    };
    d.writing = [] { return core::AppDatabase.isOpen() && core::AppDatabase.inTransaction(); };
    for (const bool reversing : {false, true})
        for (const auto& c : changes) {
            SCOPED_TRACE(std::string(reversing ? "reverse, " : "pay, ") + c.elsewhere);
            for (const char* table : {"ContaPagar", "ContaPagarBaixa", "LancFornecedor", "LancCaixa"})
                shop.exec(std::string("DELETE FROM ") + table);
            savePayable("00001");
            // Partly paid, because only in that state can the window both pay and reverse, so one
            // preparation serves both commands.
            auto part = payment("00001");
            part.other = amount("40,00");
            finance::SettlePayable(shop.database(), part);
            open();
            d.click(f->CmdLimpar);
            d.type("1\n");
            ASSERT_EQ(f->LblDescFornecedor.caption(), "D'Ávila & Cia");
            std::map<std::string, std::vector<std::string>> beforeCommand = picture();
            const char* question = reversing ? "Confirma o EXTORNO" : "Confirma a BAIXA?";
            // The change runs while the question is on the screen, the latest moment before the
            // write. A check made only before the question would miss it. The picture is retaken
            // here so that it includes the change.
            d.whileAsking(question, [&] {
                if (c.sql)
                    otherWorkstation(c.sql);
                beforeCommand = picture();
            });
            d.answer(ui::mb::Yes);
            if (reversing) {
                d.click(f->CmdExtornar);
            } else {
                d.click(f->CmdBaixar);
                // Typed as a clerk would: the date, authoriser 7, Enter past interest and
                // discount, then 10 in cash. The press before it opened the section and the one
                // after it pays.
                d.type("05032026\n7\n\n\n10\n");
                d.click(f->CmdBaixar);
            }
            const auto entries = shop.rows("SELECT Historico, Cliente, printf('%.2f', Valor) FROM LancFornecedor "
                                           "ORDER BY Codigo2");
            if (c.sql) {
                EXPECT_EQ(d.lastMessage().text, core::EntryChangedElsewhereText);
                EXPECT_EQ(d.lastMessage().style, 16);
                EXPECT_EQ(picture(), beforeCommand);
            } else if (reversing) {
                // The reversal takes back the 40,00, so the full 100,00 is open again. The ledger
                // keeps the payment and gets an entry 022 of 40,00 beside it.
                EXPECT_EQ(payableRow("00001"), "100.00|100.00||||N|");
                EXPECT_EQ(entries.back(), "022|00012|40.00");
            } else {
                // 40,00 + 10,00 = 50,00 paid and 50,00 left, so the flag stays N. The ledger entry
                // holds only the new 10,00.
                EXPECT_EQ(payableRow("00001"), "100.00|50.00|0.00|0.00|50.00|N|2026-03-05");
                EXPECT_EQ(entries.back(), "021|00012|10.00");
            }
            EXPECT_EQ(ledgersAwayFromMovements(shop), std::vector<std::string>{});
            f->unload();
        }
    EXPECT_TRUE(d.boxesWhileWriting.empty());
}

// A payment in cash and through the bank, then its reversal, each while
// another workstation writes (it stores a payable of the same supplier,
// then changes that one's remark): the payable, the bank account, the cash
// book and the supplier's ledger are back where they were, the other
// workstation's payable added to the ledger.
TEST_F(PayablesWindow, PayingAndReversingLeavesEveryFigureAsItWas)
{
    // A history of its own for the bank part, so that the payment does not lead to the cheque
    // offer.
    shop.exec("INSERT INTO Historico (Codigo, Descricao, Tipo) VALUES ('040', 'Transferência', 'D')");
    savePayable("00001");
    // Reads everything anew at each call: the payable, the bank account, the cash book and the
    // supplier's ledger. The ledger must stay last, since the expected value is adjusted through
    // back().
    const auto figures = [&] {
        return std::vector<std::string>{
            payableRow("00001"),
            shop.rows("SELECT printf('%.2f|%.2f|%.2f', saldoatual, TotalDebito, saldocatual) FROM ContaCorrente")
                .at(0),
            shop.rows("SELECT printf('%.2f', IFNULL(SUM(Valor), 0)) FROM LancCaixa").at(0),
            shop.rows("SELECT printf('%.2f', SUM(CASE Historico WHEN '021' THEN -Valor ELSE Valor END)) FROM "
                      "LancFornecedor WHERE Cliente = '00012'")
                .at(0)};
    };
    auto expected = figures();
    open();
    d.click(f->CmdLimpar);
    d.type("1\n");
    d.click(f->CmdBaixar);
    // 30 in cash here and 70 through the bank below, with history 40 and document DOC9: together
    // the 100,00 due, spread over both books that the reversal has to restore.
    d.type("05032026\n7\n\n\n30\n");
    d.click(f->TxtEmBanco);
    d.type("70\n40\nDOC9\n");
    d.whileAsking("Confirma a BAIXA?", [&] {
        // The other payable is stored with its ledger entry while this payment waits for its
        // answer. It concerns the same supplier but not the payable being paid, so it must not
        // lead to a refusal.
        otherWorkstation("INSERT INTO ContaPagar (Controle, Fornecedor, Valor, ValorAtual, Baixado) VALUES "
                         "('00002', '00012', 50, 50, 'N'); INSERT INTO LancFornecedor (Codigo2, Cliente, Historico, "
                         "CodigoVenda, Valor) VALUES ('500009', '00012', '020', '00002', 50)");
    });
    d.answer(ui::mb::Yes);
    d.click(f->CmdBaixar);
    ASSERT_EQ(payableRow("00001"), "100.00|0.00|0.00|0.00|100.00|S|2026-03-05");
    // Shows that the bank part did reach the account. Without this step the final comparison would
    // also hold if the payment had never touched it.
    ASSERT_EQ(figures()[1], "930.00|270.00|800.00");
    d.type("1\n");
    d.whileAsking("Confirma o EXTORNO",
                  [&] { otherWorkstation("UPDATE ContaPagar SET Observacao = 'Revisado' WHERE Controle = '00002'"); });
    d.answer(ui::mb::Yes);
    d.click(f->CmdExtornar);
    // The ledger stood at 100,00; the payment and its reversal cancel out, and the other
    // workstation's 50,00 comes on top. The other figures must be as they were at the start.
    expected.back() = "150.00";
    EXPECT_EQ(figures(), expected);
    EXPECT_EQ(ledgersAwayFromMovements(shop), std::vector<std::string>{});
    for (const auto& m : d.messages())
        EXPECT_NE(m.style, 16) << m.text;
}

// Two stored payables sharing a document (an earlier build's instalments
// wrote such): the second, walked through with Enter and its remark changed,
// is altered itself, never the first. A document typed over that another
// payable holds is said, the payable stays on the screen, and its alteration
// is refused.
TEST_F(PayablesWindow, APayableSharingItsDocumentStaysShownWhileWalkedThrough)
{
    savePayable("00001");
    savePayable("00002");
    savePayable("00003");
    // Gives 00001 and 00002 one document for the same supplier, so that a search by document finds
    // the wrong one of the two first.
    shop.exec("UPDATE ContaPagar SET Documento = 'NF-PAR' WHERE Controle IN ('00001', '00002')");
    open();
    d.click(f->CmdLimpar);
    // The first Enter loads 00002 and the six after it step through the boxes to the remark. The
    // way leads past the supplier box, where the document search must not swap the payable shown
    // for 00001.
    d.type("2\n\n\n\n\n\n\n");
    EXPECT_EQ(d.focused(), &f->TxtObservacao);
    EXPECT_EQ(f->TxtControle.text(), "00002");
    d.type("Conferido");
    d.click(f->CmdAlterar);
    EXPECT_EQ(shop.rows("SELECT Controle, Observacao FROM ContaPagar ORDER BY 1"),
              (std::vector<std::string>{"00001|Compra de mármore", "00002|Conferido", "00003|Compra de mármore"}));
    EXPECT_TRUE(d.messages().empty());

    d.type("2\n");
    d.click(f->TxtDocumento);
    // The Enters pass the type and the supplier, and the search on leaving the supplier finds
    // 00003. Unlike on a new payable, the stored one stays on the screen, since replacing it would
    // lose what the clerk has changed.
    d.type("NF00003\n\n\n");
    EXPECT_EQ(d.lastMessage().text, finance::DuplicateDocumentText);
    EXPECT_EQ(f->TxtControle.text(), "00002");
    EXPECT_EQ(f->TxtDocumento.text(), "NF00003");
    const auto before = picture();
    d.click(f->CmdAlterar);
    // One message from leaving the supplier box and one from the refused alteration; none came
    // before them.
    EXPECT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.lastMessage().text, finance::DuplicateDocumentText);
    EXPECT_EQ(picture(), before);
}

// Altered with nothing changed, the payable and its entry stay as stored,
// even where the screen shows a stored value in its own format.
TEST_F(PayablesWindow, AnAlterationWithNothingChangedLeavesTheRowAsStored)
{
    savePayable("00001");
    // Values that the screen shows differently from how they are stored: the supplier 12 appears
    // as 00012 and the nulls as empty or default. Writing the screen's version back would alter
    // the row although the clerk changed nothing.
    shop.exec("UPDATE ContaPagar SET Fornecedor = '12', Observacao = NULL, Baixado = NULL");
    shop.exec("UPDATE LancFornecedor SET Observacoes = NULL");
    const auto before = picture();
    open();
    show("00001");
    d.click(f->CmdAlterar);
    EXPECT_EQ(picture(), before);
}

TEST_F(PayablesWindow, ThePaymentBoxesHaveTheirOwnHints)
{
    open();
    const struct {
        ui::Control* control;
        const char* hint;
    } cases[] = {
        {&f->TxtAutorizaP, "Digite aqui código de quem autorizou o pagamento da conta."},
        {&f->CmdAutorizaP, "Abre uma janela de consulta de autorizadores cadastrados."},
        {&f->TxtBanco, "Digite aqui o código do banco ou pressione <Enter> para consultar."},
        {&f->TxtAgencia, "Digite aqui o número da agência ou pressione <Enter> para consultar."},
        {&f->TxtConta, "Digite aqui o nº da conta corrente ou pressione <Enter> para consultar."},
        {&f->TxtHistorico, "Digite aqui o código do histórico ou pressione <Enter> para consultar."},
        {&f->CmdHistorico, "Abre uma janela de consulta de históricos cadastrados."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.control->hint(), c.hint);
}

// The amount of a payable and every payment box, pasted into: the shared
// money rule, and the save refuses the amount the box refused.
TEST_F(PayablesWindow, PastedAmountsAreHeldToTheMoneyRule)
{
    savePayable("00001");
    open();
    // Both tables are read, so that a refused amount can be shown to have changed neither the
    // payable nor its payments.
    const auto stored = [&] {
        auto rows = shop.rows("SELECT * FROM ContaPagar ORDER BY 1");
        for (const auto& row : shop.rows("SELECT * FROM ContaPagarBaixa ORDER BY 1"))
            rows.push_back(row);
        return rows;
    };
    // Only the payable's amount is given a save to press: a new payable is filled in each time and
    // Gravar must refuse what the box refused. The payment boxes below are checked on the box
    // alone.
    testsupport::ExpectMoneyBoxRule(
        d, f->TxtValor, f->TxtObservacao,
        [&] {
            d.click(f->CmdLimpar);
            fill();
        },
        stored, {}, [&] { d.click(f->CmdGravar); });
    const auto paying = [&] {
        show("00001");
        startPayment();
    };
    // Interest and discount may be zero, hence the rule of their own; the forms of payment below
    // follow the default one.
    for (ui::TextBox* box : {&f->TxtJuros, &f->TxtDesconto})
        testsupport::ExpectMoneyBoxRule(d, *box, f->TxtPagamento, paying, stored, core::ZeroOrMore);
    for (ui::TextBox* box : {&f->TxtEmDinheiro, &f->TxtEmOutros})
        testsupport::ExpectMoneyBoxRule(d, *box, f->TxtPagamento, paying, stored);
}

TEST_F(PayablesWindow, OpensByNameFromTheMenu)
{
    // The window must be registered under this exact name, because opening by name finds it
    // through the registry and not through its type.
    EXPECT_TRUE(core::IsWindowAvailable("FrmLancCPagar"));
}

}  // namespace

namespace {

// Tests of the generated document numbers, which depend on the date. The clock is set in the
// constructor, before a test body opens the window, so the numbers of 5 March start with 0503.
class PayablesNumbers : public PayablesWindow {
protected:
    PayablesNumbers() { d.clock().set(rt::DateTime(rt::Date(2026, 3, 5))); }
    // Lists the numbers given out so far, so a test can tell a number that is only proposed from
    // one that has been taken.
    std::vector<std::string> counters() const { return shop.rows("SELECT Codigo FROM GeraCodigo ORDER BY Codigo"); }
};

TEST_F(PayablesNumbers, TheDocumentNumberProposedIsStoredOnlyWithASinglePayable)
{
    open();
    d.click(f->CmdGeraCodigo2);   // a company first
    EXPECT_EQ(d.focused(), &f->TxtEmpresa);
    fill("");
    d.click(f->CmdGeraCodigo2);
    // Day 05 and month 03 followed by the counter without its leading zeros: the first number
    // gives 05031.
    EXPECT_EQ(f->TxtDocumento.text(), "05031");
    EXPECT_EQ(d.focused(), &f->TxtTipoDoc);
    EXPECT_TRUE(counters().empty());   // proposed, not yet given out
    d.click(f->CmdGeraCodigo2);        // a filled box draws nothing
    EXPECT_EQ(f->TxtDocumento.text(), "05031");
    d.click(f->CmdGravar);
    // The counter takes the number only now, with the save. A proposal the clerk abandons
    // therefore uses up nothing.
    EXPECT_EQ(counters(), (std::vector<std::string>{"000001"}));

    shop.exec("INSERT INTO GeraCodigo (Codigo) VALUES ('000041')");
    fill("");
    d.click(f->CmdGeraCodigo2);
    // The highest counter is 000041, so 42 is proposed and the document reads 0503 followed by 42.
    EXPECT_EQ(f->TxtDocumento.text(), "050342");
    otherWorkstation("INSERT INTO GeraCodigo (Codigo) VALUES ('000042')");   // drawn elsewhere meanwhile
    d.click(f->CmdGravar);
    // The other workstation has already recorded 42. The save keeps the document as proposed and
    // adds neither a second 42 nor a 43.
    EXPECT_EQ(counters(), (std::vector<std::string>{"000001", "000041", "000042"}));
    EXPECT_EQ(shop.rows("SELECT Documento FROM ContaPagar WHERE Controle = '00002'"),
              (std::vector<std::string>{"050342"}));
}

// With the counter run out, both number buttons say so and fill nothing.
TEST_F(PayablesNumbers, NumbersRunOut)
{
    savePayable("00001");
    // The highest number that fits in six digits, so no next one exists.
    shop.exec("INSERT INTO GeraCodigo (Codigo) VALUES ('999999')");
    open();
    fill("");
    d.click(f->CmdGeraCodigo2);
    EXPECT_EQ(d.lastMessage().text, finance::NoMoreDocumentNumbersText);
    EXPECT_EQ(f->TxtDocumento.text(), "");
    show("00001");
    startPayment();
    f->TxtEmBanco.setText("10,00");
    f->TxtHistorico.setText("001");
    // The message of the first button is the same text, so it must be cleared away for the second
    // check to mean anything.
    d.clearMessages();
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(d.lastMessage().text, finance::NoMoreDocumentNumbersText);
    EXPECT_EQ(f->TxtDocumentoP.text(), "");
}

TEST_F(PayablesNumbers, TheBankDocumentIsDrawnAndKeptAtOnce)
{
    savePayable("00001");
    open();
    show("00001");
    startPayment();
    f->TxtEmBanco.setText("10,00");
    // Without a history the button draws nothing and leads the clerk to the box that is missing.
    d.click(f->CmdGeraCodigo);   // a history first
    EXPECT_EQ(d.focused(), &f->TxtHistorico);
    f->TxtHistorico.setText("001");
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(f->TxtDocumentoP.text(), "05031");
    d.click(f->CmdGeraCodigo);   // a filled box draws nothing
    // Unlike the payable's own document, this number is recorded as soon as it is drawn, before
    // the payment is confirmed. The repeated press added no second row.
    EXPECT_EQ(counters(), (std::vector<std::string>{"000001"}));
    // Two workstations never get one number.
    EXPECT_EQ(finance::DrawBankDocumentNumber(shop.database()), "05032");
    // An emptied box draws afresh. 05032 has gone elsewhere and 05031 is not given out again, so
    // the next number is 05033.
    f->TxtDocumentoP.setText("");
    d.click(f->CmdGeraCodigo);
    EXPECT_EQ(f->TxtDocumentoP.text(), "05033");
}

TEST_F(PayablesNumbers, TheCalendarsFollowTheFieldsBeforeThem)
{
    open();
    std::string picked = "10/03/2026";
    // Plays a calendar that hands back its date through the shared variable. The callback holds
    // picked by reference, so changing it later changes what the next opening returns.
    core::WindowOverride calendar("FrmCalen", [&] { core::SelectedCalendarDate = picked; });
    fill();
    f->TxtEmissao.setText("__/__/____");
    f->TxtVencimento.setText("__/__/____");
    // The processing date depends on the issue date: while that is empty, the button moves the
    // focus there and no date is taken.
    d.click(f->CmdData);   // an issue date first
    EXPECT_EQ(d.focused(), &f->TxtEmissao);
    f->TxtEmissao.setText("01/03/2026");
    d.click(f->CmdVencimento);
    EXPECT_EQ(f->TxtVencimento.text(), "10/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtValor);
    picked = "";
    d.click(f->CmdData);
    EXPECT_EQ(f->TxtData.text(), "02/03/2026");   // nothing came back: the box keeps its date
    EXPECT_EQ(d.focused(), &f->TxtData);
}

}  // namespace

namespace {

// The five register fields of the payable, one family.
TEST_F(PayablesWindow, TheFiveRegisterFieldsAreOneFamily)
{
    // Gives four registers a code seven. The authorisers need none, because 007, Rui Prado, is
    // already there.
    for (const char* sql : {"INSERT INTO Empresa (codigo, abreviacao) VALUES ('007', 'Sete Ltda')",
                            "INSERT INTO TipoDocumento (codigo, descricao) VALUES ('007', 'Duplicata')",
                            "INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00007', 'Sete Pedras')",
                            "INSERT INTO PlanoConta (Codigo, Descricao, Tipo) VALUES ('0007', 'Fretes', 'D')"})
        shop.exec(sql);
    open();
    const struct {
        ui::TextBox* box;
        ui::TextBox* gate;   // the box before it, nullptr when always open
        ui::Control* next;
        ui::Label* label;
        // In order: the completed code seven with its description, the register window's name, the
        // statement that adds code eight, that code completed, and the message for an unknown code
        // without its offer to register.
        const char *seven, *description, *reg, *insertEight, *eight, *missing;
        // The shared variable through which the register or search window returns the chosen code.
        std::string* handOver;
    } members[] = {
        {&f->TxtEmpresa, nullptr, &f->TxtDocumento, &f->LblDescEmpresa, "007", "Sete Ltda", "FrmEmpresa",
         "INSERT INTO Empresa (codigo, abreviacao) VALUES ('008', 'Oito')", "008",
         "Atenção!!! Esta empresa não está cadastrada.", &core::SelectedCompanyCode},
        {&f->TxtTipoDoc, &f->TxtDocumento, &f->TxtFornecedor, &f->LblDescTipoDoc, "007", "Duplicata",
         "FrmTipoDocumento", "INSERT INTO TipoDocumento (codigo, descricao) VALUES ('008', 'Oito')", "008",
         "Atenção!!! Este tipo de documento não está cadastrado.", &core::SelectedDocTypeCode},
        {&f->TxtFornecedor, &f->TxtTipoDoc, &f->TxTGrupo, &f->LblDescFornecedor, "00007", "Sete Pedras",
         "FrmFornecedor", "INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00008', 'Oito')", "00008",
         "Atenção!!! Este fornecedor não está cadastrado.", &core::SelectedSupplierCode},
        {&f->TxTGrupo, &f->TxtFornecedor, &f->TxtAutoriza, &f->LblDescGrupo, "0007", "Fretes", "FrmPlanoConta",
         "INSERT INTO PlanoConta (Codigo, Descricao) VALUES ('0008', 'Oito')", "0008",
         "Atenção!!! Esta conta não está cadastrada.", &core::SelectedBudgetAccountCode},
        {&f->TxtAutoriza, &f->TxTGrupo, &f->TxtObservacao, &f->LblDescAutoriza, "007", "Rui Prado",
         "FrmAutorizadores", "INSERT INTO Autorizacao (Codigo, Nome) VALUES ('008', 'Oito')", "008",
         "Atenção!!! Este autorizador não está cadastrado.", &core::SelectedAuthoriserCode},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.seven);
        d.click(f->CmdLimpar);
        fill();
        if (m.gate) {
            // The box before is emptied to prove that this one cannot be entered without it, and
            // is then given back its value so that the rest of the case can go on.
            const std::string kept = m.gate->text();
            m.gate->setText("");
            d.click(*m.box);
            EXPECT_EQ(d.focused(), m.gate);   // sent back to the box before it
            m.gate->setText(kept);
        }
        d.click(*m.box);
        m.box->setText("");
        // Letters are dropped as they are typed, so only the 7 stays. Enter then completes it to
        // the width of its register, 007, 0007 or 00007.
        d.type("a7b");
        EXPECT_EQ(m.box->text(), "7");
        d.press(ui::Key::Enter);
        EXPECT_EQ(m.box->text(), m.seven);
        EXPECT_EQ(d.focused(), m.next);
        EXPECT_EQ(m.label->caption(), m.description);
        // A text set in one go is not filtered letter by letter: one that is not all digits
        // empties the box, and the description goes with it so that it never stands beside a
        // missing code.
        m.box->setText("12a");   // pasted
        EXPECT_EQ(m.box->text(), "");
        EXPECT_EQ(m.label->caption(), "");

        d.click(*m.box);
        // Enter on an unknown code offers to register it. After a No the box is emptied and keeps
        // the focus, so the next typing needs no click.
        d.type("9");
        d.answer(ui::mb::No);
        d.press(ui::Key::Enter);
        EXPECT_EQ(d.lastMessage().text, std::string(m.missing) + " Deseja cadastrar?");
        EXPECT_EQ(m.box->text(), "");
        EXPECT_EQ(d.focused(), m.box);

        int opened = 0;
        // Plays the register window: it stores code eight and hands back a bare "8", which the box
        // must complete by itself. A second opening would mean that the offer came twice, so it is
        // reported as a failure.
        core::WindowOverride reg(m.reg, [&] {
            if (opened++)
                ADD_FAILURE() << m.reg << " opened again";
            else
                shop.exec(m.insertEight);
            *m.handOver = "8";
        });
        d.type("9");
        d.answer(ui::mb::Yes);
        d.press(ui::Key::Enter);
        EXPECT_EQ(m.box->text(), m.eight);
        EXPECT_EQ(d.focused(), m.next);
        EXPECT_EQ(m.label->caption(), "Oito");

        // A mistyped code left for another box is said and refused: the box
        // gives back what it showed as it was entered, never an empty code.
        d.click(*m.box);
        // Leaving with a click differs from Enter: the message comes without the offer to
        // register, and the box takes back the code it held on entry together with its
        // description.
        m.box->setText("99");
        d.click(f->TxtObservacao);
        EXPECT_EQ(d.lastMessage().text, m.missing);
        EXPECT_EQ(d.lastMessage().style, 16);
        EXPECT_EQ(m.box->text(), m.eight);
        EXPECT_EQ(m.label->caption(), "Oito");
        EXPECT_EQ(d.focused(), m.box);
    }
}

// The payable shown holds codes whose register rows were deleted since:
// passing through each code box, or Enter there, leaves the code standing
// without a word; a code mistyped over it and left is said and refused, the
// box giving back the code held. The payable is then altered with its codes.
TEST_F(PayablesWindow, AHeldCodeDeletedOrAMistypedCodeGivesBackWhatTheBoxShowed)
{
    savePayable("00001");
    // The descriptions shown can no longer come from the registers, only from the payable itself.
    // The company's row is kept, and its box is not among those tried.
    for (const char* sql : {"DELETE FROM TipoDocumento", "DELETE FROM Fornecedores", "DELETE FROM PlanoConta",
                            "DELETE FROM Autorizacao WHERE Codigo = '005'"})
        shop.exec(sql);
    open();
    show("00001");
    const struct {
        ui::TextBox* box;
        ui::Label* label;
        const char* held;
        const char* caption;
        const char* missing;
    } boxes[] = {
        {&f->TxtTipoDoc, &f->LblDescTipoDoc, "001", "Nota Fiscal", "Atenção!!! Este tipo de documento não está cadastrado."},
        {&f->TxtFornecedor, &f->LblDescFornecedor, "00012", "D'Ávila & Cia", "Atenção!!! Este fornecedor não está cadastrado."},
        {&f->TxTGrupo, &f->LblDescGrupo, "0100", "Fornecedores", "Atenção!!! Esta conta não está cadastrada."},
        {&f->TxtAutoriza, &f->LblDescAutoriza, "005", "Marta Lima", "Atenção!!! Este autorizador não está cadastrado."},
    };
    // Two ways of passing through without a change, and one of leaving with a wrong code. The
    // window is not reloaded between them, so each way must leave the box as it found it for the
    // next.
    enum class Way { PassTab, PassEnter, MistypedLeft };
    for (const auto& b : boxes)
        for (Way way : {Way::PassTab, Way::PassEnter, Way::MistypedLeft}) {
            SCOPED_TRACE(b.box->name() + " " + std::to_string(static_cast<int>(way)));
            d.clearMessages();
            d.click(*b.box);
            if (way == Way::MistypedLeft) {
                d.press('A', ui::Mod::Ctrl);
                d.type("99");
            }
            // The mistyped code is left with Tab and not with Enter, since Enter would offer to
            // register it.
            d.press(way == Way::PassEnter ? ui::Key::Enter : ui::Key::Tab);
            EXPECT_EQ(b.box->text(), b.held);
            EXPECT_EQ(b.label->caption(), b.caption);
            if (way == Way::MistypedLeft) {
                EXPECT_EQ(d.lastMessage().text, b.missing);
                EXPECT_EQ(d.focused(), b.box);
            } else {
                EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
                EXPECT_NE(d.focused(), b.box);
            }
        }
    d.clearMessages();
    f->TxtValor.setText("80,00");
    d.click(f->CmdAlterar);
    EXPECT_TRUE(d.messages().empty()) << d.lastMessage().text;
    // The new amount is stored and the four codes stay as they were, though none of them has a
    // register row any more.
    EXPECT_EQ(shop.rows("SELECT printf('%.2f', Valor), TipoDoc, Fornecedor, Grupo, Autoriza FROM ContaPagar"),
              (std::vector<std::string>{"80.00|001|00012|0100|005"}));
}

TEST_F(PayablesWindow, TheLookupButtonsTakeTheCodeHandedBack)
{
    open();
    // The search window hands back the bare code 1; the box completes it to 001 and looks up the
    // description, as it does for a typed code.
    core::WindowOverride companies("PesquisaEmpresa", [] { core::SelectedCompanyCode = "1"; });
    d.click(f->CmdEmpresa);   // no gate
    EXPECT_EQ(f->TxtEmpresa.text(), "001");
    EXPECT_EQ(f->LblDescEmpresa.caption(), "Kesmor");
    EXPECT_EQ(d.focused(), &f->TxtDocumento);
    core::WindowOverride suppliers("PesquisaFornecedor", [] { core::SelectedSupplierCode = "12"; });
    f->TxtDocumento.setText("NF-1");
    // The buttons obey the same order as the boxes: with the document type empty, the supplier's
    // button moves the focus to the type, and the supplier box stays empty.
    d.click(f->CmdFornecedor);   // a document type first
    EXPECT_EQ(d.focused(), &f->TxtTipoDoc);
    EXPECT_EQ(f->TxtFornecedor.text(), "");
    f->TxtTipoDoc.setText("001");
    d.click(f->CmdFornecedor);
    EXPECT_EQ(f->TxtFornecedor.text(), "00012");
    EXPECT_EQ(f->LblDescFornecedor.caption(), "D'Ávila & Cia");
    EXPECT_EQ(d.focused(), &f->TxTGrupo);
}

}  // namespace

namespace {

TEST_F(PayablesWindow, TheInstalmentCountLiesBetweenOneAndTwentyFour)
{
    open();
    const struct {
        const char* typed;
        const char* kept;
        bool intervalShown;
        bool refused;
    } cases[] = {{"5", "05", true, false}, {"01", "01", false, false}, {"0", "", false, true}, {"25", "", false, true}};
    // The values on either side of both limits and one within: 0 and 25 are refused and emptied,
    // while 5 is completed to "05". The box for the interval appears only with more than one
    // instalment, since a single one has nothing to space out.
    fill();
    for (const auto& c : cases) {
        d.click(f->TxtParcela);
        f->TxtParcela.setText(c.typed);
        // Messages are counted for each case, because an earlier refusal would otherwise be taken
        // for one of this case.
        const auto said = d.messages().size();
        d.click(f->TxtValor);
        EXPECT_EQ(f->TxtParcela.text(), c.kept) << c.typed;
        EXPECT_EQ(f->TxtQtdParcelas.visible(), c.intervalShown) << c.typed;
        EXPECT_EQ(d.messages().size(), said + (c.refused ? 1 : 0)) << c.typed;
        if (c.refused) {
            EXPECT_EQ(d.lastMessage().text, "Por favor, digite um valor entre 1 e 24.");
            EXPECT_EQ(d.focused(), &f->TxtParcela);
        }
    }
}

TEST_F(PayablesWindow, DateBoxesTakeTodayOnEnterAndACalendarPickOnce)
{
    open();
    fill();
    f->TxtEmissao.setText("__/__/____");
    d.click(f->TxtEmissao);
    // Enter on an empty date box fills in today, 2 March 2026 on the test clock, and moves on.
    d.press(ui::Key::Enter);
    EXPECT_EQ(f->TxtEmissao.text(), "02/03/2026");
    EXPECT_EQ(d.focused(), &f->TxtData);
    std::string pick = "10/03/2026";
    core::WindowOverride calendar("FrmCalen", [&] { core::SelectedCalendarDate = pick; });
    d.click(f->TxtVencimento);
    d.press(ui::Key::F2);
    EXPECT_EQ(f->TxtVencimento.text(), "10/03/2026");
    // The shared variable is emptied once the date has been taken. Otherwise the next opening,
    // closed without a choice, would paste the old date again.
    EXPECT_TRUE(core::SelectedCalendarDate.empty());
    pick = "";
    f->TxtVencimento.setText("__/__/____");
    d.press(ui::Key::F2);   // nothing picked this time: nothing pasted
    EXPECT_EQ(f->TxtVencimento.text(), "__/__/____");
    // 31/02 is no date: refused in words and kept to be mended.
    f->TxtVencimento.setText("31/02/2026");
    d.click(f->TxtValor);
    EXPECT_EQ(d.lastMessage().text, "Data inválida. Digite a data no formato 'dd/mm/aaaa'.");
    EXPECT_EQ(f->TxtVencimento.text(), "31/02/2026");
    EXPECT_EQ(d.focused(), &f->TxtVencimento);
}

}  // namespace

namespace {

// Open 100,00 with interest 5,00 and discount 2,00: 103,00 due; cash 50,00 and
// bank 53,00 pay it all, and Enter then goes straight to the pay button.
TEST_F(PayablesWindow, TheTotalsFollowEveryAmountAndEnterGoesToPayWhenNothingRemains)
{
    savePayable("00001");
    open();
    show("00001");
    startPayment();
    d.click(f->TxtJuros);
    f->TxtJuros.setText("5");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtDesconto);
    f->TxtDesconto.setText("2");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtEmDinheiro);
    // 100,00 + 5,00 - 2,00 = 103,00: the interest is added and the discount taken off as each box
    // is left.
    EXPECT_EQ(f->TxtValorTotal.text(), "103,00");
    d.type("50");
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtEmCheque);
    // The cheque box is skipped by a click, because the rest is to go through the bank.
    d.click(f->TxtEmBanco);
    d.type("53");
    d.click(f->TxtEmOutros);
    EXPECT_EQ(f->TxtValorPago.text(), "103,00");
    EXPECT_EQ(f->TxtValorRestante.text(), "0,00");
    for (ui::TextBox* box : {&f->TxtValorPago, &f->TxtValorTotal})
        EXPECT_EQ(box->text(), "103,00");
    d.click(f->TxtConciliar);
    // With 0,00 left, the remaining boxes have nothing to add, so Enter leads to the pay button.
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->CmdBaixar);
    // The amount typed with a full stop reads as a decimal comma; a second comma is refused.
    d.click(f->CmdLimpar);
    fill();
    f->TxtValor.setText("");
    d.click(f->TxtValor);
    // The full stop becomes the decimal comma, and the comma typed at the end is dropped because
    // the amount already has one. Leaving the box then groups the thousands, giving 1.234,50.
    d.type("1234.5,");
    EXPECT_EQ(f->TxtValor.text(), "1234,5");
    d.click(f->TxtObservacao);
    EXPECT_EQ(f->TxtValor.text(), "1.234,50");
}

}  // namespace

namespace {

TEST_F(PayablesWindow, TheBankPartFollowsTheSharedAccountChain)
{
    // A second branch of the same bank. It has no account of its own, which the last part of the
    // chain relies on.
    shop.exec("INSERT INTO Agencia (codigo, agencia, nome) VALUES ('001', '0123', 'Norte')");
    savePayable("00001");
    open();
    show("00001");
    startPayment();
    // Enter on the empty bank box and the list closed without a pick skips the bank part.
    core::WindowOverride banks("PesquisaBanco", [] {});
    f->TxtBanco.setText("");
    d.click(f->TxtBanco);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->TxtEmOutros);
    // The same Enter on the empty bank box now leads elsewhere: with the whole 100,00 covered in
    // cash nothing is left for the other boxes, so the focus goes to the pay button.
    f->TxtEmDinheiro.setText("100,00");
    f->RecalcPaymentTotals();
    d.click(f->TxtBanco);
    d.press(ui::Key::Enter);
    EXPECT_EQ(d.focused(), &f->CmdBaixar);
    // Branch "0123" and "123" differ; an account is found only under its bank and branch.
    d.click(f->TxtBanco);
    d.type("1");
    d.click(f->TxtAgencia);
    EXPECT_EQ(f->TxtBanco.text(), "001");
    EXPECT_EQ(f->LblDescBanco.caption(), "BB");
    // Unlike the bank, whose 1 became 001, a branch is not completed with zeros, so 123 is not
    // found while 0123 is.
    d.type("123");
    d.click(f->TxtConta);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta agência não está cadastrada.");
    f->TxtAgencia.setText("0123");
    d.click(f->TxtConta);
    EXPECT_EQ(f->LblDescAgencia.caption(), "Norte");
    // This account exists under branch 1234 only. Under 0123 it counts as unknown and the box is
    // emptied.
    d.type("5555-5");
    d.click(f->TxtEmBanco);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Esta conta não está cadastrada.");
    EXPECT_EQ(f->TxtConta.text(), "");
    // The reconciliation flag: a small letter becomes a capital; empty is refused.
    d.click(f->TxtConciliar);
    f->TxtConciliar.setText("s");
    EXPECT_EQ(f->TxtConciliar.text(), "S");
    // Letters other than S and N empty the box at once. The message comes only on leaving it, and
    // the focus then returns so that the flag cannot stay empty.
    f->TxtConciliar.setText("x");
    EXPECT_EQ(f->TxtConciliar.text(), "");
    d.click(f->TxtEmOutros);
    EXPECT_EQ(d.lastMessage().text, "Atenção!!! Você deve preencher este campo com 'S' ou 'N'.");
    EXPECT_EQ(d.focused(), &f->TxtConciliar);
}

}  // namespace

namespace {

TEST_F(PayablesWindow, ThePaymentsAuthoriserComesAfterItsDate)
{
    savePayable("00001");
    open();
    show("00001");
    // Opened without startPayment, because the date must still be empty for the authoriser's box
    // to send the clerk back to it.
    d.click(f->CmdBaixar);
    d.click(f->TxtAutorizaP);
    EXPECT_EQ(d.focused(), &f->TxtPagamento);
    d.press(ui::Key::Enter);   // today, and on to the authoriser
    EXPECT_EQ(d.focused(), &f->TxtAutorizaP);
    d.type("7\n");
    EXPECT_EQ(f->TxtAutorizaP.text(), "007");
    EXPECT_EQ(d.focused(), &f->TxtJuros);
    EXPECT_EQ(f->LblDescAutorizaP.caption(), "Rui Prado");
    // Its list closed without a pick leaves the authoriser typed.
    core::WindowOverride list("PesquisaAutorizador", [] {});
    d.click(f->CmdAutorizaP);
    EXPECT_EQ(f->TxtAutorizaP.text(), "007");
    EXPECT_EQ(f->LblDescAutorizaP.caption(), "Rui Prado");
}

}  // namespace
