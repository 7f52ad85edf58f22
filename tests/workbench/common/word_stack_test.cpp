#include "common/word_stack.h"

#include <gtest/gtest.h>

TEST(TWordStack, AjusteTakesFirstElementWithinReach) {
  TWordStack s;
  uint16_t v = 7;
  EXPECT_FALSE(s.Ajuste(v, 5));  // empty list
  EXPECT_EQ(s.Add(100), 1);
  EXPECT_EQ(s.Add(104), 2);
  v = 103;
  EXPECT_TRUE(s.Ajuste(v, 5));
  EXPECT_EQ(v, 100);  // first within reach, not the nearest
  v = 101;
  EXPECT_FALSE(s.Ajuste(v, 0));  // tolerance 0 snaps only to an equal element
  EXPECT_EQ(v, 101);
  v = 65535;
  EXPECT_FALSE(s.Ajuste(v, 255));  // distance taken without wrap-around
}

TEST(TDWordStack, AddRemoveAndLookup) {
  int a = 0, b = 0, c = 0;
  TDWordStack s;
  EXPECT_EQ(s.UnAdd(), nullptr);
  EXPECT_EQ(s.ReplaceLast(&a), -1);
  EXPECT_EQ(s.Existe(&a), -1);
  EXPECT_EQ(s.Add(&a, true), 0);
  EXPECT_EQ(s.Add(&a, true), 0);
  EXPECT_EQ(s.Count(), 1);
  EXPECT_EQ(s.Add(&a), 1);  // duplicates allowed without the flag
  EXPECT_EQ(s.Add(&b), 2);
  s.Replace(&a, &c);  // first occurrence only
  EXPECT_EQ(s[0], &c);
  EXPECT_EQ(s[1], &a);
  s.Enleve(&a);
  EXPECT_EQ(s.Count(), 2);
  s.Delete(2);  // index equal to the count: nothing
  EXPECT_EQ(s.Count(), 2);
  s.Delete(0);
  EXPECT_EQ(s.UnAdd(), &b);
  EXPECT_TRUE(s.Vide());
}
