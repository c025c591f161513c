// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "nivlo/ledger/storage/postgresql/PgConnection.h"

#include <QString>

#include <memory>

// A schema of the run's own on the PostgreSQL server that NIVLO_TEST_PG
// names, so that a benchmark's library stands beside nothing else; dropped
// with everything in it when the schema object goes.
namespace nivlo::bench {

class BenchSchema
{
public:
    // A new schema, or none (and a line saying so) when no server is named.
    static std::unique_ptr<BenchSchema> onTestServer();

    explicit BenchSchema(const QString &server);
    ~BenchSchema();
    BenchSchema(const BenchSchema &) = delete;
    BenchSchema &operator=(const BenchSchema &) = delete;

    // The server's location with the schema as the search path.
    const QString &url() const { return m_url; }

private:
    QString m_name;
    ledger::storage::postgresql::Connection m_administration;
    QString m_url;
};

}  // namespace nivlo::bench
