#pragma once
// "Lançamento de Contas a Pagar": one payable at a time is entered, altered,
// deleted, paid (in cash, with received cheques, through a bank account and
// in other forms, wholly or in part), its latest payment reversed, and the
// account and remark of a paid one changed. The rows are written by the
// routines of finance/Payables.h, each operation one transaction; the window
// only gathers the boxes into their values, asks, and shows the outcome.
//
// The lower half, the payment section, is shown only while a payment is typed
// or a paid payable is looked at; the window is then taller and the payable's
// own fields are locked.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BankAccountChain.h"
#include "core/PassingClick.h"
#include "core/ProposedCode.h"
#include "core/ShownState.h"
#include "finance/Payables.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/TextBox.h"

namespace finance {

class FrmLancCPagar : public ui::Form {
public:
    FrmLancCPagar();

    static constexpr int ShortHeight = 5025;
    static constexpr int TallHeight = 8610;

    // --- The payable ---
    ui::Label LblControle{this, "LblControle"};
    ui::TextBox TxtControle{this, "TxtControle"};
    ui::Button3D CmdControle{this, "CmdControle"};
    ui::Label LblEmpresa{this, "LblEmpresa"};
    ui::TextBox TxtEmpresa{this, "TxtEmpresa"};
    ui::Button3D CmdEmpresa{this, "CmdEmpresa"};
    ui::Label LblDescEmpresa{this, "LblDescEmpresa"};
    ui::Label LblDocumento{this, "LblDocumento"};
    ui::TextBox TxtDocumento{this, "TxtDocumento"};
    ui::Button3D CmdGeraCodigo2{this, "CmdGeraCodigo2"};
    ui::Label LblTipoDoc{this, "LblTipoDoc"};
    ui::TextBox TxtTipoDoc{this, "TxtTipoDoc"};
    ui::Button3D CmdTipoDoc{this, "CmdTipoDoc"};
    ui::Label LblDescTipoDoc{this, "LblDescTipoDoc"};
    ui::Label LblFornecedor{this, "LblFornecedor"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Button3D CmdFornecedor{this, "CmdFornecedor"};
    ui::Label LblDescFornecedor{this, "LblDescFornecedor"};
    ui::Label LblGrupo{this, "LblGrupo"};
    ui::TextBox TxTGrupo{this, "TxTGrupo"};
    ui::Button3D CmdGrupo{this, "CmdGrupo"};
    ui::Label LblDescGrupo{this, "LblDescGrupo"};
    ui::Label LblAutoriza{this, "LblAutoriza"};
    ui::TextBox TxtAutoriza{this, "TxtAutoriza"};
    ui::Button3D CmdAutoriza{this, "CmdAutoriza"};
    ui::Label LblDescAutoriza{this, "LblDescAutoriza"};
    ui::Label LblObservacao{this, "LblObservacao"};
    ui::TextBox TxtObservacao{this, "TxtObservacao"};
    ui::Label LblEmissao{this, "LblEmissao"};
    ui::MaskEdBox TxtEmissao{this, "TxtEmissao"};
    ui::Button3D CmdEmissao{this, "CmdEmissao"};
    ui::Label LblData{this, "LblData"};
    ui::MaskEdBox TxtData{this, "TxtData"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Label LblParcela{this, "LblParcela"};
    ui::TextBox TxtParcela{this, "TxtParcela"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::MaskEdBox TxtVencimento{this, "TxtVencimento"};
    ui::Button3D CmdVencimento{this, "CmdVencimento"};
    ui::Label LblQtdParcelas{this, "LblQtdParcelas"};
    ui::TextBox TxtQtdParcelas{this, "TxtQtdParcelas"};
    ui::Label LblValor{this, "LblValor"};
    ui::TextBox TxtValor{this, "TxtValor"};

    // --- The payment section ---
    ui::Label LblPagamento{this, "LblPagamento"};
    ui::MaskEdBox TxtPagamento{this, "TxtPagamento"};
    ui::Button3D CmdPagamento{this, "CmdPagamento"};
    ui::Label LblAutorizaP{this, "LblAutorizaP"};
    ui::TextBox TxtAutorizaP{this, "TxtAutorizaP"};
    ui::Button3D CmdAutorizaP{this, "CmdAutorizaP"};
    ui::Label LblDescAutorizaP{this, "LblDescAutorizaP"};
    ui::Label LblValorAtual{this, "LblValorAtual"};
    ui::TextBox TxtValorAtual{this, "TxtValorAtual"};
    ui::Label LblJuros{this, "LblJuros"};
    ui::TextBox TxtJuros{this, "TxtJuros"};
    ui::Label LblDesconto{this, "LblDesconto"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::Label LblEmDinheiro{this, "LblEmDinheiro"};
    ui::TextBox TxtEmDinheiro{this, "TxtEmDinheiro"};
    ui::Label LblBanco{this, "LblBanco"};
    ui::TextBox TxtBanco{this, "TxtBanco"};
    ui::Button3D CmdBanco{this, "CmdBanco"};
    ui::Label LblDescBanco{this, "LblDescBanco"};
    ui::Label LblEmCheque{this, "LblEmCheque"};
    ui::Button3D CmdCheque{this, "CmdCheque"};
    ui::TextBox TxtEmCheque{this, "TxtEmCheque"};
    ui::Label LblAgencia{this, "LblAgencia"};
    ui::TextBox TxtAgencia{this, "TxtAgencia"};
    ui::Button3D CmdAgencia{this, "CmdAgencia"};
    ui::Label LblDescAgencia{this, "LblDescAgencia"};
    ui::Label LblEmNota{this, "LblEmNota"};
    ui::TextBox TxtEmNota{this, "TxtEmNota"};
    ui::Label LblConta{this, "LblConta"};
    ui::TextBox TxtConta{this, "TxtConta"};
    ui::Button3D CmdConta{this, "CmdConta"};
    ui::Label LblDescConta{this, "LblDescConta"};
    ui::Label LblValorTotal{this, "LblValorTotal"};
    ui::TextBox TxtValorTotal{this, "TxtValorTotal"};
    ui::Label LblEmBanco{this, "LblEmBanco"};
    ui::TextBox TxtEmBanco{this, "TxtEmBanco"};
    ui::Label LblValorPago{this, "LblValorPago"};
    ui::TextBox TxtValorPago{this, "TxtValorPago"};
    ui::Label LblHistorico{this, "LblHistorico"};
    ui::TextBox TxtHistorico{this, "TxtHistorico"};
    ui::Button3D CmdHistorico{this, "CmdHistorico"};
    ui::Label LblDescHistorico{this, "LblDescHistorico"};
    ui::Label LblValorRestante{this, "LblValorRestante"};
    ui::TextBox TxtValorRestante{this, "TxtValorRestante"};
    ui::Label LblDocumentoP{this, "LblDocumentoP"};
    ui::TextBox TxtDocumentoP{this, "TxtDocumentoP"};
    ui::Button3D CmdGeraCodigo{this, "CmdGeraCodigo"};
    ui::Label LblConciliar{this, "LblConciliar"};
    ui::TextBox TxtConciliar{this, "TxtConciliar"};
    ui::Label LblEmOutros{this, "LblEmOutros"};
    ui::TextBox TxtEmOutros{this, "TxtEmOutros"};
    ui::Label LblObservacaoOutros{this, "LblObservacaoOutros"};
    ui::TextBox TxtObservacaoOutros{this, "TxtObservacaoOutros"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};

    // --- Buttons. The lower of each pair is made first, so that the upper
    // one, made after it, lies in front while it is shown. ---
    ui::Button3D CmdBaixar{this, "CmdBaixar"};
    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdMudarGrupo{this, "CmdMudarGrupo"};
    ui::Button3D CmdExtornar{this, "CmdExtornar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdLimpar{this, "CmdLimpar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label MovEmissao{this, "MovEmissao"};
    ui::Label MovData{this, "MovData"};
    ui::Label MovVencimento{this, "MovVencimento"};
    ui::Label MovPagamento{this, "MovPagamento"};
    ui::Button3D CmdPergunta{this, "CmdPergunta"};
    ui::Label Mensagem{this, "Mensagem"};

    // Set while the cheque screen is opened for the payment just committed:
    // it then takes the payment's bank data from this window and posts no
    // second bank entry.
    static inline bool IssuingChequeForPayment = false;

    // The number CmdGeraCodigo2 proposed for the document, stored when a single payable is saved.
    std::string PendingDocumentNumber;
    // The payment being written, and the latest payment shown.
    std::string NewSettlementCode;
    std::string LatestSettlementCode;
    // What the last reversal took off the payable's paid amount.
    rt::Currency ReversedPaymentAmount;

    // The screen procedures.
    void ShowPayable(const std::string& controle);
    void ShowLastSettlement();
    void ShowPaymentSection(bool visible);
    void EnablePaymentFields(bool enabled);
    void EnablePayableFields(bool enabled);
    void ClearPayable();
    void ClearPayableAndFocus();
    // The same once a command's write is stored: a read that fails there is
    // said as the screen's, never as the write's.
    void ClearAfterStore();
    // False when the picks could not be dropped, which it has said.
    bool ClearSelectedCheques();
    bool ValidatePayable();
    bool ValidatePayment();
    bool RecalcPaymentTotals();
    void CheckDuplicateDocument();
    void CheckBankDocumentNumber();
    bool RunSettlement();
    // After a stored payment by cheque: offers to issue the cheque now.
    void OfferCheque();
    bool RunReversal();

    // The payable as the boxes hold it, for saving and for the instalments.
    PayableRecord PayableFromScreen() const;

    // The button of a pair that lies in front: the upper one while it is shown.
    static ui::Button3D& Front(ui::Button3D& upper, ui::Button3D& lower);

private:
    void layout();
    // Every control of the payment section but the notes part and the payment's remark.
    std::vector<ui::Control*> paymentSection();
    void wirePayableFields();
    void wirePaymentFields();
    void wireButtons();
    void wireHintsAndGates();

    void save();
    void alter();
    void remove();
    void pay();
    void openPayment();
    void pickCheques();
    void reverse();
    void changeAccount();
    void pickPayable();
    void proposeDocument();
    void drawBankDocument();
    void controlLeft();
    // One coded register field: a code box with its lookup button and description.
    struct CodedField {
        ui::TextBox* box;
        ui::Button3D* button;
        ui::Label* label;
        int width;
        const char* sql;              // the description of a code, one ? for it
        const char* missing;          // said when the code is not registered
        ui::TextBox* gate;            // the box that must be filled before this one
        bool buttonGated;
        std::function<ui::Control*()> next;
        std::string* handOver;        // the list's and the register's hand-over variable
        const char* list;
        const char* registerWindow;
        const char* hint = nullptr;
        const char* buttonHint = nullptr;
        std::function<void()> emptied = {};
        std::function<void()> registered = {};
    };
    void wireCode(const CodedField& field);
    // The box shows the code the payable shown holds (its register row may
    // have been deleted since: the code stands).
    bool holdsShownCode(const ui::TextBox& box) const;
    // Each code box's check as it is left or Enter is pressed there: a code
    // refused gives back what the box showed as it was entered.
    std::vector<std::unique_ptr<core::PassingClick>> codePasses_;
    void amountLeft(ui::TextBox& box, bool cheque);
    // Where Enter in a box of the payable or the payment sends the focus.
    void enterFrom(ui::TextBox& box);

    PaymentValues paymentFromScreen() const;
    // The payable's boxes under the fields they write, and those whose text
    // the clerk changed since the payable was shown.
    std::vector<std::pair<const char*, const ui::TextBox*>> payableBoxes() const;
    std::vector<std::string> changedFields() const;
    // Runs a save-like operation until it is written, refused or given up.
    bool saveLoop(SaveMode mode, bool withDocumentNumber);
    void say(int style, const std::string& text);
    void safely(const std::function<void()>& f);

    core::BankAccountChain chain_;
    core::ProposedCode proposed_;
    // The stored payable as shown: its alteration, deletion and account
    // change decide on it.
    core::ShownState shown_;
};

}  // namespace finance
