#include "currency/look.h"

#include <QHeaderView>

#include "foundation/dates.h"
#include "ui/controls/push_button.h"
#include "ui/framework/window.h"
#include "ui/lists/b_browser.h"

BBrowser& AddGrid(Window& window, const QString& name, gui::Place place, int font_points) {
    constexpr int kCaptionPixels = 28, kRowPixels = 26;
    auto& grid = window.Add<BBrowser>({name, place, {}, {{"Tahoma", font_points}}});
    grid.CaptionFont(gui::Bold("Tahoma", 10));
    grid.CaptionHeight(kCaptionPixels);
    grid.RowHeight(kRowPixels);
    grid.horizontalHeader()->setStretchLastSection(true);
    return grid;
}

gui::DataColumn FixedColumn(const QString& field, const Bilingual& caption, int width) {
    return {.name = field, .caption = caption.Text(), .width = width, .selectable = false, .editable = false};
}

gui::DataColumn NumberColumn(const QString& field, const Bilingual& caption, int width,
                             const QString& picture) {
    return {.name = field, .caption = caption.Text(), .width = width, .picture = picture};
}

void AddCloseButton(Window& window, gui::Place place) {
    window.Add<PushButtonBitmap>(
        {"ButtonTutup", place, {"TUTUP  (Esc)", "CLOSE  (Esc)"}, ButtonLook(kStopFace)},
        &Window::ButtonTutup);
}

QString DateTitle(Date date) {
    return RetDateString(date, kDateLongWithDay).toUpper();
}
