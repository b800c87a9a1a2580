#pragma once

#include "data/area.h"

class DBServer;
class QObject;

// The tables of the data folder that stay open for the whole run. Each open closes first, and ends the
// program when it fails.

/// Headers, lines, opening cash, rates, currencies, counters and the customer server.
bool DBSharedOpen(QObject* owner = nullptr, bool shared = true);
bool DBSharedClose(QObject* owner = nullptr);
/// The program-wide server over the customers, in the order "ID". Null while the tables are closed.
DBServer* SharedCustomers();

/// Opened shared while a user is logged in, it takes the login lock. Always true.
bool DBSecuriOpen(bool shared = true);
/// Locks the logged-in user's record in the open users table until it is closed, which keeps the user from
/// logging in elsewhere, and notes this computer in it. Where another computer's latch keeps the users out,
/// or its lock keeps the record, past the wait, it asks whether to wait again; No, or a refused commit,
/// leaves the user logged in here all the same, unlocked.
void TakeLoginLock();
bool DBSecuriClose();

/// The settings and the tables of DBSharedOpen, exclusively, when no other copy of the program has one of
/// them open. False, without a box and with none of them open, when one has.
bool DBTakeAlone(QObject* owner = nullptr);

/// The settings. False, with them closed, where a refused open is dropped under OpenRefusalDrops.
bool DBKontroOpen(bool shared = true);
bool DBKontroClose();

/// Commits, unlocks and closes every work area, without a word.
bool CloseAllDB();
