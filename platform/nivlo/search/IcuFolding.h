// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <unicode/translit.h>

#include <memory>

namespace nivlo::search {

// How one character folds for the search, by ICU itself: its
// Fullwidth-Halfwidth and Traditional-Simplified transliterators, then ICU
// case folding. A character that would become several, or change its length
// in UTF-16 units, keeps its own form, so that positions stay put. The
// search's folding table is generated from this at build time (and checked
// against it by the tests); the library itself never creates the
// transliterators, whose start-up costs more than all the folding of a
// library.
class IcuFolding
{
public:
    IcuFolding();
    ~IcuFolding();
    IcuFolding(const IcuFolding &) = delete;
    IcuFolding &operator=(const IcuFolding &) = delete;

    char32_t fold(char32_t character) const;

private:
    std::unique_ptr<icu::Transliterator> m_transliterator;
};

}  // namespace nivlo::search
