// SPDX-License-Identifier: Apache-2.0
#include "nivlo/ledger/storage/postgresql/PgSchema.h"

#include "nivlo/ledger/storage/LedgerErrors.h"
#include "nivlo/ledger/storage/Migrations.h"
#include "nivlo/ledger/storage/SchemaCheck.h"
#include "nivlo/ledger/storage/postgresql/PgConnection.h"

#include <QCoreApplication>

namespace nivlo::ledger::storage::postgresql {

namespace {

// Every object of two schemas, the library's ($1, "found") and the session's
// temporary one ("expected"), with its kind, name and definition as the
// server prints it; `prefix` is the schema's name as the server qualifies
// names with it. Owners and privileges are not compared: they differ from
// one office to the next.
constexpr char kObjectsSql[] = R"sql(
WITH ns AS (
    SELECT 'found' AS side, n.oid, n.nspname, quote_ident(n.nspname) || '.' AS prefix
    FROM pg_namespace n WHERE n.nspname = $1
    UNION ALL
    SELECT 'expected', n.oid, n.nspname, quote_ident(n.nspname) || '.'
    FROM pg_namespace n WHERE n.oid = pg_my_temp_schema()),
rel AS (
    SELECT ns.side, ns.prefix, c.oid, c.relname, c.relkind, c.relrowsecurity,
           c.relforcerowsecurity, c.reloftype, c.relpartbound
    FROM pg_class c JOIN ns ON c.relnamespace = ns.oid)
SELECT r.side, r.prefix, 'relation', r.relname::text, r.relkind::text || ' ' || CASE
        WHEN r.relkind IN ('i', 'I') THEN pg_get_indexdef(r.oid)
        WHEN r.relkind IN ('v', 'm') THEN pg_get_viewdef(r.oid)
        WHEN r.relkind = 'S' THEN (
            SELECT concat_ws(' ', s.seqtypid::regtype, s.seqstart, s.seqincrement, s.seqmax,
                             s.seqmin, s.seqcache, s.seqcycle)
            FROM pg_sequence s WHERE s.seqrelid = r.oid)
        ELSE concat_ws(' ', r.relrowsecurity, r.relforcerowsecurity, r.reloftype::regtype,
                       pg_get_partkeydef(r.oid), pg_get_expr(r.relpartbound, r.oid))
    END
FROM rel r
UNION ALL
SELECT r.side, r.prefix, 'column', r.relname || '.' || a.attname,
       concat_ws(' ', format_type(a.atttypid, a.atttypmod), a.attnotnull,
                 nullif(a.attidentity::text, ''), nullif(a.attgenerated::text, ''), co.collname,
                 pg_get_expr(d.adbin, d.adrelid))
FROM rel r
JOIN pg_attribute a ON a.attrelid = r.oid AND a.attnum > 0 AND NOT a.attisdropped
LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
LEFT JOIN pg_collation co ON co.oid = a.attcollation
WHERE r.relkind NOT IN ('i', 'I', 'S')
UNION ALL
SELECT ns.side, ns.prefix, 'constraint', coalesce(c.relname, t.typname, '') || '.' || k.conname,
       pg_get_constraintdef(k.oid)
FROM pg_constraint k JOIN ns ON k.connamespace = ns.oid
LEFT JOIN pg_class c ON c.oid = k.conrelid
LEFT JOIN pg_type t ON t.oid = k.contypid
UNION ALL
SELECT r.side, r.prefix, 'foreign key', k.conrelid::regclass || '.' || k.conname,
       pg_get_constraintdef(k.oid)
FROM rel r JOIN pg_constraint k ON k.confrelid = r.oid
WHERE k.connamespace NOT IN (SELECT oid FROM ns)
UNION ALL
SELECT r.side, r.prefix, 'trigger', r.relname || '.' || g.tgname,
       pg_get_triggerdef(g.oid) || ' ' || g.tgenabled::text
FROM rel r JOIN pg_trigger g ON g.tgrelid = r.oid WHERE NOT g.tgisinternal
UNION ALL
SELECT r.side, r.prefix, 'rule', r.relname || '.' || w.rulename, pg_get_ruledef(w.oid)
FROM rel r JOIN pg_rewrite w ON w.ev_class = r.oid WHERE w.rulename <> '_RETURN'
UNION ALL
SELECT r.side, r.prefix, 'policy', r.relname || '.' || p.polname,
       concat_ws(' ', p.polcmd, p.polpermissive, p.polroles::regrole[],
                 pg_get_expr(p.polqual, p.polrelid), pg_get_expr(p.polwithcheck, p.polrelid))
FROM rel r JOIN pg_policy p ON p.polrelid = r.oid
UNION ALL
SELECT r.side, r.prefix, 'inheritance', i.inhrelid::regclass || ' ' || i.inhparent::regclass, ''
FROM rel r JOIN pg_inherits i ON r.oid IN (i.inhrelid, i.inhparent)
UNION ALL
SELECT ns.side, ns.prefix, 'function',
       p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ')',
       concat_ws(' ', p.prokind, pg_get_function_result(p.oid), l.lanname, p.provolatile,
                 p.proisstrict, p.prosecdef, p.proleakproof, p.proparallel, p.proretset,
                 p.procost, p.prorows,
                 (SELECT string_agg(CASE WHEN e LIKE 'search_path=%' THEN 'search_path=' || (
                             SELECT string_agg(CASE WHEN btrim(s, ' "') = ns.nspname
                                                    THEN '$schema' ELSE btrim(s) END, ','
                                               ORDER BY o)
                             FROM unnest(string_to_array(substr(e, 13), ','))
                                  WITH ORDINALITY AS path (s, o))
                             ELSE e END, ';' ORDER BY i)
                  FROM unnest(p.proconfig) WITH ORDINALITY AS config (e, i)),
                 p.probin, p.prosrc)
FROM pg_proc p JOIN ns ON p.pronamespace = ns.oid JOIN pg_language l ON l.oid = p.prolang
UNION ALL
SELECT ns.side, ns.prefix, 'type', t.typname::text,
       concat_ws(' ', t.typtype, t.typcategory,
                 CASE WHEN t.typtype = 'd' THEN format_type(t.typbasetype, t.typtypmod) END,
                 t.typnotnull, t.typdefault,
                 (SELECT string_agg(e.enumlabel, ',' ORDER BY e.enumsortorder)
                  FROM pg_enum e WHERE e.enumtypid = t.oid))
FROM pg_type t JOIN ns ON t.typnamespace = ns.oid
UNION ALL
SELECT ns.side, ns.prefix, 'operator',
       o.oprname || '(' || o.oprleft::regtype || ',' || o.oprright::regtype || ')',
       o.oprcode::regproc::text
FROM pg_operator o JOIN ns ON o.oprnamespace = ns.oid
UNION ALL
SELECT ns.side, ns.prefix, other.kind, other.name, ''
FROM ns CROSS JOIN LATERAL (
    SELECT 'collation', collname::text FROM pg_collation WHERE collnamespace = ns.oid
    UNION ALL SELECT 'conversion', conname FROM pg_conversion WHERE connamespace = ns.oid
    UNION ALL SELECT 'operator class', opcname FROM pg_opclass WHERE opcnamespace = ns.oid
    UNION ALL SELECT 'operator family', opfname FROM pg_opfamily WHERE opfnamespace = ns.oid
    UNION ALL SELECT 'statistics', stxname FROM pg_statistic_ext WHERE stxnamespace = ns.oid
    UNION ALL SELECT 'text search configuration', cfgname FROM pg_ts_config
              WHERE cfgnamespace = ns.oid
    UNION ALL SELECT 'text search dictionary', dictname FROM pg_ts_dict
              WHERE dictnamespace = ns.oid
    UNION ALL SELECT 'text search parser', prsname FROM pg_ts_parser WHERE prsnamespace = ns.oid
    UNION ALL SELECT 'text search template', tmplname FROM pg_ts_template
              WHERE tmplnamespace = ns.oid
    UNION ALL SELECT 'extension', extname FROM pg_extension WHERE extnamespace = ns.oid
) AS other (kind, name)
)sql";

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'"';
}

