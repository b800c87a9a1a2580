#include <winsock2.h>
// After winsock2.h, which must come first.
#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "platform/system/file_system.h"
#include "platform/system/seam.h"
#include "tests/platform/system/support/second_process.h"

namespace {

/// A file of the copy's, which its end cuts off at once as the end of a process would close it.
class CopysFile final : public sys::File {
public:
    CopysFile(std::unique_ptr<sys::File> file, std::set<CopysFile*>& all, std::mutex& guard)
        : file_(std::move(file)), path_(file_->Path()), all_(all), guard_(guard) {
        const std::scoped_lock lock(guard_);
        all_.insert(this);
    }
    ~CopysFile() override {
        const std::scoped_lock lock(guard_);
        all_.erase(this);
    }

    /// Closes the file; whatever the copy does with it afterwards fails.
    void Cut() { file_.reset(); }

    const QString& Path() const override { return path_; }
    Result<qint64> Size() const override {
        return Call([&] { return file_->Size(); });
    }
    Result<qint64> Read(qint64 offset, std::span<char> into) const override {
        return Call([&] { return file_->Read(offset, into); });
    }
    Status Write(qint64 offset, QByteArrayView bytes) override {
        return Call([&] { return file_->Write(offset, bytes); });
    }
    Status Resize(qint64 size) override {
        return Call([&] { return file_->Resize(size); });
    }
    Status Sync() override {
        return Call([&] { return file_->Sync(); });
    }
    Status Lock(qint64 offset, qint64 length, sys::LockKind kind, sys::Wait wait) override {
        return Call([&] { return file_->Lock(offset, length, kind, wait); });
    }
    Status Unlock(qint64 offset, qint64 length) override {
        return Call([&] { return file_->Unlock(offset, length); });
    }

private:
    template <class Operation>
    auto Call(const Operation& call) const -> decltype(call()) {
        const std::scoped_lock lock(guard_);
        if (!file_)
            return Failure{Failure::Io, "The process has ended", path_};
        return call();
    }

    std::unique_ptr<sys::File> file_;
    QString path_;
    std::set<CopysFile*>& all_;
    std::mutex& guard_;
};

/// Passes everything on to the disk, and keeps the files that the copy's thread opens cuttable.
class CopysDisk final : public sys::FileSystem {
public:
    CopysDisk() : disk_(sys::Disk()) {}

    void Adopt(std::thread::id copy) { copy_ = copy; }
    /// Cuts off every file of the copy's, and refuses it anything more.
    void Kill() {
        const std::scoped_lock lock(guard_);
        killed_ = true;
        for (CopysFile* file : files_)
            file->Cut();
    }

    Result<std::unique_ptr<sys::File>> Open(const QString& path, sys::OpenMode mode) override {
        VU_TRY(Alive());
        auto file = disk_.Open(path, mode);
        if (!file || std::this_thread::get_id() != copy_)
            return file;
        return std::unique_ptr<sys::File>(std::make_unique<CopysFile>(std::move(*file), files_, guard_));
    }
    Result<sys::FileInfo> Info(const QString& path) override { return disk_.Info(path); }
    Result<std::vector<sys::FileInfo>> List(const QString& folder) override { return disk_.List(folder); }
    Status Remove(const QString& path) override { return Alive() ? disk_.Remove(path) : Alive(); }
    Status Rename(const QString& from, const QString& to) override {
        return Alive() ? disk_.Rename(from, to) : Alive();
    }
    Status MakeFolder(const QString& path) override { return Alive() ? disk_.MakeFolder(path) : Alive(); }
    Status RemoveFolder(const QString& path) override { return Alive() ? disk_.RemoveFolder(path) : Alive(); }
    Status SyncFolder(const QString& folder) override { return disk_.SyncFolder(folder); }
    Result<sys::DiskSpace> Space(const QString& path) override { return disk_.Space(path); }

private:
    Status Alive() {
        const std::scoped_lock lock(guard_);
        if (killed_ && std::this_thread::get_id() == copy_)
            return Failure{Failure::Io, "The process has ended"};
        return {};
    }

    sys::FileSystem& disk_;
    std::thread::id copy_;
    bool killed_ = false;
    std::set<CopysFile*> files_;
    std::mutex guard_;
};

/// Two connected ends of a loopback connection.
std::pair<SOCKET, SOCKET> SocketPair() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    EXPECT_TRUE(started);
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener, generic, size) == 0 && listen(listener, 1) == 0 &&
                getsockname(listener, generic, &size) == 0);
    const SOCKET one = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    EXPECT_EQ(connect(one, generic, size), 0);
    const SOCKET other = accept(listener, nullptr, nullptr);
    closesocket(listener);
    return {one, other};
}

/// Reports the failed checks of the copy's thread as the test's own, unless it was killed.
void Report(const testing::TestPartResultArray& results) {
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed())
            ADD_FAILURE_AT(result.file_name() ? result.file_name() : "", result.line_number())
                << "In the second process: " << result.message();
    }
}

} // namespace

struct SecondProcess::Copy {
    CopysDisk disk;
    Seam<sys::FileSystem> seam{disk};
    SOCKET theirs;
    Channel end{qintptr(theirs)};
    std::thread thread;
    bool failed = false;
    std::atomic<bool> killed = false;
};

bool Channel::SendAll(const char* bytes, qint64 size) {
    return send(SOCKET(socket_), bytes, int(size), 0) == size;
}

bool Channel::ReceiveAll(char* into, qint64 size) {
    return recv(SOCKET(socket_), into, int(size), MSG_WAITALL) == size;
}

SecondProcess::SecondProcess(const std::function<void(Channel&)>& body) {
    const auto [mine, theirs] = SocketPair();
    socket_ = qintptr(mine);
    copy_.reset(new Copy{.theirs = theirs});
    copy_->thread = std::thread([this, body] {
        Copy& copy = *copy_;
        copy.disk.Adopt(std::this_thread::get_id());
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter own(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            copy.end.Send("started");
            try {
                body(copy.end);
            } catch (...) {
                ADD_FAILURE() << "The second process threw an exception";
            }
        }
        copy.failed = results.size() > 0;
        if (!copy.killed)
            Report(results);
    });
    EXPECT_EQ(Receive(), "started");
}

SecondProcess::~SecondProcess() {
    EXPECT_TRUE(!copy_->thread.joinable() || Join()) << "The second process failed";
    closesocket(SOCKET(socket_));
}

bool SecondProcess::Join() {
    shutdown(SOCKET(socket_), SD_SEND);
    copy_->thread.join();
    closesocket(copy_->theirs);
    return !copy_->failed;
}

void SecondProcess::Kill() {
    copy_->killed = true;
    copy_->disk.Kill();
    Join();
}
