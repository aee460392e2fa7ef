// The layers of src/ point one way. Each platform folder may include only the folders of its row below;
// platform code never includes the game's folders; each game folder may include the platform and only the
// game folders of its row; only flow/ and app/ include the game flow's header; no include climbs with "../".
// The same tables are drawn in docs/ARCHITECTURE.md.
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace deepshaft::test
{
namespace
{
namespace fs = std::filesystem;

// Platform folder -> the other platform folders its files may include. A folder without a row is a system
// of its own and sits on core alone; reaching further is a change of the layers, made here and in the docs.
// runtime, the composition root, has no row: it may include every platform folder but the backends.
const std::map<std::string, std::set<std::string>>& allowedEdges()
{
    static const std::map<std::string, std::set<std::string>> edges = {
        {"core", {}},
        {"io", {"core"}},
        {"ads", {"core"}},
        {"audio", {"core"}},
        {"physics", {"core"}},
        {"render", {"core"}},
        {"scene", {"core"}},
        {"ui", {"core", "render"}},
        {"sdl", {"core", "io", "ads", "audio", "render", "ui", "runtime"}},
        {"web", {"core", "io", "ads", "audio", "render", "ui", "runtime", "sdl"}},
    };
    return edges;
}

// Game folder -> the other game folders its files may include; every game folder may include the platform.
// app/, the executables' composition root, has no row: it may include every folder. A new game folder gets
// a row here (and in the docs) before its first file builds.
const std::map<std::string, std::set<std::string>>& gameEdges()
{
    static const std::map<std::string, std::set<std::string>> edges = {
        {"run", {}},
        {"persistence", {"run"}},
        {"ui", {"run"}},
        {"player", {"run", "persistence"}},
        {"world", {"run", "player"}},
        {"feedback", {"run", "player"}},
        {"flow", {"run", "persistence", "ui", "player"}},
        {"replay", {"run", "persistence", "player"}},
    };
    return edges;
}

const char* const kGameFlowHeader = "flow/GameManager.h";

struct Include
{
    std::string file; // relative to the source root
    int line = 0;
    std::string path; // as written between the quotes
};

std::vector<Include> quotedIncludes(const fs::path& root)
{
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root))
    {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
        {
            const auto hash = text.find_first_not_of(" \t");
            if (hash == std::string::npos || text.compare(hash, 8, "#include") != 0)
                continue;
            const auto open = text.find('"', hash);
            const auto close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close == std::string::npos)
                continue; // a <system> include
            found.push_back(
                {fs::relative(entry.path(), root).generic_string(), line, text.substr(open + 1, close - open - 1)});
        }
    }
    return found;
}

// "platform/ui/Widget.h" -> "ui"; "" for a path outside platform/.
std::string platformFolder(const std::string& path)
{
    if (path.rfind("platform/", 0) != 0)
        return "";
    const auto slash = path.find('/', 9);
    return slash == std::string::npos ? "" : path.substr(9, slash - 9);
}

// "player/PlayerController.h" -> "player"; "" for a path without a folder.
std::string firstFolder(const std::string& path)
{
    const auto slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The reason a game file's include breaks the game's layers, or "" when it keeps them.
std::string gameViolation(const std::string& from, const std::string& path)
{
    // Folders without a row (app/, and the trees beside src/) are not game layers; a game folder in src/
    // without its row is caught by the directory scan of TheGameLayersHaveNoCycle.
    const std::string to = firstFolder(path);
    const auto row = gameEdges().find(from);
    if (to.empty() || to == "platform" || to == from || row == gameEdges().end())
        return "";
    if (path == kGameFlowHeader)
        return "is the game flow's header, which only flow/ and app/ include";
    if (row->second.count(to) == 0)
        return "crosses from " + from + "/ to " + to + "/, which is not an allowed edge of the game's layers";
    return "";
}

// Every include that breaks a rule, as "file:line: reason".
// The game's layers hold in src/ only; the benchmarks' folders share some names but are a tree of their own.
std::vector<std::string> includeViolations(const fs::path& sourceRoot, const fs::path& otherRoot = {},
                                           bool gameLayers = true)
{
    std::vector<std::string> problems;
    auto note = [&](const Include& inc, const std::string& why)
    { problems.push_back(inc.file + ":" + std::to_string(inc.line) + ": \"" + inc.path + "\" " + why); };
    for (const Include& inc : quotedIncludes(sourceRoot))
    {
        if (inc.path.find("../") != std::string::npos)
        {
            note(inc, "climbs with ../; include from the source root");
            continue;
        }
        const std::string from = platformFolder(inc.file);
        if (inc.file.rfind("platform/", 0) != 0)
        {
            const std::string folder = firstFolder(inc.file);
            if (gameLayers && !folder.empty())
                if (const std::string why = gameViolation(folder, inc.path); !why.empty())
                    note(inc, why);
            continue;
        }
        if (from.empty())
            continue;
        static const std::set<std::string> kCoreOnly = {"core"};
        static const std::set<std::string> kBackends = {"sdl", "web"};
        const auto row = allowedEdges().find(from);
        const std::set<std::string>& allowed = row != allowedEdges().end() ? row->second : kCoreOnly;
        const std::string to = platformFolder(inc.path);
        if (from == "runtime" && !to.empty() && kBackends.count(to) == 0)
            continue;
        const bool ownFolderOrLibrary = to == from || inc.path.find('/') == std::string::npos;
        if (ownFolderOrLibrary)
            continue;
        if (to.empty())
            note(inc, "is game code; platform code never includes the game");
        else if (allowed.count(to) == 0)
            note(inc, "crosses from platform/" + from + " to platform/" + to + ", which is not an allowed edge");
    }
    if (!otherRoot.empty())
        for (const Include& inc : quotedIncludes(otherRoot))
            if (inc.path.find("../") != std::string::npos)
                note(inc, "climbs with ../; include from the source root");
    return problems;
}

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeRules, TheSourceTreeKeepsItsLayers)
{
    const fs::path src = fs::path(DEEPSHAFT_TEST_DIR) / ".." / "src";
    ASSERT_GT(quotedIncludes(src).size(), 500u) << "the scan found the source tree";
    std::vector<std::string> problems = includeViolations(src, DEEPSHAFT_TEST_DIR);
    const fs::path bench = fs::path(DEEPSHAFT_TEST_DIR) / ".." / "bench";
    for (const std::string& p : includeViolations(bench, {}, false))
        problems.push_back("bench/" + p);
    std::string all;
    for (const std::string& p : problems)
        all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(IncludeRules, TheGameLayersHaveNoCycle)
{
    // Depth-first over the rows: a folder met again while still on the path closes a cycle.
    std::map<std::string, int> state; // 0 unseen, 1 on the path, 2 done
    std::function<bool(const std::string&)> acyclicFrom = [&](const std::string& folder)
    {
        if (state[folder] == 1)
            return false;
        if (state[folder] == 2)
            return true;
        state[folder] = 1;
        const auto row = gameEdges().find(folder);
        if (row != gameEdges().end())
            for (const std::string& below : row->second)
                if (!acyclicFrom(below))
                    return false;
        state[folder] = 2;
        return true;
    };
    for (const auto& [folder, below] : gameEdges())
    {
        EXPECT_TRUE(acyclicFrom(folder)) << "a cycle through " << folder;
        for (const std::string& other : below)
            EXPECT_EQ(gameEdges().count(other), 1u) << folder << " may include " << other << ", which has no row";
    }
    // Every game folder in src/ has its row.
    const fs::path src = fs::path(DEEPSHAFT_TEST_DIR) / ".." / "src";
    for (const auto& entry : fs::directory_iterator(src))
    {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "platform" && name != "app")
        {
            EXPECT_EQ(gameEdges().count(name), 1u) << "src/" << name << "/ has no row in the game's layers";
        }
    }
}

