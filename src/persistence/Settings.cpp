/*
 * Holds the settings as one JSON document in memory, answers typed reads from it, and hands the
 * whole document to the folder's writer when a value changes. Until load has run the document is
 * empty, so reads give defaults and changes stay in memory; load fills it and decides whether
 * changes may reach the file. Getters check kind and range as they read, and setters compare with
 * the getter's answer before store changes the document and write queues it. A living Batch holds
 * that write back until the last one ends.
 */
#include "persistence/Settings.h"

#include "persistence/DamagedSaves.h"
#include "persistence/WriteReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace deepshaft
{
// Defined here, so Settings.h can hold the document through a pointer without including the JSON
// library.
struct Settings::Document
{
    nlohmann::json json;
};

namespace
{
using nlohmann::json;

// The names along a key: "stats.runs" is {"stats", "runs"}.
std::vector<std::string> keyPath(const char* key)
{
    // Starting with one empty name means a key without dots gives exactly one name, and each dot
    // opens the next: "stats.deaths.blade" gives three.
    std::vector<std::string> names(1);
    for (const char* c = key; *c != '\0'; ++c)
    {
        if (*c == '.')
            names.emplace_back();
        else
            names.back() += *c;
    }
    return names;
}

// The value at the key, or null when the file has none there.
const json* find(const json& doc, const char* key)
{
    const json* at = &doc;
    for (const std::string& name : keyPath(key))
    {
        // A parent that is not an object counts as absent: with "stats": 5 in the file,
        // "stats.runs" reads as its default.
        if (!at->is_object())
            return nullptr;
        const auto it = at->find(name);
        if (it == at->end())
            return nullptr;
        // This points into the document itself, so the result must not be used after the document
        // changes.
        at = &*it;
    }
    return at;
}

// How deep the text nests, counting brackets outside strings; the JSON library's own reading and writing
// go as deep as the text does, so a hostile file is refused before it is parsed.
int nestingDepth(const std::string& text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string. In {"a":["[["]} the brackets inside the string do not count and the depth is
            // 2.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

// Why the text is not a settings file this build reads, or empty when it is one.
std::string refusal(const std::string& text, json& doc)
{
    if (nestingDepth(text) > Settings::kMaxDepth)
        return "it nests deeper than " + std::to_string(Settings::kMaxDepth) + " levels";
    // With exceptions off, a parse error comes back as a discarded value, which the next check
    // catches.
    doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded())
        return "it is not JSON";
    if (!doc.is_object())
        return "it is not a JSON object";
    const auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer())
        return "it has no integer \"version\"";
    // An unsigned version is compared as unsigned, because one above the signed 64-bit range would
    // turn negative when converted and pass for an old one. Past this check the signed read below
    // cannot overflow.
    if (version->is_number_unsigned() ? version->get<std::uint64_t>() > static_cast<std::uint64_t>(Settings::kVersion)
                                      : version->get<std::int64_t>() > Settings::kVersion)
        return "it was written by a newer version of the game (version " + version->dump() + ")";
    if (version->get<std::int64_t>() < 1)
        return "its \"version\" " + version->dump() + " is not one the game writes";
    return {};
}
} // namespace

Settings::Settings() : doc_(std::make_unique<Document>()) {}
// Must stay in this file: destroying doc_ needs the complete Document, which the header only
// declares.
Settings::~Settings() = default;

std::string Settings::path() const
{
    return folder_ == nullptr ? std::string() : folder_->path() + "/" + kFileName;
}

