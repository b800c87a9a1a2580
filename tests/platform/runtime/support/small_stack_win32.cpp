#include <windows.h>

#include "small_stack.h"

// QThread hands its stack size to Windows as the memory committed at first; the stack then grows to the
// program's default reservation. Only a reservation of that size bounds it. Wine reserves 1 MiB whatever is
// asked, so there only Windows itself holds a thread to less.
void RunOnSmallStack(std::size_t bytes, const std::function<void()>& work) {
    const auto run = [](void* work) -> DWORD {
        (*static_cast<const std::function<void()>*>(work))();
        return 0;
    };
    HANDLE thread = CreateThread(nullptr, bytes, run, const_cast<std::function<void()>*>(&work),
                                 STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
