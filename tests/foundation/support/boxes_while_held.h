#pragma once

/// From the first ScriptedUser on, every test fails when a box came while something was HeldForOthers (the
/// books hold, a backup's freeze), but for as many as it declared here: a box left up there keeps every
/// backup in the office out.
void CheckBoxesWhileHeld();
/// The test means `count` such boxes to come, each one a window's code that runs inside a wait.
void ExpectBoxesWhileHeld(int count);
