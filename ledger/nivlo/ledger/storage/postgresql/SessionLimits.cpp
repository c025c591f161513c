// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/postgresql/SessionLimits.h"

#include "nivlo/ledger/storage/postgresql/PgConnection.h"

#include <QStringList>

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace nivlo::ledger::storage::postgresql {

namespace {

// A text[] literal of the names or the values of the server settings (plain
// words and numbers, which need no quoting).
QString serverSettingsArray(bool values)
{
    QStringList items;
    for (const limits::Setting &setting : limits::kServerSettings)
        items.append(values ? QString::number(setting.value) : QLatin1String(setting.name));
    return u'{' + items.join(u',') + u'}';
}

}  // namespace

ConnectParameters::ConnectParameters(const QByteArray &url)
{
    m_texts.reserve(std::size(limits::kClientParameters));
    for (const limits::Setting &parameter : limits::kClientParameters) {
        m_keywords.push_back(parameter.name);
        m_values.push_back(m_texts.emplace_back(QByteArray::number(parameter.value)).constData());
    }
    // Expanded in its place, so that what it says replaces the parameters before it.
    m_keywords.push_back("dbname");
    m_values.push_back(url.constData());
    // The texts of the library are UTF-8, whatever the URL or PGCLIENTENCODING say.
    m_keywords.push_back("client_encoding");
    m_values.push_back("UTF8");
    m_keywords.push_back(nullptr);
    m_values.push_back(nullptr);
}

int connectTimeoutMs(pg_conn *connection)
{
    int seconds = limits::kConnectTimeoutSeconds;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfo(connection), &PQconninfoFree);
    for (const PQconninfoOption *option = options.get(); option && option->keyword; ++option)
        if (qstrcmp(option->keyword, "connect_timeout") == 0 && option->val && option->val[0])
            seconds = QByteArray(option->val).toInt();
    // As libpq counts it: less than 2 s would cut short a connection that is merely slow.
    return seconds <= 0 ? 0 : std::max(seconds, 2) * 1000;
}

int WaitBounds::answerTimeoutMs() const
{
    return statementTimeoutMs <= 0 ? 0 : statementTimeoutMs + limits::kAnswerGraceMs;
}

WaitBounds applyServerSettings(Connection &connection)
{
    connection.exec(
        "SELECT count(set_config(s.name, d.value, false)) "
        "FROM unnest($1::text[], $2::text[]) AS d (name, value) "
        "JOIN pg_settings s ON s.name = d.name WHERE s.source = 'default'",
        {serverSettingsArray(false), serverSettingsArray(true)});
    const Result bounds = connection.exec(
        "SELECT (SELECT setting FROM pg_settings WHERE name = 'lock_timeout')::integer, "
        "(SELECT setting FROM pg_settings WHERE name = 'statement_timeout')::integer");
    return {int(bounds.integer(0, 0)), int(bounds.integer(0, 1))};
}

}  // namespace nivlo::ledger::storage::postgresql
