// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>

#include <string>
#include <vector>

// Explanations as a bookkeeper's library holds them, made of the words of
// bookkeeping ("上海支付银行手续费17号"), with numbered codes: what the search
// and the opening benchmarks look through.
namespace nivlo::bench {

struct MadeExplanation
{
    QString code;
    QString text;
    std::string syllables;  // the text's pinyin, syllables separated by blanks
    int group = 0;          // counted from 0
};

// count explanations spread over groups groups in turn, the same every run.
std::vector<MadeExplanation> makeBookkeepingLibrary(int count, int groups);

// The syllables of a MadeExplanation's syllables, in order.
std::vector<std::string> syllablesOf(const std::string &text);

}  // namespace nivlo::bench
