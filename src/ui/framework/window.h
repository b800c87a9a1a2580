#pragma once

#include <QSet>
#include <functional>
#include <vector>

#include "platform/gui/accelerator.h"
#include "platform/gui/form.h"
#include "ui/framework/control.h"

class QKeyEvent;

struct WindowSpec {
    QString name;              ///< the class name, under which the window's settings are stored
    int width = 0, height = 0; ///< in dialog units
    Bilingual caption;
    gui::FormStyle style = gui::kDialog;
};

/// The command ids that the windows route themselves.
enum FrameworkCommand {
    kAddSelection = 2369,    ///< Memilih_Memasukkan_Pilihan_Baru, of PilihMenu1
    kRemoveSelection = 2370, ///< Memilih_Menghapus_Pilihan_Yang_Dipilih_Tersebut
    kResetRegistry = 8888,
    kSysMenuExtra1 = 8890, ///< the first of eight spare items of the system menu
    kSysMenuExtra8 = 8897,
    kCheckAllItems = 15152,
    kUncheckAllItems = 15153,
};

/// Shows a help topic; false when it cannot.
using HelpViewer = std::function<bool(const QString& topic)>;

/// What DialogWindow and DataWindow share: the controls, the routing of their events, the keys and the
/// stored settings. docs/windows.md tells how to write one.
class Window : public gui::Form {
    Q_OBJECT

public:
    ~Window() override;

    // Life

    /// The second step of construction: InitDB and PostInit, once. Show does it if nobody has.
    void Init();
    void Show() override;
    /// True once the window has been told to end, even if it then refused to close. Long loops test it.
    virtual bool DialogEnded() const { return ended_; }
    /// "Close": the close button.
    virtual void ButtonTutup() { RequestClose(); }
    /// Escape has been pressed and released in the window.
    virtual void EscExit() {}

    /// Null when the owner is not a Window.
    Window* Owner() const;
    QString NameSym() const { return objectName(); }
    void NameSym(const QString& name) { setObjectName(name); }
    /// Sets the caption if the language is English.
    void CapEnglish(const QString& text);
    /// Does nothing without a status bar.
    void StatusBarInfoText(const QString& text);

    bool PostInited = false;
    bool lAllowedEscExit = true;
    /// Cleared to stop a long loop that runs on this window.
    bool lContinueProcess = true;
    /// While false, a change of text starts no word completion.
    bool EditChangeEvent = true;
    /// The name of the list whose context menu was opened last.
    QString symContextList;

    // Controls

    /// Makes a control, which the window owns. The order of the calls is the tab order.
    template <class T>
    T& Add(const ControlSpec& spec) {
        return AddWith<T>(spec);
    }
    /// The same for a button, or a list that selects, with the method it runs.
    template <class T, class Returned, class Self>
    T& Add(const ControlSpec& spec, Returned (Self::*method)()) {
        return Add<T>(spec, [this, method] { (static_cast<Self*>(this)->*method)(); });
    }
    template <class T>
    T& Add(const ControlSpec& spec, std::function<void()> command) {
        T& control = AddWith<T>(spec);
        static_cast<Control&>(control).Command(std::move(command));
        return control;
    }
    /// For a control whose constructor takes more than the parent.
    template <class T, class... Arguments>
    T& AddWith(const ControlSpec& spec, Arguments&&... arguments) {
        auto* control = new T(this, std::forward<Arguments>(arguments)...);
        Adopt(*control, spec);
        return *control;
    }

    /// The controls in tab order, as they were when first asked for or at PostInit. Closing empties it.
    const std::vector<Control*>& GetAllControls();
    /// Null when the list has no such control. The case of the name does not matter.
    Control* GetObject(const QString& name, bool show_error = true);

    // Stored settings

    /// The class names of the dialogs that own the window and its own, in capitals, joined by "\".
    QString RegistryKey() const;
    quint16 RegistryGetWord(const QString& name, quint16 fallback) const;
    QString RegistryGetString(const QString& name, const QString& fallback) const;
    void RegistryWriteWord(const QString& name, quint16 value) const;
    void RegistryWriteString(const QString& name, const QString& value) const;
    /// Deletes the window's key with all below it, and tells the user how that went.
    virtual void ResetRegistryValue();

    // Keys

