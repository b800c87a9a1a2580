#include "data/restore_claim.h"

#include <QRandomGenerator>

#include "foundation/boxes.h"
#include "foundation/language.h"
#include "foundation/system_info.h"
#include "platform/system/clock.h"
#include "platform/system/file_system.h"
#include "platform/system/files.h"
#include "platform/system/own_entries.h"

namespace {

const QString kMarkName = "RESTORE.RUN";
/// Where the starts and the steps that have the books alone keep a restore out.
const QString kKeptOutName = "RESTORE.LCK";
/// Held exclusively by the running restore, past the marker's text; in RESTORE.LCK, shared by what keeps a
/// restore out.
constexpr qint64 kClaimByte = qint64{1} << 40;
/// A marker is a few short lines; what is larger is no marker of ours.
constexpr qint64 kLargestMark = 4096;

/// The claim of this process's running restore: its own work is not kept out by it.
const RestoreClaim* own_claim = nullptr;

QByteArray Text(const RestoreMark& mark) {
    return QString("A restore of the books runs or stopped here: while this file is here, no computer works "
                   "with them.\ncomputer=%1\nsince=%2\ntoken=%3\nerasing=%4\n")
        .arg(mark.computer, mark.since, mark.token, mark.erasing ? "yes" : "no")
        .toUtf8();
}

RestoreMark Parse(const QByteArray& text) {
    RestoreMark mark;
    for (const QString& line : QString::fromUtf8(text).split(u'\n')) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (key == "computer")
            mark.computer = value;
        else if (key == "since")
            mark.since = value;
        else if (key == "token")
            mark.token = value;
        else if (key == "erasing")
            mark.erasing = value == "yes";
    }
    return mark;
}

/// Why the books of a folder with this marker are kept from other work; empty when they are not.
QString Refusal(const RestoreMark& mark) {
    if (mark.state == RestoreMark::Running)
        return Tr("Komputer lain sedang me-restore data: %1 (sejak %2).\nTunggu sampai restore selesai.",
                  "Another computer is restoring the books: %1 (since %2).\nWait until the restore is done.")
            .arg(mark.computer, mark.since);
    if (mark.state == RestoreMark::Stopped && mark.erasing)
        return Tr("Restore data di komputer %1 (%2) berhenti di tengah jalan.\nJalankan program di komputer "
                  "itu dulu: program itu mengembalikan data seperti sebelum restore.",
                  "A restore on the computer %1 (%2) stopped half way.\nStart the program on that computer "
                  "first: its start puts the books back as they were before the restore.")
            .arg(mark.computer, mark.since);
    return {};
}

Result<std::unique_ptr<sys::File>> OpenKeptOut(const QString& folder) {
    const QString path = sys::JoinPath(folder, kKeptOutName);
    const sys::OpenMode mode = {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::CreateIfMissing,
                                sys::Links::Refuse};
    auto file = sys::Disk().Open(path, mode);
    // Nobody holds what no open reaches: a link or a FIFO planted there goes, and a folder is named.
    if (!file && file.Error().kind != Failure::InUse && file.Error().kind != Failure::Missing) {
        VU_TRY(sys::MakeWayForOwnFile(path));
        file = sys::Disk().Open(path, mode);
    }
    return file;
}

/// What began before the marker was there and keeps a restore out ends first, within a lock's patience.
Status AwaitWorkBegunBefore(const QString& folder) {
    const auto file = OpenKeptOut(folder);
    VU_TRY(file);
    const Status alone = (*file)->Lock(kClaimByte, 1, sys::LockKind::Exclusive, sys::Wait::Yes);
    if (alone || alone.Error().kind != Failure::InUse || alone.Error().byAnotherProgram)
        return alone;
    return Failure{Failure::InUse,
                   Tr("Komputer lain sedang menjalankan program, atau memperbaiki, meng-index atau menghapus "
                      "data.\nTunggu sampai selesai.",
                      "Another computer is starting the program, or repairing, indexing or clearing the "
                      "books.\nWait until it is done."),
                   (*file)->Path()};
}

