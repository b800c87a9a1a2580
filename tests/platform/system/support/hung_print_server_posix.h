#pragma once

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <csignal>

#include "tests/platform/system/support/run_program.h"

/// While it lives, the print server of this process's PrivateCups takes connections and answers none, as a
/// server that hangs.
class HungPrintServer {
public:
    HungPrintServer()
        : server_(
              OutputOf("pgrep", {"-P", QString::number(QCoreApplication::applicationPid()), "-x", "cupsd"})
                  .trimmed()
                  .toInt()) {
        // Never the whole process group, which a pid of 0 would stop.
        EXPECT_GT(server_, 0);
        if (server_ > 0) {
            EXPECT_EQ(::kill(server_, SIGSTOP), 0);
        }
    }
    ~HungPrintServer() {
        if (server_ > 0)
            ::kill(server_, SIGCONT);
    }
    HungPrintServer(const HungPrintServer&) = delete;
    HungPrintServer& operator=(const HungPrintServer&) = delete;

private:
    const pid_t server_;
};
