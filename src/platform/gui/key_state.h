#pragma once

// The keyboard as the event being handled saw it, not as it is at this instant.

bool IsKeyControlPress();
bool IsKeyShiftPress();
/// Neither Ctrl nor Shift; Alt does not count.
bool IsKeyPurePress();
/// Despite their names, these two look at Alt alone and at Shift alone.
bool IsAltControlPress();
bool IsShiftControlPress();

bool IsKeyBackspacePress();
bool IsKeyDeletePress();
