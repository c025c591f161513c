-- SPDX-License-Identifier: Apache-2.0
-- Claims of functions that cannot conflict are decided side by side: a claim
-- takes the transaction lock of its own function and of each function it
-- conflicts with, in ascending order of their keys (so that no two claims
-- wait for each other in a circle), instead of one lock for every claim of
-- the library. Two claims that conflict share the lock of one of them. The
-- keys are of the one-number form, the library's key in the high half and the
-- function's hash in the low one, apart from the session locks of claims.

CREATE OR REPLACE FUNCTION claim_task(p_key integer, p_function text, p_user text,
                                      p_computer text, p_login text, p_session text,
                                      p_host text, p_boot text, p_pid bigint, p_lease integer,
                                      p_year integer, p_period integer,
                                      OUT granted_id integer, OUT granted_generation bigint)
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
