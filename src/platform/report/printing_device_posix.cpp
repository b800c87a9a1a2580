#include "platform/report/output.h"
#include "platform/report/printing_device.h"
#include "platform/system/spooler.h"

namespace report {

QString PrintingDevice::Driver() const {
    return WritesFiles() ? "PDF" : "CUPS";
}

QString PrintingDevice::Port() const {
    return WritesFiles() ? "FILE:" : "QUEUE:";
}

// The server answers once it has the whole job, which the end of the painting hands over.
Status PrintingDevice::EndJob(QPainter& painter, QPrinter&) const {
    VU_TRY(EndPainting(painter));
    return sys::LastSpoolerAnswer(name_);
}

} // namespace report
