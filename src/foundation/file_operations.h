#pragma once

#include <QString>

#include "foundation/language.h"

class QObject;

// Path texts. Both slashes separate.

/// The folder with a trailing separator; empty for a blank one.
QString VORetFullPath(const QString& folder);
QString VORetFileName(const QString& path);
/// With its trailing separator; empty when the path has none.
QString VORetFileDir(const QString& path);
/// The extension may come with or without its dot.
QString VOChangeExtFile(const QString& file, const QString& extension);

/// A folder is no file. Trailing blanks of the path do not count.
bool VOFile(const QString& path);
/// Of the first file that fits the name or mask; 0 when there is none.
qint64 VOFileSize(const QString& mask);

// Operations that tell the user why they failed. The Ex ones try again every half second, and end the
// program when the last try fails.

/// True when the file is gone, or never was there.
bool VOFErase(QObject* owner, const QString& file);
bool VOFEraseEx(QObject* owner, const QString& file, int tries);
/// Replaces an existing target, which stays as it was if the rename fails.
bool VOFRename(QObject* owner, const QString& source, const QString& target);
bool VOFRenameEx(QObject* owner, const QString& source, const QString& target, int tries);

// Where the file cannot be changed (another program holds it past a moment, or another copy of this one
// opened it since a look, or it is read-only), these ask whether to try again, naming the file and why;
// `step` names what asks ("Create Indexes"), and `if_not` says what No leaves. False on No, with nothing
// changed.

/// The steps that name themselves in those questions.
inline const Bilingual kStartStep = {"Start program", "The start"};
inline const QString kIndexBuildStep = "Create Indexes";
/// What No leaves at a start whose step the next start does again.
inline const Bilingual kEndsTriedAgain = {"program berhenti; start berikutnya mencoba lagi.",
                                          "the program ends, and its next start tries again."};

/// True when the file is gone, or never was there.
bool EraseOrAsk(QObject* owner, const QString& step, const QString& file, const QString& if_not);
/// Replaces an existing target.
bool RenameOrAsk(QObject* owner, const QString& step, const QString& source, const QString& target,
                 const QString& if_not);

/// The question that VOFCopy asks about an existing target.
bool AskOverwrite(QObject* owner, const QString& target);
/// Replaces an existing target only once the copy is complete. False for a copy onto itself.
/// `shell_copy` adds what VOSHCopy does.
bool VOFCopy(QObject* owner, const QString& source, const QString& target, bool shell_copy = false,
             bool ask_overwrite = false);

/// Copies as a file manager does: behind a progress note, making missing folders, asking nothing. The
/// source is a list of files or masks with zero characters between them. The target is a folder or,
/// for one file, its new path; with `several_targets`, a like list with one target for each source.
bool VOSHCopy(const QString& source, const QString& target, bool several_targets = false);
