#pragma once
// Reversal of a closed sale: its notes, item lines, header and card entries
// are deleted, the sold quantities go back to stock (a kit's through its
// components) and the interest of the notes' customers is charged again
// without them, all in one transaction; a sale one of whose notes has been
// settled, even in part, is refused. The window also previews the voucher of
// the sale in its code box and the report of today's sales.
#include <string>
#include <vector>

#include "platform/ui/Button3D.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TextBox.h"

namespace sales {

class FrmExtornoVenda : public ui::Form {
public:
    FrmExtornoVenda();

    ui::Label LblCodigo{this, "LblCodigo"};
    ui::TextBox TxtCodigo{this, "TxtCodigo"};
    ui::Button3D CmdCodigo{this, "CmdCodigo"};
    ui::Button3D CmdRelVenda{this, "CmdRelVenda"};
    ui::Button3D CmdImprimir{this, "CmdImprimir"};
    ui::Button3D CmdExtornar{this, "CmdExtornar"};
    ui::Button3D CmdFechar{this, "CmdFechar"};
    ui::ControlArray<ui::Line> Lne{this, "Lne"};
    ui::Label Mensagem{this, "Mensagem"};

    // True when the sale in the code box has its header and at least one line.
    bool CheckSaleRecords();
    // The settled-note test and the transaction of the five steps.
    // False when the reversal failed (said; nothing reversed).
    bool ReverseSale();

private:
    bool DeleteSaleNotes(const std::string& code);
    bool RestoreSaleStock(const std::string& code);
    bool DeleteSaleRecords(const std::string& code);
    bool DeleteSaleLedgerEntries(const std::string& code);
    // The customers of the sale's notes, read before the notes go.
    static std::vector<std::string> NoteCustomers(const std::string& code);
    bool ReadjustCustomersInterest(const std::vector<std::string>& customers);
    bool saleExists(const std::string& code) const;
    void openLookup(bool fromButton);

    // The failure of the step that stopped a reversal, shown once its
    // transaction has rolled back.
    std::string stepFailure_;
    void preview(const std::string& title, const std::string& file, const std::string& selection);
    void focusCode();
};

} // namespace sales
