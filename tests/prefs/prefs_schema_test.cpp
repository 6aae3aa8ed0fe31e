// Which spellings of the table count as the store's own schema.
#include <gtest/gtest.h>

#include "engine/prefs/internal/store_schema.h"

namespace {

using eng::prefs_detail::CreateTableSql;
using eng::prefs_detail::NormaliseSql;

TEST(PrefsSchema, OnlyCaseAndSpacingMayDiffer) {
  struct Case {
    const char* sql;
    bool same;
  };
  const Case cases[] = {
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
       "('int','float','string')), value NOT NULL)",
       true},
      {"create table PREFS (\n\tkey text primary key,\n  type text not null check (type in ('int', "
       "'float', 'string')),\n  value   NOT NULL\n)",
       true},
      // Quoted text is compared as written.
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
       "('INT','float','string')), value NOT NULL)",
       false},
      // A space between two words still separates them.
      {"CREATE TABLE prefs(keyt EXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
       "('int','float','string')), value NOT NULL)",
       false},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)", false},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
       "('int','float','string')), value NOT NULL) STRICT",
       false},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK(type IN "
       "('int','float','string')), value)",
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseSql(c.sql) == NormaliseSql(CreateTableSql()), c.same) << c.sql;
  }
}

}  // namespace
