#include "platform/system/spooler.h"

#include "platform/system/seam.h"

namespace sys {

Spooler& TheSpooler() {
    static Spooler spooler;
    return Seam<Spooler>::Or(spooler);
}

Failure NoAnswerFrom(const QString& printer) {
    return {Failure::Io, QString("Printer \"%1\" does not answer").arg(printer)};
}

} // namespace sys
