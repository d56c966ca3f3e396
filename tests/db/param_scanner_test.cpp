// The marker scanner decides which text reaches the server as a parameter.
#include "param_scanner.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* sql;
    const char* rewritten;
    QStringList names;
};

class ParamScanner : public ::testing::TestWithParam<Case> {};

TEST_P(ParamScanner, RewritesOnlyRealMarkers) {
    const Case& c = GetParam();
    const db::ScannedSql s = db::scanParameters(QString::fromUtf8(c.sql));
    EXPECT_EQ(s.text.toStdString(), c.rewritten);
    EXPECT_EQ(s.names, c.names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamScanner,
    ::testing::Values(
        Case{"select 1", "select 1", {}},
        Case{"where a = :cfop", "where a = $1", {"CFOP"}},
        // one value per name, whatever the case of each occurrence
        Case{"x = :uf_cliente or :UF_CLIENTE is null and :Uf_Cliente <> ''",
             "x = $1 or $1 is null and $1 <> ''", {"UF_CLIENTE"}},
        Case{":a+:b*:a", "$1+$2*$1", {"A", "B"}},
        // names next to operators and punctuation
        Case{"in (:VENDAS,:TRANSFERENCIA)", "in ($1,$2)", {"VENDAS", "TRANSFERENCIA"}},
        Case{"x=:p_data_final+0.99999", "x=$1+0.99999", {"P_DATA_FINAL"}},
        Case{"k = :1", "k = $1", {"1"}},
        // casts are not markers, but a marker may be cast
        Case{"a::numeric = :x::integer", "a::numeric = $1::integer", {"X"}},
        // literals, quoted identifiers and comments hide markers
        Case{"select ':no', 'it''s :no' from t where c = :yes",
             "select ':no', 'it''s :no' from t where c = $1", {"YES"}},
        Case{"select \"a:no\" from t", "select \"a:no\" from t", {}},
        Case{"select 1 -- :no\n, :yes", "select 1 -- :no\n, $1", {"YES"}},
        Case{"/*PRG# 8906*/ select /* :no */ :yes", "/*PRG# 8906*/ select /* :no */ $1", {"YES"}},
        Case{"select E'\\' :no' , :yes", "select E'\\' :no' , $1", {"YES"}},
        Case{"do $$ begin x := :no; end $$; select :yes",
             "do $$ begin x := :no; end $$; select $1", {"YES"}},
        // an unterminated literal swallows the rest rather than inventing markers
        Case{"select ':no", "select ':no", {}}));

} // namespace
