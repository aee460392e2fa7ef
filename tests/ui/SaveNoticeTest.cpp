// The notice about saves, on the built-in scene: it gives the reason while the data folder could not be
// opened or saves keep failing, in the main menu, the pause panel and the game-over panel, and is gone
// from the first save that works.
#include "ui/SaveNotice.h"

#include "platform/ui/Text.h"

#include "support/SceneHarness.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace deepshaft::test
{
TEST(SaveNotice, NamesTheFolderOnlyWhenProgressCannotBeSaved)
{
    TempDir temp;
    const std::string usable = (temp.path() / "data").string();
    const std::string aFile = (temp.path() / "a-file").string();
    std::ofstream(aFile) << "not a folder";
    for (const auto& [folder, shown] : {std::pair{usable, false}, std::pair{aFile, true}})
    {
        SCOPED_TRACE(folder);
        SceneHarness h("", folder);
        ASSERT_TRUE(h.started()) << "the game starts either way";
        h.frame();

        const SceneObject notice = h.find("SaveNotice");
        ASSERT_TRUE(notice.alive());
        EXPECT_TRUE(h.find("MainMenu").activeInHierarchy());
        EXPECT_EQ(h.get<Text>("SaveNotice").enabled(), shown) << "drawn only while progress can't be saved";
        const auto& lines = h.log().lines();
        const auto errors = std::count_if(lines.begin(), lines.end(),
                                          [](const LogLine& line) {
                                              return line.text.rfind("Progress can't be saved: ", 0) == 0 &&
                                                     line.level == LogLevel::Error;
                                          });
        EXPECT_EQ(errors, shown ? 1 : 0);
        if (shown)
        {
            const std::string& text = h.get<Text>("SaveNotice").text;
            EXPECT_EQ(text.rfind("Progress can't be saved: ", 0), 0u) << text;
            EXPECT_NE(text.find(aFile), std::string::npos) << "the reason names the folder: " << text;
        }
    }
}
TEST(SaveNotice, ASaveThatFailsMidRunShowsOnThePanelsUntilASaveWorks)
{
    SceneHarness h;
    ASSERT_TRUE(h.started());
    h.frame();
    h.tap("PlayButton");
    h.frame(5);
    const auto drawn = [&](const char* name) { return h.get<Text>(name).enabled(); };
    EXPECT_FALSE(drawn("SaveNotice"));

    // A folder where the save file belongs: every save fails, and the pause says why.
    std::filesystem::remove(h.savePath());
    std::filesystem::create_directory(h.savePath());
    h.tap("PauseButton");
    h.frame();
    ASSERT_TRUE(h.find("PauseMenu").activeInHierarchy());
    EXPECT_TRUE(drawn("PauseSaveNotice"));
    EXPECT_EQ(h.get<Text>("PauseSaveNotice").text,
              "Progress can't be saved: " + h.savePath() + " is not a regular file, so it is left as it is");

    // It lasts while saves fail: the game-over panel shows it too.
    h.tap("ResumeButton");
    h.frame();
    // Into a blade: blades ride the platforms from the first level down, so the third platform is sent down into
    // it first and takes that level's layout.
    SceneObject platform = h.scene().find("Platform3");
    platform.transform().setWorldPosition(platform.transform().worldPosition() - glm::vec3(0.0f, 960.0f, 0.0f));
    h.frame();
    const glm::vec3 blade = h.scene().find("Spinner3_L1_1").transform().worldPosition();
    h.scene().find("Player").transform().setWorldPosition(blade - glm::vec3(0.0f, 1.0f, 0.0f));
    h.frame(150);
    ASSERT_TRUE(h.find("GameOverMenu").activeInHierarchy());
    EXPECT_TRUE(drawn("GameOverSaveNotice"));

    // The first save that works clears it everywhere.
    std::filesystem::remove(h.savePath());
    h.tap("PlayAgainButton");
    h.frame(3);
    h.tap("PauseButton");
    h.frame();
    ASSERT_TRUE(h.find("PauseMenu").activeInHierarchy());
    EXPECT_TRUE(std::filesystem::is_regular_file(h.savePath()));
    EXPECT_FALSE(drawn("PauseSaveNotice"));
    h.tap("PauseHomeButton");
    h.frame(2);
    ASSERT_TRUE(h.find("MainMenu").activeInHierarchy());
    EXPECT_FALSE(drawn("SaveNotice"));
}
} // namespace deepshaft::test
