#pragma once
// The notes held for the settlement under way ("Tela de Consulta"): one note
// line each, in the order they were added, with the sums of their open values,
// interest and totals, which it copies into the settlement window after every
// change. It stays loaded, hidden, between the settlement's passes for as long
// as it holds a note; the settlement window discards it with Descarrega.
#include <string>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace customers {

class PesquisaNotaSelecionada : public ui::Form {
public:
    PesquisaNotaSelecionada();

    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label LblVencimento{this, "LblVencimento"};
    ui::Label LblValorAtual{this, "LblValorAtual"};
    ui::Label LblJuros{this, "LblJuros"};
    ui::Label Label1{this, "Label1"};
    ui::Label LblCodigoVenda{this, "LblCodigoVenda"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label Label2{this, "Label2"};
    ui::Label LblTotalValor{this, "LblTotalValor"};
    ui::Label LblTotalJuros{this, "LblTotalJuros"};
    ui::Label LblTotalGeral{this, "LblTotalGeral"};
    ui::Button3D CmdRetirarNota{this, "CmdRetirarNota"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    rt::Currency TotalValor;
    rt::Currency TotalJuros;
    rt::Currency TotalGeral;
    bool Descarrega = false;

    // Adds the note (a six-digit code) unless it is held already or Nota has
    // no such note.
    void InsereNota(const std::string& nota);
    bool NotaEstaInserida(const std::string& nota) const;
    // Takes the first line of the note out, with its amounts.
    void RetiraNota(const std::string& nota);
    // False when the table could not be opened and the clerk gave up: the
    // window has closed, and a note asked for was not held.
    bool tableOpen() const { return tableOpen_; }

private:
    struct Held {
        std::string code;
        rt::Currency open, interest, total;
    };
    void OpenTables();
    void ShowTotals();
    void TakeOutSelected();

    // The amounts of each held line as they were computed, so that a figure
    // too wide for its column is still summed in full.
    std::vector<Held> held_;
    bool tableOpen_ = false;
};

}  // namespace customers
