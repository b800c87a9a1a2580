#include "ui/framework/images.h"

#include <optional>

#include "platform/gui/artwork.h"

namespace {

constexpr QColor kBlue(21, 96, 176), kGreen(22, 128, 61), kRed(200, 40, 50), kBrown(160, 92, 10);
constexpr QColor kSlate(48, 62, 80), kGrey(160, 165, 172);
constexpr QColor kMagenta(196, 48, 150), kOrange(232, 126, 20), kPurple(116, 66, 186);

struct Row {
    const char* name;
    QSize size;
    const char* source; ///< see gui::Artwork
    QColor tint;
    const char* greyed_name = nullptr;
    QSize greyed_size = size;
};

constexpr Row kImages[] = {
    // The faces of the bitmap buttons.
    {"BmpAdd2List", {18, 17}, "list-add", kGreen, "BmpAdd2ListDisable"},
    {"BmpBackup", {18, 16}, "archive-insert", kBlue, "BmpBackupDisable"},
    {"BmpCalculate", {18, 14}, ":/art/calculator.svg", kBlue, "BmpCalculateDisable"},
    {"BmpCancel", {18, 16}, "edit-undo", kRed, "BmpCancelDisable"},
    {"BmpClearHistory", {20, 16}, "edit-clear-history", kBrown, "BmpClearHistoryDisable"},
    {"BmpClose", {18, 18}, ":/art/cross.svg", kRed, "BmpCloseDisable"},
    {"BmpCursorDown", {20, 17}, "go-down", kSlate, "BmpCursorDownDisable"},
    {"BmpDelete", {20, 16}, "edit-delete", kRed, "BmpDeleteDisable"},
    {"BmpDocument", {18, 13}, "view-list-text", kBlue, "BmpDocumentDisable"},
    {"BmpEdit", {20, 16}, "document-edit", kBlue, "BmpEditDisable"},
    {"BmpFind", {20, 16}, "edit-find", kBlue, "BmpFindDisable"},
    {"BmpFindStop", {20, 16}, "process-stop", kRed, "BmpFindStopDisable"},
    {"BmpGlobalEntry", {18, 17}, "globe", kBlue, "BmpGlobalEntryDisable"},
    {"BmpGoNext", {20, 20}, "go-next", kSlate, "BmpGoNextDisable"},
    {"BmpGoNext2", {20, 20}, "go-last", kSlate, "BmpGoNext2Disable"},
    {"BmpGoPrevious", {20, 20}, "go-previous", kSlate, "BmpGoPreviousDisable"},
    {"BmpGoPrevious2", {20, 20}, "go-first", kSlate, "BmpGoPrevious2Disable"},
    {"BmpHelp", {20, 16}, "help-contextual", kBlue, "BmpHelpDisable"},
    {"BmpHistory", {19, 16}, "view-history", kBrown, "BmpHistoryDisable"},
    {"BmpLink", {18, 18}, "edit-link", kBlue, "BmpLinkDisable"},
    {"BmpNew", {13, 15}, "document-new", kGreen, "BmpNewDisable"},
    {"BmpOk", {24, 22}, ":/art/tick.svg", kGreen, "BmpOkDisable"},
    {"BmpOther", {20, 17}, "overflow-menu", kSlate, "BmpOtherDisable"},
    {"BmpPreview", {18, 17}, "document-print-preview", kSlate, "BmpPreviewDisable", {16, 17}},
    {"BmpPrint", {18, 16}, "document-print", kSlate, "BmpPrintDisable"},
    {"BmpProcess", {19, 16}, "run-build", kBlue, "BmpProcessDisable"},
    {"BmpRefresh", {18, 18}, "view-refresh", kGreen, "BmpRefreshDisable"},
    {"BmpReport", {19, 16}, "view-statistics", kBlue, "BmpReportDisable"},
    {"BmpRestore", {18, 17}, "archive-extract", kBlue, "BmpRestoreDisable"},
    {"BmpReturn", {18, 18}, "document-revert", kBrown, "BmpReturnDisable"},
    {"BmpSave", {17, 16}, "document-save", kBlue, "BmpSaveDisable"},
    {"BmpScan", {22, 19}, "document-scan", kSlate, "BmpScanDisable"},
    {"BmpSelect", {20, 14}, ":/art/tick.svg", kBlue, "BmpSelectDisable"},
    {"BmpSendMail", {18, 16}, "mail-send", kBlue, "BmpSendMailDisable"},
    {"BmpStart", {22, 14}, "media-playback-start", kGreen, "BmpStartDisable"},
    {"BmpZoom", {15, 16}, ":/art/zoom.svg", kSlate, "BmpZoomDisable"},
    {"BmpZoomIn", {15, 16}, ":/art/zoom_in.svg", kSlate, "BmpZoomInDisable"},
    {"BmpZoomOut", {15, 16}, ":/art/zoom_out.svg", kSlate, "BmpZoomOutDisable"},
    {"BmpPrintSetup", {18, 16}, "document-properties", kSlate, "BmpPrintSetupDisable"},
    {"BmpHapusSle", {20, 17}, "edit-clear", kRed, "BmpHapusSleDisable"},
    {"BmpUser", {20, 16}, "user-identity", kBlue, "BmpUserDisable"},

    // The pictures of the plain command buttons.
    {"CloseButton", {18, 18}, ":/art/cross.svg", kRed},
    {"DeleteButton", {18, 18}, "edit-delete", kRed},
    {"EditButton", {18, 18}, "document-edit", kBlue},
    {"FindButton", {18, 18}, "edit-find", kBlue},
    {"NewButton", {18, 18}, "document-new", kGreen},
    {"PrintButton", {18, 18}, "document-print", kSlate},
    {"ReportButton", {18, 18}, "view-statistics", kBlue},
    {"PrintSetupButton", {18, 18}, "document-properties", kSlate},
    {"ResetPasswordButton", {18, 18}, "lock", kBrown},
    {"CalculateButton", {18, 18}, ":/art/calculator.svg", kBlue},
    {"MarkButton", {18, 18}, "bookmarks", kBrown},
    {"SearchMultiButton", {18, 18}, "edit-find-replace", kBlue},
    {"SearchPisahButton", {18, 18}, "view-filter", kBlue},
    {"AutoButton", {18, 18}, "document-new-from-template", kGreen},
    {"PajakButton", {18, 18}, "taxes-finances", kBrown},
    {"GroupButton", {18, 18}, "group", kBlue},
    {"RincianButton", {18, 18}, "view-list-details", kBlue},
    {"SatuanButton", {18, 18}, "edit-undo", kBrown},
    {"DuplicateButton", {18, 18}, "edit-copy", kBlue},
    {"HelpButton", {18, 18}, "help-contextual", kBlue},
    {"HargaButton", {18, 18}, "wallet-open", kBrown},

    // The icons of windows.
    {"App_Icon", {64, 64}, ":/art/app_icon.svg"},
    {"Master_Icon", {64, 64}, ":/art/app_icon.svg"},
    {"Icon_Money", {32, 32}, ":/art/money.svg"},
    {"Icon_BagGreen", {32, 32}, ":/art/bag.svg", kGreen},
    {"Icon_BagMagenta", {32, 32}, ":/art/bag.svg", kMagenta},
    {"Icon_BagOrange", {32, 32}, ":/art/bag.svg", kOrange},
    {"Icon_BagPurple", {32, 32}, ":/art/bag.svg", kPurple},
    {"Icon_BagRed", {32, 32}, ":/art/bag.svg", kRed},
    {"Icon_Error", {32, 32}, "status/64/dialog-error"},
    {"Icon_Setup", {32, 32}, "apps/48/preferences-system"},
    {"Icon_Windows", {32, 32}, ":/art/window.svg"},
    {"Icon_Zip", {32, 32}, "mimetypes/32/application-zip"},
    {"Icon_Crpe", {16, 16}, "view-statistics", kBlue},

    // What lists show.
    {"Icon_Blank", {16, 16}, ":/art/blank.svg"},
    {"Icon_Book", {16, 16}, ":/art/book.svg", kBlue},
    {"Icon_BookDisabled", {16, 16}, ":/art/book.svg", kGrey},
    {"Icon_BookOpen", {16, 16}, ":/art/book_open.svg", kBlue},
    {"Icon_BookRed", {16, 16}, ":/art/book.svg", kRed},
    {"Icon_Cancel", {16, 16}, ":/art/cross.svg", kRed},
    {"Icon_Confirm", {16, 15}, ":/art/tick.svg", kGreen},
    {"Icon_Dot", {32, 32}, ":/art/dot.svg", kBlue},
    {"Icon_Down", {16, 16}, ":/art/sort_down.svg", kSlate},
    {"Icon_Up", {16, 16}, ":/art/sort_up.svg", kSlate},
    {"Icon_Print", {16, 16}, "document-print", kSlate},
    {"Icon_Report", {16, 16}, "view-statistics", kBlue},
    {"Icon_Skip", {16, 16}, "media-skip-forward", kBrown},

    // Symbols.
    {"Checked", {16, 15}, ":/art/tick.svg"},
    {"Symbol_Previous", {28, 28}, ":/art/arrow_left.svg"},
    {"Symbol_Next", {28, 28}, ":/art/arrow_right.svg"},
    {"Symbol_New", {28, 28}, ":/art/sheets.svg"},

    // Illustrations.
    {"Splash_Bmp", {570, 280}, ":/art/splash.svg"},
    {"About", {310, 360}, ":/art/about.svg"},
    {"Logo", {480, 120}, ":/art/logo.svg"},
    {"Indexes", {164, 408}, ":/art/indexes.svg"},
    {"Security", {85, 85}, ":/art/security.svg"},
    {"LightBulb", {48, 48}, ":/art/light_bulb.svg"},
    {"Bmp_Chat1", {64, 64}, ":/art/chat.svg", kBlue},
    {"Bmp_Chat2", {64, 64}, ":/art/chat.svg", kGreen},
};

struct Found {
    gui::Artwork artwork;
    QSize size;
    bool greyed;
};

std::optional<Found> Find(const QString& name) {
    const auto is = [&](const char* other) {
        return other && name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
    };
    for (const Row& row : kImages) {
        const bool greyed = is(row.greyed_name);
        if (greyed || is(row.name))
            return Found{{row.source, row.tint}, greyed ? row.greyed_size : row.size, greyed};
    }
    return std::nullopt;
}

} // namespace

