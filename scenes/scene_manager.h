// scenes/scene_manager.h
// Loads the start-up scene "logotest" beside the main scene, switches the fog off, and loads,
// unloads or reloads scenes on request. Every load is additive: a new scene joins those present.
// One manager is meant to exist; the first to start becomes the class-wide current manager.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

class AsyncOperation;
class Scene;

class 场景管理器 : public Component {
public:
    static inline Ref<场景管理器> m_当前场景管理器;         // the registered manager, empty until one starts
    static inline std::vector<std::string> m_全部场景列表;  // scene names; kept for the scene, unused
    static inline std::vector<std::string> m_激活场景列表;  // active scene names; kept for the scene, unused

    std::map<const Scene*, int> m_场景参数缓存;  // scene -> 1: load it again by name once it is unloaded
    std::shared_ptr<AsyncOperation> async;       // the load or unload started last by this manager

    void onStart() override;
    void onDestroy() override;

    // Unloads the scene and loads it again by name once the unload is reported. Throws
    // std::invalid_argument, unloading nothing, when the scene is already marked for a reload.
    void 重新加载场景(Scene& 场景);
    void 卸载场景(Scene& 场景);                // unloads without loading it again
    void 加载场景(const std::string& 场景名);  // loads additively, over the next frame

    static constexpr const char* kStartupScene = "logotest";
    static constexpr const char* kSecondManagerError = "场景中仅能有一个[场景管理器]";

private:
    // A listener id on the World's scene events; a copy registers anew, so it starts with none.
    struct 监听编号 {
        int id = 0;
        监听编号() = default;
        监听编号(const 监听编号&) {}
        监听编号& operator=(const 监听编号&) { return *this; }
    };

    Routine 异步卸载场景(Scene& 场景);
    Routine 异步加载场景(std::string 场景名);
    void 场景已加载(Scene& 场景);
    void 场景已卸载(Scene& 场景);

    监听编号 m_加载监听;  // listener on sceneLoaded
    监听编号 m_卸载监听;  // listener on sceneUnloaded
};
