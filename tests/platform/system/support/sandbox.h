#pragma once

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

#include "platform/system/seam.h"
#include "platform/system/settings_store.h"

/// While it lives, the program folder is a new empty folder and the settings store a private one.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// The program folder, or `name` inside it.
    QString Path(const QString& name = {}) const;

    // These go past the file seam, so they see and set what is really on the disk.
    /// Makes the folders on the way, and returns the file's path.
    QString Write(const QString& name, const QByteArray& content) const;
    /// Fails the test when there is no such file.
    QByteArray Read(const QString& name) const;
    /// Sets the file's modification time, even while another program holds it open alone.
    bool SetModified(const QString& name, const QDateTime& time) const;
#ifdef Q_OS_WIN
    /// Holds the file open until the result goes, as a virus scanner does: sharing everything, its
    /// deletion too. Empty when it cannot be opened.
    std::shared_ptr<void> HoldSharingDeletion(const QString& path) const;
#endif
    /// The sorted names of everything directly inside the folder.
    QStringList Names(const QString& folder = {}) const;

private:
    QString OnDisk(const QString& name) const;

    QTemporaryDir root_;
    QString name_; ///< of root_, as the test knows it
    QString previous_folder_;
    sys::SettingsFile settings_;
    Seam<sys::SettingsStore> seam_{settings_};
};
