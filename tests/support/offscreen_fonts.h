#pragma once

/// Lets the windowless platform of the tests draw text in the faces the system has, as the program would.
void UseSystemFontsOffscreen();
