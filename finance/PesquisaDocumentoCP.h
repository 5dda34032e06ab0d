#pragma once
// "Tela de Consulta" of the payables: the open or the settled payables, of
// every supplier or of one, a line each by due date; the line picked hands
// its control number back in SelectedFinanceDocument ("" when Enter finds no
// line selected). The payables screen and the cheque screen open it.
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace finance {

// The 92-character line of one payable: control, document, supplier code and
// name, due date and value, each cut or padded to its column. A control past
// five digits is shown whole: the list's control column is `controlWidth`
// wide, as wide as its longest control, and longer lines move along by as
// many characters.
inline constexpr std::size_t PayableControlDigits = 5;
std::string PayableListLine(const rt::Value& controle, const rt::Value& documento, const rt::Value& fornecedor,
                            const rt::Value& descFornecedor, const rt::Value& data, const rt::Value& valor,
                            std::size_t controlWidth = PayableControlDigits);

class PesquisaDocumentoCP : public ui::Form {
public:
    PesquisaDocumentoCP();

    ui::OptionButton OptNConciliado{this, "OptNConciliado"};
    ui::OptionButton OptConciliado{this, "OptConciliado"};
    ui::CheckBox chkSelecionar{this, "chkSelecionar"};
    ui::Label LblFornecedor{this, "LblFornecedor"};
    ui::TextBox TxtFornecedor{this, "TxtFornecedor"};
    ui::Button3D CmdFornecedor{this, "CmdFornecedor"};
    ui::Label LblDescFornecedor{this, "LblDescFornecedor"};
    ui::Label LblCabecalho{this, "LblCabecalho"};
    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    void FillPayableList();

private:
    void pick();
    void underlineChosen();
    void supplierLookup();
    // Formats and seeks the supplier typed; false (said, box emptied) when unknown.
    bool seekSupplier();
    template <class F>
    void safely(F&& f);
};

}  // namespace finance
