// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/interchange/OutputDevice.h"

#include <QString>

#include <memory>

namespace nivlo::ledger::interchange {

// A file written anew that takes the place of the target in one step, so
// that the target is either what it was or the whole new file, whatever
// fails on the way (a full disk, a file size limit, a power cut). The new
// file is made in a folder of its own beside the target, which only this
// user may enter; commit() flushes it to the disk, gives it the target's
// permissions (or those of a new file), renames it over the target and
// flushes the folder. What fails raises LedgerError::kFileWriteFailed with
// the system's reason, and anything not committed is removed.
class FileReplacement
{
public:
    // The target as exportTarget() gives it: no link.
    explicit FileReplacement(const QString &target);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // The new file, open for writing; a write that fails raises (writeAll()).
    QIODevice &device() { return *m_device; }
    // The new file's path, for a writer that opens the file by name itself
    // (after device() is no longer used), and its folder for the writer's
    // own temporary files.
    const QString &path() const { return m_path; }
    const QString &folder() const { return m_folder; }

    void commit();

private:
    [[noreturn]] void fail(int error) const;

    QString m_target;
    QString m_folder;
    QString m_path;
    int m_fd = -1;
    std::unique_ptr<DescriptorDevice> m_device;
    bool m_committed = false;
};

}  // namespace nivlo::ledger::interchange
