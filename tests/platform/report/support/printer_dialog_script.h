#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>

/// Runs `script` on the printer dialog once it is the modal window. The program's events may run before it
/// comes, while the print server is asked, so this looks again until it has come.
inline void WhenPrinterDialogOpens(std::function<void(QDialog&)> script,
                                   QDeadlineTimer patience = QDeadlineTimer(10'000)) {
    QTimer::singleShot(1, [script = std::move(script), patience]() mutable {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == "PrinterDialog" && dialog->isVisible())
            script(*dialog);
        else if (patience.hasExpired())
            ADD_FAILURE() << "The printer dialog did not open";
        else
            WhenPrinterDialogOpens(std::move(script), patience);
    });
}
