// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace nivlo::fuzzing {

// Reads a fuzzer's bytes as typed pieces: small integers taken from the
// front, texts as UTF-16 code units (so lone surrogates, controls and every
// plane reach the code under test) ended by a U+0000 unit or by the input.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool atEnd() const { return m_offset >= m_size; }

    // One byte; 0 once the input is used up.
    uint8_t byte() { return atEnd() ? 0 : m_data[m_offset++]; }

    qint16 int16()
    {
        const uint16_t low = byte();
        return qint16(uint16_t(low | uint16_t(byte()) << 8));
    }

    qint32 int32()
    {
        const uint32_t low = uint16_t(int16());
        return qint32(low | uint32_t(uint16_t(int16())) << 16);
    }

    QString text()
    {
        QString result;
        while (m_offset + 1 < m_size) {
            const char16_t unit = char16_t(m_data[m_offset] | m_data[m_offset + 1] << 8);
            m_offset += 2;
            if (unit == 0)
                return result;
            result.append(QChar(unit));
        }
        m_offset = m_size;
        return result;
    }

private:
    const uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

}  // namespace nivlo::fuzzing
