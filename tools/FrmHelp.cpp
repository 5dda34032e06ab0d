/*
 * Lays out one hidden panel for each row of a topic table and, at load, reveals the one whose key
 * equals core::HelpTopic. The panels share one spot, so Load shows a single one, fits the window's
 * height to it and keeps its address in shown_. HelpTopic is read only in Load and must therefore
 * be set before the window is shown. Releasing Escape or clicking the corner picture unloads the
 * window.
 */
#include "tools/FrmHelp.h"

#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/WindowRegistry.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace tools {

namespace {

// The help texts, each laid out with the hyphens and double blanks set for
// its panel's font and width.
struct Topic {
    // Compared with core::HelpTopic in Load. It need not be the name of the panel: "Local" opens
    // the panel Locais.
    const char* key;
    // Pointers to members, so the constant table names controls without needing a window;
    // this->*t.panel finds the control in the window at hand.
    ui::PictureBox FrmHelp::*panel;
    ui::Label FrmHelp::*label;
    // The height Load gives the whole window, while panelHeight is used once, in the constructor.
    int windowHeight;
    int panelHeight;
    bool indentedTop;   // the text starts 120 twips down from the panel's top
    const char* text;
};

// Each key occurs once, so the order of the rows does not matter. A new topic needs its panel and
// label in FrmHelp and a row here; the layout and the lookup both loop over this table.
// Neighbouring pieces of a text are joined with nothing between them, so a blank that ends a piece
// is part of the text.
const Topic topics[] = {
    {"Marca", &FrmHelp::Marca, &FrmHelp::LblMarca, 1455, 1095, true,
     "Tela de Cadastramento de Marcas é utilizada pa- ra cadastrar as marcas de produtos, ou peças, é "
     "utilizada no sistema para classificar e distinguir produtos."},
    {"Cidade", &FrmHelp::Cidade, &FrmHelp::LblCidade, 1455, 1095, true,
     "Tela  de  Cidade serve de base de alimentação de todas as telas que necessitam desta informação e ajuda  a  "
     "facilitar  para  que  não tenha de ser cadastrada a todo instante."},
    {"Bairro", &FrmHelp::Bairro, &FrmHelp::LblBairro, 1740, 1335, true,
     "Tela  de  Bairro é diretamente ligada ao cadas- tramento de Cidade serve de base de alimentação de todas as "
     "telas que necessitam desta informa- ção e ajuda  a  facilitar  para  que  não tenha de ser cadastrada a todo "
     "instante."},
    {"Estado", &FrmHelp::Estado, &FrmHelp::LblEstado, 1740, 1335, true,
     "Tela  de  Estado serve de base de alimentação de todas as telas que necessitam desta informação e ajuda  a  "
     "facilitar  para  que  não tenha de ser cadastrada  a  todo instante.  Digite a sigla do estado e a descrição "
     "da sigla."},
    {"Cargo", &FrmHelp::Cargo, &FrmHelp::LblCargo, 1575, 1215, false,
     "Cadastramento de Cargo: Utilizada para definição de cargos de funcionários. Esta ligada diretame nte a tela "
     "de cadastro de Funcionários. O campo do código tem contador  automático,  basta  que preencha o campo da "
     "descrição e grave."},
    {"Banco", &FrmHelp::Banco, &FrmHelp::LblBanco, 2160, 1815, false,
     "Cadastramento de banco: Utilizada para definição e classificação  de  registro. Tabela de base de dados  "
     "para  facilitar digitação e preenchimento de informações evitando que tenha de ser redigi tado sempre. Para "
     "facilitar procure colocar no campo Numero o numero do banco, utilizando assim uma nomemclatura mais usual, "
     "no Nome utilize o nome do banco."},
    {"Autorizadores", &FrmHelp::Autorizadores, &FrmHelp::LblAutorizadores, 1545, 1215, false,
     "Cadastramento de Autorizadores:  utilizada  para definição e classificação  de  registro. Tabela  de  base  "
     "de  dados  para  facilitar digitação e preenchimento de informações evitando que tenha de ser redigitado "
     "sempre."},
    {"Historico", &FrmHelp::Historico, &FrmHelp::LblHistorico, 1545, 1215, false,
     "Cadastramento de Históricos: utilizada para de- finição e classificação de registro. Tabela de base de dados "
     "para facilitar a digitação e pre- enchimento de informações evitando que tenha de ser redigitado sempre."},
    {"Agencia", &FrmHelp::Agencia, &FrmHelp::LblAgencia, 1545, 1215, false,
     "Cadastramento de Agências: Cadastra agências a fim de tornar mais rápida a busca por agências em "
     "procedimentos que necessitem o preenchimento destas."},
    {"Empresa", &FrmHelp::Empresa, &FrmHelp::LblEmpresa, 1545, 1215, false,
     "Cadastramento de Empresas:Cadastra as empresas com as quais você trabalha a fim de que em telas onde "
     "necessária suas informações, estas podem ser acessíveis de maneira mais rápida."},
    {"Departamento", &FrmHelp::Departamento, &FrmHelp::LblDepartamento, 1545, 1335, false,
     "Cadastro de departamentos - Tela de cadastro de departamentos. Cadastre aqui os departamentos de sua "
     "empresa, para que em telas onde tais infor- mações forem solicitadas, não seja necessária sua digitação."},
    {"Local", &FrmHelp::Locais, &FrmHelp::LblLocais, 1545, 1215, false,
     "Cadastramento de Locais: Cadastre aqui seus locais com a finalidade de poder acessá-los em telas que forem "
     "requisitados sem que seja neces- sária sua digitação."},
    {"Embalagem", &FrmHelp::Embalagem, &FrmHelp::LblEmbalagem, 1545, 1215, false,
     "Cadastramento de embalagens: Cadastre aqui os tipos de embalagens com as quais irá trabalhar. Esses dados "
     "poderão ser acessados facilmente em telas que necessitem seu preenchimento."},
    {"ContaCorrente", &FrmHelp::ContaCorrente, &FrmHelp::LblContaCorrente, 1545, 1215, false,
     "Cadastramento de Contas Corrente: Tela de cadas- tro de contas correntes da empresa, inclusive com a opção "
     "de incluí-las no balanço anual do seu empreendimento."},
    {"Funcionario", &FrmHelp::Funcionario, &FrmHelp::LblFuncionario, 1545, 1215, false,
     "Cadastro de Funcionarios: Nesta tela, cadastre todos os funcionários de sua empresa de quais- quer setores. "
     "Os dados podem ser posteriormente alterados ou impressos."},
};

// Leaves the panels a margin of 120 on both sides: they start at 120 and end at 120 + 5295 = 5415.
constexpr int WindowWidth = 5535;
// The height set at construction; Load changes it only when a topic matches.
constexpr int NoTopicHeight = 9255;
constexpr ui::Color PanelGrey = 0xE0E0E0;

// The constant exists for the call that initialises it: the window enters the registry during
// static initialisation, and the form is first asked for when the registered function runs.
const bool registered = core::RegisterWindow("FrmHelp", [] { ui::form<FrmHelp>().show(ui::Modal); });

}  // namespace

