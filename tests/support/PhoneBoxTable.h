#pragma once
// Every phone box of the program, by window and box; a window opened from
// another (the extra phones, the references, the family) as
// "Opener>Window". The walks over the windows find the boxes; this table
// names them, so that a phone box that comes (or goes) is looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CommandButton.h"
#include "platform/ui/Form.h"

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

// The boxes a walk found (box, what it saw wrong, empty when nothing) are
// the table's, and each is right.
inline void ExpectThePhoneBoxTable(const std::map<std::string, std::string>& found, const std::string& how)
{
    const std::set<std::string> table = PhoneBoxTable();
    for (const auto& [box, wrong] : found) {
        EXPECT_TRUE(table.count(box)) << box << " is a phone box with no row";
        EXPECT_EQ(wrong, "") << box;
    }
    for (const std::string& box : table)
        EXPECT_TRUE(found.count(box)) << box << " has a row, but was not " << how;
}

// The commands of `w` a walk for phone boxes clicks, in order: every one
// but the closing, what clears the screen after what works on it.
inline std::vector<ui::CommandButton*> PhoneWalkCommands(const ui::Form& w)
{
    std::vector<ui::CommandButton*> commands;
    for (ui::Component* c : w.components())
        if (auto* b = dynamic_cast<ui::CommandButton*>(c); b && b->role() != ui::CommandRole::Close)
            commands.push_back(b);
    std::stable_partition(commands.begin(), commands.end(),
                          [](const ui::CommandButton* b) { return b->role() != ui::CommandRole::Clear; });
    return commands;
}

// Windows a walk for phone boxes does not open: the login and the program's
// end, the closings only a sale, quote or conditional opens, the menus, and
// the windows with no phone whose commands start a sale's work.
inline const std::set<std::string> PhoneWalkNotOpened = {
    "FrmSenha",          "FrmBackUp",           "FrmBackUp2",     "FrmImpressora", "FrmFechaVenda",
    "FrmFechaOrcamento", "FrmFechaCondicional", "FrmCondicional", "FrmMenu",       "FrmMenu2"};

}  // namespace testsupport
