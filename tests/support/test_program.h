#pragma once

/// What a test program does differently on each system.

/// Lets the windowless platform of the tests draw text in the faces the system has, as the program would.
void UseSystemFontsOffscreen();

/// What main returns once the tests have reported: `result`, where the system does not end the program
/// here and now with it.
int EndTestProgram(int result);
