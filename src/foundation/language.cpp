#include "foundation/language.h"

namespace {
int language = kIndonesian;
}

int LanguageGet() {
    return language;
}

int LanguageSet(int code) {
    return language = code;
}
