#pragma once

#include "tests/counter/support/virtual_desktop.h"
#include "tests/platform/report/support/no_printers.h"
#include "tests/platform/system/support/independent_readers.h"

/// The real executable, installed from this build into an empty folder and worked from outside as a cashier
/// does, in Indonesian. There is no printer, so receipts become PDF files.
class PackagedProgram {
public:
    static inline const QString kPassword = "till";

    PackagedProgram();
    ~PackagedProgram();

    /// Inside the program folder.
    QString Path(const QString& name) const { return folder_.filePath(name); }
    /// The paths of the files that fit the mask in that sub-folder, sorted.
    QStringList Files(const QString& folder, const QString& mask) const;
    /// By its alias.
    DbfContent Table(const QString& table) const;

    /// Returns at once.
    void Start();
    /// Ends it as a crash would.
    void Kill();
    /// Waits for the end; -1 after a crash.
    int ExitCode();

    // Each of these ends on the main window, with a new transaction.

    /// From the empty folder: the tables, their indexes, and the administrator's first login, which sets
    /// kPassword.
    void FirstStart();
    /// Waits for the index window that a start opens, builds every index, closes it and waits for the login
    /// window.
    void BuildIndexes();
    /// Waits for the login window.
    void LogIn(const QString& name = "admin", const QString& password = kPassword);
    /// Today's rates of a foreign currency.
    void EnterRates(const QString& code, const QString& buying, const QString& selling);
    /// Saves the lines on the counter and waits for the receipt. `paid` goes into the payment window; empty
    /// for a sale that has none.
    void Save(const QString& paid = {});

    /// Opens the main menu and presses these keys in it.
    void Menu(const QString& keys);
    /// Confirms the exit question, and gives the exit code.
    int Exit();

    VirtualDesktop desktop;

private:
    NoPrinters no_printers_;
    QTemporaryDir folder_;
    QProcess process_;
};
