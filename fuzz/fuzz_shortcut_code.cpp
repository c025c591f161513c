// SPDX-License-Identifier: Apache-2.0
// The shortcut code of a key: for any key code and shift state the result
// is the one code from 1 to 79 that names exactly that key with those
// modifiers (the Alt bit aside for function keys), or 0 where none does.
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzInput.h"
#include "nivlo/recordbar/RecordBarShortcuts.h"

using namespace nivlo;

namespace {

constexpr qint16 Shift = 1;
constexpr qint16 Ctrl = 2;
constexpr qint16 Alt = 4;

// Whether the code stands for that key with that shift state.
bool codeNames(qint32 code, qint16 key, qint16 shift)
{
    if (code >= 1 && code <= 26)
        return key == 64 + code && shift == Ctrl;
    if (code >= 27 && code <= 74) {
        const qint32 modifiers = ((shift & Ctrl) ? 1 : 0) + ((shift & Shift) ? 2 : 0);
        return key == 112 + (code - 27) % 12 && (code - 27) / 12 == modifiers;
    }
    switch (code) {
        case 75:
            return key == 45 && shift == Ctrl;
        case 76:
            return key == 45 && shift == Shift;
        case 77:
            return key == 46 && shift == 0;
        case 78:
            return key == 46 && shift == Shift;
        case 79:
            return key == 8 && shift == Alt;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzing::FuzzInput input(data, size);
    const qint16 key = input.int16();
    const qint16 shift = input.int16();
    const qint32 code = recordbar::ShortcutCode(key, shift);
    if (code != 0)
        NIVLO_FUZZ_CHECK(codeNames(code, key, shift));
    // No other code names the key either: 0 only where none does.
    for (qint32 other = 1; other <= 79; ++other)
        if (other != code)
            NIVLO_FUZZ_CHECK(!codeNames(other, key, shift));
    return 0;
}
