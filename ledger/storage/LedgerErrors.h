#pragma once

#include <QString>

namespace nivlo::ledger {

// Error numbers that the reference host raises: 32000 to 32099. Checks of the
// data that a write would break, failures of the library itself, and refused
// operations of task control each have their own number, so that a caller can
// tell them apart without reading the message.
namespace LedgerError {
inline constexpr qint32 CodeMissing = 32001;
inline constexpr qint32 CodeTooLong = 32002;
inline constexpr qint32 TextMissing = 32003;
inline constexpr qint32 TextTooLong = 32004;
inline constexpr qint32 DuplicateCode = 32005;
inline constexpr qint32 GroupMissing = 32006;
inline constexpr qint32 NoSuchGroup = 32007;
inline constexpr qint32 ExplanationGone = 32008;
inline constexpr qint32 GroupNameMissing = 32010;
inline constexpr qint32 DuplicateGroupName = 32011;
inline constexpr qint32 GroupInUse = 32012;
inline constexpr qint32 GroupGone = 32013;
inline constexpr qint32 CodeInvalid = 32014;
inline constexpr qint32 TextInvalid = 32015;
inline constexpr qint32 GroupNameInvalid = 32016;
inline constexpr qint32 CodeHasControlCharacter = 32017;
inline constexpr qint32 TextHasControlCharacter = 32018;
inline constexpr qint32 GroupNameHasControlCharacter = 32019;
inline constexpr qint32 BadSortField = 32020;
inline constexpr qint32 BadFilter = 32021;
inline constexpr qint32 LibraryUnavailable = 32030;
inline constexpr qint32 LibraryTooNew = 32031;
inline constexpr qint32 DatabaseFailure = 32032;
inline constexpr qint32 ConnectionLost = 32033;
inline constexpr qint32 UnsupportedTaskOperation = 32040;
inline constexpr qint32 NoSuchClaim = 32041;
inline constexpr qint32 ClaimLost = 32042;
inline constexpr qint32 NameInvalid = 32046;
inline constexpr qint32 UnreadableFile = 32050;
}  // namespace LedgerError

// Raises an automation::Error with the number and an already translated
// message (QCoreApplication::translate("ledger", ...)); the source is filled
// in by the component that was called.
[[noreturn]] void raiseLedgerError(qint32 number, const QString &message);

}  // namespace nivlo::ledger
