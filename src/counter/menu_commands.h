#pragma once

class WinStart;

/// Runs the command of a main menu entry, if the user has the right. Any other id does nothing.
void RunMainMenuCommand(WinStart& window, int id);

/// Has somebody log in anew; with `read_only`, the same user. Ends the program when nobody does.
void Menu_Logoff(WinStart& window, bool read_only);
