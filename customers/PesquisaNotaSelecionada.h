#pragma once
// The notes held for the settlement under way ("Tela de Consulta"): one note
// line each, in the order they were added, with the sums of their open values,
// interest and totals, which it copies into the settlement window after every
// change. The code column is as wide as the longest code held, so the lines
// are laid out again when a longer code comes or the longest goes. It stays
// loaded, hidden, between the settlement's passes for as long as it holds a
// note; the settlement window discards it with Descarrega.
#include <string>
#include <vector>

#include "customers/NoteLine.h"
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
    // The held notes' lines as the settlement takes them (NoteLine::text),
    // whatever width the list gives their codes.
    std::vector<std::string> HeldLines() const;
    // False when the table could not be opened and the clerk gave up: the
    // window has closed, and a note asked for was not held.
    bool tableOpen() const { return tableOpen_; }

private:
    void OpenTables();
    void ShowTotals();
    void TakeOutSelected();
    // Lays the list out again when the longest code held has changed.
    void FitCodeColumn();

    // Each held note as it was computed, so that a figure too wide for its
    // column is still summed in full.
    std::vector<NoteLine> held_;
    std::size_t codeWidth_ = NoteLine::CodeWidth;
    bool tableOpen_ = false;
};

}  // namespace customers
