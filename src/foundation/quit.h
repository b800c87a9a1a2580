#pragma once

#include <QString>
#include <functional>

/// The emergency exit: VONetCancelConnection, then the end of the process, without unwinding. Entered
/// again from within itself, it only ends the process.
[[noreturn]] void VOQuit();

/// VOQuit runs no destructors. While this lives, it runs `clean_up` once the tables are closed.
class [[nodiscard]] QuitCleanup {
public:
    explicit QuitCleanup(std::function<void()> clean_up);
    ~QuitCleanup();
    QuitCleanup(const QuitCleanup&) = delete;
    QuitCleanup& operator=(const QuitCleanup&) = delete;

private:
    std::function<void()> clean_up_;
};

/// Commits and closes every table, and releases the network drive unless another running copy uses it.
void VONetCancelConnection();

/// Notes the network drive (its mount point) to release at exit, and marks this copy as one of its
/// users. An empty name forgets both.
QString NetNeedCloseSet(const QString& drive);
