// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/ProcessId.h"

#include <atomic>

#include <pthread.h>
#include <unistd.h>

namespace nivlo::os {

namespace {

// Asking the kernel costs a system call on every property read, so the id is
// kept, and taken anew in the child after a fork.
std::atomic<qint32> g_processId{0};

void forgetProcessId()
{
    g_processId.store(0, std::memory_order_relaxed);
}

}  // namespace

qint32 currentProcessId()
{
    static const bool kForgottenInChildren = pthread_atfork(nullptr, nullptr, forgetProcessId) == 0;
    qint32 id = g_processId.load(std::memory_order_relaxed);
    if (id == 0 || !kForgottenInChildren) {
        id = qint32(::getpid());
        g_processId.store(id, std::memory_order_relaxed);
    }
    return id;
}

}  // namespace nivlo::os
