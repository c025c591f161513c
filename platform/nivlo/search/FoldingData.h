// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <cstddef>
#include <cstdint>

// How every character folds for the search, generated at build time from
// ICU (IcuFolding) by generate_folding_table into FoldingData.cpp.
namespace nivlo::search::FoldingData {

// The basic plane, 256 characters a block: block b of the plane folds by
// kBlocks[kBlockOf[b] - 1], and a block whose kBlockOf is 0 folds every
// character to itself.
extern const std::uint8_t kBlockOf[256];
extern const char16_t kBlocks[][256];

// The characters beyond the basic plane that fold to another, by character.
struct Folded
{
    char32_t from;
    char32_t to;
};
extern const std::size_t kBeyondCount;
extern const Folded kBeyond[];

}  // namespace nivlo::search::FoldingData
