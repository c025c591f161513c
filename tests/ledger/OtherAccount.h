// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace nivlo::testing {

// Runs the second client of the library tests under another account,
// "nobody", for the tests where two users are the point. Only root can; the
// client and the project's libraries it loads are copied into a folder that
// account may read, since the build may lie in a folder only its owner enters.
class OtherAccount
{
public:
    // The account, or nothing with the reason why not.
    static std::optional<OtherAccount> nobody(QString *whyNot);

    // What starts a program as that account, and the copy of the client.
    const QStringList &launcher() const { return m_launcher; }
    const QString &client() const { return m_client; }

    // Makes a folder that the account and this process both write, as an
    // office shares one: group-writable, of the account's group, new files
    // taking that group.
    static void shareFolder(const QString &folder);
    // Gives a library file (and what SQLite keeps beside it) to the folder's group.
    static void shareFile(const QString &file);

private:
    OtherAccount() = default;

    std::shared_ptr<QTemporaryDir> m_programs;
    QStringList m_launcher;
    QString m_client;
};

}  // namespace nivlo::testing
