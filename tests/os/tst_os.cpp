// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/ComputerName.h"
#include "nivlo/os/ProcessId.h"

#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace nivlo;

namespace {

// Compares the process id and the computer name that nivlo::os reports with those from the system,
// including the id in a forked child.
TEST(ProcessId, isTheCallersAlsoInAForkedChild)
{
    EXPECT_EQ(os::currentProcessId(), qint32(::getpid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit() keeps the child from running further tests; its exit status carries the verdict to
    // the parent.
    if (child == 0)
        ::_exit(os::currentProcessId() == qint32(::getpid()) ? 0 : 1);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child saw its parent's process id";
}

TEST(ComputerName, isTheHostNameWhenItFitsTheBuffer)
{
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    const std::optional<QString> name = os::computerName();
    // Measured in local 8-bit bytes; a name exactly as long as the buffer already counts as too
    // long.
    if (host.size() < os::kComputerNameBufferSize) {
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(name->toLocal8Bit(), host);
    } else {
        EXPECT_FALSE(name.has_value());
    }
}

}  // namespace
