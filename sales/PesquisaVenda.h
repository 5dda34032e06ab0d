#pragma once
// The sale finder: the stored sales of one day or one month, one line each
// (code, date, customer with name, total), and the code of the sale picked
// handed back in SaleCodeToPrint. Callers empty SaleCodeToPrint, show the
// window modally and use the variable only when it is not empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"

namespace sales {

class PesquisaVenda : public ui::Form {
public:
    PesquisaVenda();

    ui::ControlArray<ui::Label> Lbl{this, "Lbl"};
    ui::ListBox LstDados{this, "LstDados"};
    ui::Label LblVendas{this, "LblVendas"};
    ui::Label Mensagem{this, "Mensagem"};
    ui::PictureBox GrpVer{this, "GrpVer"};
    ui::OptionButton OptVerDia{&GrpVer, "OptVerDia"};
    ui::OptionButton OptVerMes{&GrpVer, "OptVerMes"};
    ui::PictureBox GrpDia{this, "GrpDia"};
    ui::Label LblData{&GrpDia, "LblData"};
    ui::MaskEdBox TxtData{&GrpDia, "TxtData"};
    ui::Button3D CmdDiaA{&GrpDia, "CmdDiaA"};
    ui::Button3D CmdDiaP{&GrpDia, "CmdDiaP"};
    ui::Button3D CmdData{&GrpDia, "CmdData"};
    ui::PictureBox GrpMes{this, "GrpMes"};
    ui::ComboBox CmbMes{&GrpMes, "CmbMes"};
    ui::ComboBox CmbAno{&GrpMes, "CmbAno"};
    ui::Button3D CmdAM{&GrpMes, "CmdAM"};
    ui::Button3D CmdPM{&GrpMes, "CmdPM"};
    ui::Button3D CmdCur{&GrpMes, "CmdCur"};
    ui::Button3D CmdAA{&GrpMes, "CmdAA"};
    ui::Button3D CmdPA{&GrpMes, "CmdPA"};
    ui::Button3D CmdVoltar{this, "CmdVoltar"};

    // Refreshes the list: the day of TxtData in day mode, the given month of
    // the given year in month mode; the two boxes show month and year.
    void FillSaleList(std::uint8_t month, std::int16_t year);

    // One list line of 81 characters: code, date, customer and name, total;
    // the code's column is `codeWidth` wide (DocumentNumbers.h), 6 until a sale
    // number passes 999 999.
    static std::string SaleLine(const rt::Value& code, const rt::Value& date, const rt::Value& customer,
                                const rt::Value& name, const rt::Value& total, std::size_t codeWidth = 6);

private:
    int monthBox() const { return CmbMes.listIndex() + 1; }
    int yearBox() const { return CmbAno.listIndex() + 1990; }
    void refreshFromBoxes()
    {
        FillSaleList(static_cast<std::uint8_t>(monthBox()), static_cast<std::int16_t>(yearBox()));
    }
    void focusList();
    void pick();
    void shiftDay(int days);
    void takeCalendarDate();
    void previousMonth();
    void nextMonth();
    void previousYear();
    void nextYear();
    // The day of TxtData, completed first when it was typed in part.
    std::optional<rt::Date> typedDay();

    bool Guard = false;
};

} // namespace sales
