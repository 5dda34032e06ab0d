#pragma once
// The lookup of completed conditional sales, newest date first, with their
// totals. A double click or Enter hands the chosen number back in
// SelectedConditionalCode (empty when no line is selected) and closes.
#include <cstddef>
#include <string>

#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"

namespace sales {

class PesquisaCondicional : public ui::Form {
public:
    PesquisaCondicional();

    ui::Label LblCodigo{this, "LblCodigo"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::ListBox LstDocumento{this, "LstDocumento"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Mensagem{this, "Mensagem"};

    // One line of LstDocumento (83 characters); the code's column is
    // `codeWidth` wide (DocumentNumbers.h), 6 until a number passes 999 999.
    static std::string ConditionalLine(const rt::Value& code, const rt::Value& date, const rt::Value& customer,
                                       const rt::Value& storedName, const rt::Value& total,
                                       std::size_t codeWidth = 6);

private:
    void pick();
};

} // namespace sales
