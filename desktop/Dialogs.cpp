/*
 * Runs the modal dialogs the model asks for: message boxes, input boxes, and the file, folder and
 * printer dialogs. Each method builds a Qt dialog from the request, waits in exec() and turns the
 * outcome into the model's own answer numbers or result structures. Nothing is kept between calls.
 * The language chooses the captions set here, and a cancelled dialog comes back as an empty
 * optional or a result not marked accepted.
 */
#include "desktop/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "platform/ui/MessageBox.h"

namespace desktop {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Flags of the file dialogs, in the numbers the windows pass.
constexpr int OverwritePrompt = 0x2;
// Asks for an existing file when opening; without it a name that does not exist yet can be chosen
// as well.
constexpr int FileMustExist = 0x1000;

// A question's Yes and No are answered by their initials too (S and N for
// Sim and Não), at once, as a click on the button answers: the keys reach
// the box when the focused button does not take them.
class InitialKeys : public QObject {
public:
    // Maps the Qt key code of the caption's first letter to its button: "Não" gives N, which is
    // Qt::Key_A + 13. A caption starting outside A to Z gets no key, and if two captions share an
    // initial the later button takes it.
    void add(const QString& caption, QAbstractButton* button) {
        const QChar initial = caption.isEmpty() ? QChar() : caption.front().toUpper();
        if (initial >= QLatin1Char('A') && initial <= QLatin1Char('Z'))
            buttons_[Qt::Key_A + (initial.unicode() - 'A')] = button;
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const auto* ke = static_cast<QKeyEvent*>(e);
        // Shift is not in this list, so a capital S answers like a small one, while combinations
        // with Ctrl, Alt or Meta go on to the box.
        if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const auto it = buttons_.find(ke->key());
        if (it == buttons_.end()) return false;
        it->second->click();
        // The key counts as handled, so the box does not see it after the button's click.
        return true;
    }

private:
    std::map<int, QAbstractButton*> buttons_;
};

}  // namespace

int Dialogs::messageBox(const ui::MessageRequest& r, ui::Language lang, QWidget* parent) {
    const ui::MessageStyle style(r.style);
    QMessageBox box(parent);
    box.setWindowTitle(qs(r.title));
    // Keeps Qt from guessing that a text with tags is rich text; it is shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(qs(r.text));
    switch (style.icon()) {
    case ui::MessageIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    case ui::MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case ui::MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case ui::MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case ui::MessageIcon::None: break;
    }
    // One role for every button keeps them in the order the style gives,
    // whatever the desktop's button order; Esc is set apart below.
    std::map<QAbstractButton*, int> answers;
    // Declared after the box and so destroyed before it; Qt drops the event filter of an object
    // that is gone.
    InitialKeys initials;
    for (const auto& b : style.buttons(lang)) {
        QPushButton* button = box.addButton(qs(b.caption), QMessageBox::ActionRole);
        answers[button] = b.answer;
        if (b.answer == ui::mb::Yes || b.answer == ui::mb::No) initials.add(qs(b.caption), button);
        if (b.answer == style.defaultAnswer()) box.setDefaultButton(button);
        // The size is 1 only while the first button is being added, so the first button takes Esc
        // if its answer is the style's escape answer. A Cancel button added later replaces it.
        if (b.answer == ui::mb::Cancel || (answers.size() == 1 && style.escapeAnswer() == b.answer))
            box.setEscapeButton(button);
    }
    box.installEventFilter(&initials);
    box.exec();
    auto it = answers.find(box.clickedButton());
    if (it != answers.end()) return it->second;
    // Reached when the box closed without one of these buttons: the escape answer is used, or the
    // default answer where the style's escape answer is 0.
    return style.escapeAnswer() != 0 ? style.escapeAnswer() : style.defaultAnswer();
}

std::optional<std::string> Dialogs::inputBox(const ui::InputRequest& r, ui::Language lang, QWidget* parent) {
    QInputDialog dlg(parent);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(qs(r.title));
    dlg.setLabelText(qs(r.prompt));
    dlg.setTextValue(qs(r.defaultText));
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(lang == ui::Language::Portuguese ? QStringLiteral("Cancelar") : QStringLiteral("Cancel"));
    // Only whether a password character is set matters; Qt's password echo draws its own mask
    // character.
    if (r.passwordChar != 0) dlg.setTextEchoMode(QLineEdit::Password);
    // Cancelling gives no value at all, while OK on an empty field gives an empty string, so
    // callers can tell the two apart.
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue().toStdString();
}

