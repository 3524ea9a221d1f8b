// The twelve monthly amount columns of Form 1099-K (boxes 5a-5l), in box order. Their names are
// the table's column names; nothing else belongs here.
#pragma once

inline constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
