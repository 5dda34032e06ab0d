#pragma once
// Anything a window owns under a name: controls, timers, menu entries, the
// common dialog. A component belongs to one window for its whole life and is
// a member of that window's class (or an element of a control array).
#include <string>

#include "platform/ui/Types.h"

namespace ui {

class Form;

enum class Kind {
    Form,
    TextBox,
    MaskEdBox,
    Label,
    CommandButton,
    Button3D,
    Panel3D,
    OptionButton,
    CheckBox,
    Frame,
    ListBox,
    ComboBox,
    PictureBox,
    Image,
    Line,
    Shape,
    Timer,
    ProgressBar,
    Menu,
    DriveList,
    DirList,
    FileList,
    Grid,
    DatePicker,
    Toolbar,
    CommonDialog,
    ReportView,   // the report preview (report::ReportView)
};

class Component {
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual Kind kind() const = 0;
    const std::string& name() const { return name_; }
    // Index within a control array; -1 for a single component.
    int index() const { return index_; }
    // "TxtNome", or "Valor(2)" for an array element.
    std::string displayName() const;
    Form& form() const { return *form_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // Tells the front end that a property changed (once the window exists there).
    void changed(Prop p);

protected:
    // form is the owning window; a Form passes nullptr for itself.
    Component(Form* form, std::string name, int index);

private:
    friend class Form;
    Form* form_;
    std::string name_;
    int index_;
    bool enabled_ = true;
    std::string tag_;
};

}  // namespace ui
