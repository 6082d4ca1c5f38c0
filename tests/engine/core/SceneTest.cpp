// Scene objects, component callbacks, destruction, weak references, look-ups, templates and scenes.
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "tests/support/WorldFixture.h"

using namespace eng;

namespace {

// Records every callback it gets, with its own label, into a shared journal.
struct Probe : Component {
  // Null means keep no journal, for tests that only need the counters or the component itself.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  Probe(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  void Note(const char* what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  // Updates are counted, not noted, so that the journal holds only the one-off callbacks and can
  // be compared whole.
  void OnUpdate() override { ++updates; }
  void OnFixedUpdate() override { ++fixedUpdates; }
  void OnDestroy() override { Note("destroy"); }
  int updates = 0;
  int fixedUpdates = 0;
};

struct Other : Component {};

// A kind the world keeps on its own list, and a kind below it that shares the list.
struct Listed : Component {
  using ListedType = Listed;
};
struct ListedChild : Listed {};

class SceneTest : public test::WorldFixture {
 protected:
  // Shared by all probes of a test, so the order between different objects can be checked as well.
  std::vector<std::string> journal;
};

}  // namespace

TEST_F(SceneTest, CallbackOrderFromCreateToDestroy) {
  GameObject* go = world->CreateObject("a");
  Probe* p = go->AddComponent<Probe>(&journal, "p");
  // Both callbacks run inside AddComponent, before it returns; start waits for the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable"}));
  Step();
  EXPECT_EQ(journal.back(), "p:start");
  // Start and the first update fall in the same frame.
  EXPECT_EQ(p->updates, 1);
  go->Destroy();
  EXPECT_EQ(journal.back(), "p:start");  // nothing until the end of the frame
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable", "p:start", "p:disable", "p:destroy"}));
}

TEST_F(SceneTest, DeactivationDisablesTheSubtreeAndStartRunsOnce) {
  GameObject* parent = world->CreateObject("parent");
  GameObject* child = world->CreateObject("child", parent);
  Probe* pp = parent->AddComponent<Probe>(&journal, "parent");
  Probe* cp = child->AddComponent<Probe>(&journal, "child");
  Step();
  journal.clear();
  parent->SetActive(false);
  // Parent before child, and the callbacks run inside SetActive without waiting for a frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:disable", "child:disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own switch is untouched; only the state it gets from its parents has changed. That
  // is how it comes back by itself when the parent does.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(cp->isActiveAndEnabled());
  int before = cp->updates;
  Step(3);
  EXPECT_EQ(cp->updates, before);
  journal.clear();
  parent->SetActive(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"parent:enable", "child:enable"}));  // no second start
  // Both probes had one update before the pause, so this expects 2: none of the three switched-off
  // frames was counted or made up for later.
  EXPECT_EQ(pp->updates, before + 1);
}

