/*
 * Carries calls and results between the game and the page's storage script: loads, flushes and
 * status queries go out through the imported C functions, and the exported ones bring back the
 * load's result, write outcomes and merge requests. Both directions meet in one static record,
 * since the exported functions receive no object pointer. A write outcome that arrives before
 * follow() is dropped, while a load error is kept and told then.
 */
#include "platform/web/BrowserStorage.h"

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include <emscripten/emscripten.h>
#include <utility>

// BrowserStorage.js
extern "C" void deepshaft_storage_mount(const char* mountPoint);
extern "C" void deepshaft_storage_flush();
extern "C" int deepshaft_storage_writes_done();
extern "C" int deepshaft_storage_all_written();

namespace deepshaft
{
namespace
{
struct Followers
{
    std::function<void(const std::string&)> loaded;
    std::string loadError;
    // Borrowed, and null until follow() sets it together with the log, so testing the folder alone
    // covers both.
    const DataFolder* folder = nullptr;
    EngineLog* log = nullptr;
    BrowserStorage::Merger merge;
};

Followers& followers()
{
    static Followers f;
    return f;
}

// A write's outcome as the data folder tells failures: the reason on the player's notice, the line once.
void tellFolder(const std::string& error)
{
    Followers& f = followers();
    if (f.folder == nullptr)
        return;
    if (error.empty())
    {
        f.folder->forgetFailure(BrowserStorage::kMountPoint);
        return;
    }
    // The player reads the kind of failure ("QuotaExceededError"), the log has the browser's whole message.
    const std::size_t colon = error.find(':');
    const std::string kind = error.substr(0, colon);
    // "QuotaExceededError: disk full" shows just the part before the colon; "cannot open: disk
    // full" has a space there, so the whole message is shown, as it is without a colon.
    const bool named = colon != std::string::npos && kind.find(' ') == std::string::npos;
    const std::string reason = "the browser's storage does not take it (" + (named ? kind : error) + ")";
    if (f.folder->isNewFailure(BrowserStorage::kMountPoint, "Save not written to the browser's storage: " + error,
                               reason))
        f.log->error("Save not written to the browser's storage: " + error);
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void deepshaft_storage_loaded(const char* error)
{
    Followers& f = followers();
    f.loadError = error != nullptr ? error : "";
    // The callback may start the whole game: take it out first, so it runs once.
    auto done = std::exchange(f.loaded, nullptr);
    if (done)
        done(f.loadError);
}

extern "C" EMSCRIPTEN_KEEPALIVE void deepshaft_storage_written(const char* error)
{
    tellFolder(error != nullptr ? error : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE int deepshaft_storage_merge(const char* path, const std::uint8_t* bytes, int size)
{
    const Followers& f = followers();
    // Size 0 still reaches the merger, as an empty span. The span only views the caller's bytes,
    // so a merger must copy what it keeps.
    if (!f.merge || path == nullptr || bytes == nullptr || size < 0)
        return 0;
    return f.merge(path, std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

void BrowserStorage::load(std::function<void(const std::string& error)> done)
{
    // Stored before mounting, so the result finds its callback however soon it comes.
    followers().loaded = std::move(done);
    deepshaft_storage_mount(kMountPoint);
}

void BrowserStorage::follow(const DataFolder& folder, EngineLog& log, Merger merge)
{
    Followers& f = followers();
    f.folder = &folder;
    f.log = &log;
    f.merge = std::move(merge);
    if (!f.loadError.empty())
        tellFolder(f.loadError);
}

void BrowserStorage::flush()
{
    deepshaft_storage_flush();
}

int BrowserStorage::flushesDone()
{
    return deepshaft_storage_writes_done();
}

bool BrowserStorage::allWritten()
{
    return deepshaft_storage_all_written() != 0;
}
} // namespace deepshaft
