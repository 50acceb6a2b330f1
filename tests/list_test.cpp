// TList: the game walks its lists while removing from and adding to them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/list.h"

namespace {

// Counts live instances, which lets the tests see when the list really destroys a record and not
// just when it unlinks it. Copies would not raise the count, so records are built in place with
// make_unique or by the list itself.
struct Rec {
  int v = 0;
  explicit Rec(int value = 0) : v(value) { ++alive; }
  ~Rec() { --alive; }
  static inline int alive = 0;
};

using Body = std::function<void(TList<Rec>&, Rec*)>;

// The body runs on each record just after its value is noted. The expected results are the values
// visited, in order, and the values left once the walk is over.
struct WalkCase {
  const char* name;
  std::vector<int> start;
  Body body;
  std::vector<int> visited;
  std::vector<int> after;
};

std::vector<int> Values(TList<Rec>& list) {
  std::vector<int> out;
  for (Rec* r : list) out.push_back(r->v);
  return out;
}

// Searches by position instead of with a range-for, so that a body calling it doesn't open a
// second walk inside the one being tested. Returns null when no record has the value.
Rec* Find(TList<Rec>& list, int v) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.At(i)->v == v) return list.At(i);
  return nullptr;
}

// Each case changes the list from inside a range-for. The walk must skip records removed ahead of
// it, reach records appended behind it, and keep the current record readable until its pass ends.
TEST(TListTest, WalksSurviveChangesMadeByTheBody) {
  const WalkCase cases[] = {
      {"remove the current record",
       {1, 2, 3, 4, 5},
       [](TList<Rec>& l, Rec* r) {
         if (r->v % 2 == 0) l.Remove(r);
       },
       {1, 2, 3, 4, 5},
       {1, 3, 5}},
      {"remove every record as it is visited",
       {1, 2, 3},
       [](TList<Rec>& l, Rec* r) { l.Remove(r); },
       {1, 2, 3},
       {}},
      {"remove the next record",
       {1, 2, 3, 4},
       [](TList<Rec>& l, Rec* r) {
         if (r->v == 2) l.Remove(Find(l, 3));
       },
       {1, 2, 4},
       {1, 2, 4}},
      {"remove the previous record",
       {1, 2, 3},
       [](TList<Rec>& l, Rec* r) {
         if (r->v == 2) l.Remove(Find(l, 1));
       },
       {1, 2, 3},
       {2, 3}},
      {"remove the current and the next record",
       {1, 2, 3, 4},
       [](TList<Rec>& l, Rec* r) {
         // Both the current record and its successor go, so the walk has to continue at 4 and must
         // not step onto the removed 3.
         if (r->v == 2) {
           l.Remove(Find(l, 3));
           l.Remove(r);
         }
       },
       {1, 2, 4},
       {1, 4}},
      {"append during the walk",
       {1, 2},
       [](TList<Rec>& l, Rec* r) {
         // The limit ends the walk: 1 and 2 append 11 and 12, which are visited too but append
         // nothing. Without it each new record would add another forever.
         if (r->v < 3) l.AddLast(std::make_unique<Rec>(r->v + 10));
       },
       {1, 2, 11, 12},
       {1, 2, 11, 12}},
      {"remove the last record, then append",
       {1, 2},
       [](TList<Rec>& l, Rec* r) {
         // The removed record was the last one, yet the walk must still find the 7 appended after
         // its removal.
         if (r->v == 2) {
           l.Remove(r);
           l.AddLast(std::make_unique<Rec>(7));
         }
       },
       {1, 2, 7},
       {1, 7}},
      {"remove the last record from the front, then append",
       {1, 2, 3},
       [](TList<Rec>& l, Rec* r) {
         // Removes the unvisited 3 first and then the current 2, so both the old tail and the
         // walk's own position are gone before 8 arrives.
         if (r->v == 2) {
           l.RemoveLast();
           l.Remove(r);
           l.AddLast(std::make_unique<Rec>(8));
         }
       },
       {1, 2, 8},
       {1, 8}},
      {"clear during the walk",
       {1, 2, 3},
       [](TList<Rec>& l, Rec* r) {
         if (r->v == 2) {
           l.Clear();
           EXPECT_EQ(r->v, 2) << "the current record lives to the end of its pass";
         }
       },
       {1, 2},
       {}},
      {"clear, then add during the walk",
       {1, 2, 3},
       [](TList<Rec>& l, Rec* r) {
         // Nothing of the original list is left to continue from, but the new 9 must still be
         // visited.
         if (r->v == 2) {
           l.Clear();
           l.AddLast(std::make_unique<Rec>(9));
         }
       },
       {1, 2, 9},
       {9}},
      {"add at the front during the walk (not visited)",
       {1, 2},
       [](TList<Rec>& l, Rec* r) {
         // The new record lands before the current one, and the walk only goes forward.
         if (r->v == 1) l.AddFirst(std::make_unique<Rec>(0));
       },
       {1, 2},
       {0, 1, 2}},
  };
  for (const auto& c : cases) {
    {
      // The list lives in an inner block so that it is destroyed before the last check, which
      // expects no record to be left alive.
      TList<Rec> list;
      for (int v : c.start) list.AddLast(std::make_unique<Rec>(v));
      std::vector<int> visited;
      for (Rec* r : list) {
        // The value is noted before the body runs, because the body may remove the record.
        visited.push_back(r->v);
        c.body(list, r);
      }
      EXPECT_EQ(visited, c.visited) << c.name;
      EXPECT_EQ(Values(list), c.after) << c.name;
      EXPECT_EQ(list.Count(), int(c.after.size())) << c.name;
      // Records removed during the walk are gone once it has ended.
      EXPECT_EQ(Rec::alive, int(c.after.size())) << c.name;
    }
    EXPECT_EQ(Rec::alive, 0) << c.name;
  }
}

