#include "counter/win_help_about.h"

#include "foundation/globals.h"
#include "foundation/registry_helpers.h"
#include "ui/controls/command_buttons.h"
#include "ui/controls/fixed_text.h"
#include "ui/framework/bitmaps.h"
#include "ui/framework/plain_dialog.h"

namespace {

constexpr int kLeft = 218, kWidth = 208, kLine = 12;
const QColor kBackground(65, 65, 65);
const gui::Look kText{{}, Qt::white, kBackground, Qt::AlignLeft | Qt::AlignVCenter};
const gui::Look kHeading{gui::Bold("Tahoma", 9), Qt::white, kBackground, Qt::AlignCenter};
const gui::Look kNotice{{}, Qt::white, kBackground, Qt::AlignCenter};

/// "Label : value", with the colon at that distance from the left edge.
void AddLine(Window& window, const QString& name, int y, int colon, const Bilingual& label,
             const QString& value) {
    constexpr int kGap = 8;
    window.Add<FixedText>({name + "Text", {kLeft, y, colon - kLeft, kLine}, label, kText});
    window.Add<FixedText>({name + "Dot", {colon, y, kGap, kLine}, ":", kText});
    window.Add<FixedText>({name, {colon + kGap, y, kLeft + kWidth - colon - kGap, kLine}, value, kText});
}

} // namespace

WinHelpAboutVQ::WinHelpAboutVQ(QWidget* owner)
    : DialogWindow(owner, {"WinHelpAboutVQ", 433, 250, ApplicationNameGet()}) {
    setWindowIcon(NamedIcon("App_Icon"));
    const QString name = ApplicationNameGet();
    const QString team = Tr("Tim %1", "The %1 team").arg(name);
    const Bilingual notice("Program kasir untuk penukaran valuta asing",
                           "Point of sale for currency exchange offices");

    AddWith<FixedBitmap>({"AboutBitmap", {5, 4, 207, 222}}, "About");
    Add<FixedText>(
        {"InfoVersi", {kLeft, 27, kWidth, kLine}, name + ", Release: " + AppReleaseGet(), kHeading});
    AddLine(*this, "Design", 59, 298, {"Rancangan", "Design"}, team);
    AddLine(*this, "Programming", 71, 298, {"Pemrograman", "Programming"}, team);
    Add<FixedText>({"Copyright", {kLeft, 125, kWidth, kLine}, notice, kNotice});
    AddLine(*this, "Website", 196, 250, "Website", VQRegGetString("About", "Website"));
    AddLine(*this, "Email", 209, 250, "Email", VQRegGetString("About", "Email"));
    Add<PBOk1>({"ButtonOk", {5, 228, 421, 18}}, &WinHelpAboutVQ::ButtonTutup);
    FillWindow(*this, kBackground);
}
