-- Consumed once read. No commit: the host's transaction decides.
delete from orbex.orbex_session
 where name like '*BDE*%'
