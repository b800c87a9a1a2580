#include "maintenance/zip_job.h"

#include <QSet>

#include "foundation/error_handler.h"
#include "foundation/file_operations.h"
#include "foundation/language.h"
#include "foundation/user_interface.h"
#include "maintenance/backup_files.h"
#include "platform/runtime/text.h"
#include "platform/system/files.h"

namespace {

constexpr int kNoError = 0;
constexpr int kError = 1;

int Percent(qint64 part, qint64 whole) {
    return whole > 0 ? int(std::min(part, whole) * 100 / whole) : 100;
}

qint64 KilobytesRoundedUp(qint64 bytes) {
    return (bytes + 1023) / 1024;
}

} // namespace

bool ZipJob::StartCompress() {
    if (aFiles.isEmpty()) {
        BoxError(box_owner_, "No file to compress!");
        return false;
    }
    QStringList paths;
    for (const QString& name : aFiles)
        paths << sys::JoinPath(cFilesPath, name);
    if (!CheckCount(MeasureFiles(paths), "Failed creating ZIP file, require %1 files, but %2 added !") ||
        !OpenLog(sys::ProgramFolder(), "Compress.Log"))
        return false;

    // Packed under a name of its own and then put in place, so that an archive that cannot be replaced
    // costs nothing that was packed.
    const QString packed = PackedArchivePath(archive_);
    Status done;
    do {
        files_reported_ = bytes_done_ = 0;
        done = sys::WriteArchive(packed, paths, Options());
    } while (!done && AskAgain(done.Error(), Tr("arsip baru tidak dibuat, yang lama tetap ada.",
                                                "no new archive is written; an older one stays as it was.")));
    if (done) {
        while (!(done = sys::Disk().Rename(packed, archive_))) {
            const Failure& failure = done.Error();
            const QString text = "System failed to delete old ZIP file !\r\n" + NamedFailure(failure);
            const QString kept = Tr("yang sudah dikemas disimpan di ", "what was packed is kept in ") +
                                 sys::Shown(packed) + ".";
            if (!AskToTryAgain(box_owner_, text, failure, kept)) {
                Cancel();
                return Finish(done);
            }
        }
        done = sys::Disk().SyncFolder(sys::FolderOf(archive_));
    }
    return Finish(done);
}

bool ZipJob::AskAgain(const Failure& failure, const QString& if_not) {
    if (failure.kind != Failure::InUse || cancelled_)
        return false;
    const QString message = AllTrim(StripJunkFrStr(failure.text));
    Log(message);
    if (AskToTryAgain(box_owner_, "Error ..., " + message, failure, if_not))
        return true;
    Cancel(); // told already
    return false;
}

bool ZipJob::StartUncompress() {
    const auto members = sys::ListArchive(archive_);
    if (!members)
        return Finish(members.Error());
    const QSet<QString> held(members->begin(), members->end());
    const auto found =
        std::ranges::count_if(aFiles, [&](const QString& name) { return held.contains(name); });
    if (!CheckCount(found, "Failed uncompress ZIP file, require %1 files, but %2 extracted !") ||
        !OpenLog(cFilesPath, "UnComp.Log"))
        return false;
    Status done;
    do {
        files_reported_ = bytes_done_ = 0;
        done = sys::ExtractArchive(archive_, aFiles, cFilesPath, Options());
    } while (!done && AskAgain(done.Error(), Tr("pekerjaan ini berhenti di sini.", "the work stops here.")));
    return Finish(done);
}

bool ZipJob::NewFile(const QString& name, qint64) {
    progress_.fileName = name.left(1).toUpper() + name.mid(1).toLower();
    progress_.filesPercent = Percent(++files_reported_, total_files_);
    return Changed();
}

bool ZipJob::UpdatePosition(qint64 bytes) {
    bytes_done_ += bytes;
    progress_.sizes = QString("Total Process Size: %1KB / %2KB")
                          .arg(KilobytesRoundedUp(bytes_done_))
                          .arg(KilobytesRoundedUp(total_bytes_));
    progress_.bytesPercent = Percent(bytes_done_, total_bytes_);
    return Changed();
}

void ZipJob::Log(const QString& message) {
    if (log_) // a log that cannot be written must not cost the backup
        std::ignore = log_->Write(log_->Size().ValueOr(0), message.toUtf8() + '\n');
}

bool ZipJob::Info(int error_code, const QString& message, const Failure* cause) {
    Log(message);
    progress_.info = message.toLower();
    ShowProgress();
    if (error_code > kNoError) {
        Cancel();
        BoxError(box_owner_, "Error ..., " + (cause ? WithWhatToDo(message, *cause) : message));
    }
    return cancelled_;
}

bool ZipJob::TotalFiles(qint64 count) {
    total_files_ = count;
    return cancelled_;
}

bool ZipJob::TotalSize(qint64 bytes) {
    total_bytes_ = bytes;
    return cancelled_;
}

bool ZipJob::CheckCount(qsizetype found, const QString& text) {
    if (found < aFiles.size())
        BoxError(box_owner_, text.arg(aFiles.size()).arg(found));
    return found == aFiles.size();
}

/// Shows each file's size, and returns how many of them exist.
qsizetype ZipJob::MeasureFiles(const QStringList& paths) {
    return std::ranges::count_if(paths, [&](const QString& path) {
        progress_.info =
            QString("Membaca file size: %1 (%2)").arg(sys::Shown(path), QString::number(VOFileSize(path)));
        ShowProgress();
        return VOFile(path);
    });
}

bool ZipJob::OpenLog(const QString& folder, const QString& name) {
    if (!lWriteLog)
        return true;
    const QString path = sys::JoinPath(folder, name);
    if (VOFile(path) && !sys::Disk().Remove(path)) {
        BoxError(box_owner_, "Error deleting file " + name + " !");
        return false;
    }
    auto log = sys::Disk().Open(path, {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::MustBeNew});
    if (!log) {
        BoxError(box_owner_, "Error creating file " + name + " !");
        return false;
    }
    log_ = std::move(*log);
    return true;
}

sys::ArchiveOptions ZipJob::Options() {
    return {[this](const sys::ArchiveReport& report) { return ZipCallback(*this, report); }, cPassword};
}

bool ZipJob::Finish(const Status& outcome) {
    if (!outcome && !cancelled_)
        Info(kError, AllTrim(StripJunkFrStr(outcome.Error().text)), &outcome.Error());
    log_.reset();
    return bool(outcome);
}

bool ZipJob::Changed() {
    ShowProgress();
    return cancelled_;
}

bool ZipCallback(ZipJob& job, const sys::ArchiveReport& report) {
    PumpEvents();
    switch (report.kind) {
        case sys::ArchiveReport::TotalFiles: return job.TotalFiles(report.number);
        case sys::ArchiveReport::TotalBytes: return job.TotalSize(report.number);
        case sys::ArchiveReport::NewFile: return job.NewFile(AllTrim(report.name), report.number);
        case sys::ArchiveReport::Bytes: return job.UpdatePosition(report.number);
        case sys::ArchiveReport::FileDone:
            return job.Info(kNoError, "Done: " + AllTrim(StripJunkFrStr(report.name)));
    }
    return false;
}

QString StripJunkFrStr(QString text) {
    for (int i = 0; i < 2 && (text.endsWith(u'\r') || text.endsWith(u'\n')); ++i)
        text.chop(1);
    return text;
}
