#include "offscreen_fonts.h"

void UseSystemFontsOffscreen() {} // fontconfig serves it
