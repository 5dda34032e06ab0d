// The box sweep over the money windows that show a stored record and write
// it (tests/support/BoxSweep.h): a payable, a bank entry, a cash-book entry
// and a chart account shown, a new value typed into each box, every other
// box visited, the alteration answered Yes; the value is stored and the box
// kept. An issued cheque called up on the cheque screen has rows too, all
// exempt: its completeness check holds every box but the key locked. The
// button sweep (tests/support/ButtonSweep.h) clicks every button of each
// window's shown record over a remark typed: closed unchosen or answered
// No, the remark is stored alone, or the save refuses in words.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PayablesFixture.h"
#include "platform/ui/MessageBox.h"
#include "support/BoxSweep.h"
#include "support/GoneSweep.h"
#include "support/ButtonSweep.h"

namespace {

using testsupport::BoxRow;
using testsupport::SweptWindow;

const std::vector<SweptWindow>& Windows()
{
    static const std::vector<SweptWindow> windows = {
        // The document box finds the supplier's payable of that document too.
        {"FrmLancCPagar", "1\n", "ContaPagar", "Controle = '00001'", "CmdAlterar",
         {"TxtControle", "TxtDocumento"}},
        // Entering the account box starts a new entry on the account; the bank
        // and branch boxes lie behind it.
        {"FrmLancCCorrente", "1\n1234\n5555-5\n50\nA1\n", "LancContaCorrente", "Documento = 'A1'", "CmdAlterar",
         {"TxtHistorico", "TxtDocumento"}, {"TxtBanco", "TxtAgencia", "TxtConta"}},
        // The code box passed through keeps an entry the clerk typed over:
        // the round visits it like any other box.
        {"FrmLancCaixa", "7\n", "LancCaixa", "Codigo = '000007'", "CmdAlterar"},
        {"FrmImpChequeA", "1\n1234\n5555-5\n000321\n", "Cheque", "Cheque = '000321'", "CmdGravar"},
        {"FrmPlanoConta", "100\n", "PlanoConta", "Codigo = '0100'", "CmdAlterar", {"TxtDescricao"}},
    };
    return windows;
}

// The key that picks the record: a new value there names another record
// (Alterar refuses a changed key), so the sweep types nothing into it; it is
// visited by the keyboard with Enter in every other row.
const char* const Key = "the record's key: a value typed there names another record, which Alterar refuses";
// A numbered key: a code typed there names another record, or proposes the
// next code over an emptied screen; passing through it keeps the record
// typed over, so every other row's round visits it.
const char* const NumberedKey =
    "the record's numbered key: a code typed there names another record or starts a new one";
// The bank account an entry is on: entering its boxes starts a new entry on
// the account, so the round passes them by.
const char* const Account =
    "the account the entry is on: entering its boxes starts a new entry on the account, the screen emptied";
// An issued cheque is called up only to be printed again or deleted: its
// boxes and Gravar are locked, so only its key boxes are reached, and Gravar
// issues a new cheque, never an altered one.
const char* const Issued = "the issued cheque's key: a cheque called up is only printed again or deleted, every other "
                           "box and Gravar locked; a number typed there calls up or starts another cheque";

const std::vector<BoxRow>& Rows()
{
    static const std::vector<BoxRow> rows = {
        {"FrmLancCPagar", "TxtControle", "", "", "", "", Key},
        {"FrmLancCPagar", "TxtEmpresa", "2", "002", "002", "Empresa"},
        {"FrmLancCPagar", "TxtDocumento", "NF-99", "NF-99", "", "Documento"},
        {"FrmLancCPagar", "TxtTipoDoc", "2", "002", "002", "TipoDoc"},
        {"FrmLancCPagar", "TxtFornecedor", "13", "00013", "00013", "Fornecedor"},
        {"FrmLancCPagar", "TxTGrupo", "11", "0011", "0011", "Grupo"},
        {"FrmLancCPagar", "TxtAutoriza", "7", "007", "007", "Autoriza"},
        {"FrmLancCPagar", "TxtObservacao", "Pedras", "Pedras", "", "Observacao"},
        {"FrmLancCPagar", "TxtEmissao", "03032026", "03/03/2026", "03/03/2026", "Emissao"},
        {"FrmLancCPagar", "TxtData", "04032026", "04/03/2026", "04/03/2026", "Processamento"},
        {"FrmLancCPagar", "TxtVencimento", "30042026", "30/04/2026", "30/04/2026", "Data"},
        {"FrmLancCPagar", "TxtValor", "350", "350", "350,00", "Valor"},
        {"FrmLancCCorrente", "TxtBanco", "", "", "", "", Account},
        {"FrmLancCCorrente", "TxtAgencia", "", "", "", "", Account},
        {"FrmLancCCorrente", "TxtConta", "", "", "", "", Account},
        {"FrmLancCCorrente", "TxtHistorico", "", "", "", "", Key},
        {"FrmLancCCorrente", "TxtDocumento", "", "", "", "", Key},
        {"FrmLancCCorrente", "TxtData", "12022026", "12/02/2026", "12/02/2026", "Data"},
        {"FrmLancCCorrente", "TxtValor", "150", "150", "150,00", "Valor"},
        {"FrmLancCCorrente", "TxtEmpresa", "2", "002", "002", "Empresa"},
        {"FrmLancCCorrente", "TxTGrupo", "11", "0011", "0011", "Grupo"},
        {"FrmLancCCorrente", "TxtObservacao", "Conferido", "Conferido", "", "Observacao"},
        {"FrmLancCaixa", "TxtControle", "", "", "", "", NumberedKey},
        {"FrmLancCaixa", "TxtAutoriza", "7", "007", "007", "Responsavel"},
        {"FrmLancCaixa", "TxtHistorico", "1", "001", "001", "Historico"},
        {"FrmLancCaixa", "TxtValor", "99", "99", "99,00", "Valor"},
        {"FrmLancCaixa", "TxtData", "21022026", "21/02/2026", "21/02/2026", "Processamento"},
        {"FrmLancCaixa", "TxtObservacao", "Agua", "Agua", "", "Observacoes"},
        {"FrmImpChequeA", "TxtBanco", "", "", "", "", Issued},
        {"FrmImpChequeA", "TxtAgencia", "", "", "", "", Issued},
        {"FrmImpChequeA", "TxtConta", "", "", "", "", Issued},
        {"FrmImpChequeA", "TxtCheque", "", "", "", "", Issued},
        {"FrmPlanoConta", "TxtCodigo", "", "", "", "", NumberedKey},
        {"FrmPlanoConta", "TxtDescricao", "Fornecedores Locais", "Fornecedores Locais", "", "Descricao"},
        {"FrmPlanoConta", "TxtPai", "11", "0011", "0011", "Pai"},
    };
    return rows;
}

class MoneyBoxSweep : public payablestest::PayablesShop, public ::testing::Test {
public:
    MoneyBoxSweep()
    {
        savePayable("00001", "312,50");
        shop.exec("INSERT INTO LancContaCorrente (Banco, Agencia, Conta, Historico, Documento, Data, Processamento, "
                  "Valor, Empresa, DescEmpresa, Grupo, DescGrupo, Observacao, Conciliacao) VALUES "
                  "('001', '1234', '5555-5', '050', 'A1', '2026-02-10', '2026-01-10', 100, '001', 'Kesmor', '0100', "
                  "'Fornecedores', 'Antiga', 'N')");
        shop.exec("INSERT INTO LancCaixa (Codigo, Valor, Processamento, Responsavel, DescResponsavel, Historico, "
                  "DescHistorico, Observacoes) VALUES ('000007', 10, '2026-02-20', '005', 'Marta Lima', '019', "
                  "'Pagamento', 'Luz')");
        // A second company, document type, supplier and history for the
        // boxes to change to.
        shop.exec("INSERT INTO Empresa (codigo, abreviacao) VALUES ('002', 'Kesmor Sul')");
        shop.exec("INSERT INTO TipoDocumento (codigo, descricao) VALUES ('002', 'Boleto')");
        shop.exec("INSERT INTO Fornecedores (codigo, fantasia) VALUES ('00013', 'Pedreira Sul')");
        // An issued cheque for the cheque screen to call up, paying a payable
        // of its own: the payable shown stays open for its alteration.
        savePayable("00002");
        auto cheque = issuedCheque("100,00", *rt::Currency::parse("100,00"));
        cheque.payables = {{"00002", *rt::Currency::parse("100,00")}};
        finance::IssueCheque(shop.database(), cheque, true);
        core::UserLevel = "9";
    }
};

BOX_SWEEP_ROWS(MoneyBoxSweep, Windows, Rows);

// Every window swept here shows and writes a record, and every box a clerk
// can reach on its shown record has a row.
TEST_F(MoneyBoxSweep, EveryUsableBoxOfEveryWindowSweptHereHasARow)
{
    testsupport::ExpectEveryUsableBoxHasARow(d, Windows(), Rows());
}

// The rows' exemptions on some ways, argued: none, every box of these
// windows is left the same way by every way out.
const std::vector<testsupport::WayExemption>& WayExemptions()
{
    static const std::vector<testsupport::WayExemption> exemptions = {};
    return exemptions;
}

BOX_SWEEP_WAYS(MoneyBoxSweep, Windows, Rows, WayExemptions);

// The key boxes of the windows swept here, none of the register family.
const std::vector<testsupport::GoneKeys>& GoneKeys()
{
    static const std::vector<testsupport::GoneKeys> keys = {
        {"FrmLancCPagar", {"TxtControle"}},
        {"FrmLancCCorrente", {"TxtHistorico", "TxtDocumento"}},
        {"FrmLancCaixa", {"TxtControle"}},
        {"FrmImpChequeA", {},
         "an issued cheque is called up only to be printed again or deleted: its boxes are locked, so nothing is "
         "typed over it, and Gravar issues a new cheque from what is typed"},
        {"FrmPlanoConta", {"TxtCodigo"}},
    };
    return keys;
}

GONE_SWEEP_WITH(MoneyBoxSweep, Windows, Rows, GoneKeys);

using testsupport::ButtonRow;

// The buttons by which a clerk leaves the record shown knowingly.
const char* const Drops = "Limpar: the clerk drops the record shown, and what was typed over it, knowingly";
const char* const Closes = "Fechar: the clerk closes the window, dropping what was typed, knowingly";
// An issued cheque called up has no box to type into and no save to press:
// it is only printed again or deleted (tests/finance/FrmImpChequeATest.cpp).
const char* const IssuedCheque = "the issued cheque called up: every box but its key locked and Gravar off, nothing "
                                 "typed to keep; it is only printed again or deleted";

// Every button a clerk can click on the record each window shows.
const std::vector<ButtonRow>& ButtonRows()
{
    static const std::vector<ButtonRow> rows = {
        {"FrmLancCPagar", "CmdControle"},
        {"FrmLancCPagar", "CmdEmpresa"},
        {"FrmLancCPagar", "CmdGeraCodigo2"},
        {"FrmLancCPagar", "CmdTipoDoc"},
        {"FrmLancCPagar", "CmdFornecedor"},
        {"FrmLancCPagar", "CmdGrupo"},
        {"FrmLancCPagar", "CmdAutoriza"},
        {"FrmLancCPagar", "CmdEmissao"},
        {"FrmLancCPagar", "CmdData"},
        {"FrmLancCPagar", "CmdVencimento"},
        {"FrmLancCPagar", "CmdBaixar"},
        {"FrmLancCPagar", "CmdExcluir"},
        {"FrmLancCPagar", "CmdLimpar", Drops},
        {"FrmLancCPagar", "CmdFechar", Closes},
        {"FrmLancCCorrente", "CmdPesquisa3"},
        {"FrmLancCCorrente", "CmdPesquisa4"},
        {"FrmLancCCorrente", "CmdPesquisa5"},
        {"FrmLancCCorrente", "CmdPesquisaContaC"},
        {"FrmLancCCorrente", "CmdHistorico"},
        {"FrmLancCCorrente", "CmdDocumento"},
        {"FrmLancCCorrente", "PesquisaDocGeral"},
        {"FrmLancCCorrente", "CmdGeraCodigo"},
        {"FrmLancCCorrente", "CmdCalendario1"},
        {"FrmLancCCorrente", "CmdEmpresa"},
        {"FrmLancCCorrente", "CmdGrupo"},
        {"FrmLancCCorrente", "CmdConciliar"},
        {"FrmLancCCorrente", "CmdExcluir"},
        {"FrmLancCCorrente", "CmdLimpar", Drops},
        {"FrmLancCCorrente", "CmdFechar", Closes},
        {"FrmLancCaixa", "CmdPergunta"},
        {"FrmLancCaixa", "CmdPesquisa7"},
        {"FrmLancCaixa", "CmdPesquisa11"},
        {"FrmLancCaixa", "CmdExcluir"},
        {"FrmLancCaixa", "CmdImprimir"},
        {"FrmLancCaixa", "CmdLimpar", Drops},
        {"FrmLancCaixa", "CmdFechar", Closes},
        {"FrmImpChequeA", "CmdBanco", IssuedCheque},
        {"FrmImpChequeA", "CmdAgencia", IssuedCheque},
        {"FrmImpChequeA", "CmdConta", IssuedCheque},
        {"FrmImpChequeA", "CmdPesquisaContaC", IssuedCheque},
        {"FrmImpChequeA", "CmdCheque", IssuedCheque},
        {"FrmImpChequeA", "CmdCalendario1", IssuedCheque},
        {"FrmImpChequeA", "CmdExcluir", IssuedCheque},
        {"FrmImpChequeA", "CmdImprimir", IssuedCheque},
        {"FrmImpChequeA", "CmdLimpar", Drops},
        {"FrmImpChequeA", "CmdFechar", Closes},
        {"FrmPlanoConta", "CmdCodigo"},
        {"FrmPlanoConta", "CmdPai"},
        {"FrmPlanoConta", "CmdExcluir"},
        {"FrmPlanoConta", "CmdLimpar", Drops},
        {"FrmPlanoConta", "CmdFechar", Closes},
    };
    return rows;
}

// The box a button's case types: a remark, which brings no other column
// with it (a code box writes its name too).
const std::map<std::string, std::string>& ButtonTypedBoxes()
{
    static const std::map<std::string, std::string> boxes = {
        {"FrmLancCPagar", "TxtObservacao"},
        {"FrmLancCCorrente", "TxtObservacao"},
        {"FrmLancCaixa", "TxtObservacao"},
    };
    return boxes;
}

BUTTON_SWEEP(MoneyBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);
BUTTON_SWEEP_CHOSEN_AGAIN(MoneyBoxSweep, Windows, Rows, ButtonTypedBoxes, ButtonRows);

}  // namespace