TEST_F(SceneTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
  GameObject* go = world->CreateObject("a");
  Probe* p = go->AddComponent<Probe>(&journal, "p");
  // Create and enable have already run here, but start is still owed and must wait until the
  // component is enabled again.
  p->SetEnabled(false);
  Step(2);
  EXPECT_EQ(p->updates, 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:start"), 0);
  p->SetEnabled(true);
  Step();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:start"), 1);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(SceneTest, ObjectCreatedInactiveIsCreatedOnFirstActivation) {
  GameObject* go = world->CreateObject("a");
  go->SetActive(false);
  go->AddComponent<Probe>(&journal, "p");
  // On an inactive object AddComponent holds back even the create callback, so code must not count
  // on it having run.
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:create", "p:enable"}));
}

TEST_F(SceneTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
  GameObject* parent = world->CreateObject("parent");
  GameObject* child = world->CreateObject("child", parent);
  Ref<GameObject> childRef(child);
  Ref<Probe> probe(child->AddComponent<Probe>(nullptr, "p"));
  Ref<Other> other(parent->AddComponent<Other>());
  // Only the parent is destroyed; the child and the components on both must go with it.
  parent->Destroy();
  EXPECT_TRUE(childRef);  // still there during the frame
  Step();
  EXPECT_FALSE(childRef);
  // A dead reference gives null, not the old address.
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(other);
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = world->CreateObject("a");
  Ref<Probe> p(go->AddComponent<Probe>(&journal, "p"));
  go->AddComponent<Other>();
  p->Destroy();
  Step();
  EXPECT_FALSE(p);
  // The look-up must forget the component too, or callers would get a pointer to freed memory.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_NE(go->GetComponent<Other>(), nullptr);
  EXPECT_EQ(journal.back(), "p:destroy");
}

TEST_F(SceneTest, DestroyInsideOnDestroyIsAlsoCarriedOut) {
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override {
      // This marks the second object while the end-of-frame destruction is already under way. The
      // world has to keep going until no new requests turn up, since the test allows just one
      // frame for both.
      if (next) next->Destroy();
    }
  };
  GameObject* a = world->CreateObject("a");
  GameObject* b = world->CreateObject("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb(b);
  a->Destroy();
  Step();
  EXPECT_FALSE(rb);
}

TEST_F(SceneTest, LookUpsOnObjectChildrenAndParents) {
  GameObject* root = world->CreateObject("root");
  GameObject* mid = world->CreateObject("mid", root);
  GameObject* leaf = world->CreateObject("leaf", mid);
  Other* onLeaf = leaf->AddComponent<Other>();
  Probe* onRoot = root->AddComponent<Probe>(nullptr, "r");
  EXPECT_EQ(root->GetComponentInChildren<Other>(), onLeaf);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onRoot);
  // The search upwards starts at the object itself, so a component on the leaf is found from the
  // leaf.
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), onLeaf);
  mid->SetActive(false);
  // By default the search down skips inactive branches; passing true includes them.
  EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Other>(true), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Other>(true).size(), 1u);
  // The path is relative to the object asked and uses slashes between names. It is found although
  // "mid" is inactive at this point.
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
  EXPECT_EQ(root->transform().Find("mid/none"), nullptr);
}

TEST_F(SceneTest, FindObjectsOfTypeListsOnlyActiveEnabledOnes) {
  Other* a = world->CreateObject("a")->AddComponent<Other>();
  Other* b = world->CreateObject("b")->AddComponent<Other>();
  Other* c = world->CreateObject("c")->AddComponent<Other>();
  b->gameObject().SetActive(false);
  c->SetEnabled(false);
  // One is left out because its object is inactive, the other because the component itself is
  // disabled.
  EXPECT_EQ(world->FindObjectsOfType<Other>(), std::vector<Other*>{a});
  // Looking up by name skips inactive objects as well.
  EXPECT_EQ(world->Find("b"), nullptr);
  EXPECT_EQ(world->Find("a"), &a->gameObject());
}

TEST_F(SceneTest, ListedKindsAreFoundLikeAnyOtherAndLeaveTheListWhenDestroyed) {
  GameObject* parent = world->CreateObject("parent");
  Listed* a = world->CreateObject("a")->AddComponent<Listed>();
  ListedChild* b = world->CreateObject("b", parent)->AddComponent<ListedChild>();
  Listed* c = world->CreateObject("c")->AddComponent<Listed>();
  Listed* d = world->CreateObject("d", parent)->AddComponent<Listed>();
  world->CreateObject("e")->AddComponent<Other>();
  c->SetEnabled(false);
  // The raw list also holds the disabled component, so code that walks it must check the state
  // itself; FindObjectsOfType does that filtering.
  EXPECT_EQ(world->Listed<Listed>().size(), 4u);  // any state
  EXPECT_EQ(world->FindObjectsOfType<Listed>(), (std::vector<Listed*>{a, b, d}));  // creation order
  // The derived kind shares the list, so a search for it has to sort out the plain entries.
  EXPECT_EQ(world->FindObjectsOfType<ListedChild>(), std::vector<ListedChild*>{b});
  EXPECT_EQ(world->FindObjectOfType<ListedChild>(), b);
  parent->SetActive(false);
  // The two under the inactive parent drop out of the search and return to it when the parent is
  // switched back on.
  EXPECT_EQ(world->FindObjectsOfType<Listed>(), std::vector<Listed*>{a});
  parent->SetActive(true);
  // Destroying a component, or the object above it, takes it off the list at the end of the frame.
  a->Destroy();
  parent->Destroy();
  Step();
  // The disabled component is still listed, since only destruction takes an entry off. The list
  // holds base pointers, whatever kind it was asked for.
  EXPECT_EQ(world->Listed<Listed>(), std::vector<Component*>{c});
  c->SetEnabled(true);
  EXPECT_EQ(world->FindObjectsOfType<Listed>(), std::vector<Listed*>{c});
  Listed* late = world->CreateObject("late")->AddComponent<ListedChild>();
  // New entries join at the end, so creation order survives earlier removals.
  EXPECT_EQ(world->FindObjectsOfType<Listed>(), (std::vector<Listed*>{c, late}));
}

