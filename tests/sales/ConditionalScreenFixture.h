#pragma once
// The conditional-sale window on a shop database of its own: a customer, a
// seller, two products with stock and list prices, and the closing dialog
// replaced by a clerk finishing it with payment form 03.
#include "SaleScreenFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Station.h"
#include "sales/FrmCondicional.h"

namespace salestest {

class ConditionalScreen : public SaleScreen {
public:
    using Lines = std::vector<std::string>;

protected:
    void SetUp() override
    {
        SaleScreen::SetUp();
        for (const char* name : {"FrmFechaCondicional", "PesquisaCondicional", "PesquisaProdutoEstoque"}) {
            const std::string window = name;
            // The action is looked up when the window opens, so a test may replace its act entry
            // after SetUp. Without an entry the opening is only recorded.
            more_.push_back(std::make_unique<core::WindowOverride>(window, [this, window] {
                opened.push_back(window);
                if (auto it = act.find(window); it != act.end() && it->second)
                    it->second();
            }));
        }
        sales::FrmCondicional::Retorno.clear();
        sales::FrmCondicional::FormaPagamento.clear();
        sales::FrmCondicional::Observacao.clear();
        addCustomer("000012", "JOAO DA SILVA");
        addSeller("007", "Marta Souza");
        addProduct("00000001", "Caneta", "5", "10,00");
        addProduct("00000002", "Fita", "2", "4,00");
        shop.exec("INSERT INTO Pagamento (Codigo, Tipo, Parcela) VALUES ('03', 'Cheque', 2)");
        // The closing dialog, as a clerk finishing it with payment form 03.
        act["FrmFechaCondicional"] = [] {
            sales::FrmCondicional::Retorno = "Finalizado";
            sales::FrmCondicional::FormaPagamento = "03";
            // The apostrophe would end an SQL literal built by plain concatenation.
            sales::FrmCondicional::Observacao = "Leva p/ d'Ávila provar";
        };
    }

    sales::FrmCondicional& open()
    {
        d.start<FrmBase>();
        return d.start<sales::FrmCondicional>();
    }

    // Number proposed, today's date, customer 12 and seller 7.
    sales::FrmCondicional& openWithHeader()
    {
        auto& f = open();
        // The short codes are stored padded: 12 as 000012 and 7 as 007, the ones SetUp adds.
        d.type("\n\n12\n7\n");
        return f;
    }

    void enterItem(const std::string& code, const std::string& price, const std::string& quantity)
    {
        // Set before the code is typed, so the price is ready if the picker opens; captured by
        // value because the action outlives this call.
        act["FrmMostraPreco"] = [price] { core::PricePickerResult = price; };
        d.type(code + "\n");
        // Queued before the quantity's Enter, which may raise the question.
        d.answer(ui::mb::Yes);
        d.type(quantity + "\n");
    }

    // Entered on this workstation unless another is named.
    void storeConditional(const std::string& number, bool completed, const std::string& station = "")
    {
        shop.exec("INSERT INTO Condicional (Codigo, Data, Cliente, DescCliente, Vendedor, DescVendedor, Completada, "
                  "Estacao) VALUES (?, ?, '000012', 'Joao Da Silva', '007', 'Marta Souza', ?, ?)",
                  {number, rt::Date(2026, 2, 20), completed, station.empty() ? core::StationId() : station});
        // Written straight to the tables, with no window involved: 3 x 10 plus 1.5 x 4 makes 36.
        shop.exec("INSERT INTO CondicionalItens (Codigo, Produto, DescProduto, Quantidade, ValorUnitario) VALUES "
                  "(?, '00000001', 'Caneta', 3, 10), (?, '00000002', 'Fita', 1.5, 4)",
                  {number, number});
    }

    Lines stock() const { return shop.rows("SELECT Codigo, Atual FROM EstoqueAtual ORDER BY 1"); }
    Lines headers() const
    {
        // A row reads like 000001|000012|007|Verdadeiro|03| with an empty remark keeping its bar.
        return shop.rows("SELECT Codigo, Cliente, Vendedor, Completada, FormaPagamento, Observacao FROM Condicional");
    }
    Lines items() const
    {
        return shop.rows("SELECT Codigo, Produto, DescProduto, Quantidade, ValorUnitario FROM CondicionalItens "
                         "ORDER BY Produto");
    }
    Lines listed(const sales::FrmCondicional& f) const
    {
        Lines out;
        for (int i = 0; i < f.LstProduto.listCount(); ++i)
            out.push_back(f.LstProduto.list(i));
        return out;
    }

private:
    // Keeps the overrides alive for the whole test; they capture this, and are destroyed before
    // the base fixture.
    std::vector<std::unique_ptr<core::WindowOverride>> more_;
};

} // namespace salestest
