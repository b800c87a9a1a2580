#include "tests/platform/system/support/other_program.h"

#include <cerrno>
#include <optional>

#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/native.h"
#include "platform/system/seam.h"
#include "tests/platform/system/support/forwarding_disk.h"

namespace {

/// Refuses what would need the held file alone, as Windows refuses it beside another program's hold.
class HeldFile final : public ForwardingDisk {
public:
    explicit HeldFile(const QString& path) : path_(path) {}

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        if (Held(path))
            return Refusal("open", path);
        return Inner().Open(path, mode);
    }
    Status Remove(const QString& path) override {
        return Held(path) ? Refusal("delete", path) : Inner().Remove(path);
    }
    Status Rename(const QString& from, const QString& to) override {
        if (Held(from))
            return Refusal("rename", from);
        return Held(to) ? Refusal("replace", to) : Inner().Rename(from, to);
    }
    Status RenameNew(const QString& from, const QString& to) override {
        return Held(from) ? Refusal("rename", from) : Inner().RenameNew(from, to);
    }

private:
    bool Held(const QString& path) const { return sys::IsSameFile(path, path_); }

    Failure Refusal(const char* verb, const QString& path) const {
        Failure failure = sys::OsFailure(verb, path, EWOULDBLOCK);
        failure.byAnotherProgram = true;
        return failure;
    }

    QString path_;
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
