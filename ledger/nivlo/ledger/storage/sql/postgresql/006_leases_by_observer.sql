-- SPDX-License-Identifier: Apache-2.0
-- A claim lives while its owner's session holds its advisory lock and its
-- owner renews it. Renewals advance the claim's heartbeat; whether the owner
-- stopped renewing is judged by each claimant alone, by its own monotonic
-- clock (it has seen the heartbeat unchanged for a whole lease), never by
-- the server's clock, so that a step of the server's clock neither releases
-- a live claim nor keeps a stopped one. A claimant names the claims it has
-- seen lapse with the heartbeat it saw; the server releases one only while
-- that is still its heartbeat.
--
-- Every function of the library runs with the search path pinned to
-- pg_catalog, the library's schema and pg_temp last, so that no object of
-- another schema on a caller's search path is ever reached from inside.

ALTER TABLE task_claims ADD COLUMN heartbeat bigint NOT NULL DEFAULT 0;
ALTER TABLE task_claims ADD COLUMN lease_seconds integer NOT NULL DEFAULT 90;
ALTER TABLE task_claims DROP COLUMN lease_until;

-- Whether a claim has been abandoned, as a session of the library (its
-- advisory lock key and the session's own id) sees it: its session's lock can
-- be taken, so that session has ended; or the caller has seen it lapse with
-- the heartbeat it still has. A session's own claims live while their lease does.
CREATE FUNCTION task_claim_abandoned(p_key integer, p_claim integer, p_owner_session text,
                                     p_heartbeat bigint, p_session text,
                                     p_lapsed_ids integer[], p_lapsed_heartbeats bigint[])
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF p_owner_session <> p_session AND pg_try_advisory_lock(p_key, p_claim) THEN
        PERFORM pg_advisory_unlock(p_key, p_claim);
        RETURN true;
    END IF;
    RETURN EXISTS (SELECT 1 FROM unnest(p_lapsed_ids, p_lapsed_heartbeats) AS l(id, heartbeat)
                   WHERE l.id = p_claim AND l.heartbeat = p_heartbeat);
END
$$;

-- Grants the claim, or refuses it (claim id 0) while a claim of another login
-- on a conflicting function is in use, and then names those claims with the
-- heartbeat and lease each has, for the caller to watch. Abandoned claims
-- are released on the way. A claim takes the transaction lock of its own
-- function and of each function it conflicts with, in ascending order of
-- their keys; the granted claim's session lock is taken before the claim is
-- visible, so that nobody finds it unlocked.
CREATE FUNCTION claim_task(p_key integer, p_function text, p_user text, p_computer text,
                           p_login text, p_session text, p_host text, p_boot text,
                           p_pid bigint, p_lease integer, p_year integer, p_period integer,
                           p_lapsed_ids integer[], p_lapsed_heartbeats bigint[],
                           OUT granted_id integer, OUT granted_generation bigint,
                           OUT holder_ids integer[], OUT holder_heartbeats bigint[],
                           OUT holder_leases integer[])
LANGUAGE plpgsql AS $$
DECLARE
    now_seconds bigint;
    function_lock bigint;
    other record;
BEGIN
    FOR function_lock IN
        SELECT DISTINCT (p_key::bigint << 32) | (hashtext(lower(f.code))::bigint & 4294967295)
        FROM (SELECT p_function AS code
              UNION ALL
              SELECT t.conflicts_with FROM task_conflicts t
              WHERE lower(t.function_code) = lower(p_function)) f
        ORDER BY 1
    LOOP
        PERFORM pg_advisory_xact_lock(function_lock);
    END LOOP;
    now_seconds := floor(extract(epoch FROM clock_timestamp()));
    granted_id := 0;
    granted_generation := 0;
    holder_ids := '{}';
    holder_heartbeats := '{}';
    holder_leases := '{}';
    FOR other IN
        SELECT c.id, c.session_id, c.heartbeat, c.lease_seconds FROM task_claims c
        WHERE c.login_id <> p_login AND lower(c.function_code) IN
            (SELECT lower(t.conflicts_with) FROM task_conflicts t
             WHERE lower(t.function_code) = lower(p_function))
    LOOP
        IF task_claim_abandoned(p_key, other.id, other.session_id, other.heartbeat, p_session,
                                p_lapsed_ids, p_lapsed_heartbeats) THEN
            DELETE FROM task_claims WHERE id = other.id;
        ELSE
            holder_ids := holder_ids || other.id;
            holder_heartbeats := holder_heartbeats || other.heartbeat;
            holder_leases := holder_leases || other.lease_seconds;
        END IF;
    END LOOP;
    IF cardinality(holder_ids) > 0 THEN
        RETURN;
    END IF;
    INSERT INTO task_claims (function_code, user_name, computer, login_id, session_id, host,
                             boot, pid, claimed_at, lease_seconds, ledger_year, ledger_period,
                             generation)
    VALUES (p_function, p_user, p_computer, p_login, p_session, p_host, p_boot, p_pid,
            now_seconds, p_lease, p_year, p_period, nextval('task_generation'))
    RETURNING id, generation INTO granted_id, granted_generation;
    PERFORM pg_advisory_lock(p_key, granted_id);
END
$$;

DO $$
DECLARE
    library text := pg_catalog.quote_ident(pg_catalog.current_schema());
    pinned text := ' SET search_path = pg_catalog, ' || library || ', pg_temp';
BEGIN
    -- Qualified, so that they are found wherever the library's schema is.
    EXECUTE 'DROP FUNCTION ' || library || '.claim_task(integer, text, text, text, text, text, '
            'text, text, bigint, integer, integer, integer)';
    EXECUTE 'DROP FUNCTION ' || library || '.task_claim_abandoned(integer, integer, text, '
            'bigint, text)';
    EXECUTE 'ALTER FUNCTION ' || library || '.task_claim_abandoned(integer, integer, text, '
            'bigint, text, integer[], bigint[])' || pinned;
    EXECUTE 'ALTER FUNCTION ' || library || '.claim_task(integer, text, text, text, text, text, '
            'text, text, bigint, integer, integer, integer, integer[], bigint[])' || pinned;
END
$$;
