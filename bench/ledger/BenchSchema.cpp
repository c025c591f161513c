// SPDX-License-Identifier: Apache-2.0
#include "bench/ledger/BenchSchema.h"

#include "nivlo/automation/Error.h"

#include <QUuid>

#include <cstdio>

namespace nivlo::bench {

// Creates a uniquely named PostgreSQL schema over one connection, kept open to drop it at the end,
// and derives a URL that leads other connections into it.
std::unique_ptr<BenchSchema> BenchSchema::onTestServer()
{
    const QString server = qEnvironmentVariable("NIVLO_TEST_PG");
    if (server.isEmpty()) {
        std::printf("PostgreSQL: skipped, NIVLO_TEST_PG names no server\n");
        return nullptr;
    }
    return std::make_unique<BenchSchema>(server);
}

// The option joins an existing query with '&' and otherwise starts one with '?'; its inner '=' is
// written %3D because libpq takes a bare one for another key separator.
BenchSchema::BenchSchema(const QString &server)
    : m_name(QStringLiteral("nivlo_bench_") + QUuid::createUuid().toString(QUuid::Id128)),
      m_administration(server),
      m_url(server + (server.contains(QLatin1Char('?')) ? u'&' : u'?') +
            QStringLiteral("options=-csearch_path%3D") + m_name)
{
    m_administration.execute(QStringLiteral("CREATE SCHEMA %1").arg(m_name));
}

BenchSchema::~BenchSchema()
{
    // An exception must not leave a destructor, so a failed drop is only reported.
    try {
        m_administration.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name));
    } catch (const automation::Error &error) {
        std::fprintf(stderr, "schema %s left on the server: %s\n", qPrintable(m_name),
                     error.what());
    }
}

}  // namespace nivlo::bench
