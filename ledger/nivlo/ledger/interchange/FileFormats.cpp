// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/interchange/FileFormats.h"

namespace nivlo::ledger::interchange {

// Turns names of formats and encodings into enum values and encodings back into a display name. An
// unknown name gives an empty optional, leaving the caller to report it.
std::optional<ExportFormat> exportFormatNamed(const QString &name)
{
    const QString key = name.toLower();
    if (key == u"csv")
        return ExportFormat::Csv;
    if (key == u"xlsx")
        return ExportFormat::Xlsx;
    if (key == u"json")
        return ExportFormat::Json;
    return std::nullopt;
}

std::optional<TextEncoding> textEncodingNamed(const QString &name)
{
    // Hyphens and outer blanks do not count: " UTF-8 " and "utf8" both become "utf8".
    const QString key = name.trimmed().toLower().remove(u'-');
    if (key == u"utf8")
        return TextEncoding::Utf8;
    if (key == u"gb18030" || key == u"gbk")
        return TextEncoding::Gb18030;
    return std::nullopt;
}

QString nameOf(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("GB18030");
}

}  // namespace nivlo::ledger::interchange
