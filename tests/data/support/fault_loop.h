#pragma once

#include "data/exclusive_mode.h"
#include "data/shared_tables.h"
#include "foundation/globals.h"
#include "tests/data/support/office.h"

enum class Fault {
    OneWrite, ///< the write fails, and those after it work
    PowerCut, ///< nothing more is written, and what was not synced is lost
};

/// Runs `work` once for each of its writes, with a fault at that write. Before each run `prepare` makes the
/// files; after it, with the tables closed and the disk well again, `verify` looks at them.
inline void AtEveryFault(Office& office, const std::function<void()>& prepare,
                         const std::function<void()>& work, const std::function<void()>& verify,
                         std::initializer_list<Fault> faults = {Fault::OneWrite, Fault::PowerCut}) {
    for (const Fault fault : faults) {
        const bool power_cut = fault == Fault::PowerCut;
        for (int n = 1, struck = true; struck && !testing::Test::HasFailure(); ++n) {
            SCOPED_TRACE(testing::Message() << (power_cut ? "power cut" : "failure") << " at write " << n);
            prepare();
            power_cut ? office.disk.StopAt(n, FaultyDisk::Torn) : office.disk.FailAt(n, FaultyDisk::Torn);
            // Nobody is there to ask for another try.
            office.user.onBox = [&](const Box& box) {
                if ((power_cut && office.disk.HasStruck()) || box.kind == Box::Question)
                    throw ProgramEnded();
            };
            try {
                work();
            } catch (const ProgramEnded&) {
                EXPECT_TRUE(office.disk.HasStruck()) << qPrintable(office.user.LastText());
            }
            CloseAllDB();
            CloseCheckHandle();
            struck = office.disk.HasStruck();
            office.disk.Heal();
            if (power_cut)
                office.disk.CutPower();
            office.user.onBox = {};
            office.user.TakeTexts();
            GlobalErrorSet(false);
            verify();
        }
    }
}
