/*
 * Keeps the employee register: it proposes the next code, shows a stored employee and saves,
 * alters, deletes or prints the record. The constructor fills columns_, which ties each database
 * column to its control, and then wires the boxes group by group; showing, storing, comparing and
 * date checking walk that one table. Leaving the code box, or Enter in the name box, decides
 * whether the screen holds a stored employee or a new one and sets the buttons to match.
 * shownCode_ and shown_ remember who is on screen and the row as it was displayed, and altering
 * and deleting compare with them so that another workstation's change is not overwritten. writing_
 * silences Change handlers while the program itself fills the boxes.
 */
#include "staff/FrmFuncionario.h"

#include <cctype>
#include <optional>
#include <utility>

#include "core/Conversions.h"
#include "core/CpfCnpj.h"
#include "core/TaxIdBox.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/CodeSeries.h"
#include "core/DateBox.h"
#include "core/Globals.h"
#include "core/LookupList.h"
#include "core/Masks.h"
#include "core/MoneyBox.h"
#include "core/NumberedSave.h"
#include "core/RegisterWindow.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "core/WindowRegistry.h"
#include "customers/FrmFamiliar.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"

namespace staff {

namespace {

// The constant exists for its initialiser, which registers the window's name with a function that
// shows the form modally.
const bool registered = core::RegisterWindow("FrmFuncionario", [] { ui::form<FrmFuncionario>().show(ui::Modal); });

// Pad brings employee, position and department codes alike to this width, and the three boxes take
// at most as many characters.
constexpr int CodeWidth = 3;
// The text a masked box holds while nothing is typed: the mask with "_" in each open place.
// Emptiness is tested by comparing with these texts, so a changed mask or prompt character needs
// the matching change here, or an empty box is taken for a filled one.
constexpr const char* EmptyDate = "__/__/____";
constexpr const char* EmptyCpf = "___.___.___-__";
constexpr const char* EmptyPhone = "(__)____-____";
constexpr const char* InvalidDate = "Data inválida. Digite a data no formato <Exemplo> <'01-01-2000'>";
constexpr const char* DismissalBeforeAdmission =
    "Atenção!!! A data de demissão não pode ser anterior à data de admissão. Verifique!!!";
constexpr const char* DuplicateName = "Atenção!!! Você esta tentando gravar o nome de um funcionário já cadastrado no "
                                      "sistema com outro código. VERIFIQUE!!!";
constexpr const char* CpfTaken = "Atenção!!! Já existe um funcionário com este C.P.F. VERIFIQUE!!!";
constexpr const char* SalaryFormat = "##,###,##0.00";
const char* const MaritalStates[] = {"Casado(a)", "Divorciado(a)", "Solteiro(a)", "Viúvo(a)"};

// Empty text gives false, so the Change handlers that accept an empty box test for that before
// they ask here.
bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "7" becomes "007", while an empty box stays empty and is not turned into a code made of padding.
std::string Pad(const std::string& code)
{
    return code.empty() ? code : rt::PadCode(rt::Value(code), CodeWidth);
}

// Reads the first column of the first row. No row gives nullopt; a row whose column is null gives
// an empty string. Callers rely on the difference: a position registered without a description is
// still a registered position.
std::optional<std::string> Find(const char* sql, const db::Params& key)
{
    db::Recordset row = core::AppDatabase.openQuery(sql, key);
    if (row.eof())
        return std::nullopt;
    const rt::Value v = row.field(row.fieldNames()[0]);
    row.close();
    return v.isNull() ? std::string() : v.toText();
}

// With select false the caret goes before the first character and nothing is selected, which suits
// the masked boxes, where typing starts at the first open place. With select true, the first key
// typed replaces the whole text.
void Focused(ui::TextBox& box, bool select)
{
    box.setForeColor(ui::colors::White);
    box.setBackColor(ui::colors::DarkBlue);
    if (select)
        box.selectAll();
    else {
        box.setSelStart(0);
        box.setSelLength(0);
    }
}

// The range test leaves control keys, digits and accented letters as they are, and passes toupper
// nothing but plain letters.
void Capital(int& key)
{
    if (key >= 'a' && key <= 'z')
        key = std::toupper(key);
}

}  // namespace

FrmFuncionario::FrmFuncionario() : ui::Form("FrmFuncionario")
{
    setCaption("Cadastro de Funcionário");
    setKeyPreview(true);
    setHintLabel(&Mensagem);
    setHint("Tela para cadastramento de funcionários.");
    wireLayout();

    // A column missing from this table would be neither shown, stored nor compared. The hidden
    // boxes for spouse, children and workplace are listed too, so what the family window puts in
    // them is stored with the rest of the record. "Foto" is tied to a hidden label that holds the
    // picture's file name, not to the picture itself.
    columns_ = {{"codigo", &TxtCodigo},
                {"nome", &TxtFuncionario},
                {"endereco", &TxtEndereco},
                {"bairro", &TxtBairro},
                {"cidade", &Txtcidade},
                {"uf", &LblEstado},
                {"cep", &txtCep},
                {"telefone", &TxtTelefone},
                {"cpf", &TxtCnpj},
                {"rg", &TxtInscricao},
                {"datanasc", &TxtDataNasc},
                {"celular", &TxtCelular},
                {"codcargo", &TxtCargo},
                {"desccargo", &LblDescCargo},
                {"coddep", &TxtDepartamento},
                {"descdep", &LblDescDepartamento},
                {"Foto", &lblArquivo},
                {"dataadmissao", &TxtDataAdmissao},
                {"datademissao", &TxtDataDemissao},
                {"salario", &TxtSalario},
                {"estcivil", &CmbEstadoCivil},
                {"esposoa", &TxtEsposoa},
                {"datanasc1", &TxtDataNasc1},
                {"filho1", &TxtFilho1},
                {"datanasc2", &TxtDataNasc2},
                {"filho2", &TxtFilho2},
                {"datanasc3", &TxtDataNasc3},
                {"filho3", &TxtFilho3},
                {"datanasc4", &TxtDataNasc4},
                {"filho4", &TxtFilho4},
                {"datanasc5", &TxtDataNasc5},
                {"filho5", &TxtFilho5},
                {"datanasc6", &TxtDataNasc6},
                {"titulo", &TxtTitulo},
                {"pis", &TxtPis},
                {"ctps", &TxtCTPS},
                {"trabalho", &TxtTrabalho},
                {"telefonet", &TxtTelefoneT},
                {"Banco", &TxtBanco},
                {"DescBanco", &LblDescBanco},
                {"Agencia", &TxtAgencia},
                {"DescAgencia", &LblDescAgencia},
                {"Conta", &TxtConta},
                {"Correntista", &Txtcorrentista}};

    // The database has to be open before AbreTabela. If it cannot be opened, the failure is told,
    // the window is unloaded and nothing below runs.
    Load = [this] {
        try {
            core::OpenSystemDatabase();
        } catch (const db::Error& error) {
            core::ReportDatabaseFailure(error);
            unload();
            return;
        }
        buttons_.none();
        for (const char* state : MaritalStates)
            CmbEstadoCivil.addItem(state);
        AbreTabela();
        if (windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    wireCode();
    wireName();
    wireDocuments();
    wireDates();
    wireSalary();
    // One function wires both code boxes: false stands for the position, true for the department.
    wirePositionAndDepartment(false);
    wirePositionAndDepartment(true);
    wireAddressAndContact();
    wireBank();
    wireCommands();
}

FrmFuncionario::~FrmFuncionario() = default;

// Places, captions, lengths, masks, tab order and hints come from tables with one row for each
// control. A new control needs a row in each table that concerns it; one left out of the tab list
// gets no index here.
void FrmFuncionario::wireLayout()
{
    setClientSize(10140, 6000);
    Frame1.setCaption("Dados");
    Frame1.move(120, 60, 9900, 4950);
    const struct {
        ui::Label* label;
        const char* caption;
        int left, top, width;
    } labels[] = {{&Label1, "Codigo", 120, 330, 1300},         {&Label2, "Nome", 2600, 330, 600},
                  {&Label3, "CPF", 120, 750, 1300},            {&Label4, "CTPS", 3450, 750, 700},
                  {&Label5, "Tit. Eleit", 5600, 750, 850},     {&Label6, "RG", 120, 1170, 1300},
                  {&Label7, "Nº PIS", 3450, 1170, 700},        {&Label8, "Data Nasc", 5600, 1170, 850},
                  {&Label9, "Est. Civil", 120, 1590, 1300},    {&Label37, "Endereço", 3450, 1590, 700},
                  {&Label10, "Cidade", 120, 2010, 1300},       {&Label11, "Bairro", 5000, 2010, 650},
                  {&Label13, "Cep", 120, 2430, 1300},          {&Label14, "Telefone", 3000, 2430, 750},
                  {&Label16, "Celular", 5400, 2430, 750},      {&Label17, "Cargo", 120, 2850, 1300},
                  {&Label18, "Departamento", 4900, 2850, 1250}, {&Label19, "Data Adm.", 120, 3270, 1300},
                  {&Label20, "Data Dem.", 3250, 3270, 800},    {&Label21, "Salário", 5900, 3270, 650},
                  {&Label22, "Banco", 120, 3690, 1300},        {&Label23, "Agência", 4900, 3690, 750},
                  {&Label24, "Conta", 120, 4110, 1300},        {&Label26, "Correntista", 3600, 4110, 1050}};
    for (const auto& l : labels) {
        l.label->setCaption(l.caption);
        l.label->setAlignment(ui::Alignment::Right);
        l.label->move(l.left, l.top, l.width, 255);
    }
    const struct {
        ui::TextBox* box;
        int left, top, width, maxLength;
    } boxes[] = {{&TxtCodigo, 1500, 300, 600, 3},        {&TxtFuncionario, 3300, 300, 4500, 50},
                 {&TxtCnpj, 1500, 720, 1800, 0},         {&TxtCTPS, 4200, 720, 1500, 25},
                 {&TxtTitulo, 6500, 720, 1300, 25},      {&TxtInscricao, 1500, 1140, 1800, 25},
                 {&TxtPis, 4200, 1140, 1500, 25},        {&TxtDataNasc, 6500, 1140, 1300, 0},
                 {&CmbEstadoCivil, 1500, 1560, 1800, 0}, {&TxtEndereco, 4200, 1560, 3600, 50},
                 {&Txtcidade, 1500, 1980, 2600, 45},     {&TxtBairro, 5700, 1980, 1800, 30},
                 {&txtCep, 1500, 2400, 1300, 0},         {&TxtTelefone, 3800, 2400, 1500, 0},
                 {&TxtCelular, 6200, 2400, 1500, 0},     {&TxtCargo, 1500, 2820, 600, 3},
                 {&TxtDepartamento, 6200, 2820, 600, 3}, {&TxtDataAdmissao, 1500, 3240, 1300, 0},
                 {&TxtDataDemissao, 4100, 3240, 1300, 0}, {&TxtSalario, 6600, 3240, 1400, 10},
                 {&TxtBanco, 1500, 3660, 600, 3},        {&TxtAgencia, 5700, 3660, 1200, 10},
                 {&TxtConta, 1500, 4080, 2000, 15},      {&Txtcorrentista, 4700, 4080, 5000, 40}};
    for (const auto& b : boxes) {
        b.box->move(b.left, b.top, b.width, 315);
        // Zero means that no length is set here. Those rows are the masked boxes, whose mask
        // already bounds the text, and the marital status list.
        if (b.maxLength > 0)
            b.box->setMaxLength(b.maxLength);
        b.box->setFontName("Courier New");
    }
    TxtSalario.setAlignment(ui::Alignment::Right);
    TxtCnpj.setMask("###.###.###-##");
    txtCep.setMask("###.###-###");
    for (ui::MaskEdBox* phone : {&TxtTelefone, &TxtCelular, &TxtTelefoneT})
        core::SetPhoneMask(*phone);
    for (ui::MaskEdBox* date : {&TxtDataNasc, &TxtDataAdmissao, &TxtDataDemissao, &TxtDataNasc1, &TxtDataNasc2,
                                &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6})
        date->setMask("##/##/####");
    // The "_" set here is the one in the empty texts at the top of the file, which the checks for
    // an empty box compare with.
    for (ui::MaskEdBox* m : {&TxtCnpj, &txtCep, &TxtTelefone, &TxtCelular, &TxtTelefoneT, &TxtDataNasc,
                             &TxtDataAdmissao, &TxtDataDemissao, &TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3,
                             &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6})
        m->setPromptChar(U'_');
    const struct {
        ui::Button3D* button;
        int left, top;
        const char* picture;
    } small[] = {{&CmdPesquisa, 2150, 300, "consulta.bmp"},    {&CmdPesquisa1, 4150, 1980, "consulta.bmp"},
                 {&CmdPesquisa2, 7550, 1980, "consulta.bmp"},  {&CmdCargo, 2150, 2820, "consulta.bmp"},
                 {&CmdPesquisa4, 6850, 2820, "consulta.bmp"},  {&CmdCalendario1, 2850, 3240, "calendario.bmp"},
                 {&SSCommand3, 5450, 3240, "calendario.bmp"},  {&CmdPesquisa3, 2150, 3660, "consulta.bmp"},
                 {&SSCommand1, 6950, 3660, "consulta.bmp"}};
    for (const auto& b : small) {
        b.button->move(b.left, b.top, 375, 315);
        b.button->setPicture(b.picture);
    }
    // The hint areas behind the CPF box, the marital-status list and the phones.
    Label12.move(1500, 720, 1800 + 480, 315 + 45);
    Label51.move(1500, 1560, 1800, 315 + 150);
    Label25.move(3800, 2400 - 120, 1500, 120 + 315 + 165);
    Label36.move(6200, 2400 - 120, 1500, 120 + 315 + 165);
    LblEstado.move(4550, 2010, 400, 255);
    LblDescCargo.move(2550, 2850, 2300, 255);
    LblDescDepartamento.move(7250, 2850, 2500, 255);
    LblDescBanco.move(2550, 3690, 2300, 255);
    LblDescAgencia.move(7350, 3690, 2400, 255);
    PictureBox.move(8000, 300, 1700, 1150);
    PictureBox.setStretch(true);
    // The label stays hidden because it is only storage: it carries the photo's file name between
    // the record and the picture box.
    lblArquivo.setVisible(false);
    CmdProcurarPic.setCaption("Foto 3 X 4");
    CmdProcurarPic.move(8000, 1500, 1000, 330);
    cmdLimparPic.setCaption("Limpar");
    cmdLimparPic.move(9050, 1500, 650, 330);
    CmdFamiliar.setCaption("Dados &Familiares");
    CmdFamiliar.move(8000, 2400, 1700, 330);
    Image1.move(9400, 4500, 330, 330);
    Image1.setPicture("help.bmp");
    // Hidden, yet in use: the family boxes are tied to columns, and family() lends them to the
    // family window. cgccpf takes the bare digits of the CPF.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &TxtEsposoa, &TxtDataNasc1, &TxtTrabalho, &TxtTelefoneT, &TxtFilho1, &TxtDataNasc2, &TxtFilho2,
             &TxtDataNasc3, &TxtFilho3, &TxtDataNasc4, &TxtFilho4, &TxtDataNasc5, &TxtFilho5, &TxtDataNasc6, &cgccpf,
             &Label15})
        hidden->setVisible(false);
    for (ui::TextBox* t : {&TxtEsposoa, &TxtTrabalho, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5})
        t->setMaxLength(50);
    cgccpf.setMaxLength(15);
    CommonDialog.setFilter("Imagens  (*.jpg;*.jpeg;*.gif;*.bmp)|*.jpg;*.jpeg;*.bmp;*.gif");

    Mensagem.move(120, 5100, 9900, 255);
    Mensagem.setForeColor(ui::colors::White);
    Mensagem.setBackColor(ui::colors::DarkBlue);
    Mensagem.setAlignment(ui::Alignment::Center);
    const std::pair<ui::Button3D*, const char*> buttons[] = {
        {&CmdGravar, "&Gravar"},     {&CmdAlterar, "&Alterar"}, {&CmdExcluir, "&Excluir"},
        {&CmdImprimir, "&Imprimir"}, {&CmdLimpar, "&Limpar"},   {&CmdFechar, "&Fechar"}};
    // Each button is 1215 wide and the step is 1300, which leaves a gap of 85. The first starts at
    // 1800 and the sixth at 1800 + 5 * 1300 = 8300.
    int left = 1800;
    for (auto [button, caption] : buttons) {
        button->setCaption(caption);
        button->move(left, 5450, 1215, 435);
        left += 1300;
    }

    // The tab index follows the order of this list, so moving a name within it moves the control's
    // place in the round.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &TxtCodigo,      &CmdPesquisa,   &TxtFuncionario,  &TxtCnpj,         &TxtCTPS,      &TxtTitulo,
             &TxtInscricao,   &TxtPis,        &TxtDataNasc,     &CmbEstadoCivil,  &TxtEndereco,  &Txtcidade,
             &CmdPesquisa1,   &TxtBairro,     &CmdPesquisa2,    &txtCep,          &TxtTelefone,  &TxtCelular,
             &TxtCargo,       &CmdCargo,      &TxtDepartamento, &CmdPesquisa4,    &TxtDataAdmissao,
             &CmdCalendario1, &TxtDataDemissao, &SSCommand3,    &TxtSalario,      &TxtBanco,     &CmdPesquisa3,
             &TxtAgencia,     &SSCommand1,    &TxtConta,        &Txtcorrentista,  &CmdGravar,    &CmdAlterar,
             &CmdExcluir,     &CmdImprimir,   &CmdLimpar,       &CmdFechar,       &CmdFamiliar,  &CmdProcurarPic,
             &cmdLimparPic})
        c->setTabIndex(tab++);

    const std::pair<ui::Control*, const char*> hints[] = {
        {&TxtCodigo, "Digite o código do funcionário ou Pressione <Enter> p/ sequencial aleatória."},
        {&TxtFuncionario, "Digite aqui o nome do funcionário ou Pressione <Enter> p/ consultar."},
        {&TxtCTPS, "Digite aqui o nº da Carteira de Trabalho."},
        {&TxtTitulo, "Digite aqui o nº do título de eleitor."},
        {&TxtInscricao, "Digite aqui o nº do RG do funcionário."},
        {&TxtPis, "Digite aqui o nº PIS."},
        {&TxtSalario, "Digite aqui o salário do funcionário."},
        {&TxtEndereco, "Digite aqui o endereço."},
        {&Txtcidade, "Digite aqui a cidade ou Pressione <Enter> p/ consultar."},
        {&TxtBairro, "Digite aqui o bairro ou Pressione <Enter> p/ consultar."},
        {&TxtBanco, "Digite aqui o banco ou Pressione <Enter> p/ consultar."},
        {&TxtAgencia, "Digite aqui a agência ou Pressione <Enter> p/ consultar."},
        {&TxtConta, "Digite aqui o nº da conta do cliente."},
        {&Txtcorrentista, "Digite aqui o nome do correntista da conta."},
        {&TxtCargo, "Digite aqui o cargo do funcionário ou Pressione <Enter> p/ consultar."},
        {&TxtDepartamento, "Digite aqui o departamento do funcionário ou Pressione <Enter> p/ consultar."},
        {&LblEstado, "Sigla do estado da cidade selecionada."},
        {&Label12, "Digite aqui o nº do C.P.F. do funcionário."},
        {&Label51, "Selecione o estado civil do funcionário."},
        {&Label25, "Digite aqui o nº do telefone."},
        {&Label36, "Digite aqui o nº do celular."},
        {&Label37, "Selecione na listagem o estado civil do funcionário."},
        {&Label15, "Digite aqui o nº do telefone."},
        {&CmdPesquisa, "Abre uma janela de consulta de funcionários cadastrados."},
        {&CmdPesquisa1, "Abre uma janela de consulta de cidades cadastradas."},
        {&CmdPesquisa2, "Abre uma janela de consulta de bairros cadastrados."},
        {&CmdCargo, "Abre uma janela de consulta de cargos cadastrados."},
        {&CmdPesquisa4, "Abre uma janela de consulta de departamentos cadastrados."},
        {&CmdPesquisa3, "Abre uma janela de consulta de bancos cadastrados."},
        {&SSCommand1, "Abre uma janela de consulta de agências cadastradas."},
        {&CmdCalendario1, "Abre um calendário p/ seleção ou visualização de datas."},
        {&SSCommand3, "Abre um calendário p/ seleção ou visualização de datas."},
        {&CmdGravar, "Grava o registro contido nos campos."},
        {&CmdAlterar, "Grava a alteração feita no registro."},
        {&CmdExcluir, "Exclui o registro contido nos campos."},
        {&CmdLimpar, "Limpa os campos da tela."},
        {&CmdFechar, "Fechar a janela atual."}};
    for (auto [control, hint] : hints)
        control->setHint(hint);
}

