// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/Storage.h"
#include "tests/ledger/LibraryFixture.h"
#include "tests/support/ProgramRun.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace nivlo::testing {

// Debian's python3 (with its openpyxl, a reader of workbooks that is not
// ours) running the script on the arguments.
ProgramRun runPython(const QString &script, const QStringList &arguments);

// Export and import as a user runs them: the nivlo program on a library of
// each back end, with files in a folder of the test's own.
class InterchangeTest : public LibraryTest
{
protected:
    // The program on the test's library, in simplified Chinese.
    ProgramRun nivlo(const QStringList &arguments, const ProgramSetup &setup = {});

    QString path(const QString &name) const { return m_files.filePath(name); }
    QString writeFile(const QString &name, const QByteArray &bytes);
    QByteArray fileBytes(const QString &name) const;

    const ledger::storage::StoragePtr &library();

    // The whole library with its ids, one line a group or explanation.
    std::vector<std::string> shownLibrary();
    // The explanation of that code, or one with id 0.
    ledger::storage::Explanation explanationOf(const QString &code);
    QString groupNameOf(qint32 id);

    // A library of odd texts: every odd text under a group with an odd name,
    // and an empty group beside it.
    void fillWithOddTexts();

    QTemporaryDir m_files;
    ledger::storage::StoragePtr m_library;
};

}  // namespace nivlo::testing
