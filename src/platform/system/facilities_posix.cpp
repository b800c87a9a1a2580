#include "platform/system/facilities.h"
#include "platform/system/seam.h"

namespace sys {

Facilities& TheFacilities() {
    static Facilities none;
    return Seam<Facilities>::Or(none);
}

} // namespace sys