// True means that the name is still empty and the focus has been sent back to it. The GotFocus
// handlers of the later boxes ask this first and do nothing more on true, so the name comes before
// the rest of the record. The bank chain wants the opposite sense and negates it.
bool FrmFuncionario::nameGuard()
{
    if (!TxtFuncionario.text().empty())
        return false;
    TxtFuncionario.setFocus();
    return true;
}

// --- Record --------------------------------------------------------------

void FrmFuncionario::AbreTabela()
{
    // The tables in the loop are opened just to learn whether they can be. Cidade and Bairro stay
    // open in members, because the address block built in wireAddressAndContact works with them.
    // If opening fails for good, the window is unloaded.
    if (!core::OpenTablesWithRetry([this] {
            for (const char* table : {"Funcionarios", "Cargo", "Departamento", "Banco", "Agencia"})
                core::AppDatabase.openTable(table).close();
            cities_ = core::AppDatabase.openTable("Cidade");
            districts_ = core::AppDatabase.openTable("Bairro");
        }))
        unload();
}

void FrmFuncionario::BuscaCodigo()
{
    // The code is read, not reserved: another workstation can store an employee under it before
    // this one is saved. That is why GravaDados asks for the next code again and leaveCode checks
    // the proposal.
    NextEmployeeCode = EmployeeRecord::NextCode(core::AppDatabase);
}

