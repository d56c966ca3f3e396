-- The host's connection parameters: names marked "*BDE*" (the asterisks are
-- literal; only % is a wildcard here).
select name,
       c_value,
       n_value
  from orbex.orbex_session
 where name like '*BDE*%'
 order by n_value
