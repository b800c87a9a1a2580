#include "platform/system/archive.h"

#include <QHash>
#include <QSet>
#include <deque>

#include "platform/system/archive_source.h"
#include "platform/system/files.h"

namespace sys {
namespace {

/// How much is unpacked at a time, and how much passes between two reports.
constexpr qint64 kChunk = 256 * 1024;
/// A self-extracting archive has up to this much before its first member.
constexpr qint64 kLongestLeadIn = 60'000;
constexpr QByteArrayView kMemberSignature = "PK\3\4";
// The kinds of entry in the attributes.
constexpr zip_uint32_t kUnixKindMask = 0170000, kUnixFile = 0100000, kDosFolder = 0x10;

/// Sends the reports, and turns a wish to stop into a failure.
class Reporter {
public:
    explicit Reporter(const ArchiveOptions& options) : options_(options) {}

    Status Totals(qint64 files, qint64 bytes) {
        VU_TRY(Send({ArchiveReport::TotalFiles, files}));
        return Send({ArchiveReport::TotalBytes, bytes});
    }

    /// Notes the next bytes of a member; a count of 0 ends it.
    Status Advance(const QString& name, qint64 size, qint64 count) {
        if (name == finished_)
            return {};
        if (std::exchange(current_, name) != name)
            VU_TRY(Send({ArchiveReport::NewFile, size, name}));
        unreported_ += count;
        if (unreported_ >= kChunk || count == 0)
            VU_TRY(Send({ArchiveReport::Bytes, std::exchange(unreported_, 0)}));
        if (count > 0)
            return {};
        finished_ = name;
        return Send({ArchiveReport::FileDone, size, name});
    }

private:
    Status Send(const ArchiveReport& report) const {
        return options_.report && options_.report(report) ? Failure{Failure::Invalid, "Stopped on request"}
                                                          : Status();
    }

    const ArchiveOptions& options_;
    QString current_, finished_;
    qint64 unreported_ = 0;
};

Status Pack(File& target, const std::vector<std::unique_ptr<File>>& files, const ArchiveOptions& options) {
    Reporter reporter(options);
    ArchiveSource sink(target);
    std::deque<ArchiveSource> sources;
    auto opened = sink.OpenArchive(ZIP_CREATE | ZIP_TRUNCATE);
    VU_TRY(opened);
    zip_t* archive = opened->get();

    const QByteArray password = options.password.toUtf8();
    qint64 total = 0;
    for (const auto& file : files) {
        const QString name = FileNameOf(file->Path());
        const qint64 size = file->Size().ValueOr(0);
        total += size;
        const auto index = sources.emplace_back(*file).AddTo(
            archive, name,
            [&reporter, name, size](qint64 count) { return reporter.Advance(name, size, count); });
        if (index < 0 || (!password.isEmpty() &&
                          zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password.data()) < 0))
            return sink.Explain(zip_get_error(archive));
    }
    VU_TRY(reporter.Totals(std::ssize(files), total));

    const bool closed = zip_close(archive) == 0;
    if (closed)
        std::ignore = opened->release();
    for (const ArchiveSource& source : sources)
        VU_TRY(source.Outcome());
    return closed ? sink.Outcome() : sink.Explain(zip_get_error(archive));
}

class Reader {
public:
    Status Open(const QString& path, const QString& password = {}) {
        auto file = Disk().Open(path, {});
        VU_TRY(file);
        file_ = std::move(*file);
        Status opened = OpenFrom(0);
        if (const qint64 start = opened ? 0 : FirstMemberStart(); start > 0)
            opened = OpenFrom(start);
        if (opened && !password.isEmpty())
            zip_set_default_password(zip_.get(), password.toUtf8().constData());
        return opened;
    }

    const QStringList& Names() const { return names_; }

    std::vector<ArchiveMember> Describe(qint64 head_size) const {
        std::vector<ArchiveMember> members;
        for (zip_uint64_t index = 0; index < zip_uint64_t(names_.size()); ++index) {
            ArchiveMember& member = members.emplace_back(names_[index], SizeAt(index), IsFileAt(index));
            member.isEncrypted = IsEncryptedAt(index);
            if (member.isFile && head_size > 0)
                member.head = HeadAt(index, std::min(head_size, member.size));
        }
        return members;
    }

    Status Check(const QStringList& members) {
        QSet<QString> bare_names;
        for (const QString& member : FilesAmong(members)) {
            const QString bare = FileNameOf(member).toUpper();
            if (bare == u"." || bare == u".." || bare_names.contains(bare))
                return Damaged("Unusable member name " + member);
            bare_names << bare;
            VU_TRY(Unpack(member, [](qint64, QByteArrayView) { return Status(); }));
        }
        return bare_names.isEmpty() ? Damaged("No file to extract") : Status();
    }

    Status Extract(const QStringList& members, const QString& folder, Reporter reporter) {
        const QStringList files = FilesAmong(members);
        qint64 total = 0;
        for (const QString& member : files)
            total += SizeAt(index_.value(member));
        VU_TRY(reporter.Totals(files.size(), total));

        for (const QString& member : files) {
            const qint64 size = SizeAt(index_.value(member));
            VU_TRY(ReplaceFile(JoinPath(folder, FileNameOf(member)), [&](File& file) {
                return Unpack(member, [&](qint64 offset, QByteArrayView bytes) -> Status {
                    VU_TRY(file.Write(offset, bytes));
                    return reporter.Advance(member, size, bytes.size());
                });
            }));
            VU_TRY(reporter.Advance(member, size, 0));
        }
        return {};
    }

private:
    /// Without the entries that stand for folders.
    static QStringList FilesAmong(QStringList members) {
        members.removeIf([](const QString& member) { return FileNameOf(member).isEmpty(); });
        return members;
    }

