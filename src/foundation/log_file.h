#pragma once

#include <QString>

struct RuntimeError;

/// A text log for diagnosis. Its file is open only while something is written, and nothing is ever shown.
class LogFile {
public:
    /// The log is `name` with the extension ".log": in the program folder unless the name has a folder, and
    /// named after the program when it is empty. Without `append` an old log is kept under `backup_name`, or
    /// else as ".bak".
    explicit LogFile(const QString& name = {}, bool in_web_server_folder = false, bool append = true,
                     QString backup_name = {});

    /// Writes one line; true when anything was written.
    bool DebugMsg(const QString& text) const;
    /// Writes every field of the error, and the lines of its call stack if there is one.
    LogFile& DumpError(const RuntimeError& error, const QString& stack = {});

    /// The log's folder, without a trailing separator.
    QString LogPath() const;
    /// The program folder, with one.
    QString ServerPath() const { return server_path_; }

    QString FName, BackupName;
    /// False sends the lines to the debug output, as after a failure to create the file.
    bool Log2File = false;
    bool Append;

private:
    bool Write(const QString& lines) const;

    QString server_path_;
};

/// The version numbers of a library that the process has loaded. They stay as they are while it tells none.
class WinDLLVersion {
public:
    explicit WinDLLVersion(const QString& library) { DLL(library); }

    QString DLL() const { return cDLLName; }
    QString DLL(const QString& library);
    bool IsWinNT() const;

    QString cDLLName;
    quint32 MajorVersion = 0, MinorVersion = 0, Build = 0, PlatformID = 0;
};
