#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStringList>

// The program's pictures, by name: "BmpClose", "BmpCloseDisable", "Icon_Money", "App_Icon". Case does
// not matter. None is read before it is asked for, and an unknown name gives a null picture.

/// In the picture's own size, unless another is given.
QPixmap NamedBitmap(const QString& name, QSize size = {});
/// Drawn afresh for every size it is shown in, and greyed when disabled. Making one costs nothing.
QIcon NamedIcon(const QString& name);
QStringList ImageNames();

/// The picture that stands for a one-character caption in the symbol font "Wingdings", or else null.
QIcon SymbolIcon(const QString& font_family, const QString& caption);

/// Small pictures numbered from 1.
class ImageList {
public:
    explicit ImageList(const QStringList& names);

    int ImageCount() const { return int(icons_.size()); }
    /// Null for a number that the list does not have.
    QIcon Image(int number) const { return icons_.value(number - 1); }

private:
    QList<QIcon> icons_;
};

/// The numbers of GlobalImageList.
enum ListImage {
    kImageBook = 1,
    kImageBookDisabled,
    kImageBookRed,
    kImageCancel,
    kImageBookOpen,
    kImageConfirm,
    kImageBlank,
    kImageReport,
    kImageSkip
};

/// What lists, trees and tabs show beside their texts.
const ImageList& GlobalImageList();
/// The sort arrows of a list's header: 1 up, 2 down.
const ImageList& LVHeaderImageList();
