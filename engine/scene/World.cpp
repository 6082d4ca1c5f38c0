#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Errors in one callback end that callback; the frame goes on.
template <class F>
void Guarded(const char* what, const Component* c, F&& f) {
  // Only exceptions derived from std::exception stop here; anything else passes on to the caller.
  // Callers set their state flags before the call, so a callback that throws is not repeated.
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(LogText("Error in ", typeid(*c).name(), ".", what, " on \"", c->gameObject().name, "\": ", e.what()));
  }
}
}  // namespace

// ---- Layers -------------------------------------------------------------

Layers::Layers() {
  // Index 3 stays free, so the first new name given to Define gets 3 and the next one gets 6.
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int Layers::Define(const std::string& name) {
  if (int i = NameToLayer(name); i >= 0) return i;
  for (int i = 0; i < 32; ++i)
    if (names_[i].empty()) {
      names_[i] = name;
      return i;
    }
  Debug::LogError(LogText("No free layer for \"", name, "\""));
  return -1;
}

int Layers::NameToLayer(const std::string& name) const {
  // Free slots hold empty strings, so an empty name must not match or it would return the first
  // free slot.
  for (int i = 0; i < 32; ++i)
    if (!name.empty() && names_[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) const { return layer >= 0 && layer < 32 ? names_[layer] : std::string(); }

uint32_t Layers::GetMask(std::initializer_list<std::string> names) const {
  // "Default" and "UI" together give bits 0 and 5, a mask of 33.
  uint32_t m = 0;
  for (auto& n : names)
    if (int i = NameToLayer(n); i >= 0) m |= 1u << i;
  return m;
}

// ---- World --------------------------------------------------------------

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
  clock_ = config_.clock ? config_.clock : std::make_shared<SystemClock>();
  std::filesystem::path prefsFile;
  if (!config_.dataFolder.empty()) {
    prefsFile = config_.dataFolder / "prefs.json";
    // Cleaning up before the writer exists means it can't remove a file the writer is busy with.
    if (int n = Files::RemoveLeftovers(config_.dataFolder))
      Debug::Log(LogText("Removed ", n, " unfinished save file(s) of an earlier run that was cut short"));
  }
  // The writer comes first because the preferences are handed a plain pointer to it.
  saves_ = std::make_unique<SaveWriter>();
  prefs_ = std::make_unique<Preferences>(prefsFile, saves_.get());
}

World::~World() {
  SceneEnding.Emit();
  tearingDown_ = true;
  // Every object gets its OnDisable/OnDestroy while the systems still exist. Weak handles: a destroy
  // callback may pull a later root into a dying tree, which frees it early.
  std::vector<GameObject*> rootList = RootObjects();
  DestroyTrees(std::vector<Ref<GameObject>>(rootList.begin(), rootList.end()));
  for (auto& s : routines_)
    if (s.h) s.h.destroy();
  routines_.clear();
  objects_.clear();
  components_.clear();
  listed_.clear();
  systems_.clear();
  FlushSaves();
}

void World::FlushSaves() {
  // The preferences must be handed over before the wait, or it would return without them.
  prefs_->Flush();
  saves_->Wait();
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* go = objects_.back().get();
  // FinishBuild uses this list to wake objects that end up outside the template's own tree.
  if (buildDepth_ > 0) madeDuringBuild_.emplace_back(go);
  if (parent) go->transform().SetParent(&parent->transform(), false);
  return go;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

void World::RegisterComponent(Component* c, const std::type_info* listedAs) {
  components_.push_back(c);
  if (listedAs) {
    std::vector<Component*>& list = listed_[std::type_index(*listedAs)];
    list.push_back(c);
    c->listedIn_ = &list;  // map nodes stay put
  }
}

void World::Unlist(Component* c) {
  // Clearing the list pointer below makes a second call harmless, so both destroy paths can call
  // this without checking.
  if (!c->listedIn_) return;
  std::erase(*c->listedIn_, c);
  c->listedIn_ = nullptr;
}

void World::QueueStart(Component* c) {
  // The two flags keep a component from standing in the queue twice or starting twice; RunStarts
  // clears the queued flag when it takes the entry out.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.push_back(c);
}

GameObject* World::InstantiateInto(const TemplateRef& t, GameObject* parent, const glm::vec3* pos, const glm::quat* rot) {
  if (!t) {
    Debug::LogError("Instantiate: the template is empty; nothing was created");
    return nullptr;
  }
  // The depth counts nested builds. If template A instantiates B while building, the depth goes 1,
  // 2, 1 and B is not woken on its own; it wakes when A brings the depth back to 0.
  ++buildDepth_;
  GameObject* root = CreateObject(t->name);
  try {
    // A build that throws still yields its root with whatever was added before the error, and the
    // caller gets that partial object.
    if (t->build) t->build(*root);
  } catch (const std::exception& e) {
    Debug::LogError(LogText("Template \"", t->name, "\" failed to build: ", e.what()));
  }
  --buildDepth_;
  // The parent is set before the world pose: attaching keeps local values, so a world position set
  // earlier would shift with the parent.
  if (parent) root->transform().SetParent(&parent->transform(), false);
  if (pos) root->transform().SetPosition(*pos);
  if (rot) root->transform().SetRotation(*rot);
  if (buildDepth_ == 0) FinishBuild(root);
  return root;
}

void World::FinishBuild(GameObject* root) {
  root->RefreshActiveState();
  // A build may also make objects outside its own tree (a separate effect, a nested instance at a
  // position): they come alive now too, in the order they were made.
  auto made = std::move(madeDuringBuild_);
  // The list is emptied before any object wakes, because the callbacks may instantiate templates
  // and fill it again.
  madeDuringBuild_.clear();
  for (Ref<GameObject>& r : made)
    if (GameObject* g = r.Get(); g && !g->transform().IsChildOf(root->transform()))
      g->transform().root()->gameObject().RefreshActiveState();
}

GameObject* World::Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation) {
  return InstantiateInto(t, nullptr, &position, &rotation);
}

GameObject* World::Instantiate(const TemplateRef& t, GameObject* parent) { return InstantiateInto(t, parent, nullptr, nullptr); }


void World::Destroy(GameObject* go) {
  if (!go || go->IsDestroying()) return;
  go->destroyQueued_ = true;
  destroyQueue_.push_back(Ref<GameObject>(go));
}

void World::Destroy(Component* c) {
  if (!c || c->IsDestroying()) return;
  c->destroyQueued_ = true;
  componentDestroyQueue_.push_back(Ref<Component>(c));
}

void World::Destroy(GameObject* go, float seconds) {
  if (!go) return;
  // With world time at 10 and a delay of 2 the object is queued in the first frame that reaches
  // 12. If it is freed earlier, the weak handle comes back empty and the entry is dropped.
  delayedDestroys_.push_back({Ref<GameObject>(go), time_.time + double(seconds)});
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The flag goes on the root because a scene change checks only roots; the whole tree is kept
  // with it.
  go->transform().root()->gameObject().persistent_ = true;
}

void World::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  // OnDisable goes only to a component whose enable is still open, and the flag is cleared first
  // so that it can't be sent twice.
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guarded("OnDisable", c, [&] { c->OnDisable(); });
  }
  c->destroying_ = true;
  // Stopping comes after OnDisable so that routines and delayed calls begun there are ended too.
  StopRoutinesOf(*c);
  CancelInvokesOf(*c);
  if (c->created_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
  // The systems are told while the component is still in memory. Taking it off the lists and
  // freeing it is left to the caller.
  for (auto& s : systems_) s->OnComponentDestroyed(*this, *c);
}

void World::DestroyNow(GameObject* root) {
  DeathRow row;
  Condemn(root, row);
  Sweep(row);
}

void World::DestroyTrees(const std::vector<Ref<GameObject>>& roots) {
  DeathRow row;
  // Weak handles: a destroy callback may pull a later root into a dying tree.
  for (const Ref<GameObject>& r : roots)
    if (GameObject* g = r.Get()) Condemn(g, row);
  Sweep(row);
}

void World::Condemn(GameObject* root, DeathRow& row) {
  if (!root || root->destroying_) return;
  // Collect the subtree first: callbacks below may change the hierarchy.
  std::vector<GameObject*> subtree;
  // An explicit stack walks the tree with each parent ahead of its children. For a root with
  // children A and B the order is root, B, A.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroying_) continue;
    subtree.push_back(g);
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  for (GameObject* g : subtree) {
    // The index loop rereads the size because a callback may add components, and these must get
    // their callbacks as well.
    for (size_t i = 0; i < g->components_.size(); ++i) DestroyComponentNow(g->components_[i].get());
    g->destroying_ = true;
  }
  for (GameObject* g : subtree)
    for (auto& s : systems_) s->OnObjectDestroyed(*this, *g);
  // The set must be filled before the search below, which treats every child not in it as a
  // newcomer.
  row.deadObjects.insert(subtree.begin(), subtree.end());
  // The callbacks may have hung new objects below the dying ones (they go too, with their own
  // callbacks) or moved dying ones under survivors (they leave them): nothing that stays may point
  // at what is freed here. Callbacks that keep adding newcomers only get them set free as roots.
  for (int round = 0; round < 64; ++round) {
    bool again = false;
    for (GameObject* g : subtree) {
      // A copy is needed because condemning or re-parenting a child can change the original list.
      std::vector<Transform*> kids = g->transform().children();
      for (Transform* k : kids)
        if (!row.deadObjects.count(&k->gameObject())) {
          // Rounds 0 to 15 destroy newcomers with their callbacks; from round 16 on they are
          // detached instead, so a callback that keeps creating objects can't hold the loop
          // forever.
          if (round < 16) Condemn(&k->gameObject(), row);
          else k->SetParent(nullptr, true);
          again = true;
        }
    }
    if (!again) break;
  }
  for (GameObject* g : subtree)
    if (Transform* p = g->transform().parent(); p && !row.deadObjects.count(&p->gameObject())) g->transform().SetParent(nullptr, true);
  // Components are gathered last so that those added by callbacks are included; missing one would
  // leave a dangling pointer in the world's lists.
  for (GameObject* g : subtree)
    for (auto& c : g->components_) row.deadComponents.insert(c.get());
  row.objects.insert(row.objects.end(), subtree.begin(), subtree.end());
}

void World::Sweep(DeathRow& row) {
  if (row.objects.empty()) return;
  std::erase_if(components_, [&](Component* c) { return row.deadComponents.count(c) != 0; });
  for (Component* c : row.deadComponents) Unlist(c);
  std::erase_if(startQueue_, [&](Component* c) { return row.deadComponents.count(c) != 0; });
  // Free: children's transforms point at each other only inside what dies together.
  std::vector<std::unique_ptr<GameObject>> freed;
  for (auto& o : objects_)
    if (row.deadObjects.count(o.get())) freed.push_back(std::move(o));
  // The owners have moved to a separate list, so the empty slots are gone before any destructor
  // runs and the world's list is consistent by then.
  std::erase_if(objects_, [](auto& o) { return !o; });
  freed.clear();
  row = DeathRow{};
}

void World::EndOfFrame() {
  // Destroys may queue more destroys (OnDestroy callbacks): loop until quiet.
  for (int guard = 0; guard < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++guard) {
    // Taking the queue out lets callbacks queue more components without disturbing this loop; they
    // are handled in the next round. After 64 rounds the rest waits for the next call.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c || c->destroying_) continue;
      GameObject* go = c->go_;
      DestroyComponentNow(c);
      std::erase(components_, c);
      Unlist(c);
      std::erase(startQueue_, c);
      auto& v = go->components_;
      // This frees the component, so every world list must have dropped it by now.
      std::erase_if(v, [&](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    DestroyTrees(objs);
  }
  if (pendingScene_) {
    int index = *pendingScene_;
    // The request is cleared first so that a LoadScene call made while the new scene is built
    // survives until the next end of frame.
    pendingScene_.reset();
    ReplaceScene(index);
  }
}

void World::RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build) {
  scenes_[buildIndex] = {std::move(name), std::move(build)};
}

// Only the last request before the end of the frame counts.
void World::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

void World::LoadSceneNow(int buildIndex) { ReplaceScene(buildIndex); }

void World::ReplaceScene(int index) {
  auto it = scenes_.find(index);
  if (it == scenes_.end()) {
    Debug::LogError(LogText("Scene ", index, " is not registered; staying in the current scene"));
    return;
  }
  SceneEnding.Emit();
  std::vector<GameObject*> rootList = RootObjects();
  std::vector<Ref<GameObject>> roots;
  for (GameObject* g : rootList)
    if (!g->persistent_) roots.emplace_back(g);
  DestroyTrees(roots);
  currentScene_ = index;
  try {
    it->second.build(*this);
  } catch (const std::exception& e) {
    Debug::LogError(LogText("Scene \"", it->second.name, "\" failed to build: ", e.what()));
  }
}

// ---- Routines -----------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  // A deque keeps references to its elements valid when more are appended, so the slot being
  // resumed survives a routine that starts another one.
  routines_.push_back({++nextRoutineId_, Ref<Component>(&owner), &owner, h});
  uint64_t id = routines_.back().id;
  // The routine runs at once up to its first wait, inside the caller's call. One that finishes
  // there leaves a handle that stops nothing.
  Resume(routines_.back());
  return RoutineHandle{id};
}

void World::Resume(RoutineSlot& s) {
  if (s.stopped || !s.h) return;
  // While this is set, the stop functions only mark the slot, since destroying a coroutine that is
  // executing is undefined behavior.
  s.running = true;
  // The wait is reset so that a suspension which sets no new one can be recognised below and ends
  // the routine.
  s.h.promise().wait = WaitKind::None;
  s.h.resume();
  s.running = false;
  if (auto err = s.h.promise().error) {
    s.h.promise().error = nullptr;
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      Debug::LogError(LogText("A routine on \"", s.owner ? s.owner->gameObject().name : std::string("?"),
                              "\" ended with an error: ", e.what()));
    } catch (...) {
      Debug::LogError("A routine ended with an unknown error");
    }
    s.stopped = true;
  }
  // This is also where a routine that was stopped during its own run is finally destroyed.
  if (s.h.done() || s.stopped || s.h.promise().wait == WaitKind::None) {
    s.stopped = true;
    s.h.destroy();
    s.h = {};
    return;
  }
  ScheduleWake(s);
}

