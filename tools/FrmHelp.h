#pragma once
// The help screen of the register windows: a small white window that shows
// the short text of one topic, chosen by the shared HelpTopic when it loads.
// The register windows set HelpTopic, show it modally and empty HelpTopic
// when it has closed (ShowHelp does the middle step for them).
#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

namespace tools {

class FrmHelp : public ui::Form {
public:
    FrmHelp();

    // One panel per topic, hidden until its topic is chosen.
    ui::PictureBox Marca{this, "Marca"};
    ui::Label LblMarca{&Marca, "LblMarca"};
    ui::PictureBox Cidade{this, "Cidade"};
    ui::Label LblCidade{&Cidade, "LblCidade"};
    ui::PictureBox Bairro{this, "Bairro"};
    ui::Label LblBairro{&Bairro, "LblBairro"};
    ui::PictureBox Estado{this, "Estado"};
    ui::Label LblEstado{&Estado, "LblEstado"};
    ui::PictureBox Cargo{this, "Cargo"};
    ui::Label LblCargo{&Cargo, "LblCargo"};
    ui::PictureBox Banco{this, "Banco"};
    ui::Label LblBanco{&Banco, "LblBanco"};
    ui::PictureBox Autorizadores{this, "Autorizadores"};
    ui::Label LblAutorizadores{&Autorizadores, "LblAutorizadores"};
    ui::PictureBox Historico{this, "Historico"};
    ui::Label LblHistorico{&Historico, "LblHistorico"};
    ui::PictureBox Agencia{this, "Agencia"};
    ui::Label LblAgencia{&Agencia, "LblAgencia"};
    ui::PictureBox Empresa{this, "Empresa"};
    ui::Label LblEmpresa{&Empresa, "LblEmpresa"};
    ui::PictureBox Departamento{this, "Departamento"};
    ui::Label LblDepartamento{&Departamento, "LblDepartamento"};
    ui::PictureBox Locais{this, "Locais"};
    ui::Label LblLocais{&Locais, "LblLocais"};
    ui::PictureBox Embalagem{this, "Embalagem"};
    ui::Label LblEmbalagem{&Embalagem, "LblEmbalagem"};
    ui::PictureBox ContaCorrente{this, "ContaCorrente"};
    ui::Label LblContaCorrente{&ContaCorrente, "LblContaCorrente"};
    ui::PictureBox Funcionario{this, "Funcionario"};
    ui::Label LblFuncionario{&Funcionario, "LblFuncionario"};
    // The close picture in the top right corner.
    ui::Image Image1{this, "Image1"};

    // The panel shown for the current topic (null when none matched).
    ui::PictureBox* shownPanel() const { return shown_; }

private:
    void centre();
    ui::PictureBox* shown_ = nullptr;
};

// Shows the help screen modally for whatever HelpTopic holds; the register
// windows hand it to their help picture.
void ShowHelp();

}  // namespace tools
