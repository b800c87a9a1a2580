#include "test_program.h"

void UseSystemFontsOffscreen() {} // fontconfig serves it

int EndTestProgram(int result) {
    return result;
}
