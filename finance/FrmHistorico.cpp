#include "finance/FrmHistorico.h"

#include "core/Globals.h"
#include "core/SystemDatabase.h"
#include "core/WindowRegistry.h"
#include "finance/HistoryCodes.h"
#include "finance/PesquisaHistorico.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "tools/FrmHelp.h"

namespace finance {

namespace {
const bool registered = core::RegisterWindow("FrmHistorico", [] { ui::form<FrmHistorico>().show(ui::Modal); });

constexpr const char* TypeRefusal = "Atenção!!! Você deve preencher este campo com 'C' ou 'D'.";
constexpr const char* InUseRefusal =
    "Atenção!!! Este histórico não pode ser excluído, pois existem lançamentos com ele.";
constexpr const char* StandardRefusal = "Atenção!!! Este histórico é padrão do sistema e não pode ser excluído.";
constexpr const char* TypeInUseRefusal =
    "Atenção!!! O tipo deste histórico não pode ser alterado, pois existem lançamentos com ele.";
constexpr const char* StandardTypeRefusal =
    "Atenção!!! Este histórico é padrão do sistema e seu tipo não pode ser alterado.";
}  // namespace

FrmHistorico::FrmHistorico() : core::RegisterWindow("FrmHistorico")
{
    setClientSize(6255, 2970);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 6015, 1650);
    Label1.setCaption("Codigo");
    Label1.move(120, 300, 975, 255);
    TxtCodigo.move(1200, 270, 615, 285);
    CmdPesquisa.move(1860, 240, 375, 345);
    Label2.setCaption("Descrição");
    Label2.move(120, 720, 975, 255);
    TxtDescricao.move(1200, 690, 3735, 285);
    TxtDescricao.setMaxLength(30);
    Label3.setCaption("Tipo");
    Label3.move(120, 1140, 975, 255);
    TxtTipo.move(1200, 1110, 375, 285);
    TxtTipo.setMaxLength(1);
    Label4.setCaption("(C)rédito - (D)ébito");
    Label4.move(1680, 1140, 2500, 255);
    Image1.move(5520, 240, 360, 360);
    for (ui::TextBox* box : {&TxtCodigo, &TxtDescricao, &TxtTipo})
        box->setFontName("Courier New");

    TxtCodigo.setHint("Digite aqui o código do histórico.");
    TxtDescricao.setHint("Digite aqui a descrição do histórico.");
    TxtTipo.setHint("Digite aqui o tipo do histórico.");
    CmdPesquisa.setHint("Abre uma janela de consulta de históricos cadastrados.");

    core::RegisterSpec spec;
    spec.caption = "Cadastro de Históricos";
    spec.windowHint = "Tela para cadastramento de históricos.";
    spec.table = "Historico";
    spec.keyIndex = "historico1";
    spec.descriptionIndex = "historico2";
    spec.fields = {
        {"Codigo", &TxtCodigo, "O campo do código do histórico não deve ficar vazio.",
         "O campo do código do histórico não deve ficar vazio."},
        {"Descricao", &TxtDescricao, "O campo de descrição do histórico não deve ficar vazio.",
         "O campo de descrição do histórico não deve ficar vazio."},
        {"Tipo", &TxtTipo, "O campo de tipo de histórico não deve ficar vazio.",
         "O campo de tipo do histórico não deve ficar vazio."},
    };
    spec.keyFields = {"Codigo"};
    spec.descriptionFields = {"Descricao"};
    // The next code comes from the issued-code series, so a deleted highest
    // code is never proposed again; history codes carry fixed meanings
    // (001, 019, 031...), so a free code the clerk types below it is kept.
    spec.keyEntry = core::KeyEntry::Numbered;
    spec.series = "Historico";
    spec.keepsFreeCode = true;
    spec.messages.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos históricos.";
    // Entries sign themselves by their code's type, read again whenever they
    // are shown, summed, altered or deleted, while stored balances (bank
    // accounts, cash closings) keep the sign each entry had when it was
    // posted: a code entries carry keeps its row and its type. Both checks
    // run inside the transaction of the deletion or rewrite, so an entry
    // another workstation posted after the code was shown counts too.
    spec.refuseDelete = [this] {
        const std::string code = shownKey().empty() ? std::string() : shownKey().front();
        if (IsStandardHistory(code))
            return std::string(StandardRefusal);
        if (HistoryInUse(core::AppDatabase, code))
            return std::string(InUseRefusal);
        return std::string();
    };
    spec.refuseAlter = [this] {
        const std::string code = shownKey().empty() ? std::string() : shownKey().front();
        const rt::Value stored = core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {code});
        if (stored.isNull() || stored.toText() == TxtTipo.text())
            return std::string();
        // The daily upkeep writes a standard code's type back, which would
        // turn over the entries posted under the type typed here.
        if (IsStandardHistory(code))
            return std::string(StandardTypeRefusal);
        if (HistoryInUse(core::AppDatabase, code))
            return std::string(TypeInUseRefusal);
        return std::string();
    };
    spec.handOver = &core::SelectedHistoryCode;
    spec.handOverField = "Codigo";
    spec.showLookup = [] { ui::form<PesquisaHistorico>().show(ui::Modal); };
    spec.lookupVariable = &core::SelectedHistoryCode;
    spec.lookupField = "Codigo";
    spec.lookupButton = &CmdPesquisa;
    spec.descriptionFoundFocus = &TxtTipo;
    spec.helpPicture = &Image1;
    spec.helpTopic = "Historico";
    spec.showHelp = tools::ShowHelp;
    spec.messages.duplicateOnSave = "Atenção!!! Você esta tentando gravar o nome de um histórico já cadastrado no "
                                    "sistema com outro código. VERIFIQUE!!!";
    spec.messages.duplicateOnAlter = spec.messages.duplicateOnSave;
    spec.messages.illegalAlter = "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o código e tentar fazer "
                                 "modificações ou exclusão no mesmo registro.";
    spec.messages.illegalDelete = "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                                  "exclusão no mesmo registro.";
    spec.messages.keyFirst = "Atenção!!! Você deve preencher o codigo do histórico de um registro novo.";
    setup(spec);

    // A new description with a code goes on to the type, which a history
    // code cannot be saved without.
    TxtDescricao.KeyPress = [this](int& keyAscii) {
        dropLeadingSpace(TxtDescricao, keyAscii);
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        safely([this] {
            if (!TxtDescricao.text().empty() && !TxtCodigo.text().empty() && !seekDescription(TxtDescricao.text())) {
                TxtTipo.setFocus();
                return;
            }
            descriptionEnter();
        });
    };

    TxtTipo.KeyPress = [this](int& keyAscii) {
        if (keyAscii >= 'a' && keyAscii <= 'z')
            keyAscii -= 'a' - 'A';
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (TxtTipo.text().empty() || refuseBadType())
            return;
        if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
    TxtTipo.LostFocus = [this] {
        paintNormal(TxtTipo);
        if (!TxtTipo.text().empty() && refuseBadType())
            TxtTipo.setFocus();
    };
}

bool FrmHistorico::refuseBadType()
{
    const std::string type = TxtTipo.text();
    if (type == "C" || type == "D")
        return false;
    say(16, TypeRefusal, false);
    return true;
}

}  // namespace finance
