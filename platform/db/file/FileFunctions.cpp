// The functions the file driver adds to SQLite for the portable form: fv_digits.
#include <sqlite3.h>

namespace fvdb::file {

namespace file_functions_detail {

// fv_digits(x): the whole number a text holds when, white space trimmed from both ends, it is
// 1 to 18 digits with an optional leading sign; else 0 (NULL too). One pass over the text: the
// sums of Totals call it for every row.
void DigitsValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const unsigned char* p = sqlite3_value_text(argv[0]);
  if (!p) {
    sqlite3_result_int64(ctx, 0);
    return;
  }
  const int n = sqlite3_value_bytes(argv[0]);
  const auto space = [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); };
  int from = 0, to = n;
  while (from < to && space(p[from])) ++from;
  while (to > from && space(p[to - 1])) --to;
  bool negative = false;
  if (to - from >= 2 && (p[from] == '+' || p[from] == '-')) negative = p[from++] == '-';
  const int digits = to - from;
  sqlite3_int64 v = 0;
  if (digits < 1 || digits > 18) {
    sqlite3_result_int64(ctx, 0);
    return;
  }
  for (int i = from; i < to; ++i) {
    if (p[i] < '0' || p[i] > '9') {
      sqlite3_result_int64(ctx, 0);
      return;
    }
    v = v * 10 + (p[i] - '0');
  }
  sqlite3_result_int64(ctx, negative ? -v : v);
}

}  // namespace file_functions_detail

void registerFunctions(sqlite3* db) {
  sqlite3_create_function_v2(db, "fv_digits", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                             &file_functions_detail::DigitsValue, nullptr, nullptr, nullptr);
}

}  // namespace fvdb::file
