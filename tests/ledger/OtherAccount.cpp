// SPDX-License-Identifier: Apache-2.0
#include "tests/ledger/OtherAccount.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nivlo::testing {

namespace {

// Prepares the second client to run as the account nobody and shares library files with that
// account. nobody() checks for root and for the account, copies the client and its libraries to a
// temporary folder, then builds the launcher and tries it once before handing the object out.
// shareFolder and shareFile give a folder or a library's files to the account's group; a missing
// account shows as group -1.
gid_t groupOfNobody()
{
    const passwd *account = getpwnam("nobody");
    return account ? account->pw_gid : gid_t(-1);
}

}  // namespace

std::optional<OtherAccount> OtherAccount::nobody(QString *whyNot)
{
    if (geteuid() != 0) {
        *whyNot = QStringLiteral("only root runs a client as another account");
        return std::nullopt;
    }
    if (groupOfNobody() == gid_t(-1)) {
        *whyNot = QStringLiteral("this machine has no account \"nobody\"");
        return std::nullopt;
    }
    OtherAccount account;
    // Shared, since a QTemporaryDir cannot be copied; the folder is removed with the last copy of
    // the account.
    account.m_programs = std::make_shared<QTemporaryDir>();
    const QString folder = account.m_programs->path();
    // QTemporaryDir gives access to its owner alone, so nobody could not enter without this.
    chmod(QFile::encodeName(folder).constData(), 0755);
    const QStringList files = QStringLiteral(NIVLO_SECOND_CLIENT_FILES).split(u'|');
    for (const QString &file : files)
        QFile::copy(file, folder + u'/' + QFileInfo(file).fileName());
    // The client must be the first entry of the list.
    account.m_client = folder + u'/' + QFileInfo(files.front()).fileName();
    // setpriv and env exec what they start, so that the client is the process
    // that the test kills.
    const passwd *nobody = getpwnam("nobody");
    account.m_launcher = {QStringLiteral("setpriv"),
                          QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                          QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                          QStringLiteral("--clear-groups"),
                          QStringLiteral("env"),
                          QStringLiteral("LD_LIBRARY_PATH=") + folder};
    // Run as nobody, test -x shows both that setpriv works and that the account can reach and
    // execute the copy.
    if (QProcess::execute(account.m_launcher.front(),
                          account.m_launcher.mid(1)
                              << QStringLiteral("test") << QStringLiteral("-x")
                              << account.m_client) != 0) {
        *whyNot = QStringLiteral("setpriv cannot start a program as nobody here");
        return std::nullopt;
    }
    return account;
}

void OtherAccount::shareFolder(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    (void)chown(name.constData(), 0, groupOfNobody());
    chmod(name.constData(), 02775);
}

void OtherAccount::shareFile(const QString &file)
{
    // SQLite's side files may not exist yet; for those both calls fail without effect.
    for (const char *suffix : {"", "-wal", "-shm"}) {
        const QByteArray name = QFile::encodeName(file) + suffix;
        (void)chown(name.constData(), 0, groupOfNobody());
        chmod(name.constData(), 0664);
    }
}

}  // namespace nivlo::testing
