/*
 * Drives a print dialog whose texts, table and behaviour switches all come from the ListingSpec
 * passed to setup, which has to run before the form loads because it stores the control pointers
 * and installs the handlers. Load opens table_ once; typing, Enter and the lookup then all go
 * through seekCode, which leaves table_ on the row that description() reads. The two options'
 * GotFocus handlers show or hide the code row, and other steps rely on that by simply moving the
 * focus. preview() fills the shared report form and ends in LimpaCampos, which uses the same focus
 * route to reset the dialog.
 */
#include "products/ProductListingDialog.h"

#include "core/DatabaseErrors.h"
#include "core/EntryBoxes.h"
#include "core/Globals.h"
#include "core/ShortcutKeys.h"
#include "core/SystemDatabase.h"
#include "core/VisRelatorio.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/report/Formula.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Instance.h"
#include "platform/ui/Services.h"

namespace products {

ProductListingDialog::ProductListingDialog(std::string name) : ui::Form(std::move(name))
{
}

// The controls are kept as pointers and used by handlers long after this returns, so they must
// live as long as the form. The handlers read spec_ and not the parameter, which has been moved
// from by then.
void ProductListingDialog::setup(ListingSpec spec, ui::OptionButton& all, ui::OptionButton& one,
                                 ui::Label& codeLabel, ui::TextBox& code, ui::Button3D& lookup,
                                 ui::Label& descriptionLabel)
{
    spec_ = std::move(spec);
    all_ = &all;
    one_ = &one;
    codeLabel_ = &codeLabel;
    code_ = &code;
    lookup_ = &lookup;
    description_ = &descriptionLabel;

    setCaption(spec_.caption);
    setClientSize(5400, 2640);
    setKeyPreview(true);
    LblTitulo.setCaption(spec_.heading);
    LblTitulo.move(120, 120, 5160, 315);
    LblTitulo.setFontBold(true);
    all.setCaption(spec_.allCaption);
    one.setCaption(spec_.oneCaption);
    all.move(240, 600, 2400, 285);
    one.move(2760, 600, 2400, 285);
    codeLabel.setCaption(spec_.codeCaption);
    codeLabel.move(240, 1140, 1560, 255);
    code.move(1860, 1110, 540, 285);
    code.setMaxLength(spec_.codeWidth);
    lookup.move(2460, 1080, 375, 345);
    descriptionLabel.move(2940, 1140, 2340, 255);
    CmdVideo.setCaption("&Vídeo");
    CmdLimpar.setCaption(spec_.clearCaption);
    CmdFechar.setCaption(spec_.closeCaption);
    CmdVideo.move(1200, 1980, 1215, 435);
    CmdLimpar.move(2520, 1980, 1215, 435);
    CmdFechar.move(3840, 1980, 1215, 435);
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&all, &one, &code, &lookup, &CmdVideo, &CmdLimpar,
                                                             &CmdFechar})
        c->setTabIndex(tab++);

    Load = [this] {
        // Opening and choosing the index sit in one callable so that a retry repeats both. If it
        // still fails the window closes before anything can seek in table_.
        const bool opened = core::OpenTablesWithRetry([this] {
            table_ = core::AppDatabase.openTable(spec_.table);
            table_.setIndex(spec_.index);
        });
        if (!opened) {
            unload();
            return;
        }
        if (!spec_.centreOnlyWhenNormal || windowState() == ui::WindowState::Normal)
            centreOnScreen();
        ui::setMousePointer(ui::MousePointer::Default);
        // The starting state is set directly here, so it does not depend on which control happens
        // to receive the focus first.
        all_->setValue(true);
        showCodeRow(false);
    };
    KeyDown = [this](int& keyCode, int shift) {
        core::ForwardShortcutKey(keyCode, shift);
        if (keyCode == ui::Key::Escape)
            unload();
    };

    // An option that receives the focus becomes the chosen one.
    all.GotFocus = [this] {
        all_->setValue(true);
        showCodeRow(false);
        code_->setText("");
    };
    one.GotFocus = [this] {
        one_->setValue(true);
        showCodeRow(true);
        code_->setText("");
    };
    for (ui::OptionButton* option : {&all, &one})
        option->KeyPress = [this](int& keyAscii) {
            if (keyAscii != ui::Key::Enter)
                return;
            // Zeroing the key marks Enter as handled, so the control does not act on it as well.
            keyAscii = 0;
            if (spec_.optionEnterAsTab)
                nextField();
            else if (one_->value())
                code_->setFocus();
            else
                CmdVideo.setFocus();
        };

    // With erasesNonNumber, "12a" empties the box, while "12" leaves the description alone until
    // the box is empty. Without it, "12a" keeps both text and description, while "12" or an empty
    // box clears the description, since it belonged to the code typed before.
    code.Change = [this] {
        const std::string& t = code_->text();
        if (spec_.erasesNonNumber) {
            if (!t.empty() && !rt::IsNumeric(t))
                code_->setText("");
            else if (t.empty())
                description_->setCaption("");
        } else if (rt::Trim(t).empty() || rt::IsNumeric(t)) {
            description_->setCaption("");
        }
    };
    code.GotFocus = [this] { core::PaintFocused(*code_); };
    // An empty box may be left freely. Any other text must be a registered code: a refused one is
    // erased and the focus brought back, so the next attempt to leave passes the empty test.
    code.LostFocus = [this] {
        core::PaintNormal(*code_);
        if (code_->text().empty())
            return;
        if (seekCode()) {
            description_->setCaption(description());
            return;
        }
        refuseCode();
        code_->setFocus();
    };
    // Enter on an empty box opens the lookup, on a registered code goes to Vídeo, and on an
    // unknown one erases it. The focus has not moved in that last case, so it needs no setFocus.
    code.KeyPress = [this](int& keyAscii) {
        if (keyAscii != ui::Key::Enter)
            return;
        keyAscii = 0;
        if (code_->text().empty()) {
            pick(false);
            return;
        }
        if (seekCode()) {
            description_->setCaption(description());
            CmdVideo.setFocus();
        } else {
            refuseCode();
        }
    };
    lookup.Click = [this] { pick(true); };
    CmdVideo.Click = [this] { preview(); };
    CmdLimpar.Click = [this] { LimpaCampos(); };
    if (spec_.closesOnMouseDown)
        CmdFechar.MouseDown = [this](int, int, int, int) { unload(); };
    else
        CmdFechar.MouseUp = [this](int button, int, int, int) {
            if (button == ui::Mouse::Left)
                unload();
        };
}