TEST_F(SceneTest, TemplatesMakeIndependentCopiesAndCallbacksWaitForTheWholeBuild) {
  int builds = 0;
  // The builder gets a root that already exists and fills it in; it runs again for each copy,
  // which is what keeps the copies independent.
  auto tpl = MakeTemplate("Crate", [this, &builds](GameObject& root) {
    ++builds;
    root.AddComponent<Probe>(&journal, "root");
    GameObject* lid = root.world().CreateObject("Lid", &root);
    lid->transform().SetLocalPosition({0, 1, 0});
    lid->AddComponent<Probe>(&journal, "lid");
    // Only the first build can check this, because the journal is not cleared and later builds
    // find the entries of the first.
    if (builds == 1) {
      EXPECT_TRUE(journal.empty());  // nothing runs mid-build
    }
  });
  GameObject* one = world->Instantiate(tpl, {5, 0, 0}, QuatFromZ(90));
  // The callbacks run after the builder returns but before Instantiate does, object by object, so
  // a create callback already finds the whole tree in place.
  EXPECT_EQ(journal, (std::vector<std::string>{"root:create", "root:enable", "lid:create", "lid:enable"}));
  GameObject* two = world->Instantiate(tpl, {-5, 0, 0});
  EXPECT_NE(one, two);
  // The lid sits at (0, 1, 0) in its root. A quarter turn about z takes that to (-1, 0, 0), and
  // the root's x of 5 makes it 4.
  EXPECT_NEAR(one->transform().Find("Lid")->position().x, 4.f, 1e-5f);  // turned a quarter
  EXPECT_NEAR(two->transform().Find("Lid")->position().y, 1.f, 1e-5f);
  one->transform().Find("Lid")->SetLocalPosition({0, 3, 0});
  // Moving the lid of one copy must not reach the other.
  EXPECT_NEAR(two->transform().Find("Lid")->localPosition().y, 1.f, 1e-6f);

  GameObject* holder = world->CreateObject("holder");
  holder->transform().SetPosition({0, 10, 0});
  GameObject* three = world->Instantiate(tpl, holder);
  EXPECT_EQ(three->transform().parent(), &holder->transform());
  // Given a parent and no position, the copy lands at the parent's origin and so takes over its
  // height of 10.
  EXPECT_NEAR(three->transform().position().y, 10.f, 1e-6f);
}

TEST_F(SceneTest, ResourceStoreIsEmptyWhereNothingIsRegistered) {
  EXPECT_EQ(world->resources().LoadTemplate("UI/Price"), nullptr);
  // A template without a builder will do here, since only its name is read and it is not
  // instantiated.
  world->resources().RegisterTemplate("UI/Price", MakeTemplate("Price", nullptr));
  ASSERT_NE(world->resources().LoadTemplate("UI/Price"), nullptr);
  EXPECT_EQ(world->resources().LoadTemplate("UI/Price")->name, "Price");
  // An empty template gives null and a logged error rather than a throw, so callers have to check
  // the result.
  EXPECT_EQ(world->Instantiate(nullptr, glm::vec3(0)), nullptr);
  EXPECT_TRUE(log.Contains("template is empty", LogLevel::Error));
}

