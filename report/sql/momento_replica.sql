-- First statement of the run's snapshot: the time of the last commit the
-- replica replayed, as seconds since the epoch (no time zone in the way).
select extract(epoch from pg_last_xact_replay_timestamp())::text as dados_de
