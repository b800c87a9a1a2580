#include "tests/platform/system/support/faulty_disk.h"

#include <gtest/gtest.h>
#include <QFile>

#include "platform/system/files.h"
#include "platform/system/native.h"

struct FaultyDisk::State {
    struct Faults {
        int first = 0, last = 0; ///< the numbers of the writes that fail
        Tear tear = Clean;
        std::optional<qint64> room;
        bool hasStruck = false;
    };
    /// How to take back one change of a file.
    struct Undo {
        qint64 size, offset;
        QByteArray bytes;
    };

    /// How to take back a file's creation, removal or rename.
    struct EntryUndo {
        QString folder;
        std::function<void()> undo;
    };

    int writes = 0;
    Faults faults;
    QHash<QString, std::vector<Undo>> unsynced;
    bool losesEntries = false;
    std::vector<EntryUndo> unsyncedEntries;

    /// The file's content as of its last Sync, if it exists.
    std::optional<QByteArray> SyncedContent(const QString& path) const {
        QFile file(path);
        if (!file.open(QFile::ReadOnly))
            return {};
        QByteArray content = file.readAll();
        const std::vector<Undo> changes = unsynced.value(path);
        for (auto undo = changes.rbegin(); undo != changes.rend(); ++undo) {
            content.resize(std::max(content.size(), undo->offset + undo->bytes.size()));
            content.replace(undo->offset, undo->bytes.size(), undo->bytes);
            content.resize(undo->size);
        }
        return content;
    }

    /// Notes how to take the entry of `path` back to what it is now, before it is changed.
    void RememberEntry(const QString& path) {
        if (!losesEntries)
            return;
        const QString resolved = sys::Resolve(path);
        unsyncedEntries.push_back({sys::FolderOf(resolved), [resolved, content = SyncedContent(resolved)] {
                                       QFile file(resolved);
                                       if (!content)
                                           file.remove();
                                       else if (file.open(QFile::WriteOnly | QFile::Truncate))
                                           file.write(*content);
                                   }});
    }

    Status CountWrite(const QString& path) {
        ++writes;
        return writes >= faults.first && writes <= faults.last ? Strike(path, EIO) : Status();
    }

    Status Strike(const QString& path, int code) {
        faults.hasStruck = true;
        return sys::OsFailure("write", path, code);
    }

    /// Takes up to `wanted` bytes of the room that is left.
    qint64 TakeRoom(qint64 wanted) {
        if (!faults.room || wanted <= 0)
            return wanted;
        const qint64 given = std::min(wanted, *faults.room);
        *faults.room -= given;
        return given;
    }
};

class FaultyDisk::FaultyFile final : public ForwardingFile {
public:
    FaultyFile(std::unique_ptr<File> real, std::shared_ptr<State> state)
        : ForwardingFile(std::move(real)), state_(std::move(state)) {}

    Status Write(qint64 offset, QByteArrayView bytes) override {
        if (const Status allowed = state_->CountWrite(Path()); !allowed) {
            if (state_->faults.tear == Torn && state_->writes == state_->faults.first)
                VU_TRY(Put(offset, bytes.first(bytes.size() / 2)));
            return allowed;
        }
        const qint64 growth = offset + bytes.size() - *Size();
        const qint64 lacking = growth - state_->TakeRoom(growth);
        VU_TRY(Put(offset, bytes.first(std::max<qint64>(0, bytes.size() - lacking))));
        return lacking > 0 ? state_->Strike(Path(), ENOSPC) : Status();
    }

    Status Resize(qint64 size) override {
        VU_TRY(state_->CountWrite(Path()));
        const qint64 growth = size - *Size();
        if (state_->TakeRoom(growth) < growth)
            return state_->Strike(Path(), ENOSPC);
        // No more than a test's real data: past that, a cut brings the bytes back as zeros, which is all
        // that a test's sparse file of a terabyte holds.
        constexpr qint64 kMostRemembered = qint64{64} << 20;
        Remember(size, std::min(kMostRemembered, std::max<qint64>(0, -growth)));
        return Inner().Resize(size);
    }

    /// Spares the tests the wait for the real disk.
    Status Sync() override {
        VU_TRY(state_->CountWrite(Path()));
        state_->unsynced.remove(Path());
        return {};
    }

private:
    Status Put(qint64 offset, QByteArrayView bytes) {
        Remember(offset, bytes.size());
        return Inner().Write(offset, bytes);
    }

