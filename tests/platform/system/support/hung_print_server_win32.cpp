#include "tests/platform/system/support/hung_print_server.h"

#include <condition_variable>
#include <mutex>

#include "platform/system/seam.h"
#include "platform/system/spooler_win32.h"

/// A call that has waited fails, so that it is the last of its job or check to come here: this lives until
/// then.
struct HungPrintServer::Hang : sys::SpoolerCalls {
    ~Hang() override {
        std::unique_lock lock(mutex);
        gone = true;
        changed.notify_all();
        changed.wait(lock, [&] { return waiting == 0; });
    }

    BOOL Open(wchar_t*, HANDLE*) override { return Wait(); }
    BOOL Get(HANDLE, BYTE*, DWORD, DWORD* needed) override {
        *needed = 0;
        return Wait();
    }

    BOOL Wait() {
        std::unique_lock lock(mutex);
        ++waiting;
        changed.wait(lock, [&] { return gone; });
        --waiting;
        changed.notify_all();
        SetLastError(ERROR_NOT_READY);
        return false;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool gone = false;
    const Seam<sys::SpoolerCalls> seam{*this};
};

HungPrintServer::HungPrintServer() : hang_(std::make_unique<Hang>()) {}

HungPrintServer::~HungPrintServer() = default;
