#include "platform/system/archive_source.h"

#include "platform/system/files.h"

namespace sys {

Result<Zip> ArchiveSource::OpenArchive(int flags) {
    zip_error_t error = {};
    zip_source_t* source = zip_source_function_create(Dispatch, this, &error);
    if (Zip archive{zip_open_from_source(source, flags, &error)})
        return archive;
    zip_source_free(source);
    const Failure failure = Explain(&error);
    zip_error_fini(&error);
    return failure;
}

zip_int64_t ArchiveSource::AddTo(zip_t* archive, const QString& name, Watcher watcher) {
    watcher_ = std::move(watcher);
    deflater_.emplace();
    zip_source_t* source = zip_source_function(archive, Dispatch, this);
    const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
        zip_source_free(source);
    return index;
}

Failure ArchiveSource::Explain(zip_error_t* error) const {
    if (!outcome_)
        return outcome_.Error();
    return {Failure::Damaged, QString("%1: %2").arg(Shown(file_.Path()), zip_error_strerror(error)),
            file_.Path()};
}

zip_int64_t ArchiveSource::Dispatch(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& source = *static_cast<ArchiveSource*>(self);
    const auto result = source.Run(command, {static_cast<char*>(data), length});
    if (result)
        return *result;
    source.outcome_ = result.Error();
    zip_error_set(&source.error_, ZIP_ER_CANCELLED, 0);
    return -1;
}

Result<qint64> ArchiveSource::Run(zip_source_cmd_t command, std::span<char> data) {
    switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return deflater_ ? ZIP_SOURCE_SUPPORTS_READABLE : ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT: return Describe(*reinterpret_cast<zip_stat_t*>(data.data()));
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_BEGIN_WRITE: return position_ = 0;
        case ZIP_SOURCE_READ: return deflater_ ? ReadDeflated(data) : Read(data);
        case ZIP_SOURCE_WRITE:
            VU_TRY(file_.Write(start_ + position_, data));
            position_ += std::ssize(data);
            return std::ssize(data);
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_SEEK_WRITE: return Seek(data);
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_TELL_WRITE: return position_;
        case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data.data(), data.size());
        default: // closing, committing and rolling back are for the file's owner
            return 0;
    }
}

Result<qint64> ArchiveSource::Read(std::span<char> into) {
    const auto count = file_.Read(start_ + position_, into);
    VU_TRY(count);
    position_ += *count;
    if (watcher_)
        VU_TRY(watcher_(*count));
    return count;
}

Result<qint64> ArchiveSource::ReadDeflated(std::span<char> into) {
    if (unfetched_.isEmpty() && !deflater_->HasEnded()) {
        QByteArray batch(Deflater::kBatch, Qt::Uninitialized);
        const auto count = Read(batch);
        VU_TRY(count);
        auto deflated = deflater_->Deflate(QByteArrayView(batch).first(*count));
        VU_TRY(deflated);
        deflated_ = std::move(*deflated);
        unfetched_ = deflated_;
    }
    const qint64 count = std::min<qint64>(std::ssize(into), unfetched_.size());
    std::copy_n(unfetched_.data(), count, into.begin());
    unfetched_ = unfetched_.sliced(count);
    return count;
}

Result<qint64> ArchiveSource::Seek(std::span<char> arguments) {
    const auto size = file_.Size();
    VU_TRY(size);
    const qint64 target = zip_source_seek_compute_offset(position_, *size - start_, arguments.data(),
                                                         arguments.size(), &error_);
    if (target < 0)
        return -1; // libzip probes beyond the ends, so this is its own failure to judge
    position_ = target;
    return 0;
}

Result<qint64> ArchiveSource::Describe(zip_stat_t& description) const {
    const auto size = file_.Size();
    VU_TRY(size);
    const auto info = Disk().Info(file_.Path());
    VU_TRY(info);
    zip_stat_init(&description);
    description.valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    description.size = *size - start_;
    description.mtime = info->modified.toSecsSinceEpoch();
    if (deflater_) {
        description.valid |= ZIP_STAT_COMP_METHOD;
        description.comp_method = ZIP_CM_DEFLATE;
    }
    if (deflater_ && deflater_->HasEnded()) { // libzip asks once more after the data
        description.valid |= ZIP_STAT_CRC;
        description.size = deflater_->Size();
        description.crc = deflater_->Checksum();
    }
    return qint64{sizeof description};
}

} // namespace sys
