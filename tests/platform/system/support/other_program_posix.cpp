#include "tests/platform/system/support/other_program.h"

#include <cerrno>
#include <optional>

#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/system/seam.h"

namespace {

/// Refuses what would need the held file alone, as Windows refuses it beside another program's hold.
class HeldFile final : public sys::FileSystem {
public:
    explicit HeldFile(const QString& path) : path_(path) {}

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        if (Held(path))
            return Refusal("open", path);
        return real_.Open(path, mode);
    }
    Result<sys::FileInfo> Info(const QString& path) override { return real_.Info(path); }
    Result<std::vector<sys::FileInfo>> List(const QString& folder) override { return real_.List(folder); }
    Status Remove(const QString& path) override {
        return Held(path) ? Refusal("delete", path) : real_.Remove(path);
    }
    Status Rename(const QString& from, const QString& to) override {
        if (Held(from))
            return Refusal("rename", from);
        return Held(to) ? Refusal("replace", to) : real_.Rename(from, to);
    }
    Status RenameNew(const QString& from, const QString& to) override {
        return Held(from) ? Refusal("rename", from) : real_.RenameNew(from, to);
    }
    Status MakeFolder(const QString& path) override { return real_.MakeFolder(path); }
    Status RemoveFolder(const QString& path) override { return real_.RemoveFolder(path); }
    Status SyncFolder(const QString& folder) override { return real_.SyncFolder(folder); }
    Result<sys::DiskSpace> Space(const QString& path) override { return real_.Space(path); }
    bool RemovesAtOnce(const QString& folder) override { return real_.RemovesAtOnce(folder); }

private:
    bool Held(const QString& path) const { return sys::IsSameFile(path, path_); }

    Failure Refusal(const char* verb, const QString& path) const {
        Failure failure = sys::OsFailure(verb, path, EWOULDBLOCK);
        failure.byAnotherProgram = true;
        return failure;
    }

    QString path_;
    sys::FileSystem& real_ = sys::Disk();
};

} // namespace

struct OtherProgramsHold::Hold {
    std::optional<HeldFile> disk;
    std::optional<Seam<sys::FileSystem>> seam;
};

OtherProgramsHold::OtherProgramsHold(const QString& path) : hold_(new Hold) {
    hold_->disk.emplace(path);
    hold_->seam.emplace(*hold_->disk);
}

OtherProgramsHold::~OtherProgramsHold() = default;

void OtherProgramsHold::Release() {
    hold_->seam.reset();
}
