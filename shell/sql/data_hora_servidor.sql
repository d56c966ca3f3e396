-- The server's wall clock now, to the second. The statement's own time, not the
-- transaction's: the host's transaction may have begun hours ago.
select date_trunc('second', statement_timestamp()::timestamp) as "Data"