void Settings::load(const DataFolder& folder, EngineLog& log)
{
    folder_ = &folder;
    log_ = &log;
    // A second load starts afresh: the earlier folder's verdict and values are dropped before any
    // of the early returns below.
    leftAlone_ = false;
    doc_->json = json::object();
    // Writes still queued must land first, or the read below could return content older than the
    // last change.
    folder.finishWrites();

    // 1. Nothing there: the defaults, and no file until a value changes. Something that is no file
    //    (a folder, a pipe) is never opened or replaced.
    const std::string file = path();
    switch (folder.fileKind(file))
    {
    // kept() stays true here, so the first changed value creates the file.
    case FileKind::Missing:
        return;
    case FileKind::Other:
        log.error("Settings not read: " + file + " is not a regular file, so it is left as it is");
        leftAlone_ = true;
        return;
    case FileKind::Regular:
    case FileKind::Unknown: // reading it says why it cannot be reached
        break;
    }

    // 2. A file that cannot be read may still be good: it stays, and this run keeps its settings to itself.
    Result<std::vector<std::uint8_t>> bytes = folder.readWhole(file, kMaxFileBytes);
    // The one read error that does not leave the file alone is excess length, recognised by the
    // wording of DataFolder's message; the two texts must stay in step.
    if (!bytes && bytes.error().find(" is longer than ") == std::string::npos)
    {
        log.error("Settings not read, so not saved over: " + bytes.error());
        leftAlone_ = true;
        return;
    }

    // 3. A file read whole that this build cannot take is kept aside, and the defaults are used.
    json doc;
    // Parsed into a local, since refusal can fill it and still refuse; doc_ then keeps the empty
    // object set above.
    const std::string why =
        bytes ? refusal(std::string(bytes.value().begin(), bytes.value().end()), doc) : std::string("it is too long");
    if (why.empty())
    {
        doc_->json = std::move(doc);
        return;
    }
    log.error("Settings file " + file + " not used: " + why + "; the defaults are used");
    WriteReport report;
    // If the file could not be kept aside, it is still the only copy, so later changes must not
    // overwrite it.
    if (!keepDamagedFile(folder, file, "settings file", report))
        leftAlone_ = true;
    report.tell(folder, file, log);
}

bool Settings::get(const BoolSetting& s) const
{
    const json* v = find(doc_->json, s.key);
    return v != nullptr && v->is_boolean() ? v->get<bool>() : s.fallback;
}

std::int64_t Settings::get(const IntSetting& s) const
{
    const json* v = find(doc_->json, s.key);
    if (v == nullptr || !v->is_number_integer())
        return s.fallback;
    // Checked as unsigned before narrowing, so a huge number cannot wrap into range. For
    // "stats.runs", 3000000000 exceeds the maximum of 1000000000 and gives 0. The test for a
    // negative maximum comes first because casting one would make it enormous.
    if (v->is_number_unsigned())
    {
        const auto u = v->get<std::uint64_t>();
        return s.max >= 0 && u <= static_cast<std::uint64_t>(s.max) && static_cast<std::int64_t>(u) >= s.min
                   ? static_cast<std::int64_t>(u)
                   : s.fallback;
    }
    const auto i = v->get<std::int64_t>();
    return i >= s.min && i <= s.max ? i : s.fallback;
}

double Settings::get(const NumberSetting& s) const
{
    const json* v = find(doc_->json, s.key);
    // Whole numbers are taken too: 5 in the file reads as 5.0.
    if (v == nullptr || !v->is_number())
        return s.fallback;
    const double d = v->get<double>();
    return std::isfinite(d) && d >= s.min && d <= s.max ? d : s.fallback;
}

std::string Settings::get(const ChoiceSetting& s) const
{
    const json* v = find(doc_->json, s.key);
    // The match is exact, case included. An unlisted word reads as the default but stays in the
    // file until a different choice is set.
    if (v != nullptr && v->is_string())
        for (const char* word : s.words)
            if (v->get_ref<const std::string&>() == word)
                return word;
    return s.fallback;
}

std::vector<std::string> Settings::get(const WordsSetting& s) const
{
    std::vector<std::string> words;
    const json* v = find(doc_->json, s.key);
    if (v == nullptr || !v->is_array())
        return words;
    // Members that are not strings and repeats are skipped: ["a", 3, "a", "b"] reads as a, b.
    for (const json& word : *v)
        if (word.is_string() && std::find(words.begin(), words.end(), word.get<std::string>()) == words.end())
            words.push_back(word.get<std::string>());
    return words;
}

bool Settings::has(const WordsSetting& s, const std::string& word) const
{
    const std::vector<std::string> words = get(s);
    return std::find(words.begin(), words.end(), word) != words.end();
}

void Settings::set(const BoolSetting& s, bool value)
{
    // Compared with the value in effect, not the stored one: setting a default that the file lacks
    // stores and writes nothing.
    if (get(s) != value)
        store(s.key, Document{value});
}

bool Settings::set(const IntSetting& s, std::int64_t value)
{
    if (value < s.min || value > s.max)
        return false;
    if (get(s) != value)
        store(s.key, Document{value});
    return true;
}