// The text with every name qualified by the schema's prefix unqualified, so
// that the library's objects and those made in the temporary schema read the
// same.
QString withoutSchema(const QString &text, const QString &prefix)
{
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(prefix); at >= 0; at = text.indexOf(prefix, at + 1)) {
        if (at < from || (at > 0 && isNamePart(text[at - 1])))
            continue;
        result += QStringView(text).mid(from, at - from);
        from = at + prefix.size();
    }
    return result + text.mid(from);
}

void raiseCannotCheck(const QString &location)
{
    raiseLibraryError(
        LedgerError::kLibraryUnavailable,
        QCoreApplication::translate("ledger", "无法检查摘要库 %1 的结构，没有打开"), location,
        QCoreApplication::translate(
            "ledger", "检查时需要在数据库中建立临时表的权限，请让管理员授予这个用户 TEMPORARY 权限"));
}

}  // namespace

void requireOwnSchema(Connection &connection, int version)
{
    const Result session = connection.exec(
        "SELECT current_schema(), pg_is_in_recovery(), "
        "has_database_privilege(current_database(), 'TEMPORARY')");
    if (session.boolean(0, 1))
        return;
    if (!session.boolean(0, 2))
        raiseCannotCheck(connection.location());
    QString script = QStringLiteral("BEGIN READ WRITE; SET LOCAL search_path = pg_temp;\n");
    for (const Migration &migration : migrationsUpTo(QStringLiteral("postgresql"), version))
        script += migration.sql + u'\n';
    SchemaObjects found;
    SchemaObjects expected;
    try {
        connection.execute(script);
        const Result objects = connection.exec(kObjectsSql, {session.text(0, 0)});
        for (int row = 0; row < objects.rows(); ++row) {
            const bool isFound = objects.text(row, 0) == u"found";
            // The server qualifies names of the temporary schema with its alias as well.
            const auto unqualified = [&](const QString &text) {
                const QString once = withoutSchema(text, objects.text(row, 1));
                return isFound ? once : withoutSchema(once, QStringLiteral("pg_temp."));
            };
            (isFound ? found : expected)[{objects.text(row, 2), unqualified(objects.text(row, 3))}] =
                unqualified(objects.text(row, 4));
        }
    } catch (...) {
        connection.rollback();
        throw;
    }
    connection.rollback();
    requireSchema(found, expected, connection.location());
}

}  // namespace nivlo::ledger::storage::postgresql
