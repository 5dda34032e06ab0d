#pragma once
// The emitter map: every received cheque of one emitter, found by its CPF or
// CNPJ, whose due date lies in a period, open or settled. The dialog
// RelMapaEmitente takes the emitter by document or by name (completed while
// typed, or chosen in the lookup PesquisaEmitente) and the period; the sheet
// RelMapaEmitenteV lists the cheques by due date, each with its settlement
// and the customer who handed it in, on the screen or on paper.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cheques/ChequeReportDialogs.h"
#include "core/LookupList.h"
#include "core/NameCompletion.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"

namespace cheques {

// Every emitter name of the received cheques, once each, in name order
// (rows without a name left out); the text of the edit line is handed back
// in SelectedEmitterName. The list is read once its window is on the screen.
class PesquisaEmitente : public core::LookupList {
public:
    PesquisaEmitente();
    ui::Label Label2{this, "Label2"};
    ui::ComboBox CmbEmitente{this, "CmbEmitente"};
    ui::Button3D cmdVoltar{this, "cmdVoltar"};
    ui::ProgressBar Progress{this, "Progress"};
    ui::Timer Timer1{this, "Timer1"};
};

struct MapRow {
    rt::Value codigo, agencia, conta, cheque, processamento, vencimento, baixado, pagamento, destino,
        codigoCliente, cliente;
    rt::Currency valor;
};

// One line of the map and whether the page's end is checked before it
// (cheque, settlement, customer, banner and total lines are; rules and empty
// lines are not).
struct MapLine {
    std::string text;
    bool tested;
};

// The map's lines: per due date its banner and an empty line, then each
// cheque (its line, its settlement when settled, its customer and an empty
// line), the date's count and total and a rule; the grand count and total.
// Totals add the stored amounts. A Null field shows blanks.
std::vector<MapLine> EmitterMapLines(const std::vector<MapRow>& rows);
// The emitter's cheques due in the period (both days), the document compared
// whole.
std::vector<MapRow> ReadEmitterMap(const std::string& document, rt::Date first, rt::Date last);
bool EmitterMapHasRows(const std::string& document, rt::Date first, rt::Date last);

class RelMapaEmitenteV : public SheetWindow {
public:
    RelMapaEmitenteV();
    ui::Label LblNome2{this, "LblNome2"};
    ui::Label LblNome{this, "LblNome"};
    ui::Label LblCpfCgc2{this, "LblCpfCgc2"};
    ui::Label LblCpfCgc{this, "LblCpfCgc"};
    ui::Label LblBanco{this, "LblBanco"};
    ui::Label LblAgencia{this, "LblAgencia"};
    ui::Label LblConta{this, "LblConta"};
    ui::Label LblCheque{this, "LblCheque"};
    ui::Label LblProcesso{this, "LblProcesso"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::Label Label1{this, "Label1"};
    ui::Label LblValor{this, "LblValor"};
    ui::ListBox LstDescricao{this, "LstDescricao"};
    ui::Button3D CmdImpressora{this, "CmdImpressora"};
    ui::Button3D CmdFechar{this, "CmdFechar"};

    // Abre and Imprime take the document as their key.
    void Cabecalho();

private:
    void build() override;
    bool print() override;
};

class RelMapaEmitente : public reports::SalesReportDialog {
public:
    RelMapaEmitente();
    ui::OptionButton OptCpf{this, "OptCpf"};
    ui::OptionButton OptCnpj{this, "OptCnpj"};
    ui::MaskEdBox TxtCpfCnpj{this, "TxtCpfCnpj"};
    ui::Label LblEmitente{this, "LblEmitente"};
    ui::Button3D CmdEmitente{this, "CmdEmitente"};
    ui::TextBox TxtEmitente{this, "TxtEmitente"};
    ui::Button3D& CmdImprimir = CmdImpressora;

    // Back to the CPF option with every box empty.
    void LimpaCampos();
    void ClearDates() override { LimpaCampos(); }

private:
    bool guardInitial() override;
    void setDocumentMask(bool cpf);
    void resetDocument();
    bool documentEmpty() const;
    // The first cheque of the document or of the name (the name compared
    // without regard to capitals); false when there is none.
    bool findByDocument(const std::string& document, std::string& name);
    // Whether someone of that name wrote a cheque (shown then); nothing when
    // the read failed (said).
    std::optional<bool> takeEmitterByName(const std::string& name);
    void lookup(bool fromButton);
    void request(bool print);

    ChequeReport report_;
    std::int16_t deleting_ = 0;
    core::NameCompletion completion_;
};

}  // namespace cheques
