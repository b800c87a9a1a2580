#include <windows.h>

#include "tests/counter/support/virtual_desktop.h"

// The processes of a job that ends on its last handle's close end with this one.
void VirtualDesktop::StartWithTheTest(QProcess& process, const QString& program,
                                      const QStringList& arguments) {
    static const HANDLE job = [] {
        const HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof limits);
        return made;
    }();
    process.start(program, arguments);
    if (const HANDLE started =
            OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, false, process.processId())) {
        AssignProcessToJobObject(job, started);
        CloseHandle(started);
    }
}
