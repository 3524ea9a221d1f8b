// The statements the program compiles, one of each shape: collected by running the engine's
// tests and the application's, form and e-file tests on both engines with FV_SQL_TRACE set
// (see platform/db/sql/Portable.cpp). A line: F (run on the file, and so on the server too)
// or S (the server's own), a space, the statement; long lists of names, values and rows are
// cut to their first three.
#pragma once

// Holds sample SQL as one raw string, a statement to a line, so quotes and the backslash in ESCAPE
// '\' stand unescaped. The text opens and closes with a newline, so splitting it on newlines gives
// an empty first and last piece. Spaces after the one behind the F or S belong to the statement,
// even trailing ones, as in SELECT 1   FROM "Client". Server lines can differ in dialect: NULLS
// FIRST or LAST, IS NOT FALSE for IS NOT 0, lower(?) in row comparisons. Shortened inner column
// lists can omit columns the outer query names, such as Box1 in SUM(Box1), so a line shows shape
// rather than a runnable query.
inline constexpr const char kPortableCorpus[] = R"corpus(
F DELETE FROM "ActiveUsers" WHERE MYGUID = :guid
F DELETE FROM "CSID"
F DELETE FROM "Client" WHERE Id <> :me
F DELETE FROM "Forms" WHERE FormID = :id
F DELETE FROM "T" WHERE x = 'more'
F DELETE FROM "Transmissions" WHERE COALESCE(TStatus, '') = 'R' AND (TRIM(COALESCE(OReceiptID, '')) = :k OR TRIM(COALESCE(ReceiptID, '')) = :k)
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
F INSERT INTO "Forms" (FormID, EMF) VALUES (:id, :emf)
F INSERT INTO "Misc" (Counter, Id, Name1, TIN, Printed, Void, Box1) VALUES (:c, :id, :n, '', :p, 0, 0)
F INSERT INTO "States" (Id, Name, CFSP, FIPSCode) VALUES (:id, :name, :cfsp, :fips)
F INSERT INTO "T" (x) VALUES ('more')
F INSERT INTO "T" (x) VALUES (:x)
F INSERT INTO "Typed" (D, DT, B, P, S) VALUES (:d, :dt, :b, :p, :s)
F INSERT INTO "_fvp_T00A" ("_part", Name1, TIN) VALUES (:__p0, 'ANN', '123456789')
F INSERT INTO "_fvp_T00A" ("_part", TINType, TIN, Name1, BulkTinId, BulkTinResult, Void) VALUES (:__p0, 'SSN', '000004321', 'FIRST', 41, '5', 0), (:__p0, 'SSN', '000004322', 'SECOND', 42, '5', 0)
F INSERT INTO "_fvp_T00A" ("_part", TINType, TIN, Name1, BulkTinId, Void) VALUES (:__p0, 'SSN', '000004321', 'O''Brien; Smith', 42, 0)
F INSERT INTO "mem"."12345678C" ("Counter", "RGuid", "LastName", "TINType") VALUES (?, ?, ?, ?)
F INSERT INTO "mem"."WORK" (Id) VALUES ('A')
F INSERT INTO "mem"."WORKTABLE" (Counter, Name) VALUES (1, 'a'), (2, 'b')
F PRAGMA data_version
F SELECT "1098TInstructions" FROM "Digits"
F SELECT "BIRTHDATE", "JTD", "JAN", "BULKTINRESULT" FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC"
F SELECT "BulkTinId" FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T002" WHERE "_part" = :__p0) AS "T002ABC" WHERE "BulkTinId" IS NOT NULL
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" ORDER BY "ClientID" DESC, "State" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? AND ("ClientID" = ? COLLATE NOCASE) LIMIT 1
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? LIMIT 1
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" > ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" > ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" >= ? AND ("ClientID", "State", "_rid") > (?, ?, ?) ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "_rid" = ? AND ("ClientID" = ? COLLATE NOCASE)
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) AND "ClientID" = ? AND "State" = ? ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) ORDER BY "ClientID", "State", "_rid" LIMIT ?
F SELECT "_rid", "Counter" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter", "_rid"
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" WHERE "ClientID" COLLATE NOCASE <= ? AND (("ClientID" COLLATE NOCASE, "MFTE", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" WHERE "ClientID" COLLATE NOCASE = ? ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" WHERE "ClientID" IS NULL ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" WHERE ("ClientID" = ? COLLATE NOCASE) ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ClientID", "TIN" FROM "ALEGroup" WHERE (("ClientID" = ? COLLATE NOCASE OR "ClientID" IS NULL)) ORDER BY "ClientID" COLLATE NOCASE DESC, "MFTE" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Country", "Code" FROM "Country" ORDER BY "Country" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Country", "Code" FROM "Country" WHERE "Code" = ? LIMIT 1
F SELECT "_rid", "Counter", "Country", "Code" FROM "Country" WHERE "Country" COLLATE NOCASE >= ? AND ("Country" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "Country" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" <= ? AND (("Counter", "_rid") < (?, ?)) IS NOT 0 ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" IS NULL ORDER BY "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE <= ? AND (("TIN" COLLATE NOCASE, "_rid") < (?, ?)) IS NOT 0 ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL AND "_rid" < ? ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE NOCASE) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Counter" = ? ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Counter", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE DESC, "Counter" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ? OFFSET ?
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Box1" > ?)
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Void" = ?)
F SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
F SELECT "_rid", "Counter", "Id", "Notes" FROM "Transmissions" ORDER BY "Id" COLLATE NOCASE DESC, "ReceiptID" COLLATE NOCASE DESC, "FileSpec" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "Id", "Notes" FROM "Transmissions" ORDER BY "Id" COLLATE NOCASE, "ReceiptID" COLLATE NOCASE, "FileSpec" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Id", "Notes" FROM "Transmissions" WHERE "Id" COLLATE NOCASE >= ? AND ("Id" COLLATE NOCASE, "ReceiptID" COLLATE NOCASE, "FileSpec" COLLATE NOCASE, "_rid") > (?, ?, ?, ?) ORDER BY "Id" COLLATE NOCASE, "ReceiptID" COLLATE NOCASE, "FileSpec" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5BD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5BD" WHERE "_part" = ? AND "RGuid" IS NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NULL AND "_rid" < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid") > (?, ?, ?, ?) ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" IS NULL AND "MiddleInitial" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" IS NULL AND "MiddleInitial" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "MiddleInitial" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE >= ? AND ("RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid") > (?, ?, ?, ?, ?) ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "ImportID", "BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "_rid" LIMIT ?
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Counter", "_rid"
F SELECT "_rid", "Counter", "Name1", "Pic" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "_rid"
F SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE <= ? AND (("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" < ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (?, ?, ?) ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE DESC, "LastName" COLLATE NOCASE DESC, "FirstName" COLLATE NOCASE DESC, "_rid" DESC LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid"
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_rid" = ? AND "_part" = ? AND "RGuid" COLLATE NOCASE = ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "mem"."12345678C" ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "mem"."12345678C" WHERE "LastName" = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "mem"."12345678C" WHERE "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "mem"."12345678C" WHERE "_rid" = ?
F SELECT "_rid", "Counter", "RGuid", "TINType" FROM "mem"."12345678C" WHERE substr("LastName", 1, ?) COLLATE NOCASE = ? AND substr("FirstName", 1, ?) COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "FormID", "EMF" FROM "Forms" ORDER BY "FormID", "_rid" LIMIT ?
F SELECT "_rid", "FormID", "EMF" FROM "Forms" WHERE "FormID" = ? ORDER BY "FormID", "_rid" LIMIT ?
F SELECT "_rid", "FormID", "EMF" FROM "Forms" WHERE "_rid" = ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T0W2" WHERE "_part" = ? ORDER BY "Zip" COLLATE NOCASE, "ZipExt" COLLATE NOCASE, "DeliveryPoint" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "DecTRI" FROM "T94C" ORDER BY "Counter", "_rid"
F SELECT "_rid", "Id", "Counter", "DecTRI" FROM "T94C" WHERE "Id" COLLATE NOCASE = ? ORDER BY "Id" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00F" WHERE "_part" = ? AND (("CFSP" = ? COLLATE BINARY OR "CFSP" IS NULL)) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00W" WHERE "_part" = ? AND (("Box2" >= ? AND "Box2" <= ?)) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00W" WHERE "_part" = ? ORDER BY "Box2", "Name1" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T004" WHERE "_part" = ? AND "TIN" COLLATE NOCASE > ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T004" WHERE "_part" = ? AND (("BulkTinResult" > ? COLLATE BINARY AND ("BulkTinResult" <> ? COLLATE BINARY OR "BulkTinResult" IS NULL))) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T002" WHERE "_part" = ? AND "TIN" COLLATE NOCASE = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T002" WHERE "_part" = ? AND ("Id" = ? COLLATE BINARY) AND "TIN" COLLATE NOCASE = ? ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T002" WHERE "_part" = ? AND ("Id" = ? COLLATE BINARY) ORDER BY "TIN" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00M" WHERE "_part" = ? AND ((("TIN" = ? COLLATE BINARY OR "TIN" IS NULL) OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY)) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T00X" WHERE "_part" = ? AND ("Box4b" >= ?) ORDER BY "Counter", "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "CSickPay" FROM "TW3C" WHERE ("Id" = ? COLLATE NOCASE) AND "Id" COLLATE NOCASE = ? ORDER BY "Id" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "CSickPay" FROM "TW3C" WHERE ("Id" = ? COLLATE NOCASE) ORDER BY "Id" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_T5CM" WHERE "_part" = ? AND ((("TIN" = ? COLLATE BINARY OR "TIN" IS NULL) OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY)) ORDER BY "Control" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "Counter", "Notes" FROM "_fvp_TW2C" WHERE "_part" = ? ORDER BY "Zip" COLLATE NOCASE, "ZipExt" COLLATE NOCASE, "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "MiddleInitial" COLLATE NOCASE, "_rid" LIMIT ?
F SELECT "_rid", "Id", "InActive", "1098TInstructions" FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL)) AND "Id" = ? ORDER BY "Id", "_rid" LIMIT ?
F SELECT "_rid", "Id", "InActive", "1098TInstructions" FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL)) ORDER BY "Id", "_rid" LIMIT ?
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (?, ?, ?)) IS NOT 0 ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC, "Box1" DESC, "_rid" DESC
F SELECT "_rid", "Name1", "TIN", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (?, ?, ?) ORDER BY "Name1" COLLATE NOCASE, "Box1", "_rid"
F SELECT "_rid", "TIN" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (?, ?) ORDER BY "TIN" COLLATE NOCASE, "_rid"
F SELECT "_rid", "TIN", "TCC", "Notes" FROM "Transmitter" ORDER BY "_rid" LIMIT ?
F SELECT "_rid", "UserID", "ClientID", "MsgFrom" FROM "ActiveUsers" ORDER BY "UserID" COLLATE NOCASE, "LogonDate", "_rid" LIMIT ?
F SELECT "_rid", "UserID", "ClientID", "MsgFrom" FROM "ActiveUsers" WHERE "UserID" COLLATE NOCASE >= ? AND ("UserID" COLLATE NOCASE, "LogonDate", "_rid") > (?, ?, ?) ORDER BY "UserID" COLLATE NOCASE, "LogonDate", "_rid" LIMIT ?
F SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid"
F SELECT 'TRUE', 1, "FALSE" = 0 FROM "Client"
F SELECT 'TRUE', 1, 'FALSE' = 'x' FROM "Client"
F SELECT 'it''s', 1 FROM "Client"
F SELECT * FROM "ActiveUsers"
F SELECT * FROM "ActiveUsers" ORDER BY UserID
F SELECT * FROM "Client" WHERE Id = :__q1
F SELECT * FROM (SELECT "_rid","Counter","Name1","Pic" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00A" ORDER BY Counter
F SELECT 1
F SELECT 1   FROM "Client"  
F SELECT A94CJuratPIN FROM "Client" WHERE Id='ABC'
F SELECT Box1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Box1 > :b
F SELECT BulkTinId FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" WHERE TIN IN ('111111111', '222222222')
F SELECT CFSP FROM "Client" WHERE Id = :Id
F SELECT COUNT(*) AS N, SUM(Box1) AS Total, SUM(Void) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT COUNT(*) FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE)
F SELECT COUNT(*) FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) AND "ClientID" < ?
F SELECT COUNT(*) FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) AND "ClientID" = ? AND "State" < ?
F SELECT COUNT(*) FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) AND "ClientID" = ? AND "State" IS NULL
F SELECT COUNT(*) FROM "CSID" WHERE ("ClientID" = ? COLLATE NOCASE) AND "ClientID" IS NULL
F SELECT COUNT(*) FROM "Client" WHERE "Id" < ?
F SELECT COUNT(*) FROM "Client" WHERE "Id" = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "Client" WHERE "Id" IS NULL
F SELECT COUNT(*) FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL))
F SELECT COUNT(*) FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL)) AND "Id" < ?
F SELECT COUNT(*) FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL)) AND "Id" = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "Client" WHERE (("Id" <> ? COLLATE BINARY OR "Id" IS NULL)) AND "Id" IS NULL
F SELECT COUNT(*) FROM "Client" WHERE UPPER(Id)=:id
F SELECT COUNT(*) FROM "Employee" WHERE TIN = :t
F SELECT COUNT(*) FROM "States" WHERE "Name" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "States" WHERE "Name" COLLATE NOCASE = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "T" WHERE x = 'more'
F SELECT COUNT(*) FROM "T94C"
F SELECT COUNT(*) FROM "TW3C" WHERE Id = :c
F SELECT COUNT(*) FROM "_fvp_T004" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND (("BulkTinResult" > ? COLLATE BINARY AND ("BulkTinResult" <> ? COLLATE BINARY OR "BulkTinResult" IS NULL)))
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ?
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
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Zip" COLLATE NOCASE = ? AND "ZipExt" IS NULL AND "DeliveryPoint" IS NULL AND "Name1" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Zip" COLLATE NOCASE = ? AND "ZipExt" IS NULL AND "DeliveryPoint" IS NULL AND "Name1" COLLATE NOCASE = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_part" = ? AND "Zip" COLLATE NOCASE = ? AND "ZipExt" IS NULL AND "DeliveryPoint" IS NULL AND "Name1" IS NULL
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
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ((("TIN" = ? COLLATE BINARY OR "TIN" IS NULL) OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY OR "TIN" = ? COLLATE BINARY))
F SELECT COUNT(*) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) <> 0
F SELECT COUNT(*) FROM "_fvp_T00B" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND (("CFSP" = ? COLLATE BINARY OR "CFSP" IS NULL))
F SELECT COUNT(*) FROM "_fvp_T00X" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Box4b" >= ?)
F SELECT COUNT(*) FROM "_fvp_T00X" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND (("Box1" >= ? AND "Box1" <= ?))
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" COLLATE NOCASE = ? AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NULL
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NULL AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" COLLATE NOCASE < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" COLLATE NOCASE = ? AND "MiddleInitial" IS NULL AND "_rid" < ?
F SELECT COUNT(*) FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL AND "FirstName" IS NULL
F SELECT COUNT(*) FROM "mem"."WORK"
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Id = 'XYZ'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TRIM(TIN) = '' OR TIN = '000000000'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date = 0
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date IS NULL
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999' AND _rid = 1
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5BD" WHERE "_part" = :__p0) AS "T5BDABC" WHERE Jan = 1 AND LastName = 'Lee'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" WHERE RGuid = 'G1' AND JTD = 1 AND TIN = '111223333'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" WHERE RGuid = 'G2' AND FirstName = 'Amy'
F SELECT COUNT(*) FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" WHERE TIN = '123456789' AND FirstName = 'Ann'
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE LENGTH(Control) = 10 AND SUBSTR(Control, 1, 1) = SUBSTR(LastName, 1, 1)
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE SSWages = Wages
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE SSWages = Wages AND MDWages = Wages
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE SSWages > 0
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE TIN IN (SELECT TIN FROM "Employee")
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE TRIM(COALESCE(Control, '')) <> ''
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE (COALESCE(TRIM(BulkTinResult),'')='' OR BulkTinResult='5') AND COALESCE(TRIM(Name1),'')<>'' AND TIN<>'123456789' AND Void=0
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00V" WHERE "_part" = :__p0) AS "T00VABC" WHERE Counter = 1 AND Mag = 1
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00V" WHERE "_part" = :__p0) AS "T00VABC" WHERE Void = 1 AND Mag = 1 AND Summary = 1 AND Printed = 1
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00V" WHERE "_part" = :__p0) AS "T00VABC" WHERE Void = 1 OR Mag = 1 OR Summary = 1 OR Printed = 1
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00N" WHERE "_part" = :__p0) AS "T00NABC" WHERE COALESCE(CorrectedG, 0) = 0 AND COALESCE(CorrectedC, 0) = 0
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" WHERE RGuid IN ('G-ANN','G-BOB')
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" WHERE TIN = '123456789' AND JTDC = '1E' AND JTDP = 951200 AND JTDH = '2C' AND SelfInsured = 1 AND PlanStart = '01' AND TINType = 'SSN' AND Summary = 1
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5BM" WHERE "_part" = :__p0) AS "T5BMABC" WHERE FirstName = 'Kid' AND TIN = ''
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_TW2C" WHERE "_part" = :__p0) AS "TW2CABC" WHERE PState1ID = 'CA-1234' AND CState1ID = 'NY-777' AND PState2ID = 'NY-777' AND CState2ID = 'CA-1234'
F SELECT COUNT(*) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_TW2C" WHERE "_part" = :__p0) AS "TW2CABC" WHERE SSN = '456789123' AND PLastName = 'ROWE' AND Year = 2014
F SELECT COUNT(*), 0, 0 FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" WHERE COALESCE(Mag, 0) <> 0 AND COALESCE(Void, 0) = 0
F SELECT COUNT(*), 0, 0, SUM(CASE WHEN TRIM(COALESCE(TIN, '')) = '' OR TIN = :NoTin THEN 1 ELSE 0 END) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T002" WHERE "_part" = :__p0) AS "T002ABC" WHERE COALESCE(Mag, 0) <> 0 AND COALESCE(Void, 0) = 0 AND COALESCE(CorrectedG, 0) = 0 AND COALESCE(CorrectedC, 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box3"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00K" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box3"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00K" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box3"), 0), COALESCE(SUM("FMV"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00Q" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box3"), 0), COALESCE(SUM("FMV"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00Q" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM("Box6"), 0), COALESCE(SUM("Box10"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T008" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM("Box6"), 0), COALESCE(SUM("Box10"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T008" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM("Box6"), 0), COALESCE(SUM("Box7"), 0), COALESCE(SUM("Box9"), 0), COALESCE(SUM("BlankBox"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00F" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box5"), 0), COALESCE(SUM("Box6"), 0), COALESCE(SUM("Box7"), 0), COALESCE(SUM("Box9"), 0), COALESCE(SUM("BlankBox"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00F" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00M" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00M" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00T" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box2"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00T" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box7"), 0), COALESCE(SUM("Box14"), 0), COALESCE(SUM("Box15"), 0), COALESCE(SUM("Box16"), 0), COALESCE(SUM("Box17"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00W" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM("Box4"), 0), COALESCE(SUM("Box7"), 0), COALESCE(SUM("Box14"), 0), COALESCE(SUM("Box15"), 0), COALESCE(SUM("Box16"), 0), COALESCE(SUM("Box17"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00W" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T002" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Gross"), 0), COALESCE(SUM("CardNotPresent"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Jan"), 0), COALESCE(SUM("Feb"), 0), COALESCE(SUM("Mar"), 0), COALESCE(SUM("Apr"), 0), COALESCE(SUM("May"), 0), COALESCE(SUM("Jun"), 0), COALESCE(SUM("Jul"), 0), COALESCE(SUM("Aug"), 0), COALESCE(SUM("Sep"), 0), COALESCE(SUM("Oct"), 0), COALESCE(SUM("Nov"), 0), COALESCE(SUM("Dec"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("NumTrx"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T0MC" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Gross"), 0), COALESCE(SUM("CardNotPresent"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Jan"), 0), COALESCE(SUM("Feb"), 0), COALESCE(SUM("Mar"), 0), COALESCE(SUM("Apr"), 0), COALESCE(SUM("May"), 0), COALESCE(SUM("Jun"), 0), COALESCE(SUM("Jul"), 0), COALESCE(SUM("Aug"), 0), COALESCE(SUM("Sep"), 0), COALESCE(SUM("Oct"), 0), COALESCE(SUM("Nov"), 0), COALESCE(SUM("Dec"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("NumTrx"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T0MC" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Gross"), 0), COALESCE(SUM("Taxable"), 0), COALESCE(SUM("Capital"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Employee"), 0), COALESCE(SUM("NetUnreal"), 0), COALESCE(SUM("Other"), 0), COALESCE(SUM("TotalEmployee"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State1Dist"), 0), COALESCE(SUM("Local1Tax"), 0), COALESCE(SUM("Local1Dist"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("State2Dist"), 0), COALESCE(SUM("Local2Tax"), 0), COALESCE(SUM("Local2Dist"), 0), COALESCE(SUM("InRothRollover"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T009" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Gross"), 0), COALESCE(SUM("Taxable"), 0), COALESCE(SUM("Capital"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Employee"), 0), COALESCE(SUM("NetUnreal"), 0), COALESCE(SUM("Other"), 0), COALESCE(SUM("TotalEmployee"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State1Dist"), 0), COALESCE(SUM("Local1Tax"), 0), COALESCE(SUM("Local1Dist"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("State2Dist"), 0), COALESCE(SUM("Local2Tax"), 0), COALESCE(SUM("Local2Dist"), 0), COALESCE(SUM("InRothRollover"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T009" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("IRA"), 0), COALESCE(SUM("Rollover"), 0), COALESCE(SUM("RothIRAConversion"), 0), COALESCE(SUM("Rechar"), 0), COALESCE(SUM("FairMarket"), 0), COALESCE(SUM("LifeInsurance"), 0), COALESCE(SUM("SEP"), 0), COALESCE(SUM("SIMPLE"), 0), COALESCE(SUM("RothIRA"), 0), COALESCE(SUM("Box12b"), 0), COALESCE(SUM("Box13a"), 0), COALESCE(SUM("Box14a"), 0), COALESCE(SUM("Box15a"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00L" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("IRA"), 0), COALESCE(SUM("Rollover"), 0), COALESCE(SUM("RothIRAConversion"), 0), COALESCE(SUM("Rechar"), 0), COALESCE(SUM("FairMarket"), 0), COALESCE(SUM("LifeInsurance"), 0), COALESCE(SUM("SEP"), 0), COALESCE(SUM("SIMPLE"), 0), COALESCE(SUM("RothIRA"), 0), COALESCE(SUM("Box12b"), 0), COALESCE(SUM("Box13a"), 0), COALESCE(SUM("Box14a"), 0), COALESCE(SUM("Box15a"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00L" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Ordinary"), 0), COALESCE(SUM("QualifiedDividends"), 0), COALESCE(SUM("Capital"), 0), COALESCE(SUM("Collectibles"), 0), COALESCE(SUM("S1250"), 0), COALESCE(SUM("S1202"), 0), COALESCE(SUM("Nondividend"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Investment"), 0), COALESCE(SUM("ForeignTax"), 0), COALESCE(SUM("Cash"), 0), COALESCE(SUM("NonCash"), 0), COALESCE(SUM("Exempt"), 0), COALESCE(SUM("Private"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T001" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Ordinary"), 0), COALESCE(SUM("QualifiedDividends"), 0), COALESCE(SUM("Capital"), 0), COALESCE(SUM("Collectibles"), 0), COALESCE(SUM("S1250"), 0), COALESCE(SUM("S1202"), 0), COALESCE(SUM("Nondividend"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Investment"), 0), COALESCE(SUM("ForeignTax"), 0), COALESCE(SUM("Cash"), 0), COALESCE(SUM("NonCash"), 0), COALESCE(SUM("Exempt"), 0), COALESCE(SUM("Private"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T001" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Proceeds"), 0), COALESCE(SUM("Cost"), 0), COALESCE(SUM("Adjustments"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Profit"), 0), COALESCE(SUM("UnrealLastYear"), 0), COALESCE(SUM("UnrealThisYear"), 0), COALESCE(SUM("Aggregate"), 0), COALESCE(SUM("Bartering"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00B" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Proceeds"), 0), COALESCE(SUM("Cost"), 0), COALESCE(SUM("Adjustments"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("Profit"), 0), COALESCE(SUM("UnrealLastYear"), 0), COALESCE(SUM("UnrealThisYear"), 0), COALESCE(SUM("Aggregate"), 0), COALESCE(SUM("Bartering"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00B" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM("Wages"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("SSWages"), 0), COALESCE(SUM("SSTax"), 0), COALESCE(SUM("MDWages"), 0), COALESCE(SUM("MDTax"), 0), COALESCE(SUM("SSTips"), 0), COALESCE(SUM("AllTips"), 0), COALESCE(SUM("DepCare"), 0), COALESCE(SUM("Nonqual"), 0), COALESCE(SUM("NonqualNot457"), 0), COALESCE(SUM("B12Amt1"), 0), COALESCE(SUM("B12Amt2"), 0), COALESCE(SUM("B12Amt3"), 0), COALESCE(SUM("B12Amt4"), 0), COALESCE(SUM("State1Wages"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("Local1Wages"), 0), COALESCE(SUM("Local1Tax"), 0), COALESCE(SUM("State2Wages"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("Local2Wages"), 0), COALESCE(SUM("Local2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T0W2" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), COALESCE(SUM("Wages"), 0), COALESCE(SUM("Federal"), 0), COALESCE(SUM("SSWages"), 0), COALESCE(SUM("SSTax"), 0), COALESCE(SUM("MDWages"), 0), COALESCE(SUM("MDTax"), 0), COALESCE(SUM("SSTips"), 0), COALESCE(SUM("AllTips"), 0), COALESCE(SUM("DepCare"), 0), COALESCE(SUM("Nonqual"), 0), COALESCE(SUM("NonqualNot457"), 0), COALESCE(SUM("B12Amt1"), 0), COALESCE(SUM("B12Amt2"), 0), COALESCE(SUM("B12Amt3"), 0), COALESCE(SUM("B12Amt4"), 0), COALESCE(SUM("State1Wages"), 0), COALESCE(SUM("State1Tax"), 0), COALESCE(SUM("Local1Wages"), 0), COALESCE(SUM("Local1Tax"), 0), COALESCE(SUM("State2Wages"), 0), COALESCE(SUM("State2Tax"), 0), COALESCE(SUM("Local2Wages"), 0), COALESCE(SUM("Local2Tax"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T0W2" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0 AND COALESCE("Summary", 0) <> 0
F SELECT COUNT(*), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T5CM" WHERE "_rid" BETWEEN ? AND ? AND +"_part" = ? AND COALESCE("Void", 0) = 0
F SELECT COUNT(*), MIN("_rid"), MAX("_rid") FROM "_fvp_T00A" WHERE "_part" = ?
F SELECT COUNT(*), SUM(Box1), SUM(Printed) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE NOT Void AND (Counter >= 1)
F SELECT COUNT(*), SUM(CASE WHEN COALESCE(CorrectedC, 0) <> 0 THEN 1 ELSE 0 END), SUM(CASE WHEN COALESCE(CorrectedG, 0) <> 0 THEN 1 ELSE 0 END) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T002" WHERE "_part" = :__p0) AS "T002ABC" WHERE COALESCE(Mag, 0) <> 0 AND COALESCE(Void, 0) = 0 AND (COALESCE(CorrectedG, 0) <> 0 OR COALESCE(CorrectedC, 0) <> 0)
F SELECT CorrectedRecordID FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" WHERE TIN = '234567891'
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC, _rid DESC
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Box1, _rid
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY TIN COLLATE NOCASE, _rid
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'none' ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'smith' COLLATE NOCASE ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '100000004' ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Counter
F SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Name1 COLLATE NOCASE, Counter
F SELECT Counter FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T006" WHERE "_part" = :__p0) AS "T006ABC" WHERE Name1 = :name
F SELECT Counter, CorrectedG, OptionGranted, OptionExercised, FMVG, FMVE, SharePrice, SharesTransferred, TransferDate, SharePriceDetermined, Account FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00Z" WHERE "_part" = :__p0) AS "T00ZABC" WHERE TIN = :tin AND COALESCE(Void, 0) = 0 AND COALESCE(Printed, 0) = 0 ORDER BY OptionGranted, Counter
F SELECT Counter, CorrectedG, OptionGranted, OptionExercised, SharePrice, FMV, SharesTransferred, Other1, Account FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00N" WHERE "_part" = :__p0) AS "T00NABC" WHERE TIN = :tin AND COALESCE(Void, 0) = 0 AND COALESCE(Printed, 0) = 0 ORDER BY OptionGranted, Counter
F SELECT Counter, Id, TaxYear, FormType, FilePath, FileSpec, FType, TType, TCC, ReceiptID, OReceiptID, TStatus, TimeStamp, TotalPayees, TotalPayers FROM "Transmissions" ORDER BY UPPER(Id), UPPER(ReceiptID), UPPER(FileSpec), Counter
F SELECT Counter, Id, TaxYear, FormType, FilePath, FileSpec, FType, TType, TCC, ReceiptID, OReceiptID, TStatus, TimeStamp, TotalPayees, TotalPayers FROM "Transmissions" WHERE COALESCE(TStatus, '') <> 'A' ORDER BY UPPER(Id), UPPER(ReceiptID), UPPER(FileSpec), Counter
F SELECT Counter, Id, TaxYear, FormType, FilePath, FileSpec, FType, TType, TCC, ReceiptID, OReceiptID, TStatus, TimeStamp, TotalPayees, TotalPayers FROM "Transmissions" WHERE Counter = :c
F SELECT Counter, Void FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00B" WHERE "_part" = :__p0) AS "T00BABC" ORDER BY Counter
F SELECT D, DT, B, P, S FROM "Typed"
F SELECT DGE FROM "T94C" WHERE Id = 'ABC'
F SELECT DISTINCT "Name1" FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY "Name1"
F SELECT DISTINCT Id FROM "Transmissions" ORDER BY Id
F SELECT DISTINCT Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1
F SELECT DISTINCT State1, Local1, State2, Local2 FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC"
F SELECT DISTINCT TIN FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00N" WHERE "_part" = :__p0) AS "T00NABC" WHERE TIN IS NOT NULL AND TIN <> ''
F SELECT FilePath, FileSpec FROM "Transmissions" WHERE COALESCE(TStatus, '') = 'R' AND (TRIM(COALESCE(OReceiptID, '')) = :k OR TRIM(COALESCE(ReceiptID, '')) = :k)
F SELECT FileSpec, TType, TCC, UUID, MD5CheckSum, ReceiptID, TStatus, FileSize FROM "Transmissions"
F SELECT FirstName, JTDC, JTDP, JanC, SelfInsured, Printed, Email, PlanStart FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" WHERE TIN = '123456789'
F SELECT FirstName, OriginOfPolicy, SHOPID, JTD, Jan, Email FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5BM" WHERE "_part" = :__p0) AS "T5BMABC" WHERE TIN = '123456789'
F SELECT FirstName, Street, TIN, Wages, B12Code1, B12Amt1, B12Code2, B14Line1, B14Line2, State1, State1Wages, State2, State2Tax, Local1, Local1Type, Local1Wages, EmployeeId, Summary, Mag FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T0W2" WHERE "_part" = :__p0) AS "T0W2ABC" ORDER BY Counter
F SELECT GROUP_CONCAT(FirstName) FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" WHERE RGuid = 'G2'
F SELECT GROUP_CONCAT(FirstName, ' ') FROM (SELECT FirstName FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" WHERE RGuid = 'G1' ORDER BY FirstName)
F SELECT Id FROM "Client" ORDER BY Id
F SELECT Id, Name1, TIN FROM "Client" WHERE COALESCE(Inactive, 0) = 0 AND (TRIM(COALESCE(TIN, '')) <> '' OR COALESCE("Foreign", 0) <> 0) ORDER BY Id
F SELECT Id, TIN, Name1, Name2, Street1, City, State, Zip, ZipExt, "Foreign" FROM "Client" WHERE Id = :Id
F SELECT Id, TaxYear, FormType, TotalPayees, FType, Notes, FilePath, FileSpec FROM "Transmissions" ORDER BY Counter
F SELECT Id, Void, Counter FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n AND Void = 0
F SELECT Id, Void, Counter, SSN FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_TW2C" WHERE "_part" = :__p0) AS "TW2CABC" WHERE SSN = :tin AND (Void IS NULL OR Void = 0) ORDER BY Counter
F SELECT IncorrectEIN, DecreasesLine1, Adjustment, PSickPay, CSickPay FROM "TW3C"
F SELECT IncorrectEIN, IncorrectEstablishment, DecreasesLine1, DecreasesLine2, Adjustment, DateFiled, PSickPay, CSickPay FROM "TW3C" WHERE ID = :c
F SELECT JTD, Jan, Mar, Dec FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) AS "T5CDABC" ORDER BY Counter
F SELECT JTDFTC FROM "T94C" WHERE Id = 'ABC'
F SELECT JTDMECY FROM "T94C" WHERE Id = 'ABC'
F SELECT JTDTRI IS NOT NULL AND JTDTRI = 'B' FROM "T94C" WHERE Id = 'ABC'
F SELECT JanFTC FROM "T94C" WHERE Id = 'ABC'
F SELECT M.FirstName, D.FirstName, D.TIN, D.Mar FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5CD" WHERE "_part" = :__p0) D JOIN (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p1) M ON M.RGuid = D.RGuid ORDER BY M.FirstName, D.FirstName
F SELECT MAX(Counter) FROM "Transmissions"
F SELECT Name FROM "Client" WHERE Id = :__q2 AND Name = :__q1
F SELECT Name FROM "Client" WHERE Id = :id
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void IS NULL
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Counter
F SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 1
F SELECT Name1, Box1, B1Date, Void FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = :TIN AND Void = 0 ORDER BY Name1
F SELECT Name1, Counter FROM (SELECT "_rid","Counter","Id","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter DESC
F SELECT Name1, Name2, Street, Street2, Street3, City, State, Zip, ZipExt, "Foreign", Account FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN=:tin AND BulkTinId=:id
F SELECT OReceiptID FROM "Transmissions" WHERE FType = 'P' AND COALESCE(TStatus, '') <> 'R'
F SELECT ReceiptID FROM "Transmissions" WHERE FormType = :f AND TStatus = 'R' AND FType = 'P' AND TRIM(COALESCE(OReceiptID, '')) = '' ORDER BY ReceiptID
F SELECT ReceiptID, FilePath, FileSpec FROM "Transmissions" WHERE Id = :id AND FormType = :form AND TaxYear = :year AND FType = 'P' AND TStatus = :status
F SELECT SHOPID FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5BM" WHERE "_part" = :__p0) AS "T5BMABC"
F SELECT SUM(Box1) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT SUM(JTDP) FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC"
F SELECT StateID FROM "CSID" WHERE TRIM(ClientID) = :c
F SELECT T00AABC.Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE T00AABC.Counter = 2
F SELECT TIN FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
F SELECT TIN FROM (SELECT "_rid","Counter","ImportID","BulkTinId" FROM "_fvp_T5BD" WHERE "_part" = :__p0) AS "T5BDABC" ORDER BY TIN
F SELECT TIN, SelfInsured FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T5CM" WHERE "_part" = :__p0) AS "T5CMABC" ORDER BY TIN
F SELECT TIN, Void, Printed FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00N" WHERE "_part" = :__p0) AS "T00NABC" ORDER BY Counter
F SELECT TINType, TIN, Name1, BulkTinId FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE (COALESCE(TRIM(BulkTinResult),'')='' OR BulkTinResult='5') AND COALESCE(TRIM(Name1),'')<>'' AND TIN<>'123456789' AND Void=0
F SELECT UserID FROM "mem"."WORK"
F SELECT W9Date FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE BulkTinId=42
F SELECT Year, FirstName, PFirstName, LastName, PLastName, SSN, IncorrectSSN, "Foreign", PRET, PSTA, PWages, CWages, PFederal, CFederal, PSSWages, CSSWages, PB12Code1, PB12Amt1, CB12Amt1, PB14Line1, PState1, PState1ID, PState1Wages, PLocal1, PLocal1Wages, CState1, CState1Wages, Summary, Mag, Void, Printed, PAdvEIC, Id FROM (SELECT "_rid","Id","Counter","Notes" FROM "_fvp_TW2C" WHERE "_part" = :__p0) AS "TW2CABC"
F SELECT _rid, Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AXYZ" WHERE Counter = :__q1
F SELECT c.Name, t.Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) t JOIN "Client" c ON c.Id = t.Id ORDER BY t.Counter
F SELECT x FROM "T"
F UPDATE "ACATransmitter" SET "EIN" = ?, "TCC" = ?, "Name1" = ?, "Telephone" = ? WHERE "_rid" = ? AND "EIN" IS ? AND "TCC" IS ? AND "Name1" IS ?
F UPDATE "ACATransmitter" SET CCode = :c, "Foreign" = 1
F UPDATE "ActiveUsers" SET "_rid" = "_rid" WHERE "_rid" = ? AND "UserID" IS ? AND "ClientID" IS ? AND "LogonDate" IS ?
F UPDATE "Client" SET "Name1" = ?, "Street1" = ?, "City" = ?, "MMREFTaxCode" = ? WHERE "_rid" = ? AND "Id" IS ? AND "InActive" IS ? AND "SourceId" IS ?
F UPDATE "Client" SET "Name1" = ?, "Street1" = ?, "City" = ?, "A95BSponsorZipExt" = ? WHERE "_rid" = ? AND "Id" IS ? AND "InActive" IS ? AND "SourceId" IS ?
F UPDATE "Client" SET "Name1" = ?, "Street1" = ?, "City" = ?, "A95BSponsorZip" = ? WHERE "_rid" = ? AND "Id" IS ? AND "InActive" IS ? AND "SourceId" IS ?
F UPDATE "Client" SET InActive = :b
F UPDATE "Client" SET Name = 'x'
F UPDATE "Recipient" SET "Name1" = ?, "City" = ?, "BulkTinResult" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TINType" IS ? AND "Name1" IS ?
F UPDATE "Recipient" SET "Street3" = ?, "ZipExt" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TINType" IS ? AND "Name1" IS ?
F UPDATE "Recipient" SET BulkTinResult=:code WHERE TRIM(TINType)=:type AND TRIM(TIN)=:tin
F UPDATE "T94C" SET "JTDMECY" = ?, "JTDFTC" = ?, "JTDTRI" = ?, "DecTRI" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "Corrected" IS ?
F UPDATE "T94C" SET Corrected = 1, ATran = 1 WHERE Id = 'ABC'
F UPDATE "Transmissions" SET FileSize = :FileSize, FileSpec = :FileSpec, MD5CheckSum = :MD5CheckSum, ReceiptID = :ReceiptID, TCC = :TCC, TStatus = :TStatus, TType = :TType, TimeStamp = :TimeStamp, UUID = :UUID WHERE Counter = :counter_
F UPDATE "Transmissions" SET ReceiptID = '1095C-16-00000042', TStatus = 'A'
F UPDATE "Transmissions" SET ReceiptID = '1095C-16-00000050', TStatus = 'R' WHERE FileSpec = 'old_r.xml'
F UPDATE "Transmissions" SET TCC = 'BBC0D', ReceiptID = '1095C-16-00000042', TStatus = 'A'
F UPDATE "Transmissions" SET TCC = :v WHERE Counter = :c
F UPDATE "Transmissions" SET TType = :v WHERE Counter = :c
F UPDATE "Transmitter" SET "Name1" = ?, "Address" = ?, "City" = ?, "Zip" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TCC" IS ? AND "TUID" IS ?
F UPDATE "Transmitter" SET "TIN" = ?, "CompanyName1" = ?, "CompanyName2" = ?, "EIN" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TCC" IS ? AND "TUID" IS ?
F UPDATE "Transmitter" SET "TIN" = ?, "TCC" = ?, "Name1" = ?, "ContactEmail" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TCC" IS ? AND "TUID" IS ?
F UPDATE "Transmitter" SET "TIN" = ?, "TCC" = ?, "Name1" = ?, "SubmitterEmail" = ? WHERE "_rid" = ? AND "TIN" IS ? AND "TCC" IS ? AND "TUID" IS ?
F UPDATE "VALS" SET "B" = 1
F UPDATE "VALS" SET "BL" = X'0102'
F UPDATE "VALS" SET "F" = 2.5
F UPDATE "VALS" SET "I" = -7
F UPDATE "VALS" SET "S" = ''
F UPDATE "VALS" SET "S" = NULL
F UPDATE "_fvp_T002" SET "UpdateDate" = ?, "UpdateUser" = ?, "UpdateDay" = ?, "Notes" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "CorrectedG" IS ?
F UPDATE "_fvp_T003" SET "Interest" = ?, "PointsPaid" = ?, "Refund" = ?, "Email" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "CorrectedG" IS ?
F UPDATE "_fvp_T004" SET Acquired = 0 WHERE "_part" = :__p0 AND ( Name1 = :n)
F UPDATE "_fvp_T00A" SET "Name1" = ? WHERE "_rid" = ? AND "Counter" IS ? AND "Id" IS ? AND "Name1" IS ?
F UPDATE "_fvp_T00A" SET "Rents" = ?, "Royalties" = ?, "Other" = ?, "State2IncomeTax" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "CorrectedG" IS ?
F UPDATE "_fvp_T00A" SET "TINType" = ?, "TIN" = ?, "Name1" = ?, "UpdateDay" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "CorrectedG" IS ?
F UPDATE "_fvp_T00A" SET Box1 = 'n/a' WHERE "_part" = :__p0 AND ( Counter = 5)
F UPDATE "_fvp_T00A" SET Box1 = :v, TIN = '000000000' WHERE "_part" = :__p0 AND ( Counter = 3)
F UPDATE "_fvp_T00A" SET BulkTinResult='0' WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET BulkTinResult=:code WHERE "_part" = :__p0 AND ( BulkTinId=:id AND TRIM(TINType)=:type AND TRIM(TIN)=:tin)
F UPDATE "_fvp_T00A" SET CorrectedG = 0, CorrectedC = 0 WHERE "_part" = :__p0 AND ( (COALESCE(CorrectedG, 0) <> 0 OR COALESCE(CorrectedC, 0) <> 0) AND ("Counter">=:RangeFrom AND "Counter"<=:RangeTo))
F UPDATE "_fvp_T00A" SET CorrectedG = 1 WHERE "_part" = :__p0 AND ( COALESCE(CorrectedC, 0) = 0 AND ("Counter">=:RangeFrom AND "Counter"<=:RangeTo))
F UPDATE "_fvp_T00A" SET Name1 = :n WHERE "_part" = :__p0 AND ( Void = :v)
F UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN 'n/a' WHEN Counter % 9 = 0 THEN 2.5 ELSE Box1 END WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Name1 = CASE Counter % 5 WHEN 0 THEN 'Müller ' || Counter WHEN 1 THEN substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN', 1, Counter % 40) ELSE Name1 END, TIN = CASE WHEN Counter % 11 = 0 THEN NULL ELSE TIN END, Box1 = CASE WHEN Counter % 7 = 0 THEN 'n/a' WHEN Counter % 9 = 0 THEN 2.5 ELSE Box1 END, RGuid = 'G' || Counter WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Printed = 1 WHERE "_part" = :__p0 AND ( Printed = 0)
F UPDATE "_fvp_T00A" SET TIN = '1' WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET TIN = '999999999' WHERE "_part" = :__p0 AND ( Counter = :c)
F UPDATE "_fvp_T00A" SET TIN = :v WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( ("Rents" < :Filter1))
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( (:Filter1 = :Filter2))
F UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( Name1 IN (SELECT Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p1) AS "T00AXYZ") OR Name1 = 'Bob')
F UPDATE "_fvp_T00A" SET W9Date=:now WHERE "_part" = :__p0 AND ( TIN=:tin AND BulkTinId=:id)
F UPDATE "_fvp_T00A" SET W9Date=:now, B1Date=:now WHERE "_part" = :__p0 AND ( TIN=:tin AND BulkTinId=:id)
F UPDATE "_fvp_T00B" SET Void = :Value WHERE "_part" = :__p0 AND ( COALESCE(Void, 0) <> :Value AND ("Counter">=:RangeFrom AND "Counter"<=:RangeTo))
F UPDATE "_fvp_T00W" SET "Box1" = ?, "Box7" = ?, "Box14" = ?, "UpdateDate" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "CorrectedG" IS ?
F UPDATE "_fvp_T00W" SET CorrectedG = 0, CorrectedC = 0 WHERE "_part" = :__p0 AND ( (COALESCE(CorrectedG, 0) <> 0 OR COALESCE(CorrectedC, 0) <> 0))
F UPDATE "_fvp_T00W" SET CorrectedG = 1 WHERE "_part" = :__p0 AND ( COALESCE(CorrectedC, 0) = 0)
F UPDATE "_fvp_T0W2" SET "AllTips" = ?, "B12Code1" = ?, "B12Amt1" = ?, "UpdateDate" = ? WHERE "_rid" = ? AND "Id" IS ? AND "Counter" IS ? AND "Control" IS ?
F UPDATE "_fvp_T0W2" SET Mag = :Value WHERE "_part" = :__p0 AND ( COALESCE(Mag, 0) <> :Value)
F UPDATE "_fvp_T0W2" SET Wages = 0, LastName = 'CHANGED' WHERE "_part" = :__p0
F UPDATE "_fvp_T5BM" SET FirstName = 'Cy' WHERE "_part" = :__p0 AND ( RGuid = 'G-ANN')
F UPDATE "_fvp_T5CD" SET FirstName = CASE WHEN Counter % 5 = 0 THEN NULL WHEN Counter % 2 = 0 THEN 'ann' ELSE 'ANN' END WHERE "_part" = :__p0
F UPDATE "_fvp_TW2C" SET LastName = 'KEPT' WHERE "_part" = :__p0
F UPDATE "_fvp_TW2C" SET PState1 = '', CState1 = '', PState2 = '', CState2 = '' WHERE "_part" = :__p0
F UPDATE "_fvp_TW2C" SET SSN = '' WHERE "_part" = :__p0
F UPDATE "_fvp_TW2C" SET Year = 2013 WHERE "_part" = :__p0 AND ( SSN = '234567891')
F UPDATE "mem"."12345678C" SET "FirstName" = ? WHERE "_rid" = ? AND "Counter" IS ? AND "RGuid" IS ? AND "LastName" IS ?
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
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" ORDER BY "ClientID" DESC NULLS LAST, "State" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" = ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? AND "State" > ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" = ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" > ? ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "ClientID", "State", "StateIndicator" FROM "CSID" WHERE "ClientID" >= ? AND ("ClientID", "State", "_rid") > (?, ?, ?) ORDER BY "ClientID" NULLS FIRST, "State" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" >= ? AND ("Counter", "_rid") > (?, ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "Box1" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" <= ? AND (("Counter", "_rid") < (?, ?)) IS NOT FALSE ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Counter" IS NULL ORDER BY "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE <= ? AND (("TIN" COLLATE NOCASE, "_rid") < (lower(?), ?)) IS NOT FALSE ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (lower(?), ?) ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL AND "_rid" < ? ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" IS NULL ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE NOCASE) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("TIN" = ? COLLATE BINARY) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE = ? AND "Box1" IS NULL AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL AND "Box1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Void" = ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Counter" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Counter", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" < ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Counter" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Counter" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ? OFFSET ?
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Box1" > ?)
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND ("Void" = ?)
S SELECT "_rid", "Counter", "Id", "RGuid" FROM "_fvp_T00A" WHERE "_rid" = ? AND "_part" = ? AND (("Void" = ? OR "Void" IS NULL))
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NOT NULL ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" IS NULL AND "Counter" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND (("Void" = ? OR "Void" IS NULL)) AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Counter", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Counter" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "Name1", "Pic" FROM "_fvp_T00A" WHERE "_part" = ? ORDER BY "_rid"
S SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "FirstName" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE < ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE <= ? AND (("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") < (lower(?), lower(?), ?)) IS NOT FALSE ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NOT NULL ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" < ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? AND "FirstName" IS NULL AND "_rid" > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE > ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (lower(?), lower(?), ?) ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" COLLATE NOCASE >= ? AND ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE, "_rid") > (lower(?), lower(?), ?) ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? AND "LastName" IS NULL ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE DESC NULLS LAST, "LastName" COLLATE NOCASE DESC NULLS LAST, "FirstName" COLLATE NOCASE DESC NULLS LAST, "_rid" DESC NULLS LAST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT 32
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? AND "RGuid" COLLATE NOCASE = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_part" = ? ORDER BY "RGuid" COLLATE NOCASE NULLS FIRST, "LastName" COLLATE NOCASE NULLS FIRST, "FirstName" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Counter", "RGuid", "TINType" FROM "_fvp_T5CD" WHERE "_rid" = ? AND "_part" = ? AND "RGuid" COLLATE NOCASE = ?
S SELECT "_rid", "Id", "Name", "FIPSCode" FROM "States" ORDER BY "Id" NULLS FIRST, "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "Id", "Name", "FIPSCode" FROM "States" WHERE "Id" = ? LIMIT 1
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" = ? AND "_rid" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL AND "Box1" > ? ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" COLLATE NOCASE <= ? AND (("Name1" COLLATE NOCASE, "Box1", "_rid") < (lower(?), ?, ?)) IS NOT FALSE ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "Box1" FROM "_fvp_T00A" WHERE "_part" = ? AND ("Box1" > ?) AND "Name1" IS NULL ORDER BY "Name1" COLLATE NOCASE DESC NULLS LAST, "Box1" DESC NULLS LAST, "_rid" DESC NULLS LAST
S SELECT "_rid", "Name1", "TIN", "B1Date" FROM "_fvp_T00A" WHERE "_part" = ? AND "Name1" COLLATE NOCASE >= ? AND ("Name1" COLLATE NOCASE, "Box1", "_rid") > (lower(?), ?, ?) ORDER BY "Name1" COLLATE NOCASE NULLS FIRST, "Box1" NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "TIN" FROM "_fvp_T00A" WHERE "_part" = ? AND "TIN" COLLATE NOCASE >= ? AND ("TIN" COLLATE NOCASE, "_rid") > (lower(?), ?) ORDER BY "TIN" COLLATE NOCASE NULLS FIRST, "_rid" NULLS FIRST
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid"
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" ORDER BY "_rid" NULLS FIRST LIMIT ?
S SELECT "_rid", "UserID", "MyGuid" FROM "ActiveUsers" WHERE "_rid" = ?
S SELECT 'TRUE', 1, 'FALSE' = 'x' FROM "Client"
S SELECT 'it''s', 1 FROM "Client"
S SELECT * FROM "ActiveUsers" ORDER BY UserID
S SELECT * FROM "Client" WHERE Id = :__q1
S SELECT * FROM (SELECT "_rid","Counter","Name1","Pic" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00A" ORDER BY Counter
S SELECT 1
S SELECT 1   FROM "Client"  
S SELECT Box1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Box1 > :b
S SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "_fvseq_1"
S SELECT CAST(pg_current_snapshot() AS TEXT)
S SELECT COUNT(*) AS N, SUM(Box1) AS Total, SUM(Void) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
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
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Id = 'XYZ'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TRIM(TIN) = '' OR TIN = '000000000'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date = 0
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE B1Date IS NULL
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999'
S SELECT COUNT(*) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '999999999' AND _rid = 1
S SELECT COUNT(*) FROM (SELECT "_rid","UserID","MyGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema()
S SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename NOT LIKE '\_fv%' ESCAPE '\'
S SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND ("Name1" = ? COLLATE BINARY) AND COALESCE("Void", 0) = 0
S SELECT COUNT(*), COALESCE(SUM("Box1"), 0), COALESCE(SUM(fv_digits("TIN")), 0) FROM "_fvp_T00A" WHERE "_part" = ? AND COALESCE("Void", 0) = 0
S SELECT COUNT(*), SUM(Box1), SUM(Printed) FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE NOT Void AND (Counter >= 1)
S SELECT COUNT(DISTINCT Counter) FROM (SELECT "_rid","Counter","Name" FROM "_fvp_T00B" WHERE "_part" = :__p0) AS "T00BABC"
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC, _rid DESC
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Box1, _rid
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY TIN COLLATE NOCASE, _rid
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'none' ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = 'smith' COLLATE NOCASE ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = '100000004' ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Counter
S SELECT Counter FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 0 ORDER BY Name1 COLLATE NOCASE, Counter
S SELECT D, DT, B, P, S FROM "Typed"
S SELECT DISTINCT Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1
S SELECT Id FROM "Client" ORDER BY Id
S SELECT Id, Void, Counter FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Name1 = :n AND Void = 0
S SELECT MyGuid FROM "ActiveUsers"
S SELECT MyGuid FROM "ActiveUsers" WHERE UserID = 'ann'
S SELECT MyGuid FROM (SELECT "_rid","UserID","MyGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT Name FROM "Client" WHERE Id = :__q2 AND Name = :__q1
S SELECT Name FROM "Client" WHERE Id = :id
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE DESC, Box1 DESC
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Name1 COLLATE NOCASE, Counter
S SELECT Name1 FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE Void = 1
S SELECT Name1, Box1, B1Date, Void FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE TIN = :TIN AND Void = 0 ORDER BY Name1
S SELECT Name1, Counter FROM (SELECT "_rid","Counter","Id","Box1" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" ORDER BY Counter DESC
S SELECT SUM(Box1) FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT T00AABC.Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC" WHERE T00AABC.Counter = 2
S SELECT TIN FROM (SELECT "_rid","Counter","Id","RGuid" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AABC"
S SELECT _rid, Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) AS "T00AXYZ" WHERE Counter = :__q1
S SELECT attname FROM pg_attribute WHERE attrelid = CAST(? AS OID) AND attnum = ?
S SELECT c.Name, t.Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p0) t JOIN "Client" c ON c.Id = t.Id ORDER BY t.Counter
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
S UPDATE "_fvp_T00A" SET Void = 1 WHERE "_part" = :__p0 AND ( Name1 IN (SELECT Name1 FROM (SELECT "_rid","Counter","Id","B1Date" FROM "_fvp_T00A" WHERE "_part" = :__p1) AS "T00AXYZ") OR Name1 = 'Bob')
S UPDATE "_fvp_T5CD" SET FirstName = CASE WHEN Counter % 5 = 0 THEN NULL WHEN Counter % 2 = 0 THEN 'ann' ELSE 'ANN' END WHERE "_part" = :__p0
)corpus";
