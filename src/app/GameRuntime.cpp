#include "app/GameRuntime.h"

#include "platform/ads/ManualInterstitialAds.h"
#include "platform/ads/PacedInterstitialAds.h"
#include "platform/runtime/PlatformComponents.h"

#include "app/GameRegistry.h"
#include "flow/GameManager.h"
#include "persistence/GameFiles.h"

namespace deepshaft
{
std::string builtInSceneFolder()
{
    return std::string(DEEPSHAFT_ASSET_DIR) + "/scenes";
}

GameRuntime::GameRuntime(RuntimeOptions options) : options_(std::move(options)), dataFolder_(options_.dataDir)
{
    dataFolder_.setChangeListener(options_.dataChanged);
    audio_ = options_.audio;
    if (audio_ == nullptr)
    {
        nullAudio_ = std::make_unique<NullAudio>();
        audio_ = nullAudio_.get();
    }
    ads_ = options_.ads;
    if (ads_ == nullptr)
    {
        manualAds_ = std::make_unique<ManualInterstitialAds>(&log_);
        ads_ = manualAds_.get();
    }
    if (options_.advertPace != AdvertPace::None)
    {
        pacedAds_ = std::make_unique<PacedInterstitialAds>(*ads_);
        pacedAds_->setGameOverProbe(
            []
            {
                const GameManager* game = GameManager::registered();
                return game != nullptr && game->GameOver();
            });
        ads_ = pacedAds_.get();
    }
    registerPlatformComponents(registry_);
    registerGameBehaviours(registry_);
    loader_ = std::make_unique<SceneLoader>(registry_);
    loader_->setSceneFolder(builtInSceneFolder());
    if (options_.sceneText)
        loader_->setSceneText("Game", std::move(*options_.sceneText), options_.scenePath);
    else if (!options_.scenePath.empty())
        loader_->setSceneFile("Game", options_.scenePath);
    options_.sceneText.reset();
    scene_ = std::make_unique<Scene>(log_, options_.seed);
    scene_->setCulture(Culture::fromSystem());
    scene_->input().screenSize = options_.screenSize;
    loader_->attachTo(*scene_);
    engine_ = std::make_unique<Engine>(*scene_, PlatformServices{audio_, ads_, &dataFolder_});
}

GameRuntime::~GameRuntime()
{
    // Every save asked for is written, and what the writes have to tell reaches the log.
    dataFolder_.finishWrites();
    // The scene goes before the services its components call.
    engine_.reset();
    scene_.reset();
}

bool GameRuntime::start()
{
    // 1. The data folder. Without it the game still plays; it only saves nothing, and says so once.
    if (auto ready = dataFolder_.ensureExists(); !ready)
    {
        dataFolder_.setUnusable(ready.error());
        log_.error("Progress can't be saved: " + ready.error());
    }
    else if (const std::size_t removed = dataFolder_.removeStaleTemporaries(isGameFile); removed > 0)
    {
        log_.info("Removed " + std::to_string(removed) + " temporary files of interrupted saves from " +
                  dataFolder_.path());
    }

    // 2. The player's settings, for every behaviour from its creation on.
    settings_.load(dataFolder_, log_);
    scene_->provide<Settings>(settings_);

    // 3. The scene.
    if (!scene_->loadSceneNow("Game"))
        return false;
    // A scene without a single object would run on showing nothing; that is a wrong file, not a game.
    if (scene_->roots().empty())
    {
        log_.error("the scene 'Game' has no objects");
        return false;
    }
    // Start-up runs before the first frame, so the scene is in its first state from the start.
    scene_->runPendingStarts();
    return true;
}

void GameRuntime::frame(float realSeconds)
{
    std::vector<PointerInput> pointers;
    pointers.swap(pointers_);
    engine_->frame(realSeconds, pointers);
    if (pacedAds_)
    {
        // Minutes of play are the time of a run: not the menus, a pause or the game-over panel.
        const GameManager* game = GameManager::registered();
        if (game != nullptr && game->GameStarted() && !game->Pause() && !game->GameOver())
            pacedAds_->addPlayTime(options_.advertPace == AdvertPace::GameTime ? scene_->time().frameDelta()
                                                                               : scene_->time().realDelta());
        pacedAds_->watchGameOver();
    }
    if (waitForWrites_)
        dataFolder_.finishWrites();
    else
        dataFolder_.collectWrites();
    // Adverts asked for during the frame finish loading before the next one, so runs repeat exactly.
    if (manualAds_ && completeAdverts_)
        manualAds_->completeLoading();
}
} // namespace deepshaft