TEST_F(SceneTest, SceneLoadReplacesAtEndOfFrameAndKeepsSurvivors) {
  world->RegisterScene(0, "Menu", [](World& w) { w.CreateObject("MenuRoot"); });
  world->RegisterScene(1, "Game", [](World& w) { w.CreateObject("GameRoot"); });
  // Takes effect at once, unlike LoadScene below, which leaves the old scene in place until the
  // frame ends.
  world->LoadSceneNow(0);
  GameObject* keeper = world->CreateObject("Keeper");
  world->CreateObject("KeeperChild", keeper);
  // Marking the root is enough: the child made under it survives the load too.
  world->DontDestroyOnLoad(keeper);
  Ref<GameObject> menu(world->Find("MenuRoot"));
  world->LoadScene(1);
  EXPECT_TRUE(menu);
  EXPECT_EQ(world->CurrentSceneIndex(), 0);
  Step();
  EXPECT_FALSE(menu);
  EXPECT_EQ(world->CurrentSceneIndex(), 1);
  EXPECT_NE(world->Find("GameRoot"), nullptr);
  EXPECT_NE(world->Find("KeeperChild"), nullptr);
  world->LoadScene(7);
  Step();
  // An unregistered index is only logged. The current scene stays, so a wrong number does not
  // leave an empty world.
  EXPECT_EQ(world->CurrentSceneIndex(), 1);
  EXPECT_TRUE(log.Contains("Scene 7 is not registered", LogLevel::Error));
}

TEST_F(SceneTest, ErrorInOneCallbackDoesNotStopTheFrame) {
  struct Throws : Component {
    void OnUpdate() override { throw std::runtime_error("boom"); }
  };
  world->CreateObject("bad")->AddComponent<Throws>();
  Probe* p = world->CreateObject("good")->AddComponent<Probe>(nullptr, "p");
  Step(2);
  // The other component throws in both frames, and neither frame is cut short for this one.
  EXPECT_EQ(p->updates, 2);
  EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
  Probe* p = world->CreateObject("a")->AddComponent<Probe>(nullptr, "p");
  Step(60, 1.f / 60.f);  // one second: fifty 0.02 s steps
  // One second divided by 0.02 is 50. The tolerance of one is there because rounding in the added
  // frame times can push a step over the edge.
  EXPECT_NEAR(p->fixedUpdates, 50, 1);
  world->time().timeScale = 0;
  int before = p->fixedUpdates;
  Step(30);
  EXPECT_EQ(p->fixedUpdates, before);
  EXPECT_EQ(p->updates, 90);  // frames still run while paused
  world->time().timeScale = 1;
  Step(1, 5.f);  // a stall: capped, no spiral
  // Five seconds would need 250 steps, but a frame runs no more than maxStepsPerFrame, so one slow
  // frame cannot make the next one slower still.
  EXPECT_EQ(p->fixedUpdates, before + world->time().maxStepsPerFrame);
  // Real time is not capped: 90 frames of 1/60 s are 1.5 seconds, plus the stall of 5.
  EXPECT_NEAR(world->time().realtimeSinceStartup, 1.5 + 5.0, 1e-4);
}

TEST(Event, ListenersCanBeCutOneByOneEvenDuringEmit) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference, and filled in afterwards.
  // By the time of the emit it refers to the second listener.
  Connection second;
  Connection first = ev.Connect([&](int v) {
    calls.push_back("first" + std::to_string(v));
    second.Disconnect();  // cut a later listener mid-emit
  });
  second = ev.Connect([&](int v) { calls.push_back("second" + std::to_string(v)); });
  Connection third = ev.Connect([&](int v) {
    calls.push_back("third" + std::to_string(v));
    // The returned connection is dropped and the listener stays, because a plain Connection does
    // not cut itself when it goes out of scope.
    ev.Connect([&](int) { calls.push_back("late"); });  // joins next time
  });
  ev.Emit(1);
  // The second was cut before its turn, and the late one joined too late for this round.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "third1"}));
  first.Disconnect();
  third.Disconnect();
  calls.clear();
  ev.Emit(2);
  // Only the first emit ran the third listener, so there is exactly one late listener to hear the
  // second.
  EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
  EXPECT_EQ(ev.ListenerCount(), 1u);
}

TEST(Event, ScopedConnectionCutsItselfAndOutlivingTheEventIsSafe) {
  int n = 0;
  // Declared outside the block so that it outlives the event it will be connected to.
  Connection survivor;
  {
    Event<> ev;
    {
      ScopedConnection c = ev.Connect([&] { ++n; });
      ev.Emit();
    }
    // The scoped connection has ended, so this emit finds no listener and n stays at 1.
    ev.Emit();
    survivor = ev.Connect([&] { ++n; });
  }
  EXPECT_EQ(n, 1);
  survivor.Disconnect();  // the event is gone: nothing happens
  EXPECT_FALSE(survivor.Connected());
}

