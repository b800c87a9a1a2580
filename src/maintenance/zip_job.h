#pragma once

#include <QStringList>

#include "platform/system/archive.h"
#include "platform/system/file_system.h"

class QObject;

/// What a progress window shows of a ZipJob.
struct ZipProgress {
    QString info, fileName, sizes;
    int filesPercent = 0, bytesPercent = 0;
};

/// One run of packing or unpacking. Every failure but a cancel is told to the user in an error box.
class ZipJob {
public:
    explicit ZipJob(QObject* box_owner = nullptr) : box_owner_(box_owner) {}
    virtual ~ZipJob() = default;

    /// The folder of the files that go in or come out.
    QString cFilesPath;
    /// The names of the files to pack, or of the members to unpack.
    QStringList aFiles;
    QString cPassword;
    /// Keeps the messages in "Compress.Log" in the program folder, or "UnComp.Log" among the files.
    bool lWriteLog = false;
    /// The archive.
    virtual void TargetFile(const QString& path) { archive_ = path; }

    /// An older archive stays unless the new one has all the files. A file in use, and an archive that
    /// cannot be replaced, ask whether to try again; what was packed is then kept beside the archive, its
    /// name ending in "-new".
    bool StartCompress();
    /// Writes nothing unless every listed member is there and intact. An empty list is a failure. A file
    /// in use asks whether to try again.
    bool StartUncompress();
    /// Stops the work at its next report.
    void Cancel() { cancelled_ = true; }

    // The reports. Each returns whether the work is to stop.
    bool NewFile(const QString& name, qint64 size);
    bool UpdatePosition(qint64 bytes);
    /// A code above 0 is an error, which is shown and stops the work. What the user can do about its
    /// `cause` goes on the box alone.
    bool Info(int error_code, const QString& message, const Failure* cause = nullptr);
    bool TotalFiles(qint64 count);
    bool TotalSize(qint64 bytes);

    const ZipProgress& Progress() const { return progress_; }

protected:
    /// Progress has changed.
    virtual void ShowProgress() {}

private:
    /// Says what is lacking unless `found` is all the listed files. `text` has places for both counts.
    bool CheckCount(qsizetype found, const QString& text);
    /// For a file in use, asks whether to try again, and says `if_not` of No, which cancels the job.
    bool AskAgain(const Failure& failure, const QString& if_not);
    void Log(const QString& message);
    qsizetype MeasureFiles(const QStringList& paths);
    bool OpenLog(const QString& folder, const QString& name);
    sys::ArchiveOptions Options();
    bool Finish(const Status& outcome);
    bool Changed();

    QObject* box_owner_;
    QString archive_;
    ZipProgress progress_;
    std::unique_ptr<sys::File> log_;
    bool cancelled_ = false;
    qint64 files_reported_ = 0, total_files_ = 0;
    qint64 bytes_done_ = 0, total_bytes_ = 0;
};

/// Lets the windows work, then hands the report to the job. True asks the work to stop.
bool ZipCallback(ZipJob& job, const sys::ArchiveReport& report);

/// Without up to two line-break characters at its end.
QString StripJunkFrStr(QString text);