// Built from the boxes at each call, the code included. Whoever wants the record under another
// code must therefore put that code into TxtCodigo first.
EmployeeRecord FrmFuncionario::ScreenRecord() const
{
    EmployeeRecord record;
    for (const auto& [column, control] : columns_)
        record.set(column, core::StoredText(*control));
    return record;
}

// Returns false with the screen untouched when the code has no employee. Otherwise the order
// counts: the row is read into a local state, the screen is cleared, the boxes are filled, and
// only then are shownCode_ and shown_ set, since clearScreen empties both.
bool FrmFuncionario::MostraDados(const std::string& code)
{
    const std::optional<EmployeeRecord> record = EmployeeRecord::Load(core::AppDatabase, code);
    if (!record)
        return false;
    // The row as stored, which an alteration compares the fields it writes
    // with; clearing the screen below forgets what was kept before.
    core::ShownState stored;
    stored.read(core::AppDatabase, "SELECT * FROM Funcionarios WHERE codigo = ?", {code});
    // Nothing of the employee shown before may stay behind, and a stored
    // name is shown as stored, never completed to another.
    clearScreen(Clear::KeepFocus);
    // While the boxes are filled, writing_ keeps the Change handlers of the name, address and
    // account holder from recasing the stored text. TypeAheadState is shared with the address
    // block and is raised for the same stretch.
    writing_ = true;
    TypeAheadState = 1;
    for (const auto& [column, control] : columns_) {
        const std::string text = record->get(column);
        if (text.empty() && dynamic_cast<ui::MaskEdBox*>(control))
            continue;   // the cleared mask stays
        core::SetControlText(*control, text);
    }
    // The loop has just put the stored file name into the label, so the picture has to be loaded
    // after it.
    PictureBox.setPicture(lblArquivo.caption());
    TypeAheadState = 0;
    writing_ = false;
    shownCode_ = code;
    shown_ = std::move(stored);
    // The texts are taken back from the filled boxes, so a value that a mask or box shows
    // differently from the stored one does not count as changed by the clerk. AlteraDados later
    // compares the boxes with these texts.
    for (const auto& [column, control] : columns_)
        shown_.keepText(column, core::StoredText(*control));
    return true;
}

// Gives the same texts that ScreenRecord stores, as column and text pairs in the order of
// columns_.
std::vector<std::pair<std::string, std::string>> FrmFuncionario::screenTexts() const
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [column, control] : columns_)
        texts.emplace_back(column, core::StoredText(*control));
    return texts;
}

// When the CPF turns out to have a holder, the message is followed by that employee's record,
// which replaces what was typed on the screen.
void FrmFuncionario::ChecaCpf()
{
    const std::string holder = EmployeeRecord::CpfHolder(core::AppDatabase, TxtCnpj.text(), TxtCodigo.text());
    if (holder.empty())
        return;
    core::Beep();
    core::ShowMessage(16, CpfTaken);
    MostraDados(holder);
    buttons_.storedRecord();
}

// Only describes the save; core::SaveUnderNextCode runs it through these functions. The code
// stored is the one handed to insert, which can differ from the one first proposed: with "012"
// taken meanwhile, the employee may be stored as "013". Returns false when nothing was stored.
bool FrmFuncionario::GravaDados()
{
    core::NumberedSave save;
    save.width = CodeWidth;
    save.nextCode = [this] {
        BuscaCodigo();
        return NextEmployeeCode;
    };
    save.insert = [this](const std::string& code) {
        // The box is set before ScreenRecord is called, because the record takes its code from the
        // box.
        TxtCodigo.setText(code);
        ScreenRecord().insert(core::AppDatabase);
    };
    save.noMoreCodes = "Atenção!!! Não há mais códigos disponíveis para novos funcionários.";
    save.retryQuestion = "Deseja tentar a gravação novamente?";
    // A CPF another workstation stored meanwhile is no clash of codes.
    // The name is sought again inside the write: another workstation may
    // have stored it since the first look, or while the retry question was
    // open.
    save.refused = [this] {
        return Find("SELECT codigo FROM Funcionarios WHERE nome = ? LIMIT 1", {TxtFuncionario.text()}).has_value();
    };
    save.sayRefused = [this] { RefuseDuplicateName(Clear::Focus); };
    // False says that the CPF has no holder, so the clash was about something else, such as the
    // code. True says that the clerk has already been told.
    save.duplicateRefused = [this] {
        if (EmployeeRecord::CpfHolder(core::AppDatabase, TxtCnpj.text(), TxtCodigo.text()).empty())
            return false;
        core::Beep();
        core::ShowMessage(16, CpfTaken);
        return true;
    };
    return core::SaveUnderNextCode(save);
}

// The three flags are set inside the transaction and acted on after its block, so no transaction
// stays open while a message waits for the clerk. True is returned only when the row was written;
// each other way out tells the reason first.
bool FrmFuncionario::AlteraDados()
{
    try {
        bool duplicate = false;
        bool changedElsewhere = false;
        bool written = false;
        {
            // The name is sought again inside the write, as the save does.
            db::Transaction transaction(core::AppDatabase);
            duplicate = Find("SELECT codigo FROM Funcionarios WHERE nome = ? AND codigo <> ? LIMIT 1",
                             {TxtFuncionario.text(), Pad(TxtCodigo.text())})
                            .has_value();
            if (!duplicate) {
                // If the code in the box is not that of the employee shown, there is no displayed
                // row to compare with, and all columns count as changed.
                const bool shown = Pad(TxtCodigo.text()) == shownCode_;
                std::vector<std::string> changed;
                // Only fields whose text differs from the display are written. If the clerk
                // changes the telephone while another workstation stores a new salary, both
                // changes stand; if both changed the telephone, the write is refused.
                for (const auto& [column, control] : columns_)
                    if (!shown || shown_.textChanged(column, core::StoredText(*control)))
                        changed.push_back(column);
                // A field the clerk changed that another workstation changed
                // too since the display: neither is written over the other.
                // An employee deleted meanwhile is left to the update below.
                changedElsewhere = shown && !changed.empty()
                                   && shown_.compare(core::AppDatabase, changed) == core::ShownState::Now::Changed;
                if (!changedElsewhere) {
                    written = ScreenRecord().update(core::AppDatabase, changed);
                    transaction.commit();
                }
            }
        }
        if (duplicate) {
            RefuseDuplicateName(Clear::Plain);
            return false;
        }
        if (changedElsewhere) {
            core::Beep();
            core::ShowMessage(16, core::RecordChangedElsewhereText);
            return false;
        }
        if (written)
            return true;
        // Reached when the update found no row: the employee was deleted after the lookup made in
        // alter().
        core::ShowDatabaseError(db::err::RecordDeleted);
    } catch (const db::Error& error) {
        // A duplicate key is put down to the CPF only if that CPF has a holder; other errors get
        // the general database report.
        if (error.number() == db::err::DuplicateKey
            && !EmployeeRecord::CpfHolder(core::AppDatabase, TxtCnpj.text(), TxtCodigo.text()).empty()) {
            core::Beep();
            core::ShowMessage(16, CpfTaken);
        } else {
            core::ReportDatabaseFailure(error);
        }
    }
    return false;
}

