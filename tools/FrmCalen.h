#pragma once
// The calendar: picks a date with the mouse or the keyboard and hands it back
// through core::SelectedCalendarDate as dd/mm/yyyy. It always opens on today,
// knows nothing of the box it will fill, and never empties the variable: Esc
// and the close box leave it as it was.
#include <array>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/ui/Button3D.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextBox.h"

namespace tools {

class FrmCalen : public ui::Form {
public:
    FrmCalen();

    // The system's selection colours, as the classic desktop theme draws them.
    static constexpr ui::Color HighlightColor = 0x000080;
    static constexpr ui::Color HighlightTextColor = 0xFFFFFF;
    static constexpr ui::Color SundayColor = 0xFF0000;

    // Holds the keyboard focus for the day grid; placed out of sight, first
    // in the tab order. Its text is never read.
    ui::TextBox TxtDia{this, "TxtDia"};
    ui::ComboBox CmbMes{this, "CmbMes"};
    ui::ComboBox CmbAno{this, "CmbAno"};
    ui::Label LblDiaSemana{this, "LblDiaSemana"};
    ui::Label LblDom{this, "LblDom"};
    ui::Label LblSeg{this, "LblSeg"};
    ui::Label LblTer{this, "LblTer"};
    ui::Label LblQua{this, "LblQua"};
    ui::Label LblQui{this, "LblQui"};
    ui::Label LblSex{this, "LblSex"};
    ui::Label LblSab{this, "LblSab"};
    ui::Shape Foco{this, "Foco"};
    // Day cells 0 to 41: index = 7 x row + column, column 0 = Sunday.
    ui::ControlArray<ui::Label> LblDia{this, "LblDia"};
    ui::ControlArray<ui::Line> Lines{this, "Lines"};
    ui::Button3D CmdLeftAno{this, "CmdLeftAno"};
    ui::Button3D CmdLeftMes{this, "CmdLeftMes"};
    ui::Button3D CmdData{this, "CmdData"};
    ui::Button3D CmdRightMes{this, "CmdRightMes"};
    ui::Button3D CmdRightAno{this, "CmdRightAno"};

    // The selected date and the month on show.
    rt::Date selectedDate() const;
    int firstWeekday() const { return firstWeekday_; }

    // The date of year, month and day with the usual carrying: month 0 is
    // December of the year before, day 31 of a 30-day month the 1st of the next.
    static rt::Date DateSerial(int year, int month, int day);

private:
    void MostraMes(rt::Date date);
    void SelecionaDia(int day);
    void MoveSelecao(const std::string& direction);
    int ProximaCelula(int cell, int step) const;
    void MostraDiaSemana();
    void moveBy(int months, int years);
    void handOver();
    bool gridHasFocus() const { return Foco.backColor() == HighlightColor; }
    ui::Label& cellOfDay(int day) const;
    bool hasCellOfDay(int day) const;

    std::array<std::string, 8> weekdayNames_;   // 1 = Sunday
    std::array<std::string, 13> monthNames_;    // 1 = January
    int day_ = 1;
    int month_ = 1;
    int year_ = 1900;
    int firstWeekday_ = 1;
    bool layingOut_ = false;
    ui::Control* lastFocus_ = nullptr;
};

} // namespace tools
