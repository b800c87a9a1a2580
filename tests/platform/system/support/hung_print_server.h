#pragma once

#include <memory>

/// While it lives, the printers of this process's PrivateCups take requests and answer none, as those of a
/// print server that hangs. On Linux the server itself stops. On Windows the program's own calls that open
/// a printer or read its details wait, and fail once this is gone; the system's printing is not held.
class HungPrintServer {
public:
    HungPrintServer();
    ~HungPrintServer();
    HungPrintServer(const HungPrintServer&) = delete;
    HungPrintServer& operator=(const HungPrintServer&) = delete;

private:
    struct Hang;
    std::unique_ptr<Hang> hang_;
};
