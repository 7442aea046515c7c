#include "launch/game_world.h"

#include <filesystem>

#include "launch/analytics_setup.h"
#include "content/scene_parts.h"
#include "game/controller.h"
#include "launch/asset_location.h"
#include "launch/identity.h"
#include "launch/options.h"
#include "platform/core/world.h"
#include "platform/services/asset_folder.h"
#include "platform/store/memory_store.h"
#include "platform/store/sqlite/sqlite_store.h"

namespace {
// The asset folder for the launch; when none is found, the places tried, for the scene to name.
void installAssets(World& w, const Options& o) {
    std::string looked;
    if (auto dir = findAssetFolder(executableDir(), o.assetsDir, looked))
        w.setService(std::make_unique<AssetFolder>(*dir));
    else
        w.setService(std::make_unique<AssetFolder>(AssetFolder::missing(looked)));
}
}  // namespace

std::unique_ptr<World> makeGameWorld(const Options& o) {
    World::Config config;
    config.seed = o.seed;
    auto w = std::make_unique<World>(config);
    主逻辑::m_唯一实例.reset();
    w->screen().setSize(o.width, o.height);
    // The autoplayer and --memory-store keep nothing, so they never create or open the file;
    // --events only reads it, and never moves or changes it.
    if (o.memoryStore || o.autoplay) {
        w->setStore(std::make_unique<MemoryStore>());
    } else {
        const auto dir = o.dataDir.empty() ? SqliteStore::defaultDataDir(kTowerhopIdentity.dataFolder)
                                           : std::filesystem::path(o.dataDir);
        SqliteStoreConfig storeConfig;
        storeConfig.readOnly = o.events;
        storeConfig.ownFolder = true;
        w->setStore(std::make_unique<SqliteStore>(dir / "settings.db", w->log(), storeConfig));
    }
    installAssets(*w, o);
    installAnalytics(*w);
    registerScenes(*w);
    return w;
}
