#pragma once

#include <QCheckBox>
#include <vector>

#include "ui/controls/toggle.h"

/// The program's check box. It starts with the default that the user has stored for it, if any.
class CheckBox : public Toggle<QCheckBox> {
public:
    explicit CheckBox(QWidget* parent);

    /// False in the mixed state.
    bool Checked() const { return State() == Qt::Checked; }
    /// Takes the value on which all agree; otherwise, or without any, shows the mixed state.
    void SetIndeterminate(const std::vector<bool>& values = {});

    /// Once both are given, the caption follows the state.
    void CaptionChecked(const QString& text);
    void CaptionUnchecked(const QString& text);
    /// Shows the caption and the image of that state.
    virtual void CheckValue(bool checked);

    // The pictures before the caption. Image stands in for those that are missing; a null one is ignored.
    void Image(const QPixmap& image) { Keep(image_, image); }
    void ImageUnchecked(const QPixmap& image) { Keep(unchecked_image_, image); }
    void ImageDisable(const QPixmap& image) { Keep(disabled_image_, image); }
    void ImageDisableUnchecked(const QPixmap& image) { Keep(disabled_unchecked_image_, image); }
    void DestroyImage() { image_ = {}; }
    void DestroyImageUnpressed() { unchecked_image_ = {}; }
    void DestroyImageDisable() { disabled_image_ = {}; }
    void DestroyImageDisableUnpressed() { disabled_unchecked_image_ = {}; }
    /// The one for the present state.
    QPixmap ShownImage() const;
    /// False leaves the painting to Qt, which is handed Image and ImageUnchecked in turn.
    void UseCustomDrawing(bool custom) { custom_drawing_ = custom; }
    /// Looks like a push button that stays down.
    void PushLike(bool push_like) { push_like_ = push_like; }

    void InitRegValue();
    void SetDefaultValue(bool show_message = true);
    void ResetDefaultValue();
    /// Unless blank, storing a default is refused with this text.
    void ErrorTextSetDefault(const QString& text) { refusal_ = text; }

    void PostCreate() override { InitRegValue(); }
    void MenuEvent(int id) override;

protected:
    Qt::CheckState State() const override { return checkState(); }
    void ShowState() override;
    CaptionRoom RoomForCaption() const override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Keep(QPixmap& slot, const QPixmap& image);
    void DrawCheckBox();
    void DrawCheckBoxButton(QPainter& painter) const;
    void DrawCheckBoxTextBitmap(QPainter& painter) const;
    int ImageRoom() const;

    QString checked_caption_, unchecked_caption_, refusal_;
    QPixmap image_, unchecked_image_, disabled_image_, disabled_unchecked_image_;
    bool custom_drawing_ = true, push_like_ = false;
};

/// Its dependent controls are enabled only while it is checked.
class CheckBoxObject : public CheckBox {
public:
    using CheckBox::CheckBox;

    void AddObject(Control& dependent);
    void CheckValue(bool checked) override;
    void Show() override;

private:
    std::vector<QPointer<QWidget>> dependents_;
};
