// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <functional>

struct sqlite3_vfs;

namespace nivlo::testing {

// A SQLite VFS that passes everything to the platform's own VFS and counts
// the calls that change a file (write, truncate, sync). Installed as the
// default VFS for its lifetime, so the storage code under test opens its
// files through it unchanged. From a chosen call on it can make every such
// call fail with a given result (a full disk, a failing device), or run a
// hook at exactly that call (to kill the process there).
class FaultyVfs
{
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs &) = delete;
    FaultyVfs &operator=(const FaultyVfs &) = delete;

    // How many changing calls, and how many of them syncs, were made since the last reset.
    int changes() const;
    int syncs() const;
    void resetCount();

    // From the changing call numbered `call` (from 1, counted from the last
    // reset) on, every changing call fails with `result`.
    void failFrom(int call, int result);
    // Runs the hook just before the changing call numbered `call`.
    void atChange(int call, std::function<void()> hook);
    // Lets every call through again.
    void heal();

private:
    sqlite3_vfs *m_previousDefault;
};

}  // namespace nivlo::testing