TEST(IncludeRules, EachKindOfBreakIsCaught)
{
    struct Case
    {
        const char* file;
        const char* include;
        const char* reason; // a part of the message; empty when the include is allowed
    };
    const Case cases[] = {
        {"platform/core/Scene.cpp", "platform/physics/PhysicsSystem.h", "not an allowed edge"},
        {"platform/render/Builder.cpp", "platform/ui/Widget.h", "not an allowed edge"},
        {"platform/ui/Widget.cpp", "flow/GameManager.h", "never includes the game"},
        {"platform/ui/Widget.cpp", "../core/Scene.h", "climbs"},
        {"flow/GameManager.cpp", "../player/PlayerController.h", "climbs"},
        {"platform/haptics/Rumble.cpp", "platform/physics/PhysicsSystem.h", "not an allowed edge"},
        {"platform/haptics/Rumble.cpp", "platform/core/Scene.h", ""},
        {"platform/ui/Widget.cpp", "platform/render/RenderFrame.h", ""},
        {"platform/runtime/Engine.cpp", "platform/physics/PhysicsSystem.h", ""},
        {"platform/runtime/PlatformSystems.cpp", "platform/haptics/HapticsSystem.h", ""},
        {"platform/runtime/Engine.cpp", "platform/sdl/SdlWindow.h", "not an allowed edge"},
        {"platform/runtime/Engine.cpp", "flow/GameManager.h", "never includes the game"},
        {"flow/GameManager.cpp", "platform/physics/PhysicsSystem.h", ""},
        {"player/PlayerMovement.cpp", "flow/GameManager.h", "only flow/ and app/"},
        {"feedback/PlayerFeedback.cpp", "flow/GameManager.h", "only flow/ and app/"},
        {"run/RunFlow.h", "player/PlayerController.h", "not an allowed edge of the game's layers"},
        {"player/PlayerController.h", "world/MissileTarget.h", "not an allowed edge of the game's layers"},
        {"flow/GameManager.cpp", "feedback/PlayerFeedback.h", "not an allowed edge of the game's layers"},
        {"world/MissileTarget.cpp", "player/PlayerController.h", ""},
        {"player/PlayerController.cpp", "run/RunFlow.h", ""},
        {"flow/GameManager.cpp", "flow/GameManager.h", ""},
        {"flow/GameManager.cpp", "player/PlayerController.h", ""},
        {"app/GameRuntime.cpp", "flow/GameManager.h", ""},
        {"app/GameRuntime.cpp", "feedback/PlayerFeedback.h", ""},
        {"platform/core/Scene.cpp", "platform/core/Scene.h", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.include);
        TempDir root;
        write(root.path() / c.file, std::string("#pragma once\n  #include \"") + c.include + "\" // why\n");
        const std::vector<std::string> problems = includeViolations(root.path());
        if (std::string(c.reason).empty())
        {
            EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        }
        else
        {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
            EXPECT_EQ(problems[0].rfind(std::string(c.file) + ":2:", 0), 0u) << problems[0];
        }
    }
}
} // namespace
} // namespace deepshaft::test
