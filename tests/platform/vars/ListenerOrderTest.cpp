/*
 * Checks how GameEvent, GameEventOf and Variable call and drop their listeners. ListenerOrder runs
 * the same tests on the three kinds through the Raiser interface, while RaiseMutation lets the
 * middle one of three listeners change the set during a raise and compares the logs of that raise
 * and the next. The remaining tests cover a throwing listener, member functions registered by
 * object and method, and the ownership rules of Subscription. Where a log is compared, its order
 * is the call order, so within a group the listener registered last stands first.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/GameEventOf.h"
#include "platform/vars/Variable.h"

using namespace Engine;

namespace {

using Log = std::vector<std::string>;

// Raises each kind of observable the same way, so the ordering rules are checked on all three.
struct Raiser {
  virtual ~Raiser() = default;
  virtual Subscription Add(ListenerGroup group, std::function<void()> f) = 0;
  virtual void Raise() = 0;
};

// Adapts one observable type to Raiser. The group chooses between two registration methods, since
// the observables take no group argument here.
template <class O>
struct RaiserOf : Raiser {
  O observable;
  Subscription Add(ListenerGroup group, std::function<void()> f) override {
    return group == ListenerGroup::Wired ? observable.AddWiredListener(std::move(f))
                                         : observable.AddListener(std::move(f));
  }
  void Raise() override {
    // The branches are picked at compile time, so O needs only the call in its own branch. The
    // Variable branch assigns the value it already holds, which notifies only while
    // notifyOnUnchanged is left on.
    if constexpr (std::is_same_v<O, GameEvent>)
      observable.Raise();
    else if constexpr (std::is_same_v<O, GameEventOf<bool>>)
      observable.Raise(true);
    else
      observable.SetValue(observable.Value());
  }
};

// The int parameter selects the observable in SetUp. The naming function at the instantiation
// repeats the same mapping, so a new kind has to be added in both places.
class ListenerOrder : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    switch (GetParam()) {
      case 0:
        raiser = std::make_unique<RaiserOf<GameEvent>>();
        break;
      case 1:
        raiser = std::make_unique<RaiserOf<GameEventOf<bool>>>();
        break;
      default:
        raiser = std::make_unique<RaiserOf<Variable<int>>>();
        break;
    }
  }
  // The caller must keep the returned Subscription, because the listener is removed as soon as it
  // is destroyed.
  Subscription Add(ListenerGroup group, std::string name) {
    return raiser->Add(group, [this, name] { log.push_back(name); });
  }
  std::unique_ptr<Raiser> raiser;
  Log log;
};

TEST_P(ListenerOrder, WiredFirstThenCodeEachFromLastRegistered) {
  // Interleaved registration: the group, not the time of registration, decides who goes first.
  auto c1 = Add(ListenerGroup::Code, "code1");
  auto w1 = Add(ListenerGroup::Wired, "wired1");
  auto c2 = Add(ListenerGroup::Code, "code2");
  auto w2 = Add(ListenerGroup::Wired, "wired2");
  auto c3 = Add(ListenerGroup::Code, "code3");
  raiser->Raise();
  // Registered as code1, wired1, code2, wired2, code3: the wired entries are read backwards first,
  // then the code entries backwards.
  EXPECT_EQ(log, (Log{"wired2", "wired1", "code3", "code2", "code1"}));
}

// Covers both ways of ending a subscription, leaving scope and calling Reset, so of three
// listeners only "a" is left to be called.
TEST_P(ListenerOrder, ResetSubscriptionUnsubscribes) {
  auto a = Add(ListenerGroup::Code, "a");
  auto b = Add(ListenerGroup::Wired, "b");
  { auto scoped = Add(ListenerGroup::Code, "scoped"); }
  b.Reset();
  EXPECT_FALSE(b.Active());
  EXPECT_TRUE(a.Active());
  raiser->Raise();
  EXPECT_EQ(log, (Log{"a"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ListenerOrder, ::testing::Values(0, 1, 2), [](const auto& info) {
  return std::string(info.param == 0 ? "GameEvent" : info.param == 1 ? "GameEventOf" : "Variable");
});

// Listeners that change the listener set while the event is raised. Registration order is
// a, b, c in the code group, so a raise calls c, b, a.
struct MutationCase {
  const char* name;
  // Receives the event, the log and the subscriptions of a, b and c at indexes 0, 1 and 2.
  std::function<void(GameEvent&, Log&, std::vector<Subscription>&)> inB;  // runs when b is called
  Log firstRaise;
  // Starts from the listeners the first raise left behind. If b is still among them, inB runs a
  // second time, so each case must also hold when repeated.
  Log secondRaise;
  friend void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.name; }
};

class RaiseMutation : public ::testing::TestWithParam<MutationCase> {};

TEST_P(RaiseMutation, KeepsTheRaiseIntact) {
  const MutationCase& tc = GetParam();
  GameEvent ev;
  Log log;
  std::vector<Subscription> subs(3);
  subs.reserve(8);  // listeners added by the case land after these three
  subs[0] = ev.AddListener([&] { log.push_back("a"); });
  subs[1] = ev.AddListener([&] {
    log.push_back("b");
    // Runs after "b" is logged, so whatever the case logs itself comes after that entry.
    tc.inB(ev, log, subs);
  });
  subs[2] = ev.AddListener([&] { log.push_back("c"); });
  ev.Raise();
  EXPECT_EQ(log, tc.firstRaise);
  log.clear();
  ev.Raise();
  EXPECT_EQ(log, tc.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaiseMutation,
    ::testing::Values(MutationCase{"AddedListenerWaitsForNextRaise",
                                   [](GameEvent& ev, Log& log, std::vector<Subscription>& subs) {
                                     // The size is 3 only in the first raise, so b adds a single
                                     // listener. Being the newest, it leads the second raise.
                                     if (subs.size() == 3)
                                       subs.push_back(ev.AddListener([&log] { log.push_back("new"); }));
                                   },
                                   {"c", "b", "a"},
                                   {"new", "c", "b", "a"}},
                      MutationCase{"RemovingItselfFinishesTheRaise",
                                   [](GameEvent&, Log&, std::vector<Subscription>& subs) { subs[1].Reset(); },
                                   {"c", "b", "a"},
                                   {"c", "a"}},
                      MutationCase{"RemovedBeforeItsTurnIsNotCalled",
                                   [](GameEvent&, Log&, std::vector<Subscription>& subs) { subs[0].Reset(); },
                                   {"c", "b"},
                                   {"c", "b"}},
                      MutationCase{"RemovingOneAlreadyCalledCallsNobodyTwice",
                                   [](GameEvent&, Log&, std::vector<Subscription>& subs) { subs[2].Reset(); },
                                   {"c", "b", "a"},
                                   {"b", "a"}},
                      MutationCase{"RemovingEveryoneStopsTheRaise",
                                   [](GameEvent&, Log&, std::vector<Subscription>& subs) {
                                     // This includes b's own subscription while b is still
                                     // running. Only a had yet to be called, so the first log ends
                                     // at "b" and the second is empty.
                                     for (auto& s : subs) s.Reset();
                                   },
                                   {"c", "b"},
                                   {}},
                      MutationCase{"AddThenRemoveDuringRaiseLeavesNoTrace",
                                   [](GameEvent& ev, Log& log, std::vector<Subscription>&) {
                                     // The subscription ends with this lambda, so the listener
                                     // comes and goes within one call of b and "new" never reaches
                                     // the log.
                                     Subscription s = ev.AddListener([&log] { log.push_back("new"); });
                                   },
                                   {"c", "b", "a"},
                                   {"c", "b", "a"}},
                      MutationCase{"NestedRaiseSeesTheSameRules",
                                   [](GameEvent& ev, Log& log, std::vector<Subscription>& subs) {
                                     static int depth = 0;
                                     // The nested raise calls b again, and without this check b
                                     // would raise without end. The inner b therefore logs only
                                     // its name.
                                     if (depth > 0) return;
                                     ++depth;
                                     // Neither the inner raise nor the rest of the outer one may
                                     // call a now. The log is c, b, then c, b between the
                                     // brackets, and nothing after them.
                                     subs[0].Reset();  // not yet called in the outer raise
                                     log.push_back("[");
                                     ev.Raise();
                                     log.push_back("]");
                                     --depth;
                                   },
                                   {"c", "b", "[", "c", "b", "]"},
                                   {"c", "b", "[", "c", "b", "]"}}),
    [](const auto& info) { return std::string(info.param.name); });

// b was registered last and so runs first. It removes a and then throws, so a is never called and
// the log stays empty up to the final raise.
TEST(ListenerList, ThrowingListenerLeavesTheEventUsable) {
  GameEvent ev;
  Log log;
  Subscription a = ev.AddListener([&] { log.push_back("a"); });
  Subscription b = ev.AddListener([&] {
    a.Reset();
    throw std::runtime_error("boom");
  });
  EXPECT_THROW(ev.Raise(), std::runtime_error);
  // The removal made during the failed raise still takes effect, and the next raise works.
  EXPECT_EQ(ev.ListenerCount(), 1u);
  // With b gone as well, c is the only listener left, and a raise that no longer throws shows the
  // event recovered.
  b.Reset();
  Subscription c = ev.AddListener([&] { log.push_back("c"); });
  ev.Raise();
  EXPECT_EQ(log, (Log{"c"}));
}

// A component-like listener class: member listeners are added and removed by object and method.
struct Listener : Object {
  Log* log;
  std::string id;
  Listener(Log& l, std::string i) : log(&l), id(std::move(i)) {}
  void OnEvent() { log->push_back(id); }
  void OnValue(int v) { log->push_back(id + "=" + std::to_string(v)); }
  void OnOther() { log->push_back(id + "-other"); }
  void OnConst() const { log->push_back(id + "-const"); }
};
struct DerivedListener : Listener {
  using Listener::Listener;
};

TEST(MemberListeners, AddRemoveByObjectAndMethod) {
  GameEvent ev;
  Log log;
  Listener x(log, "x"), y(log, "y");
  // Registration by object and method gives back an id instead of a Subscription, so nothing is
  // removed when the result is dropped.
  ListenerId first = ev.AddListener(&x, &Listener::OnEvent);
  EXPECT_EQ(ev.AddListener(&x, &Listener::OnEvent), first)
      << "a second identical registration is the same one";
  ev.AddListener(&x, &Listener::OnOther);
  ev.AddListener(&y, &Listener::OnEvent);
  ev.Raise();
  // "x" appears once and last, so the repeated registration neither added an entry nor moved the
  // first one forward.
  EXPECT_EQ(log, (Log{"y", "x-other", "x"}));

  log.clear();
  EXPECT_TRUE(ev.RemoveListener(&x, &Listener::OnEvent));
  EXPECT_FALSE(ev.RemoveListener(&x, &Listener::OnEvent));
  ev.Raise();
  EXPECT_EQ(log, (Log{"y", "x-other"}));

  log.clear();
  // Removal by method above also used up the id, as both name the same entry.
  EXPECT_FALSE(ev.RemoveListener(first)) << "already removed";
  Variable<int> v;
  v.AddListener(&x, &Listener::OnValue);
  v.AddListener(&y, &Listener::OnEvent);  // a listener may ignore the value
  v.SetValue(7);
  EXPECT_EQ(log, (Log{"y", "x=7"}));

  // A derived object with a base-class method, and a const method, add and remove alike.
  log.clear();
  GameEvent other;
  DerivedListener d(log, "d");
  other.AddListener(&d, &Listener::OnEvent);
  other.AddListener(&d, &Listener::OnConst);
  other.Raise();
  EXPECT_TRUE(other.RemoveListener(&d, &Listener::OnEvent));
  // OnOther was never added for d, so there is nothing to remove and the other entries stay.
  EXPECT_FALSE(other.RemoveListener(&d, &Listener::OnOther));
  other.Raise();
  EXPECT_EQ(log, (Log{"d-const", "d", "d-const"}));
}

// An entry whose object has been destroyed must vanish by itself, and must not be confused with a
// later object in the same place.
TEST(MemberListeners, FreedObjectIsDroppedNotCalled) {
  GameEvent ev;
  Log log;
  Listener kept(log, "kept");
  ev.AddListener(&kept, &Listener::OnEvent);
  // Raw storage lets the test end one object and build another at exactly the same address, which
  // ordinary allocation would not guarantee.
  alignas(Listener) unsigned char storage[sizeof(Listener)];
  auto* forgotten = new (storage) Listener(log, "forgotten");
  ListenerId stale = ev.AddListener(forgotten, &Listener::OnEvent);  // never removed
  forgotten->~Listener();
  // Only kept still counts, even though no raise has happened since the destructor ran.
  EXPECT_EQ(ev.ListenerCount(), 1u);

  // A new object at the freed one's address registers afresh instead of matching the stale entry.
  auto* again = new (storage) Listener(log, "again");
  EXPECT_NE(ev.AddListener(again, &Listener::OnEvent), stale);
  ev.Raise();
  EXPECT_EQ(log, (Log{"again", "kept"}));
  EXPECT_TRUE(ev.RemoveListener(again, &Listener::OnEvent));
  log.clear();
  ev.Raise();
  EXPECT_EQ(log, (Log{"kept"}));
  // Objects built with placement new are not destroyed with their storage, so the destructor is
  // called by hand.
  again->~Listener();
}

// Release gives up ownership but keeps the listener registered, so the end of the inner block does
// not remove it and the id becomes the way to do so.
TEST(Subscriptions, ReleaseThenRemoveById) {
  GameEvent ev;
  int calls = 0;
  ListenerId id;
  {
    Subscription s = ev.AddListener([&] { ++calls; });
    id = s.Release();
  }
  ev.Raise();
  EXPECT_EQ(calls, 1);
  GameEvent other;
  EXPECT_FALSE(other.RemoveListener(id)) << "ids are unique across events";
  EXPECT_TRUE(ev.RemoveListener(id));
  ev.Raise();
  EXPECT_EQ(calls, 1);
}

// Follows one listener through three owners, then lets the last owner outlive the event.
TEST(Subscriptions, MoveTransfersOwnershipAndOutlivingTheEventIsSafe) {
  Subscription kept;
  int calls = 0;
  {
    GameEvent ev;
    Subscription s = ev.AddListener([&] { ++calls; });
    kept = std::move(s);
    EXPECT_FALSE(s.Active());  // NOLINT(bugprone-use-after-move): moved-from owns nothing
    EXPECT_TRUE(kept.Active());
    s.Reset();  // the moved-from one owns nothing
    ev.Raise();
    EXPECT_EQ(calls, 1);
    Subscription replaced = ev.AddListener([&] { calls += 10; });
    // The listener adding 10 must go before the raise: calls moves from 1 to 2, and would reach 12
    // if it had stayed.
    replaced = std::move(kept);  // drops its own listener first
    ev.Raise();
    EXPECT_EQ(calls, 2);
    kept = std::move(replaced);
  }
  // The event died at the end of the block, so the subscription reports itself inactive and Reset
  // has nothing to do.
  EXPECT_FALSE(kept.Active());
  kept.Reset();
}

}  // namespace
