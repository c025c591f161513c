// SPDX-License-Identifier: Apache-2.0
#include "tests/shell/SourceLiterals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace nivlo::testing {

namespace {

// Walks a C++ source once from left to right and collects its string literals without a full
// lexer. The reading and skipping methods share one position, m_pos: they start from it and leave
// it past what they consumed, so comments must be tried before quotes. A literal is read, joined
// with those that directly follow it, and stored with the code since the previous one. The free
// functions below run this scan, look for Chinese characters and load the files to scan.
class Scanner
{
public:
    explicit Scanner(const QString &source) : m_source(source) {}

    QList<SourceLiteral> literals()
    {
        qsizetype codeStart = 0;
        while (m_pos < m_source.size()) {
            if (skipComment())
                continue;
            const QChar c = m_source[m_pos];
            // A quote right after a letter, digit or underscore opens nothing here, so the
            // separator in 1'000 does not swallow the code behind it.
            if (c == u'\'' && !isIdentifierChar(m_pos - 1)) {
                skipQuoted(u'\'');
            } else if (c == u'"') {
                const qsizetype start = literalStart();
                // Has to be taken before readString() moves m_pos. For get(u"x") it is get(
                // without the prefix u; comments in between stay in it as written.
                const QString before = m_source.mid(codeStart, start - codeStart);
                QString text = readString();
                joinAdjacent(text);
                m_found.append({text, before});
                codeStart = m_pos;
            } else {
                ++m_pos;
            }
        }
        return m_found;
    }

private:
    bool isIdentifierChar(qsizetype at) const
    {
        return at >= 0 && at < m_source.size() &&
               (m_source[at].isLetterOrNumber() || m_source[at] == u'_');
    }

    bool skipComment()
    {
        if (m_source.mid(m_pos, 2) == u"//") {
            const qsizetype end = m_source.indexOf(u'\n', m_pos);
            m_pos = end < 0 ? m_source.size() : end;
            return true;
        }
        if (m_source.mid(m_pos, 2) == u"/*") {
            const qsizetype end = m_source.indexOf(QStringLiteral("*/"), m_pos + 2);
            m_pos = end < 0 ? m_source.size() : end + 2;
            return true;
        }
        return false;
    }

    // Where the literal at m_pos begins, its prefix (u, u8, L, R...) included.
    qsizetype literalStart() const
    {
        qsizetype start = m_pos;
        while (start > 0 && isIdentifierChar(start - 1))
            --start;
        return start;
    }

    // Holds only while m_pos stands on the opening quote, since it looks at the character before
    // it.
    bool isRaw() const { return m_pos > 0 && m_source[m_pos - 1] == u'R'; }

    QString readString()
    {
        if (isRaw())
            return readRaw();
        ++m_pos;
        QString text;
        while (m_pos < m_source.size() && m_source[m_pos] != u'"') {
            if (m_source[m_pos] == u'\\' && m_pos + 1 < m_source.size()) {
                text += escaped(m_source[m_pos + 1]);
                m_pos += 2;
            } else {
                text += m_source[m_pos++];
            }
        }
        // Without a closing quote this leaves m_pos one past size(), so tests for the end must use
        // < or >=, not equality.
        ++m_pos;
        return text;
    }

    QString readRaw()
    {
        const qsizetype open = m_source.indexOf(u'(', m_pos);
        // The delimiter between quote and parenthesis belongs to the closing sequence: for
        // R"x(a"b)x" it is )x", so the quote inside does not end the text, which is a"b.
        const QString close = u')' + m_source.mid(m_pos + 1, open - m_pos - 1) + u'"';
        const qsizetype end = m_source.indexOf(close, open);
        const QString text = m_source.mid(open + 1, end - open - 1);
        m_pos = end < 0 ? m_source.size() : end + close.size();
        return text;
    }

    static QString escaped(QChar c)
    {
        switch (c.unicode()) {
            case u'n':
                return QStringLiteral("\n");
            case u't':
                return QStringLiteral("\t");
            case u'r':
                return QStringLiteral("\r");
            // Covers the escaped quote and backslash, which stand for themselves.
            default:
                return QString(c);
        }
    }

    void skipQuoted(QChar quote)
    {
        ++m_pos;
        // A backslash takes the next character with it; otherwise the escaped apostrophe in '\''
        // would end the literal one character early.
        while (m_pos < m_source.size() && m_source[m_pos] != quote)
            m_pos += m_source[m_pos] == u'\\' ? 2 : 1;
        ++m_pos;
    }

    void skipBlanksAndComments()
    {
        while (m_pos < m_source.size()) {
            if (m_source[m_pos].isSpace())
                ++m_pos;
            else if (!skipComment())
                return;
        }
    }

    // Literals separated only by blanks and comments are one literal.
    void joinAdjacent(QString &text)
    {
        static const QStringList prefixes = {
            QString(),           QStringLiteral("u"), QStringLiteral("u8"), QStringLiteral("U"),
            QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("u8R"),
            QStringLiteral("LR")};
        for (;;) {
            // Looking ahead is only a trial. When no literal follows, m_pos returns here, so the
            // blanks and comments passed over still count as code before the next literal.
            const qsizetype resume = m_pos;
            skipBlanksAndComments();
            qsizetype prefixEnd = m_pos;
            while (isIdentifierChar(prefixEnd))
                ++prefixEnd;
            // After "a", the text u"b" is joined to give ab, while QStringLiteral("b") is not: the
            // word there ends at a parenthesis, not at a quote.
            if (prefixEnd >= m_source.size() || m_source[prefixEnd] != u'"' ||
                !prefixes.contains(m_source.mid(m_pos, prefixEnd - m_pos))) {
                m_pos = resume;
                return;
            }
            // Goes to the quote, not the prefix, because readString() starts there and isRaw()
            // looks back for the R.
            m_pos = prefixEnd;
            text += readString();
        }
    }

    // Only a reference: the source must outlive the scanner, as it does in stringLiterals(), where
    // the scanner is a temporary.
    const QString &m_source;
    qsizetype m_pos = 0;
    QList<SourceLiteral> m_found;
};

}  // namespace

QList<SourceLiteral> stringLiterals(const QString &source)
{
    return Scanner(source).literals();
}

bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Ideographs of the basic plane, tested by UTF-16 unit. Punctuation such as 、 (U+3001) and
        // surrogate halves lie outside these ranges and do not count.
        if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF) ||
            (u >= 0xF900 && u <= 0xFAFF))
            return true;
    }
    return false;
}

QList<std::pair<QString, QString>> sourceFiles(const QString &root, const QStringList &folders)
{
    QList<std::pair<QString, QString>> files;
    const QDir rootDir(root);
    for (const QString &folder : folders) {
        QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // A file that cannot be opened is left out without an error.
            if (file.open(QIODevice::ReadOnly))
                files.append(
                    {rootDir.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
        }
    }
    // QDirIterator promises no order, so sorting by path keeps the result the same on each
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace nivlo::testing
