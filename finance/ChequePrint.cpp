/*
 * Prints a cheque on its bank's pre-printed form and, when wanted, a copy voucher. A table holds
 * where each text goes for a bank; a layout object is filled with raw texts, then given positions,
 * line widths and finished texts, and both print routines read it from there. The layout must be
 * completed once before either routine gets it, because finishing adds parentheses and crosses to
 * the texts. Whether the amount in words fits is found by a trial layout, and the same check backs
 * the question asked before saving and the refusal at the start of a print run. Printing goes
 * through the one shared printer object, whose paper or orientation is put back after each job.
 */
#include "finance/ChequePrint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/AmountInWords.h"
#include "core/Globals.h"
#include "platform/print/PrintOutput.h"
#include "platform/print/Printer.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Services.h"
#include "platform/ui/Types.h"

namespace finance {

namespace {

constexpr float TwipsPerMillimetre = 56.7f;

// An offset from the layout's origin, in tenths of a millimetre.
struct Offset {
    // Tenths of a millimetre, x to the right and y downwards. A negative y lies above the origin:
    // -30 from an origin of 143 mm prints at 140 mm.
    int x;
    int y;
};

// One bank's form: the offsets of its nine texts and its two widths of words.
struct ChequeForm {
    const char* bank;
    Offset amount, words1, words2, payee, place, day, month, year, note;
    // Copied into the layout before the words are split, since the split shortens the widths it is
    // given and the table has to stay as it is.
    std::int16_t words1Width, words2Width;
};

// Measured on each bank's form from the origin (2, 143). A tenth set of
// offsets, whose bank was never settled, is left out: amount (128, 0), line 1
// (27, 9), line 2 (4, 14.7), payee (6, 21.6), place (69, 32.5), day (109, 31),
// month (120, 31), year (160, 31), note (105, 48), widths 62 and 63.
constexpr std::array<ChequeForm, 9> Forms{{
    {"001", {1260, -30}, {240, 40}, {20, 106}, {50, 171}, {650, 237}, {1050, 237}, {1200, 237}, {1520, 237}, {1050, 480}, 57, 66},
    {"237", {1230, -60}, {190, 14}, {10, 80}, {40, 145}, {690, 210}, {1100, 210}, {1210, 210}, {1570, 210}, {1050, 450}, 63, 71},
    {"341", {1210, -50}, {290, 30}, {40, 100}, {80, 170}, {610, 240}, {1060, 250}, {1180, 250}, {1530, 250}, {1050, 480}, 57, 66},
    {"399", {1210, -20}, {230, 58}, {20, 116}, {50, 185}, {720, 250}, {1130, 250}, {1240, 250}, {1560, 250}, {1050, 460}, 62, 68},
    {"031", {1340, 0}, {200, 80}, {20, 141}, {50, 210}, {720, 275}, {1180, 275}, {1300, 275}, {1640, 275}, {1050, 480}, 62, 68},
    {"104", {1250, -50}, {320, 35}, {10, 105}, {20, 190}, {690, 250}, {1150, 250}, {1260, 250}, {1580, 250}, {1050, 480}, 55, 67},
    {"748", {1280, -50}, {210, 40}, {40, 97}, {60, 163}, {690, 220}, {1085, 220}, {1200, 220}, {1570, 220}, {1050, 430}, 62, 63},
    {"756", {1280, -50}, {210, 40}, {40, 97}, {60, 163}, {690, 220}, {1085, 220}, {1200, 220}, {1570, 220}, {1050, 480}, 62, 63},
    {"003", {1270, -50}, {230, 78}, {20, 136}, {50, 175}, {740, 230}, {1150, 230}, {1260, 230}, {1580, 230}, {1050, 480}, 62, 68},
}};

// The code must match to the character, so "1" or "001 " finds no form. The pointer leads into the
// constant table and stays valid; null means the bank has no form.
const ChequeForm* FormOf(std::string_view bankCode)
{
    for (const ChequeForm& form : Forms)
        if (bankCode == form.bank)
            return &form;
    return nullptr;
}

// Origin (whole mm) plus offset (tenths) to the nearest millimetre, a half
// going to the even neighbour: 143 + 17.5 gives 160, 143 + 18.5 gives 162.
std::int32_t Place(int originMm, int offsetTenths)
{
    // Worked in integers so that a half is exact. The payee of bank "237" has 1430 + 145 = 1575, a
    // rest of 5 on the odd 157, which gives 158; a sum of 1705 stays at 170. The sum must not be
    // negative, because the remainder would then be negative too and never round; the origin and
    // table in use keep it above zero.
    const int tenths = originMm * 10 + offsetTenths;
    int whole = tenths / 10;
    const int rest = tenths % 10;
    if (rest > 5 || (rest == 5 && whole % 2 != 0))
        ++whole;
    return whole;
}

// Sets the position and leaves the text alone, so texts may be filled in before the form is
// applied.
void Put(ChequeTextItem& item, const ChequePrintLayout& layout, Offset offset)
{
    item.X = Place(layout.OriginX, offset.x);
    item.Y = Place(layout.OriginY, offset.y);
}

std::string Crosses(int count)
{
    // A line longer than its width gives a negative count, which cast straight to size_t would ask
    // for an enormous string; it gives no crosses instead.
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0u, 'X');
}

// Signed, so that a width minus a length may fall below zero and be caught in Crosses.
int Length(const std::string& text)
{
    return static_cast<int>(rt::Len(text));
}

// Positions count from 1, as in rt::Mid. The callers pass a position within the text, having
// compared its length with the width first.
bool BlankAt(const std::string& text, int position)
{
    return rt::Mid(text, static_cast<std::size_t>(position), 1) == " ";
}

// Indexed by month number minus 1. The layout puts the name in capitals later.
constexpr std::array<const char*, 12> MonthNames{"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// Sets name, size and weight together, so no text inherits part of the font of the one before it.
void SetFont(print::Printer& p, double size, bool bold)
{
    p.setFontName("Courier New");
    p.setFontSize(size);
    p.setFontBold(bold);
}

// The position is set on print::printer() and the text printed through `p`, so `p` must be that
// same printer.
void PrintAt(print::Printer& p, std::int32_t x, std::int32_t y, const std::string& text)
{
    PrintAtMillimetres(x, y);
    p.print(text);
}

// X at which `text` in the current font ends `margin` mm short of 180 mm,
// to the nearest millimetre with halves to the even one.
std::int32_t RightAlignedX(print::Printer& p, const std::string& text, double margin)
{
    // The width depends on the font, so SetFont has to come before this call, and the scale mode
    // must be twips. A text 567 twips wide is 10 mm; with a margin of 4 it starts at 180 - 10 - 4
    // = 166.
    const double widthMm = p.textWidth(text) / TwipsPerMillimetre;
    return static_cast<std::int32_t>(std::nearbyint(180.0 - widthMm - margin));
}

// Asks with the beep that precedes each question of the run; true on Yes.
bool Ask(const std::string& question, std::int16_t style = 36)
{
    core::Beep();
    return core::ShowMessage(style, question) == ui::mb::Yes;
}

}  // namespace

AmountWordsLines SplitAmountInWords(std::string& text, std::int16_t& width1, std::int16_t& width2)
{
    AmountWordsLines lines;
    if (text.empty())
        return lines;
    std::string line1 = rt::Left(text, static_cast<std::size_t>(std::max<int>(width1, 0)));
    std::string line2 = rt::Mid(text, static_cast<std::size_t>(width1) + 1, 300);
    while (width1 > 0 && Length(line1) >= width1 && !BlankAt(line1, width1)) {
        --width1;
        line1 = rt::Left(text, static_cast<std::size_t>(width1));
        line2 = rt::Mid(text, static_cast<std::size_t>(width1) + 1, 300);
    }
    text = line2;
    if (!line2.empty() && Length(line2) >= width2) {
        const std::string rest = line2;
        line2 = rt::Left(rest, static_cast<std::size_t>(std::max<int>(width2, 0)));
        while (width2 > 0 && !BlankAt(line2, width2)) {
            --width2;
            line2 = rt::Left(rest, static_cast<std::size_t>(width2));
        }
        lines.WordsLine3 = rt::Mid(rest, static_cast<std::size_t>(width2) + 1, 200);
    }
    lines.WordsLine1 = line1;
    lines.WordsLine2 = line2;
    return lines;
}

bool HasChequeForm(std::string_view bankCode)
{
    return FormOf(bankCode) != nullptr;
}

// Call it once per layout: a second call would put the amount in parentheses again and start from
// a text that already has them.
AmountWordsLines BuildChequeLayout(ChequePrintLayout& layout)
{
    if (const ChequeForm* form = FormOf(layout.BankCode)) {
        Put(layout.Amount, layout, form->amount);
        Put(layout.Words1, layout, form->words1);
        Put(layout.Words2, layout, form->words2);
        Put(layout.Payee, layout, form->payee);
        Put(layout.Place, layout, form->place);
        Put(layout.Day, layout, form->day);
        Put(layout.Month, layout, form->month);
        Put(layout.Year, layout, form->year);
        Put(layout.PostDateNote, layout, form->note);
        layout.Words1Width = form->words1Width;
        layout.Words2Width = form->words2Width;
    }
    layout.Place.Text = rt::Left(layout.Place.Text, 17);
    // The words are made from the bare formatted amount, so this must come before the parentheses
    // are added.
    std::string words = rt::UCase(core::AmountInWords(rt::Value(layout.Amount.Text), true));
    layout.Amount.Text = "(" + layout.Amount.Text + ")";
    AmountWordsLines lines = SplitAmountInWords(words, layout.Words1Width, layout.Words2Width);
    layout.Words1.Text = rt::UCase(lines.WordsLine1);
    layout.Words2.Text = rt::UCase(lines.WordsLine2);
    // Whatever room the words leave is crossed out, so nothing can be added.
    if (layout.Words2.Text.empty())
        layout.Words1.Text += " " + Crosses(layout.Words1Width - Length(layout.Words1.Text));
    layout.Words2.Text += " " + Crosses(layout.Words2Width - Length(layout.Words2.Text));
    layout.Payee.Text = rt::UCase(layout.Payee.Text);
    layout.Place.Text = rt::UCase(layout.Place.Text);
    layout.Month.Text = rt::UCase(layout.Month.Text);
    return lines;
}

std::string NoChequeFormQuestion(std::string_view bankCode)
{
    return "Atenção!!! Não há modelo de impressão de cheque para o banco " + std::string(bankCode)
           + ": este cheque não será impresso e deverá ser preenchido à mão. Deseja gravá-lo e lançá-lo na conta "
             "corrente assim mesmo?";
}

std::string UnprintableChequeQuestion(std::string_view bankCode, std::string_view amountBox)
{
    if (!HasChequeForm(bankCode))
        return NoChequeFormQuestion(bankCode);
    // Formatted exactly as RunChequePrint formats it, so the answer before saving agrees with the
    // one at printing.
    const std::string amountText = rt::Format(rt::Value(std::string(amountBox)), "###,##0.00");
    if (ChequePrintRefusal(bankCode, amountText).empty())
        return {};
    return "Atenção!!! O valor por extenso deste cheque não cabe no formulário do banco " + std::string(bankCode)
           + ": este cheque não será impresso e deverá ser preenchido à mão. Deseja gravá-lo e lançá-lo na conta "
             "corrente assim mesmo?";
}

// Lays the cheque out on a layout of its own and throws it away, so the check moves nothing on the
// printer and spoils no real layout.
std::string ChequePrintRefusal(std::string_view bankCode, std::string_view amountText)
{
    if (!HasChequeForm(bankCode))
        return "Atenção!!! Não há modelo de impressão de cheque para o banco " + std::string(bankCode) + ".";
    ChequePrintLayout trial;
    trial.BankCode = std::string(bankCode);
    trial.Amount.Text = std::string(amountText);
    // The returned split is tested and not the layout's texts: crosses have been added to those,
    // so they are no longer empty, and the third line is not kept there at all.
    const AmountWordsLines lines = BuildChequeLayout(trial);
    // Words that are missing or cut short would not be the cheque's amount.
    if (lines.WordsLine1.empty() || !lines.WordsLine3.empty())
        return "Atenção!!! O valor por extenso deste cheque não cabe no formulário do banco.";
    return {};
}

void PrintAtMillimetres(const ChequeTextItem& item)
{
    PrintAtMillimetres(item.X, item.Y);
}

// Converts to twips, so the printer's scale mode must already be twips, as both print routines set
// it.
void PrintAtMillimetres(std::int32_t x, std::int32_t y)
{
    print::Printer& p = print::printer();
    p.setCurrentX(static_cast<float>(x) * TwipsPerMillimetre);
    p.setCurrentY(static_cast<float>(y) * TwipsPerMillimetre);
}

void PrintCheque(const ChequePrintLayout& layout)
{
    print::Printer& p = print::printer();
    ui::setMousePointer(ui::MousePointer::Hourglass);
    // Read before anything is changed, so that both the normal end and the failure path can
    // restore it.
    const int orientation = p.orientation();
    try {
        p.setSingleCopy();
        p.setScaleMode(print::ScaleMode::Twips);
        p.setOrientation(print::Printer::Landscape);
        p.setFontSize(11);
        p.print();
        SetFont(p, 13, true);
        p.print();
        PrintAtMillimetres(layout.Amount);
        p.print(layout.Amount.Text);
        SetFont(p, 11, true);
        // These seven share one font; the amount and the post-date note are printed apart because
        // their sizes differ.
        for (const ChequeTextItem* item : {&layout.Words1, &layout.Words2, &layout.Payee, &layout.Place, &layout.Day,
                                           &layout.Month, &layout.Year}) {
            PrintAtMillimetres(*item);
            p.print(item->Text);
        }
        // Printed even when empty: a cheque that is not post-dated shows nothing there.
        SetFont(p, 14, true);
        PrintAtMillimetres(layout.PostDateNote);
        p.print(layout.PostDateNote.Text);
        SetFont(p, 11, false);
        p.endDoc();
    } catch (const print::PrinterError& error) {
        // The job is dropped before the orientation is restored, so no half-printed cheque comes
        // out. A cancelled job ends without a message.
        p.killDoc();
        p.setOrientation(orientation);
        ui::setMousePointer(ui::MousePointer::Default);
        if (error.cancelled())
            return;
        core::ShowMessage(48, std::string("Ocorreu um problema com a impressora.\r\r") + error.what() +
                                  "\r\rPor favor, verifique as conecções e a configuração da impressora.");
        return;
    }
    // The next printout of another window starts in the orientation it had.
    p.setOrientation(orientation);
    ui::setMousePointer(ui::MousePointer::Default);
}

// Expects a layout already finished by BuildChequeLayout: the words come with their crosses and
// the amount with its parentheses. The form's positions are not used, as the voucher has fixed
// places of its own.
void PrintChequeCopy(const ChequePrintLayout& layout, const ChequePrintValues& cheque)
{
    print::Printer& p = print::printer();
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    // The width and height are kept as well, because a user-defined paper can be restored only by
    // its measures and not by its number.
    const int paper = p.paperSize();
    const double paperWidth = p.userPaperWidth();
    const double paperHeight = p.userPaperHeight();
    try {
        p.setSingleCopy();
        p.setScaleMode(print::ScaleMode::Twips);
        p.setPaperSize(190.0, 160.0);
        SetFont(p, 13, true);
        PrintAt(p, RightAlignedX(p, layout.Amount.Text, 4), 21, layout.Amount.Text);
        SetFont(p, 11, false);
        PrintAt(p, 3, 27, layout.Words1.Text);
        PrintAt(p, 3, 34, layout.Words2.Text);
        PrintAt(p, 3, 41, layout.Payee.Text);
        // Built from the city in `cheque`, cut to 17 characters like the place on the form, giving
        // a line such as "CURITIBA, 05 DE MARÇO DE 24".
        const std::string placeAndDate = rt::UCase(rt::Left(cheque.BranchCity, 17) + ", " + layout.Day.Text + " de " +
                                                   layout.Month.Text + " de " + layout.Year.Text);
        PrintAt(p, RightAlignedX(p, placeAndDate, 7), 54, placeAndDate);
        SetFont(p, 14, true);
        PrintAt(p, 100, 63, layout.PostDateNote.Text);
        SetFont(p, 11, false);
        PrintAt(p, 78, 87, cheque.ChequeNumber);
        PrintAt(p, 34, 96, rt::UCase(cheque.BankName));
        PrintAt(p, 94, 96, cheque.Account);
        const std::string remarks = rt::UCase(cheque.Remarks);
        // The first line is shorter as it starts further right. The three pieces cover characters
        // 1 to 60, 61 to 132 and 133 to 204, enough for remarks of 200.
        PrintAt(p, 34, 103, rt::Mid(remarks, 1, 60));
        PrintAt(p, 5, 110, rt::Mid(remarks, 61, 72));
        PrintAt(p, 5, 117, rt::Mid(remarks, 133, 72));
        PrintAt(p, 131, 138, rt::UCase(rt::Left(cheque.Authoriser, 19)));
        p.endDoc();
    } catch (const print::PrinterError& error) {
        p.killDoc();
        if (!error.cancelled()) {
            const std::string text =
                error.number() == print::PrinterError::Unavailable
                    ? std::string("A impressora selecionada não oferece condições apropriadas para esta impressão.")
                    : "Erro " + std::to_string(error.number()) + ".\r\n'" + error.what() + "'";
            ui::MsgBox(text, 48, core::MessageTitle);
        }
    }
    // Other printouts keep the paper they had.
    if (paper == print::Printer::PaperUser)
        p.setPaperSize(paperWidth, paperHeight);
    else
        p.setPaperSize(paper);
    ui::setMousePointer(ui::MousePointer::Default);
}

// Takes the values by copy, so the refreshed city can be stored in them for the vouchers without
// touching the caller's.
void RunChequePrint(ui::Form& screen, ChequePrintValues values)
{
    const std::string amountText = rt::Format(rt::Value(values.Amount), "###,##0.00");
    // Comes before the first question, and tests the same formatted text that is printed later.
    const std::string refusal = ChequePrintRefusal(values.BankCode, amountText);
    if (!refusal.empty()) {
        core::Beep();
        core::ShowMessage(16, refusal);
        screen.unload();
        return;
    }
    ChequePrintLayout layout;
    // On No the payee line stays blank on the cheque and on its copies alike.
    layout.Payee.Text = Ask("Preencher o nominal do cheque?") ? values.Payee : std::string();
    ui::setMousePointer(ui::MousePointer::Hourglass);
    layout.BankCode = values.BankCode;
    layout.Amount.Text = amountText;
    // An empty function means the city already in the values is used.
    if (values.RefreshBranchCity)
        values.BranchCity = values.RefreshBranchCity();
    layout.Place.Text = values.BranchCity;
    const rt::Value processed(values.ProcessingDate);
    layout.Day.Text = rt::Format(processed, "dd");
    // The month must be 1 to 12; any other number would index outside the array.
    layout.Month.Text = MonthNames[static_cast<std::size_t>(values.ProcessingDate.month() - 1)];
    layout.Year.Text = rt::Format(processed, "yy");
    // The tests run in this order so that a missing due date is never read and the question comes
    // up only for a due date after the cheque's date. Equal dates do not count as post-dated.
    if (values.DueDate && values.ProcessingDate < *values.DueDate &&
        Ask("Atenção!!! A data de vencimento que você informou é maior que a data de hoje, classificando assim o "
            "cheque como PRÉ-DATADO. Deseja imprimir a data de vencimento do cheque no mesmo?"))
        layout.PostDateNote.Text = "Bom P/ " + rt::Format(rt::Value(*values.DueDate), "dd/mm/yy");
    layout.OriginX = 2;
    layout.OriginY = 143;
    // Every text has to be in place by now, as this call trims, capitalises and crosses them out.
    BuildChequeLayout(layout);
    ui::setMousePointer(ui::MousePointer::Default);
    if (Ask("Deseja imprimir o cheque?"))
        PrintCheque(layout);
    // Offered even if the cheque was declined or its printing failed, since PrintCheque returns
    // normally after a printer error. The same layout serves each copy because printing does not
    // change it.
    if (Ask("Deseja imprimir a cópia do cheque?")) {
        do
            PrintChequeCopy(layout, values);
        while (Ask("Deseja imprimir outra cópia do cheque?", 292));
    }
    screen.unload();
}

}  // namespace finance