// The first inner walk sees 1, 2, 3 and removes 2. The outer walk then goes from 1 to 3, so the
// inner one runs just once more and sees 1, 3.
TEST(TListTest, NestedWalksKeepRemovedRecordsUntilTheLastEnds) {
  TList<Rec> list;
  for (int v : {1, 2, 3}) list.AddLast(std::make_unique<Rec>(v));
  std::vector<int> inner;
  for (Rec* outer : list) {
    for (Rec* r : list) {
      inner.push_back(r->v);
      if (r->v == 2) list.Remove(r);
    }
    EXPECT_GE(outer->v, 1);  // still readable after the inner walk removed records
    if (outer->v == 1) {
      // Record 2 is already unlinked here but still counted: the end of the inner walk must not
      // free it while the outer one is under way.
      EXPECT_EQ(Rec::alive, 3) << "the outer walk is still going";
    }
  }
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 1, 3}));
  EXPECT_EQ(Rec::alive, 2);
}

TEST(TListTest, PositionAndEndOperations) {
  TList<Rec> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  EXPECT_EQ(list.At(0), nullptr);
  list.RemoveLast();  // nothing to remove

  list.AddLast(std::make_unique<Rec>(2));
  list.AddFirst(std::make_unique<Rec>(1));
  // The add calls return the stored record as a plain pointer. The list keeps ownership, so the
  // pointer is good only while the record stays in the list.
  Rec* three = list.AddLast(std::make_unique<Rec>(3));
  Rec* zero = list.AddFirst(std::make_unique<Rec>(0));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.First(), zero);
  EXPECT_EQ(list.Last(), three);
  EXPECT_EQ(list.At(2)->v, 2);
  EXPECT_EQ(list.At(4), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
  EXPECT_TRUE(list.Contains(three));

  list.RemoveLast();
  EXPECT_FALSE(list.Contains(three));
  EXPECT_EQ(list.Last()->v, 2);
  list.Remove(zero);
  EXPECT_EQ(list.First()->v, 1);
  // This record belongs to the test, so the list must neither unlink nor delete it. If it did, the
  // unique_ptr would free it a second time.
  auto stranger = std::make_unique<Rec>(5);
  list.Remove(stranger.get());  // not in the list: nothing happens
  EXPECT_EQ(Values(list), (std::vector<int>{1, 2}));
  Rec* made = list.NewLast();
  EXPECT_EQ(made->v, 0);
  EXPECT_EQ(list.Count(), 3);
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(Rec::alive, 1);  // only the stranger
}

// The checks run while the walk stands on the removed tail. Its memory is still held, but Count,
// Contains, Last and At must already act as if it were gone. RemoveLast then takes 2, not the
// record removed before.
TEST(TListTest, QueriesDuringAWalkSeeOnlyLiveRecords) {
  TList<Rec> list;
  for (int v : {1, 2, 3}) list.AddLast(std::make_unique<Rec>(v));
  for (Rec* r : list) {
    if (r->v != 3) continue;
    list.Remove(r);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Contains(r));
    EXPECT_EQ(list.Last()->v, 2);
    EXPECT_EQ(list.At(2), nullptr);
    list.RemoveLast();
    EXPECT_EQ(list.Last()->v, 1);
    EXPECT_EQ(list.First()->v, 1);
  }
  EXPECT_EQ(Values(list), (std::vector<int>{1}));
}

}  // namespace