/// This copy of the program, as a marker names it.
QString ThisCopy() {
    return VOGetComputerName() + ", " + sys::Shown(sys::ProgramFolder());
}

} // namespace

bool IsOwnRestore(const RestoreMark& mark) {
    return mark.computer == ThisCopy();
}

QString RestoreMarkPath(const QString& folder) {
    return sys::JoinPath(folder, kMarkName);
}

Result<RestoreMark> ReadRestoreMark(const QString& folder) {
    const QString path = RestoreMarkPath(folder);
    // A restore makes its marker new, never through a link, and small: anything else under the name (a
    // link, a folder, a pipe, a large file) is none, and stops no start and no sale. A restore then names it.
    if (sys::KindOf(path) != sys::EntryKind::File)
        return RestoreMark{};
    auto file = sys::Disk().Open(path, {.links = sys::Links::Refuse});
    if (!file && file.Error().kind == Failure::Missing)
        return RestoreMark{};
    VU_TRY(file);
    const auto size = (*file)->Size();
    VU_TRY(size);
    if (*size > kLargestMark)
        return RestoreMark{};
    QByteArray text(*size, '\0');
    VU_TRY((*file)->Read(0, {text.data(), size_t(text.size())}));
    RestoreMark mark = Parse(text);
    const Status free = (*file)->Lock(kClaimByte, 1, sys::LockKind::Shared, sys::Wait::No);
    if (!free && free.Error().kind != Failure::InUse)
        return free.Error();
    mark.state = free ? RestoreMark::Stopped : RestoreMark::Running;
    if (free)
        std::ignore = (*file)->Unlock(kClaimByte, 1);
    return mark;
}

Status CheckNoRestore(const QString& folder) {
    if (own_claim)
        return {};
    const auto mark = ReadRestoreMark(folder);
    VU_TRY(mark);
    if (const QString refusal = Refusal(*mark); !refusal.isEmpty())
        return Failure{Failure::InUse, refusal, RestoreMarkPath(folder)};
    return {};
}

QString RefusalTitle(const Failure& refused) {
    // Anything but a restore's lock is what stands in the way of the books' files, as a folder planted there.
    return refused.kind == Failure::InUse ? Tr("Data sedang di-restore", "The books are being restored")
                                          : Tr("Data tidak dapat dibuka", "The books cannot be opened");
}

bool AskAgainBesideRestore(QObject* owner, const Failure& refused, const QString& if_not) {
    // A restore's refusal says what holds the books; anything else is named once, by its path.
    const QString path = sys::Shown(refused.path);
    const QString text = refused.kind == Failure::InUse || refused.text.contains(path)
                             ? refused.text
                             : path + "\n" + refused.text;
    return BoxAsk(owner, RefusalTitle(refused),
                  text + Tr("\n\nCoba lagi ? Jika tidak, ", "\n\nTry again ? If not, ") + if_not, Reply::Yes);
}

bool AllowedBesideRestore(QObject* owner, const QString& folder) {
    for (;;) {
        const Status allowed = CheckNoRestore(folder);
        if (allowed)
            return true;
        if (!AskAgainBesideRestore(owner, allowed.Error(),
                                   Tr("tidak ada yang disimpan.", "nothing is stored.")))
            return false;
    }
}

RestoreKeptOut::RestoreKeptOut(std::unique_ptr<sys::File> file) : file_(std::move(file)) {}

RestoreKeptOut::~RestoreKeptOut() = default;

Result<std::unique_ptr<RestoreKeptOut>> RestoreKeptOut::Take(const QString& folder) {
    auto file = OpenKeptOut(folder);
    if (!file && file.Error().kind == Failure::Missing && !sys::Disk().Info(folder))
        return std::unique_ptr<RestoreKeptOut>(new RestoreKeptOut(nullptr));
    VU_TRY(file);
    // A restore holds it exclusively only while it takes its claim.
    VU_TRY((*file)->Lock(kClaimByte, 1, sys::LockKind::Shared, sys::Wait::Yes));
    return std::unique_ptr<RestoreKeptOut>(new RestoreKeptOut(std::move(*file)));
}

