#include <unistd.h>

#include "platform/system/native.h"

namespace sys {

void Descriptor::Close(Native number) {
    ::close(int(number));
}

} // namespace sys