bool Settings::set(const NumberSetting& s, double value)
{
    // The finite test is needed by itself, as NaN fails both range comparisons and would be let
    // through.
    if (!std::isfinite(value) || value < s.min || value > s.max)
        return false;
    if (get(s) != value)
        store(s.key, Document{value});
    return true;
}

bool Settings::set(const ChoiceSetting& s, const std::string& value)
{
    if (std::none_of(s.words.begin(), s.words.end(), [&](const char* word) { return value == word; }))
        return false;
    if (get(s) != value)
        store(s.key, Document{value});
    return true;
}

void Settings::add(const WordsSetting& s, const std::string& word)
{
    if (has(s, word))
        return;
    // Rebuilt from the filtered list, so adding a word also drops repeats and non-strings from the
    // stored array.
    json words = json::array();
    for (const std::string& w : get(s))
        words.push_back(w);
    words.push_back(word);
    store(s.key, Document{std::move(words)});
}

std::vector<double> Settings::get(const NumbersSetting& s) const
{
    std::vector<double> numbers;
    const json* v = find(doc_->json, s.key);
    if (v == nullptr || !v->is_array())
        return numbers;
    for (const json& n : *v)
    {
        // One bad number empties the whole list: skipping it would shift those after it, and
        // kDeepestPerLevel is read by index.
        if (!n.is_number())
            return {};
        const double d = n.get<double>();
        if (!std::isfinite(d) || d < s.min || d > s.max)
            return {};
        numbers.push_back(d);
    }
    if (numbers.size() > s.most)
        numbers.erase(numbers.begin(), numbers.end() - static_cast<std::ptrdiff_t>(s.most));
    return numbers;
}

bool Settings::set(const NumbersSetting& s, std::vector<double> values)
{
    if (std::any_of(values.begin(), values.end(),
                    [&](double d) { return !std::isfinite(d) || d < s.min || d > s.max; }))
        return false;
    // Trimmed before the comparison, so it matches what get returns: of 21 run depths with `most`
    // at 20, the oldest goes.
    if (values.size() > s.most)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(s.most));
    if (get(s) != values)
    {
        json numbers = json::array();
        for (const double d : values)
            numbers.push_back(d);
        store(s.key, Document{std::move(numbers)});
    }
    return true;
}

Settings::Batch::Batch(Settings& settings) : settings_(settings)
{
    ++settings_.batches_;
}

Settings::Batch::~Batch()
{
    // Batches may nest, and only the end of the outermost writes, and only if something changed
    // meanwhile. The Settings must outlive its batches.
    if (--settings_.batches_ == 0 && settings_.writeHeld_)
    {
        settings_.writeHeld_ = false;
        settings_.write();
    }
}

void Settings::store(const char* key, Document value)
{
    // The path to the key is made of objects; a member of another kind in the way is replaced.
    json* at = &doc_->json;
    for (const std::string& name : keyPath(key))
    {
        // Also covers the null that [] creates for a missing name, so absent parents become
        // objects on the way down.
        if (!at->is_object())
            *at = json::object();
        at = &(*at)[name];
    }
    *at = std::move(value.json);
    write();
}

void Settings::write()
{
    if (batches_ > 0)
    {
        writeHeld_ = true;
        return;
    }
    // The change stays in the document, so the next write that does go through carries it as well.
    if (!kept() || !folder_->usable())
        return;
    // The version is stamped on a copy, which also gives one to a document that started empty.
    json file = doc_->json;
    file["version"] = kVersion;
    // A word the game was handed with bytes that are not UTF-8 is written with replacement characters.
    const std::string text = file.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const std::string target = path();
    const DataFolder& folder = *folder_;
    EngineLog& log = *log_;
    // The bytes are fixed here, so later changes need their own write. The callback holds folder
    // and log by reference and may run after this returns, so both must still exist then; the
    // target is copied.
    folder.queueWrite(target, std::vector<std::uint8_t>(text.begin(), text.end()),
                      [&folder, &log, target](const Result<void>& written)
                      {
                          WriteReport report;
                          if (!written)
                              report.fail("Settings not saved", written.error());
                          report.tell(folder, target, log);
                      });
}
} // namespace deepshaft
