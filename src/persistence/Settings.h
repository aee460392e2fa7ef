// What the player chooses beyond the rules (vibration, guides seen, graphics, the ghost, ...), kept in
// `settings.json` in the data folder: a JSON object with an integer "version" and one member per
// setting. A setting is a typed key declared once (persistence/SettingKeys.h); reading one the file
// lacks, or holds in a form this build does not take, gives the key's default. Members this build does
// not know are kept as they are, so an older build never loses what a newer one wrote beside its own.
//
// The file is written only when a value changes, whole and atomically, through the data folder's writer
// (the same one as the save), so no frame waits on it. A file this build cannot read, or one written by
// a newer version, is kept aside as "settings.json.damaged-N" and the defaults are used.
#pragma once
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace deepshaft
{
// A key is its member's name in the file; "stats.runs" is the member "runs" of the object "stats", so a
// block of related settings sits together in the file.
struct BoolSetting
{
    const char* key;
    bool fallback;
};
struct IntSetting
{
    const char* key;
    std::int64_t fallback;
    std::int64_t min;
    std::int64_t max;
};
struct NumberSetting
{
    const char* key;
    double fallback;
    double min;
    double max;
};
// One word of a fixed list.
struct ChoiceSetting
{
    const char* key;
    const char* fallback;
    std::initializer_list<const char*> words;
};
// A set of words (the guides seen, say), kept in the order they were added; empty by default.
struct WordsSetting
{
    const char* key;
};
// A list of numbers, each within min..max, at most `most` of them; empty by default. A stored list with a
// number out of range or of another kind reads as empty; a longer one keeps its last `most`.
struct NumbersSetting
{
    const char* key;
    double min;
    double max;
    std::size_t most;
};

class Settings
{
  public:
    static constexpr std::int64_t kVersion = 1; // the newest file layout this build reads and writes
    static constexpr const char* kFileName = "settings.json";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024; // far above any settings file
    static constexpr int kMaxDepth = 32;                     // nesting of a file this build reads

    // Every setting at its default, kept nowhere until load.
    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Reads the folder's settings file after the writes handed over before (start-up, not a frame). A
    // missing file gives the defaults; one that cannot be opened or read is left alone and nothing is
    // written over it for the rest of the run; a damaged file or one of a newer version is kept aside.
    // Changes from then on are written to that folder; `folder` and `log` must outlive this object.
    void load(const DataFolder& folder, EngineLog& log);

    bool get(const BoolSetting& s) const;
    std::int64_t get(const IntSetting& s) const;
    double get(const NumberSetting& s) const;
    std::string get(const ChoiceSetting& s) const;
    std::vector<std::string> get(const WordsSetting& s) const;
    std::vector<double> get(const NumbersSetting& s) const;
    bool has(const WordsSetting& s, const std::string& word) const;

    // Each changes the value in effect at once and hands the whole file to the writer when the value
    // differs from the one in effect. A value outside the key's range or list is refused (false) and
    // changes nothing.
    void set(const BoolSetting& s, bool value);
    bool set(const IntSetting& s, std::int64_t value);
    bool set(const NumberSetting& s, double value);
    bool set(const ChoiceSetting& s, const std::string& value);
    // Adds the word when it is not in the set yet.
    void add(const WordsSetting& s, const std::string& word);
    // A list with a number out of range is refused; a longer one than `most` keeps its last `most`.
    bool set(const NumbersSetting& s, std::vector<double> values);

    // Changes made while a batch lives reach the file in one write when it ends (a run's statistics, say).
    class Batch
    {
      public:
        explicit Batch(Settings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Settings& settings_;
    };

    // Whether changes reach the file (a folder was loaded, and the file there was not left alone).
    bool kept() const { return folder_ != nullptr && !leftAlone_; }
    std::string path() const;

  private:
    struct Document;
    // Puts the value at the key and writes the file when it differs from the one there.
    void store(const char* key, Document value);
    void write();

    std::unique_ptr<Document> doc_;
    const DataFolder* folder_ = nullptr;
    EngineLog* log_ = nullptr;
    bool leftAlone_ = false;
    int batches_ = 0;        // batches alive
    bool writeHeld_ = false; // a change waits for the last batch to end
};
} // namespace deepshaft
