#pragma once
// The customer register under the driver: a new shop database with two
// users who may authorise (Ana, level 1, and Lia, level 5), and helpers that
// type a customer as a clerk would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FrmSenhaGeral.h"
#include "core/Globals.h"
#include "core/Password.h"
#include "customers/FrmCliente.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Input.h"
#include "platform/ui/Instance.h"
#include "platform/ui/MessageBox.h"
#include "support/RegisterTestDatabase.h"

namespace customerstest {

// A window that registers a customer on the spot, as the sale screen does:
// it empties the hand-over, shows the register and takes what is left in it.
class Caller : public ui::Form {
public:
    Caller() : ui::Form("Caller")
    {
        CmdCliente.Click = [this] {
            core::SelectedCustomerCode = "";
            ui::form<customers::FrmCliente>().show(ui::Modal);
            Taken = core::SelectedCustomerCode;
        };
    }
    ui::CommandButton CmdCliente{this, "CmdCliente"};
    std::string Taken;
};

class CustomerWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)",
                  {std::string("Ana Souza"), core::HashPassword("ana1"), std::string("1")});
        shop.exec("INSERT INTO Usuario (Nome, Senha, Nivel) VALUES (?, ?, ?)",
                  {std::string("Lia Rocha"), core::HashPassword("lia5"), std::string("5")});
        authorise("ana1");
    }

    // The password the authorisation prompt will be given; "" leaves it with Esc.
    void authorise(const std::string& password)
    {
        d.onModal<core::FrmSenhaGeral>([this, password](core::FrmSenhaGeral&) {
            if (password.empty())
                d.press(ui::Key::Escape);
            else
                d.type(password + "\n");
        });
    }

    // The register over a caller, so that closing it does not end the program.
    void open()
    {
        if (!caller)
            caller = &d.start<Caller>();
        f = &d.start<customers::FrmCliente>();
    }

    void addCustomer(const std::string& code, const std::string& name, const std::string& cpf = "___.___.___-__")
    {
        shop.exec("INSERT INTO Clientes (codigo, nome, fisica, juridica, cpf, cep, datacadastro, responsavel) "
                  "VALUES (?, ?, 1, 0, ?, '0__.___-___', '2026-01-10', 'Ana Souza')",
                  {code, name, cpf});
    }

    // A person typed from a cleared screen: name, CPF digits, today's
    // registration date and the responsible user.
    void typePerson(const std::string& name, const std::string& cpfDigits, const std::string& responsible = "Ana Souza")
    {
        d.click(f->TxtCliente);
        d.type(name);
        if (!cpfDigits.empty()) {
            d.click(f->TxtCnpj);
            d.type(cpfDigits);
        }
        d.click(f->TxtCadastramento);
        d.press(ui::Key::Enter);
        d.type(responsible + "\n");
    }

    bool buttons(bool g, bool a, bool e, bool l) const
    {
        return f->CmdGravar.enabled() == g && f->CmdAlterar.enabled() == a && f->CmdExcluir.enabled() == e
               && f->CmdLimpar.enabled() == l;
    }

    std::vector<std::string> rows(const std::string& sql) const { return shop.rows(sql); }

    testsupport::RegisterTestDatabase shop;
    ui::Driver d;
    customers::FrmCliente* f = nullptr;
    Caller* caller = nullptr;
};

}  // namespace customerstest
