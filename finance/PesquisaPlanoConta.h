#pragma once
// The chart-of-accounts lookup: every account as a line of 67 columns (the
// description in 60, " - ", the code "0000"), alphabetically or as the
// indented tree of the chart. Only a double click or Enter hands the last four
// characters of the edit line back in SelectedBudgetAccountCode.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"

namespace finance {

class PesquisaPlanoConta : public ui::Form {
public:
    PesquisaPlanoConta();
    ui::ComboBox CmbPlanoConta{this, "CmbPlanoConta"};
    ui::OptionButton OptAlfa{this, "OptAlfa"};
    ui::OptionButton OptCO{this, "OptCO"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};
    ui::Label Label1{this, "Label1"};
    ui::Label Mensagem{this, "Mensagem"};

    bool FillAccountsAlphabetical();
    bool FillAccountTree();

    // One line of the list; `indent` spaces stand before the description.
    static std::string AccountLine(const std::string& description, const std::string& code, std::size_t indent);
    static std::size_t IndentOf(const std::string& line);

private:
    struct Account {
        std::string code, description, parent;
    };
    // The accounts in the given order, read through the one bounded table
    // opening; nothing when it could not read them (said).
    std::optional<std::vector<Account>> read(const std::string& orderBy);
    // Fills the list in the order chosen; false, the list as it was, when
    // the accounts could not be read.
    bool fill();
    void take();
};

}  // namespace finance
