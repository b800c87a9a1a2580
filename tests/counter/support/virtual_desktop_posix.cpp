#include <sys/prctl.h>
#include <csignal>

#include "tests/counter/support/virtual_desktop.h"

void VirtualDesktop::StartWithTheTest(QProcess& process, const QString& program,
                                      const QStringList& arguments) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
}
