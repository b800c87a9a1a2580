#include "tests/platform/runtime/support/source_folder.h"

QString SourceFolder() {
    return VU_SOURCE_FOLDER;
}
