#include "platform/system/spooler.h"

#include "platform/system/seam.h"

namespace sys {

Spooler& TheSpooler() {
    static Spooler spooler;
    return Seam<Spooler>::Or(spooler);
}

} // namespace sys
