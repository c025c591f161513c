// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QByteArray>

#include <vector>

struct pg_conn;

namespace nivlo::ledger::storage::postgresql {

class Connection;

// How long a session of a library waits, at most, for its server and for
// other clients: the one place where these bounds are set. Each is a setting
// of libpq or of the server under its own name, so the library URL overrides
// it as it would any other (libpq's parameters as they are, "connect_timeout=2",
// the server's through its options, "options=-c%20lock_timeout%3D3s"). A
// server setting is applied only to a session that got it from nowhere else
// (the URL, PGOPTIONS, the role, the database or the server's configuration).
namespace limits {

// libpq: the whole connection (TCP, TLS, login), unless the URL,
// PGCONNECT_TIMEOUT or a service file gives connect_timeout.
inline constexpr int kConnectTimeoutSeconds = 5;

// Keepalive probes of a silent TCP connection after 30 s, every 10 s; 3
// unanswered end it. Both ends probe: the client notices a dead server or
// network, the server a vanished client, within a minute.
inline constexpr int kKeepaliveIdleSeconds = 30;
inline constexpr int kKeepaliveIntervalSeconds = 10;
inline constexpr int kKeepaliveCount = 3;

// The server ends a statement that waits for a lock (another client's write
// holds the library's write lock) after 10 s, and any statement after 30 s.
inline constexpr int kLockTimeoutMs = 10'000;
inline constexpr int kStatementTimeoutMs = 30'000;
// The server ends a session idle inside a transaction (its client stopped
// mid-write) after 15 s, which rolls the write back and frees its locks.
inline constexpr int kIdleInTransactionTimeoutMs = 15'000;

// The client gives up a server that has not answered a statement 5 s after
// the server's own statement_timeout, and drops the connection.
inline constexpr int kAnswerGraceMs = 5'000;

// A setting under its own name, in its own unit.
struct Setting
{
    const char *name;
    int value;
};

// libpq's, given before the URL.
inline constexpr Setting kClientParameters[] = {
    {"keepalives", 1},
    {"keepalives_idle", kKeepaliveIdleSeconds},
    {"keepalives_interval", kKeepaliveIntervalSeconds},
    {"keepalives_count", kKeepaliveCount},
};

// The server's, for each session.
inline constexpr Setting kServerSettings[] = {
    {"lock_timeout", kLockTimeoutMs},
    {"statement_timeout", kStatementTimeoutMs},
    {"idle_in_transaction_session_timeout", kIdleInTransactionTimeoutMs},
    {"tcp_keepalives_idle", kKeepaliveIdleSeconds},
    {"tcp_keepalives_interval", kKeepaliveIntervalSeconds},
    {"tcp_keepalives_count", kKeepaliveCount},
};

}  // namespace limits

// libpq's parameters for a connection to the URL, as null-terminated arrays:
// the client parameters of limits first, then the URL, which overrides them.
class ConnectParameters
{
public:
    explicit ConnectParameters(const QByteArray &url);
    const char *const *keywords() const { return m_keywords.data(); }
    const char *const *values() const { return m_values.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char *> m_keywords;
    std::vector<const char *> m_values;
};

// The longest a connection that libpq has started may take, in milliseconds
// (0: no limit): the connect_timeout of its own parameters, else the one of
// limits.
int connectTimeoutMs(pg_conn *connection);

// The bounds a session works under, as its server settings make them; 0 is
// no limit.
struct WaitBounds
{
    int lockTimeoutMs = limits::kLockTimeoutMs;
    int statementTimeoutMs = limits::kStatementTimeoutMs;

    // How long the client waits for the answer to a statement.
    int answerTimeoutMs() const;
};

// Applies the server settings of limits to a new session where nothing else
// set them, and returns the bounds the session then works under.
WaitBounds applyServerSettings(Connection &connection);

}  // namespace nivlo::ledger::storage::postgresql