    /// Offered every key pressed in the window, before the control; true uses the key up.
    virtual bool CheckKeyEvent(const QKeyEvent&) { return false; }
    /// While this is the before-dispatch window, offered all input of the program; true drops it.
    virtual bool ExecBeforeDispatch(const QEvent&) { return false; }
    /// False leaves Enter to the controls.
    bool TrapEnterKey = true;
    /// False leaves Up and Down to the controls.
    bool TrapCursorKey = true;
    /// Its commands go to DispatchAccelerator.
    gui::Accelerator Accelerator;
    /// False lets the key go on.
    virtual bool DispatchAccelerator(int id);

    /// The window's own, or else its owner's; may be empty. F1 shows HelpContext in it.
    HelpViewer HelpDisplay() const;
    void HelpDisplay(HelpViewer viewer) { help_ = std::move(viewer); }
    QString HelpContext;

    // Routing. Add connects a control's Qt signals to these; an override calls its base.

    /// Runs MenuCommand, unless that command is still running. Connect a menu's Command signal to it.
    void RunMenuCommand(int id, Control* source = nullptr);
    /// `source` is the control whose context menu was used, or null.
    virtual void MenuCommand(int id, Control* source);
    virtual void ButtonClick(Control& button);
    virtual void EditChange(Control& edit);
    virtual void EditFocusChange(Control& edit, bool got_focus);
    virtual void ListBoxSelect(Control& list);
    virtual void MonthCalSelectionChanged(Control& calendar);
    virtual void TabSelect(Control& tabs);
    /// Spinners call these themselves.
    virtual void VerticalSpin(Control& spinner) { spinner.MEvent_Spinner(); }
    virtual void HorizontalSpin(Control& spinner) { spinner.MEvent_Spinner(); }

    // Hooks

    virtual void Event_EditChange(Control&) {}
    virtual void Event_EditSetFocus(Control&) {}
    /// Runs while the focus is moving: post whatever opens a box.
    virtual void Event_EditKillFocus(Control&) {}
    virtual void Event_ComboBox(Control&) {}
    virtual void Event_ListBox(Control&) {}
    virtual void Event_MonthCalendar(Control&) {}
    /// Both are called, in this order, after a click on either kind of control.
    virtual void Event_CheckBox(Control&) {}
    virtual void Event_RadioButton(Control&) {}
    virtual void ListBoxMouseButtonDown(Control&, Qt::MouseButton) {}
    /// After every click on a push button, with its name, and for the selection commands.
    virtual void ButtonsClick(const QString& /*button*/, const QString& /*list*/ = {}) {}
    virtual void ButtonsClickEx(const QString& /*button*/, const QString& /*list*/ = {}) {}
    /// "Add a choice" and "remove the choice", for the named list.
    virtual void ButtonTambahPilihan(const QString& /*list*/) {}
    virtual void BtnTambahPilihan(const QString& /*list*/) {}
    virtual void ButtonHapusPilihan(const QString& /*list*/) {}
    virtual void BtnHapusPilihan(const QString& /*list*/) {}
    /// A command from 58001 to 58021.
    virtual void ButtonHelpCall(int /*id*/) {}
    /// A spare item of the system menu, numbered from 1 to 8.
    virtual void CheckSysMenuExtra(int /*number*/) {}
    /// A dialog that this window owns is closing.
    virtual void CloseWindow(Window&) {}
    virtual void CheckBarcode() {}

    /// Routes the posted notice that a check box or radio button has changed. A click sends it by itself.
    void PostToggled(Control& button);

protected:
    /// An owner that is a control stands for its window.
    Window(QWidget* owner, const WindowSpec& spec);

    /// The place to open tables.
    virtual void InitDB() {}
    /// For set-up that calls virtuals; the rest belongs in the constructor. An override calls its base.
    virtual void PostInit();
    void Close() override;
    void SysCommand(int id) override;
    void keyPressEvent(QKeyEvent* event) override;

    /// Sets the ended flag and asks to close.
    void End();

private:
    void Adopt(Control& control, const ControlSpec& spec);
    void Connect(Control& control);
    void FocusMoved(QWidget* from, QWidget* to);
    void RefuseEmptyField(Control& field);
    std::vector<Control*> ChildControls() const;

    const QString class_name_;
    std::vector<Control*> aMyControls;
    HelpViewer help_;
    QSet<int> running_commands_;
    QMetaObject::Connection focus_watch_;
    bool initialized_ = false, ended_ = false, refusing_field_ = false;
};
