// The page around the game: the browser's frame loop, what the page is told when the first picture is
// up (the loading screen goes), full screen asked for on the first tap, the main menu showing (the page
// offers to install the game beside it), the screen kept on, the start-up's stages, and the questions the page
// may ask the running game (Module.gameQuery(what) in JavaScript).
#pragma once
#include "platform/core/NumberText.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace deepshaft
{
class BrowserPage
{
  public:
    // Runs `frame` once per display refresh from now on, with the real seconds since the previous one
    // (0 for the first). Returns at once: the browser calls back, so whatever `frame` uses must outlive
    // this call.
    static void runFrames(std::function<void(double seconds)> frame);

    // Stops the frames for good and lets the page say the game has closed (its "Quit"), with a way to
    // start it again.
    static void endGame();

    // Marks the first picture of the game: the page hides its loading screen and keeps the time since
    // the navigation started (Module.firstFrameMs).
    static void firstFrameShown();

    // Notes a stage of the start-up in Module.startMarks: milliseconds since the navigation began.
    static void markStart(const char* stage);

    // Tells the page whether the game's main menu shows: the page's Install button shows only beside it.
    static void setMainMenuShown(bool shown);

    // Keeps the screen from dimming (the browser's screen wake lock) while `wanted`; the page lets go by
    // itself while it is hidden and takes the lock again when it shows, if still wanted.
    static void keepScreenOn(bool wanted);

    // On the first tap, asks for full screen; browsers that refuse (a desktop, an iPhone) simply keep the
    // page as it is.
    static void requestFullscreenOnFirstTap();

    // Buzzes the phone for `milliseconds` where the browser can (navigator.vibrate); nothing elsewhere.
    static void vibrate(int milliseconds);

    // The number separators of the browser's language, as the desktop takes them from the system's locale;
    // the invariant culture when the browser tells none.
    static Culture culture();

    // Answers Module.gameQuery(what): the text `answer` returns for the question.
    static void setQueryHandler(std::function<std::string(const std::string& what)> answer);

    // Module.watchReplay(bytes) in JavaScript (a Uint8Array of a replay file: a link's, a download's, a dropped
    // file's) plays the run in the game view; it returns "" when the watch starts, else why the bytes are refused.
    static void setReplayHandler(std::function<std::string(const std::vector<std::uint8_t>& bytes)> watch);
};
} // namespace deepshaft