// The screen is cleared after the message, so the refused entry has to be typed again. The caller
// picks the way of clearing: a save also repaints the boxes, an alteration does not.
void FrmFuncionario::RefuseDuplicateName(Clear how)
{
    core::Beep();
    core::ShowMessage(16, DuplicateName);
    clearScreen(how);
    buttons_.none();
}

// --- Clearing ---------------------------------------------------------------

void FrmFuncionario::clearScreen(Clear how)
{
    // The earlier value is put back at the end instead of false, so a clear made during a larger
    // fill does not switch the Change handlers on again too soon. It has to be raised here because
    // emptying the name would otherwise start another clear from that box's handler.
    const bool was = writing_;
    writing_ = true;
    // The casts give all elements one pointer type; without them the type of the brace list could
    // not be deduced.
    for (ui::TextBox* b : {&TxtCodigo, &TxtFuncionario, &TxtInscricao, &TxtEndereco, &Txtcidade, &TxtBairro,
                           &TxtCargo, &TxtDepartamento, &TxtSalario, &TxtBanco, &TxtAgencia, &TxtConta,
                           &Txtcorrentista, &TxtTitulo, &TxtPis, &TxtCTPS, static_cast<ui::TextBox*>(&CmbEstadoCivil),
                           &TxtEsposoa, &TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5, &TxtTrabalho})
        b->setText("");
    for (ui::Label* l : {&LblDescCargo, &LblDescDepartamento, &LblDescBanco, &LblDescAgencia, &LblEstado, &lblArquivo})
        l->setCaption("");
    TxtCnpj.setText(EmptyCpf);
    for (ui::MaskEdBox* date : {&TxtDataNasc, &TxtDataAdmissao, &TxtDataDemissao, &TxtDataNasc1, &TxtDataNasc2,
                                &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6})
        date->setText(EmptyDate);
    txtCep.setText(registries::AddressBlock::ClearedCep);
    for (ui::MaskEdBox* phone : {&TxtTelefone, &TxtCelular, &TxtTelefoneT})
        phone->setText(EmptyPhone);
    PictureBox.setPicture("");
    // From here no employee counts as shown. Left in place, the old code would let the next
    // alteration or deletion be compared with a row that is no longer on screen.
    shownCode_.clear();
    shown_.clear();
    writing_ = was;
    if (how == Clear::Focus)
        for (ui::TextBox* b : {&TxtCodigo, &TxtFuncionario, &TxtInscricao, static_cast<ui::TextBox*>(&TxtDataNasc),
                               &TxtEndereco, &TxtBairro, &Txtcidade, static_cast<ui::TextBox*>(&txtCep),
                               static_cast<ui::TextBox*>(&TxtTelefone), static_cast<ui::TextBox*>(&TxtCelular),
                               &TxtCargo, &TxtDepartamento, static_cast<ui::TextBox*>(&TxtDataAdmissao),
                               static_cast<ui::TextBox*>(&TxtDataDemissao), &TxtSalario, &TxtTitulo, &TxtPis,
                               &TxtCTPS, static_cast<ui::TextBox*>(&CmbEstadoCivil)})
            core::PaintNormal(*b);
    // Moving the focus into the code box runs its GotFocus handler, which proposes the next code.
    // MostraDados and the other callers that go on filling the screen therefore clear with
    // KeepFocus.
    if (how != Clear::KeepFocus)
        TxtCodigo.setFocus();
}

void FrmFuncionario::LimpaCampos()
{
    clearScreen(Clear::Plain);
}

void FrmFuncionario::LimpaCamposFoco()
{
    clearScreen(Clear::Focus);
}

void FrmFuncionario::LimpaCamposSFoco()
{
    clearScreen(Clear::KeepFocus);
}

// The caller puts the question into core::MessageText beforehand and reads core::MessageAnswer
// straight afterwards. Both are globals, so no other message may come in between.
void FrmFuncionario::AskToRegister()
{
    core::MessageStyle = 36;
    core::Beep();
    core::ShowMessage();
}

// --- Code and name ------------------------------------------------------------

void FrmFuncionario::wireCode()
{
    TxtCodigo.GotFocus = [this] {
        Focused(TxtCodigo, false);
        // Passing through the code box (a click, Shift+Tab, the Tab round)
        // keeps an employee the clerk typed over, to be altered.
        if (keptThroughCode_.enter()) {
            TxtCodigo.selectAll();
            return;
        }
        // Otherwise the next code is proposed over an empty screen: the
        // employee shown is dropped, never kept under a code of its own.
        if (!shownCode_.empty())
            clearScreen(Clear::KeepFocus);
        core::ReportingFailures([this] {
            BuscaCodigo();
            TxtCodigo.setText(proposed_.propose(NextEmployeeCode));
        });
        buttons_.none();
        TxtCodigo.selectAll();
    };
    TxtCodigo.Change = [this] {
        // The first key that changes the code of an employee kept for its
        // typing drops that employee: never stored under another code.
        if (keptThroughCode_.changed()) {
            // The clear below empties this box too, so the typed text is saved first and put back
            // with the caret at its end. Typing "5" over a selected "012" leaves "5" on an
            // otherwise empty screen, and the next key follows it.
            const std::string typed = TxtCodigo.text();
            clearScreen(Clear::KeepFocus);
            buttons_.none();
            TxtCodigo.setText(typed);
            TxtCodigo.setSelStart(TxtCodigo.length());
        }
        // One character that is not a digit empties the whole box: "12a" becomes "", not "12".
        // Setting the text may raise Change again, and the test for empty text ends that round.
        if (!TxtCodigo.text().empty() && !AllDigits(TxtCodigo.text()))
            TxtCodigo.setText("");
    };
    proposed_.watch(TxtCodigo);
    // A click starts a new entry on an empty screen, unless the employee shown is being kept for
    // what was typed over it.
    TxtCodigo.Click = [this] {
        if (keptThroughCode_.kept())
            return;
        buttons_.none();
        LimpaCampos();
    };
    TxtCodigo.KeyPress = [this](int& key) {
        if (key != ui::Key::Enter)
            return;
        key = 0;
        TxtFuncionario.setFocus();
    };
    TxtCodigo.LostFocus = [this] {
        keptThroughCode_.left();
        core::PaintNormal(TxtCodigo);
        core::ReportingFailures([this] { leaveCode(); });
    };
    CmdPesquisa.Click = [this] { core::ReportingFailures([this] { employeeLookup(true); }); };
}

// Enter and leaving end alike: a stored code shows its employee, any other
// code is a new employee, the next code replacing one above it.
bool FrmFuncionario::shownGone() const
{
    // With no employee on screen the answer is false without a query, because the empty code ends
    // the test first.
    return !shownCode_.empty()
           && core::AppDatabase.scalar("SELECT COUNT(*) FROM Funcionarios WHERE Codigo = ?", {shownCode_}).toInt() == 0;
}

// The cases are tried in a fixed order: the shown employee gone, no usable code, a proposal taken
// meanwhile, a stored code, a new code. Every branch sets the buttons, since the state they show
// is what lets the clerk save or alter next.
void FrmFuncionario::leaveCode()
{
    // The employee shown, deleted meanwhile by another workstation: said,
    // and the screen cleared, never offered to be stored again.
    if (keptThroughCode_.saidGone()) {
        buttons_.none();
        LimpaCampos();
        return;
    }
    const std::string code = Pad(TxtCodigo.text());
    // Text order equals number order only for codes of equal length, hence the size test. With
    // "013" as the next code, "050" is replaced by "013", while "005" goes on to be looked up.
    if (code.empty() || (code.size() == NextEmployeeCode.size() && code > NextEmployeeCode)) {
        TxtCodigo.setText(proposed_.propose(NextEmployeeCode));
        buttons_.newRecord();
        return;
    }
    TxtCodigo.setText(code);
    // The proposal stored meanwhile by another workstation is not the
    // clerk's to alter: the new employee takes the next code.
    if (proposed_.standing(code)
        && core::AppDatabase.scalar("SELECT COUNT(*) FROM Funcionarios WHERE Codigo = ?", {code}).toInt() > 0) {
        // The next code is read again, because the one held in NextEmployeeCode is the very code
        // that has just been found taken.
        BuscaCodigo();
        TxtCodigo.setText(proposed_.propose(NextEmployeeCode));
        buttons_.newRecord();
        return;
    }
    if (ShowFound(code))
        buttons_.storedRecord();
    else
        buttons_.newRecord();
}

// The test on shown_ comes first, because MostraDados fills the boxes from the database again and
// would drop what the clerk has typed over the same employee.
bool FrmFuncionario::ShowFound(const std::string& code)
{
    // The employee on screen stays as the clerk left the boxes.
    return shown_.readWith({code}) || MostraDados(code);
}

