// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/props/PropertyString.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace nivlo::ledger::props::PropertyString {

namespace {

// The characters that end a value or an entry's name, and the escape itself.
constexpr struct
{
    // Encoding and decoding share this table. Each escape must be three characters long, since
    // decoded() compares three at a time.
    QChar plain;
    QLatin1StringView escaped;
} kEscapes[] = {{u'%', QLatin1StringView("%25")},
                {u';', QLatin1StringView("%3B")},
                {u'=', QLatin1StringView("%3D")}};

QString encoded(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        // So "a;b=50%" becomes "a%3Bb%3D50%25".
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                         [&](const auto &e) { return e.plain == c; });
        if (escape == std::end(kEscapes))
            text.append(c);
        else
            text.append(escape->escaped);
    }
    return text;
}

// One pass from left to right, so that a decoded "%" never starts another escape.
QString decoded(QStringView value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Near the end this is shorter than three characters and matches nothing, so a lone "%" is
        // kept as it stands. "%253B" gives "%" for its first three characters, then "3B"
        // unchanged: "%3B".
        const QStringView rest = value.mid(i, 3);
        const auto escape = std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](const auto &e) {
            return rest.compare(e.escaped, Qt::CaseInsensitive) == 0;
        });
        if (escape == std::end(kEscapes)) {
            text.append(value[i]);
        } else {
            text.append(escape->plain);
            // Skips the rest of the escape; the loop itself steps over its first character.
            i += 2;
        }
    }
    return text;
}

}  // namespace

QString build(const Entries &entries)
{
    QStringList parts;
    // Only the value is encoded, so a name must hold neither ";" nor "=".
    for (const auto &[name, value] : entries)
        parts.append(name + QLatin1Char('=') + encoded(value));
    return parts.join(QLatin1Char(';'));
}

QString value(const QString &propertyString, const QString &name)
{
    for (const QStringView entry : QStringView(propertyString).split(QLatin1Char(';'))) {
        // The first "=" ends the name, and an entry without one is passed over. Only the name is
        // trimmed; spaces around a value belong to it.
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals >= 0 && entry.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return decoded(entry.mid(equals + 1));
    }
    return {};
}

}  // namespace nivlo::ledger::props::PropertyString
