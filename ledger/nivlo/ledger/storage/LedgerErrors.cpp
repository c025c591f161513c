// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/LedgerErrors.h"

#include "nivlo/ledger/storage/LineBreaks.h"
#include "nivlo/automation/Error.h"

#include <QCoreApplication>

namespace nivlo::ledger::storage {

// Turns failures into thrown errors that carry a number and a message for the user, and tells
// refused writes from other errors by number. The functions for particular failures pick a number
// and translated texts and pass them to raiseLibraryError(), which puts the location into the
// first line, has libraryMessage() join the lines and throws through raiseLedgerError(). Location
// and detail go through shownText() on the way, so that neither adds lines of its own.
void raiseLedgerError(qint32 number, const QString &message)
{
    throw automation::Error(number, QStringLiteral("Library"), message);
}

QString libraryMessage(const QString &happened, const QString &whatToDo, const QString &detail)
{
    QString message = happened + u'\n' + whatToDo;
    // Without a detail the message ends after its second line.
    if (!detail.isEmpty())
        message +=
            u'\n' + QCoreApplication::translate("ledger", "详细信息：%1").arg(shownText(detail));
    return message;
}

QString shownText(const QString &text)
{
    return holdsLineBreak(text) ? escapedLine(text) : text;
}

QString shownLocation(const QString &location)
{
    QString shown = location;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as unpaired.
        const bool pair =
            shown[i].isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate();
        // Steps over the second half of a pair, which would otherwise be taken for a lone
        // surrogate. D83D DE00 stays as it is, while a DC80 on its own becomes U+FFFD.
        if (pair)
            ++i;
        else if (shown[i].isSurrogate())
            shown[i] = QChar::ReplacementCharacter;
    }
    return shownText(shown);
}

void raiseLibraryError(qint32 number,
                       const QString &happened,
                       const QString &location,
                       const QString &whatToDo,
                       const QString &detail)
{
    // The location is made showable before it replaces %1. The detail is passed on as it came,
    // because libraryMessage() applies shownText() to it.
    raiseLedgerError(number,
                     libraryMessage(happened.arg(shownLocation(location)), whatToDo, detail));
}

void raiseNoLibrary(const QString &location, const QString &detail)
{
    raiseLibraryError(LedgerError::kNoLibrary,
                      QCoreApplication::translate("ledger", "没有找到摘要库 %1"), location,
                      QCoreApplication::translate("ledger", "请检查摘要库的位置是否正确"), detail);
}

void raiseNotALibrary(const QString &location, const QString &detail)
{
    raiseLibraryError(LedgerError::kNotALibrary,
                      QCoreApplication::translate("ledger", "%1 不是摘要库"), location,
                      QCoreApplication::translate(
                          "ledger", "请检查摘要库的位置是否正确；这个位置上的内容没有被改动"),
                      detail);
}

void raiseLibraryExists(const QString &location)
{
    raiseLibraryError(
        LedgerError::kLibraryExists,
        QCoreApplication::translate("ledger", "%1 已经存在，没有新建摘要库"), location,
        QCoreApplication::translate("ledger", "请换一个位置，或者直接打开已有的摘要库"), QString());
}

void raiseLibraryReadOnly(const QString &location)
{
    raiseLibraryError(
        LedgerError::kLibraryReadOnly,
        QCoreApplication::translate("ledger", "摘要库 %1 是只读的，不能保存修改"), location,
        QCoreApplication::translate("ledger", "如需修改，请让管理员给您这个摘要库的写入权限"),
        QString());
}

void raiseLibraryFailure(const QString &location, const QString &detail)
{
    raiseLibraryError(
        LedgerError::kDatabaseFailure, QCoreApplication::translate("ledger", "摘要库 %1 操作失败"),
        location, QCoreApplication::translate("ledger", "请稍后重试；如果问题一直存在，请联系管理员"),
        detail);
}

bool isRefusedWrite(qint32 number)
{
    // Covers 32001 to 32019; kBadSortField, 32020, is the first number outside. A number added
    // within the range counts as a refused write without a change here.
    const bool checkOfTheData =
        number >= LedgerError::kCodeMissing && number < LedgerError::kBadSortField;
    // Covers 32061 to 32067 without 32062 and 32063, which report that a change or batch does not
    // exist.
    const bool refusedRestore =
        number >= LedgerError::kBadRetention && number <= LedgerError::kChangedSinceBatch &&
        number != LedgerError::kNoSuchChange && number != LedgerError::kNoSuchBatch;
    // These are named one by one because numbers near them are no refused writes:
    // kLibraryReadOnly, 32037, counts, but kWaitTimedOut, 32036, does not.
    return checkOfTheData || refusedRestore || number == LedgerError::kLibraryReadOnly ||
           number == LedgerError::kLibraryExists || number == LedgerError::kClaimLost ||
           number == LedgerError::kUnreadableFile || number == LedgerError::kTaskConflict ||
           number == LedgerError::kFileWriteFailed || number == LedgerError::kFileTooLarge ||
           number == LedgerError::kExportRefused;
}

}  // namespace nivlo::ledger::storage
