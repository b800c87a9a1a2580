#include "platform/system/volume.h"

#include "platform/system/seam.h"

namespace sys {

Volume VolumeOf(const QString& path) {
    static Volumes mounted;
    return Seam<Volumes>::Or(mounted).Of(path);
}

} // namespace sys