    void Remember(qint64 offset, qint64 length) {
        QByteArray old(length, '\0');
        old.truncate(*Read(offset, old));
        state_->unsynced[Path()].push_back({*Size(), offset, old});
    }

    std::shared_ptr<State> state_;
};

FaultyDisk::FaultyDisk() : state_(std::make_shared<State>()) {}

void FaultyDisk::FailAt(int n, Tear tear) {
    state_->faults.first = state_->faults.last = state_->writes + n;
    state_->faults.tear = tear;
}

void FaultyDisk::StopAt(int n, Tear tear) {
    FailAt(n, tear);
    state_->faults.last = std::numeric_limits<int>::max();
}

void FaultyDisk::FullAfter(qint64 bytes) {
    state_->faults.room = bytes;
}

void FaultyDisk::Heal() {
    state_->faults = {};
}

void FaultyDisk::CutPower() {
    for (const auto& [path, changes] : state_->unsynced.asKeyValueRange()) {
        QFile file(path);
        if (!file.open(QFile::ReadWrite | QFile::ExistingOnly))
            continue;
        for (auto undo = changes.rbegin(); undo != changes.rend(); ++undo)
            EXPECT_TRUE(file.seek(undo->offset) && file.write(undo->bytes) >= 0 && file.resize(undo->size));
    }
    state_->unsynced.clear();
    for (auto entry = state_->unsyncedEntries.rbegin(); entry != state_->unsyncedEntries.rend(); ++entry)
        entry->undo();
    state_->unsyncedEntries.clear();
}

void FaultyDisk::LoseUnsyncedEntries() {
    state_->losesEntries = true;
}

bool FaultyDisk::HasStruck() const {
    return state_->faults.hasStruck;
}

int FaultyDisk::Writes() const {
    return state_->writes;
}

Result<std::unique_ptr<sys::File>> FaultyDisk::Open(const QString& path, sys::OpenMode mode) {
    const bool creates = mode.creation != sys::Creation::MustExist && !Inner().Info(path);
    if (creates || mode.creation == sys::Creation::Truncate)
        VU_TRY(state_->CountWrite(path));
    if (creates)
        state_->RememberEntry(path);
    auto file = Inner().Open(path, mode);
    VU_TRY(file);
    if (mode.creation == sys::Creation::Truncate)
        state_->unsynced.remove((*file)->Path());
    return std::make_unique<FaultyFile>(std::move(*file), state_);
}

Status FaultyDisk::Remove(const QString& path) {
    const QString resolved = sys::Resolve(path);
    VU_TRY(state_->CountWrite(path));
    state_->RememberEntry(path);
    VU_TRY(Inner().Remove(path));
    state_->unsynced.remove(resolved);
    return {};
}

Status FaultyDisk::Rename(const QString& from, const QString& to) {
    return Move(from, to, [&] { return Inner().Rename(from, to); });
}

Status FaultyDisk::RenameNew(const QString& from, const QString& to) {
    return Move(from, to, [&] { return Inner().RenameNew(from, to); });
}

Status FaultyDisk::Move(const QString& from, const QString& to, const std::function<Status()>& move) {
    const QString source = sys::Resolve(from);
    VU_TRY(state_->CountWrite(to));
    state_->RememberEntry(from);
    state_->RememberEntry(to);
    VU_TRY(move());
    const QString target = sys::Resolve(to);
    if (target != source)
        state_->unsynced.remove(target);
    for (const QString& path : state_->unsynced.keys()) {
        if (path == source || path.startsWith(source + u'/'))
            state_->unsynced.insert(target + path.mid(source.size()), state_->unsynced.take(path));
    }
    return {};
}

Status FaultyDisk::MakeFolder(const QString& path) {
    VU_TRY(state_->CountWrite(path));
    return Inner().MakeFolder(path);
}

Status FaultyDisk::RemoveFolder(const QString& path) {
    VU_TRY(state_->CountWrite(path));
    return Inner().RemoveFolder(path);
}

Status FaultyDisk::SyncFolder(const QString& folder) {
    VU_TRY(state_->CountWrite(folder));
    const QString resolved = sys::Resolve(folder);
    std::erase_if(state_->unsyncedEntries,
                  [&](const State::EntryUndo& entry) { return entry.folder == resolved; });
    return {};
}

Result<sys::DiskSpace> FaultyDisk::Space(const QString& path) {
    auto space = Inner().Space(path);
    if (space && state_->faults.room)
        space->free = *state_->faults.room;
    return space;
}