void World::ScheduleWake(RoutineSlot& s) {
  // Inside frame 10 the wake frame is 11, so no wait, not even one of zero seconds, ends in the
  // frame it began. Outside a frame with the count at 10, it is 10.
  auto& p = s.h.promise();
  // Outside a frame the next frame to run is frameCount itself.
  s.wakeFrame = time_.frameCount + (inFrame_ ? 1 : 0);
  // Both deadlines are stored, and RunRoutines reads the one for the wait kind. The scaled one
  // stands still while the time scale is 0; the real one goes on.
  s.wakeScaled = time_.time + p.seconds;
  s.wakeReal = time_.realtimeSinceStartup + p.seconds;
}

void World::StopRoutine(RoutineHandle h) {
  for (auto& s : routines_)
    if (s.id == h.id && !s.stopped) {
      s.stopped = true;
      if (!s.running && s.h) {
        s.h.destroy();
        s.h = {};
      }
    }
}

void World::StopRoutinesOf(const Component& owner) {
  // The raw pointer is compared and not followed, so the match does not depend on the weak handle.
  for (auto& s : routines_)
    if (s.ownerRaw == &owner && !s.stopped) {
      s.stopped = true;
      if (!s.running && s.h) {
        s.h.destroy();
        s.h = {};
      }
    }
}

