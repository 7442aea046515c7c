#include "scenes/scene_manager.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"

void 场景管理器::onStart() {
    if (!m_当前场景管理器) {
        m_当前场景管理器 = this;
    } else {
        log().error(kSecondManagerError);
    }
    world().loadSceneAsync(kStartupScene);
    world().renderSettings().fog = false;
    m_加载监听.id = world().sceneLoaded.addListener(object(), [this](Scene& s) { 场景已加载(s); });
    m_卸载监听.id = world().sceneUnloaded.addListener(object(), [this](Scene& s) { 场景已卸载(s); });
}

void 场景管理器::onDestroy() {
    // The World's events outlive this manager: they must not call into it once it is gone.
    world().sceneLoaded.removeListener(m_加载监听.id);
    world().sceneUnloaded.removeListener(m_卸载监听.id);
    if (m_当前场景管理器 == this) m_当前场景管理器.reset();
}

void 场景管理器::重新加载场景(Scene& 场景) {
    if (!m_场景参数缓存.emplace(&场景, 1).second)
        throw std::invalid_argument("scene '" + 场景.name() + "' is already marked for a reload");
    startRoutine(异步卸载场景(场景));
}

void 场景管理器::卸载场景(Scene& 场景) {
    startRoutine(异步卸载场景(场景));
}

void 场景管理器::加载场景(const std::string& 场景名) {
    startRoutine(异步加载场景(场景名));
}

Routine 场景管理器::异步卸载场景(Scene& 场景) {
    async = world().unloadSceneAsync(场景);
    co_await async;
}

Routine 场景管理器::异步加载场景(std::string 场景名) {
    async = world().loadSceneAsync(场景名);
    co_await async;
}

void 场景管理器::场景已加载(Scene& 场景) {
    log().info(std::to_string(场景.handle()));
}

void 场景管理器::场景已卸载(Scene& 场景) {
    // The scene that comes back is a new one with its own handle, so it is not reloaded again.
    if (auto it = m_场景参数缓存.find(&场景); it != m_场景参数缓存.end() && it->second == 1)
        world().loadScene(场景.name());
    log().info(std::to_string(场景.handle()));
}
