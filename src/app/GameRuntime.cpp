#include "app/GameRuntime.h"

#include "platform/ads/ManualInterstitialAds.h"
#include "platform/ads/PacedInterstitialAds.h"
#include "platform/runtime/PlatformComponents.h"

#include "app/GameRegistry.h"
#include "flow/GameManager.h"
#include "persistence/GameFiles.h"
#include "player/PlayerController.h"
#include "replay/ReplayGhost.h"
#include "replay/ReplayRecorder.h"
#include "replay/RunHistory.h"

namespace deepshaft
{
std::string builtInSceneFolder()
{
    return std::string(DEEPSHAFT_ASSET_DIR) + "/scenes";
}

std::string gameSceneFile(const std::string& scenePath)
{
    return scenePath.empty() ? builtInSceneFolder() + "/Game.json" : scenePath;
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
    // A recording names the scene by a hash of its bytes, taken before the text goes to the loader.
    if (options_.recordRuns)
    {
        const Result<std::string> read = options_.sceneText
                                             ? Result<std::string>(*options_.sceneText)
                                             : SceneLoader::readSceneFile(gameSceneFile(options_.scenePath));
        sceneHash_ = read ? sceneBytesHash(read.value()) : 0;
    }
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
    haptics_ = Haptics(options_.motor);
    scene_->provide<Haptics>(haptics_);
}

GameRuntime::~GameRuntime()
{
    finishRecording();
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

    // 3. Recording: from the scene's first load on, every run is kept.
    if (options_.recordRuns)
    {
        if (const auto best = dataFolder_.readWhole(dataFolder_.path() + "/" + kBestReplayFile, kReplayMaxFileBytes))
            if (const Result<ReplayFile> file = decodeReplay(best.value()))
                bestReplayKm_ = file.value().replay.header.depthKm;
        if (const auto ghost = dataFolder_.readWhole(dataFolder_.path() + "/" + kBestGhostFile, kReplayMaxFileBytes))
            if (Result<GhostTrack> track = decodeGhostTrack(ghost.value()))
                bestTrack_ = std::make_shared<const GhostTrack>(std::move(track.value()));
        // What the game flow carries over a load: the sound switch, and the note that plays again at once.
        auto carryOver = [this](ReplayStart& start)
        {
            if (const GameManager* game = GameManager::registered())
                start.sound = game->sound;
            start.enterAtLoad = static_cast<bool>(scene_->find(GameManager::kPlayAgainNote));
        };
        recorder_ = std::make_unique<ReplayRecorder>(*scene_, *engine_, sceneHash_, carryOver,
                                                     [this](const ReplayFile& file, const GhostTrack& track)
                                                     { keepRun(file, track); });
        scene_->setBeforeLoad([this] { recorder_->sceneLoading(); });
    }

    // 4. The scene.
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
    makeGhost();
    if (recorder_)
    {
        recorder_->frameStarting(realSeconds);
        // A key or the window losing focus pauses and resumes beside the interface, between frames.
        if (const GameManager* game = GameManager::registered(); game != nullptr && game->Pause() != pausedAfterFrame_)
            recorder_->noteCall(std::string("GameManager.") + (game->Pause() ? "PauseGame@" : "ResumeGame@") +
                                game->object().name());
    }
    engine_->frame(realSeconds, pointers);
    if (recorder_)
    {
        recorder_->frameEnded();
        const GameManager* game = GameManager::registered();
        pausedAfterFrame_ = game != nullptr && game->Pause();
    }
    if (frameObserver_)
        frameObserver_();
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

void GameRuntime::finishRecording()
{
    if (!recorder_)
        return;
    recorder_->finish();
    scene_->setBeforeLoad(nullptr);
    recorder_.reset();
}

void GameRuntime::dropRecording()
{
    if (recorder_)
        recorder_->discard();
}

void GameRuntime::keepRun(const ReplayFile& file, const GhostTrack& track)
{
    // The run counts in the player's history, whatever becomes of its recording.
    RunHistory::addRun(settings_, file.replay.header.depthKm, file.replay.header.end);
    // The last run always, the deepest one kept apart, written off the frame by the data folder's writer in
    // order with the saves; nothing is told unless a write fails.
    if (!dataFolder_.usable())
        return;
    const std::vector<std::uint8_t> bytes = encodeReplay(file);
    auto write = [this](const char* name, std::vector<std::uint8_t> content)
    {
        dataFolder_.queueWrite(dataFolder_.path() + "/" + name, std::move(content),
                               [this](const Result<void>& written)
                               {
                                   if (!written)
                                       log_.error("The run's replay could not be kept: " + written.error());
                               });
    };
    write(kLastReplayFile, bytes);
    if (file.replay.header.depthKm > bestReplayKm_)
    {
        write(kBestReplayFile, bytes);
        if (!track.samples.empty())
        {
            write(kBestGhostFile, encodeGhostTrack(track));
            bestTrack_ = std::make_shared<const GhostTrack>(track);
        }
        bestReplayKm_ = file.replay.header.depthKm;
    }
}

void GameRuntime::makeGhost()
{
    // Each scene of the game gets the ghost of the best run kept so far; a scene load takes it with the rest.
    if (!recorder_ || bestTrack_ == nullptr || ghost_.alive() || PlayerController::instance == nullptr)
        return;
    ghost_ = scene_->createObject("Ghost");
    scene_->addComponent<ReplayGhost>(ghost_).setTrack(bestTrack_);
}
} // namespace deepshaft