std::unique_ptr<RestoreKeptOut> KeepRestoreOut(QObject* owner, const QString& folder, const QString& if_not) {
    for (;;) {
        auto kept = RestoreKeptOut::Take(folder);
        const Status allowed = kept ? CheckNoRestore(folder) : Status(kept.Error());
        if (allowed)
            return std::move(*kept);
        kept = nullptr;
        if (!AskAgainBesideRestore(owner, allowed.Error(), if_not))
            return nullptr;
    }
}

RestoreClaim::RestoreClaim(QString folder, std::unique_ptr<sys::File> file, RestoreMark mark)
    : folder_(std::move(folder)), file_(std::move(file)), mark_(std::move(mark)) {
    own_claim = this;
    box_guard_.emplace([this] { std::ignore = LetGo(); }, HeldThrough::OwnQuestions);
}

RestoreClaim::~RestoreClaim() {
    if (own_claim == this)
        own_claim = nullptr;
}

Result<std::unique_ptr<RestoreClaim>> RestoreClaim::Take(const QString& folder) {
    const QString path = RestoreMarkPath(folder);
    const sys::OpenMode mode = {sys::Access::ReadWrite, sys::Share::Shared, sys::Creation::MustBeNew,
                                sys::Links::Refuse};
    auto file = sys::Disk().Open(path, mode);
    if (!file && sys::Disk().Info(path)) {
        // One that stopped before it erased anything left the books as they were.
        const auto mark = ReadRestoreMark(folder);
        VU_TRY(mark);
        if (const QString refusal = Refusal(*mark); !refusal.isEmpty())
            return Failure{Failure::InUse, refusal, path};
        VU_TRY(DropStoppedRestoreMark(folder));
        file = sys::Disk().Open(path, mode);
    }
    VU_TRY(file);
    // Another copy may see the marker before the lock: its removal is refused while this File is open.
    VU_TRY((*file)->Lock(kClaimByte, 1, sys::LockKind::Exclusive, sys::Wait::No));
    RestoreMark mark;
    mark.state = RestoreMark::Running;
    mark.computer = ThisCopy();
    mark.since = sys::TheClock().Now().toString("dd/MM/yyyy HH:mm:ss");
    mark.token = QString::number(QRandomGenerator::global()->generate64(), 16);
    std::unique_ptr<RestoreClaim> claim(new RestoreClaim(folder, std::move(*file), std::move(mark)));
    VU_TRY(claim->WriteMark());
    // From here on what begins sees the marker.
    if (const Status alone = AwaitWorkBegunBefore(folder); !alone) {
        std::ignore = claim->Finish();
        return alone.Error();
    }
    return claim;
}

Status RestoreClaim::WriteMark() {
    const QByteArray text = Text(mark_);
    VU_TRY(file_->Resize(0));
    VU_TRY(file_->Write(0, text));
    VU_TRY(file_->Sync());
    return sys::Disk().SyncFolder(folder_);
}

Status RestoreClaim::MarkErasing() {
    mark_.erasing = true;
    return WriteMark();
}

Status RestoreClaim::MarkBooksInPlace() {
    mark_.erasing = false;
    return WriteMark();
}

Status RestoreClaim::Finish() {
    box_guard_.reset();
    if (!file_)
        return {}; // let go before a box
    // Seen between its closing and its removal, it must not keep anyone out.
    if (mark_.erasing)
        std::ignore = MarkBooksInPlace();
    return LetGo();
}

Status RestoreClaim::LetGo() {
    file_.reset();
    if (own_claim == this)
        own_claim = nullptr;
    return mark_.erasing ? Status() : DropStoppedRestoreMark(folder_);
}

Status DropStoppedRestoreMark(const QString& folder) {
    const Status removed = sys::Disk().Remove(RestoreMarkPath(folder));
    if (!removed && removed.Error().kind != Failure::Missing)
        return removed;
    return sys::Disk().SyncFolder(folder);
}
