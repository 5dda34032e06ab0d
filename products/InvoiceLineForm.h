#pragma once
// The boxes of an invoice line, shared by the windows that show one line of
// the open purchase invoice: each box stands for one field of Estoque, and
// showing a line copies every field into its box as the text it holds. The
// windows derive from this form, lay nothing out again, and add their own
// buttons and rules; the wiring of the code and name boxes, the bottom band
// of buttons and Esc to close are here too.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/CodeOverShown.h"
#include "core/DatabaseErrors.h"
#include "core/ShownState.h"
#include "platform/db/Error.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace products {

class InvoiceLineForm : public ui::Form {
public:
    ui::ControlArray<ui::Label> LblCaption{this, "LblCaption"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdPesquisa2{this, "CmdPesquisa2"};
    ui::TextBox TxtNome{this, "TxtNome"};
    ui::TextBox TxtUnidade{this, "TxtUnidade"};
    ui::TextBox TxtQUnidade{this, "TxtQUnidade"};
    ui::TextBox TxtValorUni{this, "TxtValorUni"};
    ui::OptionButton OptR{this, "OptR"};
    ui::OptionButton OptP{this, "OptP"};
    ui::TextBox TxtDescontoP{this, "TxtDescontoP"};
    ui::TextBox TxtDesconto{this, "TxtDesconto"};
    ui::TextBox TxtFob{this, "TxtFob"};
    ui::TextBox TxtIcms{this, "TxtIcms"};
    ui::TextBox TxtIpi{this, "TxtIpi"};
    ui::TextBox TxtFrete{this, "TxtFrete"};
    ui::TextBox TxtValor{this, "TxtValor"};
    ui::TextBox TxtJurosMercado{this, "TxtJurosMercado"};
    ui::TextBox TxtDiaEstoque{this, "TxtDiaEstoque"};
    ui::TextBox TxtDiaMercado{this, "TxtDiaMercado"};
    ui::TextBox TxtDiaVenda{this, "TxtDiaVenda"};
    ui::TextBox TxtMargemDespesa{this, "TxtMargemDespesa"};
    ui::TextBox TxtMargemLucro{this, "TxtMargemLucro"};
    ui::TextBox TxtCustoOperacional{this, "TxtCustoOperacional"};
    ui::TextBox TxtIcmSaida{this, "TxtIcmSaida"};
    ui::Label LblValorAtacado{this, "LblValorAtacado"};
    ui::TextBox TxtValorAtacado{this, "TxtValorAtacado"};
    ui::TextBox TxtValorUnitario{this, "TxtValorUnitario"};
    ui::Label Mensagem{this, "Mensagem"};

    // A box and the Estoque field it shows.
    struct BoxField {
        ui::TextBox InvoiceLineForm::*box;
        const char* field;
    };
    // The 22 boxes of a line, in the order of the screen.
    static const std::vector<BoxField>& BoxFields();

    // Copies the fields of the line on which `line` stands into their boxes,
    // as text; an empty field gives an empty box. The discount options are
    // left as they are.
    void mostradados3(const db::Recordset& line);
    // Empties every box but TxtQUnidade, which keeps the pieces per unit of
    // the last line shown; R$ is chosen and both discount boxes hidden.
    void LimpaCampos2();

protected:
    // Lays the boxes out in a window of the given caption; the subclass places
    // its own buttons in the band left free at the bottom (from `ButtonsTop`).
    InvoiceLineForm(std::string name, const std::string& caption);
    static constexpr int ButtonsTop = 4260;
    static constexpr int ClientWidth = 9390;

    // The bottom band: the window's own button (its caption and hint given),
    // then Limpar and Fechar with the captions and hints every line window
    // gives them. A click on Fechar only says how to close; each window closes
    // on the button's release as it chooses.
    void layOutButtons(ui::Button3D& action, const char* caption, const char* hint, ui::Button3D& clear,
                       ui::Button3D& close);
    // The tab order of a window where every box is typed in: the boxes in the
    // order of the screen, then the buttons, the lookup button last.
    void tabThroughBoxes(ui::Button3D& action, ui::Button3D& clear, ui::Button3D& close);
    // The code and name boxes: the box with the focus painted, the code typed
    // in capitals, the name put in proper case as it is typed. Entering or
    // clicking the code box runs `clearShown` first (a new code is about to
    // be typed), unless the code box holds the code of the line shown, which
    // `namesShown` tells (none: a window whose typing is never stored): a clerk passing through it (a click, Tab, Shift+Tab)
    // keeps the line and what was typed over it, until a key changes the
    // code, which runs `clearShown` then. Enter in the code box runs
    // `codeEntered`, in the name box `nameEntered`, each with a database
    // failure reported.
    void wireCodeAndName(std::function<void()> clearShown, std::function<void()> codeEntered,
                         std::function<void()> nameEntered, std::function<bool()> namesShown = {});
    // The line of the open invoice whose `field` (a column name from code)
    // holds `value`, standing on it; none when no invoice is open or no line
    // matches.
    static std::optional<db::Recordset> FindLine(const char* field, const std::string& value);
    // Keeps the line of the open invoice on which `line` stands, every field
    // as stored, for the save to tell whether another workstation changed or
    // removed it since it was shown.
    static void KeepLine(core::ShownState& shown, const db::Recordset& line);

    // The caption beside the net cost box, which the two windows spell
    // differently.
    ui::Label& netCostCaption() const { return LblCaption[netCostCaption_]; }

    static void say(int style, const std::string& message);
    // Runs `work`; a database failure is reported, and the window goes on.
    template <class F>
    static void safely(F&& work)
    {
        try {
            work();
        } catch (const db::Error& e) {
            core::ReportDatabaseFailure(e);
        }
    }

private:
    int netCostCaption_ = 0;
    std::function<bool()> namesShown_;
    // A line passed through is never offered as a new one: its save reads
    // the line anew and says it deleted, so the code box has none to say.
    core::CodeOverShown keptThroughCode_{[this] { return namesShown_ && namesShown_(); },
                                         [this] { return namesShown_ && namesShown_(); }, [] { return false; }};
};

}  // namespace products
