#include "SaleScreenFixture.h"

#include "core/FrmSenhaGeral.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"

namespace salestest {

SaleScreen::SaleScreen()
    : ShopScreen({"PesquisaCliente", "FrmCliente", "FrmLimiteDisponivel", "FrmMostraBloqueio", "PesquisaVendedor",
                  "FrmCalen", "PesquisaProduto", "FrmMostraPreco", "FrmFechaVenda", "FrmImpressos",
                  "FrmMostraCondicional"})
{
}

sales::FrmVenda& SaleScreen::open()
{
    d.start<FrmBase>();
    return d.start<sales::FrmVenda>();
}

void SaleScreen::block(const std::string& customer, bool released, const std::string& amount)
{
    shop.exec("INSERT INTO Bloqueio (Codigo, Nome, Observacao, Liberado, Valor) VALUES (?, 'x', 'Manual', ?, ?)",
              {customer, released, amount});
}

sales::FrmVenda& SaleScreen::openWithHeader()
{
    addCustomer("000012", "JOAO DA SILVA");
    addSeller("007", "Marta Souza");
    auto& f = open();
    d.type("12\n7\n");
    // Messages and windows caused by the header are dropped, so a test sees only those of its own
    // steps.
    d.clearMessages();
    opened.clear();
    return f;
}

void SaleScreen::enterLine(const std::string& code, const std::string& price, const std::string& quantity,
                           const std::string& surcharge, bool surchargePercent, const std::string& discount,
                           bool discountPercent)
{
    act["FrmMostraPreco"] = [price] { core::PricePickerResult = price; };
    d.type(code + "\n");
    d.type(quantity + "\n");
    if (surchargePercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(surcharge + "\n");
    if (discountPercent)
        d.press(ui::Key::Enter, ui::Mod::Ctrl);
    d.type(discount + "\n");
    d.answer(ui::mb::Yes);
    d.press(ui::Key::Enter);
}

void SaleScreen::consentBy(const std::string& name, const std::string& password)
{
    d.onModal<core::FrmSenhaGeral>([this, name, password](core::FrmSenhaGeral&) {
        d.type(name + "\n");
        d.type(password + "\n");
    });
}

} // namespace salestest