// The button and Enter in an empty name box share this search. From Enter, the key boxes are
// emptied for the list and given back if nothing is chosen. From the button, the screen is left
// alone until a choice is made and cleared only then.
void FrmFuncionario::employeeLookup(bool fromButton)
{
    // The employee shown chosen again is no change: the screen keeps what
    // the clerk typed over it. The button's list closed with nothing chosen
    // leaves the screen as it was: the employee shown and what was typed
    // over it, or the new one being typed. The code box would propose the
    // next code over them, so the focus goes back to the name, unless the
    // screen is empty.
    const std::string shown = !shownCode_.empty() && Pad(TxtCodigo.text()) == shownCode_ ? shownCode_ : "";
    const std::string code = TxtCodigo.text();
    const std::string name = TxtFuncionario.text();
    // writing_ is raised because the name's Change handler answers an empty name by clearing the
    // whole screen, which would destroy what giveBack is to restore.
    const auto keyBoxes = [this](const std::string& codeText, const std::string& nameText) {
        writing_ = true;
        TxtCodigo.setText(codeText);
        TxtFuncionario.setText(nameText);
        writing_ = false;
    };
    core::ListedStep step{[] { core::OpenWindow("PesquisaFuncionario"); }, &core::SelectedEmployeeCode, shown};
    // These two functions refer to locals of this method, so the step must not outlive the call;
    // ChooseFromList uses it up below.
    if (!fromButton) {
        step.empty = [&keyBoxes] { keyBoxes("", ""); };
        step.giveBack = [&] { keyBoxes(code, shown.empty() ? name : core::ValueText(shown_.value("nome"))); };
    }
    step.take = [this, fromButton](const std::string& chosen) {
        if (fromButton) {
            LimpaCamposSFoco();
            buttons_.none();
        }
        TxtCodigo.setText(chosen);
        // A code with no employee behind it ends here, with the buttons and the focus left as they
        // are.
        if (!MostraDados(TxtCodigo.text()))
            return;
        buttons_.storedRecord();
        (fromButton ? static_cast<ui::Control&>(TxtFuncionario) : TxtCnpj).setFocus();
    };
    step.emptiesAfter = false;
    if (core::ChooseFromList(step) != core::Listed::Another)
        (TxtFuncionario.text().empty() ? TxtCodigo : TxtFuncionario).setFocus();
}

