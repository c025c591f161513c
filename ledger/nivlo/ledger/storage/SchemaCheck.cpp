// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/SchemaCheck.h"

#include "nivlo/ledger/storage/LedgerErrors.h"

#include <QCoreApplication>
#include <QStringList>

namespace nivlo::ledger::storage {

namespace {

// Compares the schema objects found in a library with the expected ones and raises an error that
// lists the differences. requireSchema puts both definitions through normalisedSql, so case,
// comments and spacing outside quotes do not count as changes. normalisedSql walks the text from
// left to right and asks the length helpers what begins at each position; a helper's 0 means
// "nothing of my kind here", and any other answer is the distance to advance. A blank is written
// only between two word characters as defined here, which is how "a b" keeps its blank and "a ("
// loses it.
bool isWordCharacter(QChar c)
{
    // Quote marks and brackets count because a quoted text is appended as one piece whose end
    // characters decide about the blank beside it. Without them 'a' 'b' would shrink to 'a''b',
    // which reads as one literal.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'\'' || c == u'"' ||
           c == u'`' || c == u'[' || c == u']';
}

// The length of the quoted text that starts at `start` with `open` and ends
// with `close`, a doubled closing character staying inside; to the end of
// the text where it is not closed.
qsizetype quotedLength(const QString &sql, qsizetype start, QChar close)
{
    qsizetype at = start + 1;
    while (at < sql.size()) {
        if (sql[at] == close) {
            // For 'a''b' the pair in the middle is skipped and the length is 6. A closing bracket
            // gets no such treatment: the first one ends the name.
            if (at + 1 < sql.size() && sql[at + 1] == close && close != u']') {
                at += 2;
                continue;
            }
            return at + 1 - start;
        }
        ++at;
    }
    // An unclosed quote still gives at least 1, so the walk in normalisedSql moves on.
    return sql.size() - start;
}

// The length of a PostgreSQL dollar-quoted text ($tag$ ... $tag$) at
// `start`, or 0 where the dollar sign begins none ($1 is a parameter).
qsizetype dollarQuotedLength(const QString &sql, qsizetype start)
{
    qsizetype tagEnd = start + 1;
    if (tagEnd < sql.size() && sql[tagEnd].isDigit())
        return 0;
    while (tagEnd < sql.size() && (sql[tagEnd].isLetterOrNumber() || sql[tagEnd] == u'_'))
        ++tagEnd;
    if (tagEnd >= sql.size() || sql[tagEnd] != u'$')
        return 0;
    // The tag includes both dollar signs and may be empty between them: for $$x$$ it is $$, the
    // search starts at 2, finds the end at 3, and the length is 5.
    const QStringView tag = QStringView(sql).mid(start, tagEnd + 1 - start);
    const qsizetype end = sql.indexOf(tag, tagEnd + 1);
    return end < 0 ? sql.size() - start : end + tag.size() - start;
}

// The length of the comment at `start`, or 0 where none begins there.
qsizetype commentLength(const QString &sql, qsizetype start)
{
    const QStringView rest = QStringView(sql).mid(start);
    if (rest.startsWith(u"--")) {
        // The line break is left out of the length; the walk then meets it as an ordinary blank.
        const qsizetype end = sql.indexOf(u'\n', start);
        return end < 0 ? sql.size() - start : end - start;
    }
    if (rest.startsWith(u"/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), start + 2);
        return end < 0 ? sql.size() - start : end + 2 - start;
    }
    return 0;
}

// The first character alone picks the closing one. A 0, as for the dollar sign of $1, sends the
// character to the ordinary branch of normalisedSql.
qsizetype quotedLengthAt(const QString &sql, qsizetype at)
{
    switch (sql[at].unicode()) {
        case u'\'':
            return quotedLength(sql, at, u'\'');
        case u'"':
            return quotedLength(sql, at, u'"');
        case u'`':
            return quotedLength(sql, at, u'`');
        case u'[':
            return quotedLength(sql, at, u']');
        case u'$':
            return dollarQuotedLength(sql, at);
        default:
            return 0;
    }
}

// Beyond five names the total is added, not the number left out: seven names show five and then 7.
QString listed(const QStringList &names)
{
    constexpr qsizetype kShown = 5;
    QString shown = names.mid(0, kShown).join(QLatin1String(", "));
    if (names.size() > kShown)
        shown += QCoreApplication::translate("ledger", " 等%1个").arg(names.size());
    return shown;
}

}  // namespace

// For example, CREATE  TABLE "T" ( a INT ) becomes create table "T"(a int).
QString normalisedSql(const QString &sql)
{
    QString normalised;
    normalised.reserve(sql.size());
    // A blank is remembered here and written when the next part arrives, so that runs collapse and
    // blanks at either end of the text vanish.
    bool blank = false;
    const auto append = [&](QStringView part) {
        if (blank && !normalised.isEmpty() && isWordCharacter(normalised.back()) &&
            isWordCharacter(part.front()))
            normalised += u' ';
        blank = false;
        normalised += part;
    };
    for (qsizetype at = 0; at < sql.size();) {
        if (const qsizetype comment = commentLength(sql, at)) {
            blank = true;
            at += comment;
        } else if (sql[at].isSpace()) {
            blank = true;
            ++at;
        } else if (const qsizetype quoted = quotedLengthAt(sql, at)) {
            append(QStringView(sql).mid(at, quoted));
            at += quoted;
        } else {
            // The view handed to append needs a character that lives in a variable; append copies
            // it before the variable goes.
            const QChar lower = sql[at].toLower();
            append(QStringView(&lower, 1));
            ++at;
        }
    }
    return normalised;
}

void requireSchema(const SchemaObjects &found, const SchemaObjects &expected, const QString &location)
{
    const auto shownName = [](const SchemaObjects::key_type &key) {
        return shownText(key.first + u' ' + key.second);
    };
    QStringList notOurs;
    QStringList changed;
    QStringList missing;
    for (const auto &[key, definition] : found) {
        const auto ours = expected.find(key);
        if (ours == expected.end())
            notOurs.append(shownName(key));
        else if (normalisedSql(ours->second) != normalisedSql(definition))
            changed.append(shownName(key));
    }
    // The loop over the found objects cannot see what is absent, hence this second pass from the
    // expected side.
    for (const auto &entry : expected) {
        if (!found.contains(entry.first))
            missing.append(shownName(entry.first));
    }
    if (notOurs.isEmpty() && changed.isEmpty() && missing.isEmpty())
        return;
    // A kind of difference with no names is left out of the detail text.
    QStringList differences;
    if (!notOurs.isEmpty())
        differences.append(
            QCoreApplication::translate("ledger", "不是本程序建立的：%1").arg(listed(notOurs)));
    if (!changed.isEmpty())
        differences.append(
            QCoreApplication::translate("ledger", "被改动过的：%1").arg(listed(changed)));
    if (!missing.isEmpty())
        differences.append(QCoreApplication::translate("ledger", "缺少的：%1").arg(listed(missing)));
    raiseLibraryError(
        LedgerError::kForeignSchema,
        QCoreApplication::translate(
            "ledger", "摘要库 %1 的结构与本程序建立的不同（有触发器、视图等其他对象或被改动过），没有打开"),
        location,
        QCoreApplication::translate(
            "ledger", "这个摘要库可能被其他程序改动过；请从备份恢复，或请管理员检查；摘要库没有改动"),
        differences.join(QLatin1String("; ")));
}

}  // namespace nivlo::ledger::storage
