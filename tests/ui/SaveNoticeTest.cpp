// The main menu's notice about saves, on the built-in scene: it names the data folder when that folder
// could not be opened, and is hidden when saves work.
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
    // Declared before the harness, so each harness is destroyed before this folder is removed.
    TempDir temp;
    const std::string usable = (temp.path() / "data").string();
    const std::string aFile = (temp.path() / "a-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before a
    // harness is given its path.
    std::ofstream(aFile) << "not a folder";
    // The first path does not exist yet but can be created; the second is a regular file, so it
    // cannot be opened as a folder.
    for (const auto& [folder, shown] : {std::pair{usable, false}, std::pair{aFile, true}})
    {
        SCOPED_TRACE(folder);
        SceneHarness h("", folder);
        ASSERT_TRUE(h.started()) << "the game starts either way";
        h.frame();

        const SceneObject notice = h.find("SaveNotice");
        ASSERT_TRUE(notice.alive());
        // Checked in both rounds, so a hidden notice can't be explained by a hidden menu.
        EXPECT_TRUE(h.find("MainMenu").activeInHierarchy());
        EXPECT_EQ(notice.activeInHierarchy(), shown);
        const auto& lines = h.log().lines();
        const auto errors = std::count_if(lines.begin(), lines.end(),
                                          [](const LogLine& line) {
                                              // Searching backwards from position 0 can match only
                                              // at the start, which makes this a prefix test.
                                              return line.text.rfind("Progress can't be saved: ", 0) == 0 &&
                                                     line.level == LogLevel::Error;
                                          });
        EXPECT_EQ(errors, shown ? 1 : 0);
        if (shown)
        {
            EXPECT_EQ(h.get<Text>("SaveNotice").text, "Progress can't be saved: " + aFile);
        }
    }
}
} // namespace deepshaft::test
