/*
 * Plays a decoded recording through a separate runtime and judges whether the result equals what
 * the recording's header says. The order is construct, `start`, `step` until it returns false,
 * then `verdict`; `playReplayHeadless` does this and turns the verdict into text and an exit code.
 * The ReplayPlayer gives each frame's length, is called from the input hook and when a frame ends,
 * and holds the depth, time and first difference that `verdict` reads.
 */
#include "app/ReplayPlayback.h"

#include "platform/core/BitCast.h"
#include "platform/core/Scene.h"

#include "app/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "flow/GameManager.h"
#include "flow/SoundController.h"
#include "persistence/SaveFileFormat.h"
#include "player/PlayerController.h"
#include "replay/RunReading.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace deepshaft
{
namespace
{
// A folder of its own for each playback, removed when it ends.
std::string makeScratchFolder()
{
    // The process id keeps programs running at the same time apart, the counter keeps playbacks
    // within one process apart. If no temporary folder is found, `base` is empty and the name is
    // relative to the working directory.
    static std::atomic<int> counter{0};
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    return (base / ("deepshaft-replay-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
}
} // namespace

Result<ReplayFile> readReplayFile(const std::string& path)
{
    const DataFolder anywhere(".");
    const Result<std::vector<std::uint8_t>> bytes = anywhere.readWhole(path, kReplayMaxFileBytes);
    if (!bytes)
        return Error{bytes.error()};
    return decodeReplay(bytes.value());
}

// Keeps a reference to `file`, not a copy, so the caller's ReplayFile must outlive the playback.
ReplayPlayback::ReplayPlayback(const ReplayFile& file, std::string scenePath, glm::vec2 screenSize)
    : file_(file), scenePath_(std::move(scenePath)), screenSize_(screenSize)
{
}

ReplayPlayback::~ReplayPlayback()
{
    // The player was built on the runtime's registry, so it goes first; the folder is the
    // runtime's data folder, so it goes last. `scratch_` is empty when `start` never ran, and then
    // nothing is removed.
    player_.reset();
    runtime_.reset();
    if (!scratch_.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

bool ReplayPlayback::start(std::string& error)
{
    // 1. The save record the run played with, in a folder of the playback's own.
    scratch_ = makeScratchFolder();
    const DataFolder folder(scratch_);
    if (const Result<void> made = folder.ensureExists(); !made)
    {
        error = "no scratch folder for the playback: " + made.error();
        return false;
    }
    const auto save = encodeSaveFile(file_.replay.header.start.record);
    if (const Result<void> written = folder.writeWholeAtomic(scratch_ + "/game.data", save); !written)
    {
        error = "no scratch save for the playback: " + written.error();
        return false;
    }

    if (!settingsFile_.empty())
        if (const Result<void> written = folder.writeWholeAtomic(scratch_ + "/" + Settings::kFileName, settingsFile_);
            !written)
        {
            error = "no scratch settings for the playback: " + written.error();
            return false;
        }

    // 2. A runtime that records nothing and whose adverts never load.
    RuntimeOptions options;
    options.dataDir = scratch_;
    options.scenePath = scenePath_;
    options.seed = file_.replay.header.seed;
    options.screenSize = screenSize_;
    runtime_ = std::make_unique<GameRuntime>(options);
    runtime_->setCompleteAdvertsEachFrame(false);
    runtime_->log().setSink([](const LogLine&) {});

    // 3. What outlives a scene load, then the scene, then the recorded controls in place of the interface's.
    player_ = std::make_unique<ReplayPlayer>(file_, runtime_->registry());
    Scene& scene = runtime_->scene();
    player_->restoreBeforeLoad(scene, runtime_->engine());
    const ReplayStart& carried = file_.replay.header.start;
    // A run begun by playing again skips the menu, as the note left across the reload says.
    if (carried.enterAtLoad)
        scene.markSurvivesLoad(scene.createObject(GameManager::kPlayAgainNote));
    if (!runtime_->start())
    {
        error = "the scene could not be loaded";
        return false;
    }
    // The sound switch as it survived the load, in the switch and in the controller's copy of it.
    if (SoundController* soundSwitch = SoundController::registered())
        soundSwitch->sound = carried.sound;
    // TurnSound takes no wanted value, so it is called only when the controller's copy differs
    // from the recorded one.
    if (GameManager* game = GameManager::registered(); game != nullptr && game->sound != carried.sound)
        game->TurnSound();
    // The hooks are set after the first load, so that load does not count as a frame's end. A
    // later load inside a frame reports to `frameEnded` before it happens, in addition to the call
    // in `step`.
    runtime_->engine().setInputHook([this] { player_->inputRouted(runtime_->scene()); });
    runtime_->scene().setBeforeLoad([this] { player_->frameEnded(runtime_->scene()); });
    return true;
}

bool ReplayPlayback::step()
{
    if (done())
        return false;
    Scene& scene = runtime_->scene();
    // The length comes from the recording, not from a clock, so playback takes the same time steps
    // however fast the caller loops.
    runtime_->frame(player_->nextFrameSeconds(scene));
    player_->frameEnded(scene);
    return true;
}

void ReplayPlayback::playOn(float realSeconds)
{
    if (!done())
        return;
    // The recorded frames are used up, so the player must no longer be asked for input or told of
    // loads. The default PlayerInput then replaces the last recorded controls, which would
    // otherwise stay held.
    runtime_->engine().setInputHook(nullptr);
    runtime_->scene().setBeforeLoad(nullptr);
    if (PlayerController* player = PlayerController::instance)
        player->input.setPlayback(PlayerInput{});
    runtime_->frame(realSeconds);
}

ReplayVerdict ReplayPlayback::verdict() const
{
    ReplayVerdict v;
    const ReplayHeader& h = file_.replay.header;
    // Frames count from 0: a recording of 600 frames ends on frame 599. The count must be at least
    // 1, as the subtraction is unsigned.
    const std::uint32_t last = file_.replay.frames.count - 1;
    if (player_ == nullptr)
    {
        v.why = "the playback did not start";
        return v;
    }
    const ReplayPlayer& p = *player_;
    const std::optional<std::uint32_t> overAt = p.overAt();
    v.depthKm = p.deepestKm();
    v.runSeconds = p.runSeconds();
    v.end = p.endNow().value_or(ReplayEnd::Quit);
    v.firstDifference = p.firstDifference();
    // Keeps the earliest frame but the first reason given. If the state differs from frame 500 and
    // the run ended at 480, the verdict names frame 480 with the state's reason, so the order of
    // the checks below decides the text.
    auto differs = [&](std::uint32_t frame, std::string why)
    {
        if (!v.firstDifference || frame < *v.firstDifference)
            v.firstDifference = frame;
        if (v.why.empty())
            v.why = std::move(why);
    };
    if (v.firstDifference)
        v.why = "the character's state differs from the recording";
    // The run must end where the recording ended: a death on its last frame, or still going when it was left.
    const bool recordedDeath = h.end != ReplayEnd::Quit;
    // A playback that dies early fails here even when the recording was left by quitting. One that
    // dies on the last frame of such a recording passes this test and is caught by the comparison
    // of the ends.
    if (overAt && *overAt != last)
        differs(*overAt, "the run ended at another frame than the recording's");
    else if (recordedDeath && !overAt)
        differs(last, "the run goes on where the recording's ended");
    else if (v.end != h.end)
        differs(last, std::string("the run ended by ") + replayEndName(v.end) + ", the recording's by " +
                          replayEndName(h.end));
    if (!p.runStarted())
        differs(h.firstInputFrame, "the player never took control");
    // Compares the bits, with no tolerance: a difference in the last binary digit of the depth
    // already counts as a mismatch.
    if (bitCast<std::uint32_t>(v.depthKm) != bitCast<std::uint32_t>(h.depthKm))
        differs(last, "the depth reached differs from the recording's");
    v.matches = !v.firstDifference;
    return v;
}

// Returns 2 when the replay or the scene file cannot be read, and 1 both when `start` fails and
// when the playback differs. Another scene or rules version only adds a message.
int playReplayHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    const Result<ReplayFile> file = readReplayFile(options.replayPath);
    if (!file)
    {
        err << "deepshaft-headless: cannot play '" << printableText(options.replayPath)
            << "': " << printableText(file.error()) << "\n";
        return 2;
    }
    const ReplayHeader& h = file.value().replay.header;

    // A recording made with other rules or another scene still plays; where it parts from the recording is told.
    const Result<std::string> sceneBytes = SceneLoader::readSceneFile(gameSceneFile(options.scenePath));
    if (!sceneBytes)
    {
        err << "deepshaft-headless: " << printableText(sceneBytes.error()) << "\n";
        return 2;
    }
    if (sceneBytesHash(sceneBytes.value()) != h.sceneHash)
        err << "deepshaft-headless: the replay was recorded with another scene\n";
    if (h.rulesVersion != kReplayRulesVersion)
        err << "deepshaft-headless: the replay was recorded with rules version " << h.rulesVersion
            << ", this build has " << kReplayRulesVersion << "\n";

    ReplayPlayback playback(file.value(), options.scenePath,
                            {static_cast<float>(options.width), static_cast<float>(options.height)});
    std::string error;
    if (!playback.start(error))
    {
        err << "deepshaft-headless: " << printableText(error) << "\n";
        return 1;
    }
    int kilometres = 0;
    char line[128];
    while (playback.step())
    {
        const float depth = playback.player().deepestKm();
        // A loop, since one frame may pass several marks: going from 0.9 to 2.1 km prints lines
        // for 1 and 2, both with the same time.
        while (depth >= static_cast<float>(kilometres + 1))
        {
            ++kilometres;
            std::snprintf(line, sizeof line, "replay: passed %d km at %.1f s", kilometres,
                          playback.player().runSeconds());
            out << line << "\n";
        }
    }
    const ReplayVerdict verdict = playback.verdict();
    if (!verdict.matches)
    {
        // Counted from the first input for the message: with the first input at frame 120, frame
        // 130 gives 10. An earlier frame gives 0, since the unsigned subtraction would wrap.
        const std::uint32_t frame = verdict.firstDifference.value_or(0);
        err << "deepshaft-headless: the playback differs from the recording from frame " << frame << " on ("
            << (frame >= h.firstInputFrame ? frame - h.firstInputFrame : 0)
            << " after the first input): " << verdict.why << "\n";
    }
    std::snprintf(line, sizeof line, "replay: reached %.2f km in %.1f s, ended by %s",
                  static_cast<double>(verdict.depthKm), verdict.runSeconds, replayEndName(verdict.end));
    out << line << "\n";
    out.flush();
    return verdict.matches ? 0 : 1;
}
} // namespace deepshaft
