// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/HostExport.h"

#include <QString>

namespace nivlo::ledger::storage {

// Error numbers that the reference host raises: 32000 to 32099. Checks of the
// data that a write would break, failures of the library itself, and refused
// operations of task control each have their own number, so that a caller can
// tell them apart without reading the message.
namespace LedgerError {
inline constexpr qint32 kCodeMissing = 32001;
inline constexpr qint32 kCodeTooLong = 32002;
inline constexpr qint32 kTextMissing = 32003;
inline constexpr qint32 kTextTooLong = 32004;
inline constexpr qint32 kDuplicateCode = 32005;
inline constexpr qint32 kGroupMissing = 32006;
inline constexpr qint32 kNoSuchGroup = 32007;
inline constexpr qint32 kExplanationGone = 32008;
inline constexpr qint32 kGroupNameMissing = 32010;
inline constexpr qint32 kDuplicateGroupName = 32011;
inline constexpr qint32 kGroupInUse = 32012;
inline constexpr qint32 kGroupGone = 32013;
inline constexpr qint32 kCodeInvalid = 32014;
inline constexpr qint32 kTextInvalid = 32015;
inline constexpr qint32 kGroupNameInvalid = 32016;
inline constexpr qint32 kCodeHasControlCharacter = 32017;
inline constexpr qint32 kTextHasControlCharacter = 32018;
inline constexpr qint32 kGroupNameHasControlCharacter = 32019;
inline constexpr qint32 kBadSortField = 32020;
inline constexpr qint32 kBadFilter = 32021;
inline constexpr qint32 kLibraryUnavailable = 32030;
inline constexpr qint32 kLibraryTooNew = 32031;
inline constexpr qint32 kDatabaseFailure = 32032;
inline constexpr qint32 kConnectionLost = 32033;
inline constexpr qint32 kNoLibrary = 32034;
inline constexpr qint32 kNotALibrary = 32035;
inline constexpr qint32 kWaitTimedOut = 32036;
inline constexpr qint32 kLibraryReadOnly = 32037;
inline constexpr qint32 kLibraryExists = 32038;
inline constexpr qint32 kForeignSchema = 32039;
inline constexpr qint32 kUnsupportedTaskOperation = 32040;
inline constexpr qint32 kNoSuchClaim = 32041;
inline constexpr qint32 kClaimLost = 32042;
inline constexpr qint32 kNameInvalid = 32046;
inline constexpr qint32 kUnreadableFile = 32050;
inline constexpr qint32 kFileUnusable = 32051;
inline constexpr qint32 kFileTooLarge = 32052;
inline constexpr qint32 kTaskConflict = 32053;
inline constexpr qint32 kExportRefused = 32054;
inline constexpr qint32 kFileWriteFailed = 32055;
// A change or delete made from what the user saw, of a record changed since.
inline constexpr qint32 kChangedMeanwhile = 32060;
// The history and its restores.
inline constexpr qint32 kBadRetention = 32061;
inline constexpr qint32 kNoSuchChange = 32062;
inline constexpr qint32 kNoSuchBatch = 32063;
inline constexpr qint32 kRestoreCodeTaken = 32064;
inline constexpr qint32 kRestoreNameTaken = 32065;
inline constexpr qint32 kRestoreGroupGone = 32066;
inline constexpr qint32 kChangedSinceBatch = 32067;
}  // namespace LedgerError

// Raises an automation::Error with the number and an already translated
// message (QCoreApplication::translate("ledger", ...)) from the source
// "Library"; a late-bound member it leaves takes that member's source
// (automation::asMember), so only the host's own calls report "Library".
[[noreturn]] NIVLO_HOST_EXPORT void raiseLedgerError(qint32 number, const QString &message);

// The message of a failure of the library itself: what happened, naming the
// library, on the first line; what the user can do on the second; and the
// technical detail (the database's own words), when there is one, on a line
// of its own, as shownText() shows it. All three already translated.
NIVLO_HOST_EXPORT QString libraryMessage(const QString &happened,
                                         const QString &whatToDo,
                                         const QString &detail);

// Raises a failure of the library at the location with libraryMessage():
// `happened` names it with %1.
[[noreturn]] NIVLO_HOST_EXPORT void raiseLibraryError(qint32 number,
                                                      const QString &happened,
                                                      const QString &location,
                                                      const QString &whatToDo,
                                                      const QString &detail = {});

// A text from outside (a location, a name, a server's words) as one line of
// a message shows it, so that it can neither break the message's lines nor
// act on a terminal: a text with a control character (line feed, escape, C1
// controls, line and paragraph separators) as escapedLine() writes it, a text
// without one as it is.
NIVLO_HOST_EXPORT QString shownText(const QString &text);

// A library's location as a message shows it: bytes of a file name that
// are not text become U+FFFD, and control characters escapes (shownText).
NIVLO_HOST_EXPORT QString shownLocation(const QString &location);

// The failures of a library's location that every back end shares.
[[noreturn]] NIVLO_HOST_EXPORT void raiseNoLibrary(const QString &location, const QString &detail);
[[noreturn]] NIVLO_HOST_EXPORT void raiseNotALibrary(const QString &location,
                                                     const QString &detail);
[[noreturn]] NIVLO_HOST_EXPORT void raiseLibraryExists(const QString &location);
[[noreturn]] NIVLO_HOST_EXPORT void raiseLibraryReadOnly(const QString &location);
// A statement failed for a reason the user cannot fix (LedgerError::kDatabaseFailure).
[[noreturn]] NIVLO_HOST_EXPORT void raiseLibraryFailure(const QString &location,
                                                        const QString &detail);

// Whether the error is a write that was refused (a check of the data, a
// restore that the library's present state does not allow, a read-only
// library, a library that is already there, a claim of another user, a file
// to import that cannot be read as one, a file that cannot be written)
// rather than a library that could not be opened or read.
NIVLO_HOST_EXPORT bool isRefusedWrite(qint32 number);

}  // namespace nivlo::ledger::storage