void FrmFuncionario::wireName()
{
    TxtFuncionario.GotFocus = [this] { Focused(TxtFuncionario, true); };
    TxtFuncionario.LostFocus = [this] { core::PaintNormal(TxtFuncionario); };
    TxtFuncionario.Change = [this] {
        if (writing_)
            return;
        // Deleting the last letter of the name drops the whole record from the screen and puts the
        // focus in the code box.
        if (TxtFuncionario.text().empty()) {
            buttons_.none();
            LimpaCampos();
            return;
        }
        core::ProperCaseAtEnd(TxtFuncionario);
    };
    TxtFuncionario.KeyPress = [this](int& key) {
        // A typed space is swallowed while the box is empty, so a name does not begin with one.
        if (key == ui::Key::Space && TxtFuncionario.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        core::ReportingFailures([this] {
            if (TxtFuncionario.text().empty()) {
                employeeLookup(false);
                return;
            }
            // The name has to match in full, and among several holders the lowest code wins. A
            // name found shows its employee, or keeps the screen if that employee is already
            // shown; a name not found belongs to a new employee, who needs a code before the focus
            // moves on.
            const auto code =
                Find("SELECT codigo FROM Funcionarios WHERE nome = ? ORDER BY codigo LIMIT 1", {TxtFuncionario.text()});
            if (code && ShowFound(*code)) {
                buttons_.storedRecord();
                TxtCnpj.setFocus();
                return;
            }
            if (TxtCodigo.text().empty()) {
                core::ShowMessage(16, "Atenção!!! Você deve preencher o codigo do funcionário de um registro novo.");
                buttons_.none();
                LimpaCampos();
                return;
            }
            TxtCnpj.setFocus();
        });
    };
}

// --- Documents, marital status, dates, salary ----------------------------------

void FrmFuncionario::leaveCpf()
{
    const core::TaxIdEntry entry = core::CheckTaxIdBox(TxtCnpj.text());
    if (entry == core::TaxIdEntry::Untouched)
        return;
    // Only the mask's points and hyphen are left out: "111.222.333-44" gives "11122233344".
    std::string digits;
    for (char c : TxtCnpj.text())
        if (c != '.' && c != '-')
            digits += c;
    cgccpf.setText(digits);
    // A number not passed stays in the box for mending.
    const core::TaxIdLeave leave = core::LeaveTaxIdBox(TxtCnpj, [] {
        core::Beep();
        return core::ShowMessage(68, "( Cpf Informado não está Correto ) Você deseja passar o CPF mesmo assim?")
               == ui::mb::Yes;
    });
    // A number kept for mending is not searched for: another employee's record would replace the
    // screen while the clerk is still correcting the digits.
    if (leave != core::TaxIdLeave::Kept)
        ChecaCpf();
}

void FrmFuncionario::wireDocuments()
{
    TxtCnpj.GotFocus = [this] {
        if (!nameGuard())
            Focused(TxtCnpj, false);
    };
    TxtCnpj.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter) {
            key = 0;
            TxtCTPS.setFocus();
        }
    };
    TxtCnpj.LostFocus = [this] {
        core::PaintNormal(TxtCnpj);
        core::ReportingFailures([this] { leaveCpf(); });
    };
    // Each pair names a box and the one Enter leads to, from the CTPS box through to the birth
    // date. The handlers copy the pointers, since this table is gone when the method returns.
    const std::pair<ui::TextBox*, ui::Control*> documents[] = {
        {&TxtCTPS, &TxtTitulo}, {&TxtTitulo, &TxtInscricao}, {&TxtInscricao, &TxtPis}, {&TxtPis, &TxtDataNasc}};
    for (auto [box, next] : documents) {
        box->GotFocus = [this, box] {
            if (!nameGuard())
                Focused(*box, true);
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
        box->KeyPress = [box, next](int& key) {
            Capital(key);
            if (key == ui::Key::Enter) {
                key = 0;
                next->setFocus();
            } else if (key == ui::Key::Space && box->text().empty()) {
                key = 0;
            } else if (key == ',') {
                key = '.';
            }
        };
    }

    // True for an empty box or one of the listed states, letter for letter. Anything else is told,
    // emptied and given the focus back, so free text does not reach the record through this box.
    auto accepted = [this] {
        const std::string& text = CmbEstadoCivil.text();
        if (text.empty())
            return true;
        for (const char* state : MaritalStates)
            if (text == state)
                return true;
        core::Beep();
        core::ShowMessage(16, "Atenção!!! Você deve somente selecionar um estado civil da listagem.");
        CmbEstadoCivil.setText("");
        CmbEstadoCivil.setFocus();
        return false;
    };
    CmbEstadoCivil.GotFocus = [this] {
        if (nameGuard())
            return;
        CmbEstadoCivil.setForeColor(ui::colors::White);
        CmbEstadoCivil.setBackColor(ui::colors::DarkBlue);
    };
    CmbEstadoCivil.KeyPress = [this, accepted](int& key) {
        Capital(key);
        if (key == ui::Key::Space && CmbEstadoCivil.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // Enter in an empty box stays where it is, while leaving by Tab or the mouse accepts the
        // empty box.
        if (!CmbEstadoCivil.text().empty() && accepted())
            TxtEndereco.setFocus();
    };
    CmbEstadoCivil.LostFocus = [this, accepted] {
        core::PaintNormal(CmbEstadoCivil);
        accepted();
    };
}

// A date box left by any way: an empty box and a valid date go on; anything
// else is refused in words with the text kept. A year of which only the first
// two digits were typed is completed by the shop's one rule, in every date box
// alike; a birth or an admission is a day already come.
bool FrmFuncionario::enterDate(ui::MaskEdBox& box)
{
    // The boxes are told apart by address: the dismissal alone may lie in the future, since notice
    // can be given for a day to come.
    const core::DateSpan span = &box == &TxtDataDemissao ? core::DateSpan::Any : core::DateSpan::UpToToday;
    // The day the employee shown holds stands, whatever today is.
    std::string held;
    // The box's column is found by its address in columns_. The date is passed as held only when
    // an employee is shown and the box still has the text it was displayed with; once the clerk
    // changes it, the ordinary range applies.
    for (const auto& [column, control] : columns_)
        if (control == &box && !shownCode_.empty() && !shown_.textChanged(column, core::StoredText(box)))
            held = box.text();
    if (core::LeaveDateBox(box, {span, InvalidDate, false, held}))
        return true;
    // LostFocus has already painted the box as left, so a refused box gets its focus colours
    // again.
    Focused(box, false);
    return false;
}

void FrmFuncionario::wireDates()
{
    // The last field says whether the box takes a date from the calendar on F2; the birth date
    // does not, and it has no calendar button either.
    const struct {
        ui::MaskEdBox* box;
        ui::Control* next;
        bool completes;
    } dates[] = {{&TxtDataNasc, &CmbEstadoCivil, false},
                 {&TxtDataAdmissao, &TxtDataDemissao, true},
                 {&TxtDataDemissao, &TxtSalario, true}};
    for (const auto& d : dates) {
        ui::MaskEdBox* box = d.box;
        ui::Control* next = d.next;
        const bool completes = d.completes;
        box->GotFocus = [this, box] {
            if (!nameGuard())
                Focused(*box, false);
        };
        box->LostFocus = [this, box] {
            core::PaintNormal(*box);
            enterDate(*box);
        };
        box->KeyPress = [this, box, next](int& key) {
            if (key != ui::Key::Enter)
                return;
            key = 0;
            // Enter in an empty admission box means today. Leaving it by Tab fills in nothing, and
            // requiredFilled later refuses the empty box.
            if (box == &TxtDataAdmissao && box->text() == EmptyDate)
                box->setText(rt::Format(rt::Value(rt::today()), "dd/mm/yyyy"));
            if (enterDate(*box))
                next->setFocus();
        };
        // The window's key preview has shown the calendar for F2 already.
        if (completes)
            box->KeyDown = [box](int& keyCode, int) {
                if (keyCode != ui::Key::F2 || core::SelectedCalendarDate.empty())
                    return;
                // The global is emptied once the date is taken, so a later F2 in another box does
                // not pick up the same day again.
                box->setText(core::SelectedCalendarDate);
                core::SelectedCalendarDate.clear();
            };
    }
    const struct {
        ui::Button3D* button;
        ui::MaskEdBox* box;
        ui::Control* next;
    } calendars[] = {{&CmdCalendario1, &TxtDataAdmissao, &TxtDataDemissao},
                     {&SSCommand3, &TxtDataDemissao, &TxtSalario}};
    for (const auto& c : calendars) {
        c.button->Click = [this, box = c.box, next = c.next] {
            if (nameGuard())
                return;
            // Emptied before the calendar opens, so an empty text afterwards means that no day was
            // chosen; a date left from earlier would look like a choice.
            core::SelectedCalendarDate.clear();
            core::OpenWindow("FrmCalen");
            if (core::SelectedCalendarDate.empty()) {
                box->setFocus();
                return;
            }
            box->setText(core::SelectedCalendarDate);
            next->setFocus();
        };
    }
}

void FrmFuncionario::wireSalary()
{
    // Text that is no amount is left as typed. "1500,5" becomes "1.500,50".
    auto format = [this] {
        const rt::Value amount = core::TextToCurrencyOr(TxtSalario.text(), rt::Value());
        if (!amount.isNull())
            TxtSalario.setText(rt::Format(amount, SalaryFormat));
    };
    TxtSalario.GotFocus = [this] {
        if (!nameGuard())
            Focused(TxtSalario, true);
    };
    TxtSalario.Change = [this] {
        const std::string& t = TxtSalario.text();
        // The second test lets a number be typed sign first: "-" alone is not numeric, but "-0"
        // is. "12x" fails both tests and empties the box.
        if (!t.empty() && !rt::IsNumeric(t) && !rt::IsNumeric(t + "0"))
            TxtSalario.setText("");
    };
    TxtSalario.KeyPress = [this, format](int& key) {
        // The decimal sign here is the comma, so a typed point is turned into one: "1500.5" is
        // entered as "1500,5".
        if (key == '.')
            key = ',';
        if (key != ui::Key::Enter)
            return;
        key = 0;
        // A refused amount keeps the focus here. Enter in an empty box then writes "0,00", which
        // satisfies the required field check; leaving an empty box by Tab leaves it empty.
        if (core::LeaveMoneyBox(TxtSalario, core::ZeroOrMore) == core::MoneyVerdict::Refused)
            return;
        if (TxtSalario.text().empty())
            TxtSalario.setText("0,00");
        else
            format();
        TxtBanco.setFocus();
    };
    // A pasted negative or too wide salary is refused; a salary of zero
    // stands.
    TxtSalario.LostFocus = [this, format] {
        core::PaintNormal(TxtSalario);
        if (core::LeaveMoneyBox(TxtSalario, core::ZeroOrMore) == core::MoneyVerdict::Kept)
            format();
    };
}

// --- Position and department ------------------------------------------------------

void FrmFuncionario::wirePositionAndDepartment(bool department)
{
    // These references name members of the form or globals, so handlers may capture them by
    // reference and still use them after this method has returned. The helper functions below are
    // local and are captured by copy.
    ui::TextBox& box = department ? TxtDepartamento : TxtCargo;
    ui::Label& label = department ? LblDescDepartamento : LblDescCargo;
    ui::Button3D& button = department ? CmdPesquisa4 : CmdCargo;
    ui::Control& next = department ? static_cast<ui::Control&>(TxtDataAdmissao) : TxtDepartamento;
    std::string& handOver = department ? core::SelectedDepartmentCode : core::SelectedPositionCode;
    const char* describeSql = department ? "SELECT descricao FROM Departamento WHERE codigo = ?"
                                         : "SELECT Descricao FROM Cargo WHERE Codigo = ?";
    const char* list = department ? "PesquisaDepartamento" : "PesquisaCargo";
    const char* registerWindow = department ? "FrmDepartamento" : "FrmCargo";
    const char* question = department ? "Atenção!!! Este departamento não está cadastro. Deseja cadastrar?"
                                      : "Atenção!!! Este cargo não está cadastro. Deseja cadastrar?";

    // The code in the box sought and described; true when registered.
    auto describe = [&box, &label, describeSql] {
        box.setText(Pad(box.text()));
        const auto text = Find(describeSql, {box.text()});
        if (!text)
            return false;
        label.setCaption(*text);
        return true;
    };
    // What a list or register handed back, taken into the box.
    auto takeBack = [this, &box, &next, &handOver, describe](bool stayWhenNothing) {
        box.setText(Pad(handOver));
        if (box.text().empty()) {
            box.setFocus();
            return;
        }
        if (!describe()) {
            if (stayWhenNothing)
                box.setFocus();
            return;
        }
        CmdLimpar.setEnabled(true);
        next.setFocus();
    };
    // The box, its description and the global are emptied before the list opens, so an empty
    // global afterwards means that nothing was chosen.
    auto lookup = [&box, &label, &handOver, list, takeBack](bool fromEnter) {
        box.setText("");
        label.setCaption("");
        handOver.clear();
        core::OpenWindow(list);
        takeBack(fromEnter);
    };

    // The description goes with the code: as soon as the box is empty, its label is too. Text with
    // anything but digits is emptied whole.
    box.Change = [&box, &label] {
        if (!box.text().empty() && !AllDigits(box.text()))
            box.setText("");
        if (box.text().empty())
            label.setCaption("");
    };
    // The code the employee shown holds stands as it is, though its register
    // has deleted it since: the record can still be altered.
    const char* codeColumn = department ? "coddep" : "codcargo";
    // The stored code is padded before the comparison, so a stored "7" matches "007" in the box.
    // The box must be padded as well, which is why callers run describe() or a list's takeBack
    // before asking this.
    auto holds = [this, &box, codeColumn] {
        if (shown_.empty() || box.text().empty())
            return false;
        const rt::Value& value = shown_.value(codeColumn);
        return !value.isNull() && Pad(value.toText()) == box.text();
    };
    // The button empties the box for its list; closed with nothing chosen,
    // or handing back the code the box held, the list gives back the code
    // and description the box showed. A code refused gives way to what the
    // box showed as the focus entered it.
    auto passing = std::make_shared<core::PassingClick>(box, std::vector<ui::TextBox*>{}, std::vector<ui::Label*>{},
                                                        std::vector<ui::Label*>{&label});
    // A code that is not registered, wherever the box is left: offered for
    // registration; refused, what the box showed as it was entered (or, for
    // a code the button's list handed back, before the button) stands and
    // the box keeps the focus. True when the box may be left.
    auto offer = [this, &box, &handOver, registerWindow, question, takeBack, passing](bool fromList = false) {
        // The two ways back differ in the moment they return to: giveBack undoes the button click,
        // refused the visit to the box.
        const auto refuse = [&box, passing, fromList] {
            if (fromList)
                passing->giveBack();
            else
                passing->refused();
            box.setFocus();
        };
        core::MessageText = question;
        AskToRegister();
        if (core::MessageAnswer != ui::mb::Yes) {
            refuse();
            return false;
        }
        // The box and the global are emptied before the register opens, so a code in the box
        // afterwards was handed back by it. If the register is closed without one, this ends like
        // a No.
        box.setText("");
        handOver.clear();
        core::OpenWindow(registerWindow);
        takeBack(true);
        if (box.text().empty())
            refuse();
        return !box.text().empty();
    };

    // The shared pointer is copied into each handler, so all of them work on one memory of what
    // the box showed, and it lives as long as the handlers do.
    box.GotFocus = [this, &box, passing] {
        passing->entered();
        if (!nameGuard())
            Focused(box, true);
    };
    // Enter has three outcomes: an empty box opens the list, a registered or held code moves on,
    // and an unknown code is offered for registration. describe() stands before holds() because it
    // pads the box that holds() compares.
    box.KeyPress = [this, &box, &next, &handOver, describe, lookup, holds, offer](int& key) {
        if (key == ui::Key::Space && box.text().empty()) {
            key = 0;
            return;
        }
        if (key != ui::Key::Enter)
            return;
        key = 0;
        core::ReportingFailures([&, describe, lookup, holds, offer] {
            if (box.text().empty()) {
                lookup(true);
                return;
            }
            if (describe() || holds()) {
                CmdLimpar.setEnabled(true);
                handOver = box.text();
                next.setFocus();
                return;
            }
            offer();
        });
    };
    // Whatever way the box is left, an unregistered code is asked about as
    // Enter asks; the code the record holds stands.
    box.LostFocus = [this, &box, describe, holds, offer] {
        core::PaintNormal(box);
        if (box.text().empty())
            return;
        core::ReportingFailures([&, describe, holds, offer] {
            if (describe() || holds())
                CmdLimpar.setEnabled(true);
            else
                offer();
        });
    };
    button.Click = [this, &box, &label, lookup, holds, offer, passing] {
        if (nameGuard())
            return;
        // Noted before lookup() empties the box, because the code and description shown at this
        // moment are what a closed list has to give back.
        passing->clicked();
        core::ReportingFailures([&, lookup, holds, offer, passing] {
            lookup(false);
            // A code typed into the list's edit line is checked as one typed
            // into the box.
            if (!box.text().empty() && label.caption().empty() && !passing->unchanged() && !holds())
                offer(true);
        });
        passing->left();
    };
}

// --- Address, contact, bank ----------------------------------------------------------

void FrmFuncionario::wireAddressAndContact()
{
    TxtEndereco.GotFocus = [this] {
        if (!nameGuard())
            Focused(TxtEndereco, true);
    };
    TxtEndereco.LostFocus = [this] { core::PaintNormal(TxtEndereco); };
    // Silent while the program fills the box, so a stored address is shown as it was stored.
    TxtEndereco.Change = [this] {
        if (!writing_)
            core::ProperCaseAtEnd(TxtEndereco);
    };
    TxtEndereco.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && TxtEndereco.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            Txtcidade.setFocus();
        }
    };
    const std::pair<ui::MaskEdBox*, ui::Control*> phones[] = {{&TxtTelefone, &TxtCelular}, {&TxtCelular, &TxtCargo}};
    for (auto [box, next] : phones) {
        box->GotFocus = [this, box] {
            if (nameGuard())
                return;
            box->setForeColor(ui::colors::White);
            box->setBackColor(ui::colors::DarkBlue);
            // The caret is placed only in the first telephone box. A number already there is
            // selected so that typing replaces it; an empty mask is not, and typing begins at its
            // first place.
            if (box == &TxtTelefone) {
                box->setSelStart(0);
                if (box->text() != EmptyPhone)
                    box->selectAll();
            }
        };
        box->LostFocus = [box] { core::PaintNormal(*box); };
        box->KeyPress = [next](int& key) {
            if (key == ui::Key::Enter) {
                key = 0;
                next->setFocus();
            }
        };
    }
    // The block takes over the city, district and CEP boxes with the two search buttons. It is
    // kept in a member so that it lives beyond this method. The function passed last puts its
    // questions through AskToRegister and turns the answer into true or false.
    address_ = std::make_unique<registries::AddressBlock>(
        registries::AddressBlock::Controls{Txtcidade, TxtBairro, txtCep, LblEstado, CmdPesquisa1, CmdPesquisa2,
                                           TxtFuncionario, cities_, districts_},
        registries::AddressBlock::Options{.afterBlock = &TxtTelefone, .trimCityForDistricts = true},
        TypeAheadState, [this](const std::string& question) {
            core::MessageText = question;
            AskToRegister();
            return core::MessageAnswer == ui::mb::Yes;
        });
    address_->wire();
    // Returns a function instead of a value: this runs in the constructor, when no employee is
    // shown yet, so the held city and district have to be read at the moment they are asked for.
    const auto held = [this](const char* column) {
        return [this, column] {
            const rt::Value& value = shown_.value(column);
            return shown_.empty() || value.isNull() ? std::string() : value.toText();
        };
    };
    address_->holdCity(held("cidade"));
    address_->holdDistrict(held("bairro"));
}

