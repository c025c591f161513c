// SPDX-License-Identifier: Apache-2.0
#include "tests/interchange/InterchangeTest.h"

#include "nivlo/ledger/storage/Libraries.h"
#include "tests/interchange/OddTexts.h"

#include <QFile>

namespace nivlo::testing {

using namespace ledger::storage;

// Lets a test drive the nivlo program or a Python script as a separate process, exchange files
// with it in a temporary folder, and inspect the library directly through the storage layer. The
// program and library() both use m_location, so what one changes the other can check. The global
// options go before the caller's arguments, which therefore start with the command, such as
// import.
ProgramRun InterchangeTest::nivlo(const QStringList &arguments, const ProgramSetup &setup)
{
    return runProgram(QStringLiteral(NIVLO_PROGRAM),
                      QStringList{QStringLiteral("--db"), m_location, QStringLiteral("--lang"),
                                  QStringLiteral("CHS")} +
                          arguments,
                      setup);
}

ProgramRun runPython(const QString &script, const QStringList &arguments)
{
    // With -c, Python puts the caller's first argument in sys.argv[1].
    return runProgram(QStringLiteral(NIVLO_PYTHON),
                      QStringList{QStringLiteral("-c"), script} + arguments);
}

QString InterchangeTest::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    // ASSERT cannot be used in a function that returns a value, so a failed open is reported and
    // the path still returned. An existing file is truncated, and the bytes are flushed when the
    // QFile is destroyed on return.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray InterchangeTest::fileBytes(const QString &name) const
{
    QFile file(path(name));
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const StoragePtr &InterchangeTest::library()
{
    // Opened at first use and then kept, so a test that needs the library open before running the
    // program must call this first.
    if (!m_library)
        m_library = openLibrary(m_location);
    return m_library;
}

std::vector<std::string> InterchangeTest::shownLibrary()
{
    const LibraryContent content = library()->content();
    std::vector<std::string> lines;
    for (const ExplanationGroup &group : content.groups)
        lines.push_back(QStringLiteral("G%1|%2").arg(group.id).arg(group.name).toStdString());
    // Explanation 7 with code 101, text abc, group 1 and collect 0 becomes 7|101|abc|1|0; the G in
    // front of group lines keeps the two kinds apart.
    for (const Explanation &e : content.explanations)
        lines.push_back(QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(e.id)
                            .arg(e.code, e.text)
                            .arg(e.groupId)
                            .arg(e.collect)
                            .toStdString());
    return lines;
}

Explanation InterchangeTest::explanationOf(const QString &code)
{
    for (const Explanation &e : library()->content().explanations)
        if (e.code == code)
            return e;
    return {};
}

QString InterchangeTest::groupNameOf(qint32 id)
{
    for (const ExplanationGroup &group : library()->groups())
        if (group.id == id)
            return group.name;
    // An unknown id gives a null string, which compares equal to an empty name.
    return {};
}

void InterchangeTest::fillWithOddTexts()
{
    const qint32 odd = library()->createGroup(QStringLiteral(" 收款, \"类\"; 100% "));
    library()->createGroup(QStringLiteral("空类"));
    int number = 0;
    // Braces evaluate left to right, so the number is raised before its parity is taken: C1 gets
    // collect 1, C2 gets 0.
    for (const QString &text : oddTexts())
        library()->createExplanation(
            {0, QStringLiteral(" C%1,\"").arg(++number), text, odd, qint16(number % 2)});
}

}  // namespace nivlo::testing
