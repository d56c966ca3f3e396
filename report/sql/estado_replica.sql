-- Is the server a standby, and has it replayed past the primary's position?
select pg_is_in_recovery() as em_recuperacao,
       coalesce(pg_last_wal_replay_lsn() >= cast(:posicao as pg_lsn), false) as alcancou
