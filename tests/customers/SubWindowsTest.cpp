// The customer register's sub-windows: the extra phones, the references and
// the family data go in from the register's holders and come back however
// the window is closed, and the register stores them.
#include <stdexcept>

#include "CustomerWindowFixture.h"
#include "customers/FrmCelular.h"
#include "customers/FrmFamiliar.h"
#include "customers/FrmReferencias.h"
#include "customers/FrmTelefoneR.h"

namespace {

using customers::FrmReferencias;

class SubWindows : public customerstest::CustomerWindow {
protected:
    void SetUp() override
    {
        CustomerWindow::SetUp();
        addCustomer("000001", "Joao Pedro");
        shop.exec("UPDATE Clientes SET telefoner1 = '(11)2222-3333', celularr2 = '11988887777', "
                  "RefCom_Nome1 = 'Casa Bahia', RefCom_Tele1 = '(11)5555-6666', RefPes_Nome4 = 'Rita' "
                  "WHERE codigo = '000001'");
        open();
        d.type("1\n");
    }
    std::vector<std::string> stored(const std::string& fields) const
    {
        return rows("SELECT " + fields + " FROM Clientes WHERE codigo = '000001'");
    }
};

TEST_F(SubWindows, ExtraPhonesComeBackHoweverTheWindowCloses)
{
    d.onModal<customers::FrmTelefoneR>([this](customers::FrmTelefoneR& w) {
        EXPECT_EQ(w.caption(), "Cadastro de Telefones");
        EXPECT_EQ(w.TxtTelefoneR1.text(), "(11)2222-3333");
        EXPECT_EQ(w.TxTTelefoneR2.text(), "(__)____-____");
        d.click(w.CmdLimpar);
        EXPECT_EQ(d.focused(), &w.TxtTelefoneR1);
        d.press(ui::Key::Enter);   // an empty first box keeps the focus
        EXPECT_EQ(d.focused(), &w.TxtTelefoneR1);
        d.type("1133334444\n");
        EXPECT_EQ(d.focused(), &w.TxTTelefoneR2);
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdTelefoneR);
    EXPECT_EQ(f->TxtTelefoneR1.text(), "(11)3333-4444");
    EXPECT_EQ(f->TxtTelefoneR2.text(), "(__)____-____");
    EXPECT_EQ(d.focused(), &f->TxtFax);

    d.onModal<customers::FrmCelular>([this](customers::FrmCelular& w) {
        EXPECT_EQ(w.caption(), "Cadastro de Celular");
        EXPECT_EQ(w.TxTTelefoneR2.text(), "(11)98888-7777");   // a stored mobile shown whole
        d.click(w.TxtTelefoneR3);
        d.press(ui::Key::Enter);   // Enter in the third box closes, empty or not
    });
    d.click(f->CmdCelular);
    EXPECT_EQ(d.focused(), &f->TxtEmail);

    // Only the phone typed is written: the others stay as stored.
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored("telefoner1, telefoner2, celularr2"),
              (std::vector<std::string>{"(11)3333-4444||11988887777"}));
}

TEST_F(SubWindows, ReferencesGoThroughTheWindowsProperties)
{
    d.onModal<FrmReferencias>([this](FrmReferencias& w) {
        EXPECT_EQ(w.TxtNomeC(0).text(), "Casa Bahia");
        EXPECT_EQ(w.TxtTelefoneC(0).text(), "(11)5555-6666");
        EXPECT_EQ(w.TxtTelefoneC(1).text(), "(__)____-____");   // an empty phone in its mask
        EXPECT_EQ(w.TxtNomeP(3).text(), "Rita");
        d.click(w.TxtNomeC(2));   // filled from the top: the second name first
        EXPECT_EQ(d.focused(), &w.TxtNomeC(1));
        d.type("loja do ze\n");
        EXPECT_EQ(w.TxtNomeC(1).text(), "Loja Do Ze");
        EXPECT_EQ(d.focused(), &w.TxtTelefoneC(1));
        d.type("1144445555\n");
        EXPECT_EQ(d.focused(), &w.TxtNomeC(2));
        d.press(ui::Key::Enter);   // an empty commercial name jumps to the personal ones
        EXPECT_EQ(d.focused(), &w.TxtNomeP(0));
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdReferencias);
    EXPECT_EQ(f->CommercialRefNames[1], "Loja Do Ze");
    EXPECT_EQ(f->CommercialRefPhones[1], "(11)4444-5555");
    EXPECT_EQ(FrmReferencias::NomeC(1), "Loja Do Ze");   // kept after the window closed
    EXPECT_EQ(d.focused(), &f->TxtResponsavel);          // the registration date is locked
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored("RefCom_Nome1, RefCom_Nome2, RefCom_Tele2, RefPes_Nome4, RefPes_Tele4"),
              (std::vector<std::string>{"Casa Bahia|Loja Do Ze|(11)4444-5555|Rita|"}));
    EXPECT_THROW(FrmReferencias::NomeC(4), std::out_of_range);
    EXPECT_THROW(FrmReferencias::setTelefoneP(-1, "x"), std::out_of_range);
}

TEST_F(SubWindows, FamilyDataIsStoredWithTheCustomer)
{
    d.onModal<customers::FrmFamiliar>([this](customers::FrmFamiliar& w) {
        d.click(w.TxtEsposoa);
        d.type("ana maria");
        d.click(w.TxtDataNasc1);
        d.type("10051980");
        d.click(w.TxtFilho1);
        d.type("pedro");
        d.press(ui::Key::Escape);
    });
    d.click(f->CmdFamiliar);
    EXPECT_EQ(f->TxtEsposoa.text(), "Ana Maria");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored("esposoa, datanasc1, filho1, datanasc2"),
              (std::vector<std::string>{"Ana Maria|10/05/1980|Pedro|"}));

    // An emptied family date is cleared on alteration.
    d.type("1\n");
    EXPECT_EQ(f->TxtDataNasc1.text(), "10/05/1980");
    f->TxtDataNasc1.setText("__/__/____");
    d.click(f->CmdAlterar);
    EXPECT_EQ(stored("datanasc1"), (std::vector<std::string>{""}));
}

}  // namespace
