#pragma once
// The world: every scene object, the frame loop's fixed points, scenes, routines and shared services.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SaveWriter.h"
#include "engine/core/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"

namespace eng {

class World;

/// A service that hooks into the frame (physics, input, rendering, audio). Owned by the world.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Start of a frame, before anything else (input reads its events here).
  virtual void OnFrameBegin(World&) {}
  /// One physics step, after every component's OnFixedUpdate.
  virtual void OnFixedStep(World&) {}
  /// After every component's OnUpdate and the routines.
  virtual void OnLateUpdate(World&) {}
  /// An object is about to be freed (its components already got OnDestroy).
  virtual void OnObjectDestroyed(World&, GameObject&) {}
  /// A component is about to be freed.
  virtual void OnComponentDestroyed(World&, Component&) {}
};

/// Layer names (up to 32). 0 is "Default"; 2 is "Ignore Raycast", which default queries skip.
class Layers {
 public:
  Layers();
  /// The index of a named layer, adding it when new; -1 when all 32 are taken.
  int Define(const std::string& name);
  /// The index of a named layer, or -1.
  int NameToLayer(const std::string& name) const;
  std::string LayerToName(int layer) const;
  /// A mask of the named layers (unknown names are left out).
  uint32_t GetMask(std::initializer_list<std::string> names) const;
  static constexpr int kIgnoreRaycast = 2;
  /// Every layer but the one default queries skip.
  static constexpr uint32_t kDefaultQueryMask = ~(1u << kIgnoreRaycast);

 private:
  std::string names_[32];
};