TEST_F(SceneTest, DestroyMarksItsTargetAtOnceWhileItLastsToTheEndOfTheFrame) {
  GameObject* a = world->CreateObject("a");
  Ref<Probe> p(a->AddComponent<Probe>(&journal, "p"));
  Other* kept = a->AddComponent<Other>();
  GameObject* b = world->CreateObject("b");
  GameObject* later = world->CreateObject("later");
  p->Destroy();
  b->Destroy();
  world->Destroy(later, 1.f);
  EXPECT_TRUE(p->IsDestroying());
  // Destroying one component marks neither its neighbours nor the object that carries it.
  EXPECT_FALSE(kept->IsDestroying());
  EXPECT_FALSE(a->IsDestroying());
  EXPECT_TRUE(b->IsDestroying());
  EXPECT_FALSE(later->IsDestroying());  // not before its time
  // A marked object is hidden from look-ups at once, although references to it still hold until
  // the end of the frame.
  EXPECT_EQ(world->Find("b"), nullptr);
  EXPECT_TRUE(p);  // still there until the frame ends
  Step();
  EXPECT_FALSE(p);
  // The first object lost only a component, and the delayed one has most of its second left, so
  // both remain.
  EXPECT_EQ(world->ObjectCount(), 2u);
}

TEST_F(SceneTest, HierarchyChangesInsideDestroyCallbacksLeaveNothingPointingAtFreedObjects) {
  // OnDestroy hangs a new object below its dying object and hands a dying child to a survivor.
  struct Rehome : Component {
    Ref<GameObject> child;
    Ref<GameObject> survivor;
    void OnDestroy() override {
      // The new object is hung under a parent whose destruction has already begun. It has to go
      // down with that parent, or it would be left pointing at freed memory.
      world().CreateObject("Debris", &gameObject());
      // Tries to rescue the child in the middle of the destruction. The child was doomed together
      // with its parent, so the new parent must not keep it.
      if (child && survivor) child->transform().SetParent(&survivor->transform());
    }
  };
  GameObject* survivor = world->CreateObject("survivor");
  GameObject* dying = world->CreateObject("dying");
  GameObject* child = world->CreateObject("child", dying);
  child->AddComponent<Probe>(&journal, "child");
  auto* r = dying->AddComponent<Rehome>();
  r->child = child;
  r->survivor = survivor;
  Ref<GameObject> childRef(child);
  dying->Destroy();
  Step();
  EXPECT_FALSE(childRef);  // it was below when the destroy began, and got its OnDestroy
  EXPECT_EQ(journal.back(), "child:destroy");
  // The survivor had been given the child, so the freed child must also be struck from its list of
  // children.
  EXPECT_EQ(survivor->transform().childCount(), 0);
  ASSERT_EQ(world->ObjectCount(), 1u);  // the debris went with the object it was born under
  EXPECT_EQ(world->RootObjects(), std::vector<GameObject*>{survivor});
}

TEST_F(SceneTest, ObjectsABuildMakesOutsideItsOwnTreeComeAliveWhenTheBuildEnds) {
  // The builders only add components; the probes report when their objects really come alive.
  auto spark = MakeTemplate("Spark", [this](GameObject& root) { root.AddComponent<Probe>(&journal, "spark"); });
  auto gun = MakeTemplate("Gun", [this, spark](GameObject& root) {
    root.AddComponent<Probe>(&journal, "gun");
    // This inner Instantiate ends while the outer build is still running, so its own end must not
    // wake the spark.
    root.world().Instantiate(spark, glm::vec3(3, 0, 0));  // a separate root, not part of the gun
    root.world().CreateObject("Shell")->AddComponent<Probe>(&journal, "shell");
  });
  world->Instantiate(gun, glm::vec3(0));
  // The gun comes first although the spark's build finished earlier. The others follow in the
  // order they were made, even though they are not below the gun.
  EXPECT_EQ(journal, (std::vector<std::string>{"gun:create", "gun:enable", "spark:create", "spark:enable", "shell:create",
                                               "shell:enable"}));
  Step();
  // Stops the test here if the object is missing, because the next line uses the pointer.
  ASSERT_NE(world->Find("Spark"), nullptr);
  EXPECT_EQ(world->Find("Spark")->GetComponent<Probe>()->updates, 1);
  EXPECT_EQ(world->Find("Shell")->GetComponent<Probe>()->updates, 1);
}