QPixmap NamedBitmap(const QString& name, QSize size) {
    const auto found = Find(name);
    if (!found)
        return {};
    const QPixmap picture = found->artwork.Render(size.isValid() ? size : found->size);
    return found->greyed ? gui::Greyed(picture) : picture;
}

QIcon NamedIcon(const QString& name) {
    const auto found = Find(name);
    return found ? found->artwork.Icon(found->greyed) : QIcon();
}

QStringList ImageNames() {
    QStringList names;
    for (const Row& row : kImages) {
        names << row.name;
        if (row.greyed_name)
            names << row.greyed_name;
    }
    return names;
}

QIcon SymbolIcon(const QString& font_family, const QString& caption) {
    static const QHash<QString, QString> kSymbols = {
        {"\u00DF", "Symbol_Previous"}, {"\u00E0", "Symbol_Next"}, {"4", "Symbol_New"}};
    return font_family.compare("Wingdings", Qt::CaseInsensitive) == 0 ? NamedIcon(kSymbols.value(caption))
                                                                      : QIcon();
}

ImageList::ImageList(const QStringList& names) {
    for (const QString& name : names)
        icons_ << NamedIcon(name);
}

const ImageList& GlobalImageList() {
    static const ImageList list({"Icon_Book", "Icon_BookDisabled", "Icon_BookRed", "Icon_Cancel",
                                 "Icon_BookOpen", "Icon_Confirm", "Icon_Blank", "Icon_Report", "Icon_Skip"});
    return list;
}

const ImageList& LVHeaderImageList() {
    static const ImageList list({"Icon_Up", "Icon_Down"});
    return list;
}
