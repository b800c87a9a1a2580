#pragma once

#include <QStringList>

class QWidget;

/// Packs files of the data folder `folder` as they were at one moment, with the changes' journals of that
/// moment in the place of any that `files` names: no sale of another computer is in it half, and every
/// journal in it belongs with the tables beside it. The files are first copied into a snapshot folder of
/// the backup's own, then brought up to date there under a brief hold of the books, and the archive is
/// packed from that copy, so that the backup keeps no file of the books open while a change would remove
/// it. Fails with a box when the snapshot's disk has no room for the copy, naming the folder, or when the
/// books cannot be held. An older archive stays unless the new one is complete.
///
/// Fails too with a box that says no backup was made when the backup folder cannot be made, naming what
/// stands under its name, or when a folder stands under the archive's name or that of its packed copy. A
/// file under a journal's name that is no plain file, or larger than any journal, is left out, and a box
/// names it; the room needed counts the journals that are copied. A restore that runs or stopped on another
/// computer, seen at the first look or claimed while the backup copies, is told in one question whether to
/// try again, with nothing of the books held; Yes copies them anew. So is another program's hold of a file,
/// or another computer's step that has the books alone.
bool BackupBooks(QWidget* owner, const QString& archive, const QStringList& files, const QString& folder);

/// Removes the snapshot folders that a stopped backup left in the backup folder, with the unfinished
/// packings left there, and puts an archive that it packed whole in its place. A running backup's, on this
/// computer or another, stays; so does anything under a snapshot's name that is not a folder of the
/// program's own making, and nothing is reached through it.
void RemoveStoppedSnapshots();
