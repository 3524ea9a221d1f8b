// The registry whose values are made when first asked for: each maker runs once and only when
// its name is asked for, the address handed out stays the value's, and a replacement behaves
// as a replacement of a value built at registration did (a holder of the address sees it).
#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>

#include "taxchild/BuiltOnFirstAsk.h"

namespace built_on_first_ask_test {
namespace {

using Registry = fvform::TBuiltOnFirstAsk<QString>;

TEST(BuiltOnFirstAsk, MakesAValueOnceAndOnlyWhenAskedFor) {
  Registry r;
  int made = 0;
  r.PutMaker("A", [&made] {
    ++made;
    return QStringLiteral("layout A");
  });
  r.Put("B", QStringLiteral("ready B"));
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(r.Built("A"));
  EXPECT_EQ(r.Find("missing"), nullptr);
  const QString* a = r.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(*a, "layout A");
  EXPECT_EQ(r.Find("A"), a);
  EXPECT_EQ(made, 1);
  ASSERT_NE(r.Find("B"), nullptr);
  EXPECT_EQ(*r.Find("B"), "ready B");
}

TEST(BuiltOnFirstAsk, AddressesStayValidWhileOthersAreRegisteredAndBuilt) {
  Registry r;
  r.PutMaker("first", [] { return QStringLiteral("first"); });
  const QString* first = r.Find("first");
  for (int i = 0; i < 200; ++i) {
    const QString name = QStringLiteral("form%1").arg(i);
    r.PutMaker(name, [name] { return name; });
    ASSERT_NE(r.Find(name), nullptr);
  }
  EXPECT_EQ(r.Find("first"), first);
  EXPECT_EQ(*first, "first");
}

TEST(BuiltOnFirstAsk, ReplacingAValue) {
  struct Case {
    const char* what;
    bool askedBefore;     // the first value was handed out before the replacement
    bool replaceByMaker;  // the replacement is a maker (else a ready value)
    bool builtAtOnce;     // the replacement is built by the registration itself
  };
  const Case cases[] = {
      {"unasked, by maker", false, true, false},
      {"unasked, ready", false, false, true},
      {"asked, by maker", true, true, true},
      {"asked, ready", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Registry r;
    int oldMade = 0, newMade = 0;
    r.PutMaker("X", [&oldMade] {
      ++oldMade;
      return QStringLiteral("old");
    });
    const QString* held = c.askedBefore ? r.Find("X") : nullptr;
    if (c.replaceByMaker)
      r.PutMaker("X", [&newMade] {
        ++newMade;
        return QStringLiteral("new");
      });
    else
      r.Put("X", QStringLiteral("new"));
    EXPECT_EQ(r.Built("X"), c.builtAtOnce);
    if (held) {
      EXPECT_EQ(*held, "new");  // the holder sees the replacement in place
    }
    ASSERT_NE(r.Find("X"), nullptr);
    EXPECT_EQ(*r.Find("X"), "new");
    if (held) {
      EXPECT_EQ(r.Find("X"), held);
    }
    EXPECT_EQ(oldMade, c.askedBefore ? 1 : 0);  // a replaced maker never asked is never run
    EXPECT_EQ(newMade, c.replaceByMaker ? 1 : 0);
  }
}

TEST(BuiltOnFirstAsk, AMakerThatFailsIsAskedAgain) {
  Registry r;
  int tries = 0;
  r.PutMaker("X", [&tries] {
    if (++tries == 1) throw std::runtime_error("not yet");
    return QStringLiteral("made");
  });
  EXPECT_THROW(r.Find("X"), std::runtime_error);
  EXPECT_FALSE(r.Built("X"));
  ASSERT_NE(r.Find("X"), nullptr);
  EXPECT_EQ(*r.Find("X"), "made");
  EXPECT_EQ(tries, 2);
}

}  // namespace
}  // namespace built_on_first_ask_test
