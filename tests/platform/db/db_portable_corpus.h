// The statements the program compiles, one of each shape: collected by running the engine's
// tests and the application's, form and e-file tests on both engines with FV_SQL_TRACE set
// (see platform/db/sql/Portable.cpp). A line: F (run on the file, and so on the server too)
// or S (the server's own), a space, the statement.
#pragma once

inline constexpr const char kPortableCorpus[] = R"corpus(
F DELETE FROM "Client" WHERE Id <> :me
F DELETE FROM "T" WHERE x = 'more'
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Counter = 1 OR Counter = 2)
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Counter = 1)
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Name1 = 'b')
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Name1 = :n)
F DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( length(Name1) > 4)
F DELETE FROM "_fvp_T00A" WHERE "_rid" = ?
F DELETE FROM "mem"."WORKTABLE"
F INSERT INTO "ActiveUsers" ("_rid", "UserID", "MyGuid") VALUES (?, ?, ?), (?, ?, ?)
F INSERT INTO "ActiveUsers" (UserID, MyGuid) VALUES ('ann', NULL), ('Bob', '')
F INSERT INTO "Client" (Id, Name) VALUES ('A1', 'Acme')
F INSERT INTO "Misc" (Counter, Id, Name1, TIN, Printed, Void, Box1) VALUES (:c, :id, :n, '', :p, 0, 0)
F INSERT INTO "T" (x) VALUES ('more')
F INSERT INTO "T" (x) VALUES (:x)
F INSERT INTO "Typed" (D, DT, B, P, S) VALUES (:d, :dt, :b, :p, :s)
F INSERT INTO "_fvp_T00A" ("_part", Name1, TIN) VALUES (:__p0, 'ANN', '123456789')
F INSERT INTO "mem"."12345678C" ("Counter", "RGuid", "LastName", "FirstName", "TINType") VALUES (?, ?, ?, ?, ?)
F INSERT INTO "mem"."WORK" (Id) VALUES ('A')
F INSERT INTO "mem"."WORKTABLE" (Counter, Name) VALUES (1, 'a'), (2, 'b')
F PRAGMA data_version
F SELECT "1098TInstructions" FROM "Digits"
F SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" ORDER BY "ClientID" DESC, "State" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" > ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" > ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" >= ? AND ("ClientID", "State", "_rid") > (?, ?, ?) ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "Counter" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" <= ? AND (("Counter", "_rid") < (?, ?)) IS NOT 0 ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" IS NULL ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE <= ? AND (("TIN" COLLATE NOCASE, "_rid") < (?, ?)) IS NOT 0 ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL AND "_rid" < ? ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE NOCASE) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Counter" = ? ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Counter", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Box1" > ?)
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Void" = ?)
F SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1", "TIN", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1", "Void", "Box1", "B1Date", "Stamp", "Rate", "Notes", "Pic" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "_rid"
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE <= ? AND (("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (?, ?, ?) ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_rid" = ? AND "_part" = ? AND "RGuid" COLLATE NOCASE = ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "mem"."12345678C" ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "mem"."12345678C" WHERE "LastName" = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "mem"."12345678C" WHERE "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "mem"."12345678C" WHERE "_rid" = ?
F SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "mem"."12345678C" WHERE substr("LastName", 1, ?) COLLATE NOCASE = ? AND substr("FirstName", 1, ?) COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Name", "CFSP", "FIPSCode" FROM "States" ORDER BY "Id", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Name", "CFSP", "FIPSCode" FROM "States" WHERE "Id" = ? LIMIT 1
F SELECT "_rid", "Id", "Name", "CFSP", "FIPSCode" FROM "States" WHERE "_rid" = ?
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "TIN" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "TIN" COLLATE NOCASE, "_rid"
F SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid"
F SELECT 'TRUE', 1, "FALSE" = 0 FROM "Client"
F SELECT 'TRUE', 1, 'FALSE' = 'x' FROM "Client"
F SELECT 'it''s', 1 FROM "Client"
F SELECT * FROM "ActiveUsers"
F SELECT * FROM "ActiveUsers" ORDER BY UserID
F SELECT * FROM "Client" WHERE Id = :__q1
F SELECT * FROM (SELECT "_rid","Counter","Name1","Void","Box1","B1Date","Stamp","Rate","Notes","Pic" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00A" ORDER BY Counter
F SELECT 1
F SELECT 1   FROM "Client"  
F SELECT Box1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Box1 > :b
F SELECT COUNT(*) AS N, SUM(Box1) AS Total, SUM(Void) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT COUNT(*) FROM "Client"
F SELECT COUNT(*) FROM "T" WHERE x = 'more'
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE > ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) <> 0
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY)
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?)
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" IS NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) <> 0
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) <> 0
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Name1" = ? COLLATE NOCASE)
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("TIN" = ? COLLATE BINARY)
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Void" = ?)
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND (("Void" = ? OR "Void" IS NULL))
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) <> 0
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ?
F SELECT COUNT(*) FROM "mem"."WORK"
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Id = 'XYZ'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TRIM(TIN) = '' OR TIN = '000000000'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date = 0
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date IS NULL
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999' AND _rid = 1
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), MIN("_rid"), MAX("_rid") FROM "_fvp_T00A" WHERE "_part" = ?
F SELECT COUNT(*), SUM(Box1), SUM(Printed) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE NOT Void AND (Counter >= 1)
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC, _rid DESC
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Box1, _rid
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY TIN COLLATE NOCASE, _rid
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'none' ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'smith' COLLATE NOCASE ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '100000004' ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Name1 COLLATE NOCASE, Counter
F SELECT D, DT, B, P, S FROM "Typed"
F SELECT DISTINCT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1
F SELECT Id FROM "Client" ORDER BY Id
F SELECT Id, Void, Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n AND Void = 0
F SELECT Name FROM "Client" WHERE Id = :__q2 AND Name = :__q1
F SELECT Name FROM "Client" WHERE Id = :id
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void IS NULL
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Counter
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 1
F SELECT Name1, Box1, B1Date, Void FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = :TIN AND Void = 0 ORDER BY Name1
F SELECT Name1, Counter FROM (SELECT "_rid","Counter","Id","Name1","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter DESC
F SELECT SUM(Box1) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT T00AABC.Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE T00AABC.Counter = 2
F SELECT TIN FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT UserID FROM "mem"."WORK"
F SELECT _rid, Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AXYZ" WHERE Counter = :__q1
F SELECT c.Name, t.Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) t JOIN "Client" c ON c.Id = t.Id ORDER BY t.Counter
F SELECT x FROM "T"
F UPDATE "Client" SET InActive = :b
F UPDATE "Client" SET Name = 'x'
F UPDATE "VALS" SET "B" = 1
F UPDATE "VALS" SET "BL" = X'0102'
F UPDATE "VALS" SET "F" = 2.5
F UPDATE "VALS" SET "I" = -7
F UPDATE "VALS" SET "S" = ''
F UPDATE "VALS" SET "S" = NULL
F UPDATE "_fvp_T00A" SET "Name1" = ? WHERE "_rid" = ? AND "Counter" IS ? AND "Id" IS ? AND "Name1" IS ? AND "Box1" IS ?
F UPDATE "_fvp_T00A" SET Box1 = 'n/a' WHERE "_part" = :__p0 AND ( Counter = 5)
F UPDATE "_fvp_T00A" SET Box1 = :v, TIN = '000000000' WHERE "_part" = :__p0 AND ( Counter = 3)
F UPDATE "_fvp_T00A" SET Name1 = :n WHERE "_part" = :__p0 AND ( Void = :v)
F UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN 'n/a' WHEN Counter % 9 = 0 THEN 2.5 ELSE Box1 END WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN 'n/a' WHEN Counter % 9 = 0 THEN 2.5 ELSE Box1 END, RGuid = 'G' || Counter WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Printed = 1 WHERE "_part" = :__p0 AND ( Printed = 0)
F UPDATE "_fvp_T00A" SET TIN = '1' WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET TIN = '999999999' WHERE "_part" = :__p0 AND ( Counter = :c)
F UPDATE "_fvp_T00A" SET TIN = :v WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( Name1 IN (SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p1) AS "T00AXYZ") OR Name1 = 'Bob')
F UPDATE "_fvp_T5CD" SET FirstName = CASE WHEN Counter % 5 = 0 THEN NULL WHEN Counter % 2 = 0 THEN 'ann' ELSE 'ANN' END WHERE "_part" = :__p0
F UPDATE "mem"."12345678C" SET "FirstName" = ? WHERE "_rid" = ? AND "Counter" IS ? AND "RGuid" IS ? AND "LastName" IS ? AND "FirstName" IS ? AND "TINType" IS ?
S DELETE FROM "Client" WHERE Id <> :me
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Counter = 1 OR Counter = 2)
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Counter = 3)
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Name1 = 'b')
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( Name1 = :n)
S DELETE FROM "_fvp_T00A" WHERE "_part" = :__p0 AND ( length(Name1) > 4)
S DELETE FROM "_fvp_T00A" WHERE "_rid" = ?
S DELETE FROM _fv_catalog WHERE lower(name) = lower(?)
S DELETE FROM _fv_physical WHERE physical = ?
S INSERT INTO "ActiveUsers" ("_rid", "UserID", "MyGuid") VALUES (?, ?, ?), (?, ?, ?)
S INSERT INTO "Client" (Id) VALUES ('A')
S INSERT INTO "Client" (Id, Name) VALUES ('A1', 'Acme')
S INSERT INTO "States" ("Id", "Name", "CFSP", "FIPSCode") VALUES (?, ?, ?, ?) RETURNING "_rid"
S INSERT INTO "Typed" (D, DT, B, P, S) VALUES (:d, :dt, :b, :p, :s)
S INSERT INTO "_fvp_T00A" ("_part", Id, Name1, TIN, Void, Box1) VALUES (:__p0, 'ABC', :n, '1', :v, :b)
S INSERT INTO _fv_meta(key, value) VALUES ('layout', ?)
S INSERT INTO _fv_physical(physical, kind, prefix, def) VALUES (?, 'plain', NULL, ?)
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" ORDER BY "ClientID" DESC NULLS LAST, "State" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" > ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" > ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateID", "StateIndicator" FROM "CSID" WHERE "ClientID" >= ? AND ("ClientID", "State", "_rid") > (?, ?, ?) ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "Box1" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" <= ? AND (("Counter", "_rid") < (?, ?)) IS NOT FALSE ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" IS NULL ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE <= ? AND (("TIN" COLLATE NOCASE, "_rid") < (lower(?), ?)) IS NOT FALSE ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (lower(?), ?) ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL AND "_rid" < ? ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE NOCASE) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Counter" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Counter", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Box1" > ?)
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Void" = ?)
S SELECT "_rid", "Counter", "Id", "Name1", "TIN", "Void", "Box1", "B1Date", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1", "TIN", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1", "Void", "Box1", "B1Date", "Stamp", "Rate", "Notes", "Pic" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "_rid"
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE <= ? AND (("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") < (lower(?), lower(?), ?)) IS NOT FALSE ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" < ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (lower(?), lower(?), ?) ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (lower(?), lower(?), ?) ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "LastName", "FirstName", "TINType" FROM "_fvp_T5CD" WHERE "_rid" = ? AND "_part" = ? AND "RGuid" COLLATE NOCASE = ?
S SELECT "_rid", "Id", "Name", "CFSP", "FIPSCode" FROM "States" ORDER BY "Id" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Id", "Name", "CFSP", "FIPSCode" FROM "States" WHERE "Id" = ? LIMIT 1
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "TIN" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (lower(?), ?) ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid"
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" WHERE "_rid" = ?
S SELECT 'TRUE', 1, 'FALSE' = 'x' FROM "Client"
S SELECT 'it''s', 1 FROM "Client"
S SELECT * FROM "ActiveUsers" ORDER BY UserID
S SELECT * FROM "Client" WHERE Id = :__q1
S SELECT * FROM (SELECT "_rid","Counter","Name1","Void","Box1","B1Date","Stamp","Rate","Notes","Pic" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00A" ORDER BY Counter
S SELECT 1
S SELECT 1   FROM "Client"  
S SELECT Box1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Box1 > :b
S SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "_fvseq_1"
S SELECT CAST(pg_current_snapshot() AS TEXT)
S SELECT COUNT(*) AS N, SUM(Box1) AS Total, SUM(Void) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT COUNT(*) FROM "Client"
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" = ? AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE = ? AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? AND "_rid" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE > ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) <> 0
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE NOCASE)
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY)
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?)
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" = ? AND "_rid" < ?
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE = ? AND "Counter" IS NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL
S SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) <> 0
S SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ?
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Id = 'XYZ'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TRIM(TIN) = '' OR TIN = '000000000'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date = 0
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date IS NULL
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999' AND _rid = 1
S SELECT COUNT(*) FROM (SELECT "_rid","UserID","MyGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()
S SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename NOT LIKE '\_fv%' ESCAPE '\'
S SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
S SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) = 0
S SELECT COUNT(*), SUM(Box1), SUM(Printed) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE NOT Void AND (Counter >= 1)
S SELECT COUNT(DISTINCT Counter) FROM (SELECT "_rid","Counter","Name" FROM "_fvp_T00B" WHERE "_part" = :__p0) AS "T00BABC"
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC, _rid DESC
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Box1, _rid
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY TIN COLLATE NOCASE, _rid
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'none' ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'smith' COLLATE NOCASE ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '100000004' ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Name1 COLLATE NOCASE, Counter
S SELECT D, DT, B, P, S FROM "Typed"
S SELECT DISTINCT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1
S SELECT Id FROM "Client" ORDER BY Id
S SELECT Id, Void, Counter FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n AND Void = 0
S SELECT MyGuid FROM "ActiveUsers"
S SELECT MyGuid FROM "ActiveUsers" WHERE UserID = 'ann'
S SELECT MyGuid FROM (SELECT "_rid","UserID","MyGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT Name FROM "Client" WHERE Id = :__q2 AND Name = :__q1
S SELECT Name FROM "Client" WHERE Id = :id
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Counter
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 1
S SELECT Name1, Box1, B1Date, Void FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = :TIN AND Void = 0 ORDER BY Name1
S SELECT Name1, Counter FROM (SELECT "_rid","Counter","Id","Name1","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter DESC
S SELECT SUM(Box1) FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT T00AABC.Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE T00AABC.Counter = 2
S SELECT TIN FROM (SELECT "_rid","Counter","Id","Name1","TIN","Void","Box1","B1Date","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT _rid, Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AXYZ" WHERE Counter = :__q1
S SELECT attname FROM pg_attribute WHERE attrelid = CAST(? AS OID) AND attnum = ?
S SELECT c.Name, t.Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) t JOIN "Client" c ON c.Id = t.Id ORDER BY t.Counter
S SELECT c.name, c.kind, c.client, c.physical, p.def FROM _fv_catalog c JOIN _fv_physical p ON p.physical = c.physical WHERE lower(c.name) = lower(?)
S SELECT def FROM _fv_physical WHERE physical = ?
S SELECT name FROM _fv_catalog
S SELECT nextval('_fv_counters')
S SELECT nextval(CAST(? AS regclass)), nextval(CAST(? AS regclass)) FROM generate_series(1, ?)
S SELECT nextval(CAST(seq AS regclass)) FROM _fv_catalog WHERE lower(name) = lower(?)
S SELECT pg_advisory_unlock(?, ?)
S SELECT pg_get_serial_sequence(?, '_rid'), (SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?))
S SELECT pg_get_userbyid(d.datdba), pg_has_role(current_user, d.datdba, 'MEMBER'), d.datdba = (SELECT oid FROM pg_roles WHERE rolname = current_user) FROM pg_database d WHERE d.datname = current_database()
S SELECT relname FROM pg_class WHERE oid = CAST(? AS OID)
S SELECT seq FROM _fv_catalog WHERE lower(name) = lower(?)
S SELECT seq, physical FROM _fv_catalog WHERE lower(name) = lower(?)
S SELECT setval(CAST(seq AS regclass), ?, TRUE) FROM _fv_catalog WHERE lower(name) = lower(?)
S SELECT setval(pg_get_serial_sequence(?, '_rid'), COALESCE((SELECT MAX("_rid") FROM "_fvp_T00A"), 0) + 1, FALSE)
S SELECT to_regclass('_fv_meta') IS NOT NULL
S SELECT value FROM _fv_meta WHERE key = 'layout' AND to_regclass('_fv_meta') IS NOT NULL
S UPDATE "ActiveUsers" SET "MyGuid" = ? WHERE "_rid" = ? AND "UserID" IS ? AND "MyGuid" IS ?
S UPDATE "ActiveUsers" SET MyGuid = '{child}'
S UPDATE "Client" SET InActive = :b
S UPDATE "VALS" SET "B" = 1
S UPDATE "VALS" SET "BL" = X'0102'
S UPDATE "VALS" SET "F" = 2.5
S UPDATE "VALS" SET "I" = -7
S UPDATE "VALS" SET "S" = ''
S UPDATE "VALS" SET "S" = NULL
S UPDATE "_fvp_T00A" SET Box1 = :v, TIN = '000000000' WHERE "_part" = :__p0 AND ( Counter = 3)
S UPDATE "_fvp_T00A" SET Name1 = :n WHERE "_part" = :__p0 AND ( Void = :v)
S UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN NULL WHEN Counter % 9 = 0 THEN 25000 ELSE Box1 END WHERE "_part" = :__p0
S UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN NULL WHEN Counter % 9 = 0 THEN 25000 ELSE Box1 END, RGuid = 'G' || Counter WHERE "_part" = :__p0
S UPDATE "_fvp_T00A" SET Printed = 1 WHERE "_part" = :__p0 AND ( Printed = 0)
S UPDATE "_fvp_T00A" SET TIN = '999999999' WHERE "_part" = :__p0 AND ( Counter = :c)
S UPDATE "_fvp_T00A" SET TIN = :v WHERE "_part" = :__p0
S UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0
S UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( Name1 IN (SELECT Name1 FROM (SELECT "_rid","Counter","Id","Name1","TIN","Printed","Void","Box1","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p1) AS "T00AXYZ") OR Name1 = 'Bob')
S UPDATE "_fvp_T5CD" SET FirstName = CASE WHEN Counter % 5 = 0 THEN NULL WHEN Counter % 2 = 0 THEN 'ann' ELSE 'ANN' END WHERE "_part" = :__p0
)corpus";