struct WorldConfig {
  /// The persistent data folder; empty keeps everything in memory (preferences included).
  std::filesystem::path dataFolder;
  uint64_t seed = 12345;
  /// The UTC clock; null means the system clock.
  std::shared_ptr<Clock> clock;
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  /// A new active object at the origin, under parent when given.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// A copy of the template at a world position and rotation.
  GameObject* Instantiate(const TemplateRef& t, const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0));
  /// A copy of the template as a child of parent, keeping the template's local values.
  GameObject* Instantiate(const TemplateRef& t, GameObject* parent);
  /// Destroys the object and everything below it at the end of the frame.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  /// Destroys after this many scaled seconds.
  void Destroy(GameObject* go, float seconds);
  /// Keeps the object (a root) when another scene loads.
  void DontDestroyOnLoad(GameObject* go);
  /// The root objects in creation order.
  std::vector<GameObject*> RootObjects() const;
  /// The first active object with this name, or nullptr.
  GameObject* Find(std::string_view name) const;
  /// Active and enabled components of type T in the loaded scenes, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : Candidates<T>())
      if (auto* t = CastTo<T>(c); t && c->isActiveAndEnabled()) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : Candidates<T>())
      if (auto* t = CastTo<T>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
  }
  /// Every live component of a kind the world keeps on its own list, in creation order, any state.
  /// A kind is listed when it declares `using ListedType = ItsOwnClass;` (kinds below it share the
  /// list): the frame looks cameras, canvases and sprite renderers up without walking every component.
  template <class T>
    requires requires { typename T::ListedType; }
  const std::vector<Component*>& Listed() const {
    static const std::vector<Component*> none;
    auto it = listed_.find(std::type_index(typeid(typename T::ListedType)));
    return it == listed_.end() ? none : it->second;
  }
  /// Every live component (any state), in creation order.
  const std::vector<Component*>& AllComponents() const { return components_; }
  size_t ObjectCount() const { return objects_.size(); }

  // Frame.
  /// One whole frame of dt real seconds: starts, physics steps, updates, routines, end of frame.
  void Frame(float dt);
  /// Runs the end-of-frame work now (destruction queue, scene load).
  void EndOfFrame();

  // Scenes.
  /// Registers the builder of the scene at a build index.
  void RegisterScene(int buildIndex, std::string name, std::function<void(World&)> build);
  /// Replaces the current scene at the end of the frame; persistent objects stay.
  void LoadScene(int buildIndex);
  /// Replaces the current scene right now (start-up and tests).
  void LoadSceneNow(int buildIndex);
  int CurrentSceneIndex() const { return currentScene_; }
  /// Emitted just before the scene's objects go (another scene loads, or the world ends), while
  /// they are all still there: what must outlive the scene (a sandbox's save) is taken then.
  Event<> SceneEnding;
  int SceneCount() const { return int(scenes_.size()); }

  // Routines (the Component API is the usual way in).
  RoutineHandle StartRoutine(Component& owner, Routine r);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component& owner);
  size_t RunningRoutineCount() const;
  void InvokeAfter(Component& owner, float seconds, std::function<void()> fn);
  void CancelInvokesOf(const Component& owner);

  // Services.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Preferences& prefs() { return *prefs_; }
  /// The thread that writes the player's files (the preferences and every other save).
  SaveWriter& saves() { return *saves_; }
  /// Hands pending preferences to the writer and waits until everything handed over is on disk
  /// (or the writer is stuck on a failing file): quitting and going to the background.
  void FlushSaves();
  Resources& resources() { return resources_; }
  Layers& layers() { return layers_; }
  const Clock& clock() const { return *clock_; }
  const std::filesystem::path& dataFolder() const { return config_.dataFolder; }
  /// The device's languages and kind (the app fills it from the platform; tests set it).
  SystemInfo& systemInfo() { return systemInfo_; }

  /// Adds a frame service; the world owns it. One per type.
  template <class T>
  T& AddSystem(std::unique_ptr<T> s) {
    T& ref = *s;
    systemIndex_[std::type_index(typeid(T))] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <class T, class... A>
  T& AddSystem(A&&... a) {
    return AddSystem<T>(std::make_unique<T>(std::forward<A>(a)...));
  }
  /// The service of this exact type, or nullptr.
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// Called from GameObject when a component joins (internal); listedAs names its kind's list, if any.
  void RegisterComponent(Component* c, const std::type_info* listedAs = nullptr);
  /// Grows by one at every re-parenting; systems that cache the hierarchy compare it.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  /// True while a template is being built (callbacks wait for the build to finish).
  bool Building() const { return buildDepth_ > 0; }
  /// Queues a component for its OnStart.
  void QueueStart(Component* c);

 private:
  friend class GameObject;
  struct RoutineSlot {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerRaw;
    Routine::Handle h;
    double wakeScaled = 0;
    double wakeReal = 0;
    long wakeFrame = 0;
    bool running = false;
    bool stopped = false;
  };
  struct InvokeSlot {
    Ref<Component> owner;
    const Component* ownerRaw;
    double at;
    uint64_t order;
    std::function<void()> fn;
  };
  struct DelayedDestroy {
    Ref<GameObject> go;
    double at;
  };
  template <class T>
  const std::vector<Component*>& Candidates() const {
    if constexpr (requires { typename T::ListedType; }) return Listed<T>();
    else return components_;
  }
  template <class T>
  static T* CastTo(Component* c) {
    if constexpr (requires { typename T::ListedType; }) {
      if constexpr (std::is_same_v<T, typename T::ListedType>) return static_cast<T*>(c);
      else return dynamic_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void Unlist(Component* c);
  void RunStarts();
  void FixedStep();
  void RunRoutines();
  void RunInvokes();
  void Resume(RoutineSlot& s);
  void ScheduleWake(RoutineSlot& s);
  // What is being destroyed together: every tree gets its callbacks first, then one sweep takes
  // them all off the world's lists, so clearing many objects costs one pass over the lists.
  struct DeathRow {
    std::vector<GameObject*> objects;
    std::unordered_set<GameObject*> deadObjects;
    std::unordered_set<Component*> deadComponents;
  };
  void DestroyNow(GameObject* go);
  void DestroyTrees(const std::vector<Ref<GameObject>>& roots);
  void Condemn(GameObject* root, DeathRow& row);
  void Sweep(DeathRow& row);
  void DestroyComponentNow(Component* c);
  GameObject* InstantiateInto(const TemplateRef& t, GameObject* parent, const glm::vec3* pos, const glm::quat* rot);
  void FinishBuild(GameObject* root);
  void ReplaceScene(int index);

  WorldConfig config_;
  Time time_;
  double fixedAccumulator_ = 0;
  Random random_;
  std::unique_ptr<SaveWriter> saves_;  // outlives the preferences, whose last flush it writes
  std::unique_ptr<Preferences> prefs_;
  std::shared_ptr<Clock> clock_;
  Resources resources_;
  Layers layers_;
  SystemInfo systemInfo_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // owners; roots and children alike
  std::vector<Component*> components_;
  std::map<std::type_index, std::vector<Component*>> listed_;
  std::vector<Component*> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::deque<RoutineSlot> routines_;
  uint64_t nextRoutineId_ = 0;
  std::vector<InvokeSlot> invokes_;
  std::vector<InvokeSlot> dueInvokes_;  // the calls being made this frame
  uint64_t nextInvokeOrder_ = 0;

  struct SceneEntry {
    std::string name;
    std::function<void(World&)> build;
  };
  std::map<int, SceneEntry> scenes_;
  std::optional<int> pendingScene_;
  int currentScene_ = -1;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::map<std::type_index, WorldSystem*> systemIndex_;
  int buildDepth_ = 0;
  uint64_t hierarchyVersion_ = 0;
  std::vector<Ref<GameObject>> madeDuringBuild_;  // objects a running build created, woken when it ends
  bool tearingDown_ = false;
  bool inFrame_ = false;
};

/// The shortest way from a component to its world's services.
inline Time& TimeOf(const Component& c) { return c.world().time(); }

}  // namespace eng