void FrmFuncionario::wireBank()
{
    // Describes the bank and branch boxes to bankChain_, which handles them as a pair; this method
    // wires only the account and its holder itself.
    core::BankChainSpec chain;
    chain.bank = &TxtBanco;
    chain.bankLabel = &LblDescBanco;
    chain.bankButton = &CmdPesquisa3;
    chain.branch = &TxtAgencia;
    chain.branchLabel = &LblDescAgencia;
    chain.branchButton = &SSCommand1;
    chain.afterBranch = &TxtConta;
    chain.clearButton = &CmdLimpar;
    chain.clearOnLeave = false;
    chain.givesBackPassingClick = true;
    chain.givenBackWith = {&TxtConta, &Txtcorrentista};
    // Read when asked, since no employee is on screen while the form is being built. With nobody
    // shown, or a null column, the held code is empty.
    const auto held = [this](const char* column) {
        return [this, column] {
            if (shown_.empty())
                return std::string();
            const rt::Value& value = shown_.value(column);
            return value.isNull() ? std::string() : value.toText();
        };
    };
    chain.heldBank = held("Banco");
    chain.heldBranch = held("Agencia");
    chain.bankQuestion = "ATENÇÃO!!! Este banco não está cadastro. Deseja cadastrar?";
    chain.branchQuestion = "ATENÇÃO!!! Esta agência não está cadastra. Deseja cadastrar?";
    chain.bankRefusal = "ATENÇÃO!!! O banco que você informou não está cadastrado, VERIFIQUE.";
    chain.branchRefusal = "ATENÇÃO!!! A agência que você informou não está cadastrada ou não está relacionada a "
                          "este banco, VERIFIQUE.";
    chain.handOverConfirmed = true;
    chain.ask = [this] { AskToRegister(); };
    chain.gate = [this] { return !nameGuard(); };
    // An account belongs to one branch, so emptying the bank, or the branch through the same
    // function below, takes the account and its holder with it.
    chain.bankEmptied = [this] {
        TxtConta.setText("");
        Txtcorrentista.setText("");
    };
    chain.branchEmptied = chain.bankEmptied;
    // Enter in an empty bank box that brings no bank goes straight to whichever of save or alter
    // is enabled, so an employee without a bank account can be finished from the keyboard. The
    // button returns to the bank box.
    chain.bankLookupGaveNothing = [this](bool fromButton) {
        if (fromButton)
            TxtBanco.setFocus();
        else if (CmdGravar.enabled())
            CmdGravar.setFocus();
        else if (CmdAlterar.enabled())
            CmdAlterar.setFocus();
    };
    // The description is moved away here, so later settings must go in above this line.
    bankChain_.setup(std::move(chain));

    TxtConta.GotFocus = [this] {
        if (nameGuard())
            return;
        // An account needs its branch first, so the focus goes back to the branch box while that
        // one is empty.
        if (TxtAgencia.text().empty()) {
            TxtAgencia.setFocus();
            return;
        }
        Focused(TxtConta, true);
    };
    TxtConta.LostFocus = [this] {
        accountClick_.left();
        core::PaintNormal(TxtConta);
    };
    TxtConta.Click = [this] {
        // clicked() runs while both boxes still hold their texts and hold() after they have been
        // emptied; keep the calls around the emptying in this order.
        accountClick_.clicked();
        TxtConta.setText("");
        Txtcorrentista.setText("");
        accountClick_.hold();
    };
    TxtConta.KeyPress = [this](int& key) {
        accountClick_.typed(key);
        Capital(key);
        if (key == ui::Key::Space && TxtConta.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            Txtcorrentista.setFocus();
        }
    };
    Txtcorrentista.GotFocus = [this] {
        if (!nameGuard())
            Focused(Txtcorrentista, true);
    };
    Txtcorrentista.LostFocus = [this] { core::PaintNormal(Txtcorrentista); };
    Txtcorrentista.Change = [this] {
        if (!writing_)
            core::ProperCaseAtEnd(Txtcorrentista);
    };
    Txtcorrentista.KeyPress = [this](int& key) {
        if (key == ui::Key::Space && Txtcorrentista.text().empty()) {
            key = 0;
        } else if (key == ui::Key::Enter) {
            key = 0;
            // The enabled button tells what the screen holds: save for a new employee, alter for a
            // stored one. With neither enabled the focus stays here.
            if (CmdGravar.enabled())
                CmdGravar.setFocus();
            else if (CmdAlterar.enabled())
                CmdAlterar.setFocus();
        }
    };
}

// --- Commands -------------------------------------------------------------------------

void FrmFuncionario::wireCommands()
{
    // The three commands that write to the database run inside ReportingFailures, so an error that
    // save, alter or remove does not catch itself, such as one from a lookup, is still reported.
    CmdGravar.Click = [this] { core::ReportingFailures([this] { save(); }); };
    CmdAlterar.Click = [this] { core::ReportingFailures([this] { alter(); }); };
    CmdExcluir.Click = [this] { core::ReportingFailures([this] { remove(); }); };
    CmdImprimir.Click = [this] { print(); };
    CmdLimpar.Click = [this] {
        buttons_.none();
        LimpaCampos();
    };
    // The window closes on the release of the mouse; the Click handler merely tells the clerk how
    // to close it.
    CmdFechar.MouseUp = [this](int, int, int, int) { unload(); };
    CmdFechar.Click = [this] { Mensagem.setCaption("Por favor clique com o mouse ou Pressione <Esc>."); };
    CmdProcurarPic.Click = [this] { choosePhoto(); };
    // The label has to be emptied with the picture: it is what the record stores, so otherwise the
    // photo would be back the next time the employee is shown.
    cmdLimparPic.Click = [this] {
        PictureBox.setPicture("");
        lblArquivo.setCaption("");
    };
    CmdFamiliar.Click = [this] { family(); };
    Image1.Click = [] {
        // The topic is passed through a global that is set before the help window opens and
        // emptied after the call.
        core::HelpTopic = "Funcionario";
        core::OpenWindow("FrmHelp");
        core::HelpTopic.clear();
    };
}

// True means stop, the sense that save() and alter() need in their chain of checks.
bool FrmFuncionario::salaryRefused()
{
    // A save by its shortcut key runs before the box it leaves is judged.
    return core::LeaveMoneyBox(TxtSalario, core::ZeroOrMore) == core::MoneyVerdict::Refused;
}

// Stops at the first field missing, tells it and puts the focus there, so the clerk gets one
// message at a time. The admission date is compared with the empty mask, because a masked box with
// nothing typed does not hold an empty string.
bool FrmFuncionario::requiredFilled()
{
    const struct {
        ui::TextBox* box;
        bool empty;
        const char* message;
    } required[] = {
        {&TxtCodigo, TxtCodigo.text().empty(), "O campo do código do funcionário não deve ficar vazio."},
        {&TxtFuncionario, TxtFuncionario.text().empty(),
         "O campo referente ao nome do funcionário não deve ficar vazio."},
        {&TxtDataAdmissao, TxtDataAdmissao.text() == EmptyDate,
         "O campo referente a data de admissão do funcionário não deve ficar vazio."},
        {&TxtSalario, TxtSalario.text().empty(), "O campo referente ao salário do funcionário não deve ficar vazio."}};
    for (const auto& r : required) {
        if (!r.empty)
            continue;
        core::Beep();
        core::ShowMessage(64, r.message);
        r.box->setFocus();
        return false;
    }
    return true;
}