// Turns pairs of description and patterns, parted by "|", into Qt's form. "Text
// (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)": the description is cut at its parenthesis and
// the semicolons turn into spaces. A last part without a partner is dropped, so an empty filter
// gives an empty list.
QStringList Dialogs::nameFilters(const std::string& filter) {
    QStringList out;
    const QStringList parts = qs(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        // Qt reads the patterns from the parentheses of the description.
        const int open = description.indexOf('(');
        if (open >= 0) description = description.left(open).trimmed();
        out << description + " (" + patterns + ")";
    }
    return out;
}

ui::DialogResult Dialogs::dialog(const ui::DialogRequest& r, ui::Language lang, QWidget* parent) {
    const bool pt = lang == ui::Language::Portuguese;
    ui::DialogResult res;
    if (r.kind == ui::DialogKind::PrinterSetup) {
        // The print dialog writes the person's choices into this printer object, which is why they
        // are read from it after exec().
        QPrinter printer;
        QPrintDialog dlg(&printer, parent);
        if (!r.title.empty()) dlg.setWindowTitle(qs(r.title));
        if (r.flags & ui::PrintSetupFlag) {
            for (auto option : {QAbstractPrintDialog::PrintPageRange, QAbstractPrintDialog::PrintCurrentPage,
                                QAbstractPrintDialog::PrintSelection})
                dlg.setOption(option, false);
        } else {
            dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
            // Without a known last page the range is left open up to 9999.
            dlg.setMinMax(1, r.maxPage > 0 ? r.maxPage : 9999);
        }
        if (dlg.exec() != QDialog::Accepted) return res;
        res.accepted = true;
        // The run asked for; the program makes the copies itself, so the
        // printer is sent each page as often as it is to come out.
        res.copies = std::max(printer.copyCount(), 1);
        // The list stays empty unless a page range was chosen. Pages "1-3,5" give the pairs 1 to 3
        // and 5 to 5.
        if (printer.printRange() == QPrinter::PageRange)
            for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
                res.pages.emplace_back(range.from, range.to);
        // "Print to File (PDF)" names no printer: the file is the choice.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            res.printFile = printer.outputFileName().toStdString();
        else
            res.printerName = printer.printerName().toStdString();
        return res;
    }
    QFileDialog dlg(parent);
    if (!r.title.empty()) dlg.setWindowTitle(qs(r.title));
    if (!r.initialDir.empty()) dlg.setDirectory(qs(r.initialDir));
    if (pt) {
        dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
        dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
        dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
        dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    }
    switch (r.kind) {
    case ui::DialogKind::Folder:
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        if (pt) dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Escolher"));
        break;
    case ui::DialogKind::FileSave:
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting by default, so the question is turned off when the flag is
        // absent.
        if (!(r.flags & OverwritePrompt)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (pt) dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
        break;
    default:
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode((r.flags & FileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (pt) dlg.setLabelText(QFileDialog::Accept, QStringLiteral("Abrir"));
        break;
    }
    if (r.kind != ui::DialogKind::Folder) {
        const QStringList filters = nameFilters(r.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // The request counts filters from 1, so 2 selects the entry at position 1, and 0 is
            // treated like 1. value() gives an empty string for a position past the end.
            dlg.selectNameFilter(filters.value(std::max(0, r.filterIndex - 1)));
        }
        if (!r.fileName.empty()) dlg.selectFile(qs(r.fileName));
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return res;
    res.accepted = true;
    res.path = dlg.selectedFiles().front().toStdString();
    // Turns the selected filter back into a number counted from 1. The list is built again by the
    // same function so that the strings match; a filter not found gives -1 + 1, that is 0.
    if (r.kind != ui::DialogKind::Folder)
        res.filterIndex = nameFilters(r.filter).indexOf(dlg.selectedNameFilter()) + 1;
    return res;
}

}  // namespace desktop
