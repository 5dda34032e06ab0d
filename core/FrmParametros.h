#pragma once
// The parameters screen ("Controle de Parâmetros Gerais do Sistema"): shows
// and edits the one row of Parametros, creates it when there is none and
// deletes what it shows of it. Every save reopens the database so that the new title and
// interest rate take effect at once. The grace days, the cash-closing date
// and balance are neither shown nor touched; the last upkeep date is shown
// and written only when it is empty.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/ShownState.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace core {

class FrmParametros : public ui::Form {
public:
    FrmParametros();

    ui::Frame FraMensagens{this, "FraMensagens"};
    ui::Label lblTitulo{&FraMensagens, "lblTitulo"};
    ui::TextBox TxtTitulo{&FraMensagens, "TxtTitulo"};
    ui::OptionButton Padrao{&FraMensagens, "Padrao"};
    ui::OptionButton Default{&FraMensagens, "Default"};

    ui::Frame FraAtraso{this, "FraAtraso"};
    ui::Label lblDiasBloqueio{&FraAtraso, "lblDiasBloqueio"};
    ui::TextBox TxtDiasBloqueio{&FraAtraso, "TxtDiasBloqueio"};
    ui::Label lblJuros{&FraAtraso, "lblJuros"};
    ui::TextBox TxtJuros{&FraAtraso, "TxtJuros"};
    ui::Label lblPercentual{&FraAtraso, "lblPercentual"};
    ui::Label lblData{&FraAtraso, "lblData"};
    ui::TextBox TxtData{&FraAtraso, "TxtData"};

    ui::Frame FraDuplicatas{this, "FraDuplicatas"};
    ui::Label lblLocalPagamento{&FraDuplicatas, "lblLocalPagamento"};
    ui::TextBox TxtLocalPagamento{&FraDuplicatas, "TxtLocalPagamento"};
    ui::Label lblInstrucao{&FraDuplicatas, "lblInstrucao"};
    ui::TextBox TxtInstrucao{&FraDuplicatas, "TxtInstrucao"};

    ui::Frame FraExtras{this, "FraExtras"};
    ui::Label lblRodape{&FraExtras, "lblRodape"};
    ui::TextBox TxtRodape{&FraExtras, "TxtRodape"};
    ui::Label lblEmpresa{&FraExtras, "lblEmpresa"};
    ui::TextBox TxtEmpresa{&FraExtras, "TxtEmpresa"};
    ui::Image CmdEmpresa{&FraExtras, "CmdEmpresa"};
    ui::Label LblDescEmpresa{&FraExtras, "LblDescEmpresa"};

    ui::Button3D CmdGravar{this, "CmdGravar"};
    ui::Button3D CmdAlterar{this, "CmdAlterar"};
    ui::Button3D CmdExcluir{this, "CmdExcluir"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::Label Mensagem{this, "Mensagem"};

    void ShowParameters();
    // What a save of the screen did: written, or refused with nothing
    // written because a field it writes was changed elsewhere since the
    // display, or the row shown is gone.
    enum class Saved { Written, ChangedElsewhere, Gone };
    Saved SaveParameters();
    // After a stored save: the row read again, the upkeep, then `then`.
    void ShowStored(const std::function<void()>& then);
    // Empties the fields the window edits of the row shown; refused, with
    // nothing written, when one of them was changed elsewhere since.
    Saved DeleteParameters();
    void ClearParameterScreen();
    void ReloadParameters();

private:
    void AbreTabela();
    // Whether the table keeps its row (made current), and whether that row
    // holds parameters rather than what a deletion left of it.
    bool HasRow();
    bool HoldsRow();
    void SetButtons(bool rowStored);
    void FocusSaveOrAlter();
    // The company box's code formatted and sought; the name shown when found.
    bool FindCompany(const std::string& code);
    void ShowChosenCompany(bool focusBoxWhenNone);
    void TxtEmpresa_Enter();
    void TxtEmpresa_LostFocus();
    void CmdGravar_Click();
    void CmdAlterar_Click();
    void CmdExcluir_Click();
    // Each edited field with its box's text now and the value it writes.
    std::vector<std::pair<std::string, std::pair<std::string, rt::Value>>> Fields() const;
    void KeepShown();
    // Says a refused save (after its rollback); true when it was written.
    static bool Said(Saved saved);

    db::Recordset Parametros;
    // The row and the boxes' texts as shown: an alteration writes only the
    // fields whose box the clerk changed, leaving another workstation's
    // change to the others standing, and refuses a field changed on both.
    ShownState shown_;
    db::Recordset Empresa;
};

} // namespace core
