/*
 * Tests turning compiler type names into readable ones and shortening them. Demangling comes
 * first, then SimpleName drops the qualifiers or DottedName turns each :: into a dot.
 */
#include "host/util/type_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>

namespace outer::inner {
struct Thing {};
template <class T>
struct Box {};
}  // namespace outer::inner

namespace host {
namespace {

TEST(TypeNameTest, DemanglesTypesAndSymbolsAndKeepsWhatIsNoMangledName) {
  EXPECT_EQ(DemangledName(typeid(outer::inner::Thing)), "outer::inner::Thing");
  // A mangled symbol in the Itanium form: each name follows its length, and the final v means no
  // parameters.
  EXPECT_EQ(Demangle("_ZN5outer5inner3RunEv"), "outer::inner::Run()");
  EXPECT_EQ(Demangle("not mangled"), "not mangled");
}

TEST(TypeNameTest, SimpleAndDottedNames) {
  struct Case {
    std::string full, simple, dotted;
  };
  const Case cases[] = {
      {"Thing", "Thing", "Thing"},
      {"outer::inner::Thing", "Thing", "outer.inner.Thing"},
      // The qualifiers inside template arguments do not end the name.
      {"outer::inner::Box<outer::inner::Thing>", "Box<outer::inner::Thing>", "outer.inner.Box<outer.inner.Thing>"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SimpleName(c.full), c.simple) << c.full;
    EXPECT_EQ(DottedName(c.full), c.dotted) << c.full;
  }
  // Runs a real type through both steps, so the hand-written case above is also checked against
  // what the demangler gives.
  EXPECT_EQ(SimpleName(DemangledName(typeid(outer::inner::Box<outer::inner::Thing>))), "Box<outer::inner::Thing>");
}

}  // namespace
}  // namespace host