size_t World::RunningRoutineCount() const {
  size_t n = 0;
  for (auto& s : routines_) n += !s.stopped;
  return n;
}

void World::RunRoutines() {
  // Routines started during this pass have already run to their first wait, so the loop leaves
  // them for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& s = routines_[i];
    if (s.stopped || !s.h) continue;
    if (!s.owner) {  // owner freed without telling us: drop the routine
      s.stopped = true;
      s.h.destroy();
      s.h = {};
      continue;
    }
    bool due = false;
    switch (s.h.promise().wait) {
      case WaitKind::Frame: due = time_.frameCount >= s.wakeFrame; break;
      // The small tolerance keeps rounding in the summed time from delaying a wake by a whole
      // frame.
      case WaitKind::Scaled: due = time_.frameCount >= s.wakeFrame && time_.time + 1e-9 >= s.wakeScaled; break;
      case WaitKind::Real:
        due = time_.frameCount >= s.wakeFrame && time_.realtimeSinceStartup + 1e-9 >= s.wakeReal;
        break;
      case WaitKind::None: due = true; break;
    }
    if (due) Resume(s);
  }
  // Compact: drop finished and stopped slots from the front and the middle.
  std::deque<RoutineSlot> kept;
  for (auto& s : routines_) {
    // A slot still marked as running stays, because its coroutine is executing and can't be
    // destroyed yet.
    if (s.stopped && !s.running) {
      if (s.h) s.h.destroy();
      continue;
    }
    kept.push_back(s);
  }
  routines_.swap(kept);
}