void ProductListingDialog::showCodeRow(bool on)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{codeLabel_, code_, lookup_, description_})
        c->setVisible(on);
}

// Reads the current row of table_, so call it only after seekCode has returned true.
std::string ProductListingDialog::description() const
{
    const rt::Value v = table_.field(spec_.descriptionField);
    return v.isNull() ? std::string() : v.toText();
}

// A database error is reported here and comes back as false, the same answer as a code that is not
// found.
bool ProductListingDialog::seekCode()
{
    // The padded code goes back into the box because later steps read it from there: with a width
    // of 3, "7" becomes "007", and that text is both the search key and the value in the report
    // formula.
    code_->setText(rt::PadCode(rt::Value(code_->text()), spec_.codeWidth));
    try {
        table_.seek("=", {rt::Value(code_->text())});
        return !table_.noMatch();
    } catch (const db::Error& e) {
        core::ReportDatabaseFailure(e);
        return false;
    }
}

void ProductListingDialog::refuseCode()
{
    core::ShowMessage(16, spec_.notRegistered);
    code_->setText("");
}

// Both handOver and showLookup must be set in the spec, as they are used here without a test.
// Clearing the variable before the lookup makes "closed without a choice" read as empty; clearing
// it afterwards keeps this choice from leaking into another window that shares it.
void ProductListingDialog::pick(bool fromButton)
{
    spec_.handOver->clear();
    spec_.showLookup();
    bool found = false;
    if (!spec_.handOver->empty()) {
        code_->setText(*spec_.handOver);
        found = seekCode();
        if (found) {
            description_->setCaption(description());
            CmdVideo.setFocus();
        } else {
            code_->setText("");
        }
    }
    spec_.handOver->clear();
    // After the button the focus has left the code box and must be put back. After Enter it is
    // still there.
    if (!found && fromButton)
        code_->setFocus();
}

void ProductListingDialog::preview()
{
    const bool oneCode = one_->value();
    if (oneCode && code_->text().empty()) {
        core::ShowMessage(16, spec_.noCode);
        code_->setFocus();
        return;
    }
    ui::setMousePointer(ui::MousePointer::ArrowHourglass);
    auto& vis = ui::form<core::VisRelatorio>();
    vis.Title = spec_.reportTitle;
    vis.FileName = core::DatabaseFolder() + spec_.reportFile;
    vis.DataFile = core::AppDatabase.path();
    // An empty formula selects every row. For one code, a selectionField of "{Produto.Grupo}" and
    // the text 007 give "{Produto.Grupo} = " followed by the quoted 007. It must be built before
    // LimpaCampos empties the box.
    vis.SelectionFormula = oneCode ? spec_.selectionField + " = " + report::Formula::quote(code_->text()) : "";
    vis.Visualizar();
    LimpaCampos();
    ui::DoEvents();
    ui::setMousePointer(ui::MousePointer::Default);
}

// The box is emptied before the focus moves, so its LostFocus finds nothing to seek. The focus
// move then runs the all option's GotFocus, which selects that option and hides the code row.
void ProductListingDialog::LimpaCampos()
{
    code_->setText("");
    all_->setFocus();
}

}  // namespace products
