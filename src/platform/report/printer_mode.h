#pragma once

#include <QString>

#include "platform/report/paper.h"

class QPrinter;

namespace report {

/// A printer's settings, in the codes under which they are stored. Paper, orientation, source, quality,
/// colour, duplex and collation take effect; the rest is only kept.
struct PrinterMode {
    /// The bits of `fields`, which tell the settings in use.
    enum Field : quint32 {
        kOrientation = 0x1,
        kPaperSize = 0x2,
        kPaperLength = 0x4,
        kPaperWidth = 0x8,
        kDefaultSource = 0x200,
        kPrintQuality = 0x400,
        kColor = 0x800,
        kDuplex = 0x1000,
        kCollate = 0x8000,
    };

    QString deviceName, formName;
    quint16 specVersion = 0, driverVersion = 0, size = 0, driverExtra = 0;
    quint32 fields = 0;
    qint16 orientation = 0, paperSize = 0;
    qint16 paperLength = 0, paperWidth = 0; ///< in tenths of a millimetre
    qint16 scale = 0, copies = 1, defaultSource = 0, printQuality = 0, color = 0, duplex = 0;
    qint16 yResolution = 0, ttOption = 0, collate = 0;
    quint16 logPixels = 0;
    quint32 bitsPerPel = 0, pelsWidth = 0, pelsHeight = 0, displayFlags = 0, displayFrequency = 0;
    quint32 icmMethod = 0, icmIntent = 0, mediaType = 0, ditherType = 0, reserved1 = 0, reserved2 = 0;

    /// `paper`, with the size and the orientation that are in use here.
    Paper Override(Paper paper) const;
    void SetPaper(const Paper& paper);
    /// All that takes effect but the paper.
    void ApplyTo(QPrinter& printer) const;
};

} // namespace report
