-- SPDX-License-Identifier: Apache-2.0
-- Whether a claim still lives is told by the session advisory lock of its
-- owner, asked first, and by its lease on the server's clock, never by
-- looking at the owner's process. Claims are decided on the server, in one
-- statement each, so that a claim holds the claims' lock of the library for
-- no longer than the server needs to decide it.

ALTER TABLE task_claims DROP COLUMN start_ticks;

-- Whether a claim has been abandoned, as a session of the library (its
-- advisory lock key and the session's own id) sees it: its session's lock can
-- be taken, so that session has ended; or its owner stopped renewing and its
-- lease has run out. A session's own claims live while their lease does.
CREATE FUNCTION task_claim_abandoned(p_key integer, p_claim integer, p_owner_session text,
                                     p_lease_until bigint, p_session text)
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF p_owner_session <> p_session AND pg_try_advisory_lock(p_key, p_claim) THEN
        PERFORM pg_advisory_unlock(p_key, p_claim);
        RETURN true;
    END IF;
    RETURN p_lease_until < floor(extract(epoch FROM clock_timestamp()));
END
$$;

-- Grants the claim, or refuses it (claim id 0) while a claim of another login
-- on a conflicting function is in use; abandoned claims are released on the
-- way. The claims of the library are decided one at a time (the lock
-- (p_key, -1); claim ids are positive). The granted claim's session lock is
-- taken before the claim is visible, so that nobody finds it unlocked.
CREATE FUNCTION claim_task(p_key integer, p_function text, p_user text, p_computer text,
                           p_login text, p_session text, p_host text, p_boot text,
                           p_pid bigint, p_lease integer, p_year integer, p_period integer,
                           OUT granted_id integer, OUT granted_generation bigint)
LANGUAGE plpgsql AS $$
DECLARE
    now_seconds bigint := floor(extract(epoch FROM clock_timestamp()));
    other record;
BEGIN
    PERFORM pg_advisory_xact_lock(p_key, -1);
    granted_id := 0;
    granted_generation := 0;
    FOR other IN
        SELECT c.id, c.session_id, c.lease_until FROM task_claims c
        WHERE c.login_id <> p_login AND lower(c.function_code) IN
            (SELECT lower(t.conflicts_with) FROM task_conflicts t
             WHERE lower(t.function_code) = lower(p_function))
    LOOP
        IF task_claim_abandoned(p_key, other.id, other.session_id, other.lease_until,
                                p_session) THEN
            DELETE FROM task_claims WHERE id = other.id;
        ELSE
            RETURN;
        END IF;
    END LOOP;
    INSERT INTO task_claims (function_code, user_name, computer, login_id, session_id, host,
                             boot, pid, claimed_at, lease_until, ledger_year, ledger_period,
                             generation)
    VALUES (p_function, p_user, p_computer, p_login, p_session, p_host, p_boot, p_pid,
            now_seconds, now_seconds + p_lease, p_year, p_period, nextval('task_generation'))
    RETURNING id, generation INTO granted_id, granted_generation;
    PERFORM pg_advisory_lock(p_key, granted_id);
END
$$;
