// The built-in scene run in-process with a fresh data folder (optionally holding a saved record) and a
// script runner at the fixed frame time: the game as a scripted player sees it, with silent audio that
// records what was played.
#pragma once
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include "app/GameRuntime.h"
#include "app/ScriptRunner.h"
#include "persistence/SaveSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

namespace deepshaft::test
{
class BuiltInRun
{
  public:
    // A record of 0 means a first start, with no save file.
    explicit BuiltInRun(float recordScore = 0.0f)
    {
        if (recordScore != 0.0f)
        {
            EngineLog quiet;
            PlayerData record;
            record.recordScore = recordScore;
            SaveSystem::SavePlayer(record, DataFolder(data_.str()), quiet);
        }
        RuntimeOptions options;
        options.dataDir = data_.str();
        runtime_ = std::make_unique<GameRuntime>(options);
        EXPECT_TRUE(runtime_->start());
        runner_ = std::make_unique<ScriptRunner>(*runtime_, 1.0f / 60.0f, out_, err_);
    }
    // Runs script lines, one per line of `lines`; a refused line fails the test.
    void run(const std::string& lines)
    {
        std::istringstream script(lines);
        int number = 0;
        for (std::string line; std::getline(script, line);)
            ASSERT_TRUE(runner_->run(line, ++number)) << err_.str();
    }
    Scene& scene() { return runtime_->scene(); }
    NullAudio& audio() { return dynamic_cast<NullAudio&>(runtime_->audio()); }
    // How often a clip has been played.
    int played(const std::string& clip)
    {
        const auto& all = audio().played();
        return static_cast<int>(std::count(all.begin(), all.end(), clip));
    }

  private:
    TempDir data_;
    std::unique_ptr<GameRuntime> runtime_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<ScriptRunner> runner_;
};
} // namespace deepshaft::test
