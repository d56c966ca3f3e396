-- The server's date today in the company's time zone (a run at 23:30 in Brazil
-- is already tomorrow in UTC). The session setting demonstrativo.data_teste,
-- when set, stands for today: the tests pin the day the relative periods are
-- reckoned from.
select coalesce(
         nullif(current_setting('demonstrativo.data_teste', true), '')::date,
         (statement_timestamp() at time zone :fuso)::date
       ) as "Data"