// A date box left by Tab or the mouse holding no date: the date message and
// the focus, before anything is written.
bool FrmFuncionario::dateFault()
{
    // The record judges itself first, and the boxes are walked only when it reports a fault, to
    // find the one to blame.
    if (!ScreenRecord().fault())
        return false;
    for (const auto& [column, control] : columns_) {
        auto* date = dynamic_cast<ui::MaskEdBox*>(control);
        // The mask picks out the date boxes among the masked ones, which leaves the CPF, the CEP
        // and the telephones aside. An empty date is no fault here; a missing admission has been
        // refused by requiredFilled.
        if (!date || date->mask() != "##/##/####" || date->text() == EmptyDate
            || !core::TextToAnyDateOrNull(date->text()).isNull())
            continue;
        core::Beep();
        core::ShowMessage(16, InvalidDate);
        // The dates kept for the family window are hidden and cannot take the focus, so the button
        // that opens that window gets it instead.
        if (date->visible())
            date->setFocus();
        else
            CmdFamiliar.setFocus();
        return true;
    }
    // With no date to blame, the salary is the field named.
    core::Beep();
    core::ShowMessage(16, "O campo referente ao salário do funcionário não deve ficar vazio.");
    TxtSalario.setFocus();
    return true;
}

// A dismissal dated before the admission is a date typed into the wrong box
// (the admission box takes today on Enter, so the date meant for it lands in
// the next one): refused before anything is written.
bool FrmFuncionario::dismissalBeforeAdmission()
{
    // A missing date on either side means there is nothing to compare and no refusal. The same day
    // passes: admitted on 10/03/2020, a dismissal on 10/03/2020 is accepted and one on 09/03/2020
    // refused.
    const auto admitted = core::TextToAnyDateOrNull(TxtDataAdmissao.text()).toDate();
    const auto dismissed = core::TextToAnyDateOrNull(TxtDataDemissao.text()).toDate();
    if (!admitted || !dismissed || *dismissed >= *admitted)
        return false;
    core::Beep();
    core::ShowMessage(16, DismissalBeforeAdmission);
    TxtDataDemissao.setFocus();
    return true;
}

// Goes from permission through the checks to the write, and clears the screen only after a stored
// write. Without the permission the screen is cleared and nothing is checked.
void FrmFuncionario::save()
{
    if (!core::OperationAllowed(core::InsertPermission)) {
        LimpaCampos();
        return;
    }
    // The chain stops at the first check that refuses, so only one message appears and the focus
    // stays where that check put it. The salary is judged first, because the later checks take its
    // text as it stands.
    if (salaryRefused() || !requiredFilled() || dateFault() || dismissalBeforeAdmission())
        return;
    // A name another employee holds is refused inside the write.
    // A failed write keeps the screen as typed and hands nothing back.
    if (!GravaDados())
        return;
    // Read after the write, because the save may have put another code into the box than the one
    // proposed, and before the clear below, which empties it.
    core::SelectedEmployeeCode = TxtCodigo.text();
    // Stored: the next code proposed is a read of its own, whose failure must
    // not send the clerk to save the employee twice.
    core::ShowAfterStoredWrite([this] {
        LimpaCamposFoco();
        buttons_.none();
    });
}

// Makes the same checks as save(), then makes sure that the code belongs to a stored employee
// before AlteraDados writes. On success the code is handed over in the global and the screen is
// emptied.
void FrmFuncionario::alter()
{
    if (!core::OperationAllowed(core::AlterPermission)) {
        LimpaCampos();
        return;
    }
    if (salaryRefused() || !requiredFilled() || dateFault() || dismissalBeforeAdmission())
        return;
    // If nobody holds the name, the employee may have been renamed or the code may not exist, so
    // the code is looked up as well. If somebody does hold it, AlteraDados decides whether that is
    // this employee or another.
    const auto holder = Find("SELECT codigo FROM Funcionarios WHERE nome = ? LIMIT 1", {TxtFuncionario.text()});
    const std::string code = Pad(TxtCodigo.text());
    // A name another employee holds is refused inside the write.
    if (!holder && !Find("SELECT codigo FROM Funcionarios WHERE codigo = ?", {code})) {
        // The employee shown was deleted by another workstation meanwhile.
        if (code == shownCode_) {
            core::ShowDatabaseError(db::err::RecordDeleted);
            return;
        }
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                              "modificações ou exclusão no mesmo registro.");
        LimpaCampos();
        buttons_.none();
        return;
    }
    if (!AlteraDados())
        return;
    core::SelectedEmployeeCode = code;
    core::ShowAfterStoredWrite([this] {
        LimpaCampos();
        buttons_.none();
    });
}

// Deletes the employee shown and nobody else. The outcome is worked out in flags inside the
// transaction and told after it, so no transaction waits on a message box.
void FrmFuncionario::remove()
{
    if (!core::OperationAllowed(core::DeletePermission)) {
        LimpaCampos();
        return;
    }
    // No leaves the employee shown, and what was typed over it, as it was.
    if (core::ShowMessage(36, "Deseja excluir o registro atual?") != ui::mb::Yes)
        return;
    if (TxtCodigo.text().empty()) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar o codigo e tentar fazer modificações ou "
                              "exclusão no mesmo registro.");
        buttons_.none();
        LimpaCamposFoco();
        return;
    }
    const std::string code = Pad(TxtCodigo.text());
    // Only the employee shown is deleted, and only as shown: one another
    // workstation changed since the display keeps that change, and a stored
    // employee whose code was typed over the one shown is not touched.
    const bool shown = code == shownCode_;
    bool deleted = false;
    bool changed = false;
    bool other = false;
    try {
        db::Transaction transaction(core::AppDatabase);
        // Called without a list of columns, unlike in AlteraDados: a change made elsewhere to a
        // field the clerk never touched is enough to stop the deletion.
        changed = shown && shown_.compare(core::AppDatabase) == core::ShownState::Now::Changed;
        other = !shown && Find("SELECT codigo FROM Funcionarios WHERE codigo = ?", {code}).has_value();
        if (!changed && !other)
            deleted = core::AppDatabase.execute("DELETE FROM Funcionarios WHERE codigo = ?", {code}) > 0;
        // Card entries still name the code: it is never issued again.
        if (deleted) {
            // Marked before the commit and in the same transaction, so a code is not deleted
            // without being marked, nor marked if the deletion fails.
            core::MarkCodeIssued(core::AppDatabase, "Funcionarios", code);
            transaction.commit();
        }
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
        return;
    }
    if (changed) {
        core::Beep();
        core::ShowMessage(16, core::RecordChangedElsewhereText);
        return;
    }
    if (other) {
        core::ShowMessage(16, "OPERAÇÃO ILEGAL. Você não pode apagar ou modificar o codigo e tentar fazer "
                              "modificações ou exclusão no mesmo registro.");
        LimpaCampos();
        buttons_.none();
        return;
    }
    // Nothing was deleted: the employee shown went meanwhile, which is told
    // once the transaction is over; a code that was never shown deletes
    // nothing and says nothing.
    if (!deleted && code == shownCode_) {
        core::ShowDatabaseError(db::err::RecordDeleted);
        return;
    }
    // Clearing moves the focus to the code box, which reads the next code from the database. After
    // a real deletion this runs through ShowAfterStoredWrite, so that a failure of that read is
    // not taken for a failed deletion.
    const auto clear = [this] {
        buttons_.none();
        LimpaCamposFoco();
    };
    if (deleted)
        core::ShowAfterStoredWrite(clear);
    else
        clear();
}

void FrmFuncionario::print()
{
    if (TxtCodigo.text().empty())
        return;
    // Asked before the report host is set up, so a Cancel leaves no host
    // loaded behind; it prints nothing and leaves the screen as it was.
    if (core::ShowMessage(65, "Pronto para imprimir?") != ui::mb::Ok)
        return;
    // The report picks the employee by code alone, so it prints the stored record and not what has
    // been typed over it without saving.
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = "Ficha de Funcionario";
    vis.FileName = core::DatabaseFolder() + "FichaFuncionario.rpt";
    vis.SelectionFormula = "{Funcionarios.Codigo} = " + report::Formula::quote(TxtCodigo.text());
    vis.Imprimir();
}

void FrmFuncionario::choosePhoto()
{
    // A cancelled dialog, or one closed without a file name, keeps the photo that is shown.
    if (!CommonDialog.showOpen() || CommonDialog.fileName().empty())
        return;
    PictureBox.setPicture(CommonDialog.fileName());
    // Only the file name goes into the record, so the picture is found later only while the file
    // stays where it was chosen.
    lblArquivo.setCaption(CommonDialog.fileName());
    CommonDialog.setFileName("");
}

void FrmFuncionario::family()
{
    // The family data belongs to a named employee, so without a name the focus goes there and the
    // window is not opened.
    if (TxtFuncionario.text().empty()) {
        TxtFuncionario.setFocus();
        return;
    }
    // The family window gets pointers to this form's hidden boxes, which columns_ ties to the
    // record, so what it writes there is stored with the next save or alteration.
    customers::FrmFamiliar::Holders = {
        &TxtEsposoa,
        {&TxtFilho1, &TxtFilho2, &TxtFilho3, &TxtFilho4, &TxtFilho5},
        {&TxtDataNasc1, &TxtDataNasc2, &TxtDataNasc3, &TxtDataNasc4, &TxtDataNasc5, &TxtDataNasc6},
        &TxtTrabalho,
        &TxtTelefoneT};
    ui::form<customers::FrmFamiliar>().show(ui::Modal);
    // The window was shown modally and is closed by now. The pointers are dropped so that none to
    // this form's controls is left behind in the static member.
    customers::FrmFamiliar::Holders = {};
    TxtEndereco.setFocus();
}

}  // namespace staff
