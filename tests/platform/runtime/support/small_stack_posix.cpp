#include "small_stack.h"

#include <QThread>
#include <memory>

void RunOnSmallStack(std::size_t bytes, const std::function<void()>& work) {
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->setStackSize(uint(bytes));
    thread->start();
    thread->wait();
}
