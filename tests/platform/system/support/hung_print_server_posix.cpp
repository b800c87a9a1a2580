#include "tests/platform/system/support/hung_print_server.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <csignal>

#include "tests/platform/system/support/run_program.h"

struct HungPrintServer::Hang {
    Hang()
        : server(OutputOf("pgrep", {"-P", QString::number(QCoreApplication::applicationPid()), "-x", "cupsd"})
                     .trimmed()
                     .toInt()) {
        // Never the whole process group, which a pid of 0 would stop.
        EXPECT_GT(server, 0);
        if (server > 0) {
            EXPECT_EQ(::kill(server, SIGSTOP), 0);
        }
    }
    ~Hang() {
        if (server > 0)
            ::kill(server, SIGCONT);
    }

    const pid_t server;
};

HungPrintServer::HungPrintServer() : hang_(std::make_unique<Hang>()) {}

HungPrintServer::~HungPrintServer() = default;