FrmHelp::FrmHelp() : ui::Form("FrmHelp")
{
    setCaption("Tela de Consulta");
    setBackColor(ui::colors::White);
    // Lets the form see the keys before the control that has the focus, which the KeyUp handler
    // below relies on.
    setKeyPreview(true);
    move(0, 0, WindowWidth, NoTopicHeight);
    for (const Topic& t : topics) {
        ui::PictureBox& panel = this->*t.panel;
        ui::Label& label = this->*t.label;
        panel.move(120, 240, 5295, t.panelHeight);
        panel.setBackColor(PanelGrey);
        // All panels lie on the same rectangle, so each stays hidden until Load picks one.
        panel.setVisible(false);
        panel.setTabStop(false);
        // Placed relative to its panel. The indent is taken off the height too, so the label still
        // ends at the panel's bottom: for Marca it starts at 120 and is 1095 - 120 = 975 high.
        label.move(120, t.indentedTop ? 120 : 0, 5055, t.panelHeight - (t.indentedTop ? 120 : 0));
        // A fixed-width font: the hyphens and double blanks in the texts fit its line breaks, so
        // another font, size or label width would leave them in mid-line.
        label.setFontName("Courier New");
        label.setFontSize(8.25);
        label.setBackColor(PanelGrey);
        label.setWordWrap(true);
        label.setCaption(t.text);
    }
    Image1.move(5280, 0, 240, 240);

    Load = [this] {
        // Centres the window at the height it has so far, which is what counts when no topic
        // matches.
        centre();
        ui::setMousePointer(ui::MousePointer::Default);
        for (const Topic& t : topics) {
            if (core::HelpTopic != t.key)
                continue;
            // Keeps the corner and changes the size only, so the window is off centre afterwards
            // and is centred once more.
            move(left(), top(), WindowWidth, t.windowHeight);
            centre();
            shown_ = &(this->*t.panel);
            shown_->setVisible(true);
            break;
        }
    };
    // The help screen acts on the release of a key.
    KeyUp = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };
    Image1.Click = [this] { unload(); };
}

// Moves the window only in its normal state; a minimised or maximised one is left where it is.
void FrmHelp::centre()
{
    if (windowState() == ui::WindowState::Normal)
        centreOnScreen();
}

void ShowHelp()
{
    // A modal show returns once the window has closed, so the caller can empty HelpTopic straight
    // after this call.
    ui::form<FrmHelp>().show(ui::Modal);
}

}  // namespace tools
