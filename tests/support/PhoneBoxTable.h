#pragma once
// Every phone box of the program, by window and box; a window opened from
// another (the extra phones, the references, the family) as
// "Opener>Window". The walks over the windows find the boxes; this table
// names them, so that a phone box that comes (or goes) is looked at.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline std::set<std::string> PhoneBoxTable()
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> windows = {
        {"FrmAgencia", {"TxtTelefone"}},
        {"FrmAgencia>FrmTelefones", {"TxtTelefone1", "TxtTelefone2", "TxtTelefone3"}},
        {"FrmCliente", {"TxtCelular", "TxtTelefone", "TxtTelefone2"}},
        {"FrmCliente>FrmCelular", {"TxtTelefoneR1", "TxTTelefoneR2", "TxtTelefoneR3"}},
        {"FrmCliente>FrmTelefoneR", {"TxtTelefoneR1", "TxTTelefoneR2", "TxtTelefoneR3"}},
        {"FrmCliente>FrmTelefoneT", {"TxtTelefoneR1", "TxTTelefoneR2", "TxtTelefoneR3"}},
        {"FrmCliente>FrmFamiliar", {"TxtTelefoneT"}},
        {"FrmCliente>FrmReferencias",
         {"TxtTelefoneC(0)", "TxtTelefoneC(1)", "TxtTelefoneC(2)", "TxtTelefoneC(3)", "TxtTelefoneP(0)",
          "TxtTelefoneP(1)", "TxtTelefoneP(2)", "TxtTelefoneP(3)"}},
        {"FrmEmpresa", {"TxtTelefone"}},
        {"FrmFornecedor", {"TxtTelefone"}},
        {"FrmFornecedor>FrmTelefoneF", {"TxtTelefoneT1", "TxtTelefoneT2", "TxtTelefoneT3"}},
        {"FrmFuncionario", {"TxtCelular", "TxtTelefone"}},
        {"FrmFuncionario>FrmFamiliar", {"TxtTelefoneT"}},
    };
    std::set<std::string> out;
    for (const auto& [window, boxes] : windows)
        for (const std::string& box : boxes)
            out.insert(window + "." + box);
    return out;
}

// Windows a walk for phone boxes does not open: the login and the program's
// end, the closings only a sale, quote or conditional opens, the menus, and
// the windows with no phone whose commands start a sale's work.
inline const std::set<std::string> PhoneWalkNotOpened = {
    "FrmSenha",          "FrmBackUp",           "FrmBackUp2",     "FrmImpressora", "FrmFechaVenda",
    "FrmFechaOrcamento", "FrmFechaCondicional", "FrmCondicional", "FrmMenu",       "FrmMenu2"};

}  // namespace testsupport
