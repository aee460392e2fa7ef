/*
 * Mounts a folder backed by the browser's database, fills it at the start and writes it back on
 * request. load() stores its callback and starts the mount; the JavaScript side reports the
 * outcome through deepshaft_storage_loaded, which runs that callback. flush() does nothing until
 * the mount has succeeded, since the state it needs is created then.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <utility>

namespace deepshaft
{
namespace
{
std::function<void(const std::string&)>& loadDone()
{
    static std::function<void(const std::string&)> done;
    return done;
}

// clang-format off
EM_JS(void, deepshaftMountStorage, (const char* mountPoint), {
    const path = UTF8ToString(mountPoint);
    const finish = (error) => {
        const text = error ? String(error.message || error) : "";
        const size = lengthBytesUTF8(text) + 1;
        const bytes = _malloc(size);
        stringToUTF8(text, bytes, size);
        Module["_deepshaft_storage_loaded"](bytes);
        _free(bytes);
    };
    try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        finish(e);
        return;
    }
    // Writes back to the database; a call during a write asks for one more write after it.
    const storage = {running: false, again: false, done: 0};
    storage.flush = () => {
        if (storage.running) {
            // Calls during a write share this one flag: three of them lead to one more write, not
            // three.
            storage.again = true;
            return;
        }
        storage.running = true;
        FS.syncfs(false, (error) => {
            storage.running = false;
            if (error)
                console.warn("deepshaft: the save could not be written to the browser storage: " + (error.message || error));
            else
                storage.done++;
            if (storage.again) {
                // Cleared before the next write starts; left set, each finished write would start
                // another without end.
                storage.again = false;
                storage.flush();
            }
        });
    };
    Module["gameStorage"] = storage;
    FS.syncfs(true, finish);
});

EM_JS(void, deepshaftFlushStorage, (), {
    if (Module["gameStorage"])
        Module["gameStorage"].flush();
});

// Failed writes are not counted, and the result is 0 while no storage is mounted.
EM_JS(int, deepshaftFlushesDone, (), {
    const storage = Module["gameStorage"];
    return storage ? storage.done : 0;
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void deepshaft_storage_loaded(const char* error)
{
    // The callback may start the whole game: take it out first, so it runs once.
    auto done = std::exchange(loadDone(), nullptr);
    if (done)
        done(error != nullptr ? error : "");
}

void BrowserStorage::load(std::function<void(const std::string& error)> done)
{
    // Stored before mounting, because a failing mkdir or mount reports back before
    // deepshaftMountStorage returns.
    loadDone() = std::move(done);
    deepshaftMountStorage(kMountPoint);
}

void BrowserStorage::flush()
{
    deepshaftFlushStorage();
}

int BrowserStorage::flushesDone()
{
    return deepshaftFlushesDone();
}
} // namespace deepshaft
