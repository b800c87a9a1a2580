#include <QApplication>

#include "designer/designer_window.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "platform/gui/style.h"
#include "ui/framework/desktop_user.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    gui::InstallStyle();
    SetUpIdentity();
    const DesktopUser user;

    const auto command = DesignCommand::FromText(QApplication::arguments().value(1));
    if (!command) {
        BoxError(nullptr,
                 "Jalankan dari menu \"Design Laporan\".\nStart this from the \"Report Design\" menu.");
        return 2;
    }
    LanguageSet(command->language);
    DesignerWindow window(*command);
    window.showMaximized();
    return QApplication::exec();
}
