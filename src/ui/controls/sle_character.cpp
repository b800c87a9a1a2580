#include "ui/controls/sle_character.h"

#include <QGroupBox>

#include "ui/controls/command_buttons.h"
#include "ui/controls/single_line_edit.h"

namespace {

constexpr QStringView kCharacters = u"±¼½¾©®²³»«";
constexpr int kColumns = 5;
constexpr int kColumnEdges[] = {13, 34, 56, 77, 98, 120};
constexpr int kRowEdges[] = {12, 27, 41};
constexpr gui::Look kBold{gui::Bold("MS Sans Serif", 8)};

gui::Place PlaceOf(int index) {
    const int *x = &kColumnEdges[index % kColumns], *y = &kRowEdges[index / kColumns];
    return {x[0], y[0], x[1] - x[0], y[1] - y[0]};
}

} // namespace

SLECharacter::SLECharacter(QWidget* owner, SingleLineEdit& target)
    : DialogWindow(owner, {"SLECharacter", 133, 74, "SLECharacter"}) {
    Add<ControlOf<QGroupBox>>({"Group", {2, 0, 128, 51}});
    for (int index = 0; index < kCharacters.size(); ++index) {
        const QString character = kCharacters[index];
        const auto append = [field = QPointer(&target), character] {
            if (field) {
                field->Value(field->Value().AsText() + character);
            }
        };
        const QString name = QString::asprintf("Button%02d", index + 1);
        Add<PushButton>({name, PlaceOf(index), character, kBold}, append);
    }
    Add<PBClose1>({"ButtonTutup", {2, 54, 128, 17}, "&Tutup"}, &SLECharacter::ButtonTutup);
}