TEST_F(SceneTest, SceneLoadSurvivesDestroyCallbacksThatTakeInAnotherRoot) {
  struct Adopt : Component {
    Ref<GameObject> other;
    void OnDestroy() override {
      // The load is destroying both roots. Moving one below the other shortens the list of roots
      // during that work, so the destruction must not rely on the list staying as it was.
      if (other) other->transform().SetParent(&transform());
    }
  };
  world->RegisterScene(0, "A", [](World& w) {
    GameObject* first = w.CreateObject("First");
    first->AddComponent<Adopt>()->other = w.CreateObject("Second");
  });
  world->RegisterScene(1, "B", [](World& w) { w.CreateObject("Fresh"); });
  world->LoadSceneNow(0);
  world->LoadScene(1);
  Step();
  // Only the new scene's object is left: neither old root was skipped or destroyed twice because
  // of the move.
  EXPECT_EQ(world->ObjectCount(), 1u);
  EXPECT_NE(world->Find("Fresh"), nullptr);
}

TEST_F(SceneTest, MovingUnderAnInactiveParentDeactivatesAndBackReactivates) {
  GameObject* hidden = world->CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* shown = world->CreateObject("shown");
  GameObject* item = world->CreateObject("item", shown);
  GameObject* grandchild = world->CreateObject("grandchild", item);
  Probe* p = grandchild->AddComponent<Probe>(&journal, "g");
  EXPECT_TRUE(grandchild->activeInHierarchy());
  // Changing the parent works out the active state again for the whole moved branch, so the probe
  // two levels below the hidden object is disabled within this call.
  item->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(item->activeInHierarchy());
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_FALSE(p->isActiveAndEnabled());
  EXPECT_EQ(journal.back(), "g:disable");
  item->transform().SetParent(&shown->transform());
  EXPECT_TRUE(grandchild->activeInHierarchy());
  EXPECT_EQ(journal.back(), "g:enable");
  shown->SetActive(false);
  // Shows that the branch really hangs under its old parent again and follows its switch.
  EXPECT_FALSE(grandchild->activeInHierarchy());
}

TEST_F(SceneTest, ManyObjectsDestroyedInOneFrameAllGoTogetherAndLookUpsSkipTheDying) {
  // Every dying object's OnDestroy looks the kind up: it must never see one that is going too,
  // whether that one's callbacks ran before or after its own.
  struct Looker : Component {
    // Points to a counter in the test, because the component is freed before the result is read.
    int* seenDying = nullptr;
    void OnDestroy() override {
      // The searching component is dying itself, so it must not find itself either.
      for (Looker* l : world().FindObjectsOfType<Looker>())
        if (l->IsDestroying()) ++*seenDying;
    }
  };
  int seenDying = 0;
  std::vector<Ref<GameObject>> dying;
  for (int i = 0; i < 40; ++i) {
    GameObject* g = world->CreateObject("dying");
    world->CreateObject("part", g)->AddComponent<Probe>(&journal, "part");
    // Each object has a child with a probe, so the test covers whole trees and not just single
    // objects.
    g->AddComponent<Looker>()->seenDying = &seenDying;
    dying.emplace_back(g);
  }
  GameObject* kept = world->CreateObject("kept");
  // A survivor of the same kind shows that the search leaves out only the dying ones.
  kept->AddComponent<Looker>()->seenDying = &seenDying;
  for (auto& d : dying) d->Destroy();
  Step();
  EXPECT_EQ(seenDying, 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part:destroy"), 40);
  for (auto& d : dying) EXPECT_FALSE(d);
  // Of 81 objects, 40 pairs and the one kept, a single frame leaves just the last.
  EXPECT_EQ(world->ObjectCount(), 1u);
  EXPECT_EQ(world->FindObjectsOfType<Looker>().size(), 1u);
}