void World::InvokeAfter(Component& owner, float seconds, std::function<void()> fn) {
  owner.invoked_ = true;
  invokes_.push_back({Ref<Component>(&owner), &owner, time_.time + double(seconds), ++nextInvokeOrder_, std::move(fn)});
}

void World::CancelInvokesOf(const Component& owner) {
  // Every destroyed component comes here: a heap blown apart would scan the list once per component.
  if (!owner.invoked_) return;
  std::erase_if(invokes_, [&](const InvokeSlot& s) { return s.ownerRaw == &owner; });
  // Calls already taken out as due this frame are cancelled too (an earlier one may hide this owner).
  for (InvokeSlot& s : dueInvokes_)
    if (s.ownerRaw == &owner) s.owner.Reset();
}

void World::RunInvokes() {
  dueInvokes_.clear();
  std::erase_if(invokes_, [&](InvokeSlot& s) {
    if (s.at <= time_.time + 1e-9) {
      dueInvokes_.push_back(std::move(s));
      return true;
    }
    return false;
  });
  // Calls run by due time, then in the order they were made. If one slow frame passes both 1.5 and
  // 2.0, the call due at 1.5 goes first, whichever was added first.
  std::sort(dueInvokes_.begin(), dueInvokes_.end(),
            [](auto& a, auto& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  // Index loop: a call may cancel later ones; calls it adds wait in invokes_.
  for (size_t i = 0; i < dueInvokes_.size(); ++i) {
    Component* c = dueInvokes_[i].owner.Get();
    if (!c || c->IsDestroying()) continue;
    // The function is moved to a local so that it stays alive for the call whatever happens to the
    // list.
    std::function<void()> fn = std::move(dueInvokes_[i].fn);
    Guarded("delayed call", c, fn);
  }
  dueInvokes_.clear();
}

// ---- Frame --------------------------------------------------------------

void World::RunStarts() {
  // Starts may create components that also want a start this frame.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    // The pointer is copied and the loop uses an index because a start may append to the queue and
    // move its storage.
    Component* c = startQueue_[i];
    if (c->started_ || c->destroying_) continue;
    if (!c->isActiveAndEnabled()) continue;  // stays queued until enabled again
    // Set before the call so that an OnStart that throws is not tried again every frame.
    c->started_ = true;
    Guarded("OnStart", c, [&] { c->OnStart(); });
  }
  // Finished entries are removed after the loop, since erasing inside it would shift the indices.
  std::erase_if(startQueue_, [](Component* c) {
    bool done = c->started_ || c->destroying_;
    if (done) c->startQueued_ = false;
    return done;
  });
  // Components that were not active stay queued; they start once they become active.
}

void World::FixedStep() {
  time_.inFixedStep = true;
  float saved = time_.deltaTime;
  // Code that reads the delta time in OnFixedUpdate gets the step length; the frame's own value is
  // put back below.
  time_.deltaTime = time_.fixedDeltaTime;
  // Components created during this step lie beyond the count and join from the next step.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) Guarded("OnFixedUpdate", c, [&] { c->OnFixedUpdate(); });
  }
  for (auto& s : systems_) s->OnFixedStep(*this);
  // The fixed time advances last, so callbacks and systems see the time at which the step begins.
  time_.fixedTime += time_.fixedDeltaTime;
  time_.deltaTime = saved;
  time_.inFixedStep = false;
}

