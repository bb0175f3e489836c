#pragma once
// The World: every scene object, the frame loop's lifecycle events, scheduled calls, timed
// sequences, scene loading, templates and the run-long services (time, preferences,
// application, random numbers, audio listener). One World exists per run; tests make their
// own and step it on a fixed frame time.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/asset_reader.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/system.h"
#include "engine/core/time.h"

namespace eng {

struct WorldConfig {
    std::string persistentDataPath;  // empty: the default folder (see files.h)
    std::string assetsPath;          // empty: the build's asset folder
    std::string applicationIdentifier = "com.sidestreet.game";
    unsigned randomSeed = 0;  // 0: seeded from the clock
};

class World {
  public:
    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The World of this run, for the few static entry points that game code has.
    static World* current();

    // ---- Objects
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Removed (with its children) at the end of the frame.
    void destroy(GameObject* object);
    void destroy(Component* component);
    // Removed at once: no lookup, event or Ref sees it again.
    void destroyNow(GameObject* object);
    void dontDestroyOnLoad(GameObject* object);

    GameObject* find(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        findObjectsOfType(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps, so a search made every frame allocates nothing
    // once the list has grown to size.
    template <class T>
    void findObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        for (auto& o : objects_) {
            if (o->isDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
            o->appendComponents(out);
        }
    }
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const;

    // Objects and components created inside build() get their creation events together at
    // its end, after the builder has set their fields (as scene data would be).
    void build(const std::function<void()>& builder);

    // ---- Frame loop
    void step(float unscaledDeltaTime);
    Time& time() { return time_; }
    const Time& time() const { return time_; }

    // ---- Scenes and templates
    SceneRegistry& scenes() { return scenes_; }
    TemplateRegistry& templates() { return templates_; }
    void loadScene(const std::string& name);  // takes effect at the end of the frame
    void loadScene(int buildIndex);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    // Called after a scene's objects exist (the runner prints every load).
    void onSceneLoaded(std::function<void(const std::string&, int)> listener);
    // Loads at once; used to start a run.
    void loadSceneNow(int buildIndex);
    GameObject* instantiate(const std::string& templatePath);

    // ---- Services
    Prefs& prefs() { return *prefs_; }
    Application& app() { return app_; }
    const Application& app() const { return app_; }
    Random& random() { return random_; }
    const std::string& assetsPath() const { return assetsPath_; }
    // Every asset is read through this (a folder reader on assetsPath() unless replaced).
    const AssetReader& assetReader() const { return *assetReader_; }
    void setAssetReader(std::unique_ptr<AssetReader> reader);
    float listenerVolume = 1.0f;  // the global audio listener volume

    // Systems may be added at any time, also from inside another system's hook.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* system() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Application events.
    void sendQuit();
    void sendPause(bool paused);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    struct Invocation;
    struct RunningSequence;

    void registerObject(std::shared_ptr<GameObject> object);
    void attached(Component* component);
    void refresh(GameObject* root);
    void refreshComponent(Component* c);
    void destroyTree(GameObject* object);
    void destroyComponentNow(Component* c);
    void mergeRunList();
    void runStarts();
    template <class F>
    void forRunning(F&& f);
    void runInvocations();
    void runSequences();
    void endOfFrame();
    void performSceneLoad(int index);
    void stopSequencesOf(const Component* c);

    void schedule(Component* c, std::string key, std::function<void()> fn, float delay, float period);
    void cancelScheduled(const Component* c, const std::string& key);
    bool hasScheduled(const Component* c, const std::string& key) const;
    SequenceId startSequence(Component* c, Sequence s);
    void stopSequence(const Component* c, SequenceId id);

    Time time_;
    std::string assetsPath_;
    std::unique_ptr<AssetReader> assetReader_;
    Application app_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    SceneRegistry scenes_;
    TemplateRegistry templates_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> runList_;
    std::vector<Component*> runAdds_;
    std::vector<Component*> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::vector<Component*> batch_;
    int batchDepth_ = 0;
    // Reused buffers of refresh(), one pair per nesting level (an activation may activate more);
    // a deque keeps the outer levels' buffers in place while a deeper level is added.
    std::deque<std::vector<GameObject*>> refreshTrees_;
    std::deque<std::vector<std::shared_ptr<Component>>> refreshComponents_;
    size_t refreshDepth_ = 0;
    std::vector<Component*> mergeScratch_;
    bool runListDirty_ = false;
    bool objectsDirty_ = false;      // some object or component was destroyed
    bool invocationsDirty_ = false;  // some scheduled call ended or was cancelled
    double nextDue_ = 1e300;         // earliest due time of a pending scheduled call
    uint64_t nextSeq_ = 1;

    std::vector<std::unique_ptr<Invocation>> invocations_;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    SequenceId nextSequenceId_ = 1;

    int pendingScene_ = -1;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    std::vector<std::function<void(const std::string&, int)>> sceneListeners_;
};

}  // namespace eng
