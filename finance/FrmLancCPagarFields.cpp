// The payables window's boxes: what each accepts, and what leaving it checks,
// looks up and recomputes.
#include <initializer_list>

#include "core/Conversions.h"
#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/Masks.h"
#include "finance/FrmLancCPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

namespace finance {

namespace {

constexpr const char* EmptyDate = "__/__/____";

bool isDigit(int key)
{
    return key >= '0' && key <= '9';
}

std::string digitsOnly(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// A database failure while a box is checked is told, never fatal.
template <class F>
void quietly(F&& f)
{
    try {
        f();
    } catch (const db::Error& error) {
        core::ReportDatabaseFailure(error);
    }
}

}  // namespace

void FrmLancCPagar::wireCode(ui::TextBox& box, int width, ui::Label& label, const char* sql, const char* missing,
                             std::function<void()> emptied, std::function<void()> registered)
{
    box.KeyPress = [](int& key) {
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    box.Change = [&box, &label, emptied] {
        const std::string digits = digitsOnly(box.text());
        if (digits != box.text())
            box.setText(digits);
        if (box.text().empty()) {
            label.setCaption("");
            if (emptied)
                emptied();
        }
    };
    box.GotFocus = [&box] { core::PaintFocused(box); };
    box.LostFocus = [this, &box, width, &label, sql, missing, registered] {
        core::PaintNormal(box);
        if (box.text().empty())
            return;
        box.setText(rt::PadCode(rt::Value(box.text()), width));
        quietly([&] {
            const rt::Value found = core::AppDatabase.scalar(sql, {box.text()});
            if (found.isNull() && missing) {
                say(16, missing);
                box.setText("");
                box.setFocus();
                return;
            }
            label.setCaption(found.isNull() ? std::string() : found.toText());
            if (registered)
                registered();
        });
    };
}

void FrmLancCPagar::controlLeft()
{
    core::PaintNormal(TxtControle);
    quietly([this] {
        const std::string next = NextPayableControl(core::AppDatabase);
        if (TxtControle.text().empty()) {
            TxtControle.setText(next);
            return;
        }
        TxtControle.setText(rt::PadCode(rt::Value(TxtControle.text()), 5));
        const bool stored =
            core::AppDatabase.scalar("SELECT COUNT(*) FROM ContaPagar WHERE Controle = ?", {TxtControle.text()})
                .toInt()
            > 0;
        if (stored)
            ShowPayable(TxtControle.text());
        else if (rt::Value(TxtControle.text()).toInt() > rt::Value(next).toInt())
            TxtControle.setText(next);
    });
}

void FrmLancCPagar::wirePayableFields()
{
    TxtControle.KeyPress = [](int& key) {
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    TxtControle.Change = [this] {
        const std::string digits = digitsOnly(TxtControle.text());
        if (digits != TxtControle.text())
            TxtControle.setText(digits);
    };
    TxtControle.GotFocus = [this] {
        if (TxtControle.text().empty())
            quietly([this] { TxtControle.setText(NextPayableControl(core::AppDatabase)); });
        core::PaintFocused(TxtControle);
    };
    TxtControle.LostFocus = [this] { controlLeft(); };

    wireCode(TxtEmpresa, 3, LblDescEmpresa, "SELECT Abreviacao FROM Empresa WHERE Codigo = ?",
             "Atenção!!! Esta empresa não está cadastrada.");
    wireCode(TxtTipoDoc, 3, LblDescTipoDoc, "SELECT Descricao FROM TipoDocumento WHERE Codigo = ?",
             "Atenção!!! Este tipo de documento não está cadastrado.");
    wireCode(TxtFornecedor, 5, LblDescFornecedor, "SELECT Fantasia FROM Fornecedores WHERE Codigo = ?",
             "Atenção!!! Este fornecedor não está cadastrado.", {}, [this] { CheckDuplicateDocument(); });
    wireCode(TxTGrupo, 4, LblDescGrupo, "SELECT Descricao FROM PlanoConta WHERE Codigo = ?", nullptr);
    wireCode(TxtAutoriza, 3, LblDescAutoriza, "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
             "Atenção!!! Este autorizador não está cadastrado.");

    TxtDocumento.Change = [this] {
        if (!TxtDocumento.text().empty() && TxtDocumento.text().front() == ' ')
            TxtDocumento.setText(rt::Trim(TxtDocumento.text()));
    };
    TxtValor.KeyPress = [this](int& key) {
        if (key == '.' || key == ',') {
            key = TxtValor.text().find(',') == std::string::npos ? ',' : 0;
            return;
        }
        if (key >= 32 && !isDigit(key))
            key = 0;
    };
    TxtValor.LostFocus = [this] {
        const rt::Value v = core::TextToCurrencyOr(TxtValor.text(), rt::Value());
        if (!v.isNull())
            TxtValor.setText(rt::Format(v, "##,###,##0.00"));
    };
    TxtParcela.LostFocus = [this] {
        const long count = static_cast<long>(rt::Val(TxtParcela.text()));
        TxtParcela.setText(rt::PadCode(rt::Value(count < 1 ? 1L : count > 24 ? 24L : count), 2));
        const bool more = count > 1;
        LblQtdParcelas.setVisible(more);
        TxtQtdParcelas.setVisible(more);
    };
    for (ui::MaskEdBox* box : {&TxtEmissao, &TxtData, &TxtVencimento}) {
        box->LostFocus = [box] {
            if (box->text() != EmptyDate && !core::CompleteAndCheckDate(*box)) {
                box->setText(EmptyDate);
                box->setFocus();
            }
        };
    }
}

void FrmLancCPagar::amountLeft(ui::TextBox& box, bool cheque)
{
    core::PaintNormal(box);
    const rt::Value v = core::TextToCurrencyOr(box.text(), rt::Value());
    if (v.isNull()) {
        RecalcPaymentTotals();
        box.setText("");
        return;
    }
    box.setText(rt::Format(v, "##,##0.00"));
    if (!(v.toCurrency() > rt::Currency{})) {
        core::ShowMessage(64, "Digite um valor maior que zero.");
        box.setText("");
        box.setFocus();
        return;
    }
    if (RecalcPaymentTotals())
        return;
    box.setText("");
    RecalcPaymentTotals();
    if (cheque)
        CmdCheque.press();
    else
        box.setFocus();
}

void FrmLancCPagar::wirePaymentFields()
{
    for (ui::TextBox* box : {&TxtJuros, &TxtDesconto, &TxtEmDinheiro, &TxtEmCheque, &TxtEmBanco, &TxtEmOutros}) {
        box->KeyPress = [box](int& key) {
            if (key == '.' || key == ',') {
                const std::string t = box->text();
                const std::string outside = t.substr(0, static_cast<std::size_t>(box->selStart()))
                                            + t.substr(static_cast<std::size_t>(box->selStart() + box->selLength()));
                key = outside.find(',') == std::string::npos ? ',' : 0;
                return;
            }
            if (key >= 32 && !isDigit(key))
                key = 0;
        };
        box->GotFocus = [this, box] {
            if (box != &TxtEmBanco && TxtAutorizaP.text().empty() && TxtAutorizaP.enabled()) {
                TxtAutorizaP.setFocus();
                return;
            }
            core::PaintFocused(*box);
        };
    }
    for (ui::TextBox* box : {&TxtJuros, &TxtDesconto})
        box->LostFocus = [this, box] {
            core::PaintNormal(*box);
            const rt::Value v = core::TextToCurrencyOr(box->text(), rt::Value(0));
            box->setText(rt::Format(v, "##,###,##0.00"));
            RecalcPaymentTotals();
        };
    for (ui::TextBox* box : {&TxtEmDinheiro, &TxtEmBanco, &TxtEmOutros})
        box->LostFocus = [this, box] { amountLeft(*box, false); };
    TxtEmCheque.LostFocus = [this] { amountLeft(TxtEmCheque, true); };

    wireCode(TxtAutorizaP, 3, LblDescAutorizaP, "SELECT Nome FROM Autorizacao WHERE Codigo = ?",
             "Atenção!!! Este autorizador não está cadastrado.");
    wireCode(TxtBanco, 3, LblDescBanco, "SELECT Abreviacao FROM Banco WHERE Codigo = ?",
             "Atenção!!! Este banco não está cadastrado.", [this] {
                 TxtAgencia.setText("");
                 TxtConta.setText("");
             });
    TxtAgencia.Change = [this] {
        if (TxtAgencia.text().empty()) {
            LblDescAgencia.setCaption("");
            TxtConta.setText("");
        }
    };
    TxtConta.Change = [this] {
        if (TxtConta.text().empty())
            LblDescConta.setCaption("");
    };
    TxtAgencia.LostFocus = [this] {
        if (TxtAgencia.text().empty())
            return;
        quietly([this] {
            const rt::Value name = core::AppDatabase.scalar("SELECT Nome FROM Agencia WHERE Codigo = ? AND Agencia = ?",
                                                            {TxtBanco.text(), TxtAgencia.text()});
            if (name.isNull()) {
                say(16, "Atenção!!! Esta agência não está cadastrada.");
                TxtAgencia.setText("");
                TxtAgencia.setFocus();
                return;
            }
            LblDescAgencia.setCaption(name.toText());
        });
    };
    TxtConta.LostFocus = [this] {
        if (TxtConta.text().empty())
            return;
        quietly([this] {
            const rt::Value holder = core::AppDatabase.scalar(
                "SELECT Correntista FROM ContaCorrente WHERE Codigo = ? AND Agencia = ? AND Conta = ?",
                {TxtBanco.text(), TxtAgencia.text(), TxtConta.text()});
            if (holder.isNull()) {
                say(16, "Atenção!!! Esta conta não está cadastrada.");
                TxtConta.setText("");
                TxtConta.setFocus();
                return;
            }
            LblDescConta.setCaption(holder.toText());
        });
    };

    // Only a debit pays a bill.
    wireCode(TxtHistorico, 3, LblDescHistorico, "SELECT Descricao FROM Historico WHERE Codigo = ?",
             "Atenção!!! Este histórico não está cadastrado.", {}, [this] {
                 const rt::Value type =
                     core::AppDatabase.scalar("SELECT Tipo FROM Historico WHERE Codigo = ?", {TxtHistorico.text()});
                 if (!type.isNull() && type.toText() == "C") {
                     say(16, "Histórico inválido. Você selecionou um histórico que foi registrado como crédito, "
                             "impossibilitando assim a baixa de uma conta, pois a mesma deve ser registrada como "
                             "débito.");
                     TxtHistorico.setText("");
                     TxtHistorico.setFocus();
                 }
             });
    TxtDocumentoP.LostFocus = [this] {
        if (!TxtDocumentoP.text().empty())
            quietly([this] { CheckBankDocumentNumber(); });
    };

    TxtPagamento.KeyPress = [this](int& key) {
        if (key == ui::Key::Enter && TxtPagamento.text() == EmptyDate) {
            key = 0;
            TxtPagamento.setText(rt::today().toBr());
            TxtAutorizaP.setFocus();
        }
    };
    TxtPagamento.LostFocus = [this] {
        if (TxtPagamento.text() != EmptyDate && !core::CompleteAndCheckDate(TxtPagamento)) {
            TxtPagamento.setText(EmptyDate);
            TxtPagamento.setFocus();
        }
    };

    TxtConciliar.Change = [this] {
        const std::string upper = rt::UCase(TxtConciliar.text());
        const std::string kept = upper == "S" || upper == "N" ? upper : std::string();
        if (kept != TxtConciliar.text())
            TxtConciliar.setText(kept);
    };
    TxtConciliar.LostFocus = [this] {
        if (TxtConciliar.text().empty() && TxtConciliar.enabled() && TxtConciliar.visible()) {
            say(16, "Atenção!!! Você deve preencher este campo com 'S' ou 'N'.");
            TxtConciliar.setFocus();
        }
    };
}

}  // namespace finance