void World::Frame(float dt) {
  if (dt < 0 || !std::isfinite(dt)) dt = 0;
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.realtimeSinceStartup += dt;
  saves_->Poll();
  for (auto& s : systems_) s->OnFrameBegin(*this);
  RunStarts();
  // Read after the input: a press on pause stops the world in the frame it lands in.
  float scaled = dt * std::max(0.f, time_.timeScale);
  const double step = time_.fixedDeltaTime;
  // A step asked for is a paused world's; one running again owes none.
  if (time_.timeScale > 0.f) time_.stepsPending = 0;
  if (time_.stepsPending > 0) {
    // A single step of a paused world: one physics step, and the game's clock moves on with it so
    // fuses and routines keep in time with the bodies. What the accumulator held waits for the run.
    --time_.stepsPending;
    FixedStep();
    RunStarts();
    scaled = float(step);
  } else {
    fixedAccumulator_ += scaled;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < time_.maxStepsPerFrame) {
      FixedStep();
      fixedAccumulator_ -= step;
      ++steps;
      RunStarts();
    }
    if (fixedAccumulator_ > step) fixedAccumulator_ = step;  // dropped time after a long stall
  }
  time_.deltaTime = scaled;
  time_.time += scaled;
  RunStarts();
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) Guarded("OnUpdate", c, [&] { c->OnUpdate(); });
  }
  RunRoutines();
  RunInvokes();
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->at <= time_.time + 1e-9) {
      if (GameObject* g = it->go.Get()) Destroy(g);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& s : systems_) s->OnLateUpdate(*this);
  EndOfFrame();
  prefs_->FlushIfDue(time_.realtimeSinceStartup);
  ++time_.frameCount;
  inFrame_ = false;
}

}  // namespace eng
