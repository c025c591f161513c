// SPDX-License-Identifier: Apache-2.0
#include "nivlo/os/FileNames.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace nivlo::os {

namespace {

// Converts file names between bytes and text without loss, and reads environment variables and the
// current folder through that conversion. Decoding walks the bytes, copying each valid UTF-8
// sequence and adding kEscapeBase to any other byte; encoding finds those units again and
// subtracts it. Byte 0xFF becomes U+DCFF and returns as 0xFF.
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at the start of the bytes, 0 where
// there is none.
qsizetype validSequenceLength(const unsigned char *bytes, qsizetype available)
{
    const unsigned char lead = bytes[0];
    qsizetype length = 0;
    char32_t least = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only codes beyond
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (available < length)
        return 0;
    // Keeps the payload bits of the lead: for E2 82 AC the mask is 0x0F, leaving 2, and the loop
    // builds 0x20AC.
    char32_t code = lead & (0xFF >> (length + 1));
    for (qsizetype i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // Encoded surrogates must be refused: ED B2 80 would otherwise stand for U+DC80, the escape of
    // the single byte 0x80.
    return code < least || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype position = 0;
    while (position < bytes.size()) {
        const qsizetype length = validSequenceLength(data + position, bytes.size() - position);
        if (length == 0) {
            name.append(QChar(char16_t(kEscapeBase + data[position])));
            // Only one byte is skipped, since a valid sequence may start at the next.
            ++position;
            continue;
        }
        name.append(QString::fromUtf8(bytes.constData() + position, length));
        position += length;
    }
    return name;
}

QByteArray fileNameToBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        bytes.append(QStringView(name).mid(start, end - start).toUtf8());
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80, and
        // its second unit must not become byte 0x80.
        const bool escapedByte = unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF &&
                                 (i == 0 || !name[i - 1].isHighSurrogate());
        if (!escapedByte)
            continue;
        flush(i);
        bytes.append(char(unit - kEscapeBase));
        start = i + 1;
    }
    flush(name.size());
    return bytes;
}

QString environmentFileName(const char *variable)
{
    return fileNameFromBytes(qgetenv(variable));
}

QString currentFolder()
{
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means the path did not fit, so the buffer doubles and the call is repeated; any
        // other failure gives an empty name.
        if (errno != ERANGE)
            return QString();
        buffer.resize(buffer.size() * 2);
    }
    return fileNameFromBytes(QByteArray(buffer.data()));
}

}  // namespace nivlo::os
