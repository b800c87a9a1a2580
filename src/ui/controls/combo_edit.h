#pragma once

#include "ui/controls/single_line_edit.h"
#include "ui/framework/pick_windows.h"

/// A grid, as seen by a drop-down field that lies in it as a cell's editor.
class CellEditorOwner {
public:
    virtual ~CellEditorOwner() = default;
    /// Accepted, the grid closes the edit and moves to the next selectable cell. Otherwise it cancels the
    /// edit if it edits on the first key. It may delete the field.
    virtual void CellChoiceClosed(bool accepted) = 0;
};

/// An entry field with a drop-down button. The button and Ctrl+Enter open the choice window, which a
/// subclass makes in OnChoiceOpen.
class BComboEdit : public SingleLineEdit, public ChoiceOwner {
public:
    explicit BComboEdit(QWidget* parent);
    ~BComboEdit() override;

    BComboEditChoice* Choice() const { return choice_; }
    /// The window must be on the heap: the field deletes it when the choice closes.
    void Choice(BComboEditChoice* window) override { choice_ = window; }
    void ChoiceClosed(bool accepted) override;
    bool IsChoiceOpen() const { return choice_open_; }
    bool HasWindowOpen() const override { return choice_open_ || SingleLineEdit::HasWindowOpen(); }
    virtual QRect GetButtonArea() const;

    bool SelectOnEnter() override;
    void Destroy() override;

protected:
    /// An override calls its base first.
    virtual void OnChoiceOpen();
    virtual void OnChoiceClose(bool accepted);
    virtual void DoDrawButton();
    /// The mouse is over the button.
    virtual void HitTestInArea() {}

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EndChoiceWindow();

    QPointer<BComboEditChoice> choice_;
    bool choice_open_ = false;
    bool closed_by_button_ = false; ///< the press that closed the choice is still to arrive
};

/// Its button works but cannot be seen.
class BComboEdit2 : public BComboEdit {
public:
    using BComboEdit::BComboEdit;

protected:
    void DoDrawButton() override {}
};