    Status OpenFrom(qint64 start) {
        auto opened = source_.emplace(*file_, start).OpenArchive(ZIP_RDONLY);
        VU_TRY(opened);
        zip_ = std::move(*opened);
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip_.get(), 0); ++i) {
            names_ << QString::fromUtf8(zip_get_name(zip_.get(), i, ZIP_FL_ENC_GUESS));
            if (!index_.contains(names_.last()))
                index_.insert(names_.last(), i);
        }
        return {};
    }

    qint64 FirstMemberStart() const {
        QByteArray head(kLongestLeadIn + kMemberSignature.size(), '\0');
        return file_->Read(0, head) ? head.indexOf(kMemberSignature) : -1;
    }

    qint64 SizeAt(zip_uint64_t index) const {
        zip_stat_t description = {};
        zip_stat_index(zip_.get(), index, 0, &description);
        return qint64(description.size);
    }

    bool IsEncryptedAt(zip_uint64_t index) const {
        zip_stat_t description = {};
        return zip_stat_index(zip_.get(), index, 0, &description) == 0 &&
               (description.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
               description.encryption_method != ZIP_EM_NONE;
    }

    /// Unix archivers keep the kind of entry in the upper half of the attributes; others mark folders.
    bool IsFileAt(zip_uint64_t index) const {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (FileNameOf(names_[index]).isEmpty() ||
            zip_file_get_external_attributes(zip_.get(), index, 0, &system, &attributes) < 0)
            return false;
        if (system != ZIP_OPSYS_UNIX)
            return (attributes & kDosFolder) == 0;
        const zip_uint32_t kind = (attributes >> 16) & kUnixKindMask;
        return kind == 0 || kind == kUnixFile;
    }

    QByteArray HeadAt(zip_uint64_t index, qint64 size) const {
        const std::unique_ptr<zip_file_t, ZipCloser> stream(zip_fopen_index(zip_.get(), index, 0));
        if (!stream)
            return {};
        QByteArray head(size, Qt::Uninitialized);
        for (qint64 done = 0; done < size;) {
            const qint64 count = zip_fread(stream.get(), head.data() + done, size - done);
            if (count <= 0)
                return {};
            done += count;
        }
        return head;
    }

    /// Hands over the member piece by piece, and never more than it declares. libzip tests its checksum
    /// at the end.
    Status Unpack(const QString& member, const std::function<Status(qint64 offset, QByteArrayView)>& take) {
        const auto found = index_.constFind(member);
        if (found == index_.cend())
            return Failure{Failure::Missing, Shown(file_->Path()) + ": No member " + member, file_->Path()};
        if (!IsFileAt(*found))
            return Damaged(member + " is not a plain file");
        const std::unique_ptr<zip_file_t, ZipCloser> stream(zip_fopen_index(zip_.get(), *found, 0));
        if (!stream)
            return source_->Explain(zip_get_error(zip_.get()));
        const qint64 size = SizeAt(*found);
        std::vector<char> chunk(kChunk);
        for (qint64 offset = 0;;) {
            const qint64 count = zip_fread(stream.get(), chunk.data(), chunk.size());
            if (count < 0)
                return source_->Explain(zip_file_get_error(stream.get()));
            if ((count == 0 && offset != size) || offset + count > size)
                return Damaged("Wrong size of " + member);
            if (count == 0)
                return {};
            VU_TRY(take(offset, QByteArrayView(chunk.data(), count)));
            offset += count;
        }
    }

    Failure Damaged(const QString& why) const {
        return {Failure::Damaged, Shown(file_->Path()) + ": " + why, file_->Path()};
    }

    std::unique_ptr<File> file_;
    std::optional<ArchiveSource> source_;
    Zip zip_;
    QStringList names_;
    /// Of the first member by each name.
    QHash<QString, zip_uint64_t> index_;
};

} // namespace

Status WriteArchive(const QString& path, const QStringList& files, const ArchiveOptions& options) {
    if (files.isEmpty())
        return Failure{Failure::Invalid, "No file to pack", path};
    std::vector<std::unique_ptr<File>> opened;
    for (const QString& name : files) {
        auto file = Disk().Open(name, {});
        VU_TRY(file);
        opened.push_back(std::move(*file));
    }
    return ReplaceFile(path, [&](File& target) { return Pack(target, opened, options); });
}

Result<QStringList> ListArchive(const QString& path) {
    Reader reader;
    VU_TRY(reader.Open(path));
    return reader.Names();
}

Result<std::vector<ArchiveMember>> DescribeArchive(const QString& path, qint64 head_size) {
    Reader reader;
    VU_TRY(reader.Open(path));
    return reader.Describe(head_size);
}

Status CheckArchive(const QString& path, const QStringList& members, const QString& password) {
    Reader reader;
    VU_TRY(reader.Open(path, password));
    return reader.Check(members);
}

Status ExtractArchive(const QString& path, const QStringList& members, const QString& folder,
                      const ArchiveOptions& options) {
    Reader reader;
    VU_TRY(reader.Open(path, options.password));
    VU_TRY(reader.Check(members));
    return reader.Extract(members, folder, Reporter(options));
}

} // namespace sys
