// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

#include <zlib.h>

namespace nivlo::fuzzing {

// A ZIP archive of the parts (name, bytes), stored without compression:
// cheap enough to make for every input of a fuzzer.
inline QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>> &parts)
{
    const auto le = [](QByteArray &out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    QByteArray archive;
    QByteArray directory;
    for (const auto &[name, bytes] : parts) {
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()),
                                          uInt(bytes.size())));
        const quint32 offset = quint32(archive.size());
        QByteArray common;
        le(common, 10, 2);  // version needed
        le(common, 0, 2);   // flags
        le(common, 0, 2);   // stored
        le(common, 0, 4);   // time and date
        le(common, crc, 4);
        le(common, quint32(bytes.size()), 4);
        le(common, quint32(bytes.size()), 4);
        le(common, quint32(name.size()), 2);
        le(common, 0, 2);  // extra field
        archive += QByteArray("PK\x03\x04", 4) + common + name + bytes;
        directory += QByteArray("PK\x01\x02", 4);
        le(directory, 20, 2);  // made by
        directory += common;
        le(directory, 0, 2);  // comment
        le(directory, 0, 2);  // disk
        le(directory, 0, 2);  // internal attributes
        le(directory, 0, 4);  // external attributes
        le(directory, offset, 4);
        directory += name;
    }
    const quint32 start = quint32(archive.size());
    archive += directory;
    archive += QByteArray("PK\x05\x06", 4);
    le(archive, 0, 4);  // disks
    le(archive, quint32(parts.size()), 2);
    le(archive, quint32(parts.size()), 2);
    le(archive, quint32(directory.size()), 4);
    le(archive, start, 4);
    le(archive, 0, 2);  // comment
    return archive;
}

}  // namespace nivlo::fuzzing
